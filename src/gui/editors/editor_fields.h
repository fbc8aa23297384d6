#pragma once
// Fields the editors' dialogs build alike: a number field with its object name, and a
// check box that enables a group of fields while it is ticked.

#include <QCheckBox>
#include <initializer_list>

namespace veld {

class CNumberEdit;

CNumberEdit* MakeNumberField(QWidget* pParent, const char* pszName);

// A new check box with its text and object name; the fields follow its state from now on
// and match it at once.
QCheckBox* MakeSwitchCheck(QWidget* pParent, const QString& strText, const char* pszName,
                           std::initializer_list<QWidget*> fields);

}  // namespace veld

#pragma once
// A check box that enables a group of fields while it is ticked, as many dialogs of the
// editors have: the fields follow the box from now on and match it at once.

#include <QCheckBox>
#include <initializer_list>

namespace veld {

// A new check box with its text and object name whose state the fields follow.
QCheckBox* MakeSwitchCheck(QWidget* pParent, const QString& strText, const char* pszName,
                           std::initializer_list<QWidget*> fields);

}  // namespace veld

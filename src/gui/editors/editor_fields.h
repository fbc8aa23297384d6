#pragma once
// Fields the editors' dialogs build alike: a number field with its object name, a
// check box that enables a group of fields while it is ticked, and labelled rows.

#include <QCheckBox>
#include <initializer_list>

class QGridLayout;

namespace veld {

class CNumberEdit;

// A grid of labelled rows at the top of a page.
QGridLayout* MakePageGrid(QWidget* pPage);
// A row of the grid: the label (none when empty) and the field. The label's mnemonic
// focuses pBuddy, the field itself when null (a field beside its arrows sits in a box).
void AddRow(QGridLayout* pGrid, const QString& strLabel, QWidget* pField, QWidget* pBuddy = nullptr);

CNumberEdit* MakeNumberField(QWidget* pParent, const char* pszName);

// A new check box with its text and object name; the fields follow its state from now on
// and match it at once.
QCheckBox* MakeSwitchCheck(QWidget* pParent, const QString& strText, const char* pszName,
                           std::initializer_list<QWidget*> fields);

}  // namespace veld

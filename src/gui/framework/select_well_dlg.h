#pragma once
// "Select Name of Well": picks one of a list of names, usually the well a data-set
// operation should use. The names are listed in the order given, the first one
// selected; a double click acts as OK.
//
// After OK the dialog hands back the chosen line's text and its position in the list:
// two wells may share a name, and only the position tells them apart.

#include <string>
#include <vector>

#include "gui/framework/my_dialog.h"

class QListWidget;

namespace veld {

class CSelectWellDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit CSelectWellDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);

  void AddName(const std::string& strName) { m_names.push_back(strName); }
  bool OnInitDialog() override;
  void OnOK() override;

  std::string m_strTitle;      // window title in place of "Select Name of Well"; empty keeps it
  std::string m_strSelection;  // before: the name to preselect (none: the first); after OK: the chosen name
  int m_nSelection = -1;       // after OK: its 0-based position among the names, -1 for none

  QListWidget* List() const { return m_pList; }

private:
  std::vector<std::string> m_names;
  QListWidget* m_pList;
};

}  // namespace veld

#pragma once
// File>New: the chooser of the kind of new data set, and the question whether a pumping
// test is a multiwell or a single-well test.

#include <string>
#include <vector>

#include "gui/framework/my_dialog.h"
#include "platform/ui_services.h"

class QLabel;
class QListWidget;
class QRadioButton;

namespace veld {

class CNewDataSetDlg : public CMyDialog {
  Q_OBJECT
public:
  // The entries in list order; the first is chosen when the dialog opens.
  CNewDataSetDlg(const FrameworkEnv& env, const std::vector<NewDataSetEntry>& entries,
                 QWidget* pParent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;
  // The chosen entry's text after OK.
  const std::string& GetChoice() const { return m_strChoice; }
  QListWidget* List() const { return m_pList; }
  QLabel* Description() const { return m_pDescription; }

private:
  void OnSelChange();

  std::vector<NewDataSetEntry> m_entries;
  std::string m_strChoice = "Default";
  QListWidget* m_pList;
  QLabel* m_pDescription;
};

class CPumpingTestTypeDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit CPumpingTestTypeDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void OnOK() override;
  // 1 when the single-well test was chosen at OK.
  int m_bSingleWell = 0;
  QRadioButton* m_pMultiwell;
  QRadioButton* m_pSingleWell;
};

}  // namespace veld

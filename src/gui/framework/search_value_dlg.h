#pragma once
// "Search for Value": the value a grid page looks for in one column. The label under
// the field names the column searched ("Searching:  " and its heading). The well-data
// export asks its time with the same dialog.

#include <string>

#include "gui/framework/my_dialog.h"

class QLabel;
class QLineEdit;

namespace veld {

class CSearchValueDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit CSearchValueDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  bool OnInitDialog() override;

  std::string m_strValue;        // the text typed; empty at first
  std::string m_strColumnLabel;  // heading of the searched column; empty: no label

  QLineEdit* ValueField() const { return m_pValue; }
  QLabel* ColumnLabel() const { return m_pSearching; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QLineEdit* m_pValue;
  QLabel* m_pSearching;
};

}  // namespace veld

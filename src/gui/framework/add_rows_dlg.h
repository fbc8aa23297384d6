#pragma once
// "Add Rows": how many empty rows a grid page appends (1 to 32766).

#include "gui/framework/my_dialog.h"

class QLineEdit;

namespace veld {

class CAddRowsDlg : public CMyDialog {
  Q_OBJECT
public:
  static constexpr int kMinRows = 1;
  static constexpr int kMaxRows = 32766;

  explicit CAddRowsDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetRowCount(int n) { m_nRowCount = n; }
  int GetRowCount() const { return m_nRowCount; }
  QLineEdit* CountField() const { return m_pCount; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  int m_nRowCount = 1;
  QLineEdit* m_pCount;
};

}  // namespace veld

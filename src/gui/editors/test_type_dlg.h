#pragma once
// Edit > Test Type: a pumping test, a slug test or a constant-head test.

#include <array>

#include "gui/framework/my_dialog.h"

class QRadioButton;

namespace veld {

class CTestTypeDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit CTestTypeDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);

  bool OnInitDialog() override;
  // 1 pumping, 2 slug, 3 constant head; 0 none. Set before the run, read after OK.
  int m_nTestType = 0;
  QRadioButton* Button(int nTestType) const { return m_buttons[static_cast<size_t>(nTestType - 1)]; }

private:
  std::array<QRadioButton*, 3> m_buttons{};
};

}  // namespace veld

/*
 * Lets the user pick one of three test types with radio buttons and keeps the choice in
 * m_nTestType, where button i stands for type i + 1. The caller's value is shown when the dialog
 * opens, and each click replaces it.
 */
#include "gui/editors/test_type_dlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/framework/dialog_buttons.h"

namespace veld {

CTestTypeDlg::CTestTypeDlg(const FrameworkEnv& env, QWidget* pParent) : CMyDialog(env, pParent) {
  setWindowTitle(QStringLiteral("Aquifer Test Type"));
  SetHelpKey("Test Type");
  auto* pLayout = new QVBoxLayout(this);
  auto* pGroup = new QGroupBox(QStringLiteral("Test Types"), this);
  auto* pGroupLayout = new QVBoxLayout(pGroup);
  static const char* const kLabels[3] = {"&Pumping Test", "&Slug Test", "C&onstant-Head Test"};
  for (int i = 0; i < 3; ++i) {
    auto* pButton = new QRadioButton(QString::fromLatin1(kLabels[i]), pGroup);
    pGroupLayout->addWidget(pButton);
    m_buttons[static_cast<size_t>(i)] = pButton;
    // A click takes effect at once; there is no exchange on OK.
    connect(pButton, &QRadioButton::clicked, this, [this, i] { m_nTestType = i + 1; });
  }
  pLayout->addWidget(pGroup);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

bool CTestTypeDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  if (QWidget* pParent = parentWidget()) move(pParent->geometry().center() - rect().center());
  // A value outside 1 to 3 becomes 0 and leaves all buttons unchecked, which also keeps Button
  // from indexing outside its array.
  if (m_nTestType < 1 || m_nTestType > 3) m_nTestType = 0;
  if (m_nTestType != 0) Button(m_nTestType)->setChecked(true);
  return true;
}

}  // namespace veld

/*
 * Builds the Margins and Print pages of the page-setup sheet and carries their values between the
 * caller and the controls. The sheet holds both pages as members. The four margins share one
 * order, top, bottom, left, right, in the labels, the edits, the value array and the sheet's
 * setter and getter. The print options are check-list items known only by their position, so the
 * item names and the sheet's option methods must keep the same order.
 */
#include "gui/views/page_setup_sheet.h"

#include <QFormLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"

namespace veld {

namespace {

constexpr const char* kMarginLabels[] = {"&Top:", "&Bottom:", "&Left:", "&Right:"};
// The position here is the item index that SetOptions and GetOptions use, 0 for the header up to 3
// for forced rotation.
constexpr const char* kOptionNames[] = {"Show header on reports", "Show footer on reports",
                                        "Rotate font for y-axis label on plots",
                                        "Force rotation of y-axis label on plots"};

}  // namespace

CPageSetupMarginsPage::CPageSetupMarginsPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent) {
  SetCaption(QStringLiteral("Margins"));
  SetHelpKey("Margins Tab (File>Page Setup)");
  auto* pLayout = new QFormLayout(this);
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    m_edits[i] = new CNumberEdit(this);
    // The edits are named "1000" to "1003" in margin order.
    m_edits[i]->setObjectName(QString::number(1000 + static_cast<int>(i)));
    pLayout->addRow(QString::fromLatin1(kMarginLabels[i]) + QStringLiteral(" (inches)"), m_edits[i]);
    connect(m_edits[i], &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
  }
}

void CPageSetupMarginsPage::DoDataExchange(CDataExchange& dx) {
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    DDX_DoubleRange(dx, m_edits[i], m_margins[i], 0.0, kMaxPageMargin);
    // The first field that fails ends the exchange, so the margins after it are not processed in
    // that pass.
    if (dx.Failed()) return;
  }
}

CPageSetupOptionsPage::CPageSetupOptionsPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyCheckListPage(env, pParent) {
  SetCaption(QStringLiteral("Print"));
  SetHelpKey("Print Tab (File>Page Setup)");
  for (const char* pName : kOptionNames) AddItem(QString::fromLatin1(pName), 0, 1);
}

CPageSetupSheet::CPageSetupSheet(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, pParent), m_margins(env), m_options(env) {
  SetNoApply();
  AddPage(&m_margins);
  AddPage(&m_options);
}

void CPageSetupSheet::SetMargins(double dTop, double dBottom, double dLeft, double dRight) {
  // Fills only the page's array; the edits are reached through DoDataExchange.
  m_margins.m_margins = {dTop, dBottom, dLeft, dRight};
}

void CPageSetupSheet::GetMargins(double& dTop, double& dBottom, double& dLeft, double& dRight) const {
  dTop = m_margins.m_margins[0];
  dBottom = m_margins.m_margins[1];
  dLeft = m_margins.m_margins[2];
  dRight = m_margins.m_margins[3];
}

void CPageSetupSheet::SetOptions(int bHeader, int bFooter, int bRotate, int bForceRotation) {
  int i = 0;
  // Any nonzero argument becomes 1, so a flag of -1 is stored as checked.
  for (int b : {bHeader, bFooter, bRotate, bForceRotation}) m_options.SetCheck(i++, b ? 1 : 0);
}

void CPageSetupSheet::GetOptions(int& bHeader, int& bFooter, int& bRotate, int& bForceRotation) const {
  bHeader = m_options.GetCheck(0);
  bFooter = m_options.GetCheck(1);
  bRotate = m_options.GetCheck(2);
  bForceRotation = m_options.GetCheck(3);
}

}  // namespace veld

/*
 * Lays out the tip pages and the forward-solution page, and moves the latter's values between its
 * fields and members. A tip page is a row of icon and text column; the start and finish pages
 * extend that column from their constructors, once the base constructor has built it. They reach
 * it by its position in the layout, so the icon must stay item 0 and the column item 1. On the
 * forward-solution page DoDataExchange ties the four fields to the public members, and CheckTimes
 * compares those members when the user leaves the page or finishes.
 */
#include "gui/wizards/wizard_pages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/editors/editor_fields.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"

namespace veld {

namespace {
constexpr int kBannerIconSize = 48;
// Being above zero, this lower limit keeps zero and negative entries out of all four fields.
constexpr double kMinValue = 1e-10;
constexpr double kMaxValue = 1e10;
constexpr double kMaxStorativity = 0.5;
const char* const kMsgMinMax = "Enter min time < max time!";
}  // namespace

// ---- tip pages

CWizardTipPage::CWizardTipPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_pTip(new QLabel(this)) {
  SetHelpKey("File>New");
  // Qt paints a child widget's background from its palette only with this on; without it the white
  // set below would not show.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  auto* pLayout = new QHBoxLayout(this);
  auto* pIcon = new QLabel(this);
  pIcon->setPixmap(QIcon(QStringLiteral(":/icons/veldoran.svg")).pixmap(kBannerIconSize, kBannerIconSize));
  pIcon->setAlignment(Qt::AlignTop);
  pLayout->addWidget(pIcon);
  auto* pTexts = new QVBoxLayout;
  pLayout->addLayout(pTexts, 1);
  m_pTip->setObjectName(QStringLiteral("tip"));
  m_pTip->setWordWrap(true);
  m_pTip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The stretch gives the tip the spare height, so a label appended after it sits at the bottom of
  // the page.
  pTexts->addWidget(m_pTip, 1);
}

void CWizardTipPage::SetTip(const QString& strTip) {
  if (!strTip.isEmpty()) m_pTip->setText(strTip);
}

// Texts appear in the order of the calls: with the tip alone the count is 1 and the first goes to
// index 0, the next to index 1. This holds only while the tip is the last item, so call it before
// appending anything below the tip.
QLabel* CWizardTipPage::AddText(const QString& strText, const char* pszName) {
  auto* p = new QLabel(strText, this);
  p->setObjectName(QString::fromLatin1(pszName));
  p->setWordWrap(true);
  // The tip stays last in the column.
  auto* pTexts = static_cast<QVBoxLayout*>(layout()->itemAt(1)->layout());
  pTexts->insertWidget(pTexts->count() - 1, p);
  return p;
}

CWizardStartPage::CWizardStartPage(const FrameworkEnv& env, QWidget* pParent) : CWizardTipPage(env, pParent) {
  m_pTitle = AddText(QString(), "title");
  QFont font = m_pTitle->font();
  font.setBold(true);
  // Scales the inherited size, so a 10 point font gives a 14 point title.
  font.setPointSizeF(font.pointSizeF() * 1.4);
  m_pTitle->setFont(font);
  auto* pClick = new QLabel(tr("Click Next to begin the wizard..."), this);
  // Appended directly, not through AddText, to land below the tip.
  layout()->itemAt(1)->layout()->addWidget(pClick);
  m_bFirstPage = true;
}

void CWizardStartPage::SetTitle(const QString& strTitle) {
  m_pTitle->setText(strTitle);
}

CWizardFinishPage::CWizardFinishPage(const FrameworkEnv& env, QWidget* pParent)
    : CWizardTipPage(env, pParent) {
  QLabel* pTitle = AddText(tr("Good job!  The wizard is complete."), "title");
  QFont font = pTitle->font();
  font.setBold(true);
  pTitle->setFont(font);
  auto* pClick = new QLabel(tr("Click Finish to continue..."), this);
  layout()->itemAt(1)->layout()->addWidget(pClick);
  m_bLastPage = true;
}

// ---- forward solution

CForwardSolutionPage::CForwardSolutionPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pMin(MakeNumberField(this, "min")),
      m_pMax(MakeNumberField(this, "max")),
      m_pT(MakeNumberField(this, "T")),
      m_pS(MakeNumberField(this, "S")),
      m_pMinUnits(new QLabel(this)),
      m_pMaxUnits(new QLabel(this)),
      m_pTUnits(new QLabel(this)) {
  SetCaption(tr("Forward Solution"));
  SetHelpKey("Forward Solution Wizard");
  m_pMinUnits->setObjectName(QStringLiteral("minUnits"));
  m_pMaxUnits->setObjectName(QStringLiteral("maxUnits"));
  m_pTUnits->setObjectName(QStringLiteral("TUnits"));
  auto* pOuter = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  pOuter->addLayout(pGrid);
  pOuter->addStretch(1);
  // S is dimensionless, so its units pointer is null and its third column stays empty.
  const struct {
    const char* pszLabel;
    CNumberEdit* pEdit;
    QLabel* pUnits;
  } rows[] = {{"&Min:", m_pMin, m_pMinUnits},
              {"M&ax:", m_pMax, m_pMaxUnits},
              {"&T:", m_pT, m_pTUnits},
              {"&S:", m_pS, nullptr}};
  int nRow = 0;
  for (const auto& r : rows) {
    auto* pLabel = new QLabel(tr(r.pszLabel), this);
    // The buddy makes the label's mnemonic move the focus to the field; Max uses "a" because Min
    // has taken "M".
    pLabel->setBuddy(r.pEdit);
    pGrid->addWidget(pLabel, nRow, 0);
    pGrid->addWidget(r.pEdit, nRow, 1);
    if (r.pUnits) pGrid->addWidget(r.pUnits, nRow, 2);
    // textEdited fires for the user's typing but not for setText, so filling a field from code
    // does not count as an edit.
    connect(r.pEdit, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
    ++nRow;
  }
}

void CForwardSolutionPage::SetUnits(const std::string& strTime, const std::string& strTransmissivity) {
  m_strTimeUnits = strTime;
  m_strTUnits = strTransmissivity;
  ShowUnits();
}

void CForwardSolutionPage::ShowUnits() {
  // fromStdString decodes UTF-8, which the superscript in the transmissivity unit relies on.
  const QString strTime = QString::fromStdString(m_strTimeUnits);
  m_pMinUnits->setText(strTime);
  m_pMaxUnits->setText(strTime);
  m_pTUnits->setText(QString::fromStdString(m_strTUnits));
}

bool CForwardSolutionPage::OnSetActive() {
  // The labels are still empty if SetUnits was never called; this fills them from the stored
  // defaults.
  ShowUnits();
  return CMyPropertyPage::OnSetActive();
}

void CForwardSolutionPage::DoDataExchange(CDataExchange& dx) {
  DDX_DoubleRange(dx, m_pMin, m_dTimeMin, kMinValue, kMaxValue);
  DDX_DoubleRange(dx, m_pMax, m_dTimeMax, kMinValue, kMaxValue);
  DDX_DoubleRange(dx, m_pT, m_dT, kMinValue, kMaxValue);
  DDX_DoubleRange(dx, m_pS, m_dS, kMinValue, kMaxStorativity);
}

// Equal times are refused too: 5 and 5 fail, 5 and 6 pass. On refusal the Min field is focused
// with its text selected, ready to be retyped.
bool CForwardSolutionPage::CheckTimes() {
  if (m_dTimeMin < m_dTimeMax) return true;
  Env().ui.Message(kMsgMinMax, MsgIcon::Exclamation);
  m_pMin->setFocus();
  m_pMin->selectAll();
  return false;
}

bool CForwardSolutionPage::OnKillActive() {
  // The base class goes first; if it refuses, CheckTimes is skipped and its message does not
  // appear.
  return CMyPropertyPage::OnKillActive() && CheckTimes();
}

bool CForwardSolutionPage::OnWizardFinish() {
  return CMyPropertyPage::OnWizardFinish() && CheckTimes();
}

}  // namespace veld

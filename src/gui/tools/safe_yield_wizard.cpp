/*
 * Leads through a description, an input page and a results page to compute specific capacity and
 * safe yield. Leaving the input page validates its fields, computes m_result and hands the output
 * page a pointer to it. The output page turns that record into text whenever it becomes active, so
 * going back, changing a value and going forward again shows fresh results.
 */
#include "gui/tools/safe_yield_wizard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"

namespace veld {

namespace {
constexpr const char* kSafeYieldHelpKey = "Safe Yield (Tools)";
}  // namespace

namespace {

// The lower bound is just above zero, which keeps zero and negative values out of the calculation.
constexpr double kMinInput = 1e-10;
constexpr double kMaxInput = 1e10;
constexpr const char* kTitle = "SPECIFIC CAPACITY AND SAFE YIELD (PA DEP/BMR)";

QLabel* WrappedLabel(const QString& str, QWidget* pParent) {
  auto* p = new QLabel(str, pParent);
  p->setWordWrap(true);
  return p;
}

// One row of a group: label, field (object name pszName), unit.
CNumberEdit* AddRow(QWidget* pPage, QGridLayout* pGrid, const QString& strLabel, const char* pszName,
                    const char* pszUnit) {
  // Appends below whatever the grid already holds. An empty QGridLayout reports one row, so the
  // first field lands in row 1 and row 0 stays empty without taking up space.
  const int nRow = pGrid->rowCount();
  auto* pEdit = new CNumberEdit(pPage);
  pEdit->setObjectName(QString::fromLatin1(pszName));
  auto* pLabel = new QLabel(strLabel, pPage);
  pLabel->setBuddy(pEdit);
  pGrid->addWidget(pLabel, nRow, 0);
  pGrid->addWidget(pEdit, nRow, 1);
  pGrid->addWidget(new QLabel(QString::fromLatin1(pszUnit), pPage), nRow, 2);
  return pEdit;
}

}  // namespace

CSafeYieldDescriptionPage::CSafeYieldDescriptionPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent) {
  SetCaption(tr("Safe Yield Wizard--Description"));
  SetHelpKey(kSafeYieldHelpKey);
  m_bFirstPage = true;
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(QString::fromLatin1(kTitle), this));
  pLayout->addWidget(
      WrappedLabel(tr("This wizard calculates specific capacity (SC) using a correction for wellbore storage "
                      "and safe yield "
                      "(SY) using predetermined safety factors for seasonal water-level fluctuation."),
                   this));
  pLayout->addWidget(
      WrappedLabel(tr("This calculation is found in two technical guidance documents available from the "
                      "Pennsylvania Dept. of "
                      "Environmental Protection, Bureau of Mining and Reclamation (PA DEP/BMR):"),
                   this));
  pLayout->addWidget(WrappedLabel(
      tr("1. Water Supply Replacement and Compliance, Doc. No. 562-4000-101 (18-Oct-1999)"), this));
  pLayout->addWidget(WrappedLabel(
      tr("2. Water Supply Replacement and Permitting, Doc. No. 563-2112-605 (31-Dec-1998)"), this));
  pLayout->addStretch(1);
}

// The output page is not owned and must live as long as this page, since OnKillActive writes to
// it.
CSafeYieldInputPage::CSafeYieldInputPage(const FrameworkEnv& env, CSafeYieldOutputPage* pOutput,
                                         QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_pOutput(pOutput), m_pSafetyFactor(new QComboBox(this)) {
  SetCaption(tr("Safe Yield Wizard--Input"));
  SetHelpKey(kSafeYieldHelpKey);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(QString::fromLatin1(kTitle), this));

  auto* pCapacity = new QGroupBox(tr("Specific Capacity Data"), this);
  auto* pCapacityGrid = new QGridLayout(pCapacity);
  m_pT = AddRow(this, pCapacityGrid, tr("&Test duration, t:"), "t", "min");
  m_pD = AddRow(this, pCapacityGrid, tr("Total &drawdown, D:"), "D", "ft");
  m_pQ = AddRow(this, pCapacityGrid, tr("&Pumping rate, Q:"), "Q", "gpm");
  m_pR = AddRow(this, pCapacityGrid, tr("&Well radius, r:"), "r", "ft");
  pLayout->addWidget(pCapacity);

  auto* pYield = new QGroupBox(tr("Safe Yield Data"), this);
  auto* pYieldGrid = new QGridLayout(pYield);
  m_pAD = AddRow(this, pYieldGrid, tr("&Available drawdown:"), "AD", "ft");
  // The hint takes the next free row and spans all three columns; the safety factor row asks for
  // rowCount again and so lands below it.
  pYieldGrid->addWidget(
      WrappedLabel(tr("(available drawdown = depth to pump intake - static depth to water - 5 ft)"), this),
      pYieldGrid->rowCount(), 0, 1, 3);
  m_pSafetyFactor->setObjectName(QStringLiteral("safetyFactor"));
  for (const char* psz : kSafetyFactorChoices) m_pSafetyFactor->addItem(QString::fromUtf8(psz));
  auto* pLabel = new QLabel(tr("&Safety factor:"), this);
  pLabel->setBuddy(m_pSafetyFactor);
  const int nRow = pYieldGrid->rowCount();
  pYieldGrid->addWidget(pLabel, nRow, 0);
  pYieldGrid->addWidget(m_pSafetyFactor, nRow, 1, 1, 2);
  pLayout->addWidget(pYield);
  pLayout->addStretch(1);
}

bool CSafeYieldInputPage::OnInitDialog() {
  const bool bResult = CMyPropertyPage::OnInitDialog();
  // Set after the base class has initialised the page, so the first choice is selected whatever
  // happened to the combo box before.
  m_pSafetyFactor->setCurrentIndex(0);
  return bResult;
}

void CSafeYieldInputPage::DoDataExchange(CDataExchange& dx) {
  const std::pair<CNumberEdit*, double*> fields[] = {
      {m_pT, &m_dT}, {m_pD, &m_dD}, {m_pQ, &m_dQ}, {m_pR, &m_dR}, {m_pAD, &m_dAD}};
  for (const auto& [pEdit, pValue] : fields) {
    DDX_Text(dx, pEdit, *pValue);
    // The check follows its transfer because it looks at the value just stored. The loop gives all
    // five inputs the same bounds, so 0 is refused for the radius just as for the test duration.
    DDV_MinMaxDouble(dx, pEdit, *pValue, kMinInput, kMaxInput);
  }
  // The choice travels as its text, not as an index, and ComputeSafeYield receives that text. A
  // change to the wording in kSafetyFactorChoices therefore reaches the calculation too.
  DDX_CBString(dx, m_pSafetyFactor, m_strSafetyFactor);
}

bool CSafeYieldInputPage::OnKillActive() {
  // The base class decides first whether the page may be left. When it refuses, nothing is
  // computed and the last result stays as it was.
  if (!CMyPropertyPage::OnKillActive()) return false;
  // The values fill the record by position, so their order has to match the order of its leading
  // members.
  m_result = SafeYieldRecord{m_dT, m_dD, m_dQ, m_dR, m_dAD};
  ComputeSafeYield(m_result, m_strSafetyFactor);
  // The output page gets a pointer, not a copy. It stays valid because m_result is a member of
  // this page, and each new calculation overwrites the same record.
  m_pOutput->m_pResult = &m_result;
  return true;
}

CSafeYieldOutputPage::CSafeYieldOutputPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_pText(new QPlainTextEdit(this)) {
  SetCaption(tr("Safe Yield Wizard--Results"));
  SetHelpKey(kSafeYieldHelpKey);
  m_bLastPage = true;
  m_pText->setObjectName(QStringLiteral("results"));
  m_pText->setReadOnly(true);
  m_pText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(QString::fromLatin1(kTitle), this));
  pLayout->addWidget(m_pText, 1);
}

bool CSafeYieldOutputPage::OnSetActive() {
  const bool bResult = CMyPropertyPage::OnSetActive();
  // Null until the input page has been left successfully once; the box then keeps its present
  // text.
  if (m_pResult) {
    // The box takes the CR LF lines as plain line ends.
    QString strText = QString::fromStdString(SafeYieldText(*m_pResult));
    strText.remove(QLatin1Char('\r'));
    m_pText->setPlainText(strText);
  }
  // Puts the cursor at the start and scrolls to it, so a long result opens at its first line even
  // after the user had scrolled down on an earlier visit.
  m_pText->moveCursor(QTextCursor::Start);
  m_pText->ensureCursorVisible();
  return bResult;
}

// The input page only stores the address of m_output here and first uses it when it is left. The
// pages are members as well as Qt children; they are destroyed before the base class and detach
// from their parent, so Qt does not delete them a second time.
CSafeYieldWizard::CSafeYieldWizard(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, tr("Safe Yield Wizard"), pParent),
      m_description(env, this),
      m_output(env, this),
      m_input(env, &m_output, this) {
  // The order of these calls is the order of the steps. Input must come before output, which has
  // no result to show until then.
  AddPage(&m_description);
  AddPage(&m_input);
  AddPage(&m_output);
  SetWizardMode();
}

int RunSafeYieldWizard(const FrameworkEnv& env, QWidget* pParent) {
  CSafeYieldWizard wizard(env, pParent);
  return wizard.DoModal();
}

}  // namespace veld

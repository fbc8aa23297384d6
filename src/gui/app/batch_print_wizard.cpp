/*
 * Asks in two wizard steps what to print from which data sets and whose formats to use, and keeps
 * the answers for its caller to query. The first page collects kinds and files, and answers false
 * with a message when either is lacking; the second collects the format choice and its options.
 * Check states exist twice, in the list widget and in a plain array that the queries read, and
 * ReadChecks carries them from the widget to the array. One table orders both, so row, flag and
 * table entry share an index.
 */
#include "gui/app/batch_print_wizard.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/views/veld_view.h"

namespace veld {

namespace {
// The order matters: list rows and check flags use the same index, so an entry inserted here
// shifts the later ones. The count must change along with the table, as too many entries do not
// compile but too few do, leaving empty ones at the end.
constexpr BatchPrintKind kKinds[kBatchPrintKindCount] = {
    {"Time-displacement plot", kViewDisplacementTime},
    {"Composite plot", kViewComposite},
    {"Residual drawdown plot", kViewResidualDrawdown},
    {"Agarwal plot", kViewAgarwal},
    {"Residual-time plot", kViewResidualTime},
    {"Residual-simulated plot", kViewResidualSimulated},
    {"Normal probability plot", kViewNormalProbability},
    {"Discharge-time plot", kViewDischargeTime},
    {"Derivative-time plot", kViewDerivativeTime},
    {"Radial flow plot", kViewRadialFlow},
    {"Linear flow plot", kViewLinearFlow},
    {"Bilinear flow plot", kViewBilinearFlow},
    {"Spherical flow plot", kViewSphericalFlow},
    {"Diagnostics report", kViewDiagnostics},
    {"Report", kViewReport},
};
}  // namespace

const BatchPrintKind* BatchPrintKinds() {
  // Points to static storage of kBatchPrintKindCount entries, valid for the whole run; the caller
  // must not free it.
  return kKinds;
}

// ---- step 1 ------------------------------------------------------------------------

CBatchPrintPage::CBatchPrintPage(const FrameworkEnv& env) : CMyPropertyPage(env) {
  SetCaption(QStringLiteral("Batch Print Wizard--Step 1"));
  SetHelpKey("Batch Print Wizard Step 1");
  m_bFirstPage = true;
  m_pKinds = new QListWidget(this);
  m_pFiles = new QListWidget(this);
  m_pFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* pCheckAll = new QPushButton(QStringLiteral("C&heck All"), this);
  auto* pClearAll = new QPushButton(QStringLiteral("C&lear All"), this);
  auto* pBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
  auto* pClearFiles = new QPushButton(QStringLiteral("Clear &All"), this);
  connect(pCheckAll, &QPushButton::clicked, this, &CBatchPrintPage::OnCheckAll);
  connect(pClearAll, &QPushButton::clicked, this, &CBatchPrintPage::OnClearAll);
  connect(pBrowse, &QPushButton::clicked, this, &CBatchPrintPage::OnBrowse);
  connect(pClearFiles, &QPushButton::clicked, this, &CBatchPrintPage::OnClearFiles);
  // Fires for a box the user ticks and also when code changes a check state, so SetCheck comes
  // through here too.
  connect(m_pKinds, &QListWidget::itemChanged, this, [this] { ReadChecks(); });

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(QStringLiteral("What to Print From Each Data Set:"), this));
  pLayout->addWidget(m_pKinds, 1);
  auto* pKindButtons = new QHBoxLayout;
  pKindButtons->addWidget(pCheckAll);
  pKindButtons->addWidget(pClearAll);
  pKindButtons->addStretch(1);
  pLayout->addLayout(pKindButtons);
  pLayout->addWidget(new QLabel(QStringLiteral("Data Sets to Batch Print:"), this));
  pLayout->addWidget(m_pFiles, 1);
  auto* pFileButtons = new QHBoxLayout;
  pFileButtons->addWidget(pBrowse);
  pFileButtons->addWidget(pClearFiles);
  pFileButtons->addStretch(1);
  pLayout->addLayout(pFileButtons);

  // OnBrowse asks this member for the names instead of opening the dialog itself. The lambda
  // captures the page, so a copy of it must not outlive the page.
  fnChooseFiles = [this] {
    return QFileDialog::getOpenFileNames(this, QStringLiteral("Select Files For Batch Printing"), QString(),
                                         QStringLiteral("VELDORAN-Windows (*.vdr);;All files (*)"));
  };
}

bool CBatchPrintPage::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  // The items are already in the list when their flags and state are set, so without the blocker
  // itemChanged would run ReadChecks on a half-filled list.
  const QSignalBlocker block(m_pKinds);
  m_pKinds->clear();
  // Set by hand because the signals are blocked; it matches the unchecked rows added below. Files
  // chosen earlier are left alone.
  m_checks.assign(kBatchPrintKindCount, 0);
  for (const BatchPrintKind& kind : kKinds) {
    auto* pItem = new QListWidgetItem(QString::fromLatin1(kind.pText), m_pKinds);
    pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
    // Qt draws the check box only once an item has a check state, so the flag alone would not show
    // one.
    pItem->setCheckState(Qt::Unchecked);
  }
  return true;
}

void CBatchPrintPage::ReadChecks() {
  // Starts from a full-length array of zeros, so kinds without a row in the list count as
  // unchecked.
  m_checks.assign(kBatchPrintKindCount, 0);
  for (int i = 0; i < m_pKinds->count() && i < kBatchPrintKindCount; ++i)
    m_checks[static_cast<std::size_t>(i)] = m_pKinds->item(i)->checkState() == Qt::Checked ? 1 : 0;
}

int CBatchPrintPage::GetCheck(int nKind) const {
  // An index out of range gives 0, as does any index while the array is still empty.
  return nKind >= 0 && nKind < static_cast<int>(m_checks.size()) ? m_checks[static_cast<std::size_t>(nKind)]
                                                                 : 0;
}

void CBatchPrintPage::SetCheck(int nKind, int nCheck) {
  if (nKind < 0 || nKind >= m_pKinds->count()) return;
  m_pKinds->item(nKind)->setCheckState(nCheck ? Qt::Checked : Qt::Unchecked);
  // Reads the widget even when no itemChanged arrives, as with blocked signals, so GetCheck is up
  // to date on return.
  ReadChecks();
}

void CBatchPrintPage::OnCheckAll() {
  for (int i = 0; i < m_pKinds->count(); ++i) SetCheck(i, 1);
}

void CBatchPrintPage::OnClearAll() {
  for (int i = 0; i < m_pKinds->count(); ++i) SetCheck(i, 0);
}

void CBatchPrintPage::OnBrowse() {
  if (!fnChooseFiles) return;
  const QStringList files = fnChooseFiles();
  // A cancelled dialog returns an empty list, which keeps the earlier selection.
  if (!files.isEmpty()) SetFiles(files);
}

void CBatchPrintPage::SetFiles(const QStringList& files) {
  // A new selection replaces the old one and does not add to it.
  OnClearFiles();
  for (const QString& strFile : files) {
    // Skipped for the widget and the array alike, so their indices stay equal: "a", "", "b" puts b
    // at index 1 in both.
    if (strFile.isEmpty()) continue;
    m_pFiles->addItem(strFile);
    m_files.push_back(strFile.toStdString());
  }
}

void CBatchPrintPage::OnClearFiles() {
  m_pFiles->clear();
  m_files.clear();
}

std::string CBatchPrintPage::GetFileName(int nIndex) const {
  // An index out of range gives an empty string, which SetFiles never stores as a name.
  return nIndex >= 0 && nIndex < GetFileCount() ? m_files[static_cast<std::size_t>(nIndex)] : std::string();
}

bool CBatchPrintPage::OnKillActive() {
  ReadChecks();
  // Files are tested before kinds, so when both are lacking only this message appears. The base
  // class gets its turn only after both tests have passed.
  if (m_files.empty()) {
    Env().ui.Message("Select one or more data sets to batch print!");
    return false;
  }
  bool bAny = false;
  for (int n : m_checks) bAny = bAny || n != 0;
  if (!bAny) {
    Env().ui.Message("Check at least one item in \"What to Print\" list!");
    return false;
  }
  return CMyPropertyPage::OnKillActive();
}

// ---- step 2 ------------------------------------------------------------------------

CBatchPrintFormatPage::CBatchPrintFormatPage(const FrameworkEnv& env) : CMyPropertyPage(env) {
  SetCaption(QStringLiteral("Batch Print Wizard--Step 2"));
  SetHelpKey("Batch Print Wizard Step 2");
  m_bLastPage = true;
  auto* pGroup = new QGroupBox(QStringLiteral("Formatting for Batch Data Sets"), this);
  // The two radio buttons exclude each other because they share the group box as parent.
  m_pUse = new QRadioButton(QStringLiteral("&Use formats contained in each batch data set"), pGroup);
  m_pApply = new QRadioButton(
      QStringLiteral("&Apply formats contained in active data set to each batch data set"), pGroup);
  m_pSaveCopy =
      new QCheckBox(QStringLiteral("&Save each batch data set with formats from active data set"), pGroup);
  m_pIgnoreX = new QCheckBox(QStringLiteral("Ignore auto setting for &x axis"), pGroup);
  m_pIgnoreY = new QCheckBox(QStringLiteral("Ignore auto setting for &y axis"), pGroup);
  auto* pGroupLayout = new QVBoxLayout(pGroup);
  for (QWidget* p : std::initializer_list<QWidget*>{m_pUse, m_pApply, m_pSaveCopy, m_pIgnoreX, m_pIgnoreY})
    pGroupLayout->addWidget(p);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pGroup);
  pLayout->addStretch(1);
  connect(m_pUse, &QRadioButton::clicked, this, &CBatchPrintFormatPage::OnUseFormats);
  connect(m_pApply, &QRadioButton::clicked, this, &CBatchPrintFormatPage::OnApplyFormats);
}

bool CBatchPrintFormatPage::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  // setChecked does not emit clicked, so OnUseFormats does not run and the options have to be
  // disabled here.
  m_pUse->setChecked(true);
  EnableChecks(false);
  return true;
}

void CBatchPrintFormatPage::EnableChecks(bool bEnable) {
  // Disabling keeps the check marks, so they are still there when the user returns to the apply
  // choice.
  m_pSaveCopy->setEnabled(bEnable);
  m_pIgnoreX->setEnabled(bEnable);
  m_pIgnoreY->setEnabled(bEnable);
}

void CBatchPrintFormatPage::OnUseFormats() {
  m_nApplyFormats = 0;
  EnableChecks(false);
}

void CBatchPrintFormatPage::OnApplyFormats() {
  m_nApplyFormats = 1;
  EnableChecks(true);
}

void CBatchPrintFormatPage::DoDataExchange(CDataExchange& dx) {
  CMyPropertyPage::DoDataExchange(dx);
  // The order of the buttons must agree with the values the click handlers store: 0 for m_pUse, 1
  // for m_pApply.
  DDX_Radio(dx, {m_pUse, m_pApply}, m_nApplyFormats);
  DDX_Check(dx, m_pSaveCopy, m_bSaveCopy);
  DDX_Check(dx, m_pIgnoreX, m_bIgnoreAutoX);
  DDX_Check(dx, m_pIgnoreY, m_bIgnoreAutoY);
}

// ---- the wizard --------------------------------------------------------------------

CBatchPrintWizard::CBatchPrintWizard(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, QStringLiteral("Batch Print"), pParent), m_files(env), m_format(env) {
  SetWizardMode();
  SetNoApply();
  m_bHelpToPage = true;
  m_strSettingsSection = "BatchPrintSettings";
  // The pages are members of the wizard, which keeps ownership, and they are added in the order of
  // the steps.
  AddPage(&m_files);
  AddPage(&m_format);
}

int CBatchPrintWizard::IsPlotChecked(int nMode) const {
  // Translates a view mode into its table index: kViewComposite is entry 1 and so reads check 1. A
  // mode that is not in the table gives 0.
  for (int i = 0; i < kBatchPrintKindCount; ++i)
    if (kKinds[i].nMode == nMode) return m_files.GetCheck(i);
  return 0;
}

void CBatchPrintWizard::GetFormatOptions(int& nApply, int& bSaveCopy, int& bIgnoreX, int& bIgnoreY) const {
  // The click handlers store this value at once, while the three options change only in
  // DoDataExchange. An option can be set although nApply is 0, since its box keeps its mark when
  // disabled, so read them together with nApply.
  nApply = m_format.m_nApplyFormats;
  bSaveCopy = m_format.m_bSaveCopy;
  bIgnoreX = m_format.m_bIgnoreAutoX;
  bIgnoreY = m_format.m_bIgnoreAutoY;
}

}  // namespace veld

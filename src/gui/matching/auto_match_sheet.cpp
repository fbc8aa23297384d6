/*
 * Runs automatic matching from a sheet of five pages over one AutoMatchRecord. The estimation,
 * window and options pages hold working copies: the constructor fills them, Validate brings the
 * widgets into them, and PushToDocument copies them into the record and the document, so Validate
 * has to come first. ApplyChanges, behind the Estimate button, then loads the engine from the
 * record, runs it with a progress window and stores the values reached. Events are handled during
 * a run, so m_bRunning holds off a second run, OK and Cancel. OnCancel puts back the record kept
 * from the opening.
 */
#include "gui/matching/auto_match_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "gui/framework/number_edit.h"
#include "gui/framework/qt_text.h"
#include "gui/matching/estimation_progress_dlg.h"
#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

QLineEdit* NumberEdit(QWidget* pParent, const QString& strTip) {
  auto* pEdit = new CNumberEdit(pParent);
  pEdit->SetToolTip(pParent, strTip);
  return pEdit;
}

// A number from an edit; false when the text is not one.
bool ReadNumber(const QLineEdit* pEdit, double& d) {
  bool bOk = false;
  const double x = pEdit->text().trimmed().toDouble(&bOk);
  // The caller's value is written only on success; a text that is not a number leaves it as it
  // was.
  if (bOk) d = x;
  return bOk;
}

// The result is false in each case, so a check can report and fail in one return statement. A null
// pField leaves the focus alone, for a refusal that is not tied to one field.
bool Refuse(UiServices& ui, QWidget* pField, const std::string& strWhy) {
  ui.Message(strWhy);
  if (pField) pField->setFocus();
  return false;
}

// The exponents offered, in the order of the combo's rows: row 2 is p = 3. Filling the combo,
// finding the stored p and turning a picked row into a value all go through this table.
constexpr std::array<int, 4> kPChoices{0, 1, 3, 5};

}  // namespace

// ---- Advanced Estimation --------------------------------------------------------

CAdvancedEstimationDlg::CAdvancedEstimationDlg(const EstimationSettings& s, UiServices& ui, QWidget* pParent)
    : QDialog(pParent), m_settings(s), m_ui(ui) {
  setWindowTitle(QStringLiteral("Advanced Estimation"));
  m_pLambdaMode = new QComboBox(this);
  m_pLambdaMode->addItems({QStringLiteral("Automatic"), QStringLiteral("Specified")});
  m_pLambdaMode->setToolTip(QStringLiteral("Automatic or user-specified value for initial lambda"));
  m_pLambda = NumberEdit(this, QStringLiteral("User-specified value for initial lambda"));
  m_pMethod = new QComboBox(this);
  m_pMethod->addItems({QStringLiteral("1 - Conservative"), QStringLiteral("2 - Hybrid (default)"),
                       QStringLiteral("3 - Aggressive"), QStringLiteral("4 - Custom")});
  m_pMethod->setToolTip(QStringLiteral("Method for updating lambda"));
  m_pGamma = NumberEdit(this, QStringLiteral("Parameter used in lambda update formula (default=3)"));
  m_pBeta = NumberEdit(this, QStringLiteral("Parameter used in lambda update formula (default=2)"));
  m_pP = new QComboBox(this);
  for (int p : kPChoices) m_pP->addItem(QString::number(p));
  m_pP->setToolTip(QStringLiteral("Exponent used in lambda update formula (default=3)"));
  m_pSvd = new QCheckBox(QStringLiteral("&Apply SVD when condition number of X' X exceeds"), this);
  m_pSvd->setToolTip(QStringLiteral("Use singular value decomposition to update parameters"));
  m_pThreshold = NumberEdit(
      this, QStringLiteral("SVD invoked when condition number of X'X matrix exceeds this threshold"));
  m_pDerivative = new QComboBox(this);
  m_pDerivative->addItems(
      {QStringLiteral("Forward difference (default)"), QStringLiteral("Central difference")});
  m_pDerivative->setToolTip(QStringLiteral("Method for calculating sensitivity coefficients (derivatives)"));
  m_pWeighting = new QComboBox(this);
  m_pWeighting->addItems(
      {QStringLiteral("Assigned weights (default)"), QStringLiteral("Inverse displacement"),
       QStringLiteral("Inverse maximum displacement magnitude"), QStringLiteral("Displacement")});
  m_pWeighting->setToolTip(QStringLiteral("Weighting method for observation data"));

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("&Initial lambda:"), m_pLambdaMode);
  pForm->addRow(QString(), m_pLambda);
  pForm->addRow(QStringLiteral("&Updating method:"), m_pMethod);
  pForm->addRow(QStringLiteral("&gamma:"), m_pGamma);
  pForm->addRow(QStringLiteral("&beta:"), m_pBeta);
  pForm->addRow(QStringLiteral("&p:"), m_pP);
  pForm->addRow(m_pSvd, m_pThreshold);
  pForm->addRow(QStringLiteral("Calculation &method:"), m_pDerivative);
  pForm->addRow(QStringLiteral("Weighting:"), m_pWeighting);
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // accept is virtual, so the OK button reaches the override below, which closes the dialog only
  // when Read succeeds.
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pButtons);

  // The widgets are filled before the combos and the check box are connected, so opening the
  // dialog changes nothing in m_settings. The clamps bring a stored index outside the list to the
  // nearest row; without them setCurrentIndex would leave the combo with no row selected.
  m_pLambdaMode->setCurrentIndex(std::clamp(s.m_nInitialLambdaMode, 0, 1));
  m_pLambda->setText(QFormatG(s.m_dInitialLambda));
  // The stored index is one below the number in the label: 3 is "4 - Custom".
  m_pMethod->setCurrentIndex(std::clamp(s.m_nLambdaMethod, 0, 3));
  m_pGamma->setText(QFormatG(s.m_dLambdaGamma));
  m_pBeta->setText(QFormatG(s.m_dLambdaBeta));
  // A p outside the table leaves the combo where it was.
  if (const auto* it = std::find(kPChoices.begin(), kPChoices.end(), s.m_nLambdaP); it != kPChoices.end())
    m_pP->setCurrentIndex(static_cast<int>(it - kPChoices.begin()));
  m_pSvd->setChecked(s.m_bDecomposition != 0);
  m_pThreshold->setText(QFormatG(s.m_dDecompositionThreshold));
  m_pDerivative->setCurrentIndex(std::clamp(s.m_nSensitivityMethod, 0, 1));
  m_pWeighting->setCurrentIndex(std::clamp(s.m_nWeightingMethod, 0, 3));
  connect(m_pLambdaMode, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabling(); });
  connect(m_pMethod, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabling(); });
  connect(m_pSvd, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
  // Unlike the other values, p is stored as soon as a row is picked, and Read carries it along in
  // its copy of m_settings. As the connection comes after the combo was filled, a stored p outside
  // the table, say 4, stays until the user picks another row.
  connect(m_pP, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && i < static_cast<int>(kPChoices.size()))
      m_settings.m_nLambdaP = kPChoices[static_cast<size_t>(i)];
  });
  // No signal reached UpdateEnabling while the widgets were being filled, so the first state has
  // to be set by a direct call.
  UpdateEnabling();
}

void CAdvancedEstimationDlg::accept() {
  if (Read(m_ui)) QDialog::accept();
}

// Read goes by the state set here: a number field that is disabled is not parsed and keeps its
// stored value.
void CAdvancedEstimationDlg::UpdateEnabling() {
  m_pLambda->setEnabled(m_pLambdaMode->currentIndex() == 1);
  const bool bCustom = m_pMethod->currentIndex() == 3;
  m_pGamma->setEnabled(bCustom);
  m_pBeta->setEnabled(bCustom);
  m_pP->setEnabled(bCustom);
  m_pThreshold->setEnabled(m_pSvd->isChecked());
}

// Works on a copy that is assigned only at the end, so a refusal halfway leaves m_settings as it
// was.
bool CAdvancedEstimationDlg::Read(UiServices& ui) {
  EstimationSettings s = m_settings;
  s.m_nInitialLambdaMode = m_pLambdaMode->currentIndex();
  s.m_nLambdaMethod = m_pMethod->currentIndex();
  s.m_bDecomposition = m_pSvd->isChecked() ? 1 : 0;
  s.m_nSensitivityMethod = m_pDerivative->currentIndex();
  s.m_nWeightingMethod = m_pWeighting->currentIndex();
  const std::array<std::pair<QLineEdit*, double*>, 4> fields{{{m_pLambda, &s.m_dInitialLambda},
                                                              {m_pGamma, &s.m_dLambdaGamma},
                                                              {m_pBeta, &s.m_dLambdaBeta},
                                                              {m_pThreshold, &s.m_dDecompositionThreshold}}};
  // Skipping disabled fields means that odd text left in gamma does not block OK once the method
  // is no longer Custom.
  for (const auto& [pEdit, pValue] : fields)
    if (pEdit->isEnabled() && !ReadNumber(pEdit, *pValue)) return Refuse(ui, pEdit, "Please enter a number.");
  std::string strWhy;
  if (!s.AdvancedValid(&strWhy)) return Refuse(ui, nullptr, strWhy);
  m_settings = s;
  return true;
}

// ---- Estimation page ------------------------------------------------------------

CEstimationPage::CEstimationPage(const FrameworkEnv& env, QWidget* pParent) : CMyPropertyPage(env, pParent) {
  SetCaption(QStringLiteral("Estimation"));
  SetHelpKey("Estimation Tab (Match>Automatic)");
  m_pMaxIterations = new QSpinBox(this);
  m_pMaxIterations->setRange(0, 9999);
  m_pMaxIterations->setToolTip(QStringLiteral("Maximum number of iterations to perform"));
  m_pRtol = NumberEdit(this, QStringLiteral("Stop when residual sum of squares reaches this value (RTOL)"));
  m_pBtol = NumberEdit(this, QStringLiteral("Stop when all parameter corrections reach this value (BTOL)"));
  m_pGtol = NumberEdit(this, QStringLiteral("Stop when maximum gradient reaches this value (GTOL)"));
  m_pEtol = NumberEdit(this, QStringLiteral("Stop when maximum parameter change reaches this value (ETOL)"));
  m_pUpdates = new QCheckBox(QStringLiteral("&Intermediate updates"), this);
  m_pUpdates->setToolTip(QStringLiteral("Update view after each iteration"));
  m_pActivity = new QCheckBox(QStringLiteral("&Activity indicator"), this);
  m_pActivity->setToolTip(QStringLiteral("Show activity indicator during iterations"));
  m_pAdvancedButton = new QPushButton(QStringLiteral("A&dvanced..."), this);
  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("&Maximum:"), m_pMaxIterations);
  pForm->addRow(QStringLiteral("&RSS:"), m_pRtol);
  pForm->addRow(QStringLiteral("&Parameter Change:"), m_pBtol);
  pForm->addRow(QStringLiteral("&Gradient:"), m_pGtol);
  pForm->addRow(QStringLiteral("&Epsilon:"), m_pEtol);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(m_pUpdates);
  pLayout->addWidget(m_pActivity);
  pLayout->addWidget(m_pAdvancedButton, 0, Qt::AlignLeft);
  pLayout->addWidget(new QLabel(QStringLiteral("Click Estimate to perform automatic estimation."), this));
  pLayout->addStretch(1);
  connect(m_pAdvancedButton, &QPushButton::clicked, this, [this] { OnAdvanced(); });
}

// Keeps the whole record although the page shows only part of it: the lambda, SVD and derivative
// settings stay in m_settings for the Advanced dialog and pass through Validate unchanged.
void CEstimationPage::SetEstimationSettings(const EstimationSettings& s) {
  m_settings = s;
  m_pMaxIterations->setValue(s.m_nMaxIterations);
  m_pRtol->setText(QFormatG(s.m_dRTOL));
  m_pBtol->setText(QFormatG(s.m_dBTOL));
  m_pGtol->setText(QFormatG(s.m_dGTOL));
  m_pEtol->setText(QFormatG(s.m_dETOL));
  m_pUpdates->setChecked(s.m_bUpdateDisplay != 0);
  m_pActivity->setChecked(s.m_bShowActivity != 0);
}

// Reads into a copy, so m_settings changes only when all four tolerances are numbers and
// StopCriteriaValid agrees.
bool CEstimationPage::Validate() {
  EstimationSettings s = m_settings;
  s.m_nMaxIterations = m_pMaxIterations->value();
  const std::array<std::pair<QLineEdit*, double*>, 4> fields{
      {{m_pRtol, &s.m_dRTOL}, {m_pBtol, &s.m_dBTOL}, {m_pGtol, &s.m_dGTOL}, {m_pEtol, &s.m_dETOL}}};
  for (const auto& [pEdit, pValue] : fields)
    if (!ReadNumber(pEdit, *pValue)) return Refuse(Env().ui, pEdit, "Please enter a number.");
  s.m_bUpdateDisplay = m_pUpdates->isChecked() ? 1 : 0;
  s.m_bShowActivity = m_pActivity->isChecked() ? 1 : 0;
  std::string strWhy;
  if (!s.StopCriteriaValid(&strWhy)) return Refuse(Env().ui, nullptr, strWhy);
  m_settings = s;
  return true;
}

bool CEstimationPage::OnSetActive() {
  SetModified(true);
  return CMyPropertyPage::OnSetActive();
}

void CEstimationPage::OnAdvanced() {
  // The dialog starts from the settings last stored, not from what is typed on this page at the
  // moment. Taking its whole record back loses no typing, because the page's widgets are left
  // alone and Validate later writes them over these members.
  CAdvancedEstimationDlg dlg(m_settings, Env().ui, this);
  m_pAdvancedDlg = &dlg;
  if (dlg.exec() == QDialog::Accepted) m_settings = dlg.m_settings;
}

// ---- Active Wells page ------------------------------------------------------------

CActiveWellsPage::CActiveWellsPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyCheckListPage(env, pParent) {
  SetCaption(QStringLiteral("Active Wells"));
  SetHelpKey("Active Wells Tab (Match>Automatic)");
}

bool CActiveWellsPage::OnInitDialog() {
  const bool b = CMyCheckListPage::OnInitDialog();
  if (CheckList()) {
    CheckList()->setToolTip(QStringLiteral("Observation Wells To Match:"));
    auto* pAll = new QPushButton(QStringLiteral("&Match All"), this);
    if (layout()) layout()->addWidget(pAll);
    connect(pAll, &QPushButton::clicked, this, [this] { OnMatchAll(); });
  }
  return b;
}

void CActiveWellsPage::OnMatchAll() {
  for (int i = 0; i < GetItemCount(); ++i) SetCheck(i, 1);
}

std::vector<int> CActiveWellsPage::GetChecks() const {
  std::vector<int> checks;
  // One entry per row, forced to 0 or 1. PushToDocument uses the position as the well's number in
  // the document, so the rows have to stay in the order in which the sheet's constructor added
  // them.
  for (int i = 0; i < GetItemCount(); ++i) checks.push_back(GetCheck(i) ? 1 : 0);
  return checks;
}

bool CActiveWellsPage::Validate() {
  const std::vector<int> checks = GetChecks();
  // none_of is also true for an empty list, so a sheet without wells is refused with the same
  // message.
  if (std::none_of(checks.begin(), checks.end(), [](int b) { return b != 0; })) {
    Env().ui.MessageBox(MessageRequest{"No wells active in list!", {}, MsgIcon::None, MsgButtons::Ok});
    if (CheckList()) CheckList()->setFocus();
    return false;
  }
  return true;
}

// ---- Window page ----------------------------------------------------------------

CMatchWindowPage::CMatchWindowPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent) {
  SetCaption(QStringLiteral("Window"));
  SetHelpKey("Window Tab (Match>Automatic)");
  m_pUse = new QCheckBox(QStringLiteral("&Use estimation window"), this);
  m_pStart = NumberEdit(this, QStringLiteral("Enter minimum time since start of test"));
  m_pEnd = NumberEdit(this, QStringLiteral("Enter maximum time since start of test"));
  m_pStartUnits = new QLabel(this);
  m_pEndUnits = new QLabel(this);
  auto* pStartRow = new QHBoxLayout;
  pStartRow->addWidget(m_pStart);
  pStartRow->addWidget(m_pStartUnits);
  auto* pEndRow = new QHBoxLayout;
  pEndRow->addWidget(m_pEnd);
  pEndRow->addWidget(m_pEndUnits);
  auto* pForm = new QFormLayout;
  pForm->addRow(m_pUse);
  pForm->addRow(QStringLiteral("&Minimum time:"), pStartRow);
  pForm->addRow(QStringLiteral("M&aximum time:"), pEndRow);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addStretch(1);
  connect(m_pUse, &QCheckBox::toggled, this, [this](bool b) {
    m_pStart->setEnabled(b);
    m_pEnd->setEnabled(b);
  });
}

void CMatchWindowPage::SetTimeUnits(const QString& strUnits) {
  m_pStartUnits->setText(strUnits);
  m_pEndUnits->setText(strUnits);
}

void CMatchWindowPage::SetWindow(const EstimationWindow& w) {
  m_estimationWindow = w;
  m_pUse->setChecked(w.bEnabled != 0);
  m_pStart->setText(QFormatG(w.dStart));
  m_pEnd->setText(QFormatG(w.dEnd));
  // toggled fires only on a change. A new box is unchecked, so a window with bEnabled 0 sends no
  // signal, and the fields have to be disabled here.
  m_pStart->setEnabled(w.bEnabled != 0);
  m_pEnd->setEnabled(w.bEnabled != 0);
}

bool CMatchWindowPage::Validate() {
  EstimationWindow w = m_estimationWindow;
  // Both times are read and stored even while the estimation window is switched off.
  if (!ReadNumber(m_pStart, w.dStart)) return Refuse(Env().ui, m_pStart, "Please enter a number.");
  if (!ReadNumber(m_pEnd, w.dEnd)) return Refuse(Env().ui, m_pEnd, "Please enter a number.");
  w.bEnabled = m_pUse->isChecked() ? 1 : 0;
  m_estimationWindow = w;
  return true;
}

// ---- Options page ---------------------------------------------------------------

CMatchOptionsPage::CMatchOptionsPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent) {
  SetCaption(QStringLiteral("Options"));
  SetHelpKey("Options Tab (Match>Automatic)");
  m_pPartial = new QCheckBox(QStringLiteral("&Partial penetration"), this);
  m_pPartial->setToolTip(QStringLiteral("Toggle for partial penetration calculations"));
  m_pMultiple = new QCheckBox(QStringLiteral("&Multiple wells"), this);
  m_pMultiple->setToolTip(QStringLiteral("Toggle for multiple pumping wells"));
  m_pActiveCurves = new QCheckBox(QStringLiteral("&Active type curves"), this);
  m_pActiveCurves->setToolTip(QStringLiteral("Toggle for active type curves"));
  m_pStandardAxes = new QCheckBox(QStringLiteral("&Use standard axes"), this);
  m_pStandardAxes->setToolTip(
      QStringLiteral("Toggle for automatically using standard axes for visual matching"));
  m_pOneClick = new QCheckBox(QStringLiteral("&One-click matching"), this);
  m_pOneClick->setToolTip(QStringLiteral("Toggle to initiate visual matching by clicking over plot"));
  // The two radio buttons have the same parent, so Qt makes them exclude each other without a
  // button group.
  m_pEarly = new QRadioButton(QStringLiteral("Match &early data (Type A)"), this);
  m_pLate = new QRadioButton(QStringLiteral("Match &late data (Type B)"), this);
  m_pLevel = new QComboBox(this);
  m_pLevel->setToolTip(QStringLiteral("Set convergence level for current solution method"));
  auto* pLayout = new QVBoxLayout(this);
  auto* pLevelRow = new QFormLayout;
  pLevelRow->addRow(QStringLiteral("&Convergence level:"), m_pLevel);
  pLayout->addLayout(pLevelRow);
  for (QWidget* p : std::initializer_list<QWidget*>{m_pPartial, m_pMultiple, m_pActiveCurves, m_pStandardAxes,
                                                    m_pOneClick, m_pEarly, m_pLate})
    pLayout->addWidget(p);
  pLayout->addStretch(1);
}

void CMatchOptionsPage::SetMatchOptions(const MatchOptionsRecord& o, bool bPartialAvailable,
                                        bool bMultipleAvailable, const std::vector<std::string>& levels) {
  m_options = o;
  m_pLevel->clear();
  for (const std::string& strLevel : levels) m_pLevel->addItem(QString::fromStdString(strLevel));
  // m_nSelectedOption counts the levels from 1, the combo from 0. With three levels, option 2 is
  // row 1, while 0 and 7 are clamped to rows 0 and 2. Without levels the combo is disabled, and
  // Validate then keeps the stored option.
  m_pLevel->setEnabled(!levels.empty());
  if (!levels.empty())
    m_pLevel->setCurrentIndex(std::clamp(o.m_nSelectedOption - 1, 0, m_pLevel->count() - 1));
  // An option that is not available is cleared in the copy as well as greyed, so its box is
  // unchecked and Validate hands back 0.
  if (!bPartialAvailable) m_options.m_bPartialPenetration = 0;
  if (!bMultipleAvailable) m_options.m_bMultipleWells = 0;
  m_pPartial->setEnabled(bPartialAvailable);
  m_pMultiple->setEnabled(bMultipleAvailable);
  m_pPartial->setChecked(m_options.m_bPartialPenetration != 0);
  m_pMultiple->setChecked(m_options.m_bMultipleWells != 0);
  m_pActiveCurves->setChecked(m_options.m_bActiveTypeCurves != 0);
  m_pStandardAxes->setChecked(m_options.m_bStandardAxes != 0);
  m_pOneClick->setChecked(m_options.m_bOneClickMatching != 0);
  // With a value other than 1 or 2 there is no choice between A and B: both buttons are disabled,
  // and Validate then leaves m_nTypeAB alone.
  const bool bTypeAB = m_options.m_nTypeAB == 1 || m_options.m_nTypeAB == 2;
  m_pEarly->setEnabled(bTypeAB);
  m_pLate->setEnabled(bTypeAB);
  m_pEarly->setChecked(m_options.m_nTypeAB == 1);
  m_pLate->setChecked(m_options.m_nTypeAB == 2);
}

// Nothing is refused here. isEnabled() is also false under a disabled parent, so the sheet has to
// call this before SetPagesEnabled(false); otherwise the type and the level would keep their old
// values.
bool CMatchOptionsPage::Validate() {
  m_options.m_bPartialPenetration = m_pPartial->isChecked() ? 1 : 0;
  m_options.m_bMultipleWells = m_pMultiple->isChecked() ? 1 : 0;
  m_options.m_bActiveTypeCurves = m_pActiveCurves->isChecked() ? 1 : 0;
  m_options.m_bStandardAxes = m_pStandardAxes->isChecked() ? 1 : 0;
  m_options.m_bOneClickMatching = m_pOneClick->isChecked() ? 1 : 0;
  if (m_pEarly->isEnabled()) m_options.m_nTypeAB = m_pLate->isChecked() ? 2 : 1;
  if (m_pLevel->isEnabled()) m_options.m_nSelectedOption = m_pLevel->currentIndex() + 1;
  return true;
}

// ---- the sheet ------------------------------------------------------------------

CAutoMatchSheet::CAutoMatchSheet(const FrameworkEnv& env, AutoMatchRecord& rec, QWidget* pParent)
    : CMyPropertySheet(env, QStringLiteral("Automatic Matching"), pParent),
      m_estimation(env),
      m_parameters(env),
      m_wells(env),
      m_window(env),
      m_options(env),
      m_rec(rec),
      m_opening(rec) {
  m_strSettingsSection = "MatchAutomaticSettings";
  m_bHelpToPage = true;
  m_parameters.SetAutomaticMode(true);
  m_parameters.SetHelpKey("Parameters Tab (Match>Automatic)");
  // The page is given the address of the record's own list, not a copy, and PushToDocument has no
  // step for the parameters.
  m_parameters.SetParameters(&m_rec.params);
  SetShownParameterCount(rec.nPlotParamCount);
  // This order fixes the page numbers, from 0 for estimation to 4 for options, that ApplyChanges
  // and OnOK pass to SetActivePage.
  AddPage(&m_estimation);
  AddPage(&m_parameters);
  AddPage(&m_wells);
  AddPage(&m_window);
  AddPage(&m_options);

  m_estimation.SetEstimationSettings(rec.settings);
  const CSolutionBase* pSolution = rec.pDocument ? rec.pDocument->m_pSolution : nullptr;
  // Multiple wells needs at least two pumping wells, partial penetration a count above 0. Without
  // a document or a solution the list of levels is empty, which disables the level combo.
  m_options.SetMatchOptions(rec.options, rec.nPartialPenCount > 0, rec.nPumpingWells > 1,
                            pSolution ? pSolution->GetOptionNames() : std::vector<std::string>{});
  if (rec.pDocument) m_window.SetTimeUnits(QString::fromStdString(rec.pDocument->m_strTimeUnits));
  m_window.SetWindow(rec.window);
  // A well beyond the end of wellActive starts unchecked: with three names and two flags, the
  // third gets 0.
  for (size_t i = 0; i < rec.wellNames.size(); ++i)
    m_wells.AddItem(QString::fromStdString(rec.wellNames[i]),
                    i < rec.wellActive.size() ? rec.wellActive[i] : 0, 1);
  if (env.sendToView) env.sendToView(0x502, 0, 0);
}

void CAutoMatchSheet::SetShownParameterCount(int k) {
  // Unknown (0): every parameter of the record.
  m_parameters.SetShownParameterCount(k > 0 ? k : -1);
}

CAutoMatchSheet::~CAutoMatchSheet() {
  delete m_pProgress;
  if (Env().sendToView) Env().sendToView(0x501, 0, 0);
}

bool CAutoMatchSheet::OnInitDialog() {
  const bool b = CMyPropertySheet::OnInitDialog();
  if (!m_bInitDone) {
    m_bInitDone = true;
    m_parameters.SetModified(true);
    if (ApplyButton()) ApplyButton()->setText(QStringLiteral("Estimate"));
    if (Env().QuickTipsOn())
      ShowQuickTip(
          QStringLiteral("When you are ready to perform automatic estimation, click the Estimate button."));
  }
  return b;
}

// Only direct children are switched, and their descendants follow. Qt keeps a descendant disabled
// that was disabled in its own right, so the fields a page has greyed stay grey when the sheet is
// enabled again.
void CAutoMatchSheet::SetPagesEnabled(bool bEnabled) {
  // The progress window is a child window of the sheet and must stay live.
  for (QWidget* p : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!p->isWindow()) p->setEnabled(bEnabled);
}

// Takes the options and the window from the members that the pages' Validate stores, not from the
// widgets, so a caller has to validate first or older values go out. The well checks are read from
// the list directly. Record and document receive the same values.
void CAutoMatchSheet::PushToDocument() {
  CVeldDoc& doc = *m_rec.pDocument;
  m_rec.options = m_options.m_options;
  doc.SetMatchOptions(m_rec.options);
  m_rec.window = m_window.m_estimationWindow;
  doc.SetEstimationWindow(m_rec.window.bEnabled, m_rec.window.dStart, m_rec.window.dEnd);
  m_rec.wellActive = m_wells.GetChecks();
  for (size_t i = 0; i < m_rec.wellActive.size(); ++i)
    doc.SetObservationWellFlag(static_cast<int>(i), m_rec.wellActive[i]);
  m_rec.settings = m_estimation.GetEstimationSettings();
  doc.Estimation() = m_rec.settings;
}

// Runs one estimation. Each path returns false, also after a completed run, so the result does not
// tell a caller whether anything was estimated.
bool CAutoMatchSheet::ApplyChanges() {
  // Estimate cannot re-enter: the progress window pumps the sheet's events.
  if (m_bRunning || !m_rec.pDocument) return false;
  for (CMyPropertyPage* p :
       std::initializer_list<CMyPropertyPage*>{&m_estimation, &m_wells, &m_window, &m_options})
    if (!p->Validate()) {
      SetActivePage(p == &m_estimation ? 0 : p == &m_wells ? 2 : p == &m_window ? 3 : 4);
      return false;
    }
  // A parameters page that is not yet initialised is skipped, and the record's parameters stand as
  // they are.
  if (m_parameters.IsInitialized() && !m_parameters.ReadBackAndValidate()) return false;
  PushToDocument();

  const int n = static_cast<int>(m_rec.params.size());
  // The parameter values are counted from 1 and entry 0 is left over: three parameters need four
  // places, and reached[1] goes to params[0] below.
  const size_t sz = static_cast<size_t>(n) + 1;
  CLevenbergMarquardt& engine = m_estimation.m_engine;
  CVeldDoc& doc = *m_rec.pDocument;
  UiServices& ui = doc.Ui();
  // Has to follow PushToDocument, which has just brought the record and the document up to date:
  // the engine is loaded from the one, and the problem works on the other.
  LoadAutoMatchEngine(engine, m_rec);
  CVeldDocFitProblem problem(doc);

  // Set before the progress window can handle events. From here until the wait for that window is
  // over, Estimate, OK and Cancel return at once, so the sheet and the locals the engine works
  // with outlive the run.
  m_bRunning = true;
  SetPagesEnabled(false);
  delete m_pProgress;
  m_pProgress = new CEstimationProgressDlg(m_rec.settings.m_bShowActivity != 0, this);
  m_pProgress->show();
  const EstimationOutcome& outcome = engine.Estimate(problem, *m_pProgress);
  // A refused run stores nothing: the parameters keep their values, and the progress window goes
  // without waiting for the user.
  if (outcome.nEnd == EstimationEnd::Refused) {
    ui.MessageBox(
        MessageRequest{engine.GetRefusal(), kMsgErrorCaption, MsgIcon::Exclamation, MsgButtons::Ok});
    delete m_pProgress;
  } else {
    std::vector<double> reached(sz);
    if (outcome.nEnd == EstimationEnd::Halted) {
      ui.MessageBox(MessageRequest{kMsgHalted, {}, MsgIcon::Stop, MsgButtons::Ok});
      // The engine keeps its starting values; the sheet keeps what the run reached.
      const std::span<const double> halted = engine.GetHaltedValues();
      std::copy_n(halted.begin(), std::min(halted.size(), sz), reached.begin());
      if (halted.size() >= sz) problem.ApplyParameterValues(reached);
      m_pProgress->Finish(QString::fromLatin1(kMsgHalted));
    } else {
      engine.GetParameterValues(reached);
      if (outcome.bAllInsensitive)
        ui.MessageBox(MessageRequest{kMsgAllInsensitive, kMsgErrorCaption, MsgIcon::Exclamation, MsgButtons::Ok});
      const ResidualStatistics& st = engine.GetResidualStatistics();
      m_pProgress->Finish(QString::fromStdString(engine.GetOutcomeText()));
      ui.MessageBox(MessageRequest{outcome.FullReport(st.dMean, st.dVariance, st.dStdError),
                                   kMsgResultsCaption, MsgIcon::Information, MsgButtons::Ok});
    }
    for (int i = 1; i <= n; ++i)
      m_rec.params[static_cast<size_t>(i - 1)].dValue = reached[static_cast<size_t>(i)];
    TakeResults();
    // Brings the window up for the wait that follows. Each turn of the loop sleeps until there are
    // events, handles them and tests again, since one of them may have closed the window.
    m_pProgress->raise();
    // The window stays until the user closes it.
    while (m_pProgress && !m_pProgress->IsHaltRequested() && m_pProgress->isVisible())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    delete m_pProgress;
  }
  m_bRunning = false;
  SetPagesEnabled(true);
  // The run has changed m_rec.params behind the page's back, so the page has to show the values
  // anew.
  m_parameters.RefreshIfBound();
  raise();
  return false;
}

void CAutoMatchSheet::TakeResults() {
  TakeAutoMatchResults(m_estimation.m_engine, m_rec);
}

// Stores the pages in the record and the document without running an estimation. A refusal by one
// of the pages leaves the sheet open with nothing pushed.
void CAutoMatchSheet::OnOK() {
  if (m_bRunning) return;
  if (!m_wells.Validate()) {
    SetActivePage(2);
    return;
  }
  for (CMyPropertyPage* p : std::initializer_list<CMyPropertyPage*>{&m_estimation, &m_window, &m_options})
    if (!p->Validate()) return;
  if (m_parameters.IsInitialized() && !m_parameters.ReadBackAndValidate()) return;
  PushToDocument();
  CMyPropertySheet::OnOK();
}

void CAutoMatchSheet::OnCancel() {
  if (m_bRunning) return;
  // The runs pushed the wells and the window into the document; they go back too.
  if (CVeldDoc* pDoc = m_opening.pDocument) {
    for (size_t i = 0; i < m_opening.wellActive.size(); ++i)
      pDoc->SetObservationWellFlag(static_cast<int>(i), m_opening.wellActive[i]);
    pDoc->SetEstimationWindow(m_opening.window.bEnabled, m_opening.window.dStart, m_opening.window.dEnd);
  }
  // This drops the results of the runs as well: the parameters have their opening values again.
  // The assignment refills the same list object, so the address given to the parameters page stays
  // valid.
  m_rec = m_opening;
  CMyPropertySheet::OnCancel();
}

// True only when the sheet was closed with OK. Runs made with Estimate before a Cancel do not
// count, since OnCancel has put the record back.
bool RunAutoMatchSheet(const FrameworkEnv& env, AutoMatchRecord& rec, QWidget* pParent) {
  CAutoMatchSheet sheet(env, rec, pParent);
  return sheet.DoModal() == IDOK;
}

}  // namespace veld

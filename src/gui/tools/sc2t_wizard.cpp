/*
 * Fills one shared SC2TRecord step by step and turns it into a transmissivity report. The well and
 * aquifer pages load remembered values into the record while they are constructed, exchange them
 * with their edit fields, and write them back to the profile once the page has passed validation
 * on leaving. The units step has to be left before the later steps are shown, because it puts into
 * the record the unit strings that they display on activation. The result page computes from the
 * finished record. The measurement rows and the page grid also serve the specific-capacity wizard.
 */
#include "gui/tools/sc2t_wizard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/editors/units_page.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/quick_tip_ctrl.h"

namespace veld {

namespace {
constexpr const char* kSc2tHelpKey = "Estimate T From Specific Capacity (Tools)";
}  // namespace

namespace {

const char* const kSc2tLengths[] = {"ft", "m"};
const char* const kSc2tTimes[] = {"min", "day"};

// Upper limits for the aquifer page's exchange. The defaults of Kz/Kr and WE, both 1.0, lie
// exactly on their limits, so a change to a limit has to be checked against the default text in
// kAquiferSettings.
constexpr double kMaxSc2tStorativity = 0.5;
constexpr double kMaxAnisotropy = 1.0;
constexpr double kMinSkin = -5.0;
constexpr double kMaxSkin = 100.0;
constexpr double kMaxC = 1e10;
constexpr double kMinP = 1.5;
constexpr double kMaxP = 3.5;
constexpr double kMaxWE = 1.0;

const char* const kSc2tWelcome =
    "Use this wizard to estimate transmissivity from specific capacity measurements.\n\nYou will need the "
    "following data for this wizard:\n\n1. Pumping rate, drawdown and duration of pumping\n2. Well radius, "
    "screen depth and screen length\n3. Aquifer thickness, storativity and anisotropy ratio\n4. Well loss "
    "data (optional)";

// The remembered numbers of each page: key, default text, field of the record.
struct SC2TSetting {
  // The key is also the name under which the value is stored, so renaming one loses the remembered
  // value. The member pointer lets a single loop serve fields of different names.
  const char* pszKey;
  const char* pszDefault;
  double SC2TRecord::*pMember;
};
constexpr SC2TSetting kMeasurementSettings[] = {
    {"Q", "1.0", &SC2TRecord::dQ}, {"Sw", "1.0", &SC2TRecord::dSw}, {"Time", "1.0", &SC2TRecord::dTime}};
constexpr SC2TSetting kWellSettings[] = {{"D", "0.0", &SC2TRecord::dD},
                                         {"L", "1.0", &SC2TRecord::dL},
                                         {"Rw", "0.1", &SC2TRecord::dRw},
                                         {"B", "1.0", &SC2TRecord::dB}};
constexpr SC2TSetting kAquiferSettings[] = {
    {"S", "0.0002", &SC2TRecord::dS},    {"KzKr", "1.0", &SC2TRecord::dKzKr},
    {"Skin", "0.0", &SC2TRecord::dSkin}, {"C", "0.0", &SC2TRecord::dC},
    {"P", "2.0", &SC2TRecord::dP},       {"WE", "1.0", &SC2TRecord::dWE}};
constexpr const char* kUseWEKey = "UseWE";
constexpr const char* kWellIDKey = "WellID";

// N is deduced from the array, so a row added to a table is picked up without a count to maintain.
// For the row Rw, the loop sets rec.dRw to the stored number, with "0.1" as the default text.
template <size_t N>
void ReadSC2TSettings(const Profile& profile, SC2TRecord& rec, const SC2TSetting (&table)[N]) {
  for (const SC2TSetting& e : table)
    rec.*e.pMember = profile.GetProfileDouble(kSC2TSection, e.pszKey, e.pszDefault);
}

// Walks the same tables as the reader, which keeps the keys of both directions identical.
template <size_t N>
void WriteSC2TSettings(Profile& profile, const SC2TRecord& rec, const SC2TSetting (&table)[N]) {
  for (const SC2TSetting& e : table) profile.WriteProfileDouble(kSC2TSection, e.pszKey, rec.*e.pMember);
}

// The buddy link makes the label's ampersand letter move the focus to the field, so the letters
// must stay distinct within a page.
QLabel* AddLabelled(QWidget* pPage, QGridLayout* pGrid, int nRow, const QString& strLabel, QWidget* pField) {
  auto* pLabel = new QLabel(strLabel, pPage);
  pLabel->setBuddy(pField);
  pGrid->addWidget(pLabel, nRow, 0);
  pGrid->addWidget(pField, nRow, 1);
  return pLabel;
}

QLabel* MakeUnitLabel(QWidget* pPage, const char* pszName) {
  auto* p = new QLabel(pPage);
  p->setObjectName(QString::fromLatin1(pszName));
  return p;
}

void SetUnitText(QLabel* pLabel, const std::string& str) {
  pLabel->setText(QString::fromStdString(str));
}

}  // namespace

// Advances nRow so that consecutive calls stack their rows. A null ppUnits leaves the third column
// empty; otherwise the new label is handed back through it and named after the field, for example
// "Q" gives "QUnits".
CNumberEdit* AddNumberRow(QWidget* pPage, QGridLayout* pGrid, int& nRow, const QString& strLabel,
                          const char* pszName, QLabel** ppUnits) {
  auto* pEdit = new CNumberEdit(pPage);
  pEdit->setObjectName(QString::fromLatin1(pszName));
  AddLabelled(pPage, pGrid, nRow, strLabel, pEdit);
  if (ppUnits) {
    *ppUnits = MakeUnitLabel(pPage, (std::string(pszName) + "Units").c_str());
    pGrid->addWidget(*ppUnits, nRow, 2);
  }
  ++nRow;
  return pEdit;
}

// ---- units

CSC2TUnitsPage::CSC2TUnitsPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pRec(pRec),
      m_pLength(MakeUnitList(this, "length", kSc2tLengths)),
      m_pTime(MakeUnitList(this, "time", kSc2tTimes)),
      m_pRate(MakeUnitList(this, "rate", RateUnitChoices())) {
  SetCaption(tr("SCtoT Wizard--Step 1"));
  SetHelpKey(kSc2tHelpKey);
  // These strings are the page's own copies. The exchange moves them to and from the lists, and
  // the record learns of them when the page is left.
  m_strLength = env.profile.GetProfileString(kSC2TSection, "LUnits", "ft");
  m_strTime = env.profile.GetProfileString(kSC2TSection, "TUnits", "day");
  m_strRate = env.profile.GetProfileString(kSC2TSection, "QUnits", "consistent");
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(tr("Select units of measurement for your test data:"), this));
  auto* pGrid = new QGridLayout;
  pLayout->addLayout(pGrid);
  pLayout->addStretch(1);
  AddLabelled(this, pGrid, 0, tr("&Length:"), m_pLength);
  AddLabelled(this, pGrid, 1, tr("&Time:"), m_pTime);
  AddLabelled(this, pGrid, 2, tr("&Pumping Rate:"), m_pRate);
  // The empty third column takes the spare width, which keeps the lists next to their labels.
  pGrid->setColumnStretch(2, 1);
}

bool CSC2TUnitsPage::OnInitDialog() {
  QuickTips().AddTool(m_pLength, tr("Length units"));
  QuickTips().AddTool(m_pTime, tr("Time units"));
  QuickTips().AddTool(m_pRate, tr("Pumping rate units"));
  return CMyPropertyPage::OnInitDialog();
}

void CSC2TUnitsPage::DoDataExchange(CDataExchange& dx) {
  DDX_CBString(dx, m_pLength, m_strLength);
  DDX_CBString(dx, m_pTime, m_strTime);
  DDX_CBString(dx, m_pRate, m_strRate);
}

// The base call runs the exchange, so the three strings are current after it. If it refuses,
// neither the record's units nor the settings change and the wizard stays on this step.
bool CSC2TUnitsPage::OnKillActive() {
  if (!CMyPropertyPage::OnKillActive()) return false;
  // Must happen before a later page becomes active, since those pages copy the unit strings from
  // the record into their labels.
  SetSC2TUnits(*m_pRec, m_strLength, m_strTime, m_strRate);
  Profile& profile = Env().profile;
  profile.WriteProfileString(kSC2TSection, "LUnits", m_strLength);
  profile.WriteProfileString(kSC2TSection, "TUnits", m_strTime);
  profile.WriteProfileString(kSC2TSection, "QUnits", m_strRate);
  return true;
}

// ---- the measurement rows

CSCMeasurementFields::CSCMeasurementFields(QWidget* pPage, QGridLayout* pGrid)
    : m_pWellID(new CTipEdit(pPage)) {
  m_pWellID->setObjectName(QStringLiteral("wellID"));
  // The well ID takes row 0 and the three number rows take 1 to 3, so nRow ends at 4. That has to
  // equal kRows, from which the well page continues; a row added here needs kRows raised as well.
  int nRow = 0;
  AddLabelled(pPage, pGrid, nRow++, QObject::tr("&Well ID:"), m_pWellID);
  m_pQ = AddNumberRow(pPage, pGrid, nRow, QObject::tr("&Q:"), "Q", &m_pQUnits);
  m_pSw = AddNumberRow(pPage, pGrid, nRow, QObject::tr("&s(w):"), "Sw", &m_pSwUnits);
  m_pTime = AddNumberRow(pPage, pGrid, nRow, QObject::tr("&t:"), "time", &m_pTimeUnits);
}

// Fills the record, not the widgets; the values reach the fields through Exchange.
void CSCMeasurementFields::Load(const Profile& profile, SC2TRecord& rec) const {
  rec.strWellID = profile.GetProfileString(kSC2TSection, kWellIDKey, "");
  ReadSC2TSettings(profile, rec, kMeasurementSettings);
}

void CSCMeasurementFields::Save(Profile& profile, const SC2TRecord& rec) const {
  profile.WriteProfileString(kSC2TSection, kWellIDKey, rec.strWellID);
  WriteSC2TSettings(profile, rec, kMeasurementSettings);
}

// Serves both directions, depending on the mode of dx. A rejected number is noted in dx, which the
// caller can query with Failed(). Drawdown has to be positive because specific capacity divides by
// it.
void CSCMeasurementFields::Exchange(CDataExchange& dx, SC2TRecord& rec) const {
  DDX_Text(dx, m_pWellID, rec.strWellID);
  DDX_Positive(dx, m_pQ, rec.dQ);
  DDX_Positive(dx, m_pSw, rec.dSw);
  DDX_Positive(dx, m_pTime, rec.dTime);
}

// Called on activation and not at construction, because the user may go back and choose other
// units after the page was built.
void CSCMeasurementFields::ShowUnits(const SC2TRecord& rec) const {
  SetUnitText(m_pQUnits, rec.strRateUnits);
  SetUnitText(m_pSwUnits, rec.strLengthUnits);
  SetUnitText(m_pTimeUnits, rec.strTimeUnits);
}

void CSCMeasurementFields::AddQuickTips(CMyPropertyPage& page) const {
  page.QuickTips().AddTool(m_pWellID, QObject::tr("Well name"));
  page.QuickTips().AddTool(m_pQ, QObject::tr("Pumping rate"));
  page.QuickTips().AddTool(m_pSw, QObject::tr("Total drawdown in well at time t"));
  page.QuickTips().AddTool(m_pTime, QObject::tr("Time"));
}

// ---- well

QGridLayout* MakePageGrid(QWidget* pPage, const QString& strNote) {
  auto* pLayout = new QVBoxLayout(pPage);
  auto* pGrid = new QGridLayout;
  pGrid->setColumnStretch(1, 1);
  // The grid must be the first item added: PageGrid finds it again by index 0.
  pLayout->addLayout(pGrid);
  auto* pNote = new QLabel(strNote, pPage);
  pNote->setWordWrap(true);
  pLayout->addWidget(pNote);
  pLayout->addStretch(1);
  return pGrid;
}

// The cast is unchecked, so this may be called only for a page laid out by MakePageGrid.
QGridLayout* CSCMeasurementFields::PageGrid(QWidget* pPage) {
  return static_cast<QGridLayout*>(pPage->layout()->itemAt(0)->layout());
}

CSC2TWellPage::CSC2TWellPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_fields(this, MakePageGrid(this, tr("Measure depth d from aquifer top or water table (not from land "
                                           "surface)."))),
      m_pRec(pRec) {
  SetCaption(tr("SCtoT Wizard--Step 2"));
  SetHelpKey(kSc2tHelpKey);
  // The grid was created inside the initializer of m_fields and not kept, so it is fetched back
  // from the page's layout.
  QGridLayout* pGrid = CSCMeasurementFields::PageGrid(this);
  // Continues below the measurement rows: d lands in row 4, L in 5, r(w) in 6 and b in 7.
  int nRow = CSCMeasurementFields::kRows;
  m_pD = AddNumberRow(this, pGrid, nRow, tr("&d:"), "d", &m_pDUnits);
  m_pL = AddNumberRow(this, pGrid, nRow, tr("&L:"), "L", &m_pLUnits);
  m_pRw = AddNumberRow(this, pGrid, nRow, tr("&r(w):"), "rw", &m_pRwUnits);
  m_pB = AddNumberRow(this, pGrid, nRow, tr("&b:"), "b", &m_pBUnits);
  m_fields.Load(env.profile, *m_pRec);
  ReadSC2TSettings(env.profile, *m_pRec, kWellSettings);
}

bool CSC2TWellPage::OnInitDialog() {
  m_fields.AddQuickTips(*this);
  QuickTips().AddTool(m_pD, tr("Depth to top of screen"));
  QuickTips().AddTool(m_pL, tr("Screen length"));
  QuickTips().AddTool(m_pRw, tr("Radius of well"));
  QuickTips().AddTool(m_pB, tr("Saturated aquifer thickness"));
  return CMyPropertyPage::OnInitDialog();
}

// Refreshes the labels on each visit. The four well dimensions share the length unit, as the
// drawdown does.
bool CSC2TWellPage::OnSetActive() {
  m_fields.ShowUnits(*m_pRec);
  for (QLabel* p : {m_pDUnits, m_pLUnits, m_pRwUnits, m_pBUnits}) SetUnitText(p, m_pRec->strLengthUnits);
  return CMyPropertyPage::OnSetActive();
}

void CSC2TWellPage::DoDataExchange(CDataExchange& dx) {
  m_fields.Exchange(dx, *m_pRec);
  DDX_NonNegative(dx, m_pD, m_pRec->dD);
  DDX_Positive(dx, m_pL, m_pRec->dL);
  DDX_Positive(dx, m_pRw, m_pRec->dRw);
  DDX_Positive(dx, m_pB, m_pRec->dB);
  // The screen test compares three values, so it makes sense only when saving and after the single
  // fields have been accepted.
  if (!dx.m_bSaveAndValidate || dx.Failed()) return;
  bool bTop = false;
  // A null result means the screen fits. Otherwise the text says why, and bTop tells whether the
  // depth d or the length L is the field to point at.
  if (const char* pWhy = SC2TScreenProblem(m_pRec->dD, m_pRec->dL, m_pRec->dB, bTop)) {
    dx.SetPendingMessage(QString::fromLatin1(pWhy));
    ValidationFail(dx, bTop ? m_pD : m_pL);
  }
}

bool CSC2TWellPage::OnKillActive() {
  if (!CMyPropertyPage::OnKillActive()) return false;
  // Derived here, after validation, so it follows the latest L and b. The defaults L = 1 and b = 1
  // give 0; L = 20 in b = 50 gives 1.
  m_pRec->nPartial = m_pRec->dL < m_pRec->dB ? 1 : 0;
  m_fields.Save(Env().profile, *m_pRec);
  WriteSC2TSettings(Env().profile, *m_pRec, kWellSettings);
  return true;
}

// ---- aquifer

CSC2TAquifer::CSC2TAquifer(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pUseWE(new QRadioButton(tr("&Well Efficiency:"), this)),
      m_pStepTest(new QRadioButton(tr("Step &Test:"), this)),
      m_pRec(pRec) {
  SetCaption(tr("SCtoT Wizard--Step 3"));
  SetHelpKey(kSc2tHelpKey);
  m_pUseWE->setObjectName(QStringLiteral("useWE"));
  m_pStepTest->setObjectName(QStringLiteral("stepTest"));
  // This page has no note, so the label below the grid stays blank.
  QGridLayout* pGrid = MakePageGrid(this, QString());
  int nRow = 0;
  m_pS = AddNumberRow(this, pGrid, nRow, tr("&S:"), "S", nullptr);
  m_pKzKr = AddNumberRow(this, pGrid, nRow, tr("&Kz/Kr:"), "KzKr", nullptr);
  pGrid->addWidget(m_pUseWE, nRow++, 0, 1, 3);
  m_pWE = AddNumberRow(this, pGrid, nRow, tr("W.&E.:"), "WE", nullptr);
  pGrid->addWidget(m_pStepTest, nRow++, 0, 1, 3);
  m_pSkin = AddNumberRow(this, pGrid, nRow, tr("S&kin:"), "skin", nullptr);
  m_pC = AddNumberRow(this, pGrid, nRow, tr("&C:"), "C", &m_pCUnits);
  m_pP = AddNumberRow(this, pGrid, nRow, tr("&P:"), "P", nullptr);
  // The clicked signal comes from the user's action and not from setChecked, so the handlers can
  // check their own button without calling themselves again.
  connect(m_pUseWE, &QRadioButton::clicked, this, &CSC2TAquifer::OnWellEfficiency);
  connect(m_pStepTest, &QRadioButton::clicked, this, &CSC2TAquifer::OnStepTest);
  ReadSC2TSettings(env.profile, *m_pRec, kAquiferSettings);
  m_pRec->nUseWE = env.profile.GetProfileInt(kSC2TSection, kUseWEKey, 0);
}

bool CSC2TAquifer::OnInitDialog() {
  QuickTips().AddTool(m_pS, tr("Storativity (e.g., 0.0002 for confined, 0.2 for unconfined)"));
  QuickTips().AddTool(m_pKzKr, tr("Hydraulic conductivity anisotropy ratio (default = 1)"));
  QuickTips().AddTool(m_pSkin, tr("Wellbore skin factor (enter 0 for 100% efficiency)"));
  QuickTips().AddTool(m_pC, tr("Nonlinear well loss coefficient (enter 0 for 100% efficiency)"));
  QuickTips().AddTool(m_pP, tr("Nonlinear well loss exponent (default = 2)"));
  QuickTips().AddTool(m_pWE, tr("Well efficiency (enter 1 for 100% efficiency)"));
  const bool bResult = CMyPropertyPage::OnInitDialog();
  // Brings the enabled state of the fields in line with the remembered choice. A stored value
  // other than 1 ends up as step test.
  if (m_pRec->nUseWE == 1)
    OnWellEfficiency();
  else
    OnStepTest();
  return bResult;
}

// Disabling a field does not clear it: skin, C and P keep their texts and reappear unchanged when
// the user switches back. They also stay part of the exchange.
void CSC2TAquifer::OnWellEfficiency() {
  m_pRec->nUseWE = 1;
  m_pUseWE->setChecked(true);
  m_pWE->setEnabled(true);
  for (QWidget* p : {m_pSkin, m_pC, m_pP}) p->setEnabled(false);
}

void CSC2TAquifer::OnStepTest() {
  m_pRec->nUseWE = 0;
  m_pStepTest->setChecked(true);
  m_pWE->setEnabled(false);
  for (QWidget* p : {m_pSkin, m_pC, m_pP}) p->setEnabled(true);
}

// The unit of C comes from the record, so it has to be shown again after a change on the units
// step.
bool CSC2TAquifer::OnSetActive() {
  SetUnitText(m_pCUnits, m_pRec->strWellLossUnits);
  return CMyPropertyPage::OnSetActive();
}

void CSC2TAquifer::DoDataExchange(CDataExchange& dx) {
  DDX_PositiveBelow(dx, m_pS, m_pRec->dS, kMaxSc2tStorativity);
  DDX_PositiveBelow(dx, m_pKzKr, m_pRec->dKzKr, kMaxAnisotropy);
  // The radio index runs opposite to the flag: button 0 is well efficiency (nUseWE = 1) and button
  // 1 is step test (nUseWE = 0). The value is converted on the way in and back again on the way
  // out.
  int nChoice = m_pRec->nUseWE == 1 ? 0 : 1;
  DDX_Radio(dx, {m_pUseWE, m_pStepTest}, nChoice);
  // A negative index means no button is checked; the record then keeps its previous choice.
  if (dx.m_bSaveAndValidate && nChoice >= 0) m_pRec->nUseWE = nChoice == 0 ? 1 : 0;
  DDX_DoubleRange(dx, m_pSkin, m_pRec->dSkin, kMinSkin, kMaxSkin);
  DDX_DoubleRange(dx, m_pC, m_pRec->dC, 0.0, kMaxC);
  DDX_DoubleRange(dx, m_pP, m_pRec->dP, kMinP, kMaxP);
  DDX_PositiveBelow(dx, m_pWE, m_pRec->dWE, kMaxWE);
  // Runs last because it judges the whole record, including the drawdown from the well step, and
  // needs this page's choice and values already stored. The failure is attached to C, the field
  // that the message names.
  if (dx.m_bSaveAndValidate && !dx.Failed() && SC2TWellLossTooLarge(*m_pRec)) {
    dx.SetPendingMessage(tr("Nonlinear well loss exceeds drawdown in well. Check value of C."));
    ValidationFail(dx, m_pC);
  }
}

bool CSC2TAquifer::OnKillActive() {
  if (!CMyPropertyPage::OnKillActive()) return false;
  WriteSC2TSettings(Env().profile, *m_pRec, kAquiferSettings);
  // Stored separately because the settings tables can hold only double members.
  Env().profile.WriteProfileInt(kSC2TSection, kUseWEKey, m_pRec->nUseWE);
  return true;
}

// ---- result

CSC2TResultPage::CSC2TResultPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent)
    : CMyReportPage(env, pParent), m_pRec(pRec) {
  SetCaption(tr("SCtoT Wizard--Step 4"));
  SetHelpKey(kSc2tHelpKey);
  m_bLastPage = true;
}

// Keeps the results in a member because GenerateReport reads them; it therefore has to run before
// a report is generated, and again after the inputs change.
void CSC2TResultPage::Compute() {
  m_results = ComputeSC2T(*m_pRec);
}

// The form decides where the text goes. Only the report box form also refreshes the display; the
// other forms just fill the writer.
void CSC2TResultPage::GenerateReport(int nForm) {
  WriteSC2TReport(m_writer, nForm, *m_pRec, m_results, m_nDetails == 1, CurrentReportStamp());
  if (nForm == kReportBox) ShowReport();
}

// ---- the wizard

CSC2TWizard::CSC2TWizard(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, tr("SC to T Wizard"), pParent),
      m_start(env, this),
      m_units(env, &m_rec, this),
      m_well(env, &m_rec, this),
      m_aquifer(env, &m_rec, this),
      m_result(env, &m_rec, this) {
  m_start.SetTitle(tr("Welcome to the SCtoT Wizard!"));
  m_start.SetTip(QString::fromLatin1(kSc2tWelcome));
  m_start.SetCaption(tr("SC to T Wizard"));
  m_start.SetHelpKey(kSc2tHelpKey);
  // The order of this list is the order of the steps. The element type is spelled out because the
  // pages have different classes. They are members as well as children of the sheet: being
  // destroyed before the base class, they detach themselves and are not deleted twice.
  for (CMyPropertyPage* p :
       std::initializer_list<CMyPropertyPage*>{&m_start, &m_units, &m_well, &m_aquifer, &m_result})
    AddPage(p);
  SetWizardMode();
}

// The record lives and dies with this local wizard. Inputs survive a run only through the profile,
// which is written page by page, so cancelling later does not undo steps already left.
int RunSC2TWizard(const FrameworkEnv& env, QWidget* pParent) {
  CSC2TWizard wizard(env, pParent);
  return wizard.DoModal();
}

}  // namespace veld

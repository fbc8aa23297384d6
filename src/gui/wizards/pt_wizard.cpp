/*
 * Builds and runs the wizard that fills a NewDataSetRecord. RunNewDataSetWizard has
 * MakeNewDataSetWizard pick the sheet class for the record's kind and call Load, then runs the
 * sheet and calls Store only after Finish. Load ties the pages to the record, asks
 * NewDataSetWizardSteps for the ordered steps and StepPage for the page behind each one. Units
 * travel separately: PropagateUnits sends them to the pages once in Load and again through the
 * units page's callback, with RelabelMore as the hook for pages a derived wizard adds.
 */
#include "gui/wizards/pt_wizard.h"

namespace veld {

namespace {

using S = WizardStep;

// Holds plain pointers, which is enough because TextsOf fills them from string literals that live
// as long as the program.
struct WizardTexts {
  const char* pszName;  // caption of the framing pages and their help key
  const char* pszWelcome;
  const char* pszIntro;
  const char* pszFinish;
};

// Shared by the constant-head and pumping test wizards, so an edit here changes the finish page of
// both.
const char* const kPumpingFinish =
    "Add wells or modify the data set from the Edit menu.\n\nIdentify appropriate models with diagnostic "
    "plots "
    "(Radial Flow, Linear Flow, Bilinear Flow, Spherical Flow and Derivative) from the View menu.\n\nChoose "
    "a "
    "solution, edit aquifer properties and perform curve matching from the Match menu.\n\nPerform visual "
    "prior "
    "to automatic curve matching to refine starting estimates.";

// A kind without a case of its own gets the pumping test texts, so a new kind needs a case here if
// it is to have its own wording.
WizardTexts TextsOf(NewDataSetKind nKind) {
  switch (nKind) {
    case NewDataSetKind::ForwardSolution:
      return {
          "Forward Solution Wizard", "Welcome to the Forward Solution Wizard!",
          "This wizard prompts you for data required to simulate a pumping test.\n\nBe prepared to supply "
          "units of measurement, aquifer data (including optional data for fractured aquifers), well "
          "locations and construction details, pumping rates and aquifer hydraulic properties (T and S).",
          "Choose a solution and edit aquifer properties from the Match menu.\n\nAdd wells or modify the "
          "data "
          "set from the Edit menu."};
    case NewDataSetKind::ConstantHeadTest:
      return {"Constant-Head Test Wizard", "Welcome to the Constant-Head Test Wizard!",
              "This wizard prompts you for data required to analyze a constant-head test.\n\nBe prepared to "
              "supply "
              "units of measurement, aquifer data (including optional data for fractured aquifers), well "
              "locations and construction details, pumping rates and water-level observations.",
              kPumpingFinish};
    case NewDataSetKind::SlugTest:
      return {
          "Slug Test Wizard", "Welcome to the Slug Test Wizard!",
          "This wizard prompts you for data required to analyze a slug test.\n\nBe prepared to supply units "
          "of "
          "measurement, aquifer data, well locations and construction details, and water-level observations.",
          "Add wells or modify the data set incluing frictional well loss from the Edit menu.\n\nIdentify "
          "appropriate models with diagnostic plots (Derivative) from the View menu.\n\nChoose a solution, "
          "edit aquifer properties and perform curve matching from the Match menu.\n\nPerform visual prior "
          "to "
          "automatic curve matching to refine starting estimates."};
    default:
      return {
          "Pumping Test Wizard", "Welcome to the Pumping Test Wizard!",
          "This wizard prompts you for data required to analyze a pumping test.\n\nBe prepared to supply "
          "units "
          "of measurement, aquifer data (including optional data for fractured aquifers), well locations and "
          "construction details, pumping rates and water-level observations.",
          kPumpingFinish};
  }
}

QString CaptionOf(NewDataSetKind nKind) {
  // The sheet's own caption until the first step shows its own.
  return QString::fromLatin1(TextsOf(nKind).pszName);
}

}  // namespace

// Works from the kind and the flag alone, without any page, so the order can be checked without
// building a wizard. A multiwell pumping test gets 11 steps: the two common ones, five for the
// aquifer and pumped well, three for the observation well, then the observations. A single-well
// pumping test drops the three observation well steps and has 8; a slug test has 8 and a
// constant-head test 9.
std::vector<WizardStepCaption> NewDataSetWizardSteps(NewDataSetKind nKind, int bSingleWell) {
  struct Named {
    WizardStep nStep;
    const char* pszName;
  };
  const bool bSlug = nKind == NewDataSetKind::SlugTest;
  const bool bConstantHead = nKind == NewDataSetKind::ConstantHeadTest;
  const bool bForward = nKind == NewDataSetKind::ForwardSolution;
  // The constant-head and slug kinds override the flag: even with bSingleWell 0 they get no
  // separate observation well steps.
  const bool bMultiwell = !bSingleWell && !bConstantHead && !bSlug;
  // A single-well pumping test names its one well "Well"; the others call it "PW".
  const bool bOneWell = !bMultiwell && !bConstantHead;

  std::vector<Named> steps{{S::Units, "Units"}, {S::ProjectInfo, "Project Info"}};
  if (bSlug) {
    steps.insert(steps.end(), {{S::SlugGeneral, "General"},
                               {S::SlugAquifer, "Aquifer Data"},
                               {S::SlugScreen, "Construction"},
                               {S::OwRadius, "Radius Data"},
                               {S::SlugCorrection, "Corrections"},
                               {S::Observations, "Observations"}});
  } else {
    steps.insert(steps.end(), {{S::Aquifer, "Aquifer Data"},
                               {S::PwGeneral, bOneWell ? "Well Data" : "PW Data"},
                               {S::PwConstruction, bOneWell ? "Well Construction" : "PW Construction"},
                               {S::PwRadius, bOneWell ? "Well Radius" : "PW Radius"},
                               {S::Rates, bOneWell ? "Pumping Rates" : "PW Rate Data"}});
    // The constant-head test adds its observations here under the pumped well's name, which is why
    // the last branch below leaves this kind out; otherwise the step would appear twice.
    if (bConstantHead)
      steps.insert(steps.end(),
                   {{S::ConstantHead, "PW Constant Head"}, {S::Observations, "PW Observation Data"}});
    if (bMultiwell)
      steps.insert(
          steps.end(),
          {{S::OwGeneral, "OW Data"}, {S::OwConstruction, "OW Construction"}, {S::OwRadius, "OW Radius"}});
    // A forward solution computes its response, so its own data step takes the place of the
    // observations step.
    if (bForward)
      steps.push_back({S::Forward, "Forward Solution Data"});
    else if (!bConstantHead)
      steps.push_back({S::Observations, bMultiwell ? "OW Observations" : "Observations"});
  }

  // Captions "<name>--Step n (<step>)"; the first step of the single-well forward solution
  // carries the multiwell wizard's name, the later ones "Forward Solution Test Wizard".
  const char* pszName = bSlug           ? "Slug Test Wizard"
                        : bConstantHead ? "Constant Head Test Wizard"
                        : bForward ? (bMultiwell ? "Forward Solution Wizard" : "Forward Solution Test Wizard")
                        : bMultiwell ? "Pumping Test Wizard"
                                     : "Single Well Test Wizard";
  // For a single-well forward solution the captions run "Forward Solution Wizard--Step 1 (Units)",
  // then "Forward Solution Test Wizard--Step 2 (Project Info)". For the other kinds pszFirst and
  // pszName point to the same text.
  const char* pszFirst = bForward ? "Forward Solution Wizard" : pszName;
  std::vector<WizardStepCaption> v;
  int n = 0;
  for (const Named& step : steps) {
    ++n;
    v.push_back({step.nStep, std::string(n == 1 ? pszFirst : pszName) + "--Step " + std::to_string(n) + " (" +
                                 step.pszName + ")"});
  }
  return v;
}

// ---- CPTWizard

std::array<CWellEditPage*, 4> CPTWizard::PumpingWellPages() {
  // The constant-head page is in this list for every kind, so it is bound to the pumped well and
  // given units even in a wizard that does not show it.
  return {&m_pwGeneral, &m_pwConstruction, &m_pwRadius, &m_constantHead};
}

std::array<CWellEditPage*, 3> CPTWizard::ObsWellPages() {
  return {&m_owGeneral, &m_owConstruction, &m_owRadius};
}

// Can only make the pumping test and the forward solution; the other two kinds come from the
// derived classes through the protected constructor.
CPTWizard::CPTWizard(const FrameworkEnv& env, int bSingleWell, int bForward, QWidget* pParent)
    : CPTWizard(env, bForward ? NewDataSetKind::ForwardSolution : NewDataSetKind::PumpingTest, bSingleWell,
                pParent) {}

// Every page is built whatever the kind, and Load decides which are shown. The pages are members
// as well as child widgets: members are destroyed before the widget base, so each page has left
// the child list before Qt deletes the remaining children. Load is not called from here because
// StepPage and RelabelMore are virtual, and during this constructor the overrides and pages of a
// derived wizard are not yet available.
CPTWizard::CPTWizard(const FrameworkEnv& env, NewDataSetKind nKind, int bSingleWell, QWidget* pParent)
    : CMyPropertySheet(env, CaptionOf(nKind), pParent),
      m_start(env, this),
      m_units(env, this),
      m_projectInfo(env, this),
      m_aquifer(env, this),
      m_pwGeneral(env, this),
      m_pwConstruction(env, this),
      m_pwRadius(env, this),
      m_rates(env, nullptr, this),
      m_constantHead(env, this),
      m_owGeneral(env, this),
      m_owConstruction(env, this),
      m_owRadius(env, this),
      m_obs(env, nullptr, this),
      m_forward(env, this),
      m_finish(env, this),
      m_nKind(nKind),
      m_bSingleWell(bSingleWell) {
  SetWizardMode();
  m_bHelpToPage = true;
}

// Load uses the returned pointer at once, so each step that NewDataSetWizardSteps lists for a kind
// needs a page here or in that kind's override.
CMyPropertyPage* CPTWizard::StepPage(WizardStep nStep) {
  switch (nStep) {
    case S::Units:
      return &m_units;
    case S::ProjectInfo:
      return &m_projectInfo;
    case S::Aquifer:
      return &m_aquifer;
    case S::PwGeneral:
      return &m_pwGeneral;
    case S::PwConstruction:
      return &m_pwConstruction;
    case S::PwRadius:
      return &m_pwRadius;
    case S::Rates:
      return &m_rates;
    case S::ConstantHead:
      return &m_constantHead;
    case S::OwGeneral:
      return &m_owGeneral;
    case S::OwConstruction:
      return &m_owConstruction;
    case S::OwRadius:
      return &m_owRadius;
    case S::Observations:
      return &m_obs;
    case S::Forward:
      return &m_forward;
    default:
      return nullptr;
  }
}

void CPTWizard::Load(NewDataSetRecord& rec) {
  const WizardTexts texts = TextsOf(m_nKind);
  const int nTestType = rec.TestType();

  // The units step hands its choice on whenever it is left.
  m_units.m_units = rec.units;
  m_units.SetTestType(nTestType);
  // The callback captures this, which is fine for its lifetime because the units page holding it
  // is a member of the same wizard.
  m_units.fnPassOn = [this](const UnitsRecord& u) { PropagateUnits(u); };
  m_projectInfo.ShowTitle(true);
  m_projectInfo.SetValues(rec.projectInfo);
  // The document is optional. It is applied before the record, so a value that both calls set ends
  // up as the record has it.
  if (rec.pDocument) m_aquifer.SetFromDocument(*rec.pDocument);
  m_aquifer.LoadRecord(rec.aquifer);
  m_aquifer.m_bShowAdvanced = true;
  // The aquifer page is told of two types only: constant-head stays as it is, anything else counts
  // as a pumping test. The slug wizard has its own aquifer step in place of this page.
  m_aquifer.m_nTestType = nTestType == kTestConstantHead ? kTestConstantHead : kTestPumping;
  for (CWellEditPage* p : PumpingWellPages()) p->SetRecord(&rec.pumpingWell);
  // In the slug wizard obsWell is the test well, so the radius page bound here edits the same
  // record as the slug pages.
  for (CWellEditPage* p : ObsWellPages()) p->SetRecord(&rec.obsWell);
  m_rates.SetWell(rec.pPumpingWell);
  m_rates.SetBound(true);
  m_obs.SetWell(rec.pObsWell);
  m_obs.SetBound(true);
  m_obs.SetWizardTestType(nTestType);
  // Filled for every kind, because Store writes these four values back for every kind. Without
  // this, a wizard lacking the forward step would overwrite the record with the page's own values.
  m_forward.m_dTimeMin = rec.dTimeMin;
  m_forward.m_dTimeMax = rec.dTimeMax;
  m_forward.m_dT = rec.dTransmissivity;
  m_forward.m_dS = rec.dStorativity;
  // The callback set above only acts once the units step is left, so the pages get their first
  // units here. The call also reaches the slug pages through RelabelMore.
  PropagateUnits(rec.units);

  m_start.SetCaption(QString::fromLatin1(texts.pszName));
  m_start.SetHelpKey(texts.pszName);
  m_start.SetTitle(QString::fromLatin1(texts.pszWelcome));
  m_start.SetTip(QString::fromLatin1(texts.pszIntro));
  m_finish.SetCaption(QString::fromLatin1(texts.pszName));
  m_finish.SetHelpKey(texts.pszName);
  m_finish.SetTip(QString::fromLatin1(texts.pszFinish));

  AddPage(&m_start);
  // The framing pages surround these steps and are not numbered, so "Step 1" is the second page of
  // the sheet.
  for (const WizardStepCaption& s : NewDataSetWizardSteps(m_nKind, m_bSingleWell)) {
    CMyPropertyPage* p = StepPage(s.nStep);
    p->SetCaption(QString::fromStdString(s.strCaption));
    AddPage(p);
  }
  AddPage(&m_finish);
  // The pages of other wizards stay hidden children of the sheet.
  for (CMyPropertyPage* p : findChildren<CMyPropertyPage*>(Qt::FindDirectChildrenOnly)) {
    bool bAdded = false;
    for (int i = 0; i < GetPageCount() && !bAdded; ++i) bAdded = GetPage(i) == p;
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so an
    // unused page would otherwise appear on top of the sheet. In a single-well pumping test this
    // hides five: the constant-head page, the three observation well pages and the forward page.
    if (!bAdded) p->hide();
  }
}

// Well records are not copied here, since their pages work on the record itself. Any new page that
// keeps its own copy of a value needs a line here as well as one in Load.
void CPTWizard::Store(NewDataSetRecord& rec) const {
  rec.units = m_units.m_units;
  m_projectInfo.GetValues(rec.projectInfo);
  m_aquifer.StoreRecord(rec.aquifer);
  rec.dTimeMin = m_forward.m_dTimeMin;
  rec.dTimeMax = m_forward.m_dTimeMax;
  rec.dTransmissivity = m_forward.m_dT;
  rec.dStorativity = m_forward.m_dS;
}

// Each page gets only the units it displays: the rates page takes no length unit, and the
// observations page no rate unit.
void CPTWizard::PropagateUnits(const UnitsRecord& u) {
  const std::string& strLength = u.m_strLengthUnits;
  const std::string& strTime = u.m_strTimeUnits;
  m_aquifer.SetLengthUnits(strLength);
  for (CWellEditPage* p : PumpingWellPages()) p->SetUnits(strLength, strTime, u.m_strRateUnitText);
  for (CWellEditPage* p : ObsWellPages()) p->SetUnits(strLength, strTime, u.m_strRateUnitText);
  m_rates.SetUnits(strTime, u.m_strRateUnitText);
  m_obs.SetUnits(strLength, strTime);
  // T is taken in the unit the data set reports it in, which the conductivity unit sets.
  m_forward.SetUnits(strTime, u.TransmissivityUnitLabel());
  // Does nothing in the base class; CSTWizard uses it to pass the same units to its four slug
  // pages.
  RelabelMore(u);
}

// ---- CCHTWizard, CSTWizard

CCHTWizard::CCHTWizard(const FrameworkEnv& env, int, int, QWidget* pParent)
    : CPTWizard(env, NewDataSetKind::ConstantHeadTest, 1, pParent) {}

// The two unnamed arguments only keep the constructor's shape in line with the base class. A slug
// test has one well, so the base always receives 1.
CSTWizard::CSTWizard(const FrameworkEnv& env, int, int, QWidget* pParent)
    : CPTWizard(env, NewDataSetKind::SlugTest, 1, pParent),
      m_slugGeneral(env, this),
      m_slugAquifer(env, this),
      m_slugScreen(env, this),
      m_slugCorrection(env, this) {}

void CSTWizard::Load(NewDataSetRecord& rec) {
  // The slug pages edit the test well's record, which also holds b, Kz/Kr and the corrections.
  for (CWellEditPage* p : SlugPages()) p->SetRecord(&rec.obsWell);
  // Runs after the slug pages have their record, because the base Load sends units to those same
  // pages through PropagateUnits and RelabelMore.
  CPTWizard::Load(rec);
}

std::array<CWellEditPage*, 4> CSTWizard::SlugPages() {
  return {&m_slugGeneral, &m_slugAquifer, &m_slugScreen, &m_slugCorrection};
}

// Only the four slug steps are answered here. The steps shared with the other wizards, such as
// Units, OwRadius and Observations, fall through to the base class.
CMyPropertyPage* CSTWizard::StepPage(WizardStep nStep) {
  switch (nStep) {
    case S::SlugGeneral:
      return &m_slugGeneral;
    case S::SlugAquifer:
      return &m_slugAquifer;
    case S::SlugScreen:
      return &m_slugScreen;
    case S::SlugCorrection:
      return &m_slugCorrection;
    default:
      return CPTWizard::StepPage(nStep);
  }
}

void CSTWizard::SetLengthUnits(const std::string& strLength, const std::string& strTime) {
  // The slug wizard has no pumping rates step, so no rate unit is passed.
  for (CWellEditPage* p : SlugPages()) p->SetUnits(strLength, strTime, std::string());
}

void CSTWizard::RelabelMore(const UnitsRecord& u) {
  SetLengthUnits(u.m_strLengthUnits, u.m_strTimeUnits);
}

// The returned wizard keeps pointers into rec, so the caller must destroy it before rec goes away.
std::unique_ptr<CPTWizard> MakeNewDataSetWizard(const FrameworkEnv& env, NewDataSetRecord& rec,
                                                QWidget* pParent) {
  std::unique_ptr<CPTWizard> p;
  switch (rec.nKind) {
    case NewDataSetKind::ConstantHeadTest:
      p = std::make_unique<CCHTWizard>(env, 1, 0, pParent);
      break;
    case NewDataSetKind::SlugTest:
      p = std::make_unique<CSTWizard>(env, 1, 0, pParent);
      break;
    default:
      // One class serves both remaining kinds; the forward flag is turned back into a kind by the
      // public constructor.
      p = std::make_unique<CPTWizard>(env, rec.bSingleWell, rec.IsForward() ? 1 : 0, pParent);
      break;
  }
  // Load is virtual and runs on the finished object, so a slug wizard also binds its own pages.
  p->Load(rec);
  return p;
}

bool RunNewDataSetWizard(const FrameworkEnv& env, NewDataSetRecord& rec, QWidget* pParent) {
  std::unique_ptr<CPTWizard> p = MakeNewDataSetWizard(env, rec, pParent);
  // Any other way of closing skips Store, so units, project information, aquifer and forward
  // values stay as they were. The well records may already hold edits, since their pages work on
  // them directly; a caller that needs the old values after false has to keep a copy.
  if (p->DoModal() != ID_WIZFINISH) return false;
  p->Store(rec);
  return true;
}

}  // namespace veld

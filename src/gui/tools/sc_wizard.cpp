/*
 * Runs a shorter wizard on the transmissivity wizard's units page, measurement rows and record,
 * and reports the result without a separate computation. Leaving the units step puts the unit
 * strings into the record, the well step shows them and fills in the measurement, and the result
 * step formats the record. Both wizards use the same settings keys, so a change to those keys
 * affects both.
 */
#include "gui/tools/sc_wizard.h"

#include <initializer_list>

namespace veld {

namespace {
constexpr const char* kCalculateScHelpKey = "Calculate SC (Tools)";
const char* const kScWelcome =
    "Use this wizard to calculate the specific capacity of a well.\n\nYou will need the following data for "
    "this wizard:\n\n1. pumping rate\n2. drawdown in well\n3. test duration (optional).";
}  // namespace

// The grid holds just the measurement rows, so no row offset is needed here.
CSCWellPage::CSCWellPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_fields(this, MakePageGrid(this, tr("Measure drawdown in well, s(w), from static water level recorded "
                                           "prior to pumping."))),
      m_pRec(pRec) {
  SetCaption(tr("SC Wizard--Step 2"));
  SetHelpKey(kCalculateScHelpKey);
  m_fields.Load(env.profile, *m_pRec);
}

bool CSCWellPage::OnInitDialog() {
  m_fields.AddQuickTips(*this);
  return CMyPropertyPage::OnInitDialog();
}

bool CSCWellPage::OnSetActive() {
  m_fields.ShowUnits(*m_pRec);
  return CMyPropertyPage::OnSetActive();
}

void CSCWellPage::DoDataExchange(CDataExchange& dx) {
  m_fields.Exchange(dx, *m_pRec);
}

// Saves the measurement keys alone; the remembered screen and aquifer values of the other wizard
// stay untouched.
bool CSCWellPage::OnKillActive() {
  if (!CMyPropertyPage::OnKillActive()) return false;
  m_fields.Save(Env().profile, *m_pRec);
  return true;
}

CSCResultPage::CSCResultPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent)
    : CMyReportPage(env, pParent), m_pRec(pRec) {
  SetCaption(tr("SC Wizard--Step 3"));
  SetHelpKey(kCalculateScHelpKey);
  m_bLastPage = true;
  // Goes with the one-line result, which has no longer form to choose.
  m_nNoChoice = 1;
}

// Works straight from the record, which is why Compute can be empty.
void CSCResultPage::GenerateReport(int nForm) {
  WriteSCReport(m_writer, nForm, *m_pRec, CurrentReportStamp());
  if (nForm == kReportBox) ShowReport();
}

CSCWizard::CSCWizard(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, tr("SC Wizard"), pParent),
      m_start(env, this),
      m_units(env, &m_rec, this),
      m_well(env, &m_rec, this),
      m_result(env, &m_rec, this) {
  m_start.SetTitle(tr("Welcome to the SC Wizard!"));
  m_start.SetTip(QString::fromLatin1(kScWelcome));
  m_start.SetCaption(tr("SC Wizard"));
  // The shared units page names the other wizard in its constructor, so its caption and help key
  // are replaced here, after construction.
  m_units.SetCaption(tr("SC Wizard--Step 1"));
  m_start.SetHelpKey(kCalculateScHelpKey);
  m_units.SetHelpKey(kCalculateScHelpKey);
  for (CMyPropertyPage* p : std::initializer_list<CMyPropertyPage*>{&m_start, &m_units, &m_well, &m_result})
    AddPage(p);
  SetWizardMode();
}

int RunSCWizard(const FrameworkEnv& env, QWidget* pParent) {
  CSCWizard wizard(env, pParent);
  return wizard.DoModal();
}

}  // namespace veld

/*
 * Gives every solution its identity, its default switches and the root behaviour that concrete
 * classes inherit or override. The group half of the solution code supplies the prefix of the
 * title and help key, so the code has to be set before those strings are built. A table of
 * parameter rows ties the 1-based parameter vector to the model fields, and the set, initialise
 * and store operations all work from it. Notices from a solution and from the numerical library
 * leave through one installed notifier.
 */
#include "solutions/solution_base.h"

#include <algorithm>
#include <iterator>

#include "model/plot_types.h"
#include "platform/ui_services.h"
#include "solutions/solution_strings.h"

namespace veld {

// ParameterCountForPlot compares this text with the record's last name, so the two must match
// exactly.
CSolutionBase::CSolutionBase() : m_strCasingRadiusName(SolutionString(kStrCasingRadius)) {}

CSolutionBase::~CSolutionBase() = default;

// ---- Identity and strings ------------------------------------------------------------

int CSolutionBase::GetTestType() const {
  if (m_bConstantHead) return kConstantHeadTest;
  // Index 0x0200 leaves 0x0200 under the mask and is a slug test; index 0x0001 leaves 0 and is a
  // pumping test.
  if ((m_nIndex & 0xFF00) != 0) return kSlugTest;
  return kPumpingTest;
}

std::string CSolutionBase::GetListTitle() const {
  const auto nTab = m_strTitle.find('\t');
  return nTab == std::string::npos ? m_strTitle : m_strTitle.substr(nTab + 1);
}

const std::string& CSolutionBase::GetDisplayName() const {
  return m_strDisplayName.empty() ? m_strShortName : m_strDisplayName;
}

const char* CSolutionBase::GroupName(int nGroup) {
  switch (nGroup) {
    case kGroupConfined:
      return "Confined";
    case kGroupLeaky:
      return "Leaky";
    case kGroupUnconfined:
      return "Unconfined";
    case kGroupFractured:
      return "Fractured";
    default:
      return "";
  }
}

// Code 0x30200 splits into group 3 and index 0x200. Title and help key are not rebuilt here, so
// after a change of group they keep the old prefix until they are set again.
void CSolutionBase::SetCode(std::uint32_t nCode) {
  m_nGroup = static_cast<int>(nCode >> 16);
  m_nIndex = static_cast<int>(nCode & 0xFFFFu);
}

void CSolutionBase::SetTitleText(const std::string& strText) {
  m_strTitle = std::string(GroupName(m_nGroup)) + "\t" + strText;
}

void CSolutionBase::SetHelpTopic(const std::string& strTopic) {
  m_strHelpKey = std::string(GroupName(m_nGroup)) + ">" + strTopic;
}

void CSolutionBase::SetIdentity(const SolutionIdentity& id) {
  // Must come first: the title and help setters read m_nGroup, and a group still at 0 would give
  // them an empty prefix.
  SetCode(MakeSolutionCode(id.nGroup, id.nIndex));
  m_strShortName = SolutionString(id.nShortNameId);
  SetTitleText(id.pTitle);
  m_strDescription = id.pDescription;
  m_strCitation = id.pCitation;
  if (id.pHelpTopic != nullptr) SetHelpTopic(id.pHelpTopic);
}

void CSolutionBase::SetAxisPermissions(int nLinear, int nSemiLog, int nLog, int nFourth, int nFifth) {
  const int values[5] = {nLinear, nSemiLog, nLog, nFourth, nFifth};
  std::copy(std::begin(values), std::end(values), std::begin(m_axisPermissions));
}

void CSolutionBase::Notify(SolutionNotice kind, const std::string& strText) const {
  // Without an installed notifier the text is dropped; calling an empty std::function would throw.
  if (m_notifier) m_notifier(kind, strText);
}

void CSolutionBase::CNumericsForwarder::Notify(const std::string& strText, Severity nSeverity) {
  m_owner.Notify(nSeverity == Severity::Stop ? SolutionNotice::Failure : SolutionNotice::Message, strText);
}

SolutionNotifier MakeUiSolutionNotifier(UiServices& ui) {
  // The lambda holds a reference, so the UiServices object must outlive every copy of the
  // notifier.
  return [&ui](SolutionNotice kind, const std::string& strText) {
    switch (kind) {
      case SolutionNotice::HelpPopup:
        ui.ShowHelpPopup(strText);
        break;
      case SolutionNotice::Failure:
        ui.Message(strText, MsgIcon::Stop);
        break;
      case SolutionNotice::Message:
        ui.Message(strText, MsgIcon::Exclamation);
        break;
    }
  };
}

// ---- Options and defaults ---------------------------------------------------------------

int CSolutionBase::FindDefaultOption() const {
  // The search is case-sensitive, and an empty list also ends in 1.
  for (size_t i = 0; i < m_optionNames.size(); ++i)
    if (m_optionNames[i].find("default") != std::string::npos) return static_cast<int>(i) + 1;
  return 1;
}

void CSolutionBase::SetConstantHeadDefaults() {
  m_bBoundaries = false;
  m_bConstantHead = true;
  m_bAgarwal = true;
  m_bComposite = false;
  m_bRecovery = true;
  m_bConstantHeadCompanion = true;
  m_bImageWells = false;
  m_bWellLoss = false;
  m_nFamilyOption = 0;
  // Replaces the whole transform word, so time flags set earlier in its second byte are lost.
  m_nDefaultTransform = kTransformConstantHead;
}

void CSolutionBase::SetConstantHeadRecoveryDefaults() {
  m_bComposite = false;
  m_bConstantHead = true;
  m_bAgarwal = true;
  m_bRecovery = true;
  m_bImageWells = false;
  m_bWellLoss = false;
  m_nFamilyOption = 0;
}

// ---- Root bodies of the virtual operations ------------------------------------------------

void CSolutionBase::SetParameters(const double* pValues, double) {
  int i = 1;
  for (const ParamRow& r : m_paramRows) {
    // A row without a member still uses up its entry, which keeps later rows aligned. Entry 0 is
    // never read.
    if (r.pMember) this->*r.pMember = pValues[i];
    ++i;
  }
}

int CSolutionBase::InitParameters(SolutionHost& host) {
  if (m_paramRows.empty()) return 0;
  return InitParameterRecord(host, m_nInitialGuessKind, m_paramRows, m_nParamCount);
}
void CSolutionBase::StoreParameters(SolutionHost& host) {
  StoreParameterRecord(host, m_paramRows);
}
int CSolutionBase::ReportDerivedParameters(SolutionHost&) {
  return 0;
}

bool CSolutionBase::UsesPumpingPeriodOnly() const {
  // A transform of 0x0100 shifts down to 1 and sets the pumping flag. With no time flags,
  // m_bRecovery alone decides which period a constant-head solution uses.
  return ((m_nDefaultTransform >> 8) & kTimePumpingOnly) != 0 || (m_bConstantHead && !m_bRecovery);
}

bool CSolutionBase::UsesRecoveryPeriodOnly() const {
  return ((m_nDefaultTransform >> 8) & kTimeRecoveryRatio) != 0 || (m_bConstantHead && m_bRecovery);
}

// A return of 0 means nothing was supplied: the root leaves the output reference unwritten, as do
// the similar bodies below.
int CSolutionBase::GetAuxLabel(std::string&) const {
  return 0;
}
double CSolutionBase::GetAuxValue() const {
  return 0.0;
}
int CSolutionBase::GetAuxInput(const double*, double&) const {
  return 0;
}
int CSolutionBase::DampingFromGeometry(double, double, double&) {
  return 0;
}
int CSolutionBase::FindFamilyIndex(double) const {
  return 0;
}
double CSolutionBase::FamilyValueAt(int) const {
  return 0.0;
}
// With no return value to signal it, the output simply keeps what the caller put there.
void CSolutionBase::FamilyToRatio(double, double, double, double&) const {}
void CSolutionBase::RatioToFamily(double, double, double, double&) const {}
double CSolutionBase::FunctionValue(double) {
  return 0.0;
}
void CSolutionBase::RootFunction(double, double&, double&) {}

// ---- Rules on the parameter record ------------------------------------------------------------

void CSolutionBase::ApplyRootParameterFactors(const std::string* pNames, double* pFactors, int nCount,
                                              double dTransmissivityFactor, double dConductivityFactor,
                                              bool bShowButlerCD) {
  // Resetting first clears factors left from an earlier record, so unmatched names end at 1.
  for (int i = 1; i <= nCount; ++i) pFactors[i] = 1.0;
  if (nCount >= 1) {
    if (pNames[1] == "T")
      pFactors[1] = dTransmissivityFactor;
    else if (pNames[1] == "K" || pNames[1] == "Kr")
      pFactors[1] = dConductivityFactor;
  }
  // C(D) is recognised only in positions 2 and 3.
  for (int i = 2; i <= 3 && i <= nCount; ++i)
    if (pNames[i] == "C(D)" && bShowButlerCD) pFactors[i] = 2.0;
  if (nCount >= 4 && (pNames[4] == "K'" || pNames[4] == "Kr'")) pFactors[4] = dConductivityFactor;
}

int CSolutionBase::ParameterCountForPlot(int nPlotType, const std::string& strLastName) const {
  // Lowering the count can hide only the final entry, hence the check that the casing radius is
  // last.
  if (m_bConstantHead && (nPlotType == kViewDisplacementTime || nPlotType == kViewDischargeTime) &&
      strLastName == m_strCasingRadiusName)
    return m_nParamCount - 1;
  return m_nParamCount;
}

int CSolutionBase::LeakanceFromRB(const std::string* pNames, const double* pValues, int nCount, double r,
                                  double& dLeakance, int nWhich) const {
  // Written as a negation so that a NaN distance is rejected along with zero and negative ones.
  if (m_nGroup != kGroupLeaky || !(r > 0.0)) return 0;
  int nWanted = nWhich == 1 ? 1 : 2;
  for (int i = 1; i <= nCount; ++i) {
    if (pNames[i].find("r/B") == std::string::npos && pNames[i].find("1/B") == std::string::npos) continue;
    // With nWhich 2 the first matching name lowers the counter from 2 to 1 and is skipped; the
    // second brings it to 0 and is used.
    if (--nWanted > 0) continue;
    const double v = pValues[i];
    if (!(v > 0.0)) return 0;
    // Entry 1 is taken as T. With T = 100, r/B = 0.2 and r = 10 the result is 100 * 0.04 / 100 =
    // 0.04.
    dLeakance = pValues[1] * v * v / (r * r);
    return 1;
  }
  return 0;
}

}  // namespace veld

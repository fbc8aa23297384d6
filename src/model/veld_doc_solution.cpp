// The exchange between the parameter record, the current solution and the
// document: building the record when a solution is chosen or refreshed, and
// writing new values back through the solution.

#include <algorithm>

#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// A search range reaches no further than the values its parameter can take: a guess's
// 0.01 to 100 times its value (a storativity of 0.2 would be searched up to 20) or a
// range kept from another solution is cut at the validity limits, and a range wholly
// beyond them becomes the limits themselves.
void KeepSearchRangesValid(ParamRecord& rec) {
  const int n = std::clamp(rec.m_nParamCount, 0, kMaxParams);
  for (int i = 1; i <= n; ++i) {
    const double lo = rec.m_paramLowerLimit[i], hi = rec.m_paramUpperLimit[i];
    if (!(lo < hi)) continue;  // no limits given
    double& dMin = rec.m_paramMin[i];
    double& dMax = rec.m_paramMax[i];
    dMin = std::max(dMin, lo);
    dMax = std::min(dMax, hi);
    if (!(dMin <= dMax)) {
      dMin = lo;
      dMax = hi;
    }
  }
}

}  // namespace

bool CVeldDoc::HasParamRecord() const {
  for (const Series<double>* p :
       {&m_paramValues, &m_paramEstimates, &m_paramInitial, &m_paramFactors, &m_paramMin, &m_paramMax,
        &m_paramStdErrors, &m_paramSaved, &m_paramLowerLimit, &m_paramUpperLimit})
    if (p->GetSize() < kParamRecordSize) return false;
  for (const Series<int>* p : {&m_paramActive, &m_paramKinds, &m_familyParams, &m_familyCurveKinds})
    if (p->GetSize() < kParamRecordSize) return false;
  return m_paramCorrelations.GetSize() >= kCorrelationSize && m_paramNames.GetSize() >= kParamRecordSize &&
         m_paramUnits.GetSize() >= kParamRecordSize;
}

void CVeldDoc::UpdateSolutionState(int bRefreshToolbar, int bKeepFamily) {
  m_bViewStateCopied = 0;
  if (!m_pSolution) {
    m_strSolutionTitle.clear();
    m_nTransformCode = 0;
    return;
  }
  CSolutionBase& sol = *m_pSolution;
  if (const int nGroup = sol.GetGroup(); nGroup >= kGroupConfined && nGroup <= kGroupFractured)
    m_strAquiferType = CSolutionBase::GroupName(nGroup);
  const bool bRecord = HasParamRecord();
  if (!m_bLoadFailed && bRecord)
    for (int i = 1; i <= 15; ++i) m_paramActive[i] = 1;

  const int nFamilyParam = m_nFamilyParam;
  m_nFamilyParamCount = 1;
  m_strSolutionName = sol.GetShortName();
  m_strSolutionTitle = sol.GetTitle();

  // With errors in the data the solution cannot fill the record: it keeps what
  // it held, and stays stale when it belonged to another solution, so that no
  // later write-back puts the old values into this solution's slots.
  if (m_bDataValid && bRecord) {
    sol.InitParameters(*this);
    KeepSearchRangesValid(*this);
    m_pParamRecordSolution = &sol;
  }

  CopySolutionCaps();
  CopySolutionOptions();
  CopySolutionTransform();
  SetShowNormalizedHead(m_viewOptions[kViewShowNormalizedHead]);
  sol.SetParameterFactors(*this);

  const int n = bRecord ? std::clamp(m_nParamCount, 0, kMaxParams) : 0;
  for (int i = 1; i <= n; ++i) m_paramInitial[i] = m_paramValues[i];

  StoreAxisTitles();
  if (!bKeepFamily) m_nFamilyParam = nFamilyParam;
  if (m_nFamilyParam > 0 && bRefreshToolbar) UpdateParameterToolbar();
}

void CVeldDoc::ApplySolutionToDocument(int bRefreshToolbar, int bPushUndo) {
  if (IsParamRecordStale()) return;
  m_pSolution->StoreParameters(*this);
  m_pSolution->SetParameterFactors(*this);
  if (bPushUndo) PushUndoState();
  LoadAxisTitles();
  if (m_nFamilyParam > 0 && bRefreshToolbar) ShowParameterValue();
}

void CVeldDoc::CopySolutionCaps() {
  if (!m_pSolution) return;
  const CSolutionBase& sol = *m_pSolution;
  m_bCompositeAvailable = sol.m_bComposite;
  m_bRecoveryAllowed = sol.m_bRecovery;
  m_bPartialPenetration = sol.m_bPartialPenetration ? sol.m_bPartialPenetrationDefault : 0;
  m_bImageWells = sol.m_bImageWells;
  m_bMultipleWells = sol.m_bMatchSpare;
  m_bWellLoss = sol.m_bWellLoss;
  m_nFamilyKind = sol.m_nFamilyKind;
  m_nFamilyParam = sol.m_nDefaultFamilyParam;
  m_nFamilyOption = sol.m_nFamilyOption;
  m_bFirstObsWellOnly = sol.m_bConstantHead ? 1 : sol.m_bSingleWell;
}

void CVeldDoc::CopySolutionOptions() {
  if (!m_pSolution) return;
  std::copy(std::begin(m_pSolution->m_axisPermissions), std::end(m_pSolution->m_axisPermissions),
            m_axisPermissions.begin());
}

void CVeldDoc::CopySolutionTransform() {
  if (m_pSolution) m_nTransformCode = m_pSolution->m_nDefaultTransform;
}

void CVeldDoc::NotifySolutionChanged() {
  if (m_pSolution) m_pSolution->SetParameterFactors(*this);
}

int CVeldDoc::SetShowNormalizedHead(int nValue) {
  int& nSwitch = m_viewOptions[kViewShowNormalizedHead];
  if (m_nTestType == kTestSlug) {
    nSwitch = nValue;
    switch (GetSolutionCode()) {
      case kCodeBouwerRice1976Confined:
      case kCodeHvorslev1951Confined:
      case kCodeDagan1978Confined:
      case kCodeBouwerRice1976Unconfined:
      case kCodeHvorslev1951Unconfined:
      case kCodeDagan1978:
        // The straight-line slug methods plot a falling head as normalized head.
        if (m_dSlugH0 < 0.0) nSwitch = 1;
        m_nTransformCode = nSwitch == 1 ? 2 : 0;
        break;
      case kCodePeres1989:  // the deconvolution keeps its own transform
        break;
      case kCodeDagan1978PartSubmerged:  // partially submerged screen: always normalized
        nSwitch = 1;
        m_nTransformCode = 3;
        break;
      default:
        m_nTransformCode = nSwitch == 1 ? 2 : 0;
        break;
    }
  }
  if (m_pSolution) m_pSolution->m_bNormalizedHead = nSwitch != 0;
  return nSwitch;
}

}  // namespace veld

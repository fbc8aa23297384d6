// Evaluation of the current solution against the data: the global observation
// index, the observed and simulated values that the estimators fit, and the
// superposition of the solution over the pumping wells and their rate periods.
//
// The solution object is reloaded before every value (aquifer values, unit
// strings, observation point, source well, rate period), so evaluations for
// different wells, plots and vectors may interleave freely. What is evaluated
// comes with the request (eval_request.h); the document's current solution,
// parameters and plot type only make the request of the pointer forms.

#include <algorithm>
#include <cmath>

#include "model/units.h"
#include "model/veld_doc.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Rate of the last period before recovery (the reference rate of a source).
double LastPumpingRate(const CWell& well) {
  return well.GetRate(std::min(well.m_nPumpingPeriods, well.GetRateCount()));
}

}  // namespace

SolutionWell MakeSolutionWell(const CWell& w, int nPenetration) {
  SolutionWell sw;
  sw.dX = w.GetX();
  sw.dY = w.GetY();
  sw.dCasingRadius = w.GetCasingRadius();
  sw.dWellRadius = w.GetRadius();
  sw.dEquipmentRadius = w.GetEquipmentRadius();
  sw.dPackerRadius = w.GetPackerRadius();
  sw.dScreenTop = w.GetScreenTop();
  sw.dScreenBottom = w.GetScreenBottom();
  sw.dDepth = w.m_dPiezometerDepth;
  sw.nPenetration = nPenetration;
  return sw;
}

EvalRequest CVeldDoc::CurrentEvalRequest(const double* pParams) const {
  return EvalRequest{m_pSolution, std::span<const double>(pParams, kParamRecordSize), m_nPlotType,
                     m_bDrawingCurves ? EvalMode::Curve : EvalMode::Observation};
}

// ---- Global observation index ---------------------------------------------------------

CWell* CVeldDoc::LocateObservation(int nIndex, int& nPoint) const {
  nPoint = 0;
  if (nIndex < 1) return nullptr;
  const size_t nWells =
      m_bFirstObsWellOnly ? std::min<size_t>(1, m_observationWells.size()) : m_observationWells.size();
  int nTotal = 0;
  for (size_t i = 0; i < nWells; ++i) {
    CWell* pWell = m_observationWells[i];
    const int n = pWell->GetPointCount();
    if (nIndex <= nTotal + n) {
      nPoint = nIndex - nTotal;
      return pWell;
    }
    nTotal += n;
  }
  return nullptr;
}

namespace {
// On the distance-drawdown plot global index i is observation well i.
CWell* DistanceDrawdownWell(const std::vector<CWell*>& wells, int bFirstOnly, int nIndex) {
  const int nWells =
      bFirstOnly ? std::min(1, static_cast<int>(wells.size())) : static_cast<int>(wells.size());
  return nIndex >= 1 && nIndex <= nWells ? wells[static_cast<size_t>(nIndex - 1)] : nullptr;
}
}  // namespace

int CVeldDoc::GetObservationForFit(double& dValue, double& dWeight, int nIndex) {
  dValue = 0.0;
  dWeight = 0.0;
  double dStart = 0.0, dEnd = 0.0;
  const int bWindow = GetTimeWindow(dStart, dEnd);

  if (m_nPlotType == kViewDistanceDrawdown) {
    CWell* pWell = DistanceDrawdownWell(m_observationWells, m_bFirstObsWellOnly, nIndex);
    if (!pWell) return 0;
    double w = 0.0;
    dValue = pWell->InterpolateValueWeight(m_dDistanceDrawdownTime, w);
    dWeight = pWell->m_bActive ? w : 0.0;
    return 1;
  }

  int k = 0;
  CWell* pWell = LocateObservation(nIndex, k);
  if (!pWell) return 0;
  const double t = pWell->GetObsTime(k);
  double s = pWell->GetValue(k, GetTimeTransformKind());
  if (m_pSolution && m_pSolution->m_bConstantHead && !IsRecoveryPlot(m_nPlotType))
    CorrectDisplacement(s, t, 0);
  double w = pWell->m_bActive ? pWell->GetWeight(k, m_nWeightingMethod) : 0.0;
  if (bWindow) {
    if (t < dStart || t > dEnd || t <= 0.0) w = 0.0;
    // The reading at the very end of pumping is the last drawdown, not a recovery
    // reading: the recovery plots and the recovery-only solutions leave it out (the
    // window itself ends at the recovery start, inclusive).
    const bool bRecoveryOnly =
        IsRecoveryPlot(m_nPlotType) || (m_pSolution && m_pSolution->UsesRecoveryPeriodOnly());
    if (bRecoveryOnly && !m_pumpingWells.empty() && !(t > m_pumpingWells.front()->m_dRecoveryStart)) w = 0.0;
  }
  // Points outside the pumped aquifer carry a layer code in the high half.
  if (m_pSolution && !m_pSolution->m_bSecondAquiferWells &&
      (static_cast<unsigned>(pWell->m_nPenetration) >> 16) != 0)
    w = 0.0;
  dValue = s;
  dWeight = w;
  return 1;
}

const CWell* CVeldDoc::ObservationToSimulate(const EvalRequest& req, int nIndex, double& t) const {
  t = 0.0;
  if (req.nPlotType == kViewDistanceDrawdown) {
    t = m_dDistanceDrawdownTime;
    return DistanceDrawdownWell(m_observationWells, m_bFirstObsWellOnly, nIndex);
  }
  int k = 0;
  const CWell* pWell = LocateObservation(nIndex, k);
  if (pWell) {
    t = pWell->GetObsTime(k);
    const CSolutionBase* pSol = req.pSolution;
    if (req.nPlotType == kViewAgarwal || (pSol && pSol->m_bConstantHead && pSol->UsesRecoveryPeriodOnly())) {
      double s = 0.0;
      TransformTime(t, s, 0x800);
    }
  }
  return pWell;
}

int CVeldDoc::SimulateObservation(double& dValue, const double* pParams, int nIndex) {
  dValue = 0.0;
  double t = 0.0;
  const EvalRequest req = CurrentEvalRequest(pParams);
  // An index past the last observation (an estimator that counts the points of
  // every well while only the first takes part) has nothing to simulate.
  const CWell* pWell = ObservationToSimulate(req, nIndex, t);
  if (!pWell || !m_pSolution) return 0;
  return Superpose(req, ComputeReferenceDistance(), t, dValue, *pWell);
}

int CVeldDoc::SimulateObservation(const EvalRequest& req, double& dValue, int nIndex) const {
  dValue = 0.0;
  double t = 0.0;
  const CWell* pWell = ObservationToSimulate(req, nIndex, t);
  if (!pWell) return 0;
  return SimulateDisplacement(req, t, dValue, *pWell);
}

// ---- Superposition ----------------------------------------------------------------------

int CVeldDoc::SimulateDisplacement(double t, double& dValue, const double* pParams, const CWell& well) {
  dValue = 0.0;
  if (!m_pSolution) return 0;
  return Superpose(CurrentEvalRequest(pParams), ComputeReferenceDistance(), t, dValue, well);
}

int CVeldDoc::SimulateDisplacement(const EvalRequest& req, double t, double& dValue,
                                   const CWell& well) const {
  dValue = 0.0;
  if (!req.pSolution) return 0;
  return Superpose(req, ReferenceDistance(req.pSolution), t, dValue, well);
}

int CVeldDoc::Superpose(const EvalRequest& req, double rRef, double t, double& dValue, const CWell& well) const {
  CSolutionBase& sol = *req.pSolution;
  const double* pParams = req.params.data();
  const int nPlotType = req.nPlotType;
  const bool bCurve = req.nMode == EvalMode::Curve;
  sol.ClearNoValue();

  sol.m_dThickness = m_dThickness;
  sol.m_dAquitardThickness1 = m_dAquitardThickness1;
  sol.m_dAquitardThickness2 = m_dAquitardThickness2;
  sol.m_dAnisotropy = m_dAnisotropy;
  sol.m_dSlabThickness = m_dSlabThickness;
  sol.SetWellLossOptions(KinematicViscosityInDataUnits(), GravityInDataUnits(), m_slugCorrections[2] != 0);
  sol.m_bImageWellsOn = sol.m_bImageWells && m_bBoundariesEnabled;
  sol.m_strLengthUnit = m_strLengthUnits;
  sol.m_strTimeUnit = m_strTimeUnits;

  if (m_nTestType == kTestSlug) {
    if (m_observationWells.empty()) return 0;
    const CWell& test = *m_observationWells.front();
    sol.SetParameters(pParams, 1.0);
    sol.m_dH0 = test.m_dInitialDisplacement;
    sol.m_dH0Corrected = test.m_dExpectedInitialDisplacement;
    sol.m_dStaticColumn = test.m_dStaticWaterColumn;
    sol.m_dObsStaticColumn = well.m_dStaticWaterColumn;
    sol.m_dTransducerDepth = test.m_dTransducerDepth;
    // The document's correction switches: casing correction on, its method, friction loss.
    sol.SetVerticalOptions(m_dSlugDepth, m_slugCorrections[1], m_slugCorrections[0] != 0);
    sol.SetPumpingWell(MakeSolutionWell(test, test.GetScreenLength() < m_dThickness ? 1 : 0));
    sol.SetObservationWell(MakeSolutionWell(well, well.m_nPenetration));
    sol.m_dSkinRadius = m_dSlugSkinRadius;
    sol.m_bPartialPenetrationOn = true;
    sol.m_nSourceIndex = 0;
    dValue = sol.EvaluateAt(t);
    return ValueOrReason(sol, dValue);
  }

  sol.m_dWedgeAngle = m_dWedgeAngle;
  sol.m_dFractureDepth = m_dFractureDepth;
  sol.m_dSphereDiameter = m_dSphereDiameter;
  sol.m_dTrenchLength = m_dTrenchLength;
  sol.m_dStripWall = m_dStripXL;
  sol.m_dStripWidth = m_dStripW;
  sol.SetObservationWell(MakeSolutionWell(well, well.m_nPenetration));

  const bool bWellLoss = sol.m_bWellLoss;
  const bool bConstantHead = sol.m_bConstantHead;
  const bool bPumpingOnly = sol.UsesPumpingPeriodOnly();
  const bool bRecoveryOnly = sol.UsesRecoveryPeriodOnly();
  const bool bResidual = ((bCurve || bConstantHead) && nPlotType == kViewResidualDrawdown) || bRecoveryOnly;
  const bool bAgarwal = nPlotType == kViewAgarwal;
  sol.m_bAgarwalMode = bAgarwal;
  sol.m_bPartialPenetrationOn = m_bPartialPenetration != 0;
  sol.m_bRecoveryMode = bResidual;
  sol.m_bGuardSign = !req.bUnguarded;

  const double f = m_dRateFactor;
  // Pumping alone (no rate or held head below 0) never raises the level above static
  // in a model whose unit response never falls; the solution says whether it is one
  // whose route can cross 0 all the same.
  bool bDrawdownOnly = sol.GuardsDrawdownSign();
  const size_t nSources =
      m_bMultipleWells ? m_pumpingWells.size() : std::min<size_t>(1, m_pumpingWells.size());
  double s = 0.0;
  for (size_t u = 0; u < nSources; ++u) {
    const CWell& src = *m_pumpingWells[u];
    double tt = t;
    double d = src.DistanceTo(well);
    if (nPlotType == kViewDistanceDrawdown && bCurve) {
      // The curve of the distance-drawdown plot runs over distance: the point
      // at distance t from the source toward the well, at the plot's time.
      // Inside the pumping well's radius the point is on its screen, as the
      // distance below is.
      double x = src.GetX();
      double y = src.GetY();
      well.PointToward(x, y, std::max(t, src.GetRadius()));
      sol.m_obs.dX = x;
      sol.m_obs.dY = y;
      d = t;
      tt = m_dDistanceDrawdownTime;
    }
    d = std::max(d, src.GetRadius());
    sol.SetParameters(pParams, d / rRef);
    sol.m_dDistance = d;
    sol.m_dRefDistance = rRef;
    sol.SetPumpingWellEx(MakeSolutionWell(src, src.m_nPenetration), src.m_dHorizontalLength,
                         src.m_dHorizontalDepth);
    sol.m_nSourceIndex = static_cast<int>(u);

    int k0 = 1;
    int k1 = src.GetTestType() == kTestSlug ? 0 : src.GetRateCount();
    if (bPumpingOnly) {
      k1 = (bConstantHead || !sol.m_bVariableRate) ? 1 : src.m_nPumpingPeriods;
    } else if (bAgarwal) {
      k0 = k1 = src.m_nRecoveryIndex;
    } else if (bResidual) {
      k1 = bConstantHead ? 1 : src.m_nRecoveryIndex;
    } else if (bConstantHead) {
      k1 = 1;
    }
    k0 = std::max(k0, 1);  // a source without recovery has no Agarwal period
    k1 = std::min(k1, src.GetRateCount());

    if (bConstantHead && src.m_dConstantHead < 0.0) bDrawdownOnly = false;
    for (int k = k0; k <= k1; ++k)
      if (src.GetRate(k) * f < 0.0) bDrawdownOnly = false;

    const double dRefRate = LastPumpingRate(src) * f;
    const int nPeriodOfT = bWellLoss ? src.FindRatePeriod(tt) : 0;
    const CSolutionBase::CPeriodSum sum(sol);
    for (int k = k0; k <= k1; ++k) {
      const double tk = src.GetRateTime(k);
      sol.SetTimeReference(src.GetRate(k) * f, src.GetRate(k - 1) * f, dRefRate, tk, src.m_dRecoveryStart);
      if (!bConstantHead || bAgarwal) {
        const double dRefTime = bRecoveryOnly ? src.m_dRecoveryStart : tk;
        if (bConstantHead || dRefTime < tt || (bAgarwal && tt > 0.0)) {
          s += sol.EvaluateAt(tt);
          if (bWellLoss && (k == nPeriodOfT || bAgarwal)) s += sol.NonlinearWellLoss();
        }
      } else {
        sol.m_dConstantHead = src.m_dConstantHead;
        if (nPlotType == kViewDischargeTime && bCurve)
          s += sol.ScaledResponse(tt) / f;
        else if (nPlotType == kViewResidualDrawdown)
          s += sol.EvaluateAt(tt);
        else
          s += sol.UnscaledResponse(tt) * f;
      }
    }
  }

  if (!ValueOrReason(sol, dValue)) return 0;
  // Each rate step adds its step times a unit response that grows with time, so
  // with no injection the sum is never below 0; a residual drawdown is the
  // difference of two nearly equal values whose rounding and inversion errors
  // can exceed it.
  if (bDrawdownOnly && !req.bUnguarded) s = std::max(s, 0.0);

  // The model gives the drawdown of a constant-thickness aquifer; map it back
  // to the measured drawdown of a dewatering one.
  if ((sol.m_nDefaultTransform & 0xFF) == kTransformJacob)
    s = CSolutionBase::JacobBackConversion(s, m_dThickness);
  dValue = s;
  return 1;
}

int CVeldDoc::ValueOrReason(const CSolutionBase& sol, double& dValue) const {
  if (sol.NoValueReason().empty()) return 1;
  dValue = 0.0;
  m_ui.SetStatusText(sol.NoValueReason());
  return 0;
}

double CVeldDoc::ComputeReferenceDistance() {
  if (m_nTestType == kTestSlug || m_pumpingWells.empty()) return 1.0;
  m_dRefDistance = ReferenceDistance(m_pSolution);
  return m_dRefDistance;
}

double CVeldDoc::ReferenceDistance(const CSolutionBase* pSolution) const {
  if (m_nTestType == kTestSlug || m_pumpingWells.empty()) return 1.0;
  const CWell& src = *m_pumpingWells.front();
  double r = src.GetRadius();
  // A solution that fits the source's r(w) takes it from the record.
  if (pSolution) {
    const int i = pSolution->m_nWellRadiusParam;
    if (i >= 1 && i <= pSolution->m_nParamCount && i < m_paramValues.GetSize()) r = m_paramValues[i];
  }
  if (!m_observationWells.empty()) {
    const double d = src.DistanceTo(*m_observationWells.front());
    if (d >= r) r = d;
  }
  return r;
}

double CVeldDoc::ComputeDimensionlessFactor() const {
  return m_dThickness * m_dThickness * m_paramValues.At(4) / (m_dRefDistance * m_dRefDistance);
}

double CVeldDoc::KinematicViscosityInDataUnits() const {
  const double a = CorrectionLengthScale(m_strLengthUnits);
  return a * a * CorrectionTimeScale(m_strTimeUnits) * m_dKinematicViscosity;
}

double CVeldDoc::GravityInDataUnits() const {
  const double c = CorrectionTimeScale(m_strTimeUnits);
  return CorrectionLengthScale(m_strLengthUnits) * c * c * m_dGravity;
}

// ---- Corrections and transforms ------------------------------------------------------------

void CVeldDoc::CorrectDisplacement(double& s, double t, int nCode) const {
  const int nTransform = (nCode > 0 ? nCode : m_nTransformCode) & 0xFF;
  switch (nTransform) {
    case 1:
      s = std::max(s - s * s / (2.0 * m_dThickness), kTiny);
      break;
    case 2:
      s /= m_dSlugH0;
      break;
    case 3: {
      const double h = m_dSlugStaticColumn;
      const double H0 = m_dSlugH0;
      s = s * (2.0 * h - H0) / (H0 * (2.0 * h - s));
      break;
    }
    case 4:
      if (!m_pumpingWells.empty()) s /= m_pumpingWells.front()->RateAt(t);
      break;
    case 6:
      s /= t;
      break;
    case 7:
      if (!m_pumpingWells.empty())
        s -= m_paramValues.At(4) *
             std::pow(m_dRateFactor * m_pumpingWells.front()->RateAt(t), m_paramValues.At(5));
      break;
    default:
      break;
  }
}

void CVeldDoc::TransformTime(double& t, double& s, int nCode) const {
  if (m_pumpingWells.empty()) return;
  const CWell& src = *m_pumpingWells.front();
  const int nTransform = ((nCode > 0 ? nCode : m_nTransformCode) >> 8) & 0xFF;
  switch (nTransform) {
    case 1:
      if (m_bVariableRate) {
        const double Q = src.GetRate(src.FindPumpingPeriod(t));
        if (Q != 0.0) s = LastPumpingRate(src) * s / Q;
        t = src.VariableRateFactor(t);
      }
      break;
    case 2:
      t = src.RecoveryRateFactor(t);
      break;
    case 4:
      t = t / (t - src.m_dRecoveryStart);
      break;
    case 8:
      t = src.AgarwalTime(t);
      break;
    default:
      break;
  }
}

int CVeldDoc::GetTimeTransformKind(int nPlotType) const {
  if (nPlotType == kViewAgarwal) return 1;
  if (nPlotType == kViewDistanceDrawdown) return 3;
  if (m_pSolution && (m_pSolution->m_nDefaultTransform & 0xFF) == kTransformPeres) return 2;
  return 0;
}

// ---- Curve values -----------------------------------------------------------------------

int CVeldDoc::SimulateCurveValue(double t, double& dValue, const double* pParams, int nObsWell) {
  if (m_pSolution) ComputeReferenceDistance();
  return SimulateCurveValue(CurrentEvalRequest(pParams), t, dValue, nObsWell);
}

int CVeldDoc::SimulateCurveValue(const EvalRequest& req, double t, double& dValue, int nObsWell) const {
  dValue = 0.0;
  if (!req.pSolution || nObsWell < 0 || nObsWell >= static_cast<int>(m_observationWells.size())) return 0;
  CSolutionBase& sol = *req.pSolution;
  const double* pParams = req.params.data();
  const CWell& well = *m_observationWells[static_cast<size_t>(nObsWell)];

  // A straight-line method draws the line of the first pumping well at its last rate.
  if (!m_pumpingWells.empty()) {
    const CWell& src = *m_pumpingWells.front();
    const double Q = LastPumpingRate(src) * m_dRateFactor;
    double r = std::max(src.DistanceTo(well), src.GetRadius());
    double tLine = t;
    if (req.nPlotType == kViewDistanceDrawdown) {
      r = t;
      tLine = m_dDistanceDrawdownTime;
    }
    double dLine = 0.0;
    if (sol.StraightLineCurveValue(pParams, tLine, r, Q, dLine)) {
      sol.m_dRate = Q;
      sol.m_dDistance = std::max(src.DistanceTo(*m_observationWells.front()), src.GetRadius());
      dValue = dLine;
      return 1;
    }
  }

  double s = 0.0;
  const int nResult = SimulateDisplacement(req, t, s, well);
  if (req.nPlotType != kViewDischargeTime && !sol.m_bConstantHead) CorrectDisplacement(s, t, 0);
  dValue = s;
  return nResult;
}

int CVeldDoc::SimulateDerivative(double t, double& dValue, const double* pParams, int nObsWell,
                                 int bLogarithmic) {
  if (m_pSolution) ComputeReferenceDistance();
  return SimulateDerivative(CurrentEvalRequest(pParams), t, dValue, nObsWell, bLogarithmic);
}

int CVeldDoc::SimulateDerivative(const EvalRequest& req, double t, double& dValue, int nObsWell,
                                 int bLogarithmic) const {
  dValue = 0.0;
  double t1, t2;
  if (bLogarithmic) {
    const double x = std::log(std::max(t, kTiny));
    double h = 0.05;
    if (m_nDerivMethod == 3 && m_dDerivParam1 > h) h = m_dDerivParam1;
    if (m_nDerivMethod == 4 && m_dDerivParam2 > h) h = m_dDerivParam2;
    t1 = std::exp(x - h);
    t2 = std::exp(x + h);
  } else if (t > 0.0) {
    t1 = 0.95 * t;
    t2 = 1.05 * t;
  } else {
    t1 = 0.0;
    t2 = 0.05;
  }
  double s1 = 0.0, s2 = 0.0;
  if (!SimulateCurveValue(req, t1, s1, nObsWell)) return 0;
  const int nResult = SimulateCurveValue(req, t2, s2, nObsWell);
  if (m_nTestType == kTestSlug && m_bSlugDerivOfLog)
    dValue = std::log(std::max(s2 / s1, kTiny)) / (t2 - t1);
  else
    dValue = (s2 - s1) / std::log(t2 / t1);
  return nResult;
}

// ---- Visual matching and the valid time of the straight line ---------------------------------

int CVeldDoc::MatchFromPoints(double x1, double y1, double x2, double y2, int bXLog, int bYLog) {
  if (!m_pSolution || !m_pSolution->m_bVisualMatching) return 0;
  CSolutionBase& sol = *m_pSolution;
  if (!sol.m_bPlotCoordinates) {
    if (bXLog) {
      x1 = std::pow(10.0, x1);
      x2 = std::pow(10.0, x2);
    }
    if (bYLog) {
      y1 = std::pow(10.0, y1);
      y2 = std::pow(10.0, y2);
    }
    if (m_nPlotType == kViewResidualDrawdown && !m_pumpingWells.empty()) {
      // t/t' back to t.
      const double tr = m_pumpingWells.front()->m_dRecoveryStart;
      x1 = tr * (x1 + kTiny) / (x1 + kTiny - 1.0);
      x2 = tr * (x2 + kTiny) / (x2 + kTiny - 1.0);
    }
  }
  sol.m_nMatchPlotType = m_nPlotType;
  sol.m_nMatchTypeAB = m_nTypeAB;
  sol.m_nMatchActiveCurve = m_nActiveTypeCurve;
  sol.m_bMatchAdjustStorage = m_bAdjustStorage != 0;
  sol.m_dMatchRateFactor = m_dRateFactor;
  if (!m_pumpingWells.empty() && m_nMatchObsWell >= 0 &&
      m_nMatchObsWell < static_cast<int>(m_observationWells.size())) {
    const CWell& src = *m_pumpingWells.front();
    sol.m_dDistance =
        std::max(src.DistanceTo(*m_observationWells[static_cast<size_t>(m_nMatchObsWell)]), src.GetRadius());
  }
  if (m_nPlotType == kViewDischargeTime) std::swap(y1, y2);
  const int nResult = sol.MatchFromPoints(m_paramValues.Data(), x1, y1, x2, y2);
  // The solution only says the drag cannot be matched; the user hears it here.
  if (nResult == kMatchInvalidSlope) {
    m_ui.ShowHelpPopup(kMsgInvalidSlope);
    return 1;
  }
  return nResult;
}

double CVeldDoc::CooperJacobValidTime(int nObsWell) {
  if (m_nTestType != kTestPumping) return 1.0;
  const double T = m_paramValues.At(1);
  const double S = m_paramValues.At(2);
  double a = 0.25 / (m_dCriticalU * T);
  const CWell* pSource = m_pumpingWells.empty() ? nullptr : m_pumpingWells.front();
  if (pSource && nObsWell >= 0 && nObsWell < static_cast<int>(m_observationWells.size())) {
    const double r = std::max(pSource->DistanceTo(*m_observationWells[static_cast<size_t>(nObsWell)]),
                              pSource->GetRadius());
    a *= r * r;
  }
  if (m_pSolution && IsRecoveryCode(m_pSolution->GetCode()))
    return a * m_dRecoveryStorativity + (pSource ? pSource->m_dRecoveryStart : 0.0);
  return a * S;
}

}  // namespace veld

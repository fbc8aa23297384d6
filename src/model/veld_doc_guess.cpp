// Initial parameter guesses from the data: weighted Cooper-Jacob straight
// lines with rate superposition for pumping tests, the straight line of ln(s/H0)
// against time and the oscillation of the water column for slug tests. The
// guesses go into the named parameter store with search bounds of 0.01 and 100
// times the value.

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/units.h"
#include "model/veld_doc.h"
#include "platform/math_constants.h"
#include "platform/ui_services.h"
#include "solutions/sol_slug_bases.h"
#include "solutions/solution_base.h"
#include "solutions/solution_params.h"

namespace veld {

namespace {

constexpr const char* kMsgNoPumpingPeriods =
    "Data set contains no pumping periods!\nUnable to compute initial guesses!";
constexpr const char* kMsgFewBeforeRecovery =
    "Insufficient data prior to first recovery period!\nUnable to compute initial guesses!";
constexpr const char* kMsgNoRecovery =
    "Data set contains no recovery periods!\nUnable to compute initial guesses!";
constexpr const char* kMsgFewInRecovery =
    "Insufficient data during first recovery period!\nUnable to compute initial guesses!";
constexpr const char* kMsgInsufficient = "Insufficient data!\nUnable to compute initial guesses!";

constexpr double kBoundLow = 0.01;  // search bounds of a guess: 0.01 and 100 times its value
constexpr double kBoundHigh = 100.0;
constexpr double kInertialStorativity = 0.0001;
constexpr double kGravityInMetres = 9.81;

// Weighted least-squares line; the sums grow point by point.
class CLineFit {
public:
  void Add(double x, double y, double w) {
    if (!(w > 0.0) || !std::isfinite(x) || !std::isfinite(y)) return;
    m_x.push_back(x);
    m_y.push_back(y);
    m_w.push_back(w);
  }
  int Count() const { return static_cast<int>(m_x.size()); }
  // Means first, then the slope; false when the points do not fix a line.
  bool Solve(double& dSlope, double& dIntercept) const {
    double sw = 0.0, sx = 0.0, sy = 0.0;
    for (size_t i = 0; i < m_x.size(); ++i) {
      sw += m_w[i];
      sx += m_w[i] * m_x[i];
      sy += m_w[i] * m_y[i];
    }
    if (!(sw > 0.0)) return false;
    const double xm = sx / sw;
    const double ym = sy / sw;
    double sxy = 0.0, sxx = 0.0;
    for (size_t i = 0; i < m_x.size(); ++i) {
      sxy += m_w[i] * (m_x[i] - xm) * (m_y[i] - ym);
      sxx += m_w[i] * (m_x[i] - xm) * (m_x[i] - xm);
    }
    if (!(sxx > 0.0)) return false;
    dSlope = sxy / sxx;
    dIntercept = ym - dSlope * xm;
    return std::isfinite(dSlope) && std::isfinite(dIntercept);
  }

private:
  std::vector<double> m_x, m_y, m_w;
};

// The stored weight of point i squared; an excluded point weighs nothing.
double FitWeight(const CWell& w, int i) {
  const double v = w.GetWeight(i, 0);
  return v > 0.0 ? v * v : 0.0;
}

// Whether the well pumps in any of its periods: a period at rate 0 is a recovery, so
// a well whose only period is at rate 0 has no pumping period.
bool HasPumpingPeriod(const CWell* pWell) {
  if (!pWell) return false;
  for (int k = 1; k <= pWell->GetRateCount(); ++k)
    if (pWell->GetRate(k) != 0.0) return true;
  return false;
}

double LastPumpingRate(const CWell& well) {
  return well.GetRate(std::min(well.m_nPumpingPeriods, well.GetRateCount()));
}

// The straight-line results of a Cooper-Jacob fit: T from the slope, t0 where
// the line crosses zero. -1 when the slope is not positive (T is handed back
// whenever it is finite).
int CooperJacobFromLine(const CLineFit& fit, double& dT, double& dT0) {
  double m = 0.0, c = 0.0;
  if (!fit.Solve(m, c)) return -2;
  if (!(m > 0.0)) {
    dT = m < 0.0 ? 2.303 / (4.0 * kPi * m) : 0.0;
    return -1;
  }
  dT = 2.303 / (4.0 * kPi * m);
  dT0 = std::pow(10.0, -c / m);
  return 0;
}

// Sets named slot j to v with search bounds 0.01 v and 100 v (in rising order).
void SetGuess(CVeldDoc& doc, int nSlot, double v) {
  doc.SetNamedValue(nSlot, v);
  const auto j = static_cast<size_t>(nSlot);
  doc.m_namedMin[j] = std::min(kBoundLow * v, kBoundHigh * v);
  doc.m_namedMax[j] = std::max(kBoundLow * v, kBoundHigh * v);
}

// The slug-test guesses read the first observation well. Without one of at least two
// points T falls back to 1 and the user hears why no guess was made.
const CWell* SlugTestWell(CVeldDoc& doc) {
  const CWell* pObs = doc.m_observationWells.empty() ? nullptr : doc.m_observationWells.front();
  if (pObs && pObs->GetPointCount() >= 2) return pObs;
  doc.SetNamedValue(kSlotTransmissivity, 1.0);
  doc.Ui().MessageBox(MessageRequest{kMsgInsufficient, {}, MsgIcon::None, MsgButtons::Ok});
  return nullptr;
}

// The well a pumping-test guess reads: the first observation well away from the
// pumping well that has enough points, else the first observation well. The pumped
// well's own drawdown carries its well losses and skin, and its radius taken as the
// distance turns them into a storativity that can be orders of magnitude off (and
// beyond what a storativity can be). nPoints gives a well's points in the phase fitted.
template <class PointCount>
const CWell* PumpingGuessWell(const CVeldDoc& doc, const CWell* pSource, PointCount nPoints) {
  if (doc.m_observationWells.empty()) return nullptr;
  const CWell* pFirst = doc.m_observationWells.front();
  if (!pSource || pFirst->IsConstantHeadWell()) return pFirst;
  for (const CWell* pObs : doc.m_observationWells)
    if (pObs != pSource && pObs->DistanceTo(*pSource) > pSource->GetRadius() && nPoints(*pObs) > 1) return pObs;
  return pFirst;
}

}  // namespace

// ---- Pumping tests ----------------------------------------------------------------------

int CVeldDoc::CooperJacobFit(int nMode, double& dT, double& dS) {
  const bool bRecovery = nMode == 1;
  const CWell* pSource = m_pumpingWells.empty() ? nullptr : m_pumpingWells.front();
  const CWell* pObs = PumpingGuessWell(*this, pSource, [bRecovery](const CWell& w) {
    return bRecovery ? w.m_nRecoveryObsCount : w.m_nPumpingObsCount;
  });
  auto fail = [this](const char* pText) {
    m_ui.MessageBox(MessageRequest{pText, {}, MsgIcon::None, MsgButtons::Ok});
    return -2;
  };
  if (!bRecovery && !HasPumpingPeriod(pSource)) return fail(kMsgNoPumpingPeriods);
  if (!bRecovery) {
    const int nBefore = !pObs                        ? 0
                        : pObs->IsConstantHeadWell() ? std::min(pObs->m_nPumpingPeriods, pObs->GetRateCount())
                                                     : pObs->m_nPumpingObsCount;
    if (nBefore <= 1) return fail(kMsgFewBeforeRecovery);
  } else {
    if (!pSource || !pSource->HasRecovery()) return fail(kMsgNoRecovery);
    if (!pObs || pObs->m_nRecoveryObsCount <= 1) return fail(kMsgFewInRecovery);
  }
  const CWell& src = *pSource;
  const CWell& obs = *pObs;
  const double tr = src.m_dRecoveryStart;

  CLineFit fit;
  for (int i = 1; i <= obs.GetPointCount(); ++i) {
    const double t = obs.GetObsTime(i);
    if (bRecovery ? !src.IsRecoveryAt(t) : !src.IsPumpingAt(t)) continue;
    const int k = src.FindRatePeriod(t) - (bRecovery ? 1 : 0);
    const double Q = src.GetRate(k);
    if (k < 1 || Q == 0.0) continue;  // no rate to normalise by
    double X = 0.0;
    for (int j = 1; j <= k; ++j) {
      double d = t - src.GetRateTime(j);
      if (bRecovery) d /= t - tr;
      X += (src.GetRate(j) - src.GetRate(j - 1)) / Q * std::log10(d);
    }
    fit.Add(X, obs.GetObsValue(i) / (m_dRateFactor * Q), FitWeight(obs, i));
  }
  double dT0 = 0.0;
  const int nResult = CooperJacobFromLine(fit, dT, dT0);
  if (nResult == -2) return fail(bRecovery ? kMsgFewInRecovery : kMsgFewBeforeRecovery);
  if (nResult != 0) return nResult;

  double r = src.DistanceTo(obs);
  if (src.GetRadius() >= r) r = src.GetRadius();
  if (r == 0.0) return -3;
  dS = bRecovery ? dT0 : 2.25 * dT * dT0 / (r * r);
  return 0;
}

int CVeldDoc::ComputeInitialGuessesPumping(int nMode) {
  if (!m_pSolution) return 1;
  double T = 0.0, S = 0.0;
  const int nResult = CooperJacobFit(nMode, T, S);
  if (nResult == 0) {
    SetGuess(*this, kSlotTransmissivity, T);
    SetGuess(*this, nMode == 1 ? kSlotStorativityRatio : kSlotStorativity, S);
  } else if (m_bDataValid) {
    SetNamedValue(kSlotTransmissivity, 1.0);
  }
  return nResult;
}

int CVeldDoc::CooperJacobFitAllData(double& dT, double& dS) {
  const CWell* pSource = m_pumpingWells.empty() ? nullptr : m_pumpingWells.front();
  const CWell* pObs = PumpingGuessWell(*this, pSource, [](const CWell& w) { return w.GetPointCount(); });
  auto fail = [this](const char* pText) {
    m_ui.MessageBox(MessageRequest{pText, {}, MsgIcon::None, MsgButtons::Ok});
    return -2;
  };
  if (!HasPumpingPeriod(pSource)) return fail(kMsgNoPumpingPeriods);
  if (!pObs) return fail(kMsgFewBeforeRecovery);
  const CWell& src = *pSource;
  const CWell& obs = *pObs;
  CLineFit fit;
  for (int i = 1; i <= obs.GetPointCount(); ++i) {
    const double t = obs.GetObsTime(i);
    const double Q = src.RateAt(t);
    if (!(t > 0.0) || Q == 0.0) continue;
    fit.Add(std::log10(t), obs.GetObsValue(i) / (Q * m_dRateFactor), FitWeight(obs, i));
  }
  double dT0 = 0.0;
  const int nResult = CooperJacobFromLine(fit, dT, dT0);
  if (nResult == -2) return fail(kMsgFewBeforeRecovery);
  if (nResult != 0) return nResult;
  double r = src.DistanceTo(obs);
  if (src.GetRadius() >= r) r = src.GetRadius();
  if (r == 0.0) return -3;
  dS = 2.25 * dT * dT0 / (r * r);
  return 0;
}

int CVeldDoc::ComputeInitialGuessesRateNormalized() {
  if (!m_pSolution) return 1;
  double T = 0.0, S = 0.0;
  const int nResult = CooperJacobFitAllData(T, S);
  if (nResult == 0) {
    SetGuess(*this, kSlotTransmissivity, T);
    SetGuess(*this, kSlotStorativity, S);
  } else if (m_bDataValid) {
    SetNamedValue(kSlotTransmissivity, 1.0);
  }
  return nResult;
}

// ---- Slug tests -------------------------------------------------------------------------

int CVeldDoc::ComputeInitialGuessesStraightLine() {
  const CWell* pObs = SlugTestWell(*this);
  if (!pObs) return -2;
  const CWell& obs = *pObs;
  const double H0 = obs.m_dInitialDisplacement;
  const double b = m_dThickness;
  CLineFit fit;
  for (int i = 1; i <= obs.GetPointCount(); ++i) {
    const double t = obs.GetObsTime(i);
    const double v = obs.GetObsValue(i) / H0;
    if (t >= 0.0 && v > 0.0) fit.Add(t, std::log(v), FitWeight(obs, i));
  }
  double dSlope = 0.0, dIntercept = 0.0;
  if (fit.Count() < 2 || !fit.Solve(dSlope, dIntercept)) return -2;

  const double y0 = H0 * std::exp(dIntercept);
  const double rc = EffectiveCasingRadiusAt(y0);
  const double L = obs.GetScreenLength();
  const double K = -dSlope * rc * rc * ComputeShapeFactor() / (2.0 * L);
  int nResult = 0;
  if (K > 0.0 && std::isfinite(K)) {
    SetGuess(*this, kSlotTransmissivity, K * b);
    SetGuess(*this, kSlotInitialDisplacement, y0);
  } else {
    SetNamedValue(kSlotTransmissivity, 1.0);
    nResult = -1;
  }
  // The conductivity follows the transmissivity: the slug solutions read K as T/b.
  return nResult;
}

int CVeldDoc::ComputeInitialGuessesSlug() {
  const CWell* pObs = SlugTestWell(*this);
  if (!pObs) return -2;
  const CWell& obs = *pObs;
  const double H = obs.GetStaticWaterColumn();
  const double d = std::min(H, obs.GetScreenLength());
  const double rc = obs.GetCasingRadius();
  const double rw = obs.GetRadius();
  const double Le = H - d + d * rc * rc / (2.0 * rw * rw);
  SetNamedValue(kSlotEffectiveLength, Le);
  const double a = CorrectionLengthScale(m_strLengthUnits);
  const double c = CorrectionTimeScale(m_strTimeUnits);
  const double dLeOverG = Le / (kGravityInMetres * a * c * c);
  const double omega = std::sqrt(1.0 / dLeOverG);

  // The lowest normalized displacement below 1: an oscillation crosses zero.
  const double H0 = obs.m_dInitialDisplacement;
  double B = 1.0;
  double tau = 0.0;
  for (int i = 1; i <= obs.GetPointCount() - 1; ++i) {
    const double v = obs.GetObsValue(i) / H0;
    if (v < B) {
      B = v;
      tau = omega * obs.GetObsTime(i);
    }
  }
  if (B >= 0.0) return ComputeInitialGuessesStraightLine();

  const double dDecay = -std::log(-B) / tau;
  const double T = m_dThickness * rc * rc * omega * ComputeShapeFactor() / (4.0 * d * dDecay);
  // An overshoot beyond -H0 or a minimum at t = 0 describes no decay.
  if (!(T > 0.0) || !std::isfinite(T)) {
    SetNamedValue(kSlotTransmissivity, 1.0);
    return -1;
  }
  SetNamedValue(kSlotTransmissivity, T);
  SetNamedValue(kSlotStorativity, kInertialStorativity);
  SetNamedValue(kSlotInitialDisplacement, H0);
  return 0;
}

double CVeldDoc::ComputeShapeFactor() {
  const double rw = EffectiveWellRadius();
  const double L = m_dSlugScreenLength;
  const double H = m_dSlugScreenBottom;
  const double b = m_dThickness;
  const std::uint32_t nCode = m_pSolution ? m_pSolution->GetCode() : 0;
  if (nCode == kCodeBouwerRice1976Confined || nCode == kCodeBouwerRice1976Unconfined ||
      nCode == kCodeSpringerGelhar1991) {
    // ln(Re/rw) of the Bouwer-Rice curve fits, the reciprocal of their shape factor.
    return 1.0 / BouwerRiceShapeFactor(L, rw, H, b, nullptr);
  }
  if (nCode == kCodeDagan1978PartSubmerged) return m_wellFunc.InterpolateTable(L, rw, b);
  double f = L / rw;
  if (L != b && b != H) f /= 2.0;
  return std::log(f + std::sqrt(f * f + 1.0));
}

double CVeldDoc::EffectiveCasingRadiusAt(double h) {
  if (m_observationWells.empty()) return m_dSlugCasingRadius;
  const CWell& test = *m_observationWells.front();
  if (!m_pSolution) return test.GetCasingRadius();
  CSolutionBase& sol = *m_pSolution;
  sol.m_dThickness = m_dThickness;
  sol.m_dH0 = test.m_dInitialDisplacement;
  sol.m_dH0Corrected = test.m_dExpectedInitialDisplacement;
  sol.SetVerticalOptions(m_dSlugDepth, m_slugCorrections[1], m_slugCorrections[0] != 0);
  sol.SetPumpingWell(MakeSolutionWell(test, test.GetScreenLength() < m_dThickness ? 1 : 0));
  sol.m_dSlugWorking = h;
  return sol.TestWellCasingRadius();
}

// ---- Step-test well efficiency ---------------------------------------------------------------

namespace {
// Gives a well a single rate period of rate Q for the lifetime of the object
// and puts its rate series back afterwards, whatever way the caller leaves.
class CSingleRateScope {
public:
  CSingleRateScope(CWell& well, double Q)
      : m_well(well),
        m_nRateCount(well.m_nRateCount),
        m_nPumpingPeriods(well.m_nPumpingPeriods),
        m_dFirstRate(well.m_dRates[1]) {
    well.m_nRateCount = 1;
    well.m_nPumpingPeriods = 1;
    well.m_dRates[1] = Q;
  }
  ~CSingleRateScope() {
    m_well.m_nRateCount = m_nRateCount;
    m_well.m_nPumpingPeriods = m_nPumpingPeriods;
    m_well.m_dRates[1] = m_dFirstRate;
  }
  CSingleRateScope(const CSingleRateScope&) = delete;
  CSingleRateScope& operator=(const CSingleRateScope&) = delete;

private:
  CWell& m_well;
  int m_nRateCount;
  int m_nPumpingPeriods;
  double m_dFirstRate;
};
}  // namespace

int CVeldDoc::ComputeWellEfficiency(double& dCoefficient, double& dEfficiency, double& dTime) {
  dCoefficient = 0.0;
  dEfficiency = 0.0;
  dTime = m_dWellLossTime;
  if (!m_pSolution || m_pumpingWells.empty() || m_observationWells.empty()) return 0;
  CWell& src = *m_pumpingWells.front();
  if (src.GetRateCount() < 1) return 0;
  const double Qn = LastPumpingRate(src);
  const double fQ = m_dRateFactor * Qn;
  if (fQ == 0.0) return 0;  // no rate, no loss per unit rate

  double s = 0.0;
  {
    CSingleRateScope single(src, Qn);
    if (!SimulateCurveValue(dTime, s, m_paramValues.Data(), 0)) return 0;
  }
  double dSkin = 0.0, C = 0.0, P = 0.0, dIntercept = 0.0, dSlope = 0.0;
  m_pSolution->CooperJacobLine(src.GetRadius(), dSkin, C, P, dIntercept, dSlope);
  if (s == 0.0) return 0;
  const double dLoss = C * std::copysign(std::pow(std::fabs(fQ), P), fQ);
  dCoefficient = (s - dLoss) / fQ - dIntercept;
  dEfficiency = dCoefficient * fQ * 100.0 / s;
  return 1;
}

}  // namespace veld

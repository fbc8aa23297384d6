// Point values of a well as the views and the estimation see them: times, observed,
// computed and simulated values, weights, residuals, derivatives, interpolation in
// log time and the slug-test deconvolution.
//
// Point numbering: for the constant-head test well, points 1..P are its P pumping
// periods (observed value: the constant head) and points P+1..P+R the observations
// N+1..N+R of the recovery interval; for every other well point i is observation i.

#include <cmath>

#include "model/well.h"
#include "platform/numeric_guards.h"

namespace veld {

int CWell::MapPoint(int i, int& nPeriod) const {
  nPeriod = 0;
  if (!IsConstantHeadWell()) return i;
  const int P = EffectivePumpingPeriods();
  if (i >= 1 && i <= P) {
    nPeriod = i;
    return 0;
  }
  return i - P + m_nPumpingObsCount;
}

namespace {
// Writes v at index i when i is a meaningful element (1..count); anything else is refused.
void StoreAt(Series<double>& s, int nCount, int i, double v) {
  if (i >= 1 && i <= nCount && i < s.GetSize()) s[i] = v;
}
}  // namespace

double CWell::GetObsTime(int i) const {
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  return nPeriod ? m_dRateTimes[nPeriod] : m_dTimes.At(j);
}

double CWell::GetObsValue(int i) const {
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  return nPeriod ? m_dConstantHead : m_dValues.At(j);
}

double CWell::GetWeight(int i, int nScheme) const {
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  if (IsConstantHeadWell()) return nPeriod ? 1.0 : m_dWeights.At(j);
  const double w = m_dWeights.At(i);
  if (nScheme == 0 || w <= 0.0) return w;
  double d;
  switch (nScheme) {
    case 1:
    case 3:
      d = m_dValues.At(i);
      break;
    case 2:
      d = std::fmax(m_dValueMax, std::fabs(m_dValueMin));
      break;
    default:
      return w;
  }
  if (nScheme == 3) return d;
  // A displacement below the smallest normal double would make an infinite weight.
  return d > 0.0 ? 1.0 / std::fmax(d, kDblMin) : w;
}

void CWell::SetComputed(int i, double v) {
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  if (nPeriod) {
    StoreAt(m_dRateComputed, m_nRateCount, nPeriod, v);
  } else {
    StoreAt(m_dComputed, m_nObsCount, j, v);
  }
}

void CWell::SetResidualBase(int i, double v) {
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  if (nPeriod) {
    StoreAt(m_dRateSimulated, m_nRateCount, nPeriod, v);
  } else {
    StoreAt(m_dSimulated, m_nObsCount, j, v);
  }
}

double CWell::GetResidualBase(int i) const {
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  return nPeriod ? m_dRateSimulated.At(nPeriod) : m_dSimulated.At(j);
}

void CWell::SetDerivative(int i, double v) {
  if (i <= 0) {
    m_dDerivMin = m_dDerivMinPositive = kEmptyRangeLow;
    m_dDerivMax = kEmptyRangeHigh;
    return;
  }
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  Series<double>& s = nPeriod ? m_dRateDerivatives : m_dDerivatives;
  const int k = nPeriod ? nPeriod : j;
  if (k < 1 || k > (nPeriod ? m_nRateCount : m_nObsCount) || k >= s.GetSize()) return;
  s[k] = v;
  if (v < m_dDerivMin) m_dDerivMin = v;
  if (v < m_dDerivMinPositive && v > 0.0) m_dDerivMinPositive = v;
  if (v > m_dDerivMax) m_dDerivMax = v;
}

double CWell::GetDerivative(int i) const {
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  return nPeriod ? m_dRateDerivatives.At(nPeriod) : m_dDerivatives.At(j);
}

void CWell::GetDerivativeRange(double& dMin, double& dMinPositive, double& dMax, int nMerge) const {
  if (nMerge <= 0) {
    dMin = m_dDerivMin;
    dMinPositive = m_dDerivMinPositive;
    dMax = m_dDerivMax;
    return;
  }
  if (m_dDerivMin < dMin) dMin = m_dDerivMin;
  if (m_dDerivMinPositive > 0.0 && m_dDerivMinPositive < dMinPositive) dMinPositive = m_dDerivMinPositive;
  if (m_dDerivMax > dMax) dMax = m_dDerivMax;
}

double CWell::ChangeFromReference(int i) const { return m_dValues.At(m_nPumpingObsCount) - GetObsValue(i); }

double CWell::GetValue(int i, int nKind) const {
  if (nKind == 1) return ChangeFromReference(i);
  if (nKind == 2) return GetDeconvolved(i);
  return GetObsValue(i);
}

double CWell::GetValueAt(int i, double t, int nKind) const {
  return nKind == 3 ? InterpolateValue(t) : GetValue(i, nKind);
}

double CWell::Residual(int i, int nKind) const {
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  if (!IsConstantHeadWell()) return GetValue(i, nKind) - m_dSimulated.At(i);
  if (nPeriod) {
    // The observed value of a period is head per unit rate; a period without rate has none
    // and adds nothing to the fit.
    const double Q = m_dRates[nPeriod];
    if (Q == 0.0) return 0.0;
    return m_dConstantHead / Q - m_dRateSimulated.At(nPeriod);
  }
  return ChangeFromReference(i) - m_dSimulated.At(j);
}

double CWell::WeightedResidual(int i, int nKind) const { return Residual(i, nKind) * GetWeight(i, 0); }

namespace {
// The straight line in ln(t) through (ta, sa) and (tb, sb), evaluated at t and anchored at
// (ta, sa). Logarithms need positive times; when one of the three is not positive the line
// is drawn in t instead, and two points at one abscissa give the anchor's value.
double LineInLogTime(double ta, double sa, double tb, double sb, double t) {
  double xa = ta;
  double xb = tb;
  double x = t;
  if (ta > 0.0 && tb > 0.0 && t > 0.0) {
    xa = std::log(ta);
    xb = std::log(tb);
    x = std::log(t);
  }
  if (xb == xa) return sa;
  return sa + (sb - sa) / (xb - xa) * (x - xa);
}
}  // namespace

double CWell::InterpolateValueWeight(double t, double& w) const {
  w = 1.0;
  if (IsConstantHeadWell() && (!HasRecovery() || !(t > m_dRecoveryStart))) return m_dConstantHead;
  const int n = m_nObsCount;
  if (n < 1) return 0.0;
  if (n == 1) return m_dValues[1];
  const int k = FindObservation(t, false);
  if (k >= 1 && t == m_dTimes[k]) {
    w = m_dWeights[k];
    return m_dValues[k];
  }
  if (k >= 1 && k < n) return LineInLogTime(m_dTimes[k], m_dValues[k], m_dTimes[k + 1], m_dValues[k + 1], t);
  if (k >= n) return LineInLogTime(m_dTimes[n], m_dValues[n], m_dTimes[n - 1], m_dValues[n - 1], t);
  return LineInLogTime(m_dTimes[1], m_dValues[1], m_dTimes[2], m_dValues[2], t);
}

double CWell::InterpolateValue(double t) const {
  double w;
  return InterpolateValueWeight(t, w);
}

void CWell::ComputeDeconvolution() {
  const int n = m_nObsCount;
  if (n < 1 || (m_dDeconvolved.GetSize() <= n && !ReserveObservations(n))) return;
  const double H0 = m_dInitialDisplacement;
  bool bRange = false;
  m_dDeconvMin = m_dDeconvMax = 0.0;
  double dIntegral = 0.0;  // trapezoid integral of s over (0, t(i)], running with i
  for (int i = 1; i <= n; ++i) {
    m_dDeconvolved[i] = 0.0;
    const double ti = m_dTimes[i];
    if (!(ti > 0.0)) continue;
    const double tPrev = i > 1 ? m_dTimes[i - 1] : 0.0;
    const double sPrev = (i > 1 && m_dTimes[i - 1] > 0.0) ? m_dValues[i - 1] : H0;
    dIntegral += (ti - tPrev) * (m_dValues[i] + sPrev) / 2.0;
    const double D = H0 - m_dValues[i];
    if (D == 0.0) continue;
    const double v = dIntegral / D;
    if (!std::isfinite(v)) continue;  // a divisor in the denormal range
    m_dDeconvolved[i] = v;
    if (v > 0.0) {
      if (!bRange) {
        m_dDeconvMin = m_dDeconvMax = v;
        bRange = true;
      } else if (v < m_dDeconvMin) {
        m_dDeconvMin = v;
      } else if (v > m_dDeconvMax) {
        m_dDeconvMax = v;
      }
    }
  }
}

double CWell::GetDeconvolved(int i) const {
  int nPeriod;
  const int j = MapPoint(i, nPeriod);
  return nPeriod ? 0.0 : m_dDeconvolved.At(j);
}

void CWell::GetDeconvolutionRange(double& dMin, double& dMax, int nMerge) const {
  if (nMerge <= 0) {
    dMin = m_dDeconvMin;
    dMax = m_dDeconvMax;
    return;
  }
  if (m_dDeconvMin < dMin) dMin = m_dDeconvMin;
  if (m_dDeconvMax > dMax) dMax = m_dDeconvMax;
}

}  // namespace veld

// Kernels of the Gringarten-Ramey (1974) fracture solutions.

#include "numerics/integrands.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

// Below these times the fracture edge has not yet reached the point: at rD = 1 the
// point sits on the edge and sees half the fracture, elsewhere all (rD < 1) or none.
constexpr double kEdgeTime = std::numbers::pi * 0.0001;
constexpr double kReachFactor = 0.005;  // times (1 - rD)^2
constexpr double kImageSumTolerance = 0.0001;  // stop when a set of four images adds less than this share
// The disc's share is summed as a series (DiskShareSeries) where its terms peak early:
// x = 1 / (4 tau) and rD / (4 tau), about where they peak, at most this.
constexpr double kSeriesReach = 25.0;
constexpr int kMaxSeriesTerms = 400;

// The share of the plane Gaussian of variance 2 tau about rD that lies on the unit disc,
// from I0's power series integrated term by term: with a = rD^2 / (4 tau) and
// x = 1 / (4 tau),
//   e^-a sum_k>=0 a^k / k! P(k + 1, x) = e^-(a + x) sum_j>=1 x^j / j! sum_k<j a^k / k!,
// P the regularized lower incomplete gamma function. The second form adds terms of one
// sign only (P's recurrence would subtract them). They peak near j = max(x, sqrt(a x)),
// and once x / (j + 1) (1 + a / j) is below 1/2 (it bounds the ratio of two terms) the
// rest is less than the last term. Within the reach, and past the cut where the disc is
// out of reach, a + x stays below about 180: the sum's e^(a + x) is far within range.
// Within the reach (and past the edge's cut, which bounds a) the stopping test is met
// by the 80th term at most; the cap only bounds the loop, and reaching it would return a
// truncated share: a wider reach must raise the cap with it.
double DiskShareSeries(double a, double x) {
  double dPower = 1.0, dExpSum = 0.0, dExpTerm = 1.0, dSum = 0.0;
  for (int j = 1; j <= kMaxSeriesTerms; ++j) {
    dExpSum += dExpTerm;  // sum over k < j of a^k / k!
    dExpTerm *= a / j;
    dPower *= x / j;
    const double dTerm = dPower * dExpSum;
    dSum += dTerm;
    if (dTerm <= 1e-17 * dSum && x / (j + 1) * (1.0 + a / j) < 0.5) return std::exp(-(a + x)) * dSum;
  }
  assert(!"DiskShareSeries: the series outran its term cap");
  return std::exp(-(a + x)) * dSum;
}

}  // namespace

double CGringartenRameyInnerIntegrand::Integrand(double y) {
  if (m_dTau <= 0.0) return 0.0;
  // I0 scaled by e^(-x), x = rD y / (2 tau), and e^(-(rD - y)^2 / (4 tau)) give together
  // I0(x) e^(-(rD^2 + y^2) / (4 tau)).
  const double dDiff = m_dRD - y;
  return y * BesselI0(m_dRD * y / (2.0 * m_dTau), kBesselScaled) *
         std::exp(-std::min(dDiff * dDiff / (4.0 * m_dTau), kMaxExpArg));
}

int CGringartenRameyHorizontalIntegrand::SetParameters(double dRD, double dZw, double dBottom, double dTop,
                                                       double dZ, int nPenetration, double dHD) {
  m_dRD = dRD;
  m_dZw = dZw;
  m_dBottom = dBottom;
  m_dTop = dTop;
  m_dZ = dZ;
  m_nPenetration = nPenetration;
  m_dHD = dHD;
  m_inner.m_dRD = dRD;
  return nPenetration;
}

double CGringartenRameyHorizontalIntegrand::RadialFactor(double tau) {
  if (m_dRD == 1.0 && tau < kEdgeTime) return 0.5;
  if (m_dRD != 1.0 && tau < kReachFactor * (1.0 - m_dRD) * (1.0 - m_dRD)) return m_dRD > 1.0 ? 0.0 : 1.0;
  const double x = 0.25 / tau;
  if (x <= kSeriesReach && m_dRD * x <= kSeriesReach) return DiskShareSeries(m_dRD * m_dRD * x, x);
  m_inner.m_dTau = tau;
  return 0.5 * m_inner.Integrate(0.0, 1.0) / tau;
}

double CGringartenRameyHorizontalIntegrand::Integrand(double tau) {
  if (tau <= 0.0) return 0.0;
  const double A = RadialFactor(tau);
  if (A == 0.0) return 0.0;
  if (tau / (m_dHD * m_dHD) > kUniformRatio) return 2.0 * A;

  // Images of the fracture and of its reflection in the base, repeated every 2 hD.
  const double d1 = m_dHD * (m_dZ - m_dZw);
  const double d2 = m_dHD * (m_dZ + m_dZw);
  const double l = 4.0 * tau;
  // The exponents are never positive, so far images underflow to 0 and end the sum;
  // a floor of e^-708 on them kept it going for thousands of sets at early times.
  // Beyond an exponent of 746 exp rounds to 0 anyway, by way of the library's slow
  // underflow path: 0 is given directly, the same bits.
  auto term = [l](double d) {
    const double y = d * d / l;
    return y > kUnderflowExpArg ? 0.0 : std::exp(-y);
  };
  double S = term(d1) + term(d2);
  for (int n = 1;; ++n) {
    const double w = 2.0 * n * m_dHD;
    const double dFour = term(d1 - w) + term(d2 - w) + term(d1 + w) + term(d2 + w);
    S += dFour;
    if (!(dFour > kImageSumTolerance * S)) break;
  }
  const double r = A * S * m_dHD / std::sqrt(std::numbers::pi * tau);
  return r > 0.0 ? r : 0.0;
}

double CGringartenRameyVerticalIntegrand::Integrand(double tau) {
  if (tau <= 0.0) return 0.0;
  const double dRoot = std::sqrt(tau);
  // erf((1 - xD)/(2 sqrt tau)) + erf((1 + xD)/(2 sqrt tau)): a window narrow beside
  // 2 sqrt(tau) far along the axis, which a difference of erf values would round away.
  const double h = 2.0 * dRoot;
  const double r = ErfWindow(m_dXD / h, 1.0 / h) *
                   std::exp(std::max(-m_dC * m_dYD * m_dYD / (4.0 * tau), kMinExpArg)) / dRoot;
  return r > 0.0 ? r : 0.0;
}

double CLogTimeIntegrand::Integrand(double u) {
  const double tau = std::exp(u);
  if (!(tau > 0.0) || !m_pKernel) return 0.0;
  const double r = m_pKernel->Integrand(tau) * tau;
  return std::isfinite(r) ? r : 0.0;
}

double CLogTimeIntegrand::IntegrateFromZero(double tEnd) {
  const double uEnd = std::log(tEnd);
  return Integrate(uEnd - kLogTimeSpan, uEnd);
}

}  // namespace veld

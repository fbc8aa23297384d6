// Shapiro (1989) observation well with casing storage and an inertial water column.

#include "solutions/sol_shapiro1989.h"

#include <algorithm>
#include <cmath>

#include "numerics/complex_bessel.h"
#include "platform/math_constants.h"
#include "solutions/common_param_rows.h"
#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotObsInertia, 55, kKindDimensionless, 1e-20, 1e-5, ParamMember(&CSolShapiro1989::m_dAlpha)},
    {kSlotPumpingWellRadius, 54, kKindLength, 0.0, 1e4, ParamMember(&CSolShapiro1989::m_dObsRadius)},
    {kSlotPumpingCasingRadius, 53, kKindLength, 0.0, 1e4, ParamMember(&CSolShapiro1989::m_dObsCasing)},
};

// Option 3 leaves the two-term Fourier series for the adaptive scheme only once the
// column has swung many times (tD^2 alpha) and the casing storage is large against
// the time (sqrt(tD) C_D), where the short series no longer settles.
constexpr double kInertiaThreshold = 1e5;
constexpr double kStorageThreshold = 1e8;

// The column's denominator in q = sqrt(p), f(q) = 1 + q^4 / alpha + C_D q K0(q) / K1(q),
// and its derivative 4 q^3 / alpha + C_D (2 r - q + q r^2) with r = K0 / K1
// (K0' = -K1, K1' = -K0 - K1 / q).
struct ColumnDenominator {
  Complex f, df;
  double dScale;  // the sum of the magnitudes of f's terms, against which f is rounding
};

ColumnDenominator EvaluateColumn(Complex q, double alpha, double CD) {
  const Complex r = ScaledK0(q) / ScaledK1(q);
  const Complex q3 = q * q * q;
  const Complex storage = CD * q * r;
  return {1.0 + q3 * q / alpha + storage, 4.0 * q3 / alpha + CD * (2.0 * r - q + q * r * r),
          1.0 + std::abs(q3 * q) / alpha + std::abs(storage)};
}

// q+ = sqrt(p+) in the first quadrant. The start freezes C_D K0 / (q K1) at the last p and
// takes the root of the quadratic p^2 / alpha + C_D (K0 / (q K1)) p + 1 in the upper half-plane,
// a few times over (exact for C_D = 0, close while the column is lightly damped, and
// within Newton's reach up to C_D = 1e20 from p = i sqrt(alpha)); Newton in q then settles
// it in at most 18 steps over the parameters' limits.
bool FindColumnZero(double alpha, double CD, Complex& qZero) {
  Complex p(0.0, std::sqrt(alpha));
  for (int i = 0; i < 12; ++i) {
    const Complex q = std::sqrt(p);
    const Complex b = alpha * CD * ScaledK0(q) / (ScaledK1(q) * q);
    const Complex disc = std::sqrt(b * b - 4.0 * alpha);
    // The larger root without cancellation, the other from the product alpha.
    const Complex big = std::real(std::conj(b) * disc) >= 0.0 ? -(b + disc) / 2.0 : (disc - b) / 2.0;
    const Complex small = alpha / big;
    const Complex next = big.imag() > small.imag() ? big : small;
    const bool bSettled = std::abs(next - p) < 1e-3 * std::abs(p);
    p = next;
    if (bSettled) break;
  }
  Complex q = std::sqrt(p);
  for (int i = 0; i < 40; ++i) {
    const ColumnDenominator d = EvaluateColumn(q, alpha, CD);
    const Complex step = d.f / d.df;
    q -= step;
    if (!(std::abs(step) > 4e-16 * std::abs(q))) break;
  }
  const ColumnDenominator d = EvaluateColumn(q, alpha, CD);
  qZero = q;
  return std::isfinite(d.dScale) && std::abs(d.f) <= 1e-10 * d.dScale && q.real() > 0.0 && q.imag() > 0.0;
}

}  // namespace

CSolShapiro1989::CSolShapiro1989() {
  SetIdentity({kGroupConfined, 16, kNameShapiro, "Shapiro (1989)",
               "Type curve solution for pumping/recovery test in a confined aquifer with variable rate (for an "
               "obs. well only).",
               "Shapiro (1989)", "Shapiro"});
  SetPumpingTypeCurveSwitches(*this);
  m_bListed = false;
  m_nFamilyOption = 1;
  m_bUnderdamped = true;
  m_nParamCount = 5;
  m_paramRows = kRows;
  m_optionNames = {"0 (default)", "1", "2", "3 (research)"};
}

int CSolShapiro1989::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 1, {3}, {3});
  return m_nParamCount;
}

double CSolShapiro1989::DimensionlessTimeFactor(double, double) const {
  return m_dTransmissivity / (m_dObsRadius * m_dObsRadius * m_dStorativity);
}

double CSolShapiro1989::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  const double rw = m_dObsRadius;
  if (!(rw > 0.0) || !(m_dStorativity > 0.0)) return 0.0;
  m_dRD = r / rw;
  m_dCD = m_dObsCasing * m_dObsCasing / (2.0 * rw * rw * m_dStorativity);
  const double tD = ElapsedTime(t) * DimensionlessTimeFactor(r, rw);
  if (BeforeArrival(tD)) return 0.0;
  return ZeroBeforeArrival(Invert(tD), tD);
}

double CSolShapiro1989::Invert(double tD) {
  int nOption = m_nSelectedOption >= 1 && m_nSelectedOption <= 4 ? m_nSelectedOption : 1;
  if (nOption == 3 && tD * tD * m_dAlpha >= kInertiaThreshold && std::sqrt(tD) * m_dCD >= kStorageThreshold)
    nOption = 1;
  switch (nOption) {
    case 2:
      SetDeHoogParameters(35, 0.0, 1e-4);
      return InvertDeHoog(tD);
    case 3:
      SetFourierSeries(2);
      return InvertDeHoog2(tD);
    case 4:
      SetFourierSeries(10);
      return InvertDeHoog2(tD);
    default: {
      // The aquifer's drawdown rises from 0 and the column's damped swing about it never
      // turns back below 0: a negative value is the rounding (about 1e-12 of the largest)
      // of the pair's oscillation and the rest cancelling before the arrival.
      const auto F = [this](Complex p) { return ComplexLaplaceSolution(p); };
      Complex pole;
      if (!ColumnPole(pole)) return std::max(ContourInvert(tD, F), 0.0);
      // Res F at p+ = 2 K0(r_D q) / (p B'(p)), B'(p) = f'(q) / (2 q).
      const Complex q = std::sqrt(pole);
      const Complex N = 2.0 * ScaledK0(m_dRD * q) * std::exp(-m_dRD * q);
      const Complex residue = 2.0 * N / (q * EvaluateColumn(q, m_dAlpha, m_dCD).df);
      return std::max(ContourInvert(tD, F, pole, residue), 0.0);
    }
  }
}

bool CSolShapiro1989::ColumnPole(Complex& pole) {
  if (m_dAlpha != m_dPoleAlpha || m_dCD != m_dPoleCD) {
    m_dPoleAlpha = m_dAlpha;
    m_dPoleCD = m_dCD;
    Complex q;
    m_bPoleFound = m_dAlpha > 0.0 && m_dCD >= 0.0 && FindColumnZero(m_dAlpha, m_dCD, q);
    m_pole = q * q;
  }
  pole = m_pole;
  return m_bPoleFound;
}

void CSolShapiro1989::SetFourierSeries(int nTermsPerBlock) {
  // Late, the terms fall off only as log(j)/j until j h reaches the column's frequency,
  // and their partial sums swing about the limit by about one term: the plain stop
  // test ran to its cap of 50000 terms and still stopped on a swing (1e-2 off). Wynn's
  // epsilon on the partial sums takes the limit of the swing within a few hundred terms.
  // Nothing here reads Converged(), so its second series is not summed.
  SetInversionParameters(nTermsPerBlock, 0.0, 1e-5);
  SetAcceleration(true);
  SetConvergenceCheck(false);
}

double CSolShapiro1989::Displacement(double t) {
  return TheisScaledDisplacement(t);
}

double CSolShapiro1989::LaplaceSolution(double, int) {
  return 0.0;
}

Complex CSolShapiro1989::ComplexLaplaceSolution(Complex p) {
  const Complex q = std::sqrt(p);
  // Scaled Bessel functions: the ratio loses its common exp(-q), the numerator keeps
  // exp(-r_D q), so neither overflows nor divides two underflows.
  const Complex A = m_dCD * q * ScaledK0(q) / ScaledK1(q);
  const Complex B = 1.0 + p * p / m_dAlpha + A;
  return 2.0 * ScaledK0(m_dRD * q) * std::exp(-m_dRD * q) / (B * p);
}

}  // namespace veld

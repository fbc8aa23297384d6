// Daviau et al. (1985) uniform-flux and infinite-conductivity horizontal wells.

#include "solutions/sol_daviau1985.h"

#include <algorithm>
#include <cmath>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/sol_vertical_fracture_base.h"
#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

// Computes drawdown around a horizontal well by integrating over dimensionless time the product of
// a horizontal factor and a vertical factor summed over image wells. PrepareKernel turns the well
// and observation geometry into dimensionless form and loads it into the shared integrand, so it
// has to succeed before an integration. DimensionlessDrawdown integrates up to the elapsed time,
// while LaplaceSolution integrates the same kernel with exponential damping. Both use
// IntegrateByDecades, which works down towards time zero. The infinite-conductivity variant sets a
// flag that PrepareKernel reads.
constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotKzKr, 51, kKindDimensionless, 1e-10, 1.0, &CSolutionBase::m_dAnisotropy},
};

constexpr int kShortName = 193, kDisplayName = 194;
// Compared with the low 16 bits of the observation's penetration code; a code of 0 leaves out the
// vertical factor altogether.
constexpr int kPiezometerCode = 2, kHorizontalCode = 3, kScreenCode = 1;
constexpr double kImageTolerance = 1e-8;
// The decades stop once one adds this little, or below the smallest lower end.
constexpr double kDecadeTolerance = 1e-5;
constexpr double kSmallestTime = 1e-12;
// exp(-p tau) is below 4e-18 of its start beyond p tau = 40.
constexpr double kLaplaceReach = 40.0;
// Beyond tau_v = kSettledTime / (L_D^2 pi^2) the vertical sum differs from 1
// by about exp(-kSettledTime).
constexpr double kSettledTime = 7.0;

}  // namespace

// Vertical distances are in units where the aquifer is 1 / L_D thick, so the well and its mirror
// image repeat every 2 / L_D. Past m_dSettled the vertical factor is taken as 1 and the sums are
// skipped.
double CDaviauIntegrand::Integrand(double tau) {
  if (!(tau > 0.0)) return 0.0;
  ++m_nCalls;
  double g = m_horizontal.Integrand(tau);
  if (g == 0.0) return 0.0;
  const double w = 2.0 / m_dLD;  // image spacing
  if (tau <= m_dSettled && m_nPenetration != 0) {
    if (m_nPenetration == kScreenCode) {
      const double s = 2.0 * std::sqrt(tau);
      const double* v = m_dScreen;
      auto group = [&](double dShift) {
        return Erf((v[1] + dShift) / s) - Erf((v[0] + dShift) / s) + Erf((v[3] + dShift) / s) -
               Erf((v[2] + dShift) / s);
      };
      double U = group(0.0);
      for (int k = 1;; ++k) {
        const double dGroup = group(k * w) + group(-k * w);
        U += dGroup;
        // The negated test also ends the loop when both the group and U are zero.
        if (k > 1 && !(std::abs(dGroup) > kImageTolerance * std::abs(U))) break;
      }
      // This is the point formula below averaged over the screen: integrating each exponential
      // gives error functions and a factor sqrt(pi tau), which cancels the one in the denominator.
      g *= U / (2.0 * m_dScreenLength);
    } else {
      // The exponents are never positive, so far images underflow and end the sum;
      // the first pair may hold the nearest image, so the test starts after it.
      const double l = 4.0 * tau;
      auto term = [l](double d) { return std::exp(-d * d / l); };
      double V = term(m_dA) + term(m_dB);
      for (int k = 1;; ++k) {
        const double dPair =
            term(m_dA - k * w) + term(m_dA + k * w) + term(m_dB - k * w) + term(m_dB + k * w);
        V += dPair;
        if (k > 1 && !(dPair > kImageTolerance * V)) break;
      }
      // The divisor is what the two image series add up to at late time, so the factor tends to 1.
      // With L_D = 1 the switch comes at tau = 7 / pi^2 = 0.71, where an image 8 units away gives
      // exp(-64 / 2.84) = 1.6e-10, so few pairs are needed.
      g *= V / (2.0 * m_dLD * std::sqrt(kPi * tau));
    }
  }
  if (m_dLaplaceP > 0.0) g *= std::exp(-m_dLaplaceP * tau);
  // Rounding in the differences of error functions can leave a tiny negative value; it becomes
  // zero, as does a NaN.
  return g > 0.0 ? g : 0.0;
}

CSolDaviau1985::CSolDaviau1985() {
  SetIdentity({kGroupConfined, 21, kShortName, "Daviau et al. (1985) uniform-flux horizontal well",
               "Type curve solution for a pumping/recovery test in a confined aquifer with a horizontal well "
               "and variable rate.",
               "Daviau et al. (1985)", "Daviau"});
  m_strDisplayName = SolutionString(kDisplayName);
  SetPumpingTypeCurveSwitches(*this);
  m_bBoundaries = false;
  m_bPartialPenetration = true;
  m_bHorizontal = true;
  m_nFamilyOption = 1;
  m_nParamCount = 3;
  m_paramRows = kRows;
  m_integrand.SetNotifier(GetNumericsNotifier());
  m_integrand.m_horizontal.m_dC = 1.0;
}

// Time is scaled by the half-length e of the well, not by the observation distance, so both
// arguments are ignored. With T = 10, S = 0.001 and e = 100 the factor is 1.
double CSolDaviau1985::DimensionlessTimeFactor(double, double) const {
  const double e = m_dHorizontalLength / 2.0;
  return m_dTransmissivity / (m_dStorativity * e * e);
}

// Returns false before the divisions by e, b and L_D when an input is zero, negative or NaN. The
// geometry is rebuilt at each call, so the integrand follows changes of the anisotropy or of the
// observation point.
bool CSolDaviau1985::PrepareKernel() {
  const double e = m_dHorizontalLength / 2.0, b = m_dThickness;
  if (!(e > 0.0) || !(b > 0.0) || !(m_dAnisotropy > 0.0) || !(m_dStorativity > 0.0)) return false;
  const double dRoot = std::sqrt(m_dAnisotropy);
  m_dDistance = WellDistance();
  m_dXD = (m_obs.dX - m_src.dX) / e;
  m_dYD = (m_obs.dY - m_src.dY) / e;
  // With e = 100, b = 20 and Kz/Kr = 0.25 this is 100 * 0.5 / 20 = 2.5, and the images are then
  // 0.8 apart.
  m_dLD = e * dRoot / b;
  const int nCode = m_obs.nPenetration & 0xFFFF;
  const double zwD = m_ratios.dHorizontalDepthC;
  const double zD = nCode == kHorizontalCode ? zwD : m_ratios.dObsDepthC;
  // On the well itself the drawdown is taken at its radius (and, for infinite
  // conductivity, at the point whose uniform-flux drawdown equals the well's).
  if (m_dYD == 0.0 && std::abs(m_dXD) <= 1.0 && zD == zwD) {
    m_dYD = m_src.dWellRadius * dRoot / e;
    if (m_nInfiniteConductivity != 0) m_dXD = kEquivalentPoint;
  }
  CDaviauIntegrand& f = m_integrand;
  f.m_horizontal.m_dXD = m_dXD;
  f.m_horizontal.m_dYD = m_dYD;
  f.m_dLD = m_dLD;
  // An observation in the horizontal well was given the well's own depth above, so the point
  // formula serves it with m_dA = 0.
  f.m_nPenetration = nCode == kHorizontalCode ? kPiezometerCode : nCode;
  f.m_dA = (zD - zwD) / m_dLD;
  f.m_dB = (zD + zwD) / m_dLD;
  const double d = m_ratios.dObsBottomC, u = m_ratios.dObsTopC;
  // The order matters: Integrand takes entries 0 and 1 as the screen's ends relative to the well,
  // and 2 and 3 as those relative to its mirror image.
  const double screen[4] = {d - zwD, u - zwD, d + zwD, u + zwD};
  for (int i = 0; i < 4; ++i) f.m_dScreen[i] = screen[i] / m_dLD;
  f.m_dScreenLength = std::max(u - d, kTiny);
  f.m_dSettled = kSettledTime / (m_dLD * m_dLD * kPi * kPi);
  return true;
}

// Splitting by decades lets the quadrature resolve the early-time behaviour that one interval
// would blur. From dEnd = 1 the lower limit stops the sum after about 13 decades; a first decade
// of zero stops it at once.
double CSolDaviau1985::IntegrateByDecades(double dEnd) {
  double dSum = 0.0;
  for (double hi = dEnd;; hi /= 10.0) {
    const double lo = hi / 10.0;
    const double dPart = m_integrand.Integrate(lo, hi);
    m_integrand.ReportError();
    dSum += dPart;
    if (dPart <= kDecadeTolerance * dSum || lo < kSmallestTime) break;
  }
  return dSum;
}

double CSolDaviau1985::DimensionlessDrawdown(double t) {
  if (!PrepareKernel()) return 0.0;
  const double tD = ElapsedTime(t) * DimensionlessTimeFactor(0.0, 0.0);
  if (!(tD > 0.0)) return 0.0;
  // The integrand is shared with LaplaceSolution, so the damping is switched off before
  // integrating in time.
  m_integrand.m_dLaplaceP = 0.0;
  return std::max(std::sqrt(kPi) / 2.0 * IntegrateByDecades(tD), 0.0);
}

double CSolDaviau1985::Displacement(double t) {
  const double dQ = PeriodRate();
  return dQ * DimensionlessDrawdown(t) / (4.0 * kPi * m_dTransmissivity);
}

// The transform of an integral from 0 to t is the transform of its integrand divided by p. One
// damped integral over tau therefore replaces a transform of the whole drawdown curve, and gives
// the 1/p in the result.
double CSolDaviau1985::LaplaceSolution(double p, int) {
  if (!(p > 0.0) || !PrepareKernel()) return 0.0;
  m_integrand.m_dLaplaceP = p;
  // Decades up from 1/p until exp(-p tau) has ended the integrand, then down.
  double dSum = 0.0;
  // lo p takes the values 1 and 10 and the loop ends at 100, so two decades cover 1/p to 100/p.
  for (double lo = 1.0 / p; lo * p < kLaplaceReach; lo *= 10.0) {
    dSum += m_integrand.Integrate(lo, 10.0 * lo);
    m_integrand.ReportError();
  }
  dSum += IntegrateByDecades(1.0 / p);
  m_integrand.m_dLaplaceP = 0.0;
  return std::sqrt(kPi) / (2.0 * p) * dSum;
}

CSolDaviau1985InfiniteConductivity::CSolDaviau1985InfiniteConductivity() {
  SetIdentity(
      {kGroupConfined, 29, kShortName, "Daviau et al. (1985) infinite-conductivity horizontal well",
       "Type curve solution for a pumping/recovery test in a confined aquifer with an infinite-conductivity "
       "horizontal well and variable rate.",
       "Daviau et al. (1985)", "Daviau"});
  // Takes effect for an observation on the well itself, which PrepareKernel moves to
  // kEquivalentPoint; elsewhere the kernel is that of uniform flux.
  m_nInfiniteConductivity = 1;
}

}  // namespace veld

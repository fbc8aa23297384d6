// Gringarten-Ramey (1973) strip aquifer.

#include "solutions/sol_gringarten_ramey1973.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr ParamRow kRows[] = {kParamRowT, kParamRowS};

constexpr double kEvenRatio = 7.0 / (kPi * kPi);  // tau beyond which the image sum is even
constexpr double kImageTolerance = 1e-8;          // a pair of images adding less ends the sum
constexpr int kMaxImagePairs = 100000;
constexpr double kDecadeShare = 0.001;  // a decade adding no more than this share ends the integral
constexpr double kSmallestTime = 1e-12;

}  // namespace

double CGringartenRameyStripIntegrand::Integrand(double tau) {
  if (tau <= 0.0) return 0.0;
  const double l = 4.0 * tau;
  const double dRoot = std::sqrt(kPi * l);
  const double G = std::exp(-std::min(m_dYD * m_dYD / l, kMaxExpArg)) / dRoot;
  if (tau > kEvenRatio) return G;
  // The exponents are never positive: far images underflow to 0 and end the sum
  // (a floor of e^-708 on each would keep it going for as many pairs again as it has).
  auto term = [l](double d) { return std::exp(-d * d / l); };
  const double a1 = m_dXD - m_dXwD;
  const double a2 = m_dXD + m_dXwD;
  double A = term(a1) + term(a2);
  for (int k = 1; k <= kMaxImagePairs; ++k) {
    const double s = 2.0 * k;
    const double dPair = term(a1 - s) + term(a2 - s) + term(a1 + s) + term(a2 + s);
    A += dPair;
    if (!(dPair > kImageTolerance * A)) break;
  }
  return G * A / dRoot;
}

CSolGringartenRamey1973::CSolGringartenRamey1973() {
  SetIdentity(
      {kGroupConfined, 22, 174, "",
       "Type curve solution for a pumping/recovery test in a confined strip aquifer and variable rate.",
       "Gringarten and Ramey (1973)"});
  // Its code is in the confined group, its title in the fractured one.
  m_strTitle = std::string(GroupName(kGroupFractured)) + "\tGringarten-Ramey (1973) strip aquifer";
  SetPumpingTypeCurveSwitches(*this);
  m_bListed = false;
  m_bImageWells = false;
  m_bBoundaries = false;
  m_bPlaneFracture = true;
  m_bSpareCapability = true;
  m_nDefaultFamilyParam = 0;
  m_nFamilyOption = 1;
  m_nParamCount = 2;
  m_paramRows = kRows;
  m_integrand.SetNotifier(GetNumericsNotifier());
}

double CSolGringartenRamey1973::DimensionlessTimeFactor(double, double) const {
  return m_dTransmissivity / (m_dStorativity * m_dStripWidth * m_dStripWidth);
}

double CSolGringartenRamey1973::DimensionlessDrawdown(double t) {
  m_dDistance = WellDistance();
  const double w = m_dStripWidth;
  if (!(w > 0.0) || !(m_dStorativity > 0.0)) return 0.0;
  const double rw = m_src.dWellRadius;
  m_integrand.m_dXD = std::max(m_obs.dX - m_dStripWall, rw) / w;
  m_integrand.m_dXwD = (m_src.dX - m_dStripWall) / w;
  // The distance along the strip either way; the well radius keeps the point off the source.
  m_integrand.m_dYD = std::max(std::abs(m_obs.dY - m_src.dY), rw) / w;
  const double tD = ElapsedTime(t) * DimensionlessTimeFactor(0.0, 0.0);
  double dSum = 0.0;
  for (double hi = tD; hi > 0.0;) {
    const double lo = hi / 10.0;
    // The kernel steps where its image sum is taken as even; a decade across
    // that point is integrated in two pieces, so the step costs no subdivisions.
    double v = 0.0;
    for (const auto& [a, b] :
         {std::pair{lo, std::clamp(kEvenRatio, lo, hi)}, std::pair{std::clamp(kEvenRatio, lo, hi), hi}}) {
      if (!(b > a)) continue;
      v += m_integrand.Integrate(a, b);
      m_integrand.ReportError();
    }
    dSum += v;
    if (!(v > kDecadeShare * dSum) || lo < kSmallestTime) break;
    hi = lo;
  }
  return std::max(4.0 * kPi * dSum, 0.0);
}

double CSolGringartenRamey1973::Displacement(double t) {
  const double dQ = PeriodRate();
  return dQ * DimensionlessDrawdown(t) / (4.0 * kPi * m_dTransmissivity);
}

}  // namespace veld

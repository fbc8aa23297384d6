// Gringarten-Ramey (1974) horizontal fracture and its recovery after a constant-head test.

#include "solutions/sol_gringarten_ramey1974_horizontal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr ParamRow kRows[] = {
    {kSlotTransmissivity, 57, kKindConductivity, 1e-20, 1e10, &CSolutionBase::m_dTransmissivity},  // Kr
    kParamRowSs,
    kParamRowKzKr,
    {kSlotFractureRadius, 64, kKindLength, 1e-10, 1e10, &CSolutionBase::m_dFractureRadius},  // Rf
};

constexpr int kShortName = 100;
constexpr int kPiezometerCode = 2;
// Inside the fracture radius the plane source alone acts until t_D = 0.05 L'^2.
constexpr double kEarlyTimeRatio = 0.05;
constexpr double kEdgeReach = 0.005;  // times (1 - r_D)^2
// The vertical sum at the centre has settled after t_D = 5 h_D^2 / pi^2.
constexpr double kLateTimeRatio = 5.0 / (kPi * kPi);
constexpr double kSeriesTolerance = 1e-8;
constexpr int kMaxSeriesTerms = 100000;
// From this h_D on the late-time series is summed as lattice sums (LatticeMoment):
// its terms fall off only past n = h_D / pi, and its sum cancels w to O(1) from O(h_D^2).
constexpr double kLatticeFromHD = 10.0;
// The pairs of the lattice sum taken one by one; the rest falls as 1/l^3 and is
// added as its leading term.
constexpr int kLatticePairs = 128;
// The images of the Laplace form fall off only as exp(-sqrt(p) 2k h_D) / k; where
// sqrt(p) h_D is small the series is cut here.
constexpr int kMaxImagePairs = 1000;
constexpr double kTailTolerance = 1e-9;
constexpr const char* kMsgWorkArrays = "Memory allocation error in ALG691.";

// The integral from 0 to a of x sum_n>=1 K0(n x) cos(n theta) dx, 0 <= theta <= pi, from the
// lattice form of the cosine sum of K0 (Poisson's summation over the line of sources):
//   sum_n K0(n x) cos(n theta) = (gamma + ln(x / 4 pi)) / 2 + pi / (2 sqrt(x^2 + theta^2))
//     + pi/2 sum_l>=1 [1 / sqrt(x^2 + (2 pi l - theta)^2) + 1 / sqrt(x^2 + (2 pi l + theta)^2) - 1 / (pi l)],
// each term integrated in closed form (sqrt(a^2 + c^2) - c written as a^2 / (sqrt(a^2 + c^2) + c)).
double LatticeMoment(double a, double theta) {
  const double a2 = a * a;
  const auto rise = [a2](double c) { return 1.0 / (std::sqrt(a2 + c * c) + c); };
  double dPairs = 0.0;
  for (int l = kLatticePairs; l >= 1; --l) {
    const double d = 2.0 * kPi * l;
    dPairs += rise(d - theta) + rise(d + theta) - 1.0 / d;
  }
  // Beyond: a^2 (theta^2 - a^2 / 4) / (8 pi^3 l^3) a pair, summed as 1 / (2 (L + 1/2)^2).
  const double L = kLatticePairs + 0.5;
  dPairs += (theta * theta - a2 / 4.0) / (8.0 * kPi * kPi * kPi) / (2.0 * L * L);
  return a2 / 4.0 * (std::numbers::egamma - std::log(4.0 * kPi) + std::log(a) - 0.5) + kPi / 2.0 * a2 * rise(theta) +
         kPi / 2.0 * a2 * dPairs;
}

}  // namespace

double CGringartenRameyLaplaceIntegrand::Integrand(double x) {
  const double q = std::sqrt(m_dP);
  const double dx = m_dRD - x;
  const double d1 = std::max(std::hypot(m_dZ1, dx), kTiny);
  const double d2 = std::max(std::hypot(m_dZ2, dx), kTiny);
  return (std::exp(-std::min(q * d1, kMaxExpArg)) / d1 + std::exp(-std::min(q * d2, kMaxExpArg)) / d2) / m_dP;
}

CSolGringartenRamey1974Horizontal::CSolGringartenRamey1974Horizontal() {
  SetIdentity(
      {kGroupFractured, 4, kShortName, "Gringarten-Ramey (1974) horizontal fracture",
       "Type curve solution for a pumping/recovery test in a fractured aquifer with a single horizontal "
       "plane fissure and variable rate (for a piezometer only).",
       "Gringarten and Ramey (1974)", "Gringarten-Ramey"});
  m_strDisplayName = SolutionString(101);
  SetPumpingTypeCurveSwitches(*this);
  m_bPartialPenetration = true;
  m_bPlaneFracture = true;
  m_bPiezometer = true;
  m_nFamilyOption = 1;
  m_nParamCount = 4;
  m_paramRows = kRows;
  m_integrand.m_inner.SetNotifier(GetNumericsNotifier());
  m_laplaceIntegrand.SetNotifier(GetNumericsNotifier());
  m_logTime.SetNotifier(GetNumericsNotifier());
  // The kernel is smooth over ln tau and cheap to resolve; at the adaptive rule's 1e-4 the tail's
  // choice of panels moved the drawdown by 1e-6 for a change of 1e-7 in Rf.
  m_logTime.RelTolerance = kTailTolerance;
}

double CSolGringartenRamey1974Horizontal::DimensionlessTimeFactor(double, double) const {
  return m_dTransmissivity / (m_dStorativity * m_dFractureRadius * m_dFractureRadius);
}

bool CSolGringartenRamey1974Horizontal::PrepareGeometry(double t) {
  m_dDistance = WellDistance();
  const double b = m_dThickness;
  if (!(m_dFractureRadius > 0.0) || !(m_dStorativity > 0.0) || !(m_dAnisotropy > 0.0) || !(b > 0.0))
    return false;
  m_dZfD = 1.0 - m_dFractureDepth / b;
  m_dHD = b / (m_dFractureRadius * std::sqrt(m_dAnisotropy));
  m_dTimeD = ElapsedTime(t) * DimensionlessTimeFactor(0.0, 0.0);
  m_dRD = m_dDistance / m_dFractureRadius;
  m_dZD = m_ratios.dObsDepthC;
  m_bAtPiezometer = m_obs.nPenetration == kPiezometerCode;
  // At the centre only a point at the fracture's own level is defined.
  if (m_dDistance == 0.0) {
    m_bAtPiezometer = true;
    m_dZD = m_dZfD;
  }
  return m_dTimeD > 0.0;
}

double CSolGringartenRamey1974Horizontal::LateTimeAtCentre(double tD) const {
  const double hD = m_dHD;
  const double u = std::min(1.0 / (4.0 * tD), kMaxExpArg);
  // 1 - e^-u taken whole: at the late times of a small fracture u is below the rounding of 1.
  const double U = WellFunctionW(u) / 2.0 - 2.0 * tD * std::expm1(-u);
  if (hD >= kLatticeFromHD) {
    // w - 4 h_D S / pi with cos^2 = (1 + cos 2x) / 2 and, term by term,
    // K1(n a) / n = (1 / (n^2 a) - integral from 0 to a of x K0(n x) dx / a), a = pi / h_D:
    // the sums of cos(n theta) / n^2 are w's own polynomial, and what remains is
    // (2 h_D^2 / pi^2) times the two lattice moments.
    const double a = kPi / hD;
    const double theta = 2.0 * kPi * std::min(m_dZfD, 1.0 - m_dZfD);
    const double v = 2.0 * hD * hD / (kPi * kPi) * (LatticeMoment(a, 0.0) + LatticeMoment(a, theta));
    return (v + U) * 2.0 / hD;
  }
  const double w = 2.0 / 3.0 * hD * hD * (1.0 - 3.0 * m_dZfD * (1.0 - m_dZfD));
  double dSum = 0.0;
  for (int n = 1; n <= kMaxSeriesTerms; ++n) {
    const double c = std::cos(n * kPi * m_dZfD);
    const double dBound = BesselK1(std::min(n * kPi / hD, kMaxExpArg), kBesselPlain) / n;
    dSum += c * c * dBound;
    // The bound, not the term: a fracture at mid-height has every odd term 0.
    if (dBound < kSeriesTolerance) break;
  }
  return (w + U - 4.0 * hD * dSum / kPi) * 2.0 / hD;
}

double CSolGringartenRamey1974Horizontal::DimensionlessDrawdown(double t) {
  if (!PrepareGeometry(t)) return 0.0;
  const double tD = m_dTimeD;
  const double L = std::abs(m_dZD - m_dZfD);
  if (m_bAtPiezometer && m_dRD < 1.0 && L > 0.0) {
    const double Lp = L * m_dHD;
    // The plane source alone holds only while the fracture's edge is out of reach
    // too (as the kernel's radial factor takes it); nearer the edge the closed form
    // would be off by percents where it hands over to the quadrature.
    if (tD <= kEarlyTimeRatio * Lp * Lp && tD <= kEdgeReach * (1.0 - m_dRD) * (1.0 - m_dRD)) {
      const double v = 2.0 * std::sqrt(tD / kPi) * std::exp(-std::min(Lp * Lp / (4.0 * tD), kMaxExpArg)) -
                       Lp * Erfc(Lp / (2.0 * std::sqrt(tD)));
      return std::max(2.0 * v, 0.0);
    }
  } else if (m_dRD == 0.0 && tD > kLateTimeRatio * m_dHD * m_dHD) {
    return LateTimeAtCentre(tD);
  }
  m_integrand.SetParameters(m_dRD, m_dZfD, m_ratios.dObsBottomC, m_ratios.dObsTopC, m_dZD, m_obs.nPenetration,
                            m_dHD);
  // Once the vertical sum is uniform the kernel is the disc's radial factor alone: a front, then
  // a 1/tau tail over as many decades as t_D goes on. Before, the front is followed by a tail of
  // the images' 1/sqrt(tau) times that factor. The adaptive rule over [0, t_D] in tau reached the
  // front only while t_D stayed near its time: beyond, it fell short without a word (at S = 1e-20
  // a drawdown that fell while the well pumped) or gave up, and the drawdown read 0 (a fracture of
  // 2.5e-8 m, t_D 2e5 times the front's). Both legs are taken over ln tau, split where the sum
  // turns uniform.
  const double tUniform = CGringartenRameyHorizontalIntegrand::kUniformRatio * m_dHD * m_dHD;
  m_logTime.m_pKernel = &m_integrand;  // set here: a copy of the solution must not read the original's
  double I = m_logTime.IntegrateFromZero(std::min(tD, tUniform));
  if (m_logTime.ErrorCode < 0) {
    Notify(SolutionNotice::Failure, kMsgWorkArrays);
    return 0.0;
  }
  if (tD > tUniform) {
    I += m_logTime.Integrate(std::log(tUniform), std::log(tD));
    m_logTime.ReportError();
  }
  return std::max(2.0 * I / m_dHD, 0.0);
}

double CSolGringartenRamey1974Horizontal::Displacement(double t) {
  const double dQ = PeriodRate();
  return dQ * DrawdownWithBoundaries(t) * m_dThickness /
         (4.0 * kPi * m_dTransmissivity * std::sqrt(m_dAnisotropy) * m_dFractureRadius);
}

double CSolGringartenRamey1974Horizontal::LaplaceSolution(double p, int) {
  CGringartenRameyLaplaceIntegrand& f = m_laplaceIntegrand;
  f.m_dP = p;
  f.m_dRD = m_dRD;
  const double z1 = m_dHD * (m_dZD - m_dZfD);
  const double z2 = m_dHD * (m_dZD + m_dZfD);
  auto F = [&](double dShift) {
    f.m_dZ1 = z1 - dShift;
    f.m_dZ2 = z2 - dShift;
    return f.Integrate(0.0, 1.0);
  };
  double dSum = F(0.0);
  for (int k = 1; k <= kMaxImagePairs; ++k) {
    const double dPair = F(2.0 * k * m_dHD) + F(-2.0 * k * m_dHD);
    dSum += dPair;
    if (!(dPair > kSeriesTolerance * dSum)) break;
  }
  return dSum;
}

CSolGringartenRamey1974Recovery::CSolGringartenRamey1974Recovery() {
  SetIdentity(
      {kGroupFractured, 17, kShortName, "Gringarten-Ramey (1974) uniform-flux horizontal fracture (recovery)",
       "Type curve solution for recovery following a constant-head test in a fractured aquifer with a "
       "single uniform-flux horizontal fissure.",
       "Gringarten and Ramey (1974)"});
  SetConstantHeadRecoveryDefaults();
  m_bListed = false;
}

}  // namespace veld

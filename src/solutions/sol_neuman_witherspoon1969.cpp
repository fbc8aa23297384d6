// Neuman-Witherspoon (1969) two-aquifer system, its inertial variant, and the
// Neuman-Witherspoon (1972) ratio method.

#include "solutions/sol_neuman_witherspoon1969.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>

#include "numerics/complex_bessel.h"
#include "numerics/laplace_inversion.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr int kNameT2 = 198, kNameS2 = 199;

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotLeakage, kNameRB, kKindDimensionless, 0.0, 100.0, ParamMember(&CSolNeumanWitherspoon1969::m_dLeakage)},
    {kSlotLeakyBeta, kNameBeta, kKindDimensionless, 0.0, 100.0, ParamMember(&CSolNeumanWitherspoon1969::m_dBeta)},
    {kSlotT2, kNameT2, kKindTransmissivity, 1e-10, 1e10, ParamMember(&CSolNeumanWitherspoon1969::m_dT2)},
    {kSlotS2, kNameS2, kKindDimensionless, 1e-20, 1.0, ParamMember(&CSolNeumanWitherspoon1969::m_dS2)},
};

// coth(g) is 1 to double precision from here on.
constexpr double kCothOne = 263.0;
// Below this |g| the aquitard's hyperbolic ratios are taken from their series:
// the closed forms lose all digits as g goes to 0 (and are 0/0 at beta = 0).
constexpr double kSmallG = 1e-4;
// g of an aquitard that acts as infinitely thick (r/B = 0): large, yet finite so
// that the piezometer's g (a - 1) stays 0 at a = 1.
constexpr double kThickAquitardG = 1e300;

// Observation layers in the high half of the penetration code.
constexpr int kLayerAquitard = 1;
constexpr int kLayerUnpumped = 2;

// The ratio method's decades stop once one adds less than this of the sum, or
// less than 2^-52, after they have passed y = 1 (before it the integrand has
// not begun to fall and the first decades are small only because they are short).
constexpr double kDecadeShare = 1e-5;
constexpr double kDecadeFloor = 2.220446049250313e-16;
constexpr int kMaxDecades = 400;
constexpr double kRatioTolerance = 1e-8;

// The real part of a value of either scalar type.
inline double Re(double x) {
  return x;
}
inline double Re(Complex z) {
  return z.real();
}
// Re(a conj(b)): positive where a and b point the same way.
inline double Along(double a, double b) {
  return a * b;
}
inline double Along(Complex a, Complex b) {
  return (a * std::conj(b)).real();
}

// A value raised to DBL_MIN in magnitude, so what it divides or weighs stays positive.
template <class T>
T FloorTiny(T v) {
  return std::abs(v) < kDblMin ? T(kDblMin) : v;
}

// Below this C / lambda the roots' K0 difference over C is taken from K1 at
// their mean: the difference itself would be rounding (and C may be DBL_MIN).
constexpr double kCloseRoots = 1e-6;

// sinh(g a) / sinh(g): the share of the upper aquifer's head at relative height a.
template <class T>
T SinhRatio(T g, double a) {
  if (std::abs(g) < kSmallG) return a * (1.0 + g * g * (a * a - 1.0) / 6.0);
  if (Re(g) >= kMaxExpArg) return std::exp(g * (a - 1.0));
  return std::sinh(g * a) / std::sinh(g);
}

// (cosh(g b1) - cosh(g b2)) / (g sinh g): the mean of SinhRatio over [b2, b1]
// times (b1 - b2).
template <class T>
T CoshDifferenceOverG(T g, double b1, double b2) {
  if (std::abs(g) < kSmallG) {
    const double d2 = b1 * b1 - b2 * b2, d4 = b1 * b1 * b1 * b1 - b2 * b2 * b2 * b2;
    return d2 / 2.0 + g * g * (d4 / 24.0 - d2 / 12.0);
  }
  if (Re(g) >= kMaxExpArg) return (std::exp(g * (b1 - 1.0)) - std::exp(g * (b2 - 1.0))) / g;
  // Divided in turn: g sinh(g) overflows below g = 708.
  return (std::cosh(g * b1) - std::cosh(g * b2)) / std::sinh(g) / g;
}

constexpr const char* kDescription1969 =
    "Type curve solution for a pumping/recovery test in a leaky confined two-aquifer system with storage in "
    "the aquitard and variable rate.";

}  // namespace

// ---- Neuman-Witherspoon (1969) ------------------------------------------------------------

CSolNeumanWitherspoon1969::CSolNeumanWitherspoon1969() {
  SetIdentity({kGroupLeaky, 5, kNameNeumanWitherspoon, "Neuman-Witherspoon (1969) confined two-aquifer system",
               kDescription1969, "Neuman and Witherspoon (1969)", "Neuman-Witherspoon"});
  SetPumpingTypeCurveSwitches(*this);
  m_nParamCount = 6;
  m_paramRows = kRows;
  SetStehfestN(kFrontStehfestN);
}

int CSolNeumanWitherspoon1969::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 2, {3, 4}, {6, 6});
  return m_nParamCount;
}

void CSolNeumanWitherspoon1969::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ApplyLeakyParameterForms(host, kOneAquitardNames);
  if (host.HasChosenSolution()) host.Params().m_paramFactors[5] = host.GetParameterUnitFactors().dTransmissivity;
}

double CSolNeumanWitherspoon1969::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  m_dLeakageAtR = ScaleToDistance(m_dLeakage, r, m_dRefDistance);
  m_dBetaAtR = ScaleToDistance(m_dBeta, r, m_dRefDistance);
  const double D1 = m_dTransmissivity / m_dStorativity, D2 = m_dT2 / m_dS2;
  m_dBeta2AtR = std::sqrt(D2 / D1) * m_dTransmissivity * m_dBetaAtR / m_dT2;
  // Talbot's contour: Stehfest's 14 real samples weigh the transform's rounding by
  // up to 1e8, and the drawdown moved by some 1e-6 when t or a parameter moved by a
  // rounding step, which a fit's difference quotients take for a slope.
  // Before kContourMinTime the response has not begun.
  const double te = ElapsedTime(t);
  if (!(te > kContourMinTime)) return kTiny;
  return std::max(ContourInvert(te, [this](Complex p) { return Transform(p); }), kTiny);
}

double CSolNeumanWitherspoon1969::Displacement(double t) {
  return TheisScaledDisplacement(t);
}

int CSolNeumanWitherspoon1969::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  const double e = y1 / y2;
  const double f = e * x2 / x1;
  if (m_nMatchTypeAB == 1) {
    m_dTransmissivity *= e;
    m_dStorativity *= f;
    pParams[1] = m_dTransmissivity;
    pParams[2] = m_dStorativity;
  } else {
    m_dT2 *= e;
    m_dS2 *= f;
    pParams[5] = m_dT2;
    pParams[6] = m_dS2;
  }
  return 1;
}

double CSolNeumanWitherspoon1969::LaplaceSolution(double p, int) {
  return Transform(p);
}

Complex CSolNeumanWitherspoon1969::ComplexLaplaceSolution(Complex p) {
  return Transform(p);
}

template <class TValue>
TValue CSolNeumanWitherspoon1969::Transform(TValue p) const {
  const double r = m_dDistance;
  const double D1 = m_dTransmissivity / m_dStorativity, D2 = m_dT2 / m_dS2;
  const double rB = m_dLeakageAtR, beta = m_dBetaAtR;
  // The aquitard's argument g = b' sqrt(p S'/K'); its leakage into the pumped
  // aquifer is w (coth(g) s1 - csch(g) s2), w = 4 beta c / r^2 = (g/B^2), and
  // into the unpumped one the same weighed by T/T2 (= 4 beta2 e / r^2 over w).
  const TValue c = r * std::sqrt(p / D1);
  const TValue w = 4.0 * beta * c / (r * r);
  TValue g, wCoth, wCsch;
  if (!(rB > 0.0)) {
    // No vertical resistance: an aquitard of infinite thickness (or none at all
    // when beta is 0 too).
    g = TValue(kThickAquitardG);
    wCoth = w;
    wCsch = w * kDblMin;
  } else {
    g = 4.0 * beta * c / (rB * rB);
    if (std::abs(g) < kSmallG) {
      // w coth(g) = (r/B)^2 / r^2 g coth(g); at beta = 0 Hantush-Jacob's leakage.
      const double a = rB * rB / (r * r);
      wCoth = a * (1.0 + g * g / 3.0);
      wCsch = a * (1.0 - g * g / 6.0);
    } else {
      const bool bSaturated = Re(g) >= kCothOne;
      const TValue coth = bSaturated ? TValue(1.0) : 1.0 / std::tanh(g);
      const TValue csch = FloorTiny(bSaturated ? 2.0 * std::exp(-g) : 1.0 / std::sinh(g));
      wCoth = w * coth;
      wCsch = w * csch;
    }
  }
  const double tau = m_dTransmissivity / m_dT2;
  const TValue m = p / D1 + wCoth;
  const TValue o = p / D2 + tau * wCoth;
  const TValue A = tau * wCsch;
  // m - o and the roots' product m o - w csch A from their terms: both differences
  // cancel where the aquitard couples the aquifers tightly (late times, small g),
  // m o - w csch A down to 0 and a root of 0. w^2 (coth^2 - csch^2) is w^2.
  const TValue mMinusO = p * (1.0 / D1 - 1.0 / D2) + (1.0 - tau) * wCoth;
  // C is the root of either sign that points along m + o: on the contour's far side
  // (Re p < 0) the principal root may point against it, and m + o + C cancels to a
  // larger root of 0. Swapping the roots changes C's sign and nothing else below.
  TValue C = FloorTiny(std::sqrt(mMinusO * mMinusO + 4.0 * wCsch * A));
  if (Along(C, m + o) < 0.0) C = -C;
  const TValue product = p * p / (D1 * D2) + p * wCoth * (tau / D1 + 1.0 / D2) + tau * w * w;
  // The smaller root as the product over the larger: m + o - C would cancel too.
  const TValue lambdaHi = (m + o + C) / 2.0;
  const TValue lambdaLo = product / lambdaHi;
  const TValue F = CappedK0(r * std::sqrt(lambdaLo));
  const TValue I = CappedK0(r * std::sqrt(lambdaHi));
  // (F - I) / C, C being lambdaHi - lambdaLo.
  TValue dK;
  if (std::abs(C) < kCloseRoots * std::abs(lambdaHi)) {
    const TValue rootLo = std::sqrt(lambdaLo), rootHi = std::sqrt(lambdaHi);
    dK = r * CappedK1(r * (rootLo + rootHi) / 2.0) / (rootLo + rootHi);
  } else {
    dK = (F - I) / C;
  }
  TValue s1;
  if (std::abs(C) < kCloseRoots * std::abs(lambdaHi)) {
    s1 = (F + I - mMinusO * dK) / p;
  } else {
    // F (1 - (m - o)/C) + I (1 + (m - o)/C): where the aquifers barely couple, (m - o)/C
    // is 1 (or -1) but for a part in 4 w csch A / (m - o)^2, and the difference
    // leaves F's rounding (a drawdown of -0.45 of the curve's largest value at
    // T = 1e-20). C^2 - (m - o)^2 = 4 w csch A gives the small weight directly.
    const TValue k = 4.0 * wCsch * A;
    const bool bPositive = Along(mMinusO, C) >= 0.0;
    const TValue wF = bPositive ? k / (C * (C + mMinusO)) : 1.0 - mMinusO / C;
    const TValue wI = bPositive ? 1.0 + mMinusO / C : k / (C * (C - mMinusO));
    s1 = (wF * F + wI * I) / p;
  }
  const TValue s2 = 2.0 * A * dK / p;

  const int nLayer = m_obs.nPenetration >> 16;
  if (nLayer == kLayerUnpumped) return s2;
  if (nLayer != kLayerAquitard) return s1;
  // In the aquitard the head runs between s1 at its base and s2 at its top;
  // positions are relative heights a above the base (complements of the depths).
  const PenetrationRatios& q = m_ratios;
  switch (m_obs.nPenetration & 0xFFFF) {
    case 0:
      return CoshDifferenceOverG(g, 1.0, 0.0) * (s2 + s1);
    case 1: {
      const double a1 = q.dObsTopC, a2 = q.dObsBottomC;
      // A screen of no length reads the head at its one height.
      if (!(std::abs(a1 - a2) > 0.0)) return s2 * SinhRatio(g, a1) + s1 * SinhRatio(g, 1.0 - a1);
      return (CoshDifferenceOverG(g, a1, a2) * s2 - CoshDifferenceOverG(g, 1.0 - a1, 1.0 - a2) * s1) / (a1 - a2);
    }
    default: {
      const double a = q.dObsDepthC;
      return s2 * SinhRatio(g, a) + s1 * SinhRatio(g, 1.0 - a);
    }
  }
}

// ---- Inertial variant --------------------------------------------------------------------

CSolNeumanWitherspoon1969Inertial::CSolNeumanWitherspoon1969Inertial() {
  SetIdentity({kGroupLeaky, 11, kNameNeumanWitherspoon, "Neuman-Witherspoon (1969) w/inertial effect",
               "Type curve solution for a pumping/recovery test in a leaky confined two-aquifer system with "
               "storage in the aquitard, variable rate and inertial effect (for an obs. well only).",
               "Neuman and Witherspoon (1969)", nullptr});
  m_bListed = false;
  m_nParamCount = 9;
}

int CSolNeumanWitherspoon1969Inertial::InitParameters(SolutionHost& host) {
  CSolNeumanWitherspoon1969::InitParameters(host);
  LoadObservationInertiaRows(host, 7);
  return m_nParamCount;
}

void CSolNeumanWitherspoon1969Inertial::SetParameters(const double* pValues, double dRatio) {
  CSolNeumanWitherspoon1969::SetParameters(pValues, dRatio);
  m_dObsRadius = pValues[7];
  m_dObsCasing = pValues[8];
  m_dAlpha = pValues[9];
}

// ---- Neuman-Witherspoon (1972) ratio method -----------------------------------------------

double CRatioMethodIntegrand::Integrand(double y) {
  const double y2 = y * y;
  if (!(y2 > m_dX)) return 0.0;
  return WellFunctionW(m_dU * y2 / (y2 - m_dX)) * std::exp(-std::min(y2, kMaxExpArg));
}

CSolNeumanWitherspoon1972::CSolNeumanWitherspoon1972() {
  SetIdentity({kGroupConfined, 1, kNameNeumanWitherspoon, "",
               "Nomograph method for determining properties of aquitard.", "Neuman-Witherspoon (1972)", nullptr});
  // Its code is Theis's, its title and help in the leaky group.
  m_strTitle = std::string(GroupName(kGroupLeaky)) + "\tNeuman-Witherspoon (1972)";
  m_strHelpKey = std::string(GroupName(kGroupLeaky)) + ">Ratio Method";
  m_bListed = false;
  m_integrand.SetNotifier(GetNumericsNotifier());
  m_integrand.RelTolerance = kRatioTolerance;
}

double CSolNeumanWitherspoon1972::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  const double te = ElapsedTime(t);
  const double u = r * r * m_dStorativity / (4.0 * m_dTransmissivity * te);
  if (m_dAquitardHeight == 0.0) return WellFunctionW(u);
  return AquitardDrawdown(u, m_dAquitardHeight * m_dAquitardHeight / (4.0 * te * m_dAquitardDiffusivity));
}

double CSolNeumanWitherspoon1972::FunctionValue(double y) {
  return m_integrand.Integrand(y);
}

double CSolNeumanWitherspoon1972::AquitardDrawdown(double u, double x) {
  if (!(x > 0.0)) return WellFunctionW(u);
  m_integrand.m_dU = u;
  m_integrand.m_dX = x;
  double dSum = 0.0;
  double a = std::sqrt(x);
  for (int n = 0; n < kMaxDecades && std::isfinite(a); ++n, a *= 10.0) {
    const double d = m_integrand.Integrate(a, 10.0 * a);
    m_integrand.ReportError();
    dSum += d;
    if (10.0 * a >= 1.0 && (std::abs(d) < kDecadeShare * std::abs(dSum) || std::abs(d) < kDecadeFloor)) break;
  }
  return 2.0 / std::sqrt(kPi) * dSum;
}

double CSolNeumanWitherspoon1972::AquitardRatio(double dDiffusivity, double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  const double u = r * r * m_dStorativity / (4.0 * m_dTransmissivity * t);
  const double W = WellFunctionW(u);
  if (!(W > 0.0)) return 0.0;
  const double x = m_dAquitardHeight * m_dAquitardHeight / (4.0 * t * dDiffusivity);
  return AquitardDrawdown(u, x) / W;
}

void CSolNeumanWitherspoon1972::RootFunction(double dDiffusivity, double& f, double& df) {
  f = m_dTargetRatio - AquitardRatio(dDiffusivity, m_dTargetTime);
  const double fHi = m_dTargetRatio - AquitardRatio(1.005 * dDiffusivity, m_dTargetTime);
  const double fLo = m_dTargetRatio - AquitardRatio(0.995 * dDiffusivity, m_dTargetTime);
  df = (fHi - fLo) / (0.01 * dDiffusivity);
}

Complex CSolNeumanWitherspoon1972::ComplexLaplaceSolution(Complex) {
  return 0.0;
}

}  // namespace veld

// The evaluation chain of CSolutionBase: the setters the document calls before
// every evaluation, the derived quantities, well losses, constant-head
// conversions, visual matching from two points and the time search.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/numeric_guards.h"
#include "platform/math_constants.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Turns the state left by the setters into displacements and the factors around them. The setters
// only store values, and the later methods read those members, so rates, period times and options
// must be set before an evaluation. EvaluateAt refreshes the penetration ratios first and then
// hands over to Displacement. SolveTime works the other way round: it looks for the time at which
// RootFunction is zero, narrowing a bracket by bisection before it takes Newton steps.
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kFourPi = 4.0 * kPi;
constexpr double kDblEps = std::numeric_limits<double>::epsilon();  // convergence of SolveTime on |f|
constexpr double kFullScreenShapeLog = 200.0;      // d of ShapeFactorTerm for a screen spanning b
constexpr int kSolveTimeNewtonSteps = 200;
constexpr double kSolveTimeBisectWidth = 0.25;  // ln(hi/lo) below which Newton takes over

}  // namespace

// ---- Setters ----------------------------------------------------------------------------

void CSolutionBase::SetTimeReference(double dQ, double dQPrev, double dQRef, double dStart, double dStop) {
  m_dRate = dQ;
  m_dPrevRate = dQPrev;
  m_dRateStep = dQ - dQPrev;
  m_dRefRate = dQRef;
  m_dPeriodStart = dStart;
  m_dStopTime = dStop;
}

void CSolutionBase::SetVerticalOptions(double dPorosity, int nMethod, bool bOn) {
  m_dGravelPorosity = dPorosity;
  m_nCasingMethod = nMethod;
  m_bCasingCorrection = bOn;
}

void CSolutionBase::SetWellLossOptions(double dViscosity, double dGravity, bool bOn) {
  m_dViscosity = dViscosity;
  m_dGravity = dGravity;
  m_bFrictionLoss = bOn;
}

// Both bounds must be positive, because SolveTime takes their logarithms. The tolerance is
// relative to the time found, not an absolute time.
void CSolutionBase::SetTimeSearch(double dLower, double dUpper, double dTolerance) {
  m_dTimeLower = dLower;
  m_dTimeUpper = dUpper;
  m_dTimeTolerance = dTolerance;
}

// ---- Evaluation -------------------------------------------------------------------------

double CSolutionBase::EvaluateAt(double t) {
  UpdatePenetrationRatios();
  return Displacement(t);
}

// Besides filling m_ratios, this overwrites the screen length with the full thickness for a well
// whose penetration code is 0. LinearWellLoss divides by the ratios, so they must be current
// before it runs. An observation code above 0xFFFF scales that well by the aquitard thickness
// instead of b.
void CSolutionBase::UpdatePenetrationRatios() {
  const double b = m_dThickness;
  const double bObs = m_obs.nPenetration > 0xFFFF ? m_dAquitardThickness1 : b;
  if (m_src.nPenetration == 0) m_src.dScreenLength = b;
  if (m_obs.nPenetration == 0) m_obs.dScreenLength = b;

  PenetrationRatios& q = m_ratios;
  q.dObsTop = m_obs.dScreenTop / bObs;
  q.dObsBottom = m_obs.dScreenBottom / bObs;
  q.dObsDepth = m_obs.dDepth / bObs;
  q.dSrcTop = m_src.dScreenTop / b;
  q.dSrcBottom = m_src.dScreenBottom / b;
  q.dObsTopC = 1.0 - q.dObsTop;
  q.dObsBottomC = 1.0 - q.dObsBottom;
  q.dObsDepthC = 1.0 - q.dObsDepth;
  q.dSrcTopC = 1.0 - q.dSrcTop;
  q.dSrcBottomC = 1.0 - q.dSrcBottom;
  q.dHorizontalDepthC = 1.0 - m_dHorizontalDepth / b;
}

// The second byte of m_nDefaultTransform selects the recovery ratio. With a start of 0 and a stop
// of 100, t = 150 gives 150 / 50 = 3, and the ratio falls towards 1 as t grows. Constant-head mode
// clamps t to a positive minimum, and Agarwal mode passes it through unchanged.
double CSolutionBase::ElapsedTime(double t) const {
  if (m_bConstantHead) return std::max(t, kDblMin);
  if (m_bAgarwalMode) return t;
  const double d = t - m_dPeriodStart;
  if (((m_nDefaultTransform >> 8) & 0xFF) == kTimeRecoveryRatio) return d / (t - m_dStopTime);
  return d;
}

// Zero means that no period sum applies. A period that started before time zero gives r above 1
// and is rejected as well.
double CSolutionBase::PeriodSumTime(double t) const {
  if (m_nPeriodSum == 0 || m_bConstantHead || m_bAgarwalMode || !(t > 0.0) ||
      ((m_nDefaultTransform >> 8) & 0xFF) == kTimeRecoveryRatio)
    return 0.0;
  const double r = (t - m_dPeriodStart) / t;
  return r >= kLeastPeriodShare && r <= 1.0 ? t : 0.0;
}

double CSolutionBase::WellDistance() const {
  const double dx = m_obs.dX - m_src.dX;
  const double dy = m_obs.dY - m_src.dY;
  return std::sqrt(dx * dx + dy * dy);
}

double CSolutionBase::DimensionlessDrawdownFactor(double dQ) const {
  switch (GetTestType()) {
    case kSlugTest:
      return 1.0 / m_dH0;
    case kConstantHeadTest:
      return ConstantHeadFactor();
    default:
      return kFourPi * m_dTransmissivity / dQ;
  }
}

double CSolutionBase::DimensionlessTimeFactor(double r, double rw) const {
  if (IsSlugTest()) {
    const double rc = TestWellCasingRadius();
    return m_dTransmissivity / (rc * rc);
  }
  // For a line source the distance never drops below the well radius, so r = 0 at the pumped well
  // does not divide by zero.
  const double rr = m_bLineSource ? std::max(r, rw) : rw;
  return m_dTransmissivity / (m_dStorativity * rr * rr);
}

double CSolutionBase::ConstantHeadFactor() const {
  return 1.0 / (kTwoPi * m_dTransmissivity * m_dConstantHead);
}

// Applies only where both wells share exactly the same coordinates. With C = 2, P = 2 and a rate
// of -3 the result is -18.
double CSolutionBase::NonlinearWellLoss() const {
  if (!m_bWellLoss || WellDistance() != 0.0) return 0.0;
  const double dQ = m_bAgarwalMode ? m_dPrevRate : m_dRate;
  // The loss follows the sign of the rate, so an injection period with a
  // fractional exponent gives a head rise instead of a NaN.
  return m_dWellLossC * std::copysign(std::pow(std::fabs(dQ), m_dWellLossP), dQ);
}

// Skin counts only at the pumped well itself. Partial penetration divides it by the screened
// fraction: a skin of 1.5 with a screen from 0.25 to 0.75 gives 3 / 0.5 = 6.
double CSolutionBase::LinearWellLoss() const {
  if (!m_bWellLoss || WellDistance() > 0.0) return 0.0;
  double v = 2.0 * m_dSkin;
  if (m_bPartialPenetrationOn && m_bPartialPenetration && m_src.nPenetration != 0 && m_obs.nPenetration != 0)
    v /= m_ratios.dSrcBottom - m_ratios.dSrcTop;
  return v;
}

double CSolutionBase::EvaluateAndGetAux(double t) {
  DimensionlessDrawdown(t);
  return m_dAuxResult;
}

double CSolutionBase::ScaledResponse(double t) {
  const double dAux = EvaluateAndGetAux(t);
  return dAux * m_dConstantHead * kTwoPi * m_dTransmissivity * std::sqrt(m_dKyKx);
}

double CSolutionBase::UnscaledResponse(double t) {
  // Kept as its own statement because m_dAuxResult, read in the next one, must come from this
  // evaluation.
  const double sD = DimensionlessDrawdown(t);
  return sD / (m_dTransmissivity * std::sqrt(m_dKyKx) * kTwoPi * m_dAuxResult);
}

// Scales the current values by the shift between the two points, writing slots 1 and 2 and leaving
// slot 0 alone. From (10, 2) to (5, 1), e is 2, so transmissivity doubles while storativity is
// multiplied by 2 * 5 / 10 = 1. Both y2 and x1 must be nonzero.
int CSolutionBase::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  const double e = y1 / y2;
  m_dTransmissivity *= e;
  pParams[1] = m_dTransmissivity;
  m_dStorativity = m_dStorativity * e * x2 / x1;
  pParams[2] = m_dStorativity;
  return 1;
}

bool CSolutionBase::GuardsDrawdownSign() const { return false; }

// Leaves the output argument untouched, so a caller has to test the result before using it.
bool CSolutionBase::StraightLineCurveValue(const double*, double, double, double, double&) const {
  return false;
}

// Slope and intercept are per unit rate: the slope is the rise per log10 cycle of time (2.303 is
// ln 10), and the intercept is the value at t = 1.
int CSolutionBase::CooperJacobLine(double r, double& dSkinTerm, double& dC, double& dP, double& dIntercept,
                                   double& dSlope) {
  dSkinTerm = m_dSkin / (kTwoPi * m_dTransmissivity);
  dC = m_dWellLossC;
  dP = m_dWellLossP;
  dSlope = 2.303 / (kFourPi * m_dTransmissivity);
  dIntercept = dSlope * std::log10(2.25 * m_dTransmissivity / (r * r * m_dStorativity));
  return 1;
}

double CSolutionBase::EffectiveCasingRadius(double rc, double rw, double req, double h) const {
  const double r0 = std::sqrt(rc * rc - req * req);  // the annulus left by downhole equipment
  if (!m_bCasingCorrection || GetTestType() != kSlugTest || m_bUnderdamped) return r0;
  const bool bUnconfinedLine = m_nGroup == kGroupUnconfined && m_bSlugStraightLine;
  switch (m_nCasingMethod) {
    case 2:
      return bUnconfinedLine ? r0 * std::sqrt(std::fabs(m_dH0Corrected / h)) : r0;
    case 3:
      return r0 * std::sqrt(std::fabs(m_dH0Corrected / m_dH0));
    // With rc = 0.05, rw = 0.1, no equipment and n = 0.3 this is sqrt(0.0025 + 0.3 * 0.0075),
    // about 0.069.
    default:
      // A water level falling inside a gravel pack of porosity n.
      return bUnconfinedLine ? std::sqrt(r0 * r0 + m_dGravelPorosity * (rw * rw - rc * rc)) : r0;
  }
}

double CSolutionBase::TestWellCasingRadius() const {
  return EffectiveCasingRadius(m_src.dCasingRadius, m_src.dWellRadius, m_src.dEquipmentRadius,
                               m_dSlugWorking);
}

double CSolutionBase::AnisotropicRadius(double r, double L) const {
  return L >= m_dThickness ? r : r * std::sqrt(m_dAnisotropy);
}

// Zero stands for no storage effect. The negated comparisons also send NaN inputs there.
double CSolutionBase::ObservationWellStorage(double dRadiusPrime, double dRadiusD) const {
  const double L = m_obs.dScreenLength;
  if (!(dRadiusD > 1.0) || m_obs.nPenetration == 2 || !(m_obs.dCasingRadius > 0.0) ||
      !(m_obs.dWellRadius > 0.0) || !(L > 0.0))
    return 0.0;
  const double F = ShapeFactorTerm(m_obs.dWellRadius, L, m_obs.dScreenTop);
  const double c = m_obs.dCasingRadius / dRadiusPrime;
  return c * c / (2.0 * m_dStorativity / m_dThickness * F * L);
}

// A full screen gives 1 / ln 200, about 0.189. Otherwise the length-to-radius ratio is halved when
// the screen ends above the base, except for a confined screen starting at the top. A ratio of 20
// halved to 10 gives d of about 20.05 and a result near 0.334.
double CSolutionBase::ShapeFactorTerm(double r, double L, double e) const {
  double d = kFullScreenShapeLog;
  if (L < m_dThickness) {
    double f = L / AnisotropicRadius(r, L);
    if (L + e < m_dThickness && !(m_nGroup == kGroupConfined && e == 0.0)) f /= 2.0;
    d = f + std::sqrt(f * f + 1.0);
  }
  return 1.0 / std::log(d);
}

// Solves s = x - x * x / (2b) for x. With b = 10 and s = 3.2, u is 0.64 and the result is 3.2 /
// 0.8 = 4. From s = b / 2 upwards the root no longer serves, and s comes back unchanged.
double CSolutionBase::JacobBackConversion(double s, double b) {
  const double u = 2.0 * s / b;
  if (!(u < 1.0)) return s;
  return s / ((1.0 + std::sqrt(1.0 - u)) / 2.0);
}

// ---- Time search ------------------------------------------------------------------------

double CSolutionBase::SolveTime(double t) {
  double lo = m_dTimeLower;
  double hi = m_dTimeUpper;
  // A start outside the bounds is replaced by their geometric mean, for example 10 for bounds 1
  // and 100.
  double x = lo <= t && t <= hi ? t : std::exp((std::log(lo) + std::log(hi)) / 2.0);
  double flo = 0.0, fhi = 0.0, df = 0.0;
  RootFunction(lo, flo, df);
  RootFunction(hi, fhi, df);
  auto nearerEnd = [&] { return std::fabs(flo) <= std::fabs(fhi) ? lo : hi; };
  if (std::fabs(flo) <= kDblEps || std::fabs(fhi) <= kDblEps) return nearerEnd();

  // Without a sign change, the end with the smaller residual is the one pushed outwards.
  if (flo * fhi >= 0.0) {
    // Widen once, to the ends of the representable log-time range: the
    // smallest normal double below, e^708 above.
    if (std::fabs(flo) >= std::fabs(fhi)) {
      hi = std::exp(kMaxExpArg);
      RootFunction(hi, fhi, df);
    } else {
      lo = kDblMin;
      RootFunction(lo, flo, df);
    }
    if (std::fabs(flo) <= kDblEps || std::fabs(fhi) <= kDblEps) return nearerEnd();
    // Still no sign change: the better end is returned as an estimate, not as a root.
    if (!(flo * fhi < 0.0)) return std::fabs(flo) < std::fabs(fhi) ? lo : hi;
  }

  // Taken after any widening, so that moveBound keeps the sign change between lo and hi.
  const bool bRising = fhi >= flo;
  auto moveBound = [&](double xAt, double fAt) {
    if ((fAt <= 0.0) == bRising)
      lo = xAt;
    else
      hi = xAt;
  };

  // Bisection in log time until the bracket spans less than a quarter of e.
  double fx = 0.0;
  // Stops once hi / lo is at most e^0.25, about 1.28. A bracket of 1 to 100 halved at its log
  // midpoint gets there in five passes.
  do {
    RootFunction(x, fx, df);
    if (std::fabs(fx) <= kDblEps) return x;
    moveBound(x, fx);
    x = std::exp((std::log(lo) + std::log(hi)) / 2.0);
  } while (std::fabs(std::log(hi / lo)) > kSolveTimeBisectWidth);

  // Newton steps, kept inside the bracket.
  for (int i = 0; i < kSolveTimeNewtonSteps; ++i) {
    RootFunction(x, fx, df);
    const double dStep = fx / df;
    const double xNew = x - dStep;
    if (!std::isfinite(xNew)) {
      // A flat spot: fall back to bisecting the bracket.
      if (std::fabs(fx) <= kDblEps) return x;
      moveBound(x, fx);
      x = std::exp((std::log(lo) + std::log(hi)) / 2.0);
    } else if (xNew < lo) {
      // A step past lo is read as the root lying below x, so x becomes the upper end and the next
      // try is halfway to lo.
      hi = x;
      x = (x + lo) / 2.0;
    } else if (xNew > hi) {
      lo = x;
      x = (x + hi) / 2.0;
    } else {
      if (std::fabs(dStep) <= m_dTimeTolerance * xNew || std::fabs(fx) <= kDblEps) return xNew;
      moveBound(x, fx);
      x = xNew;
    }
  }
  // When the steps run out, the last iterate is returned with no sign that it did not converge.
  return x;
}

}  // namespace veld

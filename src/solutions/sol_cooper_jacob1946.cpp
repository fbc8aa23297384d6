// The Cooper-Jacob (1946) straight line, its step-drawdown and unconfined forms,
// and the Peres et al. (1989) deconvolution line of slug tests.

#include "solutions/sol_cooper_jacob1946.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/plot_types.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"

namespace veld {

namespace {

// Draws and fits test data as a straight line against the logarithm of time. On the curve path
// Displacement scales the virtual DimensionlessDrawdown, so a variant that overrides the latter
// also changes the displacement. On the match path LineThroughPoints turns two dragged points into
// a slope and a zero-displacement time, from which the same formula is solved backwards for T and
// S. The step-test and unconfined variants inherit the matching, while the slug-test variant
// replaces both paths. Derived constructors run after the base one and overwrite its settings.
constexpr double kEulerGamma = 0.5772156649015329;
// ln(10) as the graphical methods round it.
constexpr double kLn10 = 2.303;
// The earliest time a line may reach zero displacement: S stays positive.
constexpr double kSmallestTime = std::numeric_limits<double>::min();

constexpr ParamRow kCooperJacobRows[] = {kParamRowT, kParamRowS};

// The skin's limits are narrower than those of the Theis step test.
constexpr ParamRow kStepRows[] = {
    kParamRowT, kParamRowS, {kSlotSkin, 52, kKindDimensionless, -10.0, 100.0, &CSolutionBase::m_dSkin},  // Sw
    kParamRowC, kParamRowP,
};

}  // namespace

const double CSolCooperJacob1946::kTimeConstant = 4.0 * std::exp(-kEulerGamma);

CSolCooperJacob1946::CSolCooperJacob1946() {
  SetIdentity({kGroupConfined, 2, 77, "Cooper-Jacob (1946)",
               "Straight-line solution for a pumping test in a confined aquifer with variable rate.",
               "Cooper and Jacob (1946)", "Cooper-Jacob"});
  m_bListed = true;
  m_bComposite = true;
  m_bMatchSpare = true;
  m_nFamilyKind = 2;
  m_bStraightLine = true;
  m_bLineSource = true;
  m_bVariableRate = true;
  m_bPlotCoordinates = true;  // the line is dragged on the semi-log plot as drawn
  m_bAgarwal = true;
  SetAxisPermissions(0, 1, 0, 1, 0);
  // The time option sits from bit 8 upward; the step-test and unconfined constructors combine it
  // with a displacement transform in the low bits.
  m_nDefaultTransform = kTimePumpingOnly << 8;
  m_nParamCount = 2;
  m_paramRows = kCooperJacobRows;
}

// The logarithm is not clamped, so the result is negative before t = r^2 S / (2.2458 T), where the
// line crosses zero. The well radius as a floor keeps r from being zero at the pumping well.
double CSolCooperJacob1946::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  return std::log(kTimeConstant * m_dTransmissivity * ElapsedTime(t) / (r * r * m_dStorativity));
}

double CSolCooperJacob1946::Displacement(double t) {
  const double dQ = PeriodRate();
  return DimensionlessDrawdown(t) * dQ / (4.0 * kPi * m_dTransmissivity);
}

// For points (0, 0.5) and (1, 1.0) the slope is 0.5 per log cycle and the line meets zero at x = 1
// - 1.0 / 0.5 = -1, so dZero is 0.1. On false, dZero is left as it was, but dSlope may already
// hold the rejected slope.
bool CSolCooperJacob1946::LineThroughPoints(double x1, double y1, double x2, double y2, double& dZero,
                                            double& dSlope) {
  if (x2 == x1 || y2 == y1) return false;
  dSlope = (y2 - y1) / (x2 - x1);
  // Written as a negated comparison so that a NaN slope is rejected too.
  if (!(dSlope > 0.0)) return false;
  dZero = std::pow(10.0, x2 - y2 / dSlope);
  return true;
}

int CSolCooperJacob1946::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  double t0 = 0.0, m = 0.0;
  if (!LineThroughPoints(x1, y1, x2, y2, t0, m)) return 0;
  // The Displacement-Time and Agarwal plots show t, the others t/r^2.
  if ((m_nMatchPlotType == kViewDisplacementTime || m_nMatchPlotType == kViewAgarwal) && m_dRefDistance > 0.0)
    t0 /= m_dRefDistance * m_dRefDistance;
  // One log cycle of the line rises by 2.303 Q / (4 pi T), solved here for T. With Q = 100 and m =
  // 0.5, T is 230.3 / 6.283 = 36.65.
  m_dTransmissivity = m_dRefRate * kLn10 / (4.0 * kPi * m);
  // At the zero crossing the argument of the logarithm is 1, which gives S once T is known, so T
  // must be set first. With T = 36.65 and t0 = 1e-5 (as t/r^2), S is 8.23e-4.
  m_dStorativity = kTimeConstant * m_dTransmissivity * std::max(t0, kSmallestTime);
  pParams[1] = m_dTransmissivity;
  pParams[2] = m_dStorativity;
  return 1;
}

// Works from pParams, Q and r alone and leaves the fitted members untouched, so trial parameters
// can be drawn. The floor on t keeps the logarithm finite at time zero.
bool CSolCooperJacob1946::StraightLineCurveValue(const double* pParams, double t, double r, double Q,
                                                 double& dValue) const {
  const double T = pParams[1];
  const double S = pParams[2];
  const double dSlope = Q / (4.0 * kPi * T);
  double s = dSlope * std::log(kTimeConstant * T * std::max(t, kTiny) / (r * r * S));
  // Slot 3 exists when the step-test rows are in use, hence the test of the flag. The skin adds Q
  // Sw / (2 pi T), twice the factor of the logarithm.
  if (m_bWellLoss) s += 2.0 * dSlope * pParams[3];
  dValue = s;
  return true;
}

// ---- Step-drawdown test ------------------------------------------------------------------

CSolCooperJacob1946Step::CSolCooperJacob1946Step() {
  SetIdentity({kGroupConfined, 33, 77, "Cooper-Jacob (1946) step test",
               "Straight-line solution for a step-drawdown test in a confined aquifer with variable rate.",
               "Cooper and Jacob (1946)", "Cooper-Jacob"});
  m_bListed = false;
  m_bWellLoss = true;
  m_bSkin = true;
  m_nDefaultTransform = (kTimePumpingOnly << 8) | kTransformWellLossRemoved;
  // The count must agree with kStepRows, whose third row makes the skin pParams[3] in
  // StraightLineCurveValue.
  m_nParamCount = 5;
  m_paramRows = kStepRows;
}

// The loss is added before scaling, so it must be in units of Q / (4 pi T), which the inherited
// Displacement applies to the sum.
double CSolCooperJacob1946Step::DimensionlessDrawdown(double t) {
  return CSolCooperJacob1946::DimensionlessDrawdown(t) + LinearWellLoss();
}

// ---- Unconfined ---------------------------------------------------------------------------

CSolCooperJacob1946Unconfined::CSolCooperJacob1946Unconfined() {
  // T, S and the line itself come unchanged from the confined form; what differs is the identity,
  // the axis permissions and the default Jacob transform.
  SetIdentity({kGroupUnconfined, 2, 77, "Cooper-Jacob (1946)",
               "Straight-line solution for a pumping test in an unconfined aquifer with variable rate.",
               "Cooper and Jacob (1946)", "Cooper-Jacob"});
  SetAxisPermissions(1, 1, 0, 1, 0);
  m_nDefaultTransform = (kTimePumpingOnly << 8) | kTransformJacob;
}

// ---- Peres et al. (1989) deconvolution ----------------------------------------------------

CSolPeres1989::CSolPeres1989() {
  SetIdentity({kGroupConfined, 0x1300, 110, "Peres et al. (1989) deconvolution",
               "Straight-line solution for a slug test in a confined aquifer using deconvolution.",
               "Peres et al. (1989)", "Peres-Cooper-Jacob"});
  // These undo switches that the base constructor has just turned on.
  m_bComposite = false;
  m_bSingleWell = true;
  m_bVariableRate = false;
  m_nDefaultTransform = kTransformPeres;
}

double CSolPeres1989::DimensionlessDrawdown(double t) {
  const double rw = m_src.dWellRadius;
  return std::log(4.0 * m_dTransmissivity * ElapsedTime(t) / (m_dStorativity * rw * rw));
}

double CSolPeres1989::Displacement(double t) {
  const double rc = TestWellCasingRadius();
  return rc * rc * DimensionlessDrawdown(t) / (4.0 * m_dTransmissivity);
}

// Inverts this class's own Displacement: a log cycle rises by 2.303 rc^2 / (4 T), so no pumping
// rate enters. With rc = 0.05 and m = 2, T is 0.0025 * 2.303 / 8 = 7.2e-4.
int CSolPeres1989::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  double t0 = 0.0, m = 0.0;
  if (!LineThroughPoints(x1, y1, x2, y2, t0, m)) return 0;
  const double rc = TestWellCasingRadius();
  const double rw = m_src.dWellRadius;
  m_dTransmissivity = rc * rc * kLn10 / (4.0 * m);
  // Sets 4 T t0 / (S rw^2) to 1. The factor is 4, not kTimeConstant, to agree with
  // DimensionlessDrawdown above, and t0 is taken as plain time without division by a squared
  // distance.
  m_dStorativity = 4.0 * m_dTransmissivity * std::max(t0, kSmallestTime) / (rw * rw);
  pParams[1] = m_dTransmissivity;
  pParams[2] = m_dStorativity;
  return 1;
}

// The inherited line would apply a pumping rate and kTimeConstant, neither of which belongs to
// this form; dValue stays unset.
bool CSolPeres1989::StraightLineCurveValue(const double*, double, double, double, double&) const {
  return false;
}

}  // namespace veld

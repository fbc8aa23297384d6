// Gringarten-Witherspoon (1972) vertical fracture, its infinite-conductivity and
// recovery forms, and the Gringarten-Ramey (1974) vertical slab fissure.

#include "solutions/sol_gringarten_witherspoon1972.h"

#include <algorithm>
#include <cmath>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

// Computes drawdown around a single vertical fracture, either a plane one with uniform flux or
// infinite conductivity, or a rectangular slab fissure. Each evaluation turns the coordinates and
// elapsed time into dimensionless values, loads them into an integrand and integrates over ln tau
// from zero to t_D; the plane fracture on its own axis takes a closed form instead. Displacement
// then scales the result by the pumping rate. Evaluations write to member fields, so one object
// cannot serve two threads at once. The plane-fracture variants differ only in what their
// constructors set.
constexpr int kShortName = 98;
constexpr int kDisplayName = 99;
constexpr const char* kCitationGW = "Gringarten and Witherspoon (1972)";
constexpr const char* kCitationGRR = "Gringarten, Ramey and Raghavan (1974)";

// The pumping type-curve switches of the family with its plane fracture; a
// recovery class takes the recovery-after-constant-head defaults on top.
void SetFractureSwitches(CSolutionBase& s) {
  // Goes first, so that the two settings below stand whatever the shared switches assign.
  SetPumpingTypeCurveSwitches(s);
  s.m_bPlaneFracture = true;
  s.m_nFamilyOption = 1;
}

}  // namespace

CSolGringartenWitherspoon1972::CSolGringartenWitherspoon1972() {
  SetIdentity(
      {kGroupFractured, 3, kShortName, "Gringarten-Witherspoon (1972) uniform-flux vertical fracture",
       "Type curve solution for a pumping/recovery test in a fractured aquifer with a single uniform-flux "
       "vertical plane fissure and variable rate.",
       kCitationGW, "Gringarten-Witherspoon"});
  m_strDisplayName = SolutionString(kDisplayName);
  SetFractureSwitches(*this);
  m_nParamCount = 4;
  m_paramRows = kVerticalFractureRows;
  m_logTime.SetNotifier(GetNumericsNotifier());
}

double CSolGringartenWitherspoon1972::DimensionlessDrawdownFactor(double dQ) const {
  return VerticalFractureDrawdownFactor(*this, dQ);
}

// Ignores both radii, because time is scaled by the fracture half-length; DimensionlessDrawdown
// therefore passes zeros.
double CSolGringartenWitherspoon1972::DimensionlessTimeFactor(double, double) const {
  return VerticalFractureTimeFactor(*this);
}

double CSolGringartenWitherspoon1972::DimensionlessDrawdown(double t) {
  m_dDistance = WellDistance();
  const double xf = m_dFractureLength / 2.0;
  // The negated comparisons also catch NaN, and they come before either value is used as a
  // divisor.
  if (!(xf > 0.0) || !(m_dStorativity > 0.0)) return 0.0;
  // Coordinates are measured from the well in half-lengths: with a fracture length of 20, a point
  // offset by (5, 10) has x_D = 0.5 and y_D = 1.
  m_dXD = (m_obs.dX - m_src.dX) / xf;
  m_dYD = (m_obs.dY - m_src.dY) / xf;
  const double tD = ElapsedTime(t) * DimensionlessTimeFactor(0.0, 0.0);
  if (!(tD > 0.0)) return 0.0;
  // Only an exact zero counts as on the axis; a point slightly off it goes through the integral.
  // The infinite-conductivity flag acts in this branch alone, replacing x_D by the fixed
  // equivalent point.
  if (m_dYD == 0.0) return UniformFluxFractureOnAxis(m_bInfiniteConductivity ? kEquivalentPoint : m_dXD, tD);

  m_integrand.m_dXD = m_dXD;
  m_integrand.m_dYD = m_dYD;
  m_integrand.m_dC = 1.0 / m_dKyKx;
  // Set on each evaluation, so the pointer refers to this object's own integrand, which must be
  // loaded before the integration starts.
  m_logTime.m_pKernel = &m_integrand;
  const double a = std::sqrt(kPi) / 4.0 * m_logTime.IntegrateFromZero(tD);
  m_logTime.ReportError();
  // Doubling completes the sqrt(pi)/2 factor, and the floor removes a slightly negative quadrature
  // result.
  return std::max(2.0 * a, 0.0);
}

double CSolGringartenWitherspoon1972::Displacement(double t) {
  return FractureRateDisplacement(*this, DrawdownWithBoundaries(t), m_dKyKx);
}

// The base constructor has already set the fracture switches and parameter rows; this one replaces
// the identity and then lays the recovery defaults over them.
CSolGringartenWitherspoon1972Recovery::CSolGringartenWitherspoon1972Recovery() {
  SetIdentity(
      {kGroupFractured, 11, kShortName,
       "Gringarten-Witherspoon (1972) uniform-flux vertical fracture (recovery)",
       "Type curve solution for recovery following a constant-head test in a fractured aquifer with a "
       "single vertical plane fissure.",
       kCitationGW});
  SetConstantHeadRecoveryDefaults();
}

CSolGringartenRameyRaghavan1974::CSolGringartenRameyRaghavan1974() {
  SetIdentity({kGroupFractured, 13, kShortName,
               "Gringarten et al. (1974) infinite-conductivity vertical fracture",
               "Type curve solution for a pumping/recovery test in a fractured aquifer with a single "
               "infinite-conductivity vertical plane fissure.",
               kCitationGRR, "Gringarten-Ramey-Raghavan"});
  m_bInfiniteConductivity = true;
}

CSolGringartenRameyRaghavan1974Recovery::CSolGringartenRameyRaghavan1974Recovery() {
  SetIdentity(
      {kGroupFractured, 15, kShortName,
       "Gringarten et al. (1974) infinite-conductivity vertical fracture (recovery)",
       "Type curve solution for recovery following a constant-head test in a fractured aquifer with a "
       "single infinite-conductivity vertical plane fissure.",
       kCitationGRR});
  SetConstantHeadRecoveryDefaults();
  // Needed here again, since this class derives from the uniform-flux class and not from
  // CSolGringartenRameyRaghavan1974.
  m_bInfiniteConductivity = true;
}

double CGringartenRameySlabIntegrand::Integrand(double tau) {
  if (tau <= 0.0) return 0.0;
  // A side small beside 2 sqrt(tau) (a thin fissure, late time) is an erf window that
  // a difference of erf values would round away.
  const double h = 2.0 * std::sqrt(tau);
  const double r = ErfWindow(m_dXD / h, m_dA / h) * ErfWindow(m_dYD / h, m_dB / h);
  // Also turns a NaN product into 0, since the comparison then fails.
  return r > 0.0 ? r : 0.0;
}

CSolGringartenRamey1974Vertical::CSolGringartenRamey1974Vertical() {
  SetIdentity(
      {kGroupFractured, 10, kShortName, "Gringarten-Ramey (1974) w/vertical fracture",
       "Type curve solution for a pumping/recovery test in a fractured aquifer with a single vertical slab "
       "fissure and variable rate.",
       "Gringarten and Ramey (1974)"});
  m_strDisplayName = SolutionString(kDisplayName);
  SetFractureSwitches(*this);
  m_bListed = false;
  m_bBoundaries = false;
  m_nParamCount = 5;
  m_logTime.SetNotifier(GetNumericsNotifier());
}

// Values are read from index 1, so the array must hold at least six entries; the ratio is not
// used.
void CSolGringartenRamey1974Vertical::SetParameters(const double* pValues, double) {
  m_dTransmissivity = pValues[1];
  m_dStorativity = pValues[2];
  m_dKyKx = pValues[3];
  m_dFissureLength = pValues[4];
  m_dFissureHeight = pValues[5];
}

double CSolGringartenRamey1974Vertical::DimensionlessDrawdownFactor(double dQ) const {
  return 4.0 * kPi * m_dTransmissivity * std::sqrt(m_dKyKx) * m_dFractureRadius / (m_dThickness * dQ);
}

double CSolGringartenRamey1974Vertical::DimensionlessTimeFactor(double, double) const {
  // The product of length and height is g squared in DimensionlessDrawdown, so time and
  // coordinates share one length scale.
  return m_dTransmissivity / (m_dStorativity * m_dFissureLength * m_dFissureHeight);
}

double CSolGringartenRamey1974Vertical::DimensionlessDrawdown(double t) {
  m_dDistance = WellDistance();
  // The geometric mean of the sides is the unit of length. For sides 4 and 1, g = 2 and the
  // half-widths become 1 and 0.25; their product is 1/4 for any shape.
  const double g = std::sqrt(m_dFissureLength * m_dFissureHeight);
  if (!(g > 0.0) || !(m_dStorativity > 0.0)) return 0.0;
  const double tD = ElapsedTime(t) * DimensionlessTimeFactor(0.0, 0.0);
  if (!(tD > 0.0)) return 0.0;
  m_integrand.m_dXD = (m_obs.dX - m_src.dX) / g;
  m_integrand.m_dYD = (m_obs.dY - m_src.dY) / g;
  m_integrand.m_dA = m_dFissureLength / (2.0 * g);
  m_integrand.m_dB = m_dFissureHeight / (2.0 * g);
  m_logTime.m_pKernel = &m_integrand;
  const double I = m_logTime.IntegrateFromZero(tD);
  m_logTime.ReportError();
  return std::max(I / 4.0, 0.0);
}

double CSolGringartenRamey1974Vertical::Displacement(double t) {
  const double dQ = PeriodRate();
  // The root equals T sqrt(Ky/Kx): T = 2 with a ratio of 0.25 divides by 1.
  return dQ * DimensionlessDrawdown(t) / std::sqrt(m_dTransmissivity * m_dTransmissivity * m_dKyKx);
}

}  // namespace veld

// Shapiro (1989) observation well with casing storage and an inertial water column.

#include "solutions/sol_shapiro1989.h"

#include <algorithm>
#include <cmath>

#include "numerics/complex_bessel.h"
#include "platform/math_constants.h"
#include "solutions/common_param_rows.h"
#include "solutions/observation_column.h"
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
  // The contour with the column's poles taken out is within 1e-10 of mpmath's inversions
  // over the whole range (tests/solutions/sol_shapiro1989_test.cpp), the rounding of its
  // samples; the complex layer's other schemes (de Hoog's 35 terms, the Fourier series)
  // are 1e-5 to 4e-4 off: there is no accuracy to choose, so no option is offered.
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
  // The aquifer's drawdown rises from 0 and the column's damped swing about it never
  // turns back below 0: a negative value is the rounding (about 1e-12 of the largest)
  // of the pair's oscillation and the rest cancelling before the arrival.
  // Before the column has turned through a radian the contour encloses its poles with room
  // to spare, and the plain sum keeps the front's small values to their own rounding. Taken
  // out there, the pair's oscillation (of the size of the drawdown to come) and the rest
  // cancel to about 1e-11 of it, all there was of the front: 2.5 per cent at t_D = 1e3 of a
  // column of alpha = 1e-12 seen at r_D = 100.
  const auto F = [this](Complex p) { return ComplexLaplaceSolution(p); };
  ColumnPole pole;
  if (!KeptColumnPole(pole) || std::abs(pole.w) * tD <= 1.0) return std::max(ContourInvert(tD, F), 0.0);
  // Res F at p+ = 2 K0(r_D q) / (p B'(p)).
  const Complex q = std::sqrt(pole.w);
  const Complex residue = 2.0 * ScaledK0(m_dRD * q) * std::exp(-m_dRD * q) / (pole.w * pole.slope);
  return std::max(ContourInvert(tD, F, pole.w, residue), 0.0);
}

bool CSolShapiro1989::KeptColumnPole(ColumnPole& pole) {
  if (m_dAlpha != m_dPoleAlpha || m_dCD != m_dPoleCD) {
    m_dPoleAlpha = m_dAlpha;
    m_dPoleCD = m_dCD;
    m_bPoleFound = FindColumnPole(m_dAlpha, m_dCD, m_pole);
  }
  pole = m_pole;
  return m_bPoleFound;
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
  return 2.0 * ScaledK0(m_dRD * q) * std::exp(-m_dRD * q) / (ColumnDivisor(p, m_dAlpha, m_dCD) * p);
}

}  // namespace veld

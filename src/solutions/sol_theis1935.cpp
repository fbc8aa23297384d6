// The reference member of the Theis family: Theis (1935) with Hantush's (1961)
// partial-penetration series, its Laplace form, and its parameter record.

#include "solutions/sol_theis1935.h"

#include "numerics/complex_bessel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/complex_bessel.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/partial_penetration_series.h"
#include "solutions/solution_params.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr double kPPTolerance = 1e-7;  // tolerance of the partial-penetration series and its W(u, beta)

// Parameter record of the reference member; the count shown is 4, so Xi and
// Yi travel with the record without being shown.
constexpr ParamRow kTheisRows[] = {
    kParamRowT,
    kParamRowS,
    kParamRowKzKr,
    kParamRowB,
    {kSlotImageX, 202, kKindLength, -1e10, 1e10, &CSolutionBase::m_dImageX},  // Xi
    {kSlotImageY, 203, kKindLength, -1e10, 1e10, &CSolutionBase::m_dImageY},  // Yi
};

}  // namespace

CSolTheis1935Hantush1961::CSolTheis1935Hantush1961() {
  SetIdentity(
      {kGroupConfined, 1, 76, "Theis (1935)/Hantush (1961)",
       "Type curve solution for a pumping/recovery test in a confined aquifer with variable rate and partial "
       "penetration.",
       "Theis (1935); Hantush (1961)", "Theis"});

  SetPumpingTypeCurveSwitches(*this);
  m_bPartialPenetration = true;
  m_bPartialPenetrationDefault = true;
  m_nParamCount = 4;
  m_paramRows = kTheisRows;
}

int CSolTheis1935Hantush1961::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  if (m_nFamilySelection != kKeepFamilySelection) SetFamilySelection(host, m_nFamilySelection, {3}, {3});
  return m_nParamCount;
}

double CSolTheis1935Hantush1961::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  const double u = r * r * m_dStorativity / (4.0 * m_dTransmissivity * ElapsedTime(t));
  // The screen's correction is negative at a point level with none of it; with the
  // well function it gives a drawdown of 0 and above, and a sum of two rounded values
  // that falls below 0 there is nothing but their rounding (a pumping well never raises
  // the head).
  return std::max(WellFunctionW(u) + PartialPenetrationTerm(u, kPPTolerance), 0.0);
}

double CSolTheis1935Hantush1961::Displacement(double t) {
  return TheisScaledDisplacement(t);
}

double CSolTheis1935Hantush1961::LaplaceSolution(double p, int) {
  return 2.0 * BesselK0(std::sqrt(p), kBesselPlain) / p;
}

Complex CSolTheis1935Hantush1961::ComplexLaplaceSolution(Complex p) {
  return 2.0 * ComplexBesselK0(std::sqrt(p), kBesselPlain) / p;
}

}  // namespace veld

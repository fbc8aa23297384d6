// Cooley-Case (1973) leaky aquifer under a water-table aquitard.

#include "solutions/sol_cooley_case1973.h"

#include <algorithm>
#include <cmath>

#include "numerics/complex_bessel.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr int kStehfestTerms = 12;
constexpr int kNameStorageRatio = 850, kNameThicknessRatio = 851;
// tanh(h) is 1 to double precision above this.
constexpr double kTanhSaturated = 50.0;
// Above this h the drainage term, which falls as 1/cosh(h)^2, is left out.
constexpr double kDrainageLimit = 700.0;
// h where r/B is 0: an aquitard that acts as infinitely thick.
constexpr double kThickAquitard = 100.0;

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotLeakage, kNameRB, kKindDimensionless, 0.0, 100.0, ParamMember(&CSolCooleyCase1973::m_dLeakage)},
    {kSlotLeakyBeta, kNameBeta, kKindDimensionless, 0.0, 100.0, ParamMember(&CSolCooleyCase1973::m_dBeta)},
    {kSlotStorageRatio, kNameStorageRatio, kKindDimensionless, 0.0, 100.0,
     ParamMember(&CSolCooleyCase1973::m_dStorageRatio)},
    {kSlotThicknessRatio, kNameThicknessRatio, kKindDimensionless, 0.0, 100.0,
     ParamMember(&CSolCooleyCase1973::m_dThicknessRatio)},
};

}  // namespace

CSolCooleyCase1973::CSolCooleyCase1973() {
  SetIdentity(
      {kGroupLeaky, 15, 189, "Cooley-Case (1973) water-table aquitard",
       "Type curve solution for a pumping/recovery test in a leaky confined aquifer with storage in a "
       "water-table aquitard and variable rate.",
       "Cooley and Case (1973)", "Cooley"});
  SetPumpingTypeCurveSwitches(*this);
  m_nFamilyOption = 1;
  SetStehfestN(kStehfestTerms);
  m_nParamCount = 6;
  m_paramRows = kRows;
}

int CSolCooleyCase1973::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 2, {3, 4}, {3, 8});
  return m_nParamCount;
}

void CSolCooleyCase1973::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ApplyLeakyParameterForms(host, kOneAquitardNames);
}

double CSolCooleyCase1973::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  m_dLeakageAtR = ScaleToDistance(m_dLeakage, r, m_dRefDistance);
  m_dBetaAtR = ScaleToDistance(m_dBeta, r, m_dRefDistance);
  const double tD = m_dTransmissivity * ElapsedTime(t) / (m_dStorativity * r * r);
  return std::max(ContourInvert(tD, [this](Complex p) { return Transform(p); }), kTiny);
}

double CSolCooleyCase1973::Displacement(double t) {
  return TheisScaledDisplacement(t);
}

double CSolCooleyCase1973::LaplaceSolution(double p, int) { return Transform(p); }

template <class T>
T CSolCooleyCase1973::Transform(T p) const {
  // The aquitard's elastic storage leaks 4 beta sqrt(p) tanh(h), h its
  // dimensionless thickness; the drainage at the water table adds the second
  // term, which becomes Hantush-Jacob's (r/B)^2 as beta and S'/Sy go to 0.
  T a = p;
  const double rB = m_dLeakageAtR, beta = m_dBetaAtR;
  if (beta > 0.0) {
    const T c = std::sqrt(p);
    const T h = rB > 0.0 ? 4.0 * beta * c / (rB * rB) : T(kThickAquitard);
    const double hr = std::real(h);
    const T m = hr > kTanhSaturated ? T(1.0) : (hr > 0.0 ? Tanh(h) : T(0.0));
    a += 4.0 * beta * c * m;
    if (hr <= kDrainageLimit && rB > 0.0) {
      // 1/cosh(h)^2 from e^-2h, which stays finite where cosh(h)^2 overflows.
      const T w = std::exp(-2.0 * h);
      const T dResistance = rB * rB * m_dStorageRatio / (16.0 * beta * beta) + c * m / (4.0 * beta) +
                            p * m_dThicknessRatio / (rB * rB);
      a += p * (4.0 * w / ((1.0 + w) * (1.0 + w))) / dResistance;
    }
  }
  return 2.0 * CappedK0(std::sqrt(a)) / p;
}

}  // namespace veld

// Butler (1988) nonuniform aquifer.

#include "solutions/sol_butler1988.h"

#include <algorithm>
#include <cmath>

#include "numerics/laplace_inversion.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

// Computes drawdown around a well centred in a disc whose properties differ from those of the
// aquifer outside it. DimensionlessDrawdown stores the distance and front time, then inverts
// LaplaceSolution, which matches head and flux at the disc's edge and picks the inner or outer
// form by distance.
constexpr int kNameT1 = 200, kNameS1 = 201, kNameT2 = 198, kNameS2 = 199, kNameR = 852;

constexpr ParamRow kRows[] = {
    {kSlotTransmissivity, kNameT1, kKindTransmissivity, 1e-20, 1e10, &CSolutionBase::m_dTransmissivity},
    {kSlotStorativity, kNameS1, kKindDimensionless, 1e-20, 1.0, &CSolutionBase::m_dStorativity},
    {kSlotT2, kNameT2, kKindTransmissivity, 1e-20, 1e10, ParamMember(&CSolButler1988::m_dT2)},
    {kSlotS2, kNameS2, kKindDimensionless, 1e-20, 1.0, ParamMember(&CSolButler1988::m_dS2)},
    {kSlotZoneRadius, kNameR, kKindLength, 1e-10, 1e10, ParamMember(&CSolButler1988::m_dZoneRadius)},
};

// exp(x) with x held to the range exp() takes.
double BoundedExp(double x) {
  return std::exp(std::clamp(x, -kMaxExpArg, kMaxExpArg));
}

}  // namespace

CSolButler1988::CSolButler1988() {
  SetIdentity({kGroupConfined, 28, 114, "Butler (1988) nonuniform aquifer",
               "Type curve solution for a pumping/recovery test in a confined aquifer with nonuniform "
               "properties and variable rate.",
               "Butler (1988)", "ButlerNonUniform"});
  SetPumpingTypeCurveSwitches(*this);
  // The disc is centred on the pumped well; an image well would bring a second disc, which the
  // two-zone transform does not describe.
  m_bImageWells = false;
  m_bBoundaries = false;
  m_nDefaultFamilyParam = 0;
  m_nFamilyOption = 1;
  SetStehfestN(kFrontStehfestN);
  m_nParamCount = 5;
  m_paramRows = kRows;
}

int CSolButler1988::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 0, {}, {});
  return m_nParamCount;
}

void CSolButler1988::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  if (!host.HasChosenSolution()) return;
  Series<double>& f = host.Params().m_paramFactors;
  // Counted from 1, entries 1 and 3 are T1 and T2 in kRows, so reordering the rows breaks this
  // line.
  f[1] = f[3] = host.GetParameterUnitFactors().dTransmissivity;
}

double CSolButler1988::DimensionlessDrawdown(double t) {
  m_dDistance = std::max(WellDistance(), m_src.dWellRadius);
  // The front crosses the point and the zone's edge at the slower of the two diffusivities.
  const double r = std::max(m_dDistance, m_dZoneRadius);
  // With distance 5, R = 20, S1/T1 = 0.01 and S2/T2 = 0.1, this is 0.25 * 400 * 0.1 = 10.
  m_dFrontTime = 0.25 * r * r * std::max(m_dStorativity / m_dTransmissivity, m_dS2 / m_dT2);
  return std::max(StehfestInvert(ElapsedTime(t)), kTiny);
}

double CSolButler1988::Displacement(double t) {
  return TheisScaledDisplacement(t);
}

double CSolButler1988::LaplaceSolution(double p, int) {
  // Every Bessel function in its scaled form; the exponentials they leave are
  // gathered into one factor per term, so large q R neither overflows nor
  // loses the products to 0 * inf.
  const double r = m_dDistance, R = m_dZoneRadius;
  const double q1 = std::sqrt(m_dStorativity * p / m_dTransmissivity);
  const double q2 = std::sqrt(m_dS2 * p / m_dT2);
  const double h = q1 * R, l = q2 * R;
  // Flux contrast at the edge. With equal zones m = 1 and h = l, so dZone vanishes and the inner
  // form is the Theis transform 2 K0(x) / p.
  const double m = q2 * m_dT2 / (q1 * m_dTransmissivity);
  const double I0h = BesselI0(h, kBesselScaled), I1h = BesselI1(h, kBesselScaled);
  const double K0h = BesselK0(h, kBesselScaled), K1h = BesselK1(h, kBesselScaled);
  const double K0l = BesselK0(l, kBesselScaled), K1l = BesselK1(l, kBesselScaled);
  // Common denominator from equal head and equal flux at r = R.
  const double D = m * I0h * K1l + I1h * K0l;  // times exp(h - l)
  if (r <= R) {
    const double x = q1 * r;
    const double dSource = CappedK0(x);
    // The numerator leaves exp(-h - l), I0 leaves exp(x) and D takes out exp(h - l), which makes x
    // - 2h. As x <= h, it is at most -h.
    const double dZone =
        BesselI0(x, kBesselScaled) * (K1h * K0l - m * K0h * K1l) / D * BoundedExp(x - 2.0 * h);
    return 2.0 / p * (dSource + dZone);
  }
  const double x = q2 * r;
  return 2.0 / p * (I1h * K0h + I0h * K1h) * BesselK0(x, kBesselScaled) / D * BoundedExp(l - h - x);
}

}  // namespace veld

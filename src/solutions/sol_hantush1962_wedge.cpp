// Hantush (1962) wedge-shaped aquifer.

#include "solutions/sol_hantush1962_wedge.h"

#include <algorithm>
#include <cmath>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

// Evaluates drawdown in a confined aquifer of exponentially varying thickness. The fitted r/a is
// scaled to the observation distance, its magnitude enters the leaky well function, and its sign
// acts through a directional exponential factor. Displacement applies the Theis scale to the
// response.
constexpr int kNameRA = 405;
constexpr double kWellFunctionTolerance = 1e-7;

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotWedge, kNameRA, kKindDimensionless, -100.0, 100.0, ParamMember(&CSolHantush1962Wedge::m_dWedge)},
};

constexpr LeakyParameterName kNames[] = {{3, kNameRA, kNameRA + 1}};

}  // namespace

CSolHantush1962Wedge::CSolHantush1962Wedge() {
  SetIdentity(
      {kGroupConfined, 6, 81, "Hantush (1962) wedge-shaped aquifer",
       "Type curve solution for a pumping/recovery test in a wedge-shaped confined aquifer with variable "
       "rate.",
       "Hantush (1962)", "Hantush Wedge"});
  m_strDisplayName = SolutionString(82);
  SetPumpingTypeCurveSwitches(*this);
  // Cleared after the shared switches so that both stay off; the response here depends on
  // direction as well as distance.
  m_bImageWells = false;
  m_bBoundaries = false;
  m_nFamilyOption = 1;
  m_nParamCount = 3;
  m_paramRows = kRows;
}

int CSolHantush1962Wedge::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 1, {3}, {3});
  return 3;
}

void CSolHantush1962Wedge::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ApplyLeakyParameterForms(host, kNames);
}

double CSolHantush1962Wedge::DimensionlessDrawdown(double t) {
  // The well radius is the smallest distance used, which keeps u above zero for a point at the
  // well itself.
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  const double dBeta = ScaleToDistance(m_dWedge, r, m_dRefDistance);
  const double u = r * r * m_dStorativity / (4.0 * m_dTransmissivity * ElapsedTime(t));
  // Takes the magnitude because r/a may be negative; the sign is kept for the exponential below.
  const double W = LeakyWellFunction(u, std::abs(dBeta), kWellFunctionTolerance);
  // The direction clockwise from +y over the whole circle: an arcsine alone
  // would give a point down the slope the factor of one up the slope.
  const double theta = std::atan2(m_obs.dX - m_src.dX, m_obs.dY - m_src.dY) - m_dWedgeAngle * kPi / 180.0;
  // For r/a = 0.6 the factor is about 1.82 at theta = 0 and 0.55 on the opposite side. Theta needs
  // no wrapping, as the cosine is periodic, and the clamp keeps the exponential from overflowing.
  return W * std::exp(std::clamp(dBeta * std::cos(theta), -kMaxExpArg, kMaxExpArg));
}

double CSolHantush1962Wedge::Displacement(double t) {
  return TheisScaledDisplacement(t);
}

}  // namespace veld

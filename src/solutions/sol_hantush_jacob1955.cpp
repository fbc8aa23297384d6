// Hantush-Jacob (1955) with Hantush's (1964) partial-penetration correction, and
// its step-drawdown test.

#include "solutions/sol_hantush_jacob1955.h"

#include <algorithm>
#include <cmath>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/partial_penetration_series.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr double kTolerance = 1e-7;  // of W(u, r/B) and of the partial-penetration series

// Kind 0 until SetParameterFactors knows how many observation wells there are.
constexpr ParamRow kRowLeakage = {kSlotLeakage, kNameRB, kKindDimensionless,
                                  0.0,          100.0,   ParamMember(&CSolHantushJacob1955::m_dLeakage)};

// r/B has to stay third here and in kStepRows: kLeakyNames and the family selection in
// InitParameters both refer to it by the position 3, counted from 1.
constexpr ParamRow kHantushJacobRows[] = {kParamRowT, kParamRowS, kRowLeakage, kParamRowKzKr, kParamRowB};

constexpr ParamRow kStepRows[] = {
    kParamRowT,  kParamRowS,
    kRowLeakage, {kSlotSkin, 52, kKindDimensionless, -100.0, 1000.0, &CSolutionBase::m_dSkin},  // Sw
    kParamRowC,  kParamRowP,
};

constexpr LeakyParameterName kLeakyNames[] = {{3, kNameRB, kNameRB + 1}};

}  // namespace

CSolHantushJacob1955::CSolHantushJacob1955() {
  SetIdentity(
      {kGroupLeaky, 1, 86, "Hantush-Jacob (1955)/Hantush (1964) w/o aquitard storage",
       "Type curve solution for a pumping/recovery test in a leaky confined aquifer with no storage in the "
       "aquitard(s), variable rate and partial penetration.",
       "Hantush and Jacob (1955); Hantush (1964)", "Hantush-Jacob"});
  SetPumpingTypeCurveSwitches(*this);
  m_bPartialPenetration = true;
  m_bPartialPenetrationDefault = true;
  m_nFamilyOption = 1;
  m_nParamCount = 5;
  // The table has to hold as many rows as m_nParamCount says, five here.
  m_paramRows = kHantushJacobRows;
}

// The step test inherits this method, so the count returned is 5 or 6 depending on which
// constructor ran last.
int CSolHantushJacob1955::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 1, {3}, {3});
  return m_nParamCount;
}

void CSolHantushJacob1955::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ApplyLeakyParameterForms(host, kLeakyNames);
}

double CSolHantushJacob1955::DimensionlessDrawdown(double t) {
  // At the pumping well itself the distance may be 0, which would make u zero, where the well
  // function without leakage diverges; the well radius is the floor.
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  // Set before the return line, because PartialPenetrationTerm reads this member instead of taking
  // r/B as an argument.
  m_dLeakageAtR = ScaleToDistance(m_dLeakage, r, m_dRefDistance);
  // With r = 10, S = 1e-4, T = 0.01 and an elapsed time of 100, u = 0.01 / 4 = 0.0025.
  const double u = r * r * m_dStorativity / (4.0 * m_dTransmissivity * ElapsedTime(t));
  return LeakyWellFunction(u, m_dLeakageAtR, kTolerance) + PartialPenetrationTerm(u, kTolerance);
}

double CSolHantushJacob1955::Displacement(double t) {
  return TheisScaledDisplacement(t);
}

// ---- Step-drawdown test -----------------------------------------------------------------

CSolHantushJacob1955StepTest::CSolHantushJacob1955StepTest() {
  // The base constructor has already run, so this identity and the count and rows below replace
  // its own, while settings not repeated here, such as partial penetration, carry over.
  SetIdentity(
      {kGroupLeaky, 8, 86, "Hantush-Jacob (1955) step-drawdown test",
       "Type curve solution for a step-drawdown test in a leaky confined aquifer with no storage in the "
       "aquitard(s), variable rate and partial penetration.",
       "Hantush and Jacob (1955); Bear (1979)", "Hantush-Jacob Step Test"});
  m_bWellLoss = true;
  m_bSkin = true;
  m_bBoundaries = false;
  m_viewValues[1] = 0;  // no Agarwal view switch
  m_nParamCount = 6;
  m_paramRows = kStepRows;
}

// The qualified call matters: an unqualified one would dispatch back to this override and recurse
// without end.
double CSolHantushJacob1955StepTest::DimensionlessDrawdown(double t) {
  return CSolHantushJacob1955::DimensionlessDrawdown(t) + LinearWellLoss();
}

}  // namespace veld

// Hantush (1959) constant-head test in a leaky aquifer.

#include "solutions/sol_hantush1959_ch.h"

#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"

namespace veld {

namespace {

// Sets up the constant-head leaky aquifer model on top of the radial Laplace base, supplying the
// parameter table and the leakage term. The fitted r/B is converted to the well radius each time
// the leakage is requested. Real and complex evaluation share one formula, so a change to it
// reaches both.
constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotLeakage, kNameRB, kKindLength, 0.0, 100.0, ParamMember(&CSolHantush1959CH::m_dLeakage)},
    kParamRowWellRadius,
    kParamRowCasingRadius,
};

constexpr LeakyParameterName kNames[] = {{3, kNameRB, kNameRB + 1}};

}  // namespace

CSolHantush1959CH::CSolHantush1959CH() {
  SetIdentity(
      {kGroupLeaky, 6, 87, "Hantush (1959) constant head",
       "Type curve solution for a constant-head test in a leaky confined aquifer with no storage in the "
       "aquitard(s).",
       "Hantush (1959)", "HantushCH"});
  SetConstantHeadDefaults();
  m_bListed = true;
  m_bMatchSpare = true;
  m_bVariableRate = true;
  m_nFamilyKind = 1;
  m_nDefaultFamilyParam = 3;
  for (int& a : m_axisPermissions) a = 1;
  m_nParamCount = 5;
  m_paramRows = kRows;
  m_bContourKinds = true;
}

void CSolHantush1959CH::SetParameters(const double* pValues, double dRatio) {
  CSolRadialLaplaceBase::SetParameters(pValues, dRatio);
  // Cleared after the base has loaded its values, so that no skin set there remains.
  m_dSkin = 0.0;
}

int CSolHantush1959CH::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 1, {3}, {3});
  return 3;
}

void CSolHantush1959CH::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ApplyLeakyParameterForms(host, kNames);
}

// Dropping the imaginary part loses nothing, because the leakage is real and does not depend on p.
double CSolHantush1959CH::LeakageFunction(double p) { return ContourLeakage(p).real(); }

Complex CSolHantush1959CH::ContourLeakage(Complex) const {
  // With r/B = 0.5 fitted at a distance of 10 and a well radius of 0.1, a is 0.005 and the leakage
  // 2.5e-5; r/B = 0 gives none.
  const double a = AtWellRadius(m_dLeakage);
  return a * a;
}

}  // namespace veld

// Papadopulos-Cooper (1967) large-diameter well.

#include "solutions/sol_papadopulos_cooper1967.h"

#include "numerics/laplace_inversion.h"
#include "solutions/common_param_rows.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

// Order matters: the base's MatchFromPoints writes T to pParams[1] and S to pParams[2], so these
// two rows stay first.
constexpr ParamRow kRows[] = {kParamRowT, kParamRowS, kParamRowWellRadius, kParamRowCasingRadius};

}  // namespace

CSolPapadopulosCooper1967::CSolPapadopulosCooper1967() {
  SetIdentity({kGroupConfined, 3, 79, "Papadopulos-Cooper (1967)",
               "Type curve solution for a pumping/recovery test in a confined aquifer with variable rate and "
               "wellbore storage.",
               "Papadopulos and Cooper (1967)", "Papadopulos-Cooper"});
  SetPumpingTypeCurveSwitches(*this);
  m_bLineSource = false;
  // The base weighs casing storage as rc^2 / (2 S rw^2): with rc equal to rw and S = 1e-4 that is
  // 5000.
  m_bWellboreStorage = true;
  m_nFamilyOption = 1;
  m_nParamCount = 4;
  m_paramRows = kRows;
  SetStehfestN(kFrontStehfestN);
}

void CSolPapadopulosCooper1967::SetParameters(const double* pValues, double dRatio) {
  CSolRadialLaplaceBase::SetParameters(pValues, dRatio);
  // Cleared after the base call so no loaded value survives; a skin of -2 would enlarge the
  // working radius exp(2), about 7.4, times.
  m_dSkin = 0.0;
}

int CSolPapadopulosCooper1967::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 3, {2, 3, 4}, {3, 3, 1});
  return m_nParamCount;
}

}  // namespace veld

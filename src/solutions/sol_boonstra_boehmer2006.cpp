// Boonstra-Boehmer (2006) dike solution.

#include "solutions/sol_boonstra_boehmer2006.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/laplace_inversion.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"

namespace veld {

namespace {

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotZoneT, 214, kKindTransmissivity, 1e-20, 1e10, ParamMember(&CSolBoonstraBoehmer2006::m_dZoneT)},
    {kSlotKzKr, 215, kKindDimensionless, 1e-20, 1.0, ParamMember(&CSolBoonstraBoehmer2006::m_dZoneS)},
    {kSlotKappa, 216, kKindLength, 1e-10, 1e10, ParamMember(&CSolBoonstraBoehmer2006::m_dDikeWidth)},
};

}  // namespace

CSolBoonstraBoehmer2006::CSolBoonstraBoehmer2006() {
  SetIdentity({kGroupConfined, 30, 213, "Boonstra-Boehmer (2006)",
               "Type curve solution for a pumping/recovery test in a confined aquifer with variable rate.",
               "Boonstra-Boehmer (2006)", "BoonstraBoehmer"});
  m_bComposite = true;
  m_bRecovery = true;
  m_bMatchSpare = true;
  m_bLineSource = true;
  m_bVariableRate = true;
  m_bAgarwal = true;
  m_nFamilyKind = 1;
  m_nFamilyOption = 1;
  m_nParamCount = 5;
  m_paramRows = kRows;
  m_function.SetNotifier(GetNumericsNotifier());
  SetStehfestN(kFrontStehfestN);
}

int CSolBoonstraBoehmer2006::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 0, {}, {});
  return m_nParamCount;
}

double CSolBoonstraBoehmer2006::DimensionlessDrawdown(double t) {
  m_dDx = m_obs.dX - m_src.dX;
  // s = sqrt(2/pi) (1/|dy|) integral of cos(x) s^(x/|dy|) dx: the drawdown is even
  // in dy. On the line across the dike (dy = 0) a hundredth of the distance
  // across, at least the well radius, stands in for dy.
  m_dDy = std::max({std::abs(m_obs.dY - m_src.dY), 0.01 * std::abs(m_dDx), m_src.dWellRadius, kDblMin});
  m_dRateFactor = PeriodRate() / (m_dTransmissivity * m_dDikeWidth);
  m_dTime = ElapsedTime(t);
  if (!(m_dTime > 0.0)) return 0.0;
  if (BeyondEveryDigit()) return 0.0;
  // Along the dike the transform falls to half its peak within a wave number of about
  // sqrt(p S/T) (the dike's own storage) or sqrt(p Sc/Tc) (the zones beside it), the
  // smaller at the smallest p the inversion asks for: at late time, in a wide dike,
  // a sliver of the first interval.
  const double dPeakK = std::sqrt(std::numbers::ln2 / m_dTime *
                                  std::min(m_dStorativity / m_dTransmissivity, m_dZoneS / m_dZoneT));
  const double v =
      std::sqrt(2.0 / kPi) * StripFourierIntegral(m_function, kPi, false, dPeakK * m_dDy) / m_dDy;
  // The Fourier integral sums oscillating terms; where the drawdown is still near
  // 0 (before the front arrives) their error decides its sign, and a drawdown of a
  // pumped well is never below 0.
  return m_bGuardSign ? std::max(v, 0.0) : v;
}

bool CSolBoonstraBoehmer2006::BeyondEveryDigit() const {
  // Beside the dike every sample of the transform carries exp(-bb |dx|), with bb at least
  // sqrt(p Sc/Tc) and p at least ln2/t, the inversion's smallest. Where that exponent is
  // beyond kMaxExpArg at the smallest p it is so at every sample: the drawdown is
  // exp(-kMaxExpArg) or less of the transform's other factors, 0 in every digit a drawdown
  // shows (the Fourier sum of those samples, subnormal numbers, took 2 to 4 ms a value).
  if (!(std::abs(m_dDx) > m_dDikeWidth)) return false;
  return std::sqrt(std::numbers::ln2 / m_dTime * m_dZoneS / m_dZoneT) * std::abs(m_dDx) >= kMaxExpArg;
}

double CSolBoonstraBoehmer2006::Displacement(double t) {
  return DimensionlessDrawdown(t);
}

double CSolBoonstraBoehmer2006::FunctionValue(double x) {
  const double k = x / m_dDy;
  m_dK2 = k * k;
  return std::cos(x) * StehfestInvert(m_dTime);
}

double CSolBoonstraBoehmer2006::LaplaceSolution(double p, int) {
  const double bb = std::sqrt(p * m_dZoneS / m_dZoneT + m_dK2);
  double v = m_dRateFactor / (p * std::sqrt(2.0 * kPi) *
                              (p * m_dStorativity / m_dTransmissivity + 2.0 * bb / m_dDikeWidth + m_dK2));
  if (std::abs(m_dDx) > m_dDikeWidth) v *= std::exp(std::max(-bb * std::abs(m_dDx), -kMaxExpArg));
  return v;
}

}  // namespace veld

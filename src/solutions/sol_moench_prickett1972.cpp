// Moench-Prickett (1972) confined-to-unconfined conversion.

#include "solutions/sol_moench_prickett1972.h"

#include <algorithm>
#include <cmath>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"

namespace veld {

namespace {

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotSpecificYield, 50, kKindDimensionless, 1e-5, 1.0, &CSolutionBase::m_dSpecificYield},  // Sy
    {kSlotHeadAboveTop, 192, kKindLength, 1e-10, 1e10,
     ParamMember(&CSolMoenchPrickett1972::m_dHeadAboveTop)},  // H-b
};

constexpr double kLambdaLower = 1e-6;
constexpr double kLambdaUpper = 100.0;
constexpr double kLambdaTolerance = 1e-10;

// lambda depends on S/Sy and Qd alone, and a type curve or a fit asks for the
// same pair over and over: the last pair and its lambda, for the one thread
// that evaluates.
struct ConversionCache {
  bool bValid = false;
  double a = 0.0;
  double Qd = 0.0;
  double dLambda = 1.0;
};
ConversionCache& Cache() {
  static ConversionCache cache;
  return cache;
}

}  // namespace

CSolMoenchPrickett1972::CSolMoenchPrickett1972() {
  SetIdentity(
      {kGroupConfined, 27, 0, "Moench-Prickett (1972) unconfined conversion",
       "Type curve solution for a pumping/recovery test in a confined aquifer with conversion to unconfined "
       "conditions.",
       "Moench and Prickett (1972)", "MoenchPrickett"});
  m_strShortName = "Moench-Prickett";
  m_bListed = true;
  m_bComposite = true;
  m_bMatchSpare = true;
  m_nFamilyKind = 1;
  m_nFamilyOption = 1;
  m_bLineSource = true;
  SetAxisPermissions(1, 1, 1, 1, 1);
  m_nDefaultTransform = kTransformNone;
  m_nParamCount = 4;
  m_paramRows = kRows;
}

int CSolMoenchPrickett1972::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  host.Params().m_paramNames[5].assign(1, 'v');  // named for the record, not counted
  SetFamilySelection(host, 1, {3}, {3});
  return m_nParamCount;
}

bool CSolMoenchPrickett1972::UsesPumpingPeriodOnly() const {
  return true;
}

void CSolMoenchPrickett1972::ResetConversionCache() {
  Cache() = ConversionCache{};
}

double CSolMoenchPrickett1972::ConversionParameter() {
  m_dStorageRatio = m_dStorativity / m_dSpecificYield;
  m_dRateD = PeriodRate() / (4.0 * kPi * m_dTransmissivity * m_dHeadAboveTop);
  ConversionCache& cache = Cache();
  if (cache.bValid && cache.a == m_dStorageRatio && cache.Qd == m_dRateD) return cache.dLambda;
  cache.bValid = true;
  cache.a = m_dStorageRatio;
  cache.Qd = m_dRateD;
  SetTimeSearch(kLambdaLower, kLambdaUpper, kLambdaTolerance);
  cache.dLambda = SolveTime(cache.dLambda);
  return cache.dLambda;
}

// f = Qd e^-lambda - g(a lambda), g(x) = e^-x / W(x), g' = g^2 / x - g. g from the scaled W: far
// out the floor of W itself (1e-100 beyond x = 70) would make g e^-x 1e100 where it is about x,
// and a root that is not there (where both terms lie below rounding) would put the conversion
// front beyond any well: drawdowns of 1e208 at S = 1, Sy = 0.1.
void CSolMoenchPrickett1972::RootFunction(double dLambda, double& f, double& df) {
  const double a = m_dStorageRatio;
  const double g = 1.0 / ScaledWellFunctionW(a * dLambda);
  const double q = m_dRateD * std::exp(-std::min(dLambda, kMaxExpArg));
  f = q - g;
  df = -q + a * g - g * g / dLambda;
}

double CSolMoenchPrickett1972::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  // Without a drawdown there is no conversion front to solve for.
  if (!(PeriodRate() > 0.0)) {
    m_dConversionRadius = 0.0;
    return 0.0;
  }
  const double c = 4.0 * m_dTransmissivity * ElapsedTime(t);
  const double dLambda = ConversionParameter();
  const double R = std::sqrt(dLambda * c / m_dSpecificYield);
  m_dConversionRadius = R;
  if (R > r) return WellFunctionW(r * r * m_dSpecificYield / c) - WellFunctionW(dLambda);
  if (R == r) return 0.0;
  return WellFunctionW(r * r * m_dStorativity / c) *
         std::exp(std::min((m_dStorageRatio - 1.0) * dLambda, kMaxExpArg));
}

double CSolMoenchPrickett1972::Displacement(double t) {
  const double sD = DimensionlessDrawdown(t);
  if (!(PeriodRate() > 0.0)) return 0.0;
  double s = sD * PeriodRate() / (4.0 * kPi * m_dTransmissivity);
  if (m_dDistance <= m_dConversionRadius) s += m_dHeadAboveTop;
  return s;
}

}  // namespace veld

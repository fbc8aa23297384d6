// The engine's arrays, settings and results; the run itself is in
// levenberg_marquardt_run.cpp.

#include "estimation/levenberg_marquardt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

#include "platform/numeric_guards.h"

namespace veld {

namespace {

// Both ends count as inside. A NaN fails both comparisons, so a setting that is not a number is
// refused like one out of range.
bool InRange(double x, double lo, double hi) {
  return x >= lo && x <= hi;
}

}  // namespace

// The tests run from top to bottom and the first that fails ends the check, so pWhy gets one
// reason even when several values are bad. Zero passes for the iteration count and for all four
// tolerances.
bool EstimationSettings::StopCriteriaValid(std::string* pWhy) const {
  if (m_nMaxIterations < 0 || m_nMaxIterations > 9999)
    return RefuseSetting(pWhy, "maximum iterations outside 0..9999");
  if (!InRange(m_dRTOL, 0.0, 1e-5)) return RefuseSetting(pWhy, "RTOL outside 0..1e-5");
  if (!InRange(m_dBTOL, 0.0, 1e-5)) return RefuseSetting(pWhy, "BTOL outside 0..1e-5");
  if (!InRange(m_dGTOL, 0.0, 1e-5)) return RefuseSetting(pWhy, "GTOL outside 0..1e-5");
  if (!InRange(m_dETOL, 0.0, 1e-3)) return RefuseSetting(pWhy, "ETOL outside 0..0.001");
  return true;
}

// Works like StopCriteriaValid, first failure only. The modes and methods are whole-number codes
// tested against the exact set accepted, so a new code must be admitted here before a run can use
// it.
bool EstimationSettings::AdvancedValid(std::string* pWhy) const {
  if (m_nInitialLambdaMode != 0 && m_nInitialLambdaMode != 1)
    return RefuseSetting(pWhy, "initial-lambda mode not 0 or 1");
  if (!InRange(m_dInitialLambda, 1e-6, 10.0)) return RefuseSetting(pWhy, "initial lambda outside 1e-6..10");
  if (m_nLambdaMethod < 0 || m_nLambdaMethod > 3)
    return RefuseSetting(pWhy, "lambda update method outside 0..3");
  if (!InRange(m_dLambdaGamma, 1.1, 10.0)) return RefuseSetting(pWhy, "gamma outside 1.1..10");
  if (!InRange(m_dLambdaBeta, 1.1, 10.0)) return RefuseSetting(pWhy, "beta outside 1.1..10");
  // A range test would not do here: 2 and 4 lie between accepted values and are refused.
  if (m_nLambdaP != 0 && m_nLambdaP != 1 && m_nLambdaP != 3 && m_nLambdaP != 5)
    return RefuseSetting(pWhy, "p not one of 0, 1, 3, 5");
  if (m_nSensitivityMethod != 0 && m_nSensitivityMethod != 1)
    return RefuseSetting(pWhy, "derivative method not 0 or 1");
  if (!InRange(m_dDecompositionThreshold, 1e3, 1e12))
    return RefuseSetting(pWhy, "SVD threshold outside 1000..1e12");
  if (m_nWeightingMethod < 0 || m_nWeightingMethod > 3)
    return RefuseSetting(pWhy, "weighting method outside 0..3");
  return true;
}

// The texts carry line breaks for a report of several lines; GetOutcomeText flattens them for a
// single line. Codes without a case of their own, positive ones included, read as a failure to
// converge.
const char* EstimationOutcomeMessage(int nCode) {
  switch (nCode) {
    case 0:
      return "Estimation complete!\nParameter change criterion (ETOL) reached.";
    case -1:
    case -8:
    case -9:
      return "Estimation complete!\nNo further improvement possible.";
    case -2:
      return "Estimation complete!\nParameter change criterion (BTOL) reached.";
    case -4:
      return "Estimation complete!\nCorrections satisfy convergence requirements, but lambda is still "
             "large.\n"
             "Check parameter correlations and try more iterations as required.";
    case -5:
      return "Estimation complete!\nRSS criterion (RTOL) reached.";
    case -6:
      return "Estimation failed to converge!\nMaximum iterations reached.";
    case -7:
      return "Estimation complete!\nGradient criterion (GTOL) reached.";
    default:  // -3, or a positive count after a zero maximum or an all-insensitive stop
      return "Estimation failed to converge!";
  }
}

// Sentinel variances: negative, which no covariance diagonal is.
constexpr double kVarianceInsensitive = -1.0;
// DeterminationOfVariance finds these again with ==, so the five values must stay distinct,
// negative and exact as doubles.
constexpr double kVarianceSingular = -2.0;
constexpr double kVarianceNotComputable = -3.0;
constexpr double kVarianceAtLowerBound = -4.0;
constexpr double kVarianceAtUpperBound = -5.0;

// Turns a reason into the number stored in place of a variance. Determined has no sentinel and
// gives 0; GetParameterVariances takes the covariance diagonal in that case and does not call
// this.
double DeterminationVariance(ParameterDetermination d) {
  switch (d) {
    case ParameterDetermination::Insensitive:
      return kVarianceInsensitive;
    case ParameterDetermination::Singular:
      return kVarianceSingular;
    case ParameterDetermination::NotComputable:
      return kVarianceNotComputable;
    case ParameterDetermination::AtLowerBound:
      return kVarianceAtLowerBound;
    case ParameterDetermination::AtUpperBound:
      return kVarianceAtUpperBound;
    default:
      return 0.0;
  }
}

// The inverse of DeterminationVariance. The exact comparison works only on a sentinel that was
// passed on unchanged: after scaling or a square root the reason is lost. Anything else, NaN
// included, reads as Determined.
ParameterDetermination DeterminationOfVariance(double dVariance) {
  if (dVariance == kVarianceInsensitive) return ParameterDetermination::Insensitive;
  if (dVariance == kVarianceSingular) return ParameterDetermination::Singular;
  if (dVariance == kVarianceNotComputable) return ParameterDetermination::NotComputable;
  if (dVariance == kVarianceAtLowerBound) return ParameterDetermination::AtLowerBound;
  if (dVariance == kVarianceAtUpperBound) return ParameterDetermination::AtUpperBound;
  return ParameterDetermination::Determined;
}

// The phrases are fragments that OnBoundLine and UndeterminedLines build into sentences, so a new
// wording has to fit after "is" or "not determined," as well as alone.
const char* DeterminationReason(ParameterDetermination d) {
  switch (d) {
    case ParameterDetermination::Insensitive:
      return "no influence on the fit";
    case ParameterDetermination::Singular:
      return "normal matrix singular, the data do not separate it from the others";
    case ParameterDetermination::NotComputable:
      return "the model cannot be computed";
    case ParameterDetermination::AtLowerBound:
      return "on its lower bound";
    case ParameterDetermination::AtUpperBound:
      return "on its upper bound";
    default:
      return "";
  }
}

// The short form for a table: the three reasons that are not about a bound share one text, while
// DeterminationReason tells them apart.
const char* DeterminationColumnText(ParameterDetermination d) {
  switch (d) {
    case ParameterDetermination::Determined:
      return "";
    case ParameterDetermination::AtLowerBound:
      return "on lower bound";
    case ParameterDetermination::AtUpperBound:
      return "on upper bound";
    default:
      return "not determined";
  }
}

// For a parameter k on its lower bound shown as 0.5 this gives "k is on its lower bound (0.5)."
std::string OnBoundLine(const std::string& strName, ParameterDetermination d, double dShownValue) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " (%g).", dShownValue);
  return strName + " is " + DeterminationReason(d) + buf;
}

// Writes one line per reason, not per parameter, in the fixed order of the loop. The two spans are
// matched by position from 0, and the shorter one ends the scan. With a and c Insensitive and b
// Determined, the result is the single line "a, c: not determined, no influence on the fit".
std::vector<std::string> UndeterminedLines(std::span<const std::string> names,
                                           std::span<const ParameterDetermination> determinations) {
  std::vector<std::string> lines;
  for (ParameterDetermination r : {ParameterDetermination::Insensitive, ParameterDetermination::Singular,
                                   ParameterDetermination::NotComputable, ParameterDetermination::AtLowerBound,
                                   ParameterDetermination::AtUpperBound}) {
    std::string strNames;
    for (size_t k = 0; k < determinations.size() && k < names.size(); ++k)
      if (determinations[k] == r) strNames += (strNames.empty() ? "" : ", ") + names[k];
    if (strNames.empty()) continue;
    // A parameter on a bound does have a value and lacks only its standard error, so its line does
    // not call it undetermined.
    lines.push_back(IsOnBound(r) ? strNames + ": " + DeterminationReason(r) + ", no standard error"
                                 : strNames + ": not determined, " + DeterminationReason(r));
  }
  return lines;
}

// The message is joined as a string, so only the numeric block has to fit in buf. The three
// statistics come from the caller; the rest is read from the outcome itself.
std::string EstimationOutcome::FullReport(double dMean, double dVariance, double dStdError) const {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "\n\nIterations = %d\nFunction evaluations = %ld\nFinal RSS reduction = %g\n"
                "Final X'X condition number = %g\nMax. X'X condition number = %g",
                nIterations, nEvaluations, dFinalReduction, dCondition, dMaxCondition);
  std::string s = strMessage + buf;
  // Statistics of a model that has no value are none at all.
  auto stat = [](double d) {
    char b[64];
    if (!std::isfinite(d)) return std::string("not determined");
    std::snprintf(b, sizeof b, "%.4G", d);
    return std::string(b);
  };
  s += "\n\nResidual Statistics:\n   Mean\t= " + stat(dMean) + "\n   Var.\t= " + stat(dVariance) +
       "\n   S.E.\t= " + stat(dStdError);
  if (!strUndetermined.empty()) s += "\n\nStandard errors:\n" + strUndetermined;
  return s;
}

// A negative count is taken as 0. The extra element keeps observation i at index i, with element 0
// unused. Returns 1, or 0 when memory runs out.
int CLevenbergMarquardt::SetObservationCount(int nObservations) {
  try {
    m_nObservations = std::max(nObservations, 0);
    m_simulated.assign(static_cast<size_t>(m_nObservations) + 1, 0.0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int CLevenbergMarquardt::SetParameterArrays(std::span<const double> values, std::span<const double> factors,
                                            std::span<const double> lower, std::span<const double> upper,
                                            std::span<const int> active, std::span<const int> kinds,
                                            std::span<const std::string> names, int n) {
  return AssignParameterArrays(values, factors, lower, upper, active, kinds, names, n);
}

void CLevenbergMarquardt::SetActiveParameters(std::span<const double> values, std::span<const double> lower,
                                              std::span<const double> upper, std::span<const int> active,
                                              std::span<const int> kinds, int n) {
  CopyParameterValues(values, lower, upper, active, kinds, n);
}

// Copies elements 1 up to the parameter count or the end of out, whichever comes first. Element 0
// and anything beyond the count keep what the caller had there.
void CLevenbergMarquardt::GetParameterValues(std::span<double> out) const {
  for (int i = 1; i <= m_nParams && i < static_cast<int>(out.size()); ++i)
    out[static_cast<size_t>(i)] = m_values[static_cast<size_t>(i)];
}

void CLevenbergMarquardt::GetParameterVariances(std::span<double> out, std::span<const int> active,
                                                int n) const {
  // The covariance belongs to the parameters the last run estimated; the caller's
  // flags may have changed since, so they only ever remove a parameter.
  const size_t m = m_nCovariance;
  // Clearing first makes a parameter that was not estimated, or is filtered out below, read as 0
  // instead of a stale value.
  for (int i = 1; i <= n && i < static_cast<int>(out.size()); ++i) out[static_cast<size_t>(i)] = 0.0;
  for (size_t k = 0; k < m; ++k) {
    const int a = m_covarianceParams[k];
    if (a > n || a >= static_cast<int>(out.size())) continue;
    // An empty flag span means no filter. Otherwise a parameter without a flag, or with a zero
    // one, stays at 0.
    if (!active.empty() && (a >= static_cast<int>(active.size()) || !active[static_cast<size_t>(a)]))
      continue;
    const ParameterDetermination d = m_determination[k];
    // The covariance is stored by rows from index 1 while k counts from 0, hence the + 1. With m =
    // 3 and k = 1 the index is 5, the middle of elements 1..9.
    out[static_cast<size_t>(a)] =
        d == ParameterDetermination::Determined ? m_covariance[k * m + k + 1] : DeterminationVariance(d);
  }
}

// Parameter a is looked up by its number among those of the last run. One that was not estimated
// also answers Determined, so the answer alone does not show that a variance exists.
ParameterDetermination CLevenbergMarquardt::GetDetermination(int a) const {
  for (size_t k = 0; k < m_nCovariance; ++k)
    if (m_covarianceParams[k] == a) return m_determination[k];
  return ParameterDetermination::Determined;
}

// Fills out with an m by m matrix laid out like the covariance, by rows from index 1. Covariances
// of 4 and 9 on the diagonal with 3 between them give 3 / sqrt(36) = 0.5.
void CLevenbergMarquardt::GetCorrelations(std::span<double> out) const {
  const size_t m = m_nCovariance;
  auto cov = [&](size_t i, size_t j) { return m_covariance[(i - 1) * m + j]; };
  for (size_t i = 1; i <= m; ++i)
    for (size_t j = 1; j <= m; ++j) {
      const size_t idx = (i - 1) * m + j;
      // Indices only grow from here on, so the first one past the end finishes the whole matrix,
      // not just the row.
      if (idx >= out.size()) return;
      // Each diagonal entry is floored so that a zero or negative one cannot reach the square
      // root, and the product is floored again because two tiny factors can underflow to 0 and
      // would then be divided by.
      const double dDen = std::max(std::max(cov(i, i), kDblMin) * std::max(cov(j, j), kDblMin), kDblMin);
      // A parameter the fit did not fix correlates with nothing that can be told.
      const bool bDetermined = m_determination[i - 1] == ParameterDetermination::Determined &&
                               m_determination[j - 1] == ParameterDetermination::Determined;
      // One undetermined parameter turns its whole row and column to NaN, its own diagonal entry
      // included.
      out[idx] = bDetermined ? cov(i, j) / std::sqrt(dDen) : std::numeric_limits<double>::quiet_NaN();
    }
}

// An index outside 1..N gives 0, as does a call before the observation count is set.
double CLevenbergMarquardt::GetSimulatedValue(int i) const {
  return i >= 1 && i < static_cast<int>(m_simulated.size()) ? m_simulated[static_cast<size_t>(i)] : 0.0;
}

// The weight multiplies the residual itself, so it enters a sum of squares squared. With o = 5, s
// = 3.5 and w = 2 the result is 3; a negative weight counts as 0 and drops the observation.
double CLevenbergMarquardt::GetWeightedResidual(const IEstimationProblem& problem, int i) const {
  double o = 0.0, w = 0.0;
  problem.GetObservation(i, o, w);
  return std::max(w, 0.0) * (o - GetSimulatedValue(i));
}

// Works on a copy, so the stored message keeps its line breaks.
std::string CLevenbergMarquardt::GetOutcomeText() const {
  std::string s = m_strOutcomeMessage;
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

}  // namespace veld

#pragma once
// What passes between the Levenberg-Marquardt engine and the rest of the program:
// the settings the matching sheet edits, the narrow problem the engine fits, the
// progress that watches a run and may halt it, and the outcome of a run.

#include <span>
#include <string>
#include <vector>

#include "estimation/estimation_settings.h"

namespace veld {

// What the engine fits. Observations are addressed by a 1-based index; a
// parameter vector is 1-based too (element 0 unused) and holds all n parameters.
class IEstimationProblem {
public:
  virtual ~IEstimationProblem() = default;
  virtual int GetObservationCount() const = 0;
  // Observed value and weight of observation i; a weight <= 0 leaves it out of the fit.
  virtual void GetObservation(int i, double& dObserved, double& dWeight) const = 0;
  // Simulated value of observation i under the trial vector b. Must not change what
  // later evaluations see; false (or a non-finite value) when it cannot be computed.
  virtual bool Simulate(int i, std::span<const double> b, double& dSimulated) const = 0;
  // Takes over an accepted vector (intermediate updates, the end of a run).
  virtual void ApplyParameterValues(std::span<const double> b) = 0;
  // Why the model cannot be computed at b, as the user should read it ("T = -1 is
  // outside its valid range ..."); empty when the problem cannot tell.
  virtual std::string WhyNotComputable(std::span<const double> b) const {
    (void)b;
    return {};
  }
};

// Whether the fit fixed an estimated parameter, and why not. A parameter that is
// not determined has no standard error: the variance the engine hands out for it
// is the code's sentinel below, never a number that could pass for one.
enum class ParameterDetermination {
  Determined,
  Insensitive,    // the residuals do not change with it
  Singular,       // the normal matrix is singular in its direction (it trades off against others)
  NotComputable,  // the model has no value at the parameters the run ended on
  AtLowerBound,   // the run ended with it on its minimum: held there, not estimated freely
  AtUpperBound,   // ... on its maximum
};
// Whether d is one of the two bounds.
inline bool IsOnBound(ParameterDetermination d) {
  return d == ParameterDetermination::AtLowerBound || d == ParameterDetermination::AtUpperBound;
}
// The sentinel variance of a determination (0 for Determined), and back: any
// variance that is not one of the sentinels is Determined.
double DeterminationVariance(ParameterDetermination d);
ParameterDetermination DeterminationOfVariance(double dVariance);
// "no influence on the fit", "normal matrix singular", ... : the reason as a phrase;
// "on its lower bound" for a parameter the bound holds.
const char* DeterminationReason(ParameterDetermination d);
// What the standard-error column shows instead of a number: "not determined", or
// "on lower bound" / "on upper bound".
const char* DeterminationColumnText(ParameterDetermination d);
// The outcome's line for a parameter that ended on a bound, its value in display
// units: "S is on its lower bound (1e-05)."
std::string OnBoundLine(const std::string& strName, ParameterDetermination d, double dShownValue);
// One line for each reason that applies, naming its parameters in order:
// "T, S: not determined, normal matrix singular, ...", "S: on its lower bound, no
// standard error".
std::vector<std::string> UndeterminedLines(std::span<const std::string> names,
                                           std::span<const ParameterDetermination> determinations);

// One line of progress: iteration i (0 for the start) with its RSS and the parameters.
struct IterationRecord {
  int nIteration = 0;
  double dRss = 0.0;
  std::span<const std::string> names;  // all n, in order (0-based)
  std::span<const double> values;      // display units: factor x value, all n (0-based)
  std::span<const double> changes;     // percent change of this iteration, 0 for inactive ones
  bool bChartPoint = false;            // whether dChartPoint is shown
  double dChartPoint = 0.0;            // ln(RSS / RTOL) / ln(RSS_initial / RTOL): 1 at the start, 0 at RTOL
  double dLambda = 0.0;                // damping after the iteration's last attempt
  double dRatio = 0.0;                 // actual / predicted reduction of that attempt
};

// Watches a run. Both calls return false when the user asked to halt.
class IEstimationProgress {
public:
  virtual ~IEstimationProgress() = default;
  // After every single evaluation of the derivatives and every full model evaluation.
  virtual bool Poll() = 0;
  virtual bool OnIteration(const IterationRecord& it) = 0;
};

// A progress that never halts and shows nothing.
class CSilentProgress : public IEstimationProgress {
public:
  bool Poll() override { return true; }
  bool OnIteration(const IterationRecord&) override { return true; }
};

enum class EstimationEnd {
  NotRun,          // no run yet
  Refused,         // nothing to estimate, or too few observations: no work was done
  Converged,       // a stop criterion was met
  IterationLimit,  // the maximum number of iterations ran without meeting one
  Failed,          // no convergence (zero maximum, all parameters insensitive, no finite start)
  Halted,          // the user stopped the run; the parameters are as they were before it
};

struct EstimationOutcome {
  EstimationEnd nEnd = EstimationEnd::NotRun;
  int nCode = 0;                 // the iteration's result code: 0, -1..-9, or a positive count
  std::string strMessage;        // the outcome message with its line breaks
  int nIterations = 0;           // the iteration in which the run stopped
  long nEvaluations = 0;         // single-observation model evaluations
  double dFinalReduction = 0.0;  // RSS_old - RSS_trial of the last evaluated attempt
  double dCondition = 0.0;       // condition number of the last scaled normal matrix
  double dMaxCondition = 0.0;    // largest condition number of the run
  double dInitialRss = 0.0;      // RSS at the starting vector
  double dRss = 0.0;             // RSS at the vector the run ends on
  int nLambdaResets = 0;         // times a large lambda was reset and central differences taken up
  bool bAllInsensitive = false;  // "All parameters insensitive!" was met
  // The estimated parameters the fit did not fix, one line each with the reason
  // ("   T: not determined, no influence on the fit", "   S: on its lower bound, no
  // standard error"); empty when all were fixed.
  std::string strUndetermined;

  // The message, the counters and the residual statistics as the results box shows them.
  std::string FullReport(double dMean, double dVariance, double dStdError) const;
};

// Residual statistics over the observations with positive weight, r = w (o - s).
struct ResidualStatistics {
  double dSumSquares = 0.0;     // sum(r^2)
  double dMean = 0.0;           // sum(r) / N_act
  double dVariance = 0.0;       // sum(r^2) / (N_act - m)
  double dStdError = 0.0;       // sqrt(variance)
  int nActiveObservations = 0;  // N_act
  // m: the directions of the parameter space the fit determined. A parameter without
  // influence, one on its bound and a direction the data cannot resolve use none of
  // the data's degrees of freedom.
  int nActiveParameters = 0;
};

}  // namespace veld

#pragma once
// Weighted nonlinear least squares by a Levenberg-Marquardt iteration on the
// scaled, eigen-decomposed normal matrix. The engine behind the Estimation page:
// it holds the settings, the parameter copies and the results of the last run, and
// sees the data only through IEstimationProblem.
//
// Parameter arrays are 1-based (element 0 unused) with n = the parameter count;
// the active parameters k = 1..m stand for the indexes a(k) in ascending order.

#include <span>
#include <string>
#include <vector>

#include "estimation/estimation_records.h"
#include "estimation/parameter_arrays.h"

namespace veld {

// Messages of the engine, as the user reads them.
inline constexpr const char* kMsgNoActiveParameters = "No active parameters!";
inline constexpr const char* kMsgTooFewObservations =
    "Number of active observations <= number of active parameters!";
inline constexpr const char* kMsgAllInsensitive = "All parameters insensitive!";
inline constexpr const char* kMsgHalted = "Estimation halted!";
inline constexpr const char* kMsgErrorCaption = "Error";
inline constexpr const char* kMsgResultsCaption = "Estimation Results";

// The outcome message of an iteration result code.
const char* EstimationOutcomeMessage(int nCode);

class CLevenbergMarquardt : private CParameterArrays {
public:
  using CParameterArrays::GetParameterCount;

  // Sizes the simulated values for N observations.
  int SetObservationCount(int nObservations);
  // Values, factors, bounds, active flags and kind codes, each 1..n; names 0..n-1.
  int SetParameterArrays(std::span<const double> values, std::span<const double> factors,
                         std::span<const double> lower, std::span<const double> upper,
                         std::span<const int> active, std::span<const int> kinds,
                         std::span<const std::string> names, int n);
  // Overwrites values, bounds, active flags and kinds (before every run).
  void SetActiveParameters(std::span<const double> values, std::span<const double> lower,
                           std::span<const double> upper, std::span<const int> active,
                           std::span<const int> kinds, int n);
  void SetEstimationSettings(const EstimationSettings& s) { m_settings = s; }
  const EstimationSettings& GetEstimationSettings() const { return m_settings; }

  // One run from the current values. A refused run leaves everything as it was
  // (GetRefusal says why); a halted one restores the values it started from.
  // Returns the outcome (also kept for the getters).
  const EstimationOutcome& Estimate(IEstimationProblem& problem, IEstimationProgress& progress);

  int GetActiveCount() const { return static_cast<int>(m_active.size()); }
  void GetParameterValues(std::span<double> out) const;  // 1..n
  // out[i] = the variance of parameter i when it was estimated in the last run and
  // pActive (when given) flags it too, else 0. A parameter the run did not determine
  // gets the sentinel of DeterminationVariance instead.
  void GetParameterVariances(std::span<double> out, std::span<const int> active, int n) const;
  // m x m correlation matrix, 1-based: (i, j) at (i - 1) m + j; NaN in the rows and
  // columns of the parameters the fit did not determine.
  void GetCorrelations(std::span<double> out) const;
  // Whether the last run fixed parameter a (1..n); Determined for one it did not estimate.
  ParameterDetermination GetDetermination(int a) const;
  const ResidualStatistics& GetResidualStatistics() const { return m_stats; }
  double GetSimulatedValue(int i) const;
  double GetWeightedResidual(const IEstimationProblem& problem, int i) const;
  // The outcome message of the last completed run on one line.
  std::string GetOutcomeText() const;
  const EstimationOutcome& GetOutcome() const { return m_outcome; }
  // Why the last Estimate was refused (empty when it was not).
  const std::string& GetRefusal() const { return m_strRefusal; }
  // The final covariance of the active parameters, m x m, 1-based as above.
  std::span<const double> GetCovariance() const { return m_covariance; }
  bool IsConverged() const { return m_bConverged; }
  bool IsCompleted() const { return m_bCompleted; }
  // The best vector a halted run had reached (1..n), empty unless the last run was
  // halted; the engine's own values stay the starting ones.
  std::span<const double> GetHaltedValues() const { return m_haltedValues; }

private:
  class CRun;  // the state of one run (levenberg_marquardt_run.cpp)
  friend class CRun;

  int m_nObservations = 0;
  std::vector<double> m_haltedValues;   // 1..n, after a halt
  std::vector<double> m_simulated;      // 1..N
  std::vector<double> m_covariance;     // m x m + 1, 1-based
  size_t m_nCovariance = 0;             // its m: the last run's active parameters
  std::vector<int> m_covarianceParams;  // their indexes a(k)
  std::vector<ParameterDetermination> m_determination;  // of each of them
  EstimationSettings m_settings;
  EstimationOutcome m_outcome;
  ResidualStatistics m_stats;
  std::string m_strRefusal;
  std::string m_strOutcomeMessage;  // message of the last completed run
  bool m_bConverged = false;
  bool m_bCompleted = false;
};

}  // namespace veld

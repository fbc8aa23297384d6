#pragma once
// The global searches behind Match > Downhill Simplex: the weighted residual sum of
// squares of the problem minimised over the active parameters, within their minimum
// and maximum, by adaptive simulated annealing (Corana et al.), the bounded downhill
// simplex (Nelder-Mead), simulated annealing on a simplex, or an exhaustive grid;
// the list's first entry hands the run to the Levenberg-Marquardt engine. Like that
// engine it sees the data only through IEstimationProblem, and it reports to an
// IGlobalSearchProgress that can stop it.
//
// Parameter arrays are 1-based (element 0 unused), n = the parameter count. The
// search space holds the m active parameters in ascending order, 0-based: x_k is
// ln(value) for a parameter searched in logarithms, else the value itself.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "estimation/estimation_records.h"
#include "estimation/levenberg_marquardt.h"
#include "estimation/parameter_arrays.h"
#include "estimation/random_mt.h"

namespace veld {

// The methods in the order of the dialog's list.
enum GlobalSearchMethod : int {
  kSearchLevenbergMarquardt = 0,
  kSearchSimulatedAnnealing = 1,
  kSearchDownhillSimplex = 2,
  kSearchAnnealingSimplex = 3,
  kSearchGrid = 4,
};

struct GlobalSearchSettings {
  int nMethod = kSearchLevenbergMarquardt;
  int nMaxSteps = 100;          // N: iterations, annealing steps, or grid nodes per parameter (1..9999)
  double dTemperature = 100.0;  // T: initial temperature (0..1e10)
  int nStepsPerTemperature =
      100;               // m: step-length rounds (annealing) or trials (simplex annealing) per T (1..9999)
  double dDecay = 0.85;  // R: T(i+1) = R T(i) (0.1..0.9)
  int bSyncDisplay = 1;  // hand the current values to the problem as the search goes
  int bLogScaling = 0;   // search parameters with a positive minimum in logarithms

  bool operator==(const GlobalSearchSettings&) const = default;
  // True when every value lies in the range its field accepts; otherwise pWhy (when
  // given) names the first one that does not.
  bool IsValid(std::string* pWhy) const;
};

// The fixed constants of the searches.
inline constexpr double kSimplexStep = 0.01;  // relative offset of the first simplex's vertices
inline constexpr double kSimplexFtol = 1e-7;  // relative spread of the vertex values at convergence
inline constexpr double kSimplexReflection = 1.0;
inline constexpr double kSimplexContraction = 0.5;
inline constexpr double kSimplexExpansion = 2.0;
inline constexpr int kSimplexRestarts = 2;                   // the downhill simplex runs restarts + 1 times
inline constexpr int kAnnealingNS = 20;                      // cycles between step-length adjustments
inline constexpr int kAnnealingNEPS = 4;                     // temperatures the final value must hold for
inline constexpr double kAnnealingEps = 1e-5;                // their relative agreement
inline constexpr double kWorstRss = 1.7976931348623157e308;  // an unevaluated or failed point
// The largest grid searched: node numbers are shown as int.
inline constexpr std::int64_t kMaxGridNodes = 2147483647;

// Messages of the searches, as the user reads them.
inline constexpr const char* kMsgSearchAborted = "Estimation aborted!";
inline constexpr const char* kMsgSearchComplete = "Estimation complete!";
inline constexpr const char* kMsgSearchFailed = "Failed to converge!";

// Where a global search writes its report: the diagnostics log and the status
// line. The search formats its own lines; the sink only shows them. Each call
// answers false when the user asked to stop.
class IGlobalSearchLog {
public:
  virtual ~IGlobalSearchLog() = default;
  // One entry of the diagnostics log, level 1 bold, 2 bold italic, 3 plain, 4 italic;
  // a detail entry is written in detailed mode only.
  virtual bool Log(int nLevel, const std::string& strText, bool bDetail) = 0;
  virtual bool SetStatusText(const std::string& strText) = 0;
  // Whether the log is detailed (the residual statistics are then written in full).
  virtual bool IsDetailed() const = 0;
};

// Watches a global search. Every call that shows something also pumps, and answers
// false when the user asked to stop.
class IGlobalSearchProgress : public IEstimationProgress, public IGlobalSearchLog {
public:
  // Poll: after every single-observation evaluation. OnIteration: a reported step
  // (iteration list, parameter list, chart point); its changes are NaN where the
  // previous shown value was 0.
  // A run begins: empty the iteration list and the chart, progress bar at 0.
  virtual void OnBegin() {}
  // One RSS evaluation is done: the progress bar steps.
  virtual void OnRssEvaluation() {}
};

// Shows nothing and never stops.
class CSilentSearchProgress : public IGlobalSearchProgress {
public:
  bool Poll() override { return true; }
  bool OnIteration(const IterationRecord&) override { return true; }
  bool Log(int, const std::string&, bool) override { return true; }
  bool SetStatusText(const std::string&) override { return true; }
  bool IsDetailed() const override { return false; }
};

// The residual statistics at the best point, r = w (o - s) over the observations
// with w > 0.
struct SearchStatistics {
  double dRss = kWorstRss;  // sum(r^2), by enorm
  double dMean = 0.0;       // sum(r) / N_act; NaN without active observations
  double dVariance = 0.0;   // RSS / (N_act - m); NaN when N_act <= m
  double dMin = 0.0, dMax = 0.0, dMaxAbs = 0.0;
};

class CGlobalSearch : private CParameterArrays {
public:
  using CParameterArrays::GetParameterCount;

  CGlobalSearch();

  // Values, factors, bounds, active flags and kind codes, each 1..n; names 0..n-1.
  // The current, previous shown and best values all start from the values.
  int SetParameterArrays(std::span<const double> values, std::span<const double> factors,
                         std::span<const double> lower, std::span<const double> upper,
                         std::span<const int> active, std::span<const int> kinds,
                         std::span<const std::string> names, int n);
  // Takes new values and bounds (1..n), as after the match toolbox.
  void ReloadValues(std::span<const double> values, std::span<const double> lower,
                    std::span<const double> upper);
  void SetSettings(const GlobalSearchSettings& s) { m_settings = s; }
  const GlobalSearchSettings& GetSettings() const { return m_settings; }

  // One run of the settings' method from the current values, with the outcome in
  // the log. A refused run changes nothing (GetRefusal says why). After a stop the
  // current values are the best point found.
  EstimationEnd Estimate(IEstimationProblem& problem, IGlobalSearchProgress& progress);

  // The pieces of a run; they need the problem and progress of BeginEstimation.
  // Counters, clock, the initial RSS, the transform; false when refused or stopped.
  bool BeginEstimation(IEstimationProblem& problem, IGlobalSearchProgress& progress);
  // Stores the trial (search space) into the current values and returns the RSS;
  // kWorstRss when the model fails at it or the user stops during it, and then the
  // best point stays as it was.
  double EvaluateRSS(std::span<const double> x);
  void RunDownhillSimplex();
  void RunAnnealingSimplex();
  void RunSimulatedAnnealing();
  void RunGridSearch();
  // The next output scaled to [0, 1].
  double RandomUniform();
  // The next output scaled to (0, 1]: a logarithm follows.
  double RandomPositive();
  CRandomMT& Random() { return m_random; }
  // The scalings of one generator output: onto [0, 1], and onto (0, 1].
  static double UniformFromOutput(std::uint32_t n);
  static double PositiveFromOutput(std::uint32_t n);

  int GetActiveCount() const { return static_cast<int>(m_active.size()); }
  std::span<const double> GetValues() const { return m_values; }    // current, 1..n
  std::span<const double> GetBestVector() const { return m_best; }  // search space, 0..m-1
  const SearchStatistics& GetBestStatistics() const { return m_bestStats; }
  double GetInitialRss() const { return m_dInitialRss; }
  int GetStatus() const { return m_nStatus; }  // -1 not converged, 1 converged, 0 none
  long GetFunctionEvaluations() const { return m_nFunctionEvaluations; }
  long GetRssEvaluations() const { return m_nRssEvaluations; }
  bool IsStopped() const { return m_bStop; }
  const std::string& GetRefusal() const { return m_strRefusal; }
  bool IsLogScaled(int k) const { return m_logFlags[static_cast<size_t>(k)] != 0; }
  // The grid's node count N^m, or -1 when it exceeds kMaxGridNodes.
  static std::int64_t GridNodeCount(int nPerAxis, int m);

private:
  // Search space <-> values.
  void Transform();
  void StoreTrial(std::span<const double> x);
  void StoreBest() { StoreTrial(m_best); }
  // RSS at the current values; false when stopped during it (nothing is counted).
  bool EvaluateCurrent(double& dRss);
  bool Stopped(bool bGoOn) {
    if (!bGoOn) m_bStop = true;
    return m_bStop;
  }
  bool Log(int nLevel, const std::string& strText, bool bDetail = false);
  bool Status(const std::string& strText);
  bool LogParameters();
  void LogBounds();
  bool ReportStep(int nStep);
  void SyncDisplay();
  double ElapsedSeconds() const;
  void RunLevenbergMarquardt();

  // Simplex work (global_search_simplex.cpp).
  double& P(int j, int k) { return m_simplex[static_cast<size_t>(j * GetActiveCount() + k)]; }
  bool BuildSimplex();
  void ComputePsum();
  bool ConvergenceTest(bool bLog);
  bool ThermalConvergenceTest(double T);
  bool TrialPoint(double dFac, std::vector<double>& ptry);
  double Trial(double dFac);
  double ThermalTrial(double dFac, double T);
  bool ContractSimplex();
  bool OneAnnealingPass(double T, int nStep);
  bool OneTemperature(double T, std::vector<double>& x, std::vector<double>& vm, std::vector<double>& fstar);
  // An annealing that has not settled by its last temperature: the downhill simplex
  // from the best point finishes it, and its convergence is the run's.
  void SettleOnBest();

  GlobalSearchSettings m_settings;
  CRandomMT m_random;
  CLevenbergMarquardt m_lm;
  IEstimationProblem* m_pProblem = nullptr;
  IGlobalSearchProgress* m_pProgress = nullptr;

  std::vector<double> m_previous;                          // 1..n: the values last shown
  std::vector<double> m_x, m_lb, m_ub, m_best;             // search space, 0..m-1
  std::vector<int> m_logFlags;                             // 0..m-1
  std::vector<double> m_observed, m_weights, m_simulated;  // 1..N
  int m_nObservations = 0;
  SearchStatistics m_bestStats;
  double m_dInitialRss = 0.0;
  int m_nStatus = 0;
  long m_nFunctionEvaluations = 0, m_nRssEvaluations = 0;
  bool m_bStop = false;
  std::string m_strRefusal;
  double m_dStartClock = 0.0;

  // Simplex: vertices 0..m of m coordinates, their values, the coordinate sums.
  std::vector<double> m_simplex, m_y, m_psum;
  int m_ilo = 0, m_ihi = 0, m_inhi = 0;
  double m_ylo = 0.0, m_yhi = 0.0, m_ynhi = 0.0;  // thermal values of the annealing simplex
  double m_dRtol = 0.0;
};

}  // namespace veld

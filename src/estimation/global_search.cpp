// The global searches: arrays, transform, objective, reporting, the run with its
// outcome, the adaptive simulated annealing, the grid search and the hand-over to
// the Levenberg-Marquardt engine. The two simplex methods are in
// global_search_simplex.cpp.

#include "estimation/global_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <new>

#include "estimation/scaled_norm.h"
#include "numerics/text_utils.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

constexpr double kUniformScale = 2.3283064370807974e-10;  // 1 / (2^32 - 1): outputs onto [0, 1]
constexpr double kOpenScale = 2.3283064365386963e-10;     // 1 / 2^32: (n + 1) onto (0, 1]
constexpr std::chrono::milliseconds kGridStatusInterval{100};  // between two grid status lines

size_t Ix(int i) {
  return static_cast<size_t>(i);
}

// A statistic that is not defined (no degrees of freedom) shows as a dash.
std::string StatText(double d) {
  return std::isfinite(d) ? PrintfText("%G", d) : std::string("-");
}

}  // namespace

bool GlobalSearchSettings::IsValid(std::string* pWhy) const {
  if (nMethod < kSearchLevenbergMarquardt || nMethod > kSearchGrid)
    return RefuseSetting(pWhy, "method outside 0..4");
  if (nMaxSteps < 1 || nMaxSteps > 9999) return RefuseSetting(pWhy, "N outside 1..9999");
  if (!(dTemperature >= 0.0 && dTemperature <= 1e10)) return RefuseSetting(pWhy, "T outside 0..1e10");
  if (nStepsPerTemperature < 1 || nStepsPerTemperature > 9999)
    return RefuseSetting(pWhy, "m outside 1..9999");
  if (!(dDecay >= 0.1 && dDecay <= 0.9)) return RefuseSetting(pWhy, "R outside 0.1..0.9");
  return true;
}

CGlobalSearch::CGlobalSearch() {
  m_random.SeedFromSystem();
}

int CGlobalSearch::SetParameterArrays(std::span<const double> values, std::span<const double> factors,
                                      std::span<const double> lower, std::span<const double> upper,
                                      std::span<const int> active, std::span<const int> kinds,
                                      std::span<const std::string> names, int n) {
  if (!AssignParameterArrays(values, factors, lower, upper, active, kinds, names, n)) return 0;
  try {
    m_previous = m_values;
    Transform();
    m_best = m_x;
  } catch (const std::bad_alloc&) {
    m_nParams = 0;
    return 0;
  }
  return 1;
}

void CGlobalSearch::ReloadValues(std::span<const double> values, std::span<const double> lower,
                                 std::span<const double> upper) {
  CopyInto(m_values, values, m_nParams);
  CopyInto(m_lower, lower, m_nParams);
  CopyInto(m_upper, upper, m_nParams);
  m_previous = m_values;
  Transform();
  m_best = m_x;
}

void CGlobalSearch::Transform() {
  const size_t m = m_active.size();
  m_x.assign(m, 0.0);
  m_lb.assign(m, 0.0);
  m_ub.assign(m, 0.0);
  m_logFlags.assign(m, 0);
  for (size_t k = 0; k < m; ++k) {
    const size_t d = Ix(m_active[k]);
    // A value at or below 0 has no logarithm either, whatever its minimum.
    if (m_settings.bLogScaling && m_lower[d] > 0.0 && m_values[d] > 0.0) {
      m_x[k] = std::log(m_values[d]);
      m_lb[k] = std::log(m_lower[d]);
      m_ub[k] = std::log(m_upper[d]);
      m_logFlags[k] = 1;
    } else {
      m_x[k] = m_values[d];
      m_lb[k] = m_lower[d];
      m_ub[k] = m_upper[d];
    }
  }
}

void CGlobalSearch::StoreTrial(std::span<const double> x) {
  for (size_t k = 0; k < m_active.size() && k < x.size(); ++k)
    m_values[Ix(m_active[k])] = m_logFlags[k] ? std::exp(x[k]) : x[k];
}

double CGlobalSearch::UniformFromOutput(std::uint32_t n) {
  return n * kUniformScale;
}

double CGlobalSearch::PositiveFromOutput(std::uint32_t n) {
  // An output of 0 would give ln(0): the count starts at 1 instead.
  return (static_cast<double>(n) + 1.0) * kOpenScale;
}

double CGlobalSearch::RandomUniform() {
  return UniformFromOutput(m_random.GenrandInt32());
}

double CGlobalSearch::RandomPositive() {
  return PositiveFromOutput(m_random.GenrandInt32());
}

double CGlobalSearch::ElapsedSeconds() const {
  return (static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC - m_dStartClock) * 0.001;
}

bool CGlobalSearch::Log(int nLevel, const std::string& strText, bool bDetail) {
  return !Stopped(m_pProgress->Log(nLevel, strText, bDetail));
}

bool CGlobalSearch::Status(const std::string& strText) {
  return !Stopped(m_pProgress->SetStatusText(strText));
}

bool CGlobalSearch::EvaluateCurrent(double& dRss) {
  const int N = m_nObservations;
  bool bFinite = true;
  for (int i = 1; i <= N; ++i) {
    double s = 0.0;
    if (!m_pProblem->Simulate(i, m_values, s) || !std::isfinite(s)) {
      s = std::numeric_limits<double>::quiet_NaN();
      if (m_weights[Ix(i)] > 0.0) bFinite = false;
    }
    m_simulated[Ix(i)] = s;
    ++m_nFunctionEvaluations;
    // An interrupted evaluation has no statistics and no say on the best point.
    if (Stopped(m_pProgress->Poll())) return false;
  }
  CScaledNorm norm(N);
  SearchStatistics st;
  int nAct = 0;
  double dSum = 0.0;
  st.dMin = std::numeric_limits<double>::max();
  st.dMax = -std::numeric_limits<double>::max();
  for (int i = 1; i <= N; ++i) {
    const double w = m_weights[Ix(i)];
    if (!(w > 0.0)) continue;
    const double r = (m_observed[Ix(i)] - m_simulated[Ix(i)]) * w;
    ++nAct;
    dSum += r;
    st.dMin = std::min(st.dMin, r);
    st.dMax = std::max(st.dMax, r);
    st.dMaxAbs = std::max(st.dMaxAbs, std::fabs(r));
    norm.Add(r);
  }
  const double dNorm = norm.Norm();
  dRss = bFinite && std::isfinite(dNorm * dNorm) ? dNorm * dNorm : kWorstRss;
  st.dRss = dRss;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (nAct == 0) st.dMin = st.dMax = nan;
  st.dMean = nAct > 0 ? dSum / nAct : nan;
  const int nFree = nAct - GetActiveCount();
  st.dVariance = nFree > 0 ? dRss / nFree : nan;
  if (dRss <= m_bestStats.dRss) m_bestStats = st;
  ++m_nRssEvaluations;
  m_pProgress->OnRssEvaluation();
  return true;
}

double CGlobalSearch::EvaluateRSS(std::span<const double> x) {
  StoreTrial(x);
  const double dBestBefore = m_bestStats.dRss;
  double dRss = kWorstRss;
  if (!EvaluateCurrent(dRss)) return kWorstRss;
  if (dRss <= dBestBefore && dRss < kWorstRss) m_best.assign(x.begin(), x.end());
  return dRss;
}

bool CGlobalSearch::LogParameters() {
  // In the user's units, as the parameter list shows them.
  for (int i = 1; i <= m_nParams; ++i)
    if (!Log(3, PrintfText("%s = %G", m_names[Ix(i - 1)].c_str(), m_factors[Ix(i)] * m_values[Ix(i)])))
      return false;
  return true;
}

// The best point may lie on the edge of the searched box (a grid's outer nodes are its
// bounds): a parameter there is where the search was stopped, not where the data put it.
void CGlobalSearch::LogBounds() {
  for (size_t k = 0; k < m_best.size(); ++k) {
    const bool bLower = m_best[k] == m_lb[k];
    if (!bLower && m_best[k] != m_ub[k]) continue;
    const size_t a = Ix(m_active[k]);
    m_pProgress->Log(3,
                     OnBoundLine(m_names[a - 1],
                                 bLower ? ParameterDetermination::AtLowerBound : ParameterDetermination::AtUpperBound,
                                 m_factors[a] * m_values[a]),
                     false);
  }
}

bool CGlobalSearch::ReportStep(int nStep) {
  const size_t n = Ix(m_nParams);
  std::vector<double> shown(n), changes(n);
  for (size_t i = 0; i < n; ++i) {
    const double v = m_values[i + 1], prev = m_previous[i + 1];
    shown[i] = m_factors[i + 1] * v;
    // No percent of a previous 0: the list shows a dash.
    changes[i] = prev != 0.0 ? (v - prev) / prev * 100.0 : std::numeric_limits<double>::quiet_NaN();
    m_previous[i + 1] = v;
  }
  IterationRecord it;
  it.nIteration = nStep;
  it.dRss = m_bestStats.dRss;
  it.names = m_names;
  it.values = shown;
  it.changes = changes;
  // A perfect fit (RSS 0) is the bottom of the chart.
  const double dChart = std::log(std::max(m_bestStats.dRss, kDblMin) / kSimplexFtol) /
                        std::log(std::max(m_dInitialRss, kDblMin) / kSimplexFtol);
  it.bChartPoint = std::isfinite(dChart);
  it.dChartPoint = dChart;
  if (Stopped(m_pProgress->OnIteration(it))) return false;
  const SearchStatistics& st = m_bestStats;
  const std::string strStats =
      m_pProgress->IsDetailed()
          ? PrintfText(
                "RSS = %g\r\n\tvariance = %s\r\n\tstd. error = %s\r\n\tmean = %s\r\n\tmin = %s\r\n\tmax = %s",
                st.dRss, StatText(st.dVariance).c_str(), StatText(std::sqrt(st.dVariance)).c_str(),
                StatText(st.dMean).c_str(), StatText(st.dMin).c_str(), StatText(st.dMax).c_str())
          : PrintfText("RSS = %g\r\n\tmean = %s\r\n\t|max| = %s", st.dRss, StatText(st.dMean).c_str(),
                       StatText(st.dMaxAbs).c_str());
  return Log(3, strStats);
}

void CGlobalSearch::SyncDisplay() {
  if (m_settings.bSyncDisplay) m_pProblem->ApplyParameterValues(m_values);
}

bool CGlobalSearch::BeginEstimation(IEstimationProblem& problem, IGlobalSearchProgress& progress) {
  m_pProblem = &problem;
  m_pProgress = &progress;
  m_strRefusal.clear();
  m_bStop = false;
  m_nStatus = 0;
  m_nFunctionEvaluations = m_nRssEvaluations = 0;
  m_bestStats = SearchStatistics{};
  if (m_active.empty()) {
    m_strRefusal = kMsgNoActiveParameters;
    return false;
  }
  m_nObservations = std::max(problem.GetObservationCount(), 0);
  const size_t sz = Ix(m_nObservations) + 1;
  m_observed.assign(sz, 0.0);
  m_weights.assign(sz, 0.0);
  m_simulated.assign(sz, 0.0);
  for (int i = 1; i <= m_nObservations; ++i) problem.GetObservation(i, m_observed[Ix(i)], m_weights[Ix(i)]);
  progress.OnBegin();
  m_dStartClock = static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
  Transform();
  m_best = m_x;

  double dRss = kWorstRss;
  if (!EvaluateCurrent(dRss)) return false;
  m_dInitialRss = dRss;
  const size_t m = m_active.size();
  m_simplex.assign((m + 1) * m, 0.0);
  m_y.assign(std::max<size_t>(m + 1, kAnnealingNEPS), 0.0);
  m_psum.assign(m, 0.0);
  std::copy(m_x.begin(), m_x.end(), m_simplex.begin());
  m_y[0] = dRss;
  return Log(1, "Initial Residual Statistics") && LogParameters() && ReportStep(0) &&
         Log(4, PrintfText("Elapsed CPU time = %G s", ElapsedSeconds()));
}

EstimationEnd CGlobalSearch::Estimate(IEstimationProblem& problem, IGlobalSearchProgress& progress) {
  m_pProblem = &problem;
  m_pProgress = &progress;
  if (m_settings.nMethod == kSearchGrid && GridNodeCount(m_settings.nMaxSteps, GetActiveCount()) < 0) {
    // Checked before anything is evaluated, so a refused grid changes nothing.
    m_strRefusal = PrintfText(
        "A grid of %d nodes for each of %d parameters is too large to search (more than %lld nodes). "
        "Reduce N.",
        m_settings.nMaxSteps, GetActiveCount(), static_cast<long long>(kMaxGridNodes));
    return EstimationEnd::Refused;
  }
  if (m_settings.nMethod == kSearchLevenbergMarquardt) {
    // The engine of Match > Automatic, started from the current values.
    RunLevenbergMarquardt();
  } else {
    if (!BeginEstimation(problem, progress) && !m_strRefusal.empty()) return EstimationEnd::Refused;
    if (!m_bStop) {
      switch (m_settings.nMethod) {
        case kSearchDownhillSimplex:
          RunDownhillSimplex();
          break;
        case kSearchAnnealingSimplex:
          RunAnnealingSimplex();
          break;
        case kSearchGrid:
          RunGridSearch();
          break;
        default:
          RunSimulatedAnnealing();
          break;
      }
    }
    // A method can end (or be stopped in the middle of an evaluation) right after
    // a trial was stored: what the user keeps is the best point found.
    StoreBest();
  }
  if (!m_strRefusal.empty()) return EstimationEnd::Refused;
  if (m_bStop) {
    m_pProgress->Log(2, kMsgSearchAborted, false);
    return EstimationEnd::Halted;
  }
  m_pProgress->Log(2, m_nStatus == 1 ? kMsgSearchComplete : kMsgSearchFailed, false);
  if (m_settings.nMethod != kSearchLevenbergMarquardt) LogBounds();  // the engine's outcome names them
  if (m_settings.nMethod == kSearchLevenbergMarquardt)
    m_pProgress->Log(3, PrintfText("Iterations = %ld", m_nRssEvaluations), false);
  else
    m_pProgress->Log(3, PrintfText("RSS evaluations = %ld", m_nRssEvaluations), false);
  m_pProgress->Log(3, PrintfText("Function evaluations = %ld", m_nFunctionEvaluations), false);
  m_pProgress->Log(4, PrintfText("Elapsed CPU time = %G s", ElapsedSeconds()), false);
  return m_nStatus == 1 ? EstimationEnd::Converged : EstimationEnd::IterationLimit;
}

void CGlobalSearch::RunLevenbergMarquardt() {
  m_strRefusal.clear();
  m_bStop = false;
  m_nStatus = 0;
  m_pProgress->OnBegin();
  m_dStartClock = static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
  m_lm.SetParameterArrays(m_values, m_factors, m_lower, m_upper, m_activeFlags, m_kinds, m_names, m_nParams);
  m_lm.SetObservationCount(m_pProblem->GetObservationCount());
  EstimationSettings s;
  s.m_nMaxIterations = m_settings.nMaxSteps;
  s.m_bUpdateDisplay = m_settings.bSyncDisplay;
  m_lm.SetEstimationSettings(s);
  if (!Log(2, "Starting Levenberg-Marquardt method")) return;
  const EstimationOutcome& out = m_lm.Estimate(*m_pProblem, *m_pProgress);
  m_nFunctionEvaluations = out.nEvaluations;
  m_nRssEvaluations = out.nIterations;  // the engine counts iterations, not RSS evaluations
  switch (out.nEnd) {
    case EstimationEnd::Refused:
      m_strRefusal = m_lm.GetRefusal();
      return;
    case EstimationEnd::Halted: {
      m_bStop = true;
      // The engine keeps its starting values; the dialog keeps what the run reached.
      const std::span<const double> reached = m_lm.GetHaltedValues();
      CopyInto(m_values, reached, m_nParams);
      if (m_settings.bSyncDisplay && reached.size() > Ix(m_nParams))
        m_pProblem->ApplyParameterValues(m_values);
      return;
    }
    default:
      m_lm.GetParameterValues(m_values);
      m_nStatus = m_lm.IsConverged() ? 1 : -1;
      if (out.bAllInsensitive) Log(2, kMsgAllInsensitive);
      Log(3, m_lm.GetOutcomeText());
      break;
  }
}

// ---- adaptive simulated annealing --------------------------------------------------

bool CGlobalSearch::OneTemperature(double T, std::vector<double>& x, std::vector<double>& vm,
                                   std::vector<double>& fstar) {
  const int m = GetActiveCount();
  const int mT = m_settings.nStepsPerTemperature;
  double f = m_bestStats.dRss;
  long nAccepted = 0, nUphill = 0, nOutOfBounds = 0;
  std::vector<int> nacp(Ix(m), 0);
  std::vector<double> xp(Ix(m));
  for (int r = 0; r < mT; ++r) {
    for (int c = 0; c < kAnnealingNS; ++c) {
      for (int h = 0; h < m; ++h) {
        xp = x;
        xp[Ix(h)] = x[Ix(h)] + (2.0 * RandomUniform() - 1.0) * vm[Ix(h)];
        for (int k = 0; k < m; ++k) {
          if (xp[Ix(k)] < m_lb[Ix(k)] || xp[Ix(k)] > m_ub[Ix(k)]) {
            xp[Ix(k)] = m_lb[Ix(k)] + (m_ub[Ix(k)] - m_lb[Ix(k)]) * RandomUniform();
            ++nOutOfBounds;
          }
        }
        const double fp = EvaluateRSS(xp);
        if (m_bStop) return false;
        bool bAccept = fp <= f;
        if (!bAccept) {
          // Metropolis: uphill with probability exp(-(fp - f) / T).
          const double p = std::exp((f - fp) / T);
          bAccept = RandomUniform() < p;
          if (bAccept) ++nUphill;
        }
        if (bAccept) {
          x = xp;
          f = fp;
          ++nAccepted;
          ++nacp[Ix(h)];
        }
      }
    }
    for (int i = 0; i < m; ++i) {
      const double dRatio = static_cast<double>(nacp[Ix(i)]) / kAnnealingNS;
      if (dRatio > 0.6)
        vm[Ix(i)] *= 1.0 + 5.0 * (dRatio - 0.6);
      else if (dRatio < 0.4)
        vm[Ix(i)] /= 1.0 + 5.0 * (0.4 - dRatio);
      vm[Ix(i)] = std::min(vm[Ix(i)], m_ub[Ix(i)] - m_lb[Ix(i)]);
      nacp[Ix(i)] = 0;
    }
  }
  m_nStatus = -1;
  fstar[0] = f;
  bool bConverged = std::fabs(f - m_bestStats.dRss) <= kAnnealingEps * f;
  for (int i = 0; i < kAnnealingNEPS; ++i)
    if (!(std::fabs(fstar[Ix(i)] - f) <= kAnnealingEps * f)) bConverged = false;
  if (bConverged) m_nStatus = 1;
  x = m_best;
  for (int i = kAnnealingNEPS - 1; i > 0; --i) fstar[Ix(i)] = fstar[Ix(i - 1)];
  const double dTrials = static_cast<double>(m) * kAnnealingNS * mT;
  return Log(3, PrintfText("Accepted trials = %.1f%%", nAccepted * 100.0 / dTrials), true) &&
         Log(3, PrintfText("Uphill moves = %.1f%%", nUphill * 100.0 / dTrials), true) &&
         Log(3, PrintfText("Constrained trials = %.1f%%", nOutOfBounds * 100.0 / dTrials), true);
}

void CGlobalSearch::RunSimulatedAnnealing() {
  if (!Log(2, "Starting simulated annealing")) return;
  const int m = GetActiveCount();
  std::vector<double> fstar(kAnnealingNEPS, kWorstRss);
  fstar[0] = m_dInitialRss;
  std::vector<double> vm(Ix(m));
  for (int i = 0; i < m; ++i) vm[Ix(i)] = (m_ub[Ix(i)] - m_lb[Ix(i)]) / 2.0;
  std::vector<double> x = m_best;
  // The best RSS at the end of each temperature, newest first.
  std::vector<double> bestAt(kAnnealingNEPS, kWorstRss);
  double T = m_settings.dTemperature;
  for (int s = 1; s <= m_settings.nMaxSteps; ++s) {
    if (!Log(1, PrintfText("Annealing Step: %d", s)) || !Log(3, PrintfText("T = %G", T)) ||
        !Status(PrintfText("Temperature: %G", T)))
      return;
    const bool bGoOn = OneTemperature(T, x, vm, fstar);
    StoreBest();
    if (!bGoOn || !ReportStep(s)) return;
    SyncDisplay();
    if (m_nStatus == 1) return;
    std::rotate(bestAt.rbegin(), bestAt.rbegin() + 1, bestAt.rend());
    bestAt[0] = m_bestStats.dRss;
    T *= m_settings.dDecay;
  }
  // The walk's own test asks its last values to agree, which a walk still warm
  // enough to climb never does, even when it keeps coming back to the minimum. After
  // the last temperature, a best point that none of the last NEPS temperatures could
  // improve on (within EPS) is where the search settled: that is a converged run.
  const double f = m_bestStats.dRss;
  if (std::all_of(bestAt.begin(), bestAt.end(), [f](double d) { return std::fabs(d - f) <= kAnnealingEps * f; })) {
    m_nStatus = 1;
    Log(3, PrintfText("Best RSS unchanged over the last %d temperatures", kAnnealingNEPS));
    return;
  }
  // A walk that cooled into the minimum's valley but still improved on its best at
  // every temperature ends close to the minimum, not on it.
  SettleOnBest();
}

// ---- grid search ---------------------------------------------------------------------

std::int64_t CGlobalSearch::GridNodeCount(int nPerAxis, int m) {
  if (nPerAxis < 1 || m < 0) return -1;
  std::int64_t nTotal = 1;
  for (int k = 0; k < m; ++k) {
    if (nTotal > kMaxGridNodes / nPerAxis) return -1;
    nTotal *= nPerAxis;
  }
  return nTotal;
}

void CGlobalSearch::RunGridSearch() {
  if (!Log(2, "Starting grid search")) return;
  const int m = GetActiveCount();
  const int N = m_settings.nMaxSteps;
  const std::int64_t nTotal = GridNodeCount(N, m);
  if (nTotal < 0) return;  // refused before the run began
  // A single node per axis is the first node, the minimum: there is no spacing.
  auto node = [&](int k, int q) {
    return N > 1 ? m_lb[Ix(k)] + (m_ub[Ix(k)] - m_lb[Ix(k)]) * q / (N - 1) : m_lb[Ix(k)];
  };
  m_nStatus = 0;
  std::vector<int> counters(Ix(m), 0);
  std::vector<double> x(Ix(m));
  const double dStart = static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
  // The node counter and the time left are shown a few times a second, not at every
  // node: reading the processor clock, formatting the line and redrawing it cost more
  // than a node of a quick model, and the run's time would follow the display instead
  // of the evaluations.
  using Steady = std::chrono::steady_clock;
  Steady::time_point shown{};
  for (std::int64_t q = 1; q <= nTotal; ++q) {
    const Steady::time_point now = Steady::now();
    if (q == 1 || now - shown >= kGridStatusInterval) {
      shown = now;
      const double dElapsedMs = static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC - dStart;
      const double dRemaining =
          dElapsedMs * static_cast<double>(nTotal - q + 1) / static_cast<double>(q) * 0.001;
      if (!Status(PrintfText("Grid Node: %d  Time Remaining; %G s", static_cast<int>(q), dRemaining))) return;
    }
    for (int k = 0; k < m; ++k) x[Ix(k)] = node(k, counters[Ix(k)]);
    const double dBestBefore = m_bestStats.dRss;
    const double dRss = EvaluateRSS(x);
    if (m_bStop) return;
    if (dRss < dBestBefore) {
      if (!Log(1, "New Minimum Located") || !LogParameters() || !ReportStep(static_cast<int>(q))) return;
      SyncDisplay();
    }
    // Odometer: the first active parameter turns fastest.
    for (int k = 0; k < m; ++k) {
      if (++counters[Ix(k)] < N) break;
      counters[Ix(k)] = 0;
    }
  }
  Status(PrintfText("Grid Node: %d", static_cast<int>(nTotal)));
  m_nStatus = 1;
  StoreBest();
}

}  // namespace veld

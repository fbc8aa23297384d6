// The global searches against certified minima: NIST Misra1a (tests/data/nist)
// and the Rosenbrock function written as two residuals, 10 (b2 - b1^2) and 1 - b1,
// whose minimum is RSS 0 at (1, 1); the grid search on a surface whose best node
// is known; the stop in the middle of an evaluation; the degenerate cases of the
// simplex (a start at 0, vertex values of 0) and of the grid (one node, too many).
//
// Every run is seeded, so it is repeatable.

#include "estimation/global_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "curve_problem.h"
#include "estimation/levenberg_marquardt.h"
#include "nist_problems.h"

namespace veld::test {
namespace {

// Records what a search shows and stops when told to.
class CSearchRecorder : public IGlobalSearchProgress {
public:
  bool Poll() override {
    ++m_nPolls;
    return !(m_nStopAtPoll > 0 && m_nPolls >= m_nStopAtPoll);
  }
  bool OnIteration(const IterationRecord& it) override {
    m_steps.push_back(it.nIteration);
    m_changes.push_back(std::vector<double>(it.changes.begin(), it.changes.end()));
    return Poll();
  }
  bool Log(int nLevel, const std::string& str, bool bDetail) override {
    if (!bDetail || m_bDetailed) m_log.push_back(std::to_string(nLevel).append(" ").append(str));
    return Poll();
  }
  bool SetStatusText(const std::string& str) override {
    m_strStatus = str;
    ++m_nStatusTexts;
    return Poll();
  }
  bool IsDetailed() const override { return m_bDetailed; }
  bool Logged(const std::string& str) const {
    return std::any_of(m_log.begin(), m_log.end(),
                       [&](const std::string& s) { return s.find(str) != s.npos; });
  }
  long m_nPolls = 0;
  long m_nStopAtPoll = 0;
  bool m_bDetailed = false;
  std::vector<int> m_steps;
  std::vector<std::vector<double>> m_changes;
  std::vector<std::string> m_log;
  std::string m_strStatus;
  int m_nStatusTexts = 0;
};

struct Parameters {
  std::vector<double> values, lower, upper;  // 1-based
  std::vector<int> active;
};

void Attach(CGlobalSearch& search, const Parameters& p) {
  const int n = static_cast<int>(p.values.size()) - 1;
  std::vector<double> factors(p.values.size(), 1.0);
  std::vector<int> kinds(p.values.size(), 0);
  std::vector<int> active = p.active.empty() ? std::vector<int>(p.values.size(), 1) : p.active;
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back(std::string(1, 'b').append(std::to_string(i)));
  search.SetParameterArrays(p.values, factors, p.lower, p.upper, active, kinds, names, n);
}

GlobalSearchSettings Settings(int nMethod, int N, double T = 100.0, int m = 100, double R = 0.85) {
  GlobalSearchSettings s;
  s.nMethod = nMethod;
  s.nMaxSteps = N;
  s.dTemperature = T;
  s.nStepsPerTemperature = m;
  s.dDecay = R;
  s.bSyncDisplay = 0;
  return s;
}

CCurveProblem Rosenbrock() {
  // Observation 1: 0 = 10 (b2 - b1^2); observation 2: 1 = b1.
  return CCurveProblem(
      [](std::span<const double> b, std::span<const double> x) {
        return x[0] == 1.0 ? 10.0 * (b[2] - b[1] * b[1]) : b[1];
      },
      {{1.0}, {2.0}}, {0.0, 1.0});
}

double Rss(const CCurveProblem& problem, std::span<const double> b) {
  double dSum = 0.0;
  for (int i = 1; i <= problem.GetObservationCount(); ++i) {
    double o = 0.0, w = 0.0, s = 0.0;
    problem.GetObservation(i, o, w);
    problem.Simulate(i, b, s);
    dSum += (o - s) * w * (o - s) * w;
  }
  return dSum;
}

struct CertifiedCase {
  const char* pWhat;
  int nMethod;
  bool bLog;  // search in logarithms
  int N;
  double T;
  int m;
  double dParamDigits, dRssDigits;
};

// Misra1a from start 1 (500, 1e-4), within 100..1000 and 1e-5..1e-2.
TEST(GlobalSearch, SeededSearchesReachTheCertifiedMinimumOfMisra1a) {
  const NistProblem nist = LoadNistProblem("Misra1a");
  ASSERT_FALSE(nist.strName.empty());
  const CertifiedCase cases[] = {
      {"downhill simplex", kSearchDownhillSimplex, false, 2000, 0.0, 1, 4.0, 6.0},
      {"downhill simplex in logarithms", kSearchDownhillSimplex, true, 2000, 0.0, 1, 4.0, 6.0},
      {"simplex annealing", kSearchAnnealingSimplex, true, 200, 1.0, 100, 4.0, 6.0},
      {"adaptive annealing", kSearchSimulatedAnnealing, true, 300, 100.0, 50, 4.0, 6.0},
  };
  for (const CertifiedCase& c : cases) {
    CCurveProblem problem(nist.model, nist.x, nist.y);
    CGlobalSearch search;
    search.Random().InitGenrand(20261212u);
    GlobalSearchSettings s = Settings(c.nMethod, c.N, c.T, c.m);
    s.bLogScaling = c.bLog ? 1 : 0;
    search.SetSettings(s);
    Attach(search, {nist.start1, {0.0, 100.0, 1e-5}, {0.0, 1000.0, 1e-2}, {}});
    CSilentSearchProgress progress;
    const EstimationEnd end = search.Estimate(problem, progress);
    EXPECT_NE(end, EstimationEnd::Halted) << c.pWhat;
    const std::span<const double> b = search.GetValues();
    for (int k = 1; k <= 2; ++k)
      EXPECT_GE(AgreeingDigits(b[static_cast<size_t>(k)], nist.certified[static_cast<size_t>(k)]),
                c.dParamDigits)
          << c.pWhat << ": b" << k << " = " << b[static_cast<size_t>(k)];
    EXPECT_GE(AgreeingDigits(Rss(problem, b), nist.dCertifiedRss), c.dRssDigits) << c.pWhat;
    // The statistics belong to the values the search ends on.
    EXPECT_DOUBLE_EQ(search.GetBestStatistics().dRss, Rss(problem, b)) << c.pWhat;
  }
}

// Rosenbrock from the classical start (-1.2, 1) within [-2, 2]^2.
TEST(GlobalSearch, SeededSearchesReachTheMinimumOfRosenbrock) {
  const CertifiedCase cases[] = {
      {"downhill simplex", kSearchDownhillSimplex, false, 3000, 0.0, 1, 0, 0},
      {"simplex annealing", kSearchAnnealingSimplex, false, 300, 1.0, 200, 0, 0},
      {"adaptive annealing", kSearchSimulatedAnnealing, false, 300, 1.0, 10, 0, 0},
  };
  for (const CertifiedCase& c : cases) {
    CCurveProblem problem = Rosenbrock();
    CGlobalSearch search;
    search.Random().InitGenrand(5489u);
    search.SetSettings(Settings(c.nMethod, c.N, c.T, c.m));
    Attach(search, {{0.0, -1.2, 1.0}, {0.0, -2.0, -2.0}, {0.0, 2.0, 2.0}, {}});
    CSilentSearchProgress progress;
    search.Estimate(problem, progress);
    const std::span<const double> b = search.GetValues();
    EXPECT_NEAR(b[1], 1.0, 1e-3) << c.pWhat;
    EXPECT_NEAR(b[2], 1.0, 2e-3) << c.pWhat;
    EXPECT_LT(Rss(problem, b), 1e-6) << c.pWhat;
  }
}

// Started at Misra1a's certified minimum with the dialog's temperature of 100, far
// above the RSS of 0.12: the walk climbs at every temperature and its own test never
// agrees, but no temperature finds anything better than where it started. The run
// has reached the minimum and says so.
TEST(GlobalSearch, AnnealingThatSettlesOnTheMinimumIsComplete) {
  const NistProblem nist = LoadNistProblem("Misra1a");
  ASSERT_FALSE(nist.strName.empty());
  CCurveProblem problem(nist.model, nist.x, nist.y);
  CGlobalSearch search;
  search.Random().InitGenrand(20261213u);
  GlobalSearchSettings s = Settings(kSearchSimulatedAnnealing, 12, 100.0, 10);
  s.bLogScaling = 1;
  search.SetSettings(s);
  Attach(search, {nist.certified, {0.0, 100.0, 1e-5}, {0.0, 1000.0, 1e-2}, {}});
  CSearchRecorder progress;
  EXPECT_EQ(search.Estimate(problem, progress), EstimationEnd::Converged);
  EXPECT_TRUE(progress.Logged("2 Estimation complete!"));
  EXPECT_FALSE(progress.Logged("Failed to converge!"));
  const std::span<const double> b = search.GetValues();
  for (int k = 1; k <= 2; ++k)
    EXPECT_GE(AgreeingDigits(b[static_cast<size_t>(k)], nist.certified[static_cast<size_t>(k)]), 6.0);
}

// Runs that reach Misra1a's minimum are complete, whatever their own tests make of
// the temperature: the simplex annealing started on the minimum at the dialog's
// temperature of 100, whose thermal test compares values fluctuating by about T and
// so never agrees within its 100 steps; the adaptive annealing from the far start
// with too few temperatures to settle, whose best point still improves at each. A run
// cut off long before the minimum still fails.
TEST(GlobalSearch, RunsThatReachTheMinimumAreCompleteAndOnlyThose) {
  const NistProblem nist = LoadNistProblem("Misra1a");
  ASSERT_FALSE(nist.strName.empty());
  struct Case {
    const char* pWhat;
    int nMethod;
    bool bAtMinimum;  // start on the certified values, else at start 1
    int N, m;
    bool bComplete;
  };
  const Case cases[] = {
      {"simplex annealing from the minimum", kSearchAnnealingSimplex, true, 100, 100, true},
      {"adaptive annealing, too few temperatures to settle", kSearchSimulatedAnnealing, false, 40, 1, true},
      {"adaptive annealing, cut off far from the minimum", kSearchSimulatedAnnealing, false, 10, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    CCurveProblem problem(nist.model, nist.x, nist.y);
    CGlobalSearch search;
    search.Random().InitGenrand(20261214u);
    GlobalSearchSettings s = Settings(c.nMethod, c.N, 100.0, c.m);
    s.bLogScaling = 1;
    search.SetSettings(s);
    Attach(search, {c.bAtMinimum ? nist.certified : nist.start1, {0.0, 100.0, 1e-5}, {0.0, 1000.0, 1e-2}, {}});
    CSearchRecorder progress;
    const EstimationEnd end = search.Estimate(problem, progress);
    const std::span<const double> b = search.GetValues();
    if (!c.bComplete) {
      EXPECT_EQ(end, EstimationEnd::IterationLimit);
      EXPECT_TRUE(progress.Logged("2 Failed to converge!"));
      EXPECT_LT(AgreeingDigits(b[1], nist.certified[1]), 4.0) << b[1];
      continue;
    }
    EXPECT_EQ(end, EstimationEnd::Converged);
    EXPECT_TRUE(progress.Logged("2 Estimation complete!"));
    EXPECT_FALSE(progress.Logged("Failed to converge!"));
    for (int k = 1; k <= 2; ++k)
      EXPECT_GE(AgreeingDigits(b[static_cast<size_t>(k)], nist.certified[static_cast<size_t>(k)]), 4.0)
          << "b" << k << " = " << b[static_cast<size_t>(k)];
    EXPECT_NEAR(search.GetBestStatistics().dRss, Rss(problem, b), 1e-12 * Rss(problem, b));
  }
}

// The line y = b1 + b2 x through (0, 1) and (1, 3) searched in a box whose b2 stops at
// 1.5: the best node has b2 on that edge, and the log says so, for b2 only.
TEST(GlobalSearch, ABestPointOnTheEdgeOfTheBoxIsReportedThere) {
  CCurveProblem problem([](std::span<const double> b, std::span<const double> x) { return b[1] + b[2] * x[0]; },
                        {{0.0}, {1.0}}, {1.0, 3.0});
  CGlobalSearch search;
  search.SetSettings(Settings(kSearchGrid, 5));
  Attach(search, {{0.0, 0.5, 0.5}, {0.0, 0.0, 0.0}, {0.0, 2.0, 1.5}, {}});
  CSearchRecorder progress;
  EXPECT_EQ(search.Estimate(problem, progress), EstimationEnd::Converged);
  EXPECT_EQ(search.GetValues()[2], 1.5);
  EXPECT_TRUE(progress.Logged("3 b2 is on its upper bound (1.5)."));
  EXPECT_FALSE(progress.Logged("b1 is on its"));
}

TEST(GlobalSearch, TheFirstEntryRunsTheLevenbergMarquardtEngine) {
  const NistProblem nist = LoadNistProblem("Misra1a");
  ASSERT_FALSE(nist.strName.empty());
  CCurveProblem problem(nist.model, nist.x, nist.y);
  CGlobalSearch search;
  search.SetSettings(Settings(kSearchLevenbergMarquardt, 100));
  const Parameters p{nist.start1, {0.0, 0.0, 0.0}, {0.0, 1e4, 1.0}, {}};
  Attach(search, p);
  CSearchRecorder progress;
  EXPECT_EQ(search.Estimate(problem, progress), EstimationEnd::Converged);
  EXPECT_TRUE(progress.Logged("2 Starting Levenberg-Marquardt method"));
  EXPECT_TRUE(progress.Logged("2 Estimation complete!"));

  // The same run of the engine itself ends on the same vector.
  CLevenbergMarquardt lm;
  const std::vector<double> factors(3, 1.0);
  const std::vector<int> active(3, 1), kinds(3, 0);
  const std::vector<std::string> names{"b1", "b2"};
  lm.SetParameterArrays(p.values, factors, p.lower, p.upper, active, kinds, names, 2);
  lm.SetObservationCount(problem.GetObservationCount());
  EstimationSettings s;
  s.m_nMaxIterations = 100;
  s.m_bUpdateDisplay = 0;
  lm.SetEstimationSettings(s);
  CSilentProgress silent;
  lm.Estimate(problem, silent);
  std::vector<double> expected(3);
  lm.GetParameterValues(expected);
  EXPECT_EQ(search.GetValues()[1], expected[1]);
  EXPECT_EQ(search.GetValues()[2], expected[2]);
  EXPECT_GE(AgreeingDigits(expected[1], nist.certified[1]), 4.0);
}

// f(b1, b2) = (b1 - 0.33)^2 + 4 (b2 - 0.68)^2 sampled on 11 x 11 nodes of [0, 1]^2:
// the best node is (0.3, 0.7).
TEST(GlobalSearch, GridSearchFindsTheBestNodeOfAKnownSurface) {
  CCurveProblem problem(
      [](std::span<const double> b, std::span<const double> x) {
        return x[0] == 1.0 ? b[1] - 0.33 : 2.0 * (b[2] - 0.68);
      },
      {{1.0}, {2.0}}, {0.0, 0.0});
  CGlobalSearch search;
  search.SetSettings(Settings(kSearchGrid, 11));
  Attach(search, {{0.0, 0.9, 0.1}, {0.0, 0.0, 0.0}, {0.0, 1.0, 1.0}, {}});
  CSearchRecorder progress;
  EXPECT_EQ(search.Estimate(problem, progress), EstimationEnd::Converged);
  EXPECT_NEAR(search.GetValues()[1], 0.3, 1e-15);
  EXPECT_NEAR(search.GetValues()[2], 0.7, 1e-15);
  EXPECT_EQ(search.GetStatus(), 1);
  EXPECT_EQ(search.GetRssEvaluations(), 1 + 121);  // the start, then every node once
  EXPECT_EQ(progress.m_strStatus, "Grid Node: 121");
  // The node counter is shown a few times a second, not once for every node: this
  // grid takes well under a second.
  EXPECT_LT(progress.m_nStatusTexts, 13);
  EXPECT_TRUE(progress.Logged("1 New Minimum Located"));
  EXPECT_TRUE(progress.Logged("2 Estimation complete!"));
}

// The log lists the parameters as the parameter list shows them, in the user's units:
// a transmissivity held in m2/min and shown in m2/day is logged in m2/day.
TEST(GlobalSearch, TheLogShowsTheParametersInDisplayUnits) {
  CCurveProblem problem([](std::span<const double> b, std::span<const double>) { return b[1] + b[2]; },
                        {{0.0}, {1.0}}, {1.0, 2.0});
  CGlobalSearch search;
  search.SetSettings(Settings(kSearchGrid, 1));
  const std::vector<double> values{0.0, 0.321257, 2.0}, factors{1.0, 1440.0, 1.0}, lower{0.0, 0.1, 1.0},
      upper{0.0, 1.0, 3.0};
  const std::vector<int> active{0, 1, 1}, kinds{0, 2, 0};
  const std::vector<std::string> names{"T", "S"};
  search.SetParameterArrays(values, factors, lower, upper, active, kinds, names, 2);
  CSearchRecorder progress;
  search.Estimate(problem, progress);
  EXPECT_TRUE(progress.Logged("3 T = 462.61")) << progress.m_log.front();
  EXPECT_FALSE(progress.Logged("T = 0.321257"));
}

TEST(GlobalSearch, OneGridNodePerAxisIsTheMinimumAndTooLargeAGridIsRefused) {
  CCurveProblem problem([](std::span<const double> b, std::span<const double>) { return b[1] + b[2]; },
                        {{0.0}}, {10.0});
  CGlobalSearch search;
  search.SetSettings(Settings(kSearchGrid, 1));
  Attach(search, {{0.0, 0.5, 0.5}, {0.0, 2.0, 3.0}, {0.0, 4.0, 5.0}, {}});
  CSilentSearchProgress silent;
  EXPECT_EQ(search.Estimate(problem, silent), EstimationEnd::Converged);
  EXPECT_EQ(search.GetRssEvaluations(), 2);
  EXPECT_EQ(search.GetValues()[1], 2.0);  // 2 + 3 = 5 is nearer 10 than the start's 1
  EXPECT_EQ(search.GetValues()[2], 3.0);

  // 9999^3 nodes overflow 32 bits; the count is taken in 64 and the run refused.
  EXPECT_EQ(CGlobalSearch::GridNodeCount(9999, 2), 99980001);
  EXPECT_EQ(CGlobalSearch::GridNodeCount(9999, 3), -1);
  EXPECT_EQ(CGlobalSearch::GridNodeCount(2, 30), 1073741824);
  EXPECT_EQ(CGlobalSearch::GridNodeCount(2, 31), -1);
  Parameters three{{0.0, 0.5, 0.5, 0.5}, {0.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 1.0, 1.0}, {}};
  CGlobalSearch big;
  big.SetSettings(Settings(kSearchGrid, 9999));
  Attach(big, three);
  problem.m_nSimulations = 0;
  EXPECT_EQ(big.Estimate(problem, silent), EstimationEnd::Refused);
  EXPECT_NE(big.GetRefusal().find("too large"), std::string::npos);
  EXPECT_EQ(problem.m_nSimulations, 0);
  EXPECT_EQ(big.GetValues()[1], 0.5);
}

// A stop in the middle of an evaluation: the trial's partial RSS must not become
// the best point, and the values the user keeps are the best point's.
TEST(GlobalSearch, AStopInsideAnEvaluationKeepsTheBestPoint) {
  const NistProblem nist = LoadNistProblem("Misra1a");
  ASSERT_FALSE(nist.strName.empty());
  for (int nMethod :
       {kSearchDownhillSimplex, kSearchAnnealingSimplex, kSearchSimulatedAnnealing, kSearchGrid}) {
    CCurveProblem problem(nist.model, nist.x, nist.y);
    CGlobalSearch search;
    search.Random().InitGenrand(1u);
    search.SetSettings(Settings(nMethod, 50, 10.0, 5));
    Attach(search, {nist.start1, {0.0, 100.0, 1e-5}, {0.0, 1000.0, 1e-2}, {}});
    CSearchRecorder progress;
    progress.m_nStopAtPoll = 14 * 40 + 7;  // halfway through an evaluation of 14 observations
    EXPECT_EQ(search.Estimate(problem, progress), EstimationEnd::Halted) << nMethod;
    EXPECT_TRUE(progress.Logged("2 Estimation aborted!"));
    const std::span<const double> b = search.GetValues();
    // The best RSS is the RSS at the values kept, and it is a real one.
    EXPECT_DOUBLE_EQ(search.GetBestStatistics().dRss, Rss(problem, b)) << nMethod;
    EXPECT_LE(search.GetBestStatistics().dRss, search.GetInitialRss()) << nMethod;
    EXPECT_GT(search.GetBestStatistics().dRss, nist.dCertifiedRss) << nMethod;
  }
}

TEST(GlobalSearch, TheSimplexMovesAParameterStartingAtZero) {
  // y = b1 x with slope 2; b1 starts at 0, where a relative offset gives no vertex.
  CCurveProblem problem([](std::span<const double> b, std::span<const double> x) { return b[1] * x[0]; },
                        {{1.0}, {2.0}, {3.0}}, {2.0, 4.0, 6.0});
  CGlobalSearch search;
  search.SetSettings(Settings(kSearchDownhillSimplex, 500));
  Attach(search, {{0.0, 0.0}, {0.0, -5.0}, {0.0, 5.0}, {}});
  CSilentSearchProgress silent;
  search.Estimate(problem, silent);
  EXPECT_NEAR(search.GetValues()[1], 2.0, 1e-4);
}

TEST(GlobalSearch, VertexValuesOfZeroConvergeAtOnce) {
  // The model fits the data exactly whatever b: every vertex value is 0, and the
  // relative spread 0 / 0 counts as agreement.
  CCurveProblem problem([](std::span<const double>, std::span<const double>) { return 1.0; }, {{0.0}, {1.0}},
                        {1.0, 1.0});
  CGlobalSearch search;
  search.SetSettings(Settings(kSearchDownhillSimplex, 100));
  Attach(search, {{0.0, 1.0, 2.0}, {0.0, 0.0, 0.0}, {0.0, 10.0, 10.0}, {}});
  CSearchRecorder progress;
  EXPECT_EQ(search.Estimate(problem, progress), EstimationEnd::Converged);
  EXPECT_EQ(search.GetRssEvaluations(), 1 + 2);  // the start and the two other vertices
}

TEST(GlobalSearch, AdaptiveAnnealingCannotConvergeInItsFirstThreeTemperatures) {
  // A flat surface: every temperature ends on the same value, yet the three
  // remembered values start at the largest double.
  CCurveProblem problem([](std::span<const double>, std::span<const double>) { return 1.0; }, {{0.0}, {1.0}},
                        {2.0, 3.0});
  CGlobalSearch search;
  search.SetSettings(Settings(kSearchSimulatedAnnealing, 100, 1.0, 1));
  Attach(search, {{0.0, 1.0}, {0.0, 0.0}, {0.0, 2.0}, {}});
  CSearchRecorder progress;
  EXPECT_EQ(search.Estimate(problem, progress), EstimationEnd::Converged);
  EXPECT_EQ(progress.m_steps, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(search.GetRssEvaluations(), 1 + 4 * kAnnealingNS);
}

TEST(GlobalSearch, LogScalingOnlyForAPositiveMinimumAndTheChangeOfAZeroIsNotANumber) {
  CCurveProblem problem([](std::span<const double> b, std::span<const double>) { return b[1] + b[2]; },
                        {{0.0}}, {3.0});
  CGlobalSearch search;
  GlobalSearchSettings s = Settings(kSearchDownhillSimplex, 5);
  s.bLogScaling = 1;
  search.SetSettings(s);
  Attach(search, {{0.0, 1.0, 0.0}, {0.0, 0.1, -1.0}, {0.0, 10.0, 10.0}, {}});
  CSearchRecorder progress;
  search.Estimate(problem, progress);
  EXPECT_TRUE(search.IsLogScaled(0));
  EXPECT_FALSE(search.IsLogScaled(1));
  ASSERT_GE(progress.m_changes.size(), 2u);
  // Step 0 compares b2 = 0 with itself: no percentage exists.
  EXPECT_TRUE(std::isnan(progress.m_changes[0][1]));
  EXPECT_EQ(progress.m_changes[0][0], 0.0);
}

TEST(GlobalSearch, NoActiveParameterIsRefused) {
  CCurveProblem problem([](std::span<const double> b, std::span<const double>) { return b[1]; }, {{0.0}},
                        {3.0});
  CGlobalSearch search;
  search.SetSettings(Settings(kSearchDownhillSimplex, 5));
  Attach(search, {{0.0, 1.0}, {0.0, 0.0}, {0.0, 10.0}, {0, 0}});
  CSilentSearchProgress silent;
  EXPECT_EQ(search.Estimate(problem, silent), EstimationEnd::Refused);
  EXPECT_EQ(search.GetRefusal(), kMsgNoActiveParameters);
  EXPECT_EQ(problem.m_nSimulations, 0);
}

TEST(GlobalSearch, UniformNumbersForALogarithmAreNeverZero) {
  EXPECT_EQ(CGlobalSearch::UniformFromOutput(0u), 0.0);
  EXPECT_EQ(CGlobalSearch::UniformFromOutput(0xffffffffu), 1.0);
  EXPECT_GT(CGlobalSearch::PositiveFromOutput(0u), 0.0);
  EXPECT_TRUE(std::isfinite(std::log(CGlobalSearch::PositiveFromOutput(0u))));
  EXPECT_EQ(CGlobalSearch::PositiveFromOutput(0xffffffffu), 1.0);
}

TEST(GlobalSearch, SettingsOutsideTheirFieldsAreInvalid) {
  EXPECT_TRUE(GlobalSearchSettings{}.IsValid(nullptr));
  std::string strWhy;
  GlobalSearchSettings s;
  s.nMaxSteps = 0;
  EXPECT_FALSE(s.IsValid(&strWhy));
  EXPECT_EQ(strWhy, "N outside 1..9999");
  s = {};
  s.dDecay = 0.95;
  EXPECT_FALSE(s.IsValid(&strWhy));
  s = {};
  s.dTemperature = -1.0;
  EXPECT_FALSE(s.IsValid(nullptr));
}

}  // namespace
}  // namespace veld::test

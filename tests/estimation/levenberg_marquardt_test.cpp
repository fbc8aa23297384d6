// The Levenberg-Marquardt engine on small models whose answers are known in closed
// form: straight lines and constants (ordinary least squares), with the derivative
// steps, bounds, angle wrapping, stop tests, refusals and halts seen through the
// vectors the problem is asked to evaluate.

#include "estimation/levenberg_marquardt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>

#include "curve_problem.h"
#include "numerics/jacobi_eigen.h"
#include "nist_problems.h"

namespace veld::test {
namespace {

using B = std::span<const double>;
using X = std::span<const double>;

constexpr double kOpen = 1e300;  // bound that never binds

struct ParamSpec {
  double dValue;
  double dLower = -kOpen;
  double dUpper = kOpen;
  int bActive = 1;
  int nKind = 0;
  double dFactor = 1.0;  // display factor
};

using Params = std::vector<ParamSpec>;

// An engine loaded with the parameters, their bounds and the settings.
struct EngineFixture {
  explicit EngineFixture(const std::vector<ParamSpec>& params, EstimationSettings s = Quiet()) {
    const int n = static_cast<int>(params.size());
    std::vector<double> v{0.0}, lo{0.0}, hi{0.0}, f{1.0};
    std::vector<int> act{0}, kind{0};
    std::vector<std::string> names;
    for (const ParamSpec& p : params) {
      v.push_back(p.dValue);
      lo.push_back(p.dLower);
      hi.push_back(p.dUpper);
      act.push_back(p.bActive);
      kind.push_back(p.nKind);
      f.push_back(p.dFactor);
      std::string strName = "b";
      strName += std::to_string(names.size() + 1);
      names.push_back(strName);
    }
    engine.SetParameterArrays(v, f, lo, hi, act, kind, names, n);
    engine.SetEstimationSettings(s);
  }
  static EstimationSettings Quiet() {
    EstimationSettings s;
    s.m_bUpdateDisplay = 0;
    return s;
  }
  std::vector<double> Values() const {
    std::vector<double> b(static_cast<size_t>(engine.GetParameterCount()) + 1, 0.0);
    engine.GetParameterValues(b);
    return b;
  }
  CLevenbergMarquardt engine;
};

// y = b1 + b2 x on ten points with scatter: the least-squares line and its
// statistics in closed form.
struct LineData {
  std::vector<std::vector<double>> x;
  std::vector<double> y;
  LineData() {
    const double noise[] = {0.3, -0.2, 0.1, -0.4, 0.25, 0.05, -0.15, 0.2, -0.1, 0.35};
    for (int i = 0; i < 10; ++i) {
      x.push_back({1.0 + i});
      y.push_back(2.0 + 0.5 * (1.0 + i) + noise[i]);
    }
  }
  CCurveProblem Problem() const {
    return CCurveProblem([](B b, X xx) { return b[1] + b[2] * xx[0]; }, x, y);
  }
};

TEST(LevenbergMarquardt, StraightLineGivesOrdinaryLeastSquaresWithItsStatistics) {
  const LineData data;
  CCurveProblem problem = data.Problem();
  EngineFixture f(Params{{1.0}, {1.0}});
  CSilentProgress progress;
  const EstimationOutcome& out = f.engine.Estimate(problem, progress);
  ASSERT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage;

  // Closed form: slope = Sxy / Sxx, intercept = ybar - slope xbar.
  const double n = 10.0;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < data.y.size(); ++i) {
    sx += data.x[i][0];
    sy += data.y[i];
    sxx += data.x[i][0] * data.x[i][0];
    sxy += data.x[i][0] * data.y[i];
  }
  const double Sxx = sxx - sx * sx / n, Sxy = sxy - sx * sy / n;
  const double slope = Sxy / Sxx, intercept = (sy - slope * sx) / n;
  double rss = 0, rsum = 0;
  for (size_t i = 0; i < data.y.size(); ++i) {
    const double r = data.y[i] - intercept - slope * data.x[i][0];
    rss += r * r;
    rsum += r;
  }
  const double s2 = rss / (n - 2);
  const std::vector<double> b = f.Values();
  EXPECT_NEAR(b[1], intercept, 1e-9);
  EXPECT_NEAR(b[2], slope, 1e-9);

  const ResidualStatistics& st = f.engine.GetResidualStatistics();
  EXPECT_EQ(st.nActiveObservations, 10);
  EXPECT_EQ(st.nActiveParameters, 2);
  EXPECT_NEAR(st.dSumSquares, rss, 1e-12);
  EXPECT_NEAR(st.dVariance, s2, 1e-12);
  EXPECT_NEAR(st.dStdError, std::sqrt(s2), 1e-12);
  EXPECT_NEAR(st.dMean, rsum / n, 1e-9);

  // Var(slope) = s2 / Sxx, Var(intercept) = s2 sxx / (n Sxx), Cov = -s2 xbar / Sxx.
  std::vector<double> var(3, -1.0);
  f.engine.GetParameterVariances(var, std::vector<int>{0, 1, 1}, 2);
  EXPECT_NEAR(var[1], s2 * sxx / (n * Sxx), 1e-6 * var[1]);
  EXPECT_NEAR(var[2], s2 / Sxx, 1e-6 * var[2]);
  std::vector<double> corr(5, 0.0);
  f.engine.GetCorrelations(corr);
  const double rho = -(sx / n) / std::sqrt(sxx / n);
  EXPECT_NEAR(corr[1], 1.0, 1e-12);
  EXPECT_NEAR(corr[2], rho, 1e-6);
  EXPECT_NEAR(corr[3], rho, 1e-6);
  EXPECT_NEAR(corr[4], 1.0, 1e-12);

  EXPECT_TRUE(f.engine.IsConverged());
  EXPECT_TRUE(f.engine.IsCompleted());
  EXPECT_NEAR(f.engine.GetSimulatedValue(3), intercept + slope * 3.0, 1e-9);
  EXPECT_NEAR(f.engine.GetWeightedResidual(problem, 3), data.y[2] - intercept - slope * 3.0, 1e-9);
  EXPECT_EQ(f.engine.GetOutcomeText().find('\n'), std::string::npos);
  // The accepted vector is handed over once, at the end.
  ASSERT_EQ(problem.m_applied.size(), 1u);
  EXPECT_EQ(problem.m_applied.back(), b);
}

TEST(LevenbergMarquardt, ProgressShowsEveryIterationInDisplayUnitsAndTheReportItsCounts) {
  const LineData data;
  CCurveProblem problem = data.Problem();
  EstimationSettings s;  // intermediate updates on
  EngineFixture f(Params{{1.0, -kOpen, kOpen, 1, 0, 10.0}, {1.0, -kOpen, kOpen, 1, 0, 0.5}}, s);
  CRecordingProgress progress;
  const EstimationOutcome& out = f.engine.Estimate(problem, progress);
  const std::vector<double> b = f.Values();
  ASSERT_EQ(progress.m_iterations.size(), static_cast<size_t>(out.nIterations) + 1);
  for (size_t i = 0; i < progress.m_iterations.size(); ++i)
    EXPECT_EQ(progress.m_iterations[i], static_cast<int>(i));
  EXPECT_EQ(progress.m_values.front(), (std::vector<double>{10.0, 0.5}));
  EXPECT_EQ(progress.m_values.back(), (std::vector<double>{10.0 * b[1], 0.5 * b[2]}));
  // One hand-over per iteration, and the final vector once more at the end.
  EXPECT_EQ(problem.m_applied.size(), static_cast<size_t>(out.nIterations) + 1);
  EXPECT_EQ(problem.m_applied.back(), b);

  const ResidualStatistics& st = f.engine.GetResidualStatistics();
  const std::string report = out.FullReport(st.dMean, st.dVariance, st.dStdError);
  EXPECT_EQ(report.rfind(out.strMessage + "\n\nIterations = " + std::to_string(out.nIterations) +
                             "\nFunction evaluations = " + std::to_string(out.nEvaluations) + "\n",
                         0),
            0u)
      << report;
  char stats[128];
  std::snprintf(stats, sizeof stats,
                "\n\nResidual Statistics:\n   Mean\t= %.4G\n   Var.\t= %.4G\n   S.E.\t= %.4G", st.dMean,
                st.dVariance, st.dStdError);
  EXPECT_NE(report.find(stats), std::string::npos) << report;
}

TEST(LevenbergMarquardt, VariancesFollowTheParametersTheRunEstimated) {
  // The run estimated b1 and b3; a caller whose flags say all three (or a longer
  // list than the covariance) still gets 0 for b2 and never an element past the matrix.
  const LineData data;
  CCurveProblem problem([](B b, X x) { return b[1] + b[2] * 0.0 + b[3] * x[0]; }, data.x, data.y);
  EngineFixture f(Params{{1.0}, {7.0, -kOpen, kOpen, 0}, {1.0}});
  CSilentProgress progress;
  f.engine.Estimate(problem, progress);
  std::vector<double> reference(4, -1.0), var(4, -1.0);
  f.engine.GetParameterVariances(reference, {}, 3);
  f.engine.GetParameterVariances(var, std::vector<int>{0, 1, 1, 1}, 3);
  EXPECT_GT(var[1], 0.0);
  EXPECT_EQ(var[2], 0.0);
  EXPECT_GT(var[3], 0.0);
  EXPECT_EQ(var, reference);
  const std::vector<double> cov(f.engine.GetCovariance().begin(), f.engine.GetCovariance().end());
  ASSERT_EQ(cov.size(), 5u);
  EXPECT_EQ(var[1], cov[1]);
  EXPECT_EQ(var[3], cov[4]);
  EXPECT_EQ(f.Values()[2], 7.0);  // an inactive parameter is never moved
}

TEST(LevenbergMarquardt, TooFewActiveObservationsAreRefusedBeforeAnyWork) {
  struct Case {
    int nWeighted;  // observations with positive weight
    int nActive;    // active parameters
    const char* pMessage;
  };
  const Case cases[] = {
      {2, 2, kMsgTooFewObservations},
      {1, 2, kMsgTooFewObservations},
      {0, 1, kMsgTooFewObservations},
      {10, 0, kMsgNoActiveParameters},
  };
  const LineData data;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWeighted) + " observations, " + std::to_string(c.nActive) + " parameters");
    CCurveProblem problem = data.Problem();
    for (size_t i = 0; i < problem.m_w.size(); ++i)
      problem.m_w[i] = static_cast<int>(i) < c.nWeighted ? 1.0 : 0.0;
    EngineFixture f(Params{{1.0, -kOpen, kOpen, c.nActive >= 1}, {1.0, -kOpen, kOpen, c.nActive >= 2}});
    CRecordingProgress progress;
    const EstimationOutcome& out = f.engine.Estimate(problem, progress);
    EXPECT_EQ(out.nEnd, EstimationEnd::Refused);
    EXPECT_EQ(f.engine.GetRefusal(), c.pMessage);
    EXPECT_EQ(problem.m_nSimulations, 0);
    EXPECT_EQ(progress.m_nPolls, 0);
    EXPECT_TRUE(problem.m_applied.empty());
    EXPECT_EQ(f.Values(), (std::vector<double>{0.0, 1.0, 1.0}));
  }
}

TEST(LevenbergMarquardt, ZeroMaximumBuildsTheEquationsOnceAndFailsToConverge) {
  const LineData data;
  CCurveProblem problem = data.Problem();
  EstimationSettings s = EngineFixture::Quiet();
  s.m_nMaxIterations = 0;
  EngineFixture f(Params{{1.0}, {1.0}}, s);
  CSilentProgress progress;
  const EstimationOutcome& out = f.engine.Estimate(problem, progress);
  EXPECT_EQ(out.nIterations, 1);
  EXPECT_EQ(out.strMessage, "Estimation failed to converge!");
  EXPECT_EQ(out.nEnd, EstimationEnd::Failed);
  EXPECT_FALSE(f.engine.IsConverged());
  EXPECT_TRUE(f.engine.IsCompleted());
  // One model evaluation (N) and one forward difference per observation and parameter.
  EXPECT_EQ(out.nEvaluations, 10 + 10 * 2);
  EXPECT_EQ(f.Values(), (std::vector<double>{0.0, 1.0, 1.0}));
  // Statistics of the starting values.
  double rss = 0.0;
  for (size_t i = 0; i < data.y.size(); ++i)
    rss += (data.y[i] - 1.0 - data.x[i][0]) * (data.y[i] - 1.0 - data.x[i][0]);
  EXPECT_NEAR(f.engine.GetResidualStatistics().dSumSquares, rss, 1e-12);
  EXPECT_NEAR(f.engine.GetResidualStatistics().dVariance, rss / 8.0, 1e-12);
}

TEST(LevenbergMarquardt, IterationLimitAndACriterionInTheLastIteration) {
  const LineData data;
  // How many iterations the line needs from (1, 1).
  int nNeeded = 0;
  {
    CCurveProblem problem = data.Problem();
    EngineFixture f(Params{{1.0}, {1.0}});
    CSilentProgress progress;
    nNeeded = f.engine.Estimate(problem, progress).nIterations;
    ASSERT_GE(nNeeded, 2);
  }
  for (int nMax : {nNeeded - 1, nNeeded}) {
    CCurveProblem problem = data.Problem();
    EstimationSettings s = EngineFixture::Quiet();
    s.m_nMaxIterations = nMax;
    EngineFixture f(Params{{1.0}, {1.0}}, s);
    CSilentProgress progress;
    const EstimationOutcome& out = f.engine.Estimate(problem, progress);
    EXPECT_EQ(out.nIterations, nMax);
    if (nMax < nNeeded) {
      EXPECT_EQ(out.nCode, -6);
      EXPECT_EQ(out.strMessage, "Estimation failed to converge!\nMaximum iterations reached.");
      EXPECT_FALSE(f.engine.IsConverged());
    } else {
      EXPECT_LE(out.nCode, 0);
      EXPECT_NE(out.nCode, -6);
      EXPECT_EQ(out.strMessage.rfind("Estimation complete!", 0), 0u) << out.strMessage;
    }
  }
}

// Vectors the problem was asked to evaluate, parameter a of each.
std::vector<double> Seen(const CCurveProblem& p, int a) {
  std::vector<double> v;
  for (const auto& b : p.m_seen) v.push_back(b[static_cast<size_t>(a)]);
  return v;
}
bool SawNear(const std::vector<double>& v, double x, double tol) {
  return std::any_of(v.begin(), v.end(), [&](double y) { return std::fabs(y - x) <= tol; });
}

// Model s = b on five data equal to dTarget, one iteration with lambda 1e-6 (its step
// lands almost on dTarget unless the parameter's limits cut it): the values of b the
// problem was asked to evaluate.
std::vector<double> TrialsOfOneUndampedStep(double dTarget, const ParamSpec& param) {
  CCurveProblem problem([](B b, X) { return b[1]; }, std::vector<std::vector<double>>(5, {0.0}),
                        std::vector<double>(5, dTarget));
  problem.m_bRecord = true;
  EstimationSettings s = EngineFixture::Quiet();
  s.m_nInitialLambdaMode = 1;
  s.m_dInitialLambda = 1e-6;
  s.m_nMaxIterations = 1;
  EngineFixture f(Params{param}, s);
  CSilentProgress progress;
  f.engine.Estimate(problem, progress);
  return Seen(problem, 1);
}

TEST(LevenbergMarquardt, AngleParametersWrapIntoZeroTo180) {
  // One undamped step from 10 towards the target.
  struct Case {
    double dTarget;
    int nKind;
    double dExpectedTrial;
  };
  const Case cases[] = {
      {-30.0, 10, 150.0},  // an angle continues on the other side
      {200.0, 10, 20.0},
      {-30.0, 0, 0.0},  // any other kind stops at its bound
      {200.0, 0, 180.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dTarget) + " kind " + std::to_string(c.nKind));
    const std::vector<double> seen = TrialsOfOneUndampedStep(c.dTarget, {10.0, 0.0, 180.0, 1, c.nKind});
    EXPECT_TRUE(SawNear(seen, c.dExpectedTrial, 1e-3));
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), 0.0);
    EXPECT_LE(*std::max_element(seen.begin(), seen.end()),
              180.0 * 1.01);  // the derivative step may pass the bound
  }
}

TEST(LevenbergMarquardt, AStepBelowAPositiveGuardFallsByAFactorOfTenAtMost) {
  // One undamped step from 10 towards -30 passes every lower limit below.
  struct Case {
    double dLower;
    double dExpectedTrial;
  };
  const Case cases[] = {
      {1e-20, 1.0},  // a guard far below: a tenth of the value, not sixteen decades down
      {5.0, 5.0},    // a limit within the factor: onto it
      {0.0, 0.0},    // a limit at 0 (or below) is a value the parameter may take
      {-kOpen, -30.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dLower);
    const std::vector<double> seen = TrialsOfOneUndampedStep(-30.0, {10.0, c.dLower});
    EXPECT_TRUE(SawNear(seen, c.dExpectedTrial, 1e-3));
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), c.dExpectedTrial - 1e-3);
  }
}

TEST(LevenbergMarquardt, DerivativeStepsAndTheirBounds) {
  struct Case {
    const char* pWhat;
    int nMethod;
    ParamSpec param;
    std::vector<double> expected;  // the perturbed values of the first derivative row
  };
  const Case cases[] = {
      {"forward, relative", 0, {2.0}, {2.02}},
      {"central, relative", 1, {2.0}, {2.01, 1.99}},
      {"forward at zero: absolute step", 0, {0.0}, {0.01}},
      {"central at zero: absolute steps", 1, {0.0}, {0.005, -0.005}},
      {"central clipped at the lower bound", 1, {2.0, 1.995}, {2.01, 1.995}},
      {"central not clipped at the upper bound", 1, {2.0, -kOpen, 2.001}, {2.01, 1.99}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    const LineData data;
    CCurveProblem problem([](B b, X x) { return 3.0 + b[1] * x[0]; }, data.x, data.y);
    problem.m_bRecord = true;
    EstimationSettings s = EngineFixture::Quiet();
    s.m_nSensitivityMethod = c.nMethod;
    s.m_nMaxIterations = 0;
    EngineFixture f(Params{c.param}, s);
    CSilentProgress progress;
    f.engine.Estimate(problem, progress);
    // The first N calls evaluate the start; then the derivative row of observation 1.
    const std::vector<double> seen = Seen(problem, 1);
    ASSERT_GE(seen.size(), 10 + c.expected.size());
    for (size_t j = 0; j < c.expected.size(); ++j) EXPECT_DOUBLE_EQ(seen[10 + j], c.expected[j]);
  }
}

TEST(LevenbergMarquardt, LambdaIsResetAtMostTenTimesAndTheDerivativeMethodIsRestored) {
  // Eckerle4 from its first start with forward differences, the conservative update
  // and ETOL 1e-3: tiny successful steps under a large lambda keep resetting it.
  const NistProblem p = LoadNistProblem("Eckerle4");
  ASSERT_FALSE(p.strName.empty());
  CCurveProblem problem(p.model, p.x, p.y);
  EstimationSettings s = EngineFixture::Quiet();
  s.m_nMaxIterations = 1000;
  s.m_dETOL = 1e-3;
  s.m_nLambdaMethod = 0;
  EngineFixture f(Params{{p.start1[1]}, {p.start1[2]}, {p.start1[3]}}, s);
  CSilentProgress progress;
  const EstimationOutcome& out = f.engine.Estimate(problem, progress);
  EXPECT_EQ(out.nLambdaResets, 10);
  EXPECT_EQ(out.nCode, -4);
  EXPECT_EQ(out.strMessage,
            "Estimation complete!\nCorrections satisfy convergence requirements, but lambda is still large.\n"
            "Check parameter correlations and try more iterations as required.");
  EXPECT_EQ(f.engine.GetEstimationSettings().m_nSensitivityMethod, 0);
}

TEST(LevenbergMarquardt, EveryLambdaMethodFitsMisra1a) {
  const NistProblem p = LoadNistProblem("Misra1a");
  ASSERT_FALSE(p.strName.empty());
  for (int nMethod = 0; nMethod <= 3; ++nMethod) {
    for (int nMode = 0; nMode <= 1; ++nMode) {
      SCOPED_TRACE("method " + std::to_string(nMethod) + " lambda mode " + std::to_string(nMode));
      CCurveProblem problem(p.model, p.x, p.y);
      EstimationSettings s = EngineFixture::Quiet();
      s.m_nMaxIterations = 200;
      s.m_nLambdaMethod = nMethod;
      s.m_nInitialLambdaMode = nMode;
      s.m_nSensitivityMethod = 1;
      EngineFixture f(Params{{p.start1[1]}, {p.start1[2]}}, s);
      CSilentProgress progress;
      const EstimationOutcome& out = f.engine.Estimate(problem, progress);
      EXPECT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage;
      EXPECT_GE(AgreeingDigits(f.Values()[1], p.certified[1]), 4.0);
      EXPECT_GE(AgreeingDigits(f.Values()[2], p.certified[2]), 4.0);
      EXPECT_GE(AgreeingDigits(out.dRss, p.dCertifiedRss), 6.0);
    }
  }
}

TEST(LevenbergMarquardt, HaltedRunLeavesParametersUntouched) {
  const NistProblem p = LoadNistProblem("Misra1a");
  for (bool bIntermediate : {false, true}) {
    for (int nHaltPoll : {1, 40, 200}) {
      SCOPED_TRACE(std::string(bIntermediate ? "intermediate updates, " : "") + "halt at poll " +
                   std::to_string(nHaltPoll));
      CCurveProblem problem(p.model, p.x, p.y);
      EstimationSettings s = EngineFixture::Quiet();
      s.m_bUpdateDisplay = bIntermediate;
      EngineFixture f(Params{{p.start1[1]}, {p.start1[2]}}, s);
      CRecordingProgress progress;
      progress.m_nHaltAtPoll = nHaltPoll;
      const EstimationOutcome& out = f.engine.Estimate(problem, progress);
      EXPECT_EQ(out.nEnd, EstimationEnd::Halted);
      EXPECT_EQ(out.strMessage, kMsgHalted);
      EXPECT_FALSE(f.engine.IsCompleted());
      EXPECT_FALSE(f.engine.IsConverged());
      EXPECT_EQ(f.Values(), (std::vector<double>{0.0, p.start1[1], p.start1[2]}));
      // The problem holds the starting vector again, or never saw another.
      if (bIntermediate && !problem.m_applied.empty()) {
        EXPECT_EQ(problem.m_applied.back(), f.Values());
      } else {
        EXPECT_TRUE(problem.m_applied.empty());
      }
    }
  }
  // Halting from the iteration report (the progress window's Cancel between iterations).
  CCurveProblem problem(p.model, p.x, p.y);
  EngineFixture f(Params{{p.start1[1]}, {p.start1[2]}});
  CRecordingProgress progress;
  progress.m_nHaltAtIteration = 3;
  EXPECT_EQ(f.engine.Estimate(problem, progress).nEnd, EstimationEnd::Halted);
  EXPECT_EQ(progress.m_iterations.back(), 3);
  EXPECT_EQ(f.Values(), (std::vector<double>{0.0, p.start1[1], p.start1[2]}));
}

// A halted run still tells where it had come to: the best vector it accepted,
// which the matching sheet keeps; a completed or refused run offers none.
TEST(LevenbergMarquardt, HaltedRunOffersTheBestVectorReached) {
  const NistProblem p = LoadNistProblem("Misra1a");
  CCurveProblem problem(p.model, p.x, p.y);
  auto rss = [&](std::span<const double> b) {
    double r = 0.0;
    for (int i = 1; i <= problem.GetObservationCount(); ++i) {
      double o = 0.0, w = 0.0, sim = 0.0;
      problem.GetObservation(i, o, w);
      EXPECT_TRUE(problem.Simulate(i, b, sim));
      r += w * w * (o - sim) * (o - sim);
    }
    return r;
  };
  EngineFixture f(Params{{p.start1[1]}, {p.start1[2]}});
  CRecordingProgress progress;
  progress.m_nHaltAtIteration = 3;
  ASSERT_EQ(f.engine.Estimate(problem, progress).nEnd, EstimationEnd::Halted);
  const std::vector<double> start = f.Values();
  const std::span<const double> reached = f.engine.GetHaltedValues();
  ASSERT_EQ(reached.size(), start.size());
  EXPECT_LT(rss(reached), 0.5 * rss(start));

  CSilentProgress silent;
  EXPECT_NE(f.engine.Estimate(problem, silent).nEnd, EstimationEnd::Halted);
  EXPECT_TRUE(f.engine.GetHaltedValues().empty());
}

TEST(LevenbergMarquardt, RunEndsOnTheBestVectorItEvaluated) {
  // A model with a ripple far below the data's scatter: near the minimum most small
  // steps raise the RSS. The run may stop on such a step but never takes it, so the
  // RSS it reports never rises and belongs to the vector it returns.
  const LineData data;
  auto ripple = [](B b, X x) { return b[1] + b[2] * x[0] + 1e-7 * std::sin(1e7 * (b[1] + b[2])); };
  for (int nMethod = 0; nMethod <= 3; ++nMethod) {
    SCOPED_TRACE(nMethod);
    CCurveProblem problem(ripple, data.x, data.y);
    EstimationSettings s = EngineFixture::Quiet();
    s.m_dRTOL = s.m_dBTOL = s.m_dGTOL = s.m_dETOL = 0.0;
    s.m_nMaxIterations = 200;
    s.m_nLambdaMethod = nMethod;
    EngineFixture f(Params{{1.0}, {1.0}}, s);
    CRecordingProgress progress;
    const EstimationOutcome& out = f.engine.Estimate(problem, progress);
    for (size_t i = 1; i < progress.m_rss.size(); ++i)
      EXPECT_LE(progress.m_rss[i], progress.m_rss[i - 1]) << i;
    double rss = 0.0;
    const std::vector<double> b = f.Values();
    for (size_t i = 0; i < data.y.size(); ++i) rss += std::pow(data.y[i] - ripple(b, data.x[i]), 2);
    EXPECT_NEAR(out.dRss, rss, 1e-12 * rss);
    EXPECT_EQ(out.dRss, progress.m_rss.back());
  }
}

TEST(LevenbergMarquardt, PredictionMatchesALinearModelExactlyEvenWhenClipped) {
  // For a model linear in its parameters the quadratic model is exact, so every
  // evaluated attempt reduces the RSS by exactly the predicted amount (ratio 1), also
  // with badly scaled columns and with a step cut back at a bound.
  const LineData data;
  for (double dUpper : {kOpen, 0.3}) {
    SCOPED_TRACE(dUpper);
    CCurveProblem problem([](B b, X x) { return b[1] * 1e3 + b[2] * x[0] * 1e-3; }, data.x, data.y);
    EstimationSettings s = EngineFixture::Quiet();
    s.m_nInitialLambdaMode = 1;
    s.m_dInitialLambda = 0.5;
    EngineFixture f(Params{{0.001}, {1.0, -kOpen, dUpper * 1e3}}, s);
    CRecordingProgress progress;
    f.engine.Estimate(problem, progress);
    ASSERT_GE(progress.m_ratio.size(), 2u);
    EXPECT_NEAR(progress.m_ratio[1], 1.0, 1e-6);
  }
}

TEST(LevenbergMarquardt, NonFiniteValuesFailTheAttemptInsteadOfThePoint) {
  // s = b sqrt(x - c): beyond c = 6 the first points have no value. An undamped step
  // from c = 0 towards the data's c = 4 overshoots past 6 first.
  std::vector<std::vector<double>> x;
  std::vector<double> y;
  for (int i = 0; i < 12; ++i) {
    x.push_back({6.5 + i});
    y.push_back(2.0 * std::sqrt(6.5 + i - 4.0));
  }
  auto model = [](B b, X xx) { return b[1] * std::sqrt(xx[0] - b[2]); };
  CCurveProblem problem(model, x, y);
  EstimationSettings s = EngineFixture::Quiet();
  s.m_nInitialLambdaMode = 1;
  s.m_dInitialLambda = 1e-6;
  EngineFixture f(Params{{1.0}, {-20.0}}, s);
  CRecordingProgress progress;
  const EstimationOutcome& out = f.engine.Estimate(problem, progress);
  EXPECT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage;
  EXPECT_TRUE(std::isfinite(out.dRss));
  EXPECT_NEAR(f.Values()[1], 2.0, 1e-4);
  EXPECT_NEAR(f.Values()[2], 4.0, 1e-3);
  for (double r : progress.m_rss) EXPECT_TRUE(std::isfinite(r));
}

TEST(LevenbergMarquardt, StartWithoutAFiniteValueFailsAndKeepsTheStart) {
  const LineData data;
  CCurveProblem problem([](B b, X x) { return b[1] * std::sqrt(x[0] - b[2]); }, data.x, data.y);
  EngineFixture f(Params{{1.0}, {5.0}});
  CSilentProgress progress;
  const EstimationOutcome& out = f.engine.Estimate(problem, progress);
  EXPECT_EQ(out.nEnd, EstimationEnd::Failed);
  EXPECT_EQ(out.strMessage,
            "Estimation failed to converge!\nThe model cannot be computed at the starting values.");
  EXPECT_EQ(f.Values(), (std::vector<double>{0.0, 1.0, 5.0}));
  EXPECT_EQ(problem.m_nSimulations, 10);  // the start only
}

TEST(LevenbergMarquardt, ZeroRelativeToleranceShowsNoChartPoint) {
  const LineData data;
  for (double dRtol : {0.0, 1e-10}) {
    CCurveProblem problem = data.Problem();
    EstimationSettings s = EngineFixture::Quiet();
    s.m_dRTOL = dRtol;
    EngineFixture f(Params{{1.0}, {1.0}}, s);
    CRecordingProgress progress;
    f.engine.Estimate(problem, progress);
    for (double c : progress.m_chart) {
      if (dRtol == 0.0) {
        EXPECT_TRUE(std::isnan(c));  // none given
      } else {
        EXPECT_TRUE(std::isfinite(c));
      }
    }
    if (dRtol > 0.0) {
      EXPECT_DOUBLE_EQ(progress.m_chart.front(), 1.0);
    }
  }
}

TEST(LevenbergMarquardt, InsensitiveParameterDropsOutWhateverItsPlace) {
  // b_s barely touches the model (its normal-matrix diagonal is below 1e-20): it must
  // keep its value exactly and the others must come out the same in either order.
  const LineData data;
  auto first = [](B b, X x) { return b[2] + b[3] * x[0] + 1e-12 * b[1] * x[0]; };
  auto last = [](B b, X x) { return b[1] + b[2] * x[0] + 1e-12 * b[3] * x[0]; };
  CCurveProblem p1(first, data.x, data.y), p2(last, data.x, data.y);
  EngineFixture f1(Params{{5.0}, {1.0}, {1.0}}), f2(Params{{1.0}, {1.0}, {5.0}});
  CSilentProgress progress;
  f1.engine.Estimate(p1, progress);
  f2.engine.Estimate(p2, progress);
  const std::vector<double> b1 = f1.Values(), b2 = f2.Values();
  EXPECT_EQ(b1[1], 5.0);
  EXPECT_EQ(b2[3], 5.0);
  EXPECT_NEAR(b1[2], b2[1], 1e-12);
  EXPECT_NEAR(b1[3], b2[2], 1e-12);
}

TEST(LevenbergMarquardt, AllParametersInsensitiveEndsAsFailureWithStatistics) {
  const LineData data;
  CCurveProblem problem([](B, X x) { return x[0]; }, data.x, data.y);
  EngineFixture f(Params{{1.0}, {2.0}});
  CSilentProgress progress;
  const EstimationOutcome& out = f.engine.Estimate(problem, progress);
  EXPECT_TRUE(out.bAllInsensitive);
  EXPECT_EQ(out.nIterations, 1);
  EXPECT_EQ(out.strMessage, "Estimation failed to converge!");
  EXPECT_TRUE(f.engine.IsCompleted());
  EXPECT_GT(f.engine.GetResidualStatistics().dSumSquares, 0.0);
}

// Parameters the data cannot fix get no standard error and no correlation: b3 that
// the model ignores, and b1 and b2 that only enter as their sum. The line's own
// parameters keep the ordinary least-squares variances of the line fit.
TEST(LevenbergMarquardt, ParametersTheDataCannotFixAreReportedNotDetermined) {
  const LineData data;
  const double n = 10.0;
  double sx = 0, sxx = 0;
  for (const auto& x : data.x) sx += x[0], sxx += x[0] * x[0];
  const double Sxx = sxx - sx * sx / n;
  struct Case {
    const char* pName;
    CurveModel f;
    std::vector<ParameterDetermination> expected;  // b1, b2, b3
    int nIntercept, nSlope;                        // the line's parameters (0: none)
    const char* pLine;                             // the report's line for the undetermined ones
  };
  using PD = ParameterDetermination;
  const Case cases[] = {
      {"no influence", [](B b, X x) { return b[1] + b[2] * x[0] + 0.0 * b[3]; },
       {PD::Determined, PD::Determined, PD::Insensitive}, 1, 2, "   b3: not determined, no influence on the fit"},
      {"only the sum", [](B b, X x) { return b[3] + (b[1] + b[2]) * x[0]; },
       {PD::Singular, PD::Singular, PD::Determined}, 3, 0,
       "   b1, b2: not determined, normal matrix singular, the data do not separate it from the others"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    CCurveProblem problem(c.f, data.x, data.y);
    EngineFixture f(Params{{1.0}, {0.7}, {1.3}});
    CSilentProgress progress;
    const EstimationOutcome& out = f.engine.Estimate(problem, progress);
    ASSERT_TRUE(f.engine.IsCompleted());
    std::vector<double> var(4, 0.0);
    f.engine.GetParameterVariances(var, {}, 3);
    std::vector<double> corr(10, 0.0);
    f.engine.GetCorrelations(corr);
    const double s2 = f.engine.GetResidualStatistics().dVariance;
    for (int k = 1; k <= 3; ++k) {
      const PD d = c.expected[static_cast<size_t>(k - 1)];
      EXPECT_EQ(f.engine.GetDetermination(k), d) << "b" << k;
      if (d != PD::Determined) {
        EXPECT_EQ(DeterminationOfVariance(var[static_cast<size_t>(k)]), d) << "b" << k;
        for (int j = 1; j <= 3; ++j) EXPECT_TRUE(std::isnan(corr[static_cast<size_t>((k - 1) * 3 + j)]));
      }
    }
    // Var(intercept) = s2 sxx / (n Sxx), Var(slope) = s2 / Sxx.
    if (c.nIntercept) {
      EXPECT_NEAR(var[static_cast<size_t>(c.nIntercept)], s2 * sxx / (n * Sxx), 1e-6 * s2 * sxx / (n * Sxx));
    }
    if (c.nSlope) {
      EXPECT_NEAR(var[static_cast<size_t>(c.nSlope)], s2 / Sxx, 1e-6 * s2 / Sxx);
    }
    EXPECT_EQ(out.strUndetermined, c.pLine);
    const std::string report = out.FullReport(0.0, s2, std::sqrt(s2));
    EXPECT_NE(report.find(std::string("\n\nStandard errors:\n") + c.pLine), std::string::npos) << report;
  }
}

// A bound that keeps a parameter from the optimum holds it there: it is reported on
// that bound, has no standard error, and the other parameter's statistics are those of
// the line fitted with it fixed (one estimate, N - 1 degrees of freedom), in closed form.
TEST(LevenbergMarquardt, AParameterHeldOnItsBoundIsNoEstimate) {
  const LineData data;
  const double n = 10.0;
  struct Case {
    const char* pWhat;
    Params params;
    int nHeld;
    double dHeld;
    const char* pLine;     // of the report's standard errors
    const char* pOutcome;  // the outcome message's last line
  };
  const Case cases[] = {
      {"intercept capped", Params{{1.0, -kOpen, 1.5}, {1.0}}, 1, 1.5, "   b1: on its upper bound, no standard error",
       "\nb1 is on its upper bound (1.5)."},
      {"slope held above", Params{{1.0}, {1.0, 0.6, kOpen}}, 2, 0.6, "   b2: on its lower bound, no standard error",
       "\nb2 is on its lower bound (0.6)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    CCurveProblem problem = data.Problem();
    EngineFixture f(c.params);
    CSilentProgress progress;
    const EstimationOutcome& out = f.engine.Estimate(problem, progress);
    ASSERT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage;
    const std::vector<double> b = f.Values();
    EXPECT_EQ(b[static_cast<size_t>(c.nHeld)], c.dHeld);
    // The free one fitted with the held one fixed: y - b1 = b2 x, or y - b2 x = b1.
    const int nFree = 3 - c.nHeld;
    double sxx = 0.0, sxy = 0.0, sy = 0.0;
    for (size_t i = 0; i < data.y.size(); ++i) {
      const double x = data.x[i][0];
      sxx += x * x;
      sxy += x * (data.y[i] - c.dHeld);
      sy += data.y[i] - c.dHeld * x;
    }
    const double dFree = nFree == 2 ? sxy / sxx : sy / n;
    EXPECT_NEAR(b[static_cast<size_t>(nFree)], dFree, 1e-7);
    double rss = 0.0;
    for (size_t i = 0; i < data.y.size(); ++i) {
      const double x = data.x[i][0];
      const double r = data.y[i] - (nFree == 2 ? c.dHeld + dFree * x : dFree + c.dHeld * x);
      rss += r * r;
    }
    const double s2 = rss / (n - 1.0);
    const ResidualStatistics& st = f.engine.GetResidualStatistics();
    EXPECT_EQ(st.nActiveParameters, 1);
    EXPECT_NEAR(st.dVariance, s2, 1e-9 * s2);
    std::vector<double> var(3, 0.0);
    f.engine.GetParameterVariances(var, {}, 2);
    EXPECT_TRUE(IsOnBound(DeterminationOfVariance(var[static_cast<size_t>(c.nHeld)])));
    const double dVarFree = nFree == 2 ? s2 / sxx : s2 / n;
    EXPECT_NEAR(var[static_cast<size_t>(nFree)], dVarFree, 1e-6 * dVarFree);
    EXPECT_EQ(out.strUndetermined, c.pLine);
    const std::string strMessage = out.strMessage;
    ASSERT_GT(strMessage.size(), std::string(c.pOutcome).size());
    EXPECT_EQ(strMessage.substr(strMessage.size() - std::string(c.pOutcome).size()), c.pOutcome);
    EXPECT_EQ(strMessage.rfind("Estimation complete!", 0), 0u) << strMessage;
  }
}

// A model without a value at the start ends the run with the reason, and with no
// statistic that pretends to be a number.
TEST(LevenbergMarquardt, AStartTheModelCannotComputeSaysWhy) {
  const LineData data;
  struct CPositiveSlope : CCurveProblem {
    using CCurveProblem::CCurveProblem;
    std::string WhyNotComputable(std::span<const double> b) const override {
      return b[2] > 0.0 ? std::string() : "b2 is not positive";
    }
  } problem([](B b, X x) { return b[2] > 0.0 ? b[1] + b[2] * x[0] : std::nan(""); }, data.x, data.y);
  EngineFixture f(Params{{1.0}, {-1.0}});
  CSilentProgress progress;
  const EstimationOutcome& out = f.engine.Estimate(problem, progress);
  EXPECT_EQ(out.nEnd, EstimationEnd::Failed);
  EXPECT_EQ(out.strMessage,
            "Estimation failed to converge!\nThe model cannot be computed at the starting values: b2 is not "
            "positive.");
  std::vector<double> var(3, 0.0);
  f.engine.GetParameterVariances(var, {}, 2);
  for (int k = 1; k <= 2; ++k)
    EXPECT_EQ(DeterminationOfVariance(var[static_cast<size_t>(k)]), ParameterDetermination::NotComputable);
  const ResidualStatistics& st = f.engine.GetResidualStatistics();
  const std::string report = out.FullReport(st.dMean, st.dVariance, st.dStdError);
  for (const char* p : {"nan", "NAN", "inf", "INF"}) EXPECT_EQ(report.find(p), std::string::npos) << report;
  EXPECT_NE(report.find("b1, b2: not determined, the model cannot be computed"), std::string::npos) << report;
}

TEST(LevenbergMarquardt, SvdDropsTheNearlyDependentDirection) {
  // Two nearly identical columns: the normal matrix is close to singular. With the
  // cut-off the step and the covariance leave out the tiny eigenvalue, so both stay
  // moderate; without it the covariance carries 1/eigenvalue.
  const LineData data;
  auto model = [](B b, X x) { return b[1] * x[0] + b[2] * (x[0] + 1e-7 * x[0] * x[0]); };
  double dVarOff = 0.0, dVarOn = 0.0;
  for (int bSvd : {0, 1}) {
    CCurveProblem problem(model, data.x, data.y);
    EstimationSettings s = EngineFixture::Quiet();
    s.m_bDecomposition = bSvd;
    s.m_dDecompositionThreshold = 1e6;
    EngineFixture f(Params{{0.3}, {0.3}}, s);
    CSilentProgress progress;
    const EstimationOutcome& out = f.engine.Estimate(problem, progress);
    EXPECT_GT(out.dMaxCondition, 1e6);
    std::vector<double> var(3, 0.0);
    f.engine.GetParameterVariances(var, {}, 2);
    (bSvd ? dVarOn : dVarOff) = var[1];
  }
  EXPECT_LT(dVarOn, 1.0);
  EXPECT_GT(dVarOff, 1e6 * dVarOn);
}

TEST(JacobiEigen, DiagonalisesSymmetricMatrices) {
  // A = Q diag(lambda) Q' with Q a product of plane rotations: the eigenvalues come
  // back, and V' A V is diagonal.
  const int m = 4;
  const double lambda[m] = {5.0, -2.0, 1e-8, 3.0};
  std::vector<double> Q(m * m, 0.0);
  for (int i = 0; i < m; ++i) Q[i * m + i] = 1.0;
  auto rotate = [&](int p, int q, double phi) {
    const double c = std::cos(phi), s = std::sin(phi);
    for (int i = 0; i < m; ++i) {
      const double a = Q[i * m + p], b = Q[i * m + q];
      Q[i * m + p] = c * a - s * b;
      Q[i * m + q] = s * a + c * b;
    }
  };
  rotate(0, 1, 0.3);
  rotate(1, 2, 1.1);
  rotate(0, 3, -0.7);
  rotate(2, 3, 0.45);
  std::vector<double> A(m * m, 0.0);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j)
      for (int k = 0; k < m; ++k) A[i * m + j] += Q[i * m + k] * lambda[k] * Q[j * m + k];
  const std::vector<double> A0 = A;
  std::vector<double> d, V;
  EXPECT_LE(JacobiEigen(A, m, d, V), kJacobiMaxSweeps);
  std::vector<double> got(d), want(lambda, lambda + m);
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  for (int k = 0; k < m; ++k) EXPECT_NEAR(got[k], want[k], 1e-14 * 5.0);
  for (int p = 0; p < m; ++p)
    for (int q = 0; q < m; ++q) {
      double x = 0.0;
      for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) x += V[i * m + p] * A0[i * m + j] * V[j * m + q];
      EXPECT_NEAR(x, p == q ? d[p] : 0.0, 1e-13) << p << "," << q;
    }
}

TEST(EstimationSettings, RangesOfTheFields) {
  std::string why;
  EXPECT_TRUE(EstimationSettings{}.IsValid(&why));
  EstimationSettings s;
  s.m_dETOL = 0.002;
  EXPECT_FALSE(s.IsValid(&why));
  EXPECT_FALSE(s.StopCriteriaValid(&why));
  EXPECT_TRUE(s.AdvancedValid(nullptr));  // the Advanced dialog does not answer for the page
  EXPECT_NE(why.find("ETOL"), std::string::npos);
  EstimationSettings a;
  a.m_nLambdaP = 2;
  EXPECT_FALSE(a.IsValid(&why));
  EXPECT_FALSE(a.AdvancedValid(&why));
  EXPECT_TRUE(a.StopCriteriaValid(nullptr));
  EXPECT_NE(why.find('p'), std::string::npos);
}

}  // namespace
}  // namespace veld::test

// The document's evaluation against the data: superposition over pumping
// wells and rate periods checked against sums written out by hand with a
// solution whose response is linear, the global observation index, the weights
// of fitting, the corrections and transforms, and the straight-line closed forms.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/doc_test_helpers.h"
#include "solutions/sol_cooper_jacob1946.h"
#include "solutions/sol_theis1935.h"

using namespace veld;

namespace {

struct Source {
  double x, y, rw;
  std::vector<std::pair<double, double>> periods;
};

// The hand sum of the linear solution: sum over sources and over periods
// k0..k1 that started before t of (Q_k - Q_k-1) f (a (t - t_k) + c d).
double HandSum(const std::vector<Source>& sources, double x, double y, double t, double a, double c, double f,
               int nLastPeriod = 1000) {
  double s = 0.0;
  for (const Source& src : sources) {
    const double d = std::max(std::hypot(x - src.x, y - src.y), src.rw);
    double qPrev = 0.0;
    for (size_t k = 0; k < src.periods.size() && static_cast<int>(k) < nLastPeriod; ++k) {
      const auto [tk, Q] = src.periods[k];
      if (tk < t) s += (Q - qPrev) * f * (a * (t - tk) + c * d);
      qPrev = Q;
    }
  }
  return s;
}

class DocEvaluation : public ::testing::Test, public CDocFixture {
protected:
  void SetUp() override {
    const char* names[] = {"P1", "P2"};
    for (size_t i = 0; i < m_sources.size(); ++i) {
      const Source& s = m_sources[i];
      SetRates(AddWell(names[i], s.x, s.y, s.rw), s.periods);
    }
    CWell& obs = AddWell("OW1", 3.0, 4.0);
    SetObs(obs, {{1.0, 0.5}, {8.0, 1.0}, {12.0, 1.5}, {26.0, 2.0}, {40.0, 2.5}});
    m_doc.m_bMultipleWells = 1;
    m_doc.m_nPlotType = 1;
    Choose(m_sol, {0.3, 0.05, 0.0});
    Check();
  }
  // The check derives the rate factor from the units; these tests use 2.
  void Check() {
    m_doc.CheckErrors();
    m_doc.m_dRateFactor = 2.0;
  }
  double Simulate(double t, int nObsWell = 0) {
    double s = -1.0;
    EXPECT_EQ(
        m_doc.SimulateDisplacement(t, s, Params(), *m_doc.m_observationWells[static_cast<size_t>(nObsWell)]),
        1);
    return s;
  }

  // P1 recovers from t = 20, P2 from t = 15 and pumps again from 25.
  std::vector<Source> m_sources{{0.0, 0.0, 0.2, {{0.0, 100.0}, {10.0, 150.0}, {20.0, 0.0}}},
                                {30.0, 40.0, 0.5, {{5.0, 80.0}, {15.0, 0.0}, {25.0, 60.0}}}};
  CLinearSolution m_sol;
};

TEST_F(DocEvaluation, SuperposesEveryWellAndRatePeriod) {
  ASSERT_EQ(m_doc.m_pumpingWells.size(), 2u);
  ASSERT_EQ(m_doc.m_observationWells.size(), 1u);
  for (double t : {0.5, 5.0, 7.5, 12.0, 17.0, 22.0, 30.0, 100.0})
    EXPECT_NEAR(Simulate(t), HandSum(m_sources, 3.0, 4.0, t, 0.3, 0.05, 2.0), 1e-9) << t;
  // The distance ratio handed to the solution is r / r_ref, r_ref the distance
  // from the first pumping well to the first observation well (5).
  Simulate(30.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dRefDistance, 5.0);
  EXPECT_NEAR(m_sol.m_dRatio, std::hypot(27.0, 36.0) / 5.0, 1e-12);
}

TEST_F(DocEvaluation, WithoutTheMultipleWellsOptionOnlyTheFirstWellPumps) {
  m_doc.m_bMultipleWells = 0;
  const std::vector<Source> first{m_sources[0]};
  for (double t : {7.5, 17.0, 30.0})
    EXPECT_NEAR(Simulate(t), HandSum(first, 3.0, 4.0, t, 0.3, 0.05, 2.0), 1e-9);
}

TEST_F(DocEvaluation, ResidualModeStopsAtTheRecoveryPeriod) {
  m_doc.m_nPlotType = 12;
  m_doc.m_bDrawingCurves = 1;
  // Periods up to and including each source's recovery period: P1 all three,
  // P2 its first two (the pumping after recovery is left out).
  for (double t : {22.0, 30.0, 60.0}) {
    const double dExpected = HandSum({m_sources[0]}, 3.0, 4.0, t, 0.3, 0.05, 2.0, 3) +
                             HandSum({m_sources[1]}, 3.0, 4.0, t, 0.3, 0.05, 2.0, 2);
    EXPECT_NEAR(Simulate(t), dExpected, 1e-9) << t;
  }
  // Without the drawing flag the plot alone is no residual evaluation.
  m_doc.m_bDrawingCurves = 0;
  EXPECT_NEAR(Simulate(30.0), HandSum(m_sources, 3.0, 4.0, 30.0, 0.3, 0.05, 2.0), 1e-9);
}

TEST_F(DocEvaluation, AgarwalModeTakesTheRecoveryPeriodWithTheLastPumpingRate) {
  m_doc.m_nPlotType = 13;
  // Each source once: rate before recovery (150 for P1, 80 for P2), time t itself.
  const double d1 = 5.0;
  const double d2 = std::hypot(27.0, 36.0);
  for (double t : {0.5, 3.0, 11.0}) {
    const double dExpected = 2.0 * (150.0 * (0.3 * t + 0.05 * d1) + 80.0 * (0.3 * t + 0.05 * d2));
    EXPECT_NEAR(Simulate(t), dExpected, 1e-9) << t;
  }
  EXPECT_DOUBLE_EQ(Simulate(0.0), 0.0);
  // An observation is simulated at its Agarwal time (from the first pumping well).
  double s = 0.0;
  ASSERT_EQ(m_doc.SimulateObservation(s, Params(), 4), 1);  // t = 26
  const double te = m_doc.m_pumpingWells[0]->AgarwalTime(26.0);
  EXPECT_NEAR(s, 2.0 * (150.0 * (0.3 * te + 0.05 * d1) + 80.0 * (0.3 * te + 0.05 * d2)), 1e-9);
}

TEST_F(DocEvaluation, WellLossIsAddedOnceAtThePumpingWellForThePeriodThatHoldsT) {
  m_sol.m_bWellLoss = true;
  m_sol.m_dWellLossP = 2.0;
  Choose(m_sol, {0.3, 0.05, 1e-4});
  m_doc.m_bMultipleWells = 0;
  CWell& p1 = *m_doc.m_wells[0];
  SetObs(p1, {{1.0, 1.0}, {12.0, 2.0}});
  Check();
  ASSERT_EQ(m_doc.m_observationWells.front(), &p1);
  const std::vector<Source> first{m_sources[0]};
  // t = 12 lies in period 2 (rate 150): C (f Q)^2 once.
  EXPECT_NEAR(Simulate(12.0), HandSum(first, 0.0, 0.0, 12.0, 0.3, 0.05, 2.0) + 1e-4 * 300.0 * 300.0, 1e-8);
  // At the observation well away from the pumping well no loss is added.
  EXPECT_NEAR(Simulate(12.0, 1), HandSum(first, 3.0, 4.0, 12.0, 0.3, 0.05, 2.0), 1e-9);
}

TEST_F(DocEvaluation, JacobCorrectionMapsTheSumBackToMeasuredDrawdown) {
  m_sol.m_nDefaultTransform = kTransformJacob;
  m_doc.m_dThickness = 2000.0;
  const double s = HandSum(m_sources, 3.0, 4.0, 5.0, 0.3, 0.05, 2.0);
  ASSERT_LT(2.0 * s / 2000.0, 1.0);
  EXPECT_NEAR(Simulate(5.0), s / ((1.0 + std::sqrt(1.0 - 2.0 * s / 2000.0)) / 2.0), 1e-9);
  // The mapped value corrected again gives the model's sum back.
  double v = Simulate(5.0);
  m_doc.CorrectDisplacement(v, 5.0, 1);
  EXPECT_NEAR(v, s, 1e-9);
}

TEST_F(DocEvaluation, SlugTestEvaluatesOnceWhateverTheRates) {
  m_doc.m_nTestType = kTestSlug;
  Check();
  m_sol.m_nEvaluations = 0;
  double s = 0.0;
  ASSERT_EQ(m_doc.SimulateDisplacement(10.0, s, Params(), *m_doc.m_observationWells.front()), 1);
  EXPECT_EQ(m_sol.m_nEvaluations, 1);
  EXPECT_DOUBLE_EQ(m_sol.m_dRatio, 1.0);
}

TEST_F(DocEvaluation, WithoutASolutionNothingIsSimulated) {
  m_doc.m_pSolution = nullptr;
  double s = -1.0;
  EXPECT_EQ(m_doc.SimulateDisplacement(10.0, s, Params(), *m_doc.m_observationWells.front()), 0);
  EXPECT_EQ(s, 0.0);
}

TEST_F(DocEvaluation, ReferenceDistanceOfASlugTestIsOneAndNotStored) {
  m_doc.m_dRefDistance = 7.0;
  m_doc.m_nTestType = kTestSlug;
  EXPECT_DOUBLE_EQ(m_doc.ComputeReferenceDistance(), 1.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dRefDistance, 7.0);
  // A parameter that names the source radius replaces r(w) when no well lies farther.
  m_doc.m_nTestType = kTestPumping;
  m_sol.m_nWellRadiusParam = 3;
  m_doc.m_paramValues[3] = 9.0;
  EXPECT_DOUBLE_EQ(m_doc.ComputeReferenceDistance(), 9.0);
}

// ---- Global observation index and weights -----------------------------------------------

class DocObservationIndex : public ::testing::Test, public CDocFixture {
protected:
  void SetUp() override {
    SetRates(AddWell("PW", 0.0, 0.0, 0.5), {{0.0, 10.0}, {50.0, 0.0}});
    SetObs(AddWell("A", 10.0, 0.0), {{1.0, 0.1}, {2.0, 0.2}});
    SetObs(AddWell("B", 20.0, 0.0), {{1.0, 1.1}, {10.0, 1.2}, {100.0, 1.3}});
    SetObs(AddWell("C", 30.0, 0.0), {{5.0, 2.1}});
    Choose(m_sol, {0.3, 0.05, 0.0});
    m_doc.m_nPlotType = 1;
    m_doc.CheckErrors();
  }
  CLinearSolution m_sol;
};

TEST_F(DocObservationIndex, RunsThroughTheWellsInListOrder) {
  ASSERT_EQ(m_doc.m_nObservations, 6);
  const double expected[] = {0.1, 0.2, 1.1, 1.2, 1.3, 2.1};
  const char* wells[] = {"A", "A", "B", "B", "B", "C"};
  const int points[] = {1, 2, 1, 2, 3, 1};
  for (int i = 1; i <= 6; ++i) {
    double s = 0.0, w = 0.0;
    ASSERT_EQ(m_doc.GetObservationForFit(s, w, i), 1) << i;
    EXPECT_DOUBLE_EQ(s, expected[i - 1]);
    EXPECT_DOUBLE_EQ(w, 1.0);
    int k = 0;
    const CWell* p = m_doc.LocateObservation(i, k);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetName(), wells[i - 1]);
    EXPECT_EQ(k, points[i - 1]);
    // The simulated value of an index is that of its well and time.
    double v = 0.0, vDirect = 0.0;
    ASSERT_EQ(m_doc.SimulateObservation(v, Params(), i), 1);
    m_doc.SimulateDisplacement(p->GetObsTime(k), vDirect, Params(), *p);
    EXPECT_DOUBLE_EQ(v, vDirect);
  }
}

TEST_F(DocObservationIndex, AnIndexPastTheEndGivesNothing) {
  for (int i : {0, 7, 100}) {
    double s = -1.0, w = -1.0;
    EXPECT_EQ(m_doc.GetObservationForFit(s, w, i), 0) << i;
    EXPECT_EQ(w, 0.0);
    double v = -1.0;
    EXPECT_EQ(m_doc.SimulateObservation(v, Params(), i), 0) << i;
    EXPECT_EQ(v, 0.0);
  }
}

TEST_F(DocObservationIndex, FirstObservationWellOnlyEndsTheIndexAfterIt) {
  m_doc.m_bFirstObsWellOnly = 1;
  double s = 0.0, w = 0.0, v = 0.0;
  EXPECT_EQ(m_doc.GetObservationForFit(s, w, 2), 1);
  EXPECT_EQ(m_doc.GetObservationForFit(s, w, 3), 0);
  EXPECT_EQ(m_doc.SimulateObservation(v, Params(), 3), 0);
}

TEST_F(DocObservationIndex, DistanceDrawdownIndexIsTheWellAtTheFixedTime) {
  m_doc.m_nPlotType = 14;
  m_doc.m_dDistanceDrawdownTime = 10.0;
  double s = 0.0, w = 0.0;
  // Well B has a point at t = 10: its value and weight.
  ASSERT_EQ(m_doc.GetObservationForFit(s, w, 2), 1);
  EXPECT_DOUBLE_EQ(s, 1.2);
  EXPECT_DOUBLE_EQ(w, 1.0);
  // Well A is interpolated (extrapolated) in log time, weight 1.
  ASSERT_EQ(m_doc.GetObservationForFit(s, w, 1), 1);
  EXPECT_NEAR(s, 0.1 + 0.1 * std::log(10.0) / std::log(2.0), 1e-12);
  EXPECT_EQ(m_doc.GetObservationForFit(s, w, 4), 0);
  // An inactive well gives weight 0.
  m_doc.m_observationWells[2]->m_bActive = 0;
  ASSERT_EQ(m_doc.GetObservationForFit(s, w, 3), 1);
  EXPECT_EQ(w, 0.0);
  double v = 0.0, vDirect = 0.0;
  ASSERT_EQ(m_doc.SimulateObservation(v, Params(), 3), 1);
  m_doc.SimulateDisplacement(10.0, vDirect, Params(), *m_doc.m_observationWells[2]);
  EXPECT_DOUBLE_EQ(v, vDirect);
}

TEST_F(DocObservationIndex, WeightsFollowTheSchemeAndExcludeStoredZeroes) {
  CWell& b = *m_doc.m_observationWells[1];
  b.m_dWeights[2] = 0.0;   // excluded point, index 4
  b.m_dWeights[3] = -1.0;  // excluded point, index 5
  for (int nScheme : {0, 1, 2, 3}) {
    m_doc.m_nWeightingMethod = nScheme;
    double s = 0.0, w = 0.0;
    m_doc.GetObservationForFit(s, w, 4);
    EXPECT_EQ(w, 0.0) << nScheme;
    m_doc.GetObservationForFit(s, w, 5);
    EXPECT_LE(w, 0.0) << nScheme;
    m_doc.GetObservationForFit(s, w, 3);  // B's first point, s = 1.1, well maximum 1.3
    const double expected[] = {1.0, 1.0 / 1.1, 1.0 / 1.3, 1.1};
    EXPECT_NEAR(w, expected[nScheme], 1e-15) << nScheme;
  }
}

TEST_F(DocObservationIndex, WindowAndWellStateZeroTheWeight) {
  double s = 0.0, w = 0.0;
  // A well switched off in matching.
  m_doc.m_observationWells[0]->m_bActive = 0;
  m_doc.GetObservationForFit(s, w, 1);
  EXPECT_EQ(w, 0.0);
  m_doc.m_observationWells[0]->m_bActive = 1;

  // The estimation window: only 1.5 < t <= 50 keeps its weight.
  m_doc.m_windowCurrent = {1, 1.5, 50.0};
  const double expected[] = {0.0, 1.0, 0.0, 1.0, 0.0, 1.0};
  for (int i = 1; i <= 6; ++i) {
    m_doc.GetObservationForFit(s, w, i);
    EXPECT_EQ(w, expected[i - 1]) << i;
  }

  // Residual drawdown: only points after the recovery start (t = 50).
  m_doc.m_windowCurrent = {1, 0.0, 1000.0};
  m_doc.m_nPlotType = 12;
  m_doc.GetObservationForFit(s, w, 5);  // t = 100
  EXPECT_EQ(w, 1.0);
  m_doc.GetObservationForFit(s, w, 4);  // t = 10
  EXPECT_EQ(w, 0.0);

  // A point outside the pumped aquifer unless the solution accepts such wells.
  m_doc.m_nPlotType = 1;
  m_doc.m_windowCurrent.bEnabled = 0;
  m_doc.m_observationWells[2]->m_nPenetration = 0x10001;
  m_doc.GetObservationForFit(s, w, 6);
  EXPECT_EQ(w, 0.0);
  m_sol.m_bSecondAquiferWells = true;
  m_doc.GetObservationForFit(s, w, 6);
  EXPECT_EQ(w, 1.0);
}

TEST_F(DocObservationIndex, ATimeOfZeroIsExcludedOnlyWhileAWindowApplies) {
  // A slug test keeps its non-positive times.
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_observationWells[0]->m_dTimes[1] = 0.0;
  double s = 0.0, w = 0.0;
  m_doc.GetObservationForFit(s, w, 1);
  EXPECT_EQ(w, 1.0);
  m_doc.m_dTimeMin = -5.0;
  m_doc.m_windowCurrent = {1, -10.0, 1000.0};
  m_doc.GetObservationForFit(s, w, 1);
  EXPECT_EQ(w, 0.0);
  m_doc.GetObservationForFit(s, w, 2);
  EXPECT_EQ(w, 1.0);
}

// ---- Corrections, transforms and derivatives of curves ------------------------------------

TEST_F(DocObservationIndex, DisplacementCorrectionsByCode) {
  m_doc.m_dThickness = 10.0;
  m_doc.m_dSlugH0 = 2.0;
  m_doc.m_dSlugStaticColumn = 5.0;
  m_doc.m_paramValues[4] = 0.01;
  m_doc.m_paramValues[5] = 2.0;
  struct Case {
    int nCode;
    double s, t, expected;
  } cases[] = {
      {1, 4.0, 1.0, 4.0 - 16.0 / 20.0},
      {1, 30.0, 1.0, kTiny},  // never below the floor
      {2, 3.0, 1.0, 1.5},
      {3, 1.0, 1.0, 1.0 * (10.0 - 2.0) / (2.0 * (10.0 - 1.0))},
      {4, 5.0, 10.0, 0.5},  // rate 10
      {5, 5.0, 10.0, 5.0},
      {6, 5.0, 10.0, 0.5},
      {7, 5.0, 10.0, 5.0 - 0.01 * 10.0 * 10.0},
      {0x800, 5.0, 10.0, 5.0},
  };
  for (const Case& c : cases) {
    double s = c.s;
    m_doc.CorrectDisplacement(s, c.t, c.nCode);
    EXPECT_NEAR(s, c.expected, 1e-15) << c.nCode;
  }
  // Code 0 takes the document's transform code.
  m_doc.m_nTransformCode = 6;
  double s = 5.0;
  m_doc.CorrectDisplacement(s, 10.0, 0);
  EXPECT_DOUBLE_EQ(s, 0.5);
}

TEST_F(DocObservationIndex, TimeTransformsByCode) {
  const CWell& pw = *m_doc.m_pumpingWells.front();
  double t = 75.0, s = 1.0;
  m_doc.TransformTime(t, s, 0x800);
  EXPECT_DOUBLE_EQ(t, pw.AgarwalTime(75.0));
  t = 75.0;
  m_doc.TransformTime(t, s, 0x400);
  EXPECT_DOUBLE_EQ(t, 75.0 / 25.0);
  t = 75.0;
  m_doc.TransformTime(t, s, 0x200);
  EXPECT_DOUBLE_EQ(t, pw.RecoveryRateFactor(75.0));
  // Code 0x100 leaves a single-rate well's time alone.
  CWell& single = *m_doc.m_pumpingWells.front();
  single.m_nRateCount = 1;
  m_doc.CheckErrors();
  EXPECT_EQ(m_doc.m_bVariableRate, 0);
  t = 20.0;
  s = 3.0;
  m_doc.TransformTime(t, s, 0x100);
  EXPECT_EQ(t, 20.0);
  EXPECT_EQ(s, 3.0);
}

TEST_F(DocObservationIndex, VariableRateTransformNormalisesToTheLastRate) {
  CWell& pw = *m_doc.m_pumpingWells.front();
  SetRates(pw, {{0.0, 10.0}, {5.0, 20.0}, {50.0, 0.0}});
  m_doc.CheckErrors();
  ASSERT_EQ(m_doc.m_bVariableRate, 1);
  double t = 2.0, s = 3.0;
  m_doc.TransformTime(t, s, 0x100);
  EXPECT_DOUBLE_EQ(s, 20.0 * 3.0 / 10.0);
  EXPECT_DOUBLE_EQ(t, pw.VariableRateFactor(2.0));
}

TEST_F(DocObservationIndex, CurveDerivativeSteps) {
  // s = 0.3 t + const for the linear solution at one rate (pumping well only).
  m_doc.m_bMultipleWells = 0;
  double d = 0.0;
  // At t <= 0 the linear mode differences 0 and 0.05.
  ASSERT_EQ(m_doc.SimulateDerivative(0.0, d, Params(), 0, 0), 1);
  double s1 = 0.0, s2 = 0.0;
  m_doc.SimulateCurveValue(0.0, s1, Params(), 0);
  m_doc.SimulateCurveValue(0.05, s2, Params(), 0);
  EXPECT_DOUBLE_EQ(d, (s2 - s1) / std::log(0.05 / 0.0));
  // Logarithmic: ds/dln t over exp(x -+ 0.05).
  ASSERT_EQ(m_doc.SimulateDerivative(20.0, d, Params(), 0, 1), 1);
  const double ta = std::exp(std::log(20.0) - 0.05), tb = std::exp(std::log(20.0) + 0.05);
  EXPECT_NEAR(d, 10.0 * 0.3 * (tb - ta) / 0.1, 1e-9);
}

TEST_F(DocObservationIndex, CooperJacobLinesInClosedForm) {
  // The lines belong to the straight-line solutions; the document draws them at
  // the first pumping well's last rate.
  CSolCooperJacob1946Step cj;  // with the skin term of its well losses
  Choose(cj, {50.0, 1e-4, 2.0});
  m_doc.m_dRateFactor = 3.0;
  double s = 0.0;
  ASSERT_EQ(m_doc.SimulateCurveValue(100.0, s, Params(), 1), 1);  // well B at r = 20
  const double Q = 30.0;
  const double base = Q / (4 * std::numbers::pi * 50.0);
  EXPECT_NEAR(s, base * std::log(2.2458 * 50.0 * 100.0 / (400.0 * 1e-4)) + 2 * base * 2.0, 1e-3 * base);
  EXPECT_NEAR(s,
              base * std::log(4 * std::exp(-0.5772156649015329) * 50.0 * 100.0 / (400.0 * 1e-4)) + 4 * base,
              1e-12);
  // Theis recovery line: log10(t / (S/S')) Q 2.303 / (4 pi T).
  CSolTheis1935Recovery rec;
  Choose(rec, {50.0, 2.0});
  ASSERT_EQ(m_doc.SimulateCurveValue(40.0, s, Params(), 0), 1);
  EXPECT_NEAR(s, std::log10(20.0) * Q * 2.303 / (4 * std::numbers::pi * 50.0), 1e-12);
  // The time after which u = r^2 S / (4 T t) is below u(c): t = r^2 S / (4 T u(c)).
  m_doc.m_nTestType = kTestPumping;
  Choose(cj, {50.0, 1e-4, 2.0});
  EXPECT_NEAR(m_doc.CooperJacobValidTime(1), 400.0 * 1e-4 / (4 * 50.0 * 0.01), 1e-15);
  m_doc.m_nTestType = kTestSlug;
  EXPECT_DOUBLE_EQ(m_doc.CooperJacobValidTime(1), 1.0);
}

TEST_F(DocObservationIndex, VisualMatchHandsPlotValuesToTheSolution) {
  Choose(m_sol, {8.0, 0.5, 0.0});
  m_sol.m_dTransmissivity = 8.0;
  m_sol.m_dStorativity = 0.5;
  m_doc.m_nMatchObsWell = 1;
  // Logarithmic axes: the points are log10 values; y1 = 2 y2 doubles T.
  ASSERT_EQ(m_doc.MatchFromPoints(1.0, std::log10(4.0), 1.0, std::log10(2.0), 1, 1), 1);
  EXPECT_DOUBLE_EQ(m_doc.m_paramValues[1], 16.0);
  EXPECT_DOUBLE_EQ(m_doc.m_paramValues[2], 1.0);
  EXPECT_DOUBLE_EQ(m_sol.m_dDistance, 20.0);
  EXPECT_EQ(m_sol.m_nMatchPlotType, 1);
  m_sol.m_bVisualMatching = false;
  EXPECT_EQ(m_doc.MatchFromPoints(1.0, 1.0, 1.0, 1.0, 0, 0), 0);
}

}  // namespace

namespace {

TEST(DocConstantHead, OneResponsePerSourceScaledByTheRateFactor) {
  CDocFixture f;
  CLinearSolution sol(0x10010);
  sol.SetConstantHeadDefaults();
  f.m_doc.m_nTestType = kTestConstantHead;
  CWell& ch = f.AddWell("CH", 0.0, 0.0, 0.25);
  ch.SetTestType(kTestConstantHead);
  f.SetRates(ch, {{0.0, 5.0}, {10.0, 7.0}, {20.0, 0.0}});
  ch.m_dConstantHead = 2.0;
  CWell& ow = f.AddWell("OW", 30.0, 40.0);
  f.SetObs(ow, {{1.0, 0.5}, {25.0, 0.2}});
  f.Choose(sol, {0.3, 0.05, 0.0});
  f.m_doc.CheckErrors();
  f.m_doc.m_dRateFactor = 3.0;
  f.m_doc.m_nPlotType = 1;
  // Only the first period, whatever t: (a t + c r) / (2 pi T) times f, T = 1.
  double s = 0.0;
  ASSERT_EQ(f.m_doc.SimulateDisplacement(15.0, s, f.Params(), ow), 1);
  EXPECT_NEAR(s, (0.3 * 15.0 + 0.05 * 50.0) / (2.0 * std::numbers::pi) * 3.0, 1e-12);
  EXPECT_DOUBLE_EQ(sol.m_dConstantHead, 2.0);
  // The residual plot takes the displacement of the period itself.
  f.m_doc.m_nPlotType = 12;
  ASSERT_EQ(f.m_doc.SimulateDisplacement(15.0, s, f.Params(), ow), 1);
  EXPECT_NEAR(s, 5.0 * 3.0 * (0.3 * 15.0 + 0.05 * 50.0), 1e-12);
}

}  // namespace

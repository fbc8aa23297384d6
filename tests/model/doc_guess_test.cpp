// Initial parameter guesses: Cooper-Jacob straight lines fitted to exact
// Cooper-Jacob drawdowns (single rate, variable rate, recovery) give T and S
// back to 1e-9; the failure results and messages; the slug-test straight line
// on an exact exponential decay; the shape factors; the step-test well
// efficiency and the well it borrows.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "model/doc_test_helpers.h"
#include "solutions/solution_params.h"

using namespace veld;

namespace {

constexpr double kPi = std::numbers::pi;

// Cooper and Jacob (1946) with superposition in time: the drawdown per rate step
// is 2.303 dQ / (4 pi T) log10(2.25 T (t - t_k) / (r^2 S)).
double CooperJacob(const std::vector<std::pair<double, double>>& periods, double T, double S, double r,
                   double t) {
  double s = 0.0;
  double qPrev = 0.0;
  for (const auto& [tk, Q] : periods) {
    if (tk < t) s += 2.303 * (Q - qPrev) / (4.0 * kPi * T) * std::log10(2.25 * T * (t - tk) / (r * r * S));
    qPrev = Q;
  }
  return s;
}

class DocGuess : public ::testing::Test, public CDocFixture {
protected:
  // A pumping well at the origin and an observation well at distance 40 whose
  // drawdowns follow Cooper-Jacob exactly at times t.
  void BuildPumping(const std::vector<std::pair<double, double>>& periods, const std::vector<double>& times) {
    SetRates(AddWell("PW", 0.0, 0.0, 0.1), periods);
    std::vector<std::pair<double, double>> pts;
    for (double t : times) pts.emplace_back(t, CooperJacob(periods, m_dT, m_dS, 40.0, t));
    SetObs(AddWell("OW", 24.0, 32.0), pts);
    m_doc.CheckErrors();
  }
  static std::vector<double> LogTimes(double t0, double t1, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(t0 * std::pow(t1 / t0, static_cast<double>(i) / (n - 1)));
    return v;
  }
  const std::string& LastMessage() const { return m_ui.Messages().back().strText; }

  const double m_dT = 150.0;
  const double m_dS = 3e-4;
  CLinearSolution m_sol;
};

TEST_F(DocGuess, CooperJacobLineGivesBackTAndSOfASingleRate) {
  BuildPumping({{0.0, 500.0}}, LogTimes(1.0, 1000.0, 25));
  double T = 0.0, S = 0.0;
  ASSERT_EQ(m_doc.CooperJacobFit(0, T, S), 0);
  EXPECT_NEAR(T, m_dT, 1e-9 * m_dT);
  EXPECT_NEAR(S, m_dS, 1e-9 * m_dS);
  // The fit over all data sees the same line.
  ASSERT_EQ(m_doc.CooperJacobFitAllData(T, S), 0);
  EXPECT_NEAR(T, m_dT, 1e-9 * m_dT);
  EXPECT_NEAR(S, m_dS, 1e-9 * m_dS);
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(DocGuess, RateSuperpositionGivesBackTAndSOfAStepTest) {
  const std::vector<std::pair<double, double>> steps{{0.0, 200.0}, {60.0, 350.0}, {120.0, 500.0}};
  BuildPumping(steps, LogTimes(0.5, 180.0, 40));
  double T = 0.0, S = 0.0;
  ASSERT_EQ(m_doc.CooperJacobFit(0, T, S), 0);
  EXPECT_NEAR(T, m_dT, 1e-9 * m_dT);
  EXPECT_NEAR(S, m_dS, 1e-9 * m_dS);
  // Stored as guesses with bounds of 0.01 and 100 times.
  Choose(m_sol, {1.0, 1.0, 0.0});
  ASSERT_EQ(m_doc.ComputeInitialGuessesPumping(0), 0);
  EXPECT_NEAR(m_doc.GetNamedValue(kSlotTransmissivity), m_dT, 1e-9 * m_dT);
  EXPECT_NEAR(m_doc.m_namedMin[kSlotTransmissivity], 0.01 * m_dT, 1e-9 * m_dT);
  EXPECT_NEAR(m_doc.m_namedMax[kSlotTransmissivity], 100.0 * m_dT, 1e-7 * m_dT);
  EXPECT_NEAR(m_doc.GetNamedValue(kSlotStorativity), m_dS, 1e-9 * m_dS);
  EXPECT_NEAR(m_doc.m_namedMax[kSlotStorativity], 100.0 * m_dS, 1e-7 * m_dS);
}

TEST_F(DocGuess, RecoveryLineGivesBackTAndTheStorativityRatio) {
  // Residual drawdown 2.303 Q / (4 pi T) log10((t / t') / (S/S')) after 100 of pumping.
  const double dRatio = 1.7;
  SetRates(AddWell("PW", 0.0, 0.0, 0.1), {{0.0, 500.0}, {100.0, 0.0}});
  std::vector<std::pair<double, double>> pts{{50.0, 3.0}};
  for (double t : LogTimes(101.0, 2000.0, 20))
    pts.emplace_back(t, 2.303 * 500.0 / (4.0 * kPi * m_dT) * std::log10(t / (t - 100.0) / dRatio));
  SetObs(AddWell("OW", 24.0, 32.0), pts);
  m_doc.CheckErrors();
  double T = 0.0, r = 0.0;
  ASSERT_EQ(m_doc.CooperJacobFit(1, T, r), 0);
  EXPECT_NEAR(T, m_dT, 1e-9 * m_dT);
  EXPECT_NEAR(r, dRatio, 1e-9 * dRatio);
  Choose(m_sol, {1.0, 1.0, 0.0});
  ASSERT_EQ(m_doc.ComputeInitialGuessesPumping(1), 0);
  EXPECT_NEAR(m_doc.GetNamedValue(kSlotStorativityRatio), dRatio, 1e-9);
}

TEST_F(DocGuess, ChoosingTheisGuessesFromTheData) {
  BuildPumping({{0.0, 500.0}}, LogTimes(1.0, 1000.0, 25));
  ASSERT_LT(m_doc.GetNamedValue(kSlotTransmissivity), 0.0);
  m_doc.m_pSolution = m_doc.FindSolution(0x10001);
  ASSERT_NE(m_doc.m_pSolution, nullptr);
  m_doc.m_bSolutionChosen = 1;
  m_doc.UpdateSolutionState(0, 0);
  EXPECT_NEAR(m_doc.m_paramValues[1], m_dT, 1e-9 * m_dT);
  EXPECT_NEAR(m_doc.m_paramValues[2], m_dS, 1e-9 * m_dS);
}

// A constant-head test: the well held s_w = 2 below static discharges as Jacob and
// Lohman's straight line says, Q(t) = 4 pi T s_w / (2.303 log10(2.25 T t / (r_w^2 S))).
// Every constant-head solution guesses T and S from the rate-normalized line
// s_w / Q against log t, which gives them back exactly.
TEST_F(DocGuess, EveryConstantHeadSolutionGuessesFromTheRateNormalizedLine) {
  constexpr double sw = 2.0, rw = 0.1;
  m_doc.m_nTestType = kTestConstantHead;
  CWell& w = AddWell("CH", 0.0, 0.0, rw);
  w.SetTestType(kTestConstantHead);
  w.m_dConstantHead = sw;
  std::vector<std::pair<double, double>> discharges;
  for (double t : LogTimes(1.0, 1000.0, 30))
    discharges.emplace_back(
        t, 4.0 * kPi * m_dT * sw / (2.303 * std::log10(2.25 * m_dT * t / (rw * rw * m_dS))));
  SetRates(w, discharges);
  w.RefreshRates();
  m_doc.CheckErrors();
  ASSERT_FALSE(m_doc.m_observationWells.empty());

  int nChosen = 0;
  for (const auto& p : m_doc.m_solutions.Objects()) {
    if (p->GetTestType() != kConstantHeadTest) continue;
    SCOPED_TRACE(p->GetListTitle());
    ++nChosen;
    m_doc.SetNamedValue(kSlotTransmissivity, 0.0);
    m_doc.m_pSolution = p.get();
    m_doc.m_bSolutionChosen = 1;
    m_doc.m_nSolutionGroup = p->GetGroup();
    m_doc.m_nSolutionIndex = p->GetIndex();
    m_doc.UpdateSolutionState(0, 0);
    EXPECT_NEAR(m_doc.GetNamedValue(kSlotTransmissivity), m_dT, 1e-9 * m_dT);
    EXPECT_NEAR(m_doc.GetNamedValue(kSlotStorativity), m_dS, 1e-9 * m_dS);
  }
  EXPECT_GT(nChosen, 5);
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(DocGuess, LackOfDataIsReportedOnceAndGivesMinusTwo) {
  struct Case {
    std::vector<std::pair<double, double>> rates;
    std::vector<std::pair<double, double>> obs;
    int nMode;  // 0 pumping, 1 recovery, 2 the fit over all data
    const char* pText;
  } cases[] = {
      {{},
       {{1.0, 0.1}, {2.0, 0.2}},
       0,
       "Data set contains no pumping periods!\nUnable to compute initial guesses!"},
      // A period at rate 0 is a recovery, not a pumping period.
      {{{0.0, 0.0}},
       {{1.0, 0.1}, {2.0, 0.2}},
       0,
       "Data set contains no pumping periods!\nUnable to compute initial guesses!"},
      {{{0.0, 0.0}},
       {{1.0, 0.1}, {2.0, 0.2}},
       2,
       "Data set contains no pumping periods!\nUnable to compute initial guesses!"},
      {{{0.0, 5.0}, {10.0, 0.0}},
       {{5.0, 0.1}, {12.0, 0.2}, {20.0, 0.1}},
       0,
       "Insufficient data prior to first recovery period!\nUnable to compute initial guesses!"},
      {{{0.0, 5.0}},
       {{1.0, 0.1}, {2.0, 0.2}},
       1,
       "Data set contains no recovery periods!\nUnable to compute initial guesses!"},
      {{{0.0, 5.0}, {10.0, 0.0}},
       {{5.0, 0.1}, {8.0, 0.2}, {20.0, 0.1}},
       1,
       "Insufficient data during first recovery period!\nUnable to compute initial guesses!"},
  };
  for (const Case& c : cases) {
    CDocFixture f;
    CLinearSolution sol;
    CWell& pw = f.AddWell("PW", 0.0, 0.0);
    if (!c.rates.empty()) f.SetRates(pw, c.rates);
    f.SetObs(f.AddWell("OW", 10.0, 0.0), c.obs);
    f.m_doc.CheckErrors();
    f.Choose(sol, {1.0, 1.0, 0.0});
    f.m_doc.m_bDataValid = 1;
    const int nResult = c.nMode == 2 ? f.m_doc.ComputeInitialGuessesRateNormalized()
                                     : f.m_doc.ComputeInitialGuessesPumping(c.nMode);
    EXPECT_EQ(nResult, -2) << c.pText;
    ASSERT_EQ(f.m_ui.Messages().size(), 1u) << c.pText;
    EXPECT_EQ(f.m_ui.Messages()[0].strText, c.pText);
    EXPECT_EQ(f.m_ui.Messages()[0].nIcon, MsgIcon::None);
    EXPECT_EQ(f.m_ui.Messages()[0].nButtons, MsgButtons::Ok);
    // A data set without errors restarts from T = 1.
    EXPECT_EQ(f.m_doc.GetNamedValue(kSlotTransmissivity), 1.0);
  }
}

TEST_F(DocGuess, NoSolutionChangesNothing) {
  BuildPumping({{0.0, 500.0}}, LogTimes(1.0, 1000.0, 5));
  EXPECT_EQ(m_doc.ComputeInitialGuessesPumping(0), 1);
  EXPECT_EQ(m_doc.ComputeInitialGuessesRateNormalized(), 1);
  EXPECT_EQ(m_doc.GetNamedValue(kSlotTransmissivity), -1.0);
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(DocGuess, FlatOrFallingLinesAndZeroRatesNeverGiveInfinity) {
  // Constant drawdown: slope 0.
  SetRates(AddWell("PW", 0.0, 0.0, 0.1), {{0.0, 500.0}});
  SetObs(AddWell("OW", 24.0, 32.0), {{1.0, 2.0}, {10.0, 2.0}, {100.0, 2.0}});
  m_doc.CheckErrors();
  double T = -5.0, S = -5.0;
  EXPECT_EQ(m_doc.CooperJacobFit(0, T, S), -1);
  EXPECT_TRUE(std::isfinite(T));
  EXPECT_EQ(m_doc.CooperJacobFitAllData(T, S), -1);
  EXPECT_TRUE(std::isfinite(T));
  Choose(m_sol, {1.0, 1.0, 0.0});
  EXPECT_EQ(m_doc.ComputeInitialGuessesPumping(0), -1);
  EXPECT_EQ(m_doc.GetNamedValue(kSlotTransmissivity), 1.0);
  EXPECT_TRUE(m_ui.Messages().empty());

  // Falling drawdown: a negative T is handed back with -1.
  CWell& ow = *m_doc.m_observationWells[0];
  ow.m_dValues[3] = 1.0;
  EXPECT_EQ(m_doc.CooperJacobFit(0, T, S), -1);
  EXPECT_LT(T, 0.0);

  // Every point in a period of rate 0: nothing to normalise by.
  m_doc.m_pumpingWells[0]->m_dRates[1] = 0.0;
  EXPECT_EQ(m_doc.CooperJacobFit(0, T, S), -2);
  EXPECT_EQ(m_doc.CooperJacobFitAllData(T, S), -2);
  EXPECT_TRUE(std::isfinite(T) && std::isfinite(S));
}

TEST_F(DocGuess, ZeroDistanceGivesMinusThree) {
  CWell& pw = AddWell("PW", 0.0, 0.0, 0.0);
  SetRates(pw, {{0.0, 500.0}});
  std::vector<std::pair<double, double>> pts;
  for (double t : LogTimes(1.0, 100.0, 5)) pts.emplace_back(t, std::log10(t) + 1.0);
  SetObs(pw, pts);
  m_doc.CheckErrors();
  double T = 0.0, S = 0.0;
  EXPECT_EQ(m_doc.CooperJacobFit(0, T, S), -3);
  EXPECT_GT(T, 0.0);
}

// ---- Slug tests ----------------------------------------------------------------------------

class DocSlugGuess : public ::testing::Test, public CDocFixture {
protected:
  // A test well of radius 0.1 (casing 0.05), screen 2..6 in an aquifer of b = 10.
  CWell& Build(double H0, double K, int nPoints = 12) {
    m_doc.m_nTestType = kTestSlug;
    m_doc.m_dThickness = 10.0;
    CWell& w = AddWell("TW", 0.0, 0.0, 0.1);
    w.SetRadii(0.05, 0.1, 0.1, 0.0, 0.0);
    w.SetSlugScreen(2.0, 6.0, 0.0);
    w.SetInitialDisplacement(H0);
    w.SetStaticWaterColumn(6.0);
    m_doc.CheckErrors();
    // ln(Re/rw) of Hvorslev for a screen shorter than b: asinh(L / (2 rw)).
    const double F = std::asinh(4.0 / (2.0 * 0.1));
    const double lambda = 2.0 * K * 4.0 / (0.05 * 0.05 * F);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < nPoints; ++i) pts.emplace_back(0.5 * i, 0.9 * H0 * std::exp(-lambda * 0.5 * i));
    SetObs(w, pts);
    m_doc.CheckErrors();
    return w;
  }
  CLinearSolution m_hvorslev{0x10300};
};

TEST_F(DocSlugGuess, StraightLineGivesBackKAndY0) {
  Build(2.0, 1e-3);
  Choose(m_hvorslev, {1.0, 1.0});
  EXPECT_NEAR(m_doc.ComputeShapeFactor(), std::asinh(20.0), 1e-12);
  ASSERT_EQ(m_doc.ComputeInitialGuessesStraightLine(), 0);
  EXPECT_NEAR(m_doc.GetNamedValue(kSlotTransmissivity), 1e-3 * 10.0, 1e-12);
  EXPECT_NEAR(m_doc.GetNamedValue(kSlotInitialDisplacement), 1.8, 1e-12);
  EXPECT_NEAR(m_doc.m_namedMin[kSlotInitialDisplacement], 0.018, 1e-12);
  // A slug test that never oscillates below zero is fitted as a straight line too.
  m_doc.SetNamedValue(kSlotTransmissivity, -1.0);
  ASSERT_EQ(m_doc.ComputeInitialGuessesSlug(), 0);
  EXPECT_NEAR(m_doc.GetNamedValue(kSlotTransmissivity), 1e-2, 1e-12);
}

TEST_F(DocSlugGuess, NegativeInitialDisplacementKeepsItsBoundsInOrder) {
  Build(-2.0, 1e-3);
  Choose(m_hvorslev, {1.0, 1.0});
  ASSERT_EQ(m_doc.ComputeInitialGuessesStraightLine(), 0);
  const double y0 = m_doc.GetNamedValue(kSlotInitialDisplacement);
  EXPECT_NEAR(y0, -1.8, 1e-12);
  EXPECT_DOUBLE_EQ(m_doc.m_namedMin[kSlotInitialDisplacement], 100.0 * y0);
  EXPECT_DOUBLE_EQ(m_doc.m_namedMax[kSlotInitialDisplacement], 0.01 * y0);
}

TEST_F(DocSlugGuess, TooFewPointsAreReported) {
  Build(2.0, 1e-3, 1);
  Choose(m_hvorslev, {1.0, 1.0});
  EXPECT_EQ(m_doc.ComputeInitialGuessesStraightLine(), -2);
  EXPECT_EQ(m_doc.ComputeInitialGuessesSlug(), -2);
  ASSERT_EQ(m_ui.Messages().size(), 2u);
  EXPECT_EQ(m_ui.Messages()[0].strText, "Insufficient data!\nUnable to compute initial guesses!");
  EXPECT_EQ(m_doc.GetNamedValue(kSlotTransmissivity), 1.0);
}

TEST_F(DocSlugGuess, OscillationBelowZeroGivesTheInertialGuess) {
  CWell& w = Build(2.0, 1e-3);
  Choose(m_hvorslev, {1.0, 1.0});
  // Damped oscillation: the lowest normalized value, -0.4, at t = 1.5.
  w.ClearObservations();
  SetObs(w, {{0.0, 2.0}, {0.5, 0.6}, {1.0, -0.3}, {1.5, -0.8}, {2.0, -0.1}, {2.5, 0.2}});
  m_doc.CheckErrors();
  ASSERT_EQ(m_doc.ComputeInitialGuessesSlug(), 0);
  const double d = 4.0;  // min(H, L)
  const double Le = 6.0 - d + d * 0.05 * 0.05 / (2.0 * 0.1 * 0.1);
  EXPECT_DOUBLE_EQ(m_doc.GetNamedValue(kSlotEffectiveLength), Le);
  const double omega = std::sqrt(9.81 * 3.2808 * 3600.0 / Le);  // ft and min
  const double decay = -std::log(0.4) / (omega * 1.5);
  const double T = 10.0 * 0.05 * 0.05 * omega * std::asinh(20.0) / (4.0 * d * decay);
  EXPECT_NEAR(m_doc.GetNamedValue(kSlotTransmissivity), T, 1e-12 * T);
  EXPECT_DOUBLE_EQ(m_doc.GetNamedValue(kSlotStorativity), 0.0001);
  EXPECT_DOUBLE_EQ(m_doc.GetNamedValue(kSlotInitialDisplacement), 2.0);
}

// ln(Re/rw) of a test well with screen length L, radius rw, screen bottom H
// below the water table in an aquifer of thickness b.
double ShapeFactorOf(std::uint32_t nCode, double L, double rw, double H, double b) {
  CDocFixture f;
  CLinearSolution sol(nCode);
  f.m_doc.m_nTestType = kTestSlug;
  f.m_doc.m_dThickness = b;
  CWell& w = f.AddWell("TW", 0.0, 0.0, rw);
  w.SetSlugScreen(H - L, H, 0.0);
  f.SetObs(w, {{1.0, 0.5}, {2.0, 0.2}});
  f.m_doc.CheckErrors();
  f.Choose(sol, {1.0, 1.0});
  return f.m_doc.ComputeShapeFactor();
}

TEST(DocShapeFactor, BouwerRiceAgainstPublishedCoefficients) {
  // Bouwer and Rice (1976) ln(Re/rw) for (L, rw, H, b): the values of our
  // coefficient fits, and the Van Rooy (1988) fits of the same chart, which
  // differ by a few per cent (../shared/reference/values.md, section 5.3).
  struct Case {
    double L, rw, H, b, dOurs, dVanRooy;
  } cases[] = {
      {1, 0.1, 5, 20, 1.6587138, 1.64615191109310},
      {1, 0.1, 5, 5, 2.4423845, 2.50160109449599},       // screen reaching the base: C
      {3, 0.05, 10, 1000, 3.1463619, 3.15818614462115},  // ln((b - H)/rw) beyond 6
      {10, 0.05, 10, 10, 4.1299013, 4.14107807561912},
      {10, 0.34375, 17.92, 18.92, 2.6619248, 2.65939667588085},
  };
  for (std::uint32_t nCode : {0x10100u, 0x30100u, 0x30C00u}) {
    for (const Case& c : cases) {
      const double v = ShapeFactorOf(nCode, c.L, c.rw, c.H, c.b);
      EXPECT_NEAR(v, c.dOurs, 1e-7 * c.dOurs) << c.L << " " << c.H << " " << c.b;
      EXPECT_NEAR(v, c.dVanRooy, 0.03 * c.dVanRooy);
    }
  }
  // The logarithm is capped: a thicker aquifer below ln((b - H)/rw) = 6 changes nothing.
  EXPECT_DOUBLE_EQ(ShapeFactorOf(0x10100, 3, 0.05, 10, 1000), ShapeFactorOf(0x10100, 3, 0.05, 10, 5000));
  EXPECT_NE(ShapeFactorOf(0x10100, 1, 0.1, 5, 20), ShapeFactorOf(0x10100, 1, 0.1, 5, 30));
}

TEST(DocShapeFactor, BouwerRiceConductivityFromTwoPoints) {
  // Bouwer and Rice (1976) K = rc^2 ln(Re/rw) / (2 L) (1/t) ln(y0/yt) for
  // rc 0.05, L 1, rw 0.1, H 5, b 20, t 60, y0 0.5, yt 0.1: 5.51954019862308e-5
  // with the Van Rooy ln(Re/rw) 1.64615191109310 (../shared/reference/values.md);
  // our fits give ln(Re/rw) = 1.6587138.
  CDocFixture f;
  CLinearSolution br(0x10100);
  f.m_doc.m_nTestType = kTestSlug;
  f.m_doc.m_dThickness = 20.0;
  CWell& w = f.AddWell("TW", 0.0, 0.0, 0.1);
  w.SetRadii(0.05, 0.1, 0.1, 0.0, 0.0);
  w.SetSlugScreen(4.0, 5.0, 0.0);
  w.SetInitialDisplacement(0.5);
  f.SetObs(w, {{0.0, 0.5}, {60.0, 0.1}});
  f.m_doc.CheckErrors();
  f.Choose(br, {1.0, 1.0});
  ASSERT_EQ(f.m_doc.ComputeInitialGuessesStraightLine(), 0);
  const double K = 5.51954019862308e-5 * 1.6587138 / 1.64615191109310;
  EXPECT_NEAR(f.m_doc.GetNamedValue(kSlotTransmissivity) / 20.0, K, 1e-7 * K);
  EXPECT_NEAR(f.m_doc.GetNamedValue(kSlotInitialDisplacement), 0.5, 1e-12);
}

TEST(DocShapeFactor, HvorslevAgainstThePublishedShapeFactor) {
  // Hvorslev (1951) F = 2 pi L / ln(L/R + sqrt(1 + (L/R)^2)) for a screen through
  // the whole aquifer (../shared/reference/values.md, hvorslev_F).
  struct Case {
    double L, R, F;
  } cases[] = {{1, 0.05, 1.70298921759946},
               {1, 0.1, 2.09563645243765},
               {5, 0.05, 5.92938779113371},
               {10, 0.025, 9.39947463591448}};
  for (const Case& c : cases)
    EXPECT_NEAR(ShapeFactorOf(0x10300, c.L, c.R, c.L, c.L), 2.0 * kPi * c.L / c.F, 1e-12)
        << c.L << " " << c.R;
  // A screen inside the aquifer counts half its length.
  EXPECT_NEAR(ShapeFactorOf(0x10300, 4, 0.1, 6, 10), std::asinh(20.0), 1e-12);
}

// ---- Step-test well efficiency -------------------------------------------------------------

TEST_F(DocGuess, WellEfficiencyBorrowsTheWellAndPutsItBack) {
  CWell& pw = AddWell("PW", 0.0, 0.0, 0.2);
  SetRates(pw, {{0.0, 100.0}, {60.0, 200.0}, {120.0, 300.0}});
  SetObs(pw, {{10.0, 1.0}, {70.0, 2.0}, {130.0, 3.0}});
  m_doc.CheckErrors();
  m_sol.m_bWellLoss = true;
  m_sol.m_dTransmissivity = 50.0;
  m_sol.m_dStorativity = 1e-3;
  Choose(m_sol, {0.01, 0.1, 2e-5});
  m_doc.m_dWellLossTime = 1000.0;
  const std::vector<double> rates{pw.m_dRates[1], pw.m_dRates[2], pw.m_dRates[3]};

  double dCoefficient = 0.0, dEfficiency = 0.0, dTime = 0.0;
  ASSERT_EQ(m_doc.ComputeWellEfficiency(dCoefficient, dEfficiency, dTime), 1);
  EXPECT_EQ(pw.GetRateCount(), 3);
  EXPECT_EQ(pw.m_nPumpingPeriods, 3);
  EXPECT_EQ((std::vector<double>{pw.m_dRates[1], pw.m_dRates[2], pw.m_dRates[3]}), rates);

  // One rate of 300 from t = 0: s = 300 (a t + c rw) + C 300^2 at t = 1000.
  const double s = 300.0 * (0.01 * 1000.0 + 0.1 * 0.2) + 2e-5 * 300.0 * 300.0;
  const double dSlope = 2.303 / (4.0 * kPi * 50.0);
  const double dIntercept = dSlope * std::log10(2.25 * 50.0 / (0.2 * 0.2 * 1e-3));
  const double dExpected = (s - 2e-5 * 300.0 * 300.0) / 300.0 - dIntercept;
  EXPECT_NEAR(dCoefficient, dExpected, 1e-9);
  EXPECT_NEAR(dEfficiency, dExpected * 300.0 * 100.0 / s, 1e-9);
  EXPECT_EQ(dTime, 1000.0);

  // An evaluation that fails by throwing still gives the well its rates back.
  struct CFailingSolution : CLinearSolution {
    double Displacement(double) override { throw std::runtime_error("evaluation failed"); }
  } failing;
  failing.m_bWellLoss = true;
  Choose(failing, {0.01, 0.1, 2e-5});
  EXPECT_THROW(m_doc.ComputeWellEfficiency(dCoefficient, dEfficiency, dTime), std::runtime_error);
  EXPECT_EQ(pw.GetRateCount(), 3);
  EXPECT_EQ(pw.m_nPumpingPeriods, 3);
  EXPECT_EQ((std::vector<double>{pw.m_dRates[1], pw.m_dRates[2], pw.m_dRates[3]}), rates);
  Choose(m_sol, {0.01, 0.1, 2e-5});

  // A last rate of 0 leaves nothing to relate the losses to.
  pw.m_dRates[3] = 0.0;
  pw.m_dRates[2] = 0.0;
  pw.m_dRates[1] = 0.0;
  EXPECT_EQ(m_doc.ComputeWellEfficiency(dCoefficient, dEfficiency, dTime), 0);
  EXPECT_TRUE(std::isfinite(dCoefficient) && std::isfinite(dEfficiency));
}

}  // namespace

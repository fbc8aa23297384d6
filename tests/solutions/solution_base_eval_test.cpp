// The evaluation chain of the solution root: times, geometry, well losses,
// constant-head conversions, matching and the time search.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "model/well.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_base.h"
#include "solutions/test_solution.h"

namespace veld {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(SolutionEval, ElapsedTimeByKindOfSolution) {
  CTestSolution sol(kGroupConfined, 1);
  sol.SetTimeReference(2.0, 1.0, 2.0, 3.0, 5.0);
  EXPECT_EQ(sol.ElapsedTime(10.0), 7.0);
  sol.m_bAgarwalMode = true;
  EXPECT_EQ(sol.ElapsedTime(10.0), 10.0);
  sol.m_bAgarwalMode = false;

  // Recovery ratio: t = 10 after a period starting at 0 with pumping stopped at 5.
  CTestSolution rec(kGroupConfined, 4);
  rec.m_nDefaultTransform = 0x200;
  rec.SetTimeReference(1.0, 0.0, 1.0, 0.0, 5.0);
  EXPECT_EQ(rec.ElapsedTime(10.0), 2.0);

  // A constant-head solution never reaches time zero.
  CTestSolution ch(kGroupConfined, 0x12);
  ch.SetConstantHeadDefaults();
  ch.SetTimeReference(1.0, 0.0, 1.0, 3.0, 5.0);
  EXPECT_EQ(ch.ElapsedTime(0.0), 2.2250738585072014e-308);
  EXPECT_EQ(ch.ElapsedTime(-1.0), DBL_MIN);
  EXPECT_EQ(ch.ElapsedTime(4.0), 4.0);
}

TEST(SolutionEval, SetTimeReferenceKeepsRateStep) {
  CTestSolution sol(kGroupConfined, 1);
  sol.SetTimeReference(300.0, 100.0, 250.0, 60.0, 600.0);
  EXPECT_EQ(sol.m_dRate, 300.0);
  EXPECT_EQ(sol.m_dPrevRate, 100.0);
  EXPECT_EQ(sol.m_dRateStep, 200.0);
  EXPECT_EQ(sol.m_dRefRate, 250.0);
  EXPECT_EQ(sol.m_dPeriodStart, 60.0);
  EXPECT_EQ(sol.m_dStopTime, 600.0);
}

// One solution loaded like the document does for a pumping-test value: observation
// point first, then for each rate period the time reference and EvaluateAt.
TEST(SolutionEval, TwoRatePeriodsSuperposeThroughEvaluateAt) {
  const double T = 150.0, S = 2.5e-4, r = 40.0;
  const double Q1 = 500.0, Q2 = 800.0, t2 = 120.0, t = 400.0;
  CTestSolution sol(kGroupConfined, 1);
  sol.SetThickness(20.0);
  sol.SetObservationWell({r, 0.0, 0.05, 0.05, 0.0, 0.0, 0.0, 20.0, 0.0, 0});
  const double values[] = {0.0, T, S};
  sol.SetParameters(values, 1.0);
  sol.SetPumpingWellEx({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 0.0, 20.0, 0.0, 0}, 0.0, 0.0);

  // The pumping well's rate periods; element 0 is the rate before pumping.
  CWell well;
  ASSERT_EQ(well.AddRatePeriod(0.0, Q1, 1), 1);
  ASSERT_EQ(well.AddRatePeriod(t2, Q2, 2), 1);
  double s = 0.0;
  for (int k = 1; k <= well.GetRateCount(); ++k) {
    sol.SetTimeReference(well.GetRate(k), well.GetRate(k - 1), Q2, well.GetRateTime(k), 1e30);
    if (well.GetRateTime(k) < t) s += sol.EvaluateAt(t);
  }

  // By hand: s = Q1 W(u1) / (4 pi T) + (Q2 - Q1) W(u2) / (4 pi T).
  const double u1 = r * r * S / (4.0 * T * t);
  const double u2 = r * r * S / (4.0 * T * (t - t2));
  const double dHand = (Q1 * -std::expint(-u1) + (Q2 - Q1) * -std::expint(-u2)) / (4.0 * kPi * T);
  EXPECT_NEAR(s, dHand, 1e-12 * std::fabs(dHand));
  EXPECT_EQ(sol.m_dDistance, r);
}

TEST(SolutionEval, WellDistanceAndPenetrationCodes) {
  CTestSolution sol(kGroupConfined, 1);
  sol.SetObservationWell({3.0, 4.0, 0, 0, 0, 0, 0, 0, 0, 0x10001});
  sol.SetPumpingWell({0.0, 0.0, 0, 0, 0, 0, 0, 0, 0.0, 0x20003});
  EXPECT_EQ(sol.WellDistance(), 5.0);
  EXPECT_EQ(sol.m_obs.nPenetration, 1);  // the layer code is dropped
  EXPECT_EQ(sol.m_src.nPenetration, 3);

  CTestSolution two(kGroupLeaky, 5);  // the two-aquifer solution keeps it
  two.SetObservationWell({3.0, 4.0, 0, 0, 0, 0, 0, 0, 0, 0x10001});
  EXPECT_EQ(two.m_obs.nPenetration, 0x10001);
}

TEST(SolutionEval, PenetrationRatiosAndFullScreens) {
  CTestSolution sol(kGroupConfined, 1);
  sol.SetThickness(50.0);
  // A fully penetrating source has screen length b whatever its stored screen.
  sol.SetPumpingWellEx({0, 0, 0.1, 0.1, 0, 0, 5.0, 15.0, 0.0, 0}, 0.0, 10.0);
  sol.SetObservationWell({10, 0, 0.1, 0.1, 0, 0, 10.0, 20.0, 35.0, 1});
  EXPECT_EQ(sol.m_src.dScreenLength, 10.0);
  sol.UpdatePenetrationRatios();
  EXPECT_EQ(sol.m_src.dScreenLength, 50.0);
  EXPECT_EQ(sol.m_obs.dScreenLength, 10.0);
  const PenetrationRatios& q = sol.m_ratios;
  EXPECT_DOUBLE_EQ(q.dSrcTop, 0.1);
  EXPECT_DOUBLE_EQ(q.dSrcBottom, 0.3);
  EXPECT_DOUBLE_EQ(q.dSrcTopC, 0.9);
  EXPECT_DOUBLE_EQ(q.dSrcBottomC, 0.7);
  EXPECT_DOUBLE_EQ(q.dObsTop, 0.2);
  EXPECT_DOUBLE_EQ(q.dObsBottom, 0.4);
  EXPECT_DOUBLE_EQ(q.dObsDepth, 0.7);
  EXPECT_DOUBLE_EQ(q.dObsDepthC, 0.3);
  EXPECT_DOUBLE_EQ(q.dHorizontalDepthC, 0.8);

  sol.SetObservationWell({10, 0, 0.1, 0.1, 0, 0, 10.0, 20.0, 35.0, 0});
  sol.UpdatePenetrationRatios();
  EXPECT_EQ(sol.m_obs.dScreenLength, 50.0);

  // A point in the aquitard measures its ratios against the aquitard's thickness.
  CTestSolution two(kGroupLeaky, 5);
  two.SetThickness(50.0);
  two.m_dAquitardThickness1 = 8.0;
  two.SetPumpingWell({0, 0, 0.1, 0.1, 0, 0, 0, 50, 0.0, 0});
  two.SetObservationWell({10, 0, 0.1, 0.1, 0, 0, 2.0, 4.0, 6.0, 0x10001});
  two.UpdatePenetrationRatios();
  EXPECT_DOUBLE_EQ(two.m_ratios.dObsTop, 0.25);
  EXPECT_DOUBLE_EQ(two.m_ratios.dObsBottom, 0.5);
  EXPECT_DOUBLE_EQ(two.m_ratios.dObsDepthC, 0.25);
}

TEST(SolutionEval, NonlinearWellLossOnlyAtThePumpingWell) {
  CTestSolution sol(kGroupConfined, 5);
  sol.m_bWellLoss = true;
  sol.m_dWellLossC = 2e-6;
  sol.m_dWellLossP = 2.5;
  sol.SetPumpingWell({0, 0, 0.1, 0.1, 0, 0, 0, 10, 0.0, 0});
  sol.SetTimeReference(400.0, 100.0, 400.0, 0.0, 1e9);

  sol.SetObservationWell({1.0, 0.0, 0.1, 0.1, 0, 0, 0, 10, 0, 0});
  EXPECT_EQ(sol.NonlinearWellLoss(), 0.0);

  sol.SetObservationWell({0.0, 0.0, 0.1, 0.1, 0, 0, 0, 10, 0, 0});
  EXPECT_DOUBLE_EQ(sol.NonlinearWellLoss(), 2e-6 * std::pow(400.0, 2.5));
  sol.m_bAgarwalMode = true;
  EXPECT_DOUBLE_EQ(sol.NonlinearWellLoss(), 2e-6 * std::pow(100.0, 2.5));
  sol.m_bAgarwalMode = false;

  // An injection period gives a rise of the same size, not a NaN.
  sol.SetTimeReference(-400.0, 0.0, -400.0, 0.0, 1e9);
  EXPECT_DOUBLE_EQ(sol.NonlinearWellLoss(), -2e-6 * std::pow(400.0, 2.5));

  sol.m_bWellLoss = false;
  EXPECT_EQ(sol.NonlinearWellLoss(), 0.0);
}

TEST(SolutionEval, LinearWellLossIsTwiceSkinOverScreenFraction) {
  CTestSolution sol(kGroupConfined, 5);
  sol.m_bWellLoss = true;
  sol.m_dSkin = 1.5;
  sol.SetThickness(40.0);
  sol.SetPumpingWell({0, 0, 0.1, 0.1, 0, 0, 10.0, 20.0, 0.0, 1});
  sol.SetObservationWell({0, 0, 0.1, 0.1, 0, 0, 10.0, 20.0, 0, 1});
  sol.UpdatePenetrationRatios();
  EXPECT_EQ(sol.LinearWellLoss(), 3.0);  // partial penetration not on
  sol.m_bPartialPenetrationOn = true;
  EXPECT_EQ(sol.LinearWellLoss(), 3.0);  // the solution lacks the capability
  sol.m_bPartialPenetration = true;
  EXPECT_DOUBLE_EQ(sol.LinearWellLoss(), 3.0 / 0.25);
  sol.SetObservationWell({0.5, 0, 0.1, 0.1, 0, 0, 10.0, 20.0, 0, 1});
  EXPECT_EQ(sol.LinearWellLoss(), 0.0);
}

TEST(SolutionEval, DimensionlessFactors) {
  CTestSolution sol(kGroupConfined, 1);
  sol.m_dTransmissivity = 100.0;
  sol.m_dStorativity = 1e-3;
  EXPECT_DOUBLE_EQ(sol.DimensionlessDrawdownFactor(50.0), 4.0 * kPi * 100.0 / 50.0);
  EXPECT_DOUBLE_EQ(sol.DimensionlessTimeFactor(10.0, 0.1), 100.0 / (1e-3 * 100.0));
  EXPECT_DOUBLE_EQ(sol.DimensionlessTimeFactor(0.05, 0.1), 100.0 / (1e-3 * 0.01));
  sol.m_bLineSource = false;
  EXPECT_DOUBLE_EQ(sol.DimensionlessTimeFactor(10.0, 0.1), 100.0 / (1e-3 * 0.01));

  CTestSolution slug(kGroupConfined, 0x100);
  slug.m_dTransmissivity = 2.0;
  slug.m_dH0 = 0.5;
  slug.SetPumpingWell({0, 0, 0.05, 0.1, 0.0, 0, 0, 1, 0.0, 0});
  EXPECT_DOUBLE_EQ(slug.DimensionlessDrawdownFactor(50.0), 2.0);
  EXPECT_DOUBLE_EQ(slug.DimensionlessTimeFactor(10.0, 0.1), 2.0 / 0.0025);

  CTestSolution ch(kGroupConfined, 0x12);
  ch.SetConstantHeadDefaults();
  ch.m_dTransmissivity = 10.0;
  ch.m_dConstantHead = 4.0;
  EXPECT_DOUBLE_EQ(ch.ConstantHeadFactor(), 1.0 / (2.0 * kPi * 40.0));
  EXPECT_DOUBLE_EQ(ch.DimensionlessDrawdownFactor(50.0), ch.ConstantHeadFactor());
}

TEST(SolutionEval, ConstantHeadScaledAndUnscaledResponses) {
  CTestSolution ch(kGroupConfined, 0x12);
  ch.SetConstantHeadDefaults();
  const double values[] = {0.0, 25.0, 1e-4};
  ch.SetParameters(values, 1.0);
  ch.m_dKyKx = 4.0;
  ch.m_dConstantHead = 3.0;
  ch.m_dAuxValue = 0.7;
  ch.SetPumpingWell({0, 0, 0.1, 0.1, 0, 0, 0, 10, 0.0, 0});
  ch.SetObservationWell({20.0, 0, 0.1, 0.1, 0, 0, 0, 10, 0, 0});
  EXPECT_DOUBLE_EQ(ch.EvaluateAndGetAux(100.0), 0.7);
  EXPECT_DOUBLE_EQ(ch.ScaledResponse(100.0), 0.7 * 3.0 * 2.0 * kPi * 25.0 * 2.0);
  const double sD = -std::expint(-(400.0 * 1e-4 / (4.0 * 25.0 * 100.0)));
  EXPECT_NEAR(ch.UnscaledResponse(100.0), sD / (25.0 * 2.0 * 2.0 * kPi * 0.7), 1e-14);
}

TEST(SolutionEval, MatchFromPointsScalesTAndS) {
  CTestSolution sol(kGroupConfined, 1);
  sol.m_dTransmissivity = 10.0;
  sol.m_dStorativity = 1e-4;
  double params[3] = {0, 0, 0};
  EXPECT_EQ(sol.MatchFromPoints(params, 3.0, 2.0, 3.0, 1.0), 1);
  EXPECT_EQ(params[1], 20.0);
  EXPECT_DOUBLE_EQ(params[2], 2e-4);
  EXPECT_EQ(sol.m_dTransmissivity, 20.0);
  // A drag to a later time raises S in proportion.
  sol.MatchFromPoints(params, 2.0, 1.0, 6.0, 1.0);
  EXPECT_EQ(params[1], 20.0);
  EXPECT_DOUBLE_EQ(params[2], 6e-4);
}

TEST(SolutionEval, CooperJacobLineApproximatesTheisAtSmallU) {
  CTestSolution sol(kGroupConfined, 2);
  sol.m_dTransmissivity = 80.0;
  sol.m_dStorativity = 3e-4;
  sol.m_dSkin = 2.0;
  sol.m_dWellLossC = 1e-5;
  sol.m_dWellLossP = 2.2;
  double dSkinTerm = 0, dC = 0, dP = 0, dIntercept = 0, dSlope = 0;
  const double r = 5.0;
  ASSERT_EQ(sol.CooperJacobLine(r, dSkinTerm, dC, dP, dIntercept, dSlope), 1);
  EXPECT_DOUBLE_EQ(dSkinTerm, 2.0 / (2.0 * kPi * 80.0));
  EXPECT_EQ(dC, 1e-5);
  EXPECT_EQ(dP, 2.2);
  EXPECT_DOUBLE_EQ(dSlope, 2.303 / (4.0 * kPi * 80.0));
  // Where u is small the line agrees with W(u) / (4 pi T) to the rounding of 2.303.
  for (double t : {1e3, 1e4, 1e5}) {
    const double u = r * r * 3e-4 / (4.0 * 80.0 * t);
    const double dTheis = -std::expint(-u) / (4.0 * kPi * 80.0);
    EXPECT_NEAR(dSlope * std::log10(t) + dIntercept, dTheis, 2e-3 * dTheis) << t;
  }
}

TEST(SolutionEval, EffectiveCasingRadiusCorrections) {
  CTestSolution sol(kGroupUnconfined, 0x200);
  sol.SetSlugStraightLine(true);
  // Equipment in the casing leaves the annulus.
  EXPECT_DOUBLE_EQ(sol.EffectiveCasingRadius(0.1, 0.2, 0.06, 1.0), 0.08);
  EXPECT_EQ(sol.EffectiveCasingRadius(0.1, 0.2, 0.0, 1.0), 0.1);  // correction off
  sol.SetVerticalOptions(0.3, 1, true);
  EXPECT_DOUBLE_EQ(sol.EffectiveCasingRadius(0.1, 0.2, 0.0, 1.0), std::sqrt(0.01 + 0.3 * (0.04 - 0.01)));
  sol.m_dH0Corrected = 2.0;
  sol.m_dH0 = 0.5;
  sol.SetVerticalOptions(0.3, 2, true);
  EXPECT_DOUBLE_EQ(sol.EffectiveCasingRadius(0.1, 0.2, 0.0, -0.5), 0.1 * 2.0);
  sol.SetVerticalOptions(0.3, 3, true);
  EXPECT_DOUBLE_EQ(sol.EffectiveCasingRadius(0.1, 0.2, 0.0, 1.0), 0.1 * 2.0);

  // Confined or inertial slug tests and pumping tests take the plain radius
  // for methods 1 and 2; method 3 applies to every slug test that is not underdamped.
  CTestSolution confined(kGroupConfined, 0x100);
  confined.SetSlugStraightLine(true);
  confined.SetVerticalOptions(0.3, 1, true);
  EXPECT_EQ(confined.EffectiveCasingRadius(0.1, 0.2, 0.0, 1.0), 0.1);
  CTestSolution inertial(kGroupUnconfined, 0x500);
  inertial.m_bUnderdamped = true;
  inertial.SetVerticalOptions(0.3, 3, true);
  EXPECT_EQ(inertial.EffectiveCasingRadius(0.1, 0.2, 0.0, 1.0), 0.1);
  CTestSolution pumping(kGroupUnconfined, 1);
  pumping.SetVerticalOptions(0.3, 3, true);
  EXPECT_EQ(pumping.EffectiveCasingRadius(0.1, 0.2, 0.0, 1.0), 0.1);

  // The test well's radius is evaluated at the slug working value.
  sol.SetVerticalOptions(0.3, 2, true);
  sol.SetPumpingWell({0, 0, 0.1, 0.2, 0.0, 0, 0, 1, 0.0, 0});
  sol.m_dSlugWorking = 8.0;
  EXPECT_DOUBLE_EQ(sol.TestWellCasingRadius(), 0.1 * 0.5);
}

TEST(SolutionEval, ShapeFactorTerm) {
  CTestSolution sol(kGroupUnconfined, 0x200);
  sol.SetThickness(10.0);
  sol.SetAnisotropy(0.25);
  EXPECT_DOUBLE_EQ(sol.ShapeFactorTerm(0.1, 10.0, 0.0), 1.0 / std::log(200.0));
  EXPECT_DOUBLE_EQ(sol.ShapeFactorTerm(0.1, 12.0, 0.0), 1.0 / std::log(200.0));
  EXPECT_EQ(sol.AnisotropicRadius(0.1, 12.0), 0.1);
  EXPECT_DOUBLE_EQ(sol.AnisotropicRadius(0.1, 2.0), 0.05);

  // A screen 2 long that ends above the base: f = L / (r sqrt(Kz/Kr)) / 2 = 20.
  const double f = 20.0;
  EXPECT_DOUBLE_EQ(sol.ShapeFactorTerm(0.1, 2.0, 3.0), 1.0 / std::log(f + std::sqrt(f * f + 1.0)));
  // A screen reaching the base is not halved.
  EXPECT_DOUBLE_EQ(sol.ShapeFactorTerm(0.1, 2.0, 8.0), 1.0 / std::asinh(40.0));
  // A confined screen at the top of the aquifer is not halved either.
  CTestSolution confined(kGroupConfined, 0x300);
  confined.SetThickness(10.0);
  confined.SetAnisotropy(0.25);
  EXPECT_DOUBLE_EQ(confined.ShapeFactorTerm(0.1, 2.0, 0.0), 1.0 / std::asinh(40.0));
  EXPECT_DOUBLE_EQ(sol.ShapeFactorTerm(0.1, 2.0, 0.0), 1.0 / std::asinh(20.0));
}

TEST(SolutionEval, JacobBackConversionInvertsTheCorrection) {
  const double b = 12.0;
  for (double sMeasured : {0.1, 1.0, 3.0, 5.9}) {
    const double sCorrected = sMeasured - sMeasured * sMeasured / (2.0 * b);
    EXPECT_NEAR(CSolutionBase::JacobBackConversion(sCorrected, b), sMeasured, 1e-13 * b) << sMeasured;
  }
  EXPECT_EQ(CSolutionBase::JacobBackConversion(6.0, b), 6.0);  // 2s/b = 1
  EXPECT_EQ(CSolutionBase::JacobBackConversion(9.0, b), 9.0);
}

TEST(SolutionEval, SolveTimeFindsRootOfLogTimeMinusOne) {
  CTestSolution sol(kGroupConfined, 1);
  sol.m_root = [](double t, double& f, double& df) {
    f = std::log(t) - 1.0;
    df = 1.0 / t;
  };
  for (double tStart : {1.0, 50.0, 1e-9, 1e9}) {
    EXPECT_NEAR(sol.SolveTime(tStart), std::numbers::e, 1e-12) << tStart;
  }
  // A falling function is bracketed the other way round.
  sol.m_root = [](double t, double& f, double& df) {
    f = 1.0 - std::log(t);
    df = -1.0 / t;
  };
  EXPECT_NEAR(sol.SolveTime(1.0), std::numbers::e, 1e-12);
}

TEST(SolutionEval, SolveTimeWidensOnceBeyondTheSearchBounds) {
  CTestSolution sol(kGroupConfined, 1);
  // Root above the upper bound of 1e5.
  sol.m_root = [](double t, double& f, double& df) {
    f = std::log(t) - std::log(1e7);
    df = 1.0 / t;
  };
  EXPECT_NEAR(sol.SolveTime(1.0), 1e7, 1e7 * 1e-9);
  // Root below the lower bound of 1e-5.
  sol.m_root = [](double t, double& f, double& df) {
    f = std::log(t) + 30.0;
    df = 1.0 / t;
  };
  EXPECT_NEAR(sol.SolveTime(1.0), std::exp(-30.0), std::exp(-30.0) * 1e-9);
  // No root at all: the bracket's end nearer to zero. Both ends tie, so the
  // upper one is widened and the lower one stays the better.
  sol.m_root = [](double t, double& f, double& df) {
    f = 1.0 + std::log(t) * std::log(t);
    df = 2.0 * std::log(t) / t;
  };
  EXPECT_EQ(sol.SolveTime(1.0), 1e-5);
}

TEST(SolutionEval, SolveTimeReturnsAnEndThatIsAlreadyARoot) {
  CTestSolution sol(kGroupConfined, 1);
  sol.SetTimeSearch(1.0, 100.0, 1e-10);
  sol.m_root = [](double t, double& f, double& df) {
    f = t - 100.0;
    df = 1.0;
  };
  EXPECT_EQ(sol.SolveTime(10.0), 100.0);
  EXPECT_EQ(sol.m_nRootCalls, 2);
}

TEST(SolutionEval, SolveTimeStaysInsideTheBracketWhereTheSlopeVanishes) {
  CTestSolution sol(kGroupConfined, 1);
  sol.m_root = [](double t, double& f, double& df) {
    f = std::log(t) - 1.0;
    df = 0.0;  // a family whose derivative is not available
  };
  const double x = sol.SolveTime(1.0);
  ASSERT_TRUE(std::isfinite(x));
  EXPECT_NEAR(x, std::numbers::e, 1e-9);
}

}  // namespace
}  // namespace veld

// The Cooper-Jacob family against the Theis solution it approximates (W(u) =
// E1(u) from libstdc++), its own closed forms at chosen points, the straight
// line through two dragged points, and the curve the document draws with it.
#include "solutions/sol_cooper_jacob1946.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <vector>

#include "well_pair.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

TEST(CooperJacob1946, ConstantIsFourOverExpEulerGamma) {
  EXPECT_NEAR(CSolCooperJacob1946::kTimeConstant, 2.2458379342675405, 1e-15);
  // r = 1, S = 1e-4, T = 10, t = 1: ln(2.2458 x 10 / 1e-4) = 12.32.
  CSolCooperJacob1946 sol;
  WellPair s;
  s.xo = 1.0;
  Evaluate(sol, {0.0, 10.0, 1e-4}, s, 1.0);
  EXPECT_NEAR(sol.DimensionlessDrawdown(1.0), std::log(2.2458379342675405e5), 1e-12);
  EXPECT_NEAR(sol.DimensionlessDrawdown(1.0), 12.32, 0.005);
}

TEST(CooperJacob1946, WithinOnePercentOfTheisBelowUOfOneHundredth) {
  // The whole family's evaluation (confined, unconfined, step test away from the
  // pumping well) against E1(u) for u from 1e-10 to 0.01.
  CSolCooperJacob1946 confined;
  CSolCooperJacob1946Unconfined unconfined;
  CSolCooperJacob1946Step step;
  for (CSolCooperJacob1946* p : std::initializer_list<CSolCooperJacob1946*>{&confined, &unconfined, &step}) {
    for (double u = 1e-10; u <= 0.01 * (1 + 1e-12); u *= std::sqrt(10.0)) {
      WellPair s;
      s.xo = 25.0;
      s.dRate = 3.0;
      const double T = 40.0, S = 2e-4;
      const double t = 25.0 * 25.0 * S / (4.0 * T * u);
      const double v = Evaluate(*p, {0.0, T, S, 5.0, 0.0, 2.0}, s, t);
      const double theis = 3.0 / (4.0 * kPi * T) * E1(u);
      EXPECT_LT(std::abs(v - theis), 0.01 * theis) << p->GetCode() << " u = " << u;
      ASSERT_TRUE(std::isfinite(v));
    }
  }
}

TEST(CooperJacob1946, AgarwalModeUsesThePreviousRateAndTheWellRadiusAtTheWell) {
  CSolCooperJacob1946 sol;
  WellPair s;
  s.xo = 0.0;
  s.rw = 0.2;
  Evaluate(sol, {0.0, 5.0, 1e-3}, s, 100.0);
  EXPECT_EQ(sol.m_dDistance, 0.2);
  sol.SetTimeReference(3.0, 5.0, 5.0, 0.0, 1e30);
  const double sD = std::log(CSolCooperJacob1946::kTimeConstant * 5.0 * 100.0 / (0.04 * 1e-3));
  EXPECT_NEAR(sol.Displacement(100.0), sD * -2.0 / (4 * kPi * 5.0), 1e-13);
  sol.m_bAgarwalMode = true;
  EXPECT_NEAR(sol.Displacement(100.0), sD * 5.0 / (4 * kPi * 5.0), 1e-13);
}

TEST(CooperJacob1946Step, SkinTermOnlyAtThePumpingWell) {
  CSolCooperJacob1946Step sol;
  WellPair s;
  s.xo = 0.0;
  const std::vector<double> p = {0.0, 5.0, 1e-3, 2.5, 0.1, 2.0};
  Evaluate(sol, p, s, 100.0);
  const double atWell = sol.DimensionlessDrawdown(100.0);
  EXPECT_NEAR(atWell, std::log(CSolCooperJacob1946::kTimeConstant * 5.0 * 100.0 / (0.01 * 1e-3)) + 5.0,
              1e-12);
  s.xo = 10.0;
  Evaluate(sol, p, s, 100.0);
  EXPECT_NEAR(sol.DimensionlessDrawdown(100.0),
              std::log(CSolCooperJacob1946::kTimeConstant * 5.0 * 100.0 / (100.0 * 1e-3)), 1e-12);
}

TEST(CooperJacob1946, DragAlongTheLineGivesTAndS) {
  // A line with slope m per log cycle through zero at t0: T = 2.303 Q / (4 pi m),
  // S = 2.2458 T t0 (t0 in t/r^2), and on plots of t alone t0 / r_ref^2.
  struct Case {
    int nPlotType;
    double dScale;  // t0 divisor
  };
  for (const Case c : {Case{2, 1.0}, Case{1, 16.0}, Case{13, 16.0}}) {
    CSolCooperJacob1946 sol;
    sol.m_dRefRate = 0.02;
    sol.m_dRefDistance = 4.0;
    sol.m_nMatchPlotType = c.nPlotType;
    const double m = 0.35, x0 = -2.5;  // zero at t0 = 10^-2.5
    double p[3] = {0.0, 7.0, 7.0};
    ASSERT_EQ(sol.MatchFromPoints(p, -1.0, m * 1.5, 1.0, m * 3.5), 1);
    const double T = 0.02 * 2.303 / (4 * kPi * m);
    EXPECT_NEAR(p[1], T, 1e-14);
    EXPECT_NEAR(p[2], CSolCooperJacob1946::kTimeConstant * T * std::pow(10.0, x0) / c.dScale, 1e-15);
  }
  // A falling line, a vertical or a flat drag changes nothing.
  CSolCooperJacob1946 sol;
  double p[3] = {0.0, 7.0, 8.0};
  EXPECT_EQ(sol.MatchFromPoints(p, 0.0, 1.0, 1.0, 0.5), 0);
  EXPECT_EQ(sol.MatchFromPoints(p, 1.0, 1.0, 1.0, 0.5), 0);
  EXPECT_EQ(sol.MatchFromPoints(p, 0.0, 1.0, 1.0, 1.0), 0);
  EXPECT_EQ(p[1], 7.0);
  EXPECT_EQ(p[2], 8.0);
  // A line reaching zero at a vanishing time still leaves S positive.
  EXPECT_EQ(sol.MatchFromPoints(p, 0.0, 1000.0, 1.0, 1001.0), 1);
  EXPECT_GT(p[2], 0.0);
  EXPECT_EQ(p[2], CSolCooperJacob1946::kTimeConstant * p[1] * std::numeric_limits<double>::min());
}

TEST(Peres1989, DeconvolvedLineAndItsDrag) {
  CSolPeres1989 sol;
  WellPair s;
  s.xo = 0.0;
  s.rw = 0.05;
  Evaluate(sol, {0.0, 2e-3, 1e-4}, s, 30.0);
  const double sD = std::log(4.0 * 2e-3 * 30.0 / (1e-4 * 0.05 * 0.05));
  EXPECT_NEAR(sol.DimensionlessDrawdown(30.0), sD, 1e-12);
  EXPECT_NEAR(sol.Displacement(30.0), 0.05 * 0.05 * sD / (4.0 * 2e-3), 1e-14);

  double p[3] = {0.0, 1.0, 1.0};
  const double m = 0.2;
  ASSERT_EQ(sol.MatchFromPoints(p, 0.0, m * 2.0, 1.0, m * 3.0), 1);  // zero at t0 = 10^-2
  const double T = 0.05 * 0.05 * 2.303 / (4.0 * m);
  EXPECT_NEAR(p[1], T, 1e-15);
  EXPECT_NEAR(p[2], 4.0 * T * 1e-2 / (0.05 * 0.05), 1e-15);
  double dLine = 0.0;
  EXPECT_FALSE(sol.StraightLineCurveValue(p, 1.0, 1.0, 1.0, dLine));  // its curves are evaluated
}

TEST(CooperJacob1946, StraightLineCurveIsTheLineOfTheFirstWell) {
  CSolCooperJacob1946 sol;
  CSolCooperJacob1946Step step;
  const double p[] = {0.0, 3.0, 2e-4, 1.5};
  double v = 0.0;
  ASSERT_TRUE(sol.StraightLineCurveValue(p, 600.0, 20.0, 0.05, v));
  const double line =
      0.05 / (4 * kPi * 3.0) * std::log(CSolCooperJacob1946::kTimeConstant * 3.0 * 600.0 / (400.0 * 2e-4));
  EXPECT_NEAR(v, line, 1e-15);
  ASSERT_TRUE(step.StraightLineCurveValue(p, 600.0, 20.0, 0.05, v));
  EXPECT_NEAR(v, line + 2.0 * 0.05 / (4 * kPi * 3.0) * 1.5, 1e-15);
  // Time zero is floored, never a logarithm of zero.
  ASSERT_TRUE(sol.StraightLineCurveValue(p, 0.0, 20.0, 0.05, v));
  EXPECT_TRUE(std::isfinite(v));
}

TEST(CooperJacob1946, Switches) {
  CSolCooperJacob1946 ref;
  CSolCooperJacob1946Step step;
  CSolCooperJacob1946Unconfined unc;
  CSolPeres1989 peres;
  EXPECT_EQ(ref.GetCode(), 0x10002u);
  EXPECT_EQ(step.GetCode(), 0x10021u);
  EXPECT_EQ(unc.GetCode(), 0x30002u);
  EXPECT_EQ(peres.GetCode(), 0x11300u);
  EXPECT_EQ(ref.m_nDefaultTransform, 0x100);
  EXPECT_EQ(step.m_nDefaultTransform, 0x107);
  EXPECT_EQ(unc.m_nDefaultTransform, 0x101);
  EXPECT_EQ(peres.m_nDefaultTransform, 5);
  EXPECT_TRUE(ref.UsesPumpingPeriodOnly());
  EXPECT_FALSE(step.m_bListed);
  EXPECT_TRUE(peres.m_bSingleWell);
  EXPECT_EQ(peres.GetTestType(), kSlugTest);
  EXPECT_EQ(step.m_nParamCount, 5);
  EXPECT_EQ(step.m_paramRows[2].dLower, -10.0);
  EXPECT_EQ(step.m_paramRows[2].dUpper, 100.0);
  EXPECT_EQ(ref.GetTitle(), "Confined\tCooper-Jacob (1946)");
  EXPECT_EQ(unc.GetTitle(), "Unconfined\tCooper-Jacob (1946)");
}

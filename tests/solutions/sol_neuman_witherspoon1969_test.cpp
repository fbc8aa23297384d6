// Neuman-Witherspoon (1969) two-aquifer system and the (1972) ratio method, against
// independent references:
// - an unpumped aquifer of huge T2 holds its head: Hantush (1960) with one aquitard
//   (mpmath table tests/data/solutions/hantush1960.csv), and without aquitard storage
//   Hantush-Jacob W(u, r/B) (tests/data/solutions/hantush_jacob.csv, oracle column);
// - two equal aquifers and an aquitard without storage split into the sum, which is
//   Theis, and the difference, which leaks with (sqrt(2) r/B)^2: s1 = (W(u) + W(u,
//   sqrt(2) r/B)) / 2, s2 = (W(u) - W(u, sqrt(2) r/B)) / 2, the aquitard's head
//   running linearly between them;
// - the ratio method's aquitard integral by mpmath quadrature
//   (tests/data/solutions/neuman_witherspoon1972.csv, generator beside it).
#include "solutions/sol_neuman_witherspoon1969.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "model/solution_catalogue.h"
#include "solutions/solution_params.h"
#include "well_pair.h"

namespace sol_neuman_witherspoon1969_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

// 8 Stehfest terms (the layer's default): 2e-3 relative for u below 0.5, 8e-3 at
// early times where the curve bends sharply (u of 0.5 to 1).
double Stehfest8(double u) {
  return u < 0.5 ? 2e-3 : 8e-3;
}

// Relative accuracy of the library's W(u).
constexpr double kWellFunction = 3e-7;

constexpr int kAquitard = 1 << 16;
constexpr int kUnpumped = 2 << 16;

// Mapping onto Hantush (1960): the aquitard's r/B and beta are Hantush's r/B' and
// beta' = (r/4B') sqrt(S'/S) (both 1969 and 1960 write the aquitard argument as
// 4 beta sqrt(p) / (r/B)^2 in p of T t / (S r^2)). T2 = 1e10 with S2 = 1 makes the
// unpumped aquifer's drawdown, and so the head at the aquitard's top, vanish
// (its coupling goes as T/T2): Hantush's constant-head far side.
constexpr double kHugeT2 = 1e10;

// A point at r = 10 from a source of radius 0.1, T = S = 1 unless given, so that
// t = 100 / (4u); r_ref = 10 leaves the leaky values as given.
double Drawdown(CSolutionBase& sol, const std::vector<double>& params, double u, int nPen = 0,
                double dDepth = 5.0, double dTop = 0.0, double dBottom = 10.0) {
  sol.m_dRefDistance = 10.0;
  sol.m_dAquitardThickness1 = 10.0;
  WellPair s;
  s.nObsPen = nPen;
  s.dObsDepth = dDepth;
  s.dObsTop = dTop;
  s.dObsBottom = dBottom;
  // Rows the case leaves out (the ratio method has the Theis class's five) read as 0.
  std::vector<double> all = params;
  all.resize(std::max(all.size(), sol.m_paramRows.size() + 1), 0.0);
  Evaluate(sol, all, s, 100.0 / (4.0 * u));
  return sol.DimensionlessDrawdown(100.0 / (4.0 * u));
}

}  // namespace

TEST(NeumanWitherspoon1969, HugeT2IsHantush1960WithOneAquitard) {
  const auto rows = test::ReadReferenceTable("../solutions/hantush1960.csv");
  int n = 0;
  for (const auto& r : rows) {
    if (r[0] != 1.0 || r[4] != 0.0) continue;  // one aquitard only
    CSolNeumanWitherspoon1969 sol;
    const double v = Drawdown(sol, {0.0, 1.0, 1.0, r[2], r[3], kHugeT2, 1.0}, r[1]);
    EXPECT_NEAR(v, r[6], Stehfest8(r[1]) * r[6]) << "u = " << r[1] << ", r/B = " << r[2] << ", beta = " << r[3];
    ++n;
  }
  EXPECT_EQ(n, 3);
}

TEST(NeumanWitherspoon1969, NoAquitardStorageAndHugeT2IsHantushJacob) {
  const auto rows = test::ReadReferenceTable("../solutions/hantush_jacob.csv");
  int n = 0;
  for (const auto& r : rows) {
    if (r[0] > 1.0 || r[3] < 1e-3) continue;  // Stehfest's range; values above the rounding floor
    CSolNeumanWitherspoon1969 sol;
    // beta = 0 exactly: the aquitard's argument g is 0, where coth and csch are
    // taken from their series.
    const double v = Drawdown(sol, {0.0, 1.0, 1.0, r[1], 0.0, kHugeT2, 1.0}, r[0]);
    EXPECT_NEAR(v, r[3], Stehfest8(r[0]) * r[3] + 1e-6) << "u = " << r[0] << ", r/B = " << r[1];
    // A vanishing beta joins the same limit.
    const double v2 = Drawdown(sol, {0.0, 1.0, 1.0, r[1], 1e-9, kHugeT2, 1.0}, r[0]);
    EXPECT_NEAR(v2, v, 1e-7 * v) << "u = " << r[0] << ", r/B = " << r[1];
    ++n;
  }
  EXPECT_GT(n, 20);
}

TEST(NeumanWitherspoon1969, EqualAquifersWithoutAquitardStorageSplitIntoSumAndDifference) {
  struct Case {
    double u, rB;
  };
  for (const Case c : {Case{1e-4, 0.1}, Case{1e-2, 0.5}, Case{0.1, 1.0}, Case{1e-3, 0.05}}) {
    const double W = E1(c.u), Wd = HantushW(c.u, std::sqrt(2.0) * c.rB);
    const double s1 = (W + Wd) / 2.0, s2 = (W - Wd) / 2.0;
    const double tol = Stehfest8(c.u) * W;
    const std::vector<double> params = {0.0, 2.0, 1e-3, c.rB, 0.0, 2.0, 1e-3};
    const double u = c.u * 2.0 / 1e-3;  // Drawdown's u is for T = S = 1
    CSolNeumanWitherspoon1969 sol;
    EXPECT_NEAR(Drawdown(sol, params, u), s1, tol) << c.u << " " << c.rB;
    EXPECT_NEAR(Drawdown(sol, params, u, kUnpumped), s2, tol) << c.u << " " << c.rB;
    // In the aquitard (b' = 10) the head is linear in the height a = 1 - depth/b'.
    EXPECT_NEAR(Drawdown(sol, params, u, kAquitard + 2, 3.0), 0.7 * s2 + 0.3 * s1, tol);
    EXPECT_NEAR(Drawdown(sol, params, u, kAquitard + 0), (s1 + s2) / 2.0, tol);
    // Screened from depth 2 to 6: heights 0.4 to 0.8, mean height 0.6.
    EXPECT_NEAR(Drawdown(sol, params, u, kAquitard + 1, 5.0, 2.0, 6.0), 0.6 * s2 + 0.4 * s1, tol);
    // A screen of no length reads its one height.
    EXPECT_NEAR(Drawdown(sol, params, u, kAquitard + 1, 5.0, 4.0, 4.0), 0.6 * s2 + 0.4 * s1, tol);
  }
}

TEST(NeumanWitherspoon1969, AquitardPointsLieBetweenTheAquifersAndMeetThemAtItsFaces) {
  const std::vector<double> params = {0.0, 1.0, 1e-4, 0.2, 0.5, 0.5, 1e-4};
  for (double u : {1e-5, 1e-3, 0.1}) {
    CSolNeumanWitherspoon1969 sol;
    const double s1 = Drawdown(sol, params, u), s2 = Drawdown(sol, params, u, kUnpumped);
    ASSERT_GT(s1, s2);
    EXPECT_NEAR(Drawdown(sol, params, u, kAquitard + 2, 10.0), s1, 1e-9 * s1);  // at its base
    EXPECT_NEAR(Drawdown(sol, params, u, kAquitard + 2, 0.0), s2, 1e-9 * s1);   // at its top
    double dPrev = s1;
    for (double depth : {8.0, 5.0, 2.0}) {
      const double v = Drawdown(sol, params, u, kAquitard + 2, depth);
      EXPECT_LT(v, dPrev) << u << " " << depth;
      EXPECT_GT(v, 0.0);
      dPrev = v;
    }
    const double full = Drawdown(sol, params, u, kAquitard);
    EXPECT_LT(full, s1);
    EXPECT_GT(full, 0.0);
  }
}

TEST(NeumanWitherspoon1969, HyperbolicGuardsKeepTheTransformPositiveAndFinite) {
  // r = 10 = r_ref, D1 = 1, r/B = 0.1, beta = 1: g = 4 beta r sqrt(p) / (r/B)^2 = 4000 sqrt(p).
  const std::vector<double> params = {0.0, 1.0, 1.0, 0.1, 1.0, 1.0, 1.0};
  for (double g : {100.0, 262.9, 263.0, 263.1, 700.0, 707.9, 708.0, 708.1, 760.0, 5e3, 1e6}) {
    const double p = (g / 4000.0) * (g / 4000.0);
    for (int nPen : {0, kUnpumped, kAquitard, kAquitard + 1, kAquitard + 2}) {
      CSolNeumanWitherspoon1969 sol;
      Drawdown(sol, params, 1.0, nPen, 3.0, 2.0, 6.0);
      const double v = sol.LaplaceSolution(p, 0);
      EXPECT_TRUE(std::isfinite(v)) << g << " " << nPen;
      // Unpumped aquifer: csch(g) falls below the doubles past g = 745; it is held
      // at DBL_MIN, so the coupling stays positive instead of turning 0 or NaN.
      EXPECT_GE(v, 0.0) << g << " " << nPen;
    }
  }
  // Continuity across the switches: coth's at 263, the exponential forms' at 708.
  for (int nPen : {kAquitard, kAquitard + 1, kAquitard + 2}) {
    CSolNeumanWitherspoon1969 sol;
    Drawdown(sol, params, 1.0, nPen, 3.0, 2.0, 6.0);
    for (double g : {263.0, 708.0}) {
      const double lo = sol.LaplaceSolution(std::pow((g - 1e-9) / 4000.0, 2), 0);
      const double hi = sol.LaplaceSolution(std::pow((g + 1e-9) / 4000.0, 2), 0);
      EXPECT_GT(lo, 0.0) << g << " " << nPen;
      EXPECT_NEAR(lo, hi, 1e-8 * std::abs(lo)) << g << " " << nPen;
    }
  }
}

TEST(NeumanWitherspoon1969, ComplexTransformOnTheRealAxisIsTheRealOne) {
  for (int nPen : {0, kUnpumped, kAquitard, kAquitard + 1, kAquitard + 2}) {
    CSolNeumanWitherspoon1969 sol;
    Drawdown(sol, {0.0, 1.0, 1e-3, 0.3, 0.2, 4.0, 1e-3}, 1e-3, nPen, 3.0, 2.0, 6.0);
    for (double p : {1e-4, 0.1, 3.0, 1e3}) {
      const double re = sol.LaplaceSolution(p, 0);
      const Complex z = sol.ComplexLaplaceSolution(Complex(p, 0.0));
      EXPECT_NEAR(z.real(), re, 1e-10 * std::abs(re)) << p << " " << nPen;
      EXPECT_NEAR(z.imag(), 0.0, 1e-10 * std::abs(re)) << p << " " << nPen;
    }
  }
}

TEST(NeumanWitherspoon1969, OnlyTheTwoAquiferClassReadsTheLayer) {
  const std::vector<double> p9 = {0.0, 1.0, 1e-4, 0.2, 0.5, 0.5, 1e-4, 0.1, 0.1, 1e-12};
  CSolNeumanWitherspoon1969 sol;
  CSolNeumanWitherspoon1969Inertial inertial;
  for (double u : {1e-5, 1e-2}) {
    const double s1 = Drawdown(sol, p9, u);
    const double s2 = Drawdown(sol, p9, u, kUnpumped);
    EXPECT_LT(s2, 0.9 * s1);
    // The inertial variant masks the layer away and evaluates the pumped aquifer,
    // as any other class does, and otherwise answers as the two-aquifer class.
    EXPECT_EQ(Drawdown(inertial, p9, u, kUnpumped), s1);
    EXPECT_EQ(Drawdown(inertial, p9, u, kAquitard + 2, 3.0), s1);
    EXPECT_EQ(Drawdown(inertial, p9, u), s1);
  }
  EXPECT_EQ(sol.GetCode(), 0x20005u);
  EXPECT_EQ(inertial.GetCode(), 0x2000Bu);
  CSolNeumanWitherspoon1972 ratio;
  EXPECT_NEAR(Drawdown(ratio, {0.0, 1.0, 1.0, 1.0, 10.0}, 0.01, kUnpumped), E1(0.01), kWellFunction * E1(0.01));
}

TEST(NeumanWitherspoon1969, SweepOverTheValidityLimitsStaysFinite) {
  // Each parameter at its limits and a middle value, the others at the defaults,
  // at early and late times, at every observation position, pumping and recovery
  // periods and in the Agarwal mode (the plot types' ways into the evaluation).
  const std::vector<double> def = {0.0, 1.0, 1e-4, 0.1, 0.1, 1.0, 1e-4};
  const double limits[7][3] = {{}, {1e-20, 1.0, 1e10}, {1e-20, 1e-4, 1.0}, {0.0, 0.1, 100.0},
                               {0.0, 0.1, 100.0}, {1e-10, 1.0, 1e10}, {1e-20, 1e-4, 1.0}};
  int nValues = 0;
  for (int k = 1; k <= 6; ++k)
    for (double value : limits[k])
      for (int nPen : {0, kUnpumped, kAquitard, kAquitard + 1, kAquitard + 2})
        for (double t : {1e-30, 1e-6, 1.0, 1e6, 1e30})
          for (int nMode : {0, 1, 2}) {
            std::vector<double> params = def;
            params[static_cast<size_t>(k)] = value;
            CSolNeumanWitherspoon1969 sol;
            sol.m_dRefDistance = 10.0;
            sol.m_dAquitardThickness1 = 5.0;
            WellPair s;
            s.nObsPen = nPen;
            s.dObsTop = 1.0;
            s.dObsBottom = 4.0;
            s.dObsDepth = 2.0;
            sol.m_bAgarwalMode = nMode == 2;
            Evaluate(sol, params, s, t);
            if (nMode == 1) sol.SetTimeReference(0.0, 1.0, 1.0, t / 2.0, t / 2.0);  // recovery step
            const double v = sol.EvaluateAt(t);
            ASSERT_TRUE(std::isfinite(v)) << k << " " << value << " " << nPen << " " << t << " " << nMode;
            ++nValues;
          }
  EXPECT_EQ(nValues, 6 * 3 * 5 * 5 * 3);
}

TEST(NeumanWitherspoon1969, ParameterRecordAndMatching) {
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 4.0;
  host.m_values[kSlotStorativity] = 1e-4;
  host.m_values[kSlotLeakage] = 0.2;
  host.m_values[kSlotLeakyBeta] = 0.05;
  host.m_values[kSlotT2] = 7.0;
  host.m_values[kSlotS2] = 2e-4;
  CSolNeumanWitherspoon1969 sol;
  ASSERT_EQ(sol.InitParameters(host), 6);
  EXPECT_TRUE(host.m_guesses.empty());
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 2);
  EXPECT_EQ(host.m_rec.m_familyParams[1], 3);
  EXPECT_EQ(host.m_rec.m_familyParams[2], 4);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[1], 6);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[2], 6);
  EXPECT_EQ(host.m_rec.m_paramNames[5], "T2");
  EXPECT_EQ(host.m_rec.m_paramNames[6], "S2");
  EXPECT_EQ(host.m_rec.m_paramLowerLimit[5], 1e-10);
  EXPECT_EQ(host.m_rec.m_paramKinds[5], kKindTransmissivity);
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "r/B");
  EXPECT_EQ(host.m_rec.m_paramNames[4], "beta");
  EXPECT_EQ(host.m_rec.m_paramFactors[1], 10.0);
  EXPECT_EQ(host.m_rec.m_paramFactors[5], 10.0);
  EXPECT_EQ(host.m_rec.m_paramFactors[3], 1.0);
  host.m_nObservationWells = 3;
  host.m_dRefDistance = 25.0;
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "1/B");
  EXPECT_EQ(host.m_rec.m_paramNames[4], "beta/r");
  EXPECT_EQ(host.m_rec.m_paramFactors[4], 1.0 / 25.0);
  EXPECT_EQ(host.m_rec.m_paramKinds[3], kKindPerLength);

  sol.SetParameters(host.m_rec.m_paramValues.Data(), 1.0);
  EXPECT_EQ(sol.m_dT2, 7.0);
  EXPECT_EQ(sol.m_dS2, 2e-4);
  // A drawn match moves T and S with match target 1, T2 and S2 otherwise.
  double p[7] = {0.0, 4.0, 1e-4, 0.2, 0.05, 7.0, 2e-4};
  sol.m_nMatchTypeAB = 1;
  sol.MatchFromPoints(p, 1.0, 2.0, 3.0, 4.0);  // e = 0.5, f = e x2/x1 = 1.5
  EXPECT_DOUBLE_EQ(p[1], 2.0);
  EXPECT_DOUBLE_EQ(p[2], 1.5e-4);
  EXPECT_EQ(p[5], 7.0);
  sol.m_nMatchTypeAB = 2;
  sol.MatchFromPoints(p, 1.0, 2.0, 3.0, 4.0);
  EXPECT_DOUBLE_EQ(p[5], 3.5);
  EXPECT_DOUBLE_EQ(p[6], 3e-4);
  EXPECT_DOUBLE_EQ(sol.m_dT2, 3.5);

  host.m_rec.m_paramValues[5] = 9.0;
  sol.StoreParameters(host);
  EXPECT_EQ(host.m_values[kSlotT2], 9.0);

  CSolNeumanWitherspoon1969Inertial inertial;
  ASSERT_EQ(inertial.InitParameters(host), 9);
  EXPECT_EQ(host.m_rec.m_nParamCount, 9);
  EXPECT_EQ(host.m_rec.m_paramNames[7], "r(w)");
  EXPECT_EQ(host.m_rec.m_paramNames[8], "r(c)");
  EXPECT_EQ(host.m_rec.m_paramNames[9], "alpha");
  EXPECT_EQ(host.m_rec.m_paramValues[9], 1e-12);
  host.m_rec.m_paramValues[8] = 0.3;
  inertial.SetParameters(host.m_rec.m_paramValues.Data(), 1.0);
  EXPECT_EQ(inertial.m_dObsCasing, 0.3);
  EXPECT_EQ(inertial.m_dT2, 9.0);
  EXPECT_FALSE(inertial.m_bListed);
  EXPECT_EQ(inertial.GetHelpKey(), "Leaky>Neuman-Witherspoon");
  EXPECT_EQ(inertial.GetTitle(), "Leaky\tNeuman-Witherspoon (1969) w/inertial effect");
  EXPECT_EQ(sol.GetTitle(), "Leaky\tNeuman-Witherspoon (1969) confined two-aquifer system");
  EXPECT_TRUE(sol.m_bListed);

  // No usable T yet: the pumping-test guesses run first.
  CFakeHost fresh;
  ASSERT_EQ(sol.InitParameters(fresh), 6);
  ASSERT_EQ(fresh.m_guesses.size(), 1u);
  EXPECT_EQ(fresh.m_guesses[0], kGuessPumping);
  EXPECT_EQ(fresh.m_rec.m_paramValues[1], 9.0);
}

TEST(NeumanWitherspoon1972, AquitardDrawdownAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman_witherspoon1972.csv");
  ASSERT_EQ(rows.size(), 30u);
  CSolNeumanWitherspoon1972 sol;
  for (const auto& r : rows) {
    // The decades stop once one adds less than 1e-5 of the sum.
    EXPECT_NEAR(sol.AquitardDrawdown(r[0], r[1]), r[2], 2e-5 * r[2]) << "u = " << r[0] << ", x = " << r[1];
  }
  // Through the evaluation: r = 10, T = S = 1, t = 25 (u = 1); z = 10 and
  // alpha' = 1 give x = z^2 / (4 alpha' t) = 1.
  sol.m_dAquitardHeight = 10.0;
  sol.m_dAquitardDiffusivity = 1.0;
  EXPECT_NEAR(Drawdown(sol, {0.0, 1.0, 1.0, 1.0, 10.0}, 1.0), 0.0052855722514787056, 1e-9);
  // FunctionValue is the integrand of the last integral: 0 at and below sqrt(x).
  EXPECT_EQ(sol.FunctionValue(0.5), 0.0);
  EXPECT_NEAR(sol.FunctionValue(2.0), E1(4.0 / 3.0) * std::exp(-4.0), kWellFunction * sol.FunctionValue(2.0));
}

TEST(NeumanWitherspoon1972, PumpedAquiferIsTheisAndTheRootFindsTheDiffusivity) {
  CSolNeumanWitherspoon1972 sol;
  for (double u : {1e-6, 1e-3, 0.5, 5.0}) {
    const double v = Drawdown(sol, {0.0, 1.0, 1.0, 1.0, 10.0}, u);
    EXPECT_NEAR(v, E1(u), kWellFunction * E1(u)) << u;
  }
  // A height of 0 is the aquifer itself.
  EXPECT_EQ(sol.AquitardDrawdown(0.01, 0.0), sol.AquitardDrawdown(0.01, -1.0));
  EXPECT_NEAR(sol.AquitardDrawdown(0.01, 0.0), E1(0.01), 1e-7);
  // A point just above the aquifer: the first decades from sqrt(x) = 1e-20 add
  // less than 2^-52 each only because they are short; the sum goes on past them.
  EXPECT_NEAR(sol.AquitardDrawdown(0.01, 1e-40), E1(0.01), 1e-5 * E1(0.01));

  // r = 10, T = S = 1 (geometry of the Drawdown above); target from the mpmath row
  // u = 1e-2, x = 0.1: t = 2500, z^2 = 4 alpha' t x = 1000 alpha'.
  const double W = E1(1e-2);
  sol.m_dTargetTime = 2500.0;
  sol.m_dAquitardHeight = std::sqrt(1000.0 * 3.0);  // the diffusivity sought is 3
  sol.m_dTargetRatio = 2.3461020306043788 / W;
  double f = 0.0, df = 0.0;
  sol.RootFunction(3.0, f, df);
  EXPECT_NEAR(f, 0.0, 5e-5);
  EXPECT_LT(df, 0.0);  // a larger diffusivity carries more drawdown up: the ratio rises
  double f2 = 0.0, df2 = 0.0;
  sol.RootFunction(3.03, f2, df2);
  EXPECT_NEAR(f2 - f, 0.03 * df, 0.02 * std::abs(0.03 * df));

  EXPECT_EQ(sol.ComplexLaplaceSolution(Complex(1.0, 1.0)), Complex(0.0, 0.0));
  EXPECT_EQ(sol.GetCode(), 0x10001u);
  EXPECT_EQ(sol.GetTitle(), "Leaky\tNeuman-Witherspoon (1972)");
  EXPECT_EQ(sol.GetHelpKey(), "Leaky>Ratio Method");
  EXPECT_EQ(sol.GetShortName(), "Neuman-Witherspoon");
  EXPECT_FALSE(sol.m_bListed);
}

TEST(NeumanWitherspoon1969, CatalogueCreatesAllThree) {
  bool b1969 = false, bInertial = false;
  for (const SolutionCatalogueEntry& e : DocumentSolutionCatalogue()) {
    if (e.nCode == 0x20005) b1969 = e.pfnCreate && e.pfnCreate(e.nCode)->GetCode() == 0x20005u;
    if (e.nCode == 0x2000B) bInertial = e.pfnCreate && e.pfnCreate(e.nCode)->GetCode() == 0x2000Bu;
  }
  EXPECT_TRUE(b1969);
  EXPECT_TRUE(bInertial);
  bool bRatio = false;
  for (const SolutionCatalogueEntry& e : EmbeddedOutsideCatalogue())
    if (std::string(e.pClassName) == "CSolNeumanWitherspoon1972")
      bRatio = e.pfnCreate && e.pfnCreate(e.nCode)->GetHelpKey() == "Leaky>Ratio Method";
  EXPECT_TRUE(bRatio);
}

}  // namespace sol_neuman_witherspoon1969_test

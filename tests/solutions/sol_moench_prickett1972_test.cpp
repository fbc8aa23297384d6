// Moench-Prickett (1972) against its defining conditions and limits: lambda
// found here by bisection on the continuity of head at R (W from libstdc++'s
// std::expint), head and flux continuous across the conversion radius, Theis
// with S everywhere when S = Sy or when the head never nears the aquifer top.
#include "solutions/sol_moench_prickett1972.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "fake_host.h"
#include "solutions/solution_params.h"
#include "well_pair.h"

namespace sol_moench_prickett1972_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
// lambda with Qd W(a lambda) exp((a - 1) lambda) = 1: the confined zone's head at R
// is H - b. Bisection in log lambda.
double ReferenceLambda(double a, double Qd) {
  auto g = [&](double l) { return std::log(Qd * E1(a * l)) + (a - 1.0) * l; };  // falls with l
  double lo = 1e-300, hi = 700.0;
  for (int i = 0; i < 400; ++i) {
    const double m = std::sqrt(lo * hi);
    (g(m) > 0.0 ? lo : hi) = m;
  }
  return std::sqrt(lo * hi);
}

// Counts the root evaluations, so a test sees whether the cache solved again.
class CCountingMoenchPrickett : public CSolMoenchPrickett1972 {
public:
  void RootFunction(double t, double& f, double& df) override {
    ++m_nCalls;
    CSolMoenchPrickett1972::RootFunction(t, f, df);
  }
  int m_nCalls = 0;
};

// T, S, Sy, H-b.
std::vector<double> Params(double T, double S, double Sy, double Hb) {
  return {0.0, T, S, Sy, Hb, 0.0};
}

}  // namespace

TEST(MoenchPrickett1972, ConversionParameterSolvesTheContinuityAtR) {
  struct Case {
    double T, S, Sy, Hb, Q;
  };
  // The last with S above Sy (a = 10, the box's corner), where W's floor far out once let the root
  // search take lambda = e^708 for a root.
  for (const Case c : {Case{100.0, 1e-4, 0.1, 2.0, 500.0}, Case{10.0, 1e-3, 0.2, 0.5, 50.0},
                       Case{500.0, 5e-5, 0.05, 10.0, 3000.0}, Case{1.0, 1.0, 0.1, 1.0, 100.0}}) {
    CSolMoenchPrickett1972::ResetConversionCache();
    CSolMoenchPrickett1972 sol;
    WellPair s;
    s.dRate = c.Q;
    Evaluate(sol, Params(c.T, c.S, c.Sy, c.Hb), s, 1.0);
    const double a = c.S / c.Sy, Qd = c.Q / (4 * kPi * c.T * c.Hb);
    const double dLambda = sol.ConversionParameter();
    EXPECT_NEAR(dLambda, ReferenceLambda(a, Qd), 1e-8 * dLambda) << c.T;
  }
}

TEST(MoenchPrickett1972, HeadAndFluxAreContinuousAtTheConversionRadius) {
  CSolMoenchPrickett1972::ResetConversionCache();
  CSolMoenchPrickett1972 sol;
  WellPair s;
  s.dRate = 500.0;
  const auto p = Params(100.0, 1e-4, 0.1, 2.0);
  const double t = 0.5;
  Evaluate(sol, p, s, t);
  const double R = sol.m_dConversionRadius;
  ASSERT_GT(R, 0.2);
  auto at = [&](double r) {
    s.xo = r;
    return Evaluate(sol, p, s, t);
  };
  // On the front the drawdown is H - b exactly; just inside and outside it tends there.
  EXPECT_DOUBLE_EQ(at(R), 2.0);
  const double h = 1e-7 * R;
  const double inside = at(R - h), outside = at(R + h);
  EXPECT_NEAR(inside, 2.0, 1e-5);
  EXPECT_NEAR(outside, 2.0, 1e-5);
  // Flux: the slopes on both sides agree (to the differencing error).
  const double d = 1e-4 * R;
  const double slopeIn = (at(R - d) - at(R - 2 * d)) / d;
  const double slopeOut = (at(R + 2 * d) - at(R + d)) / d;
  EXPECT_NEAR(slopeIn, slopeOut, 1e-3 * std::abs(slopeIn));
  // A point inside the converted zone is drawn down by more than H - b.
  EXPECT_GT(at(0.5 * R), 2.0);
  EXPECT_LT(at(2.0 * R), 2.0);
}

TEST(MoenchPrickett1972, TheisLimits) {
  // S = Sy: one storage everywhere, Theis whatever the front does. A head far
  // above the aquifer top: the front stays at the well, Theis with S outside it.
  struct Case {
    double S, Sy, Hb;
  };
  for (const Case c : {Case{0.1, 0.1, 2.0}, Case{1e-4, 0.1, 1e4}}) {
    CSolMoenchPrickett1972::ResetConversionCache();
    CSolMoenchPrickett1972 sol;
    for (double r : {0.5, 5.0, 50.0}) {
      WellPair s;
      s.xo = r;
      s.dRate = 500.0;
      const double t = 0.3, T = 100.0;
      const double v = Evaluate(sol, Params(T, c.S, c.Sy, c.Hb), s, t);
      const double u = r * r * c.S / (4 * T * t);
      const double theis = 500.0 / (4 * kPi * T) * E1(u);
      EXPECT_NEAR(v, theis, 2e-6 * theis + 1e-7) << c.Sy << " " << r;
    }
  }
}

TEST(MoenchPrickett1972, CachedLambdaIsReusedUntilTheRatioOrRateChanges) {
  CSolMoenchPrickett1972::ResetConversionCache();
  CCountingMoenchPrickett sol;
  WellPair s;
  s.dRate = 200.0;
  Evaluate(sol, Params(50.0, 1e-4, 0.1, 1.0), s, 1.0);
  const int nFirst = sol.m_nCalls;
  EXPECT_GT(nFirst, 0);
  for (double t : {2.0, 10.0, 100.0}) Evaluate(sol, Params(50.0, 1e-4, 0.1, 1.0), s, t);
  EXPECT_EQ(sol.m_nCalls, nFirst);
  // Another object shares the cache.
  CCountingMoenchPrickett other;
  Evaluate(other, Params(50.0, 1e-4, 0.1, 1.0), s, 3.0);
  EXPECT_EQ(other.m_nCalls, 0);
  Evaluate(sol, Params(50.0, 2e-4, 0.1, 1.0), s, 1.0);
  EXPECT_GT(sol.m_nCalls, nFirst);
}

TEST(MoenchPrickett1972, NoRateNoConversionAndFiniteOverTheLimits) {
  CSolMoenchPrickett1972::ResetConversionCache();
  CSolMoenchPrickett1972 sol;
  WellPair s;
  s.dRate = 0.0;
  EXPECT_EQ(Evaluate(sol, Params(50.0, 1e-4, 0.1, 1.0), s, 1.0), 0.0);
  int n = 0;
  for (double T : {1e-20, 1.0, 1e10})
    for (double S : {1e-20, 1e-3, 1.0})
      for (double Sy : {1e-5, 0.1, 1.0})
        for (double Hb : {1e-10, 1.0, 1e10})
          for (double t : {1e-30, 1.0, 1e30}) {
            WellPair w;
            w.dRate = 100.0;
            const double v = Evaluate(sol, Params(T, S, Sy, Hb), w, t);
            ASSERT_TRUE(std::isfinite(v)) << T << " " << S << " " << Sy << " " << Hb << " " << t;
            ++n;
          }
  EXPECT_EQ(n, 243);
}

TEST(MoenchPrickett1972, Record) {
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 3.0;
  host.m_values[kSlotSpecificYield] = 0.2;
  host.m_values[kSlotHeadAboveTop] = 4.0;
  CSolMoenchPrickett1972 sol;
  ASSERT_EQ(sol.InitParameters(host), 4);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "Sy");
  EXPECT_EQ(host.m_rec.m_paramNames[4], "H-b");
  EXPECT_EQ(host.m_rec.m_paramNames[5], "v");
  EXPECT_EQ(host.m_rec.m_paramKinds[4], kKindLength);
  EXPECT_EQ(host.m_rec.m_familyParams[1], 3);
  sol.SetParameters(host.m_rec.m_paramValues.Data(), 1.0);
  EXPECT_EQ(sol.m_dSpecificYield, 0.2);
  EXPECT_EQ(sol.m_dHeadAboveTop, 4.0);
  EXPECT_EQ(sol.GetCode(), 0x1001Bu);
  EXPECT_EQ(sol.GetShortName(), "Moench-Prickett");
  EXPECT_TRUE(sol.UsesPumpingPeriodOnly());
}

}  // namespace sol_moench_prickett1972_test

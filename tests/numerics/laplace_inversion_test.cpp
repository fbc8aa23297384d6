// Laplace inversion schemes against closed-form transform pairs and the
// independent values computed with mpmath at 30 digits (the shared reference
// set: tables stehfest_weights, stehfest_invert, talbot_invert, dehoog_invert).
#include "numerics/laplace_inversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "complex_k0_reference.h"
#include "platform/numeric_guards.h"

using namespace veld;

namespace {

double Rel(double dValue, double dExact) {
  return std::abs(dValue - dExact) / std::abs(dExact);
}

// The Theis transform at r_D = 1, 2 K0(sqrt p) / p; its inverse is E1(1/(4 t_D)).
// K0 from libstdc++ keeps the check independent of our own Bessel functions.
double TheisTransform(double p, int) {
  return 2.0 * std::cyl_bessel_k(0.0, std::sqrt(p)) / p;
}
// E1(u) = -Ei(-u), Ei from libstdc++.
double TheisExact(double tD) {
  return -std::expint(-1.0 / (4.0 * tD));
}

}  // namespace

// --------------------------------------------------------------- Stehfest

TEST(StehfestWeights, EqualThePublishedRationals) {
  // mpmath reference table "stehfest_weights": exact rationals.
  const std::vector<double> v8 = {-1.0 / 3,     145.0 / 3, -906,         16394.0 / 3,
                                  -43130.0 / 3, 18730,     -35840.0 / 3, 8960.0 / 3};
  const std::vector<double> v12 = {
      -1.0 / 60,        961.0 / 60,     -1247,           82663.0 / 3,    -1579685.0 / 6,  13241387.0 / 10,
      -58375583.0 / 15, 21159859.0 / 3, -16010673.0 / 2, 11105661.0 / 2, -10777536.0 / 5, 1796256.0 / 5};
  const std::vector<double> v16 = {
      -1.0 / 2520,           5377.0 / 2520,      -33061.0 / 60,        6030029.0 / 180,
      -7313986.0 / 9,        302285513.0 / 30,   -3295862234.0 / 45,   106803784103.0 / 315,
      -147355535079.0 / 140, 27108159943.0 / 12, -101991059533.0 / 30, 35824504617.0 / 10,
      -77744822441.0 / 30,   36811494863.0 / 30, -2399141888.0 / 7,    299892736.0 / 7};
  for (const auto* pExpected : {&v8, &v12, &v16}) {
    std::vector<double> w;
    const int n = ComputeStehfestWeights(static_cast<int>(pExpected->size()), w);
    ASSERT_EQ(n, static_cast<int>(pExpected->size()));
    ASSERT_EQ(w.size(), pExpected->size() + 1);
    for (int i = 1; i <= n; ++i)
      EXPECT_NEAR(w[i], (*pExpected)[i - 1], 1e-13 * std::abs((*pExpected)[i - 1])) << n << ":" << i;
  }
}

TEST(StehfestWeights, InvertConstantsExactly) {
  // sum V_i = 0 (a constant transform has no inverse) and sum V_i / i = 1 (1/p -> 1).
  for (int n : {8, 12, 16}) {
    std::vector<double> w;
    ComputeStehfestWeights(n, w);
    double dSum = 0.0, dSumOverI = 0.0, dScale = 0.0;
    for (int i = 1; i <= n; ++i) {
      dSum += w[i];
      dSumOverI += w[i] / i;
      dScale = std::max(dScale, std::abs(w[i]));
    }
    EXPECT_NEAR(dSum, 0.0, 1e-15 * dScale) << n;
    EXPECT_NEAR(dSumOverI, 1.0, 1e-15 * dScale) << n;
    EXPECT_NEAR(StehfestSum(w, n, 3.7, [](double p, int) { return 1.0 / p; }), 1.0, 1e-15 * dScale);
  }
}

TEST(StehfestWeights, OddOrOutOfRangeCountsBecomeUsableEvenCounts) {
  std::vector<double> w;
  EXPECT_EQ(ComputeStehfestWeights(7, w), 8);
  EXPECT_EQ(w.size(), 9u);
  EXPECT_EQ(ComputeStehfestWeights(0, w), 2);
  EXPECT_EQ(ComputeStehfestWeights(-4, w), 2);
  EXPECT_EQ(ComputeStehfestWeights(40, w), kMaxStehfestN);
}

TEST(StehfestInversion, MeetsEachTermCountsOwnAccuracy) {
  // 1/(p + 1) -> exp(-t) = 0.367879 at t = 1: eight terms give 0.367158, twelve 0.367869.
  struct Case {
    int n;
    double dSixDigits;
    double dRelAccuracy;
  };
  for (const Case& c : {Case{8, 0.367158, 2e-3}, Case{12, 0.367869, 1e-4}, Case{16, 0.367879, 1e-6}}) {
    std::vector<double> w;
    ComputeStehfestWeights(c.n, w);
    const double f = StehfestSum(w, c.n, 1.0, [](double p, int) { return 1.0 / (p + 1.0); });
    EXPECT_NEAR(f, c.dSixDigits, 5e-7) << c.n;
    EXPECT_LT(Rel(f, std::exp(-1.0)), c.dRelAccuracy) << c.n;
  }
}

TEST(StehfestInversion, MatchesTheNTermFormulaInDouble) {
  // mpmath reference table "stehfest_invert": the same N-term sum carried out in
  // IEEE double by an independent program; agreement is limited only by the
  // rounding of the alternating sum (~1e-12 for N = 8, ~1e-10 for N = 12).
  struct Case {
    int n;
    double t;
    double dExpected;
    double dTol;
    bool bTheis;
  };
  const Case cases[] = {
      {8, 2500.0, 8.63304320184682, 1e-11, true},
      {12, 2500.0, 8.63322509919916, 1e-9, true},
      {8, 0.25, 0.220113935519317, 1e-11, true},
      {12, 2.0, 0.135392931249446, 1e-9, false},
  };
  for (const Case& c : cases) {
    std::vector<double> w;
    ComputeStehfestWeights(c.n, w);
    const double f = c.bTheis ? StehfestSum(w, c.n, c.t, TheisTransform)
                              : StehfestSum(w, c.n, c.t, [](double p, int) { return 1.0 / (p + 1.0); });
    EXPECT_LT(Rel(f, c.dExpected), c.dTol) << c.n << " t=" << c.t;
  }
}

TEST(StehfestInversion, PassesTheTermIndexAlong) {
  std::vector<double> w;
  ComputeStehfestWeights(8, w);
  int nSeen = 0;
  StehfestSum(w, 8, 1.0, [&](double p, int i) {
    EXPECT_NEAR(p, i * std::numbers::ln2, 1e-15);
    nSeen = nSeen * 10 + i;
    return 0.0;
  });
  EXPECT_EQ(nSeen, 12345678);
}

// ----------------------------------------------------------------- Talbot

// An exponential approach to a steady state, 1 - exp(-t) from 1/p - 1/(p + 1), keeps
// Stehfest's error at about 1e-3 of the rise (N = 8) long after it has settled; the
// fixed Talbot contour's falls off with its samples on it as on a branch point
// (erf(sqrt t) from 1/(p sqrt(p + 1))).
TEST(TalbotInversion, HoldsAnExponentialApproachAndABranchPointToItsSampleCountsAccuracy) {
  struct Case {
    int nM;
    double dAbs;
  };
  for (const Case& c : {Case{8, 3e-6}, Case{10, 1e-7}, Case{16, 1e-10}}) {
    const TalbotRule rule = ComputeTalbotRule(c.nM);
    for (double t : {0.5, 1.0, 3.0, 8.0, 20.0}) {
      const double dSettling = TalbotSum(rule, t, [](Complex p) { return 1.0 / p - 1.0 / (p + 1.0); });
      EXPECT_NEAR(dSettling, 1.0 - std::exp(-t), c.dAbs) << c.nM << " t " << t;
      const double dErf = TalbotSum(rule, t, [](Complex p) { return 1.0 / (p * std::sqrt(p + 1.0)); });
      EXPECT_NEAR(dErf, std::erf(std::sqrt(t)), c.dAbs) << c.nM << " t " << t;
    }
  }
  std::vector<double> w;
  ComputeStehfestWeights(8, w);
  const double dStehfest = StehfestSum(w, 8, 8.0, [](double p, int) { return 1.0 / p - 1.0 / (p + 1.0); });
  EXPECT_GT(std::abs(dStehfest - (1.0 - std::exp(-8.0))), 1e-3);
}

// A lightly damped oscillation over a branch point: 1/((p - p0)(p - conj p0)) + 1/sqrt(p),
// p0 = -0.01 + i, inverts to exp(-0.01 t) sin(t) + 1/sqrt(pi t). The contour encloses the
// pair only for the first few swings; with the pair (residue 1/(2i) at p0) taken out the
// 16 samples hold to the end.
TEST(TalbotInversion, APolePairTakenOutIsFollowedThroughEverySwing) {
  const TalbotRule rule = ComputeTalbotRule(16);
  const Complex p0(-0.01, 1.0);
  const auto F = [&](Complex p) { return 1.0 / ((p - p0) * (p - std::conj(p0))) + 1.0 / std::sqrt(p); };
  const Complex residue = 1.0 / (p0 - std::conj(p0));
  double dPlainWorst = 0.0;
  for (double t : {0.3, 2.0, 9.0, 40.0, 150.0, 700.0}) {
    const double want = std::exp(-0.01 * t) * std::sin(t) + 1.0 / std::sqrt(std::numbers::pi * t);
    EXPECT_NEAR(TalbotSumLessPoles(rule, t, F, p0, residue), want, 1e-9) << "t " << t;
    dPlainWorst = std::max(dPlainWorst, std::abs(TalbotSum(rule, t, F) - want));
  }
  EXPECT_GT(dPlainWorst, 1e-2);
}

// mpmath reference table "talbot_invert": theis at t_D = 2500; "W (u)": W(1) is the
// inverse at t_D = 0.25.
TEST(TalbotInversion, SixteenSamplesInvertTheTheisTransformToOneInAMillion) {
  const TalbotRule rule = ComputeTalbotRule(16);
  EXPECT_LT(Rel(TalbotSum(rule, 2500.0, reference::TheisTransform), 8.63322470457471), 1e-6);
  EXPECT_LT(Rel(TalbotSum(rule, 0.25, reference::TheisTransform), 0.219383934395520), 1e-6);
}

// One set of 25 samples for the whole window [t0, 2^(8/3) t0]: closed-form pairs with the
// features of a flow's responses (a branch point at 0, poles on the negative axis, a front
// behind which the response is all but 0), the ones the rule's parameters were chosen on and
// others it never saw (marked), at every node of a grid of three an octave the window serves
// and half-way between. Two pairs at once from each sample: each keeps its own sum.
TEST(HyperbolaInversion, OneSetOfSamplesHoldsEveryTimeOfItsWindow) {
  struct Pair {
    const char* pName;
    std::function<Complex(Complex)> F;
    std::function<double(double)> f;
  };
  const double pi = std::numbers::pi;
  const std::vector<Pair> pairs = {
      {"1/sqrt p", [](Complex p) { return 1.0 / std::sqrt(p); }, [pi](double t) { return 1.0 / std::sqrt(pi * t); }},
      {"ln p / p", [](Complex p) { return std::log(p) / p; },
       [](double t) { return -std::numbers::egamma - std::log(t); }},
      {"1/(p (1 + sqrt p))", [](Complex p) { return 1.0 / (p * (1.0 + std::sqrt(p))); },
       [](double t) { return 1.0 - std::exp(t) * std::erfc(std::sqrt(t)); }},
      {"1/(p + 0.5)", [](Complex p) { return 1.0 / (p + 0.5); }, [](double t) { return std::exp(-0.5 * t); }},
      {"front e^(-6 sqrt p)/p", [](Complex p) { return std::exp(-6.0 * std::sqrt(p)) / p; },
       [](double t) { return std::erfc(3.0 / std::sqrt(t)); }},
      {"unseen: 1/(p + 1)^2", [](Complex p) { return 1.0 / ((p + 1.0) * (p + 1.0)); },
       [](double t) { return t * std::exp(-t); }},
      {"unseen: 1/sqrt(p + 3)", [](Complex p) { return 1.0 / std::sqrt(p + 3.0); },
       [pi](double t) { return std::exp(-3.0 * t) / std::sqrt(pi * t); }},
      {"unseen: 1/(p + 20)", [](Complex p) { return 1.0 / (p + 20.0); }, [](double t) { return std::exp(-20.0 * t); }},
      {"unseen: front e^(-7 sqrt p)/sqrt p", [](Complex p) { return std::exp(-7.0 * std::sqrt(p)) / std::sqrt(p); },
       [pi](double t) { return std::exp(-12.25 / t) / std::sqrt(pi * t); }},
  };
  const HyperbolaRule& rule = WindowHyperbolaRule();
  EXPECT_NEAR(rule.dSpan, std::exp2(8.0 / 3.0), 1e-14);
  EXPECT_EQ(rule.nodes.size(), 25u);
  for (double t0 : {1.0, 1e-6}) {
    std::array<double, 17> times;
    for (size_t i = 0; i < times.size(); ++i) times[i] = t0 * std::exp2(i / 6.0);
    for (size_t a = 0; a < pairs.size(); ++a) {
      const Pair &first = pairs[a], &second = pairs[(a + 1) % pairs.size()];
      // Each pair's inverse is of order 1 at t = 1: at another window the same function of t / t0.
      const auto r = HyperbolaSums<2>(rule, t0, times, [&](Complex p) {
        return std::array<Complex, 2>{first.F(p * t0) * t0, second.F(p * t0) * t0};
      });
      for (size_t i = 0; i < times.size(); ++i) {
        const double u = times[i] / t0;
        EXPECT_NEAR(r.value[i][0], first.f(u), 1e-12) << first.pName << " t0 " << t0 << " t/t0 " << u;
        EXPECT_NEAR(r.value[i][1], second.f(u), 1e-12) << second.pName << " t0 " << t0 << " t/t0 " << u;
        EXPECT_GE(r.size[i][0], std::abs(r.value[i][0]));
      }
    }
  }
}

// ---------------------------------------------------------------- de Hoog

TEST(DeHoogInversion, DefaultsReproduceTheKnownSevenTermValues) {
  CDeHoogInversion d;  // M = 7, alpha = 0, tolerance 1e-4
  auto F = [](Complex p) { return 1.0 / (p + 1.0); };
  EXPECT_NEAR(d.Invert(F, 1.0), 0.367887, 5e-7);
  EXPECT_NEAR(d.Invert(F, 0.5), 0.606558, 5e-7);
}

TEST(DeHoogInversion, ReachesOneInAMillionWithATightTolerance) {
  CDeHoogInversion d;
  d.SetParameters(14, 0.0, 1e-12);
  EXPECT_LT(Rel(d.Invert([](Complex p) { return 1.0 / (p + 1.0); }, 1.0), std::exp(-1.0)), 1e-6);
  EXPECT_LT(Rel(d.Invert([](Complex p) { return 1.0 / (p + 1.0); }, 2.0), 0.135335283236613), 1e-6);
  // mpmath reference table "dehoog_invert": 1/sqrt(p) at t = 2.
  EXPECT_LT(Rel(d.Invert([](Complex p) { return 1.0 / std::sqrt(p); }, 2.0), 0.398942280401433), 1e-6);
  // 1/p^2 -> t and 1/(p^2 + 1) -> sin t: a ramp and an oscillation.
  EXPECT_LT(Rel(d.Invert([](Complex p) { return 1.0 / (p * p); }, 3.0), 3.0), 1e-6);
  EXPECT_LT(Rel(d.Invert([](Complex p) { return 1.0 / (p * p + 1.0); }, 1.3), std::sin(1.3)), 1e-6);
}

// The inverse is linear in the transform, whatever its scale: a value of order 1 at a tiny time has
// samples of about the value times t, and a transform scaled down by 1e-20 is a drawdown in other
// units. The quotient-difference table took samples below 1e-15 for zero: all below, the inverse was
// 0; some below, it was off by a factor (a wide well's drawdown came out 3.8 times too high). Each
// closed-form pair at t = 1e-9 to 1, its transform scaled by 1 to 1e-250, holds what it holds at
// scale 1 at t = 1.
TEST(DeHoogInversion, TheInverseScalesWithTheTransform) {
  struct Pair {
    Complex (*F)(Complex);
    double (*f)(double);
  };
  const Pair pairs[] = {{[](Complex p) { return 1.0 / (p + 1.0); }, [](double t) { return std::exp(-t); }},
                        {[](Complex p) { return 1.0 / (p * p); }, [](double t) { return t; }},
                        {[](Complex p) { return 1.0 / std::sqrt(p); },
                         [](double t) { return 1.0 / std::sqrt(std::numbers::pi * t); }}};
  for (const Pair& pair : pairs)
    for (double t : {1e-9, 1e-4, 1.0})
      for (double scale : {1.0, 1e-12, 1e-20, 1e-250}) {
        CDeHoogInversion d;
        d.SetParameters(14, 0.0, 1e-12);
        const double v = d.Invert([&](Complex p) { return scale * pair.F(p); }, t) / scale;
        EXPECT_LT(Rel(v, pair.f(t)), 1e-6) << "t " << t << " scale " << scale;
      }
}

TEST(DeHoogInversion, ZeroTransformGivesZero) {
  CDeHoogInversion d;
  EXPECT_EQ(d.Invert([](Complex) { return Complex(0.0); }, 1.0), 0.0);
}

TEST(DeHoogInversion, LowersTheShiftBeforeTheExponentialOverflows) {
  // alpha = 1 at t = 1000 asks for exp(gamma t) far beyond 708; the shift is lowered.
  CDeHoogInversion d;
  d.SetParameters(7, 1.0, 1e-4);
  const double f = d.Invert([](Complex p) { return 1.0 / (p + 1.0); }, 1000.0);
  EXPECT_TRUE(std::isfinite(f));
  // The lowered shift no longer sets the error, so nothing shows the tolerance held.
  EXPECT_FALSE(d.Converged());
}

TEST(DeHoogInversion, LoweringTheShiftEndsWhereverTheExponentialWouldOverflow) {
  // A shift of alpha = 1e9 at t = 1000 is 2e13 steps of 0.05 above the overflow; it
  // lands within one step below it.
  CDeHoogInversion d;
  d.SetParameters(7, 1e9, 1e-4);
  const double g = d.FixedContour(1000.0).dGamma;
  EXPECT_LE(g * 1000.0, kMaxExpArg);
  EXPECT_GT(g * 1000.0, kMaxExpArg - 0.05 * 1000.0);
  EXPECT_TRUE(std::isfinite(d.Invert([](Complex p) { return 1.0 / (p + 1.0); }, 1000.0)));
  // A time of a few ulps above 0 makes the shift itself infinite: the contour is still
  // laid (its values mean nothing there; callers do not ask so early).
  CDeHoogInversion e;
  (void)e.FixedContour(1e-310);
  (void)e.Invert([](Complex p) { return 1.0 / (p + 1.0); }, 1e-310);
}

TEST(LaplaceInversion, WithoutTheConfirmingPassesOneSumStandsAtTheTolerance) {
  // The passes and series that only confirm the result are left out: de Hoog makes one
  // pass on the shift for a tenth of its tolerance, the Fourier series one sum; neither
  // then claims convergence. exp(-sqrt p) and 1/(p + 1)^2 as above.
  const double dRoot = std::exp(-0.25) / (2.0 * std::sqrt(std::numbers::pi));
  auto G = [](Complex p) { return std::exp(-std::sqrt(p)); };
  CDeHoogInversion checked, single;
  single.SetShiftCheck(false);
  const double vChecked = checked.Invert(G, 1.0);
  const double vSingle = single.Invert(G, 1.0);
  EXPECT_LT(Rel(vSingle, dRoot), 1e-4);
  EXPECT_LT(single.EvaluationCount(), checked.EvaluationCount());
  EXPECT_TRUE(checked.Converged());
  EXPECT_FALSE(single.Converged());
  EXPECT_LT(Rel(vChecked, dRoot), 1e-4);

  auto F = [](Complex p) { return 1.0 / ((p + 1.0) * (p + 1.0)); };
  CFourierInversion fast;
  fast.SetAcceleration(true);
  fast.SetConvergenceCheck(false);
  EXPECT_LT(Rel(fast.Invert(F, 1.0), std::exp(-1.0)), 1e-5);
  EXPECT_FALSE(fast.Converged());
}

// A recovery's drawdowns since the start and since the stop, at t and t - t_s, are one
// transform: from t >= 2 t_s both come from the samples on the contour of t. Theis's
// recovery, E1(1/(4 t)) - E1(1/(4 (t - t_s))), at t_s = 1e3 and t = 2e3 to 1e6 (the
// residual from a fifth to 1e-4 of the drawdown), as the unconfined solutions invert it:
// M = 8, tolerance 1e-5, one pass. The values at t take their bits from the plain pass;
// the later period's samples are all there (no evaluation); the residual holds what two
// contours of their own hold, about 1e-6 of the drawdown. Samples kept for another
// transform, or on another contour, are taken again.
TEST(DeHoogInversion, ThePeriodsOfARecoveryShareTheContourOfItsTime) {
  const auto F = [](Complex p) { return reference::TheisTransform(p); };
  constexpr double ts = 1e3;
  for (double t : {2e3, 1e4, 1e5, 1e6}) {
    CDeHoogInversion plain, shared;
    for (CDeHoogInversion* d : {&plain, &shared}) {
      d->SetParameters(8, 0.0, 1e-5);
      d->SetShiftCheck(false);
    }
    const double sStart = shared.InvertOnContour(F, t, t, false);
    EXPECT_EQ(sStart, plain.Invert(F, t)) << t;
    const double sStop = shared.InvertOnContour(F, t - ts, t, true);
    EXPECT_EQ(shared.EvaluationCount(), 0) << t;
    const double dOwn = plain.Invert(F, t) - plain.Invert(F, t - ts);
    const double dExact = TheisExact(t) - TheisExact(t - ts);
    const double dScale = 1e-6 * TheisExact(t);
    EXPECT_NEAR(sStart - sStop, dExact, dScale) << t;
    EXPECT_NEAR(dOwn, dExact, dScale) << t;
  }
  CDeHoogInversion d;
  d.SetParameters(8, 0.0, 1e-5);
  d.SetShiftCheck(false);
  (void)d.InvertOnContour(F, 1e4, 1e4, false);
  // 1e3 (1 - e^(-t / 1e3)), to about 1e-6 of itself; Theis's samples would give some 10.
  const auto G = [](Complex p) { return 1.0 / (p * (p + 1e-3)); };
  EXPECT_NEAR(d.InvertOnContour(G, 9e3, 1e4, false), 1e3 * (1.0 - std::exp(-9.0)), 1e-2);
  EXPECT_GT(d.EvaluationCount(), 0);
  // The same transform, said to be so, on the contour of another time.
  EXPECT_NEAR(d.InvertOnContour(G, 9e3, 2e4, true), 1e3 * (1.0 - std::exp(-9.0)), 1e-2);
  EXPECT_GT(d.EvaluationCount(), 0);
  // A plain inversion between leaves no samples to share.
  (void)d.Invert(F, 1e4);
  EXPECT_NEAR(d.InvertOnContour(G, 9e3, 1e4, true), 1e3 * (1.0 - std::exp(-9.0)), 1e-2);
  EXPECT_GT(d.EvaluationCount(), 0);
}

// ---------------------------------------------------------- Fourier series

TEST(FourierInversion, SumsAtLeast98TermsAndConverges) {
  // exp(-sqrt p) -> exp(-1/(4t)) / (2 sqrt(pi) t^1.5)
  const double dExact = std::exp(-0.25) / (2.0 * std::sqrt(std::numbers::pi));
  CFourierInversion f;  // 10 terms per block, tolerance 1e-5
  const double v = f.Invert([](Complex p) { return std::exp(-std::sqrt(p)); }, 1.0);
  EXPECT_GE(f.TermCount(), CFourierInversion::kMinTerms);
  EXPECT_LT(Rel(v, dExact), 1e-3);
  // 5e-4 off: the stop test passed, but the result does not meet the tolerance 1e-5.
  EXPECT_GT(Rel(v, dExact), 1e-5);
  EXPECT_FALSE(f.Converged());
  f.SetParameters(50, 0.0, 1e-8);
  EXPECT_LT(Rel(f.Invert([](Complex p) { return std::exp(-std::sqrt(p)); }, 1.0), dExact), 1e-6);
}

TEST(FourierInversion, EpsilonAccelerationStopsEarlierAndCloser) {
  // 1/(p + 1)^2 -> t exp(-t): the plain series creeps; the accelerated one does not.
  auto F = [](Complex p) { return 1.0 / ((p + 1.0) * (p + 1.0)); };
  CFourierInversion plain, fast;
  fast.SetAcceleration(true);
  const double vPlain = plain.Invert(F, 1.0);
  const double vFast = fast.Invert(F, 1.0);
  EXPECT_LT(fast.TermCount(), plain.TermCount());
  EXPECT_LT(Rel(vFast, std::exp(-1.0)), 1e-5);
  EXPECT_LT(Rel(vPlain, std::exp(-1.0)), 1e-3);
  // At 1e-5 the check on a deeper contour cannot show the tolerance (it differs by
  // 5e-6); at 1e-6 it can, and the result holds it.
  CFourierInversion tight;
  tight.SetAcceleration(true);
  tight.SetParameters(10, 0.0, 1e-6);
  const double vTight = tight.Invert(F, 1.0);
  EXPECT_TRUE(tight.Converged());
  EXPECT_LT(Rel(vTight, std::exp(-1.0)), 1e-6);
}

TEST(FourierInversion, ASeriesThatNeverSettlesStopsAtItsCap) {
  CFourierInversion f;
  const double v = f.Invert([](Complex) { return Complex(std::nan("")); }, 1.0);
  EXPECT_FALSE(f.Converged());
  EXPECT_EQ(f.TermCount(), CFourierInversion::kMaxTerms);
  EXPECT_TRUE(std::isnan(v));
}

TEST(WynnEpsilon, AcceleratesTheAlternatingSeriesOfLn2) {
  // The accelerated partial sums of ln 2: 0.7 at i = 3, 0.693333 at i = 5, 0.6931525 at i = 7.
  CFourierInversion f;
  double s = 0.0;
  double dAt[8] = {};
  for (int i = 1; i <= 7; ++i) {
    s += (i % 2 == 1 ? 1.0 : -1.0) / i;
    bool bRestart = true;
    dAt[i] = f.WynnEpsilonStep(s, i, bRestart);
    EXPECT_FALSE(bRestart);
  }
  EXPECT_NEAR(dAt[3], 0.7, 1e-15);
  EXPECT_NEAR(dAt[5], 0.693333, 5e-7);
  EXPECT_NEAR(dAt[7], 0.6931525, 5e-8);
  EXPECT_LT(std::abs(dAt[7] - std::numbers::ln2), std::abs(s - std::numbers::ln2) / 1000.0);
}

TEST(WynnEpsilon, RepeatedPartialSumAsksForARestart) {
  CFourierInversion f;
  bool bRestart = false;
  f.WynnEpsilonStep(1.0, 1, bRestart);
  EXPECT_EQ(f.WynnEpsilonStep(1.0, 2, bRestart), 0.0);
  EXPECT_TRUE(bRestart);
}

// -------------------------------------------------------- adaptive de Hoog

TEST(AdaptiveDeHoogInversion, ReproducesTheKnownValuesAndEvaluationCounts) {
  CAdaptiveDeHoogInversion a;
  a.SetParameters(0.0, 1e-5, 5000);
  auto F = [](Complex p) { return 1.0 / (p + 1.0); };
  EXPECT_NEAR(a.Invert(F, 1.0), 0.367879442, 5e-10);
  EXPECT_EQ(a.EvaluationCount(), 23);
  EXPECT_TRUE(a.Converged());
  EXPECT_NEAR(a.Invert(F, 5.0), 0.006737947, 5e-10);
  EXPECT_EQ(a.EvaluationCount(), 25);
}

TEST(AdaptiveDeHoogInversion, ReachesItsToleranceOnClosedFormPairs) {
  CAdaptiveDeHoogInversion a;
  a.SetParameters(0.0, 1e-8, 5000);
  EXPECT_LT(Rel(a.Invert([](Complex p) { return 1.0 / std::sqrt(p); }, 2.0), 0.398942280401433), 1e-7);
  EXPECT_LT(Rel(a.Invert([](Complex p) { return 1.0 / (p * p + 1.0); }, 1.3), std::sin(1.3)), 1e-7);
  EXPECT_LT(a.RelativeError(), 1e-7);
}

TEST(AdaptiveDeHoogInversion, ZeroToleranceFallsBackToMachineEpsilon) {
  CAdaptiveDeHoogInversion a;
  a.SetParameters(0.0, 0.0, 5000);
  const double v = a.Invert([](Complex p) { return 1.0 / (p + 1.0); }, 1.0);
  EXPECT_TRUE(a.Converged());
  EXPECT_LT(Rel(v, std::exp(-1.0)), 1e-3);
}

TEST(AdaptiveDeHoogInversion, ZeroDivisorInTheTableGivesZero) {
  // A constant transform makes the second entry of the diagonal vanish exactly.
  CAdaptiveDeHoogInversion a;
  EXPECT_EQ(a.Invert([](Complex) { return Complex(1.0); }, 1.0), 0.0);
  EXPECT_FALSE(a.Converged());
}

TEST(AdaptiveDeHoogInversion, StopsAtTheEvaluationLimit) {
  CAdaptiveDeHoogInversion a;
  a.SetParameters(0.0, 1e-15, 9);  // 5 samples in the first pass, 2 in each later one
  a.Invert([](Complex p) { return 1.0 / std::sqrt(p); }, 2.0);
  EXPECT_FALSE(a.Converged());
  EXPECT_EQ(a.EvaluationCount(), 9);
}

TEST(StehfestInversion, SixteenTermsInvertTheTheisTransformToItsRoundingLimit) {
  // mpmath reference, Stehfest truncation table: N = 16 in double reaches ~2e-8 at t_D = 2500.
  const double tD = 2500.0;
  const double dExact = 8.63322470457471;  // mpmath reference table "talbot_invert" theis 2500
  EXPECT_NEAR(TheisExact(tD), dExact, 1e-13);
  std::vector<double> w;
  ComputeStehfestWeights(16, w);
  EXPECT_LT(Rel(StehfestSum(w, 16, tD, TheisTransform), dExact), 5e-8);
  EXPECT_LT(Rel(StehfestSum(w, 16, 0.25, TheisTransform), TheisExact(0.25)), 2e-5);
}

TEST(DeHoogInversion, BothSchemesInvertTheTheisTransformToOneInAMillion) {
  // mpmath reference tables "dehoog_invert" / "talbot_invert": theis at t_D = 2500;
  // "W (u)": W(1) = 0.219383934395520 is the inverse at t_D = 0.25.
  struct Case {
    double tD, dExact;
  };
  const Case cases[] = {{2500.0, 8.63322470457471}, {0.25, 0.219383934395520}};
  CDeHoogInversion fixed;
  fixed.SetParameters(14, 0.0, 1e-10);
  CAdaptiveDeHoogInversion adaptive;
  adaptive.SetParameters(0.0, 1e-8, 5000);
  for (const Case& c : cases) {
    EXPECT_LT(Rel(fixed.Invert(reference::TheisTransform, c.tD), c.dExact), 1e-6) << c.tD;
    EXPECT_LT(Rel(adaptive.Invert(reference::TheisTransform, c.tD), c.dExact), 1e-6) << c.tD;
    EXPECT_TRUE(adaptive.Converged()) << c.tD;
  }
}

// de Hoog at its defaults (M = 7, tolerance 1e-4) landed 1.1 to 2.9 times above its
// tolerance on the Theis transform (1.8e-4 at t_D = 1, 2.8e-4 at 0.316): the shift
// alone leaves tol f(2.6 t)/f(t). Deeper shifts, compared pass with pass, hold it.
// Reference values E1(1/(4 t_D)), mpmath (theis_inverse_sweep.csv).
TEST(DeHoogInversion, DefaultsHoldTheirToleranceOnTheTheisTransform) {
  const struct {
    double tD, dExact;
  } kCases[] = {{0.31622776601683794, 0.31595009307958675388},
                {1.0, 1.0442826344437381945},
                {1e6, 14.624589504182616237},
                {10000.0, 10.019444068038291362}};
  CDeHoogInversion d;
  for (const auto& c : kCases) {
    EXPECT_LT(Rel(d.Invert(reference::TheisTransform, c.tD), c.dExact), 1e-4) << c.tD;
    EXPECT_TRUE(d.Converged()) << c.tD;
    EXPECT_LT(d.ErrorEstimate(), 1e-4) << c.tD;
  }
  // 1/(p + 1) keeps the first pass's known values (they meet the tolerance).
  EXPECT_NEAR(d.Invert([](Complex p) { return 1.0 / (p + 1.0); }, 1.0), 0.367887, 5e-7);
}

// At its defaults the Fourier series stops on the change of its partial sums while its
// result is off by up to 4.7e-3 (t_D = 1e4) against its tolerance 1e-5: that must not
// be reported as converged.
TEST(FourierInversion, AResultOffItsToleranceIsNotReportedConverged) {
  CFourierInversion f;
  const double v = f.Invert(reference::TheisTransform, 10000.0);
  EXPECT_GT(Rel(v, 10.019444068038291362), 1e-5);
  EXPECT_FALSE(f.Converged());
}

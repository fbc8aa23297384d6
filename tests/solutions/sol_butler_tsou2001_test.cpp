// Butler-Tsou (2001) stream-strip solutions. With every zone alike, no
// streambed leakage and the outer edges far away the aquifer is infinite and
// the drawdown is Theis's (E1 of the standard library).
#include "solutions/sol_butler_tsou2001.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "../numerics/reference_table.h"
#include "well_pair.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

// The well at x = 100 beside a stream strip at X(s) = 0 of width 1, the outer
// zone's edge X(b) far away at -1e4 and the far edge at dFarEdge (W(b) = 1e5 by default);
// T = 2, S = 1e-3, Q = 1.
double DikeAt(double xo, double yo, double t, double Tc, double Sc, double leakance, double dFarEdge = 9e4) {
  CSolButlerTsou2001Dike sol;
  WellPair s;
  s.xs = 100.0;
  s.xo = xo;
  s.yo = yo;
  return Evaluate(sol, {0.0, 2.0, 1e-3, Tc, Sc, leakance, 0.0, 1.0, -1e4, dFarEdge + 1e4}, s, t);
}

double Theis(double r, double t) {
  return E1(r * r * 1e-3 / (4.0 * 2.0 * t)) / (4.0 * std::numbers::pi * 2.0);
}

// The strip parameters of a reference table's geometry: 0 a stream 1e10 wide (its far side
// and the outer zone at -1e10) with the well at x = 20 in a zone ending at x = 100; 1 a
// stream 5 wide with the outer edge at -50, the far edge at 450 and the well at x = 100.
std::vector<double> StripParams(bool bDike, bool bNarrow, WellPair& s) {
  std::vector<double> p = bNarrow ? std::vector<double>{0.0, 2.0, 1e-3, 0.01, 0.0, 5.0, -50.0, 500.0}
                                  : std::vector<double>{0.0, 2.0, 1e-3, 0.01, 0.0, 1e10, -1e10, 1e10 + 100.0};
  if (bDike) p.insert(p.begin() + 3, {0.5, 1e-4});
  s.xs = bNarrow ? 100.0 : 20.0;
  return p;
}

// Either strip class (the dike's when bDike) with parameters p at s, pumped until tStop
// (never: infinity) and read at t.
double StripValue(bool bDike, const std::vector<double>& p, const WellPair& s, double tStop, double t) {
  CSolButlerTsou2001 plain;
  CSolButlerTsou2001Dike dike;
  return PumpedThenStopped(bDike ? static_cast<CSolutionBase&>(dike) : plain, p, s, tStop, t);
}

// The same at (xo, yo) in a reference table's geometry (StripParams).
double TableStripValue(bool bDike, bool bNarrow, double xo, double yo, double tStop, double t) {
  WellPair s;
  const std::vector<double> p = StripParams(bDike, bNarrow, s);
  s.xo = xo;
  s.yo = yo;
  return StripValue(bDike, p, s, tStop, t);
}

}  // namespace

TEST(ButlerTsou2001, UniformZonesWithoutLeakageAreTheis) {
  struct Case {
    double xo, yo, t;
  } cases[] = {{100.0, 30.0, 1.0},
               {100.0, 30.0, 100.0},
               {120.0, 50.0, 10.0},
               {60.0, 20.0, 10.0},
               {100.0, 5.0, 0.1},
               // Late, where the transform falls off within the Fourier sum's first interval;
               // beyond the stream strip and in it.
               {30.0, 20.0, 100.0},
               {5.0, 20.0, 1e4},
               {-30.0, 20.0, 100.0},
               {-0.5, 20.0, 100.0}};
  for (const Case& c : cases) {
    const double r = std::hypot(c.xo - 100.0, c.yo);
    const double ref = Theis(r, c.t);
    // A Laplace inversion at each wave number, under a Fourier sum held to 1e-5.
    EXPECT_NEAR(DikeAt(c.xo, c.yo, c.t, 2.0, 1e-3, 0.0), ref, 3e-3 * ref)
        << c.xo << " " << c.yo << " " << c.t;
  }
}

TEST(ButlerTsou2001, NearTheWellAlongAndAcrossTheStripsIsTheis) {
  // Points on the well's x along the strips, and within 0.003 xw of it across them
  // (evaluated a little way off, the line source's difference added), early and near
  // the front: each was moved a well radius across (3 % low 0.3 m along) or given the
  // late, logarithmic difference (5e-4 off 0.1 m across at t = 1e-4).
  struct Case {
    double xo, yo, t;
  } cases[] = {{100.0, 0.3, 1e-3}, {100.0, 1.0, 1e-2},  {100.0, 3.0, 0.1},   {100.0, 5.0, 0.1},
               {100.0, 30.0, 1.0}, {100.0, 30.0, 0.1},  {100.1, 0.0, 1e-4},  {100.2, 0.0, 1e-3},
               {99.8, 0.05, 1e-4}, {100.15, 0.2, 1e-3}, {100.05, 0.1, 100.0}};
  for (const Case& c : cases) {
    const double ref = Theis(std::hypot(c.xo - 100.0, c.yo), c.t);
    EXPECT_NEAR(DikeAt(c.xo, c.yo, c.t, 2.0, 1e-3, 0.0), ref, 1e-5 * ref)
        << c.xo << " " << c.yo << " " << c.t;
  }
}

TEST(ButlerTsou2001, BesideANearFarEdgeIsTheisAndItsImage) {
  // The far no-flow edge within a few metres of the well (at the well's radius, 0.1 m,
  // the narrowest strip that holds it), the stream 100 m off and the outer edge 1e4 m:
  // Theis of the well plus Theis of its image in the edge until the outer edge is felt.
  // Evaluated a little way off the well's line, the point near the edge was moved past
  // it and the image's fall-off cut short: 2e-3 off. With a very leaky bed the stream's
  // edge holds the head: the images of a strip between a fixed head at 0 and the no-flow
  // edge, every 4 d2 (the leaky bed's approximation of a fixed head held as elsewhere).
  struct Case {
    double edge, xo, yo, t, leakance;
  } cases[] = {
      {100.1, 100.1, 0.0, 1e-4, 0.0}, {100.1, 100.1, 0.0, 1.0, 0.0},  {100.1, 100.1, 0.0, 100.0, 0.0},
      {100.1, 99.9, 0.0, 1e-3, 0.0},  {100.1, 100.1, 0.5, 1e-3, 0.0}, {100.3, 100.2, 0.0, 1e-3, 0.0},
      {100.5, 100.4, 0.0, 6e-4, 0.0}, {100.5, 100.5, 2.0, 0.1, 0.0},  {101.0, 99.0, 1.0, 10.0, 0.0},
      {105.0, 104.0, 0.0, 1e-2, 0.0}, {105.0, 100.0, 0.3, 1e-4, 0.0}, {130.0, 120.0, 20.0, 100.0, 0.0},
      {100.1, 100.1, 0.0, 10.0, 1e8}, {100.1, 100.1, 0.0, 1e3, 1e8},  {101.0, 99.0, 1.0, 1e4, 1e8},
      {130.0, 120.0, 20.0, 1e3, 1e8}, {150.0, 100.2, 0.0, 10.0, 0.0}};
  for (const Case& c : cases) {
    double ref = 0.0;
    for (int n = c.leakance > 0.0 ? -200 : 0; n <= (c.leakance > 0.0 ? 200 : 0); ++n) {
      const double dShift = 4.0 * n * c.edge;
      ref += Theis(std::hypot(c.xo - 100.0 - dShift, c.yo), c.t) +
             Theis(std::hypot(2.0 * c.edge - c.xo - 100.0 + dShift, c.yo), c.t);
      if (c.leakance > 0.0)
        ref -= Theis(std::hypot(c.xo + 100.0 - dShift, c.yo), c.t) +
               Theis(std::hypot(2.0 * c.edge - c.xo + 100.0 + dShift, c.yo), c.t);
    }
    EXPECT_NEAR(DikeAt(c.xo, c.yo, c.t, 2.0, 1e-3, c.leakance, c.edge), ref, 1e-5 * ref)
        << c.edge << " " << c.xo << " " << c.yo << " " << c.t << " " << c.leakance;
  }
}

TEST(ButlerTsou2001, VeryLeakyStreambedIsAConstantHeadLine) {
  // A very leaky bed holds the stream strip's edge at x = 0: Theis
  // of the well minus Theis of its image at x = -100.
  for (double t : {1.0, 10.0, 1000.0}) {
    const double r = 30.0, ri = std::hypot(200.0, 30.0);
    const double ref = Theis(r, t) - Theis(ri, t);
    EXPECT_NEAR(DikeAt(100.0, 30.0, t, 2.0, 1e-3, 1e8), ref, 5e-3 * ref) << t;
  }
}

TEST(ButlerTsou2001, ButlerTsouIsTheDikeWithATenthOfT) {
  CSolButlerTsou2001 plain;
  WellPair s;
  s.xs = 100.0;
  s.xo = 90.0;
  s.yo = 20.0;
  const double a = Evaluate(plain, {0.0, 2.0, 1e-3, 0.01, 0.0, 5.0, -50.0, 500.0}, s, 10.0);
  CSolButlerTsou2001Dike dike;
  const double b = Evaluate(dike, {0.0, 2.0, 1e-3, 0.2, 1e-3, 0.01, 0.0, 5.0, -50.0, 500.0}, s, 10.0);
  EXPECT_NEAR(a, b, 1e-12 * b);
  EXPECT_GT(a, 0.0);
}

TEST(ButlerTsou2001, FiniteOverTheValidityLimits) {
  for (double leak : {0.0, 1e-6, 1.0, 1e10})
    for (double yo : {0.0, 1e-3, 10.0, 1e4})
      for (double t : {1e-6, 1.0, 1e6}) {
        const double v = DikeAt(100.0, yo, t, 0.5, 1e-4, leak);
        EXPECT_TRUE(std::isfinite(v) && v >= -1e-6) << leak << " " << yo << " " << t << " " << v;
      }
}

// At the limits of T (or Tc) and S (or Sc) the zones' diffusivity is 1e30: past a few
// time units every wave number's transform is that of the steady state, where the far
// edge's mode and the well's differ by less than rounding. The drawdown beyond the well
// was then 0/0 (NaN at every later time). With the leaky stream it holds its steady
// value, which S does not change; without leakage it keeps rising.
// With W(s) = 0 besides and the far edge held just beyond the well (W(b) = 1 with X(b) =
// -100: at two well radii), the outer zone, the stream and the far edge are all within
// rounding of the well: the well's flux drop, a difference of two values near 1, was
// rounding (670 times too large at t = 1, NaN at 1e3). At the lower limit of T beside a
// bed at the upper limit of leakance the mode that decays from the well to the stream is
// below the exponent range: its inverse overflowed, and a point in the stream read NaN
// where the drawdown is exp(-1e18) of Theis's, 0.
TEST(ButlerTsou2001, TheStripsAtTheirLimitsKeepTheirLimitingValues) {
  struct Case {
    bool bDike;
    std::vector<double> p;
    double xs, xo, yo, t, ref;
  } cases[] = {
      // gen_butler_tsou_limits.py (mpmath, 30 digits), the well a radius (0.1) off the
      // stream's edge; late they tend to the one-zone strip's sqrt(t / (pi S T)) / 100.2 of
      // the side zones.
      {false, {0.0, 1e10, 1e-20, 0.01, 0.0, 0.0, -100.0, 1.0}, 0.1, 10.0, 0.0, 1.0, 1780.56299017426},
      {false, {0.0, 1e10, 1e-20, 0.01, 0.0, 0.0, -100.0, 1.0}, 0.1, 10.0, 0.0, 1e3, 56306.3456634506},
      {true,
       {0.0, 1.0, 1e-3, 1e10, 1e-20, 0.01, 0.0, 0.0, -100.0, 1.0},
       0.1,
       10.0,
       0.0,
       1e3,
       17805.6299017244},
      // In the stream, 10 from the well in a zone of diffusivity 1e-18 (T = 1e-20, S = 1e-3).
      {false, {0.0, 1e-20, 1e-3, 1e10, 0.0, 5.0, -100.0, 1.0}, 0.0, -2.0, 10.0, 1.0, 0.0},
      {false, {0.0, 1e-20, 1e-3, 1e10, 0.0, 1e10, -1e10, 500.0}, 100.0, -2.0, 10.0, 1e6, 0.0},
  };
  for (const Case& c : cases) {
    WellPair w;
    w.xs = c.xs;
    w.xo = c.xo;
    w.yo = c.yo;
    CSolButlerTsou2001 plain;
    CSolButlerTsou2001Dike dike;
    const double v = Evaluate(c.bDike ? static_cast<CSolutionBase&>(dike) : plain, c.p, w, c.t);
    // The Fourier sum is held to 1e-5.
    EXPECT_NEAR(v, c.ref, 1e-5 * c.ref) << "dike " << c.bDike << " T " << c.p[1] << " t " << c.t;
  }

  WellPair s;
  s.xo = 10.0;
  // Stream at X(s) = 0, width 10, outer edge at -100, W(b) = 10: the far edge is held just
  // beyond the well at the stream's edge.
  const std::vector<double> p = {0.0, 1e10, 1e-20, 0.01, 0.0, 10.0, -100.0, 10.0};
  std::vector<double> pSteady = p;
  pSteady[2] = 1e-12;
  for (const double t : {1e3, 1e6}) {
    CSolButlerTsou2001 sol, steady;
    const double v = Evaluate(sol, p, s, t);
    const double want = Evaluate(steady, pSteady, s, t);
    EXPECT_NEAR(v, want, 1e-6 * want) << "t " << t;
  }
  // The dike's side zones at Tc = 1e10, Sc = 1e-20, a wide stream without leakage.
  double dLast = 0.0;
  for (const double t : {1.0, 1e3, 1e6}) {
    CSolButlerTsou2001Dike dike;
    const double v = Evaluate(dike, {0.0, 1.0, 2.6e-13, 1e10, 1e-20, 0.0, 0.0, 4.5e9, -100.0, 200.0}, s, t);
    EXPECT_TRUE(std::isfinite(v) && v > dLast) << "t " << t << ": " << v;
    dLast = v;
  }
}

// The strip ends at X(b) + W(b): a point past that no-flow edge is outside the aquifer and
// reads the head at the edge; a strip too narrow to hold the well is widened to reach it.
TEST(ButlerTsou2001, PointsPastTheFarEdgeReadTheEdgeAndTheStripHoldsTheWell) {
  CSolButlerTsou2001 sol;
  WellPair s;
  s.xs = 100.0;
  s.yo = 20.0;
  // Stream at 0 of width 5, outer edge at -50, far edge at -50 + 450 = 400.
  const std::vector<double> p = {0.0, 2.0, 1e-3, 0.01, 0.0, 5.0, -50.0, 450.0};
  s.xo = 400.0;
  const double dEdge = Evaluate(sol, p, s, 100.0);
  ASSERT_TRUE(std::isfinite(dEdge));
  EXPECT_GT(dEdge, 0.0);
  for (double xo : {500.0, 1e4}) {
    s.xo = xo;
    EXPECT_EQ(Evaluate(sol, p, s, 100.0), dEdge) << xo;
  }
  // W(b) = 1 would end the strip at -49, between the stream and the well.
  s.xo = 90.0;
  std::vector<double> narrow = p;
  narrow[7] = 1.0;
  const double v = Evaluate(sol, narrow, s, 100.0);
  EXPECT_TRUE(std::isfinite(v) && v > 0.0) << v;
}

// A well on the stream's edge is at the limit of its own zone: against the strips'
// Green's function with the well there (gen_butler_tsou_on_edge.py, mpmath), where the
// well once moved a well radius into its zone without a word (3.8e-3 of the drawdown
// off). Across the edge, in the stream strip or beyond, the strips hold no well: it
// reads the on-edge drawdown and the user is told, once while it stays there. Early, at the
// pumped well's radius and beside it, the modes of the well's zone decay within a fraction
// of a metre (sqrt(p/D) beyond 60): taken there for those of a well far from the stream,
// they lost the stream's reflection: the drawdown at the well's radius 2.4 times too large.
TEST(ButlerTsou2001, AWellOnTheStreamsEdgeIsTheLimitAndAcrossItTheUserIsTold) {
  const auto rows = test::ReadReferenceTable("../solutions/butler_tsou_on_edge.csv");
  ASSERT_EQ(rows.size(), 7u);
  // Stream at X(s) = 0, width 5, outer edge at -50, far edge at 450: the strips of the table.
  const std::vector<double> p = {0.0, 2.0, 1e-3, 0.01, 0.0, 5.0, -50.0, 500.0};
  for (const auto& r : rows) {
    CSolButlerTsou2001 sol;
    std::vector<std::string> heard;
    sol.SetNotifier([&](SolutionNotice, const std::string& str) { heard.push_back(str); });
    WellPair s;
    s.xs = 0.0;
    s.xo = r[0];
    s.yo = r[1];
    const double v = Evaluate(sol, p, s, r[2]);
    // The Fourier sum is held to 1e-5.
    EXPECT_NEAR(v, r[3], 2e-5 * r[3]) << "x " << r[0] << " y " << r[1] << " t " << r[2];
    EXPECT_TRUE(heard.empty());
    for (const double xs : {-0.5, -3.0}) {
      s.xs = xs;
      EXPECT_EQ(Evaluate(sol, p, s, r[2]), v) << "well at " << xs;
    }
    EXPECT_EQ(heard.size(), 1u) << "x " << r[0] << " y " << r[1];
  }
}

// A well on the stream's edge, or across it in the stream strip, gives a finite
// drawdown of 0 or more at every time.
TEST(ButlerTsou2001, AWellOnOrAcrossTheStreamsEdgeIsHeldBesideIt) {
  for (const double xs : {0.0, -0.5, -1.0}) {
    CSolButlerTsou2001 sol;
    WellPair s;
    s.xs = xs;
    s.xo = 10.0;
    s.yo = 5.0;
    // Stream at X(s) = 0, width 1, outer edge at -50, W(b) = 500.
    const std::vector<double> p = {0.0, 2.0, 1e-3, 0.01, 0.0, 1.0, -50.0, 500.0};
    for (const double t : {1e-3, 1.0, 100.0, 1e5}) {
      const double v = Evaluate(sol, p, s, t);
      EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << "well at " << xs << " t " << t << ": " << v;
    }
  }
}

// A stream 1e10 wide is a leaky half-plane beside the well's zone (mpmath at 30 digits of
// a Green's function derived afresh, tests/data/solutions/gen_butler_tsou_wide_stream.py):
// the drawdown, and the recovery after pumping stops at t = 100 (where the drawdown is
// the curve's largest) from its start into its tail. There the recovery is the difference
// of two nearly steady drawdowns, which Stehfest's inversion (N = 8) left each 1e-3 of the
// rise off and the tail 7 % off where it is 0.7 % of the largest.
TEST(ButlerTsou2001, AVeryWideStreamIsALeakyHalfPlaneInRecoveryToo) {
  const auto rows = test::ReadReferenceTable("../solutions/butler_tsou_wide_stream.csv");
  ASSERT_GE(rows.size(), 10u);
  for (const auto& r : rows) {
    const bool bDike = r[0] != 0.0;
    const double v = TableStripValue(bDike, false, r[1], r[2], 100.0, r[3]);
    EXPECT_NEAR(v, r[4], 3e-3 * r[4]) << (bDike ? "dike" : "plain") << " t " << r[3];
  }
}

// The recovery's tail from about 1e-2 of the curve's largest down to 1e-3, beside a
// narrow stream and a very wide one, against strips solved afresh (mpmath, Talbot's
// inversion at 25 digits, tests/data/solutions/gen_butler_tsou_recovery_tail.py), each
// row at t_p being the curve's largest. Stehfest N = 8 left these 0.4 % to 65 % off.
TEST(ButlerTsou2001, TheRecoveryTailHoldsItsRelativeAccuracy) {
  const auto rows = test::ReadReferenceTable("../solutions/butler_tsou_recovery_tail.csv");
  ASSERT_GE(rows.size(), 16u);
  for (const auto& r : rows) {
    const bool bDike = r[0] != 0.0, bNarrow = r[1] != 0.0;
    const double tStop = bNarrow ? 1000.0 : 100.0;
    const double v = TableStripValue(bDike, bNarrow, r[2], r[3], tStop, r[4]);
    EXPECT_NEAR(v, r[5], 3e-3 * r[5])
        << (bDike ? "dike" : "plain") << (bNarrow ? " narrow" : " wide") << " t " << r[4];
  }
}

// A point in each strip against three strips solved afresh (mpmath at 30 digits,
// tests/data/solutions/gen_butler_tsou_strips.py): beyond the stream, where the head
// must meet the stream's at its far side (it jumped by 3 % there), in the stream,
// between the stream and the well and beyond the well. Stream at 0, 5 wide, outer edge
// at -50, far edge at 450; the well at x = 100.
TEST(ButlerTsou2001, EachStripMatchesThreeStripsSolvedAfresh) {
  const auto rows = test::ReadReferenceTable("../solutions/butler_tsou_strips.csv");
  ASSERT_GE(rows.size(), 6u);
  for (const auto& r : rows) {
    const bool bDike = r[0] != 0.0;
    const double v = TableStripValue(bDike, true, r[1], r[2], std::numeric_limits<double>::infinity(), r[3]);
    // A Laplace inversion at each wave number.
    EXPECT_NEAR(v, r[4], 3e-3 * r[4]) << (bDike ? "dike" : "plain") << " x " << r[1] << " t " << r[3];
  }
}

// A well on the edge of a stream whose bed is at its upper limit of leakance, beside a zone
// of small T: the stream holds the head, and the well's head in the transform is the small
// sum of two values 1e12 to 1e14 times larger (mpmath, gen_butler_tsou_leaky_edge.py). Taken
// as their difference the integrand was rounding: the drawdown up to 1.6e-5 off (more at
// smaller T) and each value milliseconds of the adaptive rule chasing that rounding. On the
// well's line (y = 0) the integrand falls by exp(-40) over the one interval it has, which the
// rule's first samples, once smooth, took for resolved (2e-4 off). Both classes (the dike's
// with a tenth of T beside the stream); within the 1e-6 Talbot's sum leaves.
TEST(ButlerTsou2001, AWellOnTheEdgeOfAVeryLeakyStreamKeepsItsDigits) {
  const auto rows = test::ReadReferenceTable("../solutions/butler_tsou_leaky_edge.csv");
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& r : rows) {
    WellPair s;
    s.xs = 0.0;
    s.xo = r[2];
    s.yo = r[3];
    CSolButlerTsou2001 plain;
    CSolButlerTsou2001Dike dike;
    const double v = Evaluate(plain, {0.0, r[0], r[1], 1e10, 0.0, 5.0, -50.0, 500.0}, s, r[4]);
    const double vDike =
        Evaluate(dike, {0.0, r[0], r[1], 0.1 * r[0], r[1], 1e10, 0.0, 5.0, -50.0, 500.0}, s, r[4]);
    EXPECT_NEAR(v, r[5], 2e-6 * r[5]) << "T " << r[0] << " x " << r[2] << " y " << r[3] << " t " << r[4];
    EXPECT_NEAR(vDike, r[5], 2e-6 * r[5]) << "T " << r[0] << " x " << r[2] << " y " << r[3] << " t " << r[4];
  }
}

// On the pumping well's line across the strips (y = 0) the wave numbers are scaled by a
// hundredth of the distance across, and the integrand falls off within the Fourier sum's
// first interval (mpmath, tests/data/solutions/gen_butler_tsou_recovery_tail.py): the
// cosine of that stand-in distance left the rise 7e-5 off, the first interval held to
// the integrator's 1e-4 left the recovery's tail 8e-4 off at 3e-3 of the largest.
TEST(ButlerTsou2001, OnTheWellsLineAcrossTheStripsTheRiseAndTheTailHold) {
  const auto rows = test::ReadReferenceTable("../solutions/butler_tsou_on_the_wells_line.csv");
  ASSERT_GE(rows.size(), 6u);
  for (const auto& r : rows) {
    const bool bDike = r[0] != 0.0;
    const double v = TableStripValue(bDike, true, r[1], 0.0, 1000.0, r[2]);
    // 5e-5 of the value and 1e-6 of the curve's largest (about 1): Talbot's ten samples
    // leave the dike's quick recovery 1.2e-4 of itself off, 1.2e-6 of its largest.
    EXPECT_NEAR(v, r[3], 5e-5 * r[3] + 1e-6) << (bDike ? "dike" : "plain") << " t " << r[2];
  }
}

// Without leakage the strips are a closed channel: late, the head is even across them and
// moves along them as in one strip of transmissivity sum(T w) and storativity sum(S w), so
// the drawdown grows as sqrt(t / (pi sum(T w) sum(S w))) plus a constant, and the recovery
// after pumping stops at t/2 is (sqrt(t) - sqrt(t/2)) / sqrt(pi sum(T w) sum(S w)). With a
// small S the transform's peak at wave number 0 is narrower than the Fourier sum's first
// interval resolved: the recovery came out 0, or negative and 3.4 times too large.
TEST(ButlerTsou2001, AClosedChannelRecoversAsOneStripLate) {
  const double T = 2.0, S = 1e-6, t = 1e6;
  for (const bool bDike : {false, true}) {
    const double Ts = bDike ? 0.5 : 0.1 * T, Ss = bDike ? 1e-4 : S;
    // Stream at 0, 5 wide, outer edge at -50, far edge at 450: side zones 45 + 450 wide.
    std::vector<double> p = {0.0, T, S, 0.0, 0.0, 5.0, -50.0, 500.0};
    if (bDike) p.insert(p.begin() + 3, {Ts, Ss});
    const double dSumTw = Ts * 495.0 + T * 5.0, dSumSw = Ss * 495.0 + S * 5.0;
    const double ref = (std::sqrt(t) - std::sqrt(0.5 * t)) / std::sqrt(std::numbers::pi * dSumTw * dSumSw);
    for (const double yo : {0.0, 20.0})
      for (const double xo : {-30.0, -2.0, 60.0, 300.0}) {
        WellPair s;
        s.xs = 100.0;
        s.xo = xo;
        s.yo = yo;
        const double v = StripValue(bDike, p, s, 0.5 * t, t);
        EXPECT_NEAR(v, ref, 1e-4 * ref) << (bDike ? "dike" : "plain") << " x " << xo << " y " << yo;
      }
  }
}

// A stream strip that carries next to nothing (T = 1e-20) passes the leaky bed's pull
// through a layer sqrt(T / L) = 1e-9 thick: to the well it is a wall, and the well's zone,
// 100 wide between the strip and its far edge, is a closed channel whose drawdown is Theis's
// of the well and its images in both walls (x = 200 j +- xw). Pumped throughout, and in
// recovery after a stop at 1000, with the well on the strip's edge and half way across.
TEST(ButlerTsou2001, AStreamStripThatCarriesNothingIsAWall) {
  const double Tc = 1.0, Sc = 1e-3;
  const auto images = [&](double xw, double xo, double t) {
    double s = 0.0;
    for (int j = -4000; j <= 4000; ++j)
      for (const double x : {200.0 * j + xw, 200.0 * j - xw}) {
        const double u = (xo - x) * (xo - x) * Sc / (4.0 * Tc * t);
        if (u < 700.0) s += E1(u);
      }
    return s / (4.0 * std::numbers::pi * Tc);
  };
  const std::vector<double> p = {0.0, 1e-20, 1e-4, Tc, Sc, 0.01, 0.0, 10.0, -100.0, 200.0};
  struct Case {
    double xw, t, tStop;
  };
  constexpr double kNever = std::numeric_limits<double>::infinity();
  for (const Case c : {Case{0.0, 1e3, kNever}, Case{0.0, 1e5, kNever}, Case{50.0, 1e6, kNever},
                       Case{0.0, 464158.883, 1e3}, Case{50.0, 464158.883, 1e3}, Case{50.0, 1e5, 1e3}}) {
    WellPair s;
    s.xs = c.xw;
    s.xo = c.xw + 10.0;
    const double v = StripValue(true, p, s, c.tStop, c.t);
    const double ref = images(c.xw, s.xo, c.t) - (c.t > c.tStop ? images(c.xw, s.xo, c.t - c.tStop) : 0.0);
    // The wall is not quite one: it passes sqrt(T L) = 1e-11 a unit of head and length, and by
    // t = 1e6 the head of some 100 has spread 3e4 along it, some 3e-5 of the rate; the rise
    // reads 6e-8, 3.3e-6 and 3.3e-5 low at t = 1e3, 1e5 and 1e6 (the same with the Fourier
    // sum held to 1e-9 and 24 Talbot samples). Recovery: 1e-6 of the rise (about 120).
    EXPECT_NEAR(v, ref, c.t > c.tStop ? 1e-6 * images(c.xw, s.xo, c.t) : 5e-5 * ref)
        << "xw " << c.xw << " t " << c.t << " stop " << c.tStop;
  }
}

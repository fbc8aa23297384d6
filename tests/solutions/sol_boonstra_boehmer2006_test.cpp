// Boonstra-Boehmer (2006) dike solution against a high-precision evaluation of
// the same transform (mpmath: Talbot inversion under an oscillatory quadrature;
// the generator is tests/data/solutions/boonstra_boehmer2006_reference.py).
#include "solutions/sol_boonstra_boehmer2006.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numerics/reference_table.h"
#include "well_pair.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

// T = 2, S = 1e-3, Tc = 0.5, Sc = 1e-4, Wd = 5, Q = 1; the well at the origin.
double At(double dx, double dy, double t) {
  CSolBoonstraBoehmer2006 sol;
  WellPair s;
  s.xo = dx;
  s.yo = dy;
  return Evaluate(sol, {0.0, 2.0, 1e-3, 0.5, 1e-4, 5.0}, s, t);
}

}  // namespace

TEST(BoonstraBoehmer2006, MatchesHighPrecisionReference) {
  const auto rows = test::ReadReferenceTable("../solutions/boonstra_boehmer2006.csv");
  ASSERT_GE(rows.size(), 5u);
  for (const auto& r : rows) {
    // Stehfest N = 14 at each wave number.
    EXPECT_NEAR(At(r[0], r[1], r[2]), r[3], 2e-3 * r[3]) << r[0] << " " << r[1] << " " << r[2];
    // Even in the distance along the dike.
    EXPECT_NEAR(At(r[0], -r[1], r[2]), r[3], 2e-3 * r[3]) << r[0] << " " << r[1] << " " << r[2];
  }
}

TEST(BoonstraBoehmer2006, FiniteOverTheValidityLimits) {
  for (double dx : {0.0, 4.0, 6.0, 1e4})
    for (double dy : {0.0, 1e-3, 10.0, 1e5})
      for (double t : {1e-8, 1.0, 1e8}) {
        const double v = At(dx, dy, t);
        EXPECT_TRUE(std::isfinite(v) && v >= -1e-9) << dx << " " << dy << " " << t << " " << v;
      }
}

// On the arrival front across a dike of width 1 (down to 1.4e-3 of the curve's largest
// drawdown) and in a dike 1e10 wide at late time, where the transform's peak in wave
// number is a sliver of the Fourier integral's first interval (the plane source's
// sqrt(t/(pi S T)) Q/Wd; missed, it read 0 at t = 1e4 and 3e5). T = 1, S = 1e-4,
// Tc = 1, Q = 1, the point 10 across the dike.
TEST(BoonstraBoehmer2006, FollowsTheFrontAndAWideDikesLateRise) {
  const auto rows = test::ReadReferenceTable("../solutions/boonstra_boehmer_front.csv");
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& r : rows) {
    CSolBoonstraBoehmer2006 sol;
    WellPair s;
    EXPECT_NEAR(Evaluate(sol, {0.0, 1.0, 1e-4, 1.0, r[0], r[1]}, s, r[2]), r[3], 1e-3 * r[3])
        << "Wd " << r[1] << " t " << r[2];
  }
}

// Beside the dike every sample of the transform carries exp(-bb |dx|), bb >= sqrt(p Sc/Tc),
// p >= ln2/t at the inversion's smallest: with that exponent beyond the exponent range
// (708) at the smallest p, the drawdown is below exp(-708) of the rest, 0 in a double.
// There the value is 0 at once (a Fourier sum of subnormal samples took 2 to 4 ms); just
// short of it the sum still runs and gives a value of that size, never below 0. T = 2,
// S = 1e-3, Tc = 0.5, Sc = 1e-4, Wd = 5 (At above): the exponent is 0.01177 dx/sqrt(t).
TEST(BoonstraBoehmer2006, FarBesideTheDikeTheDrawdownIsBelowEveryDigitOnBothSidesOfTheShortCut) {
  const auto exponent = [](double dx, double t) { return std::sqrt(std::log(2.0) / t * 1e-4 / 0.5) * dx; };
  struct Case {
    double dx, dy, t;
  } beyond[] = {{1000.0, 0.0, 1e-4}, {-1e5, 10.0, 1.0}, {7e7, 100.0, 1e4}},
    shortOf[] = {{550.0, 0.0, 1e-4}, {-5.5e4, 10.0, 1.0}};
  for (const Case& c : beyond) {
    ASSERT_GT(exponent(std::abs(c.dx), c.t), 708.0);
    EXPECT_EQ(At(c.dx, c.dy, c.t), 0.0) << c.dx << " " << c.t;
  }
  for (const Case& c : shortOf) {
    const double e = exponent(std::abs(c.dx), c.t);
    ASSERT_LT(e, 708.0);
    const double v = At(c.dx, c.dy, c.t);
    EXPECT_TRUE(v >= 0.0 && v < std::exp(-0.5 * e)) << c.dx << " " << c.t << " " << v;
  }
}

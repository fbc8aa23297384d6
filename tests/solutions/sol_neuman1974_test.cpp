// Neuman (1974) against the high-precision reference values (tests/data/solutions/
// neuman.csv) and the published Neuman (1975) type-curve rows, its screens and
// guards, and its inertial and trench variants against their limits.
#include "solutions/sol_neuman1974.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "numerics/complex_bessel.h"
#include "numerics/well_func.h"
#include "solutions/trench_line_series.h"
#include "well_pair.h"

namespace sol_neuman1974_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
// Relative accuracy of 8 Stehfest terms; on the steep front of the response
// (u = 1/(4 ts) of 0.1 and above) 5e-3.
constexpr double kStehfest8 = 2e-3;
constexpr double kStehfest8Front = 5e-3;
double Stehfest8(double ts) {
  return 0.25 / ts >= 0.1 ? kStehfest8Front : kStehfest8;
}

// s_D at ts for beta and sigma: T = 1, Sy = 1, S = sigma, r = b = 1 (nStehfest > 0: the
// same transform inverted by that many Stehfest terms instead of the solution's own route).
double NeumanSD(double ts, double beta, double sigma, double zD, int nStehfest = 0) {
  CSolNeuman1974 sol;
  const double v = 4.0 * kPi * Evaluate(sol, {0.0, 1.0, sigma, 1.0, beta}, UnitDistancePair(zD), ts * sigma);
  if (nStehfest == 0) return v;
  sol.SetStehfestN(nStehfest);
  return sol.StehfestInvert(ts);
}

// Three significant digits: Neuman's (1975) values carry his own numerical error
// besides their rounding, up to about one unit of the third digit (0.0248 for
// beta = 0.001 at ts = 0.1, where the transform converged in 1000 terms and
// inverted with 16 Stehfest terms gives 0.02467). The tables are inverted with 16.
double ThreeDigits(double want) {
  return 1.5 * std::pow(10.0, std::floor(std::log10(want)) - 2.0);
}

}  // namespace

TEST(Neuman1974, AgreesWithHighPrecisionReference) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman.csv");
  ASSERT_EQ(rows.size(), 15u);
  for (const auto& r : rows) {
    if (r[0] == 0.0) {
      const double v = NeumanSD(r[1], r[2], r[3], r[4]);
      EXPECT_NEAR(v, r[5], Stehfest8(r[1]) * r[5]) << r[1] << " " << r[2] << " " << r[3] << " " << r[4];
    } else if (r[0] == 1.0) {
      const double Q = r[1], T = r[2], S = r[3], Sy = r[4], kz = r[5], b = r[6], dist = r[7];
      WellPair s = UnitDistancePair(r[9]);
      s.b = b;
      s.xo = dist;
      s.dObsBottom = b;
      s.dObsDepth = b * (1.0 - r[9]);
      s.dRate = Q;
      CSolNeuman1974 sol;
      const double beta = kz * (dist / b) * (dist / b);
      const double v = Evaluate(sol, {0.0, T, S, Sy, beta}, s, r[8]);
      EXPECT_NEAR(v, r[10], kStehfest8 * r[10]) << "t " << r[8];
      EXPECT_NEAR(sol.m_dAnisotropy, kz, 1e-12);
    } else {
      // The same transform and weights: equal to rounding.
      EXPECT_NEAR(NeumanSD(r[1], r[2], r[3], r[4], 8), r[5], 1e-9 * r[5]);
    }
  }
}

// From the steep arrival front (1e-3 of the curve's largest value) to the tail, at a fully
// penetrating observation well and at piezometers, against the curves of
// tests/data/solutions/gen_neuman_front_tail.py. 8 Stehfest terms were 5e-2 off at
// t_s = 0.075 and 4e-3 at 0.24.
TEST(Neuman1974, AgreesWithReferenceFromFrontToTail) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman_front_tail.csv");
  ASSERT_GE(rows.size(), 200u);
  double worst = 0.0;
  for (const auto& r : rows) {
    const double v = NeumanSD(r[0], r[1], r[2], r[3]);
    EXPECT_NEAR(v, r[4], 3e-3 * r[4]) << "ts " << r[0] << " beta " << r[1] << " sigma " << r[2] << " zD " << r[3];
    worst = std::max(worst, std::abs(v / r[4] - 1.0));
  }
  EXPECT_LT(worst, 3e-4);  // measured 2.3e-4, at the front
}

// At a pumped well's beta (1e-6) and at the parameter's lower limit (1e-10), from the
// arrival to the delayed yield, at fully penetrating observation wells and a piezometer,
// against the series summed to millions of roots (tests/data/solutions/
// gen_neuman_small_beta.py). The series cut at SeriesTermCount's terms was 2.4e-4 off at
// a fully penetrating well at beta = 1e-6 (ts = 0.3), 3.2e-5 at 1e-10, and 1.1e-3 at the
// piezometer.
TEST(Neuman1974, AgreesWithReferenceAtSmallBeta) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman_small_beta.csv");
  ASSERT_EQ(rows.size(), 14u);
  double worst = 0.0;
  for (const auto& r : rows) {
    const double v = NeumanSD(r[0], r[1], r[2], r[3]);
    EXPECT_NEAR(v, r[4], 3e-3 * r[4]) << "ts " << r[0] << " beta " << r[1] << " sigma " << r[2] << " zD " << r[3];
    worst = std::max(worst, std::abs(v / r[4] - 1.0));
  }
  EXPECT_LT(worst, 2e-5);  // measured 3e-6
}

// Between partially penetrating wells, where c = p / (sigma beta) lies far beyond the roots
// the series sums (3e5: each root in closed form about (n - 1/2) pi, up to 7e-4 off it) or
// far below them (0.5: about (n - 1) pi from the 24th root on), the screens' sines at each root are turned from
// their values at those grid points. The transform at real and complex p against mpmath's
// term-by-term sums at 30 digits (tests/data/solutions/gen_neuman1974_screened_transform.py;
// rows in pairs, the screened observation well's first). The tail's sums of the modes
// (least turn 0.1, summed from the 40th term, the turning ones by Levin's transformation)
// hold them to 8e-12 of the screened well's value; Euler's transformation from the 63rd
// term left 1.8e-7 (the piezometer's, 7 of the 10 deep); the screens' sines turned the wrong
// way from the grid were 7e-6 off. Then the range sweep's screens at beta = 1e-8 and 1e-9
// and p near 1, against their sums over 1.5e5 and 4.8e5 roots in double
// (gen_neuman1974_screened_small_beta.py): summed from the 24th term, and the still modes'
// integral starting on a panel twice as long, they hold 3.5e-7 of the screened well's value
// (the reference's own error about 1e-12); Euler's sums from the 40th term left 5.7e-6
// to 4.8e-4. Last a pair whose modes turn slowly (least turn 0.05) at beta = 1e-6 and p
// nearly imaginary, where the terms' interpolant is singular near the index's real axis, 95
// and 159 terms in (the same generator, --slow-turn): a tail started 4/turn terms beyond
// that holds 3.2e-9; one started 16 terms beyond it was 1.7e-3 off, and Euler's sums, which
// started 127 terms in, 2e-5 and 5e-3.
TEST(Neuman1974, ScreenedTransformWithRootsAboutTheirGridAgreesWithMpmath) {
  struct Table {
    const char* file;
    size_t nRows;
    WellPair (*pair)(int nObs);
    double tolerance;
  };
  const auto seriesPair = [](int nObs) { return PartiallyPenetratingPair(1.0, nObs); };
  const auto sweepPair = [](int nObs) { return SweepScreens(10.0, nObs); };
  const auto slowTurnPair = [](int nObs) { return ScreenedPair(10.0, 10.0, 4.0, 5.0, nObs, 5.5, 7.0, 5.5); };
  for (const Table& t : {Table{"../solutions/neuman_screened_transform.csv", 8, seriesPair, 5e-11},
                         Table{"../solutions/neuman_screened_small_beta.csv", 6, sweepPair, 1e-6},
                         Table{"../solutions/neuman_screened_slow_turn.csv", 4, slowTurnPair, 1e-8}}) {
    const auto rows = test::ReadReferenceTable(t.file);
    ASSERT_EQ(rows.size(), t.nRows);
    double dScale = 0.0;
    for (const auto& r : rows) {
      const double beta = r[0], sigma = r[1];
      const int nObs = static_cast<int>(r[4]);
      CSolNeuman1974Inertial sol;  // without a column (r(w) = 0): the plain transform at complex p
      Evaluate(sol, {0.0, 1.0, sigma, 1.0, beta, 0.0, 0.0, 0.0}, t.pair(nObs), 1.0);
      const std::complex<double> p = std::polar(r[2], r[3]), want(r[5], r[6]);
      const std::complex<double> v =
          r[3] == 0.0 ? std::complex<double>(sol.LaplaceSolution(p.real(), 0)) : sol.ComplexLaplaceSolution(p);
      if (nObs == 1) dScale = std::abs(want);
      EXPECT_LT(std::abs(v - want), t.tolerance * dScale) << beta << " " << sigma << " p " << p << " obs " << nObs;
    }
  }
}

// The slowly turning pair's drawdowns at a piezometer (T = 1, S = Sy = 1, r = 10, Kz/Kr =
// 1e-6), where de Hoog's contour passes p nearly imaginary, against mpmath's de Hoog
// inversion of the term-by-term sums (gen_neuman1974_slow_turn_drawdown.py): within 4e-6;
// the tail 16 terms beyond the singularity left 2.7e-2 and 1.2e-2, Euler's sums 8.6e-4 at
// the first.
TEST(Neuman1974, SlowlyTurningPairsDrawdownAgreesWithInvertedTermByTermSums) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman_slow_turn_drawdown.csv");
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& r : rows) {
    CSolNeuman1974 sol;
    const double v = Evaluate(sol, {0.0, 1.0, 1.0, 1.0, 1e-6}, ScreenedPair(10.0, 10.0, 4.0, 5.0, 2, 5.5, 7.0, r[0]), r[1]);
    EXPECT_NEAR(v, r[2], 1e-5 * r[2]) << "z " << r[0] << " t " << r[1];
  }
}

// A piezometer rho = 1e-3, 1e-2 and 1e-1 of the thickness below the water table seen from a
// fully penetrating well, at beta 1e-4 and 1e-6: the transform at real and complex p against
// mpmath's sums over every root (tests/data/solutions/gen_neuman1974_below_water_table.py),
// and the drawdown from the arrival to the delayed yield against the every-root sum inverted
// by mpmath (gen_neuman1974_below_water_table_time.py). There the terms turn once in about
// 2/rho of them, far slower than the tail's sums of the modes can follow: the series was cut
// at its last term, 2.3e-3 to 24 % off in the transform and 8e-4 to 35 % in time (the
// arrival at rho = 1e-3, beta = 1e-6). The terms beyond the last summed outright now hold
// 1e-10; at rho = 0.1, and 0.07 at beta = 1e-6, the tail's sums of the modes take them, to
// their own 5e-8 (3.1e-8 at rho = 0.07, beta = 1e-6, complex p). The last row, c = 20 + 630i,
// puts the wave's pole at eps = -ic beside the tail's path: panels blind to it left 1.1e-6 of it.
TEST(Neuman1974, PiezometerJustBelowTheWaterTableAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_below_water_table.csv");
  ASSERT_EQ(rows.size(), 33u);
  for (const auto& r : rows) {
    const double rho = r[0], beta = r[1];
    CSolNeuman1974Inertial sol;  // without a column (r(w) = 0): the plain transform at complex p
    Evaluate(sol, {0.0, 1.0, 1e-2, 1.0, beta, 0.0, 0.0, 0.0}, UnitDistancePair(1.0 - rho), 1.0);
    const std::complex<double> p(r[2], r[3]), want(r[4], r[5]);
    const std::complex<double> v =
        r[3] == 0.0 ? std::complex<double>(sol.LaplaceSolution(p.real(), 0)) : sol.ComplexLaplaceSolution(p);
    const bool bModesTail = rho == 0.1 || (rho == 0.07 && beta == 1e-6);
    const double tolerance = bModesTail ? 5e-8 : 1e-10;
    EXPECT_LT(std::abs(v - want), tolerance * std::abs(want))
        << "rho " << rho << " beta " << beta << " p " << p;
  }
  const auto times = test::ReadReferenceTable("../solutions/neuman1974_below_water_table_time.csv");
  ASSERT_EQ(times.size(), 12u);
  for (const auto& r : times)
    EXPECT_NEAR(NeumanSD(r[0], r[1], r[2], r[3]), r[4], 1e-4 * r[4])
        << "ts " << r[0] << " beta " << r[1] << " zD " << r[3];
}

// Where the water table lies near a screen's end: a pumping well screened from the water
// table down to 0.3 and 0.6 of the thickness seen at a piezometer rho below it (case 1), a
// fully penetrating one seen at an observation screen from rho to rho + 0.02 or 0.1 below it
// (case 2), rho = 1e-3 to 0.1, at beta 1e-4 and 1e-6: the transform at real and complex p
// against mpmath's sums over every root (tests/data/solutions/
// gen_neuman1974_below_water_table_screens.py). As at the piezometer below a fully
// penetrating well, the terms turn once in about 2/rho of them: the series cut at its last
// term was 0.1 % to 24 % off in case 1 at rho = 1e-3 and 1e-2 (2e-5 to 0.2 % at 0.07), 8e-7
// to 0.13 % in case 2; the terms beyond the last summed outright by their modes hold 1.1e-13.
// At rho = 0.07 and 0.1 the tail's sums of the modes take them (they start within 100 terms:
// the outright sum there cost ten times as much a value), to their own 3.1e-8; likewise a well screened from the water table seen deeper down (case 3), whose
// values below the screen at early times fall to 1e-17 of the drawdown a fully penetrating
// pair would see there, the scale of their error. Then the drawdown from the arrival to the
// delayed yield at rho = 1e-3 (the screen 0.02 long) against the every-root sum inverted by
// mpmath (gen_neuman1974_below_water_table_screens_time.py): 1.9e-5 to 35 % off before (the
// arrival at beta = 1e-6 below the screened well), within 3e-6 now.
TEST(Neuman1974, ScreensNearTheWaterTableAgreeWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_below_water_table_screens.csv");
  ASSERT_EQ(rows.size(), 144u);
  for (const auto& r : rows) {
    const int nCase = static_cast<int>(r[0]), nObs = static_cast<int>(r[3]);
    const double rho = r[4], beta = r[6];
    WellPair s = ScreenedPair(1.0, 1.0, r[1], r[2], nObs, r[4], r[5], r[4]);
    if (r[1] == 0.0 && r[2] == 1.0) s.nSrcPen = 0;
    CSolNeuman1974Inertial sol;  // without a column (r(w) = 0): the plain transform at complex p
    Evaluate(sol, {0.0, 1.0, 1e-2, 1.0, beta, 0.0, 0.0, 0.0}, s, 1.0);
    const std::complex<double> p(r[7], r[8]), want(r[9], r[10]);
    const std::complex<double> v =
        r[8] == 0.0 ? std::complex<double>(sol.LaplaceSolution(p.real(), 0)) : sol.ComplexLaplaceSolution(p);
    const bool bModesTail = nCase == 3 || rho >= 0.07;
    const double dScale =
        bModesTail ? std::max(std::abs(want), std::abs(2.0 * CappedK0(std::sqrt(p)) / p)) : std::abs(want);
    EXPECT_LT(std::abs(v - want), (bModesTail ? 5e-8 : 1e-10) * dScale)
        << "case " << nCase << " src " << r[1] << "-" << r[2] << " obs " << r[4] << "-" << r[5] << " beta "
        << beta << " p " << p << ": " << std::abs(v - want) / dScale;
  }
  const auto times = test::ReadReferenceTable("../solutions/neuman1974_below_water_table_screens_time.csv");
  ASSERT_EQ(times.size(), 12u);
  for (const auto& r : times) {
    WellPair s = ScreenedPair(1.0, 1.0, r[3], r[4], static_cast<int>(r[5]), r[6], r[7], r[6]);
    if (r[3] == 0.0 && r[4] == 1.0) s.nSrcPen = 0;
    CSolNeuman1974 sol;
    const double v = 4.0 * kPi * Evaluate(sol, {0.0, 1.0, r[2], 1.0, r[1]}, s, r[0] * r[2]);
    EXPECT_NEAR(v, r[8], 1e-5 * r[8]) << "ts " << r[0] << " beta " << r[1] << " src " << r[3] << "-" << r[4]
                                      << " obs " << r[6] << "-" << r[7] << ": " << std::abs(v / r[8] - 1.0);
  }
}

// Small p on the contour, where the rays of the outright tail sums beyond their first panel are
// shared by the transforms (K0 there from its series in p about sqrt(beta) eps, up to 18 terms
// where |p| nears a tenth of beta eps^2): a piezometer 1e-2 of the thickness below the water
// table and a screen from 1e-2 to 3e-2 below it, seen from a fully penetrating well, beta 1e-6 to
// 3e-3, p from 2e-8 to 0.6 (c = p / (sigma beta) from 0.05 to 2e4 in modulus, the wave's pole from
// beside the first root to far beyond the tail), against mpmath's sums over every root
// (tests/data/solutions/gen_neuman1974_shared_rays.py): within 5.3e-14; and far out, p = 1e3 + 5e2i
// and 3e3 + 8e3i at beta = 1e-4, where the tail's own rays take K0 from Hankel's expansion (|psi|
// from 33 and 92 on). The table is taken forward and backward (each row after an inversion of its
// own): the shared rays hold nothing a value depends on, the same bits either way.
TEST(Neuman1974, TailRaysAtSmallAndLargePAgreeWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_shared_rays.csv");
  ASSERT_EQ(rows.size(), 22u);
  const auto Transform = [](CSolNeuman1974Inertial& sol, const std::vector<double>& r) {
    WellPair s = ScreenedPair(1.0, 1.0, 0.0, 1.0, static_cast<int>(r[0]), r[1], r[2], r[1]);
    s.nSrcPen = 0;
    Evaluate(sol, {0.0, 1.0, 1e-2, 1.0, r[3], 0.0, 0.0, 0.0}, s, 1.0);  // without a column (r(w) = 0)
    return sol.ComplexLaplaceSolution(std::complex<double>(r[4], r[5]));
  };
  CSolNeuman1974Inertial forward, backward;
  std::vector<std::complex<double>> values;
  for (const auto& r : rows) {
    const std::complex<double> v = Transform(forward, r), want(r[6], r[7]);
    EXPECT_LT(std::abs(v - want), 2e-13 * std::abs(want))
        << "obs " << r[1] << "-" << r[2] << " beta " << r[3] << " p " << r[4] << "+" << r[5] << "i: "
        << std::abs(v - want) / std::abs(want);
    values.push_back(v);
  }
  for (size_t i = rows.size(); i-- > 0;) EXPECT_EQ(Transform(backward, rows[i]), values[i]) << "row " << i;
}

// The plain transform at complex p of a piezometer 1e-2 of the thickness below the water table
// seen from a fully penetrating well, at sigma and beta: the inertial form without a column (r(w) = 0).
std::complex<double> PiezometerUnderTheWaterTable(double sigma, double beta, std::complex<double> p) {
  WellPair s = ScreenedPair(1.0, 1.0, 0.0, 1.0, 2, 1e-2, 1e-2, 1e-2);
  s.nSrcPen = 0;
  CSolNeuman1974Inertial sol;
  Evaluate(sol, {0.0, 1.0, sigma, 1.0, beta, 0.0, 0.0, 0.0}, s, 1.0);
  return sol.ComplexLaplaceSolution(p);
}

// At a small beta (1e-8, 1e-10) and p not small beside beta eps^2 at the series' first terms, a
// piezometer 1e-2 of the thickness below the water table seen from a fully penetrating well: the
// tail's rays beyond their first stretch are Gauss-Laguerre's rule in the wave's fall (1.6e-5 to
// 1.4e-4 of the value there), against mpmath's sums over every root (gen_neuman1974_laguerre_rest.py;
// up to 6e6 roots): within 1.4e-14. Telling: with the rule's rest off by 1e-9 three rows are 6e-14
// to 1.4e-13 off.
TEST(Neuman1974, LaguerreRestOfTheTailRaysAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_laguerre_rest.csv");
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& r : rows) {
    const std::complex<double> v = PiezometerUnderTheWaterTable(1e-2, r[0], {r[1], r[2]}), want(r[3], r[4]);
    EXPECT_LT(std::abs(v - want), 5e-14 * std::abs(want))
        << "beta " << r[0] << " p " << r[1] << "+" << r[2] << "i: " << std::abs(v - want) / std::abs(want);
  }
}

// Where the kernel along the tail's rays falls faster than the wave's share the rule took at first but no
// faster than the wave (kappa = sqrt(beta) / rho from 0.71 to 1): the rays' rest is Gauss-Laguerre's rule
// where psi has settled on sqrt(beta) eps at its start, against mpmath's sums over every root
// (gen_neuman1974_laguerre_settled.py): the range sweep's shallow piezometer at sigma = 3e-5, beta =
// 6.65e-5 on its inversion's contour, within 3.7e-14 as the panels were, and at beta = 1e-4 p = 30 and
// 30 + 300i, within 1.2e-14. Telling: at p = 800 + 3000i, where p outweighs beta eps^2 at the rest's start,
// the rule taken all the same was 1e-11 off (the panels 8.7e-15).
TEST(Neuman1974, SettledKernelsRestOfTheTailRaysAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_laguerre_settled.csv");
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& r : rows) {
    const std::complex<double> p(r[2], r[3]), want(r[4], r[5]);
    const std::complex<double> v = PiezometerUnderTheWaterTable(r[0], r[1], p);
    EXPECT_LT(std::abs(v - want), 5e-14 * std::abs(want))
        << "sigma " << r[0] << " beta " << r[1] << " p " << p << ": " << std::abs(v - want) / std::abs(want);
  }
}

// Where p's argument is near a right angle (Im p / Re p 10 to 30) at small sigma and beta, the tail's
// rays are shared but the wave's pole -+ic (c = p / (sigma beta)) comes near the first stretch or a
// shared panel, which this p's rules refuse: that stretch by this p's own kernel in panels its rules
// allow, or with the pole taken out of a panel's integrand where only the pole refuses it, against
// mpmath's sums over every root (gen_neuman1974_shared_rays_refused.py): within 1.7e-14. The whole ray
// by its own panels from the root was 6.5e-14 to 1.9e-13 off.
TEST(Neuman1974, RefusedSharedPanelsAgreeWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_shared_rays_refused.csv");
  ASSERT_EQ(rows.size(), 5u);
  for (const auto& r : rows) {
    const std::complex<double> v = PiezometerUnderTheWaterTable(r[0], r[1], {r[2], r[3]}), want(r[4], r[5]);
    EXPECT_LT(std::abs(v - want), 4e-14 * std::abs(want))
        << "sigma " << r[0] << " beta " << r[1] << " p " << r[2] << "+" << r[3] << "i: "
        << std::abs(v - want) / std::abs(want);
  }
}

// A pumping screen from 0.3 to 0.5 of the thickness below the water table, seen at
// piezometers 0.51 and 0.6 below it and at a screen from 0.5 to 0.7, at beta 3e-3 and 1e-3
// (38 and 50 terms by beta alone), against mpmath's sums over every root
// (gen_neuman1974_screen_ends.py). The series was cut at those terms where the tail's sums
// would start later: 2e-5 to 0.11 of the scale off (the range sweep's screens at beta = 3e-3
// were 2e-5 to 6e-4 of the drawdown off in time, and 130 times it at the arrival). Now the
// tail's sums take the modes that turn by 0.02 a term or more, to their own 5e-8, and the
// terms of slower ones beyond the series are summed outright (the piezometer at 0.51, within
// 3e-13). The scale is the larger of the value and the well's own 2 K0(sqrt p) / p: at
// p = 100 the pair's transform is 1e-18 at 0.6. Last, at beta = 1e-4, a source from 1e-3 to
// 0.3 seen 2e-3 below the water table and one from 0.2 to 0.5 seen at 0.2001, whose modes
// turn by 1e-3 and 1e-4 a term (the review measured them 7e-4 to 5e-2 off, 2 to 10 % of the
// drawdown in time, where the water table's route took a source from the water table only).
TEST(Neuman1974, PiezometerAndScreenBesideTheScreensEndAgreeWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_screen_ends.csv");
  ASSERT_EQ(rows.size(), 30u);
  for (const auto& r : rows) {
    const int nObs = static_cast<int>(r[2]);
    const double beta = r[5];
    CSolNeuman1974Inertial sol;  // without a column (r(w) = 0): the plain transform at complex p
    Evaluate(sol, {0.0, 1.0, 1e-2, 1.0, beta, 0.0, 0.0, 0.0}, ScreenedPair(1.0, 1.0, r[0], r[1], nObs, r[3], r[4], r[3]),
             1.0);
    const std::complex<double> p(r[6], r[7]), want(r[8], r[9]);
    const std::complex<double> v =
        r[7] == 0.0 ? std::complex<double>(sol.LaplaceSolution(p.real(), 0)) : sol.ComplexLaplaceSolution(p);
    const double dScale = std::max(std::abs(want), std::abs(2.0 * CappedK0(std::sqrt(p)) / p));
    const bool bOutright = r[3] == 0.51 || r[3] == 2e-3 || r[3] == 0.2001;
    EXPECT_LT(std::abs(v - want), (bOutright ? 1e-12 : 5e-8) * dScale)
        << "obs " << r[3] << "-" << r[4] << " beta " << beta << " p " << p << ": " << std::abs(v - want) / dScale;
  }
}

// Where the modes turn slowly and beta is small, the tail's sums of the modes started hundreds
// of terms in, wherever beta's own count of terms reached beyond their start: at a piezometer
// 0.01 of the thickness below the water table seen from a fully penetrating well at beta =
// 1e-8 (the tail from term 643 on) the drawdown was 1.6 % off at t_s = 100 and 10 % at 1e4,
// and not monotone in time; 0.03 and 0.035 below the end of a screen from 0.3 to 0.5 at beta
// = 1e-6 (from term 218 and 182 on), 1e-3 and 1.6e-3 off at t_s = 100. Against the every-root
// sums inverted by mpmath (gen_neuman1974_slow_modes_time.py). The tail's sums now take over
// only where they start within 100 terms, or within 200 where K0 has fallen over the terms
// before them: 0.035 below the screen's end at beta = 1.2e-4 (e^-6.3) and 0.06 at 1e-3
// (e^-10.5), where they hold 2e-6; elsewhere the terms after the first 25 are summed
// outright (WaterTableTail).
TEST(Neuman1974, SlowModesAtSmallBetaAgreeWithMpmathInTime) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_slow_modes_time.csv");
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& r : rows) {
    WellPair s = ScreenedPair(1.0, 1.0, r[3], r[4], 2, r[5], r[5], r[5]);
    if (r[3] == 0.0 && r[4] == 1.0) s.nSrcPen = 0;
    CSolNeuman1974 sol;
    const double v = 4.0 * kPi * Evaluate(sol, {0.0, 1.0, r[2], 1.0, r[1]}, s, r[0] * r[2]);
    EXPECT_NEAR(v, r[6], 2e-5 * r[6]) << "ts " << r[0] << " beta " << r[1] << " src " << r[3] << "-" << r[4]
                                      << " depth " << r[5] << ": " << std::abs(v / r[6] - 1.0);
  }
}

TEST(Neuman1974, QuickNeumanRowsMatchTheNeuman1975Tables) {
  // Published type A (ts) and type B (ty = sigma ts) values for beta = 0.001 and 7,
  // the family tables' telling rows; the tables use sigma = 1e-9.
  struct Row {
    double beta;
    bool bTypeB;
    std::vector<double> values;
  };
  const Row kRows[] = {
      {0.001,
       false,
       {0.0248, 0.145, 0.358, 0.662, 1.02, 1.57, 2.05, 2.52, 2.97, 3.56, 4.01, 4.42, 4.77, 5.16, 5.4, 5.54,
        5.59, 5.62, 5.62}},
      {7.0,
       false,
       {0.0053, 0.0131, 0.0151, 0.0152, 0.0152, 0.0152, 0.0152, 0.0152, 0.0152, 0.0152, 0.0152, 0.0152,
        0.0152, 0.0152, 0.0152, 0.0152, 0.0152, 0.0152, 0.0152}},
      {0.001, true, {5.62, 5.62, 5.62, 5.62, 5.62, 5.62, 5.62, 5.62, 5.62, 5.62, 5.62, 5.62, 5.62,
                     5.62, 5.63, 5.63, 5.63, 5.64, 5.65, 5.67, 5.7,  5.76, 5.85, 5.99, 6.16}},
      {7.0, true, {0.0153, 0.0153, 0.0154, 0.0156, 0.0158, 0.0164, 0.0173, 0.0189, 0.0215,
                   0.0284, 0.0398, 0.0614, 0.102,  0.22,   0.411,  0.699,  1.05,   1.63,
                   2.14,   2.64,   3.14,   3.82,   4.37,   4.91,   5.42}},
  };
  CSolNeuman1974 sol;
  sol.SetStehfestN(8);  // an order other than the tables'
  Evaluate(sol, {0.0, 1.0, 1e-3, 1.0, 0.1}, UnitDistancePair(-1.0), 1.0);  // loads the screens
  // The built-in family the tables fall back to is the same computation.
  CWellFunc tables;
  tables.SetDefaultTables();
  for (const Row& row : kRows) {
    const int a = tables.NearestTableIndex(row.beta);
    for (size_t j = 0; j < row.values.size(); ++j) {
      const double ts = row.bTypeB ? kQuickNeumanTimeB[j] * 1e9 : kQuickNeumanTimeA[j];
      const double v = sol.DrawdownAt(ts, 1e-9, row.beta);
      EXPECT_NEAR(v, row.values[j], ThreeDigits(row.values[j]))
          << "beta " << row.beta << (row.bTypeB ? " B " : " A ") << j;
      double t = 0.0, dBuiltIn = 0.0;
      ASSERT_TRUE(row.bTypeB ? tables.TableEntry25(static_cast<int>(j), a, t, dBuiltIn)
                             : tables.TableEntry19(static_cast<int>(j), a, t, dBuiltIn));
      EXPECT_NEAR(dBuiltIn, row.values[j], ThreeDigits(row.values[j])) << "built in, beta " << row.beta;
    }
  }
  EXPECT_EQ(sol.GetStehfestN(), 8);  // the tables' order is not left behind
  // Nor their sigma: the next evaluation is the one before the tables.
  CSolNeuman1974 fresh;
  fresh.SetStehfestN(8);
  const double want = Evaluate(fresh, {0.0, 1.0, 1e-3, 1.0, 0.1}, UnitDistancePair(-1.0), 1.0);
  EXPECT_EQ(sol.EvaluateAt(1.0), want);
}

TEST(Neuman1974, ScreensDistanceAndGuards) {
  // Inside the well's radius the value is the one at the radius.
  CSolNeuman1974 a, b;
  WellPair s = UnitDistancePair(-1.0);
  s.rw = 0.5;
  s.xo = 0.2;
  WellPair atRadius = s;
  atRadius.xo = 0.5;
  EXPECT_DOUBLE_EQ(Evaluate(a, {0.0, 1.0, 1e-3, 0.1, 0.2}, s, 1.0),
                   Evaluate(b, {0.0, 1.0, 1e-3, 0.1, 0.2}, atRadius, 1.0));

  // With the option off, screens and piezometers count as fully penetrating.
  WellPair pp = PartiallyPenetratingPair(10.0, 2);
  WellPair full = pp;
  full.bPartialPenetration = false;
  WellPair plain;
  plain.xo = 10.0;
  CSolNeuman1974 c, d, e;
  const std::vector<double> p = {0.0, 1.0, 1e-3, 0.1, 0.5};
  EXPECT_DOUBLE_EQ(Evaluate(c, p, full, 5.0), Evaluate(d, p, plain, 5.0));
  EXPECT_GT(std::abs(Evaluate(e, p, pp, 5.0) - Evaluate(d, p, plain, 5.0)), 1e-4);

  // Never below 2^-52; at least 25 terms, more for small beta.
  CSolNeuman1974 f;
  EXPECT_EQ(Evaluate(f, {0.0, 1.0, 1e-3, 0.1, 0.5}, plain, 1e-12), 2.220446e-16 / (4.0 * kPi));
  EXPECT_EQ(CSolNeuman1974::TermCount(1e-4), 90);
  EXPECT_EQ(CSolNeuman1974::TermCount(1.0), 25);
}

TEST(Neuman1974, LateTimeIsTheisWithSpecificYield) {
  // Long after the delayed yield, a fully penetrating pair follows Theis with Sy.
  CSolNeuman1974 sol;
  const double Sy = 0.1, t = 1e5;
  WellPair s;
  s.xo = 10.0;
  const double v = 4.0 * kPi * Evaluate(sol, {0.0, 1.0, 1e-4, Sy, 0.1}, s, t);
  const double want = E1(100.0 * Sy / (4.0 * t));
  EXPECT_NEAR(v, want, kStehfest8 * want);
}

TEST(Neuman1974, LateTimeIsHantushPartialPenetrationWithSpecificYield) {
  // Once the water table has caught up, the screens act as in Hantush (1961) with Sy
  // for the storage (well_pair.h sums that series in the time domain).
  const double r = 10.0, Sy = 0.1, kz = 0.5, u = 1e-3;
  const double w = std::sqrt(kz) * r * kPi / 10.0;
  for (int nObs : {1, 2}) {
    CSolNeuman1974 sol;
    const double t = r * r * Sy / (4.0 * u);
    const double v =
        4.0 * kPi * Evaluate(sol, {0.0, 1.0, 1e-4, Sy, kz}, PartiallyPenetratingPair(r, nObs), t);
    const double want = HantushPartialPenetration(u, w, 0.2, 0.6, 0.5, 0.9, nObs == 2, 0.7);
    EXPECT_NEAR(v, want, kStehfest8 * want) << nObs;
  }
}

TEST(Neuman1974, RecordNamesBetaAndStoresTheAnisotropy) {
  CSolNeuman1974 sol;
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 2.0;
  host.m_values[kSlotFamilyBeta] = 0.4;
  host.m_values[kSlotThickness] = 20.0;
  host.m_dRefDistance = 10.0;
  EXPECT_EQ(sol.InitParameters(host), 4);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "Sy");
  EXPECT_EQ(host.m_rec.m_paramNames[4], "beta");
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 1);
  EXPECT_EQ(host.m_rec.m_familyParams[1], 4);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[1], 6);
  host.m_nObservationWells = 2;
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[4], "Kz/Kr");
  EXPECT_DOUBLE_EQ(host.m_rec.m_paramFactors[4], 4.0);  // (b / r_ref)^2
  sol.StoreParameters(host);
  EXPECT_DOUBLE_EQ(host.m_values[kSlotKzKr], 1.6);  // 0.4 (20/10)^2
}

TEST(Neuman1974, VisualMatchMovesTheStorageOfTheChosenCurveSet) {
  // A drag by y1/y2 = 2 and x2/x1 = 3: T doubles; Type A moves S, Type B moves Sy
  // (by 6); without the storage adjustment beta takes the active curve's value.
  CSolNeuman1974 sol;
  const double p0[] = {0.0, 1.0, 1e-3, 0.1, 0.5};
  double p[5] = {0.0, 1.0, 1e-3, 0.1, 0.5};
  sol.SetParameters(p0, 1.0);
  sol.m_nMatchTypeAB = 1;
  sol.MatchFromPoints(p, 1.0, 2.0, 3.0, 1.0);
  EXPECT_DOUBLE_EQ(p[1], 2.0);
  EXPECT_DOUBLE_EQ(p[2], 6e-3);
  EXPECT_DOUBLE_EQ(p[3], 0.1);
  EXPECT_DOUBLE_EQ(p[4], 0.5);
  sol.SetParameters(p0, 1.0);
  sol.m_nMatchTypeAB = 2;
  sol.m_bMatchAdjustStorage = false;
  sol.m_nMatchActiveCurve = 3;
  sol.MatchFromPoints(p, 1.0, 2.0, 3.0, 1.0);
  EXPECT_DOUBLE_EQ(p[3], 0.6);
  EXPECT_DOUBLE_EQ(p[4], 0.03);
}

TEST(Neuman1974Inertial, UsesItsOwnObservationWell) {
  // A thin observation well without casing storage and with negligible inertia
  // reads the aquifer; a wide casing lags behind it. The aquifer alone is inverted by
  // Stehfest, the well's column on de Hoog's contour, each to about 1e-5.
  WellPair s;
  s.xo = 10.0;
  CSolNeuman1974 plain;
  CSolNeuman1974Inertial thin, wide;
  const double want = Evaluate(plain, {0.0, 1.0, 1e-3, 0.1, 0.5}, s, 1.0);
  EXPECT_NEAR(Evaluate(thin, {0.0, 1.0, 1e-3, 0.1, 0.5, 0.01, 0.0, 1e-5}, s, 1.0), want, 2e-5 * want);
  EXPECT_LT(Evaluate(wide, {0.0, 1.0, 1e-3, 0.1, 0.5, 0.05, 0.5, 1e-5}, s, 1.0), 0.9 * want);
  // Its parameters are its own: the observation well the document loaded is untouched.
  EXPECT_EQ(wide.m_obs.dWellRadius, 0.05);
  EXPECT_EQ(wide.m_dObsRadius, 0.05);

  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 2.0;
  EXPECT_EQ(wide.InitParameters(host), 7);
  EXPECT_EQ(host.m_rec.m_paramNames[7], "alpha");
  EXPECT_EQ(host.m_rec.m_paramValues[7], 1e-12);
}

// A column that swings (r_w = r_c = 0.1 at 10 from the well, S = 1e-4), slowly (alpha
// 1e-13), at the catalogue's alpha (1e-12) and quickly and nearly damped (1e-9), from the
// front through the swings to the tail, against the curves of
// tests/data/solutions/gen_neuman1974_inertial.py. Stehfest's inverse swung with its
// order, by a factor of three between 8 and 16 terms.
// The dimensionless drawdown of a row (ts, beta, sigma, r_w / r, C_D, alpha) of the inertial
// generators' tables: T = 1, S = 1e-4, 10 from the well.
double InertialDrawdown(const std::vector<double>& r) {
  const double ts = r[0], beta = r[1], sigma = r[2], a = r[3], CD = r[4], alpha = r[5];
  constexpr double T = 1.0, S = 1e-4, dist = 10.0;
  const double rw = a * dist, rc = rw * std::sqrt(2.0 * S * CD);
  WellPair s;
  s.xo = dist;
  CSolNeuman1974Inertial sol;
  return 4.0 * kPi * T * Evaluate(sol, {0.0, T, S, S / sigma, beta, rw, rc, alpha}, s, ts * S * dist * dist / T);
}

TEST(Neuman1974Inertial, FollowsTheSwingingColumnOfMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_inertial.csv");
  ASSERT_GE(rows.size(), 45u);
  double worst = 0.0;
  for (const auto& r : rows) {
    const double v = InertialDrawdown(r);
    EXPECT_NEAR(v, r[6], 3e-3 * r[6]) << "ts " << r[0] << " alpha " << r[5];
    worst = std::max(worst, std::abs(v / r[6] - 1.0));
  }
  EXPECT_LT(worst, 3e-4);
}

// A wide casing (r_w = 1e4 at 10 from the well, C_D = 1e6, alpha = 1e-15) holds the drawdown
// for decades of time: where mpmath's bound e F(1/t) / t of the rising response lies below the
// floor of a drawdown (kTiny), the drawdown is the floor; later mpmath's inverse
// (tests/data/solutions/gen_neuman1974_inertial_floor.py).
TEST(Neuman1974Inertial, WideCasingHoldsTheDrawdownAtTheFloorOfMpmathsBound) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_inertial_floor.csv");
  ASSERT_EQ(rows.size(), 4u);
  int nFloor = 0;
  for (const auto& r : rows) {
    const double ts = r[0], bound = r[6], v = InertialDrawdown(r);
    if (bound < kTiny) {
      ++nFloor;
      EXPECT_NEAR(v, kTiny, 1e-9 * kTiny) << "ts " << ts;
    } else {
      EXPECT_NEAR(v, r[7], 1e-5 * r[7]) << "ts " << ts;
    }
  }
  EXPECT_EQ(nFloor, 2);
}


// Residual drawdowns s(t) - s(t - t_stop) of a recovery, from 1.5 to 1000 times the stop's
// time (85 % down to 8e-6 of the drawdowns they are the difference of), against
// tests/data/solutions/unconfined_recovery.csv (gen_unconfined_recovery.py: the series at
// mpmath's precision, each drawdown inverted by de Hoog on two contours, which agree to 1e-13):
// Neuman (1974) at piezometers and fully penetrating observation wells (r = b = 1, T = Sy = 1,
// S = sigma; beta 1e-4 to 4, sigma 1e-5 to 0.1), between partially penetrating wells
// (PartiallyPenetratingPair, r = 10), and read in an observation well whose column swings
// (alpha 1e-12) or is damped (1e-9). Each residual is taken on the periods' own contours and
// within one sum (CPeriodSum), the stop's period first and last. From twice the stop's time on
// the periods then share the contour of t: the second takes no transform of its own, and the
// order moves the residual by a rounding of the drawdown (the transform's K0 centres are the
// first value's); before, the sum changes no bit. Either way within 7e-6 of the residual
// (measured: own contours 3.5e-6, shared 7.0e-6, at the piezometer between screens at
// beta = 0.02, 1000 times the stop's time; the column's 2.4e-6 both); the one-pass shift's
// error, a tenth of de Hoog's tolerance, sets them. A period on a contour of the wrong time, or
// on samples of another parameter vector, is off by far more.
TEST(Neuman1974, RecoveryResidualsOnSharedAndOwnContoursAgreeWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/unconfined_recovery.csv");
  constexpr std::array<double, 2> kTolerance = {2e-5, 1e-5};  // [inertial]
  std::array<std::array<double, 2>, 2> worst{};              // [inertial][shared]
  std::array<int, 2> nRows{}, nShared{};
  CSolNeuman1974 point;  // one solution each for the whole table: no sample may outlive its sum
  CSolNeuman1974Inertial column;
  for (const auto& r : rows) {
    const int nKind = static_cast<int>(r[0]), nGeometry = static_cast<int>(r[1]);
    if (nKind > 1) continue;
    const double beta = r[2], sigma = r[3], tStop = r[10], t = r[11], dRef = r[14];
    std::vector<double> params;
    WellPair s;
    if (nKind == 0) {
      params = {0.0, 1.0, sigma, 1.0, beta};
      s = nGeometry == 0 ? UnitDistancePair(r[4]) : PartiallyPenetratingPair(10.0, nGeometry);
    } else {
      constexpr double S = 1e-4, dist = 10.0;  // as InertialDrawdown
      const double rw = r[5] * dist, rc = rw * std::sqrt(2.0 * S * r[6]);
      params = {0.0, 1.0, S, S / sigma, beta, rw, rc, r[7]};
      s.xo = dist;
    }
    CSolComplexLaplaceBase& sol = nKind == 0 ? static_cast<CSolComplexLaplaceBase&>(point) : column;
    const bool bShares = t >= 2.0 * tStop;
    ++nRows[nKind];
    nShared[nKind] += bShares;
    std::array<std::array<double, 2>, 2> v{};  // [shared][stop first]
    for (bool bShared : {false, true}) {
      for (bool bStopFirst : {false, true}) {
        std::array<int, 2> counts{};
        const double d = 4.0 * kPi * RecoveryResidual(sol, params, s, tStop, t, bShared, bStopFirst, &counts);
        v[bShared][bStopFirst] = d;
        worst[nKind][bShared] = std::max(worst[nKind][bShared], std::abs(d / dRef - 1.0));
        const auto what = [&] {
          std::ostringstream o;
          o << "kind " << nKind << " geometry " << nGeometry << " beta " << beta << " sigma " << sigma << " alpha "
            << r[7] << " t/t_stop " << t / tStop << (bShared ? " shared" : " own") << (bStopFirst ? ", stop first" : "");
          return o.str();
        };
        EXPECT_NEAR(d, dRef, kTolerance[nKind] * std::abs(dRef)) << what();
        EXPECT_GT(counts[0], 0) << what();
        if (bShared && bShares) {
          EXPECT_EQ(counts[1], 0) << what();
        }
      }
    }
    EXPECT_NEAR(v[1][1], v[1][0], 1e-12 * std::abs(r[12])) << "t/t_stop " << t / tStop;  // measured 3e-14
    if (!bShares) {
      EXPECT_EQ(v[1], v[0]) << "t/t_stop " << t / tStop;
    }
  }
  EXPECT_EQ(nRows, (std::array<int, 2>{57, 12}));
  EXPECT_EQ(nShared, (std::array<int, 2>{48, 10}));
  EXPECT_LT(worst[0][1], 1e-5);  // measured 7.0e-6 (own contours 3.5e-6)
  EXPECT_LT(worst[1][1], 5e-6);  // measured 2.4e-6 (own contours 2.4e-6)
}

TEST(Neuman1974Trench, ShortTrenchIsTheWellAndLongTrenchAverages) {
  WellPair s;
  s.xo = 0.0;
  s.yo = 10.0;
  const std::vector<double> p = {0.0, 1.0, 1e-3, 0.1, 0.5};
  CSolNeuman1974 well;
  CSolNeuman1974Trench shortTrench, longTrench;
  well.SetStehfestN(shortTrench.GetStehfestN());  // the point inverted as the trench's points are
  const double want = Evaluate(well, p, s, 2.0);
  shortTrench.m_dTrenchLength = 1e-3;
  EXPECT_NEAR(Evaluate(shortTrench, p, s, 2.0), want, 1e-5 * want);
  // Along a long trench the mean distance is larger: less drawdown.
  longTrench.m_dTrenchLength = 40.0;
  const double v = Evaluate(longTrench, p, s, 2.0);
  EXPECT_LT(v, want);
  EXPECT_GT(v, 0.3 * want);
  // Evaluating again gives the same: the point drawdowns leave the anisotropy alone.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(longTrench.EvaluateAt(2.0), v);
  EXPECT_NEAR(longTrench.m_dAnisotropy, 0.5, 1e-12);
}

// A trench of length 10 centred on the well, the point on its line 10 from the well
// (T = 1, S = 1e-3, Sy = 0.1, beta = 0.5, b = 10), from the arrival front through the
// delayed yield to the tail, against mpmath inversions of the trench's transform
// (tests/data/solutions/gen_neuman1974_trench_line.py, 24 Stehfest terms at 33 digits).
// The water table drains in 20: from there to 200 the inversion passes from 16 terms to
// 10 (30..130), and 10 carry the tail.
TEST(Neuman1974Trench, OnItsLineAgreesWithMpmathFromFrontToTail) {
  constexpr double kRef[][2] = {{0.002, 4.6932322597312e-5}, {0.005, 0.00114741360892511},
                                {0.02, 0.013830874354615},   {0.2, 0.0522497680252195},
                                {2.0, 0.0647965342622849},   {20.0, 0.141912863277446},
                                {30.0, 0.167951352969114},   {50.0, 0.204122805627928},
                                {80.0, 0.239329909259314},   {130.0, 0.276702124486553},
                                {200.0, 0.310323493617989},  {2000.0, 0.492527022338275},
                                {1e4, 0.620514479957582}};
  CSolNeuman1974Trench sol;
  sol.m_dTrenchLength = 10.0;
  for (const auto& r : kRef)
    EXPECT_NEAR(Evaluate(sol, {0.0, 1.0, 1e-3, 0.1, 0.5}, WellPair{}, r[0]), r[1], 3e-4 * r[1]) << r[0];
}

// Where Kz/Kr is small the trench's series runs to tens of thousands of terms before K0
// at the trench's nearest point has fallen (75,000 at 1e-6, 435,000 at 3e-8, 9.5 from the
// point) and on its line is summed by Gregory's formula from its first sixty terms on: its
// transform against the sums over every root of gen_neuman1974_trench_every_root.py
// --small-kz, a trench of length 1 and the point 10 from the well (b = 50), both wells fully
// screened, at c = p Sy b^2 / (T Kz/Kr) from 0.25 to 8e11. A lost end correction or panel of
// the integral fails; so did the series cut at the point solution's count for beta (330
// terms at 1e-6, 928 at 3e-8), 1.2e-6 to 8.7e-5 low.
TEST(Neuman1974Trench, SmallAnisotropySeriesAgreesWithEveryRootSums) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman_trench_small_kz.csv");
  ASSERT_EQ(rows.size(), 16u);
  WellPair s;
  s.b = 50.0;
  for (const auto& r : rows) {
    const double dKzKr = r[0], S = r[1], Sy = r[2], p = r[3];
    ASSERT_EQ(s.xo, r[4]);
    CSolNeuman1974Trench sol;
    sol.m_dTrenchLength = 1.0;
    Evaluate(sol, {0.0, 1.0, S, Sy, dKzKr * (s.xo / s.b) * (s.xo / s.b)}, s, 1.0);
    EXPECT_NEAR(sol.LaplaceSolution(p, 0), r[6], 1e-10 * r[6]) << dKzKr << " " << S << " " << Sy << " " << p;
  }
}

// The same series with the range sweep's screens (b = 50: the pumping well screened from
// 10 to 20, the observation well from 20 to 30 or a piezometer 25 deep), at a point
// off the trench (x = 10) and on it (x = 0.2, fully screened wells too), where the
// terms oscillate with the screens, or fall off as a power of the index alone until q r_w
// grows beyond 1, and their tail is summed by its modes (Levin's sums of those that turn
// forward from the tail's start, 200 and 100 terms in, Gregory's of those that do not):
// against the sums over every root of gen_neuman1974_trench_every_root.py --screens (75,000
// to 41 million terms). The series cut at the point solution's count for beta (330 terms at
// 1e-6, 928 at 3e-8) was 4e-3 to 32 % off at x = 10 and up to 11 times the value on the
// trench. The last rows, on the trench's line at S = 1e-4 and Sy = 0.1, whose errors
// Stehfest's sums multiply by 1e9: Levin's sums from 12 / turn terms on left 1.5e-12 to
// 2.6e-11 there, from 20 / turn 4.5e-14 to 6.7e-13. A piezometer's nil rows (p >= 1 off the
// trench, its terms cancelling to 1e-14 of themselves) are held to the scale of the series,
// 2 K0(sqrt(p S / T) x) / p.
TEST(Neuman1974Trench, ScreensAndPointsOnTheTrenchAgreeWithEveryRootSums) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman_trench_screens.csv");
  ASSERT_EQ(rows.size(), 27u);
  for (const auto& r : rows) {
    const double dKzKr = r[0], S = r[1], Sy = r[2], p = r[3], x = r[4];
    const int nObs = static_cast<int>(r[5]);
    const WellPair s = SweepScreens(x, nObs);
    CSolNeuman1974Trench sol;
    sol.m_dTrenchLength = 1.0;
    Evaluate(sol, {0.0, 1.0, S, Sy, dKzKr * (x / s.b) * (x / s.b)}, s, 1.0);
    const double v = sol.LaplaceSolution(p, 0);
    const double scale = 2.0 * std::cyl_bessel_k(0.0, std::sqrt(p * S) * x) / p;
    // Measured 2.3e-12 of the value at most, 2.4e-13 of the scale.
    EXPECT_NEAR(v, r[6], 5e-12 * std::abs(r[6]) + 1e-12 * scale)
        << dKzKr << " p " << p << " x " << x << " obs " << nObs;
    // Every row's modes turn by 0.1 of pi a term or more, or stand still: LineSeries' sums.
    double dLine = 0.0;
    EXPECT_TRUE(sol.LineSeries(p, p * Sy * s.b * s.b / dKzKr, x - 0.5, x + 0.5, dLine));
  }
}

// Off the trench's line (the point 10 or 1 across from the trench's middle) the mean of K0
// over the trench is taken at each term's q by Gauss-Legendre panels, and the terms are summed
// by the same modes as on the line, as far as K0 at the trench's nearest point has not fallen
// (700 to 720,000 terms here): against the sums over every root of
// gen_neuman1974_trench_every_root.py --off-line, the sweep's screens and full wells, at
// Kz/Kr = 1e-2 and 1e-6. The series cut at the point solution's count for beta (30 and 330
// terms) was 1.6e-3 off at Kz/Kr = 1e-2 (the observation screen, p = 1) and 32 % at 1e-6. A
// piezometer's nil rows (its terms cancel to 1e-14 of themselves) are held to the scale of
// the series, 2 K0(sqrt(p S / T) r) / p.
TEST(Neuman1974Trench, OffItsLineAgreesWithEveryRootSums) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman_trench_off_line.csv");
  ASSERT_EQ(rows.size(), 16u);
  for (const auto& r : rows) {
    const double dKzKr = r[0], S = r[1], Sy = r[2], p = r[3], x = r[4], y = r[5];
    WellPair s = SweepScreens(x, static_cast<int>(r[6]));
    s.yo = y;
    const double dist = std::hypot(x, y);
    CSolNeuman1974Trench sol;
    sol.m_dTrenchLength = 1.0;
    Evaluate(sol, {0.0, 1.0, S, Sy, dKzKr * (dist / s.b) * (dist / s.b)}, s, 1.0);
    const double scale = 2.0 * std::cyl_bessel_k(0.0, std::sqrt(p * S) * dist) / p;
    // Measured 3.3e-11 of the value at most, 4e-14 of the scale.
    EXPECT_NEAR(sol.LaplaceSolution(p, 0), r[7], 1e-10 * std::abs(r[7]) + 1e-12 * scale)
        << dKzKr << " p " << p << " y " << y << " obs " << r[6];
  }
}

// The mean of K0 over the trench at its series' first terms, where q is small against the
// stretch's farthest distance S: from K0's power series averaged over the stretch, against
// mpmath's quadrature (gen_neuman1974_trench_small_q_mean.py) off the point, through it, from
// within r_w and within it alone, at q S from 1e-6 to the reach, 1.5, where its terms cancel in part.
TEST(Neuman1974Trench, SmallQLineMeanAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_trench_small_q_mean.csv");
  ASSERT_EQ(rows.size(), 64u);
  double worst = 0.0;
  for (const auto& r : rows) {
    const double a = r[0], e = r[1], rw = r[2], q = r[3];
    const CLineMeanK0Series series(a, e, rw);
    ASSERT_TRUE(series.Covers(q)) << a << " " << e << " q " << q;
    EXPECT_FALSE(series.Covers(1.001 * CLineMeanK0Series::kReach / std::max({-a, e, rw})));
    const double err = std::abs(series(q) - r[4]) / r[4];
    worst = std::max(worst, err);
    // Measured 7e-16 at most (off the point at q S = 1.5; 3.9e-16 to q S = 1).
    EXPECT_LT(err, 1e-15) << a << " " << e << " q " << q;
  }
  RecordProperty("worst", std::to_string(worst));
}

// A piezometer 5 m under the pumping screen (the sweep's screens, b = 50) at Kz/Kr = 1e-9
// and 1e-8: the drawdown reaches it by vertical flow alone, with Dz = (Kz/Kr) T / S =
// 1e-5 or 1e-4 here, and until t = 1e3 it lies below erfc(5 / (2 sqrt(Dz t))) = 1e-28 of
// any drawdown. Stehfest's weights turned the transform's rounding into drawdowns of
// 2e-4 to 7e-4 at single times there, beside the floor at the next. The transform's terms
// cancel there to some 1e-13 of themselves, and Stehfest's weights leave up to 1.1e-7 of
// that (the drawdown reaches 0.035 to 0.23 by t = 1e6).
TEST(Neuman1974Trench, PiezometerUnderTheScreenStaysAtRestUntilVerticalFlowArrives) {
  for (const double dKzKr : {1e-9, 1e-8})
    for (const double x : {10.0, 0.2})
      for (const double Sy : {0.1, 1e-4}) {
        const WellPair s = SweepScreens(x, 2);
        for (double lt = -3.0; lt <= 3.0; lt += 0.25) {
          const double t = std::pow(10.0, lt);
          CSolNeuman1974Trench sol;
          sol.m_dTrenchLength = 1.0;
          const double v = Evaluate(sol, {0.0, 1.0, 1e-4, Sy, dKzKr * (x / s.b) * (x / s.b)}, s, t);
          EXPECT_LT(v, 1e-6) << "Kz/Kr " << dKzKr << " x " << x << " Sy " << Sy << " t " << t;
        }
      }
}

// Long before the drawdown arrives (u = d^2 S / (4 T t) from 48 to 178 at the trench's nearest
// point, 9.5 from a well 10 off the middle of a trench of length 1) it lies below the floor: the
// whole rate at that point in a confined aquifer of the same S draws down E1(u) < 1e-22, and a
// uniform flux farther off, with the water table's yield besides, no more. Stehfest's weights
// turned the transform's rounding into drawdowns of 1e-8 to 1e-3 of Q / (4 pi T) there, metres
// in the range sweep's tight aquifers (T from 1e-20 to 2e-5, the sweep's vectors).
TEST(Neuman1974Trench, BeforeTheFrontArrivesTheDrawdownIsTheFloor) {
  constexpr double kCases[][5] = {{1.38876465e-11, 9.59550874e-11, 9.57284932e-06, 1.83565395, 2.15443},
                                  {2.24018403e-05, 0.0379564028, 3.5924768e-07, 11.1633753, 215.443},
                                  {2.24018403e-05, 0.0379564028, 3.5924768e-07, 11.1633753, 1000.0},
                                  {4.50305066e-10, 1.25458459e-11, 7.97809968e-09, 0.00665792783, 0.01},
                                  {1e-20, 1e-20, 1e-10, 1e-10, 0.464159}};
  for (const auto& c : kCases) {
    const WellPair s;
    CSolNeuman1974Trench sol;
    sol.m_dTrenchLength = 1.0;
    const double T = c[0], v = Evaluate(sol, {0.0, T, c[1], c[2], c[3]}, s, c[4]);
    EXPECT_LE(v / (s.dRate / (4.0 * kPi * T)), 1e-15) << "T " << T << " t " << c[4];
  }
}

// Where c lies far below the roots they come in closed form from the fixed point
// eps = (n - 1) pi + atan(c / eps); just beyond where that form may serve, c = 0.0313
// against the second root's pi, its three steps gained too little (|c| / pi^2 = 3e-3 a
// step) and left the roots 1e-12 off. The screened wells of the range sweep at that c,
// against the sums over every root (77 terms) of gen_neuman1974_trench_every_root.py --roots.
TEST(Neuman1974Trench, RootsJustBeyondCAgreeWithEveryRootSums) {
  const std::pair<int, double> cases[] = {{1, 56776.429555723465}, {2, 56574.436986320645}};
  for (const auto& [nObs, ref] : cases) {
    const WellPair s = SweepScreens(10.0, nObs);
    CSolNeuman1974Trench sol;
    sol.m_dTrenchLength = 1.0;
    Evaluate(sol, {0.0, 1.0, 1e-3, 0.1, (s.xo / s.b) * (s.xo / s.b)}, s, 1.0);
    EXPECT_NEAR(sol.LaplaceSolution(1.252e-4, 0), ref, 1e-14 * ref) << nObs;
  }
}

// A screen's end a rounding away from another's (one well's depths entered in feet) is the
// same geometry: the modes its ends make stand still as where the ends coincide. Sorted by
// the sign of a rounding, such a mode took e^(+-2i phi) for 1 in the tail: 0.07-0.9 % off.
// Every pair of coinciding ends of the screened and the point transform, and the trench's.
TEST(Neuman1974, EndsARoundingApartAreTheEndsThatCoincide) {
  const auto walk = [](auto& sol, const std::vector<double>& params, const WellPair& exact,
                       double WellPair::*end, const char* what) {
    for (double dir : {-1.0, 1.0}) {
      WellPair near = exact;
      near.*end = std::nextafter(exact.*end, exact.*end + dir);
      for (double p : {0.03, 3.0, 300.0}) {
        Evaluate(sol, params, exact, 1.0);
        const double want = sol.LaplaceSolution(p, 0);
        Evaluate(sol, params, near, 1.0);
        EXPECT_NEAR(sol.LaplaceSolution(p, 0), want, 1e-10 * std::abs(want)) << what << " p " << p << " dir " << dir;
      }
    }
  };
  // Source 2-6 m of 10; an observation end on one of the source's.
  const struct {
    double obsTop, obsBottom, obsDepth;
    int nObs;
    double WellPair::*end;
    const char* what;
  } kCases[] = {
      {2.0, 9.0, 7.0, 1, &WellPair::dObsTop, "tops"},
      {5.0, 6.0, 7.0, 1, &WellPair::dObsBottom, "bottoms"},
      {6.0, 9.0, 7.0, 1, &WellPair::dObsTop, "top on bottom"},
      {0.0, 2.0, 7.0, 1, &WellPair::dObsBottom, "bottom on top"},
      {5.0, 9.0, 2.0, 2, &WellPair::dObsDepth, "point on top"},
      {5.0, 9.0, 6.0, 2, &WellPair::dObsDepth, "point on bottom"},
  };
  for (const auto& c : kCases) {
    WellPair s = PartiallyPenetratingPair(1.0, c.nObs);
    s.dObsTop = c.obsTop;
    s.dObsBottom = c.obsBottom;
    s.dObsDepth = c.obsDepth;
    CSolNeuman1974Inertial sol;  // without a column: the plain transform
    walk(sol, {0.0, 1.0, 1e-3, 1.0, 1e-4, 0.0, 0.0, 0.0}, s, c.end, c.what);
    CSolNeuman1974Trench trench;
    trench.m_dTrenchLength = 1.0;
    walk(trench, {0.0, 1.0, 1e-3, 0.1, 1e-4}, s, c.end, c.what);
  }
}

TEST(Neuman1974, SweepHasNoNaNOrInfinity) {
  for (double beta : {1e-6, 1e-3, 0.1, 1.0, 10.0, 1e3})
    for (double sigma : {1e-9, 1e-4, 0.01, 0.5, 1.0})
      for (double ts : {1e-8, 1e-3, 1.0, 1e3, 1e8, 1e12}) {
        for (double zD : {-1.0, 0.0, 0.5, 1.0}) {
          const double v = NeumanSD(ts, beta, sigma, zD);
          EXPECT_TRUE(std::isfinite(v) && v > 0.0) << beta << " " << sigma << " " << ts << " " << zD;
        }
      }
}

}  // namespace sol_neuman1974_test

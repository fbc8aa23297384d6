// The Neuman (1974) trench at a piezometer just below the water table where Kz/Kr is small:
// the series' slow modes summed outright beyond its first terms, and their kernel, the mean
// of K0 over the trench at complex q, against mpmath.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "../numerics/reference_table.h"
#include "solutions/sol_neuman1974.h"
#include "solutions/trench_line_mean.h"
#include "well_pair.h"

namespace sol_neuman1974_trench_water_table_test {

using namespace veld;
using namespace veld::solution_tests;

// Measured 1.4e-15 at most where the stretch comes within |q| s = 45; beyond it 1.4e-12 and
// 9e-12 off the point at |q| s = 58 and 285, where mpmath's own quadratures of the same
// integral differ by as much.
constexpr double kNearMeanTolerance = 1e-14;
constexpr double kMeanTolerance = 2e-11;
// Measured 2.8e-12 at most.
constexpr double kTransformTolerance = 1e-11;

// A piezometer 0.5 below the water table of b = 50, x along a trench 1 long whose middle is at
// the pumping well, the well screened over the top 10 or, bThrough, through the aquifer: loaded
// in sol at T = 1, S, Sy and Kz/Kr (beta at x).
WellPair LoadPiezometerOnTheTrench(CSolNeuman1974Trench& sol, double dKzKr, double S, double Sy, double x,
                                   bool bThrough) {
  WellPair s = ScreenedPair(50.0, x, 0.0, 10.0, 2, 0.0, 50.0, 0.5);
  if (bThrough) s.nSrcPen = 0;
  sol.m_dTrenchLength = 1.0;
  Evaluate(sol, {0.0, 1.0, S, Sy, dKzKr * (x / s.b) * (x / s.b)}, s, 1.0);
  return s;
}

// The mean of K0(q max(|s|, r_w)) over a stretch off the point (9.5 to 10.5) and through it
// (-0.3 to 5, and nearly at its middle, -4.99 to 5.01; r_w = 0.1), at |q| s from 1e-3 to
// beyond 45 and up to 0.499 pi off the real axis: the power series near 0, K0's Taylor
// pieces to |q| s = 8, Laguerre's rule to 45 and the asymptotic expansion beyond, against
// mpmath's quadrature (gen_neuman1974_trench_water_table.py --means).
TEST(Neuman1974TrenchWaterTable, LineMeanOfK0AtComplexQAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_trench_line_mean.csv");
  ASSERT_EQ(rows.size(), 28u);
  double worst = 0.0;
  for (const auto& r : rows) {
    const CComplexLineMeanK0 mean(r[0], r[1], r[2]);
    const Complex q(r[3], r[4]), want(r[5], r[6]);
    const bool bNear = std::abs(q) * std::max({r[0], -r[1], 0.0}) < 45.0;
    const double err = std::abs(mean(q) - want) / std::abs(want);
    worst = std::max(worst, err);
    EXPECT_LT(err, bNear ? kNearMeanTolerance : kMeanTolerance) << r[0] << " " << r[1] << " q " << r[3] << " " << r[4];
  }
  RecordProperty("worst", std::to_string(worst));
}

// Between |z| = 2 and 45 the kernel's tails of K0, and K0 itself, come from Taylor series about
// a grid of centres (of K0 and its tail to 8, of both scaled by e^z beyond), and further out from
// their asymptotic expansions, their lengths by |z|: on the grid's edges, across its rings and
// sectors and at its cells' corners, and beyond to |z| = 500, up to 0.4999 pi off the real axis,
// against mpmath (gen_neuman1974_trench_water_table.py --tails). Measured 1.1e-15 at most (the
// tail at |z| = 2 from the power series, a digit of it lost to pi / 2 there).
TEST(Neuman1974TrenchWaterTable, TailOfK0AndK0FromTheCentresAgreeWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_trench_k0_tails.csv");
  ASSERT_EQ(rows.size(), 28u);
  for (const auto& r : rows) {
    const Complex z(r[0], r[1]), wantT(r[2], r[3]), wantK0(r[4], r[5]);
    Complex K0;
    const Complex T = trench_mean_detail::TailOfK0(z, Log(z), 1.0, &K0);
    EXPECT_LT(std::abs(T - wantT), 2e-15 * std::abs(wantT)) << "z " << r[0] << " " << r[1];
    EXPECT_LT(std::abs(K0 - wantK0), 2e-15 * std::abs(wantK0)) << "z " << r[0] << " " << r[1];
  }
}

// T = 1, b = 50, a trench of length 1 through the pumping well, the point on its line 5000
// from the well, a piezometer 0.5 below the water table, the source screened through the
// aquifer or from the water table to 10 m: the modes turn by 0.01 of pi a term, too slowly
// for the line's Levin and Euler sums, and at Kz/Kr = 2e-8 the series runs to 1048 terms.
// The terms beyond the 25th summed outright (through the power series, the Taylor pieces and
// the asymptotic expansion of the kernel) against mpmath's sums over every root to where K0
// has fallen by 60 e-folds (gen_neuman1974_trench_water_table.py), at p from 1e-5 to 0.1.
TEST(Neuman1974TrenchWaterTable, SlowModesSummedOutrightAgreeWithMpmathOverEveryRoot) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman1974_trench_water_table.csv");
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& r : rows) {
    const double dKzKr = r[0], S = r[1], Sy = r[2], p = r[3];
    WellPair s = ScreenedPair(50.0, 5000.0, 0.0, 10.0, 2, 0.0, 50.0, 0.5);
    if (r[4] == 0.0) s.nSrcPen = 0;  // the source screened through the aquifer
    ASSERT_GE(CSolNeuman1974::TermCount(dKzKr), 1000);
    CSolNeuman1974Trench sol;
    sol.m_dTrenchLength = 1.0;
    Evaluate(sol, {0.0, 1.0, S, Sy, dKzKr * (s.xo / s.b) * (s.xo / s.b)}, s, 1.0);
    EXPECT_NEAR(sol.LaplaceSolution(p, 0), r[5], kTransformTolerance * std::abs(r[5])) << "p " << p << " src " << r[4];
  }
}

// The same piezometer on the trench (x = 0.2, the trench from -0.3 to 0.7, r_w = 0.1), where
// the terms fall off as a power of the index until q r_w grows beyond 1: at Kz/Kr = 20, 1 and
// 0.05 the series runs to 1,600, 7,200 and 32,000 terms, where the point solution's count for
// beta stopped at 25 (2e-3 to 34 % off). Gregory's sum takes the modes that turn by 0.01 of pi
// a term at the first two, the outright sums (their kernel's two stretches from r_w taken
// once, twice over) at the third: against the sums over every root of
// gen_neuman1974_trench_every_root.py --water-table, at p from 1e-3 to 100. Measured 2.2e-13.
TEST(Neuman1974TrenchWaterTable, PiezometerOnTheTrenchAgreesWithEveryRootSums) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman_trench_water_table_on_line.csv");
  ASSERT_EQ(rows.size(), 18u);
  double worst = 0.0;
  for (const auto& r : rows) {
    const double dKzKr = r[0], S = r[1], Sy = r[2], p = r[3], x = r[4];
    CSolNeuman1974Trench sol;
    LoadPiezometerOnTheTrench(sol, dKzKr, S, Sy, x, r[6] == 0.0);  // r[6] 0: the source screened through
    const double v = sol.LaplaceSolution(p, 0), err = std::abs(v / r[7] - 1.0);
    worst = std::max(worst, err);
    EXPECT_LT(err, kTransformTolerance) << "Kz/Kr " << dKzKr << " p " << p << " src " << r[6];
  }
  RecordProperty("worst", std::to_string(worst));
}

// The range sweep's shallow piezometer (0.5 below the water table, the pumping well screened
// through the aquifer) at Stehfest samples of its parameter vectors 0.2 to 215 from the well,
// where the series' reach spans ten waves or more of its slow modes: the outright sums take them,
// where Gregory's integral took two waves a panel. Against the sums over every root with the
// phases taken exactly (gen_neuman1974_trench_shallow_piezometer.py). Measured 1.2e-13 (the
// integral held 2e-13 there).
TEST(Neuman1974TrenchWaterTable, ShallowPiezometerOutrightWithinTenWavesAgreesWithEveryRootSums) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman_trench_shallow_piezometer.csv");
  ASSERT_EQ(rows.size(), 10u);
  double worst = 0.0;
  for (const auto& r : rows) {
    const double dKzKr = r[0], S = r[1], Sy = r[2], p = r[3], x = r[4];
    CSolNeuman1974Trench sol;
    const WellPair s = LoadPiezometerOnTheTrench(sol, dKzKr, S, Sy, x, true);
    const double v = sol.LaplaceSolution(p, 0), err = std::abs(v / r[5] - 1.0);
    worst = std::max(worst, err);
    EXPECT_LT(err, 3e-13) << "Kz/Kr " << dKzKr << " p " << p << " x " << x;
    // The outright sums, not the line's integral, take the series.
    const double c = p * Sy * s.b * s.b / dKzKr;
    double dLine = 0.0;
    EXPECT_FALSE(sol.LineSeries(p, c, x - 0.5, x + 0.5, dLine)) << "p " << p << " x " << x;
    EXPECT_TRUE(sol.LineOutright(p, c, x - 0.5, x + 0.5, dLine)) << "p " << p << " x " << x;
  }
  RecordProperty("worst", std::to_string(worst));
}

}  // namespace sol_neuman1974_trench_water_table_test

// Moench (1997) and Mathias-Butler (2006): the Neuman (1974) limit, the
// high-precision reference values of tests/data/solutions/moench1997.csv (an
// mpmath evaluation of the same model with its own roots and Bessel functions) and
// of mathias_butler_front.csv (the three-parameter model's front, tail and transform),
// the complex series against the real one and the estimate of its tail against the
// terms it stands for, the agreement of the three models where their unsaturated zones agree, the
// Hankel-ratio cancellation the three-parameter model avoids, the skin and
// storage cases and a sweep over the limits.
#include "solutions/sol_moench1997.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <numbers>
#include <vector>

#include "../estimation/curve_problem.h"
#include "../numerics/reference_table.h"
#include "estimation/levenberg_marquardt.h"
#include "fake_host.h"
#include "numerics/complex_bessel.h"
#include "numerics/k_quotient_series.h"
#include "slug_test_well.h"
#include "solutions/sol_neuman1974.h"
#include "well_pair.h"

namespace sol_moench1997_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStehfest8 = 2e-3;

// 4 pi T s / Q at t.
double SD(CSolutionBase& sol, const std::vector<double>& params, const WellPair& s, double t) {
  return 4.0 * kPi * params[1] * Evaluate(sol, params, s, t) / s.dRate;
}

// The transform of a screened pair (b = 10, r = 1, r(w) = 0.1, no drainage or storage) at a
// reference row: from column k on the source's top and bottom, the observation's kind, top and
// bottom (depths from the water table in units of b; a source from 0 to 1 fully
// penetrating), beta, Re p and Im p.
Complex ScreenedPairTransform(const std::vector<double>& r, size_t k) {
  WellPair s = ScreenedPair(10.0, 1.0, 10.0 * r[k], 10.0 * r[k + 1], static_cast<int>(r[k + 2]), 10.0 * r[k + 3],
                            10.0 * r[k + 4], 10.0 * r[k + 3]);
  if (r[k] == 0.0 && r[k + 1] == 1.0) s.nSrcPen = 0;
  s.dObsCasingRadius = 0.0;
  CSolMoench1997 sol;
  SD(sol, {0.0, 1.0, 1e-3, 0.1, r[k + 5], 0.0, 0.1, 0.0, 1e30}, s, 0.01);
  const double re = r[k + 6], im = r[k + 7];
  return im == 0.0 ? Complex(sol.LaplaceSolution(re, 0)) : sol.ComplexLaplaceSolution({re, im});
}

}  // namespace

TEST(Moench1997, ThinWellWithoutStorageAndInfiniteDrainageIsNeuman) {
  // b = 1, a piezometer at r = 1, 0.6 above the base; T = 1, S = 1e-3, Sy = 0.1.
  for (double beta : {0.01, 0.5, 4.0}) {
    for (double t : {1e-3, 1e-2, 0.1, 1.0, 10.0, 100.0}) {
      WellPair s = UnitDistancePair(0.6);
      s.rw = 1e-4;
      CSolNeuman1974 neuman;
      const double want = SD(neuman, {0.0, 1.0, 1e-3, 0.1, beta}, s, t);
      CSolMoench1997 moench;
      const double v = SD(moench, {0.0, 1.0, 1e-3, 0.1, beta, 0.0, 1e-4, 0.0, 1e30}, s, t);
      EXPECT_NEAR(v, want, 2.0 * kStehfest8 * want) << "beta " << beta << " t " << t;
    }
  }
}

namespace {

// b = 10, a fully penetrating well of radius r(w) at the origin; the response at its
// face (r = 0) or at a piezometer at r half way up the aquifer.
WellPair ReferencePair(double r, double rw) {
  WellPair s;
  s.rw = rw;
  s.xo = r;
  if (r > 0.0) {
    s.bPartialPenetration = true;
    s.nObsPen = 2;
    s.dObsDepth = 5.0;
  }
  return s;
}

}  // namespace

TEST(Moench1997, FamilyAgreesWithHighPrecisionReference) {
  const auto rows = test::ReadReferenceTable("../solutions/moench1997.csv");
  ASSERT_GE(rows.size(), 4u);
  for (const auto& r : rows) {
    const int nModel = static_cast<int>(r[0]);
    const WellPair s = ReferencePair(r[11], r[6]);
    std::vector<double> params = {0.0, r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]};
    double tol = kStehfest8;
    double v;
    if (nModel == 0) {
      CSolMoench1997 sol;
      v = SD(sol, params, s, r[12]);
    } else if (nModel == 1) {
      params.push_back(r[10]);
      CSolMathiasButler2006TwoParam sol;
      v = SD(sol, params, s, r[12]);
    } else {
      params.insert(params.end(), {r[9], r[10]});
      CSolMathiasButler2006ThreeParam sol;
      v = SD(sol, params, s, r[12]);
      tol = 1e-4;  // de Hoog, M = 7 at tolerance 1e-4
    }
    EXPECT_NEAR(v, r[13], tol * r[13]) << "model " << nModel << " t " << r[12];
  }
}

TEST(MathiasButler2006, ThreeParameterFrontAgreesWithMpmath) {
  // The fifth case of gen_moench1997.py (a(k) = 5 > a(c) = 2, r = 5) on its front, at
  // 8e-3 of the curve's largest value: 0.09343037 at t = 0.01 by mpmath (Stehfest 20 at
  // 20 digits 0.0934303719; Stehfest 30 at 32 digits 0.0934303769). Where p W_D makes the
  // storage count the well-face sum needs its terms beyond the summed ones: without them
  // the model was 1.2e-3 off here whatever its inversion's tolerance. Measured: 5e-5.
  CSolMathiasButler2006ThreeParam sol;
  const double v = SD(sol, {0.0, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, 2.0, 5.0, 0.0}, ReferencePair(5.0, 0.1), 0.01);
  EXPECT_NEAR(v, 0.0934303769, 3e-4 * 0.0934303769);
}

// The three-parameter model on both sides of a(c) = a(k) against
// tests/data/solutions/mathias_butler_front.csv (gen_mathias_butler_front.py: mpmath at
// 30 digits, the well-face sum to its end): the drawdown on the front down to 1e-3 of the
// curve's largest value and far on the tail, and the transform itself at complex p on the
// contour of the front's inversion and near the origin.
TEST(MathiasButler2006, ThreeParameterAgreesWithMpmathFromFrontToTail) {
  const auto rows = test::ReadReferenceTable("../solutions/mathias_butler_front.csv");
  ASSERT_GE(rows.size(), 14u);
  for (const auto& r : rows) {
    const std::vector<double> params = {0.0, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, r[1], r[2], 0.0};
    CSolMathiasButler2006ThreeParam sol;
    if (r[0] == 0.0) {
      const double v = SD(sol, params, ReferencePair(5.0, 0.1), r[3]);
      // Measured: 1.2e-4 at most, on the front.
      EXPECT_NEAR(v, r[5], 3e-4 * r[5]) << "a(c) " << r[1] << " a(k) " << r[2] << " t " << r[3];
    } else {
      SD(sol, params, ReferencePair(5.0, 0.1), 0.01);  // the model's quantities, W_D in the time of Sy
      const Complex want(r[5], r[6]);
      const Complex F = sol.ComplexLaplaceSolution({r[3], r[4]});
      // Measured: 1.5e-5 at most (1.5e-3 with the well-face sum cut at N terms).
      EXPECT_LE(std::abs(F - want), 5e-5 * std::abs(want))
          << "a(c) " << r[1] << " a(k) " << r[2] << " p (" << r[3] << ", " << r[4] << ")";
    }
  }
}

// The complex series of every member against the real one on the real axis, where the
// real one is checked against mpmath: the same terms, the same estimate of those beyond
// the summed ones, the same unsaturated function. The complex series once summed N terms
// and dropped the rest of the well-face sum (2e-3 of the transform where p W_D makes the
// storage count), and the two-parameter model's complex c was the one-parameter one.
// Cases: the reference geometry at the front and late; a partially penetrating source with
// skin; beta = 1e-6, where 200 terms are summed of thousands.
TEST(Moench1997, ComplexSeriesIsTheRealSeriesOnTheRealAxis) {
  struct Case {
    const char* pName;
    double dBeta;
    bool bPartial;
  };
  const Case cases[] = {{"reference", 0.1, false}, {"partial source, skin", 0.5, true}, {"small beta", 1e-6, false}};
  for (const Case& k : cases) {
    WellPair s = ReferencePair(5.0, 0.1);
    if (k.bPartial) s = PartiallyPenetratingPair(5.0, 2);
    const double dSkin = k.bPartial ? 2.0 : 0.0;
    const std::vector<double> base = {0.0, 1.0, 1e-3, 0.1, k.dBeta, dSkin, 0.1, 0.1};
    CSolMoench1997 moench;
    CSolMathiasButler2006 one;
    CSolMathiasButler2006TwoParam two;
    struct Member {
      const char* pName;
      CSolMoench1997* pSol;
      std::vector<double> extra;  // alpha, a(c), b(u)
    };
    const Member members[] = {{"Moench", &moench, {1.0}},
                              {"one-parameter", &one, {2.0}},
                              {"two-parameter, thin zone", &two, {2.0, 0.05}},
                              {"two-parameter, thick zone", &two, {2.0, 1e3}}};
    for (const Member& m : members) {
      std::vector<double> params = base;
      params.insert(params.end(), m.extra.begin(), m.extra.end());
      for (double t : {0.01, 100.0}) {
        SD(*m.pSol, params, s, t);  // the model's quantities at this well pair
        for (double p : {1e-4, 0.05, 0.72, 30.0}) {
          const double want = m.pSol->LaplaceSolution(p, 0);
          const Complex z = m.pSol->ComplexLaplaceSolution(Complex(p, 0.0));
          EXPECT_NEAR(z.real(), want, 1e-11 * std::fabs(want))
              << k.pName << ", " << m.pName << ", t " << t << ", p " << p;
          EXPECT_EQ(z.imag(), 0.0);
        }
      }
    }
  }
}

// The three-parameter model's transform at the well face where beta is small (1e-10, its
// lower limit, and 1e-8), against tests/data/solutions/mathias_butler_small_beta.csv
// (gen_mathias_butler_small_beta.py: mpmath at 30 digits, 400 roots summed and the rest
// integrated): c(p) reaches the tens of thousands and psi hardly moves over the 200 terms
// summed, which leave the rest of the thousands to the estimate of the tail.
TEST(MathiasButler2006, ThreeParameterTransformAtSmallBetaAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/mathias_butler_small_beta.csv");
  ASSERT_EQ(rows.size(), 12u);
  for (const auto& r : rows) {
    CSolMathiasButler2006ThreeParam sol;
    SD(sol, {0.0, 1.0, 1e-3, 0.1, r[2], 0.0, 0.1, 0.1, r[0], r[1], 0.0}, ReferencePair(0.0, 0.1), 0.01);
    const Complex want(r[5], r[6]);
    const Complex F = sol.ComplexLaplaceSolution({r[3], r[4]});
    // Measured: 2.4e-6 at most, at the smallest p; 2e-8 to 5e-7 on the contours.
    EXPECT_LE(std::abs(F - want), 5e-6 * std::abs(want))
        << "a(c) " << r[0] << " a(k) " << r[1] << " beta " << r[2] << " p (" << r[3] << ", " << r[4] << ")";
  }
}

// The transform seen by a well at r where the series sums 40 or 80 terms and leaves the
// rest to the tail's estimate (beta below 1e-3), and where it sums all its terms (beta
// 1e-2), against mpmath at 30 digits:
// - tests/data/solutions/mathias_butler_observation_tail.csv
//   (gen_mathias_butler_observation_tail.py): fully penetrating wells, r = 2, beta 1e-2 to
//   1e-10, 400 roots summed and the rest integrated. The weights follow their trend: 40;
// - tests/data/solutions/mathias_butler_screened_tail.csv
//   (gen_mathias_butler_screened_tail.py): a source screened from 2 to 4 m seen at r = 1
//   by a well screened from 4 to 6 m, no wellbore storage, every root summed. The screens'
//   sines make the weights oscillate about their trend, and the tail's estimate sums the
//   waves beyond the last term: 80;
// - tests/data/solutions/mathias_butler_water_table_tail.csv
//   (gen_mathias_butler_water_table_tail.py): the same wells, the source's screen and the
//   observation well's both reaching the water table, whose trend turns at eps ~ |c|: 80,
//   the tail's mean weighed by that trend;
// - tests/data/solutions/mathias_butler_boundary_piezometer.csv
//   (gen_mathias_butler_boundary_piezometer.py): piezometers at the water table seen from
//   sources that reach it (weights flat up to |c|), at the base seen from a source screened
//   down to it (the series converges to 1 there) and at a source's end inside the aquifer: 80.
// Before, the series summed up to 200 terms and took the tail's mean by a 12-point
// Laguerre rule, weighed the fully penetrating observation tail as 1/eps^2 throughout and
// left out the screens' waves beyond the last term: up to 3.9e-5 (full) and 1.6e-4
// (screens) off, where now within 5e-7 and 5e-5. Summing 40 terms where both wells reach the
// water table was up to 2.2e-4 off, 90 terms with the tail weighed as 1/eps^2 1.8e-5, where
// the turning trend's mean keeps within 1e-7. At the boundary piezometers the 90 terms of
// beta 1e-4 were up to 1.2e-2 off (the base 1.2e-3, the water table's flat weights taken
// as 1/eps^2); now within 2e-5 (3e-5 allowed). At beta 1e-6 (80 of 900 terms; the bulk of
// the reference's 20000 roots summed in numpy) the water table's mean, weighed with the
// norm's turn the roots' spacing cancels, was 1.3e-4 off; now 4e-6.
TEST(MathiasButler2006, ObservationTransformWithItsTailAgreesWithMpmath) {
  enum class Layout { kFull, kScreened, kHeights };
  struct Table {
    const char* pFile;
    size_t nRows;
    Layout layout;
    double dTol;
  };
  for (const Table& table : {Table{"../solutions/mathias_butler_observation_tail.csv", 12, Layout::kFull, 5e-7},
                             Table{"../solutions/mathias_butler_screened_tail.csv", 8, Layout::kScreened, 5e-5},
                             Table{"../solutions/mathias_butler_water_table_tail.csv", 5, Layout::kHeights, 3e-5},
                             Table{"../solutions/mathias_butler_boundary_piezometer.csv", 36, Layout::kHeights, 3e-5}}) {
    const auto rows = test::ReadReferenceTable(table.pFile);
    ASSERT_EQ(rows.size(), table.nRows) << table.pFile;
    for (const auto& r : rows) {
      WellPair s;
      s.xo = 2.0;
      s.dObsCasingRadius = 0.0;
      double rc = 0.1;
      int nMaxTerms = 40;
      std::span<const double> x(r);
      if (table.layout == Layout::kScreened) {
        x = x.subspan(1);
        s = PartiallyPenetratingPair(1.0, static_cast<int>(r[0]));
        s.dSrcTop = 2.0;
        s.dSrcBottom = 4.0;
        s.dObsTop = 4.0;
        s.dObsBottom = 6.0;
        s.dObsDepth = 5.0;
        nMaxTerms = 80;
      } else if (table.layout == Layout::kHeights) {
        // Heights above the base as fractions of b = 10; a screen from 0 to 1 is a full one.
        x = x.subspan(6);
        auto Depth = [&](double height) { return 10.0 * (1.0 - height); };
        const bool bFullSource = r[0] == 1.0 && r[1] == 0.0;
        const bool bFullObs = r[2] == 1 && r[3] == 1.0 && r[4] == 0.0;
        s = PartiallyPenetratingPair(1.0, bFullObs ? 0 : static_cast<int>(r[2]));
        s.nSrcPen = bFullSource ? 0 : 1;
        s.dSrcTop = Depth(r[0]);
        s.dSrcBottom = Depth(r[1]);
        s.dObsTop = Depth(r[3]);
        s.dObsBottom = Depth(r[4]);
        s.dObsDepth = Depth(r[5]);
        nMaxTerms = 80;
      }
      if (table.layout != Layout::kFull) {
        s.dObsCasingRadius = 0.0;
        rc = 0.0;
      }
      CSolMathiasButler2006ThreeParam sol;
      SD(sol, {0.0, 1.0, 1e-3, 0.1, x[0], 0.0, 0.1, rc, 2.0, 5.0, 0.0}, s, 0.01);
      ASSERT_EQ(sol.m_nSummedTerms, std::min(CSolNeuman1974::TermCount(x[0]), nMaxTerms)) << table.pFile << " " << x[0];
      const Complex want(x[3], x[4]);
      const Complex F = sol.ComplexLaplaceSolution({x[1], x[2]});
      EXPECT_LE(std::abs(F - want), table.dTol * std::abs(want))
          << table.pFile << " beta " << x[0] << " p (" << x[1] << ", " << x[2] << "): " << std::abs(F - want) / std::abs(want);
    }
  }
}

// The series sums 40 terms where the weights follow their trend, 80 where the tail's
// estimate sums the screens' waves beyond the last term (with the trend's turn where both
// wells reach the water table, and at a piezometer at a source's end or at the base), and
// 200 where a wave stands too near the trend for that (a piezometer half way between the
// source's ends: zeta = 0.1).
TEST(MathiasButler2006, SeriesSumsTheTermsItsWeightsNeed) {
  struct Case {
    int nSrcPen;
    double dSrcTop, dSrcBottom;
    int nObsPen;
    double dObsTop, dObsBottom, dObsDepth;
    int nTerms;
  };
  for (const Case& c : {Case{0, 0.0, 10.0, 0, 0.0, 10.0, 5.0, 40}, Case{1, 2.0, 4.0, 1, 4.0, 6.0, 5.0, 80},
                        Case{1, 2.0, 4.0, 2, 4.0, 6.0, 5.0, 200}, Case{1, 2.0, 4.0, 2, 4.0, 6.0, 7.0, 80},
                        Case{0, 0.0, 10.0, 2, 0.0, 10.0, 0.0, 80}, Case{1, 0.0, 4.0, 1, 0.0, 2.0, 5.0, 80},
                        Case{1, 0.0, 1.7, 0, 0.0, 10.0, 5.0, 80}, Case{1, 2.0, 3.7, 0, 0.0, 10.0, 5.0, 80},
                        Case{1, 4.0, 10.0, 2, 0.0, 10.0, 10.0, 80}, Case{1, 2.0, 4.0, 2, 0.0, 10.0, 4.0, 80}}) {
    WellPair s = PartiallyPenetratingPair(1.0, c.nObsPen);
    s.nSrcPen = c.nSrcPen;
    s.dSrcTop = c.dSrcTop;
    s.dSrcBottom = c.dSrcBottom;
    s.dObsTop = c.dObsTop;
    s.dObsBottom = c.dObsBottom;
    s.dObsDepth = c.dObsDepth;
    CSolMathiasButler2006ThreeParam sol;
    SD(sol, {0.0, 1.0, 1e-3, 0.1, 1e-6, 0.0, 0.1, 0.0, 2.0, 5.0, 0.0}, s, 0.01);
    EXPECT_EQ(sol.m_nSummedTerms, c.nTerms) << c.nSrcPen << " " << c.dSrcTop << "-" << c.dSrcBottom << ", " << c.nObsPen
                                            << " " << c.dObsTop << "-" << c.dObsBottom << " / " << c.dObsDepth;
  }
}

// The terms beyond the summed ones are estimated from the weight the summed ones leave and
// the shape of the modes' weights: against the next 20000 terms, on the real axis and off
// it, at the well face and at a piezometer, where wellbore storage makes the well-face
// sum count (early, p W_D >> 1, c in the hundreds). A fully penetrating source's weights
// fall off as 1/eps^4 beyond |c|, and so do those of a screen's end at the water table;
// taken as 1/eps^2 they were 2e-4 (full) and 3.5e-4 (a screen from the water table) off.
TEST(MathiasButler2006, SeriesTailEstimateIsTheSumOfTheTermsBeyond) {
  struct Screen {
    const char* pName;
    int nPen;
    double dTop, dBottom;
  };
  const Screen screens[] = {{"full", 0, 0.0, 10.0}, {"2 to 6", 1, 2.0, 6.0}, {"water table to 6", 1, 0.0, 6.0}};
  for (const Screen& k : screens) {
    for (double r : {5.0, 0.1}) {
      WellPair s = ReferencePair(r, 0.1);
      s.bPartialPenetration = true;
      s.nSrcPen = k.nPen;
      s.dSrcTop = k.dTop;
      s.dSrcBottom = k.dBottom;
      CSolMathiasButler2006 sol;
      SD(sol, {0.0, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, 2.0}, s, 0.01);
      ASSERT_EQ(sol.m_nSummedTerms, 25);
      // Off the axis against the size of the transform on it, which is what an error
      // there weighs in the inverse.
      for (double x : {0.05, 0.72}) {
        sol.m_nSummedTerms = 20000;
        const double dScale = std::abs(sol.ComplexLaplaceSolution(Complex(x, 0.0)));
        for (const Complex p : {Complex(x, 0.0), Complex(x, 5.0 * x)}) {
          sol.m_nSummedTerms = 25;
          const Complex estimated = sol.ComplexLaplaceSolution(p);
          const double dReal = p.imag() == 0.0 ? sol.LaplaceSolution(x, 0) : estimated.real();
          sol.m_nSummedTerms = 20000;
          const Complex summed = sol.ComplexLaplaceSolution(p);
          // Measured: 3e-5 at most.
          EXPECT_LE(std::abs(estimated - summed), 5e-5 * dScale) << k.pName << ", r " << r << ", p " << p;
          EXPECT_NEAR(dReal, estimated.real(), 1e-11 * dScale);
        }
      }
    }
  }
}

// Without drainage (alpha = 1e30) and with a thin well (r(w) = 1e-3) the model is Neuman's
// (1974), here at piezometers on the aquifer's boundaries: at the water table seen from a
// fully penetrating source and from ones screened 0 to 4, 0 to 1 and 0 to 0.5 m below it, at
// the base seen from one screened from 4 m down to it, and at the lower end (4 m) of one
// screened from 2 m; b = 10, r = 1. Each drawdown from t = 3e-4 to 100 where Neuman's is
// above 1e-3 of its largest. Before, up to 348 times Neuman's at the water table (beta
// 1e-6) seen from the full source and 170 times seen from the short ones, 29 % off at the
// base and 0.2 % at the screen's end. Now within 1.2e-4 (3e-4 allowed) but for the short
// screens, whose waves stand too near the trend to be summed beyond the terms: 1.6e-3 at
// 1 m, 3.3e-2 at 0.5 m and beta 1e-4 (its 90 terms end early in the wave's slow swing).
TEST(Moench1997, PiezometersOnTheBoundariesAreNeumanWithoutDrainage) {
  struct Case {
    const char* pName;
    int nSrcPen;
    double dSrcTop, dSrcBottom, dDepth, dBeta, dTolerance;
  };
  for (const Case& k : {Case{"water table, full source", 0, 0.0, 10.0, 0.0, 1e-4, 3e-4},
                        Case{"water table, full source", 0, 0.0, 10.0, 0.0, 1e-6, 3e-4},
                        Case{"water table, source 0 - 4 m", 1, 0.0, 4.0, 0.0, 1e-4, 3e-4},
                        Case{"water table, source 0 - 4 m", 1, 0.0, 4.0, 0.0, 1e-6, 3e-4},
                        Case{"water table, source 0 - 1 m", 1, 0.0, 1.0, 0.0, 1e-4, 2e-3},
                        Case{"water table, source 0 - 1 m", 1, 0.0, 1.0, 0.0, 1e-6, 2e-3},
                        Case{"water table, source 0 - 0.5 m", 1, 0.0, 0.5, 0.0, 1e-4, 4e-2},
                        Case{"water table, source 0 - 0.5 m", 1, 0.0, 0.5, 0.0, 1e-6, 3e-3},
                        Case{"base, source 4 - 10 m", 1, 4.0, 10.0, 10.0, 1e-4, 3e-4},
                        Case{"base, source 4 - 10 m", 1, 4.0, 10.0, 10.0, 1e-6, 3e-4},
                        Case{"4 m, source 2 - 4 m", 1, 2.0, 4.0, 4.0, 1e-4, 3e-4},
                        Case{"4 m, source 2 - 4 m", 1, 2.0, 4.0, 4.0, 1e-6, 3e-4}}) {
    WellPair s;
    s.rw = 1e-3;
    s.xo = 1.0;
    s.bPartialPenetration = true;
    s.nSrcPen = k.nSrcPen;
    s.dSrcTop = k.dSrcTop;
    s.dSrcBottom = k.dSrcBottom;
    s.nObsPen = 2;
    s.dObsDepth = k.dDepth;
    s.dObsCasingRadius = 0.0;
    std::vector<double> times, want;
    for (double lt = -3.5; lt <= 2.01; lt += 0.5) {
      CSolNeuman1974 neuman;
      times.push_back(std::pow(10.0, lt));
      want.push_back(SD(neuman, {0.0, 1.0, 1e-3, 0.1, k.dBeta}, s, times.back()));
    }
    const double dLargest = *std::max_element(want.begin(), want.end());
    for (size_t i = 0; i < times.size(); ++i) {
      if (want[i] <= 1e-3 * dLargest) continue;
      CSolMoench1997 moench;
      const double v = SD(moench, {0.0, 1.0, 1e-3, 0.1, k.dBeta, 0.0, 1e-3, 0.0, 1e30}, s, times[i]);
      EXPECT_NEAR(v, want[i], k.dTolerance * want[i]) << k.pName << ", beta " << k.dBeta << ", t " << times[i];
    }
  }
}

namespace {

// b = 10, a fully penetrating well of radius r(w) at the origin and at r a piezometer that
// stores nothing, dDepth below the water table.
WellPair PiezometerAt(double dDepth, double r, double rw) {
  WellPair s;
  s.rw = rw;
  s.xo = r;
  s.bPartialPenetration = true;
  s.nObsPen = 2;
  s.dObsDepth = dDepth;
  s.dObsCasingRadius = 0.0;
  return s;
}

// The transform at the piezometers of a table (rows r_D, rho, beta, Re p, Im p, Re F, Im F) with
// b = 10, r(w) = 0.1, T = 1, S = 1e-3, Sy = 0.1 and the casing radius rc, on the contour and,
// where p is real, on the real series; within tol(rho) of the value.
template <class Tol>
void ExpectPiezometerTransforms(const std::vector<test::ReferenceRow>& rows, double rc, Tol tol) {
  for (const auto& r : rows) {
    const WellPair s = PiezometerAt(10.0 * r[1], 0.1 * r[0], 0.1);
    CSolMoench1997 sol;
    SD(sol, {0.0, 1.0, 1e-3, 0.1, r[2], 0.0, 0.1, rc, 1e30}, s, 0.01);
    const Complex want(r[5], r[6]);
    const Complex F = sol.ComplexLaplaceSolution({r[3], r[4]});
    const double dTol = tol(r[1]);
    std::ostringstream where;
    where << "r_D " << r[0] << ", rho " << r[1] << ", beta " << r[2] << ", p (" << r[3] << ", " << r[4] << "): ";
    EXPECT_LE(std::abs(F - want), dTol * std::abs(want)) << where.str() << std::abs(F - want) / std::abs(want);
    if (r[4] == 0.0) {
      const double v = sol.LaplaceSolution(r[3], 0);
      EXPECT_LE(std::abs(v - r[5]), dTol * std::abs(r[5])) << where.str() << std::abs(v - r[5]) / std::abs(r[5]);
    }
  }
}

}  // namespace

// A piezometer just below the water table (1 cm, 10 cm and 1 m: rho = 1e-3 to 1e-1 of b)
// seen from a fully penetrating well: the observation terms turn with e^(+-i eps rho), one
// turn in some 2 / rho terms, which neither the tail's mean nor the waves' sums beyond the
// last term hold. b = 10, r = 1, r(w) = 0.1, beta 1e-4 and 1e-6, on the real axis and on an
// inversion's contour, against mpmath at 30 digits over every root until K0(r_D psi) / K1(psi)
// falls (tests/data/solutions/moench1997_below_water_table.csv,
// gen_moench1997_below_water_table.py), and 1e-9 of b below it. The 200 terms with the tail's
// mean weighed as 1/eps^2 were 3.6e-4 to 50 % off; now within 2.5e-11. Then r_D = 1.001,
// where the integrand falls only as e^(-(r_D - 1) psi) (panels sized by r_D psi's rate made
// each value there cost tens of milliseconds), and c = 20 + 630i, whose pole at eps = -ic
// lay near the tail's path unseen by its panels (7.6e-7 off).
TEST(Moench1997, PiezometerJustBelowTheWaterTableAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/moench1997_below_water_table.csv");
  ASSERT_EQ(rows.size(), 37u);
  // 1e-9 below the water table the transform grows with rho from the water table's, up to
  // 11 times it: the rounding of z = 1 - rho (1e-16) is 1e-7 of rho.
  ExpectPiezometerTransforms(rows, 0.0, [](double rho) { return rho < 1e-6 ? 1e-6 : 1e-10; });
}

// As above with the well's storage (r(c) = 0.1, W_D = 500), which brings in the well-face
// sum, at r = 1 and 10 where beta leaves the series few terms of its own (25 at 1e-1, 30 at
// 1e-2, 50 at 1e-3, of which 40 are summed; tests/data/solutions/
// moench1997_below_water_table_few_terms.csv,
// gen_moench1997_below_water_table_few_terms.py). The well-face terms are smooth: their mean
// beyond the last term is taken over the tail's panels, as where no observation wave stands
// near the trend, while the observation terms are summed outright. With the 12-point Laguerre
// rule the transform was up to 1.6e-5 off on the contour (the mean over a tail from the 26th
// term on); now within 4.6e-6, 1.4e-7 to 3.8e-7 on the real axis.
TEST(Moench1997, PiezometerJustBelowTheWaterTableWithStorageAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/moench1997_below_water_table_few_terms.csv");
  ASSERT_EQ(rows.size(), 30u);
  ExpectPiezometerTransforms(rows, 0.1, [](double) { return 1e-5; });
}

// Where beta_w is so small (1e-10 and 1e-8) that p holds psi still over the rays beyond the
// 40 terms summed (beta_w eps^2 some 1e-3 of p out to where the wave e^(i eps rho) has
// decayed), their nodes on an inversion's contour take the observation kernel from its
// interpolant on a circle about psi at the last root (the real series keep the kernel):
// r_D = 10 and 100, 1 cm and 10 cm below the water table (b = 10), p on the real axis and off
// it, against mpmath at 30 digits over every root
// (tests/data/solutions/gen_moench1997_held_psi.py): within 1.2e-14 at 1 cm and 1.9e-13 at
// 10 cm, where the kernel itself along the rays gave the same to 2e-15 of the value.
TEST(Moench1997, PiezometerBelowTheWaterTableWherePHoldsPsiAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/moench1997_held_psi.csv");
  ASSERT_EQ(rows.size(), 7u);
  ExpectPiezometerTransforms(rows, 0.0, [](double) { return 1e-12; });
}

// Where p is small beside beta_w eps^2 at the last of the 40 terms summed (|p| and r_D |p| /
// (2 psi) there at most a tenth of beta_w eps^2 and of 1), the rays beyond it on an inversion's
// contour take their nodes' kernel K0(r_D psi) / (psi K1(psi)) from its series in p about p = 0,
// whose coefficients the transforms of a value share: r_D = 2, 10 and 100, the piezometer 1 cm
// to 1 m below the water table (b = 10), beta_w 1e-4 and 1e-6, p on the real axis and off it,
// against mpmath at 30 digits over every root (tests/data/solutions/gen_moench1997_shared_rays.py):
// within 1.2e-14, as each transform's own kernel along the rays was. The last three rows put the
// up-going wave's pole -ic 3 to 20 below the real axis beside the rays' start (p near the imaginary
// axis), where the panels there take it out of their integrand: 1.54e-13, 1.3e-14 and 1.2e-15 off,
// where each transform's own narrow panels about the pole were 1.54e-13, 2.6e-14 and 1.2e-15 off.
TEST(Moench1997, PiezometerBelowTheWaterTableOnSharedRaysAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/moench1997_shared_rays.csv");
  ASSERT_EQ(rows.size(), 11u);
  const std::vector<test::ReferenceRow> away(rows.begin(), rows.begin() + 8), beside(rows.begin() + 8, rows.end());
  ExpectPiezometerTransforms(away, 0.0, [](double) { return 1e-13; });
  ExpectPiezometerTransforms(beside, 0.0, [](double) { return 3e-13; });
}

// Where the water table lies near a screen's end (b = 10, r = 1, r(w) = 0.1): a pumping well
// screened from the water table down to 3 m seen at a piezometer 1 cm and 10 cm below it
// (case 1), and a fully penetrating one seen at an observation screen 0.2 m long from there
// down (case 2), beta 1e-4 and 1e-6, against mpmath at 30 digits over every root
// (tests/data/solutions/gen_moench1997_below_water_table_screens.py). The 200 terms with the
// tail's mean were 5.2e-4 to 50 % off below the screened well, 7e-5 to 0.66 % at the screen;
// the terms beyond the last summed outright by their modes hold 1e-10.
TEST(Moench1997, ScreensNearTheWaterTableAgreeWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/moench1997_below_water_table_screens.csv");
  ASSERT_EQ(rows.size(), 32u);
  for (const auto& r : rows) {
    const Complex want(r[9], r[10]), F = ScreenedPairTransform(r, 1);
    EXPECT_LE(std::abs(F - want), 1e-10 * std::abs(want))
        << "case " << r[0] << ", rho " << r[4] << ", beta " << r[6] << ", p (" << r[7] << ", " << r[8]
        << "): " << std::abs(F - want) / std::abs(want);
  }
}

// A piezometer 0.51 of the thickness below the water table, beside the lower end of a pumping
// screen from 0.3 to 0.5 (b = 10, r = 1, r(w) = 0.1, no drainage or storage), at beta 3e-3 and
// 1e-3, against the model's every root summed (tests/data/solutions/
// gen_moench1997_screen_ends.py). The observation waves turn by 0.01 a term there, too slowly
// for their sums beyond the last term: 8e-5 to 0.13 of the value off before (in time 1e-4 of
// the drawdown, against Neuman's own series); the terms beyond the last summed outright by
// their modes hold 3.1e-10. Far out in p the values fall to 1e-45, where the error is held to
// 2e-14.
TEST(Moench1997, PiezometerBesideTheScreensEndAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/moench1997_screen_ends.csv");
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& r : rows) {
    const Complex want(r[8], r[9]), F = ScreenedPairTransform(r, 0);
    EXPECT_LE(std::abs(F - want), 1e-9 * std::max(std::abs(want), 2e-5))
        << "beta " << r[5] << ", p (" << r[6] << ", " << r[7] << "): " << std::abs(F - want);
  }
}

// Beside a screen's end where the modes turn by 0.03 to 0.1 a term, too slowly for the waves'
// sums beyond the last term, at small beta (b = 1, r = 1, r(w) = 0.1, no drainage, storage or
// skin): piezometers 0.03, 0.06 and 0.1 of b below a pumping screen from 0.3 to 0.5, and an
// observation screen from 0.52 to 0.56, against the model's every root summed and inverted by
// mpmath (gen_moench1997_slow_modes_time.py). The 200 terms with the tail's mean, where the
// kernel had not fallen over them, left the modes' slow turns standing: 1.5 % and 3.4 % off at
// beta = 1e-5, 17 %, 260 %, 82 % and 0.43 % at 1e-6. The terms beyond summed outright by their
// modes hold the 12-term inversion's own error (up to 1.3e-5 of s_D on the early rise 0.06
// below the screen, where the transform at Stehfest's samples keeps within 1e-9 of the
// every-root sum).
TEST(Moench1997, SlowModesBesideTheScreensEndAtSmallBetaAgreeWithMpmathInTime) {
  const auto rows = test::ReadReferenceTable("../solutions/moench1997_slow_modes_time.csv");
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& r : rows) {
    WellPair s = ScreenedPair(1.0, 1.0, r[2], r[3], static_cast<int>(r[4]), r[5], r[6], r[5]);
    s.dObsCasingRadius = 0.0;
    CSolMoench1997 sol;
    const double v = SD(sol, {0.0, 1.0, 1e-3, 0.1, r[1], 0.0, 0.1, 0.0, 1e30}, s, r[0]);
    EXPECT_NEAR(v, r[7], 1e-4 * r[7] + 2e-5)
        << "t " << r[0] << ", beta " << r[1] << ", observation " << r[5] << "-" << r[6] << ": " << v - r[7];
  }
}

// In time, 1 cm and 10 cm below the water table seen from a thin fully penetrating well
// (r(w) = 1e-3, b = 10, r = 1, no drainage: Neuman's model), against the model's every root
// summed and inverted by Stehfest's rule of 16 terms at 40 digits
// (tests/data/solutions/gen_moench1997_below_water_table_time.py; within 9e-6 of 14 terms).
// Before, 3.7e-4 to 12 % off; now within 2.6e-5, the 12-term inversion's own error (1e-4
// allowed). (Neuman's (1974) own series is 7e-4 to 25 % off at these piezometers.)
TEST(Moench1997, PiezometerJustBelowTheWaterTableInTime) {
  const double rows[][4] = {
      {0.999, 0.0001, 0.001, 0.0956512129122375},
      {0.999, 0.0001, 0.1, 0.206126031816648},
      {0.999, 0.0001, 10.0, 1.87572891653801},
      {0.999, 1e-06, 0.001, 0.74765536126297},
      {0.999, 1e-06, 0.1, 1.65124155775614},
      {0.999, 1e-06, 10.0, 1.88716734820412},
      {0.99, 0.0001, 0.001, 0.747674615034028},
      {0.99, 0.0001, 0.1, 1.66202454170514},
      {0.99, 0.0001, 10.0, 2.84948000526305},
      {0.99, 1e-06, 0.001, 1.04428602671986},
      {0.99, 1e-06, 0.1, 4.89900606241766},
      {0.99, 1e-06, 10.0, 5.90128357327889}
  };
  for (const auto& r : rows) {
    const WellPair s = PiezometerAt(10.0 * (1.0 - r[0]), 1.0, 1e-3);
    CSolMoench1997 moench;
    const double v = SD(moench, {0.0, 1.0, 1e-3, 0.1, r[1], 0.0, 1e-3, 0.0, 1e30}, s, r[2]);
    EXPECT_NEAR(v, r[3], 1e-4 * r[3]) << "z " << r[0] << ", beta " << r[1] << ", t " << r[2];
  }
}

// The route of a piezometer just below the water table meets the waves' sums beyond the last
// term continuously where the observation waves come 0.5 from the trend (z = 2 acos(1/4) / pi,
// 1e-9 of b on either side), real and complex p, beta 1e-4 and 1e-6: a change of 1e-9 in z
// moves the transform by far less than the 1e-6 allowed. (At the water table itself the
// transform is steep in z: 1e-9 of b below it, in the table above, is up to 11 times its
// value on it.)
TEST(Moench1997, PiezometerBelowTheWaterTableMeetsTheNeighbouringRoutes) {
  const double zWaves = 2.0 * std::acos(0.25) / kPi;
  const double z[2] = {zWaves + 1e-9, zWaves - 1e-9};
  for (const double beta : {1e-4, 1e-6})
    for (const Complex p : {Complex(1e-2, 0.0), Complex(1.0, 0.0), Complex(7.2e-3, 0.3534)}) {
      Complex F[2];
      for (int i = 0; i < 2; ++i) {
        const WellPair s = PiezometerAt(10.0 * (1.0 - z[i]), 1.0, 0.1);
        CSolMoench1997 sol;
        SD(sol, {0.0, 1.0, 1e-3, 0.1, beta, 0.0, 0.1, 0.0, 1e30}, s, 0.01);
        F[i] = p.imag() == 0.0 ? Complex(sol.LaplaceSolution(p.real(), 0)) : sol.ComplexLaplaceSolution(p);
      }
      EXPECT_LE(std::abs(F[0] - F[1]), 1e-6 * std::abs(F[1]))
          << "beta " << beta << ", p " << p << ": " << std::abs(F[0] - F[1]) / std::abs(F[1]);
    }
}

// Near the imaginary axis (p = 1e-3 + i y) the turning trend of a piezometer on the water
// table has its poles at eps = +-ic nearly on the path of the tail's mean: b = 10, r = 1,
// r(w) = 0.1, beta 1e-6, a fully penetrating source, against every root summed in numpy
// (tests/data/solutions/gen_moench1997_near_imaginary_axis.py). With unit-wide panels
// across the turn it was 3.3e-4, 2.4e-2 and 32 % off; now within 2e-7.
TEST(Moench1997, TurningTrendNearTheImaginaryAxisAgreesWithNumpy) {
  const double rows[][4] = {{0.001, 0.005, -0.00451298605321969, 0.000212620456468571},
                            {0.001, 0.02, -0.000122230320528489, 0.000137695114048814},
                            {0.001, 0.1, 1.14677586261623e-06, 1.93336477522783e-06}};
  const WellPair s = PiezometerAt(0.0, 1.0, 0.1);
  for (const auto& r : rows) {
    CSolMoench1997 sol;
    SD(sol, {0.0, 1.0, 1e-3, 0.1, 1e-6, 0.0, 0.1, 0.0, 1e30}, s, 0.01);
    const Complex want(r[2], r[3]);
    const Complex F = sol.ComplexLaplaceSolution({r[0], r[1]});
    EXPECT_LE(std::abs(F - want), 1e-6 * std::abs(want)) << "p (" << r[0] << ", " << r[1] << ")";
  }
}

// Small beta (1e-7 to 1e-4), where the series needs hundreds to thousands of terms and
// those beyond the summed ones are estimated from the weight the summed ones leave: the
// reference curves of tests/data/solutions/gen_moench1997_small_beta.py from the front
// (1e-3 of the curve's largest value) to the tail, at the face of a fully penetrating well
// (case 0) and at a screened observation well 10 from a partially penetrating one with
// skin (case 1). The largest error is 1.3e-4, on the front.
TEST(Moench1997, SmallBetaAgreesWithReferenceFromFrontToTail) {
  const auto rows = test::ReadReferenceTable("../solutions/moench1997_small_beta.csv");
  ASSERT_GE(rows.size(), 20u);
  for (const auto& r : rows) {
    const bool bWellFace = r[0] == 0.0;
    CSolMoench1997 sol;
    sol.SetThickness(10.0);
    sol.m_bPartialPenetrationOn = !bWellFace;
    // No storage in the observation well (its casing radius is 0).
    sol.SetObservationWell({bWellFace ? 0.0 : 10.0, 0.0, 0.05, 0.0, 0.0, 0.0, 5.0, 9.0, 7.0, bWellFace ? 0 : 1});
    const double params[] = {0.0, 1.0, 1e-3, 0.1, r[1], bWellFace ? 0.0 : 2.0, 0.1, 0.1, 1.0};
    sol.SetParameters(params, 1.0);
    sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 6.0, 0.0, bWellFace ? 0 : 1});
    sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
    const double v = 4.0 * kPi * sol.EvaluateAt(r[2]);
    EXPECT_NEAR(v, r[3], 3e-4 * r[3]) << "case " << r[0] << " beta " << r[1] << " t " << r[2];
  }
}

// T, S, Sy and beta fitted to 70 drawdowns drawn from T = 1, S = 1e-3, Sy = 0.1, beta = 0.5
// with a 1 % ripple, at a screened observation well 10 from a partially penetrating
// pumping well with skin. From far starts the first steps overshoot the lower limits of S,
// Sy and beta (1e-20, 1e-10, 1e-10); a fit that lands on such a guard may not find its way
// back, and every start must end where the fit from near the answer does.
TEST(Moench1997, FourParameterFitsFromFarStartsEndWhereANearStartDoes) {
  CSolMoench1997 sol;
  sol.SetThickness(10.0);
  sol.m_bPartialPenetrationOn = true;
  sol.SetObservationWell({10.0, 0.0, 0.05, 0.05, 0.0, 0.0, 5.0, 9.0, 7.0, 1});
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 6.0, 0.0, 1});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  auto model = [&sol](std::span<const double> b, std::span<const double> x) {
    sol.SetParameters(b.data(), 1.0);
    return sol.EvaluateAt(x[0]);
  };
  std::vector<std::vector<double>> times;
  std::vector<double> observed;
  const std::vector<double> truth = {0.0, 1.0, 1e-3, 0.1, 0.5, 2.0, 0.1, 0.1, 1.0};
  for (int i = 0; i < 70; ++i) {
    times.push_back({1e-3 * std::pow(10.0, 7.0 * i / 69.0)});
    observed.push_back(model(truth, times.back()) * (1.0 + 0.01 * std::sin(3.0 * i)));
  }
  const std::vector<double> lower = {0.0, 1e-20, 1e-20, 1e-10, 1e-10, -100.0, 1e-10, 0.0, 1e-30};
  const std::vector<double> upper = {0.0, 1e10, 1.0, 1.0, 1e5, 1000.0, 1e10, 1e4, 1e30};
  const std::vector<int> active = {0, 1, 1, 1, 1, 0, 0, 0, 0};
  const std::vector<int> kinds = {0, 2, 0, 0, 0, 0, 4, 4, 8};
  const std::vector<std::string> names = {"T", "S", "Sy", "beta", "Sw", "r(w)", "r(c)", "alpha"};
  std::vector<std::vector<double>> ends;
  std::vector<double> rss;
  // T, S, Sy and beta of the starts, the near one first. The last two stopped, while steps
  // could land on the guards, at S = 1e-20 and at Sy = 1e-10 (17 and 200 times the residual).
  const double starts[][4] = {
      {1.3, 7e-4, 0.13, 0.35}, {2.0, 3e-3, 0.05, 1.0}, {0.5, 1e-2, 0.2, 0.1}, {0.5, 3e-4, 0.05, 2.5}};
  for (const auto& x : starts) {
    const std::vector<double> start = {0.0, x[0], x[1], x[2], x[3], 2.0, 0.1, 0.1, 1.0};
    test::CCurveProblem problem(model, times, observed);
    CLevenbergMarquardt engine;
    EstimationSettings settings;
    settings.m_bUpdateDisplay = 0;
    engine.SetEstimationSettings(settings);
    engine.SetParameterArrays(start, std::vector<double>(9, 1.0), lower, upper, active, kinds, names, 8);
    CSilentProgress progress;
    const EstimationOutcome& out = engine.Estimate(problem, progress);
    EXPECT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage << " from T = " << x[0];
    std::vector<double> b(9, 0.0);
    engine.GetParameterValues(b);
    ends.push_back(b);
    rss.push_back(out.dRss);
  }
  EXPECT_NEAR(ends[0][4], 0.5, 0.05);
  for (size_t k = 1; k < ends.size(); ++k) {
    for (int a = 1; a <= 4; ++a)
      EXPECT_NEAR(ends[k][a], ends[0][a], 1e-3 * ends[0][a]) << "start " << k << " parameter " << a;
    EXPECT_NEAR(rss[k], rss[0], 1e-4 * rss[0]) << "start " << k;
  }
}

// Where a(c) is at its lower limit the unsaturated zone drains nothing (c ~ 1e-60 on the
// contour) and the aquifer under it is confined: a fully penetrating well without storage
// seen at r = 5 is Theis's, E1(r^2 S / 4 T t) (mpmath at 30 digits; T = 1, S = 1e-3). The
// first root of eps tan eps = c is then sqrt(c), which Newton's method from pi/4 only
// halved towards and, its steps spent, left far above: at t = 1e6 19 % below Theis at
// beta 0.1 (14.80) and 2 % below at beta 1e-3 (17.93).
// The pumped water comes from the casing and the aquifer: the well's drawdown is at most
// Q t / (pi r_c^2), s_D <= 4 T t / r_c^2, which it follows while the casing still holds nearly
// all of it (to 6e-5 at t = 1e-4, 5e-4 at 1e-3), and no observation well draws down further. A
// casing of 1 m on a well of 10 cm (T = 1, S = 1e-3, W_D = 5e4) seen at its face and 10 m off;
// then a casing of 100 m on a well of 1 mm in an aquifer of T = 1e-20, which holds every drop up
// to t = 1e6: the floor of a drawdown, kTiny, where the bound lies below it (4e-18).
TEST(MathiasButler2006, CasingThatHoldsThePumpedWaterBoundsTheDrawdown) {
  for (const double t : {1e-4, 1e-3, 1e-2, 0.1, 1.0, 10.0, 100.0})
    for (const double r : {0.0, 10.0}) {
      WellPair s;
      s.xo = r;
      CSolMathiasButler2006ThreeParam sol;
      const double v = SD(sol, {0.0, 1.0, 1e-3, 0.1, 1e-3, 0.0, 0.1, 1.0, 2.0, 5.0, 1.0}, s, t);
      EXPECT_LE(v, 4.0 * t * (1.0 + 1e-5)) << "t " << t << " r " << r;
      if (r == 0.0 && t <= 1e-3) {
        EXPECT_NEAR(v, 4.0 * t, 1e-3 * 4.0 * t) << "t " << t;
      }
    }
  WellPair s;
  s.rw = 1e-3;
  for (const double t : {1.0, 1e3, 1e6}) {
    CSolMathiasButler2006ThreeParam sol;
    const double v = SD(sol, {0.0, 1e-20, 1e-3, 0.1, 1e-3, 0.0, 1e-3, 100.0, 2.0, 5.0, 1.0}, s, t);
    EXPECT_NEAR(v, kTiny, 1e-9 * kTiny) << "t " << t;
  }
}

TEST(MathiasButler2006, UnsaturatedZoneThatDrainsNothingLeavesTheis) {
  const double rows[][2] = {{1.0, 4.5041983982547834},
                            {100.0, 9.1031908353438365},
                            {1e4, 13.708299147308379},
                            {1e6, 18.313468714546568}};
  for (double beta : {0.1, 1e-3})
    for (const auto& r : rows) {
      CSolMathiasButler2006ThreeParam sol;
      const double v = SD(sol, {0.0, 1.0, 1e-3, 0.1, beta, 0.0, 0.1, 0.0, 1e-30, 1.0, 1.0}, ReferencePair(5.0, 0.1), r[0]);
      EXPECT_NEAR(v, r[1], 1e-4 * r[1]) << "beta " << beta << " t " << r[0];
    }
}

// The same limit where Theis's is not the answer: at the pumped well's face with wellbore
// storage and skin, at early times, and where a(k) exceeds a(c) by twenty orders and more
// (c below 1e-20), against the confined finite-radius well with storage and skin
// (tests/data/solutions/mathias_butler_confined_limit.csv, gen_mathias_butler_confined_limit.py:
// its transform inverted in mpmath at 30 digits). Before the first root started near sqrt(c)
// the late rows were 0.02 % to 16 % low at the storage-dominated face and 100 % low where
// a(c) is at its limit and beta at 1e3.
TEST(MathiasButler2006, UnsaturatedZoneThatDrainsNothingIsTheConfinedWell) {
  const auto rows = test::ReadReferenceTable("../solutions/mathias_butler_confined_limit.csv");
  ASSERT_EQ(rows.size(), 12u);
  for (const auto& r : rows) {
    WellPair s = ReferencePair(r[5], 0.1);
    s.dObsCasingRadius = 0.0;
    CSolMathiasButler2006ThreeParam sol;
    const double v = SD(sol, {0.0, 1.0, 1e-3, 0.1, r[2], r[3], 0.1, r[4], r[0], r[1], 1.0}, s, r[6]);
    // Measured: 1.6e-5 at most, the contour's shift error.
    EXPECT_NEAR(v, r[7], 5e-5 * r[7]) << "a(c) " << r[0] << " a(k) " << r[1] << " beta " << r[2] << " skin " << r[3]
                                      << " r " << r[5] << " t " << r[6];
  }
}

// The same limit at the face of a wide well whose casing yields nearly all the pumped water
// (tests/data/solutions/mathias_butler_wide_casing.csv, gen_mathias_butler_wide_casing.py): a
// well of kilometres' radius puts the model's time far below the value (tau = 8e-8 where
// s_D = 2.3e-6), whose contour samples fell below what de Hoog's quotient-difference table
// takes. A vector of the range sweep (r(w) = 33 km, r(c) = 9.6 km, skin 909), where the drawdown
// came out as the floor up to t = 200 and 3.8 and 2.3 times the reference at 215 and 300, and a
// casing of 300 m on a well of 10 km, the floor up to t = 1e-3 (its t = 1e4, where the casing's
// share turns, a control).
TEST(MathiasButler2006, WideWellWhoseCasingHoldsThePumpedWaterIsTheConfinedWell) {
  const auto rows = test::ReadReferenceTable("../solutions/mathias_butler_wide_casing.csv");
  ASSERT_EQ(rows.size(), 7u);
  for (const auto& r : rows) {
    WellPair s;
    s.b = 50.0;
    s.xo = 0.0;
    CSolMathiasButler2006ThreeParam sol;
    const double v = SD(sol, {0.0, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]}, s, r[10]);
    // The contour's shift error: 2.6e-5 of a value rising as t.
    EXPECT_NEAR(v, r[11], 5e-5 * r[11]) << "T " << r[0] << " r(w) " << r[5] << " t " << r[10];
  }
}

// And at a piezometer 1 to 10 cm below the water table, 5 and 50 from the well (r_D 50 and
// 500), where every term of the series but the first weighs c, and the observation terms
// beyond the last are left out as far below the terms summed: the confined well again
// (tests/data/solutions/mathias_butler_confined_piezometer.csv,
// gen_mathias_butler_confined_piezometer.py).
TEST(MathiasButler2006, UnsaturatedZoneThatDrainsNothingSeenBelowTheWaterTable) {
  const auto rows = test::ReadReferenceTable("../solutions/mathias_butler_confined_piezometer.csv");
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& r : rows) {
    WellPair s = ReferencePair(r[4], 0.1);
    s.dObsDepth = r[5];
    s.dObsCasingRadius = 0.0;
    CSolMathiasButler2006ThreeParam sol;
    const double v = SD(sol, {0.0, 1.0, 1e-3, 0.1, r[2], 0.0, 0.1, r[3], r[0], r[1], 1.0}, s, r[6]);
    // Measured: 1.2e-5 at most, the contour's shift error, as at the well (the same values to
    // the last digit where the rays still sum the terms beyond the last).
    EXPECT_NEAR(v, r[7], 5e-5 * r[7]) << "a(c) " << r[0] << " a(k) " << r[1] << " beta " << r[2] << " r(c) " << r[3]
                                      << " r " << r[4] << " depth " << r[5] << " t " << r[6];
  }
}

TEST(MathiasButler2006, ModelsAgreeWhereTheirUnsaturatedZonesAgree) {
  // T = 1, S = 1e-3, Sy = 0.1, beta = 0.1 at r = 5, r(w) = r(c) = 0.1, a(c) = 2 per unit length.
  const WellPair s = ReferencePair(5.0, 0.1);
  const std::vector<double> base = {0.0, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, 2.0};
  for (double t : {0.1, 10.0, 1e3, 1e5}) {
    CSolMathiasButler2006 one;
    const double v1 = SD(one, base, s, t);
    // An unsaturated zone far thicker than the capillary fringe is the one-parameter model.
    std::vector<double> p2 = base;
    p2.push_back(1e3);
    CSolMathiasButler2006TwoParam two;
    const double v2 = SD(two, p2, s, t);
    EXPECT_NEAR(v2, v1, 1e-12 * v1) << t;
    // Equal exponents within 1e-8 a(c): the two-parameter result itself.
    std::vector<double> p3 = base;
    p3.insert(p3.end(), {2.0 * (1.0 + 5e-9), 1e3});
    CSolMathiasButler2006ThreeParam three;
    EXPECT_EQ(SD(three, p3, s, t), v2) << t;
    // Exponents a thousandth apart either way: de Hoog on the Bessel-function form, close
    // to the limit.
    for (double dAk : {2.0 * 1.001, 2.0 * 0.999}) {
      p3[9] = dAk;
      CSolMathiasButler2006ThreeParam near;
      EXPECT_NEAR(SD(near, p3, s, t), v1, 2e-3 * v1) << t << " a(k) " << dAk;
    }
  }
}

// Residual drawdowns s(t) - s(t - t_stop) of the three-parameter model (a(k) > a(c) and a(c) >
// a(k) at S = 1e-3, a(k) > a(c) at S = 1e-5) at a piezometer half way up b = 10, 5 from a well
// of radius 0.1 without casing storage, from 1.5 to 1000 times the stop's time, against
// tests/data/solutions/unconfined_recovery.csv (gen_unconfined_recovery.py: the observation's
// series at mpmath's precision, each drawdown inverted by de Hoog on two contours, which agree
// to 1e-13). Each residual on the periods' own contours and within one sum (CPeriodSum), the
// stop's period first and last (RecoveryResidual, well_pair.h): from twice the
// stop's time on the periods share the contour of t, the second without a transform of its
// own and the order keeping the bits; before, the sum changes no bit. Measured: own contours
// 2.0e-5 of the residual, shared 2.0e-5 (at 1.5 times the stop's time, where nothing is shared;
// beyond, the shared are a third of the own), the one-pass shift's error of de Hoog's tolerance
// 1e-4.
TEST(MathiasButler2006, ThreeParameterRecoveryResidualsOnSharedAndOwnContoursAgreeWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/unconfined_recovery.csv");
  std::array<double, 2> worst{};  // [shared]
  int nRows = 0, nShared = 0;
  CSolMathiasButler2006ThreeParam sol;  // one solution for the whole table: no sample may outlive its sum
  for (const auto& r : rows) {
    if (r[0] != 2.0) continue;
    const double beta = r[2], sigma = r[3], tStop = r[10], t = r[11], dRef = r[14];
    const std::vector<double> params = {0.0, 1.0, 0.1 * sigma, 0.1, beta, 0.0, 0.1, 0.0, r[8], r[9], 0.0};
    const bool bShares = t >= 2.0 * tStop;
    nShared += bShares;
    ++nRows;
    std::array<std::array<double, 2>, 2> v{};  // [shared][stop first]
    for (bool bShared : {false, true}) {
      for (bool bStopFirst : {false, true}) {
        std::array<int, 2> counts{};
        const double d =
            4.0 * kPi * RecoveryResidual(sol, params, ReferencePair(5.0, 0.1), tStop, t, bShared, bStopFirst, &counts);
        v[bShared][bStopFirst] = d;
        worst[bShared] = std::max(worst[bShared], std::abs(d / dRef - 1.0));
        std::ostringstream what;
        what << "a(c) " << r[8] << " a(k) " << r[9] << " S " << params[2] << " t/t_stop " << t / tStop
             << (bShared ? " shared" : " own") << (bStopFirst ? ", stop first" : "");
        EXPECT_NEAR(d, dRef, 6e-5 * std::abs(dRef)) << what.str();
        EXPECT_GT(counts[0], 0) << what.str();
        if (bShared && bShares) {
          EXPECT_EQ(counts[1], 0) << what.str();
        }
      }
    }
    EXPECT_EQ(v[1][1], v[1][0]) << "t/t_stop " << t / tStop;
    if (!bShares) {
      EXPECT_EQ(v[1], v[0]) << "t/t_stop " << t / tStop;
    }
  }
  EXPECT_EQ(nRows, 18);
  EXPECT_EQ(nShared, 15);
  EXPECT_LT(worst[0], 4e-5);  // measured 2.0e-5
  EXPECT_LT(worst[1], 4e-5);  // measured 2.0e-5
}

namespace {

// The three-parameter model's unsaturated function alone: b, a(c), a(k) and beta_w set.
Complex ThreeParameterC(double b, double ac, double ak, double bw, Complex p) {
  CSolMathiasButler2006ThreeParam sol;
  sol.SetThickness(b);
  sol.m_dCapillaryAc = ac;
  sol.m_dCapillaryAk = ak;
  sol.m_dVerticalD = bw;
  return sol.UnsaturatedFunctionComplex(p);
}

}  // namespace

// c(p) on both sides of a(c) = a(k), against the bounded solution of the linearised
// Richards equation above the water table (tests/data/solutions/
// gen_mathias_butler_unsaturated.py): K of order a_k/|D| where a(k) > a(c), I where
// a(c) > a(k); orders from 0 to 1000 (exponents 1e-3 apart), |w| from 2e-4 to 1.4e7, and
// orders just above 1 (a(k) >> a(c)), where Y from J_(-nu) would cancel.
TEST(MathiasButler2006, ThreeParameterUnsaturatedFunctionAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/mathias_butler_unsaturated.csv");
  ASSERT_GE(rows.size(), 90u);
  for (const auto& r : rows) {
    const Complex want(r[6], r[7]);
    const Complex c = ThreeParameterC(r[0], r[1], r[2], r[3], {r[4], r[5]});
    // Measured: 3e-15 at worst.
    EXPECT_LE(std::abs(c - want) / std::abs(want), 1e-13)
        << "a(c) " << r[1] << " a(k) " << r[2] << " beta_w " << r[3] << " p (" << r[4] << ", " << r[5] << ")";
  }
}

// atan from its series where |z| <= 0.1, which the vertical lines' roots beyond the last term take
// on the contour, against mpmath at 40 digits (tests/data/solutions/gen_small_argument_atan.py): on
// the circle of its reach, within it, and beyond it, where the library's serves.
TEST(Moench1997, SmallArgumentAtanAgreesWithMpmath) {
  struct Row {
    double x, y, re, im;
  };
  const Row rows[] = {
      {0.1, 0.0, 0.099668652491162033, 0.0},
      {0.0, 0.1, 0.0, 0.10033534773107559},
      {0.07, 0.07, 0.070227312767056831, 0.069769998256413134},
      {-0.03, 0.09, -0.030235543449876269, 0.090161935388871711},
      {0.0999, -0.004, 0.099571208601755074, -0.0039604945129828956},
      {0.001, -0.002, 0.0010000036666748667, -0.0020000006666590667},
      {0.0, 1e-05, 0.0, 1.0000000000333334e-5},
      {-2e-09, 3e-09, -2.0000000000000001e-9, 3.0e-9},
      {0.3, 0.2, 0.30187466669871818, 0.1849946200610111},
      {0.5, 2.0, 1.421546861001807, 0.50037000005253102},
      {-0.11, 0.0, -0.10955952677394435, 0.0},
  };
  for (const Row& r : rows) {
    const Complex want(r.re, r.im);
    // Measured: 2.2e-16 at worst.
    EXPECT_LE(std::abs(SmallArgumentAtan(Complex(r.x, r.y)) - want), 5e-16 * std::abs(want))
        << "z (" << r.x << ", " << r.y << ")";
  }
}

// Along the rays the observation kernel divides K0(r_D psi) by psi K1 from its power series alone
// (kseries::QK1): the value of the series that gives K0 beside it, to the last bit (the rays'
// drawdowns keep theirs), and mpmath's z K1 over the points of the plane's table the series reach.
TEST(Moench1997, RaysPsiK1AloneIsThePairedSeriesValue) {
  int nReached = 0;
  double dWorst = 0.0;
  for (const auto& r : test::ReadReferenceTable("complex_bessel_k01.csv")) {
    const Complex z(r[0], r[1]);
    if (!WithinKPowerSeries(z)) continue;
    ++nReached;
    const Complex l = Log(z) - std::numbers::ln2;
    Complex k0, zk1;
    ComplexK0AndQK1NearZero(z, l, k0, zk1);
    const Complex alone = kseries::QK1(Times(z, z), l);
    EXPECT_EQ(alone, zk1) << "z (" << r[0] << ", " << r[1] << ")";
    const Complex want = z * Complex(r[4], r[5]);
    dWorst = std::max(dWorst, std::abs(alone - want) / std::abs(want));
  }
  EXPECT_GT(nReached, 200);
  EXPECT_LE(dWorst, 2e-15);
}

// Where the Bessel ratio has no value (here K_(-11)/K_(-10) at w ~ 2e-64) the function
// said nothing and gave c = 0, the confined aquifer's drawdown in the model's place.
TEST(MathiasButler2006, ThreeParameterFunctionWithoutValueIsTold) {
  CSolMathiasButler2006ThreeParam sol;
  sol.SetThickness(1.0);
  sol.m_dCapillaryAc = 0.9;
  sol.m_dCapillaryAk = 1.0;
  sol.m_dVerticalD = 1.0;
  sol.UnsaturatedFunctionComplex(1e-3);
  EXPECT_TRUE(sol.NoValueReason().empty());
  sol.UnsaturatedFunctionComplex(1e-130);
  EXPECT_FALSE(sol.NoValueReason().empty());
}

// As a(k) approaches a(c) from either side the function tends to the one-parameter
// a (sqrt(1 + 4p/(a beta_w)) - 1)/2 (a = b a(c)), within about |D|/a. The form with K on
// the side a(c) > a(k) tended to a (sqrt(1 + 4p/(a beta_w)) + 1)/2 instead.
TEST(MathiasButler2006, ThreeParameterFunctionIsContinuousWhereTheExponentsMeet) {
  const double b = 10.0, ac = 2.0, bw = 1e-3;
  const double a = b * ac;
  for (const Complex p : {Complex(1e-3, 0.0), Complex(0.2, 3.0), Complex(50.0, 400.0)}) {
    const Complex one = a * (std::sqrt(1.0 + 4.0 * p / (a * bw)) - 1.0) / 2.0;
    for (double dRel : {-1e-2, -1e-4, -1e-7, 1e-7, 1e-4, 1e-2}) {
      const Complex c = ThreeParameterC(b, ac, ac * (1.0 + dRel), bw, p);
      EXPECT_LE(std::abs(c - one) / std::abs(one), 2.0 * std::fabs(dRel)) << "p " << p << " rel " << dRel;
    }
  }
}

TEST(MathiasButler2006, ThreeParameterRatioKeepsItsDigitsWhereJPlusIYCancels) {
  // c = i sqrt(a_c p / beta_w) A/B with A/B = (J_nu1 + iY_nu1)/(J_nu2 + iY_nu2) at
  // z = i w, nu1 = nu2 + 1. The Hankel form loses its digits as |w| grows; the K ratio
  // does not. At the half-integer orders nu2 = -2.5 the ratio has a closed form:
  // K_-1.5(w)/K_-2.5(w) = K_1.5(w)/K_2.5(w) = (w^2 + w)/(w^2 + 3 w + 3).
  for (double w : {1.0, 5.0, 12.0, 20.0, 40.0}) {
    const double want = (w * w + w) / (w * w + 3.0 * w + 3.0);
    Complex J1, Y1, J2, Y2;
    BesselJYComplex(-1.5, Complex(0.0, w), J1, Y1);
    BesselJYComplex(-2.5, Complex(0.0, w), J2, Y2);
    const Complex hankel = Complex(0.0, 1.0) * (J1 + Complex(0.0, 1.0) * Y1) / (J2 + Complex(0.0, 1.0) * Y2);
    const Complex mended = ComplexBesselKRatio(-2.5, Complex(w, 0.0));
    EXPECT_NEAR(mended.real(), want, 1e-13 * want) << w;
    EXPECT_NEAR(mended.imag(), 0.0, 1e-13 * want) << w;
    const double err = std::abs(hankel - want) / want;
    if (w <= 5.0) {
      EXPECT_LT(err, 1e-8) << w;
    } else if (w >= 20.0) {
      EXPECT_FALSE(err < 1e-3) << "the Hankel ratio kept its digits at w = " << w;
    }
  }
}

TEST(Moench1997Slug, WithoutDrainageIsCooperBredehoeftPapadopulos) {
  // A water table that never drains is a confined top: the fully penetrating slug
  // test is then the published table (tests/data/solutions/cbp_table1.csv).
  const auto rows = test::ReadReferenceTable("../solutions/cbp_table1.csv");
  ASSERT_EQ(rows.size(), 36u);
  for (const auto& r : rows) {
    const double beta = std::pow(10.0, std::round(3.0 * std::log10(r[1])) / 3.0);
    CSolMoench1997Slug sol;
    sol.m_dAlpha = 1e-30;
    test::SlugTestWell w;
    w.rc = w.rw = 1.0;
    w.dTop = 0.0;
    w.dBottom = w.b;
    w.H0 = 1.0;
    // T = 1, S = alpha, Sy = 1, beta = 0.01 (Kz/Kr = 1 at the well face), no skin.
    const double p[] = {0.0, 1.0, r[0], 1.0, 0.01, 0.0};
    w.LoadInto(sol, p);
    EXPECT_EQ(sol.Displacement(0.0), 1.0);
    EXPECT_NEAR(sol.Displacement(beta), r[2], 1.1e-3) << r[0] << " " << beta;
  }
}

TEST(Moench1997Slug, PartialScreenTakesTermsInPassesUntilTheyAgree) {
  CSolMoench1997Slug sol;
  test::SlugTestWell w;  // screened from 2 to 3 of b = 10
  const double p[] = {0.0, 1.0, 1e-4, 0.1, 0.1, 0.0};
  w.LoadInto(sol, p);
  sol.Displacement(1.0);  // L = 0.1 left for the next evaluation's terms per pass
  const double v = sol.Displacement(1.0);
  EXPECT_EQ(sol.m_nMaxSeriesTerms, 50);
  // All terms at once: the passes stop within their tolerance of the whole series.
  CSolMoench1997Slug whole;
  w.LoadInto(whole, p);
  whole.Displacement(1.0);
  whole.m_nMaxSeriesTerms = 25000;
  const double want = whole.m_dH0 * whole.DimensionlessDrawdown(1.0);
  EXPECT_NEAR(v, want, 2e-3 * want);
  EXPECT_GT(v, 0.0);
  EXPECT_LT(v, w.H0);
}

TEST(Moench1997, RecordAndCatalogueRows) {
  struct Row {
    CSolutionBase* pSol;
    int nCount;
    const char* pLast;
  };
  CSolMoench1997 a;
  CSolMathiasButler2006 b;
  CSolMathiasButler2006TwoParam c;
  CSolMathiasButler2006ThreeParam d;
  CSolMoench1997Slug e;
  for (const Row& r :
       {Row{&a, 8, "alpha"}, Row{&b, 8, "a(c)"}, Row{&c, 9, "b(u)"}, Row{&d, 10, "b(u)"}, Row{&e, 5, "Sw"}}) {
    CFakeHost host;
    host.SetNamedValue(kSlotTransmissivity, 2.0);
    EXPECT_EQ(r.pSol->InitParameters(host), r.nCount);
    EXPECT_EQ(host.m_rec.m_paramNames[r.nCount], r.pLast);
    EXPECT_EQ(host.m_rec.m_paramNames[4], "beta");
    EXPECT_TRUE(host.m_guesses.empty());
  }
}

TEST(Moench1997, SweepOverTheLimitsHasNoNaNOrInfinity) {
  // Corners of the parameter limits at the well face, at a screened observation
  // well with storage and at a piezometer, partially penetrating source.
  auto Check = [](CSolutionBase& sol, std::vector<double> params, const char* pName) {
    for (double S : {1e-7, 1e-3, 0.3})
      for (double beta : {1e-6, 0.1, 1e3})
        for (double Sw : {-5.0, 0.0, 100.0})
          for (int nObs : {-1, 1, 2}) {
            params[2] = S;
            params[4] = beta;
            params[5] = Sw;
            WellPair s = PartiallyPenetratingPair(nObs < 0 ? 0.0 : 10.0, nObs < 0 ? 1 : nObs);
            for (double t : {1e-8, 1e-3, 1.0, 1e3, 1e8}) {
              const double v = Evaluate(sol, params, s, t);
              EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << v << " " << pName << " S " << S << " beta " << beta
                                                        << " Sw " << Sw << " obs " << nObs << " t " << t;
            }
          }
  };
  for (double alpha : {1e-30, 1e-3, 1e30}) {
    CSolMoench1997 sol;
    Check(sol, {0.0, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, alpha}, "Moench");
  }
  for (double ac : {1e-3, 1.0, 1e3}) {
    CSolMathiasButler2006 one;
    Check(one, {0.0, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, ac}, "one-parameter");
    CSolMathiasButler2006TwoParam two;
    Check(two, {0.0, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, ac, 0.5}, "two-parameter");
    CSolMathiasButler2006ThreeParam three;
    Check(three, {0.0, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, ac, 3.0 * ac, 0.5}, "three-parameter");
  }
}

}  // namespace sol_moench1997_test

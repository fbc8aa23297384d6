// Shapiro (1989) against high-precision inversions of its transform
// (tests/data/solutions/shapiro1989.csv, gen_shapiro1989.py), its Theis limit, its
// options, guards and record, and its curves through the document.
#include "solutions/sol_shapiro1989.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "plot_type_sweep.h"
#include "model/doc_test_helpers.h"
#include "well_pair.h"

namespace sol_shapiro1989_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;

// s_D at t_D for r_D, C_D and alpha: T = S = r_w = 1, so t_D = t, r = r_D and
// C_D = r_c^2 / 2.
double ShapiroSD(CSolShapiro1989& sol, double rD, double CD, double alpha, double tD) {
  WellPair s;
  s.xo = rD;
  return 4.0 * kPi * Evaluate(sol, {0.0, 1.0, 1.0, alpha, 1.0, std::sqrt(2.0 * CD)}, s, tD);
}

// Each row (r_D, C_D, alpha, t_D, s_D) of a table against the default route, within tol of the
// value; the rows with the values found, for a test's further checks.
std::vector<std::pair<std::vector<double>, double>> RowsAgree(const char* file, size_t nRows, double tol) {
  const auto rows = test::ReadReferenceTable(file);
  EXPECT_EQ(rows.size(), nRows);
  std::vector<std::pair<std::vector<double>, double>> found;
  for (const auto& r : rows) {
    if (r.size() != 5u) {
      ADD_FAILURE() << file << ": a row of " << r.size() << " columns";
      continue;
    }
    CSolShapiro1989 sol;
    const double v = ShapiroSD(sol, r[0], r[1], r[2], r[3]);
    EXPECT_NEAR(v, r[4], tol * r[4]) << "rD " << r[0] << " CD " << r[1] << " alpha " << r[2] << " tD " << r[3];
    found.emplace_back(r, v);
  }
  return found;
}

}  // namespace

TEST(Shapiro1989, AgreesWithHighPrecisionInversion) {
  // Rows of an undamped (C_D = 0) and of a lightly damped oscillating column, of
  // casing storage with and without inertia: within 1e-10 on the contour (the column's
  // poles taken out; the adaptive de Hoog scheme it used before, 1.1e-6). The solution
  // offers no options: an option stored by an older data set (2 to 4, once de Hoog's 35
  // terms, 7e-5 off, and the Fourier series, 3.6e-4 off where the default is within
  // 8e-11) inverts as the default does.
  const auto rows = test::ReadReferenceTable("../solutions/shapiro1989.csv");
  ASSERT_EQ(rows.size(), 18u);
  for (int nOption = 1; nOption <= 4; ++nOption) {
    for (const auto& r : rows) {
      CSolShapiro1989 sol;
      sol.SetSelectedOption(nOption);
      ASSERT_EQ(r.size(), 5u);
      const double v = ShapiroSD(sol, r[0], r[1], r[2], r[3]);
      EXPECT_NEAR(v, r[4], 1e-8 * r[4])
          << "option " << nOption << " rD " << r[0] << " CD " << r[1] << " alpha " << r[2] << " tD " << r[3];
    }
  }
}

TEST(Shapiro1989, RingingColumnFromTheFrontToTheTail) {
  // r_D = 100, C_D = 1250, alpha = 1e-6 (the benchmark's well) up to t_D = 1e11: the
  // Fourier series once offered as options 3 and 4 stopped on a swing of its partial sums
  // there, 1.6e-2 off at t_D = 1e8. Every stored option inverts as the default.
  const auto rows = test::ReadReferenceTable("../solutions/shapiro1989_tail.csv");
  ASSERT_EQ(rows.size(), 8u);
  for (int nOption = 1; nOption <= 4; ++nOption)
    for (const auto& r : rows) {
      CSolShapiro1989 sol;
      sol.SetSelectedOption(nOption);
      const double v = ShapiroSD(sol, r[0], r[1], r[2], r[3]);
      EXPECT_NEAR(v, r[4], 1e-8 * r[4]) << "option " << nOption << " tD " << r[3];
    }
}

TEST(Shapiro1989, DefaultRouteFollowsTheRingingColumnOverTheLimits) {
  // alpha 1e-20..1e-5, C_D 0..1e6, r_D 1..3000, at the front, after 0.5, 5 and 50 swings
  // and late (shapiro1989_ringing.csv), to 3.6e-10 at worst: an undamped column's phase
  // after 3e9 radians. The adaptive de Hoog scheme the default route used stopped on a
  // chance agreement: at the catalogue's default well (C_D = 1 / (2 S), alpha = 1e-12,
  // r_D = 100, its time 100) it gave 79.7003 or 73.0026 of 73.0033 (times 100 / (4 pi T))
  // as t moved by 1e-14.
  for (const auto& [r, v] : RowsAgree("../solutions/shapiro1989_ringing.csv", 50u, 1e-8)) {
    // Smooth in t: a fit's finite differences step by far less than the old jumps (the
    // undamped swing itself moves by 2.6e-8 there, its phase by 3e-5).
    CSolShapiro1989 moved;
    EXPECT_NEAR(ShapiroSD(moved, r[0], r[1], r[2], r[3] * (1.0 + 1e-14)), v, 1e-7 * v) << "tD " << r[3];
  }
}

TEST(Shapiro1989, UndampedColumnAgreesWithTheTimeDomainConvolution) {
  // Without casing storage the column has no damping: it swings about Theis for ever
  // (period 2 pi / sqrt(alpha) in t_D). The range sweep's well with r(c) = 0 (r_D = 100,
  // alpha = 1e-12) swings every 6.25 time units, and its three samples a decade look like
  // noise (42 to 118 over t = 10..1000, recovery values below 0): the model's own values,
  // against the convolution of W with the swing (shapiro1989_undamped.csv, no transform
  // inverted), at its sampled times t and t - 1000, up to 1e6 radians; then alpha's limits.
  // Within 1e-9 of the value (the worst is 1.9e-9 on 16, after 3e4 radians at alpha = 1e-5).
  // Before the first radian of the swing the pole pair stays in the transform: taken out,
  // it and the rest cancelled to about 2e-11, 2.5 per cent of the front at t_D = 1e3.
  RowsAgree("../solutions/shapiro1989_undamped.csv", 55u, 1e-9);
}

TEST(Shapiro1989, DefaultRouteIsFiniteAndNotNegativeFromBeforeTheArrival) {
  // The aquifer's drawdown rises from 0 and the column follows it with a damped swing that
  // never turns back below 0; before the arrival the subtracted oscillation and the rest
  // of the transform cancel, and their rounding must not show as a rise of the water.
  for (double alpha : {1e-20, 1e-12, 1e-8, 1e-5})
    for (double CD : {0.0, 10.0, 1e4, 1e6})
      for (double rD : {1.0, 100.0, 1e4}) {
        CSolShapiro1989 sol;
        for (double tD = 1e-2; tD <= 1e14; tD *= 1.7) {
          const double v = ShapiroSD(sol, rD, CD, alpha, tD);
          ASSERT_TRUE(std::isfinite(v) && v >= 0.0)
              << v << " alpha " << alpha << " CD " << CD << " rD " << rD << " tD " << tD;
        }
      }
}

TEST(Shapiro1989, WithoutStorageAndInertiaIsTheis) {
  // r(c) = 0 and an alpha far beyond its limit leave 2 K0(r_D q) / p: W(r_D^2 / (4 t_D)),
  // which the adaptive inversion meets to 5e-5.
  // Within alpha's limits the column still rings: at 1e-5 the observation well
  // swings about Theis with an amplitude of 2 |K0(r_D sqrt(i sqrt(alpha)))|.
  for (double rD : {1.0, 30.0, 300.0})
    for (double tD : {10.0, 1e3, 1e5, 1e7}) {
      CSolShapiro1989 sol;
      const double want = E1(rD * rD / (4.0 * tD));
      if (want < 1e-6) continue;
      EXPECT_NEAR(ShapiroSD(sol, rD, 0.0, 1e12, tD), want, 1e-4 * want) << rD << " " << tD;
    }
  CSolShapiro1989 ringing;
  const double tD = 1e4, want = E1(100.0 * 100.0 / (4.0 * tD));
  EXPECT_GT(std::abs(ShapiroSD(ringing, 100.0, 0.0, 1e-5, tD) - want), 1e-3 * want);
}

TEST(Shapiro1989, CasingStorageDelaysAndInertiaOvershoots) {
  // Storage alone (negligible inertia) lags behind the aquifer and catches up; a
  // column with little damping overshoots the aquifer's drawdown.
  CSolShapiro1989 a, b, c;
  const double theis = E1(20.0 * 20.0 / (4.0 * 4000.0));
  const double stored = ShapiroSD(a, 20.0, 100.0, 1e12, 4000.0);
  EXPECT_LT(stored, theis);
  EXPECT_GT(ShapiroSD(b, 20.0, 100.0, 1e12, 1e7), 0.999 * E1(400.0 / 4e7));
  EXPECT_GT(ShapiroSD(c, 20.0, 0.0, 1e-6, 4000.0), 1.2 * theis);
}

TEST(Shapiro1989, OptionsDistanceAndGuards) {
  // An option read from a data set outside 1..4 inverts as option 1.
  CSolShapiro1989 first, stray;
  stray.SetSelectedOption(7);
  EXPECT_EQ(ShapiroSD(stray, 50.0, 100.0, 1e-6, 3000.0), ShapiroSD(first, 50.0, 100.0, 1e-6, 3000.0));

  // So does every option an older data set stored.
  for (int nOption = 2; nOption <= 4; ++nOption) {
    CSolShapiro1989 stored;
    stored.SetSelectedOption(nOption);
    for (double tD : {3.1e8, 3.3e8})
      EXPECT_EQ(ShapiroSD(stored, 50.0, 1e4, 1e-12, tD), ShapiroSD(first, 50.0, 1e4, 1e-12, tD)) << nOption;
  }

  // A point inside the source's radius is evaluated at the radius.
  CSolShapiro1989 inside, atRadius;
  WellPair s;
  s.rw = 2.0;
  s.xo = 0.5;
  WellPair r = s;
  r.xo = 2.0;
  const std::vector<double> p = {0.0, 1.0, 1.0, 1e-6, 1.0, 3.0};
  EXPECT_DOUBLE_EQ(Evaluate(inside, p, s, 50.0), Evaluate(atRadius, p, r, 50.0));
  EXPECT_DOUBLE_EQ(inside.m_dDistance, 2.0);

  // A well without radius or an aquifer without storage has no dimensionless time.
  CSolShapiro1989 g;
  EXPECT_EQ(Evaluate(g, {0.0, 1.0, 1.0, 1e-6, 0.0, 1.0}, s, 50.0), 0.0);
  EXPECT_EQ(Evaluate(g, {0.0, 1.0, 0.0, 1e-6, 1.0, 1.0}, s, 50.0), 0.0);
  // t_D is scaled by the fitted r(w), whatever the distance and the source's radius.
  const double q[] = {0.0, 4.0, 0.5, 1e-6, 2.0, 1.0};
  g.SetParameters(q, 1.0);
  EXPECT_DOUBLE_EQ(g.DimensionlessTimeFactor(7.0, 9.0), 2.0);
}

TEST(Shapiro1989, ValuesOverTheValidityLimitsAreFinite) {
  WellPair s;
  for (int nOption = 1; nOption <= 4; ++nOption)
    for (double T : {1e-20, 1e10})
      for (double S : {1e-20, 1.0})
        for (double alpha : {1e-20, 1e-5})
          for (double rw : {0.0, 1e-3, 1e4})
            for (double rc : {0.0, 1e4})
              for (double t : {1e-8, 1.0, 1e8}) {
                CSolShapiro1989 sol;
                sol.SetSelectedOption(nOption);
                const double v = Evaluate(sol, {0.0, T, S, alpha, rw, rc}, s, t);
                EXPECT_TRUE(std::isfinite(v)) << "option " << nOption << " T " << T << " S " << S << " alpha "
                                              << alpha << " rw " << rw << " rc " << rc << " t " << t;
              }
}

TEST(Shapiro1989, RecordFromTheNamedSlots) {
  CSolShapiro1989 sol;
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 2.0;
  host.m_values[kSlotStorativity] = 1e-4;
  host.m_values[kSlotObsInertia] = 1e-12;
  host.m_values[kSlotPumpingWellRadius] = 0.1;
  host.m_values[kSlotPumpingCasingRadius] = 0.05;
  EXPECT_EQ(sol.InitParameters(host), 5);
  const char* names[] = {"", "T", "S", "alpha", "r(w)", "r(c)"};
  const int kinds[] = {0, 2, 0, 0, 4, 4};
  const double values[] = {0.0, 2.0, 1e-4, 1e-12, 0.1, 0.05};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(host.m_rec.m_paramNames[i], names[i]);
    EXPECT_EQ(host.m_rec.m_paramKinds[i], kinds[i]) << i;
    EXPECT_EQ(host.m_rec.m_paramValues[i], values[i]) << i;
  }
  EXPECT_EQ(host.m_rec.m_paramUpperLimit[3], 1e-5);
  EXPECT_EQ(host.m_rec.m_paramLowerLimit[4], 0.0);
  EXPECT_EQ(host.m_rec.m_familyParams[1], 3);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[1], 3);
  EXPECT_TRUE(host.m_guesses.empty());

  host.m_rec.m_paramValues[3] = 3e-7;
  sol.StoreParameters(host);
  EXPECT_EQ(host.m_values[kSlotObsInertia], 3e-7);

  EXPECT_EQ(sol.GetCode(), 0x10010u);
  EXPECT_EQ(sol.GetShortName(), "Shapiro");
  EXPECT_EQ(sol.GetTitle(), "Confined\tShapiro (1989)");
  EXPECT_TRUE(sol.GetOptionNames().empty());
  EXPECT_FALSE(sol.m_bListed);
  EXPECT_TRUE(sol.m_bUnderdamped && sol.m_bAgarwal && sol.m_bComposite && sol.m_bBoundaries);
}

TEST(Shapiro1989, EveryPlotTypeOfTheDocumentIsFinite) {
  CPumpingDocument d;
  CSolutionBase& sol = d.SelectByCode(0x10010, 0);
  EXPECT_EQ(d.m_doc.m_nParamCount, 5);
  d.ExpectFiniteOnEveryPlotType(sol);
}

}  // namespace sol_shapiro1989_test

// The KGS model over the whole range a user fits: from the first drop of the head (the
// front) down to H/H0 = 1e-3 at the test well (the tail), and down to 1e-3 of the largest
// value at a piezometer, confined and unconfined, with and without a skin zone, against
// Talbot inversions of the series computed at 30 digits apart from the library
// (tests/data/solutions/gen_slug_tail_kgs.py, and gen_slug_tail_kgs_points.py for wells and
// times of their own); and no head below 0 or rising again over a long sweep of times.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "numerics/reference_table.h"
#include "solutions/slug_test_well.h"
#include "solutions/sol_hyder1994.h"

using namespace veld;
using test::SlugTestWell;

namespace {

// What the series did in one evaluation: the last term taken, the contour nodes that left
// the observation terms out, the observation terms whose polynomial was judged by their
// share of the sums.
struct SeriesRoute {
  int nTerms = 0, nLeftOut = 0, nJudgedByShare = 0;
};

// The model of a row of the tables (its first 15 columns), loaded as the document loads it.
std::unique_ptr<CSolHyder1994> KgsModel(const test::ReferenceRow& r, int nOption) {
  const bool bSkin = r[12] > r[4];
  const std::uint32_t nCode = r[0] != 0.0 ? (bSkin ? kCodeHyder1994UnconfinedSkin : kCodeHyder1994Unconfined)
                                          : (bSkin ? kCodeHyder1994ConfinedSkin : kCodeHyder1994Confined);
  auto pSol = std::make_unique<CSolHyder1994>(nCode);
  CSolHyder1994& sol = *pSol;
  sol.SetSelectedOption(nOption);
  SlugTestWell w;
  w.b = r[1];
  w.dTop = r[2];
  w.dBottom = r[2] + r[3];
  w.rw = r[4];
  w.rc = r[5];
  const double p[] = {0.0, r[6], r[7], r[8], r[9], r[10], r[11]};
  w.LoadInto(sol, p);
  sol.m_dSkinRadius = r[12];
  if (r[13] > 0.0) {
    SolutionWell o;
    o.dX = r[13];
    o.dWellRadius = w.rw;
    o.dCasingRadius = w.rc;
    o.dDepth = o.dScreenTop = o.dScreenBottom = r[14];
    o.nPenetration = 2;
    sol.SetObservationWell(o);
  }
  return pSol;
}

// The head of a row at its time (column 15).
double KgsHead(const test::ReferenceRow& r, int nOption, SeriesRoute* pRoute = nullptr) {
  const auto pSol = KgsModel(r, nOption);
  const double H = pSol->DimensionlessDrawdown(r[15]);
  if (pRoute) *pRoute = {pSol->TermsTaken(), pSol->ObservationNodesLeftOut(), pSol->ObservationTermsJudgedByShare()};
  return H;
}

TEST(KgsTail, FrontToAThousandthAtEveryOption) {
  auto rows = test::ReadReferenceTable("../solutions/slug_tail_kgs.csv");
  ASSERT_GE(rows.size(), 70u);
  // Weak vertical flow with a storage of 1e-7 1/m, a thick skin's long tail and a piezometer
  // 4 m out, from the front to 1e-3.
  const auto points = test::ReadReferenceTable("../solutions/slug_tail_kgs_points.csv");
  ASSERT_EQ(points.size(), 15u);
  rows.insert(rows.end(), points.begin(), points.end());
  // 3e-3 at the default route, 3e-4 at the most accurate option (8 terms of Stehfest
  // were 0.5 off at H/H0 = 1e-3). On the piezometers' fronts some observation terms far out
  // take their polynomial in p where it misses the exact term by more than the relative
  // tolerance at the farthest node, but by little against the smallest node sum: at every
  // option some rows go that way.
  for (const int nOption : {1, 2, 3, 4}) {
    const double dBound = nOption == 4 ? 3e-4 : 3e-3;
    double dWorst = 0.0;
    int nByShare = 0;
    for (const auto& r : rows) {
      SeriesRoute route;
      const double H = KgsHead(r, nOption, &route);
      nByShare += route.nJudgedByShare > 0 ? 1 : 0;
      const double e = std::fabs(H / r[16] - 1.0);
      dWorst = std::max(dWorst, e);
      EXPECT_LE(e, dBound) << "option " << nOption << " unconfined " << r[0] << " r " << r[13] << " skin "
                           << (r[12] > r[4]) << " t " << r[15] << ": " << H << " against " << r[16];
    }
    std::printf("KGS model, option %d: worst relative error %.3g down to H/H0 = 1e-3\n", nOption, dWorst);
    EXPECT_GT(nByShare, 0) << "option " << nOption;
  }
}

TEST(KgsTail, APiezometersSteepFrontAtEveryOption) {
  // A piezometer 2.5 m out in a thin aquifer: confined, its head rises from 2.3e-3 of the
  // largest within a few hundredths of a second (gen_slug_tail_kgs_piezometer_front.py);
  // below a water table from 7e-3 of a smaller largest value
  // (gen_slug_tail_kgs_unconfined_front.py). A contour placed for 1e-9 magnified the
  // samples' own error there: the most accurate option was 1.1e-3 off at t = 0.004 s,
  // worse than the default. Each option is at least as accurate as the one below it.
  for (const char* pTable :
       {"../solutions/slug_tail_kgs_piezometer_front.csv", "../solutions/slug_tail_kgs_unconfined_front.csv"}) {
    const auto rows = test::ReadReferenceTable(pTable);
    ASSERT_GE(rows.size(), 3u) << pTable;
    double dWorst[5] = {};
    for (const int nOption : {1, 2, 3, 4}) {
      const double dBound = nOption == 4 ? 3e-4 : 3e-3;
      for (const auto& r : rows) {
        const double H = KgsHead(r, nOption);
        dWorst[nOption] = std::max(dWorst[nOption], std::fabs(H / r[16] - 1.0));
        EXPECT_NEAR(H, r[16], dBound * r[16]) << pTable << " option " << nOption << " t " << r[15];
      }
      std::printf("KGS model, %s, option %d: worst relative error %.3g\n", pTable, nOption, dWorst[nOption]);
      if (nOption > 1) {
        EXPECT_LE(dWorst[nOption], dWorst[nOption - 1]) << pTable << " option " << nOption;
      }
    }
  }
}

TEST(KgsTail, APiezometersSeriesEndsSoonAtTheMostAccurateOption) {
  // At a piezometer the test-well series, whose remainder falls like 1/N^2, decides where
  // the series ends: stopped on a change of 1e-9 between blocks it ran to 14,000 terms. Its
  // remainder at each node, from the weights' closed-form sums and the ratio's integral and
  // differences, ends it within some hundred terms, and the heads stay as close to the 30-digit
  // references as the whole series brought them. The observation terms, bounded by Hankel's
  // expansions without a skin zone and with one by the two zones' energy and the formation's
  // K0 beyond the skin, are left out at a node once all the rest lie below the rounding of its
  // sum: every one of these piezometers takes that route at some node (with a skin it was
  // never taken before).
  std::vector<test::ReferenceRow> rows;
  for (const char* pTable :
       {"../solutions/slug_tail_kgs.csv", "../solutions/slug_tail_kgs_points.csv",
        "../solutions/slug_tail_kgs_piezometer_front.csv", "../solutions/slug_tail_kgs_unconfined_front.csv"})
    for (const auto& r : test::ReadReferenceTable(pTable))
      if (r[13] > 0.0) rows.push_back(r);
  ASSERT_GE(rows.size(), 20u);
  int nMost = 0, nJudged = 0;
  double dWorst = 0.0;
  for (const auto& r : rows) {
    SeriesRoute route;
    const double H = KgsHead(r, 4, &route);
    const int nTerms = route.nTerms;
    const double e = std::fabs(H / r[16] - 1.0);
    nMost = std::max(nMost, nTerms);
    EXPECT_GT(route.nLeftOut, 0) << "unconfined " << r[0] << " skin " << (r[12] > r[4]) << " t " << r[15];
    dWorst = std::max(dWorst, e);
    EXPECT_LE(nTerms, 400) << "unconfined " << r[0] << " skin " << (r[12] > r[4]) << " t " << r[15];
    EXPECT_LE(e, 3e-5) << "unconfined " << r[0] << " skin " << (r[12] > r[4]) << " t " << r[15] << ": " << H
                       << " against " << r[16];
    // Where far observation terms took their polynomial judged at the farthest node only, for
    // their share of the smallest node sum, the head stays as close as at the rows that take
    // none (the judged terms miss by less than a ten-thousandth of their allowance: the same
    // terms go that way at ten thousand times less).
    if (route.nJudgedByShare > 0) {
      ++nJudged;
      EXPECT_LE(e, 1e-6) << "unconfined " << r[0] << " skin " << (r[12] > r[4]) << " t " << r[15] << ": " << H
                         << " against " << r[16];
    }
  }
  std::printf("KGS model at piezometers, option 4: at most %d terms, worst relative error %.3g; %d rows judge "
              "far terms by their share\n",
              nMost, dWorst, nJudged);
  EXPECT_GE(nJudged, 15);
}

TEST(KgsTail, AVanishedHeadEndsTheSeriesAtTheInversionsRounding) {
  // Once the water table holds it, the head of an unconfined aquifer's test well falls
  // exponentially: where it lies below the inversion's rounding beside H0 (some 1e-14 here),
  // what the series' blocks change is that rounding, of either sign and any size against the
  // head. Judged against the head, the series never settled and ran to 250..4100 terms; a
  // change within the rounding ends it at the second block. A head of 1e-9 keeps its route,
  // where the default's 13 samples leave 3.3e-11 of H0 (2.4 % of it, a millionth of the
  // range a fit reads), the other options within 3e-3 of it.
  const auto rows = test::ReadReferenceTable("../solutions/slug_tail_kgs_vanished.csv");
  ASSERT_EQ(rows.size(), 4u);
  for (const int nOption : {1, 2, 3, 4})
    for (const auto& r : rows) {
      SeriesRoute route;
      const double H = KgsHead(r, nOption, &route);
      const double dFloor = nOption == 1 ? 5e-11 : 1e-13;
      EXPECT_NEAR(H, r[16], std::max(3e-3 * r[16], dFloor)) << "option " << nOption << " Kr " << r[6] << " t " << r[15];
      if (r[16] < 1e-20) {
        EXPECT_LE(route.nTerms, 100) << "option " << nOption << " Kr " << r[6] << " t " << r[15];
      }
    }
}

TEST(KgsTail, TheSkinBoundCoversTheObservationTermsItLeavesOut) {
  // With a skin zone a contour node leaves the observation terms from n on out once a bound on
  // their moduli lies below the rounding of its sum. At piezometers beyond four skins (less and
  // more permeable than the formation, a hundredth of it with weak vertical flow, a piezometer
  // just beyond the skin), at Laplace variables across the contours' range and from the first
  // term to the far tail, the moduli summed at 30 digits (gen_kgs_skin_bound_remainders.py) lie
  // below the bound. The bound does not claim the decay through the skin zone, e^-((g - 1) Re
  // phi1) (its energy estimate of the head at the skin radius holds whatever the skin's
  // thickness): beyond that it stays within kLoosest of the moduli, so that a bound loosened by
  // a large factor fails here, and one tightened by a hundred fails the first check. Some rows
  // lie where the bound leaves the terms out.
  constexpr double kLoosest = 1e5;
  const auto rows = test::ReadReferenceTable("../solutions/kgs_skin_bound_remainders.csv");
  ASSERT_EQ(rows.size(), 128u);
  double dTightest = 0.0, dLoosest = 0.0;
  int nBounded = 0, nLeftOut = 0;
  for (const auto& r : rows) {
    const auto pSol = KgsModel(r, 1);
    pSol->DimensionlessDrawdown(1.0);  // the groups of the row's well and formation
    const int n = static_cast<int>(r[17]);
    const double dBound = pSol->ObservationRemainderBound(n, Complex(r[15], r[16]));
    const double dLooseness = dBound / (r[18] * std::exp(r[20]));
    EXPECT_LE(r[18], dBound) << "unconfined " << r[0] << " Kr' " << r[9] << " p " << r[15] << "+" << r[16]
                             << "i n " << n;
    if (!std::isfinite(dBound)) continue;
    EXPECT_LE(dLooseness, kLoosest) << "unconfined " << r[0] << " Kr' " << r[9] << " p " << r[15] << "+" << r[16]
                                    << "i n " << n;
    ++nBounded;
    nLeftOut += dBound <= 1e-17 * r[19] ? 1 : 0;
    dTightest = std::max(dTightest, r[18] / dBound);
    dLoosest = std::max(dLoosest, dLooseness);
  }
  std::printf("KGS skin bound: %d rows bounded, %d leave the terms out; the moduli reach %.3g of the bound, "
              "the bound at most %.3g times them and the skin's decay\n",
              nBounded, nLeftOut, dTightest, dLoosest);
  EXPECT_GE(nBounded, 90);
  EXPECT_GE(nLeftOut, 20);
}

TEST(KgsTail, WeightsCloseToResonance) {
  // A screen of a tenth of a confined aquifer's thickness (sin(n a)^2 turns by pi/10 a term)
  // and one just below the top of an unconfined aquifer (its odd terms turn by pi/50 and
  // pi/10), at the test well and at a piezometer, against 30-digit references
  // (gen_slug_tail_kgs_near_resonance.py). There the test-well remainder took the ratio of
  // the first term left out for all of them (1e-3 of the sum off at 32 terms), and the most
  // accurate option ran its series to 550-2400 terms; now within 250.
  const auto rows = test::ReadReferenceTable("../solutions/slug_tail_kgs_near_resonance.csv");
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& r : rows)
    for (const int nOption : {1, 4}) {
      SeriesRoute route;
      const double H = KgsHead(r, nOption, &route);
      const int nTerms = route.nTerms;
      EXPECT_NEAR(H, r[16], (nOption == 4 ? 3e-5 : 3e-3) * r[16])
          << "option " << nOption << " unconfined " << r[0] << " r " << r[13] << " t " << r[15];
      if (nOption == 4) {
        EXPECT_LE(nTerms, 300) << "unconfined " << r[0] << " r " << r[13] << " t " << r[15];
      }
    }
}

TEST(KgsTail, TheTestWellRemainderCloseToResonance) {
  // Past term 32 and 64 of the screens above, a confined aquifer's tenth (its frequency turns
  // by pi/10 a term) and one just below a water table, at Laplace variables across the
  // contours' range, the test-well series' remainder against 30-digit sums
  // (gen_kgs_test_well_remainders.py). Past term 64 a frequency turning by more than a quarter
  // radian a step, its terms taken as they are up to where Euler's transformation of the rest
  // gained little, left 5.4e-7 to 5.9e-7 of the remainder; from twice as far out at most
  // 2.2e-7. Just below a quarter radian (the third screen) the transformation from the usual
  // reach left 3.6e-7, and the remainder stepped by that across the quarter radian; it starts
  // twice as far out on both sides. Past term 32 the remainder below a water table stays
  // 5.5e-6 off.
  const auto rows = test::ReadReferenceTable("../solutions/kgs_test_well_remainders.csv");
  ASSERT_EQ(rows.size(), 18u);
  double dWorst = 0.0;
  for (const auto& r : rows) {
    const auto pSol = KgsModel(r, 1);
    pSol->DimensionlessDrawdown(1.0);  // the groups of the row's well and formation
    const Complex exact(r[18], r[19]);
    const double e = std::abs(pSol->TestWellRemainder(static_cast<int>(r[17]), Complex(r[15], r[16])) - exact) /
                     std::abs(exact);
    dWorst = std::max(dWorst, e);
    EXPECT_LE(e, r[17] >= 64 ? 3e-7 : 6e-6) << "unconfined " << r[0] << " p " << r[15] << "+" << r[16] << "i past " << r[17];
  }
  std::printf("KGS test-well remainder close to resonance: worst relative error %.3g\n", dWorst);
}

TEST(KgsTail, NoHeadBelowZeroNorRisingAgain) {
  // Unconfined and confined at the benchmark's well, specific storage down to a tenth,
  // at the test well and a piezometer: over t = 1..1e6 the test well's head only falls
  // and no head reads below 0.
  for (const bool bUnconfined : {true, false})
    for (const double Ss : {1e-5, 1e-6})
      for (const double r : {0.0, 1.5}) {
        CSolHyder1994 sol(bUnconfined ? kCodeHyder1994Unconfined : kCodeHyder1994Confined);
        SlugTestWell w;
        const double p[] = {0.0, 1e-4, Ss, 0.5};
        w.LoadInto(sol, p);
        if (r > 0.0) {
          SolutionWell o;
          o.dX = r;
          o.dWellRadius = w.rw;
          o.dCasingRadius = w.rc;
          o.dDepth = o.dScreenTop = o.dScreenBottom = 2.5;
          o.nPenetration = 2;
          sol.SetObservationWell(o);
        }
        double dPrevious = 1.0;
        for (double t = 1.0; t <= 1e6; t *= std::pow(10.0, 0.125)) {
          const double H = sol.DimensionlessDrawdown(t);
          EXPECT_TRUE(std::isfinite(H) && H >= 0.0) << bUnconfined << " Ss " << Ss << " r " << r << " t " << t << ": " << H;
          if (r == 0.0) {
            EXPECT_LE(H, dPrevious + 1e-6) << bUnconfined << " Ss " << Ss << " t " << t;
          }
          dPrevious = H;
        }
      }
}

}  // namespace

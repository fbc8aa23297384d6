// Dougherty-Babu (1984): a thin well without storage or skin is Theis with
// Hantush's (1961) partial-penetration series (well_pair.h, summed in the time
// domain); the fully penetrating slug test is Cooper-Bredehoeft-Papadopulos's
// published table (tests/data/solutions/cbp_table1.csv); the members' records.
#include "solutions/sol_dougherty_babu1984.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "slug_test_well.h"
#include "well_pair.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kStehfest8 = 2e-3;

// 4 pi T s / Q of a row of dougherty_babu_front_tail.csv (b, S, Kz/Kr, r_w, r_c, the screen
// from d to l below the top, r, z, t, s_D) at an option, with nStehfest terms (0: the class's).
double FrontTailValue(const test::ReferenceRow& r, int nOption, int nStehfest) {
  WellPair s = PartiallyPenetratingPair(r[7], 2);
  s.b = r[0];
  s.rw = r[3];
  s.dSrcTop = r[5];
  s.dSrcBottom = r[6];
  s.dObsDepth = r[8];
  CSolDoughertyBabu1984 sol;
  sol.SetSelectedOption(nOption);
  if (nStehfest > 0) sol.SetStehfestN(nStehfest);
  return 4.0 * std::numbers::pi * Evaluate(sol, {0.0, 1.0, r[1], r[2], 0.0, r[3], r[4]}, s, r[9]);
}

}  // namespace

TEST(DoughertyBabu1984, TendsToHantush1961AsTheWellRadiusVanishes) {
  // r = 10, T = 1, S = 1e-3, Kz/Kr = 0.5, b = 10, no skin and no casing storage.
  const double r = 10.0, S = 1e-3, kz = 0.5;
  const double w = std::sqrt(kz) * r * std::numbers::pi / 10.0;
  for (double rw : {1e-2, 1e-4}) {
    for (double u : {1e-3, 1e-2, 0.1}) {
      CSolDoughertyBabu1984 sol;
      WellPair s = PartiallyPenetratingPair(r, 2);
      s.rw = rw;
      const double t = r * r * S / (4.0 * u);
      const double v = 4.0 * std::numbers::pi * Evaluate(sol, {0.0, 1.0, S, kz, 0.0, rw, 0.0}, s, t);
      const double want = HantushPartialPenetration(u, w, 0.2, 0.6, 0.5, 0.9, true, 0.7);
      EXPECT_NEAR(v, want, kStehfest8 * want) << "rw " << rw << " u " << u;
    }
  }
}

// From the arrival front (1e-3 of the curve's largest value) to the tail, at the face of
// a partially penetrating well and at piezometers inside and outside its screen's levels,
// and at a short screen in weak vertical flow with little storage (the series runs to
// thousands of terms), against tests/data/solutions/gen_dougherty_babu_front_tail.py; at
// every convergence level and with 16 Stehfest terms as well. When each sample of the
// inversion stopped its series by itself, the steps between them were noise that 16 terms
// amplified 63 times over.
TEST(DoughertyBabu1984, AgreesWithReferenceFromFrontToTail) {
  const auto rows = test::ReadReferenceTable("../solutions/dougherty_babu_front_tail.csv");
  ASSERT_GE(rows.size(), 90u);
  for (const auto& r : rows) {
    for (int nOption = 1; nOption <= 4; ++nOption)
      for (int nStehfest : {8, 16}) {
        const double v = FrontTailValue(r, nOption, nStehfest);
        EXPECT_NEAR(v, r[10], (nStehfest == 8 ? 3e-3 : 3e-4) * r[10])
            << "b " << r[0] << " r " << r[7] << " z " << r[8] << " t " << r[9] << " option " << nOption << " N "
            << nStehfest;
      }
  }
}

// Each accuracy option the pumping members offer, over the same table: "0 (default)" is
// Stehfest's route (about 1e-4 on the arrival front), the others Talbot's contour with more
// samples each; an option is at least as accurate as the one below it, and the first
// contour already far more accurate than the default. The options once changed no value.
TEST(DoughertyBabu1984, EachAccuracyOptionIsAtLeastAsAccurateAsTheOneBelow) {
  const auto rows = test::ReadReferenceTable("../solutions/dougherty_babu_front_tail.csv");
  double dWorst[5] = {};
  for (int nOption = 1; nOption <= 4; ++nOption) {
    for (const auto& r : rows) {
      const double v = FrontTailValue(r, nOption, 0);
      dWorst[nOption] = std::max(dWorst[nOption], std::abs(v / r[10] - 1.0));
    }
    std::printf("Dougherty-Babu option %d: worst relative error %.3g\n", nOption, dWorst[nOption]);
  }
  // The table is good to about 1e-7 (its series in double precision, inverted at 15
  // digits): below that the contours' errors are the table's.
  constexpr double kTableAccuracy = 1e-7;
  EXPECT_LT(dWorst[1], 3e-4);
  EXPECT_LT(dWorst[2], 1e-2 * dWorst[1]);
  for (int nOption = 3; nOption <= 4; ++nOption)
    EXPECT_LE(dWorst[nOption], std::max(dWorst[nOption - 1], kTableAccuracy)) << nOption;
}

TEST(DoughertyBabu1984, SlugTestWithFullPenetrationIsCooperBredehoeftPapadopulos) {
  const auto rows = test::ReadReferenceTable("../solutions/cbp_table1.csv");
  ASSERT_EQ(rows.size(), 36u);
  for (const auto& r : rows) {
    const double alpha = r[0];
    const double beta = std::pow(10.0, std::round(3.0 * std::log10(r[1])) / 3.0);
    CSolDoughertyBabu1984Slug sol;
    test::SlugTestWell w;
    w.rc = w.rw = 1.0;
    w.dTop = 0.0;
    w.dBottom = w.b;
    w.H0 = 1.0;
    const double p[] = {0.0, 1.0, alpha, 1.0, 0.0};
    w.LoadInto(sol, p);
    // T = rc = 1: t is beta; the published table has four decimals.
    EXPECT_NEAR(sol.Displacement(beta), r[2], 1.1e-3) << alpha << " " << beta;
  }
}

TEST(DoughertyBabu1984, SlugStartsAtH0AndSkinSlowsTheDecay) {
  test::SlugTestWell w;
  const double noSkin[] = {0.0, 1e-3, 1e-4, 0.1, 0.0};
  const double skin[] = {0.0, 1e-3, 1e-4, 0.1, 5.0};
  CSolDoughertyBabu1984Slug a, b;
  w.LoadInto(a, noSkin);
  w.LoadInto(b, skin);
  EXPECT_EQ(a.Displacement(0.0), w.H0);
  EXPECT_EQ(a.Displacement(-1.0), w.H0);
  const double ha = a.Displacement(5.0), hb = b.Displacement(5.0);
  EXPECT_GT(ha, 0.0);
  EXPECT_LT(ha, w.H0);
  EXPECT_GT(hb, ha);
  EXPECT_LT(hb, w.H0);
}

TEST(DoughertyBabu1984, RecordsOfTheMembers) {
  struct Case {
    CSolutionBase* pSol;
    int nCount;
    std::uint32_t nCode;
  };
  CSolDoughertyBabu1984 pump;
  CSolDoughertyBabu1984StepTest step;
  CSolDoughertyBabu1984CH ch;
  CSolDoughertyBabu1984CHRecovery rec;
  CSolDoughertyBabu1984Slug slug;
  for (const Case& c : {Case{&pump, 6, 0x10009}, Case{&step, 8, 0x10020}, Case{&ch, 8, 0x10014},
                        Case{&rec, 6, 0x10013}, Case{&slug, 4, 0x10B00}}) {
    CFakeHost host;
    host.m_values[kSlotTransmissivity] = 2.0;
    host.m_values[kSlotWellLossC] = 3.0;
    EXPECT_EQ(c.pSol->InitParameters(host), c.nCount) << c.nCode;
    EXPECT_EQ(host.m_rec.m_nParamCount, c.nCount);
    EXPECT_EQ(c.pSol->GetCode(), c.nCode);
    EXPECT_EQ(c.pSol->GetShortName(), "Dougherty-Babu");
    EXPECT_EQ(host.m_rec.m_paramNames[3], "Kz/Kr");
    EXPECT_EQ(host.m_rec.m_paramNames[4], "Sw");
  }
  EXPECT_TRUE(step.m_bWellLoss);
  EXPECT_TRUE(ch.m_bConstantHead);
  EXPECT_TRUE(rec.UsesRecoveryPeriodOnly());
  EXPECT_EQ(slug.GetTestType(), kSlugTest);
  EXPECT_EQ(slug.m_nFamilyKind, 7);
  EXPECT_EQ(step.GetCitation(), "Dougherty and Babu (1984); Bear (1979)");

  // Six parameters: a C in the store never reaches the well loss.
  const double v[] = {0.0, 1.0, 1e-3, 1.0, 0.0, 0.1, 0.1, 7.0, 2.0};
  pump.m_dWellLossC = 9.0;
  pump.SetParameters(v, 1.0);
  EXPECT_EQ(pump.m_dWellLossC, 0.0);
  step.SetParameters(v, 1.0);
  EXPECT_EQ(step.m_dWellLossC, 7.0);
  EXPECT_EQ(step.m_dWellLossP, 2.0);
}

TEST(DoughertyBabu1984, SweepHasNoNaNOrInfinity) {
  for (double skin : {-3.0, 0.0, 10.0, 1000.0})
    for (double rc : {0.0, 0.1, 1.0})
      for (double kz : {1e-5, 0.1, 1.0})
        for (double t : {1e-6, 1e-2, 1.0, 1e3, 1e6}) {
          for (int nObs : {1, 2}) {
            CSolDoughertyBabu1984 sol;
            const double v =
                Evaluate(sol, {0.0, 1e-2, 1e-4, kz, skin, 0.1, rc}, PartiallyPenetratingPair(5.0, nObs), t);
            EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << skin << " " << rc << " " << kz << " " << t;
          }
        }
}

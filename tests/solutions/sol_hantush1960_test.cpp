// Hantush (1960) against mpmath: H(u, beta) by direct quadrature and by Talbot
// inversion of its Laplace form, the full two-aquitard solution by Talbot and
// de Hoog (tests/data/solutions/hantush1960.csv, generator beside it); and its
// limits: no aquitard storage is Hantush-Jacob (Hantush's published W(u, r/B)),
// beta = 0 with partially penetrating wells is Theis with Hantush's series.
#include "solutions/sol_hantush1960.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "numerics/special_functions.h"
#include "solutions/partial_penetration_laplace.h"
#include "solutions/solution_params.h"
#include "well_pair.h"

namespace sol_hantush1960_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
// 12 Stehfest terms: 1e-4 relative over most of the range, up to 3e-4 at early
// times (u of 1 and above), where only the far tail below 1e-8 does worse.
constexpr double kStehfest12 = 3e-4;
constexpr double kStehfestTail = 1e-8;
constexpr double kQuadrature = 1e-6;  // relative accuracy of the adaptive quadrature

}  // namespace

TEST(Hantush1960, HFunctionAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/hantush1960.csv");
  int nQuadrature = 0, nLaplace = 0;
  for (const auto& r : rows) {
    if (r[0] != 0.0) continue;
    const double u = r[1], beta = r[2], h = r[6];
    CSolHantush1960 sol;
    EXPECT_NEAR(sol.HantushH(u, beta), h, kQuadrature * h) << "u = " << u << ", beta = " << beta;
    // Through the evaluation: the point at r = 10 defined at r_ref = 5 doubles beta.
    sol.m_dRefDistance = 5.0;
    WellPair s;
    const double t = 100.0 / (4.0 * u);  // T = S = 1
    Evaluate(sol, {0.0, 1.0, 1.0, beta / 2.0, 1.0, 10.0}, s, t);
    const bool bQuadrature = beta * beta / u < 64.0 / 9.0;
    (bQuadrature ? nQuadrature : nLaplace)++;
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), h,
                bQuadrature ? kQuadrature * h : kStehfest12 * h + kStehfestTail)
        << "u = " << u << ", beta = " << beta;
  }
  EXPECT_GT(nQuadrature, 10);
  EXPECT_GT(nLaplace, 10);
  CSolHantush1960 sol;
  EXPECT_NEAR(sol.HantushH(0.3, 0.0), -std::expint(-0.3), 2e-7);
}

TEST(Hantush1960AquitardStorage, AgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/hantush1960.csv");
  int n = 0;
  for (const auto& r : rows) {
    if (r[0] != 1.0) continue;
    const double u = r[1];
    CSolHantush1960AquitardStorage sol;
    sol.m_dRefDistance = 20.0;
    WellPair s;
    s.xo = 10.0;  // half r_ref: the fitted values are twice those at the point
    s.dRate = 2.0;
    const double t = 100.0 / (4.0 * u);
    const double v = Evaluate(sol, {0.0, 1.0, 1.0, 2 * r[2], 2 * r[3], 2 * r[4], 2 * r[5]}, s, t);
    EXPECT_NEAR(v, 2.0 / (4 * kPi) * r[6], kStehfest12 * 2.0 / (4 * kPi) * r[6]) << "u = " << u;
    ++n;
  }
  EXPECT_EQ(n, 6);
}

TEST(Hantush1960AquitardStorage, NoAquitardStorageIsHantushJacob) {
  // Hantush's published W(u, r/B) (values.md, mpmath oracle column), one aquitard
  // of beta' = 0, then split over both aquitards: (r/B)^2 = (r/B')^2 + (r/B")^2.
  struct Case {
    double u, rB, w;
  };
  for (const Case c :
       {Case{1e-2, 0.1, 3.815016521}, Case{1e-4, 0.01, 8.398258597}, Case{0.1, 0.5, 1.442195722},
        Case{1.0, 1.0, 0.1854748106}, Case{1e-6, 1.0, 0.8420488765}}) {
    CSolHantush1960AquitardStorage sol;
    WellPair s;
    const double t = 100.0 / (4.0 * c.u);
    Evaluate(sol, {0.0, 1.0, 1.0, c.rB, 0.0, 0.0, 0.0}, s, t);
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), c.w, kStehfest12 * c.w) << c.u << " " << c.rB;
    const double a = c.rB * 0.6, b = c.rB * 0.8;
    Evaluate(sol, {0.0, 1.0, 1.0, a, 0.0, b, 0.0}, s, t);
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), c.w, kStehfest12 * c.w) << c.u << " " << c.rB;
  }
}

TEST(Hantush1960, PartialPenetrationWithoutLeakageIsHantushsSeries) {
  struct Case {
    double u, r;
    int nObsPen;
  };
  for (const Case& c : {Case{1e-3, 3.0, 1}, Case{0.1, 3.0, 1}, Case{1e-3, 1.0, 2}, Case{0.05, 6.0, 2}}) {
    CSolHantush1960 sol;
    const WellPair s = PartiallyPenetratingPair(c.r, c.nObsPen);
    const double t = c.r * c.r / (4.0 * c.u);
    Evaluate(sol, {0.0, 1.0, 1.0, 0.0, 1.0, 10.0}, s, t);
    const double dExpected =
        HantushPartialPenetration(c.u, c.r * kPi / 10.0, 0.2, 0.6, 0.5, 0.9, c.nObsPen == 2, 0.7);
    // The reference's W(u, beta) by Simpson's rule carries about 1e-6.
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), dExpected, kStehfest12 * std::abs(dExpected) + 1e-5)
        << c.u << " " << c.r << " " << c.nObsPen;
  }
}

// The Laplace form with partially penetrating wells at q^2 = p (beta = 0), r = sqrt(a)
// in an aquifer of b = 1 (Kz/Kr = 1), against mpmath: the eigenfunction sum where it
// fades, the infinite-thickness limit where it cannot (partial_penetration_laplace.csv,
// generator beside it). The eigenfunctions stop on a bound of their terms that leaves
// up to 1e-7; the images are summed to 1e-9 and must take every row with small a
// (the eigenfunctions would need 1e4 to 1e9 terms there, more than their cap).
TEST(Hantush1960, PartialPenetrationSumAgreesWithMpmathOnBothRoutes) {
  const auto rows = test::ReadReferenceTable("../solutions/partial_penetration_laplace.csv");
  int nImages = 0, nEigen = 0;
  for (const auto& row : rows) {
    const bool bPiezometer = row[0] == 1.0;
    const double q = row[1], a = row[2], v = row[7];
    WellPair s;
    s.b = 1.0;
    s.bPartialPenetration = true;
    s.xo = std::sqrt(a);
    s.rw = s.xo / 10.0;
    s.nSrcPen = 1;
    s.dSrcTop = row[3];
    s.dSrcBottom = row[4];
    s.nObsPen = bPiezometer ? 2 : 1;
    s.dObsTop = s.dObsDepth = row[5];
    s.dObsBottom = bPiezometer ? 1.0 : row[6];
    CSolHantush1960 sol;
    Evaluate(sol, {0.0, 1.0, 1.0, 0.0, 1.0, 1.0}, s, 1.0);
    const double p = q * q;
    const PenetrationRatios& g = sol.m_ratios;
    const double dK0 = BesselK0(q, kBesselPlain);
    std::feclearexcept(FE_DIVBYZERO);
    const PartialPenetrationSum sum = PartialPenetrationLaplace(p, dK0, a, g, bPiezometer, 1e-8, 25000);
    // Where a screen meets its reflection in the bottom the remainder has no bound to divide out.
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO)) << "q = " << q << ", a = " << a;
    (sum.bImages ? nImages : nEigen)++;
    EXPECT_EQ(sum.bImages, a < 0.04) << "q = " << q << ", a = " << a;
    EXPECT_NEAR(sol.LaplaceSolution(p, 0) * p / 2.0, v, (sum.bImages ? 1e-9 : 1e-7) * v)
        << "q = " << q << ", a = " << a << ", piezometer " << bPiezometer;
    EXPECT_TRUE(sol.NoValueReason().empty());
  }
  EXPECT_GE(nImages, 8);
  EXPECT_GE(nEigen, 3);

  // A sum that reaches its cap has no value, and says why.
  CSolHantush1960 sol;
  Evaluate(sol, {0.0, 1.0, 1.0, 0.0, 1.0, 10.0}, PartiallyPenetratingPair(3.0, 1), 1.0);
  sol.ClearNoValue();
  sol.m_nMaxSeriesTerms = 3;
  EXPECT_EQ(sol.LaplaceSolution(1.0, 0), 0.0);
  EXPECT_NE(sol.NoValueReason().find("did not converge"), std::string::npos);
}

TEST(Hantush1960, SweepOverTheValidityLimitsStaysFinite) {
  CSolHantush1960 early;
  CSolHantush1960AquitardStorage full;
  early.m_dRefDistance = full.m_dRefDistance = 10.0;
  int nValues = 0;
  for (double leaky : {0.0, 1e-6, 0.01, 1.0, 10.0, 100.0})
    for (double T : {1e-20, 1.0, 1e10})
      for (double S : {1e-20, 1e-4, 1.0})
        for (double t : {1e-30, 1e-6, 1.0, 1e6, 1e30}) {
          for (bool bPP : {false, true}) {
            WellPair s;
            s.bPartialPenetration = bPP;
            s.nSrcPen = s.nObsPen = bPP ? 1 : 0;
            s.dSrcBottom = 4.0;
            s.dObsTop = 6.0;
            const double v = Evaluate(early, {0.0, T, S, leaky, 1.0, 10.0}, s, t);
            ASSERT_TRUE(std::isfinite(v)) << leaky << " " << T << " " << S << " " << t << " " << bPP;
            ++nValues;
          }
          WellPair s;
          const double v = Evaluate(full, {0.0, T, S, leaky, leaky, leaky / 2, leaky / 3}, s, t);
          ASSERT_TRUE(std::isfinite(v)) << leaky << " " << T << " " << S << " " << t;
          ++nValues;
        }
  EXPECT_EQ(nValues, 6 * 3 * 3 * 5 * 3);
}

TEST(Hantush1960, RecordsNameTheLeakyValuesPerDistanceWithSeveralWells) {
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 4.0;
  host.m_values[kSlotLeakage] = 0.2;
  host.m_values[kSlotLeakyBeta] = 0.05;
  host.m_values[kSlotLeakage2] = 0.3;
  host.m_values[kSlotLeakyBeta2] = 0.07;
  CSolHantush1960AquitardStorage full;
  ASSERT_EQ(full.InitParameters(host), 6);
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 2);
  EXPECT_EQ(host.m_rec.m_familyParams[2], 4);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[2], 8);
  full.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "r/B'");
  EXPECT_EQ(host.m_rec.m_paramNames[6], "beta\"");
  host.m_nObservationWells = 2;
  host.m_dRefDistance = 50.0;
  full.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "1/B'");
  EXPECT_EQ(host.m_rec.m_paramNames[4], "beta'/r");
  EXPECT_EQ(host.m_rec.m_paramNames[5], "1/B\"");
  EXPECT_EQ(host.m_rec.m_paramNames[6], "beta\"/r");
  for (int i = 3; i <= 6; ++i) {
    EXPECT_EQ(host.m_rec.m_paramFactors[i], 1.0 / 50.0);
    EXPECT_EQ(host.m_rec.m_paramKinds[i], kKindPerLength);
  }
  full.SetParameters(host.m_rec.m_paramValues.Data(), 1.0);
  EXPECT_EQ(full.m_dLeakage2, 0.3);
  EXPECT_EQ(full.m_dBeta2, 0.07);

  CSolHantush1960 early;
  ASSERT_EQ(early.InitParameters(host), 5);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[1], 8);
  early.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "beta/r");
  EXPECT_EQ(early.GetStehfestN(), 12);
}

}  // namespace sol_hantush1960_test

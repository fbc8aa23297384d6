// The slug-test bases and the straight-line solutions against independent
// references: Bouwer and Rice's ln(Re/rw) and conductivity and Hvorslev's shape
// factors and time lag (mpmath values of the shared reference set, copied here
// with their arguments), closed forms of the damped oscillator, and limiting cases.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "fake_host.h"
#include "solutions/slug_test_well.h"
#include "solutions/sol_slug_straight_line.h"
#include "solutions/sol_slug_type_curve.h"

namespace slug_straight_line_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using test::SlugTestWell;

namespace {

constexpr double kPi = std::numbers::pi;

// ---- Shape factors ----------------------------------------------------------------------

TEST(SlugShapeFactors, BouwerRiceEffectiveRadiusMatchesTheReferenceFit) {
  // bouwer_rice_lnRe (Le rw Lw H): screen length, radius, depth of the screen
  // bottom, aquifer thickness. The reference is another fit of the same published
  // curves, so agreement is that of the curves (a few percent), not of digits.
  struct Row {
    double L, rw, l, b, dLnRe;
  };
  constexpr Row rows[] = {{1, 0.1, 5, 20, 1.64615191109310},
                          {1, 0.1, 5, 5, 2.50160109449599},
                          {3, 0.05, 10, 1000, 3.15818614462115},
                          {10, 0.05, 10, 10, 4.14107807561912},
                          {10, 0.34375, 17.92, 18.92, 2.65939667588085}};
  for (const Row& r : rows) {
    const double F = BouwerRiceShapeFactor(r.L, r.rw, r.l, r.b, nullptr);
    EXPECT_NEAR(1.0 / F, r.dLnRe, 0.03 * r.dLnRe) << r.L << " " << r.l << " " << r.b;
  }
}

TEST(SlugShapeFactors, BouwerRiceCoefficientsFollowThePublishedCurves) {
  // The values the method's curve fits give at L/rw = 10 and 100 (three decimals).
  const BouwerRiceCoefficients c10 = BouwerRiceCurves(1.0), c100 = BouwerRiceCurves(2.0);
  EXPECT_NEAR(c10.dA, 1.900, 5e-4);
  EXPECT_NEAR(c10.dB, 0.263, 5e-4);
  EXPECT_NEAR(c10.dC, 1.283, 5e-4);
  EXPECT_NEAR(c100.dA, 4.422, 5e-4);
  EXPECT_NEAR(c100.dB, 0.718, 5e-4);
  EXPECT_NEAR(c100.dC, 4.329, 5e-4);
  // An independent fit of the same graphs (bouwer_rice_ABC) where both fits are tight.
  struct Row {
    double x, A, B, C;
  };
  constexpr Row rows[] = {{20, 2.14762007593600, 0.339144483008000, 1.56793509456000},
                          {50, 3.04924966562500, 0.488004323750000, 2.64968713125000},
                          {100, 4.29067330000000, 0.725178280000000, 4.24831410000000},
                          {200, 6.01048960000000, 1.15808528000000, 6.77398560000000},
                          {500, 8.07606250000000, 2.12817500000000, 10.6183125000000},
                          {1000, 9.05200000000000, 2.83090000000000, 12.2130000000000}};
  for (const Row& r : rows) {
    const BouwerRiceCoefficients c = BouwerRiceCurves(std::log10(r.x));
    EXPECT_NEAR(c.dA, r.A, 0.06 * r.A) << r.x;
    EXPECT_NEAR(c.dB, r.B, 0.06 * r.B) << r.x;
    EXPECT_NEAR(c.dC, r.C, 0.06 * r.C) << r.x;
  }
}

TEST(SlugShapeFactors, HvorslevFactorIsTheCylindricalIntakeFactor) {
  // Hvorslev's shape factor F_H = 2 pi L F: the intake touching a boundary (not
  // halved: hvorslev_F, confined with the screen at the top) and in uniform soil
  // away from boundaries (halved: hvorslev_F_case8).
  struct Row {
    double L, rw, dF;
    bool bHalved;
  };
  constexpr Row rows[] = {{1, 0.05, 1.70298921759946, false},   {5, 0.05, 5.92938779113371, false},
                          {10, 0.025, 9.39947463591448, false}, {1, 0.05, 2.09563645243765, true},
                          {5, 0.05, 6.82173365935982, true},    {1.5, 0.0254, 2.31069809955554, true}};
  for (const Row& r : rows) {
    CSolHvorslev1951 sol;
    SlugTestWell w;
    w.b = 100.0;
    w.rc = w.rw = r.rw;
    w.dTop = r.bHalved ? 10.0 : 0.0;
    w.dBottom = w.dTop + r.L;
    const double p[] = {0.0, 1e-4, 1.0};
    w.LoadInto(sol, p);
    EXPECT_NEAR(2.0 * kPi * r.L * sol.GetAuxValue(), r.dF, 1e-12 * r.dF) << r.L << " " << r.rw;
  }
  // A screen over the whole thickness: 1/ln(200) whatever the radii.
  CSolHvorslev1951 sol;
  SlugTestWell w;
  w.dTop = 0.0;
  w.dBottom = w.b;
  w.rw = 0.3;
  const double p[] = {0.0, 1e-4, 1.0};
  w.LoadInto(sol, p);
  EXPECT_NEAR(sol.GetAuxValue(), 0.18874, 5e-6);
  std::string strLabel;
  EXPECT_EQ(sol.GetAuxLabel(strLabel), 1);
  EXPECT_EQ(strLabel, "Log Factor:  ");
}

TEST(SlugShapeFactors, UnconfinedScreenAtTheTopIsHalvedConfinedIsNot) {
  const double p[] = {0.0, 1e-4, 1.0};
  SlugTestWell w;
  w.b = 50.0;
  w.dTop = 0.0;
  w.dBottom = 4.0;
  CSolHvorslev1951 confined(0x10300), unconfined(0x30200);
  w.LoadInto(confined, p);
  w.LoadInto(unconfined, p);
  const double m = 4.0 / 0.05;
  EXPECT_NEAR(confined.GetAuxValue(), 1.0 / std::asinh(m), 1e-14);
  EXPECT_NEAR(unconfined.GetAuxValue(), 1.0 / std::asinh(m / 2.0), 1e-14);
}

// ---- Straight line ------------------------------------------------------------------------

TEST(SlugStraightLine, HvorslevHeadFallsWithTheBasicTimeLag) {
  // hvorslev_K (rc F T0): K = pi rc^2 / (F T0); the normalized head at T0 is 1/e
  // and at 5 T0 exp(-5) (hvorslev_head).
  struct Row {
    double rc, L, FH, T0, K;
  };
  constexpr Row rows[] = {{0.05, 5, 6.82173365935982, 30, 3.83772514249285e-5},
                          {0.0254, 1.5, 2.31069809955554, 10, 0.0}};
  for (const Row& r : rows) {
    CSolHvorslev1951 sol;
    SlugTestWell w;
    w.b = 100.0;
    w.rc = r.rc;
    w.rw = r.rc == 0.05 ? 0.05 : 0.0254;
    w.dTop = 10.0;
    w.dBottom = 10.0 + r.L;
    const double K = kPi * r.rc * r.rc / (r.FH * r.T0);
    if (r.K > 0.0) {
      EXPECT_NEAR(K, r.K, 1e-12 * r.K);  // the reference's K
    }
    const double p[] = {0.0, K, 0.8};
    w.LoadInto(sol, p);
    EXPECT_NEAR(sol.DimensionlessDrawdown(r.T0), 0.367879441171442, 1e-8);
    EXPECT_NEAR(sol.DimensionlessDrawdown(5.0 * r.T0) / 0.00673794699908547, 1.0, 1e-8);
    EXPECT_NEAR(sol.EvaluateAt(r.T0), 0.8 * 0.367879441171442, 1e-8);
  }
}

TEST(SlugStraightLine, BouwerRiceConductivityReproducesTheRecordedDecline) {
  // bouwer_rice_K (rc Le rw Lw H t y0 yt): the reference K makes our head fall from
  // y0 to yt in t, within the few percent by which the two curve fits differ.
  struct Row {
    double rc, L, rw, l, b, t, y0, yt, K;
  };
  constexpr Row rows[] = {{0.05, 1, 0.1, 5, 20, 60, 0.5, 0.1, 5.51954019862308e-5},
                          {0.025, 1.5, 0.05, 6, 6, 30, 0.8, 0.2, 3.26997834205608e-5},
                          {0.025, 1.5, 0.05, 6, 40, 30, 0.8, 0.2, 2.47031046151286e-5}};
  for (const Row& r : rows) {
    CSolBouwerRice1976 sol;
    SlugTestWell w;
    w.b = r.b;
    w.rc = r.rc;
    w.rw = r.rw;
    w.dTop = r.l - r.L;
    w.dBottom = r.l;
    const double p[] = {0.0, r.K, r.y0};
    w.LoadInto(sol, p);
    const double dLog = std::log(sol.EvaluateAt(r.t) / r.y0);
    EXPECT_NEAR(dLog, std::log(r.yt / r.y0), 0.03 * std::fabs(std::log(r.yt / r.y0))) << r.b;
  }
}

TEST(SlugStraightLine, ZeroShapeFactorNeverDeclinesAndTheExponentIsFloored) {
  struct CFlat : CSolSlugStraightLine {
    double DimensionlessDrawdown(double t) override { return CSolSlugStraightLine::DimensionlessDrawdown(t); }
    double GetAuxValue() const override { return m_dF; }
    double m_dF = 0.0;
  } sol;
  SlugTestWell w;
  const double p[] = {0.0, 1e-3, 1.0};
  w.LoadInto(sol, p);
  for (double t : {0.0, 1.0, 1e6}) EXPECT_EQ(sol.DimensionlessDrawdown(t), 1.0);
  sol.m_dF = 1.0;
  EXPECT_EQ(sol.DimensionlessDrawdown(1e12), std::exp(-307.0));
  EXPECT_GT(sol.DimensionlessDrawdown(1e12), 0.0);
}

TEST(SlugStraightLine, DrawnLineGivesConductivityAndInterceptOrRefusesARisingLine) {
  CSolHvorslev1951 sol;
  SlugTestWell w;
  const double K = 2e-4, y0 = 0.6;
  double p[] = {0.0, K, y0};
  w.LoadInto(sol, p);
  // Two points of the solution's own line on the log10 plot, drawn by hand.
  const double t1 = 10.0, t2 = 200.0;
  const double F = sol.GetAuxValue(), L = 1.0, rc = 0.05;
  auto y = [&](double t) { return std::log10(y0) - 2.0 * K * L * F * t / (rc * rc) / std::log(10.0); };
  double out[] = {0.0, 1.0, 1.0};
  ASSERT_EQ(sol.MatchFromPoints(out, t1, y(t1), t2, y(t2)), 1);
  EXPECT_NEAR(out[2], y0, 1e-12);
  EXPECT_NEAR(out[1], K * 1.1515 / (std::log(10.0) / 2.0), 1e-12 * K);  // the method's 1.1515
  // Normalized head: the intercept is a fraction of H(0).
  sol.m_bNormalizedHead = true;
  ASSERT_EQ(sol.MatchFromPoints(out, t1, y(t1) - std::log10(y0), t2, y(t2) - std::log10(y0)), 1);
  EXPECT_NEAR(out[2], w.H0, 1e-12);
  // A rising line is refused with a status for the caller, and nothing changes.
  double keep[] = {0.0, 3.0, 4.0};
  EXPECT_EQ(sol.MatchFromPoints(keep, t1, -1.0, t2, -0.5), kMatchInvalidSlope);
  EXPECT_EQ(keep[1], 3.0);
  EXPECT_EQ(keep[2], 4.0);
  // A degenerate line changes nothing and is no error.
  EXPECT_EQ(sol.MatchFromPoints(keep, t1, -1.0, t1, -0.5), 1);
  EXPECT_EQ(keep[1], 3.0);
}

TEST(SlugStraightLine, RecordShowsConductivityAsTransmissivityOverThickness) {
  solution_tests::CFakeHost host;
  host.m_values[kSlotThickness] = 20.0;
  host.m_values[kSlotTransmissivity] = 4e-3;
  host.m_values[kSlotInitialDisplacement] = 0.7;
  host.m_named.m_namedMin[kSlotTransmissivity] = 1e-5;
  host.m_named.m_namedMax[kSlotTransmissivity] = 1.0;
  CSolBouwerRice1976 sol(0x10100);
  ASSERT_EQ(sol.InitParameters(host), 2);
  EXPECT_TRUE(host.m_guesses.empty());
  const ParamRecord& rec = host.m_rec;
  EXPECT_EQ(rec.m_paramNames[1], "K");
  EXPECT_EQ(rec.m_paramNames[2], "y0");
  EXPECT_DOUBLE_EQ(rec.m_paramValues[1], 2e-4);
  EXPECT_DOUBLE_EQ(rec.m_paramMin[1], 5e-7);
  EXPECT_DOUBLE_EQ(rec.m_paramMax[1], 0.05);
  EXPECT_EQ(rec.m_paramValues[2], 0.7);
  host.m_rec.m_paramValues[1] = 1e-3;
  sol.StoreParameters(host);
  EXPECT_DOUBLE_EQ(host.m_values[kSlotTransmissivity], 0.02);
  EXPECT_DOUBLE_EQ(host.m_named.m_namedMax[kSlotTransmissivity], 1.0);
  // No transmissivity yet: the straight-line guesses run first.
  host.m_values[kSlotTransmissivity] = -1.0;
  sol.InitParameters(host);
  ASSERT_EQ(host.m_guesses.size(), 1u);
  EXPECT_EQ(host.m_guesses[0], kGuessSlugStraightLine);
}

TEST(SlugStraightLine, OneClassServesBothAquiferTypes) {
  CSolBouwerRice1976 br(0x10100);
  EXPECT_EQ(br.GetCode(), 0x10100u);
  EXPECT_EQ(br.GetTitle(), "Confined\tBouwer-Rice (1976)");
  EXPECT_EQ(br.GetHelpKey(), "Confined>Bouwer-Rice");
  br.SetVariant(0x30100);
  EXPECT_EQ(br.GetTitle(), "Unconfined\tBouwer-Rice (1976)");
  EXPECT_EQ(br.GetDescription(),
            "Straight-line solution for a single-well slug test in an unconfined aquifer with a partially "
            "penetrating well.");
  EXPECT_TRUE(br.IsSlugTest());
  CSolHvorslev1951 hv;
  hv.SetSolutionId(0x30200);
  EXPECT_EQ(hv.GetCode(), 0x30200u);
  EXPECT_EQ(hv.GetHelpKey(), "Unconfined>Hvorslev");
  EXPECT_EQ(hv.GetShortName(), "Hvorslev");
}

// ---- Inertial ---------------------------------------------------------------------------------

// x'' + 2 z x' + x = 0, x(0) = 1, x'(0) = 0 from its characteristic roots in
// complex arithmetic (one formula for every damping but the double root).
double Oscillator(double z, double w) {
  const std::complex<double> s = std::sqrt(std::complex<double>(z * z - 1.0));
  const std::complex<double> r1 = -z + s, r2 = -z - s;
  return std::real((r1 * std::exp(r2 * w) - r2 * std::exp(r1 * w)) / (r1 - r2));
}

TEST(SlugInertial, ResponseIsTheDampedOscillator) {
  for (double z : {0.05, 0.2, 0.7, 0.999, 1.001, 1.5, 4.0, 30.0})
    for (double w : {0.0, 0.1, 1.0, 3.0, 10.0, 40.0})
      EXPECT_NEAR(CSolSlugInertial::DampedOscillator(z, w), Oscillator(z, w), 1e-8) << z << " " << w;
  for (double w : {0.0, 0.5, 2.0, 20.0})
    EXPECT_NEAR(CSolSlugInertial::DampedOscillator(1.0, w), std::exp(-w) * (w + 1.0), 1e-15);
}

TEST(SlugInertial, ButlerUsesTheHvorslevFactorAndTheGeometryDamping) {
  CSolButler1998 sol;
  SlugTestWell w;
  w.g = 9.80665;
  const double K = 1e-2, Le = 12.0;
  const double p[] = {0.0, K, Le};
  w.LoadInto(sol, p);
  const double F = 1.0 / std::asinh(1.0 / 0.05 / 2.0);
  EXPECT_NEAR(sol.GetAuxValue(), F, 1e-14);
  const double z = 0.05 * 0.05 / (4.0 * F * 1.0 * K) * std::sqrt(w.g / Le);
  EXPECT_NEAR(sol.DampingParameter(), z, 1e-14);
  ASSERT_LT(z, 1.0);
  const double omega = std::sqrt(w.g / Le);
  for (double t : {0.3, 1.0, 2.5, 7.0}) EXPECT_NEAR(sol.EvaluateAt(t), w.H0 * Oscillator(z, omega * t), 1e-8);
  // Zero crossings a half damped period apart.
  const double Td = 2.0 * kPi / (omega * std::sqrt(1.0 - z * z));
  const double d = std::sqrt(1.0 - z * z);
  const double t0 = (kPi - std::atan(d / z)) / (omega * d);  // tan(d w) = -d / z
  EXPECT_NEAR(sol.DimensionlessDrawdown(t0), 0.0, 1e-10);
  EXPECT_NEAR(sol.DimensionlessDrawdown(t0 + Td / 2.0), 0.0, 1e-10);
  // Before the slug there is nothing to oscillate.
  EXPECT_EQ(sol.DimensionlessDrawdown(-1.0), 1.0);
}

TEST(SlugInertial, FrictionOnlyWithItsSwitchAndDampingRoundTrips) {
  CSolSpringerGelhar1991 sol;
  SlugTestWell w;
  w.nu = 0.1;  // large, to be seen
  const double p[] = {0.0, 5e-4, 3.0};
  w.LoadInto(sol, p);
  EXPECT_EQ(sol.FrictionTerm(), 0.0);
  w.bFriction = true;
  w.LoadInto(sol, p);
  const double Lth = w.H - 1.0 + 0.5 * 1.0;  // rc = rw
  EXPECT_NEAR(sol.TheoreticalEffectiveLength(), Lth, 1e-12);
  EXPECT_NEAR(sol.FrictionTerm(), 4.0 * w.nu * Lth / (w.g * w.rc * w.rc), 1e-12);
  double Le = 0.0;
  ASSERT_EQ(sol.DampingFromGeometry(5e-4, 0.3, Le), 1);
  const double q[] = {0.0, 5e-4, Le};
  sol.SetParameters(q, 1.0);
  EXPECT_NEAR(sol.DampingParameter(), 0.3, 1e-12);
  std::string strLabel;
  sol.GetAuxLabel(strLabel);
  EXPECT_EQ(strLabel, "ln(Re/rw):  ");
}

// A level within the screen (H = 0.2 above the bottom of a screen of 1): only the submerged
// 0.2 holds water, the column's length is 0.2 (rc/rw)^4 / 2 = 0.1, and the friction with it is
// positive. (H - L) + L (rc/rw)^4 / 2 gave -0.3: the friction then fed the oscillation, and
// the head grew without bound instead of dying away.
TEST(SlugInertial, LevelWithinTheScreenHoldsOnlyItsSubmergedColumn) {
  CSolButler1998 butler;
  CSolSpringerGelhar1991 springer;
  for (CSolSlugInertial* sol : {static_cast<CSolSlugInertial*>(&butler), static_cast<CSolSlugInertial*>(&springer)}) {
    SlugTestWell w;
    w.H = 0.2;
    w.nu = 0.5;  // large, to be seen
    w.bFriction = true;
    const double p[] = {0.0, 5e-4, 3.0};
    w.LoadInto(*sol, p);
    EXPECT_NEAR(sol->TheoreticalEffectiveLength(), 0.1, 1e-15);
    EXPECT_NEAR(sol->FrictionTerm(), 4.0 * w.nu * 0.1 / (w.g * w.rc * w.rc), 1e-12);
    for (double t : {1.0, 10.0, 100.0, 1000.0}) EXPECT_LE(std::abs(sol->DimensionlessDrawdown(t)), 1.0) << t;
  }
}

TEST(SlugInertial, DragOfOnePeriodSetsLengthAndConductivity) {
  CSolButler1998 sol;
  SlugTestWell w;
  const double p[] = {0.0, 1e-2, 12.0};
  w.LoadInto(sol, p);
  const double z0 = sol.DampingParameter();
  // The drag halves the frequency and asks for an amplitude ratio of damping 0.3.
  const double zNew = 0.3;
  const double q = 2.0 * kPi / std::sqrt(1.0 - z0 * z0);
  const double h = std::exp(-zNew * q) - std::exp(-z0 * q);
  double out[] = {0.0, 1e-2, 12.0};
  ASSERT_EQ(sol.MatchFromPoints(out, 1.0, 0.0, 2.0, h * w.H0), 1);
  const double u = std::sqrt(w.g / 12.0) / 2.0;
  EXPECT_NEAR(out[2], w.g / (u * u), 1e-9 * out[2]);
  // The conductivity that gives damping 0.3 at the new frequency.
  const double q2[] = {0.0, out[1], out[2]};
  sol.SetParameters(q2, 1.0);
  EXPECT_NEAR(sol.DampingParameter(), zNew, 1e-9);
}

TEST(SlugInertial, RecordNamesTheReportedValuesAndOffersLe) {
  solution_tests::CFakeHost host;
  host.m_values[kSlotThickness] = 10.0;
  host.m_values[kSlotTransmissivity] = -1.0;
  host.m_values[kSlotEffectiveLength] = 4.0;
  CSolButler1998 sol;
  ASSERT_EQ(sol.InitParameters(host), 2);
  ASSERT_EQ(host.m_guesses.size(), 1u);
  EXPECT_EQ(host.m_guesses[0], kGuessSlugInertial);
  const ParamRecord& rec = host.m_rec;
  EXPECT_DOUBLE_EQ(rec.m_paramValues[1], 0.9);  // the fake's guess T = 9 over b
  EXPECT_EQ(rec.m_paramNames[2], "Le");
  EXPECT_EQ(rec.m_paramNames[3], "C(D)");
  EXPECT_EQ(rec.m_paramNames[4], "L");
  EXPECT_EQ(rec.m_nFamilyParamCount, 1);
  EXPECT_EQ(rec.m_familyParams[1], 2);
  EXPECT_EQ(rec.m_familyCurveKinds[1], 5);
}

}  // namespace

}  // namespace slug_straight_line_test

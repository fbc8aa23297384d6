// Cooley-Case (1973) against mpmath (tests/data/solutions/cooley_case_butler.csv,
// generator beside it, an independent Robin-top form of the aquitard inverted by
// Talbot and de Hoog) and its limits: without drainage resistance and S'/Sy the
// aquitard's top is held, which is Hantush (1960) with one aquitard
// (hantush1960.csv); as beta goes to 0 as well it is Hantush-Jacob (Hantush's
// published W(u, r/B), hantush_jacob.csv); beta = 0 is Theis.
#include "solutions/sol_cooley_case1973.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "solutions/solution_params.h"
#include "well_pair.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

// 12 Stehfest terms: about 1e-4 relative, up to 3e-4 at early times and 5e-4
// where u reaches 1.
constexpr double kStehfest12 = 3e-4;
constexpr double kStehfest12Early = 5e-4;

// s_D at u = r^2 S / (4 T t) with T = S = 1 at r = 10 (the leaky values unscaled).
double AtU(CSolCooleyCase1973& sol, double u, double rB, double beta, double storage, double thickness) {
  WellPair s;
  const double t = 100.0 / (4.0 * u);
  Evaluate(sol, {0.0, 1.0, 1.0, rB, beta, storage, thickness}, s, t);
  return sol.DimensionlessDrawdown(t);
}

}  // namespace

TEST(CooleyCase1973, AgreesWithMpmath) {
  int n = 0;
  for (const auto& r : test::ReadReferenceTable("../solutions/cooley_case_butler.csv")) {
    if (r[0] != 0.0) continue;
    CSolCooleyCase1973 sol;
    const double dTolerance = r[1] < 1.0 ? kStehfest12 : kStehfest12Early;
    EXPECT_NEAR(AtU(sol, r[1], r[2], r[3], r[4], r[5]), r[6], dTolerance * r[6]) << "u = " << r[1];
    ++n;
  }
  EXPECT_EQ(n, 7);
}

TEST(CooleyCase1973, HeldTopIsHantush1960) {
  int n = 0;
  for (const auto& r : test::ReadReferenceTable("../solutions/hantush1960.csv")) {
    if (r[0] != 1.0 || r[4] != 0.0) continue;
    CSolCooleyCase1973 sol;
    EXPECT_NEAR(AtU(sol, r[1], r[2], r[3], 0.0, 0.0), r[6], kStehfest12 * r[6]) << "u = " << r[1];
    ++n;
  }
  EXPECT_EQ(n, 3);
}

TEST(CooleyCase1973, NoAquitardStorageIsHantushJacob) {
  int n = 0;
  for (const auto& r : test::ReadReferenceTable("../solutions/hantush_jacob.csv")) {
    if (r[0] < 0.0) continue;  // the dimensional rows
    CSolCooleyCase1973 sol;
    EXPECT_NEAR(AtU(sol, r[0], r[1], 1e-9, 0.0, 0.0), r[3], kStehfest12 * r[3] + 1e-8)
        << "u = " << r[0] << ", r/B = " << r[1];
    ++n;
  }
  EXPECT_EQ(n, 36);
}

TEST(CooleyCase1973, NoBetaIsTheisAndRThroughTheReferenceDistance) {
  for (double u : {1e-5, 1e-2, 0.5, 3.0}) {
    CSolCooleyCase1973 sol;
    EXPECT_NEAR(AtU(sol, u, 0.3, 0.0, 0.5, 2.0), E1(u), kStehfest12 * E1(u)) << u;
  }
  // Fitted at r_ref = 20, the point at r = 10 sees half of r/B and beta.
  CSolCooleyCase1973 scaled, plain;
  scaled.m_dRefDistance = 20.0;
  WellPair s;
  s.dRate = 3.0;
  const double v = Evaluate(scaled, {0.0, 2.0, 1e-3, 0.2, 0.04, 0.1, 0.5}, s, 5.0);
  EXPECT_DOUBLE_EQ(scaled.m_dLeakageAtR, 0.1);
  EXPECT_DOUBLE_EQ(scaled.m_dBetaAtR, 0.02);
  const double u = 100.0 * 1e-3 / (4.0 * 2.0 * 5.0);
  EXPECT_NEAR(v, 3.0 / (4.0 * std::numbers::pi * 2.0) * AtU(plain, u, 0.1, 0.02, 0.1, 0.5), 1e-12);
}

TEST(CooleyCase1973, SweepOverTheValidityLimitsStaysFinite) {
  CSolCooleyCase1973 sol;
  sol.m_dRefDistance = 10.0;
  int nValues = 0;
  // r/B = 0 with beta > 0 (thick aquitard), h far above 700, and every end of the limits.
  for (double rB : {0.0, 1e-6, 0.1, 100.0})
    for (double beta : {0.0, 1e-6, 1.0, 100.0})
      for (double ratio : {0.0, 1.0, 100.0})
        for (double T : {1e-20, 1.0, 1e10})
          for (double t : {1e-30, 1e-3, 1e6, 1e30}) {
            WellPair s;
            const double v = Evaluate(sol, {0.0, T, 1e-4, rB, beta, ratio, 100.0 - ratio}, s, t);
            ASSERT_TRUE(std::isfinite(v) && v >= 0.0)
                << rB << " " << beta << " " << ratio << " " << T << " " << t;
            ++nValues;
          }
  EXPECT_EQ(nValues, 4 * 4 * 3 * 3 * 4);
}

TEST(CooleyCase1973, RecordNamesTheLeakyValuesPerDistanceWithSeveralWells) {
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 4.0;
  host.m_values[kSlotLeakage] = 0.2;
  host.m_values[kSlotLeakyBeta] = 0.05;
  host.m_values[kSlotStorageRatio] = 0.3;
  host.m_values[kSlotThicknessRatio] = 2.0;
  CSolCooleyCase1973 sol;
  ASSERT_EQ(sol.InitParameters(host), 6);
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 2);
  EXPECT_EQ(host.m_rec.m_familyParams[2], 4);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[1], 3);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[2], 8);
  EXPECT_EQ(host.m_rec.m_paramNames[5], "S'/Sy");
  EXPECT_EQ(host.m_rec.m_paramNames[6], "L/b'");
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "r/B");
  EXPECT_EQ(host.m_rec.m_paramNames[4], "beta");
  host.m_nObservationWells = 2;
  host.m_dRefDistance = 50.0;
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "1/B");
  EXPECT_EQ(host.m_rec.m_paramNames[4], "beta/r");
  EXPECT_EQ(host.m_rec.m_paramFactors[1], 10.0);
  for (int i = 3; i <= 4; ++i) {
    EXPECT_EQ(host.m_rec.m_paramFactors[i], 1.0 / 50.0);
    EXPECT_EQ(host.m_rec.m_paramKinds[i], kKindPerLength);
  }
  sol.SetParameters(host.m_rec.m_paramValues.Data(), 1.0);
  EXPECT_EQ(sol.m_dStorageRatio, 0.3);
  EXPECT_EQ(sol.m_dThicknessRatio, 2.0);
  host.m_rec.m_paramValues[6] = 7.0;
  sol.StoreParameters(host);
  EXPECT_EQ(host.m_values[kSlotThicknessRatio], 7.0);
  EXPECT_EQ(sol.GetStehfestN(), 12);
  EXPECT_EQ(sol.GetCode(), 0x2000Fu);
}

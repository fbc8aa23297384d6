// Butler (1988) against mpmath (tests/data/solutions/cooley_case_butler.csv,
// generator beside it: unscaled Bessel functions at 30 digits, Talbot and de
// Hoog inversion) and against Theis where both zones are alike.
#include "solutions/sol_butler1988.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "solutions/solution_params.h"
#include "well_pair.h"

namespace sol_butler1988_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

// 8 Stehfest terms: about 2e-3 relative while u = r^2 S / (4 T t) stays below 1.
constexpr double kStehfest8 = 2e-3;

}  // namespace

TEST(Butler1988, AgreesWithMpmath) {
  int n = 0;
  for (const auto& r : test::ReadReferenceTable("../solutions/cooley_case_butler.csv")) {
    // The table is shared with other cases; a first column of 1 marks the rows used here.
    if (r[0] != 1.0) continue;
    CSolButler1988 sol;
    WellPair s;
    s.xo = r[6];
    s.rw = 0.01;
    s.dRate = 2.0;
    const double v = Evaluate(sol, {0.0, r[1], r[2], r[3], r[4], r[5]}, s, r[7]);
    // The table holds a dimensionless value, so it is scaled by Q / (4 pi T1), with the 2.0
    // repeating the rate set above; change both together.
    const double dExpected = 2.0 * r[8] / (4.0 * std::numbers::pi * r[1]);
    EXPECT_NEAR(v, dExpected, kStehfest8 * dExpected)
        << "T2 = " << r[3] << ", r = " << r[6] << ", t = " << r[7];
    ++n;
  }
  // Without this count, a filter that matched no row would let the test pass unchecked.
  EXPECT_EQ(n, 8);
}

TEST(Butler1988, EqualZonesAreTheisInsideOnAndOutsideTheDisc) {
  for (double r : {0.5, 10.0, 40.0})
    for (double u : {1e-6, 1e-3, 0.1, 0.5}) {
      CSolButler1988 sol;
      WellPair s;
      s.xo = r;
      const double T = 3.0, S = 2e-4;
      // Solves u = r^2 S / (4 T t) for t, so each distance meets the same four u: r = 0.5 and u =
      // 0.1 give t = 5e-5 / 1.2 = 4.2e-5.
      const double t = r * r * S / (4.0 * T * u);
      // Called only to load parameters and geometry into sol, which DimensionlessDrawdown then
      // reads. With R = 10 the three distances fall inside, on and outside the disc.
      Evaluate(sol, {0.0, T, S, T, S, 10.0}, s, t);
      EXPECT_NEAR(sol.DimensionlessDrawdown(t), E1(u), kStehfest8 * E1(u)) << r << " " << u;
    }
}

TEST(Butler1988, LowOuterTransmissivityLiftsLateDrawdownAndStaysFinite) {
  CSolButler1988 uniform, contrast;
  WellPair s;
  s.xo = 5.0;
  const double dTheis = Evaluate(uniform, {0.0, 1.0, 1e-4, 1.0, 1e-4, 10.0}, s, 1e4);
  const double dLifted = Evaluate(contrast, {0.0, 1.0, 1e-4, 1e-4, 1e-4, 10.0}, s, 1e4);
  // Here u = 6e-8, so the cone has long passed R = 10 and the flow crosses an outer zone with T
  // 1e4 times smaller; 100 is a loose lower bound.
  EXPECT_GT(dLifted, 100.0 * dTheis);
  int nValues = 0;
  for (double T2 : {1e-20, 1e-6, 1.0, 1e10})
    for (double S2 : {1e-20, 1e-4, 1.0})
      for (double R : {1e-10, 1.0, 1e10})
        for (double t : {1e-30, 1e-3, 1e3, 1e30})
          for (double r : {0.0, 5.0, 1e4}) {
            // A new object for each combination keeps state from the previous one out of the
            // result.
            CSolButler1988 sol;
            WellPair w;
            w.xo = r;
            const double v = Evaluate(sol, {0.0, 1.0, 1e-4, T2, S2, R}, w, t);
            ASSERT_TRUE(std::isfinite(v) && v >= 0.0) << T2 << " " << S2 << " " << R << " " << t << " " << r;
            ++nValues;
          }
  EXPECT_EQ(nValues, 4 * 3 * 3 * 4 * 3);
}

TEST(Butler1988, RecordShowsBothTransmissivitiesInTheDataUnit) {
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 4.0;
  host.m_values[kSlotT2] = 0.5;
  host.m_values[kSlotS2] = 1e-3;
  host.m_values[kSlotZoneRadius] = 12.0;
  CSolButler1988 sol;
  ASSERT_EQ(sol.InitParameters(host), 5);
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 0);
  EXPECT_EQ(host.m_rec.m_paramNames[1], "T1");
  EXPECT_EQ(host.m_rec.m_paramNames[5], "R");
  sol.SetParameterFactors(host);
  // Indices follow the order T1, S1, T2, S2, R from 1, so 1 and 3 are the transmissivities and
  // take the unit factor, while S2 stays at 1.
  EXPECT_EQ(host.m_rec.m_paramFactors[1], 10.0);
  EXPECT_EQ(host.m_rec.m_paramFactors[3], 10.0);
  EXPECT_EQ(host.m_rec.m_paramFactors[4], 1.0);
  // Feeds back the values InitParameters put in the record, so the checks below follow T2 and R
  // from host slot to member.
  sol.SetParameters(host.m_rec.m_paramValues.Data(), 1.0);
  EXPECT_EQ(sol.m_dT2, 0.5);
  EXPECT_EQ(sol.m_dZoneRadius, 12.0);
  EXPECT_EQ(sol.GetStehfestN(), 14);
  EXPECT_EQ(sol.GetCode(), 0x1001Cu);
  EXPECT_FALSE(sol.m_bImageWells);
}

}  // namespace sol_butler1988_test

// Tartakovsky-Neuman (2007): with a very large kD the unsaturated zone drains at
// once and the solution is Neuman (1974), checked against the same high-precision
// values (tests/data/solutions/neuman.csv); a slowly draining zone delays the
// drawdown; its record and accuracy options.
#include "solutions/sol_tartakovsky_neuman2007.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "well_pair.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
// 12 Stehfest terms in y, adaptive quadrature at 1e-4 between the zeros of J0.
constexpr double kHankelStehfest12 = 1e-3;

// s_D at ts: T = 1, Sy = 1, S = sigma, b = r = 1; Kz/Kr = beta there.
double SD(CSolTartakovskyNeuman2007& sol, double ts, double beta, double sigma, double zD, double kD) {
  return 4.0 * kPi * Evaluate(sol, {0.0, 1.0, sigma, 1.0, beta, kD}, UnitDistancePair(zD), ts * sigma);
}

}  // namespace

TEST(TartakovskyNeuman2007, InstantDrainageIsNeuman1974) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman.csv");
  int nChecked = 0;
  for (const auto& r : rows) {
    if (r[0] != 0.0 || r[1] < 1.0) continue;  // kind 0 behind the steep front
    CSolTartakovskyNeuman2007 sol;
    const double v = SD(sol, r[1], r[2], r[3], r[4], 1e7);
    EXPECT_NEAR(v, r[5], kHankelStehfest12 * r[5]) << r[1] << " " << r[2] << " " << r[3] << " " << r[4];
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 8);
}

TEST(TartakovskyNeuman2007, SlowDrainageDeepensTheDrawdown) {
  // The water table is fed less by a slowly draining zone: more drawdown in the
  // delayed-yield stage.
  CSolTartakovskyNeuman2007 fast, slow;
  EXPECT_GT(SD(slow, 100.0, 0.5, 0.01, -1.0, 0.1), 1.02 * SD(fast, 100.0, 0.5, 0.01, -1.0, 1e7));
}

TEST(TartakovskyNeuman2007, OptionsAgreeAndRecord) {
  // Every accuracy option inverts the same transform; the research option keeps
  // its adaptive inversion instead of falling back to the default.
  CSolTartakovskyNeuman2007 ref;
  const double want = SD(ref, 10.0, 0.5, 0.01, -1.0, 1.0);
  for (int nOption : {1, 3, 4, 5}) {
    CSolTartakovskyNeuman2007 sol;
    sol.SetSelectedOption(nOption);
    EXPECT_NEAR(SD(sol, 10.0, 0.5, 0.01, -1.0, 1.0), want, 5e-3 * want) << nOption;
    EXPECT_EQ(sol.GetSelectedOption(), nOption);
  }
  CSolTartakovskyNeuman2007 sol;
  EXPECT_EQ(sol.GetSelectedOption(), 2);
  EXPECT_EQ(sol.GetStehfestN(), 12);
  EXPECT_EQ(sol.GetCode(), 0x3000Fu);
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 2.0;
  host.m_values[kSlotKzKr] = 0.3;
  host.m_values[kSlotKappaD] = 5.0;
  host.m_nObservationWells = 2;
  EXPECT_EQ(sol.InitParameters(host), 5);
  EXPECT_EQ(host.m_rec.m_paramNames[4], "Kz/Kr");
  EXPECT_EQ(host.m_rec.m_paramNames[5], "kD");
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 0);
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramFactors[4], 1.0);  // the ratio itself, never beta
  host.m_rec.m_paramValues[4] = 0.25;
  sol.StoreParameters(host);
  EXPECT_EQ(host.m_values[kSlotKzKr], 0.25);
}

TEST(TartakovskyNeuman2007, SweepHasNoNaNOrInfinity) {
  for (double kD : {1e-3, 1.0, 1e4})
    for (double ts : {1e-2, 1.0, 1e2, 1e5})
      for (double zD : {-1.0, 0.5}) {
        CSolTartakovskyNeuman2007 sol;
        const double v = SD(sol, ts, 0.3, 0.01, zD, kD);
        EXPECT_TRUE(std::isfinite(v) && v > 0.0) << kD << " " << ts << " " << zD << " " << v;
        if (ts < 0.1) {
          EXPECT_LT(v, 1e-5);  // W(25) is 5e-13; the rest is quadrature noise
        }
      }
}

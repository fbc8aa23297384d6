// Dagan (1978): his table of P for screens across the water table (the node values
// the published conversion gives), the conversion of the displacement, the cache of
// P, and the collocation for screens below the water table against a second
// implementation of it (tests/data/solutions/gen_dagan_reference.py).

#include <gtest/gtest.h>

#include <cmath>

#include "numerics/reference_table.h"
#include "solutions/slug_test_well.h"
#include "solutions/sol_dagan1978.h"

using namespace veld;
using test::SlugTestWell;

namespace {

TEST(Dagan1978PartSubmerged, TableNodesAndClamping) {
  struct Row {
    double L, rw, b, H0, P;
  };
  constexpr Row rows[] = {
      {1.0, 1.0, 1.0, 1.0, 864.0 / 447.0},             // L/rw = 1, L/b = 1, H0/L = 1
      {100.0, 1.0, 100.0, 100.0, 864.0 / 3700.0},      // L/rw = 100: still converted
      {1.0, 1.0, 1.0, 0.5, 864.0 / (0.75 * 555.0)},    // H0/L = 0.5
      {500.0, 1.0, 500.0, 500.0, 0.172},               // L/rw = 500: stored unchanged
      {1.0, 1.0, 1.0, 3.0, 864.0 / 447.0},             // H0/L above 1 clamps to 1
      {1.0, 1.0, 1.0, 0.1, 864.0 / (0.75 * 555.0)},    // below 0.5 clamps to 0.5
      {10.0, 1.0, 20.0, 10.0, 864.0 / (100.0 * 14.1)}  // L/b = 0.5
  };
  for (const Row& r : rows) {
    CSolDagan1978PartSubmerged sol;
    SlugTestWell w;
    w.b = r.b;
    w.rc = w.rw = r.rw;
    w.dTop = 0.0;
    w.dBottom = r.L;
    w.H0 = r.H0;
    const double p[] = {0.0, 1e-3, r.H0};
    w.LoadInto(sol, p);
    EXPECT_NEAR(sol.GetAuxValue(), r.P, 1e-12 * r.P) << r.L << " " << r.H0;
  }
  // L/rw = 50 between nodes 20 and 50 of the converted rows: at a node exactly.
  CSolDagan1978PartSubmerged sol;
  SlugTestWell w;
  w.b = 100.0;
  w.rc = w.rw = 0.1;
  w.dTop = 0.0;
  w.dBottom = 5.0;
  w.H0 = 5.0;
  const double p[] = {0.0, 1e-3, 5.0};
  w.LoadInto(sol, p);
  // L/rw = 50 is a node; L/b = 0.05 lies a tenth of the way from the node 0 to 0.5.
  const double P0 = 864.0 / (2500.0 * 1.05), P5 = 864.0 / (2500.0 * 1.07);
  EXPECT_NEAR(sol.GetAuxValue(), P0 + 0.1 * (P5 - P0), 1e-12);
  EXPECT_EQ(sol.m_cache.nComputations, 1);
  sol.GetAuxValue();
  EXPECT_EQ(sol.m_cache.nComputations, 1);  // the same geometry reads the cache
  std::string strLabel;
  sol.GetAuxLabel(strLabel);
  EXPECT_EQ(strLabel, "Dimensionless Flow Parameter, P:  ");
}

TEST(Dagan1978PartSubmerged, DisplacementIsTheConvertedStraightLine) {
  CSolDagan1978PartSubmerged sol;
  SlugTestWell w;
  w.b = 30.0;
  w.dTop = 0.0;
  w.dBottom = 3.0;
  w.H0 = 0.8;
  const double y0 = 0.8;
  const double p[] = {0.0, 2e-4, y0};
  w.LoadInto(sol, p);
  const double L = 3.0;
  for (double t : {0.0, 5.0, 50.0, 500.0}) {
    const double s = sol.EvaluateAt(t);
    // The document's displacement transform with H0 = y0 and h = L gives back the line.
    EXPECT_NEAR(s * (2.0 * L - y0) / (y0 * (2.0 * L - s)), sol.DimensionlessDrawdown(t), 1e-13) << t;
  }
  // A rising line is ignored, without a hint.
  double keep[] = {0.0, 1.0, 2.0};
  EXPECT_EQ(sol.MatchFromPoints(keep, 1.0, -1.0, 2.0, 0.0), 1);
  EXPECT_EQ(keep[1], 1.0);
  // A falling line through log10 of 0.5 at t = 0: the intercept is converted.
  ASSERT_EQ(sol.MatchFromPoints(keep, 0.0, std::log10(0.5), 100.0, std::log10(0.05)), 1);
  const double u = 0.5 * 0.8 / (2.0 * L - 0.8);
  EXPECT_NEAR(keep[2], 2.0 * L * u / (u + 1.0), 1e-12);
  EXPECT_NEAR(keep[1], 1.1515 * 0.01 * 0.05 * 0.05 / (sol.GetAuxValue() * L), 1e-15);
}

TEST(Dagan1978, CollocationAgreesWithASecondImplementation) {
  // dagan_p.csv: the same collocation written out again in Python (generator beside it).
  const auto rows = test::ReadReferenceTable("../solutions/dagan_p.csv");
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& r : rows) {
    SlugTestWell w;
    w.b = r[0];
    w.rc = w.rw = r[3];
    w.dTop = r[2];
    w.dBottom = r[2] + r[1];
    const double p[] = {0.0, 1e-4, 1.0};
    CSolDagan1978Confined confined;
    CSolDagan1978 unconfined;
    CSolDagan1978& sol = r[4] != 0.0 ? unconfined : confined;
    w.LoadInto(sol, p);
    EXPECT_NEAR(sol.GetAuxValue(), r[5], 1e-9 * r[5]) << r[0] << " " << r[1] << " " << r[2] << " " << r[4];
    EXPECT_EQ(sol.m_cache.nComputations, 1);
    sol.GetAuxValue();
    EXPECT_EQ(sol.m_cache.nComputations, 1);  // the same geometry reads the cache
  }
  CSolDagan1978Confined confined;
  EXPECT_EQ(confined.GetTitle(), "Confined\tDagan (1978)");
  EXPECT_EQ(confined.GetCode(), 0x10600u);
  EXPECT_FALSE(confined.m_bListed);
  CSolDagan1978 unconfined;
  EXPECT_EQ(unconfined.GetCode(), 0x30F00u);
  EXPECT_EQ(unconfined.GetHelpKey(), "");
}

}  // namespace

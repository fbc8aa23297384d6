// Radial finite-difference settings: the default grid and the N = 8 Stehfest weights.
#include "solutions/fd_radial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace veld;

// Checks the radial grid's defaults, the limits on its settings and the two ways of changing them.
// Nodes form a geometric series, inner radius times spacing to the power i. Writing the members
// directly needs a BuildGrid call afterwards, while ApplySettings validates a whole record and
// rebuilds the grid itself.
TEST(FDRadial, DefaultGridAndWeights) {
  CFDRadial fd;
  ASSERT_EQ(fd.m_nodes.size(), 50u);
  EXPECT_EQ(fd.m_nodes[0], 1.0);
  EXPECT_NEAR(fd.m_nodes[49], std::pow(1.2, 49), 1e-12 * std::pow(1.2, 49));
  EXPECT_EQ(fd.m_work.size(), 50u);
  EXPECT_EQ(fd.m_rowValues.size(), 1u);
  ASSERT_EQ(fd.m_weights.size(), 8u);
  // The published N = 8 set: -1/3, 145/3, -906, 16394/3, -43130/3, 18730, -35840/3, 8960/3.
  const double ref[8] = {-1.0 / 3,     145.0 / 3, -906.0,       16394.0 / 3,
                         -43130.0 / 3, 18730.0,   -35840.0 / 3, 8960.0 / 3};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(fd.m_weights[i], ref[i], 1e-9 * std::abs(ref[i])) << i;
  // Stehfest weights cancel exactly in theory; terms as large as 18730 leave some rounding, hence
  // an absolute tolerance.
  EXPECT_NEAR(std::accumulate(fd.m_weights.begin(), fd.m_weights.end(), 0.0), 0.0, 1e-9);
}

TEST(FDRadial, RangesOfTheEditedSettings) {
  CFDRadial fd;
  EXPECT_TRUE(fd.IsValid());
  // Accepted rows sit on the limits (10 and 999 columns, radius 0 and 1e5, spacing 1); each
  // refused row breaks just one.
  struct Case {
    int columns;
    double radius, spacing;
    bool valid;
  } cases[] = {{10, 0.0, 1.0, true},    {999, 1e5, 1e5, true},  {9, 1.0, 1.2, false},
               {1000, 1.0, 1.2, false}, {50, -1.0, 1.2, false}, {50, 1.0, 0.99, false}};
  for (const Case& c : cases) {
    fd.m_nColumns = c.columns;
    fd.m_dInnerRadius = c.radius;
    fd.m_dSpacing = c.spacing;
    EXPECT_EQ(fd.IsValid(), c.valid) << c.columns << " " << c.radius << " " << c.spacing;
  }
  // The radius is still 1.0 from the last case, so node 11 is 1.0 * 2^11 = 2048.
  fd.m_nColumns = 12;
  fd.m_dSpacing = 2.0;
  fd.BuildGrid();
  ASSERT_EQ(fd.m_nodes.size(), 12u);
  EXPECT_EQ(fd.m_nodes[11], 2048.0);
}

TEST(FDRadial, EditedSettingsRebuildTheGridAndOutOfRangeOnesAreRefused) {
  CFDRadial fd;
  FDRadialSettings s = fd.GetSettings();
  EXPECT_EQ(s.nColumns, 50);
  EXPECT_EQ(s.dInitialStep, 0.0001);
  EXPECT_EQ(s.dStepMultiplier, 1.1);
  s.nColumns = 20;
  s.dInnerRadius = 0.5;
  s.dSpacing = 2.0;
  s.dInitialStep = -3.0;  // the time-stepping settings take any value
  s.dStepMultiplier = 0.0;
  ASSERT_TRUE(fd.ApplySettings(s));
  ASSERT_EQ(fd.m_nodes.size(), 20u);
  // Powers of two are exact in binary, 0.5 * 2^19 = 262144, so equality can be strict.
  EXPECT_EQ(fd.m_nodes[19], 0.5 * std::pow(2.0, 19));
  EXPECT_EQ(fd.m_work2.size(), 20u);
  EXPECT_EQ(fd.m_dInitialStep, -3.0);
  // A refused record changes nothing, the grid included.
  for (FDRadialSettings bad : {FDRadialSettings{9, 1.0, 1.2}, FDRadialSettings{50, 1.0, std::nan("")},
                               FDRadialSettings{50, 100001.0, 1.2}}) {
    EXPECT_FALSE(fd.ApplySettings(bad));
    // Two refused records ask for 50 columns, so a partial write would show here.
    EXPECT_EQ(fd.m_nColumns, 20);
    EXPECT_EQ(fd.m_nodes.size(), 20u);
  }
}

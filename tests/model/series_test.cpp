#include <gtest/gtest.h>

#include "model/series.h"

using namespace veld;

TEST(Series, GrowsInClampedSteps) {
  EXPECT_EQ(SeriesGrowStep(0), 4);
  EXPECT_EQ(SeriesGrowStep(31), 4);
  EXPECT_EQ(SeriesGrowStep(79), 10);
  EXPECT_EQ(SeriesGrowStep(20000), 1024);

  Series<double> s;
  ASSERT_TRUE(s.SetSize(1));
  EXPECT_EQ(s.GetCapacity(), 4);  // 0 + step 4
  ASSERT_TRUE(s.SetSize(5));
  EXPECT_EQ(s.GetCapacity(), 8);  // 4 + step 4
  ASSERT_TRUE(s.SetSize(80));
  EXPECT_EQ(s.GetCapacity(), 80);  // a jump takes the requested size
  ASSERT_TRUE(s.SetSize(81));
  EXPECT_EQ(s.GetCapacity(), 90);  // 80 + (80 + 1) / 8
}

TEST(Series, HoldsAtMost65535Values) {
  Series<int> s;
  EXPECT_TRUE(s.EnsureIndex(65535));
  EXPECT_EQ(s.GetSize(), 65536);
  EXPECT_LE(s.GetCapacity(), 65536);
  EXPECT_FALSE(s.EnsureIndex(65536));
  EXPECT_EQ(s.GetSize(), 65536);
}

TEST(Series, FailedGrowthLeavesTheSeriesAsItWas) {
  Series<double> s;
  ASSERT_TRUE(s.SetSize(3));
  s[2] = 42.0;
  SimulateSeriesAllocationFailure(0);
  EXPECT_FALSE(s.SetSize(100));
  EXPECT_EQ(s.GetSize(), 3);
  EXPECT_EQ(s[2], 42.0);
  EXPECT_TRUE(s.SetSize(100));  // the failure was once only
}

#include "model/series.h"

#include <gtest/gtest.h>

using namespace veld;

TEST(Series, GrowsInClampedSteps) {
  EXPECT_EQ(SeriesGrowStep(0), 4);
  EXPECT_EQ(SeriesGrowStep(39), 4);
  EXPECT_EQ(SeriesGrowStep(80), 10);
  EXPECT_EQ(SeriesGrowStep(9001), 1024);

  // Default growth: one eighth of the current size, at least 4.
  Series<double> s;
  ASSERT_TRUE(s.SetSize(1));
  EXPECT_EQ(s.GetCapacity(), 4);  // 0 + step 4
  ASSERT_TRUE(s.SetSize(5));
  EXPECT_EQ(s.GetCapacity(), 8);  // 4 + step 4
  ASSERT_TRUE(s.SetSize(80));
  EXPECT_EQ(s.GetCapacity(), 80);  // a jump takes the requested size
  ASSERT_TRUE(s.SetSize(81));
  EXPECT_EQ(s.GetCapacity(), 90);  // 80 + 80 / 8
}

TEST(Series, ReserveGrowsByAnEighthOfTheTarget) {
  struct Case {
    int nHeld, nReserve, nSize, nCapacity;
  };
  // Reserve(n) makes 1..n valid; the step is (n + 1) / 8 within 4..1024 and the
  // capacity becomes max(capacity + step, n + 1).
  const Case cases[] = {
      {0, 7, 8, 8},                  // 0 + 4 < 8
      {8, 7, 8, 8},                  // already long enough: unchanged
      {8, 79, 80, 80},               // 8 + 10 < 80
      {80, 81, 82, 90},              // 80 + 82 / 8
      {1, 9000, 9001, 9001},         // 4 + 1024 < 9001
      {9001, 9001, 9002, 10025},     // 9001 + 1024
      {65535, 65535, 65536, 65536},  // the cap bounds the capacity
  };
  for (const Case& c : cases) {
    Series<int> s;
    ASSERT_TRUE(s.SetSize(c.nHeld, c.nHeld));
    ASSERT_TRUE(s.Reserve(c.nReserve));
    EXPECT_EQ(s.GetSize(), c.nSize) << c.nHeld << " " << c.nReserve;
    EXPECT_EQ(s.GetCapacity(), c.nCapacity) << c.nHeld << " " << c.nReserve;
  }
  Series<int> s;
  EXPECT_TRUE(s.Reserve(0));
  EXPECT_EQ(s.GetSize(), 0);
  EXPECT_FALSE(s.Reserve(-1));
}

TEST(Series, HoldsAtMost65535Values) {
  Series<int> s;
  EXPECT_TRUE(s.EnsureIndex(65535));
  EXPECT_EQ(s.GetSize(), 65536);
  EXPECT_LE(s.GetCapacity(), 65536);
  EXPECT_FALSE(s.EnsureIndex(65536));
  EXPECT_FALSE(s.Reserve(65536));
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
  EXPECT_EQ(s[2], 42.0);
}

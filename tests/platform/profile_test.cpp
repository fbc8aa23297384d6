#include <gtest/gtest.h>

#include "platform/profile.h"

using namespace veld;

TEST(Profile, RealsAndColoursTravelAsText) {
  CMemoryProfile p;
  EXPECT_DOUBLE_EQ(p.GetProfileDouble("S", "R", "0.1"), 0.1);
  EXPECT_DOUBLE_EQ(p.GetProfileDouble("S", "R", "abc"), 0.0);  // not a number reads as 0
  ASSERT_TRUE(p.WriteProfileDouble("S", "R", 0.1 + 0.2));
  EXPECT_EQ(p.GetProfileDouble("S", "R", "0"), 0.1 + 0.2);  // full precision survives
  EXPECT_EQ(p.GetProfileString("S", "R", ""), "0.30000000000000004");

  ASSERT_TRUE(p.WriteProfileColor("S", "C", 0x00FF8040u));
  EXPECT_EQ(p.GetProfileString("S", "C", ""), "16744512");
  EXPECT_EQ(p.GetProfileColor("S", "C", "0"), 0x00FF8040u);
  EXPECT_EQ(p.GetProfileColor("S", "Missing", "255"), 255u);
}

TEST(Profile, IntegersFallBackToTheirDefault) {
  CMemoryProfile p;
  EXPECT_EQ(p.GetProfileInt("S", "I", 7), 7);
  p.WriteProfileInt("S", "I", -3);
  EXPECT_EQ(p.GetProfileInt("S", "I", 7), -3);
  EXPECT_FALSE(p.Has("S", "J"));
}

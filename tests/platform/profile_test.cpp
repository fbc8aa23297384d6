/*
 * Checks an in-memory profile store whose numbers and colours are kept as text under a section and
 * a key. Each test starts from a new store, writes a value through one typed call and reads it
 * back through the same type or as the raw string. Reading as a string pins the stored form, while
 * reading as a number pins the conversion.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace veld;

TEST(Profile, RealsAndColoursTravelAsText) {
  CMemoryProfile p;
  EXPECT_DOUBLE_EQ(p.GetProfileDouble("S", "R", "0.1"), 0.1);
  EXPECT_DOUBLE_EQ(p.GetProfileDouble("S", "R", "abc"), 0.0);  // not a number reads as 0
  // Six digits would store 0.3, which reads back as a different double, so the longer form is
  // needed here.
  ASSERT_TRUE(p.WriteProfileDouble("S", "R", 0.1 + 0.2));
  EXPECT_EQ(p.GetProfileDouble("S", "R", "0"), 0.1 + 0.2);  // full precision survives
  EXPECT_EQ(p.GetProfileString("S", "R", ""), "0.30000000000000004");

  // Stored in decimal: 255 * 65536 + 128 * 256 + 64 = 16744512.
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

TEST(Profile, RealsAreWrittenAsPercentGUnlessThatLosesTheValue) {
  CMemoryProfile p;
  // Values that six digits hold exactly come out as the C library's "%g" writes them.
  for (double d : {0.5, 1.0, -100.0, 0.01, 1e-10, 2.5e20, 100000.0, 1e6, 123456.0, 0.0}) {
    char szExpected[40];
    std::snprintf(szExpected, sizeof szExpected, "%g", d);
    ASSERT_TRUE(p.WriteProfileDouble("S", "R", d));
    EXPECT_EQ(p.GetProfileString("S", "R", ""), szExpected) << d;
  }
  // Others keep every digit.
  for (double d : {1.0 / 3.0, 1234567.0, -2.2250738585072014e-308, 0.1 + 0.2}) {
    // With "%g" alone 1234567 would become 1.23457e+06 and read back as 1234570.
    ASSERT_TRUE(p.WriteProfileDouble("S", "R", d));
    EXPECT_EQ(p.GetProfileDouble("S", "R", "0"), d);
  }
}

TEST(Profile, RealsAreReadLikeTheDecimalConversion) {
  struct Case {
    const char* pszText;
    double dValue;
  };
  // The longest numeric prefix counts: "1e" has no exponent digits and gives 1, while "+-1" stops
  // at the second sign and gives 0.
  const Case cases[] = {{"12.5abc", 12.5}, {" \t\n-.5", -0.5}, {"+3", 3.0}, {"1e3", 1000.0}, {"1e", 1.0},
                        {"", 0.0},         {"+-1", 0.0},       {"-", 0.0},  {"x1", 0.0},     {"100.", 100.0}};
  CMemoryProfile p;
  for (const Case& c : cases) {
    p.WriteProfileString("S", "R", c.pszText);
    // The default "7" must not appear, even for the stored empty text: a key that exists is
    // converted as it stands.
    EXPECT_EQ(p.GetProfileDouble("S", "R", "7"), c.dValue) << c.pszText;
  }
  EXPECT_EQ(p.GetProfileDouble("S", "Missing", "-100."), -100.0);
}

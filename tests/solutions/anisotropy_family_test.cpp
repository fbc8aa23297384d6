// beta and Kz/Kr of the delayed-gravity-response solutions: hand values, the
// round trip, and no division by a zero distance or thickness.
#include "solutions/anisotropy_family.h"

#include <gtest/gtest.h>

#include <limits>

using namespace veld;

TEST(AnisotropyFamily, ConvertsBothWaysAgainstHandValues) {
  double dKzKr = 0.0;
  DelayedYieldFamilyToRatio(0.05, 30.0, 7.0, dKzKr);  // 0.05 * 49 / 900
  EXPECT_DOUBLE_EQ(dKzKr, 0.0027222222222222222);
  double dBeta = 0.0;
  DelayedYieldRatioToFamily(0.5, 30.0, 7.0, dBeta);  // 0.5 * 900 / 49
  EXPECT_DOUBLE_EQ(dBeta, 9.183673469387755);
  DelayedYieldRatioToFamily(dKzKr, 30.0, 7.0, dBeta);
  EXPECT_DOUBLE_EQ(dBeta, 0.05);
}

TEST(AnisotropyFamily, ZeroOrMissingGeometryLeavesTheValue) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (double r : {0.0, -1.0, kNaN}) {
    double dKzKr = 0.3;
    DelayedYieldFamilyToRatio(0.05, r, 7.0, dKzKr);
    EXPECT_EQ(dKzKr, 0.3) << r;
    double dBeta = 0.2;
    DelayedYieldRatioToFamily(0.5, r, 7.0, dBeta);
    EXPECT_EQ(dBeta, 0.2) << r;
  }
  double dKzKr = 0.3;
  DelayedYieldFamilyToRatio(0.05, 30.0, 0.0, dKzKr);
  EXPECT_EQ(dKzKr, 0.3);
}

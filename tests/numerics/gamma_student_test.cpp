// Gamma function against libstdc++'s std::tgamma and its poles; Student's t against
// mpmath quantiles (tests/data/numerics/student_t.csv, gen_special_functions.py there).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "numerics/reference_table.h"
#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"

namespace veld {
namespace {

// Cephes gamma: about 1e-15 relative up to 33; Stirling's formula beyond loses a few
// units more through x^(x - 1/2).
constexpr double kGammaRelErr = 4e-15;
constexpr double kGammaStirlingRelErr = 2e-14;

TEST(GammaFunction, AgreesWithLibstdcxx) {
  for (double x = 1e-8; x < 171.6; x *= 1.002) {
    ASSERT_NEAR(GammaFunction(x) / std::tgamma(x), 1.0, x > 33.0 ? kGammaStirlingRelErr : kGammaRelErr) << x;
  }
  // Negative arguments away from the poles, through both the recurrence and the
  // reflection (|x| > 33).
  for (double x = -170.3; x < 0.0; x += 0.37) {
    if (std::fabs(x - std::round(x)) < 1e-3) continue;
    ASSERT_NEAR(GammaFunction(x) / std::tgamma(x), 1.0, x < -33.0 ? kGammaStirlingRelErr : kGammaRelErr) << x;
  }
}

TEST(GammaFunction, ExactValuesPolesAndSign) {
  EXPECT_EQ(GammaFunction(5.0), 24.0);
  EXPECT_EQ(GammaFunction(1.0), 1.0);
  EXPECT_EQ(GammaFunction(2.0), 1.0);
  EXPECT_NEAR(GammaFunction(0.5), std::sqrt(std::numbers::pi), 4e-16);
  for (double x : {0.0, -1.0, -2.0, -34.0, -50.0, -170.0})
    EXPECT_EQ(GammaFunction(x), 1.7976931348623157e308) << x;
  // Beyond the range of a double: the sentinel, not infinity.
  EXPECT_EQ(GammaFunction(172.0), 1.7976931348623157e308);
  EXPECT_EQ(GammaFunction(1e10), 1.7976931348623157e308);
  int nSign = 0;
  EXPECT_LT(GammaFunction(-0.5, &nSign), 0.0);
  EXPECT_EQ(nSign, -1);
  EXPECT_LT(GammaFunction(-34.5, &nSign), 0.0);
  EXPECT_EQ(nSign, -1);
  EXPECT_GT(GammaFunction(-35.5, &nSign), 0.0);
  EXPECT_EQ(nSign, 1);
  EXPECT_GT(GammaFunction(3.3, &nSign), 0.0);
  EXPECT_EQ(nSign, 1);
  // values.md (mpmath): gamma(-1.5), gamma(35.5).
  EXPECT_NEAR(GammaFunction(-1.5) / 2.36327180120735, 1.0, 1e-14);
  EXPECT_NEAR(GammaFunction(35.5) / 1.74039419958056e+39, 1.0, 1e-14);
}

TEST(StudentT, TabulatedValues) {
  EXPECT_DOUBLE_EQ(StudentT(1, 0.025), 12.706);
  EXPECT_DOUBLE_EQ(StudentT(2, 0.025), 4.303);
  EXPECT_DOUBLE_EQ(StudentT(3, 0.025), 3.182);
  EXPECT_DOUBLE_EQ(StudentT(0, 0.025), 12.706);
  EXPECT_DOUBLE_EQ(StudentT(-5, 0.025), 12.706);
  EXPECT_DOUBLE_EQ(StudentT(4001, 0.025), 1.96);
  // The expansion's value truncated, not rounded, to three decimals.
  EXPECT_DOUBLE_EQ(StudentT(10, 0.025), 2.228);  // exact 2.22814
  EXPECT_DOUBLE_EQ(StudentT(4, 0.025), 2.776);   // exact 2.77645
}

TEST(StudentT, ExpansionAgreesWithExactQuantiles) {
  // Before truncation the expansion is within 6e-4 of the exact quantile for df >= 4
  // (largest near df = 5); truncation adds up to 1e-3.
  const auto rows = test::ReadReferenceTable("student_t.csv");
  ASSERT_GT(rows.size(), 80u);
  for (const auto& r : rows) {
    const int df = static_cast<int>(r[0]);
    const double p = r[1], t = r[2];
    const double dOurs = StudentT(df, p);
    EXPECT_NEAR(std::round(dOurs * 1000.0), dOurs * 1000.0, 1e-6) << "a multiple of 0.001";
    if (df <= 3 || df > 4000) {
      // The table at p = 0.025 (rounded; 1.96 for the normal limit), the exact quantile
      // truncated at other p.
      EXPECT_NEAR(dOurs, t, 1e-3) << "df = " << df << ", p = " << p;
    } else {
      EXPECT_NEAR(dOurs, t, 1.6e-3) << "df = " << df << ", p = " << p;
      EXPECT_LE(dOurs, t + 6e-4) << "df = " << df << ", p = " << p;
    }
  }
}

TEST(StudentT, LowerTailAndArgumentsOutsideTheRange) {
  EXPECT_DOUBLE_EQ(StudentT(10, 0.975), -StudentT(10, 0.025));
  EXPECT_DOUBLE_EQ(StudentT(10, 0.975), -2.228);
  EXPECT_DOUBLE_EQ(StudentT(2, 0.975), -4.303);
  EXPECT_NEAR(StudentT(30, 0.5), 0.0, 1e-3);
  for (double p : {0.0, 1.0, -0.2, 1.5, std::nan("")}) EXPECT_EQ(StudentT(10, p), 0.0) << p;
}

}  // namespace
}  // namespace veld

namespace veld {
namespace {

// ln(1/p^2) underflowed to infinity below p = 1e-154 (p * p is 0), and the quantile
// came out NaN for df >= 4. It must stay a finite, rising value.
TEST(StudentT, TinyProbabilitiesGiveFiniteRisingQuantiles) {
  for (int df : {4, 10, 100, 4000}) {
    double dPrevious = StudentT(df, 1e-100);
    for (double p : {1e-154, 1e-160, 1e-200, 1e-300, 4.9e-324}) {
      const double t = StudentT(df, p);
      EXPECT_TRUE(std::isfinite(t)) << df << ", " << p;
      EXPECT_GE(t, dPrevious) << df << ", " << p;
      dPrevious = t;
    }
  }
}

// Gamma(a, x) over -1 < a < 1 against mpmath (tests/data/numerics/
// gen_upper_incomplete_gamma.py): orders at and near 0, where Gamma(a) and x^a / a
// each grow without bound and only their difference is finite, arguments on both sides
// of the switch from the series to the continued fraction at 1.
TEST(UpperIncompleteGamma, AgreesWithMpmathOverItsDomain) {
  const auto rows = test::ReadReferenceTable("upper_incomplete_gamma.csv");
  ASSERT_EQ(rows.size(), 110u);
  for (const auto& r : rows)
    EXPECT_NEAR(UpperIncompleteGamma(r[0], r[1]), r[2], 1e-13 * r[2]) << "a " << r[0] << " x " << r[1];
  EXPECT_TRUE(std::isnan(UpperIncompleteGamma(-1.0, 1.0)));
  EXPECT_TRUE(std::isnan(UpperIncompleteGamma(0.5, 0.0)));
}

}  // namespace
}  // namespace veld

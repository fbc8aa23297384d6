// The mean of K0 over a short interval by its Taylor series, against Gauss-Legendre quadrature of mpmath's K0
// (tests/numerics/gen_bessel_k0_mean.py, 40 digits), at the ends of its range: near 0
// where K0's logarithm is (u = x/3 and x/9) and far from it (u = 1).

#include <gtest/gtest.h>

#include <cmath>

#include "numerics/bessel_k0_mean.h"
#include "numerics/special_functions.h"

namespace veld {
namespace {

TEST(MeanK0, AgreesWithMpmathQuadratureOverItsRange) {
  constexpr double kRef[][3] = {
      {1e-08, 3.3333333333333334e-09, 18.555783006599052},  {0.001, 0.0003333333333333333, 7.0428596080074734},
      {0.001, 0.00011111111111111112, 7.0257540863599672}, {0.5, 0.16666666666666666, 0.94470249298641625},
      {0.5, 0.05, 0.92618974964770169},                     {2.0, 0.6, 0.12542362802731552},
      {3.0, 1.0, 0.043486918144172727},                     {9.0, 1.0, 6.0913163267618899e-5},
      {30.0, 1.0, 2.5194493505508228e-14},                  {100.0, 1.0, 5.4810959262416188e-45},
      {700.0, 1.0, 5.4891550512272752e-306}};
  // Cody's K0 and K1 the series starts from are within 9e-16 of themselves.
  for (const auto& r : kRef) EXPECT_NEAR(MeanK0(r[0], r[1]), r[2], 2e-15 * r[2]) << r[0] << " " << r[1];
  EXPECT_EQ(MeanK0(2.0, 0.0), BesselK0(2.0, kBesselPlain));
  // Beyond its range the series would be cut too early.
  EXPECT_TRUE(std::isnan(MeanK0(0.5, 0.2)));
  EXPECT_TRUE(std::isnan(MeanK0(9.0, 1.5)));
}

}  // namespace
}  // namespace veld

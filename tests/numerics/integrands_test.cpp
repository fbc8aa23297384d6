#include "numerics/integrands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace integrands_test {  // its own names: batched with other test files (unity build)

using namespace veld;

namespace {
#include "numerics/integrand_reference.inc"

constexpr double kPi = std::numbers::pi;
constexpr double kErfAccuracy = 1.5e-7;  // absolute accuracy of the library's Erf

// The sum over all images of exp(-(d - 2 n hD)^2 / (4 tau)), n over the integers, by
// Poisson summation: a fast-converging cosine series, independent of the image sum.
double PoissonImageSum(double d, double hD, double tau) {
  double s = 1.0;
  for (int k = 1; k <= 50; ++k)
    s += 2.0 * std::exp(-k * k * kPi * kPi * tau / (hD * hD)) * std::cos(k * kPi * d / hD);
  return std::sqrt(kPi * tau) / hD * s;
}
}  // namespace

TEST(GringartenRameyHorizontal, RadialFactorIsTheShareOfAGaussianOnTheFracture) {
  CGringartenRameyHorizontalIntegrand f;
  f.m_inner.AbsTolerance = 0.0;
  f.m_inner.RelTolerance = 1e-10;
  for (const auto& c : kDiskShare) {
    f.SetParameters(c[0], 0.5, 0.0, 1.0, 0.5, 0, 1.0);
    EXPECT_NEAR(f.RadialFactor(c[1]), c[2], 1e-9 * c[2]) << "rD " << c[0] << " tau " << c[1];
  }
  // With the inner integrator's default relative tolerance of 1e-4.
  CGringartenRameyHorizontalIntegrand g;
  g.SetParameters(0.5, 0.5, 0.0, 1.0, 0.5, 0, 1.0);
  EXPECT_NEAR(g.RadialFactor(0.1), kDiskShare[2][2], 1e-4 * kDiskShare[2][2]);
}

TEST(GringartenRameyHorizontal, RadialFactorAsASeriesHoldsEveryDigit) {
  // Where the Gaussian is not narrow beside the disc the share is summed as a series
  // (the adaptive rule's 1e-4 of it is no better than its tolerance): at the series'
  // reach on and inside the edge, and a disc small beside its distance.
  for (const auto& c : kDiskShareSeries) {
    CGringartenRameyHorizontalIntegrand f;
    f.SetParameters(c[0], 0.5, 0.0, 1.0, 0.5, 0, 1.0);
    EXPECT_NEAR(f.RadialFactor(c[1]), c[2], 1e-13 * c[2]) << "rD " << c[0] << " tau " << c[1];
    EXPECT_EQ(f.m_inner.IntervalCount, 0) << "summed, not integrated: rD " << c[0] << " tau " << c[1];
  }
}

TEST(GringartenRameyHorizontal, ShortTimeRadialLimits) {
  CGringartenRameyHorizontalIntegrand f;
  // hD = 0.01 makes tau / hD^2 large, so the integrand is exactly twice the radial factor.
  EXPECT_EQ(f.SetParameters(1.0, 0.5, 0.1, 0.9, 0.5, 3, 0.01), 3);
  EXPECT_EQ(f.Integrand(0.0001), 1.0);  // on the fracture edge: half
  f.SetParameters(2.0, 0.5, 0.1, 0.9, 0.5, 0, 0.01);
  EXPECT_EQ(f.Integrand(0.001), 0.0);  // outside and not yet reached
  f.SetParameters(0.5, 0.5, 0.1, 0.9, 0.5, 0, 0.01);
  EXPECT_EQ(f.Integrand(0.001), 2.0);  // inside: all of it

  // Just above tau / hD^2 = 7 / pi^2 the vertical sum is taken as uniform.
  const double tau = 0.001;
  f.SetParameters(0.5, 0.3, 0.1, 0.9, 0.8, 0, std::sqrt(tau / 0.70925));
  EXPECT_EQ(f.Integrand(tau), 2.0);
}

TEST(GringartenRameyHorizontal, ImageSumAgreesWithItsPoissonForm) {
  CGringartenRameyHorizontalIntegrand f;
  struct Case {
    double z, zw, hD, tau;
  };
  for (Case c : {Case{0.8, 0.3, 1.0, 0.3}, Case{0.5, 0.5, 2.0, 0.5}, Case{0.5, 0.45, 5.0, 0.5}}) {
    f.SetParameters(0.5, c.zw, 0.0, 1.0, c.z, 0, c.hD);
    ASSERT_LE(c.tau / (c.hD * c.hD), 0.7092482854963644);
    const double A = f.RadialFactor(c.tau);  // checked on its own above
    const double dExact = A *
                          (PoissonImageSum(c.hD * (c.z - c.zw), c.hD, c.tau) +
                           PoissonImageSum(c.hD * (c.z + c.zw), c.hD, c.tau)) *
                          c.hD / std::sqrt(kPi * c.tau);
    EXPECT_NEAR(f.Integrand(c.tau), dExact, 2e-4 * dExact) << c.z << " " << c.zw << " " << c.hD;
  }
}

TEST(GringartenRameyHorizontal, TimeIntegralOfTheUniformKernel) {
  // Thin aquifer and a point inside the fracture from the start: the kernel is
  // constantly 2, so the integral over [t1, t2] is 2 (t2 - t1).
  CGringartenRameyHorizontalIntegrand f;
  f.SetParameters(0.0, 0.5, 0.0, 1.0, 0.5, 0, 0.01);
  EXPECT_NEAR(f.Integrate(0.001, 0.004), 0.006, 1e-15);
  EXPECT_EQ(f.ErrorCode, 0);
}

TEST(GringartenRameyVertical, KernelAgainstItsClosedForm) {
  CGringartenRameyVerticalIntegrand f;
  for (double tau : {0.01, 0.3, 2.0, 40.0}) {
    f.m_dXD = 0.0;
    f.m_dYD = 0.0;
    f.m_dC = 1.0;
    EXPECT_NEAR(f.Integrand(tau), 2.0 * std::erf(1.0 / (2.0 * std::sqrt(tau))) / std::sqrt(tau),
                2.0 * kErfAccuracy / std::sqrt(tau));
    f.m_dXD = 0.4;
    f.m_dYD = 0.7;
    f.m_dC = 2.5;
    const double r = std::sqrt(tau);
    const double dExact =
        (std::erf(0.6 / (2.0 * r)) + std::erf(1.4 / (2.0 * r))) * std::exp(-2.5 * 0.49 / (4.0 * tau)) / r;
    EXPECT_NEAR(f.Integrand(tau), dExact, 2.0 * kErfAccuracy / r);
  }
  // On the fracture axis at xD = 0: int_0^T 2 erf(1/(2 sqrt t)) / sqrt(t) dt has the
  // closed form 4 sqrt(T) erf(1/(2 sqrt T)) + (2/sqrt(pi)) E1(1/(4T)), E1(x) = -Ei(-x).
  f.m_dXD = 0.0;
  f.m_dYD = 0.0;
  f.AbsTolerance = 0.0;
  f.RelTolerance = 1e-9;
  const double T = 0.5;
  const double dExact = 4.0 * std::sqrt(T) * std::erf(1.0 / (2.0 * std::sqrt(T))) +
                        2.0 / std::sqrt(kPi) * -std::expint(-1.0 / (4.0 * T));
  // Erf's error of 1.5e-7 in each term, integrated against 1/sqrt(t), bounds the difference.
  EXPECT_NEAR(f.Integrate(0.0, T), dExact, 4.0 * kErfAccuracy * std::sqrt(T));
  EXPECT_EQ(f.ErrorCode, 0);
}

TEST(IntegrandKernels, AreZeroForNonPositiveTime) {
  CGringartenRameyHorizontalIntegrand h;
  h.SetParameters(0.5, 0.5, 0.0, 1.0, 0.5, 0, 1.0);
  CGringartenRameyVerticalIntegrand v;
  v.m_dC = 1.0;
  for (double tau : {0.0, -1.0}) {
    EXPECT_EQ(h.Integrand(tau), 0.0);
    EXPECT_EQ(v.Integrand(tau), 0.0);
  }
}

namespace {
class CQuadraticOwner : public CNeuman1974IntegrandOwner {
public:
  double Integrand(double y) override { return 3.0 * y * y; }
};
}  // namespace

TEST(Neuman1974OwnerIntegrand, ForwardsToItsOwnersKernel) {
  CQuadraticOwner owner;
  CNeuman1974OwnerIntegrand2 f;
  EXPECT_EQ(f.Integrand(2.0), 0.0);  // no owner yet
  f.SetOwner(&owner);
  EXPECT_EQ(f.Integrand(2.0), 12.0);
  EXPECT_NEAR(f.Integrate(0.0, 2.0), 8.0, 1e-13);
}

}  // namespace integrands_test

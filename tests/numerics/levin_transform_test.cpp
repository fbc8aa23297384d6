// Levin's t-transformation against closed forms: slowly turning series
// sum z^k / (k + n - 1/2)^2, z = e^(i pi turn), from seven terms where Euler's
// transformation of the same terms is far off (tests/numerics/gen_levin_transform.py).
#include "numerics/levin_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "numerics/euler_transform.h"

namespace levin_transform_test {

using namespace veld;

TEST(LevinT, SumsSlowlyTurningSeriesFromSevenTerms) {
  struct Case {
    double turn;
    int n;
    double re, im, tolerance;
    double scale = 1.0;  // of every term: 1e-310 makes them denormal, where 1 / a_j overflows
  };
  // Measured 5e-14 to 7e-11 (the last where a turn of 0.05 leaves its weights to cancel).
  const Case cases[] = {
      {0.5, 24, 0.0009818948187647173, 0.00090054073270940116, 1e-9, 1e-310},
      {0.2, 60, 0.00016588801054540115, 0.00043276854773807328, 1e-12},
      {0.1, 120, 4.6887314423536e-5, 0.00022013006196604134, 2e-11},
      {0.5, 24, 0.0009818948187647173, 0.00090054073270940116, 5e-13},
      {0.05, 240, 1.4580273241745508e-5, 0.00011029387810958575, 3e-10},
      {0.9, 14, 0.0029505958368209156, 0.00043092646896693906, 3e-13},
  };
  for (const Case& c : cases) {
    const Complex z = std::polar(1.0, std::numbers::pi * c.turn), want = c.scale * Complex(c.re, c.im);
    Complex a[7], f[7], zk = 1.0;
    for (int k = 0; k < 7; ++k, zk *= z) {
      f[k] = c.scale / ((k + c.n - 0.5) * (k + c.n - 0.5));
      a[k] = zk * f[k];
    }
    const double err = std::abs(LevinT<7>(a, c.n) - want) / std::abs(want);
    EXPECT_LT(err, c.tolerance) << c.turn << " " << c.n;
    // Euler's transformation of the same terms, the route Levin's replaces: 3e-7 to 7e-7 off.
    const Complex w = 1.0 - z;
    const double dEuler = std::abs(EulerTransform<7>(f, 1.0 / w, z / w) - want) / std::abs(want);
    EXPECT_GT(dEuler, 1e-7) << c.turn << " " << c.n;
  }
  // A term that is 0 (its factor underflowed) ends the series there.
  const Complex a[4] = {1.0, Complex(0.0, 0.5), 0.0, 7.0};
  EXPECT_EQ(LevinT<4>(a, 10.0), Complex(1.0, 0.5));
}

}  // namespace levin_transform_test

// The mean of K0 over a short interval.

#include "numerics/bessel_k0_mean.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "numerics/cody_k01.h"
#include "numerics/special_functions.h"

namespace veld {

namespace {

// The terms kept, by u / x. Near 0, where K0's logarithm is, K0^(n)(x) is about
// (n - 1)! / x^n and the k-th term about (u / x)^2k / (2k (2k + 1)) of K0: below 1e-17
// of it from k = 9 at u / x = 1/9 and from k = 17 at 1/3. Far from 0 the derivatives are
// about K0 itself and the terms u^2k / (2k + 1)!, below 1e-17 from k = 9 at u = 1. The
// count is fixed within each range, so that the value's rounding moves smoothly with x.
constexpr double kNearRatio = 1.0 / 9.0;
constexpr int kNearTerms = 10;
constexpr int kFarTerms = 18;
// 1 / ((2k) (2k + 1)), which takes u^(2k-2) / (2k - 1)! to u^2k / (2k + 1)!.
constexpr auto kTermSteps = [] {
  std::array<double, kFarTerms> a{};
  for (int k = 1; k < kFarTerms; ++k) a[static_cast<size_t>(k)] = 1.0 / ((2.0 * k) * (2.0 * k + 1.0));
  return a;
}();

}  // namespace

double MeanK0(double x, double u) {
  if (!(u >= 0.0 && u <= x / 3.0 && u <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
  double k0, k1;
  if (x >= cody::kKXSmall && x <= cody::kK0XMax) {
    cody::K01(x, kBesselPlain, k0, k1);
  } else {
    k0 = BesselK0(x, kBesselPlain);
    k1 = BesselK1(x, kBesselPlain);
  }
  // K0's equation y f'' + f' - y f = 0 differentiated n times,
  // f^(n+2) = f^(n) + (n f^(n-1) - (n + 1) f^(n+1)) / x, for E_n = f^(n) s^n, s = min(x, 1):
  // near 0 the derivatives grow as (n - 1)! / x^n, and x^n keeps them within range.
  const int nTerms = u <= kNearRatio * x ? kNearTerms : kFarTerms;
  const double s = std::min(x, 1.0), s2 = s * s, sx = s / x, v = (u / s) * (u / s);
  double before = 0.0, f = k0, next = -k1 * s;  // E_(j-1), E_j, E_(j+1)
  double dSum = k0, w = 1.0;
  // The two steps of each term written out, j = 2k - 2 and 2k - 1 (exact in double): the
  // inner loop's own counting was a third of the cost.
  double j = 0.0;
  for (int k = 1; k < nTerms; ++k, j += 2.0) {
    const double g = s2 * f + (j * s2 * before - (j + 1.0) * next) * sx;
    const double h = s2 * next + ((j + 1.0) * s2 * f - (j + 2.0) * g) * sx;
    before = next;
    f = g;
    next = h;
    w *= v * kTermSteps[static_cast<size_t>(k)];
    dSum += w * f;
  }
  return dSum;
}

}  // namespace veld

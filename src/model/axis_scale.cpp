#include "model/axis_scale.h"

#include <cfloat>
#include <cmath>

namespace veld {

namespace {

// v x 10^k, multiplying or dividing by the exactly representable 10^|k| so that
// a whole number times a power of ten comes out as the nearest double.
// Steps of at most 10^300 keep the power itself finite at the ends of the
// double range.
double Scale(double v, int k) {
  while (k > 300) {
    v *= 1e300;
    k -= 300;
  }
  while (k < -300) {
    v /= 1e300;
    k += 300;
  }
  return k >= 0 ? v * std::pow(10.0, k) : v / std::pow(10.0, -k);
}

// True when m is a whole number up to the rounding of one scaling.
bool IsWhole(double m) {
  return m - std::floor(m) <= 8.0 * DBL_EPSILON * m;
}

// True for the v that have a decade: positive and finite. An infinite limit (t/r^2 of
// radii near the smallest double) has none, and comes back from the roundings as it is.
bool HasDecade(double v) {
  return v > 0.0 && v <= DBL_MAX;
}

// The k with 1 <= v x 10^-k < 10 for HasDecade(v); log10 alone may land a hair off at
// exact powers of ten.
int Decade(double v) {
  int k = static_cast<int>(std::floor(std::log10(v)));
  const double m = Scale(v, -k);
  if (m < 1.0)
    --k;
  else if (m >= 10.0)
    ++k;
  return k;
}

}  // namespace

double NiceUp(double v) {
  if (!HasDecade(v)) return v;
  const int k = Decade(v);
  const double m = Scale(v, -k);
  const double r = Scale(IsWhole(m) ? std::floor(m) : std::ceil(m), k);
  return std::isfinite(r) ? r : v;  // no rounding beyond the largest double
}

double NiceDown(double v) {
  return -NiceUp(-v);
}

double DecadeBelow(double v) {
  if (!HasDecade(v)) return v;
  return Scale(1.0, Decade(v));
}

double DecadeAbove(double v) {
  if (!HasDecade(v)) return v;
  const int k = Decade(v);
  const double m = Scale(v, -k);  // 1 <= m < 10
  return Scale(1.0, m - 1.0 <= 8.0 * DBL_EPSILON ? k : k + 1);
}

}  // namespace veld

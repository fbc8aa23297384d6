#pragma once
// Complex arithmetic for transforms sampled on a Laplace contour, without the C library's
// care for infinities and NaN (Annex G of C99), which finite samples never meet: that care
// made the library's division, square root and exponential the larger part of the cost of
// a complex Bessel function. Each is written for double as well, so that a transform
// written once for real and complex arguments calls them by one name.

#include <algorithm>
#include <cmath>
#include <complex>

#include "platform/numeric_guards.h"

namespace veld {

using Complex = std::complex<double>;

// The sine and cosine of one angle in one call where the C library has it (the
// compiler does not pair them while they may set errno).
inline void SinCos(double x, double& s, double& c) {
#if defined(__GLIBC__)
  ::sincos(x, &s, &c);
#else
  s = std::sin(x);
  c = std::cos(x);
#endif
}

// e^z for Re z within the exponent's range.
inline double Exp(double x) {
  return std::exp(x);
}
inline Complex Exp(Complex z) {
  const double m = std::exp(z.real());
  double s, c;
  SinCos(z.imag(), s, c);
  return {m * c, m * s};
}

// e^x with the argument held within the exponent's range.
inline double ClampedExp(double x) {
  return std::exp(std::clamp(x, -kMaxExpArg, kMaxExpArg));
}
inline Complex ClampedExp(Complex z) {
  return Exp(Complex(std::clamp(z.real(), -kMaxExpArg, kMaxExpArg), z.imag()));
}

// 1/z by Smith's scaling (no overflow of |z|^2).
inline double Inverse(double x) {
  return 1.0 / x;
}
inline Complex Inverse(Complex z) {
  const double a = z.real(), b = z.imag();
  if (std::abs(a) >= std::abs(b)) {
    const double r = b / a, d = 1.0 / (a + b * r);
    return {d, -r * d};
  }
  const double r = a / b, d = 1.0 / (a * r + b);
  return {r * d, -d};
}

// u/z by Smith's scaling likewise.
inline double Divide(double u, double z) {
  return u / z;
}
inline Complex Divide(Complex u, Complex z) {
  const double a = z.real(), b = z.imag();
  if (std::abs(a) >= std::abs(b)) {
    const double r = b / a, d = 1.0 / (a + b * r);
    return {(u.real() + u.imag() * r) * d, (u.imag() - u.real() * r) * d};
  }
  const double r = a / b, d = 1.0 / (a * r + b);
  return {(u.real() * r + u.imag()) * d, (u.imag() * r - u.real()) * d};
}

// The principal square root; arguments of modulus outside 1e-150..1e150 go to the
// library, which scales them.
inline double Root(double x) {
  return std::sqrt(x);
}
inline Complex Root(Complex z) {
  const double x = z.real(), y = z.imag();
  const double n = x * x + y * y;
  if (!(n > 1e-300 && n < 1e300)) return std::sqrt(z);
  const double m = std::sqrt(n);
  if (x >= 0.0) {
    const double s = std::sqrt(0.5 * (m + x));
    return {s, 0.5 * y / s};
  }
  const double s = std::sqrt(0.5 * (m - x));
  return {0.5 * std::abs(y) / s, std::copysign(s, y)};
}

}  // namespace veld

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

// Four doubles side by side (a vector of the compiler's): the Horner steps of four
// polynomials at one complex argument as one, the same products and sums in the same order,
// so each lane rounds as the complex steps one after the other would.
using Lanes = double __attribute__((vector_size(4 * sizeof(double))));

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

// sinh and cosh of one argument from one exponential: expm1 keeps sinh's digits near 0,
// where e^y - e^-y would cancel. Beyond |y| = 350 (no contour's root reaches that) the
// library's, whose overflow the formula below would turn into NaN.
inline void SinhCosh(double y, double& sh, double& ch) {
  if (!(std::abs(y) < 350.0)) {
    sh = std::sinh(y);
    ch = std::cosh(y);
    return;
  }
  const double e = std::expm1(std::abs(y)), inv = 1.0 / (1.0 + e);
  sh = std::copysign(0.5 * (e + e * inv), y);
  ch = 0.5 * ((1.0 + e) + inv);
}

// sin z and cos z together: sin x, cos x, sinh y and cosh y shared (the library takes
// each of the four for either).
inline void SinCos(Complex z, Complex& s, Complex& c) {
  double sx, cx, sh, ch;
  SinCos(z.real(), sx, cx);
  SinhCosh(z.imag(), sh, ch);
  s = {sx * ch, cx * sh};
  c = {cx * ch, -sx * sh};
}
// Either alone, by the name both take.
template <class T>
T Sin(T z) {
  T s, c;
  SinCos(z, s, c);
  return s;
}
template <class T>
T Cos(T z) {
  T s, c;
  SinCos(z, s, c);
  return c;
}

// Products without the library's recovery of infinities from NaN, which finite samples
// never meet.
inline double Times(double a, double b) {
  return a * b;
}
inline Complex Times(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// sn = sin a and cs = cos a turned into sin(a + h) and cos(a + h) for a small h (|h| <= 0.1,
// else false and nothing changed), at a fraction of a sine's and cosine's cost: sin h and
// cos h from as many terms of their Taylor series as keep the first left out below 3e-18,
// and below about a rounding of sin h itself, so that a turn from a = 0 gives sin h whole.
template <class T>
bool TurnSinCos(T h, T& sn, T& cs) {
  const double n = std::norm(h);
  if (!(n <= 1e-2)) return false;
  // The series' coefficients as products: a complex quotient by a real is two divisions.
  constexpr double k6 = 1.0 / 6.0, k12 = 1.0 / 12.0, k20 = 1.0 / 20.0, k30 = 1.0 / 30.0, k42 = 1.0 / 42.0,
                   k56 = 1.0 / 56.0, k72 = 1.0 / 72.0, k90 = 1.0 / 90.0;
  const T h2 = Times(h, h);
  T sh = Times(h, 1.0 - h2 * k6), ch = 1.0 - 0.5 * h2;
  if (n > 1e-4) {
    sh = Times(h, 1.0 - Times(h2 * k6, 1.0 - Times(h2 * k20, 1.0 - Times(h2 * k42, 1.0 - h2 * k72))));
    ch = 1.0 - Times(0.5 * h2, 1.0 - Times(h2 * k12, 1.0 - Times(h2 * k30, 1.0 - Times(h2 * k56, 1.0 - h2 * k90))));
  } else if (n > 3.6e-12) {
    sh = Times(h, 1.0 - Times(h2 * k6, 1.0 - h2 * k20));
    ch = 1.0 - Times(0.5 * h2, 1.0 - Times(h2 * k12, 1.0 - h2 * k30));
  }
  const T s = Times(sn, ch) + Times(cs, sh);
  cs = Times(cs, ch) - Times(sn, sh);
  sn = s;
  return true;
}

// The principal logarithm. The library's complex log takes x^2 + y^2 - 1 exactly (by
// sorting its partial products) for log |z| near |z| = 1: a third of a small-argument
// complex K0's cost, for digits of log |z| that K0's absolute error never sees. Moduli
// outside 1e-150..1e150 go to the library, which scales them.
inline double Log(double x) {
  return std::log(x);
}
inline Complex Log(Complex z) {
  const double n = std::norm(z);
  if (!(n > 1e-300 && n < 1e300)) return std::log(z);
  return {0.5 * std::log(n), std::atan2(z.imag(), z.real())};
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

// sin x and cos x, within 0.1 of 0 as a turn of TurnSinCos from 0, at a fraction of the
// library's cost.
inline void SmallAngleSinCos(double x, double& s, double& c) {
  s = 0.0;
  c = 1.0;
  if (!TurnSinCos(x, s, c)) SinCos(x, s, c);
}

// e^z for Re z within the exponent's range, where Im z mostly lies within 0.1 of 0.
inline Complex ExpSmallAngle(Complex z) {
  const double m = std::exp(z.real());
  double s, c;
  SmallAngleSinCos(z.imag(), s, c);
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

// |z| without hypot's guard against overflow of x^2 + y^2, which moduli within
// 1e-150..1e150 never meet (outside it the library's, which scales them).
inline double Modulus(double x) {
  return std::abs(x);
}
inline double Modulus(Complex z) {
  const double n = std::norm(z);
  if (!(n > 1e-300 && n < 1e300)) return std::abs(z);
  return std::sqrt(n);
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

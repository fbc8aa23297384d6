#pragma once
// K0(q) / (q K1(q)) near q = 0 from the power series of K0 and q K1 about 0, for a real or a
// complex argument. A partial-penetration series with slow vertical flow takes most of its
// terms at small arguments, where Cody's fits cost five divisions and the pair's shared
// logarithm, and the series need a few terms only: with y = q^2 / 4 and l = ln(q / 2),
//   K0(q)    = sum psi(k+1) y^k / (k!)^2 - l sum y^k / (k!)^2,
//   q K1(q)  = 1 + y (2 l sum y^k / (k! (k+1)!) - sum (psi(k+1) + psi(k+2)) y^k / (k! (k+1)!)).
// The degree grows with |y|: the first omitted term, at most |y|^(K+1) (|l| + 2 |psi|) /
// ((K+1)!)^2, is taken as 16 |y|^(K+1) / ((K+1)!)^2 of K0 (whose modulus is at least 0.4
// in the disc, where K0 has no zero) and kept below 5.5e-17 up to each degree's bound; the
// rounding of the sums is what remains (6.6e-16 against mpmath). Internal to the
// numerical library.

#include <cmath>
#include <complex>
#include <numbers>

#include "numerics/complex_arithmetic.h"

namespace veld::kseries {

inline constexpr int kMaxDegree = 9;
// |q|^4 up to which the degree K (the index) keeps the series within its bound (|q|^2 = 1.3e-17,
// 1.4e-8, 1.9e-5, 8.3e-4, 8.6e-3, 0.043, 0.145, 0.37, 0.78, 1.46), and the largest |q|^4 the
// series serve (|q|^2 = 1.25).
inline constexpr double kSquareNormReach[kMaxDegree + 1] = {1.69e-34, 1.96e-16, 3.61e-10, 6.889e-7, 7.396e-5,
                                                            1.849e-3, 0.021025, 0.1369,   0.6084,   2.1316};
inline constexpr double kReach = 1.5625;

struct CCoefficients {
  // a: 1/(k!)^2, b: psi(k+1)/(k!)^2, c: 2/(k!(k+1)!), d: (psi(k+1)+psi(k+2))/(k!(k+1)!).
  double a[kMaxDegree + 1], b[kMaxDegree + 1], c[kMaxDegree + 1], d[kMaxDegree + 1];
  constexpr CCoefficients() : a(), b(), c(), d() {
    double f = 1.0, psi = -std::numbers::egamma;  // k!, psi(k + 1)
    for (int k = 0; k <= kMaxDegree; ++k) {
      if (k > 0) {
        f *= k;
        psi += 1.0 / k;
      }
      const double f1 = f * (k + 1), psiNext = psi + 1.0 / (k + 1);
      a[k] = 1.0 / (f * f);
      b[k] = psi / (f * f);
      c[k] = 2.0 / (f * f1);
      d[k] = (psi + psiNext) / (f * f1);
    }
  }
};
inline constexpr CCoefficients kCoefficients;

// The degree for |q|^4 = dSquareNorm <= kReach.
inline int Degree(double dSquareNorm) {
  int k = 0;
  while (k < kMaxDegree && dSquareNorm > kSquareNormReach[k]) ++k;
  return k;
}

// The four sums' coefficients of y^k side by side ([k]: a, b, c, d), for the complex
// argument's Horner steps in lanes (ComplexK0AndQK1): the same products and sums, rounded alike, as
// four complex steps one after the other, at a third of their instructions (the four sums
// were most of a small-argument term of a partial-penetration series).
struct CLaneCoefficients {
  Lanes v[kMaxDegree + 1];
  constexpr CLaneCoefficients() : v() {
    for (int k = 0; k <= kMaxDegree; ++k)
      v[k] = Lanes{kCoefficients.a[k], kCoefficients.b[k], kCoefficients.c[k], kCoefficients.d[k]};
  }
};
inline constexpr CLaneCoefficients kLaneCoefficients;
// K0AndQK1 at a complex argument by the lanes (complex_bessel.cpp).
void ComplexK0AndQK1(std::complex<double> z, std::complex<double> l, std::complex<double>& k0,
                     std::complex<double>& qk1);

// K0(q) and q K1(q) apart, for Re q > 0 and |q|^4 <= kReach, from z = q^2 and l = ln(q / 2):
// for a caller that divides more than K0 by q K1.
template <class T>
void K0AndQK1(T z, T l, T& k0, T& qk1);
template <>
inline void K0AndQK1(std::complex<double> z, std::complex<double> l, std::complex<double>& k0,
                     std::complex<double>& qk1) {
  ComplexK0AndQK1(z, l, k0, qk1);
}
template <class T>
void K0AndQK1(T z, T l, T& k0, T& qk1) {
  const CCoefficients& co = kCoefficients;
  const T y = 0.25 * z;
  const int K = Degree(std::norm(z));
  T A = co.a[K], B = co.b[K], C = co.c[K], D = co.d[K];
  for (int k = K - 1; k >= 0; --k) {
    A = Times(A, y) + co.a[k];
    B = Times(B, y) + co.b[k];
    C = Times(C, y) + co.c[k];
    D = Times(D, y) + co.d[k];
  }
  k0 = B - l * A;
  qk1 = 1.0 + y * (l * C - D);
}

// K0(q) alone likewise.
template <class T>
T K0(T z, T l) {
  const CCoefficients& co = kCoefficients;
  const T y = 0.25 * z;
  const int K = Degree(std::norm(z));
  T A = co.a[K], B = co.b[K];
  for (int k = K - 1; k >= 0; --k) {
    A = Times(A, y) + co.a[k];
    B = Times(B, y) + co.b[k];
  }
  return B - l * A;
}

// q K1(q) alone likewise (K0AndQK1's to the last bit): for a caller that divides K at another
// argument by q K1 (an observation point's K0(r_D q) along a ray), where K0 at q was half the
// series' cost for nothing.
template <class T>
T QK1(T z, T l) {
  const CCoefficients& co = kCoefficients;
  const T y = 0.25 * z;
  const int K = Degree(std::norm(z));
  T C = co.c[K], D = co.d[K];
  for (int k = K - 1; k >= 0; --k) {
    C = Times(C, y) + co.c[k];
    D = Times(D, y) + co.d[k];
  }
  return 1.0 + y * (l * C - D);
}

// K0(q) / (q K1(q)) likewise: a series term knows q^2 and needs no root, and where q^2
// underflows the limit -l - gamma still holds.
template <class T>
T K0OverQK1(T z, T l) {
  T k0, qk1;
  K0AndQK1(z, l, k0, qk1);
  return Divide(k0, qk1);
}

}  // namespace veld::kseries

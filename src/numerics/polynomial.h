#pragma once
// Polynomials of the rational approximations in the special functions, evaluated by
// Horner's rule over coefficient tables listed highest power first, as published. The
// argument may be real or complex (the complex K0 and K1 reuse the real tables). And
// Chebyshev series, by Clenshaw's sum.

#include <cstddef>
#include <span>

namespace veld {

// c[0] x^(n-1) + c[1] x^(n-2) + ... + c[n-1]; c holds at least one coefficient.
template <class T>
T Polynomial(std::span<const double> c, T x) {
  T r = c[0];
  for (std::size_t i = 1; i < c.size(); ++i) r = r * x + c[i];
  return r;
}

// x^n + c[0] x^(n-1) + ... + c[n-1]: a polynomial whose leading coefficient 1 the
// table leaves out (the denominators of the published approximations).
template <class T>
T MonicPolynomial(std::span<const double> c, T x) {
  T r = 1.0;
  for (const double d : c) r = r * x + d;
  return r;
}

// Clenshaw's sum of the Chebyshev series a[0] + sum a[m] T_m(z), m = 1..d.
template <class C, class Z>
auto ChebyshevSum(const C* a, int d, Z z) {
  using R = decltype(a[0] * z);
  R b1(0.0), b2(0.0);
  for (int m = d; m >= 1; --m) {
    const R b0 = a[m] + 2.0 * z * b1 - b2;
    b2 = b1;
    b1 = b0;
  }
  return R(a[0] + z * b1 - b2);
}

}  // namespace veld

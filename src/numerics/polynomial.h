#pragma once
// Polynomials of the rational approximations in the special functions, evaluated by
// Horner's rule over coefficient tables listed highest power first, as published. The
// argument may be real or complex (the complex K0 and K1 reuse the real tables).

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

}  // namespace veld

#pragma once
// Levin's t-transformation of a series from a few of its terms: the partial sums S_j and
// terms a_j with the remainder modelled as a_j times a polynomial in 1 / (1 + n_j) of
// degree N - 2, eliminated by the (N - 1)-th difference,
//   sum_j (-1)^j C(N-1, j) ((1 + n_j) / (1 + n_(N-1)))^(N-2) S_j / a_j
//   / sum_j (-1)^j C(N-1, j) ((1 + n_j) / (1 + n_(N-1)))^(N-2) / a_j.
// Where the terms turn slowly, a_n = z^n G(n) with z = e^(i pi turn) near 1 and G smooth,
// Euler's transformation gains a factor of about N / (pi turn n) a difference; this one
// follows the remainder's expansion in 1 / n itself: from the same seven terms at
// turn n = 12 it held sum z^k / (n + k - 1/2)^2 to 2e-13 where Euler's missed 3e-7.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "numerics/complex_arithmetic.h"

namespace veld {

// The sum of a_0 + a_1 + ..., a_j the n0 + j-th term of its series, from a[0..N-1]. A term
// that is 0 (its factor underflowed, and those after it with it) ends the series there.
// The quotient does not change when every 1 / a_j is scaled alike: they are taken of the
// terms scaled by the power of 2 that brings a_0 near 1 (exactly, where 2^-e itself could
// overflow), since 1 / a_j of a denormal term overflows.
template <std::size_t N>
Complex LevinT(const Complex* a, double n0) {
  static_assert(N >= 3);
  Complex s = 0.0, num = 0.0, den = 0.0;
  double binomial = 1.0, sign = 1.0;
  int exponent = 0;
  // 2^-exponent as a factor where it is a normal number (a product by it is ldexp's result,
  // at a fraction of its cost): the library's ldexp took a tenth of Levin's sums.
  double dScale = 0.0;
  const double dLast = 1.0 + n0 + static_cast<double>(N - 1);
  for (std::size_t j = 0; j < N; ++j) {
    if (a[j] == Complex(0.0)) return s;
    if (j == 0) {
      exponent = std::ilogb(std::max(std::abs(a[0].real()), std::abs(a[0].imag())));
      if (exponent > -1000 && exponent < 1000) dScale = std::ldexp(1.0, -exponent);
    }
    s += a[j];
    const double r = (1.0 + n0 + static_cast<double>(j)) / dLast;
    double w = sign * binomial;
    for (std::size_t k = 0; k + 2 < N; ++k) w *= r;
    const Complex scaled =
        dScale != 0.0 ? Complex(a[j].real() * dScale, a[j].imag() * dScale)
                      : Complex(std::ldexp(a[j].real(), -exponent), std::ldexp(a[j].imag(), -exponent));
    const Complex inverse = Divide(Complex(w), scaled);
    num += inverse * s;
    den += inverse;
    binomial = binomial * static_cast<double>(N - 1 - j) / static_cast<double>(j + 1);
    sign = -sign;
  }
  return Divide(num, den);
}

}  // namespace veld

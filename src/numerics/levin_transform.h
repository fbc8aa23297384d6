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
#include <array>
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

// The same transform of a series taken a term at a time, for a caller that asks after every
// term whether the estimate has settled: with k + 1 terms the weights are
//   w_j = (-1)^j C(k, j) ((j + 1) / (k + 1))^(k - 1),
// each from its value at k - 1 by the factor k / (k - j) (j + 1) / (k + 1) (k / (k + 1))^(k - 2),
// and w_k = (-1)^k: a term costs O(k), where LevinT of each k anew would cost O(k^2), and no
// weights cancel where the terms alternate. At most kMaxTerms terms.
template <std::size_t kMaxTerms>
class LevinTSeries {
public:
  void Clear() {
    m_nTerms = 0;
    m_partial = m_estimate = 0.0;
  }
  bool Full() const { return m_nTerms == kMaxTerms; }
  std::size_t Terms() const { return m_nTerms; }
  Complex Estimate() const { return m_estimate; }
  void Add(Complex a) {
    m_partial += a;
    const std::size_t k = m_nTerms++;
    const Complex v = Divide(Complex(1.0), a);
    m_u[k] = Times(m_partial, v);
    m_v[k] = v;
    if (k > 0) {
      // The factors common to the weights, (k / (k + 1))^(k - 2) / (k + 1), kept.
      static const std::array<double, kMaxTerms> kCommon = [] {
        std::array<double, kMaxTerms> c{};
        for (std::size_t j = 1; j < c.size(); ++j) {
          const double dj = static_cast<double>(j);
          c[j] = std::pow(dj / (dj + 1.0), dj - 2.0) / (dj + 1.0);
        }
        return c;
      }();
      const double dk = static_cast<double>(k), c = kCommon[k] * dk;
      for (std::size_t i = 0; i < k; ++i)
        m_w[i] *= c / (dk - static_cast<double>(i)) * (static_cast<double>(i) + 1.0);
    }
    m_w[k] = k % 2 == 0 ? 1.0 : -1.0;
    Complex N = 0.0, D = 0.0;
    for (std::size_t i = 0; i <= k; ++i) {
      N += m_w[i] * m_u[i];
      D += m_w[i] * m_v[i];
    }
    m_estimate = Divide(N, D);
  }

private:
  std::array<Complex, kMaxTerms> m_u, m_v;  // s_j / a_j, 1 / a_j
  std::array<double, kMaxTerms> m_w;
  std::size_t m_nTerms = 0;
  Complex m_partial = 0.0, m_estimate = 0.0;
};

}  // namespace veld

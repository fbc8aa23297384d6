#pragma once
// K0 of complex argument for checking the complex Laplace schemes on the Theis
// transform. It shares nothing with the library's Bessel functions: the
// trapezoidal rule on K0(z) = integral over s from 0 to infinity of
// exp(-z cosh s) (Re z > 0). The integrand is analytic in a strip, so a step of
// 0.1 is good to about 1e-15; the sum stops once the terms are below 1e-18 of it.

#include <cmath>
#include <complex>

namespace veld::reference {

inline std::complex<double> ComplexK0(std::complex<double> z) {
  const double h = 0.1;
  std::complex<double> sum = 0.5 * std::exp(-z);
  for (int k = 1; k < 2000; ++k) {
    const std::complex<double> term = std::exp(-z * std::cosh(k * h));
    sum += term;
    if (std::abs(term) < 1e-18 * std::abs(sum)) break;
  }
  return h * sum;
}

// The Theis transform at r_D = 1, 2 K0(sqrt p) / p; its inverse is E1(1/(4 t_D)).
inline std::complex<double> TheisTransform(std::complex<double> p) {
  return 2.0 * ComplexK0(std::sqrt(p)) / p;
}

}  // namespace veld::reference

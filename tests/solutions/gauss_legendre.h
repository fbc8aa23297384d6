#pragma once
// Composite Gauss-Legendre quadrature for the independent references of the
// solution tests: 8 nodes on each of n equal panels of [a, b].

namespace veld::solution_tests {

template <class F>
double Gauss(F f, double a, double b, int n) {
  static const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
  static const double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
  const double h = (b - a) / n;
  double s = 0.0;
  for (int i = 0; i < n; ++i) {
    const double m = a + (i + 0.5) * h;
    for (int k = 0; k < 4; ++k) s += w[k] * (f(m - 0.5 * h * x[k]) + f(m + 0.5 * h * x[k]));
  }
  return s * h / 2.0;
}

}  // namespace veld::solution_tests

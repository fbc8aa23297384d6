#pragma once
// The mean of K0(q max(|s|, r_w)) over a stretch a < s < e of a line through the point, at real
// q small against the stretch's farthest distance S, from K0's power series
//   K0(z) = sum_k c_k z^2k (h_k - log z),  c_k = 1 / (4^k k!^2),  h_k = log 2 - gamma + H_k
// (H_k the harmonic numbers) averaged term by term: with x = q S and sigma = max(|s|, r_w) / S,
//   mean = sum_k c_k x^2k ((h_k - log x) m_k - l_k),  m_k = <sigma^2k>,  l_k = <sigma^2k log sigma>,
// one polynomial in x^2 and one log per q, its coefficients fixed by the stretch alone. At x <= 1
// every term is positive (h_k > 0, log x <= 0, l_k <= 0): nothing cancels, and the sum holds K0's
// mean to a few roundings where the mean of K0's Taylor series about the stretch's centre takes
// twenty steps of K0's recurrence and K0 and K1 at every q. Beyond, the first term turns negative
// (h_0 < log x) and the terms cancel in part (at x = 1.5 off the point, the range sweep's stretch
// 9.5 to 10.5, their sum is a third of their moduli's): there the sum held mpmath's mean to 7e-16
// (1.8e-15 at 1.75, 2.9e-15 at 2). A trench 10 from the point at a small Kz/Kr takes its series'
// first 107 terms one by one: the reach 1.5 serves 94 of them, 1 served 62.
//
// The moments come from Gauss-Legendre's 20 points on pieces of the distance that span a factor 3
// at most: sigma^2k (k <= 11) is a polynomial the rule integrates exactly, and log sigma's
// singularity at 0 lies at least half a piece's length before it (the rule errs by 3.7^-40).

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/quadrature_rules.h"
#include "solutions/trench_line_mean.h"

namespace veld {

class CLineMeanK0Series {
public:
  // The reach in q S: the first term left out, c_12 (h_12 - log x) m_12 - c_12 l_12, is below
  // 6e-20 of the mean there (>= K0(1.5) = 0.21; |l_12| <= 1 / (24 e)).
  static constexpr double kReach = 1.5;
  static constexpr int kTerms = 12;

  // The stretch a < s < e of the line through the point, r_w > 0.
  CLineMeanK0Series(double a, double e, double rw) : m_dFar(std::max({-a, e, rw})) {
    std::array<double, kTerms> m{}, l{};
    // The stretch rho in lo..hi of the distance, each rho taken weight times.
    const auto add = [&](double lo, double hi, double weight) {
      while (lo < hi) {
        const double top = std::min(hi, 3.0 * lo), c = 0.5 * (top + lo), h = 0.5 * (top - lo);
        std::array<double, kTerms> mPiece{}, lPiece{};
        for (int j = 0; j < 10; ++j)
          for (const double sigma : {(c + h * quad_rules::kGaussLegendre20Nodes[j]) / m_dFar,
                                     (c - h * quad_rules::kGaussLegendre20Nodes[j]) / m_dFar})
            Accumulate(sigma, quad_rules::kGaussLegendre20Weights[j], mPiece, lPiece);
        for (int k = 0; k < kTerms; ++k) {
          m[k] += weight * h * mPiece[k];
          l[k] += weight * h * lPiece[k];
        }
        lo = top;
      }
    };
    // Within r_w of the point the distance is r_w, as for a point.
    const auto within = [&](double length) { Accumulate(rw / m_dFar, length, m, l); };
    // The stretch 0 < s < d on either side.
    const auto fromZero = [&](double d) {
      within(std::min(d, rw));
      if (d > rw) add(rw, d, 1.0);
    };
    if (a >= rw) {
      add(a, e, 1.0);
    } else if (e <= -rw) {
      add(-e, -a, 1.0);
    } else if (a >= 0.0) {
      within(std::min(e, rw) - a);
      if (e > rw) add(rw, e, 1.0);
    } else if (e <= 0.0) {
      within(std::min(-a, rw) + e);
      if (-a > rw) add(rw, -a, 1.0);
    } else {
      fromZero(-a);
      fromZero(e);
    }
    // K0's coefficients, as the complex mean's near 0.
    static_assert(kTerms <= trench_mean_detail::kTerms);
    const trench_mean_detail::SeriesCoefficients& series = trench_mean_detail::Coefficients();
    const double L = e - a;
    for (int k = 0; k < kTerms; ++k) {
      m_B[k] = series.c[k] * m[k] / L;
      m_A[k] = series.c[k] * (series.h[k] * m[k] - l[k]) / L;
    }
  }

  // Whether q lies within the series' reach.
  bool Covers(double q) const { return q * m_dFar <= kReach; }

  // The mean at 0 < q, q S <= kReach.
  double operator()(double q) const {
    const double x = q * m_dFar, v = x * x;
    double A = m_A[kTerms - 1], B = m_B[kTerms - 1];
    for (int k = kTerms - 2; k >= 0; --k) {
      A = A * v + m_A[k];
      B = B * v + m_B[k];
    }
    return A - std::log(x) * B;
  }

private:
  // sigma^2k and sigma^2k log sigma, times w, into m and l.
  static void Accumulate(double sigma, double w, std::array<double, kTerms>& m, std::array<double, kTerms>& l) {
    const double s2 = sigma * sigma, lw = std::log(sigma) * w;
    double power = 1.0;
    for (int k = 0; k < kTerms; ++k) {
      m[k] += power * w;
      l[k] += power * lw;
      power *= s2;
    }
  }

  double m_dFar;
  double m_A[kTerms] = {}, m_B[kTerms] = {};
};

}  // namespace veld

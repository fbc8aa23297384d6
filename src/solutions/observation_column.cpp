// The zero of an inertial observation well's divisor.

#include "solutions/observation_column.h"

#include <cmath>

namespace veld {

namespace {

// The divisor in q = sqrt(w), f(q) = 1 + q^4 / alpha + C_D q K0(q) / K1(q), and its
// derivative 4 q^3 / alpha + C_D (2 r - q + q r^2) with r = K0 / K1
// (K0' = -K1, K1' = -K0 - K1 / q).
struct DivisorInQ {
  Complex f, df;
  double dScale;  // the sum of the magnitudes of f's terms, against which f is rounding
};

DivisorInQ EvaluateInQ(Complex q, double alpha, double CD) {
  const Complex r = ScaledK0(q) / ScaledK1(q);
  const Complex q3 = q * q * q;
  const Complex storage = CD * q * r;
  return {1.0 + q3 * q / alpha + storage, 4.0 * q3 / alpha + CD * (2.0 * r - q + q * r * r),
          1.0 + std::abs(q3 * q) / alpha + std::abs(storage)};
}

}  // namespace

bool FindColumnPole(double alpha, double CD, ColumnPole& pole) {
  if (!(alpha > 0.0) || !(CD >= 0.0)) return false;
  // q+ = sqrt(w+) in the first quadrant. The start freezes C_D K0 / (q K1) at the last w
  // and takes the root of the quadratic w^2 / alpha + C_D (K0 / (q K1)) w + 1 in the upper
  // half-plane, a few times over (exact for C_D = 0, close while the column is lightly
  // damped, and within Newton's reach up to C_D = 1e20 from w = i sqrt(alpha)); Newton in
  // q then settles it in at most 18 steps over the parameters' limits.
  Complex w(0.0, std::sqrt(alpha));
  for (int i = 0; i < 12; ++i) {
    const Complex q = std::sqrt(w);
    const Complex b = alpha * CD * ScaledK0(q) / (ScaledK1(q) * q);
    const Complex disc = std::sqrt(b * b - 4.0 * alpha);
    // The larger root without cancellation, the other from the product alpha.
    const Complex big = std::real(std::conj(b) * disc) >= 0.0 ? -(b + disc) / 2.0 : (disc - b) / 2.0;
    const Complex small = alpha / big;
    const Complex next = big.imag() > small.imag() ? big : small;
    const bool bSettled = std::abs(next - w) < 1e-3 * std::abs(w);
    w = next;
    if (bSettled) break;
  }
  Complex q = std::sqrt(w);
  for (int i = 0; i < 40; ++i) {
    const DivisorInQ d = EvaluateInQ(q, alpha, CD);
    const Complex step = d.f / d.df;
    q -= step;
    if (!(std::abs(step) > 4e-16 * std::abs(q))) break;
  }
  const DivisorInQ d = EvaluateInQ(q, alpha, CD);
  if (!(std::isfinite(d.dScale) && std::abs(d.f) <= 1e-10 * d.dScale && q.real() > 0.0 && q.imag() > 0.0))
    return false;
  // dD/dw = f'(q) / (2 q).
  pole = {q * q, d.df / (2.0 * q)};
  return true;
}

}  // namespace veld

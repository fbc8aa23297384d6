#pragma once
// An observation well whose water column has inertia (alpha) and whose casing stores
// water (C_D) answers the aquifer's drawdown through the divisor, in the well's own
// Laplace variable w (time scaled by r_w^2 S / T),
//   D(w) = 1 + w^2 / alpha + C_D q K0(q) / K1(q),  q = sqrt(w).
// A lightly damped column rings: D has a pair of zeros w+- off the negative real axis,
// which a contour inversion leaves outside once the column has swung a few times.

#include "numerics/complex_bessel.h"
#include "numerics/special_functions.h"

namespace veld {

// D(w) at real or complex w.
template <class T>
T ColumnDivisor(T w, double alpha, double CD) {
  using std::sqrt;
  const T q = sqrt(w);
  return 1.0 + w * w / alpha + CD * q * ScaledK0(q) / ScaledK1(q);
}

// The zero w+ of D with Im w > 0 on the principal sheet, and D'(w+).
struct ColumnPole {
  Complex w, slope;
};
// False where Newton's iteration does not settle on it (not seen over 1e-20 <= alpha <=
// 1e-5, 0 <= C_D <= 1e20).
bool FindColumnPole(double alpha, double CD, ColumnPole& pole);

}  // namespace veld

#pragma once
// Euler's transformation of a series sum_k z^k f_k with z on the unit circle (z != 1) and
// f slowly varying: sum_k (Delta^k f)_0 z^k / (1 - z)^(k + 1), Delta f_k = f_(k+1) - f_k.
// Each difference is smaller than the last by about the terms' relative change, so a few
// terms stand for the whole series, which sums a slowly decaying oscillating tail.

#include <algorithm>
#include <cstddef>

#include "numerics/complex_arithmetic.h"

namespace veld {

// The transformation from the N terms f[0..N-1] (real or complex), the differences taken
// as far as they reach. The weights 1/(1 - z) and z/(1 - z) come from the caller, who
// forms them once for the series and, for a cosine series, conjugated for its
// conjugate half.
template <std::size_t N, class V>
Complex EulerTransform(const V* f, Complex first, Complex ratio) {
  V diff[N];
  std::copy(f, f + N, diff);
  Complex v = 0.0, weight = first;
  for (std::size_t k = 0; k < N; ++k) {
    v += diff[0] * weight;
    weight *= ratio;
    for (std::size_t i = 0; i + k + 1 < N; ++i) diff[i] = diff[i + 1] - diff[i];
  }
  return v;
}

}  // namespace veld

#pragma once
// Multiply and divide in 64 bits and round to the nearest integer, halves away
// from zero, as the platform's MulDiv does: font heights in pixels and points
// are converted with it so that a size survives the trip through a display.

#include <cstdint>
#include <limits>

namespace veld {

// n * nNumerator / nDenominator rounded; -1 when the denominator is 0 or the
// result does not fit an int (the platform's answer in both cases).
inline int MulDiv(int n, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  const std::int64_t p = static_cast<std::int64_t>(n) * nNumerator;
  const std::int64_t d = nDenominator;
  const std::int64_t ap = p < 0 ? -p : p, ad = d < 0 ? -d : d;
  std::int64_t q = (ap + ad / 2) / ad;
  if ((p < 0) != (d < 0)) q = -q;
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(q);
}

}  // namespace veld

#pragma once
// Rounding of axis limits to "nice" numbers: a linear limit goes outward to a
// single significant digit, a logarithmic one to a power of ten. Exact in the
// decimal sense: up(0.07) is 0.07, not the 0.08 that a binary quotient a hair
// above 7 would give.

namespace veld {

// A v that is not positive and finite (infinity, NaN) comes back unchanged from each.
//
// For v > 0: 10^k x ceil(v / 10^k) with k = floor(log10 v). up(0.37) = 0.4, up(7) = 7.
double NiceUp(double v);
// For v < 0: -NiceUp(-v).
double NiceDown(double v);
// For v > 0: 10^floor(log10 v) and 10^ceil(log10 v).
double DecadeBelow(double v);
double DecadeAbove(double v);

}  // namespace veld

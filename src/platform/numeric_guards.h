#pragma once
// Numerical guards shared by the numerics, the solutions and the model. One home
// for each floor, cap and sentinel so that a change shows up in one review.

namespace veld {

inline constexpr double kTiny = 2.220446e-16;      // floor for dimensionless results and divisors
inline constexpr double kMaxExpArg = 708.0;        // largest argument handed to exp()
inline constexpr double kTanhOne = 50.0;           // tanh(x) is taken as 1 above this
inline constexpr double kDblMin = 2.2250738585072014e-308;

}  // namespace veld

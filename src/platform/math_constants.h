#pragma once
// Mathematical constants of the whole program, one definition each.

#include <numbers>

namespace veld {

inline constexpr double kPi = std::numbers::pi;

}  // namespace veld

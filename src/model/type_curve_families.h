#pragma once
// The preset type-curve families: nineteen built-in tables of family-parameter
// values (in the internal units of the parameter) and the choice of a table by
// solution code and family parameter.

#include <cstdint>
#include <span>

namespace veld {

inline constexpr int kFamilyTableCount = 19;

// Built-in table k (1..19); empty for any other k.
std::span<const double> BuiltInFamilyTable(int k);

// The table of a solution code and a family parameter (a 1-based record
// index): 1..19, or 0 when the pair has no preset family.
int FamilyTableFor(std::uint32_t nCode, int nFamilyParam);

}  // namespace veld

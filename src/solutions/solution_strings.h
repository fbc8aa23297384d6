#pragma once
// The solutions' share of the string table: parameter names and short names
// that the solution classes load by id. One table, so a name is spelt once.

namespace veld {

// The text of string nId; "" for an id the table does not hold.
const char* SolutionString(int nId);

// Ids that code refers to by name.
inline constexpr int kStrCasingRadius = 53;  // "r(c)"
inline constexpr int kNameKzKr = 51;         // "Kz/Kr"
inline constexpr int kNameNeuman = 500;      // "Neuman"
inline constexpr int kNameStreltsova = 93;
inline constexpr int kNameShapiro = 162;
inline constexpr int kNameTartakovskyNeuman = 501;
inline constexpr int kNameDoughertyBabu = 502;
inline constexpr int kNameMoench = 510;
inline constexpr int kNameMathiasButler = 511;
inline constexpr int kNameNeumanWitherspoon = 229;

}  // namespace veld

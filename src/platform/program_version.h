#pragma once
// The program's own version: what the data-set writer stores and what the reader
// compares a data set with. Major 4, minor 50, shown as 4.50.

namespace veld {

inline constexpr int kProgramMajor = 4;
inline constexpr int kProgramMinor = 50;
// major * 256 + minor, the form in which data-set versions are compared.
inline constexpr int kProgramVersion = kProgramMajor * 256 + kProgramMinor;

}  // namespace veld

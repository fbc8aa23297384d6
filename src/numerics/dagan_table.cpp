/*
 * Holds the table behind the interpolation and turns its entries into P. The constructor hands
 * axes and values to the base class, and At converts the rows that store q, so its results are P
 * on both sides of the row limit. At reads the axis arrays by the same indices, so axes, values
 * and limit must change together.
 */
#include "numerics/dagan_table.h"

namespace veld {

namespace {

// The counts size kValues at 11 * 6 * 3 = 198 entries; a missing one would compile as a trailing
// 0, not fail.
constexpr int kRatioCount = 11;
constexpr int kFractionCount = 6;
constexpr int kDisplacementCount = 3;
constexpr double kRatio[kRatioCount] = {1, 2, 5, 10, 20, 50, 100, 500, 1000, 1500, 2000};  // L/rw
// Descending, in the order of the columns in each kValues row.
constexpr double kFraction[kFractionCount] = {1, 0.91, 0.83, 0.67, 0.5, 0};                // L/b
constexpr double kDisplacement[kDisplacementCount] = {1, 0.75, 0.5};                       // H0/L
// clang-format off
constexpr double kValues[kRatioCount * kFractionCount * kDisplacementCount] = {
    // H0/L = 1
    447,   423,   404,   375,   323,   286,
    186,   176,   167,   154,   134,   123,
    51.9,  48.6,  46.2,  42.8,  38.7,  36.9,
    18.1,  16.9,  16.1,  15.1,  14.1,  13.6,
    5.91,  5.53,  5.3,   5.06,  4.81,  4.7,
    1.25,  1.18,  1.14,  1.11,  1.07,  1.05,
    0.37,  0.35,  0.34,  0.34,  0.33,  0.32,
    0.172, 0.178, 0.181, 0.181, 0.181, 0.181,
    0.154, 0.159, 0.161, 0.161, 0.161, 0.161,
    0.145, 0.149, 0.151, 0.151, 0.151, 0.151,
    0.139, 0.143, 0.144, 0.144, 0.144, 0.144,
    // H0/L = 0.75
    469,   450,   434,   408,   360,   324,
    196,   187,   180,   168,   149,   138,
    54.8,  52,    49.9,  46.8,  42.8,  41,
    19.1,  18.1,  17.4,  16.5,  15.5,  15,
    6.27,  5.94,  5.73,  5.5,   5.25,  5.15,
    1.33,  1.27,  1.23,  1.2,   1.16,  1.14,
    0.4,   0.38,  0.37,  0.36,  0.35,  0.35,
    0.172, 0.178, 0.181, 0.181, 0.181, 0.181,
    0.154, 0.159, 0.161, 0.161, 0.161, 0.161,
    0.145, 0.149, 0.151, 0.151, 0.151, 0.151,
    0.139, 0.143, 0.144, 0.144, 0.144, 0.144,
    // H0/L = 0.5
    555,   537,   522,   497,   449,   411,
    234,   225,   218,   207,   188,   175,
    66.1,  63.4,  61.3,  58.1,  53.9,  51.9,
    23.3,  22.3,  21.5,  20.6,  19.5,  19,
    7.67,  7.34,  7.12,  6.88,  6.6,   6.48,
    1.64,  1.57,  1.54,  1.5,   1.46,  1.44,
    0.49,  0.47,  0.46,  0.45,  0.44,  0.44,
    0.172, 0.178, 0.181, 0.181, 0.181, 0.181,
    0.154, 0.159, 0.161, 0.161, 0.161, 0.161,
    0.145, 0.149, 0.151, 0.151, 0.151, 0.151,
    0.139, 0.143, 0.144, 0.144, 0.144, 0.144,
};
// clang-format on
constexpr double kReciprocalRowLimit = 100.0;  // rows up to this L/rw store q
constexpr double kReciprocalNumerator = 864.0;

}  // namespace

CDaganTable::CDaganTable() {
  Init(kRatioCount, kFractionCount, kDisplacementCount, kRatio, kFraction, kDisplacement, kValues);
}

// At L/rw = 100, L/b = 1, H0/L = 1 the stored 0.37 gives 864 / 1 / (0.37 * 10000) = 0.234; at L/rw
// = 500 the stored 0.172 is returned unchanged.
double CDaganTable::At(int i, int j, int k) const {
  const double v = CTableInterpolator::At(i, j, k);
  const double x = kRatio[i];
  const double c = kDisplacement[k];
  return x <= kReciprocalRowLimit ? kReciprocalNumerator / (2.0 * c * (1.0 - c / 2.0)) / (v * x * x) : v;
}

}  // namespace veld

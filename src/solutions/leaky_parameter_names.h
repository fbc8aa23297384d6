#pragma once
// The distance-dependent parameters of the leaky solutions (r/B, beta and their
// aquitard forms) are defined at the reference distance r_ref. With one
// observation well they are shown as they are; with several they are shown per
// distance ("1/B", "beta/r"): named so, displayed with the factor 1/r_ref and
// of the unit kind per length.

#include <span>

#include "solutions/solution_host.h"

namespace veld {

struct LeakyParameterName {
  int nIndex;          // 1-based record index
  int nSingleId;       // string id of the one-well name
  int nPerDistanceId;  // string id of the per-distance name
};

// String ids of the leaky names.
inline constexpr int kNameRB = 300, kNameRB1 = 302, kNameRB2 = 304;
inline constexpr int kNameBeta = 179, kNameBeta1 = 306, kNameBeta2 = 308;

// The two aquitards' values r/B', beta', r/B", beta" at record entries 3 to 6.
inline constexpr LeakyParameterName kTwoAquitardNames[] = {{3, kNameRB1, kNameRB1 + 1},
                                                           {4, kNameBeta1, kNameBeta1 + 1},
                                                           {5, kNameRB2, kNameRB2 + 1},
                                                           {6, kNameBeta2, kNameBeta2 + 1}};

// One aquitard's r/B and beta at record entries 3 and 4.
inline constexpr LeakyParameterName kOneAquitardNames[] = {{3, kNameRB, kNameRB + 1}, {4, kNameBeta, 310}};

// Names, factors and kinds of the listed parameters after the root rule has run.
void ApplyLeakyParameterForms(SolutionHost& host, std::span<const LeakyParameterName> names);

// A leaky value at r_ref scaled to the distance r (r_ref not positive: unscaled).
inline double ScaleToDistance(double dValue, double r, double dRefDistance) {
  return dRefDistance > 0.0 ? dValue * r / dRefDistance : dValue;
}

}  // namespace veld

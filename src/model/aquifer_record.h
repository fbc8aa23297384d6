#pragma once
// AquiferRecord: what the aquifer data sheet edits, as plain values: the document's
// aquifer values and, beside them, the boundary set and the image-well settings that
// its Boundaries page shows. The document fills one (CVeldDoc::GetAquiferRecord) and
// applies one (CVeldDoc::StoreAquiferRecord); the sheet moves it between its pages
// and keeps the one it was opened with for Revert.

#include <array>
#include <cstdint>

#include "model/aquifer_values.h"

namespace veld {

class CAQBoundary;

// One side of the bounded domain: its two end points and its type (0 none,
// 1 no flow, 2 constant head; a negative A-B type marks floating locations).
struct BoundarySide {
  double dX1 = 0.0, dY1 = 0.0, dX2 = 0.0, dY2 = 0.0;
  std::int32_t nType = 0;
  bool operator==(const BoundarySide&) const = default;
};

// The sides A-B, B-C, C-D, D-A in that order.
inline constexpr int kBoundarySides = 4;
using BoundarySides = std::array<BoundarySide, kBoundarySides>;

// The named parameter slots the sheet backs up: T, S and beta (the family
// parameter the anisotropy ratio is converted from).
inline constexpr std::array<int, 3> kAquiferBackupSlots = {0, 1, 6};

struct AquiferRecord {
  // A sheet's fields start from these values until a record is loaded: the second
  // aquitard's at 0.
  AquiferValues values{.m_dAquitardThickness2 = 0.0};
  BoundarySides sides{};
  double m_dImageTolerance = 1e-5;
  int m_nReflectionLimit = 1000;
  int bBoundariesEnabled = 0;
  // Values of kAquiferBackupSlots; read by the document, written back by Revert only.
  std::array<double, 3> namedBackup{};
  bool operator==(const AquiferRecord&) const = default;
};

// The sides of four boundary objects (a null entry reads as an empty side), and
// the sides written back through CAQBoundary::SetGeometry (null entries skipped).
BoundarySides ReadBoundarySides(const std::array<const CAQBoundary*, kBoundarySides>& boundaries);
void WriteBoundarySides(const BoundarySides& sides,
                        const std::array<CAQBoundary*, kBoundarySides>& boundaries);

}  // namespace veld

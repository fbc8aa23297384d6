#pragma once
// AquiferRecord: the aquifer values and the boundary set that the aquifer data
// sheet edits, as plain values. The document fills one (CVeldDoc::GetAquiferRecord)
// and applies one (CVeldDoc::StoreAquiferRecord); the sheet moves it between its
// pages and keeps the one it was opened with for Revert.

#include <array>
#include <cstdint>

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
  double dThickness = 1.0;   // saturated thickness b
  double dAnisotropy = 1.0;  // Kz/Kr
  double dAquitardThickness1 = 1.0;
  double dAquitardThickness2 = 0.0;
  double dSlabThickness = 1.0;
  double dSphereDiameter = 1.0;
  double dFractureLength = 1.0;
  double dFractureRadius = 1.0;
  double dFractureDepth = 0.0;
  double dWedgeAngle = 0.0;  // degrees
  double dTrenchLength = 1.0;
  BoundarySides sides{};
  double dImageTolerance = 1e-5;
  int nReflectionLimit = 1000;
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

/*
 * Copies the sides of the bounded domain between plain values and boundary objects, pairing them
 * purely by array position, so both arrays must use the same side order.
 */
#include "model/aquifer_record.h"

#include "model/aq_boundary.h"

namespace veld {

BoundarySides ReadBoundarySides(const std::array<const CAQBoundary*, kBoundarySides>& boundaries) {
  // A null entry is skipped below, so its side keeps these initial zeros and type 0.
  BoundarySides sides{};
  for (int i = 0; i < kBoundarySides; ++i) {
    const CAQBoundary* p = boundaries[static_cast<size_t>(i)];
    BoundarySide& s = sides[static_cast<size_t>(i)];
    if (p) p->GetGeometry(s.dX1, s.dY1, s.dX2, s.dY2, s.nType);
  }
  return sides;
}

void WriteBoundarySides(const BoundarySides& sides,
                        const std::array<CAQBoundary*, kBoundarySides>& boundaries) {
  for (int i = 0; i < kBoundarySides; ++i) {
    const BoundarySide& s = sides[static_cast<size_t>(i)];
    if (CAQBoundary* p = boundaries[static_cast<size_t>(i)])
      p->SetGeometry(s.dX1, s.dY1, s.dX2, s.dY2, s.nType);
  }
}

}  // namespace veld

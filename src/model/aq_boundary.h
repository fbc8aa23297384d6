#pragma once
// CAQBoundary: one straight aquifer boundary, two end points and a boundary
// type, with the line geometry that image wells need. The document holds four,
// the sides AB, BC, CD and DA of a rectangle. CImageWell: the record of one
// image well.

#include <cstdint>

#include "model/my_object.h"

namespace veld {

// Boundary types. A negative type is stored like any other but takes no part
// in the image wells.
enum BoundaryType : std::int32_t { kBoundaryInactive = 0, kBoundaryNoFlow = 1, kBoundaryConstantHead = 2 };

class CAQBoundary : public CMyObject {
public:
  CAQBoundary() = default;

  void SetGeometry(double x1, double y1, double x2, double y2, std::int32_t nType);
  void GetGeometry(double& x1, double& y1, double& x2, double& y2, std::int32_t& nType) const;
  // Copies the end points and the type into the target, which recomputes its
  // derived values; the target keeps its name, number and kind. Returns the target.
  CAQBoundary& CopyTo(CAQBoundary& target) const;

  void SetX1(double x) { m_dX1 = x; UpdateGeometry(); }
  void SetY1(double y) { m_dY1 = y; UpdateGeometry(); }
  void SetX2(double x) { m_dX2 = x; UpdateGeometry(); }
  void SetY2(double y) { m_dY2 = y; UpdateGeometry(); }
  void SetType(std::int32_t nType) { m_nType = nType; }

  double GetX1() const { return m_dX1; }
  double GetY1() const { return m_dY1; }
  double GetX2() const { return m_dX2; }
  double GetY2() const { return m_dY2; }
  std::int32_t GetType() const { return m_nType; }
  double GetLength() const { return m_dLength; }
  // Slope, intercept and normal slope are kept for an oblique line only.
  double GetSlope() const { return m_dSlope; }
  double GetIntercept() const { return m_dIntercept; }
  double GetNormalSlope() const { return m_dNormalSlope; }

  // Recomputes length, and for an oblique line slope, intercept and normal slope.
  void UpdateGeometry();
  // The mirror image of (x, y) across the boundary's line (not just the segment).
  // A degenerate boundary (both end points equal) reflects across x = x1.
  void ReflectPoint(double x, double y, double& xr, double& yr) const;

  // The base fields, LONG record version 1 (read and ignored), four DBL end-point
  // coordinates, INT type; the derived values are recomputed after loading.
  void Serialize(CArchive& ar) override;

private:
  double m_dX1 = 0.0, m_dY1 = 0.0;
  double m_dX2 = 0.0, m_dY2 = 0.0;
  std::int32_t m_nType = kBoundaryInactive;
  double m_dLength = 0.0;
  double m_dSlope = 0.0;        // m = (y2 - y1) / (x2 - x1)
  double m_dIntercept = 0.0;    // c = y1 - m x1
  double m_dNormalSlope = 0.0;  // p = -(x2 - x1) / (y2 - y1), the slope of the perpendiculars
};

// The record of one image well. Not stored in the data-set file; the image-well
// summation keeps its positions in its own variables.
class CImageWell : public CMyObject {
public:
  double m_dX = 0.0;
  double m_dY = 0.0;
  double m_dSign = 1.0;
  std::int32_t m_nValue = 0;
};

}  // namespace veld

/*
 * Keeps a straight boundary as two end points and derives from them the length and slopes that
 * ReflectPoint uses to mirror a point. Each change of the end points, loading included, must end
 * in UpdateGeometry.
 */
#include "model/aq_boundary.h"

#include <cmath>

#include "platform/archive.h"

namespace veld {

namespace {
constexpr std::int32_t kBoundaryRecordVersion = 1;
}

void CAQBoundary::SetGeometry(double x1, double y1, double x2, double y2, std::int32_t nType) {
  m_dX1 = x1;
  m_dY1 = y1;
  m_dX2 = x2;
  m_dY2 = y2;
  m_nType = nType;
  UpdateGeometry();
}

void CAQBoundary::GetGeometry(double& x1, double& y1, double& x2, double& y2, std::int32_t& nType) const {
  x1 = m_dX1;
  y1 = m_dY1;
  x2 = m_dX2;
  y2 = m_dY2;
  nType = m_nType;
}

CAQBoundary& CAQBoundary::CopyTo(CAQBoundary& target) const {
  target.SetGeometry(m_dX1, m_dY1, m_dX2, m_dY2, m_nType);
  return target;
}

void CAQBoundary::UpdateGeometry() {
  const double dx = m_dX2 - m_dX1;
  const double dy = m_dY2 - m_dY1;
  m_dLength = std::sqrt(dx * dx + dy * dy);
  // The three values below keep their previous contents here; ReflectPoint makes the same two
  // tests before it reads them.
  if (m_dY1 == m_dY2 || m_dX1 == m_dX2) return;  // horizontal, vertical or degenerate
  m_dSlope = dy / dx;
  m_dIntercept = m_dY1 - m_dSlope * m_dX1;
  m_dNormalSlope = -(dx / dy);
}

void CAQBoundary::ReflectPoint(double x, double y, double& xr, double& yr) const {
  if (m_dX1 == m_dX2) {
    xr = 2.0 * m_dX1 - x;
    yr = y;
  } else if (m_dY1 == m_dY2) {
    xr = x;
    yr = 2.0 * m_dY1 - y;
  } else {
    // Foot of the perpendicular through (x, y), then as far again beyond it.
    const double X = (y - m_dNormalSlope * x - m_dIntercept) / (m_dSlope - m_dNormalSlope);
    const double Y = m_dIntercept + m_dSlope * X;
    xr = 2.0 * X - x;
    yr = 2.0 * Y - y;
  }
}

void CAQBoundary::Serialize(CArchive& ar) {
  CMyObject::Serialize(ar);
  std::int32_t nVersion = kBoundaryRecordVersion;
  ar.Long(nVersion);
  ar.Dbl(m_dX1);
  ar.Dbl(m_dY1);
  ar.Dbl(m_dX2);
  ar.Dbl(m_dY2);
  ar.Int(m_nType);
  if (ar.IsLoading()) UpdateGeometry();
}

}  // namespace veld

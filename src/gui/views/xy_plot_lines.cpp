// CXYPlot segments: plain, styled and dashed lines in device units and axis values, and
// the exact clipping of segments and circle symbols to the plot rectangle.

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/views/xy_plot.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

// Liang-Barsky: cuts the segment to the box (edges inside) and keeps every part of it
// that lies in the box, also when it crosses near a corner. False when none does.
bool ClipSegmentToBox(double& x1, double& y1, double& x2, double& y2, double dXLo, double dXHi, double dYLo,
                      double dYHi) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - dXLo, dXHi - x1, y1 - dYLo, dYHi - y1};
  double t0 = 0.0;
  double t1 = 1.0;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  const double dX0 = x1, dY0 = y1;
  if (t1 < 1.0) {
    x2 = dX0 + t1 * dx;
    y2 = dY0 + t1 * dy;
  }
  if (t0 > 0.0) {
    x1 = dX0 + t0 * dx;
    y1 = dY0 + t0 * dy;
  }
  return true;
}

bool AllFinite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

bool CXYPlot::ClipLineDevice(int& x1, int& y1, int& x2, int& y2) const {
  double a = x1, b = y1, c = x2, d = y2;
  if (!ClipSegmentToBox(a, b, c, d, m_nLeft, m_nRight, m_nTop, m_nBottom)) return true;
  x1 = std::clamp(static_cast<int>(std::lround(a)), m_nLeft, m_nRight);
  y1 = std::clamp(static_cast<int>(std::lround(b)), m_nTop, m_nBottom);
  x2 = std::clamp(static_cast<int>(std::lround(c)), m_nLeft, m_nRight);
  y2 = std::clamp(static_cast<int>(std::lround(d)), m_nTop, m_nBottom);
  return false;
}

bool CXYPlot::ClipLineData(double& x1, double& y1, double& x2, double& y2) const {
  if (!AllFinite(x1, y1, x2, y2)) return true;
  return !ClipSegmentToBox(x1, y1, x2, y2, std::min(m_xAxis.dMin, m_xAxis.dMax),
                           std::max(m_xAxis.dMin, m_xAxis.dMax), std::min(m_yAxis.dMin, m_yAxis.dMax),
                           std::max(m_yAxis.dMin, m_yAxis.dMax));
}

// Without computed clipping a segment may reach far beyond the device range. Limiting
// each converted end on its own would turn the segment; cutting it at the edge of the
// range keeps its direction.
bool CXYPlot::ClipToDeviceRange(double& x1, double& y1, double& x2, double& y2) const {
  if (m_xAxis.dScale == 0 || m_yAxis.dScale == 0) return false;
  const double dXa = XFromDevice(kDeviceCoordMin), dXb = XFromDevice(kDeviceCoordMax);
  const double dYa = YFromDevice(kDeviceCoordMin), dYb = YFromDevice(kDeviceCoordMax);
  return !ClipSegmentToBox(x1, y1, x2, y2, std::min(dXa, dXb), std::max(dXa, dXb), std::min(dYa, dYb),
                           std::max(dYa, dYb));
}

std::vector<CArc> CXYPlot::ClipCircleArc(int x0, int y0, int x1, int y1) const {
  const double r = (x1 - x0) / 2.0;
  const double cx = x0 + r;
  const double cy = y0 + (y1 - y0) / 2.0;
  constexpr double kDeg = 180.0 / std::numbers::pi;
  auto inside = [&](double dDeg) {
    const double a = dDeg / kDeg;
    const double px = cx + r * std::cos(a), py = cy - r * std::sin(a);
    constexpr double e = 1e-9;
    return px >= m_nLeft - e && px <= m_nRight + e && py >= m_nTop - e && py <= m_nBottom + e;
  };
  // Angles (Qt's: counterclockwise from 3 o'clock, y up) where the circle meets an edge line.
  std::vector<double> cuts;
  auto add = [&](double dDeg) { cuts.push_back(std::fmod(std::fmod(dDeg, 360.0) + 360.0, 360.0)); };
  for (const int e : {m_nLeft, m_nRight}) {
    const double c = (e - cx) / r;
    if (r > 0 && std::fabs(c) < 1) {
      add(std::acos(c) * kDeg);
      add(-std::acos(c) * kDeg);
    }
  }
  for (const int e : {m_nTop, m_nBottom}) {
    const double s = (cy - e) / r;
    if (r > 0 && std::fabs(s) < 1) {
      add(std::asin(s) * kDeg);
      add(180.0 - std::asin(s) * kDeg);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  if (cuts.empty()) return inside(0) ? std::vector<CArc>{CArc{}} : std::vector<CArc>{};
  std::vector<CArc> arcs;
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    const double dStart = cuts[i];
    const double dEnd = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + 360.0;
    if (dEnd > dStart && inside((dStart + dEnd) / 2)) arcs.push_back(CArc{dStart, dEnd - dStart});
  }
  return arcs;
}

void CXYPlot::DrawLineDevice(QPainter& dc, int x1, int y1, int x2, int y2) const {
  if (m_bSoftClip && ClipLineDevice(x1, y1, x2, y2)) return;
  dc.drawLine(x1, y1, x2, y2);
}

void CXYPlot::DrawLineData(QPainter& dc, double x1, double y1, double x2, double y2) const {
  if (!AllFinite(x1, y1, x2, y2)) return;
  if (m_bSoftClip ? ClipLineData(x1, y1, x2, y2) : ClipToDeviceRange(x1, y1, x2, y2)) return;
  DrawLineDevice(dc, XToDevice(x1), YToDevice(y1), XToDevice(x2), YToDevice(y2));
}

void CXYPlot::DrawLineWithPen(QPainter& dc, const QPen& pen, double x1, double y1, double x2,
                              double y2) const {
  const QPen penSaved = dc.pen();
  dc.setPen(pen);
  DrawLineData(dc, x1, y1, x2, y2);
  dc.setPen(penSaved);
}

void CXYPlot::DrawLineStyled(QPainter& dc, double x1, double y1, double x2, double y2, int nStyle, int nWidth,
                             COLORREF clr) const {
  DrawLineWithPen(dc, MakePen(dc.device(), nStyle, nWidth, clr), x1, y1, x2, y2);
}

void CXYPlot::DrawLineDeviceStyled(QPainter& dc, int x1, int y1, int x2, int y2, int nStyle, int nWidth,
                                   COLORREF clr) const {
  const QPen penSaved = dc.pen();
  dc.setPen(MakePen(dc.device(), nStyle, nWidth, clr));
  DrawLineDevice(dc, x1, y1, x2, y2);
  dc.setPen(penSaved);
}

void CXYPlot::DrawDashedData(QPainter& dc, double x1, double y1, double x2, double y2) const {
  if (!AllFinite(x1, y1, x2, y2)) return;
  if (m_bSoftClip ? ClipLineData(x1, y1, x2, y2) : ClipToDeviceRange(x1, y1, x2, y2)) return;
  DrawDashedDevice(dc, XToDevice(x1), YToDevice(y1), XToDevice(x2), YToDevice(y2));
}

void CXYPlot::DrawDashedLineWithPen(QPainter& dc, const QPen& pen, double x1, double y1, double x2,
                                    double y2) const {
  const QPen penSaved = dc.pen();
  dc.setPen(pen);
  DrawDashedData(dc, x1, y1, x2, y2);
  dc.setPen(penSaved);
}

void CXYPlot::DrawDashedDevice(QPainter& dc, int x1, int y1, int x2, int y2) const {
  if (m_bSoftClip && ClipLineDevice(x1, y1, x2, y2)) return;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double dLength = std::hypot(dx, dy);
  if (dLength == 0) return;
  // A twentieth of an inch in whole dots, at least one dot so that the walk moves on.
  const QPaintDevice* pDevice = dc.device();
  const int nDashX = std::max(1, pDevice ? pDevice->logicalDpiX() / 20 : 4);
  const int nDashY = std::max(1, pDevice ? pDevice->logicalDpiY() / 20 : 4);
  const double ux = dx / dLength, uy = dy / dLength;
  const double dDash = std::hypot(ux * nDashX, uy * nDashY);

  const QPen penSaved = dc.pen();
  QPen pen(penSaved);
  pen.setStyle(Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);  // a dash ends where it is told to
  dc.setPen(pen);
  for (double s = 0; s < dLength; s += 2 * dDash) {
    const double e = std::min(s + dDash, dLength);
    dc.drawLine(
        QPoint(x1 + static_cast<int>(std::lround(ux * s)), y1 + static_cast<int>(std::lround(uy * s))),
        QPoint(x1 + static_cast<int>(std::lround(ux * e)), y1 + static_cast<int>(std::lround(uy * e))));
  }
  dc.setPen(penSaved);
}

}  // namespace veld

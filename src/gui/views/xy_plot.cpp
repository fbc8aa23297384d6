// CXYPlot set-up: the axes, their layout and the conversions between axis values and
// device units. Drawing is in xy_plot_draw.cpp, segments and clipping in xy_plot_lines.cpp.

#include "gui/views/xy_plot.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/framework/color_convert.h"
#include "numerics/text_utils.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

// Limits a device coordinate to the 16-bit range and truncates it toward zero. A value
// that is not a number has no place on the device; it goes to the low end rather than
// reaching an undefined conversion.
int ToDeviceCoord(double d) {
  if (std::isnan(d)) return kDeviceCoordMin;
  return static_cast<int>(
      std::clamp(d, static_cast<double>(kDeviceCoordMin), static_cast<double>(kDeviceCoordMax)));
}

// Dash patterns of the pen styles in reference pixels (on, off, ...), kPenDash..kPenDashDotDot.
const std::vector<qreal>& DashPattern(int nStyle) {
  // Function-local tables: built once, read by every pen made afterwards.
  static const std::vector<qreal> kDash{18, 6};
  static const std::vector<qreal> kDot{3, 3};
  static const std::vector<qreal> kDashDot{9, 6, 3, 6};
  static const std::vector<qreal> kDashDotDot{9, 3, 3, 3, 3, 3};
  switch (nStyle) {
    case kPenDash:
      return kDash;
    case kPenDot:
      return kDot;
    case kPenDashDot:
      return kDashDot;
    default:
      return kDashDotDot;
  }
}

}  // namespace

CXYPlot::CXYPlot() = default;

void CXYPlot::SetShadow(int bOn) {
  m_bShadow = bOn;
}

void CXYPlot::SetPlotRect(int nLeft, int nTop, int nRight, int nBottom, int bInverted) {
  m_nLeft = nLeft;
  m_nTop = nTop;
  m_nRight = nRight;
  m_nBottom = nBottom;
  m_nYDirection = bInverted ? 1 : -1;
  m_nYOrigin = bInverted ? nTop : nBottom;
  LayoutAxis(m_xAxis, true);
  LayoutAxis(m_yAxis, false);
}

void CXYPlot::SetXAxis(double dMin, double dMax, int nIntervals, int nMinor, int nLabelStep, int bLog,
                       int nGrid) {
  SetAxis(m_xAxis, dMin, dMax, nIntervals, nMinor, nLabelStep, bLog, nGrid);
  LayoutAxis(m_xAxis, true);
}

void CXYPlot::SetYAxis(double dMin, double dMax, int nIntervals, int nMinor, int nLabelStep, int bLog,
                       int nGrid) {
  SetAxis(m_yAxis, dMin, dMax, nIntervals, nMinor, nLabelStep, bLog, nGrid);
  LayoutAxis(m_yAxis, false);
}

void CXYPlot::SetLabelOptions(int bRotate, int bForce) {
  m_bRotateYTitle = bRotate;
  m_bForceYTitleRotation = bForce;
}

void CXYPlot::SetClip(QPainter& dc, int nMode) {
  if (m_bRegionClip) {
    // Give the painter back the clip it had before the plot's own.
    dc.setClipRegion(m_rgnSaved);
    dc.setClipping(m_bHadClip);
    m_bRegionClip = 0;
  }
  m_bSoftClip = 0;
  if (nMode == kClipComputed) {
    m_bSoftClip = 1;
  } else if (nMode == kClipRegion) {
    const QRect rc = GetPlotRect();
    if (m_nRight <= m_nLeft || m_nBottom <= m_nTop) {
      m_bSoftClip = 1;
      return;
    }
    m_bHadClip = dc.hasClipping();
    m_rgnSaved = dc.clipRegion();
    dc.setClipRect(rc, m_bHadClip ? Qt::IntersectClip : Qt::ReplaceClip);
    m_bRegionClip = 1;
  }
}

void CXYPlot::SetAxis(CAxisLayout& ax, double dMin, double dMax, int nIntervals, int nMinor, int nLabelStep,
                      int bLog, int nGrid) {
  ax.dLimitLow = dMin;
  ax.dLimitHigh = dMax;
  ax.bLog = bLog == 1;
  if (ax.bLog) {
    // Whole decades around the limits. A limit that is not positive has no logarithm:
    // it is replaced beside the other limit instead of giving an infinite axis.
    const bool bLowOk = std::isfinite(dMin) && dMin > 0;
    const bool bHighOk = std::isfinite(dMax) && dMax > 0;
    double dLo = 0;
    double dHi = kLogAxisFallbackDecades;
    if (bLowOk && bHighOk) {
      dLo = std::log10(std::min(dMin, dMax));
      dHi = std::log10(std::max(dMin, dMax));
    } else if (bHighOk) {
      dHi = std::log10(dMax);
      dLo = dHi - kLogAxisFallbackDecades;
    } else if (bLowOk) {
      dLo = std::log10(dMin);
      dHi = dLo + kLogAxisFallbackDecades;
    }
    ax.dMin = std::floor(dLo);
    ax.dMax = std::ceil(dHi);
    if (ax.dMax - ax.dMin < 1) ax.dMax = ax.dMin + 1;  // one value: its decade
    // A limit that was replaced is replaced for the symbols too: they are drawn only
    // between the limits, and a limit without a logarithm would let none through.
    if (!bLowOk) ax.dLimitLow = std::pow(10.0, bHighOk ? dLo : ax.dMin);
    if (!bHighOk) ax.dLimitHigh = std::pow(10.0, bLowOk ? dHi : ax.dMax);
    if (bLowOk && bHighOk && dMin == dMax) {  // one value: its decade
      ax.dLimitLow = std::pow(10.0, ax.dMin);
      ax.dLimitHigh = std::pow(10.0, ax.dMax);
    }
    ax.dStep = 1;
    ax.nIntervals = static_cast<int>(std::lround(ax.dMax - ax.dMin));  // at most ~640 decades of a double
  } else {
    const bool bLowOk = std::isfinite(dMin);
    const bool bHighOk = std::isfinite(dMax);
    double dLo = bLowOk ? dMin : (bHighOk ? dMax - 1 : 0);
    double dHi = bHighOk ? dMax : dLo + 1;
    dLo = std::clamp(dLo, -kAxisLimitCap, kAxisLimitCap);
    dHi = std::clamp(dHi, -kAxisLimitCap, kAxisLimitCap);
    if (dHi == dLo) dHi = dLo + std::max(1.0, std::fabs(dLo) * 0.1);
    if (!bLowOk || !bHighOk || dMin == dMax) {
      // The symbols keep to the range that stands in for the unusable one.
      ax.dLimitLow = dLo;
      ax.dLimitHigh = dHi;
    }
    ax.nIntervals = std::clamp(nIntervals, 1, kMaxAxisIntervals);
    ax.dMin = dLo;
    ax.dMax = dHi;
    ax.dStep = (dHi - dLo) / ax.nIntervals;
  }
  ax.nMinor = std::clamp(nMinor, 0, kMaxMinorTicks);
  ax.nLabelStep = std::max(1, nLabelStep);
  ax.nGrid = nGrid;
}

void CXYPlot::LayoutAxis(CAxisLayout& ax, bool bX) {
  const int nSpan = bX ? m_nRight - m_nLeft : m_nBottom - m_nTop;
  ax.dScale = nSpan / (ax.dMax - ax.dMin);
  const int nEdgeLo = bX ? std::min(m_nLeft, m_nRight) : std::min(m_nTop, m_nBottom);
  const int nEdgeHi = bX ? std::max(m_nLeft, m_nRight) : std::max(m_nTop, m_nBottom);
  ax.majorTicks.clear();
  ax.minorTicks.clear();
  ax.gridLines.clear();
  ax.labels.clear();

  for (int i = 1; i <= ax.nIntervals; ++i) {
    const double m = ax.dMin + (i - 1) * ax.dStep;
    if (ax.nMinor > 1) {
      if (ax.bLog) {
        // j times the decade's start, for j = 2..minor.
        for (int j = 2; j <= ax.nMinor; ++j)
          ax.minorTicks.push_back(std::clamp(AxisToDevice(bX, m + std::log10(j)), nEdgeLo, nEdgeHi));
      } else {
        for (int k = 1; k < ax.nMinor; ++k)
          ax.minorTicks.push_back(
              std::clamp(AxisToDevice(bX, m + k * ax.dStep / ax.nMinor), nEdgeLo, nEdgeHi));
      }
    }
    if (i < ax.nIntervals) ax.majorTicks.push_back(AxisToDevice(bX, m + ax.dStep));
  }
  if (ax.nGrid > 0) {
    ax.gridLines = ax.majorTicks;
    if (ax.nGrid == 2 && ax.nMinor > 0)
      ax.gridLines.insert(ax.gridLines.end(), ax.minorTicks.begin(), ax.minorTicks.end());
  }

  // A tick value that is zero but for the rounding of min + k * step is written as zero,
  // never as "-2.8E-17"; the test is relative to the axis so that an axis of tiny values
  // keeps its small labels.
  const double dZero = kTickLabelZeroRatio * std::max(std::fabs(ax.dMin), std::fabs(ax.dMax));
  for (int k = 0; k <= ax.nIntervals; k += ax.nLabelStep) {
    CTickLabel label;
    const double v = ax.dMin + k * ax.dStep;
    label.nPos = AxisToDevice(bX, v);
    if (ax.bLog) {
      label.dValue = v;
      label.nExponent = static_cast<int>(v);
      label.strText = QString::fromStdString(FormatNumber(std::pow(10.0, v), 3));
    } else {
      label.dValue = std::fabs(v) <= dZero ? 0.0 : v;
      label.strText = QString::fromStdString(FormatNumber(label.dValue, 3));
    }
    ax.labels.push_back(std::move(label));
  }
}

int CXYPlot::AxisToDevice(bool bX, double v) const {
  return bX ? XToDevice(v) : YToDevice(v);
}

int CXYPlot::XToDevice(double v) const {
  return ToDeviceCoord((v - m_xAxis.dMin) * m_xAxis.dScale + m_nLeft);
}

int CXYPlot::YToDevice(double v) const {
  return ToDeviceCoord((v - m_yAxis.dMin) * m_yAxis.dScale * m_nYDirection + m_nYOrigin);
}

double CXYPlot::XFromDevice(int d) const {
  if (m_xAxis.dScale == 0) return m_xAxis.dMin;  // a rectangle of no width
  return (d - m_nLeft) / m_xAxis.dScale + m_xAxis.dMin;
}

double CXYPlot::YFromDevice(int d) const {
  if (m_yAxis.dScale == 0) return m_yAxis.dMin;
  return static_cast<double>(d - m_nYOrigin) * m_nYDirection / m_yAxis.dScale + m_yAxis.dMin;
}

int CXYPlot::XAxisLength() const {
  return std::abs(XToDevice(m_xAxis.dMax) - XToDevice(m_xAxis.dMin));
}

bool CXYPlot::IsPrinting(const QPainter& dc) {
  return dc.device() != nullptr && dc.device()->devType() == QInternal::Printer;
}

double CXYPlot::DeviceScale(const QPaintDevice* pDevice) {
  if (pDevice == nullptr) return 1.0;
  const double dDpi = (pDevice->logicalDpiX() + pDevice->logicalDpiY()) / 2.0;
  return dDpi > 0 ? dDpi / kReferenceDpi : 1.0;
}

int CXYPlot::ScaledLength(const QPaintDevice* pDevice, int nLength) {
  return std::max(1, static_cast<int>(std::lround(nLength * DeviceScale(pDevice))));
}

QPen CXYPlot::MakePen(const QPaintDevice* pDevice, int nStyle, int nWidth, COLORREF clr) {
  const int nDeviceWidth = ScaledLength(pDevice, nWidth);
  QPen pen(QColorFromRef(clr), nDeviceWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (nStyle >= kPenDash && nStyle <= kPenDashDotDot) {
    // Qt counts dashes in pen widths; keep them the same length in inches on every device.
    const double dFactor = DeviceScale(pDevice) / nDeviceWidth;
    QList<qreal> pattern;
    for (qreal d : DashPattern(nStyle)) pattern.append(d * dFactor);
    pen.setDashPattern(pattern);
    pen.setCapStyle(Qt::FlatCap);
  }
  return pen;
}

QFont CXYPlot::DeviceFont(const QFont& font, const QPaintDevice* pDevice) {
  if (font.pixelSize() <= 0) return font;  // sized in points: Qt scales it to the device
  QFont f(font);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * DeviceScale(pDevice)))));
  return f;
}

}  // namespace veld

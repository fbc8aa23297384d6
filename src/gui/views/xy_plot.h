#pragma once
// CXYPlot: the x-y chart engine of the data-set view. It binds a plot rectangle of a
// painter to two axes (linear or base-10 logarithmic), draws frame, title, ticks, grid,
// tick labels and axis titles, converts between axis values and device units, and draws
// symbols, short texts and straight segments, clipped to the plot rectangle when asked.
// It keeps no data series: callers hand it one point or one segment at a time.
//
// The set-up calls (SetPlotRect, SetXAxis, SetYAxis) compute the whole axis layout once:
// where every tick, grid line and label stands and what each label says. The Draw
// operations only draw from that layout, so the screen, a QImage, a printer and an SVG
// or metafile device share one path.
//
// Units. Coordinates in device units are the painter's logical units (pixels on screen,
// dots on paper). Axis values are data values on a linear axis and their base-10
// logarithms on a logarithmic axis. Pen widths and symbol sizes are given in reference
// pixels of a 96-dpi screen and scaled here to the resolution of the painter's device,
// as are dash patterns and fonts sized in pixels (fonts sized in points scale by
// themselves); callers pass the same values for every device.

#include <QFont>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

#include "platform/colorref.h"

class QPainter;
class QPaintDevice;

namespace veld {

// Marker codes of plot symbols.
inline constexpr int kSymbolNone = 0;
inline constexpr int kSymbolSquare = 1;
inline constexpr int kSymbolSquareDiagonals = -1;
inline constexpr int kSymbolPlus = 2;
inline constexpr int kSymbolCircle = 3;
inline constexpr int kSymbolTriangle = 4;  // apex up
inline constexpr int kSymbolDiamond = 5;

// Pen styles of curves and lines.
inline constexpr int kPenSolid = 0;
inline constexpr int kPenDash = 1;
inline constexpr int kPenDot = 2;
inline constexpr int kPenDashDot = 3;
inline constexpr int kPenDashDotDot = 4;

// Clipping modes of CXYPlot::SetClip.
inline constexpr int kClipOff = 0;
inline constexpr int kClipComputed = 1;  // symbols and segments are cut by computation
inline constexpr int kClipRegion = 2;    // the painter clips to the plot rectangle

// The resolution that widths, symbol sizes and pixel-sized fonts are given for.
inline constexpr double kReferenceDpi = 96.0;

// One tick label of an axis.
struct CTickLabel {
  double dValue = 0;  // axis value (decade exponent on a logarithmic axis)
  int nPos = 0;       // device x (x axis) or y (y axis) of its tick
  QString strText;    // the value written with 3 significant digits
  int nExponent = 0;  // the power of ten written after "10" when power labels are asked for
};

// Where the ticks, grid lines and labels of one axis stand, in device units.
struct CAxisLayout {
  double dLimitLow = 0, dLimitHigh = 1;  // the limits exactly as passed (symbols are drawn only inside)
  double dMin = 0, dMax = 1;             // axis values at the left or y-origin edge and opposite it
  double dStep = 1;                      // axis units per major interval (one decade on a log axis)
  double dScale = 1;                     // device units per axis unit
  int nIntervals = 1;                    // major intervals
  int nMinor = 0;                        // minor subdivisions per major interval
  int nLabelStep = 1;                    // a label at every n-th major tick from the minimum
  int nGrid = 0;                         // 0 none, 1 at major ticks, 2 at major and minor ticks
  bool bLog = false;
  std::vector<int> majorTicks;  // interior major ticks (the two ends carry the border)
  std::vector<int> minorTicks;  // limited to the plot rectangle
  std::vector<int> gridLines;
  std::vector<CTickLabel> labels;
};

// One arc of a circle symbol, in Qt's angles (degrees, counterclockwise from 3 o'clock).
struct CArc {
  double dStart = 0;
  double dSpan = 360;
};

class CXYPlot {
public:
  CXYPlot();

  // Set-up, in this order for every drawing.
  void SetShadow(int bOn);
  // inverted != 0 puts the y axis minimum at the top edge.
  void SetPlotRect(int nLeft, int nTop, int nRight, int nBottom, int bInverted);
  // Limits in data values. A logarithmic axis runs over whole decades around them (the
  // intervals argument is not used); a limit that is not positive and finite falls back
  // to kLogAxisFallbackDecades decades beside the other one (1 to 10^3 when neither is
  // usable). A linear axis whose limits are not finite or coincide falls back to a unit
  // range; intervals below 1 count as 1, a label step below 1 as 1.
  void SetXAxis(double dMin, double dMax, int nIntervals, int nMinor, int nLabelStep, int bLog, int nGrid);
  void SetYAxis(double dMin, double dMax, int nIntervals, int nMinor, int nLabelStep, int bLog, int nGrid);
  // On a printer the y title is rotated when bRotate or bForce is set, else stacked;
  // on every other device it is always rotated.
  void SetLabelOptions(int bRotate, int bForce);
  int GetRotateYTitle() const { return m_bRotateYTitle; }
  int GetForceYTitleRotation() const { return m_bForceYTitleRotation; }
  // kClipOff ends clipping (and gives back the painter's previous clip), kClipComputed
  // cuts symbols and segments by computation, kClipRegion lets the painter clip to the
  // plot rectangle (computation again when the rectangle is empty). The rectangle is
  // taken through the painter's transform, so a view that scrolls by translating the
  // painter needs no offsets here.
  void SetClip(QPainter& dc, int nMode);

  // Drawing. Each call leaves the painter's pen, brush, font and hints as it found them.
  void DrawFrame(QPainter& dc, int nPenWidth, int bFill) const;
  void DrawTitle(QPainter& dc, const QString& strText, const QFont& font, COLORREF clrText) const;
  void DrawTicks(QPainter& dc, int nPenWidth) const;
  void DrawTickLabels(QPainter& dc, const QFont& font, COLORREF clrText, int bPowerLabels);
  // A "^" in a title is not drawn; it raises the character after it.
  void DrawAxisTitles(QPainter& dc, const QString& strX, const QString& strY, const QFont& font,
                      COLORREF clrText) const;
  // x, y in data values (not logarithms); drawn only inside the limits as passed.
  // The size is the symbol's half side in screen pixels (a fraction is kept until the
  // resolution of the device has scaled it).
  void DrawSymbolAtData(QPainter& dc, double x, double y, int nCode, COLORREF clr, double dSize,
                        int nPenWidth) const;
  void DrawSymbol(QPainter& dc, int x, int y, int nCode, COLORREF clr, double dSize, int nPenWidth) const;
  // x, y in axis values; the text is centred on the point and pulled inside the rectangle.
  // Uses the painter's font.
  void DrawTextAt(QPainter& dc, double x, double y, const QString& strText, COLORREF clrText) const;

  // Segments. "Device" ends are device units, "Data" ends axis values. A segment with an
  // end that is not finite draws nothing. Without a pen argument the painter's pen draws.
  void DrawLineDevice(QPainter& dc, int x1, int y1, int x2, int y2) const;
  void DrawLineData(QPainter& dc, double x1, double y1, double x2, double y2) const;
  void DrawLineWithPen(QPainter& dc, const QPen& pen, double x1, double y1, double x2, double y2) const;
  void DrawLineStyled(QPainter& dc, double x1, double y1, double x2, double y2, int nStyle, int nWidth,
                      COLORREF clr) const;
  void DrawLineDeviceStyled(QPainter& dc, int x1, int y1, int x2, int y2, int nStyle, int nWidth,
                            COLORREF clr) const;
  // Dashes drawn one by one: a twentieth of an inch of line, a twentieth of gap.
  void DrawDashedData(QPainter& dc, double x1, double y1, double x2, double y2) const;
  void DrawDashedLineWithPen(QPainter& dc, const QPen& pen, double x1, double y1, double x2, double y2) const;
  void DrawDashedDevice(QPainter& dc, int x1, int y1, int x2, int y2) const;

  // Exact clipping to the plot rectangle (edges inside): every visible part of the segment
  // is kept. The ends move in place; true when nothing of the segment is visible.
  bool ClipLineDevice(int& x1, int& y1, int& x2, int& y2) const;
  bool ClipLineData(double& x1, double& y1, double& x2, double& y2) const;
  // The arcs of the circle in the box (x0, y0)-(x1, y1) that lie inside the plot rectangle;
  // one full arc when the circle lies wholly inside, none when wholly outside.
  std::vector<CArc> ClipCircleArc(int x0, int y0, int x1, int y1) const;

  // Queries: axis minima and maxima (decade exponents on a logarithmic axis).
  double GetXMin() const { return m_xAxis.dMin; }
  double GetXMax() const { return m_xAxis.dMax; }
  double GetYMin() const { return m_yAxis.dMin; }
  double GetYMax() const { return m_yAxis.dMax; }
  COLORREF GetBackgroundColor() const { return m_clrBackground; }
  int XAxisLength() const;
  QRect GetPlotRect() const { return QRect(QPoint(m_nLeft, m_nTop), QPoint(m_nRight, m_nBottom)); }
  int GetLabelsLeft() const { return m_nLabelsLeft; }
  const CAxisLayout& XLayout() const { return m_xAxis; }
  const CAxisLayout& YLayout() const { return m_yAxis; }

  // Conversions. Device results are limited to kDeviceCoordMin..kDeviceCoordMax and
  // truncated toward zero; a value that is not a number gives kDeviceCoordMin.
  QPoint DataToDevice(double x, double y) const { return QPoint(XToDevice(x), YToDevice(y)); }
  QPointF DeviceToData(const QPoint& pt) const { return QPointF(XFromDevice(pt.x()), YFromDevice(pt.y())); }
  int XToDevice(double v) const;
  int YToDevice(double v) const;
  double XFromDevice(int d) const;
  double YFromDevice(int d) const;

  // Device helpers shared with the plot drawing of the view.
  static bool IsPrinting(const QPainter& dc);
  static double DeviceScale(const QPaintDevice* pDevice);             // device dots per reference pixel
  static int ScaledLength(const QPaintDevice* pDevice, int nLength);  // at least 1
  // A pen of the given style (kPenSolid..kPenDashDotDot; others solid), width in
  // reference pixels and colour; dash patterns keep their length in inches on every device.
  static QPen MakePen(const QPaintDevice* pDevice, int nStyle, int nWidth, COLORREF clr);
  // The font as it should be set on the device: a pixel size counts in reference pixels.
  static QFont DeviceFont(const QFont& font, const QPaintDevice* pDevice);

private:
  void SetAxis(CAxisLayout& ax, double dMin, double dMax, int nIntervals, int nMinor, int nLabelStep,
               int bLog, int nGrid);
  void LayoutAxis(CAxisLayout& ax, bool bX);
  int AxisToDevice(bool bX, double v) const;  // through the axis being laid out
  bool VisibleOn(const QPainter& dc, const QRect& rc) const;
  void DrawExponent(QPainter& dc, int x, int y, const QString& strText) const;
  void DrawCaretText(QPainter& dc, int x, int nTop, const QString& strText) const;
  void DrawStackedTitle(QPainter& dc, const QString& strText) const;
  void DrawCircle(QPainter& dc, int x0, int y0, int x1, int y1) const;
  bool ClipToDeviceRange(double& x1, double& y1, double& x2, double& y2) const;

  int m_bShadow = 0;
  int m_nLeft = 0, m_nTop = 0, m_nRight = 1, m_nBottom = 1;
  int m_nYDirection = -1;  // -1: minimum at the bottom edge; +1: at the top edge
  int m_nYOrigin = 1;      // device y of the y axis minimum
  int m_bSoftClip = 0;
  int m_bRegionClip = 0;
  int m_nLabelsLeft = 0;  // leftmost device x of the y tick labels last drawn; places the y title
  int m_bRotateYTitle = 1;
  int m_bForceYTitleRotation = 0;
  bool m_bHadClip = false;  // the painter's own clip, given back when region clipping ends
  QRegion m_rgnSaved;
  CAxisLayout m_xAxis, m_yAxis;
  COLORREF m_clrBackground = 0x00FFFFFF;
};

}  // namespace veld

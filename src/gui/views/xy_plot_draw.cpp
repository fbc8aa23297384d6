// CXYPlot drawing: frame, title, ticks and grid, tick labels, axis titles, symbols and
// texts at a point. Everything here reads the layout the set-up computed.

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/framework/color_convert.h"
#include "gui/views/xy_plot.h"

namespace veld {

namespace {

constexpr COLORREF kAxisColor = 0x000000;
constexpr int kTickDivisor = 75;  // minor tick length = side of the plot / 75

// Length of the character at i (two units for a surrogate pair).
int CharLength(const QString& str, int i) {
  // A lone high surrogate at the very end counts as one unit, so loops that step by this length
  // move on each time and stop exactly at the end of the string.
  return (str.at(i).isHighSurrogate() && i + 1 < str.size()) ? 2 : 1;
}

// Counts surrogate pairs once, in the same steps as the loop of DrawStackedTitle, so the height
// reckoned there matches the lines it draws.
int CharCount(const QString& str) {
  int n = 0;
  for (int i = 0; i < str.size(); i += CharLength(str, i)) ++n;
  return n;
}

// Text with its left edge at x and its top at nTop in the painter's font.
void DrawTextTopLeft(QPainter& dc, int x, int nTop, const QString& str) {
  // QPainter places text by its baseline, so the ascent turns the wanted top edge into a baseline
  // position.
  dc.drawText(QPoint(x, nTop + dc.fontMetrics().ascent()), str);
}

}  // namespace

// Whether a rectangle (edges included) meets what the painter can still paint.
bool CXYPlot::VisibleOn(const QPainter& dc, const QRect& rc) const {
  QRectF area;
  if (dc.hasClipping()) {
    // Qt gives this rectangle in logical units, the same units as rc, so it needs no transform.
    area = dc.clipBoundingRect();
  } else {
    const QPaintDevice* pDevice = dc.device();
    if (pDevice == nullptr || pDevice->width() <= 0 || pDevice->height() <= 0) return true;  // unbounded
    // The device size is in device units. The inverse transform brings it into the painter's
    // logical units, so the test stays right when a view has translated the painter.
    area = dc.transform().inverted().mapRect(QRectF(0, 0, pDevice->width(), pDevice->height()));
  }
  return area.intersects(QRectF(rc));
}

void CXYPlot::DrawFrame(QPainter& dc, int nPenWidth, int bFill) const {
  const bool bPrinting = IsPrinting(dc);
  const bool bVisible = VisibleOn(dc, GetPlotRect());
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, false);
  dc.setBrush(Qt::NoBrush);
  // The fill comes before the border and stops one unit short of the right and bottom edges, which
  // the border line then covers.
  if (bFill && bVisible)
    dc.fillRect(QRect(m_nLeft, m_nTop, m_nRight - m_nLeft, m_nBottom - m_nTop),
                QColorFromRef(m_clrBackground));
  // A printer gets the border even when the visibility test fails, while the fill above depends on
  // that test everywhere.
  if (bPrinting || bVisible) {
    QPen pen = MakePen(dc.device(), kPenSolid, nPenWidth, kAxisColor);
    // The polyline returns to its first point but has no join there. The square caps fill that
    // corner, and the miter join handles the other three.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    dc.setPen(pen);
    const QPoint border[] = {{m_nLeft, m_nTop},
                             {m_nRight, m_nTop},
                             {m_nRight, m_nBottom},
                             {m_nLeft, m_nBottom},
                             {m_nLeft, m_nTop}};
    dc.drawPolyline(border, 5);
  }
  if (!bPrinting && m_bShadow) {
    // A three-unit bevel: grey above and to the left, white to the right and below.
    const QPen greyPen(QColor(128, 128, 128), 1);
    const QPen whitePen(Qt::white, 1);
    // With left 100, right 500, top 50 and bottom 300 the first pass draws grey
    // (501,49)-(99,49)-(99,302), then white (501,49)-(501,301)-(99,301). White comes second and so
    // wins where the two lines share a corner.
    for (int i = 1; i <= 3; ++i) {
      dc.setPen(greyPen);
      const QPoint grey[] = {
          {m_nRight + i, m_nTop - i}, {m_nLeft - i, m_nTop - i}, {m_nLeft - i, m_nBottom + i + 1}};
      dc.drawPolyline(grey, 3);
      dc.setPen(whitePen);
      const QPoint white[] = {
          {m_nRight + i, m_nTop - i}, {m_nRight + i, m_nBottom + i}, {m_nLeft - i, m_nBottom + i}};
      dc.drawPolyline(white, 3);
    }
  }
  dc.restore();
}

void CXYPlot::DrawTitle(QPainter& dc, const QString& strText, const QFont& font, COLORREF clrText) const {
  dc.save();
  dc.setFont(DeviceFont(font, dc.device()));
  dc.setPen(QColorFromRef(clrText));
  const QFontMetrics fm = dc.fontMetrics();
  const int w = fm.horizontalAdvance(strText);
  const int h = fm.height();
  // The top lies one and a half text heights above the plot, which leaves half a height free: with
  // h 20 the text spans 30 to 10 units above the edge. A title wider than the plot overhangs both
  // sides equally.
  DrawTextTopLeft(dc, m_nLeft + (m_nRight - w - m_nLeft) / 2, m_nTop - 3 * h / 2, strText);
  dc.restore();
}

void CXYPlot::DrawTicks(QPainter& dc, int nPenWidth) const {
  if (!IsPrinting(dc) && !VisibleOn(dc, GetPlotRect())) return;
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, false);
  QPen pen = MakePen(dc.device(), kPenSolid, nPenWidth, kAxisColor);
  // A flat cap ends each tick at its computed length; a square cap would lengthen it by half the
  // pen width.
  pen.setCapStyle(Qt::FlatCap);
  dc.setPen(pen);

  // Ticks point into the plot from all four edges; majors are twice the minors.
  const int nXMinor = (m_nRight - m_nLeft) / kTickDivisor;
  // The horizontal ticks of the y axis take their length from the plot's height: 450 units give
  // minors of 6 and majors of 12. The division drops fractions, so a side below 75 units gives
  // length 0.
  const int nYMinor = (m_nBottom - m_nTop) / kTickDivisor;
  for (const int nEdge : {m_nTop, m_nBottom}) {
    const int nDir = nEdge == m_nTop ? 1 : -1;
    for (const int x : m_xAxis.minorTicks) dc.drawLine(x, nEdge, x, nEdge + nDir * nXMinor);
    for (const int x : m_xAxis.majorTicks) dc.drawLine(x, nEdge, x, nEdge + nDir * 2 * nXMinor);
  }
  for (const int nEdge : {m_nLeft, m_nRight}) {
    const int nDir = nEdge == m_nLeft ? 1 : -1;
    for (const int y : m_yAxis.minorTicks) dc.drawLine(nEdge, y, nEdge + nDir * nYMinor, y);
    for (const int y : m_yAxis.majorTicks) dc.drawLine(nEdge, y, nEdge + nDir * 2 * nYMinor, y);
  }
  for (const int x : m_xAxis.gridLines) dc.drawLine(x, m_nTop, x, m_nBottom);
  for (const int y : m_yAxis.gridLines) dc.drawLine(m_nLeft, y, m_nRight, y);
  dc.restore();
}

void CXYPlot::DrawTickLabels(QPainter& dc, const QFont& font, COLORREF clrText, int bPowerLabels) {
  // Starts again from the plot edge so that no position from an earlier drawing remains.
  // DrawAxisTitles reads the result, so the labels must be drawn before the titles; without y
  // labels the y title is placed from the plot edge.
  m_nLabelsLeft = m_nLeft;
  dc.save();
  dc.setFont(DeviceFont(font, dc.device()));
  dc.setPen(QColorFromRef(clrText));
  const QFontMetrics fm = dc.fontMetrics();
  const int h = fm.height();
  const QString strTen = QStringLiteral("10");
  const int wTen = fm.horizontalAdvance(strTen);

  for (const CTickLabel& label : m_xAxis.labels) {
    const int x = label.nPos;
    if (m_xAxis.bLog && bPowerLabels) {
      // Only the "10" is centred on the tick; the exponent hangs to its right.
      DrawTextTopLeft(dc, x - wTen / 2, m_nBottom + h / 2, strTen);
      DrawExponent(dc, x - wTen / 2 + wTen, m_nBottom + h / 2, QString::number(label.nExponent));
    } else {
      const int w = fm.horizontalAdvance(label.strText);
      DrawTextTopLeft(dc, x - w / 2, m_nBottom + h / 2, label.strText);
    }
  }
  for (const CTickLabel& label : m_yAxis.labels) {
    const int y = label.nPos;
    int nLeft;
    if (m_yAxis.bLog && bPowerLabels) {
      const QString strExp = QString::number(label.nExponent);
      // The exponent is measured in the full font although it is drawn smaller, so the label ends
      // a little further from the axis than the half text height kept for plain labels.
      nLeft = m_nLeft - fm.horizontalAdvance(strTen + strExp) - h / 2;
      DrawTextTopLeft(dc, nLeft, y - h / 2, strTen);
      DrawExponent(dc, nLeft + wTen, y - h / 2, strExp);
    } else {
      nLeft = m_nLeft - fm.horizontalAdvance(label.strText) - h / 2;
      DrawTextTopLeft(dc, nLeft, y - h / 2, label.strText);
    }
    // The widest label decides, so the y title clears them all.
    m_nLabelsLeft = std::min(m_nLabelsLeft, nLeft);
  }
  dc.restore();
}

// An exponent in a three-quarter font, raised by half the height of the current font.
void CXYPlot::DrawExponent(QPainter& dc, int x, int y, const QString& strText) const {
  // Taken before the font changes, so the raise follows the size of the "10" and not that of the
  // exponent.
  const int h = dc.fontMetrics().height();
  const QFont fontSaved = dc.font();
  QFont small(fontSaved);
  // Qt reports a pixel size of -1 for a font sized in points, so this test picks the unit to
  // scale. Pixel sizes are cut to whole numbers, 12 to 9 and 10 to 7, and kept at 1 or more
  // because Qt rejects a size of 0.
  if (small.pixelSize() > 0)
    small.setPixelSize(std::max(1, small.pixelSize() * 3 / 4));
  else
    small.setPointSizeF(small.pointSizeF() * 0.75);
  dc.setFont(small);
  DrawTextTopLeft(dc, x, y - h / 2, strText);
  dc.setFont(fontSaved);
}

// A title along the painter's x direction from (x, nTop). Each "^" is left out and raises
// the next character by a third of the font height; the start moves by half the width
// of the left-out carets so that the title stays centred.
void CXYPlot::DrawCaretText(QPainter& dc, int x, int nTop, const QString& strText) const {
  const int nCarets = static_cast<int>(strText.count(QLatin1Char('^')));
  // Without carets the string is drawn in one piece, which keeps the font's kerning and shaping;
  // the loop below places each character by its own advance.
  if (nCarets == 0) {
    DrawTextTopLeft(dc, x, nTop, strText);
    return;
  }
  const QFontMetrics fm = dc.fontMetrics();
  const int nRaise = fm.height() / 3;
  // Callers centre the title by its full width, carets included. With one caret 8 units wide the
  // visible text is 8 units shorter, so it starts 4 units further right.
  int nPos = x + fm.horizontalAdvance(QLatin1Char('^')) * nCarets / 2;
  bool bRaised = false;
  for (int i = 0; i < strText.size();) {
    const int n = CharLength(strText, i);
    const QString strChar = strText.mid(i, n);
    i += n;
    // Carets in a row raise the next character only once, and a caret at the end raises nothing.
    if (strChar == QLatin1String("^")) {
      bRaised = true;
      continue;
    }
    DrawTextTopLeft(dc, nPos, nTop - (bRaised ? nRaise : 0), strChar);
    nPos += fm.horizontalAdvance(strChar);
    bRaised = false;
  }
}

void CXYPlot::DrawAxisTitles(QPainter& dc, const QString& strX, const QString& strY, const QFont& font,
                             COLORREF clrText) const {
  dc.save();
  dc.setFont(DeviceFont(font, dc.device()));
  dc.setPen(QColorFromRef(clrText));
  const QFontMetrics fm = dc.fontMetrics();
  const int h = fm.height();

  // Tick labels in the same font fill the band from h/2 to 3h/2 below the plot, so this title
  // starts half a text height under them.
  DrawCaretText(dc, (m_nLeft + m_nRight - fm.horizontalAdvance(strX)) / 2, m_nBottom + 2 * h, strX);

  if (!IsPrinting(dc) || m_bRotateYTitle || m_bForceYTitleRotation) {
    // Reads upward, centred on the plot's height, two text heights left of the labels.
    const int w = fm.horizontalAdvance(strY);
    const int nRefX = std::max(0, m_nLabelsLeft - 2 * h);
    // After the rotation the text runs upward from this point, so it starts half its width below
    // the centre. With top 100, bottom 500 and w 120 it runs from 360 up to 240, around the centre
    // at 300.
    const int nRefY = (m_nTop + m_nBottom + w) / 2;
    // The translation comes first so that the painter turns about the title's start and not about
    // its origin. The restore at the end undoes both.
    dc.translate(nRefX, nRefY);
    dc.rotate(-90);
    DrawCaretText(dc, 0, 0, strY);
  } else {
    DrawStackedTitle(dc, strY);
  }
  dc.restore();
}

// The y title on a printer that is not to rotate it: one character a line, carets included.
void CXYPlot::DrawStackedTitle(QPainter& dc, const QString& strText) const {
  const QFontMetrics fm = dc.fontMetrics();
  int nCentre = m_nLabelsLeft - 2 * fm.averageCharWidth();
  if (nCentre < 1) nCentre = 0;
  const int nLine = fm.lineSpacing();
  // Centres the whole column: three characters of 20 units between top 100 and bottom 500 start at
  // 270.
  int nTop = (m_nTop + m_nBottom - nLine * CharCount(strText)) / 2;
  for (int i = 0; i < strText.size();) {
    const int n = CharLength(strText, i);
    const QString strChar = strText.mid(i, n);
    i += n;
    DrawTextTopLeft(dc, nCentre - fm.horizontalAdvance(strChar) / 2, nTop, strChar);
    nTop += nLine;
  }
}

void CXYPlot::DrawSymbolAtData(QPainter& dc, double x, double y, int nCode, COLORREF clr, double dSize,
                               int nPenWidth) const {
  // Inside the limits as passed, not the decade-rounded axis; a NaN fails every test.
  if (!(x >= m_xAxis.dLimitLow && x <= m_xAxis.dLimitHigh && y >= m_yAxis.dLimitLow &&
        y <= m_yAxis.dLimitHigh))
    return;
  if (m_xAxis.bLog) {
    // The limits are kept as passed and may be zero or negative, so a value that passed the test
    // above can still have no logarithm.
    if (!(x > 0)) return;
    x = std::log10(x);
  }
  if (m_yAxis.bLog) {
    if (!(y > 0)) return;
    y = std::log10(y);
  }
  DrawSymbol(dc, XToDevice(x), YToDevice(y), nCode, clr, dSize, nPenWidth);
}

void CXYPlot::DrawSymbol(QPainter& dc, int x, int y, int nCode, COLORREF clr, double dSize,
                         int nPenWidth) const {
  // With computed clipping the centre decides whether a symbol appears at all; its strokes are
  // then cut one by one at the plot edges.
  if (m_bSoftClip && (x < m_nLeft || x > m_nRight || y < m_nTop || y > m_nBottom)) return;
  if (nCode < kSymbolSquareDiagonals || nCode > kSymbolDiamond || nCode == kSymbolNone) return;
  // Scaling comes before rounding, so fractions count: 2.5 at a scale of 1 gives 3, and at a scale
  // of 6.25 gives 16. A negative size counts as 0.
  const int s = static_cast<int>(std::lround(std::max(0.0, dSize) * DeviceScale(dc.device())));
  // The extra unit on each side keeps the box at least two units wide, so even size 0 leaves a
  // visible shape and a circle with a radius above zero.
  const int x0 = x - s - 1, y0 = y - s - 1, x1 = x + s + 1, y1 = y + s + 1;
  if (!VisibleOn(dc, QRect(QPoint(x0, y0), QPoint(x1, y1)))) return;

  const QPen penSaved = dc.pen();
  QPen pen = MakePen(dc.device(), kPenSolid, nPenWidth, clr);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  dc.setPen(pen);
  // Drawn as four separate segments because DrawLineDevice clips each one by itself; the square
  // caps close the corners.
  auto square = [&] {
    DrawLineDevice(dc, x0, y0, x1, y0);
    DrawLineDevice(dc, x1, y0, x1, y1);
    DrawLineDevice(dc, x1, y1, x0, y1);
    DrawLineDevice(dc, x0, y1, x0, y0);
  };
  switch (nCode) {
    case kSymbolSquare:
      square();
      break;
    case kSymbolSquareDiagonals:
      DrawLineDevice(dc, x0, y0, x1, y1);
      DrawLineDevice(dc, x1, y0, x0, y1);
      square();
      break;
    case kSymbolPlus:
      DrawLineDevice(dc, x0, y, x1, y);
      DrawLineDevice(dc, x, y0, x, y1);
      break;
    case kSymbolCircle:
      DrawCircle(dc, x0, y0, x1, y1);
      break;
    case kSymbolTriangle:
      DrawLineDevice(dc, x, y0, x1, y1);
      DrawLineDevice(dc, x1, y1, x0, y1);
      DrawLineDevice(dc, x0, y1, x, y0);
      break;
    case kSymbolDiamond:
      DrawLineDevice(dc, x, y0, x1, y);
      DrawLineDevice(dc, x1, y, x, y1);
      DrawLineDevice(dc, x, y1, x0, y);
      DrawLineDevice(dc, x0, y, x, y0);
      break;
    default:
      break;
  }
  dc.setPen(penSaved);
}

void CXYPlot::DrawCircle(QPainter& dc, int x0, int y0, int x1, int y1) const {
  const QRectF box(x0, y0, x1 - x0, y1 - y0);
  if (!m_bSoftClip) {
    // Qt counts arc angles in sixteenths of a degree, hence the factor 16 here and below.
    dc.drawArc(box, 0, 360 * 16);
    return;
  }
  // A circle wholly outside the plot yields no arcs, so nothing is drawn.
  for (const CArc& arc : ClipCircleArc(x0, y0, x1, y1))
    dc.drawArc(box, static_cast<int>(std::lround(arc.dStart * 16)),
               static_cast<int>(std::lround(arc.dSpan * 16)));
}

void CXYPlot::DrawTextAt(QPainter& dc, double x, double y, const QString& strText, COLORREF clrText) const {
  // A NaN would convert to the lowest device coordinate and put the text at a false place.
  // Infinite values pass and are limited by the conversion.
  if (std::isnan(x) || std::isnan(y)) return;
  const QPoint pt = DataToDevice(x, y);
  const QFontMetrics fm = dc.fontMetrics();
  const int w = fm.horizontalAdvance(strText);
  const int h = fm.height();
  // With the plot's left edge at 100, a text 40 wide centred on 110 would start at 90; it
  // straddles the edge and moves to 101. A text wholly outside is not moved.
  int nLeft = pt.x() - w / 2;
  int nTop = pt.y() - h / 2;
  // A text straddling an edge is pulled inside the rectangle.
  if (nLeft < m_nLeft && nLeft + w > m_nLeft)
    nLeft = m_nLeft + 1;
  else if (nLeft < m_nRight && nLeft + w > m_nRight)
    nLeft = m_nRight - w - 1;
  if (nTop < m_nTop && nTop + h > m_nTop)
    nTop = m_nTop;
  else if (nTop < m_nBottom && nTop + h > m_nBottom)
    nTop = m_nBottom - h - 1;
  const QPen penSaved = dc.pen();
  dc.setPen(QColorFromRef(clrText));
  DrawTextTopLeft(dc, nLeft, nTop, strText);
  dc.setPen(penSaved);
}

}  // namespace veld

// Plot drawing: the layout of the plot square, the axes from the document's settings of
// the plot type, and the drawing sequence that calls the series of each plot type.

#include "gui/views/plot_drawing.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/views/xy_plot.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

constexpr COLORREF kMonoColor = 0x000000;

QFont FontOf(const FontRecord& rec) {
  return CPlotDrawing::MakeFont(rec.strFaceName, rec.nPointSize, rec.nWeight);
}

}  // namespace

// Turns a rank into a standard normal quantile by a rational approximation. The plotting position
// is p = i / (n + 1); the formula works on the smaller tail q and the sign is put back at the end,
// which makes the result symmetric about the middle rank. For n = 3, rank 1 gives p = 0.25, w
// about 1.665 and a result near -0.674, rank 2 gives about 0 and rank 3 about +0.674.
double NormalQuantileForRank(unsigned i, unsigned n) {
  const double p = static_cast<double>(i) / (static_cast<double>(n) + 1.0);
  const double q = p <= 0.5 ? p : 1.0 - p;
  // Ranks above n also end here, since their q is zero or negative; at q = 0 the logarithm below
  // would be infinite.
  if (!(q > 0.0)) return 0.0;  // rank 0 has no plotting position
  const double w = std::sqrt(std::log(1.0 / (q * q)));
  const double z = w - (2.515517 + 0.802853 * w + 0.010328 * w * w) /
                           (1.0 + 1.432788 * w + 0.189269 * w * w + 0.001308 * w * w * w);
  return p <= 0.5 ? -z : z;
}

// A weight of zero or less counts as unset and becomes 400; other weights are held within 100 to
// 900.
QFont CPlotDrawing::MakeFont(const std::string& strFace, int nPointSize, int nWeight) {
  QFont font(QString::fromStdString(strFace));
  // Qt does not accept a point size of zero or less.
  font.setPointSize(std::max(1, nPointSize));
  // Stored weights run 100..900 like Qt's own.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(nWeight > 0 ? nWeight : 400, 100, 900)));
  return font;
}

bool CPlotDrawing::IsMono(const QPainter& dc) const {
  const QPaintDevice* p = dc.device();
  return p != nullptr && p->depth() == 1;
}

// On a one-bit device every colour becomes black; without a painter the colour is returned
// unchanged.
COLORREF CPlotDrawing::Ink(const QPainter* pDc, COLORREF clr) const {
  return pDc && IsMono(*pDc) ? kMonoColor : clr;
}

// Relies on m_bMetafile, which Layout copies from the view state, so Layout has to run first in
// each drawing.
bool CPlotDrawing::IsPrintLike(const QPainter& dc) const {
  return CXYPlot::IsPrinting(dc) || m_bMetafile;
}

int CPlotDrawing::LineWidth(const QPainter& dc, int nPrintWidth) const {
  return IsPrintLike(dc) ? std::max(1, nPrintWidth) : 1;
}

// The ranges, minor ticks and log flags come from the view, while intervals, label steps and grids
// come from the document's entry for the plot type. The type is clamped to 1..kAxisPlotTypes - 1
// to keep the array index valid.
void CPlotDrawing::ConfigureAxes(const CPlotViewState& st) {
  const int t = std::clamp(st.nPlotType, 1, kAxisPlotTypes - 1);
  const CVeldDoc& d = m_doc;
  m_plot.SetXAxis(st.dXMin, st.dXMax, d.m_xIntervals[t], st.nXMinorTicks, d.m_xLabelStep[t], st.bXLog,
                  d.m_xGrid[t]);
  m_plot.SetYAxis(st.dYMin, st.dYMax, d.m_yIntervals[t], st.nYMinorTicks, d.m_yLabelStep[t], st.bYLog,
                  d.m_yGrid[t]);
}

// Sizes and places the plot square in unscrolled coordinates and sets the metrics the drawing
// methods use. On screen the side follows the target's height: 500 pixels at zoom 1 and scale
// factor 1 give 300.
void CPlotDrawing::Layout(QPainter& dc, const QRect& rcTarget, const CPlotViewState& st) {
  const bool bPrinting = CXYPlot::IsPrinting(dc);
  m_bMetafile = st.bMetafile;
  const QFontMetrics fm(CXYPlot::DeviceFont(FontOf(m_doc.m_fontAxes), dc.device()), dc.device());
  m_nCharWidth = std::max(1, fm.averageCharWidth());
  m_nLineHeight = std::max(1, fm.height() + fm.leading());
  const double dMag = m_doc.m_dScaleFactor > 0 ? m_doc.m_dScaleFactor : 1.0;

  int S, nLeft, nTop;
  if (!bPrinting) {
    S = static_cast<int>(rcTarget.height() * 0.6 * st.dZoom * dMag);
    nLeft = rcTarget.left() + 15 * m_nCharWidth;
    nTop = rcTarget.top() + 2 * m_nLineHeight;
  } else if (st.nLegendStyle == 1 && st.bLandscape) {
    // The framed layouts keep the header box above the plot.
    S = static_cast<int>(rcTarget.height() * dMag * 0.6);
    nLeft = rcTarget.left() + 15 * m_nCharWidth;
    // Places the square from the bottom up, leaving four text lines below it. With a height of
    // 1000, lines of 20 and S = 600 the top lies 320 below the target's top.
    nTop = rcTarget.top() + rcTarget.height() - 4 * m_nLineHeight - S;
  } else if (st.nLegendStyle == 1) {
    const auto fontHeight = [&](const FontRecord& rec) {
      return QFontMetrics(CXYPlot::DeviceFont(FontOf(rec), dc.device()), dc.device()).height();
    };
    S = static_cast<int>(rcTarget.width() * dMag * 0.6);
    nLeft = rcTarget.left() + (rcTarget.width() - S) / 2;
    // Reserves one and a half times the height of a title line and two information lines: heights
    // of 20 and 15 give 3 * 50 / 2 = 75.
    nTop = rcTarget.top() + 2 * m_nLineHeight +
           3 * (fontHeight(m_doc.m_fontLegendTitle) + 2 * fontHeight(m_doc.m_fontProjInfo)) / 2;
  } else if (st.bLandscape) {
    S = static_cast<int>(rcTarget.height() * dMag * 0.5);
    nLeft = rcTarget.left() + 15 * m_nCharWidth;
    nTop = rcTarget.top() + 3 * m_nLineHeight / 2;
  } else {
    S = static_cast<int>(rcTarget.width() * dMag * 0.6);
    nLeft = rcTarget.left() + (rcTarget.width() - S) / 2;
    nTop = rcTarget.top() + 3 * m_nLineHeight / 2;
  }
  S = std::max(S, 1);
  // One scroll step is a hundredth of the side, so scrolling keeps its proportion when the zoom
  // changes; a side of 300 gives steps of 3 pixels.
  m_nScrollUnit = std::max(1, S / 100);
  const QPoint ptScroll(m_nScrollUnit * st.nScrollX, m_nScrollUnit * st.nScrollY);

  const int t = std::clamp(st.nPlotType, 1, kAxisPlotTypes - 1);
  m_plot.SetShadow(!bPrinting && !st.bMetafile);
  m_plot.SetPlotRect(nLeft, nTop, nLeft + S, nTop + S, m_doc.m_plotFrame[t]);
  ConfigureAxes(st);
  m_plot.SetLabelOptions(m_doc.m_bRotateYLabel, st.bForceYLabelRotation);
  // The square as it appears after DrawPlot moves the painter, whereas m_plot keeps the unscrolled
  // rectangle.
  m_rcDevice = m_plot.GetPlotRect().translated(-ptScroll);
}

// Draws frame, title, ticks and labels. On screen and in a metafile the frame comes first, because
// it may fill the square; in print frame and ticks come last and no title is drawn here.
void CPlotDrawing::DrawStillFrame(QPainter& dc, CPlotViewState& st) {
  const bool bPrinting = CXYPlot::IsPrinting(dc);
  const int t = std::clamp(st.nPlotType, 1, kAxisPlotTypes - 1);
  CVeldDoc& d = m_doc;
  const COLORREF clrText = Ink(&dc, d.m_clrAxes);
  const QFont fontAxes = CXYPlot::DeviceFont(FontOf(d.m_fontAxes), dc.device());
  const int nBorder = std::max(1, d.m_nAxisThickness);
  const int nTicks = std::max(1, d.m_nTickThickness);

  if (!bPrinting) {
    m_plot.DrawFrame(dc, st.bMetafile ? nBorder : 1, st.bFillPlot);
    // The fill request serves one drawing only.
    st.bFillPlot = 0;
    m_plot.DrawTitle(dc, QString::fromStdString(d.m_strTitle), fontAxes, clrText);
  }
  // Fewer than one x interval means there are no axes to draw; DrawPlot stops on the same test.
  if (d.m_xIntervals[t] < 1) return;
  if (!bPrinting) m_plot.DrawTicks(dc, st.bMetafile ? nTicks : 1);
  m_plot.DrawTickLabels(dc, fontAxes, clrText, d.m_nBase10Format);
  std::string strX, strY;
  d.GetAxisTitles(t, strX, strY);
  m_plot.DrawAxisTitles(dc, QString::fromStdString(strX), QString::fromStdString(strY), fontAxes, clrText);
  if (bPrinting) {
    m_plot.DrawFrame(dc, nBorder, 0);
    m_plot.DrawTicks(dc, nTicks);
  }
}

// Draws the layers selected in st.nLayers: layout first, then the still frame, the recomputed
// curves, and the data and curves of the plot type inside the clip. It also uses up the one-time
// requests in st.
void CPlotDrawing::DrawPlot(QPainter& dc, const QRect& rcTarget, CPlotViewState& st) {
  const bool bPrinting = CXYPlot::IsPrinting(dc);
  const int t = std::clamp(st.nPlotType, 1, kAxisPlotTypes - 1);
  CVeldDoc& d = m_doc;
  // While an estimation runs its own progress drives the redraws: the curves follow only
  // when the estimation asks for it.
  if (d.m_bEstimating && !st.bForceRecompute) st.bRecomputeCurves = 0;
  // The flag lifts the hold of a running estimation for one drawing; it does not request a
  // recomputation by itself.
  st.bForceRecompute = 0;
  if (bPrinting) st.bRecomputeCurves = 0;  // the printed curves are the ones on the screen

  // Everything drawn is asked of the document for the plot type of this view (a second
  // view of the same data set may show another one); the document is left as it is.
  dc.save();
  // Must precede the translation, which needs the scroll unit computed here.
  Layout(dc, rcTarget, st);
  // The view scrolls by moving the painter: logical coordinates stay those of the layout.
  dc.translate(-m_nScrollUnit * st.nScrollX, -m_nScrollUnit * st.nScrollY);

  const bool bStill = (st.nLayers & kPlotLayerStill) != 0;
  const bool bMoving = (st.nLayers & kPlotLayerMoving) != 0;
  if (bStill) DrawStillFrame(dc, st);
  if (d.m_xIntervals[t] < 1) {
    dc.restore();
    return;
  }

  // The request is cleared only when the moving layer is drawn, so a pass for the still layer
  // alone leaves it pending.
  if (bMoving && st.bRecomputeCurves) {
    RefreshCurves(st);
    st.bRecomputeCurves = 0;
  }

  const bool bDataShown = bStill && st.viewState[0] != 0;
  m_plot.SetClip(dc, bPrinting || st.bMetafile ? kClipComputed : kClipRegion);
  switch (t) {
    case kViewDisplacementTime:
    case kViewComposite:
    case kViewDerivativeTime:
    case kViewResidualDrawdown:
    case kViewAgarwal:
    case kViewDistanceDrawdown: {
      if (bDataShown) DrawObservedData(dc, st);
      CurvePass pass;
      pass.pDc = &dc;
      if (bMoving) RunSolutionCurves(pass, st);
      break;
    }
    case kViewDischargeTime:
      if (bDataShown) DrawDischargeData(dc, st);
      if (bMoving) DrawDischargeCurves(dc, st);
      break;
    case kViewLinearFlow:
    case kViewBilinearFlow:
    case kViewRadialFlow:
    case kViewSphericalFlow: {
      if (bDataShown) DrawObservedData(dc, st);
      if (bStill) DrawFlowSlopeLine(dc, st);
      CurvePass pass;
      pass.pDc = &dc;
      if (bMoving) RunRadialFlowLine(pass, st);
      break;
    }
    default:  // 3, 4, 5
      if (bDataShown) DrawResidualData(dc, st);
      // The trend is left out when the x axis is logarithmic.
      if (bStill && !st.bXLog) DrawResidualTrend(dc, st);
      break;
  }
  // Clipping ends before the annotation is drawn, so the annotation may reach outside the square.
  m_plot.SetClip(dc, kClipOff);
  if (bMoving && st.viewState[1] && st.fnAnnotation)
    st.fnAnnotation(dc, m_plot.GetPlotRect(), m_nCharWidth, m_nLineHeight);
  // Also undoes the scroll translation for the caller, as the early return above does.
  dc.restore();
}

}  // namespace veld

// The drawing of a plot mode: the one place where the view hands its state to the
// plot drawing.

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "gui/views/legend_drawing.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/veld_print.h"
#include "gui/views/veld_view.h"
#include "gui/views/xy_plot.h"
#include "model/veld_doc.h"
#include "platform/ui_services.h"

namespace veld {

QRect CVeldView::PlotTarget() const {
  return QRect(QPoint(0, 0), screen() ? screen()->size() : size());
}

QSize CVeldView::sizeHint() const {
  QImage probe(1, 1, QImage::Format_ARGB32);
  probe.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  probe.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  QPainter dc(&probe);
  CPlotViewState st = MakePlotViewState();
  st.dZoom = 1.0;
  st.nScrollX = st.nScrollY = 0;
  CXYPlot plot;
  CPlotDrawing(m_doc, plot).Layout(dc, PlotTarget(), st);
  const QRect rc = plot.GetPlotRect();
  // The margin left of the square holds the y labels and title; the legend column takes
  // about twice that on the right; below the square come the x labels and title.
  return QSize(rc.right() + 2 * rc.left() + m_pVScroll->sizeHint().width(),
               rc.bottom() + 2 * rc.top() + m_pHScroll->sizeHint().height());
}

CPlotViewState CVeldView::MakePlotViewState() const {
  CPlotViewState st;
  st.nPlotType = m_nViewMode;
  st.bXLog = m_bXLog;
  st.bYLog = m_bYLog;
  st.dXMin = m_dXMin;
  st.dXMax = m_dXMax;
  st.dYMin = m_dYMin;
  st.dYMax = m_dYMax;
  st.nXMinorTicks = m_nXMinorTicks;
  st.nYMinorTicks = m_nYMinorTicks;
  st.dZoom = m_dZoom;
  st.nScrollX = m_nScrollX;
  st.nScrollY = m_nScrollY;
  st.viewState = m_viewState;
  st.bRecomputeCurves = m_bRecomputeCurves;
  st.bFillPlot = 1;  // the background was just filled
  st.bForceRecompute = m_bForceRecompute;
  st.nMatchMode = m_nMatchMode;
  if (IsFlowPlot(m_nViewMode)) {
    // The slope line takes the anchor in axis values; a logarithmic axis cannot show
    // what is not positive (NaN: the centre of the axes).
    const CVeldDoc::LineAnchor& a = m_doc.m_lineAnchors[static_cast<size_t>(m_nViewMode)];
    const auto axis = [](double v, int bLog) {
      return bLog ? (v > 0 ? std::log10(v) : std::numeric_limits<double>::quiet_NaN()) : v;
    };
    st.dSlopeX0 = axis(a.dX, m_bXLog);
    st.dSlopeY0 = axis(a.dY, m_bYLog);
  }
  st.bForceYLabelRotation = GetForceYLabelRotation();
  return st;
}

void CVeldView::RefreshPlotCurves() {
  // A refresh already under way (this view's or another view's of the data set, whose
  // pump delivered this one) does the work.
  if (!IsPlotMode(m_nViewMode) || !m_bRecomputeCurves || m_doc.m_bDrawingInProgress ||
      CPlotDrawing::IsRefreshing(m_doc))
    return;
  // While an estimation runs, the curves follow only when it asks for them (the
  // drawing then drops the request).
  if (m_doc.m_bEstimating && !m_bForceRecompute) return;
  // The layout needs the screen's resolution only: a one-pixel image of it serves.
  QImage probe(1, 1, QImage::Format_ARGB32);
  probe.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  probe.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  QPainter dc(&probe);
  CPlotViewState st = MakePlotViewState();
  // A drag redraws from the caches and never waits for input.
  if (m_pHost && !m_bDragging) st.fnPump = [this] { return PumpDuringCurves(); };
  CPlotDrawing drawing(m_doc, m_plot);
  drawing.Layout(dc, PlotTarget(), st);
  // A drag keeps up with the pointer: its curves take the steps that fit the time of
  // one step of the pointer, and the release computes them at full resolution.
  const int nFull = std::max(1, m_doc.m_nCurveResolution);
  const bool bDragRefresh = m_bDragging && m_bVisualMatching;
  if (bDragRefresh) m_nDragResolution = st.nCurveResolution = NextDragResolution();
  const int nSteps = bDragRefresh ? st.nCurveResolution : nFull;
  const bool bHint = ShowsCancelHint();
  if (bHint) m_pHost->SetMessageText(QString::fromUtf8(kMsgCancelTypeCurves));
  m_bAbort = 0;  // an ESC pressed before the computation began stops nothing
  const auto tStart = std::chrono::steady_clock::now();
  drawing.RefreshCurves(st);
  if (drawing.GetRefreshStop() == kCurvesGoOn)
    m_dRefreshSecondsPerStep =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count() / nSteps;
  m_bAbort = 0;
  if (bHint) m_pHost->SetMessageText(QString());
  // A stopped refresh leaves only complete curves in the caches: the paint replays them.
  m_bRecomputeCurves = 0;
  update();
  if (drawing.GetRefreshStop() == kCurvesAbort) OnCurvesAborted();
}

int CVeldView::NextDragResolution() const {
  // A pointer moves some 60 times a second; the refresh takes about half of a step,
  // the repaint over the still picture the rest.
  constexpr double kBudgetSeconds = 0.008;
  constexpr int kFirstSteps = 50, kFewestSteps = 5;
  const int nFull = std::max(1, m_doc.m_nCurveResolution);
  const int nFewest = std::min(kFewestSteps, nFull);
  if (!(m_dRefreshSecondsPerStep > 0)) return std::min(kFirstSteps, nFull);
  const double dSteps = kBudgetSeconds / m_dRefreshSecondsPerStep;
  // Within a drag the steps change by a factor of two at most: one refresh slowed by
  // the machine's load is no reason to drop most of the points at once.
  const int nNow = m_nDragResolution;
  const double dBounded = nNow > 0 ? std::clamp(dSteps, 0.5 * nNow, 2.0 * nNow) : dSteps;
  return static_cast<int>(std::clamp(dBounded, static_cast<double>(nFewest), static_cast<double>(nFull)));
}

int CVeldView::PumpDuringCurves() {
  if (!m_pHost->PeekAndPump()) return kCurvesQuit;
  return m_bAbort ? kCurvesAbort : kCurvesGoOn;
}

void CVeldView::OnCurvesAborted() {
  m_viewState[kStateTypeCurvesShown] = 0;
  m_doc.m_viewOptions[kStateTypeCurvesShown] = 0;
  Invalidate(true);
  m_doc.Ui().MessageBox(MessageRequest{kMsgTypeCurvesDisabled, {}, MsgIcon::None, MsgButtons::Ok});
}

void CVeldView::SetLegendAnnotation(CPlotViewState& st) {
  st.fnAnnotation = [this](QPainter& dc, const QRect& rcPlot, int nCharWidth, int nLineHeight) {
    CLegendContext ctx = PlotLegendContext(dc, rcPlot, nCharWidth, nLineHeight, m_nViewMode, m_viewState);
    CLegendDrawing(m_doc, dc, ctx).DrawAnnotation();
  };
}

bool CVeldView::PaintsOverStillPicture() const {
  if (!IsPlotMode(m_nViewMode) || NeedsFullRedraw()) return false;
  if (m_bDragging && (m_bVisualMatching || m_bSlopeTool)) return true;
  return (m_bAutoMatching || m_bToolboxMatching) && m_bXorRedraw && m_bUseSavedBitmap;
}

void CVeldView::DropStillPicture() {
  m_stillPicture = QImage();
}

void CVeldView::DrawPlot(QPainter& painter) {
  const ViewModeRow* pRow = FindViewModeRow(m_nViewMode);
  m_paintedLines = QStringList{pRow ? QString::fromUtf8(pRow->pMenuText) : QString()};
  CPlotViewState st = MakePlotViewState();
  SetLegendAnnotation(st);
  // Curves still due (a paint before the refresh ran) are computed by the drawing itself.
  CPlotDrawing drawing(m_doc, m_plot);
  if (PaintsOverStillPicture()) {
    // While the parameters follow the mouse or a matching sheet, only the curves move:
    // the rest is painted once into a picture, which each step copies before the curves.
    const qreal dRatio = devicePixelRatioF();
    const QSize size = this->size() * dRatio;
    if (m_stillPicture.size() != size) {
      QImage picture(size, QImage::Format_ARGB32_Premultiplied);
      picture.setDevicePixelRatio(dRatio);
      picture.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
      picture.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
      picture.fill(GetBackgroundColor());
      QPainter dc(&picture);
      CPlotViewState still = st;
      still.nLayers = kPlotLayerStill;
      drawing.DrawPlot(dc, PlotTarget(), still);
      m_stillPicture = std::move(picture);
    }
    painter.drawImage(0, 0, m_stillPicture);
    st.nLayers = kPlotLayerMoving;
  } else {
    DropStillPicture();
    painter.fillRect(rect(), GetBackgroundColor());
  }
  drawing.DrawPlot(painter, PlotTarget(), st);
  // The mouse code works in the window: it needs the layout as scrolled.
  m_nScrollUnit = drawing.GetScrollUnit();
  m_rcDevicePlot = drawing.GetDevicePlotRect();
  m_bRecomputeCurves = st.bRecomputeCurves;
  m_bFillPlot = st.bFillPlot;
  m_bForceRecompute = st.bForceRecompute;
}

}  // namespace veld

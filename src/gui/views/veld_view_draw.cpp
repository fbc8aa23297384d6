// The drawing of a plot mode: the one place where the view hands its state to the
// plot drawing.

#include <QImage>
#include <QPainter>
#include <QScreen>

#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

// The screen plot's side follows the screen's height, not the window's.
QRect PlotTarget(const QWidget& w) {
  return QRect(QPoint(0, 0), w.screen() ? w.screen()->size() : w.size());
}

}  // namespace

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
  st.viewState = m_viewState;
  st.bRecomputeCurves = m_bRecomputeCurves;
  st.bFillPlot = 1;  // the background was just filled
  st.bForceRecompute = m_bForceRecompute;
  return st;
}

void CVeldView::RefreshPlotCurves() {
  if (!IsPlotMode(m_nViewMode) || !m_bRecomputeCurves || m_doc.m_bDrawingInProgress) return;
  // While an estimation runs, the curves follow only when it asks for them (the
  // drawing then drops the request).
  if (m_doc.m_bEstimating && !m_bForceRecompute) return;
  // The layout needs the screen's resolution only: a one-pixel image of it serves.
  QImage probe(1, 1, QImage::Format_ARGB32);
  probe.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  probe.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  QPainter dc(&probe);
  const CPlotViewState st = MakePlotViewState();
  CPlotDrawing drawing(m_doc, m_plot);
  drawing.Layout(dc, PlotTarget(*this), st);
  drawing.RefreshCurves(st);
  m_bRecomputeCurves = 0;
}

void CVeldView::DrawPlot(QPainter& painter) {
  painter.fillRect(rect(), GetBackgroundColor());
  const ViewModeRow* pRow = FindViewModeRow(m_nViewMode);
  m_paintedLines = QStringList{pRow ? QString::fromUtf8(pRow->pMenuText) : QString()};
  CPlotViewState st = MakePlotViewState();
  // Curves still due (a paint before the refresh ran) are computed by the drawing itself.
  CPlotDrawing(m_doc, m_plot).DrawPlot(painter, PlotTarget(*this), st);
  m_bRecomputeCurves = st.bRecomputeCurves;
  m_bFillPlot = st.bFillPlot;
  m_bForceRecompute = st.bForceRecompute;
}

}  // namespace veld

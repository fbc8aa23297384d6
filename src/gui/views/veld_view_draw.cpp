// The drawing of a plot mode: the one place where the view hands its state to the
// plot drawing.

#include <QPainter>
#include <QScreen>

#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"

namespace veld {

void CVeldView::DrawPlot(QPainter& painter) {
  painter.fillRect(rect(), GetBackgroundColor());
  const ViewModeRow* pRow = FindViewModeRow(m_nViewMode);
  m_paintedLines = QStringList{pRow ? QString::fromUtf8(pRow->pMenuText) : QString()};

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
  // The screen plot's side follows the screen's height, not the window's.
  const QRect rcTarget(QPoint(0, 0), screen() ? screen()->size() : size());
  CPlotDrawing(m_doc, m_plot).DrawPlot(painter, rcTarget, st);
  m_bRecomputeCurves = st.bRecomputeCurves;
  m_bFillPlot = st.bFillPlot;
  m_bForceRecompute = st.bForceRecompute;
}

}  // namespace veld

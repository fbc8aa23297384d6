// The document's update hints and the private messages of sheets, dialogs and
// visual matching.

#include <QPoint>

#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

void CVeldView::Invalidate(bool bErase) {
  if (bErase && IsPlotMode(m_nViewMode)) m_bFillPlot = 1;
  if (bErase) DropStillPicture();
  // The curves are computed once the handler asking for the redraw has set its
  // flags, and before the paint that shows them.
  QMetaObject::invokeMethod(
      this, [this] { RefreshPlotCurves(); }, Qt::QueuedConnection);
  update();
}

void CVeldView::OnUpdate(int nHint) {
  Invalidate(true);
  if (nHint == 0) {
    if (ShowsSolutionCurves(m_nViewMode)) {
      m_bRecomputeCurves = m_doc.m_bAutoRefresh;
      // Curves left stale wait for View>Refresh, which the auto-refresh command owes.
      if (!m_doc.m_bAutoRefresh) m_doc.m_bAutoRefreshPending = 1;
      Invalidate(true);
    }
  } else {
    // The bits in this order: the mode a hint 2 takes may be the Composite
    // that hint 8 leaves, and the plot state is that of the final mode.
    if ((nHint & kHintRecomputeCurves) && ShowsSolutionCurves(m_nViewMode)) {
      m_bRecomputeCurves = m_doc.m_bAutoRefresh;
      if (!m_doc.m_bAutoRefresh) m_doc.m_bAutoRefreshPending = 1;
    }
    if (nHint & kHintTakeViewState) {
      if (IsPlotType(m_doc.m_nPlotType)) m_nViewMode = m_doc.m_nPlotType;
      LoadViewSettings();
    }
    if ((nHint & kHintCompositeFallback) && m_nViewMode == kViewComposite)
      m_nViewMode = kViewDisplacementTime;
    if ((nHint & kHintReloadAxes) && IsPlotMode(m_nViewMode)) UpdatePlotState();
    if (nHint & kHintErase) Invalidate(true);
    if (nHint & kHintRefresh) OnViewRefresh();
  }
  // A view matching with the mouse keeps its mode: the data set decides here.
  if (!IsModeAllowed(m_nViewMode)) {
    m_nViewMode = FallbackMode();
    m_doc.m_nPlotType = m_nViewMode;
    OnViewRefresh();
  }
  // A hint may have switched between a plot and a text page.
  SyncScrollBars();
}

void CVeldView::OnViewRefresh() {
  m_doc.m_bDerivativesDirty = 1;
  RecomputeAndRedraw();
  m_doc.m_bDerivativesDirty = 0;
}

void CVeldView::RecomputeAndRedraw() {
  if (IsPlotMode(m_nViewMode)) UpdatePlotState();
  OnResetMatchState();
  Invalidate(true);
  m_doc.m_bAutoRefreshPending = 0;
}

void CVeldView::OnResetMatchState() {
  m_bAutoMatching = 0;
  m_bVisualMatching = 0;
  m_bSlopeTool = 0;
  m_strDragMessage.clear();
  m_bToolboxMatching = 0;
  m_bRedrawData = 1;
  SetSavedBitmapValid(0);
  m_bRecomputeCurves = 1;
  m_bXorRedraw = 0;
  m_bDragging = 0;
  m_bOverlayDrawn = 0;
  m_bFamilySet = 0;
  m_doc.m_bVisualMatching = 0;
  // The toolbar belongs to the active window: another view of the data set that
  // an update resets must not put its own modes there.
  if (m_bActive) {
    FillViewCombo();
    m_doc.UpdateParameterToolbar();
  }
}

bool CVeldView::NeedsFullRedraw() const {
  const CSolutionBase* pSolution = m_doc.m_pSolution;
  return pSolution && pSolution->m_bMatchingRedraw && pSolution->m_bVariableRateDistance;
}

void CVeldView::PrepareMatchingRedraw() {
  const bool bFull = NeedsFullRedraw();
  m_bRedrawData = bFull ? 1 : 0;
  SetSavedBitmapValid(bFull ? 0 : 1);
}

void CVeldView::OnInteractiveMatchStart() {
  m_bAutoMatching = 1;
  PrepareMatchingRedraw();
}

void CVeldView::OnToolboxMatchStart() {
  m_bToolboxMatching = 1;
  PrepareMatchingRedraw();
}

void CVeldView::OnParametersChanged() {
  if (m_bAutoMatching || m_bToolboxMatching) {
    m_bRecomputeCurves = 1;
    m_bXorRedraw = 1;
    m_bForceRecompute = 1;
    m_bFillPlot = m_bUseSavedBitmap ? 0 : 1;
    Invalidate(false);
  } else if (m_bVisualMatching) {
    m_bRecomputeCurves = m_bActiveCurves;
    m_bRedrawData = 0;
    m_bXorRedraw = 1;
    // A drag that has not left its anchor moves nothing.
    if (m_ptCurrent != m_ptAnchor) Invalidate(false);
  }
}

void CVeldView::BeginVisualMatch() {
  SyncMatchMode();
  m_bVisualMatching = 1;
  m_bRedrawData = 1;
  m_doc.m_bVisualMatching = 1;
  m_bDragging = 0;
  m_bOverlayDrawn = 0;
  m_bActiveCurves = m_doc.m_bActiveTypeCurves;
  SetSavedBitmapValid(m_doc.m_bActiveTypeCurves);
}

void CVeldView::BeginStraightLineMatch() {
  m_bRedrawData = 0;
  m_bVisualMatching = 1;
  m_doc.m_bVisualMatching = 1;
  m_bDragging = 0;
  SetSavedBitmapValid(1);
}

void CVeldView::ShowViewBalloon(const std::string& strText) {
  const QPoint pt = mapToGlobal(rect().center());
  m_doc.ShowBalloonTip(strText, ScreenPoint{pt.x(), pt.y()});
}

}  // namespace veld

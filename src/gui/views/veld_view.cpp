#include "gui/views/veld_view.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "gui/framework/command_ids.h"
#include "gui/views/plot_drawing.h"
#include "model/veld_doc.h"

namespace veld {

CVeldView::CVeldView(CVeldDoc& doc, QWidget* pParent) : QWidget(pParent), m_doc(doc) {
  if (IsPlotType(m_doc.m_nPlotType)) m_nViewMode = m_doc.m_nPlotType;
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The scroll keys reach the view of the active window.
  setFocusPolicy(Qt::StrongFocus);
  CreateScrollBars();
  m_doc.AddObserver(this);
}

CVeldView::~CVeldView() {
  m_doc.RemoveObserver(this);
}

void CVeldView::OnInitialUpdate() {
  OnUpdate(0);
  LoadViewSettings();
  if (IsPlotMode(m_nViewMode)) UpdatePlotState();
  SyncScrollBars();
}

void CVeldView::StoreViewStateInDocument() {
  m_doc.m_nPlotType = m_nViewMode;
  m_doc.m_viewOptions = m_viewState;
  m_doc.m_bVisualMatching = m_bVisualMatching;
  m_doc.m_bViewStateCopied = 1;
}

void CVeldView::OnActivateView(bool bActivate) {
  // Several views of one document hand it their own state as they take turns;
  // the document's copy is what the file stores and what hint 2 hands back.
  StoreViewStateInDocument();
  m_bActive = bActivate ? 1 : 0;
  if (bActivate) {
    FillViewCombo();
    m_doc.UpdateParameterToolbar();
  }
}

void CVeldView::ShowErrorLog() {
  OnCommand(ID_VIEW_ERROR_LOG);
}

void CVeldView::SetSavedBitmapValid(int b) {
  // The saved background belongs to plot drawing, which keeps it beside the
  // plot; clearing the flag is what makes the next drawing start afresh.
  m_bUseSavedBitmap = b ? 1 : 0;
  if (!b) DropStillPicture();
}

int CVeldView::GetLogPixelsY() const {
  return logicalDpiY();
}

void CVeldView::paintEvent(QPaintEvent* pEvent) {
  QPainter painter(this);
  if (pEvent->region().isEmpty()) return;
  m_doc.NotifySolutionChanged();
  if (!IsPlotMode(m_nViewMode)) {
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (m_nViewMode >= kViewDiagnostics && m_nViewMode <= kViewErrorLog) DrawTextPageView(painter);
    return;
  }
  if (CPlotDrawing::IsRefreshing(m_doc)) {
    // A paint that arrived through the pump of a curve computation: the caches are
    // half filled; the plot is painted once they are complete.
    QTimer::singleShot(50, this, [this] { update(); });
    return;
  }
  if (m_doc.m_bDrawingInProgress) {
    // A paint that arrived through a message pump while a drawing runs: the
    // nested drawing cannot rely on anything the outer one prepared.
    m_bRedrawData = 1;
    SetSavedBitmapValid(0);
    m_bRecomputeCurves = 1;
    m_bXorRedraw = 0;
  }
  if (ShowsCancelHint()) m_pHost->SetMessageText(QString::fromUtf8(kMsgCancelTypeCurves));
  m_doc.m_bDrawingInProgress = 1;
  DrawPlot(painter);
  DrawDragOverlay(painter);
  m_doc.m_bDrawingInProgress = 0;
  // The slope measured so far stays in view while the drag goes on.
  if (m_pHost) m_pHost->SetMessageText(m_bDragging ? m_strDragMessage : QString());
}

bool CVeldView::ShowsCancelHint() const {
  return m_pHost && m_pHost->GetPeekAndPump() &&
         (m_nViewMode <= kViewDerivativeTime || m_nViewMode == kViewAgarwal ||
          m_nViewMode == kViewDistanceDrawdown);
}

QColor CVeldView::GetBackgroundColor() const {
  const QColor clr = palette().color(QPalette::Button);
  return clr == QColor(Qt::white) ? QColor(192, 192, 192) : clr;
}

}  // namespace veld

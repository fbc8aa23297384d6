// Visual matching with the mouse: Match > Visual, Active Curves, Check Slope and
// Early/Late data, the drag that moves the type curves (the parameters follow
// through the document), the slope tool, coordinate tracking, the double-click and
// the pop-up menu.

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <string>

#include "gui/framework/command_ids.h"
#include "gui/framework/select_well_dlg.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

constexpr const char* kMsgSlopeHint =
    "Click and hold the left mouse button over the data to anchor a point for the slope line. Move the mouse "
    "to measure the slope between the anchor point and the mouse cursor.  The slope is displayed on the "
    "status "
    "bar.";

constexpr const char* kMsgLineHint =
    "1. Click and hold the left mouse button over the data to anchor a point for a new line.\n2. Move the "
    "mouse "
    "to draw the new line between the anchor point and the mouse cursor.";
constexpr const char* kMsgCurveHint =
    "1. Click and hold the left mouse button over any point on the plot.\n2. Move the mouse to reposition "
    "the "
    "type curve.";

constexpr const char* kMsgStandardAxesHint =
    "Automatically switching to standard plot axes for this solution.";

// The matching mode of the Neuman (1974) curves: partial-penetration families with early
// and late curves, computed before matching; the family value is the fourth parameter.
constexpr int kKindPartialPenetrationFamilies = 3;
constexpr int kFamilyValueSlot = 4;
constexpr int kNeumanIndex = 4;

constexpr const char* kMsgFindObsHint =
    "This function searches the observation data only (not the derivative data).";

// The pop-up menus of the view: "Pumping Test Plot" and "Slug Test Plot", "Pumping Test
// Report" and "Slug Test Report" differ in the older well record's editor they name,
// which no menu offers: each test type takes its own out.
constexpr int kCmdPumpingWellEdit = 32824;
constexpr int kCmdSlugWell = 32775;
std::vector<int> PopupMenu(bool bPlot, int nOlderWellEdit) {
  std::vector<int> commands{ID_EDIT_WELLS,    nOlderWellEdit,      ID_EDIT_AQUIFER_DATA,
                            ID_EDIT_UNITS,    ID_EDIT_ANNOTATIONS, 0,
                            ID_MATCH_SOLUTION};
  if (bPlot)
    commands.insert(commands.end(), {ID_MATCH_VISUAL, ID_MATCH_AUTOMATIC, ID_MATCH_TOOLBOX, 0, ID_VIEW_FORMAT,
                                     ID_VIEW_OPTIONS, ID_VIEW_ZOOM});
  else
    commands.insert(commands.end(), {0, ID_VIEW_FORMAT});
  commands.insert(commands.end(), {ID_VIEW_REFRESH, 0, ID_EDIT_COPY});
  return commands;
}

}  // namespace

bool CVeldView::IsVisualMatchAvailable() const {
  const CVeldDoc& doc = m_doc;
  if (doc.m_bForwardSolution) return false;
  const CSolutionBase* pSol = doc.m_pSolution;
  const int t = m_nViewMode;
  const bool bUsable = doc.IsObsDataValid() && (!pSol || pSol->m_bVisualMatching);
  if (t == kViewDisplacementTime || t == kViewComposite || t == kViewResidualDrawdown) return bUsable;
  if (t == kViewDischargeTime)
    return bUsable && (!pSol || (pSol->m_bConstantHead && pSol->m_bConstantHeadCompanion));
  if (t == kViewAgarwal) return pSol && pSol->m_bAgarwal && doc.IsObsDataValid();
  if (IsFlowPlot(t)) return m_bXLog == m_bYLog;
  return false;
}

bool CVeldView::IsCheckSlopeAvailable() const {
  const int t = m_nViewMode;
  if ((t == kViewDisplacementTime || t == kViewComposite ||
       (t >= kViewLinearFlow && t <= kViewDistanceDrawdown)) &&
      m_doc.m_nTestType != kTestSlug && m_bXLog)
    return true;
  return t == kViewDischargeTime && m_doc.m_pSolution && m_bXLog && m_bYLog &&
         m_doc.m_pSolution->m_bConstantHead;
}

void CVeldView::OnMatchVisual() {
  CVeldDoc& doc = m_doc;
  if (IsFlowPlot(m_nViewMode)) {
    if (m_bVisualMatching) {
      OnResetMatchState();
      m_bRecomputeCurves = 1;
    } else {
      BeginStraightLineMatch();
      doc.SetModifiedFlag();
    }
    Invalidate(false);
    return;
  }
  if (m_bVisualMatching && !m_bDragging) {
    OnResetMatchState();
    m_bRecomputeCurves = 1;
    doc.m_bDataChanged = 1;
    Invalidate(false);
    return;
  }
  if (!doc.IsObsDataValid() || !doc.EnsureSolution() || !doc.m_pSolution) return;
  CSolutionBase& sol = *doc.m_pSolution;
  const int nKind = doc.m_nFamilyKind;
  if (nKind == kKindPartialPenetrationFamilies &&
      !doc.ComputeTypeCurves(doc.m_nPartialPenCount > 0 && doc.m_bPartialPenetration)) {
    doc.Ui().MessageBox(MessageRequest{
        sol.GetShortName() + " requires valid partial penetration type curves to perform visual estimation!",
        {}});
    return;
  }
  m_bRecomputeCurves = 1;
  if (m_nViewMode != kViewResidualDrawdown) SwitchToStandardAxes();
  if (!ChooseWellToMatch()) return;
  BeginVisualMatch();
  if (nKind == kKindPartialPenetrationFamilies) SnapFamilyParameter();
  m_bHorizontalOnly = sol.m_bVerticalMatch ? 0 : 1;
  if (sol.m_bPrefersActiveCurves && !doc.m_bActiveTypeCurves) OnMatchActiveCurves();
  if (SheetEnv().QuickTipsOn() && !doc.m_bOneClickMatching)
    ShowViewBalloon(DrawsLine() ? kMsgLineHint : kMsgCurveHint);
  doc.SetModifiedFlag();
}

void CVeldView::SwitchToStandardAxes() {
  CVeldDoc& doc = m_doc;
  const int bXStd = doc.m_axisPermissions[3] ? 1 : 0, bYStd = doc.m_axisPermissions[4] ? 1 : 0;
  if (m_bXLog == bXStd && m_bYLog == bYStd) return;
  const bool bSwitch = (doc.m_nTestType == kTestPumping && !bYStd) ||
                       (doc.m_nTestType == kTestSlug && bYStd) || doc.m_bStandardAxes;
  if (!bSwitch) return;
  if (SheetEnv().QuickTipsOn()) ShowViewBalloon(kMsgStandardAxesHint);
  SetAxes(bXStd, bYStd, false);
  // The drag that follows needs the plot as it now stands.
  repaint();
}

bool CVeldView::ChooseWellToMatch() {
  CVeldDoc& doc = m_doc;
  doc.m_nMatchObsWell = 0;
  if (doc.m_nFamilyKind != 2 || m_nViewMode != kViewDisplacementTime || doc.m_observationWells.size() < 2)
    return true;
  CSelectWellDlg dlg(SheetEnv(), this);
  dlg.m_strTitle = "Select Well to Match";
  for (const CWell* p : doc.m_observationWells) dlg.AddName(p->GetName());
  if (dlg.DoModal() != IDOK || dlg.m_nSelection < 0) return false;
  doc.m_nMatchObsWell = dlg.m_nSelection;
  return true;
}

void CVeldView::SnapFamilyParameter() {
  CVeldDoc& doc = m_doc;
  CSolutionBase& sol = *doc.m_pSolution;
  if (sol.GetIndex() == kNeumanIndex && doc.m_observationWells.size() > 1)
    doc.Ui().MessageBox(
        MessageRequest{"Match curves to data for well " + doc.m_observationWells.front()->GetName() + ".",
                       "Visual Matching"});
  if (doc.m_bActiveTypeCurves || doc.m_nParamCount < kFamilyValueSlot) return;
  // Without active curves the family moves between its tabulated curves only.
  const int nIndex = sol.FindFamilyIndex(doc.m_paramValues[kFamilyValueSlot]);
  doc.m_paramValues[kFamilyValueSlot] = sol.FamilyValueAt(nIndex);
  doc.m_nActiveTypeCurve = nIndex;
  doc.RefreshParameterToolbar();
  m_bFamilySet = 1;
}

void CVeldView::OnMatchActiveCurves() {
  m_doc.m_bActiveTypeCurves = !m_doc.m_bActiveTypeCurves;
  m_bActiveCurves = m_doc.m_bActiveTypeCurves;
  if (m_bVisualMatching) {
    SetSavedBitmapValid(m_bActiveCurves);
    Invalidate(false);
  } else {
    BeginVisualMatch();
  }
  m_bRecomputeCurves = 1;
  m_bFamilySet = 0;
}

void CVeldView::OnMatchEarlyLate(int nTypeAB) {
  m_doc.m_nTypeAB = nTypeAB;
  m_bRecomputeCurves = 1;
  m_bFamilySet = 0;
  if (SheetEnv().QuickTipsOn())
    ShowViewBalloon(std::string(nTypeAB == 1
                                    ? "Match type curve and adjust parameters for early-time data.\n"
                                    : "Match type curve and adjust parameters for late-time data.\n") +
                    kMsgCurveHint);
  if (m_bVisualMatching)
    Invalidate(true);
  else
    BeginVisualMatch();
}

void CVeldView::OnMatchCheckSlope() {
  m_bSlopeTool = 1;
  if (SheetEnv().QuickTipsOn()) ShowViewBalloon(kMsgSlopeHint);
}

QPoint CVeldView::PlotOffset() const {
  return m_plot.GetPlotRect().topLeft() - m_rcDevicePlot.topLeft();
}

QPointF CVeldView::AxisValuesAt(const QPoint& ptPlot) const {
  return m_plot.DeviceToData(ptPlot);
}

void CVeldView::BeginDrag(const QPoint& pt) {
  m_bDragging = 1;
  m_bDragMoved = 0;
  m_nDragResolution = 0;
  m_strDragMessage.clear();
  // The held button keeps the pointer's events here; DragStep clamps it to the plot.
  m_ptAnchor = m_ptPrevious = m_ptCurrent = pt + PlotOffset();
}

void CVeldView::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(pEvent);
    return;
  }
  m_bDragging = 0;
  const QPoint pt = pEvent->position().toPoint();
  const bool bInside = IsPlotMode(m_nViewMode) && m_rcDevicePlot.contains(pt);
  if (m_doc.m_bOneClickMatching && bInside && !m_bVisualMatching && !m_bSlopeTool && IsVisualMatchAvailable())
    OnMatchVisual();
  if (m_bVisualMatching) {
    if (!bInside) return;
    BeginDrag(pt);
    if (IsFlowPlot(m_nViewMode)) {
      // The line's anchor stays with the plot type: the slope line runs through it.
      const QPointF v = AxisValuesAt(m_ptAnchor);
      CVeldDoc::LineAnchor& a = m_doc.m_lineAnchors[static_cast<size_t>(m_nViewMode)];
      a.dX = m_bXLog ? std::pow(10.0, v.x()) : v.x();
      a.dY = m_bYLog ? std::pow(10.0, v.y()) : v.y();
    }
    if (!DrawsLine()) OnParametersChanged();
  } else if (m_bSlopeTool && bInside) {
    BeginDrag(pt);
  }
}

void CVeldView::DragStep(const QPoint& ptWindow) {
  // The pointer stays within the plot while the button is held.
  const QPoint pt(std::clamp(ptWindow.x(), m_rcDevicePlot.left(), m_rcDevicePlot.right()),
                  std::clamp(ptWindow.y(), m_rcDevicePlot.top(), m_rcDevicePlot.bottom()));
  m_ptPrevious = m_ptCurrent;
  m_ptCurrent = pt + PlotOffset();
  if (m_ptCurrent == m_ptPrevious) return;
  const QPointF a = AxisValuesAt(m_ptPrevious);
  const QPointF b = AxisValuesAt(m_ptCurrent);
  if (m_bSlopeTool) {
    const QPointF o = AxisValuesAt(m_ptAnchor);
    if (b.x() != o.x()) {
      m_dSlope = (b.y() - o.y()) / (b.x() - o.x());
      m_strDragMessage = QString::asprintf("slope = %.5g", m_dSlope);
      if (m_pHost) m_pHost->SetMessageText(m_strDragMessage);
    }
    update();
    return;
  }
  CVeldDoc& doc = m_doc;
  if (!m_bVisualMatching || !doc.m_pSolution) return;
  // The solution's fields may hold the last curve's scaled values: the drag starts
  // from the record.
  doc.m_pSolution->SetParameters(doc.m_paramValues.Data(), 1.0);
  int nResult;
  if (DrawsLine()) {
    // A line from the anchor to the pointer.
    const QPointF o = AxisValuesAt(m_ptAnchor);
    nResult = o.x() == b.x() ? 0 : doc.MatchFromPoints(o.x(), o.y(), b.x(), b.y(), m_bXLog, m_bYLog);
  } else {
    const double dY = m_bHorizontalOnly ? a.y() : b.y();
    nResult = doc.MatchFromPoints(a.x(), a.y(), b.x(), dY, m_bXLog, m_bYLog);
  }
  update();
  if (nResult != 1) return;
  m_bDragMoved = 1;
  if (DrawsLine() || m_bActiveCurves) {
    // The curves change their shape with the parameters: computed anew, as coarsely
    // as keeps up with the pointer (the release draws them at full resolution).
    m_bRecomputeCurves = 1;
    m_bForceRecompute = 1;
    RefreshPlotCurves();
    return;
  }
  // Without active curves the type curves keep their shape and move with the pointer:
  // the step costs the same whatever the solution takes to evaluate.
  ShiftCachedCurves(b.x() - a.x(), m_bHorizontalOnly ? 0.0 : b.y() - a.y());
}

void CVeldView::ShiftCachedCurves(double dx, double dy) {
  for (CWell* pWell : m_doc.m_observationWells) {
    pWell->OffsetCurve(dx, dy, 1);
    pWell->OffsetCurve(dx, dy, 6);
  }
}

bool CVeldView::DrawsLine() const {
  return IsFlowPlot(m_nViewMode) || m_nMatchMode == 2 || m_nMatchMode == 4 || m_nMatchMode == 5;
}

void CVeldView::mouseMoveEvent(QMouseEvent* pEvent) {
  const QPoint pt = pEvent->position().toPoint();
  if (m_bDragging && (pEvent->buttons() & Qt::LeftButton)) {
    DragStep(pt);
    return;
  }
  if (!IsPlotMode(m_nViewMode) || !m_pHost || !m_pHost->GetTracking()) return;
  if (m_rcDevicePlot.contains(pt)) {
    QPointF v = AxisValuesAt(pt + PlotOffset());
    double x = v.x(), y = v.y();
    const auto inRange = [](double e) { return e >= -307.0 && e <= 308.0; };
    if ((m_bXLog && !inRange(x)) || (m_bYLog && !inRange(y))) return;
    if (m_bXLog) x = std::pow(10.0, x);
    if (m_bYLog) y = std::pow(10.0, y);
    m_pHost->SetMessageText(QString::asprintf("X = %g, Y = %g", x, y));
    m_bCoordsShown = 1;
  } else if (m_bCoordsShown) {
    m_pHost->SetMessageText(QString());
    m_bCoordsShown = 0;
  }
}

void CVeldView::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton || !m_bDragging) {
    QWidget::mouseReleaseEvent(pEvent);
    return;
  }
  CVeldDoc& doc = m_doc;
  if (m_bSlopeTool) {
    ShowViewBalloon(QString::asprintf("Slope of line = %.5g", m_dSlope).toStdString());
    OnResetMatchState();
    m_bRecomputeCurves = 1;
    update();
    return;
  }
  const bool bMoved = m_bDragMoved != 0;
  OnResetMatchState();
  // One undo step per completed drag; a click that never moved changes nothing.
  if (bMoved) {
    doc.ApplySolutionToDocument(1, 1);
    for (int i = 1; i <= doc.m_nParamCount; ++i) doc.m_paramSaved[i] = doc.m_paramValues[i];
    doc.UpdateAllViews(1);
    // The curves moved or were drawn coarsely while dragging: this view computes them
    // once at the final parameters, whatever the data set's auto-refresh says.
    m_bRecomputeCurves = 1;
    Invalidate(true);
  }
}

void CVeldView::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton) return;
  const QPoint pt = pEvent->position().toPoint();
  const int t = m_nViewMode;
  const bool bInside = IsPlotMode(t) && m_rcDevicePlot.contains(pt);
  const bool bDataPlot = t == kViewDisplacementTime || t == kViewComposite || IsRecoveryPlot(t);
  if (bInside && (t == kViewDistanceDrawdown || (bDataPlot && m_doc.m_bForwardSolution))) {
    m_doc.OnEditWells();
    return;
  }
  if (bInside && (bDataPlot || t == kViewDischargeTime)) {
    // A matching drag owns the clicks inside the plot.
    if (!m_bVisualMatching && !m_bSlopeTool) EditDataAt(pt);
    return;
  }
  OnViewFormat();
}

void CVeldView::EditDataAt(const QPoint& ptWindow) {
  CPlotDrawing drawing(m_doc, m_plot);
  const CPlotViewState st = MakePlotViewState();
  const bool bRates = m_nViewMode == kViewDischargeTime;
  if (!bRates && SheetEnv().QuickTipsOn() && m_viewState[kStateDerivativeShown])
    ShowViewBalloon(kMsgFindObsHint);
  const QPoint ptPlot = ptWindow + PlotOffset();
  const CPlotHit hit =
      bRates ? drawing.FindNearestRatePeriod(st, ptPlot) : drawing.FindNearestObservation(st, ptPlot);
  if (!hit.pWell) return;
  if (!hit.pWell->EditProperties(bRates ? 0 : hit.nRow, bRates ? hit.nRow : 0, &m_doc)) return;
  // The edited well belongs to the data set: it is checked and must be saved.
  m_doc.CheckErrors();
  m_doc.MarkDataChanged(0);
  m_doc.SetModifiedFlag();
  OnViewRefresh();
}

std::vector<int> CVeldView::ContextMenuCommands() const {
  const bool bPlot = IsPlotMode(m_nViewMode);
  std::vector<int> commands;
  switch (m_doc.m_nTestType) {
    case kTestPumping:
    case kTestConstantHead:
      commands = PopupMenu(bPlot, kCmdPumpingWellEdit);
      std::erase(commands, kCmdPumpingWellEdit);
      break;
    case kTestSlug:
      commands = PopupMenu(bPlot, kCmdSlugWell);
      std::erase(commands, kCmdSlugWell);
      break;
    default:
      break;
  }
  return commands;
}

void CVeldView::contextMenuEvent(QContextMenuEvent* pEvent) {
  const std::vector<int> commands = ContextMenuCommands();
  if (!commands.empty() && m_pHost) m_pHost->ShowContextMenu(commands, pEvent->globalPos());
  pEvent->accept();
}

void CVeldView::DrawDragOverlay(QPainter& painter) {
  if (!m_bDragging || !(m_bSlopeTool || (m_bVisualMatching && DrawsLine()))) return;
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(m_ptAnchor - PlotOffset(), m_ptCurrent - PlotOffset());
  painter.restore();
}

}  // namespace veld

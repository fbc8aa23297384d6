// The view's commands and their menu state: view modes, axes, refresh, undo and
// redo, the forward-solution, auto-refresh, type-curve, tracking and derivative
// switches, and the value combo of the toolbar.

#include <algorithm>
#include <array>
#include <cstdint>

#include "gui/framework/command_ids.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Straight-line slug-test methods: a falling head is shown as normalized head.
constexpr std::array<std::uint32_t, 5> kStraightLineSlugCodes{
    kCodeBouwerRice1976Confined, kCodeHvorslev1951Confined, kCodeBouwerRice1976Unconfined,
    kCodeHvorslev1951Unconfined, kCodeDagan1978PartSubmerged};
// Slug-test solutions that keep linear y on a linear x axis.
constexpr std::array<std::uint32_t, 7> kLinearLogExclusions{
    kCodeConfinedSlug1792,           kCodeConfinedSlug2048, kCodeButler1998,        kCodeButlerZhan2004Slug,
    kCodeButlerZhan2004SlugTestWell, kCodePeres1989,        kCodeSpringerGelhar1991};

// Plain scan over a handful of codes; a code not in the list, whatever it stands for, gives false.
template <std::size_t N>
bool Contains(const std::array<std::uint32_t, N>& a, std::uint32_t n) {
  return std::find(a.begin(), a.end(), n) != a.end();
}

// Plot types whose curves come from the parameters that undo and redo restore.
bool KeepsParameterHistory(int nMode) {
  return ShowsSolutionCurves(nMode);
}

}  // namespace

// Offers the command to one handler after another and stops at the first that takes it: the
// view-mode table, the axis commands, the switch, then printing and the sheets. True means the
// command was taken, even if nothing changed; false is left for an ID that no handler knows.
bool CVeldView::OnCommand(int nID) {
  if (const ViewModeRow* pRow = FindViewModeCommand(nID)) {
    OnModeCommand(pRow->nMode);
    return true;
  }
  if (OnAxisCommand(nID)) return true;
  CVeldDoc& doc = m_doc;
  switch (nID) {
    case ID_VIEW_REFRESH:
      OnViewRefresh();
      return true;
    case ID_EDIT_UNDO:
      doc.UndoStep();
      OnViewRefresh();
      return true;
    case ID_EDIT_REDO:
      doc.RedoStep();
      OnViewRefresh();
      return true;
    case ID_MATCH_FORWARD_SOLUTION:
      doc.m_bForwardSolution = !doc.m_bForwardSolution;
      // The check runs after the flag has flipped and before the redraw, so it sees the mode just
      // chosen.
      doc.CheckErrors();
      RecomputeAndRedraw();
      return true;
    case ID_VIEW_AUTO_REFRESH:
      // This command only switches on: choosing it twice leaves the flag at 1. A refresh that was
      // held back is made up for at once.
      doc.m_bAutoRefresh = 1;
      if (doc.m_bAutoRefreshPending) OnViewRefresh();
      return true;
    case ID_VIEW_TYPE_CURVES:
      OnToggleViewState(kStateTypeCurvesShown);
      // The toggle has already happened, so this reads the new state: curves just switched on must
      // be computed, while curves just switched off need only a repaint.
      if (m_viewState[kStateTypeCurvesShown])
        RecomputeAndRedraw();
      else
        Invalidate(true);  // the curves must leave the screen too
      return true;
    case ID_VIEW_ESCAPE:
      OnEscape();
      return true;
    case ID_FILE_EXPORT:
      OnFileExport();
      return true;
    case ID_VIEW_CONTOUR:
      OnViewContour();
      return true;
    case ID_EDIT_COPY:
      OnEditCopy();
      return true;
    case ID_VIEW_TRACKING:
      // Without a host there is nothing to track with, yet the command still counts as handled.
      if (m_pHost) {
        const bool bOn = !m_pHost->GetTracking();
        m_pHost->SetTracking(bOn);
        // Switching tracking off clears the message text, otherwise the last one would stay on
        // display.
        if (!bOn) m_pHost->SetMessageText(QString());
      }
      return true;
    case ID_VIEW_SHOW_DERIVATIVE:
      OnShowDerivative();
      return true;
    case ID_MATCH_VISUAL:
      OnMatchVisual();
      return true;
    case ID_MATCH_ACTIVE_CURVES:
      OnMatchActiveCurves();
      return true;
    case ID_MATCH_CHECK_SLOPE:
      OnMatchCheckSlope();
      return true;
    case ID_MATCH_EARLY_DATA:
    case ID_MATCH_LATE_DATA:
      // Early data is passed as 1 and late data as 2, the same numbers that the menu state
      // compares with m_nTypeAB.
      OnMatchEarlyLate(nID == ID_MATCH_EARLY_DATA ? 1 : 2);
      return true;
    default:
      break;
  }
  // The sheets are asked only if printing declines the command.
  return OnPrintCommand(nID) || OnSheetCommand(nID);
}

// Follows the order of OnCommand. The axis step returns nothing, so bHandled tells whether the
// item has been dealt with; an item taken there must not reach the switch below.
void CVeldView::OnUpdateCommand(CCmdUI& cmdUI) {
  const int nID = cmdUI.nID;
  if (const ViewModeRow* pRow = FindViewModeCommand(nID)) {
    OnUpdateModeCommand(cmdUI, pRow->nMode);
    return;
  }
  OnUpdateAxisCommand(cmdUI);
  if (cmdUI.bHandled || OnUpdateSheetCommand(cmdUI)) return;
  const CVeldDoc& doc = m_doc;
  const int t = m_nViewMode;
  switch (nID) {
    case ID_VIEW_REFRESH:
      cmdUI.Enable(!m_bVisualMatching && !doc.m_bPrintPreview);
      break;
    case ID_EDIT_UNDO:
      // Discharge-time joins the listed modes for constant-head tests only. The position runs
      // between 0 and m_nUndoLast: at 3 of 3 undo has steps left and redo has none, at 0 of 3 it
      // is the other way round.
      cmdUI.Enable((IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewDerivativeTime,
                                kViewResidualDrawdown, kViewAgarwal, kViewDistanceDrawdown}) ||
                    (t == kViewDischargeTime && doc.m_nTestType == kTestConstantHead)) &&
                   doc.m_nUndoPos > 0);
      break;
    case ID_EDIT_REDO:
      cmdUI.Enable(KeepsParameterHistory(t) && doc.m_nUndoPos < doc.m_nUndoLast);
      break;
    case ID_MATCH_FORWARD_SOLUTION: {
      const bool bEnabled = doc.m_nTestType != kTestSlug && doc.IsDataValid();
      cmdUI.Enable(bEnabled);
      // The tick needs bEnabled as well, because the document's flag can stay set while the test
      // type or the data rule the item out.
      cmdUI.SetCheck(bEnabled && doc.m_bForwardSolution);
      break;
    }
    case ID_VIEW_AUTO_REFRESH:
      cmdUI.Enable(KeepsParameterHistory(t));
      cmdUI.SetCheck(doc.m_bAutoRefresh != 0);
      break;
    case ID_VIEW_TYPE_CURVES:
    case ID_VIEW_ESCAPE:
    case ID_FILE_EXPORT:
    case ID_EDIT_COPY:
      cmdUI.Enable(true);
      break;
    case ID_VIEW_TRACKING:
      cmdUI.Enable(IsPlotMode(t));
      break;
    case ID_VIEW_SHOW_DERIVATIVE: {
      const bool bDisplacement = IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewAgarwal});
      cmdUI.Enable(bDisplacement);
      // The switch keeps its value in other modes; only its tick is hidden there.
      cmdUI.SetCheck(bDisplacement && m_viewState[kStateDerivativeShown]);
      break;
    }
    case ID_MATCH_VISUAL: {
      const bool bOn = IsVisualMatchAvailable();
      cmdUI.Enable(bOn);
      cmdUI.SetCheck(bOn && m_bVisualMatching);
      break;
    }
    case ID_MATCH_ACTIVE_CURVES:
      cmdUI.Enable(doc.m_pSolution && doc.m_nFamilyKind != 0 && doc.IsObsDataValid() &&
                   !doc.m_bForwardSolution &&
                   IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewResidualDrawdown, kViewAgarwal}));
      cmdUI.SetCheck(doc.m_bActiveTypeCurves != 0);
      break;
    case ID_MATCH_CHECK_SLOPE: {
      const bool bOn = IsCheckSlopeAvailable();
      cmdUI.Enable(bOn);
      cmdUI.SetCheck(bOn && m_bSlopeTool);
      break;
    }
    case ID_MATCH_EARLY_DATA:
    case ID_MATCH_LATE_DATA:
      cmdUI.Enable(doc.m_pSolution && (doc.m_nFamilyKind == 3 || doc.m_nFamilyKind == 6) &&
                   doc.IsObsDataValid() && !doc.m_bForwardSolution &&
                   IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewResidualDrawdown, kViewAgarwal}));
      // One case serves both items, so the ID decides which value of m_nTypeAB earns the tick;
      // with any other value neither is ticked.
      cmdUI.SetCheck(doc.m_nTypeAB == (nID == ID_MATCH_EARLY_DATA ? 1 : 2));
      break;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PAGE_SETUP:
      cmdUI.Enable(!doc.m_bPrintPreview);
      break;
    case ID_VIEW_CONTOUR:
      OnUpdateViewContour(cmdUI);
      break;
    default:
      break;
  }
}

void CVeldView::OnUpdateModeCommand(CCmdUI& cmdUI, int nMode) const {
  cmdUI.Enable(IsPlotTypeAvailable(nMode));
  // Comparing with the current mode makes the items act like radio buttons: switching modes moves
  // the tick without any stored state.
  cmdUI.SetCheck(nMode == m_nViewMode);
}

void CVeldView::OnModeCommand(int nMode) {
  // Choosing the current mode again does nothing, so neither the error check nor a mode switch
  // runs a second time.
  if (nMode == m_nViewMode) return;
  if (nMode == kViewDistanceDrawdown) {
    OnDistanceDrawdown();
  } else if (IsPlotMode(nMode)) {
    SetPlotMode(nMode);
  } else {
    // The error log shows what the data check finds now.
    if (nMode == kViewErrorLog) m_doc.CheckErrors();
    SetTextMode(nMode);
  }
}

// The view and the document each hold a copy of these switches, and both must be written together
// or they drift apart. Any nonzero value turns into 0, and 0 into 1.
void CVeldView::OnToggleViewState(int nIndex) {
  m_viewState[nIndex] = m_viewState[nIndex] ? 0 : 1;
  m_doc.m_viewOptions[nIndex] = m_viewState[nIndex];
}

// ---- axes ----------------------------------------------------------------------

void CVeldView::OnUpdateAxisCommand(CCmdUI& cmdUI) const {
  const int nID = cmdUI.nID;
  // Other items leave here untouched, which lets OnUpdateCommand go on to its remaining handlers.
  if (!IsOneOf(nID, {ID_VIEW_LINEAR_AXES, ID_VIEW_SEMILOG_AXES, ID_VIEW_LOG_LINEAR_AXES,
                     ID_VIEW_LINEAR_LOG_AXES, ID_VIEW_LOG_AXES}))
    return;
  const CVeldDoc& doc = m_doc;
  const int t = m_nViewMode;
  const bool bPlot = IsPlotMode(t);
  const bool bChosen = doc.m_bSolutionChosen != 0;
  // The permissions are indexed 0 for linear, 1 for semi-log and 2 for log-log axes. They restrict
  // nothing until a solution has been chosen.
  const bool bNoLinear = bChosen && !doc.m_axisPermissions[0];
  const bool bNoSemiLog = bChosen && !doc.m_axisPermissions[1];
  const bool bNoLog = bChosen && !doc.m_axisPermissions[2];
  const bool bSlug = doc.m_nTestType == kTestSlug;
  const std::uint32_t nCode = doc.GetSolutionCode();
  // The log flags are stored per mode and are read for plot modes only. A text page falls back to
  // 0 for both, which would look like linear axes, so the tick at the end also asks for bPlot.
  const int bXLog = bPlot ? doc.m_xLogAxis[t] : 0;
  const int bYLog = bPlot ? doc.m_yLogAxis[t] : 0;

  bool bEnabled = false;
  bool bChecked = false;
  switch (nID) {
    case ID_VIEW_LINEAR_AXES:
      // Two plot types never offer linear axes; the solution's permission counts only in the three
      // modes listed.
      bEnabled = bPlot && t != kViewNormalProbability && t != kViewResidualDrawdown &&
                 !(bNoLinear && IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewAgarwal}));
      bChecked = !bXLog && !bYLog;
      break;
    case ID_VIEW_SEMILOG_AXES:
      bEnabled = bPlot && t != kViewNormalProbability &&
                 !(bNoSemiLog && IsOneOf(t, {kViewDisplacementTime, kViewComposite}));
      // True when exactly one axis is logarithmic, whichever it is. With x log and y linear, both
      // this item and the log-linear one are ticked; with both axes log, neither is.
      bChecked = (bXLog != 0) != (bYLog != 0);
      break;
    case ID_VIEW_LOG_LINEAR_AXES:
      // In a slug test the straight-line methods block this item, except on the derivative plot.
      bEnabled = bPlot && t != kViewNormalProbability && !(bNoSemiLog && t == kViewDisplacementTime) &&
                 !(bSlug && t != kViewDerivativeTime && Contains(kStraightLineSlugCodes, nCode));
      bChecked = bXLog && !bYLog;
      break;
    case ID_VIEW_LINEAR_LOG_AXES:
      bEnabled = bSlug && (t == kViewDisplacementTime || t == kViewDerivativeTime) && !bNoSemiLog &&
                 !Contains(kLinearLogExclusions, nCode);
      bChecked = !bXLog && bYLog;
      break;
    case ID_VIEW_LOG_AXES:
      // Three routes lead here. Discharge-time needs either no solution or a constant-head one,
      // and flow plots ignore the solution's permission.
      bEnabled =
          (IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewDerivativeTime, kViewAgarwal,
                       kViewDistanceDrawdown}) &&
           !bNoLog) ||
          (t == kViewDischargeTime && (!doc.m_pSolution || doc.m_pSolution->m_bConstantHead) && !bNoLog) ||
          IsFlowPlot(t);
      bChecked = bXLog && bYLog;
      break;
    default:
      break;
  }
  // Applied last so that it overrides every case above: visual matching locks all axis items, and
  // the slope tool all but semi-log, which keeps the state worked out for it.
  if (m_bVisualMatching || (m_bSlopeTool && nID != ID_VIEW_SEMILOG_AXES)) bEnabled = false;
  cmdUI.Enable(bEnabled);
  cmdUI.SetCheck(bPlot && bChecked);
}

// Returns true for each of the five axis IDs, even where the axes stay as they are, so that
// OnCommand looks no further.
bool CVeldView::OnAxisCommand(int nID) {
  const CVeldDoc& doc = m_doc;
  const std::uint32_t nCode = doc.GetSolutionCode();
  // A falling head of a straight-line slug method reads as normalized head.
  const auto normalizeFallingHead = [this] {
    // Both copies are set, as in OnToggleViewState, but to a fixed 1 instead of being flipped.
    m_doc.m_viewOptions[kStateNormalizedHead] = 1;
    m_viewState[kStateNormalizedHead] = 1;
  };
  switch (nID) {
    case ID_VIEW_LINEAR_AXES:
      SetAxes(0, 0, false);
      return true;
    case ID_VIEW_SEMILOG_AXES:
      // The only axis command that redraws and marks the document modified even when these axes
      // are already set.
      SetAxes(1, 0, true);
      return true;
    case ID_VIEW_LOG_LINEAR_AXES:
      // SetAxes would also stop at equal axes, but only after the normalized-head switch had been
      // changed. Leaving here keeps a repeated choice free of side effects.
      if (!IsPlotMode(m_nViewMode) || (doc.m_xLogAxis[m_nViewMode] && !doc.m_yLogAxis[m_nViewMode]))
        return true;
      // A negative m_dSlugH0 marks the falling head. The switch goes first because SetAxes redraws
      // at once.
      if (Contains(kStraightLineSlugCodes, nCode) && doc.m_dSlugH0 < 0.0) normalizeFallingHead();
      SetAxes(1, 0, false);
      return true;
    case ID_VIEW_LINEAR_LOG_AXES:
      // For these codes the command sets the log-linear axes instead and leaves the
      // normalized-head switch alone.
      if (Contains(kLinearLogExclusions, nCode)) {
        SetAxes(1, 0, false);
      } else {
        if (!IsPlotMode(m_nViewMode) || (!doc.m_xLogAxis[m_nViewMode] && doc.m_yLogAxis[m_nViewMode]))
          return true;
        // Unlike the log-linear case, this holds for whatever solution code gets this far, not
        // just the straight-line methods.
        if (doc.m_dSlugH0 < 0.0) normalizeFallingHead();
        SetAxes(0, 1, false);
      }
      return true;
    case ID_VIEW_LOG_AXES:
      SetAxes(1, 1, false);
      return true;
    default:
      return false;
  }
}

// The one place where the axis commands store their flags, for the current mode only. Both flags
// must be stored before the redraw, which would otherwise work from the old axes.
void CVeldView::SetAxes(int bXLog, int bYLog, bool bEvenWhenEqual) {
  const int t = m_nViewMode;
  if (!IsPlotMode(t)) return;
  if (!bEvenWhenEqual && m_doc.m_xLogAxis[t] == bXLog && m_doc.m_yLogAxis[t] == bYLog) return;
  m_doc.m_xLogAxis[t] = bXLog;
  m_doc.m_yLogAxis[t] = bYLog;
  m_doc.SetModifiedFlag();
  RecomputeAndRedraw();
}

// ---- value combo -------------------------------------------------------------

void CVeldView::OnValueComboSelected(double v) {
  if (v < 0.0) return;
  CVeldDoc& doc = m_doc;
  // The parameter index counts from 1, so 0 means that no parameter is selected and m_nParamCount
  // itself is still valid.
  const int i = doc.m_nFamilyParam;
  // Only a parameter of the current solution's record can take the value.
  if (doc.IsParamRecordStale() || !doc.HasParamRecord() || i < 1 || i > doc.m_nParamCount) return;
  // The parameter is kept as the chosen value divided by this factor: 10 with a factor of 4
  // becomes 2.5. A zero factor cannot be divided by, so the choice is dropped.
  const double dFactor = doc.m_paramFactors[i];
  if (dFactor == 0.0) return;
  v /= dFactor;
  if (m_bFamilySet) {
    // A family drawn from the tables moves only to a tabulated value.
    const int nIndex = doc.m_wellFunc.NearestTableIndex(v);
    // Curve index and parameter value come from the same table entry and must stay in step, so the
    // stored value may differ from the one chosen.
    doc.m_nActiveTypeCurve = nIndex;
    doc.m_paramValues[i] = doc.m_wellFunc.TableValue(nIndex);
    m_bOverlayDrawn = 0;
    m_bFillPlot = 1;
    Invalidate(false);
  } else {
    doc.m_paramValues[i] = v;
    // Here the value is taken exactly, and no tabulated curve need match it, so the curves are
    // computed afresh.
    m_bRecomputeCurves = 1;
    Invalidate(true);
  }
  // Comes after both branches because it has to work with the value just stored.
  doc.ApplySolutionToDocument(1, 1);
  doc.SetModifiedFlag();
}

}  // namespace veld

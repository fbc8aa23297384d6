// The seventeen view modes: their table, which of them the data set allows,
// switching between them, the plot state of a plot type and the plot-type combo.

#include <array>

#include "gui/framework/command_ids.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// In View menu order; the plot-type combo lists the same rows.
constexpr std::array<ViewModeRow, kPlotTypeCount> kViewModes{{
    {kViewDisplacementTime, "displacement-time", ID_VIEW_DISPLACEMENT_TIME, "Displacement-Time", "Alt+1"},
    {kViewComposite, "composite", ID_VIEW_COMPOSITE, "Composite", "Alt+2"},
    {kViewResidualDrawdown, "residual drawdown", ID_VIEW_RESIDUAL_DRAWDOWN, "Residual Drawdown", ""},
    {kViewAgarwal, "Agarwal", ID_VIEW_AGARWAL, "Agarwal", ""},
    {kViewDistanceDrawdown, "distance drawdown", ID_VIEW_DISTANCE_DRAWDOWN, "Distance Drawdown", ""},
    {kViewResidualTime, "residual-time", ID_VIEW_RESIDUAL_TIME, "Residual-Time", "Alt+3"},
    {kViewResidualSimulated, "residual-simulated", ID_VIEW_RESIDUAL_SIMULATED, "Residual-Simulated", "Alt+4"},
    {kViewNormalProbability, "normal probability", ID_VIEW_NORMAL_PROBABILITY, "Normal Probability", "Alt+5"},
    {kViewDischargeTime, "discharge-time", ID_VIEW_DISCHARGE_TIME, "Discharge-Time", "Alt+6"},
    {kViewDerivativeTime, "derivative-time", ID_VIEW_DERIVATIVE_TIME, "Derivative-Time", "Alt+7"},
    {kViewRadialFlow, "radial flow", ID_VIEW_RADIAL_FLOW, "Radial Flow", "Alt+8"},
    {kViewLinearFlow, "linear flow", ID_VIEW_LINEAR_FLOW, "Linear Flow", "Alt+9"},
    {kViewBilinearFlow, "bilinear flow", ID_VIEW_BILINEAR_FLOW, "Bilinear Flow", "Alt+0"},
    {kViewSphericalFlow, "spherical flow", ID_VIEW_SPHERICAL_FLOW, "Spherical Flow", "Shift+1"},
    {kViewDiagnostics, "diagnostics", ID_VIEW_DIAGNOSTICS, "Diagnostics", "Shift+2"},
    {kViewReport, "report", ID_VIEW_REPORT, "Report", "Shift+3"},
    {kViewErrorLog, "error log", ID_VIEW_ERROR_LOG, "Error Log", "Shift+4"},
}};

}  // namespace

// The span refers to the constant table above, so callers may keep it or pointers to its rows for
// the life of the program.
std::span<const ViewModeRow> ViewModeTable() {
  return kViewModes;
}

// A linear search by mode; null means the mode has no row, so callers test the result before using
// it.
const ViewModeRow* FindViewModeRow(int nMode) {
  for (const ViewModeRow& row : kViewModes)
    if (row.nMode == nMode) return &row;
  return nullptr;
}

// The same search keyed on the menu command, so a command can be turned back into its mode; null
// for a command that selects no view.
const ViewModeRow* FindViewModeCommand(int nCommand) {
  for (const ViewModeRow& row : kViewModes)
    if (row.nCommand == nCommand) return &row;
  return nullptr;
}

// Stricter than IsModeAllowed, which OnUpdate asks directly: a hint that arrives during a match
// therefore doesn't throw the view out of its mode, while the combo offers nothing until the match
// ends.
bool CVeldView::IsPlotTypeAvailable(int nMode) const {
  // While the mouse works on the plot no other view may take over.
  return !m_bVisualMatching && !m_bSlopeTool && IsModeAllowed(nMode);
}

// Judges a mode by the data set and solution alone, without looking at the view's matching state
// or current mode.
bool CVeldView::IsModeAllowed(int nMode) const {
  // Modes outside this range don't depend on the data and are always allowed. The test relies on
  // the numeric order of the mode constants.
  if (nMode < kViewDisplacementTime || nMode > kViewDiagnostics) return true;

  const CVeldDoc& doc = m_doc;
  const CSolutionBase* pSolution = doc.m_pSolution;
  const bool bChosen = doc.m_bSolutionChosen != 0;
  const int nTest = doc.m_nTestType;
  const int nPumpingWells = static_cast<int>(doc.m_pumpingWells.size());
  const CWell* pFirst = nPumpingWells > 0 ? doc.m_pumpingWells.front() : nullptr;
  // Recovery plots need recovery observations, or a forward solution that needs none, and a first
  // pumping well whose recovery starts after time zero. Without a pumping well pFirst is null and
  // this is false.
  const bool bRecoveryData = pFirst && (doc.m_nRecoveryObs > 0 || doc.m_bForwardSolution) &&
                             pFirst->HasRecovery() && pFirst->m_dRecoveryStart > 0.0;
  const bool bRecoveryOnly = bChosen && pSolution && pSolution->UsesRecoveryPeriodOnly();

  switch (nMode) {
    case kViewDisplacementTime:
      return !bRecoveryOnly;
    case kViewComposite:
      // Until a solution is chosen the composite plot is open to every test but a slug test;
      // afterwards the document's flag decides.
      return nTest != kTestSlug && (!bChosen || doc.m_bCompositeAvailable);
    case kViewResidualTime:
    case kViewResidualSimulated:
    case kViewNormalProbability:
      return bChosen && doc.m_nObservations > 0;
    case kViewDischargeTime:
      return nTest != kTestSlug;
    case kViewDerivativeTime:
    case kViewLinearFlow:
    case kViewBilinearFlow:
    case kViewRadialFlow:
    case kViewSphericalFlow:
      return nTest == kTestPumping && !IsRecoveryCode(doc.GetSolutionCode());
    case kViewResidualDrawdown:
      if (!bRecoveryData || nTest == kTestSlug) return false;
      // The document copies the recovery switch of a solution only when one is chosen:
      // until then the recovery data decide, as they do for Agarwal.
      if (nTest == kTestPumping) return (!bChosen || doc.m_bRecoveryAllowed) && nPumpingWells <= 1;
      // With a solution chosen, it must handle recovery along with the pumping period. With none
      // chosen, the recovery data checked above are enough.
      if (nTest == kTestConstantHead && bChosen)
        return pSolution && pSolution->m_bRecovery && !pSolution->UsesRecoveryPeriodOnly();
      return true;
    case kViewAgarwal:
      if (!bRecoveryData || nTest == kTestSlug) return false;
      // A solution's own flag decides whatever the number of pumping wells; only without a
      // solution does the limit of one well apply.
      return pSolution ? pSolution->m_bAgarwal : nPumpingWells <= 1;
    case kViewDistanceDrawdown:
      if (nTest != kTestPumping || nPumpingWells > 1) return false;
      if (!pSolution) return true;
      // Refused only when variable rates meet a solution that flags them for distance drawdown;
      // either one alone is accepted.
      return !pSolution->UsesRecoveryPeriodOnly() &&
             !(doc.m_bVariableRate && pSolution->m_bVariableRateDistance);
    case kViewDiagnostics:
      return doc.m_bStatisticsValid && bChosen;
    default:
      return true;
  }
}

// The mode OnUpdate switches to when the data set no longer allows the current one.
int CVeldView::FallbackMode() const {
  return IsRecoveryCode(m_doc.GetSolutionCode()) ? kViewResidualDrawdown : kViewDisplacementTime;
}

// Goes through the menu command, so a switch made in code takes the same path as one made by the
// user. An unknown mode is ignored.
void CVeldView::SetViewMode(int nMode) {
  if (const ViewModeRow* pRow = FindViewModeRow(nMode)) OnCommand(pRow->nCommand);
}

// The mode must be stored in both document and view before OnViewRefresh, because UpdatePlotState
// picks the axes from m_nViewMode.
void CVeldView::SetPlotMode(int nMode) {
  m_doc.m_nPlotType = nMode;
  m_nViewMode = nMode;
  m_doc.SetModifiedFlag();
  m_doc.m_bDerivativesDirty = 1;
  // Both bars run over the plot from its top left corner.
  m_nScrollX = 0;
  m_nScrollY = 0;
  SyncScrollBars();
  OnViewRefresh();
}

void CVeldView::SetTextMode(int nMode) {
  m_doc.m_nPlotType = nMode;
  m_nViewMode = nMode;
  m_doc.SetModifiedFlag();
  m_nScrollY = 0;
  SyncScrollBars();  // a text page scrolls only up and down
  OnViewRefresh();
}

// Replaces the whole display state of this view with the document's options, including the
// normalized-head and derivative switches that UpdatePlotState reads.
void CVeldView::LoadViewSettings() {
  m_viewState = m_doc.m_viewOptions;
}

// Falls back to mode 1 without a chosen solution or a positive family kind: a chosen solution of
// kind 4 gives 4, which DrawsLine treats as a line, while kind 0 gives 1.
void CVeldView::SyncMatchMode() {
  m_nMatchMode = m_doc.m_bSolutionChosen && m_doc.m_nFamilyKind > 0 ? m_doc.m_nFamilyKind : 1;
}

// Brings the view's axis copies up to date in a fixed order: log flags, transform, derived data,
// autoscaling, then the limits.
void CVeldView::UpdatePlotState() {
  const int t = m_nViewMode;
  if (!IsPlotMode(t)) return;
  CVeldDoc& doc = m_doc;

  m_bXLog = doc.m_xLogAxis[t];
  m_bYLog = doc.m_yLogAxis[t];
  SyncMatchMode();
  // The document may answer differently from what was asked, so the view keeps the answer.
  m_viewState[kStateNormalizedHead] = doc.SetShowNormalizedHead(m_viewState[kStateNormalizedHead]);
  // The transform as the document has just decided it: the ranges read below are those it scales.
  const int c = doc.m_nTransformCode & 0xFF;
  const bool bDerivativeShown = m_viewState[kStateDerivativeShown] != 0;
  if (t == kViewDerivativeTime ||
      ((t == kViewDisplacementTime || t == kViewComposite || t == kViewAgarwal) && bDerivativeShown))
    doc.ComputeObservedDerivatives();
  // Covers the consecutive residual modes; the residuals must exist before the axes are scaled to
  // them.
  if (t >= kViewResidualTime && t <= kViewNormalProbability) doc.ComputeResiduals();
  if (t == kViewDisplacementTime && doc.m_nTestType == kTestSlug && c == kTransformPeres &&
      !doc.m_observationWells.empty()) {
    CWell& well = *doc.m_observationWells.front();
    well.ComputeDeconvolution();
    well.GetDeconvolutionRange(doc.m_dDeconvMin, doc.m_dDeconvMax, 1);
  }
  // Runs after every derived series is computed and before the limits are read; moved earlier, it
  // would scale to old values.
  doc.AutoScaleAxes(t);

  // The log flag selects which slots are read, so m_bXLog and m_bYLog must already be set for this
  // plot type.
  const CAxisSlots x = AxisSlots(true, m_bXLog), y = AxisSlots(false, m_bYLog);
  m_dXMin = *x.pMin;
  m_dXMax = *x.pMax;
  m_nXMinorTicks = *x.pMinor;
  m_dYMin = *y.pMin;
  m_dYMax = *y.pMax;
  m_nYMinorTicks = *y.pMinor;
}

// Rebuilds the list from the modes available now. OnResetMatchState clears the matching flags
// before calling this, otherwise the list would come out empty.
void CVeldView::FillViewCombo() {
  if (!m_pHost) return;
  m_pHost->ClearPlotTypeCombo();
  bool bSelected = false;
  for (const ViewModeRow& row : kViewModes) {
    if (!IsPlotTypeAvailable(row.nMode)) continue;
    const QString strText = QString::fromUtf8(row.pComboText);
    m_pHost->AddPlotTypeComboItem(strText);
    if (row.nMode == m_nViewMode) {
      m_pHost->SelectPlotTypeComboItem(strText);
      bSelected = true;
    }
  }
  // The current mode isn't on offer, so the selection is cleared.
  if (!bSelected) m_pHost->SelectPlotTypeComboItem(QString());
}

// Selects by text without checking availability, unlike FillViewCombo.
void CVeldView::SelectCurrentPlotType() {
  const ViewModeRow* pRow = FindViewModeRow(m_nViewMode);
  if (m_pHost && pRow) m_pHost->SelectPlotTypeComboItem(QString::fromUtf8(pRow->pComboText));
}

// Availability may have changed since the last fill, so the list is rebuilt on opening; the second
// call names the current mode even when the list leaves it out.
void CVeldView::OnPlotTypeComboDropDown() {
  FillViewCombo();
  SelectCurrentPlotType();
}

void CVeldView::OnPlotTypeComboSelected(const QString& strText) {
  // Empty text is the cleared selection, not a choice of view.
  if (strText.isEmpty()) return;
  for (const ViewModeRow& row : kViewModes) {
    if (strText == QString::fromUtf8(row.pComboText)) {
      OnCommand(row.nCommand);
      return;
    }
  }
}

}  // namespace veld

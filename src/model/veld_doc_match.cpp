// Match menu, document side: choosing the solution, the hand-over to the matching
// dialogs, the match options and windows, and the parameter toolbar.

#include <algorithm>
#include <cmath>

#include "model/doc_observer.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Opening a file selects its stored solution without starting a new history.
bool g_bRestartUndo = true;

}  // namespace

// Returns the code that was current before the call, or 0 if there was none, whatever the outcome.
// An unknown code leaves m_pSolution null and m_bSolutionChosen as it was. An unlisted solution
// becomes current without counting as chosen, and skips the boundaries and the undo history.
std::uint32_t CVeldDoc::SelectSolution(std::uint32_t nCode) {
  const std::uint32_t nPrevious = m_pSolution ? m_pSolution->GetCode() : 0;
  m_pSolution = FindSolution(nCode);
  if (!m_pSolution) return nPrevious;
  m_bSolutionChosen = m_pSolution->m_bListed ? 1 : 0;
  if (!m_bSolutionChosen) return nPrevious;
  ApplyBoundariesToSolution();
  if (g_bRestartUndo) {
    // The history starts again from the values the solution was chosen with.
    m_nUndoLast = m_nUndoPos = -1;
    PushUndoState();
  }
  return nPrevious;
}

// For a stored solution: the flag is lowered only around this call, so SelectSolution keeps the
// existing undo history. Raising it again lets later choices by the user restart the history.
std::uint32_t CVeldDoc::SelectSolutionByCode(int nGroup, int nIndex) {
  g_bRestartUndo = false;
  const std::uint32_t nPrevious = SelectSolution(CSolutionBase::MakeSolutionCode(nGroup, nIndex));
  g_bRestartUndo = true;
  return nPrevious;
}

// Lets a command ask for a solution when none is chosen. If the user cancels the chooser the flag
// is still 0, and the matching commands that call this stop there.
int CVeldDoc::EnsureSolution() {
  if (m_bSolutionChosen) return 1;
  OnMatchSolution();
  return m_bSolutionChosen;
}

// The position of each flag is its meaning, so the order must not change: pumping data, recovery
// data, finite radii, piezometers only, displacement below thickness, single well pair. Recovery
// data counts only with exactly one pumping well. A largest displacement of 3 in a thickness of 10
// sets the fifth flag.
std::array<int, 6> CVeldDoc::ChooserFilters() const {
  const bool bRecoveryData =
      m_pumpingWells.size() == 1 && m_pumpingWells.front()->HasRecovery() && m_nRecoveryObs > 0;
  // A NaN on either side is not "below".
  const bool bBelowThickness = m_dDispMax < m_dThickness;
  return {m_nPumpingObs > 0 ? 1 : 0, bRecoveryData ? 1 : 0,   m_bFiniteRadii ? 1 : 0,
          m_bAllPiezometers ? 1 : 0, bBelowThickness ? 1 : 0, m_bSinglePair ? 1 : 0};
}

void CVeldDoc::OnMatchSolution() {
  if (m_nTestType < kTestPumping || m_nTestType > kTestConstantHead) return;
  SolutionChooserRequest rq;
  rq.pDocument = this;
  rq.nTestType = m_nTestType;
  // The preselection goes by the chosen flag, since an unlisted solution can be current without
  // having been chosen.
  rq.nSelection = m_bSolutionChosen ? GetSolutionCode() : 0;
  if (m_nTestType != kTestSlug) {
    rq.bHasFilters = true;
    rq.filters = ChooserFilters();
  }
  // Read before the choice is applied, because ApplyChosenSolution replaces the current solution
  // and needs the old code to tell a real change from choosing the same one again.
  const std::uint32_t nBefore = GetSolutionCode();
  if (m_ui.RunSolutionChooser(rq)) ApplyChosenSolution(rq.nSelection, nBefore);
  if (!m_bDataValid) ShowCheckErrorsBalloon();
}

// Makes the chooser's result the document's solution, fits flags, axes and plot type to it, and
// adds up the hint for the views on the way. Code 0 or an unknown code clears the solution
// instead.
void CVeldDoc::ApplyChosenSolution(std::uint32_t nCode, std::uint32_t nBefore) {
  int nHint = 0;
  if (nCode != 0 && FindSolution(nCode)) {
    SelectSolution(nCode);
    // The code holds the group in its upper 16 bits and the index in the lower 16: 0x00020005
    // gives group 2, index 5.
    m_nSolutionGroup = static_cast<int>(nCode >> 16);
    m_nSolutionIndex = static_cast<int>(nCode & 0xFFFF);
    // SelectSolution has cleared this flag if the solution is unlisted; a solution picked in the
    // chooser counts as chosen all the same.
    m_bSolutionChosen = 1;
    UpdateSolutionState(1, 1);
    CSolutionBase& sol = *m_pSolution;
    const int nLogX = sol.m_axisPermissions[3];
    const int nSemiLogFlag = sol.m_axisPermissions[4];
    if (m_nTestType != kTestSlug) {
      // Each option needs both sides: data that call for it and a solution that can handle it.
      // With one pumping well, m_bMultipleWells is 0 for any solution.
      m_bPartialPenetration = m_nPartialPenCount > 0 && sol.m_bPartialPenetration ? 1 : 0;
      m_bMultipleWells = m_pumpingWells.size() > 1 && !sol.m_bSingleWell ? 1 : 0;
      if (nSemiLogFlag == 0)
        for (int t : {1, 2, 13}) {
          m_xLogAxis[static_cast<size_t>(t)] = nLogX;
          m_yLogAxis[static_cast<size_t>(t)] = 0;
        }
    } else if (nLogX == 0 && nSemiLogFlag == 1) {
      // Linear time against logarithmic displacement, the axes on which an exponential slug-test
      // recovery plots as a straight line.
      m_xLogAxis[kViewDisplacementTime] = 0;
      m_yLogAxis[kViewDisplacementTime] = 1;
    } else if (nCode == kCodeConfinedSlug1792 || nCode == kCodeConfinedSlug2048 || nCode == kCodeButler1998 ||
               nCode == kCodePeres1989 || nCode == kCodeSpringerGelhar1991) {
      // Only the linear-time, log-displacement pair is replaced, the one the branch above sets for
      // a straight-line solution. Any other combination of axes is left as the user has it.
      if (m_xLogAxis[kViewDisplacementTime] == 0 && m_yLogAxis[kViewDisplacementTime] == 1) {
        m_xLogAxis[kViewDisplacementTime] = nLogX;
        m_yLogAxis[kViewDisplacementTime] = nSemiLogFlag;
      }
    }
    nHint = 16;
    // This comes before the recovery checks below, which may then replace displacement-time with
    // the plot their solution needs.
    if (IsResidualPlot(m_nPlotType)) {
      m_nPlotType = kViewDisplacementTime;
      nHint = 18;
    }
    if (m_nTestType == kTestPumping && IsRecoveryCode(nCode)) {
      m_nPlotType = kViewResidualDrawdown;
      nHint += 2;
    } else if (m_nTestType == kTestConstantHead && sol.UsesRecoveryPeriodOnly()) {
      m_nPlotType = kViewAgarwal;
      nHint += 2;
    }
    // A solution that is not composite adds 8, so a choice that left the plot type alone sends 16
    // + 8 = 24.
    if (!sol.m_bComposite) nHint += 8;
  } else {
    // The flag has to be cleared here, because SelectSolution returns before touching it when it
    // finds no solution for the code.
    m_bSolutionChosen = 0;
    SelectSolution(0);
    m_pSolution = nullptr;
    m_nSolutionGroup = m_nSolutionIndex = 0;
    m_strSolutionTitle.clear();
    m_strSolutionName.clear();
  }
  UpdateAllViews(nHint);
  // Choosing the current solution again still flags the document as modified, but does not report
  // changed data.
  if (nCode != nBefore) MarkDataChanged(0);
  SetModifiedFlag();
}

// Unlisting the solution first makes SelectSolution stop early: the solution becomes current,
// while m_bSolutionChosen goes to 0 and neither boundaries nor undo history are touched. A later
// matching command therefore opens the chooser first.
void CVeldDoc::OnMatchPapadopulos() {
  CSolutionBase* pSolution = FindSolution(kCodePapadopulos1965);
  if (!pSolution) return;
  pSolution->m_bListed = false;
  SelectSolution(kCodePapadopulos1965);
  UpdateAllViews(0);
}

bool CVeldDoc::IsPapadopulosListed() const {
  const CSolutionBase* pSolution = FindSolution(kCodePapadopulos1965);
  return pSolution && pSolution->m_bListed;
}

// Points at pane 1, the status indicator, whereas ShowBalloonTip without an anchor points at pane
// 3. Delay and display time keep the request's initial values.
void CVeldDoc::ShowCheckErrorsBalloon() {
  BalloonRequest rq;
  rq.strText =
      "This indicator on the status bar alerts you to errors in your data set.\n\nWhen you see the Check "
      "Errors notification, click the indicator to view the errors.";
  rq.nStatusPane = 1;
  rq.nPlacement = 0;
  rq.bIcon = false;
  rq.bSound = true;
  m_ui.ShowBalloonTip(rq);
}

void CVeldDoc::OnEditTestType() {
  // An untyped data set is offered a pumping test; it stays untyped until the user
  // confirms one, so Cancel leaves it exactly as it was.
  const bool bTyped = m_nTestType >= kTestPumping && m_nTestType <= kTestConstantHead;
  TestTypeRequest rq{bTyped ? m_nTestType : kTestPumping};
  if (!m_ui.RunTestTypeDialog(rq)) return;
  // An unchanged type ends here too, so confirming the dialog without a new choice keeps the
  // solution and does not mark the document modified.
  if (rq.nTestType < kTestPumping || rq.nTestType > kTestConstantHead || rq.nTestType == m_nTestType) return;
  m_nTestType = rq.nTestType;
  // The solution belongs to the old kind of test.
  m_bSolutionChosen = 0;
  m_strSolutionTitle.clear();
  m_strSolutionName.clear();
  CheckErrors();
  m_nPlotType = kViewErrorLog;
  UpdateAllViews(18);
  MarkDataChanged(0);
  SetModifiedFlag();
}

// ---- match options and windows ---------------------------------------------------

MatchOptionsRecord CVeldDoc::GetMatchOptions() const {
  // The values are listed by position and must follow the member order of MatchOptionsRecord.
  // m_nSelectedOption travels as nConvergenceLevel, and SetMatchOptions takes it back under that
  // name.
  return {m_bPartialPenetration, m_bMultipleWells,   m_bActiveTypeCurves, m_bStandardAxes, m_nTypeAB,
          m_nSelectedOption,     m_bOneClickMatching};
}

void CVeldDoc::SetMatchOptions(const MatchOptionsRecord& options) {
  m_bPartialPenetration = options.bPartialPenetration;
  m_bMultipleWells = options.bMultipleWells;
  m_bActiveTypeCurves = options.bActiveTypeCurves;
  m_bStandardAxes = options.bStandardAxes;
  m_nTypeAB = options.nTypeAB;
  m_nSelectedOption = options.nConvergenceLevel;
  m_bOneClickMatching = options.bOneClickMatching;
  // The solution holds its own copy of the selected option, so both are set together. Without a
  // solution only the document's copy changes.
  if (m_pSolution) m_pSolution->SetSelectedOption(m_nSelectedOption);
}

// Sets only the window in force, which GetTimeWindow reads. The stored general and recovery
// windows change when the automatic matching sheet is accepted.
void CVeldDoc::SetEstimationWindow(int bEnabled, double dStart, double dEnd) {
  m_windowCurrent = {bEnabled, dStart, dEnd};
}

void CVeldDoc::SetObservationWellFlag(int i, int bActive) {
  if (i >= 0 && i < static_cast<int>(m_observationWells.size()))
    m_observationWells[static_cast<size_t>(i)]->m_bActive = bActive;
}

bool CVeldDoc::ShowsMatchCurves() const {
  // The discharge plot shows the curve of a constant-head solution only.
  return ShowsSolutionCurves(m_nPlotType) &&
         (m_nPlotType != kViewDischargeTime || (m_pSolution && m_pSolution->m_bConstantHead));
}

// pValues is read from index 1 to the parameter count, like the document's own arrays; element 0
// is not used. A stale parameter record leaves everything unchanged, and only the first view is
// notified.
void CVeldDoc::ApplyParameterValuesAndNotify(const double* pValues) {
  if (IsParamRecordStale()) return;
  const int n = std::clamp(m_nParamCount, 0, kMaxParams);
  for (int i = 1; i <= n; ++i) m_paramValues[i] = pValues[i];
  ApplySolutionToDocument(0, 1);
  if (IDocObserver* pView = GetFirstView()) pView->OnParametersChanged();
}

// Starts from the whole time range of the data, narrows it to the pumping or recovery period where
// solution or plot demands one, then intersects it with the enabled estimation window. Returns 1
// if a restriction applies; with 0 the bounds are still set, to the full range.
int CVeldDoc::GetTimeWindow(int nPlotType, double& dStart, double& dEnd) const {
  dStart = m_dTimeMin;
  dEnd = m_dTimeMax;
  int bResult = 0;
  if (m_pSolution) {
    const CWell* pSource = m_pumpingWells.empty() ? nullptr : m_pumpingWells.front();
    const bool bRecoveryPlot = IsRecoveryPlot(nPlotType);
    bool bPumping = false;
    bool bRecovery = false;
    // For a constant-head solution the plot alone decides the period, so one of the two is always
    // selected. For other solutions a recovery plot takes precedence over the solution's own
    // period, and a solution tied to neither period keeps the full range.
    if (m_pSolution->m_bConstantHead) {
      bRecovery = bRecoveryPlot;
      bPumping = !bRecoveryPlot;
    } else if (bRecoveryPlot) {
      bRecovery = true;
    } else if (m_pSolution->UsesPumpingPeriodOnly()) {
      bPumping = true;
    } else if (m_pSolution->UsesRecoveryPeriodOnly()) {
      bRecovery = true;
    }
    if (pSource && bPumping) pSource->GetPumpingInterval(dStart, dEnd);
    if (pSource && bRecovery) pSource->ClipToRecovery(dStart, dEnd);
    bResult = bPumping || bRecovery;
  }
  if (m_windowCurrent.bEnabled) {
    // The tighter bound wins on each side: a range of 0 to 1000 with a window of 10 to 2000 gives
    // 10 to 1000. Bounds that do not overlap are passed on as they result, with the start after
    // the end.
    dStart = std::max(m_windowCurrent.dStart, dStart);
    dEnd = std::min(m_windowCurrent.dEnd, dEnd);
    bResult = 1;
  }
  return bResult;
}

// ---- the matching dialogs ---------------------------------------------------------

std::vector<MatchParameter> CVeldDoc::MatchParameters(int n) const {
  // The rows count from 0 and the document's arrays from 1, so row 0 is parameter 1. Values and
  // bounds go out as stored, with the display factor beside them. A negative n gives an empty
  // list.
  std::vector<MatchParameter> params(static_cast<size_t>(std::max(n, 0)));
  for (int i = 1; i <= n; ++i) {
    MatchParameter& p = params[static_cast<size_t>(i - 1)];
    p.strName = m_paramNames[i];
    p.strUnits = m_paramUnits[i];
    p.dValue = m_paramValues[i];
    p.dMin = m_paramMin[i];
    p.dMax = m_paramMax[i];
    p.dFactor = m_paramFactors[i];
    p.dLowerLimit = m_paramLowerLimit[i];
    p.dUpperLimit = m_paramUpperLimit[i];
    p.dEstimate = m_paramEstimates[i];
    p.dInitial = m_paramInitial[i];
    p.bActive = m_paramActive[i];
    p.nKind = m_paramKinds[i];
  }
  return params;
}

// The inverse of MatchParameters, but only value, search bounds and active flag come back. Names,
// units, limits, estimates and initial values in the rows are ignored.
void CVeldDoc::TakeMatchParameters(const std::vector<MatchParameter>& params) {
  const int n = std::min(static_cast<int>(params.size()), kMaxParams);
  for (int i = 1; i <= n; ++i) {
    const MatchParameter& p = params[static_cast<size_t>(i - 1)];
    m_paramValues[i] = p.dValue;
    m_paramMin[i] = p.dMin;
    m_paramMax[i] = p.dMax;
    m_paramActive[i] = p.bActive;
  }
}

void CVeldDoc::OnMatchAutomatic() {
  // EnsureSolution may open the chooser, so the solution and the state of the parameter record are
  // tested after it.
  if (!m_bObsDataValid || !EnsureSolution() || !m_pSolution || IsParamRecordStale()) return;
  if (m_pSolution->GetCode() == kCodeQuickNeuman &&
      !ComputeTypeCurves(m_nPartialPenCount > 0 && m_bPartialPenetration)) {
    m_ui.Message(
        "Quick Neuman requires valid partial penetration type curves to perform automatic estimation!");
    return;
  }
  AutoMatchRecord rec;
  rec.pDocument = this;
  // On the distance-drawdown plot each observation well contributes one value, hence the number of
  // wells rather than of readings.
  rec.nObservations =
      m_nPlotType == kViewDistanceDrawdown ? static_cast<int>(m_observationWells.size()) : m_nObservations;
  // Has to precede MatchParameters, which copies the unit texts into the rows.
  UpdateParameterUnits();
  const int n = std::clamp(m_nParamCount, 0, kMaxParams);
  rec.params = MatchParameters(n);
  rec.nPlotParamCount = m_pSolution->GetParameterCount(m_nPlotType, *this);
  rec.nMaxIterations = m_nMaxIterations;
  rec.dRTOL = m_dRTOL;
  rec.dBTOL = m_dBTOL;
  rec.dGTOL = m_dGTOL;
  rec.dETOL = m_dETOL;
  rec.bUpdateDisplay = m_bUpdateDisplay;
  rec.bShowActivity = m_bShowActivity;
  rec.nInitialLambdaMode = m_nInitialLambdaMode;
  rec.dInitialLambda = m_dInitialLambda;
  rec.nLambdaMethod = m_nLambdaMethod;
  rec.dLambdaGamma = m_dLambdaGamma;
  rec.dLambdaBeta = m_dLambdaBeta;
  rec.nLambdaP = m_nLambdaP;
  rec.bDecomposition = m_bDecomposition;
  rec.nSensitivityMethod = m_nSensitivityMethod;
  rec.dDecompositionThreshold = m_dDecompositionThreshold;
  rec.nWeightingMethod = m_nWeightingMethod;
  // Fetched from the solution first, because GetMatchOptions reads the document's copy.
  m_nSelectedOption = m_pSolution->GetSelectedOption();
  rec.options = GetMatchOptions();
  rec.nPartialPenCount = m_nPartialPenCount;
  rec.nPumpingWells = static_cast<int>(m_pumpingWells.size());
  const bool bRecoveryPlot = IsRecoveryPlot(m_nPlotType);
  // A reference, so that acceptance writes the edited window back to the slot it came from, even
  // if the plot type has changed since.
  EstimationWindow& window = bRecoveryPlot ? m_windowRecovery : m_windowGeneral;
  m_windowCurrent = window;
  rec.bWindow = window.bEnabled;
  rec.dWindowStart = window.dStart;
  rec.dWindowEnd = window.dEnd;
  // The sheet has access to the document and can change its values while it runs; this copy is
  // what Cancel restores.
  for (int i = 1; i <= n; ++i) m_paramSaved[i] = m_paramValues[i];
  const MatchOptionsRecord saved = rec.options;
  const int nSavedWeighting = m_nWeightingMethod;
  // With m_bFirstObsWellOnly the sheet lists just the first well. The write-back loop stops at the
  // length of that list, so the other wells keep their flags.
  for (const CWell* pWell : m_observationWells) {
    rec.wellNames.push_back(pWell->GetName());
    rec.wellActive.push_back(pWell->m_bActive);
    if (m_bFirstObsWellOnly) break;
  }

  // Undo is off and the estimating flag on only while the sheet is open. Both are put back before
  // its result is looked at, so accepted values are applied with undo enabled again.
  m_bUndoEnabled = 0;
  m_bEstimating = 1;
  const bool bOk = m_ui.RunAutoMatchSheet(rec);
  m_bEstimating = 0;
  m_bUndoEnabled = 1;
  if (bOk) {
    TakeMatchParameters(rec.params);
    // Must follow TakeMatchParameters, since the estimates are copied from the values it has just
    // stored.
    for (int i = 1; i <= n; ++i) m_paramEstimates[i] = m_paramValues[i];
    ApplySolutionToDocument(1, 1);
    m_nMaxIterations = rec.nMaxIterations;
    m_dRTOL = rec.dRTOL;
    m_dBTOL = rec.dBTOL;
    m_dGTOL = rec.dGTOL;
    m_dETOL = rec.dETOL;
    m_bUpdateDisplay = rec.bUpdateDisplay;
    m_bShowActivity = rec.bShowActivity;
    m_nInitialLambdaMode = rec.nInitialLambdaMode;
    m_dInitialLambda = rec.dInitialLambda;
    m_nLambdaMethod = rec.nLambdaMethod;
    m_dLambdaGamma = rec.dLambdaGamma;
    m_dLambdaBeta = rec.dLambdaBeta;
    m_nLambdaP = rec.nLambdaP;
    m_bDecomposition = rec.bDecomposition;
    m_nSensitivityMethod = rec.nSensitivityMethod;
    m_dDecompositionThreshold = rec.dDecompositionThreshold;
    m_nWeightingMethod = rec.nWeightingMethod;
    SetMatchOptions(rec.options);
    window = {rec.bWindow, rec.dWindowStart, rec.dWindowEnd};
    // Called once the members hold the accepted settings and window; any earlier it would find the
    // old ones.
    SaveMatchSettings();
    for (size_t i = 0; i < rec.wellActive.size() && i < m_observationWells.size(); ++i)
      m_observationWells[i]->m_bActive = rec.wellActive[i];
    SetModifiedFlag();
    m_bResultsValid = rec.bResultsValid;
    m_bStatisticsValid = rec.bStatisticsValid;
    m_strEstimationResult = rec.strResult;
    if (m_bStatisticsValid) {
      for (int i = 1; i <= n && static_cast<size_t>(i) <= rec.variances.size(); ++i)
        m_paramStdErrors[i] = rec.variances[static_cast<size_t>(i - 1)];
      // Slot 0 of the correlation array is unused, hence one less than its size: an array of size
      // 11 takes at most 10 correlations, in slots 1 to 10.
      const int nCorr =
          std::min(static_cast<int>(rec.correlations.size()), m_paramCorrelations.GetSize() - 1);
      for (int k = 0; k < nCorr; ++k) m_paramCorrelations[k + 1] = rec.correlations[static_cast<size_t>(k)];
      m_dEstResidualMean = rec.results[0];
      m_dEstResidualVariance = rec.results[1];
      m_dEstResidualStdError = rec.results[2];
      m_nResidualCount = rec.nResidualCount;
      m_nEstimateCount = rec.nEstimateCount;
    }
    // The residual plots, their statistics and the saved file follow the values
    // the sheet handed back, whatever the user did with them after the last run.
    m_bDataChanged = 1;
    ComputeResiduals();
  } else {
    // Cancel restores the values and the options the sheet may have changed in the document or
    // solution. Engine settings edited in the record are dropped with it.
    for (int i = 1; i <= n; ++i) m_paramValues[i] = m_paramSaved[i];
    ApplySolutionToDocument(0, 1);
    m_bPartialPenetration = saved.bPartialPenetration;
    m_bMultipleWells = saved.bMultipleWells;
    m_nSelectedOption = saved.nConvergenceLevel;
    m_pSolution->SetSelectedOption(m_nSelectedOption);
    m_nWeightingMethod = nSavedWeighting;
  }
  UpdateAllViews(1);
}

void CVeldDoc::OnMatchToolbox() {
  if (!m_bDataValid || !EnsureSolution() || !m_pSolution || IsParamRecordStale()) return;
  UpdateParameterUnits();
  // Only the parameters the solution uses on the current plot get a row, while automatic matching
  // lists the whole record.
  const int n = std::clamp(m_pSolution->GetParameterCount(m_nPlotType, *this), 0, kMaxParams);
  ToolboxRecord rec;
  rec.pDocument = this;
  rec.params = MatchParameters(n);
  rec.options = GetMatchOptions();
  m_bUndoEnabled = 0;
  const bool bOk = m_ui.RunMatchToolbox(rec);
  m_bUndoEnabled = 1;
  if (bOk) {
    TakeMatchParameters(rec.params);
    // Values accepted in the toolbox become the initial values; those from automatic matching
    // become the estimates.
    for (int i = 1; i <= n; ++i) m_paramInitial[i] = m_paramValues[i];
    ApplySolutionToDocument(1, 1);
    SetMatchOptions(rec.options);
    SaveMatchSettings();
    SetModifiedFlag();
    m_bDataChanged = 1;
  }
  // Also needed after Cancel: it brings the solution's option back in line with the document's,
  // which changes only on acceptance.
  m_pSolution->SetSelectedOption(m_nSelectedOption);
  UpdateAllViews(1);
}

void CVeldDoc::SetEstimationState(int nValue) {
  m_nEstimationState = nValue;
}

// ---- the parameter toolbar -------------------------------------------------------

bool CVeldDoc::ParameterToolbarEnabled() const {
  return m_bSolutionChosen && m_nFamilyParam > 0 && !m_bPrintPreview && ShowsMatchCurves();
}

// Builds the names and values for the toolbar from the type-curve family. Without a family
// parameter the record stays as constructed. bCustomList allows the second value list, which is
// used only in family mode 3.
ParameterToolbarRecord CVeldDoc::ParameterToolbar(bool bCustomList) const {
  ParameterToolbarRecord rec;
  if (m_nFamilyParam <= 0) return rec;
  const auto nameOf = [this](int nParam) {
    return nParam >= 1 && nParam < m_paramNames.GetSize() ? m_paramNames[nParam] : std::string();
  };
  if (m_nFamilyParamCount <= 1) {
    rec.names.push_back(nameOf(m_nFamilyParam));
    rec.nSelectedName = 0;
  } else {
    for (int k = 1; k <= m_nFamilyParamCount; ++k) {
      rec.names.push_back(nameOf(m_familyParams[k]));
      // The family list counts from 1, the toolbar's selection from 0: with parameters 2 and 4
      // listed and 4 current, the selected entry is 1.
      if (m_familyParams[k] == m_nFamilyParam) rec.nSelectedName = k - 1;
    }
  }
  // A family parameter beyond the current count has no valid factor or value, so the toolbar gets
  // names without values. Otherwise values are scaled for display: 0.5 with a factor of 10 appears
  // as 5.
  if (m_nFamilyParam <= std::clamp(m_nParamCount, 0, kMaxParams)) {
    const double dFactor = m_paramFactors[m_nFamilyParam];
    const bool bB = bCustomList && m_nFamilyMode == 3;
    const int nCount = bB ? GetFamilyValueCountB() : GetFamilyValueCount();
    for (int i = 0; i < nCount; ++i)
      rec.values.push_back((bB ? GetFamilyValueB(i) : GetFamilyValue(i)) * dFactor);
  }
  return rec;
}

void CVeldDoc::UpdateParameterToolbar() {
  m_ui.SetParameterToolbar(ParameterToolbar(true));
  ShowParameterValue(true);
}

// Differs from UpdateParameterToolbar in showing the ordinary value list even in family mode 3.
void CVeldDoc::RefreshParameterToolbar() {
  m_ui.SetParameterToolbar(ParameterToolbar(false));
  ShowParameterValue(true);
}

void CVeldDoc::ShowParameterValue() {
  ShowParameterValue(true);
}

void CVeldDoc::ShowParameterValue(bool bSelect) {
  if (m_nFamilyParam <= 0 || m_nFamilyParam > std::clamp(m_nParamCount, 0, kMaxParams)) return;
  m_ui.ShowParameterToolbarValue(m_paramValues[m_nFamilyParam] * m_paramFactors[m_nFamilyParam], bSelect);
}

void CVeldDoc::OnFamilyComboSelected(int nIndex) {
  if (nIndex < 0) return;
  // With a single family parameter any entry means that one, which then counts as no change. An
  // index past the end of the list becomes 0 and is ignored below.
  const int nParam = m_nFamilyParamCount <= 1
                         ? m_nFamilyParam
                         : (nIndex < m_nFamilyParamCount ? m_familyParams[nIndex + 1] : 0);
  if (nParam <= 0 || nParam == m_nFamilyParam) return;
  m_nFamilyParam = nParam;
  m_ui.SetParameterToolbar(ParameterToolbar(true));
  ShowParameterValue(true);
  // The views are redrawn only if the family is shown and there was a choice of parameters;
  // otherwise the toolbar alone changes.
  if (m_nFamilyParamCount > 1 && m_viewOptions[kViewShowFamily]) UpdateAllViews(0);
}

}  // namespace veld

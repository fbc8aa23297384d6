// View > Options: the record the view fills from its state and the document, the
// pages the sheet offers, and the record's way back; Distance Drawdown and Show
// Derivative reach parts of the same sheet.

#include <algorithm>

#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"
#include "gui/views/view_options_sheet.h"
#include "gui/views/view_records.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Carries the view's display options between the view, the document and the options sheet.
// GetViewOptions fills a CViewOptions record, the sheet edits it, and ApplyViewOptions writes it
// back. The full sheet, the distance time and the derivative settings each have a command that
// opens the same sheet class with different pages. m_bDerivativeOnly is the state that ties the
// derivative command to ApplyViewOptions: while it is set, the derivative fields alone are
// written. Redrawing is left to the callers.
constexpr int kStateCriticallyDamped = kViewShowButlerCD;
// Slug-test solutions with their own damping and derivative treatment.
constexpr int kSolutionUnderdampedA = 0xC00;
constexpr int kSolutionUnderdampedB = 0xD00;
// These values are compared with m_nSolutionIndex. ViewOptionsPagesFor tests the separate code
// from GetSolutionCode, so the two kinds of constant must not be mixed.
constexpr int kSolutionNormalizedHeadOff = 0x600;
constexpr int kTransformDeconvolution = 5;

}  // namespace

// Pages not named here keep the defaults of CViewOptionsPages. Match modes 2 and 4 also decide
// kPlotShowValidTime in GetViewOptions, so a change to that pair belongs in both places.
CViewOptionsPages ViewOptionsPagesFor(const CVeldDoc& d, int nViewMode, int nMatchMode) {
  CViewOptionsPages pages;
  pages.bValidTime = nMatchMode == 2 || nMatchMode == 4;
  pages.bFamily = d.m_bSolutionChosen && d.m_pSolution && d.m_nFamilyParam > 0;
  pages.bStepTest = d.GetSolutionCode() == kCodeTheis1935StepTest;
  pages.bDistance = nViewMode == kViewDistanceDrawdown;
  return pages;
}

// Filling the record is not read-only: the normalized-head state goes through the document first,
// and the view keeps whatever the document answers. This has to come before the copy loop, or the
// record would show the old state.
void CVeldView::GetViewOptions(CViewOptions& o) {
  CVeldDoc& d = m_doc;
  const int t = m_nViewMode;
  m_viewState[kStateNormalizedHead] = d.SetShowNormalizedHead(m_viewState[kStateNormalizedHead]);
  for (std::size_t i = 0; i < o.show.size(); ++i) o.show[i] = m_viewState[i];
  // A solution pointer counts only once a solution is chosen. pSol is null otherwise, which is why
  // each use below tests it first.
  const CSolutionBase* pSol = d.m_bSolutionChosen ? d.m_pSolution : nullptr;
  const bool bSlug = d.m_nTestType == kTestSlug;
  const int nIndex = d.m_nSolutionIndex;
  // The low byte alone identifies the transform; a code of 0x105 gives 5, the deconvolution case.
  const int D = d.m_nTransformCode & 0xFF;
  const int nMatchMode = m_nMatchMode;
  const bool bPeriodRestricted = pSol && (pSol->UsesPumpingPeriodOnly() || pSol->UsesRecoveryPeriodOnly());
  // Family, Theis, valid-time and head-range options share this test. A discharge-time plot
  // qualifies only when the solution uses just the pumping or just the recovery period.
  const bool bFamilyPlot =
      IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewResidualDrawdown, kViewAgarwal}) ||
      (t == kViewDischargeTime && bPeriodRestricted);
  const bool bSlugPlot = bSlug && IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewDerivativeTime});
  // Everything starts as available and the lines below narrow single entries, so an option added
  // to the record is offered unless it gets a rule here.
  o.available.fill(1);
  o.available[kStateFamilyShown] = pSol && d.m_nFamilyParam > 0 && bFamilyPlot;
  o.available[kPlotShowTheis] = pSol && pSol->m_viewValues[1] && bFamilyPlot;
  o.available[kStateDerivativeShown] = IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewAgarwal});
  o.available[kPlotShowValidTime] = (nMatchMode == 2 || nMatchMode == 4) && bFamilyPlot;
  o.available[kStateNormalizedHead] =
      bSlugPlot && nIndex != kSolutionNormalizedHeadOff && D != kTransformDeconvolution;
  o.available[kPlotShowHeadRange] = nMatchMode == 5 && bFamilyPlot;
  o.available[kStateCriticallyDamped] =
      pSol && bSlugPlot && (nIndex == kSolutionUnderdampedA || nIndex == kSolutionUnderdampedB);
  o.available[8] = 0;
  o.dCriticalU = d.m_dCriticalU;
  o.dRecoveryS = d.m_dRecoveryStorativity;
  o.nFamilyMode = d.m_nFamilyMode;
  o.dMaxMultiplier = d.m_dFamilyUpperMultiplier;
  o.dMinMultiplier = d.m_dFamilyLowerMultiplier;
  o.customFamily.clear();
  for (int i = 0, n = d.GetFamilyValueCountB(); i < n; ++i) o.customFamily.push_back(d.GetFamilyValueB(i));
  o.nDerivMethod = d.m_nDerivMethod;
  o.nSmoothing = d.m_nDerivParam;
  o.bSlugLogDerivative = d.m_bSlugDerivOfLog;
  o.bSlugLogDerivativeEnabled = bSlug && nIndex != kSolutionUnderdampedA && nIndex != kSolutionUnderdampedB &&
                                D != kTransformDeconvolution;
  o.dSpaneL = d.m_dDerivParam1;
  o.dBourdetL = d.m_dDerivParam2;
  o.dStepTestTime = d.m_dWellLossTime;
  o.nCurveResolution = d.m_nCurveResolution;
  o.nPumpingPeriods = d.m_nPeriodResolution;
  o.bPumpingPeriodsEnabled = !bSlug;
  o.dDistanceTime = d.m_dDistanceDrawdownTime;
}

// The record is not const because the normalized-head entry is written back into it: after the
// call the sender holds the value the document accepted, which may differ from the one requested.
void CVeldView::ApplyViewOptions(CViewOptions& o) {
  CVeldDoc& d = m_doc;
  if (!m_bDerivativeOnly) {
    for (std::size_t i = 0; i < o.show.size(); ++i)
      if (i != kStateNormalizedHead) m_viewState[i] = d.m_viewOptions[i] = o.show[i];
    o.show[kStateNormalizedHead] = d.SetShowNormalizedHead(o.show[kStateNormalizedHead]);
    m_viewState[kStateNormalizedHead] = o.show[kStateNormalizedHead];
    d.NotifySolutionChanged();
    d.m_dCriticalU = o.dCriticalU;
    d.m_dRecoveryStorativity = o.dRecoveryS;
    d.m_nFamilyMode = o.nFamilyMode;
    d.m_dFamilyUpperMultiplier = o.dMaxMultiplier;
    d.m_dFamilyLowerMultiplier = o.dMinMultiplier;
  }
  // This comparison must stay ahead of the assignments below, since afterwards old and new would
  // be equal. A smoothing change from 2 to 3 sets the flag; confirming the sheet unchanged leaves
  // it as it was, and it is not cleared here.
  if (d.m_nDerivMethod != o.nDerivMethod || d.m_nDerivParam != o.nSmoothing ||
      d.m_bSlugDerivOfLog != o.bSlugLogDerivative || d.m_dDerivParam1 != o.dSpaneL ||
      d.m_dDerivParam2 != o.dBourdetL)
    d.m_bDerivativesDirty = 1;
  d.m_nDerivMethod = o.nDerivMethod;
  d.m_nDerivParam = o.nSmoothing;
  d.m_bSlugDerivOfLog = o.bSlugLogDerivative;
  d.m_dDerivParam1 = o.dSpaneL;
  d.m_dDerivParam2 = o.dBourdetL;
  if (m_bDerivativeOnly) return;
  d.m_dWellLossTime = o.dStepTestTime;
  // An empty list keeps the document's existing family values. Otherwise the count is set before
  // the values are written by index: three entries give SetFamilyValueB(3), then indexes 0, 1 and
  // 2.
  if (!o.customFamily.empty()) {
    const int n = static_cast<int>(o.customFamily.size());
    d.SetFamilyValueB(n);
    for (int i = 0; i < n; ++i) d.SetFamilyValue(i, o.customFamily[static_cast<std::size_t>(i)]);
    d.UpdateParameterToolbar();
  }
  d.m_nCurveResolution = o.nCurveResolution;
  d.m_nPeriodResolution = o.nPumpingPeriods;
  d.m_dDistanceDrawdownTime = o.dDistanceTime;
}

void CVeldView::OnViewOptions() {
  CViewOptions options;
  GetViewOptions(options);
  const FrameworkEnv env = SheetEnv();
  CViewOptionsSheet sheet(env, ViewOptionsPagesFor(m_doc, m_nViewMode, m_nMatchMode), options,
                          QString::fromStdString(m_doc.m_strTimeUnits), this);
  CVeldDoc& d = m_doc;
  // The family parameter is a 1-based index into the names, with m_nParamCount as the last valid
  // one; outside that range the sheet gets no label.
  if (d.m_nFamilyParam >= 1 && d.m_nFamilyParam <= d.m_nParamCount)
    sheet.SetFamilyLabel(QString::fromStdString(d.m_paramNames[d.m_nFamilyParam]));
  sheet.SetDistanceRange(d.m_dTimeMin, d.m_dTimeMax);
  if (sheet.DoModal() != IDOK) return;
  sheet.GetOptions(options);
  ApplyViewOptions(options);
  d.SaveOptionsSettings();
  d.SetModifiedFlag();
  RecomputeAndRedraw();
}

void CVeldView::OnDistanceDrawdown() {
  CVeldDoc& d = m_doc;
  // A time never set stays unset: the plot shows nothing and the balloon names the page
  // where the time is chosen, so the data set changes only by the user's own edit.
  SetPlotMode(kViewDistanceDrawdown);
  double dTime = d.m_dDistanceDrawdownTime;
  // The sheet opens only for a forward solution whose time is unset or outside the data. With a
  // range of 1 to 100, a time of 50 shows the balloon, 500 opens the sheet with 500, and 0 opens
  // it with 1.0.
  const bool bOutside = dTime <= 0.0 || dTime < d.m_dTimeMin || dTime > d.m_dTimeMax;
  if (!d.m_bForwardSolution || !bOutside) {
    // The time of the distance-drawdown curves is edited on the Distance page.
    ShowViewBalloon(kMsgDistanceTimeHint);
    return;
  }
  if (dTime <= 0.0) dTime = 1.0;
  CViewOptions options;
  GetViewOptions(options);
  options.dDistanceTime = dTime;
  // The braces fill the members by position, so reordering CViewOptionsPages would silently open a
  // different page.
  const CViewOptionsPages pages{false, false, false, false, false, true, false};
  const FrameworkEnv env = SheetEnv();
  CViewOptionsSheet sheet(env, pages, options, QString::fromStdString(d.m_strTimeUnits), this);
  sheet.SetNoApply();
  sheet.SetDistanceRange(d.m_dTimeMin, d.m_dTimeMax);
  if (sheet.DoModal() != IDOK) return;
  sheet.GetOptions(options);
  // Just the time is taken from the record, bypassing ApplyViewOptions, so the other options stay
  // untouched.
  d.m_dDistanceDrawdownTime = options.dDistanceTime;
  d.SetModifiedFlag();
  OnViewRefresh();
}

void CVeldView::OnShowDerivative() {
  OnToggleViewState(kStateDerivativeShown);
  m_doc.SetModifiedFlag();
  OnViewRefresh();
  if (!m_viewState[kStateDerivativeShown]) return;
  CViewOptions options;
  GetViewOptions(options);
  const FrameworkEnv env = SheetEnv();
  CViewOptionsSheet sheet(env, CViewOptionsPages{false, false, false, true, false, false, false}, options,
                          QString::fromStdString(m_doc.m_strTimeUnits), this);
  // Set before DoModal because an apply message can reach ApplyViewOptions while the sheet is
  // still open, and cleared only after the OK path has applied its record too.
  m_bDerivativeOnly = 1;
  if (sheet.DoModal() == IDOK) {
    sheet.GetOptions(options);
    ApplyViewOptions(options);
    m_doc.SaveOptionsSettings();
    m_doc.SetModifiedFlag();
    RecomputeAndRedraw();
  }
  m_bDerivativeOnly = 0;
}

}  // namespace veld

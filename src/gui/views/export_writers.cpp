/*
 * Decides which export kinds a view can offer and writes the text ones to a stream.
 * ExportAvailability returns one flag per kind, indexed like the names in ExportKindTexts, so a
 * chooser can walk both arrays with one index. The three Write functions go through the document's
 * wells, taking points and curves from the well objects and simulated values from the document.
 * They do not look at the availability flags themselves, so the caller has to consult those first.
 */
#include "gui/views/export_writers.h"

#include <algorithm>
#include <ostream>

#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "numerics/text_utils.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// A stream in text mode on Windows would expand this to CR CR LF, so the caller needs to open its
// file in binary mode.
constexpr const char* kLineEnd = "\r\n";

// One observation well with a single point is enough; an empty well list gives false.
bool ObservationsHavePoints(const CVeldDoc& doc) {
  return std::any_of(doc.m_observationWells.begin(), doc.m_observationWells.end(),
                     [](const CWell* p) { return p->GetPointCount() > 0; });
}

}  // namespace

// The position of an entry is its ExportKind value, so a new kind has to be added at the same
// place in the enum and here. The table is built on the first call and the reference stays valid
// afterwards.
const std::array<ExportKindText, kExportKindCount>& ExportKindTexts() {
  static const std::array<ExportKindText, kExportKindCount> texts{{
      {"X-Y plot data", "Export data plotted on X and Y axes of graph shown in current view."},
      {"Well data",
       "Export well coordinates, observed drawdown and simulated drawdown data at a specified time for each "
       "well."},
      {"Type curve (dimensional)",
       "Export type curve or fitted line from current view with dimensional values."},
      {"Type curve (dimensionless)", "Export type curve from current view with dimensionless values."},
      {"Windows metafile", "Export plot or report from current view to a file in Windows metafile format."},
      {"Enhanced metafile", "Export plot or report from current view to a file in enhanced metafile format."},
      {"Grid file", "Export Surfer grid file and optionally create contour plot."},
      {"Transmissivity ellipse", "Export transmissivity ellipse data for polar plot."},
      {"Grapher file", "Export data for Grapher and optionally create plot."},
  }};
  return texts;
}

std::array<bool, kExportKindCount> ExportAvailability(const CVeldDoc& doc, int t, bool bTypeCurvesShown) {
  // Value-initialised to false, so a kind that no line below sets is not offered.
  std::array<bool, kExportKindCount> a{};
  const bool bPoints = ObservationsHavePoints(doc);
  // Includes the null test on m_pSolution, which the straight-line test further down relies on.
  const bool bChosen = doc.m_bSolutionChosen && doc.m_pSolution;
  const bool bNoErrors = doc.IsDataValid() != 0;
  a[kExportPlotData] = IsPlotMode(t) && bPoints;
  a[kExportWellData] = bPoints && bChosen && bNoErrors;
  // Besides a plot type with curves, this needs a chosen solution, visible curves and one of two
  // data states: valid observations, or a forward solution on data without errors. The discharge
  // plot counts only for a constant-head test.
  a[kExportTypeCurveDimensional] =
      (IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewDerivativeTime, kViewResidualDrawdown,
                   kViewAgarwal, kViewDistanceDrawdown}) ||
       (t == kViewDischargeTime && doc.m_nTestType == kTestConstantHead)) &&
      bChosen && (doc.IsObsDataValid() || (bNoErrors && doc.m_bForwardSolution)) && bTypeCurvesShown;
  // The dimensionless form is offered only where the dimensional one is. That flag implies
  // bChosen, so m_pSolution can be dereferenced here.
  if (a[kExportTypeCurveDimensional] && !doc.m_pSolution->m_bStraightLine) {
    const CWell* pSource = FirstPumpingWell(doc);
    // The size test comes before pSource is used, so no pumping well means no dereference. One
    // well with one rate is required because WriteTypeCurves scales by rate 1 of the first pumping
    // well alone; a pumping test with two rates gets no dimensionless export.
    a[kExportTypeCurveDimensionless] =
        (doc.m_nTestType == kTestPumping && doc.m_pumpingWells.size() == 1 && pSource->GetRateCount() == 1) ||
        (doc.m_nTestType == kTestConstantHead && t == kViewDischargeTime) ||
        (doc.m_nTestType == kTestSlug && t == kViewDisplacementTime);
  }
  a[kExportWindowsMetafile] = a[kExportEnhancedMetafile] = true;
  a[kExportGridFile] = IsOneOf(t, {kViewDisplacementTime, kViewComposite, kViewResidualDrawdown, kViewAgarwal,
                                   kViewDistanceDrawdown}) &&
                       bNoErrors && bChosen && doc.m_nTestType != kTestSlug && bTypeCurvesShown;
  return a;
}

// The discharge, probability and residual plots each have their own branch and return early. What
// is left is written per observation well, with arguments that depend on the plot type.
void WritePlotData(std::ostream& file, const CVeldDoc& doc, int t) {
  if (t == kViewDischargeTime) {
    for (const CWell* p : doc.m_pumpingWells) p->WriteDataPoints(file, 6, 1.0, nullptr);
    return;
  }
  if (t == kViewNormalProbability) {
    // Ranks run from 1 to n, both for At and for the quantile, and n = 0 writes nothing.
    const int n = doc.m_nResiduals;
    for (int i = 1; i <= n; ++i)
      file << FormatG(doc.m_sortedResiduals.At(i)) << '\t'
           << FormatG(NormalQuantileForRank(static_cast<unsigned>(i), static_cast<unsigned>(n))) << kLineEnd;
    return;
  }
  if (t == kViewResidualTime || t == kViewResidualSimulated) {
    // Observations the fit left out (another period, weight 0) have no residual to show.
    ForEachShownResidual(doc, t, [&](const CWell*, double x, double y) {
      file << FormatG(x) << '\t' << FormatG(y) << kLineEnd;
    });
    return;
  }
  if (t == kViewDistanceDrawdown || !IsPlotMode(t)) return;
  const CWell* pSource = FirstPumpingWell(doc);
  for (const CWell* p : doc.m_observationWells) {
    const CWell& w = *p;
    if (w.GetPointCount() < 1) continue;
    if (t == kViewComposite) {
      // Without a pumping well r stays 0, and the well is skipped just like one at zero distance,
      // so the factor passed on is never zero. A well at distance 30 passes 900.
      const double r = pSource ? pSource->DistanceTo(w) : 0.0;
      if (r <= 0.0) continue;
      w.WriteDataPoints(file, 1, r * r, nullptr);
    } else if (IsRecoveryPlot(t)) {
      // On recovery plots the third argument is the recovery start instead of a factor, and the
      // pumping well goes along with it. Without a pumping well nothing is written.
      if (pSource) w.WriteDataPoints(file, t, pSource->m_dRecoveryStart, pSource);
    } else {
      // Radial-flow points go out as displacement-time points; other types pass their own number.
      w.WriteDataPoints(file, t == kViewRadialFlow ? kViewDisplacementTime : t, 1.0, nullptr);
    }
  }
}

void WriteWellData(std::ostream& file, CVeldDoc& doc, double t) {
  for (CWell* p : doc.m_observationWells) {
    CWell& w = *p;
    if (w.GetPointCount() < 1) continue;
    double dSimulated = 0.0;
    doc.SimulateDisplacement(t, dSimulated, doc.m_paramValues.Data(), w);
    // The observed value is interpolated because t need not be a measured time. The simulated one
    // uses the document's current parameter values.
    file << FormatF(w.GetX()) << ", " << FormatF(w.GetY()) << ", " << FormatF(w.InterpolateValue(t)) << ", "
         << FormatF(dSimulated) << kLineEnd;
  }
}

void WriteTypeCurves(std::ostream& file, CVeldDoc& doc, int t, int bXLog, int bYLog, bool bDimensionless) {
  // The derivative plot asks the well for curve 6, all other plots for curve 1.
  const int nKind = t == kViewDerivativeTime ? 6 : 1;
  const CWell* pSource = FirstPumpingWell(doc);
  CSolutionBase* pSolution = doc.m_pSolution;
  for (CWell* p : doc.m_observationWells) {
    // Factors of 1 mean dimensional values; they also remain when there is no solution to ask.
    double dXScale = 1.0, dYScale = 1.0;
    if (bDimensionless && pSolution) {
      // The solution is loaded for this well (its distance, the pumping well's radius)
      // before it is asked for its factors: each curve is scaled at its own distance.
      double dIgnored = 0.0;
      doc.SimulateDisplacement(1.0, dIgnored, doc.m_paramValues.Data(), *p);
      const double r = pSource ? pSource->DistanceTo(*p) : 0.0;
      // With no pumping well, the observation well's own radius stands in, and distance and rate
      // are 0.
      const double rw = pSource ? pSource->GetRadius() : p->GetRadius();
      const double Q = pSource ? pSource->GetRate(1) * doc.m_dRateFactor : 0.0;
      dXScale = pSolution->DimensionlessTimeFactor(r, rw);
      dYScale = pSolution->DimensionlessDrawdownFactor(Q);
    }
    p->WriteCurvePoints(file, nKind, bXLog, bYLog, dXScale, dYScale);
  }
}

}  // namespace veld

#pragma once
// The plot types (the view modes) of a data set: fourteen plots with axes and the
// three text pages. The same numbers serve the document's current plot type, its
// per-plot-type axis settings and titles, the evaluation requests, the views,
// printing, batch printing and the data-set file, so they never change.

namespace veld {

inline constexpr int kViewDisplacementTime = 1;
inline constexpr int kViewComposite = 2;
inline constexpr int kViewResidualTime = 3;
inline constexpr int kViewResidualSimulated = 4;
inline constexpr int kViewNormalProbability = 5;
inline constexpr int kViewDischargeTime = 6;
inline constexpr int kViewDerivativeTime = 7;
inline constexpr int kViewLinearFlow = 8;
inline constexpr int kViewBilinearFlow = 9;
inline constexpr int kViewRadialFlow = 10;
inline constexpr int kViewSphericalFlow = 11;
inline constexpr int kViewResidualDrawdown = 12;
inline constexpr int kViewAgarwal = 13;
inline constexpr int kViewDistanceDrawdown = 14;
inline constexpr int kViewDiagnostics = 15;
inline constexpr int kViewReport = 16;
inline constexpr int kViewErrorLog = 17;

inline constexpr int kPlotTypeCount = kViewErrorLog;
// The plot types with axes run 1..kLastPlotType; per-plot-type arrays are 1-based
// and have kAxisPlotTypes entries (element 0 unused).
inline constexpr int kLastPlotType = kViewDistanceDrawdown;
inline constexpr int kAxisPlotTypes = kLastPlotType + 1;

// One of the plot types (a number read from a file may be none).
inline constexpr bool IsPlotType(int nPlotType) {
  return nPlotType >= kViewDisplacementTime && nPlotType <= kPlotTypeCount;
}

// A plot with axes (not one of the text pages).
inline constexpr bool IsPlotMode(int nPlotType) {
  return nPlotType >= kViewDisplacementTime && nPlotType <= kLastPlotType;
}

// The plots of the residuals: against time, against the simulated value and on the
// normal-probability scale.
inline constexpr bool IsResidualPlot(int nPlotType) {
  return nPlotType >= kViewResidualTime && nPlotType <= kViewNormalProbability;
}

// The straight-line diagnostic plots of the flow regimes (linear, bilinear, radial,
// spherical).
inline constexpr bool IsFlowPlot(int nPlotType) {
  return nPlotType >= kViewLinearFlow && nPlotType <= kViewSphericalFlow;
}

// The recovery plots (Residual Drawdown on t/t', Agarwal): they read the recovery
// period and change the rate periods' time transform.
inline constexpr bool IsRecoveryPlot(int nPlotType) {
  return nPlotType == kViewResidualDrawdown || nPlotType == kViewAgarwal;
}

// The plot types that show the current solution's curves (time-displacement and
// its variants, recovery, distance-displacement): the ones an update of the
// parameters has to redraw.
inline constexpr bool ShowsSolutionCurves(int nPlotType) {
  switch (nPlotType) {
    case kViewDisplacementTime:
    case kViewComposite:
    case kViewDischargeTime:
    case kViewDerivativeTime:
    case kViewResidualDrawdown:
    case kViewAgarwal:
    case kViewDistanceDrawdown:
      return true;
    default:
      return false;
  }
}

}  // namespace veld

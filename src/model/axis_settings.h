#pragma once
// AxisSettings: the axis settings of the data set (the per-plot-type axis records of
// plot types 1..14, the special ranges of the displacement and recovery plots, the
// axis titles and the label options). The plot sections of the data-set file store
// them: the axis records, the residual-drawdown extras with the automatic switches,
// and the label options with the title arrays; the graph-line, base-10 and minor-grid
// values come from the user's axes defaults only. View > Format (the Format Plot
// sheet) edits the current plot type's record through AxisOf/SetAxisOf, and the axis
// scaling of the document fills the automatic ranges.

#include <array>
#include <string>

#include "model/plot_types.h"

namespace veld {

// One value per plot type 1..14 (element 0 unused), all starting at v.
template <class T>
constexpr std::array<T, kAxisPlotTypes> PlotTypeArray(T v) {
  std::array<T, kAxisPlotTypes> a{};
  a.fill(v);
  return a;
}

// A range that the axis scaling keeps beside the per-plot-type records: the
// current limits and the automatic ones computed from the data.
struct AxisRange {
  double dMin = 0.0;
  double dMax = 1.0;
  double dAutoMin = 0.0;
  double dAutoMax = 1.0;
  bool operator==(const AxisRange&) const = default;
};

// One axis (x or y) of one plot type with all its values: the range last applied
// through View > Format, the linear and logarithmic ranges with their automatic
// ranges and switches, the tick words and the title. AxisSettings::AxisRecord builds
// it from the parallel arrays and SetAxisRecord writes it back: the one place that
// knows which array holds which value.
struct PlotAxisRecord {
  double dLastMin = 0.0, dLastMax = 0.0;
  double dLinMin = 0.0, dLinMax = 0.0;
  double dLogMin = 0.0, dLogMax = 0.0;
  double dAutoLinMin = 0.0, dAutoLinMax = 0.0;
  double dAutoLogMin = 0.0, dAutoLogMax = 0.0;
  int bAutoLin = 1, bAutoLog = 1;
  int nIntervals = -1;
  int nMinorLin = -1, nMinorLog = -1;
  int nLabelStep = 1;
  int nGrid = 0;
  std::string strTitle;
  bool operator==(const PlotAxisRecord&) const = default;
};

// One axis of one plot type on one scale, as a plot draws it and View > Format edits
// it: the current and automatic limits of the scale (or of the special range that
// stands in for it), and the scale's automatic switch and minor-tick count.
struct AxisScaleView {
  double dMin = 0.0, dMax = 1.0;
  double dAutoMin = 0.0, dAutoMax = 1.0;
  int bAuto = 1;
  int nMinor = 5;
  bool operator==(const AxisScaleView&) const = default;
};

// The special range that stands in for the limits of an axis on one scale.
enum class SpecialAxisRange { None, Ratio, NormLin, NormLog, TransLog, EquivLin };

struct AxisSettings {
  std::array<double, kAxisPlotTypes> m_xLastMin{}, m_xLastMax{}, m_yLastMin{}, m_yLastMax{};  // View>Format's
  std::array<double, kAxisPlotTypes> m_xLinMin{}, m_xLinMax{}, m_yLinMin{}, m_yLinMax{};      // linear axis
  std::array<double, kAxisPlotTypes> m_xLogMin{}, m_xLogMax{}, m_yLogMin{}, m_yLogMax{};      // logarithmic axis
  std::array<double, kAxisPlotTypes> m_xAutoLinMin{}, m_xAutoLinMax{}, m_yAutoLinMin{}, m_yAutoLinMax{};
  std::array<double, kAxisPlotTypes> m_xAutoLogMin{}, m_xAutoLogMax{}, m_yAutoLogMin{}, m_yAutoLogMax{};
  // 1: the current range follows the automatic one.
  std::array<int, kAxisPlotTypes> m_xAutoLin = PlotTypeArray(1), m_xAutoLog = PlotTypeArray(1);
  std::array<int, kAxisPlotTypes> m_yAutoLin = PlotTypeArray(1), m_yAutoLog = PlotTypeArray(1);
  // Major intervals of a linear axis; -1 until the plot type has settings.
  std::array<int, kAxisPlotTypes> m_xIntervals = PlotTypeArray(-1), m_yIntervals = PlotTypeArray(-1);
  // Minor ticks per interval (linear) and per decade (logarithmic).
  std::array<int, kAxisPlotTypes> m_xMinorLin = PlotTypeArray(-1), m_xMinorLog = PlotTypeArray(-1);
  std::array<int, kAxisPlotTypes> m_yMinorLin = PlotTypeArray(-1), m_yMinorLog = PlotTypeArray(-1);
  std::array<int, kAxisPlotTypes> m_xLabelStep = PlotTypeArray(1), m_yLabelStep = PlotTypeArray(1);
  // Grid lines: 0 none, 1 major, 2 major and minor ("GraphLines" of the profile).
  std::array<int, kAxisPlotTypes> m_xGrid{}, m_yGrid{};
  std::array<int, kAxisPlotTypes> m_plotFrame{};
  // Special ranges: t/t' on the x axis of plot type 12 (and of 1 and 7 for the
  // Theis recovery solutions); the y ranges of plot type 1 under displacement
  // transforms 2 (normalized), 3 (transformed) and 5 (equivalent drawdown).
  AxisRange m_ratioRange{1.0, 100.0, 1.0, 100.0};
  AxisRange m_normLinRange{0.0, 1.0, 0.0, 1.0};
  AxisRange m_normLogRange{0.001, 1.0, 0.001, 1.0};
  AxisRange m_transLogRange{0.001, 1.0, 0.001, 1.0};
  AxisRange m_equivLinRange{0.0, 1.0, 0.0, 1.0};
  int m_nXLabelUnits = 0;
  int m_nYLabelUnits = 0;
  std::array<std::string, kAxisPlotTypes> m_xTitles;  // 1-based by plot type
  std::array<std::string, kAxisPlotTypes> m_yTitles;
  int m_nGraphLines = 0;
  int m_nMinorGraphLines = 0;
  int m_nBase10Format = 0;
  double m_dScaleFactor = 1.0;

  // The x (bX) or y axis of plot type t (1..14) and its way back.
  PlotAxisRecord AxisRecord(int t, bool bX) const;
  void SetAxisRecord(int t, bool bX, const PlotAxisRecord& rec);
  // The same axis on the linear or logarithmic scale, its limits taken from the
  // special range where one stands in, and its way back (the automatic limits are the
  // scaling's own and are not written back).
  AxisScaleView ScaleView(int t, bool bX, bool bLog, SpecialAxisRange special) const;
  void SetScaleView(int t, bool bX, bool bLog, SpecialAxisRange special, const AxisScaleView& v);
  AxisRange* SpecialRange(SpecialAxisRange special);
  const AxisRange* SpecialRange(SpecialAxisRange special) const;

  bool operator==(const AxisSettings&) const = default;
};

}  // namespace veld

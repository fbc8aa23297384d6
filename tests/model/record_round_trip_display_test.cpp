// The display records (view state, curve settings, axis settings, plot style, page
// settings) written into a data-set file and read back whole. Every stored field gets
// a value of its own, so a field written into another's place, or not at all, shows
// even where two fields share a default.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/veld_doc.h"
#include "record_round_trip.h"

using namespace veld;

namespace record_round_trip_display_test {

// Distinct values, none a default: every call gives the next.
struct Distinct {
  int n = 0;
  int Int() { return 1000 + n++; }  // within the file's 16-bit words
  double Dbl() { return 1000.25 + 3.5 * n++; }
  std::string Str() { return "text " + std::to_string(n++); }
};

// The names of the fields in which two records differ; a field is named with the
// comparison of its values.
template <class R>
struct FieldList {
  std::vector<std::pair<const char*, std::function<bool(const R&, const R&)>>> fields;
  std::string Differing(const R& a, const R& b) const {
    std::string s;
    for (const auto& [pName, same] : fields)
      if (!same(a, b)) s += std::string(s.empty() ? "" : ", ") + pName;
    return s;
  }
};
#define FIELD(R, f) {#f, [](const R& a, const R& b) { return a.f == b.f; }}

const FieldList<AxisSettings>& AxisFields() {
  static const FieldList<AxisSettings> list{{
      FIELD(AxisSettings, m_xLastMin),    FIELD(AxisSettings, m_xLastMax),    FIELD(AxisSettings, m_yLastMin),
      FIELD(AxisSettings, m_yLastMax),    FIELD(AxisSettings, m_xLinMin),     FIELD(AxisSettings, m_xLinMax),
      FIELD(AxisSettings, m_yLinMin),     FIELD(AxisSettings, m_yLinMax),     FIELD(AxisSettings, m_xLogMin),
      FIELD(AxisSettings, m_xLogMax),     FIELD(AxisSettings, m_yLogMin),     FIELD(AxisSettings, m_yLogMax),
      FIELD(AxisSettings, m_xAutoLinMin), FIELD(AxisSettings, m_xAutoLinMax), FIELD(AxisSettings, m_yAutoLinMin),
      FIELD(AxisSettings, m_yAutoLinMax), FIELD(AxisSettings, m_xAutoLogMin), FIELD(AxisSettings, m_xAutoLogMax),
      FIELD(AxisSettings, m_yAutoLogMin), FIELD(AxisSettings, m_yAutoLogMax), FIELD(AxisSettings, m_xAutoLin),
      FIELD(AxisSettings, m_xAutoLog),    FIELD(AxisSettings, m_yAutoLin),    FIELD(AxisSettings, m_yAutoLog),
      FIELD(AxisSettings, m_xIntervals),  FIELD(AxisSettings, m_yIntervals),  FIELD(AxisSettings, m_xMinorLin),
      FIELD(AxisSettings, m_xMinorLog),   FIELD(AxisSettings, m_yMinorLin),   FIELD(AxisSettings, m_yMinorLog),
      FIELD(AxisSettings, m_xLabelStep),  FIELD(AxisSettings, m_yLabelStep),  FIELD(AxisSettings, m_xGrid),
      FIELD(AxisSettings, m_yGrid),       FIELD(AxisSettings, m_plotFrame),   FIELD(AxisSettings, m_ratioRange),
      FIELD(AxisSettings, m_normLinRange), FIELD(AxisSettings, m_normLogRange), FIELD(AxisSettings, m_transLogRange),
      FIELD(AxisSettings, m_equivLinRange), FIELD(AxisSettings, m_nXLabelUnits), FIELD(AxisSettings, m_nYLabelUnits),
      FIELD(AxisSettings, m_xTitles),     FIELD(AxisSettings, m_yTitles),     FIELD(AxisSettings, m_nGraphLines),
      FIELD(AxisSettings, m_nMinorGraphLines), FIELD(AxisSettings, m_nBase10Format), FIELD(AxisSettings, m_dScaleFactor),
  }};
  return list;
}

const FieldList<PlotStyle>& StyleFields() {
  static const FieldList<PlotStyle> list{{
      FIELD(PlotStyle, m_clrReport),      FIELD(PlotStyle, m_clrAxes),        FIELD(PlotStyle, m_clrLegend),
      FIELD(PlotStyle, m_clrLegendTitle), FIELD(PlotStyle, m_clrProjInfo),    FIELD(PlotStyle, m_curveColors),
      FIELD(PlotStyle, m_nAxisStyle),     FIELD(PlotStyle, m_nAxisThickness), FIELD(PlotStyle, m_nTickStyle),
      FIELD(PlotStyle, m_nTickThickness), FIELD(PlotStyle, m_curveStyles),    FIELD(PlotStyle, m_curveThickness),
      FIELD(PlotStyle, m_fontReport),     FIELD(PlotStyle, m_fontAxes),       FIELD(PlotStyle, m_fontLegend),
      FIELD(PlotStyle, m_fontLegendTitle), FIELD(PlotStyle, m_fontProjInfo), FIELD(PlotStyle, m_fontCurve),
  }};
  return list;
}

const FieldList<CurveSettings>& CurveFields() {
  static const FieldList<CurveSettings> list{{
      FIELD(CurveSettings, m_dCriticalU),          FIELD(CurveSettings, m_dRecoveryStorativity),
      FIELD(CurveSettings, m_nFamilyMode),         FIELD(CurveSettings, m_dFamilyUpperMultiplier),
      FIELD(CurveSettings, m_dFamilyLowerMultiplier), FIELD(CurveSettings, m_nCurveResolution),
      FIELD(CurveSettings, m_nPeriodResolution),   FIELD(CurveSettings, m_bStandardAxes),
      FIELD(CurveSettings, m_nDerivMethod),        FIELD(CurveSettings, m_nDerivParam),
      FIELD(CurveSettings, m_dDerivParam1),        FIELD(CurveSettings, m_dDerivParam2),
      FIELD(CurveSettings, m_bSlugDerivOfLog),     FIELD(CurveSettings, m_dDistanceDrawdownTime),
      FIELD(CurveSettings, m_dWellLossTime),       FIELD(CurveSettings, m_dReservedValue),
  }};
  return list;
}

const FieldList<PageSettings>& PageFields() {
  static const FieldList<PageSettings> list{{
      FIELD(PageSettings, m_dTopMargin),     FIELD(PageSettings, m_dBottomMargin), FIELD(PageSettings, m_dLeftMargin),
      FIELD(PageSettings, m_dRightMargin),   FIELD(PageSettings, m_bShowHeader),   FIELD(PageSettings, m_bShowFooter),
      FIELD(PageSettings, m_bRotateYLabel),  FIELD(PageSettings, m_strHeaderLeft), FIELD(PageSettings, m_strHeaderRight),
      FIELD(PageSettings, m_strFooterLeft),  FIELD(PageSettings, m_strFooterRight), FIELD(PageSettings, m_strLogoPath),
      FIELD(PageSettings, m_bShowLogo),      FIELD(PageSettings, m_legendShow),    FIELD(PageSettings, m_reportShow),
      FIELD(PageSettings, m_bLegendBeside),
  }};
  return list;
}

const FieldList<ViewStateRecord>& ViewStateFields() {
  static const FieldList<ViewStateRecord> list{{
      FIELD(ViewStateRecord, m_nPlotType), FIELD(ViewStateRecord, m_viewOptions),
      FIELD(ViewStateRecord, m_xLogAxis),  FIELD(ViewStateRecord, m_yLogAxis),
  }};
  return list;
}
#undef FIELD

// Plot types 1..14 (element 0 of the per-plot-type arrays is not stored).
template <class T, class F>
void FillPlotTypes(std::array<T, kAxisPlotTypes>& a, F next) {
  for (int t = 1; t < kAxisPlotTypes; ++t) a[static_cast<std::size_t>(t)] = next();
}

// Every stored field of the five records a value of its own. Not stored, and left as
// the reader gives them back: the automatic ranges (the reader takes the linear and
// logarithmic ranges as their saved copy, so they are set equal to those here), the
// automatic limits of the special ranges and the normalized linear and equivalent
// ranges, the graph-line, minor-grid and base-10 values, the legend-title and
// project-information colours, the pens of the derivative and discharge curves, the
// fonts' screen and printer heights (no view makes them), the standard-axes and slug
// log-derivative switches, the rotated y-axis title and the legend-beside switch.
void FillStoredDisplayFields(CVeldDoc& doc) {
  Distinct v;
  const auto i = [&] { return v.Int(); };
  const auto d = [&] { return v.Dbl(); };

  ViewStateRecord& vs = doc.ViewState();
  vs.m_nPlotType = 5;
  for (int& n : vs.m_viewOptions) n = i();
  FillPlotTypes(vs.m_xLogAxis, i);
  FillPlotTypes(vs.m_yLogAxis, i);

  CurveSettings& c = doc.Curves();
  for (double* p : {&c.m_dCriticalU, &c.m_dRecoveryStorativity, &c.m_dFamilyUpperMultiplier,
                    &c.m_dFamilyLowerMultiplier, &c.m_dDerivParam1, &c.m_dDerivParam2,
                    &c.m_dDistanceDrawdownTime, &c.m_dWellLossTime, &c.m_dReservedValue})
    *p = d();
  for (int* p : {&c.m_nFamilyMode, &c.m_nCurveResolution, &c.m_nPeriodResolution, &c.m_nDerivMethod,
                 &c.m_nDerivParam})
    *p = i();

  AxisSettings& a = doc.Axes();
  for (auto* p : {&a.m_xLastMin, &a.m_xLastMax, &a.m_yLastMin, &a.m_yLastMax, &a.m_xLinMin, &a.m_xLinMax,
                  &a.m_yLinMin, &a.m_yLinMax, &a.m_xLogMin, &a.m_xLogMax, &a.m_yLogMin, &a.m_yLogMax})
    FillPlotTypes(*p, d);
  a.m_xAutoLinMin = a.m_xLinMin;
  a.m_xAutoLinMax = a.m_xLinMax;
  a.m_yAutoLinMin = a.m_yLinMin;
  a.m_yAutoLinMax = a.m_yLinMax;
  a.m_xAutoLogMin = a.m_xLogMin;
  a.m_xAutoLogMax = a.m_xLogMax;
  a.m_yAutoLogMin = a.m_yLogMin;
  a.m_yAutoLogMax = a.m_yLogMax;
  for (auto* p : {&a.m_xAutoLin, &a.m_xAutoLog, &a.m_yAutoLin, &a.m_yAutoLog, &a.m_xIntervals, &a.m_yIntervals,
                  &a.m_xMinorLin, &a.m_xMinorLog, &a.m_yMinorLin, &a.m_yMinorLog, &a.m_xLabelStep,
                  &a.m_yLabelStep, &a.m_xGrid, &a.m_yGrid, &a.m_plotFrame})
    FillPlotTypes(*p, i);
  for (AxisRange* p : {&a.m_ratioRange, &a.m_normLogRange, &a.m_transLogRange}) {
    p->dMin = d();
    p->dMax = d();
  }
  a.m_nXLabelUnits = i();
  a.m_nYLabelUnits = i();
  a.m_dScaleFactor = d();
  for (auto* p : {&a.m_xTitles, &a.m_yTitles})
    for (std::string& s : *p) s = v.Str();
  // The titles of the transform-dependent plot types live in the title templates
  // while the data set is read: put them there as well.
  doc.LoadAxisTitles();

  PlotStyle& s = doc.Style();
  for (COLORREF* p : {&s.m_clrReport, &s.m_clrAxes, &s.m_clrLegend}) *p = static_cast<COLORREF>(i());
  for (int k = 0; k < 4; ++k) {
    s.m_curveColors[static_cast<std::size_t>(k)] = static_cast<COLORREF>(i());
    s.m_curveStyles[static_cast<std::size_t>(k)] = i();
    s.m_curveThickness[static_cast<std::size_t>(k)] = i();
  }
  for (int* p : {&s.m_nAxisStyle, &s.m_nAxisThickness, &s.m_nTickStyle, &s.m_nTickThickness}) *p = i();
  for (FontRecord* p : doc.FontRecords()) {
    p->strFaceName = v.Str();
    p->nPointSize = i();
    p->nWeight = i();
  }

  PageSettings& g = doc.Page();
  for (double* p : {&g.m_dTopMargin, &g.m_dBottomMargin, &g.m_dLeftMargin, &g.m_dRightMargin}) *p = d();
  g.m_bShowHeader = i();
  g.m_bShowFooter = i();
  for (std::string* p : {&g.m_strHeaderLeft, &g.m_strHeaderRight, &g.m_strFooterLeft, &g.m_strFooterRight,
                         &g.m_strLogoPath})
    *p = v.Str();
  g.m_bShowLogo = i();
  for (int& n : g.m_legendShow) n = i();
  for (int& n : g.m_reportShow) n = i();
}

}  // namespace record_round_trip_display_test

using namespace record_round_trip_display_test;

TEST(RecordRoundTripDisplay, EveryStoredDisplayFieldComesBackInItsOwnPlace) {
  CStandaloneDoc written;
  FillStoredDisplayFields(written.doc);
  const auto pRead = WriteAndReadBack(written.doc);
  const CVeldDoc& w = written.doc;
  const CVeldDoc& r = pRead->doc;
  EXPECT_EQ(w.ViewState(), r.ViewState()) << ViewStateFields().Differing(w.ViewState(), r.ViewState());
  EXPECT_EQ(w.Curves(), r.Curves()) << CurveFields().Differing(w.Curves(), r.Curves());
  EXPECT_EQ(w.Axes(), r.Axes()) << AxisFields().Differing(w.Axes(), r.Axes());
  EXPECT_EQ(w.Style(), r.Style()) << StyleFields().Differing(w.Style(), r.Style());
  EXPECT_EQ(w.Page(), r.Page()) << PageFields().Differing(w.Page(), r.Page());
}

// The display sheets' records applied to the document: View > Options, the Format
// Plot and Format Report sheets, File > Page Setup, and batch printing, which applies
// the same records from another data set. Each method is the one place that says what
// the change does: the values it stores, the recomputation it asks for, the modified
// flag and the update hint. Display settings are not parameter values, so none of
// this enters the undo history.

#include <cstddef>

#include "model/display_formats.h"
#include "model/doc_observer.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

// The transforms that choose the special ranges of the displacement axis.
constexpr int kTransformNormalized = 2;
constexpr int kTransformTransformed = 3;
constexpr int kTransformEquivalent = 5;

}  // namespace

SpecialAxisRange CVeldDoc::SpecialRangeOf(int t, bool bX, bool bLog) const {
  if (bX) {
    if (!bLog) return SpecialAxisRange::None;
    // The Theis recovery solutions draw t/t' on the displacement and derivative plots.
    const bool bRecovery = IsRecoveryCode(GetSolutionCode());
    const bool bRatio =
        t == kViewResidualDrawdown || ((t == kViewDisplacementTime || t == kViewDerivativeTime) && bRecovery);
    return bRatio ? SpecialAxisRange::Ratio : SpecialAxisRange::None;
  }
  if (t != kViewDisplacementTime) return SpecialAxisRange::None;
  const int c = m_nTransformCode & 0xFF;
  if (!bLog) {
    if (c == kTransformNormalized || c == kTransformTransformed) return SpecialAxisRange::NormLin;
    if (c == kTransformEquivalent) return SpecialAxisRange::EquivLin;
    return SpecialAxisRange::None;
  }
  if (c == kTransformNormalized) return SpecialAxisRange::NormLog;
  if (c == kTransformTransformed) return SpecialAxisRange::TransLog;
  return SpecialAxisRange::None;
}

AxisScaleView CVeldDoc::CurrentScaleView(int t, bool bX, bool bLog) const {
  return ScaleView(t, bX, bLog, SpecialRangeOf(t, bX, bLog));
}

void CVeldDoc::ApplyViewOptions(CViewOptions& o, bool bDerivativeOnly) {
  if (!bDerivativeOnly) {
    for (std::size_t i = 0; i < o.show.size(); ++i)
      if (i != kViewShowNormalizedHead) m_viewOptions[i] = o.show[i];
    // The solution may refuse normalized heads: the record learns what was accepted.
    o.show[kViewShowNormalizedHead] = SetShowNormalizedHead(o.show[kViewShowNormalizedHead]);
    NotifySolutionChanged();
    m_dCriticalU = o.dCriticalU;
    m_dRecoveryStorativity = o.dRecoveryS;
    m_nFamilyMode = o.nFamilyMode;
    m_dFamilyUpperMultiplier = o.dMaxMultiplier;
    m_dFamilyLowerMultiplier = o.dMinMultiplier;
  }
  if (m_nDerivMethod != o.nDerivMethod || m_nDerivParam != o.nSmoothing || m_bSlugDerivOfLog != o.bSlugLogDerivative ||
      m_dDerivParam1 != o.dSpaneL || m_dDerivParam2 != o.dBourdetL)
    m_bDerivativesDirty = 1;
  m_nDerivMethod = o.nDerivMethod;
  m_nDerivParam = o.nSmoothing;
  m_bSlugDerivOfLog = o.bSlugLogDerivative;
  m_dDerivParam1 = o.dSpaneL;
  m_dDerivParam2 = o.dBourdetL;
  if (!bDerivativeOnly) {
    m_dWellLossTime = o.dStepTestTime;
    if (!o.customFamily.empty()) {
      const int n = static_cast<int>(o.customFamily.size());
      SetFamilyValueB(n);
      for (int i = 0; i < n; ++i) SetFamilyValue(i, o.customFamily[static_cast<std::size_t>(i)]);
      UpdateParameterToolbar();
    }
    m_nCurveResolution = o.nCurveResolution;
    m_nPeriodResolution = o.nPumpingPeriods;
    m_dDistanceDrawdownTime = o.dDistanceTime;
  }
  SetModifiedFlag();
  UpdateAllViews(kHintRecomputeCurves);
}

void CVeldDoc::ApplyDistanceDrawdownTime(double dTime) {
  m_dDistanceDrawdownTime = dTime;
  SetModifiedFlag();
  UpdateAllViews(kHintRecomputeCurves);
}

void CVeldDoc::ApplyPlotFormat(int t, const CPlotFormat& f) {
  if (t < 1 || t >= kAxisPlotTypes) return;
  const auto apply = [&](const CAxisFormat& a, bool bX) {
    const bool bLog = a.bLog != 0;
    SetScaleView(t, bX, bLog, SpecialRangeOf(t, bX, bLog),
                 AxisScaleView{a.dMin, a.dMax, a.dAutoMin, a.dAutoMax, a.bAuto, a.nMinor});
    PlotAxisRecord r = AxisRecord(t, bX);
    r.dLastMin = a.dMin;
    r.dLastMax = a.dMax;
    r.nIntervals = a.nMajor;
    r.nLabelStep = a.nLabelSpacing;
    r.strTitle = a.strTitle;
    SetAxisRecord(t, bX, r);
    (bX ? m_nXLabelUnits : m_nYLabelUnits) = a.nUnitsFormat;
  };
  apply(f.x, true);
  apply(f.y, false);
  m_clrAxes = f.clrAxes;
  m_dScaleFactor = f.dMagnification;
  m_plotFrame[static_cast<std::size_t>(t)] = f.bOriginUpperLeft;
  const int nGrid = !f.bShowGraphPaper ? 0 : f.bAllTicks ? 2 : 1;
  m_xGrid[static_cast<std::size_t>(t)] = m_yGrid[static_cast<std::size_t>(t)] = m_nGraphLines = nGrid;
  m_nMinorGraphLines = f.bAllTicks;
  m_nAxisThickness = f.nBorderThickness;
  m_nTickThickness = f.nTickThickness;
  m_nBase10Format = f.bBase10;
  m_clrLegend = f.clrLegend;
  m_clrLegendTitle = f.clrTitle;
  m_clrProjInfo = f.clrProjInfo;
  m_bShowLogo = f.nLegendStyle;
  m_strLogoPath = f.strLogoFile;
  m_legendShow = f.legendShow;
  for (std::size_t i = 0; i < kFormatCurveKinds.size(); ++i) {
    const auto k = static_cast<std::size_t>(kFormatCurveKinds[i]);
    m_curveColors[k] = f.curveColors[i];
    m_curveStyles[k] = f.curveStyles[i];
    m_curveThickness[k] = f.curveThickness[i];
  }
  LoadAxisTitles();
  SetModifiedFlag();
  UpdateAllViews(kHintErase);
}

void CVeldDoc::ApplyReportFormat(const CReportFormat& f) {
  m_fontReport.strFaceName = f.font.strFaceName;
  m_fontReport.nPointSize = f.font.nPointSize;
  m_fontReport.nWeight = f.font.nWeight;
  CreatePlotFonts();
  m_clrReport = f.clrText;
  m_reportShow = {f.ShowTitle, f.ShowProjInfo, f.ShowAquiferData, f.ShowWellData};
  m_strHeaderLeft = f.HeaderLeft;
  m_strHeaderRight = f.HeaderRight;
  m_strFooterLeft = f.FooterLeft;
  m_strFooterRight = f.FooterRight;
  SetModifiedFlag();
  UpdateAllViews(kHintErase);
}

void CVeldDoc::ApplyPageSettings(const PageSettings& page) {
  Page() = page;
  SetModifiedFlag();
  UpdateAllViews(kHintErase);
}

}  // namespace veld

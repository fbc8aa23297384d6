// The plot sections of the data-set file: the per-plot-type axis records and their
// extras, the axis titles, colours and line styles, fonts and the grid settings.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/data_set_sections.h"
#include "model/veld_doc.h"
#include "platform/archive.h"

namespace veld {

namespace {

constexpr int kStoredPlotTypes = kAxisPlotTypes - 1;  // 14
// The string-array record takes a 32-bit count from this value on.
constexpr std::uint16_t kLongArrayCount = 0xFFFF;
// Files of version 1.00 kept their fonts in three blocks of this size.
constexpr std::size_t kOldFontBlock = 50;

// The file keeps six values per axis: the range last applied through View>Format,
// the linear range and the logarithmic range; the automatic ranges are the record's
// saved copy of the last four.
struct AxisRefs {
  std::array<double*, 6> values;
  std::array<double*, 4> saved;
};
AxisRefs XAxis(CVeldDoc& d, int t) {
  return {{&d.m_xLastMin[t], &d.m_xLastMax[t], &d.m_xLinMin[t], &d.m_xLinMax[t], &d.m_xLogMin[t],
           &d.m_xLogMax[t]},
          {&d.m_xAutoLinMin[t], &d.m_xAutoLinMax[t], &d.m_xAutoLogMin[t], &d.m_xAutoLogMax[t]}};
}
AxisRefs YAxis(CVeldDoc& d, int t) {
  return {{&d.m_yLastMin[t], &d.m_yLastMax[t], &d.m_yLinMin[t], &d.m_yLinMax[t], &d.m_yLogMin[t],
           &d.m_yLogMax[t]},
          {&d.m_yAutoLinMin[t], &d.m_yAutoLinMax[t], &d.m_yAutoLogMin[t], &d.m_yAutoLogMax[t]}};
}

void SerializeAxisValues(CArchive& ar, const AxisRefs& axis) {
  for (double* p : axis.values) ar.Dbl(*p);
  if (ar.IsLoading())
    for (int i = 0; i < 4; ++i) *axis.saved[i] = *axis.values[i + 2];
}

// The five words of an axis: major intervals and the two minor-tick counts hold -1
// until the plot type has settings, so they come back sign-extended.
void SerializeAxisWords(CArchive& ar, int& nIntervals, int& nMinorLin, int& nMinorLog, int& nLabelStep,
                        int& nGrid) {
  ar.SignedWord(nIntervals);
  ar.SignedWord(nMinorLin);
  ar.SignedWord(nMinorLog);
  ar.Word(nLabelStep);
  ar.Word(nGrid);
}

// Reads one whole axis record of a plot type this program does not keep.
void SkipAxisRecord(CArchive& ar, const DataSetContext& ctx) {
  ar.CheckRemaining(12 * 8 + 10 * 2);
  for (int i = 0; i < 12; ++i) ar.ReadDouble();
  for (int i = 0; i < (ctx.Has(0x114) ? 11 : 10); ++i) ar.ReadWord();
}

void CopyAxisRecord(CVeldDoc& d, int to, int from) {
  const AxisRefs xs = XAxis(d, from), xt = XAxis(d, to), ys = YAxis(d, from), yt = YAxis(d, to);
  for (int i = 0; i < 6; ++i) {
    *xt.values[i] = *xs.values[i];
    *yt.values[i] = *ys.values[i];
  }
  for (int i = 0; i < 4; ++i) {
    *xt.saved[i] = *xs.saved[i];
    *yt.saved[i] = *ys.saved[i];
  }
  for (auto* a : {&d.m_xIntervals, &d.m_xMinorLin, &d.m_xMinorLog, &d.m_xLabelStep, &d.m_xGrid,
                  &d.m_yIntervals, &d.m_yMinorLin, &d.m_yMinorLog, &d.m_yLabelStep, &d.m_yGrid,
                  &d.m_plotFrame, &d.m_xAutoLin, &d.m_xAutoLog, &d.m_yAutoLin, &d.m_yAutoLog})
    (*a)[to] = (*a)[from];
}

// The raised half and quarter of the root-time titles: the bytes 0xAB and 0xAC
// in the file, the characters those bytes are in the file's code page here.
constexpr const char* kHalf = "\u00AB";
constexpr const char* kQuarter = "\u00AC";

void InsertTitle(StringArray& titles, std::size_t p, const std::string& strTitle) {
  if (titles.nCount < p) titles.nCount = p;
  ++titles.nCount;
  // Only the entries the document keeps are held; an insertion shifts them up.
  if (p >= titles.strings.size() && p >= static_cast<std::size_t>(kAxisPlotTypes)) return;
  if (titles.strings.size() < p) titles.strings.resize(p);
  titles.strings.insert(titles.strings.begin() + static_cast<std::ptrdiff_t>(p), strTitle);
  if (titles.strings.size() > static_cast<std::size_t>(kAxisPlotTypes)) titles.strings.resize(kAxisPlotTypes);
}

// Older files lack the titles of the plot types that came later: they are inserted
// at their positions, shifting what follows.
void InsertMissingTitles(StringArray& x, StringArray& y, const DataSetContext& ctx) {
  auto missing = [&](int nGate, std::size_t p) { return !ctx.Has(nGate) || x.nCount <= p; };
  auto insert = [&](std::size_t p, const std::string& strX, const char* pY) {
    InsertTitle(x, p, strX);
    InsertTitle(y, p, pY);
  };
  if (missing(0x10F, 6)) insert(6, "Time", "Discharge");
  if (missing(0x112, 7)) insert(7, "Time", "Derivative");
  if (missing(0x235, 8)) {
    insert(8, std::string("Time^") + kHalf, "Displacement");
    insert(9, std::string("Time^") + kQuarter, "Displacement");
    insert(10, "Time", "Displacement");
    insert(11, std::string("Time^-^") + kHalf, "Displacement");
  }
  if (missing(0x302, 12)) insert(12, "Time, t/t'", "Residual Drawdown");
  if (missing(0x333, 13)) insert(13, "Agarwal Equivalent Time", "Recovery");
  if (missing(0x349, 14)) insert(14, "Radial Distance", "Displacement");
}

void SerializeFontRecord(CArchive& ar, FontRecord& f) {
  ar.Str(f.strFaceName);
  ar.Word(f.nPointSize);
  ar.Word(f.nWeight);
}

void SerializeGridExtent(CArchive& ar, GridExtent& g, bool bPlan) {
  ar.Dbl(g.dXMin);
  ar.Dbl(g.dYMin);
  ar.Dbl(g.dXMax);
  ar.Dbl(g.dYMax);
  ar.Word(g.nXLines);
  ar.Word(g.nYLines);
  if (bPlan) {
    ar.Dbl(g.dDepthMin);
    ar.Dbl(g.dDepthMax);
  } else {
    ar.Dbl(g.dSlice);
  }
  ar.Dbl(g.dTime);
}

}  // namespace

// ---- string arrays ----------------------------------------------------------------------------

void WriteStringArray(CArchive& ar, const std::string* pFirst, int nCount) {
  if (nCount < kLongArrayCount) {
    ar.WriteWord(static_cast<std::uint16_t>(nCount));
  } else {
    ar.WriteWord(kLongArrayCount);
    ar.WriteInt(nCount);
  }
  for (int i = 0; i < nCount; ++i) ar.WriteString(pFirst[i]);
}

StringArray ReadStringArray(CArchive& ar, std::size_t nKeep) {
  StringArray array;
  array.nCount = ar.ReadWord();
  if (array.nCount == kLongArrayCount) array.nCount = static_cast<std::uint32_t>(ar.ReadInt());
  ar.CheckRemaining(array.nCount);  // every string takes at least its length byte
  array.strings.reserve(std::min<std::uint64_t>(array.nCount, nKeep));
  for (std::uint64_t i = 0; i < array.nCount; ++i) {
    std::string s = ar.ReadString();
    if (i < nKeep) array.strings.push_back(std::move(s));
  }
  return array;
}

// ---- section 20: per-plot-type axis records ---------------------------------------------------

void SerializeAxisRecords(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  const int n = ar.IsStoring() ? kStoredPlotTypes : ctx.nPlotTypes;
  for (int t = 1; t <= n; ++t) {
    if (t > kStoredPlotTypes) {
      SkipAxisRecord(ar, ctx);
      continue;
    }
    SerializeAxisValues(ar, XAxis(d, t));
    SerializeAxisWords(ar, d.m_xIntervals[t], d.m_xMinorLin[t], d.m_xMinorLog[t], d.m_xLabelStep[t],
                       d.m_xGrid[t]);
    SerializeAxisValues(ar, YAxis(d, t));
    SerializeAxisWords(ar, d.m_yIntervals[t], d.m_yMinorLin[t], d.m_yMinorLog[t], d.m_yLabelStep[t],
                       d.m_yGrid[t]);
    if (ctx.Has(0x114))
      ar.Word(d.m_plotFrame[t]);
    else
      d.m_plotFrame[t] = d.m_yGrid[t];
  }
}

// ---- section 21: residual-drawdown extras and axis words --------------------------------------

void SerializeAxisExtras(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  if (!ctx.Has(0x302)) {
    // Older files had one logarithmic y range for every transform, and the
    // recovery solution drew t/t' on plot type 1.
    d.m_normLogRange.dMin = d.m_transLogRange.dMin = d.m_yLogMin[kViewDisplacementTime];
    d.m_normLogRange.dMax = d.m_transLogRange.dMax = d.m_yLogMax[kViewDisplacementTime];
    if (d.GetSolutionCode() == kCodeTheis1935Recovery) {
      d.m_ratioRange.dMin = d.m_xLogMin[kViewDisplacementTime];
      d.m_ratioRange.dMax = d.m_xLogMax[kViewDisplacementTime];
      CopyAxisRecord(d, 12, 1);
    }
    return;
  }
  ar.Dbl(d.m_ratioRange.dMin);
  ar.Dbl(d.m_ratioRange.dMax);
  ar.Dbl(d.m_normLogRange.dMin);
  ar.Dbl(d.m_normLogRange.dMax);
  ar.Dbl(d.m_transLogRange.dMin);
  ar.Dbl(d.m_transLogRange.dMax);
  const int n = ar.IsStoring() ? kStoredPlotTypes : ctx.nPlotTypes;
  for (int t = 1; t <= n; ++t) {
    if (t > kStoredPlotTypes) {
      for (int i = 0; i < 4; ++i) ar.ReadWord();
      continue;
    }
    ar.Word(d.m_xAutoLin[t]);
    ar.Word(d.m_xAutoLog[t]);
    ar.Word(d.m_yAutoLin[t]);
    ar.Word(d.m_yAutoLog[t]);
  }
}

// ---- section 22: axis title variants ----------------------------------------------------------

void SerializeTitleVariants(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  // Time titles by transform (three per transform), displacement titles by transform.
  for (int i : {0, 3, 6}) ar.Str(d.m_strTimeTitles[i]);
  for (int i : {0, 1, 2, 3}) ar.Str(d.m_strDispTitles[i]);
  if (ctx.Has(0x201))
    for (int i : {1, 4, 7, 2, 5, 8}) ar.Str(d.m_strTimeTitles[i]);
  if (ctx.Has(0x353)) ar.Str(d.m_strDispTitles[5]);
}

// ---- section 23: axis label options and title arrays ------------------------------------------

void SerializeTitleArrays(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  if (ctx.Has(0x401)) {
    ar.Int(d.m_nXLabelUnits);
    ar.Int(d.m_nYLabelUnits);
    ar.Dbl(d.m_dScaleFactor);
  }
  if (ar.IsStoring()) {
    WriteStringArray(ar, d.m_xTitles.data(), kAxisPlotTypes);
    WriteStringArray(ar, d.m_yTitles.data(), kAxisPlotTypes);
    return;
  }
  StringArray x = ReadStringArray(ar, kAxisPlotTypes);
  StringArray y = ReadStringArray(ar, kAxisPlotTypes);
  InsertMissingTitles(x, y, ctx);
  // The document keeps one title per plot type; a title the file lacks keeps its
  // default, one beyond the plot types is dropped.
  for (std::size_t t = 0; t < d.m_xTitles.size(); ++t) {
    if (t < x.strings.size()) d.m_xTitles[t] = x.strings[t];
    if (t < y.strings.size()) d.m_yTitles[t] = y.strings[t];
  }
}

// ---- section 24: colours, line styles, curve resolution ---------------------------------------

void SerializeColoursAndStyles(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  ar.Color(d.m_clrReport);
  ar.Color(d.m_clrAxes);
  for (int k = 0; k < 4; ++k) ar.Color(d.m_curveColors[k]);  // type, family, Theis, fitted
  ar.Color(d.m_clrLegend);
  if (ctx.Has(0x211)) {
    ar.Word(d.m_nAxisStyle);
    ar.Word(d.m_nAxisThickness);
    ar.Word(d.m_nTickStyle);
    ar.Word(d.m_nTickThickness);
    for (int k = 0; k < 4; ++k) {
      ar.Word(d.m_curveStyles[k]);
      ar.Word(d.m_curveThickness[k]);
    }
  }
  if (ar.IsLoading() && !ctx.Has(0x305)) {
    // Wells took their curve styles from the document before they had their own.
    for (const std::unique_ptr<CWell>& p : d.m_wells) {
      p->m_typeCurve = WellCurveStyle{d.m_curveColors[0], d.m_curveStyles[0], d.m_curveThickness[0]};
      p->m_derivCurve = p->m_typeCurve;
    }
  }
  if (ctx.Has(0x306)) {
    ar.Word(d.m_nCurveResolution);
    ar.Word(d.m_nPeriodResolution);
  }
}

// ---- section 25: fonts ------------------------------------------------------------------------

void SerializeFonts(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  const std::array<FontRecord*, 6> fonts = d.FontRecords();
  if (ar.IsStoring()) {
    // The sizes are those of the fonts on the first view's display; a record
    // without a screen font (no view yet) is written as it is.
    const IDocObserver* pView = d.GetFirstView();
    const int nDpi = pView ? pView->GetLogPixelsY() : 0;
    for (FontRecord* p : fonts) {
      if (nDpi > 0 && p->HasScreenFont()) p->nPointSize = FontPointsFromHeight(p->nScreenHeight, nDpi);
      SerializeFontRecord(ar, *p);
    }
    return;
  }
  if (ctx.nMajor == 1 && ctx.nMinor == 0) {
    d.CreatePlotFonts();
    std::array<std::uint8_t, 3 * kOldFontBlock> skipped{};
    ar.ReadBytes(skipped.data(), skipped.size());
    return;
  }
  for (int k = 0; k < 3; ++k) SerializeFontRecord(ar, *fonts[k]);
  if (ctx.Has(0x20F)) {
    SerializeFontRecord(ar, *fonts[3]);
    SerializeFontRecord(ar, *fonts[4]);
  }
  if (ctx.Has(0x212)) SerializeFontRecord(ar, *fonts[5]);
  d.CreatePlotFonts();
}

// ---- section 26: grid settings ----------------------------------------------------------------

void SerializeGridSettings(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  if (!ctx.Has(0x238)) return;
  ar.Str(d.m_gridPlan.strGridFile);
  ar.Str(d.m_strContourLevels);
  ar.Str(d.m_strPostingData);
  ar.Word(d.m_bGridSlice);
  ar.Word(d.m_bRunSurfer);
  ar.Word(d.m_nGridPlotType);
  SerializeGridExtent(ar, d.m_gridPlan, true);
  SerializeGridExtent(ar, d.m_gridXZ, false);
  SerializeGridExtent(ar, d.m_gridYZ, false);
}

}  // namespace veld

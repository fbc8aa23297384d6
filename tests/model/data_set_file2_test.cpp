// The data sections of the data-set file (named parameters to the forward-solution
// flag) and the end of a load: a rich data set written and read back, fixtures of
// older versions with their load-time upgrades, template loads, and truncated or
// corrupt files, which never leave a half-read document behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "estimation/estimation_records.h"
#include "model/data_set_file.h"
#include "model/data_set_sections.h"
#include "model/doc_test_helpers.h"
#include "model/ow_object.h"
#include "model/pw_object.h"
#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/recording_ui.h"
#include "raw_bytes.h"
#include "solutions/solution_base.h"

namespace data_set_file2_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using veld::test::RawBytes;
namespace fs = std::filesystem;

namespace {

struct Doc {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
};

std::vector<std::uint8_t> Write(CVeldDoc& doc) {
  CArchive ar;
  doc.Serialize(ar);
  return ar.TakeBuffer();
}

// Reads the bytes into the document; the count of bytes left unread.
std::size_t Read(CVeldDoc& doc, std::vector<std::uint8_t> bytes) {
  CArchive ar(std::move(bytes));
  doc.Serialize(ar);
  return ar.GetRemaining();
}

// ---- a rich data set ------------------------------------------------------------------------

void SetSeries(CWell& w, const std::vector<std::pair<double, double>>& rates,
               const std::vector<std::pair<double, double>>& obs, double dZeroWeightAt = -1.0) {
  CDocFixture::SetRates(w, rates);
  int i = 1;
  for (const auto& [t, s] : obs) w.SetObservation(t, s, t == dZeroWeightAt ? 0.0 : 1.0, i++);
  w.ComputeObsRange();
}

// Fills a document with a value other than the default in every kind of field the
// data sections hold, then lets the data check and the solution settle it.
void MakeRich(CDocFixture& f) {
  CVeldDoc& d = f.m_doc;
  d.m_strTitle = "D\xC3\xBCsseldorf \xCE\xB2";  // not all of it fits code page 1252
  d.m_strCompany = "M\xC3\xBCller & S\xC3\xB6hne";
  d.m_strClient = "Stadtwerke";
  d.m_strProjNo = "P-42";
  d.m_strLocation = "Rheinufer";
  d.m_strTestWell = "PW-1";
  d.m_strObsWell = "OW-1, OW-2";
  d.m_strTestDate = "2024-05-01";
  d.m_strNotes = "Line one\r\nLine two \xE2\x82\xAC";
  d.m_dThickness = 25.0;
  d.m_bBoundariesEnabled = 1;
  d.m_boundaries[1]->SetType(1);
  d.m_boundaries[1]->SetX1(-300.0);

  CWell& pw = f.AddWell("PW-1 Gr\xC3\xBCnwald", 0.0, 0.0, 0.15);
  SetSeries(pw, {{0.0, 500.0}, {120.0, 750.0}, {240.0, 0.0}}, {});
  CWell& ow1 = f.AddWell("OW-1", 30.0, 0.0, 0.05);
  std::vector<std::pair<double, double>> obs1, obs2;
  for (int i = 1; i <= 12; ++i) obs1.push_back({1.5 * i * i, 0.1 * i + 0.003 * i * i});
  for (int i = 1; i <= 8; ++i) obs2.push_back({2.0 * i * i, 0.05 * i});
  SetSeries(ow1, {}, obs1);
  CWell& ow2 = f.AddWell("OW-2 \xCE\xB2", 90.0, 40.0, 0.05);
  SetSeries(ow2, {}, obs2, 8.0);
  ow2.m_typeCurve = WellCurveStyle{0x00336699, 2, 3};

  // Named parameters: plain slots, bound-only slots and the newest rows.
  for (int j : {2, 9, 17, 33, 36, 44, 54, 60, 68, 67}) {
    d.SetNamedValue(j, 0.5 + j);
    d.m_namedMin[j] = -1.0 * j;
    d.m_namedMax[j] = 100.0 + j;
  }
  for (int j : {25, 26, 29, 31, 32}) {
    d.m_namedMin[j] = 0.01 * j;
    d.m_namedMax[j] = 10.0 * j;
  }
  d.m_dTimeMax = 288.0;
  d.m_dWellLossTime = 60.0;
  d.m_dDistanceDrawdownTime = 100.0;
  d.m_dMoundK = 3.0;
  d.m_dMoundT0 = 7.0;
  d.m_dSlugH0 = 0.8;
  d.m_dSlugStaticColumn = 12.0;
  d.m_slugCorrections = {1, 2, 1};
  d.m_dKinematicViscosity = 1.0e-6;

  // Plot records, titles, colours, fonts and grid.
  d.m_xLastMin[3] = 0.25;
  d.m_yLogMax[9] = 42.0;
  d.m_xIntervals[4] = 6;
  d.m_yMinorLog[2] = 9;
  d.m_plotFrame[5] = 1;
  d.m_xAutoLog[7] = 0;
  d.m_ratioRange = {2.0, 500.0, 2.0, 500.0};
  d.m_transLogRange = {0.01, 2.0, 0.01, 2.0};
  d.m_strTimeTitles[4] = "Adjusted Time, t/r\xC2\xB2";
  d.m_strDispTitles[5] = "\xC3\x84quivalent";
  d.m_xTitles[3] = "Zeit \xCE\xB2";
  d.m_yTitles[14] = "Absenkung";
  d.m_nXLabelUnits = 1;
  d.m_dScaleFactor = 2.5;
  d.m_clrReport = 0x00102030;
  d.m_clrLegend = 0x00ABCDEF;
  d.m_curveColors[2] = 0x00010203;
  d.m_curveStyles[3] = 4;
  d.m_nTickThickness = 3;
  d.m_nCurveResolution = 250;
  d.m_fontLegend = FontRecord{"DejaVu Sans", 14, 700};
  d.m_fontCurve = FontRecord{"\xC3\x84rial", 8, 400};
  d.m_gridPlan.strGridFile = "grid \xCE\xB2.grd";
  d.m_strContourLevels = "levels.lvl";
  d.m_gridYZ.dSlice = 12.5;
  d.m_gridXZ.nYLines = 21;

  // Match options, solution, results.
  d.m_bUpdateDisplay = 0;
  d.m_nSelectedOption = 2;
  CSolutionBase* pTheis = d.FindSolution(0x10001);
  ASSERT_NE(pTheis, nullptr);
  d.m_bSolutionChosen = 1;
  d.m_nSolutionGroup = 1;
  d.m_nSolutionIndex = 1;
  d.m_pSolution = pTheis;
  d.CheckErrors();
  d.UpdateSolutionState(1, 0);
  d.m_bResultsValid = 1;
  d.m_bStatisticsValid = 1;
  d.m_strEstimationResult = "RTOL met: 3.1e-11 <= 1e-10";
  d.m_dEstResidualMean = 0.001;
  d.m_dEstResidualVariance = 0.0004;
  d.m_dEstResidualStdError = 0.02;
  d.m_nResidualCount = 19;
  d.m_nEstimateCount = 2;
  ASSERT_EQ(d.m_nObservations, 20);
  for (int g = 1; g <= 20; ++g) d.m_residuals[g] = 0.01 * g - 0.1;
  d.m_nResiduals = 19;
  for (int k = 1; k <= 19; ++k) d.m_sortedResiduals[k] = -0.1 + 0.01 * k;
  d.m_dSimulatedMin = 0.1;
  d.m_dSimulatedMax = 2.0;
  for (int i = 1; i <= 15; ++i) d.m_paramStdErrors[i] = 0.001 * i;
  for (int k = 1; k <= 225; ++k) d.m_paramCorrelations[k] = k % 16 == 1 ? 1.0 : -0.5 + 0.001 * k;
  d.m_dResidualSumSquares = 0.07;
  d.m_dResidualMean = 0.0015;
  d.m_bForwardSolution = 0;
  d.ComputeResultRanges();  // what the data check of a load derives from the results
}

void ExpectSameWell(const CWell& a, const CWell& b) {
  SCOPED_TRACE(a.GetName());
  EXPECT_EQ(a.GetName(), b.GetName());
  EXPECT_EQ(a.GetIndex(), b.GetIndex());
  EXPECT_EQ(a.GetX(), b.GetX());
  EXPECT_EQ(a.GetY(), b.GetY());
  EXPECT_EQ(a.GetRadius(), b.GetRadius());
  EXPECT_EQ(a.GetCasingRadius(), b.GetCasingRadius());
  EXPECT_EQ(a.m_nPenetration, b.m_nPenetration);
  ASSERT_EQ(a.GetRateCount(), b.GetRateCount());
  for (int i = 1; i <= a.GetRateCount(); ++i) {
    EXPECT_EQ(a.GetRateTime(i), b.GetRateTime(i));
    EXPECT_EQ(a.GetRate(i), b.GetRate(i));
  }
  ASSERT_EQ(a.GetObsCount(), b.GetObsCount());
  for (int i = 1; i <= a.GetObsCount(); ++i) {
    EXPECT_EQ(a.m_dTimes[i], b.m_dTimes[i]);
    EXPECT_EQ(a.m_dValues[i], b.m_dValues[i]);
    EXPECT_EQ(a.m_dWeights[i], b.m_dWeights[i]);
  }
  EXPECT_EQ(a.m_typeCurve.clrColor, b.m_typeCurve.clrColor);
  EXPECT_EQ(a.m_typeCurve.nStyle, b.m_typeCurve.nStyle);
}

void ExpectSameFont(const FontRecord& a, const FontRecord& b) {
  EXPECT_EQ(a.strFaceName, b.strFaceName);
  EXPECT_EQ(a.nPointSize, b.nPointSize);
  EXPECT_EQ(a.nWeight, b.nWeight);
}

// Every field of the data sections, and the settings a reader could confuse with them.
void ExpectSameDataSet(const CVeldDoc& a, const CVeldDoc& b) {
  EXPECT_EQ(a.m_strTitle, b.m_strTitle);
  EXPECT_EQ(a.m_strCompany, b.m_strCompany);
  EXPECT_EQ(a.m_strNotes, b.m_strNotes);
  EXPECT_EQ(a.m_bBoundariesEnabled, b.m_bBoundariesEnabled);
  EXPECT_EQ(a.m_boundaries[1]->GetType(), b.m_boundaries[1]->GetType());
  EXPECT_EQ(a.m_namedValues, b.m_namedValues);
  EXPECT_EQ(a.m_namedMin, b.m_namedMin);
  EXPECT_EQ(a.m_namedMax, b.m_namedMax);
  ASSERT_EQ(a.m_wells.size(), b.m_wells.size());
  for (std::size_t i = 0; i < a.m_wells.size(); ++i) ExpectSameWell(*a.m_wells[i], *b.m_wells[i]);
  EXPECT_EQ(a.m_pumpingWells.size(), b.m_pumpingWells.size());
  EXPECT_EQ(a.m_observationWells.size(), b.m_observationWells.size());
  EXPECT_EQ(a.m_bFamilyCurvesValid, b.m_bFamilyCurvesValid);
  EXPECT_EQ(a.m_dTimeMax, b.m_dTimeMax);
  EXPECT_EQ(a.m_nObservations, b.m_nObservations);
  EXPECT_EQ(a.m_dWellLossTime, b.m_dWellLossTime);
  EXPECT_EQ(a.m_dDistanceDrawdownTime, b.m_dDistanceDrawdownTime);
  EXPECT_EQ(a.m_dMoundK, b.m_dMoundK);
  EXPECT_EQ(a.m_dMoundT0, b.m_dMoundT0);
  EXPECT_EQ(a.m_dSlugH0, b.m_dSlugH0);
  EXPECT_EQ(a.m_dSlugStaticColumn, b.m_dSlugStaticColumn);
  EXPECT_EQ(a.m_slugCorrections, b.m_slugCorrections);
  EXPECT_EQ(a.m_dKinematicViscosity, b.m_dKinematicViscosity);
  for (const auto p :
       {&CVeldDoc::m_xLastMin, &CVeldDoc::m_xLastMax, &CVeldDoc::m_xLinMin, &CVeldDoc::m_xLinMax,
        &CVeldDoc::m_xLogMin, &CVeldDoc::m_xLogMax, &CVeldDoc::m_yLastMin, &CVeldDoc::m_yLastMax,
        &CVeldDoc::m_yLinMin, &CVeldDoc::m_yLinMax, &CVeldDoc::m_yLogMin, &CVeldDoc::m_yLogMax})
    EXPECT_EQ(a.*p, b.*p);
  for (const auto p :
       {&CVeldDoc::m_xIntervals, &CVeldDoc::m_xMinorLin, &CVeldDoc::m_xMinorLog, &CVeldDoc::m_xLabelStep,
        &CVeldDoc::m_xGrid, &CVeldDoc::m_yIntervals, &CVeldDoc::m_yMinorLin, &CVeldDoc::m_yMinorLog,
        &CVeldDoc::m_yLabelStep, &CVeldDoc::m_yGrid, &CVeldDoc::m_plotFrame, &CVeldDoc::m_xAutoLin,
        &CVeldDoc::m_xAutoLog, &CVeldDoc::m_yAutoLin, &CVeldDoc::m_yAutoLog})
    EXPECT_EQ(a.*p, b.*p);
  EXPECT_EQ(a.m_ratioRange.dMax, b.m_ratioRange.dMax);
  EXPECT_EQ(a.m_transLogRange.dMin, b.m_transLogRange.dMin);
  EXPECT_EQ(a.m_strTimeTitles, b.m_strTimeTitles);
  EXPECT_EQ(a.m_strDispTitles[5], b.m_strDispTitles[5]);
  EXPECT_EQ(a.m_xTitles, b.m_xTitles);
  EXPECT_EQ(a.m_yTitles, b.m_yTitles);
  EXPECT_EQ(a.m_nXLabelUnits, b.m_nXLabelUnits);
  EXPECT_EQ(a.m_dScaleFactor, b.m_dScaleFactor);
  EXPECT_EQ(a.m_clrReport, b.m_clrReport);
  EXPECT_EQ(a.m_clrLegend, b.m_clrLegend);
  EXPECT_EQ(a.m_curveColors, b.m_curveColors);
  EXPECT_EQ(a.m_curveStyles, b.m_curveStyles);
  EXPECT_EQ(a.m_curveThickness, b.m_curveThickness);
  EXPECT_EQ(a.m_nTickThickness, b.m_nTickThickness);
  EXPECT_EQ(a.m_nCurveResolution, b.m_nCurveResolution);
  ExpectSameFont(a.m_fontReport, b.m_fontReport);
  ExpectSameFont(a.m_fontLegend, b.m_fontLegend);
  ExpectSameFont(a.m_fontCurve, b.m_fontCurve);
  EXPECT_EQ(a.m_gridPlan.strGridFile, b.m_gridPlan.strGridFile);
  EXPECT_EQ(a.m_strContourLevels, b.m_strContourLevels);
  EXPECT_EQ(a.m_gridYZ.dSlice, b.m_gridYZ.dSlice);
  EXPECT_EQ(a.m_gridXZ.nYLines, b.m_gridXZ.nYLines);
  EXPECT_EQ(a.m_bUpdateDisplay, b.m_bUpdateDisplay);
  EXPECT_EQ(a.m_nSelectedOption, b.m_nSelectedOption);
  EXPECT_EQ(a.m_paramValues, b.m_paramValues);
  EXPECT_EQ(a.m_paramMin, b.m_paramMin);
  EXPECT_EQ(a.m_paramActive, b.m_paramActive);
  EXPECT_EQ(a.m_bResultsValid, b.m_bResultsValid);
  EXPECT_EQ(a.m_bStatisticsValid, b.m_bStatisticsValid);
  EXPECT_EQ(a.m_strEstimationResult, b.m_strEstimationResult);
  EXPECT_EQ(a.m_dEstResidualVariance, b.m_dEstResidualVariance);
  EXPECT_EQ(a.m_nResidualCount, b.m_nResidualCount);
  EXPECT_EQ(a.m_nEstimateCount, b.m_nEstimateCount);
  for (int g = 1; g <= a.m_nObservations; ++g) EXPECT_EQ(a.m_residuals[g], b.m_residuals[g]) << g;
  EXPECT_EQ(a.m_nResiduals, b.m_nResiduals);
  for (int k = 1; k <= a.m_nResiduals; ++k) EXPECT_EQ(a.m_sortedResiduals[k], b.m_sortedResiduals[k]) << k;
  EXPECT_EQ(a.m_dSimulatedMax, b.m_dSimulatedMax);
  EXPECT_EQ(a.m_dResidualMin, b.m_dResidualMin);
  EXPECT_EQ(a.m_paramStdErrors, b.m_paramStdErrors);
  EXPECT_EQ(a.m_paramCorrelations, b.m_paramCorrelations);
  EXPECT_EQ(a.m_dResidualSumSquares, b.m_dResidualSumSquares);
  EXPECT_EQ(a.m_dResidualMean, b.m_dResidualMean);
  EXPECT_EQ(a.m_bForwardSolution, b.m_bForwardSolution);
  EXPECT_EQ(a.GetSolutionCode(), b.GetSolutionCode());
  EXPECT_EQ(a.m_pSolution ? a.m_pSolution->GetCode() : 0u, b.m_pSolution ? b.m_pSolution->GetCode() : 0u);
}

}  // namespace

TEST(DataSections, ARichDataSetReadsBackFieldByFieldAndWritesTheSameBytes) {
  CDocFixture a;
  MakeRich(a);
  a.m_doc.FindSolution(0x10005)->SetSelectedOption(1);
  const std::vector<std::uint8_t> first = Write(a.m_doc);

  Doc b;
  EXPECT_EQ(Read(b.doc, first), 0u);
  EXPECT_EQ(b.doc.m_bLoadFailed, 0);
  ExpectSameDataSet(a.m_doc, b.doc);
  EXPECT_EQ(Write(b.doc), first);
}

// A parameter the estimation could not determine is held in memory as a negative variance
// marker with no correlations (NaN). The file keeps the format's meaning for every reader:
// variance 0 and correlations 0, the reason on the correlation diagonal as a multiple of
// 1e-300 (shown as 0.00). Read back, the marker and the missing correlations return.
TEST(DataSections, NotDeterminedParametersAreStoredAsOlderReadersUnderstandThem) {
  // Each marker a parameter without a standard error can carry: not determined, or held
  // on either bound.
  for (const ParameterDetermination nWhy :
       {ParameterDetermination::Singular, ParameterDetermination::AtLowerBound,
        ParameterDetermination::AtUpperBound}) {
    SCOPED_TRACE(static_cast<int>(nWhy));
    const double dMarker = DeterminationVariance(nWhy);
    CDocFixture a;
    MakeRich(a);
    CVeldDoc& d = a.m_doc;
    std::vector<int> active;
    for (int i = 1; i <= 15; ++i)
      if (d.m_paramActive.At(i)) active.push_back(i);
    ASSERT_GE(active.size(), 2u);
    const int k = static_cast<int>(active.size());
    const double dFirst = 0.0123456789;
    d.m_paramStdErrors[active[0]] = dFirst;
    d.m_paramStdErrors[active[1]] = dMarker;
    for (int r = 1; r <= k; ++r)
      for (int j = 1; j <= k; ++j)
        d.m_paramCorrelations[(r - 1) * k + j] = r == 2 || j == 2 ? std::nan("") : (r == j ? 1.0 : 0.25);
    const std::vector<std::uint8_t> bytes = Write(d);

    // The fifteen variances and the 225 correlations as they stand in the file.
    std::uint8_t pattern[8];
    std::memcpy(pattern, &dFirst, 8);
    auto it = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(it, bytes.end());
    std::size_t nAt =
        static_cast<std::size_t>(it - bytes.begin()) - 8 * static_cast<std::size_t>(active[0] - 1);
    auto next = [&] {
      double v = 0.0;
      std::memcpy(&v, &bytes[nAt], 8);
      nAt += 8;
      return v;
    };
    for (int i = 1; i <= 15; ++i) {
      const double v = next();
      EXPECT_GE(v, 0.0) << "variance " << i;
      if (i == active[1]) {
        EXPECT_EQ(v, 0.0);
      }
    }
    for (int j = 1; j <= 225; ++j) {
      const double c = next();
      EXPECT_TRUE(std::isfinite(c)) << "correlation " << j;
      if (j == k + 2) {
        EXPECT_EQ(c, -dMarker * 1e-300);  // the diagonal of the second: the reason
      }
    }

    Doc b;
    EXPECT_EQ(Read(b.doc, bytes), 0u);
    EXPECT_EQ(b.doc.m_paramStdErrors.At(active[0]), dFirst);
    EXPECT_EQ(b.doc.m_paramStdErrors.At(active[1]), dMarker);
    EXPECT_EQ(b.doc.m_paramCorrelations.At(1), 1.0);
    for (int j = 1; j <= k; ++j) {
      EXPECT_TRUE(std::isnan(b.doc.m_paramCorrelations.At(k + j))) << j;
      EXPECT_TRUE(std::isnan(b.doc.m_paramCorrelations.At((j - 1) * k + 2))) << j;
    }
    EXPECT_EQ(Write(b.doc), bytes);
  }
}

// ---- data sets of older versions ------------------------------------------------------------

namespace {

// What a hand-built data set of an older version holds beyond its version.
struct OldSet {
  int v = 0x432;
  int nTestType = kTestPumping;
  std::uint32_t nCode = 0;  // the stored solution (chosen when not 0)
  int bChosen = -1;         // the stored chosen flag when not derived from the code
  int nPlotType = 17;
  // Section 17 as the version lays it down.
  std::function<void(RawBytes&)> wells = [](RawBytes& b) { b.Word(0).Word(0); };
  int nObservations = 0;  // the count of section 18
  int nTitles = 15;       // entries of each stored title array
  // Section 30 after the first status word: null for a data set without results.
  std::function<void(RawBytes&)> results;
  std::vector<std::uint32_t> solutionCodes{0x10001};  // records of section 31
};

// Named parameters in file order with their gates, as older files lay them down.
const std::vector<std::pair<int, std::vector<int>>> kNamedGates = {
    {0, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16}},
    {0x112, {17, 18}},
    {0x202, {19}},
    {0x203, {20}},
    {0x234, {21}},
    {0x236, {22, 23, 24, 25}},
    {0x237, {26, 27, 28, 29, 31}},
    {0x238, {32}},
    {0x302, {33}},
    {0x304, {34}},
    {0x307, {8}},
    {0x348, {35}},
    {0x349, {36}},
    {0x34A, {41, 42}},
    {0x34E, {43, 44}},
    {0x351, {45, 46, 47}},
    {0x352, {48, 49, 50, 51}},
    {0x353, {52, 53, 54}},
    {0x401, {58, 59, 60}},
    {0x403, {68}},
    {0x404, {62, 63, 64, 65, 66, 67}},
    {0x433, {69, 70}},
};
bool BoundsOnly(int j) {
  return j == 25 || j == 26 || j == 29 || j == 31 || j == 32;
}
// The active flag a fixture stores for named parameter j.
std::uint16_t FixtureFlag(int j) {
  return static_cast<std::uint16_t>(j % 2);
}

// Section 16 of version v: value 100 + j, bounds j and 1000 + j, then from 2.37 the
// active flags (all parameters known then at once, later ones with their values).
void NamedSection(RawBytes& b, int v) {
  auto has = [v](int nGate) { return v >= nGate; };
  for (const auto& [nGate, slots] : kNamedGates) {
    if (!has(nGate)) continue;
    for (int j : slots) {
      if (!BoundsOnly(j)) b.Dbl(100.0 + j);
      b.Dbls({1.0 * j, 1000.0 + j});
    }
  }
  if (!has(0x237)) return;
  for (int j = 0; j <= 31; ++j)
    if (j != 8 && j != 30) b.Word(FixtureFlag(j));
  for (const auto& [nGate, slots] : kNamedGates)
    if (nGate > 0x237 && has(nGate))
      for (int j : slots) b.Word(FixtureFlag(j));
}

// Header and settings of version v for a data set of the given test type and
// solution: the settings sections are not under test here, so their own writer lays
// them down at that version.
std::vector<std::uint8_t> HeaderAndSettings(const OldSet& s) {
  Doc d;
  d.doc.m_nTestType = s.nTestType;
  d.doc.m_bSolutionChosen = s.bChosen >= 0 ? s.bChosen : s.nCode != 0 ? 1 : 0;
  d.doc.m_nPlotType = s.nPlotType;
  d.doc.m_nSolutionGroup = static_cast<int>(s.nCode >> 16);
  d.doc.m_nSolutionIndex = static_cast<int>(s.nCode & 0xFFFF);
  DataSetContext ctx;
  ctx.nMajor = s.v >> 8;
  ctx.nMinor = s.v & 0xFF;
  ctx.nVersion = s.v;
  CArchive ar;
  d.doc.SerializeSettingsSections(ar, ctx);
  RawBytes b;
  b.Str("VELDORAN for Windows").Word(static_cast<std::uint16_t>(0x2000 | (s.v >> 8))).Word(s.v & 0xFF);
  b.Append(ar.GetBuffer());
  return b.Bytes();
}

// A data set of version s.v: the settings, then sections 16 to 32 field by field.
std::vector<std::uint8_t> OldFile(const OldSet& s) {
  const int v = s.v;
  auto has = [v](int nGate) { return v >= nGate; };
  RawBytes b;
  b.Append(HeaderAndSettings(s));
  NamedSection(b, v);  // 16
  // 17
  s.wells(b);
  // 18
  b.Dbl(300.0);
  if (has(0x113))
    b.Int(s.nObservations);
  else
    b.Word(static_cast<std::uint16_t>(s.nObservations));
  if (has(0x112)) b.Dbl(45.0);
  if (has(0x349)) b.Dbl(90.0);
  if (has(0x353)) b.Dbl(0.0);
  if (has(0x349)) b.Dbls({1, 2, 3, 4, 5, 6, 7, 8, 9});
  if (has(0x354)) b.Dbl(10.0);
  // 19: H0, r(c), r(w), r(sk), screen length, porosity, screen bottom ...
  b.Dbls({0.7, 0.05, 0.1});
  if (has(0x236)) b.Dbl(0.2);
  b.Dbls({3.0, 0.25, 10.0});
  if (has(0x301)) b.Word(0);
  if (has(0x302)) b.Dbl(9.0).Word(1);
  if (has(0x306)) b.Word(1).Dbls({1.1e-6, 9.81});
  // 20: plot type k has x values k + 0.1 .. k + 0.6 and words 7, 2, 3, 4, k % 3;
  // y values -k - 0.1 .. and words 5, 6, 7, 8, 1 (and 2).
  const int nPlots = has(0x10F) ? 14 : 5;
  for (int k = 1; k <= nPlots; ++k) {
    for (int i = 1; i <= 6; ++i) b.Dbl(k + 0.1 * i);
    b.Word(7).Word(2).Word(3).Word(4).Word(static_cast<std::uint16_t>(k % 3));
    for (int i = 1; i <= 6; ++i) b.Dbl(-k - 0.1 * i);
    b.Word(5).Word(6).Word(7).Word(8).Word(1);
    if (has(0x114)) b.Word(2);
  }
  // 21
  if (has(0x302)) {
    b.Dbls({1.5, 150.0, 0.002, 2.0, 0.003, 3.0});
    for (int k = 1; k <= nPlots; ++k) b.Word(0).Word(1).Word(0).Word(1);
  }
  // 22
  for (const char* p : {"T1", "T4", "T7", "D1", "D2", "D3", "D4"}) b.Str(p);
  if (has(0x201))
    for (const char* p : {"T2", "T5", "T8", "T3", "T6", "T9"}) b.Str(p);
  if (has(0x353)) b.Str("D6");
  // 23
  if (has(0x401)) b.Int(1).Int(0).Dbl(1.5);
  b.Word(static_cast<std::uint16_t>(s.nTitles));
  for (int k = 0; k < s.nTitles; ++k) b.Str(std::string(1, 'X').append(std::to_string(k)));
  b.Word(static_cast<std::uint16_t>(s.nTitles));
  for (int k = 0; k < s.nTitles; ++k) b.Str(std::string(1, 'Y').append(std::to_string(k)));
  // 24
  for (int c = 1; c <= 7; ++c) b.Int(0x010101 * c);
  if (has(0x211))
    for (int w = 1; w <= 12; ++w) b.Word(static_cast<std::uint16_t>(w % 4));
  if (has(0x306)) b.Word(150).Word(3);
  // 25
  const int nFonts = has(0x212) ? 6 : has(0x20F) ? 5 : 3;
  for (int k = 1; k <= nFonts; ++k)
    b.Str("Font" + std::to_string(k)).Word(static_cast<std::uint16_t>(8 + k)).Word(700);
  // 26
  if (has(0x238)) {
    b.Str("g.grd").Str("c.lvl").Str("p.dat").Word(0).Word(1).Word(2);
    b.Dbls({-5, -6, 5, 6}).Word(3).Word(4).Dbls({0.5, 1.5, 2.5});
    b.Dbls({-7, -8, 7, 8}).Word(5).Word(6).Dbls({3.5, 4.5});
    b.Dbls({-9, -10, 9, 10}).Word(7).Word(8).Dbls({5.5, 6.5});
  }
  // 27
  b.Word(1).Word(0);
  if (has(0x236)) b.Word(0).Word(0);
  if (has(0x239)) b.Word(3);
  // 28
  b.Word(0);
  // 29
  const int m = has(0x203) ? 15 : 6;
  if (has(0x203)) b.Word(15);
  for (int i = 1; i <= m; ++i) b.Dbls({10.0 * i, 11.0 * i, 12.0 * i, 13.0 * i, 14.0 * i}).Word(1);
  // 30
  if (s.results) {
    s.results(b);
  } else {
    b.Word(0);
    if (has(0x352)) b.Int(0).Str("");
    if (has(0x349)) b.Int(0).Dbls({0.0, 0.0});
  }
  // 31
  if (has(0x349)) {
    b.Int(static_cast<std::int32_t>(s.solutionCodes.size()));
    for (std::uint32_t nCode : s.solutionCodes)
      b.Int(static_cast<std::int32_t>(nCode)).Int(1).Int(nCode & 0xFFFF).Int(nCode >> 16).Int(1);
  }
  // 32
  if (has(0x34D)) b.Int(0);
  return b.Bytes();
}

// The records of the given wells as section 17 of form A lays them down.
std::function<void(RawBytes&)> FormA(std::function<void(CDocFixture&)> fnWells) {
  return [fnWells](RawBytes& b) {
    CDocFixture f;
    fnWells(f);
    CArchive ar;
    ar.WriteWord(static_cast<std::uint16_t>(f.m_doc.m_wells.size()));
    for (const auto& p : f.m_doc.m_wells) p->Serialize(ar);
    ar.WriteWord(0);
    b.Append(ar.GetBuffer());
  };
}

// Form B: older pumping-well records, the family flag, older observation-well
// records, laid down by hand in the record layout of version v (schemas 2 and 3 of
// the records as their readers take them by version).
std::function<void(RawBytes&)> FormB(int v, int nPumping, int nObs, int nPoints = 3) {
  return [=](RawBytes& b) {
    const int nPWSchema = v <= 0x10E ? 1 : v <= 0x210 ? 2 : v <= 0x304 ? 3 : 4;
    const int nOWSchema = v <= 0x112 ? 1 : v <= 0x210 ? 2 : v <= 0x304 ? 3 : v == 0x305 ? 4 : 5;
    b.Word(static_cast<std::uint16_t>(nPumping));
    for (int i = 0; i < nPumping; ++i) {
      b.Str("PW" + std::to_string(i + 1)).Word(1).Word(10).Word(1).Word(0).Dbls({0.0, 0.0});
      b.Dbls({0.0, 0.0}).Dbls({0.0, 250.0});             // element 0 and period 1: times, rates
      b.Dbls({0.0, 0.0, 0.15, 0.2, 0.0, 10.0}).Word(0);  // x, y, r(w), r(c), screen, penetration
      if (nPWSchema >= 2) b.Word(1).Word(2).Str("circle").Str("small").Int(0xFF);
      if (nPWSchema >= 3) b.Word(1);
      if (nPWSchema >= 4) b.Int(0xFF00).Word(0).Word(1);
    }
    b.Word(0);  // family curves
    b.Word(static_cast<std::uint16_t>(nObs));
    for (int i = 0; i < nObs; ++i) {
      b.Str("OW" + std::to_string(i + 1))
          .Word(static_cast<std::uint16_t>(nPoints))
          .Word(1000)
          .Word(0)
          .Word(0);
      const int nFirst = nOWSchema == 1 ? 0 : 1;  // the first schema keeps element 0
      for (int k = nFirst; k <= nPoints; ++k) b.Dbl(1.0 * k);
      for (int k = nFirst; k <= nPoints; ++k) b.Dbl(0.1 * k);
      for (int k = nFirst; k <= nPoints; ++k) b.Dbl(1.0);
      b.Dbls({25.0 * (i + 1), 0.0, 0.0, 10.0, 0.0}).Word(0);
      b.Dbls({1.0, 1.0 * nPoints, 0.1, 0.1 * nPoints}).Word(1).Word(2).Str("square").Str("small").Int(0);
      if (nOWSchema >= 3) b.Word(1);
      if (nOWSchema >= 4) {
        b.Word(1).Word(2).Str("square").Str("small").Int(0).Word(1).Word(1);
        b.Int(0xFF0000).Word(0).Word(1).Int(0xFF0000).Word(0).Word(1).Word(1);
      }
      if (nOWSchema >= 5) b.Word(0);
      if (nOWSchema >= 2)
        for (int k = 1; k <= nPoints; ++k) b.Dbl(0.0);  // computed values
    }
  };
}

struct Loaded : Doc {
  std::size_t nLeft = 0;
};
void Load(Loaded& l, const OldSet& s) {
  l.nLeft = Read(l.doc, OldFile(s));
}

}  // namespace

TEST(OlderDataSets, Version_2_36_SharesTAndSWithTheSecondAquifer) {
  OldSet s;
  s.v = 0x236;
  s.wells = FormB(0x236, 1, 1);
  s.nTitles = 12;  // plot types up to 11
  Loaded l;
  Load(l, s);
  const CVeldDoc& d = l.doc;
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(d.m_bLoadFailed, 0);
  // T2 and S2 take T's and S's values and bounds.
  EXPECT_EQ(d.GetNamedValue(27), 100.0);
  EXPECT_EQ(d.m_namedMin[27], 0.0);
  EXPECT_EQ(d.m_namedMax[28], 1001.0);
  EXPECT_EQ(d.GetNamedValue(28), 101.0);
  EXPECT_EQ(d.m_namedMax[25], 1025.0);  // the pair of Kz/Kr is there from 2.36
  Loaded fresh;
  EXPECT_EQ(d.m_namedMax[26], fresh.doc.m_namedMax[26]);
  // The older records became wells.
  ASSERT_EQ(d.m_wells.size(), 2u);
  EXPECT_EQ(d.m_wells[0]->GetName(), "PW1");
  EXPECT_EQ(d.m_wells[1]->GetName(), "OW1");
  EXPECT_EQ(d.m_wells[1]->GetIndex(), 1);
  EXPECT_EQ(d.m_oldPumpingWells.size(), 1u);
  EXPECT_EQ(d.m_pumpingWells.size(), 1u);
  // Slug block: the skin radius is there; the static column equals the screen bottom.
  EXPECT_EQ(d.m_dSlugSkinRadius, 0.2);
  EXPECT_EQ(d.m_dSlugStaticColumn, 10.0);
  EXPECT_EQ(d.m_slugCorrections[0], 1);
  // Titles of the plot types 12 to 14 came later.
  EXPECT_EQ(d.m_xTitles[11], "X11");
  EXPECT_EQ(d.m_xTitles[12], "Time, t/t'");
  EXPECT_EQ(d.m_yTitles[13], "Recovery");
  EXPECT_EQ(d.m_xTitles[14], "Radial Distance");
  // No extra axis values before 3.02: the y ones come from plot type 1.
  EXPECT_EQ(d.m_normLogRange.dMin, d.m_yLogMin[1]);
  EXPECT_EQ(d.m_transLogRange.dMax, -1.6);
  EXPECT_EQ(d.m_xIntervals[3], 7);
  EXPECT_EQ(d.m_plotFrame[3], 2);
  // Fonts, grid and two of the match options are there.
  EXPECT_EQ(d.m_fontCurve.strFaceName, "Font6");
  EXPECT_EQ(d.m_fontCurve.nPointSize, 14);
  EXPECT_EQ(d.m_gridYZ.dTime, fresh.doc.m_gridYZ.dTime);  // grid from 2.38
  EXPECT_EQ(d.m_bUpdateDisplay, 0);
  EXPECT_EQ(d.m_nSelectedOption, fresh.doc.m_nSelectedOption);
  EXPECT_EQ(d.m_paramValues[15], 150.0);
}

TEST(OlderDataSets, Version_2_37_KeepsItsOwnTAndSOfTheSecondAquifer) {
  OldSet s;
  s.v = 0x237;
  s.wells = FormB(0x237, 1, 1);
  s.nTitles = 12;
  Loaded l;
  Load(l, s);
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(l.doc.GetNamedValue(27), 127.0);
  EXPECT_EQ(l.doc.m_namedMin[28], 28.0);
  EXPECT_EQ(l.doc.m_namedMax[31], 1031.0);
}

// The active flags follow the values of section 16: none before 2.37, then one WORD
// per parameter in the order of their gates; a flag the file lacks keeps its default.
TEST(OlderDataSets, NamedActiveFlagsAreReadByVersion) {
  const Doc fresh;
  for (int v : {0x236, 0x237, 0x307, 0x34A, 0x404, 0x433}) {
    SCOPED_TRACE(v);
    OldSet s;
    s.v = v;
    s.wells = v >= 0x346 ? s.wells : FormB(v, 1, 1);
    s.nTitles = v >= 0x349 ? 15 : 12;
    Loaded l;
    Load(l, s);
    EXPECT_EQ(l.nLeft, 0u);
    EXPECT_EQ(l.doc.m_bLoadFailed, 0);
    std::vector<int> present;
    if (v >= 0x237) {
      for (int j = 0; j <= 31; ++j)
        if (j != 8 && j != 30) present.push_back(j);
      for (const auto& [nGate, slots] : kNamedGates)
        if (nGate > 0x237 && v >= nGate) present.insert(present.end(), slots.begin(), slots.end());
    }
    for (int j = 0; j < kNamedSlots; ++j) {
      const bool bStored = std::find(present.begin(), present.end(), j) != present.end();
      EXPECT_EQ(l.doc.m_namedActive[j], bStored ? FixtureFlag(j) : fresh.doc.m_namedActive[j]) << j;
    }
  }
}

// The writer lays section 16 down exactly as a file of its own version holds it.
TEST(DataSections, NamedParametersAreWrittenWithTheirActiveFlags) {
  Doc d;
  for (int j = 0; j < kNamedSlots; ++j) {
    if (j == 30) continue;
    if (!BoundsOnly(j)) d.doc.SetNamedValue(j, 100.0 + j);
    d.doc.m_namedMin[j] = 1.0 * j;
    d.doc.m_namedMax[j] = 1000.0 + j;
    d.doc.m_namedActive[j] = FixtureFlag(j);
  }
  CArchive ar;
  SerializeNamedParameters(d.doc, ar, DataSetContext{});
  RawBytes expected;
  NamedSection(expected, kProgramVersion);
  EXPECT_EQ(ar.GetBuffer(), expected.Bytes());
}

TEST(OlderDataSets, Version_3_45_SlugTestMovesItsBlockIntoTheTestWell) {
  OldSet s;
  s.v = 0x345;
  s.nTestType = kTestSlug;
  s.wells = FormB(0x345, 1, 2);
  Loaded l;
  Load(l, s);
  const CVeldDoc& d = l.doc;
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(d.m_bLoadFailed, 0);
  // The pumping record of a slug test stays an older record only.
  EXPECT_EQ(d.m_oldPumpingWells.size(), 1u);
  ASSERT_EQ(d.m_wells.size(), 2u);
  const CWell& w = *d.m_wells[0];
  EXPECT_EQ(w.GetName(), "OW1");
  EXPECT_EQ(w.GetIndex(), 0);
  EXPECT_EQ(w.GetScreenTop(), 7.0);
  EXPECT_EQ(w.GetScreenBottom(), 10.0);
  EXPECT_EQ(w.m_dTransducerDepth, 0.0);
  EXPECT_EQ(w.GetCasingRadius(), 0.05);
  EXPECT_EQ(w.GetRadius(), 0.1);
  EXPECT_EQ(w.m_dSkinRadius, 0.2);
  EXPECT_EQ(w.GetEquipmentRadius(), 0.0);
  EXPECT_EQ(w.m_dInitialDisplacement, 0.7);
  EXPECT_EQ(w.GetStaticWaterColumn(), 9.0);
  // The second well keeps its own construction.
  EXPECT_EQ(d.m_wells[1]->GetScreenTop(), 0.0);
}

namespace {

// One pumping well with r(w) 0.3 and r(c) 0.4 and one observation well, in form A.
void PumpingPair(CDocFixture& f) {
  CWell& pw = f.AddWell("PW", 0.0, 0.0);
  pw.SetRadii(0.4, 0.3, 0.3, 0.0, 0.0);
  CDocFixture::SetRates(pw, {{0.0, 100.0}});
  CWell& ow = f.AddWell("OW", 20.0, 0.0);
  CDocFixture::SetObs(ow, {{1.0, 0.1}, {2.0, 0.2}, {4.0, 0.3}});
}

}  // namespace

TEST(OlderDataSets, TheFirstPumpingWellTakesItsRadiiFromNamedParameters) {
  struct Case {
    int v;
    std::uint32_t nCode;
    double dWellRadius;
    double dCasingRadius;
  };
  // Named parameter 7 holds 107 and 8 holds 108 (only from 3.07 on); the well 0.3, 0.4.
  const Case cases[] = {
      {0x349, 0x30006, 107.0, 0.4}, {0x34B, 0x30006, 107.0, 108.0}, {0x350, 0x40001, 107.0, 108.0},
      {0x350, 0x10003, 0.3, 0.4},   {0x349, 0x10003, 107.0, 108.0}, {0x349, 0x10001, 0.3, 0.4},
      {0x34E, 0x20003, 0.3, 0.4},   {0x401, 0x40002, 107.0, 108.0}, {0x402, 0x40002, 0.3, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " " + std::to_string(c.nCode));
    OldSet s;
    s.v = c.v;
    s.nCode = c.nCode;
    s.wells = FormA(PumpingPair);
    s.nObservations = 3;
    Loaded l;
    Load(l, s);
    EXPECT_EQ(l.nLeft, 0u);
    ASSERT_EQ(l.doc.m_pumpingWells.size(), 1u);
    EXPECT_EQ(l.doc.m_pumpingWells[0]->GetRadius(), c.dWellRadius);
    EXPECT_EQ(l.doc.m_pumpingWells[0]->GetCasingRadius(), c.dCasingRadius);
  }
}

TEST(OlderDataSets, MoenchBefore_3_4B_TakesRcFromTheFirstPumpingWell) {
  OldSet s;
  s.v = 0x349;
  s.nCode = 0x30006;
  s.wells = FormA(PumpingPair);
  Loaded l;
  Load(l, s);
  EXPECT_EQ(l.doc.GetNamedValue(8), 0.4);
  EXPECT_EQ(l.doc.m_namedActive[8], 0);
  s.v = 0x34B;
  Loaded later;
  Load(later, s);
  EXPECT_EQ(later.doc.GetNamedValue(8), 108.0);
}

TEST(OlderDataSets, Version_1_12_HasTwoValuesPerPointAndNoSixthAxisWord) {
  OldSet s;
  s.v = 0x112;
  s.wells = FormB(0x112, 1, 1, 3);
  s.nObservations = 3;
  s.nTitles = 8;
  s.results = [](RawBytes& b) {
    b.Word(1).Dbls({0.5, 0.25, 0.125}).Word(3).Word(2);         // statistics, WORD residual count, estimates
    for (int i = 1; i <= 3; ++i) b.Dbls({1.0 * i, -0.01 * i});  // computed value, residual
    b.Dbls({0.1, 3.0, -0.03, -0.01});
    for (int i = 1; i <= 6 + 36; ++i) b.Dbl(0.5 * i);  // standard errors, correlations
  };
  Loaded l;
  Load(l, s);
  const CVeldDoc& d = l.doc;
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(d.m_bLoadFailed, 0);
  // y word 6 takes the value of y word 5.
  for (int t = 1; t <= 14; ++t) EXPECT_EQ(d.m_plotFrame[t], d.m_yGrid[t]) << t;
  // Results: the residuals, their sorted copy, the computed values in the well.
  EXPECT_EQ(d.m_bStatisticsValid, 1);
  EXPECT_EQ(d.m_nResidualCount, 3);
  EXPECT_EQ(d.m_residuals[2], -0.02);
  EXPECT_EQ(d.m_sortedResiduals[3], -0.03);
  const CWell& ow = *d.m_observationWells.at(0);
  EXPECT_EQ(ow.m_dComputed[2], 2.0);
  EXPECT_EQ(ow.m_dSimulated[3], 3.0);
  EXPECT_EQ(d.m_paramStdErrors[6], 3.0);
  EXPECT_EQ(d.m_paramCorrelations[36], 21.0);
  EXPECT_EQ(d.m_paramValues[6], 60.0);
  EXPECT_EQ(d.m_paramValues[7], Loaded().doc.m_paramValues[7]);
  // Titles of plot types 8 to 14 were inserted after the eight stored ones.
  EXPECT_EQ(d.m_xTitles[7], "X7");
  EXPECT_EQ(d.m_xTitles[8], "Time^\xC2\xAB");
  EXPECT_EQ(d.m_xTitles[9], "Time^\xC2\xAC");
  EXPECT_EQ(d.m_xTitles[11], "Time^-^\xC2\xAB");
  EXPECT_EQ(d.m_yTitles[10], "Displacement");
  EXPECT_EQ(d.m_xTitles[13], "Agarwal Equivalent Time");
}

TEST(OlderDataSets, ATitleArrayOfEightEntriesGetsTheLaterTitlesWhateverTheVersion) {
  OldSet s;
  s.nTitles = 8;
  Loaded l;
  Load(l, s);
  EXPECT_EQ(l.doc.m_xTitles[7], "X7");
  EXPECT_EQ(l.doc.m_xTitles[10], "Time");
  EXPECT_EQ(l.doc.m_xTitles[12], "Time, t/t'");
  EXPECT_EQ(l.doc.m_yTitles[14], "Displacement");
}

TEST(OlderDataSets, AnUnknownSolutionCodeConsumesExactlyOneRecord) {
  OldSet s;
  s.v = 0x349;
  s.solutionCodes = {0x7FFF0001, 0x10001, 0x10004};
  Loaded l;
  Load(l, s);
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(l.doc.m_bLoadFailed, 0);
}

TEST(OlderDataSets, ATemplateLoadStopsAfterTheGridSettings) {
  OldSet s;
  const std::vector<std::uint8_t> bytes = OldFile(s);
  Loaded l;
  l.doc.m_bTemplateLoad = 1;
  l.doc.m_nSelectedOption = 9;
  l.doc.m_paramValues[1] = -5.0;
  l.nLeft = Read(l.doc, bytes);
  EXPECT_EQ(l.doc.m_bLoadFailed, 0);
  EXPECT_GT(l.nLeft, 0u);
  EXPECT_EQ(l.doc.m_gridYZ.dTime, 6.5);     // the last field a template reads
  EXPECT_EQ(l.doc.m_nSelectedOption, 9);    // match options untouched
  EXPECT_EQ(l.doc.m_paramValues[1], -5.0);  // parameter record untouched
  EXPECT_EQ(l.doc.m_bMultipleWells, 0);
}

// ---- section 30: room for the results ---------------------------------------------------------

TEST(DataSections, ResultsAreReadIntoRoomForEveryValue) {
  // Section 18 claims one point and the results two residuals; the wells hold three
  // points, and the results carry one value for each of them.
  OldSet s;
  s.v = 0x349;
  s.wells = FormA(PumpingPair);
  s.nObservations = 1;
  s.results = [](RawBytes& b) {
    b.Word(1).Dbls({0.5, 0.25, 0.125}).Int(2).Word(2);
    b.Dbls({-0.01, -0.02, -0.03});
    b.Dbls({0.1, 3.0, -0.03, -0.01});
    for (int i = 1; i <= 15 + 225; ++i) b.Dbl(0.5 * i);
    b.Int(3).Dbls({-0.03, -0.02, -0.01}).Dbls({0.0014, -0.02});
  };
  Loaded l;
  Load(l, s);
  const CVeldDoc& d = l.doc;
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(d.m_bLoadFailed, 0);
  ASSERT_GE(d.m_residuals.GetSize(), 4);
  EXPECT_EQ(d.m_residuals[3], -0.03);
  ASSERT_GE(d.m_sortedResiduals.GetSize(), 4);
  EXPECT_EQ(d.m_sortedResiduals[3], -0.01);
  EXPECT_EQ(d.m_paramCorrelations[225], 120.0);
  EXPECT_EQ(d.m_dResidualMean, -0.02);
}

TEST(DataSections, ResultsWithoutObservationsDoNotStopTheLoad) {
  OldSet s;
  s.v = 0x349;
  s.results = [](RawBytes& b) {
    b.Word(1).Dbls({0.0, 0.0, 0.0}).Int(0).Word(1);
    b.Dbls({0.0, 0.0, 0.0, 0.0});
    for (int i = 1; i <= 15 + 225; ++i) b.Dbl(0.0);
    b.Int(0).Dbls({0.0, 0.0});
  };
  Loaded l;
  Load(l, s);
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(l.doc.m_bLoadFailed, 0);
  EXPECT_TRUE(l.ui.Messages().empty());
}

// ---- truncated and corrupt files --------------------------------------------------------------

namespace {

// Where each section of the document's data set ends, laid down section by section
// (the header first).
std::vector<std::size_t> SectionEnds(CVeldDoc& d, std::vector<std::uint8_t>& bytes) {
  CArchive ar;
  DataSetContext ctx;
  std::vector<std::size_t> ends;
  auto mark = [&] { ends.push_back(ar.GetBuffer().size()); };
  CRecordingUi ui;
  WriteDataSetHeader(ar, kProgramMajor, kProgramMinor, ui);
  mark();
  using Section = void (*)(CVeldDoc&, CArchive&, const DataSetContext&);
  for (Section fn : {&SerializeAnnotations, &SerializeAquiferGeometry, &SerializeBoundaries,
                     &SerializeAquitards, &SerializeUnits, &SerializeViewOptions, &SerializeRecomputeFlag}) {
    fn(d, ar, ctx);
    mark();
  }
  SerializePlotDisplay(d, ar, ctx);
  mark();
  for (Section fn : {&SerializeSolutionSelection, &SerializeDerivativeSettings, &SerializeCurveOptions,
                     &SerializePageSetup, &SerializeLegendAndReport, &SerializeEstimationSettings,
                     &SerializeNamedParameters}) {
    fn(d, ar, ctx);
    mark();
  }
  SerializeWells(d, ar, ctx);
  mark();
  for (Section fn :
       {&SerializeDataSetValues, &SerializeSlugBlock, &SerializeAxisRecords, &SerializeAxisExtras,
        &SerializeTitleVariants, &SerializeTitleArrays, &SerializeColoursAndStyles, &SerializeFonts,
        &SerializeGridSettings, &SerializeMatchOptions, &SerializeFamilyBlock}) {
    fn(d, ar, ctx);
    mark();
  }
  const int m = SerializeParameterRecord(d, ar, ctx);
  mark();
  SerializeEstimationResults(d, ar, ctx, m);
  mark();
  SerializeSolutionRecords(d, ar, ctx);
  mark();
  SerializeForwardFlag(d, ar, ctx);
  mark();
  bytes = ar.TakeBuffer();
  return ends;
}

fs::path TestFolder(const std::string& strName) {
  const fs::path dir = fs::path(VELD_TEST_OUTPUT_DIR) / "data_set_file2_test" / strName;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir;
}

// Opens the bytes as a file: whether the document opened, and the last message.
std::pair<int, std::string> Open(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  EXPECT_TRUE(WriteFileBytes(file, bytes));
  Doc d;
  const int nOpened = d.doc.OnOpenDocument(file);
  return {nOpened, d.ui.Messages().empty() ? std::string() : d.ui.Messages().back().strText};
}

}  // namespace

TEST(DataSections, AFileCutAtAnySectionBoundaryDoesNotOpen) {
  CDocFixture f;
  MakeRich(f);
  std::vector<std::uint8_t> bytes;
  const std::vector<std::size_t> ends = SectionEnds(f.m_doc, bytes);
  ASSERT_EQ(bytes, Write(f.m_doc));  // the sections laid down one by one are the file
  ASSERT_EQ(ends.back(), bytes.size());
  const fs::path file = TestFolder("cut") / "cut.vdr";
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    for (std::size_t n : {ends[k] - 1, ends[k], ends[k] + 1}) {
      SCOPED_TRACE("section end " + std::to_string(k) + ", " + std::to_string(n) + " bytes");
      const auto [nOpened, strMessage] =
          Open(file, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)});
      EXPECT_EQ(nOpened, 0);
      if (k == 0 && n < ends[0])
        EXPECT_EQ(strMessage, "Invalid File Format!");
      else
        EXPECT_TRUE(strMessage.starts_with("Unexpected file format.\n\n" + file.string() +
                                           ": Unexpected end of file at byte "))
            << strMessage;
    }
  }
  // In memory, every shorter prefix fails in the same way: the reader raises the
  // archive error or leaves the load-failed flag set.
  for (std::size_t n = ends[0]; n < bytes.size(); n += 5) {
    Doc d;
    CArchive ar(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    bool bThrown = false;
    try {
      d.doc.Serialize(ar);
    } catch (const CArchiveException&) {
      bThrown = true;
    }
    EXPECT_TRUE(bThrown || d.doc.m_bLoadFailed) << n;
  }
}

TEST(DataSections, CorruptCountsGiveTheOpenMessageWithoutAHugeAllocation) {
  CDocFixture f;
  MakeRich(f);
  std::vector<std::uint8_t> bytes;
  const std::vector<std::size_t> ends = SectionEnds(f.m_doc, bytes);
  // Section ends by number: ends[k] is where section k + 2 ends (ends[0] the header).
  auto end = [&](int nSection) { return ends[static_cast<std::size_t>(nSection - 1)]; };
  auto put = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t n, int nBytes) {
    for (int i = 0; i < nBytes; ++i)
      b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
  };
  const std::size_t nResultText = 1 + f.m_doc.m_strEstimationResult.size();
  struct Case {
    const char* pWhat;
    std::size_t nAt;
    std::uint32_t nStored;  // what the intact file holds there
    std::uint32_t nValue;
    int nBytes;
  };
  // The first well's rate count follows its version, name, position, five radii,
  // five screen values and its penetration code.
  const std::size_t nRateCount =
      end(16) + 2 + 4 + 1 + f.m_doc.m_wells[0]->GetName().size() - 1 + 16 + 40 + 40 + 4;
  const Case cases[] = {
      {"well count", end(16), 3, 0xFFFF, 2},
      {"rate count of the first well", nRateCount, 3, 0x7FFFFFFF, 4},
      {"x-title count", end(22) + 16, 15, 0xFFFF, 2},
      {"x-title count, 32 bits", end(22) + 16, 15, 0xFFFFFFFF, 6},
      {"parameter record count", end(28), 15, 0xFFFF, 2},
      {"residual count", end(29) + 2 + 4 + nResultText + 24, 19, 0x7FFFFFFF, 4},
      {"sorted-residual count", end(30) - 16 - 8 * 19 - 4, 19, 0x7FFFFFFF, 4},
      {"solution count", end(30), 90, 0x7FFFFFFF, 4},
      {"negative solution count", end(30), 90, 0xFFFFFFFF, 4},
  };
  auto get = [&](std::size_t at, int nBytes) {
    std::uint32_t n = 0;
    for (int i = 0; i < nBytes; ++i) n |= std::uint32_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
    return n;
  };
  const fs::path file = TestFolder("corrupt") / "corrupt.vdr";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    ASSERT_EQ(get(c.nAt, c.nBytes == 4 ? 4 : 2), c.nStored);
    std::vector<std::uint8_t> bad = bytes;
    if (c.nBytes == 6) {
      put(bad, c.nAt, 0xFFFF, 2);
      put(bad, c.nAt + 2, c.nValue, 4);
    } else {
      put(bad, c.nAt, c.nValue, c.nBytes);
    }
    const auto [nOpened, strMessage] = Open(file, bad);
    EXPECT_EQ(nOpened, 0);
    EXPECT_TRUE(strMessage.starts_with("Unexpected file format.\n\n" + file.string() + ": ")) << strMessage;
  }
}

TEST(DataSections, AWellThatRunsOutOfMemoryStopsTheLoadWithItsNumber) {
  // Wells long enough that reading them must grow their series.
  CDocFixture f;
  for (int w = 1; w <= 3; ++w) {
    CWell& well = f.AddWell(std::string(1, 'W').append(std::to_string(w)), 10.0 * w, 0.0);
    std::vector<std::pair<double, double>> obs;
    for (int i = 1; i <= 300; ++i) obs.push_back({1.0 * i, 0.001 * i});
    CDocFixture::SetObs(well, obs);
  }
  const std::vector<std::uint8_t> bytes = Write(f.m_doc);
  std::vector<std::string> seen;
  for (int n = 0; n < 100; ++n) {
    Doc d;
    SimulateSeriesAllocationFailure(n);
    CArchive ar(bytes);
    d.doc.Serialize(ar);
    SimulateSeriesAllocationFailure(-1);
    for (const MessageRequest& m : d.ui.Messages()) {
      if (m.strText.rfind("Error occurred while reading well no. ", 0) != 0) continue;
      seen.push_back(m.strText);
      EXPECT_EQ(d.doc.m_bLoadFailed, 1);
    }
  }
  for (const char* p : {"Error occurred while reading well no. 1", "Error occurred while reading well no. 2",
                        "Error occurred while reading well no. 3"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), p), seen.end()) << p;
}

TEST(DataSections, TheStoredSolutionBecomesCurrentUnlessItWasDeselected) {
  struct Case {
    std::uint32_t nCode;
    int bChosen;
    int nPlotType;
    std::uint32_t nCurrent;  // code of the current solution after the load, 0 for none
    int nPlotTypeAfter;
  };
  const Case cases[] = {
      {0x10001, 1, 1, 0x10001, 1}, {0x10004, 1, 1, 0x10004, 12},  // the recovery solution draws t/t'
      {0x10004, 1, 3, 0x10004, 3}, {0x10001, 0, 1, 0, 1},         // "None" was chosen: it stays so
      {0x1005F, 1, 1, 0, 1},                                      // a code no solution has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nCode) + " " + std::to_string(c.bChosen));
    OldSet s;
    s.nCode = c.nCode;
    s.bChosen = c.bChosen;
    s.nPlotType = c.nPlotType;
    Loaded l;
    Load(l, s);
    EXPECT_EQ(l.doc.m_bLoadFailed, 0);
    EXPECT_EQ(l.doc.m_pSolution ? l.doc.m_pSolution->GetCode() : 0u, c.nCurrent);
    EXPECT_EQ(l.doc.m_nPlotType, c.nPlotTypeAfter);
  }
}

}  // namespace data_set_file2_test

// The data sections of the data-set file (named parameters to the forward-solution
// flag) and the end of a load: a rich data set written and read back, fixtures of
// older versions with their load-time upgrades, template loads, and truncated or
// corrupt files, which never leave a half-read document behind.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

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

// The Report page, recorded through a text sink: the Oude Korendijk example with its
// sections in order and its well tables laid out column by column, the French caption
// set with the heading line only French has, the report switches, the line window of
// scrolling and printing, and the solution with its visual and automatic results.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "model/doc_test_helpers.h"
#include "model/report_captions.h"
#include "model/text_page_test_sink.h"
#include "numerics/text_utils.h"

using namespace veld;
namespace fs = std::filesystem;

namespace {

constexpr std::time_t kNow = 1765530000;  // a fixed moment for the date and time lines

class ReportPage : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(m_doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
    DropStoredSolution(m_doc);
    ASSERT_EQ(m_doc.m_observationWells.size(), 2u);
  }
  int Draw(TextPageLayout layout = {}) {
    m_sink = CRecordingTextSink();
    layout.nPageWidth = layout.nPageWidth ? layout.nPageWidth : 100;
    layout.tNow = kNow;
    CTextPage page(m_sink, m_doc, layout);
    return page.DrawReport();
  }
  int DrawIn(int nLanguage) {
    TextPageLayout layout;
    layout.nLanguage = nLanguage;
    return Draw(layout);
  }
  // A section heading: underlined, with a rule on the row before it.
  int SectionRow(const std::string& strHeading) const {
    const RecordedItem* p = m_sink.FindItem(strHeading);
    if (!p) return -1;
    EXPECT_EQ(p->nStyle, kTextUnderline) << strHeading;
    EXPECT_TRUE(m_sink.HasRule(p->nRow - 1)) << strHeading;
    return p->nRow;
  }
  // The Theis solution chosen, its record filled from the data set.
  void ChooseTheis() {
    m_doc.m_pSolution = m_doc.FindSolution(0x10001);
    ASSERT_NE(m_doc.m_pSolution, nullptr);
    m_doc.m_bSolutionChosen = 1;
    m_doc.m_nSolutionGroup = 1;
    m_doc.m_nSolutionIndex = 1;
    m_doc.UpdateSolutionState(0, 1);
    ASSERT_GE(m_doc.m_nParamCount, 2);
  }

  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};
  CRecordingTextSink m_sink;
};

TEST_F(ReportPage, OudeKorendijkListsItsSectionsInOrder) {
  const int nTotal = Draw();
  std::tm now{};
  localtime_r(&kNow, &now);
  char date[16], time[16];
  std::strftime(date, sizeof date, "%m/%d/%y", &now);
  std::strftime(time, sizeof time, "%H:%M:%S", &now);
  const std::map<int, std::string> rows = m_sink.Rows();
  const std::vector<std::string> head = {
      "Data Set:  " + (fs::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr").string(),
      "Title:  Oude Korendijk pumping test", std::string("Date:  ") + date, std::string("Time:  ") + time};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m_sink.RowText(i), head[static_cast<std::size_t>(i)]);

  const int nProject = SectionRow("PROJECT INFORMATION");
  const int nAquifer = SectionRow("AQUIFER DATA");
  const int nPumping = SectionRow("PUMPING WELL DATA");
  const int nObservation = SectionRow("OBSERVATION WELL DATA");
  const int nNotes = SectionRow("NOTES");
  EXPECT_EQ(nProject, 5);
  EXPECT_LT(nProject, nAquifer);
  EXPECT_LT(nAquifer, nPumping);
  EXPECT_LT(nPumping, nObservation);
  EXPECT_LT(nObservation, nNotes);
  EXPECT_EQ(m_sink.FindItem("SOLUTION"), nullptr);  // no solution chosen yet
  EXPECT_EQ(m_sink.FindItem("STEP TEST ANALYSIS RESULTS"), nullptr);

  // Only the annotations that are set, in their fixed order, after a blank line.
  EXPECT_EQ(m_sink.RowText(nProject + 1), "");
  EXPECT_EQ(m_sink.RowText(nProject + 2), "Location:  Oude Korendijk, the Netherlands");
  EXPECT_EQ(m_sink.RowText(nProject + 3), "Test Well:  PW");
  EXPECT_EQ(m_sink.RowText(nAquifer + 2), "Saturated Thickness:  7. m");
  EXPECT_EQ(m_sink.RowText(nAquifer + 3), "Anisotropy Ratio (Kz/Kr):  1.");
  EXPECT_EQ(m_sink.RowText(nPumping + 2), "No. of pumping wells:  1");
  EXPECT_EQ(m_sink.RowText(nPumping + 4), "Pumping Well No. 1:  PW");
  EXPECT_EQ(m_sink.RowText(nObservation + 2), "No. of observation wells:  2");
  EXPECT_EQ(m_sink.RowText(nObservation + 4), "Observation Well No. 1:  H30");
  EXPECT_EQ(m_sink.RowText(nObservation + 6), "X Location:  30. m");
  EXPECT_EQ(m_sink.RowText(nObservation + 9), "Radial distance from PW:  30. m");
  EXPECT_EQ(m_sink.RowText(nObservation + 11), "Fully Penetrating Well");
  EXPECT_EQ(m_sink.RowText(nObservation + 13), "No. of Observations:  34");
  EXPECT_EQ(m_sink.RowText(nNotes + 2), "Published field data (Kruseman & de Ridder).");
  EXPECT_EQ(nTotal, nNotes + 2);
  EXPECT_EQ(rows.rbegin()->first, nTotal);
}

TEST_F(ReportPage, WellTablesRunColumnByColumnInThreePairs) {
  Draw();
  // Pumping periods: one period, so one pair, its heading centred over it.
  const RecordedItem* pPeriods = m_sink.FindItem("Pumping Period Data");
  ASSERT_NE(pPeriods, nullptr);
  EXPECT_EQ(pPeriods->x, 20);
  EXPECT_EQ(pPeriods->nStyle, kTextUnderline | kTextCentre);
  EXPECT_EQ(m_sink.RowText(pPeriods->nRow + 1), "Time (min)Rate (cu. m/day)");
  EXPECT_EQ(m_sink.RowText(pPeriods->nRow + 2), "0.788.");

  // H30: 34 observations in three pairs of columns 40 characters apart, 12 rows.
  const CWell& h30 = *m_doc.m_observationWells[0];
  const RecordedItem* pHeading = m_sink.FindItem("Observation Data");
  ASSERT_NE(pHeading, nullptr);
  EXPECT_EQ(pHeading->x, 60);
  const int nHeadings = pHeading->nRow + 1;
  for (int p = 0; p < 3; ++p) {
    int nFound = 0;
    for (const RecordedItem& it : m_sink.m_items) {
      if (it.nRow != nHeadings || it.nStyle != (kTextUnderline | kTextCentre)) continue;
      if (it.x == 40 * p + 10 && it.strText == "Time (min)") ++nFound;
      if (it.x == 40 * p + 30 && it.strText == "Displacement (m)") ++nFound;
    }
    EXPECT_EQ(nFound, 2) << "pair " << p;
  }
  const int nRows = 12;
  for (int j = 1; j <= h30.GetPointCount(); ++j) {
    const int nRow = nHeadings + 1 + (j - 1) % nRows;
    const int x = 40 * ((j - 1) / nRows) + 10;
    bool bTime = false, bValue = false;
    for (const RecordedItem& it : m_sink.m_items) {
      if (it.nRow != nRow || it.nStyle != kTextCentre) continue;
      bTime |= it.x == x && it.strText == FormatNumber(h30.GetObsTime(j), 4);
      bValue |= it.x == x + 20 && it.strText == FormatNumber(h30.GetObsValue(j), 4);
    }
    EXPECT_TRUE(bTime && bValue) << "observation " << j;
  }
  EXPECT_EQ(m_sink.RowText(nHeadings + 1), "0.10.046.80.5495.0.873");
  EXPECT_EQ(m_sink.RowText(nHeadings + nRows), "5.350.580.0.855");
}

TEST_F(ReportPage, FrenchCaptionsWithTheTwoLineDisplacementHeading) {
  DrawIn(kLanguageFrench);
  EXPECT_NE(m_sink.FindItem("DONNÉES DE L'AQUIFÈRE"), nullptr);
  EXPECT_EQ(m_sink.RowText(0).rfind("Jeu de données:  ", 0), 0u);
  const RecordedItem* pHeading = m_sink.FindItem("Données d'observation");
  ASSERT_NE(pHeading, nullptr);
  // "Différence de" centred over each displacement column, then the column headings.
  std::vector<int> upper;
  for (const RecordedItem& it : m_sink.m_items)
    if (it.nRow == pHeading->nRow + 1 && it.strText == "Différence de" && it.nStyle == kTextCentre)
      upper.push_back(it.x);
  EXPECT_EQ(upper, (std::vector<int>{30, 70, 110}));
  EXPECT_EQ(m_sink.RowText(pHeading->nRow + 2),
            "Temps (min)niveau (m)Temps (min)niveau (m)Temps (min)niveau (m)");
  EXPECT_EQ(m_sink.RowText(pHeading->nRow + 3), "0.10.046.80.5495.0.873");
  // Fixed rows stay English.
  EXPECT_EQ(m_sink.RowText(pHeading->nRow - 6), "Radial distance from PW:  30. m");

  // Every other language: one heading line; out of range is English.
  for (int nLanguage : {kLanguageEnglish, kLanguageItalian, kLanguageGerman, 9}) {
    DrawIn(nLanguage);
    const RecordedItem* p = m_sink.FindItem(ReportCaption(kCapObservationData, nLanguage));
    ASSERT_NE(p, nullptr) << nLanguage;
    EXPECT_EQ(m_sink.RowText(p->nRow + 2), "0.10.046.80.5495.0.873") << nLanguage;
  }
  EXPECT_EQ(m_sink.RowText(0).rfind("Data Set:  ", 0), 0u);
}

TEST_F(ReportPage, SwitchesAndNotesDecideTheSections) {
  m_doc.m_reportShow = {0, 0, 0, 0};
  m_doc.m_strNotes.clear();
  EXPECT_EQ(Draw(), 0);
  EXPECT_EQ(m_sink.Rows().size(), 1u);
  EXPECT_TRUE(m_sink.m_rules.empty());

  // Title on with an empty title: date and time without a title line; notes split at
  // CR and LF, empty pieces skipped.
  m_doc.m_reportShow = {1, 0, 0, 0};
  m_doc.m_strTitle.clear();
  m_doc.m_strNotes = "a\r\nb\n\nc";
  EXPECT_EQ(Draw(), 8);
  EXPECT_EQ(m_sink.RowText(1).rfind("Date:  ", 0), 0u);
  EXPECT_EQ(m_sink.RowText(2).rfind("Time:  ", 0), 0u);
  EXPECT_EQ(m_sink.RowText(4), "NOTES");
  EXPECT_EQ(m_sink.RowText(6), "a");
  EXPECT_EQ(m_sink.RowText(7), "b");
  EXPECT_EQ(m_sink.RowText(8), "c");

  // Only the client set still makes the project section, with one line.
  m_doc.m_reportShow = {0, 1, 0, 0};
  m_doc.m_strNotes.clear();
  m_doc.m_strLocation.clear();
  m_doc.m_strTestWell.clear();
  m_doc.m_strClient = "Water board";
  EXPECT_EQ(Draw(), 4);
  EXPECT_EQ(m_sink.RowText(4), "Client:  Water board");
}

TEST_F(ReportPage, ScrollingAndPrintingMoveTheLineWindow) {
  const int nTotal = Draw();
  const std::map<int, std::string> all = m_sink.Rows();

  // Scrolled by 5 lines: the same lines, 5 rows higher, the total unchanged.
  TextPageLayout scrolled;
  scrolled.nScrollLines = 5;
  EXPECT_EQ(Draw(scrolled), nTotal);
  std::map<int, std::string> expected;
  for (const auto& [nRow, str] : all)
    if (nRow >= 5) expected[nRow - 5] = str;
  EXPECT_EQ(m_sink.Rows(), expected);

  // Printed on pages of 60 lines, 100 wide (two pairs per line): the H30 table row
  // that falls on line 60 becomes the repeated headings, the second page starts with them.
  TextPageLayout printed;
  printed.bPrinting = true;
  printed.nLinesPerPage = 60;
  printed.nRowOffset = -60;
  printed.nLastRow = 59;
  Draw(printed);
  EXPECT_EQ(m_sink.RowText(0), "Time (min)Displacement (m)Time (min)Displacement (m)");
  // Page one with the same window ends its table before line 60.
  printed.nRowOffset = 0;
  Draw(printed);
  const RecordedItem* pHeading = m_sink.FindItem("Observation Data");
  ASSERT_NE(pHeading, nullptr);
  EXPECT_EQ(pHeading->x, 40);  // two pairs
  EXPECT_EQ(m_sink.RowText(pHeading->nRow + 2), "0.10.0418.0.68");
  EXPECT_EQ(m_sink.Rows().rbegin()->first, 59);
}

TEST_F(ReportPage, FivePeriodsOnTheScreenMakeTwoRows) {
  CDocFixture f;
  f.m_doc.m_reportShow = {0, 0, 0, 1};
  CDocFixture::SetRates(f.AddWell("", 0, 0), {{0, 1}, {10, 2}, {20, 3}, {30, 4}, {40, 5}});
  CDocFixture::SetObs(f.AddWell("OW", 10, 0), {{1, 0.1}});
  f.m_doc.CheckErrors();
  ASSERT_EQ(f.m_doc.m_pumpingWells.size(), 1u);
  CRecordingTextSink sink;
  TextPageLayout layout;
  CTextPage page(sink, f.m_doc, layout);
  page.DrawReport();
  // A pumping well without a name has no ":  ".
  EXPECT_NE(sink.FindRow("Pumping Well No. 1"), -1);
  const RecordedItem* pHeading = sink.FindItem("Pumping Period Data");
  ASSERT_NE(pHeading, nullptr);
  EXPECT_EQ(sink.RowText(pHeading->nRow + 2), "0.1.20.3.40.5.");
  EXPECT_EQ(sink.RowText(pHeading->nRow + 3), "10.2.30.4.");
}

TEST_F(ReportPage, SolutionWithVisualAndAutomaticResults) {
  ChooseTheis();
  m_doc.m_nResidualCount = 69;
  m_doc.m_nEstimateCount = 2;
  m_doc.m_dEstResidualVariance = 1e-4;
  m_doc.m_bResultsValid = 1;
  m_doc.m_windowCurrent = {1, 1.0, 100.0};
  Draw();
  const int nSolution = SectionRow("SOLUTION");
  const int nVisual = SectionRow("VISUAL ESTIMATION RESULTS");
  const int nAutomatic = SectionRow("AUTOMATIC ESTIMATION RESULTS");
  ASSERT_GT(nSolution, SectionRow("OBSERVATION WELL DATA"));
  EXPECT_EQ(m_sink.RowText(nSolution + 2), "Pumping Test");
  EXPECT_EQ(m_sink.RowText(nSolution + 3), "Aquifer Model:  Confined");
  EXPECT_EQ(m_sink.RowText(nSolution + 4), "Solution Method:  " + m_doc.m_strSolutionName);
  EXPECT_LT(nVisual, nAutomatic);
  // The visual table starts on the line after its heading and has two columns.
  EXPECT_EQ(m_sink.RowText(nVisual + 2), "Estimated Parameters");
  EXPECT_EQ(m_sink.RowText(nVisual + 4), "ParameterEstimate");
  EXPECT_EQ(m_sink.RowText(nAutomatic + 2), "Estimated Parameters");
  const int nCorrelations = m_sink.FindRow("Parameter Correlations");
  const int nStatistics = m_sink.FindRow("Residual Statistics");
  EXPECT_LT(nAutomatic, nCorrelations);
  EXPECT_LT(nCorrelations, nStatistics);
  EXPECT_EQ(m_sink.RowText(nStatistics + 11), "Estimation window from 1 to 100 min.");
  EXPECT_LT(nStatistics, SectionRow("NOTES"));
}

// A visual match of T, then an automatic fit that moved T: both tables stand, the visual
// one with the T of the visual match, the automatic one with the fitted T.
TEST_F(ReportPage, AnAutomaticFitThatMovedTheParametersKeepsTheVisualTable) {
  ChooseTheis();
  const double T = m_doc.m_paramValues[1];
  m_doc.m_paramInitial[1] = 1.7 * T;  // the visual match, before the fit
  m_doc.m_paramEstimates[1] = T;
  m_doc.m_nResidualCount = 69;
  m_doc.m_nEstimateCount = 2;
  m_doc.m_bResultsValid = 1;
  Draw();
  const int nVisual = SectionRow("VISUAL ESTIMATION RESULTS");
  const int nAutomatic = SectionRow("AUTOMATIC ESTIMATION RESULTS");
  EXPECT_GT(nVisual, SectionRow("SOLUTION"));
  EXPECT_GT(nAutomatic, nVisual);
  auto tRow = [&](int nFrom) {
    for (int r = nFrom + 1; r < nFrom + 12; ++r)
      if (m_sink.RowText(r).rfind("T", 0) == 0) return m_sink.RowText(r);
    return std::string();
  };
  const double dFactor = m_doc.m_paramFactors.At(1);
  EXPECT_NE(tRow(nVisual).find(FormatNumber(1.7 * T * dFactor, 4)), std::string::npos) << tRow(nVisual);
  EXPECT_NE(tRow(nAutomatic).find(FormatNumber(T * dFactor, 4)), std::string::npos) << tRow(nAutomatic);
  m_doc.MarkDataChanged(0);
  Draw();
  EXPECT_GT(SectionRow("VISUAL ESTIMATION RESULTS"), SectionRow("SOLUTION"));
  EXPECT_EQ(SectionRow("AUTOMATIC ESTIMATION RESULTS"), -1);
}

TEST(ReportSlugTest, TheFirstWellIsTheTestWellWithItsSlugValues) {
  CDocFixture f;
  f.m_doc.m_nTestType = kTestSlug;
  f.m_doc.m_strLengthUnits = "m";
  f.m_doc.m_reportShow = {0, 0, 0, 1};
  CWell& sw = f.AddWell("SW", 0, 0);
  sw.m_dInitialDisplacement = 0.5;
  CDocFixture::SetObs(sw, {{1.0, 0.4}, {2.0, 0.2}});
  CDocFixture::SetObs(f.AddWell("OW", 3, 4), {{1.0, 0.1}});
  f.m_doc.CheckErrors();
  ASSERT_EQ(f.m_doc.m_observationWells.size(), 2u);
  CRecordingTextSink sink;
  CTextPage page(sink, f.m_doc, TextPageLayout{});
  page.DrawReport();
  EXPECT_EQ(sink.RowText(2), "SLUG TEST WELL DATA");
  EXPECT_EQ(sink.RowText(4), "Test Well:  SW");
  EXPECT_EQ(sink.RowText(6), "X Location:  0. m");
  EXPECT_EQ(sink.RowText(7), "Y Location:  0. m");
  EXPECT_EQ(sink.RowText(9), "Initial Displacement:  0.5 m");
  EXPECT_EQ(sink.RowText(10).rfind("Static Water Column Height:  ", 0), 0u);
  const int nSecond = sink.FindRow("Observation Well No. 1:  OW");
  ASSERT_GT(nSecond, 10);
  EXPECT_EQ(sink.RowText(nSecond + 5), "Radial distance from SW:  5. m");
  EXPECT_EQ(sink.RowText(nSecond + 7), "Fully Penetrating Well");
  EXPECT_EQ(sink.FindItem("PUMPING WELL DATA"), nullptr);
}

TEST(ReportStepTest, BothStepTestModelsWithTheirSuperscriptsAndSubscript) {
  CDocFixture f;
  f.m_doc.m_reportShow = {0, 0, 0, 0};
  f.m_doc.m_bWellLoss = 1;  // the chosen solution analyses a step test
  f.m_doc.m_strLengthUnits = "m";
  f.m_doc.m_strTimeUnits = "min";
  CRecordingTextSink sink(2);
  CTextPage page(sink, f.m_doc, TextPageLayout{});
  EXPECT_EQ(page.DrawReport(), 18);
  EXPECT_EQ(sink.RowText(2), "STEP TEST ANALYSIS RESULTS");
  EXPECT_EQ(sink.RowText(4), "Jacob-Rorabaugh Step Test Model:  s(t) = BQ + CQP");
  EXPECT_EQ(sink.RowText(5), "t = 1.min");
  EXPECT_EQ(sink.RowText(6), "Q in cu.m/min");
  EXPECT_EQ(sink.RowText(11), "Eden-Hazel Step Test Model:  s(t) = (a + blog10(t))Q + CQP");
  // "log" half a character after "b", "10" lowered, "P" raised.
  std::vector<RecordedItem> line;
  for (const RecordedItem& it : sink.m_items)
    if (it.nRow == 11) line.push_back(it);
  ASSERT_EQ(line.size(), 7u);
  EXPECT_EQ(line[3].strText, "log");
  EXPECT_EQ(line[3].x, line[2].x + sink.TextWidth(line[2].strText) + 1);
  EXPECT_EQ(line[4].strText, "10");
  EXPECT_EQ(line[4].nStyle, kTextSubscript);
  EXPECT_EQ(line[6].strText, "P");
  EXPECT_EQ(line[6].nStyle, kTextSuperscript);
  EXPECT_EQ(sink.RowText(18), "Well Efficiency:  0.% (Q from last step)");
}

}  // namespace

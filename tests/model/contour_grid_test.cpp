// Contour grids: the plan grid file of a small data set against a file written
// independently (tests/data/contour, gen_contour_fixtures.py), the depths and the y
// range of a section, the observation well of each grid, the progress percentages,
// stopping, the post-file rules and the set-up of a mound grid.

#include "model/contour_grid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "doc_test_helpers.h"
#include "model/aq_boundary.h"
#include "model/mound_contour_record.h"
#include "solutions/sol_hantush1967_mound.h"

namespace veld {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs, which the comparisons include. A file that cannot be opened
// reads as an empty string, so a lost fixture shows up as a mismatch and not as an error of its
// own.
std::string ReadAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Emptied first, because WritePostFile treats an existing file differently from a new one and a
// file left by an earlier run would change the result. Each test needs its own name, or it would
// delete another's output.
fs::path OutputDir(const char* pName) {
  const fs::path dir = fs::path(VELD_TEST_OUTPUT_DIR) / "contour_grid_test" / pName;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The value at a node is where the observation point stands: its depth, and its x and y.
class CProbeSolution : public CSolutionBase {
public:
  CProbeSolution() {
    SetCode(0x1005B);
    m_nParamCount = 1;
  }
  void SetParameters(const double*, double) override {}
  double DimensionlessDrawdown(double) override { return 0.0; }
  // Returning the depth makes the grid values show where each node was placed; seen keeps the rest
  // of the point and partial the option in force during the call. Both lists gain one entry per
  // evaluation, so entry i belongs to node i as long as there has been a single run.
  double Displacement(double) override {
    seen.push_back(m_obs);
    partial.push_back(m_bPartialPenetrationOn);
    return m_obs.dDepth;
  }
  std::vector<SolutionWell> seen;
  std::vector<bool> partial;
};

class ContourGrid : public ::testing::Test, public CDocFixture {
protected:
  // OW1 stands at (30, 40), a 3-4-5 triangle, so its distance from PW is exactly 50. CheckErrors
  // comes after the wells; the test that adds more wells calls it again before it reads
  // m_pumpingWells.
  ContourGrid() {
    SetRates(AddWell("PW", 0.0, 0.0, 0.1), {{0.0, 1.0}});
    SetObs(AddWell("OW1", 30.0, 40.0), {{1.0, 0.5}, {2.0, 0.7}});
    m_doc.m_nPlotType = 1;
    m_doc.CheckErrors();
  }
  CLinearSolution m_linear;
  CProbeSolution m_probe;
};

// Stops after a given number of nodes, by the abort flag or by quitting.
class CStopAfter : public IGridProgress {
public:
  CStopAfter(std::size_t n, bool bQuit) : m_nStop(n), m_bQuit(bQuit) {}
  // Relies on m_nDone from the last OnNodeDone, so an abort with n = 3 first shows when the flag
  // is read after node 3. In quit mode it stays false, which keeps the two ways of stopping apart.
  bool IsAborted() override { return !m_bQuit && m_nDone >= m_nStop; }
  // k counts finished nodes from 1, not from 0. The return value false asks the run to quit.
  bool OnNodeDone(std::size_t k, std::size_t N) override {
    m_nDone = k;
    percents.push_back(GridPercent(k, N));
    return !(m_bQuit && k >= m_nStop);
  }
  std::vector<int> percents;

private:
  std::size_t m_nStop;
  bool m_bQuit;
  std::size_t m_nDone = 0;
};

TEST_F(ContourGrid, PlanGridFileMatchesTheIndependentFileByteForByte) {
  Choose(m_linear, {0.0, 1.0, 0.0});  // the distance from the pumping well, rate 1
  const ContourGridSpec spec = GridSpecFromDocument(m_doc, kGridPlan, kGridUnitPumped);
  // 11 columns by 11 rows. Checked before the run because the fixture file has that size.
  ASSERT_EQ(spec.NodeCount(), 121u);
  std::vector<double> values(spec.NodeCount());
  ASSERT_EQ(ComputeGridNodes(m_doc, spec, values, nullptr), GridRunEnd::Completed);
  const fs::path path = OutputDir("plan") / "Plan Grid.GRD";
  std::string strError;
  ASSERT_TRUE(WriteSurferAsciiGrid(path.string(), values, spec.dXMin, spec.dXMax, spec.dYMin, spec.dYMax,
                                   spec.nColumns, spec.nRows, strError));
  EXPECT_EQ(ReadAll(path), ReadAll(fs::path(VELD_TEST_DATA_DIR) / "contour" / "plan_11x11.grd"));
  // The run leaves the partial-penetration option as it found it.
  EXPECT_EQ(m_doc.m_bPartialPenetration, 0);
}

TEST_F(ContourGrid, SectionRunsFromTheDeepestRowAndWritesTheNegatedDepthRange) {
  Choose(m_probe, {0.0});
  // The x range is -10 to 10 in 2 columns, the depth range 0 to 10 in 3 rows, and the section lies
  // at y = 7.
  m_doc.m_gridXZ = GridExtent{"", -10.0, 0.0, 10.0, 10.0, 2, 3, 0.0, 0.0, 7.0, 1.0};
  m_doc.m_nGridPlotType = 2;  // a surface: drawdown negated
  const ContourGridSpec spec = GridSpecFromDocument(m_doc, kGridSectionXZ, kGridUnitPumped);
  std::vector<double> values(spec.NodeCount());
  ASSERT_EQ(ComputeGridNodes(m_doc, spec, values, nullptr), GridRunEnd::Completed);
  // Depths 10, 5 and 0, negated, with x running fastest inside a row. The comparison takes -0.0
  // and 0.0 as equal, so the sign of the zeros is checked only by the text further down.
  EXPECT_EQ(values, (std::vector<double>{-10, -10, -5, -5, -0.0, -0.0}));
  ASSERT_EQ(m_probe.seen.size(), 6u);
  // Entry 1 is the second node, at the right end of the deepest row.
  EXPECT_EQ(m_probe.seen[1].dX, 10.0);
  EXPECT_EQ(m_probe.seen[1].dY, 7.0);
  EXPECT_EQ(m_probe.seen[1].nPenetration, kPiezometer);
  EXPECT_TRUE(m_probe.partial[0]);
  // Written as the file's y axis: 0 at the top of the unit, negative below.
  const std::string str = FormatSurferAsciiGrid(values, spec.dXMin, spec.dXMax, -spec.dYMax, -spec.dYMin,
                                                spec.nColumns, spec.nRows);
  EXPECT_EQ(str, "DSAA\r\n2 3\r\n-10 10\r\n-10 -0\r\n-10 -0\r\n-10 -10 \r\n-5 -5 \r\n-0 -0 \r\n");
}

// With four equal values the range line repeats one number, 2.5e+07 twice. Large and small numbers
// take the short exponent form with at least two exponent digits, so 1e-5 is written as 1e-05.
TEST(ContourGridFile, EqualValuesAndLargeOnesKeepTheCLibraryForm) {
  const std::vector<double> values{2.5e7, 2.5e7, 2.5e7, 2.5e7};
  EXPECT_EQ(FormatSurferAsciiGrid(values, 0.0, 1.0, 1e-5, 0.5, 2, 2),
            "DSAA\r\n2 2\r\n0 1\r\n1e-05 0.5\r\n2.5e+07 2.5e+07\r\n2.5e+07 2.5e+07 \r\n2.5e+07 2.5e+07 \r\n");
  std::string strError;
  EXPECT_FALSE(WriteSurferAsciiGrid("/nonexistent-folder/x.grd", values, 0, 1, 0, 1, 2, 2, strError));
  EXPECT_NE(strError.find("/nonexistent-folder/x.grd"), std::string::npos);
}

// Rounding halves to the even number would give 12 and 62 where 13 and 63 are expected.
TEST(ContourGridProgress, PercentagesRoundHalfUp) {
  // 2 columns by 4 rows: 12.5 shows as 13 and 37.5 as 38.
  const int expected[] = {13, 25, 38, 50, 63, 75, 88, 100};
  for (std::size_t k = 1; k <= 8; ++k) EXPECT_EQ(GridPercent(k, 8), expected[k - 1]) << k;
}

TEST_F(ContourGrid, AbortAndQuitStopAtOnce) {
  for (const bool bQuit : {false, true}) {
    // A fresh solution for each pass, so its evaluation count starts again from zero.
    CLinearSolution linear;
    Choose(linear, {0.0, 1.0, 0.0});
    ContourGridSpec spec = GridSpecFromDocument(m_doc, kGridPlan, kGridUnitPumped);
    // The 99 marks nodes that were not reached: after a stop at 3, index 3 is the fourth node and
    // must still hold it.
    std::vector<double> values(spec.NodeCount(), 99.0);
    CStopAfter stop(3, bQuit);
    EXPECT_EQ(ComputeGridNodes(m_doc, spec, values, &stop), bQuit ? GridRunEnd::Quit : GridRunEnd::Aborted);
    EXPECT_EQ(linear.m_nEvaluations, 3);
    EXPECT_EQ(values[3], 99.0);
    EXPECT_EQ(m_doc.m_bPartialPenetration, 0);
  }
}

// The observation well of each grid type and unit: b = 10, b' = 4.
TEST(ContourGridWell, ScreenAndPenetrationFollowTheUnitAndTheInterval) {
  struct Case {
    int nGridType, nUnit;
    double dMin, dMax;
    int nPenetration;
    double dTop, dBottom, dDepth;
  };
  // The expected penetration is a form in the low bits (0 whole, 1 screen, 2 point) plus 65536 for
  // the aquitard or 131072 for the unpumped unit; 65538 is thus a point in the aquitard. Whole is
  // judged against the unit's own thickness: 0 to 4 fills the aquitard, b' = 4, while 2 to 6 is a
  // screen in the aquifer, b = 10. The unpumped unit keeps form 0 even on a section.
  const Case cases[] = {
      {kGridPlan, kGridUnitPumped, 0.0, 10.0, 0, 0.0, 10.0, 0.0},           // the whole aquifer
      {kGridPlan, kGridUnitPumped, 2.0, 6.0, 1, 2.0, 6.0, 0.0},             // a screen
      {kGridPlan, kGridUnitPumped, 3.0, 3.0, 2, 0.0, 1.0, 3.0},             // a point
      {kGridPlan, kGridUnitAquitard, 0.0, 4.0, 65536, 0.0, 4.0, 0.0},       // the whole aquitard
      {kGridPlan, kGridUnitAquitard, 1.0, 4.0, 65537, 1.0, 4.0, 0.0},       // part of it
      {kGridPlan, kGridUnitUnpumped, 2.0, 6.0, 131072, 0.0, 10.0, 0.0},     // interval not used
      {kGridSectionXZ, kGridUnitPumped, 0.0, 1.0, 2, 0.0, 1.0, 0.0},        // piezometers
      {kGridSectionYZ, kGridUnitAquitard, 0.0, 1.0, 65538, 0.0, 1.0, 0.0},  //
      {kGridSectionYZ, kGridUnitUnpumped, 0.0, 1.0, 131072, 0.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    ContourGridSpec spec;
    spec.nGridType = c.nGridType;
    spec.nUnit = c.nUnit;
    spec.dDepthMin = c.dMin;
    spec.dDepthMax = c.dMax;
    CWell well;
    SetUpGridWell(well, spec, 10.0, 4.0);
    SCOPED_TRACE(testing::Message() << c.nGridType << "/" << c.nUnit << " " << c.dMin << ".." << c.dMax);
    EXPECT_EQ(well.m_nPenetration, c.nPenetration);
    EXPECT_EQ(well.GetScreenTop(), c.dTop);
    EXPECT_EQ(well.GetScreenBottom(), c.dBottom);
    EXPECT_EQ(well.m_dPiezometerDepth, c.dDepth);
    EXPECT_EQ(well.GetObsCount(), 1);
  }
}

TEST_F(ContourGrid, DefaultExtentsHoldTheFarthestObservationWellAroundEachPumpingWell) {
  EXPECT_EQ(DefaultGridExtents(m_doc).dXMax, 50.0);  // OW1 at distance 50
  AddWell("PW2", 100.0, 0.0, 0.1).AddRatePeriod(0.0, 1.0, 1);
  SetObs(AddWell("OW2", 100.0, 10.0), {{1.0, 0.1}});
  m_doc.CheckErrors();
  ASSERT_EQ(m_doc.m_pumpingWells.size(), 2u);
  // PW-OW1 50 counts; PW-OW2 100.5 counts; PW2-OW1 80.6 and PW2-OW2 10 do not.
  const GridBox box = DefaultGridExtents(m_doc);
  // OW2 lies at (100, 10) from PW, so d is the root of 10100, about 100.5, and takes over from the
  // 50 of OW1. The box is square, with PW at its centre.
  const double d = std::hypot(100.0, 10.0);
  EXPECT_DOUBLE_EQ(box.dXMin, -d);
  EXPECT_DOUBLE_EQ(box.dXMax, d);
  EXPECT_DOUBLE_EQ(box.dYMin, -d);
  EXPECT_DOUBLE_EQ(box.dYMax, d);
}

TEST_F(ContourGrid, PostFileIsCreatedAppendedOrLeftAlone) {
  m_doc.m_wells[0]->SetName("P\xC3\xA9 1");  // written in the Windows code page
  const fs::path dir = OutputDir("post");
  // The name is stored as UTF-8, where the accented letter takes the two bytes C3 A9; in the file
  // it is the single byte E9.
  const std::string strLines = "0\t0\t\"P\xE9 1\"\r\n30\t40\t\"OW1\"\r\n";
  std::string strError;
  // Each pass has its own path, so the first write creates a file in both modes. The second write
  // succeeds in both, but doubles the lines only with bAppend.
  for (const bool bAppend : {false, true}) {
    const fs::path path = dir / (bAppend ? "New With Append.dat" : "New.dat");
    EXPECT_TRUE(WritePostFile(path.string(), m_doc.m_wells, bAppend, strError));
    EXPECT_EQ(ReadAll(path), strLines);
    // An existing file: appended to only when asked.
    EXPECT_TRUE(WritePostFile(path.string(), m_doc.m_wells, bAppend, strError));
    EXPECT_EQ(ReadAll(path), bAppend ? strLines + strLines : strLines);
  }
  EXPECT_FALSE(WritePostFile((dir / "missing" / "post.dat").string(), m_doc.m_wells, false, strError));
}

TEST(MoundGrid, RectangularAreaTakesItsSides) {
  CSolHantush1967RectangularMound rect;
  MoundContourRecord rec;
  // The nine values all differ, so two fields copied the wrong way round would show. XL becomes
  // the length and YL the width.
  rec.mound.m_dMoundK = 3.0, rec.mound.m_dMoundSy = 0.1, rec.mound.m_dMoundB = 8.0,
  rec.mound.m_dMoundW = 0.02, rec.mound.m_dMoundX = 5.0, rec.mound.m_dMoundY = 6.0,
  rec.mound.m_dMoundXL = 40.0, rec.mound.m_dMoundYL = 20.0, rec.mound.m_dMoundT0 = 7.0;
  ApplyMoundRecord(rect, rec);
  EXPECT_EQ(rect.m_dLength, 40.0);
  EXPECT_EQ(rect.m_dWidth, 20.0);
  EXPECT_EQ(rect.m_dConductivity, 3.0);
  EXPECT_EQ(rect.m_dSpecificYield, 0.1);
  EXPECT_EQ(rect.m_mound.dCentreX, 5.0);
  EXPECT_EQ(rect.m_mound.dCentreY, 6.0);
  EXPECT_EQ(rect.m_mound.dH0, 8.0);
  EXPECT_EQ(rect.m_mound.dStopTime, 7.0);
}

TEST(MoundGrid, ScopeRestoresADataSetWithoutWells) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  // These settings differ from the ones the scope puts in place (pumping test, thickness 10,
  // boundaries on), so the checks at the end can tell a restored value from one left behind.
  doc.m_nTestType = kTestSlug;
  doc.m_dThickness = 3.0;
  doc.m_bBoundariesEnabled = 0;
  CSolHantush1967CircularMound mound;
  doc.m_pSolution = &mound;
  doc.m_bMounding = 1;
  // The record takes only a pointer to this vector, so the vector has to outlive both the record's
  // use and the scope.
  std::vector<std::unique_ptr<CAQBoundary>> boundaries;
  for (int i = 0; i < 4; ++i) boundaries.push_back(std::make_unique<CAQBoundary>());
  MoundContourRecord rec;
  rec.mound.m_dMoundK = 2.0, rec.mound.m_dMoundSy = 0.2, rec.mound.m_dMoundB = 10.0,
  rec.mound.m_dMoundW = 0.01, rec.mound.m_dMoundR = 5.0, rec.mound.m_dMoundT0 = 0.0, rec.dT = 3.0;
  rec.mound.m_bMoundBoundaries = 1;
  rec.mound.m_dMoundTolerance = 1e-5;
  rec.mound.m_nMoundReflectionLimit = 100;
  rec.pBoundaries = &boundaries;
  ApplyMoundRecord(mound, rec);
  EXPECT_EQ(mound.m_dRadius, 5.0);
  EXPECT_EQ(mound.m_mound.dRecharge, 0.01);
  {
    // The inner block ends the scope's life before the last checks; its destructor is what puts
    // the document back.
    CMoundGridScope scope(doc, rec);
    EXPECT_EQ(doc.m_nTestType, kTestPumping);
    EXPECT_EQ(doc.m_dThickness, 10.0);
    EXPECT_EQ(doc.m_bBoundariesEnabled, 1);
    ASSERT_EQ(doc.m_pumpingWells.size(), 1u);
    ASSERT_EQ(doc.m_observationWells.size(), 1u);
    // The rise at the centre, from the mound solution itself.
    ContourGridSpec spec;
    spec.dXMin = -1.0, spec.dXMax = 1.0, spec.dYMin = -1.0, spec.dYMax = 1.0;
    spec.nColumns = spec.nRows = 3;
    spec.dTime = rec.dT;
    std::vector<double> values(9);
    ASSERT_EQ(ComputeGridNodes(doc, spec, values, nullptr), GridRunEnd::Completed);
    // A second solution evaluated without the document gives the reference value. The thickness is
    // set by hand to the record's 10, as no grid run sets it up here.
    CSolHantush1967CircularMound direct;
    ApplyMoundRecord(direct, rec);
    direct.m_dThickness = 10.0;
    EXPECT_NEAR(values[4], direct.Displacement(rec.dT), 1e-12);
    // In a 3 by 3 grid over -1 to 1, index 4 is the middle node (0, 0) and index 0 a corner about
    // 1.41 away, where the rise must be lower.
    EXPECT_GT(values[4], values[0]);
  }
  EXPECT_TRUE(doc.m_pumpingWells.empty());
  EXPECT_TRUE(doc.m_observationWells.empty());
  // The counters are stored apart from the well lists, so they are checked separately.
  EXPECT_EQ(doc.m_nPumpingWells, 0);
  EXPECT_EQ(doc.m_nObservationWells, 0);
  EXPECT_EQ(doc.m_nTestType, kTestSlug);
  EXPECT_EQ(doc.m_dThickness, 3.0);
  EXPECT_EQ(doc.m_bBoundariesEnabled, 0);
}

}  // namespace
}  // namespace veld

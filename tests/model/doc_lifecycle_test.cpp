// The document's lifecycle: File>New with the chooser, the save prompt on
// closing (an unsaved change is always offered), the display fonts, the
// status-bar balloon, reserving per-observation space and the residuals.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "model/doc_test_helpers.h"
#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// A view that records its hints and reports a display resolution.
class CTestView : public IDocObserver {
public:
  explicit CTestView(int nDpi = 96) : m_nDpi(nDpi) {}
  void OnUpdate(int nHint) override { m_hints.push_back(nHint); }
  int GetLogPixelsY() const override { return m_nDpi; }
  std::vector<int> m_hints;
  int m_nDpi;
};

class DocLifecycle : public ::testing::Test {
protected:
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};
  CTestView m_view;
};

}  // namespace

// ---- fonts and balloon ----------------------------------------------------------------------

TEST_F(DocLifecycle, PlotFontsFollowTheFirstViewsResolution) {
  m_doc.CreatePlotFonts();  // no view: no fonts
  for (FontRecord* p : m_doc.FontRecords()) EXPECT_FALSE(p->HasScreenFont());

  CTestView view120(120);
  m_doc.AddObserver(&view120);
  m_doc.AddObserver(&m_view);  // the second view does not count
  m_doc.m_fontLegendTitle.strFaceName = "Courier New";
  m_doc.m_fontLegendTitle.nWeight = 700;
  m_doc.CreatePlotFonts();
  // -(points * dpi / 72), rounded half away from zero: 11 pt -> 18.33, 9 pt -> 15, 36 pt -> 60.
  EXPECT_EQ(m_doc.m_fontReport.nScreenHeight, -18);
  EXPECT_EQ(m_doc.m_fontCurve.nScreenHeight, -15);
  const LogFont lf = m_doc.m_fontLegendTitle.ScreenFont();
  EXPECT_EQ(lf.nHeight, -60);
  EXPECT_EQ(lf.nWeight, 700);
  EXPECT_EQ(lf.strFaceName, "Courier New");
  EXPECT_EQ(lf.nWidth, 0);
  EXPECT_EQ(lf.bItalic, 0);
}

TEST(LogFontSizes, PointsAndHeightsRoundLikeTheDisplay) {
  EXPECT_EQ(FontHeightFromPoints(11, 96), -15);  // 14.67
  EXPECT_EQ(FontHeightFromPoints(10, 96), -13);  // 13.33
  EXPECT_EQ(FontHeightFromPoints(9, 120), -15);
  EXPECT_EQ(FontPointsFromHeight(-15, 96), 11);  // 11.25
  EXPECT_EQ(FontPointsFromHeight(-16, 96), 12);
  for (int nPoints = 6; nPoints <= 72; ++nPoints)
    EXPECT_EQ(FontPointsFromHeight(FontHeightFromPoints(nPoints, 96), 96), nPoints);
}

TEST_F(DocLifecycle, BalloonPointsAtTheSolutionIndicatorUnlessGivenAPoint) {
  m_doc.ShowBalloonTip("Drag the curve");
  m_doc.ShowBalloonTip("Here", ScreenPoint{40, 50});
  ASSERT_EQ(m_ui.Balloons().size(), 2u);
  const BalloonRequest& a = m_ui.Balloons()[0];
  EXPECT_EQ(a.strText, "Drag the curve");
  EXPECT_EQ(a.nStatusPane, 3);
  EXPECT_FALSE(a.ptAnchor.has_value());
  EXPECT_TRUE(a.bIcon);
  EXPECT_TRUE(a.bSound);
  EXPECT_EQ(a.nDelayMs, 100);
  EXPECT_EQ(a.nDisplayMs, 30000);
  const BalloonRequest& b = m_ui.Balloons()[1];
  ASSERT_TRUE(b.ptAnchor.has_value());
  EXPECT_EQ(b.ptAnchor->nX, 40);
  EXPECT_EQ(b.ptAnchor->nY, 50);
}

// ---- per-observation space ------------------------------------------------------------------

TEST_F(DocLifecycle, ReserveObservationSpace) {
  EXPECT_EQ(m_doc.ReserveObservationSpace(0), 0);
  EXPECT_EQ(m_doc.m_residuals.GetSize(), 1);
  EXPECT_EQ(m_doc.m_nReservedObservations, 1);
  EXPECT_TRUE(m_ui.Messages().empty());

  EXPECT_EQ(m_doc.ReserveObservationSpace(7), 1);
  EXPECT_GE(m_doc.m_residuals.GetSize(), 8);
  EXPECT_GE(m_doc.m_sortedResiduals.GetSize(), 8);
  EXPECT_EQ(m_doc.m_nReservedObservations, 8);

  SimulateSeriesAllocationFailure(0);
  EXPECT_EQ(m_doc.ReserveObservationSpace(9000), 0);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].strText, kMsgOutOfMemory);
  EXPECT_EQ(m_ui.Messages()[0].nIcon, MsgIcon::Stop);
  // Results are computed again from the wells, which lost nothing: still savable.
  EXPECT_EQ(m_doc.m_bOutOfMemory, 0);
  EXPECT_TRUE(m_doc.CanSave());
  EXPECT_EQ(m_doc.m_nReservedObservations, 8);
}

// ---- residuals ------------------------------------------------------------------------------

TEST_F(DocLifecycle, ResidualsWithoutASolutionOnlyClearTheFlag) {
  m_doc.m_bDataChanged = 1;
  m_doc.m_nResiduals = 4;
  m_doc.ComputeResiduals();
  EXPECT_EQ(m_doc.m_bDataChanged, 0);
  EXPECT_EQ(m_doc.m_nResiduals, 4);
}

namespace {

// One pumping well at the origin (Q = 2 from t = 0) and three observation wells;
// the second lies outside the pumped aquifer. The linear test solution gives
// s = Q (a t + c r), so every residual is summed by hand below.
class DocResiduals : public ::testing::Test, public CDocFixture {
protected:
  void SetUp() override {
    SetRates(AddWell("PW", 0.0, 0.0), {{0.0, 2.0}});
    SetObs(AddWell("OW 1", 10.0, 0.0), {{1.0, 25.0}, {2.0, 30.0}});
    CWell& second = AddWell("OW 2", 20.0, 0.0);
    SetObs(second, {{1.0, 50.0}, {3.0, 60.0}});
    second.m_nPenetration = 0x10000;  // the unit below the pumped aquifer
    SetObs(AddWell("OW 3", 30.0, 0.0), {{1.0, 70.0}, {2.0, 64.0}, {5.0, 80.0}}, 0.5);
    m_doc.CheckErrors();
    Choose(m_solution, {1.0, 1.0, 0.0});  // a = 1, c = 1
    m_doc.AddObserver(&m_view);
  }
  CLinearSolution m_solution;
  CTestView m_view;
};

}  // namespace

TEST_F(DocResiduals, SkippedWellKeepsItsPlaceInTheNumbering) {
  ASSERT_EQ(m_doc.m_observationWells.size(), 3u);
  ASSERT_EQ(m_doc.m_nObservations, 7);
  CWell& second = *m_doc.m_observationWells[1];
  second.SetResidualBase(1, -99.0);
  m_doc.m_bDataChanged = 1;
  m_doc.ComputeResiduals();

  // Simulated s = 2 (t + r): OW 1 22, 24; OW 3 62, 64, 70.
  // Weighted residuals: OW 1 3, 6 (weight 1); OW 3 (8, 0, 10) x 0.5 = 4, 0, 5.
  EXPECT_EQ(m_doc.m_nResiduals, 5);
  const std::vector<double> sorted(m_doc.m_sortedResiduals.Data() + 1, m_doc.m_sortedResiduals.Data() + 6);
  EXPECT_EQ(sorted, (std::vector<double>{0.0, 3.0, 4.0, 5.0, 6.0}));
  EXPECT_DOUBLE_EQ(m_doc.m_dResidualSumSquares, 9.0 + 36.0 + 16.0 + 0.0 + 25.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dResidualMean, 18.0 / 5.0);
  EXPECT_EQ(m_doc.m_dResidualMin, 0.0);
  EXPECT_EQ(m_doc.m_dResidualMax, 6.0);
  EXPECT_EQ(m_doc.m_dSimulatedMin, 22.0);
  EXPECT_EQ(m_doc.m_dSimulatedMax, 70.0);
  EXPECT_EQ(second.GetResidualBase(1), -99.0);  // never simulated
  EXPECT_EQ(m_doc.m_observationWells[2]->GetResidualBase(3), 70.0);
  EXPECT_EQ(m_doc.m_bDataChanged, 0);
  EXPECT_EQ(m_ui.ProgressTitles(), std::vector<std::string>{"Computing Residuals"});
  EXPECT_EQ(m_ui.ProgressSteps(), 7);
  EXPECT_EQ(m_ui.ProgressDone(), 7);
  EXPECT_FALSE(m_ui.IsProgressOpen());

  // Nothing changed since: nothing is recomputed.
  m_doc.m_dResidualSumSquares = -1.0;
  m_doc.ComputeResiduals();
  EXPECT_EQ(m_doc.m_dResidualSumSquares, -1.0);
}

// ---- File>New and closing -------------------------------------------------------------------

TEST_F(DocLifecycle, ANewDefaultDataSetHoldsOneOlderRecordOfEachKind) {
  m_doc.AddObserver(&m_view);
  m_ui.QueueNewDataSetChoice("Default");
  EXPECT_EQ(m_doc.OnNewDocument(), 1);
  ASSERT_EQ(m_ui.NewDataSetRequests().size(), 1u);
  const NewDataSetRequest& rq = m_ui.NewDataSetRequests()[0];
  EXPECT_EQ(rq.nSelected, 0);
  ASSERT_EQ(rq.entries.size(), NewDataSetEntries().size());
  EXPECT_EQ(rq.entries[0].strName, "Default");
  EXPECT_EQ(m_doc.m_oldPumpingWells.size(), 1u);
  EXPECT_EQ(m_doc.m_oldObservationWells.size(), 1u);
  EXPECT_TRUE(m_doc.m_wells.empty());
  EXPECT_EQ(m_doc.m_nTestType, kTestNone);
  EXPECT_EQ(m_doc.m_pSolution, nullptr);
  EXPECT_EQ(m_doc.m_nNewDataSetKind, NewDataSetKind::Default);
  EXPECT_TRUE(m_doc.m_fontReport.HasScreenFont());  // made for the view
  EXPECT_EQ(m_view.m_hints, std::vector<int>{5});
}

TEST(NewDataSetChoice, TheFirstNameInTheEntryDecides) {
  const std::pair<const char*, NewDataSetKind> table[] = {
      {"Default", NewDataSetKind::Default},
      {"Pumping Test Wizard", NewDataSetKind::PumpingTest},
      {"Constant-Head Test Wizard", NewDataSetKind::ConstantHeadTest},
      {"Slug Test Wizard", NewDataSetKind::SlugTest},
      {"Forward Solution Wizard", NewDataSetKind::ForwardSolution},
      {"Import VELDORAN for DOS Wizard", NewDataSetKind::DosImport},
      {"New from Template", NewDataSetKind::Template},
      {"Slug Test from Pumping Test", NewDataSetKind::PumpingTest},  // the order of the names decides
      {"", NewDataSetKind::Default},
  };
  for (const auto& [pText, kind] : table) EXPECT_EQ(NewDataSetKindFromChoice(pText), kind) << pText;
  // Every entry the chooser offers other than "Default" names a kind.
  for (const NewDataSetEntry& e : NewDataSetEntries())
    EXPECT_EQ(NewDataSetKindFromChoice(e.strName) == NewDataSetKind::Default, e.strName == "Default")
        << e.strName;
}

TEST_F(DocLifecycle, ClosingOffersEveryUnsavedChange) {
  // Unchanged: nothing to ask.
  EXPECT_EQ(m_doc.SaveModified(), 1);
  EXPECT_TRUE(m_ui.Messages().empty());

  m_doc.SetModifiedFlag();
  m_ui.QueueAnswer(IDCANCEL);
  EXPECT_EQ(m_doc.SaveModified(), 0);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].strText, "Save changes to Untitled?");
  EXPECT_EQ(m_ui.Messages()[0].nButtons, MsgButtons::YesNoCancel);
  EXPECT_TRUE(m_doc.IsModified());

  m_ui.Clear();
  m_ui.QueueAnswer(IDNO);
  EXPECT_EQ(m_doc.SaveModified(), 1);
  EXPECT_TRUE(m_doc.IsModified());  // dropped by the user's choice, not by the document
}

TEST_F(DocLifecycle, ALowResourcesDocumentStillAsksBeforeItsChangeIsDropped) {
  m_doc.m_bLowResources = 1;
  m_doc.SetModifiedFlag();
  m_ui.QueueAnswer(IDOK);
  m_ui.QueueAnswer(IDYES);  // the save is refused: closing stops, the change stays
  EXPECT_EQ(m_doc.SaveModified(), 0);
  ASSERT_GE(m_ui.Messages().size(), 2u);
  EXPECT_EQ(m_ui.Messages()[0].strText, "Unable to save this data set with low resources available.");
  EXPECT_EQ(m_ui.Messages()[0].nIcon, MsgIcon::Information);
  EXPECT_EQ(m_ui.Messages()[1].strText, "Save changes to Untitled?");
  EXPECT_TRUE(m_doc.IsModified());

  m_ui.Clear();
  m_ui.QueueAnswer(IDOK);
  m_ui.QueueAnswer(IDNO);
  EXPECT_EQ(m_doc.SaveModified(), 1);
}

TEST_F(DocLifecycle, SavingOnCloseWritesTheDataSetToItsPath) {
  const std::filesystem::path dir = std::filesystem::path(VELD_TEST_OUTPUT_DIR) / "doc_lifecycle_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "close.vdr";
  std::filesystem::remove(file);
  m_doc.SetPathName(file);
  m_doc.m_strTitle = "Kept";
  m_doc.SetModifiedFlag();
  m_ui.QueueAnswer(IDYES);
  EXPECT_EQ(m_doc.SaveModified(), 1);
  EXPECT_EQ(m_ui.Messages().at(0).strText, "Save changes to close.vdr?");
  EXPECT_FALSE(m_doc.IsModified());
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc back(ui, profile);
  ASSERT_EQ(back.OnOpenDocument(file), 1);
  EXPECT_EQ(back.m_strTitle, "Kept");
}

// The Match menu on the document side: what a choice in the solution chooser does to
// the document, Edit > Test Type, the fitting window, the parameter toolbar and the
// hidden Papadopulos (1965) command; and CParameter. The dialogs are scripted.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "model/auto_match_record.h"
#include "model/doc_observer.h"
#include "model/doc_test_helpers.h"
#include "model/parameter.h"
#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

constexpr std::uint32_t kTheis = 0x10001;
constexpr std::uint32_t kTheisRecovery = 0x10004;

struct HintLog : IDocObserver {
  std::vector<int> hints;
  void OnUpdate(int nHint) override { hints.push_back(nHint); }
};

// The Oude Korendijk pumping test without the solution the example ships with.
class MatchFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
    DropStoredSolution(doc);
    ASSERT_EQ(doc.m_bSolutionChosen, 0);
    doc.AddObserver(&views);
    doc.SetModifiedFlag(false);
  }
  void TearDown() override { doc.RemoveObserver(&views); }

  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  HintLog views;
};

TEST_F(MatchFixture, ChoosingTheisMakesItCurrentAndTellsTheViews) {
  doc.m_nPlotType = 4;  // a residual plot falls back to Displacement-Time
  ui.QueueSolutionChoice(kTheis);
  doc.OnMatchSolution();
  ASSERT_EQ(ui.ChooserRequests().size(), 1u);
  const SolutionChooserRequest& rq = ui.ChooserRequests()[0];
  EXPECT_EQ(rq.nTestType, kTestPumping);
  EXPECT_EQ(rq.nSelection, 0u);
  EXPECT_TRUE(rq.bHasFilters);
  // Pumping points, no recovery, finite radii, not all piezometers, s below b, one pair.
  EXPECT_EQ(rq.filters, (std::array<int, 6>{1, 0, 1, 0, 1, 1}));

  EXPECT_EQ(doc.m_bSolutionChosen, 1);
  EXPECT_EQ(doc.GetSolutionCode(), kTheis);
  ASSERT_NE(doc.m_pSolution, nullptr);
  EXPECT_EQ(doc.m_pSolution->GetCode(), kTheis);
  EXPECT_EQ(doc.m_strSolutionTitle, "Confined\tTheis (1935)/Hantush (1961)");
  EXPECT_GT(doc.m_nParamCount, 0);
  EXPECT_EQ(doc.m_nPlotType, 1);
  ASSERT_FALSE(views.hints.empty());
  EXPECT_EQ(views.hints.back() & 18, 18);
  EXPECT_TRUE(doc.IsModified());
  // The history starts at the chosen solution.
  EXPECT_EQ(doc.m_nUndoPos, 0);
  EXPECT_EQ(doc.m_nUndoLast, 0);

  // Next time the chooser opens on it.
  doc.OnMatchSolution();
  EXPECT_EQ(ui.ChooserRequests().back().nSelection, kTheis);
}

TEST_F(MatchFixture, CancelChangesNothingAndNoneClearsTheSolution) {
  ui.QueueSolutionChoice(kTheis);
  doc.OnMatchSolution();
  doc.SetModifiedFlag(false);
  views.hints.clear();
  doc.OnMatchSolution();  // nothing queued: Cancel
  EXPECT_EQ(doc.GetSolutionCode(), kTheis);
  EXPECT_EQ(doc.m_bSolutionChosen, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(views.hints.empty());

  ui.QueueSolutionChoice(0);
  doc.OnMatchSolution();
  EXPECT_EQ(doc.m_bSolutionChosen, 0);
  EXPECT_TRUE(doc.m_strSolutionTitle.empty());
  EXPECT_EQ(views.hints.back(), 0);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(MatchFixture, TheRecoveryLineSwitchesToResidualDrawdown) {
  ui.QueueSolutionChoice(kTheisRecovery);
  doc.OnMatchSolution();
  EXPECT_EQ(doc.GetSolutionCode(), kTheisRecovery);
  EXPECT_EQ(doc.m_nPlotType, 12);
  EXPECT_EQ(views.hints.back() & 2, 2);
}

TEST_F(MatchFixture, SelectingByCodeKeepsTheUndoHistory) {
  doc.m_nUndoLast = doc.m_nUndoPos = 3;
  doc.SelectSolutionByCode(1, 1);
  EXPECT_EQ(doc.m_pSolution, doc.FindSolution(kTheis));
  EXPECT_EQ(doc.m_nUndoLast, 3);
  doc.SelectSolution(kTheis);
  EXPECT_EQ(doc.m_nUndoLast, 0);
}

TEST_F(MatchFixture, TheGeneralWindowClipsTheFittingTimes) {
  ui.QueueSolutionChoice(kTheis);
  doc.OnMatchSolution();
  doc.m_dTimeMin = 1.0;
  doc.m_dTimeMax = 1000.0;
  double dStart = 0.0, dEnd = 0.0;
  doc.SetEstimationWindow(1, 10.0, 100.0);
  EXPECT_EQ(doc.GetTimeWindow(1, dStart, dEnd), 1);
  EXPECT_EQ(dStart, 10.0);
  EXPECT_EQ(dEnd, 100.0);
  doc.SetEstimationWindow(0, 10.0, 100.0);
  EXPECT_EQ(doc.GetTimeWindow(1, dStart, dEnd), 0);
  EXPECT_EQ(dStart, 1.0);
  EXPECT_EQ(dEnd, 1000.0);
}

TEST_F(MatchFixture, ChangingTheTestTypeDropsTheSolutionAndShowsTheErrorLog) {
  ui.QueueSolutionChoice(kTheis);
  doc.OnMatchSolution();
  doc.SetModifiedFlag(false);
  views.hints.clear();

  ui.QueueTestType(kTestPumping);  // the same type: nothing
  doc.OnEditTestType();
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(views.hints.empty());
  EXPECT_EQ(doc.m_bSolutionChosen, 1);

  ui.QueueTestType(kTestSlug);
  doc.OnEditTestType();
  EXPECT_EQ(ui.TestTypeRequests().back().nTestType, kTestPumping);
  EXPECT_EQ(doc.m_nTestType, kTestSlug);
  EXPECT_EQ(doc.m_bSolutionChosen, 0);
  EXPECT_TRUE(doc.m_strSolutionTitle.empty());
  EXPECT_EQ(doc.m_nPlotType, 17);
  EXPECT_EQ(views.hints, (std::vector<int>{18}));
  EXPECT_TRUE(doc.IsModified());
}

TEST(DocMatch, AStoredTestTypeOfZeroOpensAsPumping) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  doc.m_nTestType = kTestNone;
  doc.OnEditTestType();
  ASSERT_EQ(ui.TestTypeRequests().size(), 1u);
  EXPECT_EQ(ui.TestTypeRequests()[0].nTestType, kTestPumping);
  // Cancel leaves it untyped; confirming the offered pumping test types it.
  EXPECT_EQ(doc.m_nTestType, kTestNone);
  EXPECT_FALSE(doc.IsModified());
  ui.QueueTestType(kTestPumping);
  doc.OnEditTestType();
  EXPECT_EQ(doc.m_nTestType, kTestPumping);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(MatchFixture, TheToolbarListsTheFamilyParameterAndItsValues) {
  ui.QueueSolutionChoice(kTheis);
  doc.OnMatchSolution();
  ASSERT_GT(doc.m_nParamCount, 1);
  doc.m_nFamilyParam = 2;
  doc.m_nFamilyParamCount = 2;
  doc.m_familyParams[1] = 1;
  doc.m_familyParams[2] = 2;
  doc.m_paramFactors[2] = 10.0;
  doc.m_paramValues[2] = 0.25;
  doc.UpdateParameterToolbar();
  const ParameterToolbarRecord& bar = ui.Toolbar();
  ASSERT_EQ(bar.names.size(), 2u);
  EXPECT_EQ(bar.names[0], doc.m_paramNames[1]);
  EXPECT_EQ(bar.names[1], doc.m_paramNames[2]);
  EXPECT_EQ(bar.nSelectedName, 1);
  ASSERT_TRUE(ui.ToolbarShownValue().has_value());
  EXPECT_DOUBLE_EQ(*ui.ToolbarShownValue(), 2.5);
  const int nFamily = doc.GetFamilyValueCount();
  ASSERT_GE(static_cast<int>(bar.values.size()), nFamily);
  for (int i = 0; i < nFamily; ++i)
    EXPECT_DOUBLE_EQ(bar.values[static_cast<size_t>(i)], doc.GetFamilyValue(i) * 10.0);

  // A new choice in the name combo makes that parameter the family parameter.
  doc.m_viewOptions[kViewShowFamily] = 1;
  views.hints.clear();
  doc.OnFamilyComboSelected(0);
  EXPECT_EQ(doc.m_nFamilyParam, 1);
  EXPECT_EQ(ui.Toolbar().nSelectedName, 0);
  EXPECT_EQ(views.hints, (std::vector<int>{0}));
  doc.OnFamilyComboSelected(0);  // no change: no views told
  EXPECT_EQ(views.hints.size(), 1u);

  EXPECT_TRUE(doc.ParameterToolbarEnabled());
  doc.m_nPlotType = 6;  // a pumping solution draws no discharge curve
  EXPECT_FALSE(doc.ParameterToolbarEnabled());
}

TEST_F(MatchFixture, ThePapadopulosKeyMakesItCurrentButNotChosen) {
  CSolutionBase* pPapadopulos = doc.FindSolution(0x10007);
  ASSERT_NE(pPapadopulos, nullptr);
  pPapadopulos->m_bListed = true;
  EXPECT_TRUE(doc.IsPapadopulosListed());
  doc.OnMatchPapadopulos();
  EXPECT_FALSE(doc.IsPapadopulosListed());
  EXPECT_EQ(doc.m_pSolution, pPapadopulos);
  EXPECT_EQ(doc.m_bSolutionChosen, 0);
  EXPECT_EQ(views.hints, (std::vector<int>{0}));
}

TEST_F(MatchFixture, CancelOfTheAutomaticSheetRestoresTheValues) {
  ui.QueueSolutionChoice(kTheis);
  doc.OnMatchSolution();
  const std::vector<double> before(doc.m_paramValues.Data() + 1,
                                   doc.m_paramValues.Data() + 1 + doc.m_nParamCount);
  doc.OnMatchAutomatic();  // the stand-in answers Cancel
  const std::vector<double> after(doc.m_paramValues.Data() + 1,
                                  doc.m_paramValues.Data() + 1 + doc.m_nParamCount);
  EXPECT_EQ(before, after);
  EXPECT_EQ(doc.m_bEstimating, 0);
  EXPECT_EQ(doc.m_bUndoEnabled, 1);
}

// The sheet's stand-in: the user doubles T by hand, changes the settings and
// presses OK without another run.
class CDoublingSheetUi : public CRecordingUi {
public:
  bool RunAutoMatchSheet(AutoMatchRecord& rec) override {
    rec.params[0].dValue *= 2.0;
    rec.settings.m_dRTOL = 2e-9;
    rec.settings.m_nLambdaP = 5;
    rec.window = {1, 0.5, 9.0};
    handed = rec;
    return true;
  }
  AutoMatchRecord handed;
};

TEST(DocMatch, OkOfTheAutomaticSheetRefillsTheResiduals) {
  CDoublingSheetUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  ASSERT_EQ(doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
  DropStoredSolution(doc);
  ui.QueueSolutionChoice(kTheis);
  doc.OnMatchSolution();
  doc.ComputeResiduals();  // a residual plot was shown before Match > Automatic
  const double dBefore = doc.m_dResidualSumSquares;
  doc.m_bResultsValid = 1;  // an earlier fit
  doc.SetModifiedFlag(false);
  HintLog views;
  doc.AddObserver(&views);
  const int nUndoBefore = doc.m_nUndoPos;
  doc.OnMatchAutomatic();
  // OK is one step: the values as one undo level, the settings, window and
  // results whole (no run: none valid), the modified flag, the views told once.
  EXPECT_EQ(doc.m_nUndoPos, nUndoBefore + 1);
  EXPECT_EQ(doc.Estimation(), ui.handed.settings);
  EXPECT_EQ(doc.m_windowGeneral, ui.handed.window);
  EXPECT_EQ(doc.FitResults(), FitResultsRecord{});
  EXPECT_TRUE(doc.m_bModified);
  EXPECT_EQ(views.hints, std::vector<int>{1});
  doc.RemoveObserver(&views);
  // The weighted residuals of the values the sheet handed back, one by one.
  double dRss = 0.0;
  for (int i = 1; i <= doc.m_nObservations; ++i) {
    double o = 0.0, w = 0.0, s = 0.0;
    doc.GetObservationForFit(o, w, i);
    if (!(w > 0.0)) continue;
    ASSERT_NE(doc.SimulateObservation(s, doc.m_paramValues.Data(), i), 0);
    dRss += (w * (o - s)) * (w * (o - s));
  }
  EXPECT_GT(dRss, 2.0 * dBefore);
  EXPECT_NEAR(doc.m_dResidualSumSquares, dRss, 1e-9 * dRss);
  EXPECT_EQ(doc.m_bDataChanged, 0);  // refilled already, not waiting for a view
}

TEST(Parameter, AssignmentKeepsTheNameAndCopiesArraysOnlyWhenUsed) {
  CParameter a;
  a.m_strName = "T";
  a.Set(2.0, 1.0, 3.0, 1);
  a.m_values1 = {1.0, 2.0};
  CParameter b;
  b.m_strName = "S";
  b.m_values1 = {9.0};
  b = a;
  EXPECT_EQ(b.m_strName, "S");
  EXPECT_EQ(b.m_dValue, 2.0);
  EXPECT_EQ(b.m_bActive, 1);
  EXPECT_EQ(b.m_values1, std::vector<double>{9.0});
  a.m_bArrays = 1;
  b = a;
  EXPECT_EQ(b.m_values1, (std::vector<double>{1.0, 2.0}));
}

TEST(Parameter, ARecordReadsBackAsWritten) {
  CParameter a;
  a.m_strName = "Kz/Kr";
  a.Set(0.5, 0.1, 0.9, 1);
  a.m_strUnits = "ft";
  a.m_nDimension = 4;
  a.m_bArrays = 1;
  a.m_values1 = {1.5, 2.5, 3.5};
  a.m_values2 = {};
  CArchive out;
  a.Serialize(out);
  // name (1 + 5) + 3 doubles + int + 2 doubles + units (1 + 2) + 2 ints + (4 + 24) + 4
  EXPECT_EQ(out.GetBuffer().size(), 6u + 24 + 4 + 16 + 3 + 8 + 28 + 4);
  CArchive in(out.GetBuffer());
  CParameter b;
  b.m_values2 = {7.0};
  b.Serialize(in);
  EXPECT_EQ(b.m_strName, "Kz/Kr");
  EXPECT_EQ(b.m_dMax, 0.9);
  EXPECT_EQ(b.m_strUnits, "ft");
  EXPECT_EQ(b.m_nDimension, 4);
  EXPECT_EQ(b.m_values1, a.m_values1);
  EXPECT_TRUE(b.m_values2.empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "model/undo_snapshot.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

class UndoTest : public ::testing::Test {
protected:
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};

  // Choosing a solution restarts the history and takes the first snapshot.
  void RestartHistory() {
    m_doc.m_nUndoLast = m_doc.m_nUndoPos = -1;
    m_doc.PushUndoState();
  }
  // Named values 7 and 8 (the snapshot keeps the well's radii instead), 49
  // and 55 are not part of a snapshot.
  static bool IsKept(int k) { return k != 7 && k != 8 && k != 49 && k != 55; }
  // A parameter change written back with a push: every kept value moves.
  void Change(double d) {
    for (int k = 0; k < kNamedValues; ++k)
      if (IsKept(k)) m_doc.m_namedValues[static_cast<size_t>(k)] += d * (k + 1);
    m_doc.m_dThickness += d;
    m_doc.m_dAnisotropy *= 0.5;
    m_doc.m_dTrenchLength += 3.0 * d;
    m_doc.PushUndoState();
  }
  int Size() const { return static_cast<int>(m_doc.m_undoList.size()); }
};

// A well that pumps, with radii rw and rc.
std::unique_ptr<CWell> PumpingWell(double rw, double rc) {
  auto p = std::make_unique<CWell>();
  p->SetWellValue(rw);
  p->SetCasingRadius(rc);
  return p;
}

// The chooser confirmed with the confined-group solution nCode.
void ConfirmSolution(CVeldDoc& doc, std::uint32_t nCode) {
  doc.SelectSolution(nCode);
  doc.m_nSolutionGroup = 1;
  doc.m_nSolutionIndex = static_cast<int>(nCode & 0xFFFF);
  doc.m_bSolutionChosen = 1;
  doc.UpdateSolutionState(1, 1);
}

}  // namespace

TEST_F(UndoTest, NewDocumentHoldsOneEmptySnapshot) {
  ASSERT_EQ(Size(), 1);
  EXPECT_EQ(m_doc.m_nUndoPos, 0);
  EXPECT_EQ(m_doc.m_nUndoLast, 0);
  EXPECT_EQ(m_doc.m_bUndoEnabled, 1);
  EXPECT_FALSE(m_doc.m_undoList[0]->HasRadii());
  EXPECT_EQ(m_doc.m_undoList[0]->GetValue(0), 0.0);
}

TEST_F(UndoTest, SnapshotKeepsItsValuesInTheirOrder) {
  for (int k = 0; k < kNamedValues; ++k) m_doc.m_namedValues[static_cast<size_t>(k)] = 100.0 + k;
  m_doc.m_dThickness = 7.0;
  m_doc.m_dAnisotropy = 0.25;
  m_doc.m_dFractureLength = 3.0;
  m_doc.m_dFractureRadius = 4.0;
  m_doc.m_dTrenchLength = 5.0;
  auto well = PumpingWell(0.5, 0.4);
  m_doc.m_nTestType = kTestPumping;
  m_doc.m_pumpingWells = {well.get()};
  m_doc.m_nPumpingWells = 1;
  CUndoSnapshot snap;
  snap.CaptureFrom(m_doc);
  std::vector<double> expected;
  for (int k = 0; k <= 6; ++k) expected.push_back(100.0 + k);
  expected.push_back(0.5);
  expected.push_back(0.4);
  for (int k = 9; k <= 41; ++k) expected.push_back(100.0 + k);
  for (double v : {7.0, 0.25, 3.0, 4.0, 5.0}) expected.push_back(v);
  for (int k = 42; k <= 48; ++k) expected.push_back(100.0 + k);
  for (int k = 50; k <= 54; ++k) expected.push_back(100.0 + k);
  for (int k = 56; k <= 64; ++k) expected.push_back(100.0 + k);
  ASSERT_EQ(expected.size(), static_cast<size_t>(CUndoSnapshot::kValueCount));
  for (int i = 0; i < CUndoSnapshot::kValueCount; ++i)
    EXPECT_EQ(snap.GetValue(i), expected[static_cast<size_t>(i)]) << i;
  EXPECT_TRUE(snap.HasRadii());
}

TEST_F(UndoTest, UndoAndRedoStepThroughTheHistory) {
  RestartHistory();
  EXPECT_EQ(m_doc.m_nUndoPos, 0);
  EXPECT_EQ(Size(), 1);  // the first snapshot was reused
  const auto v0 = m_doc.m_namedValues;
  Change(0.1);
  const auto v1 = m_doc.m_namedValues;
  const double b1 = m_doc.m_dThickness, a1 = m_doc.m_dAnisotropy, t1 = m_doc.m_dTrenchLength;
  Change(0.2);
  const auto v2 = m_doc.m_namedValues;
  Change(0.3);
  for (int k : {7, 8, 49, 55}) m_doc.m_namedValues[static_cast<size_t>(k)] = 99.0 + k;
  const auto v3 = m_doc.m_namedValues;
  EXPECT_EQ(m_doc.m_nUndoPos, 3);
  EXPECT_EQ(m_doc.m_nUndoLast, 3);

  m_doc.m_bDataChanged = 0;
  m_doc.UndoStep();
  m_doc.UndoStep();
  EXPECT_EQ(m_doc.m_nUndoPos, 1);
  EXPECT_LT(m_doc.m_nUndoPos, m_doc.m_nUndoLast);  // Redo is possible
  EXPECT_EQ(m_doc.m_bDataChanged, 1);
  EXPECT_EQ(m_doc.m_dThickness, b1);
  EXPECT_EQ(m_doc.m_dAnisotropy, a1);
  EXPECT_EQ(m_doc.m_dTrenchLength, t1);
  for (int k = 0; k < kNamedValues; ++k) {
    const auto i = static_cast<size_t>(k);
    EXPECT_EQ(m_doc.m_namedValues[i], IsKept(k) ? v1[i] : v3[i]) << k;
  }

  // Redo returns exactly the later values, named values 42 to 48 included.
  m_doc.RedoStep();
  EXPECT_EQ(m_doc.m_nUndoPos, 2);
  for (int k = 42; k <= 48; ++k)
    EXPECT_EQ(m_doc.m_namedValues[static_cast<size_t>(k)], v2[static_cast<size_t>(k)]);
  m_doc.RedoStep();
  EXPECT_EQ(m_doc.m_namedValues, v3);
  m_doc.RedoStep();  // nothing left to redo
  EXPECT_EQ(m_doc.m_nUndoPos, 3);

  // Back to the start and a new change: the redo part is given up, the list
  // keeps its snapshots for reuse.
  m_doc.UndoStep();
  m_doc.UndoStep();
  m_doc.UndoStep();
  for (int k = 0; k < kNamedValues; ++k) {
    if (!IsKept(k)) continue;
    EXPECT_EQ(m_doc.m_namedValues[static_cast<size_t>(k)], v0[static_cast<size_t>(k)]) << k;
  }
  m_doc.UndoStep();  // nothing before the first snapshot
  EXPECT_EQ(m_doc.m_nUndoPos, 0);
  m_doc.RedoStep();
  Change(0.5);
  EXPECT_EQ(m_doc.m_nUndoPos, 2);
  EXPECT_EQ(m_doc.m_nUndoLast, 2);
  EXPECT_EQ(Size(), 4);
}

TEST_F(UndoTest, StaleSnapshotsAreCutWhenTwentyFiveLieBehind) {
  RestartHistory();
  for (int i = 1; i < 30; ++i) Change(1.0);
  ASSERT_EQ(Size(), 30);
  ASSERT_EQ(m_doc.m_nUndoPos, 29);
  while (m_doc.m_nUndoPos > 4) m_doc.UndoStep();
  // From position 4 a push leaves 24 behind position 5: nothing is cut.
  Change(1.0);
  EXPECT_EQ(m_doc.m_nUndoPos, 5);
  EXPECT_EQ(Size(), 30);

  // From position 3 a push leaves 25 behind position 4: entries 5 to 29 go.
  while (m_doc.m_nUndoPos > 3) m_doc.UndoStep();
  Change(1.0);
  EXPECT_EQ(m_doc.m_nUndoPos, 4);
  EXPECT_EQ(m_doc.m_nUndoLast, 4);
  EXPECT_EQ(Size(), 5);
}

TEST_F(UndoTest, NoSnapshotWhileUndoIsSwitchedOff) {
  RestartHistory();
  m_doc.m_bUndoEnabled = 0;
  Change(1.0);
  EXPECT_EQ(m_doc.m_nUndoPos, 0);
  EXPECT_EQ(m_doc.m_nUndoLast, 0);
  EXPECT_EQ(Size(), 1);
}

TEST_F(UndoTest, RadiiOfThePumpingWellFollowTheHistory) {
  auto well = PumpingWell(0.5, 0.25);
  m_doc.m_nTestType = kTestPumping;
  m_doc.m_pumpingWells = {well.get()};
  m_doc.m_nPumpingWells = 1;
  RestartHistory();
  well->SetWellValue(0.123456789);
  well->SetCasingRadius(0.1);
  m_doc.PushUndoState();
  m_doc.UndoStep();
  EXPECT_EQ(well->GetRadius(), 0.5);
  EXPECT_EQ(well->GetCasingRadius(), 0.25);
  m_doc.RedoStep();
  EXPECT_EQ(well->GetRadius(), 0.123456789);
  EXPECT_EQ(well->GetCasingRadius(), 0.1);
}

TEST_F(UndoTest, SlugTestsNeverTouchTheWellRadii) {
  auto well = PumpingWell(0.5, 0.25);
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_pumpingWells = {well.get()};
  m_doc.m_nPumpingWells = 1;
  RestartHistory();
  const auto v0 = m_doc.m_namedValues;
  Change(1.0);
  well->SetWellValue(2.0);
  m_doc.UndoStep();
  EXPECT_EQ(m_doc.m_namedValues, v0);
  EXPECT_EQ(well->GetRadius(), 2.0);
  EXPECT_FALSE(m_doc.m_undoList[0]->HasRadii());

  // A snapshot taken during the slug test keeps no radii, so restoring it in
  // a pumping test leaves the well alone instead of writing zeros.
  m_doc.m_nTestType = kTestPumping;
  m_doc.RedoStep();
  m_doc.UndoStep();
  EXPECT_EQ(well->GetRadius(), 2.0);
  EXPECT_EQ(well->GetCasingRadius(), 0.25);
}

TEST_F(UndoTest, ASnapshotWithoutRadiiLeavesALaterPumpingWellAlone) {
  RestartHistory();  // no pumping well yet
  auto well = PumpingWell(0.3, 0.2);
  m_doc.m_nTestType = kTestPumping;
  m_doc.m_pumpingWells = {well.get()};
  m_doc.m_nPumpingWells = 1;
  Change(1.0);
  EXPECT_TRUE(m_doc.m_undoList[1]->HasRadii());
  m_doc.UndoStep();
  EXPECT_EQ(well->GetRadius(), 0.3);
  EXPECT_EQ(well->GetCasingRadius(), 0.2);
}

TEST_F(UndoTest, UndoRebuildsTheParameterRecordOfTheCurrentSolution) {
  CSolutionBase* pTheis = m_doc.FindSolution(0x10001);
  ASSERT_NE(pTheis, nullptr);
  m_doc.m_pSolution = pTheis;
  m_doc.m_bSolutionChosen = 1;
  m_doc.m_nSolutionGroup = 1;
  m_doc.m_nSolutionIndex = 1;
  m_doc.m_bDataValid = 1;
  m_doc.SetNamedValue(0, 25.0);  // T
  m_doc.SetNamedValue(1, 1e-4);  // S
  m_doc.UpdateSolutionState(0, 0);
  RestartHistory();
  ASSERT_EQ(m_doc.m_paramValues[1], 25.0);

  // New values written back through the solution with a push.
  m_doc.m_paramValues[1] = 31.415926535897931;
  m_doc.m_paramValues[2] = 2.718281828459045e-5;
  m_doc.ApplySolutionToDocument(0, 1);
  EXPECT_EQ(m_doc.m_nUndoPos, 1);
  m_doc.UndoStep();
  EXPECT_EQ(m_doc.m_paramValues[1], 25.0);
  EXPECT_EQ(m_doc.m_paramValues[2], 1e-4);
  m_doc.RedoStep();
  EXPECT_EQ(m_doc.m_paramValues[1], 31.415926535897931);
  EXPECT_EQ(m_doc.m_paramValues[2], 2.718281828459045e-5);
}

// Open a data set, choose Theis, save, reopen, change a parameter from the toolbar
// and undo: the aquifer values come back as they were, not as zeros of a snapshot
// that the reopened document never took.
TEST(UndoAfterOpen, UndoAfterReopeningRestoresTheAquiferValues) {
  const std::filesystem::path dir = std::filesystem::path(VELD_TEST_OUTPUT_DIR) / "doc_undo_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path saved = dir / "korendijk_theis.vdr";
  constexpr std::uint32_t kTheis = 0x10001;
  {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    ASSERT_EQ(doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
    ConfirmSolution(doc, kTheis);
    ASSERT_EQ(doc.m_pSolution, doc.FindSolution(kTheis));
    ASSERT_TRUE(doc.OnSaveDocument(saved.string()));
  }
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  ASSERT_EQ(doc.OnOpenDocument(saved), 1);
  ASSERT_EQ(doc.m_pSolution, doc.FindSolution(kTheis));
  const double b = doc.m_dThickness;
  const double dKzKr = doc.m_dAnisotropy;
  const std::array<double, kNamedValues> named = doc.m_namedValues;
  ASSERT_EQ(b, 7.0);
  const double T = doc.m_paramValues[1];
  ASSERT_GT(T, 0.0);
  // A new value from the toolbar's value combo.
  doc.m_paramValues[1] = 2.0 * T;
  doc.ApplySolutionToDocument(1, 1);
  ASSERT_EQ(doc.m_nUndoPos, 1);
  doc.UndoStep();
  EXPECT_EQ(doc.m_dThickness, b);
  EXPECT_EQ(doc.m_dAnisotropy, dKzKr);
  EXPECT_EQ(doc.m_namedValues, named);
  EXPECT_EQ(doc.m_paramValues[1], T);
}

// A position whose snapshot was never taken has nothing to give back: stepping onto
// it leaves every value where it is.
TEST_F(UndoTest, AnUncapturedSnapshotIsNeverApplied) {
  m_doc.m_dThickness = 7.0;
  m_doc.m_dAnisotropy = 0.25;
  m_doc.m_namedValues[0] = 12.5;
  m_doc.PushUndoState();  // a change written back before any solution was chosen
  ASSERT_EQ(m_doc.m_nUndoPos, 1);
  m_doc.UndoStep();
  EXPECT_EQ(m_doc.m_nUndoPos, 0);
  EXPECT_EQ(m_doc.m_dThickness, 7.0);
  EXPECT_EQ(m_doc.m_dAnisotropy, 0.25);
  EXPECT_EQ(m_doc.m_namedValues[0], 12.5);
}

// The fitted radii of a finite-diameter well are the first pumping well's: the
// record starts from them, applying it moves the well, and undo moves it back.
TEST(UndoAfterOpen, FittedCasingRadiusIsThePumpingWells) {
  constexpr std::uint32_t kPapadopulosCooper = 0x10003;
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  ASSERT_EQ(doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
  ASSERT_FALSE(doc.m_pumpingWells.empty());
  CWell& well = *doc.m_pumpingWells.front();
  well.SetWellValue(0.2);
  well.SetCasingRadius(0.15);
  ConfirmSolution(doc, kPapadopulosCooper);
  ASSERT_EQ(doc.m_pSolution, doc.FindSolution(kPapadopulosCooper));
  ASSERT_EQ(doc.m_nParamCount, 4);  // T, S, r(w), r(c)
  EXPECT_EQ(doc.m_paramValues[3], 0.2);
  EXPECT_EQ(doc.m_paramValues[4], 0.15);
  doc.m_paramValues[4] = 0.37;
  doc.ApplySolutionToDocument(1, 1);
  EXPECT_EQ(well.GetCasingRadius(), 0.37);
  EXPECT_EQ(well.GetRadius(), 0.2);
  doc.UndoStep();
  EXPECT_EQ(well.GetCasingRadius(), 0.15);
}

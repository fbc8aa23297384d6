// The document's side of Edit>Wells and the well editor: deleting and moving wells in the
// list of all wells, the command's refresh, and the record of the editor applied to a well
// and its document.
#include <gtest/gtest.h>

#include "model/doc_test_helpers.h"
#include "model/well_edit_record.h"

namespace veld {
namespace {

// Answers the well list with a scripted change: the given well renamed.
class CWellSheetUi : public CRecordingUi {
public:
  bool RunWellSheet(CVeldDoc& doc) override {
    ++nSheets;
    if (nRename < 0) return false;
    doc.m_wells[static_cast<size_t>(nRename)]->SetName("renamed");
    return true;
  }
  bool EditWell(WellEditRequest& rq) override {
    edited.push_back(rq.pWell);
    return true;
  }
  int nSheets = 0;
  int nRename = -1;
  std::vector<CWell*> edited;
};

class DocWellsTest : public ::testing::Test, public CDocFixture {
protected:
  void AddObsWells(int n) {
    for (int i = 0; i < n; ++i)
      SetObs(AddWell(WellName(i + 1), i, 0.0), {{1.0, 0.5}, {2.0, 0.4}});
    m_doc.BuildWellLists();
  }
};

TEST_F(DocWellsTest, DeletingEveryWellIsRefusedAndNoListKeepsADeletedWell) {
  AddObsWells(3);
  SetRates(*m_doc.m_wells[2], {{0.0, 1.0}});
  m_doc.BuildWellLists();
  ASSERT_EQ(m_doc.m_pumpingWells.size(), 1u);

  EXPECT_FALSE(m_doc.DeleteWells({0, 1, 2}));
  EXPECT_FALSE(m_doc.DeleteWells({2, 0, 1, 1}));
  EXPECT_FALSE(m_doc.DeleteWells({}));
  EXPECT_EQ(m_doc.m_wells.size(), 3u);

  EXPECT_TRUE(m_doc.DeleteWells({2, 0}));
  ASSERT_EQ(m_doc.m_wells.size(), 1u);
  EXPECT_EQ(m_doc.m_wells[0]->GetName(), "W2");
  EXPECT_EQ(m_doc.m_wells[0]->GetIndex(), 0);
  EXPECT_TRUE(m_doc.m_pumpingWells.empty());
  ASSERT_EQ(m_doc.m_observationWells.size(), 1u);
  EXPECT_EQ(m_doc.m_observationWells[0], m_doc.m_wells[0].get());
}

TEST_F(DocWellsTest, UndoNeverGivesADeletedPumpingWellsRadiiToAnother) {
  AddObsWells(3);
  SetRates(*m_doc.m_wells[0], {{0.0, 1.0}});
  SetRates(*m_doc.m_wells[1], {{0.0, 2.0}});
  m_doc.m_wells[1]->SetRadii(0.3, 0.3, 0.3, 0.0, 0.0);
  m_doc.BuildWellLists();
  m_doc.PushUndoState();  // holds the radii 0.1 of W1, the first pumping well
  m_doc.PushUndoState();

  ASSERT_TRUE(m_doc.DeleteWells({0}));
  ASSERT_EQ(m_doc.m_pumpingWells.front()->GetName(), "W2");
  m_doc.UndoStep();
  EXPECT_EQ(m_doc.m_wells[0]->GetRadius(), 0.3);
  EXPECT_EQ(m_doc.m_wells[0]->GetCasingRadius(), 0.3);

  // Deleting another well keeps the radii where they belong.
  m_doc.m_wells[0]->SetRadii(0.4, 0.4, 0.4, 0.0, 0.0);
  m_doc.PushUndoState();
  m_doc.m_wells[0]->SetRadii(0.5, 0.5, 0.5, 0.0, 0.0);
  m_doc.PushUndoState();
  ASSERT_TRUE(m_doc.DeleteWells({1}));
  m_doc.UndoStep();
  EXPECT_EQ(m_doc.m_wells[0]->GetRadius(), 0.4);
}

TEST_F(DocWellsTest, MovingAWellRenumbersTheList) {
  AddObsWells(3);
  EXPECT_FALSE(m_doc.MoveWell(0, 3));
  EXPECT_FALSE(m_doc.MoveWell(-1, 0));
  EXPECT_TRUE(m_doc.MoveWell(2, 0));
  EXPECT_EQ(m_doc.m_wells[0]->GetName(), "W3");
  EXPECT_EQ(m_doc.m_observationWells[0], m_doc.m_wells[0].get());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_doc.m_wells[static_cast<size_t>(i)]->GetIndex(), i);

  m_doc.m_strTimeUnits = "sec";
  m_doc.m_strLengthUnits = "m";
  m_doc.m_strRateUnitText = "L/sec";
  CWell* pNew = m_doc.AddNewWell();
  EXPECT_EQ(pNew->GetIndex(), 3);
  EXPECT_EQ(pNew->GetTestType(), kTestPumping);
  // Every unit text is the document's, not only the time.
  EXPECT_EQ(pNew->GetTimeUnits(), "sec");
  EXPECT_EQ(pNew->GetLengthUnits(), "m");
  EXPECT_EQ(pNew->GetRateUnits(), "L/sec");
}

// Wells added one after another are drawn with different symbols, the five shapes in turn.
TEST_F(DocWellsTest, AddedWellsTakeTheShapesInTurn) {
  const std::vector<std::pair<int, std::string>> expected{{1, "square"},   {2, "cross"},   {3, "circle"},
                                                          {4, "triangle"}, {5, "diamond"}, {1, "square"}};
  for (const auto& [nCode, strName] : expected) {
    const CWell* p = m_doc.AddNewWell();
    EXPECT_EQ(p->m_obsSymbol.nCode, nCode) << p->GetIndex();
    EXPECT_EQ(p->m_obsSymbol.strName, strName) << p->GetIndex();
  }
}

TEST(DocWellsCommand, EditWellsRefreshesOnlyAfterAChange) {
  CWellSheetUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  doc.m_nTestType = kTestPumping;
  doc.AddNewWell();
  CHintView view;
  doc.AddObserver(&view);

  doc.OnEditWells();
  EXPECT_EQ(ui.nSheets, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(view.hints.empty());

  ui.nRename = 0;
  doc.m_bDataChanged = 0;
  doc.OnEditWells();
  EXPECT_EQ(doc.m_wells[0]->GetName(), "renamed");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_bDataChanged, 1);
  EXPECT_EQ(view.hints, std::vector<int>{5});

  // A single-well slug solution edits the test well directly.
  doc.m_nTestType = kTestSlug;
  doc.m_bSolutionChosen = 1;
  doc.m_bFirstObsWellOnly = 1;
  doc.OnEditWells();
  EXPECT_EQ(ui.nSheets, 2);
  ASSERT_EQ(ui.edited.size(), 1u);
  EXPECT_EQ(ui.edited[0], doc.m_wells[0].get());
  doc.RemoveObserver(&view);
}

// The well sheet shows the wells of one kind of test: an untyped data set (File > New >
// Default) asks for its test type first, and stays untyped, its wells unedited, on Cancel.
TEST(DocWellsCommand, AnUntypedDataSetIsTypedBeforeItsWells) {
  CWellSheetUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  doc.m_nTestType = kTestNone;
  doc.OnEditWells();
  ASSERT_EQ(ui.TestTypeRequests().size(), 1u);
  EXPECT_EQ(ui.nSheets, 0);
  EXPECT_EQ(doc.m_nTestType, kTestNone);
  EXPECT_FALSE(doc.IsModified());

  ui.QueueTestType(kTestPumping);
  doc.OnEditWells();
  EXPECT_EQ(ui.TestTypeRequests().size(), 2u);
  EXPECT_EQ(doc.m_nTestType, kTestPumping);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(ui.nSheets, 1);

  // A typed data set goes straight to its wells.
  doc.OnEditWells();
  EXPECT_EQ(ui.TestTypeRequests().size(), 2u);
  EXPECT_EQ(ui.nSheets, 2);
}

TEST_F(DocWellsTest, SlugRecordStoresTheWellAndTheDocumentValuesAsOneUndoStep) {
  m_doc.m_nTestType = kTestSlug;
  AddObsWells(1);
  CWell& well = *m_doc.m_wells[0];
  WellEditRecord rec = WellEditRecord::From(m_doc, well);
  EXPECT_TRUE(rec.IsSlug());
  EXPECT_TRUE(rec.IsTestWell());
  rec.aquifer.m_dThickness = 20.0;
  rec.aquifer.m_dAnisotropy = 0.5;
  rec.dScreenTop = 0.0;
  rec.dScreenLength = 20.0;
  rec.dTransducerDepth = 3.0;
  rec.slug.m_slugCorrections[2] = 1;
  rec.slug.m_dKinematicViscosity = 1e-6;
  rec.slug.m_dGravity = 9.81;
  rec.slug.m_slugCorrections[0] = 1;
  rec.slug.m_slugCorrections[1] = 3;
  rec.slug.m_dSlugDepth = 0.3;
  const int nPos = m_doc.m_nUndoPos;
  m_doc.ApplyWellEdit(well, rec);
  EXPECT_EQ(m_doc.m_nUndoPos, nPos + 1);
  EXPECT_EQ(m_doc.m_dThickness, 20.0);
  EXPECT_EQ(m_doc.m_dAnisotropy, 0.5);
  EXPECT_EQ(m_doc.m_slugCorrections, (std::array<int, 3>{1, 3, 1}));
  EXPECT_EQ(m_doc.m_dKinematicViscosity, 1e-6);
  EXPECT_EQ(m_doc.m_dGravity, 9.81);
  EXPECT_EQ(m_doc.m_dSlugDepth, 0.3);
  EXPECT_EQ(well.m_nPenetration, kFullPenetration);
  EXPECT_EQ(well.GetScreenBottom(), 20.0);
  EXPECT_EQ(well.m_dTransducerDepth, 3.0);

  // The record read back from the document gives the same values.
  const WellEditRecord back = WellEditRecord::From(m_doc, well);
  EXPECT_EQ(back.slug.m_slugCorrections[1], 3);
  EXPECT_EQ(back.slug.m_dSlugDepth, 0.3);
  EXPECT_EQ(back.dScreenLength, 20.0);
}

TEST(WellEditPagesTable, PagesByTestTypeAndTestWell) {
  using P = WellEditPage;
  EXPECT_EQ(WellEditPages(kTestConstantHead, 0),
            (std::vector<P>{P::General, P::Construction, P::Radius, P::Rates, P::ConstantHead,
                            P::Observations, P::Symbols, P::Curves, P::Options}));
  EXPECT_EQ(WellEditPages(kTestConstantHead, 2), WellEditPages(kTestPumping, 0));
  EXPECT_EQ(WellEditPages(kTestSlug, 3).front(), P::GeneralSlug);
}

}  // namespace
}  // namespace veld

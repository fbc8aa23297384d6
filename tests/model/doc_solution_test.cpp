// The solution catalogue and the exchange of the parameter record with the
// current solution, with test-only solutions that map their two parameters to
// chosen slots of the named store.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/solution_catalogue.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/test_solution.h"

using namespace veld;

namespace {

// A solution whose two parameters live in named slots nSlot1 and nSlot2.
class CSlotSolution : public CTestSolution {
public:
  CSlotSolution(std::uint32_t nCode, int nSlot1, int nSlot2)
      : CTestSolution(static_cast<int>(nCode >> 16), static_cast<int>(nCode & 0xFFFF)),
        m_nSlot1(nSlot1),
        m_nSlot2(nSlot2) {
    SetStrings("Slot", "Slot solution", "Confined>Slot");
  }
  int InitParameters(SolutionHost& host) override {
    ++m_nInitCalls;
    ParamRecord& rec = host.Params();
    rec.m_nParamCount = 2;
    const int slots[] = {0, m_nSlot1, m_nSlot2};
    for (int i = 1; i <= 2; ++i) {
      rec.m_paramValues[i] = host.GetNamedValue(slots[i]);
      rec.m_paramMin[i] = host.NamedStore().m_namedMin[static_cast<size_t>(slots[i])];
      rec.m_paramMax[i] = host.NamedStore().m_namedMax[static_cast<size_t>(slots[i])];
      rec.m_paramNames[i] = std::string(1, 'p').append(std::to_string(slots[i]));
    }
    return 2;
  }
  void StoreParameters(SolutionHost& host) override {
    ++m_nStoreCalls;
    host.SetNamedValue(m_nSlot1, host.Params().m_paramValues[1]);
    host.SetNamedValue(m_nSlot2, host.Params().m_paramValues[2]);
  }
  void SetParameterFactors(SolutionHost& host) override {
    ParamRecord& rec = host.Params();
    for (int i = 1; i <= rec.m_nParamCount; ++i) rec.m_paramFactors[i] = 1.0;
  }

  int m_nSlot1, m_nSlot2;
  int m_nInitCalls = 0;
  int m_nStoreCalls = 0;
};

// Classes for a test catalogue: one that sets its own code, one built with it.
class CTheisLike : public CSlotSolution {
public:
  CTheisLike() : CSlotSolution(0x10001, 0, 1) {}
};
class CShadow : public CSlotSolution {
public:
  CShadow() : CSlotSolution(0x10001, 27, 28) {}
};
class CCoded : public CSlotSolution {
public:
  explicit CCoded(std::uint32_t nCode) : CSlotSolution(nCode, 0, 1) {}
};

class DocSolutionTest : public ::testing::Test {
protected:
  // Makes s current the way the solution chooser does, without the history.
  void Choose(CSolutionBase& s) {
    m_doc.m_pSolution = &s;
    m_doc.m_bSolutionChosen = 1;
    m_doc.m_nSolutionGroup = s.GetGroup();
    m_doc.m_nSolutionIndex = s.GetIndex();
  }

  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};
};

}  // namespace

TEST(SolutionCatalogue, SearchByCodeTakesTheFirstMatchInOrder) {
  const SolutionCatalogueEntry entries[] = {
      {"CTheisLike", 0x10001, &MakeSolution<CTheisLike>},
      {"CCoded", 0x10100, &MakeSolutionWithCode<CCoded>},
      {"CNotYetBuilt", 0x10200, nullptr},
      {"CCoded", 0x30100, &MakeSolutionWithCode<CCoded>},
      {"CShadow", 0x10001, &MakeSolution<CShadow>},
  };
  const SolutionCatalogueEntry outside[] = {{"CShadow", 0x10001, &MakeSolution<CShadow>}};
  CSolutionCatalogue cat(entries, outside);

  ASSERT_EQ(cat.GetSize(), 5);
  EXPECT_EQ(cat[2], nullptr);  // a class that does not exist keeps its place empty
  EXPECT_EQ(cat.Find(0x10200), nullptr);
  EXPECT_EQ(cat.Find(0), nullptr);

  // The first of two objects with one code wins; the object outside never does.
  ASSERT_NE(cat.Find(0x10001), nullptr);
  EXPECT_EQ(cat.Find(0x10001), cat[0]);
  EXPECT_EQ(cat.IndexOf(cat.Find(0x10001)), 0);

  // Two objects of one class are found by their distinct codes.
  EXPECT_EQ(cat.Find(0x10100), cat[1]);
  EXPECT_EQ(cat.Find(0x30100), cat[3]);
  EXPECT_NE(cat[1], cat[3]);
  EXPECT_EQ(cat[3]->GetCode(), 0x30100u);
  EXPECT_EQ(cat[3]->GetGroup(), kGroupUnconfined);

  // The object outside the catalogue exists and is reachable by name only.
  EXPECT_EQ(cat.Objects().size(), 5u);
  CSolutionBase* pOutside = cat.Objects().back().get();
  EXPECT_EQ(cat.IndexOf(pOutside), -1);
  EXPECT_EQ(cat.FindEmbedded("CShadow"), cat[4]);  // the first object of the class
  EXPECT_EQ(cat.FindEmbedded("CNotYetBuilt"), nullptr);
}

TEST(SolutionCatalogue, DocumentCatalogueHasNinetyDistinctCodesInItsOrder) {
  const auto cat = DocumentSolutionCatalogue();
  ASSERT_EQ(cat.size(), 90u);
  std::set<std::uint32_t> codes;
  for (const SolutionCatalogueEntry& e : cat) codes.insert(e.nCode);
  EXPECT_EQ(codes.size(), 90u);

  EXPECT_STREQ(cat[0].pClassName, "CSolTheis1935Hantush1961");
  EXPECT_EQ(cat[0].nCode, 0x10001u);
  EXPECT_STREQ(cat[89].pClassName, "CSolBarkerBlack1983");

  // The classes with several objects, at their places, with the codes they get.
  struct Place {
    int nIndex;
    const char* pClass;
    std::uint32_t nCode;
  };
  const Place places[] = {
      {68, "CSolBouwerRice1976", 0x10100}, {69, "CSolHvorslev1951", 0x10300},
      {73, "CSolHyder1994", 0x10400},      {74, "CSolHyder1994", 0x10500},
      {81, "CSolBouwerRice1976", 0x30100}, {82, "CSolHvorslev1951", 0x30200},
      {85, "CSolHyder1994", 0x30400},      {86, "CSolHyder1994", 0x30500},
  };
  int nDuplicates = 0;
  for (const SolutionCatalogueEntry& e : cat) {
    const std::string s = e.pClassName;
    nDuplicates += s == "CSolBouwerRice1976" || s == "CSolHvorslev1951" || s == "CSolHyder1994";
  }
  EXPECT_EQ(nDuplicates, 8);
  for (const Place& p : places) {
    EXPECT_STREQ(cat[static_cast<size_t>(p.nIndex)].pClassName, p.pClass) << p.nIndex;
    EXPECT_EQ(cat[static_cast<size_t>(p.nIndex)].nCode, p.nCode) << p.nIndex;
  }

  // The classes kept outside are not in the catalogue.
  for (const SolutionCatalogueEntry& o : EmbeddedOutsideCatalogue())
    for (const SolutionCatalogueEntry& e : cat) EXPECT_STRNE(o.pClassName, e.pClassName);
}

TEST_F(DocSolutionTest, NewDocumentSearchesItsNinetyPlaces) {
  EXPECT_EQ(m_doc.m_solutions.GetSize(), 90);
  EXPECT_EQ(m_doc.m_pSolution, nullptr);
  // Every code finds the object at its own place (empty while its class is missing).
  const auto cat = DocumentSolutionCatalogue();
  for (int i = 0; i < 90; ++i) {
    EXPECT_EQ(m_doc.FindSolution(cat[static_cast<size_t>(i)].nCode), m_doc.m_solutions[i]) << i;
    if (m_doc.m_solutions[i]) {
      EXPECT_EQ(m_doc.m_solutions[i]->GetCode(), cat[static_cast<size_t>(i)].nCode) << i;
    }
  }
  EXPECT_EQ(m_doc.FindSolution(0x10013), nullptr);  // embedded outside the catalogue
}

// A class missing from the build can be stood in at its own place, and only there.
TEST_F(DocSolutionTest, StandInTakesOnlyAnEmptyPlaceOfItsCode) {
  // Every place of the document's catalogue holds its class, so a catalogue with
  // one place left empty (as a failed allocation leaves it) shows the rule.
  const auto cat = DocumentSolutionCatalogue();
  const SolutionCatalogueEntry entries[] = {cat[0], {"CSolEmpty", 0x10010, nullptr}};
  CSolutionCatalogue solutions(entries, {});
  ASSERT_EQ(solutions[1], nullptr);
  auto make = [](std::uint32_t n) {
    return std::make_unique<CTestSolution>(static_cast<int>(n >> 16), static_cast<int>(n & 0xFFFF));
  };
  EXPECT_TRUE(solutions.Install(make(0x10010)));
  ASSERT_NE(solutions.Find(0x10010), nullptr);
  EXPECT_EQ(solutions.IndexOf(solutions.Find(0x10010)), 1);
  EXPECT_FALSE(solutions.Install(make(0x10010)));  // now taken
  EXPECT_FALSE(solutions.Install(make(cat[0].nCode)));  // the class is built
  EXPECT_FALSE(solutions.Install(make(0x10013)));  // no place in the catalogue
  EXPECT_FALSE(solutions.Install(nullptr));
}

TEST_F(DocSolutionTest, ChoosingBuildsTheRecordFromTheNamedStore) {
  CSlotSolution a(0x10001, 0, 1);
  m_doc.SetNamedValue(0, 250.0);
  m_doc.m_bDataValid = 1;
  Choose(a);
  EXPECT_TRUE(m_doc.IsParamRecordStale());
  m_doc.UpdateSolutionState(0, 0);
  EXPECT_FALSE(m_doc.IsParamRecordStale());
  EXPECT_EQ(m_doc.m_nParamCount, 2);
  EXPECT_EQ(m_doc.m_paramValues[1], 250.0);
  EXPECT_EQ(m_doc.m_paramValues[2], 0.001);
  EXPECT_EQ(m_doc.m_paramInitial[1], 250.0);
  EXPECT_EQ(m_doc.m_paramMax[2], 0.1);
  EXPECT_EQ(m_doc.m_strAquiferType, "Confined");
  EXPECT_EQ(m_doc.m_strSolutionTitle, "Confined\tSlot solution");
  EXPECT_EQ(m_doc.m_paramActive[15], 1);

  // New values go back into the slots through the solution.
  m_doc.m_paramValues[1] = 12.5;
  m_doc.ApplySolutionToDocument(0, 1);
  EXPECT_EQ(m_doc.GetNamedValue(0), 12.5);
  EXPECT_EQ(a.m_nStoreCalls, 1);
}

TEST_F(DocSolutionTest, ChoosingWhileTheDataHaveErrorsNeverWritesTheOldRecordIntoNewSlots) {
  CSlotSolution a(0x10001, 0, 1), b(0x10002, 27, 28);
  a.m_nDefaultTransform = 0;
  b.m_nDefaultTransform = 0x100;
  b.m_bComposite = true;
  m_doc.m_bDataValid = 1;
  Choose(a);
  m_doc.UpdateSolutionState(0, 0);
  m_doc.m_paramValues[1] = 500.0;
  m_doc.ApplySolutionToDocument(0, 0);

  // The data check now reports errors, and the user chooses b.
  m_doc.m_bDataValid = 0;
  Choose(b);
  m_doc.UpdateSolutionState(0, 0);
  // The record still shows a's parameters, while the copies follow b ...
  EXPECT_EQ(b.m_nInitCalls, 0);
  EXPECT_EQ(m_doc.m_nParamCount, 2);
  EXPECT_EQ(m_doc.m_paramNames[1], "p0");
  EXPECT_EQ(m_doc.m_paramValues[1], 500.0);
  EXPECT_EQ(m_doc.m_nTransformCode, 0x100);
  EXPECT_EQ(m_doc.m_bCompositeAvailable, 1);
  // ... but it is stale: an edit written back leaves b's slots alone.
  EXPECT_TRUE(m_doc.IsParamRecordStale());
  m_doc.ApplySolutionToDocument(1, 1);
  EXPECT_EQ(b.m_nStoreCalls, 0);
  EXPECT_EQ(m_doc.GetNamedValue(27), 1.0);
  EXPECT_EQ(m_doc.GetNamedValue(28), 0.001);

  // Once the data are valid the record is b's own and is written back.
  m_doc.m_bDataValid = 1;
  m_doc.UpdateSolutionState(0, 0);
  EXPECT_FALSE(m_doc.IsParamRecordStale());
  EXPECT_EQ(m_doc.m_paramValues[1], 1.0);
  m_doc.m_paramValues[1] = 3.0;
  m_doc.ApplySolutionToDocument(0, 0);
  EXPECT_EQ(m_doc.GetNamedValue(27), 3.0);
  EXPECT_EQ(m_doc.GetNamedValue(0), 500.0);

  // The same solution refreshed with errors keeps a record that is still its own.
  m_doc.m_bDataValid = 0;
  m_doc.UpdateSolutionState(0, 0);
  EXPECT_FALSE(m_doc.IsParamRecordStale());
}

TEST_F(DocSolutionTest, KeepFamilyFlagDecidesTheToolbarParameter) {
  CSlotSolution a(0x10001, 0, 1);
  a.m_nDefaultFamilyParam = 2;
  m_doc.m_bDataValid = 1;
  Choose(a);
  m_doc.m_nFamilyParam = 1;
  m_doc.UpdateSolutionState(0, 0);
  EXPECT_EQ(m_doc.m_nFamilyParam, 1);
  m_doc.UpdateSolutionState(0, 1);
  EXPECT_EQ(m_doc.m_nFamilyParam, 2);
  EXPECT_EQ(m_doc.m_nFamilyParamCount, 1);
}

TEST_F(DocSolutionTest, CapabilityCopiesFollowTheSolution) {
  CSlotSolution a(0x10001, 0, 1);
  a.m_bPartialPenetration = true;
  a.m_bPartialPenetrationDefault = true;
  a.m_bImageWells = true;
  a.m_bMatchSpare = true;
  a.m_bWellLoss = true;
  a.m_bRecovery = true;
  a.m_nFamilyKind = 4;
  a.m_nFamilyOption = 5;
  a.m_bSingleWell = true;
  a.m_axisPermissions[0] = 1;
  a.m_axisPermissions[4] = 1;
  Choose(a);
  m_doc.CopySolutionCaps();
  m_doc.CopySolutionOptions();
  EXPECT_EQ(m_doc.m_bPartialPenetration, 1);
  EXPECT_EQ(m_doc.m_bImageWells, 1);
  EXPECT_EQ(m_doc.m_bMultipleWells, 1);
  EXPECT_EQ(m_doc.m_bWellLoss, 1);
  EXPECT_EQ(m_doc.m_bRecoveryAllowed, 1);
  EXPECT_EQ(m_doc.m_nFamilyKind, 4);
  EXPECT_EQ(m_doc.m_nFamilyOption, 5);
  EXPECT_EQ(m_doc.m_bFirstObsWellOnly, 1);
  EXPECT_EQ(m_doc.m_axisPermissions, (std::array<int, 5>{1, 0, 0, 0, 1}));

  // Without the partial-penetration switch its default is not copied; a
  // constant-head solution always matches the first observation well only.
  a.m_bPartialPenetration = false;
  a.m_bSingleWell = false;
  a.m_bConstantHead = true;
  m_doc.CopySolutionCaps();
  EXPECT_EQ(m_doc.m_bPartialPenetration, 0);
  EXPECT_EQ(m_doc.m_bFirstObsWellOnly, 1);
}

TEST_F(DocSolutionTest, NormalizedHeadInSlugTests) {
  CSlotSolution bouwer(0x10100, 0, 1), dagan(0x30600, 0, 1), peres(0x11300, 0, 1), other(0x10200, 0, 1);
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_dSlugH0 = -0.5;

  Choose(bouwer);
  EXPECT_EQ(m_doc.SetShowNormalizedHead(0), 1);
  EXPECT_EQ(m_doc.m_nTransformCode, 2);
  EXPECT_TRUE(bouwer.m_bNormalizedHead);
  m_doc.m_dSlugH0 = 0.5;
  EXPECT_EQ(m_doc.SetShowNormalizedHead(0), 0);
  EXPECT_EQ(m_doc.m_nTransformCode, 0);

  Choose(dagan);
  EXPECT_EQ(m_doc.SetShowNormalizedHead(0), 1);
  EXPECT_EQ(m_doc.m_nTransformCode, 3);

  Choose(peres);
  m_doc.m_nTransformCode = 5;
  EXPECT_EQ(m_doc.SetShowNormalizedHead(0), 0);
  EXPECT_EQ(m_doc.m_nTransformCode, 5);

  Choose(other);
  EXPECT_EQ(m_doc.SetShowNormalizedHead(1), 1);
  EXPECT_EQ(m_doc.m_nTransformCode, 2);

  // Outside slug tests the switch stays, and only the solution hears of it.
  m_doc.m_nTestType = kTestPumping;
  m_doc.m_nTransformCode = 0;
  EXPECT_EQ(m_doc.SetShowNormalizedHead(0), 1);
  EXPECT_EQ(m_doc.m_nTransformCode, 0);
}

TEST_F(DocSolutionTest, NothingHappensWithoutASolution) {
  m_doc.m_nTransformCode = 0x101;
  m_doc.m_strSolutionTitle = "old";
  m_doc.UpdateSolutionState(1, 1);
  EXPECT_EQ(m_doc.m_nTransformCode, 0);
  EXPECT_EQ(m_doc.m_strSolutionTitle, "");
  const auto before = m_doc.m_namedValues;
  m_doc.m_paramValues[1] = 77.0;
  m_doc.ApplySolutionToDocument(1, 1);
  EXPECT_EQ(m_doc.m_namedValues, before);
  EXPECT_TRUE(m_doc.IsParamRecordStale());
}

TEST(DocMemory, ARecordThatCouldNotBeSizedIsNeverFilled) {
  CRecordingUi ui;
  CMemoryProfile profile;
  SimulateSeriesAllocationFailure(3);  // the fourth array of the record fails
  CVeldDoc doc(ui, profile);
  EXPECT_EQ(doc.m_bOutOfMemory, 1);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].strText, kMsgOutOfMemory);
  EXPECT_FALSE(doc.HasParamRecord());

  CSlotSolution a(0x10001, 0, 1);
  doc.m_bDataValid = 1;
  doc.m_pSolution = &a;
  doc.m_nSolutionGroup = 1;
  doc.m_nSolutionIndex = 1;
  doc.UpdateSolutionState(1, 1);
  EXPECT_EQ(a.m_nInitCalls, 0);
  EXPECT_TRUE(doc.IsParamRecordStale());
  doc.ApplySolutionToDocument(1, 1);
  EXPECT_EQ(a.m_nStoreCalls, 0);
  EXPECT_EQ(ui.Messages().size(), 1u);
}

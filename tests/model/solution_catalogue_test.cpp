// The whole solution catalogue against its table: every place holds its class in
// the catalogue's order, with its code, the title the lists show, the kind of test
// it analyses and whether the chooser offers it; and the embedded objects kept out
// of the catalogue are never found by code nor offered.

#include "model/solution_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "model/catalogue_table.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

using namespace veld;
using namespace veld::test;

namespace {

// The kind of test a solution analyses, as its switches tell it.
CatalogueTest KindOf(const CSolutionBase& s) {
  switch (s.GetTestType()) {
    case kSlugTest:
      return s.m_bStraightLine ? CatalogueTest::SlugLine : CatalogueTest::Slug;
    case kConstantHeadTest:
      if (s.UsesRecoveryPeriodOnly()) return CatalogueTest::RecoveryAfterConstantHead;
      return s.m_bStraightLine ? CatalogueTest::ConstantHeadLine : CatalogueTest::ConstantHead;
    default:
      break;
  }
  if (s.GetDescription().find("infiltration") != std::string::npos) return CatalogueTest::Infiltration;
  if (s.m_bWellLoss) return s.m_bStraightLine ? CatalogueTest::StepLine : CatalogueTest::Step;
  if (s.UsesRecoveryPeriodOnly()) return CatalogueTest::RecoveryLine;
  return s.m_bStraightLine ? CatalogueTest::PumpingLine : CatalogueTest::Pumping;
}

std::string FullTitle(const CatalogueRow& r) {
  std::string str = r.pGroup ? r.pGroup : CSolutionBase::GroupName(static_cast<int>(r.nCode >> 16));
  str += '\t';
  str += r.pTitle;
  return str;
}

// What an existing object must show for its row.
void ExpectRow(const CSolutionBase& s, const CatalogueRow& r, bool bInCatalogue) {
  SCOPED_TRACE(r.pClass);
  EXPECT_EQ(s.GetCode(), r.nCode);
  EXPECT_EQ(s.GetTitle(), FullTitle(r));
  EXPECT_EQ(s.GetListTitle(), r.pTitle);
  // The ratio method draws its own lines; the table says only that it analyses a pumping test.
  if (r.nTest == CatalogueTest::RatioMethod)
    EXPECT_EQ(s.GetTestType(), kPumpingTest);
  else
    EXPECT_EQ(static_cast<int>(KindOf(s)), static_cast<int>(r.nTest));
  switch (r.nOffered) {
    case CatalogueOffer::Yes:
      EXPECT_TRUE(s.m_bListed);
      EXPECT_TRUE(bInCatalogue);
      break;
    case CatalogueOffer::No:
    case CatalogueOffer::Setting:  // the default profile has no "Papadopulos1965"
      EXPECT_FALSE(s.m_bListed);
      EXPECT_TRUE(bInCatalogue);
      break;
    case CatalogueOffer::Outside:
      // The chooser lists catalogue places only, whatever the class's own switch says.
      EXPECT_FALSE(bInCatalogue);
      break;
  }
}

class SolutionCatalogueTable : public ::testing::Test {
protected:
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
};

TEST_F(SolutionCatalogueTable, EveryPlaceHoldsItsClassWithCodeTitleTestAndOfferState) {
  CVeldDoc doc(m_ui, m_profile);
  const auto entries = DocumentSolutionCatalogue();
  ASSERT_EQ(entries.size(), kCatalogueRows.size());
  ASSERT_EQ(doc.m_solutions.GetSize(), static_cast<int>(kCatalogueRows.size()));
  for (size_t i = 0; i < kCatalogueRows.size(); ++i) {
    const CatalogueRow& r = kCatalogueRows[i];
    SCOPED_TRACE(testing::Message() << "place " << i);
    EXPECT_STREQ(entries[i].pClassName, r.pClass);
    EXPECT_EQ(entries[i].nCode, r.nCode);
    const CSolutionBase* p = doc.m_solutions[static_cast<int>(i)];
    if (!p) {
      ADD_FAILURE() << r.pClass << " has no object";
      continue;
    }
    ExpectRow(*p, r, true);
    // A search by code finds exactly this place.
    EXPECT_EQ(doc.FindSolution(r.nCode), p);
  }
}

TEST_F(SolutionCatalogueTable, ObjectsOutsideTheCatalogueAreNeverFoundNorOffered) {
  CVeldDoc doc(m_ui, m_profile);
  const auto outside = EmbeddedOutsideCatalogue();
  for (const CatalogueRow& r : kOutsideRows) {
    const auto it = std::find_if(outside.begin(), outside.end(), [&](const SolutionCatalogueEntry& e) {
      return std::string(e.pClassName) == r.pClass;
    });
    ASSERT_NE(it, outside.end()) << r.pClass;
    EXPECT_EQ(it->nCode, r.nCode) << r.pClass;
    const CSolutionBase* p = doc.m_solutions.FindEmbedded(r.pClass);
    if (!p) {
      ADD_FAILURE() << r.pClass << " has no object";
      continue;
    }
    EXPECT_EQ(doc.m_solutions.IndexOf(p), -1) << r.pClass;
    EXPECT_NE(doc.FindSolution(r.nCode), p) << r.pClass;
    ExpectRow(*p, r, false);
  }
  // The model of the two Butler-Zhan slug classes is a base, found by no code.
  EXPECT_EQ(doc.FindSolution(0x1001A), nullptr);
  // The ratio method shares Theis's code: the search finds the Theis object.
  ASSERT_NE(doc.FindSolution(0x10001), nullptr);
  EXPECT_EQ(doc.m_solutions.IndexOf(doc.FindSolution(0x10001)), 0);
}

TEST_F(SolutionCatalogueTable, PapadopulosIsOfferedWhenTheSettingAsksAndFoundByCodeAlways) {
  for (int nSetting : {0, 1, 2}) {
    CMemoryProfile profile;
    if (nSetting) profile.WriteProfileInt("Settings", "Papadopulos1965", nSetting);
    CVeldDoc doc(m_ui, profile);
    const CSolutionBase* p = doc.FindSolution(0x10007);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_bListed, nSetting != 0) << nSetting;
    EXPECT_EQ(doc.m_solutions.IndexOf(p), 14);
  }
}

}  // namespace

/*
 * Checks the numbered tables of type-curve family values, the lookup that picks a table from a
 * solution code and a family parameter, and the document's own editable copies of those tables.
 * The fixture writes the code and parameter straight into the document, and the getters and
 * setters then find their list from these fields. GetFamilyValue and GetFamilyValueCount read the
 * built-in table, the getters ending in B read the document's copy, and both setters change that
 * copy. The last test covers RestoreSolutionSelections, which carries the numbered active flags
 * over to the named store for the chosen solution.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/type_curve_families.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

class FamilyTest : public ::testing::Test {
protected:
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  // Members are built in declaration order, so the two objects the document is constructed from
  // must stay above it.
  CVeldDoc m_doc{m_ui, m_profile};

  // Splits a code into its halves: 0x10003 becomes group 1 and index 3. Only the fields are set,
  // no solution object is chosen.
  void Choose(std::uint32_t nCode, int nFamilyParam) {
    m_doc.m_nSolutionGroup = static_cast<int>(nCode >> 16);
    m_doc.m_nSolutionIndex = static_cast<int>(nCode & 0xFFFF);
    m_doc.m_nFamilyParam = nFamilyParam;
  }
  std::vector<double> Preset() {
    std::vector<double> v;
    for (int i = 0; i < m_doc.GetFamilyValueCount(); ++i) v.push_back(m_doc.GetFamilyValue(i));
    return v;
  }
};

// The expected tables are spelled out here instead of being read from BuiltInFamilyTable, so a
// changed value in the code under test shows up.
const std::vector<double> kTable1 = {0.01, 0.02, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.2,
                                     0.3,  0.4,  0.6,  0.8,  1,    2,    3,    4,    5,   6};
const std::vector<double> kTable2 = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2,
                                     0.5,   1,     2,     5,    10,   20,   50};
const std::vector<double> kTable7 = {0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1};

}  // namespace

TEST(FamilyTables, SizesAndEndsOfTheBuiltInTables) {
  // Tables are numbered from 1, so table k has its size at k - 1. Numbers 0 and 20 lie just
  // outside the range and must give an empty table.
  const int kSizes[] = {20, 15, 19, 5, 10, 10, 7, 7, 10, 10, 10, 12, 10, 7, 10, 10, 5, 6, 7};
  for (int k = 1; k <= 19; ++k)
    EXPECT_EQ(BuiltInFamilyTable(k).size(), static_cast<size_t>(kSizes[k - 1])) << k;
  EXPECT_TRUE(BuiltInFamilyTable(0).empty());
  EXPECT_TRUE(BuiltInFamilyTable(20).empty());
  EXPECT_EQ(BuiltInFamilyTable(5).front(), 1e-10);
  EXPECT_EQ(BuiltInFamilyTable(15).back(), 0.1);
  EXPECT_EQ(BuiltInFamilyTable(11).front(), 0.0);
  EXPECT_EQ(BuiltInFamilyTable(11).back(), 100.0);
  EXPECT_EQ(BuiltInFamilyTable(3)[11], 1.5);
  EXPECT_EQ(BuiltInFamilyTable(12)[5], 0.75);
  EXPECT_EQ(BuiltInFamilyTable(19)[1], 5e-13);
}

TEST(FamilyTables, LookupByCodeAndFamilyParameter) {
  // Here s is the family parameter, and an nTable of 0 means that no table applies. The parameter
  // can decide the table: 0x10003 gives 9, 17 and 16 for 2, 3 and 4, but none for 5.
  const struct {
    std::uint32_t nCode;
    int s;
    int nTable;
  } kCases[] = {
      {0x10001, 1, 7},  {0x10001, 9, 7},  {0x10003, 2, 9},  {0x10003, 3, 17}, {0x10003, 4, 16},
      {0x10003, 5, 0},  {0x10006, 3, 1},  {0x10010, 1, 19}, {0x10018, 3, 18}, {0x10018, 5, 11},
      {0x10018, 4, 0},  {0x11100, 6, 14}, {0x30500, 2, 10}, {0x30C00, 2, 12}, {0x10800, 1, 13},
      {0x20003, 3, 1},  {0x20003, 4, 2},  {0x2000A, 4, 2},  {0x2000E, 3, 0},  {0x30004, 3, 3},
      {0x3000B, 1, 3},  {0x30A00, 4, 7},  {0x40002, 1, 6},  {0x4000E, 1, 8},  {0x40015, 7, 6},
      {0x40013, 8, 11}, {0x10002, 1, 0},  {0, 0, 0},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FamilyTableFor(c.nCode, c.s), c.nTable) << std::hex << c.nCode << " " << c.s;
  // No code chooses table 4.
  for (std::uint32_t g = 1; g <= 4; ++g)
    for (std::uint32_t i = 0; i < 0x2000; ++i)
      for (int s = 0; s <= 9; ++s) ASSERT_NE(FamilyTableFor(g << 16 | i, s), 4);
}

TEST_F(FamilyTest, PresetFamiliesOfTheDocumentedCases) {
  Choose(0x10003, 3);
  EXPECT_EQ(Preset(), (std::vector<double>{0.01, 0.02, 0.05, 0.1, 0.2}));
  // Table 17 has five values, so index 5 is the first one past its end.
  EXPECT_EQ(m_doc.GetFamilyValue(5), 0.0);
  EXPECT_EQ(m_doc.GetFamilyValue(-1), 0.0);
  Choose(0x10003, 5);
  EXPECT_EQ(m_doc.GetFamilyValueCount(), 0);
  EXPECT_EQ(m_doc.GetFamilyValueCountB(), 0);
  EXPECT_EQ(m_doc.GetFamilyValueB(0), 0.0);
  // For this code the four parameters tried, 0 among them, all lead to table 7.
  for (int s : {0, 1, 4, 7}) {
    Choose(0x10001, s);
    EXPECT_EQ(Preset(), kTable7) << s;
  }
  Choose(0x20003, 4);
  EXPECT_EQ(Preset(), kTable2);
  Choose(0x20003, 3);
  EXPECT_EQ(Preset(), kTable1);
}

TEST_F(FamilyTest, NewDocumentHasTheModesAndListsAsCopies) {
  EXPECT_EQ(m_doc.m_nFamilyMode, 1);
  EXPECT_EQ(m_doc.m_dFamilyUpperMultiplier, 2.0);
  EXPECT_EQ(m_doc.m_dFamilyLowerMultiplier, 0.5);
  for (int k = 1; k <= 19; ++k) {
    const auto table = BuiltInFamilyTable(k);
    EXPECT_EQ(m_doc.m_familyLists[static_cast<size_t>(k - 1)],
              std::vector<double>(table.begin(), table.end()))
        << k;
  }
}

TEST_F(FamilyTest, ACustomListChangesOnlyItsOwnList) {
  Choose(0x10006, 2);
  const auto before = m_doc.m_familyLists;
  // View>Options stores a list of three values.
  m_doc.SetFamilyValueB(3);
  // The count was set first: it cuts the copy of table 1 from 20 values to 3, which these calls
  // then overwrite.
  m_doc.SetFamilyValue(0, 0.5);
  m_doc.SetFamilyValue(1, 1.5);
  m_doc.SetFamilyValue(2, 2.5);
  EXPECT_EQ(m_doc.GetFamilyValueCountB(), 3);
  EXPECT_EQ(m_doc.GetFamilyValueB(1), 1.5);
  EXPECT_EQ(m_doc.GetFamilyValueB(3), 0.0);
  // Starts at 1 because list 0, the copy of table 1, is the one being edited.
  for (size_t k = 1; k < 19; ++k) EXPECT_EQ(m_doc.m_familyLists[k], before[k]) << k + 1;
  EXPECT_EQ(Preset(), kTable1);  // the built-in lookup is unchanged

  // A value beyond the end grows the list.
  m_doc.SetFamilyValue(5, 9.0);
  // Writing index 5 into three values makes the length 6, and index 4 in the gap reads as 0.
  EXPECT_EQ(m_doc.GetFamilyValueCountB(), 6);
  EXPECT_EQ(m_doc.GetFamilyValueB(4), 0.0);
  EXPECT_EQ(m_doc.GetFamilyValueB(5), 9.0);
  // Nothing happens without a chosen list, or for indices no series holds.
  m_doc.SetFamilyValue(-1, 1.0);
  m_doc.SetFamilyValueB(-2);
  m_doc.SetFamilyValue(70000, 1.0);
  EXPECT_EQ(m_doc.GetFamilyValueCountB(), 6);
  Choose(0x10002, 1);
  // This code has no table, so the whole array is compared to show that neither setter wrote into
  // some other list.
  const auto after = m_doc.m_familyLists;
  m_doc.SetFamilyValueB(2);
  m_doc.SetFamilyValue(0, 7.0);
  EXPECT_EQ(m_doc.m_familyLists, after);
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(FamilyTest, OlderActiveFlagsReachTheNamedStore) {
  // A file of version 0x236 with the Papadopulos-Cooper solution and the
  // loaded flags 1, 0, 1.
  Choose(0x10003, 0);
  // Slots 1 and 8 start at 1, so finding 0 there afterwards proves that the call wrote them.
  m_doc.m_namedActive[1] = 1;
  m_doc.m_namedActive[8] = 1;
  m_doc.m_paramActive[1] = 1;
  m_doc.m_paramActive[2] = 0;
  m_doc.m_paramActive[3] = 1;
  // Kept to show that the call moves flags only and leaves values and minimums as they were.
  const auto values = m_doc.m_namedValues;
  const auto mins = m_doc.m_namedMin;
  m_doc.RestoreSolutionSelections();
  EXPECT_EQ(m_doc.m_namedActive[0], 1);
  EXPECT_EQ(m_doc.m_namedActive[1], 0);
  EXPECT_EQ(m_doc.m_namedActive[7], 1);
  EXPECT_EQ(m_doc.m_namedActive[8], 0);
  EXPECT_EQ(m_doc.m_namedValues, values);
  EXPECT_EQ(m_doc.m_namedMin, mins);

  // Theis: b and Kz/Kr are cleared.
  Choose(0x30001, 0);
  m_doc.m_namedActive[25] = m_doc.m_namedActive[26] = 1;
  m_doc.RestoreSolutionSelections();
  EXPECT_EQ(m_doc.m_namedActive[25], 0);
  EXPECT_EQ(m_doc.m_namedActive[26], 0);

  // A code that is not listed leaves the store alone.
  const auto active = m_doc.m_namedActive;
  Choose(0x30007, 0);  // 0x30002 is listed, 0x30007 is not
  m_doc.RestoreSolutionSelections();
  EXPECT_EQ(m_doc.m_namedActive, active);

  // The Moench-Prickett copy reaches its seventh parameter.
  Choose(0x30006, 0);
  // Parameter flags count from 1, so index 7 is the seventh. Slot 20 is set to 1 beforehand to
  // make the clearing visible.
  m_doc.m_paramActive[7] = 0;
  m_doc.m_namedActive[20] = 1;
  m_doc.RestoreSolutionSelections();
  EXPECT_EQ(m_doc.m_namedActive[20], 0);
}

/*
 * Pins down what a new document holds and how its basic services behave: the numbered store of
 * values and bounds, the other defaults, the notification of views and the growth of the result
 * arrays. The store is checked against a text table, which is parsed into rows and compared slot
 * by slot. Each fixture test starts with a fresh document over a recording user interface, so the
 * messages a call raises can be counted and read. Failed allocations are simulated by arming a
 * failure just before the call that should meet it.
 */
#include "model/veld_doc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// The named-store defaults of a new document, one row per slot: slot, where
// the value lives ("value k" = element k of m_namedValues, or an aquifer
// member), value, lower bound, upper bound, active flag. "-" marks no default.
const char* const kDefaultTable = R"(
0 | value 0 | -1 | 1e-05 | 100000 | 1
1 | value 1 | 0.001 | 1e-10 | 0.1 | 1
2 | value 2 | 1 | 1e-05 | 100000 | 1
3 | value 3 | 0.1 | 1e-05 | 10 | 1
4 | value 4 | 0.1 | 1e-05 | 10 | 1
5 | value 5 | 0.1 | 0.001 | 0.5 | 1
6 | value 6 | 0.1 | 1e-05 | 10 | 1
7 | value 7 | 1 | 1e-05 | 10 | 0
8 | value 8 | 1 | 1e-05 | 10 | 0
9 | value 9 | 0.1 | 1e-10 | 1 | 1
10 | value 10 | 1e-05 | 1e-10 | 1 | 1
11 | value 11 | 0.001 | 1e-10 | 1 | 1
12 | value 12 | 0.001 | 1e-10 | 1 | 1
13 | value 13 | 0 | -5 | 10 | 0
14 | value 14 | 0 | 0 | 10 | 0
15 | value 15 | 1 | 0.01 | 100 | 1
16 | value 16 | 1 | 0.01 | 100 | 1
17 | value 17 | 0 | 0 | 1 | 1
18 | value 18 | 2 | 1.5 | 3 | 1
19 | value 19 | 0.1 | -10 | 10 | 1
20 | value 20 | 1e+30 | 1e-10 | 1e+30 | 1
21 | value 21 | 1 | 1e-06 | 1 | 1
22 | value 22 | 1 | 0.01 | 100 | 1
23 | value 23 | 0.001 | 1e-10 | 1 | 1
24 | value 24 | 1 | 0.001 | 1 | 1
25 | m_dAnisotropy | 1 | 0.001 | 1 | 0
26 | m_dThickness | 1 | 1 | 10000 | 0
27 | value 25 | 1 | 1e-05 | 100000 | 1
28 | value 26 | 0.001 | 1e-10 | 1 | 1
29 | m_dFractureLength | 1 | 1 | 100 | 1
30 | none | - | 0.001 | 1 | 1
31 | m_dFractureRadius | 1 | 1 | 100 | 1
32 | m_dTrenchLength | 1 | 1 | 1000 | 0
33 | value 27 | 1 | 1e-10 | 1e+10 | 1
34 | value 28 | 0.25 | 0.01 | 10 | 1
35 | value 29 | 2 | 0 | 3 | 0
36 | value 30 | 1e-12 | 1e-20 | 1e-10 | 0
37 | value 31 | 1 | 1e-20 | 1e+20 | 0
38 | value 32 | 1 | 1e-20 | 1e+20 | 0
39 | value 33 | 1 | 1e-20 | 1e+20 | 0
40 | value 34 | 1 | 1e-20 | 1e+20 | 0
41 | value 35 | 1 | 0.1 | 1000 | 1
42 | value 36 | 1 | 0.1 | 1000 | 1
43 | value 37 | 0 | 1e-05 | 10 | 0
44 | value 38 | 0 | 1e-05 | 10 | 0
45 | value 39 | 0 | 0 | 1 | 0
46 | value 40 | 0 | 0 | 1000 | 0
47 | value 41 | 1 | 1e-10 | 1e+10 | 0
48 | value 42 | 1 | 1e-10 | 1e+10 | 0
49 | value 43 | 0.001 | 1e-10 | 1 | 0
50 | value 44 | 1 | 1e-10 | 1e+10 | 0
51 | value 45 | - | - | - | -
52 | value 46 | 0 | 0 | 100 | 0
53 | value 47 | 0 | -100 | 100 | 0
54 | value 48 | 0 | -100 | 100 | 1
55 | value 49 | 0 | 0 | 100 | 0
56 | value 50 | 100 | -1000 | 1000 | 0
57 | value 51 | 0 | -1000 | 1000 | 0
58 | value 52 | 1 | 1e-10 | 1e+10 | 0
59 | value 53 | 1 | 1e-10 | 1e+10 | 0
60 | value 54 | 1 | 1e-10 | 1e+10 | 0
61 | value 55 | 1 | 1e-10 | 1e+10 | 0
62 | value 56 | 0 | 0 | 180 | 1
63 | value 57 | 0.01 | 1e-05 | 10 | 1
64 | value 58 | 0 | -1e+100 | 1e+100 | 0
65 | value 59 | 10 | 0 | 100 | 0
66 | value 60 | -100 | -1e+100 | 1e+100 | 0
67 | value 61 | 200 | 1 | 10000 | 0
68 | value 62 | 5 | 0.01 | 1000 | 1
69 | value 63 | 1 | 1e-05 | 100000 | 1
70 | value 64 | 0.001 | 1e-10 | 0.1 | 1
)";

// The cells stay text, because "-" for no default must remain distinct from a number. strKeptIn is
// "value k", the name of an aquifer member, or "none".
struct Row {
  int nSlot = 0;
  std::string strKeptIn;
  std::string strValue, strMin, strMax, strActive;
};

std::vector<Row> ParseTable() {
  std::vector<Row> rows;
  std::istringstream in(kDefaultTable);
  std::string line;
  while (std::getline(in, line)) {
    // The raw string starts with a line break right after its opening parenthesis, so the first
    // line read is empty.
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::istringstream ls(line);
    std::string cell;
    while (std::getline(ls, cell, '|')) {
      const auto b = cell.find_first_not_of(' ');
      const auto e = cell.find_last_not_of(' ');
      // Trims the blanks around a cell: in " value 7 " the first other character is at 1 and the
      // last at 7, so 7 characters from 1 are kept. A cell of blanks alone has no such position
      // and becomes an empty text.
      cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
    }
    // A row must have all six cells, since they are read by index without a check, and its first
    // must be a number, or stoi throws. A missing default is therefore written as "-", not left
    // out.
    rows.push_back(Row{std::stoi(cells[0]), cells[1], cells[2], cells[3], cells[4], cells[5]});
  }
  return rows;
}

// Ties the member names used in the table to the members themselves. A slot moved to another
// aquifer member needs a line here as well as in the table.
double AquiferMember(const CVeldDoc& doc, const std::string& strName) {
  if (strName == "m_dAnisotropy") return doc.m_dAnisotropy;
  if (strName == "m_dThickness") return doc.m_dThickness;
  if (strName == "m_dFractureLength") return doc.m_dFractureLength;
  if (strName == "m_dFractureRadius") return doc.m_dFractureRadius;
  if (strName == "m_dTrenchLength") return doc.m_dTrenchLength;
  // ADD_FAILURE marks the test as failed and carries on; the fatal FAIL cannot be used in a
  // function that returns a value.
  ADD_FAILURE() << "unknown member " << strName;
  return 0.0;
}

class DocTest : public ::testing::Test {
protected:
  // Both are declared before the document, which is constructed from them and destroyed ahead of
  // them.
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};
};

}  // namespace

TEST_F(DocTest, NamedStoreEqualsTheDefaultTableRowByRow) {
  const std::vector<Row> rows = ParseTable();
  // Fatal on purpose: the loop uses the row number as an index into the document's arrays, so a
  // table of another length must stop the test here.
  ASSERT_EQ(rows.size(), static_cast<size_t>(kNamedSlots));
  for (size_t j = 0; j < rows.size(); ++j) {
    const Row& r = rows[j];
    SCOPED_TRACE("slot " + std::to_string(r.nSlot));
    ASSERT_EQ(r.nSlot, static_cast<int>(j));
    // This is slot 51, which has an element in the store but no default value or bounds to
    // compare.
    if (r.strMin == "-") continue;  // a slot without defaults of its own
    EXPECT_EQ(m_doc.m_namedMin[j], std::strtod(r.strMin.c_str(), nullptr));
    EXPECT_EQ(m_doc.m_namedMax[j], std::strtod(r.strMax.c_str(), nullptr));
    EXPECT_EQ(m_doc.m_namedActive[j], std::stoi(r.strActive));
    // This is slot 30: it has bounds and an active flag, but no place for a value.
    if (r.strValue == "-") {
      EXPECT_EQ(r.strKeptIn, "none");
      EXPECT_EQ(CVeldDoc::NamedValueIndex(r.nSlot), -1);
      continue;
    }
    const double dValue = std::strtod(r.strValue.c_str(), nullptr);
    EXPECT_EQ(m_doc.GetNamedValue(r.nSlot), dValue);
    // A prefix test; the number after the six characters of "value " is the element. Slot and
    // element drift apart because slots 25, 26 and 29 to 32 have no element: slot 24 is element
    // 24, slot 27 is element 25, slot 33 is element 27 and slot 70 is element 64.
    if (r.strKeptIn.rfind("value ", 0) == 0) {
      const int k = std::stoi(r.strKeptIn.substr(6));
      EXPECT_EQ(CVeldDoc::NamedValueIndex(r.nSlot), k);
      EXPECT_EQ(m_doc.m_namedValues[static_cast<size_t>(k)], dValue);
    } else {
      // An index of -1 means only that the value is not in m_namedValues. It may be in an aquifer
      // member, as here, or nowhere, as for slot 30.
      EXPECT_EQ(CVeldDoc::NamedValueIndex(r.nSlot), -1);
      EXPECT_EQ(AquiferMember(m_doc, r.strKeptIn), dValue);
    }
  }
}

TEST_F(DocTest, NamedSlotsInAquiferMembersReadAndWriteThoseMembers) {
  // The member is the one place where the value is kept. The test writes through the slot and
  // reads the member, then does the reverse, so a second copy that fell out of step would be
  // noticed.
  m_doc.SetNamedValue(26, 42.0);
  EXPECT_EQ(m_doc.m_dThickness, 42.0);
  m_doc.m_dAnisotropy = 0.25;
  EXPECT_EQ(m_doc.GetNamedValue(25), 0.25);
  m_doc.SetNamedValue(32, 7.0);
  EXPECT_EQ(m_doc.m_dTrenchLength, 7.0);

  // Slot 30 keeps no value: writing it changes nothing anywhere.
  const auto before = m_doc.m_namedValues;
  m_doc.SetNamedValue(30, 99.0);
  EXPECT_EQ(m_doc.GetNamedValue(30), 0.0);
  EXPECT_EQ(m_doc.m_namedValues, before);
  // Slots outside the store are refused.
  m_doc.SetNamedValue(71, 5.0);
  // The last slot is 70, so 71 and -1 are the nearest numbers outside on either side.
  m_doc.SetNamedValue(-1, 5.0);
  EXPECT_EQ(m_doc.m_namedValues, before);
  // Reading a refused slot gives 0, just as slot 30 does, so a result of 0 does not tell a caller
  // whether the slot holds a value.
  EXPECT_EQ(m_doc.GetNamedValue(71), 0.0);
}

TEST_F(DocTest, NewDocumentHasTheDocumentedDefaults) {
  EXPECT_EQ(m_doc.m_nTestType, 0);
  EXPECT_EQ(m_doc.m_nPlotType, 17);
  EXPECT_EQ(m_doc.m_pSolution, nullptr);
  EXPECT_EQ(m_doc.m_bSolutionChosen, 0);
  EXPECT_TRUE(m_doc.IsParamRecordStale());
  EXPECT_TRUE(m_doc.m_wells.empty());
  ASSERT_EQ(m_doc.m_boundaries.size(), 4u);
  ASSERT_EQ(m_doc.m_moundBoundaries.size(), 4u);
  EXPECT_EQ(m_doc.m_boundaries[3]->GetType(), kBoundaryInactive);
  EXPECT_EQ(m_doc.m_nMaxReflections, 3);
  EXPECT_EQ(m_doc.m_dStripW, 1.0);
  EXPECT_EQ(m_doc.m_dMoundW, 0.01);
  // Aquifer values.
  EXPECT_EQ(m_doc.m_dThickness, 1.0);
  EXPECT_EQ(m_doc.m_dAnisotropy, 1.0);
  EXPECT_EQ(m_doc.m_dSlabThickness, 1.0);
  EXPECT_EQ(m_doc.m_dSphereDiameter, 1.0);
  EXPECT_EQ(m_doc.m_dFractureLength, 1.0);
  EXPECT_EQ(m_doc.m_dFractureRadius, 1.0);
  EXPECT_EQ(m_doc.m_dFractureDepth, 0.0);
  EXPECT_EQ(m_doc.m_dWedgeAngle, 0.0);
  EXPECT_EQ(m_doc.m_dTrenchLength, 1.0);
  // The parameter record: 19 parameters at most, 401 correlations.
  EXPECT_EQ(m_doc.m_paramValues.GetSize(), 20);
  // Parameters count from 1 and element 0 is spare, which is why 19 parameters take 20 elements.
  EXPECT_EQ(m_doc.m_paramUpperLimit.GetSize(), 20);
  EXPECT_EQ(m_doc.m_paramNames.GetSize(), 20);
  EXPECT_EQ(m_doc.m_familyCurveKinds.GetSize(), 20);
  EXPECT_EQ(m_doc.m_paramCorrelations.GetSize(), 401);
  // Results count from 1 too: a size of 1 means that there are none yet.
  EXPECT_EQ(m_doc.m_residuals.GetSize(), 1);
  EXPECT_EQ(m_doc.m_sortedResiduals.GetSize(), 1);
  // State flags.
  EXPECT_EQ(m_doc.m_bDataChanged, 1);
  EXPECT_EQ(m_doc.m_bRecomputeCurves, 1);
  EXPECT_EQ(m_doc.m_bUndoEnabled, 1);
  EXPECT_EQ(m_doc.m_bOutOfMemory, 0);
  // Units and factors.
  EXPECT_EQ(m_doc.m_strLengthUnits, "ft");
  EXPECT_EQ(m_doc.m_strTimeUnits, "min");
  EXPECT_EQ(m_doc.m_strRateUnitText, "cu. ft/min");
  EXPECT_EQ(m_doc.m_dRateFactor, 1.0);
  // The radial finite-difference settings with their grid: 50 nodes from 1.0 by 1.2.
  EXPECT_EQ(m_doc.m_fdRadial.m_nColumns, 50);
  ASSERT_EQ(m_doc.m_fdRadial.m_nodes.size(), 50u);
  EXPECT_EQ(m_doc.m_fdRadial.m_nodes[0], 1.0);
  EXPECT_EQ(m_doc.m_fdRadial.m_weights.size(), 8u);
  // Building a document with an empty profile must not bring up a message.
  EXPECT_TRUE(m_ui.Messages().empty());
}

namespace {
class CCountingView : public IDocObserver {
public:
  // Keeps the masks in the order of arrival, so a test sees both how often the view was told and
  // with what.
  void OnUpdate(int nHint) override { m_hints.push_back(nHint); }
  std::vector<int> m_hints;
};
}  // namespace

TEST_F(DocTest, ViewsReceiveTheHintMask) {
  CCountingView a, b;
  m_doc.AddObserver(&a);
  m_doc.AddObserver(&b);
  // A second entry would show as two 7s in a's list, or as a 56 after the single removal.
  m_doc.AddObserver(&a);  // attached once only
  m_doc.UpdateAllViews(kHintRecomputeCurves | kHintTakeViewState | kHintReloadAxes);
  m_doc.RemoveObserver(&a);
  m_doc.UpdateAllViews(kHintCompositeFallback | kHintRefresh | kHintErase);
  // The hints are bits that travel in one call: the first three make 1 + 2 + 4 = 7, the next three
  // 8 + 16 + 32 = 56. View a was detached before the second call and has the first mask alone.
  EXPECT_EQ(a.m_hints, std::vector<int>({7}));
  EXPECT_EQ(b.m_hints, std::vector<int>({7, 56}));
}

TEST_F(DocTest, FailedGrowthOfResultsReportsOnceAndLeavesTheDataSetSavable) {
  // The second of the two result arrays fails to grow.
  SimulateSeriesAllocationFailure(1);
  EXPECT_EQ(m_doc.ReserveObservationSpace(100), 0);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].strText, "Insufficient resources available for memory allocation.");
  EXPECT_EQ(m_ui.Messages()[0].nIcon, MsgIcon::Stop);
  EXPECT_EQ(m_doc.m_nReservedObservations, 1);  // the reservation did not happen
  // Results are derived from the wells, which lost nothing.
  EXPECT_EQ(m_doc.m_bOutOfMemory, 0);
  EXPECT_TRUE(m_doc.CanSave());

  // The failure was once only.
  EXPECT_EQ(m_doc.ReserveObservationSpace(100), 1);
  EXPECT_EQ(m_ui.Messages().size(), 1u);
}

TEST_F(DocTest, ReserveObservationSpaceGrowsBothArrays) {
  // A request for nothing returns 0 like a failure, but without a message, as the check for an
  // empty message list further down confirms. Callers cannot take 0 alone as lack of memory.
  EXPECT_EQ(m_doc.ReserveObservationSpace(0), 0);
  EXPECT_EQ(m_doc.m_residuals.GetSize(), 1);
  EXPECT_EQ(m_doc.ReserveObservationSpace(7), 1);
  // One element more than requested, for the spare element 0.
  EXPECT_EQ(m_doc.m_residuals.GetSize(), 8);
  EXPECT_EQ(m_doc.m_sortedResiduals.GetCapacity(), 8);  // 4 + step 4
  EXPECT_EQ(m_doc.m_nReservedObservations, 8);
  EXPECT_EQ(m_doc.ReserveObservationSpace(9000), 1);
  // Growing by a step of at most 1024 from 8 would fall short of 9001, so the capacity becomes
  // just what is needed.
  EXPECT_EQ(m_doc.m_residuals.GetCapacity(), 9001);
  EXPECT_EQ(m_doc.ReserveObservationSpace(9001), 1);
  // 9001 points need 9002 elements, one more than there is room for, so this time the step
  // decides: 9001 + 1024 = 10025.
  EXPECT_EQ(m_doc.m_residuals.GetCapacity(), 9001 + 1024);  // step (9002 / 8) capped at 1024
  // The results of a whole data set go beyond the 65535 points of one well.
  EXPECT_EQ(m_doc.ReserveObservationSpace(80000), 1);
  EXPECT_GE(m_doc.m_sortedResiduals.GetSize(), 80001);
  EXPECT_TRUE(m_ui.Messages().empty());
  // Beyond what a data set counts: the limit is named, and it is no lack of memory.
  EXPECT_EQ(m_doc.ReserveObservationSpace(kMaxDataSetObservations + 1), 0);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  // With the spare element, 2147483646 points take 2147483647 elements, the largest 32-bit signed
  // number; one point more could not be counted. The request is refused by its size, before memory
  // comes into it.
  EXPECT_EQ(m_ui.Messages()[0].strText, "A data set holds at most 2147483646 observation points.");
  EXPECT_EQ(m_doc.m_bOutOfMemory, 0);
}

// The data check: for a set of faulty data sets the exact texts of the error,
// warning and observation-data lists in the order found, the flags they leave,
// the questions asked and the solutions deselected, and the data summary.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "model/doc_test_helpers.h"

using namespace veld;

namespace {

using Strings = std::vector<std::string>;

// One row of the table below: build fills an empty fixture, and the rest is what CheckErrors must
// leave behind. Both lists are compared whole, so an extra message, a missing one or a different
// order fails the row.
struct FaultyDataSet {
  const char* pName;
  std::function<void(CDocFixture&)> build;
  Strings errors;   // the check list: errors and warnings in the order found
  Strings obsData;  // the observation-data list
  // Only errors clear this flag. A problem in the observation-data list leaves it at 1, as in the
  // row without observation wells.
  int bDataValid;
  // This is 0 in each row, even where obsData is empty: in those rows the errors of the check list
  // have already made the data set invalid.
  int bObsDataValid;
};

// Rows that set no test type rely on the fixture starting with one the check accepts. Where a row
// lists several messages, their order is the order in which the check looks, not the order in
// which the wells were added.
const FaultyDataSet kFaultyDataSets[] = {
    {"no test type",
     [](CDocFixture& f) { f.m_doc.m_nTestType = kTestNone; },
     {"Enter data for pumping test, constant-head test or slug test."},
     {"Number of observations < 2."},
     0,
     0},
    {"slug test without wells",
     [](CDocFixture& f) { f.m_doc.m_nTestType = kTestSlug; },
     {"Enter data for pumping test, constant-head test or slug test."},
     {"Number of observations < 2."},
     0,
     0},
    {"pumping test without observation wells",
     [](CDocFixture& f) {
       // The pairs are start time and rate. The pumping side is complete, so the check list stays
       // empty and only the observation flag falls.
       f.SetRates(f.AddWell("PW", 0, 0), {{0.0, 5.0}});
     },
     {},
     {"No. of obs. wells = 0.  Enter observation data.", "Number of observations < 2."},
     1,
     0},
    {"no pumping wells and no drawdown",
     [](CDocFixture& f) {
       // The largest displacement is exactly 0.0, which still counts as no drawdown because the
       // limit itself is refused. Two points keep the message about fewer than two observations
       // away.
       f.SetObs(f.AddWell("OW", 0, 0), {{1.0, -0.5}, {2.0, 0.0}});
     },
     {"Maximum drawdown in observation data <= 0.0.", "No. of pumping wells = 0.  Enter pumping rates."},
     {},
     0,
     0},
    {"line source on top of an observation well",
     [](CDocFixture& f) {
       // The last argument is the well radius. A distance is otherwise raised to at least that
       // radius, so only a radius of 0.0 at the same coordinates leaves a distance of 0.0.
       f.SetRates(f.AddWell("PW", 5, 5, 0.0), {{0.0, 5.0}});
       f.SetObs(f.AddWell("OW", 5, 5), {{1.0, 0.5}, {2.0, 0.7}});
     },
     {"Radial distance from PW to OW = 0.0."},
     {},
     0,
     0},
    {"screens outside the aquifer",
     [](CDocFixture& f) {
       // With b = 10 each well below breaks one depth rule. The last argument of SetScreen decides
       // which depth counts: top and bottom for partial penetration, the third value for a
       // piezometer, the fourth for a horizontal well.
       f.m_doc.m_dThickness = 10.0;
       CWell& a = f.AddWell("PW1", 0, 0);
       // Bottom 4 lies above top 5, though both are inside the aquifer, so only the order of the
       // two depths is reported.
       a.SetScreen(5.0, 4.0, 0.0, 0.0, 1.0, kPartialPenetration);
       CWell& b = f.AddWell("PW2", 100, 0);
       b.SetScreen(2.0, 12.0, 0.0, 0.0, 1.0, kPartialPenetration);
       CWell& c = f.AddWell("PW3", 0, 100);
       c.SetScreen(0.0, 1.0, 0.0, 11.0, 50.0, kHorizontalWell);
       for (CWell* p : {&a, &b, &c}) f.SetRates(*p, {{0.0, 5.0}});
       CWell& o1 = f.AddWell("OW1", 30, 0);
       o1.SetScreen(1.0, 11.0, 0.0, 0.0, 1.0, kPartialPenetration);
       // The displacement of 12 exceeds b = 10 and gives the warning, which comes after all depth
       // errors.
       f.SetObs(o1, {{1.0, 0.5}, {2.0, 12.0}});
       CWell& o2 = f.AddWell("OW2", 0, 30);
       o2.SetScreen(0.0, 1.0, 10.5, 0.0, 1.0, kPiezometer);
       f.SetObs(o2, {{1.0, 0.5}});
     },
     {"Depth to bottom of well screen for pumping well PW1 <= depth to top.",
      "Depth to bottom of well screen for pumping well PW2 > saturated thickness.",
      "Depth to horizontal well PW3 > saturated thickness.",
      "Depth to bottom of well screen for obs. well OW1 > saturated thickness.",
      "Depth to piezometer setting for obs. well OW2 > saturated thickness.",
      "WARNING:  Maximum displacement > saturated thickness.  Correct for unconfined aquifers."},
     {},
     0,
     0},
    {"constant-head well whose first period starts at time 0",
     [](CDocFixture& f) {
       // The well both flows and is observed. Its observations at 12 and 15 are positive, so the
       // time reported as not above zero is not one of them; the start of the first period at 0.0
       // is the only such time here.
       f.m_doc.m_nTestType = kTestConstantHead;
       CWell& w = f.AddWell("CH", 0, 0);
       w.SetTestType(kTestConstantHead);
       f.SetRates(w, {{0.0, 5.0}, {10.0, 0.0}});
       f.SetObs(w, {{12.0, 0.5}, {15.0, 0.3}});
       w.RefreshRates();
     },
     {},
     {"Minimum time in observation data <= 0.0."},
     1,
     0},
    {"slug test with displacements and radii that do not fit",
     [](CDocFixture& f) {
       f.m_doc.m_nTestType = kTestSlug;
       f.m_doc.m_dThickness = 1.5;
       CWell& w = f.AddWell("TW", 0, 0);
       // In order these include casing radius 0.5, well radius 0.5, skin radius 0.4 and equipment
       // radius 0.6. Skin 0.4 < 0.5 and casing 0.5 <= 0.6 give the last two errors.
       w.SetRadii(0.5, 0.5, 0.4, 0.6, 0.0);
       // Top 0.0 and bottom 0.5 make a screen length of 0.5, equal to the well radius; equality
       // alone is already an error.
       w.SetSlugScreen(0.0, 0.5, 0.0);
       // An initial displacement of 2.0 lies below the observed 3.0 and above the thickness of
       // 1.5, which gives both warnings. The flag falls because of the four errors, not because of
       // these.
       w.SetInitialDisplacement(2.0);
       f.SetObs(w, {{0.5, 3.0}, {1.0, 1.5}, {2.0, 0.5}});
     },
     {"WARNING:  Maximum displacement > initial displacement.",
      "WARNING:  Initial displacement > saturated thickness.", "Screen length = corrected well radius.",
      "Static water column height = corrected well radius.",
      "Outer radius of well skin < effective well radius.", "Casing radius <= equipment radius."},
     {},
     0,
     0},
    {"numbers that are not finite",
     [](CDocFixture& f) {
       const double inf = std::numeric_limits<double>::infinity();
       const double nan = std::numeric_limits<double>::quiet_NaN();
       // The infinite rate is reported last although this well is added first: observation wells
       // are looked at before pumping wells.
       f.SetRates(f.AddWell("PW", 0, 0), {{0.0, 5.0}, {100.0, inf}});
       f.SetObs(f.AddWell("OW1", 10, 0), {{1.0, 0.5}, {nan, 0.7}});
       f.SetObs(f.AddWell("OW2", 20, 0), {{1.0, 0.4}, {2.0, 0.6}});
       CWell& w = f.AddWell("OW3", 30, 0);
       f.SetObs(w, {{1.0, 0.3}, {2.0, 0.5}});
       // The last argument is the point's number counted from 1, so this replaces the second point
       // and changes only its weight. OW1 has a bad time, OW3 a bad weight, and OW2 stays finite
       // to show that it is not named.
       w.SetObservation(2.0, 0.5, -inf, 2);
     },
     {"Time, displacement or weight of obs. well OW1 not a finite number.",
      "Time, displacement or weight of obs. well OW3 not a finite number.",
      "Time, rate or weight of pumping well PW not a finite number."},
     {},
     0,
     0},
};

// A data set shows as its name in CamelCase: GoogleTest prints it after the
// case number, which CTest turns into the test's name (".../NoTestType").
void PrintTo(const FaultyDataSet& c, std::ostream* os) {
  // GoogleTest finds this function through the namespace of its argument, so it has to stay in the
  // same namespace as FaultyDataSet.
  bool bWordStart = true;
  for (const char* p = c.pName; *p; ++p) {
    // The character functions of the C library are undefined for negative values, which a plain
    // char may hold.
    const auto ch = static_cast<unsigned char>(*p);
    // Blanks and hyphens are dropped and start a new word: "constant-head well" becomes
    // "ConstantHeadWell".
    if (!std::isalnum(ch)) {
      bWordStart = true;
      continue;
    }
    *os << static_cast<char>(bWordStart ? std::toupper(ch) : ch);
    bWordStart = false;
  }
}

// Holds no state of its own; the document comes from a CDocFixture made inside the test, so no row
// sees the wells of another.
class DocCheckFaulty : public ::testing::TestWithParam<FaultyDataSet> {};

TEST_P(DocCheckFaulty, ListsItsProblemsInTheOrderFound) {
  const FaultyDataSet& c = GetParam();
  CDocFixture f;
  c.build(f);
  f.m_doc.CheckErrors();
  EXPECT_EQ(f.m_doc.m_errorList, c.errors);
  EXPECT_EQ(f.m_doc.m_obsDataList, c.obsData);
  EXPECT_EQ(f.m_doc.IsDataValid(), c.bDataValid);
  EXPECT_EQ(f.m_doc.IsObsDataValid(), c.bObsDataValid);
  // A second run rebuilds the lists instead of adding to them.
  f.m_doc.CheckErrors();
  EXPECT_EQ(f.m_doc.m_errorList, c.errors);
  EXPECT_EQ(f.m_doc.m_obsDataList, c.obsData);
}

// Makes one test per row, so a new data set needs only a new entry in the table.
INSTANTIATE_TEST_SUITE_P(DataSets, DocCheckFaulty, ::testing::ValuesIn(kFaultyDataSets));

class DocCheck : public ::testing::Test, public CDocFixture {};

TEST_F(DocCheck, SlugTestWithTheMultiwellSolutionChecksTheOtherWells) {
  // With this solution code the check also looks at the radii of the wells after the first.
  CLinearSolution kgs(0x10400);
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_dThickness = 3.0;
  CWell& tw = AddWell("TW", 0, 0);
  tw.SetRadii(0.1, 0.1, 0.2, 0.0, 0.0);
  // Top -0.5 is above the surface, and the transducer at 2.5 is below the bottom at 2.0. The
  // screen length is still taken as 2.0 - (-0.5) = 2.5.
  tw.SetSlugScreen(-0.5, 2.0, 2.5);
  SetObs(tw, {{0.5, 0.9}, {1.0, 0.5}});
  CWell& ow2 = AddWell("OW2", 5, 0);
  // A casing radius of 0.0 fails twice: it is not positive, and it is not greater than the
  // equipment radius, also 0.0.
  ow2.SetRadii(0.0, 0.1, 0.1, 0.0, 0.0);
  SetObs(ow2, {{0.5, 0.1}, {1.0, 0.2}});
  CWell& ow3 = AddWell("OW3", 0, 5);
  // Casing 0.1 is positive but smaller than equipment 0.2, so this well gets only the second
  // message.
  ow3.SetRadii(0.1, 0.1, 0.1, 0.2, 0.0);
  SetObs(ow3, {{0.5, 0.1}, {1.0, 0.2}});
  Choose(kgs, {1.0, 1.0});
  m_doc.CheckErrors();
  const Strings expected{"Depth to top of screen < 0.", "Depth of transducer > well depth.",
                         "Enter casing and well radius > 0.0 for obs. well OW2",
                         "Enter casing radius > equipment radius for obs. well OW2",
                         "Enter casing radius > equipment radius for obs. well OW3"};
  EXPECT_EQ(m_doc.m_errorList, expected);
  // The slug-test values come from the first well, r_ref is its r(w).
  EXPECT_DOUBLE_EQ(m_doc.m_dSlugScreenLength, 2.5);
  EXPECT_DOUBLE_EQ(m_doc.m_dSlugSkinRadius, 0.2);
  EXPECT_DOUBLE_EQ(m_doc.m_dRefDistance, 0.1);
  // Another solution does not look at the further wells.
  CLinearSolution other(0x10100);
  Choose(other, {1.0, 1.0});
  m_doc.CheckErrors();
  // What remains are the two errors of the test well TW itself.
  EXPECT_EQ(m_doc.m_errorList, Strings(expected.begin(), expected.begin() + 2));
}

TEST_F(DocCheck, AsksToSwitchOnPartialPenetrationAndMultipleWells) {
  CLinearSolution sol;
  SetRates(AddWell("PW1", 0, 0), {{0.0, 5.0}});
  SetRates(AddWell("PW2", 50, 0), {{0.0, 5.0}});
  CWell& ow = AddWell("OW", 10, 0);
  ow.SetScreen(1.0, 2.0, 0.0, 0.0, 1.0, kPartialPenetration);
  SetObs(ow, {{1.0, 0.5}, {2.0, 0.7}});
  m_doc.m_dThickness = 10.0;
  Choose(sol, {1.0, 1.0, 0.0});
  // Answers are used up in the order queued, so they must be set before the check runs: yes to
  // partial penetration, no to multiple wells.
  m_ui.QueueAnswer(IDYES);
  m_ui.QueueAnswer(IDNO);
  m_doc.CheckErrors();
  ASSERT_EQ(m_ui.Messages().size(), 2u);
  EXPECT_EQ(
      m_ui.Messages()[0].strText,
      "Your current settings for match options have partial penetration turned off.  Would you like to turn "
      "partial penetration on?");
  EXPECT_EQ(
      m_ui.Messages()[1].strText,
      "Your current settings for match options have multiple/image wells turned off.  Would you like to turn "
      "multiple wells on?");
  for (const MessageRequest& rq : m_ui.Messages()) {
    EXPECT_EQ(rq.GetIcon(), MsgIcon::Question);
    EXPECT_EQ(rq.nButtons, MsgButtons::YesNo);
  }
  EXPECT_EQ(m_doc.m_bPartialPenetration, 1);
  // A refusal is not remembered: the flag stays 0, so the next check asks again.
  EXPECT_EQ(m_doc.m_bMultipleWells, 0);
  EXPECT_EQ(m_doc.m_nPartialPenCount, 1);
  EXPECT_EQ(m_doc.m_bSinglePair, 1);
  // Once on, nothing more is asked about partial penetration.
  m_ui.Clear();
  m_doc.CheckErrors();
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_NE(m_ui.Messages()[0].strText.find("multiple/image wells"), std::string::npos);
}

TEST_F(DocCheck, DeselectsSolutionsThatDoNotFitTheData) {
  SetRates(AddWell("PW", 0, 0), {{0.0, 5.0}});
  CWell& ow = AddWell("OW", 10, 0);
  SetObs(ow, {{1.0, 0.5}, {2.0, 0.7}});

  // This solution is dropped without a message, unlike the ones in the table below.
  CLinearSolution quick(0x30004);
  Choose(quick, {1.0, 1.0});
  m_doc.CheckErrors();
  EXPECT_EQ(m_doc.m_pSolution, nullptr);
  EXPECT_EQ(m_doc.m_bSolutionChosen, 0);
  EXPECT_TRUE(m_ui.Messages().empty());

  struct Case {
    std::uint32_t nCode;
    const char* pText;
  } cases[] = {{0x30005, "Streltsova solution only valid for piezometers!"},
               {0x40004, "Gringarten-Ramey solution only valid for piezometers!"},
               {0x40011, "Gringarten-Ramey solution only valid for piezometers!"}};
  for (const Case& c : cases) {
    CLinearSolution sol(c.nCode);
    sol.m_bPartialPenetration = false;  // no question about the piezometer
    // Undoes the piezometer the previous round gave this well; otherwise the solution would be
    // kept and no message shown.
    ow.m_nPenetration = 0;
    Choose(sol, {1.0, 1.0});
    m_ui.Clear();
    m_doc.CheckErrors();
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_EQ(m_ui.Messages()[0].strText, c.pText);
    EXPECT_EQ(m_ui.Messages()[0].GetIcon(), MsgIcon::Exclamation);
    EXPECT_EQ(m_doc.m_pSolution, nullptr);
    // With a piezometer as observation well the solution stays.
    ow.SetScreen(0.0, 1.0, 0.5, 0.0, 1.0, kPiezometer);
    Choose(sol, {1.0, 1.0});
    m_ui.Clear();
    m_doc.CheckErrors();
    EXPECT_TRUE(m_ui.Messages().empty());
    EXPECT_EQ(m_doc.m_pSolution, &sol);
    // The document holds only the address of sol, which ends with this round of the loop.
    m_doc.m_pSolution = nullptr;
  }
}

TEST_F(DocCheck, LowResourcesAreAnnounced) {
  SetRates(AddWell("PW", 0, 0), {{0.0, 5.0}});
  m_doc.m_wells[0]->m_bOutOfMemory = 1;
  m_doc.CheckErrors();
  EXPECT_EQ(m_doc.m_bLowResources, 1);
  ASSERT_FALSE(m_ui.Messages().empty());
  EXPECT_EQ(
      m_ui.Messages()[0].strText,
      "Low system resources.  Save your work and close program.  Free resources before restarting program.");
  EXPECT_EQ(m_ui.Messages()[0].GetIcon(), MsgIcon::Stop);
  // The document's flag is worked out afresh by each check, so it falls once no well reports a
  // shortage.
  m_doc.m_wells[0]->m_bOutOfMemory = 0;
  m_ui.Clear();
  m_doc.CheckErrors();
  EXPECT_EQ(m_doc.m_bLowResources, 0);
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(DocCheck, SummaryRangesAndCounts) {
  SetRates(AddWell("PW1", 0, 0, 0.5), {{0.0, 5.0}, {100.0, 0.0}});
  SetRates(AddWell("PW2", 0, 500), {{0.0, -1.0}, {10.0, 10.0}});
  // The points at 0.0 and -1.0 are dropped with their displacements, leaving 7 - 2 = 5 over both
  // wells. The distance to PW1 is sqrt(30^2 + 40^2) = 50; the one to PW2, about 461, does not
  // count.
  SetObs(AddWell("OW1", 30, 40), {{0.0, 0.5}, {-1.0, 0.3}, {10.0, 0.4}, {50.0, 0.8}, {200.0, 0.2}});
  // The distance of 0.2 is raised to PW1's radius of 0.5, so the largest t/r^2 is 150 / 0.25 =
  // 600.
  SetObs(AddWell("OW2", 0, 0.2), {{2.0, -0.1}, {150.0, 1.2}});
  m_doc.CheckErrors();
  // Non-positive times are dropped before the summary.
  EXPECT_EQ(m_doc.m_nObservations, 5);
  EXPECT_DOUBLE_EQ(m_doc.m_dTimeMin, 2.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dTimeMax, 200.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dDispMin, -0.1);
  EXPECT_DOUBLE_EQ(m_doc.m_dDispMax, 1.2);
  EXPECT_DOUBLE_EQ(m_doc.m_dDispMinPositive, 0.2);
  // Distances from the first pumping well, at least its r(w).
  EXPECT_DOUBLE_EQ(m_doc.m_dRadiusMin, 0.5);
  EXPECT_DOUBLE_EQ(m_doc.m_dRadiusMax, 50.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dTimeR2Min, 10.0 / 2500.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dTimeR2Max, 150.0 / 0.25);
  // Rate ranges 0..5 and -1..10 give -1..10.
  EXPECT_DOUBLE_EQ(m_doc.m_dRateMin, -1.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dRateMax, 10.0);
  // Points within the pumping interval (up to 100) and within the recovery.
  EXPECT_EQ(m_doc.m_nPumpingObs, 3);
  EXPECT_EQ(m_doc.m_nRecoveryObs, 2);
  EXPECT_EQ(m_doc.m_nRatePeriods, 4);
  EXPECT_EQ(m_doc.m_bVariableRate, 1);
  EXPECT_EQ(m_doc.m_bFiniteRadii, 1);
  EXPECT_EQ(m_doc.m_bAllPiezometers, 0);
  EXPECT_EQ(m_doc.m_bSinglePair, 1);
}

TEST_F(DocCheck, WellListsFollowTheData) {
  SetRates(AddWell("PW", 0, 0), {{0.0, 5.0}});
  // Has neither rates nor points, so it is in neither list until a forward solution is set.
  AddWell("Empty", 1, 0);
  CWell& both = AddWell("Both", 2, 0);
  SetRates(both, {{0.0, 1.0}});
  SetObs(both, {{1.0, 0.5}});
  SetObs(AddWell("OW", 3, 0), {{1.0, 0.5}});
  m_doc.BuildWellLists();
  auto names = [](const std::vector<CWell*>& v) {
    Strings s;
    for (const CWell* p : v) s.push_back(p->GetName());
    return s;
  };
  EXPECT_EQ(names(m_doc.m_pumpingWells), (Strings{"PW", "Both"}));
  EXPECT_EQ(names(m_doc.m_observationWells), (Strings{"Both", "OW"}));
  EXPECT_EQ(m_doc.m_nPumpingWells, 2);
  EXPECT_EQ(m_doc.m_nObservationWells, 2);
  // A forward solution observes every well, those without points last.
  m_doc.m_bForwardSolution = 1;
  m_doc.BuildWellLists();
  EXPECT_EQ(names(m_doc.m_observationWells), (Strings{"Both", "OW", "PW", "Empty"}));
  // In a slug test no well pumps.
  m_doc.m_nTestType = kTestSlug;
  // PW and Both keep their rates; the test type alone empties the list.
  m_doc.BuildWellLists();
  EXPECT_TRUE(m_doc.m_pumpingWells.empty());
}

TEST_F(DocCheck, AddErrorRefusesNullAndOnlyErrorsClearTheFlag) {
  m_doc.m_bDataValid = 1;
  // The null pointer is refused before anything is stored: the flag is still 1 afterwards and the
  // list ends up with just the two texts.
  EXPECT_EQ(m_doc.AddError(static_cast<const char*>(nullptr)), 0);
  m_doc.AddWarning("w");
  EXPECT_EQ(m_doc.IsDataValid(), 1);
  EXPECT_EQ(m_doc.AddError("e"), 1);
  EXPECT_EQ(m_doc.IsDataValid(), 0);
  EXPECT_EQ(m_doc.m_errorList, (Strings{"w", "e"}));
  // A change of the data also makes earlier results invalid.
  m_doc.MarkDataChanged(0);
  EXPECT_EQ(m_doc.m_bDataChanged, 1);
  EXPECT_EQ(m_doc.m_bResultsValid, 0);
}

}  // namespace

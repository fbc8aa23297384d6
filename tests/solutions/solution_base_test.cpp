// The root of the solutions: identity, options, the file record and the rules
// that read the parameter record.

#include "solutions/solution_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/recording_ui.h"
#include "solutions/solution_strings.h"
#include "solutions/test_solution.h"

namespace veld {
namespace {

// The group fills the upper 16 bits and the index the lower 16, so group 3 with index 0x200 gives
// 0x30200.
TEST(SolutionBase, CodeJoinsGroupAndIndex) {
  CTestSolution sol(kGroupUnconfined, 0x200);
  EXPECT_EQ(sol.GetCode(), 0x30200u);
  EXPECT_EQ(CSolutionBase::MakeSolutionCode(1, 1), 0x10001u);
  // Only the low 16 bits of the index take part.
  EXPECT_EQ(CSolutionBase::MakeSolutionCode(2, 0x12345), 0x22345u);
}

// The constant-head switch is looked at before the index, so 0x100 counts as a slug test only
// while the switch is off. Without the switch, 0xFF is still a pumping test and 0x100 already a
// slug test.
TEST(SolutionBase, TestTypeFollowsConstantHeadSwitchThenIndex) {
  struct Case {
    int nIndex;
    bool bConstantHead;
    int nExpected;
  };
  const Case cases[] = {
      {1, false, kPumpingTest},   {0xFF, false, kPumpingTest},      {0x100, false, kSlugTest},
      {0x1400, false, kSlugTest}, {0x100, true, kConstantHeadTest}, {0x12, true, kConstantHeadTest},
  };
  for (const Case& c : cases) {
    CTestSolution sol(kGroupConfined, c.nIndex);
    sol.m_bConstantHead = c.bConstantHead;
    EXPECT_EQ(sol.GetTestType(), c.nExpected) << "index " << c.nIndex;
  }
}

TEST(SolutionBase, TitleStringsAndDisplayName) {
  CTestSolution sol(kGroupLeaky, 1);
  sol.SetStrings("Hantush-Jacob", "Hantush-Jacob (1955)", "Leaky>Hantush-Jacob");
  // GetTitle puts the group name and a tab before the title, while GetListTitle returns the title
  // alone.
  EXPECT_EQ(sol.GetTitle(), "Leaky\tHantush-Jacob (1955)");
  EXPECT_EQ(sol.GetListTitle(), "Hantush-Jacob (1955)");
  EXPECT_EQ(sol.GetHelpKey(), "Leaky>Hantush-Jacob");
  // Until SetDisplayName is called, the short name serves as the display name.
  EXPECT_EQ(sol.GetDisplayName(), "Hantush-Jacob");
  sol.SetDisplayName("HJ");
  EXPECT_EQ(sol.GetDisplayName(), "HJ");
}

TEST(SolutionBase, IdentityFromOneRecord) {
  CTestSolution sol(kGroupConfined, 99);
  // The record replaces the identity given to the constructor: index 99 becomes 1, hence the code
  // 0x10001. The help key is put together from the group name, a ">" and the topic.
  sol.Identify(
      {kGroupConfined, 1, 76, "Theis (1935)/Hantush (1961)",
       "Type curve solution for a pumping/recovery test in a confined aquifer with variable rate and partial "
       "penetration.",
       "Theis (1935); Hantush (1961)", "Theis"});
  EXPECT_EQ(sol.GetCode(), 0x10001u);
  EXPECT_EQ(sol.GetShortName(), "Theis");
  EXPECT_EQ(sol.GetTitle(), "Confined\tTheis (1935)/Hantush (1961)");
  EXPECT_EQ(sol.GetCitation(), "Theis (1935); Hantush (1961)");
  EXPECT_EQ(sol.GetHelpKey(), "Confined>Theis");

  // A class that names no help topic keeps the key its base set.
  sol.Identify(
      {kGroupUnconfined, 10, 80, "Theis (1935) residual drawdown/recovery", "", "Theis (1935)", nullptr});
  EXPECT_EQ(sol.GetTitle(), "Unconfined\tTheis (1935) residual drawdown/recovery");
  // No text field of the second record reads "Theis (Recovery)", so the short name has to be
  // looked up and not copied from the record.
  EXPECT_EQ(sol.GetShortName(), "Theis (Recovery)");
  // The key still starts with "Confined" although the group is now Unconfined: a null topic skips
  // the whole key, group part included.
  EXPECT_EQ(sol.GetHelpKey(), "Confined>Theis");

  // The arguments go to slots 0 to 4 in order, so the second and fourth, both 1, show up in slots
  // 1 and 3.
  sol.Axes(0, 1, 0, 1, 0);
  EXPECT_EQ(sol.m_axisPermissions[1], 1);
  EXPECT_EQ(sol.m_axisPermissions[3], 1);
  EXPECT_EQ(sol.m_axisPermissions[4], 0);
}

TEST(SolutionBase, StringTableHoldsParameterNames) {
  EXPECT_STREQ(SolutionString(53), "r(c)");
  EXPECT_STREQ(SolutionString(48), "T");
  EXPECT_STREQ(SolutionString(140), "C(D)");
  EXPECT_STREQ(SolutionString(224), "kD");
  // An unknown number gives an empty string and not a null pointer, which EXPECT_STREQ would tell
  // apart. 47 lies directly below the number of "T".
  EXPECT_STREQ(SolutionString(47), "");  // not a solution string
  EXPECT_STREQ(SolutionString(100000), "");
}

TEST(SolutionBase, FindDefaultOptionTakesFirstNameWithDefault) {
  CTestSolution sol(kGroupConfined, 9);
  EXPECT_EQ(sol.FindDefaultOption(), 1);  // no names at all
  sol.SetOptions({"0 (default)", "1", "2", "3 (high)"});
  EXPECT_EQ(sol.FindDefaultOption(), 1);
  // The result is the position counted from 1, not the digit in the label: "1 (default)" is the
  // second name, so the answer is 2.
  sol.SetOptions({"0 (faster)", "1 (default)", "2", "3"});
  EXPECT_EQ(sol.FindDefaultOption(), 2);
  sol.SetOptions({"a", "b"});
  EXPECT_EQ(sol.FindDefaultOption(), 1);
}

// The 16 bytes of a record with these four words, little-endian.
std::vector<std::uint8_t> Record(int a, int b, int c, int d) {
  std::vector<std::uint8_t> r;
  // Each word is made unsigned before the shift, so a negative one has well-defined bytes: -2
  // becomes FE FF FF FF.
  for (int w : {a, b, c, d})
    for (int k = 0; k < 4; ++k)
      r.push_back(static_cast<std::uint8_t>((static_cast<unsigned>(w) >> (8 * k)) & 0xFF));
  return r;
}

TEST(SolutionBase, RecordIsSixteenLittleEndianBytes) {
  CTestSolution sol(kGroupUnconfined, 0x200);
  sol.SetOptions({"0 (default)", "1", "2", "3 (high)"});
  sol.SetSelectedOption(3);
  CArchive ar;
  sol.Serialize(ar);
  ASSERT_EQ(ar.GetBuffer().size(), 16u);
  EXPECT_EQ(ar.GetBuffer(), Record(1, 0x200, 3, 3));
  // Checks the byte order without relying on Record: 0x200 is stored as 00 02 00 00 from offset 4,
  // so offset 5 holds 0x02. Big-endian order would put it at offset 6.
  EXPECT_EQ(ar.GetBuffer()[5], 0x02);
  EXPECT_FALSE(sol.m_bSerializing);
}

TEST(SolutionBase, LoadedRecordKeepsOwnIdentityAndOnlyTakesTheOption) {
  CTestSolution sol(kGroupConfined, 9);
  sol.SetOptions({"0 (default)", "1", "2", "3 (high)"});
  // The third word is 4 and the fourth 3, so the option selected after the load shows which of the
  // two is taken. The first two words differ from the solution's own identity, which must survive.
  std::vector<std::uint8_t> bytes = Record(7, 0x55, 4, 3);
  bytes.push_back(0xAB);  // the next section of the file
  CArchive ar(bytes);
  sol.Serialize(ar);
  // The load has to stop after 16 of the 17 bytes, or whatever reads the next section would start
  // in the wrong place.
  EXPECT_EQ(ar.GetPosition(), 16u);
  EXPECT_EQ(sol.GetCode(), 0x10009u);
  EXPECT_EQ(sol.GetSelectedOption(), 3);
  EXPECT_FALSE(sol.m_bSerializing);
}

TEST(SolutionBase, ShortRecordRaisesAndLeavesTheFlagDown) {
  CTestSolution sol(kGroupConfined, 9);
  sol.SetSelectedOption(1);
  std::vector<std::uint8_t> bytes = Record(1, 9, 1, 2);
  // 14 bytes hold three whole words and half of the fourth, so the exception comes in the middle
  // of the record. The flag must be lowered on that path as well.
  bytes.resize(14);
  CArchive ar(bytes);
  EXPECT_THROW(sol.Serialize(ar), CArchiveException);
  EXPECT_FALSE(sol.m_bSerializing);
  // The option stays at 1 and does not become the 2 that was cut short, so nothing may be assigned
  // before its word has been read completely.
  EXPECT_EQ(sol.GetSelectedOption(), 1);
}

TEST(SolutionBase, OptionOutOfRangeOnLoadFallsBackToDefault) {
  struct Case {
    std::vector<std::string> names;
    int nStored;
    int nExpected;
  };
  // Valid numbers run from 1 to the count of names, both ends included, so 4 of 4 is kept.
  // Anything else takes the result of FindDefaultOption, which is 2 where the second name holds
  // the default and 1 where there are no names.
  const Case cases[] = {
      {{}, 3, 1},  // a solution without options
      {{"0 (default)", "1", "2", "3 (high)"}, 0, 1},
      {{"0 (default)", "1", "2", "3 (high)"}, 5, 1},
      {{"0 (default)", "1", "2", "3 (high)"}, -2, 1},
      {{"0 (faster)", "1 (default)", "2", "3"}, 0, 2},
      {{"0 (faster)", "1 (default)", "2", "3"}, 4, 4},
  };
  for (const Case& c : cases) {
    CTestSolution sol(kGroupConfined, 9);
    // The names must be set before the load, because the check of the stored number depends on
    // them.
    sol.SetOptions(c.names);
    CArchive ar(Record(1, 9, 1, c.nStored));
    sol.Serialize(ar);
    EXPECT_EQ(sol.GetSelectedOption(), c.nExpected) << "stored " << c.nStored;
  }
}

TEST(SolutionBase, ConstructorDefaults) {
  CTestSolution sol(kGroupConfined, 1);
  // Reading through the base reference makes sure that these are the root's own members, even if
  // the derived class declared one of the same name.
  CSolutionBase& base = sol;
  EXPECT_EQ(base.m_dWellLossP, 2.0);
  EXPECT_EQ(base.m_dGravity, 9.8);
  EXPECT_EQ(base.m_nCasingMethod, 1);
  EXPECT_EQ(base.m_dReflectionTolerance, 1e-5);
  EXPECT_EQ(base.m_nReflectionLimit, 1000);
  // SolveTime searches between these two bounds first. The evaluation tests rely on them too, for
  // instance where a function without a root returns 1e-5.
  EXPECT_EQ(base.m_dTimeLower, 1e-5);
  EXPECT_EQ(base.m_dTimeUpper, 1e5);
  EXPECT_EQ(base.m_nWellRadiusParam, -1);
  EXPECT_EQ(base.GetSelectedOption(), 1);
  EXPECT_EQ(base.m_viewValues[1], 1);
}

TEST(SolutionBase, ConstantHeadDefaultsAndPeriods) {
  CTestSolution sol(kGroupConfined, 0x12);
  // All four switches are turned on first, so finding them off afterwards proves that
  // SetConstantHeadDefaults cleared them.
  sol.m_bBoundaries = sol.m_bImageWells = sol.m_bWellLoss = sol.m_bComposite = true;
  sol.m_nFamilyOption = 2;
  sol.SetConstantHeadDefaults();
  EXPECT_TRUE(sol.m_bConstantHead && sol.m_bAgarwal && sol.m_bRecovery && sol.m_bConstantHeadCompanion);
  EXPECT_FALSE(sol.m_bBoundaries || sol.m_bImageWells || sol.m_bWellLoss || sol.m_bComposite);
  EXPECT_EQ(sol.m_nFamilyOption, 0);
  EXPECT_EQ(sol.m_nDefaultTransform, kTransformConstantHead);
  EXPECT_TRUE(sol.UsesRecoveryPeriodOnly());
  EXPECT_FALSE(sol.UsesPumpingPeriodOnly());
  // For a constant-head solution the recovery flag alone flips the period here; the transform is
  // left as the defaults set it.
  sol.m_bRecovery = false;
  EXPECT_TRUE(sol.UsesPumpingPeriodOnly());
  EXPECT_FALSE(sol.UsesRecoveryPeriodOnly());

  // The recovery defaults leave the boundaries, companion switch and transform alone.
  CTestSolution rec(kGroupConfined, 0x13);
  // SetConstantHeadDefaults would clear this switch and also replace the transform, so both values
  // tell the two methods apart.
  rec.m_bBoundaries = true;
  rec.m_nDefaultTransform = 0;
  rec.SetConstantHeadRecoveryDefaults();
  EXPECT_TRUE(rec.m_bConstantHead && rec.m_bRecovery && rec.m_bAgarwal && rec.m_bBoundaries);
  EXPECT_FALSE(rec.m_bConstantHeadCompanion);
  EXPECT_EQ(rec.m_nDefaultTransform, 0);
}

// The period is chosen by the second byte of the transform, with 1 for pumping and 2 for recovery.
TEST(SolutionBase, TimeTransformByteSelectsPeriods) {
  CTestSolution sol(kGroupConfined, 2);
  sol.m_nDefaultTransform = 0x100;  // a pumping-period straight line
  EXPECT_TRUE(sol.UsesPumpingPeriodOnly());
  EXPECT_FALSE(sol.UsesRecoveryPeriodOnly());
  sol.m_nDefaultTransform = 0x200;  // recovery ratio
  EXPECT_FALSE(sol.UsesPumpingPeriodOnly());
  EXPECT_TRUE(sol.UsesRecoveryPeriodOnly());
  // With the second byte zero neither method returns true, so one must not be used as the negation
  // of the other.
  sol.m_nDefaultTransform = 1;  // Jacob's correction only
  EXPECT_FALSE(sol.UsesPumpingPeriodOnly() || sol.UsesRecoveryPeriodOnly());
}

TEST(SolutionBase, RootParameterFactors) {
  const std::string names[] = {"", "T", "C(D)", "C(D)", "K'"};
  // The 9s show that each named slot is written, also where no unit factor applies. Slot 0 is not
  // used.
  double factors[5] = {0, 9, 9, 9, 9};
  CSolutionBase::ApplyRootParameterFactors(names, factors, 4, 86.4, 0.5, true);
  EXPECT_EQ(factors[1], 86.4);
  EXPECT_EQ(factors[2], 2.0);
  EXPECT_EQ(factors[3], 2.0);
  EXPECT_EQ(factors[4], 0.5);

  CSolutionBase::ApplyRootParameterFactors(names, factors, 4, 86.4, 0.5, false);
  // The 2.0 of the call before must not linger, so a name without a special factor is set back to
  // 1.0.
  EXPECT_EQ(factors[2], 1.0);

  // Names are compared exactly; "K" and "Kr" take the conductivity factor.
  const std::string other[] = {"", "Kr", "S", "Sy", "Kr'"};
  CSolutionBase::ApplyRootParameterFactors(other, factors, 4, 86.4, 0.5, true);
  EXPECT_EQ(factors[1], 0.5);
  EXPECT_EQ(factors[2], 1.0);
  EXPECT_EQ(factors[4], 0.5);
  const std::string spaced[] = {"", "T ", "S"};
  CSolutionBase::ApplyRootParameterFactors(spaced, factors, 2, 86.4, 0.5, true);
  // This slot held 0.5 from the previous call. "T " with its trailing space matches no name and is
  // reset to 1.0.
  EXPECT_EQ(factors[1], 1.0);
}

// A parameter is hidden only when three things meet: the constant-head switch is on, the plot is 1
// or 6, and the name passed is r(c). The last three checks each break one of them.
TEST(SolutionBase, ConstantHeadHidesCasingRadiusOnTimePlots) {
  CTestSolution sol(kGroupConfined, 0x12);
  sol.SetConstantHeadDefaults();
  sol.m_nParamCount = 5;
  EXPECT_EQ(sol.ParameterCountForPlot(1, "r(c)"), 4);
  EXPECT_EQ(sol.ParameterCountForPlot(6, "r(c)"), 4);
  EXPECT_EQ(sol.ParameterCountForPlot(2, "r(c)"), 5);
  EXPECT_EQ(sol.ParameterCountForPlot(1, "Sw"), 5);
  sol.m_bConstantHead = false;
  EXPECT_EQ(sol.ParameterCountForPlot(1, "r(c)"), 5);
}

TEST(SolutionBase, LeakanceFromFittedRB) {
  const std::string names[] = {"", "T", "S", "r/B'", "beta'", "r/B\"", "beta\""};
  const double values[] = {0, 200.0, 1e-4, 0.5, 0.1, 0.25, 0.1};
  CTestSolution leaky(kGroupLeaky, 5);
  double dLeak = -1.0;
  ASSERT_EQ(leaky.LeakanceFromRB(names, values, 6, 10.0, dLeak, 1), 1);
  // The leakance is T (r/B)^2 / r^2, here 200 * 0.25 / 100 = 0.5. The last argument picks the
  // aquitard: 2 reads r/B" and gives 0.125.
  EXPECT_DOUBLE_EQ(dLeak, 200.0 * 0.25 / 100.0);
  ASSERT_EQ(leaky.LeakanceFromRB(names, values, 6, 10.0, dLeak, 2), 1);
  EXPECT_DOUBLE_EQ(dLeak, 200.0 * 0.0625 / 100.0);

  // Not leaky, no distance, no such name, or a non-positive value: nothing written.
  CTestSolution confined(kGroupConfined, 1);
  // The -1 lets the final check show that none of the failing calls wrote to the output.
  dLeak = -1.0;
  EXPECT_EQ(confined.LeakanceFromRB(names, values, 6, 10.0, dLeak, 1), 0);
  EXPECT_EQ(leaky.LeakanceFromRB(names, values, 6, 0.0, dLeak, 1), 0);
  // A count of 2 ends the search before r/B' in slot 3, although the arrays go on.
  EXPECT_EQ(leaky.LeakanceFromRB(names, values, 2, 10.0, dLeak, 1), 0);
  const double zero[] = {0, 200.0, 1e-4, 0.0, 0.1, 0.25, 0.1};
  EXPECT_EQ(leaky.LeakanceFromRB(names, zero, 6, 10.0, dLeak, 1), 0);
  EXPECT_EQ(dLeak, -1.0);
  // The 1/B form of several observation wells counts too.
  const std::string multi[] = {"", "T", "1/B"};
  const double mv[] = {0, 100.0, 0.01};
  ASSERT_EQ(leaky.LeakanceFromRB(multi, mv, 2, 5.0, dLeak, 1), 1);
  EXPECT_DOUBLE_EQ(dLeak, 100.0 * 1e-4 / 25.0);
}

TEST(SolutionBase, NotifierReceivesNoticesAndSilenceIsSafe) {
  CTestSolution sol(kGroupConfined, 1);
  sol.Say("nobody listens");  // no notifier installed: nothing happens
  std::vector<std::pair<SolutionNotice, std::string>> heard;
  // The callback keeps a reference to heard, so the vector has to outlive the last notice.
  sol.SetNotifier([&](SolutionNotice k, const std::string& s) { heard.emplace_back(k, s); });
  sol.Say("Invalid slope.");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, SolutionNotice::HelpPopup);
  EXPECT_EQ(heard[0].second, "Invalid slope.");
}

TEST(SolutionBase, UiNotifierRoutesEveryKindOfNotice) {
  CTestSolution sol(kGroupConfined, 1);
  CRecordingUi ui;
  sol.SetNotifier(MakeUiSolutionNotifier(ui));
  sol.Say("Invalid slope.");
  ASSERT_EQ(ui.HelpPopups().size(), 1u);
  EXPECT_EQ(ui.HelpPopups()[0], "Invalid slope.");
  // A help popup must not appear as a message box as well.
  EXPECT_TRUE(ui.Messages().empty());

  // The numerical library of a family reaches the same notifier.
  sol.GetNumericsNotifier()->Notify("Roundoff error", CNumericsNotifier::Severity::Stop);
  sol.GetNumericsNotifier()->Notify("Too many subintervals", CNumericsNotifier::Severity::Plain);
  // Both severities end up as message boxes, in the order they were sent, and differ in the icon:
  // Stop keeps the stop sign and Plain gets the exclamation mark.
  ASSERT_EQ(ui.Messages().size(), 2u);
  EXPECT_EQ(ui.Messages()[0].strText, "Roundoff error");
  EXPECT_EQ(ui.Messages()[0].nIcon, MsgIcon::Stop);
  EXPECT_EQ(ui.Messages()[1].nIcon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.Messages()[1].GetCaption(), kAppTitle);
}

}  // namespace
}  // namespace veld

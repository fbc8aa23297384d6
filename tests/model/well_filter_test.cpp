// The per-point observation and rate filters, fed point by point as the editors and
// the import wizards feed them.

#include "model/well_filter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace veld;

namespace {

// Times kept by the observation filter (displacement 1 + t).
std::vector<double> Kept(ObsFilterRecord& rec, const std::vector<double>& times) {
  std::vector<double> kept;
  for (double t0 : times) {
    double t = t0, s = 1.0 + t0;
    if (ObsFilterCallback(rec, t, s)) kept.push_back(t0);
  }
  return kept;
}

// The observation dialog's defaults: only "Discard time <= 0.0".
ObsFilterRecord DiscardNonPositiveTime() {
  ObsFilterRecord rec;
  rec.bMinTime = 1;
  rec.bRange = 1;
  return rec;
}

}  // namespace

TEST(ObsFilter, DiscardsNonPositiveTimes) {
  ObsFilterRecord rec = DiscardNonPositiveTime();
  EXPECT_EQ(Kept(rec, {0, 1, 2, 4, 8}), (std::vector<double>{1, 2, 4, 8}));
  EXPECT_EQ(rec.nSeen, 5);
  EXPECT_EQ(rec.nKept, 4);
  EXPECT_EQ(rec.Removed(), 1);

  ObsFilterRecord values;
  values.bMinValue = 1;
  values.bRange = 1;
  values.dMinValue = 2.5;  // kept: s > 2.5, s = 1 + t
  EXPECT_EQ(Kept(values, {0, 1, 1.5, 2, 3}), (std::vector<double>{2, 3}));
}

TEST(ObsFilter, LogTimeRule) {
  ObsFilterRecord rec = DiscardNonPositiveTime();
  rec.bDecimate = 1;
  rec.bLogTime = 1;
  rec.dMinLogTimeChange = 0.1;
  // 1 is the first kept point; log10(1.1) and log10(1.2) < 0.1; log10(1.3) = 0.114
  EXPECT_EQ(Kept(rec, {1, 1.1, 1.2, 1.3}), (std::vector<double>{1, 1.3}));
}

TEST(ObsFilter, EveryNthRule) {
  ObsFilterRecord rec;
  rec.bDecimate = 1;
  rec.bEveryNth = 1;
  rec.nEvery = 3;
  // the first point is kept untested; of the nine tested, counters 0, 3 and 6 keep
  EXPECT_EQ(Kept(rec, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), (std::vector<double>{1, 2, 5, 8}));
  EXPECT_EQ(rec.nEveryCounter, 9u);

  ObsFilterRecord zero;  // an interval of 0 keeps every point
  zero.bDecimate = 1;
  zero.bEveryNth = 1;
  EXPECT_EQ(Kept(zero, {1, 2, 3}), (std::vector<double>{1, 2, 3}));
}

TEST(ObsFilter, ValueChangeRuleAndAnyRuleKeeps) {
  ObsFilterRecord rec;
  rec.bDecimate = 1;
  rec.bValueChange = 1;
  rec.dMinValueChange = 1.0;  // s = 1 + t
  EXPECT_EQ(Kept(rec, {0, 0.5, 1.0, 1.5, 2.5}), (std::vector<double>{0, 1.0, 2.5}));

  ObsFilterRecord both;
  both.bDecimate = 1;
  both.bValueChange = 1;
  both.bLogTime = 1;
  both.dMinLogTimeChange = 0.3;
  both.dMinValueChange = 2.0;
  // 2 and 4.5 pass on log time alone, 2.5 on neither, 6.6 on the value change alone
  EXPECT_EQ(Kept(both, {1, 2, 2.5, 4.5, 6.6}), (std::vector<double>{1, 2, 4.5, 6.6}));
}

TEST(ObsFilter, WindowLeavesPointsOutsideUntested) {
  ObsFilterRecord rec = DiscardNonPositiveTime();
  rec.bDecimate = 1;
  rec.bLogTime = 1;
  rec.dMinLogTimeChange = 0.1;
  rec.bWindow = 1;
  rec.dWindowFrom = 10;
  rec.dWindowTo = 100;
  EXPECT_EQ(Kept(rec, {-5, 0, 5, 10, 20, 21, 100, 150}), (std::vector<double>{-5, 0, 5, 10, 20, 100, 150}));
}

TEST(ObsFilter, TransformsComeBackAndStopRejects) {
  ObsFilterRecord rec;
  rec.bSubtractTime = 1;
  rec.dTimeShift = 10.0;
  rec.bMultiplyTime = 1;
  rec.dTimeFactor = 2.0;
  rec.bSubtractValue = 1;
  rec.dValueShift = 1.0;
  rec.bMultiplyValue = 1;
  rec.dValueFactor = -1.0;
  double t = 15.0, s = 4.0;
  EXPECT_TRUE(ObsFilterCallback(rec, t, s));
  EXPECT_EQ(t, 10.0);  // (15 - 10) x 2
  EXPECT_EQ(s, -3.0);  // (4 - 1) x -1
  EXPECT_EQ(rec.dLastTime, 10.0);

  rec.bStop = 1;
  t = 20.0;
  EXPECT_FALSE(ObsFilterCallback(rec, t, s));
  EXPECT_EQ(rec.nSeen, 2);
  EXPECT_EQ(rec.nKept, 1);
}

namespace {
struct RatePoint {
  double t, Q;
};
// The rate dialog's defaults (discard negative time and rate) with the rate-change rule.
RateFilterRecord RateChange(double dMinChange) {
  RateFilterRecord rec;
  rec.bMinTime = 1;
  rec.bMinRate = 1;
  rec.bRange = 1;
  rec.bRateChange = 1;
  rec.bDecimate = 1;
  rec.dMinRateChange = dMinChange;
  return rec;
}
}  // namespace

TEST(RateFilter, DiscardsNegativeTimesAndRates) {
  RateFilterRecord rec;
  rec.bMinTime = 1;
  rec.bMinRate = 1;
  rec.bRange = 1;
  const RatePoint points[] = {{-1, 5}, {0, 0}, {1, -2}, {2, 3}};
  std::vector<bool> kept;
  for (RatePoint p : points) kept.push_back(RatesFilterCallback(rec, p.t, p.Q));
  EXPECT_EQ(kept, (std::vector<bool>{false, true, false, true}));  // thresholds are inclusive
}

TEST(RateFilter, MergesSmallChangesAndStopsWhenTimeRunsBackwards) {
  RateFilterRecord rec = RateChange(5.0);
  const RatePoint points[] = {{0, 100}, {1, 101}, {2, 110}, {1.5, 120}, {3, 121}, {4, 122}};
  std::vector<bool> kept;
  std::vector<int> merged;
  for (RatePoint p : points) {
    kept.push_back(RatesFilterCallback(rec, p.t, p.Q));
    merged.push_back(rec.bMerged);
    if (rec.bMerged) {
      // volume (1)(101 + 100)/2 + (1)(110 + 101)/2 = 206 over the 2 time units since t = 0
      EXPECT_EQ(rec.dMergedStart, 0.0);
      EXPECT_DOUBLE_EQ(rec.dMergedRate, 103.0);
      EXPECT_EQ(rec.dVolume, 0.0);
    }
  }
  // 1.5 runs backwards: dropped, and the rule is off for the rest of the pass
  EXPECT_EQ(kept, (std::vector<bool>{true, false, true, false, true, true}));
  EXPECT_EQ(merged, (std::vector<int>{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(rec.bRateChange, 0);
  EXPECT_EQ(rec.nRateChangeStop, 4);  // the point that ended the rule is named, not lost silently
  EXPECT_EQ(rec.nSeen, 6);
  EXPECT_EQ(rec.nKept, 4);
  EXPECT_EQ(rec.Removed(), 2);
  EXPECT_EQ(rec.dLastRate, 122.0);
}

TEST(RateFilter, WindowAndStop) {
  RateFilterRecord rec = RateChange(50.0);
  rec.bWindow = 1;
  rec.dWindowFrom = 0.5;
  rec.dWindowTo = 10.0;
  const RatePoint points[] = {{0, 100}, {1, 101}, {2, 102}, {10, 103}, {11, 104}};
  std::vector<bool> kept;
  for (RatePoint p : points) kept.push_back(RatesFilterCallback(rec, p.t, p.Q));
  EXPECT_EQ(kept, (std::vector<bool>{true, false, false, true, true}));

  rec.bStop = 1;
  double t = 12, Q = 500;
  EXPECT_FALSE(RatesFilterCallback(rec, t, Q));
  EXPECT_EQ(rec.nSeen, 6);
}

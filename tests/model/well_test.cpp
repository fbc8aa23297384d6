// A well's construction, observation series, point values and its editors.

#include "model/well.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "model/veld_doc.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// Stores the times at indexes 1, 2, 3 and so on, with weight 1 and value 10 x index. The value
// thus records where an observation stood at first, so a test can tell which ones survived a
// removal: a value of 40 came from the fourth time in the list.
void SetObservations(CWell& well, std::initializer_list<double> times) {
  int i = 0;
  for (double t : times) {
    ++i;
    well.SetObservation(t, 10.0 * i, 1.0, i);
  }
}

// Series are read from index 1 to the count inclusive; slot 0 holds no observation, so it is left
// out of the comparison.
std::vector<double> Times(const CWell& well) {
  std::vector<double> v;
  for (int i = 1; i <= well.GetObsCount(); ++i) v.push_back(well.m_dTimes[i]);
  return v;
}

}  // namespace

TEST(Well, ConstructedDefaults) {
  CWell well;
  EXPECT_EQ(well.GetName(), "New Well");
  EXPECT_EQ(well.GetIndex(), 1);
  EXPECT_EQ(well.m_nVersion, 5);
  EXPECT_EQ(well.m_nPumpingPeriods, 1);
  EXPECT_EQ(well.m_dRateTimes.GetSize(), 2);
  EXPECT_EQ(well.m_dSimulated.GetSize(), 200);
  // The extremes start inverted, the smallest at 1e30 and the largest at -1e30, so that the first
  // real value replaces them by plain comparison.
  EXPECT_EQ(well.m_dValueMinPositive, 1e30);
  EXPECT_EQ(well.m_dDerivMax, -1e30);
  EXPECT_EQ(well.m_typeCurve.clrColor, 0xff0000u);  // 0x00BBGGRR: blue
  EXPECT_EQ(well.m_obsSymbol.strName, "square");
  // Derivative points of a new well are not drawn as the data are: their own symbol, of
  // another shape, is the one used.
  EXPECT_EQ(well.m_bDerivSymbolSameAsData, 0);
  EXPECT_NE(well.m_derivSymbol.nCode, well.m_obsSymbol.nCode);
  EXPECT_EQ(well.m_derivSymbol.strName, "circle");
  EXPECT_EQ(well.m_nCorrectionOptions[1], 1);
  EXPECT_EQ(well.m_bMultiRate, 1);
  EXPECT_EQ(well.GetRateUnits(), "cu. ft/min");
}

// Without a profile the flag is 1, as the defaults test shows; a stored 0 has to win over that
// when the well is constructed.
TEST(Well, MultiRateFlagComesFromTheProfile) {
  CMemoryProfile profile;
  profile.WriteProfileInt("WellSettings", "UseMultiRate", 0);
  CWell well(nullptr, &profile);
  EXPECT_EQ(well.m_bMultiRate, 0);
}

// A new well stands at (0, 0), which makes the distance to (3, 4) the 5 of a 3-4-5 triangle.
TEST(Well, GeometryUnitsAndPenetration) {
  CWell a, b;
  b.SetPosition(3.0, 4.0);
  EXPECT_EQ(a.DistanceTo(b), 5.0);
  double x = 0.0, y = 0.0;
  // The point is moved along the unit vector (3/5, 4/5): 10 x 0.6 = 6 and 10 x 0.8 = 8. Both
  // arguments are read as the start and overwritten with the result.
  b.PointToward(x, y, 10.0);
  EXPECT_DOUBLE_EQ(x, 6.0);  // 10 from (0, 0) toward b
  EXPECT_DOUBLE_EQ(y, 8.0);
  // With no distance between point and well there is no direction to normalise, so the step goes
  // along +x: 3 + 2 = 5, and y stays 4.
  x = 3.0, y = 4.0;
  b.PointToward(x, y, 2.0);  // the well lies at the point
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 4.0);

  std::string strLength = "m", strTime = "s", strRate = "m3/s";
  a.AttachDocumentUnits(&strLength, &strTime, &strRate);
  EXPECT_EQ(a.GetTimeUnits(), "s");
  // Once detached, the well answers with its own "min" again and not with the document's last "s".
  a.DetachDocumentUnits();
  EXPECT_EQ(a.GetTimeUnits(), "min");

  // The low part of the code picks the name, but the high part does not combine with each of them:
  // 0x10001 is still "Partial", while 0x20001 and 0x10003 have no name.
  struct Case {
    int nCode;
    const char* szName;
  } cases[] = {{0, "Full"},          {0x10000, "Full"},      {0x20000, "Full"}, {1, "Partial"},
               {0x10001, "Partial"}, {0x20001, ""},          {2, "Piezometer"}, {0x10002, "Piezometer"},
               {3, "Horizontal"},    {0x10003, ""},          {4, ""}};
  for (const Case& c : cases) {
    a.SetScreen(1.0, 3.0, 0.0, 0.0, 7.0, c.nCode);
    // Starting from "x" shows that a code without a name clears the caller's string and does not
    // just leave it as it was.
    std::string strName = "x";
    a.GetPenetrationName(strName);
    EXPECT_EQ(strName, c.szName) << std::hex << c.nCode;
  }
  // The length of a horizontal well is the fifth argument, 7; a partially penetrating one takes
  // the difference of the first two, 3 - 1 = 2.
  a.SetScreen(1.0, 3.0, 0.0, 0.0, 7.0, kHorizontalWell);
  EXPECT_EQ(a.GetScreenLength(), 7.0);
  a.SetScreen(1.0, 3.0, 0.0, 0.0, 7.0, kPartialPenetration);
  EXPECT_EQ(a.GetScreenLength(), 2.0);
}

// Three zeros in a row matter here: a loop that deletes an entry and then steps on would skip the
// neighbour that moved into its place. The value 40 left at index 1 shows that displacements move
// with their times, and the first time and minimum show that the ranges are recomputed after the
// removal.
TEST(WellObservations, DropNonPositiveTimesKeepsOnlyPositiveTimes) {
  CWell well;
  SetObservations(well, {0.0, 0.0, 0.0, 5.0});
  well.DropNonPositiveTimes();
  EXPECT_EQ(Times(well), std::vector<double>{5.0});
  EXPECT_EQ(well.m_dValues[1], 40.0);
  EXPECT_EQ(well.m_dFirstTime, 5.0);
  EXPECT_EQ(well.m_dValueMin, 40.0);

  CWell mixed;
  SetObservations(mixed, {-2.0, 0.0, 1.0, 3.0});
  mixed.DropNonPositiveTimes();
  EXPECT_EQ(Times(mixed), (std::vector<double>{1.0, 3.0}));
}

// The return value is the number removed, here 4 observations less 2 distinct times. In the second
// well the seven values run from 10 to 70 and time 3 first occurs at index 4, so 40 is the value
// that must end up at index 3.
TEST(WellObservations, RemoveDuplicateTimesKeepsTheFirstOfEachTime) {
  CWell well;
  SetObservations(well, {1.0, 1.0, 1.0, 2.0});
  EXPECT_EQ(well.RemoveDuplicateTimes(), 2);
  EXPECT_EQ(Times(well), (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(well.m_dValues[1], 10.0);
  EXPECT_EQ(well.m_dValues[2], 40.0);

  CWell runs;
  SetObservations(runs, {1.0, 2.0, 2.0, 3.0, 3.0, 3.0, 4.0});
  EXPECT_EQ(runs.RemoveDuplicateTimes(), 3);
  EXPECT_EQ(Times(runs), (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
  EXPECT_EQ(runs.m_dValues[3], 40.0);
}

TEST(WellObservations, RefusedIndexesChangeNothing) {
  CWell well;
  SetObservations(well, {1.0, 2.0});
  // Cleared after the setup, so that a flag found set at the end could come only from the refused
  // calls.
  well.m_bChanged = 0;
  EXPECT_EQ(well.SetObservation(9.0, 9.0, 1.0, 65536), 0);
  EXPECT_EQ(well.SetObservation(9.0, 9.0, 1.0, 0), 0);
  EXPECT_EQ(well.DeleteObservation(3), 0);
  EXPECT_EQ(well.GetObsCount(), 2);
  EXPECT_EQ(well.m_dLastTime, 2.0);
  EXPECT_EQ(well.m_bChanged, 0);
  // An index out of range is a refusal and not a failed allocation, so the memory flag must stay
  // clear.
  EXPECT_FALSE(well.IsOutOfMemory());
  // Index 3 would be the ordinary next one to append; the well's own limit of 2 is what turns it
  // down.
  well.m_nObsLimit = 2;
  EXPECT_EQ(well.SetObservation(9.0, 9.0, 1.0, 3), 0);
}

// The lower result is the last index whose time is not after t, or 0 when t precedes them all. The
// upper result is one more, except past the last time, where it stays at the count: 20 gives 5 and
// 5. At exactly the last time it is 6, one beyond the count, so a caller must check it before
// using it as an index. An empty series gives 0 for both choices of bound tried on it or not
// stored.
TEST(WellObservations, FindObservationBisectsSortedTimes) {
  CWell well;
  SetObservations(well, {1.0, 2.0, 4.0, 8.0, 16.0});
  struct Case {
    double t;
    int nLower, nUpper;
  } cases[] = {{0.5, 0, 1}, {1.0, 1, 2}, {3.0, 2, 3}, {4.0, 3, 4}, {15.0, 4, 5}, {16.0, 5, 6}, {20.0, 5, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(well.FindObservation(c.t, false), c.nLower) << c.t;
    EXPECT_EQ(well.FindObservation(c.t, true), c.nUpper) << c.t;
  }
  CWell empty;
  EXPECT_EQ(empty.FindObservation(1.0, true), 0);
}

// Each store widens the ranges at once, in whatever order the times arrive, so no sort is needed
// first. The smallest positive value passes over -1 and settles on 0.5, for use where only
// positive values count.
TEST(WellObservations, RangesWidenAndRecompute) {
  CWell well;
  well.SetObservation(2.0, -1.0, 1.0, 1);
  well.SetObservation(1.0, 3.0, 1.0, 2);
  well.SetObservation(5.0, 0.5, 1.0, 3);
  EXPECT_EQ(well.m_dFirstTime, 1.0);
  EXPECT_EQ(well.m_dLastTime, 5.0);
  EXPECT_EQ(well.m_dValueMin, -1.0);
  EXPECT_EQ(well.m_dValueMax, 3.0);
  EXPECT_EQ(well.m_dValueMinPositive, 0.5);
  well.SortObservations();
  EXPECT_EQ(Times(well), (std::vector<double>{1.0, 2.0, 5.0}));
  EXPECT_EQ(well.m_dValues[1], 3.0);  // displacements follow their times
  well.ComputeObsRange();
  EXPECT_EQ(well.m_dLastTime, 5.0);
  well.ClearObservations();
  well.ComputeObsRange();
  EXPECT_EQ(well.m_dValueMax, 0.0);
  EXPECT_EQ(well.m_dValueMinPositive, 0.5);  // never raised
}

// The value and weight are functions of the time, so each row can be checked after sorting without
// knowing where it came from. The seed is fixed to make the run repeatable, and rounding leaves
// about 1,100 possible times for 5,000 observations, which forces ties. Tied rows are identical,
// so their order among themselves does not matter.
TEST(WellObservations, HeapSortOrdersALongSeriesWithItsCompanions) {
  CWell well;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> dist(-100.0, 1000.0);
  const int n = 5000;
  ASSERT_EQ(well.ReserveObservations(n), 1);
  for (int i = 1; i <= n; ++i) {
    const double t = std::round(dist(rng));  // many equal times
    well.SetObservation(t, 2.0 * t + 1.0, -t, i);
  }
  well.SortObservations();
  for (int i = 1; i <= n; ++i) {
    if (i > 1) {
      ASSERT_LE(well.m_dTimes[i - 1], well.m_dTimes[i]);
    }
    ASSERT_EQ(well.m_dValues[i], 2.0 * well.m_dTimes[i] + 1.0);
    ASSERT_EQ(well.m_dWeights[i], -well.m_dTimes[i]);
  }
}

// A stored weight of 0 stays 0 in each scheme, which keeps an excluded observation out. Scheme 1
// falls back to the stored weight where the displacement is not positive: -4 gives 1 and 0 gives
// 2. Scheme 2 replaces the stored weight and does not scale it, so the fourth point gets 0.25 and
// not 0.5.
TEST(WellPoints, WeightsByScheme) {
  CWell well;
  const double s[] = {2.0, -4.0, 0.5, 0.0};
  const double w[] = {1.0, 1.0, 0.0, 2.0};
  for (int i = 1; i <= 4; ++i) well.SetObservation(i, s[i - 1], w[i - 1], i);
  // scheme 0 stored; 1 inverse displacement; 2 inverse largest |displacement| (here 4); 3 displacement.
  const double expected[4][4] = {{1.0, 1.0, 0.0, 2.0},
                                 {0.5, 1.0, 0.0, 2.0},
                                 {0.25, 0.25, 0.0, 0.25},
                                 {2.0, -4.0, 0.0, 0.0}};
  for (int nScheme = 0; nScheme < 4; ++nScheme) {
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(well.GetWeight(i, nScheme), expected[nScheme][i - 1]) << nScheme << i;
    }
  }
  // The plain inverse of 1e-320 exceeds the largest double and would be infinite, spoiling any
  // weighted sum it entered.
  well.SetObservation(5.0, 1e-320, 1.0, 5);  // a denormal displacement
  EXPECT_TRUE(std::isfinite(well.GetWeight(5, 1)));
}

// Index 0 with test type 3 makes the constant-head well, whose points are numbered differently:
// first the pumping periods, then the observations made in recovery. The zero rate at 20 ends
// pumping, leaving 2 periods and 3 later observations, 5 points in all. The pumping observations
// at 5 and 15 are not points.
TEST(WellPoints, ConstantHeadWellMapsPeriodsThenRecoveryObservations) {
  CWell well;
  well.SetIndex(0);
  well.SetTestType(3);
  ASSERT_TRUE(well.IsConstantHeadWell());
  well.m_dConstantHead = 2.0;
  well.AddRatePeriod(0.0, 5.0, 1);
  well.AddRatePeriod(10.0, 4.0, 2);
  well.AddRatePeriod(20.0, 0.0, 3);
  const double times[] = {5.0, 15.0, 25.0, 30.0, 40.0};
  for (int i = 1; i <= 5; ++i) well.SetObservation(times[i - 1], 0.1 * i, 0.5 + i, i);
  well.ComputeObsRange();
  // The period and observation counts used below are derived from both series, so this call has to
  // follow any change to the rates.
  well.RefreshRates();

  EXPECT_EQ(well.m_nPumpingPeriods, 2);
  EXPECT_EQ(well.m_nPumpingObsCount, 2);   // 5 and 15
  EXPECT_EQ(well.m_nRecoveryObsCount, 3);  // 25, 30, 40
  EXPECT_EQ(well.GetPointCount(), 5);
  EXPECT_EQ(well.GetFirstTime(), 0.0);
  EXPECT_EQ(well.GetLastTime(), 40.0);

  // points 1, 2: the periods; points 3..5: observations 3..5 (i - P + N)
  const double pointTimes[] = {0.0, 10.0, 25.0, 30.0, 40.0};
  const double pointValues[] = {2.0, 2.0, 0.3, 0.4, 0.5};
  const double pointWeights[] = {1.0, 1.0, 3.5, 4.5, 5.5};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(well.GetObsTime(i), pointTimes[i - 1]) << i;
    EXPECT_DOUBLE_EQ(well.GetObsValue(i), pointValues[i - 1]) << i;
    EXPECT_EQ(well.GetWeight(i, 1), pointWeights[i - 1]) << i;  // any scheme
    well.SetComputed(i, 100.0 + i);
    well.SetResidualBase(i, 0.01 * i);
    well.SetDerivative(i, 1000.0 + i);
  }
  // The setters took point numbers and split them by kind: points 1 and 2 landed in the rate
  // series, and points 3 to 5 in the observation series.
  EXPECT_EQ(well.m_dRateComputed[2], 102.0);
  EXPECT_EQ(well.m_dComputed[3], 103.0);
  EXPECT_EQ(well.m_dRateDerivatives[1], 1001.0);
  EXPECT_EQ(well.m_dDerivatives[5], 1005.0);
  EXPECT_EQ(well.GetResidualBase(4), 0.04);

  // Worked through: 2 / 5 - 0.01 = 0.39 for the period. For point 3 the reference is 0.2, the last
  // observation of pumping, so 0.2 - 0.3 - 0.03 = -0.13, and its weight 3.5 makes that -0.455.
  EXPECT_DOUBLE_EQ(well.Residual(1, 0), 2.0 / 5.0 - 0.01);        // head per unit rate
  EXPECT_DOUBLE_EQ(well.Residual(3, 0), (0.2 - 0.3) - 0.03);      // recovery from the end of pumping
  EXPECT_DOUBLE_EQ(well.WeightedResidual(3, 0), ((0.2 - 0.3) - 0.03) * 3.5);
  EXPECT_EQ(well.InterpolateValue(12.0), 2.0);  // the head holds while pumping

  // Pumping resumes at 30 and closes the recovery, so the observation at 40 drops out while the
  // one at exactly 30 still belongs: 2 periods + 2 observations = 4 points.
  well.AddRatePeriod(30.0, 1.0, 4);
  well.RefreshRates();
  EXPECT_EQ(well.m_nRecoveryObsCount, 2);  // (20, 30]
  EXPECT_EQ(well.GetPointCount(), 4);
}

// Head per unit rate has no value at rate 0, so the residual is set to 0 there and no division
// takes place. The second period, with rate 2, gives the usual quotient.
TEST(WellPoints, ConstantHeadPeriodWithoutRateHasZeroResidual) {
  CWell well;
  well.SetIndex(0);
  well.SetTestType(3);
  well.AddRatePeriod(0.0, 0.0, 1);  // recovery index 1: every period pumping
  well.AddRatePeriod(10.0, 2.0, 2);
  well.RefreshRates();
  EXPECT_EQ(well.Residual(1, 0), 0.0);
  EXPECT_DOUBLE_EQ(well.Residual(2, 0), 0.5);
}

TEST(WellPoints, ResidualsAndValueKinds) {
  CWell well;
  SetObservations(well, {1.0, 2.0, 3.0});  // displacements 10, 20, 30
  // Observation 2, with displacement 20, becomes the end of pumping. Mode 0 ignores it, 30 - 1 =
  // 29, while mode 1 measures the change from it, 20 - 30 - 1 = -11.
  well.m_nPumpingObsCount = 2;
  for (int i = 1; i <= 3; ++i) well.SetResidualBase(i, 1.0);
  EXPECT_EQ(well.Residual(3, 0), 29.0);
  EXPECT_EQ(well.Residual(3, 1), (20.0 - 30.0) - 1.0);  // change from the end of pumping
  EXPECT_EQ(well.GetValueAt(1, 2.5, 3), well.InterpolateValue(2.5));
}

TEST(WellPoints, DerivativeStoreAndRange) {
  CWell well;
  SetObservations(well, {1.0, 2.0, 3.0});
  // Index 0 is not a point: it empties the derivative range, which later stores then widen. It
  // must come before a new set of derivatives, or the old extremes would remain.
  well.SetDerivative(0, 0.0);  // reset
  well.SetDerivative(1, -2.0);
  well.SetDerivative(2, 0.5);
  well.SetDerivative(3, 4.0);
  double lo, loPos, hi;
  well.GetDerivativeRange(lo, loPos, hi, 0);
  EXPECT_EQ(lo, -2.0);
  EXPECT_EQ(loPos, 0.5);
  EXPECT_EQ(hi, 4.0);
  // With a last argument of 1 the caller's range is widened and not replaced: -1 drops to -2,
  // while 0.1 and 10 already enclose the well's 0.5 and 4.
  lo = -1.0, loPos = 0.1, hi = 10.0;
  well.GetDerivativeRange(lo, loPos, hi, 1);
  EXPECT_EQ(lo, -2.0);
  EXPECT_EQ(loPos, 0.1);
  EXPECT_EQ(hi, 10.0);
  well.SetDerivative(0, 0.0);
  well.GetDerivativeRange(lo, loPos, hi, 0);
  EXPECT_EQ(lo, 1e30);
  EXPECT_EQ(hi, -1e30);
}

// Mended: the computed, simulated, derivative and deconvolution values grow with the
// observations, and a write to a point that does not exist is refused.
TEST(WellPoints, DerivedValuesGrowWithTheirSeries) {
  // Observations are appended one at a time with no reservation, so the growth has to come from
  // the store itself. Sizes must exceed n and not merely equal it, because index n needs n + 1
  // slots.
  CWell well;
  const int n = 450;  // past the 200 values a well starts with
  for (int i = 1; i <= n; ++i) ASSERT_EQ(well.SetObservation(i, i, 1.0, i), 1);
  for (const Series<double>* s : {&well.m_dDerivatives, &well.m_dComputed, &well.m_dSimulated,
                                  &well.m_dDeconvolved})
    EXPECT_GT(s->GetSize(), n);
  well.SetComputed(n, 7.0);
  well.SetResidualBase(n, 8.0);
  well.SetDerivative(n, 9.0);
  EXPECT_EQ(well.m_dComputed[n], 7.0);
  EXPECT_EQ(well.GetResidualBase(n), 8.0);
  EXPECT_EQ(well.GetDerivative(n), 9.0);

  // The range is emptied first, so that a refused -5 would be noticed if it had still reached the
  // minimum.
  well.SetDerivative(0, 0.0);
  well.SetDerivative(n + 1, -5.0);  // no such point
  well.SetComputed(n + 100000, 1.0);
  double lo, loPos, hi;
  well.GetDerivativeRange(lo, loPos, hi, 0);
  EXPECT_EQ(lo, 1e30);
  EXPECT_EQ(well.GetDerivative(n + 1), 0.0);

  for (int i = 1; i <= 300; ++i) ASSERT_EQ(well.AddRatePeriod(i, 1.0, i), 1);
  for (const Series<double>* s : {&well.m_dRateDerivatives, &well.m_dRateComputed, &well.m_dRateSimulated})
    EXPECT_GT(s->GetSize(), 300);
}

TEST(WellPoints, InterpolatesLinearlyInLogTime) {
  CWell well;
  well.SetObservation(1.0, 0.0, 1.0, 1);
  well.SetObservation(10.0, 1.0, 0.25, 2);
  well.SetObservation(100.0, 2.0, 1.0, 3);
  double w = 0.0;
  // The square root of 10 lies half a decade after 1, hence 0.5. Between observations the weight
  // is 1 and is not interpolated towards the neighbour's 0.25.
  EXPECT_NEAR(well.InterpolateValueWeight(std::sqrt(10.0), w), 0.5, 1e-15);
  EXPECT_EQ(w, 1.0);
  EXPECT_EQ(well.InterpolateValueWeight(10.0, w), 1.0);
  EXPECT_EQ(w, 0.25);  // an observation's own weight
  // The nearest segment is carried on at its slope of 1 per decade: one decade past 100 gives 3,
  // one before 1 gives -1.
  EXPECT_NEAR(well.InterpolateValue(1000.0), 3.0, 1e-14);  // extrapolated past the end
  EXPECT_NEAR(well.InterpolateValue(0.1), -1.0, 1e-14);    // and before the start

  // A single observation has no slope, so its value holds at any time; an empty series gives 0.
  CWell one;
  one.SetObservation(3.0, 7.0, 1.0, 1);
  EXPECT_EQ(one.InterpolateValue(100.0), 7.0);
  CWell none;
  EXPECT_EQ(none.InterpolateValue(1.0), 0.0);
}

// Mended: logarithms of times that are not positive, and two observations at one time.
TEST(WellPoints, InterpolationOverNonPositiveOrEqualTimesStaysFinite) {
  CWell well;
  well.SetObservation(-1.0, 1.0, 1.0, 1);
  well.SetObservation(0.0, 2.0, 1.0, 2);
  well.SetObservation(2.0, 4.0, 1.0, 3);
  well.SetObservation(2.0, 6.0, 1.0, 4);
  // Where a segment touches a time that is not positive, t replaces its logarithm: -0.5 is midway
  // between values 1 and 2, and -3 follows the first slope back, 1 - 2 = -1.
  EXPECT_DOUBLE_EQ(well.InterpolateValue(-0.5), 1.5);  // straight line in t
  EXPECT_DOUBLE_EQ(well.InterpolateValue(1.0), 3.0);
  EXPECT_DOUBLE_EQ(well.InterpolateValue(-3.0), -1.0);
  EXPECT_TRUE(std::isfinite(well.InterpolateValue(5.0)));  // slope between equal times
  // Both observation times are positive here, but the time asked for has no logarithm, so the
  // choice of scale must look at that as well.
  CWell positive;
  positive.SetObservation(1.0, 1.0, 1.0, 1);
  positive.SetObservation(2.0, 2.0, 1.0, 2);
  EXPECT_TRUE(std::isfinite(positive.InterpolateValue(0.0)));
  EXPECT_TRUE(std::isfinite(positive.InterpolateValue(-4.0)));
}

// At time 0 the displacement equals H0, so the divisor H0 - s would be 0; that observation keeps a
// deconvolved value of 0. The other two both come to 1.5, and the range covers just these, leaving
// the 0 out.
TEST(WellPoints, SlugTestDeconvolution) {
  CWell well;
  well.SetInitialDisplacement(1.0);
  well.SetObservation(0.0, 1.0, 1.0, 1);  // skipped: not after the start
  well.SetObservation(1.0, 0.5, 1.0, 2);
  well.SetObservation(2.0, 0.25, 1.0, 3);
  well.ComputeDeconvolution();
  // integral of s from 0: 0.75 at t = 1 (s' = H0), 1.125 at t = 2; divided by H0 - s
  EXPECT_EQ(well.GetDeconvolved(1), 0.0);
  EXPECT_DOUBLE_EQ(well.GetDeconvolved(2), 0.75 / 0.5);
  EXPECT_DOUBLE_EQ(well.GetDeconvolved(3), 1.125 / 0.75);
  EXPECT_DOUBLE_EQ(well.GetValue(3, 2), 1.5);
  double lo = -1.0, hi = -1.0;
  well.GetDeconvolutionRange(lo, hi, 0);
  EXPECT_DOUBLE_EQ(lo, 1.5);
  EXPECT_DOUBLE_EQ(hi, 1.5);
}

namespace {
// Stands in for the editor dialog. It copies each request before renaming the well, and renames
// only on OK, so a test can tell a cancelled edit from an accepted one.
class CEditingUi : public CRecordingUi {
public:
  bool bOk = true;
  std::vector<WellEditRequest> edits;
  bool EditWell(WellEditRequest& rq) override {
    edits.push_back(rq);
    if (bOk) rq.pWell->SetName("Edited");
    return bOk;
  }
};
}  // namespace

TEST(WellEditing, OkStoresAndWritesTheMultiRateFlag) {
  CEditingUi ui;
  CMemoryProfile profile;
  CWell well(&ui, &profile);
  well.SetName("MW-1");
  well.SetIndex(2);
  well.m_bMultiRate = 0;
  ui.bOk = false;
  EXPECT_EQ(well.EditProperties(4, 0), 0);
  // A cancelled edit must leave the profile without the key, so that the next well still gets the
  // default flag.
  EXPECT_FALSE(profile.Has("WellSettings", "UseMultiRate"));
  ui.bOk = true;
  CVeldDoc doc(ui, profile);
  EXPECT_EQ(well.EditProperties(0, 3, &doc), 1);
  ASSERT_EQ(ui.edits.size(), 2u);
  EXPECT_EQ(ui.edits[0].strCaption, "MW-1");
  EXPECT_EQ(ui.edits[0].nObsRow, 4);
  EXPECT_EQ(ui.edits[1].nListIndex, 2);
  EXPECT_EQ(ui.edits[1].nRateRow, 3);
  EXPECT_EQ(ui.edits[1].pDocument, &doc);
  EXPECT_EQ(well.GetName(), "Edited");
  EXPECT_EQ(profile.GetProfileInt("WellSettings", "UseMultiRate", 1), 0);

  // A well constructed without a user interface has nothing to show a dialog with, so editing and
  // both imports report 0.
  CWell headless;
  EXPECT_EQ(headless.EditProperties(0, 0), 0);
  EXPECT_EQ(headless.ImportRates(), 0);
  EXPECT_EQ(headless.ImportObservations(), 0);
}

TEST(WellMemory, FailedGrowthReportsOnceAndKeepsTheCounts) {
  CRecordingUi ui;
  CWell well(&ui);
  SetObservations(well, {1.0, 2.0});
  // The failure is armed right before a store at index 1000, well past the 200 values a well
  // starts with, so that growth is needed. The observation is not counted, and a single message
  // appears although several series grow together.
  SimulateSeriesAllocationFailure(0);
  EXPECT_EQ(well.SetObservation(3.0, 1.0, 1.0, 1000), 0);
  EXPECT_TRUE(well.IsOutOfMemory());
  EXPECT_EQ(well.GetObsCount(), 2);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].strText, "Insufficient resources available for memory allocation.");
  EXPECT_EQ(ui.Messages()[0].nIcon, MsgIcon::Stop);

  CWell quiet;  // no UiServices: the flag only
  SimulateSeriesAllocationFailure(0);
  EXPECT_EQ(quiet.ReserveRates(5000), 0);
  EXPECT_TRUE(quiet.IsOutOfMemory());
  // Reserving nothing succeeds even with the memory flag set, while a negative count is refused.
  EXPECT_EQ(quiet.ReserveRates(0), 1);
  EXPECT_EQ(quiet.ReserveRates(-1), 0);
}

// Index 0 alone does not tie the two reservations together, so 300 rates leave the observations at
// 200. With test type 3 added they are tied: switching to that type reserves observations for the
// periods present, 250 needing 251 slots, and later rate reservations extend the observation
// series too.
TEST(WellMemory, ConstantHeadWellReservesObservationsWithItsRates) {
  CWell well;
  well.SetIndex(0);
  ASSERT_EQ(well.ReserveRates(300), 1);
  EXPECT_EQ(well.m_dTimes.GetSize(), 200);
  well.SetTestType(3);  // becomes the constant-head test well: observations for the rate count
  EXPECT_EQ(well.m_dTimes.GetSize(), 200);  // no periods yet
  well.AddRatePeriod(1.0, 1.0, 250);
  well.SetTestType(1);
  well.SetTestType(3);
  EXPECT_GE(well.m_dTimes.GetSize(), 251);
  ASSERT_EQ(well.ReserveRates(400), 1);
  EXPECT_GE(well.m_dDeconvolved.GetSize(), 401);
}

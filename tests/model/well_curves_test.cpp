// The curve caches of a well: selection by kind, growth, one count per curve so that a
// curve can be replayed after others were filled, the drag offset and the label point.

#include <gtest/gtest.h>

#include <cmath>

#include "model/well.h"

using namespace veld;

namespace {

void Fill(CWell& w, int nKind, int n, double (*f)(double), double dX0 = 0.0, double dStep = 0.1) {
  ASSERT_GT(w.SelectCurveArrays(nKind), 0);
  w.ClearCurve();
  for (int i = 0; i < n; ++i) w.AppendCurvePoint(dX0 + i * dStep, f(dX0 + i * dStep));
}

double Square(double x) {
  return x * x;
}
double Line(double x) {
  return 3.0 * x + 1.0;
}

TEST(WellCurves, SelectionReservesAtLeast101AndKindZeroSelectsNothing) {
  CWell w;
  EXPECT_EQ(w.SelectCurveArrays(0), 101);
  w.AppendCurvePoint(1.0, 2.0);  // no selection: ignored
  EXPECT_EQ(w.GetCurvePointCount(), 0);
  EXPECT_EQ(w.SelectCurveArrays(8), 0);             // no such pair
  EXPECT_EQ(w.SelectCurveArrays(7 + 256 * 20), 0);  // beyond the twenty family pairs
  EXPECT_EQ(w.SelectCurveArrays(7 + 256 * 19), 101);
}

TEST(WellCurves, AppendingGrowsPastTheReservedRoomWithoutLosingPoints) {
  CWell w;
  Fill(w, 1, 150, Line);
  ASSERT_EQ(w.GetCurvePointCount(), 150);
  for (int i : {0, 100, 149}) {
    double x = 0, y = 0;
    ASSERT_TRUE(w.GetCurvePoint(i, x, y));
    EXPECT_DOUBLE_EQ(y, 3.0 * x + 1.0);
  }
  double x, y;
  EXPECT_FALSE(w.GetCurvePoint(150, x, y));
}

TEST(WellCurves, EachKindKeepsItsOwnCountForReplay) {
  CWell w;
  Fill(w, 1, 40, Line);
  Fill(w, 6, 7, Square);
  Fill(w, 7 + 256 * 3, 12, Square);
  EXPECT_EQ(w.GetCurvePointCount(1), 40);
  EXPECT_EQ(w.GetCurvePointCount(6), 7);
  EXPECT_EQ(w.GetCurvePointCount(7 + 256 * 3), 12);
  EXPECT_EQ(w.GetCurvePointCount(7 + 256 * 4), 0);
  ASSERT_GT(w.SelectCurveArrays(1), 0);
  EXPECT_EQ(w.GetCurvePointCount(), 40);  // the solution curve replays whole
  w.ClearAllCurves();
  EXPECT_EQ(w.GetCurvePointCount(1), 0);
  EXPECT_EQ(w.GetCurvePointCount(7 + 256 * 3), 0);
}

TEST(WellCurves, OffsetShiftsEveryPointOfTheKind) {
  CWell w;
  Fill(w, 1, 5, Line);
  Fill(w, 6, 5, Line);
  w.OffsetCurve(0.5, -2.0, 1);
  double x, y;
  ASSERT_GT(w.SelectCurveArrays(1), 0);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(w.GetCurvePoint(i, x, y));
    EXPECT_DOUBLE_EQ(x, i * 0.1 + 0.5);
    EXPECT_DOUBLE_EQ(y, 3.0 * (i * 0.1) + 1.0 - 2.0);
  }
  ASSERT_GT(w.SelectCurveArrays(6), 0);
  ASSERT_TRUE(w.GetCurvePoint(4, x, y));
  EXPECT_DOUBLE_EQ(x, 0.4);  // the other kind stays where it was
}

// y = x^2 on x = 0, 0.1, ..., 2.0: the central slope at x is 2x, exactly.
TEST(WellCurves, LabelPointFollowsTheRuleOfItsSelector) {
  CWell w;
  Fill(w, 7 + 256 * 2, 21, Square);
  struct Case {
    int nSelector;
    double dBound1, dBound2, dExpectedX;
  } cases[] = {
      {1, 0.5, 0.0, 0.8},        // first y above 0.5: 0.64 at x = 0.8
      {0x10001, 0.0, 1.0, 1.0},  // back from the end until y is not above 1
      {4, 0.0, 0.0, 0.1},        // flattest central slope
      {0xFF05, 0.0, 0.0, 1.8},   // steepest central slope (points 1..m-2)
      {8, 0.0, 0.0, 0.5},        // central slope 1
      {2, 0.0, 0.0, 1.0},        // the middle point
      {0x12345, 0.0, 0.0, 1.0},  // any other selector: the middle point
  };
  for (const Case& c : cases) {
    double x = 0, y = 0;
    ASSERT_TRUE(w.FindCurvePoint(7 + 256 * 2, x, y, c.nSelector, c.dBound1, c.dBound2, 0, 0)) << c.nSelector;
    EXPECT_NEAR(x, c.dExpectedX, 1e-12) << std::hex << c.nSelector;
    EXPECT_NEAR(y, x * x, 1e-12);
  }
  // Central slope nearest 0.5, the walk stopping once it moves away: on x = 0.05, 0.15, ...
  // the slopes are 0.3, 0.5, 0.7, ...
  Fill(w, 6, 21, Square, 0.05);
  double x = 0, y = 0;
  ASSERT_TRUE(w.FindCurvePoint(6, x, y, 0xFF07, 0.0, 0.0, 0, 0));
  EXPECT_NEAR(x, 0.25, 1e-12);
}

TEST(WellCurves, ShortCurveGivesTheDefaultPointAndAnEmptyOneNone) {
  CWell w;
  Fill(w, 1, 4, Line);  // m = 3: default point m - 2 = 1
  double x = -1, y = -1;
  ASSERT_TRUE(w.FindCurvePoint(1, x, y, 1, -100.0, 0.0, 0, 0));
  EXPECT_DOUBLE_EQ(x, 0.1);
  EXPECT_FALSE(w.FindCurvePoint(6, x, y, 1, 0.0, 0.0, 0, 0));
}

TEST(WellCurves, SlopeRulesPassOverPointsAtOneX) {
  CWell w;
  ASSERT_GT(w.SelectCurveArrays(1), 0);
  for (double x : {1.0, 1.0, 1.0, 2.0, 3.0, 4.0}) w.AppendCurvePoint(x, 2.0 * x);
  double x = 0, y = 0;
  ASSERT_TRUE(w.FindCurvePoint(1, x, y, 4, 0.0, 0.0, 0, 0));
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  EXPECT_DOUBLE_EQ(x, 1.0);  // point 1 has no central slope; point 2 is the first flattest one
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "model/axis_scale.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

class AxesTest : public ::testing::Test {
protected:
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};

  void ExpectLinear(int t, double x0, double x1, double y0, double y1) {
    SCOPED_TRACE("linear, plot type " + std::to_string(t));
    EXPECT_EQ(m_doc.m_xLinMin[t], x0);
    EXPECT_EQ(m_doc.m_xLinMax[t], x1);
    EXPECT_EQ(m_doc.m_yLinMin[t], y0);
    EXPECT_EQ(m_doc.m_yLinMax[t], y1);
  }
  void ExpectLog(int t, double x0, double x1, double y0, double y1) {
    SCOPED_TRACE("logarithmic, plot type " + std::to_string(t));
    EXPECT_EQ(m_doc.m_xLogMin[t], x0);
    EXPECT_EQ(m_doc.m_xLogMax[t], x1);
    EXPECT_EQ(m_doc.m_yLogMin[t], y0);
    EXPECT_EQ(m_doc.m_yLogMax[t], y1);
  }
  // Observations from 0.5 to 300 with displacements 0.02 to 3.7.
  void SetDataRanges() {
    m_doc.m_nObservations = 20;
    m_doc.m_dTimeMin = 0.5;
    m_doc.m_dTimeMax = 300.0;
    m_doc.m_dDispMin = 0.02;
    m_doc.m_dDispMinPositive = 0.02;
    m_doc.m_dDispMax = 3.7;
  }
};

}  // namespace

TEST(AxisScale, RoundsOutwardToOneDigitOrADecade) {
  struct Case {
    double v, up;
  } const kUp[] = {{0.37, 0.4},      {1440.0, 2000.0}, {7.0, 7.0},     {0.07, 0.07},   {0.3, 0.3},
                   {1000.0, 1000.0}, {1001.0, 2000.0}, {0.001, 0.001}, {123.0, 200.0}, {9.5, 10.0}};
  for (const Case& c : kUp) {
    EXPECT_EQ(NiceUp(c.v), c.up) << c.v;
    EXPECT_EQ(NiceDown(-c.v), -c.up) << c.v;
  }
  EXPECT_EQ(DecadeBelow(0.02), 0.01);
  EXPECT_EQ(DecadeAbove(300.0), 1000.0);
  EXPECT_EQ(DecadeAbove(1000.0), 1000.0);
  EXPECT_EQ(DecadeBelow(1000.0), 1000.0);
  EXPECT_EQ(DecadeBelow(0.001), 0.001);
  EXPECT_EQ(DecadeAbove(0.0011), 0.01);
  EXPECT_EQ(DecadeAbove(11.0), 100.0);
  // The ends of the double range.
  EXPECT_EQ(NiceUp(1.5e308), 1.5e308);  // 2e308 does not exist
  EXPECT_EQ(DecadeBelow(3e-320), 1e-320);
  EXPECT_EQ(NiceUp(2.5e-310), 3e-310);
  // Beyond them (t/r^2 with radius and distance 1e-160 is infinite): no decade, the value stays.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double (*f)(double) : {&NiceUp, &DecadeBelow, &DecadeAbove}) {
    EXPECT_EQ(f(kInf), kInf);
    EXPECT_TRUE(std::isnan(f(std::numeric_limits<double>::quiet_NaN())));
  }
  EXPECT_EQ(NiceDown(-kInf), -kInf);
}

// An observation well and a pumping well 1e-160 apart with that radius: t/r^2 overflows
// to infinity, and the t/r^2 plot's axes keep that end as it is and round the other.
TEST_F(AxesTest, AnInfiniteTimeOverRadiusSquaredKeepsItsEnd) {
  SetDataRanges();
  m_doc.m_dTimeR2Min = 2.5;
  m_doc.m_dTimeR2Max = std::numeric_limits<double>::infinity();
  m_doc.AutoScaleAxes(2);
  EXPECT_EQ(m_doc.m_xLogMin[2], 1.0);
  EXPECT_EQ(m_doc.m_xLogMax[2], std::numeric_limits<double>::infinity());
  EXPECT_EQ(m_doc.m_xLinMax[2], std::numeric_limits<double>::infinity());
}

TEST_F(AxesTest, NewDocumentHasNoSettingsYet) {
  for (int t = 1; t <= 14; ++t) {
    EXPECT_EQ(m_doc.m_xIntervals[t], -1);
    EXPECT_EQ(m_doc.m_yMinorLog[t], -1);
    EXPECT_EQ(m_doc.m_xAutoLin[t], 1);
    EXPECT_EQ(m_doc.m_yAutoLog[t], 1);
    EXPECT_EQ(m_doc.m_xGrid[t], 0);
    // Ranges no setting has touched yet start defined, not as leftovers.
    EXPECT_EQ(m_doc.m_xLastMin[t], 0.0);
    EXPECT_EQ(m_doc.m_yLastMax[t], 0.0);
    EXPECT_EQ(m_doc.m_xLinMax[t], 0.0);
    EXPECT_EQ(m_doc.m_yAutoLogMin[t], 0.0);
    EXPECT_EQ(m_doc.m_plotFrame[t], 0);
  }
  EXPECT_EQ(m_doc.m_nMinorGraphLines, 0);
  EXPECT_EQ(m_doc.m_xLogAxis[4], 0);
  EXPECT_EQ(m_doc.m_xLogAxis[5], 0);
  EXPECT_EQ(m_doc.m_xLogAxis[6], 1);
  for (int t : {8, 9, 11}) EXPECT_EQ(m_doc.m_yLogAxis[t], 1);
  EXPECT_EQ(m_doc.m_yLogAxis[1], 0);
}

TEST_F(AxesTest, GridOfEveryAxisStartsAtTheProfilesGraphLines) {
  CMemoryProfile profile;
  profile.WriteProfileInt("AxesSettings", "GraphLines", 2);
  CVeldDoc doc(m_ui, profile);
  for (int t = 1; t <= 14; ++t) {
    EXPECT_EQ(doc.m_xGrid[t], 2);
    EXPECT_EQ(doc.m_yGrid[t], 2);
  }
}

TEST_F(AxesTest, FirstScalingWithoutObservationsGivesTheDefaultRanges) {
  m_doc.AutoScaleAxes(1);
  ExpectLinear(1, 0.0, 2000.0, 0.0, 1.0);
  ExpectLog(1, 0.01, 10000.0, 0.01, 1.0);
  EXPECT_EQ(m_doc.m_xIntervals[1], 5);
  EXPECT_EQ(m_doc.m_xMinorLog[1], 10);
  EXPECT_EQ(m_doc.m_yLabelStep[1], 1);

  // Discharge-time: the first maximum of few data is 1000, the others 1440.
  m_doc.AutoScaleAxes(6);
  ExpectLinear(6, 0.0, 1000.0, 0.0, 1.0);
  ExpectLog(6, 0.01, 10000.0, 0.01, 1.0);
  // Normal probability: linear axes with six intervals on y.
  m_doc.AutoScaleAxes(5);
  EXPECT_EQ(m_doc.m_yIntervals[5], 6);
  ExpectLinear(5, 0.0, 1.0, -3.0, 3.0);  // all residuals 0: the x range is widened
  // Plot types outside 1..14 have no record.
  m_doc.AutoScaleAxes(15);
  m_doc.ComputeAxisDefaults(0);
}

TEST_F(AxesTest, DefaultsFollowTheDataRanges) {
  SetDataRanges();
  m_doc.AutoScaleAxes(1);
  ExpectLinear(1, 0.0, 300.0, 0.0, 4.0);
  ExpectLog(1, 0.1, 1000.0, 0.01, 10.0);
  // Square roots of time: sqrt(0.5) = 0.707.., sqrt(300) = 17.3..
  m_doc.AutoScaleAxes(8);
  ExpectLinear(8, 0.0, 20.0, 0.0, 4.0);
  ExpectLog(8, 0.1, 100.0, 0.01, 10.0);
  // Reciprocal square roots: 1/sqrt(300) = 0.0577.. to 1/sqrt(0.5) = 1.41..
  m_doc.AutoScaleAxes(11);
  ExpectLinear(11, 0.0, 2.0, 0.0, 4.0);
  ExpectLog(11, 0.01, 10.0, 0.01, 10.0);
  // Residual drawdown: t/t' from 1 to 1440.
  m_doc.AutoScaleAxes(12);
  ExpectLinear(12, 0.0, 2000.0, 0.0, 4.0);
}

TEST_F(AxesTest, LogRoundingWidensToAtLeastOneDecade) {
  const struct {
    double x0, x1, r0, r1;
  } kCases[] = {
      {0.02, 300.0, 0.01, 1000.0}, {5.0, 5.0, 1.0, 10.0}, {1.0, 1.0, 0.1, 10.0}, {10.0, 10.0, 1.0, 100.0}};
  for (const auto& c : kCases) {
    m_doc.m_xAutoLogMin[3] = c.x0;
    m_doc.m_xAutoLogMax[3] = c.x1;
    m_doc.m_yAutoLogMin[3] = c.x0;
    m_doc.m_yAutoLogMax[3] = c.x1;
    m_doc.NiceLogRange(3, 0);
    ExpectLog(3, c.r0, c.r1, c.r0, c.r1);
  }
}

TEST_F(AxesTest, LinearRoundingOfEqualAndNegativeLimits) {
  const struct {
    double y0, y1, r0, r1;
  } kCases[] = {{0.0, 0.0, 0.0, 1.0},
                {-0.37, 1440.0, -0.4, 2000.0},
                {-2.0, -2.0, -2.0, 0.0},
                {0.3, 0.3, 0.0, 0.3},
                {1e-320, 1e-320, 0.0, 1.0}};  // no max above the smallest normal double
  for (const auto& c : kCases) {
    m_doc.m_xAutoLinMin[4] = c.y0;
    m_doc.m_xAutoLinMax[4] = c.y1;
    m_doc.m_yAutoLinMin[4] = c.y0;
    m_doc.m_yAutoLinMax[4] = c.y1;
    m_doc.NiceLinearRange(4, 0);
    EXPECT_EQ(m_doc.m_yLinMin[4], c.r0) << c.y0;
    EXPECT_EQ(m_doc.m_yLinMax[4], c.r1) << c.y1;
  }
}

TEST_F(AxesTest, EqualSpansTakeTheLargerOne) {
  m_doc.m_xAutoLinMin[4] = 0.0;
  m_doc.m_xAutoLinMax[4] = 3.0;
  m_doc.m_yAutoLinMin[4] = -0.5;
  m_doc.m_yAutoLinMax[4] = 0.7;
  m_doc.NiceLinearRange(4, 1);
  ExpectLinear(4, 0.0, 3.0, 0.0, 3.0);
  m_doc.m_xAutoLogMin[4] = 0.5;
  m_doc.m_xAutoLogMax[4] = 2.0;
  m_doc.m_yAutoLogMin[4] = 0.02;
  m_doc.m_yAutoLogMax[4] = 3.0;
  m_doc.NiceLogRange(4, 1);
  ExpectLog(4, 0.01, 10.0, 0.01, 10.0);
}

TEST_F(AxesTest, SwitchedOffRangesStayWhileTheAutomaticOnesFollowTheData) {
  SetDataRanges();
  m_doc.AutoScaleAxes(1);  // the defaults
  m_doc.m_xAutoLin[1] = 0;
  m_doc.m_yAutoLog[1] = 0;
  m_doc.m_dTimeMax = 5000.0;
  m_doc.m_dDispMax = 42.0;
  m_doc.AutoScaleAxes(1);
  EXPECT_EQ(m_doc.m_xLinMax[1], 300.0);
  EXPECT_EQ(m_doc.m_xAutoLinMax[1], 5000.0);
  EXPECT_EQ(m_doc.m_yLogMax[1], 10.0);
  EXPECT_EQ(m_doc.m_yAutoLogMax[1], 100.0);
  // The switches still on follow.
  EXPECT_EQ(m_doc.m_xLogMax[1], 10000.0);
  EXPECT_EQ(m_doc.m_yLinMax[1], 50.0);
}

TEST_F(AxesTest, NormalizedHeadUsesItsOwnRange) {
  SetDataRanges();
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_dSlugH0 = 4.0;
  m_doc.m_dDispMin = -0.4;
  m_doc.m_viewOptions[kViewShowNormalizedHead] = 1;  // transform 2 with no solution chosen
  m_doc.AutoScaleAxes(1);                            // defaults
  EXPECT_EQ(m_doc.m_nTransformCode & 0xFF, 2);
  EXPECT_EQ(m_doc.m_normLinRange.dMin, -1.0);
  m_doc.AutoScaleAxes(1);
  EXPECT_EQ(m_doc.m_normLinRange.dAutoMin, -1.0);
  EXPECT_EQ(m_doc.m_normLinRange.dMax, 1.0);
  m_doc.m_dDispMin = 0.02;
  m_doc.AutoScaleAxes(1);
  // smin/H0 = 0.005 rounds down to the decade 0.001.
  EXPECT_EQ(m_doc.m_normLinRange.dMin, 0.0);
  EXPECT_EQ(m_doc.m_normLogRange.dMin, 0.001);
  EXPECT_EQ(m_doc.m_normLogRange.dMax, 1.0);
}

// The first scaling of a slug test rounds the normalized range, but the plain y ranges of
// the Displacement-Time plot get their defaults too: with no data to rescale from, turning
// the normalized head off must show them, not ranges that were never set (0 to 0).
TEST_F(AxesTest, PlainDisplacementRangesAreSetWhileNormalizedHeadIsShown) {
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_viewOptions[kViewShowNormalizedHead] = 1;
  m_doc.AutoScaleAxes(1);
  EXPECT_EQ(m_doc.m_nTransformCode & 0xFF, 2);
  EXPECT_EQ(m_doc.m_normLinRange.dMin, 0.0);
  EXPECT_EQ(m_doc.m_normLinRange.dMax, 1.0);
  m_doc.m_viewOptions[kViewShowNormalizedHead] = 0;
  m_doc.AutoScaleAxes(1);
  EXPECT_EQ(m_doc.m_nTransformCode & 0xFF, 0);
  ExpectLinear(1, 0.0, 2000.0, 0.0, 1.0);
  ExpectLog(1, 0.01, 10000.0, 0.01, 1.0);
}

namespace {

// A pumping well that pumps until 100 and then recovers.
std::unique_ptr<CWell> RecoveringPumpingWell(double tRecovery) {
  auto p = std::make_unique<CWell>();
  p->AddRatePeriod(0.0, 5.0, 1);
  p->AddRatePeriod(tRecovery, 0.0, 2);
  p->FindRecovery(1e6);
  return p;
}

}  // namespace

TEST_F(AxesTest, RatioRangeOfTheResidualDrawdownPlot) {
  auto pump = RecoveringPumpingWell(100.0);
  auto obs = std::make_unique<CWell>();
  for (double t : {10.0, 50.0, 110.0, 150.0, 200.0}) obs->SetObservation(t, 1.0, 1.0, obs->GetObsCount() + 1);
  m_doc.m_nTestType = kTestPumping;
  m_doc.m_pumpingWells = {pump.get()};
  m_doc.m_observationWells = {obs.get()};
  m_doc.m_nRecoveryObs = 3;
  m_doc.m_dTimeMax = 200.0;

  m_doc.ComputeAgarwalRange();
  EXPECT_EQ(m_doc.m_dRecoveryTimeMin, 110.0);
  EXPECT_EQ(m_doc.m_dRecoveryTimeMax, 200.0);
  // t/t' at 110 after a start at 100 is 11: the ratio axis reaches 100.
  EXPECT_EQ(m_doc.m_ratioRange.dAutoMin, 1.0);
  EXPECT_EQ(m_doc.m_ratioRange.dAutoMax, 100.0);
  EXPECT_EQ(m_doc.m_ratioRange.dMax, 100.0);
  // Agarwal time of a constant rate: tp dt / (tp + dt).
  EXPECT_DOUBLE_EQ(m_doc.m_dAgarwalMin, 100.0 * 10.0 / 110.0);
  EXPECT_DOUBLE_EQ(m_doc.m_dAgarwalMax, 100.0 * 100.0 / 200.0);
  EXPECT_EQ(m_doc.m_xAutoLinMax[13], 50.0);
  EXPECT_EQ(m_doc.m_xLogMin[13], 1.0);

  // A slug test has no recovery.
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_dRecoveryTimeMin = 0.0;
  m_doc.ComputeAgarwalRange();
  EXPECT_EQ(m_doc.m_dRecoveryTimeMin, 0.0);
}

TEST_F(AxesTest, OneRecoveryPointBelowTheLastTimeGivesAClosedRange) {
  auto pump = RecoveringPumpingWell(100.0);
  auto obs = std::make_unique<CWell>();
  obs->SetObservation(50.0, 1.0, 1.0, 1);
  obs->SetObservation(120.0, 1.0, 1.0, 2);
  m_doc.m_nTestType = kTestPumping;
  m_doc.m_pumpingWells = {pump.get()};
  m_doc.m_observationWells = {obs.get()};
  m_doc.m_nRecoveryObs = 1;
  m_doc.m_dTimeMax = 400.0;  // another well observed longer
  m_doc.ComputeAgarwalRange();
  EXPECT_EQ(m_doc.m_dRecoveryTimeMin, 120.0);
  EXPECT_EQ(m_doc.m_dRecoveryTimeMax, 120.0);
}

TEST_F(AxesTest, TitlesCarryTheirUnits) {
  std::string x, y;
  m_doc.GetAxisTitles(2, x, y);
  EXPECT_EQ(x, "Time, t/r^2 (min/ft^2)");
  EXPECT_EQ(y, "Displacement (ft)");
  m_doc.m_nXLabelUnits = 1;
  m_doc.m_nYLabelUnits = 1;
  m_doc.GetAxisTitles(2, x, y);
  EXPECT_EQ(x, "Time, t/r^2 in min/ft^2");
  EXPECT_EQ(y, "Displacement in ft");
  m_doc.m_nXLabelUnits = 2;
  m_doc.m_nYLabelUnits = 2;
  m_doc.GetAxisTitles(2, x, y);
  EXPECT_EQ(x, "Time, t/r^2");
  EXPECT_EQ(y, "Displacement");

  m_doc.m_nXLabelUnits = 0;
  m_doc.m_nYLabelUnits = 0;
  const struct {
    int t;
    const char* x;
    const char* y;
  } kTitles[] = {
      {8, "Time^\u00BD (min^\u00BD)", "Displacement (ft)"},
      {9, "Time^\u00BC (min^\u00BC)", "Displacement (ft)"},
      {11, "Time^-^\u00BD (min^-^\u00BD)", "Displacement (ft)"},
      {5, "Weighted Residual (ft)", "Standard Normal Deviate"},
      {6, "Time (min)", "Discharge (ft^3/min)"},
      {7, "Time (min)", "Derivative ds/d(log(t)) (ft)"},
      {12, "Time, t/t'", "Residual Drawdown (ft)"},
      {14, "Radial Distance (ft)", "Displacement (ft)"},
  };
  for (const auto& c : kTitles) {
    m_doc.GetAxisTitles(c.t, x, y);
    EXPECT_EQ(x, c.x) << c.t;
    EXPECT_EQ(y, c.y) << c.t;
  }
  // A rate unit that is not a "cu." unit is shown as it is.
  m_doc.m_strRateUnitText = "gal/min";
  m_doc.GetAxisTitles(6, x, y);
  EXPECT_EQ(y, "Discharge (gal/min)");
}

TEST_F(AxesTest, SlugTestDerivativeTitles) {
  std::string x, y;
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_nTransformCode = 2;
  m_doc.GetAxisTitles(7, x, y);
  EXPECT_EQ(y, "Derivative dH/H(0)/d(log(t))");
  m_doc.m_bSlugDerivOfLog = 1;
  m_doc.GetAxisTitles(7, x, y);
  EXPECT_EQ(y, "Derivative d(log(H/H(0)))/dt (1/min)");
  m_doc.m_nTransformCode = 0;
  m_doc.GetAxisTitles(7, x, y);
  EXPECT_EQ(y, "Derivative d(log(H))/dt (1/min)");
  m_doc.m_bSlugDerivOfLog = 0;
  m_doc.GetAxisTitles(7, x, y);
  EXPECT_EQ(y, "Derivative dH/d(log(t)) (ft)");
  // Normalized head is a ratio of lengths.
  m_doc.m_nTransformCode = 2;
  m_doc.GetAxisTitles(1, x, y);
  EXPECT_EQ(y, "Normalized Head (ft/ft)");
}

TEST_F(AxesTest, OnlyTheExponentAfterACaretIsShownAnew) {
  std::string x, y;
  m_doc.m_xTitles[10] = "Zeit \u00ABgemessen\u00BB ^\u00AB \u00E9";
  m_doc.GetAxisTitles(10, x, y);
  EXPECT_EQ(x, "Zeit \u00ABgemessen\u00BB ^\u00BD \u00E9 (min)");
  // The stored title keeps the bytes the data-set file holds.
  EXPECT_EQ(m_doc.m_xTitles[8], "Time^\u00AB");
}

TEST_F(AxesTest, EditedTitlesSurviveAChangeOfTransform) {
  m_doc.m_nTransformCode = 0x0101;  // corrected displacement, adjusted time
  m_doc.StoreAxisTitles();
  EXPECT_EQ(m_doc.m_xTitles[1], "Adjusted Time");
  EXPECT_EQ(m_doc.m_xTitles[2], "Adjusted Time, t/r^2");
  EXPECT_EQ(m_doc.m_yTitles[1], "Corrected Displacement");
  m_doc.m_yTitles[1] = "Drawdown corrected";
  m_doc.m_xTitles[7] = "Elapsed";
  m_doc.LoadAxisTitles();

  m_doc.m_nTransformCode = 0x0200;  // t/t', no displacement transform
  m_doc.StoreAxisTitles();
  EXPECT_EQ(m_doc.m_xTitles[1], "Time t/t'");
  EXPECT_EQ(m_doc.m_yTitles[1], "Displacement");
  m_doc.m_nTransformCode = 3;
  m_doc.StoreAxisTitles();
  EXPECT_EQ(m_doc.m_yTitles[1], "Transformed Displacement");
  EXPECT_EQ(m_doc.m_xTitles[7], "Time");

  m_doc.m_nTransformCode = 0x0101;
  m_doc.StoreAxisTitles();
  EXPECT_EQ(m_doc.m_yTitles[1], "Drawdown corrected");
  EXPECT_EQ(m_doc.m_xTitles[7], "Elapsed");

  // A pumping test showing its composite plot takes the same y title there.
  m_doc.m_nTestType = kTestPumping;
  m_doc.m_nPlotType = 2;
  m_doc.StoreAxisTitles();
  EXPECT_EQ(m_doc.m_yTitles[2], "Drawdown corrected");
  m_doc.m_yTitles[2] = "Edited on the composite plot";
  m_doc.LoadAxisTitles();
  EXPECT_EQ(m_doc.m_strDispTitles[1], "Edited on the composite plot");
}

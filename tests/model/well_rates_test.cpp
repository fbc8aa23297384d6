// Rate periods, pumping and recovery phases and the variable-rate time functions.

#include <gtest/gtest.h>

#include <cmath>

#include "model/well.h"
#include "platform/numeric_guards.h"

using namespace veld;

namespace {

// Three periods: 100 from t = 0, 300 from t = 10, recovery from t = 20.
struct ThreePeriodWell : ::testing::Test {
  CWell well;
  void SetUp() override {
    well.SetTestType(1);
    well.AddRatePeriod(0.0, 100.0, 1);
    well.AddRatePeriod(10.0, 300.0, 2);
    well.AddRatePeriod(20.0, 0.0, 3);
    well.FindRecovery(50.0);
  }
};

}  // namespace

TEST_F(ThreePeriodWell, FindsRecoveryAndPumpingPeriods) {
  EXPECT_EQ(well.m_nRecoveryIndex, 3);
  EXPECT_EQ(well.m_nPumpingPeriods, 2);
  EXPECT_EQ(well.m_dRecoveryStart, 20.0);
  EXPECT_EQ(well.m_dRecoveryDuration, 30.0);  // the given end time closes the last period
  well.AddRatePeriod(35.0, 50.0, 4);
  well.FindRecovery(50.0);
  EXPECT_EQ(well.m_dRecoveryDuration, 15.0);  // the next period closes it
}

TEST_F(ThreePeriodWell, RateAndPhaseQueries) {
  EXPECT_EQ(well.RateAt(-1.0), 100.0);  // before the first period: its rate
  EXPECT_EQ(well.RateAt(0.0), 100.0);
  EXPECT_EQ(well.RateAt(10.0), 300.0);
  EXPECT_EQ(well.RateAt(25.0), 300.0);  // recovery: the last pumping rate, not 0
  EXPECT_EQ(well.FindRatePeriod(0.0), 0);
  EXPECT_EQ(well.FindRatePeriod(10.0), 1);
  EXPECT_EQ(well.FindRatePeriod(25.0), 3);
  EXPECT_EQ(well.FindPumpingPeriod(25.0), 2);

  EXPECT_FALSE(well.IsPumpingAt(0.0));  // a pumping test starts after the first start time
  EXPECT_TRUE(well.IsPumpingAt(20.0));
  EXPECT_FALSE(well.IsPumpingAt(20.5));
  EXPECT_FALSE(well.IsRecoveryAt(20.0));
  EXPECT_TRUE(well.IsRecoveryAt(1e6));

  double a = 0.0, b = -7.0;
  well.GetPumpingInterval(a, b);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 20.0);

  well.AddRatePeriod(35.0, 50.0, 4);
  well.ScanRecovery();
  EXPECT_TRUE(well.IsRecoveryAt(35.0));
  EXPECT_FALSE(well.IsRecoveryAt(35.5));
  a = 5.0, b = 100.0;
  well.ClipToRecovery(a, b);
  EXPECT_EQ(a, 20.0);
  EXPECT_EQ(b, 35.0);
  a = 40.0, b = 100.0;
  well.ClipToRecovery(a, b);
  EXPECT_EQ(a, 20.0);  // a start beyond the recovery falls back to its start
  EXPECT_EQ(b, 35.0);
}

TEST_F(ThreePeriodWell, VariableRateFactorAgainstHandValues) {
  // prod (t - t_i)^((Q_i - Q_{i-1}) / Q_n) over the pumping periods started before t
  EXPECT_EQ(well.VariableRateFactor(0.0), 1.0);
  EXPECT_DOUBLE_EQ(well.VariableRateFactor(5.0), 5.0);
  EXPECT_NEAR(well.VariableRateFactor(15.0), std::cbrt(15.0 * 25.0), 1e-13);   // 15^(1/3) 5^(2/3)
  EXPECT_NEAR(well.VariableRateFactor(25.0), std::cbrt(25.0 * 225.0), 1e-13);  // recovery: pumping periods only
}

TEST_F(ThreePeriodWell, RecoveryAndAgarwalFactorsAgainstHandValues) {
  // ((30 - 0) / 10)^(1/3) ((30 - 10) / 10)^(2/3) = 12^(1/3)
  EXPECT_NEAR(well.RecoveryRateFactor(30.0), std::cbrt(12.0), 1e-13);
  // 10 (20/30)^(1/3) (10/20)^(2/3) = 10 / 6^(1/3)
  EXPECT_NEAR(well.AgarwalTime(30.0), 10.0 / std::cbrt(6.0), 1e-13);
  EXPECT_EQ(well.AgarwalTime(15.0), 15.0);  // before the recovery: unchanged
  EXPECT_EQ(well.AgarwalTime(20.0), 20.0);
}

TEST(WellRates, AgarwalTimeOfConstantRateIsTheClassicForm) {
  CWell well;
  well.AddRatePeriod(0.0, 40.0, 1);
  well.AddRatePeriod(20.0, 0.0, 2);
  well.ScanRecovery();
  EXPECT_NEAR(well.AgarwalTime(30.0), 20.0 * 10.0 / 30.0, 1e-13);  // t_p dt / (t_p + dt)
}

TEST(WellRates, AgarwalTimeOfConstantHeadWellFollowsMultiRateFlag) {
  CWell well;
  well.SetIndex(0);
  well.SetTestType(3);
  well.AddRatePeriod(2.0, 40.0, 1);
  well.AddRatePeriod(10.0, 20.0, 2);
  well.AddRatePeriod(20.0, 0.0, 3);
  well.ScanRecovery();
  well.m_bMultiRate = 0;
  EXPECT_NEAR(well.AgarwalTime(30.0), 20.0 * 10.0 / 30.0, 1e-13);
  well.m_bMultiRate = 1;
  // 10 (18/28)^(40/20) (10/20)^(-20/20)
  EXPECT_NEAR(well.AgarwalTime(30.0), 10.0 * std::pow(18.0 / 28.0, 2.0) * 2.0, 1e-12);
}

TEST(WellRates, AgarwalTimeThatUnderflowsIsTheSmallestDouble) {
  CWell well;
  well.AddRatePeriod(0.0, 1.0, 1);
  well.AddRatePeriod(1e-300, 0.0, 2);
  well.ScanRecovery();
  EXPECT_EQ(well.AgarwalTime(1e-300 + 1e-309), kDblMin);
}

TEST(WellRates, FirstPeriodAtRateZeroIsRecoveryIndexOneWithEveryPeriodPumping) {
  CWell well;
  well.AddRatePeriod(0.0, 0.0, 1);
  well.AddRatePeriod(10.0, 5.0, 2);
  well.AddRatePeriod(20.0, 3.0, 3);
  well.ScanRecovery();
  EXPECT_EQ(well.m_nRecoveryIndex, 1);
  EXPECT_EQ(well.m_nPumpingPeriods, 3);
  EXPECT_EQ(well.m_dRecoveryStart, 0.0);
  EXPECT_EQ(well.RateAt(25.0), 3.0);
}

TEST(WellRates, RangeIncludesZero) {
  CWell well;
  well.AddRatePeriod(0.0, 5.0, 1);
  EXPECT_EQ(well.m_dRateMin, 5.0);  // widened incrementally: the single rate
  well.ComputeRateRange();
  EXPECT_EQ(well.m_dRateMin, 0.0);
  EXPECT_EQ(well.m_dRateMax, 5.0);
  well.AddRatePeriod(1.0, -2.0, 2);
  well.ComputeRateRange();
  EXPECT_EQ(well.m_dRateMin, -2.0);
}

// The rate factors divide by the last rate and take powers of time differences;
// zero rates and times out of order must not reach the caller as inf or NaN.
TEST(WellRates, ZeroRatesAndDegenerateTimesGiveFiniteFactors) {
  CWell zeroFirst;
  zeroFirst.AddRatePeriod(0.0, 0.0, 1);
  zeroFirst.AddRatePeriod(10.0, 5.0, 2);
  zeroFirst.ScanRecovery();
  EXPECT_EQ(zeroFirst.VariableRateFactor(5.0), 1.0);  // last period without rate
  EXPECT_TRUE(std::isfinite(zeroFirst.VariableRateFactor(15.0)));
  EXPECT_TRUE(std::isfinite(zeroFirst.AgarwalTime(15.0)));

  CWell well;
  well.AddRatePeriod(0.0, 100.0, 1);
  well.AddRatePeriod(20.0, 0.0, 2);
  well.ScanRecovery();
  EXPECT_EQ(well.RecoveryRateFactor(20.0), 1.0);  // t at the recovery start
  EXPECT_EQ(well.RecoveryRateFactor(5.0), 1.0);   // before it

  // Periods out of order: the second starts after the recovery.
  CWell unsorted;
  unsorted.AddRatePeriod(0.0, 100.0, 1);
  unsorted.AddRatePeriod(50.0, 300.0, 2);
  unsorted.AddRatePeriod(20.0, 0.0, 3);
  unsorted.ScanRecovery();
  for (double t : {25.0, 50.0, 60.0}) {
    EXPECT_TRUE(std::isfinite(unsorted.AgarwalTime(t))) << t;
    EXPECT_GT(unsorted.AgarwalTime(t), 0.0) << t;
    EXPECT_TRUE(std::isfinite(unsorted.RecoveryRateFactor(t))) << t;
  }
}

TEST(WellRates, FactorsBeyondDoubleRangeAreFormedThroughLogarithms) {
  // Exponents 100 and -99: each power overflows or underflows alone, their product does not.
  CWell well;
  well.AddRatePeriod(0.0, 100.0, 1);
  well.AddRatePeriod(1.0, 1.0, 2);
  well.AddRatePeriod(2.0, 0.0, 3);
  well.ScanRecovery();
  const long double t = 1e10L;
  const long double expected =
      (t - 2.0L) * std::pow(2.0L / t, 100.0L) * std::pow(1.0L / (t - 1.0L), -99.0L);
  const double r = well.AgarwalTime(1e10);
  ASSERT_TRUE(std::isfinite(r));
  EXPECT_NEAR(r / static_cast<double>(expected), 1.0, 1e-9);
}

TEST(WellRates, ClearSortAndRefresh) {
  CWell well;
  well.AddRatePeriod(20.0, 0.0, 1);
  well.AddRatePeriod(0.0, 100.0, 2);
  well.SetRatePeriod(10.0, 300.0, 0.5, 3);
  well.SortRates();
  EXPECT_EQ(well.m_dRateTimes[1], 0.0);
  EXPECT_EQ(well.m_dRates[2], 300.0);
  EXPECT_EQ(well.m_dRateWeights[2], 0.5);
  EXPECT_EQ(well.m_dRates[3], 0.0);
  well.RefreshRates();
  EXPECT_EQ(well.m_nRecoveryIndex, 3);
  EXPECT_EQ(well.m_dRates[0], 0.0);  // the rate before the first period

  well.m_bChanged = 0;
  well.ClearRates();
  EXPECT_EQ(well.GetRateCount(), 0);
  EXPECT_EQ(well.m_bChanged, 1);
  EXPECT_EQ(well.SetRatePeriod(1.0, 1.0, 1.0, 0), 0);
  EXPECT_EQ(well.SetRatePeriod(1.0, 1.0, 1.0, kMaxSeriesIndex + 1), 0);
  well.m_nRateLimit = 3;
  EXPECT_EQ(well.SetRatePeriod(1.0, 1.0, 1.0, 4), 0);
  EXPECT_EQ(well.ReturnZero(), 0);
}

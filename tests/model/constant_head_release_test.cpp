// What the document draws of a constant-head test after the head is released
// (tests/model/catalogue_sweep_data.h: held 1 m below static until t = 1000, then
// released). A recovery-only constant-head solution evaluates every time after the
// release as recovery; its discharge there (the Discharge-Time plot's curve) is the
// discharge the evaluation leaves, which was the transform at the last argument the
// recovery's tables probed (or 0, or a recovery time's leftover). It is the discharge
// when the head was released, the value the curve reaches at the release, whatever
// time was evaluated before.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/catalogue_sweep_data.h"

using namespace veld;
using namespace veld::test;

TEST(ConstantHeadRelease, RecoveryOnlySolutionsLeaveTheDischargeAtTheRelease) {
  CSweepDataSet data(kTestConstantHead);
  int nChecked = 0;
  for (const auto& p : data.doc.m_solutions.Objects()) {
    CSolutionBase& s = *p;
    if (!s.m_bConstantHead || !s.UsesRecoveryPeriodOnly() || !data.Choose(s)) continue;
    const std::vector<double> params = data.RecordValues();
    double dHeld = 0.0;
    ASSERT_TRUE(data.Evaluate(s, params, 6, kStopTime * (1.0 - 1e-12), dHeld)) << s.GetTitle();
    ASSERT_TRUE(std::isfinite(dHeld) && dHeld > 0.0) << s.GetTitle();
    for (double dt : {10.0, 1e4, 0.1}) {
      double v = 0.0;
      ASSERT_TRUE(data.Evaluate(s, params, 6, kStopTime + dt, v)) << s.GetTitle();
      EXPECT_NEAR(v, dHeld, 3e-3 * dHeld) << s.GetTitle() << " " << dt << " after the release";
    }
    ++nChecked;
  }
  EXPECT_GT(nChecked, 0);
}

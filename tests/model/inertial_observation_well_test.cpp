// Every pumping solution that reads the drawdown through an observation well with
// casing storage and an inertial water column, chosen on the catalogue's data set at its
// own parameters (r(w) = r(c) = 0.1 m at 10 m, alpha 1e-12: a column that swings with a
// period of about 6 min), while the column swings: the value is the model's, not the
// inversion's, so the Stehfest count an object was left with does not move it. The Neuman (1974) variant's Stehfest inverse moved by a factor of three
// between 8 and 16 terms there.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/catalogue_sweep_data.h"
#include "solutions/sol_laplace_base.h"

using namespace veld;
using namespace veld::test;

TEST(InertialObservationWells, SwingsDoNotDependOnTheStehfestCount) {
  CSweepDataSet data(kTestPumping);
  int nWalked = 0;
  for (const auto& p : data.doc.m_solutions.Objects()) {
    if (p->GetListTitle().find("inertial effect") == std::string::npos || !data.Choose(*p)) continue;
    auto* pLaplace = dynamic_cast<CSolLaplaceBase*>(p.get());
    ASSERT_NE(pLaplace, nullptr) << p->GetListTitle();
    ++nWalked;
    const std::vector<double> params = data.RecordValues();
    for (double t : {1.0, 1.78, 3.16, 5.62, 10.0, 17.8}) {
      double v8 = 0.0, v16 = 0.0;
      pLaplace->SetStehfestN(8);
      ASSERT_TRUE(data.Evaluate(*p, params, 1, t, v8));
      pLaplace->SetStehfestN(16);
      ASSERT_TRUE(data.Evaluate(*p, params, 1, t, v16));
      EXPECT_TRUE(std::isfinite(v16) && v16 > 0.0) << p->GetListTitle() << " t " << t;
      EXPECT_NEAR(v8, v16, 1e-3 * v16) << p->GetListTitle() << " t " << t;
    }
  }
  EXPECT_EQ(nWalked, 2);
}

// A value the model cannot give is no value: the recovery of a constant-head test
// whose two convolution integrals both fail (made to fail here by a tolerance no
// integration accepts) is neither drawn, nor taken as a residual, nor fitted, and the
// user is told why; it used to come back as 0, a well that has fully recovered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/catalogue_sweep_data.h"
#include "model/veld_doc_fit.h"
#include "solutions/sol_laplace_base.h"

namespace veld::no_value_test {
namespace {

using test::CSweepDataSet;
using test::kStopTime;

constexpr std::uint32_t kHantush1959ConstantHead = 0x20006;
constexpr const char* kWhy = "The recovery after the held head was released could not be computed";

TEST(ConstantHeadRecovery, BothIntegralsFailingIsToldAndKeptOutOfTheFit) {
  CSweepDataSet data(kTestConstantHead);
  CSolutionBase* p = data.doc.FindSolution(kHantush1959ConstantHead);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(data.Choose(*p));
  auto& sol = dynamic_cast<CSolLaplaceBase&>(*p);
  const std::vector<double> params = data.RecordValues();
  constexpr int kResidualDrawdown = 12;
  const double tRecovery = 3.0 * kStopTime;
  double v = -1.0;
  ASSERT_TRUE(data.Evaluate(sol, params, kResidualDrawdown, tRecovery, v));
  EXPECT_GE(v, 0.0);

  sol.m_convolution.AbsTolerance = 0.0;
  sol.m_convolution.RelTolerance = 0.0;
  // The curve has no point there, and the status bar says why.
  EXPECT_FALSE(data.Evaluate(sol, params, kResidualDrawdown, tRecovery, v));
  ASSERT_FALSE(data.ui.StatusTexts().empty());
  EXPECT_NE(data.ui.StatusTexts().back().find(kWhy), std::string::npos) << data.ui.StatusTexts().back();

  // A fit on the recovery: the failed readings have no simulated value, and the fit is
  // told why the model cannot be computed.
  data.doc.m_nPlotType = kResidualDrawdown;
  CVeldDocFitProblem problem(data.doc);
  int nFailed = 0;
  for (int i = 1; i <= problem.GetObservationCount(); ++i) {
    int k = 0;
    const CWell* pWell = data.doc.LocateObservation(i, k);
    ASSERT_NE(pWell, nullptr);
    if (!(pWell->GetObsTime(k) > kStopTime)) continue;
    double dSimulated = 0.0;
    EXPECT_FALSE(problem.Simulate(i, params, dSimulated)) << "t " << pWell->GetObsTime(k);
    ++nFailed;
  }
  EXPECT_GT(nFailed, 0);
  EXPECT_NE(problem.WhyNotComputable(params).find(kWhy), std::string::npos);

  // Nor a residual: the residual statistics count only the readings that have a value.
  data.doc.m_bDataChanged = 1;
  data.doc.ComputeResiduals();
  int nWeighted = 0;
  for (int i = 1; i <= data.doc.m_nObservations; ++i) {
    double o = 0.0, w = 0.0;
    data.doc.GetObservationForFit(o, w, i);
    if (w > 0.0) ++nWeighted;
  }
  EXPECT_EQ(data.doc.m_nResiduals, nWeighted - nFailed);
}

}  // namespace
}  // namespace veld::no_value_test

// Sampling of a plotted curve into a well's cache, without a view: the point at a rate
// change and the fine steps after it, the end at the axis, the cap on the points, and a
// stop by the pump. The values come from the linear test solution, summed by hand.

#include "model/curve_sampling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/doc_test_helpers.h"

using namespace veld;

namespace {

class CurveSamplingTest : public ::testing::Test, public CDocFixture {
protected:
  void SetUp() override {
    SetRates(AddWell("PW", 0.0, 0.0), {{0.0, 100.0}, {10.0, 200.0}});
    SetObs(AddWell("OW", 3.0, 4.0), {{1.0, 0.5}, {20.0, 1.0}});
    m_doc.m_nPlotType = 1;
    m_doc.CheckErrors();
    m_doc.m_dRateFactor = 1.0;
    m_doc.m_nCurveResolution = 40;
    m_doc.m_nPeriodResolution = 1;
    ASSERT_EQ(m_doc.m_observationWells.size(), 1u);
    m_spec.dXMin = -1.0;  // 0.1 .. 1000 on a logarithmic time axis
    m_spec.dXMax = 3.0;
    m_spec.dDeviceUnit = 0.001;
    m_spec.bXLog = true;
  }
  CWell& Obs() { return *m_doc.m_observationWells.front(); }
  std::vector<std::pair<double, double>> Points() {
    std::vector<std::pair<double, double>> pts;
    double x = 0, y = 0;
    for (int i = 0; i < Obs().GetCurvePointCount() && Obs().GetCurvePoint(i, x, y); ++i)
      pts.emplace_back(x, y);
    return pts;
  }

  CLinearSolution m_sol;
  const std::vector<double> m_params{0.0, 0.02, 0.5, 0.0};  // a, c, C (1-based)
  const EvalRequest m_req{&m_sol, m_params, 1, EvalMode::Curve};
  CurveSampling m_spec;
};

TEST_F(CurveSamplingTest, PointAtTheRateChangeThenGrowingStepsUpToTheAxisEnd) {
  ASSERT_TRUE(Obs().SelectCurveArrays(1));
  int nStop = -1;
  const int n = SampleWellCurve(m_doc, m_req, 0, m_spec, Obs(), nullptr, nStop);
  EXPECT_EQ(nStop, 0);
  const auto pts = Points();
  ASSERT_EQ(static_cast<int>(pts.size()), n);
  EXPECT_EQ(pts.front().first, -1.0);
  EXPECT_EQ(pts.back().first, 3.0);

  // The second period starts at t = 10: a point exactly there, then steps of half a
  // device unit that double until they reach the regular step (4 / 40).
  size_t k = 0;
  while (k < pts.size() && pts[k].first != 1.0) ++k;
  ASSERT_LT(k + 3, pts.size());
  EXPECT_NEAR(pts[k + 1].first - pts[k].first, 0.0005, 1e-12);
  EXPECT_NEAR(pts[k + 2].first - pts[k + 1].first, 0.001, 1e-12);
  EXPECT_NEAR(pts[k + 3].first - pts[k + 2].first, 0.002, 1e-12);
  for (size_t i = 1; i < pts.size(); ++i) EXPECT_LE(pts[i].first - pts[i - 1].first, 0.1 + 1e-12) << i;

  // At t = 10 only the first period has started: Q1 (a t + c d) with d = 5.
  EXPECT_NEAR(pts[k].second, 100.0 * (0.02 * 10.0 + 0.5 * 5.0), 1e-9);
  // At t = 1000 both: Q1 (a 1000 + c d) + (Q2 - Q1) (a 990 + c d).
  EXPECT_NEAR(pts.back().second, 100.0 * (0.02 * 1000.0 + 2.5) + 100.0 * (0.02 * 990.0 + 2.5), 1e-9);
}

TEST_F(CurveSamplingTest, ACurveIsCappedAndAStoppedOneIsLeftEmpty) {
  ASSERT_TRUE(Obs().SelectCurveArrays(1));
  int nStop = -1;
  m_doc.m_nCurveResolution = 10'000'000;
  EXPECT_EQ(SampleWellCurve(m_doc, m_req, 0, m_spec, Obs(), nullptr, nStop), kMaxCurvePoints);
  EXPECT_EQ(Obs().GetCurvePointCount(), kMaxCurvePoints);

  m_doc.m_nCurveResolution = 40;
  int nCalls = 0;
  const CurvePump pump = [&] { return ++nCalls == 5 ? 2 : 0; };
  EXPECT_EQ(SampleWellCurve(m_doc, m_req, 0, m_spec, Obs(), pump, nStop), 0);
  EXPECT_EQ(nStop, 2);
  EXPECT_EQ(nCalls, 5);
  EXPECT_EQ(Obs().GetCurvePointCount(), 0);
}

}  // namespace

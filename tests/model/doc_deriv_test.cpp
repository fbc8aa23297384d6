// Derivatives of the observed data by the four methods, checked on data whose
// derivative is known: s = a ln t (every method gives a), s = (ln t)^2 and
// s = (ln t)^3 (where the neighbours and windows each method picks decide the
// value, worked out here from the method's definition), and the d(log H)/dt
// form of slug tests on an exponential decay.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/doc_test_helpers.h"

using namespace veld;

namespace {

class DocDerivatives : public ::testing::Test, public CDocFixture {
protected:
  // Points at x = ln t = 0, h, 2h, ... (n points) with s = f(x).
  void Build(const std::function<double(double)>& f, int n = 21, double h = 0.1) {
    SetRates(AddWell("PW", 0.0, 0.0), {{0.0, 1.0}});
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < n; ++k) pts.emplace_back(std::exp(k * h), f(k * h));
    SetObs(AddWell("OW", 10.0, 0.0), pts);
    m_doc.m_nPlotType = 7;
    m_doc.CheckErrors();
  }
  void Run(int nMethod, int nSmoothing = 1, double dSpane = 0.2, double dBourdet = 0.2) {
    m_doc.m_nDerivMethod = nMethod;
    m_doc.m_nDerivParam = nSmoothing;
    m_doc.m_dDerivParam1 = dSpane;
    m_doc.m_dDerivParam2 = dBourdet;
    m_doc.m_bDerivativesDirty = 1;
    m_doc.ComputeObservedDerivatives();
  }
  double D(int k) const { return m_doc.m_observationWells.back()->GetDerivative(k + 1); }
};

TEST_F(DocDerivatives, EveryMethodGivesTheSlopeOfALineInLogTime) {
  struct Case {
    int nMethod, nSmoothing;
    double dSpane, dBourdet;
  } cases[] = {{1, 1, 0.2, 0.2},  {2, 1, 0.2, 0.2}, {2, 3, 0.2, 0.2},  {3, 1, 0.2, 0.2},
               {3, 1, 0.75, 0.2}, {4, 1, 0.2, 0.2}, {4, 1, 0.2, 0.75}, {4, 1, 0.2, 5.0}};
  // Unevenly spaced times: x = ln t grows by 0.05, 0.1, 0.15, ...
  SetRates(AddWell("PW", 0.0, 0.0), {{0.0, 1.0}});
  std::vector<std::pair<double, double>> pts;
  double x = -1.0;
  for (int k = 0; k < 25; ++k) {
    pts.emplace_back(std::exp(x), 1.7 * x + 0.4);
    x += 0.05 * (1 + k % 4);
  }
  SetObs(AddWell("OW", 10.0, 0.0), pts);
  m_doc.CheckErrors();
  for (const Case& c : cases) {
    Run(c.nMethod, c.nSmoothing, c.dSpane, c.dBourdet);
    for (int k = 0; k < 25; ++k)
      EXPECT_NEAR(D(k), 1.7, 1e-9) << "method " << c.nMethod << " point " << k << " n " << c.nSmoothing;
    EXPECT_NEAR(m_doc.m_dDerivMin, 1.7, 1e-9);
    EXPECT_NEAR(m_doc.m_dDerivMax, 1.7, 1e-9);
  }
  EXPECT_EQ(m_doc.m_bDerivativesDirty, 0);
}

TEST_F(DocDerivatives, NearestNeighbourIsExactForAQuadraticAndTakesTheLeftSlopeAtTheEnd) {
  Build([](double x) { return x * x; });
  Run(1);
  for (int k = 1; k < 20; ++k) EXPECT_NEAR(D(k), 2.0 * 0.1 * k, 1e-9) << k;
  // First point: forward difference; last point: its left difference in both terms.
  EXPECT_NEAR(D(0), 0.1, 1e-9);
  EXPECT_NEAR(D(20), (4.0 - 1.9 * 1.9) / 0.1, 1e-9);
}

TEST_F(DocDerivatives, BourdetTakesTheNearestPointsBeyondTheInterval) {
  Build([](double x) { return x * x * x; });
  Run(4, 1, 0.2, 0.25);
  // At x = 1.0 the neighbours are x = 0.7 (the last point more than 0.25 below)
  // and x = 1.3 (the first point more than 0.25 above).
  auto weighted = [](double xl, double x, double xr) {
    auto f = [](double v) { return v * v * v; };
    const double dxL = x - xl, dxR = xr - x;
    return (dxR * (f(x) - f(xl)) / dxL + dxL * (f(xr) - f(x)) / dxR) / (dxL + dxR);
  };
  EXPECT_NEAR(D(10), weighted(0.7, 1.0, 1.3), 1e-9);
  EXPECT_NEAR(D(5), weighted(0.2, 0.5, 0.8), 1e-9);
  // Near the start the previous point serves while no point lies far enough below.
  EXPECT_NEAR(D(2), weighted(0.1, 0.2, 0.5), 1e-9);
}

TEST_F(DocDerivatives, SmoothingFitsFourPointWindowsWithAFactorOfOne) {
  // For y = x^3 on spacing h, a least-squares line through four points centred
  // at c has slope 3c^2 + 2.05 h^2; both windows together give 3x^2 + 8.8 h^2
  // (three-point windows would give 3x^2 + 4 h^2).
  Build([](double x) { return x * x * x; });
  Run(2, 1);
  for (int k = 4; k <= 16; ++k) EXPECT_NEAR(D(k), 3.0 * 0.01 * k * k + 8.8 * 0.01, 1e-9) << k;
  // Spane and Wurstner windows reaching past 0.25 hold the same four points.
  Run(3, 1, 0.25);
  for (int k = 4; k <= 16; ++k) EXPECT_NEAR(D(k), 3.0 * 0.01 * k * k + 8.8 * 0.01, 1e-9) << k;
}

TEST_F(DocDerivatives, SlugTestsNegateAndCanDifferentiateTheLogarithmOfHead) {
  m_doc.m_nTestType = kTestSlug;
  std::vector<std::pair<double, double>> pts;
  for (int k = 0; k < 15; ++k) pts.emplace_back(0.5 * k, 2.0 * std::exp(-0.3 * 0.5 * k));
  CWell& w = AddWell("TW", 0.0, 0.0);
  SetObs(w, pts);
  m_doc.CheckErrors();
  m_doc.m_bSlugDerivOfLog = 1;
  Run(1);
  for (int k = 1; k <= 15; ++k) EXPECT_NEAR(w.GetDerivative(k), 0.3, 1e-9) << k;
}

TEST_F(DocDerivatives, NothingIsComputedUntilMarkedDirty) {
  Build([](double x) { return x; });
  Run(1);
  m_doc.m_observationWells.back()->SetDerivative(3, 99.0);
  m_doc.ComputeObservedDerivatives();
  EXPECT_EQ(D(2), 99.0);
}

}  // namespace

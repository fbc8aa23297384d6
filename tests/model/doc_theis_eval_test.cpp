// The document's simulated drawdown with the Theis (1935) solution of the
// catalogue, for a data set with two pumping wells of three rate periods each,
// against a superposition of W(u) = E1(u) computed here from libstdc++'s
// std::expint (E1(u) = -Ei(-u)).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/doc_test_helpers.h"

using namespace veld;

namespace {

struct TheisSource {
  double x, y, rw;
  std::vector<std::pair<double, double>> periods;
};

double E1(double u) {
  return -std::expint(-u);
}

class DocTheisSuperposition : public ::testing::Test, public CDocFixture {
protected:
  void SetUp() override {
    const char* names[] = {"PW-1", "PW-2"};
    for (size_t i = 0; i < m_sources.size(); ++i) {
      const TheisSource& s = m_sources[i];
      SetRates(AddWell(names[i], s.x, s.y, s.rw), s.periods);
    }
    SetObs(AddWell("OW-1", 60.0, 80.0), {{1.0, 0.1}, {30.0, 0.5}, {150.0, 1.5}, {330.0, 2.0}, {900.0, 1.0}});
    SetObs(AddWell("OW-2", 240.0, -30.0), {{70.0, 0.4}, {210.0, 2.0}, {400.0, 3.0}});
    m_pTheis = m_doc.FindSolution(0x10001);
    ASSERT_NE(m_pTheis, nullptr);
    Choose(*m_pTheis, {m_dT, m_dS, 1.0, 50.0, 0.0, 0.0});
    m_doc.m_dThickness = 50.0;
    m_doc.m_bMultipleWells = 1;
    m_doc.m_bPartialPenetration = 0;
    m_doc.m_nPlotType = 1;
    m_doc.CheckErrors();
    ASSERT_EQ(m_doc.m_pumpingWells.size(), 2u);
    ASSERT_EQ(m_doc.m_observationWells.size(), 2u);
  }

  // The drawdown at (x, y) and its tolerance: W(u) of the library is good to
  // 2.3e-7 absolute (u < 1) and 3.4e-8 relative, so each term may add
  // |dQ| / (4 pi T) times 3e-7.
  std::pair<double, double> Expected(double x, double y, double t) const {
    double s = 0.0;
    double dTol = 1e-12;
    for (const TheisSource& src : m_sources) {
      const double r = std::max(std::hypot(x - src.x, y - src.y), src.rw);
      double qPrev = 0.0;
      for (const auto& [tk, Q] : src.periods) {
        if (tk < t) {
          const double dQ = Q - qPrev;
          const double term =
              dQ / (4.0 * std::numbers::pi * m_dT) * E1(r * r * m_dS / (4.0 * m_dT * (t - tk)));
          s += term;
          dTol += std::fabs(dQ) / (4.0 * std::numbers::pi * m_dT) * 3e-7 + 4e-8 * std::fabs(term);
        }
        qPrev = Q;
      }
    }
    return {s, dTol};
  }

  const double m_dT = 25.0;
  const double m_dS = 2e-4;
  // PW-1 steps up and recovers; PW-2 starts later, steps up and steps down.
  std::vector<TheisSource> m_sources{{0.0, 0.0, 0.25, {{0.0, 500.0}, {120.0, 800.0}, {300.0, 0.0}}},
                                     {250.0, 0.0, 0.3, {{60.0, 300.0}, {200.0, 650.0}, {360.0, 150.0}}}};
  CSolutionBase* m_pTheis = nullptr;
};

TEST_F(DocTheisSuperposition, SimulatedDrawdownIsTheSumOfWOfU) {
  for (size_t n = 0; n < 2; ++n) {
    const CWell& obs = *m_doc.m_observationWells[n];
    for (double t : {0.5, 10.0, 59.0, 61.0, 119.0, 125.0, 199.0, 250.0, 299.0, 301.0, 359.0, 400.0, 2000.0}) {
      double s = 0.0;
      ASSERT_EQ(m_doc.SimulateDisplacement(t, s, Params(), obs), 1);
      const auto [dExpected, dTol] = Expected(obs.GetX(), obs.GetY(), t);
      EXPECT_NEAR(s, dExpected, dTol) << obs.GetName() << " t=" << t;
    }
  }
}

TEST_F(DocTheisSuperposition, EveryObservationOfTheFitGetsItsSum) {
  int nIndex = 0;
  for (const CWell* p : m_doc.m_observationWells) {
    for (int k = 1; k <= p->GetPointCount(); ++k) {
      double s = 0.0;
      ASSERT_EQ(m_doc.SimulateObservation(s, Params(), ++nIndex), 1);
      const auto [dExpected, dTol] = Expected(p->GetX(), p->GetY(), p->GetObsTime(k));
      EXPECT_NEAR(s, dExpected, dTol) << nIndex;
    }
  }
  EXPECT_EQ(nIndex, m_doc.m_nObservations);
}

// A request names its solution, vector and plot: the values are those the document gave
// while Theis was current on the Displacement-Time plot, whatever the document shows
// now, and the document is left as it was.
TEST_F(DocTheisSuperposition, RequestEvaluatesTheisWhileTheDocumentShowsAnotherSolution) {
  const std::vector<double> theis(Params(), Params() + kParamRecordSize);
  const double times[] = {10.0, 125.0, 301.0, 900.0};
  std::vector<double> before;
  for (double t : times) {
    double s = 0.0;
    ASSERT_EQ(m_doc.SimulateCurveValue(t, s, Params(), 1), 1);
    before.push_back(s);
  }

  CSolutionBase* pOther = m_doc.FindSolution(0x10004);  // the recovery straight line
  ASSERT_NE(pOther, nullptr);
  Choose(*pOther, {3.0, 7.0});
  m_doc.m_nPlotType = 12;
  m_doc.m_bDrawingCurves = 1;
  const double dRefDistance = m_doc.m_dRefDistance;

  const EvalRequest req{m_pTheis, theis, 1, EvalMode::Curve};
  for (size_t i = 0; i < std::size(times); ++i) {
    double s = 0.0;
    ASSERT_EQ(m_doc.SimulateCurveValue(req, times[i], s, 1), 1);
    EXPECT_EQ(s, before[i]) << times[i];
    const CWell& obs = *m_doc.m_observationWells[1];
    const auto [dExpected, dTol] = Expected(obs.GetX(), obs.GetY(), times[i]);
    EXPECT_NEAR(s, dExpected, dTol) << times[i];
  }
  // The fit's form of the same request: observation 6 is OW-2's first point (t = 70).
  double s = 0.0;
  ASSERT_EQ(m_doc.SimulateObservation(EvalRequest{m_pTheis, theis, 1, EvalMode::Observation}, s, 6), 1);
  EXPECT_NEAR(s, Expected(240.0, -30.0, 70.0).first, Expected(240.0, -30.0, 70.0).second);

  EXPECT_EQ(m_doc.m_pSolution, pOther);
  EXPECT_EQ(m_doc.m_nPlotType, 12);
  EXPECT_EQ(m_doc.m_bDrawingCurves, 1);
  EXPECT_EQ(m_doc.m_paramValues[1], 3.0);
  EXPECT_EQ(m_doc.m_paramValues[2], 7.0);
  EXPECT_EQ(m_doc.m_dRefDistance, dRefDistance);
}

TEST_F(DocTheisSuperposition, OneWellOnlyWhenMultipleWellsIsOff) {
  m_doc.m_bMultipleWells = 0;
  m_sources.resize(1);
  for (double t : {61.0, 250.0, 400.0}) {
    double s = 0.0;
    m_doc.SimulateDisplacement(t, s, Params(), *m_doc.m_observationWells[0]);
    const auto [dExpected, dTol] = Expected(60.0, 80.0, t);
    EXPECT_NEAR(s, dExpected, dTol) << t;
  }
}

}  // namespace

// The engine fitting a data set through the document: the Oude Korendijk pumping
// test (examples/oude_korendijk.vdr) with the Theis solution, both observation
// wells, transmissivity and storativity from the program's own initial guess.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "doc_fit_fixture.h"
#include "estimation/levenberg_marquardt.h"
#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

namespace veld {
namespace {

constexpr std::uint32_t kTheis = 0x10001;

struct OudeKorendijk : DocFitFixture {
  OudeKorendijk() : DocFitFixture("oude_korendijk.vdr", kTheis) {}
  // RSS of (T, S), the rest of the vector as the document holds it.
  double Rss(double T, double S) {
    std::vector<double> p = Parameters();
    p[1] = T;
    p[2] = S;
    return DocFitFixture::Rss(p);
  }
};

// A grid in log T and log S that zooms in on its own minimum: independent of the
// engine, it only ever compares RSS values.
struct GridMinimum {
  double T, S, dRss;
};
GridMinimum SearchGrid(OudeKorendijk& ok, double T0, double S0) {
  GridMinimum best{T0, S0, ok.Rss(T0, S0)};
  double dSpan = std::log(4.0);  // +- a factor of 4 around the centre
  for (int nZoom = 0; nZoom < 12; ++nZoom) {
    const int k = 10;
    const GridMinimum centre = best;
    for (int i = -k; i <= k; ++i)
      for (int j = -k; j <= k; ++j) {
        const double T = centre.T * std::exp(dSpan * i / k), S = centre.S * std::exp(dSpan * j / k);
        const double r = ok.Rss(T, S);
        if (r < best.dRss) best = {T, S, r};
      }
    dSpan *= 0.25;  // the next grid covers +- 2.5 cells of this one
  }
  return best;
}

TEST(OudeKorendijkFit, TheisFromTheInitialGuessReachesTheLeastSquaresMinimum) {
  OudeKorendijk ok;
  ASSERT_TRUE(ok.bOpened);
  ASSERT_EQ(ok.doc.GetSolutionCode(), kTheis);
  ASSERT_EQ(ok.doc.m_paramActive[1], 1);
  ASSERT_EQ(ok.doc.m_paramActive[2], 1);
  const double T0 = ok.doc.m_paramValues[1], S0 = ok.doc.m_paramValues[2];

  const GridMinimum grid = SearchGrid(ok, T0, S0);

  // Central differences find the minimum itself. Forward differences (the default)
  // carry a gradient bias of the order of their 1% step and stop where the biased
  // gradient vanishes, 1e-4 away in S.
  struct Case {
    int nDerivative;
    double dParamTol;  // relative, against the grid
    double dRssTol;    // relative excess over the grid's RSS
  };
  for (const Case c : {Case{1, 1e-5, 1e-9}, Case{0, 3e-4, 1e-7}}) {
    SCOPED_TRACE(c.nDerivative ? "central" : "forward");
    OudeKorendijk run;
    CLevenbergMarquardt engine;
    EstimationSettings settings;
    settings.m_bUpdateDisplay = 0;
    settings.m_nSensitivityMethod = c.nDerivative;
    run.Load(engine, settings);
    EXPECT_EQ(engine.GetActiveCount(), 2);
    CVeldDocFitProblem problem(run.doc);
    // The document keeps the starting values while the run evaluates its trial vectors.
    struct Watch : CSilentProgress {
      const CVeldDoc* pDoc = nullptr;
      double T0 = 0.0, S0 = 0.0;
      bool bTouched = false;
      bool Poll() override {
        bTouched = bTouched || pDoc->m_paramValues[1] != T0 || pDoc->m_paramValues[2] != S0;
        return true;
      }
    } watch;
    watch.pDoc = &run.doc;
    watch.T0 = T0;
    watch.S0 = S0;
    const EstimationOutcome& out = engine.Estimate(problem, watch);
    EXPECT_FALSE(watch.bTouched);
    ASSERT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage;
    std::vector<double> b(static_cast<size_t>(run.doc.m_nParamCount) + 1);
    engine.GetParameterValues(b);
    // The accepted vector is in the document at the end.
    EXPECT_EQ(run.doc.m_paramValues[1], b[1]);
    EXPECT_EQ(run.doc.m_paramValues[2], b[2]);

    EXPECT_NEAR(b[1], grid.T, c.dParamTol * grid.T);
    EXPECT_NEAR(b[2], grid.S, c.dParamTol * grid.S);
    EXPECT_LE(out.dRss, grid.dRss * (1.0 + c.dRssTol));
    EXPECT_NEAR(out.dRss, run.Rss(b[1], b[2]), 1e-12 * out.dRss);
    const ResidualStatistics& st = engine.GetResidualStatistics();
    EXPECT_EQ(st.nActiveObservations, 69);
    EXPECT_NEAR(st.dStdError, std::sqrt(grid.dRss / (69 - 2)), 1e-6 * st.dStdError);
    std::printf(
        "Oude Korendijk Theis (%s): T = %.6g (display %.6g), S = %.6g, RSS = %.10g, s.e. = %.4g, "
        "%d iterations, %ld evaluations; grid: T = %.8g, S = %.8g, RSS = %.10g\n",
        c.nDerivative ? "central" : "forward", b[1], b[1] * run.doc.m_paramFactors[1], b[2], out.dRss,
        st.dStdError, out.nIterations, out.nEvaluations, grid.T, grid.S, grid.dRss);
  }
}

// T capped at 0.9 of its optimum: the least-squares answer is T on the cap and S at
// the minimum along it (found here by a zooming 1-D grid in log S). The run must get
// there as fast as the run without a cap gets to the free minimum.
TEST(OudeKorendijkFit, ACapBelowTheOptimumIsReachedAsFastAsTheFreeMinimum) {
  OudeKorendijk ok;
  ASSERT_TRUE(ok.bOpened);
  const GridMinimum free = SearchGrid(ok, ok.doc.m_paramValues[1], ok.doc.m_paramValues[2]);
  const double dCap = 0.9 * free.T;
  double S = free.S, dRss = ok.Rss(dCap, S), dSpan = std::log(4.0);
  for (int nZoom = 0; nZoom < 14; ++nZoom, dSpan *= 0.25) {
    const double centre = S;
    for (int j = -20; j <= 20; ++j) {
      const double s = centre * std::exp(dSpan * j / 20), r = ok.Rss(dCap, s);
      if (r < dRss) S = s, dRss = r;
    }
  }

  int nFreeIterations = 0;
  for (const bool bCapped : {false, true}) {
    SCOPED_TRACE(bCapped ? "capped" : "free");
    OudeKorendijk run;
    if (bCapped) {  // the cap set by the user, the start below it
      run.doc.m_paramMax[1] = dCap;
      run.doc.m_paramValues[1] = std::min(run.doc.m_paramValues[1], 0.8 * dCap);
    }
    CLevenbergMarquardt engine;
    EstimationSettings settings;
    settings.m_bUpdateDisplay = 0;
    settings.m_nMaxIterations = 200;
    run.Load(engine, settings);
    CVeldDocFitProblem problem(run.doc);
    CSilentProgress progress;
    const EstimationOutcome& out = engine.Estimate(problem, progress);
    ASSERT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage << " after " << out.nIterations;
    std::vector<double> b(static_cast<size_t>(run.doc.m_nParamCount) + 1);
    engine.GetParameterValues(b);
    std::printf("Oude Korendijk Theis %s: T = %.8g, S = %.8g, RSS = %.10g, %d iterations\n",
                bCapped ? "capped" : "free", b[1], b[2], out.dRss, out.nIterations);
    if (!bCapped) {
      nFreeIterations = out.nIterations;
      continue;
    }
    EXPECT_EQ(b[1], dCap);
    EXPECT_NEAR(b[2], S, 3e-4 * S);  // forward differences, as the free fit above
    EXPECT_LE(out.dRss, dRss * (1.0 + 1e-7));
    EXPECT_LE(out.nIterations, nFreeIterations + 2);
    // T is held on the cap, not estimated: it has no standard error; S has its own.
    std::vector<double> var(b.size(), 0.0);
    engine.GetParameterVariances(var, {}, run.doc.m_nParamCount);
    EXPECT_EQ(DeterminationOfVariance(var[1]), ParameterDetermination::AtUpperBound);
    EXPECT_GT(var[2], 0.0);
    EXPECT_EQ(engine.GetResidualStatistics().nActiveParameters, 1);
  }
}

TEST(OudeKorendijkFit, HaltedRunLeavesTheDocumentUntouched) {
  for (int bIntermediate : {0, 1}) {
    OudeKorendijk ok;
    ASSERT_TRUE(ok.bOpened);
    const std::vector<double> before(ok.doc.m_paramValues.Data(),
                                     ok.doc.m_paramValues.Data() + kParamRecordSize);
    CLevenbergMarquardt engine;
    EstimationSettings settings;
    settings.m_bUpdateDisplay = bIntermediate;
    ok.Load(engine, settings);
    CVeldDocFitProblem problem(ok.doc);
    struct HaltAtTwo : CSilentProgress {
      bool OnIteration(const IterationRecord& it) override { return it.nIteration < 2; }
    } halt;
    EXPECT_EQ(engine.Estimate(problem, halt).nEnd, EstimationEnd::Halted);
    const std::vector<double> after(ok.doc.m_paramValues.Data(),
                                    ok.doc.m_paramValues.Data() + kParamRecordSize);
    EXPECT_EQ(after, before) << "intermediate updates " << bIntermediate;
    std::vector<double> b(static_cast<size_t>(ok.doc.m_nParamCount) + 1);
    engine.GetParameterValues(b);
    EXPECT_EQ(b[1], before[1]);
    EXPECT_EQ(b[2], before[2]);
  }
}

}  // namespace
}  // namespace veld

// The engine fitting an unconfined pumping test through the document:
// Vennebulten (examples/vennebulten.vdr, a shallow piezometer and a deep screened
// well at 90 m from a partially penetrating well) with the Neuman (1974)
// solution, T, S, Sy and beta fitted from the program's own initial guess.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "doc_fit_fixture.h"
#include "estimation/levenberg_marquardt.h"
#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "solutions/solution_base.h"

namespace veld {
namespace {

constexpr std::uint32_t kNeuman = 0x30003;

struct Vennebulten : DocFitFixture {
  Vennebulten() : DocFitFixture("vennebulten.vdr", kNeuman) {}
};

TEST(VennebultenFit, NeumanReachesALeastSquaresMinimum) {
  Vennebulten d;
  ASSERT_TRUE(d.bOpened);
  ASSERT_EQ(d.doc.GetSolutionCode(), kNeuman);
  ASSERT_EQ(d.doc.m_observationWells.size(), 2u);
  ASSERT_EQ(d.doc.m_nParamCount, 4);
  // Two observation wells: beta is shown as the aquifer's Kz/Kr.
  EXPECT_EQ(d.doc.m_paramNames[4], "Kz/Kr");
  d.doc.m_bPartialPenetration = 1;
  for (int i = 1; i <= 4; ++i) d.doc.m_paramActive[i] = 1;

  // All four from the document's guess in one run; a second run from where the
  // first ended finds nothing better: the first one's "complete" was the minimum.
  EstimationSettings settings;
  settings.m_bUpdateDisplay = 0;
  settings.m_nMaxIterations = 200;
  settings.m_nSensitivityMethod = 1;  // central differences
  CVeldDocFitProblem problem(d.doc);
  CSilentProgress progress;
  std::vector<double> b(static_cast<size_t>(d.doc.m_nParamCount) + 1);
  CLevenbergMarquardt engine;
  d.Load(engine, settings);
  ASSERT_EQ(engine.GetActiveCount(), 4);
  const EstimationOutcome first = engine.Estimate(problem, progress);
  ASSERT_EQ(first.nEnd, EstimationEnd::Converged) << first.strMessage;
  engine.GetParameterValues(b);
  for (int i = 1; i <= 4; ++i) d.doc.m_paramValues[i] = b[static_cast<size_t>(i)];
  CLevenbergMarquardt engine2;
  d.Load(engine2, settings);
  const EstimationOutcome& out = engine2.Estimate(problem, progress);
  ASSERT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage;
  EXPECT_GE(out.dRss, first.dRss * (1.0 - 1e-6));
  engine2.GetParameterValues(b);
  std::vector<double> p = d.Parameters();
  for (int i = 1; i <= 4; ++i) p[static_cast<size_t>(i)] = b[static_cast<size_t>(i)];
  EXPECT_NEAR(out.dRss, d.Rss(p), 1e-12 * out.dRss);

  // A minimum inside the search range: no step of 0.5 % in any parameter lowers the RSS.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_GT(b[static_cast<size_t>(i)], d.doc.m_paramMin[i]);
    for (double f : {0.995, 1.005}) {
      std::vector<double> q = p;
      q[static_cast<size_t>(i)] *= f;
      EXPECT_GE(d.Rss(q), out.dRss * (1.0 - 1e-9)) << "parameter " << i << " x " << f;
    }
  }

  const ResidualStatistics& st = engine2.GetResidualStatistics();
  const double rRef = d.doc.m_dRefDistance, bAq = d.doc.m_dThickness;
  std::printf(
      "Vennebulten Neuman: T = %.6g, S = %.6g, Sy = %.6g, beta = %.6g at r_ref = %.6g (Kz/Kr = %.6g), "
      "RSS = %.6g, s.e. = %.4g, n = %d, %d iterations\n",
      b[1], b[2], b[3], b[4], rRef, b[4] * (bAq / rRef) * (bAq / rRef), out.dRss, st.dStdError,
      st.nActiveObservations, out.nIterations);
  // Wide bounds that only catch a fit gone astray (time in minutes: T in m2/min).
  EXPECT_GT(b[1], 0.5);
  EXPECT_LT(b[1], 5.0);
  EXPECT_GT(b[2], 1e-4);
  EXPECT_LT(b[2], 1e-2);
}

}  // namespace
}  // namespace veld

// The Dawsonville slug test (examples/dawsonville.vdr) fitted with Cooper,
// Bredehoeft and Papadopulos (1967) through the document and the engine, from the
// program's own initial guess, checked against a grid search of the same RSS.

#include <gtest/gtest.h>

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

constexpr std::uint32_t kCooperBredehoeftPapadopulos = 0x10200;

struct Dawsonville : DocFitFixture {
  explicit Dawsonville(std::uint32_t nCode = kCooperBredehoeftPapadopulos)
      : DocFitFixture("dawsonville.vdr", nCode) {}
  // RSS of (T, S), the rest of the vector as the document holds it.
  double Rss(double T, double S) {
    std::vector<double> p = Parameters();
    p[1] = T;
    p[2] = S;
    return DocFitFixture::Rss(p);
  }
};

TEST(DawsonvilleFit, CooperBredehoeftPapadopulosReachesTheLeastSquaresMinimum) {
  Dawsonville d;
  ASSERT_TRUE(d.bOpened);
  ASSERT_EQ(d.doc.GetSolutionCode(), kCooperBredehoeftPapadopulos);
  ASSERT_EQ(d.doc.m_nParamCount, 2);
  const double T0 = d.doc.m_paramValues[1], S0 = d.doc.m_paramValues[2];
  ASSERT_GT(T0, 0.0);
  // No message about pumping periods: the guesses of a slug test come from its record.
  EXPECT_TRUE(d.ui.Messages().empty());

  CLevenbergMarquardt engine;
  EstimationSettings settings;
  settings.m_bUpdateDisplay = 0;
  const int n = d.doc.m_nParamCount;
  settings.m_nSensitivityMethod = 1;
  d.Load(engine, settings);
  CVeldDocFitProblem problem(d.doc);
  CSilentProgress progress;
  const EstimationOutcome& out = engine.Estimate(problem, progress);
  ASSERT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage;
  std::vector<double> b(static_cast<size_t>(n) + 1);
  engine.GetParameterValues(b);

  // A grid in log T and log S around the answer never finds a smaller RSS.
  double dBest = d.Rss(b[1], b[2]);
  for (int i = -6; i <= 6; ++i)
    for (int j = -6; j <= 6; ++j)
      dBest = std::min(dBest, d.Rss(b[1] * std::exp(0.02 * i), b[2] * std::exp(0.2 * j)));
  EXPECT_GE(dBest, out.dRss * (1.0 - 1e-9));
  EXPECT_NEAR(out.dRss, d.Rss(b[1], b[2]), 1e-12 * out.dRss);

  const double dB = d.doc.m_dThickness;
  std::printf(
      "Dawsonville CBP: from T = %.4g, S = %.4g to T = %.6g m2/d, S = %.4g; K = %.6g m/d, Ss = %.4g 1/m; "
      "RSS = %.6g, %d iterations\n",
      T0, S0, b[1], b[2], b[1] / dB, b[2] / dB, out.dRss, out.nIterations);
  // Read by hand from the published table: the first point after the start
  // (H/H0 = 0.816 at 3 s) lies at beta = T t / rc^2 of about 0.29 on the alpha = 1e-3
  // curve, that is T of about 48 m2/d.
  EXPECT_GT(b[1], 30.0);
  EXPECT_LT(b[1], 60.0);
}

TEST(DawsonvilleMatch, RisingLineIsRefusedWithAHintAndFallingLineSetsTheStraightLine) {
  Dawsonville d(0x10300);  // Hvorslev, confined
  ASSERT_TRUE(d.bOpened);
  ASSERT_EQ(d.doc.GetSolutionCode(), 0x10300u);
  double s = 0.0;
  d.doc.SimulateObservation(s, d.doc.m_paramValues.Data(), 1);  // loads the test well into the solution
  const double K = d.doc.m_paramValues[1], y0 = d.doc.m_paramValues[2];
  // A line on the plot of log10 displacement against time that rises.
  EXPECT_EQ(d.doc.MatchFromPoints(0.0001, -1.0, 0.0005, -0.5, 0, 1), 1);
  ASSERT_EQ(d.ui.HelpPopups().size(), 1u);
  EXPECT_EQ(d.ui.HelpPopups()[0], kMsgInvalidSlope);
  EXPECT_EQ(d.doc.m_paramValues[1], K);
  EXPECT_EQ(d.doc.m_paramValues[2], y0);
  // A falling line: one decade in 0.001 d from 0.5 m.
  EXPECT_EQ(d.doc.MatchFromPoints(0.0, std::log10(0.5), 0.001, std::log10(0.05), 0, 1), 1);
  EXPECT_EQ(d.ui.HelpPopups().size(), 1u);
  EXPECT_NEAR(d.doc.m_paramValues[2], 0.5, 1e-12);
  const double F = d.doc.m_pSolution->GetAuxValue(), rc = 0.076, L = 98.0;
  EXPECT_NEAR(d.doc.m_paramValues[1], 1.1515 * rc * rc * 1000.0 / (F * L), 1e-9 * d.doc.m_paramValues[1]);
}

}  // namespace
}  // namespace veld

// The engine fitting a leaky pumping test through the document: Dalem
// (examples/dalem.vdr, four piezometers at 30 to 120 m) with the Hantush-Jacob
// solution, T, S and the leakage factor fitted from the program's own initial
// guess.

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

constexpr std::uint32_t kHantushJacob = 0x20001;

struct Dalem : DocFitFixture {
  Dalem() : DocFitFixture("dalem.vdr", kHantushJacob) {}
};

TEST(DalemFit, HantushJacobReachesALeastSquaresMinimum) {
  Dalem d;
  ASSERT_TRUE(d.bOpened);
  ASSERT_EQ(d.doc.GetSolutionCode(), kHantushJacob);
  ASSERT_EQ(d.doc.m_observationWells.size(), 4u);
  ASSERT_EQ(d.doc.m_nParamCount, 5);
  // Four piezometers: the leakage is shown per distance.
  EXPECT_EQ(d.doc.m_paramNames[3], "1/B");
  d.doc.m_paramActive[1] = d.doc.m_paramActive[2] = d.doc.m_paramActive[3] = 1;
  d.doc.m_paramActive[4] = d.doc.m_paramActive[5] = 0;
  if (!(d.doc.m_paramValues[3] > 0.0)) d.doc.m_paramValues[3] = 0.05;

  CLevenbergMarquardt engine;
  EstimationSettings settings;
  settings.m_bUpdateDisplay = 0;
  settings.m_nSensitivityMethod = 1;  // central differences
  d.Load(engine, settings);
  ASSERT_EQ(engine.GetActiveCount(), 3);
  CVeldDocFitProblem problem(d.doc);
  CSilentProgress progress;
  const EstimationOutcome& out = engine.Estimate(problem, progress);
  ASSERT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage;
  std::vector<double> b(static_cast<size_t>(d.doc.m_nParamCount) + 1);
  engine.GetParameterValues(b);
  std::vector<double> p = d.Parameters();
  for (int i = 1; i <= 3; ++i) p[static_cast<size_t>(i)] = b[static_cast<size_t>(i)];
  EXPECT_NEAR(out.dRss, d.Rss(p), 1e-12 * out.dRss);

  // A minimum: no step of 0.2 % in any direction of the three parameters lowers the RSS.
  for (int i = 1; i <= 3; ++i)
    for (double f : {0.998, 1.002}) {
      std::vector<double> q = p;
      q[static_cast<size_t>(i)] *= f;
      EXPECT_GE(d.Rss(q), out.dRss * (1.0 - 1e-12)) << "parameter " << i << " x " << f;
    }
  // Leakage matters: the best confined (r/B = 0) fit is clearly worse.
  std::vector<double> q = p;
  q[3] = 0.0;
  EXPECT_GT(d.Rss(q), 2.0 * out.dRss);

  const ResidualStatistics& st = engine.GetResidualStatistics();
  const double rRef = d.doc.m_dRefDistance;
  const double B = rRef / b[3];
  std::printf(
      "Dalem Hantush-Jacob: T = %.6g m2/d, S = %.6g, r/B at r_ref = %.6g (r_ref = %.6g m, 1/B = %.6g 1/m, "
      "B = %.6g m, c = B^2/T = %.6g d), RSS = %.6g, s.e. = %.4g, n = %d, %d iterations\n",
      b[1], b[2], b[3], rRef, b[3] / rRef, B, B * B / b[1], out.dRss, st.dStdError, st.nActiveObservations,
      out.nIterations);
  // Wide bounds around what the graphical analyses of this test find (KD near
  // 1700 to 2000 m2/d, S near 1.7e-3, B of several hundred metres): they only
  // catch a fit gone astray; the minimum itself is shown above.
  EXPECT_GT(b[1], 1200.0);
  EXPECT_LT(b[1], 2600.0);
  EXPECT_GT(b[2], 1e-3);
  EXPECT_LT(b[2], 3e-3);
  EXPECT_GT(B, 600.0);
  EXPECT_LT(B, 2000.0);
}

// Moench (1985) case 1 from a start where the aquitard acts as infinitely thick for
// every observation: the leakage no longer depends on 1/B', whose derivative column
// holds only the rounding of the model (about 1e-13 of it). Such a parameter must
// stay where it is while the others are fitted, as if it were held, and be reported
// as without influence; a column of noise taken as a slope sent it far off at once
// and stalled the run at the start's RSS.
TEST(DalemFit, ParameterWithoutInfluenceStaysWhileTheOthersFit) {
  constexpr std::uint32_t kMoenchCase1 = 0x20003;
  const double start[] = {0.0, 1677.28, 0.00176202, 0.0013418, 0.00333333};
  struct Fit {
    EstimationOutcome out;
    std::vector<double> b;
    ParameterDetermination leakage = ParameterDetermination::Determined;
  };
  auto fit = [&](bool bLeakageActive, int nDerivative) {
    DocFitFixture d("dalem.vdr", kMoenchCase1);
    EXPECT_TRUE(d.bOpened);
    EXPECT_EQ(d.doc.m_paramNames[3], "1/B'");
    for (int i = 1; i <= d.doc.m_nParamCount; ++i) d.doc.m_paramActive[i] = i <= 4;
    for (int i = 1; i <= 4; ++i) d.doc.m_paramValues[i] = start[i];
    d.doc.m_paramActive[3] = bLeakageActive;
    CLevenbergMarquardt engine;
    EstimationSettings settings;
    settings.m_bUpdateDisplay = 0;
    settings.m_nSensitivityMethod = nDerivative;
    d.Load(engine, settings);
    CVeldDocFitProblem problem(d.doc);
    CSilentProgress progress;
    Fit f{engine.Estimate(problem, progress), std::vector<double>(static_cast<size_t>(d.doc.m_nParamCount) + 1)};
    engine.GetParameterValues(f.b);
    f.leakage = engine.GetDetermination(3);
    // The premise: 1/B' is without influence here, T is not.
    std::vector<double> p = d.Parameters();
    const double dRss = d.Rss(p);
    for (double m : {0.99, 1.01}) {
      std::vector<double> q = p;
      q[3] *= m;
      EXPECT_NEAR(d.Rss(q), dRss, 1e-9 * dRss);
    }
    return f;
  };
  for (int nDerivative : {0, 1}) {
    SCOPED_TRACE(nDerivative == 0 ? "forward differences" : "central differences");
    const Fit held = fit(false, nDerivative);
    const Fit free = fit(true, nDerivative);
    ASSERT_EQ(held.out.nEnd, EstimationEnd::Converged) << held.out.strMessage;
    ASSERT_EQ(free.out.nEnd, EstimationEnd::Converged) << free.out.strMessage;
    // T alone at 1.01 lowers the start's RSS by 4 %: the fit has somewhere to go.
    EXPECT_LT(held.out.dRss, 0.9 * held.out.dInitialRss);
    EXPECT_LE(free.out.dRss, held.out.dRss * (1.0 + 1e-9));
    EXPECT_EQ(free.b[3], start[3]);
    EXPECT_EQ(free.leakage, ParameterDetermination::Insensitive);
  }
}

// Moench (1985) with r(w) = 0, the lower end of its valid range: the model has no
// value there (its variables are scaled by the well's radius, and with water in the
// casing a well without radius draws nothing from the aquifer). A fit from it must
// say so rather than end in a failure without a reason.
TEST(DalemFit, MoenchFromAZeroWellRadiusSaysWhyItCannotStart) {
  constexpr std::uint32_t kMoenchCase1 = 0x20003;
  DocFitFixture d("dalem.vdr", kMoenchCase1);
  ASSERT_TRUE(d.bOpened);
  ASSERT_EQ(d.doc.m_paramNames[8], "r(w)");
  ASSERT_EQ(d.doc.m_paramLowerLimit[8], 0.0);
  d.doc.m_paramValues[8] = 0.0;
  for (int i = 1; i <= d.doc.m_nParamCount; ++i) d.doc.m_paramActive[i] = i <= 3;
  CLevenbergMarquardt engine;
  EstimationSettings settings;
  settings.m_bUpdateDisplay = 0;
  d.Load(engine, settings);
  CVeldDocFitProblem problem(d.doc);
  CSilentProgress progress;
  const EstimationOutcome& out = engine.Estimate(problem, progress);
  EXPECT_NE(out.nEnd, EstimationEnd::Converged);
  EXPECT_NE(out.strMessage.find("r(w) = 0"), std::string::npos) << out.strMessage;
  // Not a zero drawdown that a residual could be taken from.
  double v = 0.0;
  EXPECT_EQ(d.doc.SimulateObservation(v, d.Parameters().data(), 1), 0);
  // A radius above 0 has its drawdown again.
  std::vector<double> p = d.Parameters();
  p[8] = 0.1;
  ASSERT_NE(d.doc.SimulateObservation(v, p.data(), 10), 0);
  EXPECT_GT(v, 0.0);
}

}  // namespace
}  // namespace veld

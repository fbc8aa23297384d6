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

#include "estimation/levenberg_marquardt.h"
#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

namespace veld {
namespace {

constexpr std::uint32_t kHantushJacob = 0x20001;

struct Dalem {
  Dalem() {
    bOpened = doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "dalem.vdr") == 1;
    doc.m_pSolution = doc.FindSolution(kHantushJacob);
    if (!bOpened || !doc.m_pSolution) return;
    doc.m_bSolutionChosen = 1;
    doc.m_nSolutionGroup = doc.m_pSolution->GetGroup();
    doc.m_nSolutionIndex = doc.m_pSolution->GetIndex();
    doc.UpdateSolutionState(0, 0);  // the initial guess from the data
  }
  void Load(CLevenbergMarquardt& e, const EstimationSettings& s) {
    const int n = doc.m_nParamCount;
    auto span = [n](auto& series) { return std::span(series.Data(), static_cast<size_t>(n) + 1); };
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(doc.m_paramNames[i]);
    e.SetObservationCount(doc.m_nObservations);
    e.SetParameterArrays(span(doc.m_paramValues), span(doc.m_paramFactors), span(doc.m_paramMin),
                         span(doc.m_paramMax), span(doc.m_paramActive), span(doc.m_paramKinds), names, n);
    e.SetEstimationSettings(s);
  }
  // RSS of a parameter vector over every observation with positive weight.
  double Rss(const std::vector<double>& p) {
    double r = 0.0;
    for (int i = 1; i <= doc.m_nObservations; ++i) {
      double o = 0.0, w = 0.0, s = 0.0;
      doc.GetObservationForFit(o, w, i);
      if (!(w > 0.0)) continue;
      doc.SimulateObservation(s, p.data(), i);
      r += (w * (o - s)) * (w * (o - s));
    }
    return r;
  }
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  bool bOpened = false;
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
  settings.bIntermediateUpdates = 0;
  d.Load(engine, settings);
  AdvancedEstimationSettings adv;
  adv.nDerivativeMethod = 1;  // central differences
  engine.SetAdvancedSettings(adv);
  ASSERT_EQ(engine.GetActiveCount(), 3);
  CVeldDocFitProblem problem(d.doc);
  CSilentProgress progress;
  const EstimationOutcome& out = engine.Estimate(problem, progress);
  ASSERT_EQ(out.nEnd, EstimationEnd::Converged) << out.strMessage;
  std::vector<double> b(static_cast<size_t>(d.doc.m_nParamCount) + 1);
  engine.GetParameterValues(b);
  std::vector<double> p(d.doc.m_paramValues.Data(), d.doc.m_paramValues.Data() + kParamRecordSize);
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

}  // namespace
}  // namespace veld

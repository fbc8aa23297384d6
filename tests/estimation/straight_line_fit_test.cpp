// Cooper-Jacob on the Oude Korendijk pumping test (examples/oude_korendijk.vdr, two
// piezometers at 30 and 90 m) fitted through Match > Automatic. The method is a
// straight line in ln(t/r^2), so its least-squares optimum is the weighted linear
// regression of the drawdowns on ln(t/r^2): the fit must end there, and the residuals
// it leaves must be the data less the line the plot draws, early points (where the
// line is below 0 by construction) included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <vector>

#include "doc_fit_fixture.h"
#include "model/eval_request.h"
#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "model/well.h"
#include "platform/math_constants.h"

namespace veld {
namespace straight_line_fit_test {

constexpr std::uint32_t kCooperJacob = 0x10002;

// The automatic matching sheet's stand-in: the user presses Estimate, then OK.
class CEstimatingUi : public CRecordingUi {
public:
  bool RunAutoMatchSheet(AutoMatchRecord& rec) override { return RunAutoMatch(rec); }
};

// The weighted regression y = a + b x of the observations that take part.
struct SLine {
  double a = 0.0, b = 0.0, dRss = 0.0;
};

SLine RegressOnLogTimeOverRSquared(CVeldDoc& doc) {
  const CWell& pw = *doc.m_pumpingWells.front();
  std::vector<double> xs, ys, ws;
  for (int g = 1; g <= doc.m_nObservations; ++g) {
    double y = 0.0, w = 0.0;
    doc.GetObservationForFit(y, w, g);
    if (!(w > 0.0)) continue;
    int k = 0;
    const CWell* pWell = doc.LocateObservation(g, k);
    const double r = std::max(pw.DistanceTo(*pWell), pw.GetRadius());
    xs.push_back(std::log(pWell->GetObsTime(k) / (r * r)));
    ys.push_back(y);
    ws.push_back(w * w);
  }
  double sw = 0.0, sx = 0.0, sy = 0.0;
  for (size_t i = 0; i < xs.size(); ++i) {
    sw += ws[i];
    sx += ws[i] * xs[i];
    sy += ws[i] * ys[i];
  }
  const double xm = sx / sw, ym = sy / sw;
  double sxx = 0.0, sxy = 0.0;
  for (size_t i = 0; i < xs.size(); ++i) {
    sxx += ws[i] * (xs[i] - xm) * (xs[i] - xm);
    sxy += ws[i] * (xs[i] - xm) * (ys[i] - ym);
  }
  SLine line;
  line.b = sxy / sxx;
  line.a = ym - line.b * xm;
  for (size_t i = 0; i < xs.size(); ++i) {
    const double e = ys[i] - line.a - line.b * xs[i];
    line.dRss += ws[i] * e * e;
  }
  return line;
}

TEST(StraightLineFit, CooperJacobOnOudeKorendijkEndsAtTheLinesOptimumWithTheDrawnLinesResiduals) {
  DocFitFixtureFor<CEstimatingUi> f("oude_korendijk.vdr", kCooperJacob);
  ASSERT_TRUE(f.bOpened);
  CVeldDoc& doc = f.doc;
  ASSERT_EQ(doc.GetSolutionCode(), kCooperJacob);
  ASSERT_EQ(doc.m_nParamCount, 2);
  doc.m_paramActive[1] = doc.m_paramActive[2] = 1;
  doc.OnMatchAutomatic();

  // The optimum of s = Q/(4 pi T) ln(2.2458 T t / (r^2 S)): slope Q/(4 pi T) in ln(t/r^2).
  const SLine line = RegressOnLogTimeOverRSquared(doc);
  const double Q = doc.m_pumpingWells.front()->GetRate(1) * doc.m_dRateFactor;
  const double T = Q / (4.0 * kPi * line.b);
  const double S = 2.2458379342675405 * T * std::exp(-line.a / line.b);
  EXPECT_NEAR(doc.m_paramValues[1], T, 1e-4 * T);
  EXPECT_NEAR(doc.m_paramValues[2], S, 1e-4 * S);
  // As shown (m2/d): the values the method gives on this data set.
  EXPECT_NEAR(doc.m_paramValues[1] * doc.m_paramFactors[1], 483.9, 0.05);
  EXPECT_NEAR(doc.m_paramValues[2] * doc.m_paramFactors[2], 1.442e-4, 0.0005e-4);
  EXPECT_NEAR(line.dRss, 0.169, 0.0005);

  // Residuals and RSS from the fitted values: each is the datum less the drawn line.
  doc.m_bDataChanged = 1;
  doc.ComputeResiduals();
  EXPECT_NEAR(doc.m_dResidualSumSquares, line.dRss, 1e-4 * line.dRss);
  const std::vector<double> params(doc.m_paramValues.Data(), doc.m_paramValues.Data() + kParamRecordSize);
  EvalRequest req{doc.m_pSolution, std::span<const double>(params), doc.m_nPlotType, EvalMode::Curve};
  int nBelowZero = 0;
  for (size_t w = 0; w < doc.m_observationWells.size(); ++w) {
    const CWell& well = *doc.m_observationWells[w];
    for (int i = 1; i <= well.GetPointCount(); ++i) {
      double dLine = 0.0;
      ASSERT_NE(doc.SimulateCurveValue(req, well.GetObsTime(i), dLine, static_cast<int>(w)), 0);
      if (dLine < 0.0) ++nBelowZero;
      EXPECT_NEAR(well.GetResidualBase(i), dLine, 1e-12 * std::max(1.0, std::abs(dLine)))
          << well.GetName() << " t " << well.GetObsTime(i);
    }
  }
  EXPECT_GT(nBelowZero, 0);  // the early points where the line runs below 0 take part
}

}  // namespace straight_line_fit_test
}  // namespace veld

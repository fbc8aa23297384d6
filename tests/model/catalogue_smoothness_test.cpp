// Every solution of the catalogue, at its default option and parameters on the data
// sets of tests/model/catalogue_sweep_data.h, is a smooth function of the time and of
// its parameters. Fits take finite-difference Jacobians with steps of about 1e-7 of a
// parameter: a value that jumps when t or a parameter moves by a rounding-sized step
// (an adaptive inversion or series settling on another pass) turns the Jacobian into
// noise and stalls the fit.
//
// At 21 times a curve (t = 0.1..1e4, the recovery's from the stop on) where the value
// is above 1e-3 of the curve's largest:
//   - v(t (1 + k 1e-14)) for a few k stays within 1e-6 of v(t), relative;
//   - each non-zero parameter moved by -1e-7 and +1e-7 relative: the second
//     difference v+ - 2 v + v- stays within 1e-6 of v (a smooth value leaves about
//     1e-14 there).
// Displacement-Time (1), a constant-head test's discharge (6) and the residual
// drawdown (12) are walked; the others draw the same values on other axes or their
// derivative.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/catalogue_sweep_data.h"

using namespace veld;
using namespace veld::test;

namespace {

constexpr double kJump = 1e-6;

// Classes whose default route is known to jump, with the worst relative jump
// measured: their inversions or series stop on a test that fires on a chance
// agreement. Each stays listed until its route is mended; the walk still evaluates
// them (and so still checks they do not throw or crash).
bool KnownToJump(int nTestType, const std::string& strTitle) {
  static const char* const kPumping[] = {
      "Streltsova (1974)",                        // the floor 1.8e-15 over the whole curve, 0 after the stop
      "Mathias-Butler (2006) 3-parameter model",  // 0.24 in a(k): a(k) = a(c) is the two-parameter
                                                  // model with b(u), any other a(k) a form without it
  };
  if (nTestType == kTestPumping)
    return std::find(std::begin(kPumping), std::end(kPumping), strTitle) != std::end(kPumping);
  return false;
}

// Classes whose drawdown answers a change of rate at once, as the square root of the
// time since: the infinite-conductivity fracture is read at its equivalent point, inside
// the fracture, wherever the point is on its axis. At the sample on the pumping's stop
// the value moved forward by 1e-14 takes in sqrt(1e-11) of the recovery's response
// (2.5e-4 of the value); that is the model, not a route. Moved back it stays smooth.
bool AnswersAtOnce(int nTestType, const std::string& strTitle) {
  return nTestType == kTestPumping && strTitle == "Gringarten et al. (1974) infinite-conductivity vertical fracture";
}

class CatalogueSmoothness : public ::testing::TestWithParam<int> {};

TEST_P(CatalogueSmoothness, ValuesAreSmoothInTimeAndParameters) {
  const int nTestType = GetParam();
  CSweepDataSet data(nTestType);
  for (auto& pSolution : data.doc.m_solutions.Objects()) {
    CSolutionBase& s = *pSolution;
    if (!data.Choose(s)) continue;
    ASSERT_FALSE(data.doc.IsParamRecordStale()) << "the data set has errors";
    const std::string strTitle = s.GetListTitle();
    const bool bChecked = !KnownToJump(nTestType, strTitle);
    const std::vector<double> params = data.RecordValues();
    for (int nPlot : data.OfferedPlots(s)) {
      if (nPlot != 1 && nPlot != 6 && nPlot != 12) continue;
      std::vector<double> ts, vs;
      double dMax = 0.0;
      for (int i = -4; i <= 16; ++i) {
        const double t = std::pow(10.0, 0.25 * i) + (nPlot == 12 ? kStopTime : 0.0);
        double v = 0.0;
        if (!data.Evaluate(s, params, nPlot, t, v) || !std::isfinite(v)) continue;
        ts.push_back(t);
        vs.push_back(v);
        dMax = std::max(dMax, std::abs(v));
      }
      for (size_t k = 0; k < ts.size(); ++k) {
        const double v0 = vs[k];
        if (!(std::abs(v0) >= 1e-3 * dMax)) continue;
        const std::string strWhere =
            strTitle + ", plot " + std::to_string(nPlot) + ", t " + std::to_string(ts[k]);
        const bool bOnStop = nPlot == 1 && ts[k] == kStopTime && AnswersAtOnce(nTestType, strTitle);
        for (int m : {-3, -1, 1, 2, 5}) {
          if (bOnStop && m > 0) continue;
          double v = 0.0;
          if (!data.Evaluate(s, params, nPlot, ts[k] * (1.0 + m * 1e-14), v)) continue;
          if (bChecked) {
            EXPECT_LE(std::abs(v - v0), kJump * std::abs(v0)) << strWhere << " moved by " << m << "e-14";
          }
        }
        for (size_t j = 0; j < params.size(); ++j) {
          if (params[j] == 0.0) continue;
          std::vector<double> up = params, down = params;
          up[j] *= 1.0 + 1e-7;
          down[j] *= 1.0 - 1e-7;
          double a = 0.0, b = 0.0;
          if (!data.Evaluate(s, up, nPlot, ts[k], a) || !data.Evaluate(s, down, nPlot, ts[k], b)) continue;
          if (bChecked) {
            EXPECT_LE(std::abs(a - 2.0 * v0 + b), kJump * std::abs(v0)) << strWhere << ", parameter " << j;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTestType, CatalogueSmoothness,
                         ::testing::Values(kTestPumping, kTestSlug, kTestConstantHead),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(TestTypeLabel(info.param));
                         });

}  // namespace

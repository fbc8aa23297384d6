// Every solution of the catalogue over the whole range of times a user fits,
// 1e-4 to 1e6, at its default parameters and with each parameter moved to its
// validity limits (the data sets of tests/model/catalogue_sweep_data.h): no NaN,
// no infinity, and no value of a sign the physics forbids.
//
// What the physics fixes: a pumping test's drawdown, its recovery's residual
// drawdown, the Agarwal and distance-drawdown curves are never below 0 (every
// rate is a withdrawal); a constant-head test's discharge and residual drawdown
// are never below 0 (the head is held below static); a slug test's normalised
// head at the test well stays between 0 and 1, or within -1..1 where the water
// column's inertia lets it oscillate.
//
// Left out of the sign checks, each for its reason:
//   - Derivative-Time (7): the derivative turns negative when pumping stops (the
//     drawdown falls in recovery), so its sign says nothing.
//   - Straight-line methods (Cooper-Jacob, the Theis recovery line, the Jacob-Lohman
//     line, the slug lines with their intercept y0 of either sign, the
//     deconvolution line): a line fitted where the method applies, drawn across the
//     whole axis; before its valid time it crosses 0 by construction.
//   - Inertial pumping solutions: the level in the well overshoots static after a
//     rate change, so a short negative residual drawdown is physical.
//   - A slug test's column given an initial velocity v(0): it starts with kinetic
//     energy besides that of H0, and its head may rise beyond H0 (only finiteness
//     is checked there).
// Composite (2) and, for pumping tests, Residual Drawdown (12) draw the values of
// Displacement-Time on other axes; they are not swept twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model/catalogue_sweep_data.h"

using namespace veld;
using namespace veld::test;

namespace {

// Three times a decade at the defaults; one a decade with a parameter at a limit.
std::vector<double> SweepTimes(int nPerDecade) {
  std::vector<double> t;
  for (int i = -4 * nPerDecade; i <= 6 * nPerDecade; ++i) t.push_back(std::pow(10.0, double(i) / nPerDecade));
  return t;
}

struct SParamSet {
  std::string strName;
  std::vector<double> values;
  bool bStartsMoving = false;  // the water column is given an initial velocity
};

// The defaults, then each parameter at its lower and upper validity limit.
std::vector<SParamSet> ParamSets(const CSweepDataSet& data) {
  const std::vector<double> params = data.RecordValues();
  const ParamRecord& rec = data.doc;
  std::vector<SParamSet> sets{{"defaults", params}};
  for (int i = 1; i <= rec.m_nParamCount; ++i) {
    for (double d : {rec.m_paramLowerLimit[i], rec.m_paramUpperLimit[i]}) {
      // A bound of 1e300 or more marks a parameter without that limit (a coordinate).
      if (!(std::abs(d) < 1e300) || rec.m_paramLowerLimit[i] >= rec.m_paramUpperLimit[i]) continue;
      std::vector<double> q = params;
      q[static_cast<size_t>(i)] = d;
      char sz[96];
      std::snprintf(sz, sizeof sz, "%s = %g", rec.m_paramNames[i].c_str(), d);
      sets.push_back({sz, std::move(q), rec.m_paramNames[i] == "v(0)" && d != 0.0});
    }
  }
  return sets;
}

// The range the value must lie in, or false where its sign is not fixed.
bool PhysicalRange(const CSweepDataSet& data, const CSolutionBase& s, double& dLow, double& dHigh) {
  if (s.m_bStraightLine) return false;
  if (data.doc.m_nTestType == kTestSlug) {
    // 1e-6 above H0 is the inversion's rounding at the start, far inside its accuracy.
    dLow = s.m_bUnderdamped ? -1.0 - 1e-6 : 0.0;
    dHigh = 1.0 + 1e-6;
    return true;
  }
  if (s.m_bUnderdamped) return false;
  dLow = 0.0;
  dHigh = INFINITY;
  return true;
}

class CatalogueRangeSweep : public ::testing::TestWithParam<int> {};

TEST_P(CatalogueRangeSweep, ValuesAreFiniteAndOfTheirPhysicalSignFrom1em4To1e6) {
  CSweepDataSet data(GetParam());
  const std::vector<double> timesDefault = SweepTimes(3);
  const std::vector<double> timesAtLimit = SweepTimes(1);
  int nChosen = 0;
  for (const auto& p : data.doc.m_solutions.Objects()) {
    CSolutionBase& s = *p;
    if (!data.Choose(s)) continue;
    ++nChosen;
    ASSERT_FALSE(data.doc.IsParamRecordStale()) << "the data set has errors";
    double dLow = 0.0, dHigh = 0.0;
    const bool bSignFixed = PhysicalRange(data, s, dLow, dHigh);
    const std::vector<SParamSet> sets = ParamSets(data);
    const std::vector<int> plots = data.SweptPlots(s);
    for (size_t j = 0; j < sets.size(); ++j) {
      // With a parameter at a limit a pumping solution is swept on its first curve:
      // its other curves superpose the same unit response, and the sweep stays fast.
      const bool bFirstOnly = j > 0 && GetParam() == kTestPumping;
      for (size_t n = 0; n < (bFirstOnly ? std::min<size_t>(1, plots.size()) : plots.size()); ++n) {
        for (double t : j == 0 ? timesDefault : timesAtLimit) {
          double v = 0.0;
          if (!data.Evaluate(s, sets[j].values, plots[n], t, v)) continue;
          char szWhere[64];
          std::snprintf(szWhere, sizeof szWhere, " 0x%X plot %d t %g, ", static_cast<unsigned>(s.GetCode()),
                        plots[n], t);
          const std::string strWhere = s.GetListTitle() + szWhere + sets[j].strName + ": ";
          EXPECT_TRUE(std::isfinite(v)) << strWhere << v;
          if (bSignFixed && !sets[j].bStartsMoving && std::isfinite(v)) {
            EXPECT_GE(v, dLow) << strWhere << v;
            EXPECT_LE(v, dHigh) << strWhere << v;
          }
        }
      }
    }
  }
  EXPECT_GT(nChosen, 0);
}

// The guard that keeps a drawdown of the physical sign at 0 or above is for rounding:
// a residual drawdown is the difference of two nearly equal values whose inversion
// errors (a few 1e-4 of each) can leave it below 0. Without the guard no value may
// fall further below 0 than 1e-3 of the curve's largest (where values below that are
// outside the range a user fits); a value computed wrongly shows as a negative
// share of the curve.
constexpr double kGuardedShare = 1e-3;
// Below this a value is rounding whatever its share: the data sets' drawdowns and
// heads are of the order of 1 to 10 m.
constexpr double kRounding = 1e-15;

TEST_P(CatalogueRangeSweep, WithoutTheGuardValuesFallBelow0ByRoundingOnly) {
  CSweepDataSet data(GetParam());
  const std::vector<double> timesDefault = SweepTimes(3);
  const std::vector<double> timesAtLimit = SweepTimes(1);
  for (const auto& p : data.doc.m_solutions.Objects()) {
    CSolutionBase& s = *p;
    if (!data.Choose(s)) continue;
    double dLow = 0.0, dHigh = 0.0;
    if (!PhysicalRange(data, s, dLow, dHigh) || dLow < 0.0) continue;
    const std::vector<SParamSet> sets = ParamSets(data);
    const std::vector<int> plots = data.SweptPlots(s);
    for (size_t j = 0; j < sets.size(); ++j) {
      if (sets[j].bStartsMoving) continue;
      for (int nPlot : plots) {
        double dLargest = 0.0, dLowest = 0.0, tLowest = 0.0;
        for (double t : j == 0 ? timesDefault : timesAtLimit) {
          double v = 0.0;
          if (!data.Evaluate(s, sets[j].values, nPlot, t, v, true) || !std::isfinite(v)) continue;
          dLargest = std::max(dLargest, std::abs(v));
          if (v < dLowest) {
            dLowest = v;
            tLowest = t;
          }
        }
        EXPECT_GE(dLowest, -kGuardedShare * dLargest - kRounding)
            << s.GetListTitle() << " 0x" << std::hex << s.GetCode() << std::dec << " plot " << nPlot << ", "
            << sets[j].strName << ": " << dLowest << " at t " << tLowest << ", largest " << dLargest;
      }
    }
  }
}

// Both directions of the guards, on the values a plot draws and on those a fit
// compares with the data: where the physics fixes the sign no value leaves its range,
// and where the model itself crosses 0 (a straight line before its valid time, a level
// that overshoots) every value is the model's own, the same with the guards as without.
TEST_P(CatalogueRangeSweep, GuardsKeepThePhysicalSignAndChangeNoValueOfAModelThatCrosses0) {
  CSweepDataSet data(GetParam());
  int nCrossing = 0;
  for (const auto& p : data.doc.m_solutions.Objects()) {
    CSolutionBase& s = *p;
    if (!data.Choose(s)) continue;
    double dLow = 0.0, dHigh = 0.0;
    const bool bSignFixed = PhysicalRange(data, s, dLow, dHigh);
    const std::vector<double> params = data.RecordValues();
    int nBelow0 = 0;
    for (int nPlot : data.SweptPlots(s)) {
      for (double t : SweepTimes(3)) {
        for (bool bObservation : {false, true}) {
          const auto eval = [&](bool bUnguarded, double& v) {
            return bObservation ? data.EvaluateObservation(s, params, nPlot, t, v, bUnguarded)
                                : data.Evaluate(s, params, nPlot, t, v, bUnguarded);
          };
          double v = 0.0, u = 0.0;
          if (!eval(false, v)) continue;
          char sz[96];
          std::snprintf(sz, sizeof sz, " 0x%X plot %d t %g %s: ", static_cast<unsigned>(s.GetCode()), nPlot, t,
                        bObservation ? "observation" : "curve");
          const std::string strWhere = s.GetListTitle() + sz;
          if (bSignFixed) {
            EXPECT_GE(v, dLow) << strWhere << v;
            EXPECT_LE(v, dHigh) << strWhere << v;
            continue;
          }
          ASSERT_TRUE(eval(true, u)) << strWhere;
          EXPECT_EQ(v, u) << strWhere << "guarded " << v << ", as the model gives it " << u;
          if (u < 0.0) ++nBelow0;
        }
      }
    }
    if (nBelow0 > 0) ++nCrossing;
  }
  // The pumping catalogue's straight lines cross 0 on this data set.
  EXPECT_TRUE(GetParam() != kTestPumping || nCrossing > 0);
}

INSTANTIATE_TEST_SUITE_P(TestTypes, CatalogueRangeSweep,
                         ::testing::Values(kTestPumping, kTestConstantHead, kTestSlug),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(TestTypeLabel(info.param));
                         });

}  // namespace

// Every solution of the document, chosen on a small data set of its test type the
// way the chooser chooses it: at the parameters its InitParameters gives, each plot
// type the views offer for it has a finite value; and with each parameter moved to
// its lower and upper validity limit, every value that is defined is finite.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/catalogue_sweep_data.h"

using namespace veld;
using namespace veld::test;

namespace {

// Times of the curves: early and late in pumping, and in the recovery that
// follows the stop at kStopTime.
constexpr double kPumpingTimes[] = {0.5, 20.0, 600.0};
constexpr double kRecoveryTimes[] = {1100.0, 3000.0};
constexpr double kNoLimit = 1e300;

std::string Where(const CSolutionBase& s, int nPlot, double t) {
  char sz[96];
  std::snprintf(sz, sizeof sz, "0x%X plot %d t %g", static_cast<unsigned>(s.GetCode()), nPlot, t);
  return s.GetListTitle() + " " + sz;
}

// The times of plot type nPlot: recovery times where the plot shows recovery,
// distances on the distance-drawdown plot.
std::vector<double> TimesOf(int nPlot, const CSolutionBase& s) {
  if (nPlot == 14) return {0.1, 10.0, 300.0};
  if (nPlot == 12 || nPlot == 13 || s.UsesRecoveryPeriodOnly())
    return {std::begin(kRecoveryTimes), std::end(kRecoveryTimes)};
  return {std::begin(kPumpingTimes), std::end(kPumpingTimes)};
}

class CatalogueSweep : public ::testing::TestWithParam<int> {
protected:
  // Runs fn(doc, solution) for every embedded solution of the test type of
  // GetParam(), chosen with its own parameters.
  template <class Fn>
  void ForEachSolution(Fn fn) {
    CSweepDataSet data(GetParam());
    int nChosen = 0;
    for (const auto& p : data.doc.m_solutions.Objects()) {
      if (!data.Choose(*p)) continue;
      ++nChosen;
      SCOPED_TRACE(p->GetListTitle());
      ASSERT_FALSE(data.doc.IsParamRecordStale()) << "the data set has errors";
      fn(data, *p);
    }
    EXPECT_GT(nChosen, 0);
  }
};

TEST_P(CatalogueSweep, EveryOfferedPlotHasAFiniteValueAtTheDefaultParameters) {
  ForEachSolution([](CSweepDataSet& data, CSolutionBase& s) {
    const std::vector<double> params = data.RecordValues();
    for (int nPlot : data.OfferedPlots(s)) {
      int nDefined = 0;
      for (double t : TimesOf(nPlot, s)) {
        double v = 0.0;
        if (!data.Evaluate(s, params, nPlot, t, v)) continue;
        ++nDefined;
        EXPECT_TRUE(std::isfinite(v)) << Where(s, nPlot, t) << ": " << v;
      }
      EXPECT_GT(nDefined, 0) << Where(s, nPlot, 0.0) << ": no value";
    }
  });
}

TEST_P(CatalogueSweep, ValuesAtTheValidityLimitsAreFiniteWhereDefined) {
  ForEachSolution([](CSweepDataSet& data, CSolutionBase& s) {
    const std::vector<double> params = data.RecordValues();
    const int nPlot = data.OfferedPlots(s).front();
    const ParamRecord& rec = data.doc;
    for (int i = 1; i <= rec.m_nParamCount; ++i) {
      for (double dLimit : {rec.m_paramLowerLimit[i], rec.m_paramUpperLimit[i]}) {
        // A bound of 1e300 or more marks a parameter without that limit (a coordinate).
        if (!(std::abs(dLimit) < kNoLimit) || rec.m_paramLowerLimit[i] >= rec.m_paramUpperLimit[i]) continue;
        std::vector<double> p = params;
        p[static_cast<size_t>(i)] = dLimit;
        for (double t : TimesOf(nPlot, s)) {
          double v = 0.0;
          if (!data.Evaluate(s, p, nPlot, t, v)) continue;
          EXPECT_TRUE(std::isfinite(v))
              << Where(s, nPlot, t) << " " << rec.m_paramNames[i] << " = " << dLimit << ": " << v;
        }
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(TestTypes, CatalogueSweep,
                         ::testing::Values(kTestPumping, kTestConstantHead, kTestSlug),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(TestTypeLabel(info.param));
                         });

// Each solution that offers accuracy options, at its own parameters: each option the list
// offers gives values of its own. An option that changes nothing promises the user an
// accuracy the route does not have; a route that cannot honour its options offers none.
// (How accurate each option is, against independent references, is for each solution's
// own tests: Dougherty-Babu, Butler-Zhan, KGS, Shapiro.)
class CatalogueOptions : public ::testing::TestWithParam<int> {};

TEST_P(CatalogueOptions, EachOfferedOptionChangesTheValues) {
  const int nTestType = GetParam();
  CSweepDataSet data(nTestType);
  int nWalked = 0;
  for (auto& pSolution : data.doc.m_solutions.Objects()) {
    CSolutionBase& s = *pSolution;
    const int nOptions = static_cast<int>(s.GetOptionNames().size());
    if (nOptions == 0 || !data.Choose(s)) continue;
    ASSERT_FALSE(data.doc.IsParamRecordStale()) << "the data set has errors";
    ++nWalked;
    const std::string strTitle = s.GetListTitle();
    const std::vector<double> params = data.RecordValues();
    const std::vector<int> offered = data.OfferedPlots(s);
    // The curve a user fits: the displacement, a constant-head test's discharge, or the
    // recovery of a recovery-only solution.
    int nPlot = offered.front();
    for (int n : {6, 1, 12})
      if (std::find(offered.begin(), offered.end(), n) != offered.end()) {
        nPlot = n;
        break;
      }
    std::vector<std::vector<double>> values(static_cast<size_t>(nOptions));
    double dMax = 0.0;
    for (int k = 1; k <= nOptions; ++k) {
      s.SetSelectedOption(k);
      for (int i = -4; i <= 16; ++i) {
        const double t = std::pow(10.0, 0.25 * i) + (nPlot == 12 ? kStopTime : 0.0);
        double v = 0.0;
        if (!data.Evaluate(s, params, nPlot, t, v)) v = 0.0;
        values[static_cast<size_t>(k - 1)].push_back(v);
        if (std::isfinite(v)) dMax = std::max(dMax, std::abs(v));
      }
    }
    s.SetSelectedOption(s.FindDefaultOption());
    for (int a = 0; a < nOptions; ++a)
      for (int b = a + 1; b < nOptions; ++b) {
        double dLargest = 0.0;
        for (size_t i = 0; i < values[0].size(); ++i)
          dLargest = std::max(dLargest, std::abs(values[static_cast<size_t>(a)][i] - values[static_cast<size_t>(b)][i]));
        // Rounding moves a value by 1e-15 of the curve; an option's route by far more.
        EXPECT_GT(dLargest, 1e-13 * dMax) << strTitle << ": options \"" << s.GetOptionNames()[static_cast<size_t>(a)]
                                          << "\" and \"" << s.GetOptionNames()[static_cast<size_t>(b)]
                                          << "\" give the same values";
      }
  }
  EXPECT_GT(nWalked, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTestType, CatalogueOptions,
                         ::testing::Values(kTestPumping, kTestSlug, kTestConstantHead),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(TestTypeLabel(info.param));
                         });

}  // namespace

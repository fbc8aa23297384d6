// Every solution of the document, chosen on a small data set of its test type the
// way the chooser chooses it: at the parameters its InitParameters gives, each plot
// type the views offer for it has a finite value; and with each parameter moved to
// its lower and upper validity limit, every value that is defined is finite.

#include <gtest/gtest.h>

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

}  // namespace

// One value of every solution of the document: each class chosen on the small data
// set of its test type (tests/model/catalogue_sweep_data.h) with the parameters its
// InitParameters gives, and one curve value of the first plot type the views offer
// for it, at 20 time units after pumping starts (or 2000, in recovery, for a
// recovery-only solution). The counter "per_value" is the time of one value.
// The "Recovery/..." entries time the constant-head solutions' recovery after the
// head is released (the residual drawdown of plot type 12) at seven times from 0.1
// to 1e5 time units after the release.
//
//   build/bench/bench_catalogue_sweep

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "../tests/model/catalogue_sweep_data.h"
#include "model/solution_catalogue.h"

using namespace veld;
using veld::test::CSweepDataSet;

namespace {

CSweepDataSet& DataSet(int nTestType) {
  // One data set per test type for the whole run: building a document is not timed.
  static std::map<int, std::unique_ptr<CSweepDataSet>> sets;
  auto& p = sets[nTestType];
  if (!p) p = std::make_unique<CSweepDataSet>(nTestType);
  return *p;
}

// nObject is the position of the solution among the document's embedded objects.
void BM_OneValue(benchmark::State& state, size_t nObject) {
  CSweepDataSet* pData = nullptr;
  CSolutionBase* pSol = nullptr;
  for (int nType : {kTestPumping, kTestConstantHead, kTestSlug}) {
    CSweepDataSet& data = DataSet(nType);
    CSolutionBase& s = *data.doc.m_solutions.Objects()[nObject];
    if (data.Choose(s)) {
      pData = &data;
      pSol = &s;
      break;
    }
  }
  if (!pSol) {
    state.SkipWithError("no data set of its test type");
    return;
  }
  const std::vector<double> params = pData->RecordValues();
  const int nPlot = pData->OfferedPlots(*pSol).front();
  const double t = (nPlot == 12 || pSol->UsesRecoveryPeriodOnly()) ? 2000.0 : 20.0;
  for (auto _ : state) {
    double v = 0.0;
    pData->Evaluate(*pSol, params, nPlot, t, v);
    benchmark::DoNotOptimize(v);
  }
  state.counters["per_value"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The recovery after a constant-head test: plot type 12 of the constant-head data set.
void BM_ConstantHeadRecovery(benchmark::State& state, size_t nObject) {
  CSweepDataSet& data = DataSet(kTestConstantHead);
  CSolutionBase& s = *data.doc.m_solutions.Objects()[nObject];
  data.Choose(s);
  const std::vector<double> params = data.RecordValues();
  const double dTimes[] = {0.1, 1.0, 10.0, 100.0, 1e3, 1e4, 1e5};
  for (auto _ : state)
    for (double dt : dTimes) {
      double v = 0.0;
      data.Evaluate(s, params, 12, veld::test::kStopTime + dt, v);
      benchmark::DoNotOptimize(v);
    }
  state.counters["per_value"] =
      benchmark::Counter(static_cast<double>(state.iterations() * std::size(dTimes)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Objects in the order the document embeds them: the catalogue's places, then the
// classes kept outside it; places whose class is not built have no object.
bool RegisterAll() {
  size_t nObject = 0;
  for (auto table : {DocumentSolutionCatalogue(), EmbeddedOutsideCatalogue()})
    for (const SolutionCatalogueEntry& e : table) {
      if (!e.pfnCreate) continue;
      char szCode[16];
      std::snprintf(szCode, sizeof szCode, "/0x%X", static_cast<unsigned>(e.nCode));
      benchmark::RegisterBenchmark((std::string(e.pClassName) + szCode).c_str(), BM_OneValue, nObject)
          ->Unit(benchmark::kMicrosecond);
      CSweepDataSet& data = DataSet(kTestConstantHead);
      CSolutionBase& s = *data.doc.m_solutions.Objects()[nObject];
      if (data.Choose(s) && s.m_bRecovery && !s.UsesRecoveryPeriodOnly()) {
        const std::vector<int> plots = data.OfferedPlots(s);
        if (std::find(plots.begin(), plots.end(), 12) != plots.end())
          benchmark::RegisterBenchmark((std::string("Recovery/") + e.pClassName + szCode).c_str(),
                                       BM_ConstantHeadRecovery, nObject)
              ->Unit(benchmark::kMicrosecond);
      }
      ++nObject;
    }
  return true;
}
[[maybe_unused]] const bool kRegistered = RegisterAll();

}  // namespace

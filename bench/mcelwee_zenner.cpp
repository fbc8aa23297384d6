// McElwee-Zenner (1998): one value at t = 10, 1e4 and 3.2e5 s, each with a new
// parameter vector (a fit's trial vector), so each value integrates its own
// trajectory. "defaults" is the catalogue's slug data set with the parameters the
// class gives itself; "turbulent" the well of bench_slug with friction and A = 4;
// "long swing" the slug data set with K = 1e10 and neither beta, A nor v(0), read
// at t = 10, 20, 46 and 1e6 of its time unit.
//
//   build/bench/bench_mcelwee_zenner

#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/model/catalogue_sweep_data.h"
#include "solutions/sol_mcelwee_zenner1998.h"
#include "support/turbulent_mcelwee_zenner.h"

using namespace veld;
using veld::test::CSweepDataSet;

namespace {

// Values of the catalogue's slug data set at t = the benchmark's argument, K moved at
// every call; the long swing with K at its upper limit and neither beta, A nor v(0).
void ReadSweepSlug(benchmark::State& state, bool bLongSwing) {
  static CSweepDataSet data(kTestSlug);
  CSolutionBase* pSol = nullptr;
  for (const auto& p : data.doc.m_solutions.Objects())
    if (dynamic_cast<CSolMcElweeZenner1998*>(p.get())) pSol = p.get();
  if (!pSol || !data.Choose(*pSol)) {
    state.SkipWithError("no McElwee-Zenner object");
    return;
  }
  std::vector<double> params = data.RecordValues();
  if (bLongSwing) params[2] = params[3] = params[4] = 0.0;
  const int nPlot = data.OfferedPlots(*pSol).front();
  const double t = static_cast<double>(state.range(0));
  const double dK = bLongSwing ? 1e10 : params[1], dMove = bLongSwing ? -1e-6 : 1e-6;
  int k = 0;
  for (auto _ : state) {
    params[1] = dK * (1.0 + dMove * (++k % 2));
    double v = 0.0;
    data.Evaluate(*pSol, params, nPlot, t, v);
    benchmark::DoNotOptimize(v);
  }
}

void BM_McElweeZennerValueAtDefaults(benchmark::State& state) { ReadSweepSlug(state, false); }
BENCHMARK(BM_McElweeZennerValueAtDefaults)->Arg(10)->Arg(10000)->Arg(320000)->Unit(benchmark::kMicrosecond);

// The long swing of the catalogue's sweep (K at its upper limit, no turbulent loss):
// hundreds of swings through the critical velocity, most of them from the map of its
// swings, before it comes to rest.
void BM_McElweeZennerValueLongSwing(benchmark::State& state) { ReadSweepSlug(state, true); }
BENCHMARK(BM_McElweeZennerValueLongSwing)->Arg(10)->Arg(20)->Arg(46)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_McElweeZennerValueTurbulent(benchmark::State& state) {
  CSolMcElweeZenner1998 sol;
  std::array<double, 5> p = bench::LoadTurbulentWell(sol);
  const double t = static_cast<double>(state.range(0));
  int k = 0;
  for (auto _ : state) {
    p[1] = 1e-2 * (1.0 + 1e-6 * (++k % 2));
    sol.SetParameters(p.data(), 1.0);
    benchmark::DoNotOptimize(sol.EvaluateAt(t));
  }
}
BENCHMARK(BM_McElweeZennerValueTurbulent)->Arg(10)->Arg(10000)->Arg(320000)->Unit(benchmark::kMicrosecond);

}  // namespace

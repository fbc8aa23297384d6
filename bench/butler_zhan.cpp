// Butler-Zhan (2004) slug tests at their default option ("1 (default)", adaptive de
// Hoog): a curve of 50 values from 0.1 s to 20 s of an oscillating test well, fully
// and partially penetrating, and of an observation well with its own inertia. The
// counter "per_point" is the time per value.
//
//   build/bench/bench_butler_zhan

#include <benchmark/benchmark.h>

#include <cmath>

#include "../tests/solutions/slug_test_well.h"
#include "solutions/sol_butler_zhan2004.h"

using namespace veld;

namespace {

constexpr int kPoints = 50;

// nGeometry 0: fully penetrating; 1: a 1 m screen in 5 m; 2: observation well 1 m away.
template <class TSolution>
void Curve(benchmark::State& state, int nGeometry) {
  TSolution sol;
  test::SlugTestWell w;
  w.b = 5.0;
  w.dTop = nGeometry == 1 ? 2.0 : 0.0;
  w.dBottom = nGeometry == 1 ? 3.0 : 5.0;
  w.H0 = 1.0;
  const double p[] = {0.0, 1e-2, 1e-5, 1.0, 10.0, 6.0};
  w.LoadInto(sol, p);
  sol.m_dTransducerDepth = -1.0;
  if (nGeometry == 2) {
    SolutionWell o;
    o.dX = 1.0;
    o.dCasingRadius = o.dWellRadius = 0.025;
    o.dScreenTop = 0.0;
    o.dScreenBottom = 5.0;
    sol.SetObservationWell(o);
  }
  for (auto _ : state) {
    double dSum = 0.0;
    for (int i = 0; i < kPoints; ++i)
      dSum += sol.DimensionlessDrawdown(0.1 * std::pow(200.0, i / (kPoints - 1.0)));
    benchmark::DoNotOptimize(dSum);
  }
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_ButlerZhanSlug(benchmark::State& state) {
  Curve<CSolButlerZhan2004Slug>(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ButlerZhanSlug)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

static void BM_ButlerZhanSlugTestWell(benchmark::State& state) {
  Curve<CSolButlerZhan2004SlugTestWell>(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ButlerZhanSlugTestWell)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

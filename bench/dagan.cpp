// Dagan (1978) below the water table and confined: the first value of a geometry
// (the collocation of P, then cached) and later values of the same geometry. The
// slow geometry is the catalogue's slug data set, a 10 m screen 5 m below the top
// of 50 m with rw = 0.05 m (rw/b = 1e-3: the image series needs its most terms).
//
//   build/bench/bench_dagan

#include <benchmark/benchmark.h>

#include "../tests/solutions/slug_test_well.h"
#include "solutions/sol_dagan1978.h"

using namespace veld;

namespace {

test::SlugTestWell Geometry(double rw) {
  test::SlugTestWell w;
  w.b = 50.0;
  w.dTop = 5.0;
  w.dBottom = 15.0;
  w.rc = w.rw = rw;
  return w;
}

// A new well radius each time (a new data set): every value computes P.
template <class TSolution>
void FirstValue(benchmark::State& state) {
  TSolution sol;
  const double p[] = {0.0, 1e-4, 1.0};
  int k = 0;
  for (auto _ : state) {
    Geometry(0.05 * (1.0 + 1e-9 * (++k % 2))).LoadInto(sol, p);
    benchmark::DoNotOptimize(sol.EvaluateAt(20.0));
  }
}
BENCHMARK(FirstValue<CSolDagan1978>)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstValue<CSolDagan1978Confined>)->Unit(benchmark::kMicrosecond);

// The same geometry, times from 1e-4 to 1e6 and H0 moved as a fit moves it.
void LaterValues(benchmark::State& state) {
  CSolDagan1978 sol;
  double p[] = {0.0, 1e-4, 1.0};
  Geometry(0.05).LoadInto(sol, p);
  double t = 1e-4;
  for (auto _ : state) {
    p[2] = 1.0 + 1e-3 * t;
    sol.SetParameters(p, 1.0);
    benchmark::DoNotOptimize(sol.EvaluateAt(t));
    t = t < 1e6 ? t * 10.0 : 1e-4;
  }
}
BENCHMARK(LaterValues);

}  // namespace

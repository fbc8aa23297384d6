// Special functions against libstdc++'s implementations of the same functions, side
// by side in one run:  build/bench/bench_special_functions
// Each benchmark walks a fixed set of arguments spread over the function's range;
// items/s gives the values per second.

#include "numerics/special_functions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

std::vector<double> LogGrid(double lo, double hi, int n) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = lo * std::pow(hi / lo, i / (n - 1.0));
  return v;
}

const std::vector<double>& WellArguments() {
  static const std::vector<double> v = LogGrid(1e-6, 70.0, 1024);  // the whole range of W(u)
  return v;
}

const std::vector<double>& BesselArguments() {
  static const std::vector<double> v = LogGrid(1e-4, 700.0, 1024);  // through every branch
  return v;
}

template <typename F>
void RunOver(benchmark::State& state, const std::vector<double>& args, F f) {
  for (auto _ : state) {
    for (double x : args) benchmark::DoNotOptimize(f(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(args.size()));
}

void BM_WellFunctionW(benchmark::State& state) {
  RunOver(state, WellArguments(), veld::WellFunctionW);
}
void BM_StdExpintE1(benchmark::State& state) {
  RunOver(state, WellArguments(), [](double u) { return -std::expint(-u); });
}
void BM_BesselK0(benchmark::State& state) {
  RunOver(state, BesselArguments(), [](double x) { return veld::BesselK0(x, veld::kBesselPlain); });
}
void BM_StdCylBesselK0(benchmark::State& state) {
  RunOver(state, BesselArguments(), [](double x) { return std::cyl_bessel_k(0.0, x); });
}
void BM_BesselK1(benchmark::State& state) {
  RunOver(state, BesselArguments(), [](double x) { return veld::BesselK1(x, veld::kBesselPlain); });
}
void BM_StdCylBesselK1(benchmark::State& state) {
  RunOver(state, BesselArguments(), [](double x) { return std::cyl_bessel_k(1.0, x); });
}

// W(u, r/B) at 1e-7 over a grid of 64 u by 32 r/B, both spaced evenly in log.
void RunLeaky(benchmark::State& state, double dMaxU, double dMaxBeta) {
  const std::vector<double> us = LogGrid(1e-6, dMaxU, 64);
  const std::vector<double> betas = LogGrid(1e-3, dMaxBeta, 32);
  for (auto _ : state) {
    for (double u : us)
      for (double beta : betas) benchmark::DoNotOptimize(veld::LeakyWellFunction(u, beta, 1e-7));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(us.size() * betas.size()));
}

// The range of the published tables: u 1e-6..10, r/B 0.001..3.
void BM_LeakyWellFunction(benchmark::State& state) {
  RunLeaky(state, 10.0, 3.0);
}
// The whole range: u 1e-6..70, r/B 0.001..60, through every route (series, quadrature
// and the far side of Hantush's identity).
void BM_LeakyWellFunctionWholeRange(benchmark::State& state) {
  RunLeaky(state, 70.0, 60.0);
}

}  // namespace

BENCHMARK(BM_WellFunctionW);
BENCHMARK(BM_StdExpintE1);
BENCHMARK(BM_BesselK0);
BENCHMARK(BM_StdCylBesselK0);
BENCHMARK(BM_BesselK1);
BENCHMARK(BM_StdCylBesselK1);
BENCHMARK(BM_LeakyWellFunction);
BENCHMARK(BM_LeakyWellFunctionWholeRange);

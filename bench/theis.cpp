// A Theis type curve of 200 points: directly with Hantush's partial-penetration
// series, and through numerical inversion of the Laplace form 2 K0(sqrt p)/p by
// Stehfest (real p) and de Hoog (complex p). The counter "per_point" is the time
// per curve point.
//
//   build/bench/bench_theis

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/numerics/complex_k0_reference.h"
#include "numerics/laplace_inversion.h"
#include "solutions/sol_theis1935.h"

using namespace veld;

namespace {

constexpr int kPoints = 200;

// Dimensionless times from 1e-1 to 1e5, evenly spaced in log.
std::vector<double> CurveTimes() {
  std::vector<double> t(kPoints);
  for (int i = 0; i < kPoints; ++i)
    t[static_cast<size_t>(i)] = std::pow(10.0, -1.0 + 6.0 * i / (kPoints - 1));
  return t;
}

void PerPoint(benchmark::State& state) {
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_TheisCurvePartialPenetration(benchmark::State& state) {
  // b = 10; source screened from 2 to 6, observation well from 5 to 9 at r = 3.
  CSolTheis1935Hantush1961 sol;
  const double params[] = {0.0, 1.0, 1.0, 1.0, 10.0, 0.0, 0.0};
  sol.SetThickness(10.0);
  sol.SetObservationWell({3.0, 0.0, 0.05, 0.05, 0.0, 0.0, 5.0, 9.0, 7.0, 1});
  sol.m_bPartialPenetrationOn = true;
  sol.SetParameters(params, 1.0);
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 6.0, 0.0, 1});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  const std::vector<double> times = CurveTimes();
  for (auto _ : state) {
    double dSum = 0.0;
    for (double t : times) dSum += sol.EvaluateAt(t * 9.0);  // t_D = T t / (S r^2)
    benchmark::DoNotOptimize(dSum);
  }
  PerPoint(state);
}
BENCHMARK(BM_TheisCurvePartialPenetration);

static void BM_TheisCurveStehfest(benchmark::State& state) {
  CSolTheis1935Hantush1961 sol;
  sol.SetStehfestN(static_cast<int>(state.range(0)));
  const std::vector<double> times = CurveTimes();
  double dWorst = 0.0;
  for (double t : times)
    dWorst = std::max(dWorst, std::abs(sol.StehfestInvert(t) / -std::expint(-1.0 / (4.0 * t)) - 1.0));
  for (auto _ : state) {
    double dSum = 0.0;
    for (double t : times) dSum += sol.StehfestInvert(t);
    benchmark::DoNotOptimize(dSum);
  }
  PerPoint(state);
  state.counters["worst_rel_err"] = dWorst;
}
BENCHMARK(BM_TheisCurveStehfest)->Arg(8)->Arg(12);

static void BM_TheisCurveDeHoog(benchmark::State& state) {
  CDeHoogInversion deHoog;
  deHoog.SetParameters(static_cast<int>(state.range(0)), 0.0, state.range(0) > 7 ? 1e-10 : 1e-4);
  const std::vector<double> times = CurveTimes();
  double dWorst = 0.0;
  for (double t : times)
    dWorst = std::max(
        dWorst, std::abs(deHoog.Invert(reference::TheisTransform, t) / -std::expint(-1.0 / (4.0 * t)) - 1.0));
  for (auto _ : state) {
    double dSum = 0.0;
    for (double t : times) dSum += deHoog.Invert(reference::TheisTransform, t);
    benchmark::DoNotOptimize(dSum);
  }
  PerPoint(state);
  state.counters["worst_rel_err"] = dWorst;
}
BENCHMARK(BM_TheisCurveDeHoog)->Arg(7)->Arg(14);

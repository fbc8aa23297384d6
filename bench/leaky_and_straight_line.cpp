// The solutions of the Cooper-Jacob, Hantush-Jacob, Hantush (1960),
// Neuman-Witherspoon (1969) and Moench-Prickett families over a type curve of 200 points (u from 1e-6 to 5),
// each through the evaluation the document calls. The counter "per_point" is
// the time per value.
//
//   build/bench/bench_leaky_and_straight_line

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "solutions/sol_cooper_jacob1946.h"
#include "solutions/sol_hantush1960.h"
#include "solutions/sol_hantush_jacob1955.h"
#include "solutions/sol_moench_prickett1972.h"
#include "solutions/sol_neuman_witherspoon1969.h"

using namespace veld;

namespace {

constexpr int kPoints = 200;

// Loads one well pair (r = 3, b = 10) and evaluates the curve; T = S = 1 unless
// the vector says otherwise, so t = r^2 / (4u).
void RunCurve(benchmark::State& state, CSolutionBase& sol, const std::vector<double>& params,
              bool bPartialPenetration = false) {
  sol.m_dRefDistance = 3.0;
  sol.SetThickness(10.0);
  const int nPen = bPartialPenetration ? 1 : 0;
  sol.SetObservationWell({3.0, 0.0, 0.05, 0.05, 0.0, 0.0, 5.0, 9.0, 7.0, nPen});
  sol.m_bPartialPenetrationOn = bPartialPenetration;
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 6.0, 0.0, nPen});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  std::vector<double> times(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    const double u = std::pow(10.0, -6.0 + (6.0 + std::log10(5.0)) * i / (kPoints - 1));
    times[static_cast<size_t>(i)] = 9.0 / (4.0 * u);
  }
  for (auto _ : state) {
    double dSum = 0.0;
    for (double t : times) dSum += sol.EvaluateAt(t);
    benchmark::DoNotOptimize(dSum);
  }
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_CooperJacob(benchmark::State& state) {
  CSolCooperJacob1946 sol;
  RunCurve(state, sol, {0.0, 1.0, 1.0});
}
BENCHMARK(BM_CooperJacob);

static void BM_HantushJacob(benchmark::State& state) {
  CSolHantushJacob1955 sol;
  RunCurve(state, sol, {0.0, 1.0, 1.0, 0.3, 1.0, 10.0}, state.range(0) != 0);
}
BENCHMARK(BM_HantushJacob)->Arg(0)->Arg(1);  // 1: partially penetrating wells

static void BM_HantushJacobStepTest(benchmark::State& state) {
  CSolHantushJacob1955StepTest sol;
  RunCurve(state, sol, {0.0, 1.0, 1.0, 0.3, 2.0, 0.1, 2.0});
}
BENCHMARK(BM_HantushJacobStepTest);

static void BM_Hantush1960EarlyTime(benchmark::State& state) {
  // beta = 0.1: H by quadrature for u above 1.4e-3, the Laplace form below.
  CSolHantush1960 sol;
  RunCurve(state, sol, {0.0, 1.0, 1.0, 0.1, 1.0, 10.0}, state.range(0) != 0);
}
BENCHMARK(BM_Hantush1960EarlyTime)->Arg(0)->Arg(1);

static void BM_Hantush1960AquitardStorage(benchmark::State& state) {
  CSolHantush1960AquitardStorage sol;
  RunCurve(state, sol, {0.0, 1.0, 1.0, 0.3, 0.1, 0.2, 0.05});
}
BENCHMARK(BM_Hantush1960AquitardStorage);

static void BM_NeumanWitherspoon1969(benchmark::State& state) {
  // T2 = T, S2 = S: the drawdown in the pumped aquifer.
  CSolNeumanWitherspoon1969 sol;
  RunCurve(state, sol, {0.0, 1.0, 1.0, 0.3, 0.1, 1.0, 1.0});
}
BENCHMARK(BM_NeumanWitherspoon1969);

static void BM_MoenchPrickett(benchmark::State& state) {
  // The conversion parameter is solved once, then read from its cache.
  CSolMoenchPrickett1972 sol;
  RunCurve(state, sol, {0.0, 1.0, 1e-3, 0.1, 0.05});
}
BENCHMARK(BM_MoenchPrickett);

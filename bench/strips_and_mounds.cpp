// The Butler-Tsou and Boonstra-Boehmer strip solutions (20 times from 1e-2, each
// value a Fourier integral of Laplace inversions, Talbot's for Butler-Tsou and
// Stehfest's for Boonstra-Boehmer) and the Hantush (1967) recharge
// mounds (100 times from 1e-3). The counter "per_point" is the time per value.
//
//   build/bench/bench_strips_and_mounds

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "solutions/sol_boonstra_boehmer2006.h"
#include "solutions/sol_butler_tsou2001.h"
#include "solutions/sol_hantush1967_mound.h"
#include "support/solution_curve_timing.h"

using namespace veld;

namespace {

void RunStrip(benchmark::State& state, CSolutionBase& sol, const std::vector<double>& params) {
  sol.SetObservationWell({90.0, 20.0, 0.05, 0.05, 0.0, 0.0, 0.0, 10.0, 0.0, 0});
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWell({100.0, 0.0, 0.1, 0.1, 0.0, 0.0, 0.0, 10.0, 0.0, 0});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  bench::TimeSolutionCurve(state, sol, 1e-2, 20);
}

template <class Mound>
void RunMound(benchmark::State& state, Mound& sol, double x) {
  sol.m_dConductivity = 2.0;
  sol.m_dSpecificYield = 0.2;
  sol.m_mound.dH0 = 10.0;
  sol.m_mound.dRecharge = 0.01;
  sol.SetObservationWell({x, 0.0, 0.05, 0.05, 0.0, 0.0, 0.0, 10.0, 0.0, 0});
  for (auto _ : state) {
    double dSum = 0.0;
    for (int i = 0; i < 100; ++i) dSum += sol.Displacement(1e-3 * std::pow(10.0, 10.0 * i / 99));
    benchmark::DoNotOptimize(dSum);
  }
  bench::CountPerPoint(state, 100);
}

}  // namespace

static void BM_ButlerTsou(benchmark::State& state) {
  CSolButlerTsou2001 sol;
  RunStrip(state, sol, {0.0, 2.0, 1e-3, 0.01, 0.0, 5.0, -50.0, 500.0});
}
BENCHMARK(BM_ButlerTsou);

static void BM_ButlerTsouDike(benchmark::State& state) {
  CSolButlerTsou2001Dike sol;
  RunStrip(state, sol, {0.0, 2.0, 1e-3, 0.5, 1e-4, 0.01, 0.0, 5.0, -50.0, 500.0});
}
BENCHMARK(BM_ButlerTsouDike);

static void BM_BoonstraBoehmer(benchmark::State& state) {
  CSolBoonstraBoehmer2006 sol;
  RunStrip(state, sol, {0.0, 2.0, 1e-3, 0.5, 1e-4, 5.0});
}
BENCHMARK(BM_BoonstraBoehmer);

// A dike 1e10 wide: late in the curve the transform peaks in a sliver of wave number
// that the Fourier integral resolves piece by piece.
static void BM_BoonstraBoehmerWideDike(benchmark::State& state) {
  CSolBoonstraBoehmer2006 sol;
  RunStrip(state, sol, {0.0, 2.0, 1e-3, 0.5, 1e-4, 1e10});
}
BENCHMARK(BM_BoonstraBoehmerWideDike);

// a = 5: the centre (closed form) and the edge (Stehfest inversion).
static void BM_CircularMoundCentre(benchmark::State& state) {
  CSolHantush1967CircularMound sol;
  sol.m_dRadius = 5.0;
  RunMound(state, sol, 0.0);
}
BENCHMARK(BM_CircularMoundCentre);

static void BM_CircularMoundEdge(benchmark::State& state) {
  CSolHantush1967CircularMound sol;
  sol.m_dRadius = 5.0;
  RunMound(state, sol, 5.0);
}
BENCHMARK(BM_CircularMoundEdge);

static void BM_RectangularMound(benchmark::State& state) {
  CSolHantush1967RectangularMound sol;
  sol.m_dLength = 20.0;
  sol.m_dWidth = 8.0;
  RunMound(state, sol, 3.0);
}
BENCHMARK(BM_RectangularMound);

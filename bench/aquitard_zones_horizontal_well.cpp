// Cooley-Case (1973), Butler (1988) and Daviau et al. (1985), each over 100 times
// across ten decades. Cooley-Case inverts on Talbot's contour (16 samples) at r = 10, Butler
// with 8 inside and outside its inner zone; the horizontal well (length 100, b = 10,
// Kz/Kr = 0.1) integrates its kernel by decades at relative 1e-4 for a piezometer
// off the well and for a point on it. The counter "per_point" is the time per value.
//
//   build/bench/bench_aquitard_zones_horizontal_well

#include <benchmark/benchmark.h>

#include <vector>

#include "solutions/sol_butler1988.h"
#include "solutions/sol_cooley_case1973.h"
#include "solutions/sol_daviau1985.h"
#include "support/solution_curve_timing.h"

using namespace veld;

namespace {

// T = 1, b = 10; the observation point at (x, y), a piezometer at depth 7 or a
// horizontal observation well (code 3); a horizontal source when dLength > 0.
void Run(benchmark::State& state, CSolutionBase& sol, const std::vector<double>& params, double x, double y,
         int nObsCode, double dLength, double dFirst) {
  sol.SetThickness(10.0);
  sol.SetObservationWell({x, y, 0.05, 0.05, 0.0, 0.0, 5.0, 9.0, 7.0, nObsCode});
  sol.SetParameters(params.data(), 1.0);
  if (dLength > 0.0)
    sol.SetPumpingWellEx({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 4.0, 4.0, 0.0, 3}, dLength, 4.0);
  else
    sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 0.0, 10.0, 0.0, 0});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  bench::TimeSolutionCurve(state, sol, dFirst);
}

}  // namespace

static void BM_CooleyCase(benchmark::State& state) {
  CSolCooleyCase1973 sol;
  Run(state, sol, {0.0, 1.0, 1e-4, 0.1, 0.05, 0.5, 1.0}, 10.0, 0.0, 0, 0.0, 1e-3);
}
BENCHMARK(BM_CooleyCase);

static void BM_ButlerInnerZone(benchmark::State& state) {
  CSolButler1988 sol;
  Run(state, sol, {0.0, 1.0, 1e-4, 0.1, 1e-4, 10.0}, 5.0, 0.0, 0, 0.0, 1e-3);
}
BENCHMARK(BM_ButlerInnerZone);

static void BM_ButlerOuterZone(benchmark::State& state) {
  CSolButler1988 sol;
  Run(state, sol, {0.0, 1.0, 1e-4, 0.1, 1e-4, 10.0}, 30.0, 0.0, 0, 0.0, 1e-3);
}
BENCHMARK(BM_ButlerOuterZone);

// T = S = 1, e = 50: t_D = t / 2500 from 1e-4 to 1e6.
static void BM_DaviauPiezometer(benchmark::State& state) {
  CSolDaviau1985 sol;
  Run(state, sol, {0.0, 1.0, 1.0, 0.1}, 20.0, 15.0, 2, 100.0, 0.25);
}
BENCHMARK(BM_DaviauPiezometer);

static void BM_DaviauOnTheWell(benchmark::State& state) {
  CSolDaviau1985InfiniteConductivity sol;
  Run(state, sol, {0.0, 1.0, 1.0, 0.1}, 10.0, 0.0, 3, 100.0, 0.25);
}
BENCHMARK(BM_DaviauOnTheWell);

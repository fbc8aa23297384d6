// The vertical-fracture, horizontal-fracture and strip-aquifer solutions, each over
// 100 times from t_D = 1e-3 to 1e7 at an observation point off the fracture axis
// (the Gringarten-Witherspoon family on and off the axis). The horizontal fracture
// and the off-axis fractures integrate at their default tolerance (adaptive,
// relative 1e-4). The counter "per_point" is the time per value.
//
//   build/bench/bench_fracture_strip

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "solutions/sol_gringarten_ramey1973.h"
#include "solutions/sol_gringarten_ramey1974_horizontal.h"
#include "solutions/sol_gringarten_witherspoon1972.h"
#include "solutions/sol_ozkan_raghavan1991.h"
#include "support/solution_curve_timing.h"

using namespace veld;

namespace {

// T = S = 1, b = 10; the observation point at (x, y), a piezometer at depth 7.
void Run(benchmark::State& state, CSolutionBase& sol, const std::vector<double>& params, double x, double y) {
  sol.SetThickness(10.0);
  sol.SetObservationWell({x, y, 0.05, 0.05, 0.0, 0.0, 0.0, 10.0, 7.0, 2});
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 0.0, 10.0, 0.0, 0});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  bench::TimeSolutionCurve(state, sol, 1e-3);
}

const std::vector<double> kFracture = {0.0, 1.0, 1.0, 1.0, 2.0};  // x_f = 1, t_D = t

}  // namespace

static void BM_GringartenWitherspoonOnAxis(benchmark::State& state) {
  CSolGringartenWitherspoon1972 sol;
  Run(state, sol, kFracture, 0.5, 0.0);
}
BENCHMARK(BM_GringartenWitherspoonOnAxis);

static void BM_GringartenWitherspoonOffAxis(benchmark::State& state) {
  CSolGringartenWitherspoon1972 sol;
  Run(state, sol, kFracture, 0.5, 0.7);
}
BENCHMARK(BM_GringartenWitherspoonOffAxis);

static void BM_GringartenRameyRaghavanOnAxis(benchmark::State& state) {
  CSolGringartenRameyRaghavan1974 sol;
  Run(state, sol, kFracture, 2.0, 0.0);
}
BENCHMARK(BM_GringartenRameyRaghavanOnAxis);

static void BM_OzkanRaghavanDischarge(benchmark::State& state) {
  CSolOzkanRaghavan1991CH sol;
  Run(state, sol, kFracture, 0.0, 0.0);
}
BENCHMARK(BM_OzkanRaghavanDischarge);

static void BM_OzkanRaghavanInfiniteConductivity(benchmark::State& state) {
  CSolOzkanRaghavan1991InfiniteConductivity sol;
  Run(state, sol, kFracture, 0.0, 0.0);
}
BENCHMARK(BM_OzkanRaghavanInfiniteConductivity);

// a = 4, h = 1: t_D = t / 4.
static void BM_GringartenRameySlab(benchmark::State& state) {
  CSolGringartenRamey1974Vertical sol;
  Run(state, sol, {0.0, 1.0, 1.0, 1.0, 4.0, 1.0}, 3.0, 1.0);
}
BENCHMARK(BM_GringartenRameySlab);

// Rf = 1, Kz/Kr = 1 (h_D = 10), the fracture at depth 5, the piezometer at r = 2.
static void BM_GringartenRameyHorizontal(benchmark::State& state) {
  CSolGringartenRamey1974Horizontal sol;
  sol.m_dFractureDepth = 5.0;
  Run(state, sol, {0.0, 1.0, 1.0, 1.0, 1.0}, 2.0, 0.0);
}
BENCHMARK(BM_GringartenRameyHorizontal);

// The piezometer inside the fracture radius, at r = 0.5.
static void BM_GringartenRameyHorizontalInside(benchmark::State& state) {
  CSolGringartenRamey1974Horizontal sol;
  sol.m_dFractureDepth = 5.0;
  Run(state, sol, {0.0, 1.0, 1.0, 1.0, 1.0}, 0.5, 0.0);
}
BENCHMARK(BM_GringartenRameyHorizontalInside);

// A strip 100 wide with the well at 30 from its first wall: t_D = t / 1e4.
static void BM_GringartenRameyStrip(benchmark::State& state) {
  CSolGringartenRamey1973 sol;
  sol.m_dStripWall = -30.0;
  sol.m_dStripWidth = 100.0;
  Run(state, sol, {0.0, 1.0, 1e-4}, 20.0, 15.0);
}
BENCHMARK(BM_GringartenRameyStrip);

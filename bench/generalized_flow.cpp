// The generalized radial flow family (Barker 1988), the Moench (1984) block
// solutions and the Murdoch (1994) trench, each over 100 times spread over ten
// decades from 1e-2 s at an observation point 5 m from a well of radius 0.1 m
// (T = 1e-2, S = 1e-4, b = 10; blocks K' = 1e-8, Ss' = 1e-4 of size 1 m). The
// Laplace forms invert with 8 Stehfest terms. The counter "per_point" is the
// time per value.
//
//   build/bench/bench_generalized_flow

#include <benchmark/benchmark.h>

#include <vector>

#include "solutions/sol_barker1988.h"
#include "solutions/sol_moench1984.h"
#include "solutions/sol_murdoch1994.h"
#include "support/solution_curve_timing.h"

using namespace veld;

namespace {

void Run(benchmark::State& state, CSolutionBase& sol, const std::vector<double>& params) {
  sol.SetThickness(10.0);
  sol.SetObservationWell({5.0, 0.0, 0.05, 0.05, 0.0, 0.0, 0.0, 10.0, 7.0, 2});
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 0.0, 10.0, 0.0, 0});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  bench::TimeSolutionCurve(state, sol, 1e-2);
}

const std::vector<double> kWell = {0.0, 1e-2, 1e-4, 1.7, 10.0, 0.0, 0.1, 0.1};
const std::vector<double> kBlocks = {0.0, 1e-2, 1e-4, 1e-8, 1e-4, 1.7, 10.0, 1.0, 0.0, 0.1, 0.1};
const std::vector<double> kMoench = {0.0, 1e-2, 1e-4, 1e-8, 1e-4, 0.0, 1.0, 0.1, 0.1};

}  // namespace

static void BM_Barker(benchmark::State& state) {
  CSolBarker1988 sol;
  Run(state, sol, kWell);
}
BENCHMARK(BM_Barker);

static void BM_BarkerRadial(benchmark::State& state) {
  CSolBarker1988 sol;
  Run(state, sol, {0.0, 1e-2, 1e-4, 2.0, 10.0, 0.0, 0.1, 0.1});
}
BENCHMARK(BM_BarkerRadial);

static void BM_BarkerConstantHead(benchmark::State& state) {
  CSolBarker1988CH sol;
  Run(state, sol, kWell);
}
BENCHMARK(BM_BarkerConstantHead);

static void BM_BarkerLineSource(benchmark::State& state) {
  CSolBarker1988LineSource sol;
  Run(state, sol, {0.0, 1e-2, 1e-4, 1.7, 10.0});
}
BENCHMARK(BM_BarkerLineSource);

static void BM_BarkerSlab(benchmark::State& state) {
  CSolBarker1988Slab sol;
  Run(state, sol, kBlocks);
}
BENCHMARK(BM_BarkerSlab);

static void BM_BarkerSlabConstantHead(benchmark::State& state) {
  CSolBarker1988SlabCH sol;
  Run(state, sol, kBlocks);
}
BENCHMARK(BM_BarkerSlabConstantHead);

static void BM_BarkerSphere(benchmark::State& state) {
  CSolBarker1988Sphere sol;
  Run(state, sol, kBlocks);
}
BENCHMARK(BM_BarkerSphere);

static void BM_BarkerSphereConstantHead(benchmark::State& state) {
  CSolBarker1988SphereCH sol;
  Run(state, sol, kBlocks);
}
BENCHMARK(BM_BarkerSphereConstantHead);

static void BM_MoenchSlab(benchmark::State& state) {
  CSolMoench1984Slab sol;
  Run(state, sol, kMoench);
}
BENCHMARK(BM_MoenchSlab);

static void BM_MoenchSphere(benchmark::State& state) {
  CSolMoench1984Sphere sol;
  Run(state, sol, kMoench);
}
BENCHMARK(BM_MoenchSphere);

// Lt = 20 along x, Ky/Kx = 2; the point off the trench axis.
static void BM_MurdochTrench(benchmark::State& state) {
  CSolMurdoch1994 sol;
  sol.SetThickness(10.0);
  sol.SetObservationWell({5.0, 3.0, 0.05, 0.05, 0.0, 0.0, 0.0, 10.0, 7.0, 2});
  const std::vector<double> params = {0.0, 1e-2, 1e-4, 2.0, 20.0};
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 0.0, 10.0, 0.0, 0});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  bench::TimeSolutionCurve(state, sol, 1e-2);
}
BENCHMARK(BM_MurdochTrench);

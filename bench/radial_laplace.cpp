// The finite-diameter well solutions of the radial Laplace base (Papadopulos-
// Cooper, Jacob-Lohman, Hurst-Clark-Brauer, Hantush (1959) constant head, the
// Moench (1985) cases, its slug test in the well) and the Hantush (1962) wedge, each over 100 times from
// t_D = 1e-2 to 1e8 at an observation point 10 well radii out, and the recovery after
// a constant-head test of the families that give one with storage in the well, from new
// kept inversions. The counter "per_point" is the time per value.
//
//   build/bench/bench_radial_laplace

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solutions/common_param_rows.h"
#include "solutions/sol_dougherty_babu1984.h"
#include "solutions/sol_hantush1959_ch.h"
#include "solutions/sol_hantush1962_wedge.h"
#include "solutions/sol_jacob_lohman1952.h"
#include "solutions/sol_moench1985_base.h"
#include "solutions/sol_papadopulos_cooper1967.h"
#include "solutions/sol_radial_laplace_pp_base.h"
#include "support/solution_curve_timing.h"

using namespace veld;

namespace {

void Run(benchmark::State& state, CSolutionBase& sol, const std::vector<double>& params) {
  sol.m_dRefDistance = 1.0;
  sol.SetObservationWell({1.0, 0.0, 0.05, 0.05, 0.0, 0.0, 0.0, 10.0, 5.0, 0});
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 0.0, 10.0, 0.0, 0});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  bench::TimeSolutionCurve(state, sol, 1e-4);
}

}  // namespace

// T = 1, S = 1e-2, r_w = 0.1: t_D = t.
static void BM_PapadopulosCooper(benchmark::State& state) {
  CSolPapadopulosCooper1967 sol;
  Run(state, sol, {0.0, 1.0, 1e-2, 0.1, 0.1});
}
BENCHMARK(BM_PapadopulosCooper);

static void BM_JacobLohman(benchmark::State& state) {
  CSolJacobLohman1952 sol;
  Run(state, sol, {0.0, 1.0, 1e-2, 0.1, 0.0});
}
BENCHMARK(BM_JacobLohman);

static void BM_JacobLohmanStraightLine(benchmark::State& state) {
  CSolJacobLohman1952StraightLine sol;
  Run(state, sol, {0.0, 1.0, 1e-2});
}
BENCHMARK(BM_JacobLohmanStraightLine);

static void BM_HurstClarkBrauer(benchmark::State& state) {
  CSolHurstClarkBrauer1969 sol;
  Run(state, sol, {0.0, 1.0, 1e-2, 3.0, 0.1, 0.0});
}
BENCHMARK(BM_HurstClarkBrauer);

static void BM_Hantush1959ConstantHead(benchmark::State& state) {
  CSolHantush1959CH sol;
  Run(state, sol, {0.0, 1.0, 1e-2, 0.05, 0.1, 0.0});
}
BENCHMARK(BM_Hantush1959ConstantHead);

static void BM_Moench1985Case1(benchmark::State& state) {
  CSolMoench1985Case1 sol;
  Run(state, sol, {0.0, 1.0, 1e-2, 0.05, 0.01, 0.05, 0.01, 2.0, 0.1, 0.1});
}
BENCHMARK(BM_Moench1985Case1);

static void BM_Moench1985Case3(benchmark::State& state) {
  CSolMoench1985Case3 sol;
  Run(state, sol, {0.0, 1.0, 1e-2, 0.05, 0.01, 0.05, 0.01, 2.0, 0.1, 0.1});
}
BENCHMARK(BM_Moench1985Case3);

// The slug test in the well itself: the test well is source and observation point.
static void BM_Moench1985Case1Slug(benchmark::State& state) {
  CSolMoench1985Case1Slug sol;
  sol.m_dRefDistance = 1.0;
  const std::vector<double> params = {0.0, 1.0, 1e-2, 0.05, 0.01, 0.05, 0.01, 2.0};
  sol.SetParameters(params.data(), 1.0);
  const SolutionWell well = {0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 0.0, 10.0, 0.0, 0};
  sol.SetPumpingWell(well);
  sol.SetObservationWell(well);
  bench::TimeSolutionCurve(state, sol, 1e-4);
}
BENCHMARK(BM_Moench1985Case1Slug);

static void BM_Hantush1962Wedge(benchmark::State& state) {
  CSolHantush1962Wedge sol;
  Run(state, sol, {0.0, 1.0, 1e-2, 0.3});
}
BENCHMARK(BM_Hantush1962Wedge);

// ---- The partial-penetration series ---------------------------------------------------------

namespace {

constexpr ParamRow kPPRows[] = {kParamRowT, kParamRowS, kParamRowWellRadius, kParamRowCasingRadius};

// The base with no leakage, as a family without one of its own would be.
class CPPOnly : public CSolRadialLaplacePPBase {
public:
  CPPOnly() {
    m_bPartialPenetration = true;
    m_nParamCount = 4;
    m_paramRows = kPPRows;
  }
  double LeakageFunction(double) override { return 0.0; }
};

}  // namespace

// A source screened over 5 % of b (at least 640 terms) and a screened observation
// well, at the highest convergence level (option 4) and the default (option 1).
static void BM_PartialPenetrationSeries(benchmark::State& state) {
  CPPOnly sol;
  sol.SetSelectedOption(static_cast<int>(state.range(0)));
  sol.SetThickness(10.0);
  sol.SetAnisotropy(0.1);
  sol.m_bPartialPenetrationOn = true;
  sol.SetObservationWell({1.0, 0.0, 0.05, 0.05, 0.0, 0.0, 4.0, 6.0, 5.0, 1});
  const std::vector<double> params = {0.0, 1.0, 1e-2, 0.1, 0.1};
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 4.5, 5.0, 0.0, 1});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  bench::TimeSolutionCurve(state, sol, 1e-4);
  state.counters["terms"] = sol.GetSeriesTermCount();
}
BENCHMARK(BM_PartialPenetrationSeries)->Arg(1)->Arg(4);

// ---- Recovery after a constant-head test ----------------------------------------------------

// What a fit pays for the recovery at one parameter set: a new solution (its kept
// inversions made anew) held at the head from 0 to t_D = 100 and released, 30 times from
// just after the release to 1e5, at the well: C_D = 10, skin 2 where the family has one.
// 0 Hantush (1959), r_w/B = 0.1; 1 Moench (1985) case 1, beta = 0.1; 2 Hurst-Clark-Brauer;
// 3 Dougherty-Babu's recovery member, 4 the same screened over 2 .. 6 m of 10 m.
static void BM_ConstantHeadRecoveryCurve(benchmark::State& state) {
  const int nFamily = static_cast<int>(state.range(0));
  const double rc = std::sqrt(20.0);
  constexpr int nTimes = 30;
  for (auto _ : state) {
    std::unique_ptr<CSolutionBase> sol;
    std::vector<double> params;
    switch (nFamily) {
      case 0:
        sol = std::make_unique<CSolHantush1959CH>();
        params = {0.0, 1.0, 1.0, 0.1, 1.0, rc};
        break;
      case 1:
        sol = std::make_unique<CSolMoench1985Case1CH>();
        params = {0.0, 1.0, 1.0, 0.3, 0.1, 0.0, 0.0, 2.0, 1.0, rc};
        break;
      case 2:
        sol = std::make_unique<CSolHurstClarkBrauer1969>();
        params = {0.0, 1.0, 1.0, 2.0, 1.0, rc};
        break;
      default:
        sol = std::make_unique<CSolDoughertyBabu1984CHRecovery>();
        params = {0.0, 1.0, 1.0, 1.0, 2.0, 1.0, rc};
        break;
    }
    const bool bScreen = nFamily == 4;
    sol->m_dRefDistance = 1.0;
    sol->SetThickness(10.0);
    sol->m_bPartialPenetrationOn = bScreen;
    sol->SetObservationWell({0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 2.0, 6.0, 4.0, bScreen ? 1 : 0});
    sol->SetParameters(params.data(), 1.0);
    sol->SetPumpingWell({0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 2.0, 6.0, 0.0, bScreen ? 1 : 0});
    sol->m_bRecoveryMode = true;
    sol->SetTimeReference(1.0, 0.0, 1.0, 0.0, 100.0);
    double dSum = 0.0;
    for (int i = 0; i < nTimes; ++i) dSum += sol->EvaluateAt(100.0 + 1e-2 * std::pow(10.0, 7.0 * i / (nTimes - 1)));
    benchmark::DoNotOptimize(dSum);
  }
  bench::CountPerPoint(state, nTimes);
}
BENCHMARK(BM_ConstantHeadRecoveryCurve)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

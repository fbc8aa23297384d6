// Butler-Zhan (2004) slug tests at their default option ("1 (default)", adaptive de
// Hoog): a curve of 50 values from 0.1 s to 20 s of an oscillating test well, fully
// and partially penetrating, and of an observation well with its own inertia. The
// model itself (its dimensionless response; the model is not offered) over the times a
// user fits, 1e-4 to 1e6: at an observation well 10 m away with the catalogue's
// defaults on the wells of the catalogue sweep (fully penetrating; the first values
// come before the response arrives), and with both wells partially penetrating, 0.3 m
// apart, where the observation point's series falls like n^-3 for some 800 terms and
// half the values lie ahead of the front. The counter "per_point" is the time per value.
//
//   build/bench/bench_butler_zhan

#include <benchmark/benchmark.h>

#include <cmath>

#include "../tests/model/catalogue_sweep_data.h"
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

// The observation well of the model's benchmarks: 10 m away and fully penetrating, or
// 0.3 m away screened 32..34 m.
static void SetModelObservationWell(CSolButlerZhan2004& sol, bool bPartial) {
  SolutionWell o;
  o.dX = bPartial ? 0.3 : 10.0;
  o.dCasingRadius = o.dWellRadius = 0.05;
  o.dScreenTop = bPartial ? 32.0 : 0.0;
  o.dScreenBottom = bPartial ? 34.0 : 50.0;
  o.nPenetration = bPartial ? 1 : 0;
  sol.SetObservationWell(o);
  sol.UpdatePenetrationRatios();
}

// nGeometry 0: the catalogue sweep's pumping wells (b = 50 m, rw = 0.1 m, the observation
// well 10 m away with rw = 0.05 m) and the parameters the catalogue gives the model there;
// 1: a test well screened 20..30 m, the observation well 0.3 m away screened 32..34 m,
// Kz/Kr = 0.01.
static void BM_ButlerZhanModel(benchmark::State& state) {
  const bool bPartial = state.range(0) == 1;
  CSolButlerZhan2004 sol;
  test::SlugTestWell w;
  w.b = 50.0;
  w.rw = w.rc = 0.1;
  w.dTop = bPartial ? 20.0 : 0.0;
  w.dBottom = bPartial ? 30.0 : 50.0;
  w.dKzKr = bPartial ? 0.01 : 1.0;
  const double p[] = {0.0, bPartial ? 1e-4 : 2.68579e-6, 2e-5, w.dKzKr, 1.0, 1.0};
  w.LoadInto(sol, p);
  sol.m_dTransducerDepth = -1.0;
  SetModelObservationWell(sol, bPartial);
  for (auto _ : state) {
    double dSum = 0.0;
    for (int i = 0; i < kPoints; ++i) dSum += sol.DimensionlessDrawdown(1e-4 * std::pow(1e10, i / (kPoints - 1.0)));
    benchmark::DoNotOptimize(dSum);
  }
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ButlerZhanModel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first value of a new object: what a user waits for when a curve is first drawn,
// and what every fresh copy of the model pays. First argument 0: the test well screened
// 2..3 m in 5 m at t = 1 s; 1: the partially penetrating observation point of
// BM_ButlerZhanModel at t = 100 s. Second argument 1: on screens no object has had before
// (each iteration moves the screen's top by 0.1 mm), 0: on the same screens each time.
static void BM_ButlerZhanFirstValue(benchmark::State& state) {
  const bool bObservation = state.range(0) == 1;
  const bool bNewScreens = state.range(1) == 1;
  int nIteration = 0;
  for (auto _ : state) {
    CSolButlerZhan2004Slug sol;
    test::SlugTestWell w;
    w.b = bObservation ? 50.0 : 5.0;
    w.rw = w.rc = bObservation ? 0.1 : 0.05;
    w.dTop = (bObservation ? 20.0 : 2.0) + (bNewScreens ? 1e-4 * (++nIteration % 1000) : 0.0);
    w.dBottom = bObservation ? 30.0 : 3.0;
    w.dKzKr = bObservation ? 0.01 : 1.0;
    w.H0 = 1.0;
    const double p[] = {0.0, 1e-4, 2e-5, w.dKzKr, 1.0, 1.0};
    w.LoadInto(sol, p);
    sol.m_dTransducerDepth = -1.0;
    if (bObservation) SetModelObservationWell(sol, true);
    benchmark::DoNotOptimize(sol.DimensionlessDrawdown(bObservation ? 100.0 : 1.0));
  }
}
BENCHMARK(BM_ButlerZhanFirstValue)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The first value at screens that no object has seen yet, where the partial-penetration
// series' octave rules are made, against a later value of the same object. A slug test of
// the catalogue sweep (a test well of rw = 0.05 m in 50 m, H0 = 1 m) at the parameters
// each class gives itself there, evaluated through the document at t = 20 as a view
// draws it. First argument: the class, 0 inertial in all wells, 1 in the test well only.
// Second: the screen, 0 the sweep's 5..15 m, 1 a 1 m screen (20..21 m), 2 a 0.3 m screen
// (30..30.3 m), where the masses fall slowly. Third: 1 moves the screen's top by 0.1 um
// each iteration, so that no rule is known; 0 keeps the screen and moves t a little
// instead (later values of one object).
namespace {

CSolutionBase* CatalogueSlugClass(veld::test::CSweepDataSet& data, bool bTestWellOnly) {
  for (const auto& p : data.doc.m_solutions.Objects()) {
    CSolutionBase* s = p.get();
    const bool bMatch = bTestWellOnly ? dynamic_cast<CSolButlerZhan2004SlugTestWell*>(s) != nullptr
                                      : dynamic_cast<CSolButlerZhan2004Slug*>(s) != nullptr &&
                                            dynamic_cast<CSolButlerZhan2004SlugTestWell*>(s) == nullptr;
    if (bMatch && data.Choose(*s)) return s;
  }
  return nullptr;
}

}  // namespace

static void BM_ButlerZhanCatalogueValue(benchmark::State& state) {
  static veld::test::CSweepDataSet data(kTestSlug);
  CSolutionBase* pSol = CatalogueSlugClass(data, state.range(0) == 1);
  if (!pSol) {
    state.SkipWithError("class not in the catalogue");
    return;
  }
  const std::vector<double> params = data.RecordValues();
  constexpr double kScreens[][2] = {{5.0, 15.0}, {20.0, 21.0}, {30.0, 30.3}};
  const double* pScreen = kScreens[state.range(1)];
  const bool bNewScreens = state.range(2) == 1;
  CWell& w = *data.doc.m_wells.front();
  static int nIteration = 0;
  // The rule of the screen without the move, once, so that later values find it.
  w.SetSlugScreen(pScreen[0], pScreen[1], 0.0);
  double v = 0.0;
  data.Evaluate(*pSol, params, 1, 20.0, v);
  for (auto _ : state) {
    const double dMove = 1e-7 * (++nIteration % 100000);
    if (bNewScreens) w.SetSlugScreen(pScreen[0] + dMove, pScreen[1], 0.0);
    data.Evaluate(*pSol, params, 1, bNewScreens ? 20.0 : 20.0 + dMove, v);
    benchmark::DoNotOptimize(v);
  }
  w.SetSlugScreen(5.0, 15.0, 0.0);
}
BENCHMARK(BM_ButlerZhanCatalogueValue)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Slug-test solutions: a curve of 200 values per class (the KGS model at its default
// accuracy option, partially penetrating). The counter "per_point" is
// the time per value. McElwee-Zenner is timed as one full evaluation of a 200-point
// data set with a new parameter vector each time (one integration to the largest
// time, then 200 reads).
//
//   build/bench/bench_slug

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/solutions/slug_test_well.h"
#include "solutions/sol_dagan1978.h"
#include "solutions/sol_hyder1994.h"
#include "solutions/sol_mcelwee_zenner1998.h"
#include "solutions/sol_slug_straight_line.h"
#include "solutions/sol_slug_type_curve.h"
#include "support/turbulent_mcelwee_zenner.h"

using namespace veld;

namespace {

constexpr int kPoints = 200;

// Times from t0 to t1, evenly spaced in log.
std::vector<double> Times(double t0, double t1) {
  std::vector<double> t(kPoints);
  for (int i = 0; i < kPoints; ++i)
    t[static_cast<size_t>(i)] = t0 * std::pow(t1 / t0, static_cast<double>(i) / (kPoints - 1));
  return t;
}

void PerPoint(benchmark::State& state) {
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class TSolution>
void Curve(benchmark::State& state, const double* pParams, double t0, double t1, int nStehfest = 0) {
  TSolution sol;
  if constexpr (requires { sol.SetStehfestN(8); }) {
    if (nStehfest > 0) sol.SetStehfestN(nStehfest);
  }
  test::SlugTestWell w;
  w.LoadInto(sol, pParams);
  sol.m_dSlabThickness = 2.0;
  sol.m_strTimeUnit = "sec";
  const std::vector<double> times = Times(t0, t1);
  for (auto _ : state) {
    double dSum = 0.0;
    for (double t : times) dSum += sol.EvaluateAt(t);
    benchmark::DoNotOptimize(dSum);
  }
  PerPoint(state);
}

}  // namespace

static void BM_BouwerRice(benchmark::State& state) {
  const double p[] = {0.0, 1e-4, 0.5};
  Curve<CSolBouwerRice1976>(state, p, 1.0, 1e4);
}
BENCHMARK(BM_BouwerRice);

static void BM_Hvorslev(benchmark::State& state) {
  const double p[] = {0.0, 1e-4, 0.5};
  Curve<CSolHvorslev1951>(state, p, 1.0, 1e4);
}
BENCHMARK(BM_Hvorslev);

static void BM_DaganPartSubmerged(benchmark::State& state) {
  const double p[] = {0.0, 1e-4, 0.5};
  Curve<CSolDagan1978PartSubmerged>(state, p, 1.0, 1e4);
}
BENCHMARK(BM_DaganPartSubmerged);

// The curve reads the cached P; the first value of a new geometry pays for the collocation.
static void BM_DaganCollocation(benchmark::State& state) {
  const double p[] = {0.0, 1e-4, 0.5};
  Curve<CSolDagan1978>(state, p, 1.0, 1e4);
}
BENCHMARK(BM_DaganCollocation);

static void BM_DaganCollocationNewGeometry(benchmark::State& state) {
  CSolDagan1978 sol;
  test::SlugTestWell w;
  const double p[] = {0.0, 1e-4, 0.5};
  int k = 0;
  for (auto _ : state) {
    w.dBottom = 3.0 + 1e-9 * (++k % 2);
    w.LoadInto(sol, p);
    benchmark::DoNotOptimize(sol.GetAuxValue());
  }
}
BENCHMARK(BM_DaganCollocationNewGeometry)->Unit(benchmark::kMillisecond);

static void BM_CooperBredehoeftPapadopulos(benchmark::State& state) {
  const double p[] = {0.0, 1e-4, 1e-4};
  Curve<CSolCooperBredehoeftPapadopulos1967>(state, p, 1.0, 1e4, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CooperBredehoeftPapadopulos)->Arg(8)->Arg(12)->Arg(16);

static void BM_BarkerBlack(benchmark::State& state) {
  const double p[] = {0.0, 1e-4, 1e-4, 1e-6, 1e-5};
  Curve<CSolBarkerBlack1983>(state, p, 1.0, 1e4, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BarkerBlack)->Arg(8)->Arg(16);

static void BM_Butler(benchmark::State& state) {
  const double p[] = {0.0, 1e-2, 12.0};
  Curve<CSolButler1998>(state, p, 0.01, 30.0);
}
BENCHMARK(BM_Butler);

static void BM_SpringerGelhar(benchmark::State& state) {
  const double p[] = {0.0, 1e-2, 12.0};
  Curve<CSolSpringerGelhar1991>(state, p, 0.01, 30.0);
}
BENCHMARK(BM_SpringerGelhar);

// A 200-point record to 30 s (3000 base steps), evaluated for a new vector each time.
static void BM_McElweeZennerDataSet(benchmark::State& state) {
  CSolMcElweeZenner1998 sol;
  std::array<double, 5> p = bench::LoadTurbulentWell(sol);
  std::vector<double> times(kPoints);
  for (int i = 0; i < kPoints; ++i) times[static_cast<size_t>(i)] = 0.15 * (i + 1);
  int k = 0;
  for (auto _ : state) {
    p[1] = 1e-2 * (1.0 + 1e-6 * (++k % 2));  // a trial vector of a fit
    sol.SetParameters(p.data(), 1.0);
    double dSum = 0.0;
    for (double t : times) dSum += sol.EvaluateAt(t);
    benchmark::DoNotOptimize(dSum);
  }
  PerPoint(state);
}
BENCHMARK(BM_McElweeZennerDataSet)->Unit(benchmark::kMicrosecond);

// The same record the way each observation used to be computed: from t = 0 every time.
static void BM_McElweeZennerPerObservation(benchmark::State& state) {
  CSolMcElweeZenner1998 sol;
  test::SlugTestWell w;
  w.nu = 1e-6;
  w.bFriction = true;
  const double p[] = {0.0, 1e-2, 1.5, 4.0, 0.0};
  w.LoadInto(sol, p);
  sol.m_strTimeUnit = "sec";
  for (auto _ : state) {
    double dSum = 0.0;
    for (int i = 0; i < kPoints; ++i) dSum += sol.DirectDrawdown(0.15 * (i + 1));
    benchmark::DoNotOptimize(dSum);
  }
  PerPoint(state);
}
BENCHMARK(BM_McElweeZennerPerObservation)->Unit(benchmark::kMicrosecond);

namespace {
struct KgsWithSkin : CSolHyder1994 {
  KgsWithSkin() : CSolHyder1994(kCodeHyder1994ConfinedSkin) { m_dSkinRadius = 0.15; }
};
struct KgsUnconfined : CSolHyder1994 {
  KgsUnconfined() : CSolHyder1994(kCodeHyder1994Unconfined) {}
};
}  // namespace

static void BM_KgsModel(benchmark::State& state) {
  const double p[] = {0.0, 1e-4, 1e-5, 0.5};
  Curve<CSolHyder1994>(state, p, 1.0, 1000.0);
}
BENCHMARK(BM_KgsModel)->Unit(benchmark::kMicrosecond);

static void BM_KgsModelUnconfined(benchmark::State& state) {
  const double p[] = {0.0, 1e-4, 1e-5, 0.5};
  Curve<KgsUnconfined>(state, p, 1.0, 1000.0);
}
BENCHMARK(BM_KgsModelUnconfined)->Unit(benchmark::kMicrosecond);

static void BM_KgsModelWithSkin(benchmark::State& state) {
  const double p[] = {0.0, 1e-4, 1e-5, 0.5, 3e-5, 1e-5, 0.5};
  Curve<KgsWithSkin>(state, p, 1.0, 1000.0);
}
BENCHMARK(BM_KgsModelWithSkin)->Unit(benchmark::kMicrosecond);

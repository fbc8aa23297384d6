// Slug-test solutions: a curve of 200 values per class (the KGS model at its default
// accuracy option, partially penetrating). The counter "per_point" is
// the time per value. McElwee-Zenner is timed as one full evaluation of a 200-point
// data set with a new parameter vector each time (one integration to the largest
// time, then 200 reads). The KGS model also at a piezometer while the head arrives
// (KgsFront, per accuracy option) and as a whole fit of a real slug test
// (BM_KgsDawsonvilleFit).
//
//   build/bench/bench_slug

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/solutions/slug_test_well.h"
#include "estimation/levenberg_marquardt.h"
#include "solutions/sol_dagan1978.h"
#include "solutions/sol_hyder1994.h"
#include "solutions/sol_mcelwee_zenner1998.h"
#include "solutions/sol_slug_straight_line.h"
#include "solutions/sol_slug_type_curve.h"
#include "support/repeated_fit.h"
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

// The KGS model at an observation point while its head arrives (the front, where a fit
// of a multi-well slug test reads it): a piezometer 4 m out at 1.2 m depth in a 3 m
// unconfined aquifer, the test well screened over 0.5-1.5 m, with and without a skin
// zone, at 20 times from the first rise to past the peak; Kr moves by a few 1e-12 at
// every call, as in a fit. Arg: the accuracy option. Counter "per_point": time a value.
namespace {
template <std::uint32_t nCode>
void KgsFront(benchmark::State& state) {
  CSolHyder1994 sol(nCode);
  sol.SetSelectedOption(static_cast<int>(state.range(0)));
  test::SlugTestWell w;
  w.b = 3.0;
  w.dTop = 0.5;
  w.dBottom = 1.5;
  double p[] = {0.0, 1e-4, 1e-5, 0.3, 4e-4, 1e-5, 0.3};
  w.LoadInto(sol, p);
  sol.m_dSkinRadius = 0.12;
  SolutionWell o;
  o.dX = 4.0;
  o.dWellRadius = w.rw;
  o.dCasingRadius = w.rc;
  o.dDepth = o.dScreenTop = o.dScreenBottom = 1.2;
  o.nPenetration = 2;
  sol.SetObservationWell(o);
  const std::vector<double> all = Times(0.02, 200.0);
  std::vector<double> times;
  for (size_t i = 0; i < all.size(); i += 10) times.push_back(all[i]);
  long nCall = 0;
  for (auto _ : state) {
    double dSum = 0.0;
    for (double t : times) {
      p[1] = 1e-4 * (1.0 + 1e-12 * static_cast<double>(1 + nCall++ % 997));
      sol.SetParameters(p, 1.0);
      dSum += sol.EvaluateAt(t);
    }
    benchmark::DoNotOptimize(dSum);
  }
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations() * times.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}  // namespace
BENCHMARK(KgsFront<kCodeHyder1994Unconfined>)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(KgsFront<kCodeHyder1994UnconfinedSkin>)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A whole Levenberg-Marquardt fit of the KGS model to a real slug test: Dawsonville
// (examples/data/dawsonville_slug.txt; aquifer 98 m, r(w) = r(c) = 0.076 m, H0 = 0.56 m,
// days and metres), Kr and Ss estimated from Kr = 1 m/d, Ss = 1e-5 1/m. Arg 0: the well
// open over the whole aquifer, as published; arg 1: the same readings taken as if the well
// were open over the top 10 m only, with Kz/Kr = 0.1 (a partially penetrating set-up of
// the real data, where the series has many terms). Counters: "evaluations" (single values),
// "Kr", "Ss", "rss".
namespace {
class CKgsDawsonville : public IEstimationProblem {
public:
  explicit CKgsDawsonville(bool bPartial) {
    std::ifstream in(std::string(VELD_EXAMPLES_DIR) + "/data/dawsonville_slug.txt");
    std::string strLine;
    while (std::getline(in, strLine)) {
      if (strLine.empty() || strLine[0] == '#') continue;
      std::istringstream s(strLine);
      double t = 0.0, h = 0.0;
      if (s >> t >> h) {
        m_times.push_back(t);
        m_observed.push_back(h);
      }
    }
    m_well.b = 98.0;
    m_well.rw = m_well.rc = 0.076;
    m_well.dTop = 0.0;
    m_well.dBottom = bPartial ? 10.0 : 98.0;
    m_well.H0 = 0.56;
    m_dKzKr = bPartial ? 0.1 : 1.0;
  }
  int GetObservationCount() const override { return static_cast<int>(m_times.size()); }
  void GetObservation(int i, double& dObserved, double& dWeight) const override {
    dObserved = m_observed[static_cast<size_t>(i - 1)];
    dWeight = 1.0;
  }
  bool Simulate(int i, std::span<const double> b, double& dSimulated) const override {
    const double p[] = {0.0, b[1], b[2], m_dKzKr};
    m_well.LoadInto(m_sol, p);
    dSimulated = m_sol.EvaluateAt(m_times[static_cast<size_t>(i - 1)]);
    return std::isfinite(dSimulated);
  }
  void ApplyParameterValues(std::span<const double>) override {}

private:
  mutable CSolHyder1994 m_sol{kCodeHyder1994Confined};
  test::SlugTestWell m_well;
  double m_dKzKr = 1.0;
  std::vector<double> m_times, m_observed;
};
}  // namespace

static void BM_KgsDawsonvilleFit(benchmark::State& state) {
  CKgsDawsonville problem(state.range(0) != 0);
  CLevenbergMarquardt engine;
  bench::FitStart start;
  start.values = {0.0, 1.0, 1e-5};
  start.factors.assign(3, 1.0);
  start.lower = {0.0, 1e-20, 1e-20};
  start.upper = {0.0, 1e20, 1e20};
  start.active = {0, 1, 1};
  start.kinds = {0, 2, 2};
  start.names = {"Kr", "Ss"};
  start.nParams = 2;
  const double dRss = bench::RunRepeatedFit(state, engine, problem, start).dRss;
  std::vector<double> fitted(3, 0.0);
  engine.GetParameterValues(fitted);
  state.counters["Kr"] = fitted[1];
  state.counters["Ss"] = fitted[2];
  state.counters["rss"] = dRss;
  state.SetLabel(state.range(0) ? "open over the top 10 m" : "open over the aquifer");
}
BENCHMARK(BM_KgsDawsonvilleFit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The Neuman (1974), Dougherty-Babu (1984) and Moench (1997) families, Streltsova (1974)
// and the Shapiro (1989) observation well: one Neuman value
// of a partially penetrating well at a point piezometer, and curves of 100 times
// from 1e-4 to 1e6 for every class; Moench (1997) also per value and in passes of terms with
// and without its cache. The counter "per_point" is the time per value. Goals: Moench
// (1997) under 0.5 ms per value, every Dougherty-Babu class (the recovery after a
// constant-head test, a convolution, at new parameters too) and Shapiro (1989) at its
// default option under 1 ms.
//
//   build/bench/bench_unconfined

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "solutions/sol_dougherty_babu1984.h"
#include "solutions/sol_moench1997.h"
#include "solutions/sol_neuman1974.h"
#include "solutions/sol_shapiro1989.h"
#include "solutions/sol_streltsova1974.h"
#include "solutions/sol_tartakovsky_neuman2007.h"
#include "support/solution_curve_timing.h"

using namespace veld;

namespace {

// b = 10: a source screened from 2 to 6 with r_w = 0.1, and at r = 10 a piezometer
// 7 deep (nObs 2), a well screened from 5 to 9 (1) or a fully penetrating one (0).
void Load(CSolutionBase& sol, const std::vector<double>& params, int nObs, bool bPartialSource = true) {
  sol.SetThickness(10.0);
  sol.m_bPartialPenetrationOn = true;
  sol.SetObservationWell({10.0, 0.0, 0.05, 0.05, 0.0, 0.0, 5.0, 9.0, 7.0, nObs});
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, bPartialSource ? 2.0 : 0.0, bPartialSource ? 6.0 : 10.0,
                      0.0, bPartialSource ? 1 : 0});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
}

void Curve(benchmark::State& state, CSolutionBase& sol, int nTimes = 100) {
  bench::TimeSolutionCurve(state, sol, 1e-4, nTimes);
}

// T = 1, S = 1e-3, Sy = 0.1, beta = 0.5 at r.
const std::vector<double> kNeumanParams = {0.0, 1.0, 1e-3, 0.1, 0.5};

}  // namespace

static void BM_Neuman1974PiezometerValue(benchmark::State& state) {
  CSolNeuman1974 sol;
  Load(sol, kNeumanParams, 2);
  for (auto _ : state) benchmark::DoNotOptimize(sol.EvaluateAt(1.0));
  bench::CountPerPoint(state, 1);
}
BENCHMARK(BM_Neuman1974PiezometerValue);

static void BM_Neuman1974PiezometerCurve(benchmark::State& state) {
  CSolNeuman1974 sol;
  Load(sol, kNeumanParams, 2);
  Curve(state, sol);
}
BENCHMARK(BM_Neuman1974PiezometerCurve);

static void BM_Neuman1974Inertial(benchmark::State& state) {
  CSolNeuman1974Inertial sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.1, 0.5, 0.05, 0.05, 1e-12}, 1);
  Curve(state, sol);
}
BENCHMARK(BM_Neuman1974Inertial);

static void BM_Neuman1974Trench(benchmark::State& state) {
  CSolNeuman1974Trench sol;
  sol.m_dTrenchLength = 10.0;
  Load(sol, kNeumanParams, 0, false);
  Curve(state, sol);
}
BENCHMARK(BM_Neuman1974Trench);

// T = 1, S = 1e-3, Kz/Kr = 0.5, skin 2, r_w = r_c = 0.1.
static void BM_DoughertyBabu1984(benchmark::State& state) {
  CSolDoughertyBabu1984 sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.5, 2.0, 0.1, 0.1}, 2);
  Curve(state, sol);
}
BENCHMARK(BM_DoughertyBabu1984);

// Weak vertical flow, Kz/Kr = 0.01: the partial-penetration series falls off slowest.
static void BM_DoughertyBabu1984WeakVerticalFlow(benchmark::State& state) {
  CSolDoughertyBabu1984 sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.01, 2.0, 0.1, 0.1}, 2);
  Curve(state, sol);
}
BENCHMARK(BM_DoughertyBabu1984WeakVerticalFlow);

static void BM_DoughertyBabu1984StepTest(benchmark::State& state) {
  CSolDoughertyBabu1984StepTest sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.5, 2.0, 0.1, 0.1, 1e-3, 2.0}, 2);
  Curve(state, sol);
}
BENCHMARK(BM_DoughertyBabu1984StepTest);

static void BM_DoughertyBabu1984ConstantHead(benchmark::State& state) {
  CSolDoughertyBabu1984CH sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.5, 2.0, 0.1, 0.1, 0.0, 2.0}, 2);
  Curve(state, sol);
}
BENCHMARK(BM_DoughertyBabu1984ConstantHead);

static void BM_DoughertyBabu1984CHRecovery(benchmark::State& state) {
  CSolDoughertyBabu1984CHRecovery sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.5, 2.0, 0.1, 0.1}, 2);
  sol.m_bRecoveryMode = true;
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1.0);
  // The inversions the recovery keeps for this parameter set are made before the
  // timing (their cost is BM_DoughertyBabu1984CHRecoveryNewParameters).
  for (int i = 0; i < 10; ++i) sol.EvaluateAt(1e-4 * std::pow(10.0, 10.0 * i / 9));
  Curve(state, sol, 10);  // each value is a convolution of two inversions
}
BENCHMARK(BM_DoughertyBabu1984CHRecovery);

// The same curve at a new skin each time, as a fit asks for it: the inversions the
// recovery keeps for one parameter set are made again for every curve. The series rules of
// the screens are made once, by the curve a fit has drawn before it asks for a Jacobian.
static void BM_DoughertyBabu1984CHRecoveryNewParameters(benchmark::State& state) {
  CSolDoughertyBabu1984CHRecovery sol;
  std::vector<double> params = {0.0, 1.0, 1e-3, 0.5, 2.0, 0.1, 0.1};
  Load(sol, params, 2);
  sol.m_bRecoveryMode = true;
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1.0);
  benchmark::DoNotOptimize(sol.EvaluateAt(10.0));
  for (auto _ : state) {
    params[4] *= 1.001;
    sol.SetParameters(params.data(), 1.0);
    double dSum = 0.0;
    for (int i = 0; i < 10; ++i) dSum += sol.EvaluateAt(1e-4 * std::pow(10.0, 10.0 * i / 9));
    benchmark::DoNotOptimize(dSum);
  }
  bench::CountPerPoint(state, 10);
}
BENCHMARK(BM_DoughertyBabu1984CHRecoveryNewParameters)->Iterations(5);

// The test well itself: r_w = r_c = 0.05.
static void BM_DoughertyBabu1984Slug(benchmark::State& state) {
  CSolDoughertyBabu1984Slug sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.5, 2.0}, 1);
  sol.SetObservationWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 6.0, 0.0, 1});
  sol.m_dH0 = 1.0;
  Curve(state, sol);
}
BENCHMARK(BM_DoughertyBabu1984Slug);

// kD = 5, the Hankel integral of Stehfest (N = 12) inversions; 10 times.
static void BM_TartakovskyNeuman2007(benchmark::State& state) {
  CSolTartakovskyNeuman2007 sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.1, 0.5, 5.0}, 2);
  Curve(state, sol, 10);
}
BENCHMARK(BM_TartakovskyNeuman2007);

// The same aquifer around the source with r_w = r_c = 0.1: k = 0.05 (kD = 0.5),
// Hankel integrals at each of 8 Stehfest p. One value at t = 1 at the screened
// well (argument 1) and at the piezometer (2).
static void BM_TartakovskyNeuman2007BValue(benchmark::State& state) {
  CSolTartakovskyNeuman2007B sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.1, 0.5, 0.05}, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(sol.EvaluateAt(1.0));
  bench::CountPerPoint(state, 1);
}
BENCHMARK(BM_TartakovskyNeuman2007BValue)->Arg(1)->Arg(2);

// The same well at the storativity's lower limit S = 1e-20, where the water table's
// kernel reaches down to h = 1e-8: ten values over the curve at the screened well.
static void BM_TartakovskyNeuman2007BLowestS(benchmark::State& state) {
  CSolTartakovskyNeuman2007B sol;
  Load(sol, {0.0, 1.0, 1e-20, 0.1, 0.5, 0.05}, 1);
  Curve(state, sol, 10);
}
BENCHMARK(BM_TartakovskyNeuman2007BLowestS);

// The recovery of the defaults' well after pumping until 1: ten residual drawdowns from
// 1.1 to 1e3 (down to some 1e-3 of the drawdown at the stop), each the sum of the two
// steps' responses; per_point is per residual.
static void BM_TartakovskyNeuman2007BRecovery(benchmark::State& state) {
  CSolTartakovskyNeuman2007B sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.1, 0.5, 0.05}, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double dSum = 0.0;
    for (int i = 0; i < 10; ++i) {
      const double t = 1.0 + 0.1 * std::pow(1e4, i / 9.0);
      sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1.0);
      dSum += sol.EvaluateAt(t);
      sol.SetTimeReference(0.0, 1.0, 1.0, 1.0, 1.0);
      dSum += sol.EvaluateAt(t);
    }
    benchmark::DoNotOptimize(dSum);
  }
  bench::CountPerPoint(state, 10);
}
BENCHMARK(BM_TartakovskyNeuman2007BRecovery)->Arg(1)->Arg(2);

// Moench (1997) and Mathias-Butler (2006): T = 1, S = 1e-3, Sy = 0.1, beta = 0.5,
// skin 2, r_w = r_c = 0.1 at the screened well at r = 10.
const std::vector<double> kMoenchParams = {0.0, 1.0, 1e-3, 0.1, 0.5, 2.0, 0.1, 0.1};

static void BM_Moench1997(benchmark::State& state) {
  CSolMoench1997 sol;
  std::vector<double> p = kMoenchParams;
  p.push_back(1.0);  // alpha
  Load(sol, p, 1);
  Curve(state, sol);
}
BENCHMARK(BM_Moench1997);

static void BM_MathiasButler2006(benchmark::State& state) {
  CSolMathiasButler2006 sol;
  std::vector<double> p = kMoenchParams;
  p.push_back(2.0);  // a(c)
  Load(sol, p, 1);
  Curve(state, sol);
}
BENCHMARK(BM_MathiasButler2006);

static void BM_MathiasButler2006TwoParam(benchmark::State& state) {
  CSolMathiasButler2006TwoParam sol;
  std::vector<double> p = kMoenchParams;
  p.insert(p.end(), {2.0, 1.0});  // a(c), b(u)
  Load(sol, p, 1);
  Curve(state, sol);
}
BENCHMARK(BM_MathiasButler2006TwoParam);

// a(k) = 5 a(c)/2: de Hoog on the complex series.
static void BM_MathiasButler2006ThreeParam(benchmark::State& state) {
  CSolMathiasButler2006ThreeParam sol;
  std::vector<double> p = kMoenchParams;
  p.insert(p.end(), {2.0, 5.0, 1.0});  // a(c), a(k), b(u)
  Load(sol, p, 1);
  Curve(state, sol);
}
BENCHMARK(BM_MathiasButler2006ThreeParam);

// The test well itself, screened from 2 to 6 of b = 10: terms in passes.
static void BM_Moench1997Slug(benchmark::State& state) {
  CSolMoench1997Slug sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.1, 0.5, 2.0}, 1);
  sol.SetObservationWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 6.0, 0.0, 1});
  sol.m_dH0 = 1.0;
  Curve(state, sol);
}
BENCHMARK(BM_Moench1997Slug);

// One value of Moench (1997) at its default option (all N terms of the series in one pass
// per Stehfest term), at the screened observation well and at the well face.
static void BM_Moench1997Value(benchmark::State& state) {
  CSolMoench1997 sol;
  std::vector<double> p = kMoenchParams;
  p.push_back(1.0);  // alpha
  Load(sol, p, 1);
  if (state.range(0) == 0) sol.SetObservationWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 6.0, 0.0, 1});
  for (auto _ : state) benchmark::DoNotOptimize(sol.EvaluateAt(1.0));
  bench::CountPerPoint(state, 1);
  state.SetLabel(state.range(0) ? "observation well at r = 10" : "well face");
}
BENCHMARK(BM_Moench1997Value)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

namespace {

// What the cache indexed by the Stehfest term saves: every pass sums the series again
// from its first term instead of resuming where the pass before stopped.
class CSlugWithoutCache : public CSolMoench1997Slug {
public:
  double LaplaceSolution(double p, int) override {
    const double c = UnsaturatedFunction(p);
    SeriesState<double> s;
    s.start = c >= 1.0 ? std::atan(c) : std::sqrt(c);
    SumSeries(p, c, 1, std::min((m_nRepetitions + 1) * m_nMaxSeriesTerms, m_nTerms), PsiFactor(), s);
    const double sw = WellFaceSum(s);
    return m_dStorageD * (m_dRadiusD > 1.0 ? s.observed : sw) / (1.0 + p * m_dStorageD * sw);
  }
};

}  // namespace

// Moench (1997) in passes of terms (the slug test of a well screened over a tenth of
// b = 10 takes 50 terms per pass, 16 at 0.4 b) with and without the cache; beta = 0.005
// asks for many terms. Per value over the 100-time curve.
static void BM_Moench1997PassesCache(benchmark::State& state) {
  CSolMoench1997Slug cached;
  CSlugWithoutCache uncached;
  CSolMoench1997Slug& sol = state.range(0) ? cached : uncached;
  Load(sol, {0.0, 1.0, 1e-3, 0.1, 1e-5, 0.0}, 1);
  sol.SetObservationWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 3.0, 0.0, 1});
  sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 3.0, 0.0, 1});
  sol.m_dH0 = 1.0;
  Curve(state, sol);
  state.SetLabel(state.range(0) ? "with the cache" : "without the cache");
}
BENCHMARK(BM_Moench1997PassesCache)->Arg(1)->Arg(0);

// A piezometer 7 deep of a source screened from 2 to 6: T = 1, S = 1e-3, beta = 0.5.
static void BM_Streltsova1974(benchmark::State& state) {
  CSolStreltsova1974 sol;
  Load(sol, {0.0, 1.0, 1e-3, 0.5}, 2);
  Curve(state, sol);
}
BENCHMARK(BM_Streltsova1974);

// T = 1, S = 1e-4, alpha = 1e-6, r(w) = 0.1, r(c) = 0.05: a ringing column, by option.
static void BM_Shapiro1989(benchmark::State& state) {
  CSolShapiro1989 sol;
  sol.SetSelectedOption(static_cast<int>(state.range(0)));
  Load(sol, {0.0, 1.0, 1e-4, 1e-6, 0.1, 0.05}, 0);
  Curve(state, sol);
}
BENCHMARK(BM_Shapiro1989)->DenseRange(1, 4);

// The catalogue's default well at its default option: T = 1.0008204712078219,
// S = 9.9616719631658533e-05, alpha = 1e-12, r(w) = r(c) = 0.1 seen 10 away, whose column
// swings about once a second and is lightly damped.
static void BM_Shapiro1989Defaults(benchmark::State& state) {
  CSolShapiro1989 sol;
  Load(sol, {0.0, 1.0008204712078219, 9.9616719631658533e-05, 1e-12, 0.1, 0.1}, 0);
  Curve(state, sol);
}
BENCHMARK(BM_Shapiro1989Defaults);

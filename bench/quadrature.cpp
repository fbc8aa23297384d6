// The adaptive quadrature on a smooth and on an end-point singular integrand, at
// the default relative tolerance (1e-4, what the solutions use) and at 1e-10.
// Counters: integrand evaluations and subintervals per integral.
//   build/bench/bench_quadrature

#include <benchmark/benchmark.h>

#include <cmath>

#include "numerics/integrands.h"
#include "numerics/integrator.h"

using namespace veld;

namespace {

class CSmooth : public CIntegrator {
public:
  double Integrand(double x) override {
    ++m_nEvaluations;
    return std::exp(-x * x) * std::cos(3.0 * x);
  }
  long m_nEvaluations = 0;
};

class CSingular : public CIntegrator {
public:
  double Integrand(double x) override {
    ++m_nEvaluations;
    return x <= 0.0 ? 0.0 : std::log(x) / std::sqrt(x);
  }
  long m_nEvaluations = 0;
};

template <class F>
void Run(benchmark::State& state, double a, double b) {
  F f;
  f.AbsTolerance = 0.0;
  f.RelTolerance = state.range(0) == 0 ? 1e-4 : 1e-10;
  double r = 0.0;
  for (auto _ : state) {
    r = f.Integrate(a, b);
    benchmark::DoNotOptimize(r);
  }
  state.counters["evals"] = static_cast<double>(f.m_nEvaluations) / static_cast<double>(state.iterations());
  state.counters["intervals"] = f.IntervalCount;
  state.counters["code"] = f.ErrorCode;
}

void BM_AdaptiveSmooth(benchmark::State& state) {
  Run<CSmooth>(state, 0.0, 5.0);
}
void BM_AdaptiveSingular(benchmark::State& state) {
  Run<CSingular>(state, 0.0, 1.0);
}

// The horizontal-fracture kernel over a time interval: an adaptive integral whose
// every evaluation runs an inner adaptive integral.
void BM_GringartenRameyHorizontalKernel(benchmark::State& state) {
  CGringartenRameyHorizontalIntegrand f;
  f.SetParameters(0.5, 0.5, 0.0, 1.0, 0.3, 0, 2.0);
  double r = 0.0;
  for (auto _ : state) {
    r = f.Integrate(0.0, 1.0);
    benchmark::DoNotOptimize(r);
  }
  state.counters["code"] = f.ErrorCode;
}

}  // namespace

BENCHMARK(BM_AdaptiveSmooth)->Arg(0)->Arg(1);
BENCHMARK(BM_AdaptiveSingular)->Arg(0)->Arg(1);
BENCHMARK(BM_GringartenRameyHorizontalKernel);

#pragma once
// Times a loaded solution over a curve of 100 times (or nTimes) spread evenly in log
// over ten decades from dFirst; the counter "per_point" is the time per value.

#include <benchmark/benchmark.h>

#include <cmath>

#include "solutions/solution_base.h"

namespace veld::bench {

// The counter "per_point": the time per value when each iteration gives nPerIteration.
inline void CountPerPoint(benchmark::State& state, int nPerIteration) {
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * nPerIteration,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// nTimes below 100 for the solutions whose one value is an integral of many.
inline void TimeSolutionCurve(benchmark::State& state, CSolutionBase& sol, double dFirst, int nTimes = 100) {
  for (auto _ : state) {
    double dSum = 0.0;
    for (int i = 0; i < nTimes; ++i) dSum += sol.EvaluateAt(dFirst * std::pow(10.0, 10.0 * i / (nTimes - 1)));
    benchmark::DoNotOptimize(dSum);
  }
  CountPerPoint(state, nTimes);
}

}  // namespace veld::bench

#pragma once
// Times a loaded solution over a curve of 100 times spread evenly in log over ten
// decades from dFirst; the counter "per_point" is the time per value.

#include <benchmark/benchmark.h>

#include <cmath>

#include "solutions/solution_base.h"

namespace veld::bench {

inline void TimeSolutionCurve(benchmark::State& state, CSolutionBase& sol, double dFirst) {
  constexpr int kTimes = 100;
  for (auto _ : state) {
    double dSum = 0.0;
    for (int i = 0; i < kTimes; ++i) dSum += sol.EvaluateAt(dFirst * std::pow(10.0, 10.0 * i / (kTimes - 1)));
    benchmark::DoNotOptimize(dSum);
  }
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTimes,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace veld::bench

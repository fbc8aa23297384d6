#pragma once
// A whole Levenberg-Marquardt fit run again from the same start at every iteration of
// a benchmark, as a user's repeated fit would be; a run that does not converge fails
// the benchmark. The counters "evaluations" (single values a fit) and "iterations" come
// from the last run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "estimation/levenberg_marquardt.h"

namespace veld::bench {

// The engine's parameter arrays, 0..n as it takes them (element 0 unused); names 1..n.
struct FitStart {
  std::vector<double> values, factors, lower, upper;
  std::vector<int> active, kinds;
  std::vector<std::string> names;
  int nParams = 0;
};

// Returns the last run's outcome; the fitted values are left in the engine.
inline EstimationOutcome RunRepeatedFit(benchmark::State& state, CLevenbergMarquardt& engine,
                                        IEstimationProblem& problem, const FitStart& start,
                                        EstimationSettings settings = {}) {
  CSilentProgress progress;
  settings.m_bUpdateDisplay = 0;
  engine.SetEstimationSettings(settings);
  EstimationOutcome last;
  for (auto _ : state) {
    engine.SetParameterArrays(start.values, start.factors, start.lower, start.upper, start.active, start.kinds,
                              start.names, start.nParams);
    last = engine.Estimate(problem, progress);
    if (last.nEnd != EstimationEnd::Converged) state.SkipWithError(last.strMessage.c_str());
  }
  state.counters["evaluations"] = static_cast<double>(last.nEvaluations);
  state.counters["iterations"] = last.nIterations;
  return last;
}

}  // namespace veld::bench

// Sorting and thinning a well of 65535 points, the largest series a well holds.
//   build/bench/bench_well

#include "model/well.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace veld;

namespace {

// The well's arrays are filled from index 1, so this count is also the last index written.
constexpr int kPoints = kMaxSeriesIndex;

// Logger-like times in random order, about a third of them not positive and many repeated.
std::vector<double> ShuffledTimes() {
  // The fixed seed gives every benchmark the same sequence on each run, so timings can be
  // compared.
  std::mt19937 rng(12345);
  // In steps of 0.01 this spans -200 to 400. The range has 60001 distinct values for 65535 draws,
  // so repeats are certain, and 20001 of the 60001 are zero or below.
  std::uniform_int_distribution<int> dist(-20000, 40000);
  std::vector<double> t(kPoints);
  for (double& x : t) x = 0.01 * dist(rng);
  return t;
}

// Shifts the 0-based times to the well's 1-based arrays: times[0] lands in m_dTimes[1]. Room for
// kPoints must be reserved beforehand. The count is set again because a timed call may have
// lowered it.
void Fill(CWell& well, const std::vector<double>& times) {
  for (int i = 1; i <= kPoints; ++i) {
    well.m_dTimes[i] = times[i - 1];
    // The absolute value keeps the logarithm finite for times of -1 and below.
    well.m_dValues[i] = std::log1p(std::fabs(times[i - 1]));
    well.m_dWeights[i] = 1.0;
  }
  well.m_nObsCount = kPoints;
}

void FillRates(CWell& well, const std::vector<double>& times) {
  for (int i = 1; i <= kPoints; ++i) {
    well.m_dRateTimes[i] = times[i - 1];
    well.m_dRates[i] = 100.0 + i % 17;
    well.m_dRateWeights[i] = 1.0;
  }
  well.m_nRateCount = kPoints;
}

void BM_SortObservations(benchmark::State& state) {
  const std::vector<double> times = ShuffledTimes();
  CWell well;
  well.ReserveObservations(kPoints);
  for (auto _ : state) {
    // Sorting works in place, so without a refill every iteration after the first would time a
    // series already in order. The pause keeps the copying out of the result.
    state.PauseTiming();
    Fill(well, times);
    state.ResumeTiming();
    well.SortObservations();
    benchmark::DoNotOptimize(well.m_dTimes.Data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_SortObservations)->Unit(benchmark::kMillisecond);

void BM_SortRates(benchmark::State& state) {
  const std::vector<double> times = ShuffledTimes();
  CWell well;
  well.ReserveRates(kPoints);
  for (auto _ : state) {
    state.PauseTiming();
    FillRates(well, times);
    state.ResumeTiming();
    well.SortRates();
    benchmark::DoNotOptimize(well.m_dRateTimes.Data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_SortRates)->Unit(benchmark::kMillisecond);

// Sorted series: drop the third with non-positive times, then the repeated times.
void BM_DropNonPositiveAndDuplicates(benchmark::State& state) {
  std::vector<double> times = ShuffledTimes();
  std::sort(times.begin(), times.end());
  CWell well;
  well.ReserveObservations(kPoints);
  for (auto _ : state) {
    state.PauseTiming();
    // Puts back the points that the previous iteration dropped; otherwise later iterations would
    // find nothing left to remove.
    Fill(well, times);
    state.ResumeTiming();
    well.DropNonPositiveTimes();
    benchmark::DoNotOptimize(well.RemoveDuplicateTimes());
  }
  // Counts the points put in, not those kept.
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_DropNonPositiveAndDuplicates)->Unit(benchmark::kMillisecond);

// One pass of the observation filter with every rule on, as the editor's grid applies it.
void BM_ObsFilterPass(benchmark::State& state) {
  std::vector<double> times = ShuffledTimes();
  std::sort(times.begin(), times.end());
  for (auto _ : state) {
    // A new record for each pass, so no state from the pass before can affect what is kept.
    ObsFilterRecord rec;
    rec.bRange = rec.bMinTime = 1;
    rec.bDecimate = rec.bLogTime = rec.bValueChange = rec.bEveryNth = 1;
    rec.dMinLogTimeChange = 0.01;
    rec.dMinValueChange = 0.05;
    rec.nEvery = 50;
    int nKept = 0;
    for (int i = 0; i < kPoints; ++i) {
      // Since the times are sorted, the non-positive ones come first; the absolute value keeps the
      // root real for them.
      double t = times[i], s = std::sqrt(std::fabs(t));
      nKept += ObsFilterCallback(rec, t, s);
    }
    benchmark::DoNotOptimize(nKept);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ObsFilterPass)->Unit(benchmark::kMicrosecond);

void BM_RateFilterPass(benchmark::State& state) {
  for (auto _ : state) {
    RateFilterRecord rec;
    rec.bRange = rec.bMinTime = rec.bMinRate = 1;
    rec.bDecimate = rec.bRateChange = 1;
    rec.dMinRateChange = 5.0;
    int nKept = 0;
    for (int i = 0; i < kPoints; ++i) {
      // The rate climbs by 0.1 from 100.0 to 109.6, then falls back by 9.6 at every 97th point, a
      // jump above the minimum change of 5.0 that a single step stays below.
      double t = 0.01 * i, Q = 100.0 + (i % 97) * 0.1;
      nKept += RatesFilterCallback(rec, t, Q);
    }
    benchmark::DoNotOptimize(nKept);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_RateFilterPass)->Unit(benchmark::kMicrosecond);

}  // namespace

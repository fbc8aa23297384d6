// The time of one value of every solution of the document over the range a fit
// can go: each class chosen on the small data set of its test type
// (tests/model/catalogue_sweep_data.h), and for the solutions that take partial
// penetration also on the same data set with screened wells and with a shallow
// piezometer, its curves evaluated
// at t = 1e-4 to 1e6 (three a decade) for the plot types the views offer, over a
// sample of the box of the parameters' validity limits: the defaults, each
// parameter alone at either limit, the box's two corners of all lower and all
// upper limits, and a Latin hypercube of kLatinSamples points (fixed seed; a
// parameter whose limits span more than two decades is sampled on a log scale).
//
// Every call differs from the one before in its parameters, as in a fit, where a
// cache keyed on them answers nothing: the parameter vectors change innermost,
// and T (the first parameter) moves by a few 1e-12 at each call besides.
//
// Each value is timed on its own (the thread's CPU time), the least of kPasses passes over
// the sweep; the counters give the worst ("worst_us"), the 99th percentile ("p99_us") and
// the median ("median_us") of one value in microseconds, over "values" values; the label
// tells where the worst was. One iteration per solution (the sweep is the measurement);
// pin it to a core:
//
//   taskset -c 3 build/bench/bench_catalogue_range_sweep [--benchmark_filter=Neuman]

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../tests/model/catalogue_sweep_data.h"
#include "model/solution_catalogue.h"

using namespace veld;
using veld::test::CSweepDataSet;

namespace {

constexpr int kLatinSamples = 24;
constexpr int kTimesPerDecade = 3;
constexpr unsigned kSeed = 20261214;
constexpr int kPasses = 2;

// The data sets: the three test types, then pumping and constant-head tests whose
// wells are screened over 10-20 m of the 50 m aquifer (the observation well over
// 20-30 m), with the partial-penetration option on; last the pumping test with both
// wells 50 m further along x, for the solutions whose strips stand at coordinates of
// their own (kOffsetClasses): at their default stream position (x = 0) the pumping
// well of the other data sets stands on the stream's edge, where no fit of a well
// beside a stream goes. Last the pumping test with a fully screened pumping well seen at a
// piezometer 0.5 m below the water table (a hundredth of the thickness), where the
// unconfined series' terms turn slowly and their tails take routes of their own.
enum DataSetKind {
  kPumping,
  kConstantHead,
  kSlug,
  kPumpingScreened,
  kConstantHeadScreened,
  kPumpingOffset,
  kPumpingShallowPiezometer,
  kDataSetKinds
};
constexpr const char* kDataSetNames[kDataSetKinds] = {"Pumping",          "ConstantHead",        "Slug",
                                                      "PumpingScreened",  "ConstantHeadScreened", "PumpingOffStream",
                                                      "PumpingShallowPiezometer"};
constexpr double kShallowPiezometerDepth = 0.5;
constexpr double kWellOffset = 50.0;
constexpr const char* kOffsetClasses[] = {"CSolButlerTsou2001", "CSolButlerTsou2001Dike"};

int TestTypeOf(int nKind) {
  switch (nKind) {
    case kPumping:
    case kPumpingScreened:
    case kPumpingOffset:
    case kPumpingShallowPiezometer:
      return kTestPumping;
    case kSlug:
      return kTestSlug;
    default:
      return kTestConstantHead;
  }
}

CSweepDataSet& DataSet(int nKind) {
  // One data set per kind for the whole run: building a document is not timed.
  static std::map<int, std::unique_ptr<CSweepDataSet>> sets;
  auto& p = sets[nKind];
  if (!p) {
    p = std::make_unique<CSweepDataSet>(TestTypeOf(nKind));
    if (nKind == kPumpingScreened || nKind == kConstantHeadScreened) {
      for (size_t i = 0; i < p->doc.m_wells.size(); ++i)
        p->doc.m_wells[i]->SetScreen(i == 0 ? 10.0 : 20.0, i == 0 ? 20.0 : 30.0, 0.0, 0.0, 1.0,
                                     kPartialPenetration);
      p->doc.m_bPartialPenetration = 1;
      p->doc.CheckErrors();
    }
    if (nKind == kPumpingShallowPiezometer) {
      p->doc.m_wells[0]->SetScreen(0.0, p->doc.m_dThickness, 0.0, 0.0, 1.0, kFullPenetration);
      for (size_t i = 1; i < p->doc.m_wells.size(); ++i)
        p->doc.m_wells[i]->SetScreen(0.0, 0.0, kShallowPiezometerDepth, 0.0, 1.0, kPiezometer);
      p->doc.m_bPartialPenetration = 1;
      p->doc.CheckErrors();
    }
    if (nKind == kPumpingOffset) {
      for (auto& w : p->doc.m_wells) w->SetPosition(w->GetX() + kWellOffset, 0.0);
      p->doc.CheckErrors();
    }
  }
  return *p;
}

// Parameter i's value at the share u (0..1) of its validity range.
double AtShare(const ParamRecord& rec, int i, double u) {
  const double lo = rec.m_paramLowerLimit[i], hi = rec.m_paramUpperLimit[i];
  if (lo > 0.0 && hi > 100.0 * lo) return lo * std::pow(hi / lo, u);
  return lo + u * (hi - lo);
}

// The sample of the parameter box described at the top.
std::vector<std::vector<double>> ParameterSample(const CSweepDataSet& data) {
  const std::vector<double> defaults = data.RecordValues();
  const ParamRecord& rec = data.doc;
  std::vector<int> free;
  for (int i = 1; i <= rec.m_nParamCount; ++i)
    if (std::abs(rec.m_paramLowerLimit[i]) < 1e300 && std::abs(rec.m_paramUpperLimit[i]) < 1e300 &&
        rec.m_paramLowerLimit[i] < rec.m_paramUpperLimit[i])
      free.push_back(i);
  std::vector<std::vector<double>> sample{defaults};
  for (int i : free)
    for (double u : {0.0, 1.0}) {
      sample.push_back(defaults);
      sample.back()[static_cast<size_t>(i)] = AtShare(rec, i, u);
    }
  if (free.empty()) return sample;
  for (double u : {0.0, 1.0}) {
    sample.push_back(defaults);
    for (int i : free) sample.back()[static_cast<size_t>(i)] = AtShare(rec, i, u);
  }
  std::mt19937 gen(kSeed);
  std::uniform_real_distribution<double> within(0.0, 1.0);
  std::vector<std::vector<double>> latin(kLatinSamples, defaults);
  for (int i : free) {
    std::vector<int> strata(kLatinSamples);
    for (int k = 0; k < kLatinSamples; ++k) strata[static_cast<size_t>(k)] = k;
    std::shuffle(strata.begin(), strata.end(), gen);
    for (int k = 0; k < kLatinSamples; ++k)
      latin[static_cast<size_t>(k)][static_cast<size_t>(i)] =
          AtShare(rec, i, (strata[static_cast<size_t>(k)] + within(gen)) / kLatinSamples);
  }
  sample.insert(sample.end(), latin.begin(), latin.end());
  return sample;
}

// The thread's CPU time: on a loaded machine a value's wall time would count the time
// the thread waited for a core.
double ThreadMicroseconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return 1e6 * static_cast<double>(ts.tv_sec) + 1e-3 * static_cast<double>(ts.tv_nsec);
}

void BM_RangeSweep(benchmark::State& state, size_t nObject, int nKind) {
  CSweepDataSet& data = DataSet(nKind);
  CSolutionBase& s = *data.doc.m_solutions.Objects()[nObject];
  data.Choose(s);
  std::vector<std::vector<double>> sample = ParameterSample(data);
  const std::vector<int> plots = data.SweptPlots(s);
  std::vector<double> times;
  for (int i = -4 * kTimesPerDecade; i <= 6 * kTimesPerDecade; ++i)
    times.push_back(std::pow(10.0, double(i) / kTimesPerDecade));
  // Each value is timed in kPasses passes over the whole sweep, and its time is the least:
  // an interrupt of the machine (a loaded or virtual one takes many) inflates one
  // measurement, not the value's cost, and between a value's passes every other value of
  // the sweep runs, so that no cache is warmer for it than in a fit.
  std::vector<double> spent;
  struct Where {
    int nPlot;
    double t;
    size_t nSample;
  };
  std::vector<Where> where;
  for (auto _ : state) {
    spent.clear();
    where.clear();
    long nCall = 0;
    for (int nPass = 0; nPass < kPasses; ++nPass) {
      size_t i = 0;
      for (int nPlot : plots)
        for (double t : times)
          for (size_t k = 0; k < sample.size(); ++k, ++i) {
            std::vector<double>& params = sample[k];
            const double T = params[1];
            params[1] = T * (1.0 + 1e-12 * static_cast<double>(1 + nCall++ % 997));
            double v = 0.0;
            const double dStart = ThreadMicroseconds();
            data.Evaluate(s, params, nPlot, t, v);
            const double dStop = ThreadMicroseconds();
            benchmark::DoNotOptimize(v);
            params[1] = T;
            if (nPass == 0) {
              spent.push_back(dStop - dStart);
              where.push_back({nPlot, t, k});
            } else {
              spent[i] = std::min(spent[i], dStop - dStart);
            }
          }
    }
  }
  std::string strWorst;
  if (!spent.empty()) {
    const size_t nWorst = static_cast<size_t>(std::max_element(spent.begin(), spent.end()) - spent.begin());
    const Where& w = where[nWorst];
    char sz[48];
    std::snprintf(sz, sizeof sz, "worst: plot %d t %g at", w.nPlot, w.t);
    strWorst = sz;
    const std::vector<double>& params = sample[w.nSample];
    for (size_t i = 1; i < params.size() && i <= static_cast<size_t>(data.doc.m_nParamCount); ++i) {
      std::snprintf(sz, sizeof sz, " %s=%g", data.doc.m_paramNames[static_cast<int>(i)].c_str(), params[i]);
      strWorst += sz;
    }
  }
  if (spent.empty()) return;
  std::sort(spent.begin(), spent.end());
  const auto at = [&](double q) {
    return spent[std::min(spent.size() - 1, static_cast<size_t>(q * static_cast<double>(spent.size())))];
  };
  state.counters["worst_us"] = spent.back();
  state.counters["p99_us"] = at(0.99);
  state.counters["median_us"] = at(0.5);
  state.counters["values"] = static_cast<double>(spent.size());
  state.SetLabel(strWorst);
}

// Objects in the order the document embeds them: the catalogue's places, then the
// classes kept outside it; places whose class is not built have no object.
bool RegisterAll() {
  size_t nObject = 0;
  for (auto table : {DocumentSolutionCatalogue(), EmbeddedOutsideCatalogue()})
    for (const SolutionCatalogueEntry& e : table) {
      if (!e.pfnCreate) continue;
      for (int nKind = 0; nKind < kDataSetKinds; ++nKind) {
        CSweepDataSet& data = DataSet(nKind);
        CSolutionBase& s = *data.doc.m_solutions.Objects()[nObject];
        const bool bScreened =
            nKind == kPumpingScreened || nKind == kConstantHeadScreened || nKind == kPumpingShallowPiezometer;
        if (!data.Choose(s) || (bScreened && !s.m_bPartialPenetration)) continue;
        if (nKind == kPumpingOffset &&
            std::none_of(std::begin(kOffsetClasses), std::end(kOffsetClasses),
                         [&](const char* p) { return std::strcmp(p, e.pClassName) == 0; }))
          continue;
        char szName[160];
        std::snprintf(szName, sizeof szName, "%s/0x%X/%s", e.pClassName, static_cast<unsigned>(e.nCode),
                      kDataSetNames[nKind]);
        benchmark::RegisterBenchmark(szName, BM_RangeSweep, nObject, nKind)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
      }
      ++nObject;
    }
  return true;
}
[[maybe_unused]] const bool kRegistered = RegisterAll();

}  // namespace

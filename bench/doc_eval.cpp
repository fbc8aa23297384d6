// One pass of an estimator over a data set: the observed value and weight and
// the simulated value of every global observation index, with the Theis (1935)
// solution superposed over two pumping wells of three rate periods each. The
// counter "per_observation" is the time per observation and trial vector.
//
//   build/bench/bench_doc_eval

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

constexpr int kWells = 4;
constexpr int kPointsPerWell = 250;

struct CFitDataSet {
  CFitDataSet() {
    doc.m_nTestType = kTestPumping;
    auto add = [&](double x, double y) -> CWell& {
      auto p = std::make_unique<CWell>(&ui, &profile);
      p->SetPosition(x, y);
      p->SetIndex(static_cast<int>(doc.m_wells.size()));
      doc.m_wells.push_back(std::move(p));
      return *doc.m_wells.back();
    };
    CWell& pw1 = add(0.0, 0.0);
    pw1.AddRatePeriod(0.0, 500.0, 1);
    pw1.AddRatePeriod(120.0, 800.0, 2);
    pw1.AddRatePeriod(300.0, 0.0, 3);
    CWell& pw2 = add(250.0, 0.0);
    pw2.AddRatePeriod(60.0, 300.0, 1);
    pw2.AddRatePeriod(200.0, 650.0, 2);
    pw2.AddRatePeriod(360.0, 150.0, 3);
    for (int w = 0; w < kWells; ++w) {
      CWell& ow = add(30.0 + 40.0 * w, 80.0);
      for (int i = 1; i <= kPointsPerWell; ++i)
        ow.SetObservation(std::pow(10.0, 3.0 * i / kPointsPerWell), 1.0, 1.0, i);
      ow.ComputeObsRange();
    }
    doc.m_pSolution = doc.FindSolution(0x10001);
    doc.m_bSolutionChosen = 1;
    doc.m_bMultipleWells = 1;
    doc.m_nPlotType = 1;
    doc.CheckErrors();
    const double values[] = {0.0, 25.0, 2e-4, 1.0, 50.0, 0.0, 0.0};
    for (int i = 1; i <= 6; ++i) doc.m_paramValues[i] = values[i];
  }
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
};

void BM_FitPass(benchmark::State& state) {
  CFitDataSet data;
  CVeldDoc& doc = data.doc;
  const int n = doc.m_nObservations;
  for (auto _ : state) {
    double dSum = 0.0;
    for (int i = 1; i <= n; ++i) {
      double s = 0.0, w = 0.0, v = 0.0;
      doc.GetObservationForFit(s, w, i);
      doc.SimulateObservation(v, doc.m_paramValues.Data(), i);
      dSum += w * (s - v);
    }
    benchmark::DoNotOptimize(dSum);
  }
  state.counters["per_observation"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FitPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// A contour grid of 100 x 100 nodes on the Oude Korendijk example with the Theis (1935)
// solution: the node loop with its progress callback (each node one superposed
// evaluation), and the text grid file of the result. The counter "per_node" is the time
// per node.
//
//   build/bench/bench_contour_grid

#include "model/contour_grid.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

constexpr int kLines = 100;

struct CTheisDataSet {
  CTheisDataSet() {
    doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr");
    doc.SelectSolution(0x10001);
    doc.UpdateSolutionState(0, 0);
    doc.ApplySolutionToDocument(0, 0);
    spec = GridSpecFromDocument(doc, kGridPlan, kGridUnitPumped);
    spec.nColumns = spec.nRows = kLines;
    spec.dTime = doc.m_dTimeMax;  // the end of the test
  }
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  ContourGridSpec spec;
};

// What the view's progress does besides the pump: the percentage of each node.
class CPercentOnly : public IGridProgress {
public:
  bool IsAborted() override { return false; }
  bool OnNodeDone(std::size_t k, std::size_t N) override {
    nPercent = GridPercent(k, N);
    return true;
  }
  int nPercent = 0;
};

void BM_ContourGridNodes(benchmark::State& state) {
  CTheisDataSet data;
  std::vector<double> values(data.spec.NodeCount());
  CPercentOnly progress;
  for (auto _ : state) {
    ComputeGridNodes(data.doc, data.spec, values, &progress);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["centre"] = values[values.size() / 2 + kLines / 2];
  state.counters["corner"] = values[0];
  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(values.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ContourGridNodes)->Unit(benchmark::kMillisecond);

void BM_FormatGridFile(benchmark::State& state) {
  CTheisDataSet data;
  std::vector<double> values(data.spec.NodeCount());
  ComputeGridNodes(data.doc, data.spec, values, nullptr);
  for (auto _ : state) {
    std::string str = FormatSurferAsciiGrid(values, data.spec.dXMin, data.spec.dXMax, data.spec.dYMin,
                                            data.spec.dYMax, kLines, kLines);
    benchmark::DoNotOptimize(str.data());
  }
}
BENCHMARK(BM_FormatGridFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

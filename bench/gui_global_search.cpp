// The global searches of Match > Downhill Simplex on the Dalem example with its stored
// solution: each run once through the dialog (shown, with its lists, chart, log,
// progress bar and event pump, as the user runs it) and once in the engine alone
// (no display, nothing pumped), from the same values with the same random numbers and
// settings for a run of a fraction of a second in the engine. The dialog should cost
// little more than the engine: compare the pairs. Counters: evaluations, the
// single-observation model evaluations of a run; per_evaluation, the time of each.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_gui_global_search

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <filesystem>
#include <memory>
#include <vector>

#include "estimation/global_search.h"
#include "gui/framework/framework_env.h"
#include "gui/matching/downhill_simplex_dlg.h"
#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

constexpr std::uint32_t kSeed = 20261214u;

struct CSearchSetup {
  int nMethod;
  int nMaxSteps;
  int nStepsPerTemperature;
};

// Runs long beside the dialog's fixed costs (a few hundred ms in the engine), unless
// the method converges sooner.
CSearchSetup SetupFor(int nMethod) {
  switch (nMethod) {
    case kSearchSimulatedAnnealing:
      return {nMethod, 20, 20};
    case kSearchAnnealingSimplex:
      return {nMethod, 50, 100};
    case kSearchGrid:
      return {nMethod, 25, 1};
    default:
      return {nMethod, 2000, 1};
  }
}

struct CSearchDataSet {
  CSearchDataSet() {
    bOpened = doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "dalem.vdr") == 1;
    opening.assign(doc.m_paramValues.Data(), doc.m_paramValues.Data() + kParamRecordSize);
  }
  // Every run starts from the values the data set was opened with.
  void Restore() {
    for (int i = 0; i < kParamRecordSize; ++i) doc.m_paramValues[i] = opening[static_cast<size_t>(i)];
  }
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  FrameworkEnv env{profile, ui, {}, {}};
  std::vector<double> opening;
  bool bOpened = false;
};

void Run(benchmark::State& state, bool bDialog) {
  const CSearchSetup setup = SetupFor(static_cast<int>(state.range(0)));
  CSearchDataSet ds;
  if (!ds.bOpened || !ds.doc.m_pSolution) {
    state.SkipWithError("the example did not open");
    return;
  }
  CVeldDocFitProblem problem(ds.doc);
  CSilentSearchProgress silent;
  long nEvaluations = 0;
  std::unique_ptr<CDownhillSimplexDlg> pDlg;
  for (auto _ : state) {
    // A dialog of its own for every run, as the user opens one: its log starts empty.
    state.PauseTiming();
    pDlg.reset();
    ds.Restore();
    pDlg = std::make_unique<CDownhillSimplexDlg>(ds.env);
    CDownhillSimplexDlg& dlg = *pDlg;
    dlg.Attach(ds.doc);
    dlg.OnInitDialog();
    if (bDialog) {
      dlg.show();
      QCoreApplication::processEvents();
    }
    dlg.Search().Random().InitGenrand(kSeed);
    state.ResumeTiming();
    if (bDialog) {
      dlg.MethodCombo()->setCurrentIndex(setup.nMethod);
      dlg.NField()->setText(QString::number(setup.nMaxSteps));
      dlg.MField()->setText(QString::number(setup.nStepsPerTemperature));
      dlg.OnEstimate();
    } else {
      GlobalSearchSettings s;
      s.nMethod = setup.nMethod;
      s.nMaxSteps = setup.nMaxSteps;
      s.nStepsPerTemperature = setup.nStepsPerTemperature;
      dlg.Search().SetSettings(s);
      dlg.Search().Estimate(problem, silent);
    }
    nEvaluations = dlg.Search().GetFunctionEvaluations();
  }
  state.counters["evaluations"] = static_cast<double>(nEvaluations);
  state.counters["per_evaluation"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(nEvaluations),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SearchEngine(benchmark::State& state) {
  Run(state, false);
}
void BM_SearchDialog(benchmark::State& state) {
  Run(state, true);
}

void SearchArgs(benchmark::internal::Benchmark* b) {
  b->ArgName("method")->Unit(benchmark::kMillisecond);
  for (const int n :
       {kSearchSimulatedAnnealing, kSearchDownhillSimplex, kSearchAnnealingSimplex, kSearchGrid})
    b->Arg(n);
}
BENCHMARK(BM_SearchEngine)->Apply(SearchArgs);
BENCHMARK(BM_SearchDialog)->Apply(SearchArgs);

}  // namespace

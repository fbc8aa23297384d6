// A whole Levenberg-Marquardt fit through the document: the Oude Korendijk pumping
// test (examples/oude_korendijk.vdr), Theis solution, both observation wells,
// transmissivity and storativity from the program's initial guess to convergence,
// with the document's default settings (forward differences) and with central
// differences. As during Match>Automatic, the document records no undo steps and
// the view gets no intermediate updates. Counter "evaluations": single-observation
// model evaluations per fit. Goal: under 1 ms per fit on one core.
//
//   build/bench/bench_lm_fit

#include <benchmark/benchmark.h>

#include <filesystem>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "estimation/levenberg_marquardt.h"
#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

struct COudeKorendijk {
  COudeKorendijk() {
    doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr");
    doc.m_pSolution = doc.FindSolution(0x10001);
    doc.m_bSolutionChosen = 1;
    doc.m_nSolutionGroup = doc.m_pSolution->GetGroup();
    doc.m_nSolutionIndex = doc.m_pSolution->GetIndex();
    doc.UpdateSolutionState(0, 0);
    doc.m_bUndoEnabled = 0;
    const int n = doc.m_nParamCount;
    auto copy = [n](auto& series) {
      using T = std::remove_reference_t<decltype(series[0])>;
      return std::vector<T>(series.Data(), series.Data() + n + 1);
    };
    values = copy(doc.m_paramValues);
    factors = copy(doc.m_paramFactors);
    lower = copy(doc.m_paramMin);
    upper = copy(doc.m_paramMax);
    active = copy(doc.m_paramActive);
    kinds = copy(doc.m_paramKinds);
    for (int i = 1; i <= n; ++i) names.push_back(doc.m_paramNames[i]);
  }
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  std::vector<double> values, factors, lower, upper;
  std::vector<int> active, kinds;
  std::vector<std::string> names;
};

void BM_OudeKorendijkTheisFit(benchmark::State& state) {
  COudeKorendijk ok;
  CVeldDocFitProblem problem(ok.doc);
  CSilentProgress progress;
  CLevenbergMarquardt engine;
  EstimationSettings settings;
  settings.bIntermediateUpdates = 0;
  engine.SetEstimationSettings(settings);
  AdvancedEstimationSettings advanced;
  advanced.nDerivativeMethod = static_cast<int>(state.range(0));
  engine.SetAdvancedSettings(advanced);
  long nEvaluations = 0;
  int nIterations = 0;
  for (auto _ : state) {
    engine.SetParameterArrays(ok.values, ok.factors, ok.lower, ok.upper, ok.active, ok.kinds, ok.names,
                              ok.doc.m_nParamCount);
    const EstimationOutcome& out = engine.Estimate(problem, progress);
    if (out.nEnd != EstimationEnd::Converged) state.SkipWithError(out.strMessage.c_str());
    nEvaluations = out.nEvaluations;
    nIterations = out.nIterations;
  }
  state.counters["evaluations"] = static_cast<double>(nEvaluations);
  state.counters["iterations"] = nIterations;
  state.SetLabel(state.range(0) ? "central differences" : "forward differences");
}
BENCHMARK(BM_OudeKorendijkTheisFit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

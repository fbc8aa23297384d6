// A whole Levenberg-Marquardt fit through the document: the Oude Korendijk pumping
// test (examples/oude_korendijk.vdr), Theis solution, both observation wells,
// transmissivity and storativity from the program's initial guess to convergence,
// with the document's default settings (forward differences) and with central
// differences. As during Match>Automatic, the document records no undo steps and
// the view gets no intermediate updates. Counter "evaluations": single-observation
// model evaluations per fit. Goal: under 1 ms per fit on one core. Then a four-parameter
// Moench (1997) fit over 70 observations straight through the engine.
//
//   build/bench/bench_lm_fit

#include <benchmark/benchmark.h>

#include <cmath>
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
#include "solutions/sol_moench1997.h"
#include "solutions/solution_base.h"
#include "support/repeated_fit.h"

using namespace veld;

namespace {

struct COudeKorendijk {
  COudeKorendijk() {
    doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr");
    doc.m_pSolution = doc.FindSolution(0x10001);
    doc.m_bSolutionChosen = 1;
    doc.m_nSolutionGroup = doc.m_pSolution->GetGroup();
    doc.m_nSolutionIndex = doc.m_pSolution->GetIndex();
    // The example stores its fitted T and S; without them the program guesses
    // from the data, as for a user's first fit.
    doc.SetNamedValue(kSlotTransmissivity, 0.0);
    doc.UpdateSolutionState(0, 0);
    doc.m_bUndoEnabled = 0;
    const int n = doc.m_nParamCount;
    auto copy = [n](auto& series) {
      using T = std::remove_reference_t<decltype(series[0])>;
      return std::vector<T>(series.Data(), series.Data() + n + 1);
    };
    start.values = copy(doc.m_paramValues);
    start.factors = copy(doc.m_paramFactors);
    start.lower = copy(doc.m_paramMin);
    start.upper = copy(doc.m_paramMax);
    start.active = copy(doc.m_paramActive);
    start.kinds = copy(doc.m_paramKinds);
    for (int i = 1; i <= n; ++i) start.names.push_back(doc.m_paramNames[i]);
    start.nParams = n;
  }
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  bench::FitStart start;
};

void BM_OudeKorendijkTheisFit(benchmark::State& state) {
  COudeKorendijk ok;
  CVeldDocFitProblem problem(ok.doc);
  CLevenbergMarquardt engine;
  EstimationSettings settings;
  settings.m_nSensitivityMethod = static_cast<int>(state.range(0));
  bench::RunRepeatedFit(state, engine, problem, ok.start, settings);
  state.counters["T_start"] = ok.start.values[1];
  state.SetLabel(state.range(0) ? "central differences" : "forward differences");
}
BENCHMARK(BM_OudeKorendijkTheisFit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Moench (1997) fitted to 70 drawdowns at a screened observation well 10 from a partially
// penetrating pumping well (b = 10, r_w = r_c = 0.1, skin 2, alpha 1), spread evenly in log
// over 1e-3 to 1e4 and drawn from T = 1, S = 1e-3, Sy = 0.1, beta = 0.5 with a 1 % ripple:
// T, S, Sy and beta estimated from twice, thrice, half and twice those values, or from within
// 30 % of them as after a type-curve match. Goal: under 1 s per fit. From the far start the
// first steps overshoot the lower limits of S and beta; they stop at a tenth of the value
// instead of on the guards (1e-20 and 1e-10; at beta = 1e-10 the series would take 5130
// terms, of which it sums 200 and estimates the rest). Both starts must end on the same
// parameters and residual sum of squares ("rss").
class CMoenchDrawdowns : public IEstimationProblem {
public:
  CMoenchDrawdowns() {
    m_sol.SetThickness(10.0);
    m_sol.m_bPartialPenetrationOn = true;
    m_sol.SetObservationWell({10.0, 0.0, 0.05, 0.05, 0.0, 0.0, 5.0, 9.0, 7.0, 1});
    m_sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 6.0, 0.0, 1});
    m_sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
    for (int i = 0; i < kCount; ++i) {
      m_times.push_back(1e-3 * std::pow(10.0, 7.0 * i / (kCount - 1)));
      double s = 0.0;
      Simulate(i + 1, kTrue, s);
      m_observed.push_back(s * (1.0 + 0.01 * std::sin(3.0 * i)));
    }
  }
  int GetObservationCount() const override { return kCount; }
  void GetObservation(int i, double& dObserved, double& dWeight) const override {
    dObserved = m_observed[static_cast<std::size_t>(i - 1)];
    dWeight = 1.0;
  }
  bool Simulate(int i, std::span<const double> b, double& dSimulated) const override {
    m_sol.SetParameters(b.data(), 1.0);
    dSimulated = m_sol.EvaluateAt(m_times[static_cast<std::size_t>(i - 1)]);
    return std::isfinite(dSimulated);
  }
  void ApplyParameterValues(std::span<const double>) override {}

  static constexpr int kCount = 70;
  static constexpr double kTrue[] = {0.0, 1.0, 1e-3, 0.1, 0.5, 2.0, 0.1, 0.1, 1.0};

private:
  mutable CSolMoench1997 m_sol;
  std::vector<double> m_times, m_observed;
};

void BM_Moench1997FourParameterFit(benchmark::State& state) {
  CMoenchDrawdowns problem;
  CLevenbergMarquardt engine;
  bench::FitStart start;
  start.values = state.range(0) ? std::vector<double>{0.0, 1.3, 7e-4, 0.13, 0.35, 2.0, 0.1, 0.1, 1.0}
                                : std::vector<double>{0.0, 2.0, 3e-3, 0.05, 1.0, 2.0, 0.1, 0.1, 1.0};
  start.factors.assign(9, 1.0);
  start.lower = {0.0, 1e-20, 1e-20, 1e-10, 1e-10, -100.0, 1e-10, 0.0, 1e-30};
  start.upper = {0.0, 1e10, 1.0, 1.0, 1e5, 1000.0, 1e10, 1e4, 1e30};
  start.active = {0, 1, 1, 1, 1, 0, 0, 0, 0};
  start.kinds = {0, 2, 0, 0, 0, 0, 4, 4, 8};
  start.names = {"T", "S", "Sy", "beta", "Sw", "r(w)", "r(c)", "alpha"};
  start.nParams = 8;
  const double dRss = bench::RunRepeatedFit(state, engine, problem, start).dRss;
  std::vector<double> fitted(9, 0.0);
  engine.GetParameterValues(fitted);
  state.counters["T"] = fitted[1];
  state.counters["S"] = fitted[2];
  state.counters["Sy"] = fitted[3];
  state.counters["beta"] = fitted[4];
  state.counters["rss"] = dRss;
  state.SetLabel(state.range(0) ? "from within 30 %" : "from 2, 3, 1/2 and 2 times the values");
}
BENCHMARK(BM_Moench1997FourParameterFit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once
// A small data set of each test type on which any solution of the catalogue can
// be chosen and evaluated: a pumping well with a Theis-shaped drawdown and its
// recovery at an observation well; a constant-head well with its discharge; a slug
// test well with a decaying head. The catalogue tests and the sweep benchmark
// choose every solution of the matching type on it the way the chooser does and
// evaluate it for the plot types the views offer.

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "model/eval_request.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

namespace veld::test {

inline constexpr double kStopTime = 1000.0;  // pumping stops, recovery follows

// Ui: the document's user interface (a test may answer the sheets it opens).
template <class Ui = CRecordingUi>
class CSweepDataSetFor {
public:
  explicit CSweepDataSetFor(int nTestType) {
    doc.m_nTestType = nTestType;
    doc.m_dThickness = 50.0;
    switch (nTestType) {
      case kTestPumping:
        BuildPumping();
        break;
      case kTestConstantHead:
        BuildConstantHead();
        break;
      default:
        BuildSlug();
        break;
    }
    doc.m_dDistanceDrawdownTime = 100.0;
    doc.CheckErrors();
  }

  // Makes s current as the chooser does when its test type is the data set's; the
  // record then holds the parameters s gives itself.
  bool Choose(CSolutionBase& s) {
    if (s.GetTestType() != doc.m_nTestType) return false;
    doc.m_pSolution = &s;
    doc.m_bSolutionChosen = 1;
    doc.m_nSolutionGroup = s.GetGroup();
    doc.m_nSolutionIndex = s.GetIndex();
    doc.UpdateSolutionState(0, 0);
    return true;
  }

  std::vector<double> RecordValues() const {
    const double* p = doc.m_paramValues.Data();
    return {p, p + doc.m_paramValues.GetSize()};
  }

  // The plot types the views offer for s on this data set, whose curves the
  // solution computes: displacement-time, composite, discharge of a constant-head
  // test, derivative (the flow plots differ from it only in their axes),
  // residual drawdown, Agarwal and distance-drawdown.
  std::vector<int> OfferedPlots(const CSolutionBase& s) const {
    const bool bSlug = doc.m_nTestType == kTestSlug;
    const bool bPumping = doc.m_nTestType == kTestPumping;
    const bool bRecoveryOnly = s.UsesRecoveryPeriodOnly();
    const bool bSinglePumpingWell = doc.m_pumpingWells.size() <= 1;
    std::vector<int> plots;
    if (!bRecoveryOnly) plots.push_back(1);
    if (!bSlug && doc.m_bCompositeAvailable) plots.push_back(2);
    if (s.m_bConstantHead) plots.push_back(6);
    if (bPumping && !bRecoveryOnly) plots.push_back(7);
    if (!bSlug) {
      if (bPumping ? doc.m_bRecoveryAllowed && bSinglePumpingWell : s.m_bRecovery && !bRecoveryOnly)
        plots.push_back(12);
      if (s.m_bAgarwal) plots.push_back(13);
    }
    if (bPumping && bSinglePumpingWell && !bRecoveryOnly &&
        !(doc.m_bVariableRate && s.m_bVariableRateDistance))
      plots.push_back(14);
    if (plots.empty()) plots.push_back(12);  // a recovery-only solution draws the recovery
    return plots;
  }

  // The plot types a sweep over times evaluates: those offered, less the derivative
  // and the plots that repeat Displacement-Time's values on other axes.
  std::vector<int> SweptPlots(const CSolutionBase& s) const {
    std::vector<int> plots;
    for (int nPlot : OfferedPlots(s)) {
      if (nPlot == 2 || nPlot == 7) continue;
      if (nPlot == 12 && doc.m_nTestType == kTestPumping && !s.UsesRecoveryPeriodOnly()) continue;
      plots.push_back(nPlot);
    }
    return plots;
  }

  // The value a view draws for plot type nPlot at time (or distance) t at the
  // first observation well; false where the curve has no value. Unguarded, the
  // value as computed, before the guard that keeps rounding from crossing 0.
  bool Evaluate(CSolutionBase& s, const std::vector<double>& params, int nPlot, double t, double& v,
                bool bUnguarded = false) const {
    const EvalRequest req = Request(s, params, nPlot, EvalMode::Curve, bUnguarded);
    if (nPlot == 7) return doc.SimulateDerivative(req, t, v, 0, 1) != 0;
    return doc.SimulateCurveValue(req, t, v, 0) != 0;
  }
  // The value a fit compares with an observation at time t of the first observation
  // well (the superposition behind residuals and estimation), for plot type nPlot.
  bool EvaluateObservation(CSolutionBase& s, const std::vector<double>& params, int nPlot, double t, double& v,
                           bool bUnguarded = false) const {
    const EvalRequest req = Request(s, params, nPlot, EvalMode::Observation, bUnguarded);
    return doc.SimulateDisplacement(req, t, v, *doc.m_observationWells.front()) != 0;
  }

  Ui ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};

  // Theis drawdown of 100 m3/min with T = 1 m2/min, S = 1e-4 at distance r, and its
  // recovery after kStopTime.
  static double TheisAt(double r, double t) {
    const auto s = [r](double te) {
      return te > 0.0 ? 100.0 / (4.0 * M_PI) * -std::expint(-r * r * 1e-4 / (4.0 * te)) : 0.0;
    };
    return s(t) - s(t - kStopTime);
  }
  // Observations at the times every well of the data set is read at.
  template <class Fn>
  static void SetObservations(CWell& w, Fn fnValue) {
    int i = 1;
    for (double lg = -0.5; lg <= 3.45; lg += 0.25) {
      const double t = std::pow(10.0, lg);
      w.SetObservation(t, fnValue(t), 1.0, i++);
    }
    w.ComputeObsRange();
  }

private:
  static EvalRequest Request(CSolutionBase& s, const std::vector<double>& params, int nPlot, EvalMode nMode,
                             bool bUnguarded) {
    EvalRequest req;
    req.bUnguarded = bUnguarded;
    req.pSolution = &s;
    req.params = std::span<const double>(params);
    req.nPlotType = nPlot;
    req.nMode = nMode;
    return req;
  }
  CWell& AddWell(double x, double rw) {
    CWell& w = *doc.AddNewWell();
    w.SetPosition(x, 0.0);
    w.SetRadii(rw, rw, rw, 0.0, 0.0);
    return w;
  }
  static double TheisAt10m(double t) { return TheisAt(10.0, t); }
  void BuildPumping() {
    CWell& pw = AddWell(0.0, 0.1);
    pw.AddRatePeriod(0.0, 100.0, 1);
    pw.AddRatePeriod(kStopTime, 0.0, 2);
    pw.ComputeRateRange();
    pw.ScanRecovery();
    SetObservations(AddWell(10.0, 0.05), &TheisAt10m);
  }

  // Discharge of a well held 1 m below static, falling with time, then recovery.
  static double Discharge(double t) { return t < kStopTime ? 0.5 / std::log10(10.0 + t) : 0.02; }
  void BuildConstantHead() {
    CWell& w = AddWell(0.0, 0.1);
    w.m_dConstantHead = 1.0;
    w.AddRatePeriod(0.0, 1.0, 1);
    w.AddRatePeriod(kStopTime, 0.0, 2);
    w.ComputeRateRange();
    w.ScanRecovery();
    SetObservations(w, &Discharge);
    w.RefreshRates();
  }

  // Head decaying from H0 = 1 m in a well screened from 5 to 15 m in 50 m.
  static double SlugHead(double t) { return std::exp(-t / 30.0); }
  void BuildSlug() {
    CWell& w = AddWell(0.0, 0.05);
    w.SetSlugScreen(5.0, 15.0, 0.0);
    w.SetInitialDisplacement(1.0);
    w.SetStaticWaterColumn(15.0);
    SetObservations(w, &SlugHead);
  }
};

using CSweepDataSet = CSweepDataSetFor<>;

// The name a parameterised test gives the data set of a test type.
inline const char* TestTypeLabel(int nTestType) {
  switch (nTestType) {
    case kTestPumping:
      return "Pumping";
    case kTestSlug:
      return "Slug";
    default:
      return "ConstantHead";
  }
}

}  // namespace veld::test

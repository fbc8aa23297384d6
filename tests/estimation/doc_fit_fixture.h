#pragma once
// An example data set opened in a document with one solution chosen and its
// initial guess made from the data, the engine loaded from it as the Estimation
// page loads it, and the RSS of any parameter vector straight from the document.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "../model/doc_test_helpers.h"
#include "estimation/levenberg_marquardt.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

namespace veld {

// Ui: the document's user interface (a GUI test passes one that runs real dialogs).
template <class Ui>
struct DocFitFixtureFor {
  DocFitFixtureFor(const char* pExample, std::uint32_t nCode) {
    bOpened = doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / pExample) == 1;
    if (bOpened) DropStoredSolution(doc);
    doc.m_pSolution = doc.FindSolution(nCode);
    if (!bOpened || !doc.m_pSolution) return;
    doc.m_bSolutionChosen = 1;
    doc.m_nSolutionGroup = doc.m_pSolution->GetGroup();
    doc.m_nSolutionIndex = doc.m_pSolution->GetIndex();
    doc.UpdateSolutionState(0, 0);  // the initial guess from the data
  }
  void Load(CLevenbergMarquardt& e, const EstimationSettings& s) {
    const int n = doc.m_nParamCount;
    auto span = [n](auto& series) { return std::span(series.Data(), static_cast<size_t>(n) + 1); };
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(doc.m_paramNames[i]);
    e.SetObservationCount(doc.m_nObservations);
    e.SetParameterArrays(span(doc.m_paramValues), span(doc.m_paramFactors), span(doc.m_paramMin),
                         span(doc.m_paramMax), span(doc.m_paramActive), span(doc.m_paramKinds), names, n);
    e.SetEstimationSettings(s);
  }
  // The document's parameter vector (all kParamRecordSize entries).
  std::vector<double> Parameters() const {
    return std::vector<double>(doc.m_paramValues.Data(), doc.m_paramValues.Data() + kParamRecordSize);
  }
  // RSS of a parameter vector over every observation with positive weight.
  double Rss(const std::vector<double>& p) {
    double r = 0.0;
    for (int i = 1; i <= doc.m_nObservations; ++i) {
      double o = 0.0, w = 0.0, s = 0.0;
      doc.GetObservationForFit(o, w, i);
      if (!(w > 0.0)) continue;
      doc.SimulateObservation(s, p.data(), i);
      r += (w * (o - s)) * (w * (o - s));
    }
    return r;
  }
  Ui ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  bool bOpened = false;
};

using DocFitFixture = DocFitFixtureFor<CRecordingUi>;

// Every estimation setting away from its default, each inside the range the sheet
// accepts (the values a user may enter), so a run takes them all.
inline EstimationSettings NonDefaultEstimationSettings() {
  EstimationSettings s;
  s.m_nMaxIterations = 17;
  s.m_dRTOL = 2.5e-11;
  s.m_dBTOL = 3.5e-11;
  s.m_dGTOL = 4.5e-11;
  s.m_dETOL = 5.5e-6;
  s.m_bUpdateDisplay = 0;
  s.m_bShowActivity = 0;
  s.m_nInitialLambdaMode = 1;
  s.m_dInitialLambda = 0.0025;
  s.m_nLambdaMethod = 3;
  s.m_dLambdaGamma = 4.25;
  s.m_dLambdaBeta = 1.75;
  s.m_nLambdaP = 5;
  s.m_bDecomposition = 1;
  s.m_nSensitivityMethod = 1;
  s.m_dDecompositionThreshold = 2.5e7;
  s.m_nWeightingMethod = 2;
  return s;
}

}  // namespace veld

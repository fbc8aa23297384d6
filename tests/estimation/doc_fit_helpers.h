#pragma once
// What the fits through the document share: the engine loaded from the document's
// parameter record as the Estimation page loads it, and the weighted residual sum
// of squares of a trial vector straight from the document (independent of the engine).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "estimation/levenberg_marquardt.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld::test {

// Opens an example data set and chooses a solution as the chooser does, the initial
// guesses from the data included. False when either is missing.
inline bool OpenWithSolution(CVeldDoc& doc, const std::filesystem::path& file, std::uint32_t nCode) {
  const bool bOpened = doc.OnOpenDocument(file) == 1;
  doc.m_pSolution = doc.FindSolution(nCode);
  if (!bOpened || !doc.m_pSolution) return false;
  doc.m_bSolutionChosen = 1;
  doc.m_nSolutionGroup = doc.m_pSolution->GetGroup();
  doc.m_nSolutionIndex = doc.m_pSolution->GetIndex();
  doc.UpdateSolutionState(0, 0);
  return true;
}

inline void LoadEngineFromDocument(CVeldDoc& doc, CLevenbergMarquardt& e, const EstimationSettings& s) {
  const int n = doc.m_nParamCount;
  auto span = [n](auto& series) { return std::span(series.Data(), static_cast<size_t>(n) + 1); };
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back(doc.m_paramNames[i]);
  e.SetObservationCount(doc.m_nObservations);
  e.SetParameterArrays(span(doc.m_paramValues), span(doc.m_paramFactors), span(doc.m_paramMin),
                       span(doc.m_paramMax), span(doc.m_paramActive), span(doc.m_paramKinds), names, n);
  e.SetEstimationSettings(s);
}

// RSS with parameters 1 and 2 replaced by a and b.
inline double DocumentRss(CVeldDoc& doc, double a, double b) {
  std::vector<double> p(doc.m_paramValues.Data(), doc.m_paramValues.Data() + kParamRecordSize);
  p[1] = a;
  p[2] = b;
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

}  // namespace veld::test

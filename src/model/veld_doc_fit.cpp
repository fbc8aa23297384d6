// The document's side of a fit: CVeldDocFitProblem and the write-back of an
// accepted parameter vector.

#include "model/veld_doc_fit.h"

#include <algorithm>
#include <cmath>

#include "model/doc_observer.h"
#include "model/veld_doc.h"

namespace veld {

void CVeldDoc::ApplyParameterValues(const double* pValues) {
  if (ShowsSolutionCurves(m_nPlotType)) ApplyParameterValuesAndNotify(pValues);
}

CVeldDocFitProblem::CVeldDocFitProblem(CVeldDoc& doc)
    : m_doc(doc), m_record(static_cast<size_t>(kParamRecordSize), 0.0) {}

int CVeldDocFitProblem::GetObservationCount() const {
  if (m_doc.m_nPlotType == 14) {
    const auto nWells = static_cast<int>(m_doc.m_observationWells.size());
    return m_doc.m_bFirstObsWellOnly ? std::min(nWells, 1) : nWells;
  }
  return m_doc.m_nObservations;
}

void CVeldDocFitProblem::GetObservation(int i, double& dObserved, double& dWeight) const {
  m_doc.GetObservationForFit(dObserved, dWeight, i);
}

const double* CVeldDocFitProblem::Record(std::span<const double> b) const {
  // Slots past the vector keep the document's own values.
  for (size_t i = 0; i < m_record.size(); ++i)
    m_record[i] = i < b.size() ? b[i]
                               : (static_cast<int>(i) < m_doc.m_paramValues.GetSize()
                                      ? m_doc.m_paramValues[static_cast<int>(i)]
                                      : 0.0);
  return m_record.data();
}

bool CVeldDocFitProblem::Simulate(int i, std::span<const double> b, double& dSimulated) const {
  // A const request: a trial vector is evaluated without a write into the document.
  const EvalRequest req = m_doc.CurrentEvalRequest(Record(b));
  return m_doc.SimulateObservation(req, dSimulated, i) != 0 && std::isfinite(dSimulated);
}

void CVeldDocFitProblem::ApplyParameterValues(std::span<const double> b) {
  m_doc.ApplyParameterValues(Record(b));
}

}  // namespace veld

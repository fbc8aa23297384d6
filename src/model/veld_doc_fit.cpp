// The document's side of a fit: CVeldDocFitProblem and the write-back of an
// accepted parameter vector.

#include "model/veld_doc_fit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "estimation/levenberg_marquardt.h"
#include "model/doc_observer.h"
#include "model/veld_doc.h"
#include "numerics/text_utils.h"
#include "platform/ui_services.h"
#include "solutions/solution_base.h"

namespace veld {

// The vector is passed on only while the current plot type shows solution curves; on the others
// the call does nothing and the caller is not told.
void CVeldDoc::ApplyParameterValues(const double* pValues) {
  if (ShowsSolutionCurves(m_nPlotType)) ApplyParameterValuesAndNotify(pValues);
}

// The problem keeps a reference, so the document must outlive it. The record buffer is sized once
// here and refilled by Record.
CVeldDocFitProblem::CVeldDocFitProblem(CVeldDoc& doc)
    : m_doc(doc), m_record(static_cast<size_t>(kParamRecordSize), 0.0) {}

// A distance-drawdown plot counts one observation per observation well, or at most one in total
// with the first-well option. Other plot types use the document's own observation count.
int CVeldDocFitProblem::GetObservationCount() const {
  if (m_doc.m_nPlotType == kViewDistanceDrawdown) {
    const auto nWells = static_cast<int>(m_doc.m_observationWells.size());
    return m_doc.m_bFirstObsWellOnly ? std::min(nWells, 1) : nWells;
  }
  return m_doc.m_nObservations;
}

void CVeldDocFitProblem::GetObservation(int i, double& dObserved, double& dWeight) const {
  m_doc.GetObservationForFit(dObserved, dWeight, i);
}

// Slots are matched by index, slot 0 included: with b of size 4, slots 0 to 3 come from b and slot
// 4 onwards from the document, or 0 where it has no element. Values of b beyond the record are
// ignored. The pointer refers to the shared buffer, so the next call overwrites what it shows.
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
  // A value that is NaN or infinite counts as a failure too, even when the document reports
  // success.
  return m_doc.SimulateObservation(req, dSimulated, i) != 0 && std::isfinite(dSimulated);
}

void CVeldDocFitProblem::ApplyParameterValues(std::span<const double> b) {
  m_doc.ApplyParameterValues(Record(b));
}

// The limits are tested first, and the first parameter outside them gives the answer. Only a
// vector within them is run through the model. An empty text means that neither step found a
// reason.
std::string CVeldDocFitProblem::WhyNotComputable(std::span<const double> b) const {
  // Slot 0 holds no parameter, hence the size less one; an empty b gives -1 and the loop is
  // skipped.
  const int n = std::min(m_doc.m_nParamCount, static_cast<int>(b.size()) - 1);
  for (int i = 1; i <= n; ++i) {
    const double v = b[static_cast<size_t>(i)];
    const double lo = m_doc.m_paramLowerLimit.At(i), hi = m_doc.m_paramUpperLimit.At(i);
    // Written as a test for being inside, so that a NaN fails it and is reported.
    if (v >= lo && v <= hi) continue;
    // The factor scales the value and both limits alike for the message: 0.5 with limits 1 to 5
    // and a factor of 10 reads as 5 outside 10 to 50.
    const double f = m_doc.m_paramFactors.At(i);
    return PrintfText("%s = %g is outside its valid range %g to %g", m_doc.m_paramNames.At(i).c_str(), f * v,
                      f * lo, f * hi);
  }
  // A model that refuses the vector, or whose route failed, tells why.
  const EvalRequest req = m_doc.CurrentEvalRequest(Record(b));
  if (!req.pSolution) return {};
  for (int i = 1; i <= GetObservationCount(); ++i) {
    double dObserved = 0.0, dWeight = 0.0, dSimulated = 0.0;
    GetObservation(i, dObserved, dWeight);
    // Observations without a positive weight are passed over. The reason is read straight after
    // the failed call, before another observation is simulated.
    if (dWeight > 0.0 && !m_doc.SimulateObservation(req, dSimulated, i) && !req.pSolution->NoValueReason().empty())
      return req.pSolution->NoValueReason();
  }
  return {};
}

// The values are matched by position, so their order here must follow the members of
// EstimationSettings.
EstimationSettings AutoMatchEstimationSettings(const AutoMatchRecord& rec) {
  return {rec.nMaxIterations, rec.dRTOL,          rec.dBTOL,         rec.dGTOL,
          rec.dETOL,          rec.bUpdateDisplay, rec.bShowActivity};
}

AdvancedEstimationSettings AutoMatchAdvancedSettings(const AutoMatchRecord& rec) {
  return {rec.nInitialLambdaMode, rec.dInitialLambda, rec.nLambdaMethod,
          rec.dLambdaGamma,       rec.dLambdaBeta,    rec.nLambdaP,
          rec.nSensitivityMethod, rec.bDecomposition, rec.dDecompositionThreshold,
          rec.nWeightingMethod};
}

void LoadAutoMatchEngine(CLevenbergMarquardt& engine, const AutoMatchRecord& rec) {
  const int n = static_cast<int>(rec.params.size());
  // The numeric arrays are 1-based with slot 0 unused, while names starts at 0 with the first
  // parameter.
  const size_t sz = static_cast<size_t>(n) + 1;
  std::vector<double> values(sz), factors(sz, 1.0), lower(sz), upper(sz);
  std::vector<int> active(sz), kinds(sz);
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) {
    const MatchParameter& p = rec.params[static_cast<size_t>(i - 1)];
    const size_t k = static_cast<size_t>(i);
    values[k] = p.dValue;
    factors[k] = p.dFactor;
    lower[k] = p.dMin;
    upper[k] = p.dMax;
    active[k] = p.bActive;
    kinds[k] = p.nKind;
    names.push_back(p.strName);
  }
  // The parameters beyond the plot's count are not shown and never estimated.
  if (rec.nPlotParamCount > 0)
    for (int i = rec.nPlotParamCount + 1; i <= n; ++i) active[static_cast<size_t>(i)] = 0;
  engine.SetParameterArrays(values, factors, lower, upper, active, kinds, names, n);
  engine.SetObservationCount(rec.nObservations);
}

// Convergence sets the results flag, completion alone the statistics flag. A run that completed
// without converging therefore still delivers its statistics; one that did not complete clears
// both flags and the text but leaves the earlier figures in the record.
void TakeAutoMatchResults(const CLevenbergMarquardt& engine, AutoMatchRecord& rec) {
  rec.bResultsValid = engine.IsConverged() ? 1 : 0;
  rec.bStatisticsValid = engine.IsCompleted() ? 1 : 0;
  rec.strResult = engine.IsCompleted() ? engine.GetOutcomeText() : std::string();
  if (!engine.IsCompleted()) return;
  const int n = static_cast<int>(rec.params.size());
  // The variances follow the parameters the engine estimated, whatever the flags
  // of the rows say now.
  std::vector<double> variances(static_cast<size_t>(n) + 1);
  engine.GetParameterVariances(variances, {}, n);
  rec.variances.assign(variances.begin() + 1, variances.end());
  const size_t nCov = engine.GetCovariance().size();
  // At least one element is needed, because slot 0 is dropped below; an empty covariance then
  // gives empty correlations.
  std::vector<double> corr(std::max<size_t>(nCov, 1));
  engine.GetCorrelations(corr);
  rec.correlations.assign(corr.begin() + 1, corr.end());
  const ResidualStatistics& st = engine.GetResidualStatistics();
  rec.results = {st.dMean, st.dVariance, st.dStdError};
  rec.nResidualCount = st.nActiveObservations;
  rec.nEstimateCount = st.nActiveParameters;
}

// False has three causes: no document, a refused estimation, or one that did not converge. Only in
// the last case has the record been changed.
bool RunAutoMatch(AutoMatchRecord& rec) {
  if (!rec.pDocument) return false;
  CLevenbergMarquardt engine;
  LoadAutoMatchEngine(engine, rec);
  engine.SetEstimationSettings(AutoMatchEstimationSettings(rec));
  engine.SetAdvancedSettings(AutoMatchAdvancedSettings(rec));
  CVeldDocFitProblem problem(*rec.pDocument);
  CSilentProgress progress;
  if (engine.Estimate(problem, progress).nEnd == EstimationEnd::Refused) return false;
  std::vector<double> reached(rec.params.size() + 1);
  engine.GetParameterValues(reached);
  // The values reached are kept even without convergence; row 0 takes slot 1 of the engine's
  // 1-based vector.
  for (size_t i = 0; i < rec.params.size(); ++i) rec.params[i].dValue = reached[i + 1];
  TakeAutoMatchResults(engine, rec);
  return engine.IsConverged();
}

}  // namespace veld

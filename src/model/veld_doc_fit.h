#pragma once
// The document as a problem of the estimation engines: its observations for the
// current solution and plot type, simulated for trial vectors without touching the
// document, and accepted vectors written back through the solution.

#include <span>
#include <vector>

#include "estimation/estimation_records.h"

namespace veld {

class CVeldDoc;

class CVeldDocFitProblem final : public IEstimationProblem {
public:
  explicit CVeldDocFitProblem(CVeldDoc& doc);

  // The document's observation count for the current plot type: the observation
  // wells on the distance-drawdown plot (type 14), else every observation point.
  int GetObservationCount() const override;
  void GetObservation(int i, double& dObserved, double& dWeight) const override;
  bool Simulate(int i, std::span<const double> b, double& dSimulated) const override;
  // CVeldDoc::ApplyParameterValues.
  void ApplyParameterValues(std::span<const double> b) override;

private:
  // b copied into a whole parameter record, so a solution that reads every slot
  // of the record never reads past the engine's shorter vector.
  const double* Record(std::span<const double> b) const;

  CVeldDoc& m_doc;
  mutable std::vector<double> m_record;
};

}  // namespace veld

#pragma once
// The document as a problem of the estimation engines: its observations for the
// current solution and plot type, simulated for trial vectors without touching the
// document, and accepted vectors written back through the solution.

#include <span>
#include <vector>

#include "estimation/estimation_records.h"

namespace veld {

class CVeldDoc;
class CLevenbergMarquardt;
struct AutoMatchRecord;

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
  // The first parameter outside its valid range, in display units.
  std::string WhyNotComputable(std::span<const double> b) const override;

private:
  // b copied into a whole parameter record, so a solution that reads every slot
  // of the record never reads past the engine's shorter vector.
  const double* Record(std::span<const double> b) const;

  CVeldDoc& m_doc;
  mutable std::vector<double> m_record;
};

// Match > Automatic, the parts that need no sheet.
// The engine loaded with the record's parameter rows, observation count and
// settings; a solution with fewer parameters for the plot than rows never
// estimates the last.
void LoadAutoMatchEngine(CLevenbergMarquardt& engine, const AutoMatchRecord& rec);
// What a run leaves in the record besides the values: validity, outcome text,
// variances, correlations and residual statistics.
void TakeAutoMatchResults(const CLevenbergMarquardt& engine, AutoMatchRecord& rec);
// One run with the record's own settings and no window: the reached values and
// the results into the record. False when the engine refused or did not converge.
bool RunAutoMatch(AutoMatchRecord& rec);

}  // namespace veld

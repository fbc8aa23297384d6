/*
 * Rewrites the name, display factor and unit kind of the listed record entries, in the one-well or
 * per-distance form that the observation well count selects.
 */
#include "solutions/leaky_parameter_names.h"

#include "solutions/solution_params.h"
#include "solutions/solution_strings.h"

namespace veld {

void ApplyLeakyParameterForms(SolutionHost& host, std::span<const LeakyParameterName> names) {
  if (!host.HasChosenSolution()) return;
  ParamRecord& rec = host.Params();
  rec.m_paramFactors[1] = host.GetParameterUnitFactors().dTransmissivity;
  const bool bPerDistance = host.GetObservationWellCount() > 1;
  const double dRef = host.GetReferenceDistance();
  for (const LeakyParameterName& n : names) {
    rec.m_paramNames[n.nIndex] = SolutionString(bPerDistance ? n.nPerDistanceId : n.nSingleId);
    // With r_ref = 50 the factor is 0.02; an r_ref of zero keeps 1, avoiding a division by zero.
    rec.m_paramFactors[n.nIndex] = bPerDistance && dRef > 0.0 ? 1.0 / dRef : 1.0;
    rec.m_paramKinds[n.nIndex] = bPerDistance ? kKindPerLength : kKindDimensionless;
  }
}

}  // namespace veld

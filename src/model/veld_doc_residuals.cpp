// The residuals of the current solution against every observation.

#include <algorithm>

#include "model/veld_doc.h"
#include "numerics/linear_algebra.h"
#include "solutions/solution_base.h"

namespace veld {

void CVeldDoc::ComputeResiduals() {
  if (!m_bDataChanged || !m_pSolution) {
    m_bDataChanged = 0;
    return;
  }
  const bool bProgress = GetFirstView() != nullptr;
  if (bProgress) m_ui.BeginProgress("Computing Residuals", m_nObservations);
  if (!m_sortedResiduals.SetSize(std::max(m_nObservations, 0) + 1)) ReportOutOfMemory();
  m_nResiduals = 0;
  m_dResidualSumSquares = 0.0;
  double dSum = 0.0;
  bool bFirstSimulated = true;
  bool bFirstResidual = true;
  const int nKind = GetTimeTransformKind();
  int g = 1;  // global observation index
  for (CWell* pWell : m_observationWells) {
    CWell& well = *pWell;
    // Points outside the pumped aquifer need a solution that accepts them; they
    // still take their places in the global numbering.
    const bool bSkip = (well.m_nPenetration >> 16) != 0 && !m_pSolution->m_bSecondAquiferWells;
    const int n = well.GetPointCount();
    for (int i = 1; i <= n; ++i, ++g) {
      if (bProgress) m_ui.StepProgress();
      if (bSkip) continue;
      double s = 0.0;
      const bool bHasValue = SimulateDisplacement(well.GetObsTime(i), s, m_paramValues.Data(), well) != 0;
      well.SetResidualBase(i, s);
      // A model without a value there (its route failed, the status bar says why)
      // leaves no residual: its 0 is no simulated value.
      if (!bHasValue) continue;
      if (bFirstSimulated) {
        m_dSimulatedMin = m_dSimulatedMax = s;
        bFirstSimulated = false;
      } else {
        m_dSimulatedMin = std::min(m_dSimulatedMin, s);
        m_dSimulatedMax = std::max(m_dSimulatedMax, s);
      }
      double dObserved = 0.0, dWeight = 0.0;
      GetObservationForFit(dObserved, dWeight, g);
      if (dWeight <= 0.0) continue;
      const double r = well.WeightedResidual(i, nKind);
      if (bFirstResidual) {
        m_dResidualMin = m_dResidualMax = r;
        bFirstResidual = false;
      } else {
        m_dResidualMin = std::min(m_dResidualMin, r);
        m_dResidualMax = std::max(m_dResidualMax, r);
      }
      ++m_nResiduals;
      if (m_nResiduals < m_sortedResiduals.GetSize()) m_sortedResiduals[m_nResiduals] = r;
      dSum += r;
      m_dResidualSumSquares += r * r;
    }
  }
  if (m_nResiduals > 0) {
    m_dResidualMean = dSum / m_nResiduals;
    double* arrays[] = {m_sortedResiduals.Data()};
    SortParallelArrays(1, arrays, std::min(m_nResiduals, m_sortedResiduals.GetSize() - 1));
  }
  if (bProgress) m_ui.EndProgress();
  m_bDataChanged = 0;
}

}  // namespace veld

// Match menu, document side.

#include <algorithm>

#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

// The parameter toolbar is not reached from the core until the match commands
// are built; refreshing it does nothing yet.
void CVeldDoc::UpdateParameterToolbar() {}
void CVeldDoc::ShowParameterValue() {}

std::uint32_t CVeldDoc::SelectSolution(std::uint32_t nCode) {
  const std::uint32_t nPrevious = m_pSolution ? m_pSolution->GetCode() : 0;
  m_pSolution = FindSolution(nCode);
  if (!m_pSolution) return nPrevious;
  m_bSolutionChosen = m_pSolution->m_bListed ? 1 : 0;
  if (!m_bSolutionChosen) return nPrevious;
  ApplyBoundariesToSolution();
  // The history starts again from the values the solution was chosen with.
  m_nUndoLast = m_nUndoPos = -1;
  PushUndoState();
  return nPrevious;
}

int CVeldDoc::GetTimeWindow(int nPlotType, double& dStart, double& dEnd) const {
  dStart = m_dTimeMin;
  dEnd = m_dTimeMax;
  int bResult = 0;
  if (m_pSolution) {
    const CWell* pSource = m_pumpingWells.empty() ? nullptr : m_pumpingWells.front();
    const bool bRecoveryPlot = nPlotType == 12 || nPlotType == 13;
    bool bPumping = false;
    bool bRecovery = false;
    if (m_pSolution->m_bConstantHead) {
      bRecovery = bRecoveryPlot;
      bPumping = !bRecoveryPlot;
    } else if (bRecoveryPlot) {
      bRecovery = true;
    } else if (m_pSolution->UsesPumpingPeriodOnly()) {
      bPumping = true;
    } else if (m_pSolution->UsesRecoveryPeriodOnly()) {
      bRecovery = true;
    }
    if (pSource && bPumping) pSource->GetPumpingInterval(dStart, dEnd);
    if (pSource && bRecovery) pSource->ClipToRecovery(dStart, dEnd);
    bResult = bPumping || bRecovery;
  }
  if (m_windowCurrent.bEnabled) {
    dStart = std::max(m_windowCurrent.dStart, dStart);
    dEnd = std::min(m_windowCurrent.dEnd, dEnd);
    bResult = 1;
  }
  return bResult;
}

}  // namespace veld

// CVeldDoc: Tools > Mounding, the recharge-mound calculators.
#include "model/mound_calculator.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

void CVeldDoc::RunMoundCalculator(int bRectangular) {
  MoundDialogRequest rq;
  rq.bRectangular = bRectangular ? 1 : 0;
  rq.strLengthUnits = m_strLengthUnits;
  rq.strTimeUnits = m_strTimeUnits;
  MoundContourRecord& in = rq.inputs;
  in.mound = Mound();
  in.dT = 1.0;
  rq.boundaries = CopyBoundaries(m_moundBoundaries);

  // The previous solution comes back as it was: no new undo history, the same chosen flag.
  const int bChosenBefore = m_bSolutionChosen;
  const std::uint32_t nPrevious =
      SelectSolution(bRectangular ? kCodeHantush1967RectangularMound : kCodeHantush1967CircularMound);
  rq.pSolution = m_pSolution;
  m_bMounding = 1;
  if (m_ui.RunMoundDialog(rq)) {
    // The calculator of one shape keeps the other shape's sizes as they were.
    MoundSettings kept = in.mound;
    if (bRectangular) {
      kept.m_dMoundR = m_dMoundR;
    } else {
      kept.m_dMoundXL = m_dMoundXL;
      kept.m_dMoundYL = m_dMoundYL;
    }
    Mound() = kept;
    CopyBoundariesInto(rq.boundaries, m_moundBoundaries);
    SaveMoundSettings();
  }
  m_bMounding = 0;
  SelectSolutionByCode(static_cast<int>(nPrevious >> 16), static_cast<int>(nPrevious & 0xFFFF));
  m_bSolutionChosen = bChosenBefore;
  UpdateAllViews(0);
}

}  // namespace veld

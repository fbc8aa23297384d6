// CVeldDoc: Tools > Mounding, the recharge-mound calculators.
#include "model/mound_calculator.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

// Runs the mound calculator dialog on a copy of the document's mound settings and takes the edits
// back only when the dialog returns true. The solution for the chosen shape is selected while the
// dialog runs, and the earlier one is selected again afterwards on either outcome. On acceptance
// the members are updated first, because SaveMoundSettings writes the profile from them and not
// from the request.
void CVeldDoc::RunMoundCalculator(int bRectangular) {
  MoundDialogRequest rq;
  rq.bRectangular = bRectangular ? 1 : 0;
  rq.strLengthUnits = m_strLengthUnits;
  rq.strTimeUnits = m_strTimeUnits;
  MoundContourRecord& in = rq.inputs;
  in.dK = m_dMoundK;
  in.dSy = m_dMoundSy;
  in.dH0 = m_dMoundB;
  in.dW = m_dMoundW;
  in.dX = m_dMoundX;
  in.dY = m_dMoundY;
  in.dR = m_dMoundR;
  in.dL = m_dMoundXL;
  in.dA = m_dMoundYL;
  in.dT0 = m_dMoundT0;
  in.dT = 1.0;
  in.bBoundariesEnabled = m_bMoundBoundaries;
  in.dTolerance = m_dMoundTolerance;
  in.nReflectionLimit = m_nMoundReflectionLimit;
  rq.boundaries = CopyBoundaries(m_moundBoundaries);

  // The previous solution comes back as it was: no new undo history, the same chosen flag.
  const int bChosenBefore = m_bSolutionChosen;
  const std::uint32_t nPrevious =
      SelectSolution(bRectangular ? kCodeHantush1967RectangularMound : kCodeHantush1967CircularMound);
  rq.pSolution = m_pSolution;
  m_bMounding = 1;
  if (m_ui.RunMoundDialog(rq)) {
    m_dMoundK = in.dK;
    m_dMoundSy = in.dSy;
    m_dMoundB = in.dH0;
    m_dMoundW = in.dW;
    m_dMoundX = in.dX;
    m_dMoundY = in.dY;
    // The request carries the radius and both lengths, but only the dimensions of the chosen shape
    // are taken back.
    if (bRectangular) {
      m_dMoundXL = in.dL;
      m_dMoundYL = in.dA;
    } else {
      m_dMoundR = in.dR;
    }
    m_dMoundT0 = in.dT0;
    m_bMoundBoundaries = in.bBoundariesEnabled;
    m_dMoundTolerance = in.dTolerance;
    m_nMoundReflectionLimit = in.nReflectionLimit;
    CopyBoundariesInto(rq.boundaries, m_moundBoundaries);
    SaveMoundSettings();
  }
  m_bMounding = 0;
  // The packed code splits into two 16-bit halves: 0x00020005 would give 2 and 5.
  SelectSolutionByCode(static_cast<int>(nPrevious >> 16), static_cast<int>(nPrevious & 0xFFFF));
  m_bSolutionChosen = bChosenBefore;
  UpdateAllViews(0);
}

}  // namespace veld

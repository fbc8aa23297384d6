// Murdoch (1994) uniform-flux trench.

#include "solutions/sol_murdoch1994.h"

#include "solutions/solution_strings.h"

namespace veld {

namespace {

constexpr int kShortName = 844;

// The fracture record with the trench length in the place of the fracture length;
// the evaluation reads the fracture length, the store writes the aquifer's trench length.
constexpr ParamRow kRows[] = {
    kVerticalFractureRows[0],
    kVerticalFractureRows[1],
    kVerticalFractureRows[2],
    {kSlotTrenchLength, 73, kKindLength, 1e-10, 1e10, &CSolutionBase::m_dFractureLength},
};

}  // namespace

CSolMurdoch1994::CSolMurdoch1994() {
  SetIdentity({kGroupConfined, 8, kShortName, "Murdoch (1994) trench",
               "Type curve solution for pumping/recovery from a fully-penetrating uniform-flux trench in a "
               "confined aquifer with variable rate and horizontal anisotropy.",
               "Murdoch (1994)", "Murdoch"});
  m_strDisplayName.clear();
  m_bPlaneFracture = false;
  m_bTrench = true;
  m_paramRows = kRows;
}

void CSolMurdoch1994::SetParameters(const double* pValues, double dRatio) {
  CSolGringartenWitherspoon1972::SetParameters(pValues, dRatio);
  m_dTrenchLength = m_dFractureLength;
}

}  // namespace veld

#pragma once
// The capability switches of the line-source type-curve solutions for pumping
// and recovery tests (Theis, Hantush-Jacob, Hantush (1960)): offered, with the
// composite and Agarwal plots, recovery data, variable rate, boundaries and
// their image wells, one type-curve family of parameter 3, every axis. A class
// sets its own differences after this.

#include "solutions/solution_base.h"

namespace veld {

inline void SetPumpingTypeCurveSwitches(CSolutionBase& s) {
  s.m_bListed = true;
  s.m_bComposite = true;
  s.m_bRecovery = true;
  s.m_bImageWells = true;
  s.m_bMatchSpare = true;
  s.m_nFamilyKind = 1;
  s.m_nDefaultFamilyParam = 3;
  s.m_bLineSource = true;
  s.m_bVariableRate = true;
  s.m_bAgarwal = true;
  s.m_bBoundaries = true;
  for (int& a : s.m_axisPermissions) a = 1;
  s.m_nDefaultTransform = kTransformNone;
}

// What the slug-test members of the pumping families switch off after those:
// one displacement, no composite plot, recovery, image wells, well losses, rate
// history, Agarwal plot or boundaries; the slug curve kind and its straight-line guesses.
inline void SetSlugMemberSwitches(CSolutionBase& s) {
  s.m_bComposite = false;
  s.m_bRecovery = false;
  s.m_bImageWells = false;
  s.m_bWellLoss = false;
  s.m_bVariableRate = false;
  s.m_bAgarwal = false;
  s.m_bBoundaries = false;
  s.m_nFamilyKind = 7;
  s.m_nInitialGuessKind = kGuessSlugStraightLine;
}

}  // namespace veld

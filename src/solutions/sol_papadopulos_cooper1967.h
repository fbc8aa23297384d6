#pragma once
// Papadopulos and Cooper (1967): a fully penetrating large-diameter well in a
// confined aquifer, whose casing storage feeds the early discharge. The radial
// Laplace base without leakage and without skin; 8 Stehfest terms.

#include "solutions/sol_radial_laplace_base.h"

namespace veld {

class CSolPapadopulosCooper1967 : public CSolRadialLaplaceBase {
public:
  // T, S, r(w), r(c).
  CSolPapadopulosCooper1967();

  // The record's values; a skin left from another solution is cleared.
  void SetParameters(const double* pValues, double dRatio) override;
  int InitParameters(SolutionHost& host) override;
  double LeakageFunction(double) override { return 0.0; }
};

}  // namespace veld

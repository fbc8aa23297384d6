#pragma once
// A slug-test well loaded into a solution the way the document loads it before an
// evaluation: aquifer thickness, the test well as source and observation point,
// H(0), the static water column and the correction switches.

#include "solutions/solution_base.h"

namespace veld::test {

struct SlugTestWell {
  double b = 10.0;              // saturated thickness
  double rc = 0.05;             // casing radius
  double rw = 0.05;             // well radius
  double dTop = 2.0;            // screen top below the top of the aquifer
  double dBottom = 3.0;         // screen bottom
  double H0 = 0.5;              // initial displacement
  double H = 20.0;              // static water column
  int nGroup = kGroupConfined;  // only read where a class serves both
  double dKzKr = 1.0;
  double nu = 0.0;     // kinematic viscosity (data units)
  double g = 9.80665;  // gravity (data units)
  bool bFriction = false;

  void LoadInto(CSolutionBase& sol, const double* pParams) const {
    sol.m_dThickness = b;
    sol.m_dAnisotropy = dKzKr;
    sol.SetWellLossOptions(nu, g, bFriction);
    sol.SetParameters(pParams, 1.0);
    sol.m_dH0 = H0;
    sol.m_dH0Corrected = H0;
    sol.m_dStaticColumn = H;
    SolutionWell w;
    w.dCasingRadius = rc;
    w.dWellRadius = rw;
    w.dScreenTop = dTop;
    w.dScreenBottom = dBottom;
    w.nPenetration = dBottom - dTop < b ? 1 : 0;
    sol.SetPumpingWell(w);
    sol.SetObservationWell(w);
    sol.m_bPartialPenetrationOn = true;
    sol.UpdatePenetrationRatios();
  }
};

}  // namespace veld::test

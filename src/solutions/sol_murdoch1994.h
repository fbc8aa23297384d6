#pragma once
// Murdoch (1994): pumping and recovery from a fully penetrating trench of uniform
// flux in a confined aquifer anisotropic in the horizontal plane. The trench is
// the uniform-flux vertical plane of Gringarten-Witherspoon (1972) with the
// trench length Lt standing for the fracture length.

#include "solutions/sol_gringarten_witherspoon1972.h"

namespace veld {

class CSolMurdoch1994 : public CSolGringartenWitherspoon1972 {
public:
  // Kx, Ss, Ky/Kx, Lt.
  CSolMurdoch1994();

  // Lt goes to the fracture length (half-length Lt/2) and to the trench length.
  void SetParameters(const double* pValues, double dRatio) override;
};

}  // namespace veld

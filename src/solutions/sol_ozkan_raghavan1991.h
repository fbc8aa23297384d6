#pragma once
// Ozkan-Raghavan (1991): a constant-head test in a well that produces from one
// vertical plane fracture, with uniform flux or infinite conductivity, on the
// Laplace-domain vertical-fracture base.

#include "solutions/sol_vertical_fracture_base.h"

namespace veld {

class CSolOzkanRaghavan1991CH : public CSolVerticalFractureBase {
public:
  // Kx, Ss, Ky/Kx, Lf (kVerticalFractureRows).
  CSolOzkanRaghavan1991CH();
};

class CSolOzkanRaghavan1991InfiniteConductivity : public CSolOzkanRaghavan1991CH {
public:
  CSolOzkanRaghavan1991InfiniteConductivity();
};

}  // namespace veld

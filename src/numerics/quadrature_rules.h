#pragma once
// The nodes and weights of the integrator's nested and fixed Gauss rules, for every file
// that sums a rule of its own (the values are generated: quadrature_rules.inc).

namespace veld::quad_rules {
#include "numerics/quadrature_rules.inc"
}  // namespace veld::quad_rules

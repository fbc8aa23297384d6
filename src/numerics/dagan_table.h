#pragma once
// Dagan's (1978) dimensionless flow parameter P of a slug-test screen that crosses
// the water table, as published in a table over the screen's slenderness L/rw, its
// share of the saturated thickness L/b and the initial displacement over the
// screen length H0/L. Rows up to L/rw = 100 store q for the value
// 864 / (2 c (1 - c/2)) / (q (L/rw)^2) (c = H0/L); the later rows store P itself.

#include "numerics/table_interpolator.h"

namespace veld {

class CDaganTable : public CTableInterpolator {
public:
  CDaganTable();
  double At(int i, int j, int k) const override;
  // P at (L/rw, L/b, H0/L), each clamped to the table's range.
  double Value(double dLOverRw, double dLOverB, double dH0OverL) const {
    return Interpolate(dLOverRw, dLOverB, dH0OverL);
  }
};

}  // namespace veld

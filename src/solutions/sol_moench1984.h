#pragma once
// Moench (1984): a pumping or recovery test in a double-porosity fractured
// aquifer whose matrix blocks are slabs or spheres behind a fracture skin, with
// the wellbore storage, skin and partial penetration of the double-porosity base.
// The block geometry (slab thickness or sphere diameter) comes from the aquifer
// data at every evaluation.

#include "solutions/sol_double_porosity.h"

namespace veld {

class CSolMoench1984 : public CSolDoublePorosity {
public:
  // sigma' = Ss' b / S and gamma = 2 r_w sqrt(K' b / T) / h, then the base's
  // partial-penetration inversion.
  double DimensionlessDrawdown(double t) override;
  double LeakageFunction(double p) override;
  // The same at complex p, for the options that invert on a contour.
  Complex ContourLeakage(Complex p) const override;

  double m_dSigma = 1.0;  // sigma'
  double m_dGamma = 1.0;  // gamma

protected:
  explicit CSolMoench1984(BlockShape nShape);

private:
  BlockShape m_nShape;
};

class CSolMoench1984Slab : public CSolMoench1984 {
public:
  CSolMoench1984Slab();
};

class CSolMoench1984Sphere : public CSolMoench1984 {
public:
  CSolMoench1984Sphere();
};

}  // namespace veld

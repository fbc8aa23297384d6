#pragma once
// CSolDoublePorosity: the partial-penetration radial base for a fractured
// aquifer whose fractures (T, S, shown per unit thickness as K and Ss) exchange
// water with matrix blocks (K', Ss') through a fracture skin Sf. The block
// geometry, and with it the exchange term, is the concrete family's.

#include "solutions/sol_radial_laplace_pp_base.h"

namespace veld {

class CSolDoublePorosity : public CSolRadialLaplacePPBase {
public:
  // K, Ss, K', Ss', Sw, Sf, r(w), r(c).
  CSolDoublePorosity();

  int InitParameters(SolutionHost& host) override;
  // K and Ss are shown per unit thickness: factor 1 K-unit / b, factor 2 1/b, factor 3 K-unit.
  void SetParameterFactors(SolutionHost& host) override;
  // Type A scales T by y1/y2 and S by (y1/y2)(x2/x1); Type B the same for K' and Ss'.
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;

  double m_dMatrixK = 1.0;       // K'
  double m_dMatrixSs = 1.0;      // Ss'
  double m_dFractureSkin = 0.0;  // Sf
};

}  // namespace veld

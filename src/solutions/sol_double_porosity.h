#pragma once
// CSolDoublePorosity: the partial-penetration radial base for a fractured
// aquifer whose fractures (T, S, shown per unit thickness as K and Ss) exchange
// water with matrix blocks (K', Ss') through a fracture skin Sf. The block
// geometry, and with it the exchange term, is the concrete family's.

#include "solutions/sol_radial_laplace_pp_base.h"

namespace veld {

// Shape of the matrix blocks of a double-porosity aquifer.
enum class BlockShape { kSlab, kSphere };

// The water the blocks give to the fractures, added to the Laplace variable p under
// the square root: with x = sqrt(sigma p) / gamma,
//   slabs   gamma^2 x tanh(x) / (1 + Sf x tanh(x)),
//   spheres 3 gamma^2 (x coth(x) - 1) / (1 + Sf (x coth(x) - 1)),
// tanh(x) taken as 1 above x = 50 so that nothing overflows. Blocks without
// conductivity (gamma 0) give nothing; blocks that equilibrate at once (gamma
// infinite) give sigma p.
// At real p (Stehfest's samples) and complex p (a contour's).
template <class T>
T BlockExchangeTerm(BlockShape nShape, T dSigmaP, double dGamma, double dFractureSkin);

// The display factors of the double-porosity records: K and Ss per unit thickness
// b of the data set, and K' (parameter 3) in the conductivity unit.
void ShowDoublePorosityFactors(SolutionHost& host);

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

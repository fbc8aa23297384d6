#pragma once
// Hantush (1959): a well held at a constant drawdown in a leaky confined
// aquifer without aquitard storage. The radial Laplace base in its constant-head
// branch with the leakage (r_w/B)^2; r/B is fitted at the reference distance.

#include "solutions/sol_radial_laplace_base.h"

namespace veld {

class CSolHantush1959CH : public CSolRadialLaplaceBase {
public:
  // T, S, r/B, r(w), r(c).
  CSolHantush1959CH();

  // The record's values (r/B at r_ref); no skin.
  void SetParameters(const double* pValues, double dRatio) override;
  int InitParameters(SolutionHost& host) override;
  void SetParameterFactors(SolutionHost& host) override;
  // (r_w/B)^2, independent of p.
  double LeakageFunction(double p) override;
  Complex ContourLeakage(Complex p) const override;

  double m_dLeakage = 0.0;  // r/B
};

}  // namespace veld

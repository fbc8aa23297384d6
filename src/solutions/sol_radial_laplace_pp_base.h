#pragma once
// CSolRadialLaplacePPBase: the radial Laplace base with partially penetrating
// source and observation wells and the storage of the observation well. The
// vertical flow adds a series over n pi to the transform; the selected option
// sets how tightly the series converges.

#include <vector>

#include "solutions/sol_radial_laplace_base.h"

namespace veld {

class CSolRadialLaplacePPBase : public CSolRadialLaplaceBase {
public:
  CSolRadialLaplacePPBase();

  double DimensionlessDrawdown(double t) override;
  double LaplaceSolution(double p, int i) override;

  // Terms the last LaplaceSolution summed.
  int GetSeriesTermCount() const { return m_nTerms; }

protected:
  bool PenetrationEvaluated() const { return m_bPenetration; }

  double m_dScreenFraction = 1.0;  // e of the source
  double m_dVerticalD = 0.0;       // beta_w = (Kz/Kr) (r_w' / b)^2
  double m_dObsStorageD = 0.0;     // C_Do

private:
  bool m_bPenetration = false;
  bool m_bFiveTermTest = false;
  int m_nTerms = 0;
  // Terms every sample of the running inversion sums (0: each sample stops by itself).
  int m_nInversionTerms = 0;
  // The p-free factors of the series terms: S_n = dS K0(q_n)/(q_n K1(q_n)), T_n likewise
  // with dT and K0(q_n r_D), q_n^2 = f(p) + dVertical.
  struct SeriesTerm {
    double dS, dT, dVertical;
  };
  std::vector<SeriesTerm> m_terms;  // filled by the first pass of an inversion
  bool m_bKeepTerms = false;
  int m_nFloorTerms = 0;  // a first pass sums at least these
};

}  // namespace veld

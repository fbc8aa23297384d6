#pragma once
// Boonstra-Boehmer (2006): a well in a dike of width Wd crossing an aquifer;
// the dike's T and S, the aquifer beside it Tc and Sc. The drawdown is a
// Fourier cosine integral along the dike of a Stehfest inversion.

#include "solutions/sol_butler_tsou2001.h"

namespace veld {

class CSolBoonstraBoehmer2006 : public CSolLaplaceBase {
public:
  CSolBoonstraBoehmer2006();

  int InitParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  double FunctionValue(double x) override;
  double LaplaceSolution(double p, int i) override;

  double m_dZoneT = 1.0;      // Tc
  double m_dZoneS = 1.0;      // Sc, kept in the data set's Kz/Kr field
  double m_dDikeWidth = 1.0;  // Wd

private:
  // True where the transform the inversion samples is below the exponent range at every
  // sample: beside the dike, far beyond the reach of its side zones' diffusivity.
  bool BeyondEveryDigit() const;

  CSolFunction m_function{this};
  double m_dK2 = 0.0;
  double m_dTime = 0.0;
  double m_dDx = 0.0;
  double m_dDy = 1.0;
  double m_dRateFactor = 1.0;  // Delta Q / (T Wd)
};

}  // namespace veld

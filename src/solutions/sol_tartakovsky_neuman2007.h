#pragma once
// Tartakovsky and Neuman (2007): the Neuman (1974) aquifer under an unsaturated
// zone that drains gradually (its decay constant kD, dimensionless). The response
// is a Hankel integral over y of a Laplace transform in tD, inverted numerically
// at each y and integrated between the zeros of J0 with series acceleration.

#include "numerics/integrands.h"
#include "solutions/sol_neuman1974.h"

namespace veld {

class CSolTartakovskyNeuman2007 : public CSolNeuman1974, public CNeuman1974IntegrandOwner {
public:
  // T, S, Sy, Kz/Kr (the aquifer's, not beta), kD.
  CSolTartakovskyNeuman2007();

  int InitParameters(SolutionHost& host) override;
  // The record as it stands: the fourth parameter is the aquifer's Kz/Kr itself.
  void StoreParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  double LaplaceSolution(double p, int i) override;
  Complex ComplexLaplaceSolution(Complex p) override;
  // y J0(y) times the inverse at tD of the transform at y.
  double Integrand(double y) override;

  // Accuracy options, 1-based as stored.
  static constexpr int kOptionStehfest8 = 1;
  static constexpr int kOptionStehfest12 = 2;
  static constexpr int kOptionStehfest16 = 3;
  static constexpr int kOptionDeHoog = 4;
  static constexpr int kOptionAdaptive = 5;
  // J0 intervals the Hankel integral may take.
  static constexpr int kMaxIntervals = 200;

  double m_dKappaD = 5.0;  // kD (parameter 5)
  CNeuman1974OwnerIntegrand m_integrand;

  // Intervals the last Hankel integral took.
  int GetIntervalCount() const { return m_nIntervals; }

private:
  template <class T>
  T Transform(T p) const;

  double m_dY2 = 0.0;  // y^2 of the transform being inverted
  double m_dTimeD = 0.0;
  int m_nIntervals = 0;
};

}  // namespace veld

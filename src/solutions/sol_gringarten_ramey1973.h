#pragma once
// Gringarten-Ramey (1973): a well in a confined strip aquifer between two
// parallel no-flow boundaries x = x0 and x = x0 + w. The point-source kernel in
// the strip's width (its image sum) times the free one along it, integrated
// over dimensionless time t_D = T t / (S w^2) by decades from t_D down.
// Never offered.

#include "numerics/integrator.h"
#include "solutions/solution_base.h"

namespace veld {

// exp(-y_D^2/(4 tau)) / sqrt(4 pi tau) times the image sum across the strip over
// sqrt(4 pi tau); beyond tau = 7/pi^2 the sum is taken as even (its first
// Fourier term is below 2 e^-7 of it).
class CGringartenRameyStripIntegrand : public CIntegrator {
public:
  double Integrand(double tau) override;

  double m_dXD = 0.5;   // observation point across the strip, (x - x0) / w
  double m_dXwD = 0.5;  // pumping well across the strip
  double m_dYD = 0.0;   // distance along the strip over w
};

class CSolGringartenRamey1973 : public CSolutionBase {
public:
  // T, S.
  CSolGringartenRamey1973();
  // A drawdown that grows from 0; its strip integral and a residual drawdown's difference of
  // nearly equal values err by enough to cross 0 (CSolutionBase::GuardsDrawdownSign).
  bool GuardsDrawdownSign() const override { return true; }

  // T / (S w^2).
  double DimensionlessTimeFactor(double r, double rw) const override;
  double DimensionlessDrawdown(double t) override;
  // The rate step times s_D over 4 pi T; the strip's walls are its own images.
  double Displacement(double t) override;

  CGringartenRameyStripIntegrand m_integrand;
};

}  // namespace veld

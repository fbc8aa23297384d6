#pragma once
// Daviau et al. (1985): a horizontal well of length Lw = 2e along x at depth zw
// in an anisotropic confined aquifer between two horizontal no-flow boundaries.
// The drawdown is a time integral of the strip-source kernel along the well
// times the vertical image series, integrated by decades. Dimensionless:
// x_D = dx / e, y_D = dy / e, L_D = e sqrt(Kz/Kr) / b, t_D = T t / (S e^2),
// heights above the base over b; s_D = 4 pi T s / Q.
//
// Class tree: CSolLaplaceBase <- CSolDaviau1985 (uniform flux) <- infinite conductivity.

#include "numerics/integrands.h"
#include "solutions/sol_laplace_base.h"

namespace veld {

// The kernel g(tau) (times exp(-p tau) when m_dLaplaceP is positive): the
// horizontal strip factor of m_horizontal times the vertical factor of the
// observation point or screen, the latter left out once the vertical sum has
// settled (tau above 7 / (L_D^2 pi^2)) or for a fully penetrating well.
class CDaviauIntegrand : public CIntegrator {
public:
  double Integrand(double tau) override;

  CGringartenRameyVerticalIntegrand m_horizontal;  // x_D, y_D with factor 1
  double m_dLD = 1.0;
  double m_dA = 0.0, m_dB = 0.0;               // (z_D -+ z_wD) / L_D of a point
  double m_dScreen[4] = {0.0, 0.0, 0.0, 0.0};  // (d' - z_wD, e' - z_wD, d' + z_wD, e' + z_wD) / L_D
  double m_dScreenLength = 1.0;                // e' - d'
  int m_nPenetration = 0;
  double m_dSettled = 0.0;  // tau_v
  double m_dLaplaceP = 0.0;
  long m_nCalls = 0;
};

class CSolDaviau1985 : public CSolLaplaceBase {
public:
  // T, S, Kz/Kr.
  CSolDaviau1985();

  // T / (S (Lw/2)^2).
  double DimensionlessTimeFactor(double r, double rw) const override;
  double DimensionlessDrawdown(double t) override;
  // The rate step over 4 pi T times s_D (no image wells of boundaries).
  double Displacement(double t) override;
  // The transform of s_D: sqrt(pi) / (2 p) times the integral of exp(-p tau) g(tau).
  double LaplaceSolution(double p, int i) override;

  int m_nInfiniteConductivity = 0;
  double m_dXD = 0.0, m_dYD = 0.0, m_dLD = 1.0;  // of the last evaluation
  CDaviauIntegrand m_integrand;

private:
  // Loads the kernel for the current wells; false when the geometry is undefined.
  bool PrepareKernel();
  // The integral of the kernel by decades downward from dEnd.
  double IntegrateByDecades(double dEnd);
};

class CSolDaviau1985InfiniteConductivity : public CSolDaviau1985 {
public:
  CSolDaviau1985InfiniteConductivity();
};

}  // namespace veld

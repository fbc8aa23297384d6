#pragma once
// Hantush (1967): growth of a water-table mound beneath a circular or a
// rectangular recharge area in an unconfined aquifer. The mounding calculators
// write the inputs below and ask for the rise h - h0 at the root's observation
// point; the aquifer's boundaries act through image wells of the centre.
//
// The linearised equation is in h^2 with the diffusivity nu = K h_mean / Sy;
// Displacement iterates h_mean = (h + h0)/2 until the rise settles.

#include "numerics/integrator.h"
#include "solutions/sol_laplace_base.h"

namespace veld {

// What the calculators write before an evaluation and what the rise leaves behind.
struct MoundInputs {
  double dCentreX = 0.0;  // centre of the recharge area
  double dCentreY = 0.0;
  double dRecharge = 0.0;     // w
  double dH0 = 1.0;           // initial saturated thickness
  double dStopTime = 0.0;     // recharge stops at t0; 0: it never stops
  int nIterate = 1;           // 1: iterate the mean thickness, 0: one pass with h_mean = h0
  int nDimensional = 1;       // 1: DimensionlessDrawdown is h^2 - h0^2, 0: the dimensionless function
  double dDiffusivity = 1.0;  // nu of the current pass
  double dScale = 1.0;        // factor of the dimensionless function in h^2 - h0^2
};

// The rise h - h0 at time t of either mound (K and Sy are the root's values).
double MoundRise(CSolutionBase& sol, MoundInputs& m, double t);

class CSolHantush1967CircularMound : public CSolLaplaceBase {
public:
  CSolHantush1967CircularMound();

  void SetParameters(const double* pValues, double dRatio) override;
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  double LaplaceSolution(double p, int i) override;

  MoundInputs m_mound;
  double m_dRadius = 1.0;  // a
  double m_dRho = 0.0;     // r / a of the last evaluation
};

class CSolHantush1967RectangularMound;

// The integrand over tau in [0, 1] of the rectangular mound.
class CHantush1967RectangularIntegrand : public CIntegrator {
public:
  double Integrand(double tau) override;

  double m_dAlpha1 = 0.0;
  double m_dAlpha2 = 0.0;
  double m_dBeta1 = 0.0;
  double m_dBeta2 = 0.0;
};

class CSolHantush1967RectangularMound : public CSolutionBase {
public:
  CSolHantush1967RectangularMound();
  // A drawdown that grows from 0; its quadrature and a residual drawdown's difference of
  // nearly equal values err by enough to cross 0 (CSolutionBase::GuardsDrawdownSign).
  bool GuardsDrawdownSign() const override { return true; }

  void SetParameters(const double* pValues, double dRatio) override;
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;

  MoundInputs m_mound;
  double m_dLength = 1.0;  // L, along x
  double m_dWidth = 1.0;   // W, along y
  CHantush1967RectangularIntegrand m_integrand;
};

}  // namespace veld

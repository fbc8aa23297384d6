#pragma once
// Gringarten-Ramey (1974): a well producing from one horizontal, circular,
// uniform-flux fracture of radius Rf at depth zf in an aquifer between two
// horizontal no-flow boundaries, anisotropic (Kz/Kr); the drawdown is seen at a
// piezometer. Dimensionless: r_D = r / Rf, t_D = T t / (S Rf^2), h_D = b / (Rf
// sqrt(Kz/Kr)), heights z_D above the base over b. A time integral of the
// disc's radial factor times the vertical image sum (CGringartenRameyHorizontalIntegrand),
// with closed forms inside the fracture radius at early time and at the fracture
// centre at late time.

#include "numerics/integrands.h"
#include "solutions/sol_vertical_fracture_base.h"

namespace veld {

// The Laplace form's kernel along the radius: [exp(-sqrt(p) d1)/d1 + exp(-sqrt(p) d2)/d2] / p
// with d_i = sqrt(Z_i^2 + (r_D - x)^2), integrated over x in [0, 1].
class CGringartenRameyLaplaceIntegrand : public CIntegrator {
public:
  double Integrand(double x) override;

  double m_dP = 1.0;
  double m_dRD = 0.0;
  double m_dZ1 = 0.0;  // h_D (z_D - z_fD) less the image shift
  double m_dZ2 = 0.0;  // h_D (z_D + z_fD) less the image shift
};

class CSolGringartenRamey1974Horizontal : public CFractureRecord<CSolLaplaceBase> {
public:
  // Kr (T), Ss (S), Kz/Kr, Rf.
  CSolGringartenRamey1974Horizontal();

  // T / (S Rf^2).
  double DimensionlessTimeFactor(double r, double rw) const override;
  double DimensionlessDrawdown(double t) override;
  // The rate step times s_D b / (4 pi T sqrt(Kz/Kr) Rf), with image wells.
  double Displacement(double t) override;
  // For a piezometer only: the sum over the images of the fracture of the
  // kernel's integral, F(0) + sum over k of F(2k h_D) + F(-2k h_D).
  double LaplaceSolution(double p, int i) override;

  // The late-time form at the fracture centre (r_D = 0), beyond t_D = 5 h_D^2 / pi^2;
  // its series in K1(n pi / h_D) summed directly for small h_D, as lattice sums beyond.
  double LateTimeAtCentre(double tD) const;

  double m_dZfD = 0.5;  // z_fD = 1 - zf / b of the last evaluation
  double m_dHD = 1.0;   // h_D of the last evaluation
  CGringartenRameyHorizontalIntegrand m_integrand;
  CLogTimeIntegrand m_logTime;  // m_integrand over ln tau
  CGringartenRameyLaplaceIntegrand m_laplaceIntegrand;

private:
  // Loads z_fD, h_D, r_D, z_D and t_D from the fields; false when they are undefined.
  bool PrepareGeometry(double t);
  double m_dRD = 0.0;
  double m_dZD = 0.5;
  double m_dTimeD = 0.0;
  bool m_bAtPiezometer = true;  // the point is a piezometer (or the fracture centre)
};

class CSolGringartenRamey1974Recovery : public CSolGringartenRamey1974Horizontal {
public:
  CSolGringartenRamey1974Recovery();
};

}  // namespace veld

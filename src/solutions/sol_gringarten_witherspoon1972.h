#pragma once
// Gringarten-Witherspoon (1972): a well producing from one vertical plane fracture
// with uniform flux, and its infinite-conductivity form (Gringarten, Ramey and
// Raghavan 1974), each also for the recovery after a constant-head test. On the
// fracture axis the drawdown is in closed form (the infinite-conductivity
// fracture at its equivalent point x_D = 0.732 wherever the point is on the axis),
// off the axis a time integral of erf terms. Gringarten-Ramey (1974) adds the
// vertical slab fissure of finite height, never offered.

#include "numerics/integrands.h"
#include "solutions/sol_vertical_fracture_base.h"

namespace veld {

class CSolGringartenWitherspoon1972 : public CFractureRecord<CSolutionBase> {
public:
  // Kx, Ss, Ky/Kx, Lf (kVerticalFractureRows).
  CSolGringartenWitherspoon1972();
  // A drawdown that grows from 0; its fracture integral and a residual drawdown's difference of
  // nearly equal values err by enough to cross 0 (CSolutionBase::GuardsDrawdownSign).
  bool GuardsDrawdownSign() const override { return true; }

  // 4 pi T sqrt(Ky/Kx) / Q.
  double DimensionlessDrawdownFactor(double dQ) const override;
  // T / (S x_f^2).
  double DimensionlessTimeFactor(double r, double rw) const override;
  // On the axis the closed form; off it (sqrt(pi)/2) times the integral of the
  // kernel from 0 to t_D.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;

  bool m_bInfiniteConductivity = false;
  double m_dXD = 0.0;  // x_D of the last evaluation
  double m_dYD = 0.0;  // y_D of the last evaluation
  CGringartenRameyVerticalIntegrand m_integrand;
  CLogTimeIntegrand m_logTime;  // m_integrand over ln tau
};

class CSolGringartenWitherspoon1972Recovery : public CSolGringartenWitherspoon1972 {
public:
  CSolGringartenWitherspoon1972Recovery();
};

class CSolGringartenRameyRaghavan1974 : public CSolGringartenWitherspoon1972 {
public:
  CSolGringartenRameyRaghavan1974();
};

class CSolGringartenRameyRaghavan1974Recovery : public CSolGringartenWitherspoon1972 {
public:
  CSolGringartenRameyRaghavan1974Recovery();
};

// The uniform rectangular source of half-widths A and B in its own plane:
// [erf((x + A)/(2 sqrt tau)) + erf((A - x)/(2 sqrt tau))] times the same in y and B.
class CGringartenRameySlabIntegrand : public CIntegrator {
public:
  double Integrand(double tau) override;

  double m_dXD = 0.0;
  double m_dYD = 0.0;
  double m_dA = 0.5;
  double m_dB = 0.5;
};

class CSolGringartenRamey1974Vertical : public CSolutionBase {
public:
  CSolGringartenRamey1974Vertical();
  // A drawdown that grows from 0; its slab integral and a residual drawdown's difference of
  // nearly equal values err by enough to cross 0 (CSolutionBase::GuardsDrawdownSign).
  bool GuardsDrawdownSign() const override { return true; }

  // T = P1, S = P2, Ky/Kx = P3, fissure length a = P4, height h = P5; the class
  // has no record of its own.
  void SetParameters(const double* pValues, double dRatio) override;
  // 4 pi T sqrt(Ky/Kx) R / (b Q), R the horizontal-fracture radius value.
  double DimensionlessDrawdownFactor(double dQ) const override;
  // T / (S a h).
  double DimensionlessDrawdown(double t) override;
  double DimensionlessTimeFactor(double r, double rw) const override;
  // The rate step times s_D over sqrt(T^2 Ky/Kx), without image wells.
  double Displacement(double t) override;

  double m_dFissureLength = 1.0;  // a
  double m_dFissureHeight = 1.0;  // h
  CGringartenRameySlabIntegrand m_integrand;
  CLogTimeIntegrand m_logTime;  // m_integrand over ln tau
};

}  // namespace veld

#pragma once
// The vertical plane fracture of half-length x_f through the pumping well, in an
// aquifer anisotropic in the horizontal plane (Ky/Kx), with what its families
// share: the parameter table (T and S shown per unit thickness as Kx and Ss,
// Ky/Kx, the fracture length Lf), the closed form on the fracture axis and the
// displacement of a rate step.
//
// CSolVerticalFractureBase carries the Laplace-domain form at the well for a
// uniform-flux or an infinite-conductivity fracture (the latter evaluated at the
// equivalent point x_D = 0.732), with the constant-head branches of its
// concrete classes. Dimensionless variables: x_D = dx / x_f, y_D = dy / x_f,
// t_D = T t / (S x_f^2), s_D = 4 pi T sqrt(Ky/Kx) s / Q.

#include "solutions/common_param_rows.h"
#include "solutions/sol_laplace_base.h"

namespace veld {

// Kx (T), Ss (S), Ky/Kx and Lf.
inline constexpr ParamRow kVerticalFractureRows[] = {
    {kSlotTransmissivity, 65, kKindConductivity, 1e-20, 1e10, &CSolutionBase::m_dTransmissivity},
    kParamRowSs,
    {kSlotKyKx, 66, kKindDimensionless, 1e-10, 1e10, &CSolutionBase::m_dKyKx},
    {kSlotFractureLength, 67, kKindLength, 1e-10, 1e10, &CSolutionBase::m_dFractureLength},
};

// The point of a uniform-flux fracture whose drawdown equals that of an
// infinite-conductivity fracture (Gringarten, Ramey and Raghavan 1974).
inline constexpr double kEquivalentPoint = 0.732;

// s_D of a uniform-flux fracture on its axis (y_D = 0) at x_D, in closed form:
// 2 [sqrt(pi t_D) (erf(u/(2 sqrt t_D)) + erf(v/(2 sqrt t_D)))/2 + (u/4) E1(u^2/(4 t_D))
// + (v/4) E1(v^2/(4 t_D))], u = 1 - x_D, v = 1 + x_D; a term of zero weight is
// left out, so the fracture's tips are finite. 0 for t_D <= 0.
double UniformFluxFractureOnAxis(double xD, double tD);

// The record of the fracture families over the base each stands on: the rows after
// the initial guesses with the anisotropy ratio as the type-curve family
// (parameter 3, curve kind 9), and T and S shown per unit thickness.
template <class TBase>
class CFractureRecord : public TBase {
public:
  int InitParameters(SolutionHost& host) override {
    TBase::InitParameters(host);
    SetFamilySelection(host, 1, {3}, {9});
    return this->m_nParamCount;
  }
  void SetParameterFactors(SolutionHost& host) override {
    TBase::SetParameterFactors(host);
    ShowPerUnitThickness(host);
  }
};

// T / (S x_f^2) and 4 pi T sqrt(Ky/Kx) / Q of a vertical fracture of length Lf = 2 x_f.
double VerticalFractureTimeFactor(const CSolutionBase& sol);
double VerticalFractureDrawdownFactor(const CSolutionBase& sol, double dQ);

// s_D times the rate step (the previous rate in Agarwal mode) over 4 pi T sqrt(a),
// a the anisotropy ratio of the family.
double FractureRateDisplacement(const CSolutionBase& sol, double sD, double dAnisotropy);

class CSolVerticalFractureBase : public CFractureRecord<CSolLaplaceBase> {
public:
  CSolVerticalFractureBase();

  bool UsesPumpingPeriodOnly() const override { return false; }
  bool UsesRecoveryPeriodOnly() const override { return false; }
  // Pumping tests 4 pi T sqrt(Ky/Kx) / Q; constant-head tests the root's.
  double DimensionlessDrawdownFactor(double dQ) const override;
  double DimensionlessTimeFactor(double r, double rw) const override;
  // Constant head in Agarwal mode: the closed form on the axis; in recovery
  // after the head was released: 1 minus the convolution of discharge and unit
  // response; otherwise the Stehfest inverse.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // 2 E / (p c sqrt p), c = sqrt(Ky/Kx), E the integral of K0 from 0 to c sqrt p
  // (its mean over the two ends of the equivalent point for infinite
  // conductivity); constant-head drawdown 1/p. The discharge transform
  // 1 / (p^2 E / F) is left in m_dAuxResult.
  double LaplaceSolution(double p, int i) override;
  // p F(p)/2 inverted in closed form, with the anisotropy of E.
  double InvertHalfP(double t) override;

  bool m_bInfiniteConductivity = false;
  double m_dXD = 0.0;     // x_D of the last evaluation
  double m_dYD = 0.0;     // y_D of the last evaluation
  double m_dTimeD = 0.0;  // t_D of the last evaluation
};

}  // namespace veld

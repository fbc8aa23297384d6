// Vertical plane fracture: shared record, closed form on the axis, Laplace-domain base.

#include "solutions/sol_vertical_fracture_base.h"

#include <algorithm>
#include <cmath>

#include "numerics/quadrature_rules.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"

namespace veld {

double UniformFluxFractureOnAxis(double xD, double tD) {
  if (!(tD > 0.0)) return 0.0;
  // The drawdown is the mean of W((xD - x)^2 / 4tD) over the fracture, -1 < x < 1.
  // Beyond a tip the closed form below is the difference of its antiderivative at
  // |xD| - 1 and |xD| + 1: two values that agree to 1/|xD| where W changes little
  // over the fracture (a point far from a short fracture: -0.15 instead of the
  // Theis value at xD = 2e11). There the mean itself is smooth, and Gauss-Legendre
  // takes it to rounding: its log singularity lies at x = xD, |xD| - 1 >= 1 away
  // from an interval of half-length 1, and W falls by at most e^-4 across it.
  const double x = std::abs(xD);
  if (x >= 2.0 && x <= 4.0 * tD) {
    double dSum = 0.0;
    for (int i = 0; i < 10; ++i) {
      const double d = quad_rules::kGaussLegendre20Nodes[i];
      dSum += quad_rules::kGaussLegendre20Weights[i] *
              (WellFunctionW((x - d) * (x - d) / (4.0 * tD)) + WellFunctionW((x + d) * (x + d) / (4.0 * tD)));
    }
    return dSum / 2.0;
  }
  const double dRoot = std::sqrt(tD);
  const double u = 1.0 - xD;
  const double v = 1.0 + xD;
  double a = std::sqrt(kPi * tD) * (Erf(u / (2.0 * dRoot)) + Erf(v / (2.0 * dRoot))) / 2.0;
  // At a tip the weight of its E1 term is 0 and its argument 0.
  if (u != 0.0) a += u / 4.0 * WellFunctionW(u * u / (4.0 * tD));
  if (v != 0.0) a += v / 4.0 * WellFunctionW(v * v / (4.0 * tD));
  return std::max(2.0 * a, 0.0);
}

double VerticalFractureTimeFactor(const CSolutionBase& sol) {
  const double xf = sol.m_dFractureLength / 2.0;
  return sol.m_dTransmissivity / (sol.m_dStorativity * xf * xf);
}

double VerticalFractureDrawdownFactor(const CSolutionBase& sol, double dQ) {
  return 4.0 * kPi * sol.m_dTransmissivity * std::sqrt(sol.m_dKyKx) / dQ;
}

double FractureRateDisplacement(const CSolutionBase& sol, double sD, double dAnisotropy) {
  const double dQ = sol.m_bAgarwalMode ? sol.m_dPrevRate : sol.m_dRateStep;
  return sD * dQ / (4.0 * kPi * sol.m_dTransmissivity * std::sqrt(dAnisotropy));
}

CSolVerticalFractureBase::CSolVerticalFractureBase() {
  m_nParamCount = 4;
  m_paramRows = kVerticalFractureRows;
}

double CSolVerticalFractureBase::DimensionlessDrawdownFactor(double dQ) const {
  if (GetTestType() != kPumpingTest) return CSolutionBase::DimensionlessDrawdownFactor(dQ);
  return VerticalFractureDrawdownFactor(*this, dQ);
}

double CSolVerticalFractureBase::DimensionlessTimeFactor(double, double) const {
  return VerticalFractureTimeFactor(*this);
}

double CSolVerticalFractureBase::DimensionlessDrawdown(double t) {
  m_dDistance = WellDistance();
  const double xf = m_dFractureLength / 2.0;
  if (!(xf > 0.0) || !(m_dStorativity > 0.0) || !(m_dTransmissivity > 0.0)) return 0.0;
  const double dTimeFactor = DimensionlessTimeFactor(0.0, 0.0);
  m_dTimeD = ElapsedTime(t) * dTimeFactor;
  m_dConvolutionEnd = m_dTimeD;
  m_dXD = (m_obs.dX - m_src.dX) / xf;
  m_dYD = (m_obs.dY - m_src.dY) / xf;
  if (m_bConstantHead && m_bAgarwalMode)
    return UniformFluxFractureOnAxis(m_bInfiniteConductivity ? kEquivalentPoint : m_dXD, m_dTimeD);
  if (m_bConstantHead && m_bRecoveryMode && t > m_dStopTime)
    return ConvolutionRecovery(m_dStopTime * dTimeFactor);
  return std::max(StehfestInvert(m_dTimeD), kTiny);
}

double CSolVerticalFractureBase::Displacement(double t) {
  const double sD = DrawdownWithBoundaries(t);
  if (m_bConstantHead && !m_bAgarwalMode) return sD * m_dConstantHead;
  return FractureRateDisplacement(*this, sD, m_dKyKx);
}

double CSolVerticalFractureBase::LaplaceSolution(double p, int) {
  const double a = std::sqrt(p);
  const double c = std::sqrt(m_dKyKx);
  const double E =
      m_bInfiniteConductivity
          ? (IntegralK0(a * (c - kEquivalentPoint)) + IntegralK0(a * (c + kEquivalentPoint))) / 2.0
          : IntegralK0(c * a);
  const double F = p * c * a;
  m_dAuxResult = 1.0 / (p * p * E / F);
  if (!m_bConstantHead || m_bRecoveryMode || m_bAgarwalMode) return 2.0 * E / F;
  return 1.0 / p;
}

double CSolVerticalFractureBase::InvertHalfP(double t) {
  // p F/2 = E / (c sqrt p) is the mean of K0 (c sqrt p u) over the fracture, whose
  // inverse is exp(-c^2 u^2 / 4t) / 2t: the mean of the Gaussian over u, in erf
  // form. The integral of K0 to a negative end is 0, so is its term.
  const double c = std::sqrt(m_dKyKx);
  const double dScale = std::sqrt(kPi / t) / c;
  const double h = std::sqrt(1.0 / (4.0 * t));
  if (!m_bInfiniteConductivity) return dScale * Erf(c * h) / 2.0;
  return dScale * (Erf((c + kEquivalentPoint) * h) + Erf(std::max(c - kEquivalentPoint, 0.0) * h)) / 4.0;
}

}  // namespace veld

// Hantush (1967) recharge mounds beneath a circular and a rectangular area.

#include "solutions/sol_hantush1967_mound.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

constexpr int kMaxMeanThicknessPasses = 100;
constexpr double kMeanThicknessTolerance = 1e-6;

constexpr const char* kMoundDescription =
    "Type curve solution for an infiltration test in an unconfined aquifer with variable rate.";

// Both mounds are tools of the mounding calculators, never offered for a fit.
void SetMoundSwitches(CSolutionBase& sol) {
  sol.m_bRecovery = true;
  sol.m_bImageWells = true;
  sol.m_nFamilyKind = 1;
  std::fill(std::begin(sol.m_axisPermissions), std::end(sol.m_axisPermissions), 1);
  sol.m_nParamCount = 3;
  // The calculators' own boundaries act through image wells of the centre.
  sol.m_bBoundaries = true;
}

}  // namespace

double MoundRise(CSolutionBase& sol, MoundInputs& m, double t) {
  sol.m_src.dX = m.dCentreX;
  sol.m_src.dY = m.dCentreY;
  sol.SetThickness(m.dH0);
  const double h0Squared = m.dH0 * m.dH0;
  double h = m.dH0;
  for (int nPass = 0; nPass < kMaxMeanThicknessPasses; ++nPass) {
    m.dDiffusivity = sol.m_dConductivity * (0.5 * (h + m.dH0)) / sol.m_dSpecificYield;
    double D = sol.DrawdownWithBoundaries(t);
    if (m.dStopTime > 0.0 && t > m.dStopTime) D -= sol.DrawdownWithBoundaries(t - m.dStopTime);
    // A decayed mound may dip a rounding error below h0 (h^2 - h0^2 < -h0^2 is not physical).
    const double hNew = std::sqrt(std::max(D + h0Squared, 0.0));
    const double dChange = h > 0.0 ? std::abs(hNew / h - 1.0) : 0.0;
    h = hNew;
    if (m.nIterate == 0 || dChange < kMeanThicknessTolerance) break;
  }
  return h - m.dH0;
}

// ---------------------------------------------------------------- circular

CSolHantush1967CircularMound::CSolHantush1967CircularMound() {
  SetIdentity(
      {kGroupUnconfined, 9, 87, "Hantush (1967) circular mound", kMoundDescription, "Hantush (1967)"});
  SetMoundSwitches(*this);
}

void CSolHantush1967CircularMound::SetParameters(const double*, double) {}

double CSolHantush1967CircularMound::DimensionlessDrawdown(double t) {
  m_dRho = WellDistance() / m_dRadius;
  const double tau = m_mound.dDiffusivity * t / (m_dRadius * m_dRadius);
  const double rho = m_dRho;
  double F = 0.0;
  if (!(tau > 0.0)) {
    F = 0.0;
  } else if (rho == 0.0) {
    const double u = 1.0 / (4.0 * tau);
    F = (WellFunctionW(u) + 4.0 * tau * -std::expm1(-u)) / 4.0;
  } else if (rho < 1.0 && tau / (rho * rho) >= 0.5) {
    const double u = 1.0 / (4.0 * tau);
    F = (4.0 * tau * -std::expm1(-u) + WellFunctionW(u) - rho * rho * std::exp(-u)) / 4.0;
  } else if (rho > 1.0 && tau > 0.5) {
    const double u = rho * rho / (4.0 * tau);
    F = (WellFunctionW(u) + std::exp(-u) / (8.0 * tau)) / 4.0;
  } else {
    F = std::max(0.0, StehfestInvert(tau));
  }
  return m_mound.nDimensional != 0 ? F * m_mound.dScale : F;
}

double CSolHantush1967CircularMound::Displacement(double t) {
  m_mound.dScale = 2.0 * m_dRadius * m_dRadius * m_mound.dRecharge / m_dConductivity;
  return MoundRise(*this, m_mound, t);
}

double CSolHantush1967CircularMound::LaplaceSolution(double p, int) {
  const double q = std::sqrt(p);
  const double rq = m_dRho * q;
  const double i1 = BesselI1(q, kBesselScaled);
  const double k1 = BesselK1(q, kBesselScaled);
  if (m_dRho > 1.0) {
    const double e = std::exp(std::clamp(q * (1.0 - m_dRho), -kMaxExpArg, kMaxExpArg));
    return i1 * BesselK0(rq, kBesselScaled) * e * q / (p * p);
  }
  // 1/q as the Wronskian of the scaled functions, so that the difference below
  // cancels to what the functions themselves agree on.
  const double L = BesselI0(q, kBesselScaled) * k1 + BesselK0(q, kBesselScaled) * i1;
  const double e = std::exp(std::clamp(q * (m_dRho - 1.0), -kMaxExpArg, kMaxExpArg));
  const double h = L - k1 * BesselI0(rq, kBesselScaled) * e;
  return h / (p * p * L);
}

// ---------------------------------------------------------------- rectangular

namespace {

// erf(a) + erf(b) with a + b > 0. Beside the area one argument is negative and
// the sum is a small difference of two values near 1: formed from the
// complements it keeps its relative accuracy far from the area.
double ErfPairSum(double a, double b) {
  if (a == b) return 2.0 * Erf(a);
  if (a < 0.0) return Erfc(-a) - Erfc(b);
  if (b < 0.0) return Erfc(-b) - Erfc(a);
  return Erf(a) + Erf(b);
}

}  // namespace

double CHantush1967RectangularIntegrand::Integrand(double tau) {
  if (tau <= 0.0) return 4.0;
  const double s = std::sqrt(tau);
  return ErfPairSum(m_dAlpha1 / s, m_dAlpha2 / s) * ErfPairSum(m_dBeta1 / s, m_dBeta2 / s);
}

CSolHantush1967RectangularMound::CSolHantush1967RectangularMound() {
  SetIdentity(
      {kGroupUnconfined, 8, 87, "Hantush (1967) rectangular mound", kMoundDescription, "Hantush (1967)"});
  SetMoundSwitches(*this);
  m_integrand.SetNotifier(GetNumericsNotifier());
}

void CSolHantush1967RectangularMound::SetParameters(const double*, double) {}

double CSolHantush1967RectangularMound::DimensionlessDrawdown(double t) {
  if (!(t > 0.0)) return 0.0;
  const double g = 2.0 * std::sqrt(m_mound.dDiffusivity * t);
  const double dx = m_src.dX - m_obs.dX;
  const double dy = m_src.dY - m_obs.dY;
  m_integrand.m_dAlpha1 = (0.5 * m_dLength + dx) / g;
  m_integrand.m_dAlpha2 = (0.5 * m_dLength - dx) / g;
  m_integrand.m_dBeta1 = (0.5 * m_dWidth + dy) / g;
  m_integrand.m_dBeta2 = (0.5 * m_dWidth - dy) / g;
  const double m = m_integrand.Integrate(0.0, 1.0);
  return m_mound.nDimensional != 0 ? t * m * m_mound.dScale * m_mound.dDiffusivity : m;
}

double CSolHantush1967RectangularMound::Displacement(double t) {
  m_mound.dScale = m_mound.dRecharge / (2.0 * m_dConductivity);
  return MoundRise(*this, m_mound, t);
}

}  // namespace veld

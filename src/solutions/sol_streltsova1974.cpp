// Streltsova (1974) piezometer solution: image series of a screen of continuous
// point sources between a constant-head water table and an impermeable base.

#include "solutions/sol_streltsova1974.h"

#include <algorithm>
#include <cmath>

#include "numerics/quadrature_rules.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/anisotropy_family.h"
#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/sol_unconfined_base.h"
#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr int kBetaIndex = 3;

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotFamilyBeta, kNameBeta, kKindDimensionless, 1e-10, 1e5, ParamMember(&CSolStreltsova1974::m_dBetaRef)},
};

// erfc below this argument's value is below 2e-17: the rest of a line adds nothing.
constexpr double kErfcCutoff = 6.0;

// The integral of erfc(R / G) / R, R = sqrt(D^2 + beta), over D from D1 to D2. With
// D = sqrt(beta) sinh(v) it is the integral of erfc(sqrt(beta) cosh(v) / G) dv: the
// peak of 1/R at D = 0, as narrow as sqrt(beta), becomes a smooth plateau that the
// 20-point Gauss-Legendre rule takes exactly where the rule in D misses it by 1%
// at beta = 0.001.
double LineIntegral(double D1, double D2, double rootBeta, double G) {
  const double c = kErfcCutoff * G / rootBeta;
  if (!(c > 1.0)) return 0.0;
  const double vMax = std::acosh(c);
  const double v1 = std::max(std::asinh(D1 / rootBeta), -vMax);
  const double v2 = std::min(std::asinh(D2 / rootBeta), vMax);
  if (!(v2 > v1)) return 0.0;
  const double h = 0.5 * (v2 - v1), m = 0.5 * (v2 + v1);
  const double a = rootBeta / G;
  double sum = 0.0;
  for (int i = 0; i < 10; ++i) {
    const double x = h * quad_rules::kGaussLegendre20Nodes[i];
    sum += quad_rules::kGaussLegendre20Weights[i] * (Erfc(a * std::cosh(m + x)) + Erfc(a * std::cosh(m - x)));
  }
  return h * sum;
}

}  // namespace

CSolStreltsova1974::CSolStreltsova1974() {
  SetIdentity({kGroupUnconfined, 5, kNameStreltsova, "Streltsova (1974)",
               "Type curve solution for a pumping/recovery test in an unconfined aquifer with delayed gravity "
               "response, variable rate and partial penetration (for a piezometer only).",
               "Streltsova (1974)", nullptr});
  SetPumpingTypeCurveSwitches(*this);
  m_bListed = false;
  m_bComposite = false;
  m_bAgarwal = false;
  m_bBoundaries = false;
  m_bPartialPenetration = true;
  m_bPiezometer = true;
  m_nFamilyOption = 1;
  m_nParamCount = 3;
  m_paramRows = kRows;
}

void CSolStreltsova1974::SetParameters(const double* pValues, double dRatio) {
  CSolutionBase::SetParameters(pValues, dRatio);
  m_dBeta = dRatio * dRatio * m_dBetaRef;
}

int CSolStreltsova1974::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  NameBetaParameter(host, kBetaIndex);
  SetFamilySelection(host, 1, {3}, {6});
  return m_nParamCount;
}

void CSolStreltsova1974::StoreParameters(SolutionHost& host) {
  CSolutionBase::StoreParameters(host);
  StoreAnisotropyFromBeta(host, kBetaIndex);
}

void CSolStreltsova1974::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ShowBetaParameter(host, kBetaIndex);
}

double CSolStreltsova1974::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  DelayedYieldFamilyToRatio(m_dBeta, r, m_dThickness, m_dAnisotropy);
  const double te = ElapsedTime(t);
  if (!(te > 0.0)) return kTiny;
  const double u = r * r * m_dStorativity / (4.0 * m_dTransmissivity * te);
  const bool bScreen = m_src.nPenetration == 1;
  return PiezometerDrawdown(u, m_dBeta, bScreen ? m_ratios.dSrcTop : 0.0, bScreen ? m_ratios.dSrcBottom : 1.0,
                            m_ratios.dObsDepth);
}

double CSolStreltsova1974::Displacement(double t) {
  return DimensionlessDrawdown(t) * m_dRateStep / (4.0 * kPi * m_dTransmissivity);
}

double CSolStreltsova1974::ScreenTerm(double zk) const {
  const double rootBeta = std::sqrt(m_dBeta);
  const double L = m_dBottom - m_dTop;
  if (!(L > 0.0)) {
    // A screen of no length is a point source at its depth.
    auto g = [&](double D) {
      const double R = std::hypot(D, rootBeta);
      return Erfc(R / m_dG) / R;
    };
    return g(zk - m_dTop) - g(zk + m_dTop);
  }
  // The screen's sources at depths d..l, and their negative images above the table.
  return (LineIntegral(zk - m_dBottom, zk - m_dTop, rootBeta, m_dG) -
          LineIntegral(zk + m_dTop, zk + m_dBottom, rootBeta, m_dG)) /
         L;
}

double CSolStreltsova1974::PiezometerDrawdown(double u, double beta, double d, double l, double z) {
  m_dBeta = beta;
  m_dG = std::sqrt(beta / u);
  m_dTop = d;
  m_dBottom = l;
  // The pair of source and table image repeats with the period 2b, with the sign
  // alternating (the base reflects, the table reflects with a change of sign), on
  // both sides of the aquifer.
  const double s0 = ScreenTerm(z);
  if (!(s0 > kNegligibleSource)) return std::max(s0, kTiny);
  double dAccelerated = 0.0;
  double dSum = s0;
  for (int k = 1; k <= kMaxOrders; ++k) {
    const double dTerm = (k % 2 == 0 ? 1.0 : -1.0) * (ScreenTerm(z - 2.0 * k) + ScreenTerm(z + 2.0 * k));
    dAccelerated = m_accelerator.SeriesAccelerate(dAccelerated, dTerm, k);
    const double dPrev = dSum;
    dSum = s0 + dAccelerated;
    if (std::fabs(dSum - dPrev) <= kSeriesTolerance * std::fabs(dPrev)) break;
  }
  return std::max(dSum, kTiny);
}

}  // namespace veld

// Radial Laplace-domain base: finite-diameter well, wellbore storage, skin, leakage.

#include "solutions/sol_radial_laplace_base.h"

#include <algorithm>
#include <cmath>

#include "numerics/complex_bessel.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

// K(x) from the scaled Bessel functions, with the exponent kept finite.
double ScaledBack(double dScaled, double x) {
  return dScaled * std::exp(-std::min(x, kMaxExpArg));
}
Complex ScaledBack(Complex dScaled, Complex x) {
  return dScaled * std::exp(-Complex(std::min(x.real(), kMaxExpArg), x.imag()));
}

// e^q K0(q) and e^q K1(q); at complex q one evaluation gives both.
void ScaledK0K1(double q, double& K0, double& K1) {
  K0 = ScaledK0(q);
  K1 = ScaledK1(q);
}
void ScaledK0K1(Complex q, Complex& K0, Complex& K1) {
  const ComplexKPair k = ScaledK01(q);
  K0 = k.K0;
  K1 = k.K1;
}

}  // namespace

CSolRadialLaplaceBase::CSolRadialLaplaceBase() {
  m_bBoundaries = true;
  m_axisPermissions[0] = 1;
}

double CSolRadialLaplaceBase::SkinInTransform() const {
  return m_nSourceIndex == 0 && m_dSkin > 0.0 && !m_bNoSkinRadius ? m_dSkin : 0.0;
}

bool CSolRadialLaplaceBase::PrepareRadialGeometry(double t) {
  double rw = m_dWellRadiusEff;
  double rc = m_dCasingRadiusEff;
  if (m_nSourceIndex > 0) {
    rw = m_src.dWellRadius;
    rc = m_src.dCasingRadius;
  }
  rc = EffectiveCasingRadius(rc, m_src.dWellRadius, m_src.dEquipmentRadius, m_dSlugWorking);
  // Equipment wider than the casing leaves no free water surface in it.
  if (!(rc > 0.0)) rc = 0.0;
  double rwPrime = rw;
  if (m_nSourceIndex == 0 && (m_dSkin < 0.0 || m_bNoSkinRadius)) rwPrime = rw * std::exp(-m_dSkin);
  m_dRadiusPrime = rwPrime;
  m_dDistance = std::max(WellDistance(), rw);
  if (!(rwPrime > 0.0)) {
    // The variables are scaled by the well's radius, and the limit of a vanishing
    // radius is no curve to fit: with water in the casing the well would take all its
    // discharge from it (drawing from the aquifer through no radius takes an infinite
    // drawdown), without it the well becomes a line sink that this scaling cannot give.
    if (rw > 0.0)
      NoValue("Sw leaves the well no effective radius: r(w) exp(-Sw) is 0.");
    else
      NoValue(rc > 0.0 ? "r(w) = 0: a well without radius takes all of its discharge from the water "
                         "in its casing, so the aquifer shows no drawdown. Give r(w) a value above 0."
                       : "r(w) = 0: this solution measures distance and time by the well's radius, "
                         "which must be above 0.");
    return false;
  }
  if (!(m_dStorativity > 0.0) || !(m_dTransmissivity > 0.0)) return false;
  m_dRadiusD = std::max(WellDistance() / rwPrime, 1.0);
  m_dStorageD = rc * rc / (2.0 * m_dStorativity * rwPrime * rwPrime);
  m_dTimeD = ElapsedTime(t) * m_dTransmissivity / (m_dStorativity * rwPrime * rwPrime);
  m_dConvolutionEnd = m_dTimeD;
  // The Theis argument r_D^2 / 4 t_D of the whole storage is 1 there.
  m_dFrontTime = 0.25 * m_dRadiusD * m_dRadiusD * (1.0 + m_dBlockStorage);
  return true;
}

bool CSolRadialLaplaceBase::InConstantHeadRecovery(double t) const {
  return m_bConstantHead && m_bRecoveryMode && !m_bAgarwalMode && t > m_dStopTime;
}

double CSolRadialLaplaceBase::ConstantHeadRecovery() {
  const double tStop = m_dStopTime * m_dTransmissivity / (m_dStorativity * m_dRadiusPrime * m_dRadiusPrime);
  return ConvolutionRecovery(tStop);
}

double CSolRadialLaplaceBase::Inverse() {
  return std::max(StehfestInvert(m_dTimeD), kTiny);
}

double CSolRadialLaplaceBase::AtWellRadius(double v) const {
  // Scaling to the observation point first would lose the leakage at the test
  // well itself, where that distance is 0.
  return m_dRefDistance > 0.0 ? v * m_dRadiusPrime / m_dRefDistance : v / std::max(m_dRadiusD, 1.0);
}

double CSolRadialLaplaceBase::DimensionlessDrawdown(double t) {
  if (!PrepareRadialGeometry(t)) return 0.0;
  if (InConstantHeadRecovery(t)) return ConstantHeadRecovery();
  return Inverse();
}

double CSolRadialLaplaceBase::Displacement(double t) {
  const double sD = DrawdownWithBoundaries(t);
  if (m_bConstantHead && !m_bAgarwalMode) return sD * m_dConstantHead;
  const double dQ = PeriodRate();
  return sD * dQ / (4.0 * kPi * m_dTransmissivity);
}

double CSolRadialLaplaceBase::DimensionlessTimeFactor(double, double) const {
  double rw = m_dWellRadiusEff;
  if (m_dSkin < 0.0 || m_bNoSkinRadius) rw *= std::exp(-m_dSkin);
  return m_dTransmissivity / (m_dStorativity * rw * rw);
}

int CSolRadialLaplaceBase::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  const double e = y1 / y2;
  m_dTransmissivity *= e;
  pParams[1] = m_dTransmissivity;
  if (m_bMatchAdjustStorage) {
    m_dStorativity *= e * x2 / x1;
    pParams[2] = m_dStorativity;
  }
  return 1;
}

template <class T>
CSolRadialLaplaceBase::RadialTerms<T> CSolRadialLaplaceBase::Terms(T q) const {
  // Only ratios of K at one argument enter, so the scaled values serve; the
  // observation point's K0 carries the decay between the two radii. The head in the
  // well itself is the face's plus the skin's loss, A: with K0 alone a well held at a
  // constant head and released never recovered the skin's share.
  T K0q, K1q;
  ScaledK0K1(q, K0q, K1q);
  const T A = K0q + SkinInTransform() * q * K1q;
  const T K0r = m_dRadiusD > 1.0 ? ScaledBack(ScaledK0(q * m_dRadiusD), q * (m_dRadiusD - 1.0)) : A;
  return {A, q * K1q, K0r};
}

// The slug form of a family builds on the same terms.
template CSolRadialLaplaceBase::RadialTerms<double> CSolRadialLaplaceBase::Terms(double) const;
template CSolRadialLaplaceBase::RadialTerms<Complex> CSolRadialLaplaceBase::Terms(Complex) const;

double CSolRadialLaplaceBase::LaplaceSolution(double p, int) {
  const double q = std::sqrt(p + LeakageFunction(p));
  const RadialTerms<double> k = Terms(q);
  m_dAuxResult = k.B / (p * k.A);
  if (!m_bConstantHead || m_bRecoveryMode || m_bAgarwalMode)
    return 2.0 * k.K0r / (p * (p * k.A * m_dStorageD + k.B));
  return m_dRadiusD > 1.0 ? k.K0r / (p * k.A) : 1.0 / p;
}

Complex CSolRadialLaplaceBase::PumpingTransform(Complex p) const {
  const RadialTerms<Complex> k = Terms(std::sqrt(p + ContourLeakage(p)));
  return 2.0 * k.K0r / (p * (p * k.A * m_dStorageD + k.B));
}

Complex CSolRadialLaplaceBase::ContourLeakage(Complex) const { return 0.0; }

std::array<Complex, 2> CSolRadialLaplaceBase::ContourKinds(Complex p) {
  // LaplaceSolution's discharge, and half p times its recovery form.
  const RadialTerms<Complex> k = Terms(std::sqrt(p + ContourLeakage(p)));
  return {k.B / (p * k.A), k.K0r / (p * k.A * m_dStorageD + k.B)};
}

}  // namespace veld

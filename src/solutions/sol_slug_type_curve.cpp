/*
 * Computes the normalized head of slug tests by numerical inversion of a Laplace transform, and
 * sets up two inertial solutions whose curves come wholly from their bases. DimensionlessDrawdown
 * first derives the well and aquifer groups into members, then inverts ComplexTransform, which
 * reads those members, so a transform called before it would work with stale or zero values. The
 * slab model reuses the inversion and Displacement of its parent and overrides the transforms.
 * Both models end in the same SlugTransform quotient.
 */
#include "solutions/sol_slug_type_curve.h"

#include <algorithm>
#include <cmath>

#include "numerics/complex_bessel.h"
#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_params.h"

namespace veld {

namespace {

// Row order fixes the parameter numbers, counted from 1: T is 1 and S is 2, which the family
// setting and MatchFromPoints rely on. The row count must agree with m_nParamCount.
constexpr ParamRow kCooperBredehoeftPapadopulosRows[] = {
    {kSlotTransmissivity, 48, kKindTransmissivity, 1e-20, 1e10, &CSolutionBase::m_dTransmissivity},  // T
    {kSlotStorativity, 49, kKindDimensionless, 1e-20, 1.0, &CSolutionBase::m_dStorativity},          // S
};

// T and S keep the places they have in the parent's table, so the inherited MatchFromPoints still
// writes T to entry 1.
constexpr ParamRow kBarkerBlackRows[] = {
    {kSlotTransmissivity, 48, kKindTransmissivity, 1e-20, 1e10, &CSolutionBase::m_dTransmissivity},  // T
    {kSlotStorativity, 49, kKindDimensionless, 1e-20, 1.0, &CSolutionBase::m_dStorativity},          // S
    {kSlotBlockConductivity, 68, kKindConductivity, 1e-20, 1e10,
     ParamMember(&CSolBarkerBlack1983::m_dBlockConductivity)},  // K'
    {kSlotBlockStorage, 60, kKindPerLength, 1e-20, 1e10,
     ParamMember(&CSolBarkerBlack1983::m_dBlockStorage)},  // Ss'
};

// F(p) = K0(r_D q) / (p K0(q) + c q K1(q)) from exponentially scaled Bessel
// functions: the common factor exp(-q) cancels, so large q neither overflows nor
// divides zero by zero; the numerator keeps exp(-(r_D - 1) q), which may underflow to 0.
double SlugTransform(double p, double q, double rD, double c) {
  const double k0 = BesselK0(q, kBesselScaled);
  const double k1 = BesselK1(q, kBesselScaled);
  const double num = rD > 1.0 ? BesselK0(rD * q, kBesselScaled) * std::exp(-(rD - 1.0) * q) : k0;
  const double den = p * k0 + c * q * k1;
  // A denominator that is zero, infinite or NaN gives 0 instead of passing a bad sample to the
  // caller.
  return den > 0.0 && std::isfinite(den) ? num / den : 0.0;
}

Complex SlugTransform(Complex p, Complex q, double rD, double c) {
  const Complex k0 = ScaledK0(q);
  const Complex k1 = ScaledK1(q);
  const Complex num = rD > 1.0 ? ScaledK0(rD * q) * std::exp(-(rD - 1.0) * q) : k0;
  const Complex den = p * k0 + c * q * k1;
  // A complex denominator has no sign, so its modulus is tested where the real version tests for a
  // positive value.
  return std::isfinite(std::abs(den)) && std::abs(den) > 0.0 ? num / den : Complex(0.0);
}

}  // namespace

// ---- Cooper, Bredehoeft and Papadopulos (1967) -----------------------------------------------

CSolCooperBredehoeftPapadopulos1967::CSolCooperBredehoeftPapadopulos1967() {
  SetIdentity(
      {kGroupConfined, 0x200, 105, "Cooper-Bredehoeft-Papadopulos (1967)",
       "Type curve solution for a single-well slug test in a confined aquifer with a fully penetrating well.",
       "Cooper, Bredehoeft and Papadopulos (1967)", "Cooper-Bredehoeft-Papadopulos"});
  m_bListed = true;
  m_bMatchSpare = true;
  m_bSingleWell = true;
  m_nFamilyKind = 7;
  m_nDefaultFamilyParam = 2;
  m_nFamilyOption = 1;
  SetAxisPermissions(1, 1, 1, 0, 0);
  m_nDefaultTransform = kTransformNone;
  m_nParamCount = 2;
  m_paramRows = kCooperBredehoeftPapadopulosRows;
  // A slug test has no pumping period to fit a Cooper-Jacob line to; the straight
  // line of its normalized head gives T instead.
  m_nInitialGuessKind = kGuessSlugStraightLine;
}

// The family entry is set after the base has filled the record; the value 2 is the number of S.
int CSolCooperBredehoeftPapadopulos1967::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  ParamRecord& rec = host.Params();
  rec.m_nFamilyParamCount = 1;
  rec.m_familyParams[1] = 2;
  rec.m_familyCurveKinds[1] = 0;
  return m_nParamCount;
}

double CSolCooperBredehoeftPapadopulos1967::DimensionlessDrawdown(double t) {
  // At the start the head is the full initial displacement, so 1 is returned without an inversion.
  if (t <= 0.0) return 1.0;
  const double rc = TestWellCasingRadius();
  m_dRw = m_src.dWellRadius;
  // With rw = 0.1, rc = 0.05 and S = 0.001, alpha is 0.01 * 0.001 / 0.0025 = 0.004.
  m_dAlpha = m_dRw * m_dRw * m_dStorativity / (rc * rc);
  m_dSOverT = m_dStorativity / m_dTransmissivity;
  return std::max(InvertOnContour(ElapsedTime(t)), kTiny);
}

// ComplexTransform is virtual, so the slab model inverts its own transform here. The time t must
// be in the units whose inverse that transform takes as p: real time for this class, dimensionless
// time for the slab model.
double CSolCooperBredehoeftPapadopulos1967::InvertOnContour(double t) {
  m_deHoog.SetParameters(7, 0.0, kInversionTolerance);
  return m_deHoog.Invert([this](Complex p) { return ComplexTransform(p); }, t);
}

double CSolCooperBredehoeftPapadopulos1967::Displacement(double t) {
  return DimensionlessDrawdown(t) * m_dH0;
}

// The curve depends on time only through T t'/rc^2, so moving it along the time axis rescales T
// alone: a drag from 10 to 20 halves T. The vertical coordinates are ignored because the head
// starts at 1 whatever the parameters.
int CSolCooperBredehoeftPapadopulos1967::MatchFromPoints(double* pParams, double x1, double, double x2,
                                                         double) {
  m_dTransmissivity *= x1 / x2;
  pParams[1] = m_dTransmissivity;
  return 1;
}

double CSolCooperBredehoeftPapadopulos1967::LaplaceSolution(double p, int) {
  // In dimensionless form p_D = p rc^2 / T: K0(q) / (p_D K0(q) + 2 q K1(q)), q^2 = alpha p_D.
  const double q = m_dRw * std::sqrt(p * m_dSOverT);
  // Since q^2 = rw^2 p S/T and alpha = rw^2 S/rc^2, the quotient is p rc^2/T. The factor pD/p =
  // rc^2/T in the result then turns the transform over dimensionless time into one over real time.
  // ComplexTransform repeats these steps, and the two must stay in agreement.
  const double pD = q * q / m_dAlpha;
  return SlugTransform(pD, q, 1.0, 2.0) * pD / p;
}

Complex CSolCooperBredehoeftPapadopulos1967::ComplexTransform(Complex p) {
  const Complex q = m_dRw * std::sqrt(p * m_dSOverT);
  const Complex pD = q * q / m_dAlpha;
  return SlugTransform(pD, q, 1.0, 2.0) * pD / p;
}

// ---- Barker and Black (1983) -------------------------------------------------------------------

CSolBarkerBlack1983::CSolBarkerBlack1983() {
  SetIdentity(
      {kGroupFractured, 0xE00, 175, "Barker-Black (1983) slab model",
       "Type-curve solution for a single- or multi-well slug test in a double-porosity fractured aquifer.",
       "Barker and Black (1983)", "Barker-Black"});
  // The parent constructor has already run, so only what differs is set; the initial guess kind
  // and the other switches carry over from it.
  m_bSingleWell = false;
  m_nDefaultFamilyParam = 0;
  m_nFamilyOption = 0;
  m_nParamCount = 4;
  m_paramRows = kBarkerBlackRows;
}

int CSolBarkerBlack1983::InitParameters(SolutionHost& host) {
  // The root version is called directly, passing over the parent's, which would offer S as a
  // family parameter; the count is then set to 0.
  CSolutionBase::InitParameters(host);
  host.Params().m_nFamilyParamCount = 0;
  return m_nParamCount;
}

double CSolBarkerBlack1983::DimensionlessDrawdown(double t) {
  if (t <= 0.0) return 1.0;
  const double rc = TestWellCasingRadius();
  const double rw = m_src.dWellRadius;
  const double T = m_dTransmissivity;
  const double m = m_dSlabThickness;
  // A distance shorter than the well radius, such as 0 for the test well itself, becomes 1, and
  // SlugTransform then gives the head at the well.
  m_dRD = std::max(WellDistance() / rw, 1.0);
  m_dAlpha = rw * rw * m_dStorativity / (rc * rc);
  // Gamma weighs the exchange with the blocks and lambda sets how soon it reaches their full
  // depth. For b = 10, rc = 0.05, m = 1, S = 0.001, K' = 1e-6, Ss' = 1e-4 and T = 0.01, gamma is
  // 1000 * 1e-4 = 0.1 and lambda is 10 * 1 = 10. Their product is b Ss'/S, here 1.
  m_dGamma = (2.0 * m_dThickness * rc / (m * m_dStorativity)) *
             std::sqrt(m_dBlockConductivity * m_dBlockStorage / T);
  m_dLambda = (m / (2.0 * rc)) * std::sqrt(T * m_dBlockStorage / m_dBlockConductivity);
  // The time is already dimensionless here, so the transforms below use p as it comes, without the
  // parent's pD/p factor.
  return std::max(InvertOnContour(T * ElapsedTime(t) / (rc * rc)), kTiny);
}

double CSolBarkerBlack1983::LaplaceSolution(double p, int) {
  const double sp = std::sqrt(p);
  // For small p, tanh(x) tends to x and q^2 to alpha p (1 + gamma lambda), so at late time the
  // aquifer acts as if its storativity were S + b Ss'. For large p, tanh tends to 1 and the block
  // term grows only as sqrt(p), leaving the fractures to govern early time.
  const double q = std::sqrt(m_dAlpha * (p + m_dGamma * sp * std::tanh(m_dLambda * sp)));
  return SlugTransform(p, q, m_dRD, 2.0);
}

Complex CSolBarkerBlack1983::ComplexTransform(Complex p) {
  const Complex sp = std::sqrt(p);
  const Complex q = std::sqrt(m_dAlpha * (p + m_dGamma * sp * ComplexTanh(m_dLambda * sp)));
  return SlugTransform(p, q, m_dRD, 2.0);
}

// ---- Inertial members ----------------------------------------------------------------------------

CSolButler1998::CSolButler1998() {
  SetIdentity(
      {kGroupConfined, 0xD00, 114, "Butler (1998) inertial",
       "Type curve solution for a single-well slug test in a confined aquifer with inertial effects and a "
       "partially penetrating well.",
       "Butler (1998)", "Butler"});
  m_bListed = true;
  m_bPartialPenetration = true;
  m_bUnderdamped = true;
  m_nFamilyOption = 0;
}

CSolSpringerGelhar1991::CSolSpringerGelhar1991() {
  SetIdentity(
      {kGroupUnconfined, 0xC00, 0, "Springer-Gelhar (1991) inertial",
       "Type curve solution for a single-well slug test in an unconfined aquifer with inertial effects and a "
       "partially penetrating well.",
       "Springer and Gelhar (1991)", "Springer-Gelhar"});
  // The identity above carries 0 as its short name number, so the text is given directly.
  m_strShortName = "Springer-Gelhar";
  m_bListed = true;
  m_bPartialPenetration = true;
  m_bUnderdamped = true;
}

}  // namespace veld

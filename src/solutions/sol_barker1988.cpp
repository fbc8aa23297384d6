// Barker (1988) generalized radial flow: finite-diameter well, constant head,
// line source and the double-porosity forms with slab-shaped and spherical blocks.

#include "solutions/sol_barker1988.h"

#include <algorithm>
#include <cmath>

#include "numerics/laplace_inversion.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"

namespace veld {

namespace {

// Computes drawdown for a well whose flow dimension n may be fractional, by inverting a real
// Laplace transform numerically, with a closed form for the line source. DimensionlessDrawdown
// turns the fitted parameters into working members (r_D, tau, W, nu, storage) that LaplaceSolution
// reads at each p, so the transform depends on that call having come first. Displacement,
// ScaledResponse and UnscaledResponse then use W or the discharge left by the evaluation. The
// derived classes mostly change switches, parameter rows and Stehfest terms; the block classes
// also add an exchange term under the square root.
constexpr int kLineSourceStehfestN = 16;

constexpr int kShortName = 176;
constexpr const char* kCitation = "Barker (1988)";

// The rows the three records share, and the two that differ in limits by record.
constexpr ParamRow kRowK = {
    kSlotTransmissivity, 62, kKindConductivity, 1e-20, 1e10, &CSolutionBase::m_dTransmissivity};
constexpr ParamRow kRowSs = {
    kSlotStorativity, 58, kKindDimensionless, 1e-20, 1.0, &CSolutionBase::m_dStorativity};
// The line source starts at n = 0.1, the other records at 0, a value PrepareOrder turns away so
// that the drawdown is 0 there.
constexpr ParamRow RowN(double dLower) {
  return {kSlotFlowDimension,
          177,
          kKindDimensionless,
          dLower,
          3.0,
          ParamMember(&CSolBarker1988::m_dFlowDimension)};
}
constexpr ParamRow RowSw(double dLower, double dUpper) {
  return {kSlotSkin, 52, kKindDimensionless, dLower, dUpper, &CSolutionBase::m_dSkin};
}
constexpr ParamRow kRowRw = {
    kSlotPumpingWellRadius, 54, kKindLength, 1e-10, 1e10, ParamMember(&CSolBarker1988::m_dWellRadiusEff)};
constexpr ParamRow kRowRc = {
    kSlotPumpingCasingRadius, 53, kKindLength, 0.0, 1e4, ParamMember(&CSolBarker1988::m_dCasingRadiusEff)};

// Row order matters: counted from 1, n is third and Sw fifth, the positions InitParameters passes
// to SetFamilySelection. Moving a row means changing those numbers too.
constexpr ParamRow kWellRows[] = {kRowK,  kRowSs, RowN(0.0), kParamRowB, RowSw(-100.0, 1000.0),
                                  kRowRw, kRowRc};
constexpr ParamRow kLineRows[] = {kRowK, kRowSs, RowN(0.1), kParamRowB};
// K' and Ss' come ahead of n here, so n is fifth, Sf seventh and Sw eighth; the slab constructor
// and its InitParameters rely on these positions.
constexpr ParamRow kBlockRows[] = {
    kRowK,
    kRowSs,
    {kSlotBlockConductivity, 68, kKindConductivity, 1e-20, 1e10,
     ParamMember(&CSolBarker1988Slab::m_dMatrixK)},
    {kSlotBlockStorage, 60, kKindPerLength, 1e-20, 1e10, ParamMember(&CSolBarker1988Slab::m_dMatrixSs)},
    RowN(0.0),
    kParamRowB,
    {kSlotFractureSkin, 69, kKindDimensionless, 0.0, 1000.0,
     ParamMember(&CSolBarker1988Slab::m_dFractureSkin)},
    RowSw(-5.0, 10.0),
    kRowRw,
    kRowRc,
};

// The switches of the pumping classes; the constant-head classes take the
// constant-head defaults on top.
void SetPumpingSwitches(CSolutionBase& s) {
  // Runs in the base constructor, so a derived constructor starts from these values and sets only
  // what differs.
  s.m_bListed = true;
  s.m_bComposite = true;
  s.m_bRecovery = true;
  s.m_bImageWells = true;
  s.m_bBoundaries = true;
  s.m_bMatchSpare = true;
  s.m_bWellboreStorage = true;
  s.m_bSkin = true;
  s.m_bVariableRate = true;
  s.m_bAgarwal = true;
  s.m_nFamilyKind = 1;
  s.m_nDefaultFamilyParam = 3;
  s.m_nFamilyOption = 1;
  s.m_nDefaultTransform = kTransformNone;
}

// alpha_n = 2 pi^(n/2) / Gamma(n/2).
double SphereArea(double n) {
  // Gives 2 at n = 1, 2 pi at n = 2 and 4 pi at n = 3.
  return 2.0 * std::pow(kPi, n / 2.0) / GammaFunction(n / 2.0);
}

}  // namespace

// ---- Finite-diameter well -------------------------------------------------------

CSolBarker1988::CSolBarker1988() {
  SetIdentity(
      {kGroupConfined, 0x17, kShortName, "Barker (1988)",
       "Generalized radial flow model for a pumping/recovery test in a confined aquifer with variable "
       "rate, wellbore storage and wellbore skin.",
       kCitation, "Barker"});
  SetPumpingSwitches(*this);
  m_nParamCount = 7;
  m_paramRows = kWellRows;
  SetStehfestN(kFrontStehfestN);
}

int CSolBarker1988::InitParameters(SolutionHost& host) {
  const int n = CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 2, {3, 5}, {3, 3});
  return n;
}

void CSolBarker1988::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ShowPerUnitThickness(host);
}

double CSolBarker1988::FlowCoefficient() const {
  // A negative skin acts as a larger well: r(w) = 0.1 with Sw = -2 gives 0.1 exp(2) = 0.739. A
  // positive skin leaves the radius alone and enters through SkinFactor.
  const double rwPrime = m_dWellRadiusEff * (m_dSkin < 0.0 ? std::exp(-m_dSkin) : 1.0);
  // The line source scales by 1/b, the same ratio its DimensionlessDrawdown hands to PrepareOrder;
  // if the two differed, the factors would no longer match the drawdown. At n = 2 the power is 1
  // and W is 2 pi T either way.
  const double dRatio = m_bLineSource ? 1.0 / m_dThickness : rwPrime / m_dThickness;
  return SphereArea(m_dFlowDimension) * m_dTransmissivity * std::pow(dRatio, m_dFlowDimension - 2.0);
}

bool CSolBarker1988::PrepareOrder(double dLengthScale) {
  const double n = m_dFlowDimension;
  m_dNu = 1.0 - n / 2.0;
  // At n = 0 the flow has no area through which to reach the point.
  if (!(n > 0.0)) return false;
  m_dFlow = SphereArea(n) * m_dTransmissivity * std::pow(dLengthScale, n - 2.0);
  // A W that is zero, infinite or NaN is refused, since Displacement and UnscaledResponse divide
  // by it; the callers then return 0 drawdown.
  return m_dFlow > 0.0 && std::isfinite(m_dFlow);
}

double CSolBarker1988::DimensionlessDrawdownFactor(double dQ) const {
  if (GetTestType() == kConstantHeadTest) return ConstantHeadFactor();
  // At n = 2 this is 4 pi T / Q, the usual Theis scaling.
  return 2.0 * FlowCoefficient() / dQ;
}

double CSolBarker1988::DimensionlessTimeFactor(double, double) const {
  const double rwPrime = m_dWellRadiusEff * (m_dSkin < 0.0 ? std::exp(-m_dSkin) : 1.0);
  // For the first well this is 1 / m_dTau, worked out again from the parameters so that it needs
  // no prior evaluation. Both arguments are ignored.
  return m_dTransmissivity / (m_dStorativity * rwPrime * rwPrime);
}

double CSolBarker1988::ConstantHeadFactor() const {
  return 1.0 / (m_dConstantHead * FlowCoefficient());
}

double CSolBarker1988::Invert(double te) {
  if (!(te > 0.0)) return 0.0;
  // Stehfest's alternating sum can dip below zero before the front arrives, and the floor keeps
  // the result positive. A NaN still passes through, because std::max returns its first argument
  // when the comparison is false.
  return std::max(StehfestInvert(te), kTiny);
}

double CSolBarker1988::DimensionlessDrawdown(double t) {
  // Only the first well takes the fitted radii and skin; other sources use the radii stored with
  // them and no skin.
  const bool bFirst = m_nSourceIndex == 0;
  const double rw = bFirst ? m_dWellRadiusEff : m_src.dWellRadius;
  double rc = bFirst ? m_dCasingRadiusEff : m_src.dCasingRadius;
  if (!m_bCasingFromParameter || !bFirst)
    rc = EffectiveCasingRadius(rc, m_src.dWellRadius, m_src.dEquipmentRadius, m_dSlugWorking);
  // A negative or NaN radius becomes 0, which removes casing storage from the transform.
  if (!(rc > 0.0)) rc = 0.0;
  m_dRadiusPrime = bFirst && m_dSkin < 0.0 ? rw * std::exp(-m_dSkin) : rw;
  m_dDistance = std::max(WellDistance(), rw);
  // PrepareOrder comes last because it also sets m_dNu and m_dFlow, from a T and r_w' already
  // known to be positive.
  if (!(m_dRadiusPrime > 0.0) || !(m_dStorativity > 0.0) || !(m_dTransmissivity > 0.0) ||
      !PrepareOrder(m_dRadiusPrime / m_dThickness))
    return 0.0;
  // The distance is not held to the radius here, so r_D may be below 1: a point 0.5 from a well
  // with r_w' = 0.739 has r_D = 0.68, and LaplaceSolution gives it the drawdown in the well.
  m_dRadiusD = WellDistance() / m_dRadiusPrime;
  m_dTau = m_dStorativity * m_dRadiusPrime * m_dRadiusPrime / m_dTransmissivity;
  // Equals S r^2 / (4 T), the time when u = 1, with r at least r_w'. S = 1e-4, T = 0.01 and r = 10
  // give 0.25; a block storage ratio of 1 doubles that to 0.5.
  m_dFrontTime = 0.25 * m_dTau * std::max(m_dRadiusD * m_dRadiusD, 1.0) * (1.0 + m_dBlockStorage);
  m_dStorage = kPi * rc * rc;
  const double te = ElapsedTime(t);
  // After a held head is released the drawdown comes from a convolution. Recovery mode makes
  // bHeadHeld false in LaplaceSolution, so the transform there is the rate-driven one.
  if (m_bConstantHead && m_bRecoveryMode && !m_bAgarwalMode && t > m_dStopTime) {
    m_dConvolutionEnd = te;
    return ConvolutionRecovery(m_dStopTime);
  }
  return Invert(te);
}

double CSolBarker1988::SkinFactor(double g) const {
  return m_nSourceIndex == 0 && m_dSkin > 0.0 ? 1.0 + m_dSkin * g : 1.0;
}

double CSolBarker1988::RadialDecay(double q, double dKnuScaled) const {
  // The scaled functions carry exp(q) and exp(q r_D); their quotient is restored
  // as one exponent of the difference, which cannot overflow.
  const double qr = q * m_dRadiusD;
  // Called only for r_D above 1, so the exponent is never positive: q = 2 and r_D = 3 give
  // exp(-4).
  return std::pow(m_dRadiusD, m_dNu) * BesselKnu(qr, m_dNu, kBesselScaled) / dKnuScaled *
         std::exp(-std::min(qr - q, kMaxExpArg));
}

double CSolBarker1988::MatrixFunction(double) {
  return 0.0;
}

double CSolBarker1988::LaplaceSolution(double p, int) {
  const double x = p * m_dTau;
  const double q = std::sqrt(x + MatrixFunction(x));
  const double Kn = BesselKnu(q, m_dNu, kBesselScaled);
  // Dimensionless gradient at the well face. Both scaled functions carry exp(q), which cancels in
  // the ratio. At n = 3 it reduces to 1 + q, at n = 1 to q.
  const double g = q * BesselKnu(q, m_dNu - 1.0, kBesselScaled) / Kn;
  const double Sk = SkinFactor(g);
  const double W = m_dFlow;
  const double C = m_dStorage;
  // Transform of the discharge for a unit held head, written ahead of the returns so that every
  // path leaves it for ScaledResponse and UnscaledResponse.
  m_dAuxResult = g / (Sk * p);
  const bool bHeadHeld = m_bConstantHead && !m_bRecoveryMode && !m_bAgarwalMode;
  // Casing storage p C and aquifer inflow W g / S_k share the pumped rate. Without storage or skin
  // the result is 2 / (p g).
  if (m_dRadiusD <= 1.0) return bHeadHeld ? 1.0 / p : 2.0 * W / (p * (p * C + W * g / Sk));
  const double F0 = RadialDecay(q, Kn);
  // The held head s_w / p stands across the skin, so the aquifer at the well
  // face sees 1 / (p S_k) of it.
  if (bHeadHeld) return F0 / (p * Sk);
  // The pumped well's drawdown divided by S_k, which takes off the loss across the skin, times the
  // decay out to the point. With C = 0 the skin drops out altogether.
  return 2.0 * W * F0 / (p * (p * C * Sk + W * g));
}

double CSolBarker1988::Displacement(double t) {
  const double s = DrawdownWithBoundaries(t);
  if (m_bConstantHead && !m_bAgarwalMode) return s * m_dConstantHead;
  const double dQ = PeriodRate();
  // With n = 2 and T = 0.01, W is 0.0628, so s_D = 2 at a rate of 0.01 gives a drawdown of 0.159.
  return m_dFlow > 0.0 ? s * dQ / (2.0 * m_dFlow) : 0.0;
}

double CSolBarker1988::ScaledResponse(double t) {
  // Called for what it leaves in m_dAuxResult and m_dFlow; the drawdown itself is not needed.
  DimensionlessDrawdown(t);
  return m_dAuxResult * m_dConstantHead * m_dFlow;
}

double CSolBarker1988::UnscaledResponse(double t) {
  // Must run before the division, which reads members this call sets. The held head cancels,
  // leaving drawdown per unit of discharge.
  const double sD = DimensionlessDrawdown(t);
  return sD / (m_dAuxResult * m_dFlow);
}

// ---- Constant head -----------------------------------------------------------------

CSolBarker1988CH::CSolBarker1988CH() {
  SetIdentity(
      {kGroupConfined, 0x18, kShortName, "Barker (1988)",
       "Generalized radial flow model for a constant head test in a confined aquifer with wellbore skin.",
       kCitation, "BarkerCH"});
  SetConstantHeadDefaults();
  SetStehfestN(kHeldHeadStehfestN);
  // Neither held-head return in LaplaceSolution contains the storage term C.
  m_bWellboreStorage = false;
}

// ---- Line source -------------------------------------------------------------------

CSolBarker1988LineSource::CSolBarker1988LineSource() {
  SetIdentity(
      {kGroupConfined, 0x19, kShortName, "Barker (1988) line source",
       "Generalized radial flow model for a pumping/recovery test in a confined aquifer with variable "
       "rate.",
       kCitation});
  m_bListed = false;
  m_bWellboreStorage = false;
  m_bSkin = false;
  m_bLineSource = true;
  m_nParamCount = 4;
  m_paramRows = kLineRows;
  // The drawdown comes from its closed form; the transform, for whoever inverts it,
  // needs 16 terms for the exp(-u) arrival (8 are 4e-3 off at u = 1.2).
  SetStehfestN(kLineSourceStehfestN);
}

int CSolBarker1988LineSource::InitParameters(SolutionHost& host) {
  const int n = CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 1, {3}, {3});
  return n;
}

double CSolBarker1988LineSource::DimensionlessDrawdown(double t) {
  // A point inside the well radius reads the drawdown at that radius.
  const double c = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = c;
  m_dPointRadius = c;
  if (!(c > 0.0) || !(m_dStorativity > 0.0) || !(m_dTransmissivity > 0.0) ||
      !PrepareOrder(1.0 / m_dThickness))
    return 0.0;
  m_dTau = m_dStorativity * c * c / m_dTransmissivity;
  // The transform's inverse in closed form, c^(2 nu) Gamma(-nu, u) / Gamma(1 - nu) with
  // u = tau / (4 t): an inversion of its exp(-u) front is off by 2e-3 even with 16
  // Stehfest terms. -nu = n/2 - 1 lies in (-1, 1) over n's limits.
  const double te = ElapsedTime(t);
  if (!(te > 0.0)) return 0.0;
  // At n = 2, nu is 0 and this is E1(u), the Theis well function: u = 0.01 gives 4.04.
  const double v = std::pow(c, 2.0 * m_dNu) * UpperIncompleteGamma(-m_dNu, m_dTau / (4.0 * te)) /
                   GammaFunction(1.0 - m_dNu);
  return std::isnan(v) ? v : std::max(v, kTiny);
}

double CSolBarker1988LineSource::LaplaceSolution(double p, int) {
  const double q = std::sqrt(p * m_dTau);
  // The factor exp(-q) turns the scaled function back into K_nu(q); at nu = 0 the return value is
  // then 2 K0(q) / p.
  const double K = BesselKnu(q, m_dNu, kBesselScaled) * std::exp(-std::min(q, kMaxExpArg));
  return std::pow(2.0, m_dNu + 1.0) * std::pow(m_dPointRadius, 2.0 * m_dNu) * K /
         (p * GammaFunction(1.0 - m_dNu) * std::pow(q, m_dNu));
}

// ---- Double porosity ---------------------------------------------------------------

CSolBarker1988Slab::CSolBarker1988Slab() {
  SetIdentity(
      {kGroupFractured, 0x12, kShortName, "Barker (1988) w/slab-shaped blocks",
       "Generalized radial flow model for a pumping/recovery test in a fractured aquifer with "
       "slab-shaped blocks including variable rate, wellbore storage, wellbore skin and fracture skin.",
       kCitation, "Barker"});
  m_nDefaultFamilyParam = 5;
  m_nParamCount = 10;
  m_paramRows = kBlockRows;
  m_bCasingFromParameter = true;
}

int CSolBarker1988Slab::InitParameters(SolutionHost& host) {
  const int n = CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 3, {5, 7, 8}, {3, 3, 1});
  return n;
}

void CSolBarker1988Slab::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ShowDoublePorosityFactors(host);
}

double CSolBarker1988Slab::DimensionlessDrawdown(double t) {
  const double rw = m_nSourceIndex == 0 ? m_dWellRadiusEff : m_src.dWellRadius;
  const double m = m_nShape == BlockShape::kSlab ? m_dSlabThickness : m_dSphereDiameter;
  // Lambda and sigma must be set before the base call, whose inversion comes back through
  // MatrixFunction and reads them.
  m_dLambda = 2.0 * rw * std::sqrt(m_dMatrixK * m_dThickness / m_dTransmissivity) / m;
  m_dSigma = m_dMatrixSs * m_dThickness / m_dStorativity;
  // Passes the block storage to the base's front time. Ss' = 1e-5, b = 10 and S = 1e-4 give sigma
  // = 1.
  m_dBlockStorage = m_dSigma;
  return CSolBarker1988::DimensionlessDrawdown(t);
}

double CSolBarker1988Slab::MatrixFunction(double x) {
  return BlockExchangeTerm(m_nShape, m_dSigma * x, m_dLambda, m_dFractureSkin);
}

CSolBarker1988SlabCH::CSolBarker1988SlabCH() {
  SetIdentity(
      {kGroupFractured, 0x13, kShortName, "Barker (1988) w/slab-shaped blocks",
       "Generalized radial flow model for a constant-head test in a fractured aquifer with slab-shaped "
       "blocks including wellbore skin and fracture skin.",
       kCitation, "BarkerCH"});
  SetConstantHeadDefaults();
  SetStehfestN(kHeldHeadStehfestN);
}

CSolBarker1988Sphere::CSolBarker1988Sphere() {
  SetIdentity({kGroupFractured, 0x14, kShortName, "Barker (1988) w/spherical blocks",
               "Generalized radial flow model for a pumping/recovery test in a fractured aquifer with "
               "spherical blocks including variable rate, wellbore storage, wellbore skin and fracture skin.",
               kCitation});
  // The shape selects both the block size used in lambda and the form of the exchange term; the
  // rest is inherited from the slab class.
  m_nShape = BlockShape::kSphere;
}

CSolBarker1988SphereCH::CSolBarker1988SphereCH() {
  SetIdentity({kGroupFractured, 0x15, kShortName, "Barker (1988) w/spherical blocks",
               "Generalized radial flow model for a constant-head test in a fractured aquifer with spherical "
               "blocks including wellbore skin and fracture skin.",
               kCitation, "BarkerCH"});
  // The sphere constructor has already set the shape and the pumping switches, so these calls must
  // come after it to take effect.
  SetConstantHeadDefaults();
  SetStehfestN(kHeldHeadStehfestN);
}

}  // namespace veld

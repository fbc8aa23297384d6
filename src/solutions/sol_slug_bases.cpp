// The slug-test bases: straight-line and inertial responses, and the Bouwer-Rice
// and Hvorslev shape factors of the test well's screen.

#include "solutions/sol_slug_bases.h"

#include <algorithm>
#include <cmath>

#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_params.h"
#include "solutions/solution_strings.h"

namespace veld {

namespace {

// Row order fixes the parameter index, counted from 1: K is pParams[1] and y0 is pParams[2] in
// MatchFromPoints. K travels through the transmissivity slot, so it is divided by the thickness on
// the way in and multiplied by it on the way out.
constexpr ParamRow kStraightLineRows[] = {
    {kSlotTransmissivity, 62, kKindConductivity, 1e-20, 1e10, &CSolutionBase::m_dConductivity},  // K
    {kSlotInitialDisplacement, 63, kKindLength, -1e10, 1e10, &CSolutionBase::m_dSlugWorking},    // y0
};

constexpr ParamRow kInertialRows[] = {
    {kSlotTransmissivity, 62, kKindConductivity, 1e-20, 1e10, &CSolutionBase::m_dConductivity},  // K
    {kSlotEffectiveLength, 186, kKindLength, 1e-20, 1e20, &CSolutionBase::m_dEffectiveLength},   // Le
};
constexpr int kDampingNameId = 140;  // "C(D)"
constexpr const char* kEffectiveLengthName = "L";

// Horner's scheme over coefficients from x^8 down to x^0.
template <size_t N>
double Polynomial(const double (&c)[N], double x) {
  // Coefficients {2, 3, 4} at x = 10 run 2, 23, 234.
  double v = 0.0;
  for (double k : c) v = v * x + k;
  return v;
}

}  // namespace

// ---- Shape factors ----------------------------------------------------------------------

BouwerRiceCoefficients BouwerRiceCurves(double x) {
  // Curve fits of the published graphs, from x^8 down to the constant.
  static constexpr double kA[] = {-0.08266,  1.129939,  -6.08262,  16.151415, -21.619042,
                                  13.001818, -0.659559, -2.138999, 2.199771};
  static constexpr double kB[] = {0.034415,  -0.426776, 2.052955, -4.803751, 5.474552,
                                  -2.067378, -1.066726, 1.014026, 0.051496};
  static constexpr double kC[] = {-0.053952, 0.965855,  -6.569694, 21.820118, -37.596775,
                                  33.183849, -12.82476, 1.746488,  0.611386};
  return {Polynomial(kA, x), Polynomial(kB, x), Polynomial(kC, x)};
}

// Gives the reciprocal of ln(Re/rw), which is why the response multiplies by it and the match
// divides by it. L is the screen length, l the depth of the screen's bottom and b the aquifer
// thickness. For L/rw = 100 and l/rw = 150 with b = l, C is about 4.33 and the result 1.1/5.01 +
// 4.33/100 = 0.263, so ln(Re/rw) is about 3.8.
double BouwerRiceShapeFactor(double L, double rw, double l, double b, BouwerRiceCoefficients* pCoefficients) {
  const BouwerRiceCoefficients c = BouwerRiceCurves(std::log10(L / rw));
  if (pCoefficients) *pCoefficients = c;
  // A screen that ends above the aquifer's base uses A and B with a capped logarithm. One that
  // reaches the base uses C, which also keeps the logarithm away from zero and negative arguments.
  const double g = b > l ? c.dA + c.dB * std::min(std::log((b - l) / rw), kBouwerRiceMaxLog) : c.dC;
  return 1.1 / std::log(l / rw) + g / (L / rw);
}

int CShapeFactorBase::GetAuxLabel(std::string& strLabel) const {
  strLabel = "ln(Re/rw):  ";
  return 1;
}

double CShapeFactorBase::GetAuxValue() const {
  // Each call evaluates the curves anew and overwrites m_coefficients, although the method is
  // const.
  const double L = m_src.dScreenLength;
  return BouwerRiceShapeFactor(L, AnisotropicRadius(m_src.dWellRadius, L), m_src.dScreenTop + L, m_dThickness,
                               &m_coefficients);
}

int CHvorslevShapeFactorBase::GetAuxLabel(std::string& strLabel) const {
  strLabel = "Log Factor:  ";
  return 1;
}

double CHvorslevShapeFactorBase::GetAuxValue() const {
  return ShapeFactorTerm(m_src.dWellRadius, m_src.dScreenLength, m_src.dScreenTop);
}

// ---- Conductivity in the transmissivity slot ----------------------------------------------

void ConductivityFromTransmissivity(SolutionHost& host, int i) {
  // Value and bounds are divided together so that the limits still enclose the value: T = 20 with
  // b = 10 becomes K = 2. The record must already be loaded, the thickness must not be zero, and a
  // second call would divide twice.
  const double b = host.GetNamedValue(kSlotThickness);
  ParamRecord& rec = host.Params();
  rec.m_paramValues[i] /= b;
  rec.m_paramMin[i] /= b;
  rec.m_paramMax[i] /= b;
}

void TransmissivityFromConductivity(SolutionHost& host, int i, int nSlot) {
  // The record itself stays in conductivity; only the named slot and its bounds receive K b.
  const double b = host.GetNamedValue(kSlotThickness);
  const ParamRecord& rec = host.Params();
  NamedParamStore& named = host.NamedStore();
  host.SetNamedValue(nSlot, rec.m_paramValues[i] * b);
  named.m_namedMin[static_cast<size_t>(nSlot)] = rec.m_paramMin[i] * b;
  named.m_namedMax[static_cast<size_t>(nSlot)] = rec.m_paramMax[i] * b;
}

// Turns a vertical drag of the curve into a new damping ratio; 0 means that there is none to use.
// One period after release the oscillator stands at exactly exp(-z q), so the drag, as a fraction
// of H0, is added to that height and the logarithm taken back. The period stays that of the old z.
// With z = 0.2, q is 6.41 and the height 0.277; a drag of 0.1 raises it to 0.377 and gives z =
// 0.152.
double DampingFromDrag(const CSolutionBase& sol, double z, double dDrag) {
  if (!(z < 1.0)) return 0.0;
  // The amplitude ratio of one period gives the damping.
  const double q = 2.0 * kPi / std::sqrt(1.0 - z * z);
  const double h = (sol.m_bNormalizedHead ? dDrag : dDrag / std::fabs(sol.m_dH0)) + std::exp(-z * q);
  const double z2 = -std::log(std::max(h, kTiny)) / q;
  return z2 > 0.0 && z2 < 1.0 ? z2 : 0.0;
}

// ---- Straight line ---------------------------------------------------------------------------

CSolSlugStraightLine::CSolSlugStraightLine() {
  m_bComposite = false;
  m_bRecovery = false;
  m_bPartialPenetration = false;
  m_bImageWells = false;
  m_bMatchSpare = true;
  m_bWellLoss = false;
  m_nFamilyKind = 5;
  m_nDefaultFamilyParam = 0;
  m_nFamilyOption = 0;
  m_bSingleWell = true;
  SetAxisPermissions(0, 1, 0, 0, 1);
  m_nDefaultTransform = kTransformNone;
  m_nParamCount = 2;
  m_paramRows = kStraightLineRows;
  m_nInitialGuessKind = kGuessSlugStraightLine;
  m_bSlugStraightLine = true;
  m_bPlotCoordinates = true;  // the drawn line is read in log10 of displacement
}

int CSolSlugStraightLine::InitParameters(SolutionHost& host) {
  InitParameterRecord(host, m_nInitialGuessKind, m_paramRows, m_nParamCount);
  ConductivityFromTransmissivity(host, 1);
  return m_nParamCount;
}

void CSolSlugStraightLine::StoreParameters(SolutionHost& host) {
  StoreParameterRecord(host, m_paramRows);
  // Runs after the record is stored, so that the slot ends up holding K b and not K.
  TransmissivityFromConductivity(host, 1);
}

double CSolSlugStraightLine::DimensionlessDrawdown(double t) {
  const double rc = TestWellCasingRadius();
  // The logarithm of the head falls linearly in time. With K = 1e-4, L = 5, a shape factor of
  // 0.25, rc = 0.05 and t = 10 the exponent is -1 and the response 0.368.
  const double e = -2.0 * m_dConductivity * m_src.dScreenLength * GetAuxValue() * ElapsedTime(t) / (rc * rc);
  return std::exp(std::max(e, kMinExponent));
}

double CSolSlugStraightLine::Displacement(double t) {
  // Scaled by the fitted intercept y0, not by the measured H0, as the line need not pass through
  // the initial head.
  return DimensionlessDrawdown(t) * m_dSlugWorking;
}

// Here y is log10 of displacement and dSlope is positive for a falling line. On failure dSlope
// tells the cases apart, 0 for a vertical or level line and negative for a rising one, and
// dIntercept is left untouched. Points (10, 0) and (30, -1) give a slope of 0.05 and an intercept
// of 10^0.5 = 3.16.
bool CSolSlugStraightLine::LineFromPoints(double x1, double y1, double x2, double y2, double& dSlope,
                                          double& dIntercept) {
  dSlope = 0.0;
  if (x2 == x1 || y2 == y1) return false;
  dSlope = -(y2 - y1) / (x2 - x1);
  if (!(dSlope > 0.0)) return false;
  dIntercept = std::pow(10.0, std::min(y2 + dSlope * x2, kMaxLogIntercept));
  return true;
}

int CSolSlugStraightLine::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  double s = 0.0, dIntercept = 0.0;
  // A rising line is reported as an invalid slope; a degenerate one returns 1 with the parameters
  // unchanged.
  if (!LineFromPoints(x1, y1, x2, y2, s, dIntercept)) return s < 0.0 ? kMatchInvalidSlope : 1;
  const double y0 = m_bNormalizedHead ? dIntercept * m_dH0 : dIntercept;
  const double rc = TestWellCasingRadius();
  // Inverts the exponent of DimensionlessDrawdown: the slope in log10 times ln 10 equals 2 K L F /
  // rc^2, F being the shape factor.
  m_dConductivity = kHalfLn10 * rc * rc * s / (GetAuxValue() * m_src.dScreenLength);
  m_dSlugWorking = y0;
  pParams[1] = m_dConductivity;
  pParams[2] = y0;
  return 1;
}

// ---- Inertial --------------------------------------------------------------------------------

CSolSlugInertial::CSolSlugInertial() {
  m_bPartialPenetration = false;
  m_bPartialPenetrationDefault = false;
  m_bMatchSpare = true;
  m_nFamilyKind = 7;
  m_nDefaultFamilyParam = 2;
  m_bSingleWell = true;
  SetAxisPermissions(1, 1, 0, 0, 0);
  m_viewValues[0] = 1;
  m_nDefaultTransform = kTransformNone;
  m_nParamCount = 2;
  m_paramRows = kInertialRows;
  m_nInitialGuessKind = kGuessSlugInertial;
}

int InitInertialRecord(SolutionHost& host, std::span<const ParamRow> rows, int nShown) {
  RunInitialGuesses(host, kGuessSlugInertial);
  // Guesses that found no decay leave no usable conductivity.
  if (host.GetNamedValue(kSlotTransmissivity) < 0.0) host.SetNamedValue(kSlotTransmissivity, 1.0);
  LoadParameterRecord(host, rows);
  ParamRecord& rec = host.Params();
  rec.m_nParamCount = nShown;
  ConductivityFromTransmissivity(host, 1);
  rec.m_nFamilyParamCount = 1;
  rec.m_familyParams[1] = 2;
  rec.m_familyCurveKinds[1] = 5;
  return nShown;
}

int CSolSlugInertial::InitParameters(SolutionHost& host) {
  InitInertialRecord(host, m_paramRows, m_nParamCount);
  ParamRecord& rec = host.Params();
  // Entries 3 and 4 lie just past the two fitted parameters; ReportDerivedParameters fills their
  // values.
  rec.m_paramNames[3] = std::string(SolutionString(kDampingNameId));
  rec.m_paramKinds[3] = kKindDimensionless;
  rec.m_paramNames[4] =
      std::string(kEffectiveLengthName);  // a temporary: GCC 12 warns on a short literal here
  rec.m_paramKinds[4] = kKindLength;
  return m_nParamCount;
}

void CSolSlugInertial::StoreParameters(SolutionHost& host) {
  StoreParameterRecord(host, m_paramRows);
  TransmissivityFromConductivity(host, 1);
}

double CSolSlugInertial::Frequency() const {
  return std::sqrt(m_dGravity / m_dEffectiveLength);
}

// A time that adds to the aquifer's own term in DampingParameter. It uses the length from the
// geometry, so fitting Le does not change it.
double CSolSlugInertial::FrictionTerm() const {
  if (!m_bFrictionLoss) return 0.0;
  const double rc = TestWellCasingRadius();
  return 4.0 * m_dViscosity * TheoreticalEffectiveLength() / (m_dGravity * rc * rc);
}

// Water above the screen counts in full; the part within it counts half, reduced by (rc/rw)^4. H =
// 10, L = 4 and rc/rw = 0.5 give 6 + 2 * 0.0625 = 6.125. A column shorter than the screen has only
// the second part.
double ColumnEffectiveLength(double H, double L, double rc, double rw) {
  const double q = rc / rw;
  const double d = std::min(H, L);
  return (H - d) + 0.5 * d * q * q * q * q;
}

double CSolSlugInertial::TheoreticalEffectiveLength() const {
  return ColumnEffectiveLength(m_dStaticColumn, m_src.dScreenLength, TestWellCasingRadius(), m_src.dWellRadius);
}

double CSolSlugInertial::DampingParameter() const {
  const double rc = TestWellCasingRadius();
  return (FrictionTerm() + rc * rc / (4.0 * GetAuxValue() * m_src.dScreenLength * m_dConductivity)) *
         Frequency();
}

// Solves h'' + 2 z h' + h = 0 from h = 1 at rest, w being frequency times time. The critical case
// stands apart because d = 0 would divide by zero in both other forms. For z = 1.25, d is 0.75 and
// the two decay rates are a = -0.5 and c = -2.
double CSolSlugInertial::DampedOscillator(double z, double w) {
  const double d = std::sqrt(std::fabs(1.0 - z * z));
  if (z < 1.0) return std::exp(-z * w) * (std::cos(d * w) + (z / d) * std::sin(d * w));
  if (z == 1.0) return std::exp(-w) * (w + 1.0);
  const double a = d - z;
  const double c = -z - d;
  return (c * std::exp(a * w) - a * std::exp(c * w)) / (c - a);
}

double CSolSlugInertial::DimensionlessDrawdown(double t) {
  if (t <= 0.0) return 1.0;
  m_dDamping = DampingParameter();
  return DampedOscillator(m_dDamping, Frequency() * t);
}

double CSolSlugInertial::Displacement(double t) {
  return DimensionlessDrawdown(t) * m_dH0;
}

int CSolSlugInertial::GetAuxInput(const double* pValues, double& dValue) const {
  dValue = pValues[2];
  return 1;
}

int CSolSlugInertial::DampingFromGeometry(double dK, double dCD, double& dLe) {
  m_dConductivity = dK;
  m_dDamping = dCD;
  const double rc = TestWellCasingRadius();
  // Solves DampingParameter for the frequency that yields dCD at this K, then takes the length
  // from it. Only dLe receives the length; the member keeps its value.
  const double w = dCD / (FrictionTerm() + rc * rc / (4.0 * GetAuxValue() * m_src.dScreenLength * dK));
  dLe = m_dGravity / (w * w);
  return 1;
}

int CSolSlugInertial::ReportDerivedParameters(SolutionHost& host) {
  ParamRecord& rec = host.Params();
  // The members must hold the record's values before the derived ones are computed from them.
  SetParameters(rec.m_paramValues.Data(), 1.0);
  const int i = rec.m_nParamCount;
  rec.m_paramValues[i + 1] = DampingParameter();
  rec.m_paramValues[i + 2] = TheoreticalEffectiveLength();
  return 2;
}

int CSolSlugInertial::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  m_dConductivity = pParams[1];
  m_dEffectiveLength = pParams[2];
  double z = DampingParameter();
  const double rc = TestWellCasingRadius();
  const double f = rc * rc / (GetAuxValue() * m_src.dScreenLength);
  const double l = FrictionTerm();
  // The frequency the horizontal drag asks for.
  const double u = z / (l + f / (4.0 * m_dConductivity)) * x1 / x2;
  const double z2 = DampingFromDrag(*this, z, y2 - y1);
  // Without a usable damping the length and z stay as they were, though u still enters the
  // conductivity below.
  if (z2 > 0.0) {
    m_dEffectiveLength = m_dGravity / (u * u);
    pParams[2] = m_dEffectiveLength;
    z = z2;
  }
  // Solves z = (l + f / (4 K)) u for K, which is positive only while friction alone explains less
  // than the whole damping. With f = 0.002, l = 0, u = 1 and z = 0.5, K is 0.001.
  if (z > l * u) {
    m_dConductivity = f * u / (4.0 * (z - l * u));
    pParams[1] = m_dConductivity;
  }
  return 1;
}

}  // namespace veld

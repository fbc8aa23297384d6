// The variants of the Theis family: Papadopulos (1965), the step-drawdown
// test, the uniform-flux trench, the unconfined form and the recovery line.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "platform/profile.h"
#include "solutions/common_param_rows.h"
#include "solutions/sol_theis1935.h"
#include "solutions/solution_params.h"

namespace veld {

namespace {



// The tensor behind these four is formed by SetParameters.
constexpr ParamRow kPapadopulosRows[] = {
    {kSlotTransmissivity, 209, kKindTransmissivity, 1e-20, 1e10, &CSolutionBase::m_dTransmissivity},  // Tx'x'
    kParamRowS,
    {kSlotKyKx, 210, kKindDimensionless, 1e-10, 1e10, &CSolutionBase::m_dKyKx},               // Ty'y'/Tx'x'
    {kSlotAngle, 196, kKindAngle, -1e10, 1e10, ParamMember(&CSolPapadopulos1965::m_dAngle)},  // A
};

constexpr ParamRow kStepTestRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotSkin, 52, kKindDimensionless, -100.0, 1000.0, &CSolutionBase::m_dSkin},      // Sw
    kParamRowC,
    kParamRowP,
};

constexpr ParamRow kTrenchRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotKyKx, 66, kKindDimensionless, 1e-10, 1e10, &CSolutionBase::m_dKyKx},          // Ky/Kx
    {kSlotTrenchLength, 73, kKindLength, 1e-5, 1e10, &CSolutionBase::m_dTrenchLength},  // Lt
};

constexpr ParamRow kRecoveryRows[] = {
    kParamRowT,
    {kSlotStorativityRatio, 158, kKindDimensionless, 1e-10, 1e10,
     ParamMember(&CSolTheis1935Recovery::m_dStorativityRatio)},  // S/S'
};

}  // namespace

// ---- Papadopulos (1965) ----------------------------------------------------------------

CSolPapadopulos1965::CSolPapadopulos1965() {
  // The help key stays that of the reference member; the citation is its own paper.
  SetIdentity({kGroupConfined, 7, 154, "Papadopulos (1965)",
               "Type curve solution for a pumping/recovery test in an anisotropic confined aquifer with variable rate "
               "and partial penetration.",
               "Papadopulos (1965)", nullptr});
  m_bListed = false;  // until the profile says otherwise
  m_bPartialPenetration = false;
  m_bPartialPenetrationDefault = false;
  m_nDefaultFamilyParam = 0;
  m_bSpareCapability2 = true;
  m_paramRows = kPapadopulosRows;
  m_nFamilySelection = 0;
}

void CSolPapadopulos1965::ReadListedSetting(const Profile& profile) {
  m_bListed = profile.GetProfileInt("Settings", "Papadopulos1965", 0) != 0;
}

void CSolPapadopulos1965::SetParameters(const double* pValues, double dRatio) {
  CSolTheis1935Hantush1961::SetParameters(pValues, dRatio);
  const double dTxx = pValues[1];
  const double dTyy = pValues[3] * pValues[1];
  // The principal axes x', y' lie at the angle A to x, y.
  const double c = -2.0 * m_dAngle * kPi / 180.0;
  const double m = (dTxx + dTyy) / 2.0;
  const double h = (dTxx - dTyy) / 2.0;
  m_dTxx = m + h * std::cos(c);
  m_dTyy = m - h * std::cos(c);
  m_dTxy = m_dAngle == 0.0 ? 0.0 : -h * std::sin(c);
}

void CSolPapadopulos1965::SetParameterFactors(SolutionHost& host) {
  Series<double>& factors = host.Params().m_paramFactors;
  for (int i = 1; i < factors.GetSize(); ++i) factors[i] = 1.0;
  factors[1] = host.GetParameterUnitFactors().dTransmissivity;
}

int CSolPapadopulos1965::ReportDerivedParameters(SolutionHost& host) {
  ParamRecord& rec = host.Params();
  SetParameters(rec.m_paramValues.Data(), 1.0);
  const double dFactor = host.GetParameterUnitFactors().dTransmissivity;
  const struct {
    const char* pName;
    double dValue;
  } derived[] = {{"Txx", m_dTxx}, {"Tyy", m_dTyy}, {"Txy", m_dTxy}};
  int i = rec.m_nParamCount;
  for (const auto& d : derived) {
    ++i;
    if (i >= rec.m_paramValues.GetSize()) break;
    rec.m_paramValues[i] = d.dValue * dFactor;
    rec.m_paramNames[i] = d.pName;
    rec.m_paramKinds[i] = kKindTransmissivity;
  }
  return 3;
}

double CSolPapadopulos1965::DimensionlessDrawdown(double t) {
  double dx = m_obs.dX - m_src.dX;
  const double dy = m_obs.dY - m_src.dY;
  if (WellDistance() == 0.0) dx = m_src.dWellRadius;
  const double dDet = m_dTxx * m_dTyy - m_dTxy * m_dTxy;
  const double u = m_dStorativity * (m_dTxx * dy * dy + m_dTyy * dx * dx - 2.0 * m_dTxy * dx * dy) /
                   (4.0 * ElapsedTime(t) * dDet);
  return WellFunctionW(u);
}

double CSolPapadopulos1965::Displacement(double t) {
  return DrawdownWithBoundaries(t) * PeriodRate() /
         (4.0 * kPi * std::sqrt(m_dTxx * m_dTyy - m_dTxy * m_dTxy));
}

// ---- Step-drawdown test -----------------------------------------------------------------

CSolTheis1935StepTest::CSolTheis1935StepTest() {
  SetIdentity({kGroupConfined, 5, 78, "Theis (1935) step-drawdown test",
               "Type curve solution for a step-drawdown test in a confined aquifer with variable rate and well "
               "losses.",
               "Theis (1935); Bear (1979)", "Theis Step Test"});
  m_bWellLoss = true;
  m_nFamilyOption = 1;
  m_bSkin = true;
  m_bBoundaries = false;
  m_viewValues[0] = 1;
  m_nParamCount = 5;
  m_paramRows = kStepTestRows;
  m_nFamilySelection = kKeepFamilySelection;
}

double CSolTheis1935StepTest::DimensionlessDrawdown(double t) {
  return CSolTheis1935Hantush1961::DimensionlessDrawdown(t) + LinearWellLoss();
}

// ---- Uniform-flux trench ------------------------------------------------------------------

constexpr double kTrenchReach = 100.0;

double CTheisTrenchIntegrand::Integrand(double x) {
  const double dx = m_dDx + x;
  // On the trench's line W has a logarithmic singularity at the peak; a node that
  // lands on it carries no measure, so it takes W at the smallest argument instead of inf.
  return WellFunctionW(std::max((dx * dx + m_dDy * m_dDy) * m_dScale, kDblMin));
}

CSolTheis1935Fracture::CSolTheis1935Fracture() {
  SetIdentity({kGroupConfined, 17, 76, "Theis (1935) fracture/trench",
               "Type curve solution for pumping/recovery from a fully-penetrating uniform-flux trench in a confined "
               "aquifer with variable rate and horizontal anisotropy.",
               "Theis (1935)", nullptr});
  m_integrand.SetNotifier(GetNumericsNotifier());
  m_bListed = false;
  m_bTrench = true;
  m_paramRows = kTrenchRows;
}

double CSolTheis1935Fracture::DimensionlessDrawdown(double t) {
  const double L = m_dTrenchLength;
  m_integrand.m_dDx = m_obs.dX - m_src.dX;
  m_integrand.m_dDy = m_obs.dY - m_src.dY;
  m_integrand.m_dScale = m_dStorativity / (4.0 * m_dTransmissivity * ElapsedTime(t));
  // The kernel is W alone: the trench spans the aquifer, so no well's screen enters.
  // W((dx + x)^2 + dy^2) is a narrow peak at x = -dx on a long trench; beyond
  // W's argument kTrenchReach it adds nothing a double holds (W(100) < 4e-46 per
  // unit length), and integrating the whole trench lets the quadrature miss the peak.
  const double dReach2 = kTrenchReach / m_integrand.m_dScale - m_integrand.m_dDy * m_integrand.m_dDy;
  if (std::isnan(dReach2)) return dReach2;  // a NaN argument shows as NaN
  if (!(dReach2 > 0.0)) return 0.0;
  const double dReach = std::sqrt(dReach2);
  const double a = std::max(-L / 2.0, -m_integrand.m_dDx - dReach);
  const double b = std::min(L / 2.0, -m_integrand.m_dDx + dReach);
  if (!(a < b)) return 0.0;
  // Split at the peak: on the trench's line (dy = 0) it is W's logarithmic
  // singularity, which no quadrature node may hit.
  const double c = -m_integrand.m_dDx;
  const double dIntegral =
      a < c && c < b ? m_integrand.Integrate(a, c) + m_integrand.Integrate(c, b) : m_integrand.Integrate(a, b);
  m_integrand.ErrorCode = 0;
  return dIntegral / L;
}

// ---- Unconfined ---------------------------------------------------------------------------

CSolTheis1935Unconfined::CSolTheis1935Unconfined() {
  SetIdentity({kGroupUnconfined, 1, 76, "Theis (1935)",
               "Type curve solution for a pumping test in an unconfined aquifer with variable rate and partial "
               "penetration.  Jacob's correction for partial dewatering of aquifer applied to displacement data.",
               "Theis (1935)", "Theis"});
  m_bRecovery = false;
  m_bAgarwal = false;
  m_nDefaultTransform = kTransformJacob;
}

// ---- Recovery -----------------------------------------------------------------------------

CSolTheis1935Recovery::CSolTheis1935Recovery() {
  SetIdentity({kGroupConfined, 4, 80, "Theis (1935) residual drawdown/recovery",
               "Straight-line solution for a recovery test in a confined aquifer with variable rate.", "Theis (1935)",
               "Theis Recovery"});

  m_bListed = true;
  m_bComposite = false;
  m_bRecovery = true;
  m_bPartialPenetration = false;
  m_bPartialPenetrationDefault = false;
  m_bImageWells = false;
  m_bMatchSpare = true;
  m_nFamilyKind = 4;
  m_nDefaultFamilyParam = 0;
  m_nFamilyOption = 0;
  m_bStraightLine = true;
  m_bLineSource = true;
  m_bVariableRate = true;
  m_bAgarwal = false;
  m_bBoundaries = false;
  SetAxisPermissions(0, 1, 0, 1, 0);
  m_nDefaultTransform = kTimeRecoveryRatio << 8;
  m_nParamCount = 2;
  m_paramRows = kRecoveryRows;
  m_nInitialGuessKind = kGuessRecovery;
}

double CSolTheis1935Recovery::DimensionlessDrawdown(double t) {
  if (m_dPeriodStart >= m_dStopTime) return 0.0;
  return m_dRateStep / m_dRefRate * std::log(ElapsedTime(t) / m_dStorativityRatio);
}

double CSolTheis1935Recovery::Displacement(double t) {
  return DimensionlessDrawdown(t) * m_dRefRate / (4.0 * kPi * m_dTransmissivity);
}

int CSolTheis1935Recovery::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  if (x2 == x1) return 1;
  const double m = (y2 - y1) / (x2 - x1);
  if (m <= 0.0) return 1;  // a falling line has no recovery reading
  m_dStorativityRatio = std::pow(10.0, x2 - y2 / m);
  m_dTransmissivity = m_dRefRate * 2.303 / (4.0 * kPi * m);
  pParams[1] = m_dTransmissivity;
  pParams[2] = m_dStorativityRatio;
  return 1;
}

bool CSolTheis1935Recovery::StraightLineCurveValue(const double* pParams, double t, double, double Q,
                                                   double& dValue) const {
  dValue = std::log10(t / pParams[2]) * Q * 2.303 / (4.0 * kPi * pParams[1]);
  return true;
}

CSolTheis1935RecoveryUnconfined::CSolTheis1935RecoveryUnconfined() {
  // The help key stays that of the confined recovery member.
  SetIdentity({kGroupUnconfined, 10, 80, "Theis (1935) residual drawdown/recovery",
               "Straight-line solution for a recovery test in an unconfined aquifer with variable rate.  Applies to "
               "late-time recovery data (t/t' approaching 1).",
               "Theis (1935)", nullptr});
  m_bListed = false;
}

}  // namespace veld

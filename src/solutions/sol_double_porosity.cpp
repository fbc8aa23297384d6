// Double-porosity base of the fractured-aquifer solutions.

#include "solutions/sol_double_porosity.h"

#include <cmath>

#include "solutions/common_param_rows.h"

namespace veld {

namespace {

constexpr ParamRow kRows[] = {
    {kSlotTransmissivity, 62, kKindConductivity, 1e-20, 1e10,
     &CSolutionBase::m_dTransmissivity},                                                  // K (T per b)
    {kSlotStorativity, 58, kKindPerLength, 1e-20, 1e10, &CSolutionBase::m_dStorativity},  // Ss (S per b)
    {kSlotBlockConductivity, 68, kKindConductivity, 1e-20, 1e10,
     ParamMember(&CSolDoublePorosity::m_dMatrixK)},  // K'
    {kSlotBlockStorage, 60, kKindPerLength, 1e-20, 1e10,
     ParamMember(&CSolDoublePorosity::m_dMatrixSs)},                               // Ss'
    {kSlotSkin, 52, kKindDimensionless, -100.0, 1000.0, &CSolutionBase::m_dSkin},  // Sw
    {kSlotFractureSkin, 69, kKindDimensionless, 0.0, 1000.0,
     ParamMember(&CSolDoublePorosity::m_dFractureSkin)},
    kParamRowWellRadius,
    kParamRowCasingRadius,
};

constexpr int kFamilyKind = 6;
constexpr double kLargeBlockArgument = 50.0;

}  // namespace

template <class T>
T BlockExchangeTerm(BlockShape nShape, T dSigmaP, double dGamma, double dFractureSkin) {
  if (!(dGamma > 0.0)) return 0.0;
  if (std::isinf(dGamma)) return dSigmaP;
  // On a contour x is complex; its real part decides where tanh(x) is 1 to rounding.
  const T x = std::sqrt(dSigmaP) / dGamma;
  const bool bLarge = std::real(x) > kLargeBlockArgument;
  const double g2 = dGamma * dGamma;
  if (nShape == BlockShape::kSlab) {
    const T v = bLarge ? x : x * std::tanh(x);
    return g2 * v / (1.0 + dFractureSkin * v);
  }
  // x coth(x) - 1 loses its digits to cancellation below x of a few (2e-12 of itself at
  // x = 0.01, noise that 14 Stehfest terms amplify to 1e-3 of a recovery); Lambert's
  // continued fraction x^2 / (3 + x^2 / (5 + x^2 / (7 + ...))) has only positive terms,
  // and twelve levels hold it to rounding up to x = 4.
  T v;
  if (bLarge) {
    v = x - 1.0;
  } else if (std::abs(x) < 4.0) {
    const T x2 = x * x;
    T d = 27.0;
    for (int k = 12; k >= 1; --k) d = 2.0 * k + 1.0 + x2 / d;
    v = x2 / d;
  } else {
    v = x / std::tanh(x) - 1.0;
  }
  return 3.0 * g2 * v / (1.0 + dFractureSkin * v);
}
template double BlockExchangeTerm(BlockShape, double, double, double);
template Complex BlockExchangeTerm(BlockShape, Complex, double, double);

CSolDoublePorosity::CSolDoublePorosity() {
  m_bComposite = true;
  m_bRecovery = true;
  m_bImageWells = true;
  m_bMatchSpare = true;
  m_nFamilyOption = 1;
  m_bAgarwal = true;
  m_bBoundaries = true;
  for (int& a : m_axisPermissions) a = 1;
  m_nFamilyKind = kFamilyKind;
  m_nDefaultFamilyParam = kFamilyKind;
  m_nDefaultTransform = kTransformNone;
  m_nParamCount = 8;
  m_paramRows = kRows;
}

int CSolDoublePorosity::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 1, {kFamilyKind}, {kFamilyKind});
  return kFamilyKind;
}

void ShowDoublePorosityFactors(SolutionHost& host) {
  if (!host.HasChosenSolution()) return;
  ShowPerUnitThickness(host);
  host.Params().m_paramFactors[3] = host.GetParameterUnitFactors().dConductivity;
}

void CSolDoublePorosity::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ShowDoublePorosityFactors(host);
}

int CSolDoublePorosity::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  const double e = y1 / y2;
  const double f = e * x2 / x1;
  const bool bTypeB = m_nMatchTypeAB == 2;
  double& a = bTypeB ? m_dMatrixK : m_dTransmissivity;
  double& b = bTypeB ? m_dMatrixSs : m_dStorativity;
  a *= e;
  b *= f;
  pParams[bTypeB ? 3 : 1] = a;
  pParams[bTypeB ? 4 : 2] = b;
  return 1;
}

}  // namespace veld

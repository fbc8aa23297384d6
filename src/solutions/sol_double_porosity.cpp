// Double-porosity base of the fractured-aquifer solutions.

#include "solutions/sol_double_porosity.h"

#include "solutions/common_param_rows.h"

namespace veld {

namespace {

constexpr ParamRow kRows[] = {
    {kSlotTransmissivity, 62, kKindConductivity, 1e-20, 1e10,
     &CSolutionBase::m_dTransmissivity},                                                  // K (T per b)
    {kSlotStorativity, 58, kKindPerLength, 1e-20, 1e10, &CSolutionBase::m_dStorativity},  // Ss (S per b)
    {kSlotBlockConductivity, 68, kKindConductivity, 1e-20, 1e10, ParamMember(&CSolDoublePorosity::m_dMatrixK)},  // K'
    {kSlotBlockStorage, 60, kKindPerLength, 1e-20, 1e10, ParamMember(&CSolDoublePorosity::m_dMatrixSs)},   // Ss'
    {kSlotSkin, 52, kKindDimensionless, -100.0, 1000.0, &CSolutionBase::m_dSkin},                      // Sw
    {kSlotFractureSkin, 69, kKindDimensionless, 0.0, 1000.0,
     ParamMember(&CSolDoublePorosity::m_dFractureSkin)},
    kParamRowWellRadius,
    kParamRowCasingRadius,
};

constexpr int kFamilyKind = 6;

}  // namespace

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

void CSolDoublePorosity::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  if (!host.HasChosenSolution()) return;
  ShowPerUnitThickness(host, m_dThickness);
  host.Params().m_paramFactors[3] = host.GetParameterUnitFactors().dConductivity;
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

// Jacob-Lohman (1952) constant-head solutions and Hurst-Clark-Brauer (1969).

#include "solutions/sol_jacob_lohman1952.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math_constants.h"
#include "solutions/common_param_rows.h"
#include "solutions/sol_cooper_jacob1946.h"

namespace veld {

namespace {

// Sets up three solutions for a well held at constant head and evaluates the straight-line one.
// The two type-curve classes only configure the radial Laplace base with switches, parameter rows
// and the handling of skin; the inversions run in the base classes. The straight-line class works
// in closed form: the drawdown is the held head itself, and the varying discharge travels in
// m_dAuxResult, to be read after the call. MatchFromPoints solves the same line backwards for T
// and S.
constexpr ParamRow kRows[] = {kParamRowT, kParamRowS, kParamRowWellRadius, kParamRowCasingRadius};
constexpr ParamRow kSkinRows[] = {
    kParamRowT,
    kParamRowS,
    {kSlotSkin, 52, kKindDimensionless, -100.0, 1000.0, &CSolutionBase::m_dSkin},  // Sw
    kParamRowWellRadius,
    kParamRowCasingRadius};
constexpr ParamRow kLineRows[] = {kParamRowT, kParamRowS};

constexpr double kLn10 = 2.303;  // as the graphical methods round it

// The switches both constant-head type-curve members share.
void SetConstantHeadTypeCurveSwitches(CSolutionBase& s) {
  // Called first, so that the assignments below stand over any default it sets.
  s.SetConstantHeadDefaults();
  s.m_bListed = true;
  s.m_bMatchSpare = true;
  s.m_bVariableRate = true;
  s.m_bBoundaries = false;
  s.m_nFamilyKind = 1;
  for (int& a : s.m_axisPermissions) a = 1;
}

}  // namespace

CSolJacobLohman1952::CSolJacobLohman1952() {
  SetIdentity({kGroupConfined, 12, 400, "Jacob-Lohman (1952)",
               "Type curve solution for constant-head test in a confined aquifer.", "Jacob and Lohman (1952)",
               "Jacob-Lohman"});
  SetConstantHeadTypeCurveSwitches(*this);
  m_nParamCount = 4;
  m_paramRows = kRows;
  // The recovery's kinds on the complex contour (no leakage: the base's ContourLeakage,
  // 0): with storage in the well Stehfest's eight terms left 2 % of the residual
  // drawdown at a tenth of the held head (Hurst-Clark-Brauer, C_D = 10, skin 2).
  m_bContourKinds = true;
}

void CSolJacobLohman1952::SetParameters(const double* pValues, double dRatio) {
  CSolRadialLaplaceBase::SetParameters(pValues, dRatio);
  // Must follow the base call, so that no skin from the record or an earlier state stays in
  // effect.
  m_dSkin = 0.0;
}

int CSolJacobLohman1952::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 0, {}, {});
  return m_nParamCount;
}

// The parent's constructor has already set the switches and the contour flag; only what differs is
// overwritten here.
CSolHurstClarkBrauer1969::CSolHurstClarkBrauer1969() {
  SetIdentity({kGroupConfined, 18, 401, "Hurst-Clark-Brauer (1969)",
               "Type curve solution for constant-head test in a confined aquifer with wellbore skin.",
               "Hurst, Clark and Brauer (1969)", "Hurst-Clark-Brauer"});
  m_bSkin = true;
  m_nParamCount = 5;
  m_paramRows = kSkinRows;
}

void CSolHurstClarkBrauer1969::SetParameters(const double* pValues, double dRatio) {
  // Calls the grandparent directly, because the parent's version would reset the skin to 0.
  CSolRadialLaplaceBase::SetParameters(pValues, dRatio);
}

CSolJacobLohman1952StraightLine::CSolJacobLohman1952StraightLine() {
  SetIdentity({kGroupConfined, 13, 400, "Jacob-Lohman (1952) straight-line method",
               "Straight-line solution for constant-head test in a confined aquifer.",
               "Jacob and Lohman (1952)", "Jacob-Lohman"});
  m_bListed = true;
  m_bMatchSpare = true;
  m_bSingleWell = true;
  m_bStraightLine = true;
  m_bVariableRate = true;
  m_bConstantHead = true;
  m_nFamilyKind = 2;
  SetAxisPermissions(0, 1, 0, 1, 0);
  m_nDefaultTransform = kTransformConstantHead;
  m_nParamCount = 2;
  m_paramRows = kLineRows;
}

int CSolJacobLohman1952StraightLine::InitParameters(SolutionHost& host) {
  return CSolutionBase::InitParameters(host);
}

double CSolJacobLohman1952StraightLine::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  const double tD = ElapsedTime(t) * m_dTransmissivity / (r * r * m_dStorativity);
  // For example, tD = 1000 gives 2 / ln(2245.8), about 0.259.
  m_dAuxResult = 2.0 / std::log(CSolCooperJacob1946::kTimeConstant * tD);
  return 1.0;
}

double CSolJacobLohman1952StraightLine::Displacement(double t) {
  // The factor is 1, but the call is still needed: it refreshes the discharge in m_dAuxResult.
  return DimensionlessDrawdown(t) * m_dConstantHead;
}

int CSolJacobLohman1952StraightLine::MatchFromPoints(double* pParams, double x1, double y1, double x2,
                                                     double y2) {
  double t0 = 0.0, g = 0.0;
  // Without a line, pParams and the stored T and S stay as they were; the return is 1 either way.
  if (!CSolCooperJacob1946::LineThroughPoints(x1, y1, x2, y2, t0, g)) return 1;
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  // g is the rise of s_w/Q per log10 cycle, hence ln 10: with a rate factor of 1, g = 0.1 gives T
  // of about 1.83.
  m_dTransmissivity = kLn10 * m_dMatchRateFactor / (4.0 * kPi * g);
  // The line crosses zero at t0, where 2.2458 T t0 / (r^2 S) = 1, so T must be known first. The
  // lower bound keeps a vanishing t0 from making S zero.
  m_dStorativity = CSolCooperJacob1946::kTimeConstant * m_dTransmissivity *
                   std::max(t0 / (r * r), std::numeric_limits<double>::min());
  pParams[1] = m_dTransmissivity;
  pParams[2] = m_dStorativity;
  return 1;
}

}  // namespace veld

// Moench (1985) leaky aquifer with storage in two aquitards.

#include "solutions/sol_moench1985_base.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "numerics/complex_bessel.h"
#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr ParamRow AquitardRow(int nSlot, int nNameId, double CSolMoench1985Base::*pMember) {
  return {nSlot, nNameId, kKindDimensionless, 0.0, 100.0, ParamMember(pMember)};
}

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    AquitardRow(kSlotLeakage, kNameRB1, &CSolMoench1985Base::m_dLeakage1),
    AquitardRow(kSlotLeakyBeta, kNameBeta1, &CSolMoench1985Base::m_dBeta1),
    AquitardRow(kSlotLeakage2, kNameRB2, &CSolMoench1985Base::m_dLeakage2),
    AquitardRow(kSlotLeakyBeta2, kNameBeta2, &CSolMoench1985Base::m_dBeta2),
    {kSlotSkin, 52, kKindDimensionless, -100.0, 1000.0, &CSolutionBase::m_dSkin},  // Sw
    // Both radii of this family are valid from 0 to 10000; a radius of 0 evaluates to no
    // drawdown (the radial geometry refuses it), never to a division by zero.
    {kParamRowWellRadius.nSlot, kParamRowWellRadius.nNameId, kKindLength, 0.0, 1e4, kParamRowWellRadius.pMember},
    kParamRowCasingRadius,
};

constexpr const char* kPumpingDescription =
    "Type curve solution for a pumping/recovery test in a leaky confined aquifer with storage in the "
    "aquitard(s), variable rate and wellbore storage.  ";

}  // namespace

CSolMoench1985Base::CSolMoench1985Base() {
  SetPumpingTypeCurveSwitches(*this);
  m_bLineSource = false;
  m_nFamilyOption = 1;
  m_bWellboreStorage = true;
  m_bSkin = true;
  m_nParamCount = 9;
  m_paramRows = kRows;
  m_bContourKinds = true;
}

int CSolMoench1985Base::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 2, {3, 4}, {0, 0});
  return m_nParamCount;
}

void CSolMoench1985Base::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ApplyLeakyParameterForms(host, kTwoAquitardNames);
}

namespace {

template <class T>
T Factor(T x, bool bConstantHead) {
  if (std::real(x) > kTanhOne) return x;
  return bConstantHead ? x / Tanh(x) : x * Tanh(x);
}

}  // namespace

double CSolMoench1985Base::AquitardFactor(double x, bool bConstantHead) { return Factor(x, bConstantHead); }

Complex CSolMoench1985Base::AquitardFactor(Complex x, bool bConstantHead) { return Factor(x, bConstantHead); }

template <class T>
T CSolMoench1985Base::AquitardLeakage(double rB, double beta, bool bConstantHead, T p) const {
  if (!(rB > 0.0)) return 0.0;
  const double a = AtWellRadius(rB);
  // Without aquitard storage the constant-head aquitard leaks as Hantush-Jacob's,
  // a^2, and the closed one not at all.
  if (!(beta > 0.0)) return bConstantHead ? a * a : 0.0;
  const T x = 4.0 * beta / rB * std::sqrt(p) / a;
  return a * a * AquitardFactor(x, bConstantHead);
}

template <class T>
T CSolMoench1985Base::Leakage(T p) const {
  return AquitardLeakage(m_dLeakage1, m_dBeta1, m_bUpperConstantHead, p) +
         AquitardLeakage(m_dLeakage2, m_dBeta2, m_bLowerConstantHead, p);
}

double CSolMoench1985Base::LeakageFunction(double p) { return Leakage(p); }

Complex CSolMoench1985Base::ContourTransform(Complex p) { return PumpingTransform(p); }

double CSolMoench1985Base::DimensionlessDrawdown(double t) {
  if (m_bConstantHead) return CSolRadialLaplaceBase::DimensionlessDrawdown(t);
  if (!PrepareRadialGeometry(t)) return 0.0;
  return std::max(ContourInvert(m_dTimeD, [this](Complex p) { return ContourTransform(p); }), kTiny);
}

CSolMoench1985Case1::CSolMoench1985Case1() {
  SetIdentity(
      {kGroupLeaky, 3, 402, "Moench (1985) Case 1: constant head",
       (std::string(kPumpingDescription) + "Case 1: constant-head aquitard boundary conditions.").c_str(),
       "Moench (1985)", "Moench"});
}

CSolMoench1985Case1CH::CSolMoench1985Case1CH() {
  SetIdentity({kGroupLeaky, 9, 402, "Moench (1985) Case 1: constant head",
               "Type curve solution for a constant-head test in a leaky confined aquifer with storage in the "
               "aquitard(s).  Case 1: constant-head aquitard boundary condition.",
               "Moench (1985)", "MoenchCH"});
  SetConstantHeadDefaults();
}

CSolMoench1985Case1Slug::CSolMoench1985Case1Slug() {
  SetIdentity(
      {kGroupLeaky, 0x1200, 402, "Moench (1985) Case 1: constant-head",
       "Type curve solution for a slug test in a leaky confined aquifer with storage in the aquitard(s).  "
       "Case 1: constant-head aquitard boundary condition.",
       "Moench (1985)", "MoenchSlug"});
  m_bListed = false;
  m_bComposite = false;
  m_bRecovery = false;
  m_bPartialPenetration = false;
  m_bImageWells = false;
  m_bWellLoss = false;
  m_nDefaultFamilyParam = 0;
  m_bLineSource = false;
  m_bVariableRate = false;
  m_bUnderdamped = false;
  m_bConstantHead = false;
  m_bAgarwal = false;
  m_bBoundaries = false;
  m_bWellboreStorage = true;
  m_bSkin = true;
  m_bMatchSpare = true;
  m_nFamilyKind = 7;
  SetAxisPermissions(1, 1, 0, 0, 0);
  // The radii are the test well's, not fitted: the record and the rows end at Sw,
  // so neither reading nor storing the record touches the pumping well's slots.
  m_nParamCount = 7;
  m_paramRows = std::span(kRows).first(7);
}

double CSolMoench1985Case1Slug::Displacement(double t) {
  if (t <= 0.0) return m_dH0;
  m_dWellRadiusEff = m_src.dWellRadius;
  // The equipment correction is applied with the geometry.
  m_dCasingRadiusEff = m_src.dCasingRadius;
  return m_dH0 * DimensionlessDrawdown(t);
}

double CSolMoench1985Case1Slug::LaplaceSolution(double p, int) { return SlugTransform(p); }

Complex CSolMoench1985Case1Slug::ContourTransform(Complex p) { return SlugTransform(p); }

template <class T>
T CSolMoench1985Case1Slug::SlugTransform(T p) const {
  // The water level in the casing stands behind the skin: its transform carries
  // A = K0 + skin q K1 where the aquifer's head at the screen has K0 alone.
  // Taking the aquifer's would let the level jump from H0 to H0 K0/A at the start.
  const RadialTerms<T> k = Terms(std::sqrt(p + Leakage(p)));
  return m_dStorageD * k.A / (p * m_dStorageD * k.A + k.B);
}

CSolMoench1985Case2::CSolMoench1985Case2() {
  SetIdentity({kGroupLeaky, 4, 403, "Moench (1985) Case 2: no flow",
               (std::string(kPumpingDescription) + "Case 2: no-flow aquitard boundary condition.").c_str(),
               "Moench (1985)", "Moench"});
  m_bUpperConstantHead = false;
  m_bLowerConstantHead = false;
}

CSolMoench1985Case3::CSolMoench1985Case3() {
  SetIdentity(
      {kGroupLeaky, 13, 404, "Moench (1985) Case 3: both",
       (std::string(kPumpingDescription) + "Case 3: constant-head and no-flow aquitard boundary conditions.")
           .c_str(),
       "Moench (1985)", "Moench"});
  m_bLowerConstantHead = false;
}

}  // namespace veld

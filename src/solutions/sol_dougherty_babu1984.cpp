// Dougherty-Babu (1984) confined family.

#include "solutions/sol_dougherty_babu1984.h"

#include <algorithm>
#include <span>

#include "solutions/common_param_rows.h"
#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr ParamRow kRows[] = {
    kParamRowT,          kParamRowS,
    kParamRowKzKr,       {kSlotSkin, 52, kKindDimensionless, -100.0, 1000.0, &CSolutionBase::m_dSkin},  // Sw
    kParamRowWellRadius, kParamRowCasingRadius,
    kParamRowC,          kParamRowP,
};
constexpr int kPumpingCount = 6;
constexpr int kWellLossCount = 8;
constexpr int kSlugCount = 4;

constexpr const char* kCitation = "Dougherty and Babu (1984)";

}  // namespace

CSolDoughertyBabu1984::CSolDoughertyBabu1984() {
  SetIdentity(
      {kGroupConfined, 9, kNameDoughertyBabu, "Dougherty-Babu (1984)",
       "Type curve solution for pumping/recovery test in a confined aquifer with variable rate, wellbore "
       "storage, wellbore skin and partial penetration.",
       kCitation, "Dougherty-Babu"});
  SetPumpingTypeCurveSwitches(*this);
  m_bPartialPenetration = true;
  m_bLineSource = false;
  m_nFamilyOption = 1;
  m_nParamCount = kPumpingCount;
  m_paramRows = std::span(kRows).first(kPumpingCount);
  SetStehfestN(kFrontStehfestN);
}

void CSolDoughertyBabu1984::SetParameters(const double* pValues, double dRatio) {
  CSolRadialLaplacePPBase::SetParameters(pValues, dRatio);
  if (m_paramRows.size() < kWellLossCount) m_dWellLossC = 0.0;
}

int CSolDoughertyBabu1984::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 3, {2, 3, 4}, {3, 3, 1});
  return m_nParamCount;
}

CSolDoughertyBabu1984StepTest::CSolDoughertyBabu1984StepTest() {
  SetIdentity(
      {kGroupConfined, 32, kNameDoughertyBabu, "Dougherty-Babu (1984) step-drawdown test",
       "Type curve solution for step-drawdown test in a confined aquifer with variable rate, wellbore "
       "storage, wellbore skin and partial penetration.",
       "Dougherty and Babu (1984); Bear (1979)", "Dougherty-Babu Step Test"});
  m_bWellLoss = true;
  m_nParamCount = kWellLossCount;
  m_paramRows = kRows;
}

CSolDoughertyBabu1984CH::CSolDoughertyBabu1984CH() {
  SetIdentity(
      {kGroupConfined, 20, kNameDoughertyBabu, "Dougherty-Babu (1984)",
       "Type curve solution for a constant-head test in a confined aquifer with wellbore skin and partial "
       "penetration.",
       kCitation, "Dougherty-BabuCHT"});
  SetConstantHeadDefaults();
  SetStehfestN(kHeldHeadStehfestN);
  m_nParamCount = kWellLossCount;
  m_paramRows = kRows;
  // With storage in the well the recovery's kinds settle exponentially; Stehfest's
  // eight terms left 2 % of the residual drawdown at a tenth of the held head.
  m_bContourKinds = true;
}

CSolDoughertyBabu1984CHRecovery::CSolDoughertyBabu1984CHRecovery() {
  SetIdentity({kGroupConfined, 19, kNameDoughertyBabu, "Dougherty-Babu (1984) recovery",
               "Type curve solution for recovery following a constant-head test in a confined aquifer with "
               "wellbore storage, wellbore skin and partial penetration.",
               kCitation, nullptr});
  SetConstantHeadRecoveryDefaults();
  SetStehfestN(kHeldHeadStehfestN);
  m_bContourKinds = true;  // as the constant-head member's
  // Its values are the recovery's, whose kinds are inverted on the window's contour
  // whatever the option: it offers none.
  m_optionNames.clear();
}

CSolDoughertyBabu1984Slug::CSolDoughertyBabu1984Slug() {
  SetIdentity({kGroupConfined, 0xB00, kNameDoughertyBabu, "Dougherty-Babu (1984)",
               "Type curve solution for a single- or multi-well slug test in a confined aquifer with partial "
               "penetration and wellbore skin.",
               kCitation, "DoughertyBabuSlug"});
  SetSlugMemberSwitches(*this);
  // The radii are the test well's, not fitted: neither reading nor storing the
  // record touches the pumping well's slots.
  m_nParamCount = kSlugCount;
  m_paramRows = std::span(kRows).first(kSlugCount);
}

double CSolDoughertyBabu1984Slug::Displacement(double t) {
  if (t <= 0.0) return m_dH0;
  m_dWellRadiusEff = m_src.dWellRadius;
  // The equipment correction is applied with the geometry.
  m_dCasingRadiusEff = m_src.dCasingRadius;
  return m_dH0 * DimensionlessDrawdown(t);
}

double CSolDoughertyBabu1984Slug::LaplaceSolution(double p, int i) {
  return 0.5 * p * m_dStorageD * m_dScreenFraction * CSolRadialLaplacePPBase::LaplaceSolution(p, i);
}

CSolDoughertyBabu1984Slug::Accuracy CSolDoughertyBabu1984Slug::AccuracyOf(int nOption) {
  // Measured against Talbot inversions at the well from the first drop of the head down to
  // H/H0 = 1e-3 (tests/solutions/slug_tail_accuracy_test.cpp): 8e-5, 8e-6, 1e-6 and 3e-7
  // (five samples fewer than the default leave 2e-3, seven 2 %).
  constexpr Accuracy kAccuracy[] = {{6, 1e-6}, {7, 1e-7}, {8, 1e-8}, {kMaxOrder, 1e-9}};
  return kAccuracy[std::clamp(nOption, 1, 4) - 1];
}

double CSolDoughertyBabu1984Slug::DimensionlessDrawdown(double t) {
  if (!PreparePenetration(t)) return 0.0;
  const Accuracy acc = AccuracyOf(m_nSelectedOption);
  m_deHoog.SetParameters(acc.nM, 0.0, acc.dTolerance);
  const CDeHoogInversion::Contour contour = m_deHoog.FixedContour(m_dTimeD);
  Complex samples[2 * kMaxOrder + 1];
  for (int k = 0; k <= 2 * acc.nM; ++k) samples[k] = SlugTransform(contour.Node(k));
  // The head lies between its start and 0; what the inversion leaves outside is its error
  // about a head that has hardly moved or has all but vanished.
  return std::clamp(m_deHoog.InvertSamples(samples, acc.nM, m_dTimeD), kTiny, 1.0);
}

}  // namespace veld

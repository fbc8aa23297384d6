// Hantush (1960): the early-time solution with partial penetration, and the
// full solution with storage in two aquitards.

#include "solutions/sol_hantush1960.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "numerics/complex_bessel.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/partial_penetration_laplace.h"
#include "solutions/type_curve_switches.h"

namespace veld {

namespace {

constexpr int kStehfestTerms = 12;
// beta^2/u below which H(u, beta) is integrated directly.
constexpr double kQuadratureLimit = 64.0 / 9.0;
constexpr double kQuadratureTolerance = 1e-8;
// Above this y, exp(-y)/y no longer reaches the sum.
constexpr double kNegligibleY = kMaxExpArg;

// All leaky values share the limits [0, 100]; kind 0 until the factors are set.
constexpr ParamRow LeakyRow(int nSlot, int nNameId, ParamMemberPtr pMember) {
  return {nSlot, nNameId, kKindDimensionless, 0.0, 100.0, pMember};
}

constexpr ParamRow kEarlyTimeRows[] = {
    kParamRowT, kParamRowS, LeakyRow(kSlotLeakyBeta, kNameBeta, ParamMember(&CSolHantush1960::m_dBeta)),
    kParamRowKzKr, kParamRowB};

constexpr ParamRow kAquitardStorageRows[] = {
    kParamRowT,
    kParamRowS,
    LeakyRow(kSlotLeakage, kNameRB1, ParamMember(&CSolHantush1960AquitardStorage::m_dLeakage1)),
    LeakyRow(kSlotLeakyBeta, kNameBeta1, ParamMember(&CSolHantush1960AquitardStorage::m_dBeta1)),
    LeakyRow(kSlotLeakage2, kNameRB2, ParamMember(&CSolHantush1960AquitardStorage::m_dLeakage2)),
    LeakyRow(kSlotLeakyBeta2, kNameBeta2, ParamMember(&CSolHantush1960AquitardStorage::m_dBeta2)),
};

constexpr LeakyParameterName kEarlyTimeNames[] = {{3, kNameBeta, 310}};

// The rate of the period over 4 pi T, as both members scale their response.
double RateScale(const CSolutionBase& s) {
  return (s.m_bAgarwalMode ? s.m_dPrevRate : s.m_dRateStep) / (4.0 * kPi * s.m_dTransmissivity);
}

}  // namespace

double CHantushHIntegrand::Integrand(double y) {
  if (!(y > m_dU)) return 0.0;
  return std::exp(-y) / y * Erfc(m_dBeta * std::sqrt(m_dU / (y * (y - m_dU))));
}

// ---- Early-time solution ------------------------------------------------------------------

CSolHantush1960::CSolHantush1960() {
  SetIdentity(
      {kGroupLeaky, 2, 87, "Hantush (1960) early-time solution",
       "Type curve solution for a pumping/recovery test in a leaky confined aquifer with storage in the "
       "aquitard(s), variable rate and partial penetration (early-time approximation).",
       "Hantush (1960)", "Hantush"});
  SetPumpingTypeCurveSwitches(*this);
  m_nFamilyOption = 1;
  SetStehfestN(kStehfestTerms);
  m_bPartialPenetration = true;
  m_bPartialPenetrationDefault = true;
  m_nParamCount = 5;
  m_paramRows = kEarlyTimeRows;
  m_hIntegrand.SetNotifier(GetNumericsNotifier());
  m_hIntegrand.RelTolerance = kQuadratureTolerance;
}

int CSolHantush1960::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 1, {3}, {8});
  return m_nParamCount;
}

void CSolHantush1960::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ApplyLeakyParameterForms(host, kEarlyTimeNames);
}

bool CSolHantush1960::PartialPenetrationEvaluated() const {
  return m_bPartialPenetrationOn && m_src.nPenetration != 0 && m_obs.nPenetration != 0;
}

double CSolHantush1960::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  const double dBeta = ScaleToDistance(m_dBeta, r, m_dRefDistance);
  const double e = m_dTransmissivity * ElapsedTime(t) / (m_dStorativity * r * r);
  const double u = 1.0 / (4.0 * e);
  if (!PartialPenetrationEvaluated() && dBeta * dBeta / u < kQuadratureLimit) return HantushH(u, dBeta);
  m_dLeakyA = 4.0 * dBeta;
  m_dVertical = (r / m_dThickness) * (r / m_dThickness) * m_dAnisotropy;
  return std::max(StehfestInvert(e), kTiny);
}

double CSolHantush1960::Displacement(double t) {
  return DrawdownWithBoundaries(t) * RateScale(*this);
}

double CSolHantush1960::HantushH(double u, double beta) {
  // Above g the erfc argument is below 2e-10 and the integrand is W's; below f it
  // is above 6 and erfc has fallen under 3e-17 (an argument of 4 would leave
  // 1.5e-8 of the integrand out, visible where H itself is small).
  const double g = u * (1.0 + std::sqrt(1.0 + 1e20 * beta * beta / u)) / 2.0;
  if (!(g > u)) return WellFunctionW(u);
  const double f = u * (1.0 + std::sqrt(1.0 + beta * beta / (9.0 * u))) / 2.0;
  m_hIntegrand.m_dU = u;
  m_hIntegrand.m_dBeta = beta;
  const double dEnd = std::min(g, std::max(kNegligibleY, 10.0 * f));
  // Decades of y - u: the integrand rises from 0 within f - u of the lower end,
  // a step far narrower than u itself when beta^2/u is small.
  double dSum = 0.0;
  for (double x = std::max(f - u, kTiny * u); u + x < dEnd; x *= 10.0) {
    dSum += m_hIntegrand.Integrate(u + x, std::min(dEnd, u + 10.0 * x));
    m_hIntegrand.ReportError();
  }
  return (g > dEnd ? 0.0 : WellFunctionW(g)) + dSum;
}

double CSolHantush1960::LaplaceSolution(double p, int) {
  const double q2 = p + m_dLeakyA * std::sqrt(p);
  const double K = BesselK0(std::min(std::sqrt(q2), kMaxExpArg), kBesselPlain);
  if (!PartialPenetrationEvaluated()) return 2.0 * K / p;

  const PartialPenetrationSum sum = PartialPenetrationLaplace(q2, K, m_dVertical, m_ratios, m_obs.nPenetration == 2,
                                                              m_dSeriesTolerance, m_nMaxSeriesTerms);
  if (!sum.bConverged)
    return NoValue(PartialPenetrationNotConverged(m_nMaxSeriesTerms));
  return 2.0 * sum.dValue / p;
}

// ---- Full solution with aquitard storage ------------------------------------------------------

CSolHantush1960AquitardStorage::CSolHantush1960AquitardStorage() {
  SetIdentity(
      {kGroupLeaky, 12, 87, "Hantush (1960) w/aquitard storage",
       "Type curve solution for a pumping/recovery test in a leaky confined aquifer with storage in the "
       "aquitard(s) and variable rate.",
       "Hantush (1960)", "Hantush"});
  SetPumpingTypeCurveSwitches(*this);
  m_nFamilyOption = 1;
  SetStehfestN(kStehfestTerms);
  m_nParamCount = 6;
  m_paramRows = kAquitardStorageRows;
}

int CSolHantush1960AquitardStorage::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 2, {3, 4}, {3, 8});
  return m_nParamCount;
}

void CSolHantush1960AquitardStorage::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  ApplyLeakyParameterForms(host, kTwoAquitardNames);
}

double CSolHantush1960AquitardStorage::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  m_dRB1 = ScaleToDistance(m_dLeakage1, r, m_dRefDistance);
  m_dB1 = ScaleToDistance(m_dBeta1, r, m_dRefDistance);
  m_dRB2 = ScaleToDistance(m_dLeakage2, r, m_dRefDistance);
  m_dB2 = ScaleToDistance(m_dBeta2, r, m_dRefDistance);
  const double e = m_dTransmissivity * ElapsedTime(t) / (m_dStorativity * r * r);
  return std::max(ContourInvert(e, [this](Complex p) { return Transform(p); }), kTiny);
}

double CSolHantush1960AquitardStorage::Displacement(double t) {
  return DrawdownWithBoundaries(t) * RateScale(*this);
}

double CSolHantush1960AquitardStorage::LaplaceSolution(double p, int) { return Transform(p); }

template <class T>
T CSolHantush1960AquitardStorage::Transform(T p) const {
  // One aquitard's leakage: d coth(d/(r/B)^2) with d = 4 beta sqrt(p), which falls
  // to (r/B)^2, Hantush-Jacob's leakage, as beta goes to 0 and becomes d once
  // the aquitard acts as infinitely thick.
  auto leakage = [p](double rB, double beta) -> T {
    if (!(beta > 0.0)) return rB > 0.0 ? rB * rB : 0.0;
    const T d = 4.0 * beta * std::sqrt(p);
    const T x = rB > 0.0 ? d / (rB * rB) : T(kTanhOne + 1.0);
    return std::real(x) > kTanhOne ? d : d / Tanh(x);
  };
  const T q = std::sqrt(p + leakage(m_dRB1, m_dB1) + leakage(m_dRB2, m_dB2));
  return 2.0 * CappedK0(q) / p;
}

}  // namespace veld

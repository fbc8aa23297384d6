// Tartakovsky-Neuman (2007) unconfined aquifer with unsaturated-zone drainage.

#include "solutions/sol_tartakovsky_neuman2007.h"

#include <algorithm>
#include <cmath>

#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/solution_strings.h"

namespace veld {

namespace {

constexpr double kPPTolerance = 1e-7;
constexpr double kSumTolerance = 1e-6;       // change of the accelerated sum that ends it
constexpr double kFirstIntervalRatio = 1e4;  // a second interval this much smaller ends the sum

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    kParamRowSy,
    {kSlotKzKr, kNameKzKr, kKindDimensionless, 1e-10, 1.0, &CSolutionBase::m_dAnisotropy},
    {kSlotKappaD, 224, kKindDimensionless, 1e-10, 1e10, ParamMember(&CSolTartakovskyNeuman2007::m_dKappaD)},
};

double CapExp(double x) {
  return std::exp(-std::min(x, kMaxExpArg));
}
Complex CapExp(Complex x) {
  return std::exp(-x);
}

}  // namespace

CSolTartakovskyNeuman2007::CSolTartakovskyNeuman2007() {
  SetIdentity(
      {kGroupUnconfined, 15, kNameTartakovskyNeuman, "Tartakovsky-Neuman (2007)",
       "Type curve solution for a pumping/recovery test in an unconfined aquifer with delayed gravity "
       "response, variable rate and partial penetration.",
       "Tartakovsky-Neuman (2007)", "Tartakovsky-Neuman"});
  m_nParamCount = 5;
  m_paramRows = kRows;
  m_optionNames = {"0 (fastest)", "1 (default)", "2", "3", "4 (research)"};
  m_nSelectedOption = kOptionStehfest12;
  SetStehfestN(12);
  m_integrand.SetOwner(this);
  m_integrand.SetNotifier(GetNumericsNotifier());
}

int CSolTartakovskyNeuman2007::InitParameters(SolutionHost& host) {
  CSolTheis1935Hantush1961::InitParameters(host);
  SetFamilySelection(host, 0, {4}, {6});
  return m_nParamCount;
}

void CSolTartakovskyNeuman2007::StoreParameters(SolutionHost& host) {
  CSolutionBase::StoreParameters(host);
}

double CSolTartakovskyNeuman2007::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  m_dBeta = m_dAnisotropy * (r / m_dThickness) * (r / m_dThickness);
  m_dSigma = m_dStorativity / m_dSpecificYield;
  SetPenetration();
  m_dTimeD = ElapsedTime(t) * m_dTransmissivity / (r * r * m_dStorativity);
  const double u = 0.25 / m_dTimeD;
  switch (m_nSelectedOption) {
    case kOptionStehfest8:
      SetStehfestN(8);
      break;
    case kOptionStehfest16:
      SetStehfestN(16);
      break;
    case kOptionDeHoog:
    case kOptionAdaptive:
      break;
    default:
      SetStehfestN(12);
      break;
  }

  // Interval integrals between the zeros of J0: a run of growing intervals goes into
  // the base as it stands; a decreasing tail is summed with Euler's transformation.
  CBessel zeros;
  CSeriesAccelerator acc;
  double dPlain = 0.0, dBase = 0.0, dEstimate = 0.0, dFirst = 0.0, dPrevTerm = 0.0, I = 0.0;
  int nWindow = 0;
  m_nIntervals = 0;
  for (int i = 1; i <= kMaxIntervals; ++i) {
    const double s = m_integrand.Integrate(zeros.GetJ0Zero(i - 1), zeros.GetJ0Zero(i));
    m_integrand.ReportError(0);
    m_nIntervals = i;
    dPlain += s;
    if (i == 1) dFirst = s;
    if (i == 2 && std::abs(s * kFirstIntervalRatio) < std::abs(dFirst)) {
      I = 2.0 * (dEstimate + dBase);
      break;
    }
    if (i > 1 && std::abs(dPrevTerm) <= std::abs(s)) {
      dBase = dPlain;
      nWindow = i;
      I = dBase + dEstimate;
      dPrevTerm = s;
      continue;
    }
    dPrevTerm = s;
    const double dNext = acc.SeriesAccelerate(dEstimate, s, i - nWindow);
    const double dChange = std::abs(dNext - dEstimate);
    dEstimate = dNext;
    I = dEstimate + dBase;
    if (i > 1 && dChange <= kSumTolerance * std::abs(I)) break;
  }
  // Ahead of the front the sum is quadrature noise of either sign (below 1e-5):
  // floored as the Neuman drawdown is.
  return std::max(PartialPenetrationTerm(u, kPPTolerance) + 2.0 * I / m_dBeta, kTiny);
}

double CSolTartakovskyNeuman2007::Integrand(double y) {
  m_dY2 = y * y;
  double F;
  if (m_nSelectedOption == kOptionDeHoog)
    F = InvertDeHoog(m_dTimeD);
  else if (m_nSelectedOption == kOptionAdaptive)
    F = InvertLaplace3(m_dTimeD);
  else
    F = StehfestInvert(m_dTimeD);
  return y * std::cyl_bessel_j(0.0, y) * F;
}

template <class T>
T CSolTartakovskyNeuman2007::Transform(T p) const {
  const PenetrationRatios& q = m_ratios;
  const double kD = m_dKappaD;
  const T f = (p + m_dY2) / m_dBeta;
  const T e = (m_dY2 + p * kD / m_dSigma) / m_dBeta;
  const T h = std::sqrt(f);
  const T E2 = CapExp(2.0 * h);
  const T U = 1.0 - E2;
  T v;
  if (m_bSrcPartial) {
    const double lD = q.dSrcBottom, dD = q.dSrcTop;
    v = (CapExp(h * lD) - CapExp(h * (2.0 - lD)) - CapExp(h * dD) + CapExp(h * (2.0 - dD))) /
        m_dScreenFraction;
  } else {
    v = -U;
  }
  T A;
  if (m_nObsKind == 2) {
    const double zD = q.dObsDepth;
    A = CapExp(h * zD) + CapExp(h * (2.0 - zD));
  } else if (m_nObsKind == 1) {
    const double z1 = q.dObsTop, z2 = q.dObsBottom;
    A = (CapExp(h * z1) - CapExp(h * (2.0 - z1)) - CapExp(h * z2) + CapExp(h * (2.0 - z2))) /
        (h * std::max(z2 - z1, kTiny));
  } else {
    A = U / h;
  }
  const T D = (1.0 + E2 - h * U / (0.5 * kD - std::sqrt(0.25 * kD * kD + e))) * f * U;
  return (A * v / D + 1.0 / f) / p;
}

double CSolTartakovskyNeuman2007::LaplaceSolution(double p, int) {
  return Transform(p);
}

Complex CSolTartakovskyNeuman2007::ComplexLaplaceSolution(Complex p) {
  return Transform(p);
}

}  // namespace veld

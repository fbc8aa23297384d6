// The shared family table and eigenvalue routines of the unconfined solutions.

#include "solutions/sol_unconfined_base.h"

#include <algorithm>
#include <cmath>

#include "numerics/complex_arithmetic.h"
#include "platform/numeric_guards.h"
#include "solutions/anisotropy_family.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/solution_params.h"
#include "solutions/solution_strings.h"

namespace veld {

namespace {

constexpr int kDefaultIterations = 100;
// The first root's start keeps within this of the real axis (see FirstRootStart).
constexpr double kMaxStartImag = 2.0;

// One Newton step of f(eps) = eps sin(eps) - c cos(eps), for real or complex arguments.
// The complex sine and cosine share sin x, cos x, sinh y and cosh y, and the quotient
// goes without the library's care for infinities: the step is where a complex series
// spends much of its time.
template <class T>
T StepFrom(T eps, T c, T sn, T cs) {
  return Divide(eps * sn - c * cs, (c + T(1.0)) * sn + eps * cs);
}
template <class T>
T EigenStep(T eps, T c) {
  T sn, cs;
  SinCos(eps, sn, cs);
  return StepFrom(eps, c, sn, cs);
}

// |f| <= tol |eps|, for complex arguments by the squares of the moduli (no hypot).
bool Settled(double f, double eps, double tol) {
  return std::abs(f) <= tol * std::abs(eps);
}
bool Settled(std::complex<double> f, std::complex<double> eps, double tol) {
  return std::norm(f) <= tol * tol * std::norm(eps);
}

// Newton's method on f(eps) = eps sin(eps) - c cos(eps). With pSinCos the sine and cosine
// of the root come back too (a series' term needs them), each iterate's turned from the one
// before's where the step is small; bKnown: pSinCos holds the start's on entry.
template <class T>
T Newton(T eps, T c, double tol, int maxIter, T* pSinCos = nullptr, bool bKnown = false) {
  if (maxIter <= 0) maxIter = kDefaultIterations;
  if (!pSinCos) {
    for (int i = 0; i < maxIter; ++i) {
      const T f = EigenStep(eps, c);
      eps -= f;
      if (Settled(f, eps, tol)) break;
    }
    return eps;
  }
  T& sn = pSinCos[0];
  T& cs = pSinCos[1];
  if (!bKnown) SinCos(eps, sn, cs);
  for (int i = 0; i < maxIter; ++i) {
    const T f = StepFrom(eps, c, sn, cs);
    eps -= f;
    if (!TurnSinCos(-f, sn, cs)) SinCos(eps, sn, cs);
    if (Settled(f, eps, tol)) break;
  }
  return eps;
}

}  // namespace

void NameBetaParameter(SolutionHost& host, int nIndex) {
  ParamRecord& rec = host.Params();
  if (rec.m_paramNames.GetSize() <= nIndex) return;
  rec.m_paramNames[nIndex] = SolutionString(host.GetObservationWellCount() > 1 ? kNameKzKr : kNameBeta);
}

void ShowBetaParameter(SolutionHost& host, int nIndex) {
  if (!host.HasChosenSolution()) return;
  NameBetaParameter(host, nIndex);
  const double r = host.GetReferenceDistance();
  const double b = host.GetNamedValue(kSlotThickness);
  ParamRecord& rec = host.Params();
  if (host.GetObservationWellCount() > 1 && r > 0.0 && rec.m_paramFactors.GetSize() > nIndex)
    rec.m_paramFactors[nIndex] = (b / r) * (b / r);
}

void StoreAnisotropyFromBeta(SolutionHost& host, int nIndex) {
  double dKzKr = host.GetNamedValue(kSlotKzKr);
  DelayedYieldFamilyToRatio(host.Params().m_paramValues[nIndex], host.GetReferenceDistance(),
                            host.GetNamedValue(kSlotThickness), dKzKr);
  host.SetNamedValue(kSlotKzKr, dKzKr);
}

void CSolUnconfinedBase::NameFamilyParameter(SolutionHost& host) const {
  if (GetIndex() != kIndexWithoutBeta) NameBetaParameter(host, 4);
}

void CSolUnconfinedBase::SetParameterFactors(SolutionHost& host) {
  CSolutionBase::SetParameterFactors(host);
  if (GetIndex() != kIndexWithoutBeta) ShowBetaParameter(host, 4);
}

int CSolUnconfinedBase::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  const double e = y1 / y2;
  const double f = e * x2 / x1;
  m_dTransmissivity *= e;
  pParams[1] = m_dTransmissivity;
  if (m_nMatchTypeAB == 1) {
    m_dStorativity *= f;
    pParams[2] = m_dStorativity;
  } else {
    m_dSpecificYield *= f;
    pParams[3] = m_dSpecificYield;
  }
  if (GetIndex() != kIndexMoench1997 && !m_bMatchAdjustStorage)
    pParams[4] = FamilyValueAt(m_nMatchActiveCurve);
  return 1;
}

int CSolUnconfinedBase::FindFamilyIndex(double v) const {
  if (!(v >= kFamilyValues[0])) return 0;
  if (v >= kFamilyValues[kFamilyCount - 1]) return kFamilyCount - 1;
  const double* hi = std::upper_bound(std::begin(kFamilyValues), std::end(kFamilyValues), v);
  const int i = static_cast<int>(hi - std::begin(kFamilyValues)) - 1;
  // Nearer on the logarithmic scale the type curves are spaced on.
  return v * v <= kFamilyValues[i] * kFamilyValues[i + 1] ? i : i + 1;
}

double CSolUnconfinedBase::FamilyValueAt(int nIndex) const {
  return kFamilyValues[std::clamp(nIndex, 0, kFamilyCount - 1)];
}

void CSolUnconfinedBase::FamilyToRatio(double dFamily, double r, double b, double& dKzKr) const {
  if (GetIndex() == kIndexWithoutBeta) return;
  DelayedYieldFamilyToRatio(dFamily, r, b, dKzKr);
}

void CSolUnconfinedBase::RatioToFamily(double dKzKr, double r, double b, double& dFamily) const {
  DelayedYieldRatioToFamily(dKzKr, r, b, dFamily);
}

double CSolUnconfinedBase::EigenRoot(double x0, double c, double tol, int maxIter) {
  return Newton(x0, c, tol, maxIter);
}

std::complex<double> CSolUnconfinedBase::ComplexEigenRoot(std::complex<double> x0, std::complex<double> c,
                                                          double tol, int maxIter) {
  if (x0 == 0.0) return 0.0;
  return Newton(x0, c, tol, maxIter);
}

double CSolUnconfinedBase::EigenRoot(double x0, double c, double tol, int maxIter, double& sn, double& cs,
                                     bool bStartSinCos) {
  double sc[2];
  if (bStartSinCos) sc[0] = sn, sc[1] = cs;
  const double eps = Newton(x0, c, tol, maxIter, sc, bStartSinCos);
  sn = sc[0];
  cs = sc[1];
  return eps;
}

std::complex<double> CSolUnconfinedBase::ComplexEigenRoot(std::complex<double> x0, std::complex<double> c,
                                                          double tol, int maxIter, std::complex<double>& sn,
                                                          std::complex<double>& cs, bool bStartSinCos) {
  if (x0 == 0.0) {
    sn = 0.0;
    cs = 1.0;
    return 0.0;
  }
  std::complex<double> sc[2];
  if (bStartSinCos) sc[0] = sn, sc[1] = cs;
  const std::complex<double> eps = Newton(x0, c, tol, maxIter, sc, bStartSinCos);
  sn = sc[0];
  cs = sc[1];
  return eps;
}

double CSolUnconfinedBase::FirstRootStart(double c) {
  return c >= 1.0 ? std::atan(c) : std::sqrt(c);
}

std::complex<double> CSolUnconfinedBase::FirstRootStart(std::complex<double> c) {
  std::complex<double> e = std::abs(c) >= 1.0 ? std::atan(c) : std::sqrt(c);
  if (e.real() < 0.0) e = -e;
  // atan(c) runs off up the imaginary axis as c nears +-i (to 345 at c = 1e-300 + i), where
  // the root stays within a unit of the origin and Newton's method, its steps spent, would
  // end far above it. From an imaginary part of 2 it comes down to the root in ten steps.
  if (std::abs(e.imag()) > kMaxStartImag) e.imag(std::copysign(kMaxStartImag, e.imag()));
  return e;
}

void CSolUnconfinedBase::SetPenetration() {
  const bool bOn = m_bPartialPenetrationOn;
  m_bSrcPartial = bOn && m_src.nPenetration == 1;
  m_nObsKind = bOn ? std::clamp(m_obs.nPenetration, 0, 2) : 0;
  m_dScreenFraction = m_bSrcPartial ? std::max(m_ratios.dSrcBottom - m_ratios.dSrcTop, kTiny) : 1.0;
}

void CSolUnconfinedBase::StoreAnisotropyFromBeta(SolutionHost& host) const {
  veld::StoreAnisotropyFromBeta(host, 4);
}

int CSolUnconfinedBase::SeriesTermCount(double x, double k) {
  return std::max(4, static_cast<int>(k * (std::pow(2.0, -std::log10(x) - 2.0) + 0.5)));
}

}  // namespace veld

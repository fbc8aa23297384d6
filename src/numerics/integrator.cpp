// CIntegrator: dispatch, the fixed Gauss-Legendre rules, Romberg, Simpson, the
// result texts, and the work-array holder CAlg691. The adaptive method is in
// integrator_adaptive.cpp.

#include "numerics/integrator.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "numerics/quadrature_rules.h"

namespace veld {

namespace {

// Allocates one work array; false when memory (or the test hook) says no.
template <class T>
bool AllocateArray(std::vector<T>& v, size_t nSize) {
  int& nFailAfter = alg691_detail::FailAfter();
  if (nFailAfter == 0) {
    nFailAfter = -1;
    return false;
  }
  if (nFailAfter > 0) --nFailAfter;
  try {
    v.assign(nSize, T());
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Extrapolates to h = 0 the polynomial through the n points (h[i], s[i]), i = 1..n,
// by Neville's scheme. dError is the value minus the extrapolation through the
// n - 1 points nearest to 0 (the last n - 1, since the step sizes shrink), which is
// the last correction the scheme makes. The h are distinct.
void ExtrapolateToZero(const double* h, const double* s, int n, double& dValue, double& dError) {
  // p[i] holds P(i..i+m)(0), the polynomial through points i..i+m at 0.
  double p[kIntegratorMaxRefinements + 1];
  for (int i = 1; i <= n; ++i) p[i] = s[i];
  double dShorter = p[n];
  for (int m = 1; m < n; ++m) {
    if (m == n - 1) dShorter = p[2];
    for (int i = 1; i + m <= n; ++i) p[i] = (h[i] * p[i + 1] - h[i + m] * p[i]) / (h[i] - h[i + m]);
  }
  dValue = p[1];
  dError = p[1] - dShorter;
}

}  // namespace

// ---- CAlg691 ----

CAlg691::CAlg691(int nCapacity) {
  if (nCapacity > 0) m_nConstructionError = Grow(nCapacity);
}

int CAlg691::Grow(int nCapacity) {
  if (nCapacity <= m_nCapacity) return 0;
  const size_t n = static_cast<size_t>(nCapacity) + 1;
  std::vector<double> d[6];
  std::vector<int> k[3];
  for (int i = 0; i < 6; ++i) {
    if (!AllocateArray(d[i], i < 4 ? n : 21 * n)) return i + 1;
  }
  for (int i = 0; i < 3; ++i) {
    if (!AllocateArray(k[i], n)) return i + 1;
  }
  m_left.swap(d[0]);
  m_right.swap(d[1]);
  m_integral.swap(d[2]);
  m_error.swap(d[3]);
  m_valuesRight.swap(d[4]);
  m_valuesLeft.swap(d[5]);
  m_order.swap(k[0]);
  m_countRight.swap(k[1]);
  m_countLeft.swap(k[2]);
  m_nCapacity = nCapacity;
  return 0;
}

// ---- CIntegrator ----

CIntegrator::CIntegrator() = default;

double CIntegrator::Integrate(double a, double b) {
  ErrorCode = 0;
  switch (Method) {
    case kIntegrateGauss10:
      return GaussLegendre(a, b, quad_rules::kGaussLegendre10Nodes, quad_rules::kGaussLegendre10Weights, 5);
    case kIntegrateGauss32:
      return GaussLegendre(a, b, quad_rules::kGaussLegendre32Nodes, quad_rules::kGaussLegendre32Weights, 16);
    case kIntegrateRomberg:
      return Romberg(a, b);
    case kIntegrateSimpson:
      return Simpson(a, b);
    default:
      return IntegrateAdaptive(a, b);
  }
}

double CIntegrator::GaussLegendre(double a, double b, const double* pNodes, const double* pWeights,
                                  int nPairs) {
  return GaussLegendreSum(a, b, pNodes, pWeights, nPairs, [this](double x) { return Integrand(x); });
}

// Step n of the trapezoid refinement: step 1 takes the ends, every later step adds
// the 2^(n-2) midpoints of the previous spacing. dRunning carries the estimate from
// one step to the next (a local of the caller, so nested integrations are safe).
double CIntegrator::TrapezoidStep(double a, double b, int n, double& dRunning) {
  if (n == 1) {
    dRunning = 0.5 * (b - a) * (Integrand(a) + Integrand(b));
    return dRunning;
  }
  const long nPoints = 1L << (n - 2);
  const double dSpacing = (b - a) / static_cast<double>(nPoints);
  double x = a + 0.5 * dSpacing;
  double dSum = 0.0;
  for (long j = 0; j < nPoints; ++j, x += dSpacing) dSum += Integrand(x);
  dRunning = 0.5 * (dRunning + (b - a) * dSum / static_cast<double>(nPoints));
  return dRunning;
}

double CIntegrator::Romberg(double a, double b) {
  constexpr int kPoints = 5;  // extrapolation through the last five refinements
  double h[kIntegratorMaxRefinements + 2];
  double s[kIntegratorMaxRefinements + 2];
  double dRunning = 0.0;
  double ss = 0.0;
  double dss = 0.0;
  h[1] = 1.0;
  for (int j = 1; j <= kIntegratorMaxRefinements; ++j) {
    s[j] = TrapezoidStep(a, b, j, dRunning);
    if (j >= kPoints) {
      ExtrapolateToZero(&h[j - kPoints], &s[j - kPoints], kPoints, ss, dss);
      if (std::fabs(dss) <= RelTolerance * std::fabs(ss)) {
        ErrorEstimate = std::fabs(dss);
        return ss;
      }
    }
    h[j + 1] = 0.25 * h[j];
  }
  // Out of refinements: the best estimate, flagged so that nobody takes it for converged.
  ErrorCode = kIntegralLimitReached;
  ErrorEstimate = std::fabs(dss);
  return ss;
}

double CIntegrator::Simpson(double a, double b) {
  constexpr int kFirstTest = 7;  // earlier steps see too few points to judge convergence
  double dRunning = 0.0;
  double os = 0.0;
  double ost = 0.0;
  double s = 0.0;
  for (int j = 1; j <= kIntegratorMaxRefinements; ++j) {
    double st = TrapezoidStep(a, b, j, dRunning);
    s = (4.0 * st - ost) / 3.0;
    ErrorEstimate = std::fabs(s - os);
    if (j >= kFirstTest && (std::fabs(s - os) < RelTolerance * std::fabs(os) || (s == 0.0 && os == 0.0))) {
      return s;
    }
    os = s;
    ost = st;
  }
  ErrorCode = kIntegralLimitReached;
  return s;
}

std::string CIntegrator::ErrorText() const {
  std::string str = "ALG691 Error Code = " + std::to_string(ErrorCode);
  switch (ErrorCode) {
    case kIntegralLimitReached: {
      int nLimit = (Method == kIntegrateRomberg || Method == kIntegrateSimpson) ? kIntegratorMaxRefinements
                                                                                : SubdivisionLimit;
      str += "\nMax. no. of subdivisions (" + std::to_string(nLimit) + ") reached.";
      break;
    }
    case kIntegralRoundoff:
      str += "\nRoundoff error prevents tolerance from being achieved.";
      break;
    case kIntegralBadIntegrand:
      str += "\nExtremely bad integrand behavior occurs at some points of the integration interval.";
      break;
    case kIntegralNoConvergence:
      str += "\nAlgorithm does not converge. Roundoff error is detected in the extrapolation table.";
      break;
    case kIntegralDivergent:
      str += "\nThe integral is probably divergent or slowly convergent.";
      break;
    default:
      if (ErrorCode < 0) str += "\nMemory allocation error.";
      break;
  }
  return str;
}

int CIntegrator::ReportError(int /*nFlag*/) {
  if (ErrorCode == 0) return 0;
  if (ErrorCode < 0) Notify(ErrorText(), CNumericsNotifier::Severity::Plain);
  return 1;
}

void CIntegrator::Notify(const std::string& strText, CNumericsNotifier::Severity nSeverity) const {
  if (m_pNotifier) m_pNotifier->Notify(strText, nSeverity);
}

}  // namespace veld

#pragma once
// Numerical integration of a function of one variable over a finite interval.
//
// CIntegrator is the base of every integrand class: a derived class adds the
// parameters of its kernel and overrides Integrand(). Its owner sets the public
// settings, calls Integrate(a, b) and reads ErrorCode / ErrorEstimate.
//
// Methods:
//   0  adaptive: the improved QUADPACK scheme of Favati, Lotti and Romani (ACM TOMS
//      Algorithm 691): nested 13/19/27/41-point interpolatory rules whose function
//      values are reused by the halves of a bisected interval, QAGS-style bisection
//      of the interval with the largest error and Wynn's epsilon extrapolation;
//   1  10-point Gauss-Legendre;  2  32-point Gauss-Legendre;
//   3  Romberg (trapezoid refinements, Neville extrapolation over the last 5);
//   4  Simpson (from the same trapezoid refinements).
// Any other Method value is taken as 0.
//
// Result codes (ErrorCode) of the adaptive method: 0 success, 1 subdivision limit
// reached, 2 roundoff prevents the tolerance, 3 bad integrand behaviour at some
// points, 4 extrapolation does not converge, 5 probably divergent or slowly
// convergent, 6 invalid tolerance request, negative: a work array could not be
// allocated (minus the array number). Romberg and Simpson give 1 when 20
// refinements do not meet RelTolerance; the Gauss-Legendre rules always give 0.
//
// The work arrays persist between calls and only grow when SubdivisionLimit rises,
// so integrating thousands of times allocates once. All state lives in the object:
// an integrand may integrate another integrand object inside its own evaluation.

#include <string>
#include <vector>

#include "numerics/numerics_notifier.h"

namespace veld {

enum IntegratorMethod : int {
  kIntegrateAdaptive = 0,
  kIntegrateGauss10 = 1,
  kIntegrateGauss32 = 2,
  kIntegrateRomberg = 3,
  kIntegrateSimpson = 4,
};

enum IntegratorCode : int {
  kIntegralOk = 0,
  kIntegralLimitReached = 1,
  kIntegralRoundoff = 2,
  kIntegralBadIntegrand = 3,
  kIntegralNoConvergence = 4,
  kIntegralDivergent = 5,
  kIntegralInvalidTolerance = 6,
};

// Refinements Romberg and Simpson make before they give up.
inline constexpr int kIntegratorMaxRefinements = 20;

// The work arrays of the adaptive method: per subinterval its ends, integral,
// error estimate, 21 function values on each side of its midpoint (in the order
// the nested rules add their nodes), the counts of valid values on each side, and
// the ordering of the error estimates. Slots are 1-based; slot 0 is unused.
class CAlg691 {
public:
  explicit CAlg691(int nCapacity = 50);

  // Grows the arrays to hold nCapacity subintervals (never shrinks; the contents
  // are scratch and are not kept). Returns 0, or the number of the array whose
  // allocation failed (1..6 double arrays, 1..3 integer arrays); the holder then
  // keeps its previous arrays and capacity.
  int Grow(int nCapacity);
  int GetCapacity() const { return m_nCapacity; }
  // Result of the growth in the constructor (0 when the arrays were allocated).
  int GetConstructionError() const { return m_nConstructionError; }

  std::vector<double> m_left, m_right, m_integral, m_error;  // capacity + 1 each
  std::vector<double> m_valuesRight, m_valuesLeft;           // 21 (capacity + 1) each
  std::vector<int> m_order, m_countRight, m_countLeft;       // capacity + 1 each

private:
  int m_nCapacity = 0;
  int m_nConstructionError = 0;
};

// A fixed Gauss-Legendre rule on [a, b] of any function f, real or complex: the nPairs
// nodes and weights of the rule's positive half (quadrature_rules.inc), each node taken
// with its mirror.
template <class F>
auto GaussLegendreSum(double a, double b, const double* pNodes, const double* pWeights, int nPairs, F&& f) {
  const double c = 0.5 * (b + a);
  const double h = 0.5 * (b - a);
  decltype(f(c)) s = 0.0;
  for (int j = 0; j < nPairs; ++j) {
    const double dx = h * pNodes[j];
    s += pWeights[j] * (f(c + dx) + f(c - dx));
  }
  return s * h;
}

namespace alg691_detail {
// Test hook: the number of further array allocations that succeed before one is
// made to fail (negative: never). Process-wide so that a test can make the growth
// inside an integrand fail; only tests set it.
inline int& FailAfter() {
  static int nFailAfter = -1;
  return nFailAfter;
}
}  // namespace alg691_detail

// Makes the array allocation after nAllocations more succeed fail once (tests only).
inline void SimulateAlg691AllocationFailure(int nAllocations) {
  alg691_detail::FailAfter() = nAllocations;
}

class CIntegrator {
public:
  CIntegrator();
  virtual ~CIntegrator() = default;
  CIntegrator(const CIntegrator&) = default;
  CIntegrator& operator=(const CIntegrator&) = default;

  // The function to integrate.
  virtual double Integrand(double x) = 0;

  // The integral over [a, b] by the chosen method. Sets ErrorCode (0 first); the
  // adaptive method also sets ErrorEstimate and IntervalCount, Romberg and Simpson
  // ErrorEstimate (their last correction).
  double Integrate(double a, double b);

  // 0 when ErrorCode is 0, else 1. A negative code (work arrays unavailable) is
  // also told to the notifier; the program goes on and the caller decides. The
  // flag is not read (callers pass 0).
  int ReportError(int nFlag = 0);

  // The text of the last result code: "ALG691 Error Code = n" and, on a second
  // line, what it means.
  std::string ErrorText() const;

  // Where failures are told to the user; null (the default) keeps quiet.
  void SetNotifier(CNumericsNotifier* pNotifier) { m_pNotifier = pNotifier; }
  CNumericsNotifier* GetNotifier() const { return m_pNotifier; }

  // Subintervals the adaptive work arrays are sized for (0 before first use).
  int GetAdaptiveCapacity() const { return m_work.GetCapacity(); }

  // Settings, written directly by the owner.
  double AbsTolerance = 1e-20;  // requested absolute accuracy (adaptive)
  double RelTolerance = 1e-4;   // requested relative accuracy (adaptive, Romberg, Simpson)
  int SubdivisionLimit = 50;    // most subintervals the adaptive method may create
  int Method = kIntegrateAdaptive;

  // Results of the last Integrate.
  double ErrorEstimate = 0.0;  // estimate of the absolute error
  int ErrorCode = 0;           // see the codes above
  int IntervalCount = 0;       // subintervals the adaptive method used

private:
  struct RuleResult {
    double dResult;  // the integral
    double dError;   // its error estimate
    double dAbs;     // integral of |f|
    double dAsc;     // integral of |f - mean of f|
  };

  double IntegrateAdaptive(double a, double b);
  double GaussLegendre(double a, double b, const double* pNodes, const double* pWeights, int nPairs);
  double Romberg(double a, double b);
  double Simpson(double a, double b);
  double TrapezoidStep(double a, double b, int n, double& dRunning);

  // The nested rules on [a, b] from key nKey; evaluates only the nodes not yet in
  // the value lists and raises their counts.
  RuleResult LocalRule(double a, double b, int nKey, double* pRight, int& nRight, double* pLeft, int& nLeft);
  // Fills the value list of one side of a half of [a, b] from its parent's list of
  // that side, evaluating the nodes of the 19-point rule that the parent lacks.
  void InheritValues(const double* pParent, int nParent, bool bOuter, double a, double b, bool bRightSide,
                     double* pHalf, int& nHalf);
  double NodeValue(double a, double b, int k, bool bRightSide);

  void Notify(const std::string& strText, CNumericsNotifier::Severity nSeverity) const;

  CAlg691 m_work{0};
  CNumericsNotifier* m_pNotifier = nullptr;
};

}  // namespace veld

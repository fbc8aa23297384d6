#include "numerics/integrator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "numerics/quadrature_rules.h"

using namespace veld;

namespace {

// An integrand from a lambda that counts its evaluations.
class CFunctionIntegrand : public CIntegrator {
public:
  explicit CFunctionIntegrand(std::function<double(double)> f) : m_f(std::move(f)) {}
  double Integrand(double x) override {
    ++m_nEvaluations;
    return m_f(x);
  }
  int m_nEvaluations = 0;

private:
  std::function<double(double)> m_f;
};

class CCollectingNotifier : public CNumericsNotifier {
public:
  void Notify(const std::string& strText, Severity nSeverity) override {
    m_texts.push_back(strText);
    m_severities.push_back(nSeverity);
  }
  std::vector<std::string> m_texts;
  std::vector<Severity> m_severities;
};

// x^(-1/2) ln x on (0, 1]; the integrand is taken as 0 at the singular end.
double SqrtLog(double x) {
  return x <= 0.0 ? 0.0 : std::log(x) / std::sqrt(x);
}

double MonomialIntegral(int k, double a, double b) {
  return (std::pow(b, k + 1) - std::pow(a, k + 1)) / (k + 1);
}

}  // namespace

TEST(IntegratorAdaptive, SingularLogIntegrandMeetsTightToleranceWithHonestErrorEstimate) {
  CFunctionIntegrand f(SqrtLog);
  f.AbsTolerance = 0.0;
  f.RelTolerance = 1e-10;
  double r = f.Integrate(0.0, 1.0);
  EXPECT_EQ(f.ErrorCode, kIntegralOk);
  EXPECT_NEAR(r, -4.0, 1e-8);
  EXPECT_LE(f.ErrorEstimate, 4e-10);
  EXPECT_LE(std::fabs(r + 4.0), f.ErrorEstimate);  // the estimate bounds the true error
  EXPECT_GT(f.IntervalCount, 1);

  // The same integral with the ends exchanged changes sign.
  EXPECT_NEAR(f.Integrate(1.0, 0.0), 4.0, 1e-8);
  EXPECT_EQ(f.ErrorCode, kIntegralOk);
}

TEST(IntegratorAdaptive, SmoothAndEndpointSingularIntegrandsAgainstClosedForms) {
  struct Case {
    const char* name;
    std::function<double(double)> f;
    double a, b, exact;
  };
  const double pi = std::acos(-1.0);
  const std::vector<Case> cases = {
      {"exp", [](double x) { return std::exp(x); }, 0.0, 1.0, std::exp(1.0) - 1.0},
      {"sqrt", [](double x) { return std::sqrt(x); }, 0.0, 1.0, 2.0 / 3.0},
      {"log", [](double x) { return x <= 0.0 ? 0.0 : std::log(x); }, 0.0, 1.0, -1.0},
      {"x^-0.9", [](double x) { return x <= 0.0 ? 0.0 : std::pow(x, -0.9); }, 0.0, 1.0, 10.0},
      {"kink", [](double x) { return std::fabs(x - 1.0 / 3.0); }, 0.0, 1.0, 5.0 / 18.0},
      // pi J0(100): many oscillations, still within the default subdivision limit.
      {"cos(100 sin x)", [](double x) { return std::cos(100.0 * std::sin(x)); }, 0.0, pi,
       pi * std::cyl_bessel_j(0.0, 100.0)},
  };
  for (const Case& c : cases) {
    CFunctionIntegrand f(c.f);
    f.AbsTolerance = 0.0;
    f.RelTolerance = 1e-10;
    double r = f.Integrate(c.a, c.b);
    EXPECT_EQ(f.ErrorCode, kIntegralOk) << c.name;
    EXPECT_NEAR(r, c.exact, 1e-10 * std::fabs(c.exact) + 1e-14) << c.name;
    EXPECT_LE(std::fabs(r - c.exact), f.ErrorEstimate + 1e-15) << c.name;
  }
}

TEST(IntegratorAdaptive, PolynomialOfDegree12TakesOneRuleSequenceOf19Points) {
  CFunctionIntegrand f([](double x) { return 3.0 * std::pow(x, 12) - x * x + 2.0; });
  double r = f.Integrate(-1.0, 2.0);
  EXPECT_EQ(f.ErrorCode, kIntegralOk);
  EXPECT_EQ(f.IntervalCount, 1);
  EXPECT_EQ(f.m_nEvaluations, 19);  // 13-point rule, then the 6 more nodes of the 19-point rule
  EXPECT_NEAR(r, 3.0 * MonomialIntegral(12, -1.0, 2.0) - 3.0 + 6.0, 1e-11);
}

TEST(IntegratorAdaptive, ZeroIntegrandGivesZeroWithZeroError) {
  CFunctionIntegrand f([](double) { return 0.0; });
  EXPECT_EQ(f.Integrate(0.0, 5.0), 0.0);
  EXPECT_EQ(f.ErrorEstimate, 0.0);
  EXPECT_EQ(f.ErrorCode, kIntegralOk);
}

TEST(IntegratorAdaptive, CodesForDivergentAndOscillatingIntegrands) {
  CCollectingNotifier notifier;
  {
    // Not integrable at 0: flagged as divergent, whatever number the extrapolation finds.
    CFunctionIntegrand f([](double x) { return x <= 0.0 ? 0.0 : std::pow(x, -1.1); });
    f.SetNotifier(&notifier);
    f.Integrate(0.0, 1.0);
    EXPECT_EQ(f.ErrorCode, kIntegralDivergent);
    EXPECT_EQ(f.ReportError(0), 1);
    EXPECT_NE(f.ErrorText().find("probably divergent"), std::string::npos);
  }
  {
    // sin(1/x)/x oscillates ever faster towards 0; its integral (pi/2 - Si(1)) converges
    // only conditionally, which the method reports as slowly convergent.
    CFunctionIntegrand f([](double x) { return x <= 0.0 ? 0.0 : std::sin(1.0 / x) / x; });
    f.AbsTolerance = 0.0;
    f.RelTolerance = 1e-8;
    f.Integrate(0.0, 1.0);
    EXPECT_EQ(f.ErrorCode, kIntegralDivergent);
  }
  {
    // Too few subdivisions for the oscillations.
    CFunctionIntegrand f([](double x) { return std::cos(100.0 * std::sin(x)); });
    f.AbsTolerance = 0.0;
    f.RelTolerance = 1e-10;
    f.SubdivisionLimit = 5;
    f.SetNotifier(&notifier);
    f.Integrate(0.0, std::acos(-1.0));
    EXPECT_EQ(f.ErrorCode, kIntegralLimitReached);
    EXPECT_EQ(f.IntervalCount, 5);
    EXPECT_EQ(f.ErrorText(), "ALG691 Error Code = 1\nMax. no. of subdivisions (5) reached.");
  }
  // Positive codes reach the caller through the return value only.
  EXPECT_TRUE(notifier.m_texts.empty());
}

TEST(IntegratorAdaptive, LimitOfOneAlwaysGivesCodeOneWithoutMessage) {
  CCollectingNotifier notifier;
  CFunctionIntegrand f([](double x) { return x * x; });
  f.SubdivisionLimit = 1;
  f.SetNotifier(&notifier);
  EXPECT_NEAR(f.Integrate(0.0, 3.0), 9.0, 1e-13);
  EXPECT_EQ(f.ErrorCode, kIntegralLimitReached);
  EXPECT_EQ(f.ReportError(0), 1);
  EXPECT_TRUE(notifier.m_texts.empty());
}

TEST(IntegratorAdaptive, InvalidToleranceAndEmptyLimit) {
  CFunctionIntegrand f([](double x) { return x; });
  f.AbsTolerance = 0.0;
  f.RelTolerance = 1e-20;
  EXPECT_EQ(f.Integrate(0.0, 1.0), 0.0);
  EXPECT_EQ(f.ErrorCode, kIntegralInvalidTolerance);
  EXPECT_EQ(f.ErrorText(), "ALG691 Error Code = 6");
  EXPECT_EQ(f.m_nEvaluations, 0);

  f.RelTolerance = 1e-4;
  f.SubdivisionLimit = 0;
  EXPECT_EQ(f.Integrate(0.0, 1.0), 0.0);
  EXPECT_EQ(f.ErrorCode, kIntegralOk);
  EXPECT_EQ(f.IntervalCount, 0);
  EXPECT_EQ(f.ReportError(0), 0);
}

TEST(IntegratorAdaptive, WorkArrayFailureIsReportedAndTheCallerGoesOn) {
  CCollectingNotifier notifier;
  CFunctionIntegrand f(SqrtLog);
  f.SetNotifier(&notifier);
  SimulateAlg691AllocationFailure(2);  // the third array (integrals of the subintervals) fails
  EXPECT_EQ(f.Integrate(0.0, 1.0), 0.0);
  EXPECT_EQ(f.ErrorCode, -3);
  EXPECT_EQ(f.GetAdaptiveCapacity(), 0);
  ASSERT_EQ(notifier.m_texts.size(), 1u);
  EXPECT_EQ(notifier.m_texts[0], "Insufficient resources available for memory allocation.");
  EXPECT_EQ(notifier.m_severities[0], CNumericsNotifier::Severity::Stop);

  EXPECT_EQ(f.ReportError(0), 1);
  ASSERT_EQ(notifier.m_texts.size(), 2u);
  EXPECT_EQ(notifier.m_texts[1], "ALG691 Error Code = -3\nMemory allocation error.");

  // Nothing ended: the next call grows the arrays and integrates.
  f.RelTolerance = 1e-10;
  f.AbsTolerance = 0.0;
  EXPECT_NEAR(f.Integrate(0.0, 1.0), -4.0, 1e-8);
  EXPECT_EQ(f.ErrorCode, kIntegralOk);
  EXPECT_EQ(f.GetAdaptiveCapacity(), 50);
}

TEST(IntegratorAdaptive, WorkArraysGrowOnlyWhenTheLimitRises) {
  CAlg691 holder;
  EXPECT_EQ(holder.GetCapacity(), 50);
  EXPECT_EQ(holder.m_valuesLeft.size(), 21u * 51u);
  EXPECT_EQ(holder.Grow(20), 0);
  EXPECT_EQ(holder.GetCapacity(), 50);
  SimulateAlg691AllocationFailure(7);  // the second integer array
  EXPECT_EQ(holder.Grow(80), 2);
  EXPECT_EQ(holder.GetCapacity(), 50);  // the old arrays stay
  EXPECT_EQ(holder.m_order.size(), 51u);
  EXPECT_EQ(holder.Grow(80), 0);
  EXPECT_EQ(holder.m_countLeft.size(), 81u);
}

// The nested rules must each integrate every polynomial of degree up to their
// point count minus 1; this guards the generated table.
TEST(IntegratorRules, NestedRulesAreExactToTheirDegree) {
  const int counts[4] = {7, 10, 14, 21};
  int nOffset = 0;
  for (int r = 0; r < 4; ++r) {
    int nPoints = 2 * counts[r] - 1;
    for (int p = 0; p < nPoints; p += 2) {
      double s = 0.0;
      for (int k = 0; k < counts[r]; ++k)
        s += quad_rules::kNestedWeights[nOffset + k] * 2.0 * std::pow(quad_rules::kNestedNodes[k], p);
      EXPECT_NEAR(s, 2.0 / (p + 1), 4e-15) << "rule of " << nPoints << " points, x^" << p;
    }
    nOffset += counts[r];
  }
}

TEST(IntegratorRules, FixedRulesAreExactToTheirDegree) {
  struct Rule {
    int nMethod, nDegree;
  };
  for (Rule rule : {Rule{kIntegrateGauss10, 19}, Rule{kIntegrateGauss32, 63}, Rule{kIntegrateRomberg, 9},
                    Rule{kIntegrateSimpson, 3}}) {
    for (int k = 0; k <= rule.nDegree; ++k) {
      CFunctionIntegrand f([k](double x) { return std::pow(x, k); });
      f.Method = rule.nMethod;
      f.RelTolerance = 1e-12;
      for (auto [a, b] : {std::pair{0.0, 1.0}, std::pair{-0.5, 1.5}}) {
        double exact = MonomialIntegral(k, a, b);
        EXPECT_NEAR(f.Integrate(a, b), exact, 2e-14 * std::max(1.0, std::fabs(exact)))
            << "method " << rule.nMethod << ", x^" << k << " on [" << a << ", " << b << "]";
        EXPECT_EQ(f.ErrorCode, 0);
      }
    }
  }
  // Gauss-Legendre uses its points once, without adaptation.
  CFunctionIntegrand g([](double x) { return std::exp(x); });
  g.Method = kIntegrateGauss32;
  EXPECT_NEAR(g.Integrate(0.0, 1.0), std::exp(1.0) - 1.0, 1e-15);
  EXPECT_EQ(g.m_nEvaluations, 32);
  // A Method outside 0..4 is the adaptive method.
  g.Method = 17;
  g.RelTolerance = 1e-12;
  EXPECT_NEAR(g.Integrate(0.0, 1.0), std::exp(1.0) - 1.0, 1e-13);
  EXPECT_GT(g.m_nEvaluations, 32);
}

TEST(IntegratorRefinement, RombergAndSimpsonConvergeOnSmoothIntegrands) {
  for (int nMethod : {kIntegrateRomberg, kIntegrateSimpson}) {
    CFunctionIntegrand f([](double x) { return std::exp(x); });
    f.Method = nMethod;
    f.RelTolerance = 1e-10;
    EXPECT_NEAR(f.Integrate(0.0, 1.0), std::exp(1.0) - 1.0, 1e-9) << nMethod;
    EXPECT_EQ(f.ErrorCode, 0);
    EXPECT_EQ(f.ReportError(0), 0);
  }
}

TEST(IntegratorRefinement, RombergAndSimpsonOutOfRefinementsReportFailure) {
  for (int nMethod : {kIntegrateRomberg, kIntegrateSimpson}) {
    // sqrt(x) has an infinite slope at 0: the trapezoid sums converge too slowly
    // for this tolerance within 20 refinements.
    CFunctionIntegrand f([](double x) { return std::sqrt(x); });
    f.Method = nMethod;
    f.RelTolerance = 1e-13;
    double r = f.Integrate(0.0, 1.0);
    EXPECT_EQ(f.ErrorCode, kIntegralLimitReached) << nMethod;
    EXPECT_EQ(f.ReportError(0), 1);
    EXPECT_EQ(f.ErrorText(), "ALG691 Error Code = 1\nMax. no. of subdivisions (20) reached.");
    EXPECT_EQ(f.m_nEvaluations, (1 << 19) + 1);
    // The best estimate comes back with its last correction, not a silent 0.
    EXPECT_NEAR(r, 2.0 / 3.0, 1e-8);
    EXPECT_GT(f.ErrorEstimate, 0.0);
  }
}

namespace {
// x times the inner integral of y over [0, 1]: integrates another integrand inside its own evaluation.
class COuterIntegrand : public CIntegrator {
public:
  double Integrand(double x) override {
    m_inner.m_dScale = x;
    return m_inner.Integrate(0.0, 1.0);
  }
  struct CInner : CIntegrator {
    double Integrand(double y) override { return m_dScale * y; }
    double m_dScale = 0.0;
  } m_inner;
};
}  // namespace

TEST(IntegratorNesting, AnIntegrandMayIntegrateInsideItsEvaluation) {
  for (int nMethod : {kIntegrateAdaptive, kIntegrateGauss10, kIntegrateRomberg, kIntegrateSimpson}) {
    COuterIntegrand f;
    f.Method = nMethod;
    f.m_inner.Method = nMethod;
    EXPECT_NEAR(f.Integrate(0.0, 2.0), 1.0, 1e-12) << nMethod;  // int_0^2 x/2 dx
    EXPECT_EQ(f.ErrorCode, 0);
  }
}

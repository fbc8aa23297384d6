// The Laplace layers of the solution tree: the Stehfest inversion with its
// auxiliary transform and re-passes, and the complex-domain schemes, on
// transform pairs with closed-form inverses.
#include <gtest/gtest.h>

#include <cmath>

#include "solutions/sol_complex_laplace_base.h"

using namespace veld;

namespace {

// F(p) = 1/(p (p + 1)) -> 1 - exp(-t); its second result 1/(p + 2) -> exp(-2t).
class CRationalTransform : public CSolComplexLaplaceBase {
public:
  void SetParameters(const double*, double) override {}
  double DimensionlessDrawdown(double t) override { return StehfestInvert(t); }
  double Displacement(double t) override { return DimensionlessDrawdown(t); }
  double LaplaceSolution(double p, int i) override {
    m_lastTerm = i;
    m_dAuxResult = 1.0 / (p + 2.0);
    return m_dSign / (p * (p + 1.0));
  }
  Complex ComplexLaplaceSolution(Complex p) override { return 1.0 / (p + 1.0); }
  bool InversionConverged(double dValue, double dPrevious) override {
    if (!m_bRefine) return true;
    // Raise N by 2 until two passes agree.
    if (std::abs(dValue - dPrevious) < 1e-5) return true;
    SetStehfestN(GetStehfestN() + 2);
    return false;
  }
  int m_lastTerm = -1;
  bool m_bRefine = false;
  double m_dSign = 1.0;  // -1 turns the response, and so p F(p)/2, negative
};

}  // namespace

TEST(SolLaplaceBase, StartsWithTheEightTermWeightsAndKeepsThemForTheSameN) {
  CRationalTransform sol;
  ASSERT_EQ(sol.GetStehfestN(), 8);
  ASSERT_EQ(sol.GetStehfestWeights().size(), 9u);
  EXPECT_NEAR(sol.GetStehfestWeights()[8], 8960.0 / 3, 1e-9);
  const double* pBefore = sol.GetStehfestWeights().data();
  sol.SetStehfestN(8);
  EXPECT_EQ(sol.GetStehfestWeights().data(), pBefore);
  sol.SetStehfestN(12);
  EXPECT_EQ(sol.GetStehfestN(), 12);
  EXPECT_EQ(sol.GetStehfestWeights().size(), 13u);
  EXPECT_NEAR(sol.GetStehfestWeights()[12], 1796256.0 / 5, 1e-6);
}

TEST(SolLaplaceBase, OnePassInvertsTheResponseAndForConstantHeadAlsoItsSecondResult) {
  CRationalTransform sol;
  const double t = 0.7;
  EXPECT_NEAR(sol.StehfestInvert(t), 1.0 - std::exp(-t), 2e-3);
  EXPECT_EQ(sol.GetRepetitionCount(), 0);
  EXPECT_EQ(sol.m_lastTerm, 8);
  EXPECT_EQ(sol.m_dAuxResult, 0.0);  // not a constant-head solution: no second inverse

  sol.m_bConstantHead = true;
  sol.StehfestInvert(t);
  EXPECT_NEAR(sol.m_dAuxResult, std::exp(-2.0 * t), 2e-3 * std::exp(-2.0 * t) + 1e-4);
}

TEST(SolLaplaceBase, DerivedTransformsInvertThroughTheirOwnPaths) {
  CRationalTransform sol;
  sol.SetStehfestN(12);
  const double t = 1.3;
  // p F(p) / 2 = 1/(2 (p + 1)) -> exp(-t) / 2
  EXPECT_NEAR(sol.InvertHalfP(t), std::exp(-t) / 2.0, 1e-4);
  EXPECT_EQ(sol.m_lastTerm, 0);  // called outside the term count
  // the second result 1/(p + 2) -> exp(-2t)
  EXPECT_NEAR(sol.InvertSecondary(t), std::exp(-2.0 * t), 1e-4);
}

TEST(SolLaplaceBase, AFamilyCanAskForFurtherPasses) {
  CRationalTransform sol;
  sol.m_bRefine = true;
  const double v = sol.StehfestInvert(2.0);
  EXPECT_GT(sol.GetRepetitionCount(), 0);
  EXPECT_GT(sol.GetStehfestN(), 8);
  EXPECT_NEAR(v, 1.0 - std::exp(-2.0), 1e-5);
}

TEST(SolLaplaceBase, AFamilyThatNeverAgreesStillGetsAnAnswer) {
  // A test that never passes must not hold the program in the inversion.
  struct CNeverSatisfied : CRationalTransform {
    bool InversionConverged(double, double) override { return false; }
  } sol;
  const double v = sol.StehfestInvert(1.0);
  EXPECT_EQ(sol.GetRepetitionCount(), CSolLaplaceBase::kMaxInversionPasses - 1);
  EXPECT_NEAR(v, 1.0 - std::exp(-1.0), 2e-3);
}

TEST(SolComplexLaplaceBase, InvertsThroughEachScheme) {
  CRationalTransform sol;
  EXPECT_NEAR(sol.InvertDeHoog(1.0), 0.367887, 5e-7);  // M = 7, tolerance 1e-4
  sol.SetDeHoogParameters(14, 0.0, 1e-12);
  EXPECT_NEAR(sol.InvertDeHoog(1.0), std::exp(-1.0), 1e-6 * std::exp(-1.0));
  EXPECT_NEAR(sol.InvertLaplace3(1.0), 0.367879442, 5e-10);
  EXPECT_EQ(sol.Adaptive().EvaluationCount(), 23);
  sol.SetAcceleration(true);
  EXPECT_NEAR(sol.InvertDeHoog2(1.0), std::exp(-1.0), 1e-3);
  EXPECT_GE(sol.Fourier().TermCount(), 98);
}

TEST(SolLaplaceBase, ConvolutionIntegrandCombinesBothInversions) {
  CRationalTransform sol;
  sol.SetStehfestN(12);
  sol.m_dConvolutionEnd = 2.0;
  // exp(-2x) * exp(-(T - x)) / 2 at x = 0.5
  EXPECT_NEAR(sol.m_convolution.Integrand(0.5), std::exp(-1.0) * std::exp(-1.5) / 2.0, 1e-5);
  EXPECT_EQ(sol.m_convolution.Integrand(0.0), 0.0);
  EXPECT_EQ(sol.m_convolution.Integrand(2.0), 0.0);
  EXPECT_EQ(sol.m_convolution.Integrand(-1.0), 0.0);
  // The integral over (0, T): (exp(-T) - exp(-2T)) / 2.
  const double dIntegral = sol.m_convolution.Integrate(0.0, 2.0);
  // (The integrator stops at its default relative tolerance, 1e-4.)
  EXPECT_NEAR(dIntegral, (std::exp(-2.0) - std::exp(-4.0)) / 2.0, 1e-3 * dIntegral);

  // A negative p F(p)/2 inverse is floored at 2.220446e-16, so the product keeps
  // the sign of the secondary inverse and never turns negative.
  sol.m_dSign = -1.0;
  ASSERT_LT(sol.InvertHalfP(1.5), 0.0);
  EXPECT_NEAR(sol.m_convolution.Integrand(0.5), std::exp(-1.0) * 2.220446e-16, 1e-4 * 2.220446e-16);
}

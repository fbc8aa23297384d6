#include "solutions/sol_laplace_base.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/laplace_inversion.h"
#include "platform/numeric_guards.h"

namespace veld {

CSolLaplaceBase::CSolLaplaceBase() {
  m_nStehfestN = ComputeStehfestWeights(m_nStehfestN, m_stehfestWeights);
  m_convolution.SetNotifier(GetNumericsNotifier());
}

double CSolLaplaceBase::LaplaceSecondary(double p) {
  LaplaceSolution(p, 0);
  return m_dAuxResult;
}

double CSolLaplaceBase::LaplaceHalfP(double p) { return p * LaplaceSolution(p, 0) / 2.0; }

double CSolLaplaceBase::InvertSecondary(double t) { return StehfestInvert(t, kInvertSecondary); }

double CSolLaplaceBase::InvertHalfP(double t) { return StehfestInvert(t, kInvertHalfP); }

bool CSolLaplaceBase::InversionConverged(double, double) { return true; }

void CSolLaplaceBase::SetStehfestN(int nN) {
  if (NormalizeStehfestN(nN) == m_nStehfestN) return;
  m_nStehfestN = ComputeStehfestWeights(nN, m_stehfestWeights);
}

double CSolLaplaceBase::StehfestInvert(double t, int nKind) {
  const double a = std::numbers::ln2 / t;
  m_nRepetitions = 0;
  double dPrevious = 0.0;
  for (;;) {
    double dAux = 0.0;
    const double dResult = StehfestSum(m_stehfestWeights, m_nStehfestN, t, [&](double p, int i) {
      switch (nKind) {
        case kInvertSecondary: return LaplaceSecondary(p);
        case kInvertHalfP: return LaplaceHalfP(p);
        default: {
          const double v = LaplaceSolution(p, i);
          if (m_bConstantHead) dAux += m_stehfestWeights[static_cast<size_t>(i)] * m_dAuxResult;
          return v;
        }
      }
    });
    m_dAuxResult = a * dAux;
    if (InversionConverged(dResult, dPrevious) || m_nRepetitions + 1 >= kMaxInversionPasses) return dResult;
    ++m_nRepetitions;
    dPrevious = dResult;
  }
}

double CSolLaplaceBase::ConvolutionRecovery(double dStopD) {
  const double v = m_convolution.Integrate(dStopD, m_dConvolutionEnd);
  if (m_convolution.ErrorCode != 0) return 0.0;
  // The residual drawdown after the head is released lies between 0 and the head
  // that was held; 1 - v is a difference of nearly equal values at late time, and
  // at extreme dimensionless times the integral's error alone can leave that range.
  return m_bGuardSign ? std::clamp(1.0 - v, 0.0, 1.0) : 1.0 - v;
}

double CLaplaceConvolutionIntegrand::Integrand(double x) {
  const double T = m_owner.m_dConvolutionEnd;
  if (x <= 0.0 || x >= T) return 0.0;
  double dHalfP = m_owner.InvertHalfP(T - x);
  if (dHalfP < 0.0) dHalfP = kTiny;
  return m_owner.InvertSecondary(x) * dHalfP;
}

}  // namespace veld

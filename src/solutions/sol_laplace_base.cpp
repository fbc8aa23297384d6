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
  // The convolution is a share of the held head, 1: beyond 1e-12 of it the
  // inversions' rounding is all there is to resolve (where the unit response of
  // a leaky aquifer has fallen to exp(-t/B^2), it is noise around 0).
  m_convolution.AbsTolerance = 1e-12;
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
        case kInvertHeldRest: return 1.0 / p - LaplaceSecondary(p) * LaplaceHalfP(p);
        case kInvertSecondaryStep: return LaplaceSecondary(p) / p;
        case kInvertHalfPStep: return LaplaceHalfP(p) / p;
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

double CSolLaplaceBase::HeldRest(double T) {
  // What storage in the well (or a skin) leaves is never below 0; a negative
  // inverse is the rounding of 1/p - Q(p) g(p) where the two terms agree.
  return std::max(StehfestInvert(T, kInvertHeldRest), 0.0);
}

double CSolLaplaceBase::ConvolutionRecovery(double dStopD) {
  const double T = m_dConvolutionEnd;
  if (!(T > dStopD)) return 1.0;
  if (!(dStopD > 0.0)) return HeldRest(T);
  // Each form errs by the inversions' relative error times its integral, so the
  // one whose integral is the smaller is taken: the convolution over the
  // recovery while the well has recovered less than half, the convolution over
  // the test when more (where 1 minus the other would be a difference of nearly
  // equal values, left below 0 by a few 1e-4 of their error).
  const auto early = [&]() { return 1.0 - m_convolution.IntegrateInLogs(dStopD, T); };
  const auto late = [&]() { return HeldRest(T) + m_convolution.IntegrateInLogs(0.0, dStopD); };
  // Which is which is told in advance, where the recovery is short beside the
  // test, by the discharge at the middle of the recovery times the step response.
  const double d = T - dStopD;
  const bool bEarlyFirst =
      d < dStopD && 1.0 - InvertSecondary(dStopD + d / 2.0) * StehfestInvert(d, kInvertHalfPStep) >= 0.5;
  double s = bEarlyFirst ? early() : late();
  // The other form where the first proves the wrong one, or failed.
  const bool bFirstFailed = m_convolution.ErrorCode != 0;
  if (bFirstFailed || (s < 0.5) == bEarlyFirst) {
    const double dOther = bEarlyFirst ? late() : early();
    if (m_convolution.ErrorCode == 0)
      s = dOther;
    else if (bFirstFailed)
      return 0.0;
  }
  // The residual drawdown after the head is released lies between 0 and the head
  // that was held; only the inversions' rounding can leave that range.
  return m_bGuardSign ? std::clamp(s, 0.0, 1.0) : s;
}

double CLaplaceConvolutionIntegrand::Product(double x, double dRest, double dFloor) {
  if (!(x > 0.0) || !(dRest > 0.0)) return 0.0;
  double dHalfP = m_owner.InvertHalfP(dRest);
  if (dHalfP < 0.0) dHalfP = dFloor;
  return m_owner.InvertSecondary(x) * dHalfP;
}

double CLaplaceConvolutionIntegrand::Integrand(double x) {
  const double T = m_owner.m_dConvolutionEnd;
  switch (m_nVariable) {
    case kLogX: {
      const double e = std::exp(x);
      return e * Product(e, T - e, 0.0);
    }
    case kLogRest: {
      const double e = std::exp(x);
      return e * Product(T - e, e, 0.0);
    }
    default:
      if (x <= 0.0 || x >= T) return 0.0;
      return Product(x, T - x, kTiny);
  }
}

double CLaplaceConvolutionIntegrand::IntegrateInLogs(double x1, double x2) {
  constexpr double kCut = 40.0;  // e-folds below a part's upper end where it stops
  const double T = m_owner.m_dConvolutionEnd;
  const double m = x1 + (x2 - x1) / 2.0;
  const int nVariable = m_nVariable;
  // Below the cut one factor is the value at the cut, the other integrates in
  // closed form, to the cumulative discharge or the unit step response; what is
  // cut away is not small where the time scale of the flow lies further below
  // (at a dimensionless time of 1e25 the step response grows over 60 e-folds).
  const auto part = [&](int nPart, double dLow, double dHigh, int nCumulative) {
    const double lnHigh = std::log(dHigh);
    const double lnCut = lnHigh - kCut;
    if (!(dLow > 0.0) || std::log(dLow) < lnCut) {
      const double dCut = std::exp(lnCut);
      const double dBelow = m_owner.StehfestInvert(dCut, nCumulative) -
                            (dLow > 0.0 ? m_owner.StehfestInvert(dLow, nCumulative) : 0.0);
      const double dOther = nPart == kLogX ? std::max(m_owner.InvertHalfP(T - dCut), 0.0)
                                               : m_owner.InvertSecondary(T - dCut);
      m_nVariable = nPart;
      return Integrate(lnCut, lnHigh) + std::max(dBelow, 0.0) * dOther;
    }
    m_nVariable = nPart;
    return Integrate(std::log(dLow), lnHigh);
  };
  double dSum = part(kLogX, x1, m, CSolLaplaceBase::kInvertSecondaryStep);
  if (ErrorCode == 0) dSum += part(kLogRest, T - x2, T - m, CSolLaplaceBase::kInvertHalfPStep);
  m_nVariable = nVariable;
  return dSum;
}

}  // namespace veld

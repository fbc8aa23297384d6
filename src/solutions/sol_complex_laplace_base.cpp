/*
 * Hands a complex transform to one of three inversion schemes kept in the object. Overloads
 * without a transform wrap the family's own and forward to those taking one, so both share a
 * scheme's settings and state. The early-time tests sample only p = 1/tD.
 */
#include "solutions/sol_complex_laplace_base.h"

#include <cmath>

namespace veld {

// The deduced return type requires this definition to precede its callers.
auto CSolComplexLaplaceBase::Transform() {
  return [this](Complex p) { return ComplexLaplaceSolution(p); };
}

double CSolComplexLaplaceBase::InvertDeHoog(double t) {
  return InvertDeHoog(t, Transform());
}

double CSolComplexLaplaceBase::InvertDeHoog(double t, ComplexTransformRef F) {
  return m_deHoog.Invert(F, t);
}

double CSolComplexLaplaceBase::InvertDeHoogInSum(double tD, double tSumD) {
  return InvertDeHoogInSum(tD, tSumD, Transform());
}

double CSolComplexLaplaceBase::InvertDeHoogInSum(double tD, double tSumD, ComplexTransformRef F) {
  const PeriodSumKey key = tSumD > 0.0 ? CurrentPeriodSum() : PeriodSumKey{};
  // A zero nSum never matches, so samples are reused only within one identified sum.
  const bool bSame = key.nSum != 0 && key == m_deHoogSum;
  m_deHoogSum = key;
  return m_deHoog.InvertOnContour(F, tD, SumContourTime(tD, tSumD), bSame);
}

double CSolComplexLaplaceBase::InvertDeHoog2(double t) {
  return InvertDeHoog2(t, Transform());
}

double CSolComplexLaplaceBase::InvertDeHoog2(double t, ComplexTransformRef F) {
  return m_fourier.Invert(F, t);
}

double CSolComplexLaplaceBase::InvertLaplace3(double t) {
  return InvertLaplace3(t, Transform());
}

double CSolComplexLaplaceBase::InvertLaplace3(double t, ComplexTransformRef F) {
  return m_adaptive.Invert(F, t);
}

double CSolComplexLaplaceBase::ZeroBeforeArrival(double v, double tD) {
  return ZeroBeforeArrival(v, tD, Transform());
}

bool CSolComplexLaplaceBase::BeforeArrival(double tD) {
  return BeforeArrival(tD, Transform());
}

bool CSolComplexLaplaceBase::BelowFloor(double tD) {
  // The negated comparison also counts a NaN bound as below the floor.
  return !(RisingBound(tD, Transform()) >= kTiny);
}

double CSolComplexLaplaceBase::ZeroBeforeArrival(double v, double tD, ComplexTransformRef F) {
  // Finite v passes unchanged. At tD = 0.01, |F(100)| = 1e-33 gives 1e-31, hence 0.
  if (!std::isfinite(v) && std::abs(F(1.0 / tD)) / tD < kNegligibleResponse) return 0.0;
  return v;
}

bool CSolComplexLaplaceBase::ExtendQDTable() {
  return m_adaptive.ExtendQDTable(Transform());
}

}  // namespace veld

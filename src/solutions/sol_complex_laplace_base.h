#pragma once
// CSolComplexLaplaceBase: the layer for solutions whose Laplace-domain response
// is evaluated at complex p. A family implements ComplexLaplaceSolution and
// inverts it with one of three schemes: de Hoog with a fixed number of terms,
// the Fourier series (Crump) with optional epsilon acceleration, or the
// adaptive de Hoog variant. The schemes themselves live in the numerical
// library; this layer holds their settings and work arrays per object.

#include <cmath>
#include <numbers>

#include "numerics/laplace_inversion.h"
#include "solutions/sol_laplace_base.h"

namespace veld {

class CSolComplexLaplaceBase : public CSolLaplaceBase {
public:
  CSolComplexLaplaceBase() = default;

  // The transform at complex p. (The real LaplaceSolution of these families
  // evaluates the same model on the real axis and serves the Stehfest paths.)
  virtual Complex ComplexLaplaceSolution(Complex p) = 0;

  // de Hoog (default M = 7, alpha = 0, tolerance 1e-4).
  void SetDeHoogParameters(int nM, double dAlpha, double dTolerance) {
    m_deHoog.SetParameters(nM, dAlpha, dTolerance);
  }
  void SetDeHoogShiftCheck(bool bOn) { m_deHoog.SetShiftCheck(bOn); }
  void SetDeHoogSettledFloor(double dFloor) { m_deHoog.SetSettledFloor(dFloor); }
  double InvertDeHoog(double t);
  // Each scheme also inverts a transform of the family's choosing, for a family with
  // more than one response to the same model (the value and its integral over time).
  double InvertDeHoog(double t, ComplexTransformRef F);
  // de Hoog's one pass (no shift check) at tD for a value of a sum of periods, tSumD the
  // sum's time (PeriodSumTime) in tD's units, 0 for a value on its own contour. On the
  // contour of tSumD the samples the sum's values at this source took serve every period:
  // a recovery's value costs one inversion instead of two. F is the value's one transform.
  // (tSumD is best the same expression of PeriodSumTime as tD of the elapsed time: the
  // period since the sum's start then has the same contour to the bit.)
  double InvertDeHoogInSum(double tD, double tSumD);
  double InvertDeHoogInSum(double tD, double tSumD, ComplexTransformRef F);
  // The time whose contour that inversion takes.
  static double SumContourTime(double tD, double tSumD) { return tSumD > 0.0 ? tSumD : tD; }

  // Fourier series (default 10 terms per block, alpha = 0, tolerance 1e-5).
  void SetInversionParameters(int nN, double dAlpha, double dTolerance) {
    m_fourier.SetParameters(nN, dAlpha, dTolerance);
  }
  void SetAcceleration(bool bOn) { m_fourier.SetAcceleration(bOn); }
  void SetConvergenceCheck(bool bOn) { m_fourier.SetConvergenceCheck(bOn); }
  double InvertDeHoog2(double t);
  double InvertDeHoog2(double t, ComplexTransformRef F);
  double WynnEpsilonStep(double s, int i, bool& bRestart) { return m_fourier.WynnEpsilonStep(s, i, bRestart); }

  // Adaptive de Hoog (alpha = 0, tolerance 1e-5, at most 5000 transform evaluations).
  void SetAdaptiveParameters(double dAlpha, double dTolerance, int nMaxEvaluations) {
    m_adaptive.SetParameters(dAlpha, dTolerance, nMaxEvaluations);
  }
  double InvertLaplace3(double t);
  double InvertLaplace3(double t, ComplexTransformRef F);
  bool ExtendQDTable();
  void EvaluateContinuedFraction(double t) { m_adaptive.EvaluateContinuedFraction(t); }

  // Far from the source at early time the transform underflows to zeros, on which
  // the quotient-difference table divides 0 by 0: an inverse v at tD that is not
  // finite while |F(1/tD)| / tD is below kNegligibleResponse is no response yet (0).
  static constexpr double kNegligibleResponse = 1e-30;
  double ZeroBeforeArrival(double v, double tD);
  double ZeroBeforeArrival(double v, double tD, ComplexTransformRef F);
  // Long before arrival the samples underflow and an inversion spends its whole budget
  // on zeros: no response yet where |F(1/tD)| / tD is below kNegligibleResponse (while
  // a response rises, f(tD) <= e F(1/tD) / tD).
  bool BeforeArrival(double tD);
  static bool BeforeArrival(double tD, ComplexTransformRef F) {
    return !(std::abs(F(1.0 / tD)) / tD >= kNegligibleResponse);
  }
  // That bound, e F(1/tD) / tD (to 1e-8 of it, from tD to 20 tD, suffices): where it lies below the
  // floor kTiny a value returns, the value is the floor, without its inversion.
  static double RisingBound(double tD, ComplexTransformRef F) { return std::numbers::e * std::abs(F(1.0 / tD)) / tD; }
  bool BelowFloor(double tD);

  const CDeHoogInversion& DeHoog() const { return m_deHoog; }
  const CFourierInversion& Fourier() const { return m_fourier; }
  const CAdaptiveDeHoogInversion& Adaptive() const { return m_adaptive; }

private:
  // The family's own transform, as the schemes take it.
  auto Transform();

  CDeHoogInversion m_deHoog;
  PeriodSumKey m_deHoogSum;  // the sum and source whose samples m_deHoog keeps
  CFourierInversion m_fourier;
  CAdaptiveDeHoogInversion m_adaptive;
};

}  // namespace veld

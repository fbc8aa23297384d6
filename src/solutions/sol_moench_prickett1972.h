#pragma once
// Moench and Prickett (1972): pumping from a confined aquifer whose head falls
// below the aquifer top near the well. Inside the conversion radius R the
// aquifer drains as an unconfined one (storage Sy), outside it stays confined
// (storage S). R grows with the square root of time, R^2 Sy / (4 T t) = lambda,
// where lambda solves the continuity of head and flux at R; both zones then
// have closed forms in the exponential integral W.

#include "solutions/solution_base.h"

namespace veld {

class CSolMoenchPrickett1972 : public CSolutionBase {
public:
  // T, S, Sy, H-b (the initial head above the aquifer top).
  CSolMoenchPrickett1972();
  // A drawdown that grows from 0; its well functions and a residual drawdown's difference of
  // nearly equal values err by enough to cross 0 (CSolutionBase::GuardsDrawdownSign).
  bool GuardsDrawdownSign() const override { return true; }

  // The record, with the uncounted fifth name "v" and one type-curve family.
  int InitParameters(SolutionHost& host) override;
  // Only observations of the pumping period.
  bool UsesPumpingPeriodOnly() const override;
  // W(r^2 Sy / 4Tt) - W(lambda) inside R, 0 on it, W(r^2 S / 4Tt) exp((S/Sy - 1) lambda)
  // outside; 0 while the rate does not draw the head down.
  double DimensionlessDrawdown(double t) override;
  // s_D Q / (4 pi T), plus H-b inside the converted zone.
  double Displacement(double t) override;
  // Qd exp(-lambda) - exp(-a lambda) / W(a lambda) (a = S/Sy) and its derivative.
  void RootFunction(double t, double& f, double& df) override;

  // lambda for the current S/Sy and rate; solved once per pair of them and kept
  // in one cache for the program.
  double ConversionParameter();
  // The cache, for the tests: forgets its pair so the next call solves again.
  static void ResetConversionCache();

  double m_dHeadAboveTop = 1.0;      // H-b
  double m_dConversionRadius = 0.0;  // R of the last evaluation

private:
  double m_dStorageRatio = 1.0;  // a = S/Sy
  double m_dRateD = 0.0;         // Qd = Q / (4 pi T (H-b))
};

}  // namespace veld

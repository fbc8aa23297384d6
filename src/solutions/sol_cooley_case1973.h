#pragma once
// Cooley and Case (1973): pumping in a leaky confined aquifer under an aquitard
// whose top is a water table, so the aquitard releases water from elastic
// storage and by drainage at the water table. A Laplace-domain model inverted
// on Talbot's contour (the recovery's tail is the rest of an approach to a
// steady state, below Stehfest's resolution); r/B and beta are fitted at the
// reference distance r_ref and scaled to each distance.

#include "solutions/sol_laplace_base.h"

namespace veld {

class CSolCooleyCase1973 : public CSolLaplaceBase {
public:
  // T, S, r/B and beta (at r_ref), S'/Sy, L/b'.
  CSolCooleyCase1973();

  int InitParameters(SolutionHost& host) override;
  void SetParameterFactors(SolutionHost& host) override;
  // The inverse of the Laplace form at T t / (S r^2), r = max(distance, r(w)), on the
  // complex contour.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // 2 K0(sqrt(a)) / p, a = p plus the leakage of the aquitard (p dimensionless).
  double LaplaceSolution(double p, int i) override;

  double m_dLeakage = 0.0;         // r/B at r_ref
  double m_dBeta = 0.0;            // beta at r_ref
  double m_dStorageRatio = 0.0;    // S'/Sy
  double m_dThicknessRatio = 0.0;  // L/b'
  double m_dLeakageAtR = 0.0;      // r/B of the last evaluation
  double m_dBetaAtR = 0.0;         // beta of the last evaluation

private:
  // The transform at real or complex p.
  template <class T>
  T Transform(T p) const;
};

}  // namespace veld

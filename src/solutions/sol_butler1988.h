#pragma once
// Butler (1988): pumping in a confined aquifer of two radial zones, an inner
// disc of radius R around the pumping well (T1, S1) in an infinite outer zone
// (T2, S2). A Laplace-domain model in real time inverted with 8 Stehfest terms.

#include "solutions/sol_laplace_base.h"

namespace veld {

class CSolButler1988 : public CSolLaplaceBase {
public:
  // T1 (the root's T), S1 (the root's S), T2, S2, R.
  CSolButler1988();

  int InitParameters(SolutionHost& host) override;
  // T1 and T2 in the data set's transmissivity unit.
  void SetParameterFactors(SolutionHost& host) override;
  // The inverse of the Laplace form at the elapsed time, r = max(distance, r(w)).
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // 4 pi T1 s / Q in Laplace form (p in inverse time); r <= R is in the inner zone.
  double LaplaceSolution(double p, int i) override;

  double m_dT2 = 1.0;
  double m_dS2 = 1.0;
  double m_dZoneRadius = 1.0;  // R
};

}  // namespace veld

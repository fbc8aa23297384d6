#pragma once
// Hantush (1962): pumping from a confined aquifer whose thickness changes
// exponentially in one direction (a wedge). The leaky well function W(u, |r/a|)
// times exp((r/a) cos theta), theta the direction of the observation point
// measured from the direction of thickening (the document's slope angle).

#include "solutions/solution_base.h"

namespace veld {

class CSolHantush1962Wedge : public CSolutionBase {
public:
  // T, S, r/a (at r_ref).
  CSolHantush1962Wedge();
  // A drawdown that grows from 0; its image series and a residual drawdown's difference of
  // nearly equal values err by enough to cross 0 (CSolutionBase::GuardsDrawdownSign).
  bool GuardsDrawdownSign() const override { return true; }

  int InitParameters(SolutionHost& host) override;
  void SetParameterFactors(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;

  double m_dWedge = 0.0;  // r/a
};

}  // namespace veld

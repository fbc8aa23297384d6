#pragma once
// Hantush and Jacob (1955): pumping in a leaky confined aquifer whose aquitards
// release no water from storage, with Hantush's (1964) correction for partially
// penetrating wells, and its step-drawdown form with well losses. The response
// is the leaky well function W(u, r/B) in closed form. r/B is fitted at the
// reference distance r_ref and scaled to each distance.
//
// Class tree: CSolutionBase <- CWithPartialPenetrationSeries <- CSolHantushJacob1955 <- step test.

#include "solutions/partial_penetration_series.h"
#include "solutions/solution_base.h"

namespace veld {

class CSolHantushJacob1955 : public CWithPartialPenetrationSeries<CSolutionBase> {
public:
  // T, S, r/B (at r_ref), Kz/Kr, b.
  CSolHantushJacob1955();
  // A drawdown that grows from 0; its leaky and partial-penetration series and a residual drawdown's difference of
  // nearly equal values err by enough to cross 0 (CSolutionBase::GuardsDrawdownSign).
  bool GuardsDrawdownSign() const override { return true; }

  int InitParameters(SolutionHost& host) override;
  void SetParameterFactors(SolutionHost& host) override;
  // W(u, r/B) plus the partial-penetration term, r = max(distance, r(w) of the source).
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;

  // Hantush's (1964) series at the current distance and r/B; 0 for full penetration.
  double PartialPenetrationTerm(double u, double dTolerance) {
    return PartialPenetrationValue(u, m_dLeakageAtR, dTolerance);
  }

  double m_dLeakage = 0.0;     // r/B at r_ref
  double m_dLeakageAtR = 0.0;  // r/B at the distance of the last evaluation
};

class CSolHantushJacob1955StepTest : public CSolHantushJacob1955 {
public:
  // T, S, r/B, skin Sw, well-loss coefficient C and exponent P; Kz/Kr and b come
  // from the aquifer data.
  CSolHantushJacob1955StepTest();
  // The leaky response plus the linear well loss of the skin at the pumping well.
  double DimensionlessDrawdown(double t) override;
};

}  // namespace veld

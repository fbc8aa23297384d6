#pragma once
// Neuman and Witherspoon (1969): pumping in the lower aquifer of a confined
// two-aquifer system whose aquifers are joined by an aquitard that releases
// water from storage. The response at a point in the pumped aquifer, in the
// aquitard (screened across all or part of it, or a piezometer) or in the
// unpumped aquifer is a closed form in K0 of two characteristic roots in the
// Laplace domain, inverted on Talbot's contour at the elapsed time. r/B and beta are
// fitted at the reference distance r_ref and scaled to each distance.
//
// Neuman and Witherspoon (1972), the ratio method: the pumped aquifer's W(u)
// and the drawdown at a height z inside the aquitard, whose ratio to the
// aquifer's gives the aquitard's diffusivity.
//
// Class tree: CSolComplexLaplaceBase <- CSolNeumanWitherspoon1969 <- its
// inertial variant; CSolTheis1935Hantush1961 <- CSolNeumanWitherspoon1972.

#include "numerics/integrator.h"
#include "solutions/sol_complex_laplace_base.h"
#include "solutions/sol_theis1935.h"

namespace veld {

class CSolNeumanWitherspoon1969 : public CSolComplexLaplaceBase {
public:
  // T, S, r/B, beta (both at r_ref), T2, S2.
  CSolNeumanWitherspoon1969();

  int InitParameters(SolutionHost& host) override;
  void SetParameterFactors(SolutionHost& host) override;
  // The inverse of the transform at the elapsed time, r = max(distance, r(w)).
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // A drawn match moves T and S (match target 1) or T2 and S2 (any other).
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
  // The transform at the observation point (p in reciprocal time units).
  double LaplaceSolution(double p, int i) override;
  // The same model at complex p; no evaluation path inverts it.
  Complex ComplexLaplaceSolution(Complex p) override;

  double m_dLeakage = 0.0;  // r/B at r_ref
  double m_dBeta = 0.0;     // beta at r_ref
  double m_dT2 = 1.0;       // the unpumped aquifer's transmissivity
  double m_dS2 = 1e-4;      // and storativity

private:
  template <class TValue>
  TValue Transform(TValue p) const;

  // The values at the distance of the last DimensionlessDrawdown.
  double m_dLeakageAtR = 0.0;
  double m_dBetaAtR = 0.0;
  double m_dBeta2AtR = 0.0;  // beta of the unpumped aquifer's side
};

// Carries the observation well's radius, casing radius and alpha with its
// record; its response is the two-aquifer response itself.
class CSolNeumanWitherspoon1969Inertial : public CSolNeumanWitherspoon1969 {
public:
  CSolNeumanWitherspoon1969Inertial();

  int InitParameters(SolutionHost& host) override;
  void SetParameters(const double* pValues, double dRatio) override;

  double m_dObsRadius = 0.1;  // r(w) of the observation well (parameter 7)
  double m_dObsCasing = 0.1;  // r(c) of the observation well (parameter 8)
  double m_dAlpha = 1e-12;    // parameter 9
};

// The ratio method's integrand in y: W(u y^2 / (y^2 - x)) exp(-y^2), 0 for y^2 <= x.
class CRatioMethodIntegrand : public CIntegrator {
public:
  double Integrand(double y) override;
  double m_dU = 0.0;
  double m_dX = 0.0;
};

class CSolNeumanWitherspoon1972 : public CSolTheis1935Hantush1961 {
public:
  // T, S, Kz/Kr, b: the Theis record.
  CSolNeumanWitherspoon1972();

  // W(u); with an aquitard height set, the aquitard drawdown at that height.
  double DimensionlessDrawdown(double t) override;
  // The integrand of the last AquitardDrawdown at y.
  double FunctionValue(double y) override;
  // For a trial aquitard diffusivity: the target ratio minus s'/s at the target
  // time, and its derivative by central differences.
  void RootFunction(double dDiffusivity, double& f, double& df) override;
  Complex ComplexLaplaceSolution(Complex p) override;

  // (2/sqrt(pi)) times the integral from sqrt(x) to infinity of
  // W(u y^2 / (y^2 - x)) exp(-y^2) dy, decade by decade; W(u) for x <= 0.
  double AquitardDrawdown(double u, double x);
  // s'/s at height z and elapsed time t for the aquitard diffusivity alpha'.
  double AquitardRatio(double dDiffusivity, double t);

  double m_dAquitardHeight = 0.0;        // z above the pumped aquifer; the document sets none
  double m_dAquitardDiffusivity = 1.0;   // alpha' = K'/Ss'
  double m_dTargetRatio = 0.0;           // s'/s observed
  double m_dTargetTime = 1.0;            // at this elapsed time

private:
  CRatioMethodIntegrand m_integrand;
};

}  // namespace veld

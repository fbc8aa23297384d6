#pragma once
// Butler-Tsou (2001): a well beside a partially penetrating stream strip with a
// leaky bed, in an aquifer of three parallel strips (the zone beyond the stream,
// the stream strip, the zone of the well). The drawdown is a Fourier cosine
// integral along the strips of a Laplace inversion at each wave number. The
// dike variant gives the two side zones a transmissivity and storativity of
// their own.

#include <limits>
#include <vector>

#include "numerics/integrator.h"
#include "numerics/laplace_inversion.h"
#include "solutions/sol_laplace_base.h"

namespace veld {

// Integrates a solution's FunctionValue.
class CSolFunction : public CIntegrator {
public:
  explicit CSolFunction(CSolutionBase* pSolution) : m_pSolution(pSolution) {}
  double Integrand(double x) override { return m_pSolution->FunctionValue(x); }

private:
  CSolutionBase* m_pSolution;  // not owned
};

class CSolButlerTsou2001 : public CSolLaplaceBase {
public:
  CSolButlerTsou2001();

  int InitParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  double FunctionValue(double x) override;
  double LaplaceSolution(double p, int i) override;

  double m_dLeakance = 0.0;     // K(s)/b(s)
  double m_dStreamX = 0.0;      // X(s)
  double m_dStreamWidth = 0.0;  // W(s)
  double m_dOuterX = 0.0;       // X(b)
  double m_dOuterWidth = 1.0;   // W(b)
  double m_dZoneT = 1.0;        // Tc, Sc of the dike variant
  double m_dZoneS = 1.0;

protected:
  // Transmissivity and storativity of the side zones (1 and 3).
  virtual double SideT() const { return 0.1 * m_dTransmissivity; }
  virtual double SideS() const { return m_dStorativity; }

  // The transform at p, real or complex (the contour's samples), from
  // s3 = p/D3 + k^2, s2 = p/D2 + lambda + k^2 and 1/p.
  template <class V>
  V Transform(V s3, V s2, V invP) const;
  static const TalbotRule& TalbotRuleOf();
  // The width in x of the transform's peak at wave number 0 where the Fourier sum's
  // first interval, dFirst long, must be cut into pieces to find it; else infinity.
  double PeakWidth(double dFirst) const;
  // The contour's nodes at the current time, the same at every wave number: p/D3,
  // p/D2 + lambda, 1/p and the weight over t.
  struct ContourNode {
    Complex pD3, pD2, invP, weight;
  };
  std::vector<ContourNode> m_nodes;

  CSolFunction m_function{this};
  // Working values of the current evaluation.
  double m_dK2 = 0.0;  // wave number squared
  double m_dTime = 0.0;
  double m_dDy = 1.0;           // the scale of the wave numbers, k = x/m_dDy
  double m_dCosineScale = 1.0;  // |dy| / m_dDy: the cosine is cos(k dy)
  double m_dXw = 0.0;           // well and observation point across the strips, from X(s)
  double m_dXo = 0.0;
  double m_dDist1 = 0.0;  // d1, d2
  double m_dDist2 = 0.0;
  double m_dD1 = 1.0, m_dD2 = 1.0, m_dD3 = 1.0;  // zone diffusivities
  double m_dT1T = 1.0, m_dTT3 = 1.0, m_dLambda = 0.0;
  // The well and its image in the far edge left out of the transform, their drawdowns
  // added whole (set for one evaluation of the Fourier sum).
  bool m_bEdgePairOut = false;
  bool m_bAcrossEdgeTold = false;  // the user knows the well stands across the stream's edge
};

class CSolButlerTsou2001Dike : public CSolButlerTsou2001 {
public:
  CSolButlerTsou2001Dike();

protected:
  double SideT() const override { return m_dZoneT; }
  double SideS() const override { return m_dZoneS; }
};

// The Fourier integral of the strip solutions: fn over [0, pi/2], then over
// successive intervals of length dStep (at most 50), with the interval values
// accelerated and restarted where they grow, until the accelerated sum changes
// by at most 1e-5 of itself. bFirstRule: a second interval below 1e-4 of the
// first ends the sum there (the transform has fallen off within the first
// interval; doubling the first, as once done, doubled the late drawdown).
// dPeakWidth: the narrowest width in x on which the integrand changes; a narrower
// one than the first interval is resolved by pieces growing fourfold from it.
// dEnd: where the integrand has fallen below every digit of its integral; within the
// first interval the sum is the one integral up to there, held to the sum's 1e-5.
// dTermFloor: the sum also stops where the accelerated sum changes by at most this
// share of the largest interval's integral (a sum that cancels to nearly 0).
double StripFourierIntegral(CIntegrator& fn, double dStep, bool bFirstRule,
                            double dPeakWidth = std::numeric_limits<double>::infinity(),
                            double dEnd = std::numeric_limits<double>::infinity(), double dTermFloor = 0.0);

}  // namespace veld

#pragma once
// Barker (1988): the generalized radial flow model, whose flow dimension n runs
// continuously from linear (1) through radial (2) to spherical (3) flow. A
// finite-diameter well with wellbore storage and skin in a confined aquifer, for
// pumping and constant-head tests; a line-source form; and double-porosity forms
// with slab-shaped or spherical blocks behind a fracture skin. All invert a real
// Laplace transform with modified Bessel functions of order nu = 1 - n/2.
//
// The transform is in real time: x = p tau_w, tau_w = S r_w'^2 / T, with the flow
// coefficient W = alpha_n T (r_w'/b)^(n-2), alpha_n = 2 pi^(n/2) / Gamma(n/2), the
// area of the unit sphere in n dimensions. The drawdown is s_D Q / (2 W).

#include "solutions/sol_double_porosity.h"
#include "solutions/sol_laplace_base.h"

namespace veld {

class CSolBarker1988 : public CSolLaplaceBase {
public:
  // K, Ss, n, b, Sw, r(w), r(c).
  CSolBarker1988();

  int InitParameters(SolutionHost& host) override;
  // T and S are shown per unit thickness as K and Ss.
  void SetParameterFactors(SolutionHost& host) override;
  bool UsesPumpingPeriodOnly() const override { return false; }
  bool UsesRecoveryPeriodOnly() const override { return false; }
  // Pumping 2 W / Q; constant head 1 / (s_w W).
  double DimensionlessDrawdownFactor(double dQ) const override;
  // T / (S r_w'^2).
  double DimensionlessTimeFactor(double r, double rw) const override;
  double ConstantHeadFactor() const override;
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // The dimensionless discharge of the last evaluation times s_w W.
  double ScaledResponse(double t) override;
  double UnscaledResponse(double t) override;
  double LaplaceSolution(double p, int i) override;
  // The block term f(x) added to x under the square root (0 without blocks).
  virtual double MatrixFunction(double x);

  double m_dFlowDimension = 2.0;    // n
  double m_dWellRadiusEff = 0.1;    // r(w)
  double m_dCasingRadiusEff = 0.1;  // r(c)

  // Working values of the last evaluation.
  double m_dRadiusD = 1.0;      // r / r_w'
  double m_dTau = 1.0;          // tau_w = S r_w'^2 / T
  double m_dStorage = 0.0;      // C = pi r_c^2
  double m_dFlow = 1.0;         // W
  double m_dNu = 0.0;           // 1 - n/2
  double m_dRadiusPrime = 0.1;  // r_w'

protected:
  // alpha_n T (r_w' / b)^(n - 2) with r_w' of the fitted radius and skin.
  double FlowCoefficient() const;
  // Order terms and W of the current n; false when the model has no flow area.
  bool PrepareOrder(double dLengthScale);
  double Invert(double te);
  // r_D^nu K_nu(q r_D) / K_nu(q), decaying between the two radii without overflow.
  double RadialDecay(double q, double dKnuScaled) const;
  // First pumping well with a positive skin: 1 + Sw g, else 1.
  double SkinFactor(double g) const;
  bool CasingFromParameter() const { return m_bCasingFromParameter; }

  bool m_bCasingFromParameter = false;  // the block classes use r(c) as it stands
};

class CSolBarker1988CH : public CSolBarker1988 {
public:
  CSolBarker1988CH();
};

class CSolBarker1988LineSource : public CSolBarker1988 {
public:
  // K, Ss, n, b.
  CSolBarker1988LineSource();
  int InitParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  // 2^(nu+1) c^(2 nu) K_nu(q) / (p Gamma(1 - nu) q^nu), q = sqrt(p tau_w).
  double LaplaceSolution(double p, int i) override;

private:
  double m_dPointRadius = 0.1;  // c = max(r, r_w)
};

class CSolBarker1988Slab : public CSolBarker1988 {
public:
  // K, Ss, K', Ss', n, b, Sf, Sw, r(w), r(c).
  CSolBarker1988Slab();
  int InitParameters(SolutionHost& host) override;
  void SetParameterFactors(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  double MatrixFunction(double x) override;

  double m_dMatrixK = 1.0;       // K'
  double m_dMatrixSs = 1.0;      // Ss'
  double m_dFractureSkin = 0.0;  // Sf
  double m_dLambda = 1.0;        // 2 r_w sqrt(K' b / T) / m
  double m_dSigma = 1.0;         // Ss' b / S

protected:
  BlockShape m_nShape = BlockShape::kSlab;
};

class CSolBarker1988SlabCH : public CSolBarker1988Slab {
public:
  CSolBarker1988SlabCH();
};

class CSolBarker1988Sphere : public CSolBarker1988Slab {
public:
  CSolBarker1988Sphere();
};

class CSolBarker1988SphereCH : public CSolBarker1988Sphere {
public:
  CSolBarker1988SphereCH();
};

}  // namespace veld

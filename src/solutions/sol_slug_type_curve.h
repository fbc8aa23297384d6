#pragma once
// Type-curve slug-test solutions: the whole record matched by a curve of the
// normalized head. Cooper-Bredehoeft-Papadopulos (1967) and the Barker-Black
// (1983) slab model invert a Laplace transform; Butler (1998) and
// Springer-Gelhar (1991) are the inertial model with the Hvorslev and the
// Bouwer-Rice shape factor.

#include "numerics/laplace_inversion.h"
#include "solutions/sol_laplace_base.h"
#include "solutions/sol_slug_bases.h"

namespace veld {

class CSolCooperBredehoeftPapadopulos1967 : public CSolLaplaceBase {
public:
  CSolCooperBredehoeftPapadopulos1967();

  // T, S (the rows), S offered as the family parameter.
  int InitParameters(SolutionHost& host) override;
  // H/H0; 1 at and before the start, never below kTiny.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // A horizontal drag from x1 to x2 scales T by x1/x2.
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
  // p in inverse time: K0(q) / (p (K0(q) + 2 alpha K1(q)/q)), q = rw sqrt(p S/T).
  double LaplaceSolution(double p, int i) override;
  // The same at complex p.
  virtual Complex ComplexTransform(Complex p);

  // The head is inverted by de Hoog's method on a complex contour: a slug test is
  // fitted down to 1e-3 H0, where the curve falls too fast for Stehfest's real samples
  // (eight terms leave 2 % there, sixteen 2e-3).
  static constexpr double kInversionTolerance = 1e-7;
  double InvertOnContour(double t);

  double m_dAlpha = 0.0;  // rw^2 S / rc^2
  double m_dSOverT = 0.0;
  double m_dRw = 0.0;

private:
  CDeHoogInversion m_deHoog;
};

class CSolBarkerBlack1983 : public CSolCooperBredehoeftPapadopulos1967 {
public:
  CSolBarkerBlack1983();

  int InitParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  // p dimensionless (t_D = T t' / rc^2).
  double LaplaceSolution(double p, int i) override;
  Complex ComplexTransform(Complex p) override;

  double m_dBlockConductivity = 1.0;  // K'
  double m_dBlockStorage = 1.0;       // Ss'
  double m_dRD = 1.0;                 // r / rw, at least 1
  double m_dGamma = 0.0;              // (2 b rc / (m S)) sqrt(K' Ss' / T)
  double m_dLambda = 0.0;             // (m / (2 rc)) sqrt(T Ss' / K')
};

class CSolButler1998 : public CHvorslevShapeFactorBase, public CSolSlugInertial {
public:
  CSolButler1998();
};

class CSolSpringerGelhar1991 : public CShapeFactorBase, public CSolSlugInertial {
public:
  CSolSpringerGelhar1991();
};

}  // namespace veld

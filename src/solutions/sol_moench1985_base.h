#pragma once
// CSolMoench1985Base: the radial Laplace base with the leakage of two aquitards
// that release water from storage (Moench 1985). Each aquitard has its r/B and
// beta, fitted at r_ref, and a far side held at constant head or closed; the
// concrete cases fix the two far sides.

#include "solutions/sol_radial_laplace_base.h"

namespace veld {

class CSolMoench1985Base : public CSolRadialLaplaceBase {
public:
  // T, S, r/B', beta', r/B", beta", Sw, r(w), r(c).
  CSolMoench1985Base();

  int InitParameters(SolutionHost& host) override;
  void SetParameterFactors(SolutionHost& host) override;
  // The pumping and slug forms invert ContourTransform on the complex contour: their
  // drawdown settles to a steady state whose approach a recovery's tail shows, and a
  // slug's head falls to 1e-3 of H0 where it is fitted. The constant-head form keeps the
  // radial base's inversions, which give its discharge with the drawdown.
  double DimensionlessDrawdown(double t) override;
  // The pumping transform at complex p.
  virtual Complex ContourTransform(Complex p);
  // Sum over the aquitards of a^2 G(x), a = r_w/B, x = 4 (beta / (r/B)) sqrt(p) / a,
  // G = x coth(x) for a constant-head far side, x tanh(x) for a closed one; an
  // aquitard of r/B = 0 adds nothing.
  double LeakageFunction(double p) override;
  Complex ContourLeakage(Complex p) const override { return Leakage(p); }

  // One aquitard's factor G(x).
  static double AquitardFactor(double x, bool bConstantHead);
  static Complex AquitardFactor(Complex x, bool bConstantHead);

  double m_dLeakage1 = 0.0;          // r/B'
  double m_dBeta1 = 0.0;             // beta'
  double m_dLeakage2 = 0.0;          // r/B"
  double m_dBeta2 = 0.0;             // beta"
  bool m_bUpperConstantHead = true;  // far side of the upper aquitard
  bool m_bLowerConstantHead = true;  // far side of the lower aquitard

protected:
  // The leakage of both aquitards at real or complex p.
  template <class T>
  T Leakage(T p) const;

private:
  template <class T>
  T AquitardLeakage(double rB, double beta, bool bConstantHead, T p) const;
};

// Case 1: both far sides at constant head.
class CSolMoench1985Case1 : public CSolMoench1985Base {
public:
  CSolMoench1985Case1();
};

// Case 1 for a well held at constant drawdown.
class CSolMoench1985Case1CH : public CSolMoench1985Case1 {
public:
  CSolMoench1985Case1CH();
};

// Case 1 for a slug test in the test well: the normalized head H/H0. The well's
// radius and casing radius come from the test well, so the record ends at Sw.
class CSolMoench1985Case1Slug : public CSolMoench1985Case1 {
public:
  CSolMoench1985Case1Slug();

  // H0 at and before the start; H0 times the normalized head after it.
  double Displacement(double t) override;
  // The head in the well, C_D A / (p C_D A + q K1(q)): without skin 0.5 p C_D
  // times the pumping transform at the well.
  double LaplaceSolution(double p, int i) override;
  Complex ContourTransform(Complex p) override;

private:
  template <class T>
  T SlugTransform(T p) const;
};

// Case 2: both far sides closed.
class CSolMoench1985Case2 : public CSolMoench1985Base {
public:
  CSolMoench1985Case2();
};

// Case 3: the upper far side at constant head, the lower closed.
class CSolMoench1985Case3 : public CSolMoench1985Base {
public:
  CSolMoench1985Case3();
};

}  // namespace veld

#pragma once
// Shapiro (1989): the drawdown an observation well shows in a confined aquifer
// when the storage of its casing and the inertia of its water column come
// between it and the aquifer. The well's radius r(w) and casing radius r(c) set
// the storage C_D = r_c^2 / (2 r_w^2 S); a small alpha lets the column oscillate.
// The transform in t_D = T t / (S r_w^2),
//   2 K0(r_D q) / (p (1 + p^2 / alpha + C_D q K0(q) / K1(q))),  q = sqrt(p),
// is inverted at complex p: Stehfest's real samples cannot follow the oscillation. The column rings: its denominator has one
// pair of zeros p+-, q = sqrt(p+-) in the first and fourth quadrants (a winding count of
// B over 1e-20 <= alpha <= 1e-5 and 0 <= C_D <= 1e20 finds no other) whose damping ratio
// stays below 0.99: the two never merge, and their residues stay within 0.75 of 2 K0(r_D q).
// The inversion takes the pair out of the transform and inverts the rest on Talbot's
// contour (ContourInvert): the adaptive de Hoog scheme, which it replaces, stopped on a
// chance agreement after tens of swings and jumped by up to 9 per cent.

#include "solutions/observation_column.h"
#include "solutions/sol_complex_laplace_base.h"

namespace veld {

class CSolShapiro1989 : public CSolComplexLaplaceBase {
public:
  // T, S, alpha, r(w) and r(c) (its parameter table).
  CSolShapiro1989();

  // The record from the table, and the type-curve selection (parameter 3, curve kind 3).
  int InitParameters(SolutionHost& host) override;

  // T / (S r_w^2) with the fitted r(w), whatever the distance.
  double DimensionlessTimeFactor(double r, double rw) const override;
  // The inverse at r = max(distance, r(w) of the source); 0 for a well without
  // radius or an aquifer without storage, which have no dimensionless time.
  double DimensionlessDrawdown(double t) override;
  // The bounded response times the rate (the previous one on the Agarwal plot) over 4 pi T.
  double Displacement(double t) override;
  // Not used: the model is inverted at complex p only.
  double LaplaceSolution(double p, int i) override;
  Complex ComplexLaplaceSolution(Complex p) override;

  // The inverse at t_D on Talbot's contour, once the column has turned through a radian
  // (|p+| t_D > 1) with its pole pair taken out and added back.
  double Invert(double tD);
  // The column's pole p+ (FindColumnPole) for the present alpha and C_D, kept while they
  // stay; false where it was not found.
  bool KeptColumnPole(ColumnPole& pole);

  double m_dAlpha = 1e-12;      // alpha, the inertia of the well's column (parameter 3)
  double m_dObsRadius = 1.0;    // r(w) (parameter 4)
  double m_dObsCasing = 1.0;    // r(c) (parameter 5)
  double m_dRD = 1.0;           // r / r(w) of the last evaluation
  double m_dCD = 0.0;           // r(c)^2 / (2 r(w)^2 S) of the last evaluation

private:
  // ColumnPole's last result, and the alpha and C_D it was found for.
  double m_dPoleAlpha = -1.0, m_dPoleCD = -1.0;
  ColumnPole m_pole;
  bool m_bPoleFound = false;
};

}  // namespace veld

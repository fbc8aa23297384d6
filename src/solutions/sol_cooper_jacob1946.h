#pragma once
// The Cooper-Jacob (1946) straight-line method and its variants: the
// step-drawdown test with skin and well losses, the unconfined form with
// Jacob's correction, and the deconvolution method of Peres, Onur and Reynolds
// (1989), which turns slug-test data into an equivalent constant-rate drawdown
// on a semi-logarithmic straight line.
//
// Class tree: CSolutionBase <- CSolCooperJacob1946 <- step test, unconfined, Peres.

#include "solutions/solution_base.h"

namespace veld {

class CSolCooperJacob1946 : public CSolutionBase {
public:
  CSolCooperJacob1946();

  // ln(2.2458 T t / (r^2 S)) at r = max(distance, r(w) of the source).
  double DimensionlessDrawdown(double t) override;
  // s_D times the rate of the period over 4 pi T.
  double Displacement(double t) override;
  // T and S from a drag along the straight line: x in log10 of the plotted time,
  // y the displacement. A falling line changes nothing.
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
  // The line with T = P1, S = P2 and, with well losses, the skin P3 at the well.
  bool StraightLineCurveValue(const double* pParams, double t, double r, double Q,
                              double& dValue) const override;

  // 4 exp(-Euler's gamma): the 2.25 of the Cooper-Jacob formula.
  static const double kTimeConstant;

  // x where the line through the two points reaches zero displacement, and its
  // slope per log cycle; false for a line that does not rise.
  static bool LineThroughPoints(double x1, double y1, double x2, double y2, double& dZero, double& dSlope);
};

class CSolCooperJacob1946Step : public CSolCooperJacob1946 {
public:
  // T, S, skin Sw, well-loss coefficient C and exponent P.
  CSolCooperJacob1946Step();
  // The straight line plus the linear well loss of the skin at the pumping well.
  double DimensionlessDrawdown(double t) override;
};

class CSolCooperJacob1946Unconfined : public CSolCooperJacob1946 {
public:
  CSolCooperJacob1946Unconfined();
};

class CSolPeres1989 : public CSolCooperJacob1946 {
public:
  CSolPeres1989();
  // ln(4 T t / (S r_w^2)) with r_w the test well's radius.
  double DimensionlessDrawdown(double t) override;
  // r_c^2 s_D / (4 T) with r_c the test well's casing radius.
  double Displacement(double t) override;
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
  // Its curves go through the evaluation chain: false.
  bool StraightLineCurveValue(const double* pParams, double t, double r, double Q,
                              double& dValue) const override;
};

}  // namespace veld

#pragma once
// Jacob and Lohman (1952): a well held at a constant drawdown s_w in a confined
// aquifer; the discharge declines with time. The type-curve member is the radial
// Laplace base in its constant-head branch (the discharge is the auxiliary
// result); Hurst, Clark and Brauer (1969) add a skin at the well. The
// straight-line member fits 1/Q_D = ln(2.2458 t_D) / 2 on a semi-log plot.

#include "solutions/sol_radial_laplace_base.h"

namespace veld {

class CSolJacobLohman1952 : public CSolRadialLaplaceBase {
public:
  // T, S, r(w), r(c).
  CSolJacobLohman1952();

  // The record's values; no skin.
  void SetParameters(const double* pValues, double dRatio) override;
  int InitParameters(SolutionHost& host) override;
  double LeakageFunction(double) override { return 0.0; }
};

class CSolHurstClarkBrauer1969 : public CSolJacobLohman1952 {
public:
  // T, S, Sw, r(w), r(c).
  CSolHurstClarkBrauer1969();

  // The record's values, skin included.
  void SetParameters(const double* pValues, double dRatio) override;
};

class CSolJacobLohman1952StraightLine : public CSolutionBase {
public:
  // T, S.
  CSolJacobLohman1952StraightLine();

  int InitParameters(SolutionHost& host) override;
  // 1, the held head; Q_D = 2 / ln(2.2458 t_D) is left as the auxiliary result.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // T and S from two points of the line (x = log10 t, y = s_w/Q).
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
};

}  // namespace veld

#pragma once
// Streltsova (1974): the early drawdown at a piezometer in an anisotropic
// unconfined aquifer, before the water table has moved: the table is a surface
// of constant head, the base is impermeable. The pumping well's screen is a line
// of continuous point sources, each erfc(R / G) / R in the coordinates stretched
// by the anisotropy; the two boundaries are images of the screen at the
// thickness's period, summed as an alternating series.

#include "numerics/special_functions.h"
#include "solutions/solution_base.h"

namespace veld {

class CSolStreltsova1974 : public CSolutionBase {
public:
  // T, S and beta = Kz/Kr (r_ref / b)^2 (its parameter table).
  CSolStreltsova1974();
  // A drawdown that grows from 0; its quadrature and a residual drawdown's difference of
  // nearly equal values err by enough to cross 0 (CSolutionBase::GuardsDrawdownSign).
  bool GuardsDrawdownSign() const override { return true; }

  // T, S, and beta at the evaluated distance, dRatio^2 times beta at r_ref.
  void SetParameters(const double* pValues, double dRatio) override;
  // The record from the table, parameter 3 named as the unconfined family names
  // beta, and the type-curve selection (parameter 3, curve kind 6).
  int InitParameters(SolutionHost& host) override;
  // The record, and Kz/Kr of the aquifer from beta at the reference distance.
  void StoreParameters(SolutionHost& host) override;
  // The root rule; with several observation wells parameter 3 shows as Kz/Kr.
  void SetParameterFactors(SolutionHost& host) override;
  // s_D at the piezometer depth, r = max(distance, r(w) of the source); the source's
  // own penetration code decides between its screen and the whole thickness.
  double DimensionlessDrawdown(double t) override;
  // s_D times the rate step over 4 pi T.
  double Displacement(double t) override;

  // s_D = 4 pi T s / Q at depth z for a screen from d to l, all over b and measured
  // down from the water table, at u = r^2 S / (4 T t) and beta at r. At least 2^-52.
  double PiezometerDrawdown(double u, double beta, double d, double l, double z);

  // Orders of images at most, and the relative change of the sum that ends the series.
  static constexpr int kMaxOrders = 20;
  static constexpr double kSeriesTolerance = 1e-6;
  // A screen's own term of s_D below this skips the images: they lie farther away.
  static constexpr double kNegligibleSource = 5e-7;

  double m_dBetaRef = 0.1;  // beta at the reference distance (parameter 3)
  double m_dBeta = 0.1;     // beta at the evaluated distance

private:
  // The screen's sources and their images in the water table for a point at depth zk.
  double ScreenTerm(double zk) const;

  double m_dG = 1.0;       // sqrt(beta / u)
  double m_dTop = 0.0;     // d, l: the screen over b
  double m_dBottom = 1.0;
  CSeriesAccelerator m_accelerator;
};

}  // namespace veld

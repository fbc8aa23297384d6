#pragma once
// CSolRadialLaplaceBase: radial flow to a finite-diameter well with wellbore
// storage, skin and an optional leakage term, in the Laplace domain. A family
// states its parameters and the leakage q(p) that is added to p under the
// square root; the inversion, the constant-head branch and its recovery
// convolution are here. Dimensionless variables use the effective well radius
// r_w' (r_w exp(-skin) for a negative skin): r_D = r / r_w', t_D = T t / (S r_w'^2),
// C_D = r_c^2 / (2 S r_w'^2).

#include "solutions/sol_laplace_base.h"
#include "solutions/solution_params.h"

namespace veld {

class CSolRadialLaplaceBase : public CSolLaplaceBase {
public:
  CSolRadialLaplaceBase();

  bool UsesPumpingPeriodOnly() const override { return false; }
  bool UsesRecoveryPeriodOnly() const override { return false; }
  double DimensionlessTimeFactor(double r, double rw) const override;
  double DimensionlessDrawdown(double t) override;
  // Pumping: s_D times the rate over 4 pi T; constant head: s_D times the held head.
  double Displacement(double t) override;
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
  // Pumping form 2 K0(q r_D) / (p (p A C_D + q K1(q))), constant-head drawdown
  // K0(q r_D) / (p A); A = K0(q) + skin q K1(q); the discharge transform
  // q K1(q) / (p A) is left in m_dAuxResult.
  double LaplaceSolution(double p, int i) override;
  // The term q(p) added to p under the square root (0 without leakage).
  virtual double LeakageFunction(double p) = 0;
  // The pumping form at complex p, q^2 = p + ContourLeakage (p), for a family that
  // inverts on the complex contour.
  Complex PumpingTransform(Complex p) const;
  // The constant-head recovery's discharge and unit response at complex p, for a family
  // that gives its leakage there (m_bContourKinds).
  bool KindsOnContour() const override { return m_bContourKinds; }
  std::array<Complex, 2> ContourKinds(Complex p) override;
  // The leakage at complex p of a family that sets m_bContourKinds (0 without).
  virtual Complex ContourLeakage(Complex p) const;

  double m_dWellRadiusEff = 0.1;    // r_w,eff (fitted for the first source)
  double m_dCasingRadiusEff = 0.1;  // r_c,eff before the equipment correction
  bool m_bNoSkinRadius = false;     // a positive skin also goes into the radius

protected:
  // r_w', r_D, C_D and t_D of the current source and time; false for a geometry
  // without a defined response (no positive radius or storativity).
  bool PrepareRadialGeometry(double t);
  // The skin that enters A: positive skin of the first source unless it went into the radius.
  double SkinInTransform() const;
  // The constant-head response after the head was released: 1 minus the
  // convolution of the discharge with the unit response over the recovery time.
  bool InConstantHeadRecovery(double t) const;
  double ConstantHeadRecovery();
  double Inverse();
  // A leaky value fitted at r_ref (r/B, as a multiple of the distance) taken to
  // the well radius r_w': v r_w' / r_ref; without r_ref the value is the one at
  // the observation point, v / r_D.
  double AtWellRadius(double v) const;

  // A = K0(q) + skin q K1(q), B = q K1(q) and the head's term at the observation point,
  // K0(q r_D) (A in the well itself), all but K0(q r_D) scaled by e^q.
  template <class T>
  struct RadialTerms {
    T A, B, K0r;
  };
  template <class T>
  RadialTerms<T> Terms(T q) const;

  bool m_bContourKinds = false;  // ContourLeakage gives the leakage at complex p
  double m_dRadiusPrime = 0.1;  // r_w'
  double m_dRadiusD = 1.0;      // r_D
  double m_dStorageD = 0.0;     // C_D
  double m_dTimeD = 0.0;        // t_D
};

// The fitted radii of the finite-diameter well, the last rows of the families' tables.
inline constexpr ParamRow kParamRowWellRadius = {kSlotPumpingWellRadius,
                                                 54,
                                                 kKindLength,
                                                 1e-10,
                                                 1e10,
                                                 ParamMember(&CSolRadialLaplaceBase::m_dWellRadiusEff)};
inline constexpr ParamRow kParamRowCasingRadius = {kSlotPumpingCasingRadius,
                                                   53,
                                                   kKindLength,
                                                   0.0,
                                                   1e4,
                                                   ParamMember(&CSolRadialLaplaceBase::m_dCasingRadiusEff)};

}  // namespace veld

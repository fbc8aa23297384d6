#pragma once
// The Theis (1935) family: the line-source solution for a confined aquifer with
// Hantush's (1961) partial-penetration correction, and its variants: the
// anisotropic aquifer of Papadopulos (1965), the recovery straight line
// (confined and unconfined), the step-drawdown test with well losses, a
// uniform-flux trench, and the unconfined form with Jacob's correction.
//
// Class tree: CSolComplexLaplaceBase <- CWithPartialPenetrationSeries <-
// CSolTheis1935Hantush1961 <- step test,
// Papadopulos, trench, unconfined; CSolutionBase <- CSolTheis1935Recovery <-
// its unconfined twin.

#include <span>

#include "numerics/integrator.h"
#include "solutions/partial_penetration_series.h"
#include "solutions/sol_complex_laplace_base.h"
#include "solutions/solution_params.h"

namespace veld {

class Profile;

class CSolTheis1935Hantush1961 : public CWithPartialPenetrationSeries<CSolComplexLaplaceBase> {
public:
  CSolTheis1935Hantush1961();

  // T = P1, S = P2, Kz/Kr = P3, b = P4, Xi = P5, Yi = P6 (its parameter table).
  // The member's record from its rows (m_paramRows), and the type-curve selection.
  int InitParameters(SolutionHost& host) override;
  // W(u) at r = max(distance, r(w) of the source), plus the partial-penetration term.
  double DimensionlessDrawdown(double t) override;
  // The bounded response times the rate of the period over 4 pi T.
  double Displacement(double t) override;
  // The Theis transform at r_D = 1: 2 K0(sqrt p) / p.
  double LaplaceSolution(double p, int i) override;
  Complex ComplexLaplaceSolution(Complex p) override;

  // Hantush's (1961) correction for partially penetrating source and
  // observation wells; 0 unless partial penetration is on and both wells have
  // a non-zero penetration code. At most kPPMaxTerms eigenfunction terms; where
  // they would not do, the split sum of partial_penetration_series.h.
  double PartialPenetrationTerm(double u, double dTolerance) { return PartialPenetrationValue(u, 0.0, dTolerance); }
  static constexpr int kPPMaxTerms = kPartialPenetrationMaxTerms;
  // Terms stop once n pi r sqrt(Kz/Kr) / b has passed this.
  static constexpr double kPPMaxBeta = kPartialPenetrationMaxBeta;

protected:
  // What the members' parameter records differ in beside their rows: the
  // type-curve selection switch InitParameters sets (with both selection lists'
  // first entries 3), or kKeepFamilySelection to leave it.
  static constexpr int kKeepFamilySelection = -1;
  int m_nFamilySelection = 1;
};

class CSolPapadopulos1965 : public CSolTheis1935Hantush1961 {
public:
  CSolPapadopulos1965();

  // Offered by the chooser only when the profile value "Settings"/"Papadopulos1965"
  // is not 0; the document calls this once it has its profile.
  void ReadListedSetting(const Profile& profile);

  // Tx'x' = P1, S = P2, Ty'y'/Tx'x' = P3, A = P4 (degrees): the principal
  // transmissivities turned into the x-y frame.
  void SetParameters(const double* pValues, double dRatio) override;
  void SetParameterFactors(SolutionHost& host) override;
  // Txx, Tyy and Txy behind the last parameter.
  int ReportDerivedParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;

  double m_dTxx = 1.0;
  double m_dTyy = 1.0;
  double m_dTxy = 0.0;
  double m_dAngle = 0.0;  // A, degrees
};

class CSolTheis1935StepTest : public CSolTheis1935Hantush1961 {
public:
  // T, S, skin Sw, well-loss coefficient C and exponent P (its parameter table).
  CSolTheis1935StepTest();
  // The Theis response plus the linear well loss of the skin.
  double DimensionlessDrawdown(double t) override;
};

// The point-source response at offset x along the trench.
class CTheisTrenchIntegrand : public CIntegrator {
public:
  double Integrand(double x) override;
  double m_dDx = 0.0;   // x_obs - x_src
  double m_dDy = 0.0;   // y_obs - y_src
  double m_dScale = 0.0;  // S / (4 T t)
};

class CSolTheis1935Fracture : public CSolTheis1935Hantush1961 {
public:
  // T = P1, S = P2, Ky/Kx = P3 (not used by the evaluation), trench length L = P4;
  // the record names them "T", "S", "Ky/Kx", "Lt".
  CSolTheis1935Fracture();
  // The mean of W over the trench, by the integrator member.
  double DimensionlessDrawdown(double t) override;

  CTheisTrenchIntegrand m_integrand;
};

class CSolTheis1935Unconfined : public CSolTheis1935Hantush1961 {
public:
  CSolTheis1935Unconfined();
};

class CSolTheis1935Recovery : public CSolutionBase {
public:
  // T = P1, S/S' = P2, with the initial guesses of the recovery fit.
  CSolTheis1935Recovery();
  // (rate step / reference rate) ln((t/t') / (S/S')); 0 for a period that
  // starts when pumping has stopped.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // The straight line through two points of residual drawdown against log10(t/t').
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
  // The residual-drawdown line with T = P1 and S/S' = P2, t standing for t/t'.
  bool StraightLineCurveValue(const double* pParams, double t, double r, double Q,
                              double& dValue) const override;

  double m_dStorativityRatio = 1.0;  // S/S'
};

class CSolTheis1935RecoveryUnconfined : public CSolTheis1935Recovery {
public:
  CSolTheis1935RecoveryUnconfined();
};

}  // namespace veld

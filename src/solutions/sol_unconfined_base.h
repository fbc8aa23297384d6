#pragma once
// CSolUnconfinedBase: what the unconfined (delayed-gravity-response) solutions
// share beside the Theis transform: the table of beta = Kz/Kr (r/b)^2 values of
// their type curves, the conversion between beta and Kz/Kr, and the roots of
// eps tan(eps) = c that their series in Laplace space sum over.

#include <cmath>
#include <complex>

#include "numerics/complex_arithmetic.h"
#include "solutions/sol_theis1935.h"

namespace veld {

// Record entry nIndex holding beta at r_ref, as the delayed-gravity-response solutions
// show it: named "Kz/Kr" when the host has several observation wells, else "beta".
void NameBetaParameter(SolutionHost& host, int nIndex);
// The name, and with several observation wells the display factor (b / r_ref)^2 that
// shows the entry as Kz/Kr. Nothing before a solution is chosen.
void ShowBetaParameter(SolutionHost& host, int nIndex);
// Kz/Kr of the aquifer (beta b^2 / r_ref^2) from entry nIndex into the named store.
void StoreAnisotropyFromBeta(SolutionHost& host, int nIndex);

class CSolUnconfinedBase : public CSolTheis1935Hantush1961 {
public:
  static constexpr int kFamilyCount = 19;
  static constexpr double kFamilyValues[kFamilyCount] = {
      0.001, 0.004, 0.01, 0.03, 0.06, 0.1, 0.2, 0.4, 0.6, 0.8, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.0};
  // The solution whose fourth parameter is not beta (Tartakovsky-Neuman 2007).
  static constexpr int kIndexWithoutBeta = 15;
  // The solution whose fourth parameter is not a type-curve family (Moench 1997).
  static constexpr int kIndexMoench1997 = 6;

  // The root rule, then parameter 4 named as NameFamilyParameter does; with several
  // observation wells it is shown as Kz/Kr, beta times (b / r_ref)^2.
  void SetParameterFactors(SolutionHost& host) override;
  // T by y1/y2; S (Type A) or Sy (Type B) by the same times x2/x1; without the
  // storage adjustment beta becomes the active type curve's value.
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;

  // The nearer table entry on a log scale (the lower one on a tie), clamped to the table.
  int FindFamilyIndex(double dValue) const override;
  double FamilyValueAt(int nIndex) const override;
  void FamilyToRatio(double dFamily, double r, double b, double& dKzKr) const override;
  void RatioToFamily(double dKzKr, double r, double b, double& dFamily) const override;

  // eps tan(eps) = c by Newton's method from x0; stops when a step falls below
  // tol eps or after maxIter steps (100 when maxIter <= 0).
  static double EigenRoot(double x0, double c, double tol, int maxIter);
  // The same for complex c (0 for a start of 0).
  static std::complex<double> ComplexEigenRoot(std::complex<double> x0, std::complex<double> c, double tol,
                                               int maxIter);
  // Both with the sine and cosine of the root besides, which a series' term needs; where
  // bStartSinCos, sn and cs hold those of x0 on entry (turned from a root before's).
  static double EigenRoot(double x0, double c, double tol, int maxIter, double& sn, double& cs,
                          bool bStartSinCos = false);
  static std::complex<double> ComplexEigenRoot(std::complex<double> x0, std::complex<double> c, double tol,
                                               int maxIter, std::complex<double>& sn, std::complex<double>& cs,
                                               bool bStartSinCos = false);
  // Where Newton's method starts for the first root: sqrt(c) for small c (the root is
  // sqrt(c) (1 - c/6) there, which a start further out would only halve its way down to),
  // else atan(c), taken in the right half of the plane. Both roots +-eps give one term, and
  // a start in the left half (atan(c) where Re c < 0, at a pole of c) would walk the
  // following starts eps + pi back onto the first root.
  static double FirstRootStart(double c);
  // Where |c| lies far beyond the n-th root, lambda = (n - 1/2) pi below kClosedRoot |c + 1|
  // (c1 = c + 1), the root is lambda - eta, eta = lambda / (c + 1 + eta0 (lambda - eta0) / 3),
  // eta0 = lambda / (c + 1), from eps cot(eta) = c: to 1e-17 of itself (against mpmath's),
  // without Newton's steps; its sine and cosine, (-1)^(n-1) cos(eta) and (-1)^(n-1) sin(eta),
  // by their series.
  static constexpr double kClosedRoot = 1e-3;
  template <class T>
  static T ClosedRoot(int n, double lambda, T c1, T& eta, T& sn, T& cs) {
    const T eta0 = Divide(T(lambda), c1);
    eta = Divide(T(lambda), c1 + eta0 * (lambda - eta0) * (1.0 / 3.0));
    const T e2 = eta * eta;
    const double dSign = n % 2 == 1 ? 1.0 : -1.0;
    sn = dSign * (1.0 - e2 * (0.5 - e2 * (1.0 / 24.0)));
    cs = dSign * eta * (1.0 - e2 * (1.0 / 6.0 - e2 * (1.0 / 120.0)));
    return lambda - eta;
  }
  static std::complex<double> FirstRootStart(std::complex<double> c);
  // Parameter 4 holds beta at r_ref; it is named "Kz/Kr" when the document has
  // several observation wells, else "beta" (not for Tartakovsky-Neuman, whose
  // fourth parameter is Kz/Kr itself).
  void NameFamilyParameter(SolutionHost& host) const;
  // Terms of the series at x for the accuracy level k: max(4, trunc(k (2^(-log10 x - 2) + 0.5))).
  static int SeriesTermCount(double x, double k);

protected:
  // Penetration kinds of this evaluation (full when the option is off) and the
  // source's screen fraction L.
  void SetPenetration();
  // The source's factor of series term eps: sin(eps) for a full screen, else the
  // difference of sines over its screen. SinAt(z) gives sin(eps z), by default afresh.
  template <class T, class SinAt>
  T SourceTerm(T eps, SinAt sinAt) const {
    return m_bSrcPartial ? sinAt(m_ratios.dSrcTopC) - sinAt(m_ratios.dSrcBottomC) : Sin(eps);
  }
  template <class T>
  T SourceTerm(T eps) const {
    return SourceTerm(eps, [eps](double z) { return Sin(eps * z); });
  }
  // The observation point's factor: the cosine at a piezometer, the screen mean otherwise.
  // CosAt and SinAt give cos(eps z) and sin(eps z).
  template <class T, class CosAt, class SinAt>
  T ObservationTerm(T eps, CosAt cosAt, SinAt sinAt) const {
    const PenetrationRatios& q = m_ratios;
    if (m_nObsKind == 2) return cosAt(q.dObsDepthC);
    if (m_nObsKind == 1) return Divide(sinAt(q.dObsTopC) - sinAt(q.dObsBottomC), eps * (q.dObsTopC - q.dObsBottomC));
    return Divide(Sin(eps), eps);
  }
  template <class T>
  T ObservationTerm(T eps) const {
    return ObservationTerm(eps, [eps](double z) { return Cos(eps * z); }, [eps](double z) { return Sin(eps * z); });
  }
  // Kz/Kr of the aquifer (beta b^2 / r^2) into the record after the base's store.
  void StoreAnisotropyFromBeta(SolutionHost& host) const;

  bool m_bSrcPartial = false;
  int m_nObsKind = 0;  // 0 fully penetrating, 1 screened, 2 piezometer
  double m_dScreenFraction = 1.0;
};

}  // namespace veld

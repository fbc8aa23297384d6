#pragma once
// The Neuman (1974) unconfined family: an anisotropic unconfined aquifer with
// delayed gravity response, pumped by a fully or partially penetrating well.
// The transform in t_D = T t / (S r^2) is a series over the roots of
// eps tan(eps) = p / (sigma beta), sigma = S/Sy, beta = Kz/Kr (r/b)^2, inverted
// by Stehfest. Variants: an observation well with storage and inertia (inverted on
// de Hoog's contour, see below), and a uniform-flux trench (the point drawdown
// averaged along it).

#include <numbers>
#include <vector>

#include "numerics/complex_bessel.h"
#include "numerics/function_ref.h"
#include "numerics/integrands.h"
#include "solutions/screen_ends.h"
#include "solutions/sol_unconfined_base.h"
#include "solutions/water_table_tail.h"

namespace veld {

// sin and cos of (n - 1/2) pi z and of (n - 1) pi z at the screens' ends z for n = 1, 2, ...:
// the grid points about which the series' roots come in closed form where c lies far from
// them. They hold no p: kept while the ends stay the same, grown as a series reaches further.
class CScreenRootTable {
public:
  // At least nLast terms for the ends of ends (the table starts afresh where they changed).
  template <class T>
  void Reach(const CScreenEnds<T>& ends, int nLast);
  // The ends' sines and cosines at the n-th root eps, which came in form nForm with offset
  // (see the series' root walk): turned from the table's by the offset, afresh where the
  // root came by Newton's steps.
  template <class T>
  void At(int n, int nForm, T offset, T eps, CScreenEnds<T>& ends) const;

private:
  double m_z[4] = {};
  int m_nEnds = -1, m_nReach = 0;
  std::vector<double> m_half[4], m_whole[4];  // sin, cos interleaved, per end
};

class CSolNeuman1974 : public CSolUnconfinedBase {
public:
  // T, S, Sy and beta at the reference distance.
  CSolNeuman1974();

  void SetParameters(const double* pValues, double dRatio) override;
  int InitParameters(SolutionHost& host) override;
  // The record, and Kz/Kr of the aquifer from beta at the reference distance.
  void StoreParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  double LaplaceSolution(double p, int i) override;

  // The dimensionless drawdown at tD for sigma and beta, on the current screens
  // (the Quick Neuman tables come from it).
  double DrawdownAt(double tD, double sigma, double beta);

  // Terms of the series for beta: SeriesTermCount (beta, 20), at least 25.
  static int TermCount(double beta);

  double m_dBetaRef = 0.1;  // beta at the reference distance (parameter 4)
  double m_dBeta = 0.1;     // beta at the evaluated distance
  double m_dSigma = 0.01;   // S / Sy

protected:
  // The transform in t_D at real or complex p: the series over the roots eps_n.
  template <class T>
  T Transform(T p) const;
  // max(inverse at tD on de Hoog's contour, 2^-52).
  virtual double InvertAt(double tD);
  // Kz/Kr of the model from beta at distance r.
  void SetAnisotropyFromBeta(double r);
  // The ends of the screens whose sines the terms hold (none for fully screened wells).
  template <class T>
  void AddScreenEnds(CScreenEnds<T>& ends) const;
  // The source's times the observation's factor of the term at root eps, sn = sin(eps),
  // the ends' sines and cosines at eps.
  template <class T>
  T ScreenFactors(T eps, T sn, const CScreenEnds<T>& ends) const;

  int m_nTerms = 25;
  double m_dSumTimeD = 0.0;  // PeriodSumTime of the value under way in t_D (0 for DrawdownAt's)
  int m_nInertial = 0;  // 1 selects the seven-parameter layout of the inertial variant
  // Filled by the transform as its series reaches further (mutable: no value depends on
  // what it held before).
  mutable CScreenRootTable m_screenTable;
  // The centres of K0's Taylor series that the outright tail sums' rays took, shared by the
  // transforms of a value (their rays pass the same arguments where p is small beside
  // beta eps^2): emptied as a value starts (mutable: a centre gives K0 to the same accuracy
  // whichever transform took it).
  mutable CK0CentrePool m_rayCentres;
  // The outright tail sums' rays beyond their first panel, with K0's coefficients there, shared by
  // the transforms on the contour (keyed on all they depend on: no value depends on what they held).
  mutable CWaterTableRays m_tailRays;
};

// The observation well's storage and the inertia of its water column slow its
// response to the aquifer: the aquifer transform is divided by
// 1 + p_w^2 / alpha + C_D q K0(q) / K1(q), p_w the Laplace variable of the well's
// own time T t / (S r_w^2), q = sqrt(p_w), C_D = r_c^2 / (2 S r_w^2). A small alpha
// lets the column swing, which Stehfest's real samples cannot follow: the series is
// summed at complex p and inverted on de Hoog's contour, whatever the Stehfest count.
class CSolNeuman1974Inertial : public CSolNeuman1974 {
public:
  // T, S, Sy, beta, r(w) and r(c) of the observation well, alpha.
  CSolNeuman1974Inertial();

  void SetParameters(const double* pValues, double dRatio) override;
  double LaplaceSolution(double p, int i) override;
  Complex ComplexLaplaceSolution(Complex p) override;

  double m_dObsRadius = 0.1;  // r(w) of the observation well (parameter 5)
  double m_dObsCasing = 0.1;  // r(c) of the observation well (parameter 6)
  double m_dAlpha = 1e-12;    // parameter 7

protected:
  double InvertAt(double tD) override;

private:
  // Whether the well's storage and inertia act (a radius, an alpha and a storage).
  bool HasColumn() const;
  // The divisor of the aquifer's transform at real or complex p.
  template <class T>
  T ColumnFactor(T p) const;
  // The casing storage C_D of the observation well.
  double ColumnStorage() const;
  // The swinging column's pole p+ (Im p+ > 0, in the Laplace variable of t_D) and the
  // transform's residue there, where the pole lies above dBand and the residue is not 0
  // in double; false for a column that does not swing or whose pole is not taken out.
  bool FindColumnPole(double dBand);
  // Whether the response rises from tD on, where it is small (see InvertAt): the column does not
  // swing, or not before 20 tD, or its swing has died out by tD.
  bool RisesPast(double tD) const;

  Complex m_pole, m_residue;
  bool m_bPoleTaken = false;  // the transform inverted holds the pair of poles no longer
};

// A uniform-flux trench of length Lt through the pumping well along x: the mean
// of the point drawdown over the trench, taken in the transform.
class CSolNeuman1974Trench : public CSolNeuman1974, public CNeuman1974IntegrandOwner {
public:
  CSolNeuman1974Trench();

  // beta at the evaluated distance straight from the distance ratio.
  void SetParameters(const double* pValues, double dRatio) override;
  // The inverse of the transform below in the elapsed time itself.
  double DimensionlessDrawdown(double t) override;
  // Without the constant-head branch: the rate step (or the previous rate on the
  // Agarwal plot) over 4 pi T.
  double Displacement(double t) override;
  // The transform in the Laplace variable p of time: the point series with K0(q_n r)
  // replaced by its mean over the trench.
  double LaplaceSolution(double p, int i) override;
  // The series' kernel at offset x along the trench's line from the observation
  // point, at the p of the last transform.
  double Integrand(double x) override;

  // The series at p on the trench's line, the trench over a < s < e, c = p Sy b^2 / (T Kz/Kr), to where K0 at the trench's nearest
  // point has fallen (see ReachCount): by its modes, Levin's and Gregory's sums (see the
  // source); false where the series is too short for that to pay, or its modes turn too
  // slowly.
  bool LineSeries(double p, double c, double a, double e, double& dValue) const;
  // The same series where its modes turn too slowly for those sums, beyond its first terms
  // outright (see the source); false where it is too short for that to pay.
  bool LineOutright(double p, double c, double a, double e, double& dValue) const;
  // The count of terms after which K0 at the trench's nearest point
  // (r_w where the trench passes through the point) has fallen by kTailPsiEnd e-folds from
  // the first term's: the terms beyond are below 1e-17 of it. It sets the series' length
  // there, not the point solution's count for beta, which stops long before K0 has fallen
  // where the trench comes close to the point.
  double ReachCount(double p, double dNear) const;
  // The trench's nearest distance to the point h off its line, the trench over a < s < e
  // along it: r_w where it passes within r_w.
  double NearestDistance(double a, double e, double h) const;

  CNeuman1974OwnerIntegrand m_integrand;

protected:
  // max(Stehfest inverse at tD, 2^-52): the mean along the trench is taken at real p.
  double InvertAt(double tD) override;

private:
  // A term's screen factors over its norm at root eps, sn and cs its sine and cosine.
  double TermWeight(double eps, double sn, double cs, const CScreenEnds<double>& ends) const;
  // A bound of each of the terms after the one at root eps > 1 and q, dNear the trench's
  // nearest distance, dShare a bound of the mean of K0 over that of K0 at dNear (see the source).
  double LargestTermBeyond(double eps, double q, double dNear, double dShare) const;
  // The mean of K0(q max(|s|, r_w)) over a < s < e, from the tail integrals of K0.
  double LineMeanK0(double q, double a, double e) const;
  // The mean of K0(q max(hypot(s, h), r_w)) over a < s < e, the point h off the trench's line.
  double OffLineMeanK0(double q, double a, double e, double h) const;
  // LineSeries' sums for the mean of K0 that mean gives, dNear and dFar the trench's nearest
  // and farthest distances; bOutright where the outright sums (LineOutright) take the slow
  // modes these refuse.
  bool ModeSeries(double p, double c, FunctionRef<double(double)> mean, double dNear, double dFar, bool bOutright,
                  double& dValue) const;

  // The transform above (LaplaceSolution keeps its value at Stehfest's first sample).
  double LineTransform(double p);

  double m_dBetaAtDistance = 0.1;      // beta at the evaluated distance, from the distance ratio
  double m_dFirstSample = 0.0;         // the transform at Stehfest's first sample, ln 2 / t
  double m_dInvertedTime = 0.0;        // t of the inversion under way (0 outside InvertAt)
  // The drawdown's bound at t from the first sample (see InvertAt).
  double FirstSampleBound(double tD) const { return 2.0 * std::numbers::ln2 * m_dFirstSample / tD; }
  std::vector<double> m_termWeights;  // per term: screen factors over the norm
  std::vector<double> m_termRoots;    // per term: q_n
};

}  // namespace veld

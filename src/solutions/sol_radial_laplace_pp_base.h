#pragma once
// CSolRadialLaplacePPBase: the radial Laplace base with partially penetrating
// source and observation wells and the storage of the observation well. The
// vertical flow adds a series over n pi to the transform, summed to about 1e-10 of
// itself (a stop test on its terms cost thousands of terms a sample where they fall
// like n^-3, and a stop that moved with p was noise to the inversion). The inversion is
// what limits a value, and the option chooses it: "0 (default)" Stehfest's 14 terms (10
// late), up to about 1e-4 of the drawdown on the arrival front; the higher options
// Talbot's contour with more samples each (ContourSamples), for a family that gives its
// leakage at complex p (a family whose own inversions the option cannot reach offers none).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "numerics/complex_bessel.h"
#include "solutions/octave_series_rule.h"
#include "solutions/octave_series_sum.h"
#include "solutions/sol_radial_laplace_base.h"

namespace veld {

class CSolRadialLaplacePPBase : public CSolRadialLaplaceBase {
public:
  CSolRadialLaplacePPBase();

  double DimensionlessDrawdown(double t) override;
  double LaplaceSolution(double p, int i) override;

  // 0.5 p C_D e times the pumping form of LaplaceSolution, the head after a slug, at
  // complex p (p cancelled, as it would overflow far out on the contour), for a family
  // without leakage whose inversion runs on a complex contour.
  Complex SlugTransform(Complex p);
  // The constant-head recovery's discharge and unit response at complex p (the forms of
  // LaplaceSolution), for a family that sets m_bContourKinds.
  std::array<Complex, 2> ContourKinds(Complex p) override;

  // Terms the series of the last LaplaceSolution covers.
  int GetSeriesTermCount() const { return m_nTerms; }

  // Samples of Talbot's contour the selected option inverts with, 0 for Stehfest's route.
  int ContourSamples() const;
  // The options' list: a family whose leakage is known at real p only offers none.
  static const std::vector<std::string>& AccuracyOptionNames();

protected:
  bool PenetrationEvaluated() const { return m_bPenetration; }
  // The geometry, the screens and their series rules at time t; false without a response.
  bool PreparePenetration(double t);

  double m_dScreenFraction = 1.0;  // e of the source
  double m_dVerticalD = 0.0;       // beta_w = (Kz/Kr) (r_w' / b)^2
  double m_dObsStorageD = 0.0;     // C_Do

private:
  // A series sum over n >= 1 of m_n Phi(f + (c n)^2, x), Phi(z, x) = K0(x sqrt z) /
  // (sqrt z K1(sqrt z)), whose masses m_n do not depend on p, c or x, by an octave rule
  // made once per screen pair. At real p (Stehfest's samples) every octave's part takes
  // kNodes Gauss nodes whatever p (about 1e-12 of the octave where rho >= 5.8), so the
  // transform is smooth in p, as the inversion needs; off the test well (x > 1) the octaves
  // stop where exp(-(x - 1) (q_n - sqrt f)) has made them negligible against the first
  // term's decay. At complex p (a contour's samples) COctaveSeriesSum takes the nodes each
  // octave needs and Taylor sums where the octaves lie far beyond sqrt |f| / c: most of a
  // contour's samples lie far from the one or the other.
  static constexpr int kNodes = 8;
  static double RuleSum(const COctaveSeriesRule& rule, double f, double c, double x);

  // v = the face's sum (with the skin) and X = the observation point's (v at the face),
  // f = p + the leakage. dFaceShare > 0: the face's series aims at its share of the whole
  // face sum (the first term and the skin besides), that many times over, not of itself
  // alone (see ContourKinds).
  template <class T>
  struct FaceAndPoint {
    T v = 0.0, X = 0.0;
  };
  template <class T>
  FaceAndPoint<T> Sums(T f, double dFaceShare = 0.0);
  // What the storage of the wells makes of the response: 1 / (1 + p v C_D), and at a
  // screened observation well 1 / (1 + p C_Do) besides.
  template <class T>
  T StorageFactor(T p, const FaceAndPoint<T>& s) const;
  // The transform of the response the evaluation asks for (pumping or held head) and of
  // the discharge, at p with the leakage already added to it in f.
  template <class T>
  std::array<T, 2> Transforms(T p, T f);

  bool m_bPenetration = false;
  int m_nTerms = 0;
  // The test well's rule and the observation point's, with the keys of their masses (their
  // screens), while those stay.
  COctaveSeriesRule::Key m_wellKey{}, m_obsKey{};
  COctaveSeriesSum m_wellSeries, m_obsSeries;
};

}  // namespace veld

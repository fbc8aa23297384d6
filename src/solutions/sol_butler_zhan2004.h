#pragma once
// Butler and Zhan (2004): slug tests in highly permeable confined aquifers with
// partially penetrating test and observation wells, wellbore storage, inertia of
// the water columns and optional friction in the casing. The model is a complex
// Laplace transform in t_D = K t / (Ss rw^2), inverted by the scheme the option
// selects. The base is the model; the two slug classes are what the user sees:
// inertia in every well, or in the test well only.

#include <vector>

#include "solutions/sol_complex_laplace_base.h"

namespace veld {

class CSolButlerZhan2004 : public CSolComplexLaplaceBase {
public:
  CSolButlerZhan2004();

  // K = P1, Ss = P2, Kz/Kr = P3, Le = P4, Le(o) = P5 (the rows); K and Ss are
  // shown from the transmissivity and storativity slots divided by b.
  int InitParameters(SolutionHost& host) override;
  void StoreParameters(SolutionHost& host) override;
  // "L" and, with the observation well's inertia, "L(o)": the theoretical
  // effective lengths of the water columns.
  int ReportDerivedParameters(SolutionHost& host) override;
  // The normalized head (test well) or the response at the observation point.
  double DimensionlessDrawdown(double t) override;
  // The base's pumping form: the response times Q / (4 pi T).
  double Displacement(double t) override;
  double LaplaceSolution(double p, int i) override;
  Complex ComplexLaplaceSolution(Complex p) override;

  // (H - L) + L (rc/rw)^4 / 2 of a column over a screen of length L.
  static double TheoreticalLength(double H, double L, double rc, double rw);

  // The partial-penetration series of the model, n = 1..kMaxTerms:
  //   sum w_n K0(rD q_n) / (q_n K1(q_n) n^2),  q_n = sqrt(s + (n c)^2).
  // A term whose screen weight w_n vanishes is skipped: it says nothing about
  // convergence. The weights swing between 0 and 1, so a small weighted term says
  // nothing either: a term counts as converged when its envelope, the term without its
  // weight (which falls with n), is below kSeriesTolerance of the sum; nConverged such
  // terms in a row stop the series.
  template <class Weight>
  static Complex Series(Complex s, double c, double rD, int nConverged, Weight w);
  static constexpr int kMaxTerms = 1000;
  static constexpr double kSeriesTolerance = 1e-6;

  double m_dSpecificStorage = 1.0;     // Ss
  double m_dObsEffectiveLength = 1.0;  // Le(o)

  bool m_bObsInertia = false;  // the observation well's column has inertia
  bool m_bTransducer = false;  // of the last evaluation: pressure read at the test well's screen
  int m_nConvergedTerms = 2;   // consecutive converged series terms the option asks for

  // Dimensionless groups of the last evaluation.
  double m_dRD = 1.0;       // r / rw
  double m_dRho = 1.0;      // rwo^2 / rw^2
  double m_dCD = 0.0;       // rc^2 / (2 rw^2 Ls Ss)
  double m_dCDo = 0.0;      // rco^2 / (2 rwo^2 M Ss)
  double m_dLambda = 0.0;   // inertia of the test well's column
  double m_dLambdaO = 0.0;  // inertia of the observation well's column
  double m_dFD = 0.0;       // friction of the test well's column
  double m_dFDo = 0.0;      // friction of the observation well's column
  double m_dLsB = 1.0;      // Ls / b
  double m_dMB = 1.0;       // M / b
  double m_dDB = 0.0;       // d / b, screen top of the test well
  double m_dZ1B = 0.0;      // z1 / b and z2 / b, screen of the observation well
  double m_dZ2B = 1.0;
  double m_dC = 0.0;        // pi rw sqrt(Kz/Kr) / b
  double m_dCo = 0.0;       // pi rwo sqrt(Kz/Kr) / b
  bool m_bPartial = false;  // Ls < b
  bool m_bObsPartial = false;

  // The part of a well's own series (rD = 1) that does not depend on s, for one
  // screen: with G_n(s) = K0(q_n) / (q_n K1(q_n) n^2), the sums over n >= N of
  // w_n G_n(0), w_n G_n'(0) and w_n G_n''(0) / 2, N = 1..kTailTerms (index N - 1). Where
  // (n c)^2 is large against |s| a term is its Taylor polynomial about s = 0, so the
  // slowly falling end of the series costs three products whatever s is.
  struct WellSeriesTail {
    double c = -1.0, dLB = -1.0, dMidB = -1.0;
    std::vector<double> sum0, sum1, sum2;
  };
  static constexpr int kTailTerms = 4000;
  // The series of a well's own screen (rD = 1), summed term by term while (n c)^2 is
  // below kTaylorRatio |s| and from the tail's Taylor sums beyond.
  static Complex WellSeries(Complex s, double c, double dLB, double dMidB, int nConverged,
                            WellSeriesTail& tail);
  static constexpr double kTaylorRatio = 1e4;

protected:
  // The option's inversion at t_D; the option also sets m_nConvergedTerms.
  double Invert(double tD);
  // Omega of a well screened over dLB of the thickness from dTopB down, at s (p for
  // the test well, rho p for the observation well); sA at p.
  Complex WellOmega(Complex s, double dLB, double dTopB, double c, WellSeriesTail& tail) const;
  Complex ObservationResponse(Complex p) const;
  // The test well's tail [0] and the observation well's [1], kept while their screens stay.
  mutable WellSeriesTail m_tails[2];
};

class CSolButlerZhan2004Slug : public CSolButlerZhan2004 {
public:
  CSolButlerZhan2004Slug();

  double Displacement(double t) override;  // the normalized head times H0
  // A drag scales K with time; a vertical move over one period reads a new
  // damping sqrt(Le) C_D, which Le follows (Ss, a family parameter, stays).
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
};

// K, Ss, Kz/Kr and Le; reports "L" only.
class CSolButlerZhan2004SlugTestWell : public CSolButlerZhan2004Slug {
public:
  CSolButlerZhan2004SlugTestWell();
};

}  // namespace veld

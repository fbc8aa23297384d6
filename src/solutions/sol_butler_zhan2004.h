#pragma once
// Butler and Zhan (2004): slug tests in highly permeable confined aquifers with
// partially penetrating test and observation wells, wellbore storage, inertia of
// the water columns and optional friction in the casing. The model is a complex
// Laplace transform in t_D = K t / (Ss rw^2), inverted by the scheme the option
// selects. The base is the model; the two slug classes are what the user sees:
// inertia in every well, or in the test well only.

#include <memory>

#include "solutions/octave_series_rule.h"
#include "solutions/octave_series_sum.h"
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
  // The base's pumping form: Q / (pi rc^2) times the response integrated over time.
  double Displacement(double t) override;
  double LaplaceSolution(double p, int i) override;
  Complex ComplexLaplaceSolution(Complex p) override;

  double m_dSpecificStorage = 1.0;     // Ss
  double m_dObsEffectiveLength = 1.0;  // Le(o)

  bool m_bObsInertia = false;  // the observation well's column has inertia
  bool m_bTransducer = false;  // of the last evaluation: pressure read at the test well's screen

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

  // The partial-penetration series of the model, sum over n >= 1 of
  //   m_n Phi(s + y_n),  y_n = (n c)^2,  m_n = w_n / n^2,  Phi(z) = K0(rD sqrt z) / (sqrt z K1(sqrt z)),
  // with the screen weights w_n of a well's own series (rD = 1, w_n >= 0) or of an
  // observation point seen from the test well (rD > 1, w_n of either sign), summed by
  // COctaveSeriesSum. At an observation point the terms fall like n^-3 until n c (rD - 1)
  // reaches about 1, exponentially beyond.
  struct SeriesRule {
    double key[4] = {-1.0, -1.0, -1.0, -1.0};  // the screens whose weights it holds
    COctaveSeriesSum sum;
  };
  // A rule for the masses of a well's own series (bObservation false) or of an observation
  // point's, which fill(masses) writes for n = 1..kLastTerm; key and bObservation identify them.
  template <class Fill>
  static void BuildRule(SeriesRule& rule, const double (&key)[4], bool bObservation, Fill fill);

  // An option's inversion and the tolerance it is held to behind the front.
  enum class Scheme { Adaptive, Fourier };
  struct OptionSetting {
    Scheme nScheme;
    double dTolerance;
  };

protected:
  const OptionSetting& SelectedSetting() const;
  // What an evaluation inverts: the response, or its integral over t_D (the pumping form).
  enum class Response { Value, Integral };
  double Evaluate(double t, Response nResponse);
  Complex ResponseTransform(Complex p, Response nResponse) {
    return nResponse == Response::Integral ? SlugTransform(p) / p : SlugTransform(p);
  }
  // The option's inversion of F at t_D (the series sum by fixed rules and stop on bounds,
  // so the inversion is what an option changes). Below the
  // range a user fits (1e-3 of the curve's largest value) one de Hoog pass of fixed
  // order serves every option; on the front the adaptive scheme's tolerance is 1e-4.
  enum class Region { Behind, Front, BelowFit };
  // dLeastTolerance raises the option's tolerance; nEvaluations > 0 limits the adaptive
  // scheme's transforms (its own default otherwise).
  double Invert(double tD, Region nRegion, ComplexTransformRef F, double dLeastTolerance = 0.0,
                int nEvaluations = 0);
  // The pole pair's rest settles within some 50 transforms where it settles at all.
  static constexpr int kPoleRouteEvaluations = 120;
  // Behind the front: the inversion of what is left of F once its parts known in closed
  // form are taken out, plus their inverses.
  double InvertBehind(double tD, Response nResponse, ComplexTransformRef F);
  // The pole pair p0, conj(p0) of F that the test well's ringing column gives, with F's
  // residue r0 at p0; false where the column does not ring for kRingingRadians by t_D.
  bool ColumnPolePair(double tD, ComplexTransformRef F, Complex& p0, Complex& r0);
  static constexpr double kRingingRadians = 20.0;
  // F's own error (its Bessel functions' some 1e-14 of it, with a margin) against the
  // rest's size is the least tolerance of the rest's inversion (at most kRestToleranceCap).
  static constexpr double kRestRounding = 1e-10;
  static constexpr double kRestToleranceCap = 1e-2;
  static constexpr double kLineSourceReach = 2.0;
  static constexpr int kPoleSteps = 20;
  // D(p) = 1 + p (FD + Lambda p + CD Omega(p)), the test well column's balance.
  Complex ColumnBalance(Complex p);
  Complex ColumnBalance(Complex p, Complex omega) const {
    return 1.0 + p * (m_dFD + m_dLambda * p + m_dCD * omega);
  }
  // Off the test well the response rises from 0 behind a front: a bound of f(t_D) from
  // the transform on the real axis there, and a value below the curve's largest (made
  // once for the dimensionless groups). Where the bound is below kNegligibleShare of
  // that value the response is 0; below kBelowFitShare the inversion is clamped to
  // [0, bound]; below kFrontShare the value is on the front.
  double FrontBound(double tD, ComplexTransformRef F);
  double LargestValueFloor(Response nResponse, ComplexTransformRef F);
  static constexpr int kFrontBoundSteps = 9;  // p t_D = 1, 2, 4, ... 512
  static constexpr double kNegligibleShare = 1e-8;
  static constexpr double kBelowFitShare = 1e-3;
  static constexpr double kFrontShare = 0.1;
  static constexpr int kBelowFitOrder = 12;
  CDeHoogInversion m_belowFit;
  double m_largestKey[17] = {};
  double m_dLargestFloor = 0.0;
  // Omega of a well screened over dLB of the thickness from dTopB down, at s (p for
  // the test well, rho p for the observation well); sA at p.
  Complex WellOmega(Complex s, double dLB, double dTopB, double c, SeriesRule& rule) const;
  Complex ObservationResponse(Complex p) const;
  Complex SlugTransform(Complex p);
  // The test well's rules [0], the observation well's [1] and those of the observation
  // point seen from the test well [2], kept while their screens stay.
  mutable SeriesRule m_rules[3];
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

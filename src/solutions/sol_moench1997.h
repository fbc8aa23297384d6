#pragma once
// Moench (1997): an unconfined aquifer with delayed gravity response pumped by a
// finite-diameter well with wellbore storage and skin, observed by wells with
// their own storage delay. The water table drains with the constant alpha; the
// Mathias-Butler (2006) variants replace that drainage by an unsaturated zone of
// one, two or three parameters. Every member sums a series over the roots of
// eps tan(eps) = c(p) in the Laplace domain; t_D = T t / (S r_w'^2).

#include "numerics/complex_bessel.h"
#include "solutions/sol_unconfined_base.h"
#include "solutions/water_table_tail.h"

namespace veld {

struct WaterTableTailGeometry;

class CSolMoench1997 : public CSolUnconfinedBase {
public:
  // T, S, Sy, beta, Sw, r(w), r(c), alpha.
  CSolMoench1997();

  void SetParameters(const double* pValues, double dRatio) override;
  int InitParameters(SolutionHost& host) override;
  void StoreParameters(SolutionHost& host) override;
  double DimensionlessTimeFactor(double r, double rw) const override;
  double DimensionlessDrawdown(double t) override;
  // The series from the pass's first term on; later passes of one Stehfest term
  // resume where the one before left off.
  double LaplaceSolution(double p, int k) override;
  // The series at complex p (the Mathias-Butler three-parameter model's inversion).
  Complex ComplexLaplaceSolution(Complex p) override;

  // The right side c of the eigenvalue equation eps tan(eps) = c.
  virtual Complex UnsaturatedFunctionComplex(Complex p);
  virtual double UnsaturatedFunction(double p);
  // The inversion of the transform at tD.
  virtual double InvertTransform(double tD);

  double m_dBetaRef = 0.1;          // beta at the reference distance (parameter 4)
  double m_dWellRadiusFit = 0.1;    // r(w) of the first pumping well
  double m_dCasingRadiusFit = 0.1;  // r(c) of the first pumping well
  double m_dAlpha = 1e30;           // drainage constant
  double m_dSigma = 0.01;           // S / Sy

  // Model quantities of the last evaluation.
  double m_dRadiusPrime = 0.1;  // r_w'
  double m_dRadiusD = 1.0;      // r / r_w'
  double m_dBeta = 0.1;         // beta at the evaluated distance
  double m_dStorageD = 0.0;     // W_D
  double m_dObsStorageD = 0.0;  // W_D'
  double m_dSumTimeD = 0.0;     // PeriodSumTime of the value under way in t_D
  double m_dAlphaD = 1e30;      // alpha_D
  double m_dVerticalD = 0.0;    // beta_w = Kz/Kr (r_w'/b)^2
  int m_nTerms = 25;            // N
  int m_nSummedTerms = 25;      // terms the real series sums before it estimates the rest

protected:
  // Each term is a weight of its mode times a function of psi alone: the well-face
  // sum weighs K0(psi)/(psi K1(psi)), the observation sum K0(r_D psi)/(psi K1(psi)).
  // The well-face weights sum to 1 whatever the screen (Parseval's identity for the
  // modes cos(eps z) of the source's screen), the observation weights to the mean over
  // the observation point of the source screen's indicator; what the first terms leave
  // of them tells the size of the rest of the series.
  template <class T>
  struct SeriesState {
    T start{};           // where the next root's search starts
    T well{};            // the well-face sum so far
    T observed{};        // the observation sum so far
    T wellWeight{};      // the well-face weights so far
    T observedWeight{};  // the observation weights so far
    T c{};               // the right side of the eigenvalue equation
    // The last terms summed, by index modulo kKept, for the part of the tail that
    // oscillates about its trend: the root, and for each sum the factor of the weight
    // that follows the trend and the term's function of psi.
    struct Kept {
      T eps, wellFactor, wellKernel, observedFactor, observedKernel;
    };
    static constexpr int kKept = 6;
    Kept kept[kKept]{};
    int last = 0;  // the index of the last term summed
  };
  // Terms first..last of the series at p (psi^2 = psiFactor p + beta_w eps^2).
  template <class T>
  void SumSeries(T p, T c, int first, int last, double dPsiFactor, SeriesState<T>& s) const;
  // The observation factor's own scale, that of the waves it is made of: 1/(eps (t' - b'))
  // on a screen, 1/eps for a full one, 1 at a piezometer.
  template <class T>
  T ObservedScale(T eps) const;
  // The well-face sum with the positive skin of the first pumping well.
  template <class T>
  T WellFaceSum(const SeriesState<T>& s) const;
  // 2 X / (L p (1 + p W_D s_w)), X the well-face or the delayed observation sum.
  template <class T>
  T PumpingTransform(T p, const SeriesState<T>& s) const;

  // The real series of Stehfest term k for this pass (all terms unless a family
  // limits the terms per pass).
  SeriesState<double> PassSeries(double p, int k);
  // The terms beyond the last summed: the weights left over times the mean of the psi
  // function over a tail whose weights fall off as 1/eps^2, as those of the modes do.
  template <class T>
  SeriesState<T> WithTail(T p, const SeriesState<T>& s) const;
  // A fully penetrating source seen at its face or by a fully penetrating well: the weights
  // are sin^2 eps / (eps times the mode's norm) at both, a smooth function of the root that no
  // screen's end makes oscillate from term to term.
  bool SmoothWeights() const;
  // Smooth weights, or waves of the screens that the tail's estimate sums beyond the last
  // term, each far enough from the trend (see kMinWaveGap): the series then sums at most 40
  // terms (80 with waves), else 200.
  bool TailSummable() const;
  // Where the weights oscillate and TailSummable, the sum over the tail of their departure
  // from the trend times the departure of the term's function of psi from the tail's mean
  // (well and observation), which the estimate of the tail leaves out.
  template <class T>
  void AddOscillatingTail(T meanWell, T meanObserved, SeriesState<T>& t) const;
  // The mean of the observation kernel over the tail where the weights' trend turns at
  // eps ~ |c| (a screen's end at the water table seen from it): weighed by that trend, the
  // waves' factor of it trendAt(eps).
  template <class T, class TrendAt>
  T TurningObservedMean(T p, T E, T c, TrendAt trendAt) const;
  // A piezometer just below the water table seen from a fully penetrating source, where the
  // observation weights' waves stand too near the trend to be summed beyond the last term;
  // likewise a source screened from the water table seen at a piezometer or a screen, and a
  // screen seen from a fully penetrating source.
  bool BelowWaterTable() const;
  // A piezometer just below the water table seen from a fully penetrating source, where the
  // observation terms beyond the last are summed outright and the well-face weights are smooth:
  // the series needs no more terms than where it estimates the whole tail.
  bool OutrightPiezometer() const;
  // There the observation terms beyond the last summed, outright (see the definition).
  template <class T>
  T BelowWaterTableTail(T p, const SeriesState<T>& s) const;
  // Whether the observation terms beyond the last root eJ, of the weight's waves, could add
  // nothing to sum, the kernel at eJ given.
  template <class Weight>
  bool Negligible(const Weight& weight, Complex psiP, Complex eJ, Complex c, Complex sum, Complex kernel) const;
  // The radius of the circle about psi at eJ beyond which the rays' nodes do not go where
  // sigma p holds psi still (see CHeldKernel), 0 where they go too far for one.
  template <class Weight>
  double HeldRadius(const Weight& weight, const WaterTableTailGeometry& g, Complex psiP, Complex eJ) const;
  // The sum of all observation weights (see SeriesState).
  double ObservationWeightTotal() const;
  // The last term of pass R.
  int PassLastTerm(int R) const;
  // 1, or sigma for the families that run in the time of Sy.
  double PsiFactor() const { return m_bSyTime ? m_dSigma : 1.0; }

  bool m_bFirstSource = true;
  bool m_bSyTime = false;

private:
  static constexpr int kCacheSize = 21;
  SeriesState<double> m_cache[kCacheSize];
  // The observation kernel's K0 centres along the rays beyond the last term, shared by the
  // transforms of one drawdown (emptied with each): where sigma p is small beside beta_w eps^2
  // the rays of every transform pass the same arguments r_D psi.
  mutable CK0CentrePool m_rayCentres;
  // The rays beyond the last term past their first panel, with the observation kernel's
  // coefficients there, shared by the transforms on the contour (keyed on all they depend on: no
  // value depends on what they held).
  mutable CWaterTableRays m_tailRays;
};

// The unconfined-zone function of one parameter a(c) (per length) in place of
// the drainage constant; the time is that of Sy, sigma t_D.
class CSolMathiasButler2006 : public CSolMoench1997 {
public:
  CSolMathiasButler2006();

  Complex UnsaturatedFunctionComplex(Complex p) override;
  double UnsaturatedFunction(double p) override;
  // W_D and W_D' times sigma, then Stehfest at sigma tD.
  double InvertTransform(double tD) override;

  double m_dCapillaryAc = 1.0;   // a(c)
  double m_dCapillaryAk = 1.0;   // a(k)
  double m_dUnsaturatedB = 1.0;  // b(u)

protected:
  // a (sqrt(1 + 4p/(a beta_w)) - 1) / 2 with a = b a(c), p / beta_w for small p.
  template <class T>
  T OneParameterFunction(T p) const;
  // W_D and W_D' into the time of Sy.
  void ScaleStorageToSy();
};

// An unsaturated zone of finite thickness b(u).
class CSolMathiasButler2006TwoParam : public CSolMathiasButler2006 {
public:
  CSolMathiasButler2006TwoParam();
  Complex UnsaturatedFunctionComplex(Complex p) override;
  double UnsaturatedFunction(double p) override;

protected:
  // a (s (1 + q)/(1 - q) - 1) / 2, s = sqrt(1 + 4p/(a beta_w)), q = e^(-a b(u)/b s) (1 - s)/(1 + s).
  template <class T>
  T TwoParameterFunction(T p) const;
};

// Separate exponents a(c) of the moisture content and a(k) of the conductivity.
class CSolMathiasButler2006ThreeParam : public CSolMathiasButler2006TwoParam {
public:
  CSolMathiasButler2006ThreeParam();
  Complex UnsaturatedFunctionComplex(Complex p) override;
  // As the two-parameter model when the exponents agree, else one de Hoog pass (M = 7)
  // on the shift for a tenth of its tolerance.
  double InvertTransform(double tD) override;

  bool ExponentsAgree() const;
};

// A single- or multi-well slug test: the radii are the test well's.
class CSolMoench1997Slug : public CSolMoench1997 {
public:
  CSolMoench1997Slug();

  double Displacement(double t) override;
  double LaplaceSolution(double p, int k) override;
  // Until the series has all its terms, or two passes agree to 1e-3.
  bool InversionConverged(double dValue, double dPrevious) override;
};

}  // namespace veld

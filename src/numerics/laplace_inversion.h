#pragma once
// Numerical inversion of Laplace transforms. Five schemes, each on its own so
// that the solution layers, the tests and the benchmarks share one home:
//   - Gaver-Stehfest on the real axis (weights per N, the weighted sum);
//   - Talbot's contour of fixed shape (Abate and Valko 2004), also a weighted
//     sum, of complex samples;
//   - a hyperbolic contour (Weideman and Trefethen 2007) whose one set of samples
//     serves a window of times;
//   - de Hoog, Knight and Stokes (1982): a quotient-difference continued
//     fraction of fixed order on a complex Fourier contour;
//   - the plain Fourier series of Crump (1976), optionally accelerated by
//     Wynn's epsilon algorithm;
//   - an adaptive de Hoog variant that extends the continued fraction two
//     terms at a time until successive approximants agree.
// Every scheme that iterates has a cap and says whether it met its test.

#include <algorithm>
#include <array>
#include <complex>
#include <vector>

#include "numerics/complex_arithmetic.h"
#include "numerics/function_ref.h"

namespace veld {

using Complex = std::complex<double>;

// F(p) at a real p; i is the 1-based index of the Stehfest term being formed.
using RealTransformRef = FunctionRef<double(double dP, int i)>;
// F(p) at a complex p.
using ComplexTransformRef = FunctionRef<Complex(Complex p)>;

// ---------------------------------------------------------------- Stehfest

// Term counts outside 2..kMaxStehfestN, or odd ones, are brought to the nearest
// even count in that range: odd N has no Stehfest weights, and above about 20
// the alternating weights lose every digit in double arithmetic.
inline constexpr int kMaxStehfestN = 20;
int NormalizeStehfestN(int nN);

// Terms for a transform exact to rounding (closed forms in K0, K1, tanh) whose response
// rises steeply at its arrival: 8 terms are off by up to a few per cent between 1e-3 and
// 1e-2 of the later drawdown, 14 by about 1e-4. The weights' rounding grows with N (their
// magnitudes sum to 7e8 at 14) and shows where a recovery subtracts two drawdowns of
// nearly equal size: 14 leave that difference within about 1e-5 of itself down to 1e-3
// of the largest drawdown, 16 already 1e-4 to 1e-3.
inline constexpr int kFrontStehfestN = 14;
// Long after the front the same response is a slow function of ln t, which 10 terms invert
// within a few 1e-6 of it as 14 do, and with less rounding: every sample carries about 1e-16 of
// the drawdown, which 14 terms' weights magnify to a few 1e-8 of it and 10 terms' to
// 1e-10. A recovery reads the small difference of two such late drawdowns (1e-2 of each
// is common), where 14 terms left noise of 1e-6 of it that moved with every rounding-sized
// change of t or of a parameter. Late, families that give their front's time take 10.
inline constexpr int kLateStehfestN = 10;
// A held head raises no such front at an observation point (8 terms are within 3e-4 of
// 14 there), and the recovery after it convolves hundreds of inversions a value: the
// constant-head members of those families keep 8.
inline constexpr int kHeldHeadStehfestN = 8;

// Fills weights[1..N] with the Gaver-Stehfest coefficients (weights[0] = 0):
// V_i = (-1)^(N/2+i) sum_k k^(N/2) (2k)! / ((N/2-k)! k! (k-1)! (i-k)! (2k-i)!),
// k from floor((i+1)/2) to min(i, N/2). N is normalised first; returns the N used.
int ComputeStehfestWeights(int nN, std::vector<double>& weights);

// (ln 2 / t) sum_i V_i F(i ln 2 / t, i) over the N weights held in weights[1..N].
double StehfestSum(const std::vector<double>& weights, int nN, double dT, RealTransformRef F);

// ------------------------------------------------------------------ Talbot

// The fixed Talbot contour of M samples: f(t) = (1/t) sum_k Re(w_k F(z_k / t)), with
// z_k = (2M/5) theta (cot theta + i) and w_k = (2/5) exp(z_k) (1 + i sigma(theta)) at
// theta = k pi / M (halved at k = 0). Where Stehfest's error is a share of the whole
// response's range (an exponential approach to a steady state keeps about 1e-3 of it at
// N = 8, long after the response has settled), the contour's falls off with M, about
// 10^(-0.6 M) of it; the samples are complex, singularities on the negative real axis.
// The fixed-cost inversion of a transform evaluated directly: de Hoog's fixed pass takes
// 21 samples and a continued fraction for the accuracy 16 samples give here.
struct TalbotRule {
  std::vector<Complex> nodes, weights;
};
TalbotRule ComputeTalbotRule(int nM);
double TalbotSum(const TalbotRule& rule, double dT, ComplexTransformRef F);
// The inverse of F, real on the real axis, with a conjugate pair of simple poles at pole and
// conj(pole) (residue at pole given) taken out of it: the rest, whose singularities all lie
// on the negative real axis, on the contour, and 2 Re(residue exp(pole t)) added back. A
// lightly damped oscillation puts such a pair near the imaginary axis, which the contour
// encloses only while |Im pole| t stays below about 0.6 M: beyond, the plain sum loses the
// oscillation (with 16 samples tens of per cent of it after a few swings).
double TalbotSumLessPoles(const TalbotRule& rule, double dT, ComplexTransformRef F, Complex pole, Complex residue);
// Several transforms inverted from one set of samples: F(p) gives all N at p, where
// they share work that costs far more than the sums.
template <size_t N, class Transforms>
std::array<double, N> TalbotSums(const TalbotRule& rule, double dT, Transforms&& F) {
  std::array<double, N> sums{};
  for (size_t k = 0; k < rule.nodes.size(); ++k) {
    const std::array<Complex, N> values = F(rule.nodes[k] / dT);
    for (size_t j = 0; j < N; ++j) sums[j] += std::real(rule.weights[k] * values[j]);
  }
  for (double& s : sums) s /= dT;
  return sums;
}

// ------------------------------------------------------------- Hyperbola

// The trapezoid rule on the hyperbola z(u) = mu (1 + sin(i u - alpha)) for every t of a
// window [t0, L t0]: f(t) = (1/t0) sum_k Im(w_k exp(z_k t / t0) F(z_k / t0)), k = 0..N, with
// z_k = z(k h) and w_k = (h / pi) z'(k h), halved at k = 0 (the conjugate half of the
// contour by symmetry; F real on the real axis, its singularities on the negative real
// axis). Talbot's contour is made for one t; this one's samples are shared by every t of
// the window, at an error that falls about tenfold with every two samples more.
struct HyperbolaRule {
  std::vector<Complex> nodes, weights;  // z_k and w_k for t0 = 1
  double dSpan = 1.0;                   // L
};
HyperbolaRule ComputeHyperbolaRule(int nN, double dMu, double dAlpha, double dStep, double dSpan);
// 25 samples for a window of L = 2^(8/3), nine nodes of a grid of three an octave. mu, alpha
// and h were chosen for the smallest of the largest errors over transforms with known
// inverses: branch points at 0 (1/sqrt p, ln p / p, 1/(p (1 + sqrt p))), poles on the
// negative axis (1/(p + a), 1/(p + 1)^2), fronts (exp(-a sqrt p) / p and / sqrt p, 2 K0(a
// sqrt p) / p), at 41 times across the window: 2e-13 of their range at the best, 3e-11
// with each parameter 5 % off it, where Talbot's 16 samples at one time leave 1.5e-10.
const HyperbolaRule& WindowHyperbolaRule();
// The N transforms F(p) gives at once inverted at the times t[i] (in the window [t0, L t0])
// from one set of samples: value[i][j] is the jth at times[i], and size[i][j] the sum of
// the moduli of its terms, which the samples' rounding errs by a share of. The samples are
// taken at the window's start: a response that falls by orders of magnitude across the
// window keeps that error, a share of its size there, where Talbot's contour for one time
// keeps a share of its size at that time.
template <size_t N, size_t nTimes>
struct HyperbolaInverses {
  std::array<std::array<double, N>, nTimes> value{}, size{};
};
// The factors w_k exp(z_k x_i) of a rule's terms at the ratios x_i = t_i / t0 and their
// moduli ([k * nTimes + i]). A table whose windows' times stand in the same ratios to
// their starts (a grid of times in powers of 2) makes them once: they were about a fifth
// of what a window cost beside its transforms' series, and are the same in every window.
struct HyperbolaFactors {
  std::vector<double> ratios;
  std::vector<Complex> w;
  std::vector<double> moduli;
};
HyperbolaFactors ComputeHyperbolaFactors(const HyperbolaRule& rule, const double* ratios, size_t nTimes);
// Node k's factors at the ratios.
void HyperbolaNodeFactors(const HyperbolaRule& rule, size_t k, const double* ratios, size_t nTimes,
                          Complex* w, double* moduli);
// Node k's terms of HyperbolaSums from its factors w and moduli (at the window's times)
// and its transforms, added to r before the division by t0. A term's modulus is the
// product of its factors' moduli, each taken once; of the product of a factor and a
// transform the imaginary part alone is taken (the full product's check for NaN was a
// tenth of the sum).
template <size_t N, size_t nTimes>
void AddHyperbolaNode(const Complex* w, const double* moduli, const std::array<Complex, N>& values,
                      HyperbolaInverses<N, nTimes>& r) {
  double re[N], im[N], valueModuli[N];
  for (size_t j = 0; j < N; ++j) {
    re[j] = values[j].real();
    im[j] = values[j].imag();
    valueModuli[j] = Modulus(values[j]);
  }
  for (size_t i = 0; i < nTimes; ++i) {
    const double wr = w[i].real(), wi = w[i].imag(), m = moduli[i];
    std::array<double, N>& value = r.value[i];
    std::array<double, N>& size = r.size[i];
    for (size_t j = 0; j < N; ++j) {
      value[j] += wr * im[j] + wi * re[j];
      size[j] += m * valueModuli[j];
    }
  }
}
// pFactors, where given, serves a window whose ratios are its own, bit for bit.
template <size_t N, size_t nTimes, class Transforms>
HyperbolaInverses<N, nTimes> HyperbolaSums(const HyperbolaRule& rule, double t0,
                                           const std::array<double, nTimes>& times, Transforms&& F,
                                           const HyperbolaFactors* pFactors = nullptr) {
  std::array<double, nTimes> ratios;
  for (size_t i = 0; i < nTimes; ++i) ratios[i] = times[i] / t0;
  const bool bKnown = pFactors && pFactors->ratios.size() == nTimes &&
                      pFactors->w.size() == rule.nodes.size() * nTimes &&
                      std::equal(ratios.begin(), ratios.end(), pFactors->ratios.begin());
  HyperbolaInverses<N, nTimes> r;
  std::array<Complex, nTimes> w;
  std::array<double, nTimes> moduli;
  for (size_t k = 0; k < rule.nodes.size(); ++k) {
    const std::array<Complex, N> values = F(rule.nodes[k] / t0);
    const Complex* pW = w.data();
    const double* pModuli = moduli.data();
    if (bKnown) {
      pW = pFactors->w.data() + k * nTimes;
      pModuli = pFactors->moduli.data() + k * nTimes;
    } else {
      HyperbolaNodeFactors(rule, k, ratios.data(), nTimes, w.data(), moduli.data());
    }
    AddHyperbolaNode(pW, pModuli, values, r);
  }
  for (size_t i = 0; i < nTimes; ++i)
    for (size_t j = 0; j < N; ++j) {
      r.value[i][j] /= t0;
      r.size[i][j] /= t0;
    }
  return r;
}

// ------------------------------------------------------------------ de Hoog

// The de Hoog, Knight and Stokes inversion, held to its tolerance. One pass samples
// the transform on the contour shifted for a tolerance, gamma = alpha - ln(tol)/(2T),
// and evaluates the continued fraction of 2M terms; M starts at the given order and is
// doubled (the samples kept) while the last two approximants differ by more than a
// tenth of the tolerance. The shift leaves an error of about tol f(t + 2T)/f(t)
// relative, which passes the tolerance for a rising f (the Theis inverse at t_D = 1:
// 1.8 times), so a second pass is made at a ten times smaller shift tolerance: when the
// two agree within 0.8 of the tolerance the first result stands; when a ninth of their
// difference (the shift error left in the second) is within 0.6 of it, the second
// stands; else the next pair is compared, up to kMaxShiftLevels passes beyond the
// first and only as deep as the rounding, amplified by exp(gamma t), stays well below
// the tolerance (so a tolerance near the rounding limit, like 1e-12, keeps the first
// pass and is not shown). The Theis inverse at the defaults takes two passes, 30
// transform evaluations.
class CDeHoogInversion {
public:
  void SetParameters(int nM, double dAlpha, double dTolerance);
  int GetM() const { return m_nM; }
  double GetAlpha() const { return m_dAlpha; }
  double GetTolerance() const { return m_dTolerance; }

  double Invert(ComplexTransformRef F, double dT);
  // The passes on deeper shifts only show the shift error of the first pass, at the cost
  // of a pass each. Without them Invert makes one pass on the shift for a tenth of the
  // tolerance (its fraction still doubled in order until settled), and Converged()
  // reports false.
  void SetShiftCheck(bool bOn) { m_bShiftCheck = bOn; }
  // A fraction whose last two approximants differ by less than this in the result's own
  // units has settled whatever the value (0, the default: only relative to the value). For a
  // transform whose rounding is known in absolute terms: below it, doubling M never settles.
  void SetSettledFloor(double dFloor) { m_dSettledFloor = dFloor; }

  // False when the last inversion could not show its result within the tolerance
  // (the result is then that of the last pass, the most accurate one).
  bool Converged() const { return m_bConverged; }
  // The error estimate of the result returned, relative: its change to the next pass,
  // or for a deeper pass that stands a ninth of its change from the pass before.
  double ErrorEstimate() const { return m_dErrorEstimate; }
  int EvaluationCount() const { return m_nEvaluations; }

  // One pass of fixed order on a contour fixed in advance, for a transform that is a
  // series summed block by block on every sample at once (the samples of earlier blocks
  // are kept, so the contour may not move): sample k = 0..2M is F(gamma + i k h) for the
  // contour of time dT at this object's alpha and tolerance.
  struct Contour {
    double dGamma = 0.0, dStep = 0.0;
    Complex Node(int k) const { return {dGamma, k * dStep}; }
  };
  Contour FixedContour(double dT) const;
  // The inverse at dT from the 2M + 1 samples taken on FixedContour (dT) (a_0 not halved).
  // A transform evaluated directly at a fixed cost goes to Talbot's contour (TalbotSum),
  // which needs fewer samples and no continued fraction for the same accuracy.
  double InvertSamples(const Complex* pSamples, int nM, double dT);

  // One pass (as without the shift check) for a time dT on the contour of a later time
  // dContourT >= dT, whose shift error, tol f(1.6 dContourT + dT), stays near that of dT's own
  // contour, tol f(2.6 dT), from about dT >= dContourT / 2 on where f rises no faster than a
  // power of time (at an arrival front both exceed the value). Where bSameTransform, F is the transform
  // of the samples the pass before kept: those on this contour serve again, and only the
  // samples a deeper fraction needs are taken. The samples are kept for the next pass.
  // Values at several times of one transform (the periods of a pumping test summed at one
  // time) then cost one inversion, and share its error instead of each adding its own.
  double InvertOnContour(ComplexTransformRef F, double dT, double dContourT, bool bSameTransform);

  static constexpr int kMaxM = 40;           // M is doubled up to this order at most
  static constexpr int kMaxShiftLevels = 4;  // passes beyond the first, each shift ten times deeper

private:
  struct PassResult {
    double dValue = 0.0;
    bool bLowered = false;          // the shift was lowered below the one asked for (gamma t > 708)
    bool bFractionSettled = false;  // the last two approximants agreed within a tenth of the tolerance
    int nSampled = 0;               // samples in m_a, on the contour below
    double dGamma = 0.0, dStep = 0.0;
  };
  // A pass for dT on the contour of dContourT, the first nKept samples in m_a already taken.
  PassResult Pass(ComplexTransformRef F, double dT, double dContourT, double dShiftTolerance, int nKept = 0);
  double OnePassShift() const;
  // Re A(2M)/B(2M) and Re A(2M-1)/B(2M-1) of the samples held; 0 for both when the
  // final A or B vanishes (both parts below the q-d floor).
  void Fraction(int M, double dT, double h, double& dValue, double& dLower);

  int m_nM = 7;                // half the number of continued-fraction terms to start with
  double m_dSettledFloor = 0.0;  // see SetSettledFloor
  double m_dAlpha = 0.0;       // abscissa of convergence of F
  double m_dTolerance = 1e-4;  // relative accuracy to hold; sets the contour shift
  std::vector<Complex> m_a;    // samples on the contour, a_0 halved
  std::vector<Complex> m_c;    // continued-fraction coefficients c(0..2M)
  std::vector<Complex> m_qd;   // quotient-difference work table: q in [0, 2M), e in [2M, 4M)
  bool m_bShiftCheck = true;  // confirm the first pass by passes on deeper shifts
  // The samples InvertOnContour kept in m_a: how many, and the contour they lie on.
  int m_nKept = 0;
  double m_dKeptGamma = 0.0, m_dKeptStep = 0.0;
  bool m_bConverged = true;
  double m_dErrorEstimate = 0.0;
  int m_nEvaluations = 0;
};

// ------------------------------------------------------------ Fourier series

class CFourierInversion {
public:
  void SetParameters(int nN, double dAlpha, double dTolerance);
  void SetAcceleration(bool bOn) { m_bAccelerate = bOn; }
  // The second series behind Converged() doubles the cost of a value; a caller that
  // never reads Converged() turns it off (it then reports false).
  void SetConvergenceCheck(bool bOn) { m_bCheck = bOn; }
  int GetTermsPerBlock() const { return m_nN; }
  double GetAlpha() const { return m_dAlpha; }
  double GetTolerance() const { return m_dTolerance; }

  double Invert(ComplexTransformRef F, double dT);

  // One step of Wynn's epsilon algorithm on the rising diagonal E(1..i) kept in
  // this object: s is the i-th partial sum. For odd i the result is the
  // accelerated estimate of the limit. A vanishing difference sets bRestart and
  // returns 0; the caller then starts the diagonal again with i = 1.
  double WynnEpsilonStep(double s, int i, bool& bRestart);

  // True only when the last result is shown to meet the tolerance: the series met its
  // stop test, and a second series on a contour shifted for a tenth of the tolerance
  // agrees with it within half the tolerance. False also at the term cap.
  bool Converged() const { return m_bConverged; }
  int TermCount() const { return m_nTerms; }

  // The series is summed at least this far before it is tested.
  static constexpr int kMinTerms = 98;
  // A series that has not met its test after this many terms is taken as it stands.
  static constexpr int kMaxTerms = 50000;

private:
  // The series on the contour shifted for dShiftTolerance; bMet tells whether it met
  // its stop test (else it ran to the cap), nTerms how many terms it summed.
  double Sum(ComplexTransformRef F, double dT, double dShiftTolerance, bool& bMet, int& nTerms);

  int m_nN = 10;  // terms per block
  double m_dAlpha = 0.0;
  double m_dTolerance = 1e-5;
  bool m_bAccelerate = false;     // Wynn's epsilon acceleration of the partial sums
  bool m_bCheck = true;           // sum the second series behind Converged()
  std::vector<double> m_epsilon;  // the epsilon diagonal E(1..i), 1-based
  bool m_bConverged = true;
  int m_nTerms = 0;
};

// ---------------------------------------------------------- adaptive de Hoog

class CAdaptiveDeHoogInversion {
public:
  void SetParameters(double dAlpha, double dTolerance, int nMaxEvaluations);
  double GetAlpha() const { return m_dAlpha; }
  double GetTolerance() const { return m_dTolerance; }
  int GetEvaluationLimit() const { return m_nMaxEvaluations; }
  // The evaluation limit until SetParameters gives another.
  static constexpr int kDefaultEvaluations = 5000;

  double Invert(ComplexTransformRef F, double dT);

  // The two steps of one extension: two more coefficients (false when the
  // quotient-difference table meets an exactly zero divisor), then the newest
  // approximant of the continued fraction with its tail estimate.
  bool ExtendQDTable(ComplexTransformRef F);
  void EvaluateContinuedFraction(double dT);

  int EvaluationCount() const { return m_nEvaluations; }
  // Absolute error estimate, relative error estimate, and tolerance/10 plus the latter.
  double AbsoluteError() const { return m_dError[0]; }
  double RelativeError() const { return m_dError[1]; }
  double ErrorBound() const { return m_dError[2]; }
  // False when the last inversion stopped at the evaluation limit or on a zero divisor.
  bool Converged() const { return m_bConverged; }

private:
  Complex Sample(ComplexTransformRef F, int k);

  double m_dAlpha = 0.0;
  double m_dTolerance = 1e-5;
  int m_nMaxEvaluations = kDefaultEvaluations;
  bool m_bFirstPass = true;
  int m_nOrder = 2;  // m: the fraction has 2m + 1 coefficients
  int m_nStart = 1;  // n: the next extension starts at K = 2n
  int m_nEvaluations = 0;
  double m_dGamma = 0.0;                  // real shift of the contour
  double m_dStep = 0.0;                   // h' = pi / T'
  double m_dApprox[3] = {0.0, 0.0, 0.0};  // the one before, previous, newest
  double m_dError[3] = {0.0, 0.0, 0.0};
  bool m_bConverged = true;
  Complex m_aLast;           // the last sample, carried from one pass to the next
  std::vector<Complex> m_c;  // continued-fraction coefficients c(0..2m)
  std::vector<Complex> m_d;  // rising diagonal of the quotient-difference table
};

}  // namespace veld

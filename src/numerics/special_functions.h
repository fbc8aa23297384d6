#pragma once
// Special functions of real argument: error function, exponential integral (the
// Theis well function), the Hantush leaky well function, an Euler accelerator for
// alternating series, modified Bessel functions, gamma and Student's t.
//
// Every function here is reentrant: none keeps state between calls except the
// accelerator and the leaky series, whose state lives in the CSeriesAccelerator or
// CLeakyWellSeries object its caller owns.
// Two calls in one expression, or two series accelerated side by side, are safe.
// Nothing throws; overflow, underflow and the poles give the sentinels of
// platform/numeric_guards.h, as documented at each function; the well functions and
// K0, K1 give NaN for a NaN argument.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/numeric_guards.h"

namespace veld {

// ---------------------------------------------------------------------------
// Error function and exponential integral

// erf(x) by a five-term rational approximation; absolute error <= 1.5e-7.
// |x| <= 1e-4 gives 2x/sqrt(pi); x*x > 700 gives exactly +-1.
double Erf(double x);

// erfc(x) = 1 - erf(x): below x = 0.5 as 1 - Erf(x) (relative error < 3.1e-7 there),
// from 0.5 on in relative terms, good to a few units of epsilon up to the underflow.
// Exactly 0 for x > 0 with x*x > 700 (exactly 2 for such x < 0).
double Erfc(double x);

// erf(z + w) - erf(z - w), w >= 0: the normalised Gaussian's weight over the window
// of half-width w about z (even in z). A window narrow beside the Gaussian's scale
// (w max(1, |z|) <= 0.25) is summed by 10-point Gauss-Legendre (relative error below
// 1e-10): there the two erf values would cancel down to Erf's absolute error. A
// wider one is a difference of Erfc tails (relative terms) beyond |z| - w >= 0.5, else
// of Erf values (absolute error 3e-7, the window's weight then exceeding 0.1).
double ErfWindow(double z, double w);

// E1(u) = W(u), the Theis well function, u > 0; NaN gives NaN.
// u < 1: polynomial, absolute error < 2.3e-7; 1 <= u <= 70: rational, relative error
// < 3.4e-8; u > 70: kWellFunctionTiny (1e-100, positive so that it may still divide).
// Defined for u > 0 only (0 gives infinity, a negative u NaN).
double WellFunctionW(double u);
// e^u W(u), u > 0, by the same approximations (without kWellFunctionTiny's floor: the rational form
// holds for every u >= 1, tending to 1 / u), for quotients such as e^-u / W(u) far out.
double ScaledWellFunctionW(double u);

// Hantush W(u, beta) = integral from u to infinity of exp(-y - beta^2/(4y))/y dy,
// beta = r/B >= 0. With e = beta^2/(4u): for e <= u and u <= 3 the Cauchy product of the
// series in E_{n+1}(u) with that of e^e (at most 30 terms, stopping from the third on
// when a term is at most dTol times the first one), for e <= u and u > 3 a Gauss-Legendre
// rule on the integral, and for e > u Hantush's identity W(u, beta) = 2 K0(beta) -
// W(e, beta), the second term from the first two routes (left out where it is below
// dTol/100 of the result). Callers pass dTol = 1e-7 or a tolerance of their own; with
// 1e-7 the relative error stays below 1e-8 wherever W >= 1e-30, with 1e-15 below 1e-11
// (beta = 0 gives WellFunctionW(u) itself, with that function's error).
// u > 70 gives kWellFunctionTiny whatever beta; a NaN argument gives NaN.
double LeakyWellFunction(double u, double beta, double dTol);

// LeakyWellFunction at one u for many beta (the terms of Hantush's partial-penetration
// series). The inner sums of the series at u depend on u alone: they are formed once,
// as far as the betas asked for so far have needed them, and each further beta that
// the series serves (e <= u <= 3) costs only its powers of e. Value gives
// LeakyWellFunction's result to the bit.
class CLeakyWellSeries {
public:
  explicit CLeakyWellSeries(double u) : m_dU(u) {}
  double Value(double beta, double dTol);

private:
  // W(u, b) for e = b^2/(4u) <= u.
  double Direct(double e, double b, double dTol);
  double Series(double e, double dTol);
  void FormEntry(int n);  // entry n of E and c; n is one past the entries formed

  double m_dU;
  double m_dExpU = 0.0;                        // e^-u, once entry 0 is formed
  int m_nFormed = -1;                          // E[0..m_nFormed] and c[1..m_nFormed] hold their values
  std::array<double, kLeakyMaxTerms + 1> m_E;  // E_{n+1}(u)
  std::array<double, kLeakyMaxTerms + 1> m_c;  // sum_j (-1)^j E_{n-j+1}(u) / (j! (n-j)!)
};

// Euler transformation of an alternating series, fed one term at a time (van
// Wijngaarden's form). Each series owns one accelerator; the caller passes terms
// j = 1, 2, 3, ... in order, hands back the sum it received each time and stops by
// its own test on the change of the sum. Starting again with j = 1 discards the
// previous series.
class CSeriesAccelerator {
public:
  // Returns the new accelerated sum; for j = 1 the incoming sum is ignored and
  // half the first term comes back.
  double SeriesAccelerate(double dSum, double dTerm, int j);

private:
  std::vector<double> m_w;  // 1-based differences table; element 0 unused, never shrunk
  int m_nCount = 0;         // terms already combined
};

// ---------------------------------------------------------------------------
// Modified Bessel functions of real argument

// Scaling mode of every Bessel function below.
inline constexpr int kBesselPlain = 1;   // the function itself
inline constexpr int kBesselScaled = 2;  // I times e^(-|x|), K times e^x
// (Any mode other than kBesselScaled is taken as plain.)

// I0(x). Plain mode: |x| > 713.986 gives kBesselOverflow.
double BesselI0(double x, int nMode);
// I1(x), odd in x. Plain mode: |x| > 713.987 gives -+kBesselOverflow.
double BesselI1(double x, int nMode);
// K0(x). x <= 0 gives kBesselOverflow (in both modes), NaN gives NaN; plain mode
// x > 705.342 gives 0.
double BesselK0(double x, int nMode);
// K1(x). x < 2.23e-308 gives kBesselOverflow, NaN gives NaN; plain mode x > 705.343
// gives 0.
double BesselK1(double x, int nMode);
// K0(x) / K1(x) for x > 0 (NaN elsewhere), about 1e-15 relative: the power series near 0,
// beyond it the quotient of Cody's rational functions, whose square roots and exponentials
// cancel. A partial-penetration series needs only the quotient at its terms' arguments.
double BesselK0OverK1(double x);
// K0 and K1 times e^x, for formulas that carry the exponentials themselves.
inline double ScaledK0(double x) {
  return BesselK0(x, kBesselScaled);
}
inline double ScaledK1(double x) {
  return BesselK1(x, kBesselScaled);
}
// Both scaled at once (the logarithm, exponential or square root they share taken once), as
// ScaledK0 and ScaledK1 give them.
void ScaledK01(double x, double& k0, double& k1);
// K0 and K1 from their scaled forms, the exponential's argument capped at kMaxExpArg:
// far arguments give a tiny positive value where the plain forms underflow to 0.
inline double CappedK0(double x) {
  return ScaledK0(x) * std::exp(-std::min(x, kMaxExpArg));
}
inline double CappedK1(double x) {
  return ScaledK1(x) * std::exp(-std::min(x, kMaxExpArg));
}
// K_nu(x) of any real order (K is even in nu): orders 0 and +-1 go to BesselK0 and
// BesselK1, any other to BesselKnuGeneral with |nu|.
double BesselKnu(double x, double nu, int nMode);
// K_nu(x), x > 0, nu >= 0, by Temme's series (x <= 2), backward recurrence on the
// confluent hypergeometric function (x <= 17) or the asymptotic expansion, then
// forward recurrence in the order. nUnderflow is set to 1 when a plain-mode value
// underflowed to 0, else 0. Relative accuracy about 1e-14.
// Arguments outside the domain (x <= 0, nu < 0, not finite) give kBesselOverflow.
double BesselKnuGeneral(double x, double nu, int nMode, int& nUnderflow);
// The gamma terms of Temme's series for K_mu, |mu| <= 1/2 (real and complex argument):
// the reciprocals 1/Gamma(1 + mu) and 1/Gamma(1 - mu), g1 = (1/Gamma(1 - mu) -
// 1/Gamma(1 + mu)) / (2 mu), from its series in mu^2 for |mu| <= 0.1 where the
// difference cancels, and g2 = the reciprocals' mean.
struct TemmeGammas {
  double dRecipPlus, dRecipMinus, g1, g2;
};
TemmeGammas TemmeGammaTerms(double mu);

// Integral of K0(t) from 0 to x by its power series; x <= 0 gives 0, x >= 20 gives
// pi/2 (the true value there differs by 5.6e-10).
double IntegralK0(double x);
// Integral of K0(t) from x to infinity (pi/2 at x <= 0), relative accuracy 1e-15 x
// (exp(-x) carries x times the rounding), without the difference pi/2 - IntegralK0 (x)
// that leaves nothing beyond 20.
double IntegralK0Tail(double x);

// Zeros of J0: a constant table, entry 0 = 0 and entries 1..200 the first 200
// positive zeros rounded to ten significant digits.
class CBessel {
public:
  // Entry k of the table; k outside 0..200 gives 0.
  double GetJ0Zero(int k) const;
  int GetJ0ZeroCount() const { return 200; }
};

// ---------------------------------------------------------------------------
// Gamma function and Student's t

// Gamma(a, x), the upper incomplete gamma function, for -1 < a < 1 and x > 0 (a = 0
// is E1(x)); relative accuracy about 1e-13. Outside that domain NaN.
double UpperIncompleteGamma(double a, double x);

// Gamma(x), Cephes algorithm (relative error about 1e-15 up to |x| = 33, 1e-14 beyond,
// where Stirling's formula takes over). Zero and the negative
// integers give kGammaOverflow, as does a value beyond the range of a double.
// The sign of the result (1 or -1) is written to *pSign when pSign is given.
double GammaFunction(double x, int* pSign = nullptr);

// Quantile t of Student's distribution with df degrees of freedom and upper-tail
// probability p (P(T > t) = p), cut down (towards zero) to a multiple of 0.001.
// p = 0.025 (the two-sided 95% value of the report's confidence intervals) with
// df = 1, 2, 3 gives the tabulated 12.706, 4.303, 3.182 (df <= 0 counts as 1) and
// with df > 4000 the normal value 1.96. Otherwise df >= 4 takes the Cornish-Fisher
// expansion about the normal quantile (before the cut within 6e-4 of the exact value
// at p = 0.025, 8.1e-3 relative down to p = 1e-3; further out in the tail of a small df
// it falls short, by 3% at df = 4, p = 1e-4, but stays finite down to the smallest p)
// and df <= 3 the exact quantile.
// p > 0.5 gives minus the quantile of 1 - p; p outside (0, 1) gives 0.
double StudentT(int df, double p);

}  // namespace veld

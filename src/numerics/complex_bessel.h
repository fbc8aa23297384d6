#pragma once
// Bessel functions of complex argument, for the Laplace-domain solutions that are
// evaluated on a complex contour: K0 and K1 (Cody's approximations in complex
// arithmetic), J and Y of real order (Zhang and Jin's recurrences), and tanh.

#include <algorithm>
#include <cmath>
#include <complex>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "numerics/complex_arithmetic.h"
#include "numerics/special_functions.h"

namespace veld {

using Complex = std::complex<double>;

// What K0 and K1 give where they are undefined (Re z <= 0).
inline constexpr double kComplexBesselInfinity = 1.79e308;

// K0(z), or e^z K0(z) in kBesselScaled mode, relative error about 1e-14 in the right
// half-plane. Re z <= 0 gives (kComplexBesselInfinity, 0); plain mode with Re z > 705.342
// gives 0.
Complex ComplexBesselK0(Complex z, int nMode);
// K1(z) likewise: Re z < 2.23e-308 gives the infinity, plain Re z > 705.343 gives 0.
Complex ComplexBesselK1(Complex z, int nMode);
// The scaled forms by the names the real ones have (special_functions.h).
inline Complex ScaledK0(Complex z) {
  return ComplexBesselK0(z, kBesselScaled);
}
inline Complex ScaledK1(Complex z) {
  return ComplexBesselK1(z, kBesselScaled);
}
// Near 0, for Re q > 0 and |q| up to about 1.1 (WithinKPowerSeries), K0(q) and q K1(q) from
// their power series, from l = log(q / 2): a few terms there, fewer than Cody's fits' five
// quotients. A series whose terms take K at q and at a fixed multiple x q shares the
// logarithm (log x apart) and divides by q K1 once.
bool WithinKPowerSeries(Complex q);
void ComplexK0AndQK1NearZero(Complex q, Complex l, Complex& k0, Complex& qk1);
Complex ComplexK0NearZero(Complex q, Complex l);
// Both scaled functions at one argument: off the reach of Cody's fit the series and the
// continued fraction give them together, at the cost of one.
struct ComplexKPair {
  Complex K0, K1;
};
ComplexKPair ScaledK01(Complex z);
// Hankel's expansion of sqrt(2z/pi) e^z K_nu(z), nu = 0 (nOrder 0) or 1, for |z| >=
// kHankelReach: 16 terms there (fewer further out) keep it within 1e-17 in the right half-plane, so
// ratios of K far out need neither a square root nor Cody's rational functions.
inline constexpr double kHankelReach = 30.0;
Complex HankelKSum(Complex z, int nOrder);
// K0(z) / K1(z) likewise, from the quotient of the two series.
Complex HankelK0OverK1(Complex z);
// K0(z) / K1(z) for Re z > 0 (NaN elsewhere), about 1e-15 relative: where neither Cody's
// fit, nor the series about 0, nor Hankel's quotient reaches (|z| from 2.2 to kHankelReach
// away from the real axis), from the continued fraction of K1 / K0 alone, without the sum
// that normalizes K0 in ScaledK01: that sum takes over twice the fraction's terms there, so the
// quotient costs a fraction of the pair. A partial-penetration series needs only the quotient
// at its terms' arguments.
Complex ComplexK0OverK1(Complex z);
// K0(q) / (q K1(q)) at q = sqrt(z) (the principal root, Re q > 0), the term of a
// partial-penetration series at the test well: near 0 straight from the power series in z,
// whose quotient this is, without the root.
Complex ComplexK0OverQK1AtSquare(Complex z);
// K0(q x) / K1(q) for Re q > 0 and x >= 1, from the scaled functions (0 where the factor
// exp(-(x - 1) q) between their scalings is past exp's range): the quotient alone at x = 1;
// far out (most of a partial-penetration series' terms, and a whole contour where a
// strongly negative skin puts it beyond |q| = 1e40) from Hankel's sums, whose square roots
// cancel but for sqrt(1/x); off the well q x mostly lies beyond Hankel's reach, where his
// sum saves K0's fraction.
Complex ComplexK0xOverK1(Complex q, double x);
// The capped forms likewise, the cap on the real part of the exponent.
// (K0 itself within its range: below Re z = 1 the scaled form is the plain one times e^z,
// which the cap's factor would take out again; the factor by modulus and angle, as the
// library's complex exponential minds infinities.)
inline Complex CappedK0(Complex z) {
  if (z.real() <= 700.0) return ComplexBesselK0(z, kBesselPlain);
  return ScaledK0(z) * std::polar(std::exp(-std::min(z.real(), kMaxExpArg)), -z.imag());
}
inline Complex CappedK1(Complex z) {
  return ScaledK1(z) * std::polar(std::exp(-std::min(z.real(), kMaxExpArg)), -z.imag());
}

// K0 about a centre z0 (Re z0 > 0) by its Taylor series, for a series whose terms take K0
// at many arguments close together: K0 and K1 once at the centre, then 19 terms a value,
// a fraction of the continued fraction's cost off the real axis. The coefficients come
// from K0's equation z y'' + y' - z y = 0:
//   a_(k+2) = (z0 a_k + a_(k-1) - (k + 1)^2 a_(k+1)) / (z0 (k + 1)(k + 2)),
// a_0 = K0(z0), a_1 = -K1(z0). Within |z - z0| <= min(|z0| / 10, 1) the remainder is
// below 1e-17 of the value (the series converges within |z0|, and far out, where K0
// falls like e^-z, its terms go as 1/k!). Plain K0: a centre beyond Re z0 = 700 reaches
// nothing.
class CComplexK0Taylor {
public:
  static constexpr int kOrder = 18;
  // bPair false leaves out the bounds that Pair() cuts its degree by: a centre asked for
  // values alone (operator()) costs a third less.
  explicit CComplexK0Taylor(Complex z0, bool bPair = true);
  // The centre and the reach.
  Complex Centre() const { return m_z0; }
  double Reach() const { return m_dReachNorm > 0.0 ? std::sqrt(m_dReachNorm) : 0.0; }
  // Whether z lies within the series' reach.
  bool Reaches(Complex z) const { return std::norm(z - m_z0) <= m_dReachNorm; }
  // (Products without the library's recovery of infinities, which doubled a value's cost.)
  Complex operator()(Complex z) const {
    const Complex d = z - m_z0;
    Complex v = m_a[kOrder];
    for (int k = kOrder - 1; k >= 0; --k) v = Times(v, d) + m_a[k];
    return v;
  }
  // K0(z) and K1(z) = -K0'(z) together, from the series and its derivative, each cut
  // at the first degree whose terms beyond add less than 1e-18 of the centre's K0 and K1
  // (the terms of a series that moves little from its centre fall off fast).
  ComplexKPair Pair(Complex z) const {
    const Complex d = z - m_z0;
    const int n = PairDegree(std::sqrt(std::norm(d) / m_dReachNorm));
    Complex v = m_a[n], dv = 0.0;
    for (int k = n - 1; k >= 0; --k) {
      dv = Times(dv, d) + v;
      v = Times(v, d) + m_a[k];
    }
    return {v, -dv};
  }

private:
  // The least degree n with r^(n+1) m_dValueTail[n] and r^n m_dSlopeTail[n] below 1e-18
  // of |a_0| and |a_1|, r = |z - z0| / reach.
  int PairDegree(double r) const {
    double rn = r;  // r^n
    for (int n = 1; n < kOrder; ++n, rn *= r)
      if (rn * r * m_dValueTail[n] <= m_dValueBound && rn * m_dSlopeTail[n] <= m_dSlopeBound) return n;
    return kOrder;
  }

  Complex m_z0;
  double m_dReachNorm = -1.0;
  Complex m_a[kOrder + 1];
  // Sums over k = n + 1 .. kOrder of |a_k| R^k and k |a_k| R^(k-1), R the reach.
  double m_dValueTail[kOrder + 1] = {};
  double m_dSlopeTail[kOrder + 1] = {};
  double m_dValueBound = 0.0, m_dSlopeBound = 0.0;
};

// J_nu(z) and Y_nu(z) of any real order nu (negative orders by downward recurrence
// from the first order above 1). Always returns 0.
int BesselJYComplex(double nu, Complex z, Complex& J, Complex& Y);

// J and Y of the orders vf, vf + 1, ..., vf + n, where n is the integer part of v >= 0
// and vf its fraction, into J[0..n] and Y[0..n] (both grown to n + 2 entries, never
// shrunk). Returns the highest order reached: v, or less where J falls below about
// 1e-200 before order v. |z| < 1e-100 gives J = 0 (J_0 = 1 when vf = 0) and
// Y = (-1e308, 0).
double BesselJYComplexRun(double v, Complex z, std::vector<Complex>& J, std::vector<Complex>& Y);

// Starting orders for backward recurrence at modulus x: where |J| is about 10^-mp,
// and where every order up to n keeps mp significant digits.
int BackwardStartOrder(double x, int mp);
int BackwardStartOrderDigits(double x, int n, int mp);

// K_(nu+1)(w) / K_nu(w) for Re w > 0 and any real order nu (NaN elsewhere). On the
// imaginary axis this is i H_(nu+1)(i w) / H_nu(i w), but for |w| beyond a few units J and Y
// there grow like e^|w| while J + iY falls like e^-|w|, so the sum has nearly no digit left by
// |w| = 18; and for small |w| Y of an order near a whole number comes from a difference that
// cancels. The ratio is formed from K itself instead: Temme's series (|w| <= 2) or continued
// fraction at an order within 1/2 of 0, recurred up to |nu|; from order 50 on (either
// order), Debye's uniform expansion gives the ratio directly.
Complex ComplexBesselKRatio(double nu, Complex w);

// I_(nu+1)(w) / I_nu(w) for Re w > 0 and nu >= 0 (NaN elsewhere): for |w| <= 0.02 its continued
// fraction's first levels, else Debye's uniform expansion at order 50 or above, recurred down to
// nu where nu is lower. About 1e-14 for |arg w| <= pi/4, at any modulus and order.
Complex ComplexBesselIRatio(double nu, Complex w);

// tanh(z); |Re z| >= 263 gives +-1 (the formula's cosh would overflow).
Complex ComplexTanh(Complex z);
// tanh by one name at real and complex arguments, for transforms written once for both.
inline double Tanh(double x) {
  return std::tanh(x);
}
inline Complex Tanh(Complex z) {
  return ComplexTanh(z);
}

class CK0CentrePool;

// K0's Taylor series along a series whose arguments move little from term to term (or
// along a path's nodes taken in order), as where beta_w is small and sigma p holds psi near
// its first value over hundreds of terms: about the last centre within reach it gives K0
// (and K1 = -K0') to rounding, where the continued fraction would take up to some 150 steps
// near the imaginary axis. A new centre (the fraction once) is taken only where the
// argument has moved less than the series' reach since the term before, so that it will
// likely serve the next (at a quarter of the reach, rays whose nodes step by about half of
// it took the fraction at every node: a fifth more of a value at beta = 7e-5).
struct CK0Track {
  // Where pool is given, centres (for values alone) come from and go to it (see CK0CentrePool).
  // bPair false: centres for values alone (see CComplexK0Taylor).
  // dStep: a new centre only where the argument moved less than this share of the reach.
  explicit CK0Track(CK0CentrePool* pool = nullptr, bool bPair = true, double dStep = 1.0)
      : pool(pool), bPair(bPair), dStepNorm(dStep * dStep) {}
  const CComplexK0Taylor* At(Complex z) {
    const bool bSlow = bPrev && std::norm(z - prev) <= dStepNorm * std::min(0.01 * std::norm(z), 1.0);
    prev = z;
    bPrev = true;
    if (pool) return AtPooled(z, bSlow);
    if (centre && centre->Reaches(z)) return &*centre;
    if (!bSlow) return nullptr;
    centre.emplace(z, bPair);
    return centre->Reaches(z) ? &*centre : nullptr;  // nothing beyond the plain K0's range
  }
  // K0 at z: from the centre that reaches it, or plainly.
  Complex K0(Complex z) {
    const CComplexK0Taylor* t = At(z);
    return t ? (*t)(z) : CappedK0(z);
  }
  std::optional<CComplexK0Taylor> centre;
  Complex prev;
  bool bPrev = false;
  CK0CentrePool* pool = nullptr;
  bool bPair = true;
  double dStepNorm = 1.0;
  const CComplexK0Taylor* pooled = nullptr;

private:
  const CComplexK0Taylor* AtPooled(Complex z, bool bSlow);
};

// Centres of K0's Taylor series (for values alone) shared by paths that pass near the same
// arguments, as the rays of the transforms of one inversion, whose arguments
// sqrt(p + beta eps^2) move little with p where beta eps^2 outweighs it: a centre that
// reaches an argument gives K0 there to the same 1e-17 whichever path took it.
class CK0CentrePool {
public:
  // A centre whose reach holds z, or null.
  const CComplexK0Taylor* Find(Complex z) const;
  // A new centre at z0 (its address stays while the pool is not cleared).
  const CComplexK0Taylor& Add(Complex z0);
  void Clear();
  size_t Size() const { return m_centres.size(); }
  // Whether the centres served at least half as many more arguments as were taken (or few
  // were taken yet): where p is not small beside beta eps^2 every transform's rays pass
  // arguments of their own, and the search and the order of the pool only cost.
  bool Serves() const { return m_centres.size() < kTrial || 2 * m_nFound >= m_centres.size(); }
  static constexpr size_t kTrial = 256;

private:
  mutable size_t m_nFound = 0;
  std::deque<CComplexK0Taylor> m_centres;
  // (|z0|, index) in the order of the moduli.
  std::vector<std::pair<double, int>> m_byModulus;
};

inline const CComplexK0Taylor* CK0Track::AtPooled(Complex z, bool bSlow) {
  if (pooled && pooled->Reaches(z)) return pooled;
  if (const CComplexK0Taylor* c = pool->Find(z)) return pooled = c;
  if (!bSlow) return nullptr;
  pooled = &pool->Add(z);
  return pooled->Reaches(z) ? pooled : nullptr;
}

}  // namespace veld

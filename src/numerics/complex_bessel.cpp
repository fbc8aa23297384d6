// J and Y follow S. Zhang and J. Jin, Computation of Special Functions (1996), routine
// CJYVB and its starting-order helpers MSTA1 and MSTA2, without the derivatives.

#include "numerics/complex_bessel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/cody_k01.h"
#include "numerics/complex_arithmetic.h"
#include "numerics/k_quotient_series.h"
#include "numerics/special_functions.h"

namespace veld {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoOverPi = 0.6366197723675814;
const Complex kI(0.0, 1.0);

Complex Infinity() {
  return {kComplexBesselInfinity, 0.0};
}

// Power series of J_vl(z) without its factor (z1/2)^vl / Gamma(1 + vl); dSign -1 gives
// the series of J_(-vl).
Complex SeriesSum(Complex z2, double vl, double dSign) {
  Complex r = 1.0, s = 1.0;
  for (int k = 1; k <= 40; ++k) {
    r *= -0.25 * z2 / (k * (k + dSign * vl));
    s += r;
    if (std::abs(r) < std::abs(s) * 1e-15) break;
  }
  return s;
}

// Hankel's asymptotic expansion of J_vl and Y_vl for |z| > 12.
void Asymptotic(Complex z1, Complex z2, double a0, double vl, Complex& J, Complex& Y) {
  const int kc = a0 < 35.0 ? 11 : (a0 < 50.0 ? 10 : 8);
  const double mu = 4.0 * vl * vl;
  Complex p = 1.0, r = 1.0;
  for (int k = 1; k <= kc; ++k) {
    r *= -0.0078125 * (mu - (4.0 * k - 3.0) * (4.0 * k - 3.0)) * (mu - (4.0 * k - 1.0) * (4.0 * k - 1.0)) /
         (k * (2.0 * k - 1.0) * z2);
    p += r;
  }
  Complex q = 1.0;
  r = 1.0;
  for (int k = 1; k <= kc; ++k) {
    r *= -0.0078125 * (mu - (4.0 * k - 1.0) * (4.0 * k - 1.0)) * (mu - (4.0 * k + 1.0) * (4.0 * k + 1.0)) /
         (k * (2.0 * k + 1.0) * z2);
    q += r;
  }
  q = 0.125 * (mu - 1.0) * q / z1;
  const Complex phi = z1 - (0.5 * vl + 0.25) * kPi;
  const Complex a = std::sqrt(kTwoOverPi / z1);
  J = a * (p * std::cos(phi) - q * std::sin(phi));
  Y = a * (p * std::sin(phi) + q * std::cos(phi));
}

// Y_0 and Y_1 from their series (integer orders, |z| <= 12).
void IntegerOrderY(Complex z1, Complex z2, Complex J0, Complex J1, Complex& Y0, Complex& Y1) {
  const Complex c = std::log(0.5 * z1) + std::numbers::egamma;
  Complex a = 1.0, b = 1.0, s0 = 0.0, s1 = 1.0;
  double h = 0.0;
  for (int k = 1; k <= 30; ++k) {
    h += 1.0 / k;
    a *= -0.25 * z2 / (static_cast<double>(k) * k);
    s0 += a * h;
    b *= -0.25 * z2 / (k * (k + 1.0));
    s1 += b * (2.0 * h + 1.0 / (k + 1.0));
  }
  Y0 = kTwoOverPi * (c * J0 - s0);
  Y1 = kTwoOverPi * (c * J1 - 1.0 / z1 - 0.25 * z1 * s1);
}

double Envelope(int n, double x) {
  return 0.5 * std::log10(6.28 * n) - n * std::log10(1.36 * x / n);
}

// The secant iteration of MSTA1 and MSTA2 on the order where the envelope meets dTarget.
int SecantOrder(int n0, double x, double dTarget) {
  double f0 = Envelope(n0, x) - dTarget;
  int n1 = n0 + 5;
  double f1 = Envelope(n1, x) - dTarget;
  int nn = n1;
  for (int it = 0; it < 20; ++it) {
    nn = static_cast<int>(n1 - (n1 - n0) / (1.0 - f0 / f1));
    const double f = Envelope(nn, x) - dTarget;
    if (std::abs(nn - n1) < 1) break;
    n0 = n1;
    f0 = f1;
    n1 = nn;
    f1 = f;
  }
  return nn;
}

// K0 and K1 by their power series about 0 (Abramowitz and Stegun 9.6.11), for |z| <= 2
// away from the real axis, where Cody's real-axis fit does not reach.
void KSeries(Complex z, Complex& K0, Complex& K1) {
  const Complex t = 0.25 * z * z;
  const Complex c = std::log(0.5 * z);
  Complex a0 = 1.0, a1 = 1.0;  // t^k / (k!)^2 and t^k / (k! (k + 1)!)
  Complex i0 = 1.0, i1 = 1.0, s0 = -std::numbers::egamma, s1 = (1.0 - 2.0 * std::numbers::egamma);
  double h = 0.0;  // H_k
  for (int k = 1; k < 60; ++k) {
    h += 1.0 / k;
    a0 *= t / (static_cast<double>(k) * k);
    a1 *= t / (k * (k + 1.0));
    i0 += a0;
    i1 += a1;
    s0 += a0 * (h - std::numbers::egamma);
    s1 += a1 * (2.0 * h + 1.0 / (k + 1.0) - 2.0 * std::numbers::egamma);
    if (std::norm(a0) < 1e-34 * std::norm(i0) && std::norm(a1) < 1e-34 * std::norm(i1)) break;
  }
  K0 = -c * i0 + s0;
  K1 = Inverse(z) + c * 0.5 * z * i1 - 0.25 * z * s1;
}

// K_mu and K_(mu+1), |mu| <= 1/2, both times e^z, by Steed's evaluation of Temme's
// continued fraction (CF2), for |z| > 2; it converges anywhere off the negative real axis.
// Hankel's expansion of e^z K_nu(z), |z| >= kKHankelModulus: the sum of
// a_k(nu) / z^k, a_k = (4nu^2 - 1)(4nu^2 - 9)...(4nu^2 - (2k-1)^2) / (k! 8^k). From
// there six terms keep it to rounding for the orders up to 3/2 that are asked for.
// The fraction below is no use there: its recurrences grow like |z|^i, overflow
// from about |z| = 1e20 and leave NaN.
constexpr double kKHankelModulus = 1e4;
Complex KHankelScaled(Complex z, double nu) {
  const double m = 4.0 * nu * nu;
  const Complex w = Inverse(z);
  Complex term = 1.0, sum = 1.0;
  for (int k = 1; k <= 6; ++k) {
    term *= (m - (2.0 * k - 1.0) * (2.0 * k - 1.0)) / (8.0 * k) * w;
    sum += term;
  }
  return Root(kPi * Inverse(2.0 * z)) * sum;
}

void KFractionScaled(Complex z, double mu, Complex& Kmu, Complex& Kmu1) {
  if (std::norm(z) >= kKHankelModulus * kKHankelModulus) {
    Kmu = KHankelScaled(z, mu);
    Kmu1 = KHankelScaled(z, mu + 1.0);
    return;
  }
  Complex b = 2.0 * (1.0 + z), d = Inverse(b), h = d, delh = d;
  Complex q1 = 0.0, q2 = 1.0;
  const double a1 = 0.25 - mu * mu;
  Complex q = a1;
  double c = a1, a = -a1;  // real all along: no complex division by a
  Complex s = 1.0 + q * delh;
  for (int i = 1; i < 100000; ++i) {
    a -= 2.0 * i;
    c = -a * c / (i + 1.0);
    const Complex qnew = (q1 - b * q2) / a;
    q1 = q2;
    q2 = qnew;
    q += c * qnew;
    b += 2.0;
    // 1 / w by one real division: w, a denominator of the fraction, is of the order of b
    // (modulus 2 to about 1e5 here), far from the over- and underflow of |w|^2 that Smith's
    // scaling guards against with two dependent divisions, the latency of the loop.
    const Complex w = b + a * d;
    const double dInverseNorm = 1.0 / (w.real() * w.real() + w.imag() * w.imag());
    d = Complex(w.real() * dInverseNorm, -w.imag() * dInverseNorm);
    delh = (b * d - 1.0) * delh;
    h += delh;
    const Complex dels = q * delh;
    s += dels;
    if (std::norm(dels) < 1e-34 * std::norm(s)) break;  // |dels| < 1e-17 |s| without the square roots
  }
  h *= a1;
  Kmu = Divide(Root(kPi * Inverse(2.0 * z)), s);
  Kmu1 = Divide(Kmu * (mu + z + 0.5 - h), z);
}

// K0(z) / K1(z) from the same fraction at mu = 0 without Temme's sum: h alone gives
// K1 / K0 = (z + 1/2 - h / 4) / z, and it settles in well under half the sum's terms
// (|z| = 2.2: 54 against 146 on the imaginary axis; |z| = 10: 15 against 35). Here
// h = 1 / (b_0 + a_1 / (b_1 + a_2 / (b_2 + ...))), b_i = 2 (1 + z) + 2i, a_i = -(1/4 + i (i + 1)),
// comes from Wallis' recurrences for the numerator P and denominator Q of its convergents,
// without a division a step (Steed's evaluation above takes a complex reciprocal each, whose
// latency bounds the loop): the convergents differ by |a_1 ... a_n| / |Q_n Q_(n-1)|, so the
// product of the a tells when they have settled. Against mpmath within 2.5e-16 over
// 2.2 <= |z| <= 32 out to 89.9 degrees from the real axis.
Complex KFractionK0OverK1(Complex z) {
  const double b0r = 2.0 * (1.0 + z.real()), bi = 2.0 * z.imag();
  // The convergents n - 1 and n, from n = 1: P_1 = 1, Q_1 = b_0 (P_0 = 0, Q_0 = 1).
  double pr0 = 0.0, pi0 = 0.0, qr0 = 1.0, qi0 = 0.0;
  double pr = 1.0, pi = 0.0, qr = b0r, qi = bi;
  double dProduct = 1.0;  // |a_1 ... a_n|, rescaled as P and Q are (squared)
  double br = b0r;
  for (int i = 1; i < 100000; ++i) {
    const double a = -(0.25 + i * (i + 1.0));
    br += 2.0;
    const double prn = br * pr - bi * pi + a * pr0, pin = br * pi + bi * pr + a * pi0;
    const double qrn = br * qr - bi * qi + a * qr0, qin = br * qi + bi * qr + a * qi0;
    pr0 = pr, pi0 = pi, qr0 = qr, qi0 = qi;
    pr = prn, pi = pin, qr = qrn, qi = qin;
    dProduct *= -a;
    // |h_n - h_(n-1)| < 1e-17 |h_n| without the square roots.
    if (dProduct * dProduct < 1e-34 * (pr * pr + pi * pi) * (qr0 * qr0 + qi0 * qi0)) break;
    // Both grow about as (n!)^2: held far from overflow (the product's square is taken).
    if (dProduct > 1e100 || qr * qr + qi * qi > 1e200) {
      constexpr double f = 1e-50;
      pr *= f, pi *= f, qr *= f, qi *= f, pr0 *= f, pi0 *= f, qr0 *= f, qi0 *= f;
      dProduct *= f * f;
    }
  }
  const Complex h = Divide(Complex(pr, pi), Complex(qr, qi));
  return Divide(z, z + 0.5 - 0.25 * h);
}

// K_mu and K_(mu+1), |mu| <= 1/2, by Temme's series (N. M. Temme, J. Comput. Phys. 19,
// 1975), for |z| <= 2, where the fraction above converges slowly. Unlike Y from J_(-mu),
// it keeps its digits as mu approaches 0.
void KTemmeSeries(Complex z, double mu, Complex& Kmu, Complex& Kmu1) {
  const TemmeGammas gammas = TemmeGammaTerms(mu);
  const double gPlus = gammas.dRecipPlus, gMinus = gammas.dRecipMinus, gam1 = gammas.g1, gam2 = gammas.g2;
  const double pimu = kPi * mu;
  const double fact = std::fabs(pimu) < 1e-16 ? 1.0 : pimu / std::sin(pimu);
  const Complex x2 = 0.5 * z;
  const Complex d = -std::log(x2);
  Complex e = mu * d;
  const Complex fact2 = std::abs(e) < 1e-16 ? Complex(1.0) : std::sinh(e) / e;
  Complex ff = fact * (gam1 * std::cosh(e) + gam2 * fact2 * d);
  Complex sum = ff;
  e = std::exp(e);
  Complex p = 0.5 * e / gPlus, q = 0.5 / (e * gMinus);
  Complex c = 1.0, sum1 = p;
  const Complex dd = x2 * x2;
  for (int i = 1; i < 200; ++i) {
    ff = (static_cast<double>(i) * ff + p + q) / (static_cast<double>(i) * i - mu * mu);
    c *= dd / static_cast<double>(i);
    p /= i - mu;
    q /= i + mu;
    const Complex del = c * ff;
    sum += del;
    sum1 += c * (p - static_cast<double>(i) * ff);
    if (std::norm(del) < 1e-34 * std::norm(sum)) break;
  }
  Kmu = sum;
  Kmu1 = sum1 * 2.0 / z;
}

// K_mu and K_(mu+1), |mu| <= 1/2, up to one common factor (e^z beyond |z| = 2).
void KPair(Complex z, double mu, Complex& Kmu, Complex& Kmu1) {
  if (std::abs(z) <= 2.0)
    KTemmeSeries(z, mu, Kmu, Kmu1);
  else
    KFractionScaled(z, mu, Kmu, Kmu1);
}

// Cody's approximations are fitted on the real axis and choose their form by Re z
// alone: off the axis, beyond |z| = 1, they lose accuracy fast (at z = 1 - 10i the small-
// argument form is wrong in every digit). There the series or the continued fraction
// takes over; both agree with 30-digit references to about 1e-15.
bool WithinCodysReach(Complex z) {
  return std::norm(z) < 1.0 || std::abs(z.imag()) <= 0.5 * z.real();
}

// K0 (nOrder 0) or K1 off the reach of Cody's fit.
Complex KOffTheAxis(Complex z, int nOrder, int nMode) {
  Complex k0, k1;
  if (std::norm(z) <= 2.2 * 2.2) {
    KSeries(z, k0, k1);
    const Complex k = nOrder == 0 ? k0 : k1;
    return nMode == kBesselScaled ? k * Exp(z) : k;
  }
  if (nMode != kBesselScaled && z.real() > (nOrder == 0 ? cody::kK0XMax : cody::kK1XMax)) return 0.0;
  KFractionScaled(z, 0.0, k0, k1);
  const Complex k = nOrder == 0 ? k0 : k1;
  return nMode == kBesselScaled ? k : k * Exp(-z);
}

// Debye's expansions, uniform in z = w/nu as the order nu grows (Abramowitz and Stegun
// 9.3.9, 9.3.13, 9.7.7-9.7.10), in the form the ratios need: with t = 1/sqrt(1 + z^2),
//   I_(nu+1)(w)/I_nu(w) = z (t/(1+t) - t^2 E(t, 1/nu)/U(t, 1/nu))        (nu > 0),
//   K_(mu-1)(w)/K_mu(w) = the same with 1/nu = -1/mu                       (mu > 0),
// U = sum u_k(t) x^k, E = sum over k >= 1 of e_(k-1)(t) x^k, e_k = u_k/2 + t u_k'.
// The forms have no difference that cancels for small z. From order 50 on, twelve terms
// keep the ratios to about 3e-15 for |arg w| <= 0.8.
constexpr int kDebyeTerms = 12;
constexpr double kDebyeOrder = 50.0;
// The modulus of w up to which I's ratio comes from its continued fraction's first levels.
constexpr double kSmallIRatioArgument = 0.02;
constexpr int kSmallIRatioLevels = 5;

struct CDebyePolynomials {
  // Coefficients of t^0 .. t^(3k) of u_k and e_k.
  std::vector<double> u[kDebyeTerms + 1], e[kDebyeTerms + 1];
  CDebyePolynomials() {
    u[0] = {1.0};
    for (int k = 0; k < kDebyeTerms; ++k) {
      // u_(k+1) = t^2 (1 - t^2) u_k' / 2 + (1/8) integral from 0 to t of (1 - 5 s^2) u_k(s) ds.
      std::vector<double> next(3 * (k + 1) + 1, 0.0);
      const std::vector<double>& a = u[k];
      for (std::size_t j = 1; j < a.size(); ++j) {
        next[j + 1] += 0.5 * j * a[j];
        next[j + 3] -= 0.5 * j * a[j];
      }
      for (std::size_t j = 0; j < a.size(); ++j) {
        next[j + 1] += a[j] / (8.0 * (j + 1.0));
        next[j + 3] -= 5.0 * a[j] / (8.0 * (j + 3.0));
      }
      u[k + 1] = std::move(next);
    }
    for (int k = 0; k <= kDebyeTerms; ++k) {
      e[k].assign(u[k].size(), 0.0);
      for (std::size_t j = 0; j < u[k].size(); ++j) e[k][j] = (0.5 + j) * u[k][j];
    }
  }
  static Complex Horner(const std::vector<double>& c, Complex t) {
    Complex s = 0.0;
    for (auto it = c.rbegin(); it != c.rend(); ++it) s = s * t + *it;
    return s;
  }
};

// I_(nu+1)(w)/I_nu(w) for nu >= kDebyeOrder, or K_(mu-1)(w)/K_mu(w) for nu = -mu <= -kDebyeOrder.
Complex DebyeRatio(double nu, Complex w) {
  static const CDebyePolynomials poly;
  const double x = 1.0 / nu;
  const Complex z = w * std::fabs(x);
  const Complex t = 1.0 / std::sqrt(1.0 + z * z);
  Complex U = 1.0, E = 0.0;
  double xk = 1.0;
  for (int k = 1; k <= kDebyeTerms; ++k) {
    xk *= x;
    U += CDebyePolynomials::Horner(poly.u[k], t) * xk;
    E += CDebyePolynomials::Horner(poly.e[k - 1], t) * xk;
  }
  return z * (t / (1.0 + t) - t * t * E / U);
}

// Where 1/z overflows, which K1's limit form takes. Off the real axis a real part below
// Cody's least argument says nothing of it: both parts must be below.
bool K1Overflows(Complex z) {
  return std::abs(z.real()) < cody::kK1XLeast && std::abs(z.imag()) < cody::kK1XLeast;
}

// Below this modulus K0 comes from its power series (to (z^2/4)^2 there, see
// k_quotient_series.h): Cody's fractions cost three complex quotients beside the logarithm,
// for the thousands of terms of an unconfined series at small beta, whose K0 arguments stay
// near 0.
constexpr double kK0SeriesModulus = 1e-3;

}  // namespace

Complex ComplexBesselK0(Complex z, int nMode) {
  if (!(z.real() > 0.0)) return Infinity();
  if (nMode == kBesselPlain && std::norm(z) < kK0SeriesModulus * kK0SeriesModulus &&
      std::norm(z) >= cody::kKXSmall * cody::kKXSmall)
    return ComplexK0NearZero(z, Log(z) - std::numbers::ln2);
  return WithinCodysReach(z) ? cody::K0(z, nMode) : KOffTheAxis(z, 0, nMode);
}

Complex ComplexBesselK1(Complex z, int nMode) {
  if (!(z.real() > 0.0) || K1Overflows(z)) return Infinity();
  return WithinCodysReach(z) ? cody::K1(z, nMode) : KOffTheAxis(z, 1, nMode);
}

ComplexKPair ScaledK01(Complex z) {
  if (!(z.real() > 0.0) || K1Overflows(z))
    return {ComplexBesselK0(z, kBesselScaled), ComplexBesselK1(z, kBesselScaled)};
  if (WithinCodysReach(z)) {
    ComplexKPair k;
    cody::K01(z, kBesselScaled, k.K0, k.K1);
    return k;
  }
  Complex k0, k1;
  if (std::norm(z) <= 2.2 * 2.2) {
    KSeries(z, k0, k1);
    const Complex e = Exp(z);
    return {k0 * e, k1 * e};
  }
  KFractionScaled(z, 0.0, k0, k1);
  return {k0, k1};
}

CComplexK0Taylor::CComplexK0Taylor(Complex z0, bool bPair) : m_z0(z0) {
  if (!(z0.real() > 0.0 && z0.real() <= 700.0)) return;
  const ComplexKPair k = ScaledK01(z0);
  const Complex e = Exp(-z0);
  m_a[0] = Times(k.K0, e);
  m_a[1] = -Times(k.K1, e);
  const Complex dInverse = Inverse(z0);
  Complex aBefore = 0.0;  // a_(k-1)
  for (int j = 0; j + 2 <= kOrder; ++j) {
    const double k1 = j + 1.0;
    m_a[j + 2] = Times(Times(z0, m_a[j]) + aBefore - k1 * k1 * m_a[j + 1], dInverse) / (k1 * (k1 + 1.0));
    aBefore = m_a[j];
  }
  m_dReachNorm = std::min(0.01 * std::norm(z0), 1.0);
  if (!bPair) return;
  const double R = std::sqrt(m_dReachNorm);
  double Rk[kOrder + 1] = {1.0};  // R^k
  for (int k = 1; k <= kOrder; ++k) Rk[k] = Rk[k - 1] * R;
  for (int n = kOrder - 1; n >= 0; --n) {
    const double ak = Modulus(m_a[n + 1]);  // the norm of a plain K far out would underflow
    m_dValueTail[n] = m_dValueTail[n + 1] + ak * Rk[n + 1];
    m_dSlopeTail[n] = m_dSlopeTail[n + 1] + (n + 1) * ak * Rk[n];
  }
  m_dValueBound = 1e-18 * Modulus(m_a[0]);
  m_dSlopeBound = 1e-18 * Modulus(m_a[1]);
}

const CComplexK0Taylor* CK0CentrePool::Find(Complex z) const {
  // A centre reaches at most min(|z0| / 10, 1): its modulus lies within 1 of z's, and
  // within z's over 1.1 and over 0.9.
  const double m = std::sqrt(std::norm(z));
  const double dLow = std::max(m - 1.0, m / 1.1), dHigh = std::min(m + 1.0, m / 0.9);
  auto it = std::lower_bound(m_byModulus.begin(), m_byModulus.end(), std::pair<double, int>(dLow, -1));
  for (; it != m_byModulus.end() && it->first <= dHigh; ++it) {
    const CComplexK0Taylor& c = m_centres[static_cast<size_t>(it->second)];
    if (c.Reaches(z)) {
      ++m_nFound;
      return &c;
    }
  }
  return nullptr;
}

const CComplexK0Taylor& CK0CentrePool::Add(Complex z0) {
  const CComplexK0Taylor& c = m_centres.emplace_back(z0, false);
  const std::pair<double, int> key(std::sqrt(std::norm(z0)), static_cast<int>(m_centres.size()) - 1);
  m_byModulus.insert(std::upper_bound(m_byModulus.begin(), m_byModulus.end(), key), key);
  return c;
}

void CK0CentrePool::Clear() {
  m_nFound = 0;
  m_centres.clear();
  m_byModulus.clear();
}

// The lanes of the four sums of the series about 0 and of Cody's four polynomials beyond 1,
// apart from their callers and compiled for AVX2 besides, where a lane step is one
// instruction where it is two (the same products and sums either way, no fused ones:
// neither target has them). Apart, with the logarithm the series needs: in their callers the
// wider registers' prologue cost the routes without lanes (Hankel's quotient) more than the
// lanes saved.
#if defined(__x86_64__)
#define VELD_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VELD_AVX2_CLONES
#endif
namespace {
[[gnu::always_inline]] inline void LaneK0AndQK1(Complex z, Complex l, Complex& k0, Complex& qk1) {
  using namespace kseries;
  const Complex y = 0.25 * z;
  const double yr = y.real(), yi = y.imag();
  const int K = Degree(std::norm(z));
  // Re and Im of A, B, C and D: Times(P, y) + the coefficient, lane by lane.
  Lanes re = kLaneCoefficients.v[K], im = {};
  for (int k = K - 1; k >= 0; --k) {
    const Lanes r = re * yr - im * yi + kLaneCoefficients.v[k];
    im = re * yi + im * yr;
    re = r;
  }
  const Complex A(re[0], im[0]), B(re[1], im[1]), C(re[2], im[2]), D(re[3], im[3]);
  k0 = B - l * A;
  qk1 = 1.0 + y * (l * C - D);
}

// K0(q) / (q K1(q)) from z = q^2 and l = ln(q / 2), as kseries::K0OverQK1.
[[gnu::always_inline]] inline Complex LaneK0OverQK1(Complex z, Complex l) {
  Complex k0, qk1;
  LaneK0AndQK1(z, l, k0, qk1);
  return Divide(k0, qk1);
}

// ComplexK0OverK1's and ComplexK0OverQK1AtSquare's routes near 0.
VELD_AVX2_CLONES Complex K0OverK1NearZero(Complex z, Complex zz) {
  return z * LaneK0OverQK1(zz, Log(z) - std::numbers::ln2);
}
VELD_AVX2_CLONES Complex K0OverQK1NearZeroAtSquare(Complex z) {
  return LaneK0OverQK1(z, 0.5 * Log(z) - std::numbers::ln2);
}
}  // namespace

namespace kseries {
VELD_AVX2_CLONES void ComplexK0AndQK1(Complex z, Complex l, Complex& k0, Complex& qk1) {
  LaneK0AndQK1(z, l, k0, qk1);
}
}  // namespace kseries

namespace cody {
VELD_AVX2_CLONES void LargeArgumentLanes(Complex w, Complex (&v)[4]) {
  const double wr = w.real(), wi = w.imag();
  Lanes re = kLargeLanes.v[0], im = {};
  for (int i = 1; i < CLargeLanes::kSteps; ++i) {
    const Lanes r = re * wr - im * wi + kLargeLanes.v[i];
    im = re * wi + im * wr;
    re = r;
  }
  for (int j = 0; j < 4; ++j) v[j] = {re[j], im[j]};
}
}  // namespace cody

bool WithinKPowerSeries(Complex q) {
  return q.real() > 0.0 && std::norm(Times(q, q)) <= kseries::kReach;
}

void ComplexK0AndQK1NearZero(Complex q, Complex l, Complex& k0, Complex& qk1) {
  kseries::K0AndQK1(Times(q, q), l, k0, qk1);
}

Complex ComplexK0NearZero(Complex q, Complex l) {
  return kseries::K0(Times(q, q), l);
}

Complex ComplexK0OverK1(Complex z) {
  if (!(z.real() > 0.0)) return {std::nan(""), std::nan("")};
  if (std::norm(z) >= kHankelReach * kHankelReach) return HankelK0OverK1(z);
  // Near 0 (most terms of a series with slow vertical flow) the power series, whose degree
  // falls with |z|: one logarithm and one division where Cody's fits took five divisions.
  if (const Complex zz = z * z; std::norm(zz) <= kseries::kReach) return K0OverK1NearZero(z, zz);
  if (!K1Overflows(z) && WithinCodysReach(z)) {
    // Unscaled up to Re z = 1 and scaled beyond: neither form takes an exponential there,
    // which the quotient would cancel.
    Complex k0, k1;
    cody::K01(z, z.real() <= 1.0 ? 0 : kBesselScaled, k0, k1);
    return Divide(k0, k1);
  }
  if (std::norm(z) <= 2.2 * 2.2) {
    Complex k0, k1;
    KSeries(z, k0, k1);
    return Divide(k0, k1);
  }
  return KFractionK0OverK1(z);
}

Complex ComplexK0OverQK1AtSquare(Complex z) {
  if (std::norm(z) <= kseries::kReach && !(z.real() <= 0.0 && z.imag() == 0.0))
    return K0OverQK1NearZeroAtSquare(z);
  const Complex q = Root(z);
  return Divide(ComplexK0OverK1(q), q);
}

namespace {

// Hankel's expansions to degree 16 in 1/z: a_k(nu) = (4nu^2 - 1)(4nu^2 - 9)...(4nu^2 -
// (2k-1)^2) / (k! 8^k) for nu = 0 and 1, and the quotient series of the two (the exact
// fractions 1, -1/2, 3/8, -3/8, 63/128, -27/32, ...).
constexpr int kHankelDegree = 16;
struct CHankelCoefficients {
  double a[2][kHankelDegree + 1];
  constexpr CHankelCoefficients() : a() {
    for (int nu = 0; nu < 2; ++nu) {
      a[nu][0] = 1.0;
      for (int k = 1; k <= kHankelDegree; ++k)
        a[nu][k] = a[nu][k - 1] * (4.0 * nu * nu - (2.0 * k - 1.0) * (2.0 * k - 1.0)) / (8.0 * k);
    }
  }
};
constexpr CHankelCoefficients kHankel;
constexpr double kHankelQuotient[kHankelDegree + 1] = {1.0,
                                                       -0.5,
                                                       0.375,
                                                       -0.375,
                                                       0.4921875,
                                                       -0.84375,
                                                       1.8544921875,
                                                       -5.0625,
                                                       16.585784912109375,
                                                       -63.333984375,
                                                       275.6161079406738,
                                                       -1344.05419921875,
                                                       7251.037440061569,
                                                       -42844.29345703125,
                                                       275032.0825918615,
                                                       -1905343.3333740234,
                                                       14165199.143220821};

// The degree at which all three series' first omitted terms fall below 1e-17 at |z| >=
// kHankelReach: 16 there, one less from each of these moduli on.
constexpr double kHankelLowerDegree[] = {33.0,  36.0,  41.0,  47.0,  55.0,   68.0,    88.0,
                                         123.0, 190.0, 339.0, 756.0, 2428.0, 14895.0};
int HankelDegree(Complex z) {
  const double n = std::norm(z);
  int nDegree = kHankelDegree;
  for (double r : kHankelLowerDegree) {
    if (n < r * r) break;
    --nDegree;
  }
  return nDegree;
}

// sum of c_k w^k, k = 0..nDegree, in real arithmetic (no check for NaN a step).
Complex Horner(const double* c, int nDegree, Complex w) {
  const double wr = w.real(), wi = w.imag();
  double sr = c[nDegree], si = 0.0;
  for (int k = nDegree - 1; k >= 0; --k) {
    const double r = sr * wr - si * wi + c[k];
    si = sr * wi + si * wr;
    sr = r;
  }
  return {sr, si};
}

}  // namespace

Complex HankelKSum(Complex z, int nOrder) {
  return Horner(kHankel.a[nOrder], HankelDegree(z), Inverse(z));
}

Complex HankelK0OverK1(Complex z) {
  return Horner(kHankelQuotient, HankelDegree(z), Inverse(z));
}

int BackwardStartOrder(double x, int mp) {
  const double a0 = std::fabs(x);
  return SecantOrder(static_cast<int>(1.1 * a0) + 1, a0, mp);
}

int BackwardStartOrderDigits(double x, int n, int mp) {
  const double a0 = std::fabs(x);
  const double dHalf = 0.5 * mp;
  const double dEnvelope = Envelope(n, a0);
  if (dEnvelope <= dHalf) return SecantOrder(std::max(1, static_cast<int>(1.1 * a0) + 1), a0, mp) + 10;
  return SecantOrder(n, a0, dHalf + dEnvelope) + 10;
}

double BesselJYComplexRun(double v, Complex z, std::vector<Complex>& J, std::vector<Complex>& Y) {
  int n = static_cast<int>(v);
  const double vf = v - n;
  const auto nSize = static_cast<std::size_t>(n) + 2;
  if (J.size() < nSize) J.resize(nSize);
  if (Y.size() < nSize) Y.resize(nSize);
  const double a0 = std::abs(z);
  const double pv0 = kPi * vf, pv1 = kPi * (1.0 + vf);
  if (a0 < 1e-100) {
    for (int k = 0; k <= n; ++k) {
      J[k] = 0.0;
      Y[k] = Complex(-1e308, 0.0);
    }
    if (vf == 0.0) J[0] = 1.0;
    return v;
  }
  const Complex z1 = z.real() < 0.0 ? -z : z;
  const Complex z2 = z * z;

  Complex jv[2], yv[2];
  for (int l = 0; l < 2; ++l) {
    const double vl = vf + l;
    if (a0 <= 12.0) {
      jv[l] = std::pow(0.5 * z1, vl) / GammaFunction(1.0 + vl) * SeriesSum(z2, vl, 1.0);
    } else {
      Asymptotic(z1, z2, a0, vl, jv[l], yv[l]);
    }
  }
  if (a0 <= 12.0) {
    if (vf != 0.0) {
      Complex jm[2];
      for (int l = 0; l < 2; ++l) {
        const double vl = vf + l;
        jm[l] = std::pow(2.0 / z1, vl) / GammaFunction(1.0 - vl) * SeriesSum(z2, vl, -1.0);
      }
      yv[0] = (jv[0] * std::cos(pv0) - jm[0]) / std::sin(pv0);
      yv[1] = (jv[1] * std::cos(pv1) - jm[1]) / std::sin(pv1);
    } else {
      IntegerOrderY(z1, z2, jv[0], jv[1], yv[0], yv[1]);
    }
  }

  // Continuation to the left half-plane from -z.
  if (z.real() < 0.0) {
    const Complex f0 = std::exp(kI * pv0), f1 = std::exp(kI * pv1);
    if (z.imag() < 0.0) {
      yv[0] = f0 * yv[0] - 2.0 * kI * std::cos(pv0) * jv[0];
      yv[1] = f1 * yv[1] - 2.0 * kI * std::cos(pv1) * jv[1];
      jv[0] /= f0;
      jv[1] /= f1;
    } else if (z.imag() > 0.0) {
      yv[0] = yv[0] / f0 + 2.0 * kI * std::cos(pv0) * jv[0];
      yv[1] = yv[1] / f1 + 2.0 * kI * std::cos(pv1) * jv[1];
      jv[0] *= f0;
      jv[1] *= f1;
    }
  }

  // J of the higher orders: forward recurrence while it is stable, backward otherwise.
  J[0] = jv[0];
  J[1] = jv[1];
  if (n >= 2) {
    if (n <= static_cast<int>(0.25 * a0)) {
      for (int k = 2; k <= n; ++k) J[k] = 2.0 * (k + vf - 1.0) / z * J[k - 1] - J[k - 2];
    } else {
      int m = BackwardStartOrder(a0, 200);
      if (m < n)
        n = m;
      else
        m = BackwardStartOrderDigits(a0, n, 15);
      Complex f2 = 0.0, f1 = 1e-100, f = 0.0;
      Complex fAt0 = 0.0, fAt1 = 0.0;
      for (int k = m; k >= 0; --k) {
        f = 2.0 * (vf + k + 1.0) / z * f1 - f2;
        if (k <= n) J[k] = f;
        if (k == 1) fAt1 = f;
        if (k == 0) fAt0 = f;
        f2 = f1;
        f1 = f;
      }
      const Complex s = std::abs(jv[0]) > std::abs(jv[1]) ? jv[0] / fAt0 : jv[1] / fAt1;
      for (int k = 0; k <= n; ++k) J[k] *= s;
    }
  }

  // Y of the higher orders: forward recurrence, noting the last order where it dipped.
  Y[0] = yv[0];
  Y[1] = yv[1];
  int lb = 0;
  Complex g0 = yv[0], g1 = yv[1];
  for (int k = 2; k <= n; ++k) {
    const Complex y = 2.0 * (vf + k - 1.0) / z * g1 - g0;
    if (std::abs(y) > 1e290) continue;
    if (std::abs(y) < std::abs(yv[0]) && std::abs(y) < std::abs(g0)) lb = k;
    Y[k] = y;
    g0 = g1;
    g1 = y;
  }

  // Where Y dipped, forward recurrence lost it: rebuild Y around that order from the
  // Wronskian with J, then recur outwards; repeat while the dip moves.
  if (lb > 4 && z.imag() != 0.0) {
    for (int nPass = 0; nPass < 64; ++nPass) {
      const int lbUsed = lb;
      auto backward = [&](Complex hUpper, Complex hAt, Complex& h0, Complex& h1) {
        Complex hk1 = hUpper, hk = hAt, hPrev = 0.0;
        for (int k = lb; k >= 1; --k) {
          hPrev = 2.0 * (k + vf) / z * hk - hk1;
          hk1 = hk;
          hk = hPrev;
        }
        h0 = hk;
        h1 = hk1;
      };
      Complex p11, p12, p21, p22;
      backward(1.0, 0.0, p12, p22);
      backward(0.0, 1.0, p11, p21);
      if (lb == n) J[n + 1] = 2.0 * (n + vf) / z * J[n] - J[n - 1];
      const bool bFirst = std::abs(J[0]) > std::abs(J[1]);
      const Complex jRef = bFirst ? J[0] : J[1];
      const Complex yRef = bFirst ? yv[0] : yv[1];
      const Complex pa = bFirst ? p11 : p21, pb = bFirst ? p12 : p22;
      Y[lb + 1] = (J[lb + 1] * yRef - 2.0 * pa / (kPi * z)) / jRef;
      Y[lb] = (J[lb] * yRef + 2.0 * pb / (kPi * z)) / jRef;
      for (int k = lb - 1; k >= 0; --k) Y[k] = 2.0 * (k + vf + 1.0) / z * Y[k + 1] - Y[k + 2];
      for (int k = lb + 1; k <= n - 1; ++k) Y[k + 1] = 2.0 * (k + vf) / z * Y[k] - Y[k - 1];
      for (int k = 2; k <= n; ++k)
        if (std::abs(Y[k]) < std::abs(Y[k - 1])) lb = k;
      if (lb == lbUsed) break;
    }
  }
  return n + vf;
}

int BesselJYComplex(double nu, Complex z, Complex& J, Complex& Y) {
  // The runs' work arrays, kept per thread so that repeated calls do not reallocate.
  thread_local std::vector<Complex> js, ys;
  if (nu >= 0.0) {
    const auto k = static_cast<std::size_t>(BesselJYComplexRun(nu, z, js, ys));
    J = js[k];
    Y = ys[k];
    return 0;
  }
  const double g = nu + std::max(1.0, std::ceil(1.0 - nu));
  const double vm = BesselJYComplexRun(g, z, js, ys);
  const auto k = static_cast<std::size_t>(vm);
  Complex jUpper = js[k], jAt = js[k - 1], yUpper = ys[k], yAt = ys[k - 1];
  double w = vm - 1.0;
  const int nSteps = static_cast<int>(g - nu + 0.5) - 1;
  for (int i = 0; i < nSteps; ++i, w -= 1.0) {
    const Complex jNext = 2.0 * w / z * jAt - jUpper;
    const Complex yNext = 2.0 * w / z * yAt - yUpper;
    jUpper = jAt;
    jAt = jNext;
    yUpper = yAt;
    yAt = yNext;
  }
  J = jAt;
  Y = yAt;
  return 0;
}

Complex ComplexBesselKRatio(double nu, Complex w) {
  if (!(w.real() > 0.0)) return {std::nan(""), std::nan("")};
  // High orders from Debye's expansion: K_(nu+1)/K_nu is K_(mu-1)/K_mu with mu = -nu, or the
  // inverse of it with mu = nu + 1.
  if (nu <= -kDebyeOrder) return DebyeRatio(nu, w);
  if (nu + 1.0 >= kDebyeOrder) return 1.0 / DebyeRatio(-(nu + 1.0), w);
  // K is even in its order: the ratio needs K at |nu| and |nu + 1|. Between -1 and 0 both
  // orders lie below 1 and the pair of orders mu, mu + 1 gives each directly.
  if (nu > -1.0 && nu < 0.0) {
    auto kBelowOne = [w](double x) {
      Complex k, k1;
      KPair(w, x <= 0.5 ? x : x - 1.0, k, k1);
      return x <= 0.5 ? k : k1;
    };
    return kBelowOne(nu + 1.0) / kBelowOne(-nu);
  }
  // Otherwise both orders are reached by upward recurrence (stable for K) from the pair of
  // orders mu, mu + 1 with mu in [-1/2, 1/2], renormalised as it goes so that high orders
  // cannot overflow.
  const double a = std::fabs(nu), b = std::fabs(nu + 1.0);
  const double dTop = std::max(a, b);
  const double mu = dTop - std::floor(dTop + 0.5);
  Complex kLow, kHigh;  // K of orders o and o + 1
  KPair(w, mu, kLow, kHigh);
  Complex kAtA = 0.0, kAtB = 0.0;
  for (double o = mu;; o += 1.0) {
    if (std::fabs(o - a) < 0.25) kAtA = kLow;
    if (std::fabs(o - b) < 0.25) kAtB = kLow;
    if (o + 0.75 > dTop) break;
    const Complex kNext = kLow + 2.0 * (o + 1.0) / w * kHigh;
    kLow = kHigh;
    kHigh = kNext;
    const double dScale = std::abs(kLow);
    if (dScale > 1e200) {
      kLow /= dScale;
      kHigh /= dScale;
      kAtA /= dScale;
      kAtB /= dScale;
    }
  }
  return kAtB / kAtA;
}

Complex ComplexBesselIRatio(double nu, Complex w) {
  if (!(w.real() > 0.0) || !(nu >= 0.0)) return {std::nan(""), std::nan("")};
  // Near 0 the first kSmallIRatioLevels levels of the ratio's continued fraction,
  // (w/2) / (nu + 1 + y / (nu + 2 + y / ...)), y = w^2 / 4: those left out change it by less than
  // |y|^5 / (1 2 2 3 ... 5 6), 1e-25 of it, where the recurrence went down 50 orders from Debye's
  // expansion (a sixteenth of a transform of Mathias-Butler's three-parameter model, w ~ 1e-11).
  if (std::norm(w) <= kSmallIRatioArgument * kSmallIRatioArgument) {
    const Complex y = 0.25 * w * w;
    Complex den = nu + kSmallIRatioLevels;
    for (int k = kSmallIRatioLevels - 1; k >= 1; --k) den = nu + k + Divide(y, den);
    return Divide(0.5 * w, den);
  }
  if (nu >= kDebyeOrder) return DebyeRatio(nu, w);
  // Below that order, down from Debye's value: I_(o-1)/I_o = 2o/w + I_(o+1)/I_o. I is the
  // solution that falls as the order rises, so the recurrence damps what error it starts with.
  const int nSteps = static_cast<int>(std::ceil(kDebyeOrder - nu));
  double o = nu + nSteps;
  Complex r = DebyeRatio(o, w);
  for (int k = 0; k < nSteps; ++k, o -= 1.0) r = 1.0 / (2.0 * o / w + r);
  return r;
}

Complex ComplexTanh(Complex z) {
  const double x = z.real(), y = z.imag();
  if (std::fabs(x) >= 263.0) return {std::copysign(1.0, x), 0.0};
  const double d = std::cosh(2.0 * x) + std::cos(2.0 * y);
  return {std::sinh(2.0 * x) / d, std::sin(2.0 * y) / d};
}

Complex ComplexK0xOverK1(Complex q, double x) {
  if (std::norm(q) >= kHankelReach * kHankelReach) {
    const Complex a = q * (x - 1.0);
    if (a.real() > kMaxExpArg) return 0.0;
    if (x == 1.0) return HankelK0OverK1(q);
    return Divide(HankelKSum(q * x, 0), HankelKSum(q, 1) * std::sqrt(x)) * Exp(-a);
  }
  if (x == 1.0) return ComplexK0OverK1(q);
  const Complex a = q * (x - 1.0);
  if (a.real() > kMaxExpArg) return 0.0;
  const Complex qx = q * x;
  const Complex k0 = std::norm(qx) >= kHankelReach * kHankelReach
                         ? Root(std::numbers::pi * Inverse(2.0 * qx)) * HankelKSum(qx, 0)
                         : ScaledK0(qx);
  return Divide(k0, ScaledK1(q)) * Exp(-a);
}

}  // namespace veld

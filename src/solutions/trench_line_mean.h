#pragma once
// The mean of K0(q max(|s|, r_w)) over a stretch a < s < e of a line at complex q (Re q > 0),
// the kernel of a uniform-flux trench's eigenfunction series where its slow modes are summed
// outright off the real axis of their index (see WaterTableTail).
//
// Near 0 the integral of K0 from 0 comes from its power series,
//   int_0^s K0(q t) dt = sum_k c_k q^2k s^(2k+1) / (2k+1) (h_k + 1/(2k+1) - log s - log q),
// c_k = 1 / (4^k k!^2), h_k = log 2 - gamma + H_k (H_k the harmonic numbers), and K0(q r_w)
// likewise, sum_k c_k (q r_w)^2k (h_k - log(q r_w)): the stretch's whole mean is one
// polynomial in q^2 and log q whose coefficients the stretch fixes once. Beyond |q| s = 2
// the integral over a stretch is the difference of the tails int_(q s)^oo K0 at its ends over
// q: the tail from the power series to |q s| = 2, from Taylor series about a fixed grid of
// centres to 8 (see CK0Centres), from Laguerre's rule to 45 (see LaguerreScaled) and from its
// asymptotic expansion beyond. A stretch off the point short against its distance, where the
// difference would cancel, takes K0's Taylor series about its centre (as MeanK0's on the real
// axis).

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "numerics/complex_arithmetic.h"
#include "numerics/complex_bessel.h"
#include "numerics/quadrature_rules.h"
#include "platform/math_constants.h"

namespace veld {

namespace trench_mean_detail {

// The power series' terms: at |q s| <= 2 the last, 1 / 13!^2 = 2.6e-20, is below rounding.
inline constexpr int kTerms = 14;
inline constexpr double kSeriesReach = 2.0;
// An end's tail is left out where K0 has fallen by this many e-folds from the nearest's.
inline constexpr double kTailDecay = 40.0;

struct SeriesCoefficients {
  double c[kTerms], h[kTerms];
};
inline SeriesCoefficients MakeSeriesCoefficients() {
  SeriesCoefficients s{};
  double c = 1.0, harmonic = 0.0;
  for (int k = 0; k < kTerms; ++k) {
    if (k > 0) {
      c /= 4.0 * k * k;
      harmonic += 1.0 / k;
    }
    s.c[k] = c;
    s.h[k] = std::numbers::ln2 - std::numbers::egamma + harmonic;
  }
  return s;
}
inline const SeriesCoefficients& Coefficients() {
  static const SeriesCoefficients s = MakeSeriesCoefficients();
  return s;
}

// int_0^s K0(q t) dt for |q| s <= kSeriesReach, L = log q.
inline Complex IntegralFromZero(Complex q, Complex L, double s) {
  const SeriesCoefficients& k = Coefficients();
  const Complex v = q * q * (s * s), l = L + std::log(s);
  Complex sum = 0.0, power = 1.0;
  for (int j = 0; j < kTerms; ++j) {
    const double odd = 2.0 * j + 1.0;
    sum += power * (k.c[j] / odd) * (Complex(k.h[j] + 1.0 / odd) - l);
    power *= v;
  }
  return s * sum;
}

// The mean of K0 over x - u < y < x + u at complex x, |u| <= min(|x| / 3, 1), from K0 and K1 at x
// (both in one scale) by the Taylor series about x (the real MeanK0's recurrence:
// f^(n+2) = f^(n) + (n f^(n-1) - (n + 1) f^(n+1)) / x, the derivatives scaled by s^n, s = min(|x|, 1)).
inline Complex MeanK0Taylor(Complex x, Complex u, const ComplexKPair& k) {
  const int nTerms = std::abs(u) <= std::abs(x) / 9.0 ? 10 : 18;
  const double s = std::min(std::abs(x), 1.0), s2 = s * s;
  const Complex sx = s / x, v = (u / s) * (u / s);
  Complex before = 0.0, f = k.K0, after = -k.K1 * s;  // f^(n-1), f^(n), f^(n+1), scaled
  Complex sum = 0.0, w = 1.0;                         // the mean's sum and weight (u / s)^n / (n + 1)!
  for (int n = 0;; ++n) {
    if (n % 2 == 0) {
      sum += Times(w, f);
      if (n == 2 * nTerms - 2) return sum;
      w = Times(w, v) / ((n + 2.0) * (n + 3.0));
    }
    const Complex f2 = s2 * f + Times(double(n) * s2 * before - double(n + 1) * after, sx);
    before = f;
    f = after;
    after = f2;
  }
}

// Hankel's expansion of int_z^oo K0(t) dt for |z| >= kAsymptoticReach, Re z > 0:
// sqrt(pi / (2z)) e^-z sum_k d_k / z^k, d_0 = 1, d_k = a_k - (k - 1/2) d_(k-1) from K0's own
// a_k = (-1)^k (1 3 ... (2k-1))^2 / (k! 8^k). Its terms grow as k! / (2z)^k: at |z| = 30 it
// held no better than 1e-13 of mpmath's quadrature, at 45 with 28 terms 3e-17 (up to an
// eighth of a turn and more off the real axis). Further out it ends at its first term below
// 1e-17 of the first (|d_k| / |z|^k), sooner.
inline constexpr double kAsymptoticReach = 45.0;
inline constexpr int kAsymptoticTerms = 28;
inline Complex IntegralToInfinity(Complex z) {
  static const auto d = [] {
    std::array<double, kAsymptoticTerms> v{};
    double a = 1.0;
    v[0] = 1.0;
    for (int k = 1; k < kAsymptoticTerms; ++k) {
      a *= -(2.0 * k - 1.0) * (2.0 * k - 1.0) / (8.0 * k);
      v[static_cast<size_t>(k)] = a - (k - 0.5) * v[static_cast<size_t>(k - 1)];
    }
    return v;
  }();
  const Complex w = Inverse(z);
  const double aw = std::sqrt(std::norm(w));
  int n = 1;
  for (double power = aw; n < kAsymptoticTerms && std::abs(d[static_cast<size_t>(n)]) * power >= 1e-17; ++n) power *= aw;
  Complex sum = d[static_cast<size_t>(n - 1)];
  for (int k = n - 2; k >= 0; --k) sum = Times(sum, w) + d[static_cast<size_t>(k)];
  return Times(Times(Root(kPi / 2.0 * w), Exp(-z)), sum);
}

// From |z| = kLaguerreFrom on, K0, K1 and int_z^oo K0 come from Laguerre's rule: with
// w = z (cosh t - 1) in K0(z) = int_0^oo e^(-z cosh t) dt and int_z^oo K0 = int_0^oo e^(-z cosh t) / cosh t dt,
//   e^z K0(z) = int_0^oo e^-w w^(-1/2) (2z + w)^(-1/2) dw,
//   e^z K1(z) = int_0^oo e^-w w^(-1/2) ((2z + w)^(-1/2) + (2z + w)^(-3/2)) dw,
//   e^z int_z^oo K0 = int_0^oo e^-w w^(-1/2) z / ((z + w) (2z + w)^(1/2)) dw,
// smooth for w > 0 where Re z > 0, their singularities at w = -z and -2z. The 24-point rule for
// the weight e^-w w^(-1/2) (scipy.special.roots_genlaguerre(24, -0.5)), its first 19 points (the
// weights beyond are below 2e-18 of the first): from |z| = 8 on within 4.2e-16 of mpmath's
// quadrature of the same integrals, up to 0.4999 pi off the real axis (at |z| = 6 2.5e-14; 32
// points held 5.6e-16 there).
inline constexpr double kLaguerreFrom = 8.0;
inline constexpr double kLaguerreX[] = {
    0.02543799658568936, 0.22910231649262433, 0.6372902787326687, 1.2517406323627465, 2.0751129098523804,
    3.1110524551477132,  4.3642830769353065,  5.840733271323608,  7.547704680023455,  9.494095330026488,
    11.690695926056073,  14.150586187285759,  16.889671928527108, 19.927425875242463, 23.287932824879917,
    27.001406056472355,  31.106464709046566,  35.653703516328214, 40.71159818554311};
inline constexpr double kLaguerreW[] = {
    0.6220020607559232,     0.5079230853295196,     0.338408943891283,     0.18364459415857082,
    0.0809593539692077,     0.028889923149962304,   0.008306009823955143,  0.0019127846396388367,
    0.0003503008636023472,  5.057198055496981e-05,  5.694517383469711e-06, 4.937317987339526e-07,
    3.245028271791562e-08,  1.5860934990330905e-09, 5.630593075676314e-11, 1.4093865163091935e-12,
    2.395179730958391e-14,  2.630319245316792e-16,  1.746031920237333e-18};
// e^z int_z^oo K0, and with pair e^z K0(z) and e^z K1(z) into it, at |z| >= kLaguerreFrom.
inline Complex LaguerreScaled(Complex z, ComplexKPair* pair = nullptr) {
  Complex ki = 0.0, k0 = 0.0, k1 = 0.0;
  for (size_t i = 0; i < std::size(kLaguerreX); ++i) {
    const double x = kLaguerreX[i];
    const Complex r = Inverse(Root(2.0 * z + Complex(x)));
    ki += kLaguerreW[i] * Times(Inverse(z + Complex(x)), r);
    if (pair) {
      k0 += kLaguerreW[i] * r;
      k1 += kLaguerreW[i] * Times(r, Complex(1.0) + Times(r, r));
    }
  }
  if (pair) *pair = {k0, k1};
  return Times(ki, z);
}

// Between |z| = kSeriesReach and kLaguerreFrom neither the power series nor Laguerre's rule
// holds K0 and its tail integral T(z) = int_z^oo K0 to rounding. There they come from Taylor
// series about fixed centres, K0(z) = sum_n c_n (z - z_c)^n, c_n = K0^(n)(z_c) / n!, and
// T(z) = T(z_c) - sum_n c_n (z - z_c)^(n+1) / (n + 1): a log-polar grid of kRings rings and
// kSectors sectors over |arg z| <= pi/2, each cell within 0.071 |z_c| (and 0.57) of its centre,
// where kCentreTerms terms hold 1e-17. A ray's nodes keep to a few neighbouring cells, so that a
// kernel is a handful of sums, not a chain of Taylor pieces each with its own K0 and K1.
// The centres' K0, K1 and T come from the ring beyond, the outermost from Laguerre's rule at
// |z| = kLaguerreFrom: the steps inward are stable.
// From there to kAsymptoticReach the same grid's rings go on for e^z T(z), whose series, free of
// e^-z, converge as (0.071)^n at any |z| (it is analytic off the negative real axis): their
// kOuterTerms coefficients come from Laguerre's rule, term by term in z - z_c (see
// ScaledSeries), as those of e^z K0(z). Laguerre's own sums take some ten times their cost.
inline constexpr int kRings = 14, kSectors = 32, kCentreTerms = 24;
inline constexpr int kOuterRings = 18, kOuterTerms = 16;
// The Taylor series of a step between centres runs to its terms below 1e-17 of the sums.
inline constexpr int kStepTerms = 48;

class CK0Centres {
public:
  static const CK0Centres& Get() {
    static const CK0Centres table;
    return table;
  }

  // K0(z) and T(z) (and K1(z) with pK1) for kSeriesReach <= |z| <= kLaguerreFrom, Re z >= 0.
  void At(Complex z, Complex& K0, Complex& T, Complex* pK1 = nullptr) const {
    const Centre& c = m_centres[std::clamp(Ring(z), 0, kRings - 1) * kSectors + Sector(z)];
    const Complex d = z - c.z;
    Complex k = c.c[kCentreTerms - 1], t = c.c[kCentreTerms - 1] * m_inverse[kCentreTerms], k1 = 0.0;
    for (int n = kCentreTerms - 2; n >= 0; --n) {
      if (pK1) k1 = Times(k1, d) + k;
      k = Times(k, d) + c.c[n];
      t = Times(t, d) + c.c[n] * m_inverse[n + 1];
    }
    K0 = k;
    T = c.T - Times(t, d);
    if (pK1) *pK1 = -k1;
  }

  // T(z), and K0(z) and K1(z) into pK, for kLaguerreFrom <= |z| < kAsymptoticReach, Re z >= 0:
  // e^z K1 = e^z K0 - (e^z K0)'.
  Complex OuterAt(Complex z, ComplexKPair* pK = nullptr) const {
    const OuterCentre& c = m_outer[std::clamp(Ring(z) - kRings, 0, kOuterRings - 1) * kSectors + Sector(z)];
    const Complex d = z - c.z, e = Exp(-z);
    Complex g = c.g[kOuterTerms - 1];
    for (int n = kOuterTerms - 2; n >= 0; --n) g = Times(g, d) + c.g[n];
    if (pK) {
      Complex k = c.k[kOuterTerms - 1], slope = 0.0;
      for (int n = kOuterTerms - 2; n >= 0; --n) {
        slope = Times(slope, d) + k;
        k = Times(k, d) + c.k[n];
      }
      *pK = {k * e, (k - slope) * e};
    }
    return g * e;
  }

private:
  struct Centre {
    Complex z, T, c[kCentreTerms];
  };
  struct OuterCentre {
    Complex z, g[kOuterTerms], k[kOuterTerms];
  };

  // The cell of z (Re z >= 0): its ring by log |z|, its sector by arg z. Near a cell's edge either
  // neighbour serves, their series holding well beyond it, so a rough arctangent (within 1e-5) does.
  int Ring(Complex z) const { return static_cast<int>((0.5 * std::log(std::norm(z)) - m_dLogInner) / m_dRing); }
  int Sector(Complex z) const {
    const double x = std::max(z.real(), 0.0), y = std::abs(z.imag());
    const auto atan = [](double t) {  // |t| <= 1
      const double t2 = t * t;
      return t * (0.99986604 + t2 * (-0.33029950 + t2 * (0.18014100 + t2 * (-0.08513300 + t2 * 0.02083510))));
    };
    const double angle = y <= x ? atan(y / x) : kPi / 2.0 - atan(x / y);
    return std::clamp(static_cast<int>((std::copysign(angle, z.imag()) + kPi / 2.0) / m_dSector), 0, kSectors - 1);
  }

  // The Taylor coefficients of e^z T(z) and e^z K0(z) about z: Laguerre's sums over w of
  // z / ((z + w) (2z + w)^(1/2)) and (2z + w)^(-1/2), each node's factors expanded in d = z' - z,
  // (2z + w + 2d)^(-1/2) = (2z + w)^(-1/2) sum C(-1/2, n) (2d / (2z + w))^n into r_n, and the
  // geometric (z + w + d)^-1 = sum (-d)^n / (z + w)^(n+1) times it by s_n = (r_n - s_(n-1)) / (z + w).
  static void ScaledSeries(Complex z, Complex* g, Complex* k) {
    for (int n = 0; n < kOuterTerms; ++n) g[n] = k[n] = 0.0;
    for (size_t i = 0; i < std::size(kLaguerreX); ++i) {
      const Complex a = Inverse(z + Complex(kLaguerreX[i])), b = 2.0 * z + Complex(kLaguerreX[i]);
      const Complex twoOverB = 2.0 * Inverse(b);
      Complex r = Inverse(Root(b)), s = 0.0;
      for (int n = 0; n < kOuterTerms; ++n) {
        if (n > 0) r = Times(r, twoOverB) * (-(2.0 * n - 1.0) / (2.0 * n));
        const Complex before = s;  // the product's coefficient of d^(n-1)
        s = Times(r - s, a);
        g[n] += kLaguerreW[i] * (Times(z, s) + before);
        k[n] += kLaguerreW[i] * r;
      }
    }
  }

  // K0's derivatives at z, |z| >= 2, from K0 and K1 by the Bessel equation's recurrence.
  static void Derivatives(Complex z, Complex K0, Complex K1, Complex* f, int n) {
    const Complex zInverse = Inverse(z);
    f[0] = K0;
    f[1] = -K1;
    for (int k = 0; k + 2 < n; ++k)
      f[k + 2] = f[k] + Times(double(k) * (k > 0 ? f[k - 1] : Complex(0.0)) - double(k + 1) * f[k + 1], zInverse);
  }

  CK0Centres() {
    m_dLogInner = std::log(kSeriesReach);
    m_dRing = (std::log(kLaguerreFrom) - m_dLogInner) / kRings;
    m_dSector = kPi / kSectors;
    for (int n = 1; n <= kStepTerms; ++n) m_inverse[n] = 1.0 / n;
    for (int j = 0; j < kSectors; ++j) {
      const Complex direction = std::polar(1.0, -kPi / 2.0 + (j + 0.5) * m_dSector);
      // From Laguerre's rule at the outer edge, inward ring by ring.
      Complex z = kLaguerreFrom * direction, f[kStepTerms];
      ComplexKPair pair;
      const Complex e = Exp(-z);
      Complex T = LaguerreScaled(z, &pair) * e;
      Derivatives(z, pair.K0 * e, pair.K1 * e, f, kStepTerms);
      for (int i = kRings - 1; i >= 0; --i) {
        const Complex zc = std::exp(m_dLogInner + (i + 0.5) * m_dRing) * direction, d = zc - z;
        // T(zc) = T(z) - sum_n f^(n)(z) d^(n+1) / (n+1)!, K0(zc) and -K1(zc) the sums of
        // f^(n)(z) and f^(n+1)(z) times d^n / n!.
        Complex sum = 0.0, k0 = 0.0, k1 = 0.0, power = 1.0;
        int nSettled = 0;
        for (int n = 0; n + 1 < kStepTerms; ++n) {
          const Complex term = f[n] * power;
          k0 += term;
          k1 -= f[n + 1] * power;
          sum += term * d * m_inverse[n + 1];
          nSettled = std::norm(term) <= 1e-36 * std::norm(k0) ? nSettled + 1 : 0;
          if (nSettled == 2) break;
          power = Times(power, d) * m_inverse[n + 1];
        }
        T -= sum;
        Derivatives(zc, k0, k1, f, kStepTerms);
        Centre& c = m_centres[i * kSectors + j];
        c.z = zc;
        c.T = T;
        double factorial = 1.0;
        for (int n = 0; n < kCentreTerms; ++n) {
          if (n > 0) factorial *= n;
          c.c[n] = f[n] / factorial;
        }
        z = zc;
      }
      for (int i = 0; i < kOuterRings; ++i) {
        OuterCentre& c = m_outer[i * kSectors + j];
        c.z = std::exp(m_dLogInner + (kRings + i + 0.5) * m_dRing) * direction;
        ScaledSeries(c.z, c.g, c.k);
      }
    }
  }

  Centre m_centres[kRings * kSectors];
  OuterCentre m_outer[kOuterRings * kSectors];
  double m_inverse[kStepTerms + 1] = {};
  double m_dLogInner = 0.0, m_dRing = 0.0, m_dSector = 0.0;
};

// T(z) = int_z^oo K0 at z = q s (and K0(z) with pK0), L = log q, Re q > 0.
inline Complex TailOfK0(Complex q, Complex L, double s, Complex* pK0 = nullptr) {
  const Complex z = q * s;
  const double r = std::sqrt(std::norm(z));
  if (r <= kSeriesReach) {
    if (pK0) {
      const SeriesCoefficients& k = Coefficients();
      const Complex v = z * z, l = L + std::log(s);
      Complex sum = 0.0, power = 1.0;
      for (int j = 0; j < kTerms; ++j) {
        sum += power * k.c[j] * (Complex(k.h[j]) - l);
        power *= v;
      }
      *pK0 = sum;
    }
    return kPi / 2.0 - q * IntegralFromZero(q, L, s);
  }
  if (r < kLaguerreFrom) {
    Complex K0, T;
    CK0Centres::Get().At(z, K0, T);
    if (pK0) *pK0 = K0;
    return T;
  }
  if (r < kAsymptoticReach) {
    ComplexKPair pair;
    const Complex T = CK0Centres::Get().OuterAt(z, pK0 ? &pair : nullptr);
    if (pK0) *pK0 = pair.K0;
    return T;
  }
  if (pK0) *pK0 = Root(kPi * Inverse(2.0 * z)) * HankelKSum(z, 0) * Exp(-z);
  return IntegralToInfinity(z);
}

}  // namespace trench_mean_detail

class CComplexLineMeanK0 {
public:
  // The stretch a < s < e of the line through the point, r_w > 0.
  CComplexLineMeanK0(double a, double e, double rw) : m_rw(rw), m_dLength(e - a) {
    Piece pieces[2];
    int nPieces = 0;
    const auto fromZero = [&](double d) {  // the stretch 0 < s < d, as K0(q max(s, r_w))
      if (d <= rw) {
        m_dWithin += d;
      } else {
        m_dWithin += rw;
        pieces[nPieces++] = {rw, d};
      }
    };
    if (a >= rw) {
      pieces[nPieces++] = {a, e};
    } else if (e <= -rw) {
      pieces[nPieces++] = {-e, -a};
    } else if (a >= 0.0) {  // 0 <= a < r_w
      m_dWithin -= a;
      fromZero(e);
    } else if (e <= 0.0) {
      m_dWithin -= -e;
      fromZero(-a);
    } else {
      fromZero(-a);
      fromZero(e);
    }
    m_dFar = rw;
    m_dNear = m_dWithin > 0.0 ? rw : pieces[0].lo;
    for (int i = 0; i < nPieces; ++i) m_dFar = std::max(m_dFar, pieces[i].hi);
    if (nPieces == 1 && m_dWithin == 0.0) m_short = pieces[0];
    // The polynomial's coefficients in (q S)^2, S = the farthest distance, over the length.
    const trench_mean_detail::SeriesCoefficients& k = trench_mean_detail::Coefficients();
    const double S = m_dFar;
    for (int j = 0; j < trench_mean_detail::kTerms; ++j) {
      const double odd = 2.0 * j + 1.0, g = k.h[j] + 1.0 / odd;
      double alpha = 0.0, beta = 0.0;
      for (int i = 0; i < nPieces; ++i)
        for (const auto& [s, sign] : {std::pair{pieces[i].hi, 1.0}, std::pair{pieces[i].lo, -1.0}}) {
          const double f = sign * s * std::pow(s / S, 2.0 * j) * k.c[j] / odd;
          alpha += f * (g - std::log(s));
          beta += f;
        }
      if (m_dWithin != 0.0) {
        const double f = m_dWithin * std::pow(rw / S, 2.0 * j) * k.c[j];
        alpha += f * (k.h[j] - std::log(rw));
        beta += f;
      }
      m_alpha[j] = alpha / m_dLength;
      m_beta[j] = beta / m_dLength;
    }
    // The integral over a piece is T(q lo) - T(q hi) over q: the pieces' ends, each with its
    // count of pieces it starts less those it ends (through the point both start at r_w).
    for (int i = 0; i < nPieces; ++i)
      for (const auto& [s, sign] : {std::pair{pieces[i].lo, 1.0}, std::pair{pieces[i].hi, -1.0}}) {
        int k = 0;
        while (k < m_nEnds && m_ends[k].s != s) ++k;
        if (k == m_nEnds) m_ends[m_nEnds++] = {s, 0.0};
        m_ends[k].weight += sign;
      }
    std::sort(m_ends, m_ends + m_nEnds, [](const End& x, const End& y) { return x.s < y.s; });
  }

  Complex operator()(Complex q) const {
    using namespace trench_mean_detail;
    const double aq = std::sqrt(std::norm(q));
    // K0 and its integrals are below 1e-300 beyond the nearest distance's e^-700.
    if (q.real() * m_dNear > 700.0) return 0.0;
    // log q for the power series, where the nearest distance (r_w where the point lies within it) takes it.
    const Complex L = aq * m_dNear <= kSeriesReach ? Log(q) : Complex(0.0);
    if (aq * m_dFar <= kSeriesReach) {
      const Complex v = q * q * (m_dFar * m_dFar);
      Complex a = m_alpha[kTerms - 1], b = m_beta[kTerms - 1];
      for (int j = kTerms - 2; j >= 0; --j) {
        a = a * v + m_alpha[j];
        b = b * v + m_beta[j];
      }
      return a - b * L;
    }
    // A stretch off the point short against its distance and against K0's decay, where the
    // tails' difference would cancel: the mean from the Taylor series about its centre.
    if (m_short.hi > 0.0) {
      const double x = 0.5 * (m_short.lo + m_short.hi), u = 0.5 * (m_short.hi - m_short.lo);
      if (aq * u <= 1.0 && u <= x / 3.0) {
        const Complex z = q * x;
        const double r = aq * x;
        ComplexKPair pair;
        if (r >= kSeriesReach && r < kLaguerreFrom) {
          Complex T;
          CK0Centres::Get().At(z, pair.K0, T, &pair.K1);
          return MeanK0Taylor(z, q * u, pair);
        }
        if (r >= kLaguerreFrom && r < kAsymptoticReach) {
          CK0Centres::Get().OuterAt(z, &pair);
          return MeanK0Taylor(z, q * u, pair);
        }
        return MeanK0Taylor(z, q * u, ScaledK01(z)) * Exp(-z);
      }
    }
    // The ends' tails, those below e^-40 of the nearest's left out.
    Complex sum = 0.0, K0w = 0.0;
    for (int k = 0; k < m_nEnds; ++k) {
      const End& end = m_ends[k];
      if (q.real() * (end.s - m_dNear) > kTailDecay) break;
      const bool bWell = end.s == m_rw && m_dWithin != 0.0;
      sum += end.weight * TailOfK0(q, L, end.s, bWell ? &K0w : nullptr);
    }
    sum = Divide(sum, q);
    if (m_dWithin != 0.0) {
      if (m_nEnds == 0 || m_ends[0].s != m_rw) TailOfK0(q, L, m_rw, &K0w);
      sum += m_dWithin * K0w;
    }
    return sum / m_dLength;
  }

private:
  struct Piece {
    double lo = 0.0, hi = 0.0;
  };
  struct End {
    double s = 0.0, weight = 0.0;
  };
  End m_ends[4];
  int m_nEnds = 0;
  Piece m_short;  // a stretch off the point, whose mean may take the Taylor series about its centre
  double m_dWithin = 0.0;  // the length within r_w of the point, where the kernel is K0(q r_w)
  double m_rw, m_dLength, m_dFar = 0.0, m_dNear = 0.0;
  double m_alpha[trench_mean_detail::kTerms] = {}, m_beta[trench_mean_detail::kTerms] = {};
};

}  // namespace veld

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
// the stretch is cut into pieces of 2 / |q| whose means come from K0's Taylor series about
// their centres (as MeanK0's on the real axis), each piece's K0 and K1 from the series of the
// piece beyond it (see ChainedMeans), to |q| s = 8 or where K0 has fallen by 45 e-folds; from
// there the integral beyond comes from Laguerre's rule (see LaguerreScaled), and from
// |q| s = 45 from its asymptotic expansion.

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
// The Taylor pieces end where K0 has fallen by this many e-folds from the first.
inline constexpr double kPieceDecay = 45.0;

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
// With next, also K0 and K1 at x + d (|d| < |x|, in the same scale) from the same derivatives: the
// series runs on until its terms fall below 1e-17 of both sums. Inward (towards 0, where K0 grows)
// the step is stable, the solution I0 that rounding adds shrinking along it: a piece's K0 and K1 so
// come from the piece beyond it, where the continued fraction near the imaginary axis took most of
// the time of a kernel.
inline constexpr int kMostDerivatives = 96;
inline const std::array<double, kMostDerivatives + 1>& Reciprocals() {
  static const auto r = [] {
    std::array<double, kMostDerivatives + 1> v{};
    for (int n = 1; n <= kMostDerivatives; ++n) v[static_cast<size_t>(n)] = 1.0 / n;
    return v;
  }();
  return r;
}
inline Complex MeanK0Taylor(Complex x, Complex u, const ComplexKPair& k, Complex d = 0.0,
                            ComplexKPair* next = nullptr) {
  const int nTerms = std::abs(u) <= std::abs(x) / 9.0 ? 10 : 18;
  const double s = std::min(std::abs(x), 1.0), s2 = s * s;
  const Complex sx = s / x, v = (u / s) * (u / s), ds = d / s;
  Complex before = 0.0, f = k.K0, after = -k.K1 * s;  // f^(n-1), f^(n), f^(n+1), scaled
  Complex sum = 0.0, w = 1.0;                         // the mean's sum and weight (u / s)^n / (n + 1)!
  if (!next) {
    for (int n = 0;; ++n) {
      if (n % 2 == 0) {
        sum += w * f;
        if (n == 2 * nTerms - 2) return sum;
        w *= v / ((n + 2.0) * (n + 3.0));
      }
      const Complex f2 = s2 * f + (double(n) * s2 * before - double(n + 1) * after) * sx;
      before = f;
      f = after;
      after = f2;
    }
  }
  // Along a chain |x| >= 2: s = 1, and the recurrence without its scale.
  const std::array<double, kMostDerivatives + 1>& inverse = Reciprocals();
  const Complex xInverse = Inverse(x);
  Complex value = 0.0, slope = 0.0, power = 1.0;  // the step's sums and (d / s)^n / n!
  int nSettled = 0;
  for (int n = 0; n < kMostDerivatives; ++n) {
    if (n % 2 == 0 && n < 2 * nTerms) {
      sum += Times(w, f);
      w = Times(w, v) * (inverse[static_cast<size_t>(n + 2)] * inverse[static_cast<size_t>(n + 3)]);
    }
    const Complex a = Times(power, f), b = Times(power, after);
    value += a;
    slope += b;
    power = Times(power, ds) * inverse[static_cast<size_t>(n + 1)];
    nSettled = std::norm(a) <= 1e-34 * std::norm(value) && std::norm(b) <= 1e-34 * std::norm(slope) ? nSettled + 1 : 0;
    if (n >= 2 * nTerms - 2 && nSettled >= 2) break;
    const Complex f2 = s == 1.0 ? f + Times(double(n) * before - double(n + 1) * after, xInverse)
                                : s2 * f + Times(double(n) * s2 * before - double(n + 1) * after, sx);
    before = f;
    f = after;
    after = f2;
  }
  *next = {value, -slope / s};
  return sum;
}

// The same from K0 and K1 at x alone: with a track, from its Taylor centre where one reaches.
inline Complex MeanK0About(Complex x, Complex u, CK0Track* track = nullptr) {
  const CComplexK0Taylor* centre = track ? track->At(x) : nullptr;
  if (centre) return MeanK0Taylor(x, u, centre->Pair(x));
  return MeanK0Taylor(x, u, ScaledK01(x)) * Exp(-x);
}

// Hankel's expansion of int_z^oo K0(t) dt for |z| >= kAsymptoticReach, Re z > 0:
// sqrt(pi / (2z)) e^-z sum_k d_k / z^k, d_0 = 1, d_k = a_k - (k - 1/2) d_(k-1) from K0's own
// a_k = (-1)^k (1 3 ... (2k-1))^2 / (k! 8^k). Its terms grow as k! / (2z)^k: at |z| = 30 it
// held no better than 1e-13 of mpmath's quadrature, at 45 with 28 terms 3e-17 (up to an
// eighth of a turn and more off the real axis).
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
  const Complex w = Divide(Complex(1.0), z);
  Complex sum = d[kAsymptoticTerms - 1];
  for (int k = kAsymptoticTerms - 2; k >= 0; --k) sum = sum * w + d[static_cast<size_t>(k)];
  return std::sqrt(kPi / 2.0 * w) * Exp(-z) * sum;
}

// A piece this short (|u|, in K0's argument) takes the 4-point Gauss-Legendre rule: its
// error, 2.9e-7 u^8 K0^(8) over the piece, is below 1e-17 of the mean for |x| >= 2.
inline constexpr double kShortPiece = 0.05;
inline Complex MeanK0Gauss(Complex x, Complex u, CK0Track& track) {
  using quad_rules::kGaussLegendre4Nodes, quad_rules::kGaussLegendre4Weights;
  Complex sum = 0.0;
  for (int i : {1, 0})
    sum += kGaussLegendre4Weights[i] *
           (track.K0(x - kGaussLegendre4Nodes[i] * u) + track.K0(x + kGaussLegendre4Nodes[i] * u));
  return 0.5 * sum;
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
// points held 5.6e-16 there). It replaces the Taylor pieces of 2 from there to 45, eighteen of
// them, each with its own K0 and K1.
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

// Pieces s_k < s < s_k + h_k along q from at least 2 / |q| out, at most 2 / |q| long, outward,
// each to be summed as w_k h_k times its mean of K0.
struct CTaylorPieces {
  static constexpr int kMost = 64;  // two stretches' pieces from |q| s = 2 to 8, and a last piece each
  double starts[kMost], lengths[kMost], weights[kMost];
  int n = 0;
  void Add(double s, double h, double w) {
    starts[n] = s;
    lengths[n] = h;
    weights[n++] = w;
  }
};

// K0 and K1 known at q s (scaled by e^(q s)) just beyond piece k, where its chain may start.
struct CKnownPair {
  int k = -1;
  double s = 0.0;
  ComplexKPair pair;
};

// Their sum: the outermost's K0 and K1 at its centre (or, from outer, at the end of the last
// piece) from Hankel's sums or Laguerre's rule far out, else from the track or the continued
// fraction, and each piece's within from the Taylor series about the one beyond it (see
// MeanK0Taylor). All in the scale of the chain's innermost centre, within e^47 of every
// other's. Where two centres lie farther apart than a piece and a half (pieces left to Gauss's
// nodes or to the integrals beyond between), a chain ends and the next begins afresh.
// With inner (the first piece's start), K0 there into k0Inner from the same series (the well's
// radius, within which the kernel is K0(q r_w)).
inline Complex ChainedMeans(Complex q, const CTaylorPieces& p, CK0Track* about, const CKnownPair& outer,
                            double inner = -1.0, Complex* k0Inner = nullptr) {
  const double aq = std::abs(q), dJoined = 1.5 * kSeriesReach / aq;
  const auto mid = [&](int k) { return p.starts[k] + 0.5 * p.lengths[k]; };
  Complex total = 0.0;
  for (int k = p.n - 1; k >= 0;) {
    int first = k;  // the chain's innermost piece
    while (first > 0 && mid(first) - mid(first - 1) <= dJoined) --first;
    const Complex xIn = q * mid(first);
    Complex x = q * mid(k);
    ComplexKPair pair;
    if (k == outer.k) {
      // From the end of the last piece, in the scale there, to its centre.
      const Complex e = Exp(xIn - q * outer.s);
      const ComplexKPair at = {outer.pair.K0 * e, outer.pair.K1 * e};
      MeanK0Taylor(q * outer.s, 0.0, at, x - q * outer.s, &pair);
    } else if (std::norm(x) >= kHankelReach * kHankelReach) {
      const Complex r = Root(kPi * Inverse(2.0 * x)) * Exp(xIn - x);
      pair = {r * HankelKSum(x, 0), r * HankelKSum(x, 1)};
    } else if (std::norm(x) >= kLaguerreFrom * kLaguerreFrom) {
      LaguerreScaled(x, &pair);
      const Complex e = Exp(xIn - x);
      pair = {pair.K0 * e, pair.K1 * e};
    } else if (const CComplexK0Taylor* track = about && xIn.real() <= 700.0 ? about->At(x) : nullptr) {
      const ComplexKPair plain = track->Pair(x);
      const Complex e = Exp(xIn);
      pair = {plain.K0 * e, plain.K1 * e};
    } else {
      const ComplexKPair scaled = ScaledK01(x);
      const Complex e = Exp(xIn - x);
      pair = {scaled.K0 * e, scaled.K1 * e};
    }
    Complex sum = 0.0;
    for (; k > first; --k) {
      const Complex inner = q * mid(k - 1);
      const ComplexKPair here = pair;
      sum += (p.weights[k] * p.lengths[k]) * MeanK0Taylor(x, q * (0.5 * p.lengths[k]), here, inner - x, &pair);
      x = inner;
    }
    const Complex scale = Exp(-xIn);
    if (k == 0 && inner >= 0.0) {
      sum += (p.weights[0] * p.lengths[0]) * MeanK0Taylor(x, q * (0.5 * p.lengths[0]), pair, q * inner - x, &pair);
      *k0Inner = pair.K0 * scale;
    } else {
      sum += (p.weights[k] * p.lengths[k]) * MeanK0Taylor(x, q * (0.5 * p.lengths[k]), pair);
    }
    total += sum * scale;
    --k;
  }
  return total;
}

}  // namespace trench_mean_detail

class CComplexLineMeanK0 {
public:
  // The stretch a < s < e of the line through the point, r_w > 0.
  CComplexLineMeanK0(double a, double e, double rw) : m_rw(rw), m_dLength(e - a) {
    const auto fromZero = [&](double d) {  // the stretch 0 < s < d, as K0(q max(s, r_w))
      if (d <= rw) {
        m_dWithin += d;
      } else {
        m_dWithin += rw;
        m_pieces[m_nPieces++] = {rw, d};
      }
    };
    if (a >= rw) {
      m_pieces[m_nPieces++] = {a, e};
    } else if (e <= -rw) {
      m_pieces[m_nPieces++] = {-e, -a};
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
    m_dNear = m_dWithin > 0.0 ? rw : m_pieces[0].lo;
    for (int i = 0; i < m_nPieces; ++i) m_dFar = std::max(m_dFar, m_pieces[i].hi);
    // The polynomial's coefficients in (q S)^2, S = the farthest distance, over the length.
    const trench_mean_detail::SeriesCoefficients& k = trench_mean_detail::Coefficients();
    const double S = m_dFar;
    for (int j = 0; j < trench_mean_detail::kTerms; ++j) {
      const double odd = 2.0 * j + 1.0, g = k.h[j] + 1.0 / odd;
      double alpha = 0.0, beta = 0.0;
      for (int i = 0; i < m_nPieces; ++i)
        for (const auto& [s, sign] : {std::pair{m_pieces[i].hi, 1.0}, std::pair{m_pieces[i].lo, -1.0}}) {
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
    // Through the point both stretches start at r_w: their common part is taken once, twice over.
    if (m_nPieces == 2 && m_pieces[0].lo == m_pieces[1].lo) {
      const double lo = m_pieces[0].lo, h1 = std::min(m_pieces[0].hi, m_pieces[1].hi),
                   h2 = std::max(m_pieces[0].hi, m_pieces[1].hi);
      m_pieces[0] = {lo, h1, 2.0};
      m_pieces[1] = {h1, h2, 1.0};
      m_nPieces = h2 > h1 ? 2 : 1;
    }
  }

  // With a track (see CK0Track), short pieces take K0 at four nodes from Taylor series about
  // centres that the nodes of a ray's neighbouring calls share; with a second, longer pieces
  // take K0 and K1 at their centres so (the first piece's centre lies 3 out along q's
  // direction at every call, and a ray turns that little from node to node).
  Complex operator()(Complex q, CK0Track* track = nullptr, CK0Track* about = nullptr) const {
    using namespace trench_mean_detail;
    const double aq = std::abs(q);
    // K0 and its integrals are below 1e-300 beyond the nearest distance's e^-700.
    if (q.real() * m_dNear > 700.0) return 0.0;
    const Complex L = Log(q);
    if (aq * m_dFar <= kSeriesReach) {
      const Complex v = q * q * (m_dFar * m_dFar);
      Complex a = m_alpha[kTerms - 1], b = m_beta[kTerms - 1];
      for (int j = kTerms - 2; j >= 0; --j) {
        a = a * v + m_alpha[j];
        b = b * v + m_beta[j];
      }
      return a - b * L;
    }
    const double sc = kSeriesReach / aq;
    Complex sum = 0.0;
    // K0(q r_w) from its power series, or beyond from the Taylor series of the first piece or
    // Laguerre's rule where they start at r_w.
    Complex K0w = 0.0;
    bool bWithin = m_dWithin == 0.0;
    if (!bWithin && aq * m_rw <= kSeriesReach) {
      K0w = WithinSeries(q, L);
      bWithin = true;
    }
    // The Taylor pieces of both stretches, outward, for one chain (see ChainedMeans).
    CTaylorPieces pieces;
    CKnownPair outer;
    const double xLaguerre = kLaguerreFrom / aq;
    for (int i = 0; i < m_nPieces; ++i) {
      const double lo = m_pieces[i].lo, hi = m_pieces[i].hi, weight = m_pieces[i].weight;
      Complex part = 0.0;
      if (lo < sc) part += IntegralFromZero(q, L, std::min(hi, sc)) - IntegralFromZero(q, L, lo);
      // Pieces of 2 / |q| from at least 2 / |q| out (|u| <= 1 and |u| <= |x| / 3 about each
      // centre) to Laguerre's reach.
      const double x0 = std::max(lo, sc), xEnd = std::min(hi, std::max(x0, xLaguerre));
      double x = x0;
      for (; x < xEnd && q.real() * (x - x0) <= kPieceDecay;) {
        const double h = std::min(sc, xEnd - x);
        const Complex u = q * (0.5 * h);
        // A last piece short enough for four nodes of K0 from the track.
        if (track && std::abs(u) <= kShortPiece)
          part += h * MeanK0Gauss(q * (x + 0.5 * h), u, *track);
        else
          pieces.Add(x, h, weight);
        x += h;
      }
      // Beyond, the integral from Laguerre's rule or the asymptotic expansion, or the last
      // piece's mean where the rest is too short for the difference of two (they would cancel).
      if (x < hi && q.real() * (x - x0) <= kPieceDecay) {
        if (aq * (hi - x) <= kSeriesReach) {
          pieces.Add(x, hi - x, weight);
        } else {
          const auto beyond = [&](double s, ComplexKPair* pair) {
            const Complex z = q * s;
            return aq * s >= kAsymptoticReach ? IntegralToInfinity(z) : LaguerreScaled(z, pair) * Exp(-z);
          };
          // K0 and K1 at x for the chain of this stretch's pieces within.
          const bool bPair = pieces.n > 0 && x - (pieces.starts[pieces.n - 1] + 0.5 * pieces.lengths[pieces.n - 1]) <=
                                                 1.5 * kSeriesReach / aq && aq * x < kAsymptoticReach;
          const bool bWithinHere = !bWithin && x == m_rw && aq * x < kAsymptoticReach;
          if (bPair) {
            outer.k = pieces.n - 1;
            outer.s = x;
          }
          ComplexKPair at;
          part += (beyond(x, bPair ? &outer.pair : bWithinHere ? &at : nullptr) -
                   (q.real() * (hi - x) > kPieceDecay ? 0.0 : beyond(hi, nullptr))) / q;
          if (bWithinHere) {
            K0w = (bPair ? outer.pair.K0 : at.K0) * Exp(-q * x);
            bWithin = true;
          }
        }
      }
      sum += weight * part;
    }
    const bool bInner = !bWithin && pieces.n > 0 && pieces.starts[0] == m_rw;
    sum += ChainedMeans(q, pieces, about, outer, bInner ? m_rw : -1.0, &K0w);
    if (!bWithin && !bInner) {
      const Complex z = q * m_rw;
      K0w = aq * m_rw >= kHankelReach ? Root(kPi * Inverse(2.0 * z)) * HankelKSum(z, 0) * Exp(-z) : CappedK0(z);
    }
    sum += m_dWithin * K0w;
    return sum / m_dLength;
  }

private:
  // K0(q r_w) from its power series.
  Complex WithinSeries(Complex q, Complex L) const {
    const trench_mean_detail::SeriesCoefficients& k = trench_mean_detail::Coefficients();
    const Complex v = q * q * (m_rw * m_rw), l = L + std::log(m_rw);
    Complex sum = 0.0, power = 1.0;
    for (int j = 0; j < trench_mean_detail::kTerms; ++j) {
      sum += power * k.c[j] * (Complex(k.h[j]) - l);
      power *= v;
    }
    return sum;
  }

  struct Piece {
    double lo = 0.0, hi = 0.0, weight = 1.0;
  };
  Piece m_pieces[2];
  int m_nPieces = 0;
  double m_dWithin = 0.0;  // the length within r_w of the point, where the kernel is K0(q r_w)
  double m_rw, m_dLength, m_dFar = 0.0, m_dNear = 0.0;
  double m_alpha[trench_mean_detail::kTerms] = {}, m_beta[trench_mean_detail::kTerms] = {};
};

}  // namespace veld

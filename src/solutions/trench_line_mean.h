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
// their centres (as MeanK0's on the real axis), to where K0 has fallen by 45 e-folds, and
// beyond |q| s = 45 the integral comes from its asymptotic expansion.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "numerics/complex_arithmetic.h"
#include "numerics/complex_bessel.h"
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

// The mean of K0 over x - u < y < x + u at complex x, |u| <= min(|x| / 3, 1), from the Taylor
// series about x (the real MeanK0's recurrence: f^(n+2) = f^(n) + (n f^(n-1) - (n + 1) f^(n+1)) / x,
// the derivatives scaled by s^n, s = min(|x|, 1)).
// With a track, K0 and K1 at x from its Taylor centre where one reaches: the continued
// fraction takes most of the time of a mean near the imaginary axis.
inline Complex MeanK0About(Complex x, Complex u, CK0Track* track = nullptr) {
  const CComplexK0Taylor* centre = track ? track->At(x) : nullptr;
  const ComplexKPair k = centre ? centre->Pair(x) : ScaledK01(x);
  const Complex scale = centre ? Complex(1.0) : Exp(-x);
  const int nTerms = std::abs(u) <= std::abs(x) / 9.0 ? 10 : 18;
  const double s = std::min(std::abs(x), 1.0), s2 = s * s;
  const Complex sx = s / x, v = (u / s) * (u / s);
  Complex before = 0.0, f = k.K0, next = -k.K1 * s;
  Complex sum = k.K0, w = 1.0;
  for (int j2 = 1; j2 < nTerms; ++j2) {
    for (int j = 2 * j2 - 2; j < 2 * j2; ++j) {
      const Complex f2 = s2 * f + (double(j) * s2 * before - double(j + 1) * next) * sx;
      before = f;
      f = next;
      next = f2;
    }
    w *= v / ((2.0 * j2) * (2.0 * j2 + 1.0));
    sum += w * f;
  }
  return sum * scale;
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
  constexpr double kNodes[2] = {0.33998104358485626, 0.86113631159405258};
  constexpr double kWeights[2] = {0.65214515486254614, 0.34785484513745386};
  Complex sum = 0.0;
  for (int i : {1, 0})
    sum += kWeights[i] * (track.K0(x - kNodes[i] * u) + track.K0(x + kNodes[i] * u));
  return 0.5 * sum;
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
    if (m_dWithin != 0.0) {
      const Complex K0w = aq * m_rw <= kSeriesReach ? WithinSeries(q, L) : CappedK0(q * m_rw);
      sum += m_dWithin * K0w;
    }
    for (int i = 0; i < m_nPieces; ++i) {
      const double lo = m_pieces[i].lo, hi = m_pieces[i].hi;
      Complex part = 0.0;
      if (lo < sc) part += IntegralFromZero(q, L, std::min(hi, sc)) - IntegralFromZero(q, L, lo);
      // Pieces of 2 / |q| from at least 2 / |q| out: |u| <= 1 and |u| <= |x| / 3 about each centre.
      const double x0 = std::max(lo, sc), xFar = std::max(x0, kAsymptoticReach / aq);
      double x = x0;
      for (; x < std::min(hi, xFar) && q.real() * (x - x0) <= kPieceDecay;) {
        const double h = std::min(sc, hi - x);
        const Complex centre = q * (x + 0.5 * h), u = q * (0.5 * h);
        part += h * (track && std::abs(u) <= kShortPiece ? MeanK0Gauss(centre, u, *track)
                                                         : MeanK0About(centre, u, about));
        x += h;
      }
      // Beyond |q| s = 45 the integral from its asymptotic expansion, or the last piece's mean
      // where the rest is too short for the difference of two (they would cancel).
      if (x < hi && q.real() * (x - x0) <= kPieceDecay) {
        if (aq * (hi - x) <= kSeriesReach)
          part += (hi - x) * MeanK0About(q * (0.5 * (x + hi)), q * (0.5 * (hi - x)), about);
        else
          part += (IntegralToInfinity(q * x) - (q.real() * (hi - x) > kPieceDecay ? 0.0 : IntegralToInfinity(q * hi))) / q;
      }
      sum += m_pieces[i].weight * part;
    }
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

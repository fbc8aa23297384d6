#pragma once
// The modes of a screened pair's terms in an unconfined eigenfunction series over the roots
// of eps tan(eps) = c: the products of the source's and the observation's sines and cosines
// at the screens' ends as waves e^(i omega eps), each a turn of e^(i pi turn) a term times a
// smooth function of the root; shared by the series' tails of Neuman (1974) and of the
// Moench (1997) family.

#include <algorithm>
#include <cmath>

#include "numerics/complex_arithmetic.h"
#include "platform/math_constants.h"
#include "solutions/solution_base.h"

namespace veld {

constexpr int kMaxModes = 16;

// Turns of the modes that differ by less than this are one: the same ends' depths, summed
// in another order (1 - b and (-1 - b) + 2), part in their last bits.
constexpr double kTurnRounding = 1e-12;
inline bool SameTurn(double a, double b) {
  return std::abs(a - b) < kTurnRounding;
}

// A mode of a screened pair's terms: at the n-th root eps_n = (n - 1) pi + phi_n the term
// kappa e^(i omega eps_n) K0 / norm (over eps_n where the observation factor is a mean) is
// z^(n-1) G(n) with z = e^(i pi turn), turn = omega less its nearest even integer, and
// G(n) = kappa e^(i omega phi_n) K0 / norm, smooth in n.
struct TailMode {
  double omega = 0.0, turn = 0.0;
  Complex kappa;
  // The index of the mode of -omega where that comes before this one, else -1.
  int nOpposite = -1;
};

// The modes of sum_u sa_u sin(a_u eps) times sum_v sb_v {cos|sin}(b_v eps), and the least
// turn of those that turn (1 where none does).
inline double SplitModes(const double* a, const double* sa, int na, const double* b, const double* sb, int nb,
                         bool bCos, TailMode* modes, int& nModes) {
  nModes = 0;
  double dLeast = 1.0;
  for (int u = 0; u < na; ++u)
    for (int v = 0; v < nb; ++v)
      for (double s1 : {1.0, -1.0})
        for (double s2 : {1.0, -1.0}) {
          TailMode& m = modes[nModes++];
          m.omega = s1 * a[u] + s2 * b[v];
          // (s1, s2) = (+, +), (+, -), (-, +), (-, -) in turn: the last two oppose the first two.
          const int nAt = (s1 > 0.0 ? 0 : 2) + (s2 > 0.0 ? 0 : 1);
          m.nOpposite = nAt >= 2 ? nModes - 1 - nAt + (3 - nAt) : -1;
          m.turn = m.omega - 2.0 * std::round(0.5 * m.omega);
          // Ends a rounding apart (depths entered in other units) leave a mode within rounding of
          // an even turn: it stands still, at that turn exactly, or the sign of a rounding would
          // choose e^(+-2 i phi) where the mode is 1.
          if (SameTurn(m.turn, 0.0)) {
            m.turn = 0.0;
            m.omega = 2.0 * std::round(0.5 * m.omega);
          }
          // sin x = (e^ix - e^-ix) / 2i, cos x = (e^ix + e^-ix) / 2.
          m.kappa = sa[u] * sb[v] * Complex(0.0, -0.5 * s1) * (bCos ? Complex(0.5) : Complex(0.0, -0.5 * s2));
          if (m.turn != 0.0) dLeast = std::min(dLeast, std::abs(m.turn));
        }
  return dLeast;
}

// e^(i omega phi) at phi = atan(c / eps) for omega = 0 or +-2: (1 + i w) / (1 - i w), w = c / eps.
inline Complex EvenTurn(double omega, Complex w) {
  if (omega == 0.0) return 1.0;
  const Complex q = Divide(Complex(1.0) + Complex(0.0, 1.0) * w, Complex(1.0) - Complex(0.0, 1.0) * w);
  return omega > 0.0 ? q : Divide(Complex(1.0), q);
}

// The modes of the screens' factors of the terms (see SplitModes) and their least turn;
// no mode where the observation screen has no length.
inline double ScreenModes(const PenetrationRatios& q, bool bSrcPartial, int nObsKind, TailMode* modes,
                          int& nModes) {
  const double a[2] = {bSrcPartial ? q.dSrcTopC : 1.0, q.dSrcBottomC};
  const double sa[2] = {1.0, -1.0};
  const double dObsLength = q.dObsTopC - q.dObsBottomC;
  const double b[2] = {nObsKind == 2 ? q.dObsDepthC : nObsKind == 1 ? q.dObsTopC : 1.0, q.dObsBottomC};
  const double sb[2] = {nObsKind == 1 ? 1.0 / dObsLength : 1.0, nObsKind == 1 ? -1.0 / dObsLength : 0.0};
  nModes = 0;
  if (!std::isfinite(sb[0])) return 1.0;
  return SplitModes(a, sa, bSrcPartial ? 2 : 1, b, sb, nObsKind == 1 ? 2 : 1, nObsKind == 2, modes, nModes);
}

// The sum of the modes that do not turn, kappa e^(i omega phi) at w = c / eps: omega is 0
// or +-2, and the kappas of each are summed once, so that a tail's node takes at most one
// quotient for e^(2 i phi) however many modes stand still. Likewise of the modes of another
// turn, without their e^(i turn eps): kappa e^(i (omega - turn) phi), omega - turn 0 or +-2.
struct CStillModes {
  CStillModes() = default;
  CStillModes(const TailMode* modes, int nModes, double turn = 0.0) {
    for (int j = 0; j < nModes; ++j)
      if (SameTurn(modes[j].turn, turn)) Add(modes[j], turn);
  }
  // Mode m, of this group's turn.
  void Add(const TailMode& m, double turn) {
    const double dEven = turn == 0.0 ? m.omega : std::round(0.5 * m.omega);
    if (dEven == 0.0) {
      flat += m.kappa;
    } else {
      (dEven > 0.0 ? up : down) += m.kappa;
      bTurns = true;
    }
  }
  // At the w that w() gives, asked for only where a mode turns with phi.
  template <class W>
  Complex At(W&& w) const {
    if (!bTurns) return flat;
    const Complex q = EvenTurn(2.0, w());
    return At(q, Divide(Complex(1.0), q));
  }
  // The same from e^(2 i phi) and its inverse, where several groups share one node's.
  Complex At(Complex q, Complex qInverse) const { return bTurns ? flat + up * q + down * qInverse : flat; }
  // The sum at eps = e over e^k, in one quotient: with e^(2 i phi) = (e + i c) / (e - i c)
  // it is (flat (e + i c)(e - i c) + up (e + i c)^2 + down (e - i c)^2) / ((e + i c)(e - i c) e^k).
  Complex Over(Complex e, Complex c, int k) const {
    const Complex ek = k == 2 ? e * e : e;
    if (!bTurns) return Divide(flat, ek);
    const Complex ic(-c.imag(), c.real());
    const Complex a = e + ic, b = e - ic;
    return Divide(flat * (a * b) + up * (a * a) + down * (b * b), a * b * ek);
  }
  Complex flat = 0.0, up = 0.0, down = 0.0;
  bool bTurns = false;
};

// The terms beyond the last of a screened pair by their modes, for WaterTableTail: at the n-th
// root the mode kappa e^(i omega eps_n) is e^(i turn eps_n) times kappa e^(i (omega - turn) phi_n),
// a smooth function of the root (see EvenTurn), and the terms are the modes' sum over
// eps^nPower times the mode's norm, eps (eps^2 + c^2 + c) / (2 (eps^2 + c^2)), times K0: a
// wave e^(i turn eps) for each turn, |turn| <= 1, and with du = (eps^2 + c^2 + c) / (pi (eps^2
// + c^2)) deps the ray's integrand (2/pi) e^(i turn eps) sum kappa e^(i (omega - turn) phi) /
// eps^(1 + nPower). The factors' poles, at 0 and where e^(+-2 i phi) has its own (-+ic), lie
// opposite each wave's decay: a turn above 0 comes of omega - turn = 0 or -2 alone.
class CModesBeyond {
public:
  CModesBeyond(const TailMode* modes, int nModes, int nPower, Complex c) : m_nPower(nPower), m_c(c) {
    // One ray for the modes of a turn: a source's end at the water table (1) gives each of
    // its modes 1 +- b a twin, -1 +- b, of the same turn. Each mode joins the first wave
    // whose turn it shares, once (sharing is not transitive).
    for (int j = 0; j < nModes; ++j) {
      const double turn = modes[j].turn;
      int k = 0;
      while (k < m_nWaves && !SameTurn(m_turns[k], turn)) ++k;
      if (k == m_nWaves) m_turns[m_nWaves++] = turn;
      m_groups[k].Add(modes[j], m_turns[k]);
    }
  }
  int Waves() const { return m_nWaves; }
  double Wave(int k) const { return m_turns[k]; }
  Complex Scale() const { return 2.0 / kPi; }
  Complex Ray(int k, Complex eps, Complex wave) const {
    return wave * m_groups[k].Over(eps, m_c, 1 + m_nPower);
  }
  Complex Term(Complex eps) const {
    Complex v = 0.0;
    for (int k = 0; k < m_nWaves; ++k) v += Ray(k, eps, Exp(Complex(0.0, m_turns[k]) * eps));
    const Complex e2 = eps * eps + m_c * m_c;
    return v * Divide(2.0 * e2, e2 + m_c);
  }

private:
  int m_nPower;
  Complex m_c;
  int m_nWaves = 0;
  double m_turns[kMaxModes] = {};
  CStillModes m_groups[kMaxModes] = {};
};

}  // namespace veld

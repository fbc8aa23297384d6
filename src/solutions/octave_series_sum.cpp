// The partial-penetration series at complex s by octave rules and Taylor sums.

#include "solutions/octave_series_sum.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <cmath>

#include "numerics/complex_arithmetic.h"
#include "numerics/complex_bessel.h"
#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

using Complex = std::complex<double>;
using OctaveRule = COctaveSeriesRule;
using Octave = COctaveSeriesRule::Octave;
constexpr int kOctaves = OctaveRule::kOctaves;

// A bound of the size of Phi(z) at rD = 1 good to a small factor: z^-1/2 far out, a
// logarithm near 0. (Sizes take Modulus: hypot's guard was a tenth of a sum's cost.)
double PhiSize(Complex z) {
  const double a = Modulus(z);
  return a >= 1.0 ? 1.0 / std::sqrt(a) : 1.0 + 0.5 * std::fabs(std::log(a));
}

// How far Phi(s + (n c)^2) at rD has fallen below its size at rD = 1: at most
// exp(-(rD - 1) Re q), q = sqrt(s + (n c)^2), which grows with n. (Not n c: on Talbot's
// contour Re s < 0, where q may be all but imaginary.) The exponent:
double DecayExponent(double rD, Complex s, double nc) {
  return rD > 1.0 ? (rD - 1.0) * Root(s + nc * nc).real() : 0.0;
}

// G(q) = K0(rD q) / (q K1(q)) and its first two derivatives with respect to q^2, from
// r = K0(q)/K1(q), G and (rD > 1) R = K1(rD q)/K0(rD q). With h = ln G:
// h' = r - rD R, h'' = r^2 + r/q - 1 - rD^2 (R^2 - R/(rD q) - 1), G' = G h',
// G'' = G (h'' + h'^2); dG/dq^2 = G' / (2q), d2G/d(q^2)^2 = (G'' - G'/q) / (4 q^2).
template <class T>
void DerivativesInSquare(T q, double rD, T r, T R, T g0, T& g1, T& g2) {
  T h1, h2;
  if (rD > 1.0) {
    const T x = rD * q;
    h1 = r - rD * R;
    h2 = r * r + r / q - 1.0 - rD * rD * (R * R - R / x - 1.0);
  } else {
    h1 = r - 1.0 / r;
    h2 = r * r + r / q - 1.0 - (1.0 / (r * r) - 1.0 / (r * q) - 1.0);
  }
  const T G1 = g0 * h1, G2 = g0 * (h2 + h1 * h1);
  g1 = G1 / (2.0 * q);
  g2 = (G2 - G1 / q) / (4.0 * q * q);
}

// The same at real q > 0 from the scaled functions.
void RatioAndDerivatives(double q, double rD, double& g0, double& g1, double& g2) {
  const double k0 = BesselK0(q, kBesselScaled), k1 = BesselK1(q, kBesselScaled);
  const double r = k0 / k1;
  double R = 0.0;
  if (rD > 1.0) {
    const double K0x = BesselK0(rD * q, kBesselScaled);
    R = BesselK1(rD * q, kBesselScaled) / K0x;
    g0 = K0x * std::exp(-(rD - 1.0) * q) / (q * k1);
  } else {
    g0 = r / q;
  }
  DerivativesInSquare(q, rD, r, R, g0, g1, g2);
}

// The Taylor coefficients g[j] = G^(j)(z0) / j!, j = 0..kTaylorTerms - 1, of G about real
// z0 = q0^2 > 0, as power series in h = z - z0 with q(h) = q0 (1 + h / z0)^1/2, from the
// Riccati equations of r = K0(q)/K1(q) and R = K1(rD q)/K0(rD q), which times 2 q^2 read
//   2 (z0 + h) r' = q r^2 + r - q,   2 (z0 + h) R' = rD q R^2 - R - rD q,
// and G = r / q on the well, G' = G (r - rD R) / (2q) off it. The recurrences lose about
// q0^(2j) eps in g[j] to cancellation (r and R near 1): the caller keeps q0 small.
constexpr int kTerms = COctaveSeriesSum::kTaylorTerms;
void TaylorInSquare(double q0, double rD, double (&g)[kTerms]) {
  const double z0 = q0 * q0;
  constexpr double kRootSeries[kTerms] = {1.0, 0.5, -0.125, 0.0625, -0.0390625, 0.02734375};
  double q[kTerms], r[kTerms], R[kTerms], f = q0;
  for (int k = 0; k < kTerms; ++k, f /= z0) q[k] = kRootSeries[k] * f;
  const auto product = [](const double* a, const double* b, int k) {
    double d = 0.0;
    for (int j = 0; j <= k; ++j) d += a[j] * b[k - j];
    return d;
  };
  // r (x = 1, sign 1) or R (x = rD, sign -1): the coefficients of h^k of the equations above,
  // 2 z0 (k + 1) u[k+1] = x [q u^2]_k + sign u[k] - x q[k] - 2 k u[k].
  const auto riccati = [&](double* u, double x, double sign) {
    double u2[kTerms];
    for (int k = 0; k + 1 < kTerms; ++k) {
      u2[k] = product(u, u, k);
      u[k + 1] = (x * product(q, u2, k) + sign * u[k] - x * q[k] - 2.0 * k * u[k]) / (2.0 * z0 * (k + 1));
    }
  };
  const double k0 = BesselK0(q0, kBesselScaled), k1 = BesselK1(q0, kBesselScaled);
  r[0] = k0 / k1;
  riccati(r, 1.0, 1.0);
  if (!(rD > 1.0)) {
    for (int k = 0; k < kTerms; ++k) {
      double d = r[k];
      for (int j = 1; j <= k; ++j) d -= q[j] * g[k - j];
      g[k] = d / q0;
    }
    return;
  }
  const double K0x = BesselK0(rD * q0, kBesselScaled);
  R[0] = BesselK1(rD * q0, kBesselScaled) / K0x;
  riccati(R, rD, -1.0);
  double w[kTerms];  // (r - rD R) / (2q)
  for (int k = 0; k < kTerms; ++k) {
    double d = r[k] - rD * R[k];
    for (int j = 1; j <= k; ++j) d -= 2.0 * q[j] * w[k - j];
    w[k] = d / (2.0 * q0);
  }
  g[0] = K0x * std::exp(-(rD - 1.0) * q0) / (q0 * k1);
  for (int k = 0; k + 1 < kTerms; ++k) g[k + 1] = product(g, w, k) / (k + 1);
}

// Phi(z, rD) and its first two derivatives in z (all 0 where Phi is below exp's range).
void PhiAndDerivatives(Complex z, double rD, Complex& g0, Complex& g1, Complex& g2) {
  const Complex q = Root(z);
  const Complex r = ComplexK0OverK1(q);
  Complex R = 0.0;
  if (rD > 1.0) {
    g0 = Divide(ComplexK0xOverK1(q, rD), q);
    R = Inverse(ComplexK0OverK1(rD * q));
  } else {
    g0 = Divide(r, q);
  }
  g1 = g2 = 0.0;
  if (g0 != 0.0) DerivativesInSquare(q, rD, r, R, g0, g1, g2);
}

// What an octave's parts need to know of s to count their nodes: rho, the sum of the
// half-axes of the largest ellipse about the octave (foci at its ends) on which
// Phi(s + (c n)^2) is analytic in n, the one through the nearer of n = +-i sqrt(s) / c
// (given as iRoot); and Phi's size at the octave's start. (Off the test well Phi is
// smaller on the real axis than on that ellipse; the bound of the rule's error stays that
// of rD = 1.)
struct OctaveReach {
  double dRho = INFINITY;
  double dPhiSize = 0.0;
  double dTwoLogRho = INFINITY;  // 2 ln rho, which both parts divide by
};
OctaveReach ReachOf(const Octave& o, Complex s, Complex iRoot, double c2) {
  OctaveReach r;
  const double nA = o.Start();
  r.dPhiSize = PhiSize(s + c2 * nA * nA);
  for (const Complex& n : {iRoot, -iRoot}) {
    const Complex z = (n - o.dCentre) / o.dHalf;
    r.dRho = std::min(r.dRho, Modulus(z + Root(z - 1.0) * Root(z + 1.0)));
  }
  r.dTwoLogRho = 2.0 * std::log(r.dRho);
  return r;
}

// The nodes of an octave part's rule for the part's share of the goal: the rule errs by
// about rho^-2m of its mass times Phi.
int OctavePartNodes(const OctaveReach& reach, const OctaveRule::Part& part, double dSizeGoal) {
  const double rho = reach.dRho;
  const double dEstimate = part.dMass * reach.dPhiSize;
  if (std::isfinite(rho) && rho > 1.0 && dEstimate > 0.0) {
    const double dGoal = dSizeGoal > 0.0 ? dSizeGoal : COctaveSeriesSum::kTolerance * dEstimate;
    const double dNeed = std::ceil(std::log(std::max(dEstimate / dGoal, 1.0)) / reach.dTwoLogRho);
    return std::clamp(static_cast<int>(std::min(dNeed, 100.0)), 1, part.nMaxNodes);
  }
  if (std::isinf(rho) || !(dEstimate > 0.0)) return 1;
  return part.nMaxNodes;
}

}  // namespace

void COctaveSeriesSum::SetRule(std::shared_ptr<const COctaveSeriesRule> octaves) {
  m_octaves = std::move(octaves);
  m_dC = -1.0;
  ++m_nGeneration;
}

Complex COctaveSeriesSum::Sum(Complex s, double c, double rD, double dBeside) {
  const double key[5] = {s.real(), s.imag(), c, rD, dBeside};
  std::uint64_t h = 0;
  for (double d : key) h = (h ^ std::bit_cast<std::uint64_t>(d)) * 0x9E3779B97F4A7C15ull;
  if (m_memo.empty()) m_memo.resize(kMemoSlots);
  Memo& m = m_memo[static_cast<size_t>(h >> 54) % kMemoSlots];
  if (m.nGeneration == m_nGeneration && std::memcmp(m.key, key, sizeof key) == 0) return m.value;
  m.value = Summed(s, c, rD, dBeside);
  std::memcpy(m.key, key, sizeof key);
  m.nGeneration = m_nGeneration;
  return m.value;
}

void COctaveSeriesSum::BuildTaylor(double c, double rD) {
  const OctaveRule& r = *m_octaves;
  m_dC = c;
  m_dRD = rD;
  double g0, g1, g2;
  // The terms from s^3 on where c qualifies (the first three as ever).
  const int nTerms = m_bSmallC && HighOrder(c) ? kTaylorTerms : 3;
  double g[kTaylorTerms];
  const auto add = [&](double x, double w, double* d) {
    RatioAndDerivatives(c * x, rD, g0, g1, g2);
    d[0] += w * g0;
    d[1] += w * g1;
    d[2] += 0.5 * w * g2;
    if (nTerms == 3) return;
    TaylorInSquare(c * x, rD, g);
    for (int j = 3; j < nTerms; ++j) d[j] += w * g[j];
  };
  // The end: the weights' mean times the integral of Phi and its derivatives (see Sum).
  double e[kTaylorTerms] = {};
  OctaveRule::ForTailNodes([&](double x, double w) { add(x, w, e); });
  for (int j = 0; j < kTaylorTerms; ++j) m_taylor[kOctaves][j] = r.dMeanWeight * e[j];
  for (int k = kOctaves - 1; k >= 0; --k) {
    double d[kTaylorTerms] = {};
    for (int nPart = 0; nPart < 2; ++nPart) {
      const OctaveRule::Part& part = r.octaves[k].parts[nPart];
      const double dSign = nPart == 0 ? 1.0 : -1.0;
      const int m = part.nMaxNodes;
      for (int i = 0; i < m; ++i) add(part.Nodes(m)[i], dSign * part.Weights(m)[i], d);
    }
    for (int j = 0; j < kTaylorTerms; ++j) m_taylor[k][j] = m_taylor[k + 1][j] + d[j];
  }
}

bool COctaveSeriesSum::HighOrder(double c) {
  // The end's farthest node.
  constexpr double kFarthest = COctaveSeriesRule::kTailStart / (0.5 * (1.0 - octave_series_detail::kGaussX[7]));
  return c * kFarthest <= kHighOrderReach;
}

Complex COctaveSeriesSum::Phi(Complex z, double rD) {
  if (rD == 1.0) return ComplexK0OverQK1AtSquare(z);
  const Complex q = Root(z);
  return Divide(ComplexK0xOverK1(q, rD), q);
}

namespace {

// Phi(z, rD) off the test well, K0(rD q) from its Taylor series about centres (CK0Track)
// where the argument lies off Cody's reach and within Hankel's: there K0 takes its power
// series or continued fraction (some 4000 to 11000 instructions near the imaginary axis),
// and with slow vertical flow the arguments rD sqrt(s + (n c)^2) of the first terms and
// octaves, taken in the order of n, move little from one to the next. The series'
// remainder is below 1e-17 of K0 within a centre's reach: a term moves by rounding alone.
class CNearbyPhi {
public:
  explicit CNearbyPhi(double rD) : m_dRD(rD) {}
  Complex operator()(Complex z) {
    const Complex q = Root(z);
    const Complex x = m_dRD * q;
    const double n = std::norm(x);
    // (ComplexK0xOverK1's routes: Hankel's sums from |q x| = kHankelReach on, Cody's fit
    // within his reach, 0 past exp's range.)
    if (!(x.real() > 0.0) || n >= kHankelReach * kHankelReach || n < 1.0 ||
        std::fabs(x.imag()) <= 0.5 * x.real() || (m_dRD - 1.0) * q.real() > kMaxExpArg)
      return Divide(ComplexK0xOverK1(q, m_dRD), q);
    const CComplexK0Taylor* centre = m_track.At(x);
    if (!centre) return Divide(ComplexK0xOverK1(q, m_dRD), q);
    // K0(x) e^(x) e^(-(rD - 1) q) = K0(x) e^q, over the scaled K1(q).
    return Divide(Divide((*centre)(x), ScaledK1(q)) * Exp(q), q);
  }

private:
  double m_dRD;
  CK0Track m_track{nullptr, false};
};

}  // namespace

int COctaveSeriesSum::ExpandedBlocks(Complex s, double c, double rD) {
  // Off the test well Phi(z) falls like exp(-(rD - 1) sqrt z): over dz it changes by
  // (rD - 1) |sqrt z| / 2 times more than on the well, and its polynomial's error with it.
  const double a = Modulus(s);
  const double dReach = a / (kTaylorRatio * c * c * (1.0 + (rD - 1.0) * std::sqrt(a)));
  int b = 0;
  while (b < OctaveRule::kBlocks && double(OctaveRule::BlockEnd(b)) * OctaveRule::BlockEnd(b) <= dReach) ++b;
  return b;
}

Complex COctaveSeriesSum::Summed(Complex s, double c, double rD, double dBeside) {
  // Off the test well, where c is small, K0 about centres the terms near s share.
  if (m_bSmallC && rD > 1.0) {
    CNearbyPhi nearby(rD);
    return SummedWith(s, c, rD, dBeside, [&nearby](Complex z) { return nearby(z); });
  }
  return SummedWith(s, c, rD, dBeside, [rD](Complex z) { return Phi(z, rD); });
}

template <class PhiAt>
Complex COctaveSeriesSum::SummedWith(Complex s, double c, double rD, double dBeside, PhiAt phi) {
  const OctaveRule& r = *m_octaves;
  const double c2 = c * c;
  const double X = OctaveRule::kTailStart;
  // The first octave from which on every term is its Taylor polynomial in s.
  int kTaylor = kOctaves + 1;
  const bool bHighOrder = m_bSmallC && HighOrder(c);
  const double dTaylorStart = (bHighOrder ? kHighTaylorRatio : kTaylorRatio) * Modulus(s) / c2;
  if (X * X >= dTaylorStart) {
    kTaylor = kOctaves;
    while (kTaylor > 0) {
      const double nA = r.octaves[kTaylor - 1].Start();
      if (nA * nA < dTaylorStart) break;
      --kTaylor;
    }
  }
  // Off the test well every term from n on is below Decay PhiSize(n) times its mass's
  // modulus (PhiSize falls with n to within a factor 2), and 0 where the decay's exponent
  // is past exp's range (ComplexK0xOverK1), whatever the sum so far (0 too, long before a
  // front).
  const auto negligible = [&](double n, double dSize, double dRest) {
    if (!(rD > 1.0)) return false;
    const double nc = n * c;
    const double dExponent = DecayExponent(rD, s, nc);
    if (dExponent > kMaxExpArg) return true;
    dSize += dBeside;
    return dSize > 0.0 && 2.0 * std::exp(-dExponent) * PhiSize(s + nc * nc) * dRest < kTolerance * dSize;
  };
  const auto term = [&](double n) { return phi(s + c2 * (n * n)); };
  // The goal is shared between an octave's two parts by their masses; both parts see the
  // octave's reach.
  const Complex iRoot = Complex(0.0, 1.0) * Root(s / c2);
  const Octave* pReached = nullptr;
  OctaveReach reach;
  const auto nodes = [&](const Octave& o, const OctaveRule::Part& part, double dSize) {
    if (pReached != &o) {
      reach = ReachOf(o, s, iRoot, c2);
      pReached = &o;
    }
    return OctavePartNodes(reach, part, kTolerance * (dSize + dBeside) * part.dMass / o.dMass);
  };
  // The blocks whose terms all lie within kTaylorRatio^-1 |s| of s (less off the well), a Taylor polynomial
  // in (n c)^2 about s (as good as the one about 0 far out): Phi's value and two derivatives
  // at s against the blocks' moments, for what would be a Bessel pair a term.
  const int nExpanded = ExpandedBlocks(s, c, rD);
  OctaveRule::Partial<Complex> from;
  if (nExpanded > 0) {
    if (negligible(1.0, 0.0, r.restFromHead[0])) return 0.0;
    Complex g0, g1, g2;
    PhiAndDerivatives(s, rD, g0, g1, g2);
    const double* M = r.blockMoments[nExpanded];
    from.sum = M[0] * g0 + c2 * (M[1] * g1 + 0.5 * c2 * M[2] * g2);
    from.dSize = Modulus(g0) * M[3];
  }
  // Where the points n = +-i sqrt(s) / c lie beyond twice the head's end (c small beside
  // |s|^1/2: slow vertical flow), the head is an octave too: its rules take it in a few
  // nodes where each part needs fewer than the most its rule has, and term by term where not.
  // Off the test well Phi's decay exp(-(rD - 1) sqrt z) swings on the head's ellipse as on
  // the expanded blocks' (ExpandedBlocks), and the points must lie that much farther out.
  int nFromBlock = nExpanded;
  // (Only with the high-order polynomials: where c is larger the attempt cost more than it saved.)
  const double dHeadReach = bHighOrder ? 1.0 + (rD - 1.0) * std::sqrt(Modulus(s)) : 0.0;
  if (bHighOrder && nExpanded == 0 && r.headBlock.dMass > 0.0 &&
      Modulus(s) > kHeadRuleReach * c2 * dHeadReach * dHeadReach) {
    const Octave& o = r.headBlock;
    const OctaveReach headReach = ReachOf(o, s, iRoot, c2);
    // The goal against the head's own size, with Phi's decay off the test well (the sum so
    // far is none to measure it by, and PhiSize is that of rD = 1).
    const double dHeadSize = headReach.dPhiSize * std::exp(-DecayExponent(rD, s, c));
    int m[2] = {0, 0};
    bool bRule = true;
    for (int j = 0; j < 2; ++j) {
      const OctaveRule::Part& part = o.parts[j];
      if (part.nMaxNodes == 0) continue;
      m[j] = OctavePartNodes(headReach, part, kTolerance * part.dMass * (dBeside / o.dMass + dHeadSize));
      bRule = bRule && m[j] < part.nMaxNodes;
    }
    if (bRule) {
      if (negligible(1.0, 0.0, r.restFromHead[0])) return 0.0;
      for (int j = 0; j < 2; ++j) {
        if (m[j] == 0) continue;
        const OctaveRule::Part& part = o.parts[j];
        const double *x = part.Nodes(m[j]), *w = part.Weights(m[j]);
        Complex v = 0.0;
        for (int i = 0; i < m[j]; ++i) {
          const Complex t = w[i] * term(x[i]);
          v += t;
          from.dSize += Modulus(t);
        }
        from.sum += j == 0 ? v : -v;
      }
      nFromBlock = 1;
    }
  }
  const OctaveRule::Partial<Complex> sum =
      r.SumOctaves<Complex>(std::min(kTaylor, kOctaves), term, nodes, negligible, nFromBlock, from);
  if (!sum.bComplete) return sum.sum;
  if (kTaylor <= kOctaves) {
    if (m_dC != c || m_dRD != rD) BuildTaylor(c, rD);
    const double* t = m_taylor[kTaylor];
    if (!bHighOrder) return sum.sum + t[0] + s * (t[1] + s * t[2]);
    Complex v = t[kTaylorTerms - 1];
    for (int j = kTaylorTerms - 2; j >= 1; --j) v = t[j] + s * v;
    return sum.sum + t[0] + s * v;
  }
  if (std::fabs(r.dMeanWeight) / X * std::exp(-DecayExponent(rD, s, c * X)) * PhiSize(s + c2 * X * X) <
      kTolerance * (sum.dSize + dBeside))
    return sum.sum;
  return sum.sum + r.Tail<Complex>(term);
}

}  // namespace veld

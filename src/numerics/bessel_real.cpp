// Modified Bessel functions I0, I1, K0, K1 of real argument: W. J. Cody's rational
// Chebyshev approximations (SPECFUN, ACM Algorithm 715, routines CALCI0, CALCI1,
// CALCK0, CALCK1) with their published coefficients, relative error near 1e-16.
// Also the dispatch of K of any order, the integral of K0 and the zeros of J0.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "numerics/cody_k01.h"
#include "numerics/k_quotient_series.h"
#include "numerics/polynomial.h"
#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

// Machine constants of the IEEE double versions of Cody's routines.
constexpr double kIXSmall = 5.55e-17;               // I: below, the series' first term is exact
constexpr double kI0XMax = 713.986;                 // I0: e^x overflows beyond
constexpr double kI1XMax = 713.987;                 // I1: e^x overflows beyond
constexpr double kExp40 = 2.353852668370199854e17;  // e^40, to split e^x near overflow
constexpr double kRec15 = 6.6666666666666666666e-2;

namespace k0_tail {
#include "numerics/integral_k0_tail.inc"
}  // namespace k0_tail

inline bool IsScaled(int nMode) {
  return nMode == kBesselScaled;
}

// e^|x| for large |x|, split so that the product with the rational part stays finite.
double ScaledUp(double dRational, double ax, double dXMax) {
  if (ax > dXMax - 15.0) return (dRational * std::exp(ax - 40.0) / std::sqrt(ax)) * kExp40;
  return dRational * std::exp(ax) / std::sqrt(ax);
}

// The coefficients of CALCI0 or CALCI1 and the |x| beyond which its plain value overflows.
struct CodyICoefficients {
  std::span<const double> P, Q;    // |x| < 15
  std::span<const double> PP, QQ;  // |x| >= 15
  double dXMax;
};

// I0 (nOrder 0) or I1 (nOrder 1) at ax = |x|. 0 <= ax < 15: ratio of polynomials in
// x^2 (times x for I1); ax >= 15: rational function of 1/ax - 1/15 plus PBAR, times
// e^ax / sqrt(ax).
double BesselIOfAbs(const CodyICoefficients& c, int nOrder, double ax, int nMode) {
  constexpr double kPBar = 3.98437500e-01;
  if (ax < kIXSmall) return nOrder == 0 ? 1.0 : 0.5 * ax;
  if (ax < 15.0) {
    const double xx = ax * ax;
    double r = Polynomial(c.P, xx) / MonicPolynomial(c.Q, xx - 225.0);
    if (nOrder == 1) r *= ax;
    return IsScaled(nMode) ? r * std::exp(-ax) : r;
  }
  if (!IsScaled(nMode) && ax > c.dXMax) return kBesselOverflow;
  const double xx = 1.0 / ax - kRec15;
  const double r = Polynomial(c.PP, xx) / MonicPolynomial(c.QQ, xx) + kPBar;
  return IsScaled(nMode) ? r / std::sqrt(ax) : ScaledUp(r, ax, c.dXMax);
}

}  // namespace

double BesselI0(double x, int nMode) {
  static constexpr double P[15] = {
      -5.2487866627945699800e-18, -1.5982226675653184646e-14, -2.6843448573468483278e-11,
      -3.0517226450451067446e-08, -2.5172644670688975051e-05, -1.5453977791786851041e-02,
      -7.0935347449210549190e+00, -2.4125195876041896775e+03, -5.9545626019847898221e+05,
      -1.0313066708737980747e+08, -1.1912746104985237192e+10, -8.4925101247114157499e+11,
      -3.2940087627407749166e+13, -5.5050369673018427753e+14, -2.2335582639474375249e+15};
  static constexpr double Q[5] = {-3.7277560179962773046e+03, 6.5158506418655165707e+06,
                                  -6.5626560740833869295e+09, 3.7604188704092954661e+12,
                                  -9.7087946179594019126e+14};
  // PP[0] is -PBAR: CALCI0 adds -PP[0] to the ratio, the PBAR that BesselIOfAbs adds for both orders.
  static constexpr double PP[8] = {-3.9843750000000000000e-01, 2.9205384596336793945e+00,
                                   -2.4708469169133954315e+00, 4.7914889422856814203e-01,
                                   -3.7384991926068969150e-03, -2.6801520353328635310e-03,
                                   9.9168777670983678974e-05,  -2.1877128189032726730e-06};
  static constexpr double QQ[7] = {-3.1446690275135491500e+01, 8.5539563258012929600e+01,
                                   -6.0228002066743340583e+01, 1.3982595353892851542e+01,
                                   -1.1151759188741312645e+00, 3.2547697594819615062e-02,
                                   -5.5194330231005480228e-04};
  return BesselIOfAbs({P, Q, PP, QQ, kI0XMax}, 0, std::fabs(x), nMode);
}

double BesselI1(double x, int nMode) {
  static constexpr double P[15] = {
      -1.9705291802535139930e-19, -6.5245515583151902910e-16, -1.1928788903603238754e-12,
      -1.4831904935994647675e-09, -1.3466829827635152875e-06, -9.1746443287817501309e-04,
      -4.7207090827310162436e-01, -1.8225946631657315931e+02, -5.1894091982308017540e+04,
      -1.0588550724769347106e+07, -1.4828267606612366099e+09, -1.3357437682275493024e+11,
      -6.9876779648010090070e+12, -1.7732037840791591320e+14, -1.4577180278143463643e+15};
  static constexpr double Q[5] = {-4.0076864679904189921e+03, 7.4810580356655069138e+06,
                                  -8.0059518998619764991e+09, 4.8544714258273622913e+12,
                                  -1.3218168307321442305e+15};
  static constexpr double PP[8] = {-6.0437159056137600000e-02, 4.5748122901933459000e-01,
                                   -4.2843766903304806403e-01, 9.7356000150886612134e-02,
                                   -3.2457723974465568321e-03, -3.6395264712121795296e-04,
                                   1.6258661867440836395e-05,  -3.6347578404608223492e-07};
  static constexpr double QQ[6] = {-3.8806586721556593450e+00, 3.2593714889036996297e+00,
                                   -8.5017476463217924408e-01, 7.4212010813186530069e-02,
                                   -2.2835624489492512649e-03, 3.7510433111922824643e-05};
  const double r = BesselIOfAbs({P, Q, PP, QQ, kI1XMax}, 1, std::fabs(x), nMode);
  return x < 0.0 ? -r : r;
}

// 0 < x <= 1: rational parts in x^2 combined with -ln x; x > 1: rational function of 1/x.
double BesselK0(double x, int nMode) {
  if (!(x > 0.0)) return std::isnan(x) ? x : kBesselOverflow;  // NaN must show, not become a value
  return cody::K0(x, nMode);
}

double BesselK1(double x, int nMode) {
  if (!(x >= cody::kK1XLeast)) return std::isnan(x) ? x : kBesselOverflow;
  return cody::K1(x, nMode);
}

void ScaledK01(double x, double& k0, double& k1) {
  if (!(x >= cody::kK1XLeast)) {
    k0 = BesselK0(x, kBesselScaled);
    k1 = BesselK1(x, kBesselScaled);
    return;
  }
  cody::K01(x, kBesselScaled, k0, k1);
}

double BesselK0OverK1(double x) {
  if (!(x > 0.0)) return std::nan("");
  if (const double xx = x * x; xx * xx <= kseries::kReach)
    return x * kseries::K0OverQK1(xx, std::log(x) - std::numbers::ln2);
  return cody::K0OverK1Large(1.0 / x);
}

double BesselKnu(double x, double nu, int nMode) {
  const double dOrder = std::fabs(nu);
  if (dOrder == 0.0) return BesselK0(x, nMode);
  if (dOrder == 1.0) return BesselK1(x, nMode);
  int nUnderflow = 0;
  return BesselKnuGeneral(x, dOrder, nMode, nUnderflow);
}

// x (B + C - A (ln(x/2) + gamma)) with A = sum h^2k/((k!)^2 (2k+1)),
// B = sum h^2k/((k!)^2 (2k+1)^2), C = sum_{k>=1} h^2k H_k/((k!)^2 (2k+1)), h = x/2.
// The three sums cancel for large x: about 1e-15 absolute near x = 1, 1e-9 near 20.
double IntegralK0(double x) {
  constexpr double kEulerGamma = std::numbers::egamma;
  constexpr double kPiOver2 = std::numbers::pi / 2.0;
  constexpr double kRelEps = 2.220446e-16;
  constexpr int kMaxTerms = 131;
  if (x <= 0.0) return 0.0;
  if (x >= kIntegralK0Limit) return kPiOver2;
  const double h = 0.5 * x;
  const double h2 = h * h;
  double dPow = 1.0;  // h^2k / (k!)^2
  double dHarmonic = 0.0;
  double A = 1.0, B = 1.0, C = 0.0;
  for (int k = 1; k < kMaxTerms; ++k) {
    dPow *= h2 / (static_cast<double>(k) * k);
    dHarmonic += 1.0 / k;
    const double d2k1 = 2.0 * k + 1.0;
    const double tA = dPow / d2k1;
    const double tB = tA / d2k1;
    const double tC = tA * dHarmonic;
    A += tA;
    B += tB;
    C += tC;
    if (tA <= kRelEps * A && tB <= kRelEps * B && tC <= kRelEps * C) break;
  }
  return x * (B + C - A * (std::log(h) + kEulerGamma));
}

double CBessel::GetJ0Zero(int k) const {
  // Entry 0 is 0; entries 1..200 the positive zeros of J0 to ten significant digits.
  static constexpr double kZeros[201] = {
#include "numerics/j0_zeros.inc"
  };
  if (k < 0 || k > 200) return 0.0;
  return kZeros[k];
}

double IntegralK0Tail(double x) {
  constexpr double kPiOver2 = std::numbers::pi / 2.0;
  if (!(x > 0.0)) return kPiOver2;
  // Below 1 the power series of the integral from 0 loses nothing to the difference.
  if (x < 1.0) return kPiOver2 - IntegralK0(x);
  // From kAsymptoticFrom on, its asymptotic series sqrt(pi / (2x)) e^-x sum_k b_k x^-k, with
  // b_k = a_k - (k - 1/2) b_(k-1) from the tail's derivative -K0 and K0's own coefficients
  // a_k = -a_(k-1) (2k - 1)^2 / (8k): kAsymptoticTerms terms leave 1e-16 of it at 50
  // (less beyond, against mpmath's quadrature), for a fifth of the trapezoidal sum's
  // cost, and exp(-x) of x itself carries one rounding only.
  constexpr double kAsymptoticFrom = 50.0;
  constexpr int kAsymptoticTerms = 19;
  if (x >= kAsymptoticFrom) {
    static constexpr auto kB = [] {
      std::array<double, kAsymptoticTerms> b{};
      double a = 1.0;
      b[0] = 1.0;
      for (int k = 1; k < kAsymptoticTerms; ++k) {
        a *= -static_cast<double>((2 * k - 1) * (2 * k - 1)) / (8.0 * k);
        b[static_cast<size_t>(k)] = a - (k - 0.5) * b[static_cast<size_t>(k - 1)];
      }
      return b;
    }();
    const double u = 1.0 / x;
    double dSum = kB[kAsymptoticTerms - 1];
    for (int k = kAsymptoticTerms - 2; k >= 0; --k) dSum = dSum * u + kB[static_cast<size_t>(k)];
    return std::sqrt(kPiOver2 * u) * std::exp(-x) * dSum;
  }
  // Between, sqrt(x) e^x times the tail by Chebyshev series on pieces of [1, 50], its
  // only singularity at 0 three half-widths left of each piece's centre: 24 terms leave
  // 1e-18 of it, a tenth of the cost of the trapezoidal sum of its integral in
  // exp(-x cosh u) / cosh u (a cosh and an exp at each of 17 to 20 nodes).
  using namespace k0_tail;
  const int k = std::min(std::ilogb(x), kTailPieces - 1);
  const double lo = kTailPieceEnds[k], hi = kTailPieceEnds[k + 1];
  const double z = (2.0 * x - (lo + hi)) / (hi - lo);
  return ChebyshevSum(kTailChebyshev[k], kTailChebyshevTerms - 1, z) * std::exp(-x) / std::sqrt(x);
}

}  // namespace veld

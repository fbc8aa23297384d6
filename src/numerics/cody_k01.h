#pragma once
// K0 and K1 by W. J. Cody's rational approximations (SPECFUN, ACM Algorithm 715,
// CALCK0 and CALCK1), written once for a real or a complex argument: the real
// functions and their complex counterparts share the published coefficients and the
// branch points, which look at the real part of the argument, but for the limit forms of
// the smallest arguments, which hold where the modulus is small (off the real axis a real
// part below kKXSmall says nothing of it). Internal to the numerical library; callers
// check the domain first.

#include <cmath>
#include <complex>
#include <iterator>

#include "numerics/complex_arithmetic.h"
#include "numerics/polynomial.h"
#include "numerics/special_functions.h"

namespace veld::cody {

inline constexpr double kKXSmall = 1.11e-16;    // below, the leading term is exact
inline constexpr double kK1XLeast = 2.23e-308;  // K1: 1/x overflows below
inline constexpr double kK0XMax = 705.342;      // K0: underflows beyond
inline constexpr double kK1XMax = 705.343;      // K1: underflows beyond

inline constexpr double kK0P[6] = {5.8599221412826100000e-04, 1.3166052564989571850e-01,
                                   1.1999463724910714109e+01, 4.6850901201934832188e+02,
                                   5.9169059852270512312e+03, 2.4708152720399552679e+03};
inline constexpr double kK0Q[2] = {-2.4994418972832303646e+02, 2.1312714303849120380e+04};
inline constexpr double kK0F[4] = {-1.6414452837299064100e+00, -2.9601657892958843866e+02,
                                   -1.7733784684952985886e+04, -4.0320340761145482298e+05};
inline constexpr double kK0G[3] = {-2.5064972445877992730e+02, 2.9865713163054025489e+04,
                                   -1.6128136304458193998e+06};
inline constexpr double kK0PP[10] = {1.1394980557384778174e+02, 3.6832589957340267940e+03,
                                     3.1075408980684392399e+04, 1.0577068948034021957e+05,
                                     1.7398867902565686251e+05, 1.5097646353289914539e+05,
                                     7.1557062783764037541e+04, 1.8321525870183537725e+04,
                                     2.3444738764199315021e+03, 1.1600249425076035558e+02};
inline constexpr double kK0QQ[10] = {2.0013443064949242491e+02, 4.4329628889746408858e+03,
                                     3.1474655750295278825e+04, 9.7418829762268075784e+04,
                                     1.5144644673520157801e+05, 1.2689839587977598727e+05,
                                     5.8824616785857027752e+04, 1.4847228371802360957e+04,
                                     1.8821890840982713696e+03, 9.2556599177304839811e+01};

inline constexpr double kK1P[5] = {4.8127070456878442310e-1, 9.9991373567429309922e+1,
                                   7.1885382604084798576e+3, 1.7733324035147015630e+5,
                                   7.1938920065420586101e+5};
inline constexpr double kK1Q[3] = {-2.8143915754538725829e+2, 3.7264298672067697862e+4,
                                   -2.2149374878243304548e+6};
inline constexpr double kK1F[5] = {-2.2795590826955002390e-1, -5.3103913335180275253e+1,
                                   -4.5051623763436087023e+3, -1.4758069205414222471e+5,
                                   -1.3531161492785421328e+6};
inline constexpr double kK1G[3] = {-3.0507151578787595807e+2, 4.3117653211351080007e+4,
                                   -2.7062322985570842656e+6};
inline constexpr double kK1PP[11] = {
    6.4257745859173138767e-2, 7.5584584631176030810e+0, 1.3182609918569941308e+2, 8.1094256146537402173e+2,
    2.3123742209168871550e+3, 3.4540675585544584407e+3, 2.8590657697910288226e+3, 1.3319486433183221990e+3,
    3.4122953486801312910e+2, 4.4137176114230414036e+1, 2.2196792496874548962e+0};
inline constexpr double kK1QQ[9] = {
    3.6001069306861518855e+1, 3.3031020088765390854e+2, 1.2082692316002348638e+3,
    2.1181000487171943810e+3, 1.9448440788918006154e+3, 9.6929165726802648634e+2,
    2.5951223655579051357e+2, 3.4552228452758912848e+1, 1.7710478032601086579e+0};

// x = Re z > 1: the rational function of 1/z over sqrt(z), times e^(-z) unless scaled.
template <class T>
T KLargeArgument(std::span<const double> PP, std::span<const double> QQ, T z, int nMode) {
  const T w = Inverse(z);
  const T r = Divide(Divide(Polynomial(PP, w), MonicPolynomial(QQ, w)), Root(z));
  return nMode == kBesselScaled ? r : r * Exp(-z);
}

// The forms for kKXSmall <= Re z <= 1, from zz = z^2 and log z.
template <class T>
T SmallK0(T zz, T dLog) {
  return Divide(Polynomial(kK0P, zz), MonicPolynomial(kK0Q, zz)) -
         Divide(zz * Polynomial(kK0F, zz) * dLog, MonicPolynomial(kK0G, zz)) - dLog;
}
template <class T>
T SmallK1(T z, T zz, T dLog) {
  // CALCK1 closes its numerator with the last coefficient of the denominator.
  const T dSumP = Polynomial(kK1P, zz) * zz + kK1Q[2];
  return Divide(Divide(zz * dLog * Polynomial(kK1F, zz), MonicPolynomial(kK1G, zz)) +
                    Divide(dSumP, MonicPolynomial(kK1Q, zz)),
                z);
}

// K0 for Re z > 0.
template <class T>
T K0(T z, int nMode) {
  const double x = std::real(z);
  if (x <= 1.0) {
    const T dLog = Log(z);
    if (std::norm(z) < kKXSmall * kKXSmall) return T(kK0P[5] / kK0Q[1]) - dLog;
    const T r = SmallK0(z * z, dLog);
    return nMode == kBesselScaled ? r * Exp(z) : r;
  }
  if (nMode != kBesselScaled && x > kK0XMax) return T(0.0);
  return KLargeArgument(kK0PP, kK0QQ, z, nMode);
}

// K1 for Re z >= kK1XLeast.
template <class T>
T K1(T z, int nMode) {
  const double x = std::real(z);
  if (x <= 1.0) {
    if (std::norm(z) < kKXSmall * kKXSmall) return Inverse(z);
    const T r = SmallK1(z, z * z, Log(z));
    return nMode == kBesselScaled ? r * Exp(z) : r;
  }
  if (nMode != kBesselScaled && x > kK1XMax) return T(0.0);
  return KLargeArgument(kK1PP, kK1QQ, z, nMode);
}

// K0 / K1 beyond 1 from the rational fits alone, w = 1/z: the factor both share cancels.
template <class T>
T K0OverK1Large(T w) {
  return Divide(Polynomial(kK0PP, w) * MonicPolynomial(kK1QQ, w), MonicPolynomial(kK0QQ, w) * Polynomial(kK1PP, w));
}

// The four polynomials of K0 and K1 beyond 1 at w = 1/z: numerator and denominator of
// K0's fit, then of K1's.
template <class T>
void LargeArgumentPolynomials(T w, T (&v)[4]) {
  v[0] = Polynomial(kK0PP, w);
  v[1] = MonicPolynomial(kK0QQ, w);
  v[2] = Polynomial(kK1PP, w);
  v[3] = MonicPolynomial(kK1QQ, w);
}
// At a complex w, Horner's steps of the four side by side in lanes: the same products and
// sums, rounded alike, at a third of the instructions. The shorter ones lead with zeros,
// whose first step gives their leading coefficient exactly (Re w > 0 there: +0 in the
// imaginary part, as a step from a real start has).
struct CLargeLanes {
  static constexpr int kSteps = 11;
  Lanes v[kSteps];
  constexpr CLargeLanes() : v() {
    for (int i = 0; i < kSteps; ++i)
      v[i] = Lanes{i == 0 ? 0.0 : kK0PP[i - 1], i == 0 ? 1.0 : kK0QQ[i - 1], kK1PP[i],
                   i == 0 ? 0.0 : (i == 1 ? 1.0 : kK1QQ[i - 2])};
  }
};
inline constexpr CLargeLanes kLargeLanes;
// (complex_bessel.cpp)
void LargeArgumentLanes(std::complex<double> w, std::complex<double> (&v)[4]);
template <>
inline void LargeArgumentPolynomials(std::complex<double> w, std::complex<double> (&v)[4]) {
  static_assert(std::size(kK0PP) + 1 == CLargeLanes::kSteps && std::size(kK0QQ) + 1 == CLargeLanes::kSteps &&
                std::size(kK1PP) == CLargeLanes::kSteps && std::size(kK1QQ) + 2 == CLargeLanes::kSteps);
  LargeArgumentLanes(w, v);
}

// K0 and K1 at once, for Re z >= kKXSmall and (plain mode) Re z <= kK0XMax: the
// logarithm, the exponential and the square root both need are taken once. Elsewhere
// each by itself.
template <class T>
void K01(T z, int nMode, T& k0, T& k1) {
  const double x = std::real(z);
  if (std::norm(z) >= kKXSmall * kKXSmall && x <= 1.0) {
    const T dLog = Log(z);
    const T zz = z * z;
    k0 = SmallK0(zz, dLog);
    k1 = SmallK1(z, zz, dLog);
    if (nMode == kBesselScaled) {
      const T e = Exp(z);
      k0 *= e;
      k1 *= e;
    }
    return;
  }
  if (x > 1.0 && (nMode == kBesselScaled || x <= kK0XMax)) {
    const T w = Inverse(z);
    T s = Inverse(Root(z));
    if (nMode != kBesselScaled) s *= Exp(-z);
    T v[4];
    LargeArgumentPolynomials(w, v);
    k0 = Divide(v[0], v[1]) * s;
    k1 = Divide(v[2], v[3]) * s;
    return;
  }
  k0 = K0(z, nMode);
  k1 = K1(z, nMode);
}

}  // namespace veld::cody

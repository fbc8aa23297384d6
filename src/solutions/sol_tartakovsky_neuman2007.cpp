// Tartakovsky-Neuman (2007) unconfined aquifer with unsaturated-zone drainage.

#include "solutions/sol_tartakovsky_neuman2007.h"

#include <math.h>  // j0

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>

#include "numerics/complex_arithmetic.h"
#include "numerics/levin_transform.h"
#include "numerics/quadrature_rules.h"
#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"
#include "solutions/solution_strings.h"

namespace veld {

namespace {

constexpr double kPPTolerance = 1e-7;
constexpr double kSumTolerance = 1e-6;       // change of the accelerated sum that ends it
constexpr double kFirstIntervalRatio = 1e4;  // a second interval this much smaller ends the sum
// Of the largest interval: an adaptive sum still below kRemainder of it after
// kAdaptiveIntervals is noise, and the fixed rules' sum has settled where it changes by
// less than kHankelNoise of it.
constexpr double kRemainder = 1e-6;
constexpr double kHankelNoise = 1e-10;
// The scale of y below which the line source's first interval goes by decades.
constexpr double kDecadesBelow = 1e-2;
// The water table's change reaches a depth z below it (a fraction of b) within
// e^(-z^2 / (4 beta tD)): below e^-40 = 4e-18 of the drawdown it is not felt there.
constexpr double kUnfeltExponent = 40.0;

// The far route's limit is trusted for its exponent (the floor far ahead of the front)
// while its terms in 1 / beta stay this small; its singularities beyond those of the
// limit lie this far below it in the exponent.
constexpr double kFrontTrusted = 0.1;
constexpr double kFarBelow = 50.0;

// A screen's image pair e^(-h x) - e^(-h (2 - x)) from depth 1 - A to 1 - B (fractions
// of the thickness) over B - A, against the whole thickness's, is 1 + h^2 times this:
// (A^3 - B^3) / (6 (A - B)) - 1/6, without A - B's cancellation.
double ScreenCurvature(double A, double B) {
  return (A * A + A * B + B * B - 1.0) / 6.0;
}

// The finite-diameter well integrates in the Laplace domain, where the Stehfest
// weights (up to 1e3 for 8 terms) magnify an integral's error: tighter there.
constexpr double kSumToleranceB = 1e-9;
constexpr double kIntervalToleranceB = 1e-9;
constexpr double kFirstIntervalRatioB = 1e10;
// The share of the confined part below which the water table's part is its rounding.
constexpr double kBelowConfined = 1e-16;
// Samples on Talbot's contour of the residual drawdown: 12 leave about 1e-8 of the
// drawdown, 1e-5 of a residual at 1e-3 of it (16 cost a third more for 1e-10).
constexpr int kContourSamplesB = 12;
// The share of the stop's time after it over which the residual's route passes to the contour.
constexpr double kBlendB = 0.1;
// The least share of the time since the start at which a period's time takes the shared
// contour. Talbot's contour for t taken at r t (its weights times e^(z (r - 1))), against
// closed forms (1 / (p (1 + sqrt p)), the drawdowns 2 K0(a sqrt p) / p of fronts at a = 1
// to 30): 16 samples down to r = 1/2 keep within 3e-10 of the drawdown at t, and within
// 1.3e-8 of it where r t lies at the front (u = 5), about what 12 samples at each
// period's own time leave (5e-10 to 9e-9); below r = 1/2 the error grows fast.
constexpr double kSharedLeastShare = 0.5;
// A node of the shared contour whose weight lies this far below the largest adds nothing a
// double keeps, even where its sample is 1e4 times the largest one's.
constexpr double kNegligibleNode = 1e-20;

// T, S, Sy, the aquifer's Kz/Kr and the unsaturated zone's parameter of the form.
constexpr std::array<ParamRow, 5> RowsWith(ParamRow drainage) {
  return {kParamRowT,
          kParamRowS,
          kParamRowSy,
          {kSlotKzKr, kNameKzKr, kKindDimensionless, 1e-10, 1.0, &CSolutionBase::m_dAnisotropy},
          drainage};
}
constexpr auto kRows = RowsWith(
    {kSlotKappaD, 224, kKindDimensionless, 1e-10, 1e10, ParamMember(&CSolTartakovskyNeuman2007::m_dKappaD)});
constexpr auto kRowsB = RowsWith(
    {kSlotKappa, 212, kKindPerLength, 1e-10, 1e10, ParamMember(&CSolTartakovskyNeuman2007B::m_dKappa)});

constexpr const char* kDescription =
    "Type curve solution for a pumping/recovery test in an unconfined aquifer with delayed gravity "
    "response, variable rate and partial penetration.";

// J0 of the Hankel kernels, evaluated some 10^4 times per value: the C library's
// rational approximations, some sixty times faster than std::cyl_bessel_j (whose
// cost was four fifths of a value's) and closer to J0 (1e-16 against 3e-13).
double BesselJ0(double y) {
  return ::j0(y);
}
// The same kept by argument: the finite-diameter well's Hankel sums beyond their first
// interval take the same fixed nodes between the same zeros at every sample of a contour,
// face and observation point alike (J0 was a seventh of a residual's cost). A slot per
// hash of the argument, overwritten on a collision.
double KeptBesselJ0(double y) {
  struct Slot {
    double y = -1.0, j0 = 0.0;
  };
  thread_local std::array<Slot, 4096> slots;
  std::uint64_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  Slot& slot = slots[((bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull) >> 52];
  if (slot.y != y) slot = {y, ::j0(y)};
  return slot.j0;
}

double CapExp(double x) {
  // At the cap the exponential is a constant (a thin well's kernel mostly lies there);
  // NaN goes on to the exponential.
  static const double dAtCap = std::exp(-kMaxExpArg);
  return x >= kMaxExpArg ? dAtCap : std::exp(-x);
}
Complex CapExp(Complex x) {
  // e^(-x) underflows to 0 from Re x = kUnderflowExpArg on, where the library's exponential
  // takes its slow path for what is 0 anyway (at a thin well the kernel's e^(-2h) mostly lies there).
  // The kernel's h is all but real at most of the Hankel nodes beyond sqrt|p|, where the
  // library's sincos took a quarter of a complex sample's cost.
  if (x.real() > kUnderflowExpArg) return 0.0;
  return ExpSmallAngle(-x);
}

}  // namespace

// The screens as the transform sees them: the source's partial screen and its
// fraction L, and the observation point (0 fully penetrating, 1 screened, 2 piezometer).
struct TransformScreens {
  bool bSrcPartial;
  int nObsKind;
  double dFraction;
  const PenetrationRatios& q;
};

namespace {

// 1 - e^(-x) without the cancellation of small x: 1e-16 / x of rounding otherwise.
double OneMinusExp(double x) {
  return -std::expm1(-x);
}
Complex OneMinusExp(Complex x) {
  if (!(std::norm(x) < 1.0)) return 1.0 - CapExp(x);
  // With x = a + ib, m = e^(-a) - 1 and s, c the sine and cosine of b/2: 1 - e^(-x) =
  // 2 s^2 - m cos b + i (1 + m) 2 s c, whose real part adds two terms of one sign for
  // Re x >= 0 (the library's complex sinh and exp cost twice as much).
  const double m = std::expm1(-x.real());
  double sh, ch;
  SmallAngleSinCos(0.5 * x.imag(), sh, ch);
  return {2.0 * sh * sh - m * (1.0 - 2.0 * sh * sh), (1.0 + m) * 2.0 * sh * ch};
}

// The image pair e^(-h x) - e^(-h (2 - x)) at depth a less the same at b > a
// (fractions of the thickness), E2 = e^(-2h). Taken as four exponentials, the
// difference and 1 - e^(-2h) leave rounding of 1e-16 / h: at the storativity's lower
// limit h falls to 1e-8 where the Hankel kernel still counts, and that noise of the
// transform, 1e-9 and different at each sample, Stehfest's weights magnified to 3 %
// late on. Below h = 1 the pair is (e^(-h a) + e^(-h (2 - b))) (1 - e^(-h (b - a))),
// whose factors do not cancel; above, where most of the kernel's values lie, the
// exponentials cost less and e^(-h (2 - x)) comes as E2 / e^(-h x) while neither
// can under- or overflow.
//
// The images' difference is the direct one's times -e^(-h (2 - a - b)), and the direct one
// e^(-h a) (1 - e^(-h (b - a))): where either factor lies below kBelowRounding's exponent it
// is left out (most of a thin well's kernel lies there, its h in the hundreds).
constexpr double kBelowRounding = 40.0;  // e^-40 = 4e-18, below a double's rounding
// Whether the images of the pair at a and b lie below the direct pair's rounding.
bool ImagesBelowRounding(double hr, double a, double b) {
  return hr * (2.0 - a - b) > kBelowRounding;
}
template <class T>
T ImagePairDifference(T h, T E2, double a, double b) {
  // |h| < 1 by its square: the modulus of a complex h (a hypot) cost a sixth of a value.
  if (std::norm(h) < 1.0) {
    // There |e^(-h x)| >= 1/e^2 for every x of the pairs, so that e^(-h (2 - b)) =
    // E2 / (e^(-h a) (1 - m)) loses at most a few roundings to the factors it is taken
    // from: one exponential fewer.
    const T m = OneMinusExp(h * (b - a)), ea = CapExp(h * a);
    return Times(ea + Divide(E2, Times(ea, 1.0 - m)), m);
  }
  const double hr = std::real(h);
  if (ImagesBelowRounding(hr, a, b)) {
    const T ea = CapExp(h * a);
    return hr * (b - a) > kBelowRounding ? ea : ea - CapExp(h * b);
  }
  const bool bDirect = std::real(h) > 300.0;
  const auto pair = [&](double x) {
    const T ex = CapExp(h * x);
    return ex - (bDirect ? CapExp(h * (2.0 - x)) : Divide(E2, ex));
  };
  return pair(a) - pair(b);
}

// Below |h| = 1 the water table's term as series in f = h^2. Each image pair is 2 e^(-h)
// times a hyperbolic function, e^(-h x) - e^(-h (2 - x)) = 2 e^(-h) sinh(h (1 - x)), as are
// 1 - e^(-2h) (sinh h) and 1 + e^(-2h) (cosh h): the factors 2 e^(-h) cancel from A v / D,
//   A v / D = -Pa Pv e / ((e C + f R S) f S),
// with C = cosh h, S = sinh(h) / h, Pv the source's pair (sinh(h (1 - a)) - sinh(h (1 - b))) /
// (h L) or S, and Pa the observation point's likewise (its screen's over h L', a piezometer's
// cosh(h (1 - x)), or S): each even in h, a series in f whose terms fall as 1 / (2k)!. Ten
// terms leave the first left out below 4e-19 of the leading one at |f| = 1, where the
// exponentials, the quotients and h's complex root cost three times as much.
constexpr int kSeriesTerms = CSolTartakovskyNeuman2007B::kSeriesTerms;
using SeriesCoefficients = std::array<double, kSeriesTerms>;
// 1 / (2k + m)! for m = 0 (cosh) and m = 1 (sinh(h) / h).
constexpr SeriesCoefficients HyperbolicSeries(int m) {
  SeriesCoefficients c{};
  double q = 1.0;  // 0! = 1! = 1
  for (int k = 0; k < kSeriesTerms; ++k) {
    c[static_cast<size_t>(k)] = 1.0 / q;
    q *= (2.0 * k + m + 1.0) * (2.0 * k + m + 2.0);
  }
  return c;
}
constexpr SeriesCoefficients kCoshSeries = HyperbolicSeries(0), kSinhSeries = HyperbolicSeries(1);
// The pair of a screen from depth a to b (fractions of the thickness) over h L:
// (x^(2k+1) - z^(2k+1)) / ((2k + 1)! L) with x = 1 - a, z = 1 - b, taken as (b - a) times
// the sum of x^j z^(2k-j), which does not cancel for a thin screen.
SeriesCoefficients ScreenSeries(double a, double b, double L) {
  SeriesCoefficients c{};
  const double x = 1.0 - a, z = 1.0 - b, d = (b - a) / L;
  double g = 1.0, zn = 1.0;  // the sum to n = 0 and z^0
  for (int n = 0;; ++n) {
    if (n % 2 == 0) c[static_cast<size_t>(n / 2)] = d * g * kSinhSeries[static_cast<size_t>(n / 2)];
    if (n == 2 * kSeriesTerms - 2) break;
    zn *= z;
    g = x * g + zn;
  }
  return c;
}
// The piezometer's cosh(h (1 - x)): (1 - x)^(2k) / (2k)!.
SeriesCoefficients PointSeries(double x) {
  SeriesCoefficients c{};
  const double w = (1.0 - x) * (1.0 - x);
  double wk = 1.0;
  for (int k = 0; k < kSeriesTerms; ++k, wk *= w)
    c[static_cast<size_t>(k)] = wk * kCoshSeries[static_cast<size_t>(k)];
  return c;
}
// The series of the pairs Pv and Pa of a kernel's screens, and which of them repeat
// sinh(h) / h's or each other's coefficients (a whole thickness's pair is S, and a well
// face's screen is the source's): a repeated series is the same sum, taken once.
struct WaterTableSeries {
  const SeriesCoefficients& pv;
  const SeriesCoefficients& pa;
  bool bPvSinh = false, bPaSinh = false, bPaPv = false;
};
template <class T>
inline T SeriesSum(const SeriesCoefficients& c, T f, size_t nLast) {
  size_t k = nLast;
  T v = c[k];
  while (k-- > 0) v = Times(v, f) + c[k];
  return v;
}
template <class T>
inline T WaterTableSeriesTerm(T f, T e, double kD, const WaterTableSeries& s) {
  // As few terms as keep the first left out below 1e-18 of the leading one.
  const double n = std::norm(f);
  const int nTerms = n <= 1e-4 ? 6 : n <= 1.0 / 16.0 ? 8 : kSeriesTerms;
  const size_t nLast = static_cast<size_t>(nTerms - 1);
  const T C = SeriesSum(kCoshSeries, f, nLast), S = SeriesSum(kSinhSeries, f, nLast);
  const T pv = s.bPvSinh ? S : SeriesSum(s.pv, f, nLast);
  const T pa = s.bPaSinh ? S : s.bPaPv ? pv : SeriesSum(s.pa, f, nLast);
  const T R = 0.5 * kD + Root(0.25 * kD * kD + e);
  return -Divide(Times(Times(pa, pv), e), Times(Times(e, C) + Times(Times(f, R), S), Times(f, S)));
}

// The water table's part of the Laplace-Hankel transform, A v / D, for
// f = h^2 and e (both already scaled by beta) and the drainage constant kD;
// the caller adds the confined 1/f and divides by p. With the screens' series, by them
// below |f| = 1.
template <class T>
inline T WaterTableTerm(T f, T e, double kD, const TransformScreens& s,
                        const WaterTableSeries* pSeries = nullptr) {
  if (pSeries && std::norm(f) <= 1.0) return WaterTableSeriesTerm(f, e, kD, *pSeries);
  const PenetrationRatios& q = s.q;
  const T h = Root(f);
  const double hr = std::real(h);
  // Where the source's pair or the observation point's factor has underflowed at its
  // depth nearest the water table (CapExp gives 0 there, and for every deeper image),
  // the kernel is 0: a thin well's h runs into the thousands.
  const double dNearest = s.nObsKind == 2 ? q.dObsDepth : s.nObsKind == 1 ? q.dObsTop : 0.0;
  if ((s.bSrcPartial && hr * q.dSrcTop > kUnderflowExpArg) || hr * dNearest > kUnderflowExpArg) return 0.0;
  const bool bSmall = std::norm(h) < 1.0;
  // Over the source's own screen (a well's face) A is the source's pair: half the
  // exponentials of the face's kernel.
  const bool bSourceScreen =
      s.nObsKind == 1 && s.bSrcPartial && q.dObsTop == q.dSrcTop && q.dObsBottom == q.dSrcBottom;
  // Whether a pair keeps its images, which it takes from E2.
  // A piezometer's image e^(-h (2 - x)) against its e^(-h x) as a pair's images against it.
  const bool bPointImages = s.nObsKind == 2 && !ImagesBelowRounding(hr, q.dObsDepth, q.dObsDepth);
  const bool bImagesKept =
      bPointImages || (s.bSrcPartial && !ImagesBelowRounding(hr, q.dSrcTop, q.dSrcBottom)) ||
      (s.nObsKind == 1 && !bSourceScreen && !ImagesBelowRounding(hr, q.dObsTop, q.dObsBottom));
  // The pair of the whole thickness U = 1 - E2, each from the other where it keeps its
  // digits but for a few roundings: below |h| = 1 |E2| >= 1/e^2; above it, where Re p >= 0
  // holds arg h within pi/4, |U| >= 1 - e^(-sqrt 2) = 0.76.
  T E2, U;
  bool bUnit = false;  // U is 1 exactly: its products are the factors themselves
  if (bSmall) {
    U = OneMinusExp(2.0 * h);
    E2 = 1.0 - U;
  } else if (2.0 * hr > kBelowRounding && !bImagesKept) {
    // e^(-2h) lies below U's rounding (U's real part is 1, its imaginary part below 4e-18
    // of it), and no pair keeps its images: not taken (a thin well's h lies there at most
    // of its nodes, where it was one of two or three complex exponentials).
    E2 = 0.0;
    U = 1.0;
    bUnit = true;
  } else {
    E2 = CapExp(2.0 * h);
    U = 1.0 - E2;
  }
  // A v / D gathered over one division (they chained six): v's 1 / L and A's 1 / h
  // or 1 / (h (z2 - z1)) join the denominator.
  // The scale is real but for the factor h, taken by real products (the library's complex
  // products check every result for NaN).
  // Where either pair is the direct exponential at its near end alone (its far end and its
  // images below rounding), A v is one exponential at the sum of the near ends.
  const auto nearEndAlone = [hr](double a, double b) {
    return ImagesBelowRounding(hr, a, b) && hr * (b - a) > kBelowRounding;
  };
  const bool bOneExponential = s.bSrcPartial && s.nObsKind == 1 && !bSourceScreen &&
                               nearEndAlone(q.dSrcTop, q.dSrcBottom) && nearEndAlone(q.dObsTop, q.dObsBottom);
  T v = 0.0;
  const double dFraction = s.bSrcPartial ? s.dFraction : 1.0;
  if (bOneExponential) {
  } else if (s.bSrcPartial) {
    v = -ImagePairDifference(h, E2, q.dSrcTop, q.dSrcBottom);
  } else {
    v = -U;
  }
  // Of the whole thickness with U = 1 the pair is -1, and A v is -A.
  const bool bUnitPair = bUnit && !bOneExponential && !s.bSrcPartial;
  T A, dScale;
  if (s.nObsKind == 2) {
    // e^(-h x) + e^(-h (2 - x)): nothing cancels (the image below e^(-h x)'s rounding left out: a
    // piezometer near the water table took e^(-2h) at each of its many J0 intervals' nodes for it).
    const double x = q.dObsDepth;
    const T ex = CapExp(h * x);
    A = !bPointImages ? ex : ex + (std::real(h) > 300.0 ? CapExp(h * (2.0 - x)) : Divide(E2, ex));
    dScale = dFraction;
  } else if (s.nObsKind == 1) {
    const double z1 = q.dObsTop, z2 = q.dObsBottom;
    A = bOneExponential ? T(0.0) : bSourceScreen ? -v : ImagePairDifference(h, E2, z1, z2);
    dScale = h * std::max(z2 - z1, kTiny) * dFraction;
  } else {
    A = U;
    dScale = h * dFraction;
  }
  // D = (1 + e^(-2h) - h U / g) f U with g = kD/2 - sqrt(kD^2/4 + e) = -e / R, R =
  // kD/2 + sqrt(kD^2/4 + e): no cancellation of g's two terms, which for a quickly
  // draining zone (large kD) would leave rounding noise of kD's size. Over e:
  const T R = 0.5 * kD + Root(0.25 * kD * kD + e);
  const T Av = bOneExponential ? -CapExp(h * (q.dSrcTop + q.dObsTop)) : bUnitPair ? -A : Times(A, v);
  if (bUnit) return Divide(Times(Av, e), Times(Times(e + Times(h, R), f), dScale));
  return Divide(Times(Av, e), Times(Times(Times(Times(e, 2.0 - U) + Times(Times(h, U), R), f), U), dScale));
}

// The logarithm of a bound on the modulus of the water table's part of the finite-diameter
// well's transform (e^(-c H0) alone underflows where the part nears the exponent's range),
// (1/p) times the integral of J0 times A v / D over Y = f - f0 from 0 to infinity (the
// Hankel integral in y, Y = y^2 / (beta_w r_D^2), whatever r_D), from the depths at which the
// source's and the observation's factors start: each is at most 4 e^(-Re h x) at its near
// depth x (2 for a piezometer or a whole thickness). Its singular factor is bounded by
// writing e = R q, q = e / R = sqrt(kD^2/4 + e) - kD/2: D / e = (q (2 - U) + h U) f U dScale / q,
// where q's argument lies between half e's and e's and h's within half f's, all within
// theta = |arg p| (f and e are f0 and e0 moved along the real axis), so that
// |q + h| >= cos(theta/2) (|q| + |h|) and |q (2 - U) + h U| >= (cos(theta/2) - |E2|) |q|.
// Re h rises from Re sqrt(f0) = H0 along Y and is at least sqrt(Re f0 + Y), |f| at least
// |f0| (or |Im f0| for Re f0 < 0): the integral of e^(-c Re h) is at most
// e^(-c H0) (H0^2 - Re f0 + 2 H0 / c + 2 / c^2), c the sum of the near depths. Infinite
// where the near depths do not hold the water table far from the screens against the
// well's radius (c H0 below kFarScreens).
constexpr double kFarScreens = 20.0;
// The depths below the water table at which the source's and the observation's factors of
// the water table's kernel start, added (0 for a whole thickness).
double NearDepths(const TransformScreens& s) {
  const PenetrationRatios& q = s.q;
  return (s.bSrcPartial ? q.dSrcTop : 0.0) + (s.nObsKind == 2 ? q.dObsDepth : s.nObsKind == 1 ? q.dObsTop : 0.0);
}
// From Y1 on (the tail of the integral beyond y = r_D sqrt(beta_w Y1)) the same holds with f0 + Y1 for f0:
// along the real axis f's argument only falls and Re h and |f| only grow. Infinite where it does not
// bound (no screens' depths, or E2 too near cos(theta/2)).
double LogWaterTableTailBound(Complex p, double dBetaW, const TransformScreens& s, double Y1) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const PenetrationRatios& q = s.q;
  const double c = NearDepths(s);
  const Complex f0 = p / dBetaW + Y1;
  const double H0 = std::real(std::sqrt(f0));
  const double fLeast = f0.real() >= 0.0 ? std::abs(f0) : std::abs(f0.imag());
  const double Ls = s.bSrcPartial ? s.dFraction : 1.0;
  const double Lo = s.nObsKind == 1 ? std::max(q.dObsBottom - q.dObsTop, kTiny) : 1.0;
  const double dScaleLeast = (s.nObsKind == 2 ? 1.0 : std::sqrt(fLeast) * Lo) * Ls;
  const double E = std::exp(-2.0 * H0), dCos = std::cos(0.5 * std::abs(std::arg(p)));
  if (!(c > 0.0 && dCos > 2.0 * E && fLeast > 0.0)) return kNone;
  const double dLogI = -c * H0 + std::log(H0 * H0 - f0.real() + 2.0 * H0 / c + 2.0 / (c * c));
  return dLogI + std::log(16.0 / ((dCos - E) * (1.0 - E))) - std::log(fLeast) - std::log(dScaleLeast) -
         std::log(std::abs(p));
}
double LogWaterTableBound(Complex p, double dBetaW, const TransformScreens& s) {
  const double H0 = std::real(std::sqrt(p / dBetaW));
  if (!(NearDepths(s) * H0 > kFarScreens)) return std::numeric_limits<double>::infinity();
  return LogWaterTableTailBound(p, dBetaW, s, 0.0);
}
// The y beyond which the water table's part is below dLogGoal by the tail bound, where that lies
// below dLimit (else infinite). Far out (Y1 well above |f0|) the bound is about
// -c H + ln(2 H / c + 2 / c^2) - 3 ln H + ln(16 / (cos(theta/2) Lo Ls |p|)) with H = Re h at Y1
// (the screens' fractions Lo and Ls; a piezometer's H fewer): its root in H by a few steps of
// the fixed point, then the bound itself, Y1 doubled until it holds.
constexpr int kTailSteps = 4;
double WaterTableTailStart(Complex p, double dBetaW, const TransformScreens& s, double rD, double dLogGoal,
                           double dLimit) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const double c = NearDepths(s);
  if (!(c > 0.0)) return kNone;
  const Complex f0 = p / dBetaW;
  const PenetrationRatios& q = s.q;
  const double Ls = s.bSrcPartial ? s.dFraction : 1.0;
  const double Lo = s.nObsKind == 1 ? std::max(q.dObsBottom - q.dObsTop, kTiny) : 1.0;
  const double dPowers = s.nObsKind == 2 ? 2.0 : 3.0;
  const double K = std::log(16.0 / (std::cos(0.5 * std::abs(std::arg(p))) * Lo * Ls * std::abs(p))) - dLogGoal;
  double H = std::max(std::real(std::sqrt(f0)), 1.0 / c);
  for (int k = 0; k < kTailSteps; ++k)
    H = std::max(H, (std::log(2.0 * H / c + 2.0 / (c * c)) - dPowers * std::log(H) + K) / c);
  double Y1 = std::max(H * H - f0.real(), 0.0);
  for (int k = 0; k < kTailSteps; ++k, Y1 *= 2.0) {
    const double y = rD * std::sqrt(dBetaW * Y1);
    if (!(y < dLimit)) return kNone;
    if (LogWaterTableTailBound(p, dBetaW, s, Y1) <= dLogGoal) return y;
  }
  return kNone;
}

// The Hankel integral of a kernel, real or complex (the transform at a complex p
// integrated along real y): the integrals s_i between successive zeros of J0 (at most
// nMax), each from piece (i, a, b). A run of growing intervals goes into the base as it
// stands; a decreasing tail is summed with Euler's transformation (of the real and the
// imaginary parts each, as it is linear in the terms but for its choice of the
// differences) until the accelerated sum changes by at most dTol of itself, a complex
// one's by Levin's where that settles first (LevinTail). A second interval dFirstRatio
// times smaller than the first ends the sum at the first.
template <class T>
struct HankelSum {
  T dValue = 0.0;
  int nIntervals = 0;
  bool bGaveUp = false;  // ended unsettled at nGiveUp (SumJ0Intervals)
};
struct ComplexAccelerator {
  CSeriesAccelerator re, im;
  Complex SeriesAccelerate(Complex s, Complex term, int j) {
    return {re.SeriesAccelerate(s.real(), term.real(), j), im.SeriesAccelerate(s.imag(), term.imag(), j)};
  }
};
// Where Levin's estimates settle (LevinTail) they end a complex sum before Euler's do: held
// to this share of dTol (where the tail is not yet geometric they can creep by about their
// last change for a few more: at the storativity's lower limit a residual kept 4e-9 of
// itself where Euler's sum at dTol kept 1e-11), or within kLevinRoundings roundings of the
// largest interval (at the rounding of a tail whose intervals are many times its sum, a thin
// well's observation point's 3e7 times, they jitter by some of them), two changes in a row.
constexpr double kLevinTolerance = 0.1;
constexpr double kLevinRoundings = 8.0;
// Levin's t transform of the tail (LevinTSeries): the finite-diameter well's complex kernels
// fall geometrically over the J0 intervals far out (a piezometer near the water table
// e^(-h x), about half an interval's sum at the next at r_D = 100), alternating and turning
// in phase, where it sums the tail exactly and Euler's transformation (van Wijngaarden's form
// on the real and imaginary parts) gains only some 1/4 an interval: at the range sweep's
// costliest samples (the residual's shared contour but its last node) a thin well's
// observation sums took 32 to 50 intervals to 1e-9, here 19 to 36, and settle closer to the
// intervals' own sum (against their exact sum 2e-14..3e-9 of it, Euler's 3e-11..8e-9).
class LevinTail {
public:
  // Whether with a_j added (j = 1 starts a new tail) the estimate has settled (Estimate).
  bool Settles(Complex a, int j, Complex dBase, double dTol, double dLargest) {
    if (j <= 1) {
      m_series.Clear();
      m_nSettled = 0;
    }
    if (m_series.Full() || a == Complex(0.0)) return false;
    const Complex dPrevious = m_series.Estimate();
    m_series.Add(a);
    if (m_series.Terms() < 2) return false;
    const double dChange = Modulus(m_series.Estimate() - dPrevious);
    const double dRounding = kLevinRoundings * std::numeric_limits<double>::epsilon() * dLargest;
    const bool bSettled =
        dChange <= std::max(kLevinTolerance * dTol * Modulus(m_series.Estimate() + dBase), dRounding);
    m_nSettled = bSettled ? m_nSettled + 1 : 0;
    return m_nSettled == 2;
  }
  Complex Estimate() const { return m_series.Estimate(); }

private:
  LevinTSeries<CSolTartakovskyNeuman2007B::kMaxIntervals> m_series;
  int m_nSettled = 0;  // changes in a row that would end the sum
};
// With dNoise > 0 the sum also ends where the accelerated sum changes by at most dNoise of
// the largest interval. With nGiveUp > 0 it ends unsettled after nGiveUp intervals where the
// sum is then below dNoise of the largest interval (noise, to be taken again by other rules).
// Where the kernel is negligible beyond dEnd within the first interval, that is the sum.
template <class T, class Piece>
HankelSum<T> SumJ0Intervals(Piece&& piece, int nMax, double dTol, double dFirstRatio, double dNoise = 0.0,
                            int nGiveUp = 0, double dEnd = std::numeric_limits<double>::infinity()) {
  CBessel zeros;
  std::conditional_t<std::is_same_v<T, Complex>, ComplexAccelerator, CSeriesAccelerator> acc;
  [[maybe_unused]] std::conditional_t<std::is_same_v<T, Complex>, LevinTail, int> levin{};
  T dPlain = 0.0, dBase = 0.0, dEstimate = 0.0, dFirst = 0.0, dPrevTerm = 0.0;
  HankelSum<T> sum;
  int nWindow = 0;
  // The previous term's modulus kept: a complex term's is a hypot.
  double dLargest = 0.0, dPrevAbs = 0.0;
  for (int i = 1; i <= nMax; ++i) {
    const double b = zeros.GetJ0Zero(i);
    const T s = piece(i, zeros.GetJ0Zero(i - 1), b);
    sum.nIntervals = i;
    if (i == 1 && dEnd <= b) {
      sum.dValue = s;
      break;
    }
    const double dAbs = std::abs(s);
    const double dPrevTermAbs = dPrevAbs;
    dPrevAbs = dAbs;
    dLargest = std::max(dLargest, dAbs);
    dPlain += s;
    if (i == 1) dFirst = s;
    if (i == 2 && std::abs(s * dFirstRatio) < std::abs(dFirst)) {
      // The accelerator's first estimate is half the first term.
      sum.dValue = 2.0 * (dEstimate + dBase);
      break;
    }
    if (i > 1 && s == T(0.0) && dPrevTerm == T(0.0)) {
      // Two intervals of exact zeros: the kernel has underflowed, and beyond them it
      // only falls. Read as a run that does not decrease, zeros went on to nMax.
      sum.dValue = dPlain;
      break;
    }
    if (i > 1 && dPrevTermAbs <= dAbs) {
      dBase = dPlain;
      nWindow = i;
      sum.dValue = dBase + dEstimate;
      dPrevTerm = s;
      continue;
    }
    dPrevTerm = s;
    const T dNext = acc.SeriesAccelerate(dEstimate, s, i - nWindow);
    const double dChange = std::abs(dNext - dEstimate);
    dEstimate = dNext;
    sum.dValue = dEstimate + dBase;
    if (i > 1 && (dChange <= dTol * std::abs(sum.dValue) || (nGiveUp == 0 && dChange <= dNoise * dLargest))) break;
    if (i == nGiveUp && std::abs(sum.dValue) < dNoise * dLargest) {
      sum.bGaveUp = true;
      break;
    }
    if constexpr (std::is_same_v<T, Complex>) {
      if (levin.Settles(s, i - nWindow, dBase, dTol, dLargest)) {
        sum.dValue = levin.Estimate() + dBase;
        break;
      }
    }
  }
  return sum;
}

// A stretch [a, c] of the first interval by a 20-point Gauss-Legendre rule in
// u = ln y (y dy = y^2 du), two decades of y at a time. The kernel turns on a scale of
// about one in u, so the fixed rule meets 1e-9 of the piece with the half of the calls
// an adaptive pass spends on one decade; and a fixed rule's error is smooth in p,
// which Stehfest's weights leave alone, where adaptive bisection changes from one
// sample to the next.
template <class Kernel>
auto LogGaussLegendre(Kernel& k, double a, double c, bool bNodeTable) {
  if (bNodeTable && c == 100.0 * a) {
    // Two whole decades: the nodes e^(ln(10 a) +- x ln 10) are 10 a times 10^(+-x), kept
    // (an exponential a node was a tenth of a real kernel's cost; the logarithms' rounding
    // at ln y of -37 had moved them by 1e-15). The line source's sums keep the nodes from
    // the logarithms: its twelve Stehfest terms magnify such a move to 1e-6 of its values
    // ahead of the front, which no cost of its own asks for.
    struct Scales {
      std::array<double, 10> up, down;
    };
    static const Scales kScales = [] {
      Scales sc;
      for (size_t j = 0; j < sc.up.size(); ++j) {
        sc.up[j] = std::pow(10.0, quad_rules::kGaussLegendre20Nodes[j]);
        sc.down[j] = std::pow(10.0, -quad_rules::kGaussLegendre20Nodes[j]);
      }
      return sc;
    }();
    const double m = 10.0 * a;
    decltype(k(a)) v = 0.0;
    for (size_t j = 0; j < kScales.up.size(); ++j) {
      const double y1 = m * kScales.up[j], y2 = m * kScales.down[j];
      v += quad_rules::kGaussLegendre20Weights[j] * (y1 * k(y1) + y2 * k(y2));
    }
    return v * std::numbers::ln10;
  }
  return GaussLegendreSum(std::log(a), std::log(c), quad_rules::kGaussLegendre20Nodes,
                          quad_rules::kGaussLegendre20Weights, 10, [&k](double u) {
                            const double y = std::exp(u);
                            return y * k(y);
                          });
}
// Gauss-Legendre's 4-point rule on [-1, 1] (positive nodes and weights): the stretch [0, c0] below
// the first interval's decades, where the finite-diameter well's kernel takes y^2 only as a
// share of at most 1e-4 of the nearest of its singularities (f = 0 at Y = -f0, R's branch point
// and the slowest mode's pole beyond |e0| / 2): in y these lie at least 70 c0 away, the rule's
// error ellipse leaves 1e-22 of a stretch that is itself about 1e-4 of the interval (the 10-point
// rule spent six more kernels a sum on it).
template <class Kernel>
auto BelowTheDecades(Kernel& k, double c0, bool bShort) {
  if (bShort) return GaussLegendreSum(0.0, c0, quad_rules::kGaussLegendre4Nodes, quad_rules::kGaussLegendre4Weights, 2, k);
  return GaussLegendreSum(0.0, c0, quad_rules::kGaussLegendre10Nodes, quad_rules::kGaussLegendre10Weights, 5, k);
}
// The first interval [0, b] of a kernel that turns on a scale dSmall far below it, two
// decades at a time from dSmall / 100, where one adaptive pass would step over it; a
// kernel that turns at b or beyond goes to whole (). The decades that start at dEnd or
// beyond, where the kernel is negligible, are left out.
template <class Kernel, class Whole>
auto IntegrateInDecades(Kernel& k, double b, double dSmall, bool bNodeTable, Whole&& whole,
                        double dEnd = std::numeric_limits<double>::infinity()) {
  // Below 1e-16 of the interval no kernel here turns that the rest would notice.
  const double c0 = std::max(0.01 * dSmall, 1e-16 * b);
  if (!(c0 < b)) return whole();
  // Below c0 the kernel is all but constant and the integrand y times it: 10 points in y (the
  // finite-diameter well's sums, bNodeTable, 4: BelowTheDecades).
  auto v = BelowTheDecades(k, c0, bNodeTable);
  for (double a = c0; a < b && a < dEnd; a *= 100.0) v += LogGaussLegendre(k, a, std::min(100.0 * a, b), bNodeTable);
  return v;
}

// A singularity of a complex kernel near the positive y axis: ln y of its real part, u, and its
// distance from the axis in ln y, d.
struct NearSingularity {
  double u = 0.0, d = 0.0;
};
// Singularities nearer than this (in ln y) to the axis take rules of their own.
constexpr double kNearSingularity = 1.2;

// The first interval [0, b] of a complex kernel with singularities near the axis in ln y. A rule
// of two decades (20 points in ln y) with a pole d from the axis in its middle erred by 4e-7 of
// the sum at d = pi / 4 and 5e-4 at d = 0.4 (the water table's part at the range sweep's
// corners); with the pole at its end its error ellipse gives 4e-11 and 5e-8. The decades are
// laid from the nearest such singularity (least d) on, the other is a cut of its own, and the
// stretch from dSmall / 100 to b goes in pieces of at most two decades between. The pieces that
// start at dEnd or beyond, where the kernel is negligible, are left out.
template <class Kernel>
Complex IntegrateAroundSingularities(Kernel& k, double b, double dSmall, const std::array<NearSingularity, 2>& near,
                                     double dEnd) {
  constexpr double kWidest = 2.0 * std::numbers::ln10;
  const double c0 = std::max(0.01 * dSmall, 1e-16 * b);
  const double u0 = std::log(c0), u1 = std::log(b);
  std::array<double, 24> cuts;
  size_t n = 0;
  cuts[n++] = u0;
  cuts[n++] = u1;
  const size_t iGrid = near[1].d < near[0].d ? 1 : 0;
  for (size_t j = 0; j < near.size(); ++j) {
    const NearSingularity& s = near[j];
    if (!(s.d < kNearSingularity && s.u > u0 && s.u < u1)) continue;
    if (j != iGrid) {
      cuts[n++] = s.u;
      continue;
    }
    for (double u = s.u; u > u0 && n < cuts.size(); u -= kWidest) cuts[n++] = u;
    for (double u = s.u + kWidest; u < u1 && n < cuts.size(); u += kWidest) cuts[n++] = u;
  }
  std::sort(cuts.begin(), cuts.begin() + n);
  Complex v = BelowTheDecades(k, c0, true);
  const auto piece = [&k](double u) {
    const double y = std::exp(u);
    return y * k(y);
  };
  const double uEnd = std::log(dEnd);
  for (size_t i = 0; i + 1 < n && cuts[i] < uEnd; ++i) {
    const double gap = cuts[i + 1] - cuts[i];
    if (!(gap > 0.0)) continue;
    const int m = static_cast<int>(std::ceil(gap / kWidest * (1.0 - 1e-12)));
    for (int j = 0; j < m && cuts[i] + gap * j / m < uEnd; ++j)
      v += GaussLegendreSum(cuts[i] + gap * j / m, cuts[i] + gap * (j + 1) / m, quad_rules::kGaussLegendre20Nodes,
                            quad_rules::kGaussLegendre20Weights, 10, piece);
  }
  return v;
}

// The Hankel integral of the owner's integrand, each interval adaptive (0 for dSmall:
// the first too; bNodeTable as LogGaussLegendre's).
HankelSum<double> SumBetweenJ0Zeros(CIntegrator& integrand, int nMax, double dTol, double dFirstRatio,
                                    double dSmall = 0.0, bool bNodeTable = false, double dNoise = 0.0,
                                    int nGiveUp = 0, double dEnd = std::numeric_limits<double>::infinity()) {
  const auto adaptive = [&integrand](double a, double b) {
    // Only an adaptive pass leaves a code of its own: the fixed rules would have this
    // read the one the previous integral left.
    const double v = integrand.Integrate(a, b);
    integrand.ReportError(0);
    return v;
  };
  const auto kernel = [&integrand](double y) { return integrand.Integrand(y); };
  return SumJ0Intervals<double>(
      [&](int i, double a, double b) {
        if (i == 1 && dSmall > 0.0)
          return IntegrateInDecades(kernel, b, dSmall, bNodeTable, [&] { return adaptive(0.0, b); }, dEnd);
        return adaptive(a, b);
      },
      nMax, dTol, dFirstRatio, dNoise, nGiveUp, dSmall > 0.0 ? dEnd : std::numeric_limits<double>::infinity());
}

// The same by fixed rules alone, the first interval in decades from dSmall (a kernel of
// the owner's, or a complex one; dNoise as SumJ0Intervals').
template <class T, class Kernel>
HankelSum<T> SumFixedBetweenJ0Zeros(Kernel&& kernel, int nMax, double dTol, double dFirstRatio, double dSmall,
                                    double dNoise = 0.0, double dEnd = std::numeric_limits<double>::infinity()) {
  // The line source's nodes from the logarithms (LogGaussLegendre).
  constexpr bool bNodeTable = std::is_same_v<T, Complex>;
  const auto fixed = [&kernel](double a, double b) {
    return GaussLegendreSum(a, b, quad_rules::kGaussLegendre10Nodes, quad_rules::kGaussLegendre10Weights, 5, kernel);
  };
  return SumJ0Intervals<T>(
      [&](int i, double a, double b) {
        if (i == 1) return IntegrateInDecades(kernel, b, dSmall, bNodeTable, [&] { return fixed(0.0, b); }, dEnd);
        return fixed(a, b);
      },
      nMax, dTol, dFirstRatio, dNoise, 0, dEnd);
}

// The same of a complex kernel by fixed rules alone: beyond the first interval the
// kernel is smooth against J0's half wave, and 10 Gauss-Legendre points there give the
// residuals of 20 to 11 digits at half the cost (a contour inversion has no use for an
// adaptive rule's error estimate and takes its changes of subdivision as noise).
// Singularities near the axis in its first interval (d of kNearSingularity and above: none)
// take rules of their own there (IntegrateAroundSingularities).
template <class Kernel>
HankelSum<Complex> SumComplexBetweenJ0Zeros(Kernel&& kernel, int nMax, double dTol, double dFirstRatio, double dSmall,
                                            const std::array<NearSingularity, 2>& near, double dEnd) {
  if (!(std::min(near[0].d, near[1].d) < kNearSingularity))
    return SumFixedBetweenJ0Zeros<Complex>(kernel, nMax, dTol, dFirstRatio, dSmall, 0.0, dEnd);
  const auto fixed = [&kernel](double a, double b) {
    return GaussLegendreSum(a, b, quad_rules::kGaussLegendre10Nodes, quad_rules::kGaussLegendre10Weights, 5, kernel);
  };
  return SumJ0Intervals<Complex>(
      [&](int i, double a, double b) {
        if (i == 1) return IntegrateAroundSingularities(kernel, b, dSmall, near, dEnd);
        return fixed(a, b);
      },
      nMax, dTol, dFirstRatio, 0.0, 0, dEnd);
}

}  // namespace

CSolTartakovskyNeuman2007::CSolTartakovskyNeuman2007() {
  SetIdentity({kGroupUnconfined, 15, kNameTartakovskyNeuman, "Tartakovsky-Neuman (2007)", kDescription,
               "Tartakovsky-Neuman (2007)", "Tartakovsky-Neuman"});
  m_nParamCount = 5;
  m_paramRows = kRows;
  m_optionNames = {"0 (fastest)", "1 (default)", "2", "3", "4 (research)"};
  m_nSelectedOption = kOptionStehfest12;
  SetStehfestN(12);
  m_integrand.SetOwner(this);
  m_integrand.SetNotifier(GetNumericsNotifier());
}

int CSolTartakovskyNeuman2007::InitParameters(SolutionHost& host) {
  CSolTheis1935Hantush1961::InitParameters(host);
  SetFamilySelection(host, 0, {4}, {6});
  return m_nParamCount;
}

void CSolTartakovskyNeuman2007::StoreParameters(SolutionHost& host) {
  CSolutionBase::StoreParameters(host);
}

double CSolTartakovskyNeuman2007::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  m_dBeta = m_dAnisotropy * (r / m_dThickness) * (r / m_dThickness);
  m_dSigma = m_dStorativity / m_dSpecificYield;
  SetPenetration();
  m_dTimeD = ElapsedTime(t) * m_dTransmissivity / (r * r * m_dStorativity);
  const double u = 0.25 / m_dTimeD;
  switch (m_nSelectedOption) {
    case kOptionStehfest8:
      SetStehfestN(8);
      break;
    case kOptionStehfest16:
      SetStehfestN(16);
      break;
    case kOptionDeHoog:
    case kOptionAdaptive:
      break;
    default:
      SetStehfestN(12);
      break;
  }

  m_nIntervals = 0;
  if (AheadOfTheFront(u)) {
    m_route = Route::kAheadOfTheFront;
    return kTiny;
  }
  if (double dLimit; VerticalEquilibrium(u, dLimit)) {
    m_route = Route::kVerticalEquilibrium;
    return dLimit;
  }
  if (BelowTheFloorBySpectralBound()) {
    m_route = Route::kSpectralBound;
    return kTiny;
  }
  m_route = Route::kHankel;
  // The confined drawdown, Theis's W(u) and Hantush's partial-penetration terms, is a closed
  // form, and the water table's part of the transform only takes water away from it (it is at
  // most W(u) + the terms). Where the observation lies so far below the water table against the
  // vertical diffusion's reach, sqrt(beta tD) of b, that the water table's change reaches it
  // within e^-kUnfeltExponent, the confined drawdown is the value: the Hankel integral of the
  // whole transform summed the oscillating tail of the confined 1 / f and left some 1e-6 of
  // W(u) and more as noise (ahead of the front all of it), and Stehfest's sum cannot resolve
  // the water table's part of e^(-z^2 / (4 beta tD)) (it left a quarter of W(u) at e^-62).
  const double dPartial = PartialPenetrationTerm(u, kPPTolerance);
  const double dTheis = WellFunctionW(u);
  const double dObsDepth = m_nObsKind == 2 ? m_ratios.dObsDepth : m_nObsKind == 1 ? m_ratios.dObsTop : 0.0;
  if (dObsDepth * dObsDepth > 4.0 * kUnfeltExponent * m_dBeta * m_dTimeD) {
    m_route = Route::kConfined;
    return std::max(dTheis + dPartial, kTiny);
  }
  // Where the screens hide the source from the observation (the terms below -W(u) / 2) that
  // noise of W(u) would be added to the terms that cancel it: the integral takes the water
  // table's part alone, at most W(u) + the terms, its error below theirs.
  m_bWaterTableOnly = dPartial <= -0.5 * dTheis;
  HankelSum<double> sum = SumBetweenJ0Zeros(m_integrand, kMaxIntervals, kSumTolerance, kFirstIntervalRatio,
                                            FirstIntervalScale(), false, kRemainder, kAdaptiveIntervals);
  int nIntervals = sum.nIntervals;
  if (sum.bGaveUp) {
    // The sum is a small remainder of its intervals (far from the well, the water table
    // holding the elastic response), and the adaptive pass's subdivisions, each within its
    // tolerance (1e-4) by a subdivision of its own, leave noise that changes from one
    // interval to the next: it would run to kMaxIntervals. Fixed rules take it again, their
    // errors smooth from one interval to the next, the first interval in decades from the
    // scale the smallest Stehfest p sets. Such a sum settles no closer than the transform's
    // rounding magnified by Stehfest's weights (their moduli add up to 2.9e7 for 12 terms),
    // some 3e-9 of the largest interval: a change below kHankelNoise of it ends it.
    const double p = std::numbers::ln2 / m_dTimeD;
    sum = SumFixedBetweenJ0Zeros<double>([this](double y) { return Integrand(y); }, kMaxIntervals, kSumTolerance,
                                         kFirstIntervalRatio, std::sqrt(p * std::min(1.0, m_dKappaD / m_dSigma)),
                                         kHankelNoise);
    nIntervals += sum.nIntervals;
    m_route = Route::kHankelFixed;
  }
  m_nIntervals = nIntervals;
  const double I = sum.dValue;
  const double dConfined = m_bWaterTableOnly ? dTheis + dPartial : dPartial;
  m_bWaterTableOnly = false;
  // Ahead of the front the sum is quadrature noise of either sign (below 1e-5):
  // floored as the Neuman drawdown is.
  return std::max(dConfined + 2.0 * I / m_dBeta, kTiny);
}

bool CSolTartakovskyNeuman2007::AheadOfTheFront(double u) const {
  // The water table and the unsaturated zone above it only add water: the drawdown stays
  // below the confined one of the same S at every point, Hantush's W(u) + 2 / (pi^2 L L')
  // sum W(u, n w) e_n o_n with |e_n o_n| <= 4 / n^2 and W(u, .) <= W(u) < e^(-u) / u, so
  // below W(u) (1 + 4 / (3 L L')). Where that is below the floor, the floor is the value;
  // the Hankel integral would need intervals out to y of 1/sqrt(tD) to see its
  // oscillating tail cancel, and after its 200 it returns noise. A piezometer under a
  // whole-thickness source has W(u) alone (a piezometer near the water table took the
  // integral's 200 intervals, 2.5 ms a value, ahead of the front). Under a screen its
  // terms are 2 / (pi L) W(u, n w) e_n cos(n pi z), |e_n cos| <= 2 / n, falling off only by
  // W(u, n w): with y + x^2 / (4y) >= y / 2 + x / sqrt(2), W(u, x) <= e^(-x / sqrt 2) W(u / 2),
  // and the sum is below 4 / (pi L) W(u / 2) (-ln(1 - e^(-w / sqrt 2))), w = pi sqrt(beta).
  const double dLogFloor = std::log(kTiny);
  const auto logW = [](double x) { return -x - std::log(x); };  // ln of W(x)'s bound e^(-x) / x
  if (!(u > 1.0)) return false;
  const double Ls = std::max(m_ratios.dSrcBottom - m_ratios.dSrcTop, kTiny);
  if (m_nObsKind == 2) {
    if (!m_bSrcPartial) return logW(u) < dLogFloor;
    const double w = std::numbers::pi * std::sqrt(m_dBeta);
    const double dTerms = 4.0 / (std::numbers::pi * Ls) * -std::log(-std::expm1(-w / std::numbers::sqrt2));
    // W(u) + the terms' bound, each below the larger of the two.
    return std::log(2.0) + std::max(logW(u), logW(0.5 * u) + std::log(dTerms)) < dLogFloor;
  }
  double dFactor = 1.0;
  if (m_bSrcPartial && m_nObsKind == 1) {
    const double Lo = std::max(m_ratios.dObsBottom - m_ratios.dObsTop, kTiny);
    dFactor += 4.0 / (3.0 * Ls * Lo);
  }
  return logW(u) + std::log(dFactor) < dLogFloor;
}

bool CSolTartakovskyNeuman2007::VerticalEquilibrium(double u, double& dValue) const {
  // With beta large the transform's f = (p + y^2) / beta and e = (y^2 + p kD / sigma) / beta
  // are small where p and y^2 turn it, and p F = 1 / f + A v / D is, exactly, with
  // tau = tanh(h) / h and R = kD/2 + sqrt(kD^2/4 + e),
  //   ((1 - tau) e / f + tau R) / (e + f tau R),
  // whose limit kD / (e + f kD) = beta / ((1 + 1/kD) y^2 + p (1 + 1/sigma)) is a Theis
  // transform: s_D = W(v) / a, a = 1 + 1/kD, v = u (1 + 1/sigma) / a. Its terms in 1 / beta
  // (tau to f, R to e / kD, and the screens' image pairs to h^2, each a polynomial in y^2
  // over powers of X = a y^2 + p (1 + 1/sigma)) invert as K0 and K1 of X's root:
  //   s_D = W(v) / a + 4 e^-v (c1 v + c2 v^2) / beta,
  //   c1 = m (2 (kD + 3) / (3 kD (kD + 1)) - k_s - k_o), c2 = m^2 (kD + 3) / (3 kD),
  //   m = (kD - sigma) / ((kD + 1) (sigma + 1)),
  // with k_s, k_o the screens' terms (ScreenCurvature; 0 for a whole thickness). The
  // terms left out are of the order of the squares of the first correction and of x, the
  // larger of f and e / kD^2 where the inverse at tD turns (y^2 up to 4 v^2 at the front,
  // 4 v after it): the limit is the value where both lie below kVerticalEquilibriumError,
  // its error then some 1e-6 at most (against the full model,
  // tests/data/solutions/tartakovsky_neuman2007_far.csv, 6e-8 where the first correction
  // is 6e-4). The transform's other singularities (tanh's poles at f = -(pi/2)^2, the
  // screens' series of the confined part) lie sqrt(beta) pi / 2 away: e^(-pi sqrt(beta) / 2).
  const double kD = m_dKappaD, sigma = m_dSigma, beta = m_dBeta;
  const double Ls = m_bSrcPartial ? m_dScreenFraction : 1.0;
  const double Lo = m_nObsKind == 1 ? std::max(m_ratios.dObsBottom - m_ratios.dObsTop, kTiny) : 1.0;
  const double dFarBeta = std::pow((kFarBelow + std::log1p(4.0 / (3.0 * Ls * Lo))) / (0.5 * std::numbers::pi), 2.0);
  if (!(beta >= dFarBeta)) return false;
  const double a = 1.0 + 1.0 / kD, c = 1.0 + 1.0 / sigma, v = u * (c / a);
  const double x = 4.0 * std::max(v, 1.0) * std::max(v, 1.0) / beta *
                   std::max(1.0 + a / c, (1.0 + (kD + 1.0) / (sigma + 1.0)) / (kD * kD));
  // Far ahead of the front the limit's exponent -v stands to within some v x / 2 (its first
  // correction there, 4 a c2 v^3 / beta): where -v (1 - 5 x) leaves the drawdown below the
  // floor, that is the value. The drawdown falls with the distance, and beyond the
  // distance where x reaches kFrontTrusted (x and v grow as r^2 at one time) the test
  // is taken there.
  const double dShare = std::min(1.0, kFrontTrusted / x);  // (r' / r)^2
  const double v1 = v * dShare;
  if (beta * dShare >= dFarBeta && v1 >= 1.0 &&
      UpperIncompleteGamma(0.0, v1 * (1.0 - 5.0 * x * dShare)) / a < kTiny) {
    dValue = kTiny;
    return true;
  }
  if (!(x <= kVerticalEquilibriumError)) return false;
  const PenetrationRatios& q = m_ratios;
  double kScreens = m_bSrcPartial ? ScreenCurvature(1.0 - q.dSrcTop, 1.0 - q.dSrcBottom) : 0.0;
  if (m_nObsKind == 1) kScreens += ScreenCurvature(1.0 - q.dObsTop, 1.0 - q.dObsBottom);
  if (m_nObsKind == 2) kScreens += 0.5 * (1.0 - q.dObsDepth) * (1.0 - q.dObsDepth) - 1.0 / 6.0;
  const double m = (kD - sigma) / ((kD + 1.0) * (sigma + 1.0));
  const double c1 = m * (2.0 * (kD + 3.0) / (3.0 * kD * (kD + 1.0)) - kScreens);
  const double c2 = m * m * (kD + 3.0) / (3.0 * kD);
  const double s0 = UpperIncompleteGamma(0.0, v) / a;
  const double s1 = 4.0 * std::exp(-v) * v * (c1 + c2 * v) / beta;
  if (!(std::abs(s1) <= kVerticalEquilibriumError * s0)) return false;
  dValue = std::max(s0 + s1, kTiny);
  return true;
}

bool CSolTartakovskyNeuman2007::BelowTheFloorBySpectralBound() const {
  // At a real p > 0 the transform at y, p F, is <g_o, (A + y^2 B)^-1 g_s>: A the vertical
  // operator of the aquifer and of the unsaturated zone above it with their storages times p
  // (the zone's exponential conductivity and capacity take a symmetric form under the weight
  // e^(kD z)), B their horizontal conductivities, both self-adjoint and positive, and g_s, g_o
  // the source's and the observation's averages over depth (a piezometer's point). So p F is
  // a Stieltjes function of y^2, the integral of dmu(l) / (l + y^2) over the spectrum of
  // B^-1 A, l >= kappa^2; the Hankel inverse of 1 / (y^2 + l) is K0(sqrt l), and by
  // Cauchy-Schwarz on the spectral measures |int K0(sqrt l) dmu_os| <= max_(l >= kappa^2)
  // l K0(sqrt l) sqrt(G_oo G_ss), G_xx = int dmu_xx / l, p F at y = 0 with g_o = g_s = g_x.
  // There S only lowers G (A grows with it), and without it all the water that enters the
  // aquifer leaves through the water table: G_xx = Z + the vertical resistance from g_x's
  // depths to the water table, at most 1 (b^2 / Kz), with the zone's Z = R0 / e0, e0 = p kD /
  // (sigma beta), R0 = kD/2 + sqrt(kD^2/4 + e0) (p F of the whole thickness tends to 1/3 + Z).
  // The spectrum's bottom: A + xi B turns singular at -xi where the aquifer's mode cosh(h z)
  // meets the zone's decaying one, e + f tau R = 0 (tau = tanh(h) / h, f = (p + xi) / beta,
  // e = (xi + p kD / sigma) / beta), or at the zone's continuous spectrum, e = -kD^2/4. While
  // e > 0 and f > -(pi/2)^2, phi = e / R + f tau rises with xi and is positive at xi = 0:
  // kappa^2 >= -xi at any such xi where phi > 0. The drawdown does not fall while the well
  // pumps, so that s_D(tD) <= p e^(p tD) s_D(p) (partial penetration's terms included):
  //   s_D(tD) <= 2 / beta e^(p tD) kappa^2 K0(kappa) (Z + 1),  K0(x) <= sqrt(pi / (2x)) e^-x,
  // for kappa >= 2, where l K0(sqrt l) falls. The water table holds the elastic response
  // within kappa < pi sqrt(beta) / 2 and the specific yield's front within about 2 v: far
  // beyond both (where AheadOfTheFront's S sees neither and the far limit's expansion does
  // not yet hold at the front) the bound lies below the floor at some p tD of a few.
  const double kD = m_dKappaD, sigma = m_dSigma, beta = m_dBeta, tD = m_dTimeD;
  const double dQuarterPi2 = 0.25 * std::numbers::pi * std::numbers::pi;
  const double dLogFloor = std::log(kTiny);
  // ln of the bound on kappa^2 K0(kappa).
  const auto logBessel = [](double k) { return 1.5 * std::log(k) + 0.5 * std::log(0.5 * std::numbers::pi) - k; };
  if (!(kD > 0.0 && sigma > 0.0 && tD > 0.0 && beta > 0.0)) return false;
  // kappa^2 < p + beta (pi/2)^2: not tried where kappa at beta's part alone leaves the bound
  // above the floor (beta below about 550, 23 b sqrt(Kr/Kz) from the well).
  if (!(std::log(2.0 / beta) + logBessel(std::sqrt(beta * dQuarterPi2)) < dLogFloor)) return false;
  const auto phi = [&](double p, double xi) {
    const double f = (p + xi) / beta, e = (xi + p * kD / sigma) / beta;
    const double R = 0.5 * kD + std::sqrt(0.25 * kD * kD + e);
    const double h = std::sqrt(std::abs(f));
    return e / R + (f >= 0.0 ? h * std::tanh(h) : -h * std::tan(h));
  };
  double dLast = std::numeric_limits<double>::infinity();
  int nRising = 0;
  for (double ptD = 1.0; ptD <= 1e8 && nRising < 2; ptD *= 4.0) {
    const double p = ptD / tD;
    // The ends where e = 0 and f = -(pi/2)^2 (just short of it: tan's pole), and phi's root
    // between them by bisection, kept from above (24 halvings leave 6e-8 of the interval).
    double lo = std::max(-p * kD / sigma, -p - beta * dQuarterPi2 * (1.0 - 1e-12)), hi = 0.0;
    if (phi(p, lo) > 0.0) {
      hi = lo;
    } else {
      for (int i = 0; i < 24; ++i) {
        const double xi = 0.5 * (lo + hi);
        (phi(p, xi) > 0.0 ? hi : lo) = xi;
      }
    }
    const double kappa = std::sqrt(-hi);
    const double e0 = p * kD / (sigma * beta), R0 = 0.5 * kD + std::sqrt(0.25 * kD * kD + e0);
    const double dLog =
        kappa >= 2.0 ? std::log(2.0 / beta) + ptD + logBessel(kappa) + std::log1p(R0 / e0) : dLast;
    if (dLog < dLogFloor) return true;
    nRising = dLog >= dLast ? nRising + 1 : 0;
    dLast = std::min(dLast, dLog);
  }
  return false;
}

double CSolTartakovskyNeuman2007::FirstIntervalScale() const {
  // The transform is independent of y where y^2 lies below both p and e's p kD / sigma:
  // at the smallest Stehfest p, ln 2 / tD, that bounds the scales its inverse at tD turns
  // on. Long after the front it lies far inside the first interval, and as the inverse
  // there falls as 1 / y^2 each decade of y above it counts alike: an adaptive pass
  // bisected its way down (a value's calls grew from some 300 to 600 and more, and its
  // tolerance left 2e-4 of the value) where the fixed rules two decades at a time take
  // about a hundred. Nearer the front the adaptive pass stands.
  const double p = std::numbers::ln2 / m_dTimeD;
  const double dSmall = std::sqrt(p * std::min(1.0, m_dKappaD / m_dSigma));
  return dSmall < kDecadesBelow ? dSmall : 0.0;
}

double CSolTartakovskyNeuman2007::Integrand(double y) {
  m_dY2 = y * y;
  double F;
  if (m_nSelectedOption == kOptionDeHoog)
    F = InvertDeHoog(m_dTimeD);
  else if (m_nSelectedOption == kOptionAdaptive)
    F = InvertLaplace3(m_dTimeD);
  else
    F = StehfestInvert(m_dTimeD);
  return y * BesselJ0(y) * F;
}

template <class T>
T CSolTartakovskyNeuman2007::Transform(T p) const {
  const double kD = m_dKappaD;
  const T f = (p + m_dY2) / m_dBeta;
  const T e = (m_dY2 + p * kD / m_dSigma) / m_dBeta;
  const T W = WaterTableTerm(f, e, kD, {m_bSrcPartial, m_nObsKind, m_dScreenFraction, m_ratios});
  return (m_bWaterTableOnly ? W : W + 1.0 / f) / p;
}

double CSolTartakovskyNeuman2007::LaplaceSolution(double p, int) {
  return Transform(p);
}

Complex CSolTartakovskyNeuman2007::ComplexLaplaceSolution(Complex p) {
  return Transform(p);
}

// ---- Finite-diameter well -------------------------------------------------------------------

CSolTartakovskyNeuman2007B::CSolTartakovskyNeuman2007B() {
  SetIdentity({kGroupUnconfined, 16, kNameTartakovskyNeuman, "Tartakovsky-Neuman (2007)", kDescription,
               "Tartakovsky-Neuman (2007)", "Tartakovsky-Neuman"});
  m_bListed = false;
  m_nParamCount = 5;
  m_paramRows = kRowsB;
  // The confined family's 14 terms would magnify the Hankel integrals' error (held to
  // 1e-9) to 1e-2 where the delayed yield sets in, and 12 already leave a drawdown below
  // 0 at the storativity's lower limit; 10 keep it near 1e-4 and follow the arrival
  // front (8 are 4e-3 off at 1e-3 of the later drawdown).
  SetStehfestN(10);
  // Its inversions are its own (the Hankel integrals' and the residual's contour): the
  // confined base's accuracy options would not reach them.
  m_optionNames.clear();
  m_integrand.SetOwner(this);
  m_integrand.SetNotifier(GetNumericsNotifier());
  m_integrand.RelTolerance = kIntervalToleranceB;
}

int CSolTartakovskyNeuman2007B::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 0, {4}, {6});
  return m_nParamCount;
}

double CSolTartakovskyNeuman2007B::DimensionlessDrawdown(double t) {
  // The well's own radii: neither is a parameter here.
  m_dWellRadiusEff = m_src.dWellRadius;
  m_dCasingRadiusEff = m_src.dCasingRadius;
  m_dSigma = m_dStorativity / m_dSpecificYield;
  const bool bOn = m_bPartialPenetrationOn;
  m_bSrcPartial = bOn && m_src.nPenetration == 1;
  m_nObsKind = bOn ? std::clamp(m_obs.nPenetration, 0, 2) : 0;
  m_dFraction = m_bSrcPartial ? std::max(m_ratios.dSrcBottom - m_ratios.dSrcTop, kTiny) : 1.0;
  m_faceRatios = m_ratios;
  m_faceRatios.dObsTop = m_ratios.dSrcTop;
  m_faceRatios.dObsBottom = m_ratios.dSrcBottom;
  if (PreparePenetration(t) && AheadOfTheFront()) {
    m_nIntervals = 0;
    return kTiny;
  }
  // After a stop the residual drawdown is the difference of the drawdowns since the
  // start and since the stop, which falls to 1e-3 of either while each keeps Stehfest's
  // error of 1e-5..1e-4 of itself: at 1e-2 of the drawdown at the stop the residual was
  // 20 % apart between 10 and 12 terms. There each goes to Talbot's contour (about
  // 1e-8 of the drawdown, at two to three times the cost of the ten real samples).
  const bool bResidual = m_dStopTime > 0.0 && t > m_dStopTime;
  if (!bResidual || !PreparePenetration(t) || !(m_dTimeD > kContourMinTime))
    return CSolRadialLaplacePPBase::DimensionlessDrawdown(t);
  m_nContourSamples = 0;
  const double dShared = SharedContourValue(t);
  if (!std::isnan(dShared)) return dShared;
  static const TalbotRule rule = ComputeTalbotRule(kContourSamplesB);
  const double dContour = std::max(TalbotSum(rule, m_dTimeD, [this](Complex p) { return Transform(p, 0); }), kTiny);
  m_nContourSamples = kContourSamplesB;
  // Over the first tenth of the stop's time after it, where the residual is still most
  // of the drawdown, the value passes from Stehfest's route to the contour's by a
  // smooth weight: a switch at the stop would step by Stehfest's error there.
  const double x = (t - m_dStopTime) / (kBlendB * m_dStopTime);
  if (!(x < 1.0)) return dContour;
  const double w = x * x * (3.0 - 2.0 * x);
  return dContour * w + (1.0 - w) * CSolRadialLaplacePPBase::DimensionlessDrawdown(t);
}

double CSolTartakovskyNeuman2007B::SharedContourValue(double t) {
  // Every period of a test that stopped at t_s started between 0 and t_s, so that long
  // after the stop each period's time lies between t - t_s and t: one contour, Talbot's for
  // t, serves them all, and the periods after the first take its samples as they stand
  // (about half a residual's cost, two drawdowns' contours of 12 samples each before).
  // The plot of the recovery's equivalent time asks for one drawdown: its own contour.
  if (m_bAgarwalMode || !(t - m_dStopTime >= kSharedLeastShare * t))
    return std::numeric_limits<double>::quiet_NaN();
  const double tContour = t * m_dTransmissivity / (m_dStorativity * m_dRadiusPrime * m_dRadiusPrime);
  const double r = m_dTimeD / tContour;
  if (!(r >= kSharedLeastShare && r <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
  static const TalbotRule rule = ComputeTalbotRule(kSharedContourSamples);
  // The nodes whose weights, at the least share the periods take (where the far nodes weigh
  // most against the others), lie below kNegligibleNode of the largest: their terms are far
  // below the sum's rounding, and their samples nil. The last node's is 9e-21 (1e-42 at the
  // contour's own time), and its sample was the dearest: its p lies nearest the negative axis,
  // where the Hankel sums take the most intervals (a thin well's observation point 50).
  static const std::array<bool, kSharedContourSamples> negligible = [] {
    std::array<double, kSharedContourSamples> w{};
    for (size_t k = 0; k < w.size(); ++k)
      w[k] = std::abs(rule.weights[k] * Exp(rule.nodes[k] * (kSharedLeastShare - 1.0)));
    const double dLargest = *std::max_element(w.begin(), w.end());
    std::array<bool, kSharedContourSamples> b{};
    for (size_t k = 0; k < w.size(); ++k) b[k] = w[k] < kNegligibleNode * dLargest;
    return b;
  }();
  const std::array<double, kSharedKeySize> key = SharedContourKey(tContour);
  if (!m_bSharedKept || std::memcmp(key.data(), m_sharedKey.data(), sizeof key) != 0) {
    m_bSharedKept = false;
    for (size_t k = 0; k < m_sharedSamples.size(); ++k)
      m_sharedSamples[k] = negligible[k] ? Complex(0.0) : Transform(rule.nodes[k] / tContour, 0);
    m_sharedKey = key;
    m_bSharedKept = true;
    m_nContourSamples = kSharedContourSamples;
  }
  double v = 0.0;
  for (size_t k = 0; k < m_sharedSamples.size(); ++k)
    v += std::real(rule.weights[k] * Exp(rule.nodes[k] * (r - 1.0)) * m_sharedSamples[k]);
  return std::max(v / tContour, kTiny);
}

std::array<double, CSolTartakovskyNeuman2007B::kSharedKeySize> CSolTartakovskyNeuman2007B::SharedContourKey(
    double tContour) const {
  // What Transform reads at complex p: the confined sums' (the screens' series are keyed
  // by the ratios), the water table's and the storage's.
  std::array<double, kSharedKeySize> key = {tContour,
                                            m_dRadiusD,
                                            m_dStorageD,
                                            m_dObsStorageD,
                                            m_dVerticalD,
                                            m_dSigma,
                                            m_dScreenFraction,
                                            m_dFraction,
                                            m_dKappa,
                                            m_dThickness,
                                            SkinInTransform(),
                                            PenetrationEvaluated() ? 1.0 : 0.0,
                                            m_bSrcPartial ? 1.0 : 0.0,
                                            static_cast<double>(m_nObsKind),
                                            static_cast<double>(m_obs.nPenetration)};
  std::memcpy(key.data() + kSharedScalarKeys, &m_ratios, sizeof m_ratios);
  return key;
}

bool CSolTartakovskyNeuman2007B::AheadOfTheFront() {
  // A drawdown s that does not fall while the well pumps has a transform of at least the
  // integral from tD on, s(tD) e^(-p tD) / p: s(tD) <= p e^(p tD) F(p) at any real p. The
  // water table and the unsaturated zone only add water, and the casing's and the
  // observation well's storage only delay: the confined drawdown without storage, whose
  // transform F the base gives, bounds the drawdown here. Its front at r_D - 1 from the
  // face makes F about e^(-(r_D - 1) sqrt p), least against e^(p tD) at sqrt p =
  // (r_D - 1) / (2 tD), taken while p tD stays within the exponent's range. Where the bound
  // is below the floor, the floor is the value; the Hankel integrals would sum noise or
  // zeros (the screens' image pairs underflow) at every sample.
  const double tD = m_dTimeD;
  if (!(tD > 0.0)) return false;
  const double a = 0.5 * (m_dRadiusD - 1.0) / tD;
  const double p = std::max(std::min(a * a, 600.0 / tD), 1.0 / tD);
  double dFace;
  const double F = ConfinedWithoutStorage(p, 0, dFace);
  // F underflows to 0 far ahead: its log then lies below the smallest denormal's.
  const double dLogBound = p * tD + std::log(p) + std::log(std::max(F, std::numeric_limits<double>::denorm_min()));
  return dLogBound < std::log(kTiny);
}

double CSolTartakovskyNeuman2007B::LaplaceSolution(double p, int i) {
  return Transform(p, i);
}

template <class T>
T CSolTartakovskyNeuman2007B::ConfinedWithoutStorage(T p, int i, T& dFace) {
  const double WD = m_dStorageD, CDo = m_dObsStorageD;
  m_dStorageD = 0.0;
  m_dObsStorageD = 0.0;
  T dObs, Q;
  if constexpr (std::is_same_v<T, double>) {
    dObs = CSolDoughertyBabu1984::LaplaceSolution(p, i);
    Q = m_dAuxResult;
  } else {
    // The discharge's transform e / (p v) and X / e (the storage factors are 1).
    const auto [q, g] = ContourKinds(p);
    dObs = 2.0 * g / p;
    Q = q;
  }
  m_dStorageD = WD;
  m_dObsStorageD = CDo;
  dFace = m_dRadiusD > 1.0 ? 2.0 / (p * p * Q) : dObs;
  return dObs;
}

template <class T>
T CSolTartakovskyNeuman2007B::Transform(T p, int i) {
  // Without a water table (no Sy, no vertical flow) the confined transform stands.
  if (!(m_dVerticalD > 0.0) || !std::isfinite(m_dSigma) || !(m_dSigma > 0.0)) {
    if constexpr (std::is_same_v<T, double>)
      return CSolDoughertyBabu1984::LaplaceSolution(p, i);
    else
      return 2.0 * ContourKinds(p)[1] / p;
  }
  // The confined transforms without storage, at the observation point and at the
  // well face: 2 X / (p e) and 2 v / (p e). One pass of the series sums both: at
  // r_w = 0.1 in b = 10 the series takes some 1700 terms a sample, most of a value's cost.
  const double WD = m_dStorageD, CDo = m_dObsStorageD, rD = m_dRadiusD;
  T dFace0;
  const T dObs0 = ConfinedWithoutStorage(p, i, dFace0);
  const T dFace = dFace0 + WaterTablePart(p, 1.0, true, dFace0);
  const T dObs = rD > 1.0 ? dObs0 + WaterTablePart(p, rD, false, dObs0) : dFace;
  // The casing's water: p v W_D of the confined form, with the well face's whole drawdown.
  T F = dObs / (1.0 + 0.5 * p * p * WD * m_dScreenFraction * dFace);
  if (rD > 1.0 && m_obs.nPenetration != 2) F /= p * CDo + 1.0;
  return F;
}

template <class T>
T CSolTartakovskyNeuman2007B::WaterTablePart(T p, double rD, bool bFace, T dConfined) {
  m_bFace = bFace;
  // Where the water table lies so far above the screens against the well's radius that its
  // part is below the rounding of the confined part it is added to, it is left out (a thin
  // well at small Kz/Kr: the Hankel integral took some 150 kernels a sample for 1e-30 of it).
  const double dLogGoal = std::log(kBelowConfined) + std::log(std::abs(dConfined));
  if (LogWaterTableBound(p, m_dVerticalD, ScreensOf(bFace)) <= dLogGoal) {
    m_nIntervals = 0;
    return 0.0;
  }
  // Beyond dEnd the same bound from there on leaves the kernel below that share: the screens'
  // factors e^(-h c) fall doubly exponentially in ln y from where Y passes |f0| and 1 / c^2, and
  // the decades (and the J0 intervals) above it added nothing but their cost (at small Kz/Kr and
  // thin wells most of the first interval's decades lay there).
  const double dEnd = WaterTableTailStart(p, m_dVerticalD, ScreensOf(bFace), rD, dLogGoal, CBessel().GetJ0Zero(1));
  // Where the transform turns in y: p against y^2 / r_D^2, f and e against 1 and
  // kD^2 (Y of the order of beta_w and beta_w kD^2), and e's p kD / sigma.
  const double kb = m_dKappa * m_dThickness, betaW = m_dVerticalD, a = std::abs(p);
  const double dSmall = rD * std::sqrt(std::min({a, betaW, betaW * kb * kb, a * kb / m_dSigma}));
  HankelSum<T> sum;
  if constexpr (std::is_same_v<T, double>) {
    // The adaptive rule's absolute tolerance is set for the transform itself: its
    // integrand takes the 1/p.
    m_dP = p;
    m_scales = ScalesAt(p, rD);
    sum = SumBetweenJ0Zeros(m_integrand, kMaxIntervals, kSumToleranceB, kFirstIntervalRatioB, dSmall, true, 0.0, 0,
                            dEnd);
  } else {
    // The kernel leaves the transform's 1/p, which no node changes, to the sum.
    const KernelScales<T> scales = ScalesAt(p, rD);
    // The kernel is a function of Y = y^2 / (beta_w r_D^2) through f0 + Y and e0 + Y alone,
    // which stand still below |f0| and |e0|: its scales of 1 and kD^2 in f and e count only
    // above them (R's branch point at e = -kD^2/4 lies at least |Im e0| >= |e0| / 2 from e on
    // the contour). The factors e^(-h x) of the screens at their near depths c turn with f
    // on the scale of 2 |h| / c. Where the minimum above took 1 or kD^2 below all of these
    // (at small Kz/Kr and k, some 14 decades of nodes below where the kernel turns), the
    // first interval goes by decades from their least; elsewhere the minimum stands.
    const double h0 = std::sqrt(a / betaW), c = NearDepths(ScreensOf(bFace));
    const double dTurns = std::max(dSmall, rD * std::sqrt(std::min(a / (1.0 + 0.5 * c * h0), a * kb / m_dSigma)));
    // The kernel has poles where f = 0 and where its denominator's slowest mode turns (h tanh h
    // = g; for small h, f = kD/2 - sqrt(kD^2/4 + e): a = f solves a^2 - (1 + kD) a = e0 - f0,
    // its small root). At p towards the negative axis these lie near the positive Y axis,
    // |arg Y| / 2 from it in ln y. Beyond arg p = 3/4 pi the samples of Talbot's contours (12
    // and 16 nodes) weigh 1e-7 of the largest and less, e^(Re z) falling faster than the rules'
    // errors grow: their part of the sum stays below 1e-10, and no rules of their own there.
    std::array<NearSingularity, 2> near;
    near.fill({0.0, kNearSingularity});
    if (std::abs(std::arg(Complex(p))) < 0.75 * std::numbers::pi) {
      const Complex d0 = Complex(scales.e0) - Complex(scales.f0);
      const double b1 = 1.0 + kb;
      const Complex aPole = -2.0 * d0 / (b1 + std::sqrt(b1 * b1 + 4.0 * d0));
      const Complex poles[2] = {-Complex(scales.f0), aPole - Complex(scales.f0)};
      for (size_t j = 0; j < near.size(); ++j)
        near[j] = {0.5 * std::log(std::abs(poles[j]) / scales.dYScale), 0.5 * std::abs(std::arg(poles[j]))};
    }
    sum = SumComplexBetweenJ0Zeros([this, &scales](double y) { return Kernel(scales, y); }, kMaxIntervals,
                                   kSumToleranceB, kFirstIntervalRatioB, dTurns, near, dEnd);
    sum.dValue = Divide(sum.dValue, p);
  }
  m_nIntervals = sum.nIntervals;
  return 2.0 * sum.dValue / (m_dVerticalD * rD * rD);
}

double CSolTartakovskyNeuman2007B::Integrand(double y) {
  return Kernel(m_scales, y) / m_dP;
}

template <class T>
CSolTartakovskyNeuman2007B::KernelScales<T> CSolTartakovskyNeuman2007B::ScalesAt(T p, double rD) const {
  // In the well's time p / beta_w, and the Hankel variable of the distance
  // y / r_D scaled the same way: f = (p + y^2 / r_D^2) / beta_w.
  const double kb = m_dKappa * m_dThickness;
  const double dInvBeta = 1.0 / m_dVerticalD;
  KernelScales<T> k{p * dInvBeta, p * (kb / m_dSigma * dInvBeta), dInvBeta / (rD * rD)};
  // The screens' series (WaterTableSeriesTerm).
  const TransformScreens s = ScreensOf(m_bFace);
  const PenetrationRatios& q = s.q;
  k.pv = s.bSrcPartial ? ScreenSeries(q.dSrcTop, q.dSrcBottom, s.dFraction) : kSinhSeries;
  if (s.nObsKind == 2)
    k.pa = PointSeries(q.dObsDepth);
  else if (s.nObsKind == 1)
    k.pa = ScreenSeries(q.dObsTop, q.dObsBottom, std::max(q.dObsBottom - q.dObsTop, kTiny));
  else
    k.pa = kSinhSeries;
  const auto same = [](const SeriesCoefficients& a, const SeriesCoefficients& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
  };
  k.bPvSinh = same(k.pv, kSinhSeries);
  k.bPaSinh = same(k.pa, kSinhSeries);
  k.bPaPv = same(k.pa, k.pv);
  return k;
}

TransformScreens CSolTartakovskyNeuman2007B::ScreensOf(bool bFace) const {
  // The well face is averaged over the screen the confined form averages over.
  const bool bPartial = PenetrationEvaluated();
  return bFace ? TransformScreens{bPartial, bPartial ? 1 : 0, m_dScreenFraction, m_faceRatios}
               : TransformScreens{m_bSrcPartial, m_nObsKind, m_dFraction, m_ratios};
}

template <class T>
T CSolTartakovskyNeuman2007B::Kernel(const KernelScales<T>& k, double y) const {
  const double Y = y * y * k.dYScale;
  const T f = k.f0 + Y;
  const T e = k.e0 + Y;
  const WaterTableSeries series{k.pv, k.pa, k.bPvSinh, k.bPaSinh, k.bPaPv};
  return y * KeptBesselJ0(y) * WaterTableTerm(f, e, m_dKappa * m_dThickness, ScreensOf(m_bFace), &series);
}

}  // namespace veld

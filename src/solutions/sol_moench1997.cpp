// Moench (1997) unconfined family, the Mathias-Butler (2006) variants and the slug test.

#include "solutions/sol_moench1997.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "numerics/complex_arithmetic.h"
#include "numerics/complex_bessel.h"
#include "numerics/k_quotient_series.h"
#include "numerics/quadrature_rules.h"
#include "numerics/special_functions.h"
#include "numerics/tail_panel_rule.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/anisotropy_family.h"
#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/screen_ends.h"
#include "solutions/screen_modes.h"
#include "solutions/sol_neuman1974.h"
#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"
#include "solutions/water_table_tail.h"

namespace veld {

namespace {

constexpr double kRootTolerance = 1e-9;
// Modes turning by less than this a term are summed outright beyond the series wherever a
// partial source is seen beside its screen's end (see BelowWaterTable).
constexpr double kSlowTurn = 0.02;
// Slower than the waves' sums beyond the last term hold (see kMinWaveGap), modes of any turn
// are summed outright beyond the series where the observation kernel, falling as
// e^(-(r_D - 1) psi), has fallen by less than e^-kSettledKernel over the terms summed, as
// at small beta: there the tail's mean left the modes' slow turns standing. A piezometer
// 0.03 of b below the end of a screen from 0.3 to 0.5 at beta = 1e-6 (turn 0.03) saw 0.43
// at t_s = 316 for 0.37, 0.06 below it (turn 0.06) 0.038 for 0.011; at beta = 1e-5 the
// first was 1.5 % off, at 1e-3 (the kernel fallen by e^-4.5 over the terms summed) 1.8e-4,
// at 3e-3 (e^-5.9) 2.8e-5, at 1e-2 (e^-8.5) 2e-6. The outright sums cost 1.5 to 4 ms a
// drawdown where the tail's mean cost 0.1 ms.
constexpr double kSettledKernel = 6.0;
// Roots whose spacing differs from pi by less than this are in the regular run where the
// next spacing is extrapolated from the last one.
constexpr double kSettledSpacing = 0.1;
// ... and on the contour the next start comes from the polynomial through this many roots'
// departures from (j - 1) pi (see SumSeries): where the roots turn on a scale of |c| (tens, on a
// contour late in a small beta's time) the spacing alone left them 1e-5 to 1e-3 off, three of
// Newton's steps a root, where the extrapolation mostly leaves them within the one step's reach.
constexpr int kExtrapolated = 7;
constexpr int kRootIterations = 100;
// The rays' shared centres are emptied beyond this many, where transforms come without a
// value's start.
constexpr size_t kMaxRayCentres = 4096;
// The pooled centres' step (see CK0Track): a centre wherever none in the pool reaches the node.
constexpr double kPooledStep = HUGE_VAL;
// The transforms share them where sigma p is below this multiple of beta_w eps^2 at the last
// term (the rays run on to many times that eps, where beta_w eps^2 soon outweighs it; at 0.3
// to 2.3 the pool saved two fifths of a value): where sigma p is millions of times beta_w
// eps^2, psi along the rays moves with p, each transform's arguments are its own, and the
// pool's search only cost (a fifteenth more).
constexpr double kSharedRays = 10.0;
// The observation terms beyond the last are left out where a bound on their sum is below
// this share of the terms summed, less than the sum's own rounding: a distant piezometer's
// kernel, falling as e^(-(r_D - 1) psi), may have fallen hundreds of e-folds by the last term,
// and an unsaturated zone that drains nothing (c ~ 1e-30) leaves the weights beyond the first
// term at c; the rays beyond the last term would still follow them down another 40 e-folds,
// at up to nine tenths of a value's cost. The bound came 3 to 5 times above the rays' sum
// where both were near this share (beta = 0.1 at r_D = 100).
constexpr double kNegligibleBeyond = 1e-15;
// Where sigma p holds psi still over the rays beyond the last term (small beta_w, psi near
// the root of sigma p), the observation kernel there comes from its interpolant on a circle
// about psi at the last root (see CHeldKernel), a Horner sum a node where each node took K0
// and the pair: the circle no wider than a tenth of |psi0| (the kernel's logarithm at psi = 0,
// whose Taylor terms fall as (R / |psi0|)^n / n) nor than a unit of r_D psi (K0's
// e^(-r_D psi), whose terms fall as (r_D R)^n / n!), so that CHeldKernel's 20 nodes leave less
// than 1e-18 of the kernel.
constexpr double kHeldShareOfPsi = 0.1;
constexpr double kHeldReachOfG = 1.0;
// The interpolant is taken within this share of its circle (the nodes farther out take the
// kernel itself), where its error is at most that on the circle (the difference is analytic
// within).
constexpr double kHeldInner = 0.8;
// The kernel's own rounding, a share of its value per unit of |r_D psi|: K0(G) ~ e^-G moves by
// |G| times the rounding of G, and the kernel at G = 60 to 100 strayed up to 1.2e-15 |G| from
// the interpolant of its values (the same with 20 nodes as with 32: its own noise). The
// interpolant's terms are cut where those left out add less than that, and half way between
// two of the circle's nodes, where the interpolant strays furthest from the kernel, it must
// hold it within kHeldTolerance times that (checked at two such points).
constexpr double kHeldRounding = 1e-15;
constexpr double kHeldTolerance = 4.0;
constexpr double kSmallX = 1.5e-8;       // below it the square root loses what it adds
constexpr double kSmallQ = 1e-15;        // an unsaturated zone this deep is infinite
constexpr double kSameExponents = 1e-8;  // a(k) within this fraction of a(c)
// Each of the 2M + 1 samples is a sum of up to 80 complex modes. At M = 7 the inverse keeps
// within the contour's own shift error (about 1e-5) of the mpmath tables, as M = 9 does:
// the two mostly agree to 1e-8, but where the fraction is slow to settle (a(k) far below
// a(c), beta 1e-6) M = 7 came 1e-5 off the reference where M = 9 was 1e-6 off. A fraction
// that has not settled still doubles its order.
constexpr int kThreeParamDeHoogM = 7;
constexpr double kSlugPassTolerance = 1e-3;
constexpr int kSlugTermsCap = 50;
// 8 Stehfest terms are 8e-3 off on the steep front at an observation well (3e-3 of the
// curve's largest value); 12 keep to 1.3e-4 there at 1.5 times the cost of 8.
constexpr int kStehfestN = 12;
// The series sums at most this many terms and estimates the rest: the weight left beyond
// them is a few thousandths of the whole, and its estimate is exact where psi hardly
// changes over the tail, as where beta is small and the summed series would run to
// thousands of terms (5130 at beta = 1e-10). Where a screen's ends make the modes' weights
// oscillate about their trend with a wave too near it to be summed beyond the last term
// (see kMinWaveGap), the first terms left out stray from the trend by 1/eps^2: the
// estimate is then off by about 1/N^2 and needs the 200. (A piezometer 1 cm below the
// water table, its wave at zeta = 1.999, is still 2 to 50 % off with them.)
constexpr int kMaxSummedTerms = 200;
// Elsewhere the estimate holds to the quadrature of the tail and, with screens, to the
// waves' sums beyond the last term: with 40 terms fully penetrating wells keep within
// 3e-7 of mpmath (30 digits) at beta 1e-2 to 1e-10, where the 200 before were up to 4e-5
// off. Screened wells need more of the waves' last terms: at 40 a source screened from 2
// to 4 m seen at r = 1 from 4 to 6 m strayed 2.7e-5 at beta 1e-6, p = 1e-4, where the 200
// and the tail's mean alone were 7.7e-6 off; at 80 it is 3.8e-6 off, and over beta 1e-4 to
// 1e-8 and p 1e-4 to 1 nowhere further off than the 200 were.
constexpr int kTailSummedTerms = 40;
constexpr int kWaveSummedTerms = 80;
constexpr double kSameWave = 1e-12;
// The waves are summed beyond the last term where each has |1 - omega| of at least this:
// nearer the trend the backward differences fall off too slowly over the terms (a
// piezometer half way between a screen's ends, zeta = 0.1, was 8e-5 off where it had been
// 3e-6). Otherwise none is, and the series sums its 200 terms.
constexpr double kMinWaveGap = 0.5;

// The mean over the tail, the integral of f(E e^x) e^(-x) over x from 0 on: 10-point
// Gauss-Legendre panels that widen as e^(-x) falls, ending where it is 3e-17. Psi turns from
// the root of sigma p to that of beta_w eps^2, and the weights of a full screen from 1/eps^2
// to 1/eps^4 at |c|, each within a unit or two of x: a Laguerre rule of 12 points, whose
// nodes thin out beyond x = 2, lost 1e-3 of the mean there (1e-6 of the transform).
constexpr double kTailPanelEdges[] = {0.0, 2.5, 8.0, 38.0};
constexpr int kTailPanels = static_cast<int>(std::size(kTailPanelEdges)) - 1;
constexpr int kTailNodes = 10 * kTailPanels;

// A kernel e^-60 of its value at the tail's start adds nothing to the tail's mean.
constexpr double kNegligibleDecay = 60.0;

struct TailRule {
  double growth[kTailNodes];  // e^x at the nodes
  double weight[kTailNodes];  // the rule's weight times e^(-x)
  int n = kTailNodes;
};
const TailRule& TheTailRule() {
  static const TailRule rule = [] {
    TailRule r{};
    const std::vector<TailPanelNode> nodes =
        TailPanelRule({kTailPanelEdges[0], kTailPanelEdges[1], kTailPanelEdges[2], kTailPanelEdges[3]});
    static_assert(kTailPanels == 3, "the edges handed to TailPanelRule");
    for (int i = 0; i < kTailNodes; ++i) {
      const TailPanelNode& node = nodes[static_cast<size_t>(i)];
      r.growth[i] = node.growth;
      r.weight[i] = node.weight * std::exp(-node.x);
    }
    return r;
  }();
  return rule;
}

// Where a wave of the screens stands too near the trend to be summed beyond the last term
// (see TailSummable), the series sums its 200 terms and the estimate stays as it was with
// them, to the last bit: the 12-point Gauss-Laguerre rule
// (numpy.polynomial.laguerre.laggauss(12)) and psi capped. There the tail's weights stray
// from any trend the estimate could weigh its mean by: weighed by the trend's turn at
// |c| instead, a piezometer 1 cm below the water table came further from the reference at
// most p and beta, not nearer. Where the trend itself turns (a piezometer at the water
// table seen from a screen reaching it, however short) the observation's mean is weighed
// by it on this route too: its weights stay flat up to |c|, and weighed as 1/eps^2 the
// mean was up to 1e6 times the reference (numpy, 400000 roots), now within 3.3e-2 and
// mostly 1e-3.
const TailRule& TheLaguerreRule() {
  static const TailRule rule = [] {
    TailRule r{};
    r.n = static_cast<int>(std::size(kGaussLaguerre12X));
    for (int i = 0; i < r.n; ++i) {
      r.growth[i] = std::exp(kGaussLaguerre12X[i]);
      r.weight[i] = kGaussLaguerre12W[i];
    }
    return r;
  }();
  return rule;
}

// The modes' weights as sums of waves e^(i eps zeta) times factors that follow the trend:
// a screen's sines sin(eps z) = (e^(i eps z) - e^(-i eps z)) / 2i, a piezometer's cosine.
// With eps_j = (j - 1) pi + d_j, d_j smooth in j, a wave is omega^(j-1) e^(i zeta d_j),
// omega = e^(i pi zeta): it oscillates from term to term unless zeta is an even integer,
// where it belongs to the trend the tail's estimate models.
struct Wave {
  double zeta;
  Complex coef;
  Complex inv{};  // 1 / (1 - omega), set with the product's waves
  double Gap() const { return 2.0 * std::abs(std::sin(0.5 * kPi * zeta)); }  // |1 - omega|
};
struct Waves {
  Wave w[16];
  int n = 0;
  void Add(double zeta, Complex coef) {
    for (int i = 0; i < n; ++i)
      if (std::abs(w[i].zeta - zeta) <= kSameWave) {
        w[i].coef += coef;
        return;
      }
    w[n++] = {zeta, coef, {}};
  }
  void AddSine(double z, double a) {
    Add(z, Complex(0.0, -0.5 * a));
    Add(-z, Complex(0.0, 0.5 * a));
  }
  void AddCosine(double z) {
    Add(z, 0.5);
    Add(-z, 0.5);
  }
  // The product's waves, those of the trend apart: the constant and e^(+-2 i eps).
  Waves Times(const Waves& o) const {
    Waves r;
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < o.n; ++k) r.Add(w[i].zeta + o.w[k].zeta, w[i].coef * o.w[k].coef);
    Waves out;
    for (int i = 0; i < r.n; ++i) {
      const Wave& x = r.w[i];
      if (std::abs(std::remainder(x.zeta, 2.0)) > kSameWave) {
        if (!(std::abs(x.coef) > 0.0)) continue;
        Wave& wave = out.w[out.n++];
        wave = x;
        wave.inv = Inverse(1.0 - Complex(std::cos(kPi * wave.zeta), std::sin(kPi * wave.zeta)));
      } else if (std::abs(x.zeta) <= kSameWave) {
        out.flat += x.coef;
      } else {
        (x.zeta > 0.0 ? out.up : out.down) += x.coef;
      }
    }
    return out;
  }
  // Where both factors reach the water table, sin eps or cos eps from each, the trend has
  // waves e^(+-2 i eps), which the root equation turns into (eps +- i c)^2 / (eps^2 + c^2):
  // sin eps cos eps = c eps / (eps^2 + c^2), sin^2 eps = c^2 / (eps^2 + c^2). They make the
  // weights turn at eps ~ |c|.
  bool Turns() const { return std::abs(up) > 0.0 || std::abs(down) > 0.0; }
  // The trend's factor at eps (a continuous variable) for the right side c.
  template <class T>
  T TrendAt(T eps, T c) const {
    const Complex e(eps), ic = Complex(0.0, 1.0) * Complex(c);
    const Complex v = flat + Divide(up * (e + ic) * (e + ic) + down * (e - ic) * (e - ic), e * e - ic * ic);
    if constexpr (std::is_same_v<T, double>)
      return v.real();
    else
      return v;
  }
  Complex flat{}, up{}, down{};  // the trend: flat + up e^(2 i eps) + down e^(-2 i eps)
  // |1 - omega| of the wave nearest the trend (2 without waves).
  double Gap() const {
    double g = 2.0;
    for (int i = 0; i < n; ++i) g = std::min(g, w[i].Gap());
    return g;
  }
};

// The waves of the well-face weights (the source's factor squared) and of the observation
// weights (the source's times the observation point's).
struct TailWaves {
  Waves well, observed;
};
TailWaves BuildWaves(bool bSrcPartial, const PenetrationRatios& q, int nObsKind) {
  Waves src, obs;
  if (bSrcPartial) {
    src.AddSine(q.dSrcTopC, 1.0);
    src.AddSine(q.dSrcBottomC, -1.0);
  } else {
    src.AddSine(1.0, 1.0);
  }
  if (nObsKind == 1) {
    obs.AddSine(q.dObsTopC, 1.0);
    obs.AddSine(q.dObsBottomC, -1.0);
  } else if (nObsKind == 2) {
    obs.AddCosine(q.dObsDepthC);
  } else {
    obs.AddSine(1.0, 1.0);
  }
  return {src.Times(src), src.Times(obs)};
}

// The waves depend on the screens alone, which a fit or a curve keeps from value to value:
// the last are kept, keyed on every input (the reference holds until the screens change).
const TailWaves& WavesOf(bool bSrcPartial, const PenetrationRatios& q, int nObsKind) {
  struct Key {
    bool bSrcPartial;
    int nObsKind;
    double top, bottom, obsTop, obsBottom, obsDepth;
    bool operator==(const Key&) const = default;
  };
  const Key key{bSrcPartial, nObsKind, q.dSrcTopC, q.dSrcBottomC, q.dObsTopC, q.dObsBottomC, q.dObsDepthC};
  thread_local std::optional<std::pair<Key, TailWaves>> last;
  if (!last || !(last->first == key)) last.emplace(key, BuildWaves(bSrcPartial, q, nObsKind));
  return last->second;
}

#define VELD_MOENCH_ROWS                                                                                      \
  kParamRowT, kParamRowS,                                                                                     \
      kParamRowSy, {kSlotFamilyBeta, kNameBeta, kKindDimensionless,                                           \
                    1e-10,           1e5,       ParamMember(&CSolMoench1997::m_dBetaRef)},                    \
      {kSlotSkin, 52, kKindDimensionless, -100.0, 1000.0, &CSolutionBase::m_dSkin},                           \
      {kSlotPumpingWellRadius, 54, kKindLength, 1e-10, 1e10, ParamMember(&CSolMoench1997::m_dWellRadiusFit)}, \
  {                                                                                                           \
    kSlotPumpingCasingRadius, 53, kKindLength, 0.0, 1e4, ParamMember(&CSolMoench1997::m_dCasingRadiusFit)     \
  }

constexpr ParamRow kAcRow = {kSlotKappa, 206,  kKindPerLength,
                             1e-30,      1e30, ParamMember(&CSolMathiasButler2006::m_dCapillaryAc)};
constexpr ParamRow kAkRow = {kSlotAk, 207,  kKindPerLength,
                             1e-30,   1e30, ParamMember(&CSolMathiasButler2006::m_dCapillaryAk)};
constexpr ParamRow kBuRow = {kSlotBu, 208,  kKindLength,
                             1e-30,   1e30, ParamMember(&CSolMathiasButler2006::m_dUnsaturatedB)};

constexpr ParamRow kMoenchRows[] = {
    VELD_MOENCH_ROWS, {kSlotDrainage, 55, kKindPerTime, 1e-30, 1e30, ParamMember(&CSolMoench1997::m_dAlpha)}};
constexpr ParamRow kMathiasButlerRows[] = {VELD_MOENCH_ROWS, kAcRow, kBuRow};
constexpr ParamRow kThreeParamRows[] = {VELD_MOENCH_ROWS, kAcRow, kAkRow, kBuRow};
#undef VELD_MOENCH_ROWS
constexpr int kSlugCount = 5;

constexpr const char* kPumpingDescription =
    "Type curve solution for a pumping/recovery test in an unconfined aquifer with delayed gravity response, "
    "variable rate, partial penetration and wellbore storage.";
constexpr const char* kMathiasButler = "Mathias-Butler (2006)";


double CapPsi(double x) {
  return std::min(x, kMaxExpArg);
}
Complex CapPsi(Complex z) {
  return z.real() > kMaxExpArg ? Complex(kMaxExpArg, 0.0) : z;
}

double Expm1(double x) {
  return std::expm1(x);
}
// e^x cos y - 1 = expm1(x) cos y - 2 sin^2(y/2): nothing cancels for small z.
Complex Expm1(Complex z) {
  const double x = z.real(), y = z.imag(), h = std::sin(y / 2.0);
  return {std::expm1(x) * std::cos(y) - 2.0 * h * h, std::exp(x) * std::sin(y)};
}

// K0(psi) and K1(psi) times a common factor e^shift, the shift psi (the scaled functions)
// or 0. Off the real axis both come from one continued fraction, which the two functions
// apart would each run in full.
template <class T>
struct ScaledKPair {
  T k0, k1, shift;
};
ScaledKPair<double> ScaledKAt(double x) {
  ScaledKPair<double> k{0.0, 0.0, x};
  ScaledK01(x, k.k0, k.k1);
  return k;
}
ScaledKPair<Complex> ScaledKAt(Complex z) {
  const ComplexKPair k = ScaledK01(z);
  return {k.K0, k.K1, z};
}

// e^G K0(G) at the observation point's argument, which lies r_D times further out than
// psi: there Hankel's sum gives it to rounding at a fraction of the fraction's cost.
double ScaledK0Far(double x) {
  return ScaledK0(x);
}
Complex ScaledK0Far(Complex z) {
  if (std::norm(z) >= kHankelReach * kHankelReach) return Root(kPi * Inverse(2.0 * z)) * HankelKSum(z, 0);
  return ScaledK0(z);
}

// K0(G) e^shift, the observation point's K function on the scale of the pair at psi: from
// the scaled function, e^(shift - G) staying in range where G and the shift are both large.
template <class T>
T ShiftedK0(T G, T shift) {
  return Exp(shift - G) * ScaledK0Far(G);
}

// The well-face kernel K0(psi) / (psi K1(psi)) and, where bObserved, the observation
// point's K0(r_D psi) / (psi K1(psi)), where psi lies near 0 (false elsewhere, and on the
// real axis, where Cody's fit serves). Where beta_w is small psi stays near sqrt(sigma p),
// late on a contour near 0: there the power series give K0 and psi K1 for one logarithm
// (shared with r_D psi, log r_D apart) and one quotient for both kernels, a fraction of a
// Taylor centre's or Cody's fractions' cost. K0 at r_D psi beyond their reach from K0At.
// Without bWell (the observation kernel alone, along the rays) the well-face kernel is left
// unset and K0 at psi untaken.
template <class K0At>
bool NearZeroKernels(double, double, double, bool, bool, double&, double&, K0At) {
  return false;
}
template <class K0At>
bool NearZeroKernels(Complex psi, double rD, double logRD, bool bWell, bool bObserved, Complex& well,
                     Complex& observed, K0At k0At) {
  if (!WithinKPowerSeries(psi)) return false;
  // psi's angle as atan(Im / Re) (psi is a principal root, Re psi > 0), at less than half
  // atan2's cost, a rounding apart.
  const double n = std::norm(psi);
  const Complex l =
      (n > 1e-300 ? Complex(0.5 * std::log(n), std::atan(psi.imag() / psi.real())) : Log(psi)) - std::numbers::ln2;
  Complex k0, psiK1;
  if (bWell)
    ComplexK0AndQK1NearZero(psi, l, k0, psiK1);
  else
    psiK1 = kseries::QK1(Times(psi, psi), l);
  const Complex inv = Inverse(psiK1);
  if (bWell) well = k0 * inv;
  if (bObserved) {
    const Complex G = rD * psi;
    observed = (WithinKPowerSeries(G) ? ComplexK0NearZero(G, {l.real() + logRD, l.imag()}) : k0At(G)) * inv;
  }
  return true;
}

// A function of psi analytic about psi0, from its values at kNodes points of the circle
// |psi - psi0| = R (their discrete Fourier transform, the Taylor coefficients of its
// interpolant in (psi - psi0) / R), for the psi within kHeldInner R of psi0: where sigma p
// holds psi still along the rays beyond the last term, their few hundred nodes a transform
// take the observation kernel at a Horner sum each, where each took K0 at r_D psi and the
// pair at psi (500 to 1400 instructions).
class CHeldKernel {
public:
  static constexpr int kNodes = 20;
  // Builds the interpolant of f on the circle of radius R about psi0 to f's rounding (a share
  // of its value); false where it does not hold f to kHeldTolerance times that half way
  // between two nodes (there it stays unused).
  template <class F>
  bool Build(Complex psi0, double R, double dRounding, F&& f) {
    m_psi0 = psi0;
    m_dRadius = R;
    m_dReachNorm = -1.0;
    Complex values[kNodes], turn[kNodes];
    for (int k = 0; k < kNodes; ++k) {
      const double a = 2.0 * kPi * k / kNodes;
      turn[k] = Complex(std::cos(a), std::sin(a));
      values[k] = f(psi0 + R * turn[k]);
    }
    for (int n = 0; n < kNodes; ++n) {
      Complex b = 0.0;
      for (int k = 0; k < kNodes; ++k) b += values[k] * std::conj(turn[(n * k) % kNodes]);
      m_b[n] = b / static_cast<double>(kNodes);
    }
    // The degree: the terms left out add less than the rounding within the reach.
    const double dScale = std::abs(m_b[0]);
    double dLeft = 0.0, dPower = std::pow(kHeldInner, kNodes - 1);
    for (m_nDegree = kNodes - 1; m_nDegree > 0; --m_nDegree, dPower /= kHeldInner) {
      dLeft += std::abs(m_b[m_nDegree]) * dPower;
      if (!(dLeft <= dRounding * dScale)) break;
    }
    for (const double a : {kPi / kNodes, kPi + kPi / kNodes}) {
      const Complex z = psi0 + kHeldInner * R * Complex(std::cos(a), std::sin(a));
      if (!(std::abs(f(z) - (*this)(z)) <= kHeldTolerance * dRounding * dScale)) return false;
    }
    m_dReachNorm = kHeldInner * kHeldInner * R * R;
    return true;
  }
  bool Reaches(Complex psi) const { return std::norm(psi - m_psi0) <= m_dReachNorm; }
  Complex operator()(Complex psi) const {
    const Complex t = (psi - m_psi0) / m_dRadius;
    Complex v = m_b[m_nDegree];
    for (int n = m_nDegree - 1; n >= 0; --n) v = Times(v, t) + m_b[n];
    return v;
  }

private:
  Complex m_psi0;
  double m_dRadius = 0.0, m_dReachNorm = -1.0;
  int m_nDegree = 0;
  Complex m_b[kNodes];
};

// The K functions of one series' terms: at psi the pair, at the observation point's
// G = r_D psi K0, both times the pair's e^shift. Real arguments keep Cody's fit, which is
// cheaper than any of the routes above.
struct CKAlongSeries {
  ScaledKPair<double> operator()(double x) { return ScaledKAt(x); }
  ScaledKPair<Complex> operator()(Complex z) {
    if (const CComplexK0Taylor* t = psiTrack.At(z)) {
      const ComplexKPair k = t->Pair(z);
      return {k.K0, k.K1, 0.0};
    }
    return ScaledKAt(z);
  }
  double Observed(double G, double shift) { return ShiftedK0(G, shift); }
  // Beyond Hankel's reach his sum costs what a centre's series does at a node, without the
  // centre's continued fraction, which the nodes there mostly left to serve a few nodes each:
  // there a centre only where they step by a twentieth of its reach (where sigma p holds psi
  // still along a ray, and one serves them all). A pool's centres hold values alone.
  // Flattened, so that the pair's series is inlined and its slope, unread here, left out: out
  // of line it cost a twentieth more of a ray's kernel.
  [[gnu::flatten]] Complex Observed(Complex G, Complex shift) {
    CK0Track& track = std::norm(G) >= kHankelReach * kHankelReach ? farTrack : observedTrack;
    if (const CComplexK0Taylor* t = track.At(G)) {
      const Complex k0 = track.pool ? (*t)(G) : t->Pair(G).K0;  // cut where its terms end, as the pair's
      return shift == 0.0 ? k0 : k0 * Exp(shift);
    }
    return ShiftedK0(G, shift);
  }
  // K0(r_D psi) / (psi K1(psi)), the observation point's kernel, from psi's pair k.
  template <class T>
  T ObservedKernel(T psi, const ScaledKPair<T>& k, double rD) {
    return Divide(Observed(rD * psi, k.shift), psi * k.k1);
  }
  // The observation point's kernel alone, along a ray's nodes taken in order: near 0 by the
  // power series (see NearZeroKernels); elsewhere from a Taylor centre that reaches the node,
  // on tracks that take a new one only where the nodes step by less than half its reach
  // (AlongRay): one costs some two to four of Cody's fits, and where psi turns fast along the
  // ray (beta_w not small) the series' own test took one for every two or three nodes.
  // Out of line, as it was before the interpolant's test: inlined into the tail's loop it
  // made that loop's panels cost a twentieth more of a value where nothing is held.
  [[gnu::noinline]] Complex RayKernel(Complex psi, double rD, double logRD) {
    if (held && held->Reaches(psi)) return (*held)(psi);
    Complex well, observed;
    if (NearZeroKernels(psi, rD, logRD, false, true, well, observed,
                        [this](Complex G) { return Observed(G, 0.0); }))
      return observed;
    return ObservedKernel(psi, (*this)(psi), rD);
  }
  // The well-face kernel K0(psi) / (psi K1(psi)) and, where bObserved, the observation
  // point's (see NearZeroKernels).
  template <class T>
  void Kernels(T psi, double rD, double logRD, bool bObserved, T& well, T& observed) {
    if (NearZeroKernels(psi, rD, logRD, true, bObserved, well, observed,
                        [this](Complex G) { return Observed(G, 0.0); }))
      return;
    const ScaledKPair<T> k = (*this)(psi);
    well = Divide(k.k0, psi * k.k1);
    if (bObserved) observed = ObservedKernel(psi, k, rD);
  }
  CK0Track psiTrack, observedTrack;
  CK0Track farTrack{nullptr, true, 0.05};  // the observation point's beyond Hankel's reach
  // Along the rays where sigma p holds psi still: the kernel's interpolant (see CHeldKernel).
  const CHeldKernel* held = nullptr;
  // Along a ray (see RayKernel): a new centre only where the nodes step by less than half its
  // reach; the observation point's from the pool where one is given, there at any step. A pooled
  // centre serves the other transforms' rays as well, which pass the same arguments r_D psi where
  // beta_w eps^2 outweighs sigma p: where the nodes stepped by more than half a reach (a
  // piezometer 2 km off at beta_w = 3.5e-16, its K0 at |r_D psi| from 1.1 to 30 along the rays)
  // each took K0's continued fraction, a third of a value, where 42 centres now serve the 520
  // nodes of the 15 transforms.
  static CKAlongSeries AlongRay(CK0CentrePool* pool = nullptr) {
    CKAlongSeries k;
    k.psiTrack = CK0Track(nullptr, true, 0.5);
    k.observedTrack = CK0Track(pool, pool == nullptr, pool ? kPooledStep : 0.5);
    return k;
  }
};

// The first root's start where c is complex. c = 0 (a failed unsaturated function) keeps
// pi/4, whence Newton's method comes down towards the root at 0: the shared start would be
// 0 itself, which the root finder returns as no root and ModeRoot moves a pi on.
Complex ComplexFirstStart(Complex c) {
  return c == 0.0 ? Complex(kPi / 4.0) : CSolUnconfinedBase::FirstRootStart(c);
}

// The root of branch j from x0, with its sine and cosine.
double ModeRoot(double x0, double c, int, double& sn, double& cs) {
  return CSolUnconfinedBase::EigenRoot(x0, c, kRootTolerance, kRootIterations, sn, cs);
}
Complex ModeRoot(Complex x0, Complex c, int j, Complex& sn, Complex& cs) {
  const Complex eps = CSolUnconfinedBase::ComplexEigenRoot(x0, c, kRootTolerance, kRootIterations, sn, cs);
  if (eps != 0.0) return eps;
  SinCos(Complex(j * kPi, 0.0), sn, cs);
  return j * kPi;
}

}  // namespace

// ---- Moench (1997) ------------------------------------------------------------------------

CSolMoench1997::CSolMoench1997() {
  SetIdentity({kGroupUnconfined, kIndexMoench1997, kNameMoench, "Moench (1997)", kPumpingDescription,
               "Moench (1997)", "Unconfined>Moench"});
  SetPumpingTypeCurveSwitches(*this);
  m_bPartialPenetrationDefault = true;
  m_bLineSource = false;
  m_bWellboreStorage = true;
  m_bSkin = true;
  m_nFamilyKind = 6;
  m_nDefaultFamilyParam = 4;
  m_nFamilySelection = kKeepFamilySelection;
  m_nParamCount = static_cast<int>(std::size(kMoenchRows));
  m_paramRows = kMoenchRows;
  SetStehfestN(kStehfestN);
}

void CSolMoench1997::SetParameters(const double* pValues, double dRatio) {
  CSolutionBase::SetParameters(pValues, dRatio);
  m_dSigma = m_dStorativity / m_dSpecificYield;
}

int CSolMoench1997::InitParameters(SolutionHost& host) {
  CSolTheis1935Hantush1961::InitParameters(host);
  SetFamilySelection(host, 1, {4}, {6});
  NameFamilyParameter(host);
  return m_nParamCount;
}

void CSolMoench1997::StoreParameters(SolutionHost& host) {
  CSolutionBase::StoreParameters(host);
  StoreAnisotropyFromBeta(host);
}

double CSolMoench1997::DimensionlessTimeFactor(double, double) const {
  double rw = m_dWellRadiusFit;
  if (m_dSkin < 0.0) rw *= std::exp(-m_dSkin);
  return m_dTransmissivity / (rw * rw * m_dStorativity);
}

double CSolMoench1997::DimensionlessDrawdown(double t) {
  m_bFirstSource = m_nSourceIndex == 0;
  double rw = m_bFirstSource ? m_dWellRadiusFit : m_src.dWellRadius;
  double rc = m_bFirstSource ? m_dCasingRadiusFit : m_src.dCasingRadius;
  rc = EffectiveCasingRadius(rc, m_src.dWellRadius, m_src.dEquipmentRadius, m_dSlugWorking);
  if (!(rc > 0.0)) rc = 0.0;  // equipment wider than the casing leaves no free surface
  const double rwp = m_bFirstSource && m_dSkin < 0.0 ? rw * std::exp(-m_dSkin) : rw;
  if (!(rwp > 0.0) || !(m_dStorativity > 0.0) || !(m_dTransmissivity > 0.0) || !(m_dSpecificYield > 0.0) ||
      !(m_dThickness > 0.0))
    return 0.0;
  m_dRadiusPrime = rwp;
  const double r = std::max(WellDistance(), rwp);
  m_dDistance = r;
  m_dRadiusD = r / rwp;
  const double rRef = m_dRefDistance > 0.0 ? m_dRefDistance : r;
  m_dBeta = (r / rRef) * (r / rRef) * m_dBetaRef;
  DelayedYieldFamilyToRatio(m_dBeta, r, m_dThickness, m_dAnisotropy);
  SetPenetration();
  const double L = m_dScreenFraction;
  m_dStorageD = rc * rc / (2.0 * rwp * rwp * L * m_dStorativity);
  m_dObsStorageD = ObservationWellStorage(rwp, m_dRadiusD);
  m_dSigma = m_dStorativity / m_dSpecificYield;
  m_dAlphaD = m_dAlpha * m_dSpecificYield * m_dThickness * m_dThickness / (m_dTransmissivity * m_dAnisotropy);
  m_dVerticalD = m_dAnisotropy * (rwp / m_dThickness) * (rwp / m_dThickness);
  m_nTerms = CSolNeuman1974::TermCount(m_dBeta);
  m_rayCentres.Clear();
  m_nSummedTerms = std::min(m_nTerms, SmoothWeights() || OutrightPiezometer() ? kTailSummedTerms
                                      : TailSummable()                       ? kWaveSummedTerms
                                                                             : kMaxSummedTerms);
  const auto timeD = [&](double te) { return te * m_dTransmissivity / (rwp * rwp * m_dStorativity); };
  m_dSumTimeD = timeD(PeriodSumTime(t));
  // The inversion's ripple before the response arrives is no drawdown.
  return std::max(InvertTransform(timeD(ElapsedTime(t))), kTiny);
}

double CSolMoench1997::InvertTransform(double tD) {
  return StehfestInvert(tD);
}

double CSolMoench1997::UnsaturatedFunction(double p) {
  return p / (p / m_dAlphaD + m_dSigma * m_dVerticalD);
}

Complex CSolMoench1997::UnsaturatedFunctionComplex(Complex p) {
  return p / (p / m_dAlphaD + m_dSigma * m_dVerticalD);
}

template <class T>
void CSolMoench1997::SumSeries(T p, T c, int first, int last, double dPsiFactor, SeriesState<T>& s) const {
  const bool bAway = m_dRadiusD > 1.0;
  const bool bWaves = !SmoothWeights();
  const double dLogRadius = std::log(m_dRadiusD);
  const double dInverseFraction = m_bSrcPartial ? 1.0 / m_dScreenFraction : 1.0;
  const double dInverseObsLength = m_nObsKind == 1 ? 1.0 / (m_ratios.dObsTopC - m_ratios.dObsBottomC) : 1.0;
  s.c = c;
  CKAlongSeries KAt;
  CScreenEnds<T> ends;
  if (m_bSrcPartial) {
    ends.Add(m_ratios.dSrcTopC);
    ends.Add(m_ratios.dSrcBottomC);
  }
  if (bAway && m_nObsKind == 2) ends.Add(m_ratios.dObsDepthC);
  if (bAway && m_nObsKind == 1) {
    ends.Add(m_ratios.dObsTopC);
    ends.Add(m_ratios.dObsBottomC);
  }
  const auto SinAt = [&ends](double z) { return ends.Sin(z); };
  const auto CosAt = [&ends](double z) { return ends.Cos(z); };
  T before{};  // the root of the term before
  // On the contour, where |c| lies far beyond the roots (beta_w small), they come in closed
  // form while lambda = (j - 1/2) pi stays below kClosedRoot |c + 1|: Newton's two steps and
  // a complex sine a root otherwise. The real series keep Newton's roots: Stehfest's weights
  // magnify their rounding.
  const T c1 = c + 1.0;
  bool bClosed = std::is_same_v<T, Complex> && first == 1;
  // On the contour the backward differences of the roots' departures from (j - 1) pi, up to the
  // (kExtrapolated - 1)-th, of the last terms (see extrapolated below).
  T departures[kExtrapolated]{};
  T extrapolated{};  // the next root's start from them, 0 where none
  // Where |c| <= 1 the spacing's own start is exact to the order that matters (c / eps of the
  // departure is its leading term), and a polynomial through a few terms of that 1/j trend lost to
  // it: a twentieth more steps at beta = 0.1 where they took a fifth fewer at c ~ 10 to 70.
  const bool bExtrapolate = std::norm(c) > 1.0;
  int nTabled = 0;  // the roots in the table

  const double dClosedNorm = std::norm(c1) * (kClosedRoot * kClosedRoot);
  for (int j = first; j <= last; ++j) {
    // The sine and cosine of eps come with the root, for the mode's norm and, with full
    // screens, the source's and the observation's factors: three sines a term otherwise.
    T sn, cs;
    const double lambda = (j - 0.5) * kPi;
    bClosed = bClosed && lambda * lambda < dClosedNorm;
    T eta;
    const T eps = bClosed ? ClosedRoot(j, lambda, c1, eta, sn, cs)
                          : ModeRoot(extrapolated != T{} ? extrapolated : s.start, c, j, sn, cs);
    const T d = eps - before - kPi;  // the spacing's departure from pi
    ends.AtRoot(eps, before, j - first);
    const T sin2 = 2.0 * sn * cs;
    const T a = m_bSrcPartial ? SourceTerm(eps, SinAt) : sn;
    const T w = m_bSrcPartial ? eps * m_dScreenFraction : eps;
    const T psi = Root(dPsiFactor * p + m_dVerticalD * eps * eps);
    const T half = (eps + 0.5 * sin2) / 2.0;  // eps times the mode's squared norm
    T wellWeight, observedWeight{};
    if constexpr (std::is_same_v<T, Complex>) {
      // On the contour both weights from one quotient 1/(eps half), where three were taken
      // (the real series keep theirs: Stehfest's weights magnify their rounding).
      const T inv = Inverse(eps * half);
      wellWeight = a * a * inv * dInverseFraction;
      if (bAway) {
        const PenetrationRatios& q = m_ratios;
        const T factor = m_nObsKind == 2 ? eps * ends.Cos(q.dObsDepthC)
                         : m_nObsKind == 1
                             ? (ends.Sin(q.dObsTopC) - ends.Sin(q.dObsBottomC)) * dInverseObsLength
                             : sn;
        observedWeight = a * factor * inv;
      }
    } else {
      wellWeight = Divide(a * a, w * half);
      if (bAway)
        observedWeight =
            Divide(a * (m_nObsKind == 0 ? Divide(sn, eps) : ObservationTerm(eps, CosAt, SinAt)), half);
    }
    T wellKernel, observedKernel{};
    KAt.Kernels(psi, m_dRadiusD, dLogRadius, bAway, wellKernel, observedKernel);
    s.well += wellWeight * wellKernel;
    s.wellWeight += wellWeight;
    if (bAway) {
      s.observed += observedWeight * observedKernel;
      s.observedWeight += observedWeight;
    }
    if (bWaves && j > last - SeriesState<T>::kKept)
      s.kept[j % SeriesState<T>::kKept] = {eps, Inverse(w * half), wellKernel,
                                           Divide(ObservedScale(eps), half), observedKernel};
    s.last = j;
    // The next root lies about pi on: eps tan(eps) = c puts the root of branch n at
    // n pi + delta, delta = atan(c / eps) ~ c / eps, so a spacing differs from pi by
    // d = -c pi / (eps_before eps) and the next by about d eps_before / (eps + pi). From
    // there Newton's method mostly takes one step where it took two; where the spacing
    // still strays (large c, the first terms) it starts a plain pi on.
    s.start = eps + kPi;
    if constexpr (std::is_same_v<T, Complex>) {
      // Not over the closed roots, which take no start.
      if (bExtrapolate && !bClosed) {
        T v = eps - (j - 1) * kPi;
        for (T& departure : departures) v -= std::exchange(departure, v);
        ++nTabled;
      }
    }
    if (j > first) {
      if (std::norm(d) <= kSettledSpacing * kSettledSpacing) s.start += Divide(d * before, eps + kPi);
    }
    // On the contour, once the table holds kExtrapolated terms and the spacing has settled, Newton's
    // method starts from the departure's polynomial through them carried a term on (Newton's
    // backward form: the sum of the differences) where it lies no further from s.start than the
    // spacing strays from pi: a fifth to a third fewer of its steps, the same roots to their
    // rounding (2e-16). s.start stays as it was: the tail's estimate starts half a spacing before it
    // (see WithTail), and that estimate moved by up to 2e-7 with it. The real series keep their
    // starts: Stehfest's weights magnify the roots' rounding.
    extrapolated = T{};
    if constexpr (std::is_same_v<T, Complex>) {
      if (nTabled >= kExtrapolated && std::norm(d) <= kSettledSpacing * kSettledSpacing) {
        T next = j * kPi;
        for (const T& departure : departures) next += departure;
        if (std::norm(next - s.start) <= std::norm(d)) extrapolated = next;
      }
    }
    before = eps;
  }
}

template <class T>
T CSolMoench1997::ObservedScale(T eps) const {
  if (m_nObsKind == 2) return 1.0;
  return Inverse(m_nObsKind == 1 ? eps * (m_ratios.dObsTopC - m_ratios.dObsBottomC) : eps);
}

template <class T>
T CSolMoench1997::WellFaceSum(const SeriesState<T>& s) const {
  return s.well + (m_bFirstSource && m_dSkin > 0.0 ? m_dSkin : 0.0);
}

template <class T>
T CSolMoench1997::PumpingTransform(T p, const SeriesState<T>& s) const {
  const T sw = WellFaceSum(s);
  const T X = m_dRadiusD > 1.0 ? Divide(s.observed, 1.0 + p * m_dObsStorageD) : sw;
  return Divide(2.0 * X, m_dScreenFraction * p * (1.0 + p * m_dStorageD * sw));
}

// The real forms are also for the classes derived outside this file.
template void CSolMoench1997::SumSeries(double, double, int, int, double, SeriesState<double>&) const;
template double CSolMoench1997::WellFaceSum(const SeriesState<double>&) const;

int CSolMoench1997::PassLastTerm(int R) const {
  if (R < 0) return 0;
  const int m = std::max(m_nMaxSeriesTerms, 1);
  return static_cast<int>(std::min<long long>(static_cast<long long>(m) * (R + 1), m_nSummedTerms));
}

CSolMoench1997::SeriesState<double> CSolMoench1997::PassSeries(double p, int k) {
  const double c = UnsaturatedFunction(p);
  const int R = m_nRepetitions;
  SeriesState<double>& cached = m_cache[std::clamp(k, 0, kCacheSize - 1)];
  SeriesState<double> s;
  if (R > 0)
    s = cached;
  else
    s.start = CSolUnconfinedBase::FirstRootStart(c);
  SumSeries(p, c, PassLastTerm(R - 1) + 1, PassLastTerm(R), PsiFactor(), s);
  cached = s;
  return s;
}

bool CSolMoench1997::SmoothWeights() const {
  return !m_bSrcPartial && (m_nObsKind == 0 || m_dRadiusD <= 1.0);
}

bool CSolMoench1997::OutrightPiezometer() const {
  return !m_bSrcPartial && m_nObsKind == 2 && m_ratios.dObsDepthC < 1.0 && m_dRadiusD > 1.0 && !TailSummable();
}

bool CSolMoench1997::TailSummable() const {
  if (SmoothWeights()) return true;
  const TailWaves& waves = WavesOf(m_bSrcPartial, m_ratios, m_nObsKind);
  return waves.well.Gap() >= kMinWaveGap && (m_dRadiusD <= 1.0 || waves.observed.Gap() >= kMinWaveGap);
}

double CSolMoench1997::ObservationWeightTotal() const {
  if (!m_bSrcPartial) return 1.0;
  const PenetrationRatios& q = m_ratios;
  const double lo = q.dSrcBottomC, hi = q.dSrcTopC;
  auto Overlap = [&](double a, double b) { return std::max(0.0, std::min(b, hi) - std::max(a, lo)); };
  if (m_nObsKind == 0) return Overlap(0.0, 1.0);
  if (m_nObsKind == 1 && q.dObsTopC - q.dObsBottomC > 0.0)
    return Overlap(q.dObsBottomC, q.dObsTopC) / (q.dObsTopC - q.dObsBottomC);
  // A point: the series converges to the mean of the two sides at a screen's end inside
  // the aquifer. At the base and at the water table the modes' cosines do not vanish (no
  // drawdown is held there), and a screen that reaches either is seen there whole.
  const double z = m_nObsKind == 1 ? q.dObsTopC : q.dObsDepthC;
  if ((z <= 0.0 && lo <= 0.0) || (z >= 1.0 && hi >= 1.0)) return 1.0;
  if (z == lo || z == hi) return 0.5;
  return z > lo && z < hi ? 1.0 : 0.0;
}

template <class T>
CSolMoench1997::SeriesState<T> CSolMoench1997::WithTail(T p, const SeriesState<T>& s) const {
  using std::real;
  // The tail's weights fall off as 1/eps^2 from E on (E half a spacing before the next
  // root), so the mean of f over them is the integral of f(E e^x) e^(-x) over x from 0 on.
  // A fully penetrating source's weights are 2 c^2 / (eps^2 (eps^2 + c^2 + c)) at a root
  // (sin^2 eps = c^2 / (c^2 + eps^2) there), and the roots fall
  // (eps^2 + c^2 + c) / (pi (eps^2 + c^2)) to a unit of eps: 2 c^2 / (pi eps^2 (eps^2 + c^2))
  // a unit of eps, beyond eps ~ |c| falling off as 1/eps^4; where c is large, early on, the
  // tail reaches well past the terms summed. A screen's end inside the aquifer adds
  // sin^2 (eps z), 1/2 on the mean, to the numerator; one at the water table adds that of
  // the full screen, c^2 / (eps^2 + c^2).
  const T E = s.start - kPi / 2.0;
  if (!(real(E) > 0.0)) return s;
  const T dPsiP = PsiFactor() * p;
  const T c2 = s.c * s.c;
  const double top = m_bSrcPartial ? m_ratios.dSrcTopC : 1.0;
  const double bottom = m_bSrcPartial ? m_ratios.dSrcBottomC : 0.0;
  const bool bFull = top >= 1.0 && bottom <= 0.0;
  auto ScreenEnd = [&](double z, T eps) {
    return z >= 1.0 ? Divide(c2, eps * eps + c2) : T(z > 0.0 ? 0.5 : 0.0);
  };
  const bool bAway = m_dRadiusD > 1.0;
  T dWell{}, dObserved{}, dWellNorm{};
  // A fully penetrating observation well's weights are the source's (see SmoothWeights).
  const bool bObservedAsWell = bFull && m_nObsKind == 0;
  const bool bSummable = TailSummable();
  // Where the observation terms beyond the last are summed outright, or where the observation
  // weights' trend turns (their mean is taken below by that trend), the nodes here need not
  // take the observation kernel.
  const bool bOutright = BelowWaterTable();
  const bool bObservedHere =
      bAway && !bOutright && (bObservedAsWell || !WavesOf(m_bSrcPartial, m_ratios, m_nObsKind).observed.Turns());
  // The panels also where the observation terms are summed outright beyond the last: the
  // well-face weights of a fully penetrating source are smooth.
  const bool bPanels = bSummable || OutrightPiezometer();
  const TailRule& rule = bPanels ? TheTailRule() : TheLaguerreRule();
  // Capped as they were with that rule, where the tail's mean is weighed as before.
  auto Capped = [&](T x) { return bPanels ? x : CapPsi(x); };
  const double dLogRadius = std::log(m_dRadiusD);
  // Beyond e^-60 of its value at the tail's start the observation kernel, which falls as
  // e^(-(r_D - 1) psi), adds nothing the mean can hold.
  const double dFar = real((m_dRadiusD - 1.0) * Root(dPsiP + m_dVerticalD * E * E)) + kNegligibleDecay;
  CKAlongSeries KAt;
  for (int i = 0; i < rule.n; ++i) {
    const T eps = E * rule.growth[i];
    const T psi = Capped(Root(dPsiP + m_dVerticalD * eps * eps));
    const T g = bFull ? Divide(E * E + c2, eps * eps + c2) : ScreenEnd(top, eps) + ScreenEnd(bottom, eps);
    T wellKernel, observedKernel{};
    // Near 0 by the power series, and where the observation kernel is not needed (or nothing)
    // the well's from the quotient K0/K1 alone, a fraction of the pair's cost beyond |psi| =
    // 2.2 off the real axis, where the tail's mean is the summable one's on the contour;
    // the capped rule's, and the real series', stay as they were.
    bool bDone =
        bPanels && NearZeroKernels(psi, m_dRadiusD, dLogRadius, true, bObservedHere, wellKernel,
                                   observedKernel, [](Complex G) { return ShiftedK0(G, Complex(0.0)); });
    if constexpr (!std::is_same_v<T, double>) {
      if (!bDone && bPanels && (!bObservedHere || !(real((m_dRadiusD - 1.0) * psi) <= dFar))) {
        wellKernel = Divide(ComplexK0OverK1(psi), psi);
        bDone = true;
      }
      // Both kernels: where sigma p outweighs beta_w eps^2, psi moves little from node to
      // node, and K0's Taylor series about a near centre serves as along the series' terms.
      if (!bDone && bPanels) {
        KAt.Kernels(psi, m_dRadiusD, dLogRadius, bObservedHere, wellKernel, observedKernel);
        bDone = true;
      }
    }
    if (!bDone) {
      const ScaledKPair<T> k = ScaledKAt(psi);
      const T psiK1 = psi * k.k1;
      wellKernel = Divide(k.k0, psiK1);
      if (bObservedHere) observedKernel = Divide(ShiftedK0(Capped(m_dRadiusD * psi), psi), psiK1);
    }
    dWell += rule.weight[i] * g * wellKernel;
    dWellNorm += rule.weight[i] * g;
    if (bObservedHere) dObserved += rule.weight[i] * (bObservedAsWell ? g : T(1.0)) * observedKernel;
  }
  if (bObservedAsWell) dObserved = Divide(dObserved, dWellNorm);
  if (bAway && !bObservedAsWell && !bOutright) {
    const TailWaves& waves = WavesOf(m_bSrcPartial, m_ratios, m_nObsKind);
    const Waves& w = waves.observed;
    if (w.Turns()) dObserved = TurningObservedMean(p, E, s.c, [&](T eps) { return w.TrendAt(eps, s.c); });
  }
  SeriesState<T> t = s;
  const T meanWell = Divide(dWell, dWellNorm);
  t.well += (1.0 - s.wellWeight) * meanWell;
  if (bAway)
    t.observed += bOutright ? BelowWaterTableTail(p, s) : (ObservationWeightTotal() - s.observedWeight) * dObserved;
  if (!SmoothWeights() && bSummable) AddOscillatingTail(meanWell, dObserved, t);
  return t;
}

template <class T, class TrendAt>
T CSolMoench1997::TurningObservedMean(T p, T E, T c, TrendAt trendAt) const {
  using std::real;
  // The observation weights' trend, the waves' factor times the observation factor's scale
  // over eps times the mode's squared norm, eps (eps^2 + c^2 + c) / (2 (eps^2 + c^2)) at a
  // root. The roots fall (eps^2 + c^2 + c) / (pi (eps^2 + c^2)) to a unit of eps, which
  // cancels the norm's turn: over eps = E e^x the weight is 2 trend(eps) scale(eps) dx / pi,
  // and the pi falls out of the mean. At a piezometer at the water table seen from a source
  // that reaches it each term weighs 2c / (eps^2 + c^2 + c), flat up to |c| and then
  // falling as 1/eps^2. Gauss-Legendre panels a unit wide up to the turn at x = ln |c/E|,
  // and beyond it those of the tail's rule from the turn on.
  const double xTurn = std::max(std::log(std::abs(c) / std::abs(E)), 0.0);
  const int nRising = static_cast<int>(std::ceil(xTurn));
  const T dPsiP = PsiFactor() * p;
  const T eE = Root(dPsiP + m_dVerticalD * E * E);
  // Beyond e^-60 of its value at the tail's start the kernel adds nothing the sum can hold.
  const double dFar = real((m_dRadiusD - 1.0) * eE) + kNegligibleDecay;
  T dSum{}, dNorm{};
  auto Panel = [&](double x0, double x1) {
    const double xm = 0.5 * (x0 + x1), h = 0.5 * (x1 - x0);
    for (int m = 0; m < 5; ++m)
      for (const double side : {-1.0, 1.0}) {
        const double x = xm + side * h * quad_rules::kGaussLegendre10Nodes[m];
        const T eps = E * std::exp(x);
        const T weight = h * quad_rules::kGaussLegendre10Weights[m] * 2.0 * trendAt(eps) * ObservedScale(eps);
        dNorm += weight;
        const T psi = Root(dPsiP + m_dVerticalD * eps * eps);
        const T G = m_dRadiusD * psi;
        if (real(G - psi) > dFar) continue;
        const ScaledKPair<T> k = ScaledKAt(psi);
        dSum += weight * Divide(ShiftedK0(G, psi), psi * k.k1);
      }
  };
  // The trend's poles at eps = +-ic lie at x = ln |c/E| + i phi: a quarter turn off the path
  // where c and E are real, but nearly on it where p, and c with it, nears the imaginary
  // axis. The panels on either side of the turn halve toward it until no wider than twice
  // the poles' distance phi (none do on the real axis), a dozen halvings at most.
  double dPole = kPi;
  if constexpr (!std::is_same_v<T, double>) {
    for (const double side : {-0.5 * kPi, 0.5 * kPi})
      dPole = std::min(dPole, std::abs(std::remainder(std::arg(c) + side - std::arg(E), 2.0 * kPi)));
    dPole = std::max(dPole, 1.0 / 1024.0);
  }
  // The panel [x0, x1] that ends (bTowardEnd) or starts at the turn.
  auto Graded = [&](double x0, double x1, bool bTowardEnd) {
    while (xTurn > 0.0 && x1 - x0 > 2.0 * dPole) {
      const double xm = 0.5 * (x0 + x1);
      if (bTowardEnd) {
        Panel(x0, xm);
        x0 = xm;
      } else {
        Panel(xm, x1);
        x1 = xm;
      }
    }
    Panel(x0, x1);
  };
  for (int i = 0; i < nRising - 1; ++i) Panel(xTurn * i / nRising, xTurn * (i + 1) / nRising);
  if (nRising > 0) Graded(xTurn * (nRising - 1) / nRising, xTurn, true);
  Graded(xTurn, xTurn + kTailPanelEdges[1], false);
  for (int j = 1; j < kTailPanels; ++j) Panel(xTurn + kTailPanelEdges[j], xTurn + kTailPanelEdges[j + 1]);
  return Divide(dSum, dNorm);
}

namespace {
template <class T>
T AsSeriesValue(Complex z) {
  if constexpr (std::is_same_v<T, double>)
    return z.real();
  else
    return z;
}
}  // namespace

bool CSolMoench1997::BelowWaterTable() const {
  if (OutrightPiezometer()) return true;
  // A partial source seen beside one of its screen's ends anywhere, where the modes turn by
  // less than kSlowTurn a term, likewise: 0.1 m below the end of a 3-5 m screen in 10 m at
  // beta = 1e-3 the waves' sums left 1.4e-4 of the drawdown. So too any turn the waves' sums
  // do not hold where the kernel has not settled over the terms summed (see kSettledKernel).
  TailMode modes[kMaxModes];
  int nModes = 0;
  const double dLeast = m_bSrcPartial ? ScreenModes(m_ratios, m_bSrcPartial, m_nObsKind, modes, nModes) : 1.0;
  const bool bUnsettled = (m_dRadiusD - 1.0) * std::sqrt(m_dVerticalD) * m_nSummedTerms * kPi < kSettledKernel;
  const bool bSlow = m_bSrcPartial && (dLeast < kSlowTurn || bUnsettled) && nModes > 0;
  const bool bScreens =
      m_bSrcPartial ? (m_ratios.dSrcTopC == 1.0 || bSlow) && m_nObsKind != 0 : m_nObsKind == 1;
  return bScreens && m_dRadiusD > 1.0 && !TailSummable();
}

template <class T>
T CSolMoench1997::BelowWaterTableTail(T p, const SeriesState<T>& s) const {
  // The observation kernel K0(r_D psi) / (psi K1(psi)) falls far out as e^(-(r_D - 1) psi).
  // Along a ray the nodes are taken in order, where K0's Taylor series about a near centre
  // serves as along the series' slow terms. The observation point's centres are shared by the
  // value's transforms where psi follows beta_w eps^2 (see m_rayCentres), Stehfest's real
  // samples too: their weights magnify a rounding's change, but the tail beyond the last term
  // is a small part of the series, and the drawdowns of the 1- and 2-parameter models and
  // Moench's came out the same to the last digit (t = 0.01 to 1e6), at 6.2M instructions a
  // value where they took 10.0M (T = 2.4e-6, S = 1e-13).
  const double dLogRadius = std::log(m_dRadiusD);
  const typename SeriesState<T>::Kept& last = s.kept[s.last % SeriesState<T>::kKept];
  const Complex eJ = last.eps;
  const Complex psiP = PsiFactor() * Complex(p);
  if (m_rayCentres.Size() > kMaxRayCentres) m_rayCentres.Clear();
  const bool bShared = std::abs(psiP) <= kSharedRays * m_dVerticalD * std::norm(eJ);
  CK0CentrePool* pool = bShared && m_rayCentres.Serves() ? &m_rayCentres : nullptr;
  // One set of tracks for the rays and the points of the vertical lines alike, taken in the
  // tail's order: where sigma p outweighs beta_w eps^2 psi hardly moves over the whole tail,
  // and a centre of the rays' serves the vertical lines' two dozen points, each of which took
  // psi's pair by the continued fraction with tracks of its own.
  CKAlongSeries KAt = CKAlongSeries::AlongRay(pool);
  CHeldKernel held;
  const auto newKernel = [this, dLogRadius, &KAt] {
    return [this, dLogRadius, &KAt](Complex psi) { return KAt.RayKernel(psi, m_dRadiusD, dLogRadius); };
  };
  // On de Hoog's contour the rays beyond their first panel are shared by the transforms where p is
  // small beside beta_w eps^2 (see CWaterTableRays), with the quotient's coefficients at their nodes.
  const bool bContour = std::is_same_v<T, Complex>;
  const WaterTableTailGeometry g{.rho = m_nObsKind == 2 ? 1.0 - m_ratios.dObsDepthC : 0.0,
                                 .vertical = m_dVerticalD,
                                 .distance = m_dRadiusD - 1.0,
                                 .rootIterations = kRootIterations,
                                 .rays = bContour ? &m_tailRays : nullptr,
                                 .lastTerm = s.last,
                                 .longPanels = bContour,
                                 .radius = m_dRadiusD,
                                 // Stehfest's real samples too: their drawdowns came out the same
                                 // to the last bit, where the library's atan was a fiftieth of a
                                 // shallow piezometer's value on that route.
                                 .seriesAtan = true};
  const auto Beyond = [&](const auto& weight) {
    if (Negligible(weight, psiP, eJ, Complex(s.c), s.observed, Complex(last.observedKernel))) return T{};
    // On de Hoog's contour alone: Stehfest's weights magnify the interpolant's rounding, and
    // those members' drawdowns moved by up to 3e-11 (as a 1e-12 nudge of T moves them).
    if (const double R = std::is_same_v<T, Complex> ? HeldRadius(weight, g, psiP, eJ) : 0.0; R > 0.0) {
      CKAlongSeries samples;
      const Complex psi0 = Root(psiP + m_dVerticalD * eJ * eJ);
      if (held.Build(psi0, R, kHeldRounding * (1.0 + m_dRadiusD * std::abs(psi0)),
                     [&](Complex psi) { return samples.RayKernel(psi, m_dRadiusD, dLogRadius); }))
        KAt.held = &held;
    }
    return WaterTableTail<T>(g, weight, psiP, s.c, eJ, newKernel);
  };
  if (!m_bSrcPartial && m_nObsKind == 2) return Beyond(CWaterTablePiezometer(g.rho, s.c));
  // A source from the water table, or a screen: by the terms' modes.
  TailMode modes[kMaxModes];
  int nModes = 0;
  ScreenModes(m_ratios, m_bSrcPartial, m_nObsKind, modes, nModes);
  return Beyond(CModesBeyond(modes, nModes, m_nObsKind == 2 ? 0 : 1, Complex(s.c)));
}

template <class Weight>
bool CSolMoench1997::Negligible(const Weight& weight, Complex psiP, Complex eJ, Complex c, Complex sum,
                                Complex kernel) const {
  // A term's weight is pi Scale (sum of the waves' Ray) e2 / (e2 + c), e2 = eps^2 + c^2, at
  // most its waves' moduli so summed; beyond the last root that bound falls (as 1/eps to
  // 1/eps^2). The kernel K0(r_D psi) / (psi K1(psi)) falls at least as e^(-(r_D - 1) psi) on
  // the real axis (K0(x) e^x falls, psi K1(psi) e^psi grows), by e^-fall or more a term, fall
  // pi (r_D - 1) times the slope of Re psi at the last root, which grows with eps. The terms
  // beyond then sum to at most bound |kernel| / (1 - e^-fall).
  const Complex psi = Root(psiP + m_dVerticalD * eJ * eJ);
  const double dFall = kPi * (m_dRadiusD - 1.0) * Divide(m_dVerticalD * eJ, psi).real();
  if (!(dFall > 0.0)) return false;
  double dWaves = 0.0;
  for (int k = 0; k < weight.Waves(); ++k)
    dWaves += std::abs(weight.Ray(k, eJ, Exp(Complex(0.0, weight.Wave(k)) * eJ)));
  const Complex e2 = eJ * eJ + c * c;
  const double dBound = kPi * std::abs(weight.Scale()) * std::abs(Divide(e2, e2 + c)) * dWaves;
  return dBound * std::abs(kernel) / -std::expm1(-dFall) <= kNegligibleBeyond * std::abs(sum);
}

template <class Weight>
double CSolMoench1997::HeldRadius(const Weight& weight, const WaterTableTailGeometry& g, Complex psiP,
                                  Complex eJ) const {
  // The rays run from eJ toward their waves' decay, an eighth of a turn off the real axis at
  // most, and end after 45 e-folds of the wave at the latest (WaterTableTail): within
  // s = 45 / (rho sin angle) of eJ for the slowest wave rho. There |psi^2 - psi0^2| =
  // beta_w |eps - eJ| |eps + eJ| <= beta_w s (2 |eJ| + s), and |psi - psi0| at most that over
  // |psi0| (psi + psi0 stays above |psi0| while psi stays nearer psi0 than that). The vertical
  // lines' points lie within 6 pi of eJ, nearer than any ray's end. A wave that stands still
  // runs along the real axis until the kernel has fallen: its far nodes take the kernel itself.
  double rho = 0.0;
  for (int k = 0; k < weight.Waves(); ++k)
    if (const double r = std::abs(weight.Wave(k)); r > 0.0) rho = rho > 0.0 ? std::min(rho, r) : r;
  if (!(rho > 0.0)) return 0.0;
  const double dAngle = std::min(std::atan2(rho, g.distance * std::sqrt(g.vertical)), 0.25 * kPi);
  const double dSpan = 45.0 / (rho * std::sin(dAngle));
  const double dPsi = std::abs(Root(psiP + g.vertical * eJ * eJ));
  const double R = g.vertical * dSpan * (2.0 * std::abs(eJ) + dSpan) / dPsi / kHeldInner;
  return R <= kHeldShareOfPsi * dPsi && m_dRadiusD * R <= kHeldReachOfG ? R : 0.0;
}

template <class T>
void CSolMoench1997::AddOscillatingTail(T meanWell, T meanObserved, SeriesState<T>& t) const {
  using State = SeriesState<T>;
  // The tail's estimate takes the weights left over at the tail's mean of the function of
  // psi; what a wave adds beyond it is the sum over j > J of omega^(j-1) A(j), A(j) =
  // coef e^(i zeta d_j) (the weight's trend) (the function less the mean), smooth in j.
  // Newton's backward form through the last kept terms carries A on, and
  // sum_(m >= 1) C(m+k-1, k) omega^m = omega / (1 - omega)^(k+1) sums it:
  // sum_(j > J) = omega^J sum_k nabla^k A(J) / (1 - omega)^(k+1), each order smaller by
  // about k / (J |1 - omega|).
  const int J = t.last;
  const int nKept = std::min(J, State::kKept);
  if (nKept < 2) return;
  const TailWaves& waves = WavesOf(m_bSrcPartial, m_ratios, m_nObsKind);
  auto Sum = [&](const Waves& ws, auto factor, auto kernel, T mean) {
    // A wave +zeta and its mirror -zeta (coefficient mirrorCoef) at once: e^(-i zeta d) is
    // the conjugate of e^(i zeta d) times e^(2 Im(zeta d)), one sine and cosine for both.
    // Of each kept term, what every wave shares: the departure d_j = eps_j - (j - 1) pi and
    // the weight's trend times the function less the mean.
    Complex departure[State::kKept], rest[State::kKept];
    for (int m = 0; m < nKept; ++m) {
      const int j = J - nKept + 1 + m;
      const typename State::Kept& k = t.kept[j % State::kKept];
      departure[m] = Complex(k.eps) - (j - 1) * kPi;
      rest[m] = Complex(factor(k)) * Complex(kernel(k) - mean);
    }
    auto PairSum = [&](const Wave& wave, Complex mirrorCoef) {
      Complex A[2][State::kKept];
      for (int m = 0; m < nKept; ++m) {
        const Complex x = wave.zeta * departure[m];
        double sn, cs;
        SinCos(x.real(), sn, cs);
        const Complex cis(cs, sn);
        // On the real axis Im x = 0, where e^0 need not be taken.
        const double grow = x.imag() == 0.0 ? 1.0 : std::exp(-x.imag());
        A[0][m] = wave.coef * (cis * grow) * rest[m];
        A[1][m] = mirrorCoef * (std::conj(cis) / grow) * rest[m];
      }
      const double phase = kPi * std::remainder(wave.zeta * J, 2.0);
      const Complex omegaJ(std::cos(phase), std::sin(phase));
      Complex pair = 0.0;
      for (int side = 0; side < 2; ++side) {
        const Complex inv = side == 0 ? wave.inv : std::conj(wave.inv);
        Complex* a = A[side];
        Complex power = inv, sum = 0.0;
        for (int order = 0; order < nKept; ++order) {
          sum += a[nKept - 1] * power;
          power *= inv;
          for (int m = nKept - 1; m > order; --m) a[m] -= a[m - 1];
        }
        pair += (side == 0 ? omegaJ : std::conj(omegaJ)) * sum;
      }
      return pair;
    };
    // The waves come in pairs +-zeta whose coefficients are conjugate: each pair is added
    // as one, so that on the real axis, where its two sums are conjugate to the last bit,
    // the series stays real.
    Complex total = 0.0;
    for (int i = 0; i < ws.n; ++i) {
      const Wave& wave = ws.w[i];
      if (!(wave.zeta > 0.0)) continue;
      for (int k = 0; k < ws.n; ++k)
        if (std::abs(ws.w[k].zeta + wave.zeta) <= kSameWave) total += PairSum(wave, ws.w[k].coef);
    }
    return AsSeriesValue<T>(total);
  };
  t.well += Sum(
      waves.well, [](const typename State::Kept& k) { return k.wellFactor; },
      [](const typename State::Kept& k) { return k.wellKernel; }, meanWell);
  if (m_dRadiusD > 1.0)
    t.observed += Sum(
        waves.observed, [](const typename State::Kept& k) { return k.observedFactor; },
        [](const typename State::Kept& k) { return k.observedKernel; }, meanObserved);
}

double CSolMoench1997::LaplaceSolution(double p, int k) {
  return PumpingTransform(p, WithTail(p, PassSeries(p, k)));
}

Complex CSolMoench1997::ComplexLaplaceSolution(Complex p) {
  SeriesState<Complex> s;
  const Complex c = UnsaturatedFunctionComplex(p);
  s.start = ComplexFirstStart(c);
  SumSeries(p, c, 1, m_nSummedTerms, PsiFactor(), s);
  return PumpingTransform(p, WithTail(p, s));
}

// ---- Mathias-Butler (2006) ----------------------------------------------------------------

CSolMathiasButler2006::CSolMathiasButler2006() {
  SetIdentity({kGroupUnconfined, 12, kNameMathiasButler, "Mathias-Butler (2006)", kPumpingDescription,
               kMathiasButler, "Unconfined>Mathias"});
  m_bListed = false;
  m_bSyTime = true;
  // The first eight rows of the two-parameter table: a(c) follows r(c).
  m_nParamCount = 8;
  m_paramRows = std::span(kMathiasButlerRows).first(8);
}

template <class T>
T CSolMathiasButler2006::OneParameterFunction(T p) const {
  using std::abs;
  using std::sqrt;
  const double a = m_dThickness * m_dCapillaryAc;
  const T x = 4.0 * p / (a * m_dVerticalD);
  // a (sqrt(1 + x) - 1) / 2 without the difference that cancels for small x.
  if (abs(x) > kSmallX) return a * x / (2.0 * (sqrt(1.0 + x) + 1.0));
  return p / m_dVerticalD;
}

double CSolMathiasButler2006::UnsaturatedFunction(double p) {
  return OneParameterFunction(p);
}

Complex CSolMathiasButler2006::UnsaturatedFunctionComplex(Complex p) {
  return OneParameterFunction(p);
}

void CSolMathiasButler2006::ScaleStorageToSy() {
  m_dStorageD *= m_dSigma;
  m_dObsStorageD *= m_dSigma;
}

double CSolMathiasButler2006::InvertTransform(double tD) {
  ScaleStorageToSy();
  return StehfestInvert(m_dSigma * tD);
}

CSolMathiasButler2006TwoParam::CSolMathiasButler2006TwoParam() {
  SetIdentity({kGroupUnconfined, 13, kNameMathiasButler, "Mathias-Butler (2006) 2-parameter model",
               kPumpingDescription, kMathiasButler, "Unconfined>Mathias"});
  m_nParamCount = static_cast<int>(std::size(kMathiasButlerRows));
  m_paramRows = kMathiasButlerRows;
}

template <class T>
T CSolMathiasButler2006TwoParam::TwoParameterFunction(T p) const {
  using std::abs;
  using std::exp;
  using std::sqrt;
  const double a = m_dThickness * m_dCapillaryAc;
  const T x = 4.0 * p / (a * m_dVerticalD);
  const T s = sqrt(1.0 + x);
  const T k = CapPsi(a * (m_dUnsaturatedB / m_dThickness) * s);
  const T q = exp(-k) * (1.0 - s) / (1.0 + s);
  if (abs(q) <= kSmallQ) return OneParameterFunction(p);
  // a (s (1 + q)/(1 - q) - 1) / 2 is a (s - 1)(1 - e^-k) / (2 (1 - q)); written so,
  // nothing cancels when p is small and s near 1.
  return a * (x / (s + 1.0)) * -Expm1(-k) / (2.0 * (1.0 - q));
}

double CSolMathiasButler2006TwoParam::UnsaturatedFunction(double p) {
  return TwoParameterFunction(p);
}

Complex CSolMathiasButler2006TwoParam::UnsaturatedFunctionComplex(Complex p) {
  return TwoParameterFunction(p);
}

CSolMathiasButler2006ThreeParam::CSolMathiasButler2006ThreeParam() {
  SetIdentity({kGroupUnconfined, 14, kNameMathiasButler, "Mathias-Butler (2006) 3-parameter model",
               kPumpingDescription, kMathiasButler, "Unconfined>Mathias"});
  m_nParamCount = static_cast<int>(std::size(kThreeParamRows));
  m_paramRows = kThreeParamRows;
}

bool CSolMathiasButler2006ThreeParam::ExponentsAgree() const {
  return std::abs(m_dCapillaryAc - m_dCapillaryAk) <= kSameExponents * m_dCapillaryAc;
}

Complex CSolMathiasButler2006ThreeParam::UnsaturatedFunctionComplex(Complex p) {
  if (ExponentsAgree()) return OneParameterFunction(p);
  const double ac = m_dThickness * m_dCapillaryAc;
  const double ak = m_dThickness * m_dCapillaryAk;
  const double D = ac - ak;
  // The head in the unsaturated zone is e^(a_k y/2) times a modified Bessel function of
  // order a_k/|D| of w e^(-D y/2), y the height above the water table, w = 2 sqrt(a_c p /
  // beta_w)/|D|. Where a(k) > a(c) the argument grows upward and K_nu is the solution that
  // dies out: c = root K_(nu-1)(w)/K_nu(w), the Hankel form i root H_(nu2+1)(i w)/H_nu2(i w)
  // with nu2 = -nu, whose J + iY cancel to nothing for |w| beyond ~10. Where a(c) > a(k) the
  // argument falls to 0 upward and K_nu would grow like e^(a_k y): the bounded head is
  // I_nu, c = root I_(nu+1)(w)/I_nu(w). Both tend to the one-parameter value as D -> 0.
  const Complex root = std::sqrt(ac * p / m_dVerticalD);
  const Complex w = 2.0 * root / std::abs(D);
  const Complex ratio = D > 0.0 ? ComplexBesselIRatio(ak / D, w) : ComplexBesselKRatio(ak / D, w);
  // Out of the ratio's range (w below about 1e-60) c has no value the series could use, and
  // the 0 that stands in for it would pass the confined aquifer's drawdown off as the model's.
  if (!std::isfinite(ratio.real()) || !std::isfinite(ratio.imag()))
    return NoValue("The 3-parameter model's unsaturated zone could not be computed: a(c) and a(k) put the "
                   "ratio of its Bessel functions out of range.");
  return root * ratio;
}

double CSolMathiasButler2006ThreeParam::InvertTransform(double tD) {
  if (ExponentsAgree()) return CSolMathiasButler2006::InvertTransform(tD);
  // The pumped water comes from the casing and the aquifer, whose inflow to the well is not
  // negative: the well's drawdown is at most Q t / (pi r_c^2), 2 t_D / (L W_D), and no point of
  // the aquifer, whose only sink is the well, nor an observation well, which follows the
  // aquifer with a lag, draws down further. Below kTiny that bound leaves the floor the drawdown
  // takes anyway, where a casing of metres on a well of centimetres in a tight aquifer held
  // every drop: the contour's sums cost up to 1.6 ms a recovery's value there for nothing.
  if (m_dStorageD > 0.0 && 2.0 * tD / (m_dScreenFraction * m_dStorageD) < kTiny) return kTiny;
  ScaleStorageToSy();
  // Nor where the transform's own bound lies below it (see RisingBound): a drawdown yet to arrive
  // in a tight aquifer (T = 6e-9 m^2/s, 10 m off) took a contour's sums, about 1 ms, for the floor.
  if (BelowFloor(m_dSigma * tD)) return kTiny;
  SetDeHoogParameters(kThreeParamDeHoogM, DeHoog().GetAlpha(), DeHoog().GetTolerance());
  // One pass on the deeper shift the check would confirm with: the same value on the
  // curve at half the transforms, each a sum of N complex modes.
  SetDeHoogShiftCheck(false);
  return InvertDeHoogInSum(m_dSigma * tD, m_dSigma * m_dSumTimeD);
}

// ---- Slug test ----------------------------------------------------------------------------

CSolMoench1997Slug::CSolMoench1997Slug() {
  SetIdentity(
      {kGroupUnconfined, 0xA00, kNameMoench, "Moench (1997)",
       "Type curve solution for a single- or multi-well slug test in an unconfined aquifer with delayed "
       "gravity response, partial penetration and wellbore skin.",
       "Moench (1997)", "Unconfined>Moench"});
  m_bListed = false;
  SetSlugMemberSwitches(*this);
  // The radii are the test well's and alpha keeps the data set's value.
  m_nParamCount = kSlugCount;
  m_paramRows = std::span(kMoenchRows).first(kSlugCount);
}

double CSolMoench1997Slug::Displacement(double t) {
  if (t <= 0.0) return m_dH0;
  m_dWellRadiusFit = m_src.dWellRadius;
  m_dCasingRadiusFit = m_src.dCasingRadius;
  // The screen fraction of the evaluation before (1 before the first).
  m_nMaxSeriesTerms = std::min(8 * static_cast<int>(2.0 / m_dScreenFraction), kSlugTermsCap);
  return m_dH0 * DimensionlessDrawdown(t);
}

double CSolMoench1997Slug::LaplaceSolution(double p, int k) {
  const SeriesState<double> s = WithTail(p, PassSeries(p, k));
  const double sw = WellFaceSum(s);
  const double X = m_dRadiusD > 1.0 ? s.observed : sw;
  return m_dStorageD * X / (1.0 + p * m_dStorageD * sw);
}

bool CSolMoench1997Slug::InversionConverged(double dValue, double dPrevious) {
  if (PassLastTerm(m_nRepetitions) >= m_nSummedTerms) return true;
  return std::abs(dValue - dPrevious) <= kSlugPassTolerance * dValue;
}

}  // namespace veld

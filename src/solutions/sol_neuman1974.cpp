// Neuman (1974) unconfined aquifer with delayed gravity response, and its
// inertial observation-well and trench variants.

#include "solutions/sol_neuman1974.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <type_traits>

#include "numerics/bessel_k0_mean.h"
#include "numerics/complex_arithmetic.h"
#include "numerics/complex_bessel.h"
#include "numerics/euler_transform.h"
#include "numerics/integrator.h"
#include "numerics/levin_transform.h"
#include "numerics/quadrature_rules.h"
#include "numerics/special_functions.h"
#include "numerics/tail_panel_rule.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/anisotropy_family.h"
#include "solutions/common_param_rows.h"
#include "solutions/leaky_parameter_names.h"
#include "solutions/observation_column.h"
#include "solutions/screen_modes.h"
#include "solutions/solution_strings.h"
#include "solutions/trench_line_mean.h"
#include "solutions/trench_line_series.h"
#include "solutions/type_curve_switches.h"
#include "solutions/water_table_tail.h"

namespace veld {

namespace {

constexpr double kRootTolerance = 1e-9;
constexpr int kRootIterations = 100;
constexpr int kMinTerms = 25;
constexpr double kTermLevel = 20.0;
// Below this |eta| the series' roots come in closed form (see Transform); likewise below
// this |c| / ((n - 1) pi), far beyond c.
constexpr double kClosedRoot = CSolUnconfinedBase::kClosedRoot;
constexpr double kBeyondRoot = 1e-2;
// ... and where besides |c| / ((n - 1) pi)^2 lies below this, the fixed point's gain a step.
constexpr double kBeyondGain = 1e-4;
// Newton's steps for a root start from the sine and cosine of the root before, turned, but
// from fresh ones every kFreshRoot roots.
constexpr int kFreshRoot = 16;
// Where beta is small the series runs to thousands of terms (5130 at beta = 1e-10) and
// still stops well before K0 cuts it off (at eps near 10 / sqrt(beta)). Beyond its first
// kTailStart terms a fully screened pair's terms are a smooth function of the index, and
// their sum is Gregory's: the integral from the tail's first root on, the half term there
// and forward differences of the terms up to the kTailDifferences-th (see TailSum).
constexpr int kTailStart = 20;
// The tail starts this many terms beyond a singularity of the interpolant near its axis.
constexpr int kTailBeyond = 16;
constexpr int kTailDifferences = 6;
// Gregory's coefficients of the forward differences at the lower end.
constexpr double kGregory[kTailDifferences + 1] = {0.5,          -1.0 / 12.0,    1.0 / 24.0,   -19.0 / 720.0,
                                                   3.0 / 160.0, -863.0 / 60480.0, 275.0 / 24192.0};
// A singularity of the terms' interpolant closer than this to the real axis of the index
// (in units of the index) moves the tail's start kTailBeyond terms beyond it.
constexpr double kTailClearance = 16.0;
// K0 of an argument with a real part beyond this is below 1e-18: the tail's integral ends.
constexpr double kTailPsiEnd = 40.0;
// The length of the tail integral's panels in the logarithm of the distance along its ray.
constexpr double kTailPanel = 1.0;
// ... and away from its singularities (see TailIntegral).
constexpr double kTailLongPanel = 2.0;
constexpr double kTailLongGrowth = 1.0;
constexpr double kTailRayAngle = kPi / 9.0;
// A screened pair's terms are a sum of modes z^(n-1) G(n), G smooth in the index (see
// SplitModes): a mode that does not turn is summed from the tail on by Gregory's sum, one
// that turns by pi turn a term by Levin's t-transformation (see kTrenchLevinReach): the
// tail starts at least kModesTailStart terms in, and at least kLevinReach / turn for the
// least turn. The tail is summed so only where the series holds more terms than
// kModesTailTerms and kModesTailReach / (pi turn), both plus the tail's samples: where
// Euler's sums, which started the tail that far in, took it; a shorter series is summed
// term by term, as it was.
constexpr int kModesTailStart = 24;
constexpr double kLevinReach = 4.0;
constexpr int kModesTailTerms = 40;
constexpr double kModesTailReach = 20.0;
// The tail's sums of the modes take over where they start within this many terms (turns of
// 0.068 a term and faster), whatever the count beta alone gives the series, and within
// kModesTailSettledTerms where K0 has fallen by kSettledKernel e-folds or more over the terms
// before their start; slower turns are summed outright beyond the series' first terms (see
// WaterTableTail). Where K0 had not fallen, at small beta, Levin's sums of the slower ones were
// 5e-4 to 1.6e-3 of the value off at beta = 1e-6 (2e-6 to 3e-5 of s_D), and up to 10 % at
// 1e-8, where beta's count reached beyond their start.
constexpr int kModesTailReachTerms = 100;
constexpr int kModesTailSettledTerms = 200;
constexpr double kSettledKernel = 6.0;
// The outright sums take K0 from its power series about 0 below this squared modulus.
constexpr double kNearZeroKernel = 0.25;
// ... and on the contour from Hankel's expansion beyond its reach (up to the real part
// kHankelKernelEnd, the plain K0's range) where the nodes step by more than kHankelStep of a
// Taylor centre's reach: before the arrival at a piezometer under the water table (|psi| 50 to
// 150) the nodes stepped past a centre's reach and each took K0 and K1 by the continued fraction
// for a centre of its own; where they step slowly (p small beside beta eps^2 at late times) a
// centre serves several nodes, and Hankel's sums at every node cost 15 % more of a value.
constexpr double kHankelStep = 0.25;
constexpr double kHankelKernelEnd = 700.0;
// A value's transforms take some hundreds of centres there (a transform 150 at beta = 7e-5);
// the pool is emptied beyond this many, where transforms come without a value's start.
constexpr size_t kMaxRayCentres = 4096;
// The transform holds some 1e-12 of its scale, 2 K0(sqrt p) / p; the drawdown some 1e-11 of
// s_D. A value far below that (before the arrival at a piezometer under a screen) never
// settles de Hoog's fraction relative to itself: M went on doubling to 40, 81 transforms and
// 10-15 ms a value on the outright sums. Approximants that agree to this have settled.
constexpr double kSettledDrawdown = 1e-11;
// The trench's inversion. 8 Stehfest terms are off by several per cent on the steep
// front of the response (t_s near 0.1) and by 0.4 % still at t_s = 0.24; 16 follow it
// to 3e-4. Their weights magnify the transform's rounding 1.3e9 times, and a recovery's
// residual late in the tail (a fiftieth of the drawdowns it is the difference of) moved
// by 1e-4 with a rounding-sized change of t; once the response is slow in ln t, from its
// last time scale on (see DimensionlessDrawdown), 10 terms take over within a decade.
// On a grid of storativities, anisotropies, trench lengths and points on and off the
// trench's line they were within 6e-4 of 16 from that time on, 1.5e-5 from ten times it.
constexpr int kStehfestN = 16;
// Where Kz/Kr is small, or the trench comes close to the point, the trench's series runs to
// thousands of terms, each a mean of K0 over the trench. On the trench's line the terms'
// modes are smooth functions of the index: where the series runs to kTrenchGregoryTerms
// terms or more (and twice the tail's start), those from the kTrenchTailStart-th (or
// Levin's start, see kTrenchLevinReach) on are summed by Gregory's and Levin's formulas
// (see LineSeries). A fully screened pair's terms near 2 / ((n - 1/2) pi)^2 (c large) have
// their pole half a term before the index 0: from the 20th term on Gregory's sum missed
// 6e-11 of the series, from the 60th 6e-15.
constexpr int kTrenchTailStart = 60;
constexpr int kTrenchGregoryTerms = 180;
// Forward from the tail's first term the turning modes are summed by Levin's
// t-transformation of the same seven samples, which follows their remainder's expansion in
// 1 / n: from 12 / turn terms on it missed 2e-13 of sum z^k / (n + k - 1/2)^2 at turn 0.2
// and 2e-10 at 0.1 (Euler's 3e-7 and 3e-5). Stehfest's sums multiply the transform's errors
// by about 1e9: from kTrenchLevinReach / turn terms on the range sweep's screens on the
// trench's line held 4.5e-14 to 6.7e-13 of mpmath's sums at S = 1e-4, Sy = 0.1 (from
// 12 / turn 1.5e-12 to 2.6e-11).
constexpr double kTrenchLevinReach = 20.0;
// Modes that turn by kTrenchSlowTurn or less a term (a piezometer within 1 % of the aquifer's
// thickness from the water table or the base) are smooth functions of the index with their
// turn, and Gregory's sum takes them as it takes those that stand still: its 7th difference
// of e^(i pi turn n) is (pi turn)^7 = 4e-9 of the term at the tail's start, itself some
// 3e-4 of the series' first, and its coefficient 0.008. The integral's panels keep to two
// waves of the slowest (20 points follow e^(i x) over 4 pi to 1e-16), so the series' reach
// times that turn within kTrenchSlowWaves; beyond, the outright sums take them.
// Each panel's 20 means of K0 cost more than the outright sums' whole tail from some ten
// waves on: on the trench's line, within kTrenchOutrightNear of the point, the outright sums
// take the series from kTrenchSlowWavesNear on. There they held the sums over every root
// (the range sweep's shallow piezometer, 0.5 below the water table: 205 inversions) to
// 1.2e-13 of the transform, where the integral held 2e-13 (2.9 M instructions a value
// instead of 7.9 M, T = 0.0134, beta = 6.3e-9, 215 from the well); at 1000 and beyond they
// lost up to 2.5e-12 where the integral held 5.5e-14, and the integral keeps those.
constexpr double kTrenchSlowTurn = 0.02;
constexpr double kTrenchSlowWaves = 100.0;
constexpr double kTrenchSlowWavesNear = 10.0;
constexpr double kTrenchOutrightNear = 500.0;
// A panel of the integral spans at most a factor kTrenchPanelRatio in eps, and its K0's
// argument at the trench's nearest point grows across it by at most kTrenchPanelDecay. In the
// logarithm of eps the integrand's singularities (where q vanishes, and at eps = +-i c) lie
// pi/2 off the real axis: 20 points over a factor 6 keep to 3^-40 of it.
constexpr double kTrenchPanelRatio = 6.0;
// Where the drawdown's bound at p = u / t may lie below the floor (e^-u sqrt(pi / 4u) < 2.2e-16
// from u = 35 on): the bound costs a transform.
constexpr double kTrenchFloorArrival = 30.0;
constexpr double kTrenchPanelDecay = 8.0;
// The share of the series below which the rest of that integral is left out (see ModeSeries): a
// hundredth of a rounding.
constexpr double kTrenchNegligible = 1e-18;
// A double s takes s + y back to s where |y| is below half the gap from s to its nearer neighbour
// (2^-53 to 2^-52 of s): a term below three quarters of that, a quarter to cover the rounding of
// its bound and more, leaves the sum's bits as they are.
// The gap is 2^-52 of s's power of two, half that below a power of two; 0 where s is 0, subnormal
// or not finite, which no term is taken to leave alone.
double UnmovedBy(double s) {
  constexpr uint64_t kExponent = 0x7ffULL << 52, kFraction = (1ULL << 52) - 1;
  const uint64_t bits = std::bit_cast<uint64_t>(s);
  if ((bits & kExponent) == kExponent) return 0.0;
  const double dPower = std::bit_cast<double>(bits & kExponent);
  return (bits & kFraction) == 0 ? 0x1.8p-55 * dPower : 0x1.8p-54 * dPower;
}
// The terms one by one ask that bound every kTrenchBeyondEvery terms once K0 at the nearest
// point has fallen by kTrenchBeyondFrom e-folds from the first term's: before, it holds them
// on (the bound's own cost was 13 % of a short series').
constexpr int kTrenchBeyondEvery = 4;
// The terms one by one take the mean's power series where it serves this many of them or more.
constexpr int kTrenchSeriesTerms = 8;
constexpr double kTrenchBeyondFrom = 16.0;
// Where the modes turn too slowly for those sums (Levin's start beyond kTrenchOutrightTerms:
// a piezometer just below the water table turns 0.01 a term 0.5 m under it in 50) and the
// series runs to kTrenchOutrightTerms terms or more, the terms beyond the
// kTrenchOutrightStart-th are summed outright (see LineOutright); from some 400 terms on
// they cost less than the terms one by one. The series runs as far as K0 at the trench's
// nearest point has not fallen (see ReachCount), not to the point solution's count for beta:
// at Kz/Kr = 2.5e-9 that count's 1952 terms left the transform 3e-4 off and the late drawdown
// up to a factor 2; at 1e-6, 10 from the well, its 330 terms left the transform 8.7e-5 low
// with full screens and 4e-3 to 32 % off with the sweep's, through the point up to 11 times
// the value (a piezometer's transform below 0), and 10 off the line as much.
constexpr int kTrenchOutrightStart = 25;
constexpr int kTrenchOutrightTerms = 400;
// The point drawdown, and the inertial variant's whose column swings (which Stehfest's
// real samples cannot follow), are inverted on de Hoog's contour.
constexpr int kColumnDeHoogM = 10;
constexpr double kColumnTolerance = 1e-5;
// The point drawdown without a column takes M = 8 (17 samples, not 21): against the
// reference tables (the front to the tail, small beta, slowly turning screens, the water
// table's piezometer in time) its worst errors are those of M = 10 to three digits, and the
// values move by 1e-10 to 1e-7 of themselves where the fraction settles at either.
constexpr int kPointDeHoogM = 8;
// The share of de Hoog's band within which the fraction follows a swing.
constexpr double kColumnBandShare = 0.6;

// A swinging column's response rises until pi / Im p+ (its first swing's top): 20 tD or later
// where Im p+ tD <= kRisingSwing pi. Where Re p+ tD <= -kSwingDamped its swings died out by tD.
constexpr double kRisingSwing = 0.05;
constexpr double kSwingDamped = 40.0;

constexpr ParamRow kRows[] = {
    kParamRowT,
    kParamRowS,
    kParamRowSy,
    {kSlotFamilyBeta, kNameBeta, kKindDimensionless, 1e-10, 1e5, ParamMember(&CSolNeuman1974::m_dBetaRef)},
};

constexpr const char* kDescription =
    "Type curve solution for a pumping/recovery test in an unconfined aquifer with delayed gravity response, "
    "variable rate and partial penetration.";

}  // namespace

CSolNeuman1974::CSolNeuman1974() {
  SetIdentity({kGroupUnconfined, 3, kNameNeuman, "Neuman (1974)", kDescription, "Neuman (1974)", "Neuman"});
  SetPumpingTypeCurveSwitches(*this);
  m_nFamilyKind = 6;
  m_nDefaultFamilyParam = 4;
  m_nFamilySelection = kKeepFamilySelection;
  m_nParamCount = 4;
  m_paramRows = kRows;
  SetStehfestN(kStehfestN);
}

void CSolNeuman1974::SetParameters(const double* pValues, double dRatio) {
  CSolutionBase::SetParameters(pValues, dRatio);
  m_dSigma = m_dStorativity / m_dSpecificYield;
}

int CSolNeuman1974::InitParameters(SolutionHost& host) {
  CSolTheis1935Hantush1961::InitParameters(host);
  SetFamilySelection(host, 1, {4}, {6});
  NameFamilyParameter(host);
  if (m_nInertial) LoadObservationInertiaRows(host, 5);
  return m_nParamCount;
}

void CSolNeuman1974::StoreParameters(SolutionHost& host) {
  CSolutionBase::StoreParameters(host);
  StoreAnisotropyFromBeta(host);
}

int CSolNeuman1974::TermCount(double beta) {
  return std::max(SeriesTermCount(beta, kTermLevel), kMinTerms);
}

void CSolNeuman1974::SetAnisotropyFromBeta(double r) {
  DelayedYieldFamilyToRatio(m_dBeta, r, m_dThickness, m_dAnisotropy);
}

double CSolNeuman1974::InvertAt(double tD) {
  // de Hoog's contour, as the inertial variant's: Stehfest's 16 real samples weigh the
  // transform's rounding (a few 1e-15 of it) by up to 1.3e9, and the drawdown moved by
  // 1e-5 when t or a parameter moved by a rounding step. Talbot's contour, reaching
  // into Re p < 0, is 10 % off at late times (ts = 4e5, beta sigma = 1e-5).
  const auto transform = [this](Complex p) { return Transform(p); };
  const ComplexTransformRef F = transform;
  // A value whose bound lies below the floor is the floor (see RisingBound): an observation well's
  // wide column holds the drawdown there for decades of time (r_c = 3e9 m, r_w = 3e5 m on the
  // shallow piezometer), 21 transforms a value for the floor, among the inertial variant's slowest.
  if (!(RisingBound(tD, F) >= kTiny)) return kTiny;
  SetDeHoogParameters(kPointDeHoogM, 0.0, kColumnTolerance);
  SetDeHoogShiftCheck(false);
  SetDeHoogSettledFloor(kSettledDrawdown);
  return std::max(ZeroBeforeArrival(InvertDeHoogInSum(tD, m_dSumTimeD, F), tD, F), kTiny);
}

double CSolNeuman1974::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  const double rRef = m_dRefDistance > 0.0 ? m_dRefDistance : r;
  m_dBeta = (r / rRef) * (r / rRef) * m_dBetaRef;
  m_dSigma = m_dStorativity / m_dSpecificYield;  // DrawdownAt may have left its own
  SetAnisotropyFromBeta(r);
  SetPenetration();
  m_nTerms = TermCount(m_dBeta);
  m_rayCentres.Clear();
  const auto timeD = [&](double te) { return te * m_dTransmissivity / (r * r * m_dStorativity); };
  m_dSumTimeD = timeD(PeriodSumTime(t));
  return InvertAt(timeD(ElapsedTime(t)));
}

double CSolNeuman1974::DrawdownAt(double tD, double sigma, double beta) {
  m_dSigma = sigma;
  m_dBeta = beta;
  UpdatePenetrationRatios();
  SetPenetration();
  m_nTerms = TermCount(beta);
  m_rayCentres.Clear();
  m_dSumTimeD = 0.0;
  return InvertAt(tD);
}

namespace {

// eps times the squared norm of the mode cos(eps z) over the thickness, from its root's
// sine and cosine.
template <class T>
T ScaledModeNorm(T eps, T sn, T cs) {
  return 0.5 * (eps + sn * cs);
}

// The root of eps tan(eps) = c from eps, with its sine and cosine in sn and cs.
template <class T>
T RootFrom(T eps, T c, T& sn, T& cs, bool bStartSinCos) {
  if constexpr (std::is_same_v<T, Complex>)
    return CSolUnconfinedBase::ComplexEigenRoot(eps, c, kRootTolerance, kRootIterations, sn, cs, bStartSinCos);
  else
    return CSolUnconfinedBase::EigenRoot(eps, c, kRootTolerance, kRootIterations, sn, cs, bStartSinCos);
}
// K0 near 0 (n = |psi|^2 below kNearZeroKernel) from its power series, psi's angle as
// atan(Im / Re) (psi is a principal root, Re psi > 0) at less than half atan2's cost, a
// rounding apart.
Complex NearZeroK0(Complex psi, double n) {
  return ComplexK0NearZero(psi, Complex(0.5 * std::log(n), std::atan(psi.imag() / psi.real())) - std::numbers::ln2);
}
// K0 of the series' argument, held above 0 where it would underflow. On the contour near 0
// from the power series: a screened pair's terms at small beta keep psi near 0 for hundreds of
// terms a transform, where Cody's fits with their logarithm's atan2 were an eighth of a value.
double PsiK0(double x) {
  return BesselK0(std::min(x, kMaxExpArg), kBesselPlain);
}
Complex PsiK0(Complex z) {
  const double n = std::norm(z);
  return n < kNearZeroKernel && n > 1e-300 ? NearZeroK0(z, n) : CappedK0(z);
}
// The series' roots eps_n of eps tan(eps) = c in turn, with their sines and cosines: in
// closed form where |c| lies far beyond them (see Transform), else by Newton's steps from
// the root before's one pi on.
template <class T>
class CRootWalk {
public:
  explicit CRootWalk(T c)
      : m_c(c), m_c1(c + 1.0), m_dClosedNorm(std::norm(m_c1) * (kClosedRoot * kClosedRoot)), m_eps(CSolUnconfinedBase::FirstRootStart(c)) {}
  // The n-th root, n = 1, 2, ... in turn.
  T Next(int n, T& sn, T& cs) {
    const double lambda = (n - 0.5) * kPi;
    const double mu = lambda - 0.5 * kPi;
    m_bClosed = m_bClosed && lambda * lambda < m_dClosedNorm;
    const double dBeyond = std::min(kBeyondRoot * mu, kBeyondGain * mu * mu);
    m_bBeyond = m_bBeyond || (n > 1 && std::norm(m_c) < dBeyond * dBeyond);
    const T before = m_eps;
    if (m_bClosed) {
      m_eps = CSolUnconfinedBase::ClosedRoot(n, lambda, m_c1, m_offset, sn, cs);
      m_nForm = 1;
    } else if (m_bBeyond) {
      // eps = mu + delta, delta = atan(c / eps) of modulus below kBeyondRoot: three
      // steps of the fixed point from c / mu (each gains a factor |c| / mu^2 < kBeyondGain,
      // which |c| < kBeyondRoot mu alone left at 3e-3 for the second root: 1e-12 of it) on
      // atan's series to w^7, and sin and cos of delta by theirs.
      T delta = Divide(m_c, T(mu));
      for (int k = 0; k < 3; ++k) {
        const T w = Divide(m_c, mu + delta);
        const T w2 = w * w;
        delta = w * (1.0 - w2 * (1.0 / 3.0 - w2 * (1.0 / 5.0 - w2 * (1.0 / 7.0))));
      }
      const T d2 = delta * delta;
      const double dSign = n % 2 == 1 ? 1.0 : -1.0;
      m_eps = mu + delta;
      m_nForm = 2;
      m_offset = delta;
      sn = dSign * delta * (1.0 - d2 * (1.0 / 6.0 - d2 * (1.0 / 120.0 - d2 * (1.0 / 5040.0))));
      cs = dSign * (1.0 - d2 * (0.5 - d2 * (1.0 / 24.0 - d2 * (1.0 / 720.0))));
    } else {
      // From the last root one pi on. On the contour also its spacing's last departure from
      // pi on, where Newton's steps start within the departure's change, and from the last
      // root's sine and cosine turned, but afresh every kFreshRoot roots: carried from root
      // to root they would keep every rounding of eps, which over thousands of roots moves
      // the roots themselves. Stehfest's real series keep the plain start: its weights
      // magnify the rounding of a root whose steps' count changes with p.
      T start = n == 1 ? m_eps : m_eps + kPi;
      bool bKnown = false;
      if (std::is_same_v<T, Complex> && n > 1) {
        start = m_eps + kPi + m_departure;
        if (n % kFreshRoot != 0) {
          sn = -m_sn;
          cs = -m_cs;
          bKnown = TurnSinCos(m_departure, sn, cs);
        }
      }
      m_eps = RootFrom(start, m_c, sn, cs, bKnown);
      m_nForm = 0;
    }
    if (n > 1) m_departure = m_eps - before - kPi;
    m_sn = sn;
    m_cs = cs;
    return m_eps;
  }
  // How the last root came: 1 as (n - 1/2) pi - Offset(), 2 as (n - 1) pi + Offset(), 0 by
  // Newton's steps.
  int Form() const { return m_nForm; }
  T Offset() const { return m_offset; }

private:
  T m_c, m_c1;
  int m_nForm = 0;
  T m_offset = 0.0;
  double m_dClosedNorm;
  bool m_bClosed = true, m_bBeyond = false;
  T m_eps;
  // The last root's sine and cosine, and its spacing's departure from pi.
  T m_sn = 0.0, m_cs = 1.0, m_departure = 0.0;
};

// The index from which a fully screened pair's series is summed as Gregory's tail. The
// terms' interpolant in the index x,
// f(x) = 2 c^2 K0(psi) / (eps^2 (eps^2 + c^2 + c)) with eps(x) the root of
// eps - atan(c/eps) = (x - 1) pi (sin^2 eps = c^2 / (eps^2 + c^2) at the roots), is singular
// near eps = -i c, where the roots turn from (n - 1/2) pi to (n - 1) pi, and at K0's branch
// point eps = -i sqrt(p / beta). Gregory's sum holds where neither lies within
// kTailClearance of the index's real axis beside the tail: a nearer one moves the tail's
// start kTailBeyond terms beyond it. Levin's sums of slowly turning modes lose accuracy as
// the inverse sixth power of the distance times the turn: they need dReach (4/turn) terms
// of clearance and of distance beyond, where that is more.
int TailStart(Complex p, Complex c, double beta, double dReach = 0.0) {
  double dStart = kTailStart;
  const double dClear = std::max<double>(kTailClearance, dReach), dBeyond = std::max<double>(kTailBeyond, dReach);
  for (const Complex s : {Complex(c.imag(), -c.real()), Complex(0.0, -1.0) * std::sqrt(p / beta)})
    if (std::abs(s.imag()) < dClear * kPi) dStart = std::max(dStart, s.real() / kPi + dBeyond);
  return static_cast<int>(dStart);
}

// The integral of the interpolant over the index from the root e0 on: with
// dx = (eps^2 + c^2 + c) / (pi (eps^2 + c^2)) d eps it is
// (2/pi) int c^2 K0(psi) / (eps^2 (eps^2 + c^2)) d eps, without roots. It is taken along the
// ray eps = e0 + |e0| (e^t - 1) e^(i kTailRayAngle): the roots lie above the real axis,
// -i c and -i sqrt(p / beta) below it, i c and i sqrt(p / beta) left of the imaginary axis,
// and on the ray K0 falls off with |eps| even where p is nearly imaginary. Where beta eps^2
// outweighs p, K0's argument keeps within 20 degrees of the real axis, where it is cheap;
// where p outweighs it, K0 comes from the series' Taylor expansion about sqrt(p) (near, if
// any). In t the integrand falls off about as e^-t times K0, and the singularities keep at
// least 25 degrees (de Hoog's p within 85 degrees of the real axis) off the real axis:
// 10-point Gauss-Legendre on panels of kTailPanel in t leave 1e-7 of a panel next to -i c,
// far less elsewhere, until K0 is below 1e-18 or a panel adds less than 1e-16 of the sum.
// Away from the singularities (the weight's at 0 and +-i c, K0's at +-i sqrt(p / beta)),
// where the integrand is e^-t times a slowly changing factor, a panel spans
// kTailLongPanel: no singularity's real part in t within kTailPanel of it (at that
// distance and 25 degrees off the axis the rule's error falls as 3.9^-20, about 1e-12 of
// the panel), and K0's argument grows across it by at most kTailLongGrowth (beta eps^2 / psi
// at its end; where beta eps^2 outweighs p, psi itself): e^-t e^(-A e^t) over a panel of 2
// the rule holds to 3e-15 at A = 0.5 (1.7e-11 at A = 2, 7e-8 at A = 10).
template <class Weight>
Complex TailIntegral(Complex p, Complex c, double beta, Complex e0, const CComplexK0Taylor* near, Weight&& weight) {
  // The rule's nodes in t are a panel's start plus fixed offsets: e^t is e^start times a
  // fixed factor.
  static const std::vector<TailPanelNode> rule = TailPanelRule({0.0, kTailPanel});
  static const std::vector<TailPanelNode> longRule = TailPanelRule({0.0, kTailLongPanel});
  const Complex d = std::abs(e0) * std::polar(1.0, kTailRayAngle);
  const Complex r = veld::Root(p / beta);
  double tSingular[5];
  int nSingular = 0;
  for (const Complex s : {Complex(0.0), Complex(-c.imag(), c.real()), Complex(c.imag(), -c.real()),
                          Complex(-r.imag(), r.real()), Complex(r.imag(), -r.real())})
    tSingular[nSingular++] = std::log(std::abs(Complex(1.0) + Divide(s - e0, d)));
  Complex sum = 0.0;
  double dStart = 1.0, tStart = 0.0;  // e^t and t at the panel's start
  for (int k = 0; k < 64; ++k) {
    bool bLong = true;
    for (int j = 0; j < nSingular && bLong; ++j)
      bLong = !(tSingular[j] > tStart - kTailPanel && tSingular[j] < tStart + kTailLongPanel + kTailPanel);
    const double dGrowth = std::exp(bLong ? kTailLongPanel : kTailPanel);
    if (bLong) {
      const Complex e = e0 + (dStart * dGrowth - 1.0) * d;
      const Complex b = beta * e * e;
      bLong = std::abs(b) <= kTailLongGrowth * std::abs(veld::Root(p + b));
    }
    const double dLength = bLong ? kTailLongPanel : kTailPanel;
    Complex part = 0.0;
    for (const TailPanelNode& node : bLong ? longRule : rule) {
      const double g = dStart * node.growth;
      const Complex e = e0 + (g - 1.0) * d;
      const Complex psi = veld::Root(p + beta * e * e);
      const Complex K0 = near && near->Reaches(psi) ? (*near)(psi) : PsiK0(psi);
      part += node.weight * g * K0 * weight(e);
    }
    sum += part;
    dStart *= std::exp(dLength);
    tStart += dLength;
    const Complex e = e0 + (dStart - 1.0) * d;
    if (veld::Root(p + beta * e * e).real() > kTailPsiEnd || std::abs(part) <= 1e-16 * std::abs(sum)) break;
  }
  return sum * d * (2.0 / kPi);
}

// Gregory's end correction of the terms f[0..kTailDifferences] from a sum's end on: the
// half term and the forward differences there.
template <class T>
T GregoryEnd(const T* f) {
  T dSum = 0.0;
  T diff[kTailDifferences + 1];
  std::copy(f, f + kTailDifferences + 1, diff);
  for (int k = 0; k <= kTailDifferences; ++k) {
    dSum += kGregory[k] * diff[0];
    for (int j = 0; j + k < kTailDifferences; ++j) diff[j] = diff[j + 1] - diff[j];
  }
  return dSum;
}

// Gregory's sum of the terms from the tail's first on: the integral from its root e0, and
// the half term and forward differences there of the terms f[0..kTailDifferences].
template <class T>
T TailSum(T p, T c, double beta, T e0, const T* f, const CComplexK0Taylor* near) {
  const T dSum = GregoryEnd(f);
  const Complex cInverse = Divide(Complex(1.0), Complex(c));
  const Complex I = TailIntegral(Complex(p), Complex(c), beta, Complex(e0), near, [cInverse](Complex e) {
    const Complex r = e * cInverse;
    return Divide(Complex(1.0), e * e * (1.0 + r * r));
  });
  if constexpr (std::is_same_v<T, Complex>)
    return dSum + I;
  else
    return dSum + I.real();
}

// Levin's t-transformation of sum_k z^k f_k from the terms f[0..kTailDifferences], the
// first of them the series' nFirst-th.
Complex LevinSum(const Complex* f, Complex z, int nFirst) {
  Complex a[kTailDifferences + 1], zk = 1.0;
  for (int k = 0; k <= kTailDifferences; ++k, zk *= z) a[k] = zk * f[k];
  return LevinT<kTailDifferences + 1>(a, nFirst);
}

// e^(i omega_j phi) of every mode into turns[j]: a mode of -omega takes its opposite's sine
// and cosine of omega Re phi and the reciprocal of its e^(-omega Im phi).
void ModeTurns(const TailMode* modes, int nModes, Complex phi, Complex* turns) {
  double sn[kMaxModes], cs[kMaxModes], mag[kMaxModes];
  for (int j = 0; j < nModes; ++j) {
    const TailMode& m = modes[j];
    if (m.nOpposite >= 0) {
      const int k = m.nOpposite;
      turns[j] = Complex(cs[k] / mag[k], -sn[k] / mag[k]);
      continue;
    }
    SinCos(m.omega * phi.real(), sn[j], cs[j]);
    mag[j] = std::exp(-m.omega * phi.imag());
    turns[j] = Complex(mag[j] * cs[j], mag[j] * sn[j]);
  }
}

// The modes' sum from the tail's first term on, G[j][k] mode j's G at the tail's k-th term,
// nFirst the tail's first index, e0 its root, nPower 1 where the observation factor is a
// mean over eps: Gregory's sum of the modes that do not turn (their integral over the
// index is (2/pi) int kappa e^(i omega phi) K0 / eps^(1 + nPower) d eps), Levin's
// t-transformation of the others' z^(nFirst-1) sum_k z^k G_k.
Complex ModesTailSum(Complex p, Complex c, double beta, Complex e0, int nFirst, int nPower, const TailMode* modes,
                     int nModes, const Complex (*G)[kTailDifferences + 1], const CComplexK0Taylor* near) {
  Complex dSum = 0.0;
  Complex still[kTailDifferences + 1] = {};
  bool bStill = false;
  for (int j = 0; j < nModes; ++j) {
    const Complex* diff = G[j];
    if (modes[j].turn == 0.0) {
      bStill = true;
      for (int k = 0; k <= kTailDifferences; ++k) still[k] += diff[k];
      continue;
    }
    dSum += std::polar(1.0, kPi * modes[j].turn * (nFirst - 1)) * LevinSum(diff, std::polar(1.0, kPi * modes[j].turn), nFirst);
  }
  if (!bStill) return dSum;
  dSum += GregoryEnd(still);
  const CStillModes stillModes(modes, nModes);
  return dSum + TailIntegral(p, c, beta, e0, near, [&](Complex e) { return stillModes.Over(e, c, 1 + nPower); });
}

// The screens' ends turned to the k-th root of a run after Newton's steps, as
// CScreenEnds::AtRoot turns them (by pi z, then by d z, d the spacing's departure from pi;
// afresh every kFreshEvery roots), on the contour with sin(d z) and cos(d z) of every end
// from powers of d^2 that the ends share, each end's real coefficients in z taken once for
// the series: TurnSinCos's nested complex products for each end were a fifth of a screened
// pair's value. The series are cut where TurnSinCos cuts them for d z.
class CEndTurns {
public:
  explicit CEndTurns(const CScreenEnds<Complex>& ends) {
    for (int i = 0; i < ends.count; ++i) {
      const double z = ends.ends[i].z, w = z * z;
      m_w[i] = w;
      double a = z, b = 1.0;
      for (int j = 0; j < 6; ++j) {
        m_sin[i][j] = a;  // (-1)^j z^(2j+1) / (2j+1)!
        m_cos[i][j] = b;  // (-1)^j z^(2j) / (2j)!
        a *= -w / ((2 * j + 2) * (2 * j + 3));
        b *= -w / ((2 * j + 1) * (2 * j + 2));
      }
      m_wMax = std::max(m_wMax, w);
    }
  }
  void AtRoot(CScreenEnds<Complex>& ends, Complex eps, Complex before, int k) const {
    const Complex d = eps - before - kPi;
    const double nd = std::norm(d);
    if (k == 0 || k % CScreenEnds<Complex>::kFreshEvery == 0 || nd == 0.0 || !(nd * m_wMax <= 1e-2)) {
      ends.AtRoot(eps, before, k);
      return;
    }
    // D[j] = d^(2j), as far as the widest end's series reaches.
    const double nMax = nd * m_wMax;
    const int nPowers = nMax > 1e-4 ? 5 : nMax > 3.6e-12 ? 3 : 1;
    Complex D[6];
    D[1] = Times(d, d);
    for (int j = 2; j <= nPowers; ++j) D[j] = Times(D[j - 1], D[1]);
    for (int i = 0; i < ends.count; ++i) {
      auto& e = ends.ends[i];
      const double n = nd * m_w[i];
      // sin(d z) / d to d^9 and cos(d z) to d^10 where |d z| > 0.01, to d^5 and d^6 beyond
      // 1.9e-6, else to d^3 and d^2.
      const int nSin = n > 1e-4 ? 4 : n > 3.6e-12 ? 2 : 1, nCos = n > 1e-4 ? 5 : n > 3.6e-12 ? 3 : 1;
      Complex sh = m_sin[i][0], ch = m_cos[i][0];
      for (int j = 1; j <= nSin; ++j) sh += m_sin[i][j] * D[j];
      for (int j = 1; j <= nCos; ++j) ch += m_cos[i][j] * D[j];
      sh = Times(d, sh);
      const Complex sn = e.sn * e.cPi + e.cs * e.sPi, cs = e.cs * e.cPi - e.sn * e.sPi;
      e.sn = Times(sn, ch) + Times(cs, sh);
      e.cs = Times(cs, ch) - Times(sn, sh);
    }
  }

private:
  double m_sin[4][6] = {}, m_cos[4][6] = {}, m_w[4] = {}, m_wMax = 0.0;
};

}  // namespace

template <class T>
void CSolNeuman1974::AddScreenEnds(CScreenEnds<T>& ends) const {
  if (m_bSrcPartial) {
    ends.Add(m_ratios.dSrcTopC);
    ends.Add(m_ratios.dSrcBottomC);
  }
  if (m_nObsKind == 2) ends.Add(m_ratios.dObsDepthC);
  if (m_nObsKind == 1) {
    ends.Add(m_ratios.dObsTopC);
    ends.Add(m_ratios.dObsBottomC);
  }
}

template <class T>
void CScreenRootTable::Reach(const CScreenEnds<T>& ends, int nLast) {
  bool bSame = ends.count == m_nEnds;
  for (int k = 0; bSame && k < ends.count; ++k) bSame = ends.ends[k].z == m_z[k];
  if (!bSame) {
    m_nEnds = ends.count;
    m_nReach = 0;
    for (int k = 0; k < ends.count; ++k) m_z[k] = ends.ends[k].z;
  }
  if (nLast <= m_nReach) return;
  for (int k = 0; k < m_nEnds; ++k)
    for (auto* v : {&m_half[k], &m_whole[k]}) v->resize(2 * static_cast<size_t>(nLast));
  for (int n = m_nReach + 1; n <= nLast; ++n)
    for (int k = 0; k < m_nEnds; ++k) {
      const size_t i = 2 * static_cast<size_t>(n - 1);
      SinCos((n - 0.5) * kPi * m_z[k], m_half[k][i], m_half[k][i + 1]);
      SinCos((n - 1) * kPi * m_z[k], m_whole[k][i], m_whole[k][i + 1]);
    }
  m_nReach = nLast;
}

template <class T>
void CScreenRootTable::At(int n, int nForm, T offset, T eps, CScreenEnds<T>& ends) const {
  const size_t i = 2 * static_cast<size_t>(n - 1);
  for (int k = 0; k < ends.count; ++k) {
    auto& e = ends.ends[k];
    if (nForm != 0) {
      const std::vector<double>& v = nForm == 1 ? m_half[k] : m_whole[k];
      e.sn = v[i];
      e.cs = v[i + 1];
      if (TurnSinCos(T(nForm == 1 ? -offset * e.z : offset * e.z), e.sn, e.cs)) continue;
    }
    SinCos(eps * e.z, e.sn, e.cs);
  }
}

template <class T>
T CSolNeuman1974::ScreenFactors(T eps, T sn, const CScreenEnds<T>& ends) const {
  const auto SinAt = [&ends](double z) { return ends.Sin(z); };
  const auto CosAt = [&ends](double z) { return ends.Cos(z); };
  const T a = m_bSrcPartial ? SourceTerm(eps, SinAt) : sn;
  return a * (m_nObsKind == 0 ? Divide(sn, eps) : ObservationTerm(eps, CosAt, SinAt));
}

template <class T>
T CSolNeuman1974::Transform(T p) const {
  const T c = p / (m_dSigma * m_dBeta);
  T eps = 0.0;
  T dSum = 0.0;
  // On de Hoog's contour every term is complex: the library's division, square root
  // and sine with its care for infinities were most of a term's cost beside K0. One
  // sine and cosine of eps give the norm's sin(2 eps) and, where both wells are fully
  // screened, both screens' factors: the term is then K0 sin^2(eps) / (eps N).
  //
  // Where |c| is far beyond the root, eps = lambda - eta with lambda = (n - 1/2) pi and
  // eta = lambda / (c + 1 + eta0 (lambda - eta0) / 3), eta0 = lambda / (c + 1), from
  // eps cot(eta) = c: below |eta| = kClosedRoot that is the root to 1e-17 of itself
  // (against mpmath's), without Newton's steps, and its sine
  // and cosine are (-1)^(n-1) cos(eta) and (-1)^(n-1) sin(eta) by their series. A small
  // beta (a pumped well's, 1e-6) puts c = p / (sigma beta) there for the whole series.
  //
  // The arguments of K0, psi_n = sqrt(p + beta eps_n^2), leave sqrt(p) slowly where beta
  // is small: about it K0 comes from its Taylor series (at complex p, where off the real
  // axis each K0 otherwise took a continued fraction of tens of steps).
  const bool bFull = !m_bSrcPartial && m_nObsKind == 0;
  std::optional<CComplexK0Taylor> nearRoot;
  if constexpr (std::is_same_v<T, Complex>) nearRoot.emplace(veld::Root(p));
  CRootWalk<T> roots(c);
  // The tail is summed where the series would otherwise be cut before K0 cuts it, for
  // every p of an inversion alike: de Hoog's fraction went on past its usual samples, and
  // moved by 1e-4, where some of them had the tail and some the cut series.
  int nTail = bFull && m_nTerms > kMinTerms ? TailStart(Complex(p), Complex(c), m_dBeta) : 0;
  TailMode modes[kMaxModes];
  int nModes = 0;
  const int nPower = m_nObsKind == 2 ? 0 : 1;
  if (!bFull && m_nTerms > kMinTerms) {
    const double dLeast = ScreenModes(m_ratios, m_bSrcPartial, m_nObsKind, modes, nModes);
    // Decided by the screens and beta alone, for every p of an inversion alike.
    const double dModesStart = std::max<double>(kModesTailStart, kLevinReach / dLeast);
    const double dModesTerms = std::max({dModesStart, double(kModesTailTerms), kModesTailReach / (kPi * dLeast)});
    // Where beta alone gives the series fewer terms than the tail's sums start from, its cut
    // (K0 at beta alone, blind to p) left 1e-5 to 6e-4 of the drawdown, and 130 times it at
    // the arrival (a piezometer under the screen at beta = 3e-3): the tail's sums take over
    // wherever they start within kModesTailReachTerms terms, and the terms of slower turns
    // are summed outright below.
    const bool bSettled = std::sqrt(m_dBeta) * kPi * dModesTerms >= kSettledKernel;
    if (nModes > 0 && dModesTerms + kTailDifferences < (bSettled ? kModesTailSettledTerms : kModesTailReachTerms))
      nTail = std::max(TailStart(Complex(p), Complex(c), m_dBeta, kLevinReach / dLeast), static_cast<int>(dModesStart));
  }
  // A piezometer just below the water table seen from a fully screened source, whose modes
  // turn too slowly for the tail's sums: the terms beyond the last are summed outright (see
  // WaterTableTail), where the series was cut before K0 had fallen.
  const bool bBelowWaterTable =
      !m_bSrcPartial && m_nObsKind == 2 && nModes > 0 && nTail == 0 && m_ratios.dObsDepthC < 1.0;
  // Likewise every other pair whose modes turn too slowly for the tail's sums, a source
  // screened from the water table seen at a piezometer and a screen seen from a source that
  // reaches the water table among them: by the terms' modes (see CModesBeyond).
  const bool bModesBeyond = nModes > 0 && nTail == 0 && !bBelowWaterTable && m_nTerms > kMinTerms;
  Complex G[kMaxModes][kTailDifferences + 1];
  // The outright sums hold for the terms beyond any root (see WaterTableTail): they start
  // after kMinTerms, where beta's own count (330 terms at 1e-6) cost as much again.
  const int nLast = nTail > 0                         ? nTail + kTailDifferences
                    : bBelowWaterTable || bModesBeyond ? std::min(m_nTerms, kMinTerms)
                                                       : m_nTerms;
  CScreenEnds<T> ends;
  if (!bFull) AddScreenEnds(ends);
  // (A single end, a piezometer's below a fully screened source, has no powers to share.)
  std::optional<CEndTurns> endTurns;
  if constexpr (std::is_same_v<T, Complex>)
    if (ends.count > 1) endTurns.emplace(ends);
  // The ends each term's factors take, looked up once (the terms are many); the grid points'
  // table is grown only once a root comes in closed form (on the contour few series have one).
  const PenetrationRatios& q = m_ratios;
  using End = typename CScreenEnds<T>::End;
  const End* srcTop = m_bSrcPartial ? &ends.Of(q.dSrcTopC) : nullptr;
  const End* srcBottom = m_bSrcPartial ? &ends.Of(q.dSrcBottomC) : nullptr;
  const End* obsDepth = m_nObsKind == 2 ? &ends.Of(q.dObsDepthC) : nullptr;
  const End* obsTop = m_nObsKind == 1 ? &ends.Of(q.dObsTopC) : nullptr;
  const End* obsBottom = m_nObsKind == 1 ? &ends.Of(q.dObsBottomC) : nullptr;
  bool bTable = false;
  // On the contour, where the series ends in the tail's sums, K0 of the terms beyond the
  // centre about sqrt(p) comes from Taylor centres along the series, shared by the value's
  // transforms (see m_rayCentres): psi steps by about sqrt(beta) pi a term, within a centre's
  // reach from some tenth term on, and where p is small beside beta eps^2 the transforms pass
  // the same arguments. Cody's K0 there was a tenth of a screened pair's value (K0 to 1e-17
  // of itself either way). The outright sums' series keep the plain K0.
  CK0Track termTrack(std::is_same_v<T, Complex> && nTail > 0 && m_rayCentres.Serves() ? &m_rayCentres : nullptr,
                     false);
  T tail[kTailDifferences + 1];
  T eTail = 0.0, ePrev = 0.0;
  for (int n = 1; n <= nLast; ++n) {
    T sn, cs;
    eps = roots.Next(n, sn, cs);
    const T dNorm = ScaledModeNorm(eps, sn, cs);
    const T psi = veld::Root(p + m_dBeta * eps * eps);
    T K0;
    if constexpr (std::is_same_v<T, Complex>)
      K0 = nearRoot->Reaches(psi)                 ? (*nearRoot)(psi)
           : !termTrack.pool || std::norm(psi) < kNearZeroKernel ? PsiK0(psi)
                                                                 : termTrack.K0(psi);
    else
      K0 = PsiK0(psi);
    T term;
    if (bFull) {
      term = Divide(K0 * sn * sn, eps * dNorm);
    } else {
      // The screens' sines at a root in closed form from the table's at its grid point,
      // turned by the root's small offset from it; after Newton's steps turned from the root
      // before's by pi and the spacing's small departure from it.
      if (roots.Form() == 0 && n > 1) {
        if constexpr (std::is_same_v<T, Complex>) {
          if (endTurns) {
            endTurns->AtRoot(ends, eps, ePrev, n - 1);
          } else {
            ends.AtRoot(eps, ePrev, n - 1);
          }
        } else {
          ends.AtRoot(eps, ePrev, n - 1);
        }
      } else {
        if (roots.Form() != 0 && !bTable) {
          m_screenTable.Reach(ends, nLast);
          bTable = true;
        }
        m_screenTable.At(n, roots.Form(), roots.Offset(), eps, ends);
      }
      // The screens' factors over the norm in one quotient, the root's own sine where a
      // well is fully screened.
      T num = K0 * (m_bSrcPartial ? srcTop->sn - srcBottom->sn : sn), den = dNorm;
      if (m_nObsKind == 2) {
        num = num * obsDepth->cs;
      } else if (m_nObsKind == 1) {
        num = num * (obsTop->sn - obsBottom->sn);
        den = den * eps * (q.dObsTopC - q.dObsBottomC);
      } else {
        num = num * sn;
        den = den * eps;
      }
      term = Divide(num, den);
    }
    ePrev = eps;
    if (nTail > 0 && n >= nTail) {
      if (n == nTail) eTail = eps;
      tail[n - nTail] = term;
      if (!bFull) {
        const Complex e(eps), phi = e - (n - 1) * kPi;
        const Complex g = Divide(Complex(K0), Complex(dNorm)) * (nPower == 1 ? Divide(Complex(1.0), e) : Complex(1.0));
        Complex turns[kMaxModes];
        ModeTurns(modes, nModes, phi, turns);
        for (int j = 0; j < nModes; ++j) G[j][n - nTail] = modes[j].kappa * turns[j] * g;
      }
    } else {
      dSum += term;
    }
  }
  const CComplexK0Taylor* near = nearRoot ? &*nearRoot : nullptr;
  if (nTail > 0 && bFull) dSum += TailSum(p, c, m_dBeta, eTail, tail, near);
  // Along a ray the nodes are taken in order: K0 from its Taylor series about a near centre;
  // near 0 (a small beta), where that series reaches a tenth of the argument and each node
  // took a centre of its own, from K0's power series. On de Hoog's contour the centres are
  // shared by the value's transforms (see m_rayCentres); Stehfest's real samples, whose
  // weights magnify a rounding's change 1e9 times, keep their own.
  if (m_rayCentres.Size() > kMaxRayCentres) m_rayCentres.Clear();
  CK0CentrePool* pool = std::is_same_v<T, Complex> && m_rayCentres.Serves() ? &m_rayCentres : nullptr;
  // Near 0 psi's angle as atan(Im / Re) (see NearZeroK0): on the contour, whose nodes there take
  // the series' K0 at every node for a small beta (a fifth of such a value).
  constexpr bool bContour = std::is_same_v<T, Complex>;
  const auto newKernel = [pool] {
    return [track = CK0Track(pool, false)](Complex psi) mutable {
      const double n = std::norm(psi);
      if (n < kNearZeroKernel)
        return bContour && n > 1e-300 ? NearZeroK0(psi, n) : ComplexK0NearZero(psi, Log(psi) - std::numbers::ln2);
      // Far out on the contour, where the nodes step fast, from Hankel's expansion (see
      // kHankelStep; the track keeps the node as its last).
      if (bContour && n >= kHankelReach * kHankelReach && psi.real() <= kHankelKernelEnd &&
          !(track.bPrev && std::norm(psi - track.prev) <= kHankelStep * kHankelStep * std::min(0.01 * n, 1.0))) {
        track.prev = psi;
        track.bPrev = true;
        return Root(std::numbers::pi * Inverse(2.0 * psi)) * HankelKSum(psi, 0) * Exp(-psi);
      }
      return track.K0(psi);
    };
  };
  // On the contour the rays beyond their first panel are shared where p is small (see
  // CWaterTableRays): the kernel is K0 itself; elsewhere on it the rays take the same rules.
  CWaterTableRays* rays = bContour ? &m_tailRays : nullptr;
  if (bBelowWaterTable) {
    const WaterTableTailGeometry g{.rho = 1.0 - m_ratios.dObsDepthC,
                                   .vertical = m_dBeta,
                                   .rays = rays,
                                   .lastTerm = nLast,
                                   .longPanels = bContour,
                                   .seriesAtan = bContour};
    dSum += WaterTableTail<T>(g, Complex(p), Complex(c), Complex(eps), newKernel);
  }
  if (bModesBeyond) {
    const WaterTableTailGeometry g{
        .vertical = m_dBeta, .rays = rays, .lastTerm = nLast, .longPanels = bContour, .seriesAtan = bContour};
    dSum += WaterTableTail<T>(g, CModesBeyond(modes, nModes, nPower, Complex(c)), Complex(p), Complex(c),
                              Complex(eps), newKernel);
  }
  if (nTail > 0 && !bFull) {
    const Complex v = ModesTailSum(Complex(p), Complex(c), m_dBeta, Complex(eTail), nTail, nPower, modes, nModes, G, near);
    if constexpr (std::is_same_v<T, Complex>)
      dSum += v;
    else
      dSum += v.real();
  }
  return 2.0 * dSum / (p * m_dScreenFraction);
}

double CSolNeuman1974::LaplaceSolution(double p, int) {
  return Transform(p);
}

// ---- Inertial observation well ----------------------------------------------------------

CSolNeuman1974Inertial::CSolNeuman1974Inertial() {
  SetIdentity(
      {kGroupUnconfined, 11, kNameNeuman, "Neuman (1974) w/inertial effect",
       "Type curve solution for a pumping/recovery test in an unconfined aquifer with delayed gravity "
       "response, variable rate, partial penetration and inertial effect (for obs. well only).",
       "Neuman (1974); Shapiro (1989)", nullptr});
  m_bListed = false;
  m_bUnderdamped = true;
  m_nInertial = 1;
  m_nParamCount = 7;
}

void CSolNeuman1974Inertial::SetParameters(const double* pValues, double dRatio) {
  CSolNeuman1974::SetParameters(pValues, dRatio);
  m_dObsRadius = pValues[5];
  m_dObsCasing = pValues[6];
  m_dAlpha = pValues[7];
}

bool CSolNeuman1974Inertial::HasColumn() const {
  return m_dObsRadius > 0.0 && m_dAlpha > 0.0 && m_dStorativity > 0.0;
}

template <class T>
T CSolNeuman1974Inertial::ColumnFactor(T p) const {
  // p of the aquifer's time (r^2 S / T) taken to the well's own (r_w^2 S / T).
  const double a = m_dObsRadius / m_dDistance;
  if constexpr (std::is_same_v<T, Complex>) {
    // On the contour K0 / K1 by its own quotient (the continued fraction of K1 / K0 alone where
    // neither series reaches), not the two scaled functions: a wide well's q, off the axis beyond
    // Cody's reach, took a pair of continued fractions a sample, 3 % of such a value.
    const Complex w = p * a * a, q = Root(w);
    return 1.0 + w * w / m_dAlpha + ColumnStorage() * q * ComplexK0OverK1(q);
  } else {
    return ColumnDivisor(p * a * a, m_dAlpha, ColumnStorage());
  }
}

double CSolNeuman1974Inertial::ColumnStorage() const {
  return m_dObsCasing * m_dObsCasing / (2.0 * m_dStorativity * m_dObsRadius * m_dObsRadius);
}

double CSolNeuman1974Inertial::LaplaceSolution(double p, int i) {
  const double F = CSolNeuman1974::LaplaceSolution(p, i);
  return HasColumn() ? F / ColumnFactor(p) : F;
}

Complex CSolNeuman1974Inertial::ComplexLaplaceSolution(Complex p) {
  const Complex F = Transform(p);
  if (!HasColumn()) return F;
  const Complex v = Divide(F, ColumnFactor(p));
  if (!m_bPoleTaken) return v;
  return v - Divide(m_residue, p - m_pole) - Divide(std::conj(m_residue), p - std::conj(m_pole));
}

bool CSolNeuman1974Inertial::FindColumnPole(double dBand) {
  // The divisor's zero in the well's own Laplace variable w, taken to the aquifer's.
  const double a = m_dObsRadius / m_dDistance;
  ColumnPole pole;
  if (!veld::FindColumnPole(m_dAlpha, ColumnStorage(), pole)) return false;
  // A column damped past a swing (damping ratio 0.7) has no pole near the imaginary axis
  // (the roots leave for the cut along the negative axis); one without casing storage
  // swings undamped, on the axis.
  const Complex w = pole.w;
  if (!(w.real() <= 0.0) || !(w.imag() > -w.real())) return false;
  m_pole = w / (a * a);
  if (!(m_pole.imag() > dBand)) return false;
  // Every term's K0 there has an argument psi_n = sqrt(p+ + beta eps_n^2) with
  // Re psi_n >= Re sqrt(p+) (the roots eps_n lie beside the real axis on the side of c,
  // so beta eps_n^2 adds to p+ along it): beyond exp's underflow every one of them is 0
  // in double (the capped K0 holds them at a subnormal), and so is the swing's residue.
  // Its series would otherwise run to |c| / pi terms (tens of thousands for a thin well's
  // quick column) for nothing.
  if (veld::Root(m_pole).real() > kUnderflowExpArg) return false;
  m_residue = Transform(m_pole) / (a * a * pole.slope);
  return std::isfinite(m_residue.real()) && std::isfinite(m_residue.imag());
}

bool CSolNeuman1974Inertial::RisesPast(double tD) const {
  ColumnPole pole;
  if (!veld::FindColumnPole(m_dAlpha, ColumnStorage(), pole)) return false;
  // Damped past a swing (see FindColumnPole) it overshoots by a few per cent at most.
  const Complex w = pole.w;
  if (!(w.real() <= 0.0)) return false;
  if (!(w.imag() > -w.real())) return true;
  const double a = m_dObsRadius / m_dDistance;
  const Complex p = w / (a * a);
  return p.imag() * tD <= kRisingSwing * kPi || p.real() * tD <= -kSwingDamped;
}

double CSolNeuman1974Inertial::InvertAt(double tD) {
  if (!HasColumn()) return CSolNeuman1974::InvertAt(tD);
  const auto transform = [this](Complex p) { return ComplexLaplaceSolution(p); };
  const double dBound = RisingBound(tD, transform);
  if (!(dBound >= std::numbers::e * kNegligibleResponse) || (!(dBound >= kTiny) && RisesPast(tD))) return kTiny;
  SetDeHoogParameters(kColumnDeHoogM, 0.0, kColumnTolerance);
  SetDeHoogShiftCheck(false);
  // The column divides the aquifer's transform, whose rounding (some 1e-12 of its scale) it
  // divides alike: a value far below the floor (before the column has moved) never settled
  // relative to itself, and M doubled to 20 (41 transforms where 21 give the value).
  SetDeHoogSettledFloor(kSettledDrawdown);
  // de Hoog's contour samples the transform up to 2 M steps along the imaginary axis. A
  // swing above that band is a narrow resonance the continued fraction does not see, and
  // the swings that have not died out by then go missing: the pair of poles is taken out
  // of the transform and its inverse added in closed form. Below the band the fraction
  // follows the swing, and taking the poles out would leave the difference of two large
  // parts before the column has moved.
  // The band is the contour's that the value takes, the sum's where the periods share it: the
  // poles then go for every period alike, and the transform is one.
  const double dBand =
      kColumnBandShare * 2.0 * kColumnDeHoogM * DeHoog().FixedContour(SumContourTime(tD, m_dSumTimeD)).dStep;
  double v;
  if (FindColumnPole(dBand)) {
    m_bPoleTaken = true;
    v = InvertDeHoogInSum(tD, m_dSumTimeD);
    m_bPoleTaken = false;
    v += 2.0 * (m_residue * std::exp(m_pole * tD)).real();
  } else {
    v = InvertDeHoogInSum(tD, m_dSumTimeD);
  }
  return std::max(ZeroBeforeArrival(v, tD), kTiny);
}

// ---- Trench ---------------------------------------------------------------------------------

CSolNeuman1974Trench::CSolNeuman1974Trench() {
  SetIdentity({kGroupUnconfined, 7, kNameNeuman, "Neuman (1974) fracture/trench", kDescription,
               "Neuman (1974)", nullptr});
  m_bListed = false;
  m_bTrench = true;
  m_nLateFromN = kStehfestN;
  m_dLateDecades = 0.0;
  m_integrand.SetOwner(this);
  m_integrand.SetNotifier(GetNumericsNotifier());
}

void CSolNeuman1974Trench::SetParameters(const double* pValues, double dRatio) {
  CSolNeuman1974::SetParameters(pValues, dRatio);
  m_dBetaAtDistance = dRatio * dRatio * m_dBetaRef;
}

double CSolNeuman1974Trench::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  m_dBeta = m_dBetaAtDistance;
  m_dSigma = m_dStorativity / m_dSpecificYield;
  SetAnisotropyFromBeta(r);
  SetPenetration();
  m_nTerms = TermCount(m_dAnisotropy);
  // The response's last time scales: the water table's drainage, Sy b^2 / (T Kz/Kr), and
  // the arrival of the delayed yield's Theis curve from the trench's far end.
  const double dFar = std::hypot(std::abs(m_obs.dX - m_src.dX) + 0.5 * m_dTrenchLength, m_obs.dY - m_src.dY);
  m_dFrontTime = m_dSpecificYield / m_dTransmissivity *
                 std::max(m_dThickness * m_dThickness / m_dAnisotropy, 0.25 * dFar * dFar);
  const double te = ElapsedTime(t);
  if (!(te > 0.0)) return 0.0;
  const double v = InvertAt(te);
  m_integrand.ReportError(0);
  return v;
}

double CSolNeuman1974Trench::InvertAt(double tD) {
  // A drawdown that does not fall while the well pumps has a transform of at least
  // s(t) e^(-pt) / p, so that s(t) <= p e^(pt) F(p) at any p: at Stehfest's first sample,
  // ln 2 / t, 2 ln 2 F / t. Where the drawdown has yet to arrive (a piezometer under the
  // screen, reached by vertical flow alone at a small Kz/Kr), Stehfest's weights turn the
  // transform's rounding into drawdowns of 1e-4 far above it.
  // Long before the drawdown arrives the bound is least near p = u / t, u = d^2 S / (4 T t) of the
  // trench's nearest distance d, where p e^(pt) K0(d sqrt(p S / T)) / p falls as e^-u: from
  // u = kTrenchFloorArrival on, where that bound lies below the floor the value is the floor, from
  // one transform (a tight aquifer, T = 6e-9 m^2/s 10 m off, took two inversions for it).
  const double dx = m_obs.dX - m_src.dX, dNear = NearestDistance(dx - 0.5 * m_dTrenchLength, dx + 0.5 * m_dTrenchLength,
                                                                 m_obs.dY - m_src.dY);
  if (const double u = dNear * dNear * m_dStorativity / (4.0 * m_dTransmissivity * tD); u >= kTrenchFloorArrival) {
    const double F = LineTransform(u / tD);
    if (F == 0.0 || (F > 0.0 && u + std::log(u / tD * F) < std::log(kTiny))) return kTiny;
  }
  // Where the first sample's bound lies below the floor the value is the floor whatever the other
  // samples: they are left at 0.
  m_dFirstSample = std::numeric_limits<double>::quiet_NaN();
  m_dInvertedTime = tD;
  const double v = StehfestInvert(tD);
  m_dInvertedTime = 0.0;
  const double dBound = std::isnan(m_dFirstSample) ? v : FirstSampleBound(tD);
  return std::max(std::min(v, dBound), kTiny);
}

double CSolNeuman1974Trench::Displacement(double t) {
  return DimensionlessDrawdown(t) * PeriodRate() / (4.0 * kPi * m_dTransmissivity);
}

// The point transform in t_D = T t / (S r^2) depends on r through K0(r q_n) alone, with
// q_n^2 = p S / T + (Kz/Kr) eps_n^2 / b^2 in the Laplace variable p of t itself, and
// its roots eps_n through p Sy b^2 / (T Kz/Kr), which holds no r: the mean over the
// trench moves into the transform as the mean of K0(q_n rho) along it, taken once per
// term and p instead of inverting a point drawdown at every node of an integral.
double CSolNeuman1974Trench::LaplaceSolution(double p, int i) {
  if (i > 1 && m_dInvertedTime > 0.0 && !std::isnan(m_dFirstSample) && !(FirstSampleBound(m_dInvertedTime) >= kTiny))
    return 0.0;
  const double v = LineTransform(p);
  if (i == 1) m_dFirstSample = v;
  return v;
}

double CSolNeuman1974Trench::LineTransform(double p) {
  const double b = m_dThickness;
  const double dStorage = m_dStorativity / m_dTransmissivity;
  const double dVertical = m_dAnisotropy / (b * b);
  const double c = p * dStorage / (m_dSigma * dVertical);
  const double dx = m_obs.dX - m_src.dX;
  const double dy = m_obs.dY - m_src.dY;
  const double Lt = m_dTrenchLength;
  // Where K0 at the kernel's nearest distance has underflowed for the least q_n (at
  // eps = 0), every term is 0, the root search and the means of K0 an expense for nought.
  const double a = dx - Lt / 2.0, e = dx + Lt / 2.0;
  const double dNear = NearestDistance(a, e, dy);
  if (std::sqrt(p * dStorage) * dNear > kUnderflowExpArg) return 0.0;
  const bool bLine = Lt > 0.0 && dy == 0.0, bOffLine = Lt > 0.0 && dy != 0.0;
  const auto offLine = [&](double q) { return OffLineMeanK0(q, a, e, std::abs(dy)); };
  double dLine = 0.0;
  if ((bLine && (LineSeries(p, c, a, e, dLine) || LineOutright(p, c, a, e, dLine))) ||
      (bOffLine && ModeSeries(p, c, offLine, dNear, std::hypot(std::max(-a, e), dy), false, dLine)))
    return 2.0 * dLine / (p * m_dScreenFraction);
  // The terms one by one as far as K0 has not fallen: on the line the outright sums refuse
  // only where that is short (or the screens give no modes); off it, where it is long and
  // the modes turn too slowly for Levin's sums, the series is cut at the point solution's
  // count for beta, as it was.
  const double dReach = Lt > 0.0 ? ReachCount(p, dNear) : 0.0;
  const bool bReach = Lt > 0.0 && dReach < kTrenchOutrightTerms;
  const int nTerms = bReach ? std::max(static_cast<int>(dReach) + 1, 1) : m_nTerms;
  CScreenEnds<double> ends;
  AddScreenEnds(ends);
  CRootWalk<double> roots(c);
  double sn, cs, before = 0.0;
  // The n-th root eps, its term's weight w and q.
  const auto term = [&](int n, double& eps, double& w, double& q) {
    eps = roots.Next(n, sn, cs);
    // Afresh after Newton's steps: the walk's sine and cosine there keep the rounding of a
    // count of steps that changes with p, which Stehfest's weights magnify into the
    // drawdown's noise. Those of the closed forms are smooth functions of p.
    if (roots.Form() == 0) SinCos(eps, sn, cs);
    ends.AtRoot(eps, before, n - 1);
    before = eps;
    w = TermWeight(eps, sn, cs, ends);
    q = std::sqrt(p * dStorage + dVertical * eps * eps);
  };
  double dSum = 0.0;
  if (bLine || bReach) {
    // The mean's power series, set up by the first q it serves (q grows with the index), where
    // it serves kTrenchSeriesTerms terms or more: its moments cost some five means of K0.
    const double qSeries = CLineMeanK0Series::kReach / std::max({-a, e, m_src.dWellRadius});
    const double eSeries = kTrenchSeriesTerms * kPi;
    const bool bSeries = bLine && qSeries * qSeries - p * dStorage >= dVertical * eSeries * eSeries;
    std::optional<CLineMeanK0Series> series;
    const auto lineMean = [&](double q) {
      if (!series && bSeries && q <= qSeries) series.emplace(a, e, m_src.dWellRadius);
      return series && series->Covers(q) ? (*series)(q) : LineMeanK0(q, a, e);
    };
    // The terms end where each of those after them is below UnmovedBy(their sum)
    // (see LargestTermBeyond): added one by one, none of them would move the sum's bits, so
    // that it ends before the bound of all of them together falls below kTrenchNegligible of
    // the sum, and long before K0 has fallen by kTailPsiEnd e-folds, to the same sum. Asked
    // once K0 has fallen by kTrenchBeyondFrom e-folds, and again where q d has grown by
    // three quarters of the log of the factor the bound still lay above: it falls as e^-(q d)
    // and, more slowly, with its weight and sqrt(q d).
    // On the line the mean of K0 is below K0(q d)'s bound times dShare(q) (see LargestTermBeyond).
    const double dWithin = std::max(std::min(e, m_src.dWellRadius) - std::max(a, -m_src.dWellRadius), 0.0);
    const double dSides = a < 0.0 && e > 0.0 ? 2.0 : 1.0;
    const auto dShare = [&](double q) { return bLine ? std::min((dWithin + dSides / q) / Lt, 1.0) : 1.0; };
    double zAsk = 0.0;
    for (int n = 1; n <= nTerms; ++n) {
      double eps, w, q;
      term(n, eps, w, q);
      dSum += w * (bLine ? lineMean(q) : offLine(q));
      if (n == 1) zAsk = q * dNear + kTrenchBeyondFrom;
      if (q * dNear >= zAsk) {
        const double dOver = LargestTermBeyond(eps, q, dNear, dShare(q)) / UnmovedBy(dSum);
        if (dOver <= 1.0) break;
        zAsk = q * dNear + 0.75 * std::log(dOver);
      }
    }
    return 2.0 * dSum / (p * m_dScreenFraction);
  }
  m_termWeights.resize(static_cast<size_t>(nTerms));
  m_termRoots.resize(static_cast<size_t>(nTerms));
  for (int n = 1; n <= nTerms; ++n) {
    double eps;
    term(n, eps, m_termWeights[static_cast<size_t>(n - 1)], m_termRoots[static_cast<size_t>(n - 1)]);
  }
  if (!(Lt > 0.0)) {
    dSum = Integrand(dx);
  } else {
    // Off the trench's line the kernel peaks across from the point: split there.
    dSum = (a < 0.0 && 0.0 < e ? m_integrand.Integrate(a, 0.0) + m_integrand.Integrate(0.0, e)
                               : m_integrand.Integrate(a, e)) /
           Lt;
  }
  return 2.0 * dSum / (p * m_dScreenFraction);
}

namespace {

// The integral of K0(q s) over lo < s < hi, 0 < lo <= hi: from the tails of K0 where
// q lo >= 1, where the integrals from 0 would cancel; from the integrals from 0 below,
// where the tails agree to q (hi - lo) and their difference would keep only rounding
// (at late times a p of 1e-6 made the trench's transform noisy enough for Stehfest's
// weights to turn it into a drawdown below 0).
// The tail integral of K0 from e, left out where it lies below e^-40 of that from a <= e.
double FarTail(double a, double e) {
  return e - a > kTailPsiEnd ? 0.0 : IntegralK0Tail(e);
}

// A piece short against its distance from the origin, where K0's log lies, and against
// K0's decay, where the integrals' difference below would cancel: the mean of K0 over
// it from its Taylor series about its centre.
bool ShortPiece(double a, double e) {
  const double x = 0.5 * (a + e), u = 0.5 * (e - a);
  return u <= x / 3.0 && u <= 1.0;
}

// pLower, where given, keeps the integral from 0 to q lo for the next call from the same lo (both
// sides of a point on the trench): taken once, to the same bits.
double IntegralK0Between(double q, double lo, double hi, std::optional<double>* pLower = nullptr) {
  const double a = q * lo, e = q * hi;
  if (ShortPiece(a, e)) return (hi - lo) * MeanK0(0.5 * (a + e), 0.5 * (e - a));
  if (a >= 1.0) return (IntegralK0Tail(a) - FarTail(a, e)) / q;
  const double dUpper = e < 1.0 ? IntegralK0(e) : std::numbers::pi / 2.0 - IntegralK0Tail(e);
  if (!pLower) return (dUpper - IntegralK0(a)) / q;
  if (!*pLower) *pLower = IntegralK0(a);
  return (dUpper - **pLower) / q;
}

// The mean of K0 over the trench at the q of a band lo..hi narrow against q and against K0's decay along
// the trench, from its Chebyshev interpolant on kNodes points: the mean, (1/L) int K0(q s) ds, is
// analytic in q but at 0, and on the ellipse about the band with foci at its ends and the sum of
// its semi-axes rho = 250 times its half width h, |K0(q s)| stays within e^(a s) of K0 on the band,
// a = h (rho + 1/rho) / 2 its semi-major axis: where a is below 1 / s at the farthest distance and
// below half the band's centre, the interpolant errs by 4 e rho^-8 / (rho - 1) = 3e-21 of the mean.
// Where p S / T is large against (Kz/Kr / b^2) eps^2 the first terms' q barely leave sqrt(p S / T),
// and eight means serve the hundred-odd terms before the tail's sums.
class CBandMean {
public:
  static constexpr int kNodes = 8;
  static constexpr double kAxis = 125.002;  // a / h at rho = 250

  // False where the band is too wide for the interpolant (or has no width).
  bool Set(double lo, double hi, double dFar, FunctionRef<double(double)> mean) {
    m_h = 0.5 * (hi - lo);
    m_c = 0.5 * (hi + lo);
    if (!(m_h > 0.0 && kAxis * m_h * dFar <= 1.0 && kAxis * m_h <= 0.5 * m_c)) return false;
    double f[kNodes], x[kNodes];
    for (int k = 0; k < kNodes; ++k) {
      x[k] = std::cos(kPi * (k + 0.5) / kNodes);
      f[k] = mean(m_c + m_h * x[k]);
    }
    for (int j = 0; j < kNodes; ++j) m_coef[j] = 0.0;
    for (int k = 0; k < kNodes; ++k) {
      double before = 1.0, now = x[k];  // T_j(x_k) by the recurrence
      m_coef[0] += f[k];
      m_coef[1] += f[k] * now;
      for (int j = 2; j < kNodes; ++j) {
        const double next = 2.0 * x[k] * now - before;
        before = now;
        now = next;
        m_coef[j] += f[k] * now;
      }
    }
    for (int j = 0; j < kNodes; ++j) m_coef[j] *= (j == 0 ? 1.0 : 2.0) / kNodes;
    return true;
  }

  // The interpolant at q within the band (Clenshaw's sum).
  double operator()(double q) const {
    const double t = (q - m_c) / m_h;
    double b1 = 0.0, b2 = 0.0;
    for (int j = kNodes - 1; j >= 1; --j) {
      const double b0 = 2.0 * t * b1 - b2 + m_coef[j];
      b2 = b1;
      b1 = b0;
    }
    return t * b1 - b2 + m_coef[0];
  }

private:
  double m_c = 0.0, m_h = 0.0;
  double m_coef[kNodes] = {};
};

}  // namespace

double CSolNeuman1974Trench::TermWeight(double eps, double sn, double cs, const CScreenEnds<double>& ends) const {
  return ScreenFactors(eps, sn, ends) / ScaledModeNorm(eps, sn, cs);
}

// Each term after the one at root eps > 1, q = q(eps), is at most
//   F / ((eps/2 - 1/4) eps^nPower) K0(q d) e^(-kappa pi d / 2),
// kappa = (Kz/Kr / b^2) eps / q, d the nearest distance: a weight is below
// F / ((eps/2 - 1/4) eps^nPower), F the bound of the screens' sines (2 for a screen's
// difference of two, over its length for the observation screen's mean), which falls with
// eps; the m-th root lies (m - n) pi - pi/2 or more beyond the n-th, q grows with eps at
// least as fast as at eps, the kernel at every distance from d on falls at least as
// e^(-(q' - q) d), and K0(z) < sqrt(pi / 2z) e^-z. (All of them together add at most
// 1 / (1 - e^(-kappa pi d)) times that.) On the trench's line, the trench of length L, the
// mean of K0 is also below sqrt(pi / 2z) e^-z (w + m / q) / L, w its length within r_w of the
// point and m its count of sides of the point: int_d^oo K0(q s) ds < sqrt(pi / 2z) e^-z / q.
// dShare is the least of that factor and 1 (1 off the line), at q: at the q beyond, it is less.
double CSolNeuman1974Trench::LargestTermBeyond(double eps, double q, double dNear, double dShare) const {
  const double dSource = m_bSrcPartial ? 2.0 : 1.0;
  const double dObs = m_nObsKind == 1 ? 2.0 / std::abs(m_ratios.dObsTopC - m_ratios.dObsBottomC) : 1.0;
  const double dWeight = dSource * dObs / ((0.5 * eps - 0.25) * (m_nObsKind == 2 ? 1.0 : eps));
  const double z = q * dNear, step = kPi * dNear * (m_dAnisotropy / (m_dThickness * m_dThickness)) * eps / q;
  return dShare * dWeight * std::sqrt(kPi / (2.0 * z)) * std::exp(-z - 0.5 * step);
}

// K0(q hypot(s, h)) is analytic in s but at s = +-i h: a panel keeps its half length within
// 0.6 of the distance from its centre to those points (Gauss-Legendre's 20 points then err by
// 3^-40 of the kernel) and q across it within kTrenchPanelDecay; 10 points serve within 0.3 and
// 2 (6.5^-20). Within r_w of the well's centre the kernel is K0(q r_w); panels on which K0 has
// fallen by kTailPsiEnd e-folds from the nearest distance's are left out.
double CSolNeuman1974Trench::OffLineMeanK0(double q, double a, double e, double h) const {
  const double rw = m_src.dWellRadius;
  const double dNear = NearestDistance(a, e, h);
  if (q * dNear > kUnderflowExpArg) return 0.0;
  const double dEnd = q * dNear + kTailPsiEnd;
  const auto kernel = [&](double s) {
    return BesselK0(std::min(q * std::max(std::hypot(s, h), rw), kMaxExpArg), kBesselPlain);
  };
  double dSum = 0.0;
  // The panels of lo < s < hi, on one side of the stretch within r_w.
  const auto stretch = [&](double lo, double hi) {
    while (lo < hi) {
      double len = hi - lo;
      while (!(0.5 * len <= 0.6 * std::hypot(lo + 0.5 * len, h) && q * len <= kTrenchPanelDecay)) len *= 0.5;
      const double nearest = lo <= 0.0 && lo + len >= 0.0 ? h : std::min(std::abs(lo), std::abs(lo + len));
      if (q * std::max(std::hypot(nearest, h), rw) <= dEnd) {
        const bool bShort = 0.5 * len <= 0.3 * std::hypot(lo + 0.5 * len, h) && q * len <= 2.0;
        dSum += bShort ? GaussLegendreSum(lo, lo + len, quad_rules::kGaussLegendre10Nodes,
                                          quad_rules::kGaussLegendre10Weights, 5, kernel)
                       : GaussLegendreSum(lo, lo + len, quad_rules::kGaussLegendre20Nodes,
                                          quad_rules::kGaussLegendre20Weights, 10, kernel);
      } else if (lo >= 0.0) {
        break;  // farther on it falls further
      }
      lo += len;
    }
  };
  const double w = h < rw ? std::sqrt(rw * rw - h * h) : 0.0;
  if (w > 0.0 && a < w && e > -w) {
    const double lo = std::max(a, -w), hi = std::min(e, w);
    dSum += (hi - lo) * BesselK0(std::min(q * rw, kMaxExpArg), kBesselPlain);
    if (a < lo) stretch(a, lo);
    if (hi < e) stretch(hi, e);
  } else {
    stretch(a, e);
  }
  return dSum / (e - a);
}

double CSolNeuman1974Trench::LineMeanK0(double q, double a, double e) const {
  // Within the well's radius of the point the distance is the radius, as for a point.
  const double rw = m_src.dWellRadius;
  // K0 (from 705.3) and its tail integral (e^-x) are 0 in double beyond kUnderflowExpArg:
  // every one below is 0 once the nearest distance's argument is beyond it.
  if (q * (a >= rw ? a : e <= -rw ? -e : rw) > kUnderflowExpArg) return 0.0;
  if (a >= rw) return IntegralK0Between(q, a, e) / (e - a);
  if (e <= -rw) return IntegralK0Between(q, -e, -a) / (e - a);
  // The trench reaches within the well's radius of the point.
  const double K0w = BesselK0(std::min(q * rw, kMaxExpArg), kBesselPlain);
  // The integral of K0(q max(s, rw)) over 0 < s < d.
  std::optional<double> lower;
  const auto fromZero = [&](double d) {
    return d <= rw ? d * K0w : rw * K0w + IntegralK0Between(q, rw, d, &lower);
  };
  double v;
  if (a >= 0.0)
    v = fromZero(e) - fromZero(a);
  else if (e <= 0.0)
    v = fromZero(-a) - fromZero(-e);
  else if (const double w = q * rw; w >= 1.0 && -a > rw && e > rw && !ShortPiece(w, -q * a) && !ShortPiece(w, q * e))
    // Through the point both stretches' integrals are tails' differences from r_w, whose tail
    // is taken once, and a tail below e^-40 of it is left out.
    v = 2.0 * rw * K0w + (2.0 * IntegralK0Tail(w) - FarTail(w, -q * a) - FarTail(w, q * e)) / q;
  else
    v = fromZero(-a) + fromZero(e);
  return v / (e - a);
}

// The sum of the series' terms w_n mean K0(q_n max(|s|, r_w)) on the trench's line, the
// trench over a < s < e: the first terms one by one, those from the nFirst-th on by their
// modes (see SplitModes; both wells fully screened, sin^2(eps) / eps has only modes that
// do not turn), each mode's G(n) a smooth function of the index. The modes that turn are
// summed forward from the nFirst-th term by Levin's t-transformation of its
// kTailDifferences + 1 terms there. Those that do not are summed by Gregory's formula:
// the integral of their interpolant over the index and the end correction at the tail's
// first term. With dx = (eps^2 + c^2 + c) / (pi (eps^2 + c^2)) d eps and the norm
// eps (eps^2 + c^2 + c) / (2 (eps^2 + c^2)) at the roots the integral is
// (2/pi) int kappa e^(i omega phi) mean K0(q(eps) s) / eps^(1 + nPower) d eps from the
// tail's first root on (for full screens the modes' sum is sin^2 phi = c^2 / (eps^2 + c^2));
// its integrand is singular at eps = +-i c and where q = 0, both on the imaginary axis, and
// its panels keep to a factor e in eps and to the decay of K0 at the trench's nearest
// point. The integral ends where K0 there is below 1e-17 of its start; where the point
// lies on the trench (or within r_w of it) the terms fall off as a power of the index
// alone (the mean of K0 as 1 / q) until q r_w grows beyond 1, and the nearest point is
// r_w away. False where the series is too short for its tail to pay, or the least turn too
// small for Levin's sum within kTrenchOutrightTerms terms (the outright sums take those).
bool CSolNeuman1974Trench::LineSeries(double p, double c, double a, double e, double& dValue) const {
  // The series of the mean's power series is set up by the first q it serves: none where the sums refuse.
  std::optional<CLineMeanK0Series> series;
  const auto mean = [&](double q) {
    if (!series) series.emplace(a, e, m_src.dWellRadius);
    return series->Covers(q) ? (*series)(q) : LineMeanK0(q, a, e);
  };
  return ModeSeries(p, c, mean, NearestDistance(a, e, 0.0), std::max({-a, e, m_src.dWellRadius}), true, dValue);
}

bool CSolNeuman1974Trench::ModeSeries(double p, double c, FunctionRef<double(double)> mean, double dNear,
                                      double dFar, bool bOutright, double& dValue) const {
  TailMode modes[kMaxModes];
  int nModes = 0;
  ScreenModes(m_ratios, m_bSrcPartial, m_nObsKind, modes, nModes);
  // The least turn of the modes Levin's sums take, the greatest of the slow ones, and one group
  // of slow modes for each of their turns.
  double dLeast = 1.0, dSlowest = 0.0;
  CStillModes slow[kMaxModes];
  double slowTurns[kMaxModes];
  int nSlow = 0;
  for (int j = 0; j < nModes; ++j) {
    const double turn = modes[j].turn;
    if (std::abs(turn) > kTrenchSlowTurn) {
      dLeast = std::min(dLeast, std::abs(turn));
    } else if (turn != 0.0 && std::none_of(slowTurns, slowTurns + nSlow, [&](double t) { return SameTurn(t, turn); })) {
      slowTurns[nSlow] = turn;
      slow[nSlow++] = CStillModes(modes, nModes, turn);
      dSlowest = std::max(dSlowest, std::abs(turn));
    }
  }
  // Compared in double first: a turn that nearly vanishes (two screen edges that nearly
  // meet) puts Levin's start beyond any int.
  const double dFirst = std::max<double>(kTrenchTailStart, kTrenchLevinReach / dLeast);
  const double dReach = ReachCount(p, dNear);
  if (nModes == 0 || dFirst >= kTrenchOutrightTerms || dReach < std::max<double>(kTrenchGregoryTerms, 2.0 * dFirst) ||
      dReach * dSlowest > (bOutright && dNear <= kTrenchOutrightNear ? kTrenchSlowWavesNear : kTrenchSlowWaves))
    return false;
  const int nFirst = static_cast<int>(dFirst);
  const int nPower = m_nObsKind == 2 ? 0 : 1;
  const double b = m_dThickness;
  const double dStorage = m_dStorativity / m_dTransmissivity;
  const double dVertical = m_dAnisotropy / (b * b);
  const auto rootOf = [&](double eps) { return std::sqrt(p * dStorage + dVertical * eps * eps); };
  Complex lower[kMaxModes][kTailDifferences + 1];
  // The modes' G at the root eps of index n, into G[j][k].
  // The first terms' q, from rootOf(0) to below rootOf((nFirst + kTailDifferences) pi), may lie in a
  // band narrow enough for the mean's interpolant (see CBandMean).
  CBandMean band;
  const bool bBand = band.Set(rootOf(0.0), rootOf((nFirst + kTailDifferences) * kPi), dFar, mean);
  const auto firstMean = [&](double q) { return bBand ? band(q) : mean(q); };
  const auto sample = [&](double eps, double sn, double cs, int n, Complex (*G)[kTailDifferences + 1], int k) {
    const double g = firstMean(rootOf(eps)) / ScaledModeNorm(eps, sn, cs) / (nPower == 1 ? eps : 1.0);
    const double phi = eps - (n - 1) * kPi;
    Complex turns[kMaxModes];
    ModeTurns(modes, nModes, Complex(phi), turns);
    for (int j = 0; j < nModes; ++j) G[j][k] = modes[j].kappa * (turns[j] * g);
  };
  double dSum = 0.0;
  CScreenEnds<double> ends;
  AddScreenEnds(ends);
  CRootWalk<double> roots(c);
  double eps = 0.0, sn, cs, before = 0.0, eFirst = 0.0;
  for (int n = 1; n <= nFirst + kTailDifferences; ++n) {
    eps = roots.Next(n, sn, cs);
    if (roots.Form() == 0) SinCos(eps, sn, cs);  // afresh, as in the trench's transform
    if (n == nFirst) eFirst = eps;
    if (n < nFirst) {
      ends.AtRoot(eps, before, n - 1);
      before = eps;
      dSum += TermWeight(eps, sn, cs, ends) * firstMean(rootOf(eps));
    } else {
      sample(eps, sn, cs, n, lower, n - nFirst);
    }
  }
  // z^(n - 1) for the modes' turns, its angle taken modulo 2 pi before the product with pi.
  const auto power = [](double turn, int n) { return std::polar(1.0, kPi * std::remainder(turn * (n - 1), 2.0)); };
  Complex v = 0.0, still[kTailDifferences + 1] = {};
  bool bStill = false;
  // A mode of -omega has its opposite's kappa, turns and terms conjugate (kappa is real or
  // imaginary as its opposite's is), and Levin's sum of conjugate terms is the conjugate
  // sum to the bit: it takes its opposite's, half the sums where the series keeps only
  // its real part.
  Complex levin[kMaxModes];
  for (int j = 0; j < nModes; ++j) {
    if (modes[j].turn == 0.0) {
      bStill = true;
      for (int k = 0; k <= kTailDifferences; ++k) still[k] += lower[j][k];
      continue;
    }
    if (std::abs(modes[j].turn) <= kTrenchSlowTurn) {
      bStill = true;
      for (int k = 0; k <= kTailDifferences; ++k) still[k] += power(modes[j].turn, nFirst + k) * lower[j][k];
      continue;
    }
    if (const int k = modes[j].nOpposite; k >= 0) {
      levin[j] = std::conj(levin[k]);
    } else {
      const Complex z = std::polar(1.0, kPi * modes[j].turn);
      levin[j] = power(modes[j].turn, nFirst) * LevinSum(lower[j], z, nFirst);
    }
    v += levin[j];
  }
  if (!bStill) {
    dValue = dSum + v.real();
    return true;
  }
  v += GregoryEnd(still);
  const double dEnd = rootOf(eFirst) * dNear + kTailPsiEnd;
  double dIntegral = 0.0;
  const CStillModes stillModes(modes, nModes);
  // What the integral leaves beyond eps = lo is below (2/pi) M K0(q d) q / (lo^(2 + nPower)
  // (Kz/Kr) / b^2 d) at q = q(lo), d the nearest distance and M the modes' bound: K0 at every
  // distance from d on falls at least as e^(-(q' - q) d), q' grows with eps at least as fast
  // as at lo, and K0(z) < sqrt(pi / 2z) e^-z. The integral ends where that is below
  // kTrenchNegligible of the series so far, often some panels before K0 at the nearest point
  // has fallen by kTailPsiEnd e-folds from the integral's start.
  double dModes = std::abs(stillModes.flat) + std::abs(stillModes.up) + std::abs(stillModes.down);
  for (int i = 0; i < nSlow; ++i) dModes += std::abs(slow[i].flat) + std::abs(slow[i].up) + std::abs(slow[i].down);
  const auto beyond = [&](double lo) {
    const double q = rootOf(lo), z = q * dNear;
    return (2.0 / kPi) * dModes * std::sqrt(kPi / (2.0 * z)) * std::exp(-z) * q /
           (lo * lo * (nPower == 1 ? lo : 1.0) * dVertical * dNear);
  };
  // Each node takes e^(2 i phi) once for every group, and the wave of a slow turn whose
  // opposite it has already taken as that one's conjugate (a screen's ends mirrored about
  // the piezometer give both): sin is odd to the bit.
  bool bEvenTurns = stillModes.bTurns;
  int mirror[kMaxModes];
  for (int i = 0; i < nSlow; ++i) {
    bEvenTurns = bEvenTurns || slow[i].bTurns;
    mirror[i] = static_cast<int>(std::find(slowTurns, slowTurns + i, -slowTurns[i]) - slowTurns);
    if (mirror[i] == i) mirror[i] = -1;
  }
  // It also ends where each panel beyond lies below UnmovedBy(dIntegral) (beyond times pi/2 bounds
  // the integral of the integrand's modulus there, and so each panel's Gauss sum but for its
  // rounding): added one by one they would leave the integral's bits as they are.
  for (double lo = eFirst; rootOf(lo) * dNear < dEnd;) {
    const double dBeyond = beyond(lo);
    if (dBeyond <= kTrenchNegligible * std::abs(dSum + v.real() + dIntegral * (2.0 / kPi)) ||
        dBeyond * (kPi / 2.0) < UnmovedBy(dIntegral))
      break;
    // The eps where q has grown by kTrenchPanelDecay / dNear: at most (40 / that) + 1 such
    // panels before the cut. It stays at lo only where q dNear is beyond 1e15, K0 nought.
    const double qReach = rootOf(lo) + kTrenchPanelDecay / dNear;
    const double eReach = std::sqrt(std::max(qReach * qReach - p * dStorage, 0.0) / dVertical);
    // ... and to two waves of the slowest mode that turns.
    const double hi = std::min({lo * kTrenchPanelRatio, eReach, nSlow > 0 ? lo + 4.0 * kPi / dSlowest : eReach});
    if (!(hi > lo)) break;
    // In the logarithm of eps, where the integrand's singularities lie pi/2 off the real axis.
    dIntegral += GaussLegendreSum(std::log(lo), std::log(hi), quad_rules::kGaussLegendre20Nodes,
                                  quad_rules::kGaussLegendre20Weights, 10, [&](double t) {
                                    const double x = std::exp(t);
                                    Complex q = 0.0, qInverse = 0.0;
                                    if (bEvenTurns) {
                                      q = EvenTurn(2.0, Complex(c / x));
                                      qInverse = Divide(Complex(1.0), q);
                                    }
                                    Complex modesAt = stillModes.At(q, qInverse);
                                    Complex waves[kMaxModes];
                                    for (int i = 0; i < nSlow; ++i) {
                                      waves[i] = mirror[i] >= 0 ? std::conj(waves[mirror[i]])
                                                                : std::polar(1.0, slowTurns[i] * x);
                                      modesAt += waves[i] * slow[i].At(q, qInverse);
                                    }
                                    return modesAt.real() * mean(rootOf(x)) / (nPower == 1 ? x : 1.0);
                                  });
    lo = hi;
  }
  dValue = dSum + v.real() + dIntegral * (2.0 / kPi);
  return true;
}

// The series on the trench's line where its modes turn too slowly for LineSeries' sums and
// it runs to kTrenchOutrightTerms terms or more: its first kTrenchOutrightStart terms one by
// one and those beyond outright along rays of the index (see WaterTableTail), the kernel the
// mean of K0 over the trench at complex q (see CComplexLineMeanK0). False where that does
// not apply.
bool CSolNeuman1974Trench::LineOutright(double p, double c, double a, double e, double& dValue) const {
  const double dNear = NearestDistance(a, e, 0.0);
  if (ReachCount(p, dNear) < kTrenchOutrightTerms) return false;
  TailMode modes[kMaxModes];
  int nModes = 0;
  ScreenModes(m_ratios, m_bSrcPartial, m_nObsKind, modes, nModes);
  if (nModes == 0) return false;
  const double b = m_dThickness;
  const double dStorage = m_dStorativity / m_dTransmissivity;
  const double dVertical = m_dAnisotropy / (b * b);
  CScreenEnds<double> ends;
  AddScreenEnds(ends);
  CRootWalk<double> roots(c);
  double eps = 0.0, sn, cs, before = 0.0, dSum = 0.0;
  for (int n = 1; n <= kTrenchOutrightStart; ++n) {
    eps = roots.Next(n, sn, cs);
    if (roots.Form() == 0) SinCos(eps, sn, cs);  // afresh, as in the trench's transform
    ends.AtRoot(eps, before, n - 1);
    before = eps;
    dSum += TermWeight(eps, sn, cs, ends) * LineMeanK0(std::sqrt(p * dStorage + dVertical * eps * eps), a, e);
  }
  const double rw = m_src.dWellRadius;
  const CComplexLineMeanK0 mean(a, e, rw);
  const auto newKernel = [&mean] { return [&mean](Complex q) { return mean(q); }; };
  // The rays by the shared rules' panels (20 points where the kernel falls slowly) and Gauss-Laguerre's
  // rest: the kernel is asked half as often (11.3 M instructions a value down to 6.5 M, T = 6e-9 at t = 1e6),
  // the transform moves by 1e-15 of itself, within the reference tables' margins as before.
  const WaterTableTailGeometry g{.vertical = dVertical, .distance = dNear, .longPanels = true};
  const int nPower = m_nObsKind == 2 ? 0 : 1;
  dSum += WaterTableTail<double>(g, CModesBeyond(modes, nModes, nPower, Complex(c)), Complex(p * dStorage), Complex(c),
                                 Complex(eps), newKernel);
  dValue = dSum;
  return true;
}

double CSolNeuman1974Trench::NearestDistance(double a, double e, double h) const {
  return std::max(std::hypot(std::max({a, -e, 0.0}), h), m_src.dWellRadius);
}

double CSolNeuman1974Trench::ReachCount(double p, double dNear) const {
  const double dStorage = m_dStorativity / m_dTransmissivity;
  const double q0 = std::sqrt(p * dStorage);
  const double qEnd = q0 + kTailPsiEnd / dNear;
  const double dVertical = m_dAnisotropy / (m_dThickness * m_dThickness);
  return std::sqrt((qEnd - q0) * (qEnd + q0) / dVertical) / kPi + 1.0;
}

double CSolNeuman1974Trench::Integrand(double x) {
  const double dy = m_obs.dY - m_src.dY;
  const double rho = std::max(std::sqrt(x * x + dy * dy), m_src.dWellRadius);
  double dSum = 0.0;
  for (size_t k = 0; k < m_termWeights.size(); ++k) {
    dSum += m_termWeights[k] * BesselK0(std::min(m_termRoots[k] * rho, kMaxExpArg), kBesselPlain);
  }
  return dSum;
}

}  // namespace veld


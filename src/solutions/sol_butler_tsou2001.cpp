// Butler-Tsou (2001) stream-strip solution and its dike variant.

#include "solutions/sol_butler_tsou2001.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/complex_arithmetic.h"
#include "numerics/laplace_inversion.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/common_param_rows.h"

namespace veld {

namespace {

constexpr int kKindLeakance = 8;
constexpr const char* kMsgWellAcrossStream =
    "The pumping well stands in the stream strip or beyond it, outside its own zone.\nThe drawdown is "
    "computed "
    "for the well on the stream's edge.\n\nExecution continuing...";
constexpr int kMaxFourierIntervals = 50;
constexpr double kFourierTolerance = 1e-5;
constexpr double kFourierDecayEnd = 40.0;
constexpr double kResolvedPeak = 3e-3;
// Talbot's sum leaves each interval's integral about 1e-6 of itself off: where the
// intervals cancel (before the drawdown arrives) a change of the accelerated sum below
// 1e-8 of the largest of them is no change, whatever the sum's own size.
constexpr double kTermFloor = 1e-8;
// What the Fourier sum leaves of the drawdown beside the well and its image in a near far
// edge (added whole) is held to this share of theirs: a tenth of what the sum's own
// tolerance allows.
constexpr double kPairShare = 1e-6;

constexpr ParamRow RowZoneT(int nKind) {
  return {kSlotZoneT, 214, nKind, 1e-20, 1e10, ParamMember(&CSolButlerTsou2001::m_dZoneT)};
}
constexpr ParamRow kRowZoneS = {kSlotZoneS, 215, kKindDimensionless,
                                1e-20,      1.0, ParamMember(&CSolButlerTsou2001::m_dZoneS)};
#define VELD_STREAM_ROWS                                                                                 \
  {kSlotStreamLeakance, 220, kKindLeakance, 0.0, 1e10, ParamMember(&CSolButlerTsou2001::m_dLeakance)},   \
      {kSlotStreamX, 218, kKindLength, -1e300, 1e300, ParamMember(&CSolButlerTsou2001::m_dStreamX)},     \
      {kSlotStreamWidth, 219, kKindLength, 0.0, 1e10, ParamMember(&CSolButlerTsou2001::m_dStreamWidth)}, \
      {kSlotOuterX, 221, kKindLength, -1e300, 1e300, ParamMember(&CSolButlerTsou2001::m_dOuterX)}, {     \
    kSlotOuterWidth, 222, kKindLength, 1.0, 1e100, ParamMember(&CSolButlerTsou2001::m_dOuterWidth)       \
  }
constexpr ParamRow kRows[] = {kParamRowT, kParamRowS, VELD_STREAM_ROWS};
constexpr ParamRow kDikeRows[] = {kParamRowT, kParamRowS, RowZoneT(kKindTransmissivity), kRowZoneS,
                                  VELD_STREAM_ROWS};
#undef VELD_STREAM_ROWS

// Beyond this argument exp(-z) is below 1e-17, lost to rounding beside 1 (every such
// factor below is added to terms of size 1): it is taken as 0, which spares its sine and
// cosine.
constexpr double kNegligibleExpArg = 40.0;

// Where a mode's argument is small its difference from 1 is all the transform has:
// e^x and e^x - 1 from one exponential. e^x - 1 rounded is 1e-16/|x| of itself off: below
// 1e-4 it is taken from expm1 (dearer than exp, and seldom needed).
constexpr double kSmallModeArg = 1e-4;
inline void ExpAndExcess(double x, double& e, double& em) {
  if (std::fabs(x) < kSmallModeArg) {
    em = std::expm1(x);
    e = 1.0 + em;
  } else {
    e = std::exp(x);
    em = e - 1.0;
  }
}

// exp(-z) and 1 - exp(-z) for Re z >= 0, both to full precision; 0 and 1 where exp(-z)
// is lost beside 1. 1 - e^-x cos y is (1 - e^-x) + e^-x (1 - cos y), a
// sum of two terms of one sign.
void SmallExpAndComplement(double z, double& e, double& om) {
  if (z > kNegligibleExpArg) {
    e = 0.0;
    om = 1.0;
    return;
  }
  double em;
  ExpAndExcess(-z, e, em);
  om = -em;
}

inline void SmallExpAndComplement(Complex z, Complex& e, Complex& om) {
  if (z.real() > kNegligibleExpArg) {
    e = 0.0;
    om = 1.0;
    return;
  }
  e = Exp(-z);
  om = {1.0 - e.real(), -e.imag()};
  if (z.real() < kSmallModeArg) {
    double m, em;
    ExpAndExcess(-z.real(), m, em);
    const double c = e.real() / m, s = -e.imag() / m;
    // 1 - cos y rounded is 1e-16/y^2 of itself off.
    const double omc = c > 0.99 ? s * s / (1.0 + c) : 1.0 - c;
    om.real(m * omc - em);
  }
}

// ExpPair for Re z >= 0 with sinh z besides, to full precision where z is small (e^z -
// e^-z would leave it to rounding): sinh x = (e^x - 1) (1 + e^-x) / 2.
void ExpPairSinh(double z, double& dPlus, double& dMinus, double& dSinh) {
  double em;
  ExpAndExcess(z, dPlus, em);
  dMinus = 1.0 / dPlus;
  dSinh = 0.5 * em * (1.0 + dMinus);
}

void ExpPairSinh(Complex z, Complex& plus, Complex& minus, Complex& sinhZ) {
  double m, em, s, c;
  ExpAndExcess(z.real(), m, em);
  const double mInv = 1.0 / m;
  SinCos(z.imag(), s, c);
  plus = {m * c, m * s};
  minus = {c * mInv, -s * mInv};
  sinhZ = {0.5 * em * (1.0 + mInv) * c, 0.5 * (m + mInv) * s};
}

// e^(-d3 a) + e^(-d3 b), b >= a >= 0: the well's mode and its image's in the far edge. An
// image more than 60 decay lengths beyond the well is below 1e-26 of it and left out, with
// its sine and cosine: a far edge at 1e85 took the library's range reduction at every node.
template <class V>
V WellAndImage(V d3, double a, double b) {
  constexpr double kImageBeyond = 60.0;
  const double re = std::real(d3);
  if (re * (b - a) > kImageBeyond && re * a < kMaxExpArg - kImageBeyond) return ClampedExp(-d3 * a);
  return ClampedExp(-d3 * a) + ClampedExp(-d3 * b);
}

// Ein(u) = E1(u) + gamma + ln u, the entire part of the exponential integral: its
// alternating series up to u = 4 (terms at most 2.7, the sum about 2), beyond from E1.
double EntireExpIntegral(double u) {
  if (u > 4.0) return WellFunctionW(u) + std::numbers::egamma + std::log(u);
  double dTerm = 1.0, dSum = 0.0;
  for (int k = 1; k <= 60; ++k) {
    dTerm *= -u / k;  // (-u)^k / k!
    dSum -= dTerm / k;
    if (std::abs(dTerm) < 1e-17 * std::abs(dSum)) break;
  }
  return dSum;
}

// The line source's drawdown in the well's zone, E1(r^2 / (4 D3 t)) / 4, at squared
// distance r2a less that at r2b (dFourDt = 4 D3 t): the log of their ratio and what
// the front adds to it, whole where both points are ahead of the front (beyond u = 4).
// Late, it is the log alone; early, the log left the drawdown near the well's line
// 1e-3 off at t = 1e-3, and a point along the strips 5e-3 at its front.
double LineSourceDifference(double r2a, double r2b, double dFourDt) {
  const double ua = r2a / dFourDt, ub = r2b / dFourDt;
  if (ua > 4.0 && ub > 4.0) return (WellFunctionW(ua) - WellFunctionW(ub)) / 4.0;
  return 0.25 * std::log(r2b / r2a) + (EntireExpIntegral(ua) - EntireExpIntegral(ub)) / 4.0;
}

// Samples of the Talbot contour at each wave number: within 1e-6 of the rise at every
// time, well below what the recovery's tail needs.
constexpr int kTalbotSamples = 10;

// fn at x = w sinh u, times dx/du: a peak at 0 of width w and the tail beyond it, whose
// scale grows with x, both turn smooth in u.
class CSinhMapped : public CIntegrator {
public:
  CSinhMapped(CIntegrator& fn, double w) : m_fn(fn), m_dWidth(w) {
    RelTolerance = fn.RelTolerance;
    AbsTolerance = fn.AbsTolerance;
    SubdivisionLimit = fn.SubdivisionLimit;
  }
  double Integrand(double u) override {
    const double e = std::exp(u), eInv = 1.0 / e;
    return m_fn.Integrand(0.5 * m_dWidth * (e - eInv)) * 0.5 * m_dWidth * (e + eInv);
  }

private:
  CIntegrator& m_fn;
  double m_dWidth;
};

// A transform that settles slowly peaks at wave number 0 within a width of the order
// of its decay length's inverse: the adaptive rule's first samples over the whole first
// interval can step over all of such a peak and find the integrand flat. In u, with
// x = w sinh u, the peak takes the first unit and the rest of the interval the
// logarithm of its length over w: one integral the rule resolves (pieces growing fourfold
// from the peak, each integrated on its own, took several times the samples).
double FirstInterval(CIntegrator& fn, double b, double dPeakWidth) {
  if (!(dPeakWidth < 0.25 * b)) return fn.Integrate(0.0, b);
  const double w = std::max(dPeakWidth, b * 1e-30);
  CSinhMapped mapped(fn, w);
  const double v = mapped.Integrate(0.0, std::asinh(b / w));
  fn.ErrorCode = mapped.ErrorCode;
  fn.ErrorEstimate = mapped.ErrorEstimate;
  return v;
}

}  // namespace

double StripFourierIntegral(CIntegrator& fn, double dStep, bool bFirstRule, double dPeakWidth, double dEnd,
                            double dTermFloor) {
  double a = 0.0, b = 0.5 * kPi;
  if (dEnd <= b) {
    // Every interval but the first would be 0: one integral, held to what the sum of
    // intervals is held to (the rule's own tolerance would leave it 1e-4 off).
    const double dTolerance = fn.RelTolerance;
    fn.RelTolerance = std::min(dTolerance, kFourierTolerance);
    const double v = FirstInterval(fn, dEnd, dPeakWidth);
    fn.RelTolerance = dTolerance;
    return v;
  }
  CSeriesAccelerator accel;
  double partial = 0.0, base = 0.0, accelerated = 0.0, result = 0.0, first = 0.0;
  double previous = -1.0, largest = 0.0;
  int j = 0;
  for (int n = 0; n < kMaxFourierIntervals; ++n) {
    const double v = n == 0 ? FirstInterval(fn, b, dPeakWidth) : fn.Integrate(a, b);
    a = b;
    b += dStep;
    if (n == 0) first = v;
    if (bFirstRule && n == 1 && std::abs(first) > 1e4 * std::abs(v)) return first + v;
    partial += v;
    largest = std::max(largest, std::abs(v));
    if (std::abs(v) > previous) {
      // The terms grow: what came so far is the base, the acceleration starts anew.
      base = partial;
      result = base;
      j = 0;
    } else {
      accelerated = accel.SeriesAccelerate(accelerated, v, ++j);
      const double next = base + accelerated;
      const double change = std::abs(next - result);
      const bool bDone = change <= kFourierTolerance * std::abs(next) || change <= dTermFloor * largest;
      result = next;
      if (bDone) break;
    }
    previous = std::abs(v);
  }
  return result;
}

CSolButlerTsou2001::CSolButlerTsou2001() {
  SetIdentity({kGroupConfined, 31, 223, "Butler-Tsou (2001)",
               "Type curve solution for a pumping/recovery test in a confined aquifer with variable rate and "
               "partial penetration.",
               "Butler-Tsou (2001)", "ButlerTsou"});
  m_bComposite = true;
  m_bRecovery = true;
  m_bImageWells = true;
  m_bMatchSpare = true;
  m_bLineSource = true;
  m_bVariableRate = true;
  m_bAgarwal = true;
  m_nFamilyKind = 1;
  m_nParamCount = 7;
  m_paramRows = kRows;
  m_function.SetNotifier(GetNumericsNotifier());
}

int CSolButlerTsou2001::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  SetFamilySelection(host, 0, {}, {});
  return m_nParamCount;
}

double CSolButlerTsou2001::DimensionlessDrawdown(double t) {
  m_dOuterX = std::min(m_dOuterX, m_dStreamX - m_dStreamWidth);
  const double rw = m_src.dWellRadius;
  // The well stands in its own zone, beside the stream. On the stream's edge it is at
  // that zone's limit, which the transform holds (there the zone's two modes are 1).
  // Across the edge, in the stream strip or beyond, the strips hold no well: it is taken
  // to the edge, and the user is told (once while it stays across).
  const double xw = m_src.dX - m_dStreamX;
  if (!(xw >= 0.0)) {
    if (!m_bAcrossEdgeTold) Notify(SolutionNotice::Message, kMsgWellAcrossStream);
    m_bAcrossEdgeTold = true;
  } else {
    m_bAcrossEdgeTold = false;
  }
  m_dXw = std::max(xw, 0.0);
  m_dDist1 = std::abs(m_dOuterX - m_dStreamX);
  // The far boundary stands beyond the well, as the near one beyond the stream: a
  // narrower strip would leave the pumping well outside the aquifer.
  m_dDist2 = std::max(m_dOuterWidth + m_dOuterX - m_dStreamX, m_dXw + rw);
  // A point beyond a no-flow boundary is not in the aquifer: it reads the head at
  // the boundary (the transform grows without bound out there).
  double xo = std::clamp(m_obs.dX - m_dStreamX, -m_dDist1, m_dDist2);
  const double dy = m_src.dY - m_obs.dY;
  // A point within the well's radius reads the drawdown at the radius. One along the
  // strips from the well (on its x, farther than the radius) stays where it is: moved a
  // radius across, as any point on the well's x once was, it read 3 % low 0.3 m from the
  // well; the near-line step below holds it.
  if (std::hypot(m_dXw - xo, dy) < rw) xo = xo < m_dXw ? m_dXw - rw : m_dXw + rw;
  // With the far edge nearer the point than the stream is (the well's image in it, at
  // 2 d2 - xw, nearer than the stream's at -xw), the well and that image are two line
  // sources whose transforms fall off as slowly as the point is near them: they leave
  // the Fourier sum, and their drawdowns, Theis's at r and at the image's r, are added
  // whole. What the sum keeps falls off as the point's distance from the next image,
  // beyond the stream or the far edge's twice.
  const double dImageX = 2.0 * m_dDist2 - xo - m_dXw;
  const bool bPairOut = xo >= 0.0 && dImageX < m_dXw;
  const double e = bPairOut ? 0.0 : std::abs(0.003 * m_dXw);
  const double dx = m_dXw - xo;
  // Close to the well's line across the strips the integrand decays too slowly:
  // evaluate a little way off and add the radial difference of the line source.
  double r2Point = 0.0, r2Shifted = 0.0;  // squared distances from the well; equal: no step
  if (std::abs(dx) < e) {
    r2Point = dx * dx + dy * dy;
    r2Shifted = e * e + dy * dy;
    xo = xo < m_dXw ? m_dXw - e : m_dXw + e;
  }
  m_dXo = xo;
  // Along the same line across the strips k = x/dy is undefined: a hundredth of the
  // distance across over which the transform falls off scales the wave numbers there,
  // and the cosine turns with the true dy (standing in for it, as it once did, left the
  // drawdown 7e-5 off).
  const double dDecay = bPairOut ? std::min(xo + m_dXw, 2.0 * m_dDist2 - xo + m_dXw) : std::abs(m_dXw - xo);
  m_dDy = std::max(std::abs(dy), 0.01 * dDecay);
  m_dCosineScale = std::abs(dy) / m_dDy;

  m_dD1 = SideT() / SideS();
  m_dD2 = m_dTransmissivity / m_dStorativity;
  m_dD3 = m_dD1;
  m_dT1T = SideT() / m_dTransmissivity;
  m_dTT3 = m_dTransmissivity / SideT();
  m_dLambda = m_dLeakance / m_dTransmissivity;
  m_dTime = ElapsedTime(t);
  if (!(m_dTime > 0.0)) return 0.0;
  const double dFourDt = 4.0 * m_dD3 * m_dTime;
  double c = 0.0;  // what the Fourier sum leaves out
  if (bPairOut)
    c = 0.25 * (WellFunctionW((dx * dx + dy * dy) / dFourDt) +
                WellFunctionW((dImageX * dImageX + dy * dy) / dFourDt));
  else if (r2Point != r2Shifted)
    c = LineSourceDifference(r2Point, r2Shifted, dFourDt);
  const TalbotRule& rule = TalbotRuleOf();
  m_nodes.resize(rule.nodes.size());
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    const Complex p = rule.nodes[i] / m_dTime;
    m_nodes[i] = {p / m_dD3, p / m_dD2 + m_dLambda, 1.0 / p, rule.weights[i] / m_dTime};
  }
  // The transform below is that of the head change (negative for a pumping
  // well) while c and the callers count drawdown positive.
  // A pumping well only lowers the head: what the Fourier sum of inversions leaves
  // below 0 before the drawdown arrives is its error about nothing.
  // At wave number k every zone's transform falls off at least as exp(-k |xw - xo|),
  // the distance across to the well's line: beyond exp(-40) nothing is left of the sum
  // (with the point near that line, dy small, that is well inside the first interval).
  // Where that falls within the first interval the integrand falls by exp(-40) across it,
  // steeper than the adaptive rule's first samples see (they took such a fall, smooth, for
  // resolved and left the drawdown 2e-4 off): its decay length is the peak's width to map.
  const double dEnd = kFourierDecayEnd * m_dDy / dDecay;
  const double dFirst = std::min(dEnd, 0.5 * kPi);
  double dPeak = dEnd <= 0.5 * kPi ? std::min(PeakWidth(dFirst), dEnd / kFourierDecayEnd) : PeakWidth(dFirst);
  // The pair's transform, left out, peaks at k = 0 within 1/sqrt(D3 t) as 1/sqrt(k^2 + p/D3):
  // where the strips hold the head there, what the sum keeps has that peak with its sign
  // turned.
  if (bPairOut) {
    const double dPairPeak = m_dDy / std::sqrt(m_dD3 * m_dTime);
    if (dPairPeak < kResolvedPeak * dFirst) dPeak = std::min(dPeak, dPairPeak);
  }
  // With the pair out, what the sum keeps is often nothing but rounding (the next image
  // not yet felt): held to a share of the drawdown the pair gives, not of itself. Where the
  // rest of the strips takes most of that back (a leaky stream holding the head) the share
  // is of the drawdown left, from a second sum.
  const double dAbsTolerance = m_function.AbsTolerance;
  m_bEdgePairOut = bPairOut;
  double dSum = 0.0;
  double dScale = c;
  for (int nPass = 0; nPass < 3; ++nPass) {
    m_function.AbsTolerance = bPairOut ? std::max(dAbsTolerance, kPairShare * dScale * m_dDy) : dAbsTolerance;
    dSum = StripFourierIntegral(m_function, kPi, true, dPeak, dEnd, kTermFloor);
    const double dLeft = -dSum / m_dDy + c;
    if (!bPairOut || !(dLeft > 0.0 && dLeft < 0.1 * dScale)) break;
    dScale = dLeft;
  }
  m_function.AbsTolerance = dAbsTolerance;
  m_bEdgePairOut = false;
  return std::max(-dSum / m_dDy + c, 0.0);
}

double CSolButlerTsou2001::PeakWidth(double dFirst) const {
  // Late, the head is nearly even across the strips and moves along them as in one
  // strip of transmissivity sum(T w) and leakage L W(s): the transform peaks at k = 0
  // within sqrt(L W(s) / sum(T w) + 1/(D t)), with the largest zone diffusivity D. Without
  // leakage that is narrow at late times: the adaptive rule, seeing the first interval
  // flat, missed all of it (the recovery 3.4 times off and negative, or 0). A peak the
  // rule resolves on its own (3e-3 of the first interval or wider) is left to it.
  // The leak reaches the stream's bed only as far as the strip carries the head across it,
  // sqrt(T L) at most (a strip wider than its leakage length sqrt(T / L)). Where even that is
  // below what storage spreads over the well's zone by t, the strip is a wall to the well and
  // the leak does not narrow the peak: with a stream strip of T = 1e-20 beside a leaky bed,
  // L W took a peak 500 times too wide, one the rule then had to find alone (630 integrands).
  const double W = m_dStreamWidth;
  const double dStripT = SideT() * (m_dDist1 - W + m_dDist2) + m_dTransmissivity * W;
  const double dSpread = 1.0 / (std::max(m_dD1, m_dD2) * m_dTime);
  const double dPassed = std::sqrt(m_dTransmissivity * m_dLeakance);
  const double dLeak = dPassed < dSpread * SideT() * m_dDist2 ? dPassed : m_dLeakance * W;
  const double k = std::sqrt(dLeak / dStripT + dSpread);
  const double dWidth = k * m_dDy;
  return dWidth < kResolvedPeak * dFirst ? dWidth : std::numeric_limits<double>::infinity();
}

double CSolButlerTsou2001::Displacement(double t) {
  return DrawdownWithBoundaries(t) * PeriodRate() / (kPi * SideT());
}

double CSolButlerTsou2001::FunctionValue(double x) {
  const double k = x / m_dDy;
  m_dK2 = k * k;
  // At each wave number the strips settle to a steady state, the well's zone exponentially
  // once its far edge is felt: Stehfest's error then stays about 1e-3 of the whole rise,
  // and the recovery, the difference of two settled drawdowns, lost its tail to it.
  // Talbot's sum, on the nodes DimensionlessDrawdown placed for the current time.
  double dSum = 0.0;
  for (const ContourNode& n : m_nodes)
    dSum += std::real(n.weight * Transform<Complex>(n.pD3 + m_dK2, n.pD2 + m_dK2, n.invP));
  return std::cos(x * m_dCosineScale) * dSum;
}

const TalbotRule& CSolButlerTsou2001::TalbotRuleOf() {
  static const TalbotRule rule = ComputeTalbotRule(kTalbotSamples);
  return rule;
}

double CSolButlerTsou2001::LaplaceSolution(double p, int) {
  return Transform(p / m_dD3 + m_dK2, p / m_dD2 + m_dLambda + m_dK2, 1.0 / p);
}

template <class V>
V CSolButlerTsou2001::Transform(V s3, V s2, V invP) const {
  // Zones 1 and 3 share their diffusivity, so b1 of zone 1 is d3.
  const V d3 = Root(s3);
  const V b1 = d3;
  const V c2 = Root(s2);
  const V u = Inverse(c2 * d3);  // d3/c2 = d3^2 u, c2/d3 = c2^2 u, 1/d3 = c2 u
  const double W = m_dStreamWidth, d1 = m_dDist1, d2 = m_dDist2;
  // E and F carry a common factor exp(c2 W - 2 b1 W) that cancels in Q E and Q F.
  // Left out, every exponential below is at most 1 in size (d1 >= W, and the square
  // roots have real parts of 0 or more): a very leaky bed or a very wide stream (c2 W,
  // b1 W beyond the exponent range) keeps the ratio of the stream's two modes instead
  // of rounding all four terms to one clamped value.
  // Each mode comes with its difference from 1: a narrow stream, a narrow outer zone or a
  // large diffusivity (small c2 W, b1 (d1 - W)) leaves E - F, the outer zone's and the
  // stream's share of the flow, no larger than the rounding of 1 - r and 1 - l.
  V l, oml, r, omr;
  SmallExpAndComplement(2.0 * c2 * W, l, oml);
  SmallExpAndComplement(2.0 * b1 * (d1 - W), r, omr);
  const V D = b1 * b1 * u * m_dT1T;
  const V Dr = D * omr, r1 = 1.0 + r;
  // E = (Dr + r1) / 2 and F = l (r1 - Dr) / 2: their sum and difference as sums of
  // products of the complements.
  const V EplusF = (Dr * oml + r1 * (1.0 + l)) / 2.0;
  const V Q3 = (Dr * (1.0 + l) + oml * r1) / 2.0 * c2 * c2 * u * m_dTT3;  // (E - F) c2/d3 T/T3
  const V G = (EplusF + Q3) / 2.0;
  const V H = (EplusF - Q3) / 2.0;
  const V A = d3 * m_dXw;
  // Far from the stream (A beyond 600) the modes that grow from the stream and from the
  // far edge are lost to rounding. A mode that decays fast (d3 large) is not enough: with the
  // well within 1/d3 of the stream its reflection there is as large as the mode itself.
  const bool bLarge = std::real(A) > 600.0;
  V w = 0.0, eA = 0.0, sinhA = 0.0, Q = 0.0, P = 0.0;
  if (bLarge) {
    // exp(-A), not 1/exp(A): with A beyond the exponent range G exp(A) was infinite and
    // its inverse NaN (T at its lower limit beside a leaky bed, a point in the stream).
    Q = -0.5 * Inverse(G) * ClampedExp(-A);
  } else {
    ExpPairSinh(A, eA, w, sinhA);
    // The far edge's mode exp(A - 2 d3 d2) is w e2. The well's flux drop, G eA - e2 w H,
    // is P = (1 - e2) w H + (G - H) cosh A + (G + H) sinh A, each term to full precision
    // and, for real p, of one sign (where H < 0 the first is at most half the second).
    // Written as G eA - e2 w H it was the difference of two values near G where the
    // outer zone, the stream and the far edge are all within rounding of the well (a
    // diffusivity of 1e30 and W(s) = 0): rounding, the drawdown 670 times too large at
    // t = 1 and NaN later.
    V e2, ome2;
    SmallExpAndComplement(2.0 * d3 * (d2 - m_dXw), e2, ome2);
    P = ome2 * w * H + Q3 * (eA + w) / 2.0 + EplusF * sinhA;
    Q = -(1.0 + e2) * Inverse(2.0 * P);
  }
  const double xo = m_dXo;
  V v = 0.0;
  if (xo < -W) {
    // A cosh about the outer zone's no-flow edge at -d1 that meets the stream's head
    // E exp(-c2 W) + F exp(c2 W) at -W (with the factor left out of E and F put back);
    // a second term of exp(b1 (W - 2 d1) - b1 xo), symmetric about W - d1 instead, left
    // the head 3 % off the stream's there.
    v = Q * std::exp(-c2 * W) * (std::exp(b1 * (xo + W)) + std::exp(b1 * (W - 2.0 * d1 - xo)));
  } else if (xo < 0.0) {
    v = Q * ((Dr + r1) * ClampedExp(c2 * xo) + l * (r1 - Dr) * ClampedExp(-c2 * xo)) / 2.0;
  } else if (bLarge) {
    // Every mode but the well's and its image's in the far edge is lost to rounding.
    if (m_bEdgePairOut) return V(0.0);
    v = -ClampedExp(-d3 * std::abs(m_dXw - xo)) / 2.0;
  } else if (xo > m_dXw) {
    // A cosh about the far edge: the factor (1 - e2) it shares with the well's head is
    // divided out, not left to round (with d3 (d2 - xw) below the rounding of 1 it was
    // 0/0). Over w, each exponential is at most 1 in size. The well's head G eA + H w is
    // (E + F) cosh A + Q3 sinh A, two terms of one sign for real p: as the sum, G and H
    // cancelled to within rounding of Q3 where the stream holds the head (a very leaky bed,
    // Q3 10 orders above E + F, the well on its edge), and the integrand was that rounding.
    v = -(EplusF * (eA + w) / 2.0 + Q3 * sinhA) *
        WellAndImage(d3, xo - m_dXw, 2.0 * d2 - xo - m_dXw) * Inverse(2.0 * P);
  } else {
    // 0 <= xo <= xw: no further than A. G e + H / e as above.
    V e, eMinus, sinhX;
    ExpPairSinh(d3 * xo, e, eMinus, sinhX);
    v = Q * (EplusF * (e + eMinus) / 2.0 + Q3 * sinhX);
  }
  v = v * c2 * u;
  // The well and its image in the far edge, whose drawdowns are added whole: over d3,
  // the unit of v.
  if (m_bEdgePairOut)
    v +=
        WellAndImage(d3, std::abs(m_dXw - xo), 2.0 * d2 - xo - m_dXw) * (c2 * u) / 2.0;
  return v * invP;
}

CSolButlerTsou2001Dike::CSolButlerTsou2001Dike() {
  SetIdentity(
      {kGroupConfined, 35, 228, "Butler-Tsou (2001) dike",
       "Type curve solution for a pumping/recovery test in a confined dike aquifer with variable rate.",
       "Butler-Tsou (2001) dike", "ButlerTsou"});
  m_nParamCount = 9;
  m_paramRows = kDikeRows;
}

}  // namespace veld

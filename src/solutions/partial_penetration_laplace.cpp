// Hantush's partial-penetration sum in the Laplace domain: eigenfunctions where a few
// of them do, vertical images elsewhere.

#include "solutions/partial_penetration_laplace.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/integrator.h"
#include "numerics/quadrature_rules.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/screen_ends.h"

namespace veld {

namespace {

// Images summed one by one on each side before Euler-Maclaurin takes the rest: the
// first image left to it lies 20 or more from the screens, where the remainder of the
// formula's four correction terms is below 1e-10 of the tail for any decay rate.
constexpr int kExplicitImages = 10;
// W(u, q) that the incomplete K0 takes from the leaky well function: 1e-11 relative.
constexpr double kLeakyTolerance = 1e-15;
// Below this |y|/sqrt(a) the incomplete K0 is integrated directly: K0 - W would lose
// the digits of a value that starts from 0.
constexpr double kDirectIncomplete = 0.5;
// Gauss-Legendre on an image's weight needs the image at least half its width away
// (the rule's ellipse then has rho >= 3.7: 1e-11 with 10 points) and a decay of at
// most e^-8 across it.
constexpr double kQuadratureDecay = 8.0;

// Truncated Taylor series (jets) for the derivatives of the kernel the tail needs.
constexpr int kJetOrder = 8;
using Jet = std::array<double, kJetOrder>;

Jet Mul(const Jet& x, const Jet& y) {
  Jet z{};
  for (int k = 0; k < kJetOrder; ++k)
    for (int j = 0; j <= k; ++j) z[k] += x[j] * y[k - j];
  return z;
}

Jet Sqrt(const Jet& x) {
  Jet s{};
  s[0] = std::sqrt(x[0]);
  for (int k = 1; k < kJetOrder; ++k) {
    double d = x[k];
    for (int j = 1; j < k; ++j) d -= s[j] * s[k - j];
    s[k] = d / (2.0 * s[0]);
  }
  return s;
}

Jet Exp(const Jet& x) {
  Jet e{};
  e[0] = std::exp(x[0]);
  for (int k = 1; k < kJetOrder; ++k) {
    double d = 0.0;
    for (int j = 1; j <= k; ++j) d += j * x[j] * e[k - j];
    e[k] = d / k;
  }
  return e;
}

Jet Reciprocal(const Jet& x) {
  Jet r{};
  r[0] = 1.0 / x[0];
  for (int k = 1; k < kJetOrder; ++k) {
    double d = 0.0;
    for (int j = 1; j <= k; ++j) d += x[j] * r[k - j];
    r[k] = -d * r[0];
  }
  return r;
}

class CImageSum {
public:
  CImageSum(double q, double dK0, double a)
      : m_q(q), m_dK0(dK0), m_a(a), m_dLambda(std::sqrt(a)), m_c(q / std::sqrt(a)), m_dExpQ(std::exp(-q)) {}

  double Sum(const ImageWindow (&windows)[2], double dTol) const {
    double dTotal = 0.0;
    for (const ImageWindow& w : windows) dTotal += Image(w, 0.0);
    for (const ImageWindow& w : windows)
      for (const double dSide : {1.0, -1.0}) {
        int k = 1;
        for (; k <= kExplicitImages; ++k) {
          const double dShift = 2.0 * k * dSide;
          const double dDist = Distance(w, dShift);
          // Every image adds a positive amount below mass h(dist), and h(y) <=
          // exp(-c |y|)/|y|: the rest of this side is bounded by a geometric sum. An
          // image whose window reaches y = 0 (the reflection in the bottom where both
          // screens, or the screen and the piezometer, reach the bottom) holds h's
          // singularity and bounds nothing: the sum goes on to the next image.
          if (dDist > 0.0) {
            const double dRest = w.Mass() * std::exp(-m_c * dDist) / (dDist * -std::expm1(-2.0 * m_c));
            if (dRest <= 1e-2 * dTol * std::abs(dTotal)) break;
          }
          dTotal += Image(w, dShift);
        }
        if (k > kExplicitImages) dTotal += Tail(w, dSide);
      }
    return dTotal;
  }

private:
  double Kernel(double y) const {
    const double rho = std::sqrt(m_a + y * y);
    return std::exp(-m_c * rho) / rho;
  }

  // P(y) = integral of h from 0 to y = integral of exp(-q cosh t) from 0 to asinh(y/sqrt(a)).
  double P(double y) const {
    const double s = std::abs(y) / m_dLambda;
    double v;
    if (s <= kDirectIncomplete) {
      v = GaussLegendreSum(0.0, std::asinh(s), quad_rules::kGaussLegendre20Nodes, quad_rules::kGaussLegendre20Weights,
                           10, [this](double t) { return std::exp(-m_q * std::cosh(t)); });
    } else {
      v = m_dK0 - Above(s);
    }
    return std::copysign(v, y);
  }

  // The integral of exp(-q cosh t) above asinh(s): the leaky well function at
  // u = q e^t / 2, since q cosh t = u + q^2/(4u). Beyond kWellFunctionMaxU that
  // function returns a positive placeholder for a value below e^-70; with s above
  // kDirectIncomplete, q is then above 86 and K0(q) below e^-86, so subtracting the
  // placeholder would only turn the sum negative.
  double Above(double s) const {
    const double u = 0.5 * m_q * (s + std::sqrt(1.0 + s * s));
    return u > kWellFunctionMaxU ? 0.0 : LeakyWellFunction(u, m_q, kLeakyTolerance);
  }

  // Q(y) = integral of P from 0 to y = y P(y) - the integral of y h, which is closed.
  double Q(double y) const {
    const double s = y / m_dLambda;
    const double dRise = s * s / (std::sqrt(1.0 + s * s) + 1.0);  // sqrt(1 + s^2) - 1
    return y * P(y) - m_dLambda * m_dExpQ * -std::expm1(-m_q * dRise) / m_q;
  }

  static double Distance(const ImageWindow& w, double dShift) {
    const double lo = w.y1 + dShift, hi = w.y4 + dShift;
    return lo > 0.0 ? lo : (hi < 0.0 ? -hi : 0.0);
  }

  // The weight's integral against f(y), piece by piece.
  template <class F>
  static double Weighted(const ImageWindow& w, F&& f) {
    auto gl = [&f](double lo, double hi, auto&& weight) {
      if (!(hi > lo)) return 0.0;
      return GaussLegendreSum(lo, hi, quad_rules::kGaussLegendre10Nodes, quad_rules::kGaussLegendre10Weights, 5,
                              [&](double y) { return weight(y) * f(y); });
    };
    if (w.bBox) return gl(w.y1, w.y4, [](double) { return 1.0; });
    const double dPlateau = w.y2 - w.y1;
    return gl(w.y1, w.y2, [&w](double y) { return y - w.y1; }) +
           gl(w.y2, w.y3, [dPlateau](double) { return dPlateau; }) +
           gl(w.y3, w.y4, [&w](double y) { return w.y4 - y; });
  }

  // One image: the weight against h(y + dShift).
  double Image(const ImageWindow& w, double dShift) const {
    const double dDist = Distance(w, dShift);
    if (dDist >= 0.5 * w.Width() && dDist > 0.0 && m_c * w.Width() <= kQuadratureDecay)
      return Weighted(w, [this, dShift](double y) { return Kernel(y + dShift); });
    if (w.bBox) return P(w.y4 + dShift) - P(w.y1 + dShift);
    return Q(w.y4 + dShift) - Q(w.y3 + dShift) - Q(w.y2 + dShift) + Q(w.y1 + dShift);
  }

  // The images from kExplicitImages + 1 on, on one side: the weight against T(Y),
  // Y = 2 (kExplicitImages + 1) +- y, read from the interpolant.
  double Tail(const ImageWindow& w, double dSide) const {
    if (!m_bTailReady) BuildTail();
    return Weighted(w, [this, dSide](double y) { return TailAt(kTailCentre + dSide * y); });
  }

  // T(Y) = sum_j h(Y + 2j) by Euler-Maclaurin with step 2: (1/2) int_Y^inf h + h(Y)/2 -
  // h'(Y)/6 + h'''(Y)/90 - h^(5)(Y)/945 + h^(7)(Y)/9450.
  double TailSum(double Y) const {
    Jet rho2{};
    rho2[0] = m_a + Y * Y;
    rho2[1] = 2.0 * Y;
    rho2[2] = 1.0;
    const Jet rho = Sqrt(rho2);
    Jet arg{};
    for (int k = 0; k < kJetOrder; ++k) arg[k] = -m_c * rho[k];
    const Jet h = Mul(Exp(arg), Reciprocal(rho));
    // Derivative m is m! times coefficient m.
    const double dCorrection =
        h[0] / 2.0 - h[1] / 6.0 + 6.0 * h[3] / 90.0 - 120.0 * h[5] / 945.0 + 5040.0 * h[7] / 9450.0;
    const double s = Y / m_dLambda;
    const double dAbove = s <= kDirectIncomplete ? m_dK0 - P(Y) : Above(s);
    return 0.5 * dAbove + dCorrection;
  }

  // Every Y the tails ask for lies within 2 of the centre Yc = 2 (kExplicitImages + 1),
  // 20 or more from the kernel's singularities at +-i sqrt(a): T(Y) exp(c (Y - Yc))
  // is smooth there, and a Chebyshev interpolant on kTailNodes points holds it to
  // about 1e-13.
  void BuildTail() const {
    for (int j = 0; j < kTailNodes; ++j) {
      const double x = std::cos((2 * j + 1) * kPi / (2 * kTailNodes));
      m_tailX[j] = x;
      m_tailW[j] = (j % 2 == 0 ? 1.0 : -1.0) * std::sin((2 * j + 1) * kPi / (2 * kTailNodes));
      const double Y = kTailCentre + kTailHalfWidth * x;
      m_tailF[j] = TailSum(Y) * TailScale(Y);
    }
    m_bTailReady = true;
  }

  // A decay too steep to scale leaves a tail far below anything the images before it add.
  double TailScale(double Y) const {
    return m_c * kTailHalfWidth < 0.5 * kMaxExpArg ? std::exp(m_c * (Y - kTailCentre)) : 1.0;
  }

  // The barycentric form of the interpolant.
  double TailAt(double Y) const {
    const double x = (Y - kTailCentre) / kTailHalfWidth;
    double dNum = 0.0, dDen = 0.0;
    for (int j = 0; j < kTailNodes; ++j) {
      if (x == m_tailX[j]) return m_tailF[j] / TailScale(Y);
      const double t = m_tailW[j] / (x - m_tailX[j]);
      dNum += t * m_tailF[j];
      dDen += t;
    }
    return dNum / dDen / TailScale(Y);
  }

  static constexpr int kTailNodes = 12;
  static constexpr double kTailCentre = 2.0 * (kExplicitImages + 1);
  static constexpr double kTailHalfWidth = 2.0;

  double m_q, m_dK0, m_a, m_dLambda, m_c, m_dExpQ;
  mutable bool m_bTailReady = false;
  mutable std::array<double, kTailNodes> m_tailX{}, m_tailW{}, m_tailF{};
};

}  // namespace

bool PenetrationWithinAquifer(const PenetrationRatios& g, bool bPiezometer) {
  auto within = [](double top, double bottom) { return 0.0 <= top && top <= bottom && bottom <= 1.0; };
  return within(g.dSrcTop, g.dSrcBottom) &&
         (bPiezometer ? within(g.dObsDepth, g.dObsDepth) : within(g.dObsTop, g.dObsBottom));
}

void PenetrationImageWindows(const PenetrationRatios& g, bool bPiezometer, ImageWindow (&windows)[2]) {
  const double d = g.dSrcTop, l = g.dSrcBottom;
  if (bPiezometer) {
    const double z = g.dObsDepth;
    windows[0] = {d - z, d - z, l - z, l - z, true};
    windows[1] = {d + z, d + z, l + z, l + z, true};
  } else {
    const double d2 = g.dObsTop, l2 = g.dObsBottom;
    windows[0] = {d - l2, std::min(d - d2, l - l2), std::max(d - d2, l - l2), l - d2, false};
    windows[1] = {d + d2, std::min(d + l2, l + d2), std::max(d + l2, l + d2), l + l2, false};
  }
}

PartialPenetrationSum PartialPenetrationLaplace(double q2, double dK0, double dVertical, const PenetrationRatios& g,
                                                bool bPiezometer, double dTol, int nMaxTerms) {
  PartialPenetrationSum result;
  const double dSrcLength = std::max(g.dSrcBottom - g.dSrcTop, kTiny);
  const double dObsLength = std::max(g.dObsBottom - g.dObsTop, kTiny);
  const double q = std::sqrt(q2);

  // The eigenfunction terms fade once n pi sqrt(a) has passed q by about 25 (K0 then
  // down by 1e-11).
  const double dEigenTerms = std::sqrt(50.0 * q + 625.0) / (kPi * std::sqrt(dVertical));
  // Screens reaching past the aquifer's bottom keep the eigenfunctions' formal sum.
  if (PenetrationWithinAquifer(g, bPiezometer) && dEigenTerms > kPartialPenetrationEigenTerms) {
    ImageWindow windows[2];
    PenetrationImageWindows(g, bPiezometer, windows);
    const CImageSum images(q, dK0, dVertical);
    double v = images.Sum(windows, dTol) / (2.0 * dSrcLength);
    if (!bPiezometer) v /= dObsLength;
    result.dValue = v;
    result.bImages = true;
    return result;
  }

  double dSeries = 0.0;
  int n = 1;
  // The screens' sines at n pi z by turns of pi z from the term before's (thousands of terms
  // where the vertical factor is small): four library sines a term were half a value's time.
  CScreenEnds<double> ends;
  for (const double z : {g.dSrcBottom, g.dSrcTop, bPiezometer ? g.dObsDepth : g.dObsBottom}) ends.Add(z);
  if (!bPiezometer) ends.Add(g.dObsTop);
  for (; n <= nMaxTerms; ++n) {
    const double eps = n * kPi;
    const double qn = std::min(std::sqrt(q2 + eps * eps * dVertical), kMaxExpArg);
    const double dK0n = BesselK0(qn, kBesselPlain);
    ends.At(eps, 0.0, n > 1 && (n - 1) % CScreenEnds<double>::kFreshEvery != 0);
    const double cn = bPiezometer ? ends.Cos(g.dObsDepth) : (ends.Sin(g.dObsBottom) - ends.Sin(g.dObsTop)) / eps;
    dSeries += dK0n * cn * (ends.Sin(g.dSrcBottom) - ends.Sin(g.dSrcTop)) / eps;
    // The screen factors vanish at single n, so a term can be 0 long before the
    // series has converged: the series stops on the bound of its terms, which
    // falls with K0 (the factors are at most 2/eps and 1 or 2/eps).
    const double dBound = 2.0 * dK0n / eps * (bPiezometer ? 1.0 : 2.0 / eps);
    if (dBound <= dTol * (dK0 + std::abs(dSeries))) break;
  }
  result.nTerms = std::min(n, nMaxTerms);
  result.bConverged = n <= nMaxTerms;
  dSeries *= 2.0 / dSrcLength;
  if (!bPiezometer) dSeries /= dObsLength;
  result.dValue = dK0 + dSeries;
  return result;
}

}  // namespace veld

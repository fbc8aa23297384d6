// Hantush's partial-penetration series, shared by the Theis and Hantush-Jacob families.

#include "solutions/partial_penetration_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "numerics/integrator.h"
#include "numerics/quadrature_rules.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// The factors of the partial-penetration series depend on the screen geometry
// only: sin(n pi l/b) - sin(n pi d/b) over n for a screen from d to l, or
// cos(n pi z/b) for a piezometer at z. A type curve keeps its geometry, so the
// factors are computed once per geometry and then read for every time.
class CTrigTable {
public:
  // Rebuilds the table when the geometry differs from the one it holds.
  void Bind(double dTop, double dBottom, bool bPiezometer) {
    if (dTop == m_dTop && dBottom == m_dBottom && bPiezometer == m_bPiezometer) return;
    m_dTop = dTop;
    m_dBottom = dBottom;
    m_bPiezometer = bPiezometer;
    m_nValid = 0;
  }
  double At(int n) {
    while (m_nValid < n) {
      const int k = ++m_nValid;
      m_values[static_cast<size_t>(k)] =
          m_bPiezometer ? std::cos(k * kPi * m_dTop)
                        : (std::sin(k * kPi * m_dBottom) - std::sin(k * kPi * m_dTop)) / k;
    }
    return m_values[static_cast<size_t>(n)];
  }

private:
  double m_dTop = std::numeric_limits<double>::quiet_NaN();
  double m_dBottom = std::numeric_limits<double>::quiet_NaN();
  bool m_bPiezometer = false;
  int m_nValid = 0;  // entries 1..m_nValid hold their factor
  std::array<double, kPartialPenetrationMaxTerms + 1> m_values{};
};

// The three tables of the family: the source's screen, a screened observation
// well and a piezometer. Process-wide and shared by every object of the family,
// like the evaluation itself they are used from the one thread that evaluates.
struct CPartialPenetrationTables {
  CTrigTable source;
  CTrigTable screen;
  CTrigTable piezometer;
};
CPartialPenetrationTables& PartialPenetrationTables() {
  static CPartialPenetrationTables tables;
  return tables;
}

// The split u_s = max(u, kSplitScale a), a = (w/pi)^2, balances the two parts: about
// 4 sqrt(kSplitScale) eigenfunction terms, images within 6.5/sqrt(kSplitScale).
constexpr double kSplitScale = 4.0;
// exp(-40) = 4e-18: what the eigenfunction part and the images leave out.
constexpr double kNegligibleExponent = 40.0;
// erfc(6.5) = 4e-20.
constexpr double kErfcNegligible = 6.5;
// Gauss-Legendre panels in t, y = sqrt(a) sinh t, are at most this wide: the kernel is
// entire in t and varies on a scale of 1 or more, so 20 points hold it to ~1e-14.
constexpr double kPanelWidth = 1.0;
// The well functions of the split route: their difference is the value's leading part.
constexpr double kSplitTolerance = 1e-12;

// exp(x^2) erfc(x) for x >= 0: directly while erfc(x) is a normal number, beyond by
// its asymptotic series (relative error below 2e-13 from x = 26 on).
double ScaledErfc(double x) {
  if (x < 26.0) return std::exp(x * x) * std::erfc(x);
  const double r = 1.0 / (2.0 * x * x);
  return (1.0 - r * (1.0 - 3.0 * r * (1.0 - 5.0 * r * (1.0 - 7.0 * r)))) / (x * std::sqrt(kPi));
}

// The sum of the fully penetrating and the partial-penetration terms at u_s as the
// field of the source screen and its vertical images: with y = sqrt(a) sinh t the
// separation (fractions of b) and C = cosh t,
//   W(u_s, beta) + correction = 1/(L L') sum_k integral weight(y) g(t(y + 2k)) dt,
//   g = (exp(-beta C) erfc(sqrt(u_s) C - beta/(2 sqrt(u_s)))
//        + exp(beta C) erfc(sqrt(u_s) C + beta/(2 sqrt(u_s)))) / 2,
// the continuous point source of a leaky medium (beta = r/B), whose integral over all
// t is W(u_s, beta); L and L' are the screens' lengths (L' = 1 for a piezometer).
class CTimeImages {
public:
  CTimeImages(double us, double beta, double a) : m_dSqrtU(std::sqrt(us)), m_dBeta(beta), m_dLambda(std::sqrt(a)) {
    m_dShift = beta / (2.0 * m_dSqrtU);
    // Beyond C_max the kernel is below exp(-40) of its peak: erfc of 6.5 or more,
    // or exp(-beta (C - 1)) with the leakage.
    double dMaxC = (kErfcNegligible + m_dShift) / m_dSqrtU;
    if (beta > 0.0) dMaxC = std::min(dMaxC, 1.0 + kNegligibleExponent / beta);
    m_dMaxT = std::acosh(std::max(dMaxC, 1.0));
    m_dMaxY = m_dLambda * std::sinh(m_dMaxT);
  }

  double Sum(const ImageWindow (&windows)[2]) const {
    double dTotal = 0.0;
    for (const ImageWindow& w : windows) {
      // Images whose window meets |y + 2k| <= m_dMaxY.
      const int kLo = static_cast<int>(std::ceil((-m_dMaxY - w.y4) / 2.0));
      const int kHi = static_cast<int>(std::floor((m_dMaxY - w.y1) / 2.0));
      for (int k = kLo; k <= kHi; ++k) dTotal += Image(w, 2.0 * k);
    }
    return dTotal;
  }

private:
  double Kernel(double C) const {
    const double x = m_dSqrtU * C;
    if (m_dBeta == 0.0) return std::erfc(x);
    const double dNear = std::exp(-m_dBeta * C) * std::erfc(x - m_dShift);
    // exp(beta C) erfc(x + shift) = exp(-u_s C^2 - beta^2/(4 u_s)) erfcx(x + shift)
    const double dFar = std::exp(-x * x - m_dShift * m_dShift) * ScaledErfc(x + m_dShift);
    return 0.5 * (dNear + dFar);
  }

  // The integral of (c0 + c1 y) g over separations y + shift in [lo, hi].
  double Piece(double lo, double hi, double dShift, double c0, double c1) const {
    if (!(hi > lo)) return 0.0;
    const double t1 = std::max(std::asinh((lo + dShift) / m_dLambda), -m_dMaxT);
    const double t2 = std::min(std::asinh((hi + dShift) / m_dLambda), m_dMaxT);
    if (!(t2 > t1)) return 0.0;
    const int nPanels = static_cast<int>(std::ceil((t2 - t1) / kPanelWidth));
    const double h = (t2 - t1) / nPanels;
    double dSum = 0.0;
    for (int j = 0; j < nPanels; ++j)
      dSum += GaussLegendreSum(t1 + j * h, t1 + (j + 1) * h, quad_rules::kGaussLegendre20Nodes,
                               quad_rules::kGaussLegendre20Weights, 10, [&](double t) {
                                 const double y = m_dLambda * std::sinh(t) - dShift;
                                 return (c0 + c1 * y) * Kernel(std::cosh(t));
                               });
    return dSum;
  }

  // One image: the window's weight against g at the separations y + dShift.
  double Image(const ImageWindow& w, double dShift) const {
    if (w.bBox) return Piece(w.y1, w.y4, dShift, 1.0, 0.0);
    return Piece(w.y1, w.y2, dShift, -w.y1, 1.0) + Piece(w.y2, w.y3, dShift, w.y2 - w.y1, 0.0) +
           Piece(w.y3, w.y4, dShift, w.y4, -1.0);
  }

  double m_dSqrtU, m_dBeta, m_dLambda;
  double m_dShift = 0.0;  // beta / (2 sqrt(u_s))
  double m_dMaxT = 0.0, m_dMaxY = 0.0;
};

}  // namespace

PartialPenetrationSum PartialPenetrationSeries(const CSolutionBase& sol, double u, double dLeakage,
                                               double dTolerance) {
  PartialPenetrationSum result;
  if (!sol.m_bPartialPenetrationOn || sol.m_src.nPenetration == 0 || sol.m_obs.nPenetration == 0) return result;

  const PenetrationRatios& q = sol.m_ratios;
  const bool bPiezometer = sol.m_obs.nPenetration == 2;
  CPartialPenetrationTables& tables = PartialPenetrationTables();
  tables.source.Bind(q.dSrcTop, q.dSrcBottom, false);
  CTrigTable& obs = bPiezometer ? tables.piezometer : tables.screen;
  if (bPiezometer)
    obs.Bind(q.dObsDepth, q.dObsDepth, true);
  else
    obs.Bind(q.dObsTop, q.dObsBottom, false);
  // A screen of no length would divide by zero; it is floored like any divisor.
  const double dSrcLength = std::max(q.dSrcBottom - q.dSrcTop, kTiny);
  const double dObsLength = bPiezometer ? 1.0 : std::max(q.dObsBottom - q.dObsTop, kTiny);
  const double dScale = 2.0 / (kPi * dSrcLength * (bPiezometer ? 1.0 : kPi * dObsLength));

  const double w = std::sqrt(sol.m_dAnisotropy) * sol.m_dDistance * kPi / sol.m_dThickness;
  auto beta = [w, dLeakage](int n) {
    // With no leakage beta_n is n w itself, bit for bit.
    return dLeakage == 0.0 ? n * w : std::hypot(n * w, dLeakage);
  };
  CLeakyWellSeries leaky(u);  // every term has the same u

  // Where beta_n passes its limit before the cap the eigenfunctions converge.
  if (!(w * kPartialPenetrationMaxTerms <= kPartialPenetrationMaxBeta) ||
      !PenetrationWithinAquifer(q, bPiezometer)) {
    double dSum = 0.0;
    double dSumAtFifth = 0.0;
    int n = 1;
    bool bStopped = false;
    for (; n <= kPartialPenetrationMaxTerms; ++n) {
      const double dBeta = beta(n);
      dSum += leaky.Value(dBeta, dTolerance) * tables.source.At(n) * obs.At(n);
      if (dBeta > kPartialPenetrationMaxBeta) {
        bStopped = true;
        break;
      }
      if (n % 5 == 0) {
        if (std::abs(dSum) <= dTolerance || std::abs(dSum - dSumAtFifth) <= dTolerance * std::abs(dSum)) {
          bStopped = true;
          break;
        }
        dSumAtFifth = dSum;
      }
    }
    result.nTerms = std::min(n, kPartialPenetrationMaxTerms);
    result.bConverged = bStopped;
    result.dValue = dScale * dSum;
    return result;
  }

  // The split sum: the eigenfunction part of W(u, beta_n) - W(u_s, beta_n) ...
  const double a = (w / kPi) * (w / kPi);
  const double us = std::max(u, kSplitScale * a);
  double dEigen = 0.0;
  if (us > u) {
    CLeakyWellSeries leakyAtU(u);
    CLeakyWellSeries leakySplit(us);
    int n = 1;
    for (;; ++n) {
      const double dBeta = beta(n);
      // The difference is at most exp(-beta^2/(4 u_s)) ln(u_s/u).
      if (dBeta * dBeta / (4.0 * us) > kNegligibleExponent + std::log(std::log(us / u) + 1.0)) break;
      dEigen += (leakyAtU.Value(dBeta, kSplitTolerance) - leakySplit.Value(dBeta, kSplitTolerance)) *
                tables.source.At(n) * obs.At(n);
    }
    result.nTerms = n - 1;
  }
  // ... and the images at u_s, less the fully penetrating term there.
  ImageWindow windows[2];
  PenetrationImageWindows(q, bPiezometer, windows);
  const double dImages = CTimeImages(us, dLeakage, a).Sum(windows) / (dSrcLength * dObsLength);
  result.bImages = true;
  // Where u_s = u the fully penetrating term is the caller's own to the bit: the two
  // cancel exactly and leave the images' field, however small.
  const double dFull = us == u ? leaky.Value(dLeakage, dTolerance) : LeakyWellFunction(us, dLeakage, kSplitTolerance);
  result.dValue = dScale * dEigen + dImages - dFull;
  return result;
}

}  // namespace veld

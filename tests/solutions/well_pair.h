#pragma once
// Independent references and the loading of one well pair, shared by the solution tests.

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "solutions/sol_complex_laplace_base.h"
#include "solutions/solution_base.h"

namespace veld::solution_tests {

// W(u) = E1(u) from the standard library (E1(u) = -Ei(-u)).
inline double E1(double u) {
  return -std::expint(-u);
}

// W(u, beta) = integral from u to infinity of exp(-y - beta^2/(4y)) / y dy, by
// Simpson's rule in s = ln y (the integrand then falls off double-exponentially).
inline double HantushW(double u, double beta) {
  const double a = std::log(u), b = std::log(u + 60.0);
  const int n = 20000;
  const double h = (b - a) / n;
  auto f = [&](double s) {
    const double y = std::exp(s);
    return std::exp(-y - beta * beta / (4.0 * y));
  };
  double sum = f(a) + f(b);
  for (int i = 1; i < n; ++i) sum += f(a + i * h) * (i % 2 == 1 ? 4.0 : 2.0);
  return sum * h / 3.0;
}

// Hantush (1961): screened source from d to l, screened observation well from
// d' to l' (or a piezometer at z when bPiezometer), all as fractions of b.
inline double HantushPartialPenetration(double u, double w, double d, double l, double d2, double l2,
                                        bool bPiezometer, double z, double rB = 0.0) {
  double sum = 0.0;
  for (int n = 1; n * w <= 40.0 && n <= 400; ++n) {
    const double e = (std::sin(n * std::numbers::pi * l) - std::sin(n * std::numbers::pi * d)) / n;
    const double o = bPiezometer
                         ? std::cos(n * std::numbers::pi * z)
                         : (std::sin(n * std::numbers::pi * l2) - std::sin(n * std::numbers::pi * d2)) / n;
    sum += e * o * HantushW(u, std::hypot(n * w, rB));
  }
  double s = 2.0 * sum / (std::numbers::pi * (l - d));
  if (!bPiezometer) s /= std::numbers::pi * (l2 - d2);
  return (rB == 0.0 ? E1(u) : HantushW(u, rB)) + s;
}

// One source, one observation point and one rate period, loaded the way the
// document loads a solution before it asks for a displacement.
struct WellPair {
  double b = 10.0;
  double xs = 0.0, ys = 0.0, rw = 0.1;
  int nSrcPen = 0;
  double dSrcTop = 0.0, dSrcBottom = 10.0;
  double xo = 10.0, yo = 0.0;
  int nObsPen = 0;
  double dObsTop = 0.0, dObsBottom = 10.0, dObsDepth = 5.0;
  double dObsCasingRadius = 0.05;  // 0: the observation well stores nothing
  bool bPartialPenetration = false;
  double dRate = 1.0;
};

// A screened source (depths from dSrcTop to dSrcBottom in an aquifer b thick) and at r
// an observation well screened from dObsTop to dObsBottom (nObsPen 1), a piezometer
// dObsDepth deep (2) or a fully screened one (0).
inline WellPair ScreenedPair(double b, double r, double dSrcTop, double dSrcBottom, int nObsPen, double dObsTop,
                             double dObsBottom, double dObsDepth) {
  WellPair s;
  s.b = b;
  s.bPartialPenetration = true;
  s.xo = r;
  s.nSrcPen = 1;
  s.dSrcTop = dSrcTop;
  s.dSrcBottom = dSrcBottom;
  s.nObsPen = nObsPen;
  s.dObsTop = dObsTop;
  s.dObsBottom = dObsBottom;
  s.dObsDepth = dObsDepth;
  return s;
}

// The partially penetrating pair of the series tests (b = 10): source screened
// from 2 to 6, observation well at r screened from 5 to 9 or a piezometer at 7.
inline WellPair PartiallyPenetratingPair(double r, int nObsPen) {
  return ScreenedPair(10.0, r, 2.0, 6.0, nObsPen, 5.0, 9.0, 7.0);
}

// The range sweep's screened wells (b = 50): the pumping well screened from 10 to 20, the
// observation well at x from 20 to 30 (nObs 1) or a piezometer 25 deep (2); both fully
// screened for 0.
inline WellPair SweepScreens(double x, int nObs) {
  if (nObs > 0) return ScreenedPair(50.0, x, 10.0, 20.0, nObs, 20.0, 30.0, 25.0);
  WellPair s;
  s.b = 50.0;
  s.xo = x;
  return s;
}

// The dimensionless pair of the unconfined tests: b = 1, a fully penetrating source
// of radius 0.01 at the origin and at r = 1 a fully penetrating observation well, or
// for zD >= 0 a piezometer at elevation zD above the base.
inline WellPair UnitDistancePair(double zD) {
  WellPair s;
  s.b = 1.0;
  s.rw = 0.01;
  s.xo = 1.0;
  s.dObsBottom = 1.0;
  if (zD >= 0.0) {
    s.bPartialPenetration = true;
    s.nObsPen = 2;
    s.dObsDepth = 1.0 - zD;
  }
  return s;
}

inline double Evaluate(CSolutionBase& sol, const std::vector<double>& params, const WellPair& s, double t) {
  sol.SetThickness(s.b);
  sol.SetObservationWell({s.xo, s.yo, s.dObsCasingRadius, 0.05, 0.0, 0.0, s.dObsTop, s.dObsBottom, s.dObsDepth, s.nObsPen});
  sol.m_bPartialPenetrationOn = s.bPartialPenetration;
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWell({s.xs, s.ys, s.rw, s.rw, 0.0, 0.0, s.dSrcTop, s.dSrcBottom, 0.0, s.nSrcPen});
  sol.SetTimeReference(s.dRate, 0.0, s.dRate, 0.0, 1e30);
  return sol.EvaluateAt(t);
}

// A rate of s.dRate from t = 0 that stops at tStop: the two rate steps superposed as
// the document superposes them, the recovery being the unit response at t less that
// at t - tStop.
inline double PumpedThenStopped(CSolutionBase& sol, const std::vector<double>& params, const WellPair& s,
                                double tStop, double t) {
  double v = Evaluate(sol, params, s, t);
  if (t > tStop) {
    sol.SetTimeReference(0.0, s.dRate, s.dRate, tStop, tStop);
    v += sol.EvaluateAt(t);
  }
  return v;
}

// The drawdown at t of a unit rate from 0 to tStop, its two rate periods summed as the
// document sums them, the stop's period first where bStopFirst; after(i) runs once period i's
// value is in (for what a test reads of the route it took).
template <class After>
double SumRecoveryPeriods(CSolutionBase& sol, double tStop, double t, bool bStopFirst, After after) {
  double v = 0.0;
  for (int i = 0; i < 2; ++i) {
    if ((i == 0) != bStopFirst)
      sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, tStop);
    else
      sol.SetTimeReference(0.0, 1.0, 1.0, tStop, tStop);
    v += sol.EvaluateAt(t);
    after(i);
  }
  return v;
}

// That drawdown of s loaded by Evaluate with params: within one CPeriodSum where bShared, so
// that from t = 2 tStop on both periods take the contour of t and the samples the first took;
// each on its own contour otherwise. pCounts: the transforms each period's de Hoog pass took.
inline double RecoveryResidual(CSolComplexLaplaceBase& sol, const std::vector<double>& params, const WellPair& s,
                               double tStop, double t, bool bShared, bool bStopFirst, std::array<int, 2>* pCounts) {
  Evaluate(sol, params, s, t);
  std::optional<CSolutionBase::CPeriodSum> sum;
  if (bShared) sum.emplace(sol);
  std::array<int, 2> counts{};
  const double v = SumRecoveryPeriods(sol, tStop, t, bStopFirst,
                                      [&](int i) { counts[static_cast<size_t>(i)] = sol.DeHoog().EvaluationCount(); });
  if (pCounts) *pCounts = counts;
  return v;
}

}  // namespace veld::solution_tests

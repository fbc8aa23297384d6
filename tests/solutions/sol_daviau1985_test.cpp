// Daviau et al. (1985) against an independent form of the same drawdown: the well
// as a line of point sources (Gauss-Legendre along it), each with the vertical
// eigenfunction series of a slab in place of the images:
//   s_D = 1/2 integral over x' in [-1, 1] of [E1(u) + 2 sum over n of
//         cos(n pi z_D) cos(n pi z_wD) W(u, n pi L_D rho)] dx',
// u = rho^2 / (4 t_D), rho^2 = (x_D - x')^2 + y_D^2, W Hantush's leaky well
// function (a screen averages the cosine over its length). The solution leaves
// the vertical factor out once exp(-7) of it is left, which bounds the agreement.
#include "solutions/sol_daviau1985.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "fake_host.h"
#include "gauss_legendre.h"
#include "solutions/solution_params.h"
#include "well_pair.h"

namespace sol_daviau1985_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
// The vertical sum dropped at tau_v (about 2 exp(-7) there) and the adaptive
// quadrature at relative 1e-4.
constexpr double kKernel = 2e-3;

// b = 10, Kz/Kr = 0.1, a well of length 100 (e = 50) at depth 4 (z_wD = 0.6), so
// L_D = 50 sqrt(0.1) / 10; T = S = 1 gives t_D = t / 2500.
constexpr double kB = 10.0, kKzKr = 0.1, kLength = 100.0, kDepth = 4.0, kE = 50.0;
const double kLD = kE * std::sqrt(kKzKr) / kB;
constexpr double kZwD = 0.6;

struct Point {
  double x, y;  // relative to the well's centre
  int nPen;     // 0 full, 1 screen from depth 5 to 9, 2 piezometer at depth 7, 3 horizontal
};

double Evaluate(CSolDaviau1985& sol, const Point& p, double t, double T = 1.0, double S = 1.0,
                double KzKr = kKzKr) {
  sol.SetThickness(kB);
  sol.SetObservationWell({p.x, p.y, 0.05, 0.05, 0.0, 0.0, 5.0, 9.0, 7.0, p.nPen});
  const std::vector<double> params = {0.0, T, S, KzKr};
  sol.SetParameters(params.data(), 1.0);
  sol.SetPumpingWellEx({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, kDepth, kDepth, 0.0, 3}, kLength, kDepth);
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  return sol.EvaluateAt(t);
}

double Reference(const Point& p, double tD) {
  const double xD = p.x / kE, yD = p.y / kE;
  const double zD = p.nPen == 3 ? kZwD : 0.3;
  auto vertical = [&](int n) {
    const double a = n * kPi;
    if (p.nPen == 0) return 0.0;
    if (p.nPen == 1) return (std::sin(a * 0.5) - std::sin(a * 0.1)) / (a * 0.4) * std::cos(a * kZwD);
    return std::cos(a * zD) * std::cos(a * kZwD);
  };
  auto pointSource = [&](double xs) {
    const double rho = std::hypot(xD - xs, yD);
    const double u = rho * rho / (4.0 * tD);
    double s = E1(u);
    for (int n = 1; n * kPi * kLD * rho < 40.0; ++n)
      s += 2.0 * vertical(n) * HantushW(u, n * kPi * kLD * rho);
    return s;
  };
  return 0.5 * Gauss(pointSource, -1.0, 1.0, 6);
}

}  // namespace

TEST(Daviau1985, AgreesWithALineOfPointSources) {
  const Point points[] = {{20.0, 15.0, 2}, {20.0, 15.0, 1}, {-40.0, 30.0, 3}, {0.0, 25.0, 0}, {75.0, 0.0, 2}};
  for (const Point& p : points)
    for (double tD : {0.03, 0.3, 3.0, 30.0}) {
      CSolDaviau1985 sol;
      const double v = Evaluate(sol, p, tD * kE * kE);
      const double dExpected = Reference(p, tD);
      EXPECT_NEAR(v * 4.0 * kPi, dExpected, kKernel * dExpected)
          << "x = " << p.x << ", y = " << p.y << ", code " << p.nPen << ", t_D = " << tD;
    }
}

TEST(Daviau1985, OnTheWellTheDrawdownIsTakenAtItsRadius) {
  // A piezometer at the well's depth on its trace sees the drawdown at y = r(w) sqrt(Kz/Kr);
  // the infinite-conductivity well's at x = 0.732 e too.
  const double yw = 0.1 * std::sqrt(kKzKr);
  for (double tD : {1e-3, 0.5, 50.0}) {
    const double t = tD * kE * kE;
    CSolDaviau1985 flux, fluxOff;
    CSolDaviau1985InfiniteConductivity conductive, conductiveOff;
    const double dFlux = Evaluate(flux, {10.0, 0.0, 3}, t);
    EXPECT_DOUBLE_EQ(dFlux, Evaluate(fluxOff, {10.0, yw, 3}, t)) << tD;
    EXPECT_DOUBLE_EQ(Evaluate(conductive, {-30.0, 0.0, 3}, t),
                     Evaluate(conductiveOff, {0.732 * kE, yw, 3}, t))
        << tD;
    EXPECT_GT(dFlux, Evaluate(fluxOff, {0.732 * kE, yw, 3}, t)) << tD;
    // Beyond the end on the axis both classes keep the point where it is.
    CSolDaviau1985 beyond;
    CSolDaviau1985InfiniteConductivity beyondConductive;
    EXPECT_DOUBLE_EQ(Evaluate(beyond, {60.0, 0.0, 3}, t), Evaluate(beyondConductive, {60.0, 0.0, 3}, t));
  }
}

TEST(Daviau1985, LaplaceFormInvertsToTheDrawdown) {
  // 8 Stehfest terms over a transform integrated to 1e-4: their weights, near 1e3,
  // lift the quadrature's error to a few 1e-3.
  constexpr double kLaplace = 5e-3;
  for (const Point& p : {Point{20.0, 15.0, 2}, Point{10.0, 0.0, 3}})
    for (double tD : {0.05, 5.0}) {
      CSolDaviau1985 sol;
      const double sD = Evaluate(sol, p, tD * kE * kE) * 4.0 * kPi;
      EXPECT_NEAR(sol.StehfestInvert(tD), sD, kLaplace * sD) << p.x << " " << tD;
    }
}

TEST(Daviau1985, SweepOverTheValidityLimitsStaysFinite) {
  int nValues = 0;
  for (double T : {1e-20, 1.0, 1e10})
    for (double S : {1e-20, 1e-4, 1.0})
      for (double a : {1e-10, 1e-3, 1.0})
        for (double t : {1e-30, 1e-3, 1e3, 1e30})
          for (const Point& p :
               {Point{10.0, 0.0, 3}, Point{0.0, 0.0, 2}, Point{200.0, 7.0, 1}, Point{50.0, 0.0, 0}}) {
            CSolDaviau1985InfiniteConductivity sol;
            const double v = Evaluate(sol, p, t, T, S, a);
            ASSERT_TRUE(std::isfinite(v) && v >= 0.0) << T << " " << S << " " << a << " " << t << " " << p.x;
            ++nValues;
          }
  EXPECT_EQ(nValues, 3 * 3 * 3 * 4 * 4);
}

TEST(Daviau1985, RecordAndIdentity) {
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 4.0;
  host.m_values[kSlotKzKr] = 0.2;
  CSolDaviau1985InfiniteConductivity sol;
  ASSERT_EQ(sol.InitParameters(host), 3);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "Kz/Kr");
  EXPECT_EQ(host.m_rec.m_paramLowerLimit[3], 1e-10);
  sol.SetParameters(host.m_rec.m_paramValues.Data(), 1.0);
  EXPECT_EQ(sol.m_dAnisotropy, 0.2);
  EXPECT_EQ(sol.GetCode(), 0x1001Du);
  EXPECT_EQ(sol.m_nInfiniteConductivity, 1);
  EXPECT_TRUE(sol.m_bHorizontal);
  EXPECT_FALSE(sol.m_bBoundaries);
  EXPECT_EQ(sol.GetShortName(), "Daviau et al. horizontal well");
  CSolDaviau1985 flux;
  EXPECT_EQ(flux.GetCode(), 0x10015u);
  EXPECT_EQ(flux.m_nInfiniteConductivity, 0);
}

}  // namespace sol_daviau1985_test

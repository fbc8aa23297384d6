// Hantush (1967) recharge mounds. The references solve u_t = lap u + (unit source
// over the recharge area) by direct quadrature of its heat kernel, with the
// standard library's Bessel and error functions.
#include "solutions/sol_hantush1967_mound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gauss_legendre.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

// exp(-x) I0(x), x >= 0; the asymptotic series where the plain value overflows.
double I0e(double x) {
  if (x < 500.0) return std::cyl_bessel_i(0.0, x) * std::exp(-x);
  return (1.0 + 1.0 / (8.0 * x) + 9.0 / (128.0 * x * x)) / std::sqrt(2.0 * M_PI * x);
}

// The circular mound function F(rho, tau): the integral over s in (0, tau) of the
// unit disc's heat kernel, s = tau v^2 clustering the nodes where it is narrow.
double DiscReference(double rho, double tau) {
  return Gauss(
      [&](double v) {
        const double s = tau * v * v;
        if (s <= 0.0) return 0.0;
        const double inner = Gauss(
            [&](double r) {
              const double d = rho - r;
              return r / (2.0 * s) * std::exp(-d * d / (4.0 * s)) * I0e(rho * r / (2.0 * s));
            },
            0.0, 1.0, 400);
        return inner * 2.0 * tau * v;
      },
      0.0, 1.0, 60);
}

// F(0, tau): the integral of 1 - exp(-1/(4s)) over (0, tau), beyond s = 1 in ln s.
double CentreReference(double tau) {
  const auto f = [](double s) { return s > 0.0 ? -std::expm1(-1.0 / (4.0 * s)) : 1.0; };
  double v = Gauss(f, 0.0, std::min(tau, 1.0), 400);
  if (tau > 1.0) v += Gauss([&](double y) { return f(std::exp(y)) * std::exp(y); }, 0.0, std::log(tau), 400);
  return v;
}

// The rectangular mound function: the integral over [0, 1] of the erf products.
double RectReference(double a1, double a2, double b1, double b2) {
  return Gauss(
      [&](double tau) {
        if (tau <= 0.0) return 4.0;
        const double s = std::sqrt(tau);
        return (std::erf(a1 / s) + std::erf(a2 / s)) * (std::erf(b1 / s) + std::erf(b2 / s));
      },
      0.0, 1.0, 200);
}

// K = 2, Sy = 0.2, h0 = 10, the observation point at (x, y) and the centre at 0.
template <class Sol>
void Place(Sol& sol, double x, double y) {
  sol.m_dConductivity = 2.0;
  sol.m_dSpecificYield = 0.2;
  sol.m_mound.dH0 = 10.0;
  sol.m_mound.dRecharge = 0.01;
  sol.SetObservationWell({x, y, 0.1, 0.1, 0.0, 0.0, 0.0, 10.0, 0.0, 0});
}

}  // namespace

TEST(Hantush1967CircularMound, CentreClosedForm) {
  for (double tau : {1e-3, 0.1, 1.0, 30.0, 1e4}) {
    CSolHantush1967CircularMound sol;
    sol.m_mound.nDimensional = 0;
    sol.m_mound.dDiffusivity = 1.0;
    // F(0, tau) = integral of 1 - exp(-1/(4s)) over (0, tau); W(u) is good to about 2e-7.
    const double ref = CentreReference(tau);
    EXPECT_NEAR(sol.DimensionlessDrawdown(tau), ref, 1e-6 * ref) << tau;
  }
}

TEST(Hantush1967CircularMound, LaplacePathMatchesQuadrature) {
  struct Case {
    double rho, tau;
  } cases[] = {{1.0, 0.05}, {1.0, 2.0}, {0.5, 0.05}, {0.9, 0.3}, {1.5, 0.3}, {2.0, 0.5}};
  for (const Case& c : cases) {
    CSolHantush1967CircularMound sol;
    Place(sol, c.rho * 4.0, 0.0);
    sol.m_dRadius = 4.0;
    sol.m_mound.nDimensional = 0;
    sol.m_mound.dDiffusivity = 16.0;  // tau = t
    const double ref = DiscReference(c.rho, c.tau);
    // Stehfest N = 8.
    EXPECT_NEAR(sol.DimensionlessDrawdown(c.tau), ref, 2e-3 * ref) << c.rho << " " << c.tau;
  }
}

TEST(Hantush1967CircularMound, RiseSolvesTheMeanThicknessEquation) {
  // h^2 - h0^2 = (2 a^2 w / K) F(0, nu t / a^2), nu = K (h + h0)/2 / Sy.
  const double a = 5.0, t = 3.0, h0 = 10.0, K = 2.0, Sy = 0.2, w = 0.01;
  for (int nIterate : {0, 1}) {
    CSolHantush1967CircularMound sol;
    Place(sol, 0.0, 0.0);
    sol.m_dRadius = a;
    sol.m_mound.nIterate = nIterate;
    const double rise = sol.Displacement(t);
    const double hMean = nIterate ? h0 + rise / 2.0 : h0;
    const double tau = K * hMean / Sy * t / (a * a);
    const double F = CentreReference(tau);
    const double lhs = (h0 + rise) * (h0 + rise) - h0 * h0;
    EXPECT_NEAR(lhs, 2.0 * a * a * w / K * F, 1e-5 * lhs) << nIterate;
    EXPECT_GT(rise, 0.0);
  }
}

TEST(Hantush1967CircularMound, RiseGrowsThenDecaysAfterStop) {
  CSolHantush1967CircularMound sol;
  Place(sol, 2.0, 0.0);
  sol.m_dRadius = 5.0;
  double last = 0.0;
  for (double t : {0.1, 1.0, 10.0, 100.0, 1000.0}) {
    const double r = sol.Displacement(t);
    EXPECT_GT(r, last) << t;
    last = r;
  }
  sol.m_mound.dStopTime = 10.0;
  const double atStop = sol.Displacement(10.0);
  last = atStop;
  for (double t : {20.0, 100.0, 1000.0}) {
    const double r = sol.Displacement(t);
    EXPECT_LT(r, last) << t;
    EXPECT_GE(r, 0.0) << t;
    last = r;
  }
}

TEST(Hantush1967CircularMound, FiniteOverTheValidityLimits) {
  for (double rho : {0.0, 1e-6, 0.3, 0.999, 1.0, 1.001, 2.0, 50.0, 1e4})
    for (double tau : {1e-10, 1e-4, 0.1, 0.5, 0.51, 10.0, 1e6, 1e10}) {
      CSolHantush1967CircularMound sol;
      Place(sol, rho, 0.0);
      sol.m_mound.nDimensional = 0;
      sol.m_mound.dDiffusivity = 1.0;
      const double F = sol.DimensionlessDrawdown(tau);
      EXPECT_TRUE(std::isfinite(F) && F >= 0.0) << rho << " " << tau << " " << F;
      sol.m_mound.nDimensional = 1;
      EXPECT_TRUE(std::isfinite(sol.Displacement(tau))) << rho << " " << tau;
    }
}

TEST(Hantush1967RectangularMound, IntegrandAtZeroAndFunctionAgainstQuadrature) {
  CHantush1967RectangularIntegrand f;
  EXPECT_EQ(f.Integrand(0.0), 4.0);
  struct Case {
    double x, y, L, W;
  } cases[] = {
      {0.0, 0.0, 20.0, 20.0}, {3.0, -2.0, 20.0, 8.0}, {15.0, 0.0, 20.0, 8.0}, {40.0, 30.0, 5.0, 50.0}};
  for (const Case& c : cases) {
    CSolHantush1967RectangularMound sol;
    Place(sol, c.x, c.y);
    sol.m_dLength = c.L;
    sol.m_dWidth = c.W;
    sol.m_mound.nDimensional = 0;
    sol.m_mound.dDiffusivity = 4.0;
    sol.m_src.dX = sol.m_src.dY = 0.0;
    const double t = 5.0, g = 2.0 * std::sqrt(4.0 * t);
    const double ref =
        RectReference((c.L / 2 - c.x) / g, (c.L / 2 + c.x) / g, (c.W / 2 - c.y) / g, (c.W / 2 + c.y) / g);
    // Adaptive quadrature at its default relative 1e-4.
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), ref, 1e-4 * ref) << c.x << " " << c.y;
  }
}

TEST(Hantush1967RectangularMound, LargeAreaRisesAsUniformRecharge) {
  // Far inside a large area u = h^2 - h0^2 = 2 w h_mean t / Sy.
  CSolHantush1967RectangularMound sol;
  Place(sol, 1.0, 2.0);
  sol.m_dLength = sol.m_dWidth = 1e5;
  sol.m_mound.nIterate = 0;
  const double t = 10.0, rise = sol.Displacement(t);
  const double u = (10.0 + rise) * (10.0 + rise) - 100.0;
  EXPECT_NEAR(u, 2.0 * 0.01 * 10.0 * t / 0.2, 1e-6 * u);
}

TEST(Hantush1967RectangularMound, FiniteOverTheValidityLimits) {
  for (double x : {0.0, 10.0, 1e4})
    for (double t : {1e-10, 1e-3, 1.0, 1e6, 1e10}) {
      CSolHantush1967RectangularMound sol;
      Place(sol, x, x / 2);
      sol.m_dLength = 20.0;
      sol.m_dWidth = 1.0;
      const double r = sol.Displacement(t);
      EXPECT_TRUE(std::isfinite(r) && r >= 0.0) << x << " " << t << " " << r;
      sol.m_mound.dStopTime = t / 2;
      EXPECT_TRUE(std::isfinite(sol.Displacement(t))) << x << " " << t;
    }
}

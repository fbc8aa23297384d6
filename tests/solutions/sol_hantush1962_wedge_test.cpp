// Hantush (1962) wedge-shaped aquifer: W(u, |r/a|) exp((r/a) cos theta), with the
// leaky well function checked against direct quadrature (well_pair.h).
#include "solutions/sol_hantush1962_wedge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "well_pair.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

// The observation point at distance 10 in direction theta (clockwise from +y).
double At(CSolHantush1962Wedge& sol, double beta, double theta, double t) {
  WellPair s;
  s.xo = 10.0 * std::sin(theta);
  s.yo = 10.0 * std::cos(theta);
  return 4.0 * std::numbers::pi * Evaluate(sol, {0.0, 1.0, 1e-3, beta}, s, t);
}

}  // namespace

TEST(Hantush1962Wedge, ZeroWedgeIsTheis) {
  for (double t : {1e-2, 1.0, 100.0}) {
    CSolHantush1962Wedge sol;
    const double u = 100.0 * 1e-3 / (4.0 * t);
    // W(u) of the program is accurate to about 5e-8 relative.
    EXPECT_NEAR(At(sol, 0.0, 0.7, t), E1(u), 1e-7 * E1(u)) << t;
  }
}

TEST(Hantush1962Wedge, DirectionFactor) {
  const double beta = 0.4, t = 10.0, u = 100.0 * 1e-3 / (4.0 * t);
  const double W = HantushW(u, beta);
  struct Case {
    double theta, angle, factor;
  } cases[] = {
      {0.0, 0.0, std::exp(beta)},                // up the slope
      {std::numbers::pi, 0.0, std::exp(-beta)},  // down the slope, not the mirror of up
      {std::numbers::pi / 2, 90.0, std::exp(beta)},
      {-std::numbers::pi / 2, 90.0, std::exp(-beta)},
      {std::numbers::pi / 2, 0.0, 1.0},
      {3 * std::numbers::pi / 4, 0.0, std::exp(-beta * std::sqrt(0.5))},
  };
  for (const Case& c : cases) {
    CSolHantush1962Wedge sol;
    sol.m_dWedgeAngle = c.angle;
    EXPECT_NEAR(At(sol, beta, c.theta, t), W * c.factor, 1e-6 * W * c.factor) << c.theta << " " << c.angle;
  }
}

TEST(Hantush1962Wedge, FiniteOverTheValidityLimits) {
  for (double beta : {-100.0, -1.0, 0.0, 1e-3, 100.0})
    for (double t : {1e-8, 1.0, 1e8}) {
      CSolHantush1962Wedge sol;
      const double v = At(sol, beta, 1.0, t);
      EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << beta << " " << t;
    }
}

// The horizontal fracture against an independent double quadrature (the disc's
// radial factor as the share of each circle about the point that lies on the disc,
// the vertical factor as its Fourier series, then the time integral), and the
// strip aquifer against Theis with the image wells of two parallel barriers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "../numerics/reference_table.h"
#include "gauss_legendre.h"
#include "model/aq_boundary.h"
#include "solutions/sol_gringarten_ramey1973.h"
#include "solutions/sol_gringarten_ramey1974_horizontal.h"
#include "solutions/sol_theis1935.h"
#include "well_pair.h"

namespace sol_horizontal_fracture_strip_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;

// Share of the circle of radius rho about a point at rD that lies on the unit disc.
double ArcShare(double rD, double rho) {
  if (rho + rD <= 1.0) return 1.0;
  if (rho >= 1.0 + rD || rho <= rD - 1.0) return 0.0;
  const double c = (rD * rD + rho * rho - 1.0) / (2.0 * rD * rho);
  return std::acos(std::clamp(c, -1.0, 1.0)) / kPi;
}

// The disc's radial factor: the plane Gaussian of spread 4 tau over the unit disc,
// as the integral over u = rho^2 / (4 tau) of e^-u times the arc share; split at
// the kinks of the share.
double RadialFactor(double rD, double tau) {
  auto f = [&](double u) { return std::exp(-u) * ArcShare(rD, std::sqrt(4.0 * tau * u)); };
  double cuts[] = {0.0, std::pow(1.0 - rD, 2) / (4.0 * tau), std::pow(1.0 + rD, 2) / (4.0 * tau), 50.0};
  std::sort(std::begin(cuts), std::end(cuts));
  double s = 0.0;
  for (int i = 0; i < 3; ++i)
    if (cuts[i] < 50.0) s += Gauss(f, cuts[i], std::min(cuts[i + 1], 50.0), 16);
  return s;
}

// The vertical factor: the fracture at zf and its mirror in the base, repeated every
// 2 hD, seen at z; by images at short times and the Fourier series at long ones.
double VerticalFactor(double z, double zf, double hD, double tau) {
  if (tau < 0.05 * hD * hD) {
    double s = 0.0;
    for (int k = -20; k <= 20; ++k) {
      const double d1 = hD * (z - zf) - 2.0 * k * hD, d2 = hD * (z + zf) - 2.0 * k * hD;
      s += std::exp(-d1 * d1 / (4.0 * tau)) + std::exp(-d2 * d2 / (4.0 * tau));
    }
    return s * hD / std::sqrt(kPi * tau);
  }
  double s = 1.0;
  for (int n = 1; n < 400; ++n)
    s +=
        2.0 * std::exp(-n * n * kPi * kPi * tau / (hD * hD)) * std::cos(n * kPi * z) * std::cos(n * kPi * zf);
  return 2.0 * s;
}

// s_D = (2 / hD) times the time integral of the two factors, in s = sqrt(tau) over
// geometric panels.
double HorizontalFractureReference(double rD, double z, double zf, double hD, double tD) {
  auto f = [&](double s) {
    const double tau = s * s;
    return 2.0 * s * RadialFactor(rD, tau) * VerticalFactor(z, zf, hD, tau);
  };
  const double sEnd = std::sqrt(tD);
  double sum = Gauss(f, 0.0, sEnd * 1e-6, 4);
  for (double a = sEnd * 1e-6; a < sEnd * 0.999; a *= 1.25) sum += Gauss(f, a, std::min(a * 1.25, sEnd), 2);
  return 2.0 * sum / hD;
}

// b = 10, Rf = 5, Kz/Kr = 0.25 (hD = 4), T = S = 1 (t_D = t / 25); a piezometer at
// depth 7 (z = 0.3) unless told otherwise, at distance r, the fracture at depth zf.
double HorizontalSD(CSolGringartenRamey1974Horizontal& sol, double r, double zf, double t,
                    double depth = 7.0) {
  WellPair s;
  s.xo = r;
  s.nObsPen = 2;
  s.dObsDepth = depth;
  sol.m_dFractureDepth = zf;
  Evaluate(sol, {0.0, 1.0, 1.0, 0.25, 5.0}, s, t);
  return sol.DimensionlessDrawdown(t);
}

}  // namespace

TEST(GringartenRamey1974Horizontal, AgreesWithADoubleQuadrature) {
  struct Case {
    double r, zf, t;
  } cases[] = {
      {10.0, 5.0, 2.0},  {10.0, 5.0, 50.0}, {10.0, 3.0, 500.0}, {10.0, 3.0, 5e4},  // beyond the fracture
      {2.5, 5.0, 20.0},  {2.5, 3.0, 400.0}, {5.0, 5.0, 30.0},  // inside it, and at its edge
      {0.0, 5.0, 2.0},   {0.0, 3.0, 100.0},                    // the centre, quadrature
      {0.0, 5.0, 500.0}, {0.0, 3.0, 2e4},                      // the centre, late-time series
  };
  for (const Case& c : cases) {
    CSolGringartenRamey1974Horizontal sol;
    const double zf = 1.0 - c.zf / 10.0, hD = 4.0, tD = c.t / 25.0;
    const double z = c.r == 0.0 ? zf : 0.3;
    const double ref = HorizontalFractureReference(c.r / 5.0, z, zf, hD, tD);
    EXPECT_NEAR(HorizontalSD(sol, c.r, c.zf, c.t), ref, 1e-3 * ref) << c.r << " " << c.zf << " " << c.t;
  }
}

TEST(GringartenRamey1974Horizontal, EarlyTimeInsideTheFractureRadiusIsThePlaneSource) {
  // A piezometer 0.5 below the fracture at mid-height: L' = 0.05 hD = 0.2, the
  // plane source alone until t_D = 0.002 as long as the fracture's edge is out of
  // reach; at r_D = 0.5 the edge is felt first (t_D = 0.00125). Closed form and
  // quadrature both agree with the reference, also where they hand over. Two
  // below it (L' = 0.8) at r_D = 0.5 the plane source alone would be off by 0.7%
  // and 2.6% at t_D = 0.02 and 0.0316: the edge is felt long before.
  struct Case {
    double r, t, depth;
  } cases[] = {{0.5, 0.01, 5.5}, {0.5, 0.049, 5.5}, {0.5, 0.051, 5.5}, {0.5, 0.5, 5.5}, {2.5, 0.03, 5.5},
               {2.5, 0.05, 5.5}, {2.5, 0.5, 5.5},   {2.5, 0.5, 7.0},   {2.5, 0.79, 7.0}};
  for (const Case& c : cases) {
    CSolGringartenRamey1974Horizontal sol;
    const double ref = HorizontalFractureReference(c.r / 5.0, 1.0 - c.depth / 10.0, 0.5, 4.0, c.t / 25.0);
    EXPECT_NEAR(HorizontalSD(sol, c.r, 5.0, c.t, c.depth), ref, 1e-3 * ref)
        << c.r << " " << c.t << " " << c.depth;
  }
}

TEST(GringartenRamey1974Horizontal, LateTimeSeriesCountsTheEvenTermsAtMidHeight) {
  // At mid-height the odd cosines vanish; the series must go on past them.
  CSolGringartenRamey1974Horizontal sol;
  const double v = HorizontalSD(sol, 0.0, 5.0, 1e3);
  const double ref = HorizontalFractureReference(0.0, 0.5, 0.5, 4.0, 40.0);
  EXPECT_NEAR(v, ref, 1e-3 * ref);
}

TEST(GringartenRamey1974Horizontal, LateTimeAtTheCentreAgreesWithMpmathUpToTheSmallestFracture) {
  // tests/data/solutions/gringarten_ramey_centre_late.csv: hD from 2 to 1e11 (Rf = 1e-10 b),
  // beside the switch at hD = 10 from the direct series to its lattice sums. The series'
  // sum cancels w from O(hD^2) to O(1): cut at its term limit it was off by about
  // 4 hD / (pi^2 1e5), and 1 - e^-u lost U's 1/2 beyond t_D = 1e16.
  const auto rows = test::ReadReferenceTable("../solutions/gringarten_ramey_centre_late.csv");
  ASSERT_GE(rows.size(), 10u);
  for (const auto& r : rows) {
    const double hD = r[0], zf = r[1], tD = r[2], ref = r[3];
    // b = 10, Kz/Kr = 1, T = S = 1: Rf = b / hD and t = tD Rf^2; the centre is the piezometer.
    const double Rf = 10.0 / hD;
    WellPair s;
    s.xo = 0.0;
    s.nObsPen = 2;
    CSolGringartenRamey1974Horizontal sol;
    sol.m_dFractureDepth = (1.0 - zf) * 10.0;
    const double t = tD * Rf * Rf;
    Evaluate(sol, {0.0, 1.0, 1.0, 1.0, Rf}, s, t);
    ASSERT_GT(tD, 5.0 * hD * hD / (kPi * kPi)) << "not on the late-time route";
    // The direct series stops on terms below 1e-8; the lattice sums are good to 1e-12,
    // what is left is W's own 1e-10 in U.
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), ref, (hD < 10.0 ? 1e-7 : 1e-9) * ref)
        << hD << " " << zf << " " << tD;
  }
}

TEST(GringartenRamey1974Horizontal, LongAfterTheFrontAgreesWithMpmath) {
  // tests/data/solutions/gringarten_ramey_late_tail.csv: t_D up to 1e23, before and far beyond
  // tau_U = 0.709 hD^2, from the images' time integrals in closed form and one quadrature over the
  // radius. The adaptive rule over all of [0, t_D] in tau fell short from t_D = 1e17 at rD = 10,
  // hD = 50: 0.8698 for 0.8716 at 2.2e18 and 0.7939 for 1.0866 at 1e23, the drawdown falling while
  // the well pumped; over [0, tau_U] it gave up at t_D 2e5 times the front's time (rD = 4e8,
  // hD = 4e11), and at rD = 4.6 and 17, and the drawdown read 0.
  const auto rows = test::ReadReferenceTable("../solutions/gringarten_ramey_late_tail.csv");
  ASSERT_GE(rows.size(), 8u);
  for (const auto& r : rows) {
    const double rD = r[0], z = r[1], zf = r[2], hD = r[3], tD = r[4], ref = r[5];
    // b = 10, Kz/Kr = 1, T = S = 1: Rf = b / hD and t = tD Rf^2.
    const double Rf = 10.0 / hD;
    WellPair s;
    s.xo = rD * Rf;
    s.nObsPen = 2;
    s.dObsDepth = (1.0 - z) * 10.0;
    CSolGringartenRamey1974Horizontal sol;
    sol.m_dFractureDepth = (1.0 - zf) * 10.0;
    const double t = tD * Rf * Rf;
    Evaluate(sol, {0.0, 1.0, 1.0, 1.0, Rf}, s, t);
    // The sum beyond tau_U taken as uniform leaves some 5e-5 where t_D lies past it.
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), ref, 1e-4 * ref) << rD << " " << z << " " << hD << " " << tD;
  }
}

TEST(GringartenRamey1974Horizontal, FiniteOverTheValidityLimits) {
  for (double k : {1e-5, 1e-2, 1.0})
    for (double Rf : {1e-10, 1.0, 1e10})
      for (double t : {1e-8, 1.0, 1e8})
        for (int nPen : {0, 2}) {
          CSolGringartenRamey1974Horizontal sol;
          CSolGringartenRamey1974Recovery rec;
          for (CSolGringartenRamey1974Horizontal* p :
               {&sol, static_cast<CSolGringartenRamey1974Horizontal*>(&rec)}) {
            WellPair s;
            s.xo = 3.0;
            s.nObsPen = nPen;
            p->m_dFractureDepth = 4.0;
            const double v = Evaluate(*p, {0.0, 1.0, 1e-3, k, Rf}, s, t);
            EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << k << " " << Rf << " " << t << " " << nPen;
          }
          const double F = sol.LaplaceSolution(1.0 / t, 0);
          EXPECT_TRUE(std::isfinite(F)) << k << " " << Rf << " " << t;
        }
}

namespace {

// Strip from x = 0 to 100 with the well at xw; T = 1, S = 1e-3 (t_D = t / 10).
double Strip(double xw, double xo, double yo, double t) {
  CSolGringartenRamey1973 sol;
  sol.m_dStripWall = 0.0;
  sol.m_dStripWidth = 100.0;
  WellPair s;
  s.xs = xw;
  s.xo = xo;
  s.yo = yo;
  return Evaluate(sol, {0.0, 1.0, 1e-3}, s, t);
}

double TheisBetweenBarriers(double xw, double xo, double yo, double t) {
  CSolTheis1935Hantush1961 sol;
  CAQBoundary left, right, off1, off2;
  left.SetGeometry(0.0, -1e4, 0.0, 1e4, kBoundaryNoFlow);
  right.SetGeometry(100.0, 1e4, 100.0, -1e4, kBoundaryNoFlow);
  sol.SetBoundaries({&left, &off1, &right, &off2}, 1e-12, 100000);
  sol.m_bImageWellsOn = true;
  WellPair s;
  s.xs = xw;
  s.xo = xo;
  s.yo = yo;
  return Evaluate(sol, {0.0, 1.0, 1e-3, 1.0, 10.0, 0.0, 0.0}, s, t);
}

}  // namespace

TEST(GringartenRamey1973, IsTheisBetweenTwoParallelBarriers) {
  struct Point {
    double xw, xo, yo;
  } points[] = {
      {50.0, 80.0, 40.0}, {50.0, 50.0, -30.0}, {30.0, 60.0, 40.0}, {30.0, 10.0, -25.0}, {85.0, 95.0, 5.0}};
  for (const Point& p : points)
    for (double t : {0.5, 5.0, 50.0, 500.0, 5e3, 5e4}) {
      const double ref = TheisBetweenBarriers(p.xw, p.xo, p.yo, t);
      EXPECT_NEAR(Strip(p.xw, p.xo, p.yo, t), ref, 1e-4 * ref + 1e-12)
          << p.xw << " " << p.xo << " " << p.yo << " " << t;
    }
}

TEST(GringartenRamey1973, DistanceAlongTheStripCountsEitherWay) {
  for (double t : {5.0, 500.0}) EXPECT_DOUBLE_EQ(Strip(30.0, 60.0, -40.0, t), Strip(30.0, 60.0, 40.0, t));
}

TEST(GringartenRamey1973, FiniteOverTheValidityLimits) {
  for (double T : {1e-20, 1.0, 1e10})
    for (double S : {1e-20, 1e-3, 1.0})
      for (double t : {1e-8, 1.0, 1e8}) {
        CSolGringartenRamey1973 sol;
        sol.m_dStripWidth = 100.0;
        WellPair s;
        s.xs = 30.0;
        s.xo = 30.0;
        s.yo = 0.0;
        const double v = Evaluate(sol, {0.0, T, S}, s, t);
        EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << T << " " << S << " " << t;
      }
}

}  // namespace sol_horizontal_fracture_strip_test

// The Murdoch (1994) trench against an independent quadrature of its kernel: the
// mean of Theis sources (E1 from libstdc++) along a trench of length Lt through
// the pumping well, in an aquifer with horizontal anisotropy Ky/Kx.
#include "solutions/sol_murdoch1994.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fake_host.h"
#include "gauss_legendre.h"
#include "model/solution_catalogue.h"
#include "well_pair.h"

namespace sol_murdoch1994_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kQuadrature = 5e-4;  // the family's adaptive quadrature asks for 1e-4
constexpr double kClosedForm = 1e-6;  // on the axis: the program's E1, and its Erf below

// The closed form on the axis carries the program's Erf error (1.5e-7 absolute)
// times sqrt(pi t_D), t_D = 4 T t / (S Lt^2), in s_D = 4 pi T sqrt(a) s / Q.
double OnAxisTolerance(double want, double T, double S, double a, double Lt, double t) {
  const double tD = 4.0 * T * t / (S * Lt * Lt);
  return kClosedForm * want + 3e-7 * std::sqrt(kPi * tD) / (4.0 * kPi * T * std::sqrt(a));
}

// s = Q / (4 pi T sqrt(a) Lt) times the integral over the trench of
// E1(S ((x - xi)^2 + y^2 / a) / (4 T t)), Q = 1. Each side of xi = m, the point
// nearest to (x, y) on the trench, is integrated in s with xi = m +- d s^3, which
// smooths the logarithmic peak of a point on the axis.
double Trench(double x, double y, double T, double S, double a, double Lt, double t) {
  auto f = [&](double xi) { return E1(S * ((x - xi) * (x - xi) + y * y / a) / (4.0 * T * t)); };
  const double h = Lt / 2.0, m = std::clamp(x, -h, h);
  double v = 0.0;
  for (double d : {h - m, -h - m}) {
    if (d == 0.0) continue;
    v += std::abs(d) * Gauss([&](double s) { return 3.0 * s * s * f(m + d * s * s * s); }, 0.0, 1.0, 400);
  }
  return v / (4.0 * kPi * T * std::sqrt(a) * Lt);
}

double Murdoch(double x, double y, double T, double S, double a, double Lt, double t) {
  CSolMurdoch1994 sol;
  WellPair s;
  s.xo = x;
  s.yo = y;
  return Evaluate(sol, {0.0, T, S, a, Lt}, s, t);
}

}  // namespace

TEST(Murdoch1994, IsTheMeanOfTheisSourcesAlongTheTrench) {
  struct Case {
    double x, y, a, Lt, t;
  } cases[] = {
      {0.0, 2.0, 1.0, 20.0, 100.0}, {5.0, 1.0, 1.0, 20.0, 10.0}, {15.0, 3.0, 4.0, 20.0, 1e3},
      {-4.0, 6.0, 0.25, 8.0, 1e4},  {0.0, 30.0, 1.0, 40.0, 1e5}, {25.0, -5.0, 10.0, 30.0, 500.0},
  };
  const double T = 0.05, S = 2e-4;
  for (const Case& c : cases) {
    const double want = Trench(c.x, c.y, T, S, c.a, c.Lt, c.t);
    EXPECT_NEAR(Murdoch(c.x, c.y, T, S, c.a, c.Lt, c.t), want, kQuadrature * want) << c.x << " " << c.y;
  }
  // On the trench's axis the closed form, inside and beyond the trench.
  for (double x : {0.0, 3.0, 10.0, 14.0})
    for (double t : {1.0, 100.0, 1e4}) {
      const double want = Trench(x, 0.0, T, S, 2.0, 20.0, t);
      EXPECT_NEAR(Murdoch(x, 0.0, T, S, 2.0, 20.0, t), want, OnAxisTolerance(want, T, S, 2.0, 20.0, t))
          << x << " " << t;
    }
}

TEST(Murdoch1994, TrenchLengthIsTheFractureLengthAndIsStoredAsTheTrench) {
  CFakeHost host;
  host.m_values = {{kSlotTransmissivity, 3.0},
                   {kSlotStorativity, 1e-3},
                   {kSlotKyKx, 0.5},
                   {kSlotTrenchLength, 40.0},
                   {kSlotFractureLength, 7.0}};
  CSolMurdoch1994 sol;
  sol.SetThickness(10.0);
  EXPECT_EQ(sol.InitParameters(host), 4);
  ParamRecord& rec = host.Params();
  const char* names[] = {"", "Kx", "Ss", "Ky/Kx", "Lt"};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(rec.m_paramNames[i], names[i]);
  EXPECT_EQ(rec.m_paramValues[4], 40.0);
  EXPECT_EQ(rec.m_familyCurveKinds[1], 9);
  const double values[] = {0.0, 3.0, 1e-3, 0.5, 12.0};
  sol.SetParameters(values, 1.0);
  EXPECT_EQ(sol.m_dFractureLength, 12.0);
  EXPECT_EQ(sol.m_dTrenchLength, 12.0);
  rec.m_paramValues[4] = 12.0;
  sol.StoreParameters(host);
  EXPECT_EQ(host.m_values[kSlotTrenchLength], 12.0);
  EXPECT_EQ(host.m_values[kSlotFractureLength], 7.0);  // the fracture's own length is left alone
  // The half-length evaluated is Lt / 2: a point at x = 6 lies at the end of a trench of 12.
  const double T = 3.0, S = 1e-3, t = 50.0;
  const double want = Trench(6.0, 0.0, T, S, 0.5, 12.0, t);
  EXPECT_NEAR(Murdoch(6.0, 0.0, T, S, 0.5, 12.0, t), want, OnAxisTolerance(want, T, S, 0.5, 12.0, t));

  CSolutionCatalogue catalogue(DocumentSolutionCatalogue(), EmbeddedOutsideCatalogue());
  const CSolutionBase* p = catalogue.Find(0x10008);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, catalogue.FindEmbedded("CSolMurdoch1994"));
  EXPECT_EQ(p->GetTitle(), "Confined\tMurdoch (1994) trench");
  EXPECT_EQ(p->GetDisplayName(), "Murdoch (Trench)");
  EXPECT_EQ(p->GetHelpKey(), "Confined>Murdoch");
  EXPECT_TRUE(p->m_bListed && p->m_bTrench && !p->m_bPlaneFracture);
}

}  // namespace sol_murdoch1994_test

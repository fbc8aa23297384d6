// The vertical-fracture solutions against independent references: the uniform-flux
// fracture as a line of Theis sources (E1 from libstdc++, integrated along the
// fracture), its closed form on the axis from std::erf and std::expint, the
// equivalent point x_D = 0.732 of the infinite-conductivity fracture, the
// Ozkan-Raghavan discharge against mpmath inversions of its transform
// (tests/data/solutions/ozkan_raghavan1991.csv, generator beside it) and the slab
// fissure as a rectangle of Theis sources.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "gauss_legendre.h"
#include "model/solution_catalogue.h"
#include "solutions/sol_gringarten_witherspoon1972.h"
#include "solutions/sol_ozkan_raghavan1991.h"
#include "solutions/sol_vertical_fracture_base.h"
#include "well_pair.h"

namespace sol_vertical_fracture_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
// The closed forms carry the error of the program's Erf (1.5e-7 absolute) times sqrt(pi t_D).
constexpr double kClosedForm = 1e-6;
double ErfError(double tD) {
  return 3e-7 * std::sqrt(kPi * tD);
}
constexpr double kQuadrature = 5e-4;  // the family's adaptive quadrature asks for 1e-4
constexpr double kStehfest8 = 2e-3;   // the default 8 Stehfest terms

// s_D of the uniform-flux fracture from -1 to 1: the mean of Theis sources along it,
// distances in the frame where the aquifer is isotropic (y over sqrt(Ky/Kx)).
double LineOfTheisSources(double xD, double yD, double k, double tD) {
  const double y2 = yD * yD / k;
  auto f = [&](double x) { return E1(((xD - x) * (xD - x) + y2) / (4.0 * tD)); };
  return 0.5 * Gauss(f, -1.0, 1.0, 400);
}

// The same on the axis in closed form: sum over the two halves of
// integral of E1(x^2/(4 t)) dx = x E1 + 2 sqrt(pi t) erf(x / (2 sqrt t)).
double OnAxis(double xD, double tD) {
  auto half = [tD](double d) {
    if (d == 0.0) return 0.0;
    const double s = d < 0.0 ? -1.0 : 1.0;
    d = std::abs(d);
    return s * (d * E1(d * d / (4.0 * tD)) + 2.0 * std::sqrt(kPi * tD) * std::erf(d / (2.0 * std::sqrt(tD))));
  };
  return 0.5 * (half(1.0 + xD) + half(1.0 - xD));
}

// s_D of a fracture solution at (xD, yD) of a fracture of half-length 1 (T = S = 1, t_D = t).
double FractureSD(CSolutionBase& sol, double xD, double yD, double k, double tD) {
  WellPair s;
  s.xo = xD;
  s.yo = yD;
  s.rw = 0.01;
  return 4.0 * kPi * std::sqrt(k) * Evaluate(sol, {0.0, 1.0, 1.0, k, 2.0}, s, tD);
}

}  // namespace

// A point far along the axis of a short fracture (a fracture length at its lower limit
// 1e-10 seen from 10 m is x_D = 2e11) sees a Theis source: the mean of E1 over the
// fracture differs from E1 at its centre by a part in x_D^2. The closed form is a
// difference of terms 1/x_D apart there and gave -0.15 at x_D = 2e11.
TEST(GringartenWitherspoon1972, FarAlongTheAxisIsTheis) {
  for (double xD : {-1e5, 3e5, 2e11, 1e15})
    for (double u : {1e-8, 1e-3, 0.1, 1.0, 5.0}) {
      const double tD = xD * xD / (4.0 * u);
      const double ref = E1(u);
      EXPECT_NEAR(UniformFluxFractureOnAxis(xD, tD), ref, 1e-6 * ref) << xD << " " << u;
    }
  // Just beyond a tip at a late time and near a tip at an early one, against the
  // line of Theis sources.
  for (const auto& [xD, tD] : {std::pair{2.5, 1e4}, std::pair{2.0, 0.5}, std::pair{-3.0, 1.0}}) {
    const double ref = LineOfTheisSources(xD, 0.0, 1.0, tD);
    EXPECT_NEAR(UniformFluxFractureOnAxis(xD, tD), ref, kClosedForm * ref) << xD << " " << tD;
  }
}

TEST(GringartenWitherspoon1972, OnTheAxisIsTheClosedForm) {
  for (double xD : {0.0, 0.5, 1.0, 2.0, -3.0})
    for (double tD : {1e-3, 0.1, 1.0, 100.0, 1e5}) {
      CSolGringartenWitherspoon1972 sol;
      const double ref = OnAxis(xD, tD);
      EXPECT_NEAR(FractureSD(sol, xD, 0.0, 1.0, tD), ref, kClosedForm * ref + ErfError(tD))
          << xD << " " << tD;
    }
  // Early inside the fracture: linear flow, 2 sqrt(pi t_D).
  CSolGringartenWitherspoon1972 sol;
  EXPECT_NEAR(FractureSD(sol, 0.3, 0.0, 1.0, 1e-4), 2.0 * std::sqrt(kPi * 1e-4), 1e-6);
}

TEST(GringartenWitherspoon1972, OffTheAxisIsALineOfTheisSources) {
  struct Case {
    double xD, yD, k, tD;
  } cases[] = {
      {0.0, 0.5, 1.0, 0.1}, {0.0, 0.5, 1.0, 10.0}, {0.5, 1.0, 1.0, 1.0},    {2.0, 1.5, 1.0, 1e3},
      {0.3, 0.2, 4.0, 0.5}, {1.0, 2.0, 0.25, 5.0}, {-1.5, -0.7, 10.0, 1e4}, {0.0, 3.0, 1.0, 0.05},
  };
  for (const Case& c : cases) {
    const double ref = LineOfTheisSources(c.xD, c.yD, c.k, c.tD);
    CSolGringartenWitherspoon1972 gw;
    EXPECT_NEAR(FractureSD(gw, c.xD, c.yD, c.k, c.tD), ref, kQuadrature * ref) << c.xD << " " << c.yD;
    // Off the axis the infinite-conductivity class is the uniform-flux fracture too.
    CSolGringartenRameyRaghavan1974 grr;
    EXPECT_NEAR(FractureSD(grr, c.xD, c.yD, c.k, c.tD), ref, kQuadrature * ref) << c.xD << " " << c.yD;
  }
}

TEST(GringartenWitherspoon1972, OnTheAxisIsTheLimitOfTheOffAxisForm) {
  for (double xD : {0.0, 0.6, 1.0, 1.8})
    for (double tD : {0.1, 1.0, 100.0}) {
      CSolGringartenWitherspoon1972 a, b;
      const double dOn = FractureSD(a, xD, 0.0, 1.0, tD);
      // Near the axis the drawdown falls off linearly, by about pi y_D.
      EXPECT_NEAR(FractureSD(b, xD, 1e-5, 1.0, tD), dOn, 1e-4 * dOn) << xD << " " << tD;
    }
}

TEST(GringartenRameyRaghavan1974, OnTheAxisIsTheUniformFluxFractureAtTheEquivalentPoint) {
  for (double tD : {1e-2, 1.0, 1e3}) {
    const double ref = OnAxis(kEquivalentPoint, tD);
    for (double xD : {0.0, 0.4, 2.5}) {
      CSolGringartenRameyRaghavan1974 sol;
      EXPECT_NEAR(FractureSD(sol, xD, 0.0, 1.0, tD), ref, kClosedForm * ref + ErfError(tD))
          << xD << " " << tD;
      CSolGringartenRameyRaghavan1974Recovery rec;
      EXPECT_NEAR(rec.m_bInfiniteConductivity ? FractureSD(rec, xD, 0.0, 1.0, tD) : 0.0, ref,
                  kClosedForm * ref + ErfError(tD));
    }
  }
}

TEST(OzkanRaghavan1991, DischargeAgreesWithMpmath) {
  // The class's 8 Stehfest terms; more would only amplify the rounding of the
  // integral of K0 (its power series loses digits towards x = 20).
  const auto rows = test::ReadReferenceTable("../solutions/ozkan_raghavan1991.csv");
  ASSERT_EQ(rows.size(), 28u);
  for (const auto& r : rows) {
    const bool bInfinite = r[0] != 0.0;
    const double c = r[1], tD = r[2], q = r[3];
    CSolOzkanRaghavan1991CH uf;
    CSolOzkanRaghavan1991InfiniteConductivity ic;
    CSolOzkanRaghavan1991CH& sol = bInfinite ? ic : uf;
    // The held drawdown itself inverts to 1; the discharge is the second result.
    EXPECT_NEAR(FractureSD(sol, 0.0, 0.0, c * c, tD) / (4.0 * kPi * c), 1.0, 1e-3);
    EXPECT_NEAR(sol.EvaluateAndGetAux(tD), q, kStehfest8 * q) << bInfinite << " c = " << c << " tD = " << tD;
  }
}

TEST(OzkanRaghavan1991, PumpingFormAndAgarwalClosedForm) {
  for (double tD : {1e-2, 1.0, 100.0}) {
    // Before the head is released the pumping transform inverts to the uniform-flux well.
    CSolOzkanRaghavan1991CH sol;
    FractureSD(sol, 0.0, 0.0, 1.0, tD);
    sol.m_bRecoveryMode = true;
    sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 2.0 * tD);
    EXPECT_NEAR(sol.DimensionlessDrawdown(tD), OnAxis(0.0, tD), kStehfest8 * OnAxis(0.0, tD)) << tD;
    // The Agarwal plot takes the closed form at the observed point.
    for (bool bInfinite : {false, true}) {
      CSolOzkanRaghavan1991CH uf;
      CSolOzkanRaghavan1991InfiniteConductivity ic;
      CSolOzkanRaghavan1991CH& s = bInfinite ? ic : uf;
      s.m_bAgarwalMode = true;
      const double ref = OnAxis(bInfinite ? kEquivalentPoint : 0.5, tD);
      FractureSD(s, 0.5, 0.0, 1.0, tD);
      EXPECT_NEAR(s.DimensionlessDrawdown(tD), ref, kClosedForm * ref + ErfError(tD));
    }
  }
}

TEST(GringartenRamey1974Vertical, IsARectangleOfTheisSources) {
  // a = 4, h = 1: g = 2, A = 1, B = 0.25; T = S = 1, so t_D = t / 4.
  struct Case {
    double x, y, t;
  } cases[] = {{3.0, 1.0, 4.0}, {0.0, 1.5, 40.0}, {5.0, -2.0, 400.0}, {1.0, 0.0, 2.0}};
  for (const Case& c : cases) {
    CSolGringartenRamey1974Vertical sol;
    WellPair s;
    s.xo = c.x;
    s.yo = c.y;
    const double v = Evaluate(sol, {0.0, 1.0, 1.0, 1.0, 4.0, 1.0}, s, c.t);
    // (1/4pi) over the rectangle of E1(r^2 / (4 t_D)) in units of g.
    const double g = 2.0, tD = c.t / 4.0, xD = c.x / g, yD = c.y / g;
    auto inner = [&](double xp) {
      return Gauss(
          [&](double yp) { return E1(((xD - xp) * (xD - xp) + (yD - yp) * (yD - yp)) / (4.0 * tD)); }, -0.25,
          0.25, 40);
    };
    const double ref = Gauss(inner, -1.0, 1.0, 80) / (4.0 * kPi);
    EXPECT_NEAR(v, ref, kQuadrature * ref) << c.x << " " << c.y;
  }
}

// A fracture 1e-10 long is a Theis well off its axis too (the fracture's length adds
// (Lf / r)^2, 1e-22 here), up to t_D = 1e22 where the time integral over [0, t_D] gave
// 25 % too little.
TEST(GringartenWitherspoon1972, AFractureFarShorterThanTheDistanceIsTheis) {
  for (double t : {1.0, 100.0, 1e4, 1e6}) {
    const double ref = E1(25.0 * 1e-4 / (4.0 * t)) / (4.0 * kPi);
    CSolGringartenWitherspoon1972 gw;
    CSolGringartenRameyRaghavan1974 grr;
    for (CSolutionBase* p : {static_cast<CSolutionBase*>(&gw), static_cast<CSolutionBase*>(&grr)}) {
      WellPair s;
      s.xo = 3.0;
      s.yo = 4.0;
      EXPECT_NEAR(Evaluate(*p, {0.0, 1.0, 1e-4, 1.0, 1e-10}, s, t), ref, kQuadrature * ref)
          << p->GetTitle() << " " << t;
    }
  }
}

// A fissure 1e-10 long beside its height of 2 is a segment of Theis sources (mpmath
// at 30 digits, tests/data/solutions/gen_slab_fissure_thin.py): the pumping front, the
// recovery after t = 1000 and its tail, where the drawdown is the difference of two
// values 1e4 times larger.
TEST(GringartenRamey1974Vertical, AThinFissureIsASegmentOfTheisSourcesInRecoveryToo) {
  const auto rows = test::ReadReferenceTable("../solutions/slab_fissure_thin.csv");
  ASSERT_GE(rows.size(), 10u);
  for (const auto& r : rows) {
    CSolGringartenRamey1974Vertical sol;
    WellPair s;
    s.xo = r[0];
    s.yo = r[1];
    const double v = PumpedThenStopped(sol, {0.0, 1.0, 1e-4, 1.0, 1e-10, 2.0}, s, 1000.0, r[2]);
    EXPECT_NEAR(v, r[3], kQuadrature * r[3]) << r[0] << " " << r[1] << " " << r[2];
  }
}

TEST(VerticalFractures, FiniteOverTheValidityLimits) {
  CSolGringartenWitherspoon1972 gw;
  CSolGringartenRameyRaghavan1974 grr;
  CSolGringartenWitherspoon1972Recovery gwr;
  CSolGringartenRameyRaghavan1974Recovery grrr;
  CSolOzkanRaghavan1991CH orf;
  CSolOzkanRaghavan1991InfiniteConductivity oic;
  CSolutionBase* all[] = {&gw, &grr, &gwr, &grrr, &orf, &oic};
  for (CSolutionBase* p : all)
    for (double k : {1e-10, 1.0, 1e10})
      for (double Lf : {1e-10, 1.0, 1e10})
        for (double t : {1e-8, 1.0, 1e8})
          for (double y : {0.0, 0.5}) {
            WellPair s;
            s.xo = 0.3;
            s.yo = y;
            const double v = Evaluate(*p, {0.0, 1.0, 1e-4, k, Lf}, s, t);
            EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << p->GetTitle() << " " << k << " " << Lf << " " << t;
            EXPECT_TRUE(std::isfinite(p->EvaluateAndGetAux(t)));
          }
}

TEST(GringartenRamey1974Vertical, FiniteOverItsRange) {
  for (double k : {1e-10, 1.0, 1e10})
    for (double a : {1e-10, 1.0, 1e10})
      for (double h : {1e-10, 1.0, 1e10})
        for (double t : {1e-8, 1.0, 1e8}) {
          CSolGringartenRamey1974Vertical sol;
          WellPair s;
          s.xo = 0.3;
          s.yo = 0.2;
          const double v = Evaluate(sol, {0.0, 1.0, 1e-4, k, a, h}, s, t);
          EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << k << " " << a << " " << h << " " << t;
        }
}

TEST(VerticalFractures, RecordShowsConductivityAndSpecificStorage) {
  CFakeHost host;
  host.m_values = {
      {kSlotTransmissivity, 3.0}, {kSlotStorativity, 1e-3}, {kSlotKyKx, 0.5}, {kSlotFractureLength, 40.0}};
  CSolOzkanRaghavan1991CH sol;
  EXPECT_EQ(sol.InitParameters(host), 4);
  const ParamRecord& rec = host.Params();
  EXPECT_EQ(rec.m_paramNames[1], "Kx");
  EXPECT_EQ(rec.m_paramNames[4], "Lf");
  EXPECT_EQ(rec.m_paramValues[4], 40.0);
  EXPECT_EQ(rec.m_familyCurveKinds[1], 9);
  // b is the data set's, not the solution's copy that only an evaluation fills.
  host.m_values[kSlotThickness] = 10.0;
  sol.SetThickness(1.0);
  sol.SetParameterFactors(host);
  EXPECT_DOUBLE_EQ(rec.m_paramFactors[1], 0.05);  // conductivity unit 0.5 over b
  EXPECT_DOUBLE_EQ(rec.m_paramFactors[2], 0.1);
  EXPECT_DOUBLE_EQ(rec.m_paramFactors[3], 1.0);
}

TEST(FractureSolutions, TheCatalogueHoldsEachClassAtItsPlace) {
  struct Entry {
    const char* pClass;
    std::uint32_t nCode;
    bool bListed;
    bool bConstantHead;
    const char* pTitle;
  };
  const Entry entries[] = {
      {"CSolGringartenWitherspoon1972", 0x40003, true, false,
       "Fractured\tGringarten-Witherspoon (1972) uniform-flux vertical fracture"},
      {"CSolGringartenRameyRaghavan1974", 0x4000D, true, false,
       "Fractured\tGringarten et al. (1974) infinite-conductivity vertical fracture"},
      {"CSolOzkanRaghavan1991CH", 0x4000C, true, true,
       "Fractured\tOzkan-Raghavan (1991) uniform-flux vertical fracture"},
      {"CSolOzkanRaghavan1991InfiniteConductivity", 0x4000E, true, true,
       "Fractured\tOzkan-Raghavan (1991) infinite-conductivity vertical fracture"},
      {"CSolGringartenRamey1974Vertical", 0x4000A, false, false,
       "Fractured\tGringarten-Ramey (1974) w/vertical fracture"},
      {"CSolGringartenRamey1974Horizontal", 0x40004, true, false,
       "Fractured\tGringarten-Ramey (1974) horizontal fracture"},
      {"CSolGringartenRamey1974Recovery", 0x40011, false, true,
       "Fractured\tGringarten-Ramey (1974) uniform-flux horizontal fracture (recovery)"},
      {"CSolGringartenRamey1973", 0x10016, false, false, "Fractured\tGringarten-Ramey (1973) strip aquifer"},
  };
  CSolutionCatalogue catalogue(DocumentSolutionCatalogue(), EmbeddedOutsideCatalogue());
  for (const Entry& e : entries) {
    const CSolutionBase* p = catalogue.Find(e.nCode);
    ASSERT_NE(p, nullptr) << e.pClass;
    EXPECT_EQ(p, catalogue.FindEmbedded(e.pClass)) << e.pClass;
    EXPECT_EQ(p->m_bListed, e.bListed) << e.pClass;
    EXPECT_EQ(p->m_bConstantHead, e.bConstantHead) << e.pClass;
    EXPECT_EQ(p->GetTitle(), e.pTitle);
  }
  // The two recovery classes of the vertical fracture are embedded but never found by code.
  for (const char* pClass :
       {"CSolGringartenWitherspoon1972Recovery", "CSolGringartenRameyRaghavan1974Recovery"}) {
    const CSolutionBase* p = catalogue.FindEmbedded(pClass);
    ASSERT_NE(p, nullptr) << pClass;
    EXPECT_EQ(catalogue.Find(p->GetCode()), nullptr) << pClass;
    EXPECT_TRUE(p->m_bConstantHead && p->m_bListed) << pClass;
  }
  EXPECT_EQ(catalogue.Find(0x40003)->GetDisplayName(), "Gringarten (Vertical)");
  EXPECT_EQ(catalogue.Find(0x4000C)->GetDisplayName(), "Ozkan (Vertical)");
  EXPECT_EQ(catalogue.Find(0x10016)->GetShortName(), "Gringarten strip aquifer");
  EXPECT_EQ(catalogue.Find(0x10016)->GetHelpKey(), "");
  EXPECT_EQ(catalogue.Find(0x4000C)->m_nDefaultTransform, kTransformConstantHead);
}

TEST(OzkanRaghavan1991, RecoveryAfterTheHeadIsReleased) {
  // Just after the release at t_D = 1 the well recovers by q(1) sqrt(pi dt): the
  // unit response's rate sqrt(pi/x)/2 convolved with the discharge of that moment
  // (q(1) = 0.573567877 for a uniform-flux fracture, from the mpmath table).
  CSolOzkanRaghavan1991CH sol;
  FractureSD(sol, 0.0, 0.0, 1.0, 1.0);
  sol.m_bRecoveryMode = true;
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1.0);
  const double dt = 1e-4;
  EXPECT_NEAR(sol.DimensionlessDrawdown(1.0 + dt), 1.0 - 0.573567877 * std::sqrt(kPi * dt), 1e-4);
  // Then it falls towards 0 and stays positive.
  double dPrev = 1.0;
  for (double t : {1.01, 1.1, 2.0, 20.0, 1e3}) {
    const double v = sol.DimensionlessDrawdown(t);
    EXPECT_TRUE(v > 0.0 && v < dPrev) << t;
    dPrev = v;
  }
  EXPECT_LT(dPrev, 1e-3);
}

}  // namespace sol_vertical_fracture_test

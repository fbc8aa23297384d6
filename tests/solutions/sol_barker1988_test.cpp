// The generalized radial flow family (Barker 1988) and the double-porosity block
// solutions (Moench 1984) against independent references: Talbot inversions of
// the transforms in mpmath (tests/data/solutions/generalized_flow.csv, generator
// beside it), the closed forms of linear (n = 1), radial (n = 2, Theis) and
// spherical (n = 3) flow, the Papadopulos-Cooper well at n = 2, and the early and
// late limits of double porosity; then a sweep over the validity limits.
#include "solutions/sol_barker1988.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "model/solution_catalogue.h"
#include "solutions/sol_moench1984.h"
#include "solutions/sol_papadopulos_cooper1967.h"
#include "well_pair.h"

namespace sol_barker1988_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStehfest8 = 2e-3;   // the default 8 Stehfest terms
constexpr double kStehfest12 = 1e-4;  // 12 terms
// Where the value is small the inversion's error is a share of the response's
// own scale Q / (2 W) rather than of the value: 2e-5 of it behind the front, and
// 1e-3 ahead of it (u = r^2 S / (4 T t) of 1 and above), where 8 terms cannot
// follow the steep rise.
constexpr double kFloor8 = 2e-5;
constexpr double kFloor8Front = 1e-3;

constexpr double T = 1e-2, S = 1e-4, rw = 0.1, b = 10.0;

WellPair At(double r, double dRw = rw) {
  WellPair s;
  s.b = b;
  s.rw = dRw;
  s.xo = r;
  return s;
}

// The finite-diameter well at r (Q = 1).
double Barker(CSolBarker1988& sol, double n, double r, double rc, double Sw, double t, int nStehfest = 8) {
  sol.SetStehfestN(nStehfest);
  return Evaluate(sol, {0.0, T, S, n, b, Sw, rw, rc}, At(r), t);
}

double Blocks(CSolBarker1988Slab& sol, double n, double r, double rc, double Kb, double Ssb, double Sf,
              double t) {
  return Evaluate(sol, {0.0, T, S, Kb, Ssb, n, b, Sf, 0.0, rw, rc}, At(r), t);
}

// Observed in a piezometer, so that no observation-well storage enters.
double Moench(CSolMoench1984& sol, double r, double rc, double Kb, double Ssb, double Sf, double t) {
  WellPair s = At(r);
  s.nObsPen = 2;
  return Evaluate(sol, {0.0, T, S, Kb, Ssb, 0.0, Sf, rw, rc}, s, t);
}

double Tolerance(double want, double rel, double floor = kFloor8) {
  return rel * std::abs(want) + floor;
}

// W = alpha_n T (rw/b)^(n-2) of the closed forms.
double Flow(double n) {
  return 2.0 * std::pow(kPi, n / 2.0) / std::tgamma(n / 2.0) * T * std::pow(rw / b, n - 2.0);
}

// exp(z^2) erfc(z), by its asymptotic series where the product would overflow.
double Erfcx(double z) {
  if (z < 25.0) return std::exp(z * z) * std::erfc(z);
  const double r = 1.0 / (2.0 * z * z);
  return (1.0 - r * (1.0 - 3.0 * r * (1.0 - 5.0 * r))) / (z * std::sqrt(kPi));
}

// The N = 8 tolerance of a value at distance r and time t, flow dimension n.
double Tolerance8(double want, double n, double r, double t) {
  const double u = r * r * S / (4.0 * T * t);
  return kStehfest8 * std::abs(want) + (u < 1.0 ? kFloor8 : kFloor8Front) / (2.0 * Flow(n));
}

}  // namespace

TEST(Barker1988, AgreesWithMpmathInversions) {
  const auto rows = test::ReadReferenceTable("../solutions/generalized_flow.csv");
  ASSERT_EQ(rows.size(), 160u);
  int nChecked = 0;
  for (const auto& r : rows) {
    const int kind = static_cast<int>(r[0]);
    const double n = r[1], rc = r[5], dist = r[7], Kb = r[8], Ssb = r[9], m = r[10], Sf = r[12], Sw = r[13];
    const int shape = static_cast<int>(r[11]);
    const double t = r[14], want = r[15];
    double got = 0.0;
    if (kind == 0 && shape == 0) {
      CSolBarker1988 sol;
      got = Barker(sol, n, dist, rc, Sw, t);
    } else if (kind == 0) {
      CSolBarker1988Slab slab;
      CSolBarker1988Sphere sphere;
      CSolBarker1988Slab& sol = shape == 1 ? slab : sphere;
      sol.m_dSlabThickness = sol.m_dSphereDiameter = m;
      got = Blocks(sol, n, dist, rc, Kb, Ssb, Sf, t);
    } else if (kind == 1) {
      CSolBarker1988CH sol;
      got = Barker(sol, n, dist, rc, Sw, t);
    } else {
      CSolBarker1988LineSource sol;
      got = Evaluate(sol, {0.0, T, S, n, b}, At(dist), t);
    }
    EXPECT_NEAR(got, want, Tolerance8(want, n, dist, t)) << kind << " n " << n << " r " << dist << " t " << t;
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 160);
}

TEST(Moench1984, AgreesWithMpmathInversionsOfTheRadialBlockModel) {
  // At n = 2 the table's block rows are Moench's model with full penetration.
  const auto rows = test::ReadReferenceTable("../solutions/generalized_flow.csv");
  int nChecked = 0;
  for (const auto& r : rows) {
    if (r[0] != 0.0 || r[1] != 2.0 || r[11] == 0.0) continue;
    CSolMoench1984Slab slab;
    CSolMoench1984Sphere sphere;
    CSolMoench1984& sol = r[11] == 1.0 ? static_cast<CSolMoench1984&>(slab) : sphere;
    sol.m_dSlabThickness = sol.m_dSphereDiameter = r[10];
    const double got = Moench(sol, r[7], r[5], r[8], r[9], r[12], r[14]);
    EXPECT_NEAR(got, r[15], Tolerance8(r[15], 2.0, r[7], r[14]))
        << r[11] << " r " << r[7] << " Sf " << r[12] << " t " << r[14];
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 30);
}

TEST(Moench1984, EarlyAndLateTimesFollowTheWarrenRootLimits) {
  // Barely conductive blocks: early on the fractures alone (Theis with S), late the
  // fractures and blocks together (Theis with S (1 + sigma')), sigma' = Ss' b / S = 10.
  const double r = 10.0, Kb = 1e-16, Ssb = 1e-4, sigma = Ssb * b / S;
  for (BlockShape shape : {BlockShape::kSlab, BlockShape::kSphere}) {
    CSolMoench1984Slab slab;
    CSolMoench1984Sphere sphere;
    CSolMoench1984& sol = shape == BlockShape::kSlab ? static_cast<CSolMoench1984&>(slab) : sphere;
    sol.SetStehfestN(12);
    for (double t : {1.0, 10.0}) {
      const double want = E1(r * r * S / (4.0 * T * t)) / (4.0 * kPi * T);
      EXPECT_NEAR(Moench(sol, r, 0.0, Kb, Ssb, 0.0, t), want, 1e-3 * want) << t;
    }
    // gamma^2 = 4e-14 here: the blocks have caught up once t_D >> sigma'/gamma^2.
    for (double t : {1e14, 1e15}) {
      const double want = E1(r * r * S * (1.0 + sigma) / (4.0 * T * t)) / (4.0 * kPi * T);
      EXPECT_NEAR(Moench(sol, r, 0.0, Kb, Ssb, 0.0, t), want, 1e-3 * want) << t;
    }
  }
}

TEST(Barker1988, RadialFlowIsPapadopulosCooperAndTheis) {
  for (double r : {rw, 1.0, 20.0})
    for (double rc : {0.0, 0.1})
      for (double t : {1e-2, 1.0, 100.0, 1e4}) {
        CSolBarker1988 barker;
        CSolPapadopulosCooper1967 pc;
        pc.SetStehfestN(8);
        const double want = Evaluate(pc, {0.0, T, S, rw, rc}, At(r), t);
        // The same transform inverted by the same 8 terms.
        EXPECT_NEAR(Barker(barker, 2.0, r, rc, 0.0, t), want, 1e-10 * want) << r << " " << rc << " " << t;
      }
  // Far from a well without storage the Theis line source (the finite radius
  // shows below 1e-5 relative once u < 3; the times stay behind the front, u < 0.3).
  for (double t : {100.0, 1e4, 1e6}) {
    CSolBarker1988 sol;
    const double r = 1000.0 * rw;
    const double want = E1(r * r * S / (4.0 * T * t)) / (4.0 * kPi * T);
    EXPECT_NEAR(Barker(sol, 2.0, r, 0.0, 0.0, t, 12), want, Tolerance(want, kStehfest12, 1e-6)) << t;
    CSolBarker1988LineSource line;
    line.SetStehfestN(12);
    EXPECT_NEAR(Evaluate(line, {0.0, T, S, 2.0, b}, At(r), t), want, Tolerance(want, kStehfest12, 1e-6)) << t;
  }
}

TEST(Barker1988, LinearAndSphericalFlowMatchTheirClosedForms) {
  // From a well face of radius rw without storage, tau = S rw^2 / T, A = (r_D - 1) sqrt(tau):
  //   n = 1: s = [2 sqrt(t/pi) exp(-A^2/4t) - A erfc(A / 2 sqrt t)] / (W sqrt tau)
  //   n = 3: s = [erfc(xi) - exp(h A + h^2 t) erfc(xi + h sqrt t)] / (r_D W), h = 1/sqrt tau,
  //          xi = A / (2 sqrt t), the exponent folded in: exp(h A + h^2 t) = exp((xi + h sqrt t)^2 - xi^2)
  const double tau = S * rw * rw / T;
  for (double r : {rw, 0.5, 2.0})
    for (double t : {1e-4, 1e-2, 1.0, 100.0}) {
      const double rD = r / rw, A = (rD - 1.0) * std::sqrt(tau), xi = A / (2.0 * std::sqrt(t));
      if (xi * xi > 0.3) continue;  // ahead of the front 12 terms cannot follow the rise
      const double s1 =
          (2.0 * std::sqrt(t / kPi) * std::exp(-xi * xi) - A * std::erfc(xi)) / (Flow(1.0) * std::sqrt(tau));
      const double h = 1.0 / std::sqrt(tau);
      const double s3 =
          (std::erfc(xi) - std::exp(-xi * xi) * Erfcx(xi + h * std::sqrt(t))) / (rD * Flow(3.0));
      CSolBarker1988 a, c;
      EXPECT_NEAR(Barker(a, 1.0, r, 0.0, 0.0, t, 12), s1, Tolerance(s1, kStehfest12, 1e-8)) << r << " " << t;
      EXPECT_NEAR(Barker(c, 3.0, r, 0.0, 0.0, t, 12), s3, Tolerance(s3, kStehfest12, 1e-8)) << r << " " << t;
    }
  // The line source: linear flow 2 c [2 sqrt(t/(pi tau)) exp(-u) - erfc(sqrt u)] and
  // spherical flow (2/c) erfc(sqrt u), u = tau/(4t), tau = S c^2 / T; s = s_D / (2 W).
  const double c = 3.0, tc = S * c * c / T;
  for (double t : {1e-1, 10.0, 1e3}) {
    const double u = tc / (4.0 * t);
    const double W1 = 2.0 * T * b, W3 = 4.0 * kPi * T / b;
    const double s1 =
        2.0 * c * (2.0 * std::sqrt(t / (kPi * tc)) * std::exp(-u) - std::erfc(std::sqrt(u))) / (2.0 * W1);
    const double s3 = 2.0 / c * std::erfc(std::sqrt(u)) / (2.0 * W3);
    CSolBarker1988LineSource a, d;
    a.SetStehfestN(12);
    d.SetStehfestN(12);
    EXPECT_NEAR(Evaluate(a, {0.0, T, S, 1.0, b}, At(c), t), s1, Tolerance(s1, kStehfest12, 1e-8)) << t;
    EXPECT_NEAR(Evaluate(d, {0.0, T, S, 3.0, b}, At(c), t), s3, Tolerance(s3, kStehfest12, 1e-8)) << t;
  }
}

// The line source from its arrival front (1e-3 of the curve's largest value) to the tail,
// flow dimensions 0.5 to 3, against the closed form of tests/data/solutions/
// gen_barker_line_source_front.py. 8 Stehfest terms were 4.3e-3 off at u = 1.2 and 0.38
// at the front of spherical flow.
TEST(Barker1988, LineSourceAgreesWithClosedFormFromFrontToTail) {
  const auto rows = test::ReadReferenceTable("../solutions/barker_line_source_front.csv");
  ASSERT_GE(rows.size(), 300u);
  for (const auto& r : rows) {
    CSolBarker1988LineSource sol;
    const double v = Evaluate(sol, {0.0, T, S, r[0], b}, At(r[1]), r[2]);
    EXPECT_NEAR(v, r[3], 3e-3 * r[3]) << "n " << r[0] << " r " << r[1] << " t " << r[2];
  }
}

// The line source at flow dimensions and distances of its own (tests/data/solutions/
// gen_barker_line_source_points.py), from 1e-6 of the curve's largest value on the
// front to t = 1e6: the closed form it is drawn from leaves rounding only. The
// inversion of its transform was 2.2e-3 off on the front with 16 Stehfest terms.
TEST(Barker1988, LineSourceAgreesWithMpmathFromFarFrontToTail) {
  const auto rows = test::ReadReferenceTable("../solutions/barker_line_source_points.csv");
  ASSERT_EQ(rows.size(), 231u);
  for (const auto& r : rows) {
    CSolBarker1988LineSource sol;
    const double v = Evaluate(sol, {0.0, T, S, r[0], b}, At(r[1]), r[2]);
    EXPECT_NEAR(v, r[3], 1e-10 * r[3]) << "n " << r[0] << " r " << r[1] << " t " << r[2];
  }
}

TEST(Barker1988, SkinActsThroughRadiusOrFactorOnly) {
  // A negative skin is a larger effective radius, nothing else.
  CSolBarker1988 a, c;
  const double e = std::exp(1.0);
  const double withSkin = Evaluate(a, {0.0, T, S, 1.6, b, -1.0, rw, 0.1}, At(0.0), 10.0);
  const double wider = Evaluate(c, {0.0, T, S, 1.6, b, 0.0, rw * e, 0.1}, At(0.0), 10.0);
  EXPECT_NEAR(withSkin, wider, 1e-12 * wider);
  // A positive skin adds its loss at the well but, without wellbore storage, leaves
  // the aquifer beyond it alone.
  CSolBarker1988 d, f, g, h;
  EXPECT_GT(Barker(d, 2.4, rw, 0.0, 5.0, 10.0), 1.5 * Barker(f, 2.4, rw, 0.0, 0.0, 10.0));
  const double away = Barker(h, 2.4, 2.0, 0.0, 0.0, 10.0);
  EXPECT_NEAR(Barker(g, 2.4, 2.0, 0.0, 5.0, 10.0), away, 1e-12 * away);
}

TEST(Barker1988, ConstantHeadObservationPointStaysQuietBeforeTheFront) {
  // At times so early that the Laplace argument passes the exponent limit the
  // decay between the well and the point must still be kept, or the held head
  // would show at the point at once.
  for (double n : {1.0, 2.0, 3.0}) {
    CSolBarker1988CH sol;
    EXPECT_LT(Barker(sol, n, 5.0, 0.0, 0.0, 1e-12), 1e-10) << n;
    CSolBarker1988CH atWell;
    EXPECT_NEAR(Barker(atWell, n, rw, 0.0, 0.0, 1e-12), 1.0, 1e-6) << n;
  }
}

TEST(Barker1988, FiniteOverTheValidityLimits) {
  for (double n : {0.1, 0.5, 1.0, 2.0, 2.9, 3.0})
    for (double Sw : {-5.0, 0.0, 10.0})
      for (double r : {rw, 1.0, 1e3})
        for (double t : {1e-10, 1e-3, 1.0, 1e5, 1e10}) {
          CSolBarker1988 well;
          CSolBarker1988CH held;
          CSolBarker1988Slab slab;
          CSolBarker1988SphereCH sphere;
          const double v[] = {
              Barker(well, n, r, 0.1, Sw, t),
              Barker(held, n, r, 0.0, Sw, t),
              Evaluate(slab, {0.0, T, S, 1e-20, 1e10, n, b, 1000.0, Sw, rw, 0.1}, At(r), t),
              Evaluate(sphere, {0.0, T, S, 1e10, 1e-20, n, b, 0.0, Sw, rw, 1e4}, At(r), t),
          };
          for (double x : v)
            EXPECT_TRUE(std::isfinite(x) && x >= 0.0) << n << " " << Sw << " " << r << " " << t;
        }
  for (double n : {0.1, 1.0, 3.0})
    for (double t : {1e-10, 1.0, 1e10}) {
      CSolBarker1988LineSource line;
      const double v = Evaluate(line, {0.0, T, S, n, b}, At(1e3), t);
      EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << n << " " << t;
    }
  // Without flow area (n = 0) there is no response to give, not a NaN.
  CSolBarker1988 flat;
  EXPECT_EQ(Barker(flat, 0.0, 1.0, 0.1, 0.0, 1.0), 0.0);
}

TEST(Barker1988, RecordsFamiliesAndCatalogue) {
  struct Entry {
    std::uint32_t nCode;
    const char* pTitle;
    bool bListed, bConstantHead;
    int nParams, nFamilies, nFamilyParam;
    const char* pNames;
  } entries[] = {
      {0x10017, "Confined\tBarker (1988)", true, false, 7, 2, 3, "K Ss n b Sw r(w) r(c)"},
      {0x10018, "Confined\tBarker (1988)", true, true, 7, 2, 3, "K Ss n b Sw r(w) r(c)"},
      {0x10019, "Confined\tBarker (1988) line source", false, false, 4, 1, 3, "K Ss n b"},
      {0x40012, "Fractured\tBarker (1988) w/slab-shaped blocks", true, false, 10, 3, 5,
       "K Ss K' Ss' n b Sf Sw r(w) r(c)"},
      {0x40013, "Fractured\tBarker (1988) w/slab-shaped blocks", true, true, 10, 3, 5,
       "K Ss K' Ss' n b Sf Sw r(w) r(c)"},
      {0x40014, "Fractured\tBarker (1988) w/spherical blocks", true, false, 10, 3, 5,
       "K Ss K' Ss' n b Sf Sw r(w) r(c)"},
      {0x40015, "Fractured\tBarker (1988) w/spherical blocks", true, true, 10, 3, 5,
       "K Ss K' Ss' n b Sf Sw r(w) r(c)"},
      {0x40001, "Fractured\tMoench (1984) w/slab-shaped blocks", true, false, 8, 1, 6,
       "K Ss K' Ss' Sw Sf r(w) r(c)"},
      {0x40002, "Fractured\tMoench (1984) w/spherical blocks", true, false, 8, 1, 6,
       "K Ss K' Ss' Sw Sf r(w) r(c)"},
  };
  CSolutionCatalogue catalogue(DocumentSolutionCatalogue(), EmbeddedOutsideCatalogue());
  for (const Entry& e : entries) {
    CSolutionBase* p = catalogue.Find(e.nCode);
    ASSERT_NE(p, nullptr) << std::hex << e.nCode;
    EXPECT_EQ(p->GetTitle(), e.pTitle);
    EXPECT_EQ(p->m_bListed, e.bListed) << std::hex << e.nCode;
    EXPECT_EQ(p->m_bConstantHead, e.bConstantHead) << std::hex << e.nCode;
    EXPECT_EQ(p->m_nDefaultTransform, e.bConstantHead ? kTransformConstantHead : kTransformNone);
    EXPECT_EQ(p->m_nDefaultFamilyParam, e.nFamilyParam) << std::hex << e.nCode;
    CFakeHost host;
    host.m_values[kSlotTransmissivity] = 1.0;
    p->InitParameters(host);
    const ParamRecord& rec = host.Params();
    EXPECT_EQ(rec.m_nParamCount, e.nParams);
    std::string names;
    for (int i = 1; i <= e.nParams; ++i) names += (i > 1 ? " " : "") + rec.m_paramNames[i];
    EXPECT_EQ(names, e.pNames);
    EXPECT_EQ(rec.m_nFamilyParamCount, e.nFamilies) << std::hex << e.nCode;
  }
  EXPECT_EQ(catalogue.Find(0x40001)->GetDisplayName(), "Moench (Slab)");
  EXPECT_EQ(catalogue.Find(0x40002)->GetShortName(), "Moench w/spherical blocks");
  EXPECT_EQ(catalogue.Find(0x10017)->GetShortName(), "Barker");
  // The block classes' Sw limits and family curve kinds.
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 1.0;
  catalogue.Find(0x40014)->InitParameters(host);
  EXPECT_EQ(host.Params().m_paramLowerLimit[8], -5.0);
  EXPECT_EQ(host.Params().m_paramUpperLimit[8], 10.0);
  EXPECT_EQ(host.Params().m_familyCurveKinds[3], 1);
}

}  // namespace sol_barker1988_test

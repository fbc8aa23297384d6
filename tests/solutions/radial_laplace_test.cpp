// The finite-diameter well solutions on the radial Laplace base: Papadopulos-
// Cooper against its published well function, Jacob-Lohman, Hurst-Clark-Brauer
// and Hantush (1959) against Talbot inversions of the same transforms in mpmath
// (tests/data/solutions/radial_laplace.csv, generator beside it), their limits
// against each other, and a sweep over the validity limits.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "solutions/slug_test_well.h"
#include "solutions/sol_hantush1959_ch.h"
#include "solutions/sol_jacob_lohman1952.h"
#include "solutions/sol_moench1985_base.h"
#include "solutions/sol_papadopulos_cooper1967.h"
#include "solutions/sol_slug_type_curve.h"
#include "well_pair.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
// 8 Stehfest terms: 2e-3 relative behind the front of the response, 5e-3 on
// its leading edge (u = r_D^2 / (4 t_D) of 0.1 and above), and about 2e-5 of the
// well's own O(1) response absolutely, where the value itself is tiny.
constexpr double kStehfest8 = 2e-3;
constexpr double kStehfest8Front = 5e-3;
constexpr double kStehfestFloor = 2e-5;

double Tolerance(double want, double rD, double tD) {
  const double rel = rD * rD / (4.0 * tD) < 0.1 ? kStehfest8 : kStehfest8Front;
  return rel * std::abs(want) + kStehfestFloor;
}

// A source of radius 1 at the origin and an observation point at rD.
WellPair AtDistance(double rD) {
  WellPair s;
  s.rw = 1.0;
  s.xo = rD;
  return s;
}

// Constant-head evaluation: returns s_D, leaves Q_D in the solution's auxiliary result.
double ConstantHead(CSolutionBase& sol, const std::vector<double>& params, double rD, double tD) {
  Evaluate(sol, params, AtDistance(rD), tD);
  return sol.DimensionlessDrawdown(tD);
}

}  // namespace

TEST(PapadopulosCooper1967, AgreesWithPublishedWellFunction) {
  const auto rows = test::ReadReferenceTable("../solutions/papadopulos_cooper.csv");
  ASSERT_EQ(rows.size(), 13u);
  for (const auto& r : rows) {
    CSolPapadopulosCooper1967 sol;
    double v = 0.0;
    if (r[0] == 0.0) {
      const double uw = r[1], alpha = r[2], rho = r[3], S = 1e-3;
      const double t = S / (4.0 * uw);  // T = r_w = 1
      v = 4.0 * kPi * Evaluate(sol, {0.0, 1.0, S, 1.0, std::sqrt(S / alpha)}, AtDistance(rho), t);
    } else {
      WellPair s = AtDistance(r[6]);
      s.rw = r[4];
      s.dRate = r[1];
      v = Evaluate(sol, {0.0, r[2], r[3], r[4], r[5]}, s, r[7]);
    }
    const double rD = r[0] == 0.0 ? r[3] : r[6] / r[4];
    const double tD = r[0] == 0.0 ? 1.0 / (4.0 * r[1]) : r[2] * r[7] / (r[3] * r[4] * r[4]);
    EXPECT_NEAR(v, r[8], Tolerance(r[8], rD, tD)) << "row " << r[1] << " " << r[2] << " " << r[3];
  }
}

TEST(PapadopulosCooper1967, SkinLeftInTheRecordHasNoEffect) {
  CSolPapadopulosCooper1967 a, b;
  const double v = Evaluate(a, {0.0, 1.0, 1e-3, 1.0, 1.0}, AtDistance(1.0), 10.0);
  b.m_dSkin = 5.0;
  EXPECT_EQ(Evaluate(b, {0.0, 1.0, 1e-3, 1.0, 1.0}, AtDistance(1.0), 10.0), v);
}

TEST(RadialLaplace, AgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/radial_laplace.csv");
  int n = 0;
  for (const auto& r : rows) {
    const int kind = static_cast<int>(r[0]);
    const double tD = r[1], rD = r[2], CD = r[3], skin = r[4], leak = r[5], want = r[8];
    if (kind >= 3) continue;  // the aquitard-storage rows belong to the Moench (1985) classes
    double got = 0.0;
    if (kind == 0) {
      CSolPapadopulosCooper1967 sol;
      got = 4.0 * kPi * Evaluate(sol, {0.0, 1.0, 1.0, 1.0, std::sqrt(2.0 * CD)}, AtDistance(rD), tD);
    } else {
      CSolHurstClarkBrauer1969 hcb;
      CSolHantush1959CH hch;
      hch.m_dRefDistance = 1.0;  // r_ref = r_w: the fitted r/B is r_w/B
      CSolRadialLaplaceBase& sol = leak > 0.0 ? static_cast<CSolRadialLaplaceBase&>(hch) : hcb;
      const double sD = leak > 0.0 ? ConstantHead(hch, {0.0, 1.0, 1.0, std::sqrt(leak), 1.0, 0.0}, rD, tD)
                                   : ConstantHead(hcb, {0.0, 1.0, 1.0, skin, 1.0, 0.0}, rD, tD);
      got = kind == 1 ? sD : sol.m_dAuxResult;
    }
    EXPECT_NEAR(got, want, Tolerance(want, rD, tD)) << "kind " << kind << " tD " << tD << " rD " << rD
                                                    << " CD " << CD << " skin " << skin << " leak " << leak;
    ++n;
  }
  EXPECT_EQ(n, 5 * 17);
}

TEST(RadialLaplace, ConstantHeadLimitsAreJacobLohman) {
  for (double tD : {1e-2, 1.0, 1e3, 1e8}) {
    for (double rD : {1.0, 30.0}) {
      CSolJacobLohman1952 jl;
      const double s = ConstantHead(jl, {0.0, 1.0, 1e-4, 1.0, 0.0}, rD, tD);
      const double q = jl.m_dAuxResult;
      CSolHurstClarkBrauer1969 hcb;  // zero skin
      EXPECT_DOUBLE_EQ(ConstantHead(hcb, {0.0, 1.0, 1e-4, 0.0, 1.0, 0.0}, rD, tD), s);
      EXPECT_DOUBLE_EQ(hcb.m_dAuxResult, q);
      CSolHantush1959CH hch;  // r/B = 0
      EXPECT_DOUBLE_EQ(ConstantHead(hch, {0.0, 1.0, 1e-4, 0.0, 1.0, 0.0}, rD, tD), s);
      EXPECT_DOUBLE_EQ(hch.m_dAuxResult, q);
    }
  }
}

TEST(RadialLaplace, NegativeSkinEnlargesTheWellRadius) {
  // Sw = -2 acts as a well of radius r_w e^2 and adds nothing to the transform.
  for (double t : {1e-3, 1.0, 1e4}) {
    CSolHurstClarkBrauer1969 hcb;
    CSolJacobLohman1952 jl;
    ConstantHead(hcb, {0.0, 1.0, 1e-4, -2.0, 0.1, 0.0}, 0.0, t);
    ConstantHead(jl, {0.0, 1.0, 1e-4, 0.1 * std::exp(2.0), 0.0}, 0.0, t);
    EXPECT_NEAR(hcb.m_dAuxResult, jl.m_dAuxResult, 1e-12 * jl.m_dAuxResult) << t;
  }
}

TEST(RadialLaplace, HantushLeakageReachesTheTestWell) {
  // At late time the leaky discharge settles at K1(r_w/B) (r_w/B) / K0(r_w/B)
  // (Hantush 1959); the fitted r/B at r_ref = 10 r_w is r_w/B = 0.01 at the well.
  CSolHantush1959CH sol;
  sol.m_dRefDistance = 10.0;
  ConstantHead(sol, {0.0, 1.0, 1e-3, 0.1, 1.0, 0.0}, 0.0, 1e12);
  const double a = 0.01;
  EXPECT_NEAR(sol.m_dAuxResult, a * std::cyl_bessel_k(1.0, a) / std::cyl_bessel_k(0.0, a), 1e-3);
}

TEST(JacobLohman1952StraightLine, LineGivesTAndS) {
  CSolJacobLohman1952StraightLine sol;
  Evaluate(sol, {0.0, 2.0, 1e-4}, AtDistance(0.0), 100.0);
  double p[3] = {0.0, 2.0, 1e-4};
  // A falling line leaves T and S as they were.
  EXPECT_EQ(sol.MatchFromPoints(p, 1.0, 3.0, 2.0, 2.0), 1);
  EXPECT_EQ(p[1], 2.0);
  EXPECT_EQ(p[2], 1e-4);
  // 1/Q_D = ln(2.2458 tD)/2 rises 2.303/2 per log cycle; with s_w/Q on y that is
  // 2.303 / (4 pi T) per cycle, crossing 0 at tD = 1/2.2458.
  const double T = 3.0, S = 2e-4, g = 2.303 / (4.0 * kPi * T);
  const double t0 = S / (T * 4.0 * std::exp(-0.5772156649015329));  // r = r_w = 1
  const double x1 = std::log10(t0) + 1.0, x2 = x1 + 2.0;
  sol.MatchFromPoints(p, x1, g, x2, 3.0 * g);
  EXPECT_NEAR(p[1], T, 1e-12 * T);
  EXPECT_NEAR(p[2], S, 1e-9 * S);
  EXPECT_EQ(sol.DimensionlessDrawdown(100.0), 1.0);
}

TEST(RadialLaplace, FiniteOverTheValidityLimits) {
  for (double tD : {1e-6, 1e-2, 1.0, 1e4, 1e10, 1e14}) {
    for (double CD : {0.0, 1.0, 1e6}) {
      for (double rD : {0.0, 1.0, 10.0, 1e4}) {
        CSolPapadopulosCooper1967 pc;
        const double v = Evaluate(pc, {0.0, 1.0, 1.0, 1.0, std::sqrt(2.0 * CD)}, AtDistance(rD), tD);
        EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << tD << " " << CD << " " << rD;
      }
    }
    for (double skin : {-5.0, 0.0, 100.0, 1000.0}) {
      CSolHurstClarkBrauer1969 hcb;
      const double s = ConstantHead(hcb, {0.0, 1.0, 1.0, skin, 1.0, 0.0}, 10.0, tD);
      EXPECT_TRUE(std::isfinite(s) && std::isfinite(hcb.m_dAuxResult)) << tD << " " << skin;
    }
    for (double rB : {0.0, 1e-3, 1.0, 100.0}) {
      CSolHantush1959CH hch;
      const double s = ConstantHead(hch, {0.0, 1.0, 1.0, rB, 1.0, 0.0}, 10.0, tD);
      EXPECT_TRUE(std::isfinite(s) && std::isfinite(hch.m_dAuxResult)) << tD << " " << rB;
    }
  }
}

// ---- Moench (1985) ------------------------------------------------------------------------

namespace {

// T = S = r_w = 1, r_ref = r_w (the fitted aquitard values are those at the well).
double Moench(CSolMoench1985Base& sol, double rB1, double beta1, double rB2, double beta2, double CD,
              double rD, double tD) {
  sol.m_dRefDistance = 1.0;
  return 4.0 * kPi *
         Evaluate(sol, {0.0, 1.0, 1.0, rB1, beta1, rB2, beta2, 0.0, 1.0, std::sqrt(2.0 * CD)}, AtDistance(rD),
                  tD);
}

}  // namespace

TEST(Moench1985, AgreesWithMpmath) {
  // Case 2 with storage in the upper aquitard only.
  const auto rows = test::ReadReferenceTable("../solutions/radial_laplace.csv");
  int n = 0;
  for (const auto& r : rows) {
    if (r[0] != 3.0) continue;
    const double tD = r[1], rD = r[2], CD = r[3], want = r[8];
    CSolMoench1985Case2 sol;
    EXPECT_NEAR(Moench(sol, r[6], r[7], 0.0, 0.0, CD, rD, tD), want, Tolerance(want, rD, tD))
        << "tD " << tD << " rD " << rD;
    ++n;
  }
  EXPECT_EQ(n, 10);
}

TEST(Moench1985, WithoutLeakageIsPapadopulosCooper) {
  for (double tD : {1e-1, 1e2, 1e6}) {
    CSolPapadopulosCooper1967 pc;
    // The same transform as the leaky cases', inverted by their count.
    pc.SetStehfestN(CSolMoench1985Case1().GetStehfestN());
    const double want =
        4.0 * kPi * Evaluate(pc, {0.0, 1.0, 1.0, 1.0, std::sqrt(2.0 * 1e3)}, AtDistance(5.0), tD);
    CSolMoench1985Case1 c1;
    CSolMoench1985Case2 c2;
    CSolMoench1985Case3 c3;
    // r/B = 0 in both aquitards, whatever their beta; a closed aquitard without storage
    // holds no water to give. The same transform to the bit, inverted on the complex
    // contour where Papadopulos-Cooper takes 8 Stehfest terms (1.6e-4 off at t_D = 100,
    // where mpmath has 0.0673939687; the contour 3e-8).
    const double values[] = {Moench(c1, 0.0, 0.3, 0.0, 0.0, 1e3, 5.0, tD),
                             Moench(c2, 0.0, 0.0, 0.0, 0.7, 1e3, 5.0, tD),
                             Moench(c3, 0.0, 0.0, 0.2, 0.0, 1e3, 5.0, tD)};
    for (double v : values) EXPECT_NEAR(v, want, 3e-4 * want) << tD;
    for (CSolMoench1985Base* pSol : {static_cast<CSolMoench1985Base*>(&c1), static_cast<CSolMoench1985Base*>(&c2),
                                     static_cast<CSolMoench1985Base*>(&c3)})
      for (double p : {1e-6 / tD, 1.0 / tD, 10.0 / tD}) EXPECT_DOUBLE_EQ(pSol->LaplaceSolution(p, 0), pc.LaplaceSolution(p, 0));
  }
}

TEST(Moench1985, AquitardFactorsOfTheThreeCases) {
  for (double x : {1e-3, 0.5, 2.0, 10.0}) {
    const double ch = CSolMoench1985Base::AquitardFactor(x, true);
    const double nf = CSolMoench1985Base::AquitardFactor(x, false);
    EXPECT_NEAR(ch, x / std::tanh(x), 1e-14 * ch);
    EXPECT_NEAR(nf, x * std::tanh(x), 1e-14 * ch);
    EXPECT_LT(2.0 * nf, ch + nf);
    EXPECT_LT(ch + nf, 2.0 * ch);
  }
  EXPECT_EQ(CSolMoench1985Base::AquitardFactor(60.0, true), 60.0);
  EXPECT_EQ(CSolMoench1985Base::AquitardFactor(60.0, false), 60.0);
}

TEST(Moench1985, ZeroBetaIsHantushLeakageNotANaN) {
  // beta' = 0 at a constant-head far side is Hantush-Jacob's leakage (r_w/B)^2:
  // the late drawdown settles at 2 K0(r/B) for a line-like well far from r_w.
  CSolMoench1985Case1 sol;
  const double v = Moench(sol, 1e-3, 0.0, 0.0, 0.0, 0.0, 100.0, 1e12);
  EXPECT_NEAR(v, 2.0 * std::cyl_bessel_k(0.0, 0.1), 2e-3 * v);
}

TEST(Moench1985, FiniteOverTheValidityLimits) {
  for (double tD : {1e-6, 1.0, 1e6, 1e14}) {
    for (double rB : {0.0, 1e-4, 1.0, 100.0}) {
      for (double beta : {0.0, 1e-4, 1.0, 100.0}) {
        CSolMoench1985Case1 c1;
        CSolMoench1985Case2 c2;
        CSolMoench1985Case3 c3;
        for (CSolMoench1985Base* s :
             {static_cast<CSolMoench1985Base*>(&c1), static_cast<CSolMoench1985Base*>(&c2),
              static_cast<CSolMoench1985Base*>(&c3)}) {
          const double v = Moench(*s, rB, beta, rB, beta, 10.0, 10.0, tD);
          EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << tD << " " << rB << " " << beta;
        }
      }
    }
  }
}

// The well and casing radii of this family are valid from 0 to 10000; at the lower limit of
// r(w) the model has no value (never a NaN), and says why.
TEST(Moench1985, RadiiAreValidFromZeroToTenThousand) {
  CSolMoench1985Case1 sol;
  CFakeHost host;
  ASSERT_EQ(sol.InitParameters(host), 9);
  const ParamRecord& rec = host.Params();
  for (int i : {8, 9}) {
    EXPECT_EQ(rec.m_paramLowerLimit[i], 0.0) << rec.m_paramNames[i];
    EXPECT_EQ(rec.m_paramUpperLimit[i], 1e4) << rec.m_paramNames[i];
  }
  EXPECT_EQ(rec.m_paramNames[8], "r(w)");
  sol.m_dRefDistance = 1.0;
  sol.ClearNoValue();
  EXPECT_EQ(Evaluate(sol, {0.0, 1.0, 1.0, 0.1, 0.1, 0.0, 0.0, 0.0, 0.0, 0.1}, AtDistance(10.0), 1.0), 0.0);
  EXPECT_NE(sol.NoValueReason().find("r(w) = 0"), std::string::npos) << sol.NoValueReason();
}

TEST(RadialLaplace, ConstantHeadRecoveryFallsFromTheHeldHead) {
  // After the head is released at t = 10 the residual (1 minus the convolution of
  // the discharge with the unit response) stays between 0 and 1 and falls.
  double prev = 1.0;
  for (double t : {10.5, 20.0, 100.0, 1e3}) {
    CSolJacobLohman1952 sol;
    Evaluate(sol, {0.0, 1.0, 1e-2, 1.0, 0.0}, AtDistance(0.0), 1.0);
    sol.m_bRecoveryMode = true;
    sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 10.0);
    const double v = sol.DimensionlessDrawdown(t);
    EXPECT_TRUE(v > 0.0 && v < prev) << t << " " << v;
    prev = v;
  }
}

// ---- Moench (1985) Case 1 slug test -----------------------------------------------------------

namespace {

// H/H0 in a well of rw = rc = 1 with T = 1 (so t is t_D S), r_ref = r_w.
double MoenchSlug(CSolMoench1985Case1Slug& sol, double S, double rB1, double beta1, double skin, double t) {
  sol.m_dRefDistance = 1.0;
  test::SlugTestWell w;
  w.rc = w.rw = 1.0;
  w.dTop = 0.0;
  w.dBottom = w.b;
  w.H0 = 1.0;
  const double p[] = {0.0, 1.0, S, rB1, beta1, 0.0, 0.0, skin};
  w.LoadInto(sol, p);
  return sol.EvaluateAt(t);
}

}  // namespace

TEST(Moench1985Slug, AgreesWithMpmath) {
  // Upper aquitard only, with and without skin; the head starts at H0 behind a skin too.
  const auto rows = test::ReadReferenceTable("../solutions/radial_laplace.csv");
  int n = 0;
  for (const auto& r : rows) {
    if (r[0] != 4.0) continue;
    const double tD = r[1], CD = r[3], skin = r[4], want = r[8];
    const double S = 1.0 / (2.0 * CD);
    CSolMoench1985Case1Slug sol;
    EXPECT_NEAR(MoenchSlug(sol, S, r[6], r[7], skin, tD * S), want, 2e-3 * want + kStehfestFloor)
        << "tD " << tD << " CD " << CD << " skin " << skin;
    ++n;
  }
  EXPECT_EQ(n, 9);
}

TEST(Moench1985Slug, WithoutLeakageIsCooperBredehoeftPapadopulos) {
  // r/B = 0: the same head as Cooper-Bredehoeft-Papadopulos, whatever beta, in data units.
  for (double t : {0.0, 1e-2, 1.0, 30.0}) {
    const double S = 1e-3;
    CSolCooperBredehoeftPapadopulos1967 cbp;
    test::SlugTestWell w;
    w.rc = w.rw = 1.0;
    w.dTop = 0.0;
    w.dBottom = w.b;
    w.H0 = 1.0;
    const double p[] = {0.0, 1.0, S};
    w.LoadInto(cbp, p);
    // Both invert on complex contours (de Hoog's, Talbot's): T = rc = 1, so t is its dimensionless time.
    const double want = cbp.EvaluateAt(t);
    CSolMoench1985Case1Slug sol;
    EXPECT_NEAR(MoenchSlug(sol, S, 0.0, 0.4, 0.0, t), want, 2e-3 * want + 1e-5) << t;
  }
  CSolMoench1985Case1Slug sol;
  EXPECT_EQ(MoenchSlug(sol, 1e-3, 0.1, 0.1, 0.0, -1.0), 1.0);  // H0 before the start
}

TEST(Moench1985Slug, RecordEndsAtTheSkin) {
  CSolMoench1985Case1Slug sol;
  EXPECT_EQ(sol.m_nParamCount, 7);
  EXPECT_FALSE(sol.m_bListed);
  EXPECT_EQ(sol.m_nFamilyKind, 7);
}

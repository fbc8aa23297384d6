// The Theis family against independent references: W(u) = E1(u) from
// libstdc++ (std::expint), published drawdowns computed with mpmath (shared
// reference set, table theis_s), Hantush's (1961) series evaluated here with a
// leaky well function by direct quadrature, a coordinate rotation for
// Papadopulos (1965), and brute-force quadrature along the trench.
#include "solutions/sol_theis1935.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "../numerics/reference_table.h"
#include "model/aq_boundary.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_params.h"
#include "well_pair.h"

namespace sol_theis1935_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;

// Parameter vector of the reference member: T, S, Kz/Kr, b, Xi, Yi.
std::vector<double> TheisParams(double T, double S, double kz = 1.0, double b = 10.0) {
  return {0.0, T, S, kz, b, 0.0, 0.0, 0.0};
}

}  // namespace

// ------------------------------------------------------------------ reference

TEST(Theis1935, DrawdownMatchesPublishedValues) {
  // mpmath reference table "theis_s": Q, T, S, r, t -> s = Q/(4 pi T) W(u).
  struct Case {
    double Q, T, S, r, t, s;
  };
  const Case cases[] = {
      {0.01, 1e-3, 1e-4, 10, 3600, 5.32840965546340},
      {0.01, 1e-3, 1e-4, 100, 3600, 1.71749647172862},
      {500, 250, 2e-4, 30, 0.5, 1.17019480880401},
      {500, 250, 2e-4, 300, 10, 0.914273868850926},
      {1, 1, 1, 1, 1, 0.0831013716283738},
  };
  for (const Case& c : cases) {
    CSolTheis1935Hantush1961 sol;
    WellPair s;
    s.xo = c.r;
    s.dRate = c.Q;
    // W(u) carries an absolute error below 2e-7 (u < 1) and 4e-8 relative above.
    const double dTol = c.Q / (4.0 * kPi * c.T) * 2e-7 + 4e-8 * c.s;
    EXPECT_NEAR(Evaluate(sol, TheisParams(c.T, c.S), s, c.t), c.s, dTol) << c.r << " " << c.t;
  }
}

TEST(Theis1935, DimensionlessDrawdownIsTheWellFunctionOverTheRangeOfU) {
  CSolTheis1935Hantush1961 sol;
  WellPair s;
  for (double u : {1e-8, 1e-4, 0.01, 0.3, 1.0, 5.0, 30.0}) {
    // r = 10, T = 1, S = 1: u = 25 / t
    const double t = 25.0 / u;
    Evaluate(sol, TheisParams(1.0, 1.0), s, t);
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), E1(u), std::max(2e-7, 4e-8 * E1(u))) << u;
  }
}

TEST(Theis1935, ObservationAtThePumpingWellUsesTheWellRadius) {
  CSolTheis1935Hantush1961 sol;
  WellPair s;
  s.xo = 0.0;
  s.rw = 0.25;
  const double t = 100.0;
  Evaluate(sol, TheisParams(2.0, 1e-3), s, t);
  EXPECT_EQ(sol.m_dDistance, 0.25);
  EXPECT_NEAR(sol.DimensionlessDrawdown(t), E1(0.25 * 0.25 * 1e-3 / (4 * 2.0 * t)), 2e-7);
}

TEST(Theis1935, AgarwalModeUsesThePreviousRate) {
  CSolTheis1935Hantush1961 sol;
  WellPair s;
  Evaluate(sol, TheisParams(1.0, 1e-3), s, 50.0);
  sol.SetTimeReference(3.0, 5.0, 5.0, 0.0, 1e30);  // a step from 5 down to 3
  const double sD = sol.DimensionlessDrawdown(50.0);
  EXPECT_NEAR(sol.Displacement(50.0), sD * -2.0 / (4 * kPi), 1e-15);
  sol.m_bAgarwalMode = true;
  EXPECT_NEAR(sol.Displacement(50.0), sD * 5.0 / (4 * kPi), 1e-14);
}

TEST(Theis1935, LaplaceFormInvertsToTheWellFunction) {
  CSolTheis1935Hantush1961 sol;
  // mpmath reference table "stehfest_invert": theis, N = 8, t_D = 2500 and 0.25,
  // the same eight-term sum in IEEE double.
  EXPECT_NEAR(sol.StehfestInvert(2500.0), 8.63304320184682, 1e-9);
  EXPECT_NEAR(sol.StehfestInvert(0.25), 0.220113935519317, 1e-10);
  sol.SetStehfestN(16);
  // Sixteen terms in double reach the exact value to their rounding limit (~2e-8 relative).
  EXPECT_NEAR(sol.StehfestInvert(2500.0), E1(1.0 / 10000.0), 5e-8 * 8.63);
  // The same transform in complex arithmetic, inverted by de Hoog at its default settings.
  for (const double tD : {0.1, 1.0, 10.0, 1000.0})
    EXPECT_NEAR(sol.InvertDeHoog(tD), E1(1.0 / (4.0 * tD)), 1e-4 * E1(1.0 / (4.0 * tD))) << tD;
}

// -------------------------------------------------------- partial penetration

TEST(Theis1935PartialPenetration, MatchesHantushsSeries) {
  struct Case {
    double u;
    double r;  // b = 10, Kz/Kr = 1
    int nObsPen;
  };
  for (const Case& c : {Case{1e-3, 3.0, 1}, Case{0.1, 3.0, 1}, Case{1e-3, 1.0, 2}, Case{0.05, 6.0, 2}}) {
    CSolTheis1935Hantush1961 sol;
    const WellPair s = PartiallyPenetratingPair(c.r, c.nObsPen);
    const double t = c.r * c.r / (4.0 * c.u);  // T = S = 1
    Evaluate(sol, TheisParams(1.0, 1.0), s, t);
    const double w = c.r * kPi / 10.0;
    const double dExpected = HantushPartialPenetration(c.u, w, 0.2, 0.6, 0.5, 0.9, c.nObsPen == 2, 0.7);
    // The leaky well function switches to its steady state at beta^2/(4u) > 8
    // (absolute error up to E1(8) = 3.8e-5 per term, weighted by the screen factors).
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), dExpected, 5e-5) << c.u << " " << c.r << " " << c.nObsPen;
    EXPECT_GT(std::abs(dExpected - E1(c.u)), 1e-3);  // the correction matters here
  }
}

// From the arrival front (1e-3 of the curve's largest value) to the tail, with weak vertical
// flow, a piezometer four thicknesses away and an observation well screened at the other
// end, against Hantush's series at 30 digits (tests/data/solutions/
// gen_theis_partial_penetration.py).
TEST(Theis1935PartialPenetration, AgreesWithReferenceFromFrontToTail) {
  const auto rows = test::ReadReferenceTable("../solutions/theis_partial_penetration.csv");
  ASSERT_GE(rows.size(), 30u);
  for (const auto& r : rows) {
    WellPair s;
    s.b = r[0];
    s.bPartialPenetration = true;
    s.nSrcPen = 1;
    s.dSrcTop = r[2];
    s.dSrcBottom = r[3];
    s.xo = r[4];
    const bool bPiezometer = r[6] < 0.0;
    s.nObsPen = bPiezometer ? 2 : 1;
    s.dObsDepth = s.dObsTop = r[5];
    s.dObsBottom = bPiezometer ? r[5] : r[6];
    CSolTheis1935Hantush1961 sol;
    Evaluate(sol, TheisParams(1.0, 1.0, r[1], r[0]), s, r[7]);
    EXPECT_NEAR(sol.DimensionlessDrawdown(r[7]), r[8], 3e-4 * r[8]) << "r " << r[4] << " t " << r[7];
  }
}

TEST(Theis1935PartialPenetration, FullyPenetratingOrSwitchedOffGivesTheis) {
  const double u = 0.01, t = 100.0 / (4.0 * u);
  // Partial penetration off: codes do not matter.
  {
    CSolTheis1935Hantush1961 sol;
    WellPair s;
    s.nSrcPen = 1;
    s.dSrcBottom = 3.0;
    s.nObsPen = 1;
    s.dObsBottom = 3.0;
    Evaluate(sol, TheisParams(1.0, 1.0), s, t);
    EXPECT_EQ(sol.PartialPenetrationTerm(u, 1e-7), 0.0);
  }
  // A fully penetrating source (code 0).
  {
    CSolTheis1935Hantush1961 sol;
    WellPair s;
    s.bPartialPenetration = true;
    s.nObsPen = 2;
    Evaluate(sol, TheisParams(1.0, 1.0), s, t);
    EXPECT_EQ(sol.PartialPenetrationTerm(u, 1e-7), 0.0);
  }
  // Both screens over the whole thickness: every term vanishes (sin(n pi) = sin 0).
  {
    CSolTheis1935Hantush1961 sol;
    WellPair s;
    s.bPartialPenetration = true;
    s.nSrcPen = 1;
    s.nObsPen = 1;
    Evaluate(sol, TheisParams(1.0, 1.0), s, t);
    EXPECT_NEAR(sol.PartialPenetrationTerm(u, 1e-7), 0.0, 1e-12);
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), E1(u), 2e-7);
  }
}

TEST(Theis1935PartialPenetration, SeriesStopsOnceBetaPassesTwentyOrTurnsToTheImages) {
  WellPair s;
  s.bPartialPenetration = true;
  s.nSrcPen = 1;
  s.dSrcTop = 2.0;
  s.dSrcBottom = 6.0;
  s.nObsPen = 2;
  s.dObsDepth = 7.0;
  {
    // r = b / pi: w = 1, so the term with n = 21 is the last.
    CSolTheis1935Hantush1961 sol;
    s.xo = 10.0 / kPi;
    Evaluate(sol, TheisParams(1.0, 1.0), s, 1.0);
    EXPECT_LE(sol.GetPPTermCount(), 21);
  }
  {
    // Very close to the well the terms fall off too slowly for the cap: the images
    // take the sum, with a few terms of the split.
    CSolTheis1935Hantush1961 sol;
    s.xo = 0.001;
    s.rw = 0.001;
    Evaluate(sol, TheisParams(1.0, 1.0), s, 1e-3);
    EXPECT_LT(sol.GetPPTermCount(), 20);
    EXPECT_TRUE(sol.NoValueReason().empty());
  }
  {
    // A screen reaching past the base has no images: the series reaching its cap is
    // no value, and says so.
    CSolTheis1935Hantush1961 sol;
    WellPair past = s;
    past.dSrcBottom = 12.0;
    past.xo = 0.001;
    past.rw = 0.001;
    Evaluate(sol, TheisParams(1.0, 1.0), past, 1e-3);
    EXPECT_EQ(sol.GetPPTermCount(), CSolTheis1935Hantush1961::kPPMaxTerms);
    EXPECT_NE(sol.NoValueReason().find("did not converge"), std::string::npos) << sol.NoValueReason();
  }
  {
    // Far from the well (r = 5 b) partial penetration no longer shows.
    CSolTheis1935Hantush1961 sol;
    s.xo = 50.0;
    Evaluate(sol, TheisParams(1.0, 1.0), s, 1e4);
    EXPECT_LT(std::abs(sol.PartialPenetrationTerm(50.0 * 50.0 / 4e4, 1e-7)), 1e-6);
  }
}

TEST(Theis1935PartialPenetration, CachedFactorsFollowAChangeOfGeometry) {
  // Two objects with different screens evaluated in turn must each get their own factors.
  CSolTheis1935Hantush1961 a, b;
  WellPair sa, sb;
  for (WellPair* p : {&sa, &sb}) {
    p->bPartialPenetration = true;
    p->nSrcPen = 1;
    p->nObsPen = 1;
    p->xo = 3.0;
  }
  sa.dSrcTop = 1.0, sa.dSrcBottom = 4.0, sa.dObsTop = 6.0, sa.dObsBottom = 8.0;
  sb.dSrcTop = 5.0, sb.dSrcBottom = 9.0, sb.dObsTop = 0.0, sb.dObsBottom = 2.0;
  const double t = 9.0 / (4.0 * 0.01);
  const double va1 = Evaluate(a, TheisParams(1.0, 1.0), sa, t);
  const double vb = Evaluate(b, TheisParams(1.0, 1.0), sb, t);
  const double va2 = Evaluate(a, TheisParams(1.0, 1.0), sa, t);
  EXPECT_EQ(va1, va2);
  EXPECT_NE(va1, vb);
  const double w = 3.0 * kPi / 10.0;
  EXPECT_NEAR(vb * 4 * kPi, HantushPartialPenetration(0.01, w, 0.5, 0.9, 0.0, 0.2, false, 0.0), 5e-5);
}

// ---------------------------------------------------------------- image wells

TEST(Theis1935Boundaries, ABarrierThroughTheObservationPointDoublesTheDrawdown) {
  CSolTheis1935Hantush1961 sol;
  CAQBoundary ab, bc, cd, da;
  da.SetGeometry(10, -50, 10, 50, kBoundaryNoFlow);  // x = 10 passes through the observation point
  sol.SetBoundaries({&ab, &bc, &cd, &da}, 1e-5, 1000);
  sol.m_bImageWellsOn = true;
  WellPair s;
  const double t = 300.0;
  const double v = Evaluate(sol, TheisParams(1.0, 1e-3), s, t);
  EXPECT_NEAR(v, 2.0 * E1(100 * 1e-3 / (4 * t)) / (4 * kPi), 1e-7);
  da.SetType(kBoundaryConstantHead);
  sol.ArrangeBoundaries({&ab, &bc, &cd, &da});
  EXPECT_NEAR(Evaluate(sol, TheisParams(1.0, 1e-3), s, t), 0.0, 1e-12);
}

// --------------------------------------------------------------- Papadopulos

TEST(Papadopulos1965, IsotropicAndUnrotatedEqualsTheis) {
  for (const auto& [xo, yo] : {std::pair{10.0, 0.0}, {3.0, -7.0}, {0.0, 25.0}}) {
    CSolPapadopulos1965 pap;
    CSolTheis1935Hantush1961 theis;
    WellPair s;
    s.xo = xo;
    s.yo = yo;
    for (double t : {1.0, 60.0, 1e4}) {
      const double vp = Evaluate(pap, {0, 0.5, 2e-4, 1.0, 0.0, 0, 0, 0}, s, t);
      const double vt = Evaluate(theis, TheisParams(0.5, 2e-4), s, t);
      EXPECT_DOUBLE_EQ(vp, vt) << xo << "," << yo << " t=" << t;
    }
  }
}

TEST(Papadopulos1965, AnisotropyFollowsThePrincipalAxes) {
  // Principal axes at A = 30 degrees, Tx'x' = 4, Ty'y' = 1: in the rotated frame
  // u = S/(4t) (x'^2/Tx'x' + y'^2/Ty'y'), prefactor Q/(4 pi sqrt(Tx'x' Ty'y')).
  CSolPapadopulos1965 pap;
  const double A = 30.0 * kPi / 180.0, S = 1e-3, t = 40.0;
  for (const auto& [dx, dy] : {std::pair{10.0, 0.0}, {-4.0, 9.0}, {6.0, 6.0}}) {
    WellPair s;
    s.xo = dx;
    s.yo = dy;
    const double v = Evaluate(pap, {0, 4.0, S, 0.25, 30.0, 0, 0, 0}, s, t);
    const double xr = dx * std::cos(A) + dy * std::sin(A);
    const double yr = -dx * std::sin(A) + dy * std::cos(A);
    const double u = S / (4.0 * t) * (xr * xr / 4.0 + yr * yr / 1.0);
    EXPECT_NEAR(v, E1(u) / (4.0 * kPi * 2.0), 2e-7 / (8 * kPi) + 4e-8 * v) << dx << "," << dy;
  }
  // Turning the axes by 90 degrees exchanges the roles of x and y.
  CSolPapadopulos1965 a, b;
  WellPair sx, sy;
  sx.xo = 12.0;
  sy.xo = 0.0;
  sy.yo = 12.0;
  EXPECT_NEAR(Evaluate(a, {0, 4.0, S, 0.25, 90.0, 0, 0, 0}, sx, t),
              Evaluate(b, {0, 4.0, S, 0.25, 0.0, 0, 0, 0}, sy, t), 1e-14);
}

TEST(Papadopulos1965, ProfileDecidesWhetherItIsOffered) {
  CSolPapadopulos1965 pap;
  CMemoryProfile profile;
  pap.ReadListedSetting(profile);
  EXPECT_FALSE(pap.m_bListed);
  profile.WriteProfileInt("Settings", "Papadopulos1965", 1);
  pap.ReadListedSetting(profile);
  EXPECT_TRUE(pap.m_bListed);
}

// ------------------------------------------------------------------ step test

TEST(Theis1935StepTest, AddsTheSkinLossAtThePumpingWellOnly) {
  CSolTheis1935StepTest sol;
  CSolTheis1935Hantush1961 theis;
  WellPair s;
  const std::vector<double> p = {0, 1.0, 1e-3, 2.5, 0.1, 2.0, 0, 0};  // T, S, Sw, C, P
  const double t = 30.0;
  EXPECT_DOUBLE_EQ(Evaluate(sol, p, s, t), Evaluate(theis, TheisParams(1.0, 1e-3), s, t));
  s.xo = 0.0;  // at the pumping well
  const double sD = Evaluate(sol, p, s, t) * 4 * kPi;
  EXPECT_NEAR(sD, E1(0.01 * 1e-3 / (4 * t)) + 2.0 * 2.5, 2e-7);
  EXPECT_DOUBLE_EQ(sol.NonlinearWellLoss(), 0.1 * 1.0 * 1.0);  // C Q^P with Q = 1
}

// --------------------------------------------------------------------- trench

TEST(Theis1935Fracture, AveragesTheWellFunctionAlongTheTrench) {
  CSolTheis1935Fracture sol;
  WellPair s;
  s.xo = 7.0;
  s.yo = 4.0;
  s.nSrcPen = 1;  // a screen does not enter the trench's response
  s.dSrcBottom = 5.0;
  const double T = 2.0, S = 1e-3, L = 20.0, t = 25.0;
  const double v = Evaluate(sol, {0, T, S, 1.0, L, 0, 0, 0}, s, t);
  // Simpson's rule with libstdc++'s E1 along x from -L/2 to L/2.
  const int n = 4000;
  const double h = L / n;
  auto f = [&](double x) {
    const double dx = 7.0 + x;
    return E1((dx * dx + 16.0) * S / (4.0 * T * t));
  };
  double sum = f(-L / 2) + f(L / 2);
  for (int i = 1; i < n; ++i) sum += f(-L / 2 + i * h) * (i % 2 ? 4.0 : 2.0);
  const double dExpected = sum * h / 3.0 / L;
  EXPECT_NEAR(v * 4 * kPi * T, dExpected, 1e-4 * dExpected);
  EXPECT_EQ(sol.m_src.nPenetration, 1);  // left as the document set it
  EXPECT_EQ(sol.m_integrand.ErrorCode, 0);
  // A short trench is a point source.
  const double vPoint = Evaluate(sol, {0, T, S, 1.0, 1e-3, 0, 0, 0}, s, t);
  EXPECT_NEAR(vPoint * 4 * kPi * T, E1(65.0 * S / (4 * T * t)), 1e-6);
}


// A trench far longer than the drawdown's reach is an infinite line source: flow is
// linear toward it, and on it s = (Q/L) sqrt(t/(pi S T)) (its closed form); beside
// it the same times 2 sqrt(pi) ierfc(y/sqrt(4Tt/S)). The whole trench used to be
// one quadrature interval, which missed the narrow peak of W.
TEST(Theis1935Fracture, ALongTrenchIsALinearFlowSource) {
  CSolTheis1935Fracture sol;
  const double T = 2.0, S = 1e-3;
  auto ierfc = [](double x) { return std::exp(-x * x) / std::sqrt(kPi) - x * std::erfc(x); };
  struct Case {
    double L, xo, yo, t;
  };
  for (const Case c : {Case{1e10, 10.0, 0.0, 2.0e4}, Case{1e10, 10.0, 0.0, 3.0}, Case{1e10, 250.0, 30.0, 5e3},
                       Case{1e7, 0.0, 5.0, 100.0}}) {
    WellPair s;
    s.xo = c.xo;
    s.yo = c.yo;
    const double v = Evaluate(sol, {0, T, S, 1.0, c.L, 0, 0, 0}, s, c.t);
    const double a = std::sqrt(4.0 * T * c.t / S);
    const double dExpected = (1.0 / c.L) * std::sqrt(c.t / (kPi * S * T)) * std::sqrt(kPi) * ierfc(c.yo / a);
    EXPECT_NEAR(v, dExpected, 1e-6 * dExpected) << "L " << c.L << " at (" << c.xo << ", " << c.yo << ") t " << c.t;
  }
}
// ------------------------------------------------------------------------ NaN

// A NaN anywhere upstream (a time, a parameter, a coordinate) must come out as NaN,
// so that the fault shows instead of being drawn as a small drawdown.
TEST(TheisFamily, ANaNArgumentGivesANaNDisplacement) {
  const double n = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* pWhat;
    std::vector<double> params;
    double t;
    double xo;
    bool bPartialPenetration;
  };
  const Case cases[] = {
      {"time", TheisParams(1.0, 1e-3), n, 10.0, false},
      {"time, partial penetration", TheisParams(1.0, 1e-3), n, 10.0, true},
      {"storativity", TheisParams(1.0, n), 100.0, 10.0, false},
      {"transmissivity", TheisParams(n, 1e-3), 100.0, 10.0, false},
      {"distance", TheisParams(1.0, 1e-3), 100.0, n, false},
      {"distance, partial penetration", TheisParams(1.0, 1e-3), 100.0, n, true},
  };
  for (const Case& c : cases) {
    CSolTheis1935Hantush1961 sol;
    WellPair s;
    s.xo = c.xo;
    s.bPartialPenetration = c.bPartialPenetration;
    s.nSrcPen = 1;
    s.dSrcBottom = 3.0;
    s.nObsPen = 1;
    s.dObsBottom = 3.0;
    EXPECT_TRUE(std::isnan(Evaluate(sol, c.params, s, c.t))) << c.pWhat;
  }
  // The members that evaluate W themselves.
  {
    CSolPapadopulos1965 sol;
    WellPair s;
    EXPECT_TRUE(std::isnan(Evaluate(sol, {0, 1.0, 1e-3, 1.0, 0.0, 0, 0, 0}, s, n)));
  }
  {
    CSolTheis1935Fracture sol;
    WellPair s;
    EXPECT_TRUE(std::isnan(Evaluate(sol, {0, 2.0, 1e-3, 1.0, 20.0, 0, 0, 0}, s, n)));
  }
  {
    CSolTheis1935StepTest sol;
    WellPair s;
    EXPECT_TRUE(std::isnan(Evaluate(sol, {0, 1.0, 1e-3, 0.0, 0.0, 2.0, 0, 0}, s, n)));
  }
}

// ------------------------------------------------------------------- recovery

TEST(Theis1935Recovery, StraightLineInTheRecoveryRatio) {
  CSolTheis1935Recovery sol;
  sol.SetParameters(std::vector<double>{0, 2.0, 1.5}.data(), 1.0);
  // Pumping from 0 to 100 at rate 4, recovery since.
  sol.SetTimeReference(4.0, 0.0, 4.0, 0.0, 100.0);
  const double t = 150.0;  // t/t' = 150/50 = 3
  EXPECT_NEAR(sol.ElapsedTime(t), 3.0, 1e-15);
  EXPECT_NEAR(sol.DimensionlessDrawdown(t), std::log(3.0 / 1.5), 1e-15);
  EXPECT_NEAR(sol.Displacement(t), std::log(2.0) * 4.0 / (4 * kPi * 2.0), 1e-15);
  // The recovery period itself (rate step -4) starts when pumping stops: no contribution.
  sol.SetTimeReference(0.0, 4.0, 4.0, 100.0, 100.0);
  EXPECT_EQ(sol.DimensionlessDrawdown(t), 0.0);
}

TEST(Theis1935Recovery, MatchesTheLineThroughTwoDraggedPoints) {
  CSolTheis1935Recovery sol;
  sol.m_dRefRate = 2.0;
  double params[3] = {0.0, 7.0, 8.0};
  // Rising line: s = m (x - x0) with m = 0.5 and x0 = log10(S/S') = 0.2.
  ASSERT_EQ(sol.MatchFromPoints(params, 1.2, 0.5, 2.2, 1.0), 1);
  EXPECT_NEAR(params[2], std::pow(10.0, 0.2), 1e-12);
  EXPECT_NEAR(params[1], 2.0 * 2.303 / (4 * kPi * 0.5), 1e-12);
  // A falling line, or no horizontal step, changes nothing.
  double p2[3] = {0.0, 7.0, 8.0};
  sol.MatchFromPoints(p2, 1.0, 1.0, 2.0, 0.5);
  sol.MatchFromPoints(p2, 1.0, 1.0, 1.0, 2.0);
  EXPECT_EQ(p2[1], 7.0);
  EXPECT_EQ(p2[2], 8.0);
}

// ------------------------------------------------------ identity and switches

TEST(TheisFamily, CodesStringsAndSwitches) {
  CSolTheis1935Hantush1961 ref;
  CSolPapadopulos1965 pap;
  CSolTheis1935Recovery rec;
  CSolTheis1935RecoveryUnconfined recU;
  CSolTheis1935StepTest step;
  CSolTheis1935Fracture trench;
  CSolTheis1935Unconfined unc;
  struct Row {
    CSolutionBase* p;
    std::uint32_t nCode;
    const char* pShort;
    const char* pTitle;
    const char* pCitation;
    const char* pHelp;
    int nParams;
    int nTransform;
  };
  const Row rows[] = {
      {&ref, 0x10001, "Theis", "Confined\tTheis (1935)/Hantush (1961)", "Theis (1935); Hantush (1961)",
       "Confined>Theis", 4, 0},
      // Papadopulos (1965) cites its own paper; its help is the Theis family's page.
      {&pap, 0x10007, "Papadopulos (anisotropic)", "Confined\tPapadopulos (1965)", "Papadopulos (1965)",
       "Confined>Theis", 4, 0},
      {&rec, 0x10004, "Theis (Recovery)", "Confined\tTheis (1935) residual drawdown/recovery", "Theis (1935)",
       "Confined>Theis Recovery", 2, 0x200},
      {&recU, 0x3000A, "Theis (Recovery)", "Unconfined\tTheis (1935) residual drawdown/recovery",
       "Theis (1935)", "Confined>Theis Recovery", 2, 0x200},
      {&step, 0x10005, "Theis (Step Test)", "Confined\tTheis (1935) step-drawdown test",
       "Theis (1935); Bear (1979)", "Confined>Theis Step Test", 5, 0},
      {&trench, 0x10011, "Theis", "Confined\tTheis (1935) fracture/trench", "Theis (1935)", "Confined>Theis",
       4, 0},
      {&unc, 0x30001, "Theis", "Unconfined\tTheis (1935)", "Theis (1935)", "Unconfined>Theis", 4, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.p->GetCode(), r.nCode);
    EXPECT_EQ(r.p->GetShortName(), r.pShort) << r.nCode;
    EXPECT_EQ(r.p->GetTitle(), r.pTitle) << r.nCode;
    EXPECT_EQ(r.p->GetCitation(), r.pCitation) << r.nCode;
    EXPECT_EQ(r.p->GetHelpKey(), r.pHelp) << r.nCode;
    EXPECT_EQ(r.p->m_nParamCount, r.nParams) << r.nCode;
    EXPECT_EQ(r.p->m_nDefaultTransform, r.nTransform) << r.nCode;
    EXPECT_EQ(r.p->GetTestType(), kPumpingTest);
  }
  EXPECT_EQ(
      unc.GetDescription(),
      "Type curve solution for a pumping test in an unconfined aquifer with variable rate and partial "
      "penetration.  Jacob's correction for partial dewatering of aquifer applied to displacement data.");
  EXPECT_EQ(
      recU.GetDescription(),
      "Straight-line solution for a recovery test in an unconfined aquifer with variable rate.  Applies to "
      "late-time recovery data (t/t' approaching 1).");

  // Switch table: listed, composite, recovery, partial penetration (and default),
  // image wells, well loss, family kind/parameter/option, straight line, skin,
  // trench, Agarwal, boundaries.
  struct Sw {
    CSolutionBase* p;
    int listed, composite, recovery, pp, ppDefault, images, wellLoss, famKind, famParam, famOpt, line, skin,
        trenchSw, agarwal, bounds;
  };
  const Sw sw[] = {
      {&ref, 1, 1, 1, 1, 1, 1, 0, 1, 3, 0, 0, 0, 0, 1, 1},
      {&pap, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1},
      {&rec, 1, 0, 1, 0, 0, 0, 0, 4, 0, 0, 1, 0, 0, 0, 0},
      {&recU, 0, 0, 1, 0, 0, 0, 0, 4, 0, 0, 1, 0, 0, 0, 0},
      {&step, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 0, 1, 0, 1, 0},
      {&trench, 0, 1, 1, 1, 1, 1, 0, 1, 3, 0, 0, 0, 1, 1, 1},
      {&unc, 1, 1, 0, 1, 1, 1, 0, 1, 3, 0, 0, 0, 0, 0, 1},
  };
  for (const Sw& s : sw) {
    const CSolutionBase& p = *s.p;
    const int got[] = {p.m_bListed,
                       p.m_bComposite,
                       p.m_bRecovery,
                       p.m_bPartialPenetration,
                       p.m_bPartialPenetrationDefault,
                       p.m_bImageWells,
                       p.m_bWellLoss,
                       p.m_nFamilyKind,
                       p.m_nDefaultFamilyParam,
                       p.m_nFamilyOption,
                       p.m_bStraightLine,
                       p.m_bSkin,
                       p.m_bTrench,
                       p.m_bAgarwal,
                       p.m_bBoundaries};
    const int want[] = {s.listed, s.composite, s.recovery, s.pp,       s.ppDefault,
                        s.images, s.wellLoss,  s.famKind,  s.famParam, s.famOpt,
                        s.line,   s.skin,      s.trenchSw, s.agarwal,  s.bounds};
    for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(got[i], want[i]) << p.GetCode() << " switch " << i;
    EXPECT_TRUE(p.m_bLineSource);
    EXPECT_TRUE(p.m_bVariableRate);
    EXPECT_TRUE(p.m_bMatchSpare);
  }
  EXPECT_TRUE(pap.m_bSpareCapability2);
  EXPECT_EQ(step.m_viewValues[0], 1);
  EXPECT_EQ(std::vector<int>(rec.m_axisPermissions, rec.m_axisPermissions + 5),
            (std::vector<int>{0, 1, 0, 1, 0}));
  EXPECT_EQ(std::vector<int>(ref.m_axisPermissions, ref.m_axisPermissions + 5),
            (std::vector<int>{1, 1, 1, 1, 1}));
}

// ------------------------------------------------------- parameter records

namespace {
struct DocFixture : ::testing::Test {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
};
}  // namespace

using TheisRecord = DocFixture;

TEST_F(TheisRecord, ReferenceMemberFillsAndStoresItsRecord) {
  doc.SetNamedValue(kSlotTransmissivity, 12.5);
  doc.m_namedMin[0] = 0.1;
  doc.m_namedMax[0] = 1000.0;
  doc.m_dThickness = 33.0;
  doc.m_dAnisotropy = 0.2;
  CSolTheis1935Hantush1961 sol;
  ASSERT_EQ(sol.InitParameters(doc), 4);
  EXPECT_EQ(doc.m_nParamCount, 4);
  const char* names[] = {"", "T", "S", "Kz/Kr", "b", "Xi", "Yi"};
  const int kinds[] = {0, 2, 0, 0, 4, 4, 4};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(doc.m_paramNames[i], names[i]);
    EXPECT_EQ(doc.m_paramKinds[i], kinds[i]);
  }
  EXPECT_EQ(doc.m_paramValues[1], 12.5);
  EXPECT_EQ(doc.m_paramMin[1], 0.1);
  EXPECT_EQ(doc.m_paramMax[1], 1000.0);
  EXPECT_EQ(doc.m_paramValues[2], 0.001);  // slot 1 default
  EXPECT_EQ(doc.m_paramValues[3], 0.2);
  EXPECT_EQ(doc.m_paramValues[4], 33.0);
  EXPECT_EQ(doc.m_paramValues[5], 100.0);  // Xi default
  EXPECT_EQ(doc.m_paramLowerLimit[1], 1e-20);
  EXPECT_EQ(doc.m_paramUpperLimit[2], 1.0);
  EXPECT_EQ(doc.m_paramLowerLimit[3], 1e-5);
  EXPECT_EQ(doc.m_paramLowerLimit[5], -1e10);
  EXPECT_EQ(doc.m_nFamilyParamCount, 1);
  EXPECT_EQ(doc.m_familyParams[1], 3);
  EXPECT_EQ(doc.m_familyCurveKinds[1], 3);

  doc.m_paramValues[1] = 44.0;
  doc.m_paramValues[4] = 12.0;
  doc.m_paramActive[2] = 0;
  sol.StoreParameters(doc);
  EXPECT_EQ(doc.GetNamedValue(kSlotTransmissivity), 44.0);
  EXPECT_EQ(doc.m_dThickness, 12.0);
  EXPECT_EQ(doc.m_namedActive[1], 0);
}

TEST_F(TheisRecord, MembersMapTheirOwnSlots) {
  {
    CSolPapadopulos1965 pap;
    ASSERT_EQ(pap.InitParameters(doc), 4);
    EXPECT_EQ(doc.m_paramNames[1], "Tx'x'");
    EXPECT_EQ(doc.m_paramNames[3], "Ty'y'/Tx'x'");
    EXPECT_EQ(doc.m_paramNames[4], "A");
    EXPECT_EQ(doc.m_paramKinds[4], 10);
    EXPECT_EQ(doc.m_nFamilyParamCount, 0);
    doc.m_paramValues[4] = 45.0;
    pap.StoreParameters(doc);
    EXPECT_EQ(doc.GetNamedValue(kSlotAngle), 45.0);
  }
  {
    CSolTheis1935StepTest step;
    ASSERT_EQ(step.InitParameters(doc), 5);
    EXPECT_EQ(doc.m_paramNames[3], "Sw");
    EXPECT_EQ(doc.m_paramNames[4], "C");
    EXPECT_EQ(doc.m_paramNames[5], "P");
    EXPECT_EQ(doc.m_paramKinds[4], 7);
    EXPECT_EQ(doc.m_paramValues[5], 2.0);  // P default
    EXPECT_EQ(doc.m_paramUpperLimit[5], 5.0);
  }
  {
    CSolTheis1935Recovery rec;
    ASSERT_EQ(rec.InitParameters(doc), 2);
    EXPECT_EQ(doc.m_paramNames[2], "S/S'");
    EXPECT_EQ(doc.m_paramValues[2], 1.0);
    doc.m_paramValues[2] = 3.5;
    rec.StoreParameters(doc);
    EXPECT_EQ(doc.GetNamedValue(kSlotStorativityRatio), 3.5);
  }
  {
    CSolTheis1935Fracture trench;
    ASSERT_EQ(trench.InitParameters(doc), 4);
    EXPECT_EQ(doc.m_paramNames[3], "Ky/Kx");
    EXPECT_EQ(doc.m_paramNames[4], "Lt");
    doc.m_paramValues[4] = 250.0;
    trench.StoreParameters(doc);
    EXPECT_EQ(doc.m_dTrenchLength, 250.0);
  }
}

TEST_F(TheisRecord, PapadopulosShowsTransmissivityInUnitsAndReportsTheTensor) {
  CSolPapadopulos1965 pap;
  pap.InitParameters(doc);
  doc.m_dTransmissivityFactor = 10.0;
  pap.SetParameterFactors(doc);
  EXPECT_EQ(doc.m_paramFactors[1], 10.0);
  EXPECT_EQ(doc.m_paramFactors[2], 1.0);
  doc.m_paramValues[1] = 4.0;
  doc.m_paramValues[3] = 0.25;
  doc.m_paramValues[4] = 90.0;
  ASSERT_EQ(pap.ReportDerivedParameters(doc), 3);
  EXPECT_EQ(doc.m_paramNames[5], "Txx");
  EXPECT_EQ(doc.m_paramNames[7], "Txy");
  EXPECT_EQ(doc.m_paramKinds[6], 2);
  EXPECT_NEAR(doc.m_paramValues[5], 10.0, 1e-12);  // Txx = Ty'y' after a quarter turn
  EXPECT_NEAR(doc.m_paramValues[6], 40.0, 1e-12);
  EXPECT_NEAR(doc.m_paramValues[7], 0.0, 1e-12);
}

TEST_F(TheisRecord, TheDocumentEmbedsTheFamilyAtItsCataloguePlaces) {
  const std::uint32_t codes[] = {0x10001, 0x10004, 0x10005, 0x10011, 0x10007, 0x30001, 0x3000A};
  for (std::uint32_t nCode : codes) {
    const CSolutionBase* p = doc.FindSolution(nCode);
    ASSERT_NE(p, nullptr) << std::hex << nCode;
    EXPECT_EQ(p->GetCode(), nCode);
  }
  EXPECT_NE(dynamic_cast<const CSolTheis1935Hantush1961*>(doc.FindSolution(0x10001)), nullptr);
  EXPECT_NE(dynamic_cast<const CSolTheis1935RecoveryUnconfined*>(doc.FindSolution(0x3000A)), nullptr);
  EXPECT_FALSE(doc.FindSolution(0x10007)->m_bListed);

  CMemoryProfile offering;
  offering.WriteProfileInt("Settings", "Papadopulos1965", 1);
  CVeldDoc doc2(ui, offering);
  EXPECT_TRUE(doc2.FindSolution(0x10007)->m_bListed);
}

TEST_F(TheisRecord, ReflectionLimitReachesTheUserThroughTheDocument) {
  auto* pSol = dynamic_cast<CSolTheis1935Hantush1961*>(doc.FindSolution(0x10001));
  ASSERT_NE(pSol, nullptr);
  CAQBoundary ab, bc, cd, da;
  ab.SetGeometry(0, 0, 100, 0, kBoundaryNoFlow);
  cd.SetGeometry(100, 60, 0, 60, kBoundaryNoFlow);
  pSol->SetBoundaries({&ab, &bc, &cd, &da}, 1e-30, 2);
  pSol->m_bImageWellsOn = true;
  WellPair s;
  s.ys = 20.0;
  s.yo = 30.0;
  Evaluate(*pSol, TheisParams(1.0, 1e-3), s, 1e4);
  Evaluate(*pSol, TheisParams(1.0, 1e-3), s, 2e4);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].nIcon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.Messages()[0].strText.rfind("Number of boundary reflections has exceeded limit (2).", 0), 0u);
}

}  // namespace sol_theis1935_test

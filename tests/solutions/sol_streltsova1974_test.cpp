// Streltsova (1974) against the eigenfunction series of the layer
// (tests/data/solutions/streltsova1974.csv, gen_streltsova1974.py), its early Theis
// limit, screens, guards and record, and its curves through the document.
#include "solutions/sol_streltsova1974.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "plot_type_sweep.h"
#include "well_pair.h"

namespace sol_streltsova1974_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;

// A pair with b = 1 at r = 1 (beta is then Kz/Kr), a source screened from d to l
// (code 1) and a piezometer at depth z; T = 1, S = 4 u t (t = 1).
WellPair UnitPair(double d, double l, double z) {
  WellPair s;
  s.b = 1.0;
  s.rw = 0.01;
  s.xo = 1.0;
  s.nSrcPen = 1;
  s.dSrcTop = d;
  s.dSrcBottom = l;
  s.nObsPen = 2;
  s.dObsDepth = z;
  s.bPartialPenetration = true;
  return s;
}

double StreltsovaSD(CSolStreltsova1974& sol, double u, double beta, const WellPair& s) {
  return 4.0 * kPi * Evaluate(sol, {0.0, 1.0, 4.0 * u, beta}, s, 1.0);
}

}  // namespace

TEST(Streltsova1974, AgreesWithTheEigenfunctionSeries) {
  // Full and partial screens, early and steady, beta from 0.004 to 7, the
  // piezometer inside, at the edge of and away from the screen.
  const auto rows = test::ReadReferenceTable("../solutions/streltsova1974.csv");
  ASSERT_EQ(rows.size(), 13u);
  for (const auto& r : rows) {
    CSolStreltsova1974 sol;
    ASSERT_EQ(r.size(), 6u);
    const double v = StreltsovaSD(sol, r[0], r[1], UnitPair(r[2], r[3], r[4]));
    EXPECT_NEAR(v, r[5], 1e-5 * r[5]) << "u " << r[0] << " beta " << r[1] << " screen " << r[2] << ".."
                                      << r[3] << " z " << r[4];
  }
}

TEST(Streltsova1974, EarlyAtMidDepthOfAFullScreenIsTheis) {
  // Before the table or the base are felt, a fully penetrating well is an
  // infinite line: W(u), whatever the anisotropy.
  for (double beta : {1e-4, 1e-3, 4e-3})
    for (double u : {0.5, 1.0, 3.0}) {
      CSolStreltsova1974 sol;
      if (std::sqrt(beta / u) > 0.1) continue;
      EXPECT_NEAR(StreltsovaSD(sol, u, beta, UnitPair(0.0, 1.0, 0.5)), E1(u), 1e-6 * E1(u)) << beta << " " << u;
    }
}

TEST(Streltsova1974, SourceCodeAloneChoosesTheScreen) {
  // A source of code 0 is screened over the whole thickness whatever its screen;
  // the document's partial-penetration option is not consulted.
  CSolStreltsova1974 full, screened, codeZero, optionOff;
  const double u = 0.01, beta = 0.5;
  WellPair zero = UnitPair(0.2, 0.6, 0.7);
  zero.nSrcPen = 0;
  WellPair off = UnitPair(0.2, 0.6, 0.7);
  off.bPartialPenetration = false;
  const double whole = StreltsovaSD(full, u, beta, UnitPair(0.0, 1.0, 0.7));
  EXPECT_DOUBLE_EQ(StreltsovaSD(codeZero, u, beta, zero), whole);
  EXPECT_DOUBLE_EQ(StreltsovaSD(optionOff, u, beta, off), StreltsovaSD(screened, u, beta, UnitPair(0.2, 0.6, 0.7)));
  EXPECT_GT(std::abs(StreltsovaSD(screened, u, beta, UnitPair(0.2, 0.6, 0.7)) - whole), 0.01);

  // A screen of no length is a point source at its depth.
  CSolStreltsova1974 point, shortScreen;
  EXPECT_NEAR(StreltsovaSD(point, u, beta, UnitPair(0.4, 0.4, 0.7)),
              StreltsovaSD(shortScreen, u, beta, UnitPair(0.4, 0.4 + 1e-7, 0.7)), 1e-5);
}

TEST(Streltsova1974, DistanceBetaAndSmallResponses) {
  // beta scales with the square of the distance ratio, Kz/Kr follows beta at r.
  CSolStreltsova1974 sol;
  const double p[] = {0.0, 1.0, 1e-3, 0.2};
  sol.SetParameters(p, 3.0);
  EXPECT_DOUBLE_EQ(sol.m_dBeta, 1.8);
  WellPair s = UnitPair(0.0, 1.0, 0.5);
  s.b = 10.0;
  s.xo = 20.0;
  s.dObsDepth = 5.0;
  s.dSrcBottom = 10.0;
  CSolStreltsova1974 a;
  Evaluate(a, {0.0, 1.0, 1e-3, 0.2}, s, 1.0);
  EXPECT_DOUBLE_EQ(a.m_dAnisotropy, 0.2 * 100.0 / 400.0);

  // Inside the source's radius the value is the one at the radius.
  CSolStreltsova1974 inside, atRadius;
  WellPair in = UnitPair(0.0, 1.0, 0.5);
  in.rw = 0.5;
  in.xo = 0.1;
  WellPair at = in;
  at.xo = 0.5;
  EXPECT_DOUBLE_EQ(Evaluate(inside, {0.0, 1.0, 1e-3, 0.2}, in, 1.0), Evaluate(atRadius, {0.0, 1.0, 1e-3, 0.2}, at, 1.0));

  // Long before the response arrives: the source term alone, floored at 2^-52.
  CSolStreltsova1974 early;
  EXPECT_NEAR(StreltsovaSD(early, 1e4, 0.5, UnitPair(0.0, 1.0, 0.5)), 2.220446e-16, 1e-30);
}

TEST(Streltsova1974, ValuesOverTheValidityLimitsAreFinite) {
  for (const WellPair& s : {UnitPair(0.0, 1.0, 0.5), UnitPair(0.2, 0.3, 0.99), UnitPair(0.9, 1.0, 0.0)})
    for (double T : {1e-20, 1e10})
      for (double S : {1e-20, 1.0})
        for (double beta : {1e-10, 1e5})
          for (double t : {1e-8, 1.0, 1e8}) {
            CSolStreltsova1974 sol;
            const double v = Evaluate(sol, {0.0, T, S, beta}, s, t);
            EXPECT_TRUE(std::isfinite(v) && v > 0.0)
                << "T " << T << " S " << S << " beta " << beta << " t " << t << " z " << s.dObsDepth;
          }
}

TEST(Streltsova1974, RecordShowsBetaOrKzKr) {
  CSolStreltsova1974 sol;
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 2.0;
  host.m_values[kSlotFamilyBeta] = 0.4;
  host.m_values[kSlotThickness] = 20.0;
  host.m_dRefDistance = 10.0;
  EXPECT_EQ(sol.InitParameters(host), 3);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "beta");
  EXPECT_EQ(host.m_rec.m_paramValues[3], 0.4);
  EXPECT_EQ(host.m_rec.m_paramLowerLimit[3], 1e-10);
  EXPECT_EQ(host.m_rec.m_paramUpperLimit[3], 1e5);
  EXPECT_EQ(host.m_rec.m_familyParams[1], 3);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[1], 6);
  host.m_nObservationWells = 2;
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "Kz/Kr");
  EXPECT_DOUBLE_EQ(host.m_rec.m_paramFactors[1], 10.0);
  EXPECT_DOUBLE_EQ(host.m_rec.m_paramFactors[3], 4.0);  // (b / r_ref)^2
  sol.StoreParameters(host);
  EXPECT_DOUBLE_EQ(host.m_values[kSlotFamilyBeta], 0.4);
  EXPECT_DOUBLE_EQ(host.m_values[kSlotKzKr], 1.6);

  EXPECT_EQ(sol.GetCode(), 0x30005u);
  EXPECT_EQ(sol.GetShortName(), "Streltsova");
  EXPECT_TRUE(sol.GetHelpKey().empty());
  EXPECT_TRUE(sol.m_bPiezometer && sol.m_bPartialPenetration && sol.m_bRecovery);
  EXPECT_FALSE(sol.m_bListed || sol.m_bComposite || sol.m_bAgarwal);
}

TEST(Streltsova1974, EveryPlotTypeOfTheDocumentIsFinite) {
  CPumpingDocument d;
  CSolutionBase& sol = d.SelectByCode(0x30005, 2);
  EXPECT_EQ(d.m_doc.m_nParamCount, 3);
  d.ExpectFiniteOnEveryPlotType(sol);
}

}  // namespace sol_streltsova1974_test

// Hantush-Jacob (1955) against Hantush's published W(u, r/B) table and mpmath
// values of it (tests/data/solutions/hantush_jacob.csv), Hantush's (1964)
// partial-penetration series evaluated here with W(u, beta) by direct
// quadrature, and the parameter record it shows with one and several wells.
#include "solutions/sol_hantush_jacob1955.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "model/solution_catalogue.h"
#include "solutions/sol_theis1935.h"
#include "solutions/solution_params.h"
#include "well_pair.h"

namespace sol_hantush_jacob1955_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;

// T, S, r/B at r_ref, Kz/Kr, b.
std::vector<double> Params(double T, double S, double rB, double kz = 1.0, double b = 10.0) {
  return {0.0, T, S, rB, kz, b, 0.0};
}

// What the library's W(u, r/B) promises: the series tolerance 1e-7 relative, and
// beyond (r/B)^2/(4u) = 8 the steady state 2 K0(r/B), off by W(e, r/B) < E1(e).
double Promise(double u, double rB, double w) {
  const double e = rB * rB / (4.0 * u);
  return 2e-7 * w + (e > 8.0 ? E1(e) : 0.0);
}

}  // namespace

TEST(HantushJacob1955, AgreesWithHantushsTableAndMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/hantush_jacob.csv");
  int nTable = 0, nDrawdown = 0;
  for (const auto& r : rows) {
    CSolHantushJacob1955 sol;
    WellPair s;
    if (r.size() == 4) {
      // u, r/B, published, oracle; the fit defined r/B at r_ref = 20, the point is at 10.
      const double u = r[0], rB = r[1];
      sol.m_dRefDistance = 20.0;
      s.xo = 10.0;
      const double t = 100.0 / (4.0 * u);  // T = S = 1
      Evaluate(sol, Params(1.0, 1.0, 2.0 * rB), s, t);
      const double w = sol.DimensionlessDrawdown(t);
      EXPECT_NEAR(sol.m_dLeakageAtR, rB, 1e-15 * rB);
      EXPECT_NEAR(w, r[3], Promise(u, rB, w)) << "u = " << u << ", r/B = " << rB;
      EXPECT_NEAR(w, r[2], 5.01e-5) << "published, u = " << u << ", r/B = " << rB;
      ++nTable;
    } else {
      // -1, Q, T, S, r, t, B, s
      const double Q = r[1], T = r[2], S = r[3], rr = r[4], t = r[5], B = r[6];
      sol.m_dRefDistance = rr;
      s.xo = rr;
      s.dRate = Q;
      const double v = Evaluate(sol, Params(T, S, rr / B), s, t);
      const double u = rr * rr * S / (4 * T * t);
      EXPECT_NEAR(v, r[7], Q / (4 * kPi * T) * Promise(u, rr / B, r[7])) << "B = " << B;
      ++nDrawdown;
    }
  }
  EXPECT_EQ(nTable, 36);
  EXPECT_EQ(nDrawdown, 5);
}

TEST(HantushJacob1955, NoLeakageIsTheis) {
  CSolHantushJacob1955 sol;
  WellPair s;
  for (double u : {1e-6, 1e-3, 0.1, 2.0}) {
    const double t = 100.0 / (4.0 * u);
    Evaluate(sol, Params(1.0, 1.0, 0.0), s, t);
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), E1(u), 2e-7 * E1(u) + 1e-12) << u;
  }
}

TEST(HantushJacob1955, PartialPenetrationMatchesHantushsSeries) {
  struct Case {
    double u, r, rB;
    int nObsPen;
  };
  for (const Case& c :
       {Case{1e-3, 3.0, 0.1, 1}, Case{0.1, 3.0, 0.5, 1}, Case{1e-3, 1.0, 0.05, 2}, Case{0.05, 6.0, 1.0, 2}}) {
    CSolHantushJacob1955 sol;
    sol.m_dRefDistance = c.r;
    const WellPair s = PartiallyPenetratingPair(c.r, c.nObsPen);
    const double t = c.r * c.r / (4.0 * c.u);
    Evaluate(sol, Params(1.0, 1.0, c.rB), s, t);
    const double dExpected =
        HantushPartialPenetration(c.u, c.r * kPi / 10.0, 0.2, 0.6, 0.5, 0.9, c.nObsPen == 2, 0.7, c.rB);
    // Each term carries the steady-state switch of W(u, beta) (below 4e-5 absolute).
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), dExpected, 5e-5) << c.u << " " << c.r << " " << c.nObsPen;
    EXPECT_GT(std::abs(dExpected - HantushW(c.u, c.rB)), 1e-3);
    EXPECT_LE(sol.GetPPTermCount(), 200);
  }
}

// Close to the well in thick aquifers (b/r = 1e2 .. 1e5) the series' terms fade only
// after thousands of them. Theis (r/B = 0) and Hantush-Jacob with Hantush's corrections
// against the time integral of the instantaneous source with its vertical kernel in
// closed form, mpmath at 30 digits (tests/data/solutions/gen_partial_penetration_thick.py).
TEST(HantushJacob1955, PartialPenetrationHoldsInThickAquifers) {
  const auto rows = test::ReadReferenceTable("../solutions/partial_penetration_thick.csv");
  ASSERT_EQ(rows.size(), 96u);
  for (const auto& r : rows) {
    // b, d, l, z', l' (< 0: a piezometer at z'), r/B, u, sD; r = 1, T = S = Kz/Kr = 1
    const double b = r[0], rB = r[5], u = r[6], t = 1.0 / (4.0 * u);
    WellPair s;
    s.b = b;
    s.xo = 1.0;
    s.bPartialPenetration = true;
    s.nSrcPen = 1;
    s.dSrcTop = r[1] * b;
    s.dSrcBottom = r[2] * b;
    const bool bPiezometer = r[4] < 0.0;
    s.nObsPen = bPiezometer ? 2 : 1;
    s.dObsDepth = s.dObsTop = r[3] * b;
    s.dObsBottom = bPiezometer ? r[3] * b : r[4] * b;
    CSolTheis1935Hantush1961 theis;
    CSolHantushJacob1955 leaky;
    leaky.m_dRefDistance = 1.0;
    CSolutionBase& sol = rB == 0.0 ? static_cast<CSolutionBase&>(theis) : leaky;
    if (rB == 0.0)
      Evaluate(sol, {0.0, 1.0, 1.0, 1.0, b, 0.0, 0.0, 0.0}, s, t);
    else
      Evaluate(sol, Params(1.0, 1.0, rB, 1.0, b), s, t);
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), r[7], 1e-9 * r[7] + 1e-12)
        << "b/r " << b << " z' " << r[3] << " r/B " << rB << " u " << u;
    EXPECT_TRUE(sol.NoValueReason().empty());
  }
}

TEST(HantushJacob1955, SweepOverTheValidityLimitsStaysFinite) {
  // T, S and r/B over their limits, u from 1e-12 to 700, with and without partial penetration.
  CSolHantushJacob1955 sol;
  sol.m_dRefDistance = 10.0;
  int nValues = 0;
  for (bool bPP : {false, true})
    for (double rB : {0.0, 1e-6, 0.01, 1.0, 10.0, 100.0})
      for (double T : {1e-20, 1e-3, 1e10})
        for (double S : {1e-20, 1e-4, 1.0})
          for (double t : {1e-30, 1e-6, 1.0, 1e6, 1e30}) {
            WellPair s;
            s.bPartialPenetration = bPP;
            s.nSrcPen = s.nObsPen = bPP ? 1 : 0;
            s.dSrcBottom = 4.0;
            s.dObsTop = 6.0;
            const double v = Evaluate(sol, Params(T, S, rB), s, t);
            ASSERT_TRUE(std::isfinite(v)) << rB << " " << T << " " << S << " " << t;
            ++nValues;
          }
  EXPECT_EQ(nValues, 2 * 6 * 3 * 3 * 5);
}

TEST(HantushJacob1955, StepTestAddsTheSkinOnlyAtTheWell) {
  CSolHantushJacob1955StepTest sol;
  WellPair s;
  s.xo = 0.0;
  s.rw = 0.1;
  sol.m_dRefDistance = 0.1;
  const std::vector<double> p = {0.0, 1.0, 1e-3, 0.01, 3.0, 0.5, 2.0};  // T, S, r/B, Sw, C, P
  Evaluate(sol, p, s, 10.0);
  const double u = 0.01 * 1e-3 / 40.0;
  EXPECT_NEAR(sol.DimensionlessDrawdown(10.0), HantushW(u, 0.01) + 6.0, 1e-5);
  s.xo = 5.0;
  sol.m_dRefDistance = 5.0;
  Evaluate(sol, p, s, 10.0);
  EXPECT_NEAR(sol.DimensionlessDrawdown(10.0), HantushW(25.0 * 1e-3 / 40.0, 0.01), 1e-5);
}

TEST(HantushJacob1955, RecordNamesAndFactorsFollowTheObservationWells) {
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 4.0;
  host.m_values[kSlotStorativity] = 1e-4;
  host.m_values[kSlotLeakage] = 0.3;
  host.m_values[kSlotKzKr] = 0.1;
  host.m_values[kSlotThickness] = 12.0;
  CSolHantushJacob1955 sol;
  ASSERT_EQ(sol.InitParameters(host), 5);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "r/B");
  EXPECT_EQ(host.m_rec.m_paramValues[3], 0.3);
  EXPECT_EQ(host.m_rec.m_paramUpperLimit[3], 100.0);
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 1);
  EXPECT_EQ(host.m_rec.m_familyParams[1], 3);
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramFactors[1], 10.0);
  EXPECT_EQ(host.m_rec.m_paramFactors[3], 1.0);
  EXPECT_EQ(host.m_rec.m_paramKinds[3], 0);

  host.m_nObservationWells = 3;
  host.m_dRefDistance = 25.0;
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramNames[3], "1/B");
  EXPECT_EQ(host.m_rec.m_paramFactors[3], 1.0 / 25.0);
  EXPECT_EQ(host.m_rec.m_paramKinds[3], kKindPerLength);

  sol.SetParameters(host.m_rec.m_paramValues.Data(), 1.0);
  EXPECT_EQ(sol.m_dLeakage, 0.3);
  EXPECT_EQ(sol.m_dAnisotropy, 0.1);
  EXPECT_EQ(sol.m_dThickness, 12.0);
  host.m_rec.m_paramValues[3] = 0.7;
  sol.StoreParameters(host);
  EXPECT_EQ(host.m_values[kSlotLeakage], 0.7);
}

TEST(LeakyAndStraightLineFamilies, TheCatalogueHoldsEachClassAtItsPlace) {
  // Code, class and whether the chooser offers it.
  struct Entry {
    const char* pClass;
    std::uint32_t nCode;
    bool bListed;
  };
  const Entry entries[] = {
      {"CSolCooperJacob1946", 0x10002, true},
      {"CSolCooperJacob1946Step", 0x10021, false},
      {"CSolCooperJacob1946Unconfined", 0x30002, true},
      {"CSolPeres1989", 0x11300, true},
      {"CSolHantushJacob1955", 0x20001, true},
      {"CSolHantushJacob1955StepTest", 0x20008, true},
      {"CSolHantush1960", 0x20002, true},
      {"CSolHantush1960AquitardStorage", 0x2000C, true},
      {"CSolMoenchPrickett1972", 0x1001B, true},
  };
  CSolutionCatalogue catalogue(DocumentSolutionCatalogue(), EmbeddedOutsideCatalogue());
  for (const Entry& e : entries) {
    const CSolutionBase* p = catalogue.Find(e.nCode);
    ASSERT_NE(p, nullptr) << e.pClass;
    EXPECT_EQ(p, catalogue.FindEmbedded(e.pClass)) << e.pClass;
    EXPECT_EQ(p->m_bListed, e.bListed) << e.pClass;
  }
  EXPECT_EQ(catalogue.Find(0x20008)->GetTitle(), "Leaky\tHantush-Jacob (1955) step-drawdown test");
  EXPECT_EQ(catalogue.Find(0x1001B)->GetTitle(), "Confined\tMoench-Prickett (1972) unconfined conversion");
}

}  // namespace sol_hantush_jacob1955_test

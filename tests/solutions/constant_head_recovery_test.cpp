// The recovery after a constant-head test, the convolution of the held head's
// discharge with the well's unit response that the Laplace layer integrates for
// every constant-head family, against mpmath (tests/data/solutions/
// constant_head_recovery.csv, generator beside it): radial flow with and without
// leakage and wellbore storage, spherical flow (Barker n = 3), whose discharge
// settles so that late in the recovery 1 minus the convolution is a difference of
// nearly equal values, and the anisotropic vertical fracture; just after the
// release, midway and in the tail, and at dimensionless times of 1e25; the
// inversions the recovery keeps give the value of a new solution. Leaky aquifers with
// storage in the well after long and short tests, and wells with skin, against their
// own mpmath tables; the discharge an evaluation leaves after the release.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "solutions/sol_barker1988.h"
#include "solutions/sol_dougherty_babu1984.h"
#include "solutions/sol_hantush1959_ch.h"
#include "solutions/sol_jacob_lohman1952.h"
#include "solutions/sol_laplace_base.h"
#include "solutions/sol_moench1985_base.h"
#include "solutions/sol_ozkan_raghavan1991.h"
#include "well_pair.h"

namespace constant_head_recovery_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

// The default 8 Stehfest terms of both inversions, through the convolution, where
// a user fits (down to 1e-3 of the held head); further down the tail follows the
// unit response's power law, which 8 terms give to 7e-3.
constexpr double kStehfest8 = 3e-3;
constexpr double kStehfest8Tail = 1e-2;
// The fracture's unit response in closed form carries the program's erf, 1.5e-7.
constexpr double kClosedForm = 1e-6;

// The residual drawdown at T of a solution loaded at t0, the head released at t0.
double Released(CSolutionBase& sol, double t0, double T) {
  sol.m_bRecoveryMode = true;
  sol.m_bGuardSign = false;
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, t0);
  return sol.DimensionlessDrawdown(T);
}

// Radial flow with leakage a = r_w/B and wellbore storage C_D, loaded at t0:
// T = S = r_w = 1, so t_D = t; r_ref = r_w, so the fitted r/B is r_w/B.
void LoadRadial(CSolHantush1959CH& sol, double a, double CD, double t0) {
  WellPair w;
  w.xo = 0.0;
  sol.m_dRefDistance = 1.0;
  w.rw = 1.0;
  Evaluate(sol, {0.0, 1.0, 1.0, a, 1.0, std::sqrt(2.0 * CD)}, w, t0);
}

// A row of the table: kind, a or c, C_D, t0, T (dimensionless, see the generator).
double Recovery(int nKind, double a, double CD, double t0, double T) {
  WellPair w;
  w.xo = 0.0;
  if (nKind == 0) {
    CSolHantush1959CH sol;
    LoadRadial(sol, a, CD, t0);
    return Released(sol, t0, T);
  }
  if (nKind == 1) {
    // K = 1e-2, Ss = 1e-4, r_w = 0.1: time in units of S r_w^2 / K = 1e-4.
    constexpr double kUnit = 1e-4;
    CSolBarker1988CH sol;
    w.rw = 0.1;
    Evaluate(sol, {0.0, 1e-2, 1e-4, 3.0, w.b, 0.0, 0.1, 0.0}, w, t0 * kUnit);
    return Released(sol, t0 * kUnit, T * kUnit);
  }
  // A fracture of half-length 1 with T = S = 1, so t_D = t; c^2 = Ky/Kx.
  CSolOzkanRaghavan1991CH uniform;
  CSolOzkanRaghavan1991InfiniteConductivity infinite;
  CSolOzkanRaghavan1991CH& sol = nKind == 2 ? uniform : infinite;
  w.rw = 0.01;
  Evaluate(sol, {0.0, 1.0, 1.0, a * a, 2.0}, w, t0);
  return Released(sol, t0, T);
}

}  // namespace

TEST(ConstantHeadRecovery, AgreesWithMpmathFromTheReleaseToTheTail) {
  const auto rows = test::ReadReferenceTable("../solutions/constant_head_recovery.csv");
  ASSERT_EQ(rows.size(), 17u);
  int nChecked = 0;
  for (const auto& r : rows) {
    const int nKind = static_cast<int>(r[0]);
    if (nKind >= 4) continue;
    const double want = r[5];
    EXPECT_NEAR(Recovery(nKind, r[1], r[2], r[3], r[4]), want, (want >= 1e-3 ? kStehfest8 : kStehfest8Tail) * want)
        << "kind " << nKind << " a/c " << r[1] << " CD " << r[2] << " t0 " << r[3] << " T " << r[4];
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 12);
}

// A leaky aquifer with storage in the well, the head held until the discharge is
// steady (Hantush 1959; Moench 1985 case 1 with one aquitard that stores water): the
// discharge and the unit response settle exponentially, and late in the recovery what
// is left is a small share of them that Stehfest's absolute error buried (0.0039 for
// 0.00034 at a = 0.1, C_D = 500). Against mpmath (leaky_constant_head_recovery.csv,
// generator beside it) from half the held head to 1e-3 of it, at the default route.
TEST(ConstantHeadRecovery, LeakyAquiferWithStorageToTheTail) {
  const auto rows = test::ReadReferenceTable("../solutions/leaky_constant_head_recovery.csv");
  ASSERT_EQ(rows.size(), 22u);
  for (const auto& r : rows) {
    const double a = r[1], beta = r[2], CD = r[3], t0 = r[4], T = r[5], want = r[6];
    CSolHantush1959CH hantush;
    CSolMoench1985Case1CH moench;
    double got = 0.0;
    if (r[0] == 0.0) {
      LoadRadial(hantush, a, CD, t0);
      got = Released(hantush, t0, T);
    } else {
      WellPair w;
      w.xo = 0.0;
      w.rw = 1.0;
      moench.m_dRefDistance = 1.0;
      Evaluate(moench, {0.0, 1.0, 1.0, a, beta, 0.0, 0.0, 0.0, 1.0, std::sqrt(2.0 * CD)}, w, t0);
      got = Released(moench, t0, T);
    }
    EXPECT_NEAR(got, want, (want >= 1e-3 ? kStehfest8 : kStehfest8Tail) * want)
        << "family " << r[0] << " a " << a << " beta " << beta << " CD " << CD << " T - t0 " << T - t0;
  }
}

namespace {

// A well of radius 1 with T = S = 1 (t_D = t) at the well itself, for the families
// below; params as the family's record (slot 0 unused).
double LoadAtTheWell(CSolutionBase& sol, const std::vector<double>& params, double t) {
  WellPair w;
  w.xo = 0.0;
  w.rw = 1.0;
  return Evaluate(sol, params, w, t);
}

// Moench (1985) case 1 with one aquitard (r/B = a at the well, beta) and skin Sw.
std::vector<double> MoenchRecord(double a, double beta, double CD, double Sw) {
  return {0.0, 1.0, 1.0, a, beta, 0.0, 0.0, Sw, 1.0, std::sqrt(2.0 * CD)};
}

}  // namespace

// The skin's loss stands in the head of the well itself, not only the aquifer's at its
// face: with K0 alone in the numerator of the radial base's pumping form at the well, a
// well held at a constant head and released stalled at 0.57 of the held head (Moench
// 1985, Sw = 2) where the aquifer recovers fully, and a pumped well lacked the skin's
// drawdown. The partial-penetration base (Dougherty-Babu, fully penetrating here) sums
// the skin into its face term and is the other side of each pair: the pumping form and
// the recovery after a constant-head test, no leakage, C_D = 10, Sw = 2.
TEST(ConstantHeadRecovery, SkinLossStandsInTheWellsHead) {
  constexpr double kCD = 10.0, kSw = 2.0, t0 = 100.0;
  const std::vector<double> db = {0.0, 1.0, 1.0, 1.0, kSw, 1.0, std::sqrt(2.0 * kCD)};
  for (double t : {1.0, 30.0, 1e3}) {
    CSolMoench1985Case1 moench;
    moench.m_dRefDistance = 1.0;
    CSolDoughertyBabu1984 pumped;
    const double want = LoadAtTheWell(pumped, db, t);
    EXPECT_NEAR(LoadAtTheWell(moench, MoenchRecord(0.0, 0.0, kCD, kSw), t), want, 3e-3 * want) << "pumped, t " << t;
  }
  for (double T : {150.0, 400.0, 1500.0}) {
    CSolDoughertyBabu1984CHRecovery recovery;
    LoadAtTheWell(recovery, db, t0);
    const double want = Released(recovery, t0, T);
    CSolMoench1985Case1CH moench;
    moench.m_dRefDistance = 1.0;
    LoadAtTheWell(moench, MoenchRecord(0.0, 0.0, kCD, kSw), t0);
    EXPECT_NEAR(Released(moench, t0, T), want, 3e-3 * want) << "Moench (1985), T " << T;
  }
}

// A short test in a leaky aquifer with storage in the well (t0 = 10 .. 1e3, the discharge
// still falling when the head is released), as a real test is: Hantush (1959), Moench
// (1985) case 1 with one aquitard that stores water, with and without skin, and a well
// with skin without leakage (Hurst-Clark-Brauer, Dougherty-Babu's recovery member),
// against mpmath (leaky_short_constant_head_recovery.csv, generator beside it: the
// pumped rate's response, another formula than the layer's) from just after the release
// down to 1e-3 of the held head, at the default route.
TEST(ConstantHeadRecovery, LeakyAquiferAfterAShortTest) {
  const auto rows = test::ReadReferenceTable("../solutions/leaky_short_constant_head_recovery.csv");
  ASSERT_EQ(rows.size(), 27u);
  for (const auto& r : rows) {
    const double a = r[1], beta = r[2], CD = r[3], Sw = r[4], t0 = r[5], T = r[6], want = r[7];
    std::vector<std::unique_ptr<CSolutionBase>> sols;
    if (r[0] == 0.0) {
      auto p = std::make_unique<CSolHantush1959CH>();
      LoadRadial(*p, a, CD, t0);
      sols.push_back(std::move(p));
    } else if (r[0] == 1.0) {
      auto p = std::make_unique<CSolMoench1985Case1CH>();
      p->m_dRefDistance = 1.0;
      LoadAtTheWell(*p, MoenchRecord(a, beta, CD, Sw), t0);
      sols.push_back(std::move(p));
    } else {
      auto hcb = std::make_unique<CSolHurstClarkBrauer1969>();
      LoadAtTheWell(*hcb, {0.0, 1.0, 1.0, Sw, 1.0, std::sqrt(2.0 * CD)}, t0);
      sols.push_back(std::move(hcb));
      auto db = std::make_unique<CSolDoughertyBabu1984CHRecovery>();
      LoadAtTheWell(*db, {0.0, 1.0, 1.0, 1.0, Sw, 1.0, std::sqrt(2.0 * CD)}, t0);
      sols.push_back(std::move(db));
    }
    for (const auto& sol : sols)
      EXPECT_NEAR(Released(*sol, t0, T), want, kStehfest8 * want)
          << sol->GetTitle() << ": a " << a << " beta " << beta << " CD " << CD << " Sw " << Sw << " t0 "
          << t0 << " T " << T;
  }
}

// After the release the pump delivers nothing, and the recovery is read per unit of the
// test's last discharge: the data transform of a constant-head test divides a reading by
// the rate of the last period, UnscaledResponse by the discharge the evaluation leaves.
// That discharge was stale (the transform at the last argument the recovery's tables
// probed, or 0), so the curve per unit discharge jumped at the release; now every
// constant-head family on the Laplace layer leaves the discharge when the head was
// released, whatever it evaluated before, and the curve goes on from the held head's.
TEST(ConstantHeadRecovery, DischargeAfterTheReleaseIsTheLastHeld) {
  struct Family {
    const char* name;
    std::function<std::unique_ptr<CSolutionBase>()> make;
    std::vector<double> params;
    WellPair w;
    bool bStorage;  // without it the head falls at once from the release, as Q G(0+) is not finite
  };
  WellPair atWell;
  atWell.xo = 0.0;
  atWell.rw = 1.0;
  WellPair fracture;
  fracture.xo = 0.0;
  fracture.rw = 0.01;
  WellPair barker;
  barker.xo = 0.0;
  const auto hantush = [] {
    auto p = std::make_unique<CSolHantush1959CH>();
    p->m_dRefDistance = 1.0;
    return std::unique_ptr<CSolutionBase>(std::move(p));
  };
  const auto moench = [] {
    auto p = std::make_unique<CSolMoench1985Case1CH>();
    p->m_dRefDistance = 1.0;
    return std::unique_ptr<CSolutionBase>(std::move(p));
  };
  const Family families[] = {
      {"Hantush (1959)", hantush, {0.0, 1.0, 1.0, 0.1, 1.0, std::sqrt(100.0)}, atWell, true},
      {"Moench (1985)", moench, MoenchRecord(0.3, 1.0, 50.0, 2.0), atWell, true},
      {"Hurst-Clark-Brauer", [] { return std::unique_ptr<CSolutionBase>(new CSolHurstClarkBrauer1969); },
       {0.0, 1.0, 1.0, 2.0, 1.0, 1.0}, atWell, true},
      {"Dougherty-Babu recovery",
       [] { return std::unique_ptr<CSolutionBase>(new CSolDoughertyBabu1984CHRecovery); },
       {0.0, 1.0, 1.0, 1.0, 2.0, 1.0, 1.0}, atWell, true},
      {"Dougherty-Babu", [] { return std::unique_ptr<CSolutionBase>(new CSolDoughertyBabu1984CH); },
       {0.0, 1.0, 1.0, 1.0, 2.0, 1.0, 1.0, 0.0, 1.0}, atWell, true},
      {"Barker (1988)", [] { return std::unique_ptr<CSolutionBase>(new CSolBarker1988CH); },
       {0.0, 1e-2, 1e-4, 2.5, 10.0, 1.0, 0.1, 0.0}, barker, false},
      {"Ozkan-Raghavan (1991)", [] { return std::unique_ptr<CSolutionBase>(new CSolOzkanRaghavan1991CH); },
       {0.0, 1.0, 1.0, 4.0, 2.0}, fracture, false},
  };
  constexpr double t0 = 100.0;
  for (const Family& f : families) {
    const auto held = f.make();
    Evaluate(*held, f.params, f.w, t0);
    const double dHeld = held->m_dAuxResult;
    const double dHeldPerUnit = held->UnscaledResponse(t0);
    ASSERT_GT(dHeld, 0.0) << f.name;
    const auto fresh = f.make();
    Evaluate(*fresh, f.params, f.w, t0);
    Released(*fresh, t0, 3.0 * t0);
    const double dAux = fresh->m_dAuxResult;
    // The held head's own inversion at the release: read from the recovery's tables it
    // was off by their interpolation, and the curve per unit discharge stepped there.
    EXPECT_NEAR(dAux, dHeld, 1e-12 * dHeld) << f.name;
    // The same after other recovery times, and where the tables are made anew.
    const auto used = f.make();
    Evaluate(*used, f.params, f.w, t0);
    for (double T : {1.2 * t0, 1e3 * t0, 3.0 * t0}) Released(*used, t0, T);
    EXPECT_EQ(used->m_dAuxResult, dAux) << f.name;
    // Just after the release the curve per unit discharge is the held head's.
    if (f.bStorage) {
      EXPECT_NEAR(used->UnscaledResponse(t0 * (1.0 + 1e-9)), dHeldPerUnit, 3e-3 * dHeldPerUnit) << f.name;
      EXPECT_EQ(used->m_dAuxResult, dAux) << f.name;
    }
  }
}

// The unit response of the fracture, in closed form, with the anisotropy c of its
// transform E / (c sqrt p) (it was left out: at Ky/Kx = 1e10 the recovery fell to
// -1 of the held head).
TEST(ConstantHeadRecovery, FractureUnitResponseCarriesTheAnisotropy) {
  const auto rows = test::ReadReferenceTable("../solutions/constant_head_recovery.csv");
  int nChecked = 0;
  for (const auto& r : rows) {
    if (r[0] < 4.0) continue;
    CSolOzkanRaghavan1991CH uniform;
    CSolOzkanRaghavan1991InfiniteConductivity infinite;
    CSolOzkanRaghavan1991CH& sol = r[0] == 4.0 ? uniform : infinite;
    WellPair w;
    w.xo = 0.0;
    w.rw = 0.01;
    Evaluate(sol, {0.0, 1.0, 1.0, r[1] * r[1], 2.0}, w, 1.0);
    EXPECT_NEAR(sol.InvertHalfP(r[4]), r[5], kClosedForm * r[5]) << "kind " << r[0] << " c " << r[1] << " t " << r[4];
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 5);
}

// The recovery's inversions are kept in tables for the parameters they were made
// with: a solution that has evaluated other times first gives the value of a new
// one to the bit, and after a change of its parameters or of its Stehfest terms
// the value of a new one at those. The leakage of 1e-13 shows only at the latest
// times, beyond the range the tables held when it came.
TEST(ConstantHeadRecovery, KeptInversionsGiveTheValueOfANewSolution) {
  struct Case {
    double a, CD, t0, T;       // the first parameters, where tables are made
    double a2, CD2, t02, T2;   // the second, evaluated by the same solution
    int nStehfest2;
  };
  const Case cases[] = {
      {0.0, 0.0, 1e3, 2e3, 0.01, 10.0, 1e3, 1500.0, 8},
      {0.0, 0.0, 1e3, 1001.0, 1e-13, 0.0, 1e25, 1e28, 8},
      {0.01, 10.0, 1e3, 1500.0, 0.01, 10.0, 1e3, 1500.0, 16},
  };
  for (const Case& c : cases) {
    CSolHantush1959CH fresh;
    LoadRadial(fresh, c.a, c.CD, c.t0);
    const double dCold = Released(fresh, c.t0, c.T);
    CSolHantush1959CH sol;
    LoadRadial(sol, c.a, c.CD, c.t0);
    for (double dT : {c.t0 * 1.5, c.t0 * 1e3}) Released(sol, c.t0, dT);
    EXPECT_EQ(Released(sol, c.t0, c.T), dCold) << "a " << c.a << " t0 " << c.t0;

    CSolHantush1959CH fresh2;
    fresh2.SetStehfestN(c.nStehfest2);
    LoadRadial(fresh2, c.a2, c.CD2, c.t02);
    const double dNew = Released(fresh2, c.t02, c.T2);
    sol.SetStehfestN(c.nStehfest2);
    LoadRadial(sol, c.a2, c.CD2, c.t02);
    EXPECT_EQ(Released(sol, c.t02, c.T2), dNew) << "a " << c.a2 << " t0 " << c.t02;
  }
}

// A partially penetrating well (Dougherty-Babu, skin 2, a piezometer 10 m out),
// whose series keeps the terms of each ordinary inversion between recovery values:
// a value the same whether the solution is new or has evaluated the test's
// drawdown and other recovery times before it.
TEST(ConstantHeadRecovery, KeptInversionsOfAPartiallyPenetratingWell) {
  const auto load = [](CSolDoughertyBabu1984CHRecovery& sol) {
    sol.SetThickness(10.0);
    sol.m_bPartialPenetrationOn = true;
    sol.SetObservationWell({10.0, 0.0, 0.05, 0.05, 0.0, 0.0, 5.0, 9.0, 7.0, 2});
    const std::vector<double> params = {0.0, 1.0, 1e-3, 0.5, 2.0, 0.1, 0.1};
    sol.SetParameters(params.data(), 1.0);
    sol.SetPumpingWell({0.0, 0.0, 0.1, 0.1, 0.0, 0.0, 2.0, 6.0, 0.0, 1});
    sol.m_bRecoveryMode = true;
    sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1.0);
  };
  CSolDoughertyBabu1984CHRecovery fresh, sol;
  load(fresh);
  load(sol);
  const double dCold = fresh.EvaluateAt(50.0);
  for (double t : {0.5, 3.0, 0.9, 1e3}) sol.EvaluateAt(t);
  EXPECT_EQ(sol.EvaluateAt(50.0), dCold);
}

namespace {

// A held head whose discharge and unit response both fall as t^-1/2 (Q = g = p^-1/2, the
// earliest regime of any flow to a well's face): their product is 1/p, so nothing is left
// of the held head after the whole convolution, and the recovery after a release at t0 is
// (2/pi) arcsin sqrt(t0 / T) in closed form. Both cumulative inversions and their integrals
// are powers of t, which the tables' interpolation in logarithms holds exactly.
class CInverseRootFamily : public CSolLaplaceBase {
public:
  CInverseRootFamily() { m_bConstantHead = true; }
  using CSolLaplaceBase::ConvolutionRecovery;
  double LaplaceSolution(double p, int) override {
    m_dAuxResult = 1.0 / std::sqrt(p);
    return 2.0 / (p * std::sqrt(p));
  }
  bool KindsOnContour() const override { return true; }
  std::array<Complex, 2> ContourKinds(Complex p) override {
    const Complex r = 1.0 / std::sqrt(p);
    return {r, r};
  }
  double DimensionlessDrawdown(double) override { return 0.0; }
  double Displacement(double) override { return 0.0; }
};

}  // namespace

// Below a cut ten e-folds under each part's upper end the recovery's convolution takes the
// slowly varying factor as its value and slope at the cut against the other's cumulative
// inversion and its integral: taking the value alone there leaves 1e-8 of the recovery
// (the discharge's cumulative share below the cut, e^-5, times the cut's e^-10); here
// the recovery is exact to 1e-10 (or to the convolution's absolute tolerance, 1e-12 of the
// held head), early and long after the release, across the time scales.
TEST(ConstantHeadRecovery, CutBelowTheConvolutionTakesTheFactorsSlope) {
  struct Case {
    double t0, T;
  };
  const Case cases[] = {{1.0, 1.5},   {1.0, 2.0},     {1.0, 1e3},       {1e-12, 3e-12},
                        {1e25, 2e25}, {1e25, 1e30},   {100.0, 100.02},  {5.0, 9.0}};
  for (const Case& c : cases) {
    CInverseRootFamily sol;
    sol.m_dConvolutionEnd = c.T;
    const double want = 2.0 / std::numbers::pi * std::asin(std::sqrt(c.t0 / c.T));
    EXPECT_NEAR(sol.ConvolutionRecovery(c.t0), want, 1e-10 * want + 1e-12) << "t0 " << c.t0 << " T " << c.T;
  }
}

}  // namespace constant_head_recovery_test

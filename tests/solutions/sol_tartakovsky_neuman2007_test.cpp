// Tartakovsky-Neuman (2007): with a very large kD the unsaturated zone drains at
// once and the solution is Neuman (1974), checked against the same high-precision
// values (tests/data/solutions/neuman.csv); a slowly draining zone delays the
// drawdown; its record and accuracy options.
#include "solutions/sol_tartakovsky_neuman2007.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "platform/numeric_guards.h"
#include "well_pair.h"

namespace sol_tartakovsky_neuman2007_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
// 12 Stehfest terms in y, adaptive quadrature at 1e-4 between the zeros of J0.
constexpr double kHankelStehfest12 = 1e-3;

// s_D at ts: T = 1, Sy = 1, S = sigma, b = r = 1; Kz/Kr = beta there.
double SD(CSolTartakovskyNeuman2007& sol, double ts, double beta, double sigma, double zD, double kD) {
  return 4.0 * kPi * Evaluate(sol, {0.0, 1.0, sigma, 1.0, beta, kD}, UnitDistancePair(zD), ts * sigma);
}

// The far tables' wells in b = 1, r from the source: the source screened from depth d to l
// (0, 1: fully penetrating), the observation well fully penetrating (0), screened from z1 to
// z2 (1) or a piezometer at z1 (2).
WellPair FarPair(double r, double d, double l, int nObs, double z1, double z2) {
  WellPair pair = UnitDistancePair(-1.0);
  pair.xo = r;
  pair.bPartialPenetration = d != 0.0 || l != 1.0 || nObs != 0;
  pair.nSrcPen = d != 0.0 || l != 1.0 ? 1 : 0;
  pair.dSrcTop = d;
  pair.dSrcBottom = l;
  pair.nObsPen = nObs;
  pair.dObsTop = pair.dObsDepth = z1;
  pair.dObsBottom = z2;
  return pair;
}

}  // namespace

TEST(TartakovskyNeuman2007, InstantDrainageIsNeuman1974) {
  const auto rows = test::ReadReferenceTable("../solutions/neuman.csv");
  int nChecked = 0;
  for (const auto& r : rows) {
    if (r[0] != 0.0 || r[1] < 1.0) continue;  // kind 0 behind the steep front
    CSolTartakovskyNeuman2007 sol;
    const double v = SD(sol, r[1], r[2], r[3], r[4], 1e7);
    EXPECT_NEAR(v, r[5], kHankelStehfest12 * r[5]) << r[1] << " " << r[2] << " " << r[3] << " " << r[4];
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 8);
}

TEST(TartakovskyNeuman2007, SlowDrainageDeepensTheDrawdown) {
  // The water table is fed less by a slowly draining zone: more drawdown in the
  // delayed-yield stage.
  CSolTartakovskyNeuman2007 fast, slow;
  EXPECT_GT(SD(slow, 100.0, 0.5, 0.01, -1.0, 0.1), 1.02 * SD(fast, 100.0, 0.5, 0.01, -1.0, 1e7));
}

TEST(TartakovskyNeuman2007, OptionsAgreeAndRecord) {
  // Every accuracy option inverts the same transform; the research option keeps
  // its adaptive inversion instead of falling back to the default.
  CSolTartakovskyNeuman2007 ref;
  const double want = SD(ref, 10.0, 0.5, 0.01, -1.0, 1.0);
  for (int nOption : {1, 3, 4, 5}) {
    CSolTartakovskyNeuman2007 sol;
    sol.SetSelectedOption(nOption);
    EXPECT_NEAR(SD(sol, 10.0, 0.5, 0.01, -1.0, 1.0), want, 5e-3 * want) << nOption;
    EXPECT_EQ(sol.GetSelectedOption(), nOption);
  }
  CSolTartakovskyNeuman2007 sol;
  EXPECT_EQ(sol.GetSelectedOption(), 2);
  EXPECT_EQ(sol.GetStehfestN(), 12);
  EXPECT_EQ(sol.GetCode(), 0x3000Fu);
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 2.0;
  host.m_values[kSlotKzKr] = 0.3;
  host.m_values[kSlotKappaD] = 5.0;
  host.m_nObservationWells = 2;
  EXPECT_EQ(sol.InitParameters(host), 5);
  EXPECT_EQ(host.m_rec.m_paramNames[4], "Kz/Kr");
  EXPECT_EQ(host.m_rec.m_paramNames[5], "kD");
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 0);
  sol.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramFactors[4], 1.0);  // the ratio itself, never beta
  host.m_rec.m_paramValues[4] = 0.25;
  sol.StoreParameters(host);
  EXPECT_EQ(host.m_values[kSlotKzKr], 0.25);
}

TEST(TartakovskyNeuman2007, SweepHasNoNaNOrInfinity) {
  for (double kD : {1e-3, 1.0, 1e4})
    for (double ts : {1e-2, 1.0, 1e2, 1e5})
      for (double zD : {-1.0, 0.5}) {
        CSolTartakovskyNeuman2007 sol;
        const double v = SD(sol, ts, 0.3, 0.01, zD, kD);
        EXPECT_TRUE(std::isfinite(v) && v > 0.0) << kD << " " << ts << " " << zD << " " << v;
        if (ts < 0.1) {
          EXPECT_LT(v, 1e-5);  // W(25) is 5e-13; the rest is quadrature noise
        }
      }
}

TEST(TartakovskyNeuman2007, AheadOfTheFrontIsTheFloorWithoutTheHankelIntegral) {
  // Far enough ahead of the front the drawdown lies below the floor: the confined
  // drawdown of the same S bounds it (the water table only adds water), and Hantush's
  // partially penetrating form of it (its own Simpson's rule here, independent of the
  // solution's series) is below the floor wherever the Hankel integral is skipped. There
  // the integral would need intervals out to 1/sqrt(tD), and after its 200 (at small
  // Kz/Kr) it returned noise up to 1e-7 in 10 ms. Nearer the front the integral is
  // taken and stays below the same bound. b = 50, r = 10, T = 1, S = 1e-4: the source
  // screened over 10-20, the observation well over 20-30 (or a piezometer at 25). A
  // piezometer under a whole-thickness source (at 0.5, half a metre under the water table,
  // where the integral took its 200 intervals) sees the confined W(u) alone; under the
  // screen its bound takes W(u / 2) and the terms' slow fall at small w.
  struct Case {
    int nObsPen;  // 0 fully penetrating wells, 1 both screened, 2 a piezometer
    double KzKr, u;
    bool bFloor;           // the integral skipped
    bool bWhole = false;   // the source fully penetrating (with a piezometer)
  } cases[] = {
      {0, 1.0, 5.0, false},     {0, 1e-7, 5.0, false},  {0, 1.0, 30.0, false}, {0, 1.0, 34.0, true},
      {0, 1e-7, 40.0, true},    {0, 1.0, 1e3, true},     {0, 1e-7, 1e6, true},  {1, 1.0, 5.0, false},
      {1, 1e-7, 34.0, false},   {1, 1.0, 37.0, true},    {1, 1e-7, 60.0, true}, {1, 1e-3, 1e4, true},
      {2, 1.0, 40.0, false},    {2, 1.0, 5.0, false, true}, {2, 1.0, 30.0, false, true},
      {2, 1.0, 34.0, true, true}, {2, 0.12, 6.7e3, true, true}, {2, 1e-10, 1e9, true, true},
      {2, 1.0, 64.0, false},    {2, 1.0, 72.0, true},    {2, 1e-7, 70.0, false}, {2, 1e-7, 80.0, true},
  };
  for (const Case& c : cases) {
    WellPair pair;
    pair.b = 50.0;
    pair.dSrcBottom = pair.dObsBottom = 50.0;
    if (c.nObsPen != 0) {
      pair.bPartialPenetration = true;
      pair.nSrcPen = c.bWhole ? 0 : 1;
      pair.dSrcTop = c.bWhole ? 0.0 : 10.0;
      pair.dSrcBottom = c.bWhole ? 50.0 : 20.0;
      pair.nObsPen = c.nObsPen;
      pair.dObsTop = 20.0;
      pair.dObsBottom = 30.0;
      pair.dObsDepth = c.bWhole ? 0.5 : 25.0;
    }
    const double S = 1e-4, t = pair.xo * pair.xo * S / (4.0 * c.u);
    const double w = std::sqrt(c.KzKr) * pair.xo * kPi / pair.b;
    const double dConfined = c.nObsPen == 0 || c.bWhole ? E1(c.u)
                                            : HantushPartialPenetration(c.u, w, 0.2, 0.4, 0.4, 0.6, c.nObsPen == 2,
                                                                        0.5);
    CSolTartakovskyNeuman2007 sol;
    const double sD = 4.0 * kPi * Evaluate(sol, {0.0, 1.0, S, 0.1, c.KzKr, 5.0}, pair, t);
    // The floor ahead of the front without the integral; elsewhere the integral, or the confined
    // drawdown without it where the water table's change has not reached the observation.
    const bool bAhead = sol.GetRoute() == CSolTartakovskyNeuman2007::Route::kAheadOfTheFront;
    EXPECT_EQ(bAhead, c.bFloor) << c.nObsPen << " " << c.KzKr << " u " << c.u;
    EXPECT_EQ(sol.GetIntervalCount() == 0, bAhead || sol.GetRoute() == CSolTartakovskyNeuman2007::Route::kConfined)
        << c.nObsPen << " " << c.KzKr << " u " << c.u;
    if (c.bFloor) {
      EXPECT_LT(dConfined, kTiny) << c.nObsPen << " " << c.KzKr << " u " << c.u;
      EXPECT_DOUBLE_EQ(sD, kTiny) << c.nObsPen << " " << c.KzKr << " u " << c.u;
    } else if (c.u < 8.0) {
      // Further ahead the integral's noise (up to 1e-5) exceeds the bound.
      EXPECT_LT(sD, 1.001 * dConfined) << c.nObsPen << " " << c.KzKr << " u " << c.u;
    }
  }
}

TEST(TartakovskyNeuman2007, LongAfterTheFrontWithASlowlyDrainingZone) {
  // tests/data/solutions/tartakovsky_neuman2007_late.csv (gen_tartakovsky_neuman2007_late.py,
  // mpmath): the line source's Hankel kernel at t_s turns at y of 1e-5..1e-4, and each
  // decade of y above that counts alike. The first interval goes by fixed rules two
  // decades at a time from there; the adaptive pass it replaced (tolerance 1e-4) stopped
  // 2e-4 off at the first row, in twice the calls.
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_late.csv");
  ASSERT_FALSE(rows.empty());
  for (const auto& r : rows) {
    CSolTartakovskyNeuman2007 sol;
    EXPECT_NEAR(SD(sol, r[0], r[1], r[2], r[4], r[3]), r[5], 3e-5 * r[5]) << r[0] << " " << r[3] << " " << r[4];
  }
}

// ---- Finite-diameter well with storage (the B form) --------------------------------------------

namespace {

// 8 Stehfest terms on the Hankel integrals in the Laplace domain, against the
// line-source form's 12 on each of its integrands.
constexpr double kFormsAgree = 1e-3;
// The same against high-precision values behind the delayed-yield front (3e-3 at
// the steepest row, s_D = 0.012 at ts = 1).
constexpr double kHankelStehfest8 = 5e-3;

// 4 pi T s / Q of the B form: T = 1, Q = 1, {S, Sy, Kz/Kr, k}; the pair's source
// has radius rw and casing radius rc. The observation well has no casing, so no
// storage of its own delays the confined part.
double SDB(CSolTartakovskyNeuman2007B& sol, const WellPair& s, double rc, const std::vector<double>& p,
           double t) {
  sol.SetThickness(s.b);
  sol.SetObservationWell({s.xo, s.yo, 0.0, 0.05, 0.0, 0.0, s.dObsTop, s.dObsBottom, s.dObsDepth, s.nObsPen});
  sol.m_bPartialPenetrationOn = s.bPartialPenetration;
  const std::vector<double> v = {0.0, 1.0, p[0], p[1], p[2], p[3]};
  sol.SetParameters(v.data(), 1.0);
  sol.SetPumpingWell({s.xs, s.ys, rc, s.rw, 0.0, 0.0, s.dSrcTop, s.dSrcBottom, 0.0, s.nSrcPen});
  sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
  return 4.0 * kPi * sol.EvaluateAt(t);
}

// 4 pi T s / Q of the B form in the recovery after pumping until tStop: the rate's step
// at 0 and the negative step at the stop (rc = 0.1).
// The contour samples each period took land in pSamples; bStopFirst evaluates the
// stop's period first.
double ResidualOn(CSolTartakovskyNeuman2007B& sol, const WellPair& pair, double rc, const std::vector<double>& p,
                  double tStop, double t, std::array<int, 2>* pSamples = nullptr, bool bStopFirst = false) {
  SDB(sol, pair, rc, p, t);
  std::array<int, 2> samples{};
  const double v = SumRecoveryPeriods(sol, tStop, t, bStopFirst,
                                      [&](int i) { samples[static_cast<size_t>(i)] = sol.GetContourSampleCount(); });
  if (pSamples) *pSamples = samples;
  return 4.0 * kPi * v;
}
double ResidualB(const WellPair& pair, const std::vector<double>& p, double tStop, double t,
                 std::array<int, 2>* pSamples = nullptr, bool bStopFirst = false) {
  CSolTartakovskyNeuman2007B sol;
  return ResidualOn(sol, pair, 0.1, p, tStop, t, pSamples, bStopFirst);
}

WellPair Thin(WellPair s) {
  s.rw = 1e-3;
  return s;
}

}  // namespace

TEST(TartakovskyNeuman2007B, ThinWellWithoutStorageIsTheLineSourceForm) {
  // k b of the finite-diameter form is kD of the line-source form; the thickness
  // differs from 1 and beta_w from 1, so both scalings of the transform count.
  struct Case {
    WellPair pair;
    double S, Sy, KzKr, k, ts;
  } cases[] = {
      {Thin(UnitDistancePair(-1.0)), 0.01, 1.0, 0.5, 1.0, 10.0},
      {Thin(UnitDistancePair(-1.0)), 0.01, 1.0, 0.5, 1.0, 1e3},
      {Thin(UnitDistancePair(0.5)), 0.001, 0.1, 2.0, 10.0, 1e2},
      {Thin(PartiallyPenetratingPair(10.0, 2)), 1e-3, 0.1, 0.1, 0.05, 30.0},
      {Thin(PartiallyPenetratingPair(10.0, 1)), 1e-3, 0.2, 0.3, 0.5, 1e3},
      {Thin(PartiallyPenetratingPair(20.0, 0)), 1e-4, 0.1, 0.05, 0.02, 1e4},
  };
  for (const Case& c : cases) {
    const double r = c.pair.xo, t = c.ts * c.S * r * r;
    CSolTartakovskyNeuman2007 line;
    const double want = 4.0 * kPi * Evaluate(line, {0.0, 1.0, c.S, c.Sy, c.KzKr, c.k * c.pair.b}, c.pair, t);
    CSolTartakovskyNeuman2007B sol;
    const double v = SDB(sol, c.pair, 0.0, {c.S, c.Sy, c.KzKr, c.k}, t);
    EXPECT_NEAR(v, want, kFormsAgree * want) << r << " " << c.ts << " " << c.pair.nObsPen;
  }
}

TEST(TartakovskyNeuman2007B, InstantDrainageIsNeuman1974) {
  // A very large k drains the unsaturated zone at once: the Neuman (1974) values
  // of the line-source tests, here around a thin well without storage.
  const auto rows = test::ReadReferenceTable("../solutions/neuman.csv");
  int nChecked = 0;
  for (const auto& r : rows) {
    if (r[0] != 0.0 || r[1] < 1.0) continue;
    CSolTartakovskyNeuman2007B sol;
    const double sigma = r[3];
    const double v = SDB(sol, Thin(UnitDistancePair(r[4])), 0.0, {sigma, 1.0, r[2], 1e7}, r[1] * sigma);
    EXPECT_NEAR(v, r[5], kHankelStehfest8 * r[5]) << r[1] << " " << r[2] << " " << r[3] << " " << r[4];
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 8);
}

TEST(TartakovskyNeuman2007B, InstantDrainageWithStorageIsMoench1997) {
  // At the face of a well with r_w = r_c = 0.1 in b = 10, beta_w = 0.1: Moench (1997)
  // with an infinite drainage constant is Neuman (1974) with wellbore storage
  // (tests/data/solutions/moench1997.csv, mpmath). The storage acts on the water
  // table's part too: added to the delayed confined drawdown unchanged, that part
  // left 2e-16 at t = 0.01. There Moench's modes each see the well's finite radius
  // and the water table's part here a line source: 5 % apart at Kz/Kr = 1000.
  // The line-source form matches from t = 100 on, when the storage is long over; at
  // kD = 1e10 both once lost the delayed yield to rounding in kD/2 - sqrt(kD^2/4 + e).
  const auto rows = test::ReadReferenceTable("../solutions/moench1997.csv");
  int nChecked = 0;
  for (const auto& r : rows) {
    if (r[0] != 0.0 || r[8] < 1e29) continue;
    const double S = r[2], Sy = r[3], rw = r[6], rc = r[7], t = r[12], sD = r[13];
    WellPair face;
    face.rw = rw;
    face.xo = 0.0;
    const double KzKr = r[4] * (face.b / rw) * (face.b / rw);
    CSolTartakovskyNeuman2007B sol;
    EXPECT_NEAR(SDB(sol, face, rc, {S, Sy, KzKr, 1e9}, t), sD, (t < 1.0 ? 6e-2 : 1e-3) * sD) << t;
    if (t >= 100.0) {
      CSolTartakovskyNeuman2007 line;
      EXPECT_NEAR(4.0 * kPi * Evaluate(line, {0.0, 1.0, S, Sy, KzKr, 1e10}, face, t), sD, 1e-3 * sD) << t;
    }
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 4);
}

TEST(TartakovskyNeuman2007B, LateInAThickAquifersWellIsTheisWithSy) {
  // r_w = 0.05 in b = 50 (beta_w = 1e-7): the water table's part at the well face
  // turns at y of 1e-4 and less, far inside the first J0 interval. Long after the
  // delayed yield (beta_w T t / (Sy r_w^2) = 200) the well follows Theis with Sy.
  WellPair face;
  face.b = 50.0;
  face.dSrcBottom = face.dObsBottom = 50.0;
  face.rw = 0.05;
  face.xo = 0.0;
  const double Sy = 0.2, t = 1e6;
  CSolTartakovskyNeuman2007B sol;
  const double want = E1(face.rw * face.rw * Sy / (4.0 * t));
  EXPECT_NEAR(SDB(sol, face, 0.0, {1e-4, Sy, 0.1, 1e6}, t), want, 2e-4 * want);
}

TEST(TartakovskyNeuman2007B, StorageDelaysTheEarlyDrawdownInThePumpedWell) {
  // Early on the pumped well of r_w = r_c = 0.1 in b = 10 (beta_w = 1e-5) draws on its
  // storage and the aquifer's elastic storage only: Papadopulos-Cooper (1967)
  // F(u_w, alpha, 1) (tests/data/solutions/papadopulos_cooper.csv, mpmath), whatever Sy.
  const auto rows = test::ReadReferenceTable("../solutions/papadopulos_cooper.csv");
  WellPair face;
  face.xo = 0.0;
  int nChecked = 0;
  for (const auto& r : rows) {
    if (r[0] != 0.0 || r[3] != 1.0 || r[1] < 1e-3) continue;
    const double uw = r[1], S = r[2], F = r[8];  // alpha = S with r_c = r_w
    const double t = face.rw * face.rw * S / (4.0 * uw);
    for (double Sy : {0.05, 0.3}) {
      CSolTartakovskyNeuman2007B sol;
      EXPECT_NEAR(SDB(sol, face, face.rw, {S, Sy, 0.1, 1.0}, t), F, 1e-2 * F) << uw << " " << Sy;
    }
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 3);
  // The first moments: all of Q t from the casing, s = Q t / (pi r_c^2).
  const double S = 1e-3, t = face.rw * face.rw * S / 400.0;
  CSolTartakovskyNeuman2007B early;
  EXPECT_NEAR(SDB(early, face, face.rw, {S, 0.1, 0.1, 1.0}, t), 4.0 * t / (face.rw * face.rw),
              2e-2 * 4.0 * t / (face.rw * face.rw));
  // Storage delays and no more: the open hole leads early, the two meet late.
  for (double ts : {1.0, 100.0, 1e8}) {
    CSolTartakovskyNeuman2007B cased, open;
    const double tt = ts * S * face.rw * face.rw;
    const double a = SDB(cased, face, face.rw, {S, 0.1, 0.1, 1.0}, tt);
    const double b = SDB(open, face, 0.0, {S, 0.1, 0.1, 1.0}, tt);
    if (ts < 1e3) {
      EXPECT_LT(a, 0.9 * b) << ts;
    } else {
      EXPECT_NEAR(a, b, 1e-3 * b);
    }
  }
}

TEST(TartakovskyNeuman2007B, UnderflowedWaterTableEndsItsHankelSums) {
  // Screened wells (r_w = r_c = 0.1, S = 1e-3) some 1e-4 of the well's time after the
  // start: at every sample h passes 1e4 and each image pair of the water table's kernel
  // is exactly 0. The pumped well draws on its casing alone, s = Q t / (pi r_c^2), and
  // the well 10 away has seen nothing. Intervals of zeros, taken for a run that does
  // not decrease, went on to the 50th at every sample.
  WellPair face = PartiallyPenetratingPair(0.0, 1);
  face.dObsTop = face.dSrcTop;
  face.dObsBottom = face.dSrcBottom;
  const std::pair<WellPair, double> cases[] = {{face, 1e-9}, {face, 1e-8}, {PartiallyPenetratingPair(10.0, 1), 1e-9}};
  for (const auto& [pair, t] : cases) {
    CSolTartakovskyNeuman2007B sol;
    const double v = SDB(sol, pair, pair.rw, {1e-3, 0.1, 0.1, 1.0}, t);
    EXPECT_LE(sol.GetIntervalCount(), 2) << pair.xo << " " << t;
    const double dCasing = pair.xo == 0.0 ? 4.0 * t / (pair.rw * pair.rw) : 0.0;
    EXPECT_NEAR(v, dCasing, 1e-2 * dCasing + 1e-12) << pair.xo << " " << t;
  }
}

TEST(TartakovskyNeuman2007B, FarAheadOfTheFrontIsTheFloorWithoutTheHankelIntegrals) {
  // 10 from the well (r_w = r_c = 0.1, b = 10) at u = r^2 S / (4 T t) = 54, where the
  // confined line source's W(u) is 7e-26: the drawdown lies below the floor. Ten Stehfest
  // samples of the Hankel-integrated transform left there some 1e-9..1e-7 of noise.
  struct Case {
    WellPair pair;
    double S;
  } cases[] = {{WellPair{}, 1.0}, {PartiallyPenetratingPair(10.0, 1), 1e-3}, {PartiallyPenetratingPair(10.0, 2), 1e-3}};
  const double u = 54.0;
  ASSERT_LT(E1(u), kTiny);
  for (const Case& c : cases) {
    const double t = c.pair.xo * c.pair.xo * c.S / (4.0 * u);
    CSolTartakovskyNeuman2007B sol;
    EXPECT_LE(SDB(sol, c.pair, 0.1, {c.S, 0.1, 1.0, 1.0}, t), 4.0 * kPi * kTiny) << c.pair.nObsPen;
    EXPECT_EQ(sol.GetIntervalCount(), 0) << c.pair.nObsPen;
  }
}

TEST(TartakovskyNeuman2007B, RecordIsNeverOffered) {
  CSolTartakovskyNeuman2007B sol;
  EXPECT_EQ(sol.GetCode(), 0x30010u);
  EXPECT_FALSE(sol.m_bListed);
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 2.0;
  host.m_values[kSlotKzKr] = 0.3;
  host.m_values[kSlotKappa] = 0.02;
  EXPECT_EQ(sol.InitParameters(host), 5);
  const char* names[] = {"T", "S", "Sy", "Kz/Kr", "k"};
  const int kinds[] = {2, 0, 0, 0, 5};
  const double lower[] = {1e-20, 1e-20, 1e-10, 1e-10, 1e-10}, upper[] = {1e10, 1.0, 1.0, 1.0, 1e10};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(host.m_rec.m_paramNames[i], names[i - 1]);
    EXPECT_EQ(host.m_rec.m_paramKinds[i], kinds[i - 1]);
    EXPECT_EQ(host.m_rec.m_paramLowerLimit[i], lower[i - 1]);
    EXPECT_EQ(host.m_rec.m_paramUpperLimit[i], upper[i - 1]);
  }
  EXPECT_EQ(host.m_rec.m_paramValues[5], 0.02);
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 0);
  EXPECT_EQ(host.m_rec.m_familyParams[1], 4);
  EXPECT_EQ(host.m_rec.m_familyCurveKinds[1], 6);
  host.m_rec.m_paramValues[5] = 0.5;
  sol.StoreParameters(host);
  EXPECT_EQ(host.m_values[kSlotKappa], 0.5);
}

TEST(TartakovskyNeuman2007B, FiniteOnEveryPlotAndAtTheLimits) {
  // Defaults T = 1, S = 1e-3, Sy = 0.1, Kz/Kr = 0.1, k = 1 at the pumped well and at a
  // partially penetrating well and a piezometer; time, Agarwal and recovery plots.
  const std::vector<double> base = {1e-3, 0.1, 0.1, 1.0};
  const WellPair pairs[] = {PartiallyPenetratingPair(10.0, 1), PartiallyPenetratingPair(10.0, 2), [] {
                              WellPair s = PartiallyPenetratingPair(0.0, 1);
                              s.dObsTop = 2.0;
                              s.dObsBottom = 6.0;
                              return s;
                            }()};
  for (const WellPair& pair : pairs)
    for (double t : {0.1, 10.0, 1e3}) {
      CSolTartakovskyNeuman2007B sol;
      const double v = SDB(sol, pair, 0.1, base, t);
      // Recovery: the residual after a stop at t/2 adds the negative step's response.
      sol.SetTimeReference(1.0, 0.0, 1.0, 0.0, 0.5 * t);
      double dResidual = sol.EvaluateAt(t);
      sol.SetTimeReference(0.0, 1.0, 1.0, 0.5 * t, 0.5 * t);
      dResidual += sol.EvaluateAt(t);
      // Agarwal: the response to the rate before the stop, at the time since it.
      sol.m_bAgarwalMode = true;
      const double dAgarwal = sol.EvaluateAt(0.5 * t);
      for (double x : {v, dResidual, dAgarwal})
        EXPECT_TRUE(std::isfinite(x) && x > 0.0) << pair.xo << " " << t << " " << x;
      EXPECT_LT(dResidual, v / (4.0 * kPi));
    }
  // Each parameter at its limits, the others at the defaults.
  const double lower[] = {1e-20, 1e-10, 1e-10, 1e-10}, upper[] = {1.0, 1.0, 1.0, 1e10};
  for (int i = 0; i < 4; ++i)
    for (double x : {lower[i], upper[i]})
      for (double t : {1e-6, 1.0, 1e6}) {
        std::vector<double> p = base;
        p[static_cast<size_t>(i)] = x;
        CSolTartakovskyNeuman2007B sol;
        const double v = SDB(sol, pairs[0], 0.1, p, t);
        EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << i << " " << x << " " << t << " " << v;
      }
}

TEST(TartakovskyNeuman2007, FrontToTailAgainstTheLaplaceHankelForm) {
  // tests/data/solutions/tartakovsky_neuman2007.csv (gen_tartakovsky_neuman2007.py,
  // mpmath): the Laplace-Hankel form inverted directly, fully penetrating wells, from
  // the arrival front through the delayed yield to the tail. The line-source form
  // (kind 0) at its default (12 Stehfest terms) and with de Hoog's inversion; the
  // well with r_w = r_c = 0.1 in b = 10 (kind 1: T = 1, S = 1e-3, Sy = 0.1, Kz/Kr =
  // 0.1, k = 0.05) at its face and 10 away, whose every option inverts with 8 Stehfest terms.
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007.csv");
  int nChecked = 0;
  for (const auto& r : rows) {
    const double t = r[1], beta = r[2], sigma = r[3], kD = r[4], zD = r[5], rD = r[6], sD = r[8];
    if (r[0] == 0.0) {
      for (const auto& [nOption, dTol] : {std::pair{CSolTartakovskyNeuman2007::kOptionStehfest12, 3e-3},
                                          std::pair{CSolTartakovskyNeuman2007::kOptionDeHoog, 3e-4}}) {
        CSolTartakovskyNeuman2007 sol;
        sol.SetSelectedOption(nOption);
        EXPECT_NEAR(SD(sol, t, beta, sigma, zD, kD), sD, dTol * sD) << t << " " << zD << " option " << nOption;
      }
    } else {
      WellPair pair;
      pair.xo = rD == 1.0 ? 0.0 : 0.1 * rD;
      CSolTartakovskyNeuman2007B sol;
      EXPECT_NEAR(SDB(sol, pair, 0.1, {1e-3, 0.1, 0.1, 0.05}, t * 1e-3 * 0.1 * 0.1), sD, 3e-3 * sD) << t << " " << rD;
    }
    ++nChecked;
  }
  EXPECT_GT(nChecked, 0);
}

TEST(TartakovskyNeuman2007, TransformOfScreenedWellsAgainstTheImagePairs) {
  // tests/data/solutions/tartakovsky_neuman2007_transform.csv
  // (gen_tartakovsky_neuman2007_transform.py, mpmath at 30 digits): the transform at one p
  // and y as the four-exponential image pairs, at real and complex p, for h below 1
  // (down to 3e-6), near 12 and at 122, where the screens' images and then their far ends
  // lie below e^-40 of the near ends, or e^-29 below them and are kept (b = r = 1, so that
  // beta is Kz/Kr). Both the transform and its water table's part W = p F - 1/f.
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_transform.csv");
  ASSERT_EQ(rows.size(), 13u);
  int nRegimes[3] = {0, 0, 0};  // |h| < 1, 1 <= |h| < 40, |h| >= 40
  for (const auto& r : rows) {
    const double beta = r[0], sigma = r[1], kD = r[2], y = r[10];
    const std::complex<double> p(r[8], r[9]), F(r[11], r[12]), W(r[13], r[14]);
    WellPair pair = UnitDistancePair(-1.0);
    pair.bPartialPenetration = true;
    pair.nSrcPen = 1;
    pair.dSrcTop = r[3];
    pair.dSrcBottom = r[4];
    pair.nObsPen = static_cast<int>(r[5]);
    pair.dObsTop = r[6];
    pair.dObsBottom = r[7];
    pair.dObsDepth = r[6];
    CSolTartakovskyNeuman2007 sol;
    Evaluate(sol, {0.0, 1.0, sigma, 1.0, beta, kD}, pair, 1.0);  // the screens and beta
    sol.Integrand(y);                                              // and y
    const std::complex<double> v = p.imag() == 0.0 ? sol.LaplaceSolution(p.real(), 0) : sol.ComplexLaplaceSolution(p);
    const std::complex<double> f = (p + y * y) / beta;
    const double h = std::abs(std::sqrt(f));
    ++nRegimes[h < 1.0 ? 0 : h < 40.0 ? 1 : 2];
    EXPECT_LT(std::abs(v - F), 1e-14 * std::abs(F)) << beta << " " << p << " " << y;
    EXPECT_LT(std::abs(p * v - 1.0 / f - W), 1e-15 * std::abs(1.0 / f) + 1e-13 * std::abs(W)) << beta << " " << p;
  }
  for (int n : nRegimes) EXPECT_GE(n, 2);
}

TEST(TartakovskyNeuman2007, AtTheStorativitysLowerLimit) {
  // tests/data/solutions/tartakovsky_neuman2007_small_s.csv
  // (gen_tartakovsky_neuman2007_small_s.py, mpmath): the same Laplace-Hankel forms
  // inverted in the specific yield's time t_y, at S = 1e-20 (the parameter's lower
  // limit) and at moderately small S. There t_s is some 1e20 t_y and the water table's
  // kernel reaches down to h = 1e-8, where its image pairs cancelled to 1e-9 of
  // rounding: each Stehfest sample then had its own error, the well's value moved by 3 %
  // between 10 and 14 terms and the recovery after a stop turned negative. Line source
  // (kind 0: T = 1, Sy = 1, r = b = 1) at its default and with de Hoog's inversion; the
  // well (kind 1: r_w = r_c = 0.1 in b = 50, Sy = 0.1, Kz/Kr = 1, k = 1) 10 away and at
  // its face, at its 10 terms and at 14.
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_small_s.csv");
  int nChecked = 0;
  double dAtStop = 0.0, dLate = 0.0;  // the well 10 away at S = 1e-20, t_y = 9.9e7 and 1e8
  for (const auto& r : rows) {
    const double ty = r[1], beta = r[2], sigma = r[3], kD = r[4], zD = r[5], rD = r[6], sD = r[8];
    if (r[0] == 1.0 && rD == 100.0 && sigma == 1e-19) {
      if (ty == 9.9e7) dAtStop = sD;
      if (ty == 1e8) dLate = sD;
    }
    if (r[0] == 0.0) {
      for (const auto& [nOption, dTol] : {std::pair{CSolTartakovskyNeuman2007::kOptionStehfest12, 3e-3},
                                          std::pair{CSolTartakovskyNeuman2007::kOptionDeHoog, 3e-4}}) {
        CSolTartakovskyNeuman2007 sol;
        sol.SetSelectedOption(nOption);
        EXPECT_NEAR(SD(sol, ty / sigma, beta, sigma, zD, kD), sD, dTol * sD)
            << ty << " " << sigma << " " << zD << " option " << nOption;
      }
    } else {
      WellPair pair;
      pair.b = 50.0;
      pair.dSrcBottom = pair.dObsBottom = 50.0;
      pair.xo = rD == 1.0 ? 0.0 : 0.1 * rD;
      const double Sy = 0.1, t = ty * Sy * pair.rw * pair.rw;
      for (int nN : {10, 14}) {
        CSolTartakovskyNeuman2007B sol;
        sol.SetStehfestN(nN);
        EXPECT_NEAR(SDB(sol, pair, 0.1, {sigma * Sy, Sy, 1.0, kD / pair.b}, t), sD, 3e-3 * sD)
            << ty << " " << sigma << " " << rD << " N " << nN;
      }
    }
    ++nChecked;
  }
  EXPECT_GT(nChecked, 0);
  // The recovery at the lower limit, the well 10 away pumped until 1e3: the residual
  // drawdown stays positive and falls, and at 1e5 (t_y = 1e8, 1e-3 of the drawdown at
  // the stop, s(1e5) - s(1e5 - 1e3) of the table) it follows the references.
  WellPair pair;
  pair.b = 50.0;
  pair.dSrcBottom = pair.dObsBottom = 50.0;
  const auto Residual = [&](double t) { return ResidualB(pair, {1e-20, 0.1, 1.0, 1.0}, 1e3, t); };
  double dPrevious = 1e300;
  for (double t : {2e3, 1e4, 1e5, 1e6}) {
    const double dResidual = Residual(t);
    EXPECT_GT(dResidual, 0.0) << t;
    EXPECT_LT(dResidual, dPrevious) << t;
    dPrevious = dResidual;
  }
  ASSERT_GT(dLate, dAtStop);
  EXPECT_NEAR(Residual(1e5), dLate - dAtStop, 3e-3 * (dLate - dAtStop));
}

TEST(TartakovskyNeuman2007B, RecoveryResidualsAgainstTheLaplaceHankelForm) {
  // tests/data/solutions/tartakovsky_neuman2007_recovery.csv
  // (gen_tartakovsky_neuman2007_recovery.py, mpmath): residual drawdowns with storage in
  // the pumped well (r_w = r_c = 0.1; T = 1, Sy = 0.1, k = 1), from some 5e-2 down to
  // 1e-3 of the drawdown at the stop, at the storativity's lower limit and in a weakly
  // anisotropic aquifer, 10 from the well and at its face. Each residual is the
  // difference of two drawdowns some hundred times its size: with each inverted by 10
  // Stehfest terms (within about 1e-4 of itself) most were 2e-3..3e-2 off. The class
  // has one route whatever its option. From twice the stop's time on, the drawdowns since
  // the start and since the stop come from the samples of one contour (Talbot's for the
  // time since the start), taken by whichever period comes first and again by the other;
  // before, each takes its own. Either way within 2.6e-6 of the residual.
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_recovery.csv");
  int nChecked = 0, nShared = 0;
  for (const auto& r : rows) {
    const double S = r[0], kzkr = r[1], b = r[2], tStop = r[4], t = r[5], dRef = r[6];
    WellPair pair;
    pair.b = b;
    pair.dSrcBottom = pair.dObsBottom = b;
    pair.xo = r[3];
    const bool bShared = t >= 2.0 * tStop;
    nShared += bShared;
    const std::array<int, 2> expected =
        bShared ? std::array<int, 2>{CSolTartakovskyNeuman2007B::kSharedContourSamples, 0} : std::array<int, 2>{12, 12};
    std::array<double, 2> residuals{};
    for (bool bStopFirst : {false, true}) {
      std::array<int, 2> samples{};
      const double dResidual = ResidualB(pair, {S, 0.1, kzkr, 1.0}, tStop, t, &samples, bStopFirst);
      EXPECT_NEAR(dResidual, dRef, 5e-6 * dRef) << S << " " << kzkr << " r " << r[3] << " t " << t;
      EXPECT_EQ(samples, expected) << S << " r " << r[3] << " t " << t << " " << bStopFirst;
      residuals[bStopFirst] = dResidual;
    }
    // Kept samples are the ones the other period would take: the same bits either way.
    EXPECT_EQ(residuals[0], residuals[1]) << S << " r " << r[3] << " t " << t;
    ++nChecked;
  }
  EXPECT_GT(nChecked, 0);
  EXPECT_GT(nShared, 0);
}

TEST(TartakovskyNeuman2007B, RecoveryWhereTheUnsaturatedZoneDrainsSlowly) {
  // tests/data/solutions/tartakovsky_neuman2007_near_axis.csv
  // (gen_tartakovsky_neuman2007_near_axis.py, mpmath, the Hankel integrals by tanh-sinh
  // quadrature split at the kernel's singularities): residual drawdowns 10 from a well with
  // storage (r_w = r_c = 0.1, b = 50; T = 1, S = 1e-4, Sy = 0.1) where k = 1e-10 (k b = 5e-9),
  // at Kz/Kr = 1 and 1e-4, some 1e-5 and 2e-6 of the drawdown. At p on the contour towards the
  // negative axis the water table's kernel has poles close to the real Hankel axis; rules of
  // two decades laid across them had the residuals at Kz/Kr = 1 5.2e-3 and 4.7e-3 low. Now
  // within 2.5e-6 and 1.1e-4 (at 1e4, 2e-6 of the drawdown, the contour's own error counts).
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_near_axis.csv");
  ASSERT_GE(rows.size(), 3u);
  for (const auto& r : rows) {
    const double S = r[0], kzkr = r[1], k = r[2], tStop = r[4], t = r[5], dRef = r[6];
    WellPair pair;
    pair.b = 50.0;
    pair.dSrcBottom = pair.dObsBottom = pair.b;
    pair.xo = r[3];
    pair.dObsCasingRadius = 0.0;
    EXPECT_NEAR(ResidualB(pair, {S, 0.1, kzkr, k}, tStop, t), dRef, 2e-4 * dRef) << kzkr << " t " << t;
  }
}

TEST(TartakovskyNeuman2007B, RecoveryAtAShallowPiezometerNearAThinWell) {
  // tests/data/solutions/tartakovsky_neuman2007_piezometer.csv
  // (gen_tartakovsky_neuman2007_piezometer.py, mpmath): residual drawdowns at a piezometer 0.5
  // below the water table 10 from a well (r_w = r_c = 0.1, b = 50; T = 1, S = 1e-6, Sy = 0.1,
  // Kz/Kr = 0.05, k = 3e6), 9 and 19 times the pumping's time after the stop, the first at the
  // arrival front (3e-12). At r_D = 100 the piezometer's kernel falls by about half from one J0
  // interval to the next while the intervals' sums are some 1e7 times their total: the complex
  // samples' Hankel sums end by Levin's transform of that tail. The residuals, from the samples
  // of one contour, lie within 7e-7 of themselves at the front (the contour's own error there;
  // Euler's sums left the same) and 8e-10 after it (Euler's 1.1e-9).
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_piezometer.csv");
  ASSERT_EQ(rows.size(), 2u);
  WellPair pair;
  pair.b = 50.0;
  pair.dSrcBottom = pair.dObsBottom = pair.b;
  pair.xo = 10.0;
  pair.bPartialPenetration = true;
  pair.nObsPen = 2;
  pair.dObsDepth = 0.5;
  for (const auto& r : rows) {
    const double tStop = r[0], t = r[1], dRef = r[2];
    std::array<int, 2> samples{};
    EXPECT_NEAR(ResidualB(pair, {1e-6, 0.1, 0.05, 3e6}, tStop, t, &samples), dRef, 1e-6 * dRef) << t;
    EXPECT_EQ(samples, (std::array<int, 2>{CSolTartakovskyNeuman2007B::kSharedContourSamples, 0})) << t;
  }
}

TEST(TartakovskyNeuman2007B, KeptSamplesFollowEveryInput) {
  // The samples one period keeps serve the next only while every input of the transform
  // is the same: a solution that took one residual and then another with one input changed
  // takes new samples, and gives the bits a fresh solution gives.
  const WellPair base = PartiallyPenetratingPair(10.0, 1);
  const std::vector<double> p = {1e-3, 0.1, 0.5, 1.0};
  const double rc = 0.1, tStop = 100.0, t = 400.0;
  const auto with = [&](auto change) {
    WellPair s = base;
    change(s);
    return s;
  };
  const struct {
    const char* what;
    WellPair pair;
    std::vector<double> p;
    double rc;
  } changes[] = {
      {"S", base, {2e-3, 0.1, 0.5, 1.0}, rc},
      {"Sy", base, {1e-3, 0.2, 0.5, 1.0}, rc},
      {"Kz/Kr", base, {1e-3, 0.1, 0.25, 1.0}, rc},
      {"k", base, {1e-3, 0.1, 0.5, 2.0}, rc},
      {"r(c)", base, p, 0.2},
      {"distance", with([](WellPair& s) { s.xo = 12.0; }), p, rc},
      {"r(w)", with([](WellPair& s) { s.rw = 0.2; }), p, rc},
      {"thickness", with([](WellPair& s) { s.b = 12.0; }), p, rc},
      {"source screen", with([](WellPair& s) { s.dSrcTop = 3.0; }), p, rc},
      {"observed screen", with([](WellPair& s) { s.dObsBottom = 8.0; }), p, rc},
      {"piezometer", with([](WellPair& s) { s.nObsPen = 2; }), p, rc},
      {"full penetration", with([](WellPair& s) { s.bPartialPenetration = false; }), p, rc},
  };
  for (const auto& c : changes) {
    CSolTartakovskyNeuman2007B sol;
    ResidualOn(sol, base, rc, p, tStop, t);
    std::array<int, 2> samples{};
    const double v = ResidualOn(sol, c.pair, c.rc, c.p, tStop, t, &samples);
    EXPECT_EQ(samples, (std::array<int, 2>{CSolTartakovskyNeuman2007B::kSharedContourSamples, 0})) << c.what;
    CSolTartakovskyNeuman2007B fresh;
    EXPECT_EQ(v, ResidualOn(fresh, c.pair, c.rc, c.p, tStop, t)) << c.what;
  }
}

TEST(TartakovskyNeuman2007, FarFromTheWellAgainstTheLaplaceHankelForm) {
  // tests/data/solutions/tartakovsky_neuman2007_far.csv (gen_tartakovsky_neuman2007_far.py,
  // mpmath): the full model far from the well against the thickness (beta = r^2 with b = 1,
  // Kz/Kr = 1, T = Sy = 1), with the range sweep's screens. There the limit of vertical
  // equilibrium is the value, within 1e-6 where its first correction in 1 / beta is 6e-4
  // (the limit alone would fail; the Hankel integrals left 1e-3 at such a point). Ahead of the
  // front, where the integrals summed noise, the far route gives the floor, the drawdown
  // of the limit lying e^-50 below it. The second row, fully penetrating wells at sigma = 0.01
  // and kD = 0.5, holds sigma's own part of the correction, which sigma = 1e-20 hides (an
  // integration of the Hankel form by mpmath's quadosc agreed to 15 digits). The rows at kD = 5,
  // sigma = 0.1 and 0.05, with the source screened and a piezometer or the observation well,
  // lie at the route's switch and beyond it: a time 3 % earlier leaves the route at the rows
  // at the switch (x, then the first correction, past kVerticalEquilibriumError). They agree to
  // 1.6e-7 at the switch and to 2e-8 beyond it; the piezometer at 0.8 of b holds its own term
  // of the first correction (measured from the other face of the aquifer it is 1.8e-4 off).
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_far.csv");
  ASSERT_FALSE(rows.empty());
  const auto Evaluated = [](CSolTartakovskyNeuman2007& sol, const std::vector<double>& r, double dFarther) {
    const WellPair pair = FarPair(r[0] * dFarther, r[3], r[4], static_cast<int>(r[5]), r[6], r[7]);
    return 4.0 * kPi * Evaluate(sol, {0.0, 1.0, r[1], 1.0, 1.0, r[2]}, pair, r[8]);
  };
  using Route = CSolTartakovskyNeuman2007::Route;
  const std::array<std::array<double, 2>, 2> atTheSwitch = {{{100.0, 1540.0}, {300.0, 5850.0}}};  // r, t
  for (const auto& r : rows) {
    CSolTartakovskyNeuman2007 sol;
    EXPECT_NEAR(Evaluated(sol, r, 1.0), r[9], 1e-6 * r[9]) << r[0] << " " << r[8];
    EXPECT_EQ(sol.GetRoute(), Route::kVerticalEquilibrium) << r[0] << " " << r[8];
    if (std::find(atTheSwitch.begin(), atTheSwitch.end(), std::array<double, 2>{r[0], r[8]}) !=
        atTheSwitch.end()) {
      std::vector<double> earlier = r;
      earlier[8] *= 0.97;
      Evaluated(sol, earlier, 1.0);
      EXPECT_NE(sol.GetRoute(), Route::kVerticalEquilibrium) << r[0] << " " << r[8];
    }
    // As far again at the same time as takes v to 98 (seven times as far from v = 2): the floor.
    const double v = r[0] * r[0] * r[1] / (4.0 * r[8]) * (1.0 + 1.0 / r[1]) / (1.0 + 1.0 / r[2]);
    EXPECT_EQ(Evaluated(sol, r, std::max(7.0, std::sqrt(98.0 / v))), kTiny) << r[0] << " " << r[8];
    EXPECT_EQ(sol.GetRoute(), Route::kVerticalEquilibrium) << r[0] << " " << r[8];
  }
}

TEST(TartakovskyNeuman2007, HeldByTheWaterTableAtTheStorativitysLowerLimit) {
  // tests/data/solutions/tartakovsky_neuman2007_held.csv (gen_tartakovsky_neuman2007_held.py,
  // mpmath): at S = 1e-20, before the water table has moved (t_y = 1e-8), the elastic response
  // is that of a slab under a fixed head, which falls like e^(-pi sqrt(beta) / 2) with the
  // distance (b = 1, Kz/Kr = 1, T = Sy = 1, kD = 5; the range sweep's screens). The bound of
  // the transform's spectral form gives the floor at once where the references lie below it
  // (beta = 625, 2e-18), and leaves the Hankel integral wherever they lie above it (down to
  // 6.4e-15 at beta = 400, 30 times the floor; the integral's own noise there is some 1e-9).
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_held.csv");
  ASSERT_FALSE(rows.empty());
  using Route = CSolTartakovskyNeuman2007::Route;
  for (const auto& r : rows) {
    const double beta = r[0], sD = r[6];
    const WellPair pair = FarPair(std::sqrt(beta), r[1], r[2], static_cast<int>(r[3]), r[4], r[5]);
    CSolTartakovskyNeuman2007 sol;
    const double v = 4.0 * kPi * Evaluate(sol, {0.0, 1.0, 1e-20, 1.0, 1.0, 5.0}, pair, 1e-8 * beta);
    EXPECT_EQ(sol.GetRoute() == Route::kSpectralBound, sD < kTiny) << beta << " " << r[3];
    if (sD < kTiny) {
      EXPECT_EQ(v, kTiny) << beta << " " << r[3];
    }
  }
  // The range sweep's far distance-drawdown points, 1e4 and 1e6 from the well at t = 100 in
  // b = 50 (T = 1, Sy = 0.1, Kz/Kr = 1, kD = 5), the wells fully penetrating or screened over
  // 10-20 and 20-30 of b: the floor without a Hankel interval (0.8 to 17 ms with them, 4 us).
  for (const double r : {1e4, 1e6})
    for (const bool bScreened : {false, true}) {
      WellPair pair = bScreened ? FarPair(r, 0.2, 0.4, 1, 0.4, 0.6) : FarPair(r, 0.0, 1.0, 0, 0.0, 1.0);
      pair.b = 50.0;
      pair.dSrcTop *= 50.0;
      pair.dSrcBottom *= 50.0;
      pair.dObsTop *= 50.0;
      pair.dObsBottom *= 50.0;
      CSolTartakovskyNeuman2007 sol;
      EXPECT_EQ(4.0 * kPi * Evaluate(sol, {0.0, 1.0, 1e-20, 0.1, 1.0, 5.0}, pair, 100.0), kTiny) << r;
      EXPECT_EQ(sol.GetRoute(), Route::kSpectralBound) << r << " " << bScreened;
      EXPECT_EQ(sol.GetIntervalCount(), 0) << r << " " << bScreened;
    }
}

TEST(TartakovskyNeuman2007, SmallRemainderOfItsIntervalsByFixedRules) {
  // tests/data/solutions/tartakovsky_neuman2007_remainder.csv
  // (gen_tartakovsky_neuman2007_remainder.py, mpmath): far from the well against the
  // thickness, at S and kD near their lower limits, the water table holds the elastic response
  // and the drawdown is all but nil, while the Hankel integral's intervals are of order 1. The
  // adaptive pass's subdivisions changed from one interval to the next and its sum never
  // settled (200 intervals, 1.5..3.8 ms a value in the range sweep); after kAdaptiveIntervals
  // fixed rules take the sum again, and it ends where its changes are the rounding Stehfest's
  // weights magnify. Its value stays within that noise, 2e-10, of the reference.
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_remainder.csv");
  ASSERT_FALSE(rows.empty());
  for (const auto& r : rows) {
    CSolTartakovskyNeuman2007 sol;
    const double v = SD(sol, r[0], r[1], r[2], r[4], r[3]);
    EXPECT_NEAR(v, r[5], 2e-10) << r[0] << " " << r[4];
    EXPECT_EQ(sol.GetRoute(), CSolTartakovskyNeuman2007::Route::kHankelFixed) << r[4];
    EXPECT_LT(sol.GetIntervalCount(), 120) << r[4];
  }
}

TEST(TartakovskyNeuman2007B, WaterTableFarAboveTheScreenAgainstTheWellsRadius) {
  // tests/data/solutions/tartakovsky_neuman2007_far_screens.csv
  // (gen_tartakovsky_neuman2007_far_screens.py, mpmath at 30 digits): the water table's part
  // W of the transform at the face of the range sweep's screened well (b = 50, r_w = 0.1, the
  // screen 10..20 deep, no casing), at real p where the screen's depth below the water table
  // is 8 to 40 times 1 / (2 sqrt(p / beta_w)): W falls from 1e-6 of the whole to far below its
  // rounding, where it is left out. The transform less the Dougherty-Babu one of the same S,
  // Kz/Kr and radii is W, to its rounding against the whole (a thin well at small Kz/Kr, a
  // slowly and a quickly draining zone). Where W counts, the Hankel integral's decades leave
  // up to 1e-6 of it (9e-7 at the slowly draining zone's exponent 12).
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_far_screens.csv");
  ASSERT_EQ(rows.size(), 21u);
  int nBelowRounding = 0;
  for (const auto& r : rows) {
    const double S = r[0], Sy = r[1], KzKr = r[2], k = r[3], p = r[8], W = r[9];
    WellPair face = ScreenedPair(r[4], 0.0, r[6] * r[4], r[7] * r[4], 1, r[6] * r[4], r[7] * r[4], 0.0);
    face.rw = r[5];
    CSolTartakovskyNeuman2007B sol;
    SDB(sol, face, 0.0, {S, Sy, KzKr, k}, 1.0);
    CSolDoughertyBabu1984 confined;
    confined.SetThickness(face.b);
    confined.SetObservationWell({face.xo, face.yo, 0.0, 0.05, 0.0, 0.0, face.dObsTop, face.dObsBottom,
                                 face.dObsDepth, face.nObsPen});
    confined.m_bPartialPenetrationOn = true;
    const std::vector<double> v = {0.0, 1.0, S, KzKr, 0.0, face.rw, 0.0};
    confined.SetParameters(v.data(), 1.0);
    confined.SetPumpingWell(
        {face.xs, face.ys, 0.0, face.rw, 0.0, 0.0, face.dSrcTop, face.dSrcBottom, 0.0, face.nSrcPen});
    confined.SetTimeReference(1.0, 0.0, 1.0, 0.0, 1e30);
    confined.EvaluateAt(1.0);
    const double F0 = confined.LaplaceSolution(p, 0);
    const double F = sol.LaplaceSolution(p, 0);
    EXPECT_NEAR(F - F0, W, 2e-6 * std::abs(W) + 4e-16 * std::abs(F0)) << S << " " << KzKr << " " << p;
    if (std::abs(W) < 1e-16 * std::abs(F0)) ++nBelowRounding;
  }
  EXPECT_GE(nBelowRounding, 3);
}

TEST(TartakovskyNeuman2007, LongBeforeTheWaterTableIsFelt) {
  // tests/data/solutions/tartakovsky_neuman2007_early.csv (gen_tartakovsky_neuman2007_early.py,
  // mpmath): the range sweep's wells (b = 50, 10 from the well) while the water table has not
  // moved where it counts, the drawdown the confined one. Kind 0: the screens 10-20 and 20-30
  // at the box's corner of lower limits (Kz/Kr = 1e-10), where the source reaches the
  // observation well's screen only across their common end, 1e-18 to 1e-4 of W(u) (a closed
  // form); the Hankel integral of the whole transform left its noise of W(u) against the
  // partial-penetration terms that cancel it, the floor and up to 1e6 times the drawdown by
  // turns. Kind 1: the fully penetrating source and a piezometer 0.5 deep, Theis's W(u) at u
  // from 32 to 3, where the integral summed some 1e-6 of noise (1e9 times W(32)). The water
  // table's change reaches neither observation within e^-400: the confined drawdown, no integral.
  const auto rows = test::ReadReferenceTable("../solutions/tartakovsky_neuman2007_early.csv");
  ASSERT_EQ(rows.size(), 10u);
  for (const auto& r : rows) {
    WellPair pair = SweepScreens(10.0, r[0] == 0.0 ? 1 : 0);
    if (r[0] == 1.0) {
      pair.bPartialPenetration = true;
      pair.nObsPen = 2;
      pair.dObsDepth = 0.5;
    }
    CSolTartakovskyNeuman2007 sol;
    const double T = r[1], t = r[6], sD = r[7];
    const double v = 4.0 * kPi * T * Evaluate(sol, {0.0, T, r[2], r[3], r[4], r[5]}, pair, t);
    EXPECT_EQ(sol.GetRoute(), CSolTartakovskyNeuman2007::Route::kConfined) << r[0] << " " << t;
    EXPECT_EQ(sol.GetIntervalCount(), 0) << r[0] << " " << t;
    if (sD < kTiny) {
      EXPECT_EQ(v, kTiny) << r[0] << " " << t;
    } else {
      EXPECT_NEAR(v, sD, (r[0] == 0.0 ? 1e-8 : 1e-7) * sD) << r[0] << " " << t;
    }
  }
}

}  // namespace sol_tartakovsky_neuman2007_test

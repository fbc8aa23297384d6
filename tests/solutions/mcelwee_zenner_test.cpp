// McElwee-Zenner (1998) against independent integrations of its well equation
//   (H + beta + w)/g w'' + tau (1 + G) w' + (Lk/g) |w'| w' + w = 0:
// the classical Runge-Kutta method on a fine fixed step here, and reference heads
// computed apart (tests/data/solutions/gen_mcelwee_zenner_reference.py).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "fake_host.h"
#include "platform/math_constants.h"
#include "solutions/slug_test_well.h"
#include "solutions/sol_mcelwee_zenner1998.h"

namespace mcelwee_zenner_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using test::SlugTestWell;

namespace {

struct Model {
  double K = 1e-2, beta = 0.0, A = 0.0, v0 = 0.0;
  SlugTestWell w;
  double rp = 0.0;
  double zt = 0.0;

  void Load(CSolMcElweeZenner1998& sol) const {
    const double p[] = {0.0, K, beta, A, v0};
    w.LoadInto(sol, p);
    sol.m_src.dPackerRadius = rp;
    sol.m_dTransducerDepth = zt;
    sol.m_strTimeUnit = "sec";
  }
};

// Runge-Kutta reference: w, w' and w'' at the times asked for (ascending).
struct Reference {
  std::vector<double> w, v, a;
};
Reference Integrate(const Model& m, double F, const std::vector<double>& times, double h = 1e-4) {
  const SlugTestWell& s = m.w;
  const double L = s.dBottom - s.dTop, rc = s.rc, g = s.g, nu = s.nu, H = s.H;
  const double tau = rc * rc / (2.0 * F * L * m.K);
  const double rt = m.rp > 0.0 ? m.rp : s.rc;
  auto accel = [&](double x, double v) {
    double G = s.bFriction ? 8.0 * nu * (x + H) / (g * tau * rc * rc) : 0.0;
    double Lk = 0.0;
    if (std::fabs(2.0 * v * rc * rc / (rt * nu)) >= 3400.0) {
      G = 0.0;
      Lk = m.rp > 0.0 ? m.A : m.A * (x + H - L);
    }
    return -(tau * (1.0 + G) * v + Lk / g * std::fabs(v) * v + x) * g / (H + m.beta + x);
  };
  Reference r;
  double x = s.H0, v = m.v0, t = 0.0;
  for (double tt : times) {
    while (t < tt - 1e-12) {
      const double dt = std::min(h, tt - t);
      const double k1x = v, k1v = accel(x, v);
      const double k2x = v + dt / 2 * k1v, k2v = accel(x + dt / 2 * k1x, v + dt / 2 * k1v);
      const double k3x = v + dt / 2 * k2v, k3v = accel(x + dt / 2 * k2x, v + dt / 2 * k2v);
      const double k4x = v + dt * k3v, k4v = accel(x + dt * k3x, v + dt * k3v);
      x += dt / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
      v += dt / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
      t += dt;
    }
    r.w.push_back(x);
    r.v.push_back(v);
    r.a.push_back(accel(x, v));
  }
  return r;
}

const std::vector<double> kTimes = {0.05, 0.3, 1.0, 2.37, 5.0, 8.123, 12.0, 20.0, 30.0};

TEST(McElweeZenner, LaminarColumnFollowsTheWellEquation) {
  Model m;
  m.beta = 1.5;
  m.v0 = -0.05;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  const Reference ref = Integrate(m, sol.GetAuxValue(), kTimes);
  for (size_t i = 0; i < kTimes.size(); ++i)
    EXPECT_NEAR(sol.DimensionlessDrawdown(kTimes[i]), ref.w[i] / m.w.H0, 1e-3) << kTimes[i];
  // It oscillates: the head crosses zero within the record.
  double dMin = 1.0;
  for (size_t i = 0; i < kTimes.size(); ++i) dMin = std::min(dMin, ref.w[i]);
  EXPECT_LT(dMin, 0.0);
}

TEST(McElweeZenner, TurbulentLossesAndFrictionFollowTheWellEquation) {
  for (const double rp : {0.0, 0.04}) {
    Model m;
    m.A = 4.0;
    m.rp = rp;
    m.w.nu = 1e-6;
    m.w.bFriction = true;
    CSolMcElweeZenner1998 sol;
    m.Load(sol);
    const Reference ref = Integrate(m, sol.GetAuxValue(), kTimes);
    for (size_t i = 0; i < kTimes.size(); ++i)
      EXPECT_NEAR(sol.DimensionlessDrawdown(kTimes[i]), ref.w[i] / m.w.H0, 3e-3) << rp << " " << kTimes[i];
  }
}

TEST(McElweeZenner, TransducerBelowTheLevelReadsPressure) {
  Model m;
  m.zt = 3.0;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  const Reference ref = Integrate(m, sol.GetAuxValue(), kTimes);
  for (size_t i = 1; i < kTimes.size(); ++i) {
    const double p = ref.w[i] + ((ref.w[i] + m.zt) * ref.a[i] - ref.v[i] * ref.v[i] / 2.0) / m.w.g;
    EXPECT_NEAR(sol.DimensionlessDrawdown(kTimes[i]), p / m.w.H0, 1e-3) << kTimes[i];
  }
}

TEST(McElweeZenner, OneIntegrationServesEveryObservation) {
  Model m;
  m.A = 2.0;
  m.w.nu = 1e-6;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  // Read backwards from the largest time: the first read integrates, the rest only read.
  std::vector<double> values;
  for (int i = 200; i >= 1; --i) values.push_back(sol.DimensionlessDrawdown(0.15 * i));
  const size_t nSteps = sol.GetTrajectorySteps();
  EXPECT_LE(nSteps, static_cast<size_t>(30.0 / 0.01) + 6);
  // Each read follows the well equation, whether it lies on a step or between.
  std::vector<double> times;
  for (int i = 1; i <= 200; i += 7) times.push_back(0.15 * i);
  const Reference ref = Integrate(m, sol.GetAuxValue(), times);
  for (size_t k = 0; k < times.size(); ++k) {
    const int i = 1 + 7 * static_cast<int>(k);
    EXPECT_NEAR(values[static_cast<size_t>(200 - i)], ref.w[k] / m.w.H0, 2e-6) << times[k];
  }
  // A read between the steps agrees with a trajectory integrated to it alone.
  CSolMcElweeZenner1998 fresh;
  m.Load(fresh);
  EXPECT_NEAR(sol.DimensionlessDrawdown(7.0), fresh.DimensionlessDrawdown(7.0), 1e-7);
  EXPECT_EQ(sol.GetTrajectorySteps(), nSteps);
  // New parameters start a new trajectory.
  const double p[] = {0.0, 2e-2, 0.0, 2.0, 0.0};
  sol.SetParameters(p, 1.0);
  EXPECT_NE(sol.DimensionlessDrawdown(1.0), values[200 - 7]);
}

// Late times: the column at rest reads 0 without stepping on to t, and a slow column
// is read forward and back from the steps it took.
// The reference is the linear column without losses, m w'' + tau w' + w = 0 with
// m = (H + beta)/g (the w in m changes the slow decay by m/tau^2 ~ 1e-8 here).
double LinearColumn(const Model& m, double F, double t) {
  const SlugTestWell& s = m.w;
  const double tau = s.rc * s.rc / (2.0 * F * (s.dBottom - s.dTop) * m.K);
  const double mass = (s.H + m.beta) / s.g;
  const double d = std::sqrt(tau * tau - 4.0 * mass);
  const double l1 = (-tau + d) / (2.0 * mass), l2 = (-tau - d) / (2.0 * mass);
  // w(0) = H0, w'(0) = 0.
  return (l2 * std::exp(l1 * t) - l1 * std::exp(l2 * t)) / (l2 - l1);
}

TEST(McElweeZenner, LateTimesOfADecayedColumnAreZero) {
  Model m;  // an oscillation whose amplitude decays as exp(-t tau g / (2 (H + beta)))
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  const double tau = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * m.K);
  const double mass = (m.w.H + m.beta) / m.w.g;
  ASSERT_LT(tau * tau, 4.0 * mass);
  const double tRest = std::log(1e300) * 2.0 * mass / tau;  // the amplitude reaches 1e-300 H0
  ASSERT_LT(tRest, 1e4);
  for (const double t : {3.2e5, 1e4, 1e7, 1e12, 1e300}) {
    const double v = sol.DimensionlessDrawdown(t);
    EXPECT_EQ(v, 0.0) << t;
  }
  // Stepping stopped where the column came to rest, not at the times asked for, and
  // took steps that grow as the column becomes linear.
  EXPECT_LT(sol.GetTrajectorySteps(), 20000u);
  // Before rest the values follow the well equation relative to the envelope of the
  // oscillation, at every scale.
  const std::vector<double> times = {0.5, 3.0, 20.0, 600.0, 1500.0, 3000.0};
  const Reference ref = Integrate(m, sol.GetAuxValue(), times, 1e-3);
  for (size_t i = 0; i < times.size(); ++i) {
    const double envelope = std::exp(-tau * times[i] / (2.0 * mass));
    EXPECT_NEAR(sol.DimensionlessDrawdown(times[i]), ref.w[i] / m.w.H0, 1e-6 * envelope) << times[i];
  }
}

TEST(McElweeZenner, SlowColumnIsReadForwardAndBack) {
  Model m;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  // K giving tau = 1e4 s: the head is still large at 1.2e5 s.
  m.K = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * 1e4);
  m.Load(sol);
  const double F = sol.GetAuxValue();
  const double tCap = 2e4;
  // Ascending, then back between the steps already taken, then on.
  for (const double t : {1e3, tCap - 0.013, tCap + 0.021, 2.5e4, 6.3e4, tCap + 0.0371, 4.4e4, 1.2e5}) {
    const double v = sol.DimensionlessDrawdown(t);
    const double ref = LinearColumn(m, F, t) / 1.0;
    EXPECT_NEAR(v, ref, 1e-6 * ref) << t;
  }
}

TEST(McElweeZenner, StartAndShortTimes) {
  Model m;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  EXPECT_EQ(sol.DimensionlessDrawdown(0.0), 1.0);
  EXPECT_EQ(sol.DimensionlessDrawdown(-2.0), 1.0);
  // Below ten base steps the time still takes ten steps of its own.
  const std::vector<double> t = {0.003, 0.02, 0.07};
  const Reference ref = Integrate(m, sol.GetAuxValue(), t);
  for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(sol.DimensionlessDrawdown(t[i]), ref.w[i] / m.w.H0, 1e-6);
  // The base step follows the time unit.
  sol.m_strTimeUnit = "min";
  EXPECT_DOUBLE_EQ(sol.BaseStep(), 0.01 / 60.0);
  sol.m_strTimeUnit = "day";
  EXPECT_DOUBLE_EQ(sol.BaseStep(), 0.01 / 86400.0);
}

TEST(McElweeZenner, RecordAndIdentity) {
  solution_tests::CFakeHost host;
  host.m_values[kSlotThickness] = 10.0;
  host.m_values[kSlotTransmissivity] = 0.2;
  host.m_values[kSlotColumnExtension] = 1.5;
  host.m_values[kSlotLossCoefficient2] = 7.0;
  CSolMcElweeZenner1998 sol;
  ASSERT_EQ(sol.InitParameters(host), 4);
  const ParamRecord& rec = host.m_rec;
  EXPECT_DOUBLE_EQ(rec.m_paramValues[1], 0.02);
  EXPECT_EQ(rec.m_paramNames[2], "\xC3\x9F");
  EXPECT_EQ(rec.m_paramValues[2], 1.5);
  EXPECT_EQ(rec.m_paramNames[3], "A");
  EXPECT_EQ(rec.m_paramNames[4], "v(0)");
  EXPECT_EQ(rec.m_paramNames[5], "A2");
  EXPECT_EQ(rec.m_paramValues[5], 7.0);
  EXPECT_EQ(rec.m_familyParams[1], 2);
  EXPECT_EQ(sol.GetCode(), 0x11400u);
  EXPECT_EQ(sol.GetTitle(), "Confined\tMcElwee-Zenner (1998) nonlinear");
  EXPECT_EQ(sol.GetShortName(), "McElwee-Zenner");
  double p[] = {0.0, 1.0, 2.0, 3.0, 4.0};
  EXPECT_EQ(sol.MatchFromPoints(p, 1.0, 2.0, 3.0, 4.0), 1);
  EXPECT_EQ(p[1], 1.0);
}

}  // namespace

// A column that has come to rest is not integrated further: a time far beyond the
// trajectory's cap reads 0 from the steps it took to rest, not from stepping anew from 0.
TEST(McElweeZenner, AColumnAtRestIsNotIntegratedFurther) {
  Model m;
  m.beta = 1.5;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  const double h = sol.DimensionlessDrawdown(30.0);
  EXPECT_GT(std::fabs(h), 1e-6);
  // By t = 1e3 the scheme's own head is some 1e-38 (the exact jump of the laminar recurrence), later it is 0.
  EXPECT_LT(std::fabs(sol.DimensionlessDrawdown(1e3)), 1e-12 * std::fabs(h));
  for (const double t : {3.2e5, 1e7}) EXPECT_EQ(sol.DimensionlessDrawdown(t), 0.0) << t;
  EXPECT_LT(sol.GetTrajectorySteps(), 100000u);
  EXPECT_EQ(sol.DimensionlessDrawdown(30.0), h);
}

// Heads at points of their own, front to tail, computed apart from the library
// (tests/data/solutions/gen_mcelwee_zenner_reference.py): turbulent losses with
// viscous friction, a packer with a moving start, and overdamped (stiff) columns
// with and without losses, the last from the closed form of the damped oscillator.
// The time constant tau = rc^2 / (2 F L K) is set through K.
TEST(McElweeZenner, FollowsReferenceHeadsFromFrontToTail) {
  struct Case {
    const char* name;
    double tau, beta, A, nu, rp, v0;
    bool bFriction;
    std::vector<std::pair<double, double>> heads;  // t, w/H0
    double dTol;                                   // of H0, and relative
  };
  const Case cases[] = {
      {"turbulent with friction", 0.08, 0.7, 3.0, 1e-6, 0.0, 0.0, true,
       {{0.37, 9.690095195347e-01},
        {2.9, 7.212000264635e-02},
        {11.3, 1.037118435462e-01},
        {27.6, 7.664085042526e-02},
        {61, -3.741564119427e-02}},
       3e-6},
      {"packer", 0.15, -2.0, 10.0, 1e-6, 0.03, -0.1, false,
       {{0.21, 9.472339828676e-01},
        {1.7, 1.762580073576e-01},
        {6.4, 5.910268921822e-02},
        {19.5, -6.469731573111e-02},
        {44, 2.763507080773e-02}},
       3e-6},
      {"overdamped with friction", 50.0, 0.0, 2.0, 1e-6, 0.0, 0.0, true,
       {{0.6, 9.888914064057e-01},
        {9, 8.358645678670e-01},
        {77, 2.143312205269e-01},
        {210, 1.496469331387e-02},
        {330, 1.355331863607e-03}},
       1e-7},
      {"overdamped", 400.0, 0.0, 0.0, 0.0, 0.0, -0.002, false,
       {{0.3, 0.99924262945654466},
        {5, 0.98757009023936438},
        {150, 0.68728073723011437},
        {1800, 0.011108274383262806},
        {2700, 0.0011707699277610083}},
       1e-6},
  };
  for (const Case& c : cases) {
    Model m;
    m.beta = c.beta, m.A = c.A, m.rp = c.rp, m.v0 = c.v0;
    m.w.nu = c.nu;
    m.w.bFriction = c.bFriction;
    CSolMcElweeZenner1998 sol;
    m.Load(sol);
    m.K = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * c.tau);
    m.Load(sol);
    for (const auto& [t, ref] : c.heads) {
      const double v = sol.DimensionlessDrawdown(t);
      EXPECT_NEAR(v, ref, c.dTol * std::max(1.0, 1e3 * std::fabs(ref))) << c.name << " t " << t;
      // Down to 1e-3 H0 within a tenth of the relative error a fit may suffer.
      if (std::fabs(ref) >= 1e-3) {
        EXPECT_LT(std::fabs(v / ref - 1.0), 3e-5) << c.name << " t " << t;
      }
    }
  }
}

// The cost of a value does not grow with t: an overdamped column of tau = 400 s,
// still moving at 1e4 s, is followed to 1e6 s (and read beyond) in a few thousand
// steps, and its heads stay positive.
TEST(McElweeZenner, LateTimesCostBoundedSteps) {
  Model m;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  m.K = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * 400.0);
  m.Load(sol);
  double prev = 1.0;
  for (const double t : {10.0, 1e3, 1e4, 3.2e5, 1e6, 1e9, 1e300}) {
    const double v = sol.DimensionlessDrawdown(t);
    EXPECT_GE(v, 0.0) << t;
    EXPECT_LE(v, prev) << t;
    prev = v;
  }
  EXPECT_LT(sol.GetTrajectorySteps(), 5000u);
  EXPECT_EQ(sol.DimensionlessDrawdown(1e300), 0.0);
}

// Strong turbulent losses slow the column below the critical velocity, where the
// laminar flow lets it speed up again: it slides at |v| = vc, its head falling in
// a straight line, and is followed in a few steps instead of ever shorter
// alternations. The Runge-Kutta reference alternates on its fine step.
TEST(McElweeZenner, ColumnSlidesAtTheCriticalVelocity) {
  Model m;
  m.K = 1e-3;
  m.beta = -5.0;
  m.A = 100.0;
  m.v0 = -1.0;
  m.w.nu = 1e-6;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  const std::vector<double> times = {0.2, 1.0, 3.0, 6.0, 9.0};
  const Reference ref = Integrate(m, sol.GetAuxValue(), times, 1e-5);
  for (size_t i = 0; i < times.size(); ++i)
    EXPECT_NEAR(sol.DimensionlessDrawdown(times[i]), ref.w[i] / m.w.H0, 1e-4) << times[i];
  EXPECT_LT(sol.GetTrajectorySteps(), 2000u);
  // The slide (from about 3.5 s to 10 s): the head falls at the critical velocity.
  const double vc = 3400.0 * m.w.rc * 1e-6 / (2.0 * m.w.rc * m.w.rc);
  const double h4 = sol.DimensionlessDrawdown(4.0), h9 = sol.DimensionlessDrawdown(9.0);
  EXPECT_NEAR((h4 - h9) * m.w.H0 / 5.0, vc, 1e-9 * vc);
}

// A slug test's head never leaves -1..1 and stays finite however late it is read:
// the column may oscillate, but it only loses energy. Columns at the ends of the
// parameters' ranges, each against its closed form:
//   - nearly no flow to the formation (tau = 1e17 s): the slow root of the damped
//     oscillator, w = H0 exp(-t / tau) (its mass changes that by m / tau^2 ~ 1e-35);
//   - a beta that leaves the column no length (beta = -1e20 m): a column without
//     inertia, tau w' + w = 0;
//   - a nearly undamped small slug (tau = 1e-6 s, H0 = 1e-9 m: linear), read long after
//     the steps a trajectory may take are spent: the damped oscillation of the column
//     of length H + beta.
TEST(McElweeZenner, HeadsStayBoundedAtVeryLateTimesAtTheRangeLimits) {
  struct Case {
    const char* name;
    double tau, beta, H0;
    double dTol;  // of H0
  };
  const Case cases[] = {
      {"almost no flow to the formation", 1e17, 0.0, 0.5, 1e-12},
      {"column without length", 30.0, -1e20, 0.5, 1e-7},
      {"nearly undamped", 1e-6, 0.0, 1e-9, 1e-5},
  };
  const std::vector<double> times = {0.3, 7.0, 1e3, 1e5, 3.3e5, 1e6, 1e8, 1e12};
  for (const Case& c : cases) {
    Model m;
    m.beta = c.beta;
    m.w.H0 = c.H0;
    CSolMcElweeZenner1998 sol;
    m.Load(sol);
    m.K = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * c.tau);
    m.Load(sol);
    const double mass = std::max(m.w.H + c.beta, 0.0) / m.w.g;
    for (const double t : times) {
      double ref = 0.0;
      if (mass == 0.0 || c.tau * c.tau > 4.0 * mass) {
        ref = std::exp(-t / c.tau);
      } else {
        const double gamma = c.tau / (2.0 * mass), omega = std::sqrt(1.0 / mass - gamma * gamma);
        ref = std::exp(-gamma * t) * (std::cos(omega * t) + gamma / omega * std::sin(omega * t));
      }
      const double v = sol.DimensionlessDrawdown(t);
      ASSERT_TRUE(std::isfinite(v)) << c.name << " t " << t;
      EXPECT_LE(std::fabs(v), 1.0) << c.name << " t " << t;
      EXPECT_NEAR(v, ref, c.dTol) << c.name << " t " << t;
    }
  }
  // The same nearly undamped column with a slug of 0.5 m on its 20 m (nonlinear) spends the steps a trajectory may take within 1e5 s; its heads
  // beyond stay within the energy it started with.
  Model m;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  m.K = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * 1e-6);
  m.Load(sol);
  for (const double t : {1e3, 1e5, 3.3e5, 1e6, 1e8, 1e12}) {
    const double v = sol.DimensionlessDrawdown(t);
    ASSERT_TRUE(std::isfinite(v)) << t;
    EXPECT_LE(std::fabs(v), 1.0) << t;
  }
  EXPECT_EQ(sol.GetTrajectorySteps(), CSolMcElweeZenner1998::kMaxTrajectorySteps);
}

}  // namespace mcelwee_zenner_test

namespace mcelwee_zenner_test {
namespace {

// A slide ends where the laminar losses at the critical velocity balance the head,
// so that in rounding the laminar flow may still seem to speed the column up there
// and the turbulent one to stop it at once. The column goes on laminar from that
// end and its trajectory keeps moving, whatever the rounding of the parameters: it
// used to be held there in steps of no length until the steps a trajectory may take
// were spent. A column at the extremes of the parameters' ranges (a beta that
// leaves it no length, losses and a start far above the critical velocity) in the
// slug data set the catalogue is swept on (minutes: g and nu per minute): it slides
// from w ~ H0 down to w_end = tau (1 + G(w_end)) vc, then relaxes as the massless
// laminar column tau (1 + dG (w + H)) w' + w = 0, whose solution is
//   tau (1 + dG H) ln(w / w_end) + tau dG (w - w_end) = -(t - t_end)
// (its mass, floored at 1e-6 of the column, changes the rate by some 1e-3).
TEST(McElweeZenner, ASlidesEndGoesOnLaminarAtEveryRounding) {
  Model m;
  m.w.b = 50.0, m.w.dTop = 5.0, m.w.dBottom = 15.0, m.w.H0 = 1.0, m.w.H = 15.0;
  m.w.g = 115825.166352, m.w.nu = 7.7498270208e-4, m.w.bFriction = true;
  m.beta = -7.36121e19, m.A = 5.11327e19, m.v0 = 9.54828e19;
  const double vc = 3400.0 * m.w.rc * m.w.nu / (2.0 * m.w.rc * m.w.rc);
  for (int k = 0; k < 24; ++k) {
    m.K = 15485.9 * (1.0 + 1e-12 * k);
    CSolMcElweeZenner1998 sol;
    m.Load(sol);
    const double L = m.w.dBottom - m.w.dTop;
    const double tau = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * L * m.K);
    const double dG = 8.0 * m.w.nu / (m.w.g * tau * m.w.rc * m.w.rc);
    const double wEnd = tau * vc * (1.0 + dG * m.w.H) / (1.0 - tau * vc * dG);
    const double tEnd = (m.w.H0 - wEnd) / vc;
    ASSERT_GT(wEnd, 0.0);
    ASSERT_LT(wEnd, 0.05);
    // On the slide's line (it starts within 1e-8 min: vc 1e-8 = 2.6e-7 m), then relaxing laminar.
    EXPECT_NEAR(sol.DimensionlessDrawdown(0.5 * tEnd), m.w.H0 - vc * 0.5 * tEnd, 1e-6) << k;
    const double t = tEnd + 0.003;
    double w = wEnd;  // Newton on the massless column's closed form
    for (int i = 0; i < 60; ++i) {
      const double f = tau * (1.0 + dG * m.w.H) * std::log(w / wEnd) + tau * dG * (w - wEnd) + (t - tEnd);
      const double df = tau * (1.0 + dG * m.w.H) / w + tau * dG;
      w = std::max(w - f / df, 0.5 * w);
    }
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), w / m.w.H0, 0.05 * w) << k;
    EXPECT_LT(sol.GetTrajectorySteps(), 20000u) << k;
    const double late = sol.DimensionlessDrawdown(1.0);
    EXPECT_GE(late, 0.0) << k;
    EXPECT_LT(late, 1e-30) << k;
    EXPECT_LT(sol.GetTrajectorySteps(), 20000u) << k;
  }
}

}  // namespace
}  // namespace mcelwee_zenner_test

namespace mcelwee_zenner_test {
namespace {

// A column thrown far above the critical velocity whose turbulent losses hold sway
// (a packer, so Lk = A; a long column, so that its length M = H + beta + w hardly
// changes; a large K, so tau v is nothing beside them): v' = -c v |v| with
// c = A / M, whose solution is v = v0 / (1 + c v0 t), w = H0 + ln(1 + c v0 t) / c.
// Its velocity falls by six decades here, which steps in 1/v follow in a few dozen
// steps (in v each step took it down by a fraction of a percent: some 1500 steps).
TEST(McElweeZenner, TurbulentLossesThatHoldSwayFollowTheirClosedForm) {
  Model m;
  m.K = 1.0;
  m.beta = 1e12;
  m.A = 1e10;
  m.v0 = 1e8;
  m.rp = 0.04;
  m.w.nu = 1e-6;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  const double c = m.A / (m.w.H + m.beta + m.w.H0);
  for (const double t : {1e-6, 3e-5, 1e-3, 0.02, 0.5}) {
    const double w = m.w.H0 + std::log1p(c * m.v0 * t) / c;
    // The steps in v left 3e-8 of the head here.
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), w / m.w.H0, 1e-8 * w) << t;
  }
  EXPECT_LT(sol.GetTrajectorySteps(), 200u);
}

// The class of steps that do not move the clock: a column whose turbulent loss has
// turned negative (no packer, Lk = A (w + H - L) < 0 once w < L - H) is driven to
// infinity in a finite time. Near that time the steps fall below the clock's
// resolution, or to the shortest step while still missing the tolerance; the
// trajectory ends there, as one whose coefficients overflow, instead of being held
// in such steps until their cap.
TEST(McElweeZenner, AColumnDrivenToInfinityEndsItsTrajectory) {
  struct Case {
    double K, beta, A, v0;
  };
  const Case cases[] = {
      {164.74482903723194, 5.5675660441885934e19, 6.1241238847863431e19, -9.2691073603477602e19},
      {1.18901023245054e-14, 6.3319261431033823e19, 1.2784902806131962e19, -3.7162453941333164e19},
  };
  for (const Case& c : cases) {
    Model m;
    m.w.b = 50.0, m.w.dTop = 5.0, m.w.dBottom = 15.0, m.w.H0 = 1.0, m.w.H = 15.0;
    m.w.g = 115825.166352, m.w.nu = 7.7498270208e-4, m.w.bFriction = true;
    m.beta = c.beta, m.A = c.A, m.v0 = c.v0;
    for (int k = 0; k < 24; ++k) {
      m.K = c.K * (1.0 + 1e-12 * k);
      CSolMcElweeZenner1998 sol;
      m.Load(sol);
      for (const double t : {1e-4, 1.0, 1e6}) {
        sol.ClearNoValue();
        EXPECT_TRUE(std::isfinite(sol.DimensionlessDrawdown(t))) << c.K << " " << k << " t " << t;
        EXPECT_LT(sol.GetTrajectorySteps(), 20000u) << c.K << " " << k << " t " << t;
      }
      // Long after it ran away there is no head to give, and the user is told why
      // rather than shown a column at rest.
      EXPECT_NE(sol.NoValueReason().find("could not be followed"), std::string::npos) << c.K << " " << k;
    }
  }
}

// The class of runaways on either side of their boundary, against scipy's DOP853 at
// rtol 1e-13 (tests/data/solutions/gen_mcelwee_zenner_runaway.py): a long column (beta =
// 1000 m) started 20 m down, below L - H = -19 m, where its turbulent loss is negative,
// and thrown further down at v0. Faster than 0.924149969520462 m/s the loss drives it
// to infinity at t*; slower, it turns and swings back. Either side of that boundary
// must hold whatever the rounding (the parameters are moved by some ulps): a runaway
// used to be stepped through, at the shortest step or through 1/v = 0, into a finite
// column far from any the model gives, and shown as such.
TEST(McElweeZenner, ARunawayIsToldOnEitherSideOfItsBoundary) {
  struct Case {
    double v0;
    double tStar;                                  // 0: the column swings back
    std::vector<std::pair<double, double>> heads;  // t, w/H0
  };
  const Case cases[] = {
      {-0.9, 0.0,
       {{0.5, 1.0218211984550e+00}, {2.0, 1.0804706575804e+00}, {6.0, 1.1863152722311e+00}, {20.0, 5.5354826468805e-01}}},
      {-0.92, 0.0,
       {{0.5, 1.0223492210117e+00}, {2.0, 1.0832154266973e+00}, {6.0, 1.2147919738403e+00}, {20.0, 5.3602134619286e-01}}},
      {-0.93, 8.3950013907747e+00, {{0.5, 1.1663780081635e+00}, {0.99, 1.4346900502093e+00}}},
      {-1.0, 5.1332205096636e+00, {{0.5, 1.1216151094049e+00}, {0.99, 1.3954817163947e+00}}},
      {-5.0, 6.3212108569453e-01, {{0.5, 1.0903449456017e+00}, {0.99, 1.3717945880003e+00}}},
      {-1000.0, 3.1275397799712e-03, {{0.5, 1.0898365994292e+00}, {0.99, 1.3714324807665e+00}}},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 8; ++k) {
      Model m;
      m.w.H0 = -20.0, m.w.nu = 1e-6;
      m.beta = 1000.0, m.A = 100.0 * (1.0 + 1e-13 * k), m.v0 = c.v0;
      CSolMcElweeZenner1998 sol;
      m.Load(sol);
      m.K = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * 1e-3);
      m.Load(sol);
      // A runaway's heads are read at fractions of t*.
      for (const auto& [t, ref] : c.heads) {
        const double tt = c.tStar > 0.0 ? t * c.tStar : t;
        EXPECT_NEAR(sol.DimensionlessDrawdown(tt), ref, 1e-5) << c.v0 << " " << k << " t " << tt;
      }
      EXPECT_TRUE(sol.NoValueReason().empty()) << c.v0 << " " << k;
      const double tLate = c.tStar > 0.0 ? c.tStar * (1.0 + 1e-5) : 40.0;
      const double late = sol.DimensionlessDrawdown(tLate);
      if (c.tStar > 0.0) {
        EXPECT_NE(sol.NoValueReason().find("could not be followed"), std::string::npos) << c.v0 << " " << k;
        // Followed up to close before t*.
        sol.ClearNoValue();
        EXPECT_TRUE(std::isfinite(sol.DimensionlessDrawdown(c.tStar * (1.0 - 1e-5)))) << c.v0 << " " << k;
        EXPECT_TRUE(sol.NoValueReason().empty()) << c.v0 << " " << k;
      } else {
        EXPECT_TRUE(sol.NoValueReason().empty()) << c.v0 << " " << k;
        EXPECT_LE(std::fabs(late), 2.0) << c.v0 << " " << k;
      }
    }
  }
  // Fast, but no runaway: started below L - H and thrown up, the column is sped up by the
  // negative loss until it crosses L - H, where the loss turns and slows it; its steps
  // there are far shorter than its start asked for.
  Model m;
  m.w.H0 = -22.030182963308992, m.w.nu = 1e-6;
  m.beta = 227.88007321487825, m.A = 1179.7158844984976, m.v0 = 0.56097052099885536;
  CSolMcElweeZenner1998 sol;
  m.Load(sol);
  m.K = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * 5.1796537823489371e-4);
  m.Load(sol);
  for (const auto& [t, ref] : {std::pair{0.11, 7.3701691791674e-01}, {1.0, 7.1430024674680e-01}, {50.0, 4.3089281196710e-01}})
    EXPECT_NEAR(sol.DimensionlessDrawdown(t), ref, 1e-5) << "thrown up, t " << t;
  EXPECT_TRUE(sol.NoValueReason().empty()) << sol.NoValueReason();
}

}  // namespace
}  // namespace mcelwee_zenner_test

namespace mcelwee_zenner_test {
namespace {

// Oscillating columns over 30 of their periods against scipy's DOP853 at rtol 1e-13,
// each stretch of one flow integrated on its own up to |v| = vc
// (tests/data/solutions/gen_mcelwee_zenner_oscillating.py): a nonlinear column (its
// length changes by 5 % with the head) with nearly no flow to the formation
// (tau = 1e-9 s), whose flow turns turbulent and back four times a period, with its
// friction and without a turbulent loss, with one, and without either. Such a column
// is stepped in fourth-order Lawson steps that carry its oscillation exactly and
// pass through the laminar flow about each turning point, not over it; in second-order
// steps it took some 150 steps a period. Without a turbulent loss it goes in Taylor
// steps, each change of the flow the root of a step's own polynomial: within 1e-8
// where the Lawson steps, whose changes of the flow are found to their tolerance,
// left 3e-6 (with friction) and 4e-8 (without). Last the long swing of the
// catalogue's sweep (feet and minutes, K at its upper limit): some 290 periods and
// over a thousand changes of the flow before it comes to rest, within 1e-8 in some
// 2,800 Taylor steps (in some 6,000 Lawson steps it was 1.6e-5 off at t = 10).
TEST(McElweeZenner, OscillatingColumnsFollowAnIndependentIntegration) {
  struct Case {
    const char* name;
    double A;
    bool bFriction;
    std::vector<std::pair<double, double>> heads;  // t, w/H0
    double dTol;                                   // of H0
    size_t nMaxSteps;
    bool bLongSwing = false;
    double rc = 0.0, H0 = 0.0;  // the casing's and well's radius and the slug, where not the Model's
  };
  const Case cases[] = {
      {"friction, no turbulent loss", 0.0, true,
       {{0.7, 8.8502675189041e-01},
        {4.1, -9.4688808839103e-01},
        {13.0, -9.3180895873400e-01},
        {37.5, 4.4204019252922e-01},
        {91.0, 6.3876032342831e-01},
        {150.2, -5.3404578959168e-02},
        {222.2, 9.5494426244116e-02},
        {270.0, 8.4871825499752e-01}},
       1e-8, 1500},
      {"friction and turbulent loss", 2.0, true,
       {{0.7, 8.8887634078302e-01},
        {4.1, -3.6675423308791e-01},
        {13.0, -1.6215552485220e-01},
        {37.5, 7.3766273062141e-02},
        {91.0, 7.8367385130440e-02},
        {150.2, -3.5395280931962e-02},
        {222.2, -2.1330305293320e-02},
        {270.0, 6.6123846512821e-02}},
       2e-7, 1000},
      {"free", 0.0, false,
       {{0.7, 8.8501763674558e-01},
        {4.1, -9.4689555927606e-01},
        {13.0, -9.3182282524508e-01},
        {37.5, 4.4203113929815e-01},
        {91.0, 6.3878129790747e-01},
        {150.2, -5.3385537429702e-02},
        {222.2, 9.5532736464075e-02},
        {270.0, 8.4885561998238e-01}},
       1e-8, 1000},
      {"long swing", 0.0, true,
       {{1.0, 9.7847900751644e-01}, {3.0, 9.0404201463219e-01}, {10.0, 4.1628058222347e-01},
        {21.5443, -4.2909118560524e-03}},
       1e-8, 3500, true},
      // A swing whose speed peaks 3e-4 above the critical velocity: its short turbulent
      // stretches lay between the samples of a Taylor step's velocity, which went on
      // laminar (2.5e-2 off); the least distance to the critical velocity is now sought
      // between them.
      {"grazing the critical velocity", 0.0, true,
       {{2.0, 2.1812656273417e-01}, {4.0, -8.0240300770445e-01}, {8.0, 5.5109210363518e-01},
        {12.0, -2.8898334272650e-01}},
       1e-8, 100, false, 0.01, 0.2660812984},
  };
  for (const Case& c : cases) {
    Model m;
    m.A = c.A;
    m.w.nu = 1e-6;
    m.w.bFriction = c.bFriction;
    CSolMcElweeZenner1998 sol;
    if (c.bLongSwing) {
      m.w.b = 50.0, m.w.dTop = 5.0, m.w.dBottom = 15.0, m.w.H0 = 1.0, m.w.H = 15.0;
      m.w.g = 115825.166352, m.w.nu = 7.7498270208e-4;
      m.K = 1e10;
      m.Load(sol);
      // The shape factor the references took for this well.
      ASSERT_NEAR(sol.GetAuxValue(), 0.18873827529353296, 1e-15);
    } else {
      if (c.rc > 0.0) m.w.rc = m.w.rw = c.rc;
      if (c.H0 > 0.0) m.w.H0 = c.H0;
      m.Load(sol);
      m.K = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * 1e-9);
      m.Load(sol);
    }
    for (const auto& [t, ref] : c.heads) EXPECT_NEAR(sol.DimensionlessDrawdown(t), ref, c.dTol) << c.name << " t " << t;
    EXPECT_LT(sol.GetTrajectorySteps(), c.nMaxSteps) << c.name;
  }
}

}  // namespace
}  // namespace mcelwee_zenner_test

namespace mcelwee_zenner_test {
namespace {

// A laminar column that speeds up to the critical velocity against a turbulent loss
// that would stop it at once slides there, and comes to rest after its slide. Every
// part of a step keeps the losses of the flow at the step's start: the second half
// of a step from just below the critical velocity once took the turbulent losses
// its own velocity chose, and a turbulent loss this strong made the halves differ by
// so much that the steps collapsed and the column was told to have run away (one
// decayed to 1e-140 by t = 1000 s was told so from 0.16 s on). A packer (its
// critical velocity set by the packer's radius) in the slug data set the catalogue
// is swept on, its conductivity moved by some ulps, and a well without one: the
// slide's head falls at the critical velocity down to
// w_end = tau vc (1 + dG H) / (1 - tau vc dG) (where the laminar losses balance),
// and long after it the column is at rest.
TEST(McElweeZenner, AColumnMeetingAStrongTurbulentLossSlidesAndComesToRest) {
  struct Case {
    double K, beta, A, v0, rp;
    bool bSweepWell;  // feet and minutes, with friction; else the metre well of Model
  };
  const Case cases[] = {
      {0.021544346900318832, 0.0, 1e6, 0.0, 0.03, true},    {0.021544346900318832, 0.0, 1e10, -1.0, 0.03, true},
      {0.021544346900318832, 0.0, 1e20, 0.0, 0.03, true},   {0.021544346900318832, -10.0, 1e10, -1.0, 0.03, true},
      {0.021544346901223695, -10.0, 1e20, 0.0, 0.03, true}, {0.05, -10.0, 1e20, 0.0, 0.03, true},
      {0.001, 0.0, 1e20, -0.001, 0.0, false},
  };
  for (const Case& c : cases) {
    Model m;
    if (c.bSweepWell) {
      m.w.b = 50.0, m.w.dTop = 5.0, m.w.dBottom = 15.0, m.w.H0 = 1.0, m.w.H = 15.0;
      m.w.g = 115825.166352, m.w.nu = 7.7498270208e-4, m.w.bFriction = true;
    } else {
      m.w.nu = 1e-6;
    }
    m.beta = c.beta, m.A = c.A, m.v0 = c.v0, m.rp = c.rp;
    const double vc = 3400.0 * (m.rp > 0.0 ? m.rp : m.w.rc) * m.w.nu / (2.0 * m.w.rc * m.w.rc);
    for (int k = 0; k < 24; ++k) {
      m.K = c.K * (1.0 + 1e-12 * k);
      CSolMcElweeZenner1998 sol;
      m.Load(sol);
      const double tau = m.w.rc * m.w.rc / (2.0 * sol.GetAuxValue() * (m.w.dBottom - m.w.dTop) * m.K);
      const double dG = m.w.bFriction ? 8.0 * m.w.nu / (m.w.g * tau * m.w.rc * m.w.rc) : 0.0;
      const double wEnd = tau * vc * (1.0 + dG * m.w.H) / (1.0 - tau * vc * dG);
      const double tSlide = (m.w.H0 - wEnd) / vc;  // the slide's length, had it started at once
      ASSERT_GT(wEnd, 0.0);
      double late = NAN;
      for (int i = -12; i <= 18; ++i) {
        late = sol.DimensionlessDrawdown(std::pow(10.0, i / 3.0));
        ASSERT_TRUE(sol.NoValueReason().empty()) << c.K << " " << c.A << " " << k << ": " << sol.NoValueReason();
      }
      EXPECT_EQ(late, 0.0) << c.K << " " << c.A << " " << k;
      const double t1 = 0.4 * tSlide, t2 = 0.8 * tSlide;
      const double h1 = sol.DimensionlessDrawdown(t1), h2 = sol.DimensionlessDrawdown(t2);
      EXPECT_NEAR((h1 - h2) * m.w.H0 / (t2 - t1), vc, 1e-9 * vc) << c.K << " " << c.A << " " << k;
    }
  }
}

}  // namespace
}  // namespace mcelwee_zenner_test

namespace mcelwee_zenner_test {
namespace {

// A column that swings through the critical velocity for hundreds of periods goes
// from turning point to turning point by the map of its swings (the next turning head
// and the swing's time interpolated in the head), each reading by Taylor steps from
// the turning point before it. The catalogue sweep's long swing and the same well
// with beta = 5 ft thrown down at 40 ft/min (its turning heads of the other sign):
// against scipy's DOP853 at rtol 1e-13 (tests/data/solutions/
// gen_mcelwee_zenner_swing_map.py), each time read by a trajectory of its own (as a
// fit's trial vectors do) and all in turn by one, within 1e-9 of the slug: stepped
// through all their swings, as a shorter time still is, they were up to 2.3e-8 off.
// Last a column of 5 ft whose length changes by 60 % in a swing (beta = -10 ft, a
// 3 ft slug): within 2e-8 where the steps left 2.3e-6.
TEST(McElweeZenner, LongSwingsGoByTheirMapOfSwings) {
  struct Case {
    const char* name;
    double beta, v0, H0;
    std::vector<std::pair<double, double>> heads;  // t, w/H0
    double dTol;                                   // of H0
  };
  const Case cases[] = {
      {"long swing", 0.0, 0.0, 1.0,
       {{2.0, 9.4624502844597e-01},
        {5.5, 7.6107943122707e-01},
        {8.0, 5.7830478659511e-01},
        {12.25, -1.8574015953018e-01},
        {16.0, -3.7275533861686e-02},
        {19.0, -1.5606842595412e-01}},
       1e-9},
      {"thrown down", 5.0, -40.0, 1.0,
       {{4.0, -1.0294880725573e+00},
        {9.5, 6.9118703555375e-01},
        {15.0, -4.5328787532765e-02},
        {18.5, 5.5257590195823e-01}},
       1e-9},
      {"short column", -10.0, 0.0, 3.0,
       {{7.0, 2.7440150642183e-01}, {12.0, -5.6904368183834e-01}, {30.0, 9.8032427408088e-01}},
       2e-8},
  };
  for (const Case& c : cases) {
    Model m;
    m.w.b = 50.0, m.w.dTop = 5.0, m.w.dBottom = 15.0, m.w.H0 = c.H0, m.w.H = 15.0;
    m.w.g = 115825.166352, m.w.nu = 7.7498270208e-4, m.w.bFriction = true;
    m.K = 1e10, m.beta = c.beta, m.v0 = c.v0;
    CSolMcElweeZenner1998 all;
    m.Load(all);
    for (const auto& [t, ref] : c.heads) {
      CSolMcElweeZenner1998 sol;
      m.Load(sol);
      EXPECT_NEAR(sol.DimensionlessDrawdown(t), ref, c.dTol) << c.name << " t " << t;
      EXPECT_NEAR(all.DimensionlessDrawdown(t), ref, c.dTol) << c.name << " t " << t;
      // Beyond some 40 swings, most of them from the map.
      const double period = 2.0 * kPi * std::sqrt((m.w.H + m.beta) / m.w.g);
      if (t > 45.0 * period) {
        EXPECT_GT(sol.GetMappedSwings(), 0.8 * t / period) << c.name << " t " << t;
      }
    }
    // Just before and just after a turning point the map put in (the head there is
    // flat to the third power of the distance): the reading from the one before
    // meets it where the map did.
    const std::vector<double> turns = all.GetMappedTurningTimes();
    ASSERT_GT(turns.size(), 2u) << c.name;
    for (const double tTurn : {turns[1], turns[turns.size() / 2], turns[turns.size() - 2]}) {
      const double before = all.DimensionlessDrawdown(tTurn * (1.0 - 1e-13));
      const double after = all.DimensionlessDrawdown(tTurn * (1.0 + 1e-13));
      EXPECT_NEAR(before, after, 2e-12) << c.name << " turning point at t " << tTurn;
    }
  }
}

// Read in any order, a column thrown through its turning points keeps a value at every
// time: a laminar Taylor step from the critical velocity may hold the whole laminar
// stretch about a turning point (the velocity through 0 and beyond -vc before its
// first sample), once refused as a column that touches vc and turns back, which left
// readings inside the map's swings with no value. And the value at a time does not
// depend on the times read before it: a short column read at 0.1, 0.2, ... once never
// took its map and was stepped through all its swings (1.5e-4 off at t = 40). Heads
// from a 32-digit Taylor integration of the well equation (each change of the flow
// found on its own polynomial) where given to 12 digits, else scipy's DOP853
// (tests/data/solutions/gen_mcelwee_zenner_swing_map.py).
TEST(McElweeZenner, SwingsReadInAnyOrderKeepTheirValues) {
  struct Case {
    const char* name;
    double beta, v0, H0;
    std::vector<std::pair<double, double>> heads;  // t, w/H0
    double dTol;                                   // of H0
  };
  const Case cases[] = {
      {"thrown up high", -5.0, -60.0, 8.0,
       {{3.7, 1.8654026956828e-01},
        {10.0, 1.1069121845813e-01},
        {25.0, 0.176871032961},
        {40.0, 0.777621806321},
        {52.5, -6.4863495003359e-01}},
       2e-6},
      {"large slug thrown", 0.0, -60.0, 12.0,
       {{2.5, -2.5095495567561e-01}, {10.0, -0.482087325464}, {17.3, 2.1074023396026e-01}},
       2e-7},
      {"shorter column", -12.0, 0.0, 3.0,
       {{7.3, -0.403631102072}, {17.7, 0.435931718430}, {25.0, -0.507475654972}, {40.0, 7.5498971266278e-01}},
       2e-7},
  };
  for (const Case& c : cases) {
    Model m;
    m.w.b = 50.0, m.w.dTop = 5.0, m.w.dBottom = 15.0, m.w.H0 = c.H0, m.w.H = 15.0;
    m.w.g = 115825.166352, m.w.nu = 7.7498270208e-4, m.w.bFriction = true;
    m.K = 1e10, m.beta = c.beta, m.v0 = c.v0;
    const double tLast = c.heads.back().first;
    // The reference times among others: ascending at 0.1 apart, descending, and random.
    std::vector<double> dense, random;
    for (int k = 1; k * 0.1 < tLast + 5.0; ++k) dense.push_back(k * 0.1);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pick(0.05, tLast + 5.0);
    for (int k = 0; k < 150; ++k) random.push_back(pick(rng));
    std::vector<double> descending = dense;
    std::reverse(descending.begin(), descending.end());
    for (const auto* order : {&dense, &descending, &random}) {
      CSolMcElweeZenner1998 sol;
      m.Load(sol);
      for (double t : *order) {
        sol.DimensionlessDrawdown(t);
        ASSERT_TRUE(sol.NoValueReason().empty()) << c.name << " t " << t << ": " << sol.NoValueReason();
      }
      for (const auto& [t, ref] : c.heads) {
        CSolMcElweeZenner1998 fresh;
        m.Load(fresh);
        const double value = fresh.DimensionlessDrawdown(t);
        EXPECT_NEAR(value, ref, c.dTol) << c.name << " t " << t;
        EXPECT_NEAR(sol.DimensionlessDrawdown(t), value, 1e-10) << c.name << " t " << t;
        EXPECT_TRUE(sol.NoValueReason().empty()) << c.name << " t " << t << ": " << sol.NoValueReason();
      }
    }
  }
}

}  // namespace
}  // namespace mcelwee_zenner_test


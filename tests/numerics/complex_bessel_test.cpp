// Complex K0, K1, J, Y, the K and I ratios and tanh against mpmath tables (tests/data/
// numerics/gen_complex_bessel.py, gen_bessel_ratios.py, gen_k_quotient_small.py) and the
// values of the published reference list.

#include "numerics/complex_bessel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "numerics/cody_k01.h"
#include "numerics/complex_arithmetic.h"
#include "numerics/k_quotient_series.h"
#include "numerics/special_functions.h"
#include "reference_table.h"

namespace veld {
namespace {

constexpr double kPi = std::numbers::pi;

double RelativeError(Complex got, Complex want, double dFloor = 0.0) {
  return std::abs(got - want) / std::max(std::abs(want), dFloor);
}

// The worst relative error of a sweep, and where it occurred.
struct CWorst {
  double dError = 0.0;
  std::string strWhere;
  void Add(Complex got, Complex want, const std::string& strWhere, double dFloor = 0.0) {
    const double e = RelativeError(got, want, dFloor);
    if (!(e <= dError)) {  // NaN counts as the worst and stays it
      dError = std::isnan(e) ? std::numeric_limits<double>::infinity() : e;
      this->strWhere = strWhere;
    }
  }
};

std::string At(double re, double im, double nu = std::nan("")) {
  char sz[96];
  if (std::isnan(nu))
    std::snprintf(sz, sizeof sz, "z (%.6g, %.6g)", re, im);
  else
    std::snprintf(sz, sizeof sz, "nu %g, z (%.6g, %.6g)", nu, re, im);
  return sz;
}

// Worst relative errors accepted over the sweeps (measured: K 1.9e-15, J and Y 7.1e-12,
// the latter where the series of |z| = 12 cancel).
constexpr double kKBound = 1e-14;
constexpr double kJYBound = 2e-11;

TEST(ComplexBessel, KAgreesWithMpmathOverTheRightHalfPlane) {
  const auto rows = test::ReadReferenceTable("complex_bessel_k01.csv");
  ASSERT_GT(rows.size(), 200u);
  CWorst k0, k1, k0e, k1e, pair0, pair1;
  for (const auto& r : rows) {
    const Complex z(r[0], r[1]);
    const std::string strAt = At(r[0], r[1]);
    // Plain values below the doubles' range come out as 0 on both sides.
    if (std::abs(Complex(r[2], r[3])) > 1e-290) k0.Add(ComplexBesselK0(z, kBesselPlain), {r[2], r[3]}, strAt);
    if (std::abs(Complex(r[4], r[5])) > 1e-290) k1.Add(ComplexBesselK1(z, kBesselPlain), {r[4], r[5]}, strAt);
    k0e.Add(ComplexBesselK0(z, kBesselScaled), {r[6], r[7]}, strAt);
    k1e.Add(ComplexBesselK1(z, kBesselScaled), {r[8], r[9]}, strAt);
    const ComplexKPair k = ScaledK01(z);
    pair0.Add(k.K0, {r[6], r[7]}, strAt);
    pair1.Add(k.K1, {r[8], r[9]}, strAt);
  }
  EXPECT_LE(k0.dError, kKBound) << "K0 at " << k0.strWhere;
  EXPECT_LE(k1.dError, kKBound) << "K1 at " << k1.strWhere;
  EXPECT_LE(k0e.dError, kKBound) << "e^z K0 at " << k0e.strWhere;
  EXPECT_LE(k1e.dError, kKBound) << "e^z K1 at " << k1e.strWhere;
  EXPECT_LE(pair0.dError, kKBound) << "e^z K0 of the pair at " << pair0.strWhere;
  EXPECT_LE(pair1.dError, kKBound) << "e^z K1 of the pair at " << pair1.strWhere;
}

// K0 by the Taylor series about a centre, at the table's points seen from centres at the
// edge of the series' reach in eight directions; where the centre lies beyond Re 700 it
// reaches nothing. The series adds nothing measurable to the error of K0 and K1 at its
// centre, which lies off the table's points: there, near |z| = 1 off the axis, the pair
// is 3e-14 from mpmath's, which the step to the edge of the reach magnifies (measured
// 1.3e-13 at worst). K1 as -K0' from the derivative of the same series, which a series
// whose arguments move little from term to term takes beside K0.
TEST(ComplexBessel, K0TaylorAboutACentreAgreesWithMpmath) {
  CWorst worst, pair0, pair1;
  int nReached = 0;
  for (const auto& r : test::ReadReferenceTable("complex_bessel_k01.csv")) {
    const Complex z(r[0], r[1]), want(r[2], r[3]);
    if (!(r[0] > 0.0) || !(std::abs(want) > 1e-290)) continue;
    const double dReach = 0.99 * std::min(std::abs(z) / 11.0, 1.0);
    for (int j = 0; j < 8; ++j) {
      const Complex z0 = z - std::polar(dReach, j * kPi / 4.0);
      if (!(z0.real() > 0.0)) continue;
      const CComplexK0Taylor taylor(z0);
      ASSERT_EQ(taylor.Reaches(z), z0.real() <= 700.0) << At(r[0], r[1]);
      if (!taylor.Reaches(z)) continue;
      ++nReached;
      worst.Add(taylor(z), want, At(r[0], r[1]), 0.0);
      if (!(std::abs(Complex(r[4], r[5])) > 1e-290)) continue;
      // The pair cuts its series where the terms beyond fall below rounding: from the
      // edge of the reach (all terms) to a point next to the centre (two).
      for (double dShare : {1.0, 1e-2, 1e-5, 1e-9}) {
        const Complex zNear = dShare == 1.0 ? z0 : z - dShare * (z - z0);
        const ComplexKPair k = CComplexK0Taylor(zNear).Pair(z);
        pair0.Add(k.K0, want, At(r[0], r[1]), 0.0);
        pair1.Add(k.K1, {r[4], r[5]}, At(r[0], r[1]), 0.0);
      }
    }
  }
  EXPECT_GT(nReached, 1000);
  EXPECT_LE(worst.dError, 3e-13) << "K0 at " << worst.strWhere;
  EXPECT_LE(pair0.dError, 3e-13) << "K0 of the pair at " << pair0.strWhere;
  EXPECT_LE(pair1.dError, 3e-13) << "K1 of the pair at " << pair1.strWhere;
  EXPECT_FALSE(CComplexK0Taylor(Complex(750.0, 1.0)).Reaches(Complex(750.0, 1.0)));
}

// Centres kept in a pool for paths that pass the same arguments: a track that asks the pool
// at the table's points finds a centre whose reach holds each (the one taken beside it, at
// the edge of its reach, or another that reaches it) and takes none of its own; K0 from it
// as from the centre alone.
TEST(ComplexBessel, K0CentresOfAPoolServeWhatTheyReach) {
  CK0CentrePool pool;
  CWorst worst;
  int nAsked = 0;
  std::vector<std::pair<Complex, Complex>> points;
  for (const auto& r : test::ReadReferenceTable("complex_bessel_k01.csv")) {
    const Complex z(r[0], r[1]), want(r[2], r[3]);
    if (!(r[0] > 0.0) || !(std::abs(want) > 1e-290)) continue;
    const double dReach = 0.99 * std::min(std::abs(z) / 11.0, 1.0);
    const Complex z0 = z - std::polar(dReach, static_cast<double>(points.size() % 8) * kPi / 4.0);
    if (!(z0.real() > 0.0 && z0.real() <= 700.0)) continue;
    pool.Add(z0);
    points.emplace_back(z, want);
  }
  for (const auto& [z, want] : points) {
    CK0Track track(&pool, false);
    const CComplexK0Taylor* t = track.At(z);
    ASSERT_NE(t, nullptr) << At(z.real(), z.imag());
    ++nAsked;
    worst.Add((*t)(z), want, At(z.real(), z.imag()), 0.0);
  }
  EXPECT_GT(nAsked, 200);
  EXPECT_EQ(pool.Size(), points.size());
  EXPECT_LE(worst.dError, 3e-13) << "K0 at " << worst.strWhere;
}

// The quotient K0 / K1 of a partial-penetration series: over the whole table of K0 and K1,
// and densely over the ring where it comes from the continued fraction alone (every branch's
// edge within it), against mpmath; and NaN off the right half-plane.
TEST(ComplexBessel, K0OverK1AgreesWithMpmath) {
  CWorst all, ring;
  for (const auto& r : test::ReadReferenceTable("complex_bessel_k01.csv")) {
    if (!(r[0] > 0.0)) continue;
    all.Add(ComplexK0OverK1({r[0], r[1]}), Complex(r[6], r[7]) / Complex(r[8], r[9]), At(r[0], r[1]));
  }
  const auto rows = test::ReadReferenceTable("complex_k0_over_k1.csv");
  ASSERT_GT(rows.size(), 150u);
  for (const auto& r : rows) ring.Add(ComplexK0OverK1({r[0], r[1]}), {r[2], r[3]}, At(r[0], r[1]));
  // Near z = 1 Cody's fit sets the bound of K itself (measured 8.4e-15); over the ring
  // 2.5e-15 (the series about 0 at |z| = 2), the fraction's part below that.
  EXPECT_LE(all.dError, kKBound) << "K0/K1 at " << all.strWhere;
  EXPECT_LE(ring.dError, 4e-15) << "K0/K1 at " << ring.strWhere;
  EXPECT_TRUE(std::isnan(ComplexK0OverK1({0.0, 3.0}).real()));
  EXPECT_TRUE(std::isnan(ComplexK0OverK1({-1.0, 0.5}).real()));
}

// Near 0 the quotient comes from the power series of K0 and z K1, whose degree falls with
// |z|: against mpmath over the disc |z|^2 <= 1.25 out to 89.99 degrees from the real axis and
// on both sides of each degree's bound (Cody's fits, taken there before, were 8e-15 off near
// z = 1 and, below Re z = 1.1e-16, gave K0 as its real-axis limit whatever Im z).
TEST(ComplexBessel, K0OverK1NearZeroAgreesWithMpmath) {
  const auto rows = test::ReadReferenceTable("k0_over_k1_small.csv");
  ASSERT_GT(rows.size(), 250u);
  CWorst disc;
  CWorst term;  // K0 / (z K1) from z^2, straight from the series
  for (const auto& r : rows) {
    const Complex z(r[0], r[1]), want(r[2], r[3]);
    disc.Add(ComplexK0OverK1(z), want, At(r[0], r[1]));
    term.Add(ComplexK0OverQK1AtSquare(z * z), want / z, At(r[0], r[1]));
  }
  EXPECT_LE(disc.dError, 2e-15) << "K0/K1 at " << disc.strWhere;
  EXPECT_LE(term.dError, 2e-15) << "K0/(z K1) at " << term.strWhere;
}

// K0 and z K1 apart from the same series, over the points of the plane's table they reach,
// and K0 at a multiple of an argument from a logarithm shifted by the multiple's, as an
// observation point's r_D psi takes it (measured 4.4e-16, 3.6e-16 and 6.6e-16).
TEST(ComplexBessel, K0AndZK1NearZeroAgreeWithMpmath) {
  CWorst k0, zk1, scaled;
  int nReached = 0;
  for (const auto& r : test::ReadReferenceTable("complex_bessel_k01.csv")) {
    const Complex z(r[0], r[1]);
    if (!WithinKPowerSeries(z)) continue;
    ++nReached;
    const Complex l = Log(z) - std::numbers::ln2;
    Complex gotK0, gotZK1;
    ComplexK0AndQK1NearZero(z, l, gotK0, gotZK1);
    k0.Add(gotK0, {r[2], r[3]}, At(r[0], r[1]));
    zk1.Add(gotZK1, z * Complex(r[4], r[5]), At(r[0], r[1]));
    const Complex quarter = 0.25 * z;
    scaled.Add(ComplexK0NearZero(z, Log(quarter) - std::numbers::ln2 + std::log(4.0)), {r[2], r[3]},
               At(r[0], r[1]));
  }
  EXPECT_GT(nReached, 200);
  EXPECT_LE(k0.dError, 2e-15) << "K0 at " << k0.strWhere;
  EXPECT_LE(zk1.dError, 2e-15) << "z K1 at " << zk1.strWhere;
  EXPECT_LE(scaled.dError, 2e-15) << "K0 from the quarter's logarithm at " << scaled.strWhere;
}

// The complex routes of the series about 0 and of Cody's fits beyond 1 take their Horner
// steps in lanes, four polynomials side by side (the shorter of Cody's led by zeros): on the
// real axis every step must round as the real route's own, to the bit, or the lanes would
// have changed the values the complex contours give.
TEST(ComplexBessel, LanesRoundAsTheRealHornerStepsOnTheRealAxis) {
  for (double x : {1e-9, 3e-5, 0.01, 0.2, 0.5, 0.77, 0.95, 1.05, 1.11}) {
    const double z = x * x, l = std::log(x) - std::numbers::ln2;
    double k0, qk1;
    kseries::K0AndQK1(z, l, k0, qk1);
    Complex ck0, cqk1;
    kseries::K0AndQK1(Complex(z), Complex(l), ck0, cqk1);
    EXPECT_EQ(ck0, Complex(k0)) << "K0 at q = " << x;
    EXPECT_EQ(cqk1, Complex(qk1)) << "q K1 at q = " << x;
  }
  for (double w : {1e-6, 0.03, 0.25, 0.5, 0.9, 0.999}) {
    double v[4];
    Complex cv[4];
    cody::LargeArgumentPolynomials(w, v);
    cody::LargeArgumentPolynomials(Complex(w), cv);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(cv[j], Complex(v[j])) << "polynomial " << j << " at w = " << w;
  }
}

// Just off the imaginary axis (Re z = 1e-17 and 1e-20, below Cody's smallest argument, and
// 1e-310, below the least K1 takes on the real axis) K0 and K1 are those of their modulus,
// not the limit forms of a tiny argument (which gave K0 = -ln z - 0.116 at z = i/2, 0.3 off)
// nor K1's overflow, against mpmath.
TEST(ComplexBessel, KJustOffTheImaginaryAxis) {
  const struct {
    Complex z, k0, k1;
  } kRows[] = {
      {{1e-17, 0.5}, {0.6982483937838542, -1.4741449260217836}, {-0.38055440341395674, -2.3113834293865156}},
      {{1e-17, -0.3}, {1.2680623707339134, 1.5356517170406375}, {-0.2329786517963588, 3.6020011283352046}},
      {{1e-20, 1e-3}, {7.023684788718984, -1.5707959340958395}, {-0.00078539806521268202, -1000.0037618428802}},
      // A real part below the least argument K1 takes on the real axis.
      {{1e-310, 0.5}, {0.6982483937838542, -1.4741449260217836}, {-0.3805544034139568, -2.3113834293865154}},
      {{1e-310, -2.5}, {-0.7823670913690195, -0.07600105835271077}, {-0.7808335902222876, -0.2292076751309781}},
  };
  CWorst k0, k1, pair0, pair1;
  for (const auto& r : kRows) {
    const std::string strAt = At(r.z.real(), r.z.imag());
    k0.Add(ComplexBesselK0(r.z, kBesselPlain), r.k0, strAt);
    k1.Add(ComplexBesselK1(r.z, kBesselPlain), r.k1, strAt);
    const ComplexKPair k = ScaledK01(r.z);
    pair0.Add(k.K0 * std::exp(-r.z), r.k0, strAt);
    pair1.Add(k.K1 * std::exp(-r.z), r.k1, strAt);
  }
  EXPECT_LE(k0.dError, kKBound) << "K0 at " << k0.strWhere;
  EXPECT_LE(k1.dError, kKBound) << "K1 at " << k1.strWhere;
  EXPECT_LE(pair0.dError, kKBound) << "paired K0 at " << pair0.strWhere;
  EXPECT_LE(pair1.dError, kKBound) << "paired K1 at " << pair1.strWhere;
}

// Hankel's sums far out (the partial-penetration series take most terms there): the sums
// and their quotient against the table's mpmath values, and the quotient where each shorter
// degree begins and on the imaginary axis (mpmath, 40 digits).
TEST(ComplexBessel, HankelSumsAgreeWithMpmathFarOut) {
  const auto rows = test::ReadReferenceTable("complex_bessel_k01.csv");
  CWorst k0, k1, quotient;
  int nFar = 0;
  for (const auto& r : rows) {
    const Complex z(r[0], r[1]);
    if (std::abs(z) < kHankelReach) continue;
    ++nFar;
    const std::string strAt = At(r[0], r[1]);
    const Complex root = std::sqrt(kPi / (2.0 * z));
    k0.Add(root * HankelKSum(z, 0), {r[6], r[7]}, strAt);
    k1.Add(root * HankelKSum(z, 1), {r[8], r[9]}, strAt);
    quotient.Add(HankelK0OverK1(z), Complex(r[6], r[7]) / Complex(r[8], r[9]), strAt);
  }
  EXPECT_GT(nFar, 100);
  const struct {
    Complex z, ratio;
  } edges[] = {
      {{0.0028898038424300145, 29.99999986081723}, {0.99958233701131782, 0.016652732155262916}},
      {{25.16330796165967, 21.194761910120032}, {0.98844008368044996, 0.0094580768307660279}},
      {{0.003939765905179586, 40.899999810247486}, {0.9997748257939706, 0.012219422024992693}},
      {{44.53376802518319, 114.54760366537212}, {0.99850767636789902, 0.0037750024808602977}},
      {{0.23378513085258817, 2426.9999887401136}, {0.99999991649151851, 0.00020601561773770464}},
      {{14894.0, 0.0}, {0.99996643112503247, 0.0}},
      {{7073.720166770291, 99749.49866040544}, {0.99999964627686702, 4.9874696406533975e-6}},
  };
  for (const auto& e : edges) quotient.Add(HankelK0OverK1(e.z), e.ratio, At(e.z.real(), e.z.imag()));
  EXPECT_LE(k0.dError, 1e-15) << "e^z K0 at " << k0.strWhere;
  EXPECT_LE(k1.dError, 1e-15) << "e^z K1 at " << k1.strWhere;
  EXPECT_LE(quotient.dError, 1e-15) << "K0/K1 at " << quotient.strWhere;
}

TEST(ComplexBessel, JAndYAgreeWithMpmathAroundTheImaginaryAxis) {
  const auto rows = test::ReadReferenceTable("complex_bessel_jy.csv");
  ASSERT_GT(rows.size(), 400u);
  CWorst j, y;
  for (const auto& r : rows) {
    Complex J, Y;
    EXPECT_EQ(BesselJYComplex(r[0], Complex(r[1], r[2]), J, Y), 0);
    // An absolute floor where J or Y passes through a zero.
    j.Add(J, {r[3], r[4]}, At(r[1], r[2], r[0]), 1e-15);
    y.Add(Y, {r[5], r[6]}, At(r[1], r[2], r[0]), 1e-15);
  }
  EXPECT_LE(j.dError, kJYBound) << "J at " << j.strWhere;
  EXPECT_LE(y.dError, kJYBound) << "Y at " << y.strWhere;
}

// The values of the published reference list (mpmath), I0 and I1 through
// I_n(z) = i^-n J_n(i z).
TEST(ComplexBessel, PublishedReferenceValues) {
  struct KRow {
    double re, im;
    Complex value;
    Complex (*f)(Complex, int);
    int nMode;
  };
  const KRow kRows[] = {
      {1, 1, {0.0801977269465178, -0.357277459285330}, ComplexBesselK0, kBesselPlain},
      {0.01, 0.01, {4.37456737760312, -0.785129436501028}, ComplexBesselK0, kBesselPlain},
      {3, 4, {-0.00723905121357016, 0.0265104183502677}, ComplexBesselK0, kBesselPlain},
      {0.5, -2, {-0.446902980206422, 0.261071405407146}, ComplexBesselK0, kBesselPlain},
      {10, 30, {7.07579120322784e-6, 7.21465456633528e-6}, ComplexBesselK0, kBesselPlain},
      {1, 0, {0.421024438240708, 0}, ComplexBesselK0, kBesselPlain},
      {1, 1, {0.0245683055237403, -0.459719473801189}, ComplexBesselK1, kBesselPlain},
      {0.01, 0.01, {49.9717009735245, -50.0204464509752}, ComplexBesselK1, kBesselPlain},
      {3, 4, {-0.00567342040132331, 0.0286669365790078}, ComplexBesselK1, kBesselPlain},
      {0.5, -2, {-0.537363125467990, 0.183348150085052}, ComplexBesselK1, kBesselPlain},
      {10, 30, {7.21951827190278e-6, 7.14583397191545e-6}, ComplexBesselK1, kBesselPlain},
      {3, 4, {0.498019088466738, -0.238010274704888}, ComplexBesselK0, kBesselScaled},
      {200, 50, {0.0865863520302085, -0.0106464014039603}, ComplexBesselK0, kBesselScaled},
      {0.5, 0.5, {1.27407000573302, -0.430524433739158}, ComplexBesselK0, kBesselScaled},
      {710, 0, {0.0470277669800115, 0}, ComplexBesselK0, kBesselScaled},
      {1, -10, {0.295807646728621, 0.261210307360551}, ComplexBesselK0, kBesselScaled},
      {3, 4, {0.510245029932852, -0.290121551266938}, ComplexBesselK1, kBesselScaled},
      {200, 50, {0.0867836128749546, -0.0107222383693696}, ComplexBesselK1, kBesselScaled},
      {0.5, 0.5, {1.69289128565111, -1.10954353406110}, ComplexBesselK1, kBesselScaled},
      {710, 0, {0.0470608734808415, 0}, ComplexBesselK1, kBesselScaled},
      {1, -10, {0.284776568574539, 0.277346524500741}, ComplexBesselK1, kBesselScaled},
  };
  for (const auto& r : kRows)
    EXPECT_LE(RelativeError(r.f({r.re, r.im}, r.nMode), r.value), 1e-13) << At(r.re, r.im);

  struct JYRow {
    double nu, re, im;
    Complex J, Y;
  };
  const JYRow kJY[] = {
      {0, 1, 0, {0.765197686557967, 0}, {0.0882569642156770, 0}},
      {0, 0, 3, {4.88079258586502, 0}, {-0.0221158553745557, 4.88079258586502}},
      {0.5, 2, 1, {0.668691296746006, -0.425978583563505}, {0.464471634132190, 0.476210338669248}},
      {1, 5, -2, {-1.22870858128484, 0.280704436050005}, {0.308868173378859, 1.18992429220523}},
      {2.5, 3, 3, {1.73755643552991, 1.54618135825006}, {-1.57762560418410, 1.74122256531462}},
  };
  for (const auto& r : kJY) {
    Complex J, Y;
    BesselJYComplex(r.nu, {r.re, r.im}, J, Y);
    EXPECT_LE(RelativeError(J, r.J), 1e-13) << At(r.re, r.im, r.nu);
    EXPECT_LE(RelativeError(Y, r.Y), 1e-13) << At(r.re, r.im, r.nu);
  }

  struct IRow {
    int n;
    double re, im;
    Complex I;
  };
  const IRow kI[] = {
      {0, 1, 2, {0.187853728082462, 0.646169435153981}},
      {0, 0.1, -0.3, {0.980043902206622, -0.0148504058853655}},
      {0, 5, 5, {-2.67594300473908, -22.3820488466772}},
      {0, -3, 1, {3.22041812792804, -3.44185930529914}},
      {1, 1, 2, {-0.0799326941677761, 0.790623392553428}},
      {1, 0.1, -0.3, {0.0483832158472400, -0.148874698286507}},
      {1, 5, 5, {-1.36141081233567, -21.4128741625354}},
      {1, -3, 1, {-2.46317553838710, 3.08559364378325}},
      {1, 20, 0.5, {37493998.7740202, 19902449.7890240}},
  };
  const Complex i(0.0, 1.0);
  for (const auto& r : kI) {
    Complex J, Y;
    BesselJYComplex(r.n, i * Complex(r.re, r.im), J, Y);
    EXPECT_LE(RelativeError(std::pow(i, -r.n) * J, r.I), 1e-12) << "I" << r.n << " " << At(r.re, r.im);
  }
}

TEST(ComplexBessel, DomainEdgesAndRealAxis) {
  const Complex inf(kComplexBesselInfinity, 0.0);
  EXPECT_EQ(ComplexBesselK0({0, 1}, kBesselPlain), inf);
  EXPECT_EQ(ComplexBesselK0({-1, 5}, kBesselPlain), inf);
  EXPECT_EQ(ComplexBesselK1({0, 1}, kBesselScaled), inf);
  EXPECT_EQ(ComplexBesselK0({710, 0}, kBesselPlain), Complex(0.0));
  EXPECT_EQ(ComplexBesselK1({1e-17, 0}, kBesselPlain), Complex(1e17, 0.0));
  for (const double x : {1e-20, 1e-5, 0.3, 1.0, 1.5, 20.0, 700.0})
    for (const int nMode : {kBesselPlain, kBesselScaled}) {
      EXPECT_NEAR(ComplexBesselK0({x, 0}, nMode).real(), BesselK0(x, nMode), 4e-16 * BesselK0(x, nMode)) << x;
      EXPECT_NEAR(ComplexBesselK1({x, 0}, nMode).real(), BesselK1(x, nMode), 4e-16 * BesselK1(x, nMode)) << x;
    }

  std::vector<Complex> J, Y;
  EXPECT_EQ(BesselJYComplexRun(3.0, {1e-101, 0}, J, Y), 3.0);
  ASSERT_GE(J.size(), 5u);
  EXPECT_EQ(J[0], Complex(1.0));
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(J[k], Complex(0.0));
  for (int k = 0; k <= 3; ++k) EXPECT_EQ(Y[k], Complex(-1e308, 0.0));
}

TEST(ComplexBessel, HalfOrdersAreElementary) {
  for (const double x : {0.2, 1.0, 3.7, 11.0, 25.0, 60.0}) {
    const double a = std::sqrt(2.0 / (kPi * x));
    Complex J, Y;
    BesselJYComplex(0.5, {x, 0}, J, Y);
    EXPECT_NEAR(J.real(), a * std::sin(x), 2e-12 * a) << x;
    EXPECT_NEAR(Y.real(), -a * std::cos(x), 2e-12 * a) << x;
    BesselJYComplex(-0.5, {x, 0}, J, Y);
    EXPECT_NEAR(J.real(), a * std::cos(x), 2e-12 * a) << x;
  }
  Complex J, Y;
  BesselJYComplex(0.0, {1, 0}, J, Y);
  EXPECT_NEAR(J.real(), 0.7651976866, 5e-11);
  EXPECT_NEAR(Y.real(), 0.0882569642, 5e-11);
}

// On the imaginary axis J + iY is the Hankel function, (2/pi) i^(-nu-1) K_nu(x): the
// relation through which the unconfined models form ratios of K functions. J and Y grow
// like e^x there while their sum falls like e^-x, so the sum keeps about
// 16 - 2 x log10(e) digits: twelve up to x = 5, six at x = 12.
TEST(ComplexBessel, HankelFunctionOnTheImaginaryAxisIsK) {
  const Complex i(0.0, 1.0);
  for (const double nu : {0.0, 0.4, 1.0, 2.75, 6.0})
    for (const double x : {0.05, 0.7, 2.0, 3.5, 5.0}) {
      Complex J, Y;
      BesselJYComplex(nu, i * x, J, Y);
      const Complex want = (2.0 / kPi) * std::pow(i, -nu - 1.0) * BesselKnu(x, nu, kBesselPlain);
      EXPECT_LE(RelativeError(J + i * Y, want), 2e-11) << "nu " << nu << " x " << x;
    }
}

// The ratio the unconfined three-parameter model needs, where J + iY would have cancelled.
TEST(ComplexBessel, KRatioKeepsItsAccuracyWhereTheHankelSumCancels) {
  const auto rows = test::ReadReferenceTable("complex_bessel_k_ratio.csv");
  ASSERT_GT(rows.size(), 300u);
  CWorst ratio;
  for (const auto& r : rows)
    ratio.Add(ComplexBesselKRatio(r[0], {r[1], r[2]}), {r[3], r[4]}, At(r[1], r[2], r[0]));
  EXPECT_LE(ratio.dError, 1e-12) << "at " << ratio.strWhere;

  // Through J + iY the ratio at |w| = 18 keeps at most two digits.
  const Complex i(0.0, 1.0), w(18.0, 0.0);
  Complex J0, Y0, J1, Y1;
  BesselJYComplex(0.45, i * w, J0, Y0);
  BesselJYComplex(1.45, i * w, J1, Y1);
  const Complex viaHankel = i * (J1 + i * Y1) / (J0 + i * Y0);
  const Complex exact = BesselKnu(18.0, 1.45, kBesselPlain) / BesselKnu(18.0, 0.45, kBesselPlain);
  EXPECT_GT(RelativeError(viaHankel, exact), 1e-2);
  EXPECT_LE(RelativeError(ComplexBesselKRatio(0.45, w), exact), 1e-13);
  EXPECT_TRUE(std::isnan(ComplexBesselKRatio(0.45, {0.0, 3.0}).real()));
}

// Orders near a whole number at small |w|, where Y from J_(-nu) cancels (a(k) far above
// a(c) in the unconfined three-parameter model): against the real-axis K of any order.
TEST(ComplexBessel, KRatioKeepsItsDigitsNearWholeOrders) {
  for (const double nu : {-1.0003, -2.00001, 0.9999, -1e-7})
    for (const double x : {1e-3, 0.05, 1.5}) {
      const double want =
          BesselKnu(x, std::fabs(nu + 1.0), kBesselPlain) / BesselKnu(x, std::fabs(nu), kBesselPlain);
      EXPECT_LE(RelativeError(ComplexBesselKRatio(nu, {x, 0.0}), want), 1e-13) << "nu " << nu << " x " << x;
    }
}

// Both ratios where the order, the argument or both are large (orders to 10^4, moduli to
// 3e4): the unconfined three-parameter model meets orders a(k)/|a(c) - a(k)| without bound
// as its exponents approach each other. The table's references do not use mpmath's K and
// I of high order (tests/data/numerics/gen_bessel_ratios.py).
TEST(ComplexBessel, RatiosOfHighOrderAgreeWithMpmath) {
  const auto rows = test::ReadReferenceTable("complex_bessel_ratio_orders.csv");
  ASSERT_GT(rows.size(), 1000u);
  CWorst k, i;
  for (const auto& r : rows) {
    const Complex w(r[2], r[3]);
    if (r[0] == 0.0)
      k.Add(ComplexBesselKRatio(r[1], w), {r[4], r[5]}, At(r[2], r[3], r[1]));
    else
      i.Add(ComplexBesselIRatio(r[1], w), {r[4], r[5]}, At(r[2], r[3], r[1]));
  }
  // Measured: 4.4e-16 for K, 2.4e-15 for I.
  EXPECT_LE(k.dError, 1e-14) << "K ratio at " << k.strWhere;
  EXPECT_LE(i.dError, 1e-14) << "I ratio at " << i.strWhere;
  // Outside the right half-plane, and below order 0 for I, there is no ratio.
  EXPECT_TRUE(std::isnan(ComplexBesselIRatio(1.0, {-1.0, 0.5}).real()));
  EXPECT_TRUE(std::isnan(ComplexBesselIRatio(-0.5, {1.0, 0.5}).real()));
  EXPECT_TRUE(std::isnan(ComplexBesselKRatio(400.0, {0.0, 2.0}).real()));
}

TEST(ComplexBessel, Tanh) {
  EXPECT_NEAR(ComplexTanh({0.5, 0}).real(), std::tanh(0.5), 1e-16);
  const Complex t = ComplexTanh({0, kPi / 4});
  EXPECT_NEAR(t.real(), 0.0, 1e-16);
  EXPECT_NEAR(t.imag(), 1.0, 1e-15);
  EXPECT_LE(RelativeError(ComplexTanh({0.3, -1.2}), std::tanh(Complex(0.3, -1.2))), 1e-14);
  EXPECT_EQ(ComplexTanh({400, 3}), Complex(1.0, 0.0));
  EXPECT_EQ(ComplexTanh({-300, 3}), Complex(-1.0, 0.0));
}

// A sine and cosine turned by a small angle in each of the series' ranges (to 0.1, to 1e-2,
// below 2e-6), for real and complex angles, against the library's at the sum (exact in
// binary); beyond 0.1 nothing turns.
TEST(TurnSinCos, AgreesWithTheLibraryAtTheSum) {
  const Complex a(1.0, 0.5);
  const Complex turns[] = {{0.0625, 0.0}, {-0.03125, 0.0}, {0.00390625, 0.0}, {0x1p-20, 0.0},
                           {0x1p-5, -0x1p-6}, {0x1p-9, 0x1p-10}, {-0x1p-21, 0x1p-22}, {0.0, 0.0}};
  for (const Complex h : turns) {
    if (h.imag() == 0.0) {
      double sn = std::sin(a.real()), cs = std::cos(a.real());
      ASSERT_TRUE(TurnSinCos(h.real(), sn, cs));
      EXPECT_NEAR(sn, std::sin(a.real() + h.real()), 4e-16) << h;
      EXPECT_NEAR(cs, std::cos(a.real() + h.real()), 4e-16) << h;
    }
    Complex sn = std::sin(a), cs = std::cos(a);
    ASSERT_TRUE(TurnSinCos(h, sn, cs));
    EXPECT_LE(RelativeError(sn, std::sin(a + h)), 1e-15) << h;
    EXPECT_LE(RelativeError(cs, std::cos(a + h)), 1e-15) << h;
  }
  double sn = 0.5, cs = 0.25;
  EXPECT_FALSE(TurnSinCos(0.125, sn, cs));
  EXPECT_EQ(sn, 0.5);
  EXPECT_EQ(cs, 0.25);
}

}  // namespace
}  // namespace veld

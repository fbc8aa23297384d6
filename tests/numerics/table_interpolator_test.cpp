#include "numerics/table_interpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numerics/well_func.h"

using namespace veld;

namespace {

// A table filled from a function in the documented layout: value (i, j, k) at
// j + i B + k A B.
struct Table {
  std::vector<double> a1, a2, a3, v;
  template <class F>
  Table(std::vector<double> x, std::vector<double> y, std::vector<double> z, F f)
      : a1(std::move(x)), a2(std::move(y)), a3(std::move(z)) {
    const size_t A = a1.size(), B = a2.size(), C = a3.empty() ? 1 : a3.size();
    v.resize(A * B * C);
    for (size_t k = 0; k < C; ++k)
      for (size_t i = 0; i < A; ++i)
        for (size_t j = 0; j < B; ++j) v[j + i * B + k * A * B] = f(a1[i], a2[j], a3.empty() ? 0.0 : a3[k]);
  }
  void Bind(CTableInterpolator& t) const {
    t.Init(static_cast<int>(a1.size()), static_cast<int>(a2.size()),
           a3.empty() ? 1 : static_cast<int>(a3.size()), a1.data(), a2.data(),
           a3.empty() ? nullptr : a3.data(), v.data());
  }
};

// Bilinear in (x, y), linear in z: linear interpolation reproduces it exactly.
double Bilinear(double x, double y, double z) {
  return 2.0 + 3.0 * x - y + 0.5 * x * y + 2.0 * z;
}

}  // namespace

TEST(TableInterpolator, LinearAxesAtNodesBetweenNodesAndClamped) {
  // First axis ascending with a negative entry, second descending with a zero: both linear.
  Table tab({-1.0, 0.0, 2.0, 5.0}, {3.0, 1.0, 0.0}, {}, Bilinear);
  CTableInterpolator t;
  tab.Bind(t);
  for (double x : tab.a1)
    for (double y : tab.a2) EXPECT_DOUBLE_EQ(t.Interpolate(x, y), Bilinear(x, y, 0.0)) << x << " " << y;
  for (auto [x, y] : {std::pair{-0.5, 2.5}, std::pair{1.3, 0.2}, std::pair{4.9, 1.7}, std::pair{0.0, 0.5}})
    EXPECT_NEAR(t.Interpolate(x, y), Bilinear(x, y, 0.0), 1e-13) << x << " " << y;
  // Outside the ranges: the value at the nearest edge.
  EXPECT_DOUBLE_EQ(t.Interpolate(10.0, 2.0), Bilinear(5.0, 2.0, 0.0));
  EXPECT_DOUBLE_EQ(t.Interpolate(-7.0, -4.0), Bilinear(-1.0, 0.0, 0.0));
  EXPECT_DOUBLE_EQ(t.Interpolate(0.5, 9.0), Bilinear(0.5, 3.0, 0.0));
}

TEST(TableInterpolator, PositiveAxesAreInterpolatedInTheLogarithm) {
  // Linear in ln x and in ln y: reproduced exactly on all-positive axes.
  auto f = [](double x, double y, double) { return 1.0 + 3.0 * std::log(x) - 2.0 * std::log(y); };
  Table tab({1.0, 10.0, 100.0}, {50.0, 5.0, 0.5}, {}, f);
  CTableInterpolator t;
  tab.Bind(t);
  EXPECT_NEAR(t.Interpolate(3.7, 0.9), f(3.7, 0.9, 0.0), 1e-13);
  // Halfway in ln x between two nodes gives the mean of their values.
  EXPECT_NEAR(t.Interpolate(std::sqrt(10.0), 5.0), 0.5 * (f(1.0, 5.0, 0.0) + f(10.0, 5.0, 0.0)), 1e-13);
  EXPECT_DOUBLE_EQ(t.Interpolate(1e6, 1e-3), f(100.0, 0.5, 0.0));
}

TEST(TableInterpolator, ThreeAxesInterpolateLinearlyBetweenLayers) {
  Table tab({-1.0, 0.0, 2.0}, {3.0, 1.0, 0.0}, {4.0, 1.0, 0.0, -2.0}, Bilinear);
  CTableInterpolator t;
  tab.Bind(t);
  for (double z : tab.a3) EXPECT_DOUBLE_EQ(t.Interpolate(0.0, 1.0, z), Bilinear(0.0, 1.0, z));
  for (double z : {3.5, 0.25, -1.0})
    EXPECT_NEAR(t.Interpolate(1.2, 0.4, z), Bilinear(1.2, 0.4, z), 1e-13) << z;
  EXPECT_DOUBLE_EQ(t.Interpolate(0.0, 1.0, 9.0), Bilinear(0.0, 1.0, 4.0));
  EXPECT_DOUBLE_EQ(t.Interpolate(0.0, 1.0, -9.0), Bilinear(0.0, 1.0, -2.0));
}

TEST(TableInterpolator, ReadsValuesThroughTheVirtualAccessor) {
  struct CDoubled : CTableInterpolator {
    double At(int i, int j, int k) const override { return 2.0 * CTableInterpolator::At(i, j, k); }
  };
  Table tab({0.0, 1.0}, {0.0, 1.0}, {}, Bilinear);
  CDoubled t;
  tab.Bind(t);
  EXPECT_DOUBLE_EQ(t.Interpolate(0.5, 0.5), 2.0 * Bilinear(0.5, 0.5, 0.0));
  CTableInterpolator unbound;
  EXPECT_EQ(unbound.Interpolate(1.0, 1.0), 0.0);
}

TEST(WellFunc, PartiallySubmergedShapeFactor) {
  CWellFunc wf;
  EXPECT_DOUBLE_EQ(wf.InterpolateTable(2.0, 2.0, 2.0), 864.0 / 447.0);  // x = 1, y = 1: the stored q
  EXPECT_DOUBLE_EQ(wf.InterpolateTable(10.0, 1.0, 20.0), 864.0 / (100.0 * 14.1));
  EXPECT_DOUBLE_EQ(wf.InterpolateTable(500.0, 1.0, 500.0), 0.172);      // a row stored as the value
  EXPECT_DOUBLE_EQ(wf.InterpolateTable(3000.0, 1.0, 3000.0), 0.139);    // clamped to the row of 2000
  EXPECT_DOUBLE_EQ(wf.InterpolateTable(1.0, 2.0, 1.0), 864.0 / 447.0);  // x below 1
  EXPECT_DOUBLE_EQ(wf.InterpolateTable(2000.0, 1.0, -5.0), 0.144);      // negative y taken as 0
  // Halfway in ln x between the last q row (100) and the first value row (500), at y = 1.
  EXPECT_NEAR(wf.InterpolateTable(std::sqrt(50000.0), 1.0, std::sqrt(50000.0)),
              0.5 * (864.0 / (10000.0 * 0.37) + 0.172), 1e-15);
  // Halfway in y between 1 and 0.91 on the row of 500.
  EXPECT_NEAR(wf.InterpolateTable(500.0, 1.0, 500.0 / 0.955), 0.5 * (0.172 + 0.178), 1e-15);
}

TEST(WellFunc, QuickNeumanFamilyLookup) {
  CWellFunc wf;
  struct Case {
    double beta;
    int index;
  };
  for (Case c : {Case{0.0005, 0}, Case{10.0, 18}, Case{0.009, 2}, Case{0.006, 1}, Case{0.001, 0},
                 Case{7.0, 18}, Case{1.25, 10}, Case{3.5, 14}, Case{0.55, 8}})
    EXPECT_EQ(wf.NearestTableIndex(c.beta), c.index) << c.beta;
  EXPECT_EQ(wf.TableValue(-5), 0.001);
  EXPECT_EQ(wf.TableValue(40), 7.0);
  EXPECT_EQ(wf.TableValue(11), 1.5);

  double t = 0.0, v = 0.0;
  EXPECT_FALSE(wf.TableEntry19(2, 0, t, v));  // no family set
  EXPECT_EQ(t, 0.35);
  std::vector<float> typeA(19 * 19), typeB(19 * 25);
  for (size_t k = 0; k < typeA.size(); ++k) typeA[k] = static_cast<float>(k);
  for (size_t k = 0; k < typeB.size(); ++k) typeB[k] = static_cast<float>(1000 + k);
  wf.SetTables(typeA.data(), typeB.data());
  EXPECT_TRUE(wf.TableEntry19(2, 3, t, v));
  EXPECT_EQ(t, 0.35);
  EXPECT_EQ(v, 3 * 19 + 2);  // family-major
  EXPECT_TRUE(wf.TableEntry25(24, 18, t, v));
  EXPECT_EQ(t, 100.0);
  EXPECT_EQ(v, 1000 + 18 * 25 + 24);
  EXPECT_FALSE(wf.TableEntry25(25, 0, t, v));
  EXPECT_FALSE(wf.TableEntry19(0, 19, t, v));
  // The built-in family: Neuman's (1975) type B value for beta = 7 at ty = 100 is 5.42.
  wf.SetDefaultTables();
  EXPECT_TRUE(wf.HasTables());
  EXPECT_TRUE(wf.TableEntry25(24, 18, t, v));
  EXPECT_NEAR(v, 5.42, 0.005);
}

TEST(WellFunc, StehfestSetsSignsAndFactorials) {
  CWellFunc wf;
  // Exact Gaver-Stehfest weights (shared/reference/values.md, stehfest_weights).
  const double v8[] = {-1.0 / 3, 145.0 / 3, -906, 16394.0 / 3, -43130.0 / 3, 18730, -35840.0 / 3, 8960.0 / 3};
  const double v12[] = {-1.0 / 60,       961.0 / 60,       -1247,          82663.0 / 3,     -1579685.0 / 6,
                        13241387.0 / 10, -58375583.0 / 15, 21159859.0 / 3, -16010673.0 / 2, 11105661.0 / 2,
                        -10777536.0 / 5, 1796256.0 / 5};
  EXPECT_EQ(wf.GetStehfestN(), 12);
  ASSERT_EQ(wf.GetStehfestWeights(1).size(), 9u);
  for (int i = 1; i <= 8; ++i)
    EXPECT_NEAR(wf.GetStehfestWeights(1)[i], v8[i - 1], 1e-12 * std::fabs(v8[i - 1]));
  for (int s : {0, 2}) {
    ASSERT_EQ(wf.GetStehfestWeights(s).size(), 13u);
    for (int i = 1; i <= 12; ++i)
      EXPECT_NEAR(wf.GetStehfestWeights(s)[i], v12[i - 1], 1e-12 * std::fabs(v12[i - 1]));
  }
  ASSERT_EQ(wf.GetStehfestWeights(3).size(), 17u);
  EXPECT_NEAR(wf.GetStehfestWeights(3)[16], 299892736.0 / 7, 1e-4);

  EXPECT_EQ(wf.GetSign(0), 1);
  EXPECT_EQ(wf.GetSign(7), -1);
  EXPECT_EQ(wf.GetFactorial(0), 1.0);
  EXPECT_NEAR(wf.GetFactorial(30), std::tgamma(31.0), 1e-15 * std::tgamma(31.0));
}

TEST(Factorial, ProductInExtendedPrecision) {
  EXPECT_EQ(Factorial(-3), 1.0);
  EXPECT_EQ(Factorial(0), 1.0);
  EXPECT_EQ(Factorial(1), 1.0);
  EXPECT_EQ(Factorial(5), 120.0);
  EXPECT_EQ(Factorial(20), 2432902008176640000.0);
  for (int n : {25, 40, 100, 170})
    EXPECT_NEAR(Factorial(n), std::tgamma(n + 1.0), 4e-15 * std::tgamma(n + 1.0)) << n;
}

#include "numerics/linear_algebra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace veld;

namespace {
// A 4 x 4 system that needs a row exchange (zero in the corner) and implicit scaling
// (the last row is a million times larger), with the solution chosen by hand:
// x = (1, -2, 3, 0.5) gives b row by row as 0 - 2 - 3 + 1.5, 4 + 4 + 0 + 0.5,
// -2 - 6 + 15 - 0.5, 1e6 + 0 + 6e6 + 2e6.
const std::vector<double> kA = {0,   1,  -1,  3,   //
                                4,   -2, 0,   1,   //
                                -2,  3,  5,   -1,  //
                                1e6, 0,  2e6, 4e6};
const std::vector<double> kB = {-3.5, 8.5, 6.5, 9e6};
const std::vector<double> kX = {1, -2, 3, 0.5};
}  // namespace

TEST(LUDecomposition, SolvesAHandSolvedSystemWithPivoting) {
  std::vector<double> a = kA, b = kB;
  CLUDecomposition lu;
  ASSERT_EQ(lu.Solve(a.data(), b.data(), 4), kLUSolved);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], kX[i], 1e-14) << i;

  // The matrix now holds L (unit diagonal, below) and U: L U is A with its rows permuted.
  std::vector<bool> used(4, false);
  for (int i = 0; i < 4; ++i) {
    double row[4];
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k <= std::min(i, j); ++k) s += (k == i ? 1.0 : a[i * 4 + k]) * a[k * 4 + j];
      row[j] = s;
    }
    bool bMatched = false;
    for (int r = 0; r < 4 && !bMatched; ++r) {
      if (used[r]) continue;
      bool bSame = true;
      for (int j = 0; j < 4; ++j)
        bSame = bSame && std::fabs(row[j] - kA[r * 4 + j]) <= 1e-9 * (1.0 + std::fabs(kA[r * 4 + j]));
      if (bSame) used[r] = bMatched = true;
    }
    EXPECT_TRUE(bMatched) << "row " << i << " of L U";
  }

  // A right-hand side with leading zeros; checked by its residual.
  std::vector<double> a2 = kA, b2 = {0, 0, 1, 2};
  ASSERT_EQ(lu.Solve(a2.data(), b2.data(), 4), kLUSolved);
  for (int i = 0; i < 4; ++i) {
    double s = 0.0;
    for (int j = 0; j < 4; ++j) s += kA[i * 4 + j] * b2[j];
    EXPECT_NEAR(s, i < 2 ? 0.0 : (i == 2 ? 1.0 : 2.0), 1e-9) << i;
  }
}

TEST(LUDecomposition, SingularMatrixIsReportedAndTheVectorKept) {
  CLUDecomposition lu;
  // Third row = first + second.
  std::vector<double> a = {1, 2,  3, 4,  //
                           2, -1, 0, 5,  //
                           3, 1,  3, 9,  //
                           0, 1,  7, 2};
  std::vector<double> b = {1, 2, 3, 4};
  EXPECT_EQ(lu.Solve(a.data(), b.data(), 4), kLUSingular);
  EXPECT_EQ(b, (std::vector<double>{1, 2, 3, 4}));

  std::vector<double> z = {1, 2, 0, 0};  // a row of zeros
  std::vector<double> bz = {1, 1};
  EXPECT_EQ(lu.Solve(z.data(), bz.data(), 2), kLUSingular);

  // The same solver goes on with a regular system afterwards.
  std::vector<double> a1 = {4.0}, b1 = {2.0};
  EXPECT_EQ(lu.Solve(a1.data(), b1.data(), 1), kLUSolved);
  EXPECT_EQ(b1[0], 0.5);
}

TEST(RegressFitLine, ExactLinesWeightedAndUnweighted) {
  CRegress reg;
  double slope = 0.0, intercept = 0.0;
  // 1-based series: element 0 is not used.
  const double x[] = {99, 1, 2, 3};
  const double y[] = {99, 5, 8, 11};
  const double w1[] = {99, 1, 1, 1};
  ASSERT_EQ(reg.FitLine(x, y, w1, 3, slope, intercept, false, false), 1);
  EXPECT_NEAR(slope, 3.0, 1e-14);
  EXPECT_NEAR(intercept, 2.0, 1e-14);

  // Unequal weights on the same line; a point off it with weight 0 takes no part.
  const double x2[] = {0, 1, 2, 3, 4, 5};
  const double y2[] = {0, 5, 8, 11, 14, 100};
  const double w2[] = {0, 0.5, 2, 1, 3, 0};
  ASSERT_EQ(reg.FitLine(x2, y2, w2, 5, slope, intercept, false, false), 1);
  EXPECT_NEAR(slope, 3.0, 1e-13);
  EXPECT_NEAR(intercept, 2.0, 1e-13);

  // In logarithms: ln y = 2 + 3 ln x; the point at x = 0 is skipped.
  const double e = std::exp(1.0);
  const double x3[] = {0, 0.0, 1.0, e, e * e};
  const double y3[] = {0, 7.0, e * e, std::pow(e, 5), std::pow(e, 8)};
  const double w3[] = {0, 1, 1, 1, 1};
  ASSERT_EQ(reg.FitLine(x3, y3, w3, 4, slope, intercept, true, true), 1);
  EXPECT_NEAR(slope, 3.0, 1e-13);
  EXPECT_NEAR(intercept, 2.0, 1e-13);
}

TEST(RegressFitLine, WeightsEnterSquared) {
  // Hand-solved: points (0, 0), (1, 2), (2, 1). Weights 1, 1, 2 (squared: 1, 1, 4) give
  // xm = 9/6, ym = 6/6, slope = 1 / 3.5, intercept = 1 - 1.5 slope; unit weights 0.5, 0.5.
  CRegress reg;
  double slope = 0.0, intercept = 0.0;
  const double x[] = {0, 0, 1, 2};
  const double y[] = {0, 0, 2, 1};
  const double w[] = {0, 1, 1, 2};
  ASSERT_EQ(reg.FitLine(x, y, w, 3, slope, intercept, false, false), 1);
  EXPECT_NEAR(slope, 2.0 / 7.0, 1e-15);
  EXPECT_NEAR(intercept, 4.0 / 7.0, 1e-15);

  // A window: unit weights (none passed) and only x in [0, 2] of these four.
  const double xw[] = {0, 0, 1, 2, 3};
  const double yw[] = {0, 0, 2, 1, 50};
  reg.UseWindow = 1;
  reg.WindowMin = 0.0;
  reg.WindowMax = 2.0;
  ASSERT_EQ(reg.FitLine(xw, yw, nullptr, 4, slope, intercept, false, false), 1);
  EXPECT_NEAR(slope, 0.5, 1e-15);
  EXPECT_NEAR(intercept, 0.5, 1e-15);
}

TEST(RegressFitLine, TooFewDistinctPointsLeaveTheResultsAlone) {
  CRegress reg;
  double slope = 7.0, intercept = 8.0;
  const double x[] = {0, 1, 2, 3};
  const double y[] = {0, 1, 2, 3};
  const double w[] = {0, 1, 0, -1};
  EXPECT_EQ(reg.FitLine(x, y, w, 3, slope, intercept, false, false), 0);  // one positive weight
  EXPECT_EQ(reg.FitLine(x, y, w, 1, slope, intercept, false, false), 0);  // n <= 1
  const double xs[] = {0, 2, 2, 2};
  const double ws[] = {0, 1, 1, 1};
  EXPECT_EQ(reg.FitLine(xs, y, ws, 3, slope, intercept, false, false), 0);  // one x only
  EXPECT_EQ(slope, 7.0);
  EXPECT_EQ(intercept, 8.0);
}

TEST(SortParallelArrays, ReordersEverySeriesByTheFirst) {
  double k1[] = {0, 42};
  double v1[] = {0, 7};
  double* one[] = {k1, v1};
  EXPECT_EQ(SortParallelArrays(2, one, 1), 0);
  EXPECT_EQ(k1[1], 42);
  EXPECT_EQ(v1[1], 7);

  double keys[] = {0, 3, 1, 2};
  double vals[] = {0, 10, 20, 30};  // a, b, c
  double* arrays[] = {keys, vals};
  EXPECT_EQ(SortParallelArrays(2, arrays, 3), 0);
  EXPECT_EQ(std::vector<double>(keys + 1, keys + 4), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(std::vector<double>(vals + 1, vals + 4), (std::vector<double>{20, 30, 10}));  // b, c, a

  // A larger shuffle with three series and repeated keys: sorted, and each row kept together.
  std::mt19937 rng(12345);
  const int n = 257;
  std::vector<double> k(n + 1), a(n + 1), b(n + 1);
  for (int i = 1; i <= n; ++i) {
    k[i] = static_cast<double>(rng() % 50);
    a[i] = i;
    b[i] = 1000.0 * k[i] + i;
  }
  std::vector<double> kOld = k;
  double* three[] = {k.data(), a.data(), b.data()};
  EXPECT_EQ(SortParallelArrays(3, three, n), 0);
  EXPECT_TRUE(std::is_sorted(k.begin() + 1, k.end()));
  std::vector<int> seen(n + 1, 0);
  for (int i = 1; i <= n; ++i) {
    const int src = static_cast<int>(a[i]);
    EXPECT_EQ(k[i], kOld[src]);
    EXPECT_EQ(b[i], 1000.0 * k[i] + src);
    ++seen[src];
  }
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), n);
}

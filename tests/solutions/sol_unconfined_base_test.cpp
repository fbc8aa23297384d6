// The unconfined base: its family table lookups and the roots of eps tan(eps) = c
// against a bracketed bisection.
#include "solutions/sol_unconfined_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

using namespace veld;

namespace {

// The root of eps sin(eps) - c cos(eps) in (lo, hi) by bisection to the last bit.
double BracketedRoot(double c, double lo, double hi) {
  auto f = [c](double e) { return e * std::sin(e) - c * std::cos(e); };
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2.0;
    if ((f(lo) < 0.0) == (f(mid) < 0.0))
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2.0;
}

}  // namespace

TEST(UnconfinedBase, FamilyTable) {
  CSolUnconfinedBase sol;
  EXPECT_EQ(sol.FindFamilyIndex(0.0005), 0);
  EXPECT_EQ(sol.FindFamilyIndex(0.007), 2);   // 0.01 is nearer than 0.004
  EXPECT_EQ(sol.FindFamilyIndex(0.0019), 0);  // the curves are spaced logarithmically
  EXPECT_EQ(sol.FindFamilyIndex(0.0021), 1);
  EXPECT_EQ(sol.FindFamilyIndex(1.0), 10);
  EXPECT_EQ(sol.FindFamilyIndex(8.0), 18);
  EXPECT_EQ(sol.FamilyValueAt(-3), 0.001);
  EXPECT_EQ(sol.FamilyValueAt(40), 7.0);
  double k = 0.0;
  sol.FamilyToRatio(0.4, 20.0, 10.0, k);  // beta (b/r)^2
  EXPECT_DOUBLE_EQ(k, 0.1);
  double beta = 0.0;
  sol.RatioToFamily(0.1, 20.0, 10.0, beta);
  EXPECT_DOUBLE_EQ(beta, 0.4);
}

TEST(UnconfinedBase, EigenRootsAgreeWithBisection) {
  const double pi = std::numbers::pi;
  for (double c : {1e-4, 0.1, 1.0, 10.0, 1e3}) {
    for (int n = 0; n < 5; ++n) {
      // The n-th root lies in (n pi, n pi + pi/2); start where the tangent is tamest.
      const double want = BracketedRoot(c, n * pi + 1e-15, n * pi + pi / 2 - 1e-15);
      const double x0 = n == 0 ? std::min(std::sqrt(c), 1.0) : n * pi + std::min(c / (n * pi), pi / 4);
      EXPECT_NEAR(CSolUnconfinedBase::EigenRoot(x0, c, 1e-14, 0), want, 1e-12 * want) << c << " " << n;
      const auto z = CSolUnconfinedBase::ComplexEigenRoot({x0, 0.0}, {c, 0.0}, 1e-14, 0);
      EXPECT_NEAR(z.real(), want, 1e-12 * want);
      EXPECT_EQ(z.imag(), 0.0);
    }
  }
  EXPECT_EQ(CSolUnconfinedBase::ComplexEigenRoot(0.0, 1.0, 1e-12, 0), 0.0);
}

// The first root from its start where c nears +-i, where atan(c) runs off up the imaginary
// axis (345 at c = 1e-300 + i) and Newton's steps ran out 246 above the root. The roots by
// mpmath (findroot at 30 digits from sqrt(c)).
TEST(UnconfinedBase, FirstRootNearTheImaginaryUnit) {
  struct Row {
    std::complex<double> c, want;
  };
  for (const Row& r : {Row{{1e-300, 1.0}, {0.8004531246503806, 0.57003258150482388}},
                       Row{{1e-300, -1.0}, {0.8004531246503806, -0.57003258150482388}},
                       Row{{-1e-300, 1.0}, {0.8004531246503806, 0.57003258150482388}},
                       Row{{1e-6, 1.0}, {0.8004532561430496, 0.57003211594162986}}}) {
    const auto eps =
        CSolUnconfinedBase::ComplexEigenRoot(CSolUnconfinedBase::FirstRootStart(r.c), r.c, 1e-14, 0);
    EXPECT_LE(std::abs(eps - r.want), 1e-13) << r.c << ": " << eps;
  }
}

TEST(UnconfinedBase, SeriesTermCount) {
  EXPECT_EQ(CSolUnconfinedBase::SeriesTermCount(1.0, 1.0), 4);
  EXPECT_EQ(CSolUnconfinedBase::SeriesTermCount(1e-4, 2.0), 9);   // 2 (4 + 0.5)
  EXPECT_EQ(CSolUnconfinedBase::SeriesTermCount(1e-6, 1.0), 16);  // 16 + 0.5
}

// The octave rule of the partial-penetration series on series with closed forms: masses
// 1/n^2 (all n, the odd n only, or of alternating sign) against g(n) = 1/(s + (c n)^2),
// which, like the Bessel ratio of the series, is analytic in n off n = +-i sqrt(s) / c.
// From sum 1/(n^2 + a^2) = (pi a coth(pi a) - 1) / (2 a^2) and its alternating form
// (pi a / sinh(pi a) - 1) / (2 a^2):
//   sum 1/(n^2 (s + c^2 n^2)) = (pi^2/6 - (pi a coth(pi a) - 1) / (2 a^2)) / s,  a = sqrt(s) / c.
// Where c is small the terms fall like n^-2 through every octave, and the end past the last
// octave carries a share of 1e-5 of the sum.
#include "solutions/octave_series_rule.h"
#include "solutions/octave_series_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <thread>
#include <vector>

#include "../numerics/reference_table.h"

namespace octave_series_rule_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using Complex = std::complex<double>;
using std::numbers::pi;

enum class Masses { All, Odd, Alternating };

// sum over n >= 1 of m_n / (s + c^2 n^2) for m_n = 1/n^2 on all n.
Complex AllSum(Complex s, double c) {
  const Complex a = std::sqrt(s) / c;
  const Complex coth = 1.0 / std::tanh(pi * a);
  return (pi * pi / 6.0 - (pi * a * coth - 1.0) / (2.0 * a * a)) / s;
}

Complex ClosedForm(Masses nMasses, Complex s, double c) {
  switch (nMasses) {
    case Masses::All:
      return AllSum(s, c);
    case Masses::Odd:  // the even n = 2k give (1/4) sum 1/(k^2 (s + (2c)^2 k^2))
      return AllSum(s, c) - 0.25 * AllSum(s, 2.0 * c);
    case Masses::Alternating: {
      const Complex a = std::sqrt(s) / c;
      return (-pi * pi / 12.0 - (pi * a / std::sinh(pi * a) - 1.0) / (2.0 * a * a)) / s;
    }
  }
  return 0.0;
}

double Mass(Masses nMasses, int n) {
  const double m = 1.0 / (double(n) * n);
  switch (nMasses) {
    case Masses::All:
      return m;
    case Masses::Odd: {
      const double h = std::sin(0.5 * n * pi);  // the rounding of 0 at the even n
      return h * h * m;
    }
    case Masses::Alternating:
      return n % 2 == 0 ? m : -m;
  }
  return 0.0;
}

struct Case {
  Masses nMasses;
  Complex s;
  double c;
  int nNodes;  // a part's nodes
  double dTolerance;
};

TEST(OctaveSeriesRule, SumsSeriesWithClosedFormsToRounding) {
  const Case cases[] = {
      {Masses::All, 1.0, 1e-3, 8, 1e-11},
      {Masses::All, 1.0, 1e-5, 8, 1e-10},  // n^-4 only far past the last octave
      {Masses::All, {1e-4, 3e-3}, 1e-2, 12, 1e-11},
      {Masses::All, {2.0, -40.0}, 1e-3, 12, 1e-11},
      {Masses::Odd, 1.0, 1e-3, 8, 1e-11},
      // The end takes the masses' mean for their swing of period 2, good to a quarter of a
      // term at the last one: 3e-10 here, where the terms fall like n^-2 to the end.
      {Masses::Odd, {0.3, 2.0}, 1e-4, 12, 1e-9},
      {Masses::Alternating, 1.0, 1e-3, 8, 3e-11},
      {Masses::Alternating, {1e-3, 1e-2}, 1e-2, 12, 1e-11},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "masses " << int(k.nMasses) << ", s = " << k.s << ", c = " << k.c);
    COctaveSeriesRule rule;
    rule.Build([&k](int n) { return Mass(k.nMasses, n); }, k.nNodes);
    const auto term = [&k](double n) { return 1.0 / (k.s + k.c * k.c * n * n); };
    const auto nodes = [&k](const COctaveSeriesRule::Octave&, const COctaveSeriesRule::Part& part, double) {
      return std::min(k.nNodes, part.nMaxNodes);
    };
    const auto never = [](double, double, double) { return false; };
    const COctaveSeriesRule::Partial<Complex> r =
        rule.SumOctaves<Complex>(COctaveSeriesRule::kOctaves, term, nodes, never);
    ASSERT_TRUE(r.bComplete);
    const Complex sum = r.sum + rule.Tail<Complex>(term);
    const Complex expected = ClosedForm(k.nMasses, k.s, k.c);
    EXPECT_LE(std::abs(sum - expected), k.dTolerance * std::abs(expected)) << sum << " against " << expected;
  }
}

// A rule made once serves every object that names the same masses; other masses get their own.
TEST(OctaveSeriesRule, SharedRulesFollowTheirKeys) {
  const auto all = [](int n) { return Mass(Masses::All, n); };
  const auto odd = [](int n) { return Mass(Masses::Odd, n); };
  const COctaveSeriesRule::Key a = {COctaveSeriesRule::kRadialWell, 0.25, 0.5};
  const COctaveSeriesRule::Key b = {COctaveSeriesRule::kRadialWell, 0.25, 0.75};
  const auto ruleA = COctaveSeriesRule::Shared(a, all, 8);
  const auto ruleB = COctaveSeriesRule::Shared(b, odd, 8);
  EXPECT_EQ(COctaveSeriesRule::Shared(a, all, 8), ruleA);
  EXPECT_NE(ruleB, ruleA);
  EXPECT_EQ(ruleB->head[1], 0.0);  // the odd masses' rule, not the first one's
  EXPECT_NE(COctaveSeriesRule::Shared(a, all, 12), ruleA);  // another node count is another rule
}

// A part's rules are made when first asked for, by whichever thread asks: rules asked for
// at once from several threads, each in its own order, are those of a rule whose parts
// were asked for one by one on this thread, bit for bit.
TEST(OctaveSeriesRule, RulesMadeOnFirstUseAreTheSameOnEveryThread) {
  const auto swinging = [](int n) { return Mass(Masses::All, n) * std::cos(0.3 * n); };  // of both signs
  COctaveSeriesRule shared, alone;
  shared.Build(swinging, COctaveSeriesRule::kMaxNodes);
  alone.Build(swinging, COctaveSeriesRule::kMaxNodes);
  const auto ask = [&shared](int nThread) {
    for (int i = 0; i < COctaveSeriesRule::kMaxNodes; ++i) {
      const int m = (nThread % 2 == 0 ? i : COctaveSeriesRule::kMaxNodes - 1 - i) + 1;
      for (const COctaveSeriesRule::Octave& o : shared.octaves)
        for (const COctaveSeriesRule::Part& part : o.parts)
          if (m <= part.nMaxNodes) static_cast<void>(part.Weights(m));
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back(ask, i);
  for (std::thread& t : threads) t.join();
  int nRules[2] = {0, 0};  // of the positive and the negative masses
  for (int k = 0; k < COctaveSeriesRule::kOctaves; ++k)
    for (int j = 0; j < 2; ++j) {
      const COctaveSeriesRule::Part &a = shared.octaves[k].parts[j], &b = alone.octaves[k].parts[j];
      ASSERT_EQ(a.nMaxNodes, b.nMaxNodes);
      for (int m = 1; m <= a.nMaxNodes; ++m, ++nRules[j])
        for (int i = 0; i < m; ++i) {
          EXPECT_EQ(a.Nodes(m)[i], b.Nodes(m)[i]) << "octave " << k << " part " << j << " m " << m;
          EXPECT_EQ(a.Weights(m)[i], b.Weights(m)[i]) << "octave " << k << " part " << j << " m " << m;
        }
    }
  // Both signs take all their rules past the first octave (16 masses there).
  for (int j = 0; j < 2; ++j)
    EXPECT_GT(nRules[j], (COctaveSeriesRule::kOctaves - 1) * COctaveSeriesRule::kMaxNodes);
}

// A point piezometer's masses fall like 1/n only (2 cos(n pi z) D_n / (n pi)), and each
// octave weighs about as much as the one before: where the observation point's decay
// exp(-(rD - 1) n c) is slow, the sum may stop only where all the rest of them, not the
// 2/n of masses that fall like n^-2, has fallen below its tolerance. Against the plain sum
// of every term up to where exp(-(rD - 1) n c) is below 1e-30, at points on and off the real
// axis.
TEST(OctaveSeriesSum, AnObservationSeriesStopsWhereAllItsRestIsNegligible) {
  const auto mass = [](int n) {
    const double e = n * pi;
    return 2.0 * std::cos(0.62 * e) * (std::sin(0.2 * e) - std::sin(0.6 * e)) / e;
  };
  auto rule = std::make_shared<COctaveSeriesRule>();
  rule->Build(mass, 8);
  COctaveSeriesSum series;
  series.SetRule(rule);
  for (const double rD : {3.0, 1.5}) {
    for (const double c : {0.03, 0.005}) {
      for (const Complex s : {Complex(1e-3), Complex(2e-2, 5e-2), Complex(-1e-2, 3e-2)}) {
        Complex plain = 0.0;
        for (int n = 1; (rD - 1.0) * c * n < 70.0; ++n) plain += mass(n) * COctaveSeriesSum::Phi(s + c * c * n * n, rD);
        const Complex got = series.Sum(s, c, rD);
        EXPECT_LE(std::abs(got - plain), 1e-11 * std::abs(plain)) << "rD " << rD << " c " << c << " s " << s;
      }
    }
  }
}

// The series of the mpmath tables below: masses 1/n^2 for n <= 63, -(63/64)/n^2 to n = 127.
COctaveSeriesSum FiniteTableSeries() {
  const auto mass = [](int n) {
    const double m = 1.0 / (double(n) * n);
    return n <= 63 ? m : n <= 127 ? -(63.0 / 64.0) * m : 0.0;
  };
  auto rule = std::make_shared<COctaveSeriesRule>();
  rule->Build(mass, 8);
  COctaveSeriesSum series;
  series.SetRule(rule);
  return series;
}

// Where (n c)^2 stays within 1e-4 |s| over the head and the first octaves, the sum takes
// their terms as Taylor polynomials in (n c)^2 about s from the masses' moments. Against
// mpmath's term-by-term sums of a series of 127 terms whose masses' mean weight is 0 (so the
// rule's end adds nothing; tests/data/solutions/octave_series_expansion.csv), on the test
// well and off it, with every block up to n = 127 expanded, fewer, and none: the sums agree
// with it either side of each switch (the first-order term alone is 1e-4 of the sum at the
// switch, the second 1e-8; the polynomials alone are good to rounding).
TEST(OctaveSeriesSum, FirstBlocksExpandedAboutSMatchTheSeries) {
  COctaveSeriesSum series = FiniteTableSeries();
  const auto rows = veld::test::ReadReferenceTable("../solutions/octave_series_expansion.csv");
  ASSERT_EQ(rows.size(), 50u);
  int nExpanded[2][5] = {};  // rows on and off the well by the blocks expanded: 0, 1, 2, 3, 4 or more
  for (const auto& row : rows) {
    const Complex s(row[0], row[1]), expected(row[4], row[5]);
    const double c = row[2], rD = row[3];
    const int nBlocks = COctaveSeriesSum::ExpandedBlocks(s, c, rD);
    ++nExpanded[rD > 1.0 ? 1 : 0][std::min(nBlocks, 4)];
    const Complex got = series.Sum(s, c, rD);
    // With every block of non-zero masses expanded the sum is the polynomials' alone, good
    // to rounding; with fewer, the octave rules' error joins it (3e-12 off the well next to
    // the negative axis, where Phi swings on the rules' ellipses).
    const double dTolerance = nBlocks >= 4 ? 1e-14 : 5e-12;
    EXPECT_LE(std::abs(got - expected), dTolerance * std::abs(expected))
        << "s " << s << " c " << c << " rD " << rD << " blocks " << nBlocks << ": " << got << " against " << expected;
  }
  // c = k sqrt|s| / 12700: on the well k = 0.5 and 0.9 expand all four blocks up to
  // n = 127, k = 1.1 three, k = 2.5 two (up to n = 31), k = 10 none; off it (rD = 2) fewer,
  // the fewer the larger |s|, over which Phi's decay exp(-(rD - 1) sqrt z) changes faster.
  const int nOnWell[5] = {5, 0, 5, 5, 10}, nOffWell[5] = {8, 2, 5, 6, 4};
  for (int b = 0; b < 5; ++b) {
    EXPECT_EQ(nExpanded[0][b], nOnWell[b]) << "blocks " << b;
    EXPECT_EQ(nExpanded[1][b], nOffWell[b]) << "blocks " << b;
  }
}

// Where c is tiny beside |s|^1/2 (slow vertical flow), against mpmath's term-by-term sums
// of the same 127-term series at |s| ~ 1e-9 (tests/data/solutions/octave_series_small_c.csv),
// c = k |s|^1/2: at k = 0.02 the head is summed by its own rule (n = +-i sqrt(s) / c at 50),
// at k = 0.3, 0.6 and 0.9 the octaves from n = 64, 32 and 16 on are Taylor polynomials about
// s = 0 of six terms ((n c)^2 >= 100 |s|, where three terms took 1e4 |s|), on and off the
// test well.
TEST(OctaveSeriesSum, SmallCTakesTheHeadByItsRuleAndTheFarOctavesAsPolynomials) {
  COctaveSeriesSum series = FiniteTableSeries();
  series.SetSmallCRoutes(true);
  const auto rows = veld::test::ReadReferenceTable("../solutions/octave_series_small_c.csv");
  ASSERT_EQ(rows.size(), 30u);
  int nHeadByRule = 0;
  for (const auto& row : rows) {
    const Complex s(row[0], row[1]), expected(row[4], row[5]);
    const double c = row[2], rD = row[3];
    EXPECT_TRUE(COctaveSeriesSum::HighOrder(c));
    const double dReach = 1.0 + (rD - 1.0) * std::sqrt(std::abs(s));
    nHeadByRule += std::abs(s) > COctaveSeriesSum::kHeadRuleReach * c * c * dReach * dReach ? 1 : 0;
    const Complex got = series.Sum(s, c, rD);
    EXPECT_LE(std::abs(got - expected), 5e-12 * std::abs(expected))
        << "s " << s << " c " << c << " rD " << rD << ": " << got << " against " << expected;
  }
  EXPECT_EQ(nHeadByRule, 6);
}

// Off the test well with slow vertical flow, at a Talbot contour's samples far off the
// positive axis, the arguments rD sqrt(s + (n c)^2) of K0 lie off Cody's reach and within
// Hankel's and move little from term to term: the small-c routes take K0 from Taylor series
// about centres the terms share. Against mpmath's term-by-term sums of the 127-term series
// (tests/data/solutions/octave_series_off_well.csv); where c is too large for the other
// small-c routes (HighOrder), the centres alone set the routes apart, and the sums agree to
// rounding.
TEST(OctaveSeriesSum, OffTheWellKZeroAboutSharedCentresMovesTheSumByRoundingAlone) {
  COctaveSeriesSum plain = FiniteTableSeries(), centred = FiniteTableSeries();
  centred.SetSmallCRoutes(true);
  const auto rows = veld::test::ReadReferenceTable("../solutions/octave_series_off_well.csv");
  ASSERT_EQ(rows.size(), 24u);
  int nCompared = 0;
  for (const auto& row : rows) {
    const Complex s(row[0], row[1]), expected(row[4], row[5]);
    const double c = row[2], rD = row[3];
    const Complex got = centred.Sum(s, c, rD), without = plain.Sum(s, c, rD);
    EXPECT_LE(std::abs(got - expected), 5e-12 * std::abs(expected))
        << "s " << s << " c " << c << " rD " << rD << ": " << got << " against " << expected;
    if (COctaveSeriesSum::HighOrder(c)) continue;
    ++nCompared;
    EXPECT_LE(std::abs(got - without), 1e-14 * std::abs(without))
        << "s " << s << " c " << c << " rD " << rD << ": " << got << " against " << without;
  }
  EXPECT_GE(nCompared, 16);
}

}  // namespace octave_series_rule_test

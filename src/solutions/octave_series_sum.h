#pragma once
// COctaveSeriesSum: a partial-penetration series at complex s,
//   sum over n >= 1 of m_n Phi(s + (n c)^2, rD),  Phi(z, rD) = K0(rD sqrt z) / (sqrt z K1(sqrt z)),
// with the masses m_n of a well's own series (rD = 1) or of an observation point seen from
// the test well (rD > 1), by an octave rule made once per screen pair. An octave's part takes
// the nodes its share of the goal needs at s: far from the points n = +-i sqrt(s) / c, where
// Phi is singular, and where an octave weighs little beside the sum so far, fewer than the
// most its rule has. Where (n c)^2 >= kTaylorRatio |s| over a whole octave, its nodes' values
// are their Taylor polynomials about s = 0 (good to kTaylorRatio^-3), and the octaves from
// there on and the end cost three products, from sums made once per c and rD; where
// kTaylorRatio (n c)^2 <= |s| over the head and the first octaves (less off the test well),
// their terms are Taylor polynomials in (n c)^2 about s (good to the same), three products
// with their moments. Where c is tiny (slow vertical flow) the polynomials about s = 0 may
// take six terms from (n c)^2 >= kHighTaylorRatio |s| on, and a head far from
// n = +-i sqrt(s) / c its own rule's few nodes (SetSmallCRoutes). Off the test
// well the sum stops where exp(-(rD - 1) Re sqrt(s + (n c)^2)), which bounds the rest, has
// made it negligible. Nothing depends on where a stop test on the terms falls, so the
// transform is smooth in s, as an inversion on a contour needs.

#include <complex>
#include <memory>
#include <vector>

#include "solutions/octave_series_rule.h"

namespace veld {

class COctaveSeriesSum {
public:
  using Complex = std::complex<double>;
  static constexpr double kTaylorRatio = 1e4;
  // Where c is small enough that q = c n stays below kHighOrderReach up to the end's last
  // node, the Taylor polynomials about s = 0 take kTaylorTerms terms (good to
  // kHighTaylorRatio^-6), and the octaves from (n c)^2 >= kHighTaylorRatio |s| on take them
  // in place of their nodes: some three octaves fewer a sum where c is tiny.
  static constexpr int kTaylorTerms = 6;
  static constexpr double kHighTaylorRatio = 100.0;
  static constexpr double kHighOrderReach = 100.0;
  // Relative accuracy the octaves' rules and the end beyond them aim at. The node counts
  // take Phi's size at an octave's start for its size on the ellipse, which near the
  // branch point is larger: at 1e-10 a slug test's tail (H/H0 = 1.6e-3) ended 1e-5 off
  // its reference, at 1e-12 1e-7.
  static constexpr double kTolerance = 1e-12;
  // |s| / c^2 beyond which the head may be summed by its own rules: n = +-i sqrt(s) / c
  // beyond twice the head's end, where its ellipse's rho exceeds 4.
  static constexpr double kHeadRuleReach = 4.0 * COctaveSeriesRule::kHead * COctaveSeriesRule::kHead;

  // The sum at s; dBeside is the size of what the sum is added to, in the sum's units,
  // against which the terms off the test well may also fall negligible.
  Complex Sum(Complex s, double c, double rD, double dBeside = 0.0);
  // Phi(z, rD), a term without its mass.
  static Complex Phi(Complex z, double rD);
  // How many of the rule's leading blocks (the head, then octaves) Sum takes as Taylor
  // polynomials in (n c)^2 about s, from their moments: those whose last n has
  // kTaylorRatio (n c)^2 (1 + (rD - 1) |s|^1/2) <= |s|.
  static int ExpandedBlocks(Complex s, double c, double rD);
  // Whether c is small enough for the high-order Taylor polynomials (kHighOrderReach).
  static bool HighOrder(double c);
  // Lets the sum take the routes for tiny c (the head's own rules, the high-order
  // polynomials, K0 off the test well from Taylor series about centres its terms share),
  // which move a sum within kTolerance. Off by default: Butler and Zhan's slug
  // test, whose inversion near H/H0 = 1 magnifies the series' error, moved by 2e-8 with them
  // and keeps its values.
  void SetSmallCRoutes(bool bOn) {
    m_bSmallC = bOn;
    m_dC = -1.0;
    ++m_nGeneration;
  }

  const COctaveSeriesRule& Rule() const { return *m_octaves; }
  bool HasRule() const { return m_octaves != nullptr; }
  // A new rule (new masses); the Taylor sums follow it.
  void SetRule(std::shared_ptr<const COctaveSeriesRule> octaves);

private:
  void BuildTaylor(double c, double rD);
  Complex Summed(Complex s, double c, double rD, double dBeside);
  // The sum with phi(z) for Phi(z, rD).
  template <class PhiAt>
  Complex SummedWith(Complex s, double c, double rD, double dBeside, PhiAt phi);

  // The last sums by their arguments, slot by a hash of them: a fit that moves S, the skin
  // or the casing alone leaves the series (and the recovery's table samples) as they were,
  // so its new tables find them here. Emptied with a new rule.
  struct Memo {
    double key[5] = {};
    Complex value;
    unsigned nGeneration = 0;
  };
  static constexpr size_t kMemoSlots = 1024;
  std::vector<Memo> m_memo;
  unsigned m_nGeneration = 1;

  std::shared_ptr<const COctaveSeriesRule> m_octaves;
  bool m_bSmallC = false;
  // For c and rD: the coefficients of s^0, s^1 and s^2 of the octaves from k on and the end
  // ([kOctaves]: the end alone).
  double m_dC = -1.0, m_dRD = -1.0;
  // ([3..] only where c qualifies for the high-order polynomials, see kHighOrderReach).
  double m_taylor[COctaveSeriesRule::kOctaves + 1][kTaylorTerms] = {};
};

}  // namespace veld

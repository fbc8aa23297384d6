#pragma once
// COctaveSeriesRule: a series over n >= 1 of m_n g(n) whose masses m_n belong to a pair of
// screens and stay while g changes with every transform argument: g(n) = Phi(s + (c n)^2)
// of a partial-penetration series, analytic in n off n = +-i sqrt(s) / c. Where c is small
// the terms fall like n^-3 only, and a sum term by term takes thousands of Bessel pairs a
// sample. The first kHead terms are summed as they are; over each octave of n past them g is
// nearly a polynomial (the ellipse about an octave that avoids those points has rho >= 5.8),
// so the octave's masses are replaced by Gauss rules of their own, one for the positive
// masses and one for the negative: m nodes integrate an octave to about rho^-2m of its mass
// times g. Past the last octave the masses' mean m_n n^2 times the integral of g(x) / x^2
// (the weights' swing about their mean averages out against terms that have fallen to n^-3).
// How many nodes an octave takes and where a sum may stop are the caller's.

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include "numerics/complex_arithmetic.h"
#include "numerics/function_ref.h"

namespace veld {

class COctaveSeriesRule {
public:
  static constexpr int kHead = 15;
  static constexpr int kFirstOctaveTerm = kHead + 1;
  static constexpr int kOctaves = 10;  // n from kFirstOctaveTerm to 16 * 2^kOctaves - 1
  static constexpr int kLastTerm = (kFirstOctaveTerm << kOctaves) - 1;
  static constexpr double kTailStart = kLastTerm + 0.5;
  static constexpr int kMaxNodes = 12;  // Gauss nodes of an octave's part at most

  class Part {
  public:
    double dMass = 0.0;  // of |m_n|
    int nMaxNodes = 0;
    // The m-node rule, m = 1..nMaxNodes: nodes in n and weights. Each is made when first
    // asked for, on any thread: a value asks for one or two of a part's rules (and the
    // Taylor sums for the largest), and making all twelve of every part was most of what a
    // rule of new screens cost.
    const double* Nodes(int m) const {
      Make(m);
      return nodes.data() + m * (m - 1) / 2;
    }
    const double* Weights(int m) const {
      Make(m);
      return weights.data() + m * (m - 1) / 2;
    }
    // The recurrence p_{j+1} = (x - alpha_j) p_j - beta_j p_{j-1} of the polynomials
    // orthogonal under the part's masses at x = (n - centre) / half (beta_0 their sum), of
    // which the rules are made.
    double alpha[kMaxNodes] = {}, beta[kMaxNodes] = {};
    double dCentre = 0.0, dHalf = 1.0;

  private:
    void Make(int m) const;
    void MakeRule(int m) const;
    // The m-node rule at [m (m - 1) / 2 ...], made where bit m of made is set.
    mutable std::vector<double> nodes, weights;
    mutable std::atomic<unsigned> made{0};
    friend class COctaveSeriesRule;
  };
  struct Octave {
    double dCentre = 0.0, dHalf = 1.0;  // in n
    double dMass = 0.0;                 // of |m_n|
    Part parts[2];                      // the positive masses [0], the negative [1] (sign dropped)
    double Start() const { return dCentre - dHalf; }
  };

  // The rules of the masses mass(n), with up to nMaxNodes (<= kMaxNodes) nodes a part.
  // Masses below 1e-14 / n^2 are the rounding of a zero of the screens' factors and are
  // dropped, lest they make parts of their own.
  template <class Mass>
  void Build(Mass mass, int nMaxNodes);
  // The same from the masses m_n at masses[n - 1], n = 1..kLastTerm.
  void BuildFromMasses(const double* masses, int nMaxNodes);

  // Rules depend on their masses alone, which a key names (what the series is of, first,
  // then the screens): the last kSharedRules rules made in the thread are kept for any
  // object that asks again, so that a new object on known screens (a fit's copy, another
  // curve of a family) takes its first value without making them (several milliseconds).
  static constexpr int kSharedRules = 16;
  enum Series { kButlerZhanWell = 1, kButlerZhanObservation, kRadialWell, kRadialObservation };
  using Key = std::array<double, 8>;
  static std::shared_ptr<const COctaveSeriesRule> Shared(const Key& key, FunctionRef<double(int)> mass,
                                                         int nMaxNodes);
  // The same where fill writes the masses m_n to masses[n - 1], n = 1..kLastTerm, at once:
  // masses of sines and cosines of n x come cheaper as a progression than one by one.
  static std::shared_ptr<const COctaveSeriesRule> SharedFromMasses(const Key& key,
                                                                   FunctionRef<void(double* masses)> fill,
                                                                   int nMaxNodes);

  // The head and the octaves below nOctaves. nodes(octave, part, size) gives the nodes a
  // part takes, size that of the sum so far (the sum of its terms' moduli);
  // negligible(n, size, rest) tells that the terms from n on no longer count, rest the sum
  // of their masses' moduli (RestMass), and the sum stops there (bComplete false).
  template <class T>
  struct Partial {
    T sum = 0.0;
    double dSize = 0.0;
    bool bComplete = true;
  };
  // Blocks are the head (0) and octave k (k + 1); nFromBlock > 0 starts after blocks the
  // caller has summed otherwise (from the moments below) into from.
  template <class T, class Term, class NodeCount, class Negligible>
  Partial<T> SumOctaves(int nOctaves, Term term, NodeCount nodes, Negligible negligible, int nFromBlock = 0,
                        Partial<T> from = {}) const;
  static constexpr int kBlocks = kOctaves + 1;
  // The last n of block b.
  static constexpr int BlockEnd(int nBlock) { return nBlock == 0 ? kHead : (kFirstOctaveTerm << nBlock) - 1; }

  // The 16 nodes x > kTailStart of the end's integral and their weights: sum of w g(x) is
  // the integral of g(x) / x^2 from kTailStart on (with x = kTailStart / v, smooth in v down
  // to v = 0 where it falls like v).
  template <class Fn>
  static void ForTailNodes(Fn fn);
  template <class T, class Term>
  T Tail(Term term) const {
    T integral = 0.0;
    ForTailNodes([&](double x, double w) { integral += w * term(x); });
    return dMeanWeight * integral;
  }

  double head[kHead] = {};   // m_n, n = 1..kHead
  double dMeanWeight = 0.0;  // of m_n n^2 over n = 1..kLastTerm
  // The sum of |m_n| from head term n on ([n - 1]) and from octave k on ([k]; [kOctaves] the
  // end's, |dMeanWeight| / kTailStart as the end takes it): a series whose terms all lie
  // below some bound from there on is below that bound times these. An observation point's
  // masses fall like 1/n only, and each octave weighs about as much as the one before.
  double restFromHead[kHead] = {};
  double restFromOctave[kOctaves + 1] = {};
  // Over the blocks below b ([b]): the moments sum of m_n n^(2j), j = 0..2, and the sum of
  // |m_n|. Where g hardly changes over those n, their terms are its Taylor polynomial in n^2.
  double blockMoments[kBlocks + 1][4] = {};
  Octave octaves[kOctaves];
  // The head's masses as an octave of their own (n = 1..kHead, rules of at most as many
  // nodes as it has masses of a sign): where c is so small that the points n = +-i sqrt(s) / c
  // lie far beyond the head, a few nodes take it as well as its kHead terms.
  Octave headBlock;

private:
  // A block's parts' recurrences from its points x[j] and masses m[j] (moduli) by sign j.
  template <class Points>
  static void InitialiseBlock(Octave& o, int nMaxNodes, Points& x, Points& m, const size_t (&nPoints)[2],
                              double* p0, double* p1);
};

namespace octave_series_detail {
// 16-point Gauss-Legendre nodes and weights on (0, 1), the half above 1/2 mirrored.
inline constexpr double kGaussX[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274,
                                      0.6178762444026438, 0.7554044083550030, 0.8656312023878318,
                                      0.9445750230732326, 0.9894009349916499};
inline constexpr double kGaussW[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025,
                                      0.1495959888165767, 0.1246289712555339, 0.0951585116824928,
                                      0.0622535239386479, 0.0271524594117541};
}  // namespace octave_series_detail

template <class Mass>
void COctaveSeriesRule::Build(Mass mass, int nMaxNodes) {
  std::vector<double> masses(kLastTerm);
  for (int n = 1; n <= kLastTerm; ++n) masses[n - 1] = mass(n);
  BuildFromMasses(masses.data(), nMaxNodes);
}

template <class T, class Term, class NodeCount, class Negligible>
COctaveSeriesRule::Partial<T> COctaveSeriesRule::SumOctaves(int nOctaves, Term term, NodeCount nodes,
                                                            Negligible negligible, int nFromBlock,
                                                            Partial<T> from) const {
  Partial<T> r = from;
  for (int n = nFromBlock == 0 ? 1 : kHead + 1; n <= kHead; ++n) {
    if (head[n - 1] == 0.0) continue;
    if (negligible(double(n), r.dSize, restFromHead[n - 1])) {
      r.bComplete = false;
      return r;
    }
    const T t = head[n - 1] * term(double(n));
    r.sum += t;
    r.dSize += Modulus(t);
  }
  for (int k = std::max(nFromBlock - 1, 0); k < nOctaves; ++k) {
    const Octave& o = octaves[k];
    if (o.dMass == 0.0) continue;
    if (negligible(o.Start(), r.dSize, restFromOctave[k])) {
      r.bComplete = false;
      return r;
    }
    T dOctave = 0.0;
    for (int j = 0; j < 2; ++j) {
      const Part& part = o.parts[j];
      if (part.nMaxNodes == 0) continue;
      const int m = nodes(o, part, r.dSize);
      const double *x = part.Nodes(m), *w = part.Weights(m);
      T v = 0.0;
      for (int i = 0; i < m; ++i) v += w[i] * term(x[i]);
      dOctave += j == 0 ? v : -v;
    }
    r.sum += dOctave;
    r.dSize += Modulus(dOctave);
  }
  return r;
}

template <class Fn>
void COctaveSeriesRule::ForTailNodes(Fn fn) {
  using octave_series_detail::kGaussW;
  using octave_series_detail::kGaussX;
  for (int i = 0; i < 8; ++i)
    for (double v : {0.5 * (1.0 - kGaussX[i]), 0.5 * (1.0 + kGaussX[i])})
      fn(kTailStart / v, 0.5 * kGaussW[i] / kTailStart);
}

}  // namespace veld

// The Gauss rules of an octave's masses for the partial-penetration series.

#include "solutions/octave_series_rule.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace veld {

namespace {

// sqrt(a^2 + b^2) without hypot's guards against overflow, which cost a quarter of what a
// rule took to make: the matrices' entries are the recurrence's, nodes in [-1, 1] and
// off-diagonals between 3e-7 and 1, and the shift's ratio stays below 1 / (2 eps), so
// no square leaves the doubles.
double Hypot(double a, double b) {
  return std::sqrt(a * a + b * b);
}

// The eigenvalues d[0..n) of the symmetric tridiagonal matrix with diagonal d and
// off-diagonal e (e[i] between i and i + 1; e is consumed, and holds n entries) and the
// first components z of its normalized eigenvectors, by QL iterations with implicit
// shifts carried on the first row only: O(n^2) for an n-node Gauss rule, where a full
// eigen-decomposition costs O(n^3) a sweep and was most of the time a new object took for
// its first value.
void TridiagonalEigen(int n, double* d, double* e, double* z) {
  std::fill(z, z + n, 0.0);
  z[0] = 1.0;
  e[n - 1] = 0.0;
  constexpr double kEps = std::numeric_limits<double>::epsilon();
  for (int l = 0; l < n; ++l) {
    int nIter = 0, m = l;
    do {
      for (m = l; m < n - 1; ++m) {
        const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        if (std::fabs(e[m]) <= kEps * dd) break;
      }
      if (m == l) break;
      if (nIter++ == 60) break;  // left as reached; never seen on the masses' recurrences
      double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
      double r = Hypot(g, 1.0);
      g = d[m] - d[l] + e[l] / (g + std::copysign(r, g));
      double s = 1.0, c = 1.0, p = 0.0;
      int i = m - 1;
      for (; i >= l; --i) {
        double f = s * e[i];
        const double b = c * e[i];
        r = Hypot(f, g);
        e[i + 1] = r;
        if (r == 0.0) {
          d[i + 1] -= p;
          e[m] = 0.0;
          break;
        }
        s = f / r;
        c = g / r;
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2.0 * c * b;
        p = s * r;
        d[i + 1] = g + p;
        g = c * r - b;
        f = z[i + 1];
        z[i + 1] = s * z[i] + c * f;
        z[i] = c * z[i] - s * f;
      }
      if (r == 0.0 && i >= l) continue;
      d[l] -= p;
      e[l] = g;
      e[m] = 0.0;
    } while (m != l);
  }
}

// One degree of the recurrence over the N points: p0 <- (x - a) p1 - b p0, the next
// polynomial over the one before (whose values are done with), and the sums of m p0^2 and
// m x p0^2 of its norm and moment. Four lanes a step, in vectors of the compiler's (two
// registers each without AVX): a running sum waited on each addition, and these passes
// over some 16000 points, eleven a rule, were a third of what a rule of new screens cost.
// The AVX2 clone sums the same lanes in the same order as the default one (AVX2 brings no
// fused multiply-add), so that a rule does not depend on the machine that makes it.
using Lanes = double __attribute__((vector_size(4 * sizeof(double))));
__attribute__((target_clones("avx2", "default"))) void StieltjesPass(
    const double* __restrict x, const double* __restrict m, size_t N, double a, double b,
    double* __restrict p0, const double* __restrict p1, double& dNorm, double& dMoment) {
  Lanes norm = {}, moment = {};
  size_t i = 0;
  for (; i + 4 <= N; i += 4) {
    Lanes xi, mi, q0, q1;
    std::memcpy(&xi, x + i, sizeof xi);
    std::memcpy(&mi, m + i, sizeof mi);
    std::memcpy(&q0, p0 + i, sizeof q0);
    std::memcpy(&q1, p1 + i, sizeof q1);
    const Lanes q = (xi - a) * q1 - b * q0;
    std::memcpy(p0 + i, &q, sizeof q);
    const Lanes d = mi * q * q;
    norm += d;
    moment += d * xi;
  }
  for (size_t k = 0; i < N; ++i, ++k) {
    const double q = (x[i] - a) * p1[i] - b * p0[i];
    p0[i] = q;
    const double d = m[i] * q * q;
    norm[k] += d;
    moment[k] += d * x[i];
  }
  dNorm = (norm[0] + norm[1]) + (norm[2] + norm[3]);
  dMoment = (moment[0] + moment[1]) + (moment[2] + moment[3]);
}

// The recurrence of the polynomials orthogonal under the N masses m at x (in [-1, 1]) up to
// the degree of nMaxNodes nodes, by the discretized Stieltjes procedure (stable on
// [-1, 1]); p0 and p1 hold N values each.
void Recurrence(COctaveSeriesRule::Part& part, int nMaxNodes, const double* x, const double* m, size_t N,
                double* p0, double* p1) {
  // p_0 = 1 (then in p1) over p_-1 = 0 (then in p0), from a pass over p_-1 = 0 and
  // p_-2 = 1 with b = -1, which sums the masses and their moment in the lanes every other
  // pass sums its norm and moment in.
  std::fill(p0, p0 + N, 1.0);
  std::fill(p1, p1 + N, 0.0);
  double dNorm = 0.0, dMoment = 0.0;  // of p_j^2 and x p_j^2 under the masses
  StieltjesPass(x, m, N, 0.0, -1.0, p0, p1, dNorm, dMoment);
  std::swap(p0, p1);
  part.dMass = dNorm;
  part.nMaxNodes = 0;
  if (N == 0) return;
  const int nMax = std::min<int>(nMaxNodes, static_cast<int>(N));
  part.beta[0] = part.dMass;
  for (int j = 0; j < nMax; ++j) {
    part.alpha[part.nMaxNodes++] = dMoment / dNorm;
    if (j + 1 == nMax) break;
    double dNext = 0.0, dNextMoment = 0.0;
    StieltjesPass(x, m, N, part.alpha[j], j > 0 ? part.beta[j] : 0.0, p0, p1, dNext, dNextMoment);
    std::swap(p0, p1);
    if (!(dNext > 1e-13 * dNorm)) break;  // fewer distinct points than nodes
    part.beta[j + 1] = dNext / dNorm;
    dNorm = dNext;
    dMoment = dNextMoment;
  }
}

}  // namespace

// The m-node rule from the eigenvalues of the Jacobi matrix of the recurrence's first m
// degrees and the first components of the eigenvectors.
void COctaveSeriesRule::Part::MakeRule(int m) const {
  double d[kMaxNodes], e[kMaxNodes], z[kMaxNodes];
  for (int i = 0; i < m; ++i) {
    d[i] = alpha[i];
    if (i + 1 < m) e[i] = std::sqrt(beta[i + 1]);
  }
  TridiagonalEigen(m, d, e, z);
  const int nAt = m * (m - 1) / 2;
  for (int i = 0; i < m; ++i) {
    nodes[static_cast<size_t>(nAt + i)] = dCentre + dHalf * d[i];
    weights[static_cast<size_t>(nAt + i)] = dMass * z[i] * z[i];
  }
}

void COctaveSeriesRule::Part::Make(int m) const {
  const unsigned bit = 1u << m;
  if (made.load(std::memory_order_acquire) & bit) return;
  // One lock for all rules: a rule is made once, in a few microseconds, and the lock only
  // keeps two threads that share an object from making the same one at once.
  static std::mutex making;
  const std::lock_guard<std::mutex> lock(making);
  if (made.load(std::memory_order_relaxed) & bit) return;
  MakeRule(m);
  made.fetch_or(bit, std::memory_order_release);
}

template <class Points>
void COctaveSeriesRule::InitialiseBlock(Octave& o, int nMaxNodes, Points& x, Points& m, const size_t (&nPoints)[2],
                                        double* p0, double* p1) {
  for (int j = 0; j < 2; ++j) {
    Part& part = o.parts[j];
    Recurrence(part, nMaxNodes, x[j], m[j], nPoints[j], p0, p1);
    part.dCentre = o.dCentre;
    part.dHalf = o.dHalf;
    const size_t nSize = static_cast<size_t>(part.nMaxNodes * (part.nMaxNodes + 1) / 2);
    part.nodes.assign(nSize, 0.0);
    part.weights.assign(nSize, 0.0);
    part.made.store(0);
  }
  o.dMass = o.parts[0].dMass + o.parts[1].dMass;
}

void COctaveSeriesRule::BuildFromMasses(const double* masses, int nMaxNodes) {
  // The weights m_n n^2 summed for their mean in four lanes by n mod 4, which need not wait
  // for each other.
  double weights[4] = {};
  const auto kept = [](double m, int n, double& dWeights) {
    const double w = m * (double(n) * n);
    dWeights += w;
    return w > -1e-14 && w < 1e-14 ? 0.0 : m;
  };
  for (int n = 1; n <= kHead; ++n) head[n - 1] = kept(masses[n - 1], n, weights[n & 3]);
  double moments[4] = {};
  const auto addMoments = [&moments](const double* m, int nA, int nB) {
    for (int n = nA; n <= nB; ++n) {
      const double n2 = double(n) * n;
      moments[0] += m[n - nA];
      moments[1] += m[n - nA] * n2;
      moments[2] += m[n - nA] * n2 * n2;
      moments[3] += std::fabs(m[n - nA]);
    }
  };
  addMoments(head, 1, kHead);
  std::copy(moments, moments + 4, blockMoments[1]);
  // The head's rules from its masses by sign, at x = (n - centre) / half, n = 1..kHead.
  {
    Octave& o = headBlock;
    o.dCentre = 0.5 * (1 + kHead);
    o.dHalf = 0.5 * (kHead - 1);
    double xh[2][kHead], mh[2][kHead], q0[kHead], q1[kHead];
    size_t nPoints[2] = {0, 0};
    for (int n = 1; n <= kHead; ++n) {
      const double d = head[n - 1];
      if (d == 0.0) continue;
      const int j = d > 0.0 ? 0 : 1;
      xh[j][nPoints[j]] = (n - o.dCentre) / o.dHalf;
      mh[j][nPoints[j]++] = std::fabs(d);
    }
    InitialiseBlock(o, nMaxNodes, xh, mh, nPoints, q0, q1);
  }
  // An octave's points by sign ([0] positive, [1] negative): x and |m| of each, and the
  // recurrence's two polynomials; kept for the thread, as rules are made again and again.
  constexpr size_t kMostPoints = size_t(kFirstOctaveTerm) << (kOctaves - 1);
  thread_local std::vector<double> buffers(6 * kMostPoints);
  double* x[2] = {buffers.data(), buffers.data() + kMostPoints};
  double* m[2] = {buffers.data() + 2 * kMostPoints, buffers.data() + 3 * kMostPoints};
  double* p0 = buffers.data() + 4 * kMostPoints;
  double* p1 = buffers.data() + 5 * kMostPoints;
  // x = (n - centre) / half of every n past the head, the same for every rule.
  static const std::vector<double> xs = [] {
    std::vector<double> v(kLastTerm + 1, 0.0);
    for (int k = 0; k < kOctaves; ++k) {
      const int nA = kFirstOctaveTerm << k, nB = (kFirstOctaveTerm << (k + 1)) - 1;
      for (int n = nA; n <= nB; ++n) v[static_cast<size_t>(n)] = (n - 0.5 * (nA + nB)) / (0.5 * (nB - nA));
    }
    return v;
  }();
  for (int k = 0; k < kOctaves; ++k) {
    Octave& o = octaves[k];
    const int nA = kFirstOctaveTerm << k, nB = (kFirstOctaveTerm << (k + 1)) - 1;
    o.dCentre = 0.5 * (nA + nB);
    o.dHalf = 0.5 * (nB - nA);
    // Each point is written to both parts and kept by the one of its sign: the signs of
    // an observation point's masses follow no pattern a branch could predict.
    size_t nPoints[2] = {0, 0};
    for (int n4 = nA; n4 <= nB; n4 += 4)  // nA is a multiple of 4
      for (int nLane = 0; nLane < 4; ++nLane) {
        const int n = n4 + nLane;
        const double d = kept(masses[n - 1], n, weights[nLane]), xn = xs[static_cast<size_t>(n)];
        x[0][nPoints[0]] = xn;
        m[0][nPoints[0]] = d;
        x[1][nPoints[1]] = xn;
        m[1][nPoints[1]] = -d;
        nPoints[0] += d > 0.0 ? 1 : 0;
        nPoints[1] += d < 0.0 ? 1 : 0;
        addMoments(&d, n, n);
      }
    std::copy(moments, moments + 4, blockMoments[k + 2]);
    InitialiseBlock(o, nMaxNodes, x, m, nPoints, p0, p1);
  }
  dMeanWeight = ((weights[0] + weights[1]) + (weights[2] + weights[3])) / kLastTerm;
  restFromOctave[kOctaves] = std::fabs(dMeanWeight) / kTailStart;
  for (int k = kOctaves - 1; k >= 0; --k) restFromOctave[k] = restFromOctave[k + 1] + octaves[k].dMass;
  double dRest = restFromOctave[0];
  for (int n = kHead; n >= 1; --n) restFromHead[n - 1] = dRest += std::fabs(head[n - 1]);
}

std::shared_ptr<const COctaveSeriesRule> COctaveSeriesRule::SharedFromMasses(
    const Key& key, FunctionRef<void(double* masses)> fill, int nMaxNodes) {
  struct Held {
    Key key;
    int nMaxNodes = 0;
    std::shared_ptr<const COctaveSeriesRule> rule;
  };
  // Per thread, so that evaluations on several threads never share one in the making.
  thread_local Held held[kSharedRules];
  thread_local int nNext = 0;
  for (const Held& h : held)
    if (h.rule && h.key == key && h.nMaxNodes == nMaxNodes) return h.rule;
  auto rule = std::make_shared<COctaveSeriesRule>();
  thread_local std::vector<double> masses(kLastTerm);
  fill(masses.data());
  rule->BuildFromMasses(masses.data(), nMaxNodes);
  held[nNext] = {key, nMaxNodes, rule};
  nNext = (nNext + 1) % kSharedRules;
  return rule;
}

std::shared_ptr<const COctaveSeriesRule> COctaveSeriesRule::Shared(const Key& key,
                                                                   FunctionRef<double(int)> mass,
                                                                   int nMaxNodes) {
  const auto fill = [mass](double* masses) {
    for (int n = 1; n <= kLastTerm; ++n) masses[n - 1] = mass(n);
  };
  return SharedFromMasses(key, fill, nMaxNodes);
}

}  // namespace veld

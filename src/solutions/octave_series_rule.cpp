// The Gauss rules of an octave's masses for the partial-penetration series.

#include "solutions/octave_series_rule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace veld {

namespace {

// The eigenvalues d of the symmetric tridiagonal matrix with diagonal d and off-diagonal
// e (e[i] between i and i + 1; e is consumed) and the first components z of its
// normalized eigenvectors, by QL iterations with implicit shifts carried on the first
// row only: O(m^2) for an m-node Gauss rule, where a full eigen-decomposition costs
// O(m^3) a sweep and was most of the time a new object took for its first value.
void TridiagonalEigen(std::vector<double>& d, std::vector<double>& e, std::vector<double>& z) {
  const int n = static_cast<int>(d.size());
  z.assign(d.size(), 0.0);
  z[0] = 1.0;
  e.resize(d.size(), 0.0);
  e[static_cast<size_t>(n - 1)] = 0.0;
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
      double r = std::hypot(g, 1.0);
      g = d[m] - d[l] + e[l] / (g + std::copysign(r, g));
      double s = 1.0, c = 1.0, p = 0.0;
      int i = m - 1;
      for (; i >= l; --i) {
        double f = s * e[i];
        const double b = c * e[i];
        r = std::hypot(f, g);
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

// The Gauss rules of 1..nMaxNodes nodes for the masses m at x (in [-1, 1], n = centre +
// half x): the recurrence of the polynomials orthogonal under the masses (the discretized
// Stieltjes procedure, stable on [-1, 1]), then the rules from the eigenvalues of their
// Jacobi matrices and the first components of the eigenvectors.
void BuildGaussRules(COctaveSeriesRule::Part& part, const COctaveSeriesRule::Octave& o, int nMaxNodes,
                     const std::vector<double>& x, const std::vector<double>& m) {
  part.nodes.clear();
  part.weights.clear();
  part.dMass = 0.0;
  for (double d : m) part.dMass += d;
  part.nMaxNodes = 0;
  if (m.empty()) return;
  const int nMax = std::min<int>(nMaxNodes, static_cast<int>(m.size()));
  std::vector<double> alpha, beta{part.dMass};
  std::vector<double> p0(m.size(), 0.0), p1(m.size(), 1.0);
  double dNorm = part.dMass, dMoment = 0.0;  // of p_j^2 and x p_j^2 under the masses
  for (size_t i = 0; i < m.size(); ++i) dMoment += m[i] * x[i];
  for (int j = 0; j < nMax; ++j) {
    alpha.push_back(dMoment / dNorm);
    if (j + 1 == nMax) break;
    // One pass a degree: the next polynomial, its norm and its moment.
    const double a = alpha[j], b = j > 0 ? beta[j] : 0.0;
    double dNext = 0.0, dNextMoment = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
      const double p2 = (x[i] - a) * p1[i] - b * p0[i];
      p0[i] = p1[i];
      p1[i] = p2;
      const double d = m[i] * p2 * p2;
      dNext += d;
      dNextMoment += d * x[i];
    }
    if (!(dNext > 1e-13 * dNorm)) break;  // fewer distinct points than nodes
    beta.push_back(dNext / dNorm);
    dNorm = dNext;
    dMoment = dNextMoment;
  }
  part.nMaxNodes = static_cast<int>(alpha.size());
  std::vector<double> d, e, z;
  for (int nNodes = 1; nNodes <= part.nMaxNodes; ++nNodes) {
    d.assign(alpha.begin(), alpha.begin() + nNodes);
    e.clear();
    for (int i = 0; i + 1 < nNodes; ++i) e.push_back(std::sqrt(beta[i + 1]));
    TridiagonalEigen(d, e, z);
    for (int i = 0; i < nNodes; ++i) {
      part.nodes.push_back(o.dCentre + o.dHalf * d[static_cast<size_t>(i)]);
      part.weights.push_back(part.dMass * z[static_cast<size_t>(i)] * z[static_cast<size_t>(i)]);
    }
  }
}

}  // namespace

void COctaveSeriesRule::BuildParts(Octave& o, int nMaxNodes, const std::vector<double> (&x)[2],
                                   const std::vector<double> (&m)[2]) {
  for (int j = 0; j < 2; ++j) BuildGaussRules(o.parts[j], o, nMaxNodes, x[j], m[j]);
  o.dMass = o.parts[0].dMass + o.parts[1].dMass;
}

std::shared_ptr<const COctaveSeriesRule> COctaveSeriesRule::Shared(const Key& key,
                                                                   FunctionRef<double(int)> mass,
                                                                   int nMaxNodes) {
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
  rule->Build(mass, nMaxNodes);
  held[nNext] = {key, nMaxNodes, rule};
  nNext = (nNext + 1) % kSharedRules;
  return rule;
}

}  // namespace veld

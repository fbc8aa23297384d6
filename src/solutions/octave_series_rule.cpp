// The Gauss rules of an octave's masses for the partial-penetration series.

#include "solutions/octave_series_rule.h"

#include <algorithm>
#include <cmath>

#include "numerics/jacobi_eigen.h"

namespace veld {

namespace {

// The Gauss rules of 1..nMaxNodes nodes for the masses m at x (in [-1, 1], n = centre +
// half x): the recurrence of the polynomials orthogonal under the masses (the discretized
// Stieltjes procedure, stable on [-1, 1]), then the rules from the eigen-decompositions
// of their Jacobi matrices.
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
  double dNorm = part.dMass;
  for (int j = 0; j < nMax; ++j) {
    double dMoment = 0.0;
    for (size_t i = 0; i < m.size(); ++i) dMoment += m[i] * x[i] * p1[i] * p1[i];
    alpha.push_back(dMoment / dNorm);
    if (j + 1 == nMax) break;
    double dNext = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
      const double p2 = (x[i] - alpha[j]) * p1[i] - (j > 0 ? beta[j] : 0.0) * p0[i];
      p0[i] = p1[i];
      p1[i] = p2;
      dNext += m[i] * p2 * p2;
    }
    if (!(dNext > 1e-13 * dNorm)) break;  // fewer distinct points than nodes
    beta.push_back(dNext / dNorm);
    dNorm = dNext;
  }
  part.nMaxNodes = static_cast<int>(alpha.size());
  std::vector<double> a, d, v;
  for (int nNodes = 1; nNodes <= part.nMaxNodes; ++nNodes) {
    a.assign(static_cast<size_t>(nNodes * nNodes), 0.0);
    for (int i = 0; i < nNodes; ++i) {
      a[static_cast<size_t>(i * nNodes + i)] = alpha[i];
      if (i + 1 < nNodes) a[static_cast<size_t>(i * nNodes + i + 1)] = std::sqrt(beta[i + 1]);
    }
    JacobiEigen(a, nNodes, d, v);
    for (int i = 0; i < nNodes; ++i) {
      const double v0 = v[static_cast<size_t>(i)];
      part.nodes.push_back(o.dCentre + o.dHalf * d[static_cast<size_t>(i)]);
      part.weights.push_back(part.dMass * v0 * v0);
    }
  }
}

}  // namespace

void COctaveSeriesRule::BuildParts(Octave& o, int nMaxNodes) {
  for (int j = 0; j < 2; ++j) BuildGaussRules(o.parts[j], o, nMaxNodes, m_x[j], m_m[j]);
  o.dMass = o.parts[0].dMass + o.parts[1].dMass;
}

}  // namespace veld

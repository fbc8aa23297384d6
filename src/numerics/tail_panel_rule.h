#pragma once
// A fixed rule for an integral over a tail mapped to x = ln(eps / eps0) (or a ray that
// leaves eps0 as e^x): 10-point Gauss-Legendre on panels between fixed edges in x, each
// node with its x, e^x and weight, computed once, so that a sum over the tail takes no
// exponential at its nodes.

#include <cmath>
#include <initializer_list>
#include <vector>

#include "numerics/quadrature_rules.h"

namespace veld {

struct TailPanelNode {
  double x = 0.0;       // the node in x
  double growth = 1.0;  // e^x
  double weight = 0.0;  // the rule's weight on its panel
};

// The nodes of the panels between consecutive edges, panel by panel, each pair of nodes
// mirrored about the panel's middle in turn, the one above it first.
inline std::vector<TailPanelNode> TailPanelRule(std::initializer_list<double> edges) {
  std::vector<TailPanelNode> rule;
  const double* e = edges.begin();
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    const double h = 0.5 * (e[k + 1] - e[k]);
    for (int j = 0; j < 5; ++j)
      for (const double node : {quad_rules::kGaussLegendre10Nodes[j], -quad_rules::kGaussLegendre10Nodes[j]}) {
        TailPanelNode n;
        n.x = e[k] + h * (1.0 + node);
        n.growth = std::exp(n.x);
        n.weight = h * quad_rules::kGaussLegendre10Weights[j];
        rule.push_back(n);
      }
  }
  return rule;
}

}  // namespace veld

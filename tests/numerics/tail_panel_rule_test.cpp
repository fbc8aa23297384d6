// The tail's panel rule against closed forms: exact to degree 19 on each panel, e^x and
// a function with poles at +-i to their rule's accuracy.
#include "numerics/tail_panel_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace tail_panel_rule_test {

using namespace veld;

TEST(TailPanelRule, PanelsIntegrateAgainstClosedForms) {
  struct Case {
    std::initializer_list<double> edges;
    double (*f)(double);
    double exact, tolerance;
  };
  const Case cases[] = {
      {{0.0, 1.0}, [](double x) { return std::exp(x); }, std::expm1(1.0), 1e-15},
      {{0.0, 2.5, 8.0}, [](double x) { return std::pow(x, 19); }, std::pow(8.0, 20) / 20.0, 1e-14},
      // Poles at +-i, a unit from the first panel: measured 2.3e-13.
      {{0.0, 1.0, 3.0}, [](double x) { return 1.0 / (1.0 + x * x); }, std::atan(3.0), 1e-12},
  };
  for (const Case& c : cases) {
    const auto rule = TailPanelRule(c.edges);
    ASSERT_EQ(rule.size(), 10 * (c.edges.size() - 1));
    double v = 0.0;
    for (const TailPanelNode& n : rule) {
      EXPECT_EQ(n.growth, std::exp(n.x));
      EXPECT_TRUE(n.x > *c.edges.begin() && n.x < *(c.edges.end() - 1));
      v += n.weight * c.f(n.x);
    }
    EXPECT_NEAR(v, c.exact, c.tolerance * c.exact) << *(c.edges.end() - 1);
  }
}

}  // namespace tail_panel_rule_test

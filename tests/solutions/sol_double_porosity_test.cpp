// The double-porosity base: its record, display factors and the two match types.
#include "solutions/sol_double_porosity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "fake_host.h"

using namespace veld;
using veld::solution_tests::CFakeHost;

namespace {

// Exercises the double-porosity base through a stub subclass: one test fills a fake host's
// parameter record and then its display factors, the other shifts a curve match and checks which
// parameter pair moves. Neither reads a drawdown, so the leakage function can be zero.
class CTestDoublePorosity : public CSolDoublePorosity {
public:
  double LeakageFunction(double) override { return 0.0; }
};

}  // namespace

TEST(DoublePorosity, RecordAndFactors) {
  CTestDoublePorosity sol;
  CFakeHost host;
  EXPECT_EQ(sol.InitParameters(host), 6);
  const ParamRecord& rec = host.Params();
  EXPECT_EQ(rec.m_nParamCount, 8);
  const char* names[] = {"", "K", "Ss", "K'", "Ss'", "Sw", "Sf", "r(w)", "r(c)"};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(rec.m_paramNames[i], names[i]) << i;
  EXPECT_EQ(rec.m_paramLowerLimit[5], -100.0);
  EXPECT_EQ(rec.m_paramUpperLimit[6], 1000.0);
  host.m_values[kSlotThickness] = 20.0;  // the data set's b; the solution's own copy is not read
  // Differs from the host's 20 on purpose: a factor taken from this copy would come out as k, not
  // k / 20.
  sol.SetThickness(1.0);
  sol.SetParameterFactors(host);
  const double k = host.GetParameterUnitFactors().dConductivity;
  EXPECT_DOUBLE_EQ(rec.m_paramFactors[1], k / 20.0);
  EXPECT_DOUBLE_EQ(rec.m_paramFactors[2], 1.0 / 20.0);
  EXPECT_DOUBLE_EQ(rec.m_paramFactors[3], k);
}

TEST(DoublePorosity, MatchTypes) {
  const double values[] = {0.0, 2.0, 1e-3, 1e-4, 1e-5, 0.0, 0.0, 0.1, 0.1};
  for (int nType : {1, 2}) {
    CTestDoublePorosity sol;
    sol.SetParameters(values, 1.0);
    sol.m_nMatchTypeAB = nType;
    double p[9];
    std::copy(std::begin(values), std::end(values), p);
    sol.MatchFromPoints(p, 1.0, 2.0, 3.0, 4.0);  // e = 0.5, f = 1.5
    // First index of the pair that moves: type 1 scales entries 1 and 2, type 2 entries 3 and 4.
    const int a = nType == 1 ? 1 : 3;
    EXPECT_DOUBLE_EQ(p[a], values[a] * 0.5);
    EXPECT_DOUBLE_EQ(p[a + 1], values[a + 1] * 1.5);
    // 4 - a is 3 for type 1 and 1 for type 2, the first entry of the unmoved pair.
    EXPECT_EQ(p[4 - a], values[4 - a]);  // the other pair stays
  }
}

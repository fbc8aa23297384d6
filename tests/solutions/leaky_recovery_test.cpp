// The leaky families whose drawdown settles to a steady state (Hantush 1960 with
// aquitard storage, Cooley-Case, Moench 1985 cases 1 to 3) on the pumping data set of
// the catalogue tests, as a view draws them: the drawdown's front and tail, and the
// residual drawdown of the recovery from 2e-2 down to 1e-3 of the curve's largest value,
// where it is the small rest of the approach to that steady state; and the slug form of
// Moench's case 1 from the head's first drop down to H/H0 = 1e-3. Against Talbot and
// de Hoog inversions in mpmath at 30 digits (tests/data/solutions/gen_leaky_recovery.py);
// Stehfest inversions of 8 to 16 terms left 2 % in the recovery's tail.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "model/catalogue_sweep_data.h"
#include "numerics/reference_table.h"
#include "solutions/sol_cooley_case1973.h"
#include "solutions/sol_hantush1960.h"
#include "solutions/sol_moench1985_base.h"

using namespace veld;
using test::CSweepDataSet;

namespace {

// The table's family codes.
const std::type_info* const kFamilies[] = {&typeid(CSolHantush1960AquitardStorage), &typeid(CSolCooleyCase1973),
                                           &typeid(CSolMoench1985Case1), &typeid(CSolMoench1985Case2),
                                           &typeid(CSolMoench1985Case3), &typeid(CSolMoench1985Case1Slug)};
constexpr int kSlugFamily = 5;

TEST(LeakyRecovery, FrontTailAndRecoveryAgainstMpmath) {
  const auto rows = test::ReadReferenceTable("../solutions/leaky_recovery.csv");
  ASSERT_GE(rows.size(), 90u);
  CSweepDataSet pumping(kTestPumping), slug(kTestSlug);
  double dWorst[2] = {0.0, 0.0};  // drawdown or head, residual drawdown
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 14u);
    const int nFamily = static_cast<int>(r[0]);
    CSweepDataSet& data = nFamily == kSlugFamily ? slug : pumping;
    CSolutionBase* pSol = nullptr;
    for (auto& s : data.doc.m_solutions.Objects())
      if (typeid(*s) == *kFamilies[nFamily]) pSol = s.get();
    ASSERT_NE(pSol, nullptr);
    ASSERT_TRUE(data.Choose(*pSol));
    std::vector<double> params = data.RecordValues();
    // The slug form's record ends at Sw: its radii are the test well's.
    const int nLast = nFamily == kSlugFamily ? 7 : 9;
    for (int k = 1; k <= nLast; ++k) params[static_cast<size_t>(k)] = r[static_cast<size_t>(k)];
    const int nPlot = static_cast<int>(r[10]);
    const double t = r[11], dRef = r[12];
    double v = 0.0;
    ASSERT_TRUE(data.Evaluate(*pSol, params, nPlot, t, v));
    const double e = std::fabs(v - dRef) / dRef;
    double& dMax = dWorst[nPlot == 12 ? 1 : 0];
    dMax = std::max(dMax, e);
    EXPECT_LE(e, 1e-4) << typeid(*pSol).name() << " plot " << nPlot << " t " << t << " value " << v << " ref "
                       << dRef << " (" << r[13] << " of the largest)";
  }
  std::printf("worst relative error: drawdown or head %.2e, residual drawdown %.2e\n", dWorst[0], dWorst[1]);
}

}  // namespace

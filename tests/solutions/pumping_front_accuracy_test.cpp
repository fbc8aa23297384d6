// The pumping solutions that invert their transforms by Stehfest's method, on the steep
// arrival front at an observation point (1e-3 to 1e-1 of the drawdown at t = 1e6), where
// a user fitting the whole curve needs them as much as on the rest of it. References:
// mpmath Talbot inversions of the same physics at 30 digits (tests/data/solutions/
// pumping_fronts.csv, generator beside it). T = 1, S = 1e-4, b = 50, Q = 1; the pumping
// well of radius and casing radius 0.1 at the origin, the point 10 away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../numerics/reference_table.h"
#include "solutions/sol_barker1988.h"
#include "solutions/sol_butler1988.h"
#include "solutions/sol_dougherty_babu1984.h"
#include "solutions/sol_moench1984.h"
#include "solutions/sol_neuman_witherspoon1969.h"
#include "solutions/sol_papadopulos_cooper1967.h"
#include "solutions/sol_tartakovsky_neuman2007.h"
#include "well_pair.h"

namespace pumping_front_accuracy_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double T = 1.0, S = 1e-4, b = 50.0, rw = 0.1, rc = 0.1;

// What each case of the table is: the classes that compute it, with their records.
struct Member {
  std::string strName;
  std::function<std::unique_ptr<CSolutionBase>()> make;
  std::vector<double> params;
  // Observed in a piezometer with partial penetration off: no observation-well storage,
  // which the partial-penetration families would count and the references do not.
  bool bPiezometer = false;
};

template <class C>
std::unique_ptr<CSolutionBase> Make() {
  auto p = std::make_unique<C>();
  // Blocks of size 1, slab or sphere.
  if constexpr (std::is_base_of_v<CSolBarker1988Slab, C> || std::is_base_of_v<CSolMoench1984, C>)
    p->m_dSlabThickness = p->m_dSphereDiameter = 1.0;
  return p;
}

std::vector<Member> MembersOf(int nCase) {
  const std::vector<double> blocks = {0.0, T, S, 1e-3, 1e-3, 2.0, b, 0.0, 0.0, rw, rc};
  const std::vector<double> moench = {0.0, T, S, 1e-3, 1e-3, 0.0, 0.0, rw, rc};
  switch (nCase) {
    case 0:
      return {{"Papadopulos-Cooper", Make<CSolPapadopulosCooper1967>, {0.0, T, S, rw, rc}},
              {"Barker n = 2", Make<CSolBarker1988>, {0.0, T, S, 2.0, b, 0.0, rw, rc}},
              {"Dougherty-Babu", Make<CSolDoughertyBabu1984>, {0.0, T, S, 1.0, 0.0, rw, rc}, true},
              {"Dougherty-Babu step test", Make<CSolDoughertyBabu1984StepTest>,
               {0.0, T, S, 1.0, 0.0, rw, rc, 0.0, 2.0}, true}};
    case 1:
      return {{"Barker n = 2.5", Make<CSolBarker1988>, {0.0, T, S, 2.5, b, 0.0, rw, rc}}};
    case 2:
      return {{"Barker slabs", Make<CSolBarker1988Slab>, blocks},
              {"Moench slabs", Make<CSolMoench1984Slab>, moench, true}};
    case 3:
      return {{"Barker spheres", Make<CSolBarker1988Sphere>, blocks},
              {"Moench spheres", Make<CSolMoench1984Sphere>, moench, true}};
    case 4:
      return {{"Butler (1988)", Make<CSolButler1988>, {0.0, T, S, 1.0, 1e-3, 1.0}}};
    case 5:
      return {{"Neuman-Witherspoon (1969)", Make<CSolNeumanWitherspoon1969>, {0.0, T, S, 0.1, 0.1, 1.0, 1e-3}}};
    default:
      return {{"Tartakovsky-Neuman well", Make<CSolTartakovskyNeuman2007B>, {0.0, T, S, 0.1, 1.0, 1.0}, true}};
  }
}

// The wells of the tables, as member m observes them.
WellPair WellsOf(const Member& m) {
  WellPair w;
  w.b = b;
  w.rw = rw;
  w.dSrcBottom = w.dObsBottom = b;
  if (m.bPiezometer) w.nObsPen = 2;
  return w;
}

// Each member of a table's cases against its reference s at time t, within dTolerance of
// it relative; returns the worst relative error.
double CheckAgainst(const char* pTable, size_t nRows, double dTolerance) {
  const auto rows = test::ReadReferenceTable(pTable);
  EXPECT_EQ(rows.size(), nRows);
  double dWorst = 0.0;
  for (const auto& r : rows) {
    for (const Member& m : MembersOf(static_cast<int>(r[0]))) {
      const auto sol = m.make();
      const double got = Evaluate(*sol, m.params, WellsOf(m), r[1]);
      dWorst = std::max(dWorst, std::fabs(got - r[2]) / r[2]);
      EXPECT_NEAR(got, r[2], dTolerance * r[2]) << m.strName << " t " << r[1];
    }
  }
  return dWorst;
}

}  // namespace

TEST(PumpingFrontAccuracy, StehfestFamiliesFollowTheArrivalFrontAtTheirDefaults) {
  CheckAgainst("../solutions/pumping_fronts.csv", 32, 1e-3);
}

// Long after the front, where the inversions go over to fewer terms, and beyond
// (tests/data/solutions/pumping_late.csv, generator beside it): within 1e-4, where 14
// terms alone leave 1.7e-5 (Barker n = 2.5 at t = 0.5, whose drawdown settles as t^-1/4).
TEST(PumpingFrontAccuracy, StehfestFamiliesStayAccurateLongAfterTheFront) {
  const double dWorst = CheckAgainst("../solutions/pumping_late.csv", 19, 1e-4);
  std::printf("Stehfest families long after the front: worst relative error %.3g\n", dWorst);
}

// The accuracy options of the members that offer them (the partial-penetration base's:
// Stehfest at "0 (default)", Talbot's contour with more samples at each option above), over
// both tables: each option at least as accurate as the one below it, the first contour far
// more than Stehfest. Before, no option changed a value.
TEST(PumpingFrontAccuracy, EachAccuracyOptionIsAtLeastAsAccurateAsTheOneBelow) {
  for (int nCase : {0, 2, 3}) {
    for (const Member& m : MembersOf(nCase)) {
      if (m.make()->GetOptionNames().empty()) continue;
      const size_t nOptions = m.make()->GetOptionNames().size();
      std::vector<double> worst(nOptions + 1, 0.0);
      for (const char* pTable : {"../solutions/pumping_fronts.csv", "../solutions/pumping_late.csv"})
        for (const auto& r : test::ReadReferenceTable(pTable)) {
          if (static_cast<int>(r[0]) != nCase) continue;
          for (size_t k = 1; k <= nOptions; ++k) {
            const auto sol = m.make();
            sol->SetSelectedOption(static_cast<int>(k));
            const double got = Evaluate(*sol, m.params, WellsOf(m), r[1]);
            worst[k] = std::max(worst[k], std::fabs(got - r[2]) / r[2]);
          }
        }
      for (size_t k = 1; k <= nOptions; ++k)
        std::printf("%s option %zu: worst relative error %.3g\n", m.strName.c_str(), k, worst[k]);
      EXPECT_LT(worst[2], 1e-2 * worst[1]) << m.strName;
      // Below 1e-9 the contours' errors are their samples' rounding.
      for (size_t k = 3; k <= nOptions; ++k) EXPECT_LE(worst[k], std::max(worst[k - 1], 1e-9)) << m.strName << " " << k;
    }
  }
}

}  // namespace pumping_front_accuracy_test

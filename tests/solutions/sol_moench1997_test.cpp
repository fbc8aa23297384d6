// Moench (1997) and Mathias-Butler (2006): the Neuman (1974) limit, the
// high-precision reference values of tests/data/solutions/moench1997.csv (an
// mpmath evaluation of the same model with its own roots and Bessel functions),
// the agreement of the three models where their unsaturated zones agree, the
// Hankel-ratio cancellation the three-parameter model avoids, the skin and
// storage cases and a sweep over the limits.
#include "solutions/sol_moench1997.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../numerics/reference_table.h"
#include "fake_host.h"
#include "numerics/complex_bessel.h"
#include "solutions/sol_neuman1974.h"
#include "well_pair.h"

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStehfest8 = 2e-3;

// 4 pi T s / Q at t.
double SD(CSolutionBase& sol, const std::vector<double>& params, const WellPair& s, double t) {
  return 4.0 * kPi * params[1] * Evaluate(sol, params, s, t) / s.dRate;
}

}  // namespace

TEST(Moench1997, ThinWellWithoutStorageAndInfiniteDrainageIsNeuman) {
  // b = 1, a piezometer at r = 1, 0.6 above the base; T = 1, S = 1e-3, Sy = 0.1.
  for (double beta : {0.01, 0.5, 4.0}) {
    for (double t : {1e-3, 1e-2, 0.1, 1.0, 10.0, 100.0}) {
      WellPair s = UnitDistancePair(0.6);
      s.rw = 1e-4;
      CSolNeuman1974 neuman;
      const double want = SD(neuman, {0.0, 1.0, 1e-3, 0.1, beta}, s, t);
      CSolMoench1997 moench;
      const double v = SD(moench, {0.0, 1.0, 1e-3, 0.1, beta, 0.0, 1e-4, 0.0, 1e30}, s, t);
      EXPECT_NEAR(v, want, 2.0 * kStehfest8 * want) << "beta " << beta << " t " << t;
    }
  }
}

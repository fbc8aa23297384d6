// The Laplace-domain slug-test solutions over the whole range a user fits: from the
// first drop of the head down to H/H0 = 1e-3 at the test well, and down to 1e-3 of
// the largest value at an observation point, against Talbot inversions computed apart
// from the library (tests/data/solutions/gen_slug_tail_reference.py,
// gen_dougherty_babu_front_tail.py). The default
// route holds 3e-3 relative everywhere there, the most accurate option 3e-4, and no
// head falls below 0.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "numerics/reference_table.h"
#include "solutions/slug_test_well.h"
#include "solutions/sol_dougherty_babu1984.h"
#include "solutions/sol_slug_type_curve.h"

using namespace veld;
using test::SlugTestWell;

namespace {

std::vector<test::ReferenceRow> Table(const char* pName) {
  return test::ReadReferenceTable(std::string("../solutions/") + pName);
}

TEST(SlugTailAccuracy, CooperBredehoeftPapadopulosAndBarkerBlackDownToAThousandth) {
  // rw = rc = 1 and T = 1: t is t_D and S is alpha. Barker-Black's blocks: slab thickness
  // m = 2 and K', Ss' chosen so that its gamma and lambda are the table's.
  const auto rows = Table("slug_tail_cbp.csv");
  ASSERT_GE(rows.size(), 60u);
  double dWorst = 0.0;
  for (const auto& r : rows) {
    const double alpha = r[0], gamma = r[1], lambda = r[2], rD = r[3];
    CSolBarkerBlack1983 bb;
    CSolCooperBredehoeftPapadopulos1967 cbp;
    SlugTestWell w;
    w.rc = w.rw = 1.0;
    w.dTop = 0.0;
    w.dBottom = w.b;
    double F = 0.0;
    if (gamma == 0.0 && rD == 1.0) {
      const double p[] = {0.0, 1.0, alpha};
      w.LoadInto(cbp, p);
      F = cbp.DimensionlessDrawdown(r[4]);
    } else {
      const double Kb = gamma > 0.0 ? gamma * alpha / (w.b * lambda) : 1e-30;
      const double p[] = {0.0, 1.0, alpha, Kb, gamma > 0.0 ? lambda * lambda * Kb : 1e-30};
      w.LoadInto(bb, p);
      bb.m_dSlabThickness = 2.0;
      SolutionWell o;
      o.dX = rD;
      o.dWellRadius = o.dCasingRadius = 1.0;
      bb.SetObservationWell(o);
      F = bb.DimensionlessDrawdown(r[4]);
    }
    const double e = std::fabs(F / r[5] - 1.0);
    dWorst = std::max(dWorst, e);
    EXPECT_LE(e, 3e-4) << "alpha " << alpha << " gamma " << gamma << " rD " << rD << " tD " << r[4] << ": " << F
                       << " against " << r[5];
  }
  std::printf("Cooper-Bredehoeft-Papadopulos and Barker-Black: worst relative error %.3g\n", dWorst);
}

TEST(SlugTailAccuracy, DoughertyBabuPartialPenetrationDownToAThousandth) {
  // T = 1, no skin; a short screen at Kz/Kr = 1 and 0.01; every option, 1 the default.
  const auto rows = Table("dougherty_babu_slug_tail.csv");
  ASSERT_GE(rows.size(), 40u);
  for (const int nOption : {1, 2, 3, 4}) {
    const double dGoal = nOption == 4 ? 3e-4 : 3e-3;
    double dWorst = 0.0;
    for (const auto& r : rows) {
      SlugTestWell w;
      w.b = r[0];
      w.dKzKr = r[2];
      w.rw = r[3];
      w.rc = r[4];
      w.dTop = r[5];
      w.dBottom = r[6];
      CSolDoughertyBabu1984Slug sol;
      const double p[] = {0.0, 1.0, r[1], r[2], 0.0};
      w.LoadInto(sol, p);
      sol.SetSelectedOption(nOption);
      const double h = sol.Displacement(r[7]) / w.H0;
      const double e = std::fabs(h / r[8] - 1.0);
      dWorst = std::max(dWorst, e);
      EXPECT_LE(e, dGoal) << "option " << nOption << " S " << r[1] << " Kz/Kr " << r[2] << " t " << r[7] << ": "
                          << h << " against " << r[8];
    }
    std::printf("Dougherty-Babu slug, option %d: worst relative error %.3g\n", nOption, dWorst);
  }
}

}  // namespace

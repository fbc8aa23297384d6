// The partial-penetration radial base through a test-only family without
// leakage: with full penetration it is the radial base (Papadopulos-Cooper); far
// from a thin well without storage it is Theis with Hantush's (1961) series
// (well_pair.h, summed independently in the time domain).
#include "solutions/sol_radial_laplace_pp_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "solutions/common_param_rows.h"
#include "solutions/sol_papadopulos_cooper1967.h"
#include "well_pair.h"

namespace sol_radial_laplace_pp_base_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using namespace veld::solution_tests;

namespace {

constexpr ParamRow kRows[] = {kParamRowT, kParamRowS, kParamRowWellRadius, kParamRowCasingRadius};

class CTestPP : public CSolRadialLaplacePPBase {
public:
  CTestPP() {
    m_bPartialPenetration = true;
    m_nParamCount = 4;
    m_paramRows = kRows;
  }
  double LeakageFunction(double) override { return 0.0; }
  double Fraction() const { return m_dScreenFraction; }
};

constexpr double kStehfest8 = 2e-3;

}  // namespace

TEST(RadialLaplacePP, FullPenetrationIsTheRadialBase) {
  for (double t : {1e-2, 1.0, 1e3}) {
    CSolPapadopulosCooper1967 pc;
    // The two forms of the transform differ by rounding, which few terms amplify least.
    pc.SetStehfestN(8);
    // A piezometer: an observation well of its own storage would lag behind.
    WellPair s = PartiallyPenetratingPair(3.0, 2);
    s.bPartialPenetration = false;  // the codes stay, the option is off
    const double want = Evaluate(pc, {0.0, 1.0, 1e-3, 0.1, 0.2}, s, t);
    CTestPP pp;
    pp.SetStehfestN(8);
    EXPECT_NEAR(Evaluate(pp, {0.0, 1.0, 1e-3, 0.1, 0.2}, s, t), want, 1e-10 * want)
        << t;  // rounding, amplified by the Stehfest weights
    EXPECT_EQ(pp.Fraction(), 1.0);
    EXPECT_EQ(pp.GetSeriesTermCount(), 0);
  }
}

TEST(RadialLaplacePP, FarFromAThinWellIsHantushSeries) {
  // r = 10, r_w = 0.1, no casing storage; T = 1, S = 1e-3, Kz/Kr = 0.5, b = 10.
  const double r = 10.0, S = 1e-3, kz = 0.5;
  const double w = std::sqrt(kz) * r * std::numbers::pi / 10.0;
  for (int nObs : {1, 2}) {
    for (double u : {1e-3, 1e-2, 1e-1}) {
      if (nObs == 1 && u > 1e-2) continue;  // the observation well's own storage still shows
      for (int nOption : {1, 4}) {
        CTestPP sol;
        sol.SetAnisotropy(kz);
        sol.SetSelectedOption(nOption);
        const double t = r * r * S / (4.0 * u);
        const double v = 4.0 * std::numbers::pi *
                         Evaluate(sol, {0.0, 1.0, S, 0.1, 0.0}, PartiallyPenetratingPair(r, nObs), t);
        const double want = HantushPartialPenetration(u, w, 0.2, 0.6, 0.5, 0.9, nObs == 2, 0.7);
        EXPECT_NEAR(v, want, kStehfest8 * want + 2e-5)
            << "obs " << nObs << " u " << u << " option " << nOption;
      }
    }
  }
}

TEST(RadialLaplacePP, MinimumTermsFollowTheScreenFraction) {
  // e = 0.4 here: at least 16 trunc(2/0.4) = 80 terms.
  CTestPP sol;
  Evaluate(sol, {0.0, 1.0, 1e-3, 0.1, 0.1}, PartiallyPenetratingPair(3.0, 2), 1.0);
  EXPECT_NEAR(sol.Fraction(), 0.4, 1e-15);
  EXPECT_GE(sol.GetSeriesTermCount(), 80);
}

}  // namespace sol_radial_laplace_pp_base_test

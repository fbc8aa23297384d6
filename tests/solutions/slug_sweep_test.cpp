// Every slug-test solution swept over its parameters' validity limits and a wide
// span of times and geometries: where a value is defined it is finite.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solutions/slug_test_well.h"
#include "solutions/sol_dagan1978.h"
#include "solutions/sol_mcelwee_zenner1998.h"
#include "solutions/sol_slug_straight_line.h"
#include "solutions/sol_slug_type_curve.h"

using namespace veld;
using test::SlugTestWell;

namespace {

// Screens: short in a thick aquifer, touching the top, reaching the base.
std::vector<SlugTestWell> Geometries() {
  std::vector<SlugTestWell> v;
  for (const auto& [dTop, dBottom] : {std::pair{20.0, 21.0}, std::pair{0.0, 4.0}, std::pair{0.0, 50.0}}) {
    SlugTestWell w;
    w.b = 50.0;
    w.H = 60.0;  // the static column reaches below the screen bottom
    w.dTop = dTop;
    w.dBottom = dBottom;
    w.nu = 1e-6;
    w.bFriction = true;
    v.push_back(w);
  }
  return v;
}

TEST(SlugSweep, StraightLineAndInertialValuesAreFinite) {
  std::vector<std::unique_ptr<CSolutionBase>> sols;
  sols.push_back(std::make_unique<CSolBouwerRice1976>(0x10100));
  sols.push_back(std::make_unique<CSolBouwerRice1976>(0x30100));
  sols.push_back(std::make_unique<CSolHvorslev1951>(0x10300));
  sols.push_back(std::make_unique<CSolDagan1978PartSubmerged>());
  sols.push_back(std::make_unique<CSolButler1998>());
  sols.push_back(std::make_unique<CSolSpringerGelhar1991>());
  for (const SlugTestWell& w : Geometries())
    for (auto& p : sols)
      for (double K : {1e-20, 1e-8, 1e-3, 1.0, 1e10})
        for (double P2 : {1e-20, 1e-3, 1.0, 1e3, 1e10})  // y0 or Le
          for (double t : {0.0, 1e-8, 1e-3, 1.0, 1e3, 1e8}) {
            const double params[] = {0.0, K, P2};
            w.LoadInto(*p, params);
            const double v = p->EvaluateAt(t);
            EXPECT_TRUE(std::isfinite(v))
                << std::hex << p->GetCode() << std::dec << " K " << K << " " << P2 << " t " << t << ": " << v;
          }
}

TEST(SlugSweep, DaganCollocationAndMcElweeZennerAreFinite) {
  for (const SlugTestWell& w : Geometries()) {
    if (w.dBottom >= w.b) continue;  // collocation below a water table needs a screen above the base
    CSolDagan1978 dagan;
    const double p[] = {0.0, 1e-4, 1.0};
    w.LoadInto(dagan, p);
    const double P = dagan.GetAuxValue();
    EXPECT_TRUE(std::isfinite(P) && P > 0.0) << w.dTop;
  }
  CSolMcElweeZenner1998 mz;
  for (double K : {1e-6, 1e-3, 1.0})
    for (double beta : {-5.0, 0.0, 20.0})
      for (double A : {0.0, 1.0, 100.0})
        for (double v0 : {-1.0, 0.0, 1.0}) {
          SlugTestWell w = Geometries()[0];
          const double p[] = {0.0, K, beta, A, v0};
          w.LoadInto(mz, p);
          mz.m_strTimeUnit = "sec";
          for (double t : {0.0, 0.05, 1.0, 20.0}) {
            const double v = mz.DimensionlessDrawdown(t);
            EXPECT_TRUE(std::isfinite(v)) << K << " " << beta << " " << A << " " << v0 << " t " << t;
          }
        }
}

}  // namespace

#pragma once
// The McElwee-Zenner well the slug benchmarks share: friction in the casing, laminar
// and turbulent losses (A = 4), times in seconds. Returns the parameter vector it
// loaded, which a benchmark varies to make each value a new trial vector.

#include <array>

#include "../../tests/solutions/slug_test_well.h"
#include "solutions/sol_mcelwee_zenner1998.h"

namespace veld::bench {

inline std::array<double, 5> LoadTurbulentWell(CSolMcElweeZenner1998& sol) {
  test::SlugTestWell w;
  w.nu = 1e-6;
  w.bFriction = true;
  std::array<double, 5> p = {0.0, 1e-2, 1.5, 4.0, 0.0};
  w.LoadInto(sol, p.data());
  sol.m_strTimeUnit = "sec";
  return p;
}

}  // namespace veld::bench

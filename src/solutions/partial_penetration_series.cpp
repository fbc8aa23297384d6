// Hantush's partial-penetration series, shared by the Theis and Hantush-Jacob families.

#include "solutions/partial_penetration_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// The factors of the partial-penetration series depend on the screen geometry
// only: sin(n pi l/b) - sin(n pi d/b) over n for a screen from d to l, or
// cos(n pi z/b) for a piezometer at z. A type curve keeps its geometry, so the
// factors are computed once per geometry and then read for every time.
class CTrigTable {
public:
  // Rebuilds the table when the geometry differs from the one it holds.
  void Bind(double dTop, double dBottom, bool bPiezometer) {
    if (dTop == m_dTop && dBottom == m_dBottom && bPiezometer == m_bPiezometer) return;
    m_dTop = dTop;
    m_dBottom = dBottom;
    m_bPiezometer = bPiezometer;
    m_nValid = 0;
  }
  double At(int n) {
    while (m_nValid < n) {
      const int k = ++m_nValid;
      m_values[static_cast<size_t>(k)] =
          m_bPiezometer ? std::cos(k * kPi * m_dTop)
                        : (std::sin(k * kPi * m_dBottom) - std::sin(k * kPi * m_dTop)) / k;
    }
    return m_values[static_cast<size_t>(n)];
  }

private:
  double m_dTop = std::numeric_limits<double>::quiet_NaN();
  double m_dBottom = std::numeric_limits<double>::quiet_NaN();
  bool m_bPiezometer = false;
  int m_nValid = 0;  // entries 1..m_nValid hold their factor
  std::array<double, kPartialPenetrationMaxTerms + 1> m_values{};
};

// The three tables of the family: the source's screen, a screened observation
// well and a piezometer. Process-wide and shared by every object of the family,
// like the evaluation itself they are used from the one thread that evaluates.
struct CPartialPenetrationTables {
  CTrigTable source;
  CTrigTable screen;
  CTrigTable piezometer;
};
CPartialPenetrationTables& PartialPenetrationTables() {
  static CPartialPenetrationTables tables;
  return tables;
}

}  // namespace

double PartialPenetrationSeries(const CSolutionBase& sol, double u, double dLeakage, double dTolerance,
                                int& nTerms) {
  nTerms = 0;
  if (!sol.m_bPartialPenetrationOn || sol.m_src.nPenetration == 0 || sol.m_obs.nPenetration == 0) return 0.0;

  const PenetrationRatios& q = sol.m_ratios;
  const bool bPiezometer = sol.m_obs.nPenetration == 2;
  CPartialPenetrationTables& tables = PartialPenetrationTables();
  tables.source.Bind(q.dSrcTop, q.dSrcBottom, false);
  CTrigTable& obs = bPiezometer ? tables.piezometer : tables.screen;
  if (bPiezometer)
    obs.Bind(q.dObsDepth, q.dObsDepth, true);
  else
    obs.Bind(q.dObsTop, q.dObsBottom, false);

  const double w = std::sqrt(sol.m_dAnisotropy) * sol.m_dDistance * kPi / sol.m_dThickness;
  CLeakyWellSeries leaky(u);  // every term has the same u
  double dSum = 0.0;
  double dSumAtFifth = 0.0;
  int n = 1;
  for (; n <= kPartialPenetrationMaxTerms; ++n) {
    // With no leakage beta_n is n w itself, bit for bit.
    const double dBeta = dLeakage == 0.0 ? n * w : std::hypot(n * w, dLeakage);
    dSum += leaky.Value(dBeta, dTolerance) * tables.source.At(n) * obs.At(n);
    if (dBeta > kPartialPenetrationMaxBeta) break;
    if (n % 5 == 0) {
      if (std::abs(dSum) <= dTolerance || std::abs(dSum - dSumAtFifth) <= dTolerance * std::abs(dSum)) break;
      dSumAtFifth = dSum;
    }
  }
  nTerms = std::min(n, kPartialPenetrationMaxTerms);

  // A screen of no length would divide by zero; it is floored like any divisor.
  double dResult = 2.0 * dSum / std::max(kPi * (q.dSrcBottom - q.dSrcTop), kTiny);
  if (!bPiezometer) dResult /= std::max(kPi * (q.dObsBottom - q.dObsTop), kTiny);
  return dResult;
}

}  // namespace veld

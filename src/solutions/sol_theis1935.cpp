// The reference member of the Theis family: Theis (1935) with Hantush's (1961)
// partial-penetration series, its Laplace form, and its parameter record.

#include "solutions/sol_theis1935.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_params.h"

namespace veld {

namespace {

constexpr double kPPTolerance = 1e-7;  // tolerance of the partial-penetration series and its W(u, beta)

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
  std::array<double, CSolTheis1935Hantush1961::kPPMaxTerms + 1> m_values{};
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

// Parameter record of the reference member; the count shown is 4, so Xi and
// Yi travel with the record without being shown.
constexpr ParamRow kTheisRows[] = {
    {kSlotTransmissivity, 48, kKindTransmissivity, 1e-20, 1e10, &CSolutionBase::m_dTransmissivity},  // T
    {kSlotStorativity, 49, kKindDimensionless, 1e-20, 1.0, &CSolutionBase::m_dStorativity},          // S
    {kSlotKzKr, 51, kKindDimensionless, 1e-5, 1.0, &CSolutionBase::m_dAnisotropy},                   // Kz/Kr
    {kSlotThickness, 72, kKindLength, 1e-5, 1e10, &CSolutionBase::m_dThickness},                     // b
    {kSlotImageX, 202, kKindLength, -1e10, 1e10, &CSolutionBase::m_dImageX},                         // Xi
    {kSlotImageY, 203, kKindLength, -1e10, 1e10, &CSolutionBase::m_dImageY},                         // Yi
};

}  // namespace

CSolTheis1935Hantush1961::CSolTheis1935Hantush1961() {
  SetIdentity({kGroupConfined, 1, 76, "Theis (1935)/Hantush (1961)",
               "Type curve solution for a pumping/recovery test in a confined aquifer with variable rate and partial "
               "penetration.",
               "Theis (1935); Hantush (1961)", "Theis"});

  m_bListed = true;
  m_bComposite = true;
  m_bRecovery = true;
  m_bPartialPenetration = true;
  m_bPartialPenetrationDefault = true;
  m_bImageWells = true;
  m_bMatchSpare = true;
  m_bWellLoss = false;
  m_nFamilyKind = 1;
  m_nDefaultFamilyParam = 3;
  m_nFamilyOption = 0;
  m_bStraightLine = false;
  m_bLineSource = true;
  m_bWellboreStorage = false;
  m_bSkin = false;
  m_bVariableRate = true;
  m_bTrench = false;
  m_bAgarwal = true;
  m_bBoundaries = true;
  SetAxisPermissions(1, 1, 1, 1, 1);
  m_nDefaultTransform = kTransformNone;
  m_nParamCount = 4;
  m_paramRows = kTheisRows;
}

int CSolTheis1935Hantush1961::InitParameters(SolutionHost& host) {
  CSolutionBase::InitParameters(host);
  if (m_nFamilySelection != kKeepFamilySelection) {
    ParamRecord& rec = host.Params();
    rec.m_nFamilyParamCount = m_nFamilySelection;
    rec.m_familyParams[1] = 3;
    rec.m_familyCurveKinds[1] = 3;
  }
  return m_nParamCount;
}

double CSolTheis1935Hantush1961::DimensionlessDrawdown(double t) {
  const double r = std::max(WellDistance(), m_src.dWellRadius);
  m_dDistance = r;
  const double u = r * r * m_dStorativity / (4.0 * m_dTransmissivity * ElapsedTime(t));
  return WellFunctionW(u) + PartialPenetrationTerm(u, kPPTolerance);
}

double CSolTheis1935Hantush1961::Displacement(double t) {
  return DrawdownWithBoundaries(t) * PeriodRate() / (4.0 * kPi * m_dTransmissivity);
}

double CSolTheis1935Hantush1961::LaplaceSolution(double p, int) {
  return 2.0 * BesselK0(std::sqrt(p), kBesselPlain) / p;
}

Complex CSolTheis1935Hantush1961::ComplexLaplaceSolution(Complex) { return Complex(0.0); }

double CSolTheis1935Hantush1961::PartialPenetrationTerm(double u, double dTolerance) {
  m_nPPTerms = 0;
  if (!m_bPartialPenetrationOn || m_src.nPenetration == 0 || m_obs.nPenetration == 0) return 0.0;

  const PenetrationRatios& q = m_ratios;
  const bool bPiezometer = m_obs.nPenetration == 2;
  CPartialPenetrationTables& tables = PartialPenetrationTables();
  tables.source.Bind(q.dSrcTop, q.dSrcBottom, false);
  CTrigTable& obs = bPiezometer ? tables.piezometer : tables.screen;
  if (bPiezometer)
    obs.Bind(q.dObsDepth, q.dObsDepth, true);
  else
    obs.Bind(q.dObsTop, q.dObsBottom, false);

  const double w = std::sqrt(m_dAnisotropy) * m_dDistance * kPi / m_dThickness;
  CLeakyWellSeries leaky(u);  // every term has the same u
  double dSum = 0.0;
  double dSumAtFifth = 0.0;
  int n = 1;
  for (; n <= kPPMaxTerms; ++n) {
    dSum += leaky.Value(n * w, dTolerance) * tables.source.At(n) * obs.At(n);
    if (n * w > kPPMaxBeta) break;
    if (n % 5 == 0) {
      if (std::abs(dSum) <= dTolerance || std::abs(dSum - dSumAtFifth) <= dTolerance * std::abs(dSum)) break;
      dSumAtFifth = dSum;
    }
  }
  m_nPPTerms = std::min(n, kPPMaxTerms);

  // A screen of no length would divide by zero; it is floored like any divisor.
  double dResult = 2.0 * dSum / std::max(kPi * (q.dSrcBottom - q.dSrcTop), kTiny);
  if (!bPiezometer) dResult /= std::max(kPi * (q.dObsBottom - q.dObsTop), kTiny);
  return dResult;
}

}  // namespace veld

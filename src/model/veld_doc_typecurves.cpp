// The Quick Neuman type-curve families: Neuman (1974) drawdowns tabulated once
// per well geometry, so that the Quick Neuman solution can interpolate instead
// of evaluating the full solution for every point.

#include <cmath>
#include <cstdio>

#include "model/veld_doc.h"
#include "platform/ui_services.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

constexpr float kFamilyFloor = 1e-20f;
constexpr double kFamilySigma = 1e-9;  // sigma = S/Sy of the tabulated families
// Type B times are based on the specific yield: ts = ty / sigma with sigma the
// tabulation's storativity ratio.
constexpr float kTypeBScale = 999999999.9999999f;

// A ratio that is not finite or lies far outside 0..1 (a zero or tiny thickness in an opened
// file) gives -1, which matches no stored table, instead of overflowing the conversion.
int RoundPercent(double dRatio) {
  const double dPercent = 0.5 + 100.0 * dRatio;
  if (!(dPercent > -1.0e6 && dPercent < 1.0e6)) return -1;
  return static_cast<int>(dPercent);
}

// The status-bar text of one family row: "Calculating type A curve 3 of 19 (β=0.01)".
std::string FamilyProgressText(char cType, int i, double dBeta) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "Calculating type %c curve %d of %d (\xCE\xB2=%.3G)", cType, i,
                kQuickNeumanFamilies, dBeta);
  return buf;
}

}  // namespace

namespace {
// The five rounded percentages that describe the screen geometry of the first
// pumping and observation well; false when the test has no such pair.
bool GeometryPercentages(const CVeldDoc& doc, std::array<int, 5>& now) {
  if (doc.m_nTestType != kTestPumping || doc.m_pumpingWells.empty() || doc.m_observationWells.empty())
    return false;
  const double b = doc.m_dThickness;
  const CWell& src = *doc.m_pumpingWells.front();
  const CWell& obs = *doc.m_observationWells.front();
  now = {RoundPercent(src.GetScreenBottom() / b), RoundPercent(src.GetScreenTop() / b), 0, 0, 0};
  switch (obs.m_nPenetration & 0xFFFF) {
    case kPartialPenetration:
      now[3] = RoundPercent(1.0 - obs.GetScreenBottom() / b);
      now[4] = RoundPercent(1.0 - obs.GetScreenTop() / b);
      break;
    case kPiezometer:
      now[2] = RoundPercent(1.0 - obs.m_dPiezometerDepth / b);
      break;
    default:
      now[4] = 100;
      break;
  }
  return true;
}
}  // namespace

int CVeldDoc::IsTypeCurveFamilyCurrent() {
  std::array<int, 5> now{};
  m_bFamilyCurrent = GeometryPercentages(*this, now) && now == m_quickNeumanPercent ? 1 : 0;
  return m_bFamilyCurrent;
}

int CVeldDoc::ComputeTypeCurves(int bUseFamily) {
  m_bTypeCurvesReady = 0;
  if (!bUseFamily) {
    m_wellFunc.SetDefaultTables();
  } else if (IsTypeCurveFamilyCurrent() && !m_quickNeumanA.empty() && !m_quickNeumanB.empty()) {
    m_wellFunc.SetTables(m_quickNeumanA.data(), m_quickNeumanB.data());
  } else {
    // A family that could not be computed is not ready, whatever tables are left.
    m_bTypeCurvesReady = ComputeTypeCurveFamily();
    return m_bTypeCurvesReady;
  }
  m_bTypeCurvesReady = m_wellFunc.HasTables() ? 1 : 0;
  return m_bTypeCurvesReady;
}

int CVeldDoc::ComputeTypeCurveFamily() {
  // Without the Neuman (1974) drawdown there is nothing to tabulate; the
  // lookup then runs on whatever tables the numerical tables hold.
  if (!m_pSolution || !m_fnNeumanDrawdown || m_pumpingWells.empty() || m_observationWells.empty()) return 0;
  std::vector<float> typeA(static_cast<size_t>(kQuickNeumanFamilies * kQuickNeumanTimesA));
  std::vector<float> typeB(static_cast<size_t>(kQuickNeumanFamilies * kQuickNeumanTimesB));
  CWaitCursor wait(&m_ui);
  m_wellFunc.SetParameter(kFamilySigma);

  CSolutionBase& sol = *m_pSolution;
  const CWell& src = *m_pumpingWells.front();
  const CWell& obs = *m_observationWells.front();
  for (int i = 0; i < kQuickNeumanFamilies; ++i) {
    const double dBeta = static_cast<float>(kQuickNeumanBeta[static_cast<size_t>(i)]);
    auto loadGeometry = [&] {
      sol.m_dThickness = m_dThickness;
      sol.SetObservationWell(MakeSolutionWell(obs, obs.m_nPenetration));
      sol.SetPumpingWellEx(MakeSolutionWell(src, src.m_nPenetration), src.m_dHorizontalLength,
                           src.m_dHorizontalDepth);
    };
    m_ui.SetStatusText(FamilyProgressText('A', i + 1, dBeta));
    loadGeometry();
    for (int j = 0; j < kQuickNeumanTimesA; ++j) {
      const double ts = static_cast<float>(kQuickNeumanTimeA[static_cast<size_t>(j)]);
      const float v = static_cast<float>(m_fnNeumanDrawdown(sol, ts, kFamilySigma, dBeta));
      typeA[static_cast<size_t>(i * kQuickNeumanTimesA + j)] = std::fmax(v, kFamilyFloor);
    }
    m_ui.SetStatusText(FamilyProgressText('B', i + 1, dBeta));
    for (int j = 0; j < kQuickNeumanTimesB; ++j) {
      const float ty = static_cast<float>(kQuickNeumanTimeB[static_cast<size_t>(j)]);
      const double ts = static_cast<double>(ty * kTypeBScale);
      const float v = static_cast<float>(m_fnNeumanDrawdown(sol, ts, kFamilySigma, dBeta));
      typeB[static_cast<size_t>(i * kQuickNeumanTimesB + j)] = std::fmax(v, kFamilyFloor);
    }
  }
  m_quickNeumanA = std::move(typeA);
  m_quickNeumanB = std::move(typeB);
  m_wellFunc.SetTables(m_quickNeumanA.data(), m_quickNeumanB.data());
  GeometryPercentages(*this, m_quickNeumanPercent);
  m_bFamilyCurrent = 1;
  m_ui.SetStatusText("");
  return 1;
}

}  // namespace veld

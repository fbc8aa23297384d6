#pragma once
// A document with scripted UI and profile, and the small builders the
// evaluation, data-check and guess tests share: wells with positions, radii,
// rate periods and observations, and a test-only solution whose response is
// linear in time and distance, so that every superposition can be summed by hand.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/doc_observer.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"
#include "solutions/solution_params.h"

namespace veld {

// The examples open on a solution fitted to their data. A test that starts from the
// data alone drops it, with its results and the stored transmissivity, so that the
// next solution chosen guesses its parameters from the data again.
inline void DropStoredSolution(CVeldDoc& doc) {
  doc.ApplyChosenSolution(0, doc.GetSolutionCode());
  doc.SetNamedValue(kSlotTransmissivity, 0.0);
  doc.m_bResultsValid = doc.m_bStatisticsValid = 0;
  doc.SetModifiedFlag(false);
}

// "W1", "W2", ...: built by appending, which GCC 12 does not mistake for an
// overlapping copy as it does a literal joined to a temporary string.
inline std::string WellName(int n) {
  std::string str = "W";
  str += std::to_string(n);
  return str;
}

// A view that keeps the hints it was sent, in order.
class CHintView : public IDocObserver {
public:
  void OnUpdate(int nHint) override { hints.push_back(nHint); }
  std::vector<int> hints;
};

// One rate step contributes (Q_k - Q_k-1) (a t_e + c d) with t_e the elapsed time
// of the period and d the distance of the source (at least its r(w)); in Agarwal
// mode the previous period's rate and t itself. Parameters: a, c, well-loss C.
class CLinearSolution : public CSolutionBase {
public:
  explicit CLinearSolution(std::uint32_t nCode = 0x1005A) {
    SetCode(nCode);
    m_nParamCount = 3;
    m_bVariableRate = true;
    m_bMatchSpare = true;
    m_bPartialPenetration = true;
  }
  void SetParameters(const double* pValues, double dRatio) override {
    m_dA = pValues[1];
    m_dC = pValues[2];
    m_dWellLossC = pValues[3];
    m_dRatio = dRatio;
  }
  double DimensionlessDrawdown(double t) override { return m_dA * ElapsedTime(t) + m_dC * m_dDistance; }
  double Displacement(double t) override {
    ++m_nEvaluations;
    const double dQ = m_bAgarwalMode ? m_dPrevRate : m_dRateStep;
    return dQ * DimensionlessDrawdown(t);
  }
  double m_dA = 0.0;
  double m_dC = 0.0;
  double m_dRatio = 0.0;
  int m_nEvaluations = 0;
};

class CDocFixture {
public:
  CDocFixture() { m_doc.m_nTestType = kTestPumping; }

  // Appends a well at (x, y) with radius rw (also its casing radius).
  CWell& AddWell(const std::string& strName, double x, double y, double rw = 0.1) {
    auto p = std::make_unique<CWell>(&m_ui, &m_profile);
    p->SetName(strName);
    p->SetPosition(x, y);
    p->SetRadii(rw, rw, rw, 0.0, 0.0);
    p->SetIndex(static_cast<int>(m_doc.m_wells.size()));
    m_doc.m_wells.push_back(std::move(p));
    return *m_doc.m_wells.back();
  }
  static void SetRates(CWell& w, const std::vector<std::pair<double, double>>& periods) {
    int i = 1;
    for (const auto& [t, Q] : periods) w.AddRatePeriod(t, Q, i++);
    w.ComputeRateRange();
    w.ScanRecovery();
  }
  static void SetObs(CWell& w, const std::vector<std::pair<double, double>>& points, double dWeight = 1.0) {
    int i = 1;
    for (const auto& [t, s] : points) w.SetObservation(t, s, dWeight, i++);
    w.ComputeObsRange();
  }
  // The current solution, with the parameter record holding values.
  void Choose(CSolutionBase& sol, const std::vector<double>& values) {
    m_doc.m_pSolution = &sol;
    m_doc.m_bSolutionChosen = 1;
    m_doc.m_nSolutionGroup = sol.GetGroup();
    m_doc.m_nSolutionIndex = sol.GetIndex();
    m_doc.m_nParamCount = static_cast<int>(values.size());
    for (size_t i = 0; i < values.size(); ++i) m_doc.m_paramValues[static_cast<int>(i) + 1] = values[i];
  }
  const double* Params() { return m_doc.m_paramValues.Data(); }

  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};
};

}  // namespace veld

#pragma once
// The pumping test the plot benchmarks draw: one well pumping 500 from t = 0 and
// three observation wells 60, 120 and 180 away with 500 readings each over four
// log cycles of time.

#include <cmath>
#include <memory>

#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

namespace veld {

inline constexpr int kBenchObsWells = 3;
inline constexpr int kBenchPointsPerWell = 500;

inline void AddBenchPumpingTest(CVeldDoc& doc, CRecordingUi& ui, CMemoryProfile& profile) {
  doc.m_nTestType = kTestPumping;
  auto add = [&](double x, double y) -> CWell& {
    auto p = std::make_unique<CWell>(&ui, &profile);
    p->SetPosition(x, y);
    p->SetRadii(0.25, 0.25, 0.25, 0.0, 0.0);
    p->SetIndex(static_cast<int>(doc.m_wells.size()));
    doc.m_wells.push_back(std::move(p));
    return *doc.m_wells.back();
  };
  CWell& pw = add(0.0, 0.0);
  pw.AddRatePeriod(0.0, 500.0, 1);
  pw.ComputeRateRange();
  for (int w = 0; w < kBenchObsWells; ++w) {
    CWell& ow = add(60.0 * (w + 1), 0.0);
    for (int i = 1; i <= kBenchPointsPerWell; ++i)
      ow.SetObservation(0.1 * std::pow(10.0, 4.0 * i / kBenchPointsPerWell), 1.0 + 0.01 * i, 1.0, i);
    ow.ComputeObsRange();
  }
  doc.CheckErrors();
}

}  // namespace veld

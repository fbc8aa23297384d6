#pragma once
// Reading any bytes as an older keyword data set into a new document, shared by the
// libFuzzer target and the core test that replays its committed corpus.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

namespace veld {

// True when the reader kept its promises: a data set it accepts passes the data check,
// a failure leaves the test type cleared, and no well holds more observations than a
// series may.
inline bool CheckDosDataSetBytes(const std::uint8_t* pData, std::size_t nSize) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  std::string strError;
  const int bRead =
      doc.ReadDosDataSetText(std::string(reinterpret_cast<const char*>(pData), nSize), strError);
  if (bRead && !doc.IsDataValid()) return false;
  if (!bRead && doc.m_nTestType != kTestNone && doc.IsDataValid()) return false;
  for (const auto& p : doc.m_wells)
    if (p->GetObsCount() < 0 || p->GetObsCount() > kMaxSeriesIndex) return false;
  return true;
}

}  // namespace veld

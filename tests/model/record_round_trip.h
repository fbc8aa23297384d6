#pragma once
// Whole records through the data-set file. A test gives every field of a record a
// value of its own (no two alike, none the default), writes the document, reads
// the bytes into a fresh document and compares the record as a whole: a field that
// is written into another's place, or not at all, shows even where the two share a
// default.

#include <memory>
#include <utility>
#include <vector>

#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

namespace veld {

// A document of its own with the scripted UI and profile it answers through.
struct CStandaloneDoc {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
};

// The whole file of doc as the writer lays it down.
inline std::vector<std::uint8_t> WriteDataSetBytes(CVeldDoc& doc) {
  CArchive ar;
  doc.Serialize(ar);
  return ar.TakeBuffer();
}

// doc written and read back into a new document by the whole reader.
inline std::unique_ptr<CStandaloneDoc> WriteAndReadBack(CVeldDoc& doc) {
  auto pRead = std::make_unique<CStandaloneDoc>();
  CArchive ar(WriteDataSetBytes(doc));
  pRead->doc.Serialize(ar);
  return pRead;
}

}  // namespace veld

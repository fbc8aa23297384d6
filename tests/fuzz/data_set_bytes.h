#pragma once
// Reading any bytes as a data set, as File>Open does (CVeldDoc::Serialize over an
// archive of the bytes, with a silent user interface and an empty profile), shared by
// the libFuzzer target and the core test that replays the committed corpus.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

namespace veld {

enum class DataSetBytesOutcome {
  Stopped,          // the load stopped (after its message) or the archive found the bytes short or corrupt
  Complete,         // read to the end; written again, and that file read back to its end too
  SavedUnreadable,  // read to the end, but the file written from it does not read back: a fault
};

// Reads the bytes into a new document; true when the load came to its end.
inline bool LoadDataSetBytes(CVeldDoc& doc, std::vector<std::uint8_t> bytes) {
  CArchive ar(std::move(bytes));
  try {
    doc.Serialize(ar);
  } catch (const CArchiveException&) {
    return false;
  }
  return !doc.m_bLoadFailed;
}

// What the reader accepts, the writer must store readably: a data set that reads to
// its end is written again and that file read back.
inline DataSetBytesOutcome CheckDataSetBytes(const std::uint8_t* pData, std::size_t nSize) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  if (!LoadDataSetBytes(doc, std::vector<std::uint8_t>(pData, pData + nSize)))
    return DataSetBytesOutcome::Stopped;
  if (!doc.CanSave()) return DataSetBytesOutcome::Complete;
  CArchive ar;
  doc.Serialize(ar);
  if (ar.GetBuffer().empty()) return DataSetBytesOutcome::Complete;  // the writer refused and said why
  CRecordingUi ui2;
  CVeldDoc again(ui2, profile);
  return LoadDataSetBytes(again, ar.TakeBuffer()) ? DataSetBytesOutcome::Complete
                                                  : DataSetBytesOutcome::SavedUnreadable;
}

}  // namespace veld

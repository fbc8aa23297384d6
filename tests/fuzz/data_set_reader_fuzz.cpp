// libFuzzer target for the data-set file reader: any bytes go through the same
// reading as File>Open (CVeldDoc::Serialize over an archive of the bytes, with a
// silent user interface). A short or corrupt file may stop the load or raise the
// archive's error; it must never crash, leak or read outside the buffer.
//
// A data set that reads to its end is written again and that file read back: what
// the reader accepted, the writer must be able to store readably.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// Reads the bytes into a new document; true when the load came to its end.
bool Load(CVeldDoc& doc, std::vector<std::uint8_t> bytes) {
  CArchive ar(std::move(bytes));
  try {
    doc.Serialize(ar);
  } catch (const CArchiveException&) {
    return false;
  }
  return !doc.m_bLoadFailed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  if (!Load(doc, std::vector<std::uint8_t>(pData, pData + nSize)) || !doc.CanSave()) return 0;

  CArchive ar;
  doc.Serialize(ar);
  if (ar.GetBuffer().empty()) return 0;  // the writer refused (and said why)
  CRecordingUi ui2;
  CVeldDoc again(ui2, profile);
  if (!Load(again, ar.TakeBuffer())) std::abort();  // an accepted data set saved unreadably
  return 0;
}

// libFuzzer target for the data-set file reader: any bytes go through the same
// reading as File>Open (data_set_bytes.h). A short or corrupt file may stop the load
// or raise the archive's error; it must never crash, leak or read outside the buffer,
// and a data set that reads to its end must save into a file that reads back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data_set_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (veld::CheckDataSetBytes(pData, nSize) == veld::DataSetBytesOutcome::SavedUnreadable) std::abort();
  return 0;
}

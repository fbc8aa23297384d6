// libFuzzer target for the reader of older keyword data sets: any bytes are read into a
// new document (dos_data_set_bytes.h). It must never crash, read outside the text or
// accept a data set that fails the data check.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dos_data_set_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (!veld::CheckDosDataSetBytes(pData, nSize)) std::abort();
  return 0;
}

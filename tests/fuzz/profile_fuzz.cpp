// libFuzzer target for the preferences a new data set is made from: each line of the
// input is the text of the next profile entry (views_after_open_bytes.h). The document
// must be made, shown, saved and read back without a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "views_after_open_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (!veld::CheckProfileBytes(pData, nSize)) std::abort();
  return 0;
}

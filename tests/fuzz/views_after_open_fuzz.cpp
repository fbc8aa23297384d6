// libFuzzer target for what the views show of an opened data set: any bytes read as
// File>Open reads them and, when they read to the end, the data check, the plots' axes
// and the text pages (views_after_open_bytes.h). The sanitizers judge it.

#include <cstddef>
#include <cstdint>

#include "views_after_open_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  veld::ShowViewsAfterOpen(pData, nSize);
  return 0;
}

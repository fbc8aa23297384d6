// libFuzzer target for the reader of logger and delimited text files: any bytes go
// through the analysis and the record readers as the import wizards use them
// (text_import_bytes.h). It must never crash, read outside the text, loop without
// moving on or hand out a value that is not finite.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "text_import_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (!veld::CheckTextImportBytes(pData, nSize)) std::abort();
  return 0;
}

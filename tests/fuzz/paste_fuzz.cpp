// libFuzzer target for text pasted into a table page: the first byte picks the number
// of fields (1 to 16, or 0 now and then for a page without any), the rest is the
// pasted text. Every row must have exactly that many cells, a non-empty first one,
// and no cell may hold a separator, a line end or a blank; the cells of a row put
// together never hold more than the text did.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/paste_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  const int nFields = pData[0] % 17;
  const std::string_view strText(reinterpret_cast<const char*>(pData + 1), nSize - 1);
  std::size_t nChars = 0;
  for (const veld::PasteRow& row : veld::SplitPasteText(strText, nFields)) {
    if (row.size() != static_cast<std::size_t>(nFields) || row.front().empty()) std::abort();
    for (const std::string& cell : row) {
      if (cell.find_first_of("\t,\r\n ") != std::string::npos) std::abort();
      nChars += cell.size();
    }
  }
  if (nChars > strText.size()) std::abort();
  return 0;
}

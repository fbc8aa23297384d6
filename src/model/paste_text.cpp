#include "model/paste_text.h"

namespace veld {

std::vector<PasteRow> SplitPasteText(std::string_view strText, int nFields) {
  std::vector<PasteRow> rows;
  if (nFields <= 0) return rows;
  PasteRow fields;
  int nField = 0;
  bool bPendingBlank = false;  // a blank after a value: the next value starts a field
  bool bAfterSeparator = true;
  auto startLine = [&] {
    fields.assign(static_cast<std::size_t>(nFields), std::string());
    nField = 0;
    bPendingBlank = false;
    bAfterSeparator = true;
  };
  auto endLine = [&] {
    if (!fields.front().empty()) rows.push_back(std::move(fields));
  };
  startLine();
  for (const char ch : strText) {
    if (ch == '\r' || ch == '\n') {
      endLine();
      startLine();
    } else if (ch == '\t' || ch == ',') {
      ++nField;
      bPendingBlank = false;
      bAfterSeparator = true;
    } else if (ch == ' ') {
      if (!bAfterSeparator) bPendingBlank = true;
    } else {
      if (bPendingBlank) ++nField;
      bPendingBlank = false;
      bAfterSeparator = false;
      if (nField < nFields) fields[static_cast<std::size_t>(nField)] += ch;
    }
  }
  endLine();
  return rows;
}

}  // namespace veld

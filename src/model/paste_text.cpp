/*
 * Turns numbers into text that reads back exactly, and cuts pasted text into rows of a fixed
 * number of fields. The splitter walks the text once, with two flags telling a separating blank
 * from mere padding. Field texts are not checked for being numbers.
 */
#include "model/paste_text.h"

#include <charconv>
#include <cmath>

namespace veld {

std::string ExactNumberText(double dValue) {
  if (!std::isfinite(dValue)) return {};
  char buf[32];
  const std::to_chars_result res = std::to_chars(buf, buf + sizeof buf, dValue);
  // to_chars writes no terminating zero, so res.ptr marks the end.
  return std::string(buf, res.ptr);
}

std::vector<PasteRow> SplitPasteText(std::string_view strText, int nFields, int* pLeftOut) {
  std::vector<PasteRow> rows;
  if (pLeftOut) *pLeftOut = 0;
  if (nFields <= 0) return rows;
  bool bLineHolds = false;  // the line has a character other than a blank
  PasteRow fields;
  int nField = 0;
  bool bPendingBlank = false;  // a blank after a value: the next value starts a field
  bool bAfterSeparator = true;
  auto startLine = [&] {
    fields.assign(static_cast<std::size_t>(nFields), std::string());
    nField = 0;
    bPendingBlank = false;
    bAfterSeparator = true;
    bLineHolds = false;
  };
  auto endLine = [&] {
    // A row needs its first field; ",5" is counted as left out, while a blank line, such as the
    // one between CR and LF, is not.
    if (!fields.front().empty())
      rows.push_back(std::move(fields));
    else if (bLineHolds && pLeftOut)
      ++*pLeftOut;
  };
  startLine();
  for (const char ch : strText) {
    if (ch == '\r' || ch == '\n') {
      endLine();
      startLine();
    } else if (ch == '\t' || ch == ',') {
      bLineHolds = true;
      ++nField;
      bPendingBlank = false;
      bAfterSeparator = true;
    } else if (ch == ' ') {
      if (!bAfterSeparator) bPendingBlank = true;
    } else {
      bLineHolds = true;
      // Blanks separate only once a value follows: "1 2 , 3" gives 1, 2 and 3, as the comma
      // cancels the pending blank.
      if (bPendingBlank) ++nField;
      bPendingBlank = false;
      bAfterSeparator = false;
      // Fields beyond nFields are dropped without rejecting the row.
      if (nField < nFields) fields[static_cast<std::size_t>(nField)] += ch;
    }
  }
  // The last line may end without a line break.
  endLine();
  return rows;
}

}  // namespace veld

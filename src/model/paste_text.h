#pragma once
// The splitting of text pasted into a table page: lines into rows, each row into a
// fixed number of cells. Works on the bytes of UTF-8 text: every separator is ASCII,
// so a character of more than one byte is never split.

#include <string>
#include <string_view>
#include <vector>

namespace veld {

// One row of pasted text: exactly as many cells as the table has fields.
using PasteRow = std::vector<std::string>;

// The lines of strText (ended by CR, LF or both) split into nFields cells each. TAB
// and comma separate cells (two in a row leave an empty cell between them); blanks
// separate between values but are dropped before the first value and after a
// separator ("5 \t6" is two cells, "  5  6" too). Fields beyond nFields are dropped,
// missing ones stay empty. A line whose first cell is empty is left out, so blank
// lines and lines starting with a separator give no row. nFields below 1 gives none.
std::vector<PasteRow> SplitPasteText(std::string_view strText, int nFields);

}  // namespace veld

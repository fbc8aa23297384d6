#pragma once
// How a table's numbers become text and text becomes a table: the text of a value that
// Copy writes and the cell editor starts from (the shortest that reads back to the same
// double, so that Copy and Paste, or opening a cell and leaving it, change nothing), and
// the splitting of pasted text into rows and cells. The splitting works on the bytes of
// UTF-8 text: every separator is ASCII, so a character of more than one byte is never split.

#include <string>
#include <string_view>
#include <vector>

namespace veld {

// The shortest decimal text that reads back as exactly dValue ("1234567.5", "0.1",
// "1e-300"); an empty text for a value that is not finite.
std::string ExactNumberText(double dValue);

// One row of pasted text: exactly as many cells as the table has fields.
using PasteRow = std::vector<std::string>;

// The lines of strText (ended by CR, LF or both) split into nFields cells each. TAB
// and comma separate cells (two in a row leave an empty cell between them); blanks
// separate between values but are dropped before the first value and after a
// separator ("5 \t6" is two cells, "  5  6" too). Fields beyond nFields are dropped,
// missing ones stay empty. A line whose first cell is empty is left out, so blank
// lines and lines starting with a separator give no row; pLeftOut receives the number of
// such lines that held something. nFields below 1 gives none.
std::vector<PasteRow> SplitPasteText(std::string_view strText, int nFields, int* pLeftOut = nullptr);

}  // namespace veld

// The splitting of pasted text into the rows of a table page.

#include "model/paste_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veld {
namespace {

// One input and the rows it must give. Every expected row has exactly nFields cells, padded with
// empty ones or cut short, so a caller can index a row without checking its length.
struct PasteCase {
  const char* pName;
  std::string strText;
  int nFields;
  std::vector<PasteRow> expected;
};

// Blanks next to a tab or comma belong to that separator, so "5 \t6" gives two cells, while the
// two commas in "4,,6" leave an empty one between them. A line whose first cell is empty is
// dropped whole, whatever follows.
TEST(PasteText, SplitsLinesIntoFixedRowsOfCells) {
  const std::vector<PasteCase> cases = {
      {"tab and comma separate", "1\t2\n3,4", 2, {{"1", "2"}, {"3", "4"}}},
      {"CR LF, lone CR and trailing newline end lines", "1\t2\r\n3\t4\r5\t6\r\n", 2,
       {{"1", "2"}, {"3", "4"}, {"5", "6"}}},
      {"blank lines give no row", "\n\r\n1\n\n\n2\n", 1, {{"1"}, {"2"}}},
      {"blanks separate between values", "  5  6  \n7 8", 2, {{"5", "6"}, {"7", "8"}}},
      {"a blank before a separator makes no extra cell", "5 \t6\n7 , 8", 2, {{"5", "6"}, {"7", "8"}}},
      {"two separators leave an empty cell", "1\t\t3\n4,,6", 3, {{"1", "", "3"}, {"4", "", "6"}}},
      {"missing cells stay empty", "1\n2\t3", 3, {{"1", "", ""}, {"2", "3", ""}}},
      {"extra cells are dropped", "8\t9\t10\n1,2,3,4", 2, {{"8", "9"}, {"1", "2"}}},
      {"an empty first cell drops the line", ",7\n\t8\n 9\t1", 2, {{"9", "1"}}},
      {"quotes are plain characters", "\"a,b\"\t1", 3, {{"\"a", "b\"", "1"}}},
      {"other characters stay in the cell", "1e-3\t-2.5;x\n\xC3\xA9t\xC3\xA9,\xE2\x80\x94", 2,
       {{"1e-3", "-2.5;x"}, {"\xC3\xA9t\xC3\xA9", "\xE2\x80\x94"}}},
      {"no fields give no rows", "1\t2\n", 0, {}},
      {"negative field count gives no rows", "1\t2\n", -3, {}},
      {"empty text gives no rows", "", 2, {}},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.pName);
    // Comparing all rows at once also catches a surplus row or cell.
    EXPECT_EQ(SplitPasteText(c.strText, c.nFields), c.expected);
  }
}

}  // namespace
}  // namespace veld

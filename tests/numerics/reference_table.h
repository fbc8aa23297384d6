#pragma once
// Reads the comma-separated reference tables of tests/data/numerics (lines starting
// with '#' are comments). Numbers go through std::from_chars, so a test that switches
// the locale cannot change how a table reads.

#include <charconv>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace veld::test {

using ReferenceRow = std::vector<double>;

inline std::vector<ReferenceRow> ReadReferenceTable(const std::string& strName) {
  std::vector<ReferenceRow> rows;
  // Built in place: GCC 12 at -O3 warns (falsely) on the moved temporary of a chained +.
  std::string strPath = VELD_TEST_DATA_DIR;
  strPath.append("/numerics/").append(strName);
  std::ifstream in(strPath);
  std::string strLine;
  while (std::getline(in, strLine)) {
    if (strLine.empty() || strLine[0] == '#') continue;
    ReferenceRow row;
    const char* p = strLine.data();
    const char* pEnd = p + strLine.size();
    while (p < pEnd) {
      double d = 0.0;
      const auto res = std::from_chars(p, pEnd, d);
      if (res.ec == std::errc::result_out_of_range) {
        // Beyond the doubles: an underflow reads as 0, an overflow as infinity.
        const std::string strToken(p, res.ptr);
        d = strToken.find("e-") != std::string::npos ? 0.0 : std::numeric_limits<double>::infinity();
      } else if (res.ec != std::errc()) {
        break;
      }
      row.push_back(d);
      p = res.ptr;
      if (p < pEnd && *p == ',') ++p;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace veld::test

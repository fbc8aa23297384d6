#pragma once
// Reading any bytes as an import file, as the import wizards do (analysis, then every
// record under the guessed layout, once as drawdown and once as rate records), shared by
// the libFuzzer target and the core test that replays its committed corpus. The first
// byte picks the name (".csv" or ".txt") and the time unit; the rest is the file.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/import_file.h"

namespace veld {

// True when the reader kept its promises: every value it gave is finite, no record was
// read without moving on, and the records are no more than the lines.
inline bool CheckTextImportBytes(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return true;
  const std::uint8_t nMode = pData[0];
  const std::string_view bytes(reinterpret_cast<const char*>(pData + 1), nSize - 1);
  const char* pszUnits[] = {"sec", "min", "day"};
  const std::string strUnit = pszUnits[(nMode >> 1) % 3];
  for (int bRates = 0; bRates < 2; ++bRates) {
    CImportFile file;
    if (!file.OpenBytes(bytes, (nMode & 1) ? "in.csv" : "in.txt")) return false;
    file.fnAskYear = [](const std::string&, const std::string& strYear) { return strYear; };
    ImportLayout l;
    const int nFound = bRates ? file.AnalyzeRateFile(l) : file.AnalyzeDrawdownFile(l);
    if (!nFound) continue;
    std::size_t nLines = 1;
    for (char c : file.GetText()) nLines += c == '\n';
    const int nDate = l.useTime ? 0 : l.dateColumn;
    const int nClock = l.useTime ? 0 : l.clockColumn;
    if (!file.SkipLines(l.startRow)) return false;
    std::size_t nRecords = 0;
    double t = 0, v = 0, w = 1;
    while (true) {
      const std::size_t nBefore = file.GetCurrentPosition();
      const int bOk = bRates ? file.ReadRateRecord(l.columnCount, t, v, l.timeColumn, l.rateColumn, nDate,
                                                   nClock, strUnit, l.dateFormat, l.ampmColumn)
                             : file.ReadDrawdownRecord(l.columnCount, t, v, w, l.timeColumn, l.valueColumn, 0,
                                                       nDate, nClock, strUnit, l.dateFormat, l.ampmColumn);
      if (!bOk) break;
      if (!std::isfinite(t) || !std::isfinite(v) || !std::isfinite(w)) return false;
      if (file.GetCurrentPosition() <= nBefore || ++nRecords > nLines) return false;
    }
    (void)file.DataFollowsFailure();
    (void)file.GetLine(l.startRow);
  }
  return true;
}

}  // namespace veld

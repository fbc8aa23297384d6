// The field readers of the text-file reader (numbers, clock times, dates, short years)
// and the record readers built on them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "import/import_file.h"
#include "import/import_text.h"

namespace veld {

using namespace import_text;

namespace {

// Whole-text decimal conversion; an exponent may be written with D or d.
bool ParseNumber(std::string_view s, double& d) {
  std::string t(s);
  for (char& c : t)
    if (c == 'd' || c == 'D') c = 'e';
  // from_chars takes a minus but no plus sign.
  std::size_t nSkip = 0;
  if (!t.empty() && t[0] == '+') {
    nSkip = 1;
    if (t.size() > 1 && (t[1] == '+' || t[1] == '-')) return false;
  }
  const char* pBegin = t.data() + nSkip;
  const char* pEnd = t.data() + t.size();
  if (pBegin == pEnd) return false;
  double v = 0.0;
  const auto res = std::from_chars(pBegin, pEnd, v);
  if (res.ec != std::errc() || res.ptr != pEnd || !std::isfinite(v)) return false;
  d = v;
  return true;
}

// "12:30:05.5", "01/15/2004": the leading digits, one separator, the next digits, one
// separator and the rest, which must not be empty.
bool SplitDigitGroups(std::string_view s, std::string_view& first, std::string_view& second,
                      std::string_view& rest) {
  std::size_t i = 0;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i + 1 >= s.size()) return false;
  std::size_t j = i + 1;
  while (j < s.size() && IsDigit(s[j])) ++j;
  if (j + 1 >= s.size()) return false;
  first = s.substr(0, i);
  second = s.substr(i + 1, j - i - 1);
  rest = s.substr(j + 1);
  return true;
}

// Digits and two of one separator: "2015/08/18", "9-14-16", "08:15:48", "22:03:09.5".
bool IsDateOrClockText(std::string_view s) {
  if (s.empty() || !IsDigit(s.front()) || !AllOf(s, "0123456789/-.:")) return false;
  for (char sep : {'/', '-', '.', ':'})
    if (std::count(s.begin(), s.end(), sep) == 2) return true;
  return false;
}

bool ValidMonthDay(int nMonth, int nDay) {
  return nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31;
}

}  // namespace

// ---- fields -----------------------------------------------------------------------------------

std::string CImportFile::ReadField() {
  std::string field;
  m_bEmptyField = 1;
  if (m_bInRecord && m_bLineEnded) return field;  // a record never reads past its line
  int c = 0;
  if (m_bCommaMode) {
    do c = ReadChar();
    while (IsBlank(c) || c == '"');
    while (true) {
      if (c == ',' || c == '\n' || c == kEof || c == 0) break;
      if (IsBlank(c)) {
        // Blanks inside a field are dropped ("Deployment Site" is one column), except the
        // blank after a date or a clock time: "2015/08/18 08:15:48" is a date column and a
        // clock column, and "5:30:54 PM" a clock and its AM/PM mark.
        std::size_t k = m_nPos;
        while (k < m_strText.size() && (IsBlank(m_strText[k]) || m_strText[k] == '"')) ++k;
        const bool bMore = k < m_strText.size() && m_strText[k] != ',' && m_strText[k] != '\n';
        if (bMore && IsDateOrClockText(field)) break;
      } else if (c != '"') {
        field.push_back(static_cast<char>(c));
      }
      c = ReadChar();
    }
  } else {
    do {
      c = ReadChar();
      if (c == '\n' && m_bInRecord) {
        m_bLineEnded = true;
        return field;
      }
    } while (IsSpace(c) || c == ',' || c == '"');
    while (!(IsSpace(c) || c == ',' || c == '"' || c == 0 || c == kEof)) {
      field.push_back(static_cast<char>(c));
      c = ReadChar();
    }
  }
  if (c == '\n' && m_bInRecord) m_bLineEnded = true;
  m_bEmptyField = field.empty() ? 1 : 0;
  return field;
}

int CImportFile::ReadNumberField(double& d) {
  const std::string field = ReadField();
  if (!field.empty() && AllOf(field, "0123456789.eEdD+-") && ParseNumber(field, d)) return 1;
  if (field.empty() && m_bCommaMode && !m_bEndOfFile) {
    d = 0.0;
    return 1;
  }
  Unget();
  return 0;
}

int CImportFile::ReadClockTime(int nAmPm, double& dSeconds) {
  const std::string field = ReadField();
  auto fail = [&] {
    Unget();
    return 0;
  };
  if (field.size() < 7 || field.size() > 12 || !AllOf(field, "0123456789:.")) return fail();
  std::string_view hours, minutes, seconds;
  int nHours = 0, nMinutes = 0;
  if (!SplitDigitGroups(field, hours, minutes, seconds) || !ParseDigits(hours, nHours) ||
      !ParseDigits(minutes, nMinutes))
    return fail();
  std::string strSeconds(seconds);
  const std::size_t nColon = strSeconds.find(':');
  if (nColon != std::string::npos) strSeconds[nColon] = '.';
  double dSec = 0.0;
  if (!ParseNumber(strSeconds, dSec) || dSec < 0.0 || dSec >= 61.0 || nMinutes > 59) return fail();
  if (nAmPm > 0) {
    const std::string strMark = Upper(ReadField());
    if (strMark == "AM") {
      if (nHours == 12) nHours = 0;
    } else if (strMark == "PM") {
      if (nHours < 12) nHours += 12;
    } else {
      return fail();
    }
  }
  dSeconds = 3600.0 * nHours + 60.0 * nMinutes + dSec;
  return 1;
}

void CImportFile::FixTwoDigitYear(const std::string& strDate, std::string& strYear) {
  if (strYear.size() >= 4) return;
  if (strYear == m_strLastShortYear) {
    strYear = m_strLastYearAnswer;
    return;
  }
  m_strLastShortYear = strYear;
  if (strYear.size() == 2) {
    int n = 0;
    ParseDigits(strYear, n);
    strYear = (n >= 70 ? "19" : "20") + strYear;
  }
  if (fnAskYear) {
    const std::string strAnswer = fnAskYear(strDate, strYear);
    int n = 0;
    if (ParseDigits(strAnswer, n)) strYear = strAnswer;
  }
  m_strLastYearAnswer = strYear;
}

int CImportFile::ReadDateMDY(long& nDay) {
  const std::string field = ReadField();
  auto fail = [&] {
    Unget();
    return 0;
  };
  if (field.size() < 8 || field.size() > 10 || !AllOf(field, "0123456789/-.")) return fail();
  std::string_view month, day, year;
  int nMonth = 0, nDayOfMonth = 0, nYear = 0;
  if (!SplitDigitGroups(field, month, day, year) || !ParseDigits(month, nMonth) ||
      !ParseDigits(day, nDayOfMonth) || !ParseDigits(year, nYear) || !ValidMonthDay(nMonth, nDayOfMonth))
    return fail();
  std::string strYear(year);
  FixTwoDigitYear(field, strYear);
  if (!ParseDigits(strYear, nYear)) return fail();
  nDay = JulianDay(nYear, nMonth, nDayOfMonth);
  return 1;
}

int CImportFile::ReadDateYMD(long& nDay) {
  const std::string field = ReadField();
  auto fail = [&] {
    Unget();
    return 0;
  };
  if ((field.size() != 8 && field.size() != 10) || !AllOf(field, "0123456789/-.")) return fail();
  const std::size_t nYearLen = field.size() == 8 ? 2 : 4;
  std::string strYear = field.substr(0, nYearLen);
  int nYear = 0, nMonth = 0, nDayOfMonth = 0;
  if (!ParseDigits(strYear, nYear) || !ParseDigits(std::string_view(field).substr(nYearLen + 1, 2), nMonth) ||
      !ParseDigits(std::string_view(field).substr(field.size() - 2), nDayOfMonth) ||
      !ValidMonthDay(nMonth, nDayOfMonth))
    return fail();
  FixTwoDigitYear(field, strYear);
  if (!ParseDigits(strYear, nYear)) return fail();
  nDay = JulianDay(nYear, nMonth, nDayOfMonth);
  return 1;
}

int CImportFile::ReadCompactDateTime(long& nDay, double& dSeconds) {
  const std::string field = ReadField();
  if ((field.size() != 12 && field.size() != 14) || !AllOf(field, "0123456789")) return 0;
  const std::size_t nYearLen = field.size() - 10;
  std::string strYear = field.substr(0, nYearLen);
  int nYear = 0, nMonth = 0, nDayOfMonth = 0, h = 0, m = 0, s = 0;
  const std::string_view v(field);
  ParseDigits(v.substr(nYearLen, 2), nMonth);
  ParseDigits(v.substr(nYearLen + 2, 2), nDayOfMonth);
  ParseDigits(v.substr(nYearLen + 4, 2), h);
  ParseDigits(v.substr(nYearLen + 6, 2), m);
  ParseDigits(v.substr(nYearLen + 8, 2), s);
  if (!ValidMonthDay(nMonth, nDayOfMonth) || m > 59 || s > 60) return 0;
  FixTwoDigitYear(field, strYear);
  if (!ParseDigits(strYear, nYear)) return 0;
  nDay = JulianDay(nYear, nMonth, nDayOfMonth);
  dSeconds = 3600.0 * h + 60.0 * m + s;
  return 1;
}

// ---- records ----------------------------------------------------------------------------------

namespace {
// Seconds in one unit of the data set's time: the first unit the text names, in this order
// ("min" before "month", which does not contain it); seconds when it names none. Older data
// sets may count in weeks, months (30.4375 days) or years (365.25 days).
double SecondsPerTimeUnit(const std::string& strTimeUnit) {
  static constexpr std::pair<const char*, double> kUnits[] = {
      {"min", 60.0}, {"day", 86400.0}, {"week", 604800.0}, {"month", 2629800.0}, {"year", 31557600.0}};
  for (const auto& [pName, dSeconds] : kUnits)
    if (strTimeUnit.find(pName) != std::string::npos) return dSeconds;
  return 1.0;
}
}  // namespace

int CImportFile::ReadRecord(int nColumns, const RecordColumns& cols, double& t, double& v, double& w,
                            const std::string& strTimeUnit, int nDateFormat) {
  const bool bDates = cols.nDate > 0 && cols.nClock > 0;
  const double dSecondsPerUnit = SecondsPerTimeUnit(strTimeUnit);
  const double dDaysFactor = 86400.0 / dSecondsPerUnit;
  m_bRecordFailed = 0;
  m_bEmptyLastValue = 0;
  // A record starts on the next line that holds anything.
  while (m_nPos < m_strText.size() && IsSpace(m_strText[m_nPos])) ++m_nPos;
  m_nRecordStart = m_nPos;
  m_bInRecord = true;
  m_bLineEnded = false;
  long nDay = 0;
  double dSeconds = 0.0;
  bool bOk = true;
  for (int col = 1; col <= nColumns && bOk; ++col) {
    if (bDates && cols.nAmPm > 0 && col == cols.nAmPm && cols.nAmPm != cols.nClock)
      continue;  // read with the clock
    if (bDates && col == cols.nDate) {
      if (cols.nDate == cols.nClock)
        bOk = ReadCompactDateTime(nDay, dSeconds) != 0;
      else if (nDateFormat == kDateYearFirst)
        bOk = ReadDateYMD(nDay) != 0;
      else if (nDateFormat == kDateCompact)
        bOk = ReadCompactDateTime(nDay, dSeconds) != 0;
      else
        bOk = ReadDateMDY(nDay) != 0;
    } else if (bDates && col == cols.nClock) {
      bOk = ReadClockTime(cols.nAmPm, dSeconds) != 0;
    } else if (col == cols.nTime || col == cols.nValue || col == cols.nWeight) {
      double d = 0.0;
      bOk = ReadNumberField(d) != 0;
      if (bOk && m_bEmptyField) m_bEmptyLastValue = 1;
      if (col == cols.nTime) t = d;
      if (col == cols.nValue) v = d;
      if (col == cols.nWeight) w = d;
    } else {
      ReadField();
      bOk = m_bCommaMode ? !m_bEndOfFile || !m_bEmptyField : !m_bEmptyField;
    }
    if (!bOk && col != 1) m_bRecordFailed = 1;
  }
  const bool bLineEnded = m_bLineEnded;
  m_bInRecord = false;
  m_bLineEnded = false;
  if (!bOk) return 0;
  if (!bLineEnded) SkipToNextLine();  // columns beyond the layout's
  if (bDates) {
    if (m_dFirstSeconds < 0.0) {
      m_nFirstDay = nDay;
      m_dFirstSeconds = dSeconds;
    }
    t = static_cast<double>(nDay - m_nFirstDay) * dDaysFactor +
        (dSeconds - m_dFirstSeconds) / dSecondsPerUnit;
  }
  UpdateProgress();
  return 1;
}

int CImportFile::ReadDrawdownRecord(int nColumns, double& t, double& s, double& w, int nTimeColumn,
                                    int nValueColumn, int nWeightColumn, int nDateColumn, int nClockColumn,
                                    const std::string& strTimeUnit, int nDateFormat, int nAmPmColumn) {
  return ReadRecord(nColumns,
                    {nTimeColumn, nValueColumn, nWeightColumn, nDateColumn, nClockColumn, nAmPmColumn}, t, s,
                    w, strTimeUnit, nDateFormat);
}

int CImportFile::ReadRateRecord(int nColumns, double& t, double& Q, int nTimeColumn, int nRateColumn,
                                int nDateColumn, int nClockColumn, const std::string& strTimeUnit,
                                int nDateFormat, int nAmPmColumn) {
  double w = 0.0;
  return ReadRecord(nColumns, {nTimeColumn, nRateColumn, 0, nDateColumn, nClockColumn, nAmPmColumn}, t, Q, w,
                    strTimeUnit, nDateFormat);
}

}  // namespace veld

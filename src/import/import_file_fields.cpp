// The field readers of the text-file reader (numbers, clock times, dates, short years)
// and the record readers built on them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/import_file.h"
#include "import/import_text.h"
#include "model/units.h"

namespace veld {

using namespace import_text;

namespace {

constexpr int kHintLines = 40;  // lines looked at for a hint on a file without data lines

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

// "1,984.949" -> "1984.949": a number between quotes may group the digits before its
// decimal point by thousands. Any other comma ("1,5", "12,34.5") makes no number: false.
bool DropDigitGrouping(std::string& s) {
  if (s.find(',') == std::string::npos) return true;
  const std::size_t nStart = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  std::size_t nEnd = s.find_first_not_of("0123456789,", nStart);
  if (nEnd == std::string::npos) nEnd = s.size();
  if (s.find(',', nEnd) != std::string::npos) return false;
  std::string digits;
  std::size_t nGroup = 0;  // digits in the group being read
  bool bFirst = true;
  for (std::size_t i = nStart; i < nEnd; ++i) {
    if (s[i] != ',') {
      digits.push_back(s[i]);
      ++nGroup;
      continue;
    }
    if (bFirst ? (nGroup < 1 || nGroup > 3) : nGroup != 3) return false;
    bFirst = false;
    nGroup = 0;
  }
  if (nGroup != 3) return false;
  s = s.substr(0, nStart) + digits + s.substr(nEnd);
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

// "01/15/2004" (month first) or "15/01/2004" (day first): 8 to 10 characters of digits and
// "/-.", two groups of digits and the year.
bool SplitMonthDayDate(std::string_view field, bool bDayFirst, int& nMonth, int& nDay, std::string_view& year) {
  if (field.size() < 8 || field.size() > 10 || !AllOf(field, "0123456789/-.")) return false;
  std::string_view first, second;
  int a = 0, b = 0;
  if (!SplitDigitGroups(field, first, second, year) || !ParseDigits(first, a) || !ParseDigits(second, b))
    return false;
  nMonth = bDayFirst ? b : a;
  nDay = bDayFirst ? a : b;
  return true;
}

// Two readings of the same records (seconds on one clock), of which at most one can be the
// logger's: a reading is no clock when time runs backwards in it, or when one step is far
// longer than both steps beside it, a jump that no sampling interval explains (a logger's
// interval may grow step by step, never a hundredfold at once).
constexpr double kJumpFactor = 20.0;
bool IsSteadyClock(const std::vector<double>& t) {
  for (std::size_t i = 1; i < t.size(); ++i) {
    const double d = t[i] - t[i - 1];
    if (d < 0.0) return false;
    const double dBefore = i >= 2 ? t[i - 1] - t[i - 2] : 0.0;
    const double dAfter = i + 1 < t.size() ? t[i + 1] - t[i] : 0.0;
    const double dNeighbour = std::max(dBefore, dAfter);
    if (dNeighbour > 0.0 && d > kJumpFactor * dNeighbour) return false;
  }
  return true;
}

}  // namespace

// ---- fields -----------------------------------------------------------------------------------

std::string CImportFile::ReadField() {
  std::string field;
  m_bEmptyField = 1;
  if (m_bInRecord && m_bLineEnded) return field;  // a record never reads past its line
  int c = 0;
  if (m_bCommaMode) {
    // Between double quotes a comma belongs to the field: "1,984.949" is one number and
    // "Site 4, north" one name. A field split at a blank (below) may end inside quotes,
    // and the next one goes on inside them.
    bool bQuoted = m_bQuoteOpen;
    m_bQuoteOpen = false;
    for (c = ReadChar(); IsBlank(c) || c == '"'; c = ReadChar())
      if (c == '"') bQuoted = !bQuoted;
    while (true) {
      if ((c == ',' && !bQuoted) || c == '\n' || c == kEof || c == 0) break;
      if (c == '"') {
        bQuoted = !bQuoted;
      } else if (IsBlank(c)) {
        // Blanks inside a field are dropped ("Deployment Site" is one column), except the
        // blank after a date or a clock time: "2015/08/18 08:15:48" is a date column and a
        // clock column, and "5:30:54 PM" a clock and its AM/PM mark.
        std::size_t k = m_nPos;
        while (k < m_strText.size() && (IsBlank(m_strText[k]) || m_strText[k] == '"')) ++k;
        const bool bMore = k < m_strText.size() && m_strText[k] != ',' && m_strText[k] != '\n';
        if (bMore && IsDateOrClockText(field)) {
          m_bQuoteOpen = bQuoted;
          break;
        }
      } else {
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
  std::string field = ReadField();
  const std::string strUpper = Upper(field);
  if (strUpper == "NAN" || strUpper == "-NAN" || strUpper == "+NAN") m_bNaNInRecord = true;
  if (!field.empty() && DropDigitGrouping(field) && AllOf(field, "0123456789.eEdD+-") && ParseNumber(field, d))
    return 1;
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
  return ReadDateMonthDay(false, nDay);
}

int CImportFile::ReadDateDMY(long& nDay) {
  return ReadDateMonthDay(true, nDay);
}

int CImportFile::ReadDateMonthDay(bool bDayFirst, long& nDay) {
  const std::string field = ReadField();
  auto fail = [&] {
    Unget();
    return 0;
  };
  std::string_view year;
  int nMonth = 0, nDayOfMonth = 0, nYear = 0;
  if (!SplitMonthDayDate(field, bDayFirst, nMonth, nDayOfMonth, year) || !ParseDigits(year, nYear) ||
      !ValidMonthDay(nMonth, nDayOfMonth))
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

std::string CImportFile::NoDataLineHint() const {
  std::size_t nStart = 0;
  for (int nLines = 0; nStart < m_strText.size() && nLines < kHintLines; ++nLines) {
    std::size_t nEnd = m_strText.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = m_strText.size();
    const std::string_view line(m_strText.data() + nStart, nEnd - nStart);
    nStart = nEnd + 1;
    const bool bNumbers = AllOf(line, "0123456789;,.:/-+eE \t\r\"");
    const bool bDigit = line.find_first_of("0123456789") != std::string_view::npos;
    if (!bNumbers || !bDigit || line.find(';') == std::string_view::npos) continue;
    return "Its lines part their fields with semicolons (as files written with decimal commas do), and "
           "this import reads fields parted by commas, blanks or tabs, with a point as the decimal sign: "
           "save the file so (for example as CSV with a decimal point) and import it again.";
  }
  return {};
}

// ---- records ----------------------------------------------------------------------------------

namespace {
// Seconds in one unit of the data set's time: the first unit the text names, in this order
// ("min" before "month", which does not contain it); seconds when it names none. Older data
// sets may count in weeks, months (30.4375 days) or years (365.25 days).
double SecondsInTimeUnitText(const std::string& strTimeUnit) {
  for (const char* pName : {"min", "day", "week", "month", "year"})
    if (strTimeUnit.find(pName) != std::string::npos) return SecondsPerTimeUnit(pName);
  return 1.0;
}
}  // namespace

int CImportFile::ReadRecord(int nColumns, const RecordColumns& cols, double& t, double& v, double& w,
                            const std::string& strTimeUnit, int nDateFormat) {
  int n = 0;
  while ((n = ReadRecordOnce(nColumns, cols, t, v, w, strTimeUnit, nDateFormat)) < 0) {
  }
  return n;
}

int CImportFile::ReadRecordOnce(int nColumns, const RecordColumns& cols, double& t, double& v, double& w,
                                const std::string& strTimeUnit, int nDateFormat) {
  const bool bDates = cols.nDate > 0 && cols.nClock > 0;
  const double dSecondsPerUnit = SecondsInTimeUnitText(strTimeUnit);
  const double dDaysFactor = 86400.0 / dSecondsPerUnit;
  m_bRecordFailed = 0;
  m_bEmptyLastValue = 0;
  m_bNaNInRecord = false;
  BeginRecord();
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
        bOk = ReadDateMonthDay(nDateFormat == kDateDayFirst, nDay) != 0;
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
  // A logger's "NaN" is a reading it did not take: the record is left out and counted, and
  // the import goes on with the next one.
  const bool bNaN = !bOk && m_bNaNInRecord;
  EndRecord(bOk || bNaN);
  if (bNaN) {
    m_bRecordFailed = 0;
    if (m_nNaNRecords++ == 0) m_nFirstNaNLine = GetRecordLine();
    UpdateProgress();
    return -1;
  }
  if (!bOk) return 0;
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

bool CImportFile::BeginRecord() {
  // A record starts on the next line that holds anything.
  while (m_nPos < m_strText.size() && IsSpace(m_strText[m_nPos])) ++m_nPos;
  m_nRecordStart = m_nPos;
  m_bInRecord = true;
  m_bLineEnded = false;
  m_bQuoteOpen = false;
  return m_nPos < m_strText.size();
}

void CImportFile::EndRecord(bool bRead) {
  const bool bLineEnded = m_bLineEnded;
  m_bInRecord = false;
  m_bLineEnded = false;
  if (bRead && !bLineEnded) SkipToNextLine();
}

DateOrderCheck CImportFile::CheckDateOrder(const ImportLayout& l) {
  DateOrderCheck check;
  const bool bMonthDay = l.dateFormat == kDateMonthFirst || l.dateFormat == kDateDayFirst;
  if (l.dateColumn <= 0 || l.clockColumn <= 0 || l.dateColumn == l.clockColumn || !bMonthDay) return check;
  // Each record's date as written (the two leading numbers, the year) and its clock time.
  struct Stamp {
    int a = 0, b = 0, nYear = 0;
    double dSeconds = 0.0;
    std::string strDate;
  };
  std::vector<Stamp> stamps;
  SkipLines(l.startRow);
  const int nLast = std::max(l.dateColumn, l.clockColumn);
  while (BeginRecord()) {
    Stamp st;
    bool bOk = true;
    for (int col = 1; col <= nLast && bOk; ++col) {
      if (l.ampmColumn > 0 && col == l.ampmColumn && l.ampmColumn != l.clockColumn) continue;  // with the clock
      if (col == l.dateColumn) {
        st.strDate = ReadField();
        std::string_view year;
        bOk = SplitMonthDayDate(st.strDate, false, st.a, st.b, year) && ParseDigits(year, st.nYear);
        // The century does not tell the order; a short year is read as the import would suggest it.
        if (bOk && year.size() <= 2) st.nYear += st.nYear >= 70 ? 1900 : 2000;
      } else if (col == l.clockColumn) {
        bOk = ReadClockTime(l.ampmColumn, st.dSeconds) != 0;
      } else {
        ReadField();
      }
    }
    EndRecord(bOk);
    if (!bOk) break;  // the import ends at such a record too
    stamps.push_back(std::move(st));
  }
  m_bEndOfFile = 0;

  auto decide = [&](DateOrder nOrder, std::size_t i) {
    check.nOrder = nOrder;
    check.nRecord = static_cast<int>(i) + 1;
    check.strDate = stamps[i].strDate;
    return check;
  };
  // A number above 12 can only be the day.
  std::size_t nFirstBig = stamps.size(), nSecondBig = stamps.size();
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    if (stamps[i].a > 12 && nFirstBig == stamps.size()) nFirstBig = i;
    if (stamps[i].b > 12 && nSecondBig == stamps.size()) nSecondBig = i;
  }
  if (nFirstBig < stamps.size() && nSecondBig < stamps.size())
    return decide(DateOrder::Neither, std::max(nFirstBig, nSecondBig));
  if (nFirstBig < stamps.size()) return decide(DateOrder::DayFirst, nFirstBig);
  if (nSecondBig < stamps.size()) return decide(DateOrder::MonthFirst, nSecondBig);

  // Both orders read every date: the two clocks they give.
  std::vector<double> monthFirst, dayFirst;
  std::size_t nDiffer = stamps.size();
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    const Stamp& st = stamps[i];
    monthFirst.push_back(86400.0 * static_cast<double>(JulianDay(st.nYear, st.a, st.b)) + st.dSeconds);
    dayFirst.push_back(86400.0 * static_cast<double>(JulianDay(st.nYear, st.b, st.a)) + st.dSeconds);
    if (nDiffer == stamps.size() && i > 0 &&
        monthFirst[i] - monthFirst[i - 1] != dayFirst[i] - dayFirst[i - 1])
      nDiffer = i;
  }
  if (nDiffer == stamps.size()) return check;  // the same elapsed times either way
  const bool bMonthFirst = IsSteadyClock(monthFirst);
  const bool bDayFirst = IsSteadyClock(dayFirst);
  if (bMonthFirst != bDayFirst) {
    // The decisive record is the first step that the other order reads as no clock.
    return decide(bMonthFirst ? DateOrder::MonthFirst : DateOrder::DayFirst, nDiffer);
  }
  return decide(DateOrder::Unknown, nDiffer);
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

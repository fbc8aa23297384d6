/*
 * Loads a logger's text file into one UTF-8 buffer and works out where its data begin and which
 * columns hold time, date and value. Open and OpenBytes both end in OpenText, which decodes the
 * bytes and drops the CR of each CR LF. The other methods then share that buffer and one read
 * position, which most of them move. Analyze runs in a fixed order: DetectDevice picks the logger,
 * FindFirstDataLine uses that logger's rules to stop at the first record, and AnalyzeColumns reads
 * the fields of that line. The progress methods report how far the position has come.
 */
#include "import/import_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "import/import_text.h"
#include "numerics/text_utils.h"
#include "platform/user_file.h"
#include "platform/code_page.h"
#include "platform/ui_services.h"

namespace veld {

using namespace import_text;

namespace {

// Entry 0 is the fallback of DetectDevice, and its rules sort header from data lines while the
// logger is still unknown, so it has to stay the most permissive one. Names are in upper case
// because they are looked up in upper-cased lines.
constexpr CLoggerTypeEntry kLoggers[kLoggerCount] = {
    {"GENERIC", 1, 1, 0}, {"SE1000", 1, 0, 0},     {"SE2000", 1, 0, 0}, {"LEVELTROLL", 1, 1, 0},
    {"TROLL", 1, 1, 0},   {"IN-SITU", 1, 1, 0},    {"LH400", 3, 1, 1},  {"2109-5", 4, 1, 0},
    {"2109-10", 4, 1, 0}, {"LEVELOGGER", 2, 1, 1}, {"DIVER", 2, 1, 1},  {"ENVIROMON", 2, 1, 1},
};

constexpr int kHeaderLines = 26;  // lines searched for a logger's name

// "AM" or "am" somewhere after the first character of the text.
bool HoldsMarker(std::string_view s, const char* pszUpper, const char* pszLower) {
  return s.find(pszUpper, 1) != std::string_view::npos || s.find(pszLower, 1) != std::string_view::npos;
}

// The character test of a data line: a digit, and nothing but separators, number
// characters and (when the logger writes dates) date, time and AM/PM characters.
bool PassesCharacterTest(std::string_view s, bool bDates, bool bNeedsColon) {
  // An "m" is accepted only right after an "a" or "p" whose whole marker occurs in the line in one
  // case. In "10:05:00 PM" the P passes as a date character and the M because "PM" was found; with
  // bDates off, the P already rejects the line.
  const bool bAm = s.size() > 1 && HoldsMarker(s, "AM", "am");
  const bool bPm = s.size() > 1 && HoldsMarker(s, "PM", "pm");
  bool bDigit = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      bDigit = true;
      continue;
    }
    // The test for zero is needed because strchr also finds the terminating zero of its string, so
    // a zero byte would otherwise pass as a number character.
    if (IsSpace(c) || c == ',' || c == '"' || (c != 0 && std::strchr(".eEdD+-", c))) continue;
    if (bDates && c != 0 && std::strchr(":/-aApP", c)) continue;
    if ((c == 'm' || c == 'M') && i > 0) {
      const char p = s[i - 1];
      if (((p == 'a' || p == 'A') && bAm) || ((p == 'p' || p == 'P') && bPm)) continue;
    }
    return false;
  }
  return bDigit && (!bNeedsColon || s.find(':') != std::string_view::npos);
}

// Tokens separated by white space, commas and double quotes.
int TokenCount(std::string_view s) {
  // Counts the steps from separator to text, so empty fields add nothing: "1.5,,2" gives 2.
  int n = 0;
  bool bIn = false;
  for (char c : s) {
    const bool bSep = IsSpace(c) || c == ',' || c == '"';
    if (!bSep && !bIn) ++n;
    bIn = !bSep;
  }
  return n;
}

// The name where it starts a word: "Aqua TROLL 600" names the logger, the column title
// "Aquatroll_ID" does not.
bool HoldsName(std::string_view strUpper, std::string_view name) {
  // Expects upper-case text. Only the character before the name is looked at, so "TROLL600" still
  // matches, and a hit inside a word moves the search on to the next occurrence.
  for (std::size_t n = strUpper.find(name); n != std::string_view::npos; n = strUpper.find(name, n + 1))
    if (n == 0 || !(strUpper[n - 1] >= 'A' && strUpper[n - 1] <= 'Z')) return true;
  return false;
}

// The result is a view of the caller's characters and lives no longer than they do. A field of
// nothing but blanks and quotes comes back empty, which IsDataLine treats as a blank field.
std::string_view TrimField(std::string_view s) {
  while (!s.empty() && (IsSpace(s.front()) || s.front() == '"')) s.remove_prefix(1);
  while (!s.empty() && (IsSpace(s.back()) || s.back() == '"')) s.remove_suffix(1);
  return s;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // Plain ASCII, the usual logger text, eight bytes at a time.
    while (i + 8 <= s.size()) {
      // The mask tests the top bit of all eight bytes at once. The copy through memcpy lets the
      // word be read from any offset, whatever its alignment.
      std::uint64_t w = 0;
      std::memcpy(&w, s.data() + i, 8);
      if (w & 0x8080808080808080u) break;
      i += 8;
    }
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    int n = 0;
    if (c < 0x80)
      n = 0;
    else if (c >= 0xC2 && c <= 0xDF)
      n = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      n = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      n = 3;
    else
      return false;
    // The last byte of the sequence is at i + n, so a character cut off by the end of the text is
    // refused before the loop below could read past it.
    if (i + n >= s.size() && n > 0) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

std::string Utf16Bytes(std::string_view bytes, bool bBigEndian) {
  std::u16string u;
  u.reserve(bytes.size() / 2);
  // Takes whole pairs only, so an odd last byte is dropped. The bytes 41 00 give 0x0041 in
  // little-endian order.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    u.push_back(static_cast<char16_t>(bBigEndian ? (a << 8 | b) : (b << 8 | a)));
  }
  return Utf16ToUtf8(u);
}

}  // namespace

const CLoggerTypeEntry* LoggerTable() {
  return kLoggers;
}

long JulianDay(int nYear, int nMonth, int nDay) {
  // Packs 15 October 1582 into one number, as 31 days a month and 12 months a year, so that dates
  // compare as integers. Dates from that day on get the Gregorian correction below; earlier ones
  // count as Julian.
  constexpr long kGregorian = 15 + 31L * (10 + 12L * 1582);
  // There is no year zero: year -1 is moved to 0 so that the arithmetic runs on without a gap.
  if (nYear < 0) ++nYear;
  long y = 0, m = 0;
  if (nMonth > 2) {
    y = nYear;
    m = nMonth + 1;
  } else {
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of the counted year. For 1 January 2000, y is 1999 and m is 14, the sum below is
    // 2451558, and the century correction of -13 gives 2451545.
    y = nYear - 1;
    m = nMonth + 13;
  }
  long jul = static_cast<long>(std::trunc(365.25 * static_cast<double>(y))) +
             static_cast<long>(std::trunc(30.6001 * static_cast<double>(m))) + nDay + 1720995;
  if (nDay + 31L * (nMonth + 12L * nYear) >= kGregorian) {
    const long a = static_cast<long>(std::trunc(0.01 * static_cast<double>(y)));
    jul += 2 - a + static_cast<long>(std::trunc(static_cast<double>(a) / 4.0));
  }
  return jul;
}

CImportFile::~CImportFile() {
  CloseProgress();
}

// ---- opening and decoding ---------------------------------------------------------------------

namespace {

// Used both to accept a file that holds zero bytes and to choose its decoding, so that the two
// decisions rest on the same test.
bool LooksLikeUtf16(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return true;
  std::istringstream probe{std::string(bytes.substr(0, 256))};
  int nKind = 0;
  return IsUnicodeTextFile(probe, nKind) != 0;
}

}  // namespace

// An empty result means that the text is accepted; otherwise it is the reason for the refusal.
std::string ImportTextRefusal(std::string_view start) {
  if (start.empty()) return "the file is empty";
  // A zero byte is in no 8-bit text: such a file is binary, unless it is UTF-16.
  if (start.find('\0') != std::string_view::npos && !LooksLikeUtf16(start)) return "not a text file";
  return {};
}

std::string ImportRefusalMessage(const std::string& strWhy, const std::string& strGeneral) {
  return strWhy.empty() ? strGeneral : strWhy + "\n\n" + strGeneral;
}

int CImportFile::Open(const std::string& strName, UiServices* pProgressUi, std::string* pError) {
  UserFileLimits limits;
  limits.nMaxBytes = kMaxImportFileBytes;
  limits.pszKind = "text file";
  limits.fnCheckStart = ImportTextRefusal;
  int nShown = 0;
  if (pProgressUi) {
    limits.fnProgress = [&](std::uint64_t nDone, std::uint64_t nTotal) {
      // An empty file counts as complete, which also avoids a division by zero. The display only
      // takes single steps, so nShown remembers those already made: 50 of 200 bytes brings it to
      // 25.
      const int nPercent = nTotal == 0 ? 100 : static_cast<int>(100 * nDone / nTotal);
      for (; nShown < nPercent; ++nShown) pProgressUi->StepProgress();
      return true;
    };
    pProgressUi->BeginProgress("Reading File", 100);
  }
  std::string bytes;
  const bool bRead = ReadUserFile(strName, limits, bytes, pError);
  // Ends the progress before the result is looked at, so that a failed read closes it too. After
  // such a failure the text of an earlier file is still in place, as only OpenText replaces it.
  if (pProgressUi) pProgressUi->EndProgress();
  if (!bRead) return 0;
  return OpenText(std::move(bytes), strName);
}

int CImportFile::OpenBytes(std::string_view bytes, const std::string& strName) {
  return OpenText(std::string(bytes), strName);
}

// Takes over the buffer and resets the position and the end flag, but not the record and date
// state, which ResetReading clears. The name is not opened here; it is kept, and its ending
// switches comma mode on or off.
int CImportFile::OpenText(std::string bytes, const std::string& strName) {
  m_strFileName = strName;
  const std::string strLower = [&] {
    std::string s = strName;
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  }();
  m_bCommaMode = strLower.size() >= 4 && strLower.compare(strLower.size() - 4, 4, ".csv") == 0 ? 1 : 0;

  // The encoding: a byte-order mark decides; else the statistical UTF-16 test of the
  // first 256 bytes; else valid UTF-8 is UTF-8 and anything else Windows-1252. UTF-8
  // stays where it was read: a large file is held once, not copied.
  m_strText.clear();
  // Clearing alone would keep the old capacity; this asks for the memory of the previous file back
  // before the new text is built.
  m_strText.shrink_to_fit();
  // The view looks into bytes, so neither it nor the lambda may be used once a branch below has
  // erased from or moved that buffer.
  const std::string_view view(bytes);
  auto starts = [&](std::string_view mark) { return view.substr(0, mark.size()) == mark; };
  if (starts("\xFF\xFE")) {
    m_nEncoding = ImportEncoding::Utf16LE;
    m_strText = Utf16Bytes(view.substr(2), false);
  } else if (starts("\xFE\xFF")) {
    m_nEncoding = ImportEncoding::Utf16BE;
    m_strText = Utf16Bytes(view.substr(2), true);
  } else if (starts("\xEF\xBB\xBF")) {
    m_nEncoding = ImportEncoding::Utf8;
    bytes.erase(0, 3);
    m_strText = std::move(bytes);
  } else if (LooksLikeUtf16(view)) {
    m_nEncoding = ImportEncoding::Utf16LE;
    m_strText = Utf16Bytes(view, false);
  } else if (IsValidUtf8(view)) {
    m_nEncoding = ImportEncoding::Utf8;
    m_strText = std::move(bytes);
  } else {
    m_nEncoding = ImportEncoding::Ansi;
    m_strText = AnsiToUtf8(view);
  }
  bytes = std::string();
  m_bUnicode = m_nEncoding == ImportEncoding::Utf16LE || m_nEncoding == ImportEncoding::Utf16BE ? 1 : 0;

  // CR LF ends a line as LF does: the CR goes, in place.
  const std::size_t nSize = m_strText.size();
  // Text without any CR skips the loop entirely. Otherwise the characters after the first CR move
  // down over the gaps: "1\r\n2" becomes "1\n2". A CR with no LF behind it stays.
  const void* pCr = std::memchr(m_strText.data(), '\r', nSize);
  std::size_t nOut = pCr ? static_cast<std::size_t>(static_cast<const char*>(pCr) - m_strText.data()) : nSize;
  for (std::size_t i = nOut; i < nSize; ++i) {
    if (m_strText[i] == '\r' && i + 1 < nSize && m_strText[i + 1] == '\n') continue;
    m_strText[nOut++] = m_strText[i];
  }
  m_strText.resize(nOut);
  m_nPos = 0;
  m_bEndOfFile = 0;
  m_bOpen = true;
  return 1;
}

// Also drops the year question callback, so a caller that needs fnAskYear has to set it after this
// call.
void CImportFile::ResetReading() {
  CloseProgress();
  SeekToStart();
  m_nLineNumber = 0;
  m_bEmptyField = 0;
  m_bEmptyLastValue = 0;
  m_bRecordFailed = 0;
  m_nFirstDay = 0;
  m_dFirstSeconds = -1.0;
  m_strLastShortYear.clear();
  m_strLastYearAnswer.clear();
  m_nRecordStart = 0;
  m_bLineEnded = false;
  m_bInRecord = false;
  fnAskYear = nullptr;
}

// ---- characters and lines ---------------------------------------------------------------------

int CImportFile::ReadChar() {
  // The end flag is set by the read after the last character, not by reading that character
  // itself.
  if (m_nPos >= m_strText.size()) {
    m_bEndOfFile = 1;
    return kEof;
  }
  return static_cast<unsigned char>(m_strText[m_nPos++]);
}

void CImportFile::Unget() {
  // A read that met the end did not advance, so there is nothing to give back.
  if (m_nPos > 0 && !m_bEndOfFile) --m_nPos;
}

// The line keeps its LF. A blank line is therefore "\n", and an empty result means the end of the
// text, which the loops of SkipLines, DetectDevice and FindFirstDataLine rely on.
std::string CImportFile::ReadLine() {
  if (m_nPos >= m_strText.size()) {
    m_bEndOfFile = 1;
    return {};
  }
  const std::size_t nEnd = m_strText.find('\n', m_nPos);
  const std::size_t nStop = nEnd == std::string::npos ? m_strText.size() : nEnd + 1;
  std::string line = m_strText.substr(m_nPos, nStop - m_nPos);
  m_nPos = nStop;
  return line;
}

// Leaves the position at the start of line n, counted from 1: for n = 3 it reads two lines. It
// returns 0 when the text ends before that.
int CImportFile::SkipLines(int n) {
  SeekToStart();
  for (int i = 1; i < n; ++i)
    if (ReadLine().empty()) return 0;
  return 1;
}

std::string CImportFile::GetLine(int n) {
  if (n < 1 || !SkipLines(n)) return {};
  return ReadLine();
}

// From the start of a line this passes over that whole line. It does not set the end flag; the
// next read does.
void CImportFile::SkipToNextLine() {
  const std::size_t nEnd = m_strText.find('\n', m_nPos);
  m_nPos = nEnd == std::string::npos ? m_strText.size() : nEnd + 1;
}

int CImportFile::GetRecordLine() const {
  return 1 + static_cast<int>(
                 std::count(m_strText.begin(), m_strText.begin() + static_cast<long>(m_nRecordStart), '\n'));
}

// ---- the logger and the first data line -------------------------------------------------------

bool CImportFile::IsDataLine(std::string_view line) const {
  // Reads the current logger and its date setting, so DetectDevice has to set both before any line
  // is judged.
  const CLoggerTypeEntry& logger = kLoggers[m_nDeviceIndex];
  const bool bDates = m_bDatesInData != 0;
  const bool bColon = logger.bNeedsColon != 0;
  // A single number (a serial number, a record count) is no record of time and value.
  if (PassesCharacterTest(line, bDates, bColon)) return TokenCount(line) >= 2;
  if (line.find(',') == std::string_view::npos) return false;
  // Comma-delimited rows often carry text fields (a site or station name, an instrument
  // id) among their numbers. Such fields are set aside when the line starts with a
  // field that passes; a header line starts with a title and stays out.
  std::string rest;
  bool bFirst = true;
  std::size_t nStart = 0;
  while (nStart <= line.size()) {
    std::size_t nComma = line.find(',', nStart);
    if (nComma == std::string_view::npos) nComma = line.size();
    const std::string_view field = line.substr(nStart, nComma - nStart);
    const std::string_view trimmed = TrimField(field);
    // A colon is not asked of a single field, since a plain number beside a clock time has none.
    // The joined fields are tested for it at the end.
    const bool bPasses = PassesCharacterTest(trimmed, bDates, false);
    if (!trimmed.empty() && bFirst) {
      if (!bPasses) return false;
      bFirst = false;
    }
    // With "1.5,Site A,2.75" the middle field is left out and "1.5,2.75," remains: two tokens, so
    // a data line. Blank fields are kept but add no tokens.
    if (bPasses || trimmed.empty()) {
      rest.append(field);
      rest.push_back(',');
    }
    nStart = nComma + 1;
  }
  return !bFirst && PassesCharacterTest(rest, bDates, bColon) && TokenCount(rest) >= 2;
}

void CImportFile::DetectDevice() {
  // The default entry has to be in force before the loop, because IsDataLine judges each line by
  // it.
  m_nDeviceIndex = 0;
  m_strDevice = kLoggers[0].pszName;
  m_bDatesInData = kLoggers[0].bDatesInData;
  SeekToStart();
  int nFound = 0;
  for (int i = 0; i < kHeaderLines; ++i) {
    const std::string line = ReadLine();
    if (line.empty()) break;
    // A name inside a data row (an instrument id written with every record) says
    // nothing about the file's layout: only header lines count. The test runs with the
    // default logger's rules, which accept every data line the others do.
    if (IsDataLine(line)) continue;
    const std::string strUpper = Upper(line);
    // Starts after the default entry, which is not searched for. Within a line the first match in
    // table order wins, but a later header line with a name replaces an earlier find.
    for (int k = 1; k < kLoggerCount; ++k) {
      if (HoldsName(strUpper, kLoggers[k].pszName)) {
        nFound = k;
        break;
      }
    }
  }
  m_nDeviceIndex = nFound;
  m_strDevice = kLoggers[nFound].pszName;
  m_bDatesInData = kLoggers[nFound].bDatesInData;
  SeekToStart();
}

int CImportFile::FindFirstDataLine() {
  SeekToStart();
  m_nLineNumber = 0;
  while (true) {
    const std::size_t nStart = m_nPos;
    const std::string line = ReadLine();
    if (line.empty()) return -1;
    ++m_nLineNumber;
    if (IsDataLine(line)) {
      // Goes back to the start of the line, because AnalyzeColumns reads its fields from the
      // current position.
      m_nPos = nStart;
      m_bEndOfFile = 0;
      return m_nLineNumber;
    }
  }
}

// ---- layout -----------------------------------------------------------------------------------

void CImportFile::AnalyzeColumns(ImportLayout& layout) {
  // The fields of the first data line, read from that line alone.
  const std::size_t nLineStart = m_nPos;
  const std::size_t nLineEnd = [&] {
    const std::size_t n = m_strText.find('\n', nLineStart);
    return n == std::string::npos ? m_strText.size() : n;
  }();
  m_bInRecord = true;
  m_bLineEnded = false;
  m_bQuoteOpen = false;
  int nColumn = 0;
  bool bYearFirst = false;
  while (m_nPos < nLineEnd && !m_bLineEnded) {
    const std::size_t nFieldStart = m_nPos;
    const std::string field = ReadField();
    if (field.empty() && (m_bLineEnded || m_nPos >= nLineEnd || m_bEndOfFile)) break;  // a trailing separator
    // A field that consumed nothing would repeat forever, so the loop stops here.
    if (m_nPos == nFieldStart) break;
    const int k = ++nColumn;
    const auto count = [&](char ch) { return std::count(field.begin(), field.end(), ch); };
    const bool bExponent = field.find_first_of("DEde") != std::string::npos;
    // Without the exponent test, a number such as -1.5E-03 would pass for a date because of its
    // two minus signs. The first field that fits is kept as the date.
    if (layout.dateColumn == 0 && !bExponent && (count('/') == 2 || count('-') == 2 || count('.') == 2)) {
      layout.dateColumn = k;
      // A date that starts with four digits is written year first, whatever the logger.
      bYearFirst =
          field.size() > 4 && AllOf(std::string_view(field).substr(0, 4), "0123456789") && !IsDigit(field[4]);
    } else if (layout.clockColumn == 0 && count(':') == 2) {
      layout.clockColumn = k;
    }
    if ((field.size() == 12 || field.size() == 14) && AllOf(field, "0123456789")) layout.compactColumn = k;
    const std::string strUpper = Upper(field);
    // Only a marker directly after the clock column counts; an "AM" elsewhere in the row is
    // ignored.
    if ((strUpper == "AM" || strUpper == "PM") && layout.clockColumn > 0 && k == layout.clockColumn + 1)
      layout.ampmColumn = k;
  }
  m_bInRecord = false;
  m_bLineEnded = false;
  layout.columnCount = nColumn;
  layout.hasDateTime = (layout.dateColumn > 0 && layout.clockColumn > 0) || layout.compactColumn > 0 ? 1 : 0;
  if (bYearFirst) layout.dateFormat = kDateYearFirst;
  // The analysis only looks ahead: the position returns to the start of the data line.
  m_nPos = nLineStart;
  m_bEndOfFile = 0;
}

int CImportFile::Analyze(ImportLayout& layout, bool bRates) {
  if (!m_bOpen) return 0;
  DetectDevice();
  const std::string strFile = layout.fileName;
  const int bAppend = layout.append;
  // Clears what an earlier analysis found; only the file name and the append setting are carried
  // over.
  layout = ImportLayout{};
  layout.fileName = strFile;
  layout.append = bAppend;
  layout.device = m_strDevice;
  const int nLine = FindFirstDataLine();
  if (nLine < 0) {
    layout.startRow = 0;
    return 0;
  }
  layout.startRow = nLine;
  AnalyzeColumns(layout);
  if (layout.columnCount == 0) return 0;

  int nTime = 0, nValue = 0;
  if (!layout.hasDateTime) {
    nTime = 1;
    nValue = 2;
  } else if (kLoggers[m_nDeviceIndex].nKind == 2) {
    // With a date or a clock missing, hasDateTime can only have come from the compact column,
    // which then serves as both.
    if (layout.dateColumn == 0 || layout.clockColumn == 0)
      layout.dateColumn = layout.clockColumn = layout.compactColumn;
    nValue = std::min(layout.clockColumn + 1, layout.columnCount);
    layout.dateFormat = kDateYearFirst;
  } else {
    // Columns after the date and clock are taken as elapsed time, then value. With date 1, clock
    // 2, AM/PM 3 and five columns, nLast is 3, the value is column 5 and the time column 4. With
    // only four columns the value is column 4 and nTime stays 0, so the date and clock give the
    // time.
    int nLast = std::max(layout.dateColumn, layout.clockColumn);
    if (layout.ampmColumn > 0 && nLast < layout.columnCount) ++nLast;
    // Zero sends the choice to the compact column, as a date or a clock alone does not fix a time.
    if (layout.dateColumn == 0 || layout.clockColumn == 0) nLast = 0;
    if (nLast == 0 && layout.compactColumn > 0) {
      layout.dateColumn = layout.clockColumn = layout.compactColumn;
      nValue = std::min(layout.compactColumn + 1, layout.columnCount);
    } else if (layout.columnCount > nLast) {
      nValue = std::min(nLast + 2, layout.columnCount);
      if (nValue > nLast + 1) nTime = nLast + 1;
    }
  }
  layout.timeColumn = nTime;
  if (bRates)
    layout.rateColumn = nValue;
  else
    layout.valueColumn = nValue;
  layout.useTime = nTime > 0 ? 1 : 0;
  // Date and clock are used only when no elapsed time column was chosen, so the two time sources
  // exclude each other.
  layout.useDateTime = nTime == 0 && layout.hasDateTime ? 1 : 0;
  layout.useValue = layout.valueColumn > 0 ? 1 : 0;
  layout.useRate = layout.rateColumn > 0 ? 1 : 0;
  layout.useWeight = layout.weightColumn > 0 ? 1 : 0;
  return 1;
}

int CImportFile::AnalyzeDrawdownFile(ImportLayout& layout) {
  return Analyze(layout, false);
}

int CImportFile::AnalyzeRateFile(ImportLayout& layout) {
  return Analyze(layout, true);
}

// Searches from the line after the failed record without moving the read position. False means
// that no later line passes as data, also when the record is on the last line.
bool CImportFile::DataFollowsFailure() const {
  std::size_t nPos = m_strText.find('\n', m_nRecordStart);
  while (nPos != std::string::npos && nPos + 1 < m_strText.size()) {
    const std::size_t nStart = nPos + 1;
    nPos = m_strText.find('\n', nStart);
    const std::size_t nEnd = nPos == std::string::npos ? m_strText.size() : nPos;
    if (IsDataLine(std::string_view(m_strText).substr(nStart, nEnd - nStart))) return true;
  }
  return false;
}

// ---- progress ---------------------------------------------------------------------------------

void CImportFile::OpenProgress(UiServices* pUi, const std::string& strCaption) {
  // Ends a progress that is still open, so that each begin keeps its matching end. A null pUi
  // simply leaves none showing.
  CloseProgress();
  m_pProgressUi = pUi;
  m_nPercentShown = 0;
  if (m_pProgressUi) m_pProgressUi->BeginProgress(strCaption, 100);
}

void CImportFile::UpdateProgress() {
  if (!m_pProgressUi || m_strText.empty()) return;
  const int nPercent = std::min(100, static_cast<int>(std::lround(100.0 * static_cast<double>(m_nPos) /
                                                                  static_cast<double>(m_strText.size()))));
  // Catches up in single steps and never goes back: after a move towards the start nothing happens
  // until the percentage passes what is already shown.
  while (m_nPercentShown < nPercent) {
    m_pProgressUi->StepProgress();
    ++m_nPercentShown;
  }
}

// Clearing the pointer makes a second call do nothing, which matters because the destructor,
// ResetReading and OpenProgress all call this.
void CImportFile::CloseProgress() {
  if (m_pProgressUi) m_pProgressUi->EndProgress();
  m_pProgressUi = nullptr;
}

}  // namespace veld

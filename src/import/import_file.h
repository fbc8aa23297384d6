#pragma once
// The reader of logger and delimited text files behind the observation and rate
// import wizards: it recognises the logger that wrote a file from its header lines,
// finds the first data line, guesses the column layout and reads records field by
// field, turning dates and clock times into elapsed time.
//
// The whole file is read into memory when it is opened and decoded into UTF-8 text
// with LF line ends: UTF-16 (with or without a byte-order mark), UTF-8 (with or
// without its mark) and, for anything that is not valid UTF-8, Windows-1252. So a
// degree sign or a micro sign in a unit is one character of text, never a stray byte,
// and CR LF and LF both end a line. Positions are offsets into that text.
//
// Plain C++: the year question and the progress display go through callbacks and
// UiServices, which the GUI fills in and tests script.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace veld {

class UiServices;

// One row of the logger table: the name searched for in header lines, its kind (1 the
// viewer sets tab stops, 2 dates are written year first and the value follows the clock
// time, 3 and 4 no rule of their own), whether its data lines hold dates and whether
// they must hold a ":".
struct CLoggerTypeEntry {
  const char* pszName;
  int nKind;
  int bDatesInData;
  int bNeedsColon;
};

inline constexpr int kLoggerCount = 12;
// The table, in the order the names are searched for; row 0 ("GENERIC") is the default
// and is never recognised by name.
const CLoggerTypeEntry* LoggerTable();

// Date formats of a layout and of the record readers.
inline constexpr int kDateMonthFirst = 0;
inline constexpr int kDateDayFirst = 2;  // DD/MM/YYYY
inline constexpr int kDateYearFirst = 4;
inline constexpr int kDateCompact = 6;

// The column layout of one import file, as the analysis guesses it and the wizard's
// pages edit it. Columns are 1-based, 0 = none.
struct ImportLayout {
  std::string fileName;
  std::string device;
  int columnCount = 0;
  int startRow = 1;  // 1-based line of the first data record, 0 when there is none
  int timeColumn = 0;
  int valueColumn = 0;  // displacement
  int weightColumn = 0;
  int rateColumn = 0;
  int dateColumn = 0;
  int clockColumn = 0;
  int compactColumn = 0;  // a date and time written as 12 or 14 digits
  int ampmColumn = 0;
  int useTime = 0;
  int useDateTime = 0;
  int useValue = 0;
  int useWeight = 0;
  int useRate = 0;
  int hasDateTime = 0;
  int dateFormat = kDateMonthFirst;
  int append = 0;
};

// What the dates of a file's records say about the order of day and month in them.
enum class DateOrder {
  Same,        // nothing to decide: no such dates, or both orders read every record alike
  MonthFirst,  // a day above 12 in the second place, or only month first reads a steady clock
  DayFirst,    // a day above 12 in the first place, or only day first reads a steady clock
  Unknown,     // both orders read the records as plausible times, and different ones
  Neither,     // a number above 12 in the first place in one record, in the second in another
};
struct DateOrderCheck {
  DateOrder nOrder = DateOrder::Same;
  int nRecord = 0;       // the record that decides (or, for Unknown, the first read differently)
  std::string strDate;   // its date text
};

// How the bytes of a file were taken as text.
enum class ImportEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// Julian day number of a Gregorian calendar date (julday of Numerical Recipes); a
// negative year is a year before Christ.
long JulianDay(int nYear, int nMonth, int nDay);

// The largest import file read: a logger's file of a few hundred thousand records of a
// few hundred characters is far below it; the text is held in memory once.
inline constexpr std::uint64_t kMaxImportFileBytes = std::uint64_t{4} << 30;

// Why the start of a file is no import text ("the file is empty", "not a text file"),
// or nothing.
std::string ImportTextRefusal(std::string_view start);
// The message that refuses an import file: why it cannot be read first, when that is known,
// then the general text.
std::string ImportRefusalMessage(const std::string& strWhy, const std::string& strGeneral);

class CImportFile {
public:
  CImportFile() = default;
  ~CImportFile();
  CImportFile(const CImportFile&) = delete;
  CImportFile& operator=(const CImportFile&) = delete;

  // Reads and decodes the file; 0 when it cannot be read, with the reason in *pError.
  // Only a regular text file of at most kMaxImportFileBytes is read (see ReadUserFile);
  // an empty or binary one is refused after its first piece. With pProgressUi the
  // reading shows its progress. commaMode follows a name ending in ".csv" (any case).
  int Open(const std::string& strName, UiServices* pProgressUi = nullptr, std::string* pError = nullptr);
  // The same for bytes already in memory, named as a file would be.
  int OpenBytes(std::string_view bytes, const std::string& strName);
  bool IsOpen() const { return m_bOpen; }
  // Back to the start with nothing of an earlier import's reading kept (the first date,
  // the year answers, the record state, the progress), as if just opened.
  void ResetReading();

  const std::string& GetFileName() const { return m_strFileName; }
  // The decoded text (UTF-8, LF line ends) and where the reader stands in it.
  const std::string& GetText() const { return m_strText; }
  std::size_t GetCurrentPosition() const { return m_nPos; }
  std::size_t GetLength() const { return m_strText.size(); }
  ImportEncoding GetEncoding() const { return m_nEncoding; }
  // The kind (table column) of the recognised logger.
  int GetLoggerKind() const { return LoggerTable()[m_nDeviceIndex].nKind; }

  // Characters up to and including the next LF, or to the end; empty at the end.
  std::string ReadLine();
  // Line n (1-based) from the start; empty when the file has fewer lines. Moves the reader.
  std::string GetLine(int n);
  // Back to the start and over n - 1 lines; 0 when the file ends first.
  int SkipLines(int n);
  void SeekToStart() {
    m_nPos = 0;
    m_bEndOfFile = 0;
  }

  // Recognises the logger from the names in the first 26 lines (see the .cpp).
  void DetectDevice();
  // The 1-based number of the first data line, the reader left at its start; -1 when none.
  int FindFirstDataLine();
  // Whether a line (without or with its LF) is a data line for the recognised logger.
  bool IsDataLine(std::string_view line) const;
  // Fills the layout for time-displacement or time-rate records; 0 when the file is
  // not open, holds no data line or its data line is empty.
  int AnalyzeDrawdownFile(ImportLayout& layout);
  int AnalyzeRateFile(ImportLayout& layout);

  // One record; 1 on success. The reader then stands at the start of the next line. The
  // time unit text decides the elapsed-time unit of records with dates ("min", "day",
  // else seconds). A failed record sets recordFailed when a column after the first failed.
  int ReadDrawdownRecord(int nColumns, double& t, double& s, double& w, int nTimeColumn, int nValueColumn,
                         int nWeightColumn, int nDateColumn, int nClockColumn, const std::string& strTimeUnit,
                         int nDateFormat, int nAmPmColumn);
  int ReadRateRecord(int nColumns, double& t, double& Q, int nTimeColumn, int nRateColumn, int nDateColumn,
                     int nClockColumn, const std::string& strTimeUnit, int nDateFormat, int nAmPmColumn);
  // After a failed record: whether a data line follows the line it started on, so the
  // failure cut the import short (a trailer such as "END OF DATA FILE" is not data).
  bool DataFollowsFailure() const;
  // 1-based line on which the last record began.
  int GetRecordLine() const;

  // Progress of an import in percent of the text read, through the UiServices' window.
  void OpenProgress(UiServices* pUi, const std::string& strCaption);
  void UpdateProgress();
  void CloseProgress();

  // Asks for a four-digit year: (the date text, the suggested year) -> the year to use.
  // Unset, the suggestion is taken.
  std::function<std::string(const std::string&, const std::string&)> fnAskYear;

  // Why a file without a data line may still hold records, for the user: fields parted by
  // semicolons (the lists of a desktop that writes decimal commas). Empty when nothing
  // such is seen.
  std::string NoDataLineHint() const;

  // ---- the single readers, exposed for the wizards' tests -------------------------------------
  // The next field; emptyField tells whether it came out empty. In comma mode a comma
  // between double quotes belongs to the field, and a number field may group its digits
  // by thousands with such commas.
  std::string ReadField();
  int ReadNumberField(double& d);
  int ReadClockTime(int nAmPm, double& dSeconds);
  int ReadDateMDY(long& nDay);
  int ReadDateDMY(long& nDay);
  // Reads the dates and clock times of every record from the layout's start row on (the
  // position is left anywhere) and tells which order of month and day they are written in.
  // Only a layout that reads a date column month first or day first has anything to decide.
  DateOrderCheck CheckDateOrder(const ImportLayout& layout);
  int ReadDateYMD(long& nDay);
  int ReadCompactDateTime(long& nDay, double& dSeconds);
  // Makes a short year four digits long, asking once for each run of the same short year.
  void FixTwoDigitYear(const std::string& strDate, std::string& strYear);

  std::string m_strDevice = "GENERIC";
  int m_nDeviceIndex = 0;
  int m_bCommaMode = 0;
  int m_bUnicode = 0;
  int m_nLineNumber = 0;
  int m_bDatesInData = 1;
  int m_bEmptyField = 0;
  // The value (or rate) of the last record was empty; so was any other number it asked for,
  // which the wizards reject rather than take as 0.
  int m_bEmptyLastValue = 0;
  int m_bEndOfFile = 0;
  int m_bRecordFailed = 0;
  // Records left out for a "NaN" in a number column, and the line of the first.
  int m_nNaNRecords = 0;
  int m_nFirstNaNLine = 0;
  long m_nFirstDay = 0;
  double m_dFirstSeconds = -1.0;
  std::string m_strLastShortYear;
  std::string m_strLastYearAnswer;

private:
  struct RecordColumns {
    int nTime, nValue, nWeight, nDate, nClock, nAmPm;
  };
  int ReadRecord(int nColumns, const RecordColumns& cols, double& t, double& v, double& w,
                 const std::string& strTimeUnit, int nDateFormat);
  // One record: 1 read, 0 failed, -1 left out for a "NaN" (the reader is past it).
  int ReadRecordOnce(int nColumns, const RecordColumns& cols, double& t, double& v, double& w,
                     const std::string& strTimeUnit, int nDateFormat);
  int ReadDateMonthDay(bool bDayFirst, long& nDay);
  // Moves to the next line that holds anything and starts a record there; false at the end.
  bool BeginRecord();
  // Ends a record; one read whole goes on past the rest of its line (columns beyond the
  // layout's).
  void EndRecord(bool bRead);
  void AnalyzeColumns(ImportLayout& layout);
  int Analyze(ImportLayout& layout, bool bRates);
  int OpenText(std::string bytes, const std::string& strName);
  int ReadChar();
  void Unget();
  void SkipToNextLine();

  std::string m_strFileName;
  std::string m_strText;
  std::size_t m_nPos = 0;
  std::size_t m_nRecordStart = 0;
  bool m_bOpen = false;
  bool m_bLineEnded = false;  // inside a record: a field ended at the line's LF
  bool m_bInRecord = false;
  bool m_bQuoteOpen = false;  // comma mode: the last field ended inside double quotes
  bool m_bNaNInRecord = false;  // a number field of the record read "NaN"
  ImportEncoding m_nEncoding = ImportEncoding::Ansi;
  UiServices* m_pProgressUi = nullptr;
  int m_nPercentShown = 0;
};

}  // namespace veld

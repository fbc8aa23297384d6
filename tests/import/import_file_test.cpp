// The text-file reader on small hand-made files: logger names, data lines, layouts,
// dates and clock times, years, encodings and the lines that must not become numbers.

#include "import/import_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/recording_ui.h"
#include "platform/ui_services.h"

using namespace veld;

namespace {

struct Row {
  double t, v;
};

// Every record of the text under the layout the analysis finds (dates on, elapsed time off
// when there are dates), in minutes.
std::vector<Row> ReadAll(CImportFile& file, const ImportLayout& l, const std::string& strUnit = "min") {
  std::vector<Row> rows;
  file.SkipLines(l.startRow);
  double t = 0, s = 0, w = 1;
  const int nTime = l.useTime ? l.timeColumn : 0;
  while (file.ReadDrawdownRecord(l.columnCount, t, s, w, nTime, l.valueColumn, 0,
                                 l.useTime ? 0 : l.dateColumn, l.useTime ? 0 : l.clockColumn, strUnit,
                                 l.dateFormat, l.ampmColumn))
    rows.push_back({t, s});
  return rows;
}

std::string Utf16LE(const std::string& ascii, bool bMark) {
  std::string r = bMark ? std::string("\xFF\xFE", 2) : std::string();
  for (char c : ascii) {
    r.push_back(c);
    r.push_back('\0');
  }
  return r;
}

TEST(ImportFileDevice, NamesInHeaderLinesAndTheLaterLineWins) {
  struct Case {
    const char* pszText;
    const char* pszDevice;
  };
  const Case cases[] = {
      {"Logger: LevelTroll 700\n1 2\n", "LEVELTROLL"},  // its row comes before TROLL
      {"Aqua TROLL 200\n1 2\n", "TROLL"},
      {"Hermit SE2000\nsaved by In-Situ Inc.\n1 2\n", "IN-SITU"},
      {"saved by In-Situ Inc.\nHermit SE2000\n1 2\n", "SE2000"},
      {"Time Value\n1 2\n", "GENERIC"},
      {"Aquatroll_ID,Depth\n1,2\n", "GENERIC"},  // a name inside a word is none
  };
  for (const Case& c : cases) {
    CImportFile file;
    file.OpenBytes(c.pszText, "x.txt");
    file.DetectDevice();
    EXPECT_EQ(file.m_strDevice, c.pszDevice) << c.pszText;
  }
}

TEST(ImportFileDataLine, TitlesAreNoDataAndDatesNeedALoggerThatWritesThem) {
  const std::string strTitles = "Time,Level\n";
  const std::string strDated = "01/15/2004,10:00:00,1.5\n";
  for (int k = 0; k < kLoggerCount; ++k) {
    CImportFile file;
    file.OpenBytes(strTitles + strDated, "x.csv");
    file.m_nDeviceIndex = k;
    file.m_bDatesInData = LoggerTable()[k].bDatesInData;
    EXPECT_FALSE(file.IsDataLine(strTitles));
    EXPECT_EQ(file.IsDataLine(strDated), k != 1 && k != 2) << LoggerTable()[k].pszName;
  }
  CImportFile file;
  file.OpenBytes(std::string("Serial_number:\n2022016\n1 \0 2\n10 1.5\n", 36), "x.txt");
  EXPECT_EQ(file.FindFirstDataLine(), 4);  // a lone number is no record, a NUL no separator
  EXPECT_EQ(file.ReadLine(), "10 1.5\n");
  CImportFile none;
  none.OpenBytes("Title\nno numbers here\n", "x.txt");
  EXPECT_EQ(none.FindFirstDataLine(), -1);
  ImportLayout layout;
  EXPECT_EQ(none.AnalyzeDrawdownFile(layout), 0);
}

TEST(ImportFileLayout, GuessesFromTheFirstDataLine) {
  struct Case {
    const char* pszName;
    const char* pszText;
    int nCols, nDate, nClock, nCompact, nAmPm, nTime, nValue, nFormat;
  };
  const Case cases[] = {
      {"a.txt", "0.5 1.25\n", 2, 0, 0, 0, 0, 1, 2, kDateMonthFirst},
      {"a.txt", "01/15/2004 10:00:00 12.5\n", 3, 1, 2, 0, 0, 0, 3, kDateMonthFirst},
      {"a.txt", "01/15/2004 10:00:00 0.5 12.5\n", 4, 1, 2, 0, 0, 3, 4, kDateMonthFirst},
      {"a.txt", "01/15/2004 10:00:00 PM 0.5 12.5\n", 5, 1, 2, 0, 3, 4, 5, kDateMonthFirst},
      {"a.txt", "20040115103000 12.5\n", 2, 1, 1, 1, 0, 0, 2, kDateMonthFirst},
      {"a.csv", "2016-07-29,14:57:44,13.0202\n", 3, 1, 2, 0, 0, 0, 3, kDateYearFirst},
  };
  for (const Case& c : cases) {
    CImportFile file;
    file.OpenBytes(c.pszText, c.pszName);
    ImportLayout l;
    ASSERT_EQ(file.AnalyzeDrawdownFile(l), 1) << c.pszText;
    EXPECT_EQ(l.columnCount, c.nCols) << c.pszText;
    EXPECT_EQ(l.dateColumn, c.nDate) << c.pszText;
    EXPECT_EQ(l.clockColumn, c.nClock) << c.pszText;
    EXPECT_EQ(l.compactColumn, c.nCompact) << c.pszText;
    EXPECT_EQ(l.ampmColumn, c.nAmPm) << c.pszText;
    EXPECT_EQ(l.timeColumn, c.nTime) << c.pszText;
    EXPECT_EQ(l.valueColumn, c.nValue) << c.pszText;
    EXPECT_EQ(l.dateFormat, c.nFormat) << c.pszText;
    EXPECT_EQ(l.useTime, c.nTime > 0);
    EXPECT_EQ(l.useDateTime, c.nTime == 0 && c.nDate > 0);
  }
  // A rate file puts its value into the rate column.
  CImportFile rates;
  rates.OpenBytes("0 100\n60 0\n", "q.txt");
  ImportLayout l;
  ASSERT_EQ(rates.AnalyzeRateFile(l), 1);
  EXPECT_EQ(l.rateColumn, 2);
  EXPECT_EQ(l.valueColumn, 0);
  EXPECT_EQ(l.useRate, 1);
}

TEST(ImportFileDates, DayNumbersClockTimesAndTimeUnits) {
  // Published day numbers: 1 January 2000 is 2451545, 15 October 1582 2299161, the day
  // before it (4 October, Julian calendar) 2299160.
  EXPECT_EQ(JulianDay(2000, 1, 1), 2451545);
  EXPECT_EQ(JulianDay(1582, 10, 15), 2299161);
  EXPECT_EQ(JulianDay(1582, 10, 4), 2299160);
  EXPECT_EQ(JulianDay(2004, 1, 15), 2453020);

  CImportFile file;
  file.OpenBytes("01/15/2004 10:00:00 12:30:00 AM 12:30:00 PM 12:30:00 XM\n", "a.txt");
  long nDay = 0;
  double dSec = 0;
  ASSERT_EQ(file.ReadDateMDY(nDay), 1);
  EXPECT_EQ(nDay, 2453020);
  ASSERT_EQ(file.ReadClockTime(0, dSec), 1);
  EXPECT_EQ(dSec, 36000.0);
  ASSERT_EQ(file.ReadClockTime(1, dSec), 1);
  EXPECT_EQ(dSec, 1800.0);
  ASSERT_EQ(file.ReadClockTime(1, dSec), 1);
  EXPECT_EQ(dSec, 45000.0);
  EXPECT_EQ(file.ReadClockTime(1, dSec), 0);

  // Fields of the right characters whose parts are missing fail; none reads past its end.
  for (const char* psz : {"1234567", "12:34567", "123456:", "1:2:", "12:60:00"}) {
    CImportFile f;
    f.OpenBytes(psz, "a.txt");
    EXPECT_EQ(f.ReadClockTime(0, dSec), 0) << psz;
  }
  for (const char* psz : {"12345678", "1/152004", "13/15/2004", "01/15/", "2004/1/15"}) {
    CImportFile f;
    f.OpenBytes(psz, "a.txt");
    EXPECT_EQ(f.ReadDateMDY(nDay), 0) << psz;
  }

  CImportFile compact;
  compact.OpenBytes("20040115103000\n", "a.txt");
  ASSERT_EQ(compact.ReadCompactDateTime(nDay, dSec), 1);
  EXPECT_EQ(nDay, 2453020);
  EXPECT_EQ(dSec, 37800.0);

  const std::string strTwoDays = "01/15/2004 10:00:00 1\n01/16/2004 10:00:00 2\n";
  // Older data sets count in weeks, months of 30.4375 days and years of 365.25 days.
  for (const auto& [pszUnit, dStep] : {std::pair{"min", 1440.0},
                                       {"day", 1.0},
                                       {"sec", 86400.0},
                                       {"week", 1.0 / 7.0},
                                       {"month", 1.0 / 30.4375},
                                       {"year", 1.0 / 365.25}}) {
    CImportFile f;
    f.OpenBytes(strTwoDays, "a.txt");
    ImportLayout l;
    ASSERT_EQ(f.AnalyzeDrawdownFile(l), 1);
    const std::vector<Row> rows = ReadAll(f, l, pszUnit);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].t, 0.0);
    EXPECT_DOUBLE_EQ(rows[1].t, dStep) << pszUnit;
  }
}

// The clock reader takes the AM/PM column with it; the record goes on with the column after.
TEST(ImportFileDates, AnAmPmColumnIsReadWithTheClock) {
  CImportFile file;
  file.OpenBytes("01/15/2004 10:00:00 PM 0.5 12.5\n01/16/2004 10:00:00 AM 1.5 13.5\n", "a.txt");
  ImportLayout l;
  ASSERT_EQ(file.AnalyzeDrawdownFile(l), 1);
  ASSERT_EQ(l.ampmColumn, 3);
  file.SkipLines(l.startRow);
  double t = 0, s = 0, w = 1;
  ASSERT_EQ(file.ReadDrawdownRecord(5, t, s, w, 0, 5, 0, 1, 2, "min", l.dateFormat, l.ampmColumn), 1);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(s, 12.5);
  ASSERT_EQ(file.ReadDrawdownRecord(5, t, s, w, 0, 5, 0, 1, 2, "min", l.dateFormat, l.ampmColumn), 1);
  EXPECT_EQ(t, 720.0);  // 10 PM to 10 AM the next day
  EXPECT_EQ(s, 13.5);
}

TEST(ImportFileDates, ShortYearsAskOnceForEachRun) {
  std::vector<std::string> asked;
  CImportFile file;
  file.OpenBytes("01/15/04 10:00:00 1\n01/16/04 10:00:00 2\n12/31/98 10:00:00 3\n", "a.txt");
  file.fnAskYear = [&](const std::string& strDate, const std::string& strYear) {
    asked.push_back(strDate + "=" + strYear);
    return strYear;
  };
  ImportLayout l;
  ASSERT_EQ(file.AnalyzeDrawdownFile(l), 1);
  const std::vector<Row> rows = ReadAll(file, l, "day");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(asked, (std::vector<std::string>{"01/15/04=2004", "12/31/98=1998"}));
  EXPECT_EQ(rows[1].t, 1.0);
  EXPECT_EQ(rows[2].t, static_cast<double>(JulianDay(1998, 12, 31) - JulianDay(2004, 1, 15)));
  // The answer is what counts.
  CImportFile other;
  other.OpenBytes("05/01/05 00:00:00 1\n", "a.txt");
  other.fnAskYear = [](const std::string&, const std::string&) { return std::string("1905"); };
  std::string strYear = "05";
  other.FixTwoDigitYear("05/01/05", strYear);
  EXPECT_EQ(strYear, "1905");
}

TEST(ImportFileText, EncodingsAndLineEndsReadAlike) {
  const std::string strText = "Time Level\r\n1 2.5\r\n2 3.5\r\n";
  std::string strPlain = "Time Level\n1 2.5\n2 3.5\n";
  for (const std::string& bytes : {strPlain, strText, Utf16LE(strText, true), Utf16LE(strPlain, false),
                                   std::string("\xEF\xBB\xBF") + strPlain}) {
    CImportFile file;
    file.OpenBytes(bytes, "a.txt");
    EXPECT_EQ(file.GetText(), strPlain);
    ImportLayout l;
    ASSERT_EQ(file.AnalyzeDrawdownFile(l), 1);
    EXPECT_EQ(l.startRow, 2);
    const std::vector<Row> rows = ReadAll(file, l);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].t, 2.0);
    EXPECT_EQ(rows[1].v, 3.5);
  }
  CImportFile latin;
  latin.OpenBytes(
      "Temp \xB0"
      "C\n",
      "a.txt");
  EXPECT_EQ(latin.GetEncoding(), ImportEncoding::Ansi);
  EXPECT_EQ(latin.GetText(),
            "Temp \xC2\xB0"
            "C\n");
}

TEST(ImportFileRecords, EmptyCsvFieldsReadAsZeroButAreMarkedEmpty) {
  CImportFile file;
  file.OpenBytes("1, \n2,5\n3,7,\n", "a.csv");
  double t = 0, s = 0, w = 1;
  ASSERT_EQ(file.ReadDrawdownRecord(2, t, s, w, 1, 2, 0, 0, 0, "min", 0, 0), 1);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(file.m_bEmptyLastValue, 1);
  ASSERT_EQ(file.ReadDrawdownRecord(2, t, s, w, 1, 2, 0, 0, 0, "min", 0, 0), 1);
  EXPECT_EQ(file.m_bEmptyLastValue, 0);
  EXPECT_EQ(s, 5.0);
  // A trailing comma leaves the next record on its own line.
  ASSERT_EQ(file.ReadDrawdownRecord(2, t, s, w, 1, 2, 0, 0, 0, "min", 0, 0), 1);
  EXPECT_EQ(t, 3.0);
  EXPECT_EQ(s, 7.0);
  EXPECT_EQ(file.ReadDrawdownRecord(2, t, s, w, 1, 2, 0, 0, 0, "min", 0, 0), 0);
  EXPECT_FALSE(file.m_bRecordFailed);
  EXPECT_FALSE(file.DataFollowsFailure());
}

// In a comma file a comma between double quotes belongs to its field: a quoted number may
// group its digits by thousands, and a quoted name with a comma is one column, so the
// columns after it stay where the header says. A comma that is no thousands grouping
// ("1,5") fails the record rather than reading as another number.
TEST(ImportFileRecords, CommasBetweenQuotesBelongToTheField) {
  {
    CImportFile file;
    file.OpenBytes("1,\"1,984.949\"\n2,\"12,345,678.5\"\n3,\" 2,000 \"\n", "a.csv");
    ImportLayout l;
    ASSERT_EQ(file.AnalyzeDrawdownFile(l), 1);
    EXPECT_EQ(l.columnCount, 2);
    const std::vector<Row> rows = ReadAll(file, l);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].v, 1984.949);
    EXPECT_EQ(rows[1].v, 12345678.5);
    EXPECT_EQ(rows[2].v, 2000.0);
  }
  {
    // name, time, value; and name, date, clock, value
    CImportFile file;
    file.OpenBytes("\"Site 4, north\",5,10.5\n\"a,b,c\",6,\"1,001\"\n", "a.csv");
    double t = 0, s = 0, w = 1;
    ASSERT_EQ(file.ReadDrawdownRecord(3, t, s, w, 2, 3, 0, 0, 0, "min", 0, 0), 1);
    EXPECT_EQ(t, 5.0);
    EXPECT_EQ(s, 10.5);
    ASSERT_EQ(file.ReadDrawdownRecord(3, t, s, w, 2, 3, 0, 0, 0, "min", 0, 0), 1);
    EXPECT_EQ(t, 6.0);
    EXPECT_EQ(s, 1001.0);
    CImportFile dated;
    dated.OpenBytes("\"MW-1, deep\",\"01/15/2004 10:00:00\",12.5\n\"MW-1, deep\",01/15/2004,10:30:00,13.5\n",
                    "b.csv");
    ASSERT_EQ(dated.ReadDrawdownRecord(4, t, s, w, 0, 4, 0, 2, 3, "min", 0, 0), 1);
    EXPECT_EQ(s, 12.5);
    ASSERT_EQ(dated.ReadDrawdownRecord(4, t, s, w, 0, 4, 0, 2, 3, "min", 0, 0), 1);
    EXPECT_EQ(t, 30.0);
    EXPECT_EQ(s, 13.5);
  }
  for (const char* psz : {"1,\"1,5\"\n", "1,\"12,34.5\"\n", "1,\"1,2345\"\n", "1,\",100\"\n", "1,\"1.5,000\"\n"}) {
    CImportFile file;
    file.OpenBytes(psz, "a.csv");
    double t = 0, s = 0, w = 1;
    EXPECT_EQ(file.ReadDrawdownRecord(2, t, s, w, 1, 2, 0, 0, 0, "min", 0, 0), 0) << psz;
    EXPECT_TRUE(file.m_bRecordFailed) << psz;
  }
}

// The order of day and month: a number above 12 decides it, else the clock that each order
// reads (a midnight read the wrong way is a jump of a month between two records); where both
// clocks are steady the order is unknown, and dates that no order reads are found too.
TEST(ImportFileDates, TheOrderOfDayAndMonthIsFoundFromTheRecords) {
  struct Case {
    const char* pszText;
    DateOrder nOrder;
    int nRecord;
  };
  const Case cases[] = {
      {"10/04/2024,23:00:00,1\n10/04/2024,23:30:00,1\n11/04/2024,00:00:00,1\n11/04/2024,00:30:00,1\n",
       DateOrder::DayFirst, 3},
      {"04/10/2024,23:00:00,1\n04/10/2024,23:30:00,1\n04/11/2024,00:00:00,1\n04/11/2024,00:30:00,1\n",
       DateOrder::MonthFirst, 3},
      {"12/04/2024,23:00:00,1\n13/04/2024,00:00:00,1\n", DateOrder::DayFirst, 2},
      {"04/12/2024,23:00:00,1\n04/13/2024,00:00:00,1\n", DateOrder::MonthFirst, 2},
      {"12/04/2024,23:00:00,1\n13/04/2024,00:00:00,1\n04/14/2024,00:00:00,1\n", DateOrder::Neither, 3},
      {"01/04/2024,12:00:00,1\n02/04/2024,12:00:00,1\n03/04/2024,12:00:00,1\n", DateOrder::Unknown, 2},
      {"05/05/2024,12:00:00,1\n05/05/2024,12:30:00,1\n", DateOrder::Same, 0},
      {"03/04/2024,12:00:00,1\n03/04/2024,13:00:00,1\n", DateOrder::Same, 0},
  };
  for (const Case& c : cases) {
    CImportFile file;
    file.OpenBytes(c.pszText, "a.csv");
    ImportLayout l;
    ASSERT_EQ(file.AnalyzeDrawdownFile(l), 1) << c.pszText;
    ASSERT_EQ(l.dateColumn, 1);
    ASSERT_EQ(l.clockColumn, 2);
    const DateOrderCheck check = file.CheckDateOrder(l);
    EXPECT_EQ(check.nOrder, c.nOrder) << c.pszText;
    EXPECT_EQ(check.nRecord, c.nRecord) << c.pszText;
  }
  // Read day first, the midnight is half an hour after 23:30.
  CImportFile file;
  file.OpenBytes(cases[0].pszText, "a.csv");
  ImportLayout l;
  ASSERT_EQ(file.AnalyzeDrawdownFile(l), 1);
  l.dateFormat = kDateDayFirst;
  const std::vector<Row> rows = ReadAll(file, l);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].t, 60.0);
  EXPECT_EQ(rows[3].t, 90.0);
}

// A field of number characters that is no number fails its record instead of reading as 0,
// a record never takes its values from the next line, and a failure with data after it is
// one the caller can report.
TEST(ImportFileRecords, ALineThatDoesNotParseFailsAndIsFound) {
  struct Case {
    const char* pszText;
    int nGood;        // records read before the failure
    int bFailed;      // recordFailed
    bool bDataAfter;  // data lines after the failing one
    int nLine;        // the failing record's line
  };
  const Case cases[] = {
      {"1 10\n2 -\n3 30\n", 1, 1, true, 2},
      {"1 10\n2 1.2.3\n3 30\n", 1, 1, true, 2},
      {"1 10\n2\n3 30\n", 1, 1, true, 2},  // no value: never the next line's time
      {"1 10\n2 20\n3\n", 2, 1, false, 3},
      {"1 10\nNaN 20\n3 30\n4 nan\n", 2, 0, false, 5},  // a NaN record is left out, not the end
      {"1 10\n2 20\nEND OF DATA\n", 2, 0, false, 3},
  };
  for (const Case& c : cases) {
    CImportFile file;
    file.OpenBytes(c.pszText, "a.txt");
    double t = 0, s = 0, w = 1;
    int n = 0;
    while (file.ReadDrawdownRecord(2, t, s, w, 1, 2, 0, 0, 0, "min", 0, 0)) ++n;
    EXPECT_EQ(n, c.nGood) << c.pszText;
    EXPECT_EQ(file.m_bRecordFailed, c.bFailed) << c.pszText;
    EXPECT_EQ(file.DataFollowsFailure(), c.bDataAfter) << c.pszText;
    EXPECT_EQ(file.GetRecordLine(), c.nLine) << c.pszText;
  }
  {
    CImportFile file;
    file.OpenBytes("1 10\nNaN 20\n3 30\n4 nan\n5 50\n", "a.txt");
    double t = 0, s = 0, w = 1;
    std::vector<double> times;
    while (file.ReadDrawdownRecord(2, t, s, w, 1, 2, 0, 0, 0, "min", 0, 0)) times.push_back(t);
    EXPECT_EQ(times, (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(file.m_nNaNRecords, 2);
    EXPECT_EQ(file.m_nFirstNaNLine, 2);
  }
  double d = 0;
  for (const char* psz : {"+", "-", ".", "e5", "1e", "--1", "+-1"}) {
    CImportFile file;
    file.OpenBytes(psz, "a.txt");
    EXPECT_EQ(file.ReadNumberField(d), 0) << psz;
  }
  for (const auto& [psz, dValue] :
       {std::pair{"+1.5", 1.5}, {"1.5D2", 150.0}, {"-.5e-1", -0.05}, {"3.", 3.0}}) {
    CImportFile file;
    file.OpenBytes(psz, "a.txt");
    ASSERT_EQ(file.ReadNumberField(d), 1) << psz;
    EXPECT_EQ(d, dValue) << psz;
  }
}

// The progress window advances with the share of the text read and reaches 100 %.
TEST(ImportFileProgress, StepsToAHundredPercent) {
  struct CountingUi : UiServices {
    int MessageBox(const MessageRequest&) override { return IDOK; }
    void ShowBalloonTip(const BalloonRequest&) override {}
    void ShowHelpPopup(const std::string&) override {}
    bool RunUnitsSheet(UnitsRecord&, int) override { return false; }
    void BeginProgress(const std::string& str, int n) override {
      strTitle = str;
      nSteps = n;
    }
    void StepProgress() override { ++nDone; }
    void EndProgress() override { bEnded = true; }
    std::string strTitle;
    int nSteps = 0, nDone = 0;
    bool bEnded = false;
  } ui;
  CImportFile file;
  file.OpenBytes("1 1\n2 2\n3 3\n4 4\n", "a.txt");
  file.OpenProgress(&ui, "Importing File");
  ImportLayout l;
  file.AnalyzeDrawdownFile(l);
  EXPECT_EQ(ReadAll(file, l).size(), 4u);
  EXPECT_EQ(ui.strTitle, "Importing File");
  EXPECT_EQ(ui.nSteps, 100);
  EXPECT_EQ(ui.nDone, 100);
  file.CloseProgress();
  EXPECT_TRUE(ui.bEnded);
}

}  // namespace

// The import text is read as every file a user names: a named pipe, a folder or a device
// refused at once, an empty or binary file after its first piece, with the reason; a
// UTF-16 file (zero bytes and all) is text. Reading shows its progress.
TEST(ImportFileOpen, OnlyTextFilesAreReadAndEmptyOrBinaryOnesAreRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(VELD_TEST_OUTPUT_DIR) / "import_file_open";
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto write = [&](const char* pszName, const std::string& bytes) {
    std::ofstream(dir / pszName, std::ios::binary) << bytes;
    return (dir / pszName).string();
  };
  const std::string strFifo = (dir / "pipe.txt").string();
  ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
  const std::string strBig = write("big.txt", std::string(1 << 20, '\0'));
  fs::resize_file(strBig, std::uintmax_t{2} << 30);  // sparse: 2 GB of zero bytes
  struct Case {
    std::string strPath, strWhy;
  };
  for (const Case& c : {Case{strFifo, "a named pipe, not a text file"}, Case{dir.string(), "a folder, not a text file"},
                        Case{"/dev/zero", "a device, not a text file"}, Case{write("empty.txt", ""), "the file is empty"},
                        Case{write("binary.dat", std::string("\x7f" "ELF\x02\x01\x01\0\0\0 1 2\n", 15)), "not a text file"},
                        Case{strBig, "not a text file"}}) {
    CImportFile file;
    std::string strError;
    EXPECT_EQ(file.Open(c.strPath, nullptr, &strError), 0) << c.strPath;
    EXPECT_EQ(strError, c.strPath + ": " + c.strWhy);
    EXPECT_FALSE(file.IsOpen());
  }
  fs::remove(strBig);

  struct CountingUi : CRecordingUi {
    void BeginProgress(const std::string& str, int n) override { titles.push_back(str), nSteps = n; }
    void StepProgress() override { ++nDone; }
    std::vector<std::string> titles;
    int nSteps = 0, nDone = 0;
  } ui;
  CImportFile file;
  ASSERT_EQ(file.Open(write("utf16.txt", Utf16LE("Time Level\r\n1 2.5\r\n", true)), &ui), 1);
  EXPECT_EQ(file.GetText(), "Time Level\n1 2.5\n");
  EXPECT_EQ(ui.titles, std::vector<std::string>{"Reading File"});
  EXPECT_EQ(ui.nDone, ui.nSteps);
}


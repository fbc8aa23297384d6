// Real files written by loggers in the field (tests/data/loggers, README there): each is
// recognised as the logger its header names, its first data line and layout are found,
// and reading every record gives the file's row count with its first and last time and
// value. The expected numbers were read from the files with head, tail and grep; the
// elapsed times (minutes) were worked out by hand from the first and last time stamps.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "import/import_file.h"

using namespace veld;

namespace {

std::string LoggerPath(const char* pszName) {
  return std::string(VELD_TEST_DATA_DIR) + "/loggers/" + pszName;
}

struct LoggerCase {
  const char* pszFile;
  const char* pszDevice;
  int nStartRow;
  int nDetectedTime, nDetectedValue;  // the analysis' guess
  int nValueColumn;                   // the column a user confirms in step 2 (dates, no elapsed time)
  int nRows;
  double dFirstT, dFirstValue, dLastT, dLastValue;
  bool bCutShort;  // the records end at a line with more data after it
};

// Elapsed times in minutes from the first record.
const LoggerCase kCases[] = {
    // 2017/12/13 11:00:00.0 .. 2018/01/11 13:20:00.0: 29 days + 140 min
    {"born_pb94d_180111133017_T4175.MON", "DIVER", 54, 0, 3, 3, 8381, 0, 1360.225, 29 * 1440 + 140, 1038.575,
     false},
    // 2009/10/14 16:00:00.0 .. 2009/11/25 12:30:00.0: 42 days - 210 min
    {"ff_b29d_091125120713_C4080.MON", "DIVER", 54, 0, 3, 3, 4019, 0, 1393.1, 42 * 1440 - 210, 1009.6, false},
    // 2015/08/18 08:15:48 .. 2015/10/06 06:51:48: 49 days - 84 min; comma rows
    {"Cera-Diver.csv", "DIVER", 53, 0, 3, 3, 5874, 0, 1042.250, 49 * 1440 - 84, 1042.425, false},
    // 2017-05-02 13:00 .. 2017-05-04 14:45: 2 days + 105 min
    {"1XXXXXX_solinst_levelogger_gold.lev", "LEVELOGGER", 46, 0, 3, 3, 200, 0, 923.5610, 2985, 934.8801,
     false},
    {"2XXXXXX_solinst_levelogger_edge.lev", "LEVELOGGER", 44, 0, 3, 3, 200, 0, 14.6861, 2985, 14.5130, false},
    {"XXXX_solinst_levelogger_M5.lev", "LEVELOGGER", 43, 0, 3, 3, 200, 0, 314.0, 2985, 317.5, false},
    // 2024-12-09 13:24:12 .. 2025-01-08 09:39:20: 30 days - 3 h 44 min 52 s; Depth is the last of
    // 21 columns (the quoted date and time are two)
    {"OBB_TEST.csv", "TROLL", 27, 3, 4, 21, 2866, 0, 0.0027948066, 30 * 1440 - (224 + 52.0 / 60), 0.41034487,
     false},
    // 14:57:44 .. 16:11:05 on one day: 73 min 21 s; LEVEL is column 3
    {"slug_PO-05_20160729_1600.csv", "GENERIC", 13, 3, 4, 3, 4090, 0, 13.0202, 73.35, 12.7912, false},
    // TOA5 tables: 00:00 .. 02:00, Depth in column 8 (the instrument id splits into three)
    {"PNNL_21_WaterLevel200.dat", "GENERIC", 5, 3, 4, 8, 9, 0, 1058.008, 120, 1056.845, false},
    // 2016-06-21 14:20 .. 2016-06-22 13:35: 1 day - 45 min, Pression_bridge in column 7
    {"cr_file_example.dat", "GENERIC", 5, 3, 4, 7, 280, 0, 14.02204, 1395, 42.0218, false},
    // UTF-16: block 1 of two, 9/14/2016 22:03:09 .. 9/15/2016 13:48:09 = 945 min; Temp in column 14,
    // as the header counts it ("Deployment Site" is one field); the second block's rows follow the
    // first block's summary lines
    {"KorEXO_Measurement_File_Export_102017_173053Headers.csv", "GENERIC", 11, 3, 4, 14, 64, 0, 23.804, 945,
     22.400, true},
};

class LoggerFileTest : public ::testing::TestWithParam<LoggerCase> {};

TEST_P(LoggerFileTest, TakesItsBranchAndYieldsItsRows) {
  const LoggerCase& c = GetParam();
  CImportFile file;
  ASSERT_EQ(file.Open(LoggerPath(c.pszFile)), 1);
  ImportLayout layout;
  ASSERT_EQ(file.AnalyzeDrawdownFile(layout), 1);
  EXPECT_EQ(layout.device, c.pszDevice);
  EXPECT_EQ(layout.startRow, c.nStartRow);
  EXPECT_EQ(layout.dateColumn, 1);
  EXPECT_EQ(layout.clockColumn, 2);
  EXPECT_EQ(layout.hasDateTime, 1);
  EXPECT_EQ(layout.timeColumn, c.nDetectedTime);
  EXPECT_EQ(layout.valueColumn, c.nDetectedValue);
  // Every one of these writes its dates year first except the KorEXO export.
  EXPECT_EQ(layout.dateFormat, std::string(c.pszFile).starts_with("KorEXO") ? kDateMonthFirst : kDateYearFirst);

  ASSERT_EQ(file.SkipLines(layout.startRow), 1);
  std::vector<double> t, v;
  double dt = 0, ds = 0, dw = 1;
  while (file.ReadDrawdownRecord(layout.columnCount, dt, ds, dw, 0, c.nValueColumn, 0, layout.dateColumn,
                                 layout.clockColumn, "min", layout.dateFormat, layout.ampmColumn)) {
    EXPECT_FALSE(file.m_bEmptyLastValue);
    t.push_back(dt);
    v.push_back(ds);
  }
  ASSERT_EQ(static_cast<int>(t.size()), c.nRows);
  EXPECT_DOUBLE_EQ(t.front(), c.dFirstT);
  EXPECT_DOUBLE_EQ(v.front(), c.dFirstValue);
  EXPECT_NEAR(t.back(), c.dLastT, 1e-9);
  EXPECT_DOUBLE_EQ(v.back(), c.dLastValue);
  EXPECT_EQ(file.m_bRecordFailed || file.DataFollowsFailure(), c.bCutShort);
}

INSTANTIATE_TEST_SUITE_P(Loggers, LoggerFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LoggerCase>& info) {
                           std::string s = info.param.pszFile;
                           for (char& ch : s)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return s;
                         });

// In a comma-delimited file the column numbers are those of the header line the user reads:
// a text with a blank ("Deployment Site") is one column, a date and its clock time stay two.
// KorEXO's column 7 is "ODO % sat" (110.3 in the first row, 105.8 in the last of block 1), its
// neighbour 6 "Chlorophyll ug/L" (2.99, 3.44).
TEST(LoggerFileColumns, ACommaFieldWithABlankIsOneColumn) {
  CImportFile file;
  ASSERT_EQ(file.Open(LoggerPath("KorEXO_Measurement_File_Export_102017_173053Headers.csv")), 1);
  ImportLayout layout;
  ASSERT_EQ(file.AnalyzeDrawdownFile(layout), 1);
  EXPECT_EQ(layout.columnCount, 16);  // as many as the header line names
  for (const auto& [nColumn, dFirst, dLast] : {std::tuple{7, 110.3, 105.8}, std::tuple{6, 2.99, 3.44}}) {
    ASSERT_EQ(file.SkipLines(layout.startRow), 1);
    double dt = 0, ds = 0, dw = 1, dFirstValue = -1, dLastValue = -1;
    int nRows = 0;
    while (file.ReadDrawdownRecord(layout.columnCount, dt, ds, dw, 0, nColumn, 0, layout.dateColumn,
                                   layout.clockColumn, "min", layout.dateFormat, layout.ampmColumn)) {
      if (nRows++ == 0) dFirstValue = ds;
      dLastValue = ds;
    }
    EXPECT_EQ(nRows, 64) << nColumn;
    EXPECT_DOUBLE_EQ(dFirstValue, dFirst) << nColumn;
    EXPECT_DOUBLE_EQ(dLastValue, dLast) << nColumn;
  }
}

// The TOA5 file names an instrument "IN-SITU" in every data row and in no header line:
// a name inside the data says nothing about the file, which stays a generic table.
TEST(LoggerFileKeywords, ANameInsideTheDataRowsIsNoLogger) {
  CImportFile file;
  ASSERT_EQ(file.Open(LoggerPath("PNNL_21_WaterLevel200.dat")), 1);
  ASSERT_NE(file.GetLine(5).find("IN-SITU"), std::string::npos);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(file.GetLine(i).find("IN-SITU"), std::string::npos) << i;
  file.DetectDevice();
  EXPECT_EQ(file.m_strDevice, "GENERIC");
  EXPECT_EQ(file.m_nDeviceIndex, 0);
}

// The encodings the loggers wrote come out as text: the Latin-1 degree sign of a Diver file,
// the UTF-8 micro sign of the TROLL export and the UTF-16 text of the KorEXO export.
TEST(LoggerFileKeywords, UnitsAreReadAsTextOfTheirEncoding) {
  CImportFile mon, troll, exo;
  ASSERT_EQ(mon.Open(LoggerPath("ff_b29d_091125120713_C4080.MON")), 1);
  ASSERT_EQ(troll.Open(LoggerPath("OBB_TEST.csv")), 1);
  ASSERT_EQ(exo.Open(LoggerPath("KorEXO_Measurement_File_Export_102017_173053Headers.csv")), 1);
  EXPECT_EQ(mon.GetEncoding(), ImportEncoding::Ansi);
  EXPECT_NE(mon.GetText().find("=-20.00    \xC2\xB0"
                               "C"),
            std::string::npos);
  EXPECT_EQ(troll.GetEncoding(), ImportEncoding::Utf8);
  EXPECT_NE(troll.GetText().find("(\xC2\xB5S/cm)"), std::string::npos);
  EXPECT_EQ(troll.GetText().find('\r'), std::string::npos);  // CR LF became LF
  EXPECT_EQ(exo.GetEncoding(), ImportEncoding::Utf16LE);
  EXPECT_EQ(exo.GetLine(1), "sep=,\n");
  EXPECT_NE(exo.GetText().find("Temp \xC2\xB0"
                               "C"),
            std::string::npos);
}

}  // namespace

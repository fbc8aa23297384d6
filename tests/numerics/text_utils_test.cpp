// Number formatting (also under a desktop locale with a decimal comma), white-space
// stripping and the UTF-16 test of the text importers.

#include "numerics/text_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <sstream>
#include <streambuf>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace veld {
namespace {

struct FormatCase {
  double x;
  int nDigits;
  const char* pExpected;
};

const FormatCase kFormatCases[] = {
    {0.0, 4, "0."},
    {-0.0, 4, "0."},
    {5.0, 4, "5."},
    {123.456, 4, "123.5"},
    {0.0025, 4, "0.0025"},
    {-2.5, 3, "-2.5"},
    {0.00001, 4, "1.0E-5"},
    {1.5e6, 4, "1.5E+6"},
    {12345.6, 4, "1.235E+4"},
    {0.000012346, 4, "1.235E-5"},
    {-0.000012346, 4, "-1.235E-5"},
    {0.5, 4, "0.5"},
    {0.1234567, 3, "0.123"},
    {9999.7, 4, "9999.7"},      // fixed up to 10^digits, one decimal at least
    {10000.0, 4, "10000."},     // 10^digits itself is still fixed
    {9.99996e-5, 4, "1.0E-4"},  // rounding carries into the exponent
    {1e300, 4, "1.0E+300"},
    {2.5e-300, 2, "2.5E-300"},
    {7.0, 1, "7."},
    {0.7, 1, "0.7"},
    {0.07, 1, "7.0E-2"},
    {3.14159, 1, "3.1"},  // fixed notation keeps one decimal at least
    {3.14159, 0, "3.1"},  // fewer than one digit is taken as one
};

void ExpectFormatCases(const char* pWhere) {
  for (const auto& c : kFormatCases)
    EXPECT_EQ(FormatNumber(c.x, c.nDigits), c.pExpected) << pWhere << ": " << c.x << " with " << c.nDigits;
}

TEST(FormatNumber, FixedAndExponentForms) {
  ExpectFormatCases("C locale");
}

TEST(FormatNumber, NotFiniteValues) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), 4), "INF");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), 4), "-INF");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 4), "NAN");
}

// The first installed locale that writes a decimal comma, set for LC_ALL; nullptr
// when there is none.
const char* SetCommaLocale() {
  for (const char* pName :
       {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_ALL, pName)) return pName;
  }
  return nullptr;
}

// A bare system has only the C locales; compile a German one into a private folder
// (glibc's localedef, the locales package's sources) and point LOCPATH at it, so that
// the test runs everywhere instead of being skipped. The folder is this process's own
// (test runs may overlap) and strDir names it for removal.
const char* MakeCommaLocale(std::string& strDir) {
  strDir = ::testing::TempDir() + "veld_comma_locale_" + std::to_string(getpid());
  const std::string strCmd =
      "mkdir -p '" + strDir + "' && localedef -i de_DE -f UTF-8 '" + strDir + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(strCmd.c_str()) != 0) return nullptr;
  setenv("LOCPATH", strDir.c_str(), 1);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return "de_DE.UTF-8";
  unsetenv("LOCPATH");
  return nullptr;
}

// A desktop whose locale writes a decimal comma must not change the program's numbers.
TEST(FormatNumber, IgnoresTheUsersNumericLocale) {
#if defined(__SANITIZE_ADDRESS__)
  // glibc keeps the LOCPATH search list of a loaded locale for good; not ours to free.
  __lsan::ScopedDisabler noLeakCheck;
#endif
  const std::string strOldC = std::setlocale(LC_ALL, nullptr);
  const bool bHadLocPath = std::getenv("LOCPATH") != nullptr;
  const char* pCommaLocale = SetCommaLocale();
  std::string strMadeDir;
  if (!pCommaLocale) pCommaLocale = MakeCommaLocale(strMadeDir);
  if (!strMadeDir.empty() && !pCommaLocale) std::filesystem::remove_all(strMadeDir);
  if (!pCommaLocale)
    GTEST_SKIP() << "no locale with a decimal comma is installed, and localedef could not make one";
  std::locale oldGlobal = std::locale::global(std::locale(pCommaLocale));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", 0.5);
  const bool bCommaActive = std::string(buf) == "0,5";
  ExpectFormatCases(pCommaLocale);
  std::locale::global(oldGlobal);
  std::setlocale(LC_ALL, strOldC.c_str());
  if (!bHadLocPath) unsetenv("LOCPATH");
  if (!strMadeDir.empty()) std::filesystem::remove_all(strMadeDir);
  EXPECT_TRUE(bCommaActive) << "the locale " << pCommaLocale << " should write a decimal comma";
}

TEST(StripWhitespace, RemovesTheSixSpaceCharactersInPlace) {
  char text[] = " a b\tc ";
  const std::size_t n = sizeof text - 1;
  EXPECT_EQ(StripWhitespace(text), text);
  EXPECT_STREQ(text, "abc");
  for (std::size_t i = 3; i <= n; ++i) EXPECT_EQ(text[i], '\0') << i;

  char all[] = "\r\n\v\f x\t1\xA0";  // the non-breaking space of Windows-1252 is kept
  StripWhitespace(all);
  EXPECT_STREQ(all, "x1\xA0");

  char empty[] = "";
  EXPECT_STREQ(StripWhitespace(empty), "");
  EXPECT_EQ(StripWhitespace(static_cast<char*>(nullptr)), nullptr);

  std::string str = "  12.5 \t m/s\r\n";
  EXPECT_EQ(StripWhitespace(str), "12.5m/s");
}

std::string Utf16Le(const std::u16string& s, bool bBom) {
  std::string bytes;
  if (bBom) bytes += "\xFF\xFE";
  for (char16_t c : s) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::string Utf16Be(const std::u16string& s) {
  std::string bytes;
  for (char16_t c : s) {
    bytes += static_cast<char>(c >> 8);
    bytes += static_cast<char>(c & 0xFF);
  }
  return bytes;
}

// A file device that refuses to seek, or seeks but fails on reading.
class CFailingBuf : public std::streambuf {
public:
  explicit CFailingBuf(bool bCanSeek) : m_bCanSeek(bCanSeek) {}

protected:
  pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override {
    return m_bCanSeek ? pos_type(0) : pos_type(off_type(-1));
  }
  pos_type seekpos(pos_type, std::ios::openmode) override {
    return m_bCanSeek ? pos_type(0) : pos_type(off_type(-1));
  }
  int_type underflow() override { throw std::ios::failure("device error"); }

private:
  bool m_bCanSeek;
};

int Check(const std::string& bytes, int& nKind) {
  std::istringstream in(bytes, std::ios::binary);
  in.seekg(0, std::ios::end);  // the test must seek to the start itself
  return IsUnicodeTextFile(in, nKind);
}

TEST(IsUnicodeTextFile, ByteOrderMarkAndStatistics) {
  const std::u16string strLogger =
      u"Date,Time,Level\r\n2024-03-01,12:00:00,12.345\r\n2024-03-01,12:01:00,12.351\r\n";
  int nKind = -1;
  EXPECT_EQ(Check(Utf16Le(strLogger, true), nKind), 1);
  EXPECT_EQ(nKind, 2);
  EXPECT_EQ(Check("\xFF\xFE", nKind), 1);
  EXPECT_EQ(nKind, 2);
  // Without a mark: ours by statistics, kind 0.
  EXPECT_EQ(Check(Utf16Le(strLogger, false), nKind), 1);
  EXPECT_EQ(nKind, 0);
  EXPECT_EQ(Check(Utf16Le(u"\u041F\u0440\u0438\u0431\u043E\u0440 1: "
                          u"\u0443\u0440\u043E\u0432\u0435\u043D\u044C 12,5 \u043C",
                          false),
                  nKind),
            1);
  // Single-byte text, including the text that fools simpler tests, is not UTF-16.
  for (const std::string& s : {std::string("Time Level\r\n0.5 12.3\r\n1.0 12.4\r\n"),
                               std::string("Bush hid the facts"), std::string("a b c d e f g h"),
                               std::string("Pr\xFC"
                                           "fung \xB0"
                                           "C \xE9t\xE9\r\n"),
                               std::string(""), std::string("x")}) {
    EXPECT_EQ(Check(s, nKind), 0) << s;
    EXPECT_EQ(nKind, 0);
  }
  // Big-endian UTF-16 without a mark, and a mark of big-endian order, are not taken.
  EXPECT_EQ(Check(Utf16Be(strLogger), nKind), 0);
  EXPECT_EQ(Check("\xFE\xFF" + Utf16Be(strLogger), nKind), 0);
  // Binary data with zero words.
  EXPECT_EQ(Check(std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8), nKind), 0);
}

TEST(IsUnicodeTextFile, ReadsTheFirst256BytesAndLeavesTheStreamUsable) {
  const std::string strLong = Utf16Le(std::u16string(400, u'7'), true);
  std::istringstream in(strLong, std::ios::binary);
  int nKind = 0;
  EXPECT_EQ(IsUnicodeTextFile(in, nKind), 1);
  EXPECT_EQ(in.tellg(), 256);

  std::istringstream shortIn(std::string("ab\0c\0", 5), std::ios::binary);
  IsUnicodeTextFile(shortIn, nKind);
  EXPECT_TRUE(shortIn.good());
  EXPECT_EQ(shortIn.tellg(), 5);
  EXPECT_TRUE(shortIn.seekg(0));

  // A file that cannot seek, or fails while reading, gives 0 and kind 0.
  CFailingBuf noSeek(false), noRead(true);
  for (CFailingBuf* pBuf : {&noSeek, &noRead}) {
    std::istream failing(pBuf);
    nKind = 7;
    EXPECT_EQ(IsUnicodeTextFile(failing, nKind), 0);
    EXPECT_EQ(nKind, 0);
  }
}

TEST(GetSharedIntSetting, IsZero) {
  EXPECT_EQ(GetSharedIntSetting(), 0);
}

}  // namespace
}  // namespace veld

// The numbers of the export files read the same on every desktop: printf's "%g" and "%f"
// in the C locale.
TEST(TextUtils, FormatGAndFormatFWriteWhatPrintfWritesInTheCLocale) {
  const struct {
    double x;
    const char *pG, *pF;
  } cases[] = {
      {0.0, "0", "0.000000"},        {1e6, "1e+06", "1000000.000000"}, {123456.7, "123457", "123456.700000"},
      {0.0001234, "0.0001234", "0.000123"}, {-2.5e-7, "-2.5e-07", "-0.000000"}, {30.0, "30", "30.000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(veld::FormatG(c.x), c.pG) << c.x;
    EXPECT_EQ(veld::FormatF(c.x), c.pF) << c.x;
  }
}

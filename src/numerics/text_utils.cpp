// Text helpers. Numbers are converted with std::to_chars, which never consults the
// locale: a desktop set to German must still see "0.5", not "0,5".

#include "numerics/text_utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace veld {

namespace {

std::string ToChars(double x, std::chars_format fmt, int nPrecision) {
  // Fixed notation of a value below 10^digits with at most 2 digits + 1 decimals,
  // or a mantissa of digits figures: digits * 3 + some slack always suffices.
  std::vector<char> buf(static_cast<std::size_t>(nPrecision) * 3 + 400);
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, fmt, nPrecision);
  return std::string(buf.data(), res.ptr);
}

std::string IntToText(int n) {
  std::array<char, 16> buf;
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), n);
  return std::string(buf.data(), res.ptr);
}

// x > 0 in exponent form: mantissa of nDigits significant figures with trailing zeros
// dropped but at least one decimal ("1.0"), upper-case E, signed exponent without
// leading zeros.
std::string FormatExponent(double x, int nDigits) {
  const std::string strSci = ToChars(x, std::chars_format::scientific, nDigits - 1);
  const std::size_t nE = strSci.find('e');
  std::string strMantissa = strSci.substr(0, nE);
  int nExponent = 0;
  const char* pExp = strSci.c_str() + nE + 1;
  if (*pExp == '+') ++pExp;
  std::from_chars(pExp, strSci.c_str() + strSci.size(), nExponent);
  if (strMantissa.find('.') == std::string::npos) {
    strMantissa += '.';
  } else {
    while (strMantissa.back() == '0') strMantissa.pop_back();
  }
  if (strMantissa.size() == 2) strMantissa += '0';  // "1." becomes "1.0"
  return strMantissa + (nExponent < 0 ? "E-" : "E+") + IntToText(std::abs(nExponent));
}

// x > 0 in fixed form with as many decimals as nDigits significant figures need
// (at least one), trailing zeros removed; the point may end the text ("5.").
std::string FormatFixed(double x, int nDigits) {
  const int L = static_cast<int>(std::floor(std::fabs(std::log10(x) + std::pow(10.0, -nDigits))));
  int nDecimals;
  if (x < 1.0) {
    nDecimals = L + nDigits;
  } else {
    nDecimals = nDigits - L - 1;
    if (nDecimals <= 1) nDecimals = 1;
  }
  std::string str = ToChars(x, std::chars_format::fixed, nDecimals);
  while (str.size() > 1 && str.back() == '0') str.pop_back();
  return str;
}

inline bool IsStrippedSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Our statistical test for UTF-16 little-endian text. Text in a single-byte code page
// never holds a zero byte, while UTF-16 text of Latin, Greek, Cyrillic or similar
// scripts holds a zero or a steady high byte in every second position: require some
// zero high bytes, no U+0000, and either at least half the high bytes zero or the high
// bytes varying far less from unit to unit than the low bytes.
bool LooksLikeUtf16Le(const unsigned char* p, std::size_t nBytes) {
  const std::size_t nUnits = nBytes / 2;
  if (nUnits < 2) return false;
  std::size_t nZeroHigh = 0;
  long nHiDiff = 0, nLoDiff = 0;
  for (std::size_t i = 0; i < nUnits; ++i) {
    const int lo = p[2 * i], hi = p[2 * i + 1];
    if (lo == 0 && hi == 0) return false;
    if (hi == 0) ++nZeroHigh;
    if (i > 0) {
      nHiDiff += std::abs(hi - p[2 * i - 1]);
      nLoDiff += std::abs(lo - p[2 * i - 2]);
    }
  }
  if (nZeroHigh == 0) return false;
  return 2 * nZeroHigh >= nUnits || 3 * nHiDiff < nLoDiff;
}

}  // namespace

// printf writes a NaN without the sign that to_chars gives a negative one.
std::string FormatG(double x) {
  return std::isnan(x) ? "nan" : ToChars(x, std::chars_format::general, 6);
}

std::string FormatF(double x) {
  return std::isnan(x) ? "nan" : ToChars(x, std::chars_format::fixed, 6);
}

std::string FormatNumber(double x, int nDigits) {
  if (x == 0.0) return "0.";
  if (std::isnan(x)) return "NAN";
  const bool bNegative = x < 0.0;
  x = std::fabs(x);
  if (std::isinf(x)) return bNegative ? "-INF" : "INF";
  nDigits = std::max(nDigits, 1);
  const std::string str = (x < std::pow(10.0, -nDigits) || x > std::pow(10.0, nDigits))
                              ? FormatExponent(x, nDigits)
                              : FormatFixed(x, nDigits);
  return bNegative ? "-" + str : str;
}

char* StripWhitespace(char* pText) {
  if (!pText) return pText;
  const std::size_t n = std::strlen(pText);
  std::size_t w = 0;
  for (std::size_t r = 0; r < n; ++r) {
    if (!IsStrippedSpace(pText[r])) pText[w++] = pText[r];
  }
  std::fill(pText + w, pText + n, '\0');
  return pText;
}

std::string& StripWhitespace(std::string& strText) {
  strText.erase(std::remove_if(strText.begin(), strText.end(), IsStrippedSpace), strText.end());
  return strText;
}

int IsUnicodeTextFile(std::istream& file, int& nKind) {
  constexpr std::size_t kSample = 256;
  nKind = 0;
  file.clear();
  if (!file.seekg(0, std::ios::beg)) return 0;
  std::array<unsigned char, kSample> buf{};
  file.read(reinterpret_cast<char*>(buf.data()), kSample);
  if (file.bad()) return 0;
  const std::size_t n = static_cast<std::size_t>(file.gcount());
  if (file.eof()) file.clear();  // a short file: leave the stream usable for the caller's seek
  if (n >= 2 && buf[0] == 0xFF && buf[1] == 0xFE) {
    nKind = 2;
    return 1;
  }
  return LooksLikeUtf16Le(buf.data(), n) ? 1 : 0;
}

int GetSharedIntSetting() {
  return 0;
}

std::string PrintfText(const char* pFormat, ...) {
  std::va_list args;
  va_start(args, pFormat);
  std::va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, pFormat, copy);
  va_end(copy);
  std::string str(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(str.data(), str.size() + 1, pFormat, args);
  va_end(args);
  return str;
}

}  // namespace veld

#pragma once
// Small text helpers of the numerical library: the number formatter of report pages,
// plot labels and calculator reports, the white-space stripper of the keyword
// data-set reader and the UTF-16 test of the text-file importers. All of them are
// independent of the user's locale.

#include <istream>
#include <string>

namespace veld {

// x with at most nDigits significant digits (nDigits below 1 is taken as 1).
// 0 gives "0."; 10^-nDigits <= |x| <= 10^nDigits is written in fixed notation with
// trailing zeros removed (5 -> "5.", 123.456 -> "123.5" at 4 digits); outside, in
// exponent notation with an upper-case E, a signed exponent without leading zeros
// and at least one decimal (0.00001 -> "1.0E-5", 12345.6 -> "1.235E+4" at 4 digits).
// Not finite: "INF", "-INF", "NAN". Always a decimal point, never a comma.
std::string FormatNumber(double x, int nDigits);

// x as printf's "%g" and "%f" write it in the C locale, whatever the user's locale
// ("1e+06", "0.000123", "12.500000"): the numbers of the export files.
std::string FormatG(double x);
std::string FormatF(double x);

// printf-style formatting into a string (the page lines, log entries and messages
// that the program formats with "%g", "%d" and "%s").
std::string PrintfText(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));

// Removes blank, tab, line feed, vertical tab, form feed and carriage return from
// the zero-terminated text in place, fills the freed tail up to the text's initial
// length with zero bytes and returns pText. A null pointer is returned unchanged.
char* StripWhitespace(char* pText);
// The same for a string (the string becomes shorter).
std::string& StripWhitespace(std::string& strText);

// 1 when the first 256 bytes of the stream look like UTF-16 (little-endian) text,
// else 0. nKind is 2 when the decision came from the byte-order mark FF FE, else 0.
// Reads from the beginning; afterwards the stream stands after the bytes read with
// its end-of-file state cleared, so the caller can seek. A stream that cannot seek
// or read gives 0 with nKind 0.
int IsUnicodeTextFile(std::istream& file, int& nKind);

// The shared integer setting: zero, and no operation changes it.
int GetSharedIntSetting();

}  // namespace veld

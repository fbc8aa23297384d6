#include "model/number_token.h"

#include <cctype>
#include <charconv>
#include <string>

namespace veld {

namespace {

bool IsNumberChar(int c) {
  return std::isdigit(c) || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

bool IsSpace(int c) {
  return c != std::char_traits<char>::eof() && std::isspace(c);
}

// The whole text as a number; false when any of it is left over or nothing parses.
bool ParseWhole(const char* pBegin, const char* pEnd, double& dValue) {
  // from_chars takes no leading '+'.
  if (pBegin != pEnd && *pBegin == '+') {
    ++pBegin;
    if (pBegin != pEnd && *pBegin == '-') return false;
  }
  const std::from_chars_result res = std::from_chars(pBegin, pEnd, dValue);
  return res.ec == std::errc() && res.ptr == pEnd;
}

}  // namespace

double ReadNumberToken(std::istream& file, int& nStatus) {
  constexpr int kEof = std::char_traits<char>::eof();
  int c = file.peek();
  while (IsSpace(c)) {
    file.get();
    c = file.peek();
  }
  if (c == kEof || !IsNumberChar(c)) {
    file.clear(file.rdstate() & ~std::ios::failbit);
    nStatus = kTokenNotNumber;
    return 0.0;
  }

  // One byte beyond the longest token shows that a token is too long; nothing is ever
  // written past the buffer.
  char buf[kNumberTokenLength + 1];
  int n = 0;
  bool bTooLong = false;
  while (c != kEof && IsNumberChar(c)) {
    file.get();
    if (n < kNumberTokenLength)
      buf[n++] = static_cast<char>(c);
    else
      bTooLong = true;
    c = file.peek();
  }
  const bool bBadEnd = c != kEof && !IsSpace(c) && c != ',';
  double dValue = 0.0;
  if (bTooLong || bBadEnd || !ParseWhole(buf, buf + n, dValue)) {
    file.clear(file.rdstate() & ~std::ios::failbit);
    nStatus = kTokenNotNumber;
    return 0.0;
  }
  while (IsSpace(c) || c == ',') {
    file.get();
    c = file.peek();
  }
  nStatus = c == kEof ? kTokenEndOfFile : kTokenMore;
  if (c == kEof) file.clear(file.rdstate() & ~std::ios::failbit);
  return dValue;
}

}  // namespace veld

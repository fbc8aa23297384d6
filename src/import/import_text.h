#pragma once
// Character tests and conversions that the parts of the text-file reader share. Plain
// ASCII: every byte of a multi-byte character is "other", never a digit or a blank.

#include <string>
#include <string_view>

namespace veld::import_text {

inline constexpr int kEof = 255;  // the character a read at the end of the text gives

inline bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

inline bool IsSpace(int c) {
  return IsBlank(c) || c == '\n';
}

inline bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

inline bool AllOf(std::string_view s, const char* pszSet) {
  return s.find_first_not_of(pszSet) == std::string_view::npos;
}

inline std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

inline bool ParseDigits(std::string_view s, int& n) {
  if (s.empty() || s.size() > 9 || !AllOf(s, "0123456789")) return false;
  n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return true;
}

}  // namespace veld::import_text

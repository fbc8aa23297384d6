#include "platform/profile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace veld {

namespace {

// Reads the leading number of a text as the C library's decimal conversion does
// (white space, an optional sign, the longest valid number; 0.0 when there is
// none), but independent of the user's locale.
double LeadingDouble(const std::string& str) {
  const char* p = str.c_str();
  const char* pEnd = p + str.size();
  while (p < pEnd && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  // from_chars takes a minus sign itself but no plus sign.
  if (p < pEnd && *p == '+' && p + 1 < pEnd && p[1] != '-') ++p;
  double d = 0.0;
  auto [end, ec] = std::from_chars(p, pEnd, d);
  (void)end;
  return ec == std::errc() ? d : 0.0;
}

}  // namespace

double Profile::GetProfileDouble(const std::string& strSection, const std::string& strEntry,
                                 const std::string& strDefault) const {
  return LeadingDouble(GetProfileString(strSection, strEntry, strDefault));
}

bool Profile::WriteProfileDouble(const std::string& strSection, const std::string& strEntry, double dValue) {
  // "%g" (six significant digits) whenever that text reads back as the same value;
  // otherwise the shortest text that does, so no precision is lost.
  char buf[40];
  std::to_chars_result res = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::general, 6);
  if (res.ec != std::errc()) return false;
  double dBack = 0.0;
  std::from_chars(buf, res.ptr, dBack);
  if (dBack != dValue && !std::isnan(dValue)) {
    res = std::to_chars(buf, buf + sizeof buf, dValue);
    if (res.ec != std::errc()) return false;
  }
  return WriteProfileString(strSection, strEntry, std::string(buf, res.ptr));
}

COLORREF Profile::GetProfileColor(const std::string& strSection, const std::string& strEntry,
                                  const std::string& strDefault) const {
  std::string str = GetProfileString(strSection, strEntry, strDefault);
  // atol semantics: leading digits, with a sign; the value wraps to 32 bits.
  return static_cast<COLORREF>(std::strtoll(str.c_str(), nullptr, 10));
}

bool Profile::WriteProfileColor(const std::string& strSection, const std::string& strEntry, COLORREF clr) {
  return WriteProfileString(strSection, strEntry, std::to_string(static_cast<unsigned long>(clr)));
}

int CMemoryProfile::GetProfileInt(const std::string& strSection, const std::string& strEntry,
                                  int nDefault) const {
  auto it = m_values.find({strSection, strEntry});
  if (it == m_values.end()) return nDefault;
  return static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}

std::string CMemoryProfile::GetProfileString(const std::string& strSection, const std::string& strEntry,
                                             const std::string& strDefault) const {
  auto it = m_values.find({strSection, strEntry});
  return it == m_values.end() ? strDefault : it->second;
}

bool CMemoryProfile::WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue) {
  m_values[{strSection, strEntry}] = std::to_string(nValue);
  return true;
}

bool CMemoryProfile::WriteProfileString(const std::string& strSection, const std::string& strEntry,
                                        const std::string& strValue) {
  m_values[{strSection, strEntry}] = strValue;
  return true;
}

}  // namespace veld

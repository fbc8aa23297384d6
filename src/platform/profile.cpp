#include "platform/profile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace veld {

namespace {

// Reads the leading number of a text the way the C library's decimal conversion
// does, but independent of the user's locale.
double LeadingDouble(const std::string& str) {
  const char* p = str.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+') ++p;
  double d = 0.0;
  auto [end, ec] = std::from_chars(p, str.c_str() + str.size(), d);
  (void)end;
  return ec == std::errc() ? d : 0.0;
}

}  // namespace

double Profile::GetProfileDouble(const std::string& strSection, const std::string& strEntry,
                                 const std::string& strDefault) const {
  return LeadingDouble(GetProfileString(strSection, strEntry, strDefault));
}

bool Profile::WriteProfileDouble(const std::string& strSection, const std::string& strEntry, double dValue) {
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::general, 17);
  if (ec != std::errc()) return false;
  return WriteProfileString(strSection, strEntry, std::string(buf, end));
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

int CMemoryProfile::GetProfileInt(const std::string& strSection, const std::string& strEntry, int nDefault) const {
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

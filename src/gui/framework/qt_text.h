#pragma once
// Text between the core's std::string (UTF-8) and the widgets' QString.

#include <QString>
#include <cstdio>
#include <string>

namespace veld {

inline QString Utf8(const std::string& str) {
  return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

// A number as printf's "%g" writes it: six significant digits, no trailing zeros.
inline QString QFormatG(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", d);
  return QString::fromLatin1(buf);
}

}  // namespace veld

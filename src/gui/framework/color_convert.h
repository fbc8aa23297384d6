#pragma once
// The core keeps colours as COLORREF (0x00BBGGRR, as files and settings store them);
// Qt wants QColor. These two conversions are the only place that knows the byte order.

#include <QColor>

#include "platform/colorref.h"

namespace veld {

inline QColor QColorFromRef(COLORREF clr) {
  return QColor(static_cast<int>(clr & 0xFFu), static_cast<int>((clr >> 8) & 0xFFu),
                static_cast<int>((clr >> 16) & 0xFFu));
}

inline COLORREF ColorRefFromQColor(const QColor& clr) {
  const QColor rgb = clr.toRgb();
  return static_cast<COLORREF>(rgb.red()) | (static_cast<COLORREF>(rgb.green()) << 8) |
         (static_cast<COLORREF>(rgb.blue()) << 16);
}

}  // namespace veld

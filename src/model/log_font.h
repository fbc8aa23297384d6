#pragma once
// LogFont: the description from which a display font is made, with the fields
// of the platform's logical font. The core builds it from a document's font
// record (face name, point size, weight) and the resolution of the device; the
// GUI turns it into a QFont. Sizes travel between points and device units
// through MulDiv, so a point size survives the trip through a display.

#include <cstdint>
#include <string>

#include "platform/mul_div.h"

namespace veld {

inline constexpr int kPointsPerInch = 72;
inline constexpr int kFontWeightNormal = 400;

struct LogFont {
  int nHeight = 0;  // device units; negative: the character height without internal leading
  int nWidth = 0;   // 0: the face's own aspect
  int nEscapement = 0;
  int nOrientation = 0;
  int nWeight = 0;  // 0 default, 400 normal, 700 bold
  std::uint8_t bItalic = 0;
  std::uint8_t bUnderline = 0;
  std::uint8_t bStrikeOut = 0;
  std::uint8_t nCharSet = 0;
  std::uint8_t nOutPrecision = 0;
  std::uint8_t nClipPrecision = 0;
  std::uint8_t nQuality = 0;
  std::uint8_t nPitchAndFamily = 0;
  std::string strFaceName;

  bool operator==(const LogFont&) const = default;
};

// The height in device units of a font of nPoints points on a device with nDpi
// pixels per inch (negative: a character height).
inline int FontHeightFromPoints(int nPoints, int nDpi) {
  return -MulDiv(nPoints, nDpi, kPointsPerInch);
}

// The point size of a font of height nHeight (device units) on that device.
inline int FontPointsFromHeight(int nHeight, int nDpi) {
  return -MulDiv(nHeight, kPointsPerInch, nDpi);
}

}  // namespace veld

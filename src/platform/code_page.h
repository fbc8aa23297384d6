#pragma once
// Text inside the program is UTF-8. Files of the Windows era hold text in one of
// two 8-bit code pages: the ANSI page (Windows-1252) for data sets and settings,
// and the OEM page (437) for the text of DOS-era files. These functions convert
// between them. A character that the target cannot hold becomes '?', and so does
// every byte of malformed UTF-8: nothing is dropped silently.
//
// Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; they map to the
// C1 controls U+0081 ... U+009D (as the Windows conversion functions do), so any
// byte string survives AnsiToUtf8 followed by Utf8ToAnsi unchanged.

#include <string>
#include <string_view>

namespace veld {

enum class CodePage {
  Ansi,  // Windows-1252
  Oem,   // code page 437
};

// Bytes in the code page to UTF-8. Every byte maps, so this never loses anything.
std::string CodePageToUtf8(std::string_view bytes, CodePage cp);

// UTF-8 to bytes in the code page. *pLossless (when given) tells whether every
// character could be held; unmappable characters and malformed UTF-8 become '?'.
std::string Utf8ToCodePage(std::string_view utf8, CodePage cp, bool* pLossless = nullptr);

// True when every character of the UTF-8 text has a byte in the code page (and
// the text is well-formed UTF-8).
bool FitsCodePage(std::string_view utf8, CodePage cp);

inline std::string AnsiToUtf8(std::string_view bytes) {
  return CodePageToUtf8(bytes, CodePage::Ansi);
}
inline std::string OemToUtf8(std::string_view bytes) {
  return CodePageToUtf8(bytes, CodePage::Oem);
}
inline std::string Utf8ToAnsi(std::string_view utf8, bool* pLossless = nullptr) {
  return Utf8ToCodePage(utf8, CodePage::Ansi, pLossless);
}
inline std::string Utf8ToOem(std::string_view utf8, bool* pLossless = nullptr) {
  return Utf8ToCodePage(utf8, CodePage::Oem, pLossless);
}

// UTF-8 and UTF-16 (the 16-bit strings of archives). Malformed UTF-8 and unpaired
// surrogates become '?'.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace veld

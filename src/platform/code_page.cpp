/*
 * Converts text between UTF-8 and the two 8-bit code pages, and between UTF-8 and UTF-16.
 * Characters pass through as char32_t code points: NextUtf8 decodes UTF-8 input, AppendUtf8
 * encodes UTF-8 output. Bytes above 0x7F are looked up directly by index in a page's upper-half
 * table, while the way back searches a sorted inverse of the same table. The only data at
 * namespace scope are constants, so calls depend on no earlier call.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace veld {

namespace {

#include "platform/code_page_tables.inc"

// Lies above U+10FFFF, so it can't collide with a decoded character.
constexpr char32_t kBad = 0xFFFFFFFF;  // marks a malformed UTF-8 sequence

struct ReverseEntry {
  char16_t nUnit;
  unsigned char nByte;
};

// The upper half of a code page inverted and sorted by character, built at compile
// time from the generated table so that both directions share one source.
constexpr std::array<ReverseEntry, 128> MakeReverse(const char16_t (&upper)[128]) {
  std::array<ReverseEntry, 128> rev{};
  for (int i = 0; i < 128; ++i) rev[i] = {upper[i], static_cast<unsigned char>(0x80 + i)};
  // ByteFor's binary search relies on this order.
  std::sort(rev.begin(), rev.end(), [](ReverseEntry a, ReverseEntry b) { return a.nUnit < b.nUnit; });
  return rev;
}

constexpr std::array<ReverseEntry, 128> kCp1252Reverse = MakeReverse(kCp1252Upper);
constexpr std::array<ReverseEntry, 128> kCp437Reverse = MakeReverse(kCp437Upper);

const char16_t* UpperHalf(CodePage cp) {
  return cp == CodePage::Ansi ? kCp1252Upper : kCp437Upper;
}
const std::array<ReverseEntry, 128>& Reverse(CodePage cp) {
  return cp == CodePage::Ansi ? kCp1252Reverse : kCp437Reverse;
}

// The byte for a character, or -1 when the code page has none.
int ByteFor(char32_t c, CodePage cp) {
  // Both pages share ASCII, so the tables hold only bytes 0x80 to 0xFF.
  if (c < 0x80) return static_cast<int>(c);
  // Must precede the narrowing to char16_t below: U+100E9 would otherwise wrap to 0x00E9 and be
  // taken for é.
  if (c > 0xFFFF) return -1;
  const auto& rev = Reverse(cp);
  auto it = std::lower_bound(rev.begin(), rev.end(), static_cast<char16_t>(c),
                             [](ReverseEntry e, char16_t u) { return e.nUnit < u; });
  // The search yields the first entry not below c, which may be a different character or the end.
  return (it != rev.end() && it->nUnit == c) ? it->nByte : -1;
}

// Decodes the character at s[i] and advances i. A malformed sequence (stray
// continuation byte, truncated or overlong form, surrogate, beyond U+10FFFF)
// consumes one byte and gives kBad.
char32_t NextUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int nTrail = 0;
  char32_t c = 0;
  // The smallest value that needs this sequence length. The bytes C0 AF decode to 0x2F, below
  // 0x80, and so are rejected as overlong.
  char32_t cMin = 0;
  if ((b0 & 0xE0) == 0xC0) {
    nTrail = 1, c = b0 & 0x1F, cMin = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    nTrail = 2, c = b0 & 0x0F, cMin = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    nTrail = 3, c = b0 & 0x07, cMin = 0x10000;
  } else {
    ++i;
    return kBad;
  }
  // The remaining size counts the lead byte too, so nTrail + 1 bytes are needed; this keeps the
  // loop below inside s.
  if (s.size() - i <= static_cast<size_t>(nTrail)) {  // truncated at the end
    ++i;
    return kBad;
  }
  for (int k = 1; k <= nTrail; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh: C3
      // 41 gives kBad, then 'A'.
      ++i;
      return kBad;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < cMin || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kBad;
  }
  i += 1 + nTrail;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string CodePageToUtf8(std::string_view bytes, CodePage cp) {
  const char16_t* upper = UpperHalf(cp);
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{upper[b - 0x80]});
  }
  return out;
}

std::string Utf8ToCodePage(std::string_view utf8, CodePage cp, bool* pLossless) {
  std::string out;
  out.reserve(utf8.size());
  bool bLossless = true;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextUtf8(utf8, i);
    const int nByte = c == kBad ? -1 : ByteFor(c, cp);
    // The flag follows the look-up, not the output, so a genuine '?' in the text still counts as
    // lossless.
    if (nByte < 0) bLossless = false;
    out += nByte < 0 ? '?' : static_cast<char>(nByte);
  }
  if (pLossless) *pLossless = bLossless;
  return out;
}

bool FitsCodePage(std::string_view utf8, CodePage cp) {
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextUtf8(utf8, i);
    // Stops at the first misfit; empty text fits.
    if (c == kBad || ByteFor(c, cp) < 0) return false;
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextUtf8(utf8, i);
    if (c == kBad) {
      out += u'?';
    } else if (c >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: the top ten bits 0x3D give 0xD83D, the low ten 0x200 give
      // 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    // A high surrogate counts only with a low one right after it; the length test keeps the
    // look-ahead in range.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{utf16[i + 1]} - 0xDC00));
      // The low surrogate is already consumed and would otherwise add a '?'.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out += '?';
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace veld

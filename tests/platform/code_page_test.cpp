#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace veld;

// Spot values from the published code charts of both pages (not from our tables).
TEST(CodePage, BytesMapToThePublishedCharacters) {
  struct Case {
    CodePage cp;
    unsigned char nByte;
    const char* pszUtf8;
  };
  const Case cases[] = {
      {CodePage::Ansi, 0x41, "A"},
      {CodePage::Ansi, 0x80, "\xE2\x82\xAC"},  // euro sign
      {CodePage::Ansi, 0x8A, "\xC5\xA0"},      // S with caron
      {CodePage::Ansi, 0x96, "\xE2\x80\x93"},  // en dash
      {CodePage::Ansi, 0x9F, "\xC5\xB8"},      // Y with diaeresis
      {CodePage::Ansi, 0xA0, "\xC2\xA0"},      // no-break space
      {CodePage::Ansi, 0xDF, "\xC3\x9F"},      // sharp s
      {CodePage::Ansi, 0xFC, "\xC3\xBC"},      // u-umlaut
      {CodePage::Ansi, 0x81, "\xC2\x81"},      // undefined: its C1 control
      {CodePage::Ansi, 0x9D, "\xC2\x9D"},
      {CodePage::Oem, 0x41, "A"},
      {CodePage::Oem, 0x80, "\xC3\x87"},      // C cedilla
      {CodePage::Oem, 0x81, "\xC3\xBC"},      // u-umlaut
      {CodePage::Oem, 0x9E, "\xE2\x82\xA7"},  // peseta sign
      {CodePage::Oem, 0xB0, "\xE2\x96\x91"},  // light shade
      {CodePage::Oem, 0xC4, "\xE2\x94\x80"},  // box drawing horizontal
      {CodePage::Oem, 0xE1, "\xC3\x9F"},      // sharp s, drawn as beta
      {CodePage::Oem, 0xE3, "\xCF\x80"},      // pi
      {CodePage::Oem, 0xFB, "\xE2\x88\x9A"},  // square root
      {CodePage::Oem, 0xFF, "\xC2\xA0"},      // no-break space
  };
  for (const Case& c : cases) {
    const std::string byte(1, static_cast<char>(c.nByte));
    EXPECT_EQ(CodePageToUtf8(byte, c.cp), c.pszUtf8) << int(c.nByte);
    EXPECT_EQ(Utf8ToCodePage(c.pszUtf8, c.cp), byte) << int(c.nByte);
  }
}

TEST(CodePage, AllByteValuesRoundTrip) {
  for (CodePage cp : {CodePage::Ansi, CodePage::Oem}) {
    std::set<std::string> seen;
    std::string all;
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const std::string utf8 = CodePageToUtf8(byte, cp);
      EXPECT_TRUE(seen.insert(utf8).second) << "two bytes give one character: " << b;
      bool bLossless = false;
      EXPECT_EQ(Utf8ToCodePage(utf8, cp, &bLossless), byte) << b;
      EXPECT_TRUE(bLossless) << b;
      EXPECT_TRUE(FitsCodePage(utf8, cp)) << b;
      all += byte;
    }
    EXPECT_EQ(Utf8ToCodePage(CodePageToUtf8(all, cp), cp), all);
  }
}

TEST(CodePage, WhatCannotBeHeldBecomesAQuestionMark) {
  struct Case {
    CodePage cp;
    const char* pszUtf8;
    const char* pszExpected;
  };
  const Case cases[] = {
      {CodePage::Ansi, "\xCE\xB2=1", "?=1"},  // Greek beta: not in 1252
      {CodePage::Ansi,
       "a\xF0\x9F\x98\x80"
       "b",
       "a?b"},                                       // beyond 16 bits
      {CodePage::Oem, "5 \xE2\x82\xAC", "5 ?"},      // no euro in 437
      {CodePage::Oem, "\xC2\x81", "?"},              // C1 controls are not in 437
      {CodePage::Ansi, "x\xC3", "x?"},               // truncated sequence
      {CodePage::Ansi, "\xC3(", "?("},               // lead byte without its trail
      {CodePage::Ansi, "\x80", "?"},                 // stray continuation byte
      {CodePage::Ansi, "\xC0\xAF", "??"},            // overlong '/'
      {CodePage::Ansi, "\xED\xA0\x80", "???"},       // an encoded surrogate
      {CodePage::Ansi, "\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    bool bLossless = true;
    EXPECT_EQ(Utf8ToCodePage(c.pszUtf8, c.cp, &bLossless), c.pszExpected) << c.pszUtf8;
    EXPECT_FALSE(bLossless) << c.pszUtf8;
    EXPECT_FALSE(FitsCodePage(c.pszUtf8, c.cp)) << c.pszUtf8;
  }
}

TEST(CodePage, OemBetaBecomesTheAnsiSharpS) {
  // Parameter names built from the OEM byte 0xE1 land on 0xDF in ANSI files.
  EXPECT_EQ(Utf8ToAnsi(OemToUtf8("\xE1/r")), "\xDF/r");
  EXPECT_EQ(Utf8ToOem(AnsiToUtf8("\xDF")), "\xE1");
}

TEST(CodePage, Utf16KeepsEveryCharacter) {
  const std::string text = "D\xC3\xBCsseldorf \xCE\xB2 \xE2\x82\xAC \xF0\x9F\x98\x80";
  const std::u16string wide = Utf8ToUtf16(text);
  EXPECT_EQ(wide, u"D\u00FCsseldorf \u03B2 \u20AC \U0001F600");
  EXPECT_EQ(Utf16ToUtf8(wide), text);
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                        "b\xDC00"),
            "a?b?");  // unpaired surrogates
  EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a?");
}

// The text operations of the text pages, recorded through a text sink: unit texts
// with their superscripts, labels and values, dot leaders, the line window that
// drops lines outside it, and the caption table of the four report languages.

#include "model/text_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/report_captions.h"
#include "model/text_page_test_sink.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

class TextPageOps : public ::testing::Test {
protected:
  CTextPage& Page(int nCharWidth = 1, TextPageLayout layout = {}) {
    m_pSink = std::make_unique<CRecordingTextSink>(nCharWidth);
    m_pPage = std::make_unique<CTextPage>(*m_pSink, m_doc, layout);
    return *m_pPage;
  }
  // The unit text of a kind, superscripts written as ^{...}.
  std::string UnitText(int nKind) const {
    std::string str;
    for (const TextPiece& piece : UnitTextPieces(m_doc, nKind))
      str += piece.nStyle == kTextSuperscript ? "^{" + piece.strText + "}" : piece.strText;
    return str;
  }
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};
  std::unique_ptr<CRecordingTextSink> m_pSink;
  std::unique_ptr<CTextPage> m_pPage;
};

TEST_F(TextPageOps, UnitTextsComposeTheDataSetUnitsWithSuperscripts) {
  struct Case {
    const char* pRateVolume;
    const char* pKLength;
    int nKind;
    const char* pExpected;
  };
  m_doc.m_strLengthUnits = "ft";
  m_doc.m_strTimeUnits = "min";
  m_doc.m_strRateTimeUnits = "min";
  m_doc.m_strKTimeUnits = "day";
  const Case cases[] = {
      {"gal", "ft", kUnitRate, "gal/min"},
      {"ft", "ft", kUnitRate, "ft^{3}/min"},
      {"Imp. gal", "ft", kUnitRate, "Imp. gal/min"},
      {"L", "ft", kUnitRate, "L/min"},
      {"ft", "gal/sq. ft", kUnitConductivity, "gal/day/ft^{2}"},
      {"ft", "gal/sq. ft", kUnitTransmissivity, "gal/day/ft"},
      {"ft", "m", kUnitConductivity, "m/day"},
      {"ft", "m", kUnitTransmissivity, "m^{2}/day"},
      {"ft", "ft", kUnitLength, "ft"},
      {"ft", "ft", kUnitReciprocalLength, "ft^{-1}"},
      {"ft", "ft", kUnitArea, "ft^{2}"},
      {"ft", "ft", kUnitWellLoss, "min^{2}/ft^{5}"},
      {"ft", "ft", kUnitReciprocalTime, "min^{-1}"},
      {"ft", "ft", kUnitTimeSquared, "min^{2}"},
      {"ft", "ft", kUnitAngle, "degrees"},
      {"ft", "ft", kUnitNone, ""},
      {"ft", "ft", 11, ""},
      {"ft", "ft", -1, ""},
  };
  for (const Case& c : cases) {
    m_doc.m_strRateVolumeUnits = c.pRateVolume;
    m_doc.m_strKLengthUnits = c.pKLength;
    EXPECT_EQ(UnitText(c.nKind), c.pExpected) << "kind " << c.nKind << ", volume " << c.pRateVolume;
  }
}

TEST_F(TextPageOps, LabelValueLinesPlaceLabelValueAndUnitOneAfterAnother) {
  m_doc.m_strLengthUnits = "m";
  CTextPage& page = Page();
  page.DrawValueLine(4, 0, "Radius:  ", 0.25, kUnitArea);
  const std::vector<RecordedItem>& items = m_pSink->m_items;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].x, 4);
  EXPECT_EQ(items[1].strText, "0.25");
  EXPECT_EQ(items[1].x, 4 + 9);
  EXPECT_EQ(items[2].strText, " ");
  EXPECT_EQ(items[3].strText, "m");
  EXPECT_EQ(items[4].strText, "2");
  EXPECT_EQ(items[4].nStyle, kTextSuperscript);
  EXPECT_EQ(items[4].x, 4 + 9 + 4 + 1 + 1);

  // No label: the value starts at x; unit kind 0 adds neither the space nor a unit.
  m_pSink->m_items.clear();
  page.DrawValueLine(7, 1, "", 3.0, kUnitNone);
  ASSERT_EQ(m_pSink->m_items.size(), 1u);
  EXPECT_EQ(m_pSink->m_items[0].x, 7);
  EXPECT_EQ(m_pSink->m_items[0].strText, "3.");

  // Underlined values and integers.
  m_pSink->m_items.clear();
  page.DrawLabelInteger(0, 2, "No. ", 12, kUnitNone, true);
  ASSERT_EQ(m_pSink->m_items.size(), 2u);
  EXPECT_EQ(m_pSink->m_items[1].strText, "12");
  EXPECT_EQ(m_pSink->m_items[1].nStyle, kTextUnderline);
}

TEST_F(TextPageOps, SignificantDigitsChooseTheNumberFormat) {
  CTextPage& page = Page();
  const struct {
    int nDigits;
    double d;
    const char* pText;
  } cases[] = {{4, 123.456, "123.5"},
               {10, 30.0, "30."},
               {4, 0.00001234, "1.234E-5"},
               {0, 123.456, "123.456"},
               {0, 1e-20, "1E-20"}};
  for (const auto& c : cases) {
    m_pSink->m_items.clear();
    page.SetSignificantDigits(c.nDigits);
    page.DrawNumberAt(0, 0, c.d, 0);
    ASSERT_EQ(m_pSink->m_items.size(), 1u);
    EXPECT_EQ(m_pSink->m_items[0].strText, c.pText) << c.nDigits << " digits";
  }
}

TEST_F(TextPageOps, DotLeadersRunOnMultiplesOfTheCharacterWidthUpToTheColumn) {
  // Characters 2 units wide: "Mean" at 10 ends at 18; the dots stand at 20, 22, ... 48.
  CTextPage& page = Page(2);
  page.DrawDotLeaderLine(10, 0, "Mean", 40, -0.5, kUnitLength);
  std::vector<int> dots;
  for (const RecordedItem& it : m_pSink->m_items)
    if (it.strText == ".") dots.push_back(it.x);
  ASSERT_EQ(dots.size(), 15u);
  for (std::size_t i = 0; i < dots.size(); ++i) EXPECT_EQ(dots[i], 20 + 2 * static_cast<int>(i));
  const RecordedItem* pValue = m_pSink->FindItem(" -0.5");
  ASSERT_NE(pValue, nullptr);
  EXPECT_EQ(pValue->x, 50);
  EXPECT_EQ(m_pSink->RowText(0), "Mean" + std::string(15, '.') + " -0.5 ft");

  // The integer form; a label reaching the column still gets its one dot.
  m_pSink->m_items.clear();
  page.DrawDotLeaderLineInt(0, 1, "A long label of many characters", 10, 32, kUnitNone);
  EXPECT_EQ(m_pSink->RowText(1), "A long label of many characters. 32");
}

TEST_F(TextPageOps, LinesOutsideTheWindowAreDroppedButBecomeCurrent) {
  TextPageLayout layout;
  layout.nRowOffset = 3;
  layout.nLastRow = 10;
  layout.nPageWidth = 50;
  layout.nLeft = 2;
  CTextPage& page = Page(1, layout);
  page.DrawLineAt(0, -1, "above", 0);  // scrolled above the window
  page.AppendText("appended", 0);      // to the invisible current line
  page.DrawLineAt(0, 8, "below", 0);   // row 11 beyond the last row
  page.AppendNumber(1.0, 0);
  page.AppendInteger(1, 0);
  page.DrawRuleLine(8);
  EXPECT_TRUE(m_pSink->m_items.empty());
  EXPECT_TRUE(m_pSink->m_rules.empty());
  page.DrawLineAt(0, 7, "last", 0);  // row 10
  page.AppendText("+", 0);
  page.DrawRuleLine(0);
  EXPECT_EQ(m_pSink->RowText(10), "last+");
  EXPECT_EQ(m_pSink->m_rules, std::vector<int>{3});
  EXPECT_EQ(m_pSink->m_nRuleWidth, 50);

  // A negative row offset (a later printed page) never lets a row below 0 through.
  layout.nRowOffset = -60;
  CTextPage& second = Page(1, layout);
  second.DrawLineAt(0, 59, "previous page", 0);
  second.DrawLineAt(0, 60, "first row", 0);
  EXPECT_EQ(m_pSink->Rows(), (std::map<int, std::string>{{0, "first row"}}));
}

TEST_F(TextPageOps, StylesAndCentringAreTheSinksWhileTheTextPositionAdvancesFromX) {
  CTextPage& page = Page();
  page.DrawLineAt(20, 0, "centred", kTextCentre | kTextUnderline);
  page.AppendText("2", kTextSuperscript);
  page.AppendText("10", kTextSubscript);
  const std::vector<RecordedItem>& items = m_pSink->m_items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].nStyle, kTextCentre | kTextUnderline);
  EXPECT_EQ(items[1].x, 27);
  EXPECT_EQ(items[2].x, 28);
  EXPECT_EQ(items[2].nStyle, kTextSubscript);
}

TEST(ReportCaptions, FourLanguagesWithTheirFixedRows) {
  for (int nRow = 0; nRow < kCaptionRows; ++nRow) {
    if (nRow == 81 || nRow == 84) continue;
    for (int nLanguage = 0; nLanguage < kLanguageCount; ++nLanguage)
      EXPECT_FALSE(ReportCaption(nRow, nLanguage).empty()) << "row " << nRow << ", language " << nLanguage;
  }
  // English wherever the table fixes a text.
  for (int nRow : {64, 72, 77, 85, 86, 87})
    for (int nLanguage = 1; nLanguage < kLanguageCount; ++nLanguage)
      EXPECT_EQ(ReportCaption(nRow, nLanguage), ReportCaption(nRow, 0)) << "row " << nRow;
  // The upper line of the displacement heading exists in French only.
  EXPECT_EQ(ReportCaption(kCapDisplacementUpper, kLanguageFrench), "Différence de");
  for (int nLanguage : {kLanguageEnglish, kLanguageItalian, kLanguageGerman})
    EXPECT_TRUE(ReportCaption(kCapDisplacementUpper, nLanguage).empty());
  // Colon captions keep their two blanks in every language.
  for (int nLanguage = 0; nLanguage < kLanguageCount; ++nLanguage)
    for (int nRow : {3, 5, 9, 15, 37, 58, 78, 91})
      EXPECT_TRUE(ReportCaption(nRow, nLanguage).ends_with(":  "))
          << "row " << nRow << ", language " << nLanguage;
  EXPECT_EQ(ReportCaption(18, kLanguageEnglish), "Aquitard Thickness (b\"):  ");
  EXPECT_EQ(ReportCaption(kCapAquiferData, kLanguageFrench), "DONNÉES DE L'AQUIFÈRE");
  EXPECT_TRUE(ReportCaption(84, 0).empty());
  EXPECT_TRUE(ReportCaption(93, 0).empty());
  EXPECT_TRUE(ReportCaption(-1, 0).empty());
}

TEST(ReportCaptions, ALanguageOutOfRangeFallsBackToEnglish) {
  for (int nLanguage : {-1, 4, 7, 65536}) {
    EXPECT_EQ(CheckedLanguage(nLanguage), kLanguageEnglish);
    EXPECT_EQ(ReportCaption(kCapDataSet, nLanguage), "Data Set:  ");
  }
  EXPECT_EQ(CheckedLanguage(3), 3);
  EXPECT_EQ(LanguageName(3), "German");
  EXPECT_EQ(LanguageName(1), "French");
  EXPECT_TRUE(LanguageName(4).empty());
  // Names map back by the name order, not by any list order; others keep the index.
  EXPECT_EQ(LanguageIndexFromName("German", 0), 3);
  EXPECT_EQ(LanguageIndexFromName("Italian", 0), 2);
  EXPECT_EQ(LanguageIndexFromName("german", 1), 1);
  EXPECT_EQ(LanguageIndexFromName("Dutch", 2), 2);
}

}  // namespace

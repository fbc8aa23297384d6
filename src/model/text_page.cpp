// The text operations of the text pages: items placed at the text position, numbers,
// unit texts with their superscripts, dot leaders, and the line window that decides
// which lines of a page reach the sink.

#include "model/text_page.h"

#include <algorithm>
#include <cstdio>

#include "model/report_captions.h"
#include "model/veld_doc.h"
#include "numerics/text_utils.h"

namespace veld {

namespace {

// Rate volume units that are volumes already; any other is a length to be cubed.
bool IsVolumeUnit(const std::string& str) {
  // The match is exact, including case and the full stop in "Imp. gal"; a differently spelled
  // volume would be shown with a raised 3.
  return str == "gal" || str == "L" || str == "Imp. gal";
}

// Digits below 1 select up to ten significant digits with trailing zeros dropped, so 2.5 gives
// "2.5". The longest such text, with sign and exponent, fits the buffer easily.
std::string FormatDigits(double dValue, int nDigits) {
  if (nDigits >= 1) return FormatNumber(dValue, nDigits);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10G", dValue);
  return buf;
}

}  // namespace

// Picks the pieces by unit kind and returns them in reading order; the caller draws them one after
// another. Conductivity, rate and general length each have their own unit strings in the document,
// so one page can mix them.
std::vector<TextPiece> UnitTextPieces(const CVeldDoc& doc, int nKind) {
  // Conductivity in gallons per square foot is a flow per area and not a length per time, so it
  // cannot be squared for transmissivity and needs its own texts.
  const bool bGallons = doc.m_strKLengthUnits == "gal/sq. ft";
  const std::string& strLength = doc.m_strLengthUnits;
  const std::string& strTime = doc.m_strTimeUnits;
  switch (nKind) {
    case kUnitConductivity:
      if (bGallons) return {{"gal"}, {"/" + doc.m_strKTimeUnits}, {"/ft"}, {"2", kTextSuperscript}};
      return {{doc.m_strKLengthUnits}, {"/" + doc.m_strKTimeUnits}};
    case kUnitTransmissivity:
      // Conductivity times a thickness in feet cancels one of the two feet: gal/day/ft2 becomes
      // gal/day/ft.
      if (bGallons) return {{"gal"}, {"/" + doc.m_strKTimeUnits}, {"/ft"}};
      return {{doc.m_strKLengthUnits}, {"2", kTextSuperscript}, {"/" + doc.m_strKTimeUnits}};
    case kUnitRate:
      if (IsVolumeUnit(doc.m_strRateVolumeUnits))
        return {{doc.m_strRateVolumeUnits}, {"/" + doc.m_strRateTimeUnits}};
      // A length unit is cubed here, so "ft" and "min" give ft, a raised 3, then /min.
      return {{doc.m_strRateVolumeUnits}, {"3", kTextSuperscript}, {"/" + doc.m_strRateTimeUnits}};
    case kUnitLength:
      return {{strLength}};
    case kUnitReciprocalLength:
      return {{strLength}, {"-1", kTextSuperscript}};
    case kUnitArea:
      return {{strLength}, {"2", kTextSuperscript}};
    case kUnitWellLoss:
      // The coefficient turns a squared rate into a drawdown: length / (length3/time)2 leaves
      // time2/length5.
      return {{strTime}, {"2", kTextSuperscript}, {"/" + strLength}, {"5", kTextSuperscript}};
    case kUnitReciprocalTime:
      return {{strTime}, {"-1", kTextSuperscript}};
    case kUnitTimeSquared:
      return {{strTime}, {"2", kTextSuperscript}};
    case kUnitAngle:
      return {{"degrees"}};
    default:
      // An unknown kind gives no pieces, so DrawUnitText draws nothing and returns 0.
      return {};
  }
}

CTextPage::CTextPage(ITextSink& sink, CVeldDoc& doc, const TextPageLayout& layout)
    : m_sink(sink), m_doc(doc), m_layout(layout) {
  // Corrected once in the page's own copy of the layout, so that Caption can pass the language on
  // without a check.
  m_layout.nLanguage = CheckedLanguage(m_layout.nLanguage);
  // At least 1, because DrawDotLeaders divides by this width and steps by it; 0 would stop it with
  // a division by zero or an endless loop.
  m_nCharWidth = std::max(1, m_sink.CharWidth());
  m_nTextX = m_layout.nLeft;
}

const std::string& CTextPage::Caption(int nRow) const {
  return ReportCaption(nRow, m_layout.nLanguage);
}

int CTextPage::DrawPage(int nViewMode) {
  switch (nViewMode) {
    case kViewDiagnostics:
      return DrawDiagnostics();
    case kViewReport:
      return DrawReport();
    case kViewErrorLog:
      return DrawErrorLogPage();
    default:
      return -1;
  }
}

// ---- placing operations ---------------------------------------------------------------------

void CTextPage::DrawTextItem(int x, int nRow, const std::string& strText, int nStyle) {
  // The other placing operations end up here. It leaves the text position at x plus the measured
  // width, which is how the next item joins on: a text 40 wide at x = 100 leaves it at 140.
  // Nothing here asks the line window, so callers must have done so.
  m_nTextX = x;
  m_nTextRow = nRow;
  m_sink.DrawText(nRow, x, strText, nStyle);
  m_nTextX += m_sink.TextWidth(strText);
}

void CTextPage::DrawStringItem(const std::string& strText, int nStyle) {
  DrawTextItem(m_nTextX, m_nTextRow, strText, nStyle);
}

void CTextPage::DrawNumber(double dValue, int nStyle) {
  DrawStringItem(FormatDigits(dValue, m_nDigits), nStyle);
}

void CTextPage::DrawInteger(int nValue, int nStyle) {
  DrawStringItem(std::to_string(nValue), nStyle);
}

// Label, value and unit follow each other from x; with an empty label the value itself starts at
// x. Only the value takes the underline.
void CTextPage::DrawLabelValue(int x, int nRow, const std::string& strLabel, double dValue, int nUnitKind,
                               bool bUnderline) {
  m_nTextX = x;
  m_nTextRow = nRow;
  if (!strLabel.empty()) DrawStringItem(strLabel, 0);
  DrawNumber(dValue, bUnderline ? kTextUnderline : 0);
  if (nUnitKind != kUnitNone) {
    DrawStringItem(" ", 0);
    AppendUnitText(nUnitKind);
  }
}

void CTextPage::DrawLabelInteger(int x, int nRow, const std::string& strLabel, int nValue, int nUnitKind,
                                 bool bUnderline) {
  m_nTextX = x;
  m_nTextRow = nRow;
  if (!strLabel.empty()) DrawStringItem(strLabel, 0);
  DrawInteger(nValue, bUnderline ? kTextUnderline : 0);
  if (nUnitKind != kUnitNone) {
    DrawStringItem(" ", 0);
    AppendUnitText(nUnitKind);
  }
}

// Continues at the text position without testing the current line, so it belongs after an
// operation whose line was visible. A dropped line leaves the position on the earlier row.
void CTextPage::AppendLabelValue(const std::string& strLabel, double dValue, int nUnitKind, bool bUnderline) {
  DrawLabelValue(m_nTextX, m_nTextRow, strLabel, dValue, nUnitKind, bUnderline);
}

// Each piece moves the text position on, so the difference from x is the width of the whole unit,
// superscripts included.
int CTextPage::DrawUnitText(int x, int nRow, int nUnitKind) {
  m_nTextX = x;
  m_nTextRow = nRow;
  for (const TextPiece& piece : UnitTextPieces(m_doc, nUnitKind)) DrawStringItem(piece.strText, piece.nStyle);
  return m_nTextX - x;
}

void CTextPage::AppendUnitText(int nUnitKind) {
  DrawUnitText(m_nTextX, m_nTextRow, nUnitKind);
}

// ---- line operations ------------------------------------------------------------------------

bool CTextPage::IsLineVisible(int nLine) const {
  // A negative row wraps to a huge unsigned one and fails the last-row test.
  return nLine >= 0 && static_cast<unsigned>(Row(nLine)) <= m_layout.nLastRow;
}

bool CTextPage::PlaceLine(int x, int nLine) {
  // Stored before the visibility test on purpose: the Append operations look at this line, so the
  // rest of a dropped line is dropped with it. Without that they would write onto the last visible
  // row.
  m_nCurrentLine = nLine;
  if (!IsLineVisible(nLine)) return false;
  m_nTextX = x;
  m_nTextRow = Row(nLine);
  return true;
}

void CTextPage::DrawLineAt(int x, int nLine, const std::string& strText, int nStyle) {
  if (PlaceLine(x, nLine)) DrawTextItem(x, Row(nLine), strText, nStyle);
}

// Goes on where the last item ended, provided the line last named is inside the window.
void CTextPage::AppendText(const std::string& strText, int nStyle) {
  if (IsLineVisible(m_nCurrentLine)) DrawStringItem(strText, nStyle);
}

void CTextPage::DrawNumberAt(int x, int nLine, double dValue, int nStyle) {
  if (PlaceLine(x, nLine)) DrawNumber(dValue, nStyle);
}

void CTextPage::AppendNumber(double dValue, int nStyle) {
  if (IsLineVisible(m_nCurrentLine)) DrawNumber(dValue, nStyle);
}

void CTextPage::AppendInteger(int nValue, int nStyle) {
  if (IsLineVisible(m_nCurrentLine)) DrawInteger(nValue, nStyle);
}

void CTextPage::DrawValueLine(int x, int nLine, const std::string& strLabel, double dValue, int nUnitKind) {
  if (PlaceLine(x, nLine)) DrawLabelValue(x, Row(nLine), strLabel, dValue, nUnitKind, false);
}

void CTextPage::DrawIntegerLine(int x, int nLine, const std::string& strLabel, int nValue, int nUnitKind) {
  if (PlaceLine(x, nLine)) DrawLabelInteger(x, Row(nLine), strLabel, nValue, nUnitKind, false);
}

// Draws label, dots, value and unit on one line. The last dot depends on the column and not on the
// label, so values line up in lines with the same x and width, as long as the labels fit.
void CTextPage::DrawDotLeaders(int x, int nLine, const std::string& strLabel, int nColumnWidth,
                               const std::string& strValue, int nUnitKind) {
  if (!PlaceLine(x, nLine)) return;
  const int nRow = Row(nLine);
  DrawTextItem(x, nRow, strLabel, 0);
  const int nEnd = x + nColumnWidth;
  // The dots stand on multiples of the character width, the first one after the label.
  int d = (m_nTextX + m_nCharWidth) / m_nCharWidth * m_nCharWidth;
  // The first dot is drawn even when the label already reaches past the column, so label and value
  // stay apart. With character width 8, a label ending at 55 gives (55 + 8) / 8 * 8 = 56; one
  // ending exactly at 56 gives 64.
  DrawTextItem(d, nRow, ".", 0);
  // With x = 10 and a column of 100 the end is 110, so dots starting at 56 run on to 104. The
  // value then follows the last dot, after a space.
  for (d += m_nCharWidth; d < nEnd; d += m_nCharWidth) DrawTextItem(d, nRow, ".", 0);
  DrawStringItem(" " + strValue, 0);
  if (nUnitKind != kUnitNone) {
    DrawStringItem(" ", 0);
    AppendUnitText(nUnitKind);
  }
}

void CTextPage::DrawDotLeaderLine(int x, int nLine, const std::string& strLabel, int nColumnWidth,
                                  double dValue, int nUnitKind) {
  // Formats with a fixed 4 digits; SetSignificantDigits has no effect on these lines.
  DrawDotLeaders(x, nLine, strLabel, nColumnWidth, FormatNumber(dValue, 4), nUnitKind);
}

void CTextPage::DrawDotLeaderLineInt(int x, int nLine, const std::string& strLabel, int nColumnWidth,
                                     int nValue, int nUnitKind) {
  DrawDotLeaders(x, nLine, strLabel, nColumnWidth, std::to_string(nValue), nUnitKind);
}

void CTextPage::DrawUnitTextAt(int x, int nLine, int nUnitKind) {
  if (PlaceLine(x, nLine)) DrawUnitText(x, Row(nLine), nUnitKind);
}

void CTextPage::DrawRuleLine(int nLine) {
  // Also moves the text position to the left margin when the line is visible, though no text is
  // drawn.
  if (PlaceLine(m_layout.nLeft, nLine))
    m_sink.DrawRule(Row(nLine), m_layout.nLeft, m_layout.nLeft + m_layout.nPageWidth);
}

}  // namespace veld

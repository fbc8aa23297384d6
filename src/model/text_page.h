#pragma once
// CTextPage: the text of the data-set view's three text pages (Report, Diagnostics,
// Error Log) and the small family of text operations they are built from. A page is
// a numbered sequence of lines; every operation that names a line drops it when it
// lies outside the line window, so the same page code serves the screen (scrolled),
// and each printed page. Measuring and drawing go through ITextSink: the view's sink
// draws with a QPainter in the report font, the tests' sink records what was asked.
//
// Files: text_page.cpp (operations, unit texts, line window), text_page_report.cpp,
// text_page_diagnostics.cpp, text_page_error_log.cpp; the captions are in
// report_captions.h.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "numerics/text_utils.h"  // PrintfText
#include "platform/colorref.h"

namespace veld {

class CVeldDoc;
class CWell;
struct UnitsRecord;

// Text style bits.
inline constexpr int kTextUnderline = 1;    // a line under the text, in the text colour
inline constexpr int kTextCentre = 2;       // the text is centred on x
inline constexpr int kTextSuperscript = 4;  // raised by a third of a line
inline constexpr int kTextSubscript = 8;    // lowered by two thirds of a line

// Unit kinds of the parameter record and of the text pages' value lines.
enum UnitKind : int {
  kUnitNone = 0,
  kUnitConductivity = 1,
  kUnitTransmissivity = 2,
  kUnitRate = 3,
  kUnitLength = 4,
  kUnitReciprocalLength = 5,
  kUnitArea = 6,
  kUnitWellLoss = 7,  // nonlinear well-loss coefficient
  kUnitReciprocalTime = 8,
  kUnitTimeSquared = 9,
  kUnitAngle = 10,
};

// One piece of a composed text: superscripts are pieces of their own.
struct TextPiece {
  std::string strText;
  int nStyle = 0;
};

// The unit text of a kind from the data set's units, piece by piece (empty for
// kind 0 and kinds above 10): "ft", "3" raised, "/min" for a rate in cubic feet.
std::vector<TextPiece> UnitTextPieces(const UnitsRecord& units, int nKind);
// A unit label as pieces: its superscript two and three ("ft\u00b2/min") raised pieces.
std::vector<TextPiece> SuperscriptPieces(const std::string& strText);

// What a text page draws on. Rows are device rows (the line index plus the window's
// row offset); x is in device units of the font the sink measures with.
class ITextSink {
public:
  virtual ~ITextSink() = default;
  // Average character width and the width of a text in the page's font.
  virtual int CharWidth() const = 0;
  virtual int TextWidth(const std::string& strText) const = 0;
  // Draws the text at x on the row with the style bits (the sink centres, raises,
  // lowers and underlines).
  virtual void DrawText(int nRow, int x, const std::string& strText, int nStyle) = 0;
  // A horizontal line from x1 to x2 through the middle of the row.
  virtual void DrawRule(int nRow, int x1, int x2) = 0;
  // Sets the text colour and returns the previous one.
  virtual COLORREF SetTextColor(COLORREF clr) = 0;
};

// Where and how a page is drawn: the margin, the line window and the page facts the
// tables need. The screen draws with row offset 0 and last row 65535; printing sets
// the window per printed page and scroll 0.
struct TextPageLayout {
  int nLeft = 0;              // x of the text margin
  int nPageWidth = 0;         // width of the drawing area
  int nScrollLines = 0;       // lines scrolled above the window (the screen)
  int nRowOffset = 0;         // added to a line index to give its row
  unsigned nLastRow = 65535;  // highest row drawn
  int nLinesPerPage = 1;      // lines of one printed page
  bool bPrinting = false;
  int nLanguage = 0;     // report captions; out of range counts as English
  std::time_t tNow = 0;  // the report's date and time; 0: the current time
};

class CTextPage {
public:
  CTextPage(ITextSink& sink, CVeldDoc& doc, const TextPageLayout& layout);
  CTextPage(const CTextPage&) = delete;
  CTextPage& operator=(const CTextPage&) = delete;

  // ---- pages: each returns the page's total number of lines (the last line index
  // plus the scroll position), or -1 when the page has nothing to show ------------
  int DrawReport();
  int DrawDiagnostics();
  int DrawErrorLogPage();
  // The page of a view mode (15 Diagnostics, 16 Report, 17 Error Log); -1 otherwise.
  int DrawPage(int nViewMode);

  // ---- estimation tables (Report and Diagnostics): each draws its heading on the
  // line after nLine and returns the last line it used ----------------------------
  int DrawParameterTable(int x, int nLine, bool bAutomatic);
  int DrawCorrelations(int x, int nLine);
  int DrawResidualStatistics(int x, int nLine);

  // ---- placing operations on the row of the text position -------------------------
  void DrawTextItem(int x, int nRow, const std::string& strText, int nStyle);
  void DrawStringItem(const std::string& strText, int nStyle);
  // With the significant digits (below 1: "%.10G").
  void DrawNumber(double dValue, int nStyle);
  void DrawInteger(int nValue, int nStyle);
  void DrawLabelValue(int x, int nRow, const std::string& strLabel, double dValue, int nUnitKind,
                      bool bUnderline);
  void DrawLabelInteger(int x, int nRow, const std::string& strLabel, int nValue, int nUnitKind,
                        bool bUnderline);
  void AppendLabelValue(const std::string& strLabel, double dValue, int nUnitKind, bool bUnderline);
  // Returns the width drawn.
  int DrawUnitText(int x, int nRow, int nUnitKind);
  void AppendUnitText(int nUnitKind);

  // ---- line operations: each stores the line as the current line, and draws only
  // when it is visible --------------------------------------------------------------
  bool IsLineVisible(int nLine) const;
  void DrawLineAt(int x, int nLine, const std::string& strText, int nStyle);
  void AppendText(const std::string& strText, int nStyle);
  void DrawNumberAt(int x, int nLine, double dValue, int nStyle);
  void AppendNumber(double dValue, int nStyle);
  void AppendInteger(int nValue, int nStyle);
  void DrawValueLine(int x, int nLine, const std::string& strLabel, double dValue, int nUnitKind);
  void DrawIntegerLine(int x, int nLine, const std::string& strLabel, int nValue, int nUnitKind);
  void DrawDotLeaderLine(int x, int nLine, const std::string& strLabel, int nColumnWidth, double dValue,
                         int nUnitKind);
  void DrawDotLeaderLineInt(int x, int nLine, const std::string& strLabel, int nColumnWidth, int nValue,
                            int nUnitKind);
  void DrawUnitTextAt(int x, int nLine, int nUnitKind);
  void DrawRuleLine(int nLine);

  void SetSignificantDigits(int n) { m_nDigits = n; }
  int GetSignificantDigits() const { return m_nDigits; }
  int GetTextX() const { return m_nTextX; }
  // The caption of a row in the page's language.
  const std::string& Caption(int nRow) const;

private:
  int Row(int nLine) const { return nLine + m_layout.nRowOffset; }
  // Sets the current line; true when it is visible (the text position then moves to x).
  bool PlaceLine(int x, int nLine);
  void DrawDotLeaders(int x, int nLine, const std::string& strLabel, int nColumnWidth,
                      const std::string& strValue, int nUnitKind);
  // A table of value pairs, column-major, as the Report lists rate periods and
  // observations; returns the last line used.
  int DrawPairTable(int nLine, const std::string& strHeading, const std::string& strUpperCaption,
                    const std::string& strLeftCaption, const std::string& strRightCaption, int nCount,
                    const std::function<std::pair<double, double>(int)>& pairAt);
  // Report sections (text_page_report.cpp).
  int DrawReportProject(int c);
  int DrawReportAquifer(int c);
  int DrawReportPumpingWells(int c);
  int DrawReportObservationWells(int c);
  int DrawReportSolution(int c);
  int DrawReportStepTest(int c);
  int DrawReportNotes(int c);
  int DrawPenetrationLines(int c, const CWell& well, bool bObservationWell);
  int DrawDerivedValues(int x, int nLine, const double* pValues);

  ITextSink& m_sink;
  CVeldDoc& m_doc;
  TextPageLayout m_layout;
  int m_nCharWidth = 1;
  int m_nTextX = 0;  // text position
  int m_nTextRow = 0;
  int m_nCurrentLine = 0;
  int m_nDigits = 4;
};

}  // namespace veld

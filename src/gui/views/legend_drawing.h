#pragma once
// The legend and annotation boxes that end a plot drawing when the Plots option
// "Legend" is on. On the screen: a column right of the plot with the wells and their
// symbols, the aquifer model, the solution and the Parameters box, in a sunken frame.
// On paper: one of four page layouts chosen by the legend style and the page's
// orientation (standard or framed with a header box and a logo; portrait or landscape),
// made of sections (title block, project information, aquifer data, well data,
// solution) that are measured before they are placed, so that each box fits its frame.
//
// Files: legend_drawing.cpp (entry, screen legend, Parameters box, the four layouts,
// separators, header box, logo), legend_sections.cpp (the sections and text helpers).

#include <QColor>
#include <QFont>
#include <QLine>
#include <QRect>
#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "model/plot_types.h"

class QPainter;

namespace veld {

class CDib;
class CVeldDoc;
class CWell;

// Legend styles (stored with the data set).
inline constexpr int kLegendStandard = 0;
inline constexpr int kLegendCustomFrame = 1;  // "Custom Frame w/Logo"

// What the legend needs of the plot drawing and of the printing set-up.
struct CLegendContext {
  QRect rcPlot;              // the plot rectangle, device units of the painter
  int nAxisCharWidth = 8;    // pcw: the axis font's average character width
  int nAxisLineHeight = 16;  // plh: the axis font's line height
  QRect rcFrame;             // printing: the page area inside the margins (L, Tp, R, B)
  int nPlotType = kViewDisplacementTime;  // 1..14
  std::array<int, 11> viewState{1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0};
  bool bPrinting = false;
  bool bLandscape = false;
  bool bMetafile = false;
  bool bMono = false;           // a two-colour device: every text in black
  int nPrintScale = 1;          // printer pixels per screen pixel, at least 1
  double dSymbolScale = 1.0;    // printing: the plot's symbol scale (CPlotViewState), for the well tables
  int nLanguage = 0;            // report language of the printed captions
  const CDib* pLogo = nullptr;  // the framed layouts' logo; null: none
  std::time_t tNow = 0;         // the printed date and time; 0: now
};

// The context of a legend drawn at the end of a plot drawing on the painter: the plot
// rectangle, the axis font's character width and line height, the plot type and the
// view's show switches. The caller adds what printing or the screen needs beyond that.
CLegendContext PlotLegendContext(const QPainter& dc, const QRect& rcPlot, int nCharWidth, int nLineHeight,
                                 int nPlotType, const std::array<int, 11>& viewState);

// What a drawing placed, for those who check that no text crosses a ruled line.
struct CLegendRecord {
  std::vector<QRect> texts;  // bounding box of every text item
  std::vector<QLine> rules;  // frames, dividers and separators (not table rules)
  std::vector<QRect> boxes;  // the area each section was given (its box)
  std::vector<QRect> symbols;  // the box of every well symbol of the tables
  QRect rcLogo;              // where the logo was painted
  bool bOverflow = false;    // a box's sections did not fit in it
};

// The solutions whose screen legend says when they are critically damped.
bool IsCriticallyDampedSolution(int nCode);

class CLegendDrawing {
public:
  CLegendDrawing(CVeldDoc& doc, QPainter& dc, const CLegendContext& ctx, CLegendRecord* pRecord = nullptr);

  // The entry: the screen legend, or the print layout of the legend style and the
  // orientation. Nothing is drawn when the legend font cannot be made.
  void DrawAnnotation();
  // The Parameters box of the last screen legend (left, top, right, bottom).
  QRect GetLegendRect() const { return m_rcLegend; }

  // Section numbers of MeasureLegendSection.
  enum Section { kTitleBlock = 1, kProjectInfo = 2, kAquiferData = 3, kWellData = 4, kSolution = 5 };
  // The height a section takes from y = lh, measured by running it whole without drawing.
  int MeasureLegendSection(int x1, int x2, Section nSection);

private:
  // ---- layouts (legend_drawing.cpp) -------------------------------------------
  void DrawScreenLegend();
  void DrawParametersBox(int x0, int y0);
  void DrawPrintLegend();
  void DrawPrintLegendLandscape();
  void DrawFramedLegend();
  void DrawFramedLegendLandscape();
  int DrawLegendSeparator(int xl, int xr, int& y, int nGap);
  void DrawLegendHeaderBox(int yb);
  void DrawLegendLogo(int nCorner);
  // The logo's size on the page (invalid without a logo or when not printing), and the
  // bottom of the boxes beside it.
  QSize LogoSize() const;
  int LogoTop() const;
  void SetLegendFont(const QFont& font);
  // Makes the legend font smaller by nHeight / nNeed when nNeed exceeds nHeight; false
  // when it already fits.
  bool ShrinkLegendFont(int nNeed, int nHeight);
  // A ruled line that texts must keep clear of.
  void Rule(int x1, int y1, int x2, int y2);
  void NestedRects(const QRect& rc, int n);
  // Places the sections of one box at (x1, x2, mid) between yTop and yBottom, spaced by
  // the free height; their separators run from xl to xr.
  struct BoxSection {
    Section nSection;
    int x1, x2, mid;
  };
  struct BoxStyle {
    bool bSpread;      // the free height is shared out as gaps between the sections
    bool bSeparators;  // ruled separators between the sections
    int nGap;          // stacked boxes: the step between sections, in half lines
  };
  void PlaceBox(const std::vector<BoxSection>& sections, const BoxStyle& style, int xl, int xr, int yTop,
                int yBottom);
  int RunSection(const BoxSection& s, int& y);
  int MeasureSection(const BoxSection& s);

  // ---- sections (legend_sections.cpp) ------------------------------------------
  void DrawLegendTitleBlock(int x1, int x2, int mid, int& y);
  int DrawLegendProjectInfo(int x1, int x2, int mid, int& y);
  int DrawLegendAquiferData(int x1, int x2, int mid, int& y);
  void DrawLegendWellData(int x1, int x2, int mid, int& y, int left, int right);
  void DrawLegendWellTables(int x1, int x2, int mid, int& y, int left, int right);
  void DrawLegendSlugWell(int x1, int x2, int& y);
  void DrawLegendSolution(int x1, int x2, int mid, int& y);
  bool HasProjectInfo() const;
  bool ShowsAquiferData() const;
  // The well tables' one table: heading, rows and its rules. Symbols beside the names:
  // none, those of the wells whose rates are shown, or every well's.
  enum { kSymbolsNone, kSymbolsOfRates, kSymbolsAll };
  void DrawWellTable(const std::string& strHeading, int xHeading, int yHeading, int xName, int xLeft,
                     int xRight, const std::vector<const CWell*>& wells, int nSymbols, bool bColoured,
                     bool bDischarge, int& y);

  // ---- text helpers (legend_sections.cpp) ----------------------------------------
  // Text with the style bits (1 underline, 2 centred on x, 4 superscript) with its top
  // at y; returns the x after it. With drawing off only measures.
  int Text(int x, int y, const std::string& strText, int nStyle = 0);
  int TextWidth(const std::string& strText) const;
  int DrawLabelValue(int x, int y, const std::string& strLabel, double dValue, int nUnitKind,
                     bool bUnderline);
  int UnitText(int x, int y, int nUnitKind);
  const std::string& Cap(int nRow) const;
  // A value that would pass the right edge of the section is shortened by the caller.
  int SectionRight() const { return m_nSectionRight; }
  bool IsSlugTest() const;
  int SolutionCode() const;  // group << 16 | index, 0 without a solution
  std::vector<const CWell*> LegendObservationWells(bool bSkipFirst) const;

  CVeldDoc& m_doc;
  QPainter& m_dc;
  CLegendContext m_ctx;
  CLegendRecord* m_pRecord;
  QFont m_font;
  int cw = 8, lh = 16, th = 14;
  int L = 0, Tp = 0, R = 0, B = 0;  // the page frame
  int T = 1;                        // frame thickness
  int m_nSectionRight = 0;
  bool m_bDraw = true;
  QRect m_rcLegend;
};

}  // namespace veld

// The sections of the printed legend and the text helpers they share. Every section
// runs the same code to measure (drawing off) and to draw, so that a measured height is
// always the height drawn.

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "gui/framework/color_convert.h"
#include "gui/framework/qt_text.h"
#include "gui/views/legend_drawing.h"
#include "gui/views/veld_view.h"
#include "model/report_captions.h"
#include "model/text_page.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "numerics/text_utils.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Case mapping runs on a Unicode string in Qt, so letters outside ASCII are raised too, and the
// result can differ from the input in byte length.
std::string Upper(const std::string& str) {
  return Utf8(str).toUpper().toStdString();
}

// Ten significant digits with trailing zeros dropped: 1234.5 gives "1234.5" and 12345678901 gives
// "1.23456789E+10".
std::string FormatG10(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10G", d);
  return buf;
}

// The root, "...", and the file name with its extension, of a path too wide for its line.
std::string ShortenPath(const std::string& strPath) {
  const std::filesystem::path p(strPath);
  const std::string strSeparator(1, std::filesystem::path::preferred_separator);
  // A path without a drive has an empty root_name, so "/home/a/b.dat" becomes "/.../b.dat". The
  // file name itself is not cut, so the result can still be wider than the line.
  return p.root_name().string() + strSeparator + "..." + strSeparator + p.filename().string();
}

constexpr int kSolutionCritical[] = {kCodeConfinedSlug1792, kCodeConfinedSlug2048, kCodeButler1998,
                                     kCodeSpringerGelhar1991};

}  // namespace

// ---- text helpers -------------------------------------------------------------------

const std::string& CLegendDrawing::Cap(int nRow) const {
  return ReportCaption(nRow, m_ctx.nLanguage);
}

int CLegendDrawing::TextWidth(const std::string& strText) const {
  // Has to use the same font and device as Text, so that a fit test made with this width agrees
  // with the edge Text returns.
  return QFontMetrics(m_dc.font(), m_dc.device()).horizontalAdvance(Utf8(strText));
}

// Returns the right edge of the text, so that calls chain along a line. y is the top of the line,
// not the baseline, and with kTextCentre x is the middle: x 100 and width 41 give a left edge of
// 80 and a return of 121.
int CLegendDrawing::Text(int x, int y, const std::string& strText, int nStyle) {
  const QString str = Utf8(strText);
  const QFontMetrics fm(m_dc.font(), m_dc.device());
  const int w = fm.horizontalAdvance(str);
  const int nLeft = (nStyle & kTextCentre) ? x - w / 2 : x;
  // Measuring leaves here with the same right edge that drawing returns, which keeps both passes
  // on one layout.
  if (!m_bDraw || str.isEmpty()) return nLeft + w;
  const int yTop = (nStyle & kTextSuperscript) ? y - fm.height() / 3 : y;
  m_dc.drawText(nLeft, yTop + fm.ascent(), str);
  if (nStyle & kTextUnderline) {
    const int yLine = yTop + fm.ascent() + std::max(1, fm.underlinePos());
    // The underline borrows the text's colour. The pen is put back because later text and the
    // table rules draw with it.
    const QPen penPrevious = m_dc.pen();
    m_dc.setPen(QPen(penPrevious.color(), std::max(1.0, fm.lineWidth() * 1.0)));
    m_dc.drawLine(nLeft, yLine, nLeft + w, yLine);
    m_dc.setPen(penPrevious);
  }
  // Reached in the drawing pass only, so a measuring pass adds no rectangles. A superscript is
  // recorded at its raised position.
  if (m_pRecord) m_pRecord->texts.push_back(QRect(nLeft, yTop, w, fm.height()));
  return nLeft + w;
}

int CLegendDrawing::UnitText(int x, int y, int nUnitKind) {
  for (const TextPiece& piece : UnitTextPieces(m_doc, nUnitKind)) x = Text(x, y, piece.strText, piece.nStyle);
  return x;
}

// Chains label, value and unit and returns the edge after the last of them. No separator is put
// between label and value, so callers carry it in the label, as in "s(t) = ". With kUnitNone the
// space before the unit is left out as well.
int CLegendDrawing::DrawLabelValue(int x, int y, const std::string& strLabel, double dValue, int nUnitKind,
                                   bool bUnderline) {
  x = Text(x, y, strLabel);
  x = Text(x, y, FormatNumber(dValue, 4), bUnderline ? kTextUnderline : 0);
  if (nUnitKind != kUnitNone) x = UnitText(Text(x, y, " "), y, nUnitKind);
  return x;
}

bool CLegendDrawing::IsSlugTest() const {
  return m_doc.m_nTestType == kTestSlug;
}

int CLegendDrawing::SolutionCode() const {
  // Without a solution the code is 0, which the sections treat as an ordinary code: it takes the
  // default branch in the aquifer data and shows no aquitards.
  return m_doc.m_pSolution ? static_cast<int>(m_doc.m_pSolution->GetCode()) : 0;
}

// ---- title block ---------------------------------------------------------------------

void CLegendDrawing::DrawLegendTitleBlock(int x1, int x2, int mid, int& y) {
  const CVeldDoc& doc = m_doc;
  // A mid of zero or less suppresses the title even when its switch is on. An empty document title
  // falls back to caption 0, which is not raised to capitals.
  if (mid > 0 && doc.m_legendShow[0]) {
    Text(mid, y, doc.m_strTitle.empty() ? Cap(0) : Upper(doc.m_strTitle), kTextUnderline | kTextCentre);
    y += 3 * lh / 2;
  }
  if (!doc.m_legendShow[1]) return;
  int x = Text(x1, y, Cap(kCapDataSet));
  std::string strPath = doc.GetPathName().string();
  if (!strPath.empty()) {
    // x already stands after the caption, so the test covers the room really left on the line.
    if (x + TextWidth(strPath) > SectionRight() - 2 * cw) strPath = ShortenPath(strPath);
    Text(x, y, strPath, kTextUnderline);
  }
  y += lh;
  // A nonzero tNow fixes the printed date and time; with zero the clock is read on each call.
  const std::time_t t = m_ctx.tNow ? m_ctx.tNow : std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  x = Text(x1, y, Cap(kCapDate));
  // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and the remainder: 2024 is stored as
  // 124 and prints as 24.
  Text(x, y, PrintfText("%02d/%02d/%02d", now.tm_mon + 1, now.tm_mday, now.tm_year % 100), kTextUnderline);
  // Equal x1 and x2 mean a one-column layout, here and in the other sections. The second item then
  // needs its own line; otherwise it shares the first one's. y is left on the last line drawn, not
  // below it.
  if (x1 == x2) y += lh;
  x = Text(x2, y, Cap(kCapTime));
  Text(x, y, PrintfText("%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec), kTextUnderline);
}

// ---- project information ---------------------------------------------------------------

bool CLegendDrawing::HasProjectInfo() const {
  const CVeldDoc& d = m_doc;
  return !(d.m_strCompany.empty() && d.m_strClient.empty() && d.m_strProjNo.empty() &&
           d.m_strLocation.empty() && d.m_strTestWell.empty() && d.m_strTestDate.empty());
}

// Returns 0 and leaves y alone when there is nothing to show, otherwise 1 with y on the last line
// drawn.
int CLegendDrawing::DrawLegendProjectInfo(int x1, int x2, int mid, int& y) {
  const CVeldDoc& d = m_doc;
  if (!HasProjectInfo()) return 0;
  Text(mid, y, Cap(kCapProjectInformation), kTextUnderline | kTextCentre);
  y += 3 * lh / 2;
  const int y0 = y;
  // An empty value takes no line, so the items after it close up and the section's height depends
  // on which fields are filled.
  const auto item = [&](int x, int nCaption, const std::string& strValue) {
    if (strValue.empty()) return;
    Text(Text(x, y, Cap(nCaption)), y, strValue, kTextUnderline);
    y += lh;
  };
  item(x1, kCapCompany, d.m_strCompany);
  item(x1, kCapClient, d.m_strClient);
  item(x1, kCapProject, d.m_strProjNo);
  // Last line of the left column, kept before y goes back to the top for the right one. With lh 20
  // and a top of 100, three left items give 140; two right items end at 120, and the larger, 140,
  // becomes the final y.
  const int g = y - lh;
  if (x1 != x2) y = y0;
  item(x2, kCapLocation, d.m_strLocation);
  item(x2, kCapTestWell, d.m_strTestWell);
  // The observation well is named here only while legend switch 4 is off.
  if (!d.m_legendShow[4]) item(x2, 13, d.m_strObsWell);
  item(x2, kCapTestDate, d.m_strTestDate);
  y = std::max(y - lh, g);
  return 1;
}

// ---- aquifer data ----------------------------------------------------------------------

bool CLegendDrawing::ShowsAquiferData() const {
  // Four solutions have no aquifer section. Code 0, no solution, does show it.
  const int nCode = SolutionCode();
  return nCode != kCodeTheis1935Hantush1961 && nCode != kCodeTheis1935Unconfined &&
         nCode != kCodeHantushJacob1955 && nCode != kCodeHantush1960;
}

int CLegendDrawing::DrawLegendAquiferData(int x1, int x2, int mid, int& y) {
  const CVeldDoc& d = m_doc;
  if (!ShowsAquiferData()) return 0;
  Text(mid, y, Cap(kCapAquiferData), kTextUnderline | kTextCentre);
  y += 3 * lh / 2;
  // Measured whole: the box that holds it is sized by what it draws, not by its heading.
  DrawLabelValue(x1, y, Cap(kCapSaturatedThickness), d.m_dThickness, kUnitLength, true);
  if (x1 == x2) y += lh;
  const int nCode = SolutionCode();
  // Draws at the current y without moving it; the line step for one column was made just before. A
  // branch that draws nothing must take that step back.
  const auto second = [&](int nCaption, double dValue, int nUnit) {
    DrawLabelValue(x2, y, Cap(nCaption), dValue, nUnit, true);
  };
  switch (nCode) {
    case kCodeMoench1984Slab:
      second(kCapSlabBlock, d.m_dSlabThickness, kUnitLength);
      break;
    case kCodeMoench1984Sphere:
      second(kCapSphereBlock, d.m_dSphereDiameter, kUnitLength);
      break;
    case kCodeGringartenWitherspoon1972:
    case kCodeGringartenWitherspoon1972Recovery:
    case kCodeOzkanRaghavan1991CH:
      second(kCapFractureLength, d.m_dFractureLength, kUnitLength);
      break;
    case kCodeGringartenRamey1974Horizontal:
    case kCodeGringartenRamey1974Recovery:
      second(kCapFractureRadius, d.m_dFractureRadius, kUnitLength);
      break;
    case kCodeMurdoch1994:
      second(kCapTrenchLength, d.m_dTrenchLength, kUnitLength);
      break;
    default: {
      // Anisotropy is the second item for pumping and slug tests, except under the solutions named
      // here. Other test types get no second item from this branch.
      const bool bPumping = d.m_nTestType == kTestPumping && nCode != kCodeNeuman1974 &&
                            nCode != kCodeQuickNeuman && nCode != kCodeStreltsova1974;
      const bool bSlug = d.m_nTestType == kTestSlug && nCode != kCodeHyder1994Confined &&
                         nCode != kCodeHyder1994ConfinedSkin && nCode != kCodeHyder1994Unconfined &&
                         nCode != kCodeHyder1994UnconfinedSkin;
      if (bPumping || bSlug)
        second(kCapAnisotropy, d.m_dAnisotropy, kUnitNone);
      else if (x1 == x2)
        y -= lh;  // nothing on the line the second item would have used
    }
  }
  // The upper 16 bits of the code decide whether the two aquitard thicknesses follow: 0x00020005
  // shifted right by 16 is 2 and shows them, 0x00010005 does not.
  if ((nCode >> 16) == 2) {
    y += lh;
    DrawLabelValue(x1, y, Cap(kCapAquitardUpper), d.m_dAquitardThickness1, kUnitLength, true);
    if (x1 == x2) y += lh;
    DrawLabelValue(x2, y, Cap(kCapAquitardLower), d.m_dAquitardThickness2, kUnitLength, true);
  }
  return 1;
}

// ---- well data -------------------------------------------------------------------------

std::vector<const CWell*> CLegendDrawing::LegendObservationWells(bool bSkipFirst) const {
  std::vector<const CWell*> wells;
  const auto& list = m_doc.m_observationWells;
  // Residual plots list every observation well; other plots leave out wells whose observations are
  // hidden.
  const bool bAll = IsResidualPlot(m_ctx.nPlotType);
  // A slug test's first well is skipped because DrawLegendWellTables puts it in the first table.
  // Starting at 1 is harmless on an empty list, as the loop then ends at once.
  for (std::size_t i = bSkipFirst ? 1 : 0; i < list.size(); ++i)
    if (bAll || list[i]->m_bShowObservations) wells.push_back(list[i]);
  return wells;
}

void CLegendDrawing::DrawLegendWellData(int x1, int x2, int mid, int& y, int left, int right) {
  const CVeldDoc& d = m_doc;
  const int nObs = static_cast<int>(d.m_observationWells.size());
  std::string strHeading = Cap(24);
  // With a single slug well there is no table to carry its name, so the heading does, using the
  // document's test well name when the well has none.
  if (IsSlugTest() && nObs == 1) {
    const std::string& strName = d.m_observationWells.front()->GetName();
    if (!strName.empty())
      strHeading += " (" + strName + ")";
    else if (!d.m_strTestWell.empty())
      strHeading += " (" + d.m_strTestWell + ")";
  }
  Text(mid, y, strHeading, kTextUnderline | kTextCentre);
  // A pumping test gets the tables only, a slug test with one well the slug data only, and a slug
  // test with several wells both, unless m_bFirstObsWellOnly drops the tables.
  if (!IsSlugTest() || (nObs > 1 && !d.m_bFirstObsWellOnly)) {
    y += 3 * lh / 2;
    DrawLegendWellTables(x1, x2, mid, y, left, right);
  }
  if (IsSlugTest()) {
    y += 3 * lh / 2;
    DrawLegendSlugWell(x1, x2, y);
  }
}

// Lays out one table and leaves y on its last row. The rest of the width after the name column is
// cut into four steps, with X centred on the first, Y on the third and a rule on the second:
// colstart 130 and xRight 530 give 230, 430 and 330.
void CLegendDrawing::DrawWellTable(const std::string& strHeading, int xHeading, int yHeading, int xName,
                                   int xLeft, int xRight, const std::vector<const CWell*>& wells,
                                   int nSymbols, bool bColoured, bool bDischarge, int& y) {
  const QFontMetrics fm(m_dc.font(), m_dc.device());
  // The name column is sized by the font, not by the names, so the columns do not shift with the
  // wells listed; a longer name is not shortened.
  const int W = 12 * fm.horizontalAdvance(QLatin1Char('W'));
  const int nRuleOffset = fm.height() + 1;
  y = yHeading;
  Text(xHeading, y, strHeading, kTextCentre);
  int r = y + nRuleOffset;
  y += lh;
  Text(xName, y, Cap(27));
  const int colstart = xName + W;
  const int step = (xRight - colstart) / 4;
  const std::string strUnit = " (" + m_doc.m_strLengthUnits + ")";
  Text(colstart + step, y, "X" + strUnit, kTextCentre);
  Text(colstart + 3 * step, y, "Y" + strUnit, kTextCentre);
  const auto tableRule = [&](int yy) {
    if (m_bDraw) m_dc.drawLine(xLeft + cw, yy, xRight - cw, yy);
  };
  tableRule(r);
  for (const CWell* pWell : wells) {
    // The rule above this row is worked out from the previous row's y, so it has to be taken
    // before y advances.
    r = y + nRuleOffset;
    y += lh;
    int xText = xName;
    if (nSymbols == kSymbolsAll || (nSymbols == kSymbolsOfRates && pWell->m_bShowRates)) {
      // The symbol as the plot draws it, but never taller than its row's text.
      const double dDeviceScale = CXYPlot::DeviceScale(m_dc.device());
      // Sizes are capped in symbol units and turned into device units afterwards. With a text
      // height of 16 and a device scale of 2 the cap is (8 - 1) / 2 = 3.5, or 7 device units. The
      // inner max keeps a tiny font from giving a negative size.
      const double s = std::min(pWell->m_obsSymbol.nSizeCode * m_ctx.dSymbolScale,
                                std::max(0, fm.height() / 2 - 1) / dDeviceScale);
      const int sDevice = static_cast<int>(std::lround(std::max(0.0, s) * dDeviceScale));
      const QPoint ptCentre(xName + sDevice + 1, y + fm.height() / 2);
      if (m_bDraw) {
        CXYPlot plot;
        plot.DrawSymbol(m_dc, ptCentre.x(), ptCentre.y(), pWell->m_obsSymbol.nCode,
                        m_ctx.bMono ? 0 : pWell->m_obsSymbol.clrColor, s, 1);
        if (m_pRecord)
          m_pRecord->symbols.push_back(QRect(ptCentre - QPoint(sDevice + 1, sDevice + 1),
                                             ptCentre + QPoint(sDevice + 1, sDevice + 1)));
      }
      // The name starts past the symbol's right edge: xName 10 and size 7 put the centre at 18 and
      // the edge at 25, and cw is added to that.
      xText = xName + 2 * sDevice + 1 + cw;
    }
    const QPen penPrevious = m_dc.pen();
    if (bColoured && m_bDraw && !m_ctx.bMono) {
      const COLORREF clr = bDischarge ? pWell->m_dischargeCurve.clrColor : pWell->m_typeCurve.clrColor;
      m_dc.setPen(QColorFromRef(clr));
    }
    Text(xText, y, pWell->GetName());
    // Restored before the coordinates, so the well's colour marks its name alone and the rules
    // keep the table's pen.
    m_dc.setPen(penPrevious);
    Text(colstart + step, y, FormatG10(pWell->GetX()), kTextCentre);
    Text(colstart + 3 * step, y, FormatG10(pWell->GetY()), kTextCentre);
    tableRule(r);
  }
  // With no wells y is still on the column titles, so the table closes directly under them.
  const int yb = y + nRuleOffset;
  tableRule(yb);
  if (m_bDraw)
    for (int x : {xLeft + cw, colstart, colstart + 2 * step, xRight - cw})
      m_dc.drawLine(x, yHeading + nRuleOffset, x, yb);
}

void CLegendDrawing::DrawLegendWellTables(int x1, int x2, int mid, int& y, int left, int right) {
  const CVeldDoc& d = m_doc;
  const bool bOneColumn = x1 == x2;
  const int y0 = y;
  std::vector<const CWell*> first;
  if (IsSlugTest()) {
    if (!d.m_observationWells.empty()) first.push_back(d.m_observationWells.front());
  } else {
    first.assign(d.m_pumpingWells.begin(), d.m_pumpingWells.end());
  }
  // Two columns split the box at mid and set the tables side by side; one column gives each table
  // the whole width and stacks them.
  const int R1 = bOneColumn ? right : mid;
  int y1 = y;
  // Pumping wells carry their rate symbols on the Discharge-Time plot only, in their
  // discharge colours; a slug test's test well is in its curve colour.
  const bool bColoured = IsSlugTest() ? d.m_observationWells.size() > 1 : d.m_pumpingWells.size() > 1;
  DrawWellTable(IsSlugTest() ? Cap(kCapTestWell) : Cap(25), bOneColumn ? mid : (x1 + x2) / 2, y0, x1, left,
                R1, first, m_ctx.nPlotType == kViewDischargeTime ? kSymbolsOfRates : kSymbolsNone, bColoured,
                !IsSlugTest(), y1);
  // Depends on y1 as the first table left it, so that table has to be laid out first, in the
  // measuring pass too.
  const int yHeading2 = bOneColumn ? y1 + 3 * lh / 2 : y0;
  const int L2 = bOneColumn ? left : mid;
  int y2 = yHeading2;
  const bool bSymbols = m_ctx.nPlotType != kViewNormalProbability && m_ctx.nPlotType != kViewDischargeTime;
  DrawWellTable(Cap(26), (x2 + right) / 2, yHeading2, x2, L2, right, LegendObservationWells(IsSlugTest()),
                bSymbols ? kSymbolsAll : kSymbolsNone, d.m_observationWells.size() > 1, false, y2);
  y = std::max(y1, y2);
}

void CLegendDrawing::DrawLegendSlugWell(int x1, int x2, int& y) {
  const CVeldDoc& d = m_doc;
  const bool bOne = x1 == x2;
  const CWell* pWell = d.m_observationWells.empty() ? nullptr : d.m_observationWells.front();
  // Unlike the single items below, a pair ends with y on the next free line, in one column or two.
  const auto pair = [&](int nCapLeft, double dLeft, int nCapRight, double dRight) {
    DrawLabelValue(x1, y, Cap(nCapLeft), dLeft, kUnitLength, true);
    if (bOne) y += lh;
    DrawLabelValue(x2, y, Cap(nCapRight), dRight, kUnitLength, true);
    y += lh;
  };
  pair(kCapInitialDisplacement, d.m_dSlugH0, 29, d.m_dSlugStaticColumn);
  pair(kCapPenetrationDepth, d.m_dSlugScreenBottom, kCapScreenLength, d.m_dSlugScreenLength);
  pair(kCapCasingRadius, d.m_dSlugCasingRadius, kCapWellRadius, d.m_dSlugWellRadius);
  // The rows above each advanced y; the last line drawn is the one before it.
  bool bLine = false;
  // Compares the low 16 bits only, so codes that differ in their upper half are treated alike
  // here.
  if ((SolutionCode() & 0xFFFF) == 1280) {
    DrawLabelValue(x1, y, Cap(kCapSkinRadius), d.m_dSlugSkinRadius, kUnitLength, true);
    bLine = true;
    // Makes room for the porosity in one column. If no porosity follows, the step is taken back
    // below.
    if (bOne) y += lh;
  }
  if (pWell && pWell->m_dGravelPackPorosity > 0.0) {
    DrawLabelValue(x2, y, Cap(kCapGravelPackPorosity), pWell->m_dGravelPackPorosity, kUnitNone, true);
    bLine = true;
  } else if (bLine && bOne) {
    y -= lh;
  }
  // Neither optional item was drawn, so y returns from the free line to the last pair.
  if (!bLine) y -= lh;
}

// ---- solution --------------------------------------------------------------------------

void CLegendDrawing::DrawLegendSolution(int x1, int x2, int mid, int& y) {
  CVeldDoc& d = m_doc;
  Text(mid, y, Cap(kCapSolution), kTextUnderline | kTextCentre);
  y += 3 * lh / 2;
  Text(Text(x1, y, Cap(kCapAquiferModel)), y, d.m_strAquiferType, kTextUnderline);
  const int fm = (L + R) / 2;
  // The solution method moves to x2 only when the midpoint lies strictly between x1 and x2.
  // Otherwise xs equals x1, which is the test for one column from here on.
  const int xs = (x1 < fm && fm < x2) ? x2 : x1;
  if (xs == x1) y += lh;
  const int x = Text(xs, y, Cap(kCapSolutionMethod));
  std::string strName = d.m_strSolutionName;
  if (x + TextWidth(strName) > SectionRight() - 2 * cw && d.m_pSolution)
    strName = d.m_pSolution->GetShortName();
  Text(x, y, strName, kTextUnderline);

  const int n = d.m_nParamCount;
  int w = 0;
  // The widest name sets w for both columns, so that the equals signs line up. Parameters count
  // from 1.
  for (int i = 1; i <= n; ++i) w = std::max(w, TextWidth(d.m_paramNames.At(i)));
  y += 3 * lh / 2;
  const bool bEstimates = IsResidualPlot(m_ctx.nPlotType);
  for (int i = 1; i <= n; ++i) {
    const int xp = (i % 2 == 1) ? x1 : x2;
    Text(xp, y, d.m_paramNames.At(i));
    // Residual plots print the estimates, other plots the current values; either is multiplied by
    // the parameter's factor before printing.
    const double v = (bEstimates ? d.m_paramEstimates.At(i) : d.m_paramValues.At(i)) * d.m_paramFactors.At(i);
    DrawLabelValue(xp + w, y, " = ", v, d.m_paramKinds.At(i), true);
    // Steps after a full row but not after the last parameter, so y stays on the last line: five
    // parameters in two columns step after the second and fourth.
    if ((xp == x2 || x1 == x2) && i < n) y += lh;
  }
  if (!d.m_bWellLoss) return;
  y += 3 * lh / 2;
  const int yst = y;
  Text(Text(x1, y, Cap(kCapStepTestModel)), y, "Jacob-Rorabaugh", kTextUnderline);
  y += lh;
  double dCoefficient = 0.0, dEfficiency = 0.0, t = 0.0;
  d.ComputeWellEfficiency(dCoefficient, dEfficiency, t);
  double dSkin = 0.0, C = 0.0, P = 0.0, a = 0.0, b = 0.0;
  // Without a solution or a pumping well the terms stay zero and the equation below prints with
  // those zeros.
  if (d.m_pSolution && !d.m_pumpingWells.empty())
    d.m_pSolution->CooperJacobLine(d.m_pumpingWells.front()->GetRadius(), dSkin, C, P, a, b);
  int xe = DrawLabelValue(x1, y, Cap(kCapTimeColumn) + " (t) = ", d.m_dWellLossTime, kUnitNone, true);
  xe = Text(Text(xe, y, " " + d.m_strTimeUnits), y, Cap(41));
  Text(xe, y, "cu. " + d.m_strLengthUnits + "/" + d.m_strTimeUnits, kTextUnderline);
  if (xs == x1)
    y += lh;
  else
    y = yst;
  // Builds s(t) = (dCoefficient + a)Q + CQ^P piece by piece: 0.5 and 0.1 give a factor of 0.6 for
  // Q. Each call starts at the edge returned by the one before, and P is raised as the exponent.
  xe = DrawLabelValue(xs, y, "s(t) = ", dCoefficient + a, kUnitNone, true);
  xe = DrawLabelValue(xe, y, "Q + ", C, kUnitNone, true);
  xe = Text(xe, y, "Q");
  Text(xe, y, FormatNumber(P, 4), kTextSuperscript);
  y += lh;
  xe = DrawLabelValue(xs, y, "W.E. = ", dEfficiency, kUnitNone, true);
  Text(xe, y, "% (Q from last step)");
}

// ---- screen legend's solution checks ------------------------------------------------------

bool IsCriticallyDampedSolution(int nCode) {
  // Compares the whole code, upper bits included, so a variant counts only if it is in the list
  // itself.
  return std::find(std::begin(kSolutionCritical), std::end(kSolutionCritical), nCode) !=
         std::end(kSolutionCritical);
}

}  // namespace veld

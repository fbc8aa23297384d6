// The legend entry, the screen legend with its Parameters box, and the four print
// layouts with their separators, header box and logo.

#include "gui/views/legend_drawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "gui/framework/color_convert.h"
#include "gui/framework/dib.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"
#include "gui/views/xy_plot.h"
#include "model/report_captions.h"
#include "model/text_page.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

QFont FontOf(const FontRecord& rec, const QPaintDevice* pDevice) {
  return CXYPlot::DeviceFont(CPlotDrawing::MakeFont(rec.strFaceName, rec.nPointSize, rec.nWeight), pDevice);
}

// The font scaled by f (at least one point or pixel).
QFont ScaledFont(const QFont& font, double f) {
  QFont scaled(font);
  // A font set in points reports a pixel size of -1, so this test keeps each font in the unit it
  // was made with. Pixel sizes are cut to whole numbers: 15 scaled by 0.5 gives 7.
  if (font.pixelSize() > 0)
    scaled.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * f)));
  else
    scaled.setPointSizeF(std::max(1.0, font.pointSizeF() * f));
  return scaled;
}

// The font, made smaller where needed so that the text fits nWidth by nHeight.
QFont FitFont(const QFont& font, const QPaintDevice* pDevice, const QString& str, int nWidth, int nHeight) {
  // Measures and shrinks in turn, because glyph widths do not scale exactly with the font size.
  // Text 200 wide in a room of 100 gives f = 0.5 and a font scaled by 0.49, which the next pass
  // checks. A limit of zero or less counts as no limit in that direction. The pass count ends the
  // loop when the font is already at its smallest and still does not fit.
  QFont fitted(font);
  for (int i = 0; i < 8; ++i) {
    const QFontMetrics fm(fitted, pDevice);
    const double fw = nWidth > 0 ? double(nWidth) / std::max(1, fm.horizontalAdvance(str)) : 1.0;
    const double fh = nHeight > 0 ? double(nHeight) / std::max(1, fm.height()) : 1.0;
    const double f = std::min(fw, fh);
    if (f >= 1.0) break;
    fitted = ScaledFont(fitted, f * 0.98);
  }
  return fitted;
}

}  // namespace

CLegendContext PlotLegendContext(const QPainter& dc, const QRect& rcPlot, int nCharWidth, int nLineHeight,
                                 int nPlotType, const std::array<int, 11>& viewState) {
  CLegendContext ctx;
  ctx.rcPlot = rcPlot;
  ctx.nAxisCharWidth = nCharWidth;
  ctx.nAxisLineHeight = nLineHeight;
  ctx.nPlotType = nPlotType;
  ctx.viewState = viewState;
  // A painter that is not active has no device, hence the null test before the depth is read.
  ctx.bMono = dc.device() != nullptr && dc.device()->depth() == 1;
  return ctx;
}

// The context is copied, but the document, the painter and the optional record are held by
// reference or pointer and must outlive this object.
CLegendDrawing::CLegendDrawing(CVeldDoc& doc, QPainter& dc, const CLegendContext& ctx, CLegendRecord* pRecord)
    : m_doc(doc), m_dc(dc), m_ctx(ctx), m_pRecord(pRecord) {
  L = ctx.rcFrame.left();
  Tp = ctx.rcFrame.top();
  R = ctx.rcFrame.right();
  B = ctx.rcFrame.bottom();
  m_nSectionRight = R;
}

void CLegendDrawing::DrawAnnotation() {
  const QFont font = FontOf(m_doc.m_fontLegend, m_dc.device());
  if (font.family().isEmpty() && font.pointSizeF() <= 0 && font.pixelSize() <= 0) return;
  // The save and restore pair keeps the legend's font, pen and background mode from leaking into
  // whatever the caller draws next.
  m_dc.save();
  SetLegendFont(font);
  if (!m_ctx.bPrinting) {
    DrawScreenLegend();
  } else {
    // Ruled lines are one unit wide; thicker ones are built from T parallel lines, so a wider pen
    // would make them run into the text.
    m_dc.setPen(QPen(m_ctx.bMono ? QColor(Qt::black) : QColorFromRef(0), 1));
    m_dc.setBackgroundMode(Qt::TransparentMode);
    if (m_doc.m_bShowLogo == kLegendCustomFrame)
      m_ctx.bLandscape ? DrawFramedLegendLandscape() : DrawFramedLegend();
    else
      m_ctx.bLandscape ? DrawPrintLegendLandscape() : DrawPrintLegend();
  }
  m_dc.restore();
}

// Sets the font together with the three measures the layouts are computed from. Assigning m_font
// or the painter's font alone would leave cw, lh and th describing another font. The lower bound
// of 1 keeps steps and gaps from collapsing to zero.
void CLegendDrawing::SetLegendFont(const QFont& font) {
  m_font = font;
  m_dc.setFont(m_font);
  const QFontMetrics fm(m_font, m_dc.device());
  cw = std::max(1, fm.averageCharWidth());
  lh = std::max(1, fm.lineSpacing());
  th = std::max(1, fm.height());
}

// A true result means cw, lh and th have changed, so the caller must measure again. With nNeed =
// 500 and nHeight = 400 the factor is 0.98 * 400 / 500 = 0.784. The floor of 0.3 also covers a
// height of zero or less.
bool CLegendDrawing::ShrinkLegendFont(int nNeed, int nHeight) {
  if (nNeed <= nHeight || nNeed <= 0) return false;
  SetLegendFont(ScaledFont(m_font, std::max(0.3, 0.98 * nHeight / nNeed)));
  return true;
}

int CLegendDrawing::MeasureLegendSection(int x1, int x2, Section nSection) {
  return MeasureSection(BoxSection{nSection, x1, x2, 5});
}

// Since y starts at lh, the result is one line more than the distance the section moves y: with lh
// = 16 and a move of 48 it is 64. PlaceBox relies on that extra line, and on 0 for a section with
// nothing to show. Font and m_nSectionRight must be those of the final drawing.
int CLegendDrawing::MeasureSection(const BoxSection& s) {
  // The whole section runs without drawing, so that the height is the one drawn.
  const bool bDraw = m_bDraw;
  m_bDraw = false;
  int y = lh;
  const int nResult = RunSection(s, y);
  m_bDraw = bDraw;
  return nResult ? y : 0;
}

// Runs one section at y; 0 when it had nothing to show.
int CLegendDrawing::RunSection(const BoxSection& s, int& y) {
  // The title block, the well data and the solution report 1 whatever they find, so the layouts
  // test their switches before asking for them.
  switch (s.nSection) {
    case kTitleBlock:
      DrawLegendTitleBlock(s.x1, s.x2, s.mid, y);
      return 1;
    case kProjectInfo:
      return DrawLegendProjectInfo(s.x1, s.x2, s.mid, y);
    case kAquiferData:
      return DrawLegendAquiferData(s.x1, s.x2, s.mid, y);
    case kWellData: {
      // The tables run from the box's left edge (two columns: to its right edge).
      const int left = s.x1 - 2 * cw;
      DrawLegendWellData(s.x1, s.x2, s.mid, y, left, m_nSectionRight);
      return 1;
    }
    case kSolution:
      DrawLegendSolution(s.x1, s.x2, s.mid, y);
      return 1;
  }
  return 0;
}

// ---- ruled lines --------------------------------------------------------------------

void CLegendDrawing::Rule(int x1, int y1, int x2, int y2) {
  // A measuring run leaves no trace in the record either; otherwise each trial of a layout would
  // add its rules again.
  if (!m_bDraw) return;
  m_dc.drawLine(x1, y1, x2, y2);
  if (m_pRecord) m_pRecord->rules.push_back(QLine(x1, y1, x2, y2));
}

// Draws n rectangles, each one unit inside the last, which together look like one thick frame.
// With L = 100 and n = 6 the left side covers 100 to 105, so contents have to start beyond that.
void CLegendDrawing::NestedRects(const QRect& rc, int n) {
  for (int i = 0; i < n; ++i) {
    const int l = rc.left() + i, t = rc.top() + i, r = rc.right() - i, b = rc.bottom() - i;
    Rule(l, t, r, t);
    Rule(r, t, r, b);
    Rule(r, b, l, b);
    Rule(l, b, l, t);
  }
}

// Moves y from the top of the last line written to the top of the next one and centres the rule in
// the blank between. With y = 100, nGap = 32 and th = 14 the blank runs from 114 to 132 and the
// rule lies at 123. The position is returned because the standard portrait box ends at its last
// separator.
int CLegendDrawing::DrawLegendSeparator(int xl, int xr, int& y, int nGap) {
  y += nGap;
  const int ys = y - (nGap - th) / 2;
  // T = 3 gives k = -1, 0, 1 and T = 1 gives 0 alone, so the rule stays centred on ys.
  for (int k = -T / 2; k < -T / 2 + T; ++k) Rule(xl, ys + k, xr, ys + k);
  return ys;
}

void CLegendDrawing::PlaceBox(const std::vector<BoxSection>& sections, const BoxStyle& style, int xl, int xr,
                              int yTop, int yBottom) {
  // Set ahead of the measuring, since the well data section is run with this edge.
  m_nSectionRight = xr;
  // Shrinking is meant for this box alone; the saved font is put back at the end so that the next
  // box starts at full size.
  const QFont fontBox = m_font;
  const int nHeight = yBottom - yTop;
  std::vector<BoxSection> shown;
  int n = 0, y = yTop, nStep = 0;
  for (int nTry = 0; nTry < 6; ++nTry) {
    shown.clear();
    int nTotal = 0;
    for (const BoxSection& s : sections) {
      const int h = MeasureSection(s);
      if (h <= 0) continue;
      shown.push_back(s);
      nTotal += h;
    }
    if (shown.empty()) return;  // an empty box keeps its frame only
    n = static_cast<int>(shown.size());
    y = yTop + lh / 2;
    // nGap counts half lines: 4 with lh = 16 is a step of 32, which leaves about one blank line.
    nStep = style.nGap * lh / 2;  // from the last line of one section to the first of the next
    if (style.bSpread) {
      // The free height is shared: half a gap above the first section, a gap and a line
      // between sections.
      // A full box still keeps half a line around its separators.
      const int gap = std::max(lh / 2, (nHeight - nTotal) / n);
      y = yTop + gap / 2;
      nStep = gap + lh;
    }
    // A section's measured height counts its last line; each step adds what the stacked
    // sections take beyond it. Sections that would overrun the box get a smaller font.
    const int nNeed = (y - yTop) + nTotal + (n - 1) * (nStep - lh);
    if (!ShrinkLegendFont(nNeed, nHeight)) break;
  }
  if (m_pRecord) m_pRecord->boxes.push_back(QRect(QPoint(xl, yTop), QPoint(xr, yBottom)));
  m_dc.save();
  // Whatever would not fit stays inside its box.
  m_dc.setClipRect(QRect(QPoint(xl, yTop), QPoint(xr, yBottom)));
  for (int i = 0; i < n; ++i) {
    RunSection(shown[i], y);
    // No step follows the last section, so y still stands at its last line for the test after the
    // loop.
    if (i + 1 == n) break;
    if (style.bSeparators)
      DrawLegendSeparator(xl, xr, y, nStep);
    else
      y += nStep;
  }
  m_dc.restore();
  if (y > yBottom && m_pRecord) m_pRecord->bOverflow = true;
  // Has to follow the restore, which would otherwise bring back the painter font in force at the
  // save while cw, lh and th belonged to another.
  SetLegendFont(fontBox);
}

// ---- standard layouts ---------------------------------------------------------------

void CLegendDrawing::DrawPrintLegend() {
  const auto& show = m_doc.m_legendShow;
  // The shadow switch, show[5], is not asked: a shadow without any section draws nothing.
  if (!show[0] && !show[1] && !show[2] && !show[3] && !show[4] && !m_doc.m_bSolutionChosen) return;
  T = 1;
  int yt = 0, ys = 0;
  // The whole box is laid out afresh on each run, because a smaller font changes cw and lh and
  // with them the edges and columns. It is run with drawing off until the height fits, then once
  // with drawing on.
  const auto run = [&] {
    // Taken from the frame's width and not from R, which this line overwrites; otherwise R would
    // creep left with each run. The cw left free on the right is where the shadow goes.
    R = L + m_ctx.rcFrame.width() - cw;
    m_nSectionRight = R;
    const int mid = (L + R) / 2, x1 = L + 2 * cw, x2 = mid + 2 * cw;
    int y = m_ctx.rcPlot.bottom() + 5 * m_ctx.nAxisLineHeight;
    // The same centring as in DrawLegendSeparator for a gap of two lines, so the space above the
    // first section matches the space below a separator.
    yt = y - (2 * lh - th) / 2;
    Rule(L, yt, R, yt);
    ys = yt;
    // Each section is followed by its separator; a section with nothing to show has none.
    const auto section = [&](bool bOn, Section nSection, int sx1, int sx2) {
      if (!bOn) return;
      BoxSection s{nSection, sx1, sx2, mid};
      if (RunSection(s, y)) ys = DrawLegendSeparator(L, R, y, 2 * lh);
    };
    section(show[0] || show[1], kTitleBlock, x1, x2);
    section(show[2] != 0, kProjectInfo, x1, x1);
    section(show[3] != 0, kAquiferData, x1, x2);
    section(show[4] != 0, kWellData, x1, x2);
    section(m_doc.m_bSolutionChosen != 0, kSolution, x1, x2);
  };
  // A box taller than the page below the plot is written smaller, so that it ends on the
  // page (its shadow too).
  m_bDraw = false;
  for (int nTry = 0; nTry < 6; ++nTry) {
    run();
    const int nShadow = show[5] ? cw : 0;
    // ys is the last separator and therefore the bottom of the box. The shadow reaches cw below it
    // and counts towards the height.
    if (!ShrinkLegendFont(ys + nShadow - yt, B - yt)) break;
  }
  m_bDraw = true;
  run();
  // The sides wait until the run is over, because ys is known only then.
  Rule(L, yt, L, ys);
  Rule(R, yt, R, ys);
  if (m_pRecord) {
    m_pRecord->boxes.push_back(QRect(QPoint(L, yt), QPoint(R, ys)));
    if (ys > B) m_pRecord->bOverflow = true;
  }
  // Each pass moves one unit right and down, giving a band cw thick below and to the right. It
  // bypasses Rule, so the record does not list the shadow among the ruled lines.
  if (show[5])
    for (int i = 1; i <= cw; ++i) {
      m_dc.drawLine(L + i, ys + i, R + i, ys + i);
      m_dc.drawLine(R + i, ys + i, R + i, yt + i);
    }
}

void CLegendDrawing::DrawPrintLegendLandscape() {
  const auto& show = m_doc.m_legendShow;
  T = 3;
  NestedRects(QRect(QPoint(L, Tp), QPoint(R, B)), T);
  // The dividers hang on the plot and the axis font, so shrinking the legend font in a box does
  // not move them.
  const int yDiv = m_ctx.rcPlot.bottom() + 4 * m_ctx.nAxisLineHeight;
  const int xDiv = m_ctx.rcPlot.right() + 8 * m_ctx.nAxisCharWidth;
  for (int k = -T / 2; k < -T / 2 + T; ++k) {
    Rule(L, yDiv + k, R, yDiv + k);
    Rule(xDiv + k, Tp, xDiv + k, yDiv);
  }
  // Upper box, right of the plot: one column but for the title block.
  const int mu = (xDiv + R) / 2, ux1 = xDiv + 2 * cw, ux2 = mu + 2 * cw;
  std::vector<BoxSection> upper;
  if (show[0] || show[1]) upper.push_back({kTitleBlock, ux1, ux2, mu});
  if (show[2]) upper.push_back({kProjectInfo, ux1, ux1, mu});
  if (m_doc.m_bSolutionChosen) upper.push_back({kSolution, ux1, ux1, mu});
  // The insets of T keep the clip rectangle off the frame and the dividers. The third style value
  // is not used when the free height is spread.
  PlaceBox(upper, {true, true, 0}, xDiv + T, R - T, Tp + T, yDiv - T);
  // Lower box, under the plot, across the page.
  const int ml = (L + R) / 2, lx1 = L + 2 * cw, lx2 = ml + 2 * cw;
  std::vector<BoxSection> lower;
  if (show[3]) lower.push_back({kAquiferData, lx1, lx2, ml});
  if (show[4]) lower.push_back({kWellData, lx1, lx2, ml});
  PlaceBox(lower, {true, true, 0}, L + T, R - T, yDiv + T, B - T);
}

// ---- framed layouts -----------------------------------------------------------------

void CLegendDrawing::DrawFramedLegend() {
  const auto& show = m_doc.m_legendShow;
  T = 3;
  // The frame starts two axis lines above the plot; the strip between the page top and yf is left
  // for the header box.
  const int yf = m_ctx.rcPlot.top() - 2 * m_ctx.nAxisLineHeight;
  const int yDiv = m_ctx.rcPlot.bottom() + 4 * m_ctx.nAxisLineHeight;
  NestedRects(QRect(QPoint(L, yf), QPoint(R, B)), 2 * T);
  if (show[0] || show[2]) DrawLegendHeaderBox(yf);
  const int mid = (L + R) / 2, q = (L + mid) / 2;
  Rule(L, yDiv, R, yDiv);
  Rule(mid, yDiv, mid, B);
  // Left half: the time stamp and the solution.
  std::vector<BoxSection> left;
  // In the framed layouts the title itself goes into the header box, so show[1] alone calls for
  // this section.
  if (show[1]) left.push_back({kTitleBlock, L + 2 * cw, q + 2 * cw, -1});
  if (m_doc.m_bSolutionChosen) left.push_back({kSolution, L + 2 * cw, q + 2 * cw, q});
  // The logo keeps the lower-left corner.
  PlaceBox(left, {false, false, 4}, L + 2 * T, mid, yDiv, LogoTop());
  // Right half: aquifer and well data in one column.
  const int q2 = (mid + R) / 2, rx1 = mid + 2 * cw;
  std::vector<BoxSection> right;
  if (show[3]) right.push_back({kAquiferData, rx1, q2 + 2 * cw, q2});
  if (show[4]) right.push_back({kWellData, rx1, rx1, q2});
  PlaceBox(right, {false, false, 4}, mid, R - 2 * T, yDiv, B - 2 * T);
  // Uses the same inset as LogoTop, so the logo lands in the strip that the left box left free.
  DrawLegendLogo(7);
}

void CLegendDrawing::DrawFramedLegendLandscape() {
  const auto& show = m_doc.m_legendShow;
  T = 3;
  const int yf = m_ctx.rcPlot.top() - 2 * m_ctx.nAxisLineHeight;
  NestedRects(QRect(QPoint(L, yf), QPoint(R, B)), 2 * T);
  if (show[0] || show[2]) DrawLegendHeaderBox(yf);
  const int xDiv = m_ctx.rcPlot.right() + 8 * m_ctx.nAxisCharWidth;
  // Unlike the standard landscape page, the divider runs the full height of the frame, and a
  // single column takes all sections.
  for (int k = -T / 2; k < -T / 2 + T; ++k) Rule(xDiv + k, B, xDiv + k, yf);
  const int mr = (xDiv + R) / 2, x1 = xDiv + 2 * cw, x2 = mr + 2 * cw;
  std::vector<BoxSection> column;
  if (show[1]) column.push_back({kTitleBlock, x1, x2, -1});
  if (m_doc.m_bSolutionChosen) column.push_back({kSolution, x1, x1, mr});
  if (show[3]) column.push_back({kAquiferData, x1, x1, mr});
  if (show[4]) column.push_back({kWellData, x1, x1, mr});
  // The logo keeps the lower-right corner.
  PlaceBox(column, {false, true, 4}, xDiv + T, R - 2 * T, yf + 2 * T, LogoTop());
  DrawLegendLogo(9);
}

void CLegendDrawing::DrawLegendHeaderBox(int yb) {
  const CVeldDoc& d = m_doc;
  const auto& show = d.m_legendShow;
  // The box appears when there is a title to show or when all four project fields are filled. Once
  // it appears, each part below goes by its switch alone: with no title text the caption Cap(0) is
  // printed in its place.
  const bool bTitle = show[0] && !d.m_strTitle.empty();
  const bool bInfo = show[2] && !d.m_strCompany.empty() && !d.m_strClient.empty() && !d.m_strProjNo.empty() &&
                     !d.m_strLocation.empty();
  if (!bTitle && !bInfo) return;
  // Three sides are enough, since the frame around the plot, which starts at yb, closes the box
  // below.
  for (int i = 0; i < 2 * T; ++i) {
    Rule(L + i, yb, L + i, Tp + i);
    Rule(L + i, Tp + i, R - i, Tp + i);
    Rule(R - i, Tp + i, R - i, yb);
  }
  // Landscape divides the strip evenly into one title row and two rows of cells: a strip of 240
  // gives rows of 80. Portrait sizes its rows by the fonts.
  const int third = (yb - Tp) / 3;
  const int cx = (L + R) / 2;
  const int nInside = 2 * T + 1;  // clear of the frame's lines
  int y = Tp;
  const QFont fontPrevious = m_dc.font();
  if (show[0]) {
    QFont fontTitle = FontOf(d.m_fontLegendTitle, m_dc.device());
    const std::string& strTitle = d.m_strTitle.empty() ? Cap(0) : d.m_strTitle;
    const int hT = QFontMetrics(fontTitle, m_dc.device()).height();
    y = m_ctx.bLandscape ? Tp + third : Tp + 3 * hT / 2;
    // A title too large for its row or too wide for the page is written smaller.
    fontTitle = FitFont(fontTitle, m_dc.device(), QString::fromStdString(strTitle),
                        R - L - 2 * nInside - 2 * cw, y - 2 - (Tp + nInside));
    m_dc.setFont(fontTitle);
    const int h = QFontMetrics(fontTitle, m_dc.device()).height();
    // Aims for a quarter of the text height below the title, but not above the frame's inner edge.
    // With Tp = 0, y = 60, h = 40 and T = 3 the candidates are 10, 7 and 18, and 10 is taken. The
    // outer min comes last, so the title ends clear of the rule, whose topmost line is at y - 1.
    const int yTitle = std::min(std::max(y - 5 * h / 4, Tp + nInside), y - 2 - h);
    Text(cx, yTitle, strTitle, kTextCentre);
    m_dc.setFont(fontPrevious);
  }
  if (show[2]) {
    const QFont fontInfo = FontOf(d.m_fontProjInfo, m_dc.device());
    const QFont fontLabel = ScaledFont(fontInfo, 0.5);
    const int hP = QFontMetrics(fontInfo, m_dc.device()).height();
    const int s = m_ctx.bLandscape ? third : 3 * hP / 2;
    for (int k = -1; k <= 1; ++k) {
      Rule(L, y + k, R, y + k);
      Rule(L, y + s + k, R, y + s + k);
      Rule(cx + k, y, cx + k, yb);
    }
    const int nLabelDy = (m_ctx.bLandscape ? (lh - th) + T : T) + 2;
    // One width serves both columns; the margin is counted twice here, which covers the frame's
    // lines on either side.
    const int nCellWidth = cx - L - 2 * cw - 2 * nInside;
    const auto cell = [&](int x, int yCell, int nCaption, const std::string& strValue) {
      m_dc.setFont(fontLabel);
      Text(x, yCell + nLabelDy, Cap(nCaption));
      // The value sits at the bottom of its cell, as large as the cell lets it be.
      const QFont fontValue =
          FitFont(fontInfo, m_dc.device(), QString::fromStdString(strValue), nCellWidth, s - T - 4);
      m_dc.setFont(fontValue);
      const int h = QFontMetrics(fontValue, m_dc.device()).height();
      Text(x, yCell + s - h - T, strValue);
    };
    cell(L + 2 * cw + nInside, y, 1, d.m_strCompany);
    cell(cx + 2 * cw, y, 2, d.m_strClient);
    y += s;
    cell(L + 2 * cw + nInside, y, kCapProject, d.m_strProjNo);
    cell(cx + 2 * cw, y, kCapLocation, d.m_strLocation);
    // The cells changed the painter's font directly, without touching cw and lh, so the legend
    // font must return before the sections are drawn.
    m_dc.setFont(fontPrevious);
  }
}

QSize CLegendDrawing::LogoSize() const {
  QRect rc;
  if (!m_ctx.bPrinting || !m_ctx.pLogo || !m_ctx.pLogo->GetDimensions(rc)) return QSize();
  const QPaintDevice* pDevice = m_dc.device();
  // The height is corrected for devices whose two resolutions differ. A logo of 100 by 50 at scale
  // 4 on 600 by 300 dpi becomes 400 by 100 and keeps its shape on paper.
  return QSize(rc.width() * m_ctx.nPrintScale, rc.height() * pDevice->logicalDpiY() /
                                                   std::max(1, pDevice->logicalDpiX()) * m_ctx.nPrintScale);
}

int CLegendDrawing::LogoTop() const {
  // The boxes beside the logo end above it, so that it covers no text.
  const QSize size = LogoSize();
  // Counts the inset twice, once below the logo and once above. With T = 3 and a logo 100 high the
  // boxes end at B - 118 and the logo starts at B - 109. Without a logo they end at the frame's
  // inner edge.
  return size.isValid() ? B - size.height() - 2 * (2 * T + 3) : B - 2 * T;
}

void CLegendDrawing::DrawLegendLogo(int nCorner) {
  const QSize size = LogoSize();
  if (!size.isValid()) return;
  // Must stay equal to the inset that LogoTop allows for, or the logo would move into the box
  // above it.
  const int inset = 2 * T + 3;
  const int h = size.height(), w = size.width();
  const QRect rcDest = nCorner == 7
                           ? QRect(QPoint(L + inset, B - h - inset), QPoint(L + inset + w, B - inset))
                           : QRect(QPoint(R - w - inset, B - h - inset), QPoint(R - inset, B - inset));
  m_ctx.pLogo->Paint(m_dc, rcDest);
  if (m_pRecord) m_pRecord->rcLogo = rcDest;
}

// ---- screen legend ------------------------------------------------------------------

void CLegendDrawing::DrawScreenLegend() {
  CVeldDoc& d = m_doc;
  m_dc.setPen(m_ctx.bMono ? QColor(Qt::black) : QColorFromRef(d.m_clrLegend));
  m_dc.setBackgroundMode(Qt::TransparentMode);
  const QRect& rcPlot = m_ctx.rcPlot;
  const int xs = rcPlot.right() + 6 * cw, xt = xs + 2 * cw;
  // r is the right edge of the frame to be drawn at the end. It starts at a minimum width, and
  // track pushes it out for longer texts.
  int r = xt + 20 * cw;
  int y = rcPlot.top();
  // Symbols centre on the middle of the capitals.
  const QFontMetrics fmText(m_dc.font(), m_dc.device());
  // The distance from the top of a text line to the middle of its capitals: ascent 12 and capital
  // height 10 give 7.
  const int hI = fmText.ascent() - static_cast<int>(fmText.capHeight() / 2);
  const auto track = [&](int xEnd) { r = std::max(r, xEnd + 2 * cw); };
  const auto& vs = m_ctx.viewState;
  bool bAny = false;
  CXYPlot plot;
  const auto symbol = [&](const CWell& well, int yy) {
    const WellSymbol& s = well.m_obsSymbol;
    plot.DrawSymbol(m_dc, xs + s.nSizeCode, yy + hI, s.nCode, m_ctx.bMono ? 0 : s.clrColor, s.nSizeCode, 1);
    // The text starts after the symbol's full width, so a larger symbol pushes its name right:
    // size 4 with cw = 8 gives xs + 16.
    return xs + 2 * s.nSizeCode + cw;
  };
  const QPen penText = m_dc.pen();
  if (m_ctx.nPlotType == kViewDischargeTime && vs[0] && d.m_nRatePeriods > 0) {
    track(Text(xs, y, "Pumping Wells", kTextUnderline));
    y += 5 * lh / 4;
    // Names take their curve's colour when there are several wells to tell apart; a lone well
    // keeps the legend's colour.
    const bool bColoured = d.m_pumpingWells.size() > 1 && !m_ctx.bMono;
    for (const CWell* pWell : d.m_pumpingWells) {
      if (!pWell->m_bShowRates) continue;
      const int x = symbol(*pWell, y);
      if (bColoured) m_dc.setPen(QColorFromRef(pWell->m_dischargeCurve.clrColor));
      track(Text(x, y, pWell->GetName()));
      m_dc.setPen(penText);
      y += lh;
    }
    bAny = true;
  } else if (m_ctx.nPlotType != kViewNormalProbability && m_ctx.nPlotType != kViewDischargeTime && vs[0] &&
             d.m_nObservations > 0) {
    track(Text(xs, y, "Obs. Wells", kTextUnderline));
    y += 5 * lh / 4;
    const bool bColoured = d.m_observationWells.size() > 1 && !m_ctx.bMono;
    const bool bAll = IsResidualPlot(m_ctx.nPlotType);
    for (std::size_t i = 0; i < d.m_observationWells.size(); ++i) {
      const CWell& well = *d.m_observationWells[i];
      // Tests the position in the list and not the number of names written, so a first well that
      // is skipped is not replaced by the next.
      if (d.m_bFirstObsWellOnly && i > 0) break;
      if (!bAll && !well.m_bShowObservations) continue;
      // Wells with something in the upper 16 bits of m_nPenetration are listed only if the
      // solution has m_bSecondAquiferWells set, or if there is no solution.
      if (d.m_pSolution && !d.m_pSolution->m_bSecondAquiferWells && (well.m_nPenetration >> 16) != 0)
        continue;
      // The points the plots draw: a well held at constant head has its rate periods as well.
      if (well.GetPointCount() < 1 && !d.m_bForwardSolution) continue;
      // A forward solution gets no symbols, so its names start at the left edge.
      const int x = d.m_bForwardSolution ? xs : symbol(well, y);
      if (bColoured) m_dc.setPen(QColorFromRef(well.m_typeCurve.clrColor));
      track(Text(x, y, well.GetName()));
      m_dc.setPen(penText);
      y += lh;
    }
    bAny = true;
  }
  if (d.m_bDataValid && d.m_bSolutionChosen && (vs[2] || vs[3] || vs[4])) {
    if (bAny) y += lh / 2;
    track(Text(xs, y, "Aquifer Model", kTextUnderline));
    y += 5 * lh / 4;
    track(Text(xt, y, d.m_strAquiferType));
    y += 3 * lh / 2;
    track(Text(xs, y, "Solution", kTextUnderline));
    y += 5 * lh / 4;
    track(Text(xt, y, d.m_strSolutionName));
    if (IsCriticallyDampedSolution(SolutionCode())) {
      y += lh;
      track(Text(xt, y,
                 PrintfText("Critically damped when C(D)=%d", m_ctx.viewState[kViewShowButlerCD] ? 2 : 1)));
    }
    // Must run before the next two lines, which read the m_rcLegend it sets. That rectangle
    // already includes the right margin, so it does not go through track.
    DrawParametersBox(xt, y + 3 * lh / 2);
    r = std::max(r, m_rcLegend.right());
    y = m_rcLegend.bottom();
    const int k = d.m_nFamilyParam;
    // Parameters are numbered from 1, so 0 means no family; the range is checked before At(k) is
    // used.
    if (k > 0 && k <= d.m_nParamCount && vs[3] && d.m_nFamilyMode == 1) {
      y += lh / 2;
      track(Text(xs, y, d.m_paramNames.At(k) + " Curves", kTextUnderline));
      // The displayed value is the stored one times its factor: a value of 2 with factor 3 gives
      // 6, and an upper multiplier of 10 shows 60.
      const double v = d.m_paramValues.At(k) * d.m_paramFactors.At(k);
      y += 5 * lh / 4;
      track(DrawLabelValue(xt, y, "Upper: ", d.m_dFamilyUpperMultiplier * v, d.m_paramKinds.At(k), false));
      y += lh;
      track(DrawLabelValue(xt, y, "Lower: ", d.m_dFamilyLowerMultiplier * v, d.m_paramKinds.At(k), false));
      y += lh;
    }
    bAny = true;
  }
  if (!bAny || m_ctx.bMetafile) return;
  // The frame comes last because r and y are final only now. Grey above and to the left with white
  // below and to the right makes it look sunken. It consists of lines without a fill, so the text
  // inside stays visible.
  const int xl = xs - cw, yt = rcPlot.top(), yb = y;
  const QPen penSaved = m_dc.pen();
  m_dc.setPen(QPen(QColor(128, 128, 128), 1));
  for (int i = 1; i <= 3; ++i) {
    m_dc.drawLine(r + i, yt - i, xl - i, yt - i);
    m_dc.drawLine(xl - i, yt - i, xl - i, yb + 1 + i);
  }
  m_dc.setPen(QPen(Qt::white, 1));
  for (int i = 1; i <= 3; ++i) {
    m_dc.drawLine(r + i, yt - i, r + i, yb + i);
    m_dc.drawLine(r + i, yb + i, xl - i, yb + i);
  }
  m_dc.setPen(penSaved);
}

void CLegendDrawing::DrawParametersBox(int x0, int y0) {
  CVeldDoc& d = m_doc;
  Text(x0 - 2 * cw, y0, "Parameters", kTextUnderline);
  int y = y0 + 5 * lh / 4;
  const int n = d.m_pSolution
                    ? std::min(d.m_pSolution->GetParameterCount(m_ctx.nPlotType, d), d.m_nParamCount)
                    : d.m_nParamCount;
  const bool bDerived = !IsResidualPlot(m_ctx.nPlotType);
  // Called ahead of the loops because nRecord, which bounds the name widths and the second group
  // of rows, depends on its count. Residual plots leave these rows out.
  const int nDerived = bDerived && d.m_pSolution ? d.m_pSolution->ReportDerivedParameters(d) : 0;
  const int nRecord = d.m_nParamCount + nDerived;
  int w = 0;
  // Takes in the names of rows that are not printed too, so the equals signs line up in one column
  // whatever n is.
  for (int i = 1; i <= nRecord; ++i) w = std::max(w, TextWidth(d.m_paramNames.At(i)));
  int nRight = 0;
  const auto row = [&](int i) {
    Text(x0, y, d.m_paramNames.At(i));
    nRight = std::max(nRight, DrawLabelValue(x0 + w, y, " = ", d.m_paramValues.At(i) * d.m_paramFactors.At(i),
                                             d.m_paramKinds.At(i), false));
    y += lh;
  };
  for (int i = 1; i <= n; ++i) row(i);
  // Derived parameters follow directly after the first m_nParamCount entries. With 5 parameters, n
  // = 3 and 2 derived ones, the rows printed are 1 to 3 and then 6 and 7.
  for (int i = d.m_nParamCount + 1; i <= nRecord; ++i) row(i);
  m_rcLegend = QRect(QPoint(x0, y0), QPoint(nRight > 0 ? nRight + 2 * cw : x0, y));
}

}  // namespace veld

/*
 * Adapts a QPainter to the text sink that a page draws through, so the page deals in rows while
 * pixel positions are worked out here. DrawTextPage builds a sink, lets CTextPage draw into it and
 * hands back the line total and, on request, the row texts. The sink measures with the font the
 * painter has at construction, so the font must be set before that.
 */
#include "gui/views/text_page_painter.h"

#include <algorithm>

#include "gui/framework/color_convert.h"
#include "gui/framework/qt_text.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"

namespace veld {

CPainterTextSink::CPainterTextSink(QPainter& painter, int nTop)
    : m_painter(painter), m_metrics(painter.font(), painter.device()), m_nTop(nTop) {}

int CPainterTextSink::CharWidth() const {
  return std::max(1, m_metrics.averageCharWidth());
}

int CPainterTextSink::TextWidth(const std::string& strText) const {
  return m_metrics.horizontalAdvance(Utf8(strText));
}

void CPainterTextSink::DrawText(int nRow, int x, const std::string& strText, int nStyle) {
  const QString str = Utf8(strText);
  const int w = m_metrics.horizontalAdvance(str);
  const int h = m_metrics.height();
  const int nLine = m_metrics.lineSpacing();
  int y = RowTop(nRow);
  // With a line spacing of 30, a superscript rises by 10 and a subscript drops by 20.
  if (nStyle & kTextSuperscript) y -= nLine / 3;
  if (nStyle & kTextSubscript) y += 2 * nLine / 3;
  const int nLeft = (nStyle & kTextCentre) ? x - w / 2 : x;
  m_painter.drawText(nLeft, y + m_metrics.ascent(), str);
  if (nStyle & kTextUnderline) {
    const QPen penPrevious = m_painter.pen();
    // The underline takes the text's colour at width 1; the old pen is put back so that later
    // items keep theirs.
    m_painter.setPen(QPen(penPrevious.color(), 1));
    m_painter.drawLine(nLeft, y + h, nLeft + w, y + h);
    m_painter.setPen(penPrevious);
  }
  // The bounds keep a negative row from indexing the list and a huge one from growing it; the text
  // itself is drawn either way.
  if (nRow >= 0 && nRow < 65536) {
    if (m_rowTexts.size() <= nRow) m_rowTexts.resize(nRow + 1);
    m_rowTexts[nRow] += str;
  }
}

void CPainterTextSink::DrawRule(int nRow, int x1, int x2) {
  const int y = RowTop(nRow) + m_metrics.lineSpacing() / 2;
  m_painter.drawLine(x1, y, x2, y);
}

// The colour lives in the painter's pen, so rules drawn later take it too. The previous colour is
// returned so that a caller can restore it.
COLORREF CPainterTextSink::SetTextColor(COLORREF clr) {
  QPen pen = m_painter.pen();
  const COLORREF clrPrevious = ColorRefFromQColor(pen.color());
  pen.setColor(QColorFromRef(clr));
  m_painter.setPen(pen);
  return clrPrevious;
}

QFont ReportFont(const CVeldDoc& doc) {
  const FontRecord& rec = doc.m_fontReport;
  QFont font(Utf8(rec.strFaceName));
  // A size of zero or less leaves Qt's default size in place.
  if (rec.nPointSize > 0) font.setPointSize(rec.nPointSize);
  // A weight of 0 becomes 100.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(rec.nWeight, 100, 900)));
  return font;
}

int DrawTextPage(QPainter& painter, CVeldDoc& doc, int nViewMode, const TextPageLayout& layout, int nTop,
                 QStringList* pRowTexts) {
  // The save and restore pair keeps the page's pen changes from reaching the caller's painter.
  painter.save();
  CPainterTextSink sink(painter, nTop);
  // The Error Log keeps the painter's colour; its red block sets its own.
  if (nViewMode != kViewErrorLog) sink.SetTextColor(doc.m_clrReport);
  CTextPage page(sink, doc, layout);
  const int nTotal = page.DrawPage(nViewMode);
  painter.restore();
  if (pRowTexts) *pRowTexts = sink.RowTexts();
  return nTotal;
}

}  // namespace veld

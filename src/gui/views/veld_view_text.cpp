// The text pages on the screen: the view hands the page drawing its painter in the
// report font and the line window of the scroll position, and keeps the page's line
// total for scrolling.

#include <QPainter>
#include <algorithm>

#include "gui/views/text_page_painter.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"

namespace veld {

TextPageLayout CVeldView::PrepareTextPage(QPainter& painter) const {
  painter.setFont(ReportFont(m_doc));
  painter.setPen(palette().color(QPalette::Text));
  const QFontMetrics metrics(painter.font(), painter.device());
  TextPageLayout layout;
  layout.nLeft = metrics.averageCharWidth() * 2;
  layout.nPageWidth = ClientRect().width() - 2 * layout.nLeft;
  layout.nLanguage = m_pHost ? m_pHost->GetReportLanguage() : 0;
  return layout;
}

void CVeldView::DrawTextPageView(QPainter& painter) {
  TextPageLayout layout = PrepareTextPage(painter);
  const QFontMetrics metrics(painter.font(), painter.device());
  const int nLineHeight = std::max(1, metrics.lineSpacing());
  m_nLineHeight = nLineHeight;
  m_nLinesPerPage = std::max(1, ClientRect().height() / nLineHeight);
  layout.nScrollLines = m_nScrollY;
  layout.nLinesPerPage = m_nLinesPerPage;
  // Row 0 at the top of the window: a line scrolled above it leaves nothing behind.
  const int nTotal = DrawTextPage(painter, m_doc, m_nViewMode, layout, 0, &m_paintedLines);
  // The total is the last line's index: the bar reaches it. A page with nothing to
  // show keeps the line count of the last one.
  if (nTotal >= 0) SetTextLineCount(nTotal + 1);
}

}  // namespace veld

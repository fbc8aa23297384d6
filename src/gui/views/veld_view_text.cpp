// The text pages on the screen: the view hands the page drawing its painter in the
// report font and the line window of the scroll position, and keeps the page's line
// total for scrolling.

#include <QPainter>
#include <algorithm>

#include "gui/views/text_page_painter.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"

namespace veld {

void CVeldView::DrawTextPageView(QPainter& painter) {
  painter.setFont(ReportFont(m_doc));
  painter.setPen(palette().color(QPalette::Text));
  const QFontMetrics metrics(painter.font(), painter.device());
  const int nLineHeight = std::max(1, metrics.lineSpacing());
  m_nLinesPerPage = std::max(1, height() / nLineHeight);
  TextPageLayout layout;
  layout.nLeft = metrics.averageCharWidth() * 2;
  layout.nPageWidth = width() - 2 * layout.nLeft;
  layout.nScrollLines = m_nScrollY;
  layout.nLinesPerPage = m_nLinesPerPage;
  layout.nLanguage = m_pHost ? m_pHost->GetReportLanguage() : 0;
  const int nTop = nLineHeight / 2;
  const int nTotal = DrawTextPage(painter, m_doc, m_nViewMode, layout, nTop, &m_paintedLines);
  // A page with nothing to show keeps the line total of the last one.
  if (nTotal >= 0) m_nTextLines = nTotal;
}

}  // namespace veld

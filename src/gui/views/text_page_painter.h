#pragma once
// The text pages drawn with a QPainter: the sink that places, raises, lowers, centres
// and underlines the page's items in the painter's font, so that one page drawing
// serves the screen, the printer and images.

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include "model/text_page.h"

namespace veld {

class CVeldDoc;

class CPainterTextSink : public ITextSink {
public:
  // Row 0 has its top at nTop; rows are the font's line spacing apart. The painter's
  // font is the page's font.
  CPainterTextSink(QPainter& painter, int nTop);

  int CharWidth() const override;
  int TextWidth(const std::string& strText) const override;
  void DrawText(int nRow, int x, const std::string& strText, int nStyle) override;
  void DrawRule(int nRow, int x1, int x2) override;
  COLORREF SetTextColor(COLORREF clr) override;

  int LineHeight() const { return m_metrics.lineSpacing(); }
  // The text drawn on each row, items joined in drawing order (for the view's record
  // of what it painted).
  const QStringList& RowTexts() const { return m_rowTexts; }

private:
  int RowTop(int nRow) const { return m_nTop + nRow * m_metrics.lineSpacing(); }

  QPainter& m_painter;
  QFontMetrics m_metrics;
  int m_nTop;
  QStringList m_rowTexts;
};

// The font of the text pages from the data set's report font record.
QFont ReportFont(const CVeldDoc& doc);

// Draws the text page of a view mode (15 Diagnostics, 16 Report, 17 Error Log) with the
// painter's font: Report and Diagnostics in the report colour, the Error Log in the
// painter's pen colour. Returns the page's total number of lines, or -1 when the page
// has nothing to show. pRowTexts, when given, receives the text of each drawn row.
int DrawTextPage(QPainter& painter, CVeldDoc& doc, int nViewMode, const TextPageLayout& layout, int nTop,
                 QStringList* pRowTexts = nullptr);

}  // namespace veld

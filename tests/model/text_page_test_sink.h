#pragma once
// A text sink that records what a text page asks to draw: every item with its row,
// x, text, style and colour, and every rule. Each character is nCharWidth units wide,
// so positions read in character widths.

#include <map>
#include <string>
#include <vector>

#include "model/text_page.h"

namespace veld {

struct RecordedItem {
  int nRow;
  int x;
  std::string strText;
  int nStyle;
  COLORREF clr;
};

class CRecordingTextSink : public ITextSink {
public:
  explicit CRecordingTextSink(int nCharWidth = 1) : m_nCharWidth(nCharWidth) {}

  int CharWidth() const override { return m_nCharWidth; }
  int TextWidth(const std::string& strText) const override {
    int n = 0;
    for (unsigned char ch : strText)
      if ((ch & 0xC0) != 0x80) ++n;  // one per UTF-8 code point
    return n * m_nCharWidth;
  }
  void DrawText(int nRow, int x, const std::string& strText, int nStyle) override {
    m_items.push_back({nRow, x, strText, nStyle, m_clr});
  }
  void DrawRule(int nRow, int x1, int x2) override {
    m_rules.push_back(nRow);
    m_nRuleWidth = x2 - x1;
  }
  COLORREF SetTextColor(COLORREF clr) override {
    const COLORREF clrPrevious = m_clr;
    m_clr = clr;
    return clrPrevious;
  }

  // The items of a row joined in drawing order.
  std::string RowText(int nRow) const {
    std::string str;
    for (const RecordedItem& it : m_items)
      if (it.nRow == nRow) str += it.strText;
    return str;
  }
  // Every row's joined text.
  std::map<int, std::string> Rows() const {
    std::map<int, std::string> rows;
    for (const RecordedItem& it : m_items) rows[it.nRow] += it.strText;
    return rows;
  }
  // The first row whose joined text equals the text; -1 when none.
  int FindRow(const std::string& strText) const {
    for (const auto& [nRow, str] : Rows())
      if (str == strText) return nRow;
    return -1;
  }
  // The first item with the text; null when none.
  const RecordedItem* FindItem(const std::string& strText) const {
    for (const RecordedItem& it : m_items)
      if (it.strText == strText) return &it;
    return nullptr;
  }
  bool HasRule(int nRow) const {
    for (int n : m_rules)
      if (n == nRow) return true;
    return false;
  }

  std::vector<RecordedItem> m_items;
  std::vector<int> m_rules;
  int m_nRuleWidth = 0;
  COLORREF m_clr = 0;

private:
  int m_nCharWidth;
};

// The Report of the document recorded at a fixed moment, 100 characters wide.
inline CRecordingTextSink RecordReport(CVeldDoc& doc) {
  CRecordingTextSink sink;
  TextPageLayout layout;
  layout.nPageWidth = 100;
  layout.tNow = 1765530000;
  CTextPage page(sink, doc, layout);
  page.DrawReport();
  return sink;
}

}  // namespace veld

#pragma once
// Any bytes opened as a data set, and then what the views show of it: the data check,
// the axes each plot scales to, and the report, diagnostics and error-log pages drawn
// through a text sink; and the preferences a new data set is made from. Shared by the
// libFuzzer targets and the core test that replays their corpora.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data_set_bytes.h"
#include "model/doc_profile.h"
#include "model/text_page.h"
#include "model/veld_doc.h"

namespace veld {

// Measures every character alike and keeps nothing: the pages only have to draw.
class CFuzzTextSink : public ITextSink {
public:
  int CharWidth() const override { return 8; }
  int TextWidth(const std::string& strText) const override { return 8 * static_cast<int>(strText.size()); }
  void DrawText(int nRow, int x, const std::string& strText, int nStyle) override {
    m_nItems += 1 + (nRow ^ x ^ nStyle) % 2 + static_cast<int>(strText.size() % 2);
  }
  void DrawRule(int nRow, int x1, int x2) override { m_nItems += (nRow ^ x1 ^ x2) % 2; }
  COLORREF SetTextColor(COLORREF clr) override {
    const COLORREF clrPrevious = m_clr;
    m_clr = clr;
    return clrPrevious;
  }
  long m_nItems = 0;

private:
  COLORREF m_clr = 0;
};

// The views of a document that was read: the pages drawn on the screen and on paper.
inline void ShowViews(CVeldDoc& doc) {
  doc.CheckErrors();
  for (int nPlot : {1, 2, 6, 7, 8, 9, 10, 11}) doc.AutoScaleAxes(nPlot);
  for (bool bPrinting : {false, true}) {
    CFuzzTextSink sink;
    TextPageLayout layout;
    layout.nLeft = 16;
    layout.nPageWidth = 640;
    layout.nLinesPerPage = 60;
    layout.bPrinting = bPrinting;
    layout.tNow = 1;
    CTextPage page(sink, doc, layout);
    page.DrawErrorLogPage();
    page.DrawReport();
    page.DrawDiagnostics();
  }
}

// A data set that reads to its end is shown; the sanitizers judge the showing.
inline void ShowViewsAfterOpen(const std::uint8_t* pData, std::size_t nSize) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  if (LoadDataSetBytes(doc, std::vector<std::uint8_t>(pData, pData + nSize))) ShowViews(doc);
}

// Preferences as the user's settings file may hold them after a hand edit: each line of
// the bytes is the text of the next entry a new document reads; a new data set is made
// from them, checked, shown, saved and read back.
inline bool CheckProfileBytes(const std::uint8_t* pData, std::size_t nSize) {
  CMemoryProfile profile;
  const std::string strBytes(reinterpret_cast<const char*>(pData), nSize);
  std::size_t nPos = 0;
  for (const ProfileEntry& e : DocumentProfileEntries()) {
    if (nPos > strBytes.size()) break;
    std::size_t nEnd = strBytes.find('\n', nPos);
    if (nEnd == std::string::npos) nEnd = strBytes.size();
    profile.WriteProfileString(e.pszSection, e.pszKey, strBytes.substr(nPos, nEnd - nPos));
    nPos = nEnd + 1;
  }
  CRecordingUi ui;
  CVeldDoc doc(ui, profile);
  doc.OnNewDocument();
  ShowViews(doc);
  if (!doc.CanSave()) return true;
  CArchive ar;
  doc.Serialize(ar);
  if (ar.GetBuffer().empty()) return true;
  CRecordingUi ui2;
  CVeldDoc again(ui2, profile);
  return LoadDataSetBytes(again, ar.TakeBuffer());
}

}  // namespace veld

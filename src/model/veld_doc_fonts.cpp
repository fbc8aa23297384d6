// The document's display fonts, the status-bar balloon and the entries of the
// new-data-set chooser.

#include "model/veld_doc.h"

namespace veld {

namespace {

// The status-bar pane of the solution indicator, counted from 0 (the message pane,
// the status, test-type and solution indicators).
constexpr int kSolutionIndicatorPane = 3;

}  // namespace

// The table is built on the first call and shared afterwards, so the reference stays valid for the
// program's lifetime. NewDataSetKindFromChoice recognises a choice by pieces of text such as "Slug
// Test" or "VELDORAN for DOS"; an entry reworded without them would create a default data set.
const std::vector<NewDataSetEntry>& NewDataSetEntries() {
  static const std::vector<NewDataSetEntry> entries = {
      {"Default", "Creates a data set with default values. Modify the data set using options in the Edit menu."},
      {"Pumping Test Wizard",
       "Helps you create a data set for a single-well or multiwell pumping test and import pressure transducer "
       "data."},
      {"Constant-Head Test Wizard",
       "Helps you create a data set for a constant-head test and import pressure transducer data."},
      {"Slug Test Wizard",
       "Helps you create a data set for a single-well or multiwell slug test and import pressure transducer data."},
      {"Forward Solution Wizard", "Helps you create a data set for the predictive simulation of a pumping test."},
      {"Import VELDORAN for DOS Wizard", "Helps you import a data set created with a DOS version of VELDORAN."},
  };
  return entries;
}

// ---- fonts and balloon ----------------------------------------------------------------------

std::array<FontRecord*, 6> CVeldDoc::FontRecords() {
  return {&m_fontReport, &m_fontAxes, &m_fontLegend, &m_fontLegendTitle, &m_fontProjInfo, &m_fontCurve};
}

// Pixel heights depend on the first view's vertical resolution. Without a view, or with a
// resolution of 0 or less, the heights keep their earlier values.
void CVeldDoc::CreatePlotFonts() {
  const IDocObserver* pView = GetFirstView();
  if (!pView) return;
  const int nDpi = pView->GetLogPixelsY();
  if (nDpi <= 0) return;
  for (FontRecord* p : FontRecords()) p->nScreenHeight = FontHeightFromPoints(p->nPointSize, nDpi);
}

// With an anchor the balloon points at that screen position and the request's pane keeps its
// initial value; without one it points at the solution indicator. The result is 1 in either case.
int CVeldDoc::ShowBalloonTip(const std::string& strText, std::optional<ScreenPoint> ptAnchor) {
  BalloonRequest rq;
  rq.strText = strText;
  rq.ptAnchor = ptAnchor;
  if (!ptAnchor) rq.nStatusPane = kSolutionIndicatorPane;
  rq.nPlacement = 1;
  rq.bIcon = true;
  rq.bSound = true;
  rq.nDelayMs = 100;
  rq.nDisplayMs = 30000;
  m_ui.ShowBalloonTip(rq);
  return 1;
}

}  // namespace veld

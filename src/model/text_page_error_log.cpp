// The Error Log page: the messages of the data check in red, the getting-started tips
// and a short summary of the data set. All its texts are English in every language.

#include <string>

#include "model/text_page.h"
#include "model/veld_doc.h"
#include "model/well.h"

namespace veld {

namespace {

// COLORREF keeps red in its lowest byte, the reverse of the usual RRGGBB notation.
inline constexpr COLORREF kErrorRed = 0x0000FF;  // RGB(255, 0, 0)

// One tip line: its indent in character widths and its text; a numbered step when
// nStep is not 0.
struct TipLine {
  int nIndent;
  int nStep;
  // Goes through PrintfText only for a numbered step, so that text needs exactly one %d; the text
  // of an unnumbered tip is drawn as it stands.
  const char* pText;
};

constexpr TipLine kTips[] = {
    {5, 1, "%d.  Enter Test Data"},
    {10, 0, "Choose options from the Edit menu to enter or modify test data."},
    {5, 2, "%d.  Perform Diagnostic Analyses (Optional)"},
    {10, 0, "Choose diagnostic flow plot and derivative plot options from the View menu."},
    {5, 3, "%d.  Perform Curve Matching or Prediction"},
    {10, 0,
     "Choose the Solution or Toolbox options from the Match menu to perform forward solution analyses "
     "(prediction)."},
    {10, 0, "Choose the Automatic, Visual or Toolbox options from the Match menu to perform curve matching."},
    {5, 4, "%d.  Analysis of Residuals (Optional)"},
    {10, 0,
     "Choose residual plot and diagnostic report options from View menu to evaluate automatic curve fit."},
    {5, 5, "%d.  Reporting"},
    {10, 0, "Choose Format option from View menu to customize appearance of plots and reports."},
    {10, 0, "Choose Print Preview and Print options from File menu to obtain hardcopy output."},
};

}  // namespace

// Draws from a line counter that starts at minus the scrolled lines and returns the last line with
// that offset added back, so the result does not depend on the scroll position.
int CTextPage::DrawErrorLogPage() {
  const CVeldDoc& doc = m_doc;
  const int cw = m_nCharWidth;
  const int x0 = m_layout.nLeft, x1 = x0 + 5 * cw, x2 = x0 + 10 * cw;
  int L = -m_layout.nScrollLines;
  DrawLineAt(x0, L, "The Error Log identifies errors detected in your data set.", 0);
  DrawLineAt(x0, ++L, "Choose this view when you see the \"Check Errors\" indicator on the status bar.", 0);

  // The previous colour is kept because the tips and the summary below are drawn in it again.
  const COLORREF clrPrevious = m_sink.SetTextColor(kErrorRed);
  // Without a test type the data errors are mostly consequences of the missing type;
  // the heading stands only over errors that are listed.
  const bool bDataErrors = doc.m_nTestType != kTestNone;
  // Counts exactly the messages listed below. Without a test type, 3 entries in m_errorList and
  // none in m_obsDataList give n = 0, so no heading appears.
  const std::size_t n = (bDataErrors ? doc.m_errorList.size() : 0) + doc.m_obsDataList.size();
  if (n > 0) {
    L += 2;
    DrawLineAt(x1, L, "Correct The Following Errors Before Proceeding With Analysis", kTextUnderline);
    if (bDataErrors)
      for (const std::string& str : doc.m_errorList) DrawLineAt(x2, ++L, str, 0);
    for (const std::string& str : doc.m_obsDataList) DrawLineAt(x2, ++L, str, 0);
  } else if (doc.m_errorList.empty()) {
    // Needs an empty m_errorList as well as n = 0: errors held back for want of a test type must
    // not be reported as a data set without errors.
    L += 2;
    DrawLineAt(x1, L, "No errors detected in data set.", 0);
  }
  // Must come after the last message and before the tips, or the rest of the page would turn red.
  m_sink.SetTextColor(clrPrevious);

  L += 2;
  DrawLineAt(x0, L, "Tips for Analyzing Aquifer Tests with VELDORAN for Windows", kTextUnderline);
  // Table order is page order, and the indent is scaled by the character width so that it follows
  // the font.
  for (const TipLine& tip : kTips)
    DrawLineAt(x0 + tip.nIndent * cw, ++L, tip.nStep ? PrintfText(tip.pText, tip.nStep) : tip.pText, 0);

  // Without a test type neither branch runs, and the summary has no heading.
  if (doc.m_nTestType == kTestSlug) {
    L += 2;
    DrawLineAt(x0, L, "Data Set Summary", kTextUnderline);
    DrawLineAt(x1, ++L, "Slug Test", 0);
  } else if (doc.m_nTestType == kTestPumping || doc.m_nTestType == kTestConstantHead) {
    L += 2;
    DrawLineAt(x0, L, "Data Set Summary", kTextUnderline);
    DrawLineAt(x1, ++L, doc.m_nTestType == kTestPumping ? "Pumping Test" : "Constant-Head Test", 0);
    DrawIntegerLine(x1, ++L, "No. of pumping wells:  ", static_cast<int>(doc.m_pumpingWells.size()),
                    kUnitNone);
    // The period lines describe the first pumping well alone, and front() needs a list that is not
    // empty.
    if (!doc.m_pumpingWells.empty()) {
      const CWell& pw = *doc.m_pumpingWells.front();
      DrawIntegerLine(x1, ++L, "No. of pumping periods (" + pw.GetName() + "):  ", pw.GetRateCount(),
                      kUnitNone);
      // An index of 0 means that the well has no recovery period.
      if (pw.m_nRecoveryIndex != 0)
        DrawIntegerLine(x1, ++L, "First recovery period (" + pw.GetName() + "):  ", pw.m_nRecoveryIndex,
                        kUnitNone);
    }
    DrawIntegerLine(x1, ++L, "No. of observation wells:  ", static_cast<int>(doc.m_observationWells.size()),
                    kUnitNone);
  }
  // Applies to each test type, slug tests included; the ranges are left out when there is no well
  // to take them from.
  if (!doc.m_observationWells.empty()) {
    // The cast makes the argument match %ld, whatever integer type the count has.
    DrawLineAt(x1, ++L, PrintfText("Total no. of observations:  %ld", static_cast<long>(doc.m_nObservations)),
               0);
    DrawLineAt(x1, ++L,
               PrintfText("Range of time readings in obs. well(s):  %g to %g %s", doc.m_dTimeMin,
                          doc.m_dTimeMax, doc.m_strTimeUnits.c_str()),
               0);
    DrawLineAt(x1, ++L,
               PrintfText("Range of displacement readings in obs. well(s):  %g to %g %s", doc.m_dDispMin,
                          doc.m_dDispMax, doc.m_strLengthUnits.c_str()),
               0);
  }
  return L + m_layout.nScrollLines;
}

}  // namespace veld

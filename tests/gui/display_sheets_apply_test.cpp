// Every display sheet's change is applied by the document: View > Options, Format
// Plot and Format Report (each by Apply and by OK), File > Page Setup and the page
// setup batch printing copies. Each must mark the data set modified, tell the views
// with its own hint, and leave every other part of the data set as it was.

#include <QtTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../model/doc_test_helpers.h"
#include "gui/framework/command_ids.h"
#include "gui/framework/number_edit.h"
#include "gui/views/format_plot_sheet.h"
#include "gui/views/format_report_sheet.h"
#include "gui/views/page_setup_sheet.h"
#include "gui/views/veld_print.h"
#include "gui/views/veld_view.h"
#include "gui/views/view_options_sheet.h"
#include "language_host.h"
#include "model/display_formats.h"
#include "model/doc_observer.h"
#include "with_modal.h"

using namespace veld;

namespace {

// Records the hints the document sends.
struct CHintRecorder : IDocObserver {
  // Keeps every hint in order of arrival, so a change that notifies twice leaves two entries and
  // fails the test's check for exactly one.
  void OnUpdate(int nHint) override { hints.push_back(nHint); }
  std::vector<int> hints;
};

// The parts of a data set a display sheet may reach, taken whole.
struct DocParts {
  // The members are held by value: a snapshot taken before a change stays as it was while the
  // document moves on, and two snapshots can be compared afterwards.
  ViewStateRecord viewState;
  CurveSettings curves;
  AxisSettings axes;
  PlotStyle style;
  PageSettings page;
  std::vector<std::string> texts;  // annotations and units
  std::vector<double> namedValues;
  int nTestType = 0;
  std::uint32_t nSolution = 0;

  // Texts go in by position, so both snapshots list them in the same order and one vector
  // comparison covers them all. A text left out of this list could change without the test
  // noticing.
  explicit DocParts(const CVeldDoc& d)
      : viewState(d.ViewState()),
        curves(d.Curves()),
        axes(d.Axes()),
        style(d.Style()),
        page(d.Page()),
        texts{d.m_strTitle,         d.m_strCompany,      d.m_strClient,         d.m_strProjNo,
              d.m_strLocation,      d.m_strTestWell,     d.m_strObsWell,        d.m_strTestDate,
              d.m_strNotes,         d.m_strLengthUnits,  d.m_strTimeUnits,      d.m_strRateUnits,
              d.m_strRateVolumeUnits, d.m_strRateTimeUnits, d.m_strRateUnitText, d.m_strHyKUnits,
              d.m_strKLengthUnits,  d.m_strKTimeUnits},
        namedValues(d.m_namedValues.begin(), d.m_namedValues.end()),
        nTestType(d.m_nTestType),
        nSolution(d.GetSolutionCode()) {}
};

// Each part has its own bit, so sets combine with |: axes, style and page give 4 + 8 + 16 = 28. A
// new part needs the next free power of two and its own check in Unexpected.
enum Part { kViewStatePart = 1, kCurvesPart = 2, kAxesPart = 4, kStylePart = 8, kPagePart = 16 };

// The parts outside nMayChange that differ, by name; the parts inside that do not.
std::string Unexpected(const DocParts& a, const DocParts& b, int nMayChange, int nMustChange) {
  // An empty result means the change kept to its bounds. With nMayChange 3 and nMustChange 2, a
  // changed view state passes, unchanged curve settings add " unchanged:curve settings", and a
  // changed plot style adds " changed:plot style".
  std::string s;
  const auto check = [&](int nPart, bool bSame, const char* pName) {
    // The two tests are independent: a part in nMayChange but not in nMustChange passes either
    // way, which suits a change that may or may not touch it.
    if (!(nMayChange & nPart) && !bSame) s += std::string(" changed:") + pName;
    if ((nMustChange & nPart) && bSame) s += std::string(" unchanged:") + pName;
  };
  check(kViewStatePart, a.viewState == b.viewState, "view state");
  check(kCurvesPart, a.curves == b.curves, "curve settings");
  check(kAxesPart, a.axes == b.axes, "axis settings");
  check(kStylePart, a.style == b.style, "plot style");
  check(kPagePart, a.page == b.page, "page settings");
  // These have no bit in Part, so no case can permit them: any difference in texts, parameters,
  // test type or solution is reported whatever the masks say.
  if (a.texts != b.texts) s += " changed:annotations or units";
  if (a.namedValues != b.namedValues) s += " changed:parameters";
  if (a.nTestType != b.nTestType || a.nSolution != b.nSolution) s += " changed:test or solution";
  return s;
}

struct SheetCase {
  const char* pName;
  int nMode;        // the view mode the sheet is opened on
  int nHint;        // the hint the document sends
  int nMayChange;   // the parts of the data set the change may reach
  // Zero where OK is pressed without an edit: nothing has to differ then, yet the modified flag
  // and the hint are still required.
  int nMustChange;  // and the ones it does reach
  std::function<void(CVeldView&)> apply;
};

// The example pumping test in a view that has drawn its plot once.
struct Fixture {
  // A constructor cannot fail a Qt test by returning early as QVERIFY does, so a missing example
  // ends the program through qFatal.
  Fixture() {
    if (f.m_doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr") != 1)
      qFatal("example data set missing");
    view.SetHost(&host);
    view.resize(700, 500);
  }
  // Grabbing forces a paint without the window being shown, and the second pass handles events
  // which that paint queued. Run before the snapshot, it keeps the effects of the first drawing
  // out of the comparison.
  void Settle() {
    QCoreApplication::processEvents();
    view.grab();
    QCoreApplication::processEvents();
  }
  // The order matters: the view is built on the document in f, so f has to come first. Destruction
  // runs in reverse, and the view goes before the host and the document it refers to.
  CDocFixture f;
  CLanguageHost host;
  CVeldView view{f.m_doc};
};

// Carries a record's address through the integer parameter of a sheet message. The records are
// locals of the calling lambdas, so the address is valid only until that lambda returns.
std::intptr_t Record(void* p) {
  return reinterpret_cast<std::intptr_t>(p);
}

// Built once, on the first call. The lambdas capture nothing and work on the view handed to them,
// so each can run against a new fixture.
const std::vector<SheetCase>& Cases() {
  static const std::vector<SheetCase> cases{
      {"View > Options, Apply", kViewDisplacementTime, kHintRecomputeCurves, kViewStatePart | kCurvesPart,
       kCurvesPart,
       [](CVeldView& v) {
         CViewOptions o;
         // The record starts from the current options, so only the two fields set below differ
         // from what the view already has.
         v.GetViewOptions(o);
         o.nCurveResolution = 150;
         o.dCriticalU = 0.02;
         v.OnSheetMessage(kMsgApplyViewOptions, 0, Record(&o));
       }},
      {"View > Options, OK", kViewDisplacementTime, kHintRecomputeCurves, kViewStatePart | kCurvesPart, 0,
       [](CVeldView& v) {
         // The first function opens the sheet through its menu command, the second presses OK on
         // it with nothing edited.
         WithModal<CViewOptionsSheet>([&] { v.OnCommand(ID_VIEW_OPTIONS); },
                                      [](CViewOptionsSheet& sheet) { sheet.OnOK(); });
       }},
      {"Format Plot, Apply", kViewDisplacementTime, kHintErase, kAxesPart | kStylePart | kPagePart,
       kAxesPart | kStylePart | kPagePart,
       [](CVeldView& v) {
         CPlotFormat f;
         // The three edits below must together reach axes, style and page, since this case names
         // all three as parts that have to change.
         v.GetAxisSettings(f);
         f.x.nLabelSpacing = 2;
         f.clrAxes = 255;
         f.legendShow[5] = 0;
         v.OnSheetMessage(kMsgApplyPlotFormat, 0, Record(&f));
       }},
      {"Format Plot, OK", kViewDisplacementTime, kHintErase, kAxesPart | kStylePart | kPagePart, 0,
       [](CVeldView& v) {
         WithModal<CFormatPlotSheet>([&] { v.OnCommand(ID_VIEW_FORMAT); },
                                     [](CFormatPlotSheet& sheet) { sheet.OnOK(); });
       }},
      {"Format Report, Apply", kViewReport, kHintErase, kStylePart | kPagePart, kStylePart | kPagePart,
       [](CVeldView& v) {
         CReportFormat f;
         v.GetReportFormat(f);
         f.clrText = 255;
         f.HeaderLeft = "left";
         v.OnSheetMessage(kMsgApplyReportFormat, 0, Record(&f));
       }},
      {"Format Report, OK", kViewReport, kHintErase, kStylePart | kPagePart, 0,
       [](CVeldView& v) {
         WithModal<CFormatReportSheet>([&] { v.OnCommand(ID_VIEW_FORMAT); },
                                       [](CFormatReportSheet& sheet) { sheet.OnOK(); });
       }},
      {"File > Page Setup, OK", kViewReport, kHintErase, kPagePart, kPagePart,
       [](CVeldView& v) {
         WithModal<CPageSetupSheet>([&] { v.OnCommand(ID_FILE_PAGE_SETUP); },
                                    [](CPageSetupSheet& sheet) {
                                      // Unlike the other OK cases this one types a new value
                                      // first, so the page settings are required to change.
                                      sheet.MarginsPage().Edit(0)->setText(QStringLiteral("1.25"));
                                      sheet.OnOK();
                                    });
       }},
      {"Batch Print, the active data set's page setup", kViewDisplacementTime, kHintErase, kPagePart, kPagePart,
       [](CVeldView& v) {
         // No sheet takes part here: the settings to copy come from an altered copy of the
         // document's own page, and the result goes straight to the document.
         CVeldDoc& d = v.GetDocument();
         PageSettings source = d.Page();
         source.m_dLeftMargin = 1.5;
         source.m_bShowFooter = 0;
         PageSettings page = d.Page();
         page.TakePageSetup(source);
         d.ApplyPageSettings(page);
       }},
  };
  return cases;
}

}  // namespace

class CDisplaySheetsApplyTest : public QObject {
  Q_OBJECT
private slots:
  void eachSheetChangesItsOwnPartsMarksModifiedAndSendsItsHint();
};

void CDisplaySheetsApplyTest::eachSheetChangesItsOwnPartsMarksModifiedAndSendsItsHint() {
  for (const SheetCase& c : Cases()) {
    // A new document and view for every case, so one case's changes cannot hide or cause a
    // difference in the next.
    Fixture v;
    CVeldDoc& d = v.f.m_doc;
    if (IsPlotMode(c.nMode))
      v.view.SetPlotMode(c.nMode);
    else
      v.view.SetTextMode(c.nMode);
    v.Settle();
    CHintRecorder recorder;
    // Attached only after the view has settled, and the flag is cleared next, so the hint and the
    // modified mark seen later come from the change under test.
    d.AddObserver(&recorder);
    d.SetModifiedFlag(false);
    const DocParts before(d);
    c.apply(v.view);
    const DocParts after(d);
    // Detached before the checks because a failing QVERIFY2 returns at once, and the recorder is
    // destroyed before the document that would still point to it.
    d.RemoveObserver(&recorder);
    const std::string strName = c.pName;
    QVERIFY2(d.IsModified(), (strName + ": not marked modified").c_str());
    QVERIFY2(recorder.hints.size() == 1 && recorder.hints.front() == c.nHint,
             (strName + ": not told with its hint").c_str());
    const std::string strUnexpected = Unexpected(before, after, c.nMayChange, c.nMustChange);
    QVERIFY2(strUnexpected.empty(), (strName + ":" + strUnexpected).c_str());
    SetForceYLabelRotation(0);
  }
}

QTEST_MAIN(CDisplaySheetsApplyTest)
#include "display_sheets_apply_test.moc"

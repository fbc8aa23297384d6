// The view's sheets and dialogs: View > Zoom, View > Format on a plot and on the
// Report, View > Options and its pages, each driven offscreen, with their Apply
// and Revert checked on what the view draws.

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>

#include "../model/doc_test_helpers.h"
#include "gui/framework/balloon_tip.h"
#include "gui/framework/command_ids.h"
#include "gui/framework/number_edit.h"
#include "gui/views/format_choosers.h"
#include "gui/views/format_plot_sheet.h"
#include "gui/views/format_report_sheet.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"
#include "gui/views/view_options_sheet.h"
#include "model/display_formats.h"
#include "gui/views/zoom_dlg.h"
#include "language_host.h"
#include "with_modal.h"

using namespace veld;

namespace {

// A solution standing for any code, with a straight-line switch.
class CCodeSolution : public CLinearSolution {
public:
  using CLinearSolution::CLinearSolution;
};

// The example pumping test in a view, from its data alone unless the fitted solution
// the example stores is kept.
struct Fixture {
  // Opens the example document and aborts the whole run with qFatal if it fails, since no check
  // here means anything without its data. The stored solution is dropped by default, so a test
  // starts from the bare data unless it passes true.
  explicit Fixture(bool bKeepSolution = false) {
    const bool bOpened =
        f.m_doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr") == 1;
    if (!bOpened) qFatal("example data set missing");
    if (!bKeepSolution) DropStoredSolution(f.m_doc);
    view.SetHost(&host);
    // A fixed size keeps the plot the same size from one grab to the next, which the pixel
    // comparisons need.
    view.resize(700, 500);
  }
  // Delivers the pending events first, so that a redraw asked for a moment ago is in the picture,
  // then cuts the grab to the client area. One fixed pixel format without alpha lets two pictures
  // be compared with == pixel by pixel.
  QImage Image() {
    QCoreApplication::processEvents();
    return view.grab().toImage().copy(view.ClientRect()).convertToFormat(QImage::Format_RGB32);
  }
  // The view is built on f.m_doc, so f must stay declared before it: members are built in this
  // order and destroyed in reverse, and the document thus outlives the view.
  CDocFixture f;
  CLanguageHost host;
  CVeldView view{f.m_doc};
};

// Takes the last balloon among the owner's children, which is the newest when several are still
// there. With no balloon it gives a null string, so a comparison with the expected message fails
// instead of crashing.
QString BalloonText(QWidget& owner) {
  const auto tips = owner.findChildren<CBalloonTip*>();
  return tips.isEmpty() ? QString() : tips.back()->Text();
}

// Ends a sheet by its Cancel, its OK or ESC, each as it comes from the user: the
// clicks and the key are posted.
void EndSheet(CMyPropertySheet& sheet, int nWay) {
  // nWay is 0 for Cancel, 1 for OK and 2 for ESC, the numbering of the rows in
  // sheetsCloseOnTheFittedExample_data. The posted event belongs to Qt's queue, which deletes it.
  if (nWay == 2) {
    QCoreApplication::postEvent(&sheet, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    return;
  }
  QPushButton* pButton = nWay == 0 ? sheet.CancelButton() : sheet.OkButton();
  // The queued call returns at once and the click runs when events are next delivered. The button
  // is also its context object, so the click is dropped if the button is destroyed first.
  QMetaObject::invokeMethod(pButton, [pButton] { pButton->click(); }, Qt::QueuedConnection);
}

// A host with the "PeekAndPump" setting on that ends the open sheet from the first
// pump of a curve refresh, and sees whether the ending hid it.
class CEndingHost : public CLanguageHost {
public:
  explicit CEndingHost(int nWay) : m_nWay(nWay) {}
  bool GetPeekAndPump() const override { return true; }
  // Works in two stages around the base class's pump: before it, the first call that finds a sheet
  // open posts the ending; after it, once finished has been emitted, the sheet's visibility is
  // recorded. Both stages run once, and the base's answer is passed on unchanged.
  int PeekAndPump() override {
    auto* pModal = qobject_cast<CMyPropertySheet*>(QApplication::activeModalWidget());
    // m_bSeen limits the ending to one. Without it each later pump under the open sheet would post
    // another click or key.
    if (pModal && !m_bSeen) {
      m_bSeen = true;
      m_pSheet = pModal;
      m_strClass = pModal->metaObject()->className();
      // The lambda writes to this host, so the host must outlive the sheet's ending. With the
      // sheet as context object the connection goes when the sheet does.
      QObject::connect(pModal, &QDialog::finished, pModal, [this] { m_bEnded = true; });
      EndSheet(*pModal, m_nWay);
    }
    const int nGoOn = CLanguageHost::PeekAndPump();
    // Looked at after the pump has returned, when the handling of the ending is complete, and not
    // inside the finished signal itself.
    if (m_bEnded && !m_bChecked) {
      m_bChecked = true;
      m_bClosed = m_pSheet && !m_pSheet->isVisible();
      // A sheet left open would hold its loop for ever: the test fails instead.
      if (m_pSheet && !m_bClosed) m_pSheet->hide();
    }
    return nGoOn;
  }

  bool m_bSeen = false;  // a sheet was open while the curves were computed
  // Points into the class's static meta-object data, so it can still be read after the sheet is
  // gone.
  const char* m_strClass = "";
  bool m_bEnded = false;   // the sheet's ending ran inside a pump
  bool m_bClosed = false;  // and hid the sheet

private:
  const int m_nWay;
  // Turns null if the sheet is destroyed, so the check after the pump cannot touch a dead sheet;
  // m_bClosed then stays false.
  QPointer<CMyPropertySheet> m_pSheet;
  bool m_bChecked = false;
};

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name. Each test builds its own document and view, so no settings pass
// from one to the next.
class CViewSheetsTest : public QObject {
  Q_OBJECT
private slots:
  void zoomScalesThePlotSide();
  void formatPlotApplyAndRevertRedraw();
  void axisSettingsKeepLinearAndLogSlots();
  void ratioRangeSharedForRecoverySolutions_data();
  void ratioRangeSharedForRecoverySolutions();
  void logAxisRefusesNonPositiveMinimum();
  void sheetsCloseOnTheFittedExample_data();
  void sheetsCloseOnTheFittedExample();
  void formatReportApplyRevertAndFont();
  void viewOptionsPagesFollowTestAndSolution();
  void viewOptionsApplyAndRevertRedraw();
  void distanceAndDerivativeOpenTheirPages();
  void customFamilyHoldsTwentyValues();
};

// Measures the plot at the starting zoom, enters a refused and then an accepted factor in one
// dialog, and compares the plot's width afterwards with the first measure.
void CViewSheetsTest::zoomScalesThePlotSide() {
  Fixture v;
  v.view.SetPlotMode(kViewDisplacementTime);
  v.Image();
  const int nSide = v.view.GetDevicePlotRect().width();
  // Guards the comparison below: with a width near 0, twice the width would match within a pixel
  // whatever the zoom did.
  QVERIFY(nSide > 50);
  // 0.4 is refused and the dialog stays open; 2 is taken.
  WithModal<CZoomDlg>([&] { v.view.OnCommand(ID_VIEW_ZOOM); },
                      [&](CZoomDlg& dlg) {
                        dlg.ZoomEdit()->setText(QStringLiteral("0.4"));
                        dlg.accept();
                        QVERIFY(dlg.isVisible());
                        QCOMPARE(v.f.m_ui.Messages().back().strText,
                                 std::string("Please enter a number between 0.5 and 5."));
                        dlg.ZoomEdit()->setText(QStringLiteral("2"));
                        dlg.accept();
                      });
  QCOMPARE(v.view.GetZoom(), 2.0);
  v.Image();
  // One pixel is allowed for rounding: a side of 300 must become 599, 600 or 601.
  QVERIFY(std::abs(v.view.GetDevicePlotRect().width() - 2 * nSide) <= 1);
  // Zoom belongs to the plots.
  v.view.SetTextMode(kViewReport);
  CCmdUI ui;
  ui.nID = ID_VIEW_ZOOM;
  v.view.OnUpdateCommand(ui);
  QVERIFY(!ui.bEnabled);
}

void CViewSheetsTest::formatPlotApplyAndRevertRedraw() {
  Fixture v;
  v.view.SetPlotMode(kViewDisplacementTime);
  CVeldDoc& d = v.f.m_doc;
  // The grid is off before the reference picture is taken, so that checking graph paper is a real
  // change both in the document and on the plot.
  d.m_xGrid[1] = d.m_yGrid[1] = 0;
  const QImage before = v.Image();
  WithModal<CFormatPlotSheet>([&] { v.view.OnCommand(ID_VIEW_FORMAT); },
                              [&](CFormatPlotSheet& sheet) {
                                sheet.GraphPage().GraphPaper()->setChecked(true);
                                // click() runs the handler before it returns, so the document can
                                // be checked on the next line while the sheet is still open.
                                sheet.ApplyButton()->click();
                                QCOMPARE(d.m_xGrid[1], 1);
                                QCOMPARE(d.m_yGrid[1], 1);
                                QVERIFY(v.Image() != before);
                                sheet.reject();  // Cancel after Apply reverts
                              });
  QCOMPARE(d.m_xGrid[1], 0);
  QCOMPARE(v.Image(), before);
  // The axis font is the document's own: a change stays after Cancel.
  WithModal<CFormatPlotSheet>([&] { v.view.OnCommand(ID_VIEW_FORMAT); },
                              [&](CFormatPlotSheet& sheet) {
                                // The timer must be started before the click below: the click
                                // opens the font dialog in a loop of its own and does not return
                                // until it is answered. The timer fires inside that loop and
                                // answers it.
                                QTimer::singleShot(0, [] {
                                  auto* pDlg = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
                                  QVERIFY(pDlg);
                                  QFont chosen = pDlg->currentFont();
                                  chosen.setPointSize(17);
                                  pDlg->setCurrentFont(chosen);
                                  pDlg->accept();
                                });
                                // The button is found by its label. If the label changes, no font
                                // dialog opens and the size check after the sheet fails.
                                for (QPushButton* p : sheet.GraphPage().findChildren<QPushButton*>())
                                  if (p->text() == QStringLiteral("Font...")) p->click();
                                sheet.reject();
                              });
  QCOMPARE(d.m_fontAxes.nPointSize, 17);
  // Without graph paper every grid value is 0, whatever All ticks says.
  WithModal<CFormatPlotSheet>([&] { v.view.OnCommand(ID_VIEW_FORMAT); },
                              [&](CFormatPlotSheet& sheet) {
                                sheet.GraphPage().GraphPaper()->setChecked(true);
                                sheet.GraphPage().AllTicks()->setChecked(true);
                                // Graph paper goes off last, after All ticks was set under it, so
                                // OK has to take a page whose ticks box was checked by hand.
                                sheet.GraphPage().GraphPaper()->setChecked(false);
                                sheet.accept();
                              });
  QCOMPARE(d.m_xGrid[1], 0);
  QCOMPARE(d.m_nGraphLines, 0);
  // OK stores the axes defaults for new data sets.
  QCOMPARE(v.f.m_profile.GetProfileInt("AxesSettings", "GraphLines", -1), 0);
}

// Each plot type has a linear and a logarithmic range side by side, and the axis kind decides
// which one a settings record reads and writes. The test stores a range on the log axis and checks
// that the linear one is untouched, then offers a record of the wrong kind, then switches the
// axis.
void CViewSheetsTest::axisSettingsKeepLinearAndLogSlots() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  d.m_xLogAxis[kViewRadialFlow] = 1;
  v.view.SetPlotMode(kViewRadialFlow);
  // Kept to prove later that writing the log range leaves the linear one alone.
  const double dLinMin = d.m_xLinMin[kViewRadialFlow], dLinMax = d.m_xLinMax[kViewRadialFlow];
  CPlotFormat f;
  v.view.GetAxisSettings(f);
  QCOMPARE(f.x.bLog, 1);
  f.x.bAuto = 0;
  f.x.dMin = 0.1;
  f.x.dMax = 1000.0;
  v.view.SetAxisSettings(f);
  QCOMPARE(d.m_xLogMin[kViewRadialFlow], 0.1);
  QCOMPARE(d.m_xLogMax[kViewRadialFlow], 1000.0);
  QCOMPARE(d.m_xLinMin[kViewRadialFlow], dLinMin);
  QCOMPARE(d.m_xLinMax[kViewRadialFlow], dLinMax);
  // A record of other axis kinds stores nothing.
  f.x.bLog = 0;
  // The record now says linear while the view's axis is still logarithmic. The 5.0 must reach
  // neither slot: the linear minimum stays dLinMin and the log minimum stays 0.1.
  f.x.dMin = 5.0;
  v.view.SetAxisSettings(f);
  QCOMPARE(d.m_xLinMin[kViewRadialFlow], dLinMin);
  QCOMPARE(d.m_xLogMin[kViewRadialFlow], 0.1);
  // Switching to linear shows the old linear range again.
  d.m_xLogAxis[kViewRadialFlow] = 0;
  // The flag was set directly on the document, so the view has to take it over before its settings
  // are read.
  v.view.UpdatePlotState();
  CPlotFormat lin;
  v.view.GetAxisSettings(lin);
  QCOMPARE(lin.x.bLog, 0);
  // Compared with the document's present value and not with dLinMin, so the check is that the view
  // reads the linear slot, whatever that slot holds after the update.
  QCOMPARE(lin.x.dMin, d.m_xLinMin[kViewRadialFlow]);
}

void CViewSheetsTest::ratioRangeSharedForRecoverySolutions_data() {
  // The column is unsigned, hence the u on the codes in the rows: Qt Test insists that each value
  // has exactly its column's type.
  QTest::addColumn<uint>("code");
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("shared");
  QTest::newRow("Theis recovery on 1") << 0x10004u << kViewDisplacementTime << true;
  QTest::newRow("unconfined recovery on 7") << 0x3000Au << kViewDerivativeTime << true;
  // The counter-example: without a recovery solution the range must go to the plot type's own
  // slot.
  QTest::newRow("Theis on 1") << 0x10001u << kViewDisplacementTime << false;
}

void CViewSheetsTest::ratioRangeSharedForRecoverySolutions() {
  QFETCH(uint, code);
  QFETCH(int, mode);
  QFETCH(bool, shared);
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  CCodeSolution sol(code);
  v.f.Choose(sol, {1.0, 1.0, 0.0});
  d.m_xLogAxis[mode] = 1;
  d.m_xLogAxis[kViewResidualDrawdown] = 1;
  // The range is set by hand: the scaling of the plot the views fall back to keeps it.
  d.m_xAutoLog[kViewResidualDrawdown] = 0;
  v.view.SetPlotMode(mode);
  CPlotFormat f;
  v.view.GetAxisSettings(f);
  f.x.bAuto = 0;
  f.x.dMin = 2.0;
  f.x.dMax = 5000.0;
  v.view.SetAxisSettings(f);
  // Both checks compare a truth value with the row's flag, so they test where the range went and
  // where it did not. For a shared row m_ratioRange.dMin is 2 and m_xLogMin[mode] is not; for the
  // other row it is the reverse.
  QCOMPARE(d.m_ratioRange.dMin == 2.0, shared);
  QCOMPARE(d.m_xLogMin[mode] == 2.0, !shared);
  if (!shared) return;
  // Plot type 12 reads the same range.
  v.view.SetPlotMode(kViewResidualDrawdown);
  CPlotFormat g;
  v.view.GetAxisSettings(g);
  QCOMPARE(g.x.dMin, 2.0);
  QCOMPARE(g.x.dMax, 5000.0);
}

// The refusal is tried through Apply with 0 and through OK with -1, on the X page and then the Y
// page. A minimum of 0 is refused too, since it has no logarithm.
void CViewSheetsTest::logAxisRefusesNonPositiveMinimum() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  d.m_xLogAxis[1] = 1;
  d.m_yLogAxis[1] = 1;
  v.view.SetPlotMode(kViewDisplacementTime);
  const double dMin = d.m_xLogMin[1];
  struct Case {
    int nPage;
    const char* pMessage;
  };
  for (const Case& c : {Case{1, "Enter X min > 0 for log axis."}, Case{2, "Enter Y min > 0 for log axis."}}) {
    WithModal<CFormatPlotSheet>([&] { v.view.OnCommand(ID_VIEW_FORMAT); },
                                [&](CFormatPlotSheet& sheet) {
                                  QVERIFY(sheet.SetActivePage(c.nPage));
                                  CAxisPage& page = c.nPage == 1 ? sheet.XAxisPage() : sheet.YAxisPage();
                                  QVERIFY(!page.Major()->isEnabled());  // decades on a log axis
                                  // Automatic scaling goes off first, so that the minimum typed
                                  // next is one set by hand.
                                  page.Auto()->setChecked(false);
                                  page.Min()->setText(QStringLiteral("0"));
                                  sheet.ApplyButton()->click();
                                  QCOMPARE(BalloonText(page), QString::fromLatin1(c.pMessage));
                                  // A refused Apply must not count as one, otherwise the Cancel
                                  // below would have something to revert.
                                  QVERIFY(!sheet.IsApplied());
                                  page.Min()->setText(QStringLiteral("-1"));
                                  sheet.accept();
                                  QVERIFY(sheet.isVisible());
                                  // Both attempts leave the sheet open, so it has to be ended here
                                  // or its modal loop would go on.
                                  sheet.reject();
                                });
  }
  QCOMPARE(d.m_xLogMin[1], dMin);
}

// Crosses three sheets with three endings, nine rows such as "Format plot, ESC". The plot sheets
// and the report sheet take different paths in the test, chosen by bPlot.
void CViewSheetsTest::sheetsCloseOnTheFittedExample_data() {
  QTest::addColumn<int>("nCommand");
  QTest::addColumn<bool>("bPlot");
  QTest::addColumn<QString>("strSheet");
  QTest::addColumn<int>("nWay");  // 0 Cancel, 1 OK, 2 ESC
  const struct {
    const char* pName;
    int nCommand;
    bool bPlot;
    const char* pSheet;
  } sheets[] = {{"Format plot", ID_VIEW_FORMAT, true, "veld::CFormatPlotSheet"},
                {"View options", ID_VIEW_OPTIONS, true, "veld::CViewOptionsSheet"},
                {"Format report", ID_VIEW_FORMAT, false, "veld::CFormatReportSheet"}};
  // The order must match the numbers EndSheet takes, because the loop index is passed on as nWay.
  const char* ways[] = {"Cancel", "OK", "ESC"};
  for (const auto& sheet : sheets)
    for (int nWay = 0; nWay < 3; ++nWay)
      QTest::addRow("%s, %s", sheet.pName, ways[nWay])
          << sheet.nCommand << sheet.bPlot << QString::fromLatin1(sheet.pSheet) << nWay;
}

// On a plot the fitted solution's curves are computed inside the sheet's loop, the
// redraw asked for before it opened, and their pump delivers what reaches the sheet
// meanwhile: an ending there must still close it. The report has no such pump.
void CViewSheetsTest::sheetsCloseOnTheFittedExample() {
  QFETCH(int, nCommand);
  QFETCH(bool, bPlot);
  QFETCH(QString, strSheet);
  QFETCH(int, nWay);
  Fixture v(true);
  // A precondition: without a solution there are no curves to compute, and so no pump from which
  // the host could end the sheet.
  QVERIFY(v.f.m_doc.GetSolutionCode() != 0);
  if (!bPlot) {
    v.view.SetTextMode(kViewReport);
    // Noted while the sheet is open but tested after its loop has ended. A sheet that failed to
    // close is hidden first, so the test fails and does not hang.
    bool bClosed = false;
    WithModal<CMyPropertySheet>([&] { v.view.OnCommand(nCommand); },
                                [&](CMyPropertySheet& sheet) {
                                  QCOMPARE(QString::fromLatin1(sheet.metaObject()->className()), strSheet);
                                  EndSheet(sheet, nWay);
                                  QCoreApplication::processEvents();
                                  bClosed = !sheet.isVisible();
                                  if (!bClosed) sheet.hide();
                                });
    QVERIFY(bClosed);
    return;
  }
  CEndingHost host(nWay);
  // Replaces the fixture's host before the plot mode is set, so that the curve refresh the mode
  // asks for pumps through this one.
  v.view.SetHost(&host);
  v.view.SetPlotMode(kViewDisplacementTime);
  // Returns when the sheet has closed. No callback drives the sheet here: the host ends it from
  // inside the call.
  v.view.OnCommand(nCommand);
  // The checks follow the order of events, so the first to fail names the stage: no sheet during
  // the pump, the wrong sheet, an ending not delivered, or a sheet left open.
  QVERIFY(host.m_bSeen);
  QCOMPARE(QString::fromLatin1(host.m_strClass), strSheet);
  QVERIFY(host.m_bEnded);
  QVERIFY(host.m_bClosed);
}

void CViewSheetsTest::formatReportApplyRevertAndFont() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  v.host.m_nLanguage = 2;
  v.view.SetTextMode(kViewReport);
  v.host.m_nLanguage = 0;
  v.Image();
  // The heading must be there to begin with, or its absence after Apply would prove nothing.
  QVERIFY(v.view.GetPaintedLines().contains(QStringLiteral("AQUIFER DATA")));
  // A copy, not a reference: Apply overwrites the document's record, and the old size and face
  // name are needed after Cancel.
  const FontRecord font = d.m_fontReport;
  WithModal<CFormatReportSheet>([&] { v.view.OnCommand(ID_VIEW_FORMAT); },
                                [&](CFormatReportSheet& sheet) {
                                  // Check box 2 is the aquifer section: it shows up as
                                  // m_reportShow[2] in the document and as ShowAquiferData in the
                                  // profile.
                                  sheet.TextPage().ShowCheck(2)->setChecked(false);
                                  // Font... with another size, answered by the font chooser.
                                  QTimer::singleShot(0, [] {
                                    auto* pDlg =
                                        qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
                                    QVERIFY(pDlg);
                                    QFont chosen = pDlg->currentFont();
                                    chosen.setPointSize(20);
                                    pDlg->setCurrentFont(chosen);
                                    pDlg->accept();
                                  });
                                  const auto buttons = sheet.TextPage().findChildren<QPushButton*>();
                                  for (QPushButton* p : buttons)
                                    if (p->text() == QStringLiteral("Font...")) p->click();
                                  sheet.ApplyButton()->click();
                                  v.Image();
                                  QVERIFY(!v.view.GetPaintedLines().contains(QStringLiteral("AQUIFER DATA")));
                                  QCOMPARE(d.m_fontReport.nPointSize, 20);
                                  // Cancel has to stay available after Apply, since it is the way
                                  // back to the earlier settings.
                                  QVERIFY(sheet.CancelButton()->isEnabled());
                                  sheet.reject();
                                });
  // Cancel after Apply gives back the section and the font as they were.
  v.Image();
  QVERIFY(v.view.GetPaintedLines().contains(QStringLiteral("AQUIFER DATA")));
  QCOMPARE(d.m_fontReport.nPointSize, font.nPointSize);
  QCOMPARE(d.m_fontReport.strFaceName, font.strFaceName);
  // OK keeps the change and writes the report settings; the language passes unchanged.
  v.host.m_nLanguage = 3;
  WithModal<CFormatReportSheet>([&] { v.view.OnCommand(ID_VIEW_FORMAT); },
                                [&](CFormatReportSheet& sheet) {
                                  sheet.TextPage().ShowCheck(2)->setChecked(false);
                                  QVERIFY(sheet.SetActivePage(1));
                                  sheet.HeaderPage().Edit(0)->setText(QStringLiteral("Left"));
                                  sheet.accept();
                                });
  QCOMPARE(d.m_reportShow[2], 0);
  QCOMPARE(d.m_strHeaderLeft, std::string("Left"));
  QCOMPARE(v.host.m_nLanguage, 3);
  QCOMPARE(v.f.m_profile.GetProfileInt("ReportSettings", "ShowAquiferData", -1), 0);
  // A message with a wParam or without a record is not applied.
  CReportFormat f;
  // Filled from the current settings first, so the title flag is the one difference the refused
  // message could bring in.
  v.view.GetReportFormat(f);
  f.ShowTitle = 0;
  QCOMPARE(v.view.OnSheetMessage(kMsgApplyReportFormat, 1, reinterpret_cast<std::intptr_t>(&f)), 0);
  QCOMPARE(v.view.OnSheetMessage(kMsgApplyReportFormat, 0, 0), 0);
  // Slot 0 is the title's flag. Still 1, it shows that the 0 in the record was not taken over,
  // which the return values alone would not prove.
  QCOMPARE(d.m_reportShow[0], 1);
}

// Opens the options sheet once per case on a fresh document and compares the captions in page
// order, so a page in the wrong place fails just like a missing one.
void CViewSheetsTest::viewOptionsPagesFollowTestAndSolution() {
  struct Case {
    const char* pName;
    std::uint32_t nCode;  // 0: no solution
    bool bStraightLine;
    int nFamilyParam;
    int nMode;
    QStringList pages;
  };
  const QStringList base{"Plots", "Derivative", "Settings"};
  const Case cases[] = {
      {"no solution", 0, false, 0, kViewDisplacementTime, base},
      {"straight line",
       0x10002,
       true,
       0,
       kViewDisplacementTime,
       {"Plots", "Valid Time", "Derivative", "Settings"}},
      {"family", 0x10001, false, 1, kViewDisplacementTime, {"Plots", "Family", "Derivative", "Settings"}},
      {"step test",
       0x10005,
       false,
       0,
       kViewDisplacementTime,
       {"Plots", "Derivative", "Step Test", "Settings"}},
      {"distance", 0x10001, false, 0, kViewDistanceDrawdown, {"Plots", "Derivative", "Distance", "Settings"}},
  };
  for (const Case& c : cases) {
    Fixture v;
    CVeldDoc& d = v.f.m_doc;
    std::unique_ptr<CCodeSolution> pSol;
    if (c.nCode) {
      // The solution is a stand-alone object set up by code and flag; a code of 0 skips this and
      // leaves the document without one.
      pSol = std::make_unique<CCodeSolution>(c.nCode);
      pSol->m_bStraightLine = c.bStraightLine;
      v.f.Choose(*pSol, {1.0, 1.0, 0.0});
      // The matching mode a chosen solution hands the document: 2 for a straight line.
      d.m_nFamilyKind = c.bStraightLine ? 2 : 1;
    }
    d.m_nFamilyParam = c.nFamilyParam;
    QStringList offered;
    WithModal<CViewOptionsSheet>(
        [&] {
          // The distance plot is drawn for one time, so the document gets it before the view
          // switches to that plot.
          if (c.nMode == kViewDistanceDrawdown) d.m_dDistanceDrawdownTime = 10.0;
          v.view.SetPlotMode(c.nMode);
          v.view.OnCommand(ID_VIEW_OPTIONS);
        },
        [&](CViewOptionsSheet& sheet) {
          for (int i = 0; i < sheet.GetPageCount(); ++i) offered << sheet.GetPage(i)->GetCaption();
          sheet.reject();
        });
    // The cases run in a plain loop and not as data rows, so the case's name is given as the
    // message to show which one failed.
    QVERIFY2(offered == c.pages, c.pName);
  }
  // A slug test has no pumping periods to choose.
  Fixture v;
  v.f.m_doc.m_nTestType = kTestSlug;
  CViewOptions o;
  v.view.GetViewOptions(o);
  QCOMPARE(o.bPumpingPeriodsEnabled, 0);
  // 120 is not one of the offered resolutions and falls to entry 1, which stands for 100. Going to
  // the index and back therefore turns 120 into 100.
  QCOMPARE(IndexOfCurveResolution(120), 1);
  QCOMPARE(CurveResolutionOfIndex(IndexOfCurveResolution(120)), 100);
}

void CViewSheetsTest::viewOptionsApplyAndRevertRedraw() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  v.view.SetPlotMode(kViewDisplacementTime);
  const QImage before = v.Image();
  WithModal<CViewOptionsSheet>([&] { v.view.OnCommand(ID_VIEW_OPTIONS); },
                               [&](CViewOptionsSheet& sheet) {
                                 // "Data" off
                                 sheet.PlotsPage().CheckList()->item(0)->setCheckState(Qt::Unchecked);
                                 sheet.ApplyButton()->click();
                                 QCOMPARE(d.m_viewOptions[kStateDataShown], 0);
                                 QVERIFY(v.Image() != before);
                                 sheet.reject();
                               });
  QCOMPARE(d.m_viewOptions[kStateDataShown], 1);
  // An exact match: Cancel must bring back the drawing as well as the flag.
  QCOMPARE(v.Image(), before);
  // The Settings page's resolution goes through OK.
  WithModal<CViewOptionsSheet>([&] { v.view.OnCommand(ID_VIEW_OPTIONS); },
                               [&](CViewOptionsSheet& sheet) {
                                 // Settings is the last page in each of the page lists checked
                                 // above, so it is found from the count, whatever pages come
                                 // before it.
                                 QVERIFY(sheet.SetActivePage(sheet.GetPageCount() - 1));
                                 // Entry 3 stands for 300 in the same list in which entry 1 stands
                                 // for 100.
                                 sheet.SettingsPage().Interval()->setCurrentIndex(3);
                                 sheet.accept();
                               });
  QCOMPARE(d.m_nCurveResolution, 300);
  QCOMPARE(v.f.m_profile.GetProfileInt("OptionsSettings", "CurveResolution", -1), 300);
}

void CViewSheetsTest::distanceAndDerivativeOpenTheirPages() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  // In forward-solution mode without a time the Distance page asks for one.
  d.m_bForwardSolution = 1;
  // A negative time stands for none. The page then proposes 1, which is what its edit box is
  // checked for.
  d.m_dDistanceDrawdownTime = -1.0;
  v.view.SetPlotMode(kViewDisplacementTime);
  WithModal<CViewOptionsSheet>([&] { v.view.OnCommand(ID_VIEW_DISTANCE_DRAWDOWN); },
                               [&](CViewOptionsSheet& sheet) {
                                 QCOMPARE(sheet.GetPageCount(), 1);
                                 QCOMPARE(sheet.GetPage(0)->GetCaption(), QStringLiteral("Distance"));
                                 QCOMPARE(sheet.DistancePage().TimeEdit()->text(), QStringLiteral("1"));
                                 sheet.DistancePage().TimeEdit()->setText(QStringLiteral("20"));
                                 sheet.accept();
                               });
  // Accepting the page both stores the time and carries out the command, so the view is now on the
  // distance plot.
  QCOMPARE(v.view.GetViewMode(), kViewDistanceDrawdown);
  QCOMPARE(d.m_dDistanceDrawdownTime, 20.0);
  // Show Derivative asks for the derivative settings only; the show flags stay.
  v.view.SetPlotMode(kViewDisplacementTime);
  // Set to a known value first, so that the check at the end can tell whether the one-page sheet
  // wrote flags it does not show.
  d.m_viewOptions[kStateDataShown] = 1;
  WithModal<CViewOptionsSheet>([&] { v.view.OnCommand(ID_VIEW_SHOW_DERIVATIVE); },
                               [&](CViewOptionsSheet& sheet) {
                                 QCOMPARE(sheet.GetPageCount(), 1);
                                 QCOMPARE(sheet.GetPage(0)->GetCaption(), QStringLiteral("Derivative"));
                                 sheet.accept();
                               });
  // OK also switches the derivative on, though the page offered just its settings.
  QCOMPARE(v.view.GetViewState(kStateDerivativeShown), 1);
  QCOMPARE(d.m_viewOptions[kStateDataShown], 1);
}

// Works on the sheet directly, without a view or a modal loop: the family page is filled to its
// limit, asked for one more value, then emptied and validated.
void CViewSheetsTest::customFamilyHoldsTwentyValues() {
  CDocFixture f;
  const FrameworkEnv env{f.m_profile, f.m_ui, {}, {}};
  CViewOptions o;
  o.nFamilyMode = 3;
  // Fills the list exactly to the limit, so that the next value is the first one too many.
  for (int i = 1; i <= kMaxCustomFamily; ++i) o.customFamily.push_back(i);
  // One flag is set, the third, which gives the sheet its Family page and no other.
  CViewOptionsSheet sheet(env, CViewOptionsPages{false, false, true, false, false, false, false}, o, "min");
  QVERIFY(sheet.Create());
  CViewOptionsFamilyPage& page = sheet.FamilyPage();
  QCOMPARE(page.List()->count(), kMaxCustomFamily);
  page.OnNew();
  // The refused value must not have been added: the count stays at the limit, and the balloon
  // tells why.
  QCOMPARE(page.List()->count(), kMaxCustomFamily);
  QCOMPARE(BalloonText(page), QStringLiteral("List already contains maximum number of custom type curves."));
  // An empty custom list is refused.
  page.List()->clear();
  QVERIFY(!page.Validate());
  // The balloon about the full list may still be a child of the page; BalloonText takes the last
  // one, which is the message of this validation.
  QCOMPARE(BalloonText(page), QStringLiteral("No values contained in list box!"));
}

// Supplies main with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(CViewSheetsTest)
#include "view_sheets_test.moc"

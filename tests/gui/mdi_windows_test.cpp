// The data-set windows inside the main frame: where new ones open, the Window menu's
// list, switching between windows by key, the plot-type combo's width, and a picture
// of two examples side by side:
//   <build>/tests/output/two_examples_tiled.png
#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

#include "gui/framework/command_ids.h"
#include "gui/app/doc_manager.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_frame_bars.h"
#include "gui/app/veld_app.h"
#include "gui/app/veld_mdi_child_wnd.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

QString Example(const char* pName) {
  return QStringLiteral(VELD_EXAMPLES_DIR "/") + QString::fromLatin1(pName);
}

// The listed windows of the Window menu, in order.
QList<QAction*> ListedWindows(CMainFrame& frame) {
  frame.UpdateWindowMenu();
  QList<QAction*> listed;
  for (QAction* pAction : frame.WindowMenu()->actions())
    if (pAction->isCheckable() && pAction->text().at(0) == QLatin1Char('&') &&
        pAction->text().at(1).isDigit())
      listed << pAction;
  return listed;
}

const char* const kExamples[] = {"oude_korendijk.vdr", "dalem.vdr", "hardinxveld.vdr"};

}  // namespace

class MdiWindowsTest : public QObject {
  Q_OBJECT
private slots:
  // A window never starts beyond the area, however many there are and however small
  // the area is.
  void newWindowsStayInsideTheArea_data() {
    QTest::addColumn<QSize>("area");
    QTest::newRow("1280 x 700") << QSize(1280, 700);
    QTest::newRow("1024 x 480") << QSize(1024, 480);
    QTest::newRow("smaller than a window") << QSize(300, 200);
  }
  void newWindowsStayInsideTheArea() {
    QFETCH(QSize, area);
    const QRect rcArea(QPoint(0, 0), area);
    QRect rcPrevious;
    for (int n = 0; n < 40; ++n) {
      const QRect rc = CDocManager::NewFramePlace(area, n, 24);
      QVERIFY2(rcArea.contains(rc), qPrintable(QStringLiteral("window %1").arg(n)));
      QVERIFY(rc != rcPrevious || rc.topLeft() == QPoint(0, 0));  // cascades, or starts again
      rcPrevious = rc;
    }
    const QRect rcFirst = CDocManager::NewFramePlace(area, 0, 24);
    QCOMPARE(rcFirst.topLeft(), QPoint(0, 0));
    QCOMPARE(rcFirst.width(), std::min(std::max(area.width() * 3 / 4, 480), area.width()));
  }

  // Opened one after the other, the examples' windows lie wholly inside the area; the
  // Window menu lists them all, checks the active one and activates the one chosen.
  void examplesOpenInsideTheAreaAndTheWindowMenuActivatesThem() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(Example(kExamples[0])));
    CMainFrame& frame = *app.MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    for (const char* pName : {kExamples[1], kExamples[2]}) QVERIFY(app.OpenDocumentFile(Example(pName)));
    QMdiArea& area = *frame.MdiArea();
    const QList<QMdiSubWindow*> windows = area.subWindowList();
    QCOMPARE(windows.size(), 3);
    const QRect rcArea(QPoint(0, 0), area.viewport()->size());
    for (QMdiSubWindow* pSub : windows)
      QVERIFY2(rcArea.contains(pSub->geometry()),
               qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                              .arg(pSub->windowTitle())
                              .arg(pSub->x())
                              .arg(pSub->y())
                              .arg(pSub->width())
                              .arg(pSub->height())
                              .arg(rcArea.width())
                              .arg(rcArea.height())));
    QVERIFY(!area.verticalScrollBar()->isVisible());
    QVERIFY(windows[1]->pos() != windows[0]->pos());

    QList<QAction*> listed = ListedWindows(frame);
    QCOMPARE(listed.size(), 3);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(listed[i]->text(), QStringLiteral("&%1 %2").arg(i + 1).arg(windows[i]->windowTitle()));
      QCOMPARE(listed[i]->isChecked(), windows[i] == area.currentSubWindow());
    }
    QVERIFY(listed[2]->isChecked());
    listed[0]->trigger();
    QCOMPARE(area.currentSubWindow(), windows[0]);
    QCOMPARE(frame.ActiveView(), static_cast<CVeldMDIChildWnd*>(windows[0])->GetActiveView());
    listed = ListedWindows(frame);  // the list follows the windows
    QVERIFY(listed[0]->isChecked() && !listed[2]->isChecked());

    // Ctrl+Tab works while the focus is outside every window, with Shift it goes back.
    frame.PlotTypeCombo()->setEnabled(true);
    frame.PlotTypeCombo()->setFocus();
    QTest::keyClick(&frame, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(area.currentSubWindow(), windows[1]);
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ControlModifier);
    QCOMPARE(area.currentSubWindow(), windows[2]);
    QTest::keyClick(&frame, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(area.currentSubWindow(), windows[1]);

    windows[2]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ListedWindows(frame).size(), 2);

    // Ten windows: nine are listed by number, the rest are reached through a list; every
    // one of them opened inside the area.
    while (area.subWindowList().size() < 10) QVERIFY(frame.OnCommand(ID_WINDOW_NEW));
    QCOMPARE(ListedWindows(frame).size(), 9);
    QCOMPARE(frame.WindowMenu()->actions().last()->text(), QStringLiteral("&More Windows..."));
    for (QMdiSubWindow* pSub : area.subWindowList())
      QVERIFY2(rcArea.contains(pSub->geometry()), qPrintable(pSub->windowTitle()));
  }

  // The plot-type combo shows its longest entry whole.
  void plotTypeComboShowsItsLongestEntry() {
    CMainFrame frame;
    CToolBarComboBox& combo = *frame.PlotTypeCombo();
    int nLongest = 0;
    for (const ViewModeRow& row : ViewModeTable())
      nLongest =
          std::max(nLongest, QFontMetrics(combo.font()).horizontalAdvance(QString::fromUtf8(row.pComboText)));
    combo.addItem(QStringLiteral("distance drawdown"));
    combo.setEnabled(true);
    QStyleOptionComboBox opt;
    opt.initFrom(&combo);
    opt.editable = false;
    const QRect rcText =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &combo);
    QVERIFY2(rcText.width() >= nLongest,
             qPrintable(QStringLiteral("%1 < %2").arg(rcText.width()).arg(nLongest)));
    QVERIFY(combo.width() >= 150);
  }

  // Two examples side by side after Window > Tile: a picture to look at.
  void twoExamplesTiled() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(Example("oude_korendijk.vdr")));
    CMainFrame& frame = *app.MainFrame();
    QVERIFY(app.OpenDocumentFile(Example("hardinxveld.vdr")));
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(frame.OnCommand(ID_WINDOW_TILE_HORZ));
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
    QCOMPARE(windows.size(), 2);
    QVERIFY(!windows[0]->geometry().intersects(windows[1]->geometry()));
    // Each plot is larger than its half of the area: both bars are there to reach the rest.
    for (QMdiSubWindow* pSub : windows) {
      CVeldView* pView = static_cast<CVeldMDIChildWnd*>(pSub)->GetActiveView();
      QVERIFY(pView->GetScrollBar(Qt::Vertical)->isVisible());
      QVERIFY(pView->GetScrollBar(Qt::Horizontal)->isVisible());
    }
    QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
    QVERIFY(frame.grab().save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/two_examples_tiled.png")));
  }

  // In a frame with room, a new window shows its whole plot (tick labels and axis titles
  // included); Window > Cascade gives every window that size again, not a title bar.
  void windowsOpenAndCascadeAtTheSizeTheirPlotNeeds() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(Example(kExamples[0])));
    CMainFrame& frame = *app.MainFrame();
    frame.showNormal();
    frame.resize(1700, 1200);
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    for (const char* pName : {kExamples[1], kExamples[2]}) QVERIFY(app.OpenDocumentFile(Example(pName)));
    const auto fitsItsPlot = [](QMdiSubWindow* pSub) {
      const CVeldView* pView = static_cast<CVeldMDIChildWnd*>(pSub)->GetActiveView();
      const QSize need = pView->sizeHint();
      return pView->width() >= need.width() && pView->height() >= need.height();
    };
    const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
    QCOMPARE(windows.size(), 3);
    // The first opened before the frame had its size.
    for (QMdiSubWindow* pSub : {windows[1], windows[2]})
      QVERIFY2(fitsItsPlot(pSub), qPrintable(pSub->windowTitle()));
    // The plot square and what stands below it lie inside the view.
    const CVeldView* pLast = static_cast<CVeldMDIChildWnd*>(windows.last())->GetActiveView();
    QVERIFY(pLast->GetDevicePlotRect().bottom() < pLast->height());

    QVERIFY(frame.OnCommand(ID_WINDOW_CASCADE));
    QCoreApplication::processEvents();
    for (QMdiSubWindow* pSub : windows) QVERIFY2(fitsItsPlot(pSub), qPrintable(pSub->windowTitle()));
  }

  // The frame's caption names the active data set once, also while the windows are
  // maximized and another data set opens; a maximized window fills the area.
  void captionNamesTheActiveDataSetOnce() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(Example(kExamples[0])));
    CMainFrame& frame = *app.MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QMdiArea& area = *frame.MdiArea();
    const QString strApp = QStringLiteral("VELDORAN for Windows");
    QCOMPARE(frame.windowTitle(), strApp + QStringLiteral(" - oude_korendijk.vdr"));
    area.currentSubWindow()->showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(frame.windowTitle(), strApp + QStringLiteral(" - oude_korendijk.vdr"));
    for (const char* pName : {kExamples[1], kExamples[2]}) {
      QVERIFY(app.OpenDocumentFile(Example(pName)));
      QCoreApplication::processEvents();
      QCOMPARE(frame.windowTitle(), strApp + QStringLiteral(" - ") + QString::fromLatin1(pName));
      QCOMPARE(area.currentSubWindow()->windowTitle(), QString::fromLatin1(pName));
    }
    QVERIFY(area.currentSubWindow()->isMaximized());
    QCOMPARE(area.currentSubWindow()->geometry(), area.viewport()->rect());
    area.activatePreviousSubWindow();
    QCoreApplication::processEvents();
    QCOMPARE(frame.windowTitle(), strApp + QStringLiteral(" - ") + QString::fromLatin1(kExamples[1]));
    area.currentSubWindow()->showNormal();
    QCoreApplication::processEvents();
    QCOMPARE(frame.windowTitle(), strApp + QStringLiteral(" - ") + QString::fromLatin1(kExamples[1]));
  }
};

QTEST_MAIN(MdiWindowsTest)
#include "mdi_windows_test.moc"

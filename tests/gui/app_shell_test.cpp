// The application shell: start-up with and without a data set, opening and
// closing data sets, the idle check, the status indicators, help routing and the
// settings written at exit. Messages go to a recording UiServices, so no box blocks.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "data_set_files.h"
#include "gui/app/command_router.h"
#include "gui/app/doc_command_target.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_frame_bars.h"
#include "gui/app/splash_wnd.h"
#include "gui/app/veld_app.h"
#include "gui/app/veld_mdi_child_wnd.h"
#include "gui/framework/command_ids.h"
#include "gui/views/veld_view.h"
#include "model/display_formats.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// Lets deferred deletions (closed windows) happen.
void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace

class AppShellTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir m_dir;
  QString m_strDataSet;

private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    m_strDataSet = WriteDataSet(m_dir.path(), QStringLiteral("pumping.vdr"));
    QVERIFY(!m_strDataSet.isEmpty());
  }

  void startingWithADataSetOpensOneWindowAndNoSplash() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(m_strDataSet));
    QCOMPARE(app.MainFrame()->MdiArea()->subWindowList().size(), 1);
    QCOMPARE(app.DocManager().DocumentCount(), 1);
    QVERIFY(app.Splash() == nullptr);
    QVERIFY(ui.Messages().empty());
    QCOMPARE(app.Version().nMajor, 4);
    QCOMPARE(app.Version().nMinor, 50);
    // The whole command line is the path; a quoted one loses its quotes and what follows.
    QCOMPARE(CDocManager::PathFromCommandLine(QStringLiteral("\"/a b/c.vdr\" -x")),
             QStringLiteral("/a b/c.vdr"));
    QCOMPARE(CDocManager::PathFromCommandLine(QStringLiteral("/a b/c.vdr")), QStringLiteral("/a b/c.vdr"));
  }

  void startingWithoutADataSetShowsTheSplashUntilAKey() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(QString()));
    QVERIFY(app.Splash() != nullptr);
    QVERIFY(app.MainFrame()->MdiArea()->subWindowList().isEmpty());
    QVERIFY(app.OnIdle(0));  // the splash keeps idle work going for its time
    QTest::keyClick(app.MainFrame(), Qt::Key_Shift);
    QVERIFY(app.Splash() == nullptr);
  }

  // A click on the splash itself closes it; the click still reaches a live window.
  void aClickOnTheSplashClosesIt() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(QString()));
    QVERIFY(app.Splash() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(app.Splash()));
    QTest::mouseClick(app.Splash(), Qt::LeftButton);
    QVERIFY(app.Splash() == nullptr);
    QVERIFY(app.MainFrame()->isVisible());
  }

  void theSplashGoesAtIdleAfterItsTime() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(QString()));
    QTest::qWait(kSplashMs / 2);
    QVERIFY(app.Splash() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(app.Splash() == nullptr, kSplashMs);
  }

  void withKeepCwdTheFolderOfLastExitIsCurrentAtStart() {
    const QString strBefore = QDir::currentPath();
    QTemporaryDir dir;
    CRecordingUi ui;
    CMemoryProfile profile;
    profile.WriteProfileInt("StartupSettings", "KeepCWD", 1);
    profile.WriteProfileString("StartupSettings", "StartupDirectory", dir.path().toStdString());
    {
      CVeldApp app(ui, profile);
      QVERIFY(app.InitInstance(QString()));
      QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());
      QDir::setCurrent(m_dir.path());
      app.ExitInstance();
    }
    QDir::setCurrent(strBefore);
    QCOMPARE(QString::fromStdString(profile.GetProfileString("StartupSettings", "StartupDirectory", "")),
             QDir(m_dir.path()).canonicalPath());
  }

  void aMissingOrCorruptDataSetShowsTheReadersMessageAndNoWindow_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    const QString strCorrupt = m_dir.filePath(QStringLiteral("corrupt.vdr"));
    std::ofstream(strCorrupt.toStdString()) << "this is not a data set";
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("nowhere.vdr")) << "Failed to open document.";
    QTest::newRow("corrupt") << strCorrupt << "Invalid File Format!";
  }
  void aMissingOrCorruptDataSetShowsTheReadersMessageAndNoWindow() {
    QFETCH(QString, path);
    QFETCH(QString, message);
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(path));  // start-up goes on without a data set
    QCOMPARE(ui.Messages().size(), std::size_t{1});
    QVERIFY2(QString::fromStdString(ui.Messages()[0].strText).startsWith(message),
             ui.Messages()[0].strText.c_str());
    QVERIFY(app.MainFrame()->MdiArea()->subWindowList().isEmpty());
    QCOMPARE(app.DocManager().DocumentCount(), 0);
    QVERIFY(app.DocManager().RecentFiles().Files().empty());
  }

  void openingAnOpenDataSetAgainActivatesItsWindow() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(m_strDataSet));
    CVeldDoc* pFirst = &app.MainFrame()->ActiveChild()->GetDocument();
    QCOMPARE(app.OpenDocumentFile(m_dir.path() + QStringLiteral("/./pumping.vdr")), pFirst);
    QCOMPARE(app.MainFrame()->MdiArea()->subWindowList().size(), 1);
    QCOMPARE(app.DocManager().RecentFiles().Files().size(), std::size_t{1});
  }

  // A key fires its action whether or not a menu showed it lately: the command's
  // state is asked first, so a mode the data set does not offer stays out of reach.
  void aKeyOfADisabledCommandDoesNothing() {
    CRecordingUi ui;
    CMemoryProfile profile;
    const QString strSlug = WriteDataSet(m_dir.path(), QStringLiteral("slug.vdr"), kTestSlug);
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(strSlug));
    CMainFrame& frame = *app.MainFrame();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CVeldView* pView = frame.ActiveView();
    QVERIFY(pView);
    const int nMode = pView->GetViewMode();
    // Composite (Alt+2) and Residual-Time (Alt+3, no solution chosen) are not offered.
    QTest::keyClick(&frame, Qt::Key_2, Qt::AltModifier);
    QTest::keyClick(&frame, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(pView->GetViewMode(), nMode);
    QVERIFY(!frame.ActiveChild()->GetDocument().IsModified());
    // An offered one still switches.
    QTest::keyClick(&frame, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(pView->GetViewMode(), kViewDisplacementTime);
  }

  // Parameters-changed redraws the curves of a matching view only as the plain notice.
  void parametersChangedTakesNoArguments() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(m_strDataSet));
    CVeldView* pView = app.MainFrame()->ActiveView();
    QVERIFY(pView);
    app.Env().sendToView(kMsgAutomaticMatchingOn, 0, 0);
    QCOMPARE(pView->IsAutoMatching(), 1);
    pView->SetXorRedraw(0);
    app.Env().sendToView(kMsgParametersChanged, 1, 0);
    app.Env().sendToView(kMsgParametersChanged, 0, 1);
    QCOMPARE(pView->GetXorRedraw(), 0);
    app.Env().sendToView(kMsgParametersChanged, 0, 0);
    QCOMPARE(pView->GetXorRedraw(), 1);
  }

  // The format sheets' records reach the active view through the application, which
  // also carries the report language.
  void reportFormatReachesTheActiveView() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(m_strDataSet));
    CVeldView* pView = app.MainFrame()->ActiveView();
    QVERIFY(pView);
    CReportFormat format;
    pView->GetReportFormat(format);
    format.ShowWellData = 0;
    format.nLanguage = 2;
    QCOMPARE(app.Env().sendToView(kMsgApplyReportFormat, 0, reinterpret_cast<std::intptr_t>(&format)), 1);
    QCOMPARE(pView->GetDocument().m_reportShow[3], 0);
    QVERIFY(pView->GetDocument().IsModified());
    QCOMPARE(app.MainFrame()->GetReportLanguage(), 2);
  }

  // The window that was "Untitled" carries the name the data set was saved under,
  // in every window of it and in the main window's caption.
  void saveAsRenamesTheWindowsOfTheDataSet() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(QString()));
    QVERIFY(app.Router().Execute(ID_FILE_NEW));
    QVERIFY(app.Router().Execute(ID_WINDOW_NEW));
    CMainFrame& frame = *app.MainFrame();
    QCOMPARE(frame.ActiveChild()->windowTitle(), QStringLiteral("Untitled:2"));
    ui.QueueFileDialog(m_dir.filePath(QStringLiteral("renamed.vdr")).toStdString());
    QVERIFY(app.Router().Execute(ID_FILE_SAVE));  // an untitled data set is saved as
    QStringList titles;
    for (QMdiSubWindow* pSub : frame.MdiArea()->subWindowList()) titles << pSub->windowTitle();
    titles.sort();
    QCOMPARE(titles, QStringList({QStringLiteral("renamed.vdr:1"), QStringLiteral("renamed.vdr:2")}));
    QCOMPARE(frame.windowTitle(), QStringLiteral("VELDORAN for Windows - renamed.vdr:2"));
  }

  void closingTheLastWindowEmptiesTheCombosAndBlanksThePanesAtIdle() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(m_strDataSet));
    CMainFrame& frame = *app.MainFrame();
    app.OnIdle(0);
    QCOMPARE(frame.StatusBar()->PaneLabel(2)->text(), QStringLiteral("Pumping Test"));
    QVERIFY(frame.StatusBar()->IsPaneEnabled(2));
    // What the view and the document put into the combos while the window is active.
    frame.AddPlotTypeComboItem(QStringLiteral("displacement-time"));
    for (CToolBarComboBox* pCombo : {frame.FamilyCombo(), frame.ValueCombo()}) {
      pCombo->addItem(QStringLiteral("1"));
      pCombo->setEnabled(true);
    }
    QVERIFY(!frame.ResetToolBarState());  // a window is active: nothing to do

    frame.ActiveChild()->close();
    Settle();
    QCOMPARE(app.DocManager().DocumentCount(), 0);
    app.OnIdle(0);
    for (CToolBarComboBox* pCombo : {frame.PlotTypeCombo(), frame.FamilyCombo(), frame.ValueCombo()}) {
      QCOMPARE(pCombo->count(), 0);
      QVERIFY(!pCombo->isEnabled());
    }
    for (int n = 1; n <= 3; ++n) {
      QVERIFY(!frame.StatusBar()->IsPaneEnabled(n));
      QVERIFY(frame.StatusBar()->PaneLabel(n)->text().isEmpty());
    }
    QVERIFY(!app.OnIdle(0));  // done once, not at every idle pass
  }

  void theCheckErrorsPaneOpensTheErrorLogAndEstimateDoesNothing() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(m_strDataSet));
    CMainFrame& frame = *app.MainFrame();
    app.OnIdle(0);
    // A data set without wells has no usable observation data.
    QCOMPARE(frame.StatusBar()->GetPaneText(1), QStringLiteral("Check Errors"));
    QCOMPARE(ui.Balloons().size(), std::size_t{1});  // the first time only
    QCOMPARE(ui.Balloons()[0].nStatusPane, 1);
    QCOMPARE(ui.Balloons()[0].nPlacement, 0);
    CVeldView* pView = frame.ActiveView();
    QVERIFY(pView);
    pView->SetViewMode(kViewDisplacementTime);
    frame.StatusBar()->SetPaneText(1, QStringLiteral("Estimate"));
    QTest::mouseClick(frame.StatusBar()->PaneLabel(1), Qt::LeftButton);
    QCOMPARE(pView->GetViewMode(), kViewDisplacementTime);
    frame.StatusBar()->SetPaneText(1, QStringLiteral("Check Errors"));
    QTest::mouseClick(frame.StatusBar()->PaneLabel(1), Qt::LeftButton);
    QCOMPARE(pView->GetViewMode(), kViewErrorLog);
    app.OnIdle(0);
    QCOMPARE(ui.Balloons().size(), std::size_t{1});
  }

  // A click on a pane is a command sent to the active view, and such a command goes
  // on to the document, the frame and the application when the view leaves it.
  void aPaneClickGoesDownTheWholeCommandChain() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(m_strDataSet));
    CMainFrame& frame = *app.MainFrame();
    CVeldMDIChildWnd* pChild = frame.ActiveChild();
    QVERIFY(pChild);
    // The document carries out Match > Solution: each run opens the chooser (which the
    // recording UI cancels).
    CMainStatusBar& bar = *frame.StatusBar();
    bar.SetPaneText(1, QStringLiteral("Choose Solution"));
    QTest::mouseClick(bar.PaneLabel(1), Qt::LeftButton);
    bar.SetPaneText(3, QStringLiteral("Theis (1935)"));
    QTest::mouseClick(bar.PaneLabel(3), Qt::LeftButton);
    QCOMPARE(ui.ChooserRequests().size(), std::size_t{2});
    // An empty solution pane says nothing to click on; a disabled command is not run
    // (no chooser without a test type).
    bar.SetPaneText(3, QString());
    QTest::mouseClick(bar.PaneLabel(3), Qt::LeftButton);
    pChild->GetDocument().m_nTestType = kTestNone;
    QTest::mouseClick(bar.PaneLabel(1), Qt::LeftButton);
    QCOMPARE(ui.ChooserRequests().size(), std::size_t{2});
  }

  void indicatorTextsFollowTheDocumentInOrder() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    doc.m_bObsDataValid = 1;
    doc.m_bDataValid = 1;
    QCOMPARE(QString::fromUtf8(CheckErrorsIndicatorText(doc, false)), QStringLiteral("Choose Solution"));
    doc.m_bSolutionChosen = 1;
    QCOMPARE(QString::fromUtf8(CheckErrorsIndicatorText(doc, true)), QStringLiteral("Visual Active"));
    QCOMPARE(QString::fromUtf8(CheckErrorsIndicatorText(doc, false)), QStringLiteral("Estimate"));
    doc.m_bResultsValid = 1;
    QCOMPARE(QString::fromUtf8(CheckErrorsIndicatorText(doc, false)), QString());
    doc.m_bObsDataValid = 0;
    QCOMPARE(QString::fromUtf8(CheckErrorsIndicatorText(doc, false)), QStringLiteral("Check Errors"));
    doc.m_bForwardSolution = 1;
    QCOMPARE(QString::fromUtf8(CheckErrorsIndicatorText(doc, false)), QStringLiteral("Forward Solution"));
    QCOMPARE(QString::fromUtf8(TestTypeIndicatorText(3)), QStringLiteral("CH Test"));
    QCOMPARE(QString::fromUtf8(TestTypeIndicatorText(0)), QString());
  }

  void commandsGoDownTheChainAndUnknownOnesAreDisabled() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(QString()));
    const CCommandRouter& router = app.Router();
    QVERIFY(router.Query(ID_FILE_OPEN).bEnabled);
    QVERIFY(!router.Query(ID_FILE_SAVE).bEnabled);             // no data set
    QVERIFY(!router.Query(ID_TOOLS_MOUND_CIRCULAR).bEnabled);  // a data set's calculator, none open
    QVERIFY(!router.Query(ID_FILE_SAVE + 100000).bEnabled);    // a command nobody carries
    QVERIFY(router.Query(ID_TOOLS_CALCULATE_SC).bEnabled);     // the calculators need no data set
    QVERIFY(router.Query(ID_TOOLS_ORIFICE_WEIR).bEnabled);
    QVERIFY(router.Query(ID_TOOLS_SAFE_YIELD).bEnabled);
    QVERIFY(router.Query(ID_TOOLS_MODELCAD).bEnabled);  // the outside programs need no data set
    // File > Open asks for a "*.vdr" file; Cancel does nothing.
    QVERIFY(router.Execute(ID_FILE_OPEN));
    QCOMPARE(ui.FileDialogs().size(), std::size_t{1});
    QCOMPARE(ui.FileDialogs()[0].strFileName, std::string("*.vdr"));
    QCOMPARE(ui.FileDialogs()[0].strDefaultExt, std::string("vdr"));
    QCOMPARE(app.DocManager().DocumentCount(), 0);
    ui.QueueFileDialog(m_strDataSet.toStdString());
    QVERIFY(router.Execute(ID_FILE_OPEN));
    QCOMPARE(app.DocManager().DocumentCount(), 1);
    QVERIFY(router.Query(ID_FILE_SAVE).bEnabled);
    QVERIFY(router.Query(ID_TOOLS_MOUND_RECTANGULAR).bEnabled);
    // File > New asks for the kind of data set (Cancel: the default one) in a window of its own.
    QVERIFY(router.Execute(ID_FILE_NEW));
    QCOMPARE(ui.NewDataSetRequests().size(), std::size_t{1});
    QCOMPARE(app.DocManager().DocumentCount(), 2);
    QCOMPARE(app.MainFrame()->ActiveChild()->windowTitle(), QStringLiteral("Untitled"));
    // A menu item reaches the view through the chain, and the menu shows its state.
    QAction* pErrorLog = app.MainFrame()->Action(ID_VIEW_ERROR_LOG);
    pErrorLog->trigger();
    QCOMPARE(app.MainFrame()->ActiveView()->GetViewMode(), kViewErrorLog);
    router.UpdateAction(pErrorLog);
    QVERIFY(pErrorLog->isEnabled());
    QVERIFY(pErrorLog->isChecked());
    // ESC sets the view's abort flag, which a curve computation polls through the pump
    // of the "PeekAndPump" setting.
    QAction* pEscape = app.MainFrame()->Action(ID_VIEW_ESCAPE);
    router.UpdateAction(pEscape);
    QVERIFY(pEscape->isEnabled());
    pEscape->trigger();
    QCOMPARE(app.MainFrame()->ActiveView()->GetAbort(), 1);
    QVERIFY(app.MainFrame()->GetPeekAndPump());
  }

  void aModifiedDataSetAsksBeforeItsWindowCloses() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(m_strDataSet));
    CMainFrame& frame = *app.MainFrame();
    frame.ActiveChild()->GetDocument().SetModifiedFlag();
    ui.QueueAnswer(IDCANCEL);
    QVERIFY(!frame.ActiveChild()->close());
    QCOMPARE(ui.Messages().back().strText, std::string("Save changes to pumping.vdr?"));
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);
    ui.QueueAnswer(IDNO);
    QVERIFY(frame.ActiveChild()->close());
    Settle();
    QCOMPARE(app.DocManager().DocumentCount(), 0);
  }

  void closingTheProgramAsksForEachModifiedDataSetAndThenSavesTheSettings() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(m_strDataSet));
    CMainFrame& frame = *app.MainFrame();
    frame.ActiveChild()->GetDocument().SetModifiedFlag();
    ui.QueueAnswer(IDCANCEL);
    QVERIFY(!frame.close());  // Cancel keeps the program running
    QVERIFY(!profile.Has("ToolsSettings", "ModelCad"));
    QCOMPARE(app.DocManager().DocumentCount(), 1);
    ui.QueueAnswer(IDNO);
    QVERIFY(frame.close());
    QCOMPARE(ui.Messages().size(), std::size_t{2});  // no second prompt as the window closes
    QCOMPARE(profile.GetProfileString("ToolsSettings", "ModelCad", ""), std::string(kDefaultModelCad));
  }

  void aRecentFileThatNoLongerOpensLeavesTheList() {
    CRecordingUi ui;
    CMemoryProfile profile;
    const QString strGone = WriteDataSet(m_dir.path(), QStringLiteral("gone.vdr"));
    profile.WriteProfileString("Recent File List", "File1", strGone.toStdString());
    profile.WriteProfileString("Recent File List", "File2", m_strDataSet.toStdString());
    QFile::remove(strGone);
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(QString()));
    QCOMPARE(app.DocManager().RecentFiles().Files().size(), std::size_t{2});
    QVERIFY(app.Router().Execute(ID_FILE_MRU_FILE1));
    QCOMPARE(ui.Messages().size(), std::size_t{1});
    QCOMPARE(app.DocManager().RecentFiles().Files().size(), std::size_t{1});
    QVERIFY(app.Router().Execute(ID_FILE_MRU_FILE1));  // now the data set that exists
    QCOMPARE(app.DocManager().DocumentCount(), 1);
  }

  void aDroppedDataSetOpens() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(QString()));
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(m_strDataSet), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("a.txt")))});
    // A drop goes to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(app.MainFrame(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(app.MainFrame(), &drop);
    QVERIFY2(ui.Messages().empty(), ui.Messages().empty() ? "" : ui.Messages()[0].strText.c_str());
    QCOMPARE(app.DocManager().DocumentCount(), 1);
    QVERIFY(ui.Messages().empty());
  }

  void helpGoesToThePagesBesideTheProgram() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    std::vector<QUrl> opened;
    app.fnOpenUrl = [&opened](const QUrl& url) {
      opened.push_back(url);
      return true;
    };
    QTemporaryDir help;
    app.SetHelpFolder(help.filePath(QStringLiteral("missing")));
    app.WinHelp(HELP_FINDER, std::string());
    QVERIFY(opened.empty());
    QCOMPARE(ui.Messages().size(), std::size_t{1});
    QVERIFY(ui.Messages()[0].strText.find("help pages are not installed") != std::string::npos);

    app.SetHelpFolder(help.path());
    for (const char* pName : {"index.html", "Help_Examples.html", "0x1a2b.html"})
      std::ofstream(help.filePath(QString::fromLatin1(pName)).toStdString()) << "<html></html>";
    app.WinHelp(HELP_KEYWORD_LINK, "Help>Examples");
    app.WinHelp(HELP_KEYWORD_LINK, "no such topic");
    app.HelpContext(0x1A2B);
    app.HelpContext(0);
    QCOMPARE(opened.size(), std::size_t{4});
    QCOMPARE(opened[0].fileName(), QStringLiteral("Help_Examples.html"));
    QCOMPARE(opened[1].fileName(), QStringLiteral("index.html"));  // the index when a keyword has no page
    QCOMPARE(opened[2].fileName(), QStringLiteral("0x1a2b.html"));
    QCOMPARE(opened[3].fileName(), QStringLiteral("index.html"));
  }

  void settingsAreReadAtStartAndWrittenAtExit() {
    CRecordingUi ui;
    CMemoryProfile profile;
    profile.WriteProfileString("ToolsSettings", "WinSitu", "");  // emptied after a failed start
    profile.WriteProfileInt("ToolsSettings", "Tracking", 0);
    {
      CVeldApp app(ui, profile);
      QVERIFY(app.InitInstance(m_strDataSet));
      QCOMPARE(app.WinSituPath(), std::string(kDefaultWinSitu));
      QCOMPARE(app.GetTracking(), 0);
      app.ExitInstance();
    }
    QCOMPARE(profile.GetProfileString("ToolsSettings", "WinSitu", ""), std::string(kDefaultWinSitu));
    QCOMPARE(profile.GetProfileInt("ToolsSettings", "Tracking", 1), 0);
    QCOMPARE(profile.GetProfileInt("ToolsSettings", "PeekAndPump", -1), 1);
    QCOMPARE(profile.GetProfileInt("StartupSettings", "ShowHintGridControl", -1), 1);
    QCOMPARE(profile.GetProfileInt("Settings", "EnableQuickTips", -1), 1);
    QCOMPARE(QString::fromStdString(profile.GetProfileString("Recent File List", "File1", "")),
             QFileInfo(m_strDataSet).canonicalFilePath());
  }
};

QTEST_MAIN(AppShellTest)
#include "app_shell_test.moc"

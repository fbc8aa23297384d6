// The about box, the update check, the tip of the day, Tools > Customize and the
// outside programs of the Tools menu.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "gui/app/about_dlg.h"
#include "gui/app/tip_dlg.h"
#include "gui/app/tools_options.h"
#include "gui/app/veld_app.h"
#include "gui/framework/command_ids.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "quiet_app.h"
#include "with_modal.h"

using namespace veld;

namespace {

// Writes the bytes as given: binary mode keeps "\n" from being turned into the platform's line
// ends. The stream is a temporary, so the file is flushed and closed when the statement ends,
// before a dialog reads it.
void WriteTips(const QString& strDir, const char* pText) {
  std::ofstream(QDir(strDir).filePath(QString::fromLatin1(kTipsFileName)).toStdString(), std::ios::binary)
      << pText;
}

}  // namespace

// Each slot builds its own dialog or application with its own settings, so the slots can run alone
// or in another order.
class AppToolsTest : public QObject {
  Q_OBJECT

private slots:
  void aboutShowsTheVersionWithItsBuildAndTheProgramFolder() {
    std::vector<QUrl> opened;
    // The build number 7 has fewer than three digits, so the padding to "007" shows in the info
    // list and in the update address, while the version label leaves the build out.
    const AppVersion version{4, 50, 7};
    // Takes the place of the browser: the address is recorded and true reports it as opened. The
    // lambda holds a reference to the list, so the list is declared before the dialog and outlives
    // it.
    CAboutDlg dlg(version, [&](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
    QCOMPARE(dlg.VersionLabel()->text(), QStringLiteral("Version 4.50"));
    const QStringList lines = [&] {
      QStringList l;
      for (int i = 0; i < dlg.InfoList()->count(); ++i) l << dlg.InfoList()->item(i)->text();
      return l;
    }();
    // value() gives an empty string for a row that does not exist, so a list that is too short
    // fails the comparison instead of reading out of range.
    QCOMPARE(lines.value(0), QStringLiteral("Product Version:  4.50.007"));
    // The folder of the program, not anything cut from a file name.
    QCOMPARE(lines.value(1),
             QStringLiteral("Installation Folder:  ") +
                 QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
    QVERIFY(lines.value(2).startsWith(QStringLiteral("Operating System:  ")));

    dlg.CheckButton()->click();
    dlg.Link()->Open();
    QCOMPARE(opened.size(), std::size_t{2});
    QVERIFY(opened[0].toString().endsWith(QStringLiteral("checkver.asp?version=4.50.007")));
    QCOMPARE(opened[1].toString(), QString::fromLatin1(kMakerWebSite));
    QVERIFY(dlg.Link()->IsVisited());
  }

  void theApplicationShowsItsOwnVersionAndChecksForUpdatesWithIt() {
    QuietApp q;
    CVeldApp& app = q.app;
    std::vector<QUrl> opened;
    // Set before the start, so an address opened during start-up would also be counted and break
    // the size check below.
    app.fnOpenUrl = [&](const QUrl& url) {
      opened.push_back(url);
      return true;
    };
    QVERIFY(q.Start());
    QVERIFY(app.Router().Execute(ID_HELP_CHECK_UPDATES));
    QCOMPARE(opened.size(), std::size_t{1});
    QVERIFY(opened[0].toString().endsWith(QStringLiteral("version=4.50.000")));
    WithModal<CAboutDlg>([&] { app.Router().Execute(ID_APP_ABOUT); },
                         [](CAboutDlg& dlg) {
                           QCOMPARE(dlg.VersionLabel()->text(), QStringLiteral("Version 4.50"));
                           QCOMPARE(dlg.InfoList()->item(0)->text(),
                                    QStringLiteral("Product Version:  4.50.000"));
                           dlg.accept();
                         });
  }

  void tipsSkipCommentsAndBlankLinesAndWrapRound() {
    QTemporaryDir dir;
    // Lines that are empty or begin with a semicolon, a space or a tab are no tips, which leaves
    // two of the seven lines.
    WriteTips(dir.path(), "; a comment\n\nFirst tip.\n indented\n\tTabbed\nSecond tip.\n;last comment\n");
    CMemoryProfile profile;
    {
      CTipDlg dlg(profile, {dir.path()});
      QCOMPARE(dlg.Tip(), QStringLiteral("First tip."));
      QVERIFY(dlg.NextButton()->isEnabled());
      dlg.OnNextTip();
      QCOMPARE(dlg.TipLabel()->text(), QStringLiteral("Second tip."));
    }
    // The next showing goes on where this one stopped, round to the first tip.
    {
      // Neither accept() nor reject() ended the first dialog, so its position has to be in the
      // profile by the time it is destroyed. The constructor reads on from there, past the last
      // comment and the end of the file, to the first tip; two more steps give the second tip and
      // then the first again.
      CTipDlg dlg(profile, {dir.path()});
      QCOMPARE(dlg.Tip(), QStringLiteral("First tip."));
      dlg.OnNextTip();
      dlg.OnNextTip();
      QCOMPARE(dlg.Tip(), QStringLiteral("First tip."));
    }
  }

  // The search for a tip wraps round at the end of the file, so without a limit of one pass it
  // would never end here. Both the constructor and the Next button have to stop.
  void aFileWithNoTipStopsAfterOnePass() {
    QTemporaryDir dir;
    WriteTips(dir.path(), "; only comments\n\n  indented\n");
    CMemoryProfile profile;
    CTipDlg dlg(profile, {dir.path()});
    QVERIFY(dlg.Tip().isEmpty());
    dlg.OnNextTip();
    QVERIFY(dlg.Tip().isEmpty());
  }

  void aMissingTipsFileDisablesNextAndKeepsNoPosition() {
    QTemporaryDir dir;
    CMemoryProfile profile;
    {
      CTipDlg dlg(profile, {dir.path()});
      QCOMPARE(dlg.Tip(), QStringLiteral("Tips file does not exist in the prescribed directory"));
      QVERIFY(!dlg.NextButton()->isEnabled());
    }
    // Asked after the dialog is gone, so a position written on destruction would be caught too.
    QVERIFY(!profile.Has(kTipSection, "FilePos"));
  }

  void closeWritesTheStartupChoiceAndEscDoesNot() {
    QTemporaryDir dir;
    WriteTips(dir.path(), "A tip.\n");
    CMemoryProfile profile;
    {
      CTipDlg dlg(profile, {dir.path()});
      QVERIFY(dlg.StartupCheck()->isChecked());
      dlg.StartupCheck()->setChecked(false);
      dlg.reject();
    }
    QVERIFY(!profile.Has(kTipSection, "StartUp"));
    {
      CTipDlg dlg(profile, {dir.path()});
      dlg.StartupCheck()->setChecked(false);
      dlg.accept();
    }
    // The stored value is the reverse of the check box: unchecked is written as 1, and a profile
    // without the entry means that tips are shown. The default of 0 makes sure that the 1 was
    // really written.
    QCOMPARE(profile.GetProfileInt(kTipSection, "StartUp", 0), 1);
    QVERIFY(!CTipDlg::ShowAtStartup(profile));
  }

  void customizeKeepsAnEditedPathAcrossSwitchesAndCancelKeepsTheOldOnes() {
    QuietApp q;
    CVeldApp& app = q.app;
    CRecordingUi& ui = q.ui;
    // Written before Start(), because the application reads its paths from the profile as it
    // starts.
    q.profile.WriteProfileString("ToolsSettings", "ModelCad", "/opt/ModelCad/mcad");
    q.profile.WriteProfileString("ToolsSettings", "Twodan", "/opt/Twodan/twodan");
    QVERIFY(q.Start());

    // Edits entry 1, the TwoDan path. Going to entry 2 and back makes the page fill the edit field
    // again, so the comparison shows that the text was stored and not just left standing.
    auto editSecond = [](CToolsOptions& sheet) {
      CToolsAppsPage& page = sheet.AppsPage();
      page.AppList()->setCurrentIndex(1);
      page.PathEdit()->setText(QStringLiteral("/usr/local/bin/TwoDan --fast"));
      page.AppList()->setCurrentIndex(2);
      page.AppList()->setCurrentIndex(1);
      QCOMPARE(page.PathEdit()->text(), QStringLiteral("/usr/local/bin/TwoDan --fast"));
      // Leaving the page and coming back keeps it as well.
      QVERIFY(sheet.SetActivePage(4));
      QVERIFY(sheet.SetActivePage(0));
      QCOMPARE(sheet.GetApplication(1), std::string("/usr/local/bin/TwoDan --fast"));
    };
    WithModal<CToolsOptions>([&] { app.Router().Execute(ID_TOOLS_CUSTOMIZE); },
                             [&](CToolsOptions& sheet) {
                               editSecond(sheet);
                               sheet.reject();
                             });
    QCOMPARE(app.TwodanPath(), std::string("/opt/Twodan/twodan"));
    QCOMPARE(app.ModelCadPath(), std::string("/opt/ModelCad/mcad"));

    // A path found with Find App keeps its case; OK takes everything back.
    ui.QueueFileDialog("/Tools/Prog.BIN");
    WithModal<CToolsOptions>([&] { app.Router().Execute(ID_TOOLS_CUSTOMIZE); },
                             [&](CToolsOptions& sheet) {
                               editSecond(sheet);
                               sheet.AppsPage().AppList()->setCurrentIndex(2);
                               sheet.AppsPage().OnFindApp();
                               QVERIFY(sheet.SetActivePage(4));
                               // text() returns the label with its ampersand, so the comparison
                               // has to include it.
                               for (QCheckBox* p : sheet.findChildren<QCheckBox*>())
                                 if (p->text() == QStringLiteral("&Mute all")) p->setChecked(true);
                               sheet.accept();
                             });
    QCOMPARE(app.TwodanPath(), std::string("/usr/local/bin/TwoDan --fast"));
    QCOMPARE(app.WinSituPath(), std::string("/Tools/Prog.BIN"));
    QCOMPARE(app.ModelCadPath(), std::string("/opt/ModelCad/mcad"));
    QCOMPARE(app.IsSoundEnabled(), 0);
  }

  void anOutsideProgramThatDoesNotStartIsToldAndForgotten() {
    QuietApp q;
    CVeldApp& app = q.app;
    CRecordingUi& ui = q.ui;
    q.profile.WriteProfileString("ToolsSettings", "WinSitu", "/no/such/folder/winsitu --flag");
    q.profile.WriteProfileString("ToolsSettings", "ModelCad", "/no/such/mcad");
    QVERIFY(q.Start());
    QVERIFY(app.Router().Execute(ID_TOOLS_WINSITU));
    QCOMPARE(ui.Messages().size(), std::size_t{1});
    QCOMPARE(ui.Messages()[0].strText,
             std::string(
                 "Unable to start application.  Choose Tools > Customize to check the application's path."));
    // Only the path that failed is emptied. ModelCad's path is just as wrong but stays, since that
    // program was not started.
    QCOMPARE(app.WinSituPath(), std::string());
    QCOMPARE(app.ModelCadPath(), std::string("/no/such/mcad"));

    // A command line with arguments starts the program with them.
    QTemporaryDir dir;
    const QString strOut = dir.filePath(QStringLiteral("out.txt"));
    // The double quotes keep the script after -c together as one argument; the single quotes
    // inside it are for the shell and protect the path.
    QVERIFY(app.LaunchProgram("/bin/sh -c \"echo started > '" + strOut.toStdString() + "'\""));
    // The program runs on its own after the launch, so the file is polled for instead of being
    // expected at once.
    QTRY_VERIFY(QFile::exists(strOut));
  }
};

QTEST_MAIN(AppToolsTest)
#include "app_tools_test.moc"

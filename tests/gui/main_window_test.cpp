#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QtTest>
#include <map>
#include <vector>

#include "gui/framework/command_ids.h"
#include "gui/app/main_frame.h"

class MainWindowTest : public QObject {
  Q_OBJECT
private slots:
  void showsTitledEmptyFrame() {
    veld::CMainFrame frame;
    frame.show();
    QCOMPARE(frame.windowTitle(), QStringLiteral("VELDORAN for Windows"));
    QVERIFY(frame.MdiArea()->subWindowList().isEmpty());
    QVERIFY(frame.close());
  }

  // Edit > Undo answers Alt+Backspace beside Ctrl+Z, whatever the desktop's own keys.
  void undoHasBothItsKeys() {
    veld::CMainFrame frame;
    const QList<QKeySequence> keys = frame.Action(veld::ID_EDIT_UNDO)->shortcuts();
    QVERIFY(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QVERIFY(keys.contains(QKeySequence(Qt::ALT | Qt::Key_Backspace)));
  }

  // Within one menu (and the menu bar) every mnemonic leads to one item: two items with the
  // same letter make the key stop at the first. Tools had Mounding and ModelCad on "M".
  void everyMenuHasDistinctMnemonics() {
    veld::CMainFrame frame;
    std::vector<const QWidget*> menus{frame.menuBar()};
    for (size_t i = 0; i < menus.size(); ++i) {
      std::map<QKeySequence, QString> seen;
      for (const QAction* pAction : menus[i]->actions()) {
        if (pAction->menu()) menus.push_back(pAction->menu());
        if (pAction->isSeparator() || !pAction->isVisible()) continue;
        const QKeySequence key = QKeySequence::mnemonic(pAction->text());
        if (key.isEmpty()) continue;
        const auto [it, bNew] = seen.emplace(key, pAction->text());
        QVERIFY2(bNew, qPrintable(it->second + QStringLiteral(" and ") + pAction->text()));
      }
    }
    QVERIFY(menus.size() > 8);  // the bar, its menus and their submenus
  }

  // Without a display the program says so and how to run it, and ends with code 2
  // instead of aborting inside Qt; a DISPLAY that names no server counts as none.
  void saysPlainlyWhenThereIsNoDisplay_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unset") << QString() << QStringLiteral("no display found");
    QTest::newRow("no server") << QStringLiteral(":4242")
                               << QStringLiteral("the display could not be opened");
  }
  void saysPlainlyWhenThereIsNoDisplay() {
    QFETCH(QString, display);
    QFETCH(QString, expected);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* pName : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
      env.remove(QString::fromLatin1(pName));
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.start(QStringLiteral(VELD_EXECUTABLE), QStringList());
    QVERIFY(proc.waitForFinished(30000));
    QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proc.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(proc.readAllStandardError());
    QVERIFY2(err.contains(expected), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("xvfb-run")), qPrintable(err));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

#include <QMdiArea>
#include <QtTest>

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
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

// Runs the real program under a virtual X display with a data set on its command
// line and takes a picture of the screen from outside the program:
//   <build>/tests/output/main_window_xvfb.png
// The picture is taken by this same test program started a second time inside
// xvfb-run ("--grab"), so the program under test needs no switch of its own.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cstring>

#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

namespace {

// Distinct colours of a coarse sample of the image: a blank screen has one.
int ColourCount(const QImage& img) {
  QSet<QRgb> colours;
  for (int y = 0; y < img.height(); y += 4)
    for (int x = 0; x < img.width(); x += 4) colours.insert(img.pixel(x, y));
  return static_cast<int>(colours.size());
}

// Inside the virtual display: start the program, wait until its window is on the
// screen and drawn, save the screen, end the program.
int GrabScreen(const QString& strDataSet, const QString& strPng) {
  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(QStringLiteral(VELD_EXECUTABLE), {strDataSet});
  if (!program.waitForStarted(10000)) return 3;
  QScreen* pScreen = QGuiApplication::primaryScreen();
  QElapsedTimer timer;
  timer.start();
  bool bShown = false;
  while (timer.elapsed() < 30000 && program.state() == QProcess::Running) {
    QThread::msleep(250);
    if (ColourCount(pScreen->grabWindow(0).toImage()) > 16) {
      bShown = true;
      break;
    }
  }
  if (bShown) QThread::msleep(1500);  // let the first idle passes and paints finish
  const QImage shot = pScreen->grabWindow(0).toImage();
  program.kill();
  program.waitForFinished(5000);
  if (!bShown) return 4;
  return shot.save(strPng) ? 0 : 5;
}

}  // namespace

class AppScreenshotTest : public QObject {
  Q_OBJECT
private slots:
  void mainWindowWithOneDataSetUnderXvfb() {
    const QString strXvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (strXvfb.isEmpty()) QSKIP("xvfb-run is not installed (Debian package xvfb)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strDataSet = dir.filePath(QStringLiteral("screenshot.vdr"));
    {
      veld::CRecordingUi ui;
      veld::CMemoryProfile profile;
      veld::CVeldDoc doc(ui, profile);
      doc.m_nTestType = veld::kTestPumping;
      doc.m_strTitle = "Screenshot";
      QVERIFY(doc.OnSaveDocument(strDataSet.toStdString()));
    }
    QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
    const QString strPng = QStringLiteral(VELD_TEST_OUTPUT_DIR "/main_window_xvfb.png");
    QFile::remove(strPng);

    QProcess xvfb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("VELD_SETTINGS_DIR"), dir.filePath(QStringLiteral("settings")));
    xvfb.setProcessEnvironment(env);
    xvfb.setProcessChannelMode(QProcess::ForwardedChannels);
    xvfb.start(strXvfb,
               {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                QCoreApplication::applicationFilePath(), QStringLiteral("--grab"), strDataSet, strPng});
    QVERIFY(xvfb.waitForFinished(120000));
    QCOMPARE(xvfb.exitCode(), 0);

    QImage shot(strPng);
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.size(), QSize(1280, 800));
    QVERIFY2(ColourCount(shot) > 16, "the screen shows no window");
  }
};

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--grab") == 0) {
    QApplication app(argc, argv);
    return GrabScreen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  QApplication app(argc, argv);
  AppScreenshotTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "app_screenshot_test.moc"

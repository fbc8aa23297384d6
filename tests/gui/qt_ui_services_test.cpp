// The GUI's side of the core's requests: the data-set file dialogs as a person types
// into them (whatever box comes up is answered by a timer, so nothing blocks) and the
// balloons of the data set and the status bar.
#include "gui/app/qt_ui_services.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gui/framework/balloon_tip.h"
#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "platform/profile.h"

using namespace veld;

namespace {

// Runs the dialog of the request; in its folder the name is typed and the dialog
// accepted. A message box that comes up instead is noted and closed, and the dialog
// then cancelled.
bool TypeIntoFileDialog(CQtUiServices& ui, FileDialogRequest& rq, const QString& strDir,
                        const QString& strTyped, QStringList& boxes) {
  bool bTyped = false;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* pModal = QApplication::activeModalWidget();
    if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
      boxes << pBox->text();
      pBox->done(QMessageBox::Ok);
    } else if (auto* pDlg = qobject_cast<QFileDialog*>(pModal)) {
      if (bTyped) {
        pDlg->reject();
        return;
      }
      bTyped = true;
      pDlg->setDirectory(strDir);
      auto* pName = pDlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(pName);
      // The name goes in whole: key by key, the completion list of the folder could
      // come up and take the Enter below for itself.
      pName->setText(strTyped);
      // Enter is pressed outside this handler, so that the timer can still answer
      // a box that the key brings up.
      QMetaObject::invokeMethod(
          pName, [pName] { QTest::keyClick(pName, Qt::Key_Return); }, Qt::QueuedConnection);
    }
  });
  timer.start();
  return ui.RunFileDialog(rq);
}

}  // namespace

class QtUiServicesTest : public QObject {
  Q_OBJECT
private slots:
  // "dalem" typed into File > Open opens dalem.vdr; typed into Save As it names
  // copy.vdr.
  void aNameTypedWithoutExtensionTakesTheDefaultOne_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("open") << true << "dalem"
                          << "dalem.vdr";
    QTest::newRow("save") << false << "copy"
                          << "copy.vdr";
  }
  void aNameTypedWithoutExtensionTakesTheDefaultOne() {
    QFETCH(bool, open);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile existing(dir.filePath(QStringLiteral("dalem.vdr")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    CQtUiServices ui;
    FileDialogRequest rq = DataSetFileDialogRequest(open);
    QStringList boxes;
    const bool bChosen = TypeIntoFileDialog(ui, rq, dir.path(), typed, boxes);
    QCOMPARE(boxes, QStringList());
    QVERIFY(bChosen);
    QCOMPARE(QString::fromStdString(rq.strFileName), dir.filePath(chosen));
  }

  // The post file's Browse is an open dialog that takes a name not yet on disk.
  void anOpenDialogMayTakeANewNameWhenAsked() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CQtUiServices ui;
    FileDialogRequest rq;
    rq.bOpen = true;
    rq.bFileMustExist = false;
    rq.strDefaultExt = "dat";
    rq.strFilter = "Data files (*.dat)|*.dat|All files (*.*)|*.*||";
    QStringList boxes;
    QVERIFY(TypeIntoFileDialog(ui, rq, dir.path(), QStringLiteral("wells"), boxes));
    QCOMPARE(boxes, QStringList());
    QCOMPARE(QString::fromStdString(rq.strFileName), dir.filePath(QStringLiteral("wells.dat")));
  }

  // The data set's hints prefer to lie above the anchor and extend to its right; the
  // Check Errors hint at the status bar prefers the left.
  void balloonsTakeThePlacementTheirCallerAsks() {
    CBalloonTip::SetSoundOn(false);
    QWidget wnd;
    wnd.resize(400, 300);
    wnd.show();
    CQtUiServices ui;
    ui.SetMainWindow(&wnd);
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    const QPoint ptMiddle = wnd.screen()->availableGeometry().center();
    auto placed = [&] {
      const auto tips = wnd.findChildren<CBalloonTip*>();
      if (tips.size() != 1) return -1;
      if (!QTest::qWaitFor([&] { return tips.front()->isVisible(); }, 2000)) return -2;
      const int nPlacement = tips.front()->Placement();
      delete tips.front();
      return nPlacement;
    };
    doc.ShowBalloonTip("A hint of the data set", ScreenPoint{ptMiddle.x(), ptMiddle.y()});
    QCOMPARE(placed(), int(kBalloonAboveRight));
    BalloonRequest rq;
    rq.strText = "This indicator on the status bar alerts you to errors in your data set.";
    rq.ptAnchor = ScreenPoint{ptMiddle.x(), ptMiddle.y()};
    rq.nPlacement = 0;
    ui.ShowBalloonTip(rq);
    QCOMPARE(placed(), int(kBalloonAboveLeft));
    CBalloonTip::SetSoundOn(true);
  }
};

QTEST_MAIN(QtUiServicesTest)
#include "qt_ui_services_test.moc"

// The GUI's side of the core's requests: the data-set file dialogs as a person types
// into them. Whatever box comes up is answered by a timer, so nothing blocks.
#include "gui/app/qt_ui_services.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "model/data_set_file.h"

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
      QTest::keyClicks(pName, strTyped);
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
};

QTEST_MAIN(QtUiServicesTest)
#include "qt_ui_services_test.moc"

// The well name chooser: names in the order given, the first selected, and the
// chosen line handed back with its position, so wells of the same name stay apart.
#include "gui/framework/select_well_dlg.h"

#include <QListWidget>
#include <QTimer>
#include <QtTest>

#include "platform/recording_ui.h"

using namespace veld;

class SelectWellDlgTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  // Runs the dialog and lets act end it (a dialog still open after 5 s is cancelled).
  int Run(CSelectWellDlg& dlg, const std::function<void()>& act) {
    QTimer::singleShot(0, &dlg, act);
    QTimer::singleShot(5000, &dlg, [&dlg] { dlg.EndDialog(0); });
    return dlg.DoModal();
  }

private slots:
  void twoWellsOfOneNameAreToldApartByPosition() {
    CSelectWellDlg dlg(m_env);
    for (const char* psz : {"PW-1", "OW-1", "OW-1"}) dlg.AddName(psz);
    dlg.m_strTitle = "Select Observation Well";
    const int nResult = Run(dlg, [&] {
      QCOMPARE(dlg.windowTitle(), QStringLiteral("Select Observation Well"));
      QCOMPARE(dlg.List()->count(), 3);
      QCOMPARE(dlg.List()->currentRow(), 0);
      dlg.List()->setCurrentRow(2);
      dlg.accept();
    });
    QCOMPARE(nResult, int(IDOK));
    QCOMPARE(dlg.m_strSelection, std::string("OW-1"));
    QCOMPARE(dlg.m_nSelection, 2);
  }

  void doubleClickActsAsOk() {
    CSelectWellDlg dlg(m_env);
    dlg.AddName("A");
    dlg.AddName("B");
    const int nResult = Run(dlg, [&] {
      QCOMPARE(dlg.windowTitle(), QStringLiteral("Select Name of Well"));
      QListWidgetItem* pItem = dlg.List()->item(1);
      // A double click is a click followed by the double-click event.
      const QPoint pt = dlg.List()->visualItemRect(pItem).center();
      QTest::mouseClick(dlg.List()->viewport(), Qt::LeftButton, {}, pt);
      QTest::mouseDClick(dlg.List()->viewport(), Qt::LeftButton, {}, pt);
    });
    QCOMPARE(nResult, int(IDOK));
    QCOMPARE(dlg.m_strSelection, std::string("B"));
    QCOMPARE(dlg.m_nSelection, 1);
  }

  void cancelLeavesTheSelectionAndAnEmptyListGivesNone() {
    CSelectWellDlg dlg(m_env);
    dlg.AddName("A");
    dlg.m_strSelection = "before";
    QCOMPARE(Run(dlg, [&] { dlg.reject(); }), int(IDCANCEL));
    QCOMPARE(dlg.m_strSelection, std::string("before"));
    QCOMPARE(dlg.m_nSelection, -1);

    CSelectWellDlg empty(m_env);
    QCOMPARE(Run(empty, [&] { empty.accept(); }), int(IDOK));
    QCOMPARE(empty.m_strSelection, std::string());
    QCOMPARE(empty.m_nSelection, -1);
  }
};

QTEST_MAIN(SelectWellDlgTest)
#include "select_well_dlg_test.moc"

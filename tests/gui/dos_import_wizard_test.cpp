// The DOS import wizard, offscreen: the hidden replace warning, the refusal of an empty
// name, Finish with the conversion of the folder, and the preview of the file.
#include "gui/wizards/dos_import_wizard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWizard>
#include <QtTest>

#include "gui/framework/balloon_tip.h"
#include "gui/wizards/text_file_viewers.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "with_modal.h"

using namespace veld;

// Both tests drive the real wizard without showing it, with a recording interface in place of
// message boxes.
class DosImportWizardTest : public QObject {
  Q_OBJECT

private slots:
  void finishNeedsAName() {
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    CDosImportWizard wizard(env);
    wizard.SetWizardMode();
    // Set before Create. With flag 0 the replace warning stays hidden; viewImportFile leaves the
    // flag alone and finds the warning visible.
    wizard.SetPageFlag(0);
    QVERIFY(wizard.Create());
    CDosImportPage& page = wizard.Page();
    // The wizard is never shown, so isVisible would be false in any case. isVisibleTo asks whether
    // the group would appear if the page did.
    QVERIFY(!page.WarningGroup()->isVisibleTo(&page));
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Import VELDORAN for DOS Wizard - Step 1 of 1"));

    // With the name still empty, Finish must leave the wizard unfinished and explain itself in a
    // balloon on the page rather than in a message box.
    wizard.Wizard()->button(QWizard::FinishButton)->click();
    QVERIFY(wizard.GetModalResult() != ID_WIZFINISH);
    const auto tips = page.findChildren<CBalloonTip*>();
    QVERIFY(!tips.isEmpty());
    QCOMPARE(tips.back()->Text(), QStringLiteral("Enter import file name."));

    // The same wizard goes on after the refusal, which shows that a refused Finish can be
    // corrected and pressed again.
    page.FileEdit()->setText(QStringLiteral("/data/old/TEST1.DAT"));
    page.ConvertAllCheck()->setChecked(true);
    wizard.Wizard()->button(QWizard::FinishButton)->click();
    QCOMPARE(wizard.GetModalResult(), ID_WIZFINISH);
    QCOMPARE(page.m_strFileName, std::string("/data/old/TEST1.DAT"));  // kept as typed
    QCOMPARE(page.m_bConvertAll, 1);
  }

  void viewImportFile() {
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    CDosImportWizard wizard(env);
    wizard.SetWizardMode();
    QVERIFY(wizard.Create());
    CDosImportPage& page = wizard.Page();
    QVERIFY(page.WarningGroup()->isVisibleTo(&page));
    page.FileEdit()->setText(QStringLiteral("/nonexistent/x.dat"));
    // Called without WithModal because a file that cannot be opened yields only a recorded
    // message, with no preview dialog to close.
    page.OnViewImportFile();
    QCOMPARE(ui.Messages().back().strText,
             std::string("/nonexistent/x.dat: No such file or directory\n\nUnable to open specified import file!"));

    page.FileEdit()->setText(QStringLiteral(VELD_TEST_DATA_DIR "/keyword/whole_data_set.dat"));
    WithModal<CPreviewTextDlg>(
        [&] { page.OnViewImportFile(); },
        [](CPreviewTextDlg& dlg) {
          QVERIFY(dlg.Edit()->toPlainText().contains(QStringLiteral("compny  Well Field 3")));
          // The preview is modal, so it has to be closed here for OnViewImportFile to return.
          dlg.reject();
        });
  }
};

QTEST_MAIN(DosImportWizardTest)
#include "dos_import_wizard_test.moc"

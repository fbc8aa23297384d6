// The order in which the sheet drives its pages, Apply and its undo, the wizard
// flow, help routing and the remembered position.
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWizard>
#include <QtTest>

#include "gui/framework/balloon_tip.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "gui/framework/number_edit.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

using Log = QStringList;

// A page with one number field (1 to 10) that writes every hook into the log.
class LoggingPage : public CMyPropertyPage {
public:
  // The page keeps a reference to the log, so the log must outlive it. The caption is taken from
  // m_strName because strName has already been moved from.
  LoggingPage(const FrameworkEnv& env, Log& log, QString strName, double dValue)
      : CMyPropertyPage(env), m_dValue(dValue), m_log(log), m_strName(std::move(strName)) {
    SetCaption(m_strName);
    m_pEdit = new CNumberEdit(this);
    (new QVBoxLayout(this))->addWidget(m_pEdit);
  }
  // Called before Create, because the first page becomes active there. The flags choose the wizard
  // buttons: (true, false) gives Next, (false, true) gives Back and Finish.
  void SetFlags(bool bFirst, bool bLast) {
    m_bFirstPage = bFirst;
    m_bLastPage = bLast;
  }
  void SaveSettings() override { Note("SaveSettings"); }
  void LoadSettings() override { Note("LoadSettings"); }
  // Like the other hooks, this notes itself before calling the base, so an outer hook stands in
  // the log ahead of those it triggers: "P1.Validate" comes before "P1.DDX save".
  bool Validate() override { Note("Validate"); return CMyPropertyPage::Validate(); }
  bool OnInitDialog() override { Note("OnInitDialog"); return CMyPropertyPage::OnInitDialog(); }
  bool OnSetActive() override { Note("OnSetActive"); return CMyPropertyPage::OnSetActive(); }
  bool OnKillActive() override { Note("OnKillActive"); return CMyPropertyPage::OnKillActive(); }
  void OnOK() override { Note("OnOK"); }
  void OnCancel() override { Note("OnCancel"); CMyPropertyPage::OnCancel(); }
  bool OnWizardFinish() override { Note("OnWizardFinish"); return CMyPropertyPage::OnWizardFinish(); }
  int OnWizardNext() override { Note("OnWizardNext"); return CMyPropertyPage::OnWizardNext(); }
  int OnWizardBack() override { Note("OnWizardBack"); return CMyPropertyPage::OnWizardBack(); }

  CNumberEdit* m_pEdit;
  // Shown in the field on load and filled from it on save. It is public because the sheet's
  // ApplyChanges reads it.
  double m_dValue;

protected:
  // One routine serves both directions: m_bSaveAndValidate set means field to m_dValue with the 1
  // to 10 check, clear means m_dValue to field. The log entry is written before the exchange, so a
  // refused save is recorded too.
  void DoDataExchange(CDataExchange& dx) override {
    Note(dx.m_bSaveAndValidate ? "DDX save" : "DDX load");
    DDX_DoubleRange(dx, m_pEdit, m_dValue, 1.0, 10.0);
  }

private:
  void Note(const char* psz) { m_log << m_strName + QLatin1Char('.') + QLatin1String(psz); }
  // Both pages and the sheet write to the same list, which lets a test compare the order of calls
  // across all three.
  Log& m_log;
  QString m_strName;
};

// The "document" the sheet edits: one number, applied from page 1.
class LoggingSheet : public CMyPropertySheet {
public:
  // dDoc is used in three ways: bound by reference as the document, copied into m_dSaved as the
  // state to go back to, and copied into page 1 as its starting value. The pages are members, so
  // they are destroyed before the base part of the sheet and detach themselves before Qt deletes
  // remaining child widgets.
  LoggingSheet(const FrameworkEnv& env, Log& log, double& dDoc, bool bWizard = false)
      : CMyPropertySheet(env, QStringLiteral("Test")), m_log(log), m_dDoc(dDoc), m_dSaved(dDoc),
        m_page1(env, log, QStringLiteral("P1"), dDoc), m_page2(env, log, QStringLiteral("P2"), 2.0) {
    if (bWizard) SetWizardMode();
    // The position test reads and writes the profile under this same section name, so the two must
    // agree.
    m_strSettingsSection = "TestSheetSettings";
    // The order of adding gives the indexes: page 1 is 0, page 2 is 1.
    AddPage(&m_page1);
    AddPage(&m_page2);
  }
  // The call is logged before the failure switch is looked at, so a failed attempt shows up as
  // well, with the document unchanged. Page 2's value does not reach the document.
  bool ApplyChanges() override {
    m_log << QStringLiteral("ApplyChanges");
    if (!m_bApplyWorks) return false;
    m_dDoc = m_page1.m_dValue;
    return true;
  }
  // Logs the value after restoring it, for example "RevertChanges->5". Applying does not touch
  // m_dSaved, so reverting twice ends in the same state as once.
  bool RevertChanges() override {
    m_dDoc = m_dSaved;
    m_log << QStringLiteral("RevertChanges->%1").arg(m_dDoc);
    return true;
  }
  void SetHelpToPage(bool b) { m_bHelpToPage = b; }
  // With this off, Cancel stays usable after a successful Apply; left at its default, Cancel is
  // disabled then.
  void SetCancelToClose(bool b) { m_bCancelToClose = b; }
  QTabBar* Tabs() const { return findChild<QTabBar*>(); }

  Log& m_log;
  double& m_dDoc;
  double m_dSaved;
  bool m_bApplyWorks = true;
  LoggingPage m_page1;
  LoggingPage m_page2;
};

// Takes the last balloon among the owner's descendants, and gives an empty string when there is
// none.
QString BalloonText(QWidget* pOwner) {
  const auto tips = pOwner->findChildren<CBalloonTip*>();
  return tips.isEmpty() ? QString() : tips.last()->Text();
}

}  // namespace

class PropertySheetTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  std::vector<std::pair<int, std::string>> m_help;
  // Built once from the members above and shared by all sheets. The help callback only records the
  // command and key, so tests can check them without opening any help.
  FrameworkEnv m_env{m_profile, m_ui, [this](int n, const std::string& s) { m_help.emplace_back(n, s); }, {}};

private slots:
  // Qt Test runs this before each test function. The members are reset in place, so m_env goes on
  // working with the same objects.
  void init() {
    m_profile = CMemoryProfile();
    m_ui.Clear();
    m_help.clear();
  }

  void tabChangeOkAndRefusedFieldFollowTheHookOrder() {
    Log log;
    double dDoc = 5;
    LoggingSheet sheet(m_env, log, dDoc);
    QVERIFY(sheet.Create());
    // Only the first page is initialised by Create; page 2 has no entries until its tab is chosen.
    QCOMPARE(log, Log({"P1.OnInitDialog", "P1.DDX load", "P1.LoadSettings", "P1.OnSetActive"}));
    sheet.show();
    // The focus check further down needs an active window, since focusWidget() reports nothing
    // useful without one.
    QVERIFY(QTest::qWaitForWindowActive(&sheet));

    log.clear();
    sheet.Tabs()->setCurrentIndex(1);  // as a click on the tab does
    // The old page is left completely, its field stored and checked, before the new one is
    // initialised. That order allows a refusal to stop the change.
    QCOMPARE(log, Log({"P1.OnKillActive", "P1.SaveSettings", "P1.DDX save", "P2.OnInitDialog", "P2.DDX load",
                       "P2.LoadSettings", "P2.OnSetActive"}));
    QCOMPARE(sheet.GetActiveIndex(), 1);
    QCOMPARE(sheet.m_page2.m_pEdit->text(), QStringLiteral("2"));

    // A refused field keeps its page: the tab springs back, the field has the focus.
    log.clear();
    sheet.m_page2.m_pEdit->setText(QStringLiteral("12"));
    sheet.Tabs()->setCurrentIndex(0);
    // 12 lies outside 1 to 10, so the sequence ends at the save: page 1 gets no OnSetActive.
    QCOMPARE(log, Log({"P2.OnKillActive", "P2.SaveSettings", "P2.DDX save"}));
    QCOMPARE(sheet.GetActiveIndex(), 1);
    QCOMPARE(sheet.Tabs()->currentIndex(), 1);
    QCOMPARE(BalloonText(&sheet.m_page2), QStringLiteral("Enter a number between 1 and 10."));
    QCOMPARE(QApplication::focusWidget(), sheet.m_page2.m_pEdit);
    QCOMPARE(sheet.m_page2.m_pEdit->selectedText(), QStringLiteral("12"));

    // OK: the active page is left, then every initialised page hears OnOK.
    log.clear();
    sheet.m_page2.m_pEdit->setText(QStringLiteral("3"));
    sheet.OkButton()->click();
    // Page 1 is not the active page but was initialised earlier, so it hears OnOK too, in page
    // order.
    QCOMPARE(log, Log({"P2.OnKillActive", "P2.SaveSettings", "P2.DDX save", "P1.OnOK", "P2.OnOK"}));
    QCOMPARE(sheet.GetModalResult(), int(IDOK));
    QCOMPARE(dDoc, 5.0);  // OK stores nothing by itself; the caller does
  }

  void applyThenCancelReverts() {
    Log log;
    double dDoc = 5;
    LoggingSheet sheet(m_env, log, dDoc);
    sheet.SetCancelToClose(false);
    sheet.Create();
    sheet.show();
    QVERIFY(!sheet.ApplyButton()->isEnabled());
    sheet.m_page1.m_pEdit->setText(QStringLiteral("7"));
    // The test reports the edit to the page itself; this is the notification that marks it
    // modified and enables Apply.
    sheet.m_page1.OnEditChange();
    QVERIFY(sheet.ApplyButton()->isEnabled());

    log.clear();
    sheet.ApplyButton()->click();
    // Apply goes through Validate and not OnKillActive, because the page stays active; hence no
    // SaveSettings here.
    QCOMPARE(log, Log({"P1.Validate", "P1.DDX save", "ApplyChanges"}));
    QCOMPARE(dDoc, 7.0);
    QVERIFY(!sheet.ApplyButton()->isEnabled());
    QVERIFY(sheet.CancelButton()->isEnabled());

    log.clear();
    sheet.CancelButton()->click();
    // Page 2 was never opened, so only page 1 hears the cancel. The revert comes last and takes
    // the document from 7 back to 5.
    QCOMPARE(log, Log({"P1.OnCancel", "P1.SaveSettings", "RevertChanges->5"}));
    QCOMPARE(dDoc, 5.0);
    QCOMPARE(sheet.GetModalResult(), int(IDCANCEL));
  }

  void closeBoxAfterApplyRevertsTwiceToTheSameState() {
    Log log;
    double dDoc = 5;
    LoggingSheet sheet(m_env, log, dDoc);
    sheet.Create();
    sheet.show();
    sheet.m_page1.m_pEdit->setText(QStringLiteral("9"));
    // click() does nothing on a disabled button, so Apply is enabled by hand instead of through
    // OnEditChange.
    sheet.ApplyButton()->setEnabled(true);
    sheet.ApplyButton()->click();
    QCOMPARE(dDoc, 9.0);
    // Cancel to close: Cancel is disabled and OK reads Close.
    QVERIFY(!sheet.CancelButton()->isEnabled());
    QCOMPARE(sheet.OkButton()->text(), QStringLiteral("Close"));

    log.clear();
    QVERIFY(sheet.close());
    // Closing reverts once itself and then runs the ordinary cancel, which reverts again: 9
    // becomes 5, then 5 is written once more.
    QCOMPARE(log, Log({"RevertChanges->5", "P1.OnCancel", "P1.SaveSettings", "RevertChanges->5"}));
    QCOMPARE(dDoc, 5.0);
    QCOMPARE(sheet.GetModalResult(), int(IDCANCEL));
  }

  void applyRefusedOrFailedLeavesPagesModified() {
    Log log;
    double dDoc = 5;
    LoggingSheet sheet(m_env, log, dDoc);
    sheet.Create();
    sheet.show();
    // A refused field: nothing applied, nothing marked applied.
    sheet.m_page1.m_pEdit->setText(QString());
    sheet.m_page1.OnEditChange();
    log.clear();
    sheet.ApplyButton()->click();
    QCOMPARE(log, Log({"P1.Validate", "P1.DDX save"}));
    // On Apply the refusal arrives as a message through the UI interface, whereas leaving a tab
    // shows it in a balloon.
    QCOMPARE(m_ui.Messages().back().strText, std::string("Please enter a number."));
    QVERIFY(!sheet.IsApplied());

    // ApplyChanges failing: pages stay modified, but a later cancel still reverts.
    sheet.m_bApplyWorks = false;
    sheet.m_page1.m_pEdit->setText(QStringLiteral("4"));
    sheet.ApplyButton()->click();
    // IsApplied turns true although ApplyChanges returned false: it records that an apply was
    // attempted, and it is what makes the later cancel revert.
    QVERIFY(sheet.IsApplied());
    QVERIFY(sheet.m_page1.IsModified());
    QVERIFY(sheet.ApplyButton()->isEnabled());
    QVERIFY(sheet.CancelButton()->isEnabled());
    log.clear();
    sheet.CancelButton()->click();
    QVERIFY(log.contains("RevertChanges->5"));
  }

  void cancelWithoutApplyDoesNotRevert() {
    Log log;
    double dDoc = 5;
    LoggingSheet sheet(m_env, log, dDoc);
    sheet.Create();
    sheet.show();
    sheet.Tabs()->setCurrentIndex(1);
    log.clear();
    sheet.CancelButton()->click();
    // Both pages were opened, so both are cancelled in page order, whichever is active. There is
    // no RevertChanges entry because nothing was applied.
    QCOMPARE(log, Log({"P1.OnCancel", "P1.SaveSettings", "P2.OnCancel", "P2.SaveSettings"}));
  }

  // Alt+N and Alt+B are the wizard's Next and Back: a step's control with the same mnemonic
  // ("Company &Name:" of the Project Info step) gives it up, the others keep theirs.
  void aWizardStepLeavesNextAndBackTheirMnemonics() {
    Log log;
    double dDoc = 5;
    LoggingSheet sheet(m_env, log, dDoc, true);
    sheet.m_page1.SetFlags(true, false);
    sheet.m_page2.SetFlags(false, true);
    auto* pCompany = new QLabel(QStringLiteral("Company &Name:"), &sheet.m_page1);
    pCompany->setBuddy(sheet.m_page1.m_pEdit);
    // V clashes with neither button, and the doubled ampersand is a literal one, so this text has
    // to come through unchanged.
    auto* pKeep = new QLabel(QStringLiteral("&Value && more:"), &sheet.m_page1);
    pKeep->setBuddy(sheet.m_page1.m_pEdit);
    auto* pBackUp = new QCheckBox(QStringLiteral("&Back up"), &sheet.m_page2);
    sheet.Create();
    sheet.show();
    QWizard* pWizard = sheet.Wizard();
    QCOMPARE(QKeySequence::mnemonic(pWizard->button(QWizard::NextButton)->text()),
             QKeySequence(Qt::ALT | Qt::Key_N));
    QCOMPARE(pCompany->text(), QStringLiteral("Company Name:"));
    QCOMPARE(pKeep->text(), QStringLiteral("&Value && more:"));
    pWizard->button(QWizard::NextButton)->click();
    QCOMPARE(sheet.GetActiveIndex(), 1);
    // Checked only after Next has made step 2 the active one.
    QCOMPARE(pBackUp->text(), QStringLiteral("Back up"));
  }

  void wizardNextBackFinish() {
    Log log;
    double dDoc = 5;
    LoggingSheet sheet(m_env, log, dDoc, true);
    sheet.m_page1.SetFlags(true, false);
    sheet.m_page2.SetFlags(false, true);
    sheet.Create();
    sheet.show();
    QWizard* pWizard = sheet.Wizard();
    QVERIFY(pWizard);
    QCOMPARE(sheet.GetWizardButtons(), PSWIZB_NEXT);
    QVERIFY(!pWizard->button(QWizard::BackButton)->isEnabled());
    QVERIFY(!pWizard->button(QWizard::FinishButton)->isVisible());

    log.clear();
    pWizard->button(QWizard::NextButton)->click();
    // OnWizardNext is asked first, and then the step is left and the next one entered just as with
    // a tab change.
    QCOMPARE(log, Log({"P1.OnWizardNext", "P1.OnKillActive", "P1.SaveSettings", "P1.DDX save", "P2.OnInitDialog",
                       "P2.DDX load", "P2.LoadSettings", "P2.OnSetActive"}));
    QCOMPARE(sheet.GetWizardButtons(), PSWIZB_BACK | PSWIZB_FINISH);
    QVERIFY(pWizard->button(QWizard::FinishButton)->isVisible());
    QVERIFY(!pWizard->button(QWizard::NextButton)->isVisible());

    log.clear();
    pWizard->button(QWizard::BackButton)->click();
    // Page 1 is already initialised, so coming back gives only OnSetActive, with no second load of
    // its field.
    QCOMPARE(log, Log({"P2.OnWizardBack", "P2.OnKillActive", "P2.SaveSettings", "P2.DDX save", "P1.OnSetActive"}));
    QCOMPARE(sheet.GetActiveIndex(), 0);

    pWizard->button(QWizard::NextButton)->click();
    QCOMPARE(sheet.GetActiveIndex(), 1);
    // A refused field keeps the wizard open on its step.
    sheet.m_page2.m_pEdit->setText(QStringLiteral("0"));
    log.clear();
    pWizard->button(QWizard::FinishButton)->click();
    // Finish does not pass through OnKillActive or SaveSettings; the field is checked straight
    // from OnWizardFinish. 0 is below the minimum of 1.
    QCOMPARE(log, Log({"P2.OnWizardFinish", "P2.DDX save"}));
    QVERIFY(sheet.isVisible());

    // 10 is the upper limit itself and is accepted, so the range includes its ends.
    sheet.m_page2.m_pEdit->setText(QStringLiteral("10"));
    log.clear();
    pWizard->button(QWizard::FinishButton)->click();
    QCOMPARE(log, Log({"P2.OnWizardFinish", "P2.DDX save"}));
    QCOMPARE(sheet.GetModalResult(), ID_WIZFINISH);
    QVERIFY(!sheet.isVisible());
  }

  void oneStepWizardShowsNextOnly() {
    Log log;
    double dDoc = 5;
    LoggingSheet sheet(m_env, log, dDoc, true);
    sheet.m_page1.SetFlags(true, true);
    sheet.Create();
    // With both flags set the first-page rule wins: Next is offered, not Finish, and there is no
    // Back.
    QCOMPARE(sheet.GetWizardButtons(), PSWIZB_NEXT);
  }

  void helpGoesToTheActivePage() {
    Log log;
    double dDoc = 5;
    LoggingSheet sheet(m_env, log, dDoc);
    sheet.m_page2.SetHelpKey("Units");
    sheet.Create();
    sheet.show();
    sheet.HelpButton()->click();  // empty key: the search
    sheet.Tabs()->setCurrentIndex(1);
    // F1 reaches the active page with help to page off as with it on.
    QTest::keyClick(&sheet, Qt::Key_F1);
    // Page 1 has no help key and yields the finder with an empty string; page 2's key yields a
    // keyword lookup.
    QCOMPARE(m_help, (std::vector<std::pair<int, std::string>>{{HELP_FINDER, ""}, {HELP_KEYWORD_LINK, "Units"}}));
    sheet.SetHelpToPage(true);
    QTest::keyClick(&sheet, Qt::Key_F1);
    QCOMPARE(m_help.size(), size_t(3));
    QCOMPARE(m_help.back(), (std::pair<int, std::string>{HELP_KEYWORD_LINK, "Units"}));
  }

  void positionIsRememberedAndKeptOnTheScreen() {
    // The position is limited to the screen less the third argument: 1024 - 32 = 992 and 768 - 32
    // = 736. The next case is already inside and stays as it is.
    QCOMPARE(ClampSheetPosition(QPoint(5000, 5000), QSize(1024, 768), QSize(32, 32)), QPoint(992, 736));
    QCOMPARE(ClampSheetPosition(QPoint(100, 50), QSize(1024, 768), QSize(32, 32)), QPoint(100, 50));

    Log log;
    double dDoc = 5;
    m_profile.WriteProfileInt("TestSheetSettings", "left", 40);
    m_profile.WriteProfileInt("TestSheetSettings", "top", 30);
    {
      LoggingSheet sheet(m_env, log, dDoc);
      sheet.Create();
      sheet.show();
      // The remembered place is the client area's (a frame is not known before showing).
      QCOMPARE(sheet.geometry().topLeft(), QPoint(40, 30));
      // setGeometry places the client area, the same measure that is remembered, so 60 and 70 are
      // expected in the profile. Cancel stores the position too.
      sheet.setGeometry(QRect(QPoint(60, 70), sheet.size()));
      sheet.CancelButton()->click();
    }
    QCOMPARE(m_profile.GetProfileInt("TestSheetSettings", "left", -1), 60);
    QCOMPARE(m_profile.GetProfileInt("TestSheetSettings", "top", -1), 70);

    // Opened and closed ten times the sheet stays where it was left.
    for (int n = 0; n < 10; ++n) {
      LoggingSheet again(m_env, log, dDoc);
      again.Create();
      again.show();
      QVERIFY(QTest::qWaitForWindowExposed(&again));
      // If saving and restoring measured different corners, the frame's size would be added at
      // every round and the sheet would wander.
      QCOMPARE(again.geometry().topLeft(), QPoint(60, 70));
      again.CancelButton()->click();
    }
    QCOMPARE(m_profile.GetProfileInt("TestSheetSettings", "left", -1), 60);
    QCOMPARE(m_profile.GetProfileInt("TestSheetSettings", "top", -1), 70);

    // A negative value leaves the sheet where the window system puts it.
    m_profile.WriteProfileInt("TestSheetSettings", "left", -1);
    LoggingSheet sheet(m_env, log, dDoc);
    sheet.move(15, 25);
    sheet.Create();
    // Only "left" is negative while "top" still holds 70, yet neither is used: one negative value
    // is enough for Create to keep the place set by move().
    QCOMPARE(sheet.pos(), QPoint(15, 25));
  }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PropertySheetTest)
#include "property_sheet_test.moc"

// The filter dialogs (defaults, remembered numbers, the records they hand over, refused
// windows and ranges) and the Math dialogs (division by zero, ranges, the choices handed
// over), driven offscreen.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "gui/editors/filter_dlg.h"
#include "gui/editors/transform_dlg.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// Dialogs are driven through their modal loop: a test hands Run a lambda that finds controls by
// object name, edits them and ends the dialog, then checks the result code and the record or spec
// the dialog gives out. ExpectRefused builds on Run for input that OK must not accept. Messages
// collect in m_ui, which init empties before each test. m_profile lives as long as the test object
// and is shared between tests, so the test that saves observation settings brings a profile of its
// own.
template <class W>
W* Child(QWidget& parent, const char* pszName) {
  // Gives null when no child has both this type and this name; the callers use the pointer
  // unchecked.
  return parent.findChild<W*>(QString::fromLatin1(pszName));
}

QLineEdit* Field(QWidget& dlg, const char* pszName) {
  return Child<QLineEdit>(dlg, pszName);
}
QCheckBox* Check(QWidget& dlg, const char* pszName) {
  return Child<QCheckBox>(dlg, pszName);
}

}  // namespace

class FilterTransformDlgsTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  // Runs the dialog and lets act end it (a dialog still open after 5 s is cancelled).
  int Run(CMyDialog& dlg, const std::function<void()>& act) {
    // Queued before DoModal because that call blocks. The zero delay makes act run once the modal
    // loop is turning.
    QTimer::singleShot(0, &dlg, act);
    // Passing dlg as the context drops this timer when the dialog is destroyed, so after an early
    // finish it cannot fire on a dead object.
    QTimer::singleShot(5000, &dlg, [&dlg] { dlg.EndDialog(IDCANCEL); });
    return dlg.DoModal();
  }

  // OK is refused with the message; the dialog stays open until cancelled.
  void ExpectRefused(CMyDialog& dlg, const std::function<void()>& edit, const std::string& strMessage) {
    m_ui.Clear();
    const int nResult = Run(dlg, [&] {
      edit();
      dlg.accept();
      // A failing QVERIFY returns only from this lambda. The reject below is then skipped, and the
      // five-second timer in Run closes the dialog.
      QVERIFY(dlg.isVisible());
      dlg.reject();
    });
    QCOMPARE(nResult, int(IDCANCEL));
    QVERIFY(!m_ui.Messages().empty());
    QCOMPARE(m_ui.Messages().back().strText, strMessage);
  }

private slots:
  void init() { m_ui.Clear(); }

  void observationDialogStartsFromDefaultsAndRemembersItsNumbers() {
    CMemoryProfile profile;
    FrameworkEnv env{profile, m_ui, {}, {}};
    {
      // The inner scope destroys this dialog before the profile is read and the second dialog is
      // built.
      CObsFilterDlg dlg(env);
      // Built and never shown, it hands over the default rules: discard time <= 0 only.
      ObsFilterRecord rec;
      rec.nSeen = 7;
      QVERIFY(dlg.GetFilterSpec(&rec));
      // A null record is tolerated and reported as false.
      QVERIFY(!dlg.GetFilterSpec(nullptr));
      QCOMPARE(rec.bMinTime, 1);
      QCOMPARE(rec.bRange, 1);
      QCOMPARE(rec.bDecimate, 0);
      QCOMPARE(rec.bWindow, 0);
      QCOMPARE(rec.nEvery, 1u);
      QCOMPARE(rec.dMinLogTimeChange, 0.1);
      QCOMPARE(rec.nSeen, 0);  // the record is cleared first

      const int nResult = Run(dlg, [&] {
        QVERIFY(Check(dlg, "discardTime")->isChecked());
        QVERIFY(!Check(dlg, "discardDisplacement")->isChecked());
        QCOMPARE(Field(dlg, "minLogTimeChange")->text(), QStringLiteral("0.1"));
        QCOMPARE(Field(dlg, "minDisplacementChange")->text(), QStringLiteral("0"));
        QCOMPARE(Field(dlg, "retentionInterval")->text(), QStringLiteral("1"));
        QCOMPARE(Field(dlg, "fromTime")->text(), QStringLiteral("0"));
        QCOMPARE(Field(dlg, "toTime")->text(), QStringLiteral("1"));
        // a rule's field is on only while its box is ticked
        QVERIFY(!Field(dlg, "minLogTimeChange")->isEnabled());
        Check(dlg, "logTime")->setChecked(true);
        QVERIFY(Field(dlg, "minLogTimeChange")->isEnabled());
        Field(dlg, "minLogTimeChange")->setText(QStringLiteral("0.25"));
        // Ticked together with a valid window, 10 to 100, so that OK goes through and the numbers
        // are saved.
        Check(dlg, "window")->setChecked(true);
        Field(dlg, "fromTime")->setText(QStringLiteral("10"));
        Field(dlg, "toTime")->setText(QStringLiteral("100"));
        dlg.accept();
      });
      QCOMPARE(nResult, int(IDOK));
      ObsFilterRecord rec2;
      dlg.GetFilterSpec(&rec2);
      QCOMPARE(rec2.bLogTime, 1);
      // This was 0 with the default boxes and no control here is named after it: it follows from
      // the ticked rules.
      QCOMPARE(rec2.bDecimate, 1);
      QCOMPARE(rec2.dMinLogTimeChange, 0.25);
      QCOMPARE(rec2.bWindow, 1);
      QCOMPARE(rec2.dWindowTo, 100.0);
    }
    // The numbers are stored as text, so 100.0 comes back as "100" without a decimal point.
    QCOMPARE(profile.GetProfileString("ObsFilters", "MinLogTimeChange", ""), std::string("0.25"));
    QCOMPARE(profile.GetProfileString("ObsFilters", "ToTime", ""), std::string("100"));
    // The numbers come back next time; the boxes start from their defaults.
    CObsFilterDlg again(env);
    // The saved number is there straight after construction; this dialog is never run.
    QCOMPARE(again.m_dMinLogTimeChange, 0.25);
    QCOMPARE(again.m_bLogTime, 0);
    QCOMPARE(again.m_bWindow, 0);
  }

  void observationDialogRefusesAReversedWindowAndOutOfRangeNumbers() {
    CObsFilterDlg dlg(m_env);
    ExpectRefused(
        dlg,
        [&] {
          Check(dlg, "window")->setChecked(true);
          Field(dlg, "fromTime")->setText(QStringLiteral("5"));
          Field(dlg, "toTime")->setText(QStringLiteral("2"));
        },
        "Minimum time > maximum time!");
    // This holds in whatever order the tests run, because the test that accepts an observation
    // dialog writes to a separate profile.
    QVERIFY(!m_profile.Has("ObsFilters", "FromTime"));  // nothing saved

    // A new dialog for each case keeps an earlier edit from causing the message.
    CObsFilterDlg dlg2(m_env);
    // The log time box stays unticked, so the field is disabled, and its range is checked on OK
    // all the same.
    ExpectRefused(
        dlg2, [&] { Field(dlg2, "minLogTimeChange")->setText(QStringLiteral("0")); },
        "Please enter a number between 1e-09 and 1000000000.");
    CObsFilterDlg dlg3(m_env);
    ExpectRefused(
        dlg3, [&] { Field(dlg3, "retentionInterval")->setText(QStringLiteral("0")); },
        "Please enter an integer between 1 and 10000.");
  }

  void rateDialogChecksTheWindowEnd() {
    CRateFilterDlg dlg(m_env);
    RateFilterRecord rec;
    dlg.GetFilterSpec(&rec);
    QCOMPARE(rec.bMinTime, 1);
    QCOMPARE(rec.bMinRate, 1);
    QCOMPARE(rec.bRange, 1);
    QCOMPARE(rec.bDecimate, 0);
    QCOMPARE(rec.dMinRateChange, 1.0);
    QCOMPARE(rec.dWindowTo, 1.0);
    // 2e9 is above the upper limit of 1e9. The window box is not touched, so the end time is
    // checked without ticking it here.
    ExpectRefused(
        dlg, [&] { Field(dlg, "toTime")->setText(QStringLiteral("2e9")); },
        "Please enter a number between 0 and 1000000000.");
    CRateFilterDlg dlg2(m_env);
    ExpectRefused(
        dlg2, [&] { Field(dlg2, "toTime")->setText(QStringLiteral("-1")); },
        "Please enter a number between 0 and 1000000000.");
  }

  void divisionByZeroIsRefusedEvenWithTheTransformationOff() {
    CGenerateObsDlg dlg(m_env);
    // The check on OK looks at the operation and the constant. The first line of the edit confirms
    // that the transform box is off at that moment.
    ExpectRefused(
        dlg,
        [&] {
          QVERIFY(!Check(dlg, "transform")->isChecked());
          Child<QComboBox>(dlg, "operation")->setCurrentIndex(kTransformDivide);
          Field(dlg, "constant")->setText(QStringLiteral("0"));
        },
        "Can't perform division by zero!");
    QCOMPARE(m_ui.Messages().back().nIcon, MsgIcon::None);

    // "replace" with 0 is fine and sets the column to 0.
    CGenerateObsDlg dlg2(m_env);
    const int nResult = Run(dlg2, [&] {
      Check(dlg2, "transform")->setChecked(true);
      Child<QComboBox>(dlg2, "operation")->setCurrentIndex(kTransformReplace);
      Field(dlg2, "constant")->setText(QStringLiteral("0"));
      dlg2.accept();
    });
    QCOMPARE(nResult, int(IDOK));
    // Replace ignores the value passed in: 42 becomes the constant, 0.
    QCOMPARE(dlg2.Apply(42.0), 0.0);
    QCOMPARE(dlg2.GetTransformSpec().bRemoveTrend, 0);
  }

  void rateDialogHandsOverItsCyclesAndChecksTheirRanges() {
    CGenerateRatesDlg dlg(m_env);
    // Set before the dialog runs, as the list takes its selection from it: index 1 shows
    // "Displacement".
    dlg.m_nDataVector = 1;
    const int nResult = Run(dlg, [&] {
      QCOMPARE(Child<QComboBox>(dlg, "dataVector")->currentText(), QStringLiteral("Displacement"));
      QVERIFY(!Field(dlg, "cycles")->isEnabled());
      Check(dlg, "generate")->setChecked(true);
      // Zero is the lowest count accepted. The field only becomes enabled through the tick just
      // above.
      Field(dlg, "cycles")->setText(QStringLiteral("0"));
      Field(dlg, "slope")->setText(QStringLiteral("-1e10"));
      dlg.accept();
    });
    QCOMPARE(nResult, int(IDOK));
    const CycleSpec spec = dlg.GetCycleSpec();
    QCOMPARE(spec.nCycles, 0u);
    QCOMPARE(spec.dSlope, -1e10);
    QCOMPARE(spec.dCycleLength, 1.0);

    // 100001 is one above the limit. The generate box is left alone here, so the range applies
    // without it.
    CGenerateRatesDlg dlg2(m_env);
    ExpectRefused(
        dlg2, [&] { Field(dlg2, "cycles")->setText(QStringLiteral("100001")); },
        "Please enter an integer between 0 and 100000.");
    CGenerateRatesDlg dlg3(m_env);
    ExpectRefused(
        dlg3, [&] { Field(dlg3, "intercept")->setText(QStringLiteral("2e10")); },
        "Please enter a number between -10000000000 and 10000000000.");
  }
};

QTEST_MAIN(FilterTransformDlgsTest)
#include "filter_transform_dlgs_test.moc"

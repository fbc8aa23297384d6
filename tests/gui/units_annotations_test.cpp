// Edit>Units and Edit>Annotations driven offscreen: the unit lists and what the page derives
// from them, the slug test's missing rate, a stored unit the lists lack, the document's side
// through the real sheets, and Apply then Cancel on the annotations.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "gui/editors/annotations_sheet.h"
#include "gui/editors/units_page.h"
#include "gui/framework/balloon_tip.h"
#include "model/annotations_record.h"
#include "model/doc_observer.h"
#include "model/veld_doc.h"
#include "platform/recording_ui.h"
#include "widget_lookup.h"

using namespace veld;

namespace {

// Runs the real sheets for the document; each run hands the sheet to the script, which
// ends it.
class CSheetsUi : public CRecordingUi {
public:
  // The braces fill m_env in member order; its last entry is a callback that counts kMsgRefresh
  // messages, ignores the others and answers 0 to each. m_profile is declared ahead of m_env, so
  // it already exists when m_env is initialised from it.
  CSheetsUi()
      : m_env{m_profile, *this, {}, [this](unsigned nMsg, std::uintptr_t, std::intptr_t) {
                m_refreshes += nMsg == kMsgRefresh ? 1 : 0;
                return std::intptr_t{0};
              }} {}
  // The veld:: qualifier is needed: inside the class the plain name finds this member, which hides
  // the free function that runs the real sheet.
  bool RunUnitsSheet(UnitsRecord& units, int nTestType) override {
    return Run([&] { return veld::RunUnitsSheet(m_env, units, nTestType, nullptr); });
  }
  bool RunAnnotationsSheet(CVeldDoc& doc, AnnotationsRecord& rec) override {
    return Run([&] { return veld::RunAnnotationsSheet(m_env, doc, rec, nullptr); });
  }
  // The zero timer is queued before run() blocks, so it fires inside the sheet's own modal event
  // loop, when the sheet is the active modal widget. The script has to end the sheet, because
  // run() returns only then. If the active modal widget is no CMyPropertySheet, the script is not
  // called.
  bool Run(const std::function<bool()>& run) {
    QTimer::singleShot(0, [this] {
      auto* pSheet = qobject_cast<CMyPropertySheet*>(QApplication::activeModalWidget());
      if (pSheet) m_script(*pSheet);
    });
    return run();
  }
  static constexpr unsigned kMsgRefresh = 0x50A;
  CMemoryProfile m_profile;
  FrameworkEnv m_env;
  std::function<void(CMyPropertySheet&)> m_script;
  int m_refreshes = 0;
};

class CHints : public IDocObserver {
public:
  // Keeps the hints in order of arrival, so a test can check both their values and how many came.
  void OnUpdate(int nHint) override { hints.push_back(nHint); }
  std::vector<int> hints;
};

// Nine different texts, so that two fields swapped on the way through the sheet or the document
// would make a comparison fail.
const AnnotationsRecord kNine{"Title", "Company", "Client", "P-1", "Location", "PW", "OW", "1 May", "Notes"};

}  // namespace

// Qt Test runs each private slot as a test of its own. Every one builds its own UI and profile, so
// defaults stored by one test cannot reach another.
class CUnitsAnnotationsTest : public QObject {
  Q_OBJECT
private slots:
  void unitsPageDerivesWhatItHandsBack();
  void aSlugTestOffersNoRate();
  void aUnitTheListsLackIsKept();
  void editUnitsThroughTheSheet();
  void annotationsApplyThenCancelRestoresTheNineTexts();
  void projectInfoClearsAndRefusesLongTextsAndKeepsDefaults();
};

void CUnitsAnnotationsTest::unitsPageDerivesWhatItHandsBack() {
  CRecordingUi ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  CUnitsSheet sheet(env);
  sheet.SetUnits("ft", "min", "consistent", "consistent");
  QVERIFY(sheet.Create());
  QCOMPARE(sheet.windowTitle(), QStringLiteral("Units"));
  QVERIFY(!sheet.ApplyButton()->isVisible());
  QCOMPARE(Child<QComboBox>(sheet.m_page, "rate")->count(), 16);
  QCOMPARE(Child<QComboBox>(sheet.m_page, "conductivity")->count(), 13);
  QCOMPARE(Child<QComboBox>(sheet.m_page, "rate")->itemText(6), QStringLiteral("m\u00b3/day"));
  QCOMPARE(Child<QComboBox>(sheet.m_page, "rate")->currentText(), QStringLiteral("consistent"));

  // "consistent" with feet and minutes: a rate in cubic feet per minute.
  sheet.OnOK();
  QCOMPARE(sheet.GetModalResult(), IDOK);
  UnitsRecord u = sheet.m_page.m_units;
  QCOMPARE(u.m_strRateUnitText, std::string("cu. ft/min"));
  QCOMPARE(u.m_strRateVolumeUnits, std::string("ft"));
  QCOMPARE(u.m_strRateTimeUnits, std::string("min"));

  // The first sheet has been ended by OnOK(), so other choices need a new one. It shares the
  // profile, and the settings checked at the end are those left by this second sheet.
  CUnitsSheet second(env);
  second.SetUnits("ft", "min", "consistent", "consistent");
  QVERIFY(second.Create());
  Choose(second.m_page, "rate", QStringLiteral("m\u00b3/day"));
  Choose(second.m_page, "conductivity", QStringLiteral("cm/sec"));
  second.OnOK();
  u = second.m_page.m_units;
  QCOMPARE(u.m_strRateVolumeUnits, std::string("m"));
  QCOMPARE(u.m_strRateTimeUnits, std::string("day"));
  QCOMPARE(u.m_strKLengthUnits, std::string("cm"));
  QCOMPARE(u.m_strKTimeUnits, std::string("sec"));
  // A cubic metre is 35.3145 cubic feet and a day is 1440 minutes, so 1 m³/day is 35.3145 / 1440,
  // about 0.0245 cubic feet per minute, the rate that goes with feet and minutes.
  QCOMPARE(second.m_page.RateConversionFactor(), 35.3145 / 1440.0);
  // Leaving the page made the choices the defaults of new data sets.
  QCOMPARE(profile.GetProfileString("Settings", "RateUnits", ""), std::string("m\u00b3/day"));
  QCOMPARE(profile.GetProfileString("Settings", "HyKUnits", ""), std::string("cm/sec"));
}

void CUnitsAnnotationsTest::aSlugTestOffersNoRate() {
  CRecordingUi ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  CMyPropertySheet sheet(env, QStringLiteral("Units"));
  CUnitsPage page(env, &sheet);  // goes before the sheet that hosts it
  // The test type has to be set before the units: SetUnits() then passes over the "gal/min" given
  // to it, and the record keeps its default rate.
  page.SetTestType(2);
  page.SetUnits("m", "sec", "gal/min", "m/day");
  QCOMPARE(page.m_units.m_strRateUnits, UnitsRecord().m_strRateUnits);  // a slug test's page takes no rate
  sheet.AddPage(&page);
  QVERIFY(sheet.Create());
  QVERIFY(!Child<QComboBox>(page, "rate")->isEnabled());
  sheet.OnOK();
  QCOMPARE(sheet.GetModalResult(), IDOK);
  // The rate setting is not written at all, so a slug test leaves an earlier default alone, while
  // the length unit is still stored.
  QVERIFY(!profile.Has("Settings", "RateUnits"));
  QCOMPARE(profile.GetProfileString("Settings", "LengthUnits", ""), std::string("m"));
}

void CUnitsAnnotationsTest::aUnitTheListsLackIsKept() {
  // Older data sets may count time in weeks; the list offers no week.
  CRecordingUi ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  UnitsRecord u{.m_strLengthUnits = "m",
                .m_strTimeUnits = "week",
                .m_strRateUnits = "m\u00b3/day",
                .m_strHyKUnits = "m/day"};
  CUnitsSheet sheet(env);
  // The record goes straight into the page before Create(), which shows it in the lists.
  sheet.m_page.m_units = u;
  QVERIFY(sheet.Create());
  // Shown as it is, not as a blank.
  QCOMPARE(Child<QComboBox>(sheet.m_page, "time")->currentText(), QStringLiteral("week"));
  sheet.OnOK();
  u = sheet.m_page.m_units;
  QCOMPARE(u.m_strTimeUnits, std::string("week"));
  // The parts of the rate are still derived although the time unit is not in the list: "m³/day"
  // gives "m".
  QCOMPARE(u.m_strRateVolumeUnits, std::string("m"));
}

void CUnitsAnnotationsTest::editUnitsThroughTheSheet() {
  CSheetsUi ui;
  CVeldDoc doc(ui, ui.m_profile);
  CHints view;
  doc.AddObserver(&view);
  doc.m_nTestType = kTestPumping;
  // The cast holds because OnEditUnits() runs the units sheet through RunUnitsSheet().
  ui.m_script = [](CMyPropertySheet& sheet) {
    auto& page = static_cast<CUnitsSheet&>(sheet).m_page;
    Choose(page, "length", QStringLiteral("m"));
    Choose(page, "time", QStringLiteral("day"));
    Choose(page, "rate", QStringLiteral("m\u00b3/day"));
    Choose(page, "conductivity", QStringLiteral("m/day"));
    sheet.OnOK();
  };
  doc.OnEditUnits();
  QCOMPARE(doc.m_strRateUnitText, std::string("m\u00b3/day"));
  // Cubic metres per day already agree with metres and days, so the factor is 1.
  QCOMPARE(doc.m_dRateFactor, 1.0);
  QCOMPARE(doc.ParameterUnitLabel(2), std::string("m\u00b2/day"));
  QCOMPARE(view.hints, std::vector<int>{1});
  QVERIFY(doc.IsModified());

  // Cancel changes nothing.
  ui.m_script = [](CMyPropertySheet& sheet) {
    Choose(static_cast<CUnitsSheet&>(sheet).m_page, "length", QStringLiteral("cm"));
    sheet.OnCancel();
  };
  doc.OnEditUnits();
  QCOMPARE(doc.m_strLengthUnits, std::string("m"));
  // Still the single hint of the first run: a cancelled sheet notifies no observer.
  QCOMPARE(view.hints, std::vector<int>{1});
  // The view is declared after the document and so is destroyed first; it must be taken off the
  // list before that.
  doc.RemoveObserver(&view);
}

void CUnitsAnnotationsTest::annotationsApplyThenCancelRestoresTheNineTexts() {
  CSheetsUi ui;
  CVeldDoc doc(ui, ui.m_profile);
  doc.StoreAnnotations(kNine);
  doc.SetModifiedFlag(false);
  CHints view;
  doc.AddObserver(&view);
  ui.m_script = [&](CMyPropertySheet& sheet) {
    auto& s = static_cast<CAnnotationsSheet&>(sheet);
    QCOMPARE(s.GetActiveIndex(), 0);  // opens at the Title page
    QStringList tabs;
    for (int i = 0; i < s.GetPageCount(); ++i) tabs << s.GetPage(i)->GetCaption();
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE(tabs, (QStringList{"Title", "Project Info", "End Notes"}));
    Child<QLineEdit>(s.m_pageTitle, "title")->setText(QStringLiteral("Changed"));
    // setText() emits textChanged() but not textEdited(), which Qt keeps for typing; the direct
    // call runs the page's edit handler in either case.
    s.m_pageTitle.OnEditChange();
    QVERIFY(s.SetActivePage(1));
    QVERIFY(!Child<QLineEdit>(s.m_pageProjectInfo, "title")->isVisible());
    Child<QLineEdit>(s.m_pageProjectInfo, "company")->setText(QStringLiteral("Other"));
    QVERIFY(s.SetActivePage(2));
    Child<QPlainTextEdit>(s.m_pageEndNotes, "notes")->setPlainText(QStringLiteral("New notes"));
    QVERIFY(s.ApplyButton()->isEnabled());
    // Apply writes the texts of all three pages to the document while the sheet stays open, and
    // sends one refresh.
    s.ApplyButton()->click();
    QCOMPARE(doc.m_strTitle, std::string("Changed"));
    QCOMPARE(doc.m_strCompany, std::string("Other"));
    QCOMPARE(doc.m_strNotes, std::string("New notes"));
    QCOMPARE(ui.m_refreshes, 1);
    QVERIFY(s.CancelButton()->isEnabled());  // Cancel keeps its caption and use
    s.CancelButton()->click();
  };
  doc.OnEditAnnotations();
  // The document already held the applied texts, so Cancel has to write the old nine back; that
  // brings the second refresh.
  QCOMPARE(doc.Annotations(), kNine);
  QCOMPARE(ui.m_refreshes, 2);
  QVERIFY(view.hints.empty());  // Cancel: no notification of the command

  // OK without a change still marks the data set and notifies with hint 0.
  doc.SetModifiedFlag(false);
  ui.m_script = [](CMyPropertySheet& sheet) { sheet.OnOK(); };
  doc.OnEditAnnotations();
  QCOMPARE(doc.Annotations(), kNine);
  QVERIFY(doc.IsModified());
  QCOMPARE(view.hints, std::vector<int>{0});
  doc.RemoveObserver(&view);
}

void CUnitsAnnotationsTest::projectInfoClearsAndRefusesLongTextsAndKeepsDefaults() {
  CRecordingUi ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  // This UI and its profile serve only the document. The sheet works with env, so the defaults
  // checked below are in the other profile.
  CSheetsUi docUi;
  CVeldDoc doc(docUi, docUi.m_profile);
  CAnnotationsSheet sheet(env);
  sheet.LoadFromDocument(doc, kNine);
  QVERIFY(sheet.Create());
  QVERIFY(sheet.SetActivePage(1));
  CProjectInfoPage& page = sheet.m_pageProjectInfo;
  QCOMPARE(Child<QLineEdit>(page, "company")->text(), QStringLiteral("Company"));

  // Thirty characters fit, thirty-one do not.
  Child<QLineEdit>(page, "client")->setText(QString(31, QLatin1Char('x')));
  QVERIFY(!page.Validate());
  const auto tips = page.window()->findChildren<CBalloonTip*>();
  QVERIFY(!tips.isEmpty());
  QCOMPARE(tips.back()->Text(), QStringLiteral("Please enter no more than 30 characters."));
  Child<QLineEdit>(page, "client")->setText(QString(30, QLatin1Char('x')));
  QVERIFY(page.Validate());

  // Clear All empties the seven texts; the hidden title stays.
  Child<QPushButton>(page, "clearAll")->click();
  QCOMPARE(Child<QLineEdit>(page, "company")->text(), QString());
  QVERIFY(sheet.SetActivePage(0));  // leaving the page keeps its texts as the defaults
  // The fallback "?" tells a stored empty text from a missing setting, which would return "?".
  QCOMPARE(profile.GetProfileString("Settings", "Company", "?"), std::string());
  sheet.OnCancel();
  // Cancel does not take back defaults that were stored on leaving the page.
  QCOMPARE(profile.GetProfileString("Settings", "Company", "?"), std::string());
  const AnnotationsRecord rec = sheet.GetRecord();
  // Title and notes are the two of the nine texts that Clear All leaves; the test date is one of
  // the seven emptied.
  QCOMPARE(rec.m_strTitle, std::string("Title"));
  QCOMPARE(rec.m_strNotes, std::string("Notes"));
  QCOMPARE(rec.m_strTestDate, std::string());
}

// Supplies a main() that creates the application object before the tests run; no widget can be
// built without it.
QTEST_MAIN(CUnitsAnnotationsTest)
#include "units_annotations_test.moc"

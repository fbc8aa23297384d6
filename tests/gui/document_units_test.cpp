// Wells answer with their data set's units wherever they are shown, edited or imported into:
// every example's wells in the well editor's record, its grid headings and the Report; a
// logger file with date and clock columns imported into data sets counted in days, minutes
// and seconds; and Edit>Units showing the stored rate unit and relabelling every well.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QWizard>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "../model/doc_test_helpers.h"
#include "../model/text_page_test_sink.h"
#include "gui/app/qt_ui_services.h"
#include "gui/editors/units_page.h"
#include "gui/editors/well_edit_sheet.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/wizards/import_wizards.h"
#include "model/text_page.h"
#include "model/veld_doc.h"
#include "model/well_edit_record.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "widget_lookup.h"
#include "with_modal.h"

using namespace veld;
namespace fs = std::filesystem;

namespace {

const char* const kExamples[] = {"dalem.vdr", "dawsonville.vdr", "hardinxveld.vdr", "oude_korendijk.vdr",
                                 "vennebulten.vdr"};

// The committed Solinst Levelogger export of a slug test, logged every second.
const QString kLoggerCsv = QStringLiteral(VELD_TEST_DATA_DIR "/loggers/slug_PO-05_20160729_1600.csv");

fs::path Example(const char* pszName) {
  return fs::path(VELD_EXAMPLES_DIR) / pszName;
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Every row of the Report the sink recorded, joined.
QString ReportText(CVeldDoc& doc) {
  const CRecordingTextSink sink = RecordReport(doc);
  QString str;
  for (const auto& [nRow, strRow] : sink.Rows()) str += Q(strRow) + QLatin1Char('\n');
  return str;
}

// The Units sheet of Edit>Units, run by the script handed to it.
class CUnitsUi : public CRecordingUi {
public:
  CUnitsUi() : m_env{m_profile, *this, {}, {}} {}
  bool RunUnitsSheet(UnitsRecord& units, int nTestType) override {
    QTimer::singleShot(0, [this] {
      if (auto* p = qobject_cast<CUnitsSheet*>(QApplication::activeModalWidget())) m_script(*p);
    });
    return veld::RunUnitsSheet(m_env, units, nTestType, nullptr);
  }
  // Edit>Units confirmed without a change; the rate list's text as it was shown.
  QString RateShownByEditUnits(CVeldDoc& doc) {
    QString shown;
    m_script = [&](CUnitsSheet& sheet) {
      shown = Child<QComboBox>(sheet.m_page, "rate")->currentText();
      sheet.OnOK();
    };
    doc.OnEditUnits();
    return shown;
  }
  CMemoryProfile m_profile;
  FrameworkEnv m_env;
  std::function<void(CUnitsSheet&)> m_script;
};

}  // namespace

class DocumentUnitsTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  // The length, time and rate texts of every well of the document, as the well answers, as
  // the editor's record holds them and as the editor's two grids head their columns.
  void CheckEveryWell(CVeldDoc& doc, const char* pszName) {
    const std::string& strLength = doc.m_strLengthUnits;
    const std::string& strTime = doc.m_strTimeUnits;
    const std::string& strRate = doc.m_strRateUnitText;
    QVERIFY2(!doc.m_wells.empty(), pszName);
    for (const std::unique_ptr<CWell>& p : doc.m_wells) {
      const CWell& w = *p;
      const QByteArray where = QByteArray(pszName) + " " + QByteArray::fromStdString(w.GetName());
      QVERIFY2(w.GetLengthUnits() == strLength, where);
      QVERIFY2(w.GetTimeUnits() == strTime, where);
      QVERIFY2(w.GetRateUnits() == strRate, where);
      const WellEditRecord rec = WellEditRecord::From(doc, w);
      QVERIFY2(rec.strLengthUnits == strLength && rec.strTimeUnits == strTime && rec.strRateUnits == strRate,
               where);

      CWellEditSheet sheet(m_env, QStringLiteral("well"));
      sheet.LoadFromWell(&doc, *p);
      sheet.Create();
      // The grids as the user sees them: each page opened.
      for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (sheet.GetPage(i) == &sheet.ObsPage() || sheet.GetPage(i) == &sheet.RatesPage()) sheet.SetActivePage(i);
      const QString obs = QStringLiteral("Time (%1)|Displacement (%2)").arg(Q(strTime), Q(strLength));
      const CMyFlexGrid& g = sheet.ObsPage().Grid();
      QCOMPARE(g.GetTextMatrix(0, 1) + QLatin1Char('|') + g.GetTextMatrix(0, 2), obs);
      const QString rates = QStringLiteral("Time (%1)|Rate (%2)").arg(Q(strTime), Q(strRate));
      const CMyFlexGrid& r = sheet.RatesPage().Grid();
      QCOMPARE(r.GetTextMatrix(0, 1) + QLatin1Char('|') + r.GetTextMatrix(0, 2), rates);
    }
  }

private slots:
  void init() { m_ui.Clear(); }

  // All five examples are metric and none counts time in minutes of feet: whatever the wells
  // would hold on their own must not show.
  void everyExampleWellShowsItsDataSetsUnits() {
    for (const char* pszName : kExamples) {
      CRecordingUi ui;
      CMemoryProfile profile;
      CVeldDoc doc(ui, profile);
      QCOMPARE(doc.OnOpenDocument(Example(pszName)), 1);
      DropStoredSolution(doc);
      QVERIFY2(doc.m_strLengthUnits == "m", pszName);
      CheckEveryWell(doc, pszName);
      // The Report lists each well's observations under the same units.
      const QString report = ReportText(doc);
      QVERIFY2(report.contains(QStringLiteral("(%1)").arg(Q(doc.m_strTimeUnits))), pszName);
      QVERIFY2(!report.contains(QStringLiteral("(ft)")) && !report.contains(QStringLiteral("cu. ft/min")),
               pszName);
    }
  }

  // Dalem counts time in days: readings one second apart must be 1/86400 d apart. The same
  // file into the same well after the data set's time unit became minutes, then seconds.
  void aDateAndClockLoggerFileIsReadInTheDataSetsTimeUnit() {
    CRecordingUi recorder;
    CMemoryProfile profile;
    FrameworkEnv env{profile, recorder, {}, {}};
    CQtUiServices qtUi;
    qtUi.SetFrameworkEnv(&env);
    CVeldDoc doc(qtUi, profile);
    QCOMPARE(doc.OnOpenDocument(Example("dalem.vdr")), 1);
    QCOMPARE(doc.m_strTimeUnits, std::string("day"));
    CWell& well = *doc.m_observationWells.front();
    struct Case {
      const char* pszUnit;
      double dSecond;  // one second in the unit
    };
    for (const Case& c : {Case{"day", 1.0 / 86400.0}, Case{"min", 1.0 / 60.0}, Case{"sec", 1.0}}) {
      doc.m_strTimeUnits = c.pszUnit;
      well.ClearObservations();
      bool bFinished = false;
      WithModal<CObsImportWizard>([&] { bFinished = well.ImportObservations() == 1; },
                                  [&](CObsImportWizard& wizard) {
                                    wizard.m_filePage.FileEdit()->setText(kLoggerCsv);
                                    wizard.Wizard()->button(QWizard::NextButton)->click();
                                    CImportStructurePage& step2 = wizard.m_structurePage;
                                    step2.Check("useTime")->setChecked(false);
                                    step2.Check("useDateTime")->setChecked(true);
                                    step2.Field("dateColumn")->setText(QStringLiteral("1"));
                                    step2.Field("clockColumn")->setText(QStringLiteral("2"));
                                    step2.Field("valueColumn")->setText(QStringLiteral("3"));
                                    wizard.Wizard()->button(QWizard::NextButton)->click();
                                    wizard.Wizard()->button(QWizard::FinishButton)->click();
                                  });
      QVERIFY2(bFinished, c.pszUnit);
      // 4088 readings from 1 s to 4401 s after the first (which the default filter drops).
      QCOMPARE(well.GetObsCount(), 4088);
      QVERIFY2(std::fabs(well.GetObsTime(1) / c.dSecond - 1.0) < 1e-9, c.pszUnit);
      QVERIFY2(std::fabs((well.GetObsTime(2) - well.GetObsTime(1)) / c.dSecond - 1.0) < 1e-6, c.pszUnit);
      QVERIFY2(std::fabs(well.GetObsTime(4088) / (4401.0 * c.dSecond) - 1.0) < 1e-9, c.pszUnit);
    }
  }

  // The examples store their rate unit as "cu. m/day"; the list spells it "m³/day". OK
  // without a change keeps the stored texts; a new length unit relabels every well.
  void editUnitsShowsTheStoredRateAndRelabelsEveryWell() {
    for (const char* pszName : {"oude_korendijk.vdr", "dalem.vdr"}) {
      CUnitsUi ui;
      CVeldDoc doc(ui, ui.m_profile);
      QCOMPARE(doc.OnOpenDocument(Example(pszName)), 1);
      const std::string strRate = doc.m_strRateUnits;
      QCOMPARE(strRate, std::string("cu. m/day"));
      const std::vector<double> ratesBefore = {doc.m_pumpingWells.front()->GetRate(1), doc.m_dRateFactor};
      QCOMPARE(ui.RateShownByEditUnits(doc), QStringLiteral("m\u00b3/day"));
      QCOMPARE(doc.m_strRateUnits, strRate);
      QCOMPARE(doc.m_strRateUnitText, strRate);
      QCOMPARE(doc.m_pumpingWells.front()->GetRate(1), ratesBefore[0]);
      QCOMPARE(doc.m_dRateFactor, ratesBefore[1]);

      // Edit>Units relabels: the values stay, every well now reads feet.
      const double dFirst = doc.m_observationWells.front()->GetObsValue(1);
      ui.m_script = [](CUnitsSheet& sheet) {
        Choose(sheet.m_page, "length", QStringLiteral("ft"));
        sheet.OnOK();
      };
      doc.OnEditUnits();
      QCOMPARE(doc.m_strLengthUnits, std::string("ft"));
      QCOMPARE(doc.m_observationWells.front()->GetObsValue(1), dFirst);
      CheckEveryWell(doc, pszName);
      for (const std::unique_ptr<CWell>& p : doc.m_wells) QCOMPARE(p->GetLengthUnits(), std::string("ft"));
    }
  }

  // A unit the list lacks altogether is shown and given back as it was.
  void aUnitTheListLacksIsShownNotBlank() {
    CUnitsUi ui;
    CVeldDoc doc(ui, ui.m_profile);
    doc.m_nTestType = kTestPumping;
    doc.m_strRateUnits = doc.m_strRateUnitText = "acre-ft/day";
    QCOMPARE(ui.RateShownByEditUnits(doc), QStringLiteral("acre-ft/day"));
    QCOMPARE(doc.m_strRateUnits, std::string("acre-ft/day"));
  }
};

QTEST_MAIN(DocumentUnitsTest)
#include "document_units_test.moc"

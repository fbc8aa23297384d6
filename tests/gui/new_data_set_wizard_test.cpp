// File>New's chooser and the new-data-set wizards driven offscreen through the document's
// launchers: the steps and captions of each wizard, the units step relabelling the later
// steps, the forward-solution step refusing a first time not below the last, and the Oude
// Korendijk pumping test entered through the wizard (and the well editor for its second
// observation well), which must pass the data check and draw the plot of the example.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QWizard>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "gui/app/qt_ui_services.h"
#include "gui/editors/aquifer_data_sheet.h"
#include "gui/editors/well_edit_sheet.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/views/veld_view.h"
#include "gui/wizards/new_data_set_dlg.h"
#include "gui/wizards/pt_wizard.h"
#include "model/text_page.h"
#include "language_host.h"
#include "model/new_data_set_record.h"
#include "../model/doc_test_helpers.h"
#include "model/veld_doc.h"
#include "platform/recording_ui.h"
#include "widget_lookup.h"

using namespace veld;

namespace {

// The launchers' questions answered by the test, the wizard run without a modal loop and
// handed to the script, which walks it and ends it.
class CWizardUi : public CRecordingUi {
public:
  // The member order matters: m_profile and m_env are initialised in the order they are declared,
  // so m_profile must stay above m_env, which is built from it.
  CWizardUi() : m_env{m_profile, *this, {}, {}} {}
  // Answers the question at once, without a dialog. Returning true means it was answered and not
  // cancelled; the answer itself is whatever the test put into m_nSingleWell.
  bool RunPumpingTestTypeDialog(int& bSingleWell) override {
    bSingleWell = m_nSingleWell;
    return true;
  }
  // Runs synchronously: the script gets the shown wizard and must have ended it by the time it
  // returns, since no event loop waits here. A script that stops before Finish leaves a result
  // other than ID_WIZFINISH, so rec is not stored and the launcher receives false.
  bool RunNewDataSetWizard(NewDataSetRecord& rec) override {
    std::unique_ptr<CPTWizard> p = MakeNewDataSetWizard(m_env, rec, nullptr);
    if (!p->Create()) return false;
    p->show();
    // Assigned, not appended, so every run starts a new list with the start page's caption as
    // entry 0; Next appends the rest.
    m_titles = {p->windowTitle()};
    m_script(*p);
    if (p->GetModalResult() != ID_WIZFINISH) return false;
    p->Store(rec);
    return true;
  }
  // The caption is recorded after the click whether or not the page changed, so a step that
  // refuses to be left adds its own caption a second time.
  void Next(CPTWizard& w) {
    w.Wizard()->button(QWizard::NextButton)->click();
    m_titles << w.windowTitle();
  }
  void Finish(CPTWizard& w) { w.Wizard()->button(QWizard::FinishButton)->click(); }
  // Next until the finish page, then Finish.
  void WalkToTheEnd(CPTWizard& w) {
    // The bound keeps a step that refuses Next from looping for ever. The longest wizard here has
    // 11 steps, so 12 clicks take it from the start page to the finish page, well under 30.
    for (int i = 0; i < 30 && w.GetActivePage() != &w.m_finish; ++i) Next(w);
    Finish(w);
  }

  CMemoryProfile m_profile;
  FrameworkEnv m_env;
  // 0 stands for a multiwell test and 1 for a single-well test; it must be set before the
  // document's launcher is called.
  int m_nSingleWell = 0;
  // Must be set before the wizard runs, because it is called unconditionally.
  std::function<void(CPTWizard&)> m_script;
  QStringList m_titles;  // the title bar at each step
};

// Time and displacement of a published record as grid rows (time, value, weight 1).
QString RowsOf(const char* pszFile) {
  // A file that cannot be opened gives an empty string and no failure here, so the caller has to
  // check for that before pasting.
  QFile f(QString::fromLatin1(VELD_EXAMPLES_DIR "/data/") + QString::fromLatin1(pszFile));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QString strRows;
  for (const QString& strLine : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'))) {
    const QStringList parts = strLine.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Blank lines, lines with a single field and lines starting with # carry no reading.
    // simplified() has already reduced tabs and repeated spaces to single spaces, so splitting on
    // one space is enough.
    if (parts.size() < 2 || parts[0].startsWith(QLatin1Char('#'))) continue;
    // A line such as "1.5   0.2" becomes 1.5, 0.2 and 1 separated by tabs and ended by a newline,
    // the form the grids' PasteText takes. Further fields on the line are dropped.
    strRows += parts[0] + QLatin1Char('\t') + parts[1] + QStringLiteral("\t1\n");
  }
  return strRows;
}

// Draws the document in a view of fixed size and returns only its client area, so that two
// documents can be compared pixel by pixel. The host is declared before the view and therefore
// outlives it. The conversion to RGB32 gives both images the same pixel format.
QImage PlotOf(CVeldDoc& doc) {
  CLanguageHost host;
  CVeldView view(doc);
  view.SetHost(&host);
  view.resize(1200, 900);  // the whole page with its legend
  view.SetPlotMode(kViewDisplacementTime);
  QCoreApplication::processEvents();
  return view.grab().toImage().copy(view.ClientRect()).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class CNewDataSetWizardTest : public QObject {
  Q_OBJECT
private slots:
  void chooserShowsEachDescription();
  void fileNewAsksAndRunsTheChoice();
  // Qt Test does not run this as a test of its own: by the _data suffix it supplies the rows, and
  // eachWizardShowsItsSteps runs once for each of them.
  void eachWizardShowsItsSteps_data();
  void eachWizardShowsItsSteps();
  void theUnitsStepRelabelsTheLaterSteps();
  void aFirstTimeNotBelowTheLastIsRefused();
  void oudeKorendijkThroughTheWizard();
  void aNewConstantHeadDataSetShowsItsPoints();
};

void CNewDataSetWizardTest::chooserShowsEachDescription() {
  CRecordingUi ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  CNewDataSetDlg dlg(env, NewDataSetEntries());
  // Queued before DoModal because that call blocks: the timer fires inside the dialog's own event
  // loop, where the lambda can inspect the controls and close it.
  QTimer::singleShot(0, &dlg, [&] {
    QCOMPARE(dlg.List()->count(), 6);
    QCOMPARE(dlg.List()->currentRow(), 0);
    QVERIFY(dlg.Description()->text().startsWith(QStringLiteral("Creates a data set with default values.")));
    // Rows count from 0, so this is the fifth entry. The choice read after closing confirms that
    // it is the forward solution.
    dlg.List()->setCurrentRow(4);
    QCOMPARE(dlg.Description()->text(),
             QStringLiteral("Helps you create a data set for the predictive simulation of a pumping test."));
    dlg.OnOK();
  });
  QCOMPARE(dlg.DoModal(), IDOK);
  QCOMPARE(dlg.GetChoice(), std::string("Forward Solution Wizard"));
  QCOMPARE(NewDataSetKindFromChoice(dlg.GetChoice()), NewDataSetKind::ForwardSolution);

  // Multiwell is the preset answer. Picking the other button and pressing OK must turn
  // m_bSingleWell into 1, the same value the wizard tests hand to the launcher directly.
  CPumpingTestTypeDlg type(env);
  QTimer::singleShot(0, &type, [&] {
    QVERIFY(type.m_pMultiwell->isChecked());
    type.m_pSingleWell->setChecked(true);
    type.OnOK();
  });
  QCOMPARE(type.DoModal(), IDOK);
  QCOMPARE(type.m_bSingleWell, 1);
}

void CNewDataSetWizardTest::fileNewAsksAndRunsTheChoice() {
  // The program's own UiServices: the chooser shows, and the choice reaches the launcher,
  // whose first question (single well or multiwell) is cancelled here.
  CQtUiServices ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  // The services and the environment refer to each other. The environment needs the services when
  // it is built, so the pointer back can only be set afterwards, and before the document asks for
  // a dialog.
  ui.pEnv = &env;
  bool bChooser = false, bQuestion = false;
  // Two nested timers follow the two modal dialogs. The first fires in the chooser's loop and
  // queues the second before pressing OK, so the second fires once the type question runs its own
  // loop. The casts leave the flags false if another window is active, and the checks below then
  // fail.
  QTimer::singleShot(0, [&] {
    auto* pDlg = qobject_cast<CNewDataSetDlg*>(QApplication::activeModalWidget());
    if (!pDlg) return;
    bChooser = true;
    pDlg->List()->setCurrentRow(1);
    QTimer::singleShot(0, [&] {
      auto* pType = qobject_cast<CPumpingTestTypeDlg*>(QApplication::activeModalWidget());
      if (!pType) return;
      bQuestion = true;
      pType->OnCancel();
    });
    pDlg->OnOK();
  });
  CVeldDoc doc(ui, profile);
  // Cancelling the question does not make the call fail: it still returns 1 and the chosen kind is
  // remembered, but no wells have been created.
  QCOMPARE(doc.OnNewDocument(), 1);
  QVERIFY(bChooser);
  QVERIFY(bQuestion);
  QCOMPARE(doc.m_nNewDataSetKind, NewDataSetKind::PumpingTest);
  QVERIFY(doc.m_wells.empty());
}

void CNewDataSetWizardTest::eachWizardShowsItsSteps_data() {
  // The column names and types must agree with the QFETCH calls in the test, and each row must
  // stream its values in this order.
  QTest::addColumn<QString>("choice");
  QTest::addColumn<int>("singleWell");
  QTest::addColumn<QStringList>("titles");
  // Builds the expected captions: the bare name for the start page, then one numbered caption per
  // step. With "Slug Test Wizard" and "Units" first, entry 1 is "Slug Test Wizard--Step 1
  // (Units)". A non-empty strFirst replaces the name in step 1 alone. The finish page's caption is
  // not included, so each row adds it.
  const auto steps = [](const QString& strName, const QStringList& names,
                        const QString& strFirst = QString()) {
    QStringList v{strName};
    for (int i = 0; i < names.size(); ++i)
      v << QStringLiteral("%1--Step %2 (%3)")
               .arg(i == 0 && !strFirst.isEmpty() ? strFirst : strName)
               .arg(i + 1)
               .arg(names[i]);
    return v;
  };
  const QStringList multi{"Units",     "Project Info", "Aquifer Data", "PW Data",         "PW Construction",
                          "PW Radius", "PW Rate Data", "OW Data",      "OW Construction", "OW Radius"};
  QTest::newRow("pumping test") << "Pumping Test Wizard" << 0
                                << steps("Pumping Test Wizard", multi + QStringList{"OW Observations"}) +
                                       QStringList{"Pumping Test Wizard"};
  QTest::newRow("forward solution") << "Forward Solution Wizard" << 0
                                    << steps("Forward Solution Wizard",
                                             multi + QStringList{"Forward Solution Data"}) +
                                           QStringList{"Forward Solution Wizard"};
  const QStringList single{"Units",       "Project Info", "Aquifer Data", "Well Data", "Well Construction",
                           "Well Radius", "Pumping Rates"};
  QStringList singleTitles = steps("Single Well Test Wizard", single + QStringList{"Observations"});
  // The start page still bears the name from the chooser, while the numbered steps already say
  // "Single Well Test Wizard"; the finish page returns to the chooser's name.
  singleTitles[0] = "Pumping Test Wizard";
  QTest::newRow("single-well test") << "Pumping Test Wizard" << 1
                                    << singleTitles + QStringList{"Pumping Test Wizard"};
  // Here the name changes one step later: step 1 reads "Forward Solution Wizard--Step 1 (Units)"
  // and step 2 "Forward Solution Test Wizard--Step 2 (Project Info)".
  QStringList forwardTitles = steps("Forward Solution Test Wizard",
                                    single + QStringList{"Forward Solution Data"}, "Forward Solution Wizard");
  forwardTitles[0] = "Forward Solution Wizard";
  QTest::newRow("single-well forward solution")
      << "Forward Solution Wizard" << 1 << forwardTitles + QStringList{"Forward Solution Wizard"};
  // The spelling differs on purpose of the comparison: the numbered steps have no hyphen in
  // "Constant Head", the start and finish pages do.
  QStringList chTitles = steps("Constant Head Test Wizard",
                               {"Units", "Project Info", "Aquifer Data", "PW Data", "PW Construction",
                                "PW Radius", "PW Rate Data", "PW Constant Head", "PW Observation Data"});
  chTitles[0] = "Constant-Head Test Wizard";
  QTest::newRow("constant-head test")
      << "Constant-Head Test Wizard" << 0 << chTitles + QStringList{"Constant-Head Test Wizard"};
  QTest::newRow("slug test") << "Slug Test Wizard" << 0
                             << steps("Slug Test Wizard",
                                      {"Units", "Project Info", "General", "Aquifer Data", "Construction",
                                       "Radius Data", "Corrections", "Observations"}) +
                                    QStringList{"Slug Test Wizard"};
}

void CNewDataSetWizardTest::eachWizardShowsItsSteps() {
  QFETCH(QString, choice);
  QFETCH(int, singleWell);
  QFETCH(QStringList, titles);
  CWizardUi ui;
  ui.m_nSingleWell = singleWell;
  bool bObsTip = false;
  ui.m_script = [&](CPTWizard& w) {
    QVERIFY(w.m_start.isVisible());
    QCOMPARE(w.GetWizardButtons(), PSWIZB_NEXT);
    // The same walk as WalkToTheEnd, written out because each page has to be looked at on the way
    // to notice whether m_obs was among them.
    for (int i = 0; i < 30 && w.GetActivePage() != &w.m_finish; ++i) {
      ui.Next(w);
      if (w.GetActivePage() == &w.m_obs) bObsTip = true;
    }
    QCOMPARE(w.GetWizardButtons(), PSWIZB_BACK | PSWIZB_FINISH);
    ui.Finish(w);
  };
  CVeldDoc doc(ui, ui.m_profile);
  ui.QueueNewDataSetChoice(choice.toStdString());
  QCOMPARE(doc.OnNewDocument(), 1);
  // Compares the whole list at once, so a missing, additional or reordered step fails as well as a
  // wrong caption.
  QCOMPARE(ui.m_titles, titles);
  // Finished: the wells stay, the observations step stood on the observed well.
  QVERIFY(!doc.m_wells.empty());
  // The forward wizards end in the forward-solution step and must never pass the observations
  // page; the other rows must.
  QCOMPARE(bObsTip, !choice.startsWith(QStringLiteral("Forward")));
  QVERIFY(doc.IsModified());
}

void CNewDataSetWizardTest::theUnitsStepRelabelsTheLaterSteps() {
  CWizardUi ui;
  // Declared outside the script because it is compared with the document's own label after the
  // wizard has gone.
  QString shownT;
  ui.m_script = [&](CPTWizard& w) {
    ui.Next(w);
    QCOMPARE(w.GetActivePage(), &w.m_units);
    Choose(w.m_units, "length", QStringLiteral("m"));
    Choose(w.m_units, "time", QStringLiteral("day"));
    Choose(w.m_units, "rate", QStringLiteral("m\u00b3/day"));
    Choose(w.m_units, "conductivity", QStringLiteral("m/day"));
    ui.Next(w);
    ui.Next(w);
    QCOMPARE(w.GetActivePage(), &w.m_aquifer);
    QCOMPARE(Child<QLabel>(w.m_aquifer, "units")->text(), QStringLiteral("m"));
    while (w.GetActivePage() != &w.m_rates) ui.Next(w);
    // Row 0 of the grid holds the column headings, which take their units from the choices made
    // three lines of steps earlier.
    QCOMPARE(w.m_rates.Grid().GetTextMatrix(0, 1), QStringLiteral("Time (day)"));
    QCOMPARE(w.m_rates.Grid().GetTextMatrix(0, 2), QStringLiteral("Rate (m\u00b3/day)"));
    while (w.GetActivePage() != &w.m_forward) ui.Next(w);
    QCOMPARE(Child<QLabel>(w.m_forward, "minUnits")->text(), QStringLiteral("day"));
    // Transmissivity is conductivity times thickness: m/day times m gives m²/day.
    QCOMPARE(Child<QLabel>(w.m_forward, "TUnits")->text(), QStringLiteral("m\u00b2/day"));

    // Back to the units, and the choice of feet relabels the visited steps too.
    while (w.GetActivePage() != &w.m_units) w.Wizard()->button(QWizard::BackButton)->click();
    // Only length and conductivity change on this second visit. Time and rate keep their first
    // choice, which is why the wells end up with "day" and "m³/day" below.
    Choose(w.m_units, "length", QStringLiteral("ft"));
    Choose(w.m_units, "conductivity", QStringLiteral("gal/min/sq. ft"));
    while (w.GetActivePage() != &w.m_forward) ui.Next(w);
    // Gallons per minute per foot: the unit T is then shown in everywhere.
    shownT = Child<QLabel>(w.m_forward, "TUnits")->text();
    QCOMPARE(shownT, QStringLiteral("gal/min/ft"));
    ui.WalkToTheEnd(w);
  };
  CVeldDoc doc(ui, ui.m_profile);
  QCOMPARE(doc.NewPumpingTestWizard(NewDataSetKind::ForwardSolution), 1);
  QCOMPARE(doc.m_wells.size(), size_t{2});
  QCOMPARE(doc.m_wells[0]->m_strRateUnits, std::string("m\u00b3/day"));
  QCOMPARE(doc.m_wells[1]->m_strTimeUnits, std::string("day"));
  // The conductivity unit is kept without its time part: "gal/min/sq. ft" leaves "gal/sq. ft".
  QCOMPARE(doc.m_strKLengthUnits, std::string("gal/sq. ft"));
  QCOMPARE(doc.ParameterUnitLabel(kUnitTransmissivity), shownT.toStdString());
  QCOMPARE(doc.m_bForwardSolution, 1);
}

void CNewDataSetWizardTest::aFirstTimeNotBelowTheLastIsRefused() {
  CWizardUi ui;
  ui.m_nSingleWell = 1;
  ui.m_script = [&](CPTWizard& w) {
    while (w.GetActivePage() != &w.m_forward) ui.Next(w);
    // Equal times are the boundary case: 10 and 10 must be refused, since the first time has to be
    // strictly below the last.
    SetText(w.m_forward, "min", QStringLiteral("10"));
    SetText(w.m_forward, "max", QStringLiteral("10"));
    ui.Next(w);
    QVERIFY(w.isVisible());
    QCOMPARE(w.GetActivePage(), &w.m_forward);
    QVERIFY(!ui.Messages().empty());
    QCOMPARE(ui.Messages().back().strText, std::string("Enter min time < max time!"));
    QCOMPARE(ui.Messages().back().GetIcon(), MsgIcon::Exclamation);
    // Back is refused the same way: the step is not left with the times reversed.
    w.Wizard()->button(QWizard::BackButton)->click();
    QCOMPARE(w.GetActivePage(), &w.m_forward);
    // One message from Next and one from Back; a count of 2 shows that Back raised its own.
    QCOMPARE(ui.Messages().size(), size_t{2});
    // 1 is below the 10 still standing in the other field, so the step can now be left and the
    // walk can reach the finish page.
    SetText(w.m_forward, "min", QStringLiteral("1"));
    SetText(w.m_forward, "T", QStringLiteral("250"));
    ui.WalkToTheEnd(w);
  };
  CVeldDoc doc(ui, ui.m_profile);
  QCOMPARE(doc.NewPumpingTestWizard(NewDataSetKind::ForwardSolution), 1);
  QCOMPARE(doc.m_wells.size(), size_t{1});
  QCOMPARE(doc.m_dDefaultTimeMin, 1.0);
  QCOMPARE(doc.m_dDefaultTimeMax, 10.0);
  QCOMPARE(doc.GetNamedValue(0), 250.0);  // consistent units: T as typed
}

void CNewDataSetWizardTest::oudeKorendijkThroughTheWizard() {
  CWizardUi ui;
  const QString strH30 = RowsOf("oudekorendijk_h30.dat");
  const QString strH90 = RowsOf("oudekorendijk_h90.dat");
  // Checked before the wizard starts, so an unreadable record is reported here and not as a
  // puzzling difference in the observations later.
  QVERIFY(!strH30.isEmpty() && !strH90.isEmpty());
  ui.m_script = [&](CPTWizard& w) {
    ui.Next(w);
    Choose(w.m_units, "length", QStringLiteral("m"));
    Choose(w.m_units, "time", QStringLiteral("min"));
    Choose(w.m_units, "rate", QStringLiteral("m\u00b3/day"));
    Choose(w.m_units, "conductivity", QStringLiteral("m/day"));
    ui.Next(w);
    SetText(w.m_projectInfo, "title", QStringLiteral("Oude Korendijk pumping test"));
    SetText(w.m_projectInfo, "location", QStringLiteral("Oude Korendijk, Netherlands"));
    SetText(w.m_projectInfo, "testWell", QStringLiteral("PW"));
    SetText(w.m_projectInfo, "obsWell", QStringLiteral("H30, H90"));
    ui.Next(w);
    SetText(w.m_aquifer, "thickness", QStringLiteral("7"));
    ui.Next(w);
    SetText(w.m_pwGeneral, "name", QStringLiteral("PW"));
    ui.Next(w);  // construction: fully penetrating
    ui.Next(w);  // radius
    ui.Next(w);
    // A single row of time and rate: pumping at 788 m³/day from time 0.
    QVERIFY(w.m_rates.PasteText(QStringLiteral("0\t788\n")));
    ui.Next(w);
    SetText(w.m_owGeneral, "name", QStringLiteral("H30"));
    SetText(w.m_owGeneral, "x", QStringLiteral("30"));
    ui.Next(w);
    ui.Next(w);
    ui.Next(w);
    // Confirms that the counted Next clicks above led to the observations page; a step added to
    // the wizard shows up here before anything is pasted.
    QCOMPARE(w.GetActivePage(), &w.m_obs);
    QVERIFY(w.m_obs.PasteText(strH30));
    ui.WalkToTheEnd(w);
  };
  CVeldDoc doc(ui, ui.m_profile);
  QCOMPARE(doc.NewPumpingTestWizard(NewDataSetKind::PumpingTest), 1);
  QCOMPARE(doc.m_wells.size(), size_t{2});

  // The second observation well through the well editor, as the finish page suggests.
  CWell* pH90 = doc.AddNewWell();
  {
    // The sheet is driven without a modal loop, so the test makes the calls itself: load the well,
    // create the pages, edit, OnOK, and StoreToWell only once the result is IDOK.
    CWellEditSheet sheet(ui.m_env, QStringLiteral("H90"));
    sheet.LoadFromWell(&doc, *pH90);
    QVERIFY(sheet.Create());
    CMyPropertyPage* pGeneral = sheet.GetPage(0);
    SetText(*pGeneral, "name", QStringLiteral("H90"));
    SetText(*pGeneral, "x", QStringLiteral("90"));
    // The observations page is found by its address, not by a fixed index, so the order of the
    // sheet's pages may change.
    for (int i = 0; i < sheet.GetPageCount(); ++i)
      if (sheet.GetPage(i) == &sheet.ObsPage()) QVERIFY(sheet.SetActivePage(i));
    QVERIFY(sheet.ObsPage().PasteText(strH90));
    sheet.OnOK();
    QCOMPARE(sheet.GetModalResult(), IDOK);
    sheet.StoreToWell();
  }
  pH90->m_strLengthUnits = doc.m_strLengthUnits;

  // The data check finds nothing wrong.
  doc.CheckErrors();
  QVERIFY(doc.IsDataValid());
  QVERIFY(doc.IsObsDataValid());
  QVERIFY(doc.m_errorList.empty());
  QCOMPARE(doc.m_nPumpingWells, 1);
  QCOMPARE(doc.m_nObservationWells, 2);

  // The example colours each observation well; the well editor's Symbols page would do it.
  CRecordingUi exampleUi;
  CMemoryProfile exampleProfile;
  CVeldDoc example(exampleUi, exampleProfile);
  QCOMPARE(example.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
  // The wizard makes the data only; the example's fitted solution is not part of it.
  DropStoredSolution(example);
  QCOMPARE(doc.m_nObservations, example.m_nObservations);
  // m³/day over metres and minutes as the example's "cu. m/day": a day is 1440 minutes.
  QCOMPARE(doc.m_dRateFactor, example.m_dRateFactor);
  QCOMPARE(doc.m_dRateFactor, 1.0 / 1440.0);
  QCOMPARE(doc.m_wells.size(), example.m_wells.size());
  // Wells are paired by position, so both documents must hold them in the same order.
  for (size_t i = 0; i < doc.m_wells.size(); ++i) {
    CWell& w = *doc.m_wells[i];
    const CWell& e = *example.m_wells[i];
    QCOMPARE(w.GetName(), e.GetName());
    QCOMPARE(w.m_dX, e.m_dX);
    QCOMPARE(w.GetPointCount(), e.GetPointCount());
    // Observation points are numbered from 1 to GetPointCount() inclusive.
    for (int k = 1; k <= w.GetPointCount(); ++k) {
      QCOMPARE(w.GetObsTime(k), e.GetObsTime(k));
      QCOMPARE(w.GetObsValue(k), e.GetObsValue(k));
    }
    // Symbols and curve styles are drawn but were not entered above, so they are copied for the
    // images to be able to match.
    w.m_obsSymbol = e.m_obsSymbol;
    w.m_typeCurve = e.m_typeCurve;
  }

  // Saved and opened again like the example; both on the displacement-time plot.
  const std::filesystem::path path =
      std::filesystem::path(VELD_TEST_OUTPUT_DIR) / "wizard_oude_korendijk.vdr";
  std::filesystem::create_directories(path.parent_path());
  doc.m_nPlotType = 1;
  QCOMPARE(doc.OnSaveDocument(path), 1);
  CVeldDoc reopened(exampleUi, exampleProfile);
  QCOMPARE(reopened.OnOpenDocument(path), 1);
  // The legend's file stamp differs by nature; everything else must match.
  reopened.m_legendShow[1] = 0;
  example.m_legendShow[1] = 0;
  // The example's location is longer than the 30 characters the field admits.
  QCOMPARE(example.m_strLocation, std::string("Oude Korendijk, the Netherlands"));
  // The example's text has 31 characters, one too many for the field, so the wizard was given a
  // shorter one. The text is checked before it is overwritten, so a change in the example is
  // noticed and not hidden.
  example.m_strLocation = reopened.m_strLocation;
  const QImage a = PlotOf(reopened);
  const QImage b = PlotOf(example);
  // Both images are written before they are compared, so they can be looked at when the comparison
  // fails.
  a.save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/wizard_oude_korendijk.png"));
  b.save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/example_oude_korendijk.png"));
  QCOMPARE(a.size(), b.size());
  QVERIFY(a == b);
}

// A new constant-head data set in metres: the aquifer step's Advanced sheet labels its lengths
// in metres, and the Displacement-Time plot scales y to s/Q of the held well (1.5 m over 150,
// 120 and 100 m³/day: 0.01 to 0.015), so that every point lies inside the axes.
void CNewDataSetWizardTest::aNewConstantHeadDataSetShowsItsPoints() {
  CWizardUi ui;
  QStringList advancedUnits;
  ui.m_script = [&](CPTWizard& w) {
    ui.Next(w);
    Choose(w.m_units, "length", QStringLiteral("m"));
    Choose(w.m_units, "time", QStringLiteral("min"));
    Choose(w.m_units, "rate", QStringLiteral("m\u00b3/day"));
    while (w.GetActivePage() != &w.m_aquifer) ui.Next(w);
    QPushButton* pAdvanced = nullptr;
    for (QPushButton* p : w.m_aquifer.findChildren<QPushButton*>())
      if (p->text().contains(QStringLiteral("Advanced"))) pAdvanced = p;
    QVERIFY(pAdvanced && pAdvanced->isVisible());
    // Queued before the click below, which opens the sheet modally and returns only when it is
    // closed. The lambda visits each page, gathers the non-empty unit labels and rejects the sheet
    // so that the walk can go on.
    QTimer::singleShot(0, [&] {
      auto* pSheet = qobject_cast<CAquiferDataSheet*>(QApplication::activeModalWidget());
      if (!pSheet) return;
      for (int i = 0; i < pSheet->GetPageCount(); ++i) {
        pSheet->SetActivePage(i);
        for (const QLabel* p : pSheet->GetPage(i)->findChildren<QLabel*>(QStringLiteral("units")))
          if (!p->text().isEmpty()) advancedUnits << p->text();
      }
      pSheet->reject();
    });
    pAdvanced->click();
    while (w.GetActivePage() != &w.m_rates) ui.Next(w);
    QVERIFY(w.m_rates.PasteText(QStringLiteral("0\t150\n10\t120\n100\t100\n")));
    while (w.GetActivePage() != &w.m_constantHead) ui.Next(w);
    SetText(w.m_constantHead, "head", QStringLiteral("1.5"));
    ui.WalkToTheEnd(w);
  };
  CVeldDoc doc(ui, ui.m_profile);
  ui.QueueNewDataSetChoice("Constant-Head Test");
  QCOMPARE(doc.OnNewDocument(), 1);
  QCOMPARE(doc.m_nTestType, kTestConstantHead);
  // The loop below would pass on an empty list without checking anything; this also proves that
  // the Advanced sheet was opened.
  QVERIFY(!advancedUnits.isEmpty());
  for (const QString& str : advancedUnits) QCOMPARE(str, QStringLiteral("m"));

  doc.CheckErrors();
  // The data transform of the constant-head solutions: the plots show s/Q.
  doc.m_nTransformCode = 4;
  CLanguageHost host;
  CVeldView view(doc);
  view.SetHost(&host);
  view.resize(1200, 900);
  view.SetPlotMode(kViewDisplacementTime);
  QCoreApplication::processEvents();
  // Makes the view paint itself before the axis limits are read.
  view.grab();
  const double yMin = view.GetYMin(), yMax = view.GetYMax();
  // 1.5 over 150 is 0.01 and 1.5 over 120 is 0.0125; both must lie between the limits, ends
  // included.
  for (const double q : {150.0, 120.0}) {
    const double y = 1.5 / q;
    QVERIFY2(yMin <= y && y <= yMax, qPrintable(QStringLiteral("s/Q %1 outside %2..%3").arg(y).arg(yMin).arg(yMax)));
  }
  // The axis is the points' own, not the held head's.
  QVERIFY2(yMax < 0.5, qPrintable(QStringLiteral("y up to %1 (transform %2, s/Q %3..%4, solution %5)")
                                      .arg(yMax)
                                      .arg(doc.m_nTransformCode)
                                      .arg(doc.m_dNormDispMin)
                                      .arg(doc.m_dNormDispMax)
                                      .arg(doc.GetSolutionCode(), 0, 16)));
}

// Supplies main() with a QApplication and runs the slots. The .moc include must follow because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(CNewDataSetWizardTest)
#include "new_data_set_wizard_test.moc"

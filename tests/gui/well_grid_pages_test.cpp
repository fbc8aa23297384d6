// The observation and rate tables of a well, standalone on a CWell: storing, the weight
// default, Math with its transformation, trend removal and pumping cycles, Filters, and
// Import; and cells that are not numbers refused by every command.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "gui/editors/filter_dlg.h"
#include "gui/editors/transform_dlg.h"
#include "gui/editors/well_obs.h"
#include "gui/editors/well_rates.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "model/well.h"
#include "platform/recording_ui.h"
#include "with_modal.h"

using namespace veld;

namespace {

// The import wizard: it records what the well held when it started, then adds a row.
class CImportUi : public CRecordingUi {
public:
  bool RunObsImportWizard(const ObsImportRequest& rq) override {
    m_nObsAtImport = rq.pWell->GetObsCount();
    if (!m_bFinish) return false;
    rq.pWell->SetObservation(100.0, 9.0, 1.0, rq.pWell->GetObsCount() + 1);
    return true;
  }
  bool RunRatesImportWizard(const RatesImportRequest& rq) override {
    m_nRatesAtImport = rq.pWell->GetRateCount();
    return false;
  }
  bool m_bFinish = true;
  int m_nObsAtImport = -1;
  int m_nRatesAtImport = -1;
};

template <class W>
W* Child(QWidget& parent, const char* pszName) {
  return parent.findChild<W*>(QString::fromLatin1(pszName));
}

QString Row(const CMyGridPage& page, int nGridRow) {
  return page.GetRowStrings(nGridRow - 1, page.Grid().GetCols() - 1).join(QLatin1Char('|'));
}

QStringList Rows(const CMyGridPage& page) {
  QStringList rows;
  for (int r = 1; r < page.Grid().GetRows(); ++r) rows << Row(page, r);
  return rows;
}

void SelectRows(CMyGridPage& page, int nFirst, int nLast) {
  CMyFlexGrid& g = page.Grid();
  g.SetCol(1);
  g.SetRow(nFirst);
  g.SetRowSel(nLast);
}

}  // namespace

class WellGridPagesTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CImportUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  void Show(CMyGridPage& page) {
    page.resize(640, 420);
    page.OnInitDialog();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
  }

private slots:
  void init() {
    m_ui.Clear();
    m_ui.m_bFinish = true;
    m_ui.m_nObsAtImport = m_ui.m_nRatesAtImport = -1;
  }

  void headingsCarryTheUnitsAndInsertedRowsWeighOne() {
    CWell well;
    CWellObs page(m_env, &well);
    page.SetUnits("m", "day");
    Show(page);
    page.OnSetActive();
    QCOMPARE(page.Grid().GetTextMatrix(0, 1), QStringLiteral("Time (day)"));
    QCOMPARE(page.Grid().GetTextMatrix(0, 2), QStringLiteral("Displacement (m)"));
    QCOMPARE(well.m_strLengthUnits, std::string("ft"));  // an unbound page leaves the well's own units

    page.OnInsertRow();
    QCOMPARE(Row(page, 1), QStringLiteral("||1"));
    page.AddRows(2);
    QCOMPARE(Row(page, 4), QStringLiteral("||1"));

    CWellRates rates(m_env, &well);
    rates.SetBound(true);
    rates.SetUnits("sec", "L/s");
    QCOMPARE(well.m_strRateUnits, std::string("L/s"));
    Show(rates);
    QCOMPARE(rates.Grid().GetTextMatrix(0, 2), QStringLiteral("Rate (L/s)"));
    QCOMPARE(rates.Grid().GetTextMatrix(0, 0), QStringLiteral("Per. No."));

    // A bound page stores itself when it is left and on Finish, unless a cell is not a number.
    rates.PasteText(QStringLiteral("0\t5\n"));
    QVERIFY(rates.OnKillActive());
    QCOMPARE(well.GetRateCount(), 1);
    rates.PasteText(QStringLiteral("10\tfive\n"));
    QVERIFY(!rates.OnWizardFinish());
    QCOMPARE(well.GetRateCount(), 1);
    rates.Grid().SetTextMatrix(3, 2, QStringLiteral("0"));
    QVERIFY(rates.OnWizardFinish());
    QCOMPARE(well.GetRateCount(), 2);
    QVERIFY(well.HasRecovery());
  }

  void storeDropsIncompleteRowsSortsAndRemovesRepeatedTimes() {
    CWell well;
    CWellObs page(m_env, &well);
    Show(page);
    page.PasteText(QStringLiteral("5\t0.5\t1\n1\t0.1\t1\n3\t\t1\n1\t0.7\t1\n2\t0.2\t0\n"));
    page.EndEdit();
    // the row without a displacement is dropped; of the two times 1 one stays
    QCOMPARE(well.GetObsCount(), 3);
    QCOMPARE(well.m_dTimes[1], 1.0);
    QCOMPARE(well.m_dTimes[2], 2.0);
    QCOMPARE(well.m_dWeights[2], 0.0);
    QCOMPARE(well.m_dTimes[3], 5.0);

    // The rates of a well: a row with a time and no rate is dropped.
    CWellRates rates(m_env, &well);
    Show(rates);
    rates.PasteText(QStringLiteral("100\t0\n0\t5\n50\n"));
    rates.EndEdit();
    QCOMPARE(well.GetRateCount(), 2);
    QCOMPARE(well.GetRateTime(1), 0.0);
    QCOMPARE(well.GetRate(2), 0.0);
    QVERIFY(well.HasRecovery());
  }

  // Copy carries each value whole and Paste stores what it reads: the rows of one well
  // pasted into another are the same doubles, none merged as a repeated time. A cell
  // opened and left as it was keeps its value too.
  void copyAndPasteCarryTheExactValues() {
    const std::vector<std::vector<double>> obs = {
        {1234567.5, 1363.258, 1.0}, {1234567.75, 0.123456789, 0.5}, {0.123456789, 1234567.75, 1.0},
        {1363.258, 1234567.5, 2.0}, {1e-7 / 3.0, 2.0 / 3.0, 1.0}};
    CWell source;
    for (size_t i = 0; i < obs.size(); ++i) source.SetObservation(obs[i][0], obs[i][1], obs[i][2], int(i) + 1);
    source.SortObservations();
    CWellObs from(m_env, &source);
    Show(from);
    // Opening a cell and leaving it without a change keeps what it held.
    CMyFlexGrid& g = from.Grid();
    g.setFocus();
    g.SetCol(1);
    g.SetRow(3);
    from.BeginEdit();
    QCOMPARE(from.CellEdit()->text(), QStringLiteral("1363.258"));
    from.CommitEdit();
    from.OnSelectAll();
    from.OnCopy();

    CWell target;
    CWellObs to(m_env, &target);
    Show(to);
    to.OnPaste();
    to.EndEdit();
    QCOMPARE(target.GetObsCount(), source.GetObsCount());
    for (int i = 1; i <= source.GetObsCount(); ++i) {
      QCOMPARE(target.m_dTimes[i], source.m_dTimes[i]);
      QCOMPARE(target.m_dValues[i], source.m_dValues[i]);
      QCOMPARE(target.m_dWeights[i], source.m_dWeights[i]);
    }
    QVERIFY(m_ui.Messages().empty());
  }

  // What a store leaves out is told: a row with an empty cell, a repeated time, and lines
  // of pasted text that could not become rows.
  void rowsLeftOutAreTold() {
    CWell well;
    CWellObs page(m_env, &well);
    Show(page);
    page.PasteText(QStringLiteral("1\t0.1\t1\n\t0.3\t1\n2\t0.2\t1\n"));
    QCOMPARE(m_ui.Messages().size(), size_t{1});
    QVERIFY(m_ui.Messages().back().strText.find("1 line(s)") != std::string::npos);
    page.PasteText(QStringLiteral("2\t0.4\t1\n3\t\t1\n"));
    page.EndEdit();
    QCOMPARE(well.GetObsCount(), 2);
    const std::string& strTold = m_ui.Messages().back().strText;
    QVERIFY2(strTold.find("row 5") != std::string::npos, strTold.c_str());
    QVERIFY2(strTold.find("time 2") != std::string::npos, strTold.c_str());
  }

  void mathTransformsTimeThenTakesTheTrendOff() {
    CWell well;
    well.SetObservation(2.0, 10.0, 1.0, 1);
    well.SetObservation(3.0, 20.0, 1.0, 2);
    CWellObs page(m_env, &well);
    Show(page);
    page.Grid().SetTextMatrix(2, 2, QString());  // an empty displacement stays empty
    SelectRows(page, 1, 2);
    m_ui.QueueAnswer(IDYES);
    WithModal<CGenerateObsDlg>([&] { page.OnMath(); },
                               [](CGenerateObsDlg& dlg) {
                                 QCOMPARE(Child<QComboBox>(dlg, "dataVector")->currentIndex(), 0);
                                 Child<QCheckBox>(dlg, "transform")->setChecked(true);
                                 Child<QComboBox>(dlg, "operation")->setCurrentIndex(kTransformMultiply);
                                 Child<QLineEdit>(dlg, "constant")->setText(QStringLiteral("60"));
                                 Child<QCheckBox>(dlg, "trend")->setChecked(true);
                                 Child<QLineEdit>(dlg, "c1")->setText(QStringLiteral("0.5"));
                                 dlg.accept();
                               });
    QCOMPARE(m_ui.Messages().back().strText, std::string("Proceed with math operations?"));
    QCOMPARE(Rows(page), (QStringList{"120|-50|1", "180||1"}));
    QVERIFY(page.IsModified());
    QCOMPARE(well.m_dValues[1], 10.0);  // the grid is the working copy until it is stored
  }

  void generatingTwoCyclesOfThreeRowsInsertsSixRows() {
    CWell well;
    well.SetTestType(1);
    const double periods[][2] = {{0, 100}, {10, 50}, {20, 0}, {500, 7}};
    for (int i = 0; i < 4; ++i) well.AddRatePeriod(periods[i][0], periods[i][1], i + 1);
    CWellRates page(m_env, &well);
    Show(page);
    SelectRows(page, 1, 3);
    m_ui.QueueAnswer(IDYES);
    WithModal<CGenerateRatesDlg>([&] { page.OnMath(); },
                                 [](CGenerateRatesDlg& dlg) {
                                   QCOMPARE(Child<QLabel>(dlg, "units")->text(), QStringLiteral("min"));
                                   Child<QCheckBox>(dlg, "generate")->setChecked(true);
                                   Child<QLineEdit>(dlg, "cycles")->setText(QStringLiteral("2"));
                                   Child<QLineEdit>(dlg, "cycleLength")->setText(QStringLiteral("30"));
                                   Child<QLineEdit>(dlg, "slope")->setText(QStringLiteral("2"));
                                   Child<QLineEdit>(dlg, "intercept")->setText(QStringLiteral("1"));
                                   dlg.accept();
                                 });
    QCOMPARE(page.GetDataRows(), 10);
    // the copies follow the block; the period that was after it moves down, untouched
    QCOMPARE(Rows(page), (QStringList{"0|100", "10|50", "20|0", "30|201", "40|101", "50|0", "60|403",
                                      "70|203", "80|0", "500|7"}));
    QCOMPARE(page.Grid().GetTextMatrix(10, 0), QStringLiteral("10"));

    // A table may not grow past what a series holds.
    QVERIFY(!page.GenerateRows(1, 3, CycleSpec{100000, 1.0, 1.0, 0.0}));
    QVERIFY(m_ui.Messages().back().strText.rfind("Nothing was generated", 0) == 0);
    QCOMPARE(page.GetDataRows(), 10);
  }

  // "Filtered" is the number of observations that went through the filter (all ten), not
  // the number it removed.
  void filtersRemoveRowsAndReportTheTestedAndKeptCounts() {
    CWell well;
    for (int i = 1; i <= 10; ++i) well.SetObservation(i, 0.1 * i, 1.0, i);
    CWellObs page(m_env, &well);
    Show(page);
    page.OnSelectAll();
    m_ui.QueueAnswer(IDYES);
    WithModal<CObsFilterDlg>([&] { page.OnFilters(); },
                             [](CObsFilterDlg& dlg) {
                               Child<QCheckBox>(dlg, "everyNth")->setChecked(true);
                               Child<QLineEdit>(dlg, "retentionInterval")->setText(QStringLiteral("3"));
                               dlg.accept();
                             });
    // the first point is kept untested; of the nine tested the 1st, 4th and 7th stay
    QCOMPARE(page.GetDataRows(), 4);
    QCOMPARE(Rows(page), (QStringList{"1|0.1|1", "2|0.2|1", "5|0.5|1", "8|0.8|1"}));
    QCOMPARE(page.Grid().GetTextMatrix(4, 0), QStringLiteral("4"));
    const MessageRequest& report = m_ui.Messages().back();
    QCOMPARE(report.strText,
             std::string("No. of observations filtered = 10\nNo. of observations retained = 4"));
    QCOMPARE(report.strCaption, std::string("Filtering Results"));
    QCOMPARE(report.nIcon, MsgIcon::Information);
    QCOMPARE(m_profile.GetProfileInt("ObsFilters", "RetentionInterval", 0), 3);
  }

  // The filters go through the selected rows: the question before says which, so that one
  // selected cell is not taken for the whole table.
  void theFilterQuestionSaysWhichRowsItGoesThrough() {
    CWell well;
    for (int i = 1; i <= 10; ++i) well.SetObservation(i, 0.1 * i, 1.0, i);
    CWellObs page(m_env, &well);
    Show(page);
    SelectRows(page, 2, 2);
    m_ui.QueueAnswer(IDNO);
    WithModal<CObsFilterDlg>([&] { page.OnFilters(); }, [](CObsFilterDlg& dlg) { dlg.accept(); });
    const std::string& strAsked = m_ui.Messages().back().strText;
    QVERIFY2(strAsked.find("rows 2 to 2, 1 of the table's 10") != std::string::npos, strAsked.c_str());
    QCOMPARE(page.GetDataRows(), 10);
  }

  void rateFilterSaysWhereTimeStoppedAdvancing() {
    CWell well;
    well.SetTestType(1);
    CWellRates page(m_env, &well);
    Show(page);
    page.PasteText(QStringLiteral("0\t100\n1\t101\n2\t110\n1.5\t120\n3\t121\n4\t122\n"));
    page.OnSelectAll();
    m_ui.QueueAnswer(IDYES);
    WithModal<CRateFilterDlg>([&] { page.OnFilters(); },
                              [](CRateFilterDlg& dlg) {
                                Child<QCheckBox>(dlg, "rateChange")->setChecked(true);
                                Child<QLineEdit>(dlg, "minRateChange")->setText(QStringLiteral("5"));
                                dlg.accept();
                              });
    // the empty row a new table starts with is not tested and stays
    QCOMPARE(Rows(page), (QStringList{"|", "0|100", "2|110", "3|121", "4|122"}));
    const std::string strReport = m_ui.Messages().back().strText;
    QVERIFY2(strReport.rfind("No. of periods filtered = 6\nNo. of periods retained = 4\n\n", 0) == 0,
             strReport.c_str());
    QVERIFY(strReport.find("starting at 1.5") != std::string::npos);
  }

  void importStoresTheEditsFirst() {
    CWell well;
    well.SetObservation(1.0, 0.1, 1.0, 1);
    CWellObs page(m_env, &well);
    Show(page);
    well.SetUiServices(&m_ui);
    page.PasteText(QStringLiteral("2\t0.2\t1\n"));
    page.OnImport();
    QCOMPARE(m_ui.m_nObsAtImport, 2);  // the pasted row reached the well before the wizard ran
    QCOMPARE(Rows(page), (QStringList{"1|0.1|1", "2|0.2|1", "100|9|1"}));
    QVERIFY(page.IsModified());

    // A cancelled wizard still leaves the edits in the well and the grid.
    CWellRates rates(m_env, &well);
    Show(rates);
    rates.PasteText(QStringLiteral("0\t5\n"));
    m_ui.m_bFinish = false;
    rates.OnImport();
    QCOMPARE(m_ui.m_nRatesAtImport, 1);
    QCOMPARE(Rows(rates), (QStringList{"0|5"}));
  }

  void cellsThatAreNotNumbersStopEveryCommand() {
    CWell well;
    well.SetObservation(1.0, 0.1, 1.0, 1);
    well.SetObservation(2.0, 0.2, 1.0, 2);
    well.SetUiServices(&m_ui);
    CWellObs page(m_env, &well);
    Show(page);
    page.Grid().SetTextMatrix(2, 2, QStringLiteral("0.2x"));
    const std::function<void()> commands[] = {[&] { page.OnMath(); }, [&] { page.OnFilters(); },
                                              [&] { page.OnImport(); }};
    for (const auto& command : commands) {
      m_ui.Clear();
      command();  // no dialog opens: WithModal would find none
      QCOMPARE(m_ui.Messages().size(), size_t(1));
      QCOMPARE(m_ui.Messages().back().strText,
               std::string("Row 2, column \"Displacement (ft)\": \"0.2x\" is not a number."));
    }
    QCOMPARE(m_ui.m_nObsAtImport, -1);
    QCOMPARE(well.m_dValues[2], 0.2);
    QCOMPARE(Row(page, 2), QStringLiteral("2|0.2x|1"));
  }
};

QTEST_MAIN(WellGridPagesTest)
#include "well_grid_pages_test.moc"

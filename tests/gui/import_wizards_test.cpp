// The observation and rate import wizards, offscreen: a logger's slug-test CSV into a slug
// well, rate files into a pumping well (with append and an empty rate), the refusals of the
// steps, the remembered layout, the report of a file cut short, and the well's own Import
// reaching the wizard through the GUI's UiServices.
#include "gui/wizards/import_wizards.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWizard>
#include <QtTest>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gui/app/qt_ui_services.h"
#include "gui/framework/balloon_tip.h"
#include "gui/wizards/text_file_viewers.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "with_modal.h"

using namespace veld;

namespace {

const std::string kSlugCsv = std::string(VELD_TEST_DATA_DIR) + "/loggers/slug_PO-05_20160729_1600.csv";

QString BalloonText(QWidget& owner) {
  const auto tips = owner.findChildren<CBalloonTip*>();
  return tips.isEmpty() ? QString() : tips.back()->Text();
}

void ClearBalloons(QWidget& owner) {
  qDeleteAll(owner.findChildren<CBalloonTip*>());
}

void Next(CMyPropertySheet& sheet) {
  sheet.Wizard()->button(QWizard::NextButton)->click();
}

void Finish(CMyPropertySheet& sheet) {
  sheet.Wizard()->button(QWizard::FinishButton)->click();
}

void SetText(QLineEdit* pEdit, const QString& str) {
  QVERIFY(pEdit);
  pEdit->setText(str);
}

// A layout given by hand at step 2: elapsed time and displacement columns.
void EnterLayout(CImportStructurePage& step2, int nColumns, int nStartRow, int nTimeColumn, int nValueColumn) {
  SetText(step2.Field("columns"), QString::number(nColumns));
  SetText(step2.Field("startRow"), QString::number(nStartRow));
  SetText(step2.Field("timeColumn"), QString::number(nTimeColumn));
  SetText(step2.Field("valueColumn"), QString::number(nValueColumn));
  step2.Check("useTime")->setChecked(true);
  step2.Check("useValue")->setChecked(true);
}

}  // namespace

class ImportWizardsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  std::string WriteFile(const char* pszName, const std::string& strText) {
    const std::string strPath = (m_dir.path() + QLatin1Char('/') + QLatin1String(pszName)).toStdString();
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
  }

private slots:
  // Step 2 shows the layout the file suggests (date and clock, then the level taken for elapsed
  // time and the temperature for displacement); the user ticks Date and picks the level, and
  // Finish fills the slug well. Counts and values were read from the file with grep and tail:
  // 4090 rows from 14:57:44 to 16:11:05 (4401 s), the first at time 0 (which the default
  // filter drops) and 14:59:58 written twice.
  void slugTestCsvIntoASlugWell() {
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    CWell well(&ui);
    well.SetTestType(2);
    CObsImportWizard wizard(env);
    wizard.SetWell(&well);
    wizard.SetUnits("m", "sec");
    QVERIFY(wizard.Create());
    SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(kSlugCsv));
    Next(wizard);
    QCOMPARE(wizard.GetActiveIndex(), 1);
    CImportStructurePage& step2 = wizard.m_structurePage;
    QCOMPARE(step2.Field("columns")->text(), QStringLiteral("4"));
    QCOMPARE(step2.Field("startRow")->text(), QStringLiteral("13"));
    QCOMPARE(step2.Field("timeColumn")->text(), QStringLiteral("3"));
    QCOMPARE(step2.Field("valueColumn")->text(), QStringLiteral("4"));
    QVERIFY(step2.Check("useTime")->isChecked());
    QCOMPARE(step2.FileTypeLabel()->text(), QStringLiteral("File Type:  GENERIC"));
    step2.Check("useTime")->setChecked(false);
    step2.Check("useDateTime")->setChecked(true);
    SetText(step2.Field("dateColumn"), QStringLiteral("1"));
    SetText(step2.Field("clockColumn"), QStringLiteral("2"));
    SetText(step2.Field("valueColumn"), QStringLiteral("3"));
    Next(wizard);
    QCOMPARE(wizard.GetActiveIndex(), 2);
    Finish(wizard);
    QCOMPARE(wizard.GetModalResult(), ID_WIZFINISH);

    QCOMPARE(well.GetObsCount(), 4088);
    QCOMPARE(well.GetObsTime(1), 1.0);
    QCOMPARE(well.GetObsValue(1), 13.0203);
    QCOMPARE(well.GetObsTime(4088), 4401.0);
    QCOMPARE(well.GetObsValue(4088), 12.7912);
    QCOMPARE(
        ui.Messages().back().strText,
        std::string("No. of observations read from file = 4090\nNo. of observations retained = 4089\nNo. of "
                    "duplicate observations removed = 1\nNo. of observations in data set = 4088\n\nFile "
                    "import successful!"));
    QCOMPARE(ui.Messages().back().nIcon, MsgIcon::Information);
    QCOMPARE(ui.ProgressTitles().back(), std::string("Importing File"));
    QCOMPARE(ui.ProgressDone(), 100);
    QCOMPARE(profile.GetProfileString(kObsImportSection, "FileName", ""), kSlugCsv);
    QCOMPARE(profile.GetProfileInt(kObsImportSection, "SCol", 0), 3);
    QCOMPARE(profile.GetProfileInt(kObsImportSection, "TCol", -1), 0);  // cleared with dates on
    QCOMPARE(profile.GetProfileInt(kObsImportSection, "DCol", 0), 1);

    // The same file next time: step 2 offers the remembered columns, step 3 the transformation.
    profile.WriteProfileString(kObsImportSection, "DisplacementSubtract", "10");
    CWell again(&ui);
    CObsImportWizard second(env);
    second.SetWell(&again);
    QVERIFY(second.Create());
    QCOMPARE(second.m_filePage.FileEdit()->text(), QString::fromStdString(kSlugCsv));
    Next(second);
    QCOMPARE(second.m_structurePage.Field("valueColumn")->text(), QStringLiteral("3"));
    QCOMPARE(second.m_structurePage.Field("dateColumn")->text(), QStringLiteral("1"));
    QCOMPARE(second.m_structurePage.Field("clockColumn")->text(), QStringLiteral("2"));
    QVERIFY(second.m_structurePage.Check("useTime")->isChecked());  // the boxes are the analysis'
    // Last time's time column was none (dates were used); the ticked Time box keeps the
    // analysis's column rather than showing 0.
    QCOMPARE(second.m_structurePage.Field("timeColumn")->text(), QStringLiteral("3"));
    second.m_structurePage.Check("useTime")->setChecked(false);
    second.m_structurePage.Check("useDateTime")->setChecked(true);
    Next(second);
    QCOMPARE(second.m_transformPage.Field("valueShift")->text(), QStringLiteral("10"));
    QVERIFY(!second.m_transformPage.Check("subtractValue")->isChecked());
  }

  void ratesIntoAPumpingWell() {
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    // The empty rate at 30 is read but not imported.
    const std::string strRates = WriteFile("rates.csv", "Elapsed,Rate\n10,250\n30,\n60,300\n240,0\n");
    CWell well(&ui);
    well.SetTestType(1);
    well.AddRatePeriod(0.0, 1.0, 1);
    well.AddRatePeriod(1.0, 2.0, 2);
    well.AddRatePeriod(2.0, 3.0, 3);
    auto run = [&](bool bAppend) {
      CRatesImportWizard wizard(env);
      wizard.SetWell(&well);
      wizard.SetUnits("min");
      QVERIFY(wizard.Create());
      SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(strRates));
      wizard.m_filePage.AppendCheck()->setChecked(bAppend);
      Next(wizard);
      QCOMPARE(wizard.m_structurePage.Field("rateColumn")->text(), QStringLiteral("2"));
      QCOMPARE(wizard.m_structurePage.Field("timeColumn")->text(), QStringLiteral("1"));
      QVERIFY(wizard.m_structurePage.findChild<QLineEdit*>(QStringLiteral("weightColumn")) == nullptr);
      Next(wizard);
      Finish(wizard);
      QCOMPARE(wizard.GetModalResult(), ID_WIZFINISH);
    };
    run(true);
    QCOMPARE(well.GetRateCount(), 6);
    QCOMPARE(well.GetRateTime(4), 10.0);
    QCOMPARE(well.GetRate(4), 250.0);
    QCOMPARE(well.GetRate(6), 0.0);
    run(false);
    QCOMPARE(well.GetRateCount(), 3);
    QCOMPARE(well.GetRateTime(2), 60.0);
    QCOMPARE(well.GetRate(2), 300.0);
    QCOMPARE(well.GetRateTime(3), 240.0);
    QCOMPARE(ui.Messages().back().strText,
             std::string(
                 "No. of pumping periods read from file = 4\nNo. of periods retained = 3\nNo. of redundant "
                 "periods removed = 0\nNo. of periods in data set = 3\n\nFile import successful!"));
    QCOMPARE(profile.GetProfileString(kRatesImportSection, "FileName", ""), strRates);
    QCOMPARE(profile.GetProfileString(kRatesImportSection, "RateMultiplier", ""), std::string("1"));
  }

  void stepsRefuseWithBalloonsAtTheField() {
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    CWell well(&ui);
    CObsImportWizard wizard(env);
    wizard.SetWell(&well);
    QVERIFY(wizard.Create());
    wizard.show();
    Next(wizard);
    QCOMPARE(wizard.GetActiveIndex(), 0);
    QCOMPARE(BalloonText(wizard.m_filePage), QStringLiteral("Enter a file name for the import file."));
    ClearBalloons(wizard.m_filePage);
    SetText(wizard.m_filePage.FileEdit(), m_dir.path() + QStringLiteral("/missing.txt"));
    Next(wizard);
    QCOMPARE(wizard.GetActiveIndex(), 0);
    // The reason first, then the general advice.
    QVERIFY(BalloonText(wizard.m_filePage).startsWith(m_dir.path() + QStringLiteral("/missing.txt: ")));
    QVERIFY(BalloonText(wizard.m_filePage).contains(QStringLiteral("\n\nUnable to open specified import file.")));
    // Browse puts the chosen path in as it is: names differ by case here.
    const std::string strFile = WriteFile("Obs.TXT", "Time Drawdown\n1 0.5\n2 0.7\n3 0.8\n");
    ui.QueueFileDialog(strFile);
    wizard.m_filePage.OnBrowse();
    QCOMPARE(wizard.m_filePage.FileEdit()->text(), QString::fromStdString(strFile));
    QCOMPARE(ui.FileDialogs().back().strFilter.substr(0, 11), std::string("Text files "));
    QCOMPARE(QString::fromStdString(ui.FileDialogs().back().strFileName), m_dir.path() + QLatin1Char('/'));
    Next(wizard);
    QCOMPARE(wizard.GetActiveIndex(), 1);

    CImportStructurePage& step2 = wizard.m_structurePage;
    struct Refusal {
      const char* pszField;
      const char* pszValue;
      const char* pszCheck;  // ticked first, when named
      const char* pszText;
    };
    const Refusal refusals[] = {
        {"timeColumn", "0", nullptr, "Enter time column > 0."},
        {"weightColumn", "0", "useWeight", "Enter weight column > 0."},
        {"valueColumn", "3", nullptr, "Displacement column exceeds number of columns in file."},
        {"clockColumn", "5", nullptr, "Clock time column exceeds number of columns in file."},
    };
    for (const Refusal& r : refusals) {
      ClearBalloons(step2);
      if (r.pszCheck) step2.Check(r.pszCheck)->setChecked(true);
      const QString strOld = step2.Field(r.pszField)->text();
      SetText(step2.Field(r.pszField), QLatin1String(r.pszValue));
      Next(wizard);
      QCOMPARE(wizard.GetActiveIndex(), 1);
      QCOMPARE(BalloonText(step2), QLatin1String(r.pszText));
      SetText(step2.Field(r.pszField), strOld);
      if (r.pszCheck) step2.Check(r.pszCheck)->setChecked(false);
    }
    ClearBalloons(step2);
    step2.Check("useValue")->setChecked(false);
    Next(wizard);
    QCOMPARE(BalloonText(step2), QStringLiteral("File must contain displacement data."));
    step2.Check("useValue")->setChecked(true);
    // Both kinds of time: a message, and the elapsed time wins.
    step2.Check("useDateTime")->setChecked(true);
    SetText(step2.Field("dateColumn"), QStringLiteral("1"));
    SetText(step2.Field("clockColumn"), QStringLiteral("1"));
    Next(wizard);
    QCOMPARE(wizard.GetActiveIndex(), 2);
    QVERIFY(ui.Messages().back().strText.starts_with("You have chosen to import both elapsed time"));
    QCOMPARE(wizard.m_transformPage.m_copy.dateColumn, 0);
    // Subtract 10 from the displacement and multiply it by -1.
    wizard.m_transformPage.Check("subtractValue")->setChecked(true);
    SetText(wizard.m_transformPage.Field("valueShift"), QStringLiteral("10"));
    wizard.m_transformPage.Check("multiplyValue")->setChecked(true);
    SetText(wizard.m_transformPage.Field("valueFactor"), QStringLiteral("-1"));
    Finish(wizard);
    QCOMPARE(well.GetObsCount(), 3);
    QCOMPARE(well.GetObsValue(1), 9.5);
    QCOMPARE(well.GetObsValue(3), 9.2);
  }

  // A line that does not parse in the middle of the data ends the import with a report that
  // names the record and offers its place in the file; a file without records says so.
  void aFileCutShortIsReported() {
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    const std::string strCut = WriteFile("cut.txt", "t s\n1 10\n2 -\n3 30\n");
    const std::string strNone = WriteFile("none.txt", "t s\n1 x\n");
    for (const std::string& strFile : {strCut, strNone}) {
      CWell well(&ui);
      CObsImportWizard wizard(env);
      wizard.SetWell(&well);
      QVERIFY(wizard.Create());
      SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(strFile));
      if (strFile == strNone) {
        // Told at step 1, which it leaves only when the user will give the layout.
        Next(wizard);
        QCOMPARE(wizard.GetActiveIndex(), 0);
        QVERIFY(ui.Messages().back().strText.starts_with("No data line was found in the file"));
        ui.QueueAnswer(IDYES);
      }
      Next(wizard);
      if (strFile == strNone) {
        // No data line: the layout starts nowhere, which step 2 refuses until the user names one.
        Next(wizard);
        QCOMPARE(wizard.GetActiveIndex(), 1);
        CImportStructurePage& step2 = wizard.m_structurePage;
        EnterLayout(step2, 2, 2, 1, 2);
      }
      Next(wizard);
      ui.QueueAnswer(IDNO);
      Finish(wizard);
      QCOMPARE(wizard.GetModalResult(), ID_WIZFINISH);
      if (strFile == strCut) {
        QCOMPARE(well.GetObsCount(), 1);
        QCOMPARE(
            ui.Messages().back().strText,
            std::string("No. of observations read from file = 1\nNo. of observations retained = 1\nNo. of "
                        "duplicate observations removed = 0\nNo. of observations in data set = 1\n\nAn error "
                        "occurred while importing record no. 2.\nWould you like to view the location in the "
                        "file where the error occurred?"));
        QCOMPARE(ui.Messages().back().nButtons, MsgButtons::YesNo);
      } else {
        // Its only line fails at its value.
        QCOMPARE(well.GetObsCount(), 0);
        QVERIFY(ui.Messages().back().strText.ends_with(
            "\n\nAn error occurred while importing record no. 1.\nWould "
            "you like to view the location in the file where the error "
            "occurred?"));
      }
    }
    // Nothing at all after the start row.
    const std::string strEmpty = WriteFile("empty.txt", "1 2\n");
    CWell well(&ui);
    CObsImportWizard wizard(env);
    wizard.SetWell(&well);
    QVERIFY(wizard.Create());
    SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(strEmpty));
    Next(wizard);
    SetText(wizard.m_structurePage.Field("startRow"), QStringLiteral("5"));
    Next(wizard);
    Finish(wizard);
    QVERIFY(ui.Messages().back().strText.ends_with("\n\nNo records could be read from the file."));
    QCOMPARE(ui.Messages().back().nIcon, MsgIcon::Exclamation);
  }

  // The well editor's Import button calls the well, which asks its UiServices: the GUI's runs
  // the wizard over the environment it was given.
  void theWellsImportRunsTheWizard() {
    CRecordingUi recorder;
    CMemoryProfile profile;
    FrameworkEnv env{profile, recorder, {}, {}};
    CQtUiServices qtUi;
    qtUi.SetFrameworkEnv(&env);
    CWell well(&qtUi);
    well.SetTestType(1);
    const std::string strRates = WriteFile("q.txt", "0 100\n60 0\n");
    bool bFinished = false;
    WithModal<CRatesImportWizard>([&] { bFinished = well.ImportRates() == 1; },
                                  [&](CRatesImportWizard& wizard) {
                                    SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(strRates));
                                    Next(wizard);
                                    Next(wizard);
                                    Finish(wizard);
                                  });
    QVERIFY(bFinished);
    QCOMPARE(well.GetRateCount(), 2);
    QCOMPARE(well.GetRate(1), 100.0);
    WithModal<CObsImportWizard>([&] { QCOMPARE(well.ImportObservations(), 0); },
                                [&](CObsImportWizard& wizard) { wizard.reject(); });
  }

  void theYearDialogKeepsItsSuggestion() {
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    CImportDateDlg dlg(env);
    dlg.SetDateText("01/15/04");
    dlg.SetYearText("2004");
    WithModal<CImportDateDlg>([&] { dlg.DoModal(); },
                              [&](CImportDateDlg& d) {
                                QCOMPARE(d.findChild<QLabel*>(QStringLiteral("dateText"))->text(),
                                         QStringLiteral("01/15/04"));
                                QCOMPARE(d.YearEdit()->text(), QStringLiteral("2004"));
                                d.reject();
                              });
    QCOMPARE(dlg.GetYearText(), std::string("2004"));
  }

  // More records than a well holds (70,000 against 65,535): the wizard says how many will
  // not be imported before anything is stored; No leaves the well as it was, Yes imports
  // the first 65,535 and the report counts the rest.
  void recordsBeyondWhatAWellHoldsAreToldBeforeStoring() {
    std::string strText = "Time Level\n";
    for (int i = 1; i <= 70000; ++i) strText += std::to_string(i) + " " + std::to_string(i % 97) + "\n";
    strText += "END OF DATA FILE\n";
    const std::string strFile = WriteFile("rows70000.txt", strText);
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    for (int nAnswer : {IDNO, IDYES}) {
      CWell well(&ui);
      well.SetObservation(0.5, 1.0, 1.0, 1);
      well.SetObservation(0.75, 2.0, 1.0, 2);
      CObsImportWizard wizard(env);
      wizard.SetWell(&well);
      QVERIFY(wizard.Create());
      SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(strFile));
      Next(wizard);
      Next(wizard);
      QCOMPARE(wizard.GetActiveIndex(), 2);
      const std::size_t nBefore = ui.Messages().size();
      ui.QueueAnswer(nAnswer);
      Finish(wizard);
      QCOMPARE(ui.Messages().size(), nBefore + (nAnswer == IDYES ? 2 : 1));
      const MessageRequest& ask = ui.Messages()[nBefore];
      QCOMPARE(ask.strText, std::string("The file holds 70000 records that the filters keep from its starting "
                                        "row on, but a well holds at most 65535 observations: the last 4465 "
                                        "records cannot be imported.\n\nImport the first 65535 records and "
                                        "leave the rest out?"));
      QCOMPARE(ask.nButtons, MsgButtons::YesNo);
      if (nAnswer == IDNO) {
        QCOMPARE(wizard.GetActiveIndex(), 2);  // still open: Cancel or another try
        QCOMPARE(well.GetObsCount(), 2);
        QCOMPARE(well.GetObsValue(2), 2.0);
        continue;
      }
      QCOMPARE(wizard.GetModalResult(), ID_WIZFINISH);
      QCOMPARE(well.GetObsCount(), 65535);
      QCOMPARE(well.GetObsTime(65535), 65535.0);
      QCOMPARE(ui.Messages().back().strText,
               std::string("No. of observations read from file = 65535\nNo. of observations retained = "
                           "65535\nNo. of duplicate observations removed = 0\nNo. of observations in data "
                           "set = 65535\nNo. of records not imported (a well holds at most 65535) = 4465\n\n"
                           "File import successful!"));
    }
  }

  // What is no import text is refused at step 1 with its reason: a named pipe, a
  // sparse 2 GB file of zero bytes (refused after its first piece), an empty and a binary file. A file of text without a
  // data line is told there too.
  void whatIsNoImportTextIsRefusedAtStepOne() {
    const std::string strFifo = (m_dir.path() + QStringLiteral("/pipe.txt")).toStdString();
    QCOMPARE(::mkfifo(strFifo.c_str(), 0600), 0);
    const std::string strBig = WriteFile("big.txt", "");
    std::filesystem::resize_file(strBig, std::uintmax_t{2} << 30);
    struct Case {
      std::string strPath, strWhy;
    };
    const Case cases[] = {
        {strFifo, "a named pipe, not a text file"},
        {strBig, "not a text file"},
        {WriteFile("empty.txt", ""), "the file is empty"},
        {WriteFile("binary.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), "not a text file"},
    };
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    for (const Case& c : cases) {
      CWell well(&ui);
      CObsImportWizard wizard(env);
      wizard.SetWell(&well);
      QVERIFY(wizard.Create());
      wizard.show();
      SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(c.strPath));
      Next(wizard);
      QCOMPARE(wizard.GetActiveIndex(), 0);
      // The reason comes first.
      QCOMPARE(BalloonText(wizard.m_filePage),
               QString::fromStdString(c.strPath + ": " + c.strWhy) +
                   QStringLiteral("\n\nUnable to open specified import file.\n\nVerify that file exists and is "
                                  "not already in use by another application."));
    }
    std::filesystem::remove(strBig);

    // Fields parted by semicolons, decimal commas: refused with the hint why.
    {
      CWell semi(&ui);
      CObsImportWizard wizard(env);
      wizard.SetWell(&semi);
      QVERIFY(wizard.Create());
      SetText(wizard.m_filePage.FileEdit(),
              QString::fromStdString(WriteFile("semi.csv", "Time;Level\n1;0,52\n2;0,61\n")));
      ui.QueueAnswer(IDNO);
      Next(wizard);
      QCOMPARE(wizard.GetActiveIndex(), 0);
      QVERIFY(ui.Messages().back().strText.find("semicolons") != std::string::npos);
    }

    // Header lines only: told at step 1.
    CWell well(&ui);
    CObsImportWizard wizard(env);
    wizard.SetWell(&well);
    QVERIFY(wizard.Create());
    SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(WriteFile("header.txt", "Logger\nTime Level\n")));
    ui.QueueAnswer(IDNO);
    Next(wizard);
    QCOMPARE(wizard.GetActiveIndex(), 0);
    QCOMPARE(ui.Messages().back().strText,
             std::string("No data line was found in the file: no line holds the numbers of a record.\n\nGo on "
                         "and enter the starting row and the columns by hand?"));

    // Times that only go down: the default filter drops every record but the first.
    SetText(wizard.m_filePage.FileEdit(),
            QString::fromStdString(WriteFile("down.txt", "Time Level\n0 1\n-1 2\n-2 3\n")));
    Next(wizard);
    Next(wizard);
    Finish(wizard);
    QCOMPARE(well.GetObsCount(), 0);
    QCOMPARE(ui.Messages().back().nIcon, MsgIcon::Exclamation);
  }

  // Dates written day first are read so before anything is stored: a file whose dates show
  // their order (a midnight that month first would read as a jump of a month) imports right
  // and says how it read them; where the dates cannot tell, the user is asked (Cancel stores
  // nothing); dates that no order reads all are refused and the well keeps what it held.
  void dayFirstDatesImportRightOrAreRefusedBeforeStoring() {
    const std::string strMidnight = WriteFile(
        "dayfirst.txt",
        "Date Time Level\n10/04/2024 23:00:00 1.0\n10/04/2024 23:30:00 1.1\n11/04/2024 00:00:00 1.2\n"
        "11/04/2024 00:30:00 1.3\n");
    const std::string strDaily =
        WriteFile("daily.txt", "Date Time Level\n01/04/2024 12:00:00 1\n02/04/2024 12:00:00 2\n03/04/2024 12:00:00 3\n");
    const std::string strMixed =
        WriteFile("mixed.txt", "Date Time Level\n12/04/2024 12:00:00 1\n13/04/2024 12:00:00 2\n04/14/2024 12:00:00 3\n");
    struct Case {
      std::string strFile;
      int nAnswer;                 // to the question, 0 for none asked
      std::vector<double> times;   // stored, in minutes; empty: nothing stored
      const char* pszTold;         // in the last message
    };
    const Case cases[] = {
        {strMidnight, 0, {30.0, 60.0, 90.0}, "Dates were read day first (DD/MM/YYYY), as record 3"},
        {strDaily, IDYES, {1440.0, 2880.0}, "Dates were read day first (DD/MM/YYYY)."},
        {strDaily, IDNO, {44640.0, 86400.0},  // 2024 is a leap year
        "Dates were read month first (MM/DD/YYYY)."},
        {strDaily, IDCANCEL, {}, "Are the dates written day first"},
        {strMixed, 0, {}, "Nothing was imported"},
    };
    for (const Case& c : cases) {
      CRecordingUi ui;
      CMemoryProfile profile;
      FrameworkEnv env{profile, ui, {}, {}};
      CWell well(&ui);
      well.SetObservation(5.0, 0.5, 1.0, 1);
      CObsImportWizard wizard(env);
      wizard.SetWell(&well);
      wizard.SetUnits("m", "min");
      QVERIFY(wizard.Create());
      SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(c.strFile));
      Next(wizard);
      QVERIFY(wizard.m_structurePage.Check("useDateTime")->isChecked());
      wizard.m_structurePage.Check("useTime")->setChecked(false);
      Next(wizard);
      QCOMPARE(wizard.GetActiveIndex(), 2);
      if (c.nAnswer) ui.QueueAnswer(c.nAnswer);
      Finish(wizard);
      const std::string strCase = c.strFile + " " + std::to_string(c.nAnswer);
      QVERIFY2(!ui.Messages().empty(), strCase.c_str());
      const std::string& strTold = ui.Messages().back().strText;
      QVERIFY2(strTold.find(c.pszTold) != std::string::npos, (strCase + ": " + strTold).c_str());
      if (c.times.empty()) {
        QVERIFY2(wizard.GetModalResult() != ID_WIZFINISH, strCase.c_str());
        QCOMPARE(well.GetObsCount(), 1);
        QCOMPARE(well.GetObsTime(1), 5.0);
        continue;
      }
      QCOMPARE(wizard.GetModalResult(), ID_WIZFINISH);
      QVERIFY2(well.GetObsCount() == static_cast<int>(c.times.size()), strCase.c_str());
      for (int i = 1; i <= well.GetObsCount(); ++i)
        QVERIFY2(std::abs(well.GetObsTime(i) - c.times[i - 1]) < 1e-9, (strCase + " " + std::to_string(well.GetObsTime(i))).c_str());
    }
  }

  // Records that the filters all drop leave the well as it was (its 100 observations, its 3
  // periods), and the report names the filters that dropped them, transformation included.
  void aPassThatKeepsNothingLeavesTheWellAsItWas() {
    const std::string strFile = WriteFile("down.txt", "Time Level\n0 1\n-1 2\n-2 3\n");
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    {
      CWell well(&ui);
      for (int i = 1; i <= 100; ++i) well.SetObservation(i, 0.5 * i, 1.0, i);
      CObsImportWizard wizard(env);
      wizard.SetWell(&well);
      QVERIFY(wizard.Create());
      SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(strFile));
      Next(wizard);
      Next(wizard);
      Finish(wizard);
      QCOMPARE(well.GetObsCount(), 100);
      QCOMPARE(well.GetObsValue(100), 50.0);
      QCOMPARE(ui.Messages().back().strText,
               std::string("No. of records read from file = 3\nNo. of records retained = 0\n\nThe filters "
                           "removed every record read, so nothing was imported and the well was left as it "
                           "was.\nFilters: Discard time <= 0.0"));
      QCOMPARE(ui.Messages().back().nIcon, MsgIcon::Exclamation);
    }
    CWell well(&ui);
    for (int i = 1; i <= 3; ++i) well.AddRatePeriod(10.0 * i, 2.0, i);
    CRatesImportWizard wizard(env);
    wizard.SetWell(&well);
    QVERIFY(wizard.Create());
    SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(WriteFile("up.txt", "Time Rate\n1 1\n2 2\n")));
    Next(wizard);
    Next(wizard);
    wizard.m_transformPage.Check("subtractTime")->setChecked(true);
    SetText(wizard.m_transformPage.Field("timeShift"), QStringLiteral("5"));
    Finish(wizard);
    QCOMPARE(well.GetRateCount(), 3);
    QCOMPARE(well.GetRateTime(3), 30.0);
    QCOMPARE(ui.Messages().back().strText,
             std::string("No. of records read from file = 2\nNo. of records retained = 0\n\nThe filters "
                         "removed every record read, so nothing was imported and the well was left as it "
                         "was.\nFilters: Discard time < 0.0; Discard rate < 0.0\nApplied before them: Subtract from time: "
                         "5"));
  }

  // The count ahead is what the filters keep, read as the import reads it: rows that begin
  // with a station name count, and a filter that keeps 1 in 20 of 100,000 rows (the first
  // and every 20th after it) leaves 5,001, which fit.
  void theCountAheadIsWhatTheFiltersKeep() {
    std::string strNames = "Station Time Level\n";
    for (int i = 1; i <= 70000; ++i) strNames += "MW-1 " + std::to_string(i) + " 0." + std::to_string(i % 97) + "\n";
    std::string strRows = "Time Level\n";
    for (int i = 1; i <= 100000; ++i) strRows += std::to_string(i) + " " + std::to_string(i % 89) + "\n";
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    {
      CWell well(&ui);
      CObsImportWizard wizard(env);
      wizard.SetWell(&well);
      QVERIFY(wizard.Create());
      SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(WriteFile("names.txt", strNames)));
      ui.QueueAnswer(IDYES);  // no line holds only numbers: the layout is given by hand
      Next(wizard);
      QCOMPARE(wizard.GetActiveIndex(), 1);
      CImportStructurePage& step2 = wizard.m_structurePage;
      EnterLayout(step2, 3, 2, 2, 3);
      Next(wizard);
      QCOMPARE(wizard.GetActiveIndex(), 2);
      const std::size_t nBefore = ui.Messages().size();
      ui.QueueAnswer(IDYES);
      Finish(wizard);
      QCOMPARE(ui.Messages().size(), nBefore + 2);
      QCOMPARE(ui.Messages()[nBefore].strText,
               std::string("The file holds 70000 records that the filters keep from its starting row on, but a "
                           "well holds at most 65535 observations: the last 4465 records cannot be imported."
                           "\n\nImport the first 65535 records and leave the rest out?"));
      QCOMPARE(well.GetObsCount(), 65535);
      QCOMPARE(well.GetObsTime(65535), 65535.0);
      QVERIFY(ui.Messages().back().strText.ends_with(
          "No. of records not imported (a well holds at most 65535) = 4465\n\nFile import successful!"));
    }
    CWell well(&ui);
    CObsImportWizard wizard(env);
    wizard.SetWell(&well);
    QVERIFY(wizard.Create());
    SetText(wizard.m_filePage.FileEdit(), QString::fromStdString(WriteFile("rows.txt", strRows)));
    Next(wizard);
    Next(wizard);
    ObsFilterRecord& rec = wizard.m_transformPage.m_obsFilter;
    rec.bEveryNth = rec.bDecimate = 1;
    rec.nEvery = 20;
    const std::size_t nBefore = ui.Messages().size();
    Finish(wizard);
    QCOMPARE(ui.Messages().size(), nBefore + 1);  // no question: nothing is lost
    QCOMPARE(well.GetObsCount(), 5001);
    QCOMPARE(ui.Messages().back().strText,
             std::string("No. of observations read from file = 100000\nNo. of observations retained = 5001\nNo. "
                         "of duplicate observations removed = 0\nNo. of observations in data set = 5001\n\nFile "
                         "import successful!"));
  }

  // A file imported with elapsed time leaves no date or clock column behind: the next import
  // of it, whose analysis ticks Date, shows the date and clock columns it found, not 0.
  void aTickedDateBoxKeepsItsColumnsOnTheNextImport() {
    const std::string strFile =
        WriteFile("dated.txt", "Date Time Level\n08/18/2015 08:15:48 1.5\n08/18/2015 08:16:48 1.7\n");
    CRecordingUi ui;
    CMemoryProfile profile;
    profile.WriteProfileString(kObsImportSection, "FileName", strFile);
    profile.WriteProfileInt(kObsImportSection, "Col", 3);
    profile.WriteProfileInt(kObsImportSection, "StartRow", 2);
    profile.WriteProfileInt(kObsImportSection, "TCol", 3);
    profile.WriteProfileInt(kObsImportSection, "SCol", 3);
    profile.WriteProfileInt(kObsImportSection, "DCol", 0);
    profile.WriteProfileInt(kObsImportSection, "CCol", 0);
    FrameworkEnv env{profile, ui, {}, {}};
    CWell well(&ui);
    CObsImportWizard wizard(env);
    wizard.SetWell(&well);
    QVERIFY(wizard.Create());
    Next(wizard);
    QCOMPARE(wizard.GetActiveIndex(), 1);
    CImportStructurePage& step2 = wizard.m_structurePage;
    QVERIFY(step2.Check("useDateTime")->isChecked());
    QCOMPARE(step2.Field("dateColumn")->text(), QStringLiteral("1"));
    QCOMPARE(step2.Field("clockColumn")->text(), QStringLiteral("2"));
    Next(wizard);
    QCOMPARE(wizard.GetActiveIndex(), 2);
  }
};

QTEST_MAIN(ImportWizardsTest)
#include "import_wizards_test.moc"

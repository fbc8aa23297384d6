// The Tools calculators driven offscreen: the safe yield wizard (range message, results of
// the guidance example, Back and Next), the orifice weir dialog (its checks in order, the
// ratio bounds, reports in both unit systems, a file that cannot be written) and the mound
// dialogs (units, refused fields, the boundaries sheet on the dialog's own copies, the
// boundaries reaching the request only with OK, the contour request and the report).
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWizard>
#include <QtTest>
#include <filesystem>

#include "gui/editors/aquifer_data_sheet.h"
#include "gui/framework/balloon_tip.h"
#include "gui/tools/mound_dlg.h"
#include "gui/tools/orifice_weir_dlg.h"
#include "gui/tools/safe_yield_wizard.h"
#include "model/aq_boundary.h"
#include "model/mound_calculator.h"
#include "platform/recording_ui.h"
#include "tools_test_ui.h"
#include "widget_lookup.h"
#include "with_modal.h"

using namespace veld;

namespace {

// Drives each calculator through its own widgets, found by object name, and reads the outcome from
// result fields, report files and the recorded messages. Every slot makes its own CToolsUi, so
// recorded messages and file dialogs start from none. File names and answers are queued before the
// click that needs them, because the report asks for both before the click returns. Dialogs are
// either initialised and shown directly, or run modally through WithModal, whose second function
// works on the open dialog.
std::string OutputPath(const char* pszName) {
  return ToolOutputPath("calculators", pszName);
}

// A failed QVERIFY2 returns from this helper only: the test is marked failed but its slot goes on,
// without a click on a null button.
void Click(QWidget& dlg, const char* pszButton) {
  auto* p = Child<QAbstractButton>(dlg, pszButton);
  QVERIFY2(p, pszButton);
  p->click();
}

// Gives an empty string before the first message, so a comparison fails cleanly where back() on an
// empty list would be undefined.
std::string LastMessage(const CRecordingUi& ui) {
  return ui.Messages().empty() ? std::string() : ui.Messages().back().strText;
}

// A request as the document makes it: four inactive boundaries and the stored values.
void FillRequest(MoundDialogRequest& rq, int bRectangular) {
  rq.bRectangular = bRectangular;
  rq.strLengthUnits = "ft";
  rq.strTimeUnits = "day";
  rq.inputs.mound.m_dMoundK = 2.0;
  rq.inputs.mound.m_dMoundSy = 0.2;
  rq.inputs.mound.m_dMoundB = 10.0;
  rq.inputs.mound.m_dMoundW = 0.01;
  rq.inputs.mound.m_dMoundX = 5.0;
  rq.inputs.mound.m_dMoundY = -3.0;
  // The radius and the side lengths are both filled whatever the shape, which lets the tests see
  // that a dialog takes only those of its own shape.
  rq.inputs.mound.m_dMoundR = 40.0;
  rq.inputs.mound.m_dMoundXL = 60.0;
  rq.inputs.mound.m_dMoundYL = 30.0;
  rq.inputs.mound.m_dMoundT0 = 3.0;
  rq.inputs.dT = 1.0;
  rq.inputs.mound.m_dMoundTolerance = 1e-5;
  rq.inputs.mound.m_nMoundReflectionLimit = 1000;
  // Appends without clearing, so the request must be a new one; a second call would leave eight
  // boundaries.
  for (int i = 0; i < 4; ++i) rq.boundaries.push_back(std::make_unique<CAQBoundary>());
}

// Edits side A-B of the dialog's boundaries in the sheet and ends it with OK or Cancel.
void EditBoundaries(CMoundDlg& dlg, bool bOk) {
  // The click does not return until the sheet has closed, so the edits have to come from the
  // second function.
  WithModal<CAquiferDataSheet>([&] { Click(dlg, "boundaries"); },
                               [&](CAquiferDataSheet& sheet) {
                                 CAquiferBoundariesPage& page = sheet.m_pageBoundaries;
                                 // A click toggles the box, so this helper expects boundaries to
                                 // be off when the sheet opens. That holds again after a cancelled
                                 // sheet, which keeps nothing.
                                 Child<QCheckBox>(page, "enableBoundaries")->click();
                                 // 100 is the x of corner B, which two sides share: it comes back
                                 // as X2 of the first boundary and X1 of the second.
                                 Child<QLineEdit>(page, "bx")->setText(QStringLiteral("100"));
                                 // The index chosen here is the boundary type that GetType()
                                 // returns later.
                                 Child<QComboBox>(page, "typeAB")->setCurrentIndex(2);
                                 if (bOk)
                                   sheet.OnOK();
                                 else
                                   sheet.OnCancel();
                               });
}

}  // namespace

class CCalculatorsTest : public QObject {
  Q_OBJECT
private slots:
  void SafeYieldWizardRefusesZerosThenReportsTheExample();
  void OrificeWeirChecksAndReports();
  void MoundDialogFieldsAndUnits();
  void MoundBoundariesReachTheRequestOnlyWithOk();
  void MoundContourHidesTheDialogAndHandsOverTheRecord();
  void MoundReportRows();
};

void CCalculatorsTest::SafeYieldWizardRefusesZerosThenReportsTheExample() {
  CToolsUi ui;
  CSafeYieldWizard w(ui.m_env);
  QVERIFY(w.Create());
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("Safe Yield Wizard--Description"));
  // The cast to the base class gives both sides of QCOMPARE the same type, which its template
  // requires.
  QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_description));
  w.Wizard()->button(QWizard::NextButton)->click();
  QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_input));
  QCOMPARE(Child<QLineEdit>(w.m_input, "t")->text(), QStringLiteral("0"));
  QCOMPARE(Child<QComboBox>(w.m_input, "safetyFactor")->currentIndex(), 0);
  // The fields still hold 0, below the lower limit of 1e-10, so Next must stay on the input page.
  w.Wizard()->button(QWizard::NextButton)->click();
  QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_input));
  QCOMPARE(LastMessage(ui), std::string("Please enter a number between 1e-10 and 10000000000."));

  // Vs = 23.5 × 20 × 0.25² = 29.375, R = 10 - 29.375 / 60 = 9.51042, SC = R / 20 = 0.475521, and
  // with the first safety factor SY = 100 × SC × 0.75 = 35.6641.
  SetText(w.m_input, "t", "60");
  SetText(w.m_input, "D", "20");
  SetText(w.m_input, "Q", "10");
  SetText(w.m_input, "r", "0.25");
  SetText(w.m_input, "AD", "100");
  w.Wizard()->button(QWizard::NextButton)->click();
  QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_output));
  QString str = w.m_output.ResultBox()->toPlainText();
  QVERIFY2(
      str.contains(QStringLiteral("\nVolume of water discharged from storage, Vs=23.5D×r² : 29.375 gal\n"
                                  "Adjusted pumping rate, R=Q-Vs/t : 9.51042 gpm\n"
                                  "Specific capacity, SC=R/D : 0.475521 gpm/ft\nSafety factor, SF : 0.75\n"
                                  "Safe yield, SY=AD×SC×SF : 35.6641 gpm")),
      qPrintable(str));

  // Back keeps the inputs; the second season recomputes.
  w.Wizard()->button(QWizard::BackButton)->click();
  QCOMPARE(Child<QLineEdit>(w.m_input, "r")->text(), QStringLiteral("0.25"));
  // Only the factor changes, from 0.75 to 0.9, so SY becomes 100 × 0.475521 × 0.9 = 42.7969 while
  // the earlier steps keep their values.
  Choose(w.m_input, "safetyFactor", QString::fromUtf8(kSafetyFactorChoices[1]));
  w.Wizard()->button(QWizard::NextButton)->click();
  str = w.m_output.ResultBox()->toPlainText();
  QVERIFY(str.endsWith(QStringLiteral("Safety factor, SF : 0.9\nSafe yield, SY=AD×SC×SF : 42.7969 gpm")));
  w.Wizard()->button(QWizard::FinishButton)->click();
}

void CCalculatorsTest::OrificeWeirChecksAndReports() {
  CToolsUi ui;
  COrificeWeirDlg dlg(ui.m_env);
  // The dialog is not run modally here, so the test makes the initialising call itself before it
  // reads the fields.
  dlg.OnInitDialog();
  dlg.show();
  QCOMPARE(dlg.windowTitle(), QStringLiteral("Discharge from Orifice Weir"));
  QCOMPARE(Child<QLineEdit>(dlg, "d")->text(), QStringLiteral("4"));
  QCOMPARE(Child<QLabel>(dlg, "DUnits")->text(), QStringLiteral("inches"));
  QVERIFY(Child<QRadioButton>(dlg, "inches")->isChecked());
  QStringList opened;
  // Stands in for opening the report and records the path. The list is kept over both reports: it
  // stays empty after No and holds exactly one path after Yes.
  dlg.fnOpenFile = [&](const QString& strPath) {
    opened << strPath;
    return true;
  };

  // d = D is out of order before it is a ratio; no file is asked for.
  SetText(dlg, "d", "6");
  Click(dlg, "report");
  QCOMPARE(LastMessage(ui), std::string("Enter d < D!"));
  QCOMPARE(ui.Messages().back().nIcon, MsgIcon::Stop);
  // A widget has keyboard focus only in an active window, and the platform may not activate this
  // one, so an inactive dialog passes as well.
  QVERIFY(Child<QLineEdit>(dlg, "d")->hasFocus() || !dlg.isActiveWindow());
  // 2 / 6 = 0.333 is in order but below the lower bound of 0.45.
  SetText(dlg, "d", "2");
  Click(dlg, "report");
  QCOMPARE(LastMessage(ui), std::string("Enter 0.45 <= d/D <= 0.85."));
  // Both refusals came before a file name was asked for.
  QVERIFY(ui.FileDialogs().empty());

  // Exactly 0.45 is a ratio in range.
  const std::string strText = OutputPath("orifice.txt");
  // 4.5 and 10 are exact as doubles, so their quotient rounds to the same double as the literal
  // 0.45 and the bound is met without a tolerance.
  SetText(dlg, "d", "4.5");
  SetText(dlg, "D", "10");
  ui.QueueFileDialog(strText);
  ui.QueueAnswer(IDNO);
  Click(dlg, "report");
  QCOMPARE(ui.FileDialogs().size(), size_t(1));
  QCOMPARE(ui.FileDialogs()[0].strFilter,
           std::string("Text Files (*.txt)|*.txt|Web Files (*.htm;*.html)|*.htm;*.html||"));
  QCOMPARE(LastMessage(ui), std::string("Would you like to view the report?"));
  // The .txt name gives tabbed text; the .html name further down gives a table from the same
  // button.
  QVERIFY(ReadFile(strText).contains("\tRatio of diameters, d/D = 0.45 [-]\n"));
  QVERIFY(opened.isEmpty());

  // Millimetres and litres per second, as HTML, opened on Yes.
  Click(dlg, "mm");
  QCOMPARE(Child<QLabel>(dlg, "dUnits")->text(), QStringLiteral("mm"));
  // The earlier diameters are replaced by a pair in the new unit, with a ratio of 100 / 150 =
  // 0.667, inside the bounds.
  SetText(dlg, "d", "100");
  SetText(dlg, "D", "150");
  const std::string strHtml = OutputPath("orifice.html");
  ui.QueueFileDialog(strHtml);
  ui.QueueAnswer(IDYES);
  Click(dlg, "report");
  const QByteArray html = ReadFile(strHtml);
  QVERIFY(html.startsWith("<html><body><font face=\"verdana,arial\">\n"));
  QVERIFY(html.contains("\n<tr><td>h (mm)</td><td>Q (L/sec)</td></tr>\n<tr><td>125</td><td>8.796</td></tr>"));
  QCOMPARE(opened, QStringList{QString::fromStdString(strHtml)});

  // The folder does not exist, so the file cannot be opened. No answer is queued, since the
  // question about viewing must not follow the error.
  ui.QueueFileDialog(OutputPath("no/such/folder/orifice.txt"));
  Click(dlg, "report");
  QCOMPARE(LastMessage(ui), std::string("Unable to open file!"));
}

void CCalculatorsTest::MoundDialogFieldsAndUnits() {
  CToolsUi ui;
  MoundDialogRequest rq;
  FillRequest(rq, 1);
  rq.inputs.dT = 7.0;  // not the dialog's: it starts at 1
  CMoundRectDlg dlg(ui.m_env);
  // SetInputs has to come before OnInitDialog, so that the request's values are there when the
  // fields are set up.
  dlg.SetInputs(rq);
  dlg.OnInitDialog();
  dlg.show();
  QCOMPARE(dlg.windowTitle(), QStringLiteral("Rectangular Mound"));
  QCOMPARE(Child<QLineEdit>(dlg, "l")->text(), QStringLiteral("60"));
  // The fields depend on the shape: this dialog has no radius, and the circular one below has no
  // side a.
  QVERIFY(!Child<QLineEdit>(dlg, "R"));
  QCOMPARE(Child<QLineEdit>(dlg, "t")->text(), QStringLiteral("1"));
  QCOMPARE(Child<QLabel>(dlg, "KUnits")->text(), QStringLiteral("ft/day"));
  QCOMPARE(Child<QLabel>(dlg, "aUnits")->text(), QStringLiteral("ft"));
  QCOMPARE(Child<QLabel>(dlg, "t0Units")->text(), QStringLiteral("day"));

  // Sy may be 1 but not more; a refused field keeps the dialog open.
  SetText(dlg, "Sy", "1.5");
  Click(dlg, "ok");
  QVERIFY(dlg.isVisible());
  // The refusal appears as a balloon on the dialog and not as a message box, so LastMessage would
  // not see it.
  QCOMPARE(LastBalloon(dlg), QStringLiteral("Enter a number greater than zero and less than 1."));
  SetText(dlg, "Sy", "1");
  // X is a coordinate and may be negative, unlike the quantities that must be above zero.
  SetText(dlg, "X", "-12.5");
  Click(dlg, "ok");
  QCOMPARE(dlg.result(), int(IDOK));
  MoundDialogRequest back;
  // The new request starts with Sy = 0.2 and X = 5, so 1 and -12.5 can only have come from the
  // dialog. The length of 60 was not edited and must survive the round trip.
  FillRequest(back, 1);
  dlg.GetInputs(back);
  QCOMPARE(back.inputs.mound.m_dMoundSy, 1.0);
  QCOMPARE(back.inputs.mound.m_dMoundX, -12.5);
  QCOMPARE(back.inputs.mound.m_dMoundXL, 60.0);

  // The request is still the one marked rectangular: the dialog's class decides the shape shown,
  // not the flag.
  CCircularMoundDlg circle(ui.m_env);
  circle.SetInputs(rq);
  circle.OnInitDialog();
  QCOMPARE(circle.windowTitle(), QStringLiteral("Circular Mound"));
  QCOMPARE(Child<QLineEdit>(circle, "R")->text(), QStringLiteral("40"));
  QVERIFY(!Child<QLineEdit>(circle, "a"));
}

void CCalculatorsTest::MoundBoundariesReachTheRequestOnlyWithOk() {
  CToolsUi ui;
  // The same edits are made in both passes and only the ending differs, so differences in the
  // request come from OK or Cancel alone.
  for (bool bOk : {false, true}) {
    MoundDialogRequest rq;
    FillRequest(rq, 0);
    bool bRan = false;
    // Two modal loops nest here: the mound dialog runs in this call, and EditBoundaries opens the
    // sheet on top of it.
    WithModal<CMoundDlg>([&] { bRan = RunMoundDialog(ui.m_env, rq, nullptr, nullptr); },
                         [&](CMoundDlg& dlg) {
                           EditBoundaries(dlg, false);  // the sheet's Cancel keeps nothing
                           QCOMPARE(dlg.m_boundaries[0]->GetType(), kBoundaryInactive);
                           QCOMPARE(dlg.m_inputs.mound.m_bMoundBoundaries, 0);
                           EditBoundaries(dlg, true);
                           QCOMPARE(dlg.m_boundaries[0]->GetType(), 2);
                           QCOMPARE(dlg.m_boundaries[0]->GetX2(), 100.0);
                           QCOMPARE(dlg.m_inputs.mound.m_bMoundBoundaries, 1);
                           // The request's own boundaries wait for the dialog's OK.
                           QCOMPARE(rq.boundaries[0]->GetType(), kBoundaryInactive);
                           if (bOk)
                             Click(dlg, "ok");
                           else
                             dlg.reject();
                         });
    // RunMoundDialog reports true for OK and false for Cancel.
    QCOMPARE(bRan, bOk);
    QCOMPARE(rq.boundaries[0]->GetType(), bOk ? 2 : int(kBoundaryInactive));
    // The second side changed as well, because it begins at corner B, which was moved to x = 100.
    QCOMPARE(rq.boundaries[1]->GetX1(), bOk ? 100.0 : 0.0);
    QCOMPARE(rq.inputs.mound.m_bMoundBoundaries, bOk ? 1 : 0);
  }
}

void CCalculatorsTest::MoundContourHidesTheDialogAndHandsOverTheRecord() {
  CToolsUi ui;
  MoundDialogRequest rq;
  FillRequest(rq, 0);
  int nCalls = 0;
  // Starts as true, so the check for a hidden dialog passes only if the callback really ran and
  // saw it hidden.
  bool bVisibleDuringCall = true;
  MoundContourRecord seen;
  bool bRan = false;
  const CMoundDlg* pDlg = nullptr;
  auto fnContour = [&](const CMoundDlg& dlg, const MoundContourRecord& rec) {
    ++nCalls;
    bVisibleDuringCall = dlg.isVisible();
    // Copies the record, but its pBoundaries still points into the dialog, so it is compared while
    // the dialog is open.
    seen = rec;
    pDlg = &dlg;
  };
  WithModal<CMoundDlg>([&] { bRan = RunMoundDialog(ui.m_env, rq, fnContour, nullptr); },
                       [&](CMoundDlg& dlg) {
                         SetText(dlg, "K", "0");  // refused: no grid
                         Click(dlg, "contour");
                         QCOMPARE(nCalls, 0);
                         SetText(dlg, "K", "4");
                         SetText(dlg, "t", "9");
                         Click(dlg, "contour");
                         QCOMPARE(nCalls, 1);
                         QVERIFY(!bVisibleDuringCall);
                         QVERIFY(dlg.isVisible());  // shown again, still running
                         // The record carries what the fields hold at the click, 4 for K and 9 for
                         // t, although the request still has 2 and 1.
                         QCOMPARE(seen.mound.m_dMoundK, 4.0);
                         QCOMPARE(seen.mound.m_dMoundR, 40.0);
                         QCOMPARE(seen.mound.m_dMoundXL, 0.0);  // the circular dialog fills R only
                         QCOMPARE(seen.dT, 9.0);
                         // t0 was not edited, so the request's 3 passes through unchanged.
                         QCOMPARE(seen.mound.m_dMoundT0, 3.0);
                         QCOMPARE(seen.pBoundaries, &dlg.m_boundaries);
                         Click(dlg, "ok");
                       });
  QVERIFY(bRan);
  QCOMPARE(rq.inputs.mound.m_dMoundK, 4.0);
  QCOMPARE(rq.inputs.dT, 1.0);  // t stays the dialog's
}

void CCalculatorsTest::MoundReportRows() {
  CToolsUi ui;
  MoundDialogRequest rq;
  FillRequest(rq, 0);
  CCircularMoundDlg dlg(ui.m_env);
  dlg.SetInputs(rq);
  dlg.OnInitDialog();
  dlg.show();
  QStringList opened;
  dlg.fnOpenFile = [&](const QString& strPath) {
    opened << strPath;
    return false;  // a failed open only beeps
  };
  SetText(dlg, "t", "5");
  const std::string strPath = OutputPath("mound.txt");
  // The report asks for the file first and about viewing afterwards, so one of each is queued.
  ui.QueueFileDialog(strPath);
  ui.QueueAnswer(IDYES);
  Click(dlg, "report");
  const QByteArray text = ReadFile(strPath);
  // With t = 5 the table begins at 0.5, a tenth of t, and reaches t itself. Recovery is noted
  // because t0 = 3 lies before the end.
  QVERIFY2(text.contains("\n\tt (day)\th (ft)\n\t-------\t------\n\t0.5\t"), text.constData());
  QVERIFY(text.contains("\n\t5\t"));
  QVERIFY(text.contains("\n\tNote: recovery begins after 3 day.\n\n----------\n"));
  QVERIFY(QString::fromStdString(LastMessage(ui))
              .startsWith(QStringLiteral("Water-table rise at center of recharge area is ")));
  QVERIFY(QString::fromStdString(LastMessage(ui))
              .endsWith(QStringLiteral(" ft after 5 day.\n\nWould you like to view the report?")));
  // One attempt was made, and its failure did not lead to another.
  QCOMPARE(opened.size(), 1);

  // Cancel of the file dialog writes nothing; t(0) = t has no recovery note.
  ui.QueueFileDialog("");
  // An unchanged count shows that neither an error nor the viewing question followed the cancelled
  // file dialog.
  const size_t nMessages = ui.Messages().size();
  Click(dlg, "report");
  QCOMPARE(ui.Messages().size(), nMessages);
  SetText(dlg, "t0", "5");
  ui.QueueFileDialog(strPath);
  ui.QueueAnswer(IDNO);
  Click(dlg, "report");
  // The same path is written again, so this also shows that the report replaces the old file:
  // appended text would still contain the first note.
  QVERIFY(!ReadFile(strPath).contains("Note:"));
}

QTEST_MAIN(CCalculatorsTest)
#include "calculators_test.moc"

// The specific-capacity wizards driven offscreen: the units they share, the report box of
// each, the refused screen and well loss, the Summary and Details forms, Save As in text
// and HTML (and to a place that cannot be written), and the values one wizard remembers
// for the other.
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWizard>
#include <QtTest>
#include <filesystem>

#include "gui/framework/balloon_tip.h"
#include "gui/tools/sc2t_wizard.h"
#include "gui/tools/sc_wizard.h"
#include "platform/recording_ui.h"
#include "tools_test_ui.h"
#include "widget_lookup.h"

using namespace veld;

namespace {

// Clicks the wizard's real Next button, so the page's own checks decide whether to move on. A
// refused page simply stays active, which is why callers compare GetActivePage afterwards.
void Next(CMyPropertySheet& w) {
  w.Wizard()->button(QWizard::NextButton)->click();
}

std::string OutputPath(const char* pszName) {
  return ToolOutputPath("sc_wizards", pszName);
}

}  // namespace

class CSCWizardsTest : public QObject {
  Q_OBJECT
private slots:
  void SpecificCapacityInGallonsPerMinutePerFoot();
  void TransmissivityWizardRefusesBadScreensAndSavesItsReport();
};

void CSCWizardsTest::SpecificCapacityInGallonsPerMinutePerFoot() {
  // Outlives both wizards. The first one sits in an inner block so that it is destroyed before the
  // second is built, and what passes between them can then only come through the profile held
  // here.
  CToolsUi ui;
  {
    CSCWizard w(ui.m_env);
    QVERIFY(w.Create());
    w.show();
    QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_start));
    Next(w);
    QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_units));
    Choose(w.m_units, "length", "ft");
    Choose(w.m_units, "time", "day");
    Choose(w.m_units, "rate", "gal/min");
    Next(w);
    // The label on the well page follows the rate unit picked on the page before it.
    QCOMPARE(Child<QLabel>(w.m_well, "QUnits")->text(), QStringLiteral("gal/min"));
    SetText(w.m_well, "wellID", "PW-1");
    SetText(w.m_well, "Q", "100");
    SetText(w.m_well, "Sw", "20");
    SetText(w.m_well, "time", "1");
    Next(w);
    QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_result));
    const QString strReport = w.m_result.ReportBox()->toPlainText();
    // 100 gal/min over a drawdown of 20 ft gives the 5 gal/min/ft expected here.
    QVERIFY2(strReport.startsWith(QStringLiteral(
                 "Specific Capacity\n\tSpecific capacity, Q/s(w) = 5 gal/min/ft at t = 1 day\n")),
             qPrintable(strReport));
    QVERIFY(w.m_result.SummaryButton()->isHidden());
    QVERIFY(w.m_result.DetailsButton()->isHidden());
    w.Wizard()->button(QWizard::FinishButton)->click();
  }
  // Read only after Finish and the wizard's destruction, so the test does not fix at which of the
  // two the values are written. The section is the one the other wizard reads.
  QCOMPARE(ui.m_profile.GetProfileString(kSC2TSection, "QUnits", ""), std::string("gal/min"));
  QCOMPARE(ui.m_profile.GetProfileString(kSC2TSection, "Q", ""), std::string("100"));

  // The other wizard starts from what this one remembered.
  CSC2TWizard w2(ui.m_env);
  QVERIFY(w2.Create());
  w2.show();
  Next(w2);
  QCOMPARE(Child<QComboBox>(w2.m_units, "rate")->currentText(), QStringLiteral("gal/min"));
  Next(w2);
  QCOMPARE(Child<QLineEdit>(w2.m_well, "wellID")->text(), QStringLiteral("PW-1"));
  QCOMPARE(Child<QLineEdit>(w2.m_well, "Sw")->text(), QStringLiteral("20"));
}

void CSCWizardsTest::TransmissivityWizardRefusesBadScreensAndSavesItsReport() {
  CToolsUi ui;
  CSC2TWizard w(ui.m_env);
  QVERIFY(w.Create());
  w.show();
  Next(w);
  Choose(w.m_units, "rate", "consistent");
  Next(w);
  // With "consistent" the rate unit is composed of the length and time units, here ft and day as
  // the wizard starts with them.
  QCOMPARE(Child<QLabel>(w.m_well, "QUnits")->text(), QStringLiteral("ft\u00b3/day"));
  SetText(w.m_well, "Q", "1000");
  SetText(w.m_well, "Sw", "10");
  SetText(w.m_well, "rw", "0.25");
  SetText(w.m_well, "b", "50");
  SetText(w.m_well, "d", "25");
  // The bottom of the screen is d + L = 25 + 25.01 = 50.01, just past the thickness b = 50.
  SetText(w.m_well, "L", "25.01");
  Next(w);
  QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_well));
  QCOMPARE(LastBalloon(w.m_well), QStringLiteral("Depth to bottom of screen exceeds aquifer thickness."));
  SetText(w.m_well, "d", "0");
  SetText(w.m_well, "L", "50");  // a full screen
  Next(w);
  QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_aquifer));
  // With d = 0 and L = b the screen spans the whole thickness, so there is no partial penetration,
  // and dF must come out as 0 on the result page.
  QCOMPARE(w.m_rec.nPartial, 0);

  // Step-test values whose well loss reaches the drawdown are refused at C.
  Child<QRadioButton>(w.m_aquifer, "stepTest")->click();
  QVERIFY(!Child<QLineEdit>(w.m_aquifer, "WE")->isEnabled());
  SetText(w.m_aquifer, "C", "0.00001");  // 1e-5 * 1000^2 = 10 = s(w)
  Next(w);
  QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_aquifer));
  // Equality is enough for a refusal: a loss of 10 out of a drawdown of 10 leaves nothing for the
  // aquifer.
  QCOMPARE(LastBalloon(w.m_aquifer),
           QStringLiteral("Nonlinear well loss exceeds drawdown in well. Check value of C."));
  // The test leaves the refused C as typed. Once its field is disabled, it must no longer hold up
  // Next.
  Child<QRadioButton>(w.m_aquifer, "useWE")->click();
  QVERIFY(!Child<QLineEdit>(w.m_aquifer, "C")->isEnabled());
  SetText(w.m_aquifer, "WE", "1");
  Next(w);
  QCOMPARE(w.GetActivePage(), static_cast<CMyPropertyPage*>(&w.m_result));
  // QCOMPARE compares doubles relatively, so against 0.0 it passes for an exact zero only.
  QCOMPARE(w.m_result.m_results.dF, 0.0);
  QString strReport = w.m_result.ReportBox()->toPlainText();
  QVERIFY2(strReport.contains(QStringLiteral("\n\tT = 135 ft\u00b2/day\n")), qPrintable(strReport));
  QVERIFY(strReport.contains(QStringLiteral("\n\tTotal well loss = 0 ft\n")));
  // The box opens in its Summary form; the Details click below switches it, and the pseudo-skin
  // factor is looked for only after that.
  QVERIFY(!strReport.contains(QStringLiteral("Well Data")));
  w.m_result.DetailsButton()->click();
  strReport = w.m_result.ReportBox()->toPlainText();
  QVERIFY(strReport.contains(QStringLiteral("\nDimensionless Pseudo-Skin Factor\n\t0 (Hantush)\n")));

  // Save As: ".html" writes HTML, ".HTM" text; the box keeps its on-screen form.
  int nOpened = 0;
  // Stands in for opening the saved file in a viewer: it counts the calls and reports success each
  // time.
  w.m_result.fnOpenFile = [&](const QString&) { return ++nOpened > 0; };
  // The three names are used up in order, one per Save As click. Only the first two saves get an
  // answer queued, because the third must fail before the question about viewing is asked.
  for (const char* pszName : {"report.html", "report.HTM", "no folder/report.txt"})
    ui.QueueFileDialog(OutputPath(pszName));
  ui.QueueAnswer(IDYES);
  ui.QueueAnswer(IDNO);
  w.m_result.SaveAsButton()->click();
  QCOMPARE(ui.FileDialogs().back().strFilter,
           std::string("Text Files (*.txt)|*.txt|Web Files (*.htm;*.html)|*.htm;*.html||"));
  const QByteArray html = ReadFile(OutputPath("report.html"));
  QVERIFY(html.startsWith("<html><body><font face=\"verdana,arial\">\n<b>Specific Capacity</b>"));
  QVERIFY(html.contains("T = 135 ft&#178;/day"));
  QVERIFY(html.endsWith("\n</font></body></html>"));
  // IDYES was queued for this save, so the viewer hook ran once. The count stays at 1 after the
  // next save, which is answered with IDNO.
  QCOMPARE(nOpened, 1);
  QCOMPARE(ui.Messages().back().strText, std::string("Would you like to view the file?"));
  w.m_result.SaveAsButton()->click();
  const QByteArray text = ReadFile(OutputPath("report.HTM"));
  QVERIFY(text.startsWith("Specific Capacity\n\tSpecific capacity"));
  QVERIFY(!text.contains('\r'));
  QCOMPARE(nOpened, 1);
  QCOMPARE(w.m_result.ReportBox()->toPlainText(), strReport);

  // A file that cannot be created is reported with the system's reason.
  const std::size_t nBefore = ui.Messages().size();
  w.m_result.SaveAsButton()->click();
  // Exactly one message more: the error itself, with no question about viewing after it.
  QCOMPARE(ui.Messages().size(), nBefore + 1);
  QVERIFY2(QString::fromStdString(ui.Messages().back().strText)
               .endsWith(QStringLiteral("No such file or directory")),
           ui.Messages().back().strText.c_str());
}

QTEST_MAIN(CSCWizardsTest)
#include "sc_wizards_test.moc"

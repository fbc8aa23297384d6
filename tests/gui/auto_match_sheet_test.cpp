// Match > Automatic through the real sheet: the Oude Korendijk pumping test fitted
// with Theis over both observation wells, repeated runs, Cancel of the sheet and of
// the progress window, the results as the Report and Diagnostics pages show them,
// and the refusal of a run without active wells.
#include "gui/matching/auto_match_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <functional>

#include "../estimation/doc_fit_fixture.h"
#include "../model/record_round_trip.h"
#include "../model/text_page_test_sink.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_ui_services.h"
#include "gui/app/veld_app.h"
#include "gui/app/veld_mdi_child_wnd.h"
#include "gui/framework/command_ids.h"
#include "gui/framework/framework_env.h"
#include "gui/matching/estimation_progress_dlg.h"
#include "model/report_captions.h"
#include "model/text_page.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

constexpr std::uint32_t kTheis = 0x10001;

// Runs the real sheet for the document and lets a script act on it.
class CSheetUi : public CRecordingUi {
public:
  std::function<void(CAutoMatchSheet&)> script;
  CMemoryProfile profile;
  FrameworkEnv env{profile, *this, {}, {}};
  bool RunAutoMatchSheet(AutoMatchRecord& rec) override {
    bool bRan = false;
    QTimer::singleShot(0, [&] {
      if (auto* pSheet = qobject_cast<CAutoMatchSheet*>(QApplication::activeModalWidget())) {
        bRan = true;
        script(*pSheet);
      }
    });
    const bool bOk = veld::RunAutoMatchSheet(env, rec, nullptr);
    if (!bRan) qWarning("the sheet did not open");
    return bOk;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MessageRequest& rq : Messages()) texts.push_back(rq.strText);
    return texts;
  }
};

struct Korendijk : DocFitFixtureFor<CSheetUi> {
  Korendijk() : DocFitFixtureFor<CSheetUi>("oude_korendijk.vdr", kTheis) {
    ui.profile.WriteProfileInt(kQuickTipsSection, kQuickTipsEntry, 0);
    T0 = doc.m_paramValues[1];
    S0 = doc.m_paramValues[2];
  }
  // RSS of (T, S), the rest of the vector as the document holds it.
  double Rss(double T, double S) {
    std::vector<double> p = Parameters();
    p[1] = T;
    p[2] = S;
    return DocFitFixtureFor<CSheetUi>::Rss(p);
  }
  double T0 = 0.0, S0 = 0.0;
};

// Presses Estimate; the progress window is closed once the run is over, or halted
// as soon as it shows nHaltAfter iterations (0: never). What the finished window
// showed is kept.
struct EstimateRun {
  int nIterationLines = 0;
  QString strStatus, strCancel;
  bool bLampHidden = false;
};
EstimateRun PressEstimate(CAutoMatchSheet& sheet, int nHaltAfter = 0) {
  EstimateRun run;
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    CEstimationProgressDlg* pDlg = sheet.ProgressDialog();
    if (!pDlg) return;
    if (!pDlg->IsFinished()) {
      // Estimate cannot re-enter while the run pumps the sheet's events.
      sheet.ApplyButton()->click();
      if (nHaltAfter > 0 && pDlg->Iterations()->count() >= nHaltAfter) pDlg->CancelButton()->click();
      return;
    }
    run.nIterationLines = pDlg->Iterations()->count();
    run.strStatus = pDlg->Status()->text();
    run.strCancel = pDlg->CancelButton()->text();
    run.bLampHidden = pDlg->Lamp()->isHidden();
    pDlg->CancelButton()->click();
  });
  watcher.start();
  sheet.ApplyButton()->setEnabled(true);
  sheet.ApplyButton()->click();
  return run;
}

}  // namespace

class AutoMatchSheetTest : public QObject {
  Q_OBJECT
private slots:
  void FitsOudeKorendijkToTheLeastSquaresMinimum();
  void EstimateTwiceContinuesAndCancelRestores();
  void HaltKeepsTheValuesReached();
  void NoActiveWellIsRefused();
  void AParameterBeyondThePlotIsNeverEstimated();
  void TheProgressWindowKeepsAHundredLines();
  void MatchAutomaticInTheApplication();
  void TheAdvancedDialogEnablesByChoiceAndKeepsItsSettingsOnOk();
  void EverySettingEnteredReachesTheEngineTheDocumentAndTheFile();
  void AnInsensitiveRunIsSaidAndItsErrorIsNotDetermined();
};

void AutoMatchSheetTest::FitsOudeKorendijkToTheLeastSquaresMinimum() {
  Korendijk k;
  QVERIFY(k.bOpened);
  QCOMPARE(k.doc.m_observationWells.size(), size_t{2});
  EstimateRun run;
  int nWellLines = 0;
  k.ui.script = [&](CAutoMatchSheet& sheet) {
    nWellLines = sheet.m_wells.GetItemCount();
    run = PressEstimate(sheet);
    sheet.OkButton()->click();
  };
  k.doc.OnMatchAutomatic();
  QCOMPARE(nWellLines, 2);
  QCOMPARE(run.strCancel, QStringLiteral("&Close"));
  QVERIFY(run.nIterationLines > 1);
  QVERIFY(!run.bLampHidden);

  // The least-squares minimum of Theis over both wells (T in m^2/min).
  const double T = k.doc.m_paramValues[1], S = k.doc.m_paramValues[2];
  qInfo("T = %.6g, S = %.5g, RSS = %.5g, S.E. = %.4g, mean = %.4g", T, S, k.Rss(T, S),
        k.doc.m_dEstResidualStdError, k.doc.m_dEstResidualMean);
  QVERIFY(std::abs(T - 0.321261) < 1e-3 * 0.321261);
  QVERIFY(std::abs(S - 1.7788e-4) < 1e-3 * 1.7788e-4);
  QVERIFY(std::abs(k.Rss(T, S) - 0.17292) < 1e-4);
  QVERIFY(std::abs(k.doc.m_dEstResidualStdError - 0.0508) < 5e-4);
  QCOMPARE(k.doc.m_bStatisticsValid, 1);
  QCOMPARE(k.doc.m_nEstimateCount, 2);
  QVERIFY(k.doc.m_paramStdErrors[1] > 0.0 && k.doc.m_paramStdErrors[2] > 0.0);
  // The correlation matrix of two parameters: ones on the diagonal.
  QVERIFY(std::abs(k.doc.m_paramCorrelations[1] - 1.0) < 1e-12);
  QVERIFY(std::abs(k.doc.m_paramCorrelations[4] - 1.0) < 1e-12);
  QVERIFY(std::abs(k.doc.m_paramCorrelations[2]) < 1.0);
  // The results box came and the data set changed.
  bool bResults = false;
  for (const MessageRequest& rq : k.ui.Messages()) bResults = bResults || rq.strCaption == kMsgResultsCaption;
  QVERIFY(bResults);

  // Diagnostics: the standard errors and the correlations of the run.
  CRecordingTextSink sink;
  CTextPage page(sink, k.doc, TextPageLayout{});
  page.DrawDiagnostics();
  // T and S carry a standard error and an interval; the fixed Kz/Kr and b do not.
  int nWithInterval = 0, nCorrelationRows = 0;
  bool bCorrelations = false;
  for (const auto& [nRow, strText] : sink.Rows()) {
    if (strText.find("+/- ") != std::string::npos) ++nWithInterval;
    bCorrelations = bCorrelations || strText == ReportCaption(kCapParameterCorrelations, 0);
    if (strText.starts_with("T1.00") || (strText.starts_with("S") && strText.ends_with("1.00")))
      ++nCorrelationRows;
  }
  QCOMPARE(nWithInterval, 2);
  QVERIFY2(bCorrelations, "no correlations on the Diagnostics page");
  QCOMPARE(nCorrelationRows, 2);
  CRecordingTextSink reportSink;
  CTextPage report(reportSink, k.doc, TextPageLayout{});
  report.DrawReport();
  QVERIFY(!reportSink.Rows().empty());
}

void AutoMatchSheetTest::EstimateTwiceContinuesAndCancelRestores() {
  Korendijk k;
  QVERIFY(k.bOpened);
  double T1 = 0.0, T2 = 0.0, dRss1 = 0.0, dRss2 = 0.0;
  int nLines2 = 0;
  k.ui.script = [&](CAutoMatchSheet& sheet) {
    PressEstimate(sheet);
    T1 = k.doc.m_paramValues[1];
    dRss1 = k.Rss(T1, k.doc.m_paramValues[2]);
    nLines2 = PressEstimate(sheet).nIterationLines;
    T2 = k.doc.m_paramValues[1];
    dRss2 = k.Rss(T2, k.doc.m_paramValues[2]);
    sheet.CancelButton()->click();
  };
  k.doc.OnMatchAutomatic();
  // The second run starts at the minimum the first one found: it stays there.
  QVERIFY(T1 != k.T0);
  QVERIFY(std::abs(T2 - T1) < 1e-3 * T1);
  QVERIFY(dRss2 <= dRss1 * (1.0 + 1e-9));
  QVERIFY(nLines2 >= 1);
  // Cancel: the opening values are back.
  QCOMPARE(k.doc.m_paramValues[1], k.T0);
  QCOMPARE(k.doc.m_paramValues[2], k.S0);
  QCOMPARE(k.doc.m_bStatisticsValid, 0);
}

void AutoMatchSheetTest::HaltKeepsTheValuesReached() {
  Korendijk k;
  QVERIFY(k.bOpened);
  EstimateRun run;
  k.ui.script = [&](CAutoMatchSheet& sheet) {
    run = PressEstimate(sheet, 2);
    sheet.OkButton()->click();
  };
  k.doc.OnMatchAutomatic();
  QCOMPARE(run.strStatus, QString::fromLatin1(kMsgHalted));
  QCOMPARE(run.strCancel, QStringLiteral("&Close"));
  const std::vector<std::string> texts = k.ui.Texts();
  QVERIFY(std::find(texts.begin(), texts.end(), kMsgHalted) != texts.end());
  // The values of the halted run are kept: not the opening ones, and better.
  QVERIFY(k.doc.m_paramValues[1] != k.T0);
  QVERIFY(k.Rss(k.doc.m_paramValues[1], k.doc.m_paramValues[2]) < k.Rss(k.T0, k.S0));
}

void AutoMatchSheetTest::NoActiveWellIsRefused() {
  Korendijk k;
  QVERIFY(k.bOpened);
  bool bRan = false;
  k.ui.script = [&](CAutoMatchSheet& sheet) {
    for (int i = 0; i < sheet.m_wells.GetItemCount(); ++i) sheet.m_wells.SetCheck(i, 0);
    sheet.ApplyButton()->setEnabled(true);
    sheet.ApplyButton()->click();
    bRan = sheet.ProgressDialog() != nullptr;
    sheet.CancelButton()->click();
  };
  k.doc.OnMatchAutomatic();
  QVERIFY(!bRan);
  const std::vector<std::string> texts = k.ui.Texts();
  QVERIFY(std::find(texts.begin(), texts.end(), "No wells active in list!") != texts.end());
  QCOMPARE(k.doc.m_paramValues[1], k.T0);
  for (const CWell* pWell : k.doc.m_observationWells) QCOMPARE(pWell->m_bActive, 1);
}

void AutoMatchSheetTest::AParameterBeyondThePlotIsNeverEstimated() {
  // A record of T and S, both checked, for a plot on which the solution has one
  // parameter: S stays out of the run, and so out of the variances and correlations
  // handed back, though its row is still checked.
  Korendijk k;
  QVERIFY(k.bOpened);
  AutoMatchRecord rec;
  rec.pDocument = &k.doc;
  rec.nObservations = k.doc.m_nObservations;
  rec.params = k.doc.MatchParameters(2);
  rec.params[0].bActive = rec.params[1].bActive = 1;
  rec.nPlotParamCount = 1;
  rec.settings.m_bUpdateDisplay = rec.settings.m_bShowActivity = 0;
  for (const CWell* pWell : k.doc.m_observationWells) {
    rec.wellNames.push_back(pWell->GetName());
    rec.wellActive.push_back(1);
  }
  k.ui.script = [&](CAutoMatchSheet& sheet) {
    PressEstimate(sheet);
    sheet.OkButton()->click();
  };
  QVERIFY(k.ui.RunAutoMatchSheet(rec));
  QCOMPARE(rec.results.m_bStatisticsValid, 1);
  QCOMPARE(rec.results.m_nEstimateCount, 1);
  QCOMPARE(rec.params[1].bActive, 1);
  QCOMPARE(rec.params[1].dValue, k.S0);
  QVERIFY(rec.params[0].dValue != k.T0);
  QCOMPARE(rec.variances.size(), size_t{2});
  QVERIFY(rec.variances[0] > 0.0);
  QCOMPARE(rec.variances[1], 0.0);
  QCOMPARE(rec.correlations.size(), size_t{1});
  QCOMPARE(rec.correlations[0], 1.0);
}

void AutoMatchSheetTest::TheProgressWindowKeepsAHundredLines() {
  CEstimationProgressDlg dlg(true);
  QCOMPARE(dlg.BlinkTimer()->interval(), 250);
  QVERIFY(dlg.BlinkTimer()->isActive());
  const std::vector<std::string> names{"T", "S"};
  const std::vector<double> values{2.5, 1e-4}, changes{10.0, -5.0};
  for (int i = 0; i <= 120; ++i) {
    IterationRecord it;
    it.nIteration = i;
    it.dRss = 1.0 / (i + 1);
    it.names = names;
    it.values = values;
    it.changes = changes;
    it.bChartPoint = true;
    it.dChartPoint = 1.0 - i / 120.0;
    QVERIFY(dlg.OnIteration(it));
  }
  // Newest on top, the oldest gone from the bottom.
  QCOMPARE(dlg.Iterations()->count(), 100);
  QCOMPARE(dlg.Iterations()->item(0)->text(), QStringLiteral("120\t0.00826"));
  QCOMPARE(dlg.Iterations()->item(99)->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("21"));
  QCOMPARE(dlg.Parameters()->count(), 2);
  QCOMPARE(dlg.Parameters()->item(0)->text(), QStringLiteral("T\t2.5\t10"));
  QCOMPARE(dlg.Parameters()->item(1)->text(), QStringLiteral("S\t0.0001\t-5"));
  // Cancel halts; after the run the button closes.
  dlg.CancelButton()->click();
  QVERIFY(dlg.IsHaltRequested());
  QVERIFY(!dlg.Poll());
  dlg.Finish(QStringLiteral("done"));
  QVERIFY(!dlg.BlinkTimer()->isActive());
  QCOMPARE(dlg.CancelButton()->text(), QStringLiteral("&Close"));

  CEstimationProgressDlg quiet(false);
  QVERIFY(quiet.Lamp()->isHidden());
  QVERIFY(!quiet.BlinkTimer()->isActive());
}

void AutoMatchSheetTest::MatchAutomaticInTheApplication() {
  // The real application: message boxes are answered OK, the data set's window is
  // asked to close while the engine runs, and OK leaves an undo step.
  struct CAnsweringUi : CQtUiServices {
    std::vector<std::string> texts;
    int MessageBox(const MessageRequest& rq) override {
      texts.push_back(rq.strText);
      return IDOK;
    }
  } ui;
  CMemoryProfile profile;
  CVeldApp app(ui, profile);
  ui.pEnv = &app.Env();
  QVERIFY(app.InitInstance(
      QString::fromStdString((std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr").string())));
  CMainFrame& frame = *app.MainFrame();
  CVeldMDIChildWnd* pChild = frame.ActiveChild();
  CVeldDoc& doc = pChild->GetDocument();
  DropStoredSolution(doc);
  doc.m_pSolution = doc.FindSolution(kTheis);
  doc.m_bSolutionChosen = 1;
  doc.m_nSolutionGroup = doc.m_pSolution->GetGroup();
  doc.m_nSolutionIndex = doc.m_pSolution->GetIndex();
  doc.UpdateSolutionState(0, 0);
  const double T0 = doc.m_paramValues[1];
  const size_t nUndo = doc.m_undoList.size();

  bool bSeen = false, bCloseTried = false, bStillOpen = false;
  QTimer::singleShot(0, [&] {
    auto* pSheet = qobject_cast<CAutoMatchSheet*>(QApplication::activeModalWidget());
    if (!pSheet) return;
    bSeen = true;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      CEstimationProgressDlg* pDlg = pSheet->ProgressDialog();
      if (!pDlg) return;
      if (!pDlg->IsFinished()) {
        if (!bCloseTried) {
          bCloseTried = true;
          pChild->close();
          bStillOpen = frame.ActiveChild() == pChild && pChild->isVisible();
        }
        return;
      }
      pDlg->CancelButton()->click();
    });
    watcher.start();
    pSheet->ApplyButton()->setEnabled(true);
    pSheet->ApplyButton()->click();
    watcher.stop();
    pSheet->OkButton()->click();
  });
  app.Router().Execute(ID_MATCH_AUTOMATIC);
  QVERIFY(bSeen);
  QVERIFY(bCloseTried);
  QVERIFY(bStillOpen);
  QCOMPARE(doc.m_bEstimating, 0);
  QVERIFY(std::abs(doc.m_paramValues[1] - 0.321261) < 1e-3 * 0.321261);
  QVERIFY(doc.m_paramValues[1] != T0);
  QVERIFY(doc.m_undoList.size() > nUndo);
  QVERIFY(!ui.texts.empty());
}

void AutoMatchSheetTest::TheAdvancedDialogEnablesByChoiceAndKeepsItsSettingsOnOk() {
  Korendijk k;
  QVERIFY(k.bOpened);
  k.doc.m_nLambdaP = 4;  // not one of 0, 1, 3, 5
  k.doc.m_nLambdaMethod = 1;
  k.doc.m_nInitialLambdaMode = 0;
  k.doc.m_bDecomposition = 0;
  bool bAutomaticOff = false, bCustomOff = false, bThresholdOff = false, bCustomOn = false,
       bThresholdOn = false;
  int nPIndex = -2;
  EstimationSettings taken;
  k.ui.script = [&](CAutoMatchSheet& sheet) {
    QTimer::singleShot(0, [&] {
      CAdvancedEstimationDlg* pDlg = sheet.m_estimation.m_pAdvancedDlg;
      if (!pDlg) return;
      nPIndex = pDlg->m_pP->currentIndex();
      bAutomaticOff = !pDlg->m_pLambda->isEnabled();
      bCustomOff = !pDlg->m_pGamma->isEnabled() && !pDlg->m_pBeta->isEnabled() && !pDlg->m_pP->isEnabled();
      bThresholdOff = !pDlg->m_pThreshold->isEnabled();
      pDlg->m_pMethod->setCurrentIndex(3);
      pDlg->m_pSvd->setChecked(true);
      bCustomOn = pDlg->m_pGamma->isEnabled() && pDlg->m_pBeta->isEnabled() && pDlg->m_pP->isEnabled();
      bThresholdOn = pDlg->m_pThreshold->isEnabled();
      pDlg->m_pP->setCurrentIndex(3);
      pDlg->m_pGamma->setText(QStringLiteral("4"));
      pDlg->m_pDerivative->setCurrentIndex(1);
      pDlg->accept();
    });
    sheet.m_estimation.OnAdvanced();
    taken = sheet.m_estimation.GetEstimationSettings();
    sheet.OkButton()->click();
  };
  k.doc.OnMatchAutomatic();
  QCOMPARE(nPIndex, 0);  // the combo's first entry: a p outside the table selects none of its own
  QVERIFY(bAutomaticOff);
  QVERIFY(bCustomOff);
  QVERIFY(bThresholdOff);
  QVERIFY(bCustomOn);
  QVERIFY(bThresholdOn);
  QCOMPARE(taken.m_nLambdaMethod, 3);
  QCOMPARE(taken.m_nLambdaP, 5);
  QCOMPARE(taken.m_dLambdaGamma, 4.0);
  QCOMPARE(taken.m_nSensitivityMethod, 1);
  QCOMPARE(taken.m_bDecomposition, 1);
  // OK of the sheet hands the settings to the data set.
  QCOMPARE(k.doc.m_nLambdaMethod, 3);
  QCOMPARE(k.doc.m_nLambdaP, 5);
  QCOMPARE(k.doc.m_nSensitivityMethod, 1);
  QCOMPARE(k.doc.m_bDecomposition, 1);
}

// The user enters every setting of the Estimation page and the Advanced dialog
// (none its default), presses Estimate and OK: the engine ran on exactly that
// record, and the data set and its file keep it whole.
void AutoMatchSheetTest::EverySettingEnteredReachesTheEngineTheDocumentAndTheFile() {
  Korendijk k;
  QVERIFY(k.bOpened);
  const EstimationSettings entered = NonDefaultEstimationSettings();
  const auto text = [](double d) { return QString::number(d, 'g', 17); };
  EstimationSettings ranWith;
  int nWeightingDuringRun = -1;
  k.ui.script = [&](CAutoMatchSheet& sheet) {
    CEstimationPage& page = sheet.m_estimation;
    page.m_pMaxIterations->setValue(entered.m_nMaxIterations);
    page.m_pRtol->setText(text(entered.m_dRTOL));
    page.m_pBtol->setText(text(entered.m_dBTOL));
    page.m_pGtol->setText(text(entered.m_dGTOL));
    page.m_pEtol->setText(text(entered.m_dETOL));
    page.m_pUpdates->setChecked(entered.m_bUpdateDisplay != 0);
    page.m_pActivity->setChecked(entered.m_bShowActivity != 0);
    QTimer::singleShot(0, [&] {
      CAdvancedEstimationDlg* pDlg = page.m_pAdvancedDlg;
      if (!pDlg) return;
      pDlg->m_pLambdaMode->setCurrentIndex(entered.m_nInitialLambdaMode);
      pDlg->m_pLambda->setText(text(entered.m_dInitialLambda));
      pDlg->m_pMethod->setCurrentIndex(entered.m_nLambdaMethod);
      pDlg->m_pGamma->setText(text(entered.m_dLambdaGamma));
      pDlg->m_pBeta->setText(text(entered.m_dLambdaBeta));
      pDlg->m_pP->setCurrentIndex(pDlg->m_pP->findText(QString::number(entered.m_nLambdaP)));
      pDlg->m_pSvd->setChecked(entered.m_bDecomposition != 0);
      pDlg->m_pThreshold->setText(text(entered.m_dDecompositionThreshold));
      pDlg->m_pDerivative->setCurrentIndex(entered.m_nSensitivityMethod);
      pDlg->m_pWeighting->setCurrentIndex(entered.m_nWeightingMethod);
      pDlg->accept();
    });
    page.OnAdvanced();
    PressEstimate(sheet);
    ranWith = page.m_engine.GetEstimationSettings();
    nWeightingDuringRun = k.doc.m_nWeightingMethod;
    sheet.OkButton()->click();
  };
  k.doc.OnMatchAutomatic();
  QVERIFY(ranWith == entered);
  QCOMPARE(nWeightingDuringRun, entered.m_nWeightingMethod);  // the document's weights honour it
  QVERIFY(k.doc.Estimation() == entered);
  QCOMPARE(k.doc.m_bStatisticsValid, 1);
  const auto pRead = WriteAndReadBack(k.doc);
  QVERIFY(pRead->doc.Estimation() == entered);
  QVERIFY(pRead->doc.FitResults() == k.doc.FitResults());
}

// T a million times its worth with S held: the drawdowns no longer change with T.
// The user hears "All parameters insensitive!", and the Diagnostics page shows T's
// standard error as not determined, with the reason, instead of a number.
void AutoMatchSheetTest::AnInsensitiveRunIsSaidAndItsErrorIsNotDetermined() {
  Korendijk k;
  QVERIFY(k.bOpened);
  k.doc.m_paramValues[1] = 1e6;
  k.doc.m_paramMin[1] = 1e5;
  k.doc.m_paramMax[1] = 5e6;
  k.doc.m_paramActive[2] = 0;
  k.ui.script = [&](CAutoMatchSheet& sheet) {
    PressEstimate(sheet);
    sheet.OkButton()->click();
  };
  k.doc.OnMatchAutomatic();
  bool bSaid = false;
  for (const MessageRequest& rq : k.ui.Messages())
    bSaid = bSaid || (rq.strText == kMsgAllInsensitive && rq.strCaption == kMsgErrorCaption);
  QVERIFY(bSaid);
  QCOMPARE(k.doc.m_bStatisticsValid, 1);
  CRecordingTextSink sink;
  CTextPage page(sink, k.doc, TextPageLayout{});
  page.DrawDiagnostics();
  bool bNotDetermined = false, bReason = false, bNumber = false;
  for (const auto& [nRow, strText] : sink.Rows()) {
    bNotDetermined = bNotDetermined || strText.find("not determined") != std::string::npos;
    bReason = bReason || strText == "T: not determined, no influence on the fit";
    bNumber = bNumber || strText.find("+/- ") != std::string::npos;
  }
  QVERIFY(bNotDetermined);
  QVERIFY(bReason);
  QVERIFY(!bNumber);
}

QTEST_MAIN(AutoMatchSheetTest)
#include "auto_match_sheet_test.moc"

// Match > Automatic through the real sheet: the Oude Korendijk pumping test fitted
// with Theis over both observation wells, repeated runs, Cancel of the sheet and of
// the progress window, the results as the Report and Diagnostics pages show them,
// and the refusal of a run without active wells.
#include "gui/matching/auto_match_sheet.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <functional>

#include "../model/text_page_test_sink.h"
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

struct Korendijk {
  Korendijk() {
    profile.WriteProfileInt(kQuickTipsSection, kQuickTipsEntry, 0);
    ui.profile.WriteProfileInt(kQuickTipsSection, kQuickTipsEntry, 0);
    bOpened = doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr") == 1;
    doc.m_pSolution = doc.FindSolution(kTheis);
    if (!bOpened || !doc.m_pSolution) return;
    doc.m_bSolutionChosen = 1;
    doc.m_nSolutionGroup = doc.m_pSolution->GetGroup();
    doc.m_nSolutionIndex = doc.m_pSolution->GetIndex();
    doc.UpdateSolutionState(0, 0);
    T0 = doc.m_paramValues[1];
    S0 = doc.m_paramValues[2];
  }
  CSheetUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  bool bOpened = false;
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

double Rss(CVeldDoc& doc, double T, double S) {
  std::vector<double> p(doc.m_paramValues.Data(), doc.m_paramValues.Data() + kParamRecordSize);
  p[1] = T;
  p[2] = S;
  double r = 0.0;
  for (int i = 1; i <= doc.m_nObservations; ++i) {
    double o = 0.0, w = 0.0, s = 0.0;
    doc.GetObservationForFit(o, w, i);
    if (!(w > 0.0)) continue;
    doc.SimulateObservation(s, p.data(), i);
    r += (w * (o - s)) * (w * (o - s));
  }
  return r;
}

}  // namespace

class AutoMatchSheetTest : public QObject {
  Q_OBJECT
private slots:
  void FitsOudeKorendijkToTheLeastSquaresMinimum();
  void EstimateTwiceContinuesAndCancelRestores();
  void HaltKeepsTheValuesReached();
  void NoActiveWellIsRefused();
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
  qInfo("T = %.6g, S = %.5g, RSS = %.5g, S.E. = %.4g, mean = %.4g", T, S, Rss(k.doc, T, S),
        k.doc.m_dEstResidualStdError, k.doc.m_dEstResidualMean);
  QVERIFY(std::abs(T - 0.321261) < 1e-3 * 0.321261);
  QVERIFY(std::abs(S - 1.7788e-4) < 1e-3 * 1.7788e-4);
  QVERIFY(std::abs(Rss(k.doc, T, S) - 0.17292) < 1e-4);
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
    dRss1 = Rss(k.doc, T1, k.doc.m_paramValues[2]);
    nLines2 = PressEstimate(sheet).nIterationLines;
    T2 = k.doc.m_paramValues[1];
    dRss2 = Rss(k.doc, T2, k.doc.m_paramValues[2]);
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
  QVERIFY(Rss(k.doc, k.doc.m_paramValues[1], k.doc.m_paramValues[2]) < Rss(k.doc, k.T0, k.S0));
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

QTEST_MAIN(AutoMatchSheetTest)
#include "auto_match_sheet_test.moc"

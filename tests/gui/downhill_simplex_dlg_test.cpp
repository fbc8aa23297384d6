// Match > Downhill Simplex through the real dialog on the Oude Korendijk pumping
// test with Theis: the method list and its fields, Abort in the middle of a run,
// Cancel and OK, the Levenberg-Marquardt entry, a refused field, and the command
// of the application's view with its single undo step.
#include "gui/matching/downhill_simplex_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <filesystem>

#include "../estimation/doc_fit_fixture.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_ui_services.h"
#include "gui/app/veld_app.h"
#include "gui/app/veld_mdi_child_wnd.h"
#include "gui/framework/command_ids.h"
#include "gui/framework/framework_env.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "quiet_app.h"

using namespace veld;

namespace {

constexpr std::uint32_t kTheis = 0x10001;
constexpr double kTheisT = 0.321261;  // the least-squares T of the example (Match > Automatic)

struct Korendijk : DocFitFixture {
  Korendijk() : DocFitFixture("oude_korendijk.vdr", kTheis) {
    profile.WriteProfileInt(kQuickTipsSection, kQuickTipsEntry, 0);
    T0 = doc.m_paramValues[1];
    S0 = doc.m_paramValues[2];
  }
  double RssAt(std::span<const double> values) {
    std::vector<double> p = Parameters();
    for (size_t i = 1; i < values.size(); ++i) p[i] = values[i];
    return Rss(p);
  }
  double T0 = 0.0, S0 = 0.0;
};

// The dialog on the fixture's document, shown but not modal.
struct Dialog {
  explicit Dialog(Korendijk& k) : env{k.profile, k.ui, {}, {}}, dlg(env) {
    dlg.Attach(k.doc);
    dlg.OnInitDialog();
    dlg.show();
  }
  void Choose(int nMethod, int N) {
    dlg.MethodCombo()->setCurrentIndex(nMethod);
    dlg.NField()->setText(QString::number(N));
  }
  QString LogText() const { return dlg.LogView()->toPlainText(); }
  FrameworkEnv env;
  CDownhillSimplexDlg dlg;
};

}  // namespace

class DownhillSimplexDlgTest : public QObject {
  Q_OBJECT
private slots:
  void FieldsFollowTheMethod();
  void AbortLogsAndKeepsTheBestPoint();
  void CancelRestoresTheOpeningValuesAndOkHandsOverTheValuesReached();
  void TheDefaultEntryRunsLevenbergMarquardt();
  void AFieldOutOfRangeStartsNoRun();
  void TheViewCommandIsOneUndoStep();
  void TheListsKeepAHundredStepsAndShowADashForAChangeFromZero();
  void TheToolboxTakesTheValuesReachedAndHandsBackItsOwn();
  void CancelHaltsARunningSearch();
  void ARunPumpsAtAFixedRateNotAfterEveryEvaluation();
};

void DownhillSimplexDlgTest::FieldsFollowTheMethod() {
  Korendijk k;
  QVERIFY(k.bOpened);
  Dialog d(k);
  CDownhillSimplexDlg& dlg = d.dlg;
  QCOMPARE(dlg.MethodCombo()->count(), 5);
  QCOMPARE(dlg.MethodCombo()->currentText(), QStringLiteral("Levenberg-Marquardt (default)"));
  QCOMPARE(dlg.NField()->text(), QStringLiteral("100"));
  QCOMPARE(dlg.TField()->text(), QStringLiteral("100"));
  QCOMPARE(dlg.MField()->text(), QStringLiteral("100"));
  QCOMPARE(dlg.RField()->text(), QStringLiteral("0.85"));
  QVERIFY(dlg.SyncCheck()->isChecked());
  QVERIFY(!dlg.LogScalingCheck()->isChecked());
  QVERIFY(!dlg.DetailedRadio()->isChecked());
  QCOMPARE(dlg.Status()->text(), QStringLiteral("Click Estimate to begin matching"));
  QCOMPARE(dlg.LogView()->toPlainText(), QStringLiteral("Diagnostics Log"));
  QCOMPARE(dlg.Tabs()->tabText(0), QStringLiteral("Convergence"));
  QCOMPARE(dlg.Tabs()->tabText(1), QStringLiteral("Diagnostics"));
  QVERIFY(dlg.AbortAction()->isChecked() && !dlg.AbortAction()->isEnabled());
  QVERIFY(dlg.EstimateAction()->isEnabled());
  const bool annealing[] = {false, true, false, true, false};
  for (int i = 0; i < 5; ++i) {
    dlg.MethodCombo()->setCurrentIndex(i);
    QCOMPARE(dlg.TField()->isEnabled(), annealing[i]);
    QCOMPARE(dlg.MField()->isEnabled(), annealing[i]);
    QCOMPARE(dlg.RField()->isEnabled(), annealing[i]);
    QVERIFY(dlg.NField()->isEnabled());
  }
}

void DownhillSimplexDlgTest::AbortLogsAndKeepsTheBestPoint() {
  Korendijk k;
  QVERIFY(k.bOpened);
  Dialog d(k);
  CDownhillSimplexDlg& dlg = d.dlg;
  d.Choose(kSearchSimulatedAnnealing, 1000);
  bool bDisabledWhileRunning = false;
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (!dlg.IsRunning() || dlg.Iterations()->count() < 2) return;
    bDisabledWhileRunning = !dlg.EstimateAction()->isEnabled() && !dlg.NField()->isEnabled() &&
                            !dlg.MethodCombo()->isEnabled() && !dlg.ToolboxAction()->isEnabled();
    dlg.AbortAction()->trigger();
  });
  watcher.start();
  dlg.EstimateAction()->trigger();
  watcher.stop();
  QVERIFY(bDisabledWhileRunning);
  QVERIFY(!dlg.IsRunning());
  QVERIFY(d.LogText().contains(QStringLiteral("Estimation aborted!")));
  // Level 2 is bold italic.
  const QTextBlock last = dlg.LogView()->document()->lastBlock();
  QCOMPARE(last.text(), QStringLiteral("Estimation aborted!"));
  QVERIFY(last.begin().fragment().charFormat().font().bold());
  QVERIFY(last.begin().fragment().charFormat().font().italic());
  QVERIFY(!d.LogText().contains(QStringLiteral("Estimation complete!")));
  // Idle again.
  QVERIFY(dlg.EstimateAction()->isEnabled());
  QVERIFY(dlg.AbortAction()->isChecked() && !dlg.AbortAction()->isEnabled());
  QCOMPARE(dlg.ProgressBar()->value(), 100);
  // The values kept are the best point: their RSS is the best RSS, at most the start's.
  const CGlobalSearch& search = dlg.Search();
  QVERIFY(search.IsStopped());
  const double dRss = k.RssAt(dlg.CurrentValues());
  QVERIFY(std::abs(dRss - search.GetBestStatistics().dRss) <= 1e-12 * dRss);
  QVERIFY(dRss <= search.GetInitialRss() * (1.0 + 1e-12));
}

void DownhillSimplexDlgTest::CancelRestoresTheOpeningValuesAndOkHandsOverTheValuesReached() {
  Korendijk k;
  QVERIFY(k.bOpened);
  {
    Dialog d(k);
    d.Choose(kSearchDownhillSimplex, 20);
    d.dlg.EstimateAction()->trigger();
    QVERIFY(d.LogText().contains(QStringLiteral("Starting downhill simplex method")));
    QVERIFY(d.dlg.Iterations()->count() > 1);
    // Sync display handed the values reached to the document.
    QVERIFY(k.doc.m_paramValues[1] != k.T0);
    // A second run goes on from where the first ended.
    d.Choose(kSearchGrid, 3);
    d.dlg.EstimateAction()->trigger();
    QVERIFY(d.LogText().contains(QStringLiteral("Starting grid search")));
    d.dlg.OnCancel();
    QCOMPARE(d.dlg.result(), IDCANCEL);
  }
  QCOMPARE(k.doc.m_paramValues[1], k.T0);
  QCOMPARE(k.doc.m_paramValues[2], k.S0);

  Dialog d(k);
  d.Choose(kSearchDownhillSimplex, 20);
  d.dlg.SyncCheck()->setChecked(false);
  d.dlg.EstimateAction()->trigger();
  QCOMPARE(k.doc.m_paramValues[1], k.T0);  // nothing handed over without sync display
  const std::vector<double> reached(d.dlg.CurrentValues().begin(), d.dlg.CurrentValues().end());
  QVERIFY(k.RssAt(reached) < k.RssAt(std::vector<double>{0.0, k.T0, k.S0}));
  d.dlg.OnOK();
  QCOMPARE(k.doc.m_paramValues[1], reached[1]);
  QCOMPARE(k.doc.m_paramValues[2], reached[2]);
}

void DownhillSimplexDlgTest::TheDefaultEntryRunsLevenbergMarquardt() {
  Korendijk k;
  QVERIFY(k.bOpened);
  Dialog d(k);
  d.dlg.EstimateAction()->trigger();
  QVERIFY(d.LogText().contains(QStringLiteral("Starting Levenberg-Marquardt method")));
  QVERIFY(d.LogText().contains(QStringLiteral("Estimation complete!")));
  QVERIFY(std::abs(d.dlg.CurrentValues()[1] - kTheisT) < 1e-3 * kTheisT);
}

void DownhillSimplexDlgTest::AFieldOutOfRangeStartsNoRun() {
  Korendijk k;
  QVERIFY(k.bOpened);
  Dialog d(k);
  d.Choose(kSearchGrid, 0);
  d.dlg.EstimateAction()->trigger();
  QVERIFY(!k.ui.Messages().empty());
  QCOMPARE(k.ui.Messages().back().strText, std::string("Please enter an integer between 1 and 9999."));
  QCOMPARE(d.dlg.Iterations()->count(), 0);
  QVERIFY(d.dlg.EstimateAction()->isEnabled());
  QVERIFY(d.dlg.AbortAction()->isChecked() && !d.dlg.AbortAction()->isEnabled());
}

void DownhillSimplexDlgTest::TheViewCommandIsOneUndoStep() {
  QuietApp q;
  QVERIFY(q.Start(
      QString::fromStdString((std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr").string())));
  CVeldApp& app = q.app;
  CVeldDoc& doc = app.MainFrame()->ActiveChild()->GetDocument();
  DropStoredSolution(doc);
  doc.ApplyChosenSolution(kTheis, 0);
  const double T0 = doc.m_paramValues[1];
  const int nUndoPos = doc.m_nUndoPos;
  bool bSeen = false;
  int nState = 0;  // 0 waiting for the dialog, 1 running, 2 run over
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* pDlg = qobject_cast<CDownhillSimplexDlg*>(QApplication::activeModalWidget());
    if (!pDlg || nState == 1) return;
    if (nState == 2) {
      // Pressed again until the dialog closes: the view's curve drawing pumps events
      // under a filter that drops a window's close, and this timer can fire inside it.
      pDlg->OnOK();
      return;
    }
    if (nState != 0) return;
    bSeen = true;
    nState = 1;
    pDlg->MethodCombo()->setCurrentIndex(kSearchDownhillSimplex);
    pDlg->NField()->setText(QStringLiteral("10"));
    pDlg->EstimateAction()->trigger();
    nState = 2;
  });
  watcher.start();
  app.Router().Execute(ID_MATCH_DOWNHILL_SIMPLEX);
  QVERIFY(bSeen);
  QVERIFY(doc.m_paramValues[1] != T0);
  QCOMPARE(doc.m_bUndoEnabled, 1);
  // Every step the search showed stayed out of the history: one step undoes it all.
  QCOMPARE(doc.m_nUndoPos, nUndoPos + 1);
  doc.UndoStep();
  QCOMPARE(doc.m_paramValues[1], T0);
}

void DownhillSimplexDlgTest::TheListsKeepAHundredStepsAndShowADashForAChangeFromZero() {
  Korendijk k;
  QVERIFY(k.bOpened);
  Dialog d(k);
  const std::vector<std::string> names{"T", "S"};
  const std::vector<double> values{0.5, 2e-4}, changes{std::nan(""), 12.5};
  IterationRecord it;
  it.names = names;
  it.values = values;
  it.changes = changes;
  for (int i = 0; i <= 104; ++i) {
    it.nIteration = i;
    it.dRss = 1.0 / (i + 1);
    d.dlg.OnIteration(it);
  }
  QCOMPARE(d.dlg.Iterations()->count(), 100);
  QVERIFY(d.dlg.Iterations()->item(0)->text().startsWith(QStringLiteral("104\t")));
  QVERIFY(d.dlg.Iterations()->item(99)->text().startsWith(QStringLiteral("5\t")));
  QCOMPARE(d.dlg.ParameterList()->count(), 2);
  QCOMPARE(d.dlg.ParameterList()->item(0)->text(), QStringLiteral("T\t0.5\t-"));
  QCOMPARE(d.dlg.ParameterList()->item(1)->text(), QStringLiteral("S\t0.0002\t12.5"));
}

void DownhillSimplexDlgTest::TheToolboxTakesTheValuesReachedAndHandsBackItsOwn() {
  // The toolbox as the user leaves it: T moved to 0.4, OK.
  struct CToolboxUi : CRecordingUi {
    std::vector<double> seen;
    bool RunMatchToolbox(ToolboxRecord& rec) override {
      for (const MatchParameter& p : rec.params) seen.push_back(p.dValue);
      rec.params[0].dValue = 0.4;
      return true;
    }
  };
  DocFitFixtureFor<CToolboxUi> k("oude_korendijk.vdr", kTheis);
  QVERIFY(k.bOpened);
  FrameworkEnv env{k.profile, k.ui, {}, {}};
  CDownhillSimplexDlg dlg(env);
  dlg.Attach(k.doc);
  dlg.OnInitDialog();
  dlg.MethodCombo()->setCurrentIndex(kSearchDownhillSimplex);
  dlg.NField()->setText(QStringLiteral("5"));
  dlg.SyncCheck()->setChecked(false);
  k.doc.m_bUndoEnabled = 0;  // as the view's command leaves it
  dlg.EstimateAction()->trigger();
  const double dReached = dlg.CurrentValues()[1];
  QVERIFY(dlg.Iterations()->count() > 0);
  dlg.ToolboxAction()->trigger();
  QVERIFY(!k.ui.seen.empty());
  QCOMPARE(k.ui.seen[0], dReached);
  QCOMPARE(dlg.CurrentValues()[1], 0.4);
  QCOMPARE(dlg.Iterations()->count(), 0);
  QCOMPARE(k.doc.m_bUndoEnabled, 0);
}

void DownhillSimplexDlgTest::CancelHaltsARunningSearch() {
  // A grid of 9999 x 9999 nodes would run for hours: Cancel (or closing the window)
  // during the run stops it at once and leaves the dialog idle, the best point kept.
  Korendijk k;
  QVERIFY(k.bOpened);
  Dialog d(k);
  d.Choose(kSearchGrid, 9999);
  int nCancels = 0;
  QTimer::singleShot(150, [&] {
    ++nCancels;
    d.dlg.OnCancel();
  });
  QElapsedTimer clock;
  clock.start();
  d.dlg.EstimateAction()->trigger();
  QCOMPARE(nCancels, 1);
  QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
  QVERIFY(!d.dlg.IsRunning());
  QVERIFY(d.dlg.isVisible());  // a Cancel during the run only stops the run
  QCOMPARE(d.dlg.LogView()->document()->lastBlock().text(), QStringLiteral("Estimation aborted!"));
  QVERIFY(d.dlg.Search().GetRssEvaluations() < 9999L * 9999L);
  QVERIFY(d.dlg.EstimateAction()->isEnabled());
  QVERIFY(k.RssAt(d.dlg.CurrentValues()) <= d.dlg.Search().GetInitialRss() * (1.0 + 1e-12));
  // Cancel when idle closes the dialog and gives back the opening values.
  d.dlg.OnCancel();
  QCOMPARE(d.dlg.result(), IDCANCEL);
  QCOMPARE(k.doc.m_paramValues[1], k.T0);
}

void DownhillSimplexDlgTest::ARunPumpsAtAFixedRateNotAfterEveryEvaluation() {
  // A timer of no interval fires once for every pass of the event loop: a run that
  // pumped after every evaluation would see it fire about as often as it evaluates.
  Korendijk k;
  QVERIFY(k.bOpened);
  Dialog d(k);
  d.Choose(kSearchSimulatedAnnealing, 3);
  d.dlg.MField()->setText(QStringLiteral("5"));
  int nPasses = 0;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++nPasses; });
  ticker.start();
  QElapsedTimer clock;
  clock.start();
  d.dlg.EstimateAction()->trigger();
  const qint64 nMs = clock.elapsed();
  ticker.stop();
  const long nEvaluations = d.dlg.Search().GetFunctionEvaluations();
  QVERIFY(nEvaluations > 10000);
  const qint64 nInterval = CDownhillSimplexDlg::kPumpInterval.count();
  QVERIFY2(nPasses <= nMs / nInterval + 3,
           qPrintable(
               QStringLiteral("%1 passes in %2 ms, %3 evaluations").arg(nPasses).arg(nMs).arg(nEvaluations)));
  // What the run reported is all shown at its end.
  QVERIFY(d.LogText().contains(QStringLiteral("Elapsed CPU time")));
  QCOMPARE(d.dlg.Iterations()->item(0)->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("3"));
  QCOMPARE(d.dlg.ProgressBar()->value(), 100);
}

QTEST_MAIN(DownhillSimplexDlgTest)
#include "downhill_simplex_dlg_test.moc"

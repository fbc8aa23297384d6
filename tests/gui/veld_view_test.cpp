// The data-set view: which modes pumping, slug and constant-head data sets offer
// (read from the plot-type combo the view fills), the update hints in their
// order, the fallback of a mode that is no longer available, the private
// messages of matching, the command states and the status-pane switch to the
// Error Log.

#include "gui/views/veld_view.h"

#include <QDir>
#include <QEvent>
#include <QImage>
#include <QScrollBar>
#include <QtTest>
#include <functional>

#include "../model/doc_test_helpers.h"
#include "gui/framework/command_ids.h"
#include "gui/views/view_options_sheet.h"
#include "with_modal.h"

using namespace veld;

namespace {

// The plot-type combo and the message pane as the view sees them.
class CFakeHost : public IVeldViewHost {
public:
  void ClearPlotTypeCombo() override {
    m_items.clear();
    m_strSelected.clear();
  }
  void AddPlotTypeComboItem(const QString& strText) override { m_items << strText; }
  void SelectPlotTypeComboItem(const QString& strText) override {
    m_strSelected.clear();
    if (strText.isEmpty()) return;
    for (const QString& str : m_items)
      if (str.startsWith(strText, Qt::CaseInsensitive)) {
        m_strSelected = str;
        return;
      }
  }
  void SetMessageText(const QString& strText) override { m_messages << strText; }
  bool GetPeekAndPump() const override { return m_bPeekAndPump; }
  bool GetTracking() const override { return m_bTracking; }
  void SetTracking(bool bOn) override { m_bTracking = bOn; }

  QStringList m_items;
  QString m_strSelected;
  QStringList m_messages;
  bool m_bTracking = true;
  bool m_bPeekAndPump = false;
};

// A solution whose period answer can be set, beside the linear test solution's.
class CTestSolution : public CLinearSolution {
public:
  using CLinearSolution::CLinearSolution;
  bool UsesRecoveryPeriodOnly() const override { return m_bRecoveryOnly; }
  bool m_bRecoveryOnly = false;
};

// One data set and its view with a fake host.
struct ViewFixture {
  ViewFixture() {
    view.SetHost(&host);
    view.resize(320, 200);
  }
  // One pumping well that stops at t = 100 and one observation well with
  // readings in both periods.
  void BuildPumpingTest(int nTestType = kTestPumping) {
    f.m_doc.m_nTestType = nTestType;
    f.SetRates(f.AddWell("PW", 0, 0), {{0.0, 5.0}, {100.0, 0.0}});
    f.SetObs(f.AddWell("OW", 30, 0), {{1.0, 0.5}, {10.0, 1.0}, {50.0, 1.4}, {120.0, 0.6}, {200.0, 0.3}});
    f.m_doc.CheckErrors();
  }
  void BuildSlugTest() {
    f.m_doc.m_nTestType = kTestSlug;
    f.SetObs(f.AddWell("SW", 0, 0), {{1.0, 0.9}, {10.0, 0.5}, {50.0, 0.1}});
    f.m_doc.CheckErrors();
  }
  void Choose(std::uint32_t nCode, bool bComposite = true, bool bAgarwal = false) {
    sol = std::make_unique<CTestSolution>(nCode);
    sol->m_bComposite = bComposite;
    sol->m_bAgarwal = bAgarwal;
    sol->m_bRecovery = true;
    f.Choose(*sol, {1.0, 1.0, 0.0});
    f.m_doc.CopySolutionCaps();
  }
  QStringList Offered() {
    view.FillViewCombo();
    return host.m_items;
  }

  std::unique_ptr<CTestSolution> sol;  // outlives the document that points at it
  CDocFixture f;
  CFakeHost host;
  CVeldView view{f.m_doc};
};

CCmdUI UpdateOf(CVeldView& view, int nID) {
  CCmdUI ui;
  ui.nID = nID;
  view.OnUpdateCommand(ui);
  return ui;
}

// The image of a view's client area (without its scroll bars).
QImage ClientImage(CVeldView& view) {
  return view.grab().toImage().copy(view.ClientRect()).convertToFormat(QImage::Format_RGB32);
}

// The last row of the image, inside the rows from nTop down, that holds a pixel of
// another colour than the background; -1 when there is none.
int LastInkedRow(const QImage& image, QRgb background, int nTop) {
  for (int y = image.height() - 1; y >= nTop; --y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) return y;
  return -1;
}

// Counts the paints a widget receives.
class CPaintCounter : public QObject {
public:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint) ++m_nPaints;
    return QObject::eventFilter(pObject, pEvent);
  }
  int m_nPaints = 0;
};

}  // namespace

class CVeldViewTest : public QObject {
  Q_OBJECT
private slots:
  void modeTableKeepsMenuOrder();
  void activationHandsStateToDocument();
  void availability_data();
  void availability();
  void noModeWhileMatchingWithTheMouse();
  void hintEightLeavesOnlyComposite();
  void hintsApplyInOrder();
  void hintRecomputeFollowsAutoRefresh();
  void unavailableModeFallsBack();
  void fallbackSparesViewMatchingWithTheMouse();
  void checkErrorsPaneShowsErrorLog();
  void plotModePaintsItsTitle();
  void comboSelectionSwitchesMode();
  void matchingMessages();
  void axisCommands();
  void logAxesOnDischargeTimeNeedTheLogPermission();
  void undoRedoStates();
  void toggles();
  void valueComboIgnoresUnusableSelection();
  void valueComboSnapsToTabulatedFamily();
  void wheelScrollsTextPagesByLines();
  void scrollingReachesTheXAxisTitleOfALargePlot();
  void scrollingReachesTheLastLineOfTheReport();
  void recoveryExampleOffersResidualDrawdown();
  void laterCommandsStayDisabled();
  void firstPlotStateOfASlugTestShowsNormalizedHead();
  void distanceDrawdownWithoutATimeChangesNothing();
};

void CVeldViewTest::modeTableKeepsMenuOrder() {
  QList<int> modes;
  for (const ViewModeRow& row : ViewModeTable()) modes << row.nMode;
  QCOMPARE(modes, (QList<int>{1, 2, 12, 13, 14, 3, 4, 5, 6, 7, 10, 8, 9, 11, 15, 16, 17}));
  QCOMPARE(FindViewModeRow(1)->nCommand, 32817);
  QCOMPARE(FindViewModeCommand(32857)->nMode, 17);
  QCOMPARE(QString(FindViewModeRow(13)->pComboText), QString("Agarwal"));
  QVERIFY(FindViewModeRow(18) == nullptr);
}

void CVeldViewTest::activationHandsStateToDocument() {
  ViewFixture v;
  v.BuildPumpingTest();
  CVeldDoc& doc = v.f.m_doc;
  // The view starts with the document's plot type and takes its view state at
  // the initial update.
  doc.m_nPlotType = kViewComposite;
  doc.m_viewOptions[kStateFamilyShown] = 1;
  CVeldView second(doc);
  second.SetHost(&v.host);
  QCOMPARE(second.GetViewMode(), kViewComposite);
  second.OnInitialUpdate();
  QCOMPARE(second.GetViewState(kStateFamilyShown), 1);

  // Two views of one data set hand the document their own state in turn.
  v.view.SetPlotMode(kViewAgarwal);
  v.view.SetViewState(kStateFamilyShown, 0);
  v.view.OnActivateView(false);
  QCOMPARE(doc.m_nPlotType, kViewAgarwal);
  QCOMPARE(doc.m_viewOptions[kStateFamilyShown], 0);
  second.OnActivateView(true);
  QCOMPARE(doc.m_nPlotType, kViewComposite);
  QCOMPARE(doc.m_viewOptions[kStateFamilyShown], 1);
  QCOMPARE(v.host.m_strSelected, QString("composite"));

  // A refresh of every view leaves the toolbar to the active one, even when
  // another view hears of it later.
  second.OnActivateView(false);
  v.view.OnActivateView(true);
  QCOMPARE(v.host.m_strSelected, QString("Agarwal"));
  doc.UpdateAllViews(kHintRefresh);
  QCOMPARE(v.host.m_strSelected, QString("Agarwal"));
}

void CVeldViewTest::availability_data() {
  QTest::addColumn<std::function<void(ViewFixture&)>>("build");
  QTest::addColumn<QStringList>("offered");

  // Without a chosen solution the recovery data alone decide on Residual Drawdown.
  const QStringList kPumpingNoSolution{
      "displacement-time", "composite",       "residual drawdown", "Agarwal",     "distance drawdown",
      "discharge-time",    "derivative-time", "radial flow",       "linear flow", "bilinear flow",
      "spherical flow",    "report",          "error log"};
  QTest::newRow("pumping, no solution")
      << std::function<void(ViewFixture&)>([](ViewFixture& v) { v.BuildPumpingTest(); })
      << kPumpingNoSolution;

  QTest::newRow("pumping without recovery, no solution")
      << std::function<void(ViewFixture&)>([](ViewFixture& v) {
           v.f.m_doc.m_nTestType = kTestPumping;
           v.f.SetRates(v.f.AddWell("PW", 0, 0), {{0.0, 5.0}});
           v.f.SetObs(v.f.AddWell("OW", 30, 0), {{1.0, 0.5}, {10.0, 1.0}, {50.0, 1.4}});
           v.f.m_doc.CheckErrors();
         })
      << QStringList{"displacement-time", "composite",   "distance drawdown", "discharge-time",
                     "derivative-time",   "radial flow", "linear flow",       "bilinear flow",
                     "spherical flow",    "report",      "error log"};

  // What a chosen solution adds to a pumping test, after the modes that depend on it.
  const QStringList kPumpingWithSolution{"residual-time",  "residual-simulated", "normal probability",
                                         "discharge-time", "derivative-time",    "radial flow",
                                         "linear flow",    "bilinear flow",      "spherical flow",
                                         "report",         "error log"};
  QTest::newRow("pumping, solution without recovery")
      << std::function<void(ViewFixture&)>([](ViewFixture& v) {
           v.BuildPumpingTest();
           v.Choose(0x1005A);
           v.sol->m_bRecovery = false;
           v.f.m_doc.CopySolutionCaps();
         })
      << QStringList{"displacement-time", "composite", "distance drawdown"} + kPumpingWithSolution;

  QTest::newRow("pumping, solution with recovery, no composite")
      << std::function<void(ViewFixture&)>([](ViewFixture& v) {
           v.BuildPumpingTest();
           v.Choose(0x1005A, false);
         })
      << QStringList{"displacement-time", "residual drawdown", "distance drawdown"} + kPumpingWithSolution;

  QTest::newRow("pumping, recovery-only Theis recovery")
      << std::function<void(ViewFixture&)>([](ViewFixture& v) {
           v.BuildPumpingTest();
           v.Choose(0x10004, false, true);
           v.sol->m_bRecoveryOnly = true;
           v.f.m_doc.m_bStatisticsValid = 1;
         })
      << QStringList{"residual drawdown",  "Agarwal",        "residual-time", "residual-simulated",
                     "normal probability", "discharge-time", "diagnostics",   "report",
                     "error log"};

  QTest::newRow("pumping, two pumping wells") << std::function<void(ViewFixture&)>([](ViewFixture& v) {
    v.f.SetRates(v.f.AddWell("PW2", 50, 50), {{0.0, 2.0}});
    v.BuildPumpingTest();
  }) << QStringList{"displacement-time", "composite",     "discharge-time", "derivative-time", "radial flow",
                    "linear flow",       "bilinear flow", "spherical flow", "report",          "error log"};

  QTest::newRow("slug, no solution") << std::function<void(ViewFixture&)>([](ViewFixture& v) {
    v.BuildSlugTest();
  }) << QStringList{"displacement-time", "report", "error log"};

  QTest::newRow("slug, solution chosen") << std::function<void(ViewFixture&)>([](ViewFixture& v) {
    v.BuildSlugTest();
    v.Choose(0x10100);
  }) << QStringList{"displacement-time",  "residual-time", "residual-simulated",
                    "normal probability", "report",        "error log"};

  QTest::newRow("constant head, no solution")
      << std::function<void(ViewFixture&)>([](ViewFixture& v) { v.BuildPumpingTest(kTestConstantHead); })
      << QStringList{"displacement-time", "composite", "residual drawdown", "Agarwal",
                     "discharge-time",    "report",    "error log"};

  QTest::newRow("constant head, solution without recovery or composite")
      << std::function<void(ViewFixture&)>([](ViewFixture& v) {
           v.BuildPumpingTest(kTestConstantHead);
           v.Choose(0x10050, false);
           v.sol->m_bRecovery = false;
         })
      << QStringList{"displacement-time", "residual-time", "residual-simulated", "normal probability",
                     "discharge-time",    "report",        "error log"};
}

void CVeldViewTest::availability() {
  QFETCH(std::function<void(ViewFixture&)>, build);
  QFETCH(QStringList, offered);
  ViewFixture v;
  build(v);
  QCOMPARE(v.Offered(), offered);
  // The menu agrees with the combo, and the check mark sits on the current mode.
  for (const ViewModeRow& row : ViewModeTable()) {
    const CCmdUI ui = UpdateOf(v.view, row.nCommand);
    QVERIFY(ui.bHandled);
    QCOMPARE(ui.bEnabled, offered.contains(QString(row.pComboText)));
    QCOMPARE(ui.bChecked, row.nMode == v.view.GetViewMode());
  }
}

void CVeldViewTest::noModeWhileMatchingWithTheMouse() {
  ViewFixture v;
  v.BuildPumpingTest();
  v.view.OnActivateView(true);
  v.view.BeginVisualMatch();
  QVERIFY(v.Offered().isEmpty());
  QVERIFY(!UpdateOf(v.view, ID_VIEW_ERROR_LOG).bEnabled);
  QCOMPARE(v.f.m_doc.m_bVisualMatching, 1);
  // Closing matching (0x501) gives every mode back and clears the mirror.
  v.view.OnResetMatchState();
  QCOMPARE(v.host.m_items.size(), 13);
  QCOMPARE(v.f.m_doc.m_bVisualMatching, 0);
}

void CVeldViewTest::hintEightLeavesOnlyComposite() {
  for (int nMode : {1, 2, 6, 7, 13, 16, 17}) {
    ViewFixture v;
    v.BuildPumpingTest();
    v.view.SetPlotMode(nMode);
    v.view.OnUpdate(kHintCompositeFallback);
    QCOMPARE(v.view.GetViewMode(), nMode == 2 ? 1 : nMode);
  }
}

void CVeldViewTest::hintsApplyInOrder() {
  ViewFixture v;
  v.BuildPumpingTest();
  CVeldDoc& doc = v.f.m_doc;
  doc.m_xLogAxis[1] = 0;
  doc.m_xLogAxis[2] = 1;
  doc.m_viewOptions[kStateFamilyShown] = 1;

  // Hint 2 takes the document's Composite, hint 8 then leaves it, and hint 4
  // reloads the axes of the mode that remains.
  v.view.SetTextMode(kViewErrorLog);
  doc.m_nPlotType = kViewComposite;
  v.view.OnUpdate(kHintTakeViewState | kHintCompositeFallback | kHintReloadAxes);
  QCOMPARE(v.view.GetViewMode(), kViewDisplacementTime);
  QCOMPARE(v.view.GetViewState(kStateFamilyShown), 1);
  QCOMPARE(v.view.GetXLog(), 0);

  // Without hint 8 the Composite stays and its own axes are loaded.
  doc.m_nPlotType = kViewComposite;
  v.view.OnUpdate(kHintTakeViewState | kHintReloadAxes);
  QCOMPARE(v.view.GetViewMode(), kViewComposite);
  QCOMPARE(v.view.GetXLog(), 1);
}

void CVeldViewTest::hintRecomputeFollowsAutoRefresh() {
  ViewFixture v;
  v.BuildPumpingTest();
  CVeldDoc& doc = v.f.m_doc;
  v.view.SetPlotMode(kViewDisplacementTime);
  doc.m_bAutoRefresh = 0;
  v.view.OnUpdate(kHintRecomputeCurves);
  QCOMPARE(v.view.GetRecomputeCurves(), 0);
  QCOMPARE(doc.m_bAutoRefreshPending, 1);
  QVERIFY(UpdateOf(v.view, ID_VIEW_AUTO_REFRESH).bEnabled);
  QVERIFY(!UpdateOf(v.view, ID_VIEW_AUTO_REFRESH).bChecked);
  // Turning auto-refresh on pays the refresh it owes.
  v.view.OnCommand(ID_VIEW_AUTO_REFRESH);
  QCOMPARE(doc.m_bAutoRefresh, 1);
  QCOMPARE(doc.m_bAutoRefreshPending, 0);
  QCOMPARE(v.view.GetRecomputeCurves(), 1);
  // Residual plots draw no solution curves: the flag is left alone.
  v.view.SetRecomputeCurves(0);
  doc.m_bAutoRefresh = 1;
  v.Choose(0x1005A);
  v.view.SetPlotMode(kViewResidualTime);
  v.view.SetRecomputeCurves(0);
  v.view.OnUpdate(kHintRecomputeCurves);
  QCOMPARE(v.view.GetRecomputeCurves(), 0);
}

void CVeldViewTest::unavailableModeFallsBack() {
  {
    // A pumping test turned into a slug test: Derivative-Time goes.
    ViewFixture v;
    v.BuildPumpingTest();
    v.view.SetPlotMode(kViewDerivativeTime);
    v.f.m_doc.m_nTestType = kTestSlug;
    v.view.OnUpdate(kHintRecomputeCurves);
    QCOMPARE(v.view.GetViewMode(), kViewDisplacementTime);
    QCOMPARE(v.f.m_doc.m_nPlotType, kViewDisplacementTime);
  }
  {
    // The Theis recovery solutions fall back to Residual Drawdown.
    ViewFixture v;
    v.BuildPumpingTest();
    v.view.SetPlotMode(kViewComposite);
    v.Choose(0x10004, false);
    v.view.OnUpdate(0);
    QCOMPARE(v.view.GetViewMode(), kViewResidualDrawdown);
    QCOMPARE(v.f.m_doc.m_nPlotType, kViewResidualDrawdown);
  }
}

void CVeldViewTest::fallbackSparesViewMatchingWithTheMouse() {
  // While visual matching runs no mode is offered, yet an update must not
  // throw the matched plot out for Displacement-Time.
  ViewFixture v;
  v.BuildPumpingTest();
  v.view.SetPlotMode(kViewAgarwal);
  v.view.BeginVisualMatch();
  v.view.OnUpdate(kHintRecomputeCurves);
  QCOMPARE(v.view.GetViewMode(), kViewAgarwal);
  QCOMPARE(v.view.IsVisualMatching(), 1);
}

void CVeldViewTest::checkErrorsPaneShowsErrorLog() {
  ViewFixture v;
  v.BuildPumpingTest();
  CVeldDoc& doc = v.f.m_doc;
  v.view.SetPlotMode(kViewDisplacementTime);
  // An error that appears after the last check: the Error Log checks again.
  v.f.SetRates(v.f.AddWell("PW2", 30, 0, 0.0), {{0.0, 1.0}});
  doc.m_errorList.clear();
  v.view.ShowErrorLog();
  QCOMPARE(v.view.GetViewMode(), kViewErrorLog);
  QCOMPARE(doc.m_nPlotType, kViewErrorLog);
  QVERIFY(!doc.m_errorList.empty());
  // Kept as an artefact to look at.
  QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
  QVERIFY(v.view.grab().save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/view_error_log.png")));
  const QStringList& lines = v.view.GetPaintedLines();
  QCOMPARE(lines.value(0), QString("The Error Log identifies errors detected in your data set."));
  QVERIFY(lines.contains("Correct The Following Errors Before Proceeding With Analysis"));
  QVERIFY(lines.contains(QString::fromStdString(doc.m_errorList.front())));
}

void CVeldViewTest::plotModePaintsItsTitle() {
  ViewFixture v;
  v.BuildPumpingTest();
  v.view.SetViewMode(kViewComposite);
  QCOMPARE(v.view.GetViewMode(), kViewComposite);
  QCOMPARE(v.f.m_doc.m_nPlotType, kViewComposite);
  QVERIFY(v.f.m_doc.IsModified());
  const QImage image = v.view.grab().toImage();
  QVERIFY(!image.isNull());
  QCOMPARE(v.view.GetPaintedLines(), QStringList{"Composite"});
  QCOMPARE(v.f.m_doc.m_bDrawingInProgress, 0);

  // With message pumping the pane tells how to stop a long drawing, then
  // returns to the idle message; the flow plots draw no type curves.
  v.host.m_bPeekAndPump = true;
  v.host.m_messages.clear();
  v.view.grab();
  QCOMPARE(v.host.m_messages, (QStringList{kMsgCancelTypeCurves, QString()}));
  v.view.SetViewMode(kViewRadialFlow);
  v.host.m_messages.clear();
  v.view.grab();
  QCOMPARE(v.host.m_messages, QStringList{QString()});
}

void CVeldViewTest::comboSelectionSwitchesMode() {
  ViewFixture v;
  v.BuildPumpingTest();
  v.view.SetPlotMode(kViewDisplacementTime);
  v.view.OnPlotTypeComboDropDown();
  QCOMPARE(v.host.m_strSelected, QString("displacement-time"));
  v.view.OnPlotTypeComboSelected("radial flow");
  QCOMPARE(v.view.GetViewMode(), kViewRadialFlow);
  // Texts are compared exactly; no selection does nothing.
  v.view.OnPlotTypeComboSelected("Radial");
  v.view.OnPlotTypeComboSelected(QString());
  QCOMPARE(v.view.GetViewMode(), kViewRadialFlow);
  // A current mode the combo does not list leaves it without a selection.
  v.view.SetPlotMode(kViewResidualTime);
  v.view.FillViewCombo();
  QVERIFY(v.host.m_strSelected.isEmpty());
}

void CVeldViewTest::matchingMessages() {
  ViewFixture v;
  v.BuildPumpingTest();
  v.Choose(0x1005A);
  v.view.SetPlotMode(kViewDisplacementTime);

  // 0x502: curves move over the saved background, unless the solution needs
  // full redraws.
  v.view.OnInteractiveMatchStart();
  QCOMPARE(v.view.IsAutoMatching(), 1);
  QCOMPARE(v.view.GetRedrawData(), 0);
  QCOMPARE(v.view.GetUseSavedBitmap(), 1);
  v.view.OnParametersChanged();
  QCOMPARE(v.view.GetXorRedraw(), 1);
  QCOMPARE(v.view.GetForceRecompute(), 1);
  QCOMPARE(v.view.GetFillPlot(), 0);
  v.view.OnResetMatchState();
  QCOMPARE(v.view.IsAutoMatching(), 0);
  QCOMPARE(v.view.GetUseSavedBitmap(), 0);
  QCOMPARE(v.view.GetRedrawData(), 1);
  QCOMPARE(v.view.GetXorRedraw(), 0);

  v.sol->m_bMatchingRedraw = true;
  v.sol->m_bVariableRateDistance = true;
  v.view.OnToolboxMatchStart();
  QCOMPARE(v.view.IsToolboxMatching(), 1);
  QCOMPARE(v.view.GetRedrawData(), 1);
  QCOMPARE(v.view.GetUseSavedBitmap(), 0);
  v.view.OnParametersChanged();
  QCOMPARE(v.view.GetFillPlot(), 1);
  v.view.OnResetMatchState();

  // Visual matching: recompute as the active-curves option says; no matching
  // at all: 0x504 changes nothing.
  v.f.m_doc.m_bActiveTypeCurves = 0;
  v.view.BeginVisualMatch();
  v.view.SetRecomputeCurves(1);
  v.view.OnParametersChanged();
  QCOMPARE(v.view.GetRecomputeCurves(), 0);
  QCOMPARE(v.view.GetRedrawData(), 0);
  v.view.OnResetMatchState();
  v.view.SetXorRedraw(0);
  v.view.OnParametersChanged();
  QCOMPARE(v.view.GetXorRedraw(), 0);
}

void CVeldViewTest::axisCommands() {
  ViewFixture v;
  v.BuildSlugTest();
  CVeldDoc& doc = v.f.m_doc;
  v.view.SetPlotMode(kViewDisplacementTime);
  doc.m_xLogAxis[1] = 1;
  doc.m_yLogAxis[1] = 0;

  // Linear-Log is a slug-test command; Log-Linear is checked now.
  QVERIFY(UpdateOf(v.view, ID_VIEW_LINEAR_LOG_AXES).bEnabled);
  QVERIFY(UpdateOf(v.view, ID_VIEW_LOG_LINEAR_AXES).bChecked);
  QVERIFY(UpdateOf(v.view, ID_VIEW_SEMILOG_AXES).bChecked);
  QVERIFY(!UpdateOf(v.view, ID_VIEW_LOG_AXES).bChecked);

  doc.SetModifiedFlag(false);
  v.view.OnCommand(ID_VIEW_LINEAR_LOG_AXES);
  QCOMPARE(doc.m_xLogAxis[1], 0);
  QCOMPARE(doc.m_yLogAxis[1], 1);
  QCOMPARE(v.view.GetYLog(), 1);
  QVERIFY(doc.IsModified());
  // The same axes again change nothing.
  doc.SetModifiedFlag(false);
  v.view.OnCommand(ID_VIEW_LINEAR_LOG_AXES);
  QVERIFY(!doc.IsModified());

  // A straight-line slug method with a falling head: Log-Linear is not offered
  // on the displacement plot, and choosing it shows normalized head.
  v.Choose(0x10100);
  doc.m_dSlugH0 = -1.0;
  QVERIFY(!UpdateOf(v.view, ID_VIEW_LOG_LINEAR_AXES).bEnabled);
  v.view.OnCommand(ID_VIEW_LOG_LINEAR_AXES);
  QCOMPARE(doc.m_viewOptions[kStateNormalizedHead], 1);

  // A solution without the log permission; Linear-Log on an excluded code
  // gives log-linear axes.
  doc.m_axisPermissions = {1, 1, 0, 0, 0};
  QVERIFY(!UpdateOf(v.view, ID_VIEW_LOG_AXES).bEnabled);
  v.Choose(0x10700);
  QVERIFY(!UpdateOf(v.view, ID_VIEW_LINEAR_LOG_AXES).bEnabled);
  doc.m_xLogAxis[1] = 0;
  doc.m_yLogAxis[1] = 0;
  v.view.OnCommand(ID_VIEW_LINEAR_LOG_AXES);
  QCOMPARE(doc.m_xLogAxis[1], 1);
  QCOMPARE(doc.m_yLogAxis[1], 0);

  // Visual matching disables all five; the slope tool all but 32787.
  v.view.BeginVisualMatch();
  for (int nID : {ID_VIEW_LINEAR_AXES, ID_VIEW_SEMILOG_AXES, ID_VIEW_LOG_LINEAR_AXES, ID_VIEW_LOG_AXES})
    QVERIFY(!UpdateOf(v.view, nID).bEnabled);
  v.view.OnResetMatchState();
  v.view.SetSlopeTool(1);
  QVERIFY(UpdateOf(v.view, ID_VIEW_SEMILOG_AXES).bEnabled);
  QVERIFY(!UpdateOf(v.view, ID_VIEW_LINEAR_AXES).bEnabled);

  // Text pages have no axes.
  v.view.OnResetMatchState();
  v.view.SetTextMode(kViewReport);
  QVERIFY(!UpdateOf(v.view, ID_VIEW_LINEAR_AXES).bEnabled);
  QVERIFY(!UpdateOf(v.view, ID_VIEW_LOG_AXES).bEnabled);
}

void CVeldViewTest::logAxesOnDischargeTimeNeedTheLogPermission() {
  ViewFixture v;
  v.BuildPumpingTest(kTestConstantHead);
  v.Choose(0x20001);
  v.sol->m_bConstantHead = true;
  CVeldDoc& doc = v.f.m_doc;
  v.view.SetPlotMode(kViewDischargeTime);
  doc.m_axisPermissions = {1, 1, 1, 0, 0};
  QVERIFY(UpdateOf(v.view, ID_VIEW_LOG_AXES).bEnabled);
  doc.m_axisPermissions = {1, 1, 0, 0, 0};
  QVERIFY(!UpdateOf(v.view, ID_VIEW_LOG_AXES).bEnabled);
  // A pumping solution never offers log axes for the discharge.
  v.sol->m_bConstantHead = false;
  doc.m_axisPermissions = {1, 1, 1, 0, 0};
  QVERIFY(!UpdateOf(v.view, ID_VIEW_LOG_AXES).bEnabled);
}

void CVeldViewTest::undoRedoStates() {
  struct Case {
    int nTestType;
    int nMode;
    bool bUndo;
    bool bRedo;
  };
  // Undo position in the middle of the history: both are possible where the
  // plot shows curves; Discharge-Time undoes only for constant-head tests.
  const Case cases[] = {
      {kTestPumping, 1, true, true},   {kTestPumping, 6, false, true},   {kTestConstantHead, 6, true, true},
      {kTestPumping, 3, false, false}, {kTestPumping, 17, false, false}, {kTestPumping, 14, true, true},
  };
  for (const Case& c : cases) {
    ViewFixture v;
    v.BuildPumpingTest(c.nTestType);
    v.Choose(0x1005A);
    v.view.SetPlotMode(c.nMode);
    v.f.m_doc.m_nUndoPos = 1;
    v.f.m_doc.m_nUndoLast = 2;
    QCOMPARE(UpdateOf(v.view, ID_EDIT_UNDO).bEnabled, c.bUndo);
    QCOMPARE(UpdateOf(v.view, ID_EDIT_REDO).bEnabled, c.bRedo);
  }
  ViewFixture v;
  v.BuildPumpingTest();
  v.view.SetPlotMode(1);
  v.f.m_doc.m_nUndoPos = 0;
  v.f.m_doc.m_nUndoLast = 0;
  QVERIFY(!UpdateOf(v.view, ID_EDIT_UNDO).bEnabled);
  QVERIFY(!UpdateOf(v.view, ID_EDIT_REDO).bEnabled);
}

void CVeldViewTest::toggles() {
  ViewFixture v;
  v.BuildPumpingTest();
  CVeldDoc& doc = v.f.m_doc;
  v.view.SetPlotMode(kViewDisplacementTime);

  // Derivative: on the displacement plots only; view and document together.
  QVERIFY(!UpdateOf(v.view, ID_VIEW_SHOW_DERIVATIVE).bChecked);
  // Turning it on asks for the derivative settings.
  WithModal<CViewOptionsSheet>([&] { v.view.OnCommand(ID_VIEW_SHOW_DERIVATIVE); },
                               [](CViewOptionsSheet& sheet) { sheet.reject(); });
  QCOMPARE(v.view.GetViewState(kStateDerivativeShown), 1);
  QCOMPARE(doc.m_viewOptions[kStateDerivativeShown], 1);
  QVERIFY(UpdateOf(v.view, ID_VIEW_SHOW_DERIVATIVE).bChecked);

  // Forward solution: toggled and checked again by the data check.
  QVERIFY(UpdateOf(v.view, ID_MATCH_FORWARD_SOLUTION).bEnabled);
  v.view.OnCommand(ID_MATCH_FORWARD_SOLUTION);
  QCOMPARE(doc.m_bForwardSolution, 1);

  // Tracking: turning it off returns the message pane to the idle message.
  QVERIFY(UpdateOf(v.view, ID_VIEW_TRACKING).bEnabled);
  v.view.OnCommand(ID_VIEW_TRACKING);
  QVERIFY(!v.host.m_bTracking);
  QCOMPARE(v.host.m_messages, QStringList{QString()});

  // Type curves off: the curves must leave the screen, so the view repaints.
  v.view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&v.view));
  CPaintCounter counter;
  v.view.installEventFilter(&counter);
  QCOMPARE(v.view.GetViewState(kStateTypeCurvesShown), 1);
  v.view.OnCommand(ID_VIEW_TYPE_CURVES);
  QCOMPARE(doc.m_viewOptions[kStateTypeCurvesShown], 0);
  QTRY_VERIFY(counter.m_nPaints > 0);

  // Distance Drawdown with a usable time points at the time on View>Options.
  doc.m_dDistanceDrawdownTime = 50.0;
  const std::size_t nBalloons = v.f.m_ui.Balloons().size();
  v.view.OnCommand(ID_VIEW_DISTANCE_DRAWDOWN);
  QCOMPARE(v.view.GetViewMode(), kViewDistanceDrawdown);
  QCOMPARE(v.f.m_ui.Balloons().size(), nBalloons + 1);
  QCOMPARE(v.f.m_ui.Balloons().back().strText, std::string(kMsgDistanceTimeHint));
}

void CVeldViewTest::valueComboIgnoresUnusableSelection() {
  ViewFixture v;
  v.BuildPumpingTest();
  v.Choose(0x1005A);
  CVeldDoc& doc = v.f.m_doc;
  const double dBefore = doc.m_paramValues[2];
  // No family parameter, or no selection (-1): nothing changes.
  doc.m_nFamilyParam = 0;
  v.view.OnValueComboSelected(5.0);
  doc.m_nFamilyParam = 2;
  v.view.OnValueComboSelected(-1.0);
  QCOMPARE(doc.m_paramValues[2], dBefore);
}

void CVeldViewTest::valueComboSnapsToTabulatedFamily() {
  ViewFixture v;
  v.BuildPumpingTest();
  CVeldDoc& doc = v.f.m_doc;
  v.Choose(0x1005A);
  doc.m_bDataValid = 1;
  doc.UpdateSolutionState(0, 0);  // the record now belongs to the solution
  QVERIFY(!doc.IsParamRecordStale());
  doc.m_nParamCount = 3;
  doc.m_nFamilyParam = 3;
  doc.m_paramFactors[3] = 10.0;  // the combo shows ten times the internal value

  // A family drawn from the tables: 5.5 shown is 0.55, and the nearest of the
  // tabulated Neuman values 0.001 ... 7 is 0.6, the ninth.
  v.view.SetFamilySet(1);
  v.view.SetOverlayDrawn(1);
  doc.SetModifiedFlag(false);
  v.view.OnValueComboSelected(5.5);
  QCOMPARE(doc.m_paramValues[3], 0.6);
  QCOMPARE(doc.m_nActiveTypeCurve, 8);
  QCOMPARE(v.view.GetOverlayDrawn(), 0);
  QVERIFY(doc.IsModified());

  // Otherwise the value is taken as it is and the curves are recomputed.
  v.view.SetFamilySet(0);
  v.view.SetRecomputeCurves(0);
  doc.m_paramFactors[3] = 10.0;
  v.view.OnValueComboSelected(5.5);
  QCOMPARE(doc.m_paramValues[3], 0.55);
  QCOMPARE(v.view.GetRecomputeCurves(), 1);

  // A parameter without a display factor cannot turn a shown value into its own.
  doc.m_paramFactors[3] = 0.0;
  v.view.OnValueComboSelected(2.0);
  QCOMPARE(doc.m_paramValues[3], 0.55);
}

void CVeldViewTest::wheelScrollsTextPagesByLines() {
  ViewFixture v;
  v.BuildPumpingTest();
  QApplication::setWheelScrollLines(3);
  v.view.SetTextMode(kViewErrorLog);
  v.view.grab();
  const auto wheel = [&](int nDelta) {
    QWheelEvent ev(QPointF(10, 10), v.view.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, nDelta),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&v.view, &ev);
  };
  wheel(-120);
  QCOMPARE(v.view.GetScrollY(), 3);
  wheel(240);
  QCOMPARE(v.view.GetScrollY(), 0);  // not above the first line
  // On a plot a notch pages, whatever the lines per notch, and the keys move the
  // vertical position by a page or by a line.
  v.view.SetPlotMode(kViewDisplacementTime);
  wheel(-120);
  QCOMPARE(v.view.GetScrollY(), CVeldView::kPlotScrollPage);
  wheel(120);
  QCOMPARE(v.view.GetScrollY(), 0);
  QTest::keyClick(&v.view, Qt::Key_PageDown);
  QTest::keyClick(&v.view, Qt::Key_Down);
  QCOMPARE(v.view.GetScrollY(), CVeldView::kPlotScrollPage + 1);
  QTest::keyClick(&v.view, Qt::Key_PageUp);
  QTest::keyClick(&v.view, Qt::Key_Up);
  QCOMPARE(v.view.GetScrollY(), 0);
}

// A plot is laid out by the screen's height, not the window's: in a window half its
// size the x axis title lies beyond the window until the bars scroll to it, and what
// the window then shows is exactly that part of the whole plot.
void CVeldViewTest::scrollingReachesTheXAxisTitleOfALargePlot() {
  ViewFixture v;
  v.BuildPumpingTest();
  v.view.SetViewState(kStateLegendShown, 0);
  v.view.SetPlotMode(kViewDisplacementTime);
  QVERIFY(v.view.GetScrollBar(Qt::Horizontal)->isVisibleTo(&v.view));
  QVERIFY(v.view.GetScrollBar(Qt::Vertical)->isVisibleTo(&v.view));
  QCOMPARE(v.view.GetScrollRange(Qt::Horizontal), CVeldView::kPlotScrollRange);
  QCOMPARE(v.view.GetScrollRange(Qt::Vertical), CVeldView::kPlotScrollRange);
  QCOMPARE(v.view.GetScrollPage(Qt::Vertical), CVeldView::kPlotScrollPage);

  v.view.resize(1600, 1600);
  const QImage whole = ClientImage(v.view);
  const QRect rcPlot = v.view.GetPlot().GetPlotRect();
  const int S = rcPlot.height();
  QVERIFY(S > 100);
  QCOMPARE(v.view.GetScrollUnit(), S / 100);
  const QRgb background = v.view.GetBackgroundColor().rgb();
  // Below the tick labels the lowest ink is the x axis title.
  const int yTitle = LastInkedRow(whole, background, rcPlot.bottom() + 1);
  QVERIFY(yTitle > rcPlot.bottom() + 10);

  v.view.resize(S / 2, S / 2);
  QVERIFY(ClientImage(v.view).height() <= yTitle);  // out of reach without the bars
  // Down to the end, and across until the title's middle is in the window.
  v.view.OnVScroll(CVeldView::kScrollBottom);
  QCOMPARE(v.view.GetScrollY(), CVeldView::kPlotScrollRange);
  const int nUnit = v.view.GetScrollUnit();
  const int nAcross = (rcPlot.center().x() - v.view.ClientRect().width() / 2) / nUnit;
  v.view.OnHScroll(CVeldView::kScrollThumbPosition, nAcross);
  QCOMPARE(v.view.GetScrollX(), nAcross);
  const QImage part = ClientImage(v.view);
  QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
  part.save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/view_scrolled_to_x_axis_title.png"));
  const QPoint offset(nAcross * nUnit, CVeldView::kPlotScrollRange * nUnit);
  QVERIFY(yTitle - offset.y() < part.height());
  QVERIFY(LastInkedRow(part, background, 0) >= yTitle - offset.y());
  QCOMPARE(part, whole.copy(QRect(offset, part.size())));
  // The device rectangle of the plot follows the scrolling, for the mouse.
  QCOMPARE(v.view.GetDevicePlotRect(), rcPlot.translated(-offset));
  // A text page keeps only the vertical bar.
  v.view.SetTextMode(kViewReport);
  QVERIFY(!v.view.GetScrollBar(Qt::Horizontal)->isVisibleTo(&v.view));
  QCOMPARE(v.view.GetScrollX(), 0);
  QCOMPARE(v.view.GetScrollY(), 0);
}

// The end of the vertical bar shows the last line of the Report; the page shows the
// lines of the whole page shifted by the scroll position.
void CVeldViewTest::scrollingReachesTheLastLineOfTheReport() {
  ViewFixture v;
  v.BuildPumpingTest();
  v.view.SetTextMode(kViewReport);
  v.view.resize(300, 2000);  // tall enough for the whole formatted Report
  const QImage whole = ClientImage(v.view);
  const int n = v.view.GetTextLineCount();
  const int h = v.view.GetLineHeight();
  QVERIFY(n > 6);
  QVERIFY(n * h < whole.height());

  v.view.resize(300, 3 * h + h / 2);
  ClientImage(v.view);
  QCOMPARE(v.view.GetLinesPerPage(), 3);
  v.view.OnVScroll(CVeldView::kScrollBottom);
  const int s = v.view.GetScrollY();
  QVERIFY(s > 0);
  QVERIFY(s <= n - 1 && s + v.view.GetLinesPerPage() > n - 1);  // the last line is on the page
  const QImage part = ClientImage(v.view);
  QCOMPARE(part, whole.copy(QRect(QPoint(0, s * h), part.size())));
  const QRgb base = v.view.palette().color(QPalette::Base).rgb();
  const int nLastRow = LastInkedRow(whole, base, 0);
  QVERIFY(nLastRow > (n - 1) * h);  // the last line has ink
  QVERIFY(nLastRow - s * h < part.height());
}

// The recovery example holds recovery data; without its chosen solution the view
// offers both recovery plots.
void CVeldViewTest::recoveryExampleOffersResidualDrawdown() {
  ViewFixture v;
  QVERIFY(v.f.m_doc.OnOpenDocument(VELD_EXAMPLES_DIR "/hardinxveld.vdr"));
  QCOMPARE(v.f.m_doc.GetSolutionCode(), 0x10004u);
  DropStoredSolution(v.f.m_doc);
  QCOMPARE(v.f.m_doc.m_bSolutionChosen, 0);
  const QStringList offered = v.Offered();
  QVERIFY(offered.contains("residual drawdown"));
  QVERIFY(offered.contains("Agarwal"));
  v.view.SetViewMode(kViewResidualDrawdown);
  QCOMPARE(v.view.GetViewMode(), kViewResidualDrawdown);
}

void CVeldViewTest::laterCommandsStayDisabled() {
  ViewFixture v;
  v.BuildPumpingTest();
  v.view.SetPlotMode(kViewDisplacementTime);
  const CCmdUI ui = UpdateOf(v.view, ID_VIEW_CONTOUR);
  QVERIFY(ui.bHandled);
  QVERIFY(!ui.bEnabled);
  // The global search is always offered.
  const CCmdUI search = UpdateOf(v.view, ID_MATCH_DOWNHILL_SIMPLEX);
  QVERIFY(search.bHandled);
  QVERIFY(search.bEnabled);
  // Commands the view does not know are left to the rest of the chain.
  QVERIFY(!UpdateOf(v.view, ID_WINDOW_NEW).bHandled);
  QVERIFY(!v.view.OnCommand(ID_WINDOW_NEW));
}

// A new slug-test data set shows normalized head from the first plot state on: the
// view reads the range of the transform the document has just chosen (0 to 1), not the
// plain displacement range of the transform before.
void CVeldViewTest::firstPlotStateOfASlugTestShowsNormalizedHead() {
  ViewFixture v;
  v.BuildSlugTest();
  v.f.m_doc.m_yLogAxis[1] = 0;
  v.f.m_doc.m_nTransformCode = 0;
  v.view.SetViewState(kStateNormalizedHead, 1);
  v.view.SetPlotMode(kViewDisplacementTime);
  QCOMPARE(v.f.m_doc.m_nTransformCode & 0xFF, 2);
  QCOMPARE(v.view.GetYMin(), 0.0);
  QCOMPARE(v.view.GetYMax(), 1.0);
}

// A data set whose distance-drawdown time was never set (-1): Distance Drawdown shows the
// balloon naming the Distance page, draws no point and leaves the data set as it was.
void CVeldViewTest::distanceDrawdownWithoutATimeChangesNothing() {
  ViewFixture v;
  v.BuildPumpingTest();
  v.f.SetObs(v.f.AddWell("OW2", 60, 0), {{1.0, 0.2}, {10.0, 0.5}, {80.0, 0.7}});
  CVeldDoc& doc = v.f.m_doc;
  doc.CheckErrors();
  v.Choose(0x1005A);
  QCOMPARE(doc.m_dDistanceDrawdownTime, -1.0);
  v.f.m_ui.Clear();
  v.view.OnCommand(ID_VIEW_DISTANCE_DRAWDOWN);
  QCOMPARE(v.view.GetViewMode(), kViewDistanceDrawdown);
  QCOMPARE(doc.m_dDistanceDrawdownTime, -1.0);
  QCOMPARE(v.f.m_ui.Balloons().size(), size_t(1));
  QCOMPARE(v.f.m_ui.Balloons().front().strText, std::string(kMsgDistanceTimeHint));
  // A time the user set stays.
  v.view.OnCommand(ID_VIEW_DISPLACEMENT_TIME);
  doc.m_dDistanceDrawdownTime = 10.0;
  v.view.OnCommand(ID_VIEW_DISTANCE_DRAWDOWN);
  QCOMPARE(doc.m_dDistanceDrawdownTime, 10.0);
}

QTEST_MAIN(CVeldViewTest)
#include "veld_view_test.moc"

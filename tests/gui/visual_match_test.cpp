// Visual matching with the mouse on the example pumping test: a drag on the Theis
// curve moves T and S by the shift, a click that never moves changes nothing, the
// slope tool measures per log cycle, and a double-click beside the plot opens the
// plot format.

#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QtTest>
#include <cmath>
#include <filesystem>

#include "../model/doc_test_helpers.h"
#include "gui/framework/command_ids.h"
#include "gui/framework/select_well_dlg.h"
#include "gui/views/format_plot_sheet.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"
#include "language_host.h"
#include "model/well.h"
#include "solutions/solution_base.h"
#include "with_modal.h"

using namespace veld;

namespace {

constexpr std::uint32_t kTheis = 0x10001;

// The well editor: records where it was opened and confirms it.
class CWellEditorUi : public CRecordingUi {
public:
  bool EditWell(WellEditRequest& rq) override {
    requests.push_back(rq);
    return true;
  }
  std::vector<WellEditRequest> requests;
};

class CStatusHost : public CLanguageHost {
public:
  void SetMessageText(const QString& str) override { m_strLast = str; }
  bool GetTracking() const override { return true; }
  void ShowContextMenu(const std::vector<int>& commands, const QPoint&) override {
    m_menus.push_back(commands);
  }
  QString m_strLast;
  std::vector<std::vector<int>> m_menus;
};

struct Fixture {
  Fixture() {
    if (f.m_doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr") != 1)
      qFatal("example data set missing");
    f.m_doc.CheckErrors();
    f.m_doc.ApplyChosenSolution(kTheis, 0);
    f.m_doc.m_bOneClickMatching = 0;
    view.SetHost(&host);
    view.resize(700, 500);
    view.SetPlotMode(kViewDisplacementTime);
    view.show();
    Paint();
  }
  void Paint() {
    QCoreApplication::processEvents();
    view.grab();
  }
  void Send(QEvent::Type type, const QPoint& pt, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent ev(type, QPointF(pt), view.mapToGlobal(QPointF(pt)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &ev);
  }
  void Drag(const QPoint& from, const QPoint& to) {
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    if (from != to) Send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    if (from != to) Send(QEvent::MouseMove, to, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  }
  // The window position of axis values (log10 on a logarithmic axis).
  QPoint WindowAt(double x, double y) {
    const QPoint offset = view.GetPlot().GetPlotRect().topLeft() - view.GetDevicePlotRect().topLeft();
    return view.GetPlot().DataToDevice(x, y) - offset;
  }
  CDocFixture f;
  CStatusHost host;
  CVeldView view{f.m_doc};
};

double T(const CVeldDoc& d) {
  return d.m_paramValues[1];
}

// The curve of a kind a well keeps, as (x, y) in axis values.
std::vector<QPointF> CachedCurve(CWell& well, int nKind) {
  std::vector<QPointF> points;
  well.SelectCurveArrays(nKind);
  double x = 0, y = 0;
  for (int i = 0; well.GetCurvePoint(i, x, y); ++i) points.emplace_back(x, y);
  return points;
}

// The curve's y at x, linear between its points; NaN outside them.
double CurveAt(const std::vector<QPointF>& c, double x) {
  for (size_t i = 1; i < c.size(); ++i)
    if (c[i - 1].x() <= x && x <= c[i].x() && c[i].x() > c[i - 1].x())
      return c[i - 1].y() + (c[i].y() - c[i - 1].y()) * (x - c[i - 1].x()) / (c[i].x() - c[i - 1].x());
  return std::nan("");
}
double S(const CVeldDoc& d) {
  return d.m_paramValues[2];
}

}  // namespace

class CVisualMatchTest : public QObject {
  Q_OBJECT
private slots:
  void dragOnTheisMovesTAndSByTheShift();
  void clickWithoutMoveChangesNothing();
  void lineDragSetsTFromItsSlope();
  void semiLogSlopeIsChangePerLogCycle();
  void doubleClickOutsidePlotOpensFormat();
  void dragPaintsCurvesOverStillPicture();
  void doubleClickOnObservationEditsItsWellAtThatRow();
  void contextMenuByTestTypeAndMode();
  void visualMatchTakesStandardAxes();
  void visualMatchAsksForTheWellOfAOneWellMethod();
  void horizontalOnlyDragKeepsT();
  void lineAnchorStaysWithTheFlowPlot();
  void quickNeumanMatchNeedsItsFamilyTables();
  void dragWithoutActiveCurvesShiftsTheCachedCurves();
  void dragWithActiveCurvesRecomputesTheCurvesAsItGoes();
};

void CVisualMatchTest::dragOnTheisMovesTAndSByTheShift() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  v.view.OnCommand(ID_VIEW_LOG_AXES);
  v.Paint();
  QVERIFY(v.view.GetXLog() && v.view.GetYLog());
  const QRect rc = v.view.GetDevicePlotRect();
  QVERIFY(rc.width() > 100);
  const double T0 = T(d), S0 = S(d);
  const int nUndo = d.m_nUndoPos;
  v.view.OnCommand(ID_MATCH_VISUAL);
  QVERIFY(v.view.IsVisualMatching());
  // A shift of one decade right and half a decade up, in axis values.
  const QPointF a(std::log10(1.0), std::log10(0.1));
  const QPoint from = v.WindowAt(a.x(), a.y());
  const QPoint to = v.WindowAt(a.x() + 1.0, a.y() + 0.5);
  QVERIFY(rc.contains(from) && rc.contains(to));
  v.Drag(from, to);
  // Up by half a decade: the drawdown grows by sqrt(10) for the same T, so T falls;
  // right by a decade: the time scale grows by 10 and S with it.
  const double dShiftX = std::pow(10.0, 1.0), dShiftY = std::pow(10.0, 0.5);
  const double tol = 0.03;  // a pixel of rounding on the screen-sized plot
  QVERIFY2(std::fabs(T(d) / T0 * dShiftY - 1.0) < tol, qPrintable(QString::number(T(d) / T0)));
  QVERIFY2(std::fabs(S(d) / S0 * dShiftY / dShiftX - 1.0) < tol, qPrintable(QString::number(S(d) / S0)));
  QCOMPARE(d.m_nUndoPos, nUndo + 1);
  QCOMPARE(d.m_paramSaved[1], T(d));
  QVERIFY(!v.view.IsVisualMatching());
  // Undo restores the values before the drag.
  v.view.OnCommand(ID_EDIT_UNDO);
  QCOMPARE(T(d), T0);
  QCOMPARE(S(d), S0);
}

void CVisualMatchTest::clickWithoutMoveChangesNothing() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  const double T0 = T(d), S0 = S(d);
  const int nUndo = d.m_nUndoPos;
  v.view.OnCommand(ID_MATCH_VISUAL);
  const QPoint pt = v.view.GetDevicePlotRect().center();
  v.Drag(pt, pt);
  QCOMPARE(T(d), T0);
  QCOMPARE(S(d), S0);
  QCOMPARE(d.m_nUndoPos, nUndo);
  // One-click matching starts matching at a click inside the plot.
  d.m_bOneClickMatching = 1;
  v.Send(QEvent::MouseButtonPress, pt, Qt::LeftButton);
  QVERIFY(v.view.IsVisualMatching());
  QVERIFY(v.view.GetDragging());
  v.Send(QEvent::MouseButtonRelease, pt, Qt::NoButton);
  QCOMPARE(d.m_nUndoPos, nUndo);
}

void CVisualMatchTest::lineDragSetsTFromItsSlope() {
  // Cooper-Jacob: T is inversely proportional to the drawdown per log cycle.
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  d.ApplyChosenSolution(0x10002, 0);
  v.view.OnCommand(ID_VIEW_LOG_LINEAR_AXES);
  v.Paint();
  QVERIFY(v.view.GetXLog() && !v.view.GetYLog());
  const double y0 = v.view.GetYMin() + 0.1 * (v.view.GetYMax() - v.view.GetYMin());
  const double dRise = 0.3 * (v.view.GetYMax() - v.view.GetYMin());
  double dT[2] = {0.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    const int nUndo = d.m_nUndoPos;
    // A method of one well at a time asks which well it matches.
    WithModal<CSelectWellDlg>([&] { v.view.OnCommand(ID_MATCH_VISUAL); },
                              [](CSelectWellDlg& dlg) { dlg.OnOK(); });
    QVERIFY(v.view.IsVisualMatching());
    v.Drag(v.WindowAt(0.0, y0), v.WindowAt(2.0, y0 + (k + 1) * dRise));
    QCOMPARE(d.m_nUndoPos, nUndo + 1);
    dT[k] = T(d);
  }
  QVERIFY2(std::fabs(dT[0] / dT[1] / 2.0 - 1.0) < 0.03, qPrintable(QString::number(dT[0] / dT[1])));
}

void CVisualMatchTest::semiLogSlopeIsChangePerLogCycle() {
  Fixture v;
  v.view.OnCommand(ID_VIEW_LOG_LINEAR_AXES);
  v.Paint();
  QVERIFY(v.view.GetXLog() && !v.view.GetYLog());
  QVERIFY(v.view.IsCheckSlopeAvailable());
  v.view.OnCommand(ID_MATCH_CHECK_SLOPE);
  QVERIFY(v.view.IsSlopeTool());
  const double y0 = v.view.GetYMin() + 0.2 * (v.view.GetYMax() - v.view.GetYMin());
  const double y1 = v.view.GetYMin() + 0.7 * (v.view.GetYMax() - v.view.GetYMin());
  // From t = 1 to t = 100: two log cycles.
  const QPoint from = v.WindowAt(0.0, y0), to = v.WindowAt(2.0, y1);
  v.Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  v.Send(QEvent::MouseMove, to, Qt::LeftButton);
  const double dExpected = (y1 - y0) / 2.0;
  QVERIFY2(std::fabs(v.view.GetLastSlope() / dExpected - 1.0) < 0.02,
           qPrintable(QString::number(v.view.GetLastSlope())));
  QVERIFY(v.host.m_strLast.startsWith("slope = "));
  // The repaint the move asks for keeps the slope on the status bar while the button is held.
  v.Paint();
  QVERIFY2(v.host.m_strLast.startsWith("slope = "), qPrintable(v.host.m_strLast));
  v.Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  QVERIFY(!v.view.IsSlopeTool());
}

void CVisualMatchTest::doubleClickOutsidePlotOpensFormat() {
  Fixture v;
  const QPoint pt = v.view.GetDevicePlotRect().topLeft() - QPoint(5, 5);
  QVERIFY(pt.x() >= 0 && pt.y() >= 0);
  WithModal<CFormatPlotSheet>([&] { v.Send(QEvent::MouseButtonDblClick, pt, Qt::LeftButton); },
                              [](CFormatPlotSheet& sheet) { sheet.reject(); });
}

void CVisualMatchTest::dragPaintsCurvesOverStillPicture() {
  Fixture v;
  // Active curves are computed while dragging, here with all their points (few enough
  // to keep up with the pointer), so the drag draws what a whole redraw draws.
  v.f.m_doc.m_bActiveTypeCurves = 1;
  v.f.m_doc.m_nCurveResolution = 50;
  v.view.OnCommand(ID_VIEW_LOG_AXES);
  v.Paint();
  v.view.OnCommand(ID_MATCH_VISUAL);
  const QPoint from = v.view.GetDevicePlotRect().center();
  v.Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  v.Send(QEvent::MouseMove, from + QPoint(30, -20), Qt::LeftButton);
  const QImage during = v.view.grab().toImage();
  QVERIFY(v.view.HasStillPicture());
  // The picture under the moving curves is the plot as a whole redraw paints it.
  v.Send(QEvent::MouseButtonRelease, from + QPoint(30, -20), Qt::NoButton);
  QVERIFY(!v.view.HasStillPicture());
  v.Paint();
  const QImage after = v.view.grab().toImage();
  QVERIFY(!v.view.HasStillPicture());
  QCOMPARE(during, after);
}

void CVisualMatchTest::doubleClickOnObservationEditsItsWellAtThatRow() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  CWellEditorUi ui;
  for (auto& p : d.m_wells) p->SetUiServices(&ui);
  v.view.OnCommand(ID_VIEW_LOG_AXES);
  v.Paint();
  QVERIFY(d.m_observationWells.size() >= 2);
  CWell& well = *d.m_observationWells[1];
  const int nRow = 5;
  QVERIFY(well.GetPointCount() > nRow);
  const QPoint pt = v.WindowAt(std::log10(well.GetObsTime(nRow)), std::log10(well.GetObsValue(nRow)));
  d.SetModifiedFlag(false);
  v.Send(QEvent::MouseButtonDblClick, pt + QPoint(1, 1), Qt::LeftButton);
  QCOMPARE(ui.requests.size(), size_t(1));
  QCOMPARE(ui.requests[0].pWell, &well);
  QCOMPARE(ui.requests[0].nObsRow, nRow);
  QCOMPARE(ui.requests[0].nRateRow, 0);
  // The confirmed edit is the data set's: it must be saved.
  QVERIFY(d.IsModified());
  // On Discharge-Time the nearest step end opens the pumping well at its rate period.
  v.view.SetPlotMode(kViewDischargeTime);
  v.Paint();
  const CWell& source = *d.m_pumpingWells.front();
  const QPoint ptRate = v.WindowAt(v.view.GetPlot().GetXMin(),
                                   v.view.GetYLog() ? std::log10(source.GetRate(1)) : source.GetRate(1));
  v.Send(QEvent::MouseButtonDblClick, ptRate + QPoint(2, 0), Qt::LeftButton);
  QCOMPARE(ui.requests.size(), size_t(2));
  QCOMPARE(ui.requests[1].pWell, &source);
  QCOMPARE(ui.requests[1].nRateRow, 1);
}

void CVisualMatchTest::contextMenuByTestTypeAndMode() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  const auto popUp = [&] {
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(10, 10), v.view.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&v.view, &ev);
  };
  const auto has = [](const std::vector<int>& menu, int nID) {
    return std::find(menu.begin(), menu.end(), nID) != menu.end();
  };
  // The older well records' editors are in no menu.
  constexpr int kPumpingWellEdit = 32824, kSlugWell = 32775;
  popUp();
  QCOMPARE(v.host.m_menus.size(), size_t(1));
  QVERIFY(has(v.host.m_menus[0], ID_MATCH_VISUAL) && !has(v.host.m_menus[0], kPumpingWellEdit));
  v.view.SetTextMode(kViewReport);
  popUp();
  QVERIFY(!has(v.host.m_menus[1], ID_MATCH_VISUAL) && has(v.host.m_menus[1], ID_VIEW_FORMAT));
  // Units and annotations are edited from the plot and the report alike.
  for (int i : {0, 1})
    QVERIFY(has(v.host.m_menus[i], ID_EDIT_UNITS) && has(v.host.m_menus[i], ID_EDIT_ANNOTATIONS));
  d.m_nTestType = kTestSlug;
  popUp();
  QVERIFY(has(v.host.m_menus[2], ID_EDIT_WELLS) && !has(v.host.m_menus[2], kSlugWell));
  d.m_nTestType = kTestNone;
  popUp();
  QCOMPARE(v.host.m_menus.size(), size_t(3));
}

void CVisualMatchTest::visualMatchTakesStandardAxes() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  // Theis: log-log is standard; the option decides on a pumping test.
  d.m_bStandardAxes = 0;
  v.view.OnCommand(ID_VIEW_LOG_LINEAR_AXES);
  v.Paint();
  v.view.OnCommand(ID_MATCH_VISUAL);
  QVERIFY(v.view.IsVisualMatching());
  QVERIFY(v.view.GetXLog() && !v.view.GetYLog());
  v.view.OnCommand(ID_MATCH_VISUAL);  // ends it
  QVERIFY(!v.view.IsVisualMatching());
  d.m_bStandardAxes = 1;
  v.view.OnCommand(ID_MATCH_VISUAL);
  QVERIFY(v.view.IsVisualMatching());
  QVERIFY(v.view.GetXLog() && v.view.GetYLog());
  QCOMPARE(d.m_xLogAxis[1], 1);
  QCOMPARE(d.m_yLogAxis[1], 1);
}

void CVisualMatchTest::visualMatchAsksForTheWellOfAOneWellMethod() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  d.ApplyChosenSolution(0x10002, 0);  // Cooper-Jacob: one well at a time
  v.view.OnCommand(ID_VIEW_LOG_LINEAR_AXES);
  v.Paint();
  QVERIFY(d.m_observationWells.size() >= 2);
  WithModal<CSelectWellDlg>([&] { v.view.OnCommand(ID_MATCH_VISUAL); },
                            [](CSelectWellDlg& dlg) {
                              QCOMPARE(dlg.windowTitle(), QString("Select Well to Match"));
                              dlg.reject();
                            });
  QVERIFY(!v.view.IsVisualMatching());
  WithModal<CSelectWellDlg>([&] { v.view.OnCommand(ID_MATCH_VISUAL); },
                            [&](CSelectWellDlg& dlg) {
                              QCOMPARE(dlg.List()->count(), int(d.m_observationWells.size()));
                              dlg.List()->setCurrentRow(1);
                              dlg.OnOK();
                            });
  QVERIFY(v.view.IsVisualMatching());
  QCOMPARE(d.m_nMatchObsWell, 1);
  QCOMPARE(v.view.GetMatchMode(), 2);
}

void CVisualMatchTest::horizontalOnlyDragKeepsT() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  d.m_pSolution->m_bVerticalMatch = false;
  d.m_pSolution->m_bPrefersActiveCurves = true;
  d.m_bActiveTypeCurves = 0;
  v.view.OnCommand(ID_VIEW_LOG_AXES);
  v.Paint();
  const double T0 = T(d), S0 = S(d);
  v.view.OnCommand(ID_MATCH_VISUAL);
  QVERIFY(d.m_bActiveTypeCurves);
  const QPointF a(0.0, std::log10(0.1));
  v.Drag(v.WindowAt(a.x(), a.y()), v.WindowAt(a.x() + 1.0, a.y() + 0.5));
  d.m_pSolution->m_bVerticalMatch = true;
  d.m_pSolution->m_bPrefersActiveCurves = false;
  // Along x only: T stays, S follows the decade.
  QVERIFY2(std::fabs(T(d) / T0 - 1.0) < 1e-9, qPrintable(QString::number(T(d) / T0)));
  QVERIFY2(std::fabs(S(d) / S0 / 10.0 - 1.0) < 0.03, qPrintable(QString::number(S(d) / S0)));
}

void CVisualMatchTest::lineAnchorStaysWithTheFlowPlot() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  v.view.SetPlotMode(kViewLinearFlow);
  v.Paint();
  QVERIFY(v.view.GetXLog() && v.view.GetYLog());
  // Until a line is drawn the slope line runs through the centre of the axes.
  QVERIFY(std::isnan(v.view.MakePlotViewState().dSlopeX0));
  v.view.OnCommand(ID_MATCH_VISUAL);
  QVERIFY(v.view.IsVisualMatching());
  const QRect rc = v.view.GetDevicePlotRect();
  const QPoint from = rc.topLeft() + QPoint(rc.width() / 3, rc.height() / 4);
  v.Drag(from, from + QPoint(40, -30));
  const QPointF a =
      v.view.GetPlot().DeviceToData(from + v.view.GetPlot().GetPlotRect().topLeft() - rc.topLeft());
  const CVeldDoc::LineAnchor& anchor = d.m_lineAnchors[kViewLinearFlow];
  QVERIFY(std::fabs(std::log10(anchor.dX) - a.x()) < 1e-9 && std::fabs(std::log10(anchor.dY) - a.y()) < 1e-9);
  // The slope line of the plot type runs through it; other plot types keep theirs.
  v.Paint();
  const CPlotViewState st = v.view.MakePlotViewState();
  QVERIFY(std::fabs(st.dSlopeX0 - a.x()) < 1e-9 && std::fabs(st.dSlopeY0 - a.y()) < 1e-9);
  QVERIFY(std::isnan(d.m_lineAnchors[kViewRadialFlow].dX));
}

void CVisualMatchTest::quickNeumanMatchNeedsItsFamilyTables() {
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  // Matched on quick partial-penetration curves, a solution needs their tables first.
  d.m_nFamilyKind = 3;
  // Partially penetrating wells, and no drawdown to compute their tables from.
  d.m_nPartialPenCount = 1;
  d.m_bPartialPenetration = 1;
  d.m_fnNeumanDrawdown = nullptr;
  v.view.OnCommand(ID_MATCH_VISUAL);
  QVERIFY(!v.view.IsVisualMatching());
  const auto& messages = v.f.m_ui.Messages();
  QVERIFY(!messages.empty());
  QCOMPARE(messages.back().strText, d.m_pSolution->GetShortName() +
                                        " requires valid partial penetration type curves to perform visual "
                                        "estimation!");
}

void CVisualMatchTest::dragWithoutActiveCurvesShiftsTheCachedCurves() {
  // Without active curves the Theis curves keep their shape: each step of the pointer
  // moves the curves the wells keep by the step, and the release computes them once
  // at the parameters reached.
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  d.m_bActiveTypeCurves = 0;
  v.view.OnCommand(ID_VIEW_LOG_AXES);
  v.Paint();
  v.view.OnCommand(ID_MATCH_VISUAL);
  QVERIFY(v.view.IsVisualMatching() && !v.view.GetActiveCurves());
  v.Paint();
  QVERIFY(d.m_observationWells.size() >= 1);
  std::vector<std::vector<QPointF>> before;
  for (CWell* p : d.m_observationWells) before.push_back(CachedCurve(*p, 1));
  QVERIFY(before[0].size() > 50);
  const QPoint from = v.WindowAt(0.0, -1.0), to = v.WindowAt(0.7, -0.6);
  QVERIFY(v.view.GetDevicePlotRect().contains(from) && v.view.GetDevicePlotRect().contains(to));
  const QPoint offset = v.view.GetPlot().GetPlotRect().topLeft() - v.view.GetDevicePlotRect().topLeft();
  const QPointF step =
      v.view.GetPlot().DeviceToData(to + offset) - v.view.GetPlot().DeviceToData(from + offset);
  v.Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  v.Send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  v.Send(QEvent::MouseMove, to, Qt::LeftButton);
  v.Paint();
  for (size_t w = 0; w < before.size(); ++w) {
    const std::vector<QPointF> moved = CachedCurve(*d.m_observationWells[w], 1);
    QCOMPARE(moved.size(), before[w].size());
    for (size_t i = 0; i < moved.size(); ++i) {
      QVERIFY(std::fabs(moved[i].x() - before[w][i].x() - step.x()) < 1e-9);
      QVERIFY(std::fabs(moved[i].y() - before[w][i].y() - step.y()) < 1e-9);
    }
  }
  const std::vector<QPointF> moved = CachedCurve(*d.m_observationWells[0], 1);
  v.Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  v.Paint();
  const std::vector<QPointF> released = CachedCurve(*d.m_observationWells[0], 1);
  v.view.SetRecomputeCurves(1);
  v.view.repaint();
  const std::vector<QPointF> recomputed = CachedCurve(*d.m_observationWells[0], 1);
  QCOMPARE(released.size(), recomputed.size());
  for (size_t i = 0; i < released.size(); ++i) QCOMPARE(released[i], recomputed[i]);
  // The Theis curve of the new T and S is the old one moved: where both are drawn the
  // moved points lie on the recomputed curve.
  int nCompared = 0;
  for (const QPointF& pt : moved) {
    const double y = CurveAt(recomputed, pt.x());
    if (std::isnan(y)) continue;
    QVERIFY2(std::fabs(y - pt.y()) < 2e-3, qPrintable(QString::number(y - pt.y())));
    ++nCompared;
  }
  QVERIFY(nCompared > 50);
}

void CVisualMatchTest::dragWithActiveCurvesRecomputesTheCurvesAsItGoes() {
  // Active curves change their shape: a drag computes them anew, with as many points
  // as keep up with the pointer, and at the data set's resolution once released.
  Fixture v;
  CVeldDoc& d = v.f.m_doc;
  d.m_nCurveResolution = 2000;
  v.view.OnCommand(ID_VIEW_LOG_AXES);
  v.Paint();
  d.m_bActiveTypeCurves = 1;
  v.view.OnCommand(ID_MATCH_VISUAL);
  QVERIFY(v.view.IsVisualMatching() && v.view.GetActiveCurves());
  v.Paint();
  const size_t nFull = CachedCurve(*d.m_observationWells[0], 1).size();
  const QPoint from = v.WindowAt(0.0, -1.0), to = v.WindowAt(0.7, -0.6);
  v.Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  v.Send(QEvent::MouseMove, to, Qt::LeftButton);
  QVERIFY(v.view.GetDragResolution() > 0);
  QVERIFY(v.view.GetDragResolution() <= d.m_nCurveResolution);
  // The curve held is the one of the parameters reached, at each of its points.
  const std::vector<QPointF> dragged = CachedCurve(*d.m_observationWells[0], 1);
  QVERIFY(dragged.size() >= 10 && dragged.size() <= nFull);
  const std::vector<double> params(d.m_paramValues.Data(), d.m_paramValues.Data() + kParamRecordSize);
  const EvalRequest req{d.m_pSolution, params, kViewDisplacementTime, EvalMode::Curve};
  for (size_t i = 0; i < dragged.size(); i += 7) {
    double s = 0.0;
    d.SimulateCurveValue(req, std::pow(10.0, dragged[i].x()), s, 0);
    QVERIFY(std::fabs(std::log10(s) - dragged[i].y()) < 1e-9);
  }
  v.Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  v.Paint();
  QCOMPARE(CachedCurve(*d.m_observationWells[0], 1).size(), nFull);
}

QTEST_MAIN(CVisualMatchTest)
#include "visual_match_test.moc"

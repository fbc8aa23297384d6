// One step of a visual-matching drag on the Displacement-Time plot (log-log) of a
// pumping test with three observation wells of 500 readings each, each curve drawn
// at a resolution of 500 steps across the plot: the pointer moves, the parameters
// follow through the document, the curves follow and the view repaints. Once for
// every catalogue solution the pumping test takes, with Match > Active Curves off
// (the curves keep their shape and move) and on (they are computed anew while the
// pointer moves). Counters: steps_per_s; curve_points, the points of the solution
// curves as the last step left them; active, whether the drag ran with active curves
// (a solution that prefers them turns them on).
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_gui_visual_drag --benchmark_filter=Neuman

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>

#include "gui/framework/command_ids.h"
#include "gui/framework/select_well_dlg.h"
#include "gui/views/veld_view.h"
#include "model/solution_catalogue.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "pumping_plot_data.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

class CBenchHost : public IVeldViewHost {
public:
  void ClearPlotTypeCombo() override {}
  void AddPlotTypeComboItem(const QString&) override {}
  void SelectPlotTypeComboItem(const QString&) override {}
  void SetMessageText(const QString&) override {}
  bool GetTracking() const override { return false; }
  void SetTracking(bool) override {}
};

struct CDragDataSet {
  CDragDataSet(std::uint32_t nCode, bool bActiveCurves) {
    AddBenchPumpingTest(doc, ui, profile);
    doc.m_nCurveResolution = kBenchPointsPerWell;
    doc.ApplyChosenSolution(nCode, 0);
    doc.m_bOneClickMatching = 0;
    doc.m_bActiveTypeCurves = bActiveCurves ? 1 : 0;
    doc.m_xLogAxis[1] = doc.m_yLogAxis[1] = 1;
    view.SetHost(&host);
    view.resize(1000, 800);
    view.SetPlotMode(kViewDisplacementTime);
    view.show();
    QCoreApplication::processEvents();
    view.repaint();
    // A method that matches one well at a time asks which: the first.
    QTimer::singleShot(0, [] {
      if (auto* pDlg = qobject_cast<CSelectWellDlg*>(QApplication::activeModalWidget())) pDlg->OnOK();
    });
    view.OnCommand(ID_MATCH_VISUAL);
    QCoreApplication::processEvents();
    view.repaint();
    const QPoint pt = view.GetDevicePlotRect().center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pt), view.mapToGlobal(QPointF(pt)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    m_pt = pt;
  }

  // The pointer moves a few pixels back and forth, as a hand does.
  void Step() {
    m_nDir = -m_nDir;
    m_pt += QPoint(3 * m_nDir, 2 * m_nDir);
    view.DragStep(m_pt);
    view.repaint();
  }

  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  CBenchHost host;
  CVeldView view{doc};
  QPoint m_pt;
  int m_nDir = 1;
};

void BM_DragStep(benchmark::State& state, std::uint32_t nCode, bool bActiveCurves) {
  CDragDataSet ds(nCode, bActiveCurves);
  if (ds.doc.GetSolutionCode() != nCode) {
    state.SkipWithError("not a solution of this pumping test");
    return;
  }
  if (!ds.view.GetDragging()) {
    state.SkipWithError("the drag did not start");
    return;
  }
  std::vector<double> before(ds.doc.m_paramValues.Data(),
                             ds.doc.m_paramValues.Data() + ds.doc.m_nParamCount + 1);
  ds.Step();
  bool bChanged = false;
  for (int i = 1; i <= ds.doc.m_nParamCount; ++i)
    bChanged |= ds.doc.m_paramValues[i] != before[static_cast<size_t>(i)];
  if (!bChanged) {
    state.SkipWithError("the drag did not change the parameters");
    return;
  }
  for (auto _ : state) ds.Step();
  int nPoints = 0;
  for (const CWell* p : ds.doc.m_observationWells) nPoints += p->GetCurvePointCount(1);
  state.counters["curve_points"] = nPoints;
  state.counters["active"] = ds.view.GetActiveCurves();
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Every solution of the catalogue, its code in the name, both ways of dragging.
const bool kRegistered = [] {
  for (const SolutionCatalogueEntry& e : DocumentSolutionCatalogue()) {
    if (!e.pfnCreate) continue;
    char szCode[16];
    std::snprintf(szCode, sizeof szCode, "%05X", e.nCode);
    for (const bool bActive : {false, true}) {
      const std::string strName =
          std::string("BM_DragStep/") + szCode + "/" + e.pClassName + (bActive ? "/active" : "/shift");
      benchmark::RegisterBenchmark(strName.c_str(), BM_DragStep, e.nCode, bActive)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.3);
    }
  }
  return true;
}();

}  // namespace

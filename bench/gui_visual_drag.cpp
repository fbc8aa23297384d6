// One step of a visual-matching drag on the Displacement-Time plot (log-log) of a
// pumping test with three observation wells of 500 readings each, each curve drawn
// at a resolution of 500 steps across the plot (counter "curve_points": about 1500):
// the pointer moves, the parameters follow through the document, the curves are
// recomputed and the view repaints. Once for Theis, once for Hantush (1960) with aquitard storage, whose
// curves come from a Stehfest inversion.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_gui_visual_drag

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <memory>

#include "gui/framework/command_ids.h"
#include "gui/views/veld_view.h"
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
  explicit CDragDataSet(std::uint32_t nCode) {
    AddBenchPumpingTest(doc, ui, profile);
    doc.m_nCurveResolution = kBenchPointsPerWell;
    doc.ApplyChosenSolution(nCode, 0);
    doc.m_bOneClickMatching = 0;
    doc.m_xLogAxis[1] = doc.m_yLogAxis[1] = 1;
    view.SetHost(&host);
    view.resize(1000, 800);
    view.SetPlotMode(kViewDisplacementTime);
    view.show();
    QCoreApplication::processEvents();
    view.repaint();
    view.OnCommand(ID_MATCH_VISUAL);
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

void BM_DragStep(benchmark::State& state) {
  CDragDataSet ds(static_cast<std::uint32_t>(state.range(0)));
  if (ds.doc.GetSolutionCode() != static_cast<std::uint32_t>(state.range(0)) || !ds.view.GetDragging()) {
    state.SkipWithError("the drag did not start");
    return;
  }
  const double T0 = ds.doc.m_paramValues[1];
  ds.Step();
  if (ds.doc.m_paramValues[1] == T0) {
    state.SkipWithError("the drag did not change the parameters");
    return;
  }
  for (auto _ : state) ds.Step();
  int nPoints = 0;
  for (const CWell* p : ds.doc.m_observationWells) nPoints += p->GetCurvePointCount(1);
  state.counters["curve_points"] = nPoints;
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DragStep)->Arg(0x10001)->Arg(0x2000C)->Unit(benchmark::kMillisecond);

}  // namespace

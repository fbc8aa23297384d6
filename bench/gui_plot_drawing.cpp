// Redrawing the Displacement-Time plot (log-log) of a pumping test with three
// observation wells of 500 points each and their Theis curves, on a 96-dpi image of
// 1000 x 800 pixels: once replaying the wells' cached curves (a repaint, a printed page,
// an export) and once computing the curves anew (after a change of the parameters).
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_gui_plot_drawing

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "gui/views/plot_drawing.h"
#include "gui/views/xy_plot.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "pumping_plot_data.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

struct CPlotDataSet {
  CPlotDataSet() {
    AddBenchPumpingTest(doc, ui, profile);
    CSolutionBase* pTheis = doc.FindSolution(0x10001);
    doc.m_pSolution = pTheis;
    doc.m_bSolutionChosen = 1;
    doc.m_nSolutionGroup = pTheis->GetGroup();
    doc.m_nSolutionIndex = pTheis->GetIndex();
    doc.UpdateSolutionState(0, 0);
    doc.m_paramValues[1] = 25.0;
    doc.m_paramValues[2] = 2e-4;
    doc.m_nPlotType = 1;
    doc.m_xLogAxis[1] = doc.m_yLogAxis[1] = 1;
    doc.AutoScaleAxes(1);
    st.nPlotType = 1;
    st.bXLog = st.bYLog = 1;
    st.dXMin = doc.m_xLogMin[1];
    st.dXMax = doc.m_xLogMax[1];
    st.dYMin = doc.m_yLogMin[1];
    st.dYMax = doc.m_yLogMax[1];
    st.nXMinorTicks = doc.m_xMinorLog[1];
    st.nYMinorTicks = doc.m_yMinorLog[1];
    img.fill(Qt::white);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
  }

  void Draw(int bRecompute) {
    st.bRecomputeCurves = bRecompute;
    st.bFillPlot = 1;
    QPainter dc(&img);
    CPlotDrawing(doc, plot).DrawPlot(dc, img.rect(), st);
  }

  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  CXYPlot plot;
  CPlotViewState st;
  QImage img{1000, 800, QImage::Format_ARGB32};
};

void BM_DisplacementTimeFromCache(benchmark::State& state) {
  CPlotDataSet ds;
  ds.Draw(1);  // fill the caches once
  for (auto _ : state) ds.Draw(0);
}
BENCHMARK(BM_DisplacementTimeFromCache)->Unit(benchmark::kMillisecond);

void BM_DisplacementTimeRecomputed(benchmark::State& state) {
  CPlotDataSet ds;
  for (auto _ : state) ds.Draw(1);
  int nPoints = 0;
  for (const CWell* p : ds.doc.m_observationWells) nPoints += p->GetCurvePointCount(1);
  state.counters["curve_points"] = nPoints;  // the Theis curves drawn, all wells
}

// The refresh step alone: evaluating the Theis curves into the caches.
void BM_DisplacementTimeRefreshOnly(benchmark::State& state) {
  CPlotDataSet ds;
  ds.Draw(1);
  for (auto _ : state) benchmark::DoNotOptimize(CPlotDrawing(ds.doc, ds.plot).RefreshCurves(ds.st));
}
BENCHMARK(BM_DisplacementTimeRefreshOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplacementTimeRecomputed)->Unit(benchmark::kMillisecond);

}  // namespace

// The recovery plots of the Hardinxveld example (examples/hardinxveld.vdr, a pumping
// and recovery test analysed with the Theis residual-drawdown line): Residual Drawdown
// draws every recovery observation at its ratio t/t', and Residual-Time shows and
// exports the recovery residuals only, on axes that fit them, with the time unit.

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <sstream>

#include "gui/views/export_writers.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"
#include "gui/views/xy_plot.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

constexpr int kRecoveryPoints = 20;  // the example's recovery observations

struct Hardinxveld {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  std::unique_ptr<CVeldView> pView;

  Hardinxveld() {
    if (doc.OnOpenDocument(VELD_EXAMPLES_DIR "/hardinxveld.vdr") != 1) return;
    pView = std::make_unique<CVeldView>(doc);
    pView->resize(1000, 800);
    pView->OnInitialUpdate();
  }
  const CWell& Pumping() const { return *doc.m_pumpingWells.front(); }
  const CWell& Observed() const { return *doc.m_observationWells.front(); }
};

bool IsRed(QRgb c) {
  return qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120;
}

}  // namespace

class RecoveryPlotsTest : public QObject {
  Q_OBJECT
private slots:
  void residualDrawdownDrawsEveryRecoveryPoint();
  void residualTimeShowsTheRecoveryResidualsOnly();
};

void RecoveryPlotsTest::residualDrawdownDrawsEveryRecoveryPoint() {
  Hardinxveld h;
  QVERIFY(h.pView);
  QCOMPARE(h.doc.GetSolutionCode(), 0x10004u);
  QCOMPARE(h.pView->GetViewMode(), kViewResidualDrawdown);  // the example opens on it
  CWell& well = *h.doc.m_observationWells.front();
  well.m_obsSymbol.nCode = kSymbolSquare;
  well.m_obsSymbol.clrColor = 0x0000FF;  // red, and nothing else is
  h.pView->SetViewState(kStateTypeCurvesShown, 0);
  CPlotViewState st = h.pView->MakePlotViewState();
  st.viewState[kStateLegendShown] = 0;
  const QRect rcTarget = h.pView->PlotTarget();
  QImage image(rcTarget.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter dc(&image);
    CPlotDrawing(h.doc, h.pView->GetPlot()).DrawPlot(dc, rcTarget, st);
  }
  image.save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/hardinxveld_residual_drawdown.png"));

  // Every recovery observation has its symbol at (t/t', s).
  const CXYPlot& plot = h.pView->GetPlot();
  const CWell& pumping = h.Pumping();
  int nRecovery = 0, nDrawn = 0;
  for (int i = 1; i <= well.GetPointCount(); ++i) {
    const double t = well.GetObsTime(i);
    if (!pumping.IsRecoveryAt(t)) continue;
    ++nRecovery;
    const double x = t / (t - pumping.m_dRecoveryStart);
    const double y = well.GetObsValue(i);
    const QPoint pt = plot.DataToDevice(st.bXLog ? std::log10(x) : x, st.bYLog ? std::log10(y) : y);
    bool bInk = false;
    for (int dy = -4; dy <= 4 && !bInk; ++dy)
      for (int dx = -4; dx <= 4 && !bInk; ++dx)
        bInk = image.rect().contains(pt + QPoint(dx, dy)) && IsRed(image.pixel(pt + QPoint(dx, dy)));
    nDrawn += bInk ? 1 : 0;
  }
  QCOMPARE(nRecovery, kRecoveryPoints);
  QCOMPARE(nDrawn, kRecoveryPoints);
}

void RecoveryPlotsTest::residualTimeShowsTheRecoveryResidualsOnly() {
  Hardinxveld h;
  QVERIFY(h.pView);
  h.pView->SetViewMode(kViewResidualTime);
  QCOMPARE(h.pView->GetViewMode(), kViewResidualTime);

  // The export: one line per recovery observation, each a residual of the fitted line.
  std::ostringstream out;
  WritePlotData(out, h.doc, kViewResidualTime);
  std::istringstream in(out.str());
  double x = 0, y = 0;
  int n = 0;
  double dMin = 1e300, dMax = -1e300;
  while (in >> x >> y) {
    ++n;
    QVERIFY2(h.Pumping().IsRecoveryAt(x), qPrintable(QStringLiteral("a row at t = %1").arg(x)));
    QVERIFY2(std::abs(y) < 0.05, qPrintable(QStringLiteral("residual %1 at t = %2").arg(y).arg(x)));
    dMin = std::min(dMin, y);
    dMax = std::max(dMax, y);
  }
  QCOMPARE(n, kRecoveryPoints);
  // The y axis holds them and is not much larger than their spread.
  QVERIFY(h.pView->GetYMin() <= dMin && h.pView->GetYMax() >= dMax);
  QVERIFY2(h.pView->GetYMax() - h.pView->GetYMin() < 10 * (dMax - dMin),
           qPrintable(QStringLiteral("y axis %1 to %2 for residuals %3 to %4")
                          .arg(h.pView->GetYMin())
                          .arg(h.pView->GetYMax())
                          .arg(dMin)
                          .arg(dMax)));

  // The x axis is elapsed time and says in what unit.
  std::string strX, strY;
  h.doc.GetAxisTitles(kViewResidualTime, strX, strY);
  QCOMPARE(strX, "Time (" + h.doc.m_strTimeUnits + ")");
  // On Residual Drawdown it is the ratio t/t', which has none.
  h.doc.GetAxisTitles(kViewResidualDrawdown, strX, strY);
  QCOMPARE(strX, std::string("Time, t/t'"));
}

QTEST_MAIN(RecoveryPlotsTest)
#include "recovery_plots_test.moc"

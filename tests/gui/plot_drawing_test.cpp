// Plot drawing on QImage and SVG devices, for data sets built through the document:
// a pumping test with the Theis solution, a recovery test and a slug test. Every plot type
// the view offers renders without a NaN; the Theis curve is checked against W(u) from the
// standard library's exponential integral; a drawing replays the cached curves without
// evaluating; rate changes get their curve points; the residual trend needs a weighted
// point; ESC during the view's curve refresh stops it and leaves only whole curves, and the
// pump lets ESC through alone. The Displacement-Time, Derivative-Time and Residual-Time plots are written as
// PNGs under the build folder to look at.
#include "gui/views/plot_drawing.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <tuple>
#include <vector>

#include "gui/framework/color_convert.h"
#include "gui/framework/command_ids.h"
#include "gui/views/veld_view.h"
#include "gui/views/xy_plot.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"
#include "solutions/solution_params.h"

using namespace veld;

namespace {

constexpr double kT = 25.0;   // transmissivity, ft^2/min
constexpr double kS = 2e-4;   // storativity
constexpr double kQ = 500.0;  // ft^3/min

double E1(double u) {
  return -std::expint(-u);
}

// Theis drawdown of one rate Q since time t0.
double Theis(double r, double t, double Q, double t0 = 0.0) {
  return t > t0 ? Q / (4.0 * std::numbers::pi * kT) * E1(r * r * kS / (4.0 * kT * (t - t0))) : 0.0;
}

enum class DataSet { Pumping, Recovery, Slug };

// A document with wells, rates and observations built through the document's API and,
// for the pumping and recovery tests, the Theis solution chosen.
struct TestDoc {
  CRecordingUi ui;
  CMemoryProfile profile;
  std::unique_ptr<CSolutionBase> pStandIn;  // a current solution the test stands in
  CVeldDoc doc{ui, profile};

  CWell& AddWell(const char* pName, double x, double y, double rw) {
    auto p = std::make_unique<CWell>(&ui, &profile);
    p->SetName(pName);
    p->SetPosition(x, y);
    p->SetRadii(rw, rw, rw, 0.0, 0.0);
    p->SetIndex(static_cast<int>(doc.m_wells.size()));
    p->SetTestType(doc.m_nTestType);
    doc.m_wells.push_back(std::move(p));
    return *doc.m_wells.back();
  }

  explicit TestDoc(DataSet kind, int nPointsPerWell = 30, int nObsWells = 2) {
    if (kind == DataSet::Slug) {
      doc.m_nTestType = kTestSlug;
      doc.m_dSlugH0 = 2.0;
      CWell& w = AddWell("SW-1", 0.0, 0.0, 0.1);
      w.SetInitialDisplacement(2.0);
      for (int i = 1; i <= nPointsPerWell; ++i) {
        const double t = 0.01 * std::pow(10.0, 4.0 * (i - 1) / (nPointsPerWell - 1));
        w.SetObservation(t, 2.0 * std::exp(-t / 3.0), 1.0, i);
      }
      w.ComputeObsRange();
      doc.CheckErrors();
      return;
    }
    doc.m_nTestType = kTestPumping;
    doc.m_dDistanceDrawdownTime = 100.0;
    CWell& pw = AddWell("PW-1", 0.0, 0.0, 0.25);
    const double dStop = kind == DataSet::Recovery ? 600.0 : 1e30;
    pw.AddRatePeriod(0.0, kQ, 1);
    if (kind == DataSet::Recovery) pw.AddRatePeriod(dStop, 0.0, 2);
    pw.ComputeRateRange();
    pw.ScanRecovery();
    const double radii[] = {60.0, 150.0, 400.0};
    const char* names[] = {"OW-1", "OW-2", "OW-3"};
    for (int k = 0; k < nObsWells; ++k) {
      CWell& ow = AddWell(names[k], radii[k], 0.0, 0.1);
      for (int i = 1; i <= nPointsPerWell; ++i) {
        const double t = 0.1 * std::pow(10.0, 4.0 * (i - 1) / (nPointsPerWell - 1));  // 0.1 .. 1000 min
        const double s = Theis(radii[k], t, kQ) - Theis(radii[k], t, kQ, dStop);
        ow.SetObservation(t, s * (1.0 + 0.02 * std::sin(3.0 * i)), 1.0, i);
      }
      ow.ComputeObsRange();
    }
    doc.CheckErrors();
    CSolutionBase* pTheis = doc.FindSolution(0x10001);
    QVERIFY(pTheis != nullptr);
    doc.m_pSolution = pTheis;
    doc.m_bSolutionChosen = 1;
    doc.m_nSolutionGroup = pTheis->GetGroup();
    doc.m_nSolutionIndex = pTheis->GetIndex();
    doc.UpdateSolutionState(0, 0);
    doc.m_paramValues[1] = kT;
    doc.m_paramValues[2] = kS;
    doc.ApplySolutionToDocument(0, 0);
    doc.MarkDataChanged(0);
  }
};

// A stand-in for a solution class not in this build: the Theis drawdown of T and S
// (parameters 1 and 2) under the code and parameter table of the class it stands for.
class CStandInSolution : public CSolutionBase {
public:
  CStandInSolution(std::uint32_t nCode, std::span<const ParamRow> rows) {
    SetCode(nCode);
    m_paramRows = rows;
    m_nParamCount = static_cast<int>(rows.size());
    m_bLineSource = true;
  }
  void SetParameters(const double* pValues, double) override {
    m_dTransmissivity = pValues[1];
    m_dStorativity = pValues[2];
  }
  double DimensionlessDrawdown(double t) override {
    const double r = std::max(WellDistance(), m_src.dWellRadius);
    return E1(r * r * m_dStorativity / (4.0 * m_dTransmissivity * ElapsedTime(t)));
  }
  double Displacement(double t) override {
    return DimensionlessDrawdown(t) * m_dRateStep / (4.0 * std::numbers::pi * m_dTransmissivity);
  }
};

// Parameter tables of the stand-ins: T, S, Sy, beta (the unconfined solutions), T, S,
// Ky/Kx, Lf (the vertical fracture), T, S (the Cooper-Jacob line).
constexpr ParamRow kUnconfinedRows[] = {
    {0, 48, 2, 1e-20, 1e10}, {1, 49, 0, 1e-20, 1.0}, {5, 50, 0, 1e-20, 1.0}, {6, 51, 0, 1e-20, 1e10}};
constexpr ParamRow kFractureRows[] = {
    {0, 48, 2, 1e-20, 1e10}, {1, 49, 0, 1e-20, 1.0}, {21, 66, 0, 1e-10, 1e10}, {29, 73, 4, 1e-5, 1e10}};
constexpr ParamRow kLineRows[] = {{0, 48, 2, 1e-20, 1e10}, {1, 49, 0, 1e-20, 1.0}};
constexpr double kSy = 0.1;  // specific yield of the unconfined stand-ins

// Makes a stand-in of the code current with the values (the drawing asks the document's
// current solution, whether or not its class is in this build).
void ChooseStandIn(TestDoc& td, std::uint32_t nCode, std::span<const ParamRow> rows,
                   const std::vector<double>& values) {
  td.pStandIn = std::make_unique<CStandInSolution>(nCode, rows);
  CVeldDoc& doc = td.doc;
  CSolutionBase* p = td.pStandIn.get();
  doc.m_pSolution = p;
  doc.m_bSolutionChosen = 1;
  doc.m_nSolutionGroup = p->GetGroup();
  doc.m_nSolutionIndex = p->GetIndex();
  doc.m_nParamCount = static_cast<int>(values.size());
  for (size_t i = 0; i < values.size(); ++i) doc.m_paramValues[static_cast<int>(i) + 1] = values[i];
}

// The rows of a test over solution codes: whether the code shows the second curve.
void AddCodeRows(std::initializer_list<std::tuple<const char*, unsigned, bool>> rows) {
  QTest::addColumn<uint>("nCode");
  QTest::addColumn<bool>("bSecond");
  for (const auto& [pName, nCode, bSecond] : rows) QTest::newRow(pName) << nCode << bSecond;
}

// Compares the cached curve of kind nKind of observation well n with f(t) (log10 of both
// on a log-log plot, the values themselves on a linear y axis); returns the points compared.
template <class F>
int CompareCurve(CVeldDoc& doc, size_t n, int nKind, bool bYLog, F&& f) {
  CWell& w = *doc.m_observationWells[n];
  if (!w.SelectCurveArrays(nKind)) return 0;
  double x, y;
  int nChecked = 0;
  for (int i = 0; w.GetCurvePoint(i, x, y); ++i) {
    const double s = f(std::pow(10.0, x));
    if (bYLog && s < 1e-6) continue;  // floored far below the axis
    const double yWant = bYLog ? std::log10(s) : s;
    if (!(std::fabs(y - yWant) < 1e-5 * std::max(1.0, std::fabs(yWant)))) return -1;
    ++nChecked;
  }
  return nChecked;
}

// The state the view hands the drawing for plot type t: the axis kinds and ranges of the
// document's settings after the document prepared the plot (derivatives, residuals,
// automatic scaling), as the view's plot state does.
CPlotViewState StateFor(CVeldDoc& doc, int t, int bXLog = -1, int bYLog = -1) {
  if (bXLog >= 0) doc.m_xLogAxis[t] = bXLog;
  if (bYLog >= 0) doc.m_yLogAxis[t] = bYLog;
  doc.m_nPlotType = t;
  CPlotViewState st;
  st.nPlotType = t;
  st.viewState = doc.m_viewOptions;
  st.viewState[7] = doc.SetShowNormalizedHead(1);  // normalized head where the test allows it
  if (t == 7 || ((t == 1 || t == 2 || t == 13) && st.viewState[9])) doc.ComputeObservedDerivatives();
  if (t >= 3 && t <= 5) doc.ComputeResiduals();
  doc.AutoScaleAxes(t);
  st.bXLog = doc.m_xLogAxis[t];
  st.bYLog = doc.m_yLogAxis[t];
  if (!st.bXLog) {
    st.dXMin = doc.m_xLinMin[t];
    st.dXMax = doc.m_xLinMax[t];
    st.nXMinorTicks = doc.m_xMinorLin[t];
  } else {
    const bool bRatio = t == 12;
    st.dXMin = bRatio ? doc.m_ratioRange.dMin : doc.m_xLogMin[t];
    st.dXMax = bRatio ? doc.m_ratioRange.dMax : doc.m_xLogMax[t];
    st.nXMinorTicks = doc.m_xMinorLog[t];
  }
  const bool bNormalized = t == 1 && (doc.m_nTransformCode & 0xFF) == 2;
  if (!st.bYLog) {
    st.dYMin = bNormalized ? doc.m_normLinRange.dMin : doc.m_yLinMin[t];
    st.dYMax = bNormalized ? doc.m_normLinRange.dMax : doc.m_yLinMax[t];
    st.nYMinorTicks = doc.m_yMinorLin[t];
  } else {
    st.dYMin = bNormalized ? doc.m_normLogRange.dMin : doc.m_yLogMin[t];
    st.dYMax = bNormalized ? doc.m_normLogRange.dMax : doc.m_yLogMax[t];
    st.nYMinorTicks = doc.m_yMinorLog[t];
  }
  return st;
}

QImage Blank(int w = 1000, int h = 800) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::white);
  img.setDotsPerMeterX(3780);  // 96 dpi
  img.setDotsPerMeterY(3780);
  return img;
}

QImage Render(CVeldDoc& doc, CPlotViewState& st, CXYPlot& plot) {
  QImage img = Blank();
  QPainter dc(&img);
  CPlotDrawing(doc, plot).DrawPlot(dc, img.rect(), st);
  return img;
}

// Every point of every cached curve of every observation well is finite.
bool CachesFinite(CVeldDoc& doc, int* pPoints) {
  *pPoints = 0;
  for (CWell* p : doc.m_observationWells) {
    for (int nKind : {1, 2, 3, 4, 5, 6}) {
      if (!p->SelectCurveArrays(nKind)) continue;
      double x, y;
      for (int i = 0; p->GetCurvePoint(i, x, y); ++i) {
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        ++*pPoints;
      }
    }
  }
  return true;
}

void Save(const QImage& img, const char* pName) {
  QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
  QVERIFY(img.save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/") + QString::fromLatin1(pName)));
}

int DarkPixels(const QImage& img, const QRect& rc) {
  int n = 0;
  for (int y = rc.top(); y <= rc.bottom(); ++y)
    for (int x = rc.left(); x <= rc.right(); ++x)
      if (qGray(img.pixel(x, y)) < 160) ++n;
  return n;
}

// The main window as a view computing its curves sees it: the pump between curve points
// counts its calls and, at call nEscAt, presses ESC (the accelerator's command) or
// reports that the application is quitting.
class CPumpHost : public IVeldViewHost {
public:
  void ClearPlotTypeCombo() override {}
  void AddPlotTypeComboItem(const QString&) override {}
  void SelectPlotTypeComboItem(const QString&) override {}
  void SetMessageText(const QString& strText) override { m_messages << strText; }
  bool GetTracking() const override { return false; }
  void SetTracking(bool) override {}
  bool GetPeekAndPump() const override { return true; }
  int PeekAndPump() override {
    if (++m_nCalls != m_nEscAt) return 1;
    if (m_bQuit) return 0;
    m_pView->OnCommand(ID_VIEW_ESCAPE);
    return 1;
  }

  CVeldView* m_pView = nullptr;
  int m_nCalls = 0;
  int m_nEscAt = -1;  // never
  bool m_bQuit = false;
  QStringList m_messages;
};

// A view of the pumping test's log-log Displacement-Time plot, laid out and updated; the
// pump host, when given, is in place before the update.
struct TestView {
  TestDoc td{DataSet::Pumping};
  CVeldView& Open(CPumpHost* pHost = nullptr) {
    td.doc.m_nPlotType = 1;
    td.doc.m_xLogAxis[1] = td.doc.m_yLogAxis[1] = 1;
    pView = std::make_unique<CVeldView>(td.doc);
    if (pHost) {
      pHost->m_pView = pView.get();
      pView->SetHost(pHost);
    }
    pView->resize(900, 760);
    pView->OnInitialUpdate();
    return *pView;
  }
  std::unique_ptr<CVeldView> pView;
};

// Receives what the pump lets through.
class CKeySink : public QWidget {
public:
  QList<int> m_keys;

protected:
  void keyPressEvent(QKeyEvent* pEvent) override { m_keys << pEvent->key(); }
};

}  // namespace

class PlotDrawingTest : public QObject {
  Q_OBJECT

private slots:
  void everyOfferedPlotTypeRendersWithoutNaN_data() {
    QTest::addColumn<int>("nKind");
    QTest::addColumn<QList<int>>("offered");
    // The plot types the view offers for each: the recovery plots need recovery data, the
    // residual plots a chosen solution, and a slug test has no pumping plots.
    QTest::newRow("pumping test with Theis")
        << static_cast<int>(DataSet::Pumping) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14};
    QTest::newRow("recovery test with Theis")
        << static_cast<int>(DataSet::Recovery) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    QTest::newRow("slug test") << static_cast<int>(DataSet::Slug) << QList<int>{1};
  }
  void everyOfferedPlotTypeRendersWithoutNaN() {
    QFETCH(int, nKind);
    QFETCH(QList<int>, offered);
    TestDoc td(static_cast<DataSet>(nKind));
    CVeldDoc& doc = td.doc;
    for (const int t : offered) {
      CPlotViewState st = StateFor(doc, t);
      st.viewState[3] = 1;
      st.viewState[kPlotShowTheis] = 1;
      st.viewState[9] = 1;
      CXYPlot plot;
      // An SVG writes every coordinate as text: no "nan" or "inf" may reach it.
      QBuffer buffer;
      buffer.open(QIODevice::WriteOnly);
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(1000, 800));
      svg.setViewBox(QRect(0, 0, 1000, 800));
      {
        QPainter dc(&svg);
        CPlotDrawing(doc, plot).DrawPlot(dc, QRect(0, 0, 1000, 800), st);
      }
      const QString strSvg = QString::fromUtf8(buffer.data()).toLower();
      QVERIFY2(!strSvg.contains("nan") && !strSvg.contains("inf"),
               qPrintable(QString("plot type %1").arg(t)));
      int nPoints = 0;
      QVERIFY2(CachesFinite(doc, &nPoints), qPrintable(QString("plot type %1").arg(t)));
      const QImage img = Render(doc, st, plot);
      QVERIFY2(DarkPixels(img, plot.GetPlotRect().adjusted(2, 2, -2, -2)) > 20,
               qPrintable(QString("plot type %1 shows nothing inside its frame").arg(t)));
      // Curves of a chosen solution on the plots that show them.
      if (doc.m_bSolutionChosen && (t == 1 || t == 2 || t == 7 || t == 12 || t == 13 || t == 14))
        QVERIFY2(nPoints > 50, qPrintable(QString("plot type %1: %2 curve points").arg(t).arg(nPoints)));
    }
  }

  // The cached Theis curve of each well is s = Q/(4 pi T) W(r^2 S / 4Tt), point for point,
  // and the log-log picture shows the curve passing through the data.
  void displacementTimeTheisCurveFollowsWOfU() {
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    CPlotViewState st = StateFor(doc, 1, 1, 1);
    QVERIFY(st.bXLog && st.bYLog);
    CXYPlot plot;
    const QImage img = Render(doc, st, plot);
    Save(img, "plot_displacement_time_loglog.png");
    const double radii[] = {60.0, 150.0};
    for (size_t n = 0; n < 2; ++n) {
      CWell& w = *doc.m_observationWells[n];
      QVERIFY(w.SelectCurveArrays(1));
      QVERIFY(w.GetCurvePointCount() >= doc.m_nCurveResolution);
      double x, y;
      int nChecked = 0;
      for (int i = 0; w.GetCurvePoint(i, x, y); ++i) {
        const double s = Theis(radii[n], std::pow(10.0, x), kQ);
        if (s < 1e-6) continue;  // floored far below the axis
        QVERIFY2(std::fabs(y - std::log10(s)) < 1e-5, qPrintable(QString("well %1 t=%2").arg(n).arg(x)));
        ++nChecked;
      }
      QVERIFY(nChecked > 50);
      // Pixel probe: where the curve passes at t = 100 min, the well's curve colour is on the image.
      const QPoint pt = plot.DataToDevice(2.0, std::log10(Theis(radii[n], 100.0, kQ)));
      bool bInk = false;
      for (int dy = -2; dy <= 2 && !bInk; ++dy)
        for (int dx = -2; dx <= 2 && !bInk; ++dx) bInk = qGray(img.pixel(pt.x() + dx, pt.y() + dy)) < 200;
      QVERIFY2(bInk, qPrintable(QString("no curve at t = 100 for well %1").arg(n)));
    }
  }

  // A repaint replays the caches: changing the parameters without a refresh leaves the
  // picture as it was; a refresh moves the curve.
  void drawingReplaysTheCachedCurves() {
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    CPlotViewState st = StateFor(doc, 1, 1, 1);
    CXYPlot plot;
    const QImage first = Render(doc, st, plot);
    QCOMPARE(st.bRecomputeCurves, 0);  // the drawing refreshed and cleared the request
    doc.m_paramValues[1] = 4.0 * kT;
    const QImage replay = Render(doc, st, plot);
    QCOMPARE(replay, first);
    st.bRecomputeCurves = 1;
    const QImage moved = Render(doc, st, plot);
    QVERIFY(moved != first);
    // A refresh alone fills the caches: the number of points is what the curves hold.
    QImage img = Blank();
    QPainter dc(&img);
    CPlotDrawing drawing(doc, plot);
    drawing.Layout(dc, img.rect(), st);
    const int nPoints = drawing.RefreshCurves(st);
    int nCached = 0;
    QVERIFY(CachesFinite(doc, &nCached));
    QCOMPARE(nPoints, nCached);
  }

  // With the finer pumping-period refinement, the curve has a point exactly at the rate
  // change and then steps of 0.1, 0.2, 0.4, ... device units until the regular step.
  void rateChangeGetsItsOwnCurvePoints() {
    TestDoc td(DataSet::Recovery);
    CVeldDoc& doc = td.doc;
    doc.m_nPeriodResolution = 2;
    CPlotViewState st = StateFor(doc, 1, 1, 1);
    CXYPlot plot;
    Render(doc, st, plot);
    CWell& w = *doc.m_observationWells.front();
    QVERIFY(w.SelectCurveArrays(1));
    const double p = (plot.GetXMax() - plot.GetXMin()) / plot.XAxisLength();
    const double dStep = (plot.GetXMax() - plot.GetXMin()) / doc.m_nCurveResolution;
    const double xChange = std::log10(600.0);
    double x, y;
    int i = 0;
    while (w.GetCurvePoint(i, x, y) && x < xChange - 1e-12) ++i;
    QVERIFY(w.GetCurvePoint(i, x, y));
    QCOMPARE(x, xChange);
    double xPrev = x;
    for (double f = 0.1; f * p < dStep; f *= 2) {
      QVERIFY(w.GetCurvePoint(++i, x, y));
      QVERIFY2(std::fabs((x - xPrev) - f * p) < 1e-9 * std::fabs(p), qPrintable(QString("step %1").arg(f)));
      xPrev = x;
    }
    QVERIFY(w.GetCurvePoint(++i, x, y));
    QVERIFY(std::fabs((x - xPrev) - dStep) < 1e-9);
  }

  void derivativeTimePlot() {
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    CPlotViewState st = StateFor(doc, 7, 1, 1);
    CXYPlot plot;
    const QImage img = Render(doc, st, plot);
    Save(img, "plot_derivative_time.png");
    // Late-time derivative of the Theis curve: d s / d ln t -> Q / (4 pi T).
    CWell& w = *doc.m_observationWells.front();
    QVERIFY(w.SelectCurveArrays(6));
    double x, y;
    QVERIFY(w.GetCurvePoint(w.GetCurvePointCount() - 1, x, y));
    const double dLate =
        kQ / (4.0 * std::numbers::pi * kT) * std::exp(-60.0 * 60.0 * kS / (4.0 * kT * std::pow(10.0, x)));
    QVERIFY2(std::fabs(std::pow(10.0, y) / dLate - 1.0) < 2e-3,
             qPrintable(QString::number(std::pow(10.0, y))));
  }

  // Residual-Time: the trend is drawn over the weighted points; with none weighted there
  // is nothing to fit and no line (and no division by zero).
  void residualTimeTrendNeedsAWeightedPoint() {
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    doc.m_paramValues[1] = 0.8 * kT;  // residuals with a visible drift
    CPlotViewState st = StateFor(doc, 3, 0, 0);
    CXYPlot plot;
    const QImage img = Render(doc, st, plot);
    Save(img, "plot_residual_time.png");
    const QRect rc = plot.GetPlotRect();
    const QColor clrTrend = QColor(0, 0, 255);  // the fitted-line colour of a new data set
    auto trendPixels = [&](const QImage& im) {
      int n = 0;
      for (int y = rc.top() + 2; y < rc.bottom() - 1; ++y)
        for (int x = rc.left() + 2; x < rc.right() - 1; ++x)
          if (QColor(im.pixel(x, y)) == clrTrend) ++n;
      return n;
    };
    QVERIFY(trendPixels(img) > rc.width() / 2);
    for (CWell* p : doc.m_observationWells)
      for (int i = 1; i <= p->GetObsCount(); ++i) p->m_dWeights[i] = 0.0;
    st.viewState[0] = 0;
    const QImage none = Render(doc, st, plot);
    QCOMPARE(trendPixels(none), 0);
  }

  // Points of weight 0 take no part in the trend: the line is the least-squares line of
  // the weighted residuals, found on the image where it should be.
  void residualTrendSkipsZeroWeights() {
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    doc.m_paramValues[1] = 0.8 * kT;
    for (CWell* p : doc.m_observationWells)
      for (int i = 1; i <= p->GetObsCount(); ++i)
        if (p->GetObsTime(i) < 50.0) p->m_dWeights[i] = 0.0;  // the early half of the data
    CPlotViewState st = StateFor(doc, 3, 0, 0);
    st.viewState[0] = 0;  // the line alone
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (CWell* p : doc.m_observationWells)
      for (int i = 1; i <= p->GetObsCount(); ++i)
        if (p->m_dWeights[i] > 0) {
          const double x = p->GetObsTime(i), y = p->Residual(i, 0);
          sx += x;
          sy += y;
          sxx += x * x;
          sxy += x * y;
          ++n;
        }
    QVERIFY(n > 4);
    const double b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double a = (sy - b * sx) / n;
    CXYPlot plot;
    const QImage img = Render(doc, st, plot);
    for (const double f : {0.2, 0.5, 0.8}) {
      const double x = plot.GetXMin() + f * (plot.GetXMax() - plot.GetXMin());
      const QPoint pt = plot.DataToDevice(x, a + b * x);
      bool bFound = false;
      for (int dy = -2; dy <= 2; ++dy) bFound |= QColor(img.pixel(pt.x(), pt.y() + dy)) == QColor(0, 0, 255);
      QVERIFY2(bFound, qPrintable(QString("no trend at x = %1").arg(x)));
    }
  }

  // Two family curves by multipliers: the family parameter (here S) times the minimum and
  // the maximum multiplier, each the Theis curve of that storativity.
  void familyCurvesUseTheMultipliers() {
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    doc.m_nFamilyParam = 2;
    doc.m_nFamilyMode = 1;
    doc.m_dFamilyLowerMultiplier = 0.5;
    doc.m_dFamilyUpperMultiplier = 2.0;
    CPlotViewState st = StateFor(doc, 1, 1, 1);
    st.viewState[3] = 1;
    CXYPlot plot;
    Render(doc, st, plot);
    QCOMPARE(doc.m_paramValues[2], kS);  // the parameter is given back
    CWell& w = *doc.m_observationWells.front();
    for (const auto& [nKind, dFactor] : {std::pair{2, 0.5}, std::pair{3, 2.0}}) {
      QVERIFY(w.SelectCurveArrays(nKind));
      QVERIFY(w.GetCurvePointCount() > 50);
      double x, y;
      for (int i = 0; w.GetCurvePoint(i, x, y); ++i) {
        const double t = std::pow(10.0, x);
        const double s = kQ / (4.0 * std::numbers::pi * kT) * E1(60.0 * 60.0 * kS * dFactor / (4.0 * kT * t));
        if (s > 1e-6)
          QVERIFY2(std::fabs(y - std::log10(s)) < 1e-5,
                   qPrintable(QString("kind %1 t=%2").arg(nKind).arg(t)));
      }
    }
  }

  // Zoom 2 doubles the side of the screen plot, which stays square.
  void zoomDoublesTheSquare() {
    TestDoc td(DataSet::Pumping);
    CPlotViewState st = StateFor(td.doc, 1, 1, 1);
    CXYPlot plot;
    QImage img = Blank();
    QPainter dc(&img);
    CPlotDrawing drawing(td.doc, plot);
    drawing.Layout(dc, QRect(0, 0, 1000, 500), st);
    const QRect one = plot.GetPlotRect();
    st.dZoom = 2.0;
    drawing.Layout(dc, QRect(0, 0, 1000, 500), st);
    const QRect two = plot.GetPlotRect();
    QCOMPARE(one.width() - 1, 300);  // 0.6 of the target's height
    QCOMPARE(one.height(), one.width());
    QCOMPARE(two.width() - 1, 600);
    QCOMPARE(two.height(), two.width());
    QCOMPARE(two.topLeft(), one.topLeft());
  }

  // A printed page shows the curves of the screen: printing never evaluates, even when a
  // recomputation is pending.
  void printingReplaysTheScreenCurves() {
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    CPlotViewState st = StateFor(doc, 1, 1, 1);
    CXYPlot plot;
    Render(doc, st, plot);
    CWell& w = *doc.m_observationWells.front();
    QVERIFY(w.SelectCurveArrays(1));
    std::vector<double> before;
    double x, y;
    for (int i = 0; w.GetCurvePoint(i, x, y); ++i) before.push_back(y);
    doc.m_paramValues[1] = 3.0 * kT;
    st.bRecomputeCurves = 1;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("plot.pdf")));
    {
      QPainter dc(&printer);
      CPlotDrawing(doc, plot).DrawPlot(dc, printer.pageLayout().paintRectPixels(printer.resolution()), st);
    }
    QCOMPARE(st.bRecomputeCurves, 0);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("plot.pdf"))).size() > 1000);
    QVERIFY(w.SelectCurveArrays(1));
    std::vector<double> after;
    for (int i = 0; w.GetCurvePoint(i, x, y); ++i) after.push_back(y);
    QCOMPARE(after, before);
    QVERIFY(plot.GetPlotRect().width() > 2000);  // laid out in printer dots
  }

  // The data-set view computes its curves after an update, outside any paint, and
  // paints its plot mode through the plot drawing, which then only replays them.
  void viewPaintsThePlotOfItsMode() {
    TestView tv;
    CVeldDoc& doc = tv.td.doc;
    CVeldView& view = tv.Open();
    QCOMPARE(view.GetRecomputeCurves(), 1);
    QCOMPARE(doc.m_observationWells.front()->GetCurvePointCount(1), 0);
    QCoreApplication::processEvents();  // no paint: the view is not shown
    QCOMPARE(view.GetRecomputeCurves(), 0);
    QVERIFY(doc.m_observationWells.front()->GetCurvePointCount(1) > 50);
    const QImage img = view.grab().toImage();
    Save(img, "view_displacement_time.png");
    const QRect rc = view.GetPlot().GetPlotRect();
    QVERIFY(rc.width() > 100 && rc.width() == rc.height());
    QVERIFY(DarkPixels(img, rc.adjusted(3, 3, -3, -3)) > 200);
  }

  // ESC pressed while the view refreshes its curves stops the computation at once. The
  // curve cut short and the curves not reached are left empty, never replayed as they
  // were (half filled, or from the parameters before); Type curve(s) goes off with the
  // message saying how to turn it on, and turning it on computes the curves anew.
  void escStopsTheCurveRefresh_data() {
    QTest::addColumn<int>("nStopWell");  // the observation well being computed at the stop
    QTest::addColumn<bool>("bQuit");
    QTest::newRow("ESC in the first well") << 0 << false;
    QTest::newRow("ESC in the second well") << 1 << false;
    QTest::newRow("application quitting") << 0 << true;
  }
  void escStopsTheCurveRefresh() {
    QFETCH(int, nStopWell);
    QFETCH(bool, bQuit);
    TestView tv;
    TestDoc& td = tv.td;
    CVeldDoc& doc = td.doc;
    CPumpHost host;
    CVeldView& view = tv.Open(&host);
    QCoreApplication::processEvents();  // the whole curves of the first parameters
    CWell& w0 = *doc.m_observationWells[0];
    CWell& w1 = *doc.m_observationWells[1];
    const int nFull = w0.GetCurvePointCount(1);
    QVERIFY(nFull > 50);
    QCOMPARE(w1.GetCurvePointCount(1), nFull);
    QCOMPARE(host.m_nCalls, 2 * (nFull - 1));  // between the points of each well
    QCOMPARE(host.m_messages.first(), QString::fromUtf8(kMsgCancelTypeCurves));
    QCOMPARE(host.m_messages.last(), QString());

    // New parameters; the stop comes ten points into well nStopWell.
    doc.m_paramValues[1] = 3.0 * kT;
    host.m_nCalls = 0;
    host.m_nEscAt = nStopWell * (nFull - 1) + 10;
    host.m_bQuit = bQuit;
    host.m_messages.clear();
    const size_t nBoxes = td.ui.Messages().size();
    view.OnViewRefresh();
    QCoreApplication::processEvents();
    QCOMPARE(host.m_nCalls, host.m_nEscAt);  // no point computed after the stop
    QCOMPARE(w0.GetCurvePointCount(1), nStopWell > 0 ? nFull : 0);
    QCOMPARE(w1.GetCurvePointCount(1), 0);
    QCOMPARE(view.GetAbort(), 0);
    QCOMPARE(view.GetRecomputeCurves(), 0);
    QCOMPARE(host.m_messages.first(), QString::fromUtf8(kMsgCancelTypeCurves));
    QCOMPARE(host.m_messages.last(), QString());
    // A paint replays what is left without computing again.
    const QImage img = view.grab().toImage();
    QVERIFY(!img.isNull());
    QCOMPARE(w1.GetCurvePointCount(1), 0);
    if (bQuit) {
      QCOMPARE(td.ui.Messages().size(), nBoxes);
      QCOMPARE(view.GetViewState(kStateTypeCurvesShown), 1);
      return;
    }
    QCOMPARE(td.ui.Messages().size(), nBoxes + 1);
    const MessageRequest& box = td.ui.Messages().back();
    QCOMPARE(QString::fromStdString(box.strText), QString::fromUtf8(kMsgTypeCurvesDisabled));
    QCOMPARE(QString::fromStdString(box.GetCaption()), QString::fromUtf8(kAppTitle));
    QVERIFY(box.nButtons == MsgButtons::Ok);
    QCOMPARE(view.GetViewState(kStateTypeCurvesShown), 0);
    QCOMPARE(doc.m_viewOptions[kStateTypeCurvesShown], 0);

    // Ctrl-T brings the curves back, computed for the new parameters.
    double x = 0, y = 0, yOld = 0;
    host.m_nEscAt = -1;
    view.OnCommand(ID_VIEW_TYPE_CURVES);
    QCoreApplication::processEvents();
    QCOMPARE(view.GetViewState(kStateTypeCurvesShown), 1);
    QCOMPARE(w0.GetCurvePointCount(1), nFull);
    QCOMPARE(w1.GetCurvePointCount(1), nFull);
    QVERIFY(w1.SelectCurveArrays(1) && w1.GetCurvePoint(nFull - 1, x, y));
    const double tLast = std::pow(10.0, x);
    yOld = std::log10(Theis(150.0, tLast, kQ));
    QVERIFY(std::fabs(y - yOld) > 0.1);  // not the curve of the first transmissivity
  }

  // The pump lets ESC through to its accelerator and drops every other keystroke.
  void pumpPassesOnlyEsc() {
    CKeySink sink;
    for (int nKey : {int(Qt::Key_A), int(Qt::Key_Escape), int(Qt::Key_Return)})
      QCoreApplication::postEvent(&sink, new QKeyEvent(QEvent::KeyPress, nKey, Qt::NoModifier));
    QCOMPARE(PumpMessagesCheckEsc(true), 1);
    QCOMPARE(sink.m_keys, QList<int>{Qt::Key_Escape});
    QCoreApplication::postEvent(&sink, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    QCoreApplication::processEvents();  // outside the pump keys arrive again
    QCOMPARE(sink.m_keys, (QList<int>{Qt::Key_Escape, Qt::Key_A}));
  }

  // Keys typed in a window during the pump: ESC fires its accelerator, another key's
  // accelerator (Ctrl+T) does not, and a plain key is lost.
  void pumpFiresOnlyTheEscAccelerator() {
    CKeySink sink;
    int nEsc = 0, nCtrlT = 0;
    QAction esc(&sink), ctrlT(&sink);
    esc.setShortcut(QKeySequence(Qt::Key_Escape));
    ctrlT.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    sink.addAction(&esc);
    sink.addAction(&ctrlT);
    connect(&esc, &QAction::triggered, [&] { ++nEsc; });
    connect(&ctrlT, &QAction::triggered, [&] { ++nCtrlT; });
    sink.show();
    sink.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sink));
    sink.setFocus();
    // Posted key presses look for their accelerator first, as typed keys do.
    auto type = [&](int nKey, Qt::KeyboardModifiers mods) {
      for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(&sink, new QKeyEvent(t, nKey, mods));
    };
    type(Qt::Key_T, Qt::ControlModifier);
    type(Qt::Key_A, Qt::NoModifier);
    type(Qt::Key_Escape, Qt::NoModifier);
    QCOMPARE(PumpMessagesCheckEsc(true), 1);
    QCOMPARE(nEsc, 1);
    QCOMPARE(nCtrlT, 0);
    QVERIFY(sink.m_keys.isEmpty());
  }

  // During the pump a window's close box is refused, while a close the program asks
  // for (a dialog's ending) still closes the window.
  void pumpRefusesOnlyTheCloseBox() {
    CKeySink sink;
    sink.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sink));
    // The close box reaches the window's QWindow, which closes the widget from there.
    QCoreApplication::postEvent(sink.windowHandle(), new QCloseEvent);
    QCOMPARE(PumpMessagesCheckEsc(true), 1);
    QVERIFY(sink.isVisible());
    QMetaObject::invokeMethod(&sink, [&] { sink.close(); }, Qt::QueuedConnection);
    QCOMPARE(PumpMessagesCheckEsc(false), 1);
    QVERIFY(!sink.isVisible());
  }

  // Unconfined solutions show a second Theis curve, the one of the specific yield (their
  // late time), beside the Theis curve of their storativity; other codes show one.
  void secondTheisCurveAtTheSpecificYield_data() {
    AddCodeRows({{"Neuman 3/3", 0x30003, true},
                 {"Moench 3/6", 0x30006, true},
                 {"3/12", 0x3000C, true},
                 {"3/15", 0x3000F, true},
                 {"Streltsova 3/5", 0x30005, false}});
  }
  void secondTheisCurveAtTheSpecificYield() {
    QFETCH(uint, nCode);
    QFETCH(bool, bSecond);
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    ChooseStandIn(td, nCode, kUnconfinedRows, {kT, kS, kSy, 0.01});
    CPlotViewState st = StateFor(doc, 1, 1, 1);
    st.viewState[kPlotShowTheis] = 1;
    CXYPlot plot;
    Render(doc, st, plot);
    QCOMPARE(doc.m_paramValues[2], kS);  // the record is left as it was
    const double radii[] = {60.0, 150.0};
    for (size_t n = 0; n < 2; ++n) {
      const double r = radii[n];
      const int nFirst = CompareCurve(doc, n, 4, true, [&](double t) { return Theis(r, t, kQ); });
      QVERIFY2(nFirst > 50, qPrintable(QString("well %1: %2").arg(n).arg(nFirst)));
      const int nLate = CompareCurve(doc, n, 5, true, [&](double t) {
        return kQ / (4.0 * std::numbers::pi * kT) * E1(r * r * kSy / (4.0 * kT * t));
      });
      if (bSecond)
        QVERIFY2(nLate > 50, qPrintable(QString("well %1: %2").arg(n).arg(nLate)));
      else
        QCOMPARE(doc.m_observationWells[n]->GetCurvePointCount(5), 0);
    }
  }

  // The uniform-flux vertical fracture compares with the anisotropic Theis curve of its
  // own Ky/Kx at the angle 0: s = Q / (4 pi T sqrt(Ky/Kx)) W(r^2 S / 4Tt) on the x axis.
  void fractureComparesWithAnisotropicTheis() {
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    const double dRatio = 4.0;
    ChooseStandIn(td, 0x40003, kFractureRows, {kT, kS, dRatio, 50.0});
    CPlotViewState st = StateFor(doc, 1, 1, 1);
    st.viewState[kPlotShowTheis] = 1;
    CXYPlot plot;
    Render(doc, st, plot);
    QCOMPARE(doc.m_paramValues[4], 50.0);
    const int nChecked = CompareCurve(doc, 0, 4, true, [&](double t) {
      return kQ / (4.0 * std::numbers::pi * kT * std::sqrt(dRatio)) * E1(60.0 * 60.0 * kS / (4.0 * kT * t));
    });
    QVERIFY2(nChecked > 50, qPrintable(QString::number(nChecked)));
    QCOMPARE(doc.m_observationWells[0]->GetCurvePointCount(5), 0);
  }

  // Radial Flow shows the Cooper-Jacob line, s = Q/(4 pi T) ln(4 e^-gamma T t / r^2 S), and for
  // the unconfined codes that list it the second line of the specific yield as well, drawn
  // like the first in the well's curve colour.
  void radialFlowSecondLineAtTheSpecificYield_data() {
    AddCodeRows({{"Neuman 3/3", 0x30003, true}, {"Moench 3/6", 0x30006, true}, {"3/12", 0x3000C, false}});
  }
  void radialFlowSecondLineAtTheSpecificYield() {
    QFETCH(uint, nCode);
    QFETCH(bool, bSecond);
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    // The document draws the Cooper-Jacob line of its code: a stand-in serves until the
    // class is in the build.
    if (!doc.FindSolution(0x10002))
      QVERIFY(doc.m_solutions.Install(std::make_unique<CStandInSolution>(0x10002, kLineRows)));
    ChooseStandIn(td, nCode, kUnconfinedRows, {kT, kS, kSy, 0.01});
    CPlotViewState st = StateFor(doc, 10, 1, 0);
    st.viewState[0] = 0;  // the lines alone
    CXYPlot plot;
    const QImage img = Render(doc, st, plot);
    auto line = [&](double r, double S) {
      return [=](double t) {
        return kQ / (4.0 * std::numbers::pi * kT) *
               std::log(4.0 * std::exp(-std::numbers::egamma) * kT * t / (r * r * S));
      };
    };
    QVERIFY(CompareCurve(doc, 0, 1, false, line(60.0, kS)) > 50);
    if (!bSecond) {
      QCOMPARE(doc.m_observationWells[0]->GetCurvePointCount(5), 0);
      return;
    }
    QVERIFY(CompareCurve(doc, 0, 5, false, line(60.0, kSy)) > 50);
    QVERIFY(CompareCurve(doc, 1, 5, false, line(150.0, kSy)) > 50);
    // On the image: the second line at t = 100 min, in the well's curve colour.
    const CWell& w = *doc.m_observationWells[0];
    const QColor clrCurve = QColorFromRef(w.m_typeCurve.clrColor);
    const double y = line(60.0, kSy)(100.0);
    QVERIFY(y > plot.GetYMin() && y < plot.GetYMax());
    const QPoint pt = plot.DataToDevice(2.0, y);
    bool bInk = false;
    for (int dy = -2; dy <= 2 && !bInk; ++dy)
      for (int dx = -2; dx <= 2 && !bInk; ++dx)
        bInk = QColor(img.pixel(pt.x() + dx, pt.y() + dy)) == clrCurve;
    QVERIFY(bInk);
  }

  // The view hands its matching mode to the drawing: the straight-line modes 2 and 4 show
  // a dotted line at each well's valid time r^2 S / (4 T u_c), the other modes none.
  void validTimeLinesInTheStraightLineModes_data() {
    QTest::addColumn<int>("nMode");
    QTest::addColumn<bool>("bLines");
    QTest::newRow("type curves") << 1 << false;
    QTest::newRow("straight line 2") << 2 << true;
    QTest::newRow("quick Neuman") << 3 << false;
    QTest::newRow("straight line 4") << 4 << true;
  }
  void validTimeLinesInTheStraightLineModes() {
    QFETCH(int, nMode);
    QFETCH(bool, bLines);
    TestView tv;
    CVeldDoc& doc = tv.td.doc;
    CVeldView& view = tv.Open();
    view.SetViewState(kStateDataShown, 0);
    view.SetViewState(kStateTypeCurvesShown, 0);
    view.SetViewState(kPlotShowValidTime, 1);
    view.SetMatchMode(nMode);
    const QImage img = view.grab().toImage();
    const CXYPlot& plot = view.GetPlot();
    const QRect rc = plot.GetPlotRect();
    const QColor clrLine = QColorFromRef(doc.m_curveColors[3]);  // the fitted-line colour
    for (const double r : {60.0, 150.0}) {
      const double tValid = r * r * kS / (4.0 * kT * doc.m_dCriticalU);
      const int x = plot.DataToDevice(std::log10(tValid), plot.GetYMin()).x();
      int nInk = 0;
      for (int y = rc.top() + 2; y < rc.bottom() - 1; ++y)
        for (int dx = -1; dx <= 1; ++dx) nInk += QColor(img.pixel(x + dx, y)) == clrLine;
      if (bLines)
        QVERIFY2(nInk > rc.height() / 4, qPrintable(QString("r = %1: %2").arg(r).arg(nInk)));
      else
        QCOMPARE(nInk, 0);
    }
  }

  // The y-axis title of a printed plot follows the data set's page setup: rotated, or
  // stacked, or rotated by force.
  void printedYTitleFollowsThePageSetup_data() {
    QTest::addColumn<int>("bRotate");
    QTest::addColumn<int>("bForce");
    QTest::newRow("rotate") << 1 << 0;
    QTest::newRow("stacked") << 0 << 0;
    QTest::newRow("forced") << 0 << 1;
  }
  void printedYTitleFollowsThePageSetup() {
    QFETCH(int, bRotate);
    QFETCH(int, bForce);
    TestDoc td(DataSet::Pumping);
    CVeldDoc& doc = td.doc;
    doc.m_bRotateYLabel = bRotate;
    CPlotViewState st = StateFor(doc, 1, 1, 1);
    st.bForceYLabelRotation = bForce;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("plot.pdf")));
    CXYPlot plot;
    QPainter dc(&printer);
    CPlotDrawing(doc, plot).Layout(dc, printer.pageLayout().paintRectPixels(printer.resolution()), st);
    QCOMPARE(plot.GetRotateYTitle(), bRotate);
    QCOMPARE(plot.GetForceYTitleRotation(), bForce);
  }

  void normalQuantileMatchesTheNormalDistribution_data() {
    QTest::addColumn<unsigned>("i");
    QTest::addColumn<unsigned>("n");
    QTest::addColumn<double>("z");
    // Phi^-1 of the plotting position i / (n + 1).
    QTest::newRow("median") << 5u << 9u << 0.0;
    QTest::newRow("97.5 %") << 39u << 39u << 1.959964;
    QTest::newRow("2.5 %") << 1u << 39u << -1.959964;
    QTest::newRow("84.13 %") << 8413u << 9999u << 0.999815;
    QTest::newRow("0.1 %") << 1u << 999u << -3.090232;
  }
  void normalQuantileMatchesTheNormalDistribution() {
    QFETCH(unsigned, i);
    QFETCH(unsigned, n);
    QFETCH(double, z);
    QVERIFY2(std::fabs(NormalQuantileForRank(i, n) - z) < 4.5e-4,
             qPrintable(QString::number(NormalQuantileForRank(i, n))));
  }
};

QTEST_MAIN(PlotDrawingTest)
#include "plot_drawing_test.moc"

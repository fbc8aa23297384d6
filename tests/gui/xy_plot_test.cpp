// The plot engine on QImage devices: axis layout, labels, ticks found by pixel probes,
// exact clipping, dashes and widths at two resolutions, the guards against unusable
// axes and coordinates, and a sample log-log plot written as a PNG to look at.
#include "gui/views/xy_plot.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <vector>

#include "platform/numeric_guards.h"

using namespace veld;

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kBlue = 0xFF0000;  // 0x00BBGGRR

QImage Blank(int w, int h, int nDpi = 96) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::white);
  const int nDpm = static_cast<int>(std::lround(nDpi / 0.0254));
  img.setDotsPerMeterX(nDpm);
  img.setDotsPerMeterY(nDpm);
  return img;
}

bool Dark(const QImage& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return false;
  return qGray(img.pixel(x, y)) < 128;
}

// Number of dark pixels anywhere outside the rectangle (edges included in it).
int DarkOutside(const QImage& img, const QRect& rc) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (!rc.contains(x, y) && Dark(img, x, y)) ++n;
  return n;
}

// Bounding box of the dark pixels inside a region.
QRect InkBox(const QImage& img, const QRect& region) {
  QRect box;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (Dark(img, x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// Lengths of the alternating dark and light runs along row y from x0 (first run dark).
std::vector<int> Runs(const QImage& img, int y, int x0, int x1) {
  std::vector<int> runs;
  bool bDark = true;
  int n = 0;
  for (int x = x0; x <= x1; ++x) {
    if (Dark(img, x, y) == bDark) {
      ++n;
    } else {
      runs.push_back(n);
      bDark = !bDark;
      n = 1;
    }
  }
  runs.push_back(n);
  return runs;
}

// Dark pixels in column x around y0 (the thickness of a horizontal line).
int Thickness(const QImage& img, int x, int y0) {
  int n = 0;
  for (int y = y0 - 20; y <= y0 + 20; ++y) n += Dark(img, x, y) ? 1 : 0;
  return n;
}

// E1(u), the Theis well function W(u).
double WellFunction(double u) {
  return -std::expint(-u);
}

}  // namespace

class XYPlotTest : public QObject {
  Q_OBJECT

private slots:
  // Logarithmic limits 3 and 500: decades 10^0..10^3 with minor ticks at 2..9 times
  // each decade's start, found in the layout and on the image.
  void logAxisRunsOverWholeDecades() {
    CXYPlot plot;
    plot.SetPlotRect(60, 20, 360, 320, 0);
    plot.SetXAxis(3, 500, 5, 9, 1, 1, 0);
    plot.SetYAxis(0, 1, 4, 0, 1, 0, 0);
    QCOMPARE(plot.GetXMin(), 0.0);
    QCOMPARE(plot.GetXMax(), 3.0);
    const CAxisLayout& ax = plot.XLayout();
    QCOMPARE(ax.nIntervals, 3);
    QCOMPARE(ax.majorTicks, (std::vector<int>{plot.XToDevice(1), plot.XToDevice(2)}));
    std::vector<int> minor;
    for (int m = 0; m < 3; ++m)
      for (int j = 2; j <= 9; ++j) minor.push_back(plot.XToDevice(m + std::log10(j)));
    QCOMPARE(ax.minorTicks, minor);
    QStringList texts;
    std::vector<int> exponents;
    for (const CTickLabel& label : ax.labels) {
      texts << label.strText;
      exponents.push_back(label.nExponent);
    }
    QCOMPARE(texts, (QStringList{"1.", "10.", "100.", "1000."}));
    QCOMPARE(exponents, (std::vector<int>{0, 1, 2, 3}));

    // On the image: minor ticks (300/75 = 4 long) up from the bottom edge, none between.
    QImage img = Blank(420, 360);
    QPainter dc(&img);
    plot.DrawFrame(dc, 1, 1);
    plot.DrawTicks(dc, 1);
    dc.end();
    for (int j = 2; j <= 9; ++j) {
      const int x = plot.XToDevice(std::log10(j));
      QVERIFY2(Dark(img, x, 318) && Dark(img, x, 22), qPrintable(QString("minor tick %1").arg(j)));
    }
    QVERIFY(!Dark(img, plot.XToDevice(std::log10(1.5)), 318));
    QVERIFY(Dark(img, plot.XToDevice(1), 314));  // major: 8 long
    QVERIFY(!Dark(img, plot.XToDevice(std::log10(2)), 314));

    // With 5 minor subdivisions the ticks stand at 2, 3, 4 and 5 times.
    plot.SetXAxis(3, 500, 5, 5, 1, 1, 0);
    QCOMPARE(plot.XLayout().minorTicks.size(), std::size_t{12});
    QCOMPARE(plot.XLayout().minorTicks[3], plot.XToDevice(std::log10(5)));
  }

  // A symbol outside the limits as passed is not drawn; a segment ending there is, as far
  // as the decade-rounded axis reaches.
  void symbolsKeepToTheLimitsSegmentsToTheAxis() {
    CXYPlot plot;
    plot.SetPlotRect(20, 20, 320, 220, 0);
    plot.SetXAxis(3, 500, 0, 9, 1, 1, 0);
    plot.SetYAxis(0, 10, 5, 0, 1, 0, 0);
    QImage img = Blank(340, 240);
    const QImage blank = img;
    QPainter dc(&img);
    plot.SetClip(dc, kClipComputed);
    for (double x : {2.0, 700.0}) plot.DrawSymbolAtData(dc, x, 5, kSymbolSquare, kBlack, 3, 1);
    QCOMPARE(img, blank);
    plot.DrawSymbolAtData(dc, 3, 5, kSymbolSquare, kBlack, 3, 1);
    QVERIFY(img != blank);
    dc.setPen(CXYPlot::MakePen(&img, kPenSolid, 1, kBlack));
    plot.DrawLineData(dc, std::log10(3), 2, std::log10(700), 2);
    dc.end();
    QVERIFY(Dark(img, plot.XToDevice(std::log10(690)), plot.YToDevice(2)));
  }

  void linearTickLabels_data() {
    QTest::addColumn<double>("dMin");
    QTest::addColumn<double>("dMax");
    QTest::addColumn<int>("nIntervals");
    QTest::addColumn<int>("nLabelStep");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("every second") << -1.0 << 1.0 << 4 << 2 << QStringList{"-1.", "0.", "1."};
    QTest::newRow("rounding below zero") << -0.3 << 0.3 << 6 << 3 << QStringList{"-0.3", "0.", "0.3"};
    QTest::newRow("rounding above zero") << -3.3 << 3.3 << 6 << 3 << QStringList{"-3.3", "0.", "3.3"};
    QTest::newRow("negative zero") << -0.0 << 2.0 << 2 << 1 << QStringList{"0.", "1.", "2."};
    QTest::newRow("tiny axis keeps its labels")
        << 1e-16 << 4e-16 << 3 << 1 << QStringList{"1.0E-16", "2.0E-16", "3.0E-16", "4.0E-16"};
    QTest::newRow("label step 0 counts as 1") << 0.0 << 2.0 << 2 << 0 << QStringList{"0.", "1.", "2."};
  }
  void linearTickLabels() {
    QFETCH(double, dMin);
    QFETCH(double, dMax);
    QFETCH(int, nIntervals);
    QFETCH(int, nLabelStep);
    QFETCH(QStringList, texts);
    CXYPlot plot;
    plot.SetPlotRect(0, 0, 400, 400, 0);
    plot.SetYAxis(dMin, dMax, nIntervals, 0, nLabelStep, 0, 0);
    QStringList got;
    for (const CTickLabel& label : plot.YLayout().labels) got << label.strText;
    QCOMPARE(got, texts);
  }

  // Emulated dashes are a twentieth of an inch; styled pens keep their dash length in
  // inches; pen widths and fonts grow with the resolution.
  void dashesWidthsAndFontsScaleWithResolution() {
    struct Case {
      int nDpi;
      int nEmulated;   // dash and gap of the emulated dashes, in dots
      double dStyled;  // dash of the dashed pen style, in dots
      int nWidth;      // a width-1 pen, in dots
    };
    std::vector<int> fontHeights;
    for (const Case& c : {Case{96, 4, 18, 1}, Case{600, 30, 112.5, 6}}) {
      QImage img = Blank(1200, 300, c.nDpi);
      CXYPlot plot;
      plot.SetPlotRect(10, 10, 1190, 290, 0);
      plot.SetXAxis(0, 1, 1, 0, 1, 0, 0);
      plot.SetYAxis(0, 1, 1, 0, 1, 0, 0);
      QPainter dc(&img);
      dc.setPen(CXYPlot::MakePen(&img, kPenSolid, 1, kBlack));
      plot.DrawDashedDevice(dc, 20, 50, 1000, 50);
      plot.DrawDashedDevice(dc, 30, 70, 30, 70);  // zero length: nothing
      plot.DrawLineDeviceStyled(dc, 20, 100, 1000, 100, kPenDash, 1, kBlack);
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPointSize(9);
      dc.setFont(CXYPlot::DeviceFont(font, &img));
      dc.drawText(QPoint(20, 250), QStringLiteral("Hg"));
      dc.end();

      const std::vector<int> runs = Runs(img, 50, 20, 200);
      QVERIFY2(std::abs(runs[0] - c.nEmulated) <= 1 && std::abs(runs[1] - c.nEmulated) <= 1,
               qPrintable(QString("%1 dpi: dash %2, gap %3").arg(c.nDpi).arg(runs[0]).arg(runs[1])));
      QVERIFY(InkBox(img, QRect(25, 65, 10, 10)).isNull());
      const std::vector<int> styled = Runs(img, 100, 20, 400);
      QVERIFY2(std::fabs(styled[0] - c.dStyled) <= 2,
               qPrintable(QString("%1 dpi: styled dash %2").arg(c.nDpi).arg(styled[0])));
      QCOMPARE(Thickness(img, 21, 100), c.nWidth);
      fontHeights.push_back(InkBox(img, QRect(15, 150, 500, 140)).height());
    }
    // Below 20 dpi a twentieth of an inch is under one dot: dashes of one dot, not an endless walk.
    QImage coarse = Blank(100, 20, 10);
    QPainter dc(&coarse);
    dc.setPen(CXYPlot::MakePen(&coarse, kPenSolid, 1, kBlack));
    CXYPlot().DrawDashedDevice(dc, 10, 10, 20, 10);
    dc.end();
    QCOMPARE(Runs(coarse, 10, 10, 13), (std::vector<int>{1, 1, 1, 1}));

    const double dRatio = static_cast<double>(fontHeights[1]) / fontHeights[0];
    QVERIFY2(dRatio > 5.5 && dRatio < 7.0, qPrintable(QString("font ratio %1").arg(dRatio)));
  }

  // A curve leaving the plot is cut at the edge, not dropped: it reaches the edge and
  // nothing lies beyond it, in computed and in region clipping alike.
  void curveCrossingTheEdgeIsDrawnUpToTheEdge() {
    for (const int nMode : {kClipComputed, kClipRegion}) {
      CXYPlot plot;
      plot.SetPlotRect(50, 50, 250, 250, 0);
      plot.SetXAxis(0, 100, 4, 0, 1, 0, 0);
      plot.SetYAxis(0, 100, 4, 0, 1, 0, 0);
      QImage img = Blank(300, 300);
      QPainter dc(&img);
      dc.setPen(CXYPlot::MakePen(&img, kPenSolid, 1, kBlack));
      plot.SetClip(dc, nMode);
      plot.DrawLineData(dc, 50, 50, 150, 80);  // out through the right edge
      // Device segment from the corner region below left, entering through the bottom edge.
      plot.DrawLineDevice(dc, 40, 290, 120, 170);
      plot.SetClip(dc, kClipOff);
      dc.end();
      const QString strMode = QString::number(nMode);
      QCOMPARE(DarkOutside(img, plot.GetPlotRect()), 0);
      const int yAtEdge = plot.YToDevice(50 + 30 * 50.0 / 100);  // on the line at x = 100
      QVERIFY2(Dark(img, 250, yAtEdge) || Dark(img, 250, yAtEdge - 1) || Dark(img, 250, yAtEdge + 1),
               qPrintable(strMode));
      QVERIFY2(Dark(img, 100, 200), qPrintable(strMode));  // on 40,290 - 120,170
      QVERIFY2(Dark(img, 67, 249) || Dark(img, 67, 250) || Dark(img, 66, 250), qPrintable(strMode));
    }
  }

  // An SVG device ignores clip regions, so metafile-like output relies on computed
  // clipping: every stroke it writes, arcs of circle symbols included, stays in the rectangle.
  void computedClippingKeepsVectorOutputInside() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(300, 300));
    svg.setViewBox(QRect(0, 0, 300, 300));
    CXYPlot plot;
    plot.SetPlotRect(50, 50, 250, 250, 0);
    plot.SetXAxis(0, 100, 4, 0, 1, 0, 0);
    plot.SetYAxis(0, 100, 4, 0, 1, 0, 0);
    QPainter dc(&svg);
    dc.setPen(CXYPlot::MakePen(&svg, kPenSolid, 1, kBlack));
    plot.SetClip(dc, kClipComputed);
    for (int i = 0; i < 60; ++i) {  // a wave that leaves through the top and the bottom edge
      const double x0 = -10 + i * 2.0, x1 = x0 + 2;
      plot.DrawLineData(dc, x0, 50 + 80 * std::sin(x0 / 8), x1, 50 + 80 * std::sin(x1 / 8));
    }
    plot.DrawDashedData(dc, -20, 30, 130, 110);
    plot.DrawLineStyled(dc, 90, -10, 110, 120, kPenDashDot, 1, kBlue);
    for (int nCode : {kSymbolCircle, kSymbolSquareDiagonals, kSymbolDiamond, kSymbolTriangle, kSymbolPlus}) {
      plot.DrawSymbolAtData(dc, 1, 50, nCode, kBlack, 8, 1);
      plot.DrawSymbolAtData(dc, 99, 99, nCode, kBlack, 8, 1);
    }
    plot.SetClip(dc, kClipOff);
    dc.end();

    const QString strSvg = QString::fromUtf8(buffer.data());
    static const QRegularExpression attribute(QStringLiteral("(?:points|d)=\"([^\"]*)\""));
    static const QRegularExpression pair(QStringLiteral("(-?[0-9.]+),(-?[0-9.]+)"));
    int nPoints = 0;
    for (const auto& a : attribute.globalMatch(strSvg)) {
      for (const auto& p : pair.globalMatch(a.captured(1))) {
        const double x = p.captured(1).toDouble(), y = p.captured(2).toDouble();
        QVERIFY2(x >= 49.99 && x <= 250.01 && y >= 49.99 && y <= 250.01, qPrintable(p.captured(0)));
        ++nPoints;
      }
    }
    QVERIFY(nPoints > 100);
  }

  // Only a printer counts as printing: there the frame has no bevel, ticks are drawn
  // whatever the clip, and a y title that is not to rotate is stacked.
  void printerIsRecognised() {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("plot.pdf")));
    QImage img = Blank(10, 10);
    QPainter onImage(&img);
    QVERIFY(!CXYPlot::IsPrinting(onImage));
    onImage.end();
    {
      QPainter dc(&printer);
      QVERIFY(CXYPlot::IsPrinting(dc));
      CXYPlot plot;
      plot.SetShadow(1);
      plot.SetPlotRect(800, 400, 3800, 3400, 0);
      plot.SetXAxis(1, 1000, 3, 9, 1, 1, 1);
      plot.SetYAxis(0, 5, 5, 2, 1, 0, 2);
      plot.SetLabelOptions(0, 0);
      const QFont font(QStringLiteral("DejaVu Sans"), 10);
      plot.DrawFrame(dc, 1, 0);
      plot.DrawTicks(dc, 1);
      plot.DrawTickLabels(dc, font, kBlack, 0);
      plot.DrawAxisTitles(dc, QStringLiteral("Time (min)"), QStringLiteral("s^2"), font, kBlack);
      QVERIFY(plot.GetLabelsLeft() < 800);
    }
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("plot.pdf"))).size() > 0);
  }

  void clipLineDevice_data() {
    QTest::addColumn<QLine>("segment");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QLine>("clipped");
    QTest::newRow("inside") << QLine(60, 60, 200, 100) << false << QLine(60, 60, 200, 100);
    QTest::newRow("both left") << QLine(0, 60, 40, 200) << true << QLine();
    QTest::newRow("through both sides") << QLine(0, 100, 300, 100) << false << QLine(50, 100, 250, 100);
    QTest::newRow("corner region, enters below")
        << QLine(40, 290, 120, 170) << false << QLine(67, 250, 120, 170);
    QTest::newRow("corner region, misses") << QLine(0, 80, 80, 0) << true << QLine();
    QTest::newRow("diagonal through the box") << QLine(0, 0, 300, 300) << false << QLine(50, 50, 250, 250);
    QTest::newRow("touches the corner") << QLine(0, 200, 100, 300) << false << QLine(50, 250, 50, 250);
  }
  void clipLineDevice() {
    QFETCH(QLine, segment);
    QFETCH(bool, dropped);
    QFETCH(QLine, clipped);
    CXYPlot plot;
    plot.SetPlotRect(50, 50, 250, 250, 0);
    int x1 = segment.x1(), y1 = segment.y1(), x2 = segment.x2(), y2 = segment.y2();
    QCOMPARE(plot.ClipLineDevice(x1, y1, x2, y2), dropped);
    if (!dropped) QCOMPARE(QLine(x1, y1, x2, y2), clipped);
  }

  // Without computed clipping a segment to a point far beyond the device range keeps
  // its direction instead of having each end limited on its own.
  void farSegmentKeepsItsDirection() {
    CXYPlot plot;
    plot.SetPlotRect(0, 0, 100, 100, 0);
    plot.SetXAxis(0, 100, 4, 0, 1, 0, 0);
    plot.SetYAxis(0, 100, 4, 0, 1, 0, 0);
    QImage img = Blank(120, 120);
    QPainter dc(&img);
    dc.setPen(CXYPlot::MakePen(&img, kPenSolid, 1, kBlack));
    plot.DrawLineData(dc, 10, 10, 1e8, 2e8);  // y = 10 + 2 (x - 10)
    dc.end();
    // Column by column the ink stays on y = 10 + 2 (x - 10), within the rasteriser's few
    // pixels for a line that long; limiting each end on its own would give a slope near 1.
    for (const int x : {20, 30, 40}) {
      const QRect ink = InkBox(img, QRect(plot.XToDevice(x), 0, 1, 120));
      const int y = plot.YToDevice(10 + 2 * (x - 10));
      QVERIFY2(!ink.isNull() && std::abs(ink.center().y() - y) <= 3,
               qPrintable(QString("x %1: ink at %2, line at %3").arg(x).arg(ink.center().y()).arg(y)));
    }
  }

  // Unusable axes fall back to a sane range: finite limits, at least one interval,
  // labels that are numbers and ticks inside the rectangle.
  void unusableAxesFallBack_data() {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    QTest::addColumn<double>("dMin");
    QTest::addColumn<double>("dMax");
    QTest::addColumn<int>("bLog");
    QTest::addColumn<int>("nIntervals");
    QTest::addColumn<double>("dAxisMin");  // NaN: any finite value
    QTest::addColumn<double>("dAxisMax");
    QTest::newRow("log, zero minimum") << 0.0 << 500.0 << 1 << 3 << -1.0 << 3.0;
    QTest::newRow("log, negative minimum") << -5.0 << 50.0 << 1 << 3 << -2.0 << 2.0;
    QTest::newRow("log, both negative") << -5.0 << -1.0 << 1 << 3 << 0.0 << 3.0;
    QTest::newRow("log, NaN maximum") << 2.0 << nan << 1 << 3 << 0.0 << 4.0;
    QTest::newRow("log, equal limits") << 10.0 << 10.0 << 1 << 3 << 1.0 << 2.0;
    QTest::newRow("log, infinite maximum") << 1.0 << inf << 1 << 3 << 0.0 << 3.0;
    QTest::newRow("linear, NaN limits") << nan << nan << 0 << 4 << 0.0 << 1.0;
    QTest::newRow("linear, equal limits") << 5.0 << 5.0 << 0 << 4 << 5.0 << 6.0;
    QTest::newRow("linear, infinite limits") << -inf << inf << 0 << 4 << nan << nan;
    QTest::newRow("linear, widest doubles") << -1e308 << 1e308 << 0 << 4 << -1e300 << 1e300;
    QTest::newRow("linear, no intervals") << 0.0 << 10.0 << 0 << 0 << 0.0 << 10.0;
  }
  void unusableAxesFallBack() {
    QFETCH(double, dMin);
    QFETCH(double, dMax);
    QFETCH(int, bLog);
    QFETCH(int, nIntervals);
    QFETCH(double, dAxisMin);
    QFETCH(double, dAxisMax);
    CXYPlot plot;
    plot.SetPlotRect(40, 10, 340, 310, 0);
    plot.SetXAxis(dMin, dMax, nIntervals, 9, 0, bLog, 2);
    QVERIFY(std::isfinite(plot.GetXMin()) && std::isfinite(plot.GetXMax()));
    QVERIFY(plot.GetXMax() > plot.GetXMin());
    if (!std::isnan(dAxisMin)) QCOMPARE(plot.GetXMin(), dAxisMin);
    if (!std::isnan(dAxisMax)) QCOMPARE(plot.GetXMax(), dAxisMax);
    const CAxisLayout& ax = plot.XLayout();
    QVERIFY(ax.nIntervals >= 1);
    QVERIFY(!ax.labels.empty());
    for (const CTickLabel& label : ax.labels) {
      QVERIFY2(!label.strText.contains("NAN") && !label.strText.contains("INF"), qPrintable(label.strText));
      QVERIFY(label.nPos >= 40 && label.nPos <= 340);
    }
    for (const auto* pTicks : {&ax.majorTicks, &ax.minorTicks, &ax.gridLines})
      for (const int x : *pTicks) QVERIFY(x >= 40 && x <= 340);
    QCOMPARE(plot.XToDevice(plot.GetXMin()), 40);
    QVERIFY(std::abs(plot.XToDevice(plot.GetXMax()) - 340) <= 1);

    // The whole drawing runs on such an axis.
    QImage img = Blank(400, 400);
    QPainter dc(&img);
    plot.SetYAxis(0, 1, 2, 0, 1, 0, 0);
    plot.DrawFrame(dc, 1, 1);
    plot.DrawTicks(dc, 1);
    plot.DrawTickLabels(dc, QFont(QStringLiteral("DejaVu Sans"), 8), kBlack, bLog);
    plot.DrawAxisTitles(dc, QStringLiteral("x"), QStringLiteral("y"), QFont(QStringLiteral("DejaVu Sans"), 8),
                        kBlack);

    // Data in the middle of the range that stands in are drawn: the symbols' limits
    // followed the axis.
    const double xMid = (plot.GetXMin() + plot.GetXMax()) / 2;
    const QImage before = img.copy();
    plot.DrawSymbolAtData(dc, bLog ? std::pow(10.0, xMid) : xMid, 0.5, kSymbolSquare, kBlack, 3, 1);
    QVERIFY2(img != before, "no symbol inside the fallback range");
  }

  // Coordinates that are not numbers never reach a conversion to int: they map to the
  // low end of the device range and draw nothing.
  void notANumberDrawsNothing() {
    const double nan = std::nan("");
    CXYPlot plot;
    plot.SetPlotRect(10, 10, 210, 210, 0);
    plot.SetXAxis(0, 1, 2, 0, 1, 0, 0);
    plot.SetYAxis(1, 100, 2, 0, 1, 1, 0);
    QCOMPARE(plot.XToDevice(nan), kDeviceCoordMin);
    QCOMPARE(plot.YToDevice(nan), kDeviceCoordMin);
    QCOMPARE(plot.XToDevice(1e300), kDeviceCoordMax);
    QCOMPARE(plot.XToDevice(-1e300), kDeviceCoordMin);
    QCOMPARE(plot.YToDevice(-1e300), kDeviceCoordMax);  // low values are at the bottom
    QImage img = Blank(220, 220);
    const QImage blank = img;
    QPainter dc(&img);
    dc.setPen(CXYPlot::MakePen(&img, kPenSolid, 1, kBlack));
    for (const int nMode : {kClipOff, kClipComputed}) {
      plot.SetClip(dc, nMode);
      plot.DrawLineData(dc, 0.5, 1, nan, 1.5);
      plot.DrawLineData(dc, 0.5, HUGE_VAL, 0.6, 1.5);
      plot.DrawDashedData(dc, nan, 1, 0.5, 1.5);
      plot.DrawSymbolAtData(dc, nan, 10, kSymbolSquare, kBlack, 3, 1);
      plot.DrawSymbolAtData(dc, 0.5, nan, kSymbolSquare, kBlack, 3, 1);
      plot.DrawSymbolAtData(dc, 0.5, -1, kSymbolSquare, kBlack, 3, 1);  // not positive on a log axis
      plot.DrawTextAt(dc, nan, 1, QStringLiteral("label"), kBlack);
    }
    plot.SetClip(dc, kClipOff);
    dc.end();
    QCOMPARE(img, blank);
  }

  // A caret raises the next character and is not drawn itself; the y title reads upward.
  void axisTitlesRaiseAfterCaretAndRotate() {
    auto titleInk = [](const QString& strX, const QString& strY, QRect* pYInk) {
      CXYPlot plot;
      plot.SetPlotRect(150, 20, 450, 320, 0);
      plot.SetXAxis(0, 1, 1, 0, 1, 0, 0);
      plot.SetYAxis(0, 1, 1, 0, 1, 0, 0);
      QImage img = Blank(500, 450);
      QPainter dc(&img);
      plot.DrawAxisTitles(dc, strX, strY, QFont(QStringLiteral("DejaVu Sans"), 12), kBlack);
      dc.end();
      if (pYInk) *pYInk = InkBox(img, QRect(0, 0, 149, 449));
      return InkBox(img, QRect(0, 322, 500, 128));
    };
    QRect yInk;
    const QRect plain = titleInk(QStringLiteral("s2"), QStringLiteral("Displacement (ft)"), &yInk);
    const QRect raised = titleInk(QStringLiteral("s^2"), QString(), nullptr);
    QVERIFY2(raised.top() < plain.top() - 3,
             qPrintable(QString("%1 vs %2").arg(raised.top()).arg(plain.top())));
    QVERIFY(std::abs(raised.width() - plain.width()) <= 1);
    QVERIFY(titleInk(QStringLiteral("^"), QString(), nullptr).isNull());
    QVERIFY2(yInk.height() > 4 * yInk.width(),
             qPrintable(QString("%1x%2").arg(yInk.width()).arg(yInk.height())));
    QVERIFY(std::abs(yInk.center().y() - 170) <= 8);  // centred on the plot's height
  }

  // A log-log plot of the Theis curve with observations, written for a person to look at,
  // on a screen-like image and on a 300-dpi page-like image: one drawing serves both,
  // so everything on the page is the screen picture enlarged.
  void sampleLogLogPlot() {
    QImage screen = Blank(760, 700);
    const QRect rcScreen = DrawSample(screen);
    QImage page = Blank(2375, 2188, 300);
    const QRect rcPage = DrawSample(page);

    QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
    QVERIFY(screen.save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/xy_plot_loglog.png")));
    QVERIFY(page.save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/xy_plot_loglog_300dpi.png")));

    // Labels and titles stand left of the frame; the ink of the whole drawing (frame,
    // labels, titles) grows with the resolution as the plot rectangle does.
    QVERIFY(!InkBox(screen, QRect(0, rcScreen.top(), rcScreen.left() - 2, rcScreen.height())).isNull());
    const QRect inkScreen = InkBox(screen, screen.rect());
    const QRect inkPage = InkBox(page, page.rect());
    const double k = 300.0 / 96;
    for (const auto& [a, b] : {std::pair{inkScreen.width(), inkPage.width()},
                               {inkScreen.height(), inkPage.height()},
                               {inkScreen.left() - rcScreen.left(), inkPage.left() - rcPage.left()},
                               {inkScreen.bottom() - rcScreen.bottom(), inkPage.bottom() - rcPage.bottom()}})
      QVERIFY2(std::fabs(b / k - a) <= 0.04 * std::abs(a) + 4,  // in screen pixels; text metrics round
               qPrintable(QString("%1 on the screen, %2 on the page").arg(a).arg(b)));
  }

private:
  // Draws the sample plot with its rectangle sized for the image's resolution; answers it.
  static QRect DrawSample(QImage& img) {
    const double k = CXYPlot::DeviceScale(&img);
    QPainter dc(&img);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    const int nLeft = static_cast<int>(120 * k), nTop = static_cast<int>(60 * k),
              nSide = static_cast<int>(540 * k);

    CXYPlot plot;
    plot.SetShadow(0);
    plot.SetPlotRect(nLeft, nTop, nLeft + nSide, nTop + nSide, 0);
    plot.SetXAxis(0.1, 1000, 4, 9, 1, 1, 0);
    plot.SetYAxis(0.01, 10, 3, 9, 1, 1, 0);
    plot.SetLabelOptions(1, 0);
    plot.DrawFrame(dc, 1, 1);
    plot.DrawTitle(dc, QStringLiteral("Pumping test: Theis (1935) confined aquifer"), font, kBlack);
    plot.DrawTicks(dc, 1);
    plot.DrawTickLabels(dc, font, kBlack, 1);
    plot.DrawAxisTitles(dc, QStringLiteral("t/r^2 (min/ft^2)"), QStringLiteral("Displacement (ft)"), font,
                        kBlack);

    dc.setRenderHint(QPainter::Antialiasing, true);
    plot.SetClip(dc, kClipComputed);
    // s = W(u) with u = 1/t: the curve comes up through the bottom edge.
    const QPen curve = CXYPlot::MakePen(&img, kPenSolid, 2, kBlack);
    double xPrev = -1, yPrev = std::log10(WellFunction(10));
    for (int i = 1; i <= 200; ++i) {
      const double x = -1 + i * 4.0 / 200;
      const double y = std::log10(WellFunction(1 / std::pow(10.0, x)));
      plot.DrawLineWithPen(dc, curve, xPrev, yPrev, x, y);
      xPrev = x;
      yPrev = y;
    }
    // Observations a little off the curve (a fixed pattern, not noise), circles in blue.
    const double kOff[] = {1.06, 0.95, 1.03, 0.97, 1.05, 0.96, 1.02, 0.98};
    for (int i = 0; i < 24; ++i) {
      const double t = 0.5 * std::pow(10.0, i * 3.3 / 23);
      plot.DrawSymbolAtData(dc, t, WellFunction(1 / t) * kOff[i % 8], kSymbolCircle, kBlue, 3, 1);
    }
    // A dotted straight line and a few squares.
    plot.DrawLineStyled(dc, -1, std::log10(0.3), 3, std::log10(6), kPenDot, 1, 0x0000C0);
    for (double t : {200.0, 400.0, 800.0}) plot.DrawSymbolAtData(dc, t, 1.0, kSymbolSquare, 0x008000, 3, 1);
    plot.SetClip(dc, kClipOff);
    return plot.GetPlotRect();
  }
};

QTEST_MAIN(XYPlotTest)
#include "xy_plot_test.moc"

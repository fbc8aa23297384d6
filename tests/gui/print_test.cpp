// Printing to PDF files, without a printer and without a dialog: the four legend
// layouts (standard and framed, portrait and landscape) of the Oude Korendijk example on
// Letter and A4 paper, rendered to PNG with pdftoppm and checked that no ink leaves the
// page frame and no text crosses a ruled line of the legend; the margins against the
// printer's border; the paging of the text pages (no trailing blank page); the Report
// and Diagnostics printed with header and footer. The PNGs are left under the build
// folder to look at.

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "example_view.h"
#include "gui/framework/command_ids.h"
#include "gui/framework/number_edit.h"
#include "gui/views/legend_drawing.h"
#include "gui/views/page_setup_sheet.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/text_page_painter.h"
#include "gui/views/veld_print.h"
#include "gui/views/veld_view.h"
#include "gui/views/xy_plot.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"
#include "with_modal.h"

using namespace veld;

namespace {

constexpr int kDpi = 300;    // the PDF printer's resolution
constexpr int kPngDpi = 60;  // pdftoppm's rendering resolution
constexpr std::time_t kNow = 1700000000;

QString OutputDir() {
  const QString str = QStringLiteral(VELD_TEST_OUTPUT_DIR "/print");
  QDir().mkpath(str);
  return str;
}

// A PDF printer of the paper and orientation, with no page margins of its own.
std::unique_ptr<QPrinter> PdfPrinter(const QString& strFile, const QPageSize& paper,
                                     QPageLayout::Orientation o) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setOutputFileName(strFile);
  p->setResolution(kDpi);
  p->setPageSize(paper);
  p->setPageOrientation(o);
  p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  return p;
}

int PdfPageCount(const QString& strFile) {
  QProcess proc;
  proc.start(QStringLiteral("pdfinfo"), {strFile});
  proc.waitForFinished(30000);
  const QString strOut = QString::fromUtf8(proc.readAllStandardOutput());
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(strOut);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The first page of the PDF as a PNG beside it.
QImage RenderFirstPage(const QString& strPdf) {
  QString strBase = strPdf;
  strBase.chop(4);
  QProcess proc;
  proc.start(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(kPngDpi), QStringLiteral("-png"),
              QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
              QStringLiteral("1"), strPdf, strBase});
  proc.waitForFinished(60000);
  return QImage(strBase + QStringLiteral(".png"));
}

bool IsInk(QRgb c) {
  return qGray(c) < 200;
}

// The smallest rectangle holding every inked pixel.
QRect InkBounds(const QImage& image) {
  int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (IsInk(p[x])) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The first page of the PDF as a PNG beside it, at the given resolution.
QImage RenderFirstPageAt(const QString& strPdf, int nDpi, const QString& strSuffix) {
  QString strBase = strPdf;
  strBase.chop(4);
  strBase += strSuffix;
  QProcess proc;
  proc.start(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(nDpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), strPdf,
              strBase});
  proc.waitForFinished(60000);
  return QImage(strBase + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool IsSymbolRed(QRgb c) {
  return qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120;
}

// The side of the red symbols inside rc, in pixels: the median of the bounding boxes of
// the square components of red ink (overlapping symbols make larger or longer ones).
int MedianSymbolSide(const QImage& image, const QRect& rc) {
  const QRect r = rc.intersected(image.rect());
  std::vector<char> seen(static_cast<size_t>(image.width()) * image.height(), 0);
  std::vector<int> sides;
  for (int y0 = r.top(); y0 <= r.bottom(); ++y0)
    for (int x0 = r.left(); x0 <= r.right(); ++x0) {
      if (seen[static_cast<size_t>(y0) * image.width() + x0] || !IsSymbolRed(image.pixel(x0, y0))) continue;
      QRect box(x0, y0, 1, 1);
      std::vector<QPoint> stack{QPoint(x0, y0)};
      seen[static_cast<size_t>(y0) * image.width() + x0] = 1;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        box = box.united(QRect(p, QSize(1, 1)));
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q(p.x() + dx, p.y() + dy);
            if (!r.contains(q)) continue;
            char& c = seen[static_cast<size_t>(q.y()) * image.width() + q.x()];
            if (c || !IsSymbolRed(image.pixel(q))) continue;
            c = 1;
            stack.push_back(q);
          }
      }
      if (std::abs(box.width() - box.height()) <= 1) sides.push_back(std::max(box.width(), box.height()));
    }
  if (sides.empty()) return 0;
  std::nth_element(sides.begin(), sides.begin() + sides.size() / 2, sides.end());
  return sides[sides.size() / 2];
}

// The width of the dark line that crosses the row y from x on, in pixels.
int DarkRunAt(const QImage& image, int x, int y) {
  while (x < image.width() && qGray(image.pixel(x, y)) >= 128) ++x;
  int n = 0;
  while (x + n < image.width() && qGray(image.pixel(x + n, y)) < 128) ++n;
  return n;
}

// Whether a ruled line passes through the text's box.
bool Crosses(const QRect& rcText, const QLine& line) {
  const QRect rcLine = QRect(line.p1(), line.p2()).normalized();
  return rcText.adjusted(1, 1, -1, -1).intersects(rcLine.adjusted(0, 0, 1, 1));
}

}  // namespace

class CPrintTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void marginsAgainstThePrintersBorder_data();
  void marginsAgainstThePrintersBorder();
  void textPagesPrintWholePagesOnly();
  void fortyLinesOverTwentyLinePagesPrintTwoPages();
  void fourLayoutsOfTheExampleStayInsideTheirFrames_data();
  void fourLayoutsOfTheExampleStayInsideTheirFrames();
  void orientationFollowsThePrinter();
  void standardPortraitWithNothingToShowDrawsNothing();
  void reportAndDiagnosticsPrintWithHeaderAndFooter();
  void pageSetupSheetRefusesAMarginAboveThree();
  void screenLegendStandsRightOfThePlot();
  void printCommandsAreAvailable();
  void pageOrientationIsKeptInTheSettings();
  void framedLayoutsPrintTheLogoInTheirCorner();
  void pageSetupOkStoresThePageSettings();
  void printPreviewHoldsThePreviewFlag();
  void printedPlotKeepsTheScreensProportions_data();
  void printedPlotKeepsTheScreensProportions();
};

void CPrintTest::initTestCase() {
  for (const char* pTool : {"pdftoppm", "pdfinfo"})
    QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(pTool)).isEmpty(),
             "poppler-utils is missing: run scripts/deps.sh");
}

void CPrintTest::marginsAgainstThePrintersBorder_data() {
  QTest::addColumn<double>("dMargin");
  QTest::addColumn<double>("dBorder");
  QTest::addColumn<int>("nHundredths");
  QTest::newRow("1 inch over a quarter-inch border") << 1.0 << 0.25 << 1905;
  QTest::newRow("a margin of 0 never widens the area") << 0.0 << 0.25 << 0;
  QTest::newRow("a margin inside the border adds nothing") << 0.2 << 0.25 << 0;
  QTest::newRow("no border") << 0.5 << 0.0 << 1270;
}

void CPrintTest::marginsAgainstThePrintersBorder() {
  QFETCH(double, dMargin);
  QFETCH(double, dBorder);
  QFETCH(int, nHundredths);
  QCOMPARE(ExtraMarginHundredthsMm(dMargin, dBorder), nHundredths);
  // The example of a portrait Letter printer: 8.0 by 10.5 printable inches at 600 dpi,
  // a left margin of 1 inch moves the page area in by 0.75 inch.
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  doc.m_dLeftMargin = 1.0;
  doc.m_dTopMargin = doc.m_dBottomMargin = doc.m_dRightMargin = 0.0;
  PrintMargins m;
  const QRect rc = ApplyPageMargins(doc, QRect(0, 0, 4800, 6300), 600, 600, false, &m);
  QCOMPARE(m.nLeft, 450);  // 1905 hundredths of a mm at 600 dpi
  QCOMPARE(m.nTop + m.nRight + m.nBottom, 0);
  QCOMPARE(rc, QRect(450, 0, 4350, 6300));
}

void CPrintTest::textPagesPrintWholePagesOnly() {
  const struct {
    int nLines, nPerPage, nPages;
  } cases[] = {{40, 20, 2}, {41, 20, 3}, {39, 20, 2}, {20, 20, 1}, {1, 20, 1}, {0, 20, 1}};
  for (const auto& c : cases) QCOMPARE(TextPageCount(c.nLines, c.nPerPage), c.nPages);
}

void CPrintTest::fortyLinesOverTwentyLinePagesPrintTwoPages() {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  doc.m_nTestType = kTestNone;
  doc.m_bShowHeader = doc.m_bShowFooter = 0;
  doc.m_dTopMargin = doc.m_dBottomMargin = doc.m_dLeftMargin = doc.m_dRightMargin = 0.0;
  // The Error Log grows by a line for each data message: make it exactly 40 lines.
  QImage probe(800, 10, QImage::Format_RGB32);
  const auto lineCount = [&] {
    QPainter p(&probe);
    p.setFont(ReportFont(doc));
    TextPageLayout layout;
    layout.nPageWidth = 700;
    return DrawTextPage(p, doc, kViewErrorLog, layout, 0) + 1;
  };
  doc.m_obsDataList.push_back("Message 1");
  const int nBase = lineCount();
  QVERIFY(nBase < 40);
  for (int i = 2; i <= 40 - nBase + 1; ++i) doc.m_obsDataList.push_back("Message " + std::to_string(i));
  QCOMPARE(lineCount(), 40);

  CVeldView view(doc);
  view.SetTextMode(kViewErrorLog);
  QCOMPARE(view.GetViewMode(), kViewErrorLog);
  const QString strPdf = OutputDir() + QStringLiteral("/error_log_40_lines.pdf");
  // A page that holds 20 lines and a half of the report font.
  auto pPrinter = PdfPrinter(strPdf, QPageSize(QPageSize::Letter), QPageLayout::Portrait);
  const int lh = QFontMetrics(ReportFont(doc), pPrinter.get()).lineSpacing();
  const double dHeightPt = (20 * lh + lh / 2) * 72.0 / kDpi;
  pPrinter->setPageSize(
      QPageSize(QSizeF(612, dHeightPt), QPageSize::Point, QString(), QPageSize::ExactMatch));
  pPrinter->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  QCOMPARE(pPrinter->height() / lh, 20);
  QCOMPARE(PrintView(view, *pPrinter), 2);
  QCOMPARE(PdfPageCount(strPdf), 2);
}

void CPrintTest::fourLayoutsOfTheExampleStayInsideTheirFrames_data() {
  QTest::addColumn<int>("nStyle");
  QTest::addColumn<bool>("bLandscape");
  QTest::addColumn<int>("nPaper");
  QTest::addColumn<unsigned>("nSolution");
  for (int nPaper : {int(QPageSize::Letter), int(QPageSize::A4)})
    for (int nStyle : {kLegendStandard, kLegendCustomFrame})
      for (bool bLandscape : {false, true}) {
        const QString strName = QStringLiteral("%1_%2_%3")
                                    .arg(nPaper == QPageSize::Letter ? "letter" : "a4")
                                    .arg(nStyle == kLegendStandard ? "standard" : "framed")
                                    .arg(bLandscape ? "landscape" : "portrait");
        QTest::newRow(qPrintable(strName)) << nStyle << bLandscape << nPaper << 0x10001u;
      }
  // Solutions that add the aquifer data (thickness and anisotropy) and the step-test
  // equation to the boxes: measured by its heading alone the aquifer data would leave
  // its box spaced for less than it holds, overrunning the frame.
  const struct {
    const char* pName;
    int nStyle;
    bool bLandscape;
    unsigned nSolution;
  } extra[] = {{"letter_standard_landscape_aquifer_data", kLegendStandard, true, 0x10011u},
               {"letter_standard_landscape_step_test", kLegendStandard, true, 0x10005u},
               {"a4_framed_landscape_step_test", kLegendCustomFrame, true, 0x10005u},
               {"a4_standard_portrait_aquifer_data", kLegendStandard, false, 0x10007u}};
  for (const auto& e : extra)
    QTest::newRow(e.pName) << e.nStyle << e.bLandscape
                           << int(e.pName[0] == 'l' ? QPageSize::Letter : QPageSize::A4) << e.nSolution;
}

void CPrintTest::fourLayoutsOfTheExampleStayInsideTheirFrames() {
  QFETCH(int, nStyle);
  QFETCH(bool, bLandscape);
  QFETCH(int, nPaper);
  QFETCH(unsigned, nSolution);
  ExampleView ex(kViewDisplacementTime, nSolution);
  QVERIFY(ex.pView);
  if (!ex.doc.m_bSolutionChosen) QSKIP("the solution is not in this build");
  ex.doc.m_bShowLogo = nStyle;
  // A company, client, project and location show the framed layouts' header grid.
  if (ex.doc.m_strCompany.empty()) ex.doc.m_strCompany = "Quillmarsh Hydro";
  if (ex.doc.m_strClient.empty()) ex.doc.m_strClient = "Polder Board";
  if (ex.doc.m_strProjNo.empty()) ex.doc.m_strProjNo = "OK-1955";
  if (ex.doc.m_strLocation.empty()) ex.doc.m_strLocation = "Oude Korendijk";

  const QString strPdf = OutputDir() + "/" + QTest::currentDataTag() + ".pdf";
  auto pPrinter = PdfPrinter(strPdf, QPageSize(QPageSize::PageSizeId(nPaper)),
                             bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  CLegendRecord record;
  CPrintOptions options;
  options.tNow = kNow;
  options.pLegendRecord = &record;
  QCOMPARE(PrintView(*ex.pView, *pPrinter, options), 1);
  QCOMPARE(PdfPageCount(strPdf), 1);

  // What the legend placed: every box fits and no text crosses a ruled line.
  QVERIFY(!record.texts.empty());
  QVERIFY(!record.rules.empty());
  QVERIFY2(!record.bOverflow, "a section box overran its frame");
  const QRect rcPage(0, 0, pPrinter->width(), pPrinter->height());
  for (const QRect& rc : record.texts) {
    QVERIFY2(rcPage.contains(rc),
             qPrintable(QStringLiteral("text off the page at %1,%2").arg(rc.x()).arg(rc.y())));
    for (const QLine& line : record.rules)
      QVERIFY2(!Crosses(rc, line),
               qPrintable(QStringLiteral("text at %1,%2 %3x%4 crosses a rule at %5,%6-%7,%8")
                              .arg(rc.x())
                              .arg(rc.y())
                              .arg(rc.width())
                              .arg(rc.height())
                              .arg(line.x1())
                              .arg(line.y1())
                              .arg(line.x2())
                              .arg(line.y2())));
  }

  // The rendered page: all the ink lies inside the page area of the margins (the frame
  // of the framed and landscape layouts is its edge).
  const QImage png = RenderFirstPage(strPdf);
  QVERIFY(!png.isNull());
  const QRect rcArea = ApplyPageMargins(ex.doc, rcPage, kDpi, kDpi, bLandscape);
  const double k = double(kPngDpi) / kDpi;
  const QRect rcAreaPng(
      QPoint(int(rcArea.left() * k) - 1, int(rcArea.top() * k) - 1),
      QPoint(int(std::ceil(rcArea.right() * k)) + 1, int(std::ceil(rcArea.bottom() * k)) + 1));
  const QRect rcInk = InkBounds(png);
  QVERIFY(rcInk.isValid());
  QVERIFY2(rcAreaPng.contains(rcInk),
           qPrintable(QStringLiteral("ink %1,%2-%3,%4 outside the area %5,%6-%7,%8")
                          .arg(rcInk.left())
                          .arg(rcInk.top())
                          .arg(rcInk.right())
                          .arg(rcInk.bottom())
                          .arg(rcAreaPng.left())
                          .arg(rcAreaPng.top())
                          .arg(rcAreaPng.right())
                          .arg(rcAreaPng.bottom())));
  if (nStyle == kLegendCustomFrame || bLandscape) {
    // The frame runs along the page area's edges: its bottom corners are inked.
    QVERIFY(rcInk.bottom() >= rcAreaPng.bottom() - 3);
    QVERIFY(rcInk.right() >= rcAreaPng.right() - 3);
  }
}

void CPrintTest::orientationFollowsThePrinter() {
  ExampleView ex;
  QVERIFY(ex.pView);
  SetPrintLandscape(1);
  const QString strPdf = OutputDir() + QStringLiteral("/orientation.pdf");
  auto pPrinter = PdfPrinter(strPdf, QPageSize(QPageSize::A4), QPageLayout::Portrait);
  CLegendRecord record;
  CPrintOptions options;
  options.pLegendRecord = &record;
  QCOMPARE(PrintView(*ex.pView, *pPrinter, options), 1);
  // A portrait page is laid out in portrait, whatever the last dialog left behind.
  QCOMPARE(GetPrintLandscape(), 0);
  QVERIFY(!record.boxes.empty());
  const QRect rcBox = record.boxes.front();
  QVERIFY(rcBox.width() > pPrinter->width() / 2);  // the standard portrait box spans the page
}

void CPrintTest::standardPortraitWithNothingToShowDrawsNothing() {
  ExampleView ex;
  QVERIFY(ex.pView);
  ex.doc.m_bSolutionChosen = 0;
  for (int i = 0; i < 5; ++i) ex.doc.m_legendShow[static_cast<std::size_t>(i)] = 0;
  auto pPrinter = PdfPrinter(OutputDir() + QStringLiteral("/nothing_to_show.pdf"),
                             QPageSize(QPageSize::Letter), QPageLayout::Portrait);
  CLegendRecord record;
  CPrintOptions options;
  options.pLegendRecord = &record;
  QCOMPARE(PrintView(*ex.pView, *pPrinter, options), 1);
  // Not even the box's top line.
  QVERIFY(record.rules.empty());
  QVERIFY(record.texts.empty());
}

void CPrintTest::reportAndDiagnosticsPrintWithHeaderAndFooter() {
  for (int nMode : {kViewReport, kViewDiagnostics}) {
    ExampleView ex(nMode);
    QVERIFY(ex.pView);
    ex.pView->SetTextMode(nMode);
    QCOMPARE(ex.pView->GetViewMode(), nMode);
    ex.doc.m_bShowHeader = ex.doc.m_bShowFooter = 1;
    const QString strPdf = OutputDir() + (nMode == kViewReport ? QStringLiteral("/report.pdf")
                                                               : QStringLiteral("/diagnostics.pdf"));
    auto pPrinter = PdfPrinter(strPdf, QPageSize(QPageSize::A4), QPageLayout::Portrait);
    CPrintOptions options;
    options.tNow = kNow;
    const int nPages = PrintView(*ex.pView, *pPrinter, options);
    QVERIFY(nPages >= 1);
    QCOMPARE(PdfPageCount(strPdf), nPages);
    const QImage png = RenderFirstPage(strPdf);
    QVERIFY(!png.isNull());
    // Header line near the top and footer line near the bottom of the page area: ink
    // in the top and bottom tenth of the page.
    const QRect rcInk = InkBounds(png);
    QVERIFY(rcInk.top() < png.height() / 10);
    QVERIFY(rcInk.bottom() > png.height() * 9 / 10);
  }
}

void CPrintTest::pageSetupSheetRefusesAMarginAboveThree() {
  CRecordingUi ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  CPageSetupSheet sheet(env);
  sheet.SetMargins(0.5, 0.5, 1.0, 0.5);
  sheet.SetOptions(1, 0, 1, 0);
  QVERIFY(sheet.Create());
  CPageSetupMarginsPage& page = sheet.MarginsPage();
  QCOMPARE(page.Edit(2)->text(), QStringLiteral("1"));
  page.Edit(0)->setText(QStringLiteral("3.5"));
  QVERIFY(!page.UpdateData(true));
  page.Edit(0)->setText(QStringLiteral("2.5"));
  QVERIFY(page.UpdateData(true));
  double t, b, l, r;
  sheet.GetMargins(t, b, l, r);
  QCOMPARE(t, 2.5);
  QCOMPARE(l, 1.0);
  int h, f, rot, force;
  sheet.GetOptions(h, f, rot, force);
  QCOMPARE(h, 1);
  QCOMPARE(f, 0);
  QCOMPARE(rot, 1);
  QCOMPARE(force, 0);
}

void CPrintTest::screenLegendStandsRightOfThePlot() {
  ExampleView ex;
  QVERIFY(ex.pView);
  ex.pView->resize(1200, 800);
  const auto legendInk = [&](bool bLegend) {
    ex.pView->SetViewState(kStateLegendShown, bLegend ? 1 : 0);
    QImage image(ex.pView->size(), QImage::Format_RGB32);
    ex.pView->render(&image);
    image.save(OutputDir() +
               (bLegend ? QStringLiteral("/screen_legend.png") : QStringLiteral("/screen_no_legend.png")));
    const QRect rcPlot = ex.pView->GetDevicePlotRect();
    const QColor clrBack = ex.pView->GetBackgroundColor();
    int n = 0;
    for (int y = rcPlot.top(); y < std::min(image.height(), rcPlot.bottom()); ++y)
      for (int x = rcPlot.right() + 4; x < image.width() - 20; ++x)
        n += QColor(image.pixel(x, y)) != clrBack ? 1 : 0;
    return n;
  };
  QCOMPARE(legendInk(false), 0);
  // The wells, the model, the solution and the Parameters box with its frame.
  QVERIFY(legendInk(true) > 500);
}

void CPrintTest::printCommandsAreAvailable() {
  ExampleView ex;
  QVERIFY(ex.pView);
  for (int nID : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PAGE_SETUP}) {
    CCmdUI ui;
    ui.nID = nID;
    ex.pView->OnUpdateCommand(ui);
    QVERIFY(ui.bHandled);
    QVERIFY(ui.bEnabled);
  }
  // Printing without the dialog goes to the default printer, here a PDF file.
  const QString strPdf = OutputDir() + QStringLiteral("/print_direct.pdf");
  QFile::remove(strPdf);
  DefaultPrinter().setOutputFormat(QPrinter::PdfFormat);
  DefaultPrinter().setOutputFileName(strPdf);
  QVERIFY(ex.pView->OnCommand(ID_FILE_PRINT_DIRECT));
  QCOMPARE(PdfPageCount(strPdf), 1);
  // None is offered while a print preview is open.
  ex.doc.m_bPrintPreview = 1;
  CCmdUI ui;
  ui.nID = ID_FILE_PRINT;
  ex.pView->OnUpdateCommand(ui);
  QVERIFY(!ui.bEnabled);
}

void CPrintTest::pageOrientationIsKeptInTheSettings() {
  CMemoryProfile profile;
  profile.WriteProfileInt("Settings", "PageOrientation", 1);
  LoadPageOrientation(profile);
  QCOMPARE(GetPrintLandscape(), 1);
  QCOMPARE(DefaultPrinter().pageLayout().orientation(), QPageLayout::Landscape);
  SetPrintLandscape(0);
  SavePageOrientation(profile);
  QCOMPARE(profile.GetProfileInt("Settings", "PageOrientation", 1), 0);
  DefaultPrinter().setPageOrientation(QPageLayout::Portrait);
}

void CPrintTest::framedLayoutsPrintTheLogoInTheirCorner() {
  // A green logo: lower left on portrait pages, lower right on landscape pages.
  const QString strLogo = OutputDir() + QStringLiteral("/logo.bmp");
  QImage logo(48, 24, QImage::Format_RGB888);
  logo.fill(QColor(0, 200, 0));
  QVERIFY(logo.save(strLogo, "BMP"));
  for (bool bLandscape : {false, true}) {
    ExampleView ex;
    QVERIFY(ex.pView);
    ex.doc.m_bShowLogo = kLegendCustomFrame;
    ex.doc.m_strLogoPath = strLogo.toStdString();
    const QString strPdf = OutputDir() + (bLandscape ? QStringLiteral("/logo_landscape.pdf")
                                                     : QStringLiteral("/logo_portrait.pdf"));
    auto pPrinter = PdfPrinter(strPdf, QPageSize(QPageSize::Letter),
                               bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    CLegendRecord record;
    CPrintOptions options;
    options.pLegendRecord = &record;
    QCOMPARE(PrintView(*ex.pView, *pPrinter, options), 1);
    QVERIFY(!record.bOverflow);
    QVERIFY(record.rcLogo.isValid());
    for (const QRect& rc : record.texts) QVERIFY(!rc.intersects(record.rcLogo));  // the logo covers no text
    const QImage png = RenderFirstPage(strPdf);
    int nLeft = 0, nRight = 0;
    for (int y = png.height() * 3 / 4; y < png.height(); ++y)
      for (int x = 0; x < png.width(); ++x) {
        const QColor c = png.pixelColor(x, y);
        if (c.green() > 150 && c.red() < 80 && c.blue() < 80) (x < png.width() / 2 ? nLeft : nRight) += 1;
      }
    QVERIFY(bLandscape ? nRight > 20 && nLeft == 0 : nLeft > 20 && nRight == 0);
  }
}

void CPrintTest::pageSetupOkStoresThePageSettings() {
  ExampleView ex(kViewReport);
  QVERIFY(ex.pView);
  ex.pView->SetTextMode(kViewReport);
  ex.doc.SetModifiedFlag(false);
  WithModal<CPageSetupSheet>([&] { QVERIFY(ex.pView->OnCommand(ID_FILE_PAGE_SETUP)); },
                             [](CPageSetupSheet& sheet) {
                               sheet.MarginsPage().Edit(0)->setText(QStringLiteral("1.25"));
                               sheet.OptionsPage().SetCheck(1, 0);
                               sheet.OptionsPage().SetCheck(2, 0);
                               sheet.OptionsPage().SetCheck(3, 1);
                               sheet.OnOK();
                             });
  QCOMPARE(ex.doc.m_dTopMargin, 1.25);
  QCOMPARE(ex.doc.m_bShowFooter, 0);
  // The y-label rotation: the data set's own flag, and the forced rotation for every one;
  // the plot drawing is handed both.
  QCOMPARE(ex.doc.m_bRotateYLabel, 0);
  QCOMPARE(GetForceYLabelRotation(), 1);
  QCOMPARE(ex.pView->MakePlotViewState().bForceYLabelRotation, 1);
  SetForceYLabelRotation(0);
  QVERIFY(ex.doc.IsModified());
  // The document writes its page settings.
  QCOMPARE(ex.profile.GetProfileString("PageSettings", "TopMargin", ""), std::string("1.25"));
  QCOMPARE(ex.profile.GetProfileInt("PageSettings", "ShowFooter", 1), 0);
}

void CPrintTest::printPreviewHoldsThePreviewFlag() {
  ExampleView ex;
  QVERIFY(ex.pView);
  int bDuring = -1;
  WithModal<QPrintPreviewDialog>([&] { QVERIFY(ex.pView->OnCommand(ID_FILE_PRINT_PREVIEW)); },
                                 [&](QPrintPreviewDialog& dialog) {
                                   bDuring = ex.doc.m_bPrintPreview;
                                   dialog.reject();
                                 });
  QCOMPARE(bDuring, 1);
  QCOMPARE(ex.doc.m_bPrintPreview, 0);
}

void CPrintTest::printedPlotKeepsTheScreensProportions_data() {
  QTest::addColumn<int>("nMode");
  QTest::newRow("displacement_time") << kViewDisplacementTime;
  QTest::newRow("derivative_time") << kViewDerivativeTime;
}

// On paper a symbol takes the share of the plot square it takes on the screen, lines
// keep their width in inches, and a well's symbol in the legend's table stays clear of
// every text: the page printed to a PDF file and rendered at the printer's resolution,
// against the same plot drawn for the screen.
void CPrintTest::printedPlotKeepsTheScreensProportions() {
  QFETCH(int, nMode);
  ExampleView ex(nMode);
  QVERIFY(ex.pView);
  QVERIFY(ex.doc.m_bSolutionChosen);
  // Red squares for the data, no curves over them.
  for (CWell* pWell : ex.doc.m_observationWells)
    for (WellSymbol* pSymbol : {&pWell->m_obsSymbol, &pWell->m_derivSymbol}) {
      pSymbol->nCode = kSymbolSquare;
      pSymbol->clrColor = 0x0000FF;
    }
  ex.pView->SetViewState(kStateTypeCurvesShown, 0);
  ex.pView->SetViewState(kStateLegendShown, 1);

  // The screen: the plot as the view lays it out, without its legend.
  CPlotViewState st = ex.pView->MakePlotViewState();
  st.viewState[kStateLegendShown] = 0;
  const QRect rcTarget = ex.pView->PlotTarget();
  QImage screen(rcTarget.size(), QImage::Format_RGB32);
  screen.setDotsPerMeterX(qRound(ex.pView->logicalDpiX() / 0.0254));
  screen.setDotsPerMeterY(qRound(ex.pView->logicalDpiY() / 0.0254));
  screen.fill(Qt::white);
  {
    QPainter dc(&screen);
    CPlotDrawing drawing(ex.doc, ex.pView->GetPlot());
    drawing.DrawPlot(dc, rcTarget, st);
  }
  const QRect rcScreen = ex.pView->GetPlot().GetPlotRect();
  screen.save(OutputDir() + "/proportions_" + QTest::currentDataTag() + "_screen.png");
  const int nScreenSymbol = MedianSymbolSide(screen, rcScreen.adjusted(2, 2, -2, -2));
  QVERIFY(nScreenSymbol > 2);

  // The page.
  const QString strPdf = OutputDir() + "/proportions_" + QTest::currentDataTag() + ".pdf";
  auto pPrinter = PdfPrinter(strPdf, QPageSize(QPageSize::Letter), QPageLayout::Portrait);
  CLegendRecord record;
  CPrintOptions options;
  options.tNow = kNow;
  options.pLegendRecord = &record;
  QCOMPARE(PrintView(*ex.pView, *pPrinter, options), 1);
  const QRect rcPrinted = ex.pView->GetPlot().GetPlotRect();  // printer dots, kDpi
  const QImage page = RenderFirstPageAt(strPdf, kDpi, QStringLiteral("_page"));
  QVERIFY(!page.isNull());
  const int nPrintedSymbol = MedianSymbolSide(page, rcPrinted.adjusted(6, 6, -6, -6));
  QVERIFY(nPrintedSymbol > 2);

  const double dScreenShare = double(nScreenSymbol) / rcScreen.width();
  const double dPrintedShare = double(nPrintedSymbol) / rcPrinted.width();
  const QString strShares = QStringLiteral("symbol %1 of %2 on the screen, %3 of %4 on paper")
                                .arg(nScreenSymbol)
                                .arg(rcScreen.width())
                                .arg(nPrintedSymbol)
                                .arg(rcPrinted.width());
  QVERIFY2(dPrintedShare > 0.75 * dScreenShare && dPrintedShare < 1.25 * dScreenShare, qPrintable(strShares));

  // The frame: the border thickness in screen pixels, as many 96ths of an inch on paper
  // (not the printer's dots per screen pixel over again).
  const int nBorder = std::max(1, ex.doc.m_nAxisThickness);
  // Ticks and symbols lengthen the run on some rows: the frame is the shortest.
  int nFrame = page.width();
  for (int y = rcPrinted.top() + 10; y < rcPrinted.bottom() - 10; ++y)
    nFrame = std::min(nFrame, DarkRunAt(page, rcPrinted.left() - 3 * kDpi / 96 - 2, y));
  QVERIFY2(std::abs(nFrame - nBorder * kDpi / 96.0) <= 2.0,
           qPrintable(QStringLiteral("frame %1 dots for %2 px").arg(nFrame).arg(nBorder)));
  QVERIFY(nFrame < rcPrinted.width() / 100);

  // The legend's well table: each symbol beside, not over, its well's name.
  QVERIFY(!record.symbols.empty());
  for (const QRect& rcSymbol : record.symbols) {
    QVERIFY(rcSymbol.width() <= nPrintedSymbol + 2);
    for (const QRect& rcText : record.texts)
      QVERIFY2(!rcSymbol.intersects(rcText),
               qPrintable(QStringLiteral("symbol %1,%2 %3x%4 over the text at %5,%6 %7x%8")
                              .arg(rcSymbol.x())
                              .arg(rcSymbol.y())
                              .arg(rcSymbol.width())
                              .arg(rcSymbol.height())
                              .arg(rcText.x())
                              .arg(rcText.y())
                              .arg(rcText.width())
                              .arg(rcText.height())));
  }
}

QTEST_MAIN(CPrintTest)
#include "print_test.moc"

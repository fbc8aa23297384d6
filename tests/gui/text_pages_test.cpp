// The three text pages drawn with a QPainter in the report font: each page is written
// as a PNG under the build folder to look at, and the view draws the Report in the
// language its host names.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <filesystem>

#include "../model/doc_test_helpers.h"
#include "../model/estimate_fixture.h"
#include "gui/views/text_page_painter.h"
#include "gui/views/veld_view.h"
#include "language_host.h"

using namespace veld;

namespace {

// The whole page on white, as tall as its lines need, saved under the build folder.
QImage RenderPage(CVeldDoc& doc, int nMode, int nLanguage, const QString& strName) {
  const int nWidth = 1000;
  QImage probe(nWidth, 10, QImage::Format_RGB32);
  QPainter measure(&probe);
  measure.setFont(ReportFont(doc));
  const QFontMetrics metrics(measure.font(), measure.device());
  TextPageLayout layout;
  layout.nLeft = 2 * metrics.averageCharWidth();
  layout.nPageWidth = nWidth - 2 * layout.nLeft;
  layout.nLanguage = nLanguage;
  const int nLines = DrawTextPage(measure, doc, nMode, layout, 0);
  measure.end();
  QImage image(nWidth, (std::max(nLines, 0) + 2) * metrics.lineSpacing(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(ReportFont(doc));
  painter.setPen(Qt::black);
  DrawTextPage(painter, doc, nMode, layout, metrics.lineSpacing() / 2);
  painter.end();
  QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
  image.save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/") + strName);
  return image;
}

// Pixels of a colour (within a tolerance), and pixels that are not white.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& pick) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += pick(image.pixelColor(x, y)) ? 1 : 0;
  return n;
}

bool IsRed(QColor c) {
  return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

bool IsInk(QColor c) {
  return c != QColor(Qt::white);
}

}  // namespace

class CTextPagesTest : public QObject {
  Q_OBJECT
private slots:
  void reportOfTheExampleAsImage();
  void diagnosticsAfterAnEstimateAsImage();
  void errorLogOfAFaultyDataSetInRed();
  void viewDrawsTheReportInTheHostsLanguage();
};

void CTextPagesTest::reportOfTheExampleAsImage() {
  CDocFixture f;
  QCOMPARE(f.m_doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
  // With a solution and the record of an estimate, so the picture shows every table.
  QVERIFY(FillFixedEstimate(f.m_doc));
  const QImage english = RenderPage(f.m_doc, kViewReport, 0, QStringLiteral("text_page_report.png"));
  QVERIFY(english.height() > 1000);
  QVERIFY(CountPixels(english, IsInk) > 10000);
  const QImage french = RenderPage(f.m_doc, kViewReport, 1, QStringLiteral("text_page_report_fr.png"));
  // The French table headings have one more line per observation well.
  QVERIFY(french.height() > english.height());
}

void CTextPagesTest::diagnosticsAfterAnEstimateAsImage() {
  CDocFixture f;
  f.m_doc.m_dThickness = 10.0;
  QVERIFY(FillFixedEstimate(f.m_doc));
  const QImage image = RenderPage(f.m_doc, kViewDiagnostics, 0, QStringLiteral("text_page_diagnostics.png"));
  QVERIFY(CountPixels(image, IsInk) > 2000);
  QCOMPARE(CountPixels(image, IsRed), 0);
}

void CTextPagesTest::errorLogOfAFaultyDataSetInRed() {
  CDocFixture f;
  f.SetRates(f.AddWell("PW", 0, 0), {{0.0, 100.0}, {60.0, 0.0}});
  f.SetObs(f.AddWell("OW", 30, 0), {{100.0, -0.1}});
  f.m_doc.CheckErrors();
  QVERIFY(!f.m_doc.m_errorList.empty());
  const QImage image = RenderPage(f.m_doc, kViewErrorLog, 0, QStringLiteral("text_page_error_log.png"));
  QVERIFY(CountPixels(image, IsRed) > 200);
  QVERIFY(CountPixels(image, IsInk) > CountPixels(image, IsRed) * 2);
}

void CTextPagesTest::viewDrawsTheReportInTheHostsLanguage() {
  CDocFixture f;
  QCOMPARE(f.m_doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
  CLanguageHost host;
  host.m_nLanguage = 1;
  CVeldView view(f.m_doc);
  view.SetHost(&host);
  view.resize(700, 500);
  view.SetTextMode(kViewReport);
  QVERIFY(view.grab().save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/view_report_fr.png")));
  QVERIFY(view.GetPaintedLines().contains(QStringLiteral("DONNÉES DE L'AQUIFÈRE")));
  // A language the captions do not have is English.
  host.m_nLanguage = 7;
  view.grab();
  QVERIFY(view.GetPaintedLines().contains(QStringLiteral("AQUIFER DATA")));
  // Scrolled down by a line the page moves up by one row.
  const QStringList lines = view.GetPaintedLines();
  view.OnVScroll(CVeldView::kScrollLineDown);
  view.grab();
  QCOMPARE(view.GetPaintedLines().value(0), lines.value(1));
}

QTEST_MAIN(CTextPagesTest)
#include "text_pages_test.moc"

// File > Export and Edit > Copy on the Oude Korendijk example: which kinds each view
// offers, the x-y, well and type-curve files against values taken from the raw field data
// and computed independently (tests/data/export), the metafiles parsed back record by
// record and, where LibreOffice is installed, rendered by it, and the clipboard.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "example_view.h"
#include "gui/framework/command_ids.h"
#include "gui/framework/search_value_dlg.h"
#include "gui/views/export_writers.h"
#include "gui/views/file_export_dlg.h"
#include "gui/views/metafile_device.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"
#include "with_modal.h"

using namespace veld;

namespace {

QString OutputDir() {
  const QString str = QStringLiteral(VELD_TEST_OUTPUT_DIR "/export");
  QDir().mkpath(str);
  return str;
}

// Transmissivity and storativity the curves are drawn with (m2/day; the generator of the
// fixtures, tests/data/export/gen_export_fixtures.py, uses the same).
constexpr double kT = 400.0;
constexpr double kS = 2e-4;

// Theis with kT and kS on the example, its curves computed as a paint computes them.
void UseTheisValues(ExampleView& ex) {
  ex.doc.m_paramValues[1] = kT / ex.doc.m_paramFactors[1];
  ex.doc.m_paramValues[2] = kS;
  ex.doc.ApplySolutionToDocument(1, 1);
  ex.pView->RecomputeAndRedraw();
  ex.pView->grab();
}

// Runs an export command with the file dialog answered by the path.
void Export(ExampleView& ex, const std::function<void()>& fnExport, const QString& strPath) {
  ex.ui.QueueFileDialog(strPath.toStdString());
  fnExport();
}

QByteArray ReadAll(const QString& strPath) {
  QFile f(strPath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lines of a text file (CR LF ends) split at the separator into numbers.
std::vector<std::vector<double>> Rows(const QByteArray& bytes, const QString& strSeparator) {
  std::vector<std::vector<double>> rows;
  for (const QString& line : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    std::vector<double> row;
    for (const QString& cell : line.split(strSeparator)) row.push_back(cell.trimmed().toDouble());
    rows.push_back(row);
  }
  return rows;
}

// The raw records of examples/data: time and drawdown of each line.
std::vector<std::vector<double>> RawRecords(const char* pFile) {
  QByteArray bytes = ReadAll(QStringLiteral(VELD_EXAMPLES_DIR "/data/") + QString::fromLatin1(pFile));
  std::vector<std::vector<double>> rows;
  for (const QByteArray& line : bytes.split('\n')) {
    const QList<QByteArray> cells = line.simplified().split(' ');
    if (cells.size() >= 2 && !line.startsWith('#'))
      rows.push_back({cells[0].toDouble(), cells[1].toDouble()});
  }
  return rows;
}

bool Near(double a, double b, double dRel) {
  return std::fabs(a - b) <= dRel * std::max(std::fabs(a), std::fabs(b)) + 1e-12;
}

// ---- metafile records ----------------------------------------------------------------

struct ParsedMetafile {
  QString strError;  // empty when the file is well formed
  int nRecords = 0;
  int nPolylines = 0;  // polyline records
  int nPolylinePoints = 0;
  int nEllipses = 0;
  QStringList texts;
  std::map<int, int> typeCounts;
};

template <class T>
T Le(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<T>(b.constData() + at);
}

// Walks an enhanced metafile: the header (signature, size, record count, handles), each
// record's size (a multiple of 4 inside the file), the object handles, the end record.
ParsedMetafile ParseEmf(const QByteArray& b) {
  ParsedMetafile m;
  const auto fail = [&m](const QString& str) {
    if (m.strError.isEmpty()) m.strError = str;
    return m;
  };
  if (b.size() < 108 || Le<quint32>(b, 0) != 1) return fail("no header record");
  if (Le<quint32>(b, 40) != 0x464D4520) return fail("no EMF signature");
  if (Le<quint32>(b, 48) != static_cast<quint32>(b.size()))
    return fail("header size differs from the file's");
  const quint32 nRecords = Le<quint32>(b, 52);
  const quint16 nHandles = Le<quint16>(b, 56);
  qsizetype at = 0;
  quint32 nType = 0, nSize = 0;
  while (at < b.size()) {
    if (at + 8 > b.size()) return fail("truncated record");
    nType = Le<quint32>(b, at);
    nSize = Le<quint32>(b, at + 4);
    if (nSize < 8 || nSize % 4 || at + nSize > b.size())
      return fail(QStringLiteral("bad size at %1").arg(at));
    ++m.nRecords;
    ++m.typeCounts[static_cast<int>(nType)];
    if (nType == 4) {  // EMR_POLYLINE
      ++m.nPolylines;
      const quint32 n = Le<quint32>(b, at + 24);
      if (28 + 8 * n != nSize) return fail("polyline size");
      m.nPolylinePoints += static_cast<int>(n);
    } else if (nType == 42) {
      ++m.nEllipses;
    } else if (nType == 84) {  // EMR_EXTTEXTOUTW
      const quint32 nChars = Le<quint32>(b, at + 44);
      const quint32 off = Le<quint32>(b, at + 48);
      if (off + 2 * nChars > nSize) return fail("text beyond its record");
      m.texts << QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + at + off), nChars);
    } else if (nType == 37 || nType == 40 || nType == 38 || nType == 39 || nType == 82) {
      const quint32 h = Le<quint32>(b, at + 8);
      if (!(h & 0x80000000u) && (h == 0 || h >= nHandles)) return fail("object handle outside the table");
    }
    at += nSize;
  }
  if (nType != 14 || nSize != 20) return fail("no end record");
  if (static_cast<quint32>(m.nRecords) != nRecords) return fail("record count");
  return m;
}

// Walks a Windows metafile: the 18-byte header (no placeable header before it), each
// record's size in words, the largest record, the end record.
ParsedMetafile ParseWmf(const QByteArray& b) {
  ParsedMetafile m;
  const auto fail = [&m](const QString& str) {
    if (m.strError.isEmpty()) m.strError = str;
    return m;
  };
  if (b.size() < 18) return fail("no header");
  if (Le<quint32>(b, 0) == 0x9AC6CDD7u) return fail("placeable header");
  if (Le<quint16>(b, 0) != 1 || Le<quint16>(b, 2) != 9 || Le<quint16>(b, 4) != 0x0300)
    return fail("bad header");
  if (Le<quint32>(b, 6) * 2 != static_cast<quint32>(b.size()))
    return fail("header size differs from the file's");
  const quint16 nObjects = Le<quint16>(b, 10);
  const quint32 nMaxRecord = Le<quint32>(b, 12);
  qsizetype at = 18;
  quint32 nWords = 0, nLargest = 0;
  quint16 nFunction = 0xFFFF;
  while (at < b.size()) {
    if (at + 6 > b.size()) return fail("truncated record");
    nWords = Le<quint32>(b, at);
    nFunction = Le<quint16>(b, at + 4);
    if (nWords < 3 || at + 2 * nWords > b.size()) return fail(QStringLiteral("bad size at %1").arg(at));
    nLargest = std::max(nLargest, nWords);
    ++m.nRecords;
    ++m.typeCounts[nFunction];
    if (nFunction == 0x0325) {  // META_POLYLINE
      ++m.nPolylines;
      const quint16 n = Le<quint16>(b, at + 6);
      if (4u + 2u * n != nWords) return fail("polyline size");
      m.nPolylinePoints += n;
    } else if (nFunction == 0x0418) {
      ++m.nEllipses;
    } else if (nFunction == 0x0A32) {  // META_EXTTEXTOUT
      const quint16 n = Le<quint16>(b, at + 10);
      if (14u + n > 2u * nWords) return fail("text beyond its record");
      m.texts << QString::fromLatin1(b.constData() + at + 14, n);
    } else if (nFunction == 0x012D || nFunction == 0x01F0) {
      if (Le<quint16>(b, at + 6) >= nObjects) return fail("object index outside the table");
    }
    at += 2 * nWords;
  }
  if (nFunction != 0 || nWords != 3) return fail("no end record");
  if (nLargest != nMaxRecord) return fail("largest record");
  return m;
}

}  // namespace

class CExportTest : public QObject {
  Q_OBJECT
private slots:
  void availabilityOfTheKinds_data();
  void availabilityOfTheKinds();
  void dialogListsTheOfferedKindsWithTheirDescriptions();
  void xyDataAreTheRawRecords();
  void distanceDrawdownGivesAnEmptyFile();
  void wellDataAtATime();
  void wellDataRefusesATimeThatIsNoNumber();
  void typeCurvesDimensionalAndDimensionless();
  void metafilesParseBack();
  void engineRecordsTransformedPrimitives();
  void libreOfficeRendersTheMetafiles();
  void clipboardHoldsPictureImageAndText();
  void unwritableFileIsReported();
};

// ---- which kinds are offered ---------------------------------------------------------

void CExportTest::availabilityOfTheKinds_data() {
  QTest::addColumn<int>("nMode");
  QTest::addColumn<uint>("nSolution");
  QTest::addColumn<bool>("bTypeCurves");
  QTest::addColumn<int>("nRates");          // rate periods of the pumping well
  QTest::addColumn<QString>("strOffered");  // one letter per kind: x y plot data ... grapher

  // Kinds: X-Y, Well, Type dimensional, Type dimensionless, WMF, EMF, Grid, Ellipse, Grapher.
  QTest::newRow("Theis, displacement-time") << 1 << 0x10001u << true << 1 << "111111100";
  QTest::newRow("type curves hidden") << 1 << 0x10001u << false << 1 << "110011000";
  QTest::newRow("no solution") << 1 << 0u << true << 1 << "100011000";
  QTest::newRow("straight-line method") << 1 << 0x10002u << true << 1 << "111011100";
  QTest::newRow("two rate periods") << 1 << 0x10001u << true << 2 << "111011100";
  QTest::newRow("composite") << 2 << 0x10001u << true << 1 << "111111100";
  QTest::newRow("residual-time") << 3 << 0x10001u << true << 1 << "110011000";
  QTest::newRow("normal probability") << 5 << 0x10001u << true << 1 << "110011000";
  QTest::newRow("discharge, pumping test") << 6 << 0x10001u << true << 1 << "110011000";
  QTest::newRow("derivative") << 7 << 0x10001u << true << 1 << "111111000";
  QTest::newRow("distance-drawdown") << 14 << 0x10001u << true << 1 << "111111100";
  QTest::newRow("report") << 16 << 0x10001u << true << 1 << "010011000";
}

void CExportTest::availabilityOfTheKinds() {
  QFETCH(int, nMode);
  QFETCH(uint, nSolution);
  QFETCH(bool, bTypeCurves);
  QFETCH(int, nRates);
  QFETCH(QString, strOffered);
  ExampleView ex(kViewDisplacementTime, nSolution);
  QVERIFY(ex.pView);
  if (nRates == 2) {
    CWell& pw = *ex.doc.m_pumpingWells.front();
    QVERIFY(pw.AddRatePeriod(600.0, 500.0, 2));
    pw.ComputeRateRange();
  }
  const std::array<bool, kExportKindCount> a = ExportAvailability(ex.doc, nMode, bTypeCurves);
  QString strGot;
  for (bool b : a) strGot += b ? '1' : '0';
  QCOMPARE(strGot, strOffered);
  // The view offers the contour grid where the kinds' rules do.
  ex.pView->SetViewMode(nMode);
  ex.pView->SetViewState(kStateTypeCurvesShown, bTypeCurves);
  QCOMPARE(ex.pView->GetExportAvailability()[kExportGridFile], a[kExportGridFile]);
}

void CExportTest::dialogListsTheOfferedKindsWithTheirDescriptions() {
  CRecordingUi ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  CFileExportDlg dlg(env);
  std::array<bool, kExportKindCount> offered{};
  offered[kExportPlotData] = offered[kExportWindowsMetafile] = offered[kExportEnhancedMetafile] = true;
  dlg.SetChoices(offered);
  dlg.OnInitDialog();
  QCOMPARE(dlg.List()->count(), 3);
  QCOMPARE(dlg.List()->item(0)->text(), QStringLiteral("X-Y plot data"));
  QCOMPARE(dlg.List()->currentRow(), 0);
  QCOMPARE(dlg.Description()->text(),
           QStringLiteral("Export data plotted on X and Y axes of graph shown in current view."));
  dlg.List()->setCurrentRow(2);
  QCOMPARE(dlg.Description()->text(),
           QStringLiteral("Export plot or report from current view to a file in enhanced metafile format."));
  dlg.OnOK();
  QCOMPARE(dlg.m_strChoice, std::string("Enhanced metafile"));
}

// ---- the text files --------------------------------------------------------------------

void CExportTest::xyDataAreTheRawRecords() {
  ExampleView ex;
  QTemporaryDir dir;
  const QString strPath = dir.filePath("xy.dat");
  // Through File > Export: the chooser, then the save dialog.
  WithModal<CFileExportDlg>(
      [&] {
        ex.ui.QueueFileDialog(strPath.toStdString());
        ex.pView->OnCommand(ID_FILE_EXPORT);
      },
      [](CFileExportDlg& dlg) { dlg.OnOK(); });
  QCOMPARE(ex.ui.FileDialogs().size(), size_t(1));
  const FileDialogRequest& rq = ex.ui.FileDialogs().front();
  QVERIFY(!rq.bOpen && rq.bPromptOverwrite);
  QCOMPARE(rq.strDefaultExt, std::string("dat"));
  QCOMPARE(rq.strFilter, std::string("Data files (*.dat)|*.dat|All files (*.*)|*.*||"));

  // The field records of both piezometers, in order, with CR LF line ends.
  const QByteArray bytes = ReadAll(strPath);
  QVERIFY(bytes.endsWith("\r\n"));
  QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
  std::vector<std::vector<double>> expected = RawRecords("oudekorendijk_h30.dat");
  for (const auto& r : RawRecords("oudekorendijk_h90.dat")) expected.push_back(r);
  const auto rows = Rows(bytes, QStringLiteral("\t"));
  QCOMPARE(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    QVERIFY2(Near(rows[i][0], expected[i][0], 1e-12) && Near(rows[i][1], expected[i][1], 1e-12),
             qPrintable(QStringLiteral("line %1").arg(i + 1)));
  }

  // The composite plot divides time by r^2: 30 m and 90 m.
  std::ostringstream out;
  WritePlotData(out, ex.doc, kViewComposite);
  const auto composite = Rows(QByteArray::fromStdString(out.str()), QStringLiteral("\t"));
  QCOMPARE(composite.size(), expected.size());
  QVERIFY(Near(composite.front()[0], expected.front()[0] / 900.0, 1e-5));
  QVERIFY(Near(composite.back()[0], expected.back()[0] / 8100.0, 1e-5));

  // Normal probability: every residual of both wells once, ascending, against quantiles
  // that rise from below zero to above it.
  UseTheisValues(ex);
  ex.pView->SetViewMode(kViewNormalProbability);
  ex.pView->grab();
  std::ostringstream outNormal;
  WritePlotData(outNormal, ex.doc, kViewNormalProbability);
  const auto normal = Rows(QByteArray::fromStdString(outNormal.str()), QStringLiteral("\t"));
  QCOMPARE(normal.size(), expected.size());
  for (size_t i = 1; i < normal.size(); ++i)
    QVERIFY(normal[i][0] >= normal[i - 1][0] && normal[i][1] > normal[i - 1][1]);
  QVERIFY(normal.front()[1] < -2.0 && normal.back()[1] > 2.0);
}

void CExportTest::distanceDrawdownGivesAnEmptyFile() {
  ExampleView ex(kViewDistanceDrawdown);
  QTemporaryDir dir;
  const QString strPath = dir.filePath("distance.dat");
  QFile old(strPath);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("old contents");
  old.close();
  Export(
      ex, [&] { ex.pView->ExportPlotData(); }, strPath);
  QVERIFY(QFile::exists(strPath));
  QCOMPARE(QFileInfo(strPath).size(), qint64(0));
}

void CExportTest::wellDataAtATime() {
  ExampleView ex;
  UseTheisValues(ex);
  QTemporaryDir dir;
  const QString strPath = dir.filePath("wells.csv");
  ex.ui.QueueFileDialog(strPath.toStdString());
  WithModal<CSearchValueDlg>([&] { ex.pView->ExportWellData(); },
                             [](CSearchValueDlg& dlg) {
                               dlg.ValueField()->setText(QStringLiteral("100"));
                               dlg.OnOK();
                             });
  QCOMPARE(ex.ui.FileDialogs().back().strDefaultExt, std::string("csv"));
  const QByteArray bytes = ReadAll(strPath);
  QFile::copy(strPath, OutputDir() + "/wells_t100.csv");
  const auto got = Rows(bytes, QStringLiteral(","));
  const auto expected =
      Rows(ReadAll(QStringLiteral(VELD_TEST_DATA_DIR "/export/oude_korendijk_wells_t100.csv")),
           QStringLiteral(","));
  QCOMPARE(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    QCOMPARE(got[i].size(), size_t(4));
    for (size_t k = 0; k < 3; ++k) QCOMPARE(got[i][k], expected[i][k]);  // "%f": six decimals
    QVERIFY2(std::fabs(got[i][3] - expected[i][3]) <= 2e-6,
             qPrintable(QStringLiteral("well %1: %2 against %3").arg(i).arg(got[i][3]).arg(expected[i][3])));
  }
}

void CExportTest::wellDataRefusesATimeThatIsNoNumber() {
  ExampleView ex;
  for (const char* pText : {"abc", "12x", ""}) {
    const size_t nMessages = ex.ui.Messages().size();
    WithModal<CSearchValueDlg>([&] { ex.pView->ExportWellData(); },
                               [pText](CSearchValueDlg& dlg) {
                                 dlg.ValueField()->setText(QString::fromLatin1(pText));
                                 dlg.OnOK();
                               });
    // No file is asked for; a text that is not a number is answered with a message.
    QVERIFY(ex.ui.FileDialogs().empty());
    QCOMPARE(ex.ui.Messages().size(), nMessages + (*pText ? 1 : 0));
    if (*pText) QCOMPARE(ex.ui.Messages().back().strText, std::string("Please enter a number."));
  }
}

void CExportTest::typeCurvesDimensionalAndDimensionless() {
  ExampleView ex;
  UseTheisValues(ex);
  QVERIFY(ex.pView->GetXLog());  // the curve is held in log10 of time and written back as time
  QTemporaryDir dir;
  struct {
    bool bDimensionless;
    const char* pOut;
    const char* pFixture;
  } cases[] = {{false, "typecurve_dimensional.dat", "oude_korendijk_typecurve.dat"},
               {true, "typecurve_dimensionless.dat", "oude_korendijk_typecurve_dimensionless.dat"}};
  for (const auto& c : cases) {
    const QString strPath = dir.filePath(QString::fromLatin1(c.pOut));
    Export(
        ex, [&] { ex.pView->ExportTypeCurves(c.bDimensionless); }, strPath);
    const QByteArray bytes = ReadAll(strPath);
    // Left beside the test's output; the fixture generator takes its abscissas.
    QFile::remove(OutputDir() + "/" + c.pOut);
    QFile::copy(strPath, OutputDir() + "/" + c.pOut);
    const auto got = Rows(bytes, QStringLiteral("\t"));
    const auto expected =
        Rows(ReadAll(QStringLiteral(VELD_TEST_DATA_DIR "/export/") + QString::fromLatin1(c.pFixture)),
             QStringLiteral("\t"));
    QVERIFY(got.size() > 100);
    QCOMPARE(got.size(), expected.size());
    double dWorst = 0.0;
    for (size_t i = 0; i < got.size(); ++i) {
      QCOMPARE(got[i][0], expected[i][0]);
      dWorst = std::max(dWorst, std::fabs(got[i][1] - expected[i][1]) / std::fabs(expected[i][1]));
    }
    // Six digits written, the abscissa rounded to six: 5e-5 relative covers both.
    QVERIFY2(dWorst < 5e-5,
             qPrintable(QStringLiteral("%1: worst relative error %2").arg(c.pOut).arg(dWorst)));
  }
}

// ---- pictures ------------------------------------------------------------------------

void CExportTest::metafilesParseBack() {
  ExampleView ex;
  UseTheisValues(ex);
  QTemporaryDir dir;
  const QString strEmf = dir.filePath("plot.emf"), strWmf = dir.filePath("plot.wmf");
  Export(
      ex, [&] { ex.pView->ExportEmf(); }, strEmf);
  Export(
      ex, [&] { ex.pView->ExportWmf(); }, strWmf);
  const QByteArray emf = ReadAll(strEmf), wmf = ReadAll(strWmf);
  QFile::remove(OutputDir() + "/plot.emf");
  QFile::remove(OutputDir() + "/plot.wmf");
  QFile::copy(strEmf, OutputDir() + "/plot.emf");
  QFile::copy(strWmf, OutputDir() + "/plot.wmf");

  const ParsedMetafile e = ParseEmf(emf);
  const ParsedMetafile w = ParseWmf(wmf);
  QVERIFY2(e.strError.isEmpty(), qPrintable(e.strError));
  QVERIFY2(w.strError.isEmpty(), qPrintable(w.strError));
  // The description: the application's title and "Results", each ended by NUL, and a second NUL.
  const quint32 nDesc = Le<quint32>(emf, 60), offDesc = Le<quint32>(emf, 64);
  QCOMPARE(
      QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + offDesc), nDesc),
      QStringLiteral("VELDORAN for Windows") + QChar(0) + QStringLiteral("Results") + QChar(0) + QChar(0));

  // Both hold the same drawing: the axes, grid and the two solution curves as lines, the
  // observed data as symbols, the axis labels and the legend as text.
  for (const ParsedMetafile* p : {&e, &w}) {
    QCOMPARE(p->nPolylines, e.nPolylines);
    QCOMPARE(p->texts, e.texts);
    QVERIFY(p->nPolylinePoints > 200);
    QVERIFY(p->texts.contains(QStringLiteral("H30")));
    QVERIFY(p->texts.contains(QStringLiteral("H90")));
    QVERIFY(p->texts.size() > 10);
  }
  // The axis titles (one of them turned upright) are text, not outlines.
  QVERIFY2(std::any_of(e.texts.begin(), e.texts.end(), [](const QString& s) { return s.contains("Time"); }),
           qPrintable(e.texts.join('|')));
}

// The engine takes the painter's transform itself: rotated text stays text with its
// escapement, an ellipse under a scale stays an ellipse, pens keep their styles, and the
// clip rectangle follows the painter. The encoders keep few objects alive at a time.
void CExportTest::engineRecordsTransformedPrimitives() {
  CMetafileDevice dev(QSize(400, 300), 96);
  {
    QPainter p(&dev);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    p.translate(50, 200);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), QStringLiteral("Drawdown \u00b5m"));
    p.resetTransform();
    p.scale(2, 2);
    p.drawEllipse(QRectF(10, 10, 5, 5));
    p.resetTransform();
    p.setClipRect(QRect(10, 10, 100, 50));
    for (int i = 0; i < 20; ++i) {
      p.setPen(QPen(QColor(i * 10, 0, 0), i % 3 + 1, i % 2 ? Qt::DashLine : Qt::SolidLine));
      p.drawLine(0, i, 200, i);
    }
    p.setClipping(false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::green);
    p.drawRect(QRect(300, 200, 10, 10));
  }
  const std::vector<CMetaOp>& ops = dev.Ops();
  QCOMPARE(ops.size(), size_t(23));
  QCOMPARE(ops[0].nKind, CMetaOp::Text);
  QCOMPARE(ops[0].font.nEscapement, 900);
  QCOMPARE(ops[0].ptText, QPoint(50, 200));
  QCOMPARE(ops[0].font.nHeight, 16);  // 12 points at 96 dpi
  QCOMPARE(ops[0].dx.size(), size_t(11));
  QCOMPARE(ops[1].nKind, CMetaOp::Ellipse);
  QCOMPARE(ops[1].rc, QRect(20, 20, 10, 10));
  QVERIFY(ops[2].bClip && ops[2].rcClip == QRect(10, 10, 100, 50));
  QCOMPARE(ops[3].pen.nStyle, 1);
  QCOMPARE(ops[3].pen.nWidth, 2);
  QCOMPARE(ops[22].nKind, CMetaOp::Polygon);
  QVERIFY(!ops[22].bClip);
  QCOMPARE(ops[22].pen.nStyle, 5);
  QVERIFY(!ops[22].brush.bNull);

  const QByteArray emf = dev.Encode(MetafileKind::Enhanced);
  const ParsedMetafile e = ParseEmf(emf);
  QVERIFY2(e.strError.isEmpty(), qPrintable(e.strError));
  // Pen, brush and font, the replacement of one of them, and the reserved slot 0.
  QVERIFY(Le<quint16>(emf, 56) <= 5);
  QCOMPARE(e.typeCounts.at(33), 1);  // one saved state for the clip
  QCOMPARE(e.typeCounts.at(30), 1);
  QCOMPARE(e.typeCounts.at(34), 1);
  QCOMPARE(e.nPolylines, 20);
  QCOMPARE(e.nEllipses, 1);
  QCOMPARE(e.texts, QStringList{QStringLiteral("Drawdown \u00b5m")});
  // Bounds: the text runs upward from (50, 200); the square's corners end at (310, 210).
  QCOMPARE(Le<qint32>(emf, 16), 310);
  QCOMPARE(Le<qint32>(emf, 20), 210);
  const QByteArray wmf = dev.Encode(MetafileKind::Windows);
  const ParsedMetafile w = ParseWmf(wmf);
  QVERIFY2(w.strError.isEmpty(), qPrintable(w.strError));
  QVERIFY(Le<quint16>(wmf, 10) <= 4);
  QCOMPARE(w.texts.size(), 1);
  QCOMPARE(w.texts.front().toLatin1(), QByteArray("Drawdown \xb5m"));  // the ANSI code page
}

void CExportTest::libreOfficeRendersTheMetafiles() {
  QString strOffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (strOffice.isEmpty()) strOffice = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
  if (strOffice.isEmpty()) QSKIP("LibreOffice is not installed (Debian package libreoffice-draw)");
  ExampleView ex;
  UseTheisValues(ex);
  QTemporaryDir dir;
  const struct {
    const char* pName;  // the file's name without extension, and its extension
    const char* pExt;
    int nMode;
    bool bColoured;  // the plot shows the wells' colours
  } cases[] = {{"plot", "emf", kViewDisplacementTime, true},
               {"plot", "wmf", kViewDisplacementTime, true},
               {"report", "emf", kViewReport, false}};
  for (const auto& c : cases) {
    const QString strName = QString::fromLatin1(c.pName) + "_" + c.pExt;
    ex.pView->SetViewMode(c.nMode);
    ex.pView->grab();
    const QString strFile = dir.filePath(strName + "." + c.pExt);
    Export(
        ex, [&] { QString(c.pExt) == "emf" ? ex.pView->ExportEmf() : ex.pView->ExportWmf(); }, strFile);
    const QString strOut = dir.filePath(QStringLiteral("png"));
    QProcess proc;
    proc.start(strOffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("profile"),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("png"), QStringLiteral("--outdir"), strOut, strFile});
    QVERIFY(proc.waitForFinished(180000));
    const QString strPng = strOut + "/" + strName + ".png";
    QImage image(strPng);
    QVERIFY2(!image.isNull(), qPrintable(QString::fromLocal8Bit(proc.readAllStandardError())));
    QFile::remove(OutputDir() + "/lo_" + strName + ".png");
    QFile::copy(strPng, OutputDir() + "/lo_" + strName + ".png");
    // Ink: dark lines and text, and on the plot the wells' colours.
    int nDark = 0, nColoured = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor clr = image.pixelColor(x, y);
        if (clr.lightness() < 100) ++nDark;
        if (clr.saturation() > 128 && clr.value() > 64) ++nColoured;
      }
    QVERIFY2(nDark > 500, qPrintable(QStringLiteral("%1: %2 dark pixels").arg(strName).arg(nDark)));
    if (c.bColoured)
      QVERIFY2(nColoured > 100,
               qPrintable(QStringLiteral("%1: %2 coloured pixels").arg(strName).arg(nColoured)));
  }
}

void CExportTest::clipboardHoldsPictureImageAndText() {
  ExampleView ex;
  UseTheisValues(ex);
  QApplication::clipboard()->clear();
  QVERIFY(ex.pView->OnCommand(ID_EDIT_COPY));
  const QMimeData* pData = QApplication::clipboard()->mimeData();
  QVERIFY(pData);
  const QByteArray emf = pData->data(QStringLiteral("image/x-emf"));
  QCOMPARE(pData->data(QStringLiteral("image/emf")), emf);
  const ParsedMetafile e = ParseEmf(emf);
  QVERIFY2(e.strError.isEmpty(), qPrintable(e.strError));
  QVERIFY(e.texts.contains(QStringLiteral("H30")));
  QVERIFY(pData->hasImage());
  const QImage image = qvariant_cast<QImage>(pData->imageData());
  QVERIFY(image.width() > 100 && image.height() > 100);
  // The text is the plotted data, tab-separated.
  std::ostringstream out;
  WritePlotData(out, ex.doc, kViewDisplacementTime);
  QCOMPARE(pData->text(), QString::fromStdString(out.str()));
  QVERIFY(pData->text().startsWith(QStringLiteral("0.1\t0.04\r\n")));

  // A text page goes over as its lines.
  ex.pView->SetViewMode(kViewReport);
  ex.pView->grab();
  QVERIFY(ex.pView->OnCommand(ID_EDIT_COPY));
  QVERIFY(QApplication::clipboard()->mimeData()->text().contains(QStringLiteral("Oude Korendijk")));
  QVERIFY(ParseEmf(QApplication::clipboard()->mimeData()->data(QStringLiteral("image/x-emf")))
              .strError.isEmpty());
}

// A folder that does not exist, a named pipe no one reads (which held File > Export in
// open() for ever) and a write that fails part-way as on a full disk (which left a 0-byte
// file and said nothing): each is told with its reason, and a file the export would
// have replaced stays as it was.
void CExportTest::unwritableFileIsReported() {
  ExampleView ex;
  const QString strDir = OutputDir();
  const QString strPipe = strDir + QStringLiteral("/pipe.dat");
  QFile::remove(strPipe);
  QCOMPARE(::mkfifo(QFile::encodeName(strPipe).constData(), 0600), 0);
  const QString strFull = strDir + QStringLiteral("/full.dat");
  {
    QFile f(strFull);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("old\n");
  }
  struct Case {
    QString strPath;
    std::string strWhy;
  } const cases[] = {{QStringLiteral("/nonexistent-folder/xy.dat"), "No such file or directory"},
                     {strPipe, "a named pipe, not a file to export to"}};
  alarm(20);  // a writer held by the pipe ends the test instead of hanging it
  for (const Case& c : cases) {
    ex.ui.Clear();
    Export(ex, [&] { ex.pView->ExportPlotData(); }, c.strPath);
    QCOMPARE(ex.ui.Messages().size(), size_t(1));
    QCOMPARE(ex.ui.Messages().back().strText,
             "Unable to write file!\n\n" + c.strPath.toStdString() + ": " + c.strWhy);
    QCOMPARE(ex.ui.Messages().back().nIcon, MsgIcon::Exclamation);
  }
  alarm(0);
  // The full disk: a limit on the size of written files (the soft one only, so that it can
  // be raised again) fails the write part-way.
  rlimit before{};
  QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit limit = before;
  limit.rlim_cur = 64;
  QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
  ex.ui.Clear();
  Export(ex, [&] { ex.pView->ExportPlotData(); }, strFull);
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  QCOMPARE(ex.ui.Messages().size(), size_t(1));
  QCOMPARE(ex.ui.Messages()[0].strText, "Unable to write file!\n\n" + strFull.toStdString() + ": File too large");
  QCOMPARE(ReadAll(strFull), QByteArray("old\n"));
}

QTEST_MAIN(CExportTest)
#include "export_test.moc"

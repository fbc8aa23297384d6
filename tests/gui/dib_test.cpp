// Bitmap files (hand-built bytes): both row orders, colour tables, refusals, and
// painting; and the off-screen button.
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "gui/framework/dib.h"
#include "gui/framework/offscreen_button.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// Builds bitmap files byte by byte, loads them from a temporary directory and checks what the
// loader keeps, reports and paints. The two writers put the least significant byte first; MakeBmp
// combines their output with pixel rows, and Write stores the result under a name a CDib can load.
// The tests share one recorder of message boxes, emptied before each test function, so their
// counts cover only the running test. The button test at the end stands apart and uses no file.
void Put16(QByteArray& a, int v) { a.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void Put32(QByteArray& a, qint32 v) {
  // The unsigned cast keeps the bit pattern of a negative height: -2 is written as FE FF FF FF.
  for (int i = 0; i < 4; ++i) a.append(char((quint32(v) >> (8 * i)) & 0xFF));
}

// A file with a 40-byte info header. Rows are given top row first and written in
// the order the sign of the height asks for; each row is padded to 4 bytes.
QByteArray MakeBmp(int nWidth, int nHeight, int nBits, const QList<QByteArray>& rowsTopFirst,
                   const QList<QRgb>& colours = {}, int nColoursUsed = 0) {
  QByteArray info;
  Put32(info, 40);
  Put32(info, nWidth);
  Put32(info, nHeight);
  Put16(info, 1);
  Put16(info, nBits);
  // No compression, an image size of 0, which uncompressed bitmaps may give, and 2835 pixels per
  // metre, about 72 per inch, both ways.
  for (int v : {0, 0, 2835, 2835}) Put32(info, v);
  Put32(info, nColoursUsed);
  Put32(info, 0);
  for (QRgb c : colours) info.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
  QByteArray bits;
  QList<QByteArray> rows = rowsTopFirst;
  // A positive height means that the bottom row comes first in the file; a negative one keeps the
  // top row first.
  if (nHeight > 0) std::reverse(rows.begin(), rows.end());
  // Each row is a copy, so the padding does not reach the caller's list. Two 24-bit pixels are 6
  // bytes and grow to 8.
  for (QByteArray r : rows) {
    while (r.size() % 4) r.append('\0');
    bits += r;
  }
  QByteArray file("BM");
  // The file header takes 14 bytes. A 2x2 bitmap of 24 bits gives 14 + 40 + 16 = 70 here, and its
  // rows start at offset 54.
  Put32(file, 14 + info.size() + bits.size());
  Put32(file, 0);
  Put32(file, 14 + info.size());
  return file + info + bits;
}

// Pixels are stored blue, green, red, and the row is left unpadded because MakeBmp does that.
QByteArray Bgr(std::initializer_list<QRgb> pixels) {
  QByteArray r;
  for (QRgb c : pixels) r.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
  return r;
}

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255);

}  // namespace

class DibTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  CRecordingUi m_ui;

  // Writing a name again replaces the earlier file. The QFile closes as the function returns, so
  // the bytes are on disk before the path is used.
  QString Write(const QString& strName, const QByteArray& bytes) {
    const QString strPath = m_dir.filePath(strName);
    QFile f(strPath);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return strPath;
  }

private slots:
  // Qt Test calls this before every test function and every row of its data.
  void init() { m_ui.Clear(); }

  void bottomUpAndTopDownRowsLoadAlike() {
    const QList<QByteArray> rows = {Bgr({kRed, kWhite}), Bgr({kBlue, kGreen})};
    // The same rows go in with heights 2 and -2, and both files have to give the same picture and
    // a positive height.
    for (int nSign : {1, -1}) {
      CDib dib;
      QVERIFY(dib.Load(Write(QStringLiteral("rows.bmp"), MakeBmp(2, 2 * nSign, 24, rows)), &m_ui));
      QRect rc;
      QVERIFY(dib.GetDimensions(rc));
      QCOMPARE(rc, QRect(0, 0, 2, 2));
      QCOMPARE(dib.GetPaletteSize(), 0);
      const QImage& img = dib.Image();
      QCOMPARE(img.pixel(0, 0), kRed);
      QCOMPARE(img.pixel(1, 0), kWhite);
      QCOMPARE(img.pixel(0, 1), kBlue);
      QCOMPARE(img.pixel(1, 1), kGreen);
    }
    QVERIFY(m_ui.Messages().empty());
  }

  void coloursUsedSizesThePalette() {
    QList<QRgb> colours;
    // Every entry differs, so a wrong index shows: entry 3 is (48, 0, 207) and entry 15 is (240,
    // 0, 15).
    for (int i = 0; i < 16; ++i) colours << qRgb(i * 16, 0, 255 - i * 16);
    CDib dib;
    // Eight bits allow 256 colours; the count of 16 in the header is what limits the table.
    QVERIFY(dib.Load(Write(QStringLiteral("pal.bmp"), MakeBmp(2, 1, 8, {QByteArray("\x03\x0F", 2)}, colours, 16)),
                     &m_ui));
    QCOMPARE(dib.GetPaletteSize(), 16);
    QCOMPARE(dib.Image().pixel(0, 0), colours[3]);
    QCOMPARE(dib.Image().pixel(1, 0), colours[15]);
  }

  // Too large or unreadable bitmaps are failures, with their message; a missing
  // file fails quietly. No bitmap remains in any case.
  void refusals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray row = Bgr({kRed});
    // The file holds a single pixel, so it is also short of data; the expected text shows that the
    // size is judged first.
    QTest::newRow("too wide") << MakeBmp(40000, 1, 24, {row}) << "DIB is too large";
    QTest::newRow("too high top-down") << MakeBmp(1, -40000, 24, {row}) << "DIB is too large";
    QTest::newRow("not BM") << QByteArray("PK\x03\x04 this is some other file") << "Unable to load device-independent bitmap!";
    QTest::newRow("short header") << QByteArray("BM\x10") << "Unable to load device-independent bitmap!";
    // Drops the last 4 of 70 bytes, which leaves the second stored row incomplete.
    QTest::newRow("rows cut short") << MakeBmp(2, 2, 24, {Bgr({kRed, kRed}), Bgr({kRed, kRed})}).chopped(4)
                                    << "Unable to load device-independent bitmap!";
    QTest::newRow("header only") << MakeBmp(2, 2, 24, {}).left(30) << "Unable to load device-independent bitmap!";
  }
  void refusals() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    CDib dib;
    // A good bitmap is loaded first, so the last check proves that a failed load also drops the
    // earlier picture.
    QVERIFY(dib.Load(Write(QStringLiteral("good.bmp"), MakeBmp(1, 1, 24, {Bgr({kRed})})), &m_ui));
    QVERIFY(!dib.Load(Write(QStringLiteral("bad.bmp"), bytes), &m_ui));
    QCOMPARE(m_ui.Messages().size(), size_t(1));
    QCOMPARE(QString::fromStdString(m_ui.Messages()[0].strText), message);
    QCOMPARE(m_ui.Messages()[0].nIcon, MsgIcon::Information);
    QRect rc;
    QVERIFY(!dib.GetDimensions(rc));
  }

  // A logo path that names a named pipe or a device is no bitmap, and opening it
  // must not wait for a writer that never comes.
  void whatIsNotAFileIsRefusedWithoutWaiting() {
    const QString strPipe = m_dir.filePath(QStringLiteral("pipe.bmp"));
    QCOMPARE(mkfifo(QFile::encodeName(strPipe).constData(), 0600), 0);
    // If an open blocks on the pipe, the signal ends the program after ten seconds instead of
    // hanging the run.
    alarm(10);
    for (const QString& strPath : {strPipe, QStringLiteral("/dev/zero"), m_dir.path()}) {
      m_ui.Clear();
      CDib dib;
      QVERIFY(!dib.Load(strPath, &m_ui));
      QCOMPARE(m_ui.Messages().size(), size_t(1));
      QCOMPARE(m_ui.Messages()[0].strText, std::string("Unable to load device-independent bitmap!"));
    }
    alarm(0);
  }

  // A 2x2 bitmap padded to 2 GB (sparse) is refused on its first piece, at once, rather
  // than read whole; a few bytes after the rows are no reason to refuse.
  void aFileLongerThanItsHeadersSayIsNotReadWhole() {
    const QByteArray bmp = MakeBmp(2, 2, 24, {Bgr({kRed, kBlue}), Bgr({kGreen, kWhite})});
    CDib dib;
    QVERIFY(dib.Load(Write(QStringLiteral("trailing.bmp"), bmp + QByteArray(100, 'x')), &m_ui));
    const QString strPadded = Write(QStringLiteral("padded.bmp"), bmp);
    std::error_code ec;
    // Growing the file writes no data, so it takes little disk space where sparse files are
    // supported.
    std::filesystem::resize_file(strPadded.toStdString(), std::uintmax_t{2} << 30, ec);
    if (ec) QSKIP("the file system holds no 2 GB file");
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!dib.Load(strPadded, &m_ui));
    // The time limit is what tells an early refusal from reading 2 GB and refusing afterwards.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(m_ui.Messages().size(), size_t(1));
    QCOMPARE(m_ui.Messages()[0].strText, std::string("Unable to load device-independent bitmap!"));
    std::filesystem::remove(strPadded.toStdString());
  }

  void missingFileFailsQuietly() {
    CDib dib;
    QVERIFY(!dib.Load(m_dir.filePath(QStringLiteral("absent.bmp")), &m_ui));
    QVERIFY(m_ui.Messages().empty());
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(kGreen);
    QPainter p(&target);
    dib.Paint(p, target.rect());  // nothing to paint
    p.end();
    QCOMPARE(target.pixel(1, 1), kGreen);
  }

  void paintsUnscaledOrStretched() {
    QImage src(100, 50, QImage::Format_RGB32);
    src.fill(kRed);
    // The temporary painter ends with this statement, so the picture is finished before it is
    // saved.
    QPainter(&src).fillRect(50, 0, 50, 50, kBlue);
    const QString strPath = m_dir.filePath(QStringLiteral("half.bmp"));
    QVERIFY(src.save(strPath, "BMP"));
    CDib dib;
    QVERIFY(dib.Load(strPath, &m_ui));

    QImage same(100, 50, QImage::Format_RGB32);
    same.fill(kWhite);
    {
      // The block ends the painter before the pixels are read.
      QPainter p(&same);
      dib.Paint(p, same.rect());
    }
    QCOMPARE(same.pixel(49, 25), kRed);
    QCOMPARE(same.pixel(50, 25), kBlue);

    QImage big(200, 100, QImage::Format_RGB32);
    big.fill(kWhite);
    {
      QPainter p(&big);
      dib.Paint(p, big.rect());
    }
    // Doubled in size, the colour edge moves from 50 to 100 and stays sharp: column 99 is pure
    // red, column 100 pure blue.
    QCOMPARE(big.pixel(99, 99), kRed);
    QCOMPARE(big.pixel(100, 0), kBlue);
    QCOMPARE(big.pixel(199, 99), kBlue);
  }

  void offscreenButtonShowsItsOwnersPicture() {
    COffscreenButton button;
    button.resize(60, 40);
    QVERIFY(!button.HasBitmap());
    QPixmap* pBitmap = button.GetBitmap();
    QVERIFY(pBitmap);
    // A second call hands back the same pixmap, so what the owner draws on it is kept.
    QCOMPARE(button.GetBitmap(), pBitmap);
    QCOMPARE(pBitmap->size(), QSize(60, 40));
    pBitmap->fill(kRed);
    // grab() renders the button without showing it.
    QCOMPARE(button.grab().toImage().pixel(30, 20), kRed);
  }
};

QTEST_MAIN(DibTest)
#include "dib_test.moc"

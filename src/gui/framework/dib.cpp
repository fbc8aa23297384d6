#include "gui/framework/dib.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/user_file.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

const char* const kMsgUnreadable = "Unable to load device-independent bitmap!";
const char* const kMsgTooLarge = "DIB is too large";
constexpr int kFileHeaderSize = 14;
// What a bitmap file may hold after the bytes its headers count (the writers of some add
// a little) before it is taken for something else.
constexpr std::uintmax_t kTrailSlack = std::uintmax_t{1} << 20;

qint64 Le(const QByteArray& a, int nAt, int nBytes) {
  qint64 v = 0;
  for (int i = nBytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(a[nAt + i]);
  return v;
}

// The bytes an uncompressed bitmap needs: headers, colour table and every row
// padded to 4 bytes. -1 when that cannot be told from the headers (compressed
// bitmaps, unknown header sizes); the reader then judges alone.
qint64 NeededBytes(const QByteArray& head) {
  if (head.size() < kFileHeaderSize + 16) return -1;
  const qint64 nInfo = Le(head, 14, 4);
  qint64 nWidth = 0, nHeight = 0, nBits = 0, nCompression = 0, nUsed = 0;
  int nEntry = 4;
  if (nInfo == 12) {
    nWidth = Le(head, 18, 2);
    nHeight = Le(head, 20, 2);
    nBits = Le(head, 24, 2);
    nEntry = 3;
  } else if (nInfo >= 40 && head.size() >= kFileHeaderSize + 40) {
    nWidth = static_cast<qint32>(Le(head, 18, 4));
    nHeight = std::abs(static_cast<qint64>(static_cast<qint32>(Le(head, 22, 4))));
    nBits = Le(head, 28, 2);
    nCompression = Le(head, 30, 4);
    nUsed = Le(head, 46, 4);
  } else {
    return -1;
  }
  if (nCompression != 0 && nCompression != 3) return -1;
  if (nWidth <= 0 || nHeight <= 0 || nBits <= 0 || nBits > 32) return -1;
  const qint64 nMasks = (nInfo == 40 && nCompression == 3) ? 12 : 0;
  const qint64 nColours = nUsed ? nUsed : (nBits <= 8 ? (qint64(1) << nBits) : 0);
  const qint64 nRow = (nWidth * nBits + 31) / 32 * 4;
  return kFileHeaderSize + nInfo + nMasks + nColours * nEntry + nRow * nHeight;
}

void Report(UiServices* pUi, const char* pszText) {
  if (pUi) pUi->Message(pszText, MsgIcon::Information);
}

}  // namespace

bool CDib::Load(const QString& strPath, UiServices* pUi) {
  m_image = QImage();
  m_rect = QRect();
  const std::filesystem::path path(strPath.toStdString());
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return false;

  // The path comes from a data set: it is read as every file a user names is (a named
  // pipe or a device is refused before it is opened). The headers are judged on the
  // first piece read, so a forged one has nothing more read and allocates nothing.
  // What the user is told: a file that cannot be opened fails quietly.
  const char* pszWhy = std::filesystem::is_regular_file(status) ? nullptr : kMsgUnreadable;
  const std::uintmax_t nFileSize = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, ec) : 0;
  UserFileLimits limits;
  limits.nMaxBytes = 0xFFFFFFFFu;  // the file header counts the bytes in 32 bits
  limits.pszKind = "bitmap";
  limits.fnCheckStart = [&](std::string_view start) -> std::string {
    const QByteArray head = QByteArray::fromRawData(start.data(), static_cast<qsizetype>(start.size()));
    // A bitmap file starts with its 14-byte file header and the signature "BM".
    pszWhy = kMsgUnreadable;
    if (head.size() < kFileHeaderSize || head[0] != 'B' || head[1] != 'M') return "not a bitmap";
    QBuffer buffer;
    buffer.setData(head.left(kFileHeaderSize + 124));  // the largest info header
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    // A top-down bitmap reports a negative height here; its rows are read all the same.
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() == 0) return "no bitmap header";
    if (size.width() > kDibMaxExtent || std::abs(size.height()) > kDibMaxExtent) {
      pszWhy = kMsgTooLarge;
      return "too large";
    }
    // The headers say how long the bitmap is (the file header's size, the offset of the
    // pixels and their size, the bytes the rows need): a file far longer holds something
    // else after it, and is refused on its first piece instead of being read whole.
    const qint64 nDeclared = std::max({Le(head, 2, 4), NeededBytes(head.left(kFileHeaderSize + 40)),
                                       head.size() >= 38 ? Le(head, 10, 4) + Le(head, 34, 4) : 0});
    if (nDeclared > 0 && nFileSize > static_cast<std::uintmax_t>(nDeclared) + kTrailSlack)
      return "longer than its headers say";
    return {};
  };
  std::string bytes;
  if (!ReadUserFile(path, limits, bytes)) {
    if (pszWhy) Report(pUi, pszWhy);
    return false;
  }
  const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setDecideFormatFromContent(false);
  // The reader fills missing rows of a short file; such a file is refused instead.
  const qint64 nNeeded = NeededBytes(data.left(kFileHeaderSize + 40));
  QImage image = nNeeded > data.size() ? QImage() : reader.read();
  if (image.isNull()) {
    Report(pUi, kMsgUnreadable);
    return false;
  }
  m_image = std::move(image);
  m_rect = QRect(0, 0, m_image.width(), m_image.height());
  return true;
}

bool CDib::GetDimensions(QRect& rc) const {
  if (m_image.isNull()) return false;
  rc = m_rect;
  return true;
}

void CDib::Paint(QPainter& painter, const QRect& rcTarget) const {
  if (m_image.isNull()) return;
  if (rcTarget.size() == m_rect.size()) {
    painter.drawImage(rcTarget.topLeft(), m_image);
  } else {
    // Nearest-neighbour stretching: colours stay those of the bitmap.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rcTarget, m_image, m_rect);
    painter.restore();
  }
}

}  // namespace veld

#include "gui/framework/dib.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "platform/ui_services.h"

namespace veld {

namespace {

const char* const kMsgUnreadable = "Unable to load device-independent bitmap!";
const char* const kMsgTooLarge = "DIB is too large";
constexpr int kFileHeaderSize = 14;

void Report(UiServices* pUi, const char* pszText) {
  if (pUi) pUi->Message(pszText, MsgIcon::Information);
}

}  // namespace

bool CDib::Load(const QString& strPath, UiServices* pUi) {
  m_image = QImage();
  m_rect = QRect();
  QFile file(strPath);
  if (!file.open(QIODevice::ReadOnly)) return false;

  // A bitmap file starts with its 14-byte file header and the signature "BM".
  const QByteArray header = file.peek(kFileHeaderSize);
  if (header.size() < kFileHeaderSize || header[0] != 'B' || header[1] != 'M') {
    Report(pUi, kMsgUnreadable);
    return false;
  }

  QImageReader reader(&file, "bmp");
  reader.setDecideFormatFromContent(false);
  const QSize size = reader.size();
  if (!size.isValid()) {
    Report(pUi, kMsgUnreadable);
    return false;
  }
  // Checked before the pixels are read, so a forged header allocates nothing.
  if (size.width() > kDibMaxExtent || size.height() > kDibMaxExtent) {
    Report(pUi, kMsgTooLarge);
    return false;
  }
  QImage image = reader.read();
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

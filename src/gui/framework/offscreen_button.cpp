/*
 * Shows a pixmap that the owner fills: GetBitmap makes it at the button's current size, and
 * paintEvent copies it to the widget.
 */
#include "gui/framework/offscreen_button.h"

#include <QPainter>
#include <QPixmap>

namespace veld {

COffscreenButton::COffscreenButton(QWidget* pParent) : QAbstractButton(pParent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
}

COffscreenButton::~COffscreenButton() = default;

QPixmap* COffscreenButton::GetBitmap() {
  if (!m_pBitmap) {
    // A button without area yields null, and a later call tries again.
    if (size().isEmpty()) return nullptr;
    m_pBitmap = std::make_unique<QPixmap>(size());
    m_pBitmap->fill(palette().color(QPalette::Button));
  }
  return m_pBitmap.get();
}

void COffscreenButton::paintEvent(QPaintEvent* /*pEvent*/) {
  if (!m_pBitmap) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, *m_pBitmap);
}

}  // namespace veld

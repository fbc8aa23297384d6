/*
 * Draws a frameless window of fixed size that scales its SVG artwork to fill itself and centres
 * over its parent, if it has one.
 */
#include "gui/app/splash_wnd.h"

#include <QPainter>
#include <QSvgRenderer>

namespace veld {

CSplashWnd::CSplashWnd(QWidget* pParent)
    : QWidget(pParent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SplashWnd"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kWidth, kHeight);
  if (pParent) {
    const QRect rc = pParent->frameGeometry();
    move(rc.center() - QPoint(kWidth / 2, kHeight / 2));
  }
}

void CSplashWnd::paintEvent(QPaintEvent* /*pEvent*/) {
  QPainter painter(this);
  QSvgRenderer renderer(QStringLiteral(":/splash.svg"));
  // Artwork that cannot be loaded leaves a plain rectangle in the window colour.
  if (renderer.isValid())
    renderer.render(&painter, QRectF(rect()));
  else
    painter.fillRect(rect(), palette().window());
}

}  // namespace veld

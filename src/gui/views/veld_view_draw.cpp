// The drawing of a plot mode: the one place where the view hands its state to the
// plot drawing.

#include <QPainter>

#include "gui/views/veld_view.h"

namespace veld {

void CVeldView::DrawPlot(QPainter& painter) {
  // Until the plot drawing exists a plot shows its title: the mode's name.
  painter.fillRect(rect(), GetBackgroundColor());
  const ViewModeRow* pRow = FindViewModeRow(m_nViewMode);
  const QString strTitle = pRow ? QString::fromUtf8(pRow->pMenuText) : QString();
  m_paintedLines = QStringList{strTitle};
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.drawText(rect(), Qt::AlignCenter, strTitle);
}

}  // namespace veld

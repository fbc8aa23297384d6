#include "gui/views/veld_view.h"

#include <QPainter>

#include "model/veld_doc.h"

namespace veld {

CVeldView::CVeldView(CVeldDoc& doc, QWidget* pParent) : QWidget(pParent), m_doc(doc) {
  m_doc.AddObserver(this);
}

CVeldView::~CVeldView() {
  m_doc.RemoveObserver(this);
}

void CVeldView::SetViewMode(int nMode) {
  if (nMode == m_nViewMode) return;
  m_nViewMode = nMode;
  update();
}

void CVeldView::OnUpdate(int /*nHint*/) {
  update();
}

int CVeldView::GetLogPixelsY() const {
  return logicalDpiY();
}

void CVeldView::paintEvent(QPaintEvent* /*pEvent*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
}

}  // namespace veld

// Scrolling of the data-set view: its two scroll bars, their requests, the scroll
// keys and the wheel. A plot is laid out at a size that follows the screen, not the
// window, so a small window shows it only in part: the bars reach the rest.

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "gui/views/veld_view.h"

namespace veld {

namespace {

// The lines one wheel notch scrolls, read once per run from the desktop's setting.
// A negative value asks for a page per notch.
int GetWheelScrollLines() {
  static const int nLines = QApplication::wheelScrollLines();  // read once per run
  return nLines;
}

}  // namespace

void CVeldView::CreateScrollBars() {
  m_pHScroll = new QScrollBar(Qt::Horizontal, this);
  m_pVScroll = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* pBar : {m_pHScroll, m_pVScroll}) {
    pBar->setFocusPolicy(Qt::NoFocus);  // the keys stay with the view
    pBar->setSingleStep(1);
    pBar->setRange(0, 0);
    pBar->hide();
    const Qt::Orientation orientation = pBar->orientation();
    // Arrows, page clicks and the thumb move the bar first; the view follows it.
    connect(pBar, &QScrollBar::valueChanged, this,
            [this, orientation](int nPos) { OnScroll(orientation, kScrollThumbPosition, nPos); });
  }
}

QScrollBar* CVeldView::GetScrollBar(Qt::Orientation orientation) const {
  return orientation == Qt::Horizontal ? m_pHScroll : m_pVScroll;
}

int CVeldView::GetScrollRange(Qt::Orientation orientation) const {
  return GetScrollBar(orientation)->maximum();
}

int CVeldView::GetScrollPage(Qt::Orientation orientation) const {
  return GetScrollBar(orientation)->pageStep();
}

QRect CVeldView::ClientRect() const {
  const int nRight = m_pVScroll->isVisibleTo(this) ? m_pVScroll->sizeHint().width() : 0;
  const int nBottom = m_pHScroll->isVisibleTo(this) ? m_pHScroll->sizeHint().height() : 0;
  return QRect(0, 0, std::max(0, width() - nRight), std::max(0, height() - nBottom));
}

void CVeldView::SyncScrollBars() {
  const QSignalBlocker blockH(m_pHScroll);
  const QSignalBlocker blockV(m_pVScroll);
  if (IsPlotMode(m_nViewMode)) {
    for (QScrollBar* pBar : {m_pHScroll, m_pVScroll}) {
      pBar->setRange(0, kPlotScrollRange);
      pBar->setPageStep(kPlotScrollPage);
    }
    m_pHScroll->show();
  } else {
    m_pHScroll->hide();
    m_nScrollX = 0;
    // The last position shows the last line at the top of the page, not an empty page.
    m_pVScroll->setRange(0, std::max(0, m_nTextLines - 1));
    m_pVScroll->setPageStep(std::max(1, m_nLinesPerPage));
  }
  m_pVScroll->show();
  m_nScrollX = std::clamp(m_nScrollX, 0, m_pHScroll->maximum());
  m_nScrollY = std::clamp(m_nScrollY, 0, m_pVScroll->maximum());
  m_pHScroll->setValue(m_nScrollX);
  m_pVScroll->setValue(m_nScrollY);
  LayoutScrollBars();
}

void CVeldView::SetTextLineCount(int nLines) {
  m_nTextLines = std::max(0, nLines);
  if (IsPlotMode(m_nViewMode)) return;
  const QSignalBlocker block(m_pVScroll);
  m_pVScroll->setRange(0, std::max(0, m_nTextLines - 1));
  m_pVScroll->setPageStep(std::max(1, m_nLinesPerPage));
  m_nScrollY = std::clamp(m_nScrollY, 0, m_pVScroll->maximum());
  m_pVScroll->setValue(m_nScrollY);
}

void CVeldView::LayoutScrollBars() {
  const bool bH = m_pHScroll->isVisibleTo(this);
  const bool bV = m_pVScroll->isVisibleTo(this);
  const int nBarW = m_pVScroll->sizeHint().width();
  const int nBarH = m_pHScroll->sizeHint().height();
  if (bV) m_pVScroll->setGeometry(width() - nBarW, 0, nBarW, std::max(0, height() - (bH ? nBarH : 0)));
  if (bH) m_pHScroll->setGeometry(0, height() - nBarH, std::max(0, width() - (bV ? nBarW : 0)), nBarH);
}

void CVeldView::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  LayoutScrollBars();
}

void CVeldView::OnHScroll(int nCode, int nThumb) {
  OnScroll(Qt::Horizontal, nCode, nThumb);
}

void CVeldView::OnVScroll(int nCode, int nThumb) {
  OnScroll(Qt::Vertical, nCode, nThumb);
}

void CVeldView::OnScroll(Qt::Orientation orientation, int nCode, int nThumb) {
  const QScrollBar* pBar = GetScrollBar(orientation);
  int nPos = orientation == Qt::Horizontal ? m_nScrollX : m_nScrollY;
  switch (nCode) {
    case kScrollLineUp:
      --nPos;
      break;
    case kScrollLineDown:
      ++nPos;
      break;
    case kScrollPageUp:
      nPos -= pBar->pageStep();
      break;
    case kScrollPageDown:
      nPos += pBar->pageStep();
      break;
    case kScrollThumbPosition:
    case kScrollThumbTrack:
      nPos = nThumb;
      break;
    case kScrollTop:
      nPos = 0;
      break;
    case kScrollBottom:
      nPos = pBar->maximum();
      break;
    default:
      return;
  }
  ScrollTo(orientation, nPos);
}

void CVeldView::ScrollTo(Qt::Orientation orientation, int nPos) {
  QScrollBar* pBar = GetScrollBar(orientation);
  int& nCurrent = orientation == Qt::Horizontal ? m_nScrollX : m_nScrollY;
  nPos = std::clamp(nPos, 0, pBar->maximum());
  if (nPos == nCurrent) return;
  nCurrent = nPos;
  DropStillPicture();
  {
    const QSignalBlocker block(pBar);
    pBar->setValue(nPos);
  }
  // A plot replays its cached curves at the new offset; a text page is laid out anew.
  update(ClientRect());
}

void CVeldView::wheelEvent(QWheelEvent* pEvent) {
  const int d = pEvent->angleDelta().y();
  if (d == 0) {  // a sideways wheel: not ours
    QWidget::wheelEvent(pEvent);
    return;
  }
  const int n = GetWheelScrollLines();
  if (n < 0 || IsPlotMode(m_nViewMode)) {
    OnVScroll(d < 0 ? kScrollPageDown : kScrollPageUp);
  } else {
    const int nLines = std::abs(d) * n / 120;
    for (int i = 0; i < nLines; ++i) OnVScroll(d < 0 ? kScrollLineDown : kScrollLineUp);
  }
  pEvent->accept();
}

void CVeldView::keyPressEvent(QKeyEvent* pEvent) {
  const int nRepeat = std::max(1, pEvent->count());
  switch (pEvent->key()) {
    case Qt::Key_PageUp:
      OnVScroll(kScrollPageUp);
      break;
    case Qt::Key_PageDown:
      OnVScroll(kScrollPageDown);
      break;
    case Qt::Key_Up:
      ScrollTo(Qt::Vertical, m_nScrollY - nRepeat);
      break;
    case Qt::Key_Down:
      ScrollTo(Qt::Vertical, m_nScrollY + nRepeat);
      break;
    default:
      QWidget::keyPressEvent(pEvent);
      return;
  }
  pEvent->accept();
}

}  // namespace veld

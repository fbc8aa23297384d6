/*
 * Shows tool tips for registered controls and rectangles through an event filter on their windows.
 * Both Add methods go through Register, which stores a Tool and hooks the window when its first
 * tool arrives. eventFilter and TipAt search the list in the order of registration, so the earlier
 * tool wins where rectangles overlap.
 */
#include "gui/framework/quick_tip_ctrl.h"

#include <QEvent>
#include <algorithm>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace veld {

CQuickTipCtrl::CQuickTipCtrl(QObject* pParent, bool bEnabled) : QObject(pParent), m_bEnabled(bEnabled) {}

bool CQuickTipCtrl::AddTool(QWidget* pControl, const QString& strText) {
  return Register(Tool{pControl, QRect(), 0, strText});
}

bool CQuickTipCtrl::AddToolRect(QWidget* pWindow, const QString& strText, const QRect& rc, int nId) {
  return Register(Tool{pWindow, rc, nId, strText});
}

bool CQuickTipCtrl::Register(Tool tool) {
  if (!m_bEnabled || !tool.pWindow) return false;
  // Only the first tool of a window connects to destroyed; one connection is enough to remove all
  // the window's tools.
  const bool bKnown = std::any_of(m_tools.begin(), m_tools.end(),
                                  [&](const Tool& t) { return t.pWindow == tool.pWindow; });
  if (!bKnown) {
    tool.pWindow->installEventFilter(this);
    // A tool window that goes away takes its tools with it.
    connect(tool.pWindow, &QObject::destroyed, this, [this](QObject* pGone) {
      std::erase_if(m_tools, [pGone](const Tool& t) { return t.pWindow == pGone; });
    });
  }
  m_tools.push_back(std::move(tool));
  return true;
}

QString CQuickTipCtrl::TipAt(const QWidget* pWindow, const QPoint& pt) const {
  for (const Tool& t : m_tools) {
    if (t.pWindow != pWindow) continue;
    // A null rectangle, as AddTool stores it, stands for the whole window at its present size, so
    // a resize needs no new registration.
    if (t.rc.isNull() ? pWindow->rect().contains(pt) : t.rc.contains(pt)) return t.strText;
  }
  return {};
}

bool CQuickTipCtrl::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pEvent->type() != QEvent::ToolTip) return false;
  auto* pWindow = qobject_cast<QWidget*>(pWatched);
  auto* pHelp = static_cast<QHelpEvent*>(pEvent);
  if (!pWindow) return false;
  for (const Tool& t : m_tools) {
    if (t.pWindow != pWindow) continue;
    const QRect rc = t.rc.isNull() ? pWindow->rect() : t.rc;
    if (rc.contains(pHelp->pos())) {
      QToolTip::showText(pHelp->globalPos(), t.strText, pWindow, rc);
      return true;
    }
  }
  // No tool lies at this point. Returning true keeps the event from the widget's own handler, and
  // ignore() lets Qt offer it to the parent widget.
  QToolTip::hideText();
  pEvent->ignore();
  return true;
}

}  // namespace veld

// The message pump of long computations. Qt cannot look at pending input without
// handling it, so the pump handles everything pending under a filter that lets ESC
// reach its accelerator and drops the other keystrokes and clicks: a click on a menu
// or a window's close box must not start work in the middle of a curve being filled.

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include "gui/views/veld_view.h"

namespace veld {

namespace {

class CEscOnlyFilter : public QObject {
public:
  bool m_bQuit = false;

protected:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override {
    switch (pEvent->type()) {
      case QEvent::ShortcutOverride:
        // Taken here, another key's shortcut (Ctrl+T, a menu key) never fires.
        if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) return false;
        pEvent->accept();
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return static_cast<QKeyEvent*>(pEvent)->key() != Qt::Key_Escape;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return true;
      case QEvent::Close:
        // Only the close box is refused. Qt hands every close of a window, the
        // program's own too (a dialog ended by ESC, by OK or by a timer), to its QWindow
        // first: eaten there, the dialog would end without ever hiding, its loop still
        // running. The widget then gets the close box's close as a spontaneous event
        // and the program's as a sent one.
        if (!pObject->isWidgetType() || !pEvent->spontaneous()) return false;
        pEvent->ignore();
        return true;
      case QEvent::Quit:
        m_bQuit = true;
        return false;
      default:
        return QObject::eventFilter(pObject, pEvent);
    }
  }
};

}  // namespace

int PumpMessagesCheckEsc(bool bPeekAndPump) {
  QCoreApplication* pApp = QCoreApplication::instance();
  if (!pApp) return 1;
  CEscOnlyFilter filter;
  pApp->installEventFilter(&filter);
  // Without the setting no input is looked at: ESC waits until the computation ends.
  QCoreApplication::processEvents(bPeekAndPump ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  pApp->removeEventFilter(&filter);
  return filter.m_bQuit || QCoreApplication::closingDown() ? 0 : 1;
}

}  // namespace veld

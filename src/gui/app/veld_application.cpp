/*
 * Wraps Qt's event delivery so that an escaping exception reaches fnFailure, or travels on without
 * one.
 */
#include "gui/app/veld_application.h"

namespace veld {

bool CVeldApplication::notify(QObject* pReceiver, QEvent* pEvent) {
  try {
    return QApplication::notify(pReceiver, pEvent);
  } catch (...) {
    if (!fnFailure) throw;
    fnFailure(std::current_exception());
    return false;
  }
}

}  // namespace veld

/*
 * Finds the Help button by object name, searching nested children of the window too.
 */
#include "gui/framework/framework_env.h"

#include <QAbstractButton>
#include <QWidget>

namespace veld {

QAbstractButton* FindHelpButton(QWidget* pWindow) {
  if (!pWindow) return nullptr;
  return pWindow->findChild<QAbstractButton*>(QString::fromLatin1(kHelpButtonName));
}

}  // namespace veld

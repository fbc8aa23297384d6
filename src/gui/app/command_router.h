#pragma once
// Sends a command along the chain of the moment (active view, its document, the
// frame, the application) and asks the same chain for a command's state.

#include <exception>
#include <functional>
#include <vector>

#include "gui/framework/cmd_ui.h"

class QAction;
class QMenu;

namespace veld {

class UiServices;

// Tells the user of an exception that a command or an event handler let through:
// "Insufficient resources available for memory allocation." for memory, else the
// exception's own text. The program goes on, with every data set as it was.
void ReportException(UiServices& ui, const std::exception_ptr& pException);

class CCommandRouter {
public:
  using ChainFn = std::function<std::vector<CCmdTarget*>()>;
  explicit CCommandRouter(ChainFn fnChain) : m_fnChain(std::move(fnChain)) {}

  // True when a target handled the command. A command that throws is handled: the
  // failure goes to the reporter (without one, it goes on to the caller).
  bool Execute(int nID) const;
  void SetFailureReporter(std::function<void(const std::exception_ptr&)> fn) { m_fnFailure = std::move(fn); }
  // The state of the command; disabled when no target knows it.
  CCmdUI Query(int nID) const;

  // The command id an action carries (0 for none).
  static int ActionId(const QAction* pAction);
  // Enables and checks one action, or every action of a menu, by the chain.
  void UpdateAction(QAction* pAction) const;
  void UpdateMenu(QMenu* pMenu) const;

private:
  ChainFn m_fnChain;
  std::function<void(const std::exception_ptr&)> m_fnFailure;
};

}  // namespace veld

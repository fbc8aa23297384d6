#pragma once
// Sends a command along the chain of the moment (active view, its document, the
// frame, the application) and asks the same chain for a command's state.

#include <functional>
#include <vector>

#include "gui/framework/cmd_ui.h"

class QAction;
class QMenu;

namespace veld {

class CCommandRouter {
public:
  using ChainFn = std::function<std::vector<CCmdTarget*>()>;
  explicit CCommandRouter(ChainFn fnChain) : m_fnChain(std::move(fnChain)) {}

  // True when a target handled the command.
  bool Execute(int nID) const;
  // The state of the command; disabled when no target knows it.
  CCmdUI Query(int nID) const;

  // The command id an action carries (0 for none).
  static int ActionId(const QAction* pAction);
  // Enables and checks one action, or every action of a menu, by the chain.
  void UpdateAction(QAction* pAction) const;
  void UpdateMenu(QMenu* pMenu) const;

private:
  ChainFn m_fnChain;
};

}  // namespace veld

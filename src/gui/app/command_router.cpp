#include "gui/app/command_router.h"

#include <QAction>
#include <QMenu>

namespace veld {

bool CCommandRouter::Execute(int nID) const {
  for (CCmdTarget* pTarget : m_fnChain())
    if (pTarget && pTarget->OnCommand(nID)) return true;
  return false;
}

CCmdUI CCommandRouter::Query(int nID) const {
  CCmdUI cmdUI;
  cmdUI.nID = nID;
  for (CCmdTarget* pTarget : m_fnChain()) {
    if (!pTarget) continue;
    pTarget->OnUpdateCommand(cmdUI);
    if (cmdUI.bHandled) return cmdUI;
  }
  cmdUI.bEnabled = false;
  return cmdUI;
}

int CCommandRouter::ActionId(const QAction* pAction) {
  if (!pAction) return 0;
  bool bOk = false;
  const int nID = pAction->data().toInt(&bOk);
  return bOk ? nID : 0;
}

void CCommandRouter::UpdateAction(QAction* pAction) const {
  const int nID = ActionId(pAction);
  if (nID == 0) return;
  const CCmdUI cmdUI = Query(nID);
  pAction->setEnabled(cmdUI.bEnabled);
  if (pAction->isCheckable()) pAction->setChecked(cmdUI.bChecked);
  if (cmdUI.text) pAction->setText(*cmdUI.text);
}

void CCommandRouter::UpdateMenu(QMenu* pMenu) const {
  for (QAction* pAction : pMenu->actions())
    if (!pAction->menu()) UpdateAction(pAction);
}

}  // namespace veld

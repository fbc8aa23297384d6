/*
 * Walks the command targets that m_fnChain returns, fetching the list anew for each call, so the
 * first target in order that accepts an id wins. Execute and Query follow the same order, and
 * UpdateAction copies the result of Query onto a menu or toolbar action.
 */
#include "gui/app/command_router.h"

#include <QAction>
#include <QMenu>
#include <new>
#include <string>

#include "model/series.h"
#include "platform/ui_services.h"

namespace veld {

void ReportException(UiServices& ui, const std::exception_ptr& pException) {
  std::string strText = "Unknown error.";
  try {
    // Rethrowing gives access to the stored type; bad_alloc must be caught before its base
    // std::exception. pException must not be null.
    std::rethrow_exception(pException);
  } catch (const std::bad_alloc&) {
    strText = kMsgOutOfMemory;
  } catch (const std::exception& e) {
    strText = e.what();
  } catch (...) {
  }
  ui.MessageBox(MessageRequest{strText, {}, MsgIcon::Stop, MsgButtons::Ok});
}

bool CCommandRouter::Execute(int nID) const {
  try {
    for (CCmdTarget* pTarget : m_fnChain())
      if (pTarget && pTarget->OnCommand(nID)) return true;
  } catch (...) {
    if (!m_fnFailure) throw;
    m_fnFailure(std::current_exception());
    // Counting a failure as handled keeps later targets from running the same command.
    return true;
  }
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
  // Data that is not a number gives 0, which UpdateAction leaves untouched.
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

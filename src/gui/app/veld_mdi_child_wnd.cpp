#include "gui/app/veld_mdi_child_wnd.h"

#include <QCloseEvent>
#include <QIcon>

#include "gui/app/doc_manager.h"
#include "gui/framework/cmd_ui.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"

namespace veld {

CVeldMDIChildWnd::CVeldMDIChildWnd(CVeldDoc& doc, CDocManager& manager, QWidget* pParent)
    : QMdiSubWindow(pParent), m_doc(doc), m_manager(manager) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(QIcon(QStringLiteral(":/icons/dataset.svg")));
  m_pView = new CVeldView(doc, this);
  setWidget(m_pView);
  m_manager.OnFrameCreated(doc);
}

CVeldMDIChildWnd::~CVeldMDIChildWnd() {
  // The view goes with the frame's children, after this; the manager lets the
  // document go only once control is back in the event loop.
  m_pView = nullptr;
  m_manager.OnFrameDestroyed(m_doc);
}

CCmdTarget* CVeldMDIChildWnd::ViewTarget() const {
  return dynamic_cast<CCmdTarget*>(m_pView);
}

void CVeldMDIChildWnd::InitialUpdate() {
  m_pView->OnInitialUpdate();
}

void CVeldMDIChildWnd::closeEvent(QCloseEvent* pEvent) {
  if (!m_manager.CanCloseFrame(*this)) {
    pEvent->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(pEvent);
}

}  // namespace veld

#include "gui/app/main_frame.h"

#include <QIcon>
#include <QMdiArea>

#include "platform/ui_services.h"

// The resources live in the static GUI library, whose initialiser the linker
// would otherwise drop: register them explicitly before the first use.
static void InitVeldResources() { Q_INIT_RESOURCE(resources); }

namespace veld {

CMainFrame::CMainFrame(QWidget* pParent) : QMainWindow(pParent) {
  InitVeldResources();
  setWindowTitle(QString::fromUtf8(kAppTitle));
  setWindowIcon(QIcon(QStringLiteral(":/icons/veldoran.svg")));
  m_pMdiArea = new QMdiArea(this);
  setCentralWidget(m_pMdiArea);
  resize(1024, 720);
}

}  // namespace veld

#include "gui/app/main_frame.h"

#include <QIcon>
#include <QMdiArea>

#include "platform/ui_services.h"

namespace veld {

CMainFrame::CMainFrame(QWidget* pParent) : QMainWindow(pParent) {
  setWindowTitle(QString::fromUtf8(kAppTitle));
  setWindowIcon(QIcon(QStringLiteral(":/icons/veldoran.svg")));
  m_pMdiArea = new QMdiArea(this);
  setCentralWidget(m_pMdiArea);
  resize(1024, 720);
}

}  // namespace veld

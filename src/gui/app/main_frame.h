#pragma once
#include <QMainWindow>

class QMdiArea;

namespace veld {

// The program's main window: a multiple-document frame.
class CMainFrame : public QMainWindow {
  Q_OBJECT
public:
  explicit CMainFrame(QWidget* pParent = nullptr);
  QMdiArea* MdiArea() const { return m_pMdiArea; }

private:
  QMdiArea* m_pMdiArea = nullptr;
};

}  // namespace veld

#pragma once
// The window of one data set inside the main frame: it holds one CVeldView.

#include <QMdiSubWindow>

namespace veld {

class CVeldDoc;
class CVeldView;
class CDocManager;
class CCmdTarget;

class CVeldMDIChildWnd : public QMdiSubWindow {
  Q_OBJECT
public:
  CVeldMDIChildWnd(CVeldDoc& doc, CDocManager& manager, QWidget* pParent = nullptr);
  ~CVeldMDIChildWnd() override;

  CVeldDoc& GetDocument() const { return m_doc; }
  CVeldView* GetActiveView() const { return m_pView; }
  // The view as a link of the command chain (null when it takes no commands).
  CCmdTarget* ViewTarget() const;
  // The view's first look at its document.
  void InitialUpdate();

protected:
  void closeEvent(QCloseEvent* pEvent) override;

private:
  CVeldDoc& m_doc;
  CDocManager& m_manager;
  CVeldView* m_pView = nullptr;  // owned as the child widget
};

}  // namespace veld

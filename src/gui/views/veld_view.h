#pragma once
// CVeldView: the window of one data set, showing it in one of seventeen modes.

#include <QWidget>

#include "model/doc_observer.h"

namespace veld {

class CVeldDoc;

class CVeldView : public QWidget, public IDocObserver {
  Q_OBJECT
public:
  explicit CVeldView(CVeldDoc& doc, QWidget* pParent = nullptr);
  ~CVeldView() override;

  CVeldDoc& GetDocument() const { return m_doc; }

  int GetViewMode() const { return m_nViewMode; }
  void SetViewMode(int nMode);

  // IDocObserver
  void OnUpdate(int nHint) override;
  int GetLogPixelsY() const override;

protected:
  void paintEvent(QPaintEvent* pEvent) override;

private:
  CVeldDoc& m_doc;
  int m_nViewMode = 1;
};

}  // namespace veld

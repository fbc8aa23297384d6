#pragma once
// Field help of pages, dialogs and edit fields, shown as tool tips when the pointer
// rests on a registered control or on a registered rectangle of a window.

#include <QObject>
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace veld {

class CQuickTipCtrl : public QObject {
  Q_OBJECT
public:
  // A control created switched off (quick tips off in the settings) registers nothing
  // and therefore never shows a tip.
  explicit CQuickTipCtrl(QObject* pParent = nullptr, bool bEnabled = true);

  void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
  bool IsEnabled() const { return m_bEnabled; }

  // The whole control is the tool. Returns whether it was registered.
  bool AddTool(QWidget* pControl, const QString& strText);
  // A rectangle (in the window's coordinates) is the tool, with an id of the caller's.
  bool AddToolRect(QWidget* pWindow, const QString& strText, const QRect& rc, int nId);
  // The tip text for a point of a window, empty when no tool is there.
  QString TipAt(const QWidget* pWindow, const QPoint& pt) const;

protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
  struct Tool {
    QWidget* pWindow;
    QRect rc;  // empty: the whole window
    int nId;
    QString strText;
  };
  bool Register(Tool tool);
  std::vector<Tool> m_tools;
  bool m_bEnabled;
};

}  // namespace veld

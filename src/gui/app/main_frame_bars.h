#pragma once
// The main window's toolbar combos and its status bar with the three indicators.

#include <QComboBox>
#include <QStatusBar>
#include <array>
#include <functional>

class QLabel;

namespace veld {

// A toolbar combo: it owns its font and ignores the mouse wheel.
class CToolBarComboBox : public QComboBox {
  Q_OBJECT
public:
  CToolBarComboBox(int nID, int nWidth, int nListHeight, QWidget* pParent = nullptr);
  int GetDlgCtrlID() const { return m_nID; }
  int GetCurSel() const { return currentIndex(); }
  // Selects the first item beginning with the text (any case); false when none does.
  bool SelectText(const QString& strText);
  // Selects the item whose text is exactly the value formatted with "%g".
  bool SelectValue(double dValue);
  static QString FormatValue(double dValue);
  // Makes the box wide enough to show the longest of the texts whole.
  void WidenFor(const QStringList& texts);

signals:
  void dropDown();

protected:
  void showPopup() override;
  void wheelEvent(QWheelEvent* pEvent) override;

private:
  int m_nID;
};

// Panes: 0 the message pane, 1 Check Errors (32963), 2 Test Type (32961), 3 Solution (32962).
class CMainStatusBar : public QStatusBar {
  Q_OBJECT
public:
  explicit CMainStatusBar(QWidget* pParent = nullptr);

  static constexpr int kIndicatorCount = 3;
  // Command id of indicator pane n (1..3).
  static int PaneId(int nPane);
  // The text the pane holds (also while disabled, when it is not shown).
  QString GetPaneText(int nPane) const;
  void SetPaneText(int nPane, const QString& strText);
  bool IsPaneEnabled(int nPane) const;
  // A disabled pane shows no text.
  void SetPaneEnabled(int nPane, bool bEnabled);
  QLabel* PaneLabel(int nPane) const;
  // The pane under a point of the bar, -1 for none of the three.
  int PaneAt(const QPoint& pt) const;

  // Called with the command a click chose (Error Log or Match > Solution).
  std::function<void(int)> fnPaneCommand;

protected:
  void mousePressEvent(QMouseEvent* pEvent) override;

private:
  struct Pane {
    QLabel* pLabel = nullptr;
    QString strText;
    bool bEnabled = true;
  };
  void ShowPane(const Pane& pane);
  std::array<Pane, kIndicatorCount + 1> m_panes{};
};

}  // namespace veld

#pragma once
// A balloon-shaped hint whose tail touches a point on the screen: rejected input at
// a field, quick tips at a Help button, hints of the views. It shows after a delay,
// then disappears at the next key or mouse-button press anywhere in the program, or
// when a periodic check finds the pointer away from the anchor.

#include <QIcon>
#include <QPainterPath>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace veld {

// Where the balloon lies relative to its anchor.
enum BalloonPlacement : int {
  kBalloonAboveLeft = 0,   // tail at the bottom right
  kBalloonAboveRight = 1,  // tail at the bottom left
  kBalloonBelowRight = 2,  // tail at the top left
  kBalloonBelowLeft = 3,   // tail at the top right
};

inline constexpr int kBalloonShowTimer = 100;   // delay before display
inline constexpr int kBalloonCheckTimer = 101;  // periodic pointer check
inline constexpr int kBalloonTail = 25;          // height of the tail
inline constexpr int kBalloonIconSize = 32;

// The size and placement of a balloon, decided from the measured text.
struct BalloonLayout {
  int nPlacement = kBalloonBelowRight;
  int nBodyWidth = 0;   // w
  int nBodyHeight = 0;  // h, without the tail
  QSize WindowSize() const { return QSize(nBodyWidth, nBodyHeight + kBalloonTail); }
};

// textSize: the text measured with wrapping at a quarter of the work area's width;
// iconSize: empty when no icon is drawn; workArea: width and height only.
BalloonLayout LayoutBalloon(QSize textSize, QSize iconSize, QPoint ptAnchor, QSize workArea, int nRequested);
// Top-left corner of the window that puts the tail's tip on the anchor.
QPoint BalloonWindowPos(const BalloonLayout& layout, QPoint ptAnchor);
// The outline: rounded body plus tail, in window coordinates.
QPainterPath BalloonOutline(const BalloonLayout& layout);

// Screen points that callers anchor balloons at.
QPoint WidgetCentre(const QWidget* pWidget);          // centre of its screen rectangle
QPoint WidgetRightEdgeMiddle(const QWidget* pWidget);  // middle of its right edge

class CBalloonTip : public QWidget {
  Q_OBJECT
public:
  // Creates a self-deleting balloon for the owner and schedules its display. Without
  // an anchor it points at the middle of the owner's right edge. Keeps no reference:
  // the balloon lives until it hides itself (or its owner goes).
  static void Show(QWidget* pOwner, const QString& strText, std::optional<QPoint> ptAnchor, int nPlacement,
                   bool bShowIcon, int nDelayMs, int nCheckMs);
  // A quick tip of a dialog, sheet or page: above right of the anchor widget's centre,
  // with the icon, after 100 ms for 30 s. The point is taken when the tip shows, once
  // the anchor is on the screen: a window being set up has not been placed yet.
  static void ShowQuickTip(QWidget* pOwner, const QString& strText, QWidget* pAnchor);

  // The switch that decides whether a balloon sounds when it appears; on at start,
  // then the opposite of the "MuteAll" tool setting. Process-wide by nature: the
  // balloons of every window share it. Kept as a function-local static in the .cpp.
  static void SetSoundOn(bool bOn);
  static bool IsSoundOn();

  explicit CBalloonTip(QWidget* pOwner);
  ~CBalloonTip() override;

  // Stores what to show and starts the show-delay timer.
  void Prepare(const QString& strText, QPoint ptAnchor, int nPlacement, bool bShowIcon);
  void SetIcon(const QIcon& icon);
  void SetTimes(int nDelayMs, int nCheckMs);
  void Hide();

  QString Text() const { return m_strText; }
  QPoint Anchor() const { return m_ptAnchor; }
  int Placement() const { return m_layout.nPlacement; }
  int RunningTimer() const { return m_nTimer; }  // 100, 101 or 0
  bool ShowsIcon() const { return m_bShowIcon && !m_icon.isNull(); }

protected:
  void paintEvent(QPaintEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
  void OnTimer();
  void Display();
  void StartTimer(int nId, int nMs);
  void KillTimer();
  BalloonLayout ComputeLayout() const;
  QRect WorkArea() const;

  // Anchored at a widget: the point follows from it when the balloon shows.
  bool m_bAnchorWidget = false;
  QPointer<QWidget> m_pAnchorWidget;
  int m_nDelayMs = 500;
  int m_nCheckMs = 500;
  QPoint m_ptAnchor;
  QString m_strText;
  QTimer m_timer;
  int m_nTimer = 0;
  QIcon m_icon;
  bool m_bShowIcon = false;
  int m_nRequested = 0;
  BalloonLayout m_layout;
  QString m_strSoundName = QStringLiteral("BalloonTip");
  bool m_bSelfDeleting = false;
  bool m_bClosed = false;
};

}  // namespace veld

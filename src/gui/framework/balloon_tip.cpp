/*
 * Shows a hint window shaped like a speech balloon, in two timed phases driven by one QTimer.
 * Prepare stores the text and anchor and starts the show delay; OnTimer then calls Display, which
 * computes the layout, shapes and places the window and restarts the timer for the pointer check.
 * Hide ends either phase, whether called from the timer or from the application-wide event filter.
 * The free functions hold the geometry: LayoutBalloon picks size and side, and BalloonWindowPos
 * and BalloonOutline must agree on where the tail's tip lies.
 */
#include "gui/framework/balloon_tip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace veld {

namespace {

constexpr int kMarginX = 12;  // text inset left and right
constexpr int kMarginY = 10;  // text inset top and bottom
constexpr int kIconGap = 5;
constexpr int kTailInset = 12;  // the tail's tip from the body's side
constexpr int kTailBase = 25;   // width of the tail where it meets the body

const int kTextFlags = Qt::TextWordWrap | Qt::TextExpandTabs;

// The default case stands for kBalloonBelowLeft, so callers pass 0 to 3 only; LayoutBalloon
// ensures that with i % 4.
bool Fits(int nPlacement, bool bAbove, bool bBelow, bool bLeft, bool bRight) {
  switch (nPlacement) {
    case kBalloonAboveLeft: return bAbove && bLeft;
    case kBalloonAboveRight: return bAbove && bRight;
    case kBalloonBelowRight: return bBelow && bRight;
    default: return bBelow && bLeft;
  }
}

}  // namespace

// Text of 200 by 30 without an icon gives a body of 224 by 50. A 32-pixel icon makes it 261 by 52:
// 37 more in width, and the height follows the icon because 32 + 20 exceeds 30 + 20.
BalloonLayout LayoutBalloon(QSize textSize, QSize iconSize, QPoint ptAnchor, QSize workArea, int nRequested) {
  BalloonLayout layout;
  int w = textSize.width() + 2 * kMarginX;
  int h = textSize.height() + 2 * kMarginY;
  if (!iconSize.isEmpty()) {
    w += iconSize.width() + kIconGap;
    h = std::max(h, iconSize.height() + 2 * kMarginY);
  }
  layout.nBodyWidth = w;
  layout.nBodyHeight = h;

  // Only the work area's extent counts, not where it lies on the desktop.
  const bool bAbove = ptAnchor.y() - (h + kBalloonTail) >= 0;
  const bool bBelow = ptAnchor.y() + h + kBalloonTail <= workArea.height();
  // The tip sits kTailInset inside the body's side, so a body 224 wide reaches only 212 pixels
  // past the anchor.
  const bool bRight = ptAnchor.x() + (w - kTailInset) <= workArea.width();
  const bool bLeft = ptAnchor.x() - (w - kTailInset) >= 0;

  // From the requested placement round the four once, and the two after it again.
  const int nStart = (nRequested >= 1 && nRequested <= 3) ? nRequested : 0;
  // Kept when no side has room, so a balloon too large for the work area still gets a placement.
  layout.nPlacement = kBalloonBelowRight;
  // Start 1 tries 1, 2, 3, 0, 1. Start 3 tries 3, 0, 1 and leaves out 2, which is the fallback
  // anyway. With the anchor at (100, 20) and a body of 224 by 50, a request for 1 fails because 20
  // - 75 is negative, and 2 is taken if there is room below and to the right.
  for (int i = nStart; i < 6; ++i) {
    if (Fits(i % 4, bAbove, bBelow, bLeft, bRight)) {
      layout.nPlacement = i % 4;
      break;
    }
  }
  return layout;
}

QPoint BalloonWindowPos(const BalloonLayout& layout, QPoint ptAnchor) {
  const QSize size = layout.WindowSize();
  switch (layout.nPlacement) {
    // The window is h + 25 high but a bottom tail ends at h + 15, so kMarginY is added back. With
    // h = 50 the top lies 65 above the anchor, and the tip, drawn at y = 65, meets it.
    case kBalloonAboveRight: return {ptAnchor.x() - kTailInset, ptAnchor.y() - size.height() + kMarginY};
    case kBalloonBelowRight: return {ptAnchor.x() - kTailInset, ptAnchor.y()};
    case kBalloonBelowLeft: return {ptAnchor.x() - size.width() + kTailInset, ptAnchor.y()};
    default: return {ptAnchor.x() - size.width() + kTailInset, ptAnchor.y() - size.height() + kMarginY};
  }
}

QPainterPath BalloonOutline(const BalloonLayout& layout) {
  const int w = layout.nBodyWidth;
  const int h = layout.nBodyHeight;
  const bool bTailOnTop = layout.nPlacement == kBalloonBelowRight || layout.nPlacement == kBalloonBelowLeft;
  // A tail on top pushes the body down by its own height; paintEvent shifts text and icon by the
  // same amount.
  const int t = bTailOnTop ? kBalloonTail : 0;
  QPainterPath body;
  body.addRoundedRect(QRectF(0, t, w, h), 6, 5);  // corner ellipse 12 by 10
  QPolygonF tail;
  switch (layout.nPlacement) {
    case kBalloonAboveLeft:
      // The base starts kMarginY inside the body, so tail and body overlap before they are united.
      tail << QPointF(w - kTailInset, h - kMarginY) << QPointF(w - kTailInset, h + 15)
           << QPointF(w - kTailInset - kTailBase, h - kMarginY);
      break;
    case kBalloonAboveRight:
      tail << QPointF(kTailInset, h - kMarginY) << QPointF(kTailInset, h + 15)
           << QPointF(kTailInset + kTailBase, h - kMarginY);
      break;
    case kBalloonBelowRight:
      tail << QPointF(kTailInset, kBalloonTail) << QPointF(kTailInset, 0)
           << QPointF(kTailInset + kTailBase, kBalloonTail);
      break;
    default:
      tail << QPointF(w - kTailInset, kBalloonTail) << QPointF(w - kTailInset, 0)
           << QPointF(w - kTailInset - kTailBase, kBalloonTail);
      break;
  }
  QPainterPath tailPath;
  tailPath.addPolygon(tail);
  tailPath.closeSubpath();
  // A single merged outline keeps the frame in paintEvent from drawing a line across the tail's
  // base.
  return body.united(tailPath);
}

// Windows-style rectangles end one past the last pixel; the centres follow that.
QPoint WidgetCentre(const QWidget* pWidget) {
  const QPoint tl = pWidget->mapToGlobal(QPoint(0, 0));
  return {tl.x() + pWidget->width() / 2, tl.y() + pWidget->height() / 2};
}

QPoint WidgetRightEdgeMiddle(const QWidget* pWidget) {
  const QPoint tl = pWidget->mapToGlobal(QPoint(0, 0));
  return {tl.x() + pWidget->width(), tl.y() + pWidget->height() / 2};
}

namespace {
bool& SoundSwitch() {
  static bool s_bSoundOn = true;  // the process-wide balloon sound switch; see SetSoundOn
  return s_bSoundOn;
}
}  // namespace

void CBalloonTip::SetSoundOn(bool bOn) { SoundSwitch() = bOn; }
bool CBalloonTip::IsSoundOn() { return SoundSwitch(); }

void CBalloonTip::Show(QWidget* pOwner, const QString& strText, std::optional<QPoint> ptAnchor, int nPlacement,
                       bool bShowIcon, int nDelayMs, int nCheckMs) {
  auto* pTip = new CBalloonTip(pOwner);  // deletes itself once hidden, or goes with its owner
  pTip->m_bSelfDeleting = true;
  pTip->SetTimes(nDelayMs, nCheckMs);
  pTip->SetIcon(pTip->style()->standardIcon(QStyle::SP_MessageBoxInformation));
  // Stays at (0, 0) when there is neither an anchor nor an owner.
  QPoint pt;
  if (ptAnchor)
    pt = *ptAnchor;
  else if (pOwner)
    pt = WidgetRightEdgeMiddle(pOwner);
  pTip->Prepare(strText, pt, nPlacement, bShowIcon);
}

void CBalloonTip::ShowQuickTip(QWidget* pOwner, const QString& strText, QWidget* pAnchor) {
  constexpr int kQuickTipDelayMs = 100;
  constexpr int kQuickTipCheckMs = 30000;
  auto* pTip = new CBalloonTip(pOwner);
  pTip->m_bSelfDeleting = true;
  // The flag outlives the QPointer's target: a set flag with a null pointer means the anchor was
  // destroyed, which OnTimer must tell apart from a balloon that never had one.
  pTip->m_bAnchorWidget = pAnchor != nullptr;
  pTip->m_pAnchorWidget = pAnchor;
  pTip->SetTimes(kQuickTipDelayMs, kQuickTipCheckMs);
  pTip->SetIcon(pTip->style()->standardIcon(QStyle::SP_MessageBoxInformation));
  // This point is provisional; OnTimer takes the centre again just before the balloon appears.
  pTip->Prepare(strText, pAnchor ? WidgetCentre(pAnchor) : QPoint(), kBalloonAboveRight, true);
}

CBalloonTip::CBalloonTip(QWidget* pOwner)
    : QWidget(pOwner ? pOwner : QApplication::activeWindow(),
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  // The balloon must not take the focus, or typing would no longer reach the field it points at.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  m_timer.setSingleShot(false);
  connect(&m_timer, &QTimer::timeout, this, &CBalloonTip::OnTimer);
  // Every key and button press of the program passes here first; see eventFilter.
  qApp->installEventFilter(this);
}

CBalloonTip::~CBalloonTip() {
  KillTimer();
  // Hide may have removed the filter already; Qt ignores the second removal.
  qApp->removeEventFilter(this);
}

void CBalloonTip::SetTimes(int nDelayMs, int nCheckMs) {
  m_nDelayMs = nDelayMs;
  m_nCheckMs = nCheckMs;
}

void CBalloonTip::SetIcon(const QIcon& icon) {
  m_icon = icon;
  update();
}

void CBalloonTip::Prepare(const QString& strText, QPoint ptAnchor, int nPlacement, bool bShowIcon) {
  // A self-deleting balloon that has been hidden only waits for its deletion, so it must not be
  // scheduled again.
  if (m_bClosed) return;
  m_ptAnchor = ptAnchor;
  m_strText = strText;
  m_nRequested = nPlacement;
  m_bShowIcon = bShowIcon;
  StartTimer(kBalloonShowTimer, m_nDelayMs);
}

void CBalloonTip::StartTimer(int nId, int nMs) {
  // Records which phase the shared timer serves; OnTimer branches on it. Starting one phase
  // replaces the other.
  m_nTimer = nId;
  m_timer.start(std::max(nMs, 0));
}

void CBalloonTip::KillTimer() {
  m_timer.stop();
  m_nTimer = 0;
}

QRect CBalloonTip::WorkArea() const {
  QScreen* pScreen = QGuiApplication::screenAt(m_ptAnchor);
  if (!pScreen) pScreen = QGuiApplication::primaryScreen();
  return pScreen ? pScreen->availableGeometry() : QRect(0, 0, 1024, 768);
}

BalloonLayout CBalloonTip::ComputeLayout() const {
  const QRect work = WorkArea();
  const QFontMetrics fm(font());
  // Lines wrap at a quarter of the work area; a word longer than that widens the box.
  const QRect text = fm.boundingRect(QRect(0, 0, work.width() / 4, 0), kTextFlags, m_strText);
  const QSize icon = ShowsIcon() ? QSize(kBalloonIconSize, kBalloonIconSize) : QSize();
  return LayoutBalloon(text.size(), icon, m_ptAnchor, work.size(), m_nRequested);
}

void CBalloonTip::OnTimer() {
  if (m_nTimer == kBalloonShowTimer) {
    // The timer repeats, so it is stopped first; each path below that still needs it starts it
    // again.
    KillTimer();
    if (m_bAnchorWidget) {
      if (!m_pAnchorWidget) {
        Hide();
        return;
      }
      // Not on the screen yet (its window is still being set up): wait for it.
      if (!m_pAnchorWidget->isVisible()) {
        StartTimer(kBalloonShowTimer, m_nDelayMs);
        return;
      }
      m_ptAnchor = WidgetCentre(m_pAnchorWidget);
    }
    Display();
  } else if (m_nTimer == kBalloonCheckTimer) {
    // The first check comes m_nCheckMs after display, so a quick tip stays 30 seconds unless a key
    // or click ends it. A pointer resting exactly on the anchor keeps it up until a later check.
    if (QCursor::pos() != m_ptAnchor) Hide();
  }
}

void CBalloonTip::Display() {
  // Size, mask and position all derive from m_layout, so it is computed first, with the anchor
  // already final.
  m_layout = ComputeLayout();
  resize(m_layout.WindowSize());
  // Only the outline belongs to the balloon; what lies around it stays visible.
  setMask(QRegion(BalloonOutline(m_layout).toFillPolygon().toPolygon()));
  move(BalloonWindowPos(m_layout, m_ptAnchor));
  show();
  raise();
  // A beep never blocks, so the check timer starts at once.
  if (IsSoundOn() && !m_strSoundName.isEmpty()) QApplication::beep();
  StartTimer(kBalloonCheckTimer, m_nCheckMs);
}

void CBalloonTip::Hide() {
  KillTimer();
  hide();
  // Deletion is deferred because Hide runs inside this object's own timer slot or event filter.
  // m_bClosed makes it happen once, even if more events arrive before the object goes. A balloon
  // that is not self-deleting can be prepared again.
  if (m_bSelfDeleting && !m_bClosed) {
    m_bClosed = true;
    qApp->removeEventFilter(this);
    deleteLater();
  }
}

// The filter is active from construction, so a key or click during the show delay cancels the
// balloon before it was ever visible.
bool CBalloonTip::eventFilter(QObject* /*pWatched*/, QEvent* pEvent) {
  if (m_bClosed) return false;
  switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
      Hide();
      break;
    default:
      break;
  }
  return false;  // the key or click still goes where it was going
}

void CBalloonTip::paintEvent(QPaintEvent* /*pEvent*/) {
  // A computed body is at least 24 wide from its margins, so width 0 means Display has not run
  // yet.
  const BalloonLayout layout = m_layout.nBodyWidth ? m_layout : ComputeLayout();
  const QPainterPath outline = BalloonOutline(layout);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& pal = palette();
  painter.fillPath(outline, pal.color(QPalette::Base));
  // A 3-pixel inner frame in the scroll-bar colour, then a 1-pixel frame in text colour.
  painter.save();
  // A stroke is centred on the outline and the clip removes its outer half, so pens of 6 and 2
  // leave 3 and 1 pixels. The narrow one goes last to lie on top.
  painter.setClipPath(outline);
  painter.strokePath(outline, QPen(pal.color(QPalette::Button), 6));
  painter.strokePath(outline, QPen(pal.color(QPalette::WindowText), 2));
  painter.restore();

  const bool bTailOnTop = layout.nPlacement == kBalloonBelowRight || layout.nPlacement == kBalloonBelowLeft;
  const int t = bTailOnTop ? kBalloonTail : 0;
  // Undoes the sums of LayoutBalloon: 261 wide less 24 for the margins and 37 for the icon leaves
  // the measured 200 for the text.
  QRect rcText = rect().adjusted(kMarginX, kMarginY, -kMarginX, 0);
  if (ShowsIcon()) rcText.setLeft(rcText.left() + kBalloonIconSize + kIconGap);
  rcText.translate(0, t);
  painter.setPen(pal.color(QPalette::Text));
  painter.setFont(font());
  painter.drawText(rcText, kTextFlags, m_strText);
  if (ShowsIcon())
    m_icon.paint(&painter, QRect(kMarginX, kMarginY + t, kBalloonIconSize, kBalloonIconSize));
}

}  // namespace veld

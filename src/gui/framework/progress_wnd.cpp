/*
 * Shows a painted progress window as a child of another widget. Create sizes it from the font and
 * the style's caption height, places it and shows 0%; SetPercent and Step then change the number
 * and the text and repaint at once. Painting goes from CProgressPane::paintEvent back into Paint,
 * which lays out the bar from ClientRect and BarRect. Before Create has succeeded, and again after
 * the parent has destroyed the window, SetPercent changes nothing.
 */
#include "gui/framework/progress_wnd.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace veld {

namespace {
constexpr int kFrame = 3;             // the dialog frame around the window
constexpr int kCharsWide = 20;        // the window is this many widest characters wide
const QColor kMargin(192, 192, 192);  // the margin around the bar
}  // namespace

// The window itself: it only paints what its CProgressWnd holds.
class CProgressPane : public QWidget {
public:
  CProgressPane(const CProgressWnd& owner, QWidget* pParent) : QWidget(pParent), m_owner(owner) {
    // Qt then clears nothing before a paint, so Paint has to cover each pixel; its first fill
    // takes the whole window.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent* /*pEvent*/) override { m_owner.Paint(*this); }

private:
  const CProgressWnd& m_owner;
};

CProgressWnd::CProgressWnd() = default;

// The pointer is null if the parent has already deleted the window, and deleting null does
// nothing.
CProgressWnd::~CProgressWnd() { delete m_pWnd.data(); }

int CProgressWnd::CaptionHeight() const {
  return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

bool CProgressWnd::Create(QWidget* pParent, int nPosition) {
  if (!pParent || m_pWnd) return false;
  m_pWnd = new CProgressPane(*this, pParent);
  m_pWnd->setWindowTitle(m_strCaption);
  m_pWnd->setFont(QApplication::font());
  const QFontMetrics fm(m_pWnd->font());
  const int L = fm.lineSpacing();
  m_nLineHeight = L;
  // Half sizes, since x and y below are the window's centre. With a line of 16, a widest character
  // of 14 and a caption of 24, hw is (280 + 16) / 2 = 148 and hh is (24 + 38) / 2 = 31.
  const int hw = (kCharsWide * fm.maxWidth() + L) / 2;
  const int hh = (CaptionHeight() + 2 * (kFrame + L)) / 2;

  const QRect rc = pParent->rect();
  // The outer positions stay one line height off the parent's border: in a parent 800 wide, xRight
  // is 800 - 16 - 148 = 636 and the window ends at 784.
  const int xLeft = rc.left() + hw + L;
  const int xCentre = rc.left() + rc.width() / 2;
  const int xRight = rc.left() + rc.width() - L - hw;
  const int yTop = rc.top() + hh + L;
  const int yMiddle = rc.top() + rc.height() / 2;
  const int yBottom = rc.top() + rc.height() - L - hh;
  int x = xCentre;
  int y = yMiddle;
  switch (nPosition) {
    case 1: x = xLeft; y = yTop; break;
    case 2: y = yTop; break;
    case 3: x = xRight; y = yTop; break;
    case 4: x = xLeft; break;
    case 6: x = xRight; break;
    case 7: x = xLeft; y = yBottom; break;
    case 8: y = yBottom; break;
    case 9: x = xRight; y = yBottom; break;
    default: break;
  }
  m_pWnd->setGeometry(x - hw, y - hh, 2 * hw, 2 * hh);

  m_nPercent = 0;
  m_nStepsDone = 0;
  m_strPercent = QStringLiteral("0%");
  m_pWnd->show();
  m_pWnd->raise();
  m_pWnd->repaint();
  return true;
}

void CProgressWnd::SetPercent(int nPercent) {
  if (!m_pWnd || nPercent == m_nPercent) return;
  m_strPercent = QStringLiteral("%1% complete").arg(nPercent);
  m_nPercent = nPercent;
  m_pWnd->repaint();  // at once: the caller is busy and pumps no events
}

void CProgressWnd::Step() {
  ++m_nStepsDone;
  SetPercent(std::min(m_nStepsDone * 100 / m_nStepsTotal, 100));
}

QRect CProgressWnd::ClientRect() const {
  if (!m_pWnd) return {};
  return QRect(kFrame, kFrame + CaptionHeight(), m_pWnd->width() - 2 * kFrame,
               m_pWnd->height() - 2 * kFrame - CaptionHeight());
}

QRect CProgressWnd::BarRect() const {
  const int d = m_nLineHeight / 2;
  return ClientRect().adjusted(d, d, -d, -d);
}

void CProgressWnd::Paint(QWidget& wnd) const {
  QPainter p(&wnd);
  const QPalette& pal = wnd.palette();
  // Frame and caption bar.
  p.fillRect(wnd.rect(), pal.color(QPalette::Window));
  p.setPen(pal.color(QPalette::Dark));
  p.drawRect(wnd.rect().adjusted(0, 0, -1, -1));
  const QRect rcCaption(kFrame, kFrame, wnd.width() - 2 * kFrame, CaptionHeight());
  p.fillRect(rcCaption, pal.color(QPalette::Highlight));
  p.setPen(pal.color(QPalette::HighlightedText));
  p.drawText(rcCaption.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_strCaption);

  const QRect C = ClientRect();
  const QRect B = BarRect();
  // Where the filled part ends: for a bar starting at 11 and 274 wide, 25% gives 11 + 68 = 79, so
  // F covers 11 to 78 and E 79 to 284. F is empty at 0%, E at 100%.
  const int s = B.left() + static_cast<int>(B.width() * m_nPercent * 0.01);
  const QRect F(QPoint(B.left(), B.top()), QPoint(s - 1, B.bottom()));
  const QRect E(QPoint(s, B.top()), B.bottomRight());
  const QFontMetrics fm(wnd.font());
  const QSize text(fm.horizontalAdvance(m_strPercent), fm.height());
  const QPoint ptText(B.left() + (B.width() - text.width()) / 2, B.top() + (B.height() - text.height()) / 2 + fm.ascent());

  p.save();
  // The same text is drawn twice at one point, each time clipped to one part, so a letter lying
  // across the split changes colour within itself.
  p.setClipRect(F);
  p.fillRect(F, m_clrBar);
  p.setPen(m_clrBackground);
  p.drawText(ptText, m_strPercent);
  p.setClipRect(E);
  p.fillRect(E, m_clrBackground);
  p.setPen(m_clrBar);
  p.drawText(ptText, m_strPercent);
  p.restore();
  // Only the ring around the bar may be filled now; filling all of C would paint over the bar.
  QRegion margin(C);
  margin -= QRegion(B);
  p.setClipRegion(margin);
  p.fillRect(C, kMargin);
}

}  // namespace veld

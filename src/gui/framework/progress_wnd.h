#pragma once
// A small captioned window that a long operation places over its parent and
// advances with the percentage done: a blue bar filling from the left with
// "n% complete" centred across it, white over the filled part and blue over the rest.

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace veld {

class CProgressPane;

// The operation keeps this object; its window is a child of the parent and goes
// when the object goes (or earlier, with the parent: the object then does nothing).
class CProgressWnd {
public:
  CProgressWnd();
  ~CProgressWnd();
  CProgressWnd(const CProgressWnd&) = delete;
  CProgressWnd& operator=(const CProgressWnd&) = delete;

  void SetCaption(const QString& strCaption) { m_strCaption = strCaption; }  // before Create
  // Places the window at one of nine points of the parent (1 top left ... 9 bottom
  // right in reading order, anything else the centre) and shows it at 0%.
  bool Create(QWidget* pParent, int nPosition);
  void SetPercent(int nPercent);
  void Step();

  int GetPercent() const { return m_nPercent; }
  QString GetPercentText() const { return m_strPercent; }
  QRect ClientRect() const;  // below the caption, inside the frame
  QRect BarRect() const;     // the bar: the client area less half a line on each side
  QWidget* Window() const { return m_pWnd; }  // null before Create

private:
  friend class CProgressPane;
  void Paint(QWidget& wnd) const;
  int CaptionHeight() const;

  QPointer<QWidget> m_pWnd;

  QString m_strCaption = QStringLiteral("Completion Status");
  QString m_strPercent;
  const QColor m_clrBackground{255, 255, 255};
  const QColor m_clrBar{0, 0, 255};
  int m_nLineHeight = 0;
  int m_nPercent = 0;
  int m_nStepsTotal = 100;
  int m_nStepsDone = 0;
};

}  // namespace veld

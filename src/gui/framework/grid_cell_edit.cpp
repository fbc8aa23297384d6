#include "gui/framework/grid_cell_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace veld {

namespace {

enum class GridMove { None, Next, Prev, Up, Down };

Qt::KeyboardModifiers KeyModifiers(const QKeyEvent* pEvent) {
  return pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The keys both editors share: Enter and Ctrl with an arrow move; the edit box adds
// plain Up and Down (the list keeps them for its choices).
GridMove SharedMove(const QKeyEvent* pEvent, bool bPlainUpDown) {
  const Qt::KeyboardModifiers mods = KeyModifiers(pEvent);
  const bool bCtrl = mods == Qt::ControlModifier;
  const bool bPlain = mods == Qt::NoModifier;
  switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return bPlain ? GridMove::Next : GridMove::None;
    case Qt::Key_Right:
      return bCtrl ? GridMove::Next : GridMove::None;
    case Qt::Key_Left:
      return bCtrl ? GridMove::Prev : GridMove::None;
    case Qt::Key_Up:
      return bCtrl || (bPlain && bPlainUpDown) ? GridMove::Up : GridMove::None;
    case Qt::Key_Down:
      return bCtrl || (bPlain && bPlainUpDown) ? GridMove::Down : GridMove::None;
    default:
      return GridMove::None;
  }
}

template <class Editor>
bool EmitMove(Editor* p, GridMove move) {
  switch (move) {
    case GridMove::Next:
      emit p->NextCell();
      return true;
    case GridMove::Prev:
      emit p->PrevCell();
      return true;
    case GridMove::Up:
      emit p->CellUp();
      return true;
    case GridMove::Down:
      emit p->CellDown();
      return true;
    case GridMove::None:
      break;
  }
  return false;
}

}  // namespace

CGridCellEdit::CGridCellEdit(QWidget* pParent) : CTipEdit(pParent) {
  setFrame(false);
}

void CGridCellEdit::SetEntryKind(int nKind) {
  m_nKind = nKind;
  delete m_pFilter;
  m_pFilter = nullptr;
  if (nKind == kGridInteger)
    m_pFilter = new CCharSetValidator(QStringLiteral("+-"), this);
  else if (nKind == kGridReal)
    m_pFilter = new CCharSetValidator(QStringLiteral(".eE+-"), this);
}

void CGridCellEdit::Start(const QString& strText) {
  m_strStart = strText;
  setText(strText);  // also clears the changed flag
  selectAll();
}

bool CGridCellEdit::HandleKey(QKeyEvent* pEvent) {
  if (EmitMove(this, SharedMove(pEvent, true))) return true;
  const Qt::KeyboardModifiers mods = KeyModifiers(pEvent);
  switch (pEvent->key()) {
    // Tab leaves a box that was not changed for the next control, as in any dialog.
    case Qt::Key_Tab:
      if (mods == Qt::NoModifier && isModified()) return EmitMove(this, GridMove::Next);
      return false;
    case Qt::Key_Backtab:
      if (isModified()) return EmitMove(this, GridMove::Prev);
      return false;
    case Qt::Key_Escape:
      if (mods != Qt::NoModifier) return false;
      setText(m_strStart);
      return true;
    default:
      break;
  }
  // Typing filter: printable characters only; editing keys pass.
  QString strTyped = pEvent->text();
  if (!m_pFilter || strTyped.isEmpty() || !strTyped.front().isPrint()) return false;
  int nPos = 0;
  return m_pFilter->validate(strTyped, nPos) == QValidator::Invalid;  // refused: beeped and dropped
}

bool CGridCellEdit::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::ShortcutOverride) {
    const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
    if (nKey == Qt::Key_Escape || nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
      pEvent->accept();
      return true;
    }
  }
  if (pEvent->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(pEvent))) {
    pEvent->accept();
    return true;
  }
  return CTipEdit::event(pEvent);
}

void CGridCellEdit::focusOutEvent(QFocusEvent* pEvent) {
  CTipEdit::focusOutEvent(pEvent);
  if (pEvent->reason() != Qt::PopupFocusReason) hide();
}

CGridCellCombo::CGridCellCombo(QWidget* pParent) : QComboBox(pParent) {
  setEditable(false);
}

bool CGridCellCombo::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::ShortcutOverride) {
    const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
    if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
      pEvent->accept();
      return true;
    }
  }
  if (pEvent->type() == QEvent::KeyPress &&
      EmitMove(this, SharedMove(static_cast<QKeyEvent*>(pEvent), false))) {
    pEvent->accept();
    return true;
  }
  return QComboBox::event(pEvent);
}

void CGridCellCombo::focusOutEvent(QFocusEvent* pEvent) {
  QComboBox::focusOutEvent(pEvent);
  if (pEvent->reason() != Qt::PopupFocusReason) hide();
}

}  // namespace veld

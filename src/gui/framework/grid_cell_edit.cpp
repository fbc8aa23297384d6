#include "gui/framework/grid_cell_edit.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace veld {

namespace {

Qt::KeyboardModifiers KeyModifiers(const QKeyEvent* pEvent) {
  return pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The keys both editors share: Enter, and Ctrl with an arrow; the edit box adds plain
// Up and Down (the list keeps them for its choices). 0 for any other key.
unsigned MoveMessage(const QKeyEvent* pEvent, bool bPlainUpDown) {
  const Qt::KeyboardModifiers mods = KeyModifiers(pEvent);
  const bool bCtrl = mods == Qt::ControlModifier;
  const bool bPlain = mods == Qt::NoModifier;
  switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return bPlain ? WM_GRID_NEXTCELL : 0;
    case Qt::Key_Right:
      return bCtrl ? WM_GRID_NEXTCELL : 0;
    case Qt::Key_Left:
      return bCtrl ? WM_GRID_PREVCELL : 0;
    case Qt::Key_Up:
      return bCtrl || (bPlain && bPlainUpDown) ? WM_GRID_CELLUP : 0;
    case Qt::Key_Down:
      return bCtrl || (bPlain && bPlainUpDown) ? WM_GRID_CELLDOWN : 0;
    default:
      return 0;
  }
}

// Enter (and Esc for the edit box) belong to the editor, not to the dialog's buttons.
bool ClaimShortcut(QEvent* pEvent, bool bEscape) {
  if (pEvent->type() != QEvent::ShortcutOverride) return false;
  const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
  if (nKey != Qt::Key_Return && nKey != Qt::Key_Enter && !(bEscape && nKey == Qt::Key_Escape)) return false;
  pEvent->accept();
  return true;
}

}  // namespace

bool ClipboardHoldsCells() {
  const QString strClip = QGuiApplication::clipboard()->text().trimmed();
  return strClip.contains(QLatin1Char('\t')) || strClip.contains(QLatin1Char('\n'));
}

CGridCellEdit::CGridCellEdit(QWidget* pParent) : CTipEdit(pParent) {
  setFrame(false);
}

void CGridCellEdit::SetEntryKind(int nKind) {
  m_nKind = nKind;
}

bool CGridCellEdit::AcceptsTyped(QChar c) const {
  const bool bDigit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
  if (m_nKind == kGridInteger) return bDigit || QStringLiteral("+-").contains(c);
  if (m_nKind == kGridReal) return bDigit || QStringLiteral(".eE+-").contains(c);
  return true;
}

void CGridCellEdit::Start(const QString& strText) {
  m_strStart = strText;
  setText(strText);  // also clears the changed flag
  selectAll();
}

bool CGridCellEdit::HandleKey(QKeyEvent* pEvent) {
  unsigned nMsg = MoveMessage(pEvent, true);
  const Qt::KeyboardModifiers mods = KeyModifiers(pEvent);
  // Tab leaves a box that was not changed for the next control, as in any dialog.
  if (pEvent->key() == Qt::Key_Tab && mods == Qt::NoModifier && isModified()) nMsg = WM_GRID_NEXTCELL;
  if (pEvent->key() == Qt::Key_Backtab && isModified()) nMsg = WM_GRID_PREVCELL;
  if (nMsg != 0) {
    emit SendToPage(nMsg);
    return true;
  }
  // Rows or columns pasted into one cell would end up as one text; they are the table's.
  if (pEvent->matches(QKeySequence::Paste) && ClipboardHoldsCells()) {
    emit SendToPage(WM_GRID_PASTE);
    return true;
  }
  if (pEvent->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
    setText(m_strStart);
    return true;
  }
  return false;  // typed characters are filtered by the edit field's own key handling
}

bool CGridCellEdit::event(QEvent* pEvent) {
  if (ClaimShortcut(pEvent, true)) return true;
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
  if (ClaimShortcut(pEvent, false)) return true;
  if (pEvent->type() == QEvent::KeyPress) {
    if (const unsigned nMsg = MoveMessage(static_cast<QKeyEvent*>(pEvent), false)) {
      emit SendToPage(nMsg);
      pEvent->accept();
      return true;
    }
  }
  return QComboBox::event(pEvent);
}

void CGridCellCombo::focusOutEvent(QFocusEvent* pEvent) {
  QComboBox::focusOutEvent(pEvent);
  // Its own list, dropped down for a pick with the mouse, takes the focus too; on some
  // desktops not as a popup. The box stays while its list is open.
  if (pEvent->reason() != Qt::PopupFocusReason && !(view() && view()->isVisible())) hide();
}

}  // namespace veld

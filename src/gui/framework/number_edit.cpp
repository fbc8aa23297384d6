#include "gui/framework/number_edit.h"

#include <QApplication>
#include <QKeyEvent>

#include "gui/framework/quick_tip_ctrl.h"

namespace veld {

namespace {
bool IsDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
}  // namespace

CTipEdit::CTipEdit(QWidget* pParent) : QLineEdit(pParent) {}
CTipEdit::~CTipEdit() = default;

void CTipEdit::SetToolTip(QWidget* pParent, const QString& strTip) {
  if (!m_pQuickTip) m_pQuickTip = new CQuickTipCtrl(pParent ? static_cast<QObject*>(pParent) : this);
  m_pQuickTip->AddTool(this, strTip);
}

bool CTipEdit::AcceptsTyped(QChar /*c*/) const {
  return true;
}

void CTipEdit::keyPressEvent(QKeyEvent* pEvent) {
  // A key pressed with Ctrl, Alt or Meta is a shortcut (paste among them), not a
  // character typed into the field.
  const Qt::KeyboardModifiers mods = pEvent->modifiers();
  const bool bShortcut = mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // Alt or Meta with a character is a mnemonic (or one no control has): the line edit
  // would type the character, so it goes on to the dialog instead. Ctrl with Alt is the
  // AltGr of some keyboards, whose characters are typed.
  const QString strText = pEvent->text();
  if ((mods & (Qt::AltModifier | Qt::MetaModifier)) && !(mods & Qt::ControlModifier) && !strText.isEmpty() &&
      strText.at(0).isPrint()) {
    pEvent->ignore();
    return;
  }
  if (!bShortcut) {
    for (const QChar c : strText) {
      if (c.unicode() < 32 || c.unicode() == 127 || AcceptsTyped(c)) continue;
      QApplication::beep();
      pEvent->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(pEvent);
}

CNumberEdit::CNumberEdit(QWidget* pParent) : CTipEdit(pParent) {}

bool CNumberEdit::AcceptsTyped(QChar c) const {
  return IsDigit(c) || QStringLiteral(".eE+-").contains(c);
}

CIntegerEdit::CIntegerEdit(QWidget* pParent) : CTipEdit(pParent) {}

bool CIntegerEdit::AcceptsTyped(QChar c) const {
  return IsDigit(c);
}

}  // namespace veld

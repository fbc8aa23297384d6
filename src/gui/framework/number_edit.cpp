#include "gui/framework/number_edit.h"

#include <QApplication>

#include "gui/framework/quick_tip_ctrl.h"

namespace veld {

CCharSetValidator::CCharSetValidator(QString strAllowed, QObject* pParent)
    : QValidator(pParent), m_strAllowed(std::move(strAllowed)) {}

QValidator::State CCharSetValidator::validate(QString& strInput, int& /*nPos*/) const {
  for (const QChar c : strInput) {
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || m_strAllowed.contains(c)) continue;
    QApplication::beep();
    return Invalid;
  }
  return Acceptable;
}

CTipEdit::CTipEdit(QWidget* pParent) : QLineEdit(pParent) {}
CTipEdit::~CTipEdit() = default;

void CTipEdit::SetToolTip(QWidget* pParent, const QString& strTip) {
  if (!m_pQuickTip) m_pQuickTip = new CQuickTipCtrl(pParent ? static_cast<QObject*>(pParent) : this);
  m_pQuickTip->AddTool(this, strTip);
}

CNumberEdit::CNumberEdit(QWidget* pParent) : CTipEdit(pParent) {
  setValidator(new CCharSetValidator(QStringLiteral(".eE+-"), this));
}

CIntegerEdit::CIntegerEdit(QWidget* pParent) : CTipEdit(pParent) {
  setValidator(new CCharSetValidator(QString(), this));
}

}  // namespace veld

#pragma once
// Edit fields that refuse impossible characters as they are typed (with a beep).
// Whether the text is a well-formed number in range is the data exchange's business.

#include <QLineEdit>
#include <QValidator>

namespace veld {

class CQuickTipCtrl;

// Accepts an edit only when every character of the new text is one of a set.
class CCharSetValidator : public QValidator {
  Q_OBJECT
public:
  CCharSetValidator(QString strAllowed, QObject* pParent);
  State validate(QString& strInput, int& nPos) const override;

private:
  QString m_strAllowed;  // besides the decimal digits
};

// An edit field with its own field help.
class CTipEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit CTipEdit(QWidget* pParent = nullptr);
  ~CTipEdit() override;
  // Registers the field with its tip text in a quick-tip control of its own.
  void SetToolTip(QWidget* pParent, const QString& strTip);

private:
  CQuickTipCtrl* m_pQuickTip = nullptr;  // owned through the Qt parent
};

// Digits and ".eE+-" only.
class CNumberEdit : public CTipEdit {
  Q_OBJECT
public:
  explicit CNumberEdit(QWidget* pParent = nullptr);
};

// Digits only: integer fields take non-negative values by typing.
class CIntegerEdit : public CTipEdit {
  Q_OBJECT
public:
  explicit CIntegerEdit(QWidget* pParent = nullptr);
};

}  // namespace veld

#pragma once
// Edit fields that refuse impossible characters as they are typed (with a beep).
// Only typing is filtered: text pasted from the clipboard reaches the field as it is.
// Whether the text is a well-formed number in range is the data exchange's business.

#include <QLineEdit>

class QKeyEvent;

namespace veld {

class CQuickTipCtrl;

// An edit field with its own field help.
class CTipEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit CTipEdit(QWidget* pParent = nullptr);
  ~CTipEdit() override;
  // Registers the field with its tip text in a quick-tip control of its own.
  void SetToolTip(QWidget* pParent, const QString& strTip);

protected:
  // Whether a typed printable character may go into the field; every one may here.
  // Control characters (Backspace, the clipboard keys) always pass.
  virtual bool AcceptsTyped(QChar c) const;
  void keyPressEvent(QKeyEvent* pEvent) override;

private:
  CQuickTipCtrl* m_pQuickTip = nullptr;  // owned through the Qt parent
};

// Digits and ".eE+-" only.
class CNumberEdit : public CTipEdit {
  Q_OBJECT
public:
  explicit CNumberEdit(QWidget* pParent = nullptr);

protected:
  bool AcceptsTyped(QChar c) const override;
};

// Digits only: integer fields take non-negative values by typing.
class CIntegerEdit : public CTipEdit {
  Q_OBJECT
public:
  explicit CIntegerEdit(QWidget* pParent = nullptr);

protected:
  bool AcceptsTyped(QChar c) const override;
};

}  // namespace veld

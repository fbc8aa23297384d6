#pragma once
// The up and down arrows beside an integer field: each click steps the field's number by
// one within [nMin, nMax]. A field whose text is not a number steps from the fallback.

#include <QtGlobal>

class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace veld {

struct SpinButtons {
  QToolButton* pUp;
  QToolButton* pDown;
  QVBoxLayout* pLayout;  // the two arrows, one above the other
};

// pnFallback must outlive the buttons (usually the dialog's member).
SpinButtons MakeSpinButtons(QWidget* pParent, QLineEdit* pField, int nMin, int nMax, const int* pnFallback);

}  // namespace veld

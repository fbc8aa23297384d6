/*
 * Builds two arrow buttons that rewrite an integer field's text on each click, and returns them in
 * a layout that the caller has yet to add to its own.
 */
#include "gui/framework/spin_buttons.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/framework/data_exchange.h"

namespace veld {

SpinButtons MakeSpinButtons(QWidget* pParent, QLineEdit* pField, int nMin, int nMax, const int* pnFallback) {
  SpinButtons spin{new QToolButton(pParent), new QToolButton(pParent), new QVBoxLayout};
  spin.pUp->setArrowType(Qt::UpArrow);
  spin.pDown->setArrowType(Qt::DownArrow);
  for (QToolButton* p : {spin.pUp, spin.pDown}) {
    p->setAutoRepeat(true);
    p->setFocusPolicy(Qt::NoFocus);
    const int nDelta = p == spin.pUp ? 1 : -1;
    QObject::connect(p, &QToolButton::clicked, pField, [=] {
      // The fallback is read at the click, not when the buttons are made. The step comes before
      // the clamp: with a range of 1 to 10, a typed 50 becomes 10 on either arrow.
      int n = *pnFallback;
      ParseFieldInt(pField->text(), n);
      pField->setText(FieldText(std::clamp(n + nDelta, nMin, nMax)));
    });
    spin.pLayout->addWidget(p);
  }
  spin.pLayout->setSpacing(0);
  return spin;
}

}  // namespace veld

/*
 * Builds the OK, Cancel and optional Help row as a child of the dialog and routes its signals to
 * the dialog's own handlers.
 */
#include "gui/framework/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "gui/framework/my_dialog.h"

namespace veld {

QDialogButtonBox* MakeDialogButtons(CMyDialog& dlg, bool bHelp) {
  QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
  if (bHelp) buttons |= QDialogButtonBox::Help;
  auto* pBox = new QDialogButtonBox(buttons, &dlg);
  QObject::connect(pBox, &QDialogButtonBox::accepted, &dlg, [&dlg] { dlg.OnOK(); });
  QObject::connect(pBox, &QDialogButtonBox::rejected, &dlg, [&dlg] { dlg.OnCancel(); });
  // button() answers null when Help was not requested, so naming and connecting are skipped
  // together.
  if (QPushButton* pHelp = pBox->button(QDialogButtonBox::Help)) {
    pHelp->setObjectName(QString::fromLatin1(kHelpButtonName));
    QObject::connect(pBox, &QDialogButtonBox::helpRequested, &dlg, [&dlg] { dlg.ShowHelp(); });
  }
  return pBox;
}

}  // namespace veld

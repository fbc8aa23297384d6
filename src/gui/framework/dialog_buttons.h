#pragma once
// The button row of the plain dialogs: OK and Cancel, and Help when the dialog has a
// help topic. OK runs the dialog's OnOK (validation first), Cancel its OnCancel and
// Help its ShowHelp; the Help button carries the name quick tips look for.

class QDialogButtonBox;

namespace veld {

class CMyDialog;

QDialogButtonBox* MakeDialogButtons(CMyDialog& dlg, bool bHelp);

}  // namespace veld

#pragma once
// The font and colour choosers of the format sheets, and their tipped number fields: the platform's dialogs,
// started from a document font record or colour and writing the choice back.

#include <QLineEdit>
#include <QString>

#include "gui/framework/my_property_page.h"
#include "model/veld_doc.h"

class QWidget;

namespace veld {

// Object names of the choosers, for tests that answer them.
inline constexpr const char* kFontChooserName = "fontChooser";
inline constexpr const char* kColorChooserName = "colorChooser";

// Both answer whether the user chose (and the value changed hands).
bool ChooseFont(QWidget* pParent, FontRecord& font);
bool ChooseColor(QWidget* pParent, COLORREF& clr);

// A number field of a format or options page with its quick tip; editing it
// marks the page modified.
template <class Edit>
Edit* TippedEdit(CMyPropertyPage* pPage, const char* pTip) {
  auto* pEdit = new Edit(pPage);
  pEdit->SetToolTip(pPage, QString::fromLatin1(pTip));
  QObject::connect(pEdit, &QLineEdit::textEdited, pPage, &CMyPropertyPage::OnEditChange);
  return pEdit;
}

}  // namespace veld

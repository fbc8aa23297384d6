#pragma once
// The font and colour choosers of the format sheets: the platform's dialogs,
// started from a document font record or colour and writing the choice back.

#include "model/veld_doc.h"

class QWidget;

namespace veld {

// Object names of the choosers, for tests that answer them.
inline constexpr const char* kFontChooserName = "fontChooser";
inline constexpr const char* kColorChooserName = "colorChooser";

// Both answer whether the user chose (and the value changed hands).
bool ChooseFont(QWidget* pParent, FontRecord& font);
bool ChooseColor(QWidget* pParent, COLORREF& clr);

}  // namespace veld

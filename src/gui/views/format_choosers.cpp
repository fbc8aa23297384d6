/*
 * Runs Qt's font and colour dialogs modally, each starting from the value passed in by reference.
 * The value is overwritten only on acceptance; a cancel returns false and leaves it untouched, so
 * callers can use the result to mark a page modified.
 */
#include "gui/views/format_choosers.h"

#include <QColorDialog>
#include <QFontDialog>

#include "gui/framework/color_convert.h"
#include "gui/views/plot_drawing.h"

namespace veld {

bool ChooseFont(QWidget* pParent, FontRecord& font) {
  QFontDialog dlg(CPlotDrawing::MakeFont(font.strFaceName, font.nPointSize, font.nWeight), pParent);
  dlg.setObjectName(QString::fromLatin1(kFontChooserName));
  dlg.setOption(QFontDialog::ScalableFonts);
  if (dlg.exec() != QDialog::Accepted) return false;
  const QFont chosen = dlg.selectedFont();
  font.strFaceName = chosen.family().toStdString();
  // Qt reports -1 for a font sized in pixels; the previous point size is then kept.
  if (chosen.pointSize() > 0) font.nPointSize = chosen.pointSize();
  font.nWeight = chosen.weight();
  return true;
}

bool ChooseColor(QWidget* pParent, COLORREF& clr) {
  QColorDialog dlg(QColorFromRef(clr), pParent);
  dlg.setObjectName(QString::fromLatin1(kColorChooserName));
  if (dlg.exec() != QDialog::Accepted) return false;
  clr = ColorRefFromQColor(dlg.selectedColor());
  return true;
}

}  // namespace veld

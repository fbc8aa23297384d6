// Axis settings and axis titles.

#include "model/veld_doc.h"

namespace veld {

// The title templates stay as they are until the axis settings are built.
void CVeldDoc::StoreAxisTitles() {}
void CVeldDoc::LoadAxisTitles() {}

}  // namespace veld

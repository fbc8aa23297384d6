// Undo history of parameter values.

#include "model/veld_doc.h"

namespace veld {

// No snapshots are kept until the undo history is built; pushing records nothing.
void CVeldDoc::PushUndoState() {}

}  // namespace veld

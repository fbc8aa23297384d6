// Match menu, document side.

#include "model/veld_doc.h"

namespace veld {

// The parameter toolbar is not reached from the core until the match commands
// are built; refreshing it does nothing yet.
void CVeldDoc::UpdateParameterToolbar() {}
void CVeldDoc::ShowParameterValue() {}

}  // namespace veld

// The root operations that read the document's parameter record.

#include "solutions/solution_base.h"

namespace veld {

void CSolutionBase::SetParameterFactors(CVeldDoc&) {}

int CSolutionBase::GetParameterCount(int, const CVeldDoc&) const { return m_nParamCount; }

}  // namespace veld

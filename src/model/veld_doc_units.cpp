// The document's side of the units: the parameter unit labels, and Edit>Units.

#include <algorithm>

#include "model/veld_doc.h"

namespace veld {

// The loop starts at 1, so element 0 is left alone, and it stops at the shortest of the parameter
// count and the two arrays.
void CVeldDoc::UpdateParameterUnits() {
  const int n = std::min(m_nParamCount, m_paramUnits.GetSize() - 1);
  for (int i = 1; i <= n && i < m_paramKinds.GetSize(); ++i)
    m_paramUnits[i] = ParameterUnitLabel(m_paramKinds[i]);
}

void CVeldDoc::TakeUnits(const UnitsRecord& units) {
  Units() = units;
  // Neither update is passed the record, so the new units must already be stored in the document.
  ComputeUnitFactors();
  UpdateParameterUnits();
}

void CVeldDoc::ApplyUnits(const UnitsRecord& units) {
  TakeUnits(units);
  CheckErrors();
  MarkDataChanged(0);
  SetModifiedFlag();
  UpdateAllViews(1);
}

void CVeldDoc::OnEditUnits() {
  UnitsRecord units = Units();
  if (m_ui.RunUnitsSheet(units, m_nTestType)) ApplyUnits(units);
}

}  // namespace veld

#include "solutions/solution_params.h"

#include "model/veld_doc.h"
#include "solutions/solution_strings.h"

namespace veld {

void LoadParameterRecord(CVeldDoc& doc, std::span<const ParamRow> rows) {
  int i = 1;
  for (const ParamRow& r : rows) {
    doc.m_paramValues[i] = doc.GetNamedValue(r.nSlot);
    doc.m_paramMin[i] = doc.m_namedMin[static_cast<size_t>(r.nSlot)];
    doc.m_paramMax[i] = doc.m_namedMax[static_cast<size_t>(r.nSlot)];
    doc.m_paramActive[i] = doc.m_namedActive[static_cast<size_t>(r.nSlot)];
    doc.m_paramNames[i] = SolutionString(r.nNameId);
    doc.m_paramKinds[i] = r.nKind;
    doc.m_paramLowerLimit[i] = r.dLower;
    doc.m_paramUpperLimit[i] = r.dUpper;
    ++i;
  }
}

void StoreParameterRecord(CVeldDoc& doc, std::span<const ParamRow> rows) {
  int i = 1;
  for (const ParamRow& r : rows) {
    doc.SetNamedValue(r.nSlot, doc.m_paramValues[i]);
    doc.m_namedMin[static_cast<size_t>(r.nSlot)] = doc.m_paramMin[i];
    doc.m_namedMax[static_cast<size_t>(r.nSlot)] = doc.m_paramMax[i];
    doc.m_namedActive[static_cast<size_t>(r.nSlot)] = doc.m_paramActive[i];
    ++i;
  }
}

void RunInitialGuesses(CVeldDoc& doc, InitialGuessKind nKind) {
  // A transmissivity that is not positive asks for guesses from the data.
  if (doc.GetNamedValue(kSlotTransmissivity) > 0.0) return;
  doc.ComputeInitialGuessesPumping(nKind == kGuessRecovery ? 1 : 0);
}

int InitParameterRecord(CVeldDoc& doc, InitialGuessKind nKind, std::span<const ParamRow> rows, int nShown) {
  RunInitialGuesses(doc, nKind);
  LoadParameterRecord(doc, rows);
  doc.m_nParamCount = nShown;
  return nShown;
}

}  // namespace veld

// The root operations that read or write the host's parameter record (the
// display factors and the shown parameter count), and the solution record of
// the data-set file.

#include <algorithm>

#include "platform/archive.h"
#include "solutions/solution_base.h"

namespace veld {

void CSolutionBase::SetParameterFactors(SolutionHost& host) {
  if (!host.HasChosenSolution()) return;
  ParamRecord& rec = host.Params();
  const int nSize = rec.m_paramFactors.GetSize();
  for (int i = 1; i < nSize; ++i) rec.m_paramFactors[i] = 1.0;
  const int nCount = std::min({rec.m_nParamCount, nSize - 1, rec.m_paramNames.GetSize() - 1});
  if (nCount < 1) return;
  const ParameterUnitFactors units = host.GetParameterUnitFactors();
  ApplyRootParameterFactors(rec.m_paramNames.Data(), rec.m_paramFactors.Data(), nCount, units.dTransmissivity,
                            units.dConductivity, units.bShowButlerCD);
}

int CSolutionBase::GetParameterCount(int nPlotType, const SolutionHost& host) const {
  return ParameterCountForPlot(nPlotType, host.Params().m_paramNames.At(m_nParamCount));
}

namespace {
// Holds the serializing flag up while the record is read or written, and lets
// it down again when a short file ends the reading.
class CSerializingScope {
public:
  explicit CSerializingScope(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
  ~CSerializingScope() { m_bFlag = false; }
  CSerializingScope(const CSerializingScope&) = delete;
  CSerializingScope& operator=(const CSerializingScope&) = delete;

private:
  bool& m_bFlag;
};
}  // namespace

void CSolutionBase::Serialize(CArchive& ar) {
  CSerializingScope scope(m_bSerializing);
  if (ar.IsStoring()) {
    ar.WriteInt(m_nRecordWord);
    ar.WriteInt(m_nIndex);
    ar.WriteInt(m_nGroup);
    ar.WriteInt(m_nSelectedOption);
  } else {
    // The stored record word, index and group are read past: the object keeps
    // the identity it was constructed with.
    for (int i = 0; i < 3; ++i) ar.ReadInt();
    const int nOption = ar.ReadInt();
    const int nNames = static_cast<int>(m_optionNames.size());
    m_nSelectedOption = nOption < 1 || nOption > nNames ? FindDefaultOption() : nOption;
  }
}

}  // namespace veld

#pragma once
// CParameter: one parameter of the layered aquifer model, self-contained (the
// solutions and the estimation keep theirs in the document's parameter record).

#include <cstdint>
#include <string>
#include <vector>

namespace veld {

class CArchive;
class CVeldDoc;

class CParameter {
public:
  CParameter() = default;
  CParameter(const CParameter& other) : m_strName(other.m_strName) { *this = other; }
  // Copies every field except the name; the two value arrays only while the
  // source uses them.
  CParameter& operator=(const CParameter& other);

  void Set(double dValue, double dMin, double dMax, int bActive);
  // The label of the dimension code in the document's units (none: empty), kept
  // as the parameter's units label too.
  const std::string& GetUnitsLabel(const CVeldDoc* pDoc);
  void Serialize(CArchive& ar);

  std::string m_strName;
  double m_dValue = 1.0;
  double m_dMin = 1.0;
  double m_dMax = 1.0;
  std::int32_t m_bActive = 0;
  double m_dValue2 = 1.0;
  double m_dValue3 = 1.0;
  std::string m_strUnits;
  std::int32_t m_nDimension = 0;
  std::int32_t m_bArrays = 0;
  std::vector<double> m_values1;
  std::vector<double> m_values2;
};

}  // namespace veld

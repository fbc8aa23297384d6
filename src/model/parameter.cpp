/*
 * Copies a layered-model parameter, refreshes its units label from the document and moves it
 * through an archive. Assignment leaves the name alone, while the archive carries it along with
 * the other fields. Both value arrays are stored whatever m_bArrays says, each behind its own
 * count.
 */
#include "model/parameter.h"

#include "model/veld_doc.h"
#include "platform/archive.h"

namespace veld {

CParameter& CParameter::operator=(const CParameter& other) {
  if (this == &other) return *this;
  m_dValue = other.m_dValue;
  m_dMin = other.m_dMin;
  m_dMax = other.m_dMax;
  m_bActive = other.m_bActive;
  m_dValue2 = other.m_dValue2;
  m_dValue3 = other.m_dValue3;
  m_strUnits = other.m_strUnits;
  m_nDimension = other.m_nDimension;
  m_bArrays = other.m_bArrays;
  // When the source has its flag off, the target keeps the arrays it already held.
  if (other.m_bArrays) {
    m_values1 = other.m_values1;
    m_values2 = other.m_values2;
  }
  return *this;
}

// The four values are stored as given; nothing clamps dValue to the range.
void CParameter::Set(double dValue, double dMin, double dMax, int bActive) {
  m_dValue = dValue;
  m_dMin = dMin;
  m_dMax = dMax;
  m_bActive = bActive;
}

// The returned reference is to the member, so a later call or assignment changes the text the
// caller sees.
const std::string& CParameter::GetUnitsLabel(const CVeldDoc* pDoc) {
  m_strUnits = pDoc ? pDoc->ParameterUnitLabel(m_nDimension) : std::string();
  return m_strUnits;
}

namespace {

// The layout is a 32-bit count followed by that many doubles; an empty array is just a zero count.
void SerializeArray(CArchive& ar, std::vector<double>& values) {
  if (ar.IsStoring()) {
    ar.WriteInt(static_cast<std::int32_t>(values.size()));
    for (double d : values) ar.WriteDouble(d);
    return;
  }
  const std::int32_t n = ar.ReadInt();
  // Refused before the clear, so the old values survive a negative count.
  if (n < 0)
    throw CArchiveException(CArchiveException::Cause::BadFormat, ar.GetPosition(), "negative array length");
  values.clear();
  // Read one by one: a corrupt count ends at the end of the file, not in a huge allocation.
  for (std::int32_t i = 0; i < n; ++i) values.push_back(ar.ReadDouble());
}

}  // namespace

// Fields have no tags in the archive, so both branches must keep the same order and types; a field
// added to one alone would shift everything read after it.
void CParameter::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteString(m_strName);
    ar.WriteDouble(m_dValue);
    ar.WriteDouble(m_dMin);
    ar.WriteDouble(m_dMax);
    ar.WriteInt(m_bActive);
    ar.WriteDouble(m_dValue2);
    ar.WriteDouble(m_dValue3);
    ar.WriteString(m_strUnits);
    ar.WriteInt(m_nDimension);
    ar.WriteInt(m_bArrays);
  } else {
    m_strName = ar.ReadString();
    m_dValue = ar.ReadDouble();
    m_dMin = ar.ReadDouble();
    m_dMax = ar.ReadDouble();
    m_bActive = ar.ReadInt();
    m_dValue2 = ar.ReadDouble();
    m_dValue3 = ar.ReadDouble();
    m_strUnits = ar.ReadString();
    m_nDimension = ar.ReadInt();
    m_bArrays = ar.ReadInt();
  }
  SerializeArray(ar, m_values1);
  SerializeArray(ar, m_values2);
}

}  // namespace veld

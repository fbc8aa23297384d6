/*
 * Numbers objects from one counter shared by the whole program and archives that number between
 * the name and the kind.
 */
#include "model/my_object.h"

#include "platform/archive.h"

namespace veld {

std::uint32_t& CMyObject::Counter() {
  static std::uint32_t nCounter = 1;
  return nCounter;
}

CMyObject::CMyObject() : m_strName("Object " + std::to_string(Counter())), m_nNumber(Counter()) { ++Counter(); }

void CMyObject::Serialize(CArchive& ar) {
  ar.Str(m_strName);
  if (ar.IsStoring()) {
    ar.WriteLong(static_cast<std::int32_t>(m_nNumber));
  } else {
    m_nNumber = static_cast<std::uint32_t>(ar.ReadLong());
    // With the counter at 3, loading number 7 moves it to 8, while loading 2 leaves it at 3.
    if (m_nNumber >= Counter()) Counter() = m_nNumber + 1;
  }
  ar.Long(m_nObjectKind);
}

}  // namespace veld

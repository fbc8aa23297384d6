/*
 * Holds one set of parameter arrays and the list of active indices derived from their flags. A
 * full load sizes all arrays with defaults, then goes through the same value copy that a later
 * refresh uses, and that copy ends by rebuilding the list, so list and flags agree after either
 * route.
 */
#include "estimation/parameter_arrays.h"

#include <algorithm>
#include <new>

namespace veld {

int CParameterArrays::AssignParameterArrays(std::span<const double> values, std::span<const double> factors,
                                            std::span<const double> lower, std::span<const double> upper,
                                            std::span<const int> active, std::span<const int> kinds,
                                            std::span<const std::string> names, int n) {
  try {
    n = std::max(n, 0);
    // Index 0 stays unused, hence one slot more: n = 3 gives four elements, a negative n gives
    // one.
    const auto sz = static_cast<size_t>(n) + 1;
    m_values.assign(sz, 0.0);
    m_factors.assign(sz, 1.0);
    m_lower.assign(sz, 0.0);
    m_upper.assign(sz, 0.0);
    m_activeFlags.assign(sz, 0);
    m_kinds.assign(sz, 0);
    m_names.assign(static_cast<size_t>(n), std::string());
    // Must precede CopyParameterValues, which limits n to this count.
    m_nParams = n;
    CopyInto(m_factors, factors, n);
    for (size_t i = 0; i < m_names.size() && i < names.size(); ++i) m_names[i] = names[i];
    CopyParameterValues(values, lower, upper, active, kinds, n);
  } catch (const std::bad_alloc&) {
    // The arrays may differ in length by now; a zero count keeps loops over 1..m_nParams away from
    // them.
    m_nParams = 0;
    m_active.clear();
    return 0;
  }
  return 1;
}

void CParameterArrays::CopyParameterValues(std::span<const double> values, std::span<const double> lower,
                                           std::span<const double> upper, std::span<const int> active,
                                           std::span<const int> kinds, int n) {
  // A smaller n leaves the later parameters unchanged, yet the active list is rebuilt over all of
  // them.
  n = std::min(n, m_nParams);
  CopyInto(m_values, values, n);
  CopyInto(m_lower, lower, n);
  CopyInto(m_upper, upper, n);
  CopyInto(m_activeFlags, active, n);
  CopyInto(m_kinds, kinds, n);
  RebuildActiveList();
}

void CParameterArrays::RebuildActiveList() {
  m_active.clear();
  for (int i = 1; i <= m_nParams; ++i)
    if (m_activeFlags[static_cast<size_t>(i)]) m_active.push_back(i);
}

}  // namespace veld

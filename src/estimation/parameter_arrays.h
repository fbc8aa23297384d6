#pragma once
// The 1-based parameter arrays both estimation engines are loaded with (values,
// display factors, bounds, active flags, kind codes, names) and the list of the
// active ones, with the small helpers their loading and checking share.

#include <span>
#include <string>
#include <vector>

namespace veld {

// A settings check's refusal: names the reason (when asked for) and answers false.
inline bool RefuseSetting(std::string* pWhy, const char* pText) {
  if (pWhy) *pWhy = pText;
  return false;
}

// dst[1..n] = src[1..n], as far as src reaches.
template <class T>
void CopyInto(std::vector<T>& dst, std::span<const T> src, int n) {
  for (int i = 1; i <= n && i < static_cast<int>(src.size()); ++i)
    dst[static_cast<size_t>(i)] = src[static_cast<size_t>(i)];
}

class CParameterArrays {
public:
  int GetParameterCount() const { return m_nParams; }

protected:
  // Every array sized for n parameters and copied (values, factors, bounds, active
  // flags and kinds 1..n; names 0..n-1); 0 and no parameters when memory fails.
  int AssignParameterArrays(std::span<const double> values, std::span<const double> factors,
                            std::span<const double> lower, std::span<const double> upper,
                            std::span<const int> active, std::span<const int> kinds,
                            std::span<const std::string> names, int n);
  // Copies values, bounds, active flags and kinds of 1..n (at most the count) and
  // rebuilds the active list.
  void CopyParameterValues(std::span<const double> values, std::span<const double> lower,
                           std::span<const double> upper, std::span<const int> active,
                           std::span<const int> kinds, int n);
  void RebuildActiveList();

  int m_nParams = 0;
  std::vector<double> m_values, m_factors, m_lower, m_upper;  // 1..n
  std::vector<int> m_activeFlags, m_kinds;                    // 1..n
  std::vector<std::string> m_names;                           // 0..n-1
  std::vector<int> m_active;                                  // a(k), 0-based k: the active ones, ascending
};

}  // namespace veld

#pragma once
// The one array of the data model. Series are 1-based: element 0 exists but has
// no meaning, so a series that holds n values has size n + 1. The owner keeps the
// count of meaningful values (several parallel series often share one count).
//
// Growth follows the classic step: the capacity grows by (size + 1) / 8, clamped
// to 4..1024 elements, so a series filled one point at a time does not reallocate
// on every point. No series holds more than kMaxIndex values; a request beyond
// that, or an allocation that fails, leaves the series as it was and returns false.
// The owner then marks itself out of memory and reports once.

#include <algorithm>
#include <cassert>
#include <new>
#include <vector>

namespace veld {

inline constexpr int kMaxSeriesIndex = 65535;  // largest 1-based index any series holds

namespace series_detail {
// Test hook: the number of further growths that succeed before one is made to
// fail (negative: never). Process-wide on purpose, so a test can make a growth
// deep inside a well or document fail; only tests set it.
inline int& FailAfter() {
  static int nFailAfter = -1;
  return nFailAfter;
}
}  // namespace series_detail

// Makes the growth after nGrowths more succeed fail once (tests only).
inline void SimulateSeriesAllocationFailure(int nGrowths) { series_detail::FailAfter() = nGrowths; }

// The growth step for a series whose size is nSize.
inline int SeriesGrowStep(int nSize) { return std::clamp((nSize + 1) / 8, 4, 1024); }

template <class T>
class Series {
public:
  Series() = default;

  // Number of elements held, element 0 included.
  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetCapacity() const { return static_cast<int>(m_data.capacity()); }
  bool IsEmpty() const { return m_data.empty(); }

  // Resizes to nNewSize elements (index nNewSize - 1 becomes valid). New elements
  // are value-initialised. Returns false, unchanged, when the size exceeds the
  // series limit or memory runs out.
  bool SetSize(int nNewSize) {
    if (nNewSize < 0 || nNewSize > kMaxSeriesIndex + 1) return false;
    if (nNewSize > GetCapacity() && !Grow(nNewSize)) return false;
    m_data.resize(static_cast<size_t>(nNewSize));
    return true;
  }

  // Makes index i valid, growing when needed.
  bool EnsureIndex(int i) { return i < GetSize() || SetSize(i + 1); }

  T& operator[](int i) {
    assert(i >= 0 && i < GetSize());
    return m_data[static_cast<size_t>(i)];
  }
  const T& operator[](int i) const {
    assert(i >= 0 && i < GetSize());
    return m_data[static_cast<size_t>(i)];
  }
  // Element i when it exists, else the fallback: for readers of optional series.
  T At(int i, T fallback = T()) const { return i >= 0 && i < GetSize() ? m_data[static_cast<size_t>(i)] : fallback; }

  T* Data() { return m_data.data(); }
  const T* Data() const { return m_data.data(); }
  void RemoveAll() { m_data.clear(); m_data.shrink_to_fit(); }

  bool operator==(const Series&) const = default;

private:
  bool Grow(int nNewSize) {
    int& nFailAfter = series_detail::FailAfter();
    if (nFailAfter == 0) {
      nFailAfter = -1;
      return false;
    }
    if (nFailAfter > 0) --nFailAfter;
    const int nStep = SeriesGrowStep(GetSize());
    const int nCap = std::min(std::max(GetCapacity() + nStep, nNewSize), kMaxSeriesIndex + 1);
    try {
      m_data.reserve(static_cast<size_t>(nCap));
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
    return true;
  }

  std::vector<T> m_data;
};

}  // namespace veld

#pragma once
// The one array of the data model. Series are 1-based: element 0 exists but has
// no meaning, so a series that holds n values has size n + 1. The owner keeps the
// count of meaningful values (several parallel series often share one count).
//
// Growth follows the class library's rule: when a size exceeds the capacity, the
// capacity becomes max(capacity + step, size). The step is either given by the
// caller (Reserve: one eighth of the target size) or, by default, one eighth of
// the current size; both are clamped to 4..1024 elements, so a series filled one
// point at a time does not reallocate on every point. A series holds at most
// kMaxSeriesIndex values (the per-observation results of a whole data set, at most
// kMaxDataSetObservations); a request beyond that, or an allocation that fails,
// leaves the series as it was and returns false. A limit is the owner's to check
// first (CanHold) and to name when it is crossed; a failed allocation makes the
// owner report once (kMsgOutOfMemory), and mark itself out of memory when data were
// lost with it.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

namespace veld {

inline constexpr int kMaxSeriesIndex = 65535;  // largest 1-based index of a well's series
// The observation points of a whole data set: the file counts them in a LONG, and
// the 1-based arrays of their results need one place more than that.
inline constexpr int kMaxDataSetObservations = 0x7FFFFFFE;

// The one text shown (stop icon) when an array of the data model cannot grow.
inline constexpr const char* kMsgOutOfMemory = "Insufficient resources available for memory allocation.";
// The texts shown when a limit is crossed: a limit is not a lack of memory.
inline constexpr const char* kMsgObservationLimit = "A well holds at most 65535 observations.";
inline constexpr const char* kMsgRateLimit = "A well holds at most 65535 pumping periods.";
inline constexpr const char* kMsgDataSetObservationLimit =
    "A data set holds at most 2147483646 observation points.";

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
inline void SimulateSeriesAllocationFailure(int nGrowths) {
  series_detail::FailAfter() = nGrowths;
}

// The growth step that belongs to nElements elements: nElements / 8 within 4..1024.
// Reserve passes the target size, the default growth the current size.
inline int SeriesGrowStep(int nElements) {
  return std::clamp(nElements / 8, 4, 1024);
}

template <class T>
class Series {
public:
  Series() = default;
  // A series whose largest index is nMaxIndex instead of kMaxSeriesIndex.
  explicit Series(int nMaxIndex) : m_nMaxIndex(nMaxIndex) {}

  int GetMaxIndex() const { return m_nMaxIndex; }
  // Whether indices 1..n fit within the limit.
  bool CanHold(std::int64_t n) const { return n >= 0 && n <= m_nMaxIndex; }

  // Number of elements held, element 0 included.
  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetCapacity() const { return static_cast<int>(m_data.capacity()); }
  bool IsEmpty() const { return m_data.empty(); }

  // Resizes to nNewSize elements (index nNewSize - 1 becomes valid). New elements
  // are value-initialised. nGrowBy > 0 is the step taken when the capacity must
  // grow; otherwise the default step of the current size. Returns false, unchanged,
  // when the size exceeds the series limit or memory runs out.
  bool SetSize(int nNewSize, int nGrowBy = 0) {
    if (nNewSize < 0 || nNewSize > m_nMaxIndex + 1) return false;
    if (nNewSize > GetCapacity() && !Grow(nNewSize, nGrowBy > 0 ? nGrowBy : SeriesGrowStep(GetSize())))
      return false;
    m_data.resize(static_cast<size_t>(nNewSize));
    return true;
  }

  // Makes indices 1..n valid: a series shorter than n + 1 elements grows to
  // exactly n + 1 with the step (n + 1) / 8; a longer one is left alone.
  // n = 0 succeeds at once, a negative n fails.
  bool Reserve(int n) {
    if (n < 0) return false;
    if (n == 0 || GetSize() >= n + 1) return true;
    return SetSize(n + 1, SeriesGrowStep(n + 1));
  }

  // Makes index i valid, growing by the default step when needed.
  bool EnsureIndex(int i) { return i < GetSize() || SetSize(i + 1); }

  // Removes element i of the elements in use up to nLast: the later ones move down
  // one place and element nLast keeps its value.
  void EraseAt(int i, int nLast) {
    assert(i >= 0 && i <= nLast && nLast < GetSize());
    std::copy(m_data.begin() + i + 1, m_data.begin() + nLast + 1, m_data.begin() + i);
  }

  T& operator[](int i) {
    assert(i >= 0 && i < GetSize());
    return m_data[static_cast<size_t>(i)];
  }
  const T& operator[](int i) const {
    assert(i >= 0 && i < GetSize());
    return m_data[static_cast<size_t>(i)];
  }
  // Element i when it exists, else the fallback: for readers of optional series.
  T At(int i, T fallback = T()) const {
    return i >= 0 && i < GetSize() ? m_data[static_cast<size_t>(i)] : fallback;
  }

  T* Data() { return m_data.data(); }
  const T* Data() const { return m_data.data(); }
  void RemoveAll() {
    m_data.clear();
    m_data.shrink_to_fit();
  }

  bool operator==(const Series&) const = default;

private:
  bool Grow(int nNewSize, int nStep) {
    int& nFailAfter = series_detail::FailAfter();
    if (nFailAfter == 0) {
      nFailAfter = -1;
      return false;
    }
    if (nFailAfter > 0) --nFailAfter;
    const auto nCap = std::min<std::int64_t>(
        std::max<std::int64_t>(std::int64_t{GetCapacity()} + nStep, nNewSize), std::int64_t{m_nMaxIndex} + 1);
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
  int m_nMaxIndex = kMaxSeriesIndex;
};

// Grows each of several parallel series to at least nSize elements, so that one index
// is valid in all of them; false as soon as one cannot grow.
inline bool GrowAll(std::span<Series<double>* const> series, int nSize) {
  for (Series<double>* p : series)
    if (p->GetSize() < nSize && !p->SetSize(nSize)) return false;
  return true;
}

}  // namespace veld

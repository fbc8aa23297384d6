#pragma once
// Elements of a 1-based series as a run of DBL fields in a record.

#include <cstdint>
#include <string>

#include "model/series.h"
#include "platform/archive.h"

namespace veld {

// Writes or reads elements nFirst..nLast of the series, one DBL each. Writing takes
// 0 for an element the series does not hold; reading drops a value that has no
// element, so a record never writes or reads outside the series. A reader reserves
// the series first, and has checked the count against the bytes that remain.
inline void SerializeElements(CArchive& ar, Series<double>& s, int nFirst, int nLast) {
  for (int i = nFirst; i <= nLast; ++i) {
    if (ar.IsStoring()) {
      ar.WriteDouble(s.At(i));
    } else {
      const double d = ar.ReadDouble();
      if (i >= 0 && i < s.GetSize()) s[i] = d;
    }
  }
}

// A series count read from a file is not trusted: it must lie within 0..65535, and
// nArrays series of that many DBL (one more each when element 0 is stored too) must
// fit in the bytes that remain. Otherwise the archive's error is raised before
// anything is allocated for the count.
inline void CheckSeriesCount(CArchive& ar, std::int64_t n, int nArrays, bool bWithElementZero = false) {
  if (n < 0 || n > kMaxSeriesIndex) {
    throw CArchiveException(CArchiveException::Cause::BadFormat, ar.GetPosition(),
                            "series count " + std::to_string(n) + " out of range");
  }
  const auto nValues = static_cast<std::uint64_t>(n + (bWithElementZero ? 1 : 0));
  ar.CheckRemaining(nValues * static_cast<std::uint64_t>(nArrays) * sizeof(double));
}

}  // namespace veld

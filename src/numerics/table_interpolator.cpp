/*
 * Looks up values in a table bound by Init, which must come first. A query brackets its coordinate
 * on each axis and blends the four surrounding entries of a layer; with several layers it does so
 * for two neighbours and blends them along the third axis. Queries change no member.
 */
#include "numerics/table_interpolator.h"

#include <algorithm>
#include <cmath>

namespace veld {

namespace {

// One axis seen from a coordinate: the clamped coordinate, the bracketing interval
// [i, i + 1] (the first one that holds it) and the coordinate and ends in the
// variable of interpolation (ln for an all-positive axis).
struct Bracket {
  int i;
  double t, t0, t1;
};

Bracket FindBracket(const double* axis, int n, double x, bool bAllowLog) {
  const bool bAscending = axis[1] > axis[0];
  const double lo = bAscending ? axis[0] : axis[n - 1];
  const double hi = bAscending ? axis[n - 1] : axis[0];
  // Clamping before the logarithm below turns a coordinate of 0 or less into lo, which is positive
  // there.
  x = std::clamp(x, lo, hi);
  int i = 0;
  if (bAscending) {
    while (i < n - 2 && x > axis[i + 1]) ++i;
  } else {
    while (i < n - 2 && x < axis[i + 1]) ++i;
  }
  if (bAllowLog && lo > 0.0) return {i, std::log(x), std::log(axis[i]), std::log(axis[i + 1])};
  return {i, x, axis[i], axis[i + 1]};
}

}  // namespace

void CTableInterpolator::Init(int nA, int nB, int nC, const double* pAxis1, const double* pAxis2,
                              const double* pAxis3, const double* pValues) {
  m_nA = nA;
  m_nB = nB;
  m_nC = nC;
  m_nAB = nA * nB;
  m_nABC = m_nAB * nC;
  m_pAxis1 = pAxis1;
  m_pAxis2 = pAxis2;
  m_pAxis3 = pAxis3;
  m_pValues = pValues;
}

double CTableInterpolator::At(int i, int j, int k) const {
  // With m_nA = 3 and m_nB = 4, entry (1, 2, 1) is at 2 + 4 + 12 = 18.
  return m_pValues[j + i * m_nB + k * m_nAB];
}

double CTableInterpolator::InterpolateLayer(double x, double y, int k) const {
  const Bracket bx = FindBracket(m_pAxis1, m_nA, x, true);
  const Bracket by = FindBracket(m_pAxis2, m_nB, y, true);
  const int i = bx.i;
  const int j = by.i;
  // Each corner is weighted by the distances to the opposite ends; a descending axis flips the
  // sign above and below the division alike.
  return ((by.t - by.t0) * (bx.t - bx.t0) * At(i + 1, j + 1, k) +
          (by.t - by.t0) * (bx.t1 - bx.t) * At(i, j + 1, k) +
          (by.t1 - by.t) * (bx.t - bx.t0) * At(i + 1, j, k) + (bx.t1 - bx.t) * (by.t1 - by.t) * At(i, j, k)) /
         ((by.t1 - by.t0) * (bx.t1 - bx.t0));
}

double CTableInterpolator::Interpolate(double x, double y, double z) const {
  if (m_nA < 2 || m_nB < 2 || !m_pValues) return 0.0;
  // Returns before the third axis is read, since it may be null here.
  if (m_nC <= 1) return InterpolateLayer(x, y, 0);
  const Bracket bz = FindBracket(m_pAxis3, m_nC, z, false);
  const double v0 = InterpolateLayer(x, y, bz.i);
  const double v1 = InterpolateLayer(x, y, bz.i + 1);
  return v0 + (bz.t - bz.t0) / (bz.t1 - bz.t0) * (v1 - v0);
}

}  // namespace veld

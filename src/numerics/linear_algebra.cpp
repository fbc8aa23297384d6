#include "numerics/linear_algebra.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "platform/numeric_guards.h"

namespace veld {

// ---- CLUDecomposition ----

int CLUDecomposition::Solve(double* pMatrix, double* pVector, int n) {
  if (n <= 0) return kLUSolved;
  try {
    m_scale.assign(static_cast<size_t>(n), 0.0);
    m_pivot.assign(static_cast<size_t>(n), 0);
  } catch (const std::bad_alloc&) {
    return kLUOutOfMemory;
  }
  auto A = [pMatrix, n](int i, int j) -> double& { return pMatrix[static_cast<size_t>(i) * n + j]; };

  for (int i = 0; i < n; ++i) {
    double dBig = 0.0;
    for (int j = 0; j < n; ++j) dBig = std::max(dBig, std::fabs(A(i, j)));
    if (dBig == 0.0) return kLUSingular;  // a row of zeros
    m_scale[i] = 1.0 / dBig;
  }

  // Crout: column by column, the upper part, then the lower part with the pivot search.
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      double s = A(i, j);
      for (int k = 0; k < i; ++k) s -= A(i, k) * A(k, j);
      A(i, j) = s;
    }
    double dBig = 0.0;
    int iMax = j;
    for (int i = j; i < n; ++i) {
      double s = A(i, j);
      for (int k = 0; k < j; ++k) s -= A(i, k) * A(k, j);
      A(i, j) = s;
      const double dScaled = m_scale[i] * std::fabs(s);
      if (dScaled >= dBig) {  // a later row wins a tie
        dBig = dScaled;
        iMax = i;
      }
    }
    if (iMax != j) {
      for (int k = 0; k < n; ++k) std::swap(A(iMax, k), A(j, k));
      m_scale[iMax] = m_scale[j];
    }
    m_pivot[j] = iMax;
    // The pivot measured against the largest element of its row: at roundoff level
    // the matrix is singular to working precision.
    if (dBig <= kSingularPivot) return kLUSingular;
    const double dInverse = 1.0 / A(j, j);
    for (int i = j + 1; i < n; ++i) A(i, j) *= dInverse;
  }

  // Forward substitution with the recorded swaps, skipping the leading zeros of b.
  double* b = pVector;
  int iFirst = -1;
  for (int i = 0; i < n; ++i) {
    const int ip = m_pivot[i];
    double s = b[ip];
    b[ip] = b[i];
    if (iFirst >= 0) {
      for (int j = iFirst; j < i; ++j) s -= A(i, j) * b[j];
    } else if (s != 0.0) {
      iFirst = i;
    }
    b[i] = s;
  }
  for (int i = n - 1; i >= 0; --i) {
    double s = b[i];
    for (int j = i + 1; j < n; ++j) s -= A(i, j) * b[j];
    b[i] = s / A(i, i);
  }
  return kLUSolved;
}

// ---- CRegress ----

int CRegress::FitLine(const double* pX, const double* pY, const double* pW, int n, double& dSlope,
                      double& dIntercept, bool bLogX, bool bLogY) const {
  if (n <= 1) return 0;
  // The point i in the variables of the fit, or false when it does not take part.
  auto point = [&](int i, double& x, double& y, double& w) {
    x = pX[i];
    y = pY[i];
    if (UseWindow) {
      if (x < WindowMin || x > WindowMax) return false;
      w = 1.0;
    } else {
      w = pW[i];
      if (!(w > 0.0)) return false;
    }
    if (bLogX) {
      if (!(x > 0.0)) return false;
      x = std::log(x);
    }
    if (bLogY) {
      if (!(y > 0.0)) return false;
      y = std::log(y);
    }
    return true;
  };

  double S = 0.0, Sx = 0.0, Sy = 0.0;
  int nUsed = 0;
  double x, y, w;
  for (int i = 1; i <= n; ++i) {
    if (!point(i, x, y, w)) continue;
    const double w2 = w * w;
    S += w2;
    Sx += w2 * x;
    Sy += w2 * y;
    ++nUsed;
  }
  if (nUsed < 2) return 0;
  const double xm = Sx / S;
  const double ym = Sy / S;
  double Stt = 0.0, Sty = 0.0;
  for (int i = 1; i <= n; ++i) {
    if (!point(i, x, y, w)) continue;
    const double t = w * (x - xm);
    Stt += t * t;
    Sty += t * w * (y - ym);
  }
  if (Stt == 0.0) return 0;  // every point at one x: no slope
  dSlope = Sty / Stt;
  dIntercept = ym - xm * dSlope;
  return 1;
}

// ---- SortParallelArrays ----

int SortParallelArrays(int nCount, double* const* ppArrays, int n) {
  if (n < 2 || nCount < 1) return 0;
  const double* key = ppArrays[0];
  auto swapAll = [&](int i, int j) {
    for (int a = 0; a < nCount; ++a) std::swap(ppArrays[a][i], ppArrays[a][j]);
  };
  // Sift the element at i down the heap of elements 1..nLast (1-based: children 2i, 2i + 1).
  auto siftDown = [&](int i, int nLast) {
    for (int c = 2 * i; c <= nLast; i = c, c = 2 * i) {
      if (c < nLast && key[c] < key[c + 1]) ++c;
      if (!(key[i] < key[c])) break;
      swapAll(i, c);
    }
  };
  for (int i = n / 2; i >= 1; --i) siftDown(i, n);
  for (int nLast = n; nLast > 1; --nLast) {
    swapAll(1, nLast);
    siftDown(1, nLast - 1);
  }
  return 0;
}

}  // namespace veld

#pragma once
// Small general-purpose pieces: a dense LU solver, a weighted straight-line fit and
// a heap sort of parallel series. Series are 1-based (element 0 is not used), as
// everywhere in the data model.

#include <vector>

namespace veld {

enum LUResult : int {
  kLUSolved = 0,
  kLUSingular = 1,     // a zero row, or a pivot negligible against its row (kSingularPivot)
  kLUOutOfMemory = 2,  // the pivot bookkeeping could not be allocated
};

class CLUDecomposition {
public:
  // Solves A x = b for the n x n matrix pMatrix stored row by row (Crout's method
  // with implicit partial pivoting: each row is scaled by its largest element when
  // choosing a pivot). On success pMatrix holds the LU decomposition of the
  // row-permuted matrix and pVector the solution; returns kLUSolved.
  // A singular matrix returns kLUSingular and leaves pVector unchanged (pMatrix is
  // then partly decomposed); the caller decides what a singular system means.
  int Solve(double* pMatrix, double* pVector, int n);

private:
  std::vector<double> m_scale;  // 1 / largest |element| of each row
  std::vector<int> m_pivot;     // row swapped into place at each column
};

class CRegress {
public:
  // Weighted least-squares line y = intercept + slope x through the points 1..n of
  // the 1-based series. A point takes part when its weight is positive (with
  // UseWindow: when x lies in [WindowMin, WindowMax]; its weight is then 1 and pW
  // may be null), x > 0 when bLogX (x is then replaced by ln x) and y > 0 when bLogY
  // (likewise). Each residual is multiplied by its weight. Returns 1 with slope and
  // intercept set, 0 (both left unchanged) when fewer than two points take part or
  // all of them share one x.
  int FitLine(const double* pX, const double* pY, const double* pW, int n, double& dSlope, double& dIntercept,
              bool bLogX, bool bLogY) const;

  int UseWindow = 0;
  double WindowMin = 0.0;
  double WindowMax = 0.0;
};

// Sorts elements 1..n of ppArrays[0] ascending by heap sort (equal keys do not keep
// their order) and moves the elements of the other nCount - 1 arrays with them.
// Needs no storage of its own; returns 0. n < 2 leaves the arrays as they are.
int SortParallelArrays(int nCount, double* const* ppArrays, int n);

}  // namespace veld

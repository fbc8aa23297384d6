#pragma once
// Eigenvalues and eigenvectors of a small real symmetric matrix by cyclic Jacobi
// rotations. Chosen over a QR method because the matrices are tiny (the active
// parameters of a fit, the Jacobi matrix of a short Gauss rule) and the rotations
// keep the eigenvectors orthogonal to working precision even for nearly equal
// eigenvalues.

#include <vector>

namespace veld {

// Diagonalises the m x m matrix a (row-major, 0-based: (p, q) at p m + q). Only the
// upper triangle is read, and it is consumed. On return d holds the eigenvalues (in
// no particular order) and column j of v (row-major like a) the eigenvector of d[j].
// At most kJacobiMaxSweeps sweeps: a sweep ends the method when the off-diagonal
// sum is exactly 0; after the last sweep the values reached are kept. Returns the
// number of sweeps made, or kJacobiMaxSweeps + 1 when they did not suffice.
int JacobiEigen(std::vector<double>& a, int m, std::vector<double>& d, std::vector<double>& v);

inline constexpr int kJacobiMaxSweeps = 50;

}  // namespace veld

// Cyclic Jacobi method with a threshold in the first sweeps: rotations of elements
// that are small against the average are postponed while large ones remain, and
// from the fifth sweep on an element too small to change either diagonal entry is
// set to zero without a rotation.

#include "numerics/jacobi_eigen.h"

#include <cmath>

namespace veld {

namespace {

// Rotates the pair (x, y) by the angle with sine s and tau = s / (1 + cos).
inline void Rotate(double& x, double& y, double s, double tau) {
  const double g = x;
  const double h = y;
  x = g - s * (h + g * tau);
  y = h + s * (g - h * tau);
}

}  // namespace

int JacobiEigen(std::vector<double>& a, int m, std::vector<double>& d, std::vector<double>& v) {
  const auto n = static_cast<size_t>(m);
  auto A = [&](size_t p, size_t q) -> double& { return a[p * n + q]; };
  auto V = [&](size_t p, size_t q) -> double& { return v[p * n + q]; };
  d.assign(n, 0.0);
  v.assign(n * n, 0.0);
  std::vector<double> b(n), z(n, 0.0);  // diagonal at the sweep's start, its running change
  for (size_t p = 0; p < n; ++p) {
    V(p, p) = 1.0;
    b[p] = d[p] = A(p, p);
  }
  for (int nSweep = 1; nSweep <= kJacobiMaxSweeps; ++nSweep) {
    double dSum = 0.0;
    for (size_t p = 0; p + 1 < n; ++p)
      for (size_t q = p + 1; q < n; ++q) dSum += std::fabs(A(p, q));
    if (dSum == 0.0) return nSweep;
    const double dThreshold = nSweep < 4 ? 0.2 * dSum / static_cast<double>(n * n) : 0.0;
    for (size_t p = 0; p + 1 < n; ++p) {
      for (size_t q = p + 1; q < n; ++q) {
        const double g = 100.0 * std::fabs(A(p, q));
        if (nSweep > 4 && std::fabs(d[p]) + g == std::fabs(d[p]) && std::fabs(d[q]) + g == std::fabs(d[q])) {
          A(p, q) = 0.0;
          continue;
        }
        if (!(std::fabs(A(p, q)) > dThreshold)) continue;
        double h = d[q] - d[p];
        double t;  // tangent of the rotation angle
        if (std::fabs(h) + g == std::fabs(h)) {
          t = A(p, q) / h;
        } else {
          const double theta = 0.5 * h / A(p, q);
          t = 1.0 / (std::fabs(theta) + std::sqrt(1.0 + theta * theta));
          if (theta < 0.0) t = -t;
        }
        const double c = 1.0 / std::sqrt(1.0 + t * t);
        const double s = t * c;
        const double tau = s / (1.0 + c);
        h = t * A(p, q);
        z[p] -= h;
        z[q] += h;
        d[p] -= h;
        d[q] += h;
        A(p, q) = 0.0;
        for (size_t j = 0; j < p; ++j) Rotate(A(j, p), A(j, q), s, tau);
        for (size_t j = p + 1; j < q; ++j) Rotate(A(p, j), A(j, q), s, tau);
        for (size_t j = q + 1; j < n; ++j) Rotate(A(p, j), A(q, j), s, tau);
        for (size_t j = 0; j < n; ++j) Rotate(V(j, p), V(j, q), s, tau);
      }
    }
    for (size_t p = 0; p < n; ++p) {
      b[p] += z[p];
      d[p] = b[p];
      z[p] = 0.0;
    }
  }
  return kJacobiMaxSweeps + 1;
}

}  // namespace veld

#include "solutions/sol_complex_laplace_base.h"

#include <cmath>

namespace veld {

double CSolComplexLaplaceBase::InvertDeHoog(double t) {
  return m_deHoog.Invert([this](Complex p) { return Transform(p); }, t);
}

double CSolComplexLaplaceBase::InvertDeHoog2(double t) {
  return m_fourier.Invert([this](Complex p) { return Transform(p); }, t);
}

double CSolComplexLaplaceBase::InvertLaplace3(double t) {
  return m_adaptive.Invert([this](Complex p) { return Transform(p); }, t);
}

double CSolComplexLaplaceBase::ZeroBeforeArrival(double v, double tD) {
  if (!std::isfinite(v) && std::abs(ComplexLaplaceSolution(1.0 / tD)) / tD < kNegligibleResponse) return 0.0;
  return v;
}

bool CSolComplexLaplaceBase::ExtendQDTable() {
  return m_adaptive.ExtendQDTable([this](Complex p) { return Transform(p); });
}

}  // namespace veld

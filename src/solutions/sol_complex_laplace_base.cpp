#include "solutions/sol_complex_laplace_base.h"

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

bool CSolComplexLaplaceBase::ExtendQDTable() {
  return m_adaptive.ExtendQDTable([this](Complex p) { return Transform(p); });
}

}  // namespace veld

// Radial finite-difference grid settings.

#include "solutions/fd_radial.h"

#include "numerics/laplace_inversion.h"

namespace veld {

CFDRadial::CFDRadial() {
  BuildGrid();
  std::vector<double> oneBased;
  ComputeStehfestWeights(kStehfestN, oneBased);
  // Entry 0 of the one-based result is skipped, so weight i lands at index i - 1.
  m_weights.assign(oneBased.begin() + 1, oneBased.end());
}

bool CFDRadial::IsValid() const {
  return IsValid(GetSettings());
}

bool CFDRadial::IsValid(const FDRadialSettings& s) {
  // A NaN radius or spacing fails these comparisons and is refused like a value out of range.
  return s.nColumns >= kMinColumns && s.nColumns <= kMaxColumns && s.dInnerRadius >= 0.0 &&
         s.dInnerRadius <= kMaxInnerRadius && s.dSpacing >= kMinSpacing && s.dSpacing <= kMaxSpacing;
}

FDRadialSettings CFDRadial::GetSettings() const {
  return {m_nColumns, m_dInnerRadius, m_dSpacing, m_dInitialStep, m_dStepMultiplier};
}

bool CFDRadial::ApplySettings(const FDRadialSettings& s) {
  if (!IsValid(s)) return false;
  m_nColumns = s.nColumns;
  m_dInnerRadius = s.dInnerRadius;
  m_dSpacing = s.dSpacing;
  m_dInitialStep = s.dInitialStep;
  m_dStepMultiplier = s.dStepMultiplier;
  // Must follow the assignments, since it sizes and fills the vectors from the members, not from
  // s.
  BuildGrid();
  return true;
}

void CFDRadial::BuildGrid() {
  m_nodes.assign(static_cast<size_t>(m_nColumns), 0.0);
  if (!m_nodes.empty()) m_nodes[0] = m_dInnerRadius;
  // Radii grow geometrically: the defaults 1.0 and 1.2 give 1.0, 1.2, 1.44 and so on, up to about
  // 7580 at the 50th column.
  for (size_t i = 1; i < m_nodes.size(); ++i) m_nodes[i] = m_nodes[i - 1] * m_dSpacing;
  const size_t nCells = static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows);
  m_work.assign(nCells, 0.0);
  m_work2.assign(nCells, 0.0);
  m_rowValues.assign(static_cast<size_t>(m_nRows), 0.0);
}

}  // namespace veld

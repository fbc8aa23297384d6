#pragma once
// CFDRadial: the settings of a radial finite-difference grid and its time
// stepping. The grid and the Stehfest weights are derived when the object is
// built; no computation reads them yet.

#include <vector>

namespace veld {

class CFDRadial {
public:
  CFDRadial();

  // Accepted ranges of the edited settings.
  static constexpr int kMinColumns = 10;
  static constexpr int kMaxColumns = 999;
  static constexpr double kMaxInnerRadius = 100000.0;
  static constexpr double kMinSpacing = 1.0;
  static constexpr double kMaxSpacing = 100000.0;
  static constexpr int kStehfestN = 8;

  // True when the three range-checked settings lie in their ranges.
  bool IsValid() const;
  // Rebuilds the nodes and work arrays from the current settings.
  void BuildGrid();

  int m_nColumns = 50;
  double m_dInnerRadius = 1.0;
  double m_dSpacing = 1.2;  // each node is the previous one times this
  double m_dInitialStep = 0.0001;
  double m_dStepMultiplier = 1.1;
  int m_nRows = 1;
  int m_nSecond = 1;

  std::vector<double> m_nodes;      // one radius per column
  std::vector<double> m_work;       // columns x rows
  std::vector<double> m_work2;      // columns x rows, zeroed
  std::vector<double> m_rowValues;  // one zero per row
  std::vector<double> m_weights;    // Stehfest N = 8, entry i - 1 = weight i
};

}  // namespace veld

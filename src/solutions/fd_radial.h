#pragma once
// CFDRadial: the settings of a radial finite-difference grid and its time
// stepping. The grid and the Stehfest weights are derived when the object is
// built; no computation reads them yet.

#include <vector>

namespace veld {

// The five settings its property page edits, in the order of the page.
struct FDRadialSettings {
  int nColumns = 50;
  double dInnerRadius = 1.0;
  double dSpacing = 1.2;
  double dInitialStep = 0.0001;
  double dStepMultiplier = 1.1;
};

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
  static bool IsValid(const FDRadialSettings& s);
  // Rebuilds the nodes and work arrays from the current settings.
  void BuildGrid();

  FDRadialSettings GetSettings() const;
  // Takes edited settings; a grid that no longer fits them is rebuilt. Settings
  // outside the accepted ranges are refused (false, nothing changed).
  bool ApplySettings(const FDRadialSettings& settings);

  int m_nColumns = FDRadialSettings{}.nColumns;
  double m_dInnerRadius = FDRadialSettings{}.dInnerRadius;
  double m_dSpacing = FDRadialSettings{}.dSpacing;  // each node is the previous one times this
  double m_dInitialStep = FDRadialSettings{}.dInitialStep;
  double m_dStepMultiplier = FDRadialSettings{}.dStepMultiplier;
  int m_nRows = 1;
  int m_nSecond = 1;

  std::vector<double> m_nodes;      // one radius per column
  std::vector<double> m_work;       // columns x rows
  std::vector<double> m_work2;      // columns x rows, zeroed
  std::vector<double> m_rowValues;  // one zero per row
  std::vector<double> m_weights;    // Stehfest N = 8, entry i - 1 = weight i
};

}  // namespace veld

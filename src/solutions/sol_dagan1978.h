#pragma once
// Dagan's (1978) straight-line slug tests: the shape term is his dimensionless flow
// parameter P instead of a shape factor. For a screen across the water table P is
// read from his table (and the displacements are converted for the changing wetted
// screen); for a screen below the water table, or in a confined aquifer, P comes
// from a collocation of line sinks along the screen (Cole and Zlotnik, 1994).
// Both keep the last P against the geometry that gave it.

#include <array>
#include <cstdint>

#include "solutions/sol_slug_bases.h"

namespace veld {

// P and the geometry it was computed for: (b, L, d, rw, H0) for the table, (b, L,
// d, rw, water table) for the collocation.
struct CDaganCache {
  std::array<double, 5> key{-1.0, -1.0, -1.0, -1.0, -1.0};
  double dP = 0.0;
  int nComputations = 0;  // how often P was computed, not read back
};

class CSolDagan1978PartSubmerged : public CSolSlugStraightLine {
public:
  CSolDagan1978PartSubmerged();

  int GetAuxLabel(std::string& strLabel) const override;  // "Dimensionless Flow Parameter, P:  "
  double GetAuxValue() const override;                    // P from the table
  // The straight line of the converted displacement, converted back.
  double Displacement(double t) override;
  // As the base's, but a rising line is ignored, and the intercept is converted.
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;

  mutable CDaganCache m_cache;
};

class CSolDagan1978 : public CSolSlugStraightLine {
public:
  CSolDagan1978();

  int GetAuxLabel(std::string& strLabel) const override;
  double GetAuxValue() const override;  // P by collocation

  static constexpr int kSegments = 20;
  static constexpr int kBlockTerms = 1000;
  static constexpr int kMaxBlocks = 15;
  static constexpr double kTolerance = 1e-4;

  mutable CDaganCache m_cache;
};

class CSolDagan1978Confined : public CSolDagan1978 {
public:
  CSolDagan1978Confined();
};

}  // namespace veld

#pragma once
// Straight-line slug-test solutions: ln of the normalized head falls linearly
// with time, and the slope gives K through the shape factor of the screen.
// Bouwer-Rice (1976) and Hvorslev (1951) serve confined and unconfined aquifers;
// the document holds one object of each per aquifer type.

#include <cstdint>

#include "solutions/sol_slug_bases.h"

namespace veld {

class CSolBouwerRice1976 : public CShapeFactorBase, public CSolSlugStraightLine {
public:
  explicit CSolBouwerRice1976(std::uint32_t nCode = kCodeBouwerRice1976Unconfined);
  // The whole code; group 1 takes the confined title, description and help key.
  void SetVariant(std::uint32_t nCode);
};

class CSolHvorslev1951 : public CHvorslevShapeFactorBase, public CSolSlugStraightLine {
public:
  explicit CSolHvorslev1951(std::uint32_t nCode = kCodeHvorslev1951Confined);
  void SetSolutionId(std::uint32_t nCode);
};

}  // namespace veld

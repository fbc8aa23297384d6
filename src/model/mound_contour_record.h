#pragma once
// MoundContourRecord: what a recharge-mound calculator hands to the data-set
// view when the user asks for a contour grid of the mound. The view gives these
// values to the document's current (mound) solution for the time of the grid
// and restores the data set afterwards.

#include <memory>
#include <vector>

namespace veld {

class CAQBoundary;

struct MoundContourRecord {
  double dK = 0.0;    // hydraulic conductivity
  double dSy = 0.0;   // specific yield
  double dH0 = 0.0;   // initial saturated thickness
  double dW = 0.0;    // recharge rate
  double dX = 0.0;    // centre x
  double dY = 0.0;    // centre y
  double dR = 0.0;    // radius (circular area only)
  double dL = 0.0;    // x length (rectangular area only)
  double dA = 0.0;    // y length (rectangular area only)
  double dT0 = 0.0;   // time when recharge stops
  double dT = 0.0;    // simulation time
  int bBoundariesEnabled = 0;
  double dTolerance = 0.0;
  int nReflectionLimit = 0;
  // The calculator's own four boundaries (A-B, B-C, C-D, D-A); not owned.
  const std::vector<std::unique_ptr<CAQBoundary>>* pBoundaries = nullptr;
};

}  // namespace veld

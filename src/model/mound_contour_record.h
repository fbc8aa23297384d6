#pragma once
// MoundContourRecord: what a recharge-mound calculator edits and hands to the
// data-set view when the user asks for a contour grid of the mound: the data set's
// mound inputs (MoundSettings, under the document's own names), the simulation time
// and the calculator's boundaries. The view gives these values to the document's
// current (mound) solution for the time of the grid and restores the data set
// afterwards.

#include <memory>
#include <vector>

#include "model/mound_settings.h"

namespace veld {

class CAQBoundary;

struct MoundContourRecord {
  // Every value 0 until the calculator fills them; a tolerance or limit of 0 leaves
  // the solution's own.
  MoundSettings mound{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0.0, 0};
  double dT = 0.0;  // simulation time
  // The calculator's own four boundaries (A-B, B-C, C-D, D-A); not owned.
  const std::vector<std::unique_ptr<CAQBoundary>>* pBoundaries = nullptr;
};

}  // namespace veld

#pragma once
// How a view hears of a change of its document. The document keeps a list of
// observers and calls OnUpdate with a bit mask of the hints below (0 for a plain
// redraw); the bits combine.

#include "model/plot_types.h"

namespace veld {

enum DocUpdateHint : int {
  kHintRecomputeCurves = 1,    // recompute the solution curves
  kHintTakeViewState = 2,      // take plot type and view options from the document
  kHintReloadAxes = 4,         // reload the axis settings
  kHintCompositeFallback = 8,  // fall back from Composite to Displacement-Time
  kHintRefresh = 16,           // refresh
  kHintErase = 32,             // erase
};

class IDocObserver {
public:
  virtual ~IDocObserver() = default;
  virtual void OnUpdate(int nHint) = 0;
  // The document took new parameter values during matching (the estimators'
  // accepted vectors); the view redraws its curves the quick way.
  virtual void OnParametersChanged() {}
  // The vertical resolution (logical pixels per inch) of the view's display; 0
  // when the observer has no display. The document makes and measures its screen
  // fonts with that of its first view.
  virtual int GetLogPixelsY() const { return 0; }
};

}  // namespace veld

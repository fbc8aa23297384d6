#pragma once
// Sampling of one plotted solution curve into an observation well's curve cache:
// where the points lie along the x axis (the curve resolution, a point exactly at
// every rate change followed by steps that grow from a fraction of a device unit,
// the cap on the number of points), what time each point stands for on the plot,
// and the evaluation of each point through an EvalRequest. The views only set the
// axis range and replay the caches.

#include <functional>

#include "model/eval_request.h"

namespace veld {

class CVeldDoc;
class CWell;

// Points of one curve at most.
inline constexpr int kMaxCurvePoints = 65535;

// The curve asked for, in plotted coordinates (log10 on a logarithmic axis).
struct CurveSampling {
  double dXMin = 0.0;
  double dXMax = 1.0;
  // The x span of one device unit: the first step after a rate change is a
  // fraction of it.
  double dDeviceUnit = 0.0;
  bool bXLog = false;
  bool bYLog = false;
  // The derivative curve d s / d ln t instead of the curve itself.
  bool bDerivative = false;
  // Steps across the x axis; 0: the document's curve resolution. A drag that
  // recomputes its curves takes fewer while the pointer moves.
  int nResolution = 0;
};

// Asked after every point; 0 goes on, anything else stops the sampling.
using CurvePump = std::function<int()>;

// Samples the curve of observation well nObsWell (0-based in the document's
// observation list) for the request into `well`'s selected curve arrays, after
// clearing them. Values the solution cannot form leave a gap. A pump that stops
// the sampling leaves the curve empty (a curve cut short is not replayed as if it
// were whole) and its answer in nStop. Returns the number of points the curve
// keeps.
int SampleWellCurve(const CVeldDoc& doc, const EvalRequest& req, int nObsWell, const CurveSampling& spec,
                    CWell& well, const CurvePump& fnPump, int& nStop);

}  // namespace veld

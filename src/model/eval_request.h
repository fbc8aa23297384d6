#pragma once
// EvalRequest: what one evaluation of the document is asked for. Views,
// estimators and exporters describe the value they want (which solution, which
// parameter vector, for which plot, and whether the value is compared with an
// observation or is a point of a plotted curve) instead of setting the document's
// current solution, parameters or plot type for a while. The document loads the
// solution from its wells and aquifer values and evaluates; it writes nothing of
// its own while it does. What belongs to the data set rather than to the value
// asked for (wells, aquifer values, units, the data transform the observations are
// shown in, the evaluation options) is the document's for every request.

#include <span>

namespace veld {

class CSolutionBase;

enum class EvalMode : int {
  // A value compared with an observation (residuals, estimation).
  Observation = 0,
  // A point of a plotted curve: on plot type 12 the residual drawdown, on 14 the
  // curve over distance at the distance-drawdown time, on 6 the scaled response
  // of a constant-head test.
  Curve = 1,
};

struct EvalRequest {
  // The solution evaluated; it is loaded before every value (non-owning; null
  // evaluates nothing and gives 0).
  CSolutionBase* pSolution = nullptr;
  // The 1-based parameter vector (element 0 unused), as the solution's
  // SetParameters reads it.
  std::span<const double> params;
  // The plot type 1..17 the value is meant for: it chooses the rate periods
  // (Agarwal, residual), the abscissa (distance on 14) and the time transform.
  int nPlotType = 0;
  EvalMode nMode = EvalMode::Observation;
  // The value as computed, without the guard that keeps a drawdown whose sign the
  // physics fixes from crossing 0 by rounding (tests of the solutions' accuracy).
  bool bUnguarded = false;
};

}  // namespace veld

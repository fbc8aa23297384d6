#pragma once
// SolutionHost: what a solution may ask of the document that owns it beyond the
// parameter record and the named store: the values of named slots (some live in
// aquifer fields), initial guesses from the data, and the unit factors of the
// parameter display. The document implements it; tests fake it. A solution
// never sees the document itself.

#include "model/param_record.h"

namespace veld {

// Which fit of the data supplies a solution's initial guesses.
enum InitialGuessKind : int {
  kGuessPumping = 0,
  kGuessRecovery = 1,
  kGuessSlugStraightLine = 2,  // the straight line through ln of the normalized head
  kGuessSlugInertial = 3,      // the damped oscillation of the water column
};

// The unit factors a display factor is made of.
struct ParameterUnitFactors {
  double dTransmissivity = 1.0;
  double dConductivity = 1.0;
  bool bShowButlerCD = false;  // C(D) of the inertial slug tests is shown doubled
};

class SolutionHost {
public:
  virtual ParamRecord& Params() = 0;
  virtual const ParamRecord& Params() const = 0;
  virtual NamedParamStore& NamedStore() = 0;
  // Value of a named slot wherever the host keeps it.
  virtual double GetNamedValue(int nSlot) const = 0;
  virtual void SetNamedValue(int nSlot, double dValue) = 0;
  // Fills the named store with initial guesses fitted to the data.
  virtual void ComputeInitialGuesses(InitialGuessKind nKind) = 0;
  virtual ParameterUnitFactors GetParameterUnitFactors() const = 0;
  // False while the host has no solution chosen (display factors then wait).
  virtual bool HasChosenSolution() const = 0;
  // The leaky solutions name and scale their distance-dependent parameters per
  // distance when the data set has several observation wells.
  virtual int GetObservationWellCount() const { return 1; }
  // r_ref, the distance the leaky parameters are defined at.
  virtual double GetReferenceDistance() const { return 1.0; }

protected:
  ~SolutionHost() = default;
};

}  // namespace veld

#pragma once
// Match > Automatic: what the document hands the automatic sheet and takes back
// on OK (CVeldDoc::ApplyAutoMatch). The settings, window and results are the
// document's own record types, handed over whole.

#include <string>
#include <vector>

#include "estimation/estimation_settings.h"
#include "model/fit_results_record.h"
#include "platform/ui_services.h"

namespace veld {

class CVeldDoc;

struct AutoMatchRecord {
  CVeldDoc* pDocument = nullptr;  // the estimators call back into it
  int nObservations = 0;
  int nPlotParamCount = 0;  // the solution's parameter count for the plot type
  std::vector<MatchParameter> params;
  EstimationSettings settings;
  MatchOptionsRecord options;
  int nPartialPenCount = 0, nPumpingWells = 0;
  EstimationWindow window;  // the one of the plot type (the recovery plots have their own)
  std::vector<std::string> wellNames;
  std::vector<int> wellActive;
  // Results after OK.
  FitResultsRecord results;
  std::vector<double> variances;     // one per parameter, 0 for inactive ones
  std::vector<double> correlations;  // n x n of the estimated parameters, row-major
};

}  // namespace veld

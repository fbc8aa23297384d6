#pragma once
// The results of the last automatic estimation of a data set: whether it
// converged and completed, its outcome as the user read it, and the statistics of
// its weighted residuals. A run of the automatic matching sheet leaves one in the
// sheet's record; OK hands it to the document whole (the document is one: it
// derives from it), so no result can stay behind from an earlier fit.
//
// Stored in the estimation-results section of the data-set file (the statistics
// only while they are valid); the Diagnostics page and the report show it. The
// standard errors and correlations of the parameters belong to the parameter
// record; the residuals of the last residual computation stay with the document.

#include <string>

namespace veld {

struct FitResultsRecord {
  int m_bResultsValid = 0;          // the last estimation converged
  int m_bStatisticsValid = 0;       // it completed: the statistics below are its own
  std::string m_strEstimationResult;  // its outcome on one line
  // Mean, variance and standard error of its weighted residuals.
  double m_dEstResidualMean = 0.0;
  double m_dEstResidualVariance = 0.0;
  double m_dEstResidualStdError = 0.0;
  int m_nResidualCount = 0;  // weighted residuals it used
  int m_nEstimateCount = 0;  // parameters it estimated

  bool operator==(const FitResultsRecord&) const = default;
};

}  // namespace veld

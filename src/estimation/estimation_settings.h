#pragma once
// The estimation settings of a data set: the stop criteria and the lambda,
// derivative, decomposition and weighting choices of the Levenberg-Marquardt fit.
// The document is one (it derives from it), Match > Automatic hands one to its
// sheet and takes it back on OK, and the engine runs on one: the same fields
// under the same names everywhere, so a setting cannot be lost between copies.
//
// Stored in the estimation-settings section of the data-set file, except the
// intermediate-updates and activity-indicator switches, which the match-options
// section stores and the user's profile remembers ("MatchSettings").
// Edited on the Estimation page of the automatic matching sheet (the first seven)
// and in its Advanced Estimation dialog (the rest).

#include <string>

namespace veld {

struct EstimationSettings {
  // Estimation page.
  int m_nMaxIterations = 25;  // 0..9999; 0 builds the normal equations once
  double m_dRTOL = 1e-10;     // relative RSS criterion
  double m_dBTOL = 1e-10;     // parameter-change criterion over all corrections
  double m_dGTOL = 1e-10;     // gradient criterion
  double m_dETOL = 1e-5;      // parameter-change criterion for each correction
  int m_bUpdateDisplay = 1;   // hand the vector to the problem after every iteration
  int m_bShowActivity = 1;    // the progress window blinks its lamp

  // Advanced Estimation dialog.
  int m_nInitialLambdaMode = 0;              // 0 automatic (from the smallest eigenvalue), 1 the value below
  double m_dInitialLambda = 0.0001;          // used in mode 1 (1e-6..10)
  int m_nLambdaMethod = 1;                   // 0 conservative, 1 hybrid, 2 aggressive, 3 custom
  double m_dLambdaGamma = 3.0;               // custom: largest reduction of lambda is 1/gamma (1.1..10)
  double m_dLambdaBeta = 2.0;                // custom: growth after a failure, and the update's slope (1.1..10)
  int m_nLambdaP = 3;                        // custom: exponent of the update (0, 1, 3 or 5)
  int m_bDecomposition = 0;                  // drop eigen-components below max eigenvalue / threshold
  int m_nSensitivityMethod = 0;              // 0 forward differences, 1 central differences
  double m_dDecompositionThreshold = 1e6;    // condition number from which the truncation applies (1e3..1e12)
  int m_nWeightingMethod = 0;                // the document's weights honour it; the engine does not read it

  bool operator==(const EstimationSettings&) const = default;

  // True when every value lies in the range its field accepts; otherwise pWhy (when
  // given) names the first one that does not.
  bool IsValid(std::string* pWhy) const { return StopCriteriaValid(pWhy) && AdvancedValid(pWhy); }
  // The same for the fields of the Estimation page, and for those of the Advanced
  // Estimation dialog: each checks what it shows, and a value the other one holds
  // out of range (from an older file) does not block it.
  bool StopCriteriaValid(std::string* pWhy) const;
  bool AdvancedValid(std::string* pWhy) const;
};

// A time window of the estimation: a switch and a start and end time.
struct EstimationWindow {
  int bEnabled = 0;
  double dStart = 0.0;
  double dEnd = 0.0;

  bool operator==(const EstimationWindow&) const = default;
};

}  // namespace veld

#pragma once
// DataSummary: the summary of a data set's wells that the data check fills (the
// ranges of times, displacements, derivatives, radii and rates, the counts, and the
// facts that the solution chooser and the guesses rest on). The document is one
// (CVeldDoc derives from it; CVeldDoc::Summary() hands the whole record). No sheet
// edits it, and the data-set file keeps none of it for good: the section of values
// after the wells holds the largest time and the count of observation points, which
// the data check finds again after every load. The default time range is what the
// forward-solution wizard sets for a data set without observations.

namespace veld {

struct DataSummary {
  double m_dTimeMin = 0.0, m_dTimeMax = 0.0;  // smallest positive and largest time
  double m_dDefaultTimeMin = 0.01, m_dDefaultTimeMax = 1440.0;
  double m_dTimeR2Min = 0.0, m_dTimeR2Max = 0.0;  // t/r^2
  double m_dAgarwalMin = 0.0, m_dAgarwalMax = 0.0;
  double m_dRecoveryTimeMin = 0.0, m_dRecoveryTimeMax = 0.0;
  double m_dDispMin = 0.0, m_dDispMinPositive = 0.0, m_dDispMax = 0.0;
  double m_dNormDispMin = 0.0, m_dNormDispMax = 0.0;
  double m_dDerivMin = 0.0, m_dDerivMinPositive = 0.0, m_dDerivMax = 0.0;
  double m_dRadiusMin = 0.0, m_dRadiusMax = 0.0;
  double m_dRateMin = 0.0, m_dRateMax = 0.0;
  double m_dRefDistance = 1.0;                    // r_ref
  int m_nObservations = 0;                        // observation points of all observation wells
  double m_dDeconvMin = 0.0, m_dDeconvMax = 0.0;  // slug-test deconvolution
  double m_dSwQMin = 0.0, m_dSwQMax = 0.0;        // s(w)/Q at the first and last time
  int m_nRatePeriods = 0;                         // rate periods of all pumping wells
  int m_nPumpingObs = 0;                          // observation points inside the pumping interval
  int m_nRecoveryObs = 0;                         // and inside the recovery interval
  // Flags of the data check.
  int m_bFiniteRadii = 0;      // every pumping well has r(w) and r(c) other than 0
  int m_bVariableRate = 0;     // the first pumping well has more than one rate period
  int m_bAllPiezometers = 1;   // every observation well that does not pump is a piezometer
  int m_bSinglePair = 0;       // one observation well, or no partially penetrating well
  int m_nPartialPenCount = 0;  // partially penetrating pumping and observation wells
  bool operator==(const DataSummary&) const = default;
};

}  // namespace veld

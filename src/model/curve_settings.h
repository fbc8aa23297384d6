#pragma once
// CurveSettings: how the curves of the data set are computed and drawn: the
// validity criterion of the straight-line methods, the type-curve family display,
// the curve and period resolution, the derivative method and its parameters, and the
// times of the step-test and distance-drawdown curves. The curve-options and
// derivative sections of the data-set file store most of them, the colours section
// the resolutions and the values after the wells the three times. View > Options
// edits them (CVeldDoc::ApplyViewOptions); the standard-axes switch is one of the
// match options of Match > Toolbox and Match > Automatic, kept here with the curves
// whose axes it sets.

namespace veld {

struct CurveSettings {
  double m_dCriticalU = 0.01;
  double m_dRecoveryStorativity = 0.001;
  int m_nFamilyMode = 1;
  double m_dFamilyUpperMultiplier = 2.0;
  double m_dFamilyLowerMultiplier = 0.5;
  int m_nCurveResolution = 100;
  int m_nPeriodResolution = 1;
  int m_bStandardAxes = 1;
  int m_nDerivMethod = 1;
  int m_nDerivParam = 1;
  double m_dDerivParam1 = 0.2, m_dDerivParam2 = 0.2;
  int m_bSlugDerivOfLog = 0;
  double m_dDistanceDrawdownTime = -1.0;  // plot type 14; -1 until set
  double m_dWellLossTime = 1.0;  // prediction time of the step-test well efficiency
  double m_dReservedValue = 0.0;  // stored after the distance-drawdown time
  bool operator==(const CurveSettings&) const = default;
};

}  // namespace veld

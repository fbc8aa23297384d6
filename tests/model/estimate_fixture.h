#pragma once
// A fixed record of a completed automatic estimate with the Theis solution: T and S
// estimated, Sw held fixed, 32 residuals for 2 estimates (30 degrees of freedom). The
// text-page tests read it back; nothing here is computed by an estimator.

#include "model/text_page.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

// Chooses the catalogue's Theis solution and fills the record; false when the
// catalogue lacks it.
inline bool FillFixedEstimate(CVeldDoc& doc) {
  CSolutionBase* pTheis = doc.FindSolution(0x10001);
  if (!pTheis) return false;
  doc.m_pSolution = pTheis;
  doc.m_bSolutionChosen = 1;
  doc.m_nSolutionGroup = 1;
  doc.m_nSolutionIndex = 1;
  doc.m_nParamCount = 3;
  doc.m_strAquiferType = "Confined";
  doc.m_strSolutionName = "Theis (1935)";
  doc.m_strEstimationResult = "RTOL met: 3.1e-11 <= 1e-10";
  const char* names[] = {"", "T", "S", "Sw"};
  const int kinds[] = {0, kUnitTransmissivity, kUnitNone, kUnitNone};
  const int active[] = {0, 1, 1, 0};
  const double estimates[] = {0, 0.5, 2e-4, 0.0};
  const double variances[] = {0, 4e-6, 1e-10, 0.0};
  for (int i = 1; i <= 3; ++i) {
    doc.m_paramNames[i] = names[i];
    doc.m_paramKinds[i] = kinds[i];
    doc.m_paramActive[i] = active[i];
    doc.m_paramFactors[i] = 1.0;
    doc.m_paramValues[i] = estimates[i];
    doc.m_paramInitial[i] = estimates[i];
    doc.m_paramEstimates[i] = estimates[i];
    doc.m_paramStdErrors[i] = variances[i];
  }
  const double correlations[] = {1.0, -0.8, -0.8, 1.0};
  for (int i = 0; i < 4; ++i) doc.m_paramCorrelations[i + 1] = correlations[i];
  doc.m_nResidualCount = 32;
  doc.m_nEstimateCount = 2;
  doc.m_dEstResidualVariance = 4e-4;
  doc.m_dEstResidualMean = -0.001;
  doc.m_bStatisticsValid = 1;
  doc.m_bResultsValid = 1;
  return true;
}

}  // namespace veld

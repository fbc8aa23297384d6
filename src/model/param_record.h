#pragma once
// The parameter record of the current solution and the named parameter store
// behind it: plain values owned by the document and filled and read by the
// solutions. Both layers include this header; it needs nothing of either.

#include <array>
#include <string>

#include "model/series.h"

namespace veld {

// Sizes of the parameter record: 19 parameters at most (1-based, 20 elements)
// and a correlation matrix of 401 elements.
inline constexpr int kParamRecordSize = 20;
inline constexpr int kMaxParams = kParamRecordSize - 1;
inline constexpr int kCorrelationSize = 401;

// The named parameter store: 71 slots, 65 of them keep their value in
// m_namedValues; the others live in aquifer members of the document (see
// CVeldDoc::NamedValueIndex), so values are read and written through the
// document's GetNamedValue / SetNamedValue.
inline constexpr int kNamedSlots = 71;
inline constexpr int kNamedValues = 65;

// Parallel 1-based arrays of the current solution's parameters (element 0 has
// no meaning); the document gives them their sizes.
struct ParamRecord {
  Series<double> m_paramValues;
  Series<double> m_paramEstimates;
  Series<double> m_paramInitial;
  Series<double> m_paramFactors;
  Series<double> m_paramMin;
  Series<double> m_paramMax;
  Series<double> m_paramStdErrors;
  Series<double> m_paramCorrelations;
  Series<double> m_paramSaved;
  Series<double> m_paramLowerLimit;
  Series<double> m_paramUpperLimit;
  Series<int> m_paramActive;
  Series<int> m_paramKinds;
  int m_nParamCount = 0;
  Series<std::string> m_paramNames;
  Series<std::string> m_paramUnits;
  // Record indices whose type-curve families the toolbar offers (1..m_nFamilyParamCount)
  // and a curve-kind code for each.
  Series<int> m_familyParams;
  Series<int> m_familyCurveKinds;
  int m_nFamilyParamCount = 0;
};

// Bounds and active flags of every slot, and the values of the slots that keep
// theirs here.
struct NamedParamStore {
  std::array<double, kNamedValues> m_namedValues{};
  std::array<double, kNamedSlots> m_namedMin{};
  std::array<double, kNamedSlots> m_namedMax{};
  std::array<int, kNamedSlots> m_namedActive{};
};

}  // namespace veld

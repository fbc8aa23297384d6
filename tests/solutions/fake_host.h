/*
 * Gives solution tests a host that lives entirely in memory. A solution reads and writes its
 * parameters through the SolutionHost interface, and the test presets or inspects the same data
 * directly in the public members. Nothing is computed: guesses, unit factors and well data are
 * fixed values that a test can recognise or replace.
 */
#pragma once
// A host that records what a solution asks of it: a parameter record and named
// store of its own, slot values in a map, and counted initial guesses.

#include <map>
#include <vector>

#include "solutions/solution_host.h"
#include "solutions/solution_params.h"

namespace veld::solution_tests {

class CFakeHost final : public SolutionHost {
public:
  CFakeHost() {
    // The series are sized up front so that a solution can index any slot below kParamRecordSize
    // without growing them.
    for (Series<double>* p : {&m_rec.m_paramValues, &m_rec.m_paramFactors, &m_rec.m_paramMin,
                              &m_rec.m_paramMax, &m_rec.m_paramLowerLimit, &m_rec.m_paramUpperLimit})
      p->SetSize(kParamRecordSize);
    for (Series<int>* p :
         {&m_rec.m_paramActive, &m_rec.m_paramKinds, &m_rec.m_familyParams, &m_rec.m_familyCurveKinds})
      p->SetSize(kParamRecordSize);
    m_rec.m_paramNames.SetSize(kParamRecordSize);
    m_named.m_namedMin.fill(0.5);
    m_named.m_namedMax.fill(50.0);
    m_named.m_namedActive.fill(1);
  }
  ParamRecord& Params() override { return m_rec; }
  const ParamRecord& Params() const override { return m_rec; }
  NamedParamStore& NamedStore() override { return m_named; }
  double GetNamedValue(int nSlot) const override {
    // Looks up with find because operator[] would insert the slot and cannot be used in a const
    // method; a slot never set reads as 0.
    const auto it = m_values.find(nSlot);
    return it == m_values.end() ? 0.0 : it->second;
  }
  void SetNamedValue(int nSlot, double dValue) override { m_values[nSlot] = dValue; }
  // Logs the kind and overwrites the transmissivity slot with 9, so a test can see both that a
  // guess was requested and that its result was picked up.
  void ComputeInitialGuesses(InitialGuessKind nKind) override {
    m_guesses.push_back(nKind);
    m_values[kSlotTransmissivity] = 9.0;
  }
  ParameterUnitFactors GetParameterUnitFactors() const override { return m_units; }
  bool HasChosenSolution() const override { return true; }
  int GetObservationWellCount() const override { return m_nObservationWells; }
  double GetReferenceDistance() const override { return m_dRefDistance; }

  ParamRecord m_rec;
  NamedParamStore m_named;
  std::map<int, double> m_values;
  std::vector<InitialGuessKind> m_guesses;
  ParameterUnitFactors m_units{10.0, 0.5, false};
  int m_nObservationWells = 1;
  double m_dRefDistance = 1.0;
};

}  // namespace veld::solution_tests

#pragma once
// A pumping test in a document, for the solutions that the chooser does not
// offer and a data set selects by its code: one well pumping and then recovering,
// one observation point, the record filled from the named store's defaults (the
// transmissivity from the data's initial guesses). Every plot type the solution
// offers is evaluated: curve values, the derivative and the fit's observations.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/doc_test_helpers.h"

namespace veld::solution_tests {

class CPumpingDocument : public CDocFixture {
public:
  // The observation point at distance 10 from the pumping well; nPenetration 2 makes
  // it a piezometer at depth 6 of an aquifer 10 thick.
  CSolutionBase& SelectByCode(std::uint32_t nCode, int nObsPenetration) {
    CWell& pw = AddWell("PW", 0.0, 0.0, 0.1);
    SetRates(pw, {{0.0, 1e-2}, {5000.0, 0.0}});
    CWell& ow = AddWell("OW", 10.0, 0.0, 0.05);
    ow.SetScreen(0.0, 10.0, 6.0, 0.0, 0.0, nObsPenetration);
    std::vector<std::pair<double, double>> obs;
    for (double t = 1.0; t <= 1e4; t *= 1.5)
      obs.emplace_back(t, 0.1 * std::log10(1.0 + t) * (t < 5000.0 ? 1.0 : 0.5));
    SetObs(ow, obs);
    m_doc.m_dThickness = 10.0;
    m_doc.m_bPartialPenetration = 1;
    CSolutionBase* p = m_doc.FindSolution(nCode);
    EXPECT_NE(p, nullptr);
    m_doc.m_pSolution = p;
    m_doc.m_bSolutionChosen = 1;
    m_doc.m_nPlotType = 1;
    m_doc.CheckErrors();
    EXPECT_TRUE(m_doc.IsDataValid());
    m_doc.UpdateSolutionState(0, 0);
    return *p;
  }

  // Displacement-Time, the residual, probability, derivative, flow and
  // distance-drawdown plots; Composite, Residual Drawdown and Agarwal by the switches.
  static std::vector<int> OfferedPlotTypes(const CSolutionBase& sol) {
    std::vector<int> types = {1, 3, 4, 5, 7, 8, 9, 10, 11, 14};
    if (sol.m_bComposite) types.push_back(2);
    if (sol.m_bRecovery) types.push_back(12);
    if (sol.m_bAgarwal) types.push_back(13);
    return types;
  }

  void ExpectFiniteOnEveryPlotType(const CSolutionBase& sol) {
    for (int nPlot : OfferedPlotTypes(sol)) {
      m_doc.m_nPlotType = nPlot;
      m_doc.m_dDistanceDrawdownTime = 100.0;
      m_doc.m_bDrawingCurves = 1;
      for (double t : {0.5, 10.0, 1000.0, 6000.0}) {
        double s = NAN;
        EXPECT_EQ(m_doc.SimulateCurveValue(t, s, Params(), 0), 1) << nPlot;
        EXPECT_TRUE(std::isfinite(s)) << "plot " << nPlot << " t " << t;
        if (nPlot == 7) {
          double d = NAN;
          m_doc.SimulateDerivative(t, d, Params(), 0, 1);
          EXPECT_TRUE(std::isfinite(d)) << "derivative t " << t;
        }
      }
      m_doc.m_bDrawingCurves = 0;
      for (int i = 1; i <= m_doc.m_nObservations; ++i) {
        double s = NAN;
        if (m_doc.SimulateObservation(s, Params(), i) == 1) {
          EXPECT_TRUE(std::isfinite(s)) << "plot " << nPlot << " obs " << i;
        }
      }
    }
  }
};

}  // namespace veld::solution_tests

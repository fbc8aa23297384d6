#pragma once
// A test-only solution: the Theis line source, W(u) = E1(u) from the standard
// library (E1(u) = -Ei(-u)), parameters T and S. It opens the protected parts of
// the root that the tests set and lets a test plug in the function SolveTime
// looks for.

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "solutions/solution_base.h"

namespace veld {

inline double TheisW(double u) {
  return -std::expint(-u);
}

class CTestSolution : public CSolutionBase {
public:
  CTestSolution(int nGroup, int nIndex) {
    SetCode(MakeSolutionCode(nGroup, nIndex));
    m_nParamCount = 2;
    m_bLineSource = true;
  }

  void SetStrings(const std::string& strShort, const std::string& strTitle, const std::string& strHelp) {
    m_strShortName = strShort;
    SetTitleText(strTitle);
    m_strHelpKey = strHelp;
  }
  void Identify(const SolutionIdentity& id) { SetIdentity(id); }
  void Axes(int a, int b, int c, int d, int e) { SetAxisPermissions(a, b, c, d, e); }
  void SetDisplayName(const std::string& s) { m_strDisplayName = s; }
  void SetOptions(std::vector<std::string> names) { m_optionNames = std::move(names); }
  void SetSlugStraightLine(bool b) { m_bSlugStraightLine = b; }
  void Say(const std::string& s) const { Notify(SolutionNotice::HelpPopup, s); }

  void SetParameters(const double* pValues, double) override {
    m_dTransmissivity = pValues[1];
    m_dStorativity = pValues[2];
  }

  double DimensionlessDrawdown(double t) override {
    m_dDistance = std::max(WellDistance(), m_src.dWellRadius);
    const double u = m_dDistance * m_dDistance * m_dStorativity / (4.0 * m_dTransmissivity * ElapsedTime(t));
    m_dAuxResult = m_dAuxValue;
    return TheisW(u);
  }

  double Displacement(double t) override {
    const double dQ = m_bAgarwalMode ? m_dPrevRate : m_dRateStep;
    return DimensionlessDrawdown(t) * dQ / (4.0 * std::numbers::pi * m_dTransmissivity);
  }

  void RootFunction(double t, double& f, double& df) override {
    ++m_nRootCalls;
    m_root(t, f, df);
  }

  std::function<void(double, double&, double&)> m_root = [](double, double& f, double& df) { f = df = 0.0; };
  int m_nRootCalls = 0;
  double m_dAuxValue = 1.0;  // what DimensionlessDrawdown leaves as the auxiliary result
};

}  // namespace veld

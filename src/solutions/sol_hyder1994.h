#pragma once
// The KGS model (Hyder et al. 1994): single- and multi-well slug tests with
// partially penetrating wells in a confined or unconfined aquifer, optionally with
// a skin zone of its own conductivity and storage around the test well. The
// response is a series over vertical eigenfunctions in the Laplace domain; terms
// are added in blocks, each followed by a Stehfest inversion, until the inverted
// value settles. One class serves four catalogue places that differ in code.

#include <cstdint>
#include <vector>

#include "solutions/sol_laplace_base.h"

namespace veld {

class CSolHyder1994 : public CSolLaplaceBase {
public:
  static constexpr std::uint32_t kConfined = 0x10400;
  static constexpr std::uint32_t kConfinedSkin = 0x10500;
  static constexpr std::uint32_t kUnconfined = 0x30400;
  static constexpr std::uint32_t kUnconfinedSkin = 0x30500;

  explicit CSolHyder1994(std::uint32_t nCode = kConfined);
  // Code, strings, skin switch and parameter table of one of the four places.
  void SetSolutionId(std::uint32_t nCode);
  bool HasSkin() const { return GetIndex() == 0x500; }

  // Kr = T/b and Ss = S/b, Kz/Kr, and with skin Kr', Ss', Kz/Kr'.
  int InitParameters(SolutionHost& host) override;
  void StoreParameters(SolutionHost& host) override;
  // H/H0: 1 at the test well and 0 at an observation well at and before the start.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // A horizontal drag from x1 to x2 scales Kr (and Kr') by x1/x2.
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
  // Adds the current block of terms at Stehfest index i to the sums kept for it and
  // returns the transform those sums give.
  double LaplaceSolution(double p, int i) override;

  double m_dKr = 1.0, m_dSs = 1.0, m_dKzKr = 1.0;              // formation
  double m_dKrSkin = 1.0, m_dSsSkin = 1.0, m_dKzKrSkin = 1.0;  // skin zone

  // The block of terms the next inversion adds, and the sums of earlier blocks
  // per Stehfest index (test well, observation point).
  int m_nBlockFirst = 1;
  int m_nBlockLast = 0;
  std::vector<double> m_testSums;
  std::vector<double> m_obsSums;

private:
  struct RadialPair {
    double A, B;
  };
  RadialPair TestWellPair(double phi1, double phi2) const;
  RadialPair ObservationPair(double phi1, double phi2) const;
  double TestTerm(int n, double phi1, const RadialPair& pair) const;
  double ObservationTerm(int n, double phi1, const RadialPair& pair) const;

  // Dimensionless groups of one evaluation.
  bool m_bMultiWell = false;
  bool m_bUnconfinedGroup = false;
  bool m_bPiezometer = false;
  double m_dM = 1.0;  // b, or 2b in an unconfined aquifer
  double m_dBOverL = 1.0;
  double m_dQ1 = 0.0, m_dQ2 = 0.0, m_dC1 = 0.0, m_dC2 = 0.0;
  double m_dA = 0.0, m_dC = 0.0, m_dAo = 0.0, m_dCo = 0.0, m_dEo = 0.0, m_dScreenRatio = 1.0;
  double m_dRho = 1.0, m_dGamma = 1.0;
};

}  // namespace veld

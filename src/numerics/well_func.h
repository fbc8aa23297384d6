#pragma once
// CWellFunc: the numerical tables every document owns. Stehfest weight sets, sign
// and factorial tables, the lookup of the Quick Neuman type-curve families (their
// family values and dimensionless times, and the current type A and type B tables)
// and the published shape factor of a partially submerged slug-test well with its
// interpolation. It also holds a work-array pair of the adaptive quadrature and one
// kernel of each Gringarten-Ramey fracture solution.

#include <array>
#include <vector>

#include "numerics/integrands.h"
#include "numerics/integrator.h"

namespace veld {

// n! as the product n (n - 1) ... 2 in extended precision; 1 for n <= 1.
double Factorial(int n);

// Quick Neuman families: 19 values of beta, 19 type A times (based on the elastic
// storativity) and 25 type B times (based on the specific yield).
inline constexpr int kQuickNeumanFamilies = 19;
inline constexpr int kQuickNeumanTimesA = 19;
inline constexpr int kQuickNeumanTimesB = 25;
inline constexpr std::array<double, kQuickNeumanFamilies> kQuickNeumanBeta = {
    0.001, 0.004, 0.01, 0.03, 0.06, 0.1, 0.2, 0.4, 0.6, 0.8, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.0};
inline constexpr std::array<double, kQuickNeumanTimesA> kQuickNeumanTimeA = {
    0.1, 0.2, 0.35, 0.6, 1, 2, 3.5, 6, 10, 20, 35, 60, 100, 200, 350, 600, 1000, 2000, 3500};
inline constexpr std::array<double, kQuickNeumanTimesB> kQuickNeumanTimeB = {
    0.0001, 0.0002, 0.00035, 0.0006, 0.001, 0.002, 0.0035, 0.006, 0.01, 0.02, 0.035, 0.06, 0.1,
    0.2,    0.35,   0.6,     1,      2,     3.5,   6,      10,    20,   35,   60,    100};

class CWellFunc {
public:
  CWellFunc();

  // Stehfest weights of set nSet (0..3: N = 12, 8, 12, 16), elements 1..N; the
  // current N is 12.
  const std::vector<double>& GetStehfestWeights(int nSet) const { return m_stehfest[nSet]; }
  int GetStehfestN() const { return m_nStehfestN; }
  // (-1)^k and k! for k = 0..30.
  int GetSign(int k) const { return m_signs[k]; }
  double GetFactorial(int k) const { return m_factorials[k]; }

  void SetParameter(double d) { m_dParameter = d; }
  double GetParameter() const { return m_dParameter; }

  // Points the type A and type B tables at the built-in family: the Neuman (1974)
  // drawdowns of a fully penetrating pair (quick_neuman_tables.inc), which agree
  // with Neuman's (1975) published tables to their three digits.
  void SetDefaultTables();
  // Points the tables at families the caller owns: 19 x 19 and 19 x 25 values,
  // family-major (the value of family a at time i is table[a * times + i]).
  void SetTables(const float* pTypeA, const float* pTypeB);
  bool HasTables() const { return m_pTypeA && m_pTypeB; }

  // Type A (19 times) and type B (25 times) entries: the time of index i and the value
  // of family a there. False (value 0) when an index is out of range or no table is
  // set; the time is still given for a valid i.
  bool TableEntry19(int i, int a, double& dTime, double& dValue) const;
  bool TableEntry25(int i, int a, double& dTime, double& dValue) const;

  // Index (0..18) of the family value nearest to beta (a tie gives the lower one).
  int NearestTableIndex(double beta) const;
  // The family value of index i, i clamped to 0..18.
  double TableValue(int i) const;

  // Shape factor of a partially submerged slug-test well at x = a / b (clamped to
  // 1..2000) and y = a / c (clamped to 0..1), bilinear in ln x and y.
  double InterpolateTable(double a, double b, double c) const;

  CAlg691 m_alg691A;
  CAlg691 m_alg691B;
  CGringartenRameyVerticalIntegrand m_vertical;
  CGringartenRameyHorizontalIntegrand m_horizontal;

private:
  std::array<std::vector<double>, 4> m_stehfest;
  int m_nStehfestN = 12;
  std::array<int, 31> m_signs{};
  std::array<double, 31> m_factorials{};
  double m_dParameter = 0.0;
  const float* m_pTypeA = nullptr;
  const float* m_pTypeB = nullptr;
};

}  // namespace veld

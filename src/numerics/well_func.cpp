/*
 * Fills the Stehfest weight, sign and factorial tables once at construction and then answers
 * lookups in them and in the type-curve families. The family pointers start null, so a table call
 * must come before entries can be read. Both entry lookups share one bounds-checked helper.
 */
#include "numerics/well_func.h"

#include <algorithm>
#include <cmath>

#include "numerics/laplace_inversion.h"
#include "numerics/dagan_table.h"

namespace veld {

namespace {

#include "numerics/quick_neuman_tables.inc"

// The time is set before the table check, so a valid i yields it even without a table; a bad i
// leaves dTime untouched. With 19 times, family 2 at time 3 is element 2 * 19 + 3 = 41.
bool Entry(const float* pTable, const double* pTimes, int nTimes, int i, int a, double& dTime,
           double& dValue) {
  dValue = 0.0;
  if (i < 0 || i >= nTimes) return false;
  dTime = pTimes[i];
  if (!pTable || a < 0 || a >= kQuickNeumanFamilies) return false;
  dValue = pTable[a * nTimes + i];
  return true;
}

}  // namespace

double Factorial(int n) {
  long double r = 1.0L;
  for (int k = n; k >= 2; --k) r *= k;
  return static_cast<double>(r);
}

CWellFunc::CWellFunc() {
  const int nSetN[4] = {12, 8, 12, 16};
  for (int s = 0; s < 4; ++s) ComputeStehfestWeights(nSetN[s], m_stehfest[s]);
  for (int k = 0; k <= 30; ++k) {
    m_signs[k] = k % 2 == 0 ? 1 : -1;
    m_factorials[k] = Factorial(k);
  }
}

void CWellFunc::SetDefaultTables() {
  m_pTypeA = kBuiltInTypeA;
  m_pTypeB = kBuiltInTypeB;
}

// Only the pointers are kept, so the caller's arrays must outlive their use here.
void CWellFunc::SetTables(const float* pTypeA, const float* pTypeB) {
  m_pTypeA = pTypeA;
  m_pTypeB = pTypeB;
}

bool CWellFunc::TableEntry19(int i, int a, double& dTime, double& dValue) const {
  return Entry(m_pTypeA, kQuickNeumanTimeA.data(), kQuickNeumanTimesA, i, a, dTime, dValue);
}

bool CWellFunc::TableEntry25(int i, int a, double& dTime, double& dValue) const {
  return Entry(m_pTypeB, kQuickNeumanTimeB.data(), kQuickNeumanTimesB, i, a, dTime, dValue);
}

int CWellFunc::NearestTableIndex(double beta) const {
  if (beta < kQuickNeumanBeta.front()) return 0;
  if (beta > kQuickNeumanBeta.back()) return kQuickNeumanFamilies - 1;
  // The interval [beta_m, beta_(m+1)] that holds beta.
  int m = static_cast<int>(std::upper_bound(kQuickNeumanBeta.begin(), kQuickNeumanBeta.end(), beta) -
                           kQuickNeumanBeta.begin()) -
          1;
  // At beta = 7.0 upper_bound returns the end and m is 18; the clamp to 17 keeps m + 1 inside the
  // array, and the comparison below then picks 18.
  m = std::clamp(m, 0, kQuickNeumanFamilies - 2);
  return beta - kQuickNeumanBeta[m] > kQuickNeumanBeta[m + 1] - beta ? m + 1 : m;
}

double CWellFunc::TableValue(int i) const {
  return kQuickNeumanBeta[std::clamp(i, 0, kQuickNeumanFamilies - 1)];
}

double CWellFunc::InterpolateTable(double a, double b, double c) const {
  // The layer of an initial displacement equal to the screen length; the table
  // clamps x to 1..2000 and y to 0..1.
  static const CDaganTable table;  // binds constant arrays only; never changes
  return table.Value(a / b, a / c, 1.0);
}

}  // namespace veld

#include "numerics/well_func.h"

#include <algorithm>
#include <cmath>

#include "numerics/laplace_inversion.h"
#include "numerics/table_interpolator.h"

namespace veld {

namespace {

// Shape factor of a partially submerged slug-test well: ratio x (ascending), fraction
// y (descending), one row per x with y varying fastest. Rows up to x = 100 store q
// for the value 864 / (x^2 q); the later rows store the value itself.
constexpr int kRatioCount = 11;
constexpr int kFractionCount = 6;
constexpr double kRatio[kRatioCount] = {1, 2, 5, 10, 20, 50, 100, 500, 1000, 1500, 2000};
constexpr double kFraction[kFractionCount] = {1, 0.91, 0.83, 0.67, 0.5, 0};
constexpr double kSubmergedTable[kRatioCount * kFractionCount] = {
    447,   423,   404,   375,   323,   286,    //
    186,   176,   167,   154,   134,   123,    //
    51.9,  48.6,  46.2,  42.8,  38.7,  36.9,   //
    18.1,  16.9,  16.1,  15.1,  14.1,  13.6,   //
    5.91,  5.53,  5.3,   5.06,  4.81,  4.7,    //
    1.25,  1.18,  1.14,  1.11,  1.07,  1.05,   //
    0.37,  0.35,  0.34,  0.34,  0.33,  0.32,   //
    0.172, 0.178, 0.181, 0.181, 0.181, 0.181,  //
    0.154, 0.159, 0.161, 0.161, 0.161, 0.161,  //
    0.145, 0.149, 0.151, 0.151, 0.151, 0.151,  //
    0.139, 0.143, 0.144, 0.144, 0.144, 0.144,  //
};
constexpr double kReciprocalRowLimit = 100.0;  // rows up to this x store q
constexpr double kReciprocalNumerator = 864.0;

class CSubmergedShapeTable : public CTableInterpolator {
public:
  CSubmergedShapeTable() {
    Init(kRatioCount, kFractionCount, 1, kRatio, kFraction, nullptr, kSubmergedTable);
  }
  double At(int i, int j, int k) const override {
    const double v = CTableInterpolator::At(i, j, k);
    const double x = kRatio[i];
    return x <= kReciprocalRowLimit ? kReciprocalNumerator / (x * x * v) : v;
  }
};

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
  m_pTypeA = nullptr;
  m_pTypeB = nullptr;
}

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
  m = std::clamp(m, 0, kQuickNeumanFamilies - 2);
  return beta - kQuickNeumanBeta[m] > kQuickNeumanBeta[m + 1] - beta ? m + 1 : m;
}

double CWellFunc::TableValue(int i) const {
  return kQuickNeumanBeta[std::clamp(i, 0, kQuickNeumanFamilies - 1)];
}

double CWellFunc::InterpolateTable(double a, double b, double c) const {
  const double x = std::clamp(a / b, kRatio[0], kRatio[kRatioCount - 1]);
  double y = a / c;
  if (y < 0.0) y = 0.0;
  if (y > 1.0) y = 1.0;
  static const CSubmergedShapeTable table;  // binds constant arrays only; never changes
  return table.Interpolate(x, y);
}

}  // namespace veld

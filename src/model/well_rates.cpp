// Rate and phase queries of a well: which period holds a time, pumping and recovery,
// and the variable-rate, recovery and Agarwal time functions.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "model/well.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

// Product of base(i) ^ (dq(i) / q) over the periods of a variable-rate time function.
// The direct product is the result whenever it is finite and positive. Bases that are
// not positive (times out of order, a time at a period start) or a product beyond the
// range of double have no meaningful value; the product is then formed through
// logarithms, with such bases floored at the smallest double and the result held
// between exp(-kMaxExpArg) and exp(kMaxExpArg), so that no caller sees 0, inf or NaN.
class CRatePowerProduct {
public:
  explicit CRatePowerProduct(double q) : m_dQ(q) {}
  void Multiply(double base, double dq) {
    if (dq == 0.0) return;  // a factor of exactly 1
    m_dProduct *= std::pow(base, dq / m_dQ);
    double dLog;
    if (!(base > kDblMin)) {
      dLog = std::log(kDblMin);
    } else if (base > DBL_MAX) {
      dLog = std::log(DBL_MAX);
    } else {
      dLog = std::log(base);
    }
    m_dLogSum += dq * dLog;
  }
  double Result() const {
    if (std::isfinite(m_dProduct) && m_dProduct > 0.0) return m_dProduct;
    return std::exp(std::clamp(m_dLogSum / m_dQ, -kMaxExpArg, kMaxExpArg));
  }

private:
  double m_dQ;
  double m_dProduct = 1.0;
  double m_dLogSum = 0.0;
};

}  // namespace

int CWell::FindRatePeriod(double t) const {
  int k = 0;
  while (k < m_nRateCount && m_dRateTimes[k + 1] < t) ++k;
  return k;
}

int CWell::FindPumpingPeriod(double t) const {
  const int nPumping = EffectivePumpingPeriods();
  int k = 0;
  while (k < nPumping && m_dRateTimes[k + 1] < t) ++k;
  return k;
}

double CWell::RateAt(double t) const {
  if (m_nRateCount < 1) return 0.0;
  if (t < m_dRateTimes[1]) return m_dRates[1];
  const int nPumping = EffectivePumpingPeriods();
  int k = 0;
  while (k < nPumping && m_dRateTimes[k + 1] <= t) ++k;
  return m_dRates.At(k);
}

bool CWell::IsPumpingAt(double t) const {
  if (m_nTestType == 1 && t <= m_dRateTimes.At(1)) return false;
  if (HasRecovery() && t > m_dRecoveryStart) return false;
  return true;
}

void CWell::GetPumpingInterval(double& dStart, double& dEnd) const {
  dStart = m_dRateTimes.At(1);
  if (HasRecovery()) dEnd = m_dRecoveryStart;
}

void CWell::ScanRecovery() {
  int m = 0;
  for (int i = 1; i <= m_nRateCount; ++i) {
    if (m_dRates[i] == 0.0) {
      m = i;
      break;
    }
  }
  m_nRecoveryIndex = m;
  // A recovery taken out of the rates takes its start with it: the start is handed on as
  // the time pumping stopped, and a well that no longer stops must not keep one.
  m_dRecoveryStart = m > 0 ? m_dRateTimes[m] : 0.0;
  m_nPumpingPeriods = m < 2 ? m_nRateCount : m - 1;
}

void CWell::FindRecovery(double dEndTime) {
  ScanRecovery();
  const int m = m_nRecoveryIndex;
  if (m == 0) return;
  m_dRecoveryDuration = (m < m_nRateCount ? m_dRateTimes[m + 1] : dEndTime) - m_dRecoveryStart;
}

bool CWell::IsRecoveryAt(double t) const {
  const int m = m_nRecoveryIndex;
  if (m == 0 || !(t > m_dRecoveryStart)) return false;
  return m >= m_nRateCount || t <= m_dRateTimes[m + 1];
}

void CWell::ClipToRecovery(double& dStart, double& dEnd) const {
  const int m = m_nRecoveryIndex;
  if (m == 0) return;
  if (dStart < m_dRecoveryStart) dStart = m_dRecoveryStart;
  if (m < m_nRateCount) dEnd = m_dRateTimes.At(m + 1);
  if (dStart > dEnd) dStart = m_dRecoveryStart;
}

void CWell::RefreshRates() {
  // The range as a data set read from its file has it: a well saved again unchanged is
  // written the same.
  ComputeRateRange();
  ScanRecovery();
  UpdateConstantHeadCounts();
}

double CWell::VariableRateFactor(double t) const {
  const int n = FindPumpingPeriod(t);
  if (n == 0) return 1.0;
  const double Qn = m_dRates[n];
  // A last period without rate (a zero first period) gives no rate to scale by.
  if (Qn == 0.0) return 1.0;
  CRatePowerProduct product(Qn);
  for (int i = 1; i <= n; ++i) product.Multiply(t - m_dRateTimes[i], m_dRates[i] - m_dRates[i - 1]);
  return product.Result();
}

double CWell::RecoveryRateFactor(double t) const {
  const int m = m_nRecoveryIndex;
  if (m < 2 || m > m_nRateCount) return 1.0;
  const double tr = m_dRecoveryStart;
  const double Qlast = m_dRates[m - 1];
  // Before recovery there is nothing to relate; a zero last pumping rate has nothing to scale by.
  if (!(t > tr) || Qlast == 0.0) return 1.0;
  CRatePowerProduct product(Qlast);
  for (int i = 1; i <= m - 1; ++i)
    product.Multiply((t - m_dRateTimes[i]) / (t - tr), m_dRates[i] - m_dRates[i - 1]);
  return product.Result();
}

double CWell::AgarwalTime(double t) const {
  const int m = m_nRecoveryIndex;
  const double tr = m_dRecoveryStart;
  // Without a recovery the recovery start is not defined; the time is its own equivalent.
  if (m == 0 || m > m_nRateCount || !(t > tr)) return t;
  const double dt = t - tr;
  double r;
  if (IsConstantHeadWell() && m_bMultiRate == 0) {
    r = t != 0.0 ? tr * dt / t : kDblMin;
  } else {
    double dProduct = 1.0;
    const double Qlast = m >= 2 ? m_dRates[m - 1] : 0.0;
    if (m >= 2 && Qlast != 0.0) {
      CRatePowerProduct product(Qlast);
      for (int i = 1; i <= m - 1; ++i)
        product.Multiply((tr - m_dRateTimes[i]) / (t - m_dRateTimes[i]), m_dRates[i] - m_dRates[i - 1]);
      dProduct = product.Result();
    }
    r = dt * dProduct;
  }
  if (!(r > kDblMin)) return kDblMin;
  return r > DBL_MAX ? DBL_MAX : r;
}

}  // namespace veld

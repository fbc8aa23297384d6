// Growing, filling, sorting, thinning and searching the rate and observation series.

#include <utility>

#include "model/well.h"

namespace veld {

namespace {

// Heap sort of t[1..n] in ascending order, carrying a[] and b[] along; in place, no
// allocation, O(n log n) whatever the input order. Equal times may change their order.
void HeapSortBy(double* t, double* a, double* b, int n) {
  auto swap3 = [&](int i, int j) {
    std::swap(t[i], t[j]);
    std::swap(a[i], a[j]);
    std::swap(b[i], b[j]);
  };
  auto siftDown = [&](int root, int end) {
    while (2 * root <= end) {
      int child = 2 * root;
      if (child < end && t[child] < t[child + 1]) ++child;
      if (!(t[root] < t[child])) return;
      swap3(root, child);
      root = child;
    }
  };
  for (int i = n / 2; i >= 1; --i) siftDown(i, n);
  for (int end = n; end > 1; --end) {
    swap3(1, end);
    siftDown(1, end - 1);
  }
}

}  // namespace

// ---- rate periods -----------------------------------------------------------------------------

int CWell::ReserveRates(int n) {
  if (n == 0) return 1;
  if (n < 0) return 0;
  if (n > kMaxSeriesIndex) {
    if (m_pUi) m_pUi->Message(kMsgRateLimit);
    return 0;
  }
  Series<double>* rates[] = {&m_dRateTimes,       &m_dRates,        &m_dRateWeights,
                             &m_dRateDerivatives, &m_dRateComputed, &m_dRateSimulated};
  for (Series<double>* s : rates) {
    if (!s->Reserve(n)) {
      OnOutOfMemory();
      return 0;
    }
  }
  if (IsConstantHeadWell()) return ReserveObservations(n);
  return 1;
}

int CWell::SetRatePeriod(double t, double Q, double w, int i) {
  if (i < 1 || i > kMaxSeriesIndex || i > m_nRateLimit) return 0;
  // The per-period values the evaluation writes grow with the periods, so that a
  // caller that did not reserve first can never write past their end.
  Series<double>* rates[] = {&m_dRateTimes,       &m_dRates,        &m_dRateWeights,
                             &m_dRateDerivatives, &m_dRateComputed, &m_dRateSimulated};
  if (!GrowAll(rates, i + 1)) {
    OnOutOfMemory();
    return 0;
  }
  m_dRateTimes[i] = t;
  m_dRates[i] = Q;
  m_dRateWeights[i] = w;
  UpdateRateRange(Q);
  if (i > m_nRateCount) m_nRateCount = i;
  m_bChanged = 1;
  return 1;
}

void CWell::ClearRates() {
  if (m_nRateCount <= 0) return;
  for (int i = 1; i <= m_nRateCount; ++i) m_dRateTimes[i] = m_dRates[i] = m_dRateWeights[i] = 0.0;
  m_nRateCount = 0;
  m_bChanged = 1;
}

void CWell::SortRates() {
  CWaitCursor wait(m_pUi);
  if (m_nRateCount > 1) HeapSortBy(m_dRateTimes.Data(), m_dRates.Data(), m_dRateWeights.Data(), m_nRateCount);
}

void CWell::UpdateRateRange(double Q) {
  if (m_nRateCount == 0) {
    m_dRateMin = m_dRateMax = Q;
  } else if (Q < m_dRateMin) {
    m_dRateMin = Q;
  } else if (Q > m_dRateMax) {
    m_dRateMax = Q;
  }
}

void CWell::ComputeRateRange() {
  if (m_nRateCount <= 0) return;
  m_dRateMin = 0.0;
  m_dRateMax = m_dRates[1];
  for (int i = 1; i <= m_nRateCount; ++i) {
    if (m_dRates[i] < m_dRateMin) {
      m_dRateMin = m_dRates[i];
    } else if (m_dRates[i] > m_dRateMax) {
      m_dRateMax = m_dRates[i];
    }
  }
}

// ---- observations -----------------------------------------------------------------------------

int CWell::ReserveObservations(int n) {
  if (n == 0) return 1;
  if (n < 0) return 0;
  if (n > kMaxSeriesIndex) {
    if (m_pUi) m_pUi->Message(kMsgObservationLimit);
    return 0;
  }
  Series<double>* obs[] = {&m_dTimes,    &m_dValues,    &m_dWeights,    &m_dDerivatives,
                           &m_dComputed, &m_dSimulated, &m_dDeconvolved};
  for (Series<double>* s : obs) {
    if (!s->Reserve(n)) {
      OnOutOfMemory();
      return 0;
    }
  }
  return 1;
}

int CWell::SetObservation(double t, double s, double w, int i) {
  if (i < 1 || i > kMaxSeriesIndex || i > m_nObsLimit) return 0;
  // The derived values grow with the observations (see SetRatePeriod).
  Series<double>* obs[] = {&m_dTimes,    &m_dValues,    &m_dWeights,    &m_dDerivatives,
                           &m_dComputed, &m_dSimulated, &m_dDeconvolved};
  if (!GrowAll(obs, i + 1)) {
    OnOutOfMemory();
    return 0;
  }
  m_dTimes[i] = t;
  m_dValues[i] = s;
  m_dWeights[i] = w;
  UpdateObsRange(t, s);
  if (i > m_nObsCount) m_nObsCount = i;
  m_bChanged = 1;
  return 1;
}

int CWell::DeleteObservation(int i) {
  if (i < 1 || i > m_nObsCount) return 0;
  for (Series<double>* p : {&m_dTimes, &m_dValues, &m_dWeights}) p->EraseAt(i, m_nObsCount);
  --m_nObsCount;
  m_bChanged = 1;
  return 1;
}

void CWell::ClearObservations() {
  if (m_nObsCount <= 0) return;
  for (int i = 1; i <= m_nObsCount; ++i) m_dTimes[i] = m_dValues[i] = m_dWeights[i] = 0.0;
  m_nObsCount = 0;
  m_bChanged = 1;
}

void CWell::SortObservations() {
  CWaitCursor wait(m_pUi);
  if (m_nObsCount > 1) HeapSortBy(m_dTimes.Data(), m_dValues.Data(), m_dWeights.Data(), m_nObsCount);
}

// Deleting one observation at a time moves every later one down, which is quadratic on
// a long logger series. One pass that copies each survivor to its final place gives the
// same series: every observation is compared with the last one kept, in order.
int CWell::RemoveDuplicateTimes() {
  CWaitCursor wait(m_pUi);
  if (m_nObsCount < 2) return 0;
  int nKept = 1;
  for (int i = 2; i <= m_nObsCount; ++i) {
    if (m_dTimes[i] == m_dTimes[nKept]) continue;
    ++nKept;
    if (nKept != i) {
      m_dTimes[nKept] = m_dTimes[i];
      m_dValues[nKept] = m_dValues[i];
      m_dWeights[nKept] = m_dWeights[i];
    }
  }
  const int nRemoved = m_nObsCount - nKept;
  if (nRemoved > 0) {
    m_nObsCount = nKept;
    m_bChanged = 1;
  }
  return nRemoved;
}

void CWell::DropNonPositiveTimes() {
  if (m_nObsCount < 1 || m_dTimes[1] > 0.0) return;
  ObsFilterRecord rec;
  rec.bRange = 1;
  rec.bMinTime = 1;
  rec.dMinTime = 0.0;
  // Each observation meets the filter once, in order, as when rejected points are
  // deleted one by one; survivors move straight to their final place.
  int nKept = 0;
  for (int i = 1; i <= m_nObsCount; ++i) {
    double t = m_dTimes[i];
    double s = m_dValues[i];
    if (!ObsFilterCallback(rec, t, s)) continue;
    ++nKept;
    m_dTimes[nKept] = t;
    m_dValues[nKept] = s;
    m_dWeights[nKept] = m_dWeights[i];
  }
  if (nKept != m_nObsCount) {
    m_nObsCount = nKept;
    m_bChanged = 1;
  }
  ComputeObsRange();
}

int CWell::FindObservation(double t, bool bUpper) const {
  const int n = m_nObsCount;
  if (n < 1) return 0;
  if (t < m_dTimes[1]) return bUpper ? 1 : 0;
  if (t > m_dTimes[n]) return n;
  if (t == m_dTimes[n]) return bUpper ? n + 1 : n;
  int lo = 1;
  int hi = n;  // time lo <= t < time hi
  while (hi - lo >= 2) {
    const int mid = (lo + hi) / 2;
    if (m_dTimes[mid] <= t) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  if (m_dTimes[lo] == t) return bUpper ? lo + 1 : lo;
  return bUpper ? hi : lo;
}

void CWell::UpdateObsRange(double t, double s) {
  if (m_nObsCount == 0) {
    m_dFirstTime = m_dLastTime = t;
    m_dValueMin = m_dValueMax = s;
    if (s > 0.0) m_dValueMinPositive = s;
    return;
  }
  if (t < m_dFirstTime) {
    m_dFirstTime = t;
  } else if (t > m_dLastTime) {
    m_dLastTime = t;
  }
  if (s < m_dValueMin) {
    m_dValueMin = s;
  } else if (s > m_dValueMax) {
    m_dValueMax = s;
  }
  if (s > 0.0 && s < m_dValueMinPositive) m_dValueMinPositive = s;
}

void CWell::ComputeObsRange() {
  if (m_nObsCount <= 0) {
    m_dValueMin = m_dValueMax = m_dFirstTime = m_dLastTime = 0.0;
    return;
  }
  m_dFirstTime = m_dTimes[1];
  m_dLastTime = m_dTimes[m_nObsCount];
  m_dValueMin = m_dValueMax = m_dValues[1];
  for (int i = 1; i <= m_nObsCount; ++i) {
    const double s = m_dValues[i];
    if (s < m_dValueMin) m_dValueMin = s;
    if (s > m_dValueMax) m_dValueMax = s;
    if (s > 0.0 && s < m_dValueMinPositive) m_dValueMinPositive = s;
  }
}

namespace {
int CountTimesIn(const Series<double>& times, int n, double a, double b) {
  if (a < 0.0 || b < 0.0) return 0;
  int nCount = 0;
  for (int i = 1; i <= n; ++i) {
    if (times[i] > a && times[i] <= b) ++nCount;
  }
  return nCount;
}
}  // namespace

int CWell::CountObsInInterval(double a, double b) {
  m_nPumpingObsCount = CountTimesIn(m_dTimes, m_nObsCount, a, b);
  return IsConstantHeadWell() ? m_nPumpingPeriods : m_nPumpingObsCount;
}

int CWell::CountObsInInterval2(double a, double b) {
  m_nRecoveryObsCount = CountTimesIn(m_dTimes, m_nObsCount, a, b);
  return m_nRecoveryObsCount;
}

void CWell::UpdateConstantHeadCounts() {
  if (!IsConstantHeadWell() || m_nRateCount < 1) return;
  CountObsInInterval(m_dRateTimes[1], HasRecovery() ? m_dRecoveryStart : GetLastTime());
  if (!HasRecovery()) {
    m_nRecoveryObsCount = 0;
    return;
  }
  double a = -1.0;
  double b = GetLastTime();
  ClipToRecovery(a, b);
  CountObsInInterval2(a, b);
}

int CWell::EffectivePumpingPeriods() const {
  // A count left over from before the periods were cleared must not reach past them.
  return m_nPumpingPeriods < m_nRateCount ? m_nPumpingPeriods : m_nRateCount;
}

int CWell::GetPointCount() const {
  return IsConstantHeadWell() ? EffectivePumpingPeriods() + m_nRecoveryObsCount : m_nObsCount;
}

double CWell::GetFirstTime() const {
  if (IsConstantHeadWell() && m_nRateCount >= 1) return m_dRateTimes[1];
  return m_dFirstTime;
}

double CWell::GetLastTime() const {
  if (IsConstantHeadWell() && m_nRateCount >= 1) {
    const double tRate = m_dRateTimes[m_nRateCount];
    return m_dLastTime > tRate ? m_dLastTime : tRate;
  }
  return m_dLastTime;
}

}  // namespace veld

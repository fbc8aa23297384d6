// The older pumping-well record: its four schemas, periods, rate filter and merges.

#include "model/pw_object.h"

#include <utility>

#include "model/series_io.h"
#include "numerics/linear_algebra.h"
#include "platform/archive.h"
#include "platform/ui_services.h"

namespace veld {

namespace {
constexpr int kInitialSize = 101;  // element 0 and room for 100 periods
}  // namespace

CPWObject::CPWObject(UiServices* pUi) : m_pUi(pUi) {
  if (!m_periodTimes.SetSize(kInitialSize) || !m_rates.SetSize(kInitialSize)) {
    ReportOutOfMemory();
    m_nCount = 0;
    return;
  }
  m_periodTimes[1] = 0.0;
  m_rates[1] = 1.0;
}

std::unique_ptr<CPWObject> CPWObject::CreateObject(UiServices* pUi) {
  return std::make_unique<CPWObject>(pUi);
}

int CPWObject::SchemaForVersion(int nMajor, int nMinor) {
  const int v = (nMajor * 256) | nMinor;
  if (v <= 0x10E) return 1;
  if (v <= 0x210) return 2;
  if (v <= 0x304) return 3;
  return 4;
}

void CPWObject::SerializeVersioned(CArchive& ar, int nMajor, int nMinor, int nMode) {
  m_nSchema = nMode == 1 ? SchemaForVersion(nMajor, nMinor) : kPWLatestSchema;
  Serialize(ar);
}

void CPWObject::SetUnitLabels(const std::string& strLength, const std::string& strTime,
                              const std::string& strRate) {
  m_strLengthUnit = strLength;
  m_strTimeUnit = strTime;
  m_strRateUnit = strRate;
}

int CPWObject::ReportOutOfMemory() {
  m_bOutOfMemory = 1;
  return m_pUi ? m_pUi->Message(kMsgOutOfMemory, MsgIcon::Stop) : 0;
}

// One body for both directions (see COWObject::Serialize). A stop leaves m_bReading set.
void CPWObject::Serialize(CArchive& ar) {
  const bool bLoading = ar.IsLoading();
  const int nSchema = bLoading ? m_nSchema : kPWLatestSchema;
  m_bReading = 1;
  ar.Str(m_strName);
  int n = m_nCount;
  int nCapacity = m_nCapacity;
  ar.Word(n);
  ar.Word(nCapacity);  // only compared when read; m_nCapacity keeps its value
  if (bLoading) {
    if (nCapacity < n) return;
    CheckSeriesCount(ar, n, 2, true);
    // The count follows the series only once they hold it, so that a failed read
    // leaves no count that reaches past them.
    if (!Reserve(n)) return;
    m_nCount = n;
  }
  ar.Word(m_nPumpingPeriods);
  ar.Word(m_nRecoveryPeriod);
  ar.Dbl(m_dRecoveryStart);
  ar.Dbl(m_dRecoveryDuration);
  SerializeElements(ar, m_periodTimes, 0, n);
  SerializeElements(ar, m_rates, 0, n);
  ar.Dbl(m_dX);
  ar.Dbl(m_dY);
  ar.Dbl(m_dWellRadius);
  ar.Dbl(m_dCasingRadius);
  ar.Dbl(m_dScreenTop);
  ar.Dbl(m_dScreenBottom);
  ar.Word(m_nPenetration);
  if (nSchema >= 2) {
    ar.Word(m_nSymbol);
    ar.Word(m_nSymbolSize);
    ar.Str(m_strSymbol);
    ar.Str(m_strSymbolSize);
    ar.Int(m_nSymbolColor);
  }
  if (nSchema >= 3) ar.Word(m_nSymbolThickness);
  if (nSchema >= 4) {
    ar.Int(m_nCurveColor);
    ar.Word(m_nCurveStyle);
    ar.Word(m_nCurveThickness);
  }
  if (bLoading) UpdateRanges();
  m_bReading = 0;
}

int CPWObject::Reserve(int n) {
  if (n <= 0) return 0;
  if (!m_periodTimes.Reserve(n) || !m_rates.Reserve(n)) {
    ReportOutOfMemory();
    return 0;
  }
  return 1;
}

int CPWObject::SetPeriod(double t, double Q, int i) {
  if (i < 1 || i > kMaxSeriesIndex || i > m_nCapacity) return 0;
  Series<double>* all[] = {&m_periodTimes, &m_rates};
  if (!GrowAll(all, i + 1)) {
    ReportOutOfMemory();
    return 0;
  }
  m_periodTimes[i] = t;
  m_rates[i] = Q;
  ExtendRateRange(Q);
  if (i > m_nCount) m_nCount = i;
  m_bModified = 1;
  return 1;
}

int CPWObject::DeletePeriod(int i) {
  if (i < 1 || i > m_nCount) return 0;
  for (Series<double>* p : {&m_periodTimes, &m_rates}) p->EraseAt(i, m_nCount);
  --m_nCount;
  m_bModified = 1;
  return 1;
}

void CPWObject::ClearPeriods() {
  if (m_nCount <= 0) return;
  for (int i = 1; i <= m_nCount; ++i) m_periodTimes[i] = m_rates[i] = 0.0;
  m_nCount = 1;
  m_periodTimes[1] = 0.0;
  m_rates[1] = 1.0;
  m_bModified = 1;
}

// Deleting one repeated period at a time moves every later period down; one pass
// that compares each period with the last one kept and moves the survivors to their
// final places leaves the same periods.
int CPWObject::RemoveRepeatedRates() {
  if (m_nCount < 2) return 0;
  CWaitCursor wait(m_pUi);
  int nKept = 1;
  for (int i = 2; i <= m_nCount; ++i) {
    if (m_rates[i] == m_rates[nKept]) continue;
    ++nKept;
    m_periodTimes[nKept] = m_periodTimes[i];
    m_rates[nKept] = m_rates[i];
  }
  const int nRemoved = m_nCount - nKept;
  if (nRemoved > 0) {
    m_nCount = nKept;
    m_bModified = 1;
  }
  return nRemoved;
}

int CPWObject::ApplyFilterSpec(RateFilterRecord& rec, double& t, double& Q) {
  const int bStop = std::exchange(rec.bStop, 0);
  const bool bKeep = RatesFilterCallback(rec, t, Q);
  rec.bStop = bStop;
  return bKeep ? 1 : 0;
}

void CPWObject::SortByTime() {
  CWaitCursor wait(m_pUi);
  double* series[] = {m_periodTimes.Data(), m_rates.Data()};
  if (m_nCount > 1) SortParallelArrays(2, series, m_nCount);
}

void CPWObject::UpdateRanges() {
  CWaitCursor wait(m_pUi);
  m_dMinRate = 0.0;
  m_dMaxRate = m_rates.At(1);
  if (m_nCount == 1) return;
  for (int i = 1; i <= m_nCount; ++i) {
    const double Q = m_rates.At(i);
    if (Q < m_dMinRate) {
      m_dMinRate = Q;
    } else if (Q > m_dMaxRate) {
      m_dMaxRate = Q;
    }
  }
}

void CPWObject::ExtendRateRange(double Q) {
  if (m_nCount == 0) {
    m_dMinRate = m_dMaxRate = Q;
  } else if (Q < m_dMinRate) {
    m_dMinRate = Q;
  } else if (Q > m_dMaxRate) {
    m_dMaxRate = Q;
  }
}

}  // namespace veld

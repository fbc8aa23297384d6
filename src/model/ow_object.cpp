// The older observation-well record: its five schemas, series and filter.

#include "model/ow_object.h"

#include <utility>

#include "model/series_io.h"
#include "numerics/linear_algebra.h"
#include "platform/archive.h"
#include "platform/ui_services.h"

namespace veld {

namespace {
constexpr int kInitialSize = 200;  // element 0 and room for 199 observations
}  // namespace

COWObject::COWObject(UiServices* pUi) : m_pUi(pUi) {
  for (Series<double>* p : {&m_times, &m_displacements, &m_weights, &m_derivatives, &m_computed}) {
    if (!p->SetSize(kInitialSize)) {
      ReportOutOfMemory();
      break;
    }
  }
}

std::unique_ptr<COWObject> COWObject::CreateObject(UiServices* pUi) {
  return std::make_unique<COWObject>(pUi);
}

int COWObject::SchemaForVersion(int nMajor, int nMinor) {
  const int v = nMinor | (nMajor << 8);
  if (v <= 0x112) return nMajor > 0 ? 1 : kOWLatestSchema;
  if (v <= 0x210) return 2;
  if (v <= 0x304) return 3;
  if (v == 0x305) return 4;
  return 5;
}

void COWObject::SerializeVersioned(CArchive& ar, int nMajor, int nMinor, int nMode) {
  m_nSchema = nMode == 1 ? SchemaForVersion(nMajor, nMinor) : kOWLatestSchema;
  Serialize(ar);
}

void COWObject::SetUnitLabels(const std::string& strLength, const std::string& strTime) {
  m_strLengthUnit = strLength;
  m_strTimeUnit = strTime;
}

int COWObject::ReportOutOfMemory() {
  m_bOutOfMemory = 1;
  return m_pUi ? m_pUi->Message(kMsgOutOfMemory, MsgIcon::Stop) : 0;
}

// One body for both directions: the schema decides which fields exist, the archive's
// mode whether they are written or read. A stop leaves m_bReading set, which the
// data-set reader takes for a read error.
void COWObject::Serialize(CArchive& ar) {
  const bool bLoading = ar.IsLoading();
  const int nSchema = bLoading ? m_nSchema : kOWLatestSchema;
  m_bReading = 1;
  if (!bLoading && m_bOutOfMemory) return;

  ar.Str(m_strName);
  if (bLoading) m_nCount = 0;
  int n = m_nCount;
  int nCapacity = m_nCapacity;
  ar.Word(n);
  ar.Word(nCapacity);  // only compared when read; m_nCapacity keeps its value
  if (bLoading) {
    if (nCapacity < n) return;
    // Schema 1 keeps element 0 of the three series; later schemas add the computed values.
    if (nSchema == 1) {
      CheckSeriesCount(ar, n, 3, true);
    } else {
      CheckSeriesCount(ar, n, 4);
    }
    if (!Reserve(n)) return;
    m_nCount = n;
  }
  ar.Word(m_nPumpingCount);
  ar.Word(m_nRecoveryCount);
  const int nFirst = nSchema == 1 ? 0 : 1;
  SerializeElements(ar, m_times, nFirst, n);
  SerializeElements(ar, m_displacements, nFirst, n);
  SerializeElements(ar, m_weights, nFirst, n);
  ar.Dbl(m_dX);
  ar.Dbl(m_dY);
  ar.Dbl(m_dScreenTop);
  ar.Dbl(m_dScreenBottom);
  ar.Dbl(m_dPiezometerDepth);
  ar.Word(m_nPenetration);
  ar.Dbl(m_dFirstTime);
  ar.Dbl(m_dLastTime);
  ar.Dbl(m_dMinDisplacement);
  ar.Dbl(m_dMaxDisplacement);
  ar.Word(m_nSymbol);
  ar.Word(m_nSymbolSize);
  ar.Str(m_strSymbol);
  ar.Str(m_strSymbolSize);
  ar.Int(m_nSymbolColor);
  if (nSchema >= 3) ar.Word(m_nSymbolThickness);
  if (nSchema >= 4) {
    ar.Word(m_nDerivSymbol);
    ar.Word(m_nDerivSymbolSize);
    ar.Str(m_strDerivSymbol);
    ar.Str(m_strDerivSymbolSize);
    ar.Int(m_nDerivSymbolColor);
    ar.Word(m_nDerivSymbolThickness);
    ar.Word(m_bDerivUseDataSymbol);
    ar.Int(m_nCurveColor);
    ar.Word(m_nCurveStyle);
    ar.Word(m_nCurveThickness);
    ar.Int(m_nDerivCurveColor);
    ar.Word(m_nDerivCurveStyle);
    ar.Word(m_nDerivCurveThickness);
    ar.Word(m_bDerivUseCurve);
  }
  if (nSchema >= 5) ar.Word(m_nReserved);
  if (nSchema >= 2) SerializeElements(ar, m_computed, 1, n);

  if (bLoading && nSchema <= 3) {
    // These schemas know one symbol: the derivative data are drawn with it.
    m_nDerivSymbol = m_nSymbol;
    m_nDerivSymbolSize = m_nSymbolSize;
    m_strDerivSymbol = m_strSymbol;
    m_strDerivSymbolSize = m_strSymbolSize;
    m_nDerivSymbolColor = m_nSymbolColor;
    m_nDerivSymbolThickness = m_nSymbolThickness;
  }
  m_bReading = 0;
}

int COWObject::Reserve(int n) {
  if (n < 0) return 0;
  for (Series<double>* p : {&m_times, &m_displacements, &m_weights, &m_derivatives, &m_computed}) {
    if (!p->Reserve(n)) {
      ReportOutOfMemory();
      return 0;
    }
  }
  return 1;
}

int COWObject::SetObservation(double t, double s, double w, int i) {
  if (i < 1 || i > kMaxSeriesIndex || i > m_nCapacity) return 0;
  // The derivatives and computed values grow with the observations, so that the
  // five series keep one size and a stored record never reads past the computed values.
  Series<double>* all[] = {&m_times, &m_displacements, &m_weights, &m_derivatives, &m_computed};
  if (!GrowAll(all, i + 1)) {
    ReportOutOfMemory();
    return 0;
  }
  m_times[i] = t;
  m_displacements[i] = s;
  m_weights[i] = w;
  ExtendRanges(t, s);
  if (i > m_nCount) m_nCount = i;
  m_bModified = 1;
  return 1;
}

int COWObject::DeleteObservation(int i) {
  if (i < 1 || i > m_nCount) return 0;
  for (Series<double>* p : {&m_times, &m_displacements, &m_weights}) p->EraseAt(i, m_nCount);
  --m_nCount;
  m_bModified = 1;
  return 1;
}

void COWObject::ClearObservations() {
  if (m_nCount <= 0) return;
  for (int i = 1; i <= m_nCount; ++i) m_times[i] = m_displacements[i] = m_weights[i] = 0.0;
  m_nCount = 0;
  m_bModified = 1;
}

int COWObject::ApplyFilterSpec(ObsFilterRecord& rec, double& t, double& s) {
  const int bStop = std::exchange(rec.bStop, 0);
  const bool bKeep = ObsFilterCallback(rec, t, s);
  rec.bStop = bStop;
  return bKeep ? 1 : 0;
}

void COWObject::SortByTime() {
  CWaitCursor wait(m_pUi);
  double* series[] = {m_times.Data(), m_displacements.Data(), m_weights.Data()};
  SortParallelArrays(3, series, m_nCount);
}

// Deleting one duplicate at a time moves every later observation down, which is
// quadratic on a long series; one pass that moves each survivor to its final place
// leaves the same series (the computed values stay where they are in both).
int COWObject::RemoveDuplicateTimes() {
  CWaitCursor wait(m_pUi);
  if (m_nCount < 2) return 0;
  int nKept = 1;
  for (int i = 2; i <= m_nCount; ++i) {
    if (m_times[i] == m_times[nKept]) continue;
    ++nKept;
    m_times[nKept] = m_times[i];
    m_displacements[nKept] = m_displacements[i];
    m_weights[nKept] = m_weights[i];
  }
  const int nRemoved = m_nCount - nKept;
  if (nRemoved > 0) {
    m_nCount = nKept;
    m_bModified = 1;
  }
  return nRemoved;
}

void COWObject::UpdateRanges() {
  if (m_nCount <= 0) {
    m_dFirstTime = m_dLastTime = m_dMinDisplacement = m_dMaxDisplacement = 0.0;
    return;
  }
  m_dFirstTime = m_times[1];
  m_dLastTime = m_times[m_nCount];
  m_dMinDisplacement = m_dMaxDisplacement = m_displacements[1];
  for (int i = 2; i <= m_nCount; ++i) {
    if (m_displacements[i] < m_dMinDisplacement) m_dMinDisplacement = m_displacements[i];
    if (m_displacements[i] > m_dMaxDisplacement) m_dMaxDisplacement = m_displacements[i];
  }
}

void COWObject::ExtendRanges(double t, double s) {
  if (m_nCount == 0) {
    m_dFirstTime = m_dLastTime = t;
    m_dMinDisplacement = m_dMaxDisplacement = s;
    return;
  }
  if (t < m_dFirstTime) {
    m_dFirstTime = t;
  } else if (t > m_dLastTime) {
    m_dLastTime = t;
  }
  if (s < m_dMinDisplacement) {
    m_dMinDisplacement = s;
  } else if (s > m_dMaxDisplacement) {
    m_dMaxDisplacement = s;
  }
}

}  // namespace veld

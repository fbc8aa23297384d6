// The tables of a well's series and the arithmetic of their Math command.

#include "model/well_table.h"

#include <algorithm>
#include <cmath>

#include "model/series.h"
#include "model/well.h"

namespace veld {

namespace {
constexpr int kSlugTest = 2;
constexpr size_t kTimeColumn = 0;
constexpr size_t kValueColumn = 1;

// The rows a series takes: at most its limit. Past it the user hears which limit that is,
// and the rows up to it are stored rather than none.
int RowsTaken(const CWell& well, const TableRows& rows, const char* pszLimitMessage) {
  if (rows.size() <= static_cast<size_t>(kMaxSeriesIndex)) return static_cast<int>(rows.size());
  if (UiServices* pUi = well.GetUiServices()) pUi->Message(pszLimitMessage);
  return kMaxSeriesIndex;
}
}  // namespace

TableRows ObservationRows(const CWell& well) {
  TableRows rows;
  rows.reserve(static_cast<size_t>(std::max(well.m_nObsCount, 0)));
  for (int i = 1; i <= well.m_nObsCount; ++i)
    rows.push_back({well.m_dTimes[i], well.m_dValues[i], well.m_dWeights[i]});
  return rows;
}

TableRows RateRows(const CWell& well) {
  TableRows rows;
  if (well.GetTestType() == kSlugTest) return rows;
  rows.reserve(static_cast<size_t>(std::max(well.GetRateCount(), 0)));
  for (int i = 1; i <= well.GetRateCount(); ++i) rows.push_back({well.GetRateTime(i), well.GetRate(i)});
  return rows;
}

void StoreObservationRows(CWell& well, const TableRows& rows) {
  CWaitCursor wait(well.GetUiServices());
  const int n = RowsTaken(well, rows, kMsgObservationLimit);
  well.ClearObservations();
  if (!well.ReserveObservations(n)) return;
  for (int i = 0; i < n; ++i) {
    const std::vector<double>& r = rows[static_cast<size_t>(i)];
    if (!well.SetObservation(r.at(0), r.at(1), r.at(2), i + 1)) break;
  }
  well.SortObservations();
  well.RemoveDuplicateTimes();
  well.ComputeObsRange();
  well.RefreshRates();
}

void StoreRateRows(CWell& well, const TableRows& rows) {
  CWaitCursor wait(well.GetUiServices());
  const int n = RowsTaken(well, rows, kMsgRateLimit);
  well.ClearRates();
  if (!well.ReserveRates(n)) return;
  for (int i = 0; i < n; ++i) {
    const std::vector<double>& r = rows[static_cast<size_t>(i)];
    if (!well.AddRatePeriod(r.at(0), r.at(1), i + 1)) break;
  }
  well.SortRates();
  well.RefreshRates();
}

double ApplyTransform(int nOperation, double c, double x) {
  switch (nOperation) {
    case kTransformAdd:
      return x + c;
    case kTransformSubtract:
      return x - c;
    case kTransformMultiply:
      return x * c;
    case kTransformDivide:
      return x / c;
    case kTransformReplace:
      return c;
    default:
      return x;
  }
}

double CubicTrend(double c1, double c2, double c3, double t) {
  return t * (t * (t * c3 + c2) + c1);
}

void TransformRow(const TransformSpec& spec, std::vector<double>& row) {
  if (spec.bTransform && spec.nColumn >= 0 && static_cast<size_t>(spec.nColumn) < row.size()) {
    double& x = row[static_cast<size_t>(spec.nColumn)];
    if (!std::isnan(x)) x = ApplyTransform(spec.nOperation, spec.dConstant, x);
  }
  if (spec.bRemoveTrend && row.size() > kValueColumn) {
    // NaN in either cell leaves the displacement as it was (empty or not).
    const double t = row[kTimeColumn];
    double& s = row[kValueColumn];
    if (!std::isnan(t) && !std::isnan(s)) s -= CubicTrend(spec.c1, spec.c2, spec.c3, t);
  }
}

TableRows GenerateCycles(const TableRows& block, const CycleSpec& spec) {
  TableRows rows;
  const size_t nBlock = block.size();
  rows.reserve(nBlock * spec.nCycles);
  for (unsigned k = 0; k < spec.nCycles; ++k) {
    for (size_t j = 0; j < nBlock; ++j) {
      // Row j of this cycle comes from row j of the cycle before (the block for the first).
      std::vector<double> row = k == 0 ? block[j] : rows[(k - 1) * nBlock + j];
      if (row.size() > kTimeColumn) row[kTimeColumn] += spec.dCycleLength;
      if (row.size() > kValueColumn && row[kValueColumn] != 0.0)
        row[kValueColumn] = row[kValueColumn] * spec.dSlope + spec.dIntercept;
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

bool CyclesFit(int nRows, int nBlockRows, unsigned nCycles) {
  const long long nTotal = static_cast<long long>(nRows) + static_cast<long long>(nBlockRows) * nCycles;
  return nTotal <= kMaxSeriesIndex;
}

}  // namespace veld

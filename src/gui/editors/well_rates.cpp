/*
 * Edits a well's pumping periods as rows of start time and rate, using the shared series page for
 * loading, storing and row operations. Math can transform the selected rows, repeat them as
 * further cycles, or do both; Filters removes selected periods and reports the counts. These
 * commands change the grid, and the rows reach the well when the page is stored. Both commit the
 * open cell and check the cells before reading rows, since a NaN is then known to be an empty
 * cell.
 */
#include "gui/editors/well_rates.h"

#include "gui/editors/filter_dlg.h"
#include "gui/editors/transform_dlg.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "model/series.h"
#include "model/well.h"

namespace veld {

namespace {
// The placeholders are filled in the order cycles, rows in the block, and row limit.
const char* const kMsgTooManyCycles =
    "Nothing was generated: %1 cycles of %2 rows would make the table longer than the %3 rows it can hold.";
const char* const kMsgRateChangeStopped =
    "\n\nFiltering by change in rate stopped at the period starting at %1, whose time is not later than the "
    "time before it. That period was removed; the periods after it were not filtered by change in rate.";
}  // namespace

CWellRates::CWellRates(const FrameworkEnv& env, CWell* pWell, QWidget* pParent)
    : CWellSeriesPage(env, pParent) {
  setWindowTitle(tr("Rates"));
  SetHelpKey("Rates Tab (Wells)");
  SetWell(pWell);
  // Two data columns, time and rate, counted without the period number column.
  for (int c = 0; c < 2; ++c) SetColumnType(c, kGridReal);
  UpdateHeadings();
}

void CWellRates::SetUnits(const std::string& strTime, const std::string& strRate) {
  m_strTimeUnits = strTime;
  m_strRateUnits = strRate;
  // Only a bound page passes the units on, and only time and rate; the well's length units are not
  // touched here.
  if (m_bBound && m_pWell) {
    m_pWell->m_strTimeUnits = strTime;
    m_pWell->m_strRateUnits = strRate;
  }
  // The headings follow at once, on a page not yet opened too.
  UpdateHeadings();
}

void CWellRates::UpdateHeadings() {
  SetHeaderFormat(QStringLiteral("Per. No.|Time (%1)|Rate (%2)")
                      .arg(QString::fromStdString(m_strTimeUnits), QString::fromStdString(m_strRateUnits)));
  SetHeaderTips({tr("Enter the time for each period as elapsed time since pumping began (0 = start of test)"),
                 tr("Enter pumping rate (0 = recovery)")});
}

QString CWellRates::QuickTipText() const {
  return tr(
      "For a pumping well, enter the time for each period as elapsed time since pumping began (0 = start "
      "of test). For recovery, enter the time when pumping stopped and a rate of zero (always include "
      "periods for prior pumping).");
}

GridRows CWellRates::LoadRecord() {
  return m_pWell ? RateRows(*m_pWell) : GridRows{};
}

void CWellRates::StoreRecord(GridRows rows) {
  if (m_pWell) StoreRateRows(*m_pWell, rows);
}

bool CWellRates::RunImport(CWell& well) {
  // A result of true makes OnImport mark the page as modified; the grid is refilled from the well
  // in either case.
  return well.ImportRates(m_strTimeUnits) != 0;
}

void CWellRates::OnMath() {
  CommitEdit();
  if (!CheckCells()) return;
  CGenerateRatesDlg dlg(Env(), this);
  dlg.m_nDataVector = std::clamp(Grid().GetCol() - Grid().GetFixedCols(), 0, 2);
  // The cycle settings include times, so the dialog is told the page's time units.
  dlg.m_strUnits = m_strTimeUnits;
  int nFirst = 0, nLast = 0;
  SelectedRows(nFirst, nLast);
  if (dlg.DoModal() != IDOK || !(dlg.m_bTransform || dlg.m_bGenerate)) return;
  if (!Confirm("Proceed with math operations?")) return;
  // The transformation runs first, so generated cycles copy the transformed values. It does not
  // add or remove rows, which keeps nFirst and nLast valid for GenerateRows.
  if (dlg.m_bTransform) TransformRows(nFirst, nLast, dlg.GetTransformSpec());
  if (dlg.m_bGenerate) GenerateRows(nFirst, nLast, dlg.GetCycleSpec());
  SetModified(true);
}

// The copies go in after the block, moving the rows below it down: rows already there are
// the user's data and are never overwritten.
bool CWellRates::GenerateRows(int nFirst, int nLast, const CycleSpec& spec) {
  CMyFlexGrid& g = Grid();
  const int nBlock = nLast - nFirst + 1;
  if (nBlock <= 0 || spec.nCycles == 0) return true;
  // Checked before anything is changed, so a refusal leaves the table as it was. Ten data rows
  // with a block of 3 and 4 cycles would grow by 12 to 22 rows.
  if (!CyclesFit(m_nDataRows, nBlock, spec.nCycles)) {
    Env().ui.Message(QString::fromLatin1(kMsgTooManyCycles)
                         .arg(spec.nCycles)
                         .arg(nBlock)
                         .arg(kMaxSeriesIndex)
                         .toStdString());
    return false;
  }
  // The block is read out in full before the insertion, and the new rows are computed from this
  // copy.
  TableRows block;
  std::vector<double> row(2);
  for (int r = nFirst; r <= nLast; ++r) {
    GetRowValues(r, row);  // cells were checked: NaN is an empty cell, and stays one
    block.push_back(row);
  }
  const TableRows rows = GenerateCycles(block, spec);
  CWaitCursor wait(&Env().ui);
  g.SetRedraw(false);
  // The model counts rows without the fixed ones. With one fixed row and nLast 4, the insertion is
  // at model row 4, which is grid row 5, directly below the block.
  g.model()->insertRows(nLast + 1 - g.GetFixedRows(), static_cast<int>(rows.size()));
  // Inserting through the model bypasses the page's own row count, so it is raised by hand before
  // the rows are renumbered.
  m_nDataRows += static_cast<int>(rows.size());
  // The first new row is grid row nLast + 1, matching the insertion point above.
  for (size_t i = 0; i < rows.size(); ++i) WriteRow(nLast + 1 + static_cast<int>(i), rows[i]);
  RenumberRows();
  g.SetRedraw(true);
  return true;
}

void CWellRates::OnFilters() {
  CommitEdit();
  if (!CheckCells()) return;
  CRateFilterDlg dlg(Env(), this);
  int nFirst = 0, nLast = 0;
  SelectedRows(nFirst, nLast);
  if (dlg.DoModal() != IDOK) return;
  // One record serves the whole pass: it carries the filter settings in and the counts and
  // stopping point out.
  RateFilterRecord rec;
  dlg.GetFilterSpec(&rec);
  if (!ConfirmFilter(nFirst, nLast)) return;
  double dStopTime = 0.0;
  FilterRows(nFirst, nLast, [&](double& t, double& Q) {
    const bool bKeep = RatesFilterCallback(rec, t, Q);
    // nRateChangeStop is the number of the period where the rate test stopped, counted like nSeen.
    // If that is the fourth period, both are 4 during that call and its time is caught; on the
    // next call nSeen is 5 and the time is left alone. While nothing has stopped it is 0, which
    // nSeen has already passed.
    if (rec.nRateChangeStop == rec.nSeen) dStopTime = t;
    return bKeep;
  });
  // "Filtered" counts the periods that went through the filter, "retained" those it kept.
  QString strReport = QStringLiteral("No. of periods filtered = %1\nNo. of periods retained = %2")
                          .arg(rec.nSeen)
                          .arg(rec.nKept);
  // The note is added only when a stop was recorded, so dStopTime is not shown with its initial 0.
  if (rec.nRateChangeStop > 0) strReport += QString::fromLatin1(kMsgRateChangeStopped).arg(dStopTime);
  // This also marks the page as modified, so no separate call is needed here.
  ReportFiltering(strReport);
}

}  // namespace veld

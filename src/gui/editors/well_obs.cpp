/*
 * Edits a well's observations as rows of time, displacement and weight, on top of the grid
 * handling of the shared series page. Rows are loaded from the well into the grid and go back when
 * the page is stored, where repeated times are reported. Math and Filters work on the selected
 * grid rows and leave the well untouched until that store. Both first commit the open cell and
 * check the cells, because the row operations take a NaN to mean an empty cell.
 */
#include "gui/editors/well_obs.h"

#include <algorithm>

#include "gui/editors/filter_dlg.h"
#include "gui/editors/transform_dlg.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "model/paste_text.h"
#include "model/veld_doc.h"
#include "model/well.h"

namespace veld {

namespace {
// Grid column 0 holds the observation number, so time is column 1, displacement 2 and weight 3.
// IsBlankRow derives the first two from this constant.
constexpr int kWeightColumn = 3;  // grid column
}  // namespace

CWellObs::CWellObs(const FrameworkEnv& env, CWell* pWell, QWidget* pParent) : CWellSeriesPage(env, pParent) {
  setWindowTitle(tr("Observations"));
  SetHelpKey("Observations Tab (Wells)");
  // The well is set before UpdateHeadings, which reads its test type to choose the tip for the
  // time column.
  SetWell(pWell);
  // Column types count data columns from 0, without the number column.
  for (int c = 0; c < 3; ++c) SetColumnType(c, kGridReal);
  UpdateHeadings();
}

void CWellObs::SetUnits(const std::string& strLength, const std::string& strTime) {
  m_strLengthUnits = strLength;
  m_strTimeUnits = strTime;
  // An unbound page keeps the units to itself, so its host must pass them to the well by another
  // way.
  if (m_bBound && m_pWell) {
    m_pWell->m_strLengthUnits = strLength;
    m_pWell->m_strTimeUnits = strTime;
  }
  // The headings follow at once, on a page not yet opened too.
  UpdateHeadings();
}

void CWellObs::UpdateHeadings() {
  SetHeaderFormat(QStringLiteral("Obs. No.|Time (%1)|Displacement (%2)|Weight")
                      .arg(QString::fromStdString(m_strTimeUnits), QString::fromStdString(m_strLengthUnits)));
  const bool bSlug = m_pWell && m_pWell->GetTestType() == kTestSlug;
  SetHeaderTips({bSlug ? tr("Enter time since start of test (slug introduction or removal)")
                       : tr("Enter time since pumping began (including recovery)"),
                 tr("Enter displacement from static level (not depth to water)"),
                 tr("Enter measurement weight (0 = ignore)")});
}

QString CWellObs::QuickTipText() const {
  const int nType = m_pWell ? m_pWell->GetTestType() : 0;
  // Either the well or the hosting wizard can supply the test type. The tests below run in order
  // and the first match decides; an empty result makes OnSetActive show no tip.
  auto is = [&](int nTest) { return nType == nTest || m_nWizardTestType == nTest; };
  if (is(kTestConstantHead))
    return tr(
        "Enter observations if you have recovery data. Enter time as elapsed time since start of test.");
  if (is(kTestSlug))
    return tr(
        "Enter time as elapsed time since initiation of test (injection/withdrawal of slug). Enter "
        "displacement as change in water level from static.");
  if (is(kTestPumping))
    return tr(
        "Enter time as elapsed time since pumping began (including recovery). Observation data are "
        "optional for pumping wells.");
  return {};
}

GridRows CWellObs::LoadRecord() {
  return m_pWell ? ObservationRows(*m_pWell) : GridRows{};
}

void CWellObs::StoreRecord(GridRows rows) {
  if (m_pWell) StoreObservationRows(*m_pWell, rows);
}

bool CWellObs::IsBlankRow(int nGridRow) const {
  return Grid().GetTextMatrix(nGridRow, kWeightColumn - 2).isEmpty() &&
         Grid().GetTextMatrix(nGridRow, kWeightColumn - 1).isEmpty();
}

// Sorting brings equal times together, so comparing neighbours finds the repeats. Times 7, 3, 7, 3
// become 3, 3, 7, 7, which gives two repeats and reports time 3, the smallest repeated time and
// not the first one met in the grid. Times must be exactly equal to count.
QString CWellObs::DroppedOnStore(const GridRows& rows) const {
  std::vector<double> times;
  times.reserve(rows.size());
  for (const std::vector<double>& r : rows) times.push_back(r.at(0));
  std::sort(times.begin(), times.end());
  size_t nRepeated = 0;
  double dFirst = 0.0;
  for (size_t i = 1; i < times.size(); ++i) {
    if (times[i] != times[i - 1]) continue;
    if (nRepeated++ == 0) dFirst = times[i];
  }
  if (nRepeated == 0) return {};
  return tr("Not stored: %1 observation(s) whose time repeats an earlier one (time %2); the first of each time is kept.")
      .arg(nRepeated)
      .arg(QString::fromStdString(ExactNumberText(dFirst)));
}

// Data rows count from 0 and grid rows include the fixed ones, so with one fixed row data row 0 is
// grid row 1. The weight is written after the base class has cleared the row.
void CWellObs::ClearRow(int nDataRow) {
  CWellSeriesPage::ClearRow(nDataRow);
  Grid().SetTextMatrix(nDataRow + Grid().GetFixedRows(), kWeightColumn, QStringLiteral("1"));
}

void CWellObs::AppendRow(const QStringList& strings) {
  CWellSeriesPage::AppendRow(strings);
  // Relies on the base class having counted the new row already: with one fixed row and five data
  // rows, the new one is grid row 5. A weight that came with the text is kept, including 0.
  const int nRow = Grid().GetFixedRows() + m_nDataRows - 1;
  if (Grid().GetTextMatrix(nRow, kWeightColumn).isEmpty())
    Grid().SetTextMatrix(nRow, kWeightColumn, QStringLiteral("1"));
}

bool CWellObs::RunImport(CWell& well) {
  return well.ImportObservations(m_strLengthUnits, m_strTimeUnits) != 0;
}

void CWellObs::OnMath() {
  CommitEdit();
  if (!CheckCells()) return;
  CGenerateObsDlg dlg(Env(), this);
  // Preselects the column of the current cell, so grid column 2 with one fixed column gives 1, the
  // displacement. It is read before SelectedRows, which changes the selection to whole rows.
  dlg.m_nDataVector = std::clamp(Grid().GetCol() - Grid().GetFixedCols(), 0, 2);
  int nFirst = 0, nLast = 0;
  SelectedRows(nFirst, nLast);
  if (dlg.DoModal() != IDOK || !(dlg.m_bTransform || dlg.m_bTrend)) return;
  if (!Confirm("Proceed with math operations?")) return;
  TransformRows(nFirst, nLast, dlg.GetTransformSpec());
  SetModified(true);
}

void CWellObs::OnFilters() {
  CommitEdit();
  if (!CheckCells()) return;
  CObsFilterDlg dlg(Env(), this);
  int nFirst = 0, nLast = 0;
  SelectedRows(nFirst, nLast);
  if (dlg.DoModal() != IDOK) return;
  ObsFilterRecord rec;
  dlg.GetFilterSpec(&rec);
  if (!ConfirmFilter(nFirst, nLast)) return;
  // The record is captured by reference so that its counts build up from row to row for the
  // report. Rows lacking a time or displacement are not tested; they stay in the table and are not
  // counted.
  FilterRows(nFirst, nLast, [&rec](double& t, double& s) { return ObsFilterCallback(rec, t, s); });
  // "Filtered" counts the observations that went through the filter, "retained" those it kept.
  ReportFiltering(QStringLiteral("No. of observations filtered = %1\nNo. of observations retained = %2")
                      .arg(rec.nSeen)
                      .arg(rec.nKept));
}

}  // namespace veld

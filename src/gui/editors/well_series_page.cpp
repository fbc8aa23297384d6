#include "gui/editors/well_series_page.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "gui/framework/ms_flex_grid.h"
#include "gui/framework/progress_wnd.h"
#include "model/well.h"

namespace veld {

namespace {
const char* const kCaptionConfirm = "Confirm";
const char* const kCaptionFilterResults = "Filtering Results";
const char* const kCaptionFiltering = "Filtering Data";
constexpr int kProgressCentre = 5;
}  // namespace

CWellSeriesPage::CWellSeriesPage(const FrameworkEnv& env, QWidget* pParent) : CMyGridPage(env, pParent) {
  // Import and Filters sit between Paste and Search, Math after Search.
  QPushButton* pImport = AddCommandButton(ID_WELL_IMPORT, tr("&Import..."), ID_GRID_SEARCH);
  QPushButton* pFilters = AddCommandButton(ID_WELL_FILTERS, tr("&Filters..."), ID_GRID_SEARCH);
  QPushButton* pMath = AddCommandButton(ID_WELL_MATH, tr("&Math..."));
  connect(pImport, &QPushButton::clicked, this, &CWellSeriesPage::OnImport);
  connect(pFilters, &QPushButton::clicked, this, [this] { OnFilters(); });
  connect(pMath, &QPushButton::clicked, this, [this] { OnMath(); });
  SetMarkModified(true);
}

bool CWellSeriesPage::OnInitDialog() {
  SetSearchHelpKey(GetHelpKey());
  UpdateHeadings();
  return CMyGridPage::OnInitDialog();
}

bool CWellSeriesPage::OnSetActive() {
  UpdateHeadings();
  const QString strTip = QuickTipText();
  if (!strTip.isEmpty()) ShowQuickTip(strTip);
  return CMyGridPage::OnSetActive();
}

bool CWellSeriesPage::OnKillActive() {
  if (!CMyGridPage::OnKillActive()) return false;
  if (m_bBound) EndEdit();
  return true;
}

bool CWellSeriesPage::OnWizardFinish() {
  // Validate commits the cell editor and refuses a cell that is not a number.
  if (!Validate()) return false;
  if (m_bBound) EndEdit();
  return true;
}

// The edits reach the well before the wizard adds to it or replaces it; refilling the grid
// without them would throw them away.
void CWellSeriesPage::OnImport() {
  CommitEdit();
  if (!m_pWell) return;
  if (!StoreRows()) return;  // a cell that is not a number: the user has been told
  if (RunImport(*m_pWell)) SetModified(true);
  FillGrid();
}

void CWellSeriesPage::SelectedRows(int& nFirst, int& nLast) {
  SelectWholeRows();
  const CMyFlexGrid& g = Grid();
  nFirst = std::max(std::min(g.GetRow(), g.GetRowSel()), g.GetFixedRows());
  nLast = std::min(std::max(g.GetRow(), g.GetRowSel()), g.GetRows() - 1);
}

bool CWellSeriesPage::Confirm(const char* pszQuestion) {
  const MessageRequest rq{pszQuestion, kCaptionConfirm, MsgIcon::Question, MsgButtons::YesNo};
  return Env().ui.MessageBox(rq) == IDYES;
}

bool CWellSeriesPage::ConfirmFilter(int nFirst, int nLast) {
  const int nFixed = Grid().GetFixedRows();
  const QString strText =
      tr("Proceed with filter operations?\n\nThe filters go through the selected rows only: rows %1 to %2, %3 "
         "of the table's %4. To filter the whole table, Select All first.")
          .arg(nFirst - nFixed + 1)
          .arg(nLast - nFixed + 1)
          .arg(nLast - nFirst + 1)
          .arg(GetDataRows());
  const MessageRequest rq{strText.toStdString(), kCaptionConfirm, MsgIcon::Question, MsgButtons::YesNo};
  return Env().ui.MessageBox(rq) == IDYES;
}

void CWellSeriesPage::WriteRow(int nGridRow, const std::vector<double>& values) {
  CMyFlexGrid& g = Grid();
  for (size_t i = 0; i < values.size(); ++i) {
    const int nCol = g.GetFixedCols() + static_cast<int>(i);
    if (nCol >= g.GetCols()) break;
    SetCellValue(nGridRow, nCol, values[i]);
  }
}

void CWellSeriesPage::TransformRows(int nFirst, int nLast, const TransformSpec& spec) {
  CMyFlexGrid& g = Grid();
  const size_t nFields = static_cast<size_t>(g.GetCols() - g.GetFixedCols());
  std::vector<double> before(nFields);
  g.SetRedraw(false);
  for (int r = nFirst; r <= nLast; ++r) {
    GetRowValues(r, before);  // cells were checked: NaN is an empty cell
    std::vector<double> after = before;
    TransformRow(spec, after);
    for (size_t i = 0; i < nFields; ++i) {
      const bool bSame = (std::isnan(before[i]) && std::isnan(after[i])) || before[i] == after[i];
      if (bSame) continue;
      SetCellValue(r, g.GetFixedCols() + static_cast<int>(i), after[i]);
    }
  }
  g.SetRedraw(true);
}

void CWellSeriesPage::FilterRows(int nFirst, int nLast, const PointTest& test) {
  CMyFlexGrid& g = Grid();
  CProgressWnd progress;
  progress.SetCaption(QString::fromLatin1(kCaptionFiltering));
  progress.Create(window(), kProgressCentre);
  progress.SetPercent(0);

  // Rows are decided in order first and removed afterwards, bottom up, in runs: the same
  // rows go as when each is removed at once, without moving the rows below again and again.
  std::vector<int> rejected;
  const int nFirstData = nFirst - g.GetFixedRows() + 1;
  const int nLastData = nLast - g.GetFixedRows() + 1;
  std::vector<double> point(2);
  for (int r = nFirst; r <= nLast; ++r) {
    if (GetRowValues(r, point) && !test(point[0], point[1])) rejected.push_back(r);
    const int nExamined = r - nFirst + nFirstData;
    progress.SetPercent(nLastData > 0 ? nExamined * 100 / nLastData : 100);
  }

  g.SetRedraw(false);
  for (size_t i = rejected.size(); i > 0;) {
    size_t j = i - 1;  // the run rejected[j .. i-1] of consecutive rows
    while (j > 0 && rejected[j - 1] == rejected[j] - 1) --j;
    g.RemoveItems(rejected[j], static_cast<int>(i - j));
    i = j;
  }
  m_nDataRows -= static_cast<int>(rejected.size());
  if (m_nDataRows < 1) {
    // An emptied table keeps one empty row, as Delete leaves it.
    g.SetRows(g.GetFixedRows() + 1);
    m_nDataRows = 1;
    ClearRow(0);
  }
  RenumberRows();
  g.SetRedraw(true);
  g.SetCol(g.GetFixedCols());
  g.SetRow(std::min(nFirst, g.GetRows() - 1));
}

void CWellSeriesPage::ReportFiltering(const QString& strText) {
  const MessageRequest rq{strText.toStdString(), kCaptionFilterResults, MsgIcon::Information, MsgButtons::Ok};
  Env().ui.MessageBox(rq);
  SetModified(true);
}

}  // namespace veld

// The grid page's commands: Insert Row, Add Rows, Delete, Copy, Paste, Select All and
// Search, and the checks that keep text that is not a number out of number columns.
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <algorithm>

#include "gui/framework/add_rows_dlg.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/framework/my_grid_page.h"
#include "gui/framework/search_value_dlg.h"
#include "model/paste_text.h"
#include "model/series.h"

namespace veld {

namespace {
const char* const kMsgConfirmDelete = "Delete selected rows?";
const char* const kCaptionConfirmDelete = "Confirm";
const char* const kMsgNothingToPaste = "Nothing to paste from Clipboard!";
const char* const kMsgOneColumn = "Select only one column to search.";
// ReportBadCell fills the places in this order: text of the row's first column, column heading,
// cell text. A changed wording has to keep %1 to %3 in these roles, here and in the integer
// variant.
const char* const kMsgNotNumber = "Row %1, column \"%2\": \"%3\" is not a number.";
const char* const kMsgNotInteger = "Row %1, column \"%2\": \"%3\" is not an integer.";
const char* const kMsgTooManyRows =
    "Nothing was pasted: the Clipboard holds %1 rows, and with the rows already filled (%2) that is more "
    "than "
    "the %3 a table can hold.";
const char* const kMsgIncompleteRows = "Not stored: %1 row(s) with an empty cell (row %2).";
const char* const kMsgLinesLeftOut = "Not pasted: %1 line(s) of the Clipboard whose first field is empty.";
const char* const kMsgTableFull =
    "No row was added: %1 more row(s) and the %2 rows of the table are more than the %3 a table can hold.";
constexpr size_t kRowsNamed = 10;  // rows a message names before "..."
constexpr int kAddRowsDefault = 10;
}  // namespace

// ---- checks

bool CMyGridPage::IsNumberColumn(int nGridCol) const {
  // Callers pass grid columns, while GetColumnType counts from the first data column, so the fixed
  // columns are taken off first. With one fixed column, grid column 3 asks for the kind of data
  // column 2.
  const int nKind = GetColumnType(nGridCol - Grid().GetFixedCols());
  return nKind == kGridInteger || nKind == kGridReal;
}

// Which reader runs depends on the column's kind, so one text can pass in a real column and fail
// in an integer one. pValue is written only on success; a caller that only wants the check leaves
// it null. Both callers skip empty cells before they get here.
bool CMyGridPage::ParseCell(const QString& str, int nCol, double* pValue) const {
  double d = 0.0;
  if (GetColumnType(nCol - Grid().GetFixedCols()) == kGridInteger) {
    int n = 0;
    if (!ParseFieldInt(str, n)) return false;
    d = n;
  } else if (!ParseFieldDouble(str, d)) {
    return false;
  }
  if (pValue) *pValue = d;
  return true;
}

void CMyGridPage::ReportBadCell(int nRow, int nCol) {
  CMyFlexGrid& g = Grid();
  const char* pszMessage =
      GetColumnType(nCol - g.GetFixedCols()) == kGridInteger ? kMsgNotInteger : kMsgNotNumber;
  // The three texts go into a single arg() call, which replaces all places in one pass. With
  // chained calls, a cell holding "%1" would itself be taken as a place to fill.
  const QString strMessage =
      QString::fromLatin1(pszMessage)
          .arg(g.GetTextMatrix(nRow, 0), g.GetTextMatrix(0, nCol), g.GetTextMatrix(nRow, nCol));
  Env().ui.Message(strMessage.toStdString(), MsgIcon::Exclamation);
  // Scrolls only when the row is out of view, so a cell the user already sees does not jump. The
  // bad cell then becomes the current one, ready to be corrected.
  if (!g.RowIsVisible(nRow)) g.SetTopRow(nRow);
  g.setFocus();
  g.SetCol(nCol);
  g.SetRow(nRow);
}

// Goes column by column, so the cell it reports can differ from the one ReadRows would, which goes
// row by row. With bad cells in row 5 of the first column and row 2 of the second, this stops at
// row 5 and ReadRows at row 2. Empty cells pass: a missing value is not a wrong one.
bool CMyGridPage::CheckCells() {
  CMyFlexGrid& g = Grid();
  for (int c = g.GetFixedCols(); c < g.GetCols(); ++c) {
    if (!IsNumberColumn(c)) continue;
    for (int r = g.GetFixedRows(); r < g.GetRows(); ++r) {
      const QString str = g.GetTextMatrix(r, c);
      if (str.isEmpty() || ParseCell(str, c)) continue;
      ReportBadCell(r, c);
      return false;
    }
  }
  return true;
}

// One pass: every cell is read once. A number column refuses text that is not a number
// in any row; a complete row refuses it in any column, since the record is all numbers.
bool CMyGridPage::ReadRows(GridRows& rows, std::vector<int>* pIncomplete) {
  CMyFlexGrid& g = Grid();
  const int nFields = g.GetCols() - g.GetFixedCols();
  GridRows read;
  read.reserve(static_cast<size_t>(m_nDataRows));
  std::vector<QString> texts(static_cast<size_t>(nFields));
  std::vector<double> values(static_cast<size_t>(nFields));
  for (int r = g.GetFixedRows(); r < g.GetRows(); ++r) {
    bool bComplete = true;
    // Completeness has to be known before any cell is parsed, because it decides whether cells
    // outside the number columns are checked; hence two loops over the row.
    for (int i = 0; i < nFields; ++i) {
      texts[i] = g.GetTextMatrix(r, g.GetFixedCols() + i);
      bComplete = bComplete && !texts[i].isEmpty();
    }
    for (int i = 0; i < nFields; ++i) {
      const int nCol = g.GetFixedCols() + i;
      // For a row "1", empty, "abc" whose last column is text, the 1 is checked and "abc" is
      // passed over, as the row will not be stored. With the gap filled, "abc" would be refused.
      if (texts[i].isEmpty() || (!bComplete && !IsNumberColumn(nCol))) continue;
      // A cell nobody changed gives the value it was filled with, not its shortened text.
      if (const std::optional<double> exact = g.GetValueMatrix(r, nCol)) {
        values[i] = *exact;
        continue;
      }
      if (!ParseCell(texts[i], nCol, &values[i])) {
        ReportBadCell(r, nCol);
        return false;
      }
    }
    if (bComplete) {
      // The values buffer is shared by all rows. That works because a complete row has just
      // written every element; an incomplete row may leave old numbers in it and is not copied.
      read.push_back(values);
    } else if (pIncomplete && !IsBlankRow(r)) {
      pIncomplete->push_back(r - g.GetFixedRows() + 1);  // a row with an empty cell is not part of the record
    }
  }
  rows = std::move(read);
  return true;
}

// Starts after the fixed columns, as the row numbers there would make every row look filled.
bool CMyGridPage::IsBlankRow(int nGridRow) const {
  for (int c = Grid().GetFixedCols(); c < Grid().GetCols(); ++c)
    if (!Grid().GetTextMatrix(nGridRow, c).isEmpty()) return false;
  return true;
}

// A bad cell ends this before StoreRecord is called. Rows left out do not stop the storing; they
// are collected as notes and told in one message afterwards.
bool CMyGridPage::StoreRows() {
  GridRows rows;
  std::vector<int> incomplete;
  if (!ReadRows(rows, &incomplete)) return false;
  QStringList notes;
  if (!incomplete.empty()) {
    QStringList numbers;
    // With 12 incomplete rows the message gives the count 12, names the first ten and ends in
    // "...".
    for (size_t i = 0; i < incomplete.size() && i < kRowsNamed; ++i) numbers << QString::number(incomplete[i]);
    if (incomplete.size() > kRowsNamed) numbers << QStringLiteral("...");
    notes << QString::fromLatin1(kMsgIncompleteRows).arg(incomplete.size()).arg(numbers.join(QStringLiteral(", ")));
  }
  // Has to come before StoreRecord, which takes the rows by move and leaves nothing dependable to
  // look at.
  const QString strMore = DroppedOnStore(rows);
  if (!strMore.isEmpty()) notes << strMore;
  StoreRecord(std::move(rows));
  if (!notes.isEmpty()) Env().ui.Message(notes.join(QLatin1Char('\n')).toStdString(), MsgIcon::Information);
  return true;
}

// Each row counts once, however many of its cells are filled. PasteText measures the limit with
// this, so of ten rows with three filled only three count.
int CMyGridPage::RowsHoldingText() const {
  const CMyFlexGrid& g = Grid();
  int n = 0;
  for (int r = g.GetFixedRows(); r < g.GetRows(); ++r) {
    for (int c = g.GetFixedCols(); c < g.GetCols(); ++c) {
      if (g.GetTextMatrix(r, c).isEmpty()) continue;
      ++n;
      break;
    }
  }
  return n;
}

// ---- commands

void CMyGridPage::SetRowsFixed(bool bFixed) {
  // Hiding the buttons is only half of it: the commands and PasteText test this flag themselves,
  // so a call that does not come from a button is refused too.
  m_bRowsFixed = bFixed;
  for (const int nId : {ID_GRID_INSERT_ROW, ID_GRID_ADD_ROWS, ID_GRID_DELETE_ROWS, ID_GRID_PASTE})
    if (QPushButton* pButton = Button(nId)) pButton->setVisible(!bFixed);
}

void CMyGridPage::OnInsertRow() {
  if (m_bRowsFixed) return;
  CommitEdit();
  if (!RoomForRows(1)) return;
  CMyFlexGrid& g = Grid();
  // The new row takes the place of the current one; in a table without data rows it goes right
  // below the headings. This is a grid row, while ClearRow below wants a data row: with one
  // heading row, grid row 3 is data row 2.
  const int nRow = m_nDataRows > 0 ? g.GetRow() : g.GetFixedRows();
  g.SetRedraw(false);
  g.InsertItem(nRow);
  ++m_nDataRows;
  ClearRow(nRow - g.GetFixedRows());
  RenumberRows();
  g.setFocus();
  g.SetCol(g.GetFixedCols());
  g.SetRow(nRow);
}

void CMyGridPage::OnAddRows() {
  if (m_bRowsFixed) return;
  CommitEdit();
  CAddRowsDlg dlg(Env(), this);
  dlg.SetHelpKey(GetHelpKey());
  dlg.SetRowCount(kAddRowsDefault);
  // The room is checked only after OK, so a cancelled dialog brings no message about a full table.
  if (dlg.DoModal() == IDOK && RoomForRows(dlg.GetRowCount())) AddRows(dlg.GetRowCount());
}

// A table holds no more rows than a series: a row beyond would be lost when it is stored.
bool CMyGridPage::RoomForRows(int nNew) {
  if (m_nDataRows + nNew <= kMaxSeriesIndex) return true;
  Env().ui.Message(
      QString::fromLatin1(kMsgTableFull).arg(nNew).arg(m_nDataRows).arg(kMaxSeriesIndex).toStdString());
  return false;
}

void CMyGridPage::OnDeleteRows() {
  if (m_bRowsFixed) return;
  CommitEdit();
  if (m_nDataRows <= 0) return;
  // The selection is widened to whole rows before the question, so the user sees what would go.
  SelectWholeRows();
  const MessageRequest rq{kMsgConfirmDelete, kCaptionConfirmDelete, MsgIcon::Question, MsgButtons::OkCancel};
  if (Env().ui.MessageBox(rq) != IDOK) return;

  CWaitCursor wait(&Env().ui);
  CMyFlexGrid& g = Grid();
  const int nCurrent = g.GetRow();
  int nLo = std::min(g.GetRow(), g.GetRowSel());
  const int nHi = std::max(g.GetRow(), g.GetRowSel());
  // Counted before nLo moves, since the new row total is worked out from it. With five data rows
  // all selected in grid rows 1 to 5, nCount is 5, nLo becomes 2, four rows are removed, row 1 is
  // emptied and the total is held at 1.
  const int nCount = nHi - nLo + 1;
  // Every row selected: the first one stays, emptied.
  const bool bAll = nCount >= m_nDataRows;
  if (bAll) ++nLo;
  g.SetRedraw(false);
  g.RemoveItems(nLo, nHi - nLo + 1);
  if (bAll) ClearRow(0);
  m_nDataRows = std::max(m_nDataRows - nCount, 1);
  RenumberRows();
  // The old current row may be gone. With one heading row and five data rows, deleting grid rows 4
  // and 5 leaves four grid rows, so a current row of 4 becomes 3.
  GoToRow(std::min(nCurrent, g.GetRows() - 1), g.GetFixedCols());
  SetModified(true);
}

void CMyGridPage::OnCopy() {
  CommitEdit();
  CWaitCursor wait(&Env().ui);
  const CMyFlexGrid& g = Grid();
  // A selection may have been drawn upwards or to the left, so its corners are put in order first.
  const int nRow0 = std::min(g.GetRow(), g.GetRowSel()), nRow1 = std::max(g.GetRow(), g.GetRowSel());
  const int nCol0 = std::min(g.GetCol(), g.GetColSel()), nCol1 = std::max(g.GetCol(), g.GetColSel());
  QString str;
  for (int r = nRow0; r <= nRow1; ++r) {
    for (int c = nCol0; c <= nCol1; ++c) {
      str += GetCellText(r, c);
      // Cells are parted by tabs and every row ends in a line break, the last one included.
      str += c < nCol1 ? QStringLiteral("\t") : QStringLiteral("\r\n");
    }
  }
  QGuiApplication::clipboard()->setText(str);
}

void CMyGridPage::OnPaste() {
  if (m_bRowsFixed) return;
  CommitEdit();
  const QString str = QGuiApplication::clipboard()->text();
  if (str.isEmpty()) {
    Env().ui.Message(kMsgNothingToPaste);
    return;
  }
  PasteText(str);
}

bool CMyGridPage::PasteText(const QString& strText) {
  if (m_bRowsFixed) return false;
  CMyFlexGrid& g = Grid();
  int nLeftOut = 0;
  const std::vector<QStringList> rows = SplitPasteText(strText, g.GetCols() - g.GetFixedCols(), &nLeftOut);
  const int nNew = static_cast<int>(rows.size());
  // A table holds no more rows than a series: refuse the paste whole rather than cut it.
  const int nHeld = RowsHoldingText();
  // Written as a subtraction so that a very large paste cannot overflow the sum. The test comes
  // before the grid is touched, so a refused paste changes nothing.
  if (nNew > kMaxSeriesIndex - nHeld) {
    Env().ui.Message(
        QString::fromLatin1(kMsgTooManyRows).arg(nNew).arg(nHeld).arg(kMaxSeriesIndex).toStdString());
    return false;
  }
  CWaitCursor wait(&Env().ui);
  // Taken before the grid grows: the row after it is brought to the top once lines were added, and
  // this row itself when there were none.
  const int nLastRow = g.GetRows() - 1;
  g.SetRedraw(false);
  g.SetRows(g.GetFixedRows() + m_nDataRows + nNew);
  for (const QStringList& fields : rows) AppendRow(fields);
  g.SetRedraw(true);
  GoToRow(nNew > 0 ? nLastRow + 1 : nLastRow, g.GetFixedCols());
  SetModified(true);
  if (nLeftOut > 0) Env().ui.Message(QString::fromLatin1(kMsgLinesLeftOut).arg(nLeftOut).toStdString(), MsgIcon::Information);
  return nNew > 0;
}

std::vector<QStringList> CMyGridPage::SplitPasteText(const QString& strText, int nFields, int* pLeftOut) {
  std::vector<QStringList> rows;
  // The veld:: prefix is needed: without it the name would mean this member, not the function of
  // model/paste_text.h.
  for (const PasteRow& cells : veld::SplitPasteText(strText.toStdString(), nFields, pLeftOut)) {
    QStringList& fields = rows.emplace_back();
    fields.reserve(static_cast<qsizetype>(cells.size()));
    for (const std::string& cell : cells) fields.append(QString::fromStdString(cell));
  }
  return rows;
}

void CMyGridPage::OnSelectAll() {
  CommitEdit();
  CMyFlexGrid& g = Grid();
  g.SetCol(g.GetFixedCols());
  g.SetRow(g.GetFixedRows());
  g.SetRowSel(g.GetRows() - 1);
  g.SetColSel(g.GetCols() - 1);
}

void CMyGridPage::OnSearch() {
  CommitEdit();
  CMyFlexGrid& g = Grid();
  // Only the columns of the selection matter. The selected rows do not narrow the search, which
  // starts at the first data row each time, so repeating it finds the same row again.
  if (g.GetCol() != g.GetColSel()) {
    Env().ui.Message(kMsgOneColumn);
    return;
  }
  const int nCol = g.GetCol();
  CSearchValueDlg dlg(Env(), this);
  // Without a key of its own the search is explained on the grid page's own page.
  dlg.SetHelpKey(m_strSearchHelpKey.empty() ? GetHelpKey() : m_strSearchHelpKey);
  dlg.m_strColumnLabel = g.GetTextMatrix(g.GetFixedRows() - 1, nCol).toStdString();
  if (dlg.DoModal() != IDOK || dlg.m_strValue.empty()) return;
  // Numbers compare as numbers ("1e2" finds 100); text that is not a number matches nothing.
  double dValue = 0.0;
  if (!ParseFieldDouble(QString::fromStdString(dlg.m_strValue), dValue)) return;
  const int nRow = FindValue(nCol, dValue);
  if (nRow >= 0) GoToRow(nRow, nCol);
}

int CMyGridPage::FindValue(int nGridCol, double dValue) const {
  for (int r = Grid().GetFixedRows(); r < Grid().GetRows(); ++r) {
    // The value the cell holds, or the one it shows: a search for "1363.26" finds the
    // cell that shows it for 1363.258.
    const std::optional<double> d = GetCellValue(r, nGridCol);
    double dShown = 0.0;
    // Both comparisons are exact, without tolerance. A cell kept as 1363.258 and shown as 1363.26
    // is found by either number, but not by 1363.25. The topmost match wins.
    if ((d && *d == dValue) || (ParseFieldDouble(Grid().GetTextMatrix(r, nGridCol), dShown) && dShown == dValue))
      return r;
  }
  return -1;
}

}  // namespace veld

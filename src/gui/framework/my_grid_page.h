#pragma once
// The property page that holds a spreadsheet grid: row numbers in the fixed column,
// an edit box or a drop-down list floated over the current cell for typing, keyboard
// moves, and the commands Insert Row, Add Rows, Delete, Copy, Paste, Select All and
// Search, with column widths remembered under the sheet's settings section.
//
// A derived page names its columns (SetHeaderFormat, SetColumnType or GetColumnType)
// and moves its data in and out. Pages whose columns are all numbers do that with a
// plain record of rows: LoadRecord gives the rows FillGrid shows, StoreRecord takes
// back the complete rows when the page is stored (EndEdit, from OnOK). Other pages
// override FillGrid and EndEdit and use the row operations themselves.
//
// Number cells are never read as a silent 0: leaving the page or storing it stops at
// the first cell of a number column whose text is not a number, says which row and
// column it is, and leaves the grid as typed.
//
// Life: construction (InitGrid, then the derived page's settings), OnInitDialog (the
// headings, the remembered widths, FillGrid, the first cell), editing (every command
// commits the editor first), OnKillActive (commit, save widths, check), OnOK (EndEdit).

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gui/framework/my_property_page.h"

class QKeyEvent;
class QPushButton;
class QVBoxLayout;

namespace veld {

class CGridCellCombo;
class CGridCellEdit;
class CMyFlexGrid;

// Command ids of the page's buttons.
inline constexpr int ID_GRID_INSERT_ROW = 1016;
inline constexpr int ID_GRID_DELETE_ROWS = 1017;
inline constexpr int ID_GRID_ADD_ROWS = 1018;
inline constexpr int ID_GRID_SEARCH = 1021;
inline constexpr int ID_GRID_PASTE = 1164;
inline constexpr int ID_GRID_COPY = 1165;
inline constexpr int ID_GRID_SELECT_ALL = 1191;

// A table of numbers as a page loads and stores it: rows in order, one value per
// data column.
using GridRows = std::vector<std::vector<double>>;

class CMyGridPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CMyGridPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  ~CMyGridPage() override;

  // Set before the page is first shown.
  void SetHeaderFormat(const QString& strFormat);  // headings separated by '|', row numbers first
  void SetColumnType(int nDataCol, int nKind);     // see GridColumnKind; unset columns are text
  void SetHeaderTips(const QStringList& tips);     // one per data column
  void SetSearchHelpKey(const std::string& strKey) { m_strSearchHelpKey = strKey; }
  void SetStartRow(int nRow) { m_nStartRow = nRow; }  // 1-based data row to select first; 0 none
  void SetMarkModified(bool bMark) { m_bMarkModified = bMark; }
  // A grid whose rows are given (one per item of a fixed list): Insert Row, Add Rows,
  // Delete and Paste are taken away and refuse to run, so no row is added, removed or
  // moved; the cells stay editable.
  void SetRowsFixed(bool bFixed);
  bool AreRowsFixed() const { return m_bRowsFixed; }

  // Page hooks.
  bool OnInitDialog() override;
  bool OnKillActive() override;
  bool Validate() override;
  void OnOK() override { EndEdit(); }
  void SaveSettings() override { SaveColumnWidths(); }
  void LoadSettings() override { RestoreColumnWidths(); }
  void SaveColumnWidths();
  void RestoreColumnWidths();

  // The grid page's own operations.
  virtual void InitGrid();
  virtual void FillGrid();
  virtual void EndEdit();
  virtual void ClearRow(int nDataRow);
  virtual void AppendRow(const QStringList& strings);

  // Kind of a data column (0 = first data column); by default what SetColumnType set.
  virtual int GetColumnType(int nDataCol) const;
  // Choices of the drop-down list for a list column; by default none beyond the list's own.
  virtual QStringList GetListChoices(int nDataCol) const;
  // The plain record of a page whose columns are all numbers.
  virtual GridRows LoadRecord() { return {}; }
  virtual void StoreRecord(GridRows rows) { (void)rows; }

  // Rows. Data rows count from 0; grid rows include the heading row.
  int GetDataRows() const { return m_nDataRows; }
  void SetRowStrings(int nDataRow, const QStringList& strings);
  QStringList GetRowStrings(int nDataRow, int nCount) const;
  void SetRowValues(int nGridRow, const std::vector<double>& values);
  // Shows the value ("%g"; a NaN empties the cell) and keeps it exactly: reading the cell
  // gives the value itself until its text is changed.
  void SetCellValue(int nGridRow, int nGridCol, double dValue);
  // The text a cell stands for, as Copy writes it and the cell editor opens with: the
  // shortest text of the value the cell keeps (which reads back to that very value), or
  // the cell's text as typed.
  QString GetCellText(int nGridRow, int nGridCol) const;
  // Reads values.size() cells; false when one is not a number (its value is NaN).
  bool GetRowValues(int nGridRow, std::vector<double>& values) const;
  std::optional<double> GetCellValue(int nGridRow, int nGridCol) const;
  void AddRows(int nCount);
  void SelectWholeRows();
  void RenumberRows();
  // Shows the rows (at least one, empty when there are none) with the first cell current.
  void ShowRows(const GridRows& rows);
  // The rows whose cells are all filled, as numbers; false (and the user told, the cell
  // selected) at the first cell that is not a number. pIncomplete receives the numbers of
  // the rows left out for an empty cell that hold text in another.
  bool ReadRows(GridRows& rows, std::vector<int>* pIncomplete = nullptr);
  // Reads the rows and hands them to StoreRecord; the rows that do not reach the record
  // (an empty cell, or what the page's DroppedOnStore names) are told to the user. False
  // when a cell is not a number (nothing is stored).
  bool StoreRows();
  // Whether a row that is not complete holds nothing the user gave (by default: no cell
  // holds text); such a row is left out without a word.
  virtual bool IsBlankRow(int nGridRow) const;
  // What storing these rows leaves out beyond the incomplete rows, said for the user;
  // empty for nothing.
  virtual QString DroppedOnStore(const GridRows& rows) const {
    (void)rows;
    return {};
  }
  // False (and the user told) at the first cell of a number column that is not a number.
  bool CheckCells();

  // The in-cell editors.
  void BeginEdit(int nUnused = 0);
  void CommitEdit();
  bool IsEditing() const { return m_bEditActive || m_bListActive; }

  // Commands.
  void OnInsertRow();
  void OnAddRows();
  void OnDeleteRows();
  void OnCopy();
  void OnPaste();
  void OnSelectAll();
  void OnSearch();
  // Paste of a text as from the clipboard; false when nothing was appended.
  bool PasteText(const QString& strText);
  // Grid row of the first data row whose cell in the column equals the value; -1 for none.
  int FindValue(int nGridCol, double dValue) const;
  // The lines of pasted text split into fields (SplitPasteText of model/paste_text.h):
  // TAB and comma separate, blanks separate between values; lines with an empty first
  // field are left out.
  static std::vector<QStringList> SplitPasteText(const QString& strText, int nFields, int* pLeftOut = nullptr);

  // Moves: the messages of the in-cell editors, and the keys of the grid.
  void OnEditorMessage(unsigned nMsg);
  void OnNextCell();
  void OnPrevCell();
  void OnCellUp();
  void OnCellDown();
  void OnPageDown();
  void OnPageUp();

  CMyFlexGrid& Grid() const { return *m_pGrid; }
  CGridCellEdit* CellEdit() const { return m_pEdit; }
  CGridCellCombo* CellList() const { return m_pList; }
  QPushButton* Button(int nId) const;
  // A command button of a derived page, placed before button nBefore (at the end: -1).
  QPushButton* AddCommandButton(int nId, const QString& strText, int nBefore = -1);

protected:
  QString m_strHeaderFormat;
  std::string m_strSearchHelpKey;
  int m_nDataRows = 0;
  int m_nStartRow = 0;
  std::vector<int> m_columnKinds;  // index 0 = first data column
  bool m_bMarkModified = false;    // a changed edit box marks the page modified
  bool m_bRowsFixed = false;       // no command adds, removes or reorders rows

private:
  void CommitAt(int nRow, int nCol);
  void OnLeaveCell(int nRow, int nCol);
  void OnClick();
  void OnDblClick();
  void OnGridKeyDown(QKeyEvent* pEvent);
  bool EditorHasFocus() const;
  // False (and the user told) when nNew more rows pass what a table holds.
  bool RoomForRows(int nNew);
  // Whether a page of the sheet (or this page alone) was changed; and the user's Yes to
  // throwing the changes away.
  bool SheetHoldsChanges() const;
  bool ConfirmDiscard();
  void MoveTo(int nRow, int nCol);
  void MoveDown(int nCol);
  void MoveUp(int nCol);
  void GoToRow(int nRow, int nCol);  // scrolls the row to the top and makes it current
  void ApplyHeadings();
  void ReportBadCell(int nRow, int nCol);
  int RowsHoldingText() const;
  bool IsNumberColumn(int nGridCol) const;
  // The text as the column reads it: an integer column takes integers only.
  bool ParseCell(const QString& str, int nGridCol, double* pValue = nullptr) const;

  CMyFlexGrid* m_pGrid;
  CGridCellEdit* m_pEdit;
  CGridCellCombo* m_pList;
  bool m_bForwardingKey = false;  // the grid's key is on its way to the editor
  QVBoxLayout* m_pButtons;
  std::map<int, QPushButton*> m_buttonIds;
  QStringList m_headerTips;
  bool m_bEditActive = false;
  bool m_bListActive = false;
  // The selection at the previous click: a click that finds it again starts editing.
  int m_nClickRowSel = -1;
  int m_nClickColSel = -1;
};

}  // namespace veld

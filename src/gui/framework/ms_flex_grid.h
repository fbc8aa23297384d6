#pragma once
// The spreadsheet grid of the grid pages: a QTableWidget addressed the way the pages
// think of it. Grid row 0 is the heading row and grid column 0 the row-number column
// (one fixed row and one fixed column); they are the table's two headers, so they stay
// in place while the cells scroll. Grid row r, column c is table cell (r - 1, c - 1).
//
// The current cell is (Row, Col); the selection spans from it to (RowSel, ColSel).
// Setting Row or Col moves the current cell and collapses the selection onto it;
// setting RowSel or ColSel then widens it. Widths are in twips (1/1440 inch) at the
// grid's logical resolution.
//
// Events reach the page as signals: LeaveCell (the cell left, before anything else
// reacts to the move), SelChange, Scroll, Click, DblClick and KeyDown (every key; the
// receiver accepts what it handles, the rest goes on to the parent).

#include <QTableWidget>
#include <optional>
#include <string>

namespace veld {

struct FrameworkEnv;

// Twips <-> pixels at a resolution. Pixels are truncated like the classic conversion;
// twips are rounded up, so a width read back and written again keeps its pixels.
int TwipsToPixels(int nTwips, int nDpi);
int PixelsToTwips(int nPixels, int nDpi);

class CMSFlexGrid : public QTableWidget {
  Q_OBJECT
public:
  explicit CMSFlexGrid(QWidget* pParent = nullptr);

  int GetRows() const { return rowCount() + GetFixedRows(); }
  void SetRows(int nRows);  // adds empty rows at the end or drops rows at the end
  int GetCols() const { return columnCount() + GetFixedCols(); }
  static constexpr int GetFixedRows() { return 1; }
  static constexpr int GetFixedCols() { return 1; }

  // Headings separated by '|': the first heads the row-number column. Sets Cols.
  void SetFormatString(const QString& strFormat);

  QString GetTextMatrix(int nRow, int nCol) const;
  void SetTextMatrix(int nRow, int nCol, const QString& str);
  QString GetText() const { return GetTextMatrix(GetRow(), GetCol()); }
  void SetText(const QString& str) { SetTextMatrix(GetRow(), GetCol(), str); }
  // A number cell shows a short text and keeps the exact value it stands for; reading the
  // value gives that value back until the cell's text is changed (a cell showing "1363.26"
  // still reads 1363.258). Cells written as text have no value.
  void SetValueMatrix(int nRow, int nCol, double dValue, const QString& strShown);
  std::optional<double> GetValueMatrix(int nRow, int nCol) const;
  // Exchanges two data rows, cell values included.
  void SwapRows(int nRowA, int nRowB);
  void RemoveItem(int nRow) { RemoveItems(nRow, 1); }
  void RemoveItems(int nRow, int nCount);  // rows nRow .. nRow + nCount - 1 in one step
  void InsertItem(int nRow);               // an empty row at nRow; the rows below move down

  int GetRow() const;
  int GetCol() const;
  void SetRow(int nRow) { MoveCurrent(nRow, GetCol()); }
  void SetCol(int nCol) { MoveCurrent(GetRow(), nCol); }
  int GetRowSel() const { return m_nRowSel; }
  int GetColSel() const { return m_nColSel; }
  void SetRowSel(int nRow);
  void SetColSel(int nCol);

  // The first grid row shown below the headings; setting it scrolls (within range).
  int GetTopRow() const;
  void SetTopRow(int nRow);
  bool RowIsVisible(int nRow) const;
  // Headings plus the data rows that fit whole in the window.
  int VisibleRows() const;

  int GetColWidth(int nCol) const;  // twips
  void SetColWidth(int nCol, int nTwips);

  // False suspends painting during bulk changes; true resumes and repaints.
  void SetRedraw(bool bRedraw);

  // The cell's rectangle in the coordinates of the window the cells are drawn in.
  QRect CellRect(int nRow, int nCol) const;

signals:
  void LeaveCell(int nRow, int nCol);
  void SelChange();
  void Scroll();
  void Click();
  void DblClick();
  void KeyDown(QKeyEvent* pEvent);

protected:
  void keyPressEvent(QKeyEvent* pEvent) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
  void MoveCurrent(int nRow, int nCol);
  void ApplySelection();
  void OnSelectionChanged();
  void FitRowNumberColumn();
  int DpiX() const;

  int m_nRowSel = 1;
  int m_nColSel = 1;
  int m_nFixedColPixels = -1;  // set width of the row-number column; -1 follows its contents
  bool m_bSyncing = false;     // the grid itself is moving the selection
  QString m_strCorner;         // heading of the row-number column
};

// The grid of the pages, with the help key that F1 over it opens.
class CMyFlexGrid : public CMSFlexGrid {
  Q_OBJECT
public:
  explicit CMyFlexGrid(const FrameworkEnv& env, QWidget* pParent = nullptr)
      : CMSFlexGrid(pParent), m_env(env) {}
  void SetHelpKey(const std::string& strKey) { m_strHelpKey = strKey; }
  const std::string& GetHelpKey() const { return m_strHelpKey; }

protected:
  void keyPressEvent(QKeyEvent* pEvent) override;

private:
  const FrameworkEnv& m_env;
  std::string m_strHelpKey;  // empty: F1 goes on to the sheet
};

}  // namespace veld

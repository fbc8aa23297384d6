#pragma once
// The two editors a grid page floats over the current cell: an edit box, which
// filters typed characters by the column's kind, and a drop-down list. Their keys
// ask the page to move with one of four messages (SendToPage, synchronous, no
// arguments); an editor that loses the focus hides itself, and the page decides when
// its text reaches the cell.

#include <QComboBox>
#include <QString>

#include "gui/framework/number_edit.h"

namespace veld {

// Column kinds of a grid page.
enum GridColumnKind : int {
  kGridText = 1,     // free text (0 too, and any kind not listed here)
  kGridInteger = 2,  // digits, "+" and "-"
  kGridReal = 3,     // digits and ".eE+-"
  kGridList = 4,     // edited with the drop-down list
};

// The messages of the in-cell editors to their page.
inline constexpr unsigned WM_GRID_NEXTCELL = 0x515;
inline constexpr unsigned WM_GRID_PREVCELL = 0x516;
inline constexpr unsigned WM_GRID_CELLUP = 0x517;
inline constexpr unsigned WM_GRID_CELLDOWN = 0x518;
// Ctrl+V with more than one cell on the Clipboard: the page's Paste, not the box's.
inline constexpr unsigned WM_GRID_PASTE = 0x519;

// Whether the Clipboard holds more than one cell (a TAB or a line break inside its text):
// such a paste is the table's Paste; a single value goes into the cell being edited.
bool ClipboardHoldsCells();

// The grid cell an editor was opened on, in grid coordinates.
class CGridEditedCell {
public:
  void SetCell(int nRow, int nCol) { m_nRow = nRow, m_nCol = nCol; }
  int GetRow() const { return m_nRow; }
  int GetCol() const { return m_nCol; }

private:
  int m_nRow = 0;
  int m_nCol = 0;
};

class CGridCellEdit : public CTipEdit, public CGridEditedCell {
  Q_OBJECT
public:
  explicit CGridCellEdit(QWidget* pParent = nullptr);

  // Sets the characters typing may insert; printable characters outside them beep.
  void SetEntryKind(int nKind);
  int GetEntryKind() const { return m_nKind; }
  // The text the box starts from: Esc goes back to it.
  void Start(const QString& strText);

signals:
  void SendToPage(unsigned nMsg);

protected:
  bool event(QEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;
  bool AcceptsTyped(QChar c) const override;

private:
  bool HandleKey(QKeyEvent* pEvent);
  int m_nKind = kGridText;
  QString m_strStart;
};

class CGridCellCombo : public QComboBox, public CGridEditedCell {
  Q_OBJECT
public:
  explicit CGridCellCombo(QWidget* pParent = nullptr);

signals:
  void SendToPage(unsigned nMsg);

protected:
  bool event(QEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;
};

}  // namespace veld
